#include "engine/impresion/IMPRESWI.h"

#include "engine/impresion/ServiciosShellListados.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/ImpresionNumeros.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace IMPRESWI {

using motor::CodigoError;
using motor::ErrorMotor;

namespace {

// Greek letter codes of the listing texts and the character that stands for
// each in the markup's Greek style (the Symbol font's code).
constexpr std::array<std::pair<unsigned char, char>, 8> kLetrasGriegas{{
    {224, 'a'},  // alpha
    {0xDF, 'b'}, // beta ("ß")
    {229, 's'},  // sigma
    {231, 'g'},  // gamma
    {232, 'f'},  // phi
    {235, 'd'},  // delta
    {0xFE, 't'}, // tau ("þ")
    {251, '\xD6'},  // square root ("û" in the DOS code page)
}};

// Run-time code of a "[" after a break mark with no "]" behind it.
constexpr std::int16_t kLlamadaNoValida = 5;

constexpr std::string_view kFinLinea = "\r\n";
constexpr std::string_view kMarcaTitulo = "###MARCATITULO###";

constexpr std::size_t kBloqueEscritura = std::size_t{1} << 20;
// Room past a block: a piece up to this size joins the buffer before it is written out.
constexpr std::size_t kHolgura = std::size_t{1} << 16;

// A listing file with a buffer of its own: a listing is millions of small
// pieces, and the file receives them in large writes (a block once it is full).
struct Fichero {
    std::FILE* f = nullptr;
    std::unique_ptr<char[]> bufer;  // kBloqueEscritura + kHolgura bytes once opened
    std::size_t n = 0;              // bytes waiting in it
    std::string ruta;               // for the message of a failed write
    bool Abierto() const { return f != nullptr; }
    std::string_view Pendiente() const { return {bufer.get(), n}; }
};

// Module state, for the life of the engine process.
struct Estado {
    EntornoListado entorno;
    bool salidaNula = false;
    bool salidaFichero = false;
    bool listo = false;  // text output on and both files open
    std::int16_t estilo = 0;
    std::int16_t ultimaColumna = 0;
    Fichero texto, simbolico;
    std::size_t columnaTexto = 0;  // characters already on the plain file's current line
    std::string numero;            // the text of the number in hand
    std::string pieza, marcado;    // a piece of text with letters to convert, and its markup
    // The user's decimal mark, taken when the listing opens: a run's
    // listings print every number with the same one.
    char decimal = '.';
    // A run that ends with a listing still open (an error that passed its
    // stage) leaves in the file all that was printed, as the C library's
    // buffer did: what waits here goes into it, and the library writes it out.
    ~Estado() {
        for (Fichero* f : {&texto, &simbolico})
            if (f->Abierto() && f->n > 0) std::fwrite(f->bufer.get(), 1, f->n, f->f);
    }
};

// One state for the process, reached without a guard on every piece printed.
Estado estado;
inline Estado& Est() { return estado; }

void Vacia(Fichero& fichero, const char* etiqueta) {
    const std::string_view b = fichero.Pendiente();
    const bool bien = b.empty() || std::fwrite(b.data(), 1, b.size(), fichero.f) == b.size();
    fichero.n = 0;
    if (!bien) throw motor::FalloEnRuta(etiqueta, fichero.ruta, errno, true);
}

// Room for `largo` more bytes in the buffer: written out first when they would not fit.
inline bool Cabe(Fichero& fichero, std::size_t largo, const char* etiqueta) {
    if (!fichero.Abierto()) throw ErrorMotor(etiqueta, CodigoError::FicheroNoAbierto);
    if (fichero.n + largo <= kBloqueEscritura + kHolgura) return true;
    Vacia(fichero, etiqueta);
    return largo <= kBloqueEscritura + kHolgura;
}

inline void TrasAnadir(Fichero& fichero, const char* etiqueta) {
    if (fichero.n >= kBloqueEscritura) Vacia(fichero, etiqueta);
}

// Pieces up to this size, read from a buffer with at least that many bytes,
// move by one fixed-size copy (the buffer's room past a block holds it).
constexpr std::size_t kPiezaCorta = 64;
static_assert(kHolgura >= kPiezaCorta + 32);  // a number's field is composed in the buffer: kPiezaCorta + 32 bytes

// A short piece from a buffer of the caller's with kPiezaCorta readable bytes.
inline void EscribeCorto(Fichero& fichero, const char* bytes, std::size_t largo, const char* etiqueta) {
    if (!fichero.Abierto()) throw ErrorMotor(etiqueta, CodigoError::FicheroNoAbierto);
    // Below a block after every piece: the fixed copy stays within the room.
    std::memcpy(fichero.bufer.get() + fichero.n, bytes, kPiezaCorta);
    fichero.n += largo;
    TrasAnadir(fichero, etiqueta);
}

// n <= 32 bytes by overlapping fixed-size copies from both ends: a short
// heading without a call to the C library's copy (TextoEnCorto).
[[gnu::always_inline]] inline void CopiaCorta(char* d, const char* s, std::size_t n) {
    if (n >= 16) {
        char a[16], b[16];
        std::memcpy(a, s, 16), std::memcpy(b, s + n - 16, 16);
        std::memcpy(d, a, 16), std::memcpy(d + n - 16, b, 16);
    } else if (n >= 8) {
        std::uint64_t a, b;
        std::memcpy(&a, s, 8), std::memcpy(&b, s + n - 8, 8);
        std::memcpy(d, &a, 8), std::memcpy(d + n - 8, &b, 8);
    } else if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, s, 4), std::memcpy(&b, s + n - 4, 4);
        std::memcpy(d, &a, 4), std::memcpy(d + n - 4, &b, 4);
    } else if (n > 0) {
        const char a = s[0], b = s[n / 2], c = s[n - 1];
        d[0] = a, d[n / 2] = b, d[n - 1] = c;
    }
}

