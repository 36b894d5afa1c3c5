#include "engine/trabajo/Binario.h"

#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/ErrorMotor.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

namespace motor {

namespace binario {

namespace {
// Values lie in Intel order in the files whatever the host.
void AOrdenIntel(unsigned char* p, size_t n) {
    if constexpr (std::endian::native == std::endian::big) std::reverse(p, p + n);
    (void)p;
    (void)n;
}

unsigned char DeUnicode(char16_t u) {
    for (int c = 0; c < 256; ++c)
        if (plataforma::CodigoUnicode(static_cast<unsigned char>(c)) == u) return static_cast<unsigned char>(c);
    return '?';
}

// A text field's bytes at `p`: `c` characters, cut or padded with blanks; wide, two bytes each.
void PonTexto(char* p, std::string_view t, size_t c, bool ancho) {
    if (!ancho) {
        const size_t n = std::min(t.size(), c);
        std::memcpy(p, t.data(), n);
        std::memset(p + n, ' ', c - n);
        return;
    }
    for (size_t i = 0; i < c; ++i) {
        char32_t u = i < t.size() ? plataforma::CodigoUnicode(static_cast<unsigned char>(t[i])) : U' ';
        *p++ = static_cast<char>(u & 0xFF);
        *p++ = static_cast<char>((u >> 8) & 0xFF);
    }
}
}  // namespace

std::string AAncho(std::string_view t, size_t caracteres) {
    std::string r(2 * caracteres, '\0');
    PonTexto(r.data(), t, caracteres, true);
    return r;
}

std::string DeAncho(std::string_view b) {
    std::string r;
    for (size_t i = 0; i + 1 < b.size(); i += 2) {
        char16_t u = static_cast<char16_t>(static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8));
        r += static_cast<char>(DeUnicode(u));
    }
    return r;
}

void Codifica::PonInvertido(const void* p, size_t n) {
    unsigned char t[8];
    std::memcpy(t, p, n);
    AOrdenIntel(t, n);
    bytes.append(reinterpret_cast<const char*>(t), n);
}

void Codifica::Texto(std::string_view, const std::string& t, size_t c) {
    const size_t inicio = bytes.size();
    bytes.resize(inicio + (ancho_ ? 2 * c : c));
    PonTexto(bytes.data() + inicio, t, c, ancho_);
}

void Decodifica::Toma(void* p, size_t n) {
    // The callers hand over whole records; a short buffer is a programming fault.
    if (pos_ + n > b_.size()) throw ErrorMotor("Decodifica", CodigoError::LecturaTrasElFinal);
    unsigned char t[8];
    if (n <= 8) {
        std::memcpy(t, b_.data() + pos_, n);
        AOrdenIntel(t, n);
        std::memcpy(p, t, n);
    } else {
        std::memcpy(p, b_.data() + pos_, n);
    }
    pos_ += n;
}

namespace {
// A text field of `c` characters from `b`, two bytes each when wide: the bytes it took.
size_t TomaTexto(const char* b, bool ancho, std::string& t, size_t c) {
    const size_t n = ancho ? 2 * c : c;
    if (ancho) t = DeAncho(std::string_view(b, n));
    else t.assign(b, n);
    return n;
}
}  // namespace

void Decodifica::Texto(std::string_view, std::string& t, size_t c) {
    if (pos_ + (ancho_ ? 2 * c : c) > b_.size()) throw ErrorMotor("Decodifica", CodigoError::LecturaTrasElFinal);
    pos_ += TomaTexto(b_.data() + pos_, ancho_, t, c);
}

}  // namespace binario

namespace fs = std::filesystem;

namespace {
[[noreturn]] void Falla(Etiqueta e, int errnum, bool creando) {
    throw ErrorMotor(std::string(e.modulo), CodigoDeSistema(errnum, creando), 0, e.barra);
}

// The store's answer to a read as an error of the engine: a missing file is
// error 53, a file that ends before the bytes asked for error 62.
void CompruebaLectura(int r, Etiqueta e) {
    if (r == AlmacenTrabajo::kCorto) throw ErrorMotor(std::string(e.modulo), CodigoError::LecturaTrasElFinal, 0, e.barra);
    if (r != 0) Falla(e, r, false);
}
}  // namespace

std::string LeeBloque(const fs::path& f, uint64_t pos, size_t n, Etiqueta e) {
    std::string r;
    CompruebaLectura(AlmacenTrabajo::LeeBytes(f, pos, n, r), e);
    return r;
}

AlmacenTrabajo::Vista VeBloque(const fs::path& f, uint64_t pos, size_t n, Etiqueta e) {
    AlmacenTrabajo::Vista v;
    CompruebaLectura(AlmacenTrabajo::LeeVista(f, pos, n, v), e);
    return v;
}

void EscribeBloque(const fs::path& f, uint64_t pos, std::string_view b, Etiqueta e) {
    if (const int err = AlmacenTrabajo::EscribeBytes(f, pos, b)) Falla(e, err, true);
}

void GuardaBytes(const fs::path& f, std::string_view b, Etiqueta e) {
    if (const int err = AlmacenTrabajo::Guarda(f, b)) Falla(e, err, true);
}

void GuardaBytes(const fs::path& f, std::string&& b, Etiqueta e) {
    if (const int err = AlmacenTrabajo::Guarda(f, std::move(b))) Falla(e, err, true);
}

bool MarcaVersion::Marca(const fs::path& f) {
    version_ = AlmacenTrabajo::Version(f);
    ruta_ = version_ ? f : fs::path();
    return version_.has_value();
}

bool MarcaVersion::Vigente(const fs::path& f) const {
    return version_ && ruta_ == f && AlmacenTrabajo::Version(f) == version_;
}

// A file the store keeps is reached through it by name; any other is held open.
FicheroAbierto::FicheroAbierto(const fs::path& f, Etiqueta e) : ruta_(f) {
    if (const int err = disco_.Abre(f)) Falla(e, err, true);
}

std::string FicheroAbierto::Lee(uint64_t pos, size_t n, Etiqueta e) const {
    if (disco_.Retenido()) return LeeBloque(ruta_, pos, n, e);
    if (!disco_.Abierto()) throw ErrorMotor(std::string(e.modulo), CodigoError::FicheroNoAbierto);
    std::string r;
    CompruebaLectura(disco_.Lee(pos, n, r), e);
    return r;
}

void FicheroAbierto::Escribe(uint64_t pos, std::string_view b, Etiqueta e) const {
    if (disco_.Retenido()) return EscribeBloque(ruta_, pos, b, e);
    if (!disco_.Abierto()) throw ErrorMotor(std::string(e.modulo), CodigoError::FicheroNoAbierto);
    if (const int err = disco_.Escribe(pos, b)) Falla(e, err, true);
}

// A file that cannot be read whole leaves each record to be read, and fail, on its own.
FicheroLeido::FicheroLeido(const fs::path& f) : ruta_(f) {
    if (AlmacenTrabajo::LeeVistaEntera(f, bytes_) != 0) bytes_ = {};
}

std::string FicheroLeido::Lee(uint64_t pos, size_t n, Etiqueta e) const {
    if (const auto b = Ve(pos, n)) return std::string(*b);
    return LeeBloque(ruta_, pos, n, e);
}

}  // namespace motor
