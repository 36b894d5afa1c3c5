#include "cad/editor/Trazado.h"

#include "cad/core/files/Ficheros.h"
#include "cad/editor/nucleo/Quillar.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/DialogoFichero.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace cad {

namespace {
constexpr const char* ESC = "\x1b";
}

bool TRAZA_DIBUJO(DIBUJO& d, const EscritorPartes& escribe, std::string& error) {
    AJUSTA_VENTANA(d, 1, 1.0f);
    const VENTANA_MUNDO& v = d.VentanaMundo;
    PUNTO_PLANO p1{std::min(v.XMIN, v.XMAX), std::min(v.YMIN, v.YMAX)};
    PUNTO_PLANO p2{std::max(v.XMIN, v.XMAX), std::max(v.YMIN, v.YMAX)};
    MUNDO_A_PANTALLA(p1);
    MUNDO_A_PANTALLA(p2);
    const float dx = static_cast<float>(std::fabs(p2.X - p1.X)), dy = static_cast<float>(std::fabs(p2.Y - p1.Y));
    // The width is scaled by the height: an area of no height gives no plot.
    if (!(dy > 0.0f) || !std::isfinite(dx)) {
        error = "La ventana no tiene altura en el \xE1rea de dibujo: no se genera el trazado";
        return false;
    }
    const long ancho = static_cast<long>(static_cast<float>(ALTO_TRAZADO) * dx / dy);
    // The pen moves go out a megabyte at a time, through one buffer: a large
    // plot held whole took most of its time faulting in fresh memory.
    constexpr size_t kParte = size_t{1} << 20;
    SALIDA_HPGL f;
    f.texto.reserve(2 * kParte);
    f.Escribe(std::string(ESC) + "E");
    f.Escribe(std::string(ESC) + "%0B");
    f.Escribe("IN;");
    f.Escribe("IP0,0," + std::to_string(ancho) + "," + std::to_string(ALTO_TRAZADO) + ";");
    const auto t = [](double x) { return std::to_string(static_cast<long>(x)); };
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
            if (!escribe(f.texto)) return false;
            f.texto.clear();
        }
        if (const long long porcentaje = static_cast<long long>(i) * 100 / n; porcentaje != anterior) {
            anterior = porcentaje;
            ESCRIBE_MENSAJE("Imprimiendo : " + std::to_string(porcentaje) + "%", 0, alto, 0);
        }
    }
    f.Escribe(std::string(ESC) + "%0A");
    f.Escribe(std::string(ESC) + "E");
    return escribe(f.texto);
}

bool TEXTO_TRAZADO(DIBUJO& d, std::string& salida, std::string& error) {
    salida.clear();
    return TRAZA_DIBUJO(d, [&salida](std::string_view parte) { return salida.append(parte), true; }, error);
}

int IMPRIME_DIRECTO() {
    ESTADO_QUILLAR& q = QUILLAR();
    OCULTA_CURSOR(q.CursorDibujo);
    struct Cursor {
        ~Cursor() { MUESTRA_CURSOR(QUILLAR().CursorDibujo); }
    } cursor;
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