// A piece larger than the buffer, straight to the file.
[[gnu::noinline]] void EscribeDirecto(Fichero& fichero, std::string_view bytes, const char* etiqueta) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), fichero.f) != bytes.size())
        throw motor::FalloEnRuta(etiqueta, fichero.ruta, errno, true);
}

// Inline where it is written: a listing's pieces are mostly a few bytes (a
// line end, a heading), whose copy the compiler then makes in place.
inline void Escribe(Fichero& fichero, std::string_view bytes, const char* etiqueta) {
    if (!Cabe(fichero, bytes.size(), etiqueta)) return EscribeDirecto(fichero, bytes, etiqueta);
    std::memcpy(fichero.bufer.get() + fichero.n, bytes.data(), bytes.size());
    fichero.n += bytes.size();
    TrasAnadir(fichero, etiqueta);
}

// The characters after the last line end of a text; nothing when it has none.
std::optional<std::size_t> TrasUltimoSalto(std::string_view t) {
    const char* r = static_cast<const char*>(memrchr(t.data(), '\r', t.size()));
    const char* n = static_cast<const char*>(memrchr(t.data(), '\n', t.size()));
    if (!r && !n) return std::nullopt;
    const char* ultimo = !r ? n : !n ? r : std::max(r, n);
    return static_cast<std::size_t>(t.data() + t.size() - ultimo - 1);
}

// Writes to the plain file and follows its column.
void EscribeTexto(std::string_view bytes, const char* etiqueta) {
    Estado& e = Est();
    Escribe(e.texto, bytes, etiqueta);
    const std::optional<std::size_t> tras = TrasUltimoSalto(bytes);
    e.columnaTexto = tras ? *tras : e.columnaTexto + bytes.size();
}

// More blanks than a short piece, or a file not open.
[[gnu::noinline]] void EscribeBlancosLargos(Fichero& f, std::size_t n, const char* etiqueta) {
    if (Cabe(f, n, etiqueta)) {
        std::memset(f.bufer.get() + f.n, ' ', n);
        f.n += n;
        TrasAnadir(f, etiqueta);
    } else {
        Escribe(f, std::string(n, ' '), etiqueta);
    }
}

// Blanks on the plain file, with no text to build.
inline void EscribeBlancos(std::size_t n, const char* etiqueta) {
    Estado& e = Est();
    if (n <= kPiezaCorta && e.texto.Abierto()) {
        std::memset(e.texto.bufer.get() + e.texto.n, ' ', kPiezaCorta);
        e.texto.n += n;
        TrasAnadir(e.texto, etiqueta);
    } else {
        EscribeBlancosLargos(e.texto, n, etiqueta);
    }
    e.columnaTexto += n;
}

void Cierra(Fichero& fichero, const char* etiqueta) {
    if (!fichero.Abierto()) return;
    Est().listo = false;
    std::FILE* f = fichero.f;
    fichero.f = nullptr;
    const std::string_view b = fichero.Pendiente();
    const bool escrito = b.empty() || std::fwrite(b.data(), 1, b.size(), f) == b.size();
    const int error = escrito ? 0 : errno;
    fichero.n = 0;
    const int r = std::fclose(f);
    if (!escrito) throw motor::FalloEnRuta(etiqueta, fichero.ruta, error, true);
    if (r != 0) throw motor::FalloEnRuta(etiqueta, fichero.ruta, errno, true);
}

