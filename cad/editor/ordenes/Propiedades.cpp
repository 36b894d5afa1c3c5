// Property changes (layer, text height, text style, phase) copied from a
// picked entity, the current layer taken from an entity, erase, explode of
// polylines, the entity listing and phase stepping.
#include "cad/editor/dialogos/List.h"
#include "cad/editor/ordenes/Ordenes.h"

namespace cad {

namespace {

// Several entities with the first prompt, then the reference with the second;
// the reference, or none when either selection ended empty.
BASE_ENTIDAD* SeleccionYReferencia(const std::string& primera, const std::string& segunda) {
    if (SELECCIONA_ENTIDADES(0, &primera, nullptr, 0) < 1) return nullptr;
    // Saves the first selection in ListaSeleccion() before the second prompt marks a different
    // entity; the reference then goes to a vector of its own, so the saved list survives for
    // CopiaPropiedad.
    LISTA_SELECCIONADAS();
    if (SELECCIONA_ENTIDADES(1, &segunda, nullptr, 0) < 1) return nullptr;
    std::vector<int> referencia;
    if (LISTA_SELECCIONADAS(&referencia) < 1) return nullptr;
    return ENTIDADES()[referencia.front()];
}

// Runs both selections and applies copia to each entity of the first, with the reference as its
// source. With soloTextos the reference must be a text (type 2), or nothing changes, and other
// kinds in the selection are passed over. The redraw comes once, after the whole list.
template <typename F>
int CopiaPropiedad(const std::string& primera, const std::string& segunda, bool soloTextos, const F& copia) {
    BASE_ENTIDAD* ref = SeleccionYReferencia(primera, segunda);
    if (!ref || (soloTextos && ref->TIPO() != 2)) return 0;
    for (int i : ListaSeleccion()) {
        BASE_ENTIDAD& e = *ENTIDADES()[i];
        if (!soloTextos || e.TIPO() == 2) copia(e, *ref);
    }
    REDIBUJA_DIBUJO(0);
    return 1;
}

// Code page 850 bytes 0x80-0xFF in code page 1252 (genera_oem850.py writes it).
constexpr unsigned char kOem850[128] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7,
    0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9,
    0xFF, 0xD6, 0xDC, 0xF8, 0xA3, 0xD8, 0xD7, 0x83,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA,
    0xBF, 0xAE, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    0x23, 0x23, 0x23, 0x7C, 0x7C, 0xC1, 0xC2, 0xC0,
    0xA9, 0x7C, 0x7C, 0x2B, 0x2B, 0xA2, 0xA5, 0x2B,
    0x2B, 0x2D, 0x2D, 0x7C, 0x2D, 0x2B, 0xE3, 0xC3,
    0x2B, 0x2B, 0x2D, 0x2D, 0x7C, 0x2D, 0x2B, 0xA4,
    0xF0, 0xD0, 0xCA, 0xCB, 0xC8, 0x3F, 0xCD, 0xCE,
    0xCF, 0x2B, 0x2B, 0x23, 0x23, 0xA6, 0xCC, 0x23,
    0xD3, 0xDF, 0xD4, 0xD2, 0xF5, 0xD5, 0xB5, 0xFE,
    0xDE, 0xDA, 0xDB, 0xD9, 0xFD, 0xDD, 0xAF, 0xB4,
    0xAD, 0xB1, 0x3F, 0xBE, 0xB6, 0xA7, 0xF7, 0xB8,
    0xB0, 0xA8, 0xB7, 0xB9, 0xB3, 0xB2, 0x3F, 0xA0,
};

}  // namespace

// Replaces byte by byte, so the length stays the same and codes below 0x80 pass unchanged.
std::string OemA1252(const std::string& texto) {
    std::string r = texto;
    for (char& c : r) {
        // char may be signed; without the cast a high byte would be negative and fail the test. As
        // unsigned, byte 0xA5 reads entry 0x25 of the table.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80) c = static_cast<char>(kOem850[b - 0x80]);
    }
    return r;
}

int CAMBIA_CAPA() {
    return CopiaPropiedad("Seleccione entidades a cambiar de capa :",
                          "Seleccione la entidad a cuya capa quiere cambiar :", false,
                          [](BASE_ENTIDAD& e, const BASE_ENTIDAD& r) { e.Capa = r.Capa; });
}

int CAMBIA_ALTURA_TEXTOS() {
    return CopiaPropiedad("Seleccione textos a cambiar de altura :", "Seleccione la altura del texto a igualar :", true,
                          [](BASE_ENTIDAD& e, const BASE_ENTIDAD& r) {
                              // The casts hold because soloTextos is true in this call, so both
                              // entities have been checked as texts.
                              static_cast<TEXTOD&>(e).Altura = static_cast<const TEXTOD&>(r).Altura;
                          });
}

int CAMBIA_ESTILO_TEXTOS() {
    return CopiaPropiedad("Seleccione textos a cambiar de estilo :", "Seleccione el estilo del texto a igualar :", true,
                          [](BASE_ENTIDAD& e, const BASE_ENTIDAD& r) {
                              // Relies on the same text check through soloTextos as the height
                              // change.
                              static_cast<TEXTOD&>(e).Estilo = static_cast<const TEXTOD&>(r).Estilo;
                          });
}

