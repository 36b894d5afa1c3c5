// The listing output engine: every listing of a calculation goes through these
// procedures, which write two files in step, the plain listing RESULTAD<ext>
// (fixed columns, form feeds) and the markup listing RESULT<n>.SIM read by the
// main program's converter.
//
// Listing texts are code page 1252 bytes, some letters still in the DOS code
// page (converted on output) and seven codes that stand for Greek letters:
//   224 "à" alpha, 223 "ß" beta, 229 "å" sigma, 231 "ç" gamma, 232 "è" phi, 235 "ë" delta,
//   254 "þ" tau (a shear stress; "ç" would print as gamma),
//   and 251 "û", the square root sign of the DOS code page.
// Beta has its own code, "ß", so that "á" (225, and DOS 160) always prints as
// the letter á; the plain listing keeps "ß", which reads as a beta, and "û".
//
// A failure raises motor::ErrorMotor (engine/shell) with the routine's label.
#pragma once

#include "engine/trabajo/ImpresionNumeros.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace IMPRESWI {

// The Greek beta in listing texts.
inline constexpr char LetraBeta = '\xDF';
// The Greek tau in listing texts.
inline constexpr char LetraTau = '\xFE';
// The square root sign in listing texts (printed in the Greek style's font).
inline constexpr char LetraRaiz = '\xFB';

// A number's mask as the listings write it: a core of "#" and "0" with at most
// one point, a "+" in front for a sign on positives ("##0.000", "+###0.000"),
// blanks around it (" ##0  "). The listings pass their masks as literals:
// each is parsed where it is written, when the program is compiled, so that
// a number's print neither parses nor looks up its mask (the bench hall
// prints 393,874 numbers; with plain texts going straight into both files,
// its run took 0.790 G instructions instead of 0.833 G).
class Mascara {
public:
    // A literal, or a constant pointer to one.
    consteval Mascara(const char* literal) : Mascara(std::string_view(literal)) {}
    // A mask of the run's, parsed here.
    constexpr Mascara(std::string_view texto) : texto_(texto) {
        const std::size_t ini = texto.find_first_not_of(' ');
        if (ini == std::string_view::npos) return;
        const std::size_t fin = texto.find_last_not_of(' ') + 1;
        std::string_view nucleo = texto.substr(ini, fin - ini);
        conSigno_ = nucleo.front() == '+';
        if (conSigno_) nucleo.remove_prefix(1);
        ini_ = static_cast<std::uint32_t>(ini);
        fin_ = static_cast<std::uint32_t>(fin);
        ancho_ = static_cast<std::uint32_t>(nucleo.size());
        // The tables' masks of "#", "0" and one point: the engine's printer takes those.
        if (const auto f = motor::ImpresionNumeros::AnalizaMascara(nucleo)) fija_ = *f, conFija_ = true;
        campo_ = static_cast<std::uint32_t>(ini + ancho_ + (texto.size() - fin));
        corta_ = conFija_ && fija_.corta && campo_ <= 32;
    }
    Mascara(const std::string& texto) : Mascara(std::string_view(texto)) {}

    constexpr std::string_view Texto() const { return texto_; }
    // Only blanks: printed as it stands.
    constexpr bool Vacia() const { return fin_ == 0; }
    // Blanks before the core, and the core [Inicio(), Fin()) of the text.
    constexpr std::size_t Inicio() const { return ini_; }
    constexpr std::size_t Fin() const { return fin_; }
    constexpr bool ConSigno() const { return conSigno_; }
    // The core's width without its sign.
    constexpr std::size_t Ancho() const { return ancho_; }
    // The places of a core of "#", "0" and one point.
    constexpr const motor::ImpresionNumeros::MascaraFija* Fija() const { return conFija_ ? &fija_ : nullptr; }
    // A mask of places that ImprimeMascaraHasta takes, in a field of at most
    // 32 characters: the width of its field when the number fits its places.
    constexpr bool Corta() const { return corta_; }
    constexpr std::size_t Campo() const { return campo_; }

private:
    std::string_view texto_;
    std::uint32_t ini_ = 0, fin_ = 0, ancho_ = 0, campo_ = 0;
    bool conSigno_ = false, conFija_ = false, corta_ = false;
    motor::ImpresionNumeros::MascaraFija fija_{};
};

// What the shell tells the listing engine at each stage start.
struct EntornoListado {
    std::filesystem::path carpetaPrograma;  // where the listing files lie
    std::string extensionPortico = ".1";    // "." and the frame number (".20", ".19")
    bool marcasTitulo = false;              // the setting ListadosSinCabecera: no page headings
    std::string tituloProyecto;             // the project lines of the page headings (MENU1.DaTituloProyecto)
};

void FijaEntorno(const EntornoListado& entorno);
const EntornoListado& Entorno();

// Opens both listing files: mode "W" new, "A" append (any case). A device
// "NUL" (any case) switches text output off; the files then only receive the
// section brackets. The printer flag is cleared: listings go to the files only.
void AbreImpresora(const std::string& dispositivo, const std::string& modo, std::int16_t& salidaPorImpresora);
void CierraImpresora();
// The RTF sink is never opened; closing it is a no-op kept for the error report.
void CierraRTF();

void Grande();
void Media();
void Pequena();
// Moves to column n (first column 1; -1 = the last column again).
void Tabula(std::int16_t n);
void SaltaLinea();
// A page end; when title marks are on, only a forced one is written.
void Pagina(bool forzada);
// A text with break marks "\n" (backslash and n), each optionally followed by
// "[k]", the tab column of the next line.
void ImprimeTexto(std::string_view texto);
// A number through a mask of "#" and "0" ("##0.000", "+###0.000"), right-aligned
// in the mask's width.
void ImprimeNumero(const Mascara& mascara, float valor);
// Tabula(columna), then ImprimeNumero(mascara, valor): a table's number in one call.
void ImprimeNumeroEn(std::int16_t columna, const Mascara& mascara, float valor);
// Tabula(columna), then ImprimeTexto(texto): a table's heading in one call.
void ImprimeTextoEn(std::int16_t columna, std::string_view texto);
// The chapter marker when title marks are on.
void MarcaTitulo();
void AbreApartado(std::int16_t n);
void CierraApartado(std::int16_t n);

// The markup file of a frame extension: program folder + "RESULT" + number + ".SIM".
std::filesystem::path DaFicheroResultado(const std::string& extensionPortico);
// The plain file: program folder + "RESULTAD" + frame extension.
std::filesystem::path DaFicheroTexto(const std::string& extensionPortico);

// The text ImprimeNumero prints, the mask's outer blanks included; the decimal
// separator is the user's (plataforma::SeparadorDecimal).
std::string FormateaConMascara(const Mascara& mascara, float valor);

}  // namespace IMPRESWI
