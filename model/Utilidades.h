// Small routines that many readers, writers and windows share: the fatal
// error report, in-place edits of text lines, the field readers of the
// comma-separated configuration files, word splitting, file names, the
// project title, rounding of grid values and safe whole-file writes.
#pragma once

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// ------------------------------------------------------------ fatal errors

// A fatal error of the application. It travels up to the program's entry
// point, which shows it (InformaErrorAplicacion) and exits with code 1.
class EErrorAplicacion : public std::runtime_error {
public:
    EErrorAplicacion(int codigo, const std::string& causa, const std::string& rutina);
    int Codigo;
    std::string Causa;
    std::string Rutina;
};

// "%s  Error : %d\nCausa : %s" with the routine, the code and the cause.
std::string MensajeErrorAplicacion(int codigo, const std::string& causa, const std::string& rutina);
// Raises EErrorAplicacion; never returns.
[[noreturn]] void ErrorAplicacion(int codigo, const std::string& causa, const std::string& rutina);
// For the entry points: shows the error under "Error en la aplicación" and
// gives the exit code the program ends with (1).
int InformaErrorAplicacion(const EErrorAplicacion& e);

// ------------------------------------------------------ text lines in place
// Positions are 0-based.

// Position of the first occurrence of `texto` in `cadena`; -1 when absent.
int PosicionCadena(const std::string& cadena, const std::string& texto);
// Deletes `cuenta` characters from `inicio`; a range outside the text is a fatal error.
void Delete_Cadena(std::string& cadena, int inicio, int cuenta);
// Inserts `cuenta` blanks at `inicio`; returns inicio + cuenta - 1.
int InsertaBlancos(std::string& cadena, int inicio, int cuenta);
// Replaces the first occurrence of `viejo` by `nuevo` (nothing when absent).
void ReemplazaCadena(std::string& cadena, const std::string& viejo, const std::string& nuevo);
// destino = the texts joined in order, up to the first empty one.
void CONCAT(std::string& destino, std::initializer_list<std::string_view> textos);
// Tabs to blanks, blanks off both ends, then a final line feed off; mode 1
// also turns every double quote into a single quote.
void LimpiaLinea(std::string& linea, int modo);
// Takes the first comma-separated (or double-quoted) field off the line.
std::string ExtraeCampo(std::string& linea);
// Takes the first comma-separated number off the line (0 when it is not one).
double ExtraeReal(std::string& linea);
// As ExtraeReal, but nothing when the line holds no more fields (the line is
// left as it is) or when the field is not a number (the field is taken off).
std::optional<double> ExtraeRealSiHay(std::string& linea);

// --------------------------------------------------------------------- texts

// Replaces every occurrence of `viejo` by `nuevo`, searching again from the
// start after each replacement; when `nuevo` holds `viejo` itself, each
// occurrence of the original text is replaced once.
void ReemplazaTodo(std::string& texto, const std::string& viejo, const std::string& nuevo);
// Blank-separated words of the text; a part in double quotes stays one word
// with its blanks, the quotes removed. Returns the number of words.
int DivideEnPalabras(const std::string& texto, std::vector<std::string>& palabras);
// Each line trimmed and every blank inside it removed.
void QuitaBlancosLista(std::vector<std::string>& lineas);
// The file name with its extension (of the last path component) replaced by
// `extension`, which includes its dot.
std::string ReemplazaExtension(const std::string& fichero, const std::string& extension);
// Title of the project kept in the file TITULO beside `fichero`; empty when none.
std::string LeeTituloProyecto(const std::string& fichero);
// 1 when positive, 0 when zero, -1 otherwise.
int Signo(double x);

// ------------------------------------------------------------ grid values

// Rounded up to a whole number.
double RedondeaEnteroArriba(double valor);
// Rounded up to thousandths; a value already on a thousandth stays.
double RedondeaMilesimasArriba(double valor);

// ---------------------------------------------------------------- files

// Paths are the file system's bytes (UTF-8) as given, never converted:
// code page 1252 is for what the files hold. A message that shows a path
// turns it into the system's text (plataforma::DeUtf8).

// The whole file; false when it cannot be read.
bool LeeBytesFichero(const std::string& ruta, std::string& bytes);
// The lines of a text's bytes, without their line ends (either CR LF or LF).
std::vector<std::string> LineasDeTexto(const std::string& bytes);
// Writes the whole file through a temporary file in the same folder renamed
// over the original, so a failure never leaves it half-written. False on failure.
bool GrabaFicheroSeguro(const std::string& ruta, const std::string& contenido);
