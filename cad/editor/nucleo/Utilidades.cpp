// The text prompt, the fatal error, small text routines, the pointer state
// readers and the scope guards.
#include "cad/editor/nucleo/Quillar.h"

#include "cad/fonts/TipoLetra.h"
#include "platform/base/Texto1252.h"

#include <charconv>
#include <cmath>

namespace cad {

// On entry respuesta holds the default, which comes back if the prompt ends with nothing typed.
// With conBlancos at 0 a space ends the answer and the result is upper case, so "abc" and a space
// give "ABC"; otherwise spaces and case are kept. Returns 1 on cancel, with respuesta empty rather
// than the default.
int PIDE_TEXTO(std::string& respuesta, const std::string& pregunta, int conBlancos) {
    ESTADO_QUILLAR& q = QUILLAR();
    // While this is set, INTRODUCE_TECLAS only queues single keys and does not also edit or run
    // the command line with them.
    q.EntradaActiva = true;
    const std::string porDefecto = respuesta;
    respuesta.clear();
    bool cancelado = false;
    for (bool fin = false; !fin;) {
        MENSAJE_ORDEN(pregunta + respuesta + "     ", 0);
        int tecla = 0;
        while (tecla == 0) {
            if (q.ColaTeclas.HayTecla()) {
                tecla = q.ColaTeclas.Saca();
                break;
            }
            int fila, columna, izquierdo, derecho;
            // This call pumps the window's messages, which is how new keys reach the queue while
            // the loop waits.
            LEE_RATON(fila, columna, izquierdo, derecho);
            if (derecho) tecla = 13;
        }
        if (tecla == -1) {
            // The cancel key ends a text prompt too, so a close or "&Fin" is never held up by one.
            respuesta.clear();
            cancelado = true;
            fin = true;
        } else if (tecla == 8) {
            if (!respuesta.empty()) respuesta.pop_back();
        } else if (tecla == 13 || (tecla == 32 && conBlancos == 0)) {
            fin = true;
        } else if (static_cast<int>(respuesta.size()) < LONGITUD_TEXTO_PEDIDO) {
            const char c = static_cast<char>(tecla);
            respuesta += conBlancos == 0 ? plataforma::Mayuscula(c) : c;
        }
        MENSAJE_ORDEN(respuesta, 0);
    }
    if (!cancelado) {
        if (respuesta.empty()) respuesta = porDefecto;
        // The typed letters are already upper case; this pass is for the default.
        if (conBlancos == 0) respuesta = plataforma::AMayusculas(respuesta);
    }
    // The right button may have answered the prompt, and its press must not answer the next one as
    // well.
    ESPERA_SIN_BOTONES();
    q.EntradaActiva = false;
    return cancelado ? 1 : 0;
}

void ERROR_FATAL(int codigo, const std::string& causa, const std::string& rutina) {
    fuentes::ERROR_FATAL(rutina, codigo, causa.substr(0, 99));
}

int POSICION_SUBCADENA(const std::string& texto, const std::string& parte) {
    const auto p = texto.find(parte);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

void BORRA_CARACTERES(std::string& texto, int posicion, int numero) {
    if (posicion < 0 || numero <= 0 || posicion >= static_cast<int>(texto.size())) return;
    texto.erase(static_cast<size_t>(posicion), static_cast<size_t>(numero));
}

// Reads the number at the start and ignores what follows, so "12.5 mm" gives 12.5. No number, an
// overflow or an infinity gives 0.
double LeeRealInicial(const std::string& texto) {
    size_t i = texto.find_first_not_of(" \t");
    if (i == std::string::npos) return 0.0;
    // std::from_chars does not accept a leading plus sign.
    if (texto[i] == '+') ++i;
    double v = 0.0;
    const char* fin = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data() + i, fin, v, std::chars_format::general);
    return r.ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

// Takes the field before the first comma and removes it with its separator. "10,20" gives 10 and
// leaves "20" plus the line feed; the next call gives 20 and leaves the text empty. An empty field
// counts as 0.
double EXTRAE_REAL(std::string& texto) {
    if (texto.find('\n') == std::string::npos) texto += '\n';
    const auto coma = texto.find(',');
    const size_t fin = coma != std::string::npos ? coma : texto.size() - 1;
    const double v = LeeRealInicial(texto.substr(0, fin));
    texto.erase(0, fin + 1);
    return v;
}

void QUITA_BLANCOS(std::string& texto) {
    const auto a = texto.find_first_not_of(' ');
    if (a == std::string::npos) {
        texto.clear();
        return;
    }
    texto = texto.substr(a, texto.find_last_not_of(' ') - a + 1);
}

namespace {

// A release that came with its press is applied once the press has been read.
void LeePulsacion() {
    ESTADO_RATON& r = QUILLAR().EstadoRaton;
    r.PulsacionSinLeer = false;
    if (r.SueltaPendiente) {
        r.SueltaPendiente = false;
        r.Izquierdo = r.Derecho = 0;
    }
}

}  // namespace

void LEE_RATON(int& fila, int& columna, int& izquierdo, int& derecho) {
    BOMBEA(true);
    // Copied before LeePulsacion, which may clear the buttons: a click pressed and released within
    // one pump is still reported once.
    const ESTADO_RATON r = QUILLAR().EstadoRaton;
    fila = r.PosicionY, columna = r.PosicionX, izquierdo = r.Izquierdo, derecho = r.Derecho;
    LeePulsacion();
}

int BOTON_PULSADO() {
    BOMBEA(false);
    const ESTADO_RATON r = QUILLAR().EstadoRaton;
    LeePulsacion();
    return r.Izquierdo || r.Derecho ? 1 : 0;
}

void ESPERA_SIN_BOTONES() {
    while (BOTON_PULSADO()) {
        const ESTADO_RATON& r = QUILLAR().EstadoRaton;
        // Looks at the live state again, because BOTON_PULSADO may just have applied a pending
        // release; then there is nothing left to wait for.
        if (r.Izquierdo || r.Derecho) BOMBEA(true);
    }
}

void AJUSTA_PIXEL_A_SALTO(int& x, int& y) {
    const AREA_DIBUJO& a = EDITOR().Area;
    if (a.saltoActivo != 1 || a.valorSalto <= 0.0f) return;
    PUNTO_PLANO p{static_cast<double>(x), static_cast<double>(y)};
    // The snapping happens in this conversion, since 0 leaves the snap step in force; converting
    // back gives the pixel of the snapped point.
    PANTALLA_A_MUNDO(p, 0);
    MUNDO_A_PANTALLA(p);
    x = PIXEL_ENTERO(p.X), y = PIXEL_ENTERO(p.Y);
}

// The old value is kept in the guard, so nested guards put it back correctly as they unwind in
// reverse order.
TPreservaFases::TPreservaFases() : guardado(EDITOR().DibujoPasoAPaso) { EDITOR().DibujoPasoAPaso = false; }
TPreservaFases::~TPreservaFases() { EDITOR().DibujoPasoAPaso = guardado; }

TPreservaOrto::TPreservaOrto() : guardado(QUILLAR().OrtoActivo) { QUILLAR().OrtoActivo = 0; }
TPreservaOrto::~TPreservaOrto() { QUILLAR().OrtoActivo = guardado; }

THourGlass::THourGlass() {
    if (QUILLAR().Ventana) QUILLAR().Ventana->CursorEspera(true);
}
THourGlass::~THourGlass() {
    if (QUILLAR().Ventana) QUILLAR().Ventana->CursorEspera(false);
}

}  // namespace cad
