// The engine's number printer: every text form in which the engine writes
// numbers, each made by std::to_chars, but for the two roads the bench shows
// paying (a single's 7 digits, and a mask from the scaled double):
//  - the plain decimal text of the work files ("%.7g" / "%.15g" of the "C"
//    locale: "0.0125", "-1.5e-05") and the value that text reads back to;
//  - the engine's print form (" 5", "-.5", " 1.234568E+07");
//  - the listings' masks of "#", "0" and one point ("##0.000").
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace motor::ImpresionNumeros {

// ---- the plain decimal text of the work files ----

// "%.7g" of the "C" locale ("0.0125", "-1.5e-05", "1e+07"), written at p;
// returns the end. The text is at most 15 bytes, but up to kLargoSencillo
// bytes from p may be written over.
inline constexpr size_t kLargoSencillo = 24;
char* ImprimeSencillo(char* p, float v);
// The same appended to a text.
void AnadeSencillo(std::string& texto, float v);
// "%.15g" of a double (at most 23 bytes, but up to kLargoDoble bytes from p
// may be written over).
inline constexpr size_t kLargoDoble = 32;
char* ImprimeDoble(char* p, double v);

// The value the text of ImprimeDoble reads back to (LeeNumero): v rounded to
// 15 significant digits (a value past the range of a double reads as
// ±infinity, infinities and NaN print without digits and read as +0).
double LeidoDoble(double v);
// The same for a single printed with 7 digits and read into a double.
double LeidoSencillo(float v);

// Lines of fields as EscritorTexto writes them (commas between fields, CR LF
// at the end of a line, numbers as above), built straight into one text;
// EscritorTexto::DeLineas takes it over to be saved.
class Lineas {
public:
    Lineas& Entero(long long v);
    Lineas& Numero(float v);
    Lineas& Numero(double v);
    Lineas& FinLinea();
    void Reserva(size_t bytes);
    std::string Toma() &&;

private:
    void Anade(const char* campo, const char* fin);  // a field, after its comma
    std::string t_;
    bool enLinea_ = false;
};

// The lines "v\r\n" of the n values v[0..n), each v as ImprimeSencillo writes
// it, at p; returns the end. The caller gives n·(kLargoSencillo + 2) bytes
// from p: some may be written over past the end.
char* ImprimeLineasSencillos(char* p, const float* v, size_t n);
// The same lines in groups of `grupo` values, each group after a line of its
// own: before the first value of group g (from 0), cabecera(p, g, contexto)
// writes that line at p and returns its end. The caller gives the room of the
// groups' lines besides that of the numbers. With a group of 0 no line is added.
struct Grupos {
    size_t grupo;
    char* (*cabecera)(char* p, size_t g, const void* contexto);
    const void* contexto;
};
char* ImprimeGruposSencillos(char* p, const float* v, size_t n, const Grupos& grupos);
// The same lines appended to a text, as EscritorTexto writes a number a line.
void AnadeLineasSencillos(std::string& texto, const float* v, size_t n);

// ---- the engine's print form ----

// `digitos` significant digits (7 for singles, 15 for doubles): a blank or "-"
// in front, no "0" before a leading point, exponent form from 10^digitos up and
// below 10^-4 ("1E+07", "1.5E-05"), zero as " 0", a value that is not finite
// as "±1E+99". Written at p (1 <= digitos <= 17);
// returns the end; up to kLargoImpresion bytes from p may be written over.
inline constexpr size_t kLargoImpresion = 48;
char* ImprimeImpresion(char* p, double v, int digitos);
// The same for a single with 7 digits.
char* ImprimeImpresion(char* p, float v);
// The same text by std::to_chars alone: the road of what the single's fast
// road does not take, and the reference that road is checked against.
char* ImprimeImpresionPorConversion(char* p, double v, int digitos);

// ---- singles printed once, by their bits ----

// The texts of singles in one form, each printed once while the table holds
// it, for files whose values repeat: the 0.59 million law values of the EA-95
// hall's results file hold 121 thousand distinct ones, its 110 thousand bar
// deflections 36 thousand. A direct-mapped table of 2^14 texts by a hash of the bits; every
// slot starts as +0's text, so none is ever empty. Each text stands between
// `antes` and `despues` (at most 3 bytes together: a single's text has at most
// 13, "-1.234567E-38"), and moves as one block of 16 bytes.
enum class FormaSencillo { Fichero, Impresion };  // ImprimeSencillo, ImprimeImpresion
class TablaSencillos {
public:
    struct Texto {
        uint32_t bits;
        uint32_t largo;
        char texto[16];
    };
    // A table of its own room (some 500 KB, too much for a stack); std::invalid_argument
    // where `antes` and `despues` are longer than 3 bytes together.
    static std::unique_ptr<TablaSencillos> Crea(FormaSencillo forma, std::string_view antes, std::string_view despues);
    TablaSencillos(const TablaSencillos&) = delete;
    TablaSencillos& operator=(const TablaSencillos&) = delete;

    // The text of the single of these bits.
    const Texto& De(uint32_t bits) {
        Texto& t = textos_[(bits * 0x9E3779B1u) >> (32 - kBits)];
        if (t.bits != bits) [[unlikely]] llena_(*this, t, bits);
        return t;
    }
    // The text of v at p; up to 16 bytes from p may be written over. Returns its end.
    char* Imprime(char* p, float v) {
        const Texto& t = De(std::bit_cast<uint32_t>(v));
        std::memcpy(p, t.texto, sizeof t.texto);
        return p + t.largo;
    }

private:
    TablaSencillos(FormaSencillo forma, std::string_view antes, std::string_view despues);
    static constexpr int kBits = 14;
    // The slot's text printed anew, in its place, by the form's own code.
    template <FormaSencillo F> static void Llena(const TablaSencillos& tabla, Texto& t, uint32_t bits);
    void (*llena_)(const TablaSencillos&, Texto&, uint32_t);
    char antes_[4] = {}, despues_[4] = {};
    uint32_t largoAntes_ = 0, largoDespues_ = 0;
    std::array<Texto, size_t{1} << kBits> textos_;
};

// ---- the listings' masks ----

// A mask of digit places and at most one point ("####0.000", "##0", "0.0#").
struct MascaraFija {
    int enteras = 0, enterasFijas = 0;      // integer places, those from the first '0' on
    int decimales = 0, decimalesFijos = 0;  // decimal places, those up to the last '0'
    // At most 7 decimals, all fixed, and at most 8 fixed places: ImprimeMascaraHasta takes it.
    bool corta = false;
};
// The places of a mask without blanks or sign; nothing for another kind of mask.
// A constant expression for a literal mask (the listings parse theirs when the
// program is compiled).
constexpr std::optional<MascaraFija> AnalizaMascara(std::string_view nucleo) {
    MascaraFija m;
    bool trasPunto = false;
    int primerCero = -1;
    for (char c : nucleo) {
        if (c == '.') {
            if (trasPunto) return std::nullopt;
            trasPunto = true;
        } else if (c == '0' || c == '#') {
            if (trasPunto) {
                ++m.decimales;
                if (c == '0') m.decimalesFijos = m.decimales;
            } else {
                if (c == '0' && primerCero < 0) primerCero = m.enteras;
                ++m.enteras;
            }
        } else {
            return std::nullopt;
        }
    }
    if (nucleo.empty() || m.enteras > 20 || m.decimales > 20) return std::nullopt;
    m.enterasFijas = primerCero < 0 ? 0 : m.enteras - primerCero;
    m.corta = m.decimales <= 7 && m.decimalesFijos == m.decimales && m.enterasFijas + m.decimales <= 8;
    return m;
}
// A finite value through a mask, as the general formatter prints it: the
// value's 15 significant digits (the shortest exact rounding), then rounded
// half away from zero at the mask's last decimal; integer places padded with
// zeros from the first '0'; decimals cut after the last '0' place when they are
// zeros; "-" only before a value that does not show as zero; `decimal` as the
// decimal mark. False (nothing appended) for a value too large for it or a
// mask of more than 15 decimals: the general formatter prints those.
bool AnadeMascara(std::string& r, const MascaraFija& m, double v, char decimal);
// The same text written at p (a line composed in a buffer and appended once):
// at most kLargoMascara bytes; returns the end, or nullptr (nothing written)
// where AnadeMascara gives false.
inline constexpr size_t kLargoMascara = 96;
char* ImprimeMascara(char* p, const MascaraFija& m, double v, char decimal);
// The common road of a table's number: ImprimeMascara's text of v for a
// `corta` mask, written so that it ends at `fin` (right-aligned); its start,
// or nullptr where ImprimeMascara must print it (a value of more than 8
// digits with its decimals, near a half, below 10^-12, not finite). The 8
// bytes before the decimal point (before `fin` without decimals) and, with
// decimals, the 8 from it are written over: those outside the text with blanks.
char* ImprimeMascaraHasta(char* fin, const MascaraFija& m, float v, char decimal);
// R·10^-decimales (R < 10^19, 0 <= decimales <= 15) in that form, "-" in front
// when asked: at least `enterasFijas` integer digits (up to 40), the decimals
// cut after the `decimalesFijos`-th where they are zeros.
void AnadeDecimalesFijos(std::string& r, bool negativo, uint64_t R, int decimales, int enterasFijas,
                         int decimalesFijos, char decimal);
// The same written at p (at most kLargoMascara bytes); returns the end.
char* ImprimeDecimalesFijos(char* p, bool negativo, uint64_t R, int decimales, int enterasFijas, int decimalesFijos,
                            char decimal);

}  // namespace motor::ImpresionNumeros