void Abre(Fichero& fichero, const std::filesystem::path& ruta, const std::string& modo, const char* aviso) {
    const std::string m = plataforma::AMayusculas(modo);
    if (m != "W" && m != "A") {
        plataforma::MuestraMensaje(aviso);
        return;
    }
    fichero.f = std::fopen(ruta.c_str(), m == "W" ? "wb" : "ab");
    fichero.ruta = ruta.string();
    if (!fichero.f) throw motor::FalloEnRuta("AbreImpresora", fichero.ruta, errno, true);
    if (!fichero.bufer) fichero.bufer = std::make_unique_for_overwrite<char[]>(kBloqueEscritura + kHolgura);
    fichero.n = 0;
}

// The digits of 0..99 ("7", "42"), two bytes each. Every tabulation and
// style of a listing writes one: the bench hall's run (0.912 G instructions)
// takes 16.7 M more with std::to_chars and 11.3 M more with the digits worked
// out (1.8 % and 1.2 %); with std::to_chars the 20 × 100 frame's (6.68 G)
// takes 138 M more (2.1 %) and the EA-95 hall's (0.851 G) 11.9 M more (1.4 %).
// No difference in time shows above the noise.
constexpr auto kCifrasColumna = [] {
    std::array<std::array<char, 2>, 100> t{};
    for (int n = 0; n < 100; ++n)
        t[static_cast<std::size_t>(n)] = n < 10 ? std::array<char, 2>{static_cast<char>('0' + n), 0}
                                                : std::array<char, 2>{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    return t;
}();

// "<NOMBRE" + n + ">" written at b (room for a short piece); returns its end.
// The name a literal, copied by its known size.
template <std::size_t N>
[[gnu::always_inline]] inline char* EscribeDirectiva(char* b, const char (&nombre)[N], std::int16_t n) {
    static_assert(N + 8 <= kPiezaCorta);
    char* p = b;
    *p++ = '<';
    std::memcpy(p, nombre, N - 1);
    p += N - 1;
    if (n >= 0 && n < 100) {  // the common columns and styles: their digits from a table
        const auto& cifras = kCifrasColumna[static_cast<std::size_t>(n)];
        std::memcpy(p, cifras.data(), 2);
        p += n < 10 ? 1 : 2;
    } else {
        p = std::to_chars(p, b + kPiezaCorta - 1, n).ptr;
    }
    *p++ = '>';
    return p;
}

// The same into a buffer of the caller's.
template <std::size_t N>
[[gnu::always_inline]] inline std::string_view Directiva(char (&b)[kPiezaCorta], const char (&nombre)[N], std::int16_t n) {
    return {b, static_cast<std::size_t>(EscribeDirectiva(b, nombre, n) - b)};
}

// The same straight into a file's buffer: a directive is a short piece.
template <std::size_t N>
[[gnu::always_inline]] inline void EscribeDirectiva(Fichero& f, const char (&nombre)[N], std::int16_t n, const char* etiqueta) {
    if (!f.Abierto()) throw ErrorMotor(etiqueta, CodigoError::FicheroNoAbierto);
    char* const b = f.bufer.get() + f.n;
    f.n += static_cast<std::size_t>(EscribeDirectiva(b, nombre, n) - b);
    TrasAnadir(f, etiqueta);
}

// "<TABULA:n>" of the columns 0..99, made when the program is compiled: a
// listing writes one before every number and most texts. Share of the whole
// run: bench hall 3.6 M of 0.598 G (0.60 %), EA-95 hall 2.5 M of 0.464 G (0.54 %).
struct DirectivaHecha {
    std::array<char, 16> texto{};
    std::size_t largo = 0;
};
constexpr auto kTabulas = [] {
    std::array<DirectivaHecha, 100> t{};
    for (std::size_t n = 0; n < t.size(); ++n) {
        constexpr std::string_view kInicio = "<TABULA:";
        DirectivaHecha& d = t[n];
        for (char c : kInicio) d.texto[d.largo++] = c;
        if (n >= 10) d.texto[d.largo++] = static_cast<char>('0' + n / 10);
        d.texto[d.largo++] = static_cast<char>('0' + n % 10);
        d.texto[d.largo++] = '>';
    }
    return t;
}();
static_assert(std::string_view(kTabulas[7].texto.data(), kTabulas[7].largo) == "<TABULA:7>" &&
              std::string_view(kTabulas[91].texto.data(), kTabulas[91].largo) == "<TABULA:91>");

void FijaEstilo(std::int16_t n, const char* etiqueta) {
    Estado& e = Est();
    if (e.salidaNula) return;
    e.estilo = n;
    EscribeDirectiva(e.simbolico, "ESTILO:", n, etiqueta);
}

// Which bytes are a Greek letter of the markup, and which letter (0: none).
constexpr std::array<char, 256> kGriega = [] {
    std::array<char, 256> t{};
    for (const auto& [codigo, letra] : kLetrasGriegas) t[codigo] = letra;
    return t;
}();

// SoloAscii, Llano and the Greek letters' search look at eight bytes at a
// time. Share of the whole run: bench hall 4.1 M of 0.598 G (0.68 %), EA-95
// hall 2.7 M of 0.464 G (0.58 %).
bool SoloAscii(std::string_view t) {
    std::uint64_t todos = 0;  // no early exit
    std::size_t i = 0;
    for (std::uint64_t w; i + 8 <= t.size(); i += 8) std::memcpy(&w, t.data() + i, 8), todos |= w;
    for (; i < t.size(); ++i) todos |= static_cast<unsigned char>(t[i]);
    return (todos & 0x8080808080808080ull) == 0;
}

// Whether 8 bytes hold one below 32 (a control: NUL, line ends), one past
// 127 (an accent or a Greek letter) or a backslash (a break mark's).
constexpr bool PalabraConMarcas(std::uint64_t w) {
    constexpr std::uint64_t unos = 0x0101010101010101ull, altos = 0x8080808080808080ull;
    const std::uint64_t barras = w ^ (unos * '\\');  // a backslash is a zero byte here
    return ((((w - unos * 32) & ~w) | w | ((barras - unos) & ~barras)) & altos) != 0;
}
static_assert([] {
    for (int c = 0; c < 256; ++c)
        for (int k = 0; k < 8; ++k)
            for (const std::uint64_t fondo : {0x2020202020202020ull, 0x7F7F7F7F7F7F7F7Full, 0x5B5B5B5B5B5B5B5Bull}) {
                const std::uint64_t w = (fondo & ~(0xFFull << (8 * k))) | static_cast<std::uint64_t>(c) << (8 * k);
                if (PalabraConMarcas(w) != (c < 32 || c > 127 || c == '\\')) return false;
            }
    return true;
}());

// A text with nothing to look at: no byte that PalabraConMarcas finds, 8 at a time.
// The last word overlaps the one before it; a text shorter than a word goes
// as two halves that may overlap, or as its first, middle and last bytes.
bool Llano(std::string_view t) {
    const char* p = t.data();
    const std::size_t n = t.size();
    std::uint64_t w = 0x2020202020202020ull;  // blanks where the text has no byte
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&w, p + i, 8);
            if (PalabraConMarcas(w)) return false;
        }
        std::memcpy(&w, p + n - 8, 8);
    } else if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, p, 4), std::memcpy(&b, p + n - 4, 4);
        w = a | std::uint64_t{b} << 32;
    } else if (n > 0) {
        w = (w & ~0xFFFFFFull) | static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) << 8 |
            static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
    }
    return !PalabraConMarcas(w);
}

