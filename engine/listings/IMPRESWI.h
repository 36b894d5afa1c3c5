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

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace IMPRESWI {

// The Greek beta in listing texts.
inline constexpr char LetraBeta = '\xDF';
// The Greek tau in listing texts.
inline constexpr char LetraTau = '\xFE';
// The square root sign in listing texts (printed in the Greek style's font).
inline constexpr char LetraRaiz = '\xFB';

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
void ImprimeTexto(const std::string& texto);
// A number through a mask of "#" and "0" ("##0.000", "+###0.000"), right-aligned
// in the mask's width.
void ImprimeNumero(std::string_view mascara, float valor);
// Tabula(columna), then ImprimeNumero(mascara, valor): a table's number in one call.
void ImprimeNumeroEn(std::int16_t columna, std::string_view mascara, float valor);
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
std::string FormateaConMascara(std::string_view mascara, float valor);

}  // namespace IMPRESWI
