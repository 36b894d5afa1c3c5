// The framing shared by every record of the KSE structure file: a keyword
// line, key lines "KEY,value" and "FIN". Record writers build their record
// with RegistroKSE; record readers walk the file's lines with
// RecorreRegistros.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "model/Elementos.h"
#include "model/Parametros.h"

// Builds one record as one text, every line ended by a line feed.
class RegistroKSE {
public:
    // `sangria` goes ahead of every key line; `separador` between key and value.
    RegistroKSE(std::string_view palabra, std::string sangria, std::string separador = ",");
    void Entero(std::string_view clave, int valor);
    // The KSE real form of the value rounded to single precision.
    void Real(std::string_view clave, double valor);
    // An integer field written in the real form (12 as 1.20000000E+001).
    void RealEntero(std::string_view clave, int valor);
    // A text value on one line: line breaks become blanks.
    void Texto(std::string_view clave, std::string_view valor);
    // Adds "FIN" and returns the whole record.
    std::string Cierra();

private:
    void Linea(std::string_view clave, std::string_view valor);
    std::string texto_;
    std::string sangria_;
    std::string separador_;
};

// The file beside `fichero` with its extension replaced by `extension`
// (".RFI", ".KSE"), found in that extension's any case; the folder and the
// name are taken as they are. Empty when there is no such file.
std::filesystem::path FicheroConExtension(const std::filesystem::path& fichero, const std::string& extension);

// A text that must stay on one line of the file: CR and LF become blanks.
std::string TextoEnUnaLinea(std::string_view texto);

// A real read from a file truncated toward zero; values beyond the int range
// saturate and a value that is not a number gives 0.
int TruncaAEntero(float valor);

// Callbacks of one record reader: `abre` when a record starts, `clave` for
// each key line (false: the key is unknown), `cierra` when the record ends.
struct LectorRegistro {
    std::function<void()> abre;
    std::function<bool(const std::string& clave, const std::string& valor)> clave;
    std::function<void()> cierra;
};

// Walks every record opened by a line equal to `palabra`: each record ends
// after its FIN line or at the last line. An unknown key adds the complaint
// `prefijo` + key. Returns whether a complaint was added.
bool RecorreRegistros(const TListaTextos& lineas, std::string_view palabra, std::string_view prefijo,
                      TListaTextos& quejas, const LectorRegistro& lector);

// Writes the complaints, one a line, to "error.log" in the program folder.
void GrabaRegistroErrores(const TListaTextos& quejas);
