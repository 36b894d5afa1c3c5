/*
 * Turns the internal name of a calculation stage into the Spanish caption shown to the user. A
 * constant table pairs the names with their texts, and one lookup function scans it from the top
 * and falls back to the name it was given. Nothing here changes at run time, so calls need no
 * set-up and no order.
 */
#include "engine/shell/DescripcionEtapas.h"

#include <algorithm>
#include <iterator>

namespace motor {

namespace {

// Both members are views that own no characters. The rows point at string literals, which live as
// long as the program; a row built from a temporary string would dangle.
struct Descripcion {
    // Compared whole and case-sensitively: "ECUAMET" and "ECUAMET2" need a row each, and "ecuamet"
    // matches neither.
    std::string_view etapa;
    // Not unique: TIPVC13 and TIPVC45 both give "Viga carril", so a caption cannot be traced back
    // to its stage.
    std::string_view texto;
};

// Every name of the plane, spatial and second-order chains, and the data checks before them.
constexpr Descripcion kDescripciones[] = {
    {"TRADPORM", "Comprobación de datos"},
    {"TRAMET", "Comprobación de datos"},
    {"TRAMET2", "Comprobación de datos"},
    {"LISPORM1", "Listado de datos"},
    {"LISPORM2", "Listado de datos"},
    {"LISPORM3", "Listado de datos"},
    {"LISPORM4", "Listado de datos"},
    {"LISMET1", "Listado de datos"},
    {"LISMET2", "Listado de datos"},
    {"VECPORM", "Vectores de cargas"},
    {"VECTMET", "Vectores de cargas"},
    {"MATPORM", "Matriz de rigidez"},
    {"MATRMET", "Matriz de rigidez"},
    {"MATRMET2", "Matriz de rigidez"},
    {"ARTICU", "Articulaciones de las barras"},
    {"ECUPORM", "Resolución del sistema de ecuaciones"},
    {"ECUAMET", "Resolución del sistema de ecuaciones"},
    {"ECUAMET2", "Resolución del sistema de ecuaciones"},
    {"ESFPORM", "Esfuerzos en barras"},
    {"ESFPORM2", "Esfuerzos en barras"},
    {"ESFUMET", "Esfuerzos en barras"},
    {"ELSEPORM", "Estados límite de servicio"},
    {"ELSEMET", "Estados límite de servicio"},
    {"ENVOPORM", "Envolventes de esfuerzos"},
    {"ENVOLMET", "Envolventes de esfuerzos"},
    {"COMPSEC", "Comprobación de barras"},
    {"COMPSEC2", "Comprobación de barras"},
    {"COSMET", "Comprobación de barras"},
    {"COSMET2", "Comprobación de barras"},
    {"SINGUMAD", "Zonas singulares de vigas de madera"},
    {"IMPRPORM", "Listado de resultados"},
    {"FUAPORM", "Listado de resultados"},
    {"IMPENVOL", "Listado de resultados"},
    {"IMPMET1", "Listado de resultados"},
    {"IMPMET2", "Listado de resultados"},
    {"IMPMET3", "Listado de resultados"},
    {"IMPMET4", "Listado de resultados"},
    {"PLACPORM", "Placas de anclaje"},
    {"PLACMET", "Placas de anclaje"},
    {"ZAPAPORM", "Zapatas"},
    {"ZAPAMET", "Zapatas"},
    {"EMPALMET", "Empalmes"},
    {"IMPRCOR", "Correas"},
    {"ESQPORM", "Esquema de la estructura"},
    {"ESQSUP", "Esquema de la estructura"},
    {"MEDIPORM", "Mediciones"},
    {"GENCARVC", "Viga carril"},
    {"VECVC", "Viga carril"},
    {"TIPVC13", "Viga carril"},
    {"TIPVC45", "Viga carril"},
    {"TIPVC6", "Viga carril"},
    {"VALOPTIM", "Valoración de la optimización"},
    {"PANDEO", "Pandeo"},
    {"DINAMICO", "Análisis dinámico"},
    {"GRAFPORM", "Entrada gráfica del pórtico"},
    {"MODPORM2", "Entrada gráfica del pórtico"},
    {"PLANDXF", "Planos"},
    {"RODPORM", "Fin del cálculo"},
    {"MENU", "Fin del cálculo"},
};

}  // namespace

std::string DescripcionEtapa(std::string_view etapa) {
    // The first match wins, so a second row for the same name would never be reached.
    const auto d = std::find_if(std::begin(kDescripciones), std::end(kDescripciones),
                                [&](const Descripcion& x) { return x.etapa == etapa; });
    // The end test comes before d is dereferenced. An empty name matches no row and comes back
    // empty. The result is an owned copy, so it stays valid after the caller's text is gone.
    return std::string(d == std::end(kDescripciones) ? etapa : d->texto);
}

}  // namespace motor
