// The words of the commands that live above the interpreter: the entity
// commands, the entity and view dialogs and the plot. The interpreter keeps
// its own words; these join its table when the main window starts.
#include "cad/editor/Principal.h"

#include "cad/editor/Trazado.h"
#include "cad/editor/dialogos/Ajustes.h"
#include "cad/editor/ordenes/Ordenes.h"
#include "cad/editor/ordenes/Vistas.h"

namespace cad {

namespace {

// One row holds the four arguments RegistraOrden takes for a command, in the same order. The rows
// are filled by position, so moving or inserting a field here means changing the whole table with
// it.
struct PalabraOrden {
    // Plain pointers are enough for the words because each row points at a string literal, which
    // lives as long as the program.
    const char* palabra;
    const char* alias;
    RutinaOrden rutina;
    // IMPRIME_DIRECTO, for instance, returns 0 on every path and its row says false: plotting
    // leaves nothing to undo.
    bool informa;  // a 1 from the routine takes an undo snapshot
};

// No word appears twice, and no short form such as "L" or "C3P" equals a word or another short
// form; a new row should keep it so, since one typed word has to name one command.
constexpr PalabraOrden kOrdenes[] = {
    {"INSERT", "", ORDEN_INSERT, true},
    {"PRESENTACION", "", ORDEN_PRESENTACION1, true},
    {"IMAGEN", "", ORDEN_IMAGEN, true},
    {"BLOQUE", "", ORDEN_BLOQUE, true},
    {"LINEA", "L", ORDEN_LINEA, true},
    {"FLECHA", "F", ORDEN_FLECHA, true},
    {"POL", "", ORDEN_POL, true},
    {"POLIGONO", "", ORDEN_POLIGONO, true},
    {"SOLIDO", "", ORDEN_SOLIDO, true},
    {"TEXTO", "", ORDEN_TEXTO, true},
    {"PUNTO", "", ORDEN_PUNTO, true},
    {"CIRCULO", "", ORDEN_CIRCULO, true},
    {"ARCO", "A", ORDEN_ARCO, true},
    {"ARCO3P", "A3P", ORDEN_ARCO3P, true},
    {"CIRCULO3P", "C3P", ORDEN_CIRCULO3P, true},
    {"DOBLETANGENTE", "DT", DOBLE_TANGENTE, true},
    {"EMPALME", "", EMPALMA_ENTIDADES, true},
    {"REDPOL", "", REDONDEA_POLILINEA_DESIGNADA, true},
    {"PARTE", "", PARTE_ENTIDAD, true},
    {"RECORTA", "", RECORTA_ENTIDADES, true},
    {"ALARGA", "", ALARGA_ENTIDADES, true},
    {"DIVIDE", "", DIVIDE_ENTIDAD, true},
    {"PARALELA", "", PARALELA_ENTIDADES, true},
    {"SIMETRIA", "", SIMETRIA_ENTIDADES, true},
    {"AFIN", "", AFIN_ENTIDADES, true},
    {"DESPLAZA", "", DESPLAZA_ENTIDADES, true},
    {"ESTIRA", "", ESTIRA_ENTIDADES, true},
    {"GIRA", "", GIRA_ENTIDADES, true},
    {"COPIA", "C", COPIA_ENTIDADES, true},
    {"MATRIZ", "", MATRIZ_POLAR, true},
    {"MATRIZR", "", MATRIZ_RECTANGULAR, true},
    {"ESCALA", "", ESCALA_ENTIDADES, true},
    {"BORRA", "B", BORRA_ENTIDADES, true},
    {"DESCOMP", "", DESCOMPONE_ENTIDADES, true},
    {"LIST", "", LISTA_ENTIDADES, false},
    {"CCE", "", CAPA_DE_ENTIDAD, false},
    {"CC", "", CAMBIA_CAPA, true},
    {"CEST", "", CAMBIA_ESTILO_TEXTOS, true},
    {"CTEX", "", CAMBIA_ALTURA_TEXTOS, true},
    {"IGUALAFASE", "", IGUALA_FASE, true},
    {"AVANZAFASE", "", AVANZA_FASE, false},
    {"RETROCEDEFASE", "", RETROCEDE_FASE, false},
    {"EDENTIDAD", "", EDITA_ENTIDAD, true},
    {"AV", "", ANADE_VISTA, true},
    {"VISTA", "", MUESTRA_VISTAS, true},
    {"REFENT", "", CAMBIA_MODO_DESIGNACION, false},
    {"APERTURA", "", CAMBIA_APERTURA, false},
    {"IMPRIME", "", IMPRIME_DIRECTO, false},
};

}  // namespace

void RegistraOrdenesQuillar() {
    // The rows go in from top to bottom, each as one call: the row of LINEA becomes
    // RegistraOrden("LINEA", "L", ORDEN_LINEA, true).
    for (const PalabraOrden& o : kOrdenes) RegistraOrden(o.palabra, o.alias, o.rutina, o.informa);
}

}  // namespace cad
