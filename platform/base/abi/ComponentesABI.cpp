// The component ABI's core: identifiers, texts, error information and the
// registered classes.
#include "platform/base/abi/ComponentesABI.h"

#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Texto1252.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace componentes {

// ---------------------------------------------------------------- identifiers

namespace {

const char* const kHex = "0123456789ABCDEF";

// Appends the lowest `digitos` hex digits of v, highest first and padded with zeros, so each field
// keeps its width: 0x2A with 4 digits gives 002A.
void Hex(std::string& s, std::uint64_t v, int digitos)
{
    for (int i = digitos - 1; i >= 0; --i) s += kHex[(v >> (4 * i)) & 0xF];
}

int ValorHex(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Writes the form that LeeIdentificador reads back. The registry paths below are built from it, so
// changing the form changes the keys that are looked up.
std::string TextoIdentificador(const Identificador& id)
{
    std::string s = "{";
    Hex(s, id.d1, 8);
    s += '-';
    Hex(s, id.d2, 4);
    s += '-';
    Hex(s, id.d3, 4);
    s += '-';
    for (int i = 0; i < 8; ++i) {
        // The first two bytes of d4 make the fourth group, the other six the last one.
        if (i == 2) s += '-';
        Hex(s, id.d4[i], 2);
    }
    return s + "}";
}

std::optional<Identificador> LeeIdentificador(std::string_view t)
{
    // {8-4-4-4-12}: 38 characters.
    if (t.size() != 38 || t.front() != '{' || t.back() != '}') return std::nullopt;
    std::uint8_t b[16];
    int n = 0;
    for (std::size_t i = 1; i + 1 < t.size();) {
        // Positions count the opening brace as 0. Every group has an even number of digits, so
        // steps of two land exactly on each dash and end on the closing brace.
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (t[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        const int alto = ValorHex(t[i]), bajo = ValorHex(t[i + 1]);
        if (alto < 0 || bajo < 0 || n >= 16) return std::nullopt;
        b[n++] = static_cast<std::uint8_t>(alto * 16 + bajo);
        i += 2;
    }
    if (n != 16) return std::nullopt;
    Identificador id;
    // The text has the highest digits first, so the bytes are joined by value and the result does
    // not depend on the machine's byte order: "12345678" gives 0x12345678. d4 is an array of bytes
    // and is copied as it stands.
    id.d1 = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
    id.d2 = static_cast<std::uint16_t>((b[4] << 8) | b[5]);
    id.d3 = static_cast<std::uint16_t>((b[6] << 8) | b[7]);
    std::memcpy(id.d4, b + 8, 8);
    return id;
}

// ---------------------------------------------------------------- texts

Texto AsignaTexto(std::u16string_view t)
{
    // One block holds the length, the characters and a closing zero, and the caller gets the
    // address of the first character. "ab" takes 4 + 3 * 2 = 10 bytes and stores the length 2,
    // which counts char16_t units, not bytes.
    const std::uint32_t n = static_cast<std::uint32_t>(t.size());
    auto* bloque = static_cast<unsigned char*>(std::malloc(sizeof(std::uint32_t) + (std::size_t{n} + 1) * sizeof(char16_t)));
    if (!bloque) return nullptr;
    std::memcpy(bloque, &n, sizeof n);
    auto* texto = reinterpret_cast<char16_t*>(bloque + sizeof n);
    // An empty view may have a null data pointer, which memcpy must not be given.
    if (n) std::memcpy(texto, t.data(), std::size_t{n} * sizeof(char16_t));
    texto[n] = u'\0';
    return texto;
}

void LiberaTexto(Texto t)
{
    // malloc's block starts at the length, 4 bytes before the text, and free needs that address.
    // So a Texto must never go to free directly, nor a pointer from elsewhere come here.
    if (t) std::free(reinterpret_cast<unsigned char*>(t) - sizeof(std::uint32_t));
}

std::uint32_t LargoTexto(const char16_t* t)
{
    // The stored length is read, not searched for, so zeros inside the text count. Except for
    // null, which counts as empty, t must come from AsignaTexto: an ordinary literal has no length
    // in front of it.
    if (!t) return 0;
    std::uint32_t n;
    std::memcpy(&n, reinterpret_cast<const unsigned char*>(t) - sizeof n, sizeof n);
    return n;
}

namespace {

void AnadeCodigo(std::u16string& s, char32_t c)
{
    // Above 0xFFFF a code point needs a surrogate pair: U+1F600 less 0x10000 is 0xF600, which
    // gives D83D DE00. The caller has already refused surrogates and values above 0x10FFFF.
    if (c >= 0x10000) {
        c -= 0x10000;
        s += static_cast<char16_t>(0xD800 + (c >> 10));
        s += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        s += static_cast<char16_t>(c);
    }
}

}  // namespace

// Each byte that cannot be read as part of a character becomes one U+FFFD and reading goes on at
// the next byte, so valid characters after it are kept.
std::u16string DeUtf8(std::string_view u)
{
    std::u16string s;
    s.reserve(u.size());
    for (std::size_t i = 0; i < u.size();) {
        const unsigned char c = static_cast<unsigned char>(u[i]);
        int mas = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // i + mas is the index of the sequence's last byte, so this also stops one cut off by the
        // end of the text before the loop below reads past it.
        if (mas < 0 || i + static_cast<std::size_t>(mas) >= u.size()) {
            s += u'\xFFFD';
            ++i;
            continue;
        }
        char32_t cp = mas == 0 ? c : mas == 1 ? (c & 0x1F) : mas == 2 ? (c & 0x0F) : (c & 0x07);
        bool bien = true;
        for (int k = 1; k <= mas; ++k) {
            const unsigned char d = static_cast<unsigned char>(u[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) {
                bien = false;
                break;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        // The smallest code point that needs each length. A smaller one is an overlong form: C0 80
        // would otherwise pass as U+0000.
        constexpr char32_t minimos[] = {0, 0x80, 0x800, 0x10000};
        if (!bien || cp < minimos[mas] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            s += u'\xFFFD';
            ++i;
            continue;
        }
        AnadeCodigo(s, cp);
        i += static_cast<std::size_t>(mas) + 1;
    }
    return s;
}

std::string AUtf8(std::u16string_view t)
{
    std::string s;
    s.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        char32_t c = t[i];
        // A high surrogate counts only with a low one right after it; the pair is joined, undoing
        // AnadeCodigo, and the extra ++i skips its second half.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (t[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate
        }
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

std::u16string De1252(std::string_view t)
{
    std::u16string s;
    s.reserve(t.size());
    // Each character of the code page fits one char16_t, so the length stays the same.
    for (const char c : t) s += static_cast<char16_t>(plataforma::CodigoUnicode(static_cast<unsigned char>(c)));
    return s;
}

std::string A1252(std::u16string_view t)
{
    std::string s;
    s.reserve(t.size());
    // Goes unit by unit, so a character above U+FFFF gives two '?', one for each surrogate.
    for (const char16_t c : t) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            s += static_cast<char>(c);
            continue;
        }
        char b = '?';
        for (int k = 0x80; k < 0xA0; ++k)
            if (plataforma::CodigoUnicode(static_cast<unsigned char>(k)) == c) b = static_cast<char>(k);
        s += b;
    }
    return s;
}

// ---------------------------------------------------------------- error information

namespace {

// Holds its own copies of the texts, so the views given to the constructor need not outlive it.
// Each getter hands out a new Texto, which the caller frees with LiberaTexto.
class InfoError final : public ObjetoSimple<IInfoError, IID_IInfoError> {
public:
    InfoError(const Identificador& iid, std::u16string_view fuente, std::u16string_view descripcion)
        : iid_(iid), fuente_(fuente), descripcion_(descripcion)
    {
    }
    Resultado GetGUID(Identificador* iid) override
    {
        if (!iid) return E_POINTER;
        *iid = iid_;
        return S_OK;
    }
    Resultado GetSource(Texto* t) override { return Copia(fuente_, t); }
    Resultado GetDescription(Texto* t) override { return Copia(descripcion_, t); }

private:
    static Resultado Copia(const std::u16string& s, Texto* t)
    {
        if (!t) return E_POINTER;
        *t = AsignaTexto(s);
        // An empty text still gets a block, so null can only mean that malloc failed.
        return *t ? S_OK : E_OUTOFMEMORY;
    }
    Identificador iid_;
    std::u16string fuente_, descripcion_;
};

// Each thread has its own last error, and this pointer owns one reference to it.
thread_local IInfoError* errorDelHilo = nullptr;

}  // namespace

IInfoError* CreaInfoError(const Identificador& iid, std::u16string_view fuente, std::u16string_view descripcion)
{
    // Called while reporting another failure: no exception of its own.
    try {
        return new InfoError(iid, fuente, descripcion);
    } catch (...) {
        return nullptr;
    }
}

Resultado FijaInfoError(IInfoError* error)
{
    // AddRef comes before Release, so setting the object that is already set cannot destroy it in
    // between. The caller keeps its own reference and still has to release it; null just clears
    // the slot.
    if (error) error->AddRef();
    if (errorDelHilo) errorDelHilo->Release();
    errorDelHilo = error;
    return S_OK;
}

Resultado TomaInfoError(IInfoError** error)
{
    if (!error) return E_POINTER;
    *error = errorDelHilo;
    // The slot's reference passes to the caller without an AddRef, so the caller must release it.
    // A second call in a row gives null and S_FALSE.
    errorDelHilo = nullptr;
    return *error ? S_OK : S_FALSE;
}

// ---------------------------------------------------------------- registration

std::optional<std::string> ServidorRegistrado(const Identificador& clsid)
{
    try {
        const plataforma::AlmacenRegistro almacen;
        auto ruta = almacen.LeeTexto(std::string(ClaveClases) + "\\CLSID\\" + TextoIdentificador(clsid) + "\\InprocServer32", "");
        // An empty path counts as not registered, so callers that get a value have some text to
        // check.
        if (!ruta || ruta->empty()) return std::nullopt;
        return ruta;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<Identificador> ClaseDeProgID(std::string_view progid)
{
    // A backslash would add levels to the path and reach a key other than a ProgID's own.
    if (progid.empty() || progid.find('\\') != std::string_view::npos) return std::nullopt;
    try {
        const plataforma::AlmacenRegistro almacen;
        const auto t = almacen.LeeTexto(std::string(ClaveClases) + "\\" + std::string(progid) + "\\CLSID", "");
        // The value must be a full identifier in braces; other text counts as not registered.
        return t ? LeeIdentificador(*t) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::string> LeeValorClases(const std::string& clave, const std::string& nombre)
{
    try {
        const plataforma::AlmacenRegistro almacen;
        // Here an empty value is returned as found, unlike in ServidorRegistrado. clave is
        // relative to ClaveClases and may hold several levels.
        return almacen.LeeTexto(std::string(ClaveClases) + "\\" + clave, nombre);
    } catch (...) {
        return std::nullopt;
    }
}

bool ExisteClaveClases(const std::string& clave)
{
    try {
        const plataforma::AlmacenRegistro almacen;
        return almacen.ExisteClave(std::string(ClaveClases) + "\\" + clave);
    } catch (...) {
        // An exception from the store also gives false, so false does not prove that the key is
        // missing.
        return false;
    }
}

bool BibliotecaTiposRegistrada(const Identificador& libid, std::string_view version)
{
    try {
        const plataforma::AlmacenRegistro almacen;
        // Only the key's presence counts, not what it holds, and version must be spelled as the
        // key's name is.
        return almacen.ExisteClave(std::string(ClaveClases) + "\\TypeLib\\" + TextoIdentificador(libid) + "\\" +
                                   std::string(version));
    } catch (...) {
        return false;
    }
}

}  // namespace componentes
