// The progress, hint and status windows and the message boxes of the engine.
// With windows they are the window part's; without them (or in console mode)
// progress is a one-line bar on standard output and messages go to standard
// error, answered here without loading the window part.
#include "library/FerriscaDLL8.h"
#include "library/ParteVentanas.h"

#include "platform/base/Sistema.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

using ferrisca::TablaVentanas;

std::string Texto(const char* t) { return t ? std::string(t) : std::string(); }

// The project line as the progress window shows it: from behind the marker
// "Estructura :20" on, unless the line starts with it.
std::string ReescribeLineaProyecto(const std::string& linea) {
    constexpr std::string_view kMarca = "Estructura :20";
    const size_t p = linea.find(kMarca);
    if (p == 0) return linea;
    // Not found: the rest from the 14th character on, as the system does.
    const size_t desde = p == std::string::npos ? kMarca.size() - 1 : p + kMarca.size();
    std::string resto = desde < linea.size() ? linea.substr(desde) : std::string();
    const size_t a = resto.find_first_not_of(' ');
    const size_t b = resto.find_last_not_of(' ');
    resto = a == std::string::npos ? std::string() : resto.substr(a, b - a + 1);
    return "Estructura : " + resto;
}

// Progress on the terminal. On a terminal: one line redrawn in place. On a
// file or a pipe: one plain line per stage, written when the stage changes.
// The overall percentage never goes back: a lower percentage than the one
// reached is the stage's own progress (a listing stage starts its own at 0),
// shown beside it.
class BarraTerminal {
public:
    void Abre() {
        abierta = true;
        enTerminal = plataforma::SalidaEnTerminal();
        programa.clear();
        mensaje.clear();
        linea.clear();
        escrito.clear();
        general = 0;
        etapa = -1;
        Dibuja();
    }
    void Cierra() {
        if (abierta && enTerminal) std::fputc('\n', stdout);
        std::fflush(stdout);
        abierta = false;
    }
    void Titulo(int pos, const std::string& prog, const std::string& proyecto) {
        pos = std::clamp(pos, 0, 100);
        if (pos >= general) {
            general = pos;
            etapa = -1;
        } else {
            etapa = pos;
        }
        if (prog != programa) mensaje.clear();
        programa = prog;
        linea = proyecto;
        Dibuja();
    }
    void Mensaje(const std::string& m) {
        mensaje = m;
        if (enTerminal) Dibuja();
    }
    bool Abierta() const { return abierta; }
    // Ends the bar's line before another text is written to the terminal.
    void CortaLinea() {
        if (abierta && enTerminal) std::fputc('\n', stdout);
    }

private:
    void Dibuja() {
        std::string pct = std::to_string(general);
        std::string t = std::string(3 - std::min<size_t>(3, pct.size()), ' ') + pct + "%";
        if (!linea.empty()) t += "  " + plataforma::AUtf8(linea);
        if (!programa.empty()) t += "  " + plataforma::AUtf8(programa);
        if (enTerminal) {
            constexpr int kAncho = 20;
            const int llenos = general * kAncho / 100;
            t = "[" + std::string(static_cast<size_t>(llenos), '#') + std::string(static_cast<size_t>(kAncho - llenos), ' ') +
                "] " + t;
            if (etapa >= 0) t += " (" + std::to_string(etapa) + "%)";
            if (!mensaje.empty()) t += "  " + plataforma::AUtf8(mensaje);
            std::fprintf(stdout, "\r%s\x1b[K", t.c_str());
        } else {
            // One line per stage: a stage's own steps and progress write nothing new.
            if (programa.empty() || programa == escrito || etapa >= 0) return;
            escrito = programa;
            std::fprintf(stdout, "%s\n", t.c_str());
        }
        std::fflush(stdout);
    }
    bool abierta = false;
    bool enTerminal = false;
    std::string programa, mensaje, linea, escrito;
    int general = 0;
    int etapa = -1;
};

BarraTerminal& Barra() {
    static BarraTerminal b;
    return b;
}

}  // namespace

extern "C" {

int FijaModoConsola(int consola) {
    ferrisca::CambiaConsola(consola != 0);
    return 1;
}

int MuestraProgreso() {
    if (const TablaVentanas* v = ferrisca::VentanasVisibles())
        v->muestraProgreso();
    else
        Barra().Abre();
    return 1;
}

int MuestraTituloProyecto(int posicion, const char* programa, const char* lineaProyecto) {
    const std::string linea = ReescribeLineaProyecto(Texto(lineaProyecto));
    const TablaVentanas* v = ferrisca::VentanasCargadas();
    if ((!v || !v->tituloProyecto(posicion, Texto(programa), linea)) && Barra().Abierta())
        Barra().Titulo(posicion, Texto(programa), linea);
    return 1;
}

int MuestraMensajeProceso(const char* mensaje) {
    const TablaVentanas* v = ferrisca::VentanasCargadas();
    if ((!v || !v->mensajeProceso(Texto(mensaje))) && Barra().Abierta()) Barra().Mensaje(Texto(mensaje));
    return 1;
}

int ActivaProgresoAuto() {
    // On the terminal there is no timer: the bar moves with the engine's own steps.
    if (const TablaVentanas* v = ferrisca::VentanasCargadas()) v->progresoAuto();
    return 1;
}

int OcultaProgreso() {
    if (const TablaVentanas* v = ferrisca::VentanasCargadas()) v->ocultaProgreso();
    Barra().Cierra();
    return 1;
}

int MuestraHint(void*, int x, int y, const char* texto) {
    if (const TablaVentanas* v = ferrisca::VentanasVisibles()) v->muestraHint(x, y, Texto(texto));
    return 1;
}

int OcultaHint() {
    if (const TablaVentanas* v = ferrisca::VentanasCargadas()) v->ocultaHint();
    return 1;
}

int MuestraMensajeFerrisca(const char* texto, const char* titulo, int icono) {
    if (const TablaVentanas* v = ferrisca::VentanasVisibles()) {
        v->mensaje(Texto(texto), Texto(titulo), icono);
        return 1;
    }
    Barra().CortaLinea();
    const std::string t = Texto(titulo);
    std::fprintf(stderr, "%s%s\n", t.empty() ? "" : (plataforma::AUtf8(t) + ": ").c_str(),
                 plataforma::AUtf8(Texto(texto)).c_str());
    std::fflush(stderr);
    return 1;
}

int MuestraEstado(const char* texto, int izquierda, int arriba) {
    if (const TablaVentanas* v = ferrisca::VentanasVisibles()) {
        v->muestraEstado(Texto(texto), izquierda, arriba);
        return 1;
    }
    Barra().CortaLinea();
    std::fprintf(stdout, "Estado: %s\n", plataforma::AUtf8(Texto(texto)).c_str());
    std::fflush(stdout);
    return 1;
}

int OcultaEstado(int* izquierda, int* arriba, int* ancho, int* alto) {
    const TablaVentanas* v = ferrisca::VentanasCargadas();
    return v && v->ocultaEstado(izquierda, arriba, ancho, alto) ? 1 : 0;
}

int AtiendeEventosFerrisca() {
    if (const TablaVentanas* v = ferrisca::VentanasCargadas()) v->atiendeEventos();
    return 1;
}

}  // extern "C"