int IGUALA_FASE() {
    return CopiaPropiedad("Seleccione entidades a cambiar de fase :",
                          "Seleccione la entidad a cuya fase quiere cambiar :", false,
                          [](BASE_ENTIDAD& e, const BASE_ENTIDAD& r) { e.Fase = r.Fase; });
}

int CAPA_DE_ENTIDAD() {
    const std::string pregunta = "Seleccione entidad de la capa a cambiar";
    if (SELECCIONA_ENTIDADES(1, &pregunta, nullptr, 0) < 1) return 0;
    DIBUJO& d = DibujoActual();
    // Entities are numbered from 1. The prompt ends after one entity, so the first marked one
    // found is the answer.
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i)
        if (d[i]->Seleccionada == 1) {
            d.CAPA_ACTUAL = d[i]->Capa;
            break;
        }
    MENSAJE_ORDEN("Capa : " + d.CAPAS.DaNombre(d.CAPA_ACTUAL), 0);
    // Answers 0 although the current layer may have changed: no entity was touched, and the
    // interpreter takes no undo snapshot.
    return 0;
}

int BORRA_ENTIDADES() {
    if (SELECCIONA_ENTIDADES(0, nullptr, nullptr, 0) < 1) return 0;
    DIBUJO& d = DibujoActual();
    // Stays in force until the function returns, so the crosshair is off during both the erasing
    // and any redraw.
    CursorOculto cursor;
    bool redibuja = false;
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i) {
        BASE_ENTIDAD& e = *d[i];
        if (e.Seleccionada != 1) continue;
        e.BORRA();
        const int t = e.TIPO();
        // Circles, arcs, polylines and type 9 ask for a redraw of the whole drawing. The flag
        // gathers this over the loop, so erasing many of them costs one redraw; a selection of
        // other types alone causes none here.
        redibuja = redibuja || t == 4 || t == 5 || t == 8 || t == 9;
    }
    if (redibuja) REDIBUJA_DIBUJO(0);
    return 1;
}

// Reports a change only when a polyline was exploded: any other selection
// leaves the drawing as it was and needs no undo snapshot nor a save question.
int DESCOMPONE_ENTIDADES() {
    if (SELECCIONA_ENTIDADES(0, nullptr, nullptr, 0) < 1) return 0;
    DIBUJO& d = DibujoActual();
    int hecho = 0;
    // The count is read again on each pass, so the loop also reaches the segments stored below at
    // the end of the list.
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i) {
        BASE_ENTIDAD& e = *d[i];
        if (e.Seleccionada != 1 || e.TIPO() != 8) continue;
        // The polyline is retired rather than removed, so its segments can still be read and the
        // indices of other entities do not shift.
        e.Viva = 0;
        auto& pol = static_cast<POLILINEAD&>(e);
        for (int s = 0; s < pol.NumeroSegmentos(); ++s) {
            std::unique_ptr<BASE_ENTIDAD> copia = pol.DaSegmento(s).Copia();
            copia->Viva = 1;
            // An unmarked segment is skipped when the loop arrives at it, and is not left selected
            // after the command.
            copia->Seleccionada = 0;
            copia->Bloque = ESPACIO_MODELO;
            ALMACENA_ENTIDAD(*copia);
        }
        // One exploded polyline is enough to report a change; selected entities of other kinds do
        // not count.
        hecho = 1;
    }
    return hecho;
}

int LISTA_ENTIDADES() {
    if (SELECCIONA_ENTIDADES(0, nullptr, nullptr, 0) < 1) return 0;
    // Collects the marked entities into ListaSeleccion(), which the loop below reads.
    LISTA_SELECCIONADAS();
    TListForma f(PropietarioDialogos());
    f.RichEdit1->clear();
    for (int i : ListaSeleccion()) {
        // The added newline closes the last line, so the search below finds it like the others: a
        // listing of two lines joined by one newline becomes two calls to AnadeLinea, and a blank
        // line then separates it from the next entity.
        const std::string texto = OemA1252(ENTIDADES()[i]->LISTA() + "\n");
        size_t desde = 0;
        for (size_t fin; (fin = texto.find('\n', desde)) != std::string::npos; desde = fin + 1)
            f.AnadeLinea(texto.substr(desde, fin - desde));
        if (desde < texto.size()) f.AnadeLinea(texto.substr(desde));
        f.AnadeLinea("");
    }
    // Goes through the replaceable hook, so a test can read the filled form without opening a
    // window.
    MuestraDialogoOrden()(f);
    return 0;
}

int AVANZA_FASE() {
    DIBUJO& d = DibujoActual();
    // The current phase can rise as far as FASE_MAXIMA; at the limit the command answers 0, with
    // no redraw and no undo snapshot.
    if (d.FASE_ACTUAL >= d.FASE_MAXIMA) return 0;
    ++d.FASE_ACTUAL;
    REDIBUJA_DIBUJO(0);
    return 1;
}

int RETROCEDE_FASE() {
    DIBUJO& d = DibujoActual();
    // Phase 1 is the lowest that can be reached by stepping back: from 2 the command goes to 1,
    // and from 1 it does nothing and answers 0.
    if (d.FASE_ACTUAL < 2) return 0;
    --d.FASE_ACTUAL;
    REDIBUJA_DIBUJO(0);
    return 1;
}

}  // namespace cad
