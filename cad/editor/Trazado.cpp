/*
 * Turns the current drawing into an HP-GL/2 plot wrapped in PCL and delivers it to the system's
 * default printer or to a file the user picks. One generator produces the text in parts and hands
 * each to a writer function, so the same code serves a string, a temporary print job and a saved
 * file. A failure comes back as false: the error text is filled when the drawing cannot be plotted
 * and stays empty when the writer refused a part, and the callers choose their message by that
 * difference.
 */
#include "cad/editor/Trazado.h"

#include "cad/core/files/Ficheros.h"
#include "cad/editor/nucleo/Quillar.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/FicheroTemporal.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Sistema.h"
#include "platform/ui/DialogoFichero.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>


namespace cad {

namespace {
constexpr const char* ESC = "\x1b";
}

bool TRAZA_DIBUJO(DIBUJO& d, const EscritorPartes& escribe, std::string& error) {
    AJUSTA_VENTANA(d, 1, 1.0f);
    const VENTANA_MUNDO& v = d.VentanaMundo;
    // The window's limits may be stored in either order; after this p1 holds the lower value of
    // each axis and p2 the higher.
    PUNTO_PLANO p1{std::min(v.XMIN, v.XMAX), std::min(v.YMIN, v.YMAX)};
    PUNTO_PLANO p2{std::max(v.XMIN, v.XMAX), std::max(v.YMIN, v.YMAX)};
    MUNDO_A_PANTALLA(p1);
    MUNDO_A_PANTALLA(p2);
    // Absolute differences, because the conversion to screen coordinates may reverse an axis.
    const float dx = static_cast<float>(std::fabs(p2.X - p1.X)), dy = static_cast<float>(std::fabs(p2.Y - p1.Y));
    // The width is scaled by the height: an area of no height gives no plot.
    if (!(dy > 0.0f) || !std::isfinite(dx)) {
        // The test is written as a negation so that a dy that is not a number also ends here,
        // before it can reach the division below.
        error = "La ventana no tiene altura en el \xE1rea de dibujo: no se genera el trazado";
        return false;
    }
    // Keeps the proportions of the drawing area: one of 800 by 400 gives a width of twice
    // ALTO_TRAZADO. The fraction is cut off.
    const long ancho = static_cast<long>(static_cast<float>(ALTO_TRAZADO) * dx / dy);
    // The pen moves go out a megabyte at a time, through one buffer: a large
    // plot held whole took most of its time faulting in fresh memory.
    constexpr size_t kParte = size_t{1} << 20;
    SALIDA_HPGL f;
    // Room for two parts, since the size is checked only after a whole entity has been added and
    // the text can run past the first megabyte.
    f.texto.reserve(2 * kParte);
    // The order matters: reset the printer, switch it from PCL to HP-GL/2, initialize the plotter
    // state, and only then set the frame and scale.
    f.Escribe(std::string(ESC) + "E");
    f.Escribe(std::string(ESC) + "%0B");
    f.Escribe("IN;");
    f.Escribe("IP0,0," + std::to_string(ancho) + "," + std::to_string(ALTO_TRAZADO) + ";");
    const auto t = [](double x) { return std::to_string(static_cast<long>(x)); };
    // Maps screen coordinates onto the IP frame. X goes from high to low and Y from low to high,
    // so corners (0,400) and (800,0) give "SC800,0,0,400;" and the largest X falls on plotter
    // position 0.
    f.Escribe("SC" + t(std::max(p1.X, p2.X)) + "," + t(std::min(p1.X, p2.X)) + "," + t(std::min(p1.Y, p2.Y)) + "," +
              t(std::max(p1.Y, p2.Y)) + ";");
    f.Escribe("RO90;");
    f.Escribe("SP1;");
    // Every plot selects its first pen, whatever the last plot left.
    f.plumaSeleccionada = -9999;
    const int n = d.NUMERO_ENTIDADES();
    const int alto = PIXEL_ENTERO(DA_ALTO_AREA());
    // The progress text after every entity; it is written again only when it
    // changes (a label set 100,000 times is slow).
    long long anterior = -1;
    for (int i = 1; i <= n; ++i) {
        d[i]->REPRESENTA(-1, &f);
        if (f.texto.size() >= kParte) {
            // Stops at the first refused part with error still empty, which tells the caller that
            // the writing failed and not the plot.
            if (!escribe(f.texto)) return false;
            f.texto.clear();
        }
        // Multiplied before dividing, and in 64 bits so a large count cannot overflow. With 250
        // entities the first two give 0 and the third gives 1; starting from -1 lets that first 0
        // be shown.
        if (const long long porcentaje = static_cast<long long>(i) * 100 / n; porcentaje != anterior) {
            anterior = porcentaje;
            ESCRIBE_MENSAJE("Imprimiendo : " + std::to_string(porcentaje) + "%", 0, alto, 0);
        }
    }
    // Back to PCL and a final reset, so the next job does not inherit this plot's state. A drawing
    // without entities still gets this ending after its header.
    f.Escribe(std::string(ESC) + "%0A");
    f.Escribe(std::string(ESC) + "E");
    return escribe(f.texto);
}

bool TEXTO_TRAZADO(DIBUJO& d, std::string& salida, std::string& error) {
    salida.clear();
    // The comma expression appends the part and yields true, so the writer never stops the plot;
    // false can only come from the height check, and salida is then still empty.
    return TRAZA_DIBUJO(d, [&salida](std::string_view parte) { return salida.append(parte), true; }, error);
}

std::string ImpresoraPredeterminada() {
    std::error_code ec;
    std::string salida;
    const int fd = plataforma::CreaTemporalPropio((std::filesystem::temp_directory_path(ec) / "quillar_lpstat").string(), salida);
    if (fd < 0) return {};
    // Only the file's name is needed from here on: lpstat's output is directed to it by path.
    plataforma::CierraDescriptor(fd);
    plataforma::OpcionesEjecucion o;
    // Its words in English whatever the user's language, to be read here.
    o.argumentos = {"lpstat", "-d"};
    o.entorno = {"LC_ALL=C", "LANG=C"};
    o.salidaEstandar = salida;
    const bool leida = plataforma::EjecutaConOpciones(o).Correcto();
    std::string texto;
    if (leida) {
        std::ifstream f(salida, std::ios::binary);
        std::getline(f, texto);
    }
    // Removed before the text is examined, so none of the returns below leaves the file behind.
    std::filesystem::remove(salida, ec);
    // "system default destination: NAME", or "no system default destination".
    constexpr std::string_view kPrefijo = "system default destination:";
    if (!leida || !texto.starts_with(kPrefijo)) return {};
    // For "system default destination: Laser" the prefix takes 27 characters, a is 28 and b is 32,
    // giving "Laser". With only blanks after the colon a is npos and the result is empty, the same
    // as having no printer.
    const size_t a = texto.find_first_not_of(" \t", kPrefijo.size());
    const size_t b = texto.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : texto.substr(a, b - a + 1);
}

namespace {

// The plot as one raw job of the queue: the printer takes the PCL as it is.
void EnviaAImpresora(const std::string& cola) {
    std::error_code ec;
    std::string trabajo;
    const int fd = plataforma::CreaTemporalPropio((std::filesystem::temp_directory_path(ec) / "quillar_trazado").string(), trabajo);
    if (fd < 0) {
        plataforma::Notificacion().Muestra("Quillar", "No se pudo preparar el trazado para la impresora " + cola + ": " +
                                                         MotivoFalloEscritura(errno), plataforma::TipoMensaje::Aviso);
        return;
    }
    plataforma::CierraDescriptor(fd);
    std::string error;
    int fallo = 0;
    const bool escrito = GrabaFicheroPorPartes(
        trabajo, [&](const EscritorPartes& escribe) { return TRAZA_DIBUJO(DibujoActual(), escribe, error); }, &fallo);
    // The plot's own message goes first; the write failure is reported only when there is none. An
    // aviso that is still empty is what allows the job to be sent.
    std::string aviso = error;
    if (aviso.empty() && !escrito)
        aviso = "No se pudo preparar el trazado para la impresora " + cola + ": " + MotivoFalloEscritura(fallo);
    if (aviso.empty()) {
        // The "--" ends lp's options, so the path after it is always read as a file name.
        const plataforma::ResultadoEjecucion r = plataforma::Ejecuta({"lp", "-d", cola, "-o", "raw", "--", trabajo});
        if (!r.iniciado)
            aviso = "No se pudo enviar el trazado a la impresora " + cola + ": no se encuentra el programa lp.";
        else if (!r.Correcto())
            aviso = "La impresora " + cola + " no ha aceptado el trazado (lp termin\xF3 con estado " +
                    std::to_string(r.estado) + ").";
    }
    // Must stay after the lp call, which reads the file; it runs whether the job was accepted or
    // not.
    std::filesystem::remove(trabajo, ec);
    if (!aviso.empty()) {
        plataforma::Notificacion().Muestra("Quillar", aviso, plataforma::TipoMensaje::Aviso);
        return;
    }
    ESCRIBE_MENSAJE("Trazado enviado a la impresora " + cola, 0, PIXEL_ENTERO(DA_ALTO_AREA()), 0);
}

}  // namespace

int IMPRIME_DIRECTO() {
    ESTADO_QUILLAR& q = QUILLAR();
    OCULTA_CURSOR(q.CursorDibujo);
    // Its destructor shows the cursor again on every way out, exceptions included. It asks
    // QUILLAR() anew because a local struct cannot use the function's variable q.
    struct Cursor {
        ~Cursor() { MUESTRA_CURSOR(QUILLAR().CursorDibujo); }
    } cursor;
    // The system's printer when one is set up; else a plot file to take to one.
    if (const std::string cola = ImpresoraPredeterminada(); !cola.empty()) {
        EnviaAImpresora(cola);
        return 0;
    }
    // The window is held through its VentanaQuillar interface, so a cross cast finds its QWidget
    // side; if it has none the dialog simply gets a null parent.
    plataforma::DialogoFichero dialogo(plataforma::DialogoFichero::Tipo::Guardar, dynamic_cast<QWidget*>(q.Ventana));
    dialogo.FijaTitulo("Fichero de trazado");
    dialogo.FijaFiltro("Ficheros PLT|*.PLT|Todos los archivos|*.*");
    dialogo.setDefaultSuffix("PLT");
    dialogo.ConfirmaSobreescribir(true);
    if (!dialogo.Ejecuta()) return 0;
    std::string error;
    int fallo = 0;
    const bool escrito = GrabaFicheroPorPartes(
        dialogo.Fichero(), [&](const EscritorPartes& escribe) { return TRAZA_DIBUJO(DibujoActual(), escribe, error); },
        &fallo);
    if (!error.empty())
        plataforma::Notificacion().Muestra("Quillar", error, plataforma::TipoMensaje::Aviso);
    else if (!escrito)
        plataforma::Notificacion().Muestra("Quillar",
                                           "El fichero de trazado " + dialogo.Fichero() + " no pudo guardarse: " +
                                               MotivoFalloEscritura(fallo),
                                           plataforma::TipoMensaje::Aviso);
    return 0;
}

}  // namespace cad