// One piece of text without break marks. Accents and Greek letters are all
// beyond code 127: a plain piece goes to both files as it stands.
void ImprimeLineaImpresora(std::string_view texto) {
    Estado& e = Est();
    if (e.salidaNula || texto.empty()) return;
    if (SoloAscii(texto)) {
        if (e.simbolico.Abierto()) Escribe(e.simbolico, texto, "ImprimeLineaImpresora");
        if (e.salidaFichero) EscribeTexto(texto, "ImprimeLineaImpresora");
        return;
    }
    // Texts of the run's own buffers: a listing's lines with accents take no
    // allocation each.
    std::string& pieza = e.pieza;
    pieza.assign(texto);
    ServiciosShellListados::ConvierteAcentosDOS(pieza);
    if (e.simbolico.Abierto()) {
        std::string& marcado = e.marcado;
        marcado.clear();
        char b[kPiezaCorta];
        std::size_t desde = 0;  // the run of plain letters not yet copied
        for (std::size_t i = 0; i < pieza.size(); ++i) {
            // Eight letters below code 128 at a time: none of them is Greek.
            for (std::uint64_t w; i + 8 <= pieza.size(); i += 8) {
                std::memcpy(&w, pieza.data() + i, 8);
                if (w & 0x8080808080808080ull) break;
            }
            if (i >= pieza.size()) break;
            if (const char letra = kGriega[static_cast<unsigned char>(pieza[i])]) {
                marcado.append(pieza, desde, i - desde);
                marcado += "<ESTILO:4>";
                marcado += letra;
                marcado += Directiva(b, "ESTILO:", e.estilo);
                desde = i + 1;
            }
        }
        if (desde == 0) {
            Escribe(e.simbolico, pieza, "ImprimeLineaImpresora");
        } else {
            marcado.append(pieza, desde);
            Escribe(e.simbolico, marcado, "ImprimeLineaImpresora");
        }
    }
    if (e.salidaFichero) EscribeTexto(pieza, "ImprimeLineaImpresora");
}

