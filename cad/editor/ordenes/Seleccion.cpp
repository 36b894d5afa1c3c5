// Entity selection: picks with the aperture box and windows, adding and
// removing, with the selected entities highlighted until the selection ends.
#include "cad/editor/ordenes/Ordenes.h"

namespace cad {

namespace {

// Takes x before y, so a screen position goes in as column first and row second. The click point
// is converted with sinSalto 0 and the corners of the pick box with 1.
PUNTO_PLANO AMundo(double x, double y, int sinSalto) {
    PUNTO_PLANO p{x, y};
    return PANTALLA_A_MUNDO(p, sinSalto);
}

std::string MensajeCuenta(int n, int repetidas) {
    std::string t = n == 1 ? "Se ha seleccionado 1 entidad" : "Se han seleccionado " + std::to_string(n) + " entidades";
    if (repetidas > 0) t += " (" + std::to_string(repetidas) + " Repetidas)";
    return t;
}

// The snap step is off during the first pass and back afterwards.
struct GuardaSalto {
    // This initialiser runs before the constructor body, so the value saved is the one from before
    // the step is zeroed.
    int salto = EDITOR().Area.saltoActivo;
    GuardaSalto() { EDITOR().Area.saltoActivo = 0; }
    // Covers every way out of the selection; restoring more than once does no harm because the
    // same saved value is written each time.
    ~GuardaSalto() { Restaura(); }
    void Restaura() { EDITOR().Area.saltoActivo = salto; }
};

}  // namespace

std::vector<int>& ListaSeleccion() { return QUILLAR().ListaSeleccion; }

VALORES_ORDENES& ValoresOrdenes() { return QUILLAR().ValoresOrdenes; }

void DibujaEntidad(BASE_ENTIDAD& e, int modo) {
    if (!EDITOR().Lienzo) return;
    PON_MODO_DIBUJO(4);
    e.REPRESENTA(modo);
}

int SELECCIONA_ENTIDADES(int unica, const std::string* pregunta, PUNTO_PLANO* designacion, int unaPasada) {
    TPreservaOrto orto;
    TPreservaFases fases;
    MENSAJE_ORDEN(pregunta ? *pregunta : std::string(PREGUNTA_SELECCION), 1);
    DIBUJO& d = DibujoActual();
    // The Seleccionada flags are the selection itself, so those left by the previous command must
    // be cleared first. Indices run from 1 to NUMERO_ENTIDADES().
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i) d[i]->Seleccionada = 0;
    ESPERA_SIN_BOTONES();
    GuardaSalto salto;
    bool quita = false, cancelada = false;
    for (bool sigue = true; sigue;) {
        std::string texto;
        int fila = 0, columna = 0, pulsado = 0;
        if (ESPERA_ENTRADA(3, texto, fila, columna, pulsado, nullptr)) {
            cancelada = true;
            break;
        }
        PUNTO_PLANO w1, w2;
        bool aplica = false, clic = false;
        if (pulsado) {
            if (designacion) *designacion = AMundo(columna, fila, 0);
            // Integer halves: an aperture of 10 gives 5 pixels to each side of the click, and so
            // does 11.
            const int hx = EDITOR().AnchoApertura / 2, hy = EDITOR().AltoApertura / 2;
            w1 = AMundo(columna - hx, fila - hy, 1);
            w2 = AMundo(columna + hx, fila + hy, 1);
            aplica = clic = true;
        } else if (texto == " ") {
            break;
        } else if (texto == "A ") {
            quita = false;
        } else if (texto == "Q ") {
            quita = true;
        } else if (texto == "C " || texto == "V ") {
            // If either corner is not given, aplica stays false and the loop simply waits for the
            // next input.
            if (PIDE_PUNTO("Primera esquina :", w1, nullptr, 2) == 1) {
                CURSOR_PANTALLA& cursor = QUILLAR().CursorDibujo;
                OCULTA_CURSOR(cursor);
                aplica = PIDE_PUNTO("Segunda esquina :", w2, &w1, 2) == 1;
                MUESTRA_CURSOR(cursor);
            }
        }
        int cuenta = 0, repetidas = 0, ultima = 0;
        if (aplica) {
            CursorOculto cursor;
            const int cruce = clic || texto == "C " ? 1 : 0;
            // Going down from the highest index decides which entity a click takes where several
            // overlap.
            for (int i = d.NUMERO_ENTIDADES(); i >= 1; --i) {
                BASE_ENTIDAD& e = *d[i];
                if (e.Viva != 1 || e.Bloque != ESPACIO_MODELO || e.Fase > d.FASE_ACTUAL) continue;
                if (e.EN_VENTANA(w1, w2, cruce) != 1) continue;
                // An entity already selected does not count towards cuenta, so the loop goes on
                // past it. With 7 and 5 both under the box, the first click takes 7; a second one
                // counts 7 as repeated and takes 5.
                if (!quita && e.Seleccionada) {
                    ++repetidas;
                } else if (!quita) {
                    e.Seleccionada = 1;
                    ++cuenta;
                    ultima = i;
                    DibujaEntidad(e, -2);
                } else if (e.Seleccionada) {
                    e.Seleccionada = 0;
                    ++cuenta;
                    DibujaEntidad(e, -1);
                } else {
                    ++repetidas;
                }
                // Stops after one entity for a single selection or an ordinary click; a window, or
                // a click with unaPasada set, goes on through all that match.
                if (cuenta == 1 && (unica == 1 || (clic && unaPasada == 0))) break;
            }
            MENSAJE_ORDEN(MensajeCuenta(cuenta, repetidas), 1);
            // A window gives no click: the chosen entity's point nearest the
            // window's centre stands in for it (fillet, trim and extend need one).
            if (!clic && designacion && ultima > 0) {
                // For corners (0,0) and (10,4) this is (5,2). As the loop runs downwards, ultima
                // is the lowest index the window has just added.
                PUNTO_PLANO centro{(w1.X + w2.X) / 2.0, (w1.Y + w2.Y) / 2.0};
                d[ultima]->PUNTO_CERCANO(centro);  // the centre itself when the entity has no nearest point
                *designacion = centro;
            }
            if (unica == 1 && cuenta == 1) sigue = false;
        }
        // Only a pass that gave a box or window ends a one-pass selection; switching between
        // adding and removing does not.
        if (unaPasada == 1 && aplica) sigue = false;
        salto.Restaura();
        ESPERA_SIN_BOTONES();
    }
    salto.Restaura();
    // The highlights stay while the selection goes on and are taken off at its end.
    int seleccionadas = 0;
    CursorOculto cursor;
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i)
        if (d[i]->Seleccionada == 1) {
            DibujaEntidad(*d[i], -1);
            ++seleccionadas;
        }
    // A cancelled selection returns 0 but leaves the flags set, so callers must test this result
    // before they list the selection.
    return cancelada ? 0 : seleccionadas;
}

// Rebuilds the list from the flags, highest index first: 2, 5 and 9 give 9, 5, 2. With a null
// argument it overwrites the shared ListaSeleccion, so a caller that needs that list across
// another such call must copy it.
int LISTA_SELECCIONADAS(std::vector<int>* lista) {
    std::vector<int>& l = lista ? *lista : ListaSeleccion();
    l.clear();
    DIBUJO& d = DibujoActual();
    for (int i = d.NUMERO_ENTIDADES(); i >= 1; --i)
        if (d[i]->Seleccionada == 1) l.push_back(i);
    return static_cast<int>(l.size());
}

// Returns the index of the stored copy, or 0 for a type not listed here. Indices start at 1, so 0
// cannot be mistaken for an entity and must not be used as one.
int ALMACENA_COPIA(const BASE_ENTIDAD& e) {
    switch (e.TIPO()) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 9: {
        std::unique_ptr<BASE_ENTIDAD> copia = e.Copia();
        // The source may still be selected; without this its copy would turn up in the next
        // LISTA_SELECCIONADAS.
        copia->Seleccionada = 0;
        return ALMACENA_ENTIDAD(*copia);
    }
    default:
        return 0;
    }
}

}  // namespace cad
