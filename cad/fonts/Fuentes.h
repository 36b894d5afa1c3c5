// Font choice by a text style's name: a built-in font written into the glyph
// table, or else a font file (.QLF) from the fonts folder.
#pragma once

#include "cad/fonts/TipoLetra.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fuentes {

inline constexpr int NUMERO_NOMBRES_FUENTE = 30;

// Entry i of the built-in name table (0 the empty text, 1 to 28 the fonts, 29
// the end mark "ULTIMO__"); the empty text beyond.
std::string DA_NOMBRE_FUENTE(int i);

// Writes the glyphs of the built-in font of that name (exact, upper case) into
// the table: 1 when the name is an entry 1 to 29; else the glyphs of "TXT" and 0.
// The table is not cleared: codes the font leaves out keep what they held.
int CARGA_FUENTE(const std::string& nombre, TIPO_LETRA& tabla);

// The letters a to z upper-cased, the rest as it stands.
std::string Mayusculas(std::string texto);

// The font file of a style name in the fonts folder, compared without regard to
// case; none for a name with a path separator or "..", or when there is no file.
std::optional<std::filesystem::path> BuscaFicheroFuente(const std::filesystem::path& carpeta,
                                                        const std::string& nombre);

// The glyph table of the font prepared last and the name of the style it
// belongs to. Font files are read once per drawing and kept until it is emptied.
class FuenteEnUso {
public:
    // Font files are looked for in this folder (the program folder unless a setting names another).
    explicit FuenteEnUso(std::filesystem::path carpetaFuentes);

    // Makes the table hold the font of the style of this name, unless it already does.
    void PreparaFuente(const std::string& nombreEstilo);
    // The drawing was emptied or another was opened: the next text loads its font again.
    void Olvida();

    const TIPO_LETRA& Tabla() const { return *tabla_; }
    TIPO_LETRA& Tabla() { return *tabla_; }
    const std::filesystem::path& CarpetaFuentes() const { return carpeta_; }
    // Font files read since the drawing was last emptied (each once).
    int FicherosLeidos() const { return ficherosLeidos_; }

private:
    const std::vector<std::uint8_t>* ContenidoFichero(const std::string& nombre);

    std::filesystem::path carpeta_;
    std::unique_ptr<TIPO_LETRA> tabla_;
    std::optional<std::string> estiloCargado_;
    // By upper-case file name: the bytes read (empty when the file could not be read).
    std::map<std::string, std::vector<std::uint8_t>> ficheros_;
    int ficherosLeidos_ = 0;
};

}  // namespace fuentes
