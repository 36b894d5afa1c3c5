/*
 * Writes what a DXF drawing needs before its entities: header, line type and layer tables, and the
 * block definitions, ending with the ENTITIES section open. The helpers send fixed lines to the
 * file in order, and GrabaCabeceraBloques strings them together. The caller then adds its entities
 * and closes the section and the drawing.
 */
#include "engine/listings/PLANDXF2.h"

#include <initializer_list>

namespace motor::PLANDXF2 {

namespace {

using DXFWIN::FicheroDXF;

// DXF is read in pairs of lines, a group code and then its value. Some lists below end on a code
// whose value the next call writes, so neither may be moved alone.
void Lineas(FicheroDXF& f, std::initializer_list<const char*> l) {
    for (const char* s : l) f.Linea(s);
}

// Numbers written as numbers: a blank for the sign and one behind.
std::string Numero(int v) { return (v < 0 ? "" : " ") + std::to_string(v) + " "; }

// Entities inside a block lie on layer "0", which in DXF takes on the layer of the block's
// insertion.
void Entidad(FicheroDXF& f, const char* tipo) { Lineas(f, {"  0", tipo, "  8", "0"}); }

void Linea(FicheroDXF& f, const char* x1, const char* y1, const char* x2, const char* y2) {
    Entidad(f, "LINE");
    Lineas(f, {" 10", x1, " 20", y1, " 11", x2, " 21", y2});
}

void Circulo(FicheroDXF& f, const char* x, const char* y, const char* r) {
    Entidad(f, "CIRCLE");
    Lineas(f, {" 10", x, " 20", y, " 40", r});
}

void Atributo(FicheroDXF& f, const char* x, const char* y, const char* h, const char* valor, const char* pregunta,
              const char* etiqueta, const char* banderas, bool justificado) {
    Entidad(f, "ATTDEF");
    Lineas(f, {" 10", x, " 20", y, " 40", h, "  1", valor, "  3", pregunta, "  2", etiqueta, " 70", banderas});
    // The justified form needs a second point (codes 11 and 21); at 0, 0 it centres the text on
    // the block's origin.
    if (justificado) Lineas(f, {" 72", "     4", " 11", "0.0", " 21", "0.0"});
}

// Each block opened here must be ended with FinBloque. Blocks that hold attributes pass 66 as
// flags; FLECHA, which has none, passes 64.
void Bloque(FicheroDXF& f, const char* nombre, const char* banderas) {
    Lineas(f, {"  0", "BLOCK", "  8", "0", "  2", nombre, " 70", banderas, " 10", "0.0", " 20", "0.0"});
}

void FinBloque(FicheroDXF& f) { Lineas(f, {"  0", "ENDBLK", "  8", "0"}); }

// The eight attributes of a bar block.
void AtributosBarra(FicheroDXF& f) {
    // Each row holds tag, prompt and default value; the call below passes them in the opposite
    // order, as Atributo expects.
    static const char* const kAtributos[8][3] = {
        {"CLASE", "Clase", "-9999"}, {"BARRA", "Barra", "-9999"}, {"MENOR", "Menor", "-9999"},
        {"MAYOR", "Mayor", "-9999"}, {"TIPO", "Tipo", "1"},       {"SEPERF", "Sep. perf.", "0"},
        {"GRUPO", "Grupo", "0"},     {"TAMANO", "Tamano", "0"},
    };
    for (const auto& a : kAtributos) Atributo(f, "0.0", "0.0", "0.002", a[2], a[1], a[0], "     0", false);
}

// The bar has length 1 from the origin along x, so the circles at 0.15 and 0.85 in the blocks
// below mark places near its start and its end.
void LineaBarra(FicheroDXF& f) { Linea(f, "0.0", "0.0", "1.0", "0.0"); }

}  // namespace

void GrabaCabeceraBloques(FicheroDXF& f, int n, int m, const std::vector<std::string>& capas) {
    DXFWIN::GrabaCabecera(f);
    Lineas(f, {"  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LTYPE", " 70", "     2",
               "  0", "LTYPE", "  2", "CONTINUOUS", " 70", "    64", "  3", "solid line", " 72", "    65", " 73", "     0",
               " 40", "0.0", "  0", "LTYPE", "  2", "dot", " 70", "    64", "  3"});
    // The description of the line type "dot", the value of the code 3 that ends the list above.
    f.Linea(std::string(47, '.'));
    Lineas(f, {" 72", "    65", " 73", "     2", " 40", "0.25", " 49", "0.0", " 49", "-0.25", "  0", "ENDTAB",
               "0", "TABLE", "  2", "LAYER", " 70"});
    f.Linea(Numero(n + 1));
    // Bounded by m and by the list itself, so a count larger than the list reads nothing beyond
    // it.
    for (int i = 1; i <= m && i <= static_cast<int>(capas.size()); ++i) {
        Lineas(f, {"  0", "LAYER", "  2"});
        f.Texto(capas[i - 1]);
        Lineas(f, {" 70", "    64", " 62"});
        // Colours follow the order of the layers: 2 for the first, 3 for the second, 4 for the
        // third.
        f.Linea(Numero(i + 1));
        Lineas(f, {"  6", "CONTINUOUS"});
    }
    Lineas(f, {"  0", "ENDTAB", "  0", "ENDSEC", "0", "SECTION", "2", "BLOCKS"});

    Bloque(f, "FLECHA", "    64");
    Linea(f, "-1.0", "0.0", "0.0", "0.0");
    FinBloque(f);

    Bloque(f, "CN", "    66");
    Atributo(f, "0.0", "0.0", "0.002", "0", "Intensidad", "INTENSIDAD", "     0", false);
    Entidad(f, "SOLID");
    Lineas(f, {" 10", "-0.22", " 20", "0.06", " 11", "-0.22", " 21", "-0.06", " 12", "0.0", " 22", "0.0", " 13", "0.0",
               " 23", "0.0"});
    Linea(f, "-1.0", "0.0", "0.0", "0.0");
    FinBloque(f);

    Bloque(f, "NUDO", "    66");
    Circulo(f, "0.0", "0.0", "0.5");
    Atributo(f, "-0.419165", "-0.114318", "0.228636", "0", "NUDO", "NUDO", "     1", true);
    Entidad(f, "POINT");
    Lineas(f, {" 10", "0.0", " 20", "0.0"});
    FinBloque(f);

    Bloque(f, "BARRA", "    66");
    AtributosBarra(f);
    LineaBarra(f);
    FinBloque(f);

    Bloque(f, "BARRA1", "    66");
    AtributosBarra(f);
    Circulo(f, "0.15", "0.0", "0.05");
    LineaBarra(f);
    FinBloque(f);

    Bloque(f, "BARRA2", "    66");
    AtributosBarra(f);
    Circulo(f, "0.85", "0.0", "0.05");
    LineaBarra(f);
    FinBloque(f);

    Bloque(f, "BARRA3", "    66");
    AtributosBarra(f);
    Circulo(f, "0.85", "0.0", "0.05");
    Circulo(f, "0.15", "0.0", "0.05");
    LineaBarra(f);
    FinBloque(f);

    Bloque(f, "ARTI", "    66");
    Circulo(f, "0.0", "0.0", "0.5");
    Atributo(f, "-0.419165", "-0.114318", "0.228636", "0", "N1", "N1", "     0", true);
    Atributo(f, "-0.419165", "-0.114318", "0.228636", "0", "N2", "N2", "     0", true);
    FinBloque(f);

    Lineas(f, {"0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"});
}

}  // namespace motor::PLANDXF2