// The column k of a break mark's "[k]": its leading integer, 0 when it has none.
std::int16_t LeeColumna(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    long long k = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), k);
    if (r.ec == std::errc::invalid_argument) return 0;
    if (r.ec == std::errc::result_out_of_range || k < std::numeric_limits<std::int16_t>::min() ||
        k > std::numeric_limits<std::int16_t>::max())
        throw ErrorMotor("ImprimeTexto", CodigoError::Desbordamiento);
    return static_cast<std::int16_t>(k);
}

// The core's text of a finite value through a mask of places, the sign
// included, written at p (room for kLargoMascara + 1 bytes); nullptr where
// the general formatter must print it. The engine's mask printer takes 113
// instructions a number; std::to_chars(double, fixed, decimals) alone takes
// about 550, which on the bench hall's 393,874 numbers (0.886 G) would add
// some 170 M (19 %), before its ties and signs were brought to the mask's rule.
[[gnu::always_inline]] inline char* ImprimeNucleo(char* p, const Mascara& m, float valor, char decimal) {
    const motor::ImpresionNumeros::MascaraFija* fija = m.Fija();
    if (!fija || !std::isfinite(valor)) return nullptr;
    if (m.ConSigno() && valor > 0) *p++ = '+';
    return motor::ImpresionNumeros::ImprimeMascara(p, *fija, valor, decimal);
}

// The text FormateaConMascara gives for a mask of places and a finite value,
// when it fits a short piece: written at p (room for kPiezaCorta + 32 bytes);
// its length, or 0 where the general formatter must print it or it is longer.
// Outside its core a field is blank: blanks first, the core over them, and
// blanks again over what the fixed-size copy brought past the core's end.
[[gnu::always_inline]] inline size_t ComponeCampo(char* p, const Mascara& m, float valor, char decimal) {
    char nucleo[motor::ImpresionNumeros::kLargoMascara + 1];
    const char* fin = m.Vacia() ? nullptr : ImprimeNucleo(nucleo, m, valor, decimal);
    if (!fin) return 0;
    const size_t largo = static_cast<size_t>(fin - nucleo);
    // Right-aligned in the width of the mask without its sign.
    const size_t antes = m.Inicio() + (largo < m.Ancho() ? m.Ancho() - largo : 0);
    const size_t total = antes + largo + (m.Texto().size() - m.Fin());
    if (total > kPiezaCorta || largo > 32) return 0;
    std::memset(p, ' ', kPiezaCorta);
    std::memcpy(p + antes, nucleo, 32);
    std::memset(p + antes + largo, ' ', 32);
    return total;
}

// The text FormateaConMascara gives, appended to `r`; true when the engine's
// printer wrote it: blanks, digits, signs and the decimal mark, plain ASCII
// without line ends.
bool AnadeConMascara(std::string& r, const Mascara& m, float valor, char decimal) {
    const std::string_view mascara = m.Texto();
    if (m.Vacia()) {
        r += mascara;
        return false;
    }
    r += mascara.substr(0, m.Inicio());
    char b[motor::ImpresionNumeros::kLargoMascara + 1];
    std::string general;
    std::string_view nucleo;
    const char* fin = ImprimeNucleo(b, m, valor, decimal);
    if (fin) {
        nucleo = std::string_view(b, static_cast<size_t>(fin - b));
    } else {
        general = plataforma::FormateaNumero(mascara.substr(m.Inicio() + m.ConSigno(), m.Ancho()),
                                             static_cast<double>(valor), decimal, decimal == ',' ? '.' : ',');
        if (m.ConSigno() && valor > 0) general.insert(0, 1, '+');
        nucleo = general;
    }
    // Right-aligned in the width of the mask without its sign.
    if (nucleo.size() < m.Ancho()) r.append(m.Ancho() - nucleo.size(), ' ');
    r += nucleo;
    r += mascara.substr(m.Fin());
    return fin != nullptr;
}

}  // namespace

