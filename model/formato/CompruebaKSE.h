// The check of a whole structure file against the table of ReglasKSE.h, for
// every reader of one: the engine before it imports a model, the structure
// model before it loads one (and so the main window before it opens one).
// A file passes or is refused at its first damage with where it stands: the
// file, the line, the record, the key and what was expected.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kse {

// Why a file is refused. The message is `antes` + the file's name +
// `despues`, so that a caller that checked a copy can name the user's file.
struct Rechazo {
    std::string antes, despues;
    std::size_t linea = 0;  // 1-based; 0 when the file as a whole is at fault
    std::string Texto(std::string_view fichero) const { return antes + std::string(fichero) + despues; }
};

// What the program's tables say of the codes a structure names, for the rules
// between a bar's material and its section: the kind of each material of the
// library (MATERIAL.DAT) and the section type of each table of sections (the
// first line of its extra file: 9 a solid rectangle, 1 to 8, 10 and 11 the
// shapes of steel profiles). A code the tables lack is left to the checks
// that name it.
struct CatalogoKSE {
    struct Material {
        int tipo = 0;  // TIPOMATERIAL: 1 steel, 2 timber, 3 concrete, 4 other
        std::string descripcion;
    };
    std::map<long long, Material> materiales;
    std::map<long long, int> secciones;
};
// The catalogue of the tables folder `carpeta` (ending in '/'), read as the
// engine reads those files; what cannot be read is left out.
CatalogoKSE LeeCatalogoKSE(const std::string& carpeta);

// What a file may leave out beyond the table: a drawing of the CAD program
// gives general data that need not name the calculation method (it is then
// calculated in first order, as the drawing cannot say otherwise).
struct OpcionesKSE {
    bool dibujo = false;
    // Opened to be edited: a node not on a bar yet is a drawing half done,
    // refused only when the structure is calculated.
    bool edicion = false;
    // The program's tables: with them a bar's material is checked against its
    // section. Every road that calculates gives them.
    const CatalogoKSE* catalogo = nullptr;
};

// The first damage of the bytes of a structure file, none when it reads as written.
std::optional<Rechazo> CompruebaKSE(std::string_view bytes, OpcionesKSE opciones = {});
// The same for a reader that has cut the bytes into lines already: `lineas`
// are the bytes cut at each line feed, each trimmed as RecortaLineaKSE does.
// With `comas`, where each line's first comma stands (npos: none), as the reader found it.
// With `cifras` (one a line, NaN on entry), each key line whose value the
// check read as a number gets that number, so that a reader need not read it again.
std::optional<Rechazo> CompruebaKSE(std::string_view bytes, std::span<const std::string_view> lineas,
                                    OpcionesKSE opciones = {}, std::span<const std::size_t> comas = {},
                                    std::span<double> cifras = {});

// Why a value written in a file does not fit the rule of its key ("no es un
// número", "está fuera de los límites admisibles (de 0 a 20000)"); empty when
// it fits. The tables the suite reads beside the structure take it too.
struct Regla;
std::string MotivoValor(const Regla& g, std::string_view escrito);

// A number as the suite writes one: a sign, digits with at most one point,
// an exponent (E or D); nothing before or after. Anything else ("0x0A",
// "infinity", the decimal comma) is not a number the user wrote.
bool EsNumeroEscrito(std::string_view texto);
// Its value, read without regard to the locale; none when it is not one.
std::optional<double> LeeNumeroEscrito(std::string_view texto);

// Where a file saved as UTF-8 shows it: its byte-order mark, or the line of
// its first character of more than one byte. None for code page 1252 text.
struct MarcaUtf8 {
    bool conMarca = false;
    std::size_t linea = 1;
};
std::optional<MarcaUtf8> DetectaUtf8(std::string_view bytes);

}  // namespace kse
