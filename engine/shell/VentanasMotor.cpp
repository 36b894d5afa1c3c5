/*
 * Drives the progress window and the status window through FerriscaDLL8 and keeps window places in
 * a configuration file. Stage lines pass through MuestraProgresoEtapa, which thins them, then
 * MuestraMensajeProgreso, which converts accents and hands them to the library.
 * EstadoCalculo::ProgresoVisible is the gate on that path: AbreVentanaProgreso sets it,
 * OcultaVentanaProgreso clears it, and lines sent in between those states are dropped. The status
 * window takes its place from the file when shown and writes it back when hidden, so LeeConfig and
 * GrabaConfig share one record layout.
 */
#include "engine/shell/VentanasMotor.h"

#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/trabajo/Binario.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/comun/MENU1.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <chrono>
#include <filesystem>
#include <vector>

namespace motor {

namespace fs = std::filesystem;

namespace {

using Reloj = std::chrono::steady_clock;
// A monotonic clock: a run that passes midnight or a change of the system
// clock does not stop the yields.
Reloj::time_point ultimaAtencion{};

// A twip is 1/1440 inch, so at 96 dots per inch a pixel is 1440 / 96 = 15 twips. The file holds
// twips; the library calls here use pixels.
constexpr int kTwipsPorPixel = 15;
// Opening CONFIG.CFG is tried again after a path or access failure, this many times.
constexpr int kIntentosConfig = 3;

std::string Recortado(const std::string& t) { return Recorta(t); }

// The result has at most 30 characters: a text of 31 keeps its first 27 and gains three periods.
std::string Abrevia(std::string t) {
    if (t.size() > 30) t = t.substr(0, 27) + "...";
    return t;
}

// One record of the file. The fields are read in the order key, height, width, left, top, and
// GrabaConfig must write them in that same order.
struct RegistroVentana {
    std::string clave;
    MENU1::PosicionVentana p;
};

// The records of CONFIG.CFG up to the first one cut short; nothing when the file is missing.
std::vector<RegistroVentana> LeeRegistros(const fs::path& fichero, const std::string& etiqueta) {
    std::vector<RegistroVentana> r;
    std::optional<LectorCampos> lector;
    // The tries follow each other without a pause. A path or access failure uses up one try;
    // another error leaves at once.
    for (int intento = 0; intento < kIntentosConfig; ++intento) {
        try {
            lector = LectorCampos::Abre(fichero, Etiqueta{etiqueta});
            break;
        } catch (const ErrorMotor& x) {
            if (!x.Es(CodigoError::ErrorAcceso) && !x.Es(CodigoError::RutaNoEncontrada)) throw;
        }
    }
    if (!lector) return r;
    try {
        while (lector->HayDatos()) {
            RegistroVentana v;
            v.clave = lector->Texto();
            v.p.alto = lector->Entero32();
            v.p.ancho = lector->Entero32();
            v.p.izquierda = lector->Entero32();
            v.p.arriba = lector->Entero32();
            // The record is added after all five fields are read, so one cut short halfway leaves
            // no partly filled entry in the list.
            r.push_back(std::move(v));
        }
    } catch (const ErrorMotor& x) {
        // A record cut short or a value that does not fit ends the reading.
        if (!x.Es(CodigoError::LecturaTrasElFinal) && !x.Es(CodigoError::Desbordamiento)) throw;
    }
    return r;
}

}  // namespace

namespace CALCULO {
void AbreVentanaProgreso(EstadoCalculo& e, const std::string& titulo, bool) {
    // The flag goes up with the window; until then MuestraMensajeProgreso drops its lines. A title
    // that is not empty is shown at 0 percent with an empty project line.
    e.ProgresoVisible = kProgresoVisible;
    FerriscaDLL8::MuestraProgreso();
    if (!titulo.empty()) FerriscaDLL8::MuestraTituloProyecto(0, titulo, "");
}
}  // namespace CALCULO

namespace FERRISWIN {
void MuestraTituloProgreso(ContextoTrabajo& c, int16_t porcentaje, const std::string& etapa) {
    // These calls come before the line is composed, because DaLineaProyecto uses the context's
    // extension and general data as they stand at that moment.
    LEEDISPBBB(c);
    LeePornumBBB(c);
    COMMESUP::LEEDATOS1(c);
    FerriscaDLL8::MuestraTituloProyecto(porcentaje, etapa, MENU1::DaLineaProyecto(c, Disposicion().NUMPRO));
}
}  // namespace FERRISWIN

namespace MENU1 {

void OcultaVentanaProgreso(EstadoCalculo& e) {
    FerriscaDLL8::OcultaProgreso();
    e.ProgresoVisible = 0;
}

// The text is taken by value because ConvierteAcentosDOS changes it in place; the caller's string
// stays as it was.
void MuestraMensajeProgreso(const EstadoCalculo& e, std::string texto) {
    if (e.ProgresoVisible != kProgresoVisible) return;
    ConvierteAcentosDOS(texto);
    FerriscaDLL8::MuestraMensajeProceso(texto);
}

void MuestraLineaProgreso(const EstadoCalculo& e, int16_t, const std::string& texto) {
    if (e.ProgresoVisible != kProgresoVisible) return;
    MuestraMensajeProgreso(e, texto);
}

void MuestraProgresoEtapa(const EstadoCalculo& e, const std::string& texto) {
    // One time point serves all callers, so lines from different stages share the same interval.
    static Reloj::time_point ultima{};
    // The window is tested before the clock is noted, so a line sent while it is hidden does not
    // use up the interval.
    if (e.ProgresoVisible != kProgresoVisible) return;
    const auto ahora = Reloj::now();
    // A stage's titles ("PROGRAMA 1. CICLO DE CALCULO FINAL.") are a few a
    // stage and always show; the many lines of its bars and loads are thinned.
    const bool titulo = texto.starts_with("PROGRAMA ");
    // The interval runs from the last line shown: after one at 0.00 s, a line at 0.03 s is lost,
    // not queued, and one at 0.06 s is shown. A title restarts the interval too.
    if (!titulo && std::chrono::duration<double>(ahora - ultima).count() < kIntervaloLineas) return;
    ultima = ahora;
    MuestraMensajeProgreso(e, texto);
}

void AtiendeEventos() {
    const auto ahora = Reloj::now();
    if (std::chrono::duration<double>(ahora - ultimaAtencion).count() <= kIntervaloEventos) return;
    FerriscaDLL8::AtiendeEventos();
    // The clock is read again after the yield, so time spent on messages does not count. If they
    // take 1 s, the next yield still waits more than 0.75 s from their end.
    ultimaAtencion = Reloj::now();
}

std::string ComponeLineaProyecto(int16_t proyecto, std::string titulo, std::string nombre, const std::string& portico) {
    if (proyecto == 0) return {};
    // Recortado runs before the tests for empty text, so a title or name it leaves empty gets the
    // substitute.
    titulo = Recortado(titulo);
    nombre = Recortado(nombre);
    const std::string numeroPortico = portico.empty() ? "Sin elegir" : portico;
    if (titulo.empty()) titulo = "Sin título";
    if (nombre.empty()) nombre = "Sin título";
    titulo = Abrevia(titulo);
    nombre = Abrevia(nombre);
    // back() needs a text that is not empty, which the substitute above ensures. An abbreviated
    // title already ends in a period and gets no second one.
    if (titulo.back() != '.') titulo += '.';
    std::string l = " Proyecto :" + std::to_string(proyecto) + "  " + titulo + "   Estructura :" + numeroPortico +
                    "  " + nombre + " ";
    // With a two-digit project and frame and both texts at 30 characters, the line would have 95.
    // The name starts after 64, so the cut leaves its first 14.
    if (l.size() > 78) l.resize(78);
    ConvierteAcentosDOS(l);
    return l;
}

std::string DaLineaProyecto(ContextoTrabajo& c, int16_t proyecto) {
    const std::string titulo = FERRISWIN::LeetituloProyec(c, proyecto);
    // The first character of the extension is dropped: ".20" gives "20". An extension of one
    // character or none gives an empty text, shown as "Sin elegir".
    const std::string portico = c.extension.size() > 1 ? c.extension.substr(1) : std::string();
    return ComponeLineaProyecto(proyecto, titulo, c.generales.ES[1], portico);
}

std::string DaTituloProyecto(ContextoTrabajo& c) {
    const DatosGenerales& g = c.generales;
    return DaTituloEstructura(c, g.ES[1]) + "   Fecha :" + std::to_string(g.FECHADIA) + "-" +
           std::to_string(g.FECHAMES) + "-" + std::to_string(g.FECHAANO);
}

std::string DaTituloEstructura(ContextoTrabajo& c, const std::string& texto) {
    // The separator is two characters, a backslash and an n, not a line break.
    return "Proyecto :" + FERRISWIN::LeetituloProyec(c, FERRISWIN::Disposicion().NUMPRO) + "\\n" + "Estructura :" +
           texto;
}

void MuestraMensaje(const ContextoTrabajo& c, const std::string& texto) {
    // Both stay at -1 when no place is remembered. The stored height and width are not passed on;
    // only left and top are used.
    int izquierda = -1, arriba = -1;
    if (const auto p = LeeConfig(c, DaCaptionFormulario(kCaptionEstado))) {
        izquierda = p->izquierda / kTwipsPorPixel;
        arriba = p->arriba / kTwipsPorPixel;
    }
    FerriscaDLL8::MuestraEstado(texto, izquierda, arriba);
}

void OcultaMensaje(const ContextoTrabajo& c) {
    const auto lugar = FerriscaDLL8::OcultaEstado();
    if (!lugar) return;  // no window was shown (the terminal has no place to remember)
    // The braces follow the field order of PosicionVentana. Multiplying here and dividing in
    // MuestraMensaje brings back the same pixel: 100 becomes 1500 twips and then 100 again.
    GrabaConfig(c, DaCaptionFormulario(kCaptionEstado),
                {lugar->alto * kTwipsPorPixel, lugar->ancho * kTwipsPorPixel, lugar->izquierda * kTwipsPorPixel,
                 lugar->arriba * kTwipsPorPixel});
}

std::string DaCaptionFormulario(const std::string& caption) {
    std::string k;
    for (char ch : caption)
        if (ch != ' ') k += ch;
    return k;
}

std::optional<PosicionVentana> LeeConfig(const ContextoTrabajo& c, const std::string& clave) {
    // With a repeated key the first record wins, which is also the one whose position GrabaConfig
    // keeps.
    for (const RegistroVentana& r : LeeRegistros(BuscaSinCaso(c.carpetaTablas + FicheroConfig()), "LeeConfig"))
        if (r.clave == clave) return r.p;
    return std::nullopt;
}

void GrabaConfig(const ContextoTrabajo& c, const std::string& clave, const PosicionVentana& p) {
    const std::string etiqueta = "Grabando formulario :" + clave;
    const fs::path cfg = BuscaSinCaso(c.carpetaTablas + FicheroConfig());
    EscritorTexto t;
    bool escrito = false;
    auto escribe = [&](const std::string& k, const PosicionVentana& v) {
        t.Texto(k).Entero(v.alto).Entero(v.ancho).Entero(v.izquierda).Entero(v.arriba).FinLinea();
    };
    // The whole file is rebuilt in memory before anything is written. Other windows keep their
    // records and order: saving A over A, B, A gives the new A, then B.
    for (const RegistroVentana& r : LeeRegistros(cfg, etiqueta)) {
        if (r.clave == clave) {
            if (escrito) continue;  // one record per window
            escribe(clave, p);
            escrito = true;
        } else {
            escribe(r.clave, r.p);
        }
    }
    // A window with no record yet goes to the end.
    if (!escrito) escribe(clave, p);
    const fs::path copia = c.carpetaTablas + FicheroConfigCopia();
    try {
        // The copy receives the new content, not the previous one, and goes first: if writing it
        // fails, the main file has not been touched.
        t.Guarda(copia, Etiqueta{etiqueta});
        t.Guarda(cfg, Etiqueta{etiqueta});
    } catch (const ErrorMotor& x) {
        // The new error names the window being saved and keeps the number, line and bar of the
        // first one, which is attached as its cause.
        throw ErrorMotor(etiqueta, x.numero, x.linea, x.barra, "GrabaConfig").ConCausaDe(x);
    }
}

}  // namespace MENU1
}  // namespace motor