void FijaEntorno(const EntornoListado& entorno) { Est().entorno = entorno; }
const EntornoListado& Entorno() { return Est().entorno; }

std::filesystem::path DaFicheroResultado(const std::string& extensionPortico) {
    const std::string numero = extensionPortico.empty() ? std::string() : extensionPortico.substr(1);
    return Est().entorno.carpetaPrograma / NombreDeForma(motor::FicheroTrabajo::LISTADOMARCAS, numero);
}

std::filesystem::path DaFicheroTexto(const std::string& extensionPortico) {
    return Est().entorno.carpetaPrograma /
           (std::string(Ficha(motor::FicheroTrabajo::LISTADOTEXTO).nombre) + extensionPortico);
}

void AbreImpresora(const std::string& dispositivo, const std::string& modo, std::int16_t& salidaPorImpresora) {
    Estado& e = Est();
    e.salidaNula = plataforma::AMayusculas(dispositivo) == "NUL";
    e.decimal = plataforma::SeparadorDecimal();
    salidaPorImpresora = 0;
    e.salidaFichero = true;
    // A stage that ended by an error may have left them open.
    Cierra(e.texto, "AbreImpresora");
    Cierra(e.simbolico, "AbreImpresora");
    e.columnaTexto = 0;
    Abre(e.texto, DaFicheroTexto(e.entorno.extensionPortico), modo, "Modo de apertura no contemplado");
    Abre(e.simbolico, DaFicheroResultado(e.entorno.extensionPortico), modo,
         "Modo de apertura no contemplado <SIMBOLICO>");
    e.listo = !e.salidaNula && e.texto.Abierto() && e.simbolico.Abierto();
}

void CierraImpresora() {
    Estado& e = Est();
    if (!e.salidaFichero) return;
    Cierra(e.texto, "CierraImpresora");
    Cierra(e.simbolico, "CierraImpresora");
}

void CierraRTF() {}

void Grande() { FijaEstilo(1, "Grande"); }
void Media() { FijaEstilo(2, "Media"); }
void Pequena() { FijaEstilo(3, "ErrPequena"); }

