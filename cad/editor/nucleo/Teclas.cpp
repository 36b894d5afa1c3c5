// The command line: every typed key, the object-snap buttons, the right button
// and the close handlers type through INTRODUCE_TECLAS.
#include "cad/editor/nucleo/Quillar.h"

namespace cad {

void INTRODUCE_TECLAS(std::string texto) {
    if (texto.empty()) return;
    ESTADO_QUILLAR& q = QUILLAR();
    const bool cancela = texto == "\x03" || static_cast<unsigned char>(texto[0]) == TECLA_CANCELAR;
    if (cancela) {
        q.ColaTeclas.Vacia();
        texto = std::string(1, static_cast<char>(TECLA_CANCELAR));
        q.ColaTeclas.Mete(texto);
        q.LineaOrden = "Cancelar...";
    } else if (!q.ColaTeclas.Mete(texto)) {
        return;  // the queue is full: the text is dropped whole
    }
    if (q.EntradaActiva || texto.size() > 1) return;
    const unsigned char c = static_cast<unsigned char>(texto[0]);
    if (c == 8) {
        if (!q.LineaOrden.empty()) q.LineaOrden.pop_back();
    } else if (c == 13 || c == 32) {
        q.ColaTeclas.Vacia();
        std::string linea = q.LineaOrden;
        INTERPRETA_ORDEN(linea);
        q.LineaOrden.clear();
    } else if (c != TECLA_CANCELAR) {
        if (static_cast<int>(q.LineaOrden.size()) < LONGITUD_LINEA_ORDEN) q.LineaOrden += static_cast<char>(c);
    }
    PON_ETIQUETA(1, "Orden :" + q.LineaOrden);
}

void FormKeyPress(char& tecla) {
    if (tecla == 0) return;
    const char c = tecla == 27 ? static_cast<char>(TECLA_CANCELAR) : tecla;
    tecla = 0;  // consumed: no control of the window receives it
    INTRODUCE_TECLAS(std::string(1, c));
}

std::string PalabraDesignacion(const std::string& boton) {
    static const struct {
        const char* boton;
        const char* palabra;
    } kBotones[] = {
        {"Centro", "CENTRO"},   {"Cerca", "CERCA"},         {"Final", "FINAL"},
        {"Medio", "MEDIO"},     {"Intersec", "INTERSECCION"}, {"Insercion", "INSERCION"},
        {"Perpendicular", "PERPENDICULAR"}, {"PuntoPunto", "PTO"}, {"Tangente", "TANGENTE"},
    };
    for (const auto& b : kBotones)
        if (boton == b.boton) return b.palabra;
    return {};
}

}  // namespace cad