namespace {

// Tabula with the output on.
[[gnu::always_inline]] inline void TabulaA(Estado& e, std::int16_t n) {
    if (n == -1) {
        n = e.ultimaColumna;
    } else {
        e.ultimaColumna = n;
    }
    if (e.salidaFichero) {
        const std::size_t objetivo = n < 1 ? 1 : static_cast<std::size_t>(n);
        // The next character stands at column columnaTexto + 1.
        if (e.columnaTexto + 1 > objetivo) EscribeTexto(kFinLinea, "Tabula");
        EscribeBlancos(objetivo - 1 - e.columnaTexto, "Tabula");
    }
    Fichero& f = e.simbolico;
    if (n >= 0 && n < 100 && f.Abierto()) {
        // The common columns' directive whole, one fixed-size copy.
        const DirectivaHecha& d = kTabulas[static_cast<std::size_t>(n)];
        std::memcpy(f.bufer.get() + f.n, d.texto.data(), d.texto.size());
        f.n += d.largo;
        TrasAnadir(f, "Tabula");
    } else {
        EscribeDirectiva(f, "TABULA:", n, "Tabula");
    }
}

// Plain ASCII without line ends: straight into both files, the column one step on.
inline void EscribeLlano(Estado& e, std::string_view t) {
    if (e.simbolico.Abierto()) Escribe(e.simbolico, t, "ImprimeLineaImpresora");
    if (e.salidaFichero) {
        Escribe(e.texto, t, "ImprimeLineaImpresora");
        e.columnaTexto += t.size();
    }
}

// A number whose field is not a short piece of the engine's printer: its
// text built, then printed.
[[gnu::noinline]] void NumeroGeneral(Estado& e, const Mascara& mascara, float valor) {
    std::string& t = e.numero;
    t.clear();
    if (!AnadeConMascara(t, mascara, valor, e.decimal)) {
        ImprimeLineaImpresora(t);
        return;
    }
    EscribeLlano(e, t);
}

// ImprimeNumero with the output on.
[[gnu::always_inline]] inline void NumeroA(Estado& e, const Mascara& mascara, float valor) {
    // The field is composed once, in the markup file's buffer where it goes
    // (room for a short piece past its end), and its bytes copied to the plain file.
    char local[kPiezaCorta + 32];
    Fichero& s = e.simbolico;
    char* const campo = s.Abierto() ? s.bufer.get() + s.n : local;
    if (const size_t largo = ComponeCampo(campo, mascara, valor, e.decimal)) {
        // Plain ASCII without line ends, short, in a buffer with room: into both files, the column one step on.
        if (e.salidaFichero) {
            EscribeCorto(e.texto, campo, largo, "ImprimeLineaImpresora");
            e.columnaTexto += largo;
        }
        if (s.Abierto()) {
            s.n += largo;
            TrasAnadir(s, "ImprimeLineaImpresora");
        }
        return;
    }
    NumeroGeneral(e, mascara, valor);
}

// A short field through a mask that ImprimeMascaraHasta takes, written at
// campo (with 16 bytes of room before it and 48 from it): its width, or 0
// where the roads of NumeroA must print it.
[[gnu::always_inline]] inline std::size_t CampoCorto(char* campo, const Mascara& m, float valor, char decimal) {
    std::memset(campo, ' ', 32);
    char* const fin = campo + m.Inicio() + m.Ancho();
    char* inicio = motor::ImpresionNumeros::ImprimeMascaraHasta(fin, *m.Fija(), valor, decimal);
    if (!inicio) return 0;
    if (m.ConSigno() && valor > 0) *--inicio = '+';
    return static_cast<std::size_t>(fin - inicio) <= m.Ancho() ? m.Campo() : 0;  // wider than its places: NumeroA
}

// A piece of a table at a column, on its common road: the column one of
// the directives made beforehand on the same line, at most kPiezaCorta
// blanks before it, both files open. The blanks before the piece, or
// nothing where Tabula must move to the column.
[[gnu::always_inline]] inline std::optional<std::size_t> BlancosHasta(const Estado& e, std::int16_t columna) {
    if (!e.listo || static_cast<std::uint16_t>(columna) >= kTabulas.size()) return std::nullopt;
    const std::size_t objetivo = columna < 1 ? 1 : static_cast<std::size_t>(columna);
    if (e.columnaTexto + 1 > objetivo || objetivo - 1 - e.columnaTexto > kPiezaCorta) return std::nullopt;
    return objetivo - 1 - e.columnaTexto;
}

// The column's blanks and directive, then `largo` bytes of plain text without
// line ends that copia(destino) writes, into both buffers, each checked once.
template <class Copia>
[[gnu::always_inline]] inline void EscribeEnColumna(Estado& e, std::int16_t columna, std::size_t blancos, std::size_t largo,
                                                    Copia copia) {
    e.ultimaColumna = columna;
    e.columnaTexto += blancos + largo;
    char* const t = e.texto.bufer.get() + e.texto.n;
    std::memset(t, ' ', kPiezaCorta);
    copia(t + blancos);
    e.texto.n += blancos + largo;
    char* const s = e.simbolico.bufer.get() + e.simbolico.n;
    const DirectivaHecha& d = kTabulas[static_cast<std::size_t>(columna)];
    std::memcpy(s, d.texto.data(), d.texto.size());
    copia(s + d.largo);
    e.simbolico.n += d.largo + largo;
    TrasAnadir(e.texto, "ImprimeLineaImpresora");
    TrasAnadir(e.simbolico, "ImprimeLineaImpresora");
}

// ImprimeNumeroEn's common case, a table's number: a short field of a mask
// of places at a column on its common road. The field is composed once and
// goes with the column into both files. False (nothing done) for any other
// case. The bench hall prints 392,824 of its 393,874 numbers here: its run
// took 0.624 G instructions instead of 0.649 G, the EA-95 hall's 0.471 G
// instead of 0.489 G.
[[gnu::always_inline]] inline bool NumeroEnCorto(Estado& e, std::int16_t columna, const Mascara& m, float valor) {
    if (!m.Corta()) return false;
    const std::optional<std::size_t> blancos = BlancosHasta(e, columna);
    if (!blancos) return false;
    char local[16 + 48];
    char* const campo = local + 16;
    const std::size_t ancho = CampoCorto(campo, m, valor, e.decimal);
    if (ancho == 0) return false;
    EscribeEnColumna(e, columna, *blancos, ancho, [campo](char* destino) { std::memcpy(destino, campo, 32); });
    return true;
}

// TextoEn's common case, a table's heading: a short plain text at a column on
// its common road. False (nothing done) for any other case. Share of the whole
// run: bench hall 3.6 M of 0.598 G (0.60 %), EA-95 hall 2.2 M of 0.464 G (0.46 %).
[[gnu::always_inline]] inline bool TextoEnCorto(Estado& e, std::int16_t columna, std::string_view texto) {
    if (texto.size() > 32) return false;
    const std::optional<std::size_t> blancos = BlancosHasta(e, columna);
    if (!blancos || !Llano(texto)) return false;
    EscribeEnColumna(e, columna, *blancos, texto.size(),
                     [texto](char* destino) { CopiaCorta(destino, texto.data(), texto.size()); });
    return true;
}

// ImprimeNumeroEn's other cases.
[[gnu::noinline]] void NumeroEnGeneral(Estado& e, std::int16_t columna, const Mascara& mascara, float valor) {
    if (e.salidaNula) return;
    TabulaA(e, columna);
    NumeroA(e, mascara, valor);
}

}  // namespace

void Tabula(std::int16_t n) {
    Estado& e = Est();
    if (!e.salidaNula) TabulaA(e, n);
}

void ImprimeNumero(const Mascara& mascara, float valor) {
    Estado& e = Est();
    if (!e.salidaNula) NumeroA(e, mascara, valor);
}

void ImprimeNumeroEn(std::int16_t columna, const Mascara& mascara, float valor) {
    Estado& e = Est();
    if (NumeroEnCorto(e, columna, mascara, valor)) return;
    NumeroEnGeneral(e, columna, mascara, valor);
}

void ImprimeTextoEn(std::int16_t columna, std::string_view texto) {
    Estado& e = Est();
    if (TextoEnCorto(e, columna, texto)) return;
    Tabula(columna);
    ImprimeTexto(texto);
}

void SaltaLinea() {
    Estado& e = Est();
    if (e.salidaNula) return;
    if (e.salidaFichero) {  // a line end: the column goes back to the start
        Escribe(e.texto, kFinLinea, "SaltaLinea");
        e.columnaTexto = 0;
    }
    Escribe(e.simbolico, "<LINEA>\r\n", "SaltaLinea");
}

void Pagina(bool forzada) {
    Estado& e = Est();
    if (e.salidaNula) return;
    if (!forzada && e.entorno.marcasTitulo) return;
    if (e.salidaFichero) EscribeTexto("\f\r\n", "Pagina");
    Escribe(e.simbolico, "<PAGINA>\r\n", "Pagina");
}

void ImprimeTexto(std::string_view texto) {
    Estado& e = Est();
    if (Llano(texto)) {
        // No break mark, line end, NUL or letter to convert: as it stands into both files.
        if (e.salidaNula || texto.empty()) return;
        EscribeLlano(e, texto);
        return;
    }
    std::string sinNulos;
    std::string_view t = texto;
    if (t.find('\0') != std::string_view::npos) {
        sinNulos = texto;
        for (char& c : sinNulos)
            if (c == '\0') c = ' ';
        t = sinNulos;
    }
    std::size_t pos = 0;
    while (pos < t.size()) {
        const std::size_t marca = t.find("\\n", pos);
        if (marca == std::string_view::npos) {
            ImprimeLineaImpresora(t.substr(pos));
            return;
        }
        const std::string_view pieza = t.substr(pos, marca - pos);
        pos = marca + 2;
        std::int16_t columna = 0;
        if (pos < t.size() && t[pos] == '[') {
            const std::size_t cierre = t.find(']', pos);
            if (cierre == std::string_view::npos)
                throw ErrorMotor("ImprimeTexto", kLlamadaNoValida);
            columna = LeeColumna(t.substr(pos + 1, cierre - pos - 1));
            pos = cierre + 1;
        }
        ImprimeLineaImpresora(pieza);
        SaltaLinea();
        if (columna != 0) Tabula(columna);
    }
}

std::string FormateaConMascara(const Mascara& mascara, float valor) {
    std::string r;
    AnadeConMascara(r, mascara, valor, plataforma::SeparadorDecimal());
    return r;
}

void MarcaTitulo() {
    if (!Est().entorno.marcasTitulo) return;
    Pagina(true);
    ImprimeTexto(kMarcaTitulo);
}

void AbreApartado(std::int16_t n) {
    Estado& e = Est();
    char b[kPiezaCorta];
    if (e.simbolico.Abierto()) Escribe(e.simbolico, std::string(Directiva(b, "ABRE_APARTADO_", n)) + "\r\n", "AbreApartado");
}

void CierraApartado(std::int16_t n) {
    Estado& e = Est();
    char b[kPiezaCorta];
    if (e.simbolico.Abierto())
        Escribe(e.simbolico, std::string(Directiva(b, "CIERRA_APARTADO_", n)) + "\r\n", "CierraApartado");
}

}  // namespace IMPRESWI
