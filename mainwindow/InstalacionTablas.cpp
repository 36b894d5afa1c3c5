#include "mainwindow/InstalacionTablas.h"

#include "model/formularios/CabinetTablas.h"
#include "platform/ui/ProgresoF.h"

#include "model/CarpetaProgramaGuardada.h"
#include "model/Configuracion.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include <stdlib.h>

namespace fs = std::filesystem;

InstalacionTablas InstalacionPorDefecto() {
    DISPBBB d;
    InstalacionTablas i;
    i.carpetaPrograma = d.DirectorioPrograma();
    i.carpetaProyectos = d.DirectorioProyectos();
    try {
        i.bibliotecaFerrisca = plataforma::CarpetaPrograma() + "libferriscadll8.so";
    } catch (const std::exception&) {
    }
    return i;
}

bool InstalaTablas(const InstalacionTablas& i) {
    std::error_code ec;
    // A folder that cannot be made is passed over: the folder settings say where.
    for (const std::string& carpeta : {i.carpetaPrograma + "TABLAS", i.carpetaPrograma + "TEMP", i.carpetaProyectos})
        if (!carpeta.empty()) fs::create_directories(carpeta, ec);

    if (!fs::exists(kCabinetTablas, ec)) return true;
    int instalado = 0;
    try {
        plataforma::Biblioteca biblioteca(i.bibliotecaFerrisca);
        plataforma::FuncionDiferida<int(const char*)> expande(biblioteca, "ExpandeTablas");
        instalado = expande(kCabinetTablas);
    } catch (const plataforma::ErrorBiblioteca& x) {
        plataforma::Notificacion().Muestra("", "No se puede usar la librer\xED" "a " + i.bibliotecaFerrisca + ": " +
                                                   plataforma::DeUtf8(x.what()),
                                           plataforma::TipoMensaje::Error);
    }
    if (instalado != 1) {
        plataforma::Notificacion().Muestra(
            "", std::string("No se han podido instalar todas las tablas de ").append(kCabinetTablas) +
                    ". Se volver\xE1 a intentar la pr\xF3xima vez que arranque el programa.",
            plataforma::TipoMensaje::Error);
        return false;
    }
    fs::remove(kCabinetInstalado, ec);
    fs::rename(kCabinetTablas, kCabinetInstalado, ec);
    if (i.configuraDirectorios) i.configuraDirectorios();
    return true;
}

AlmacenSesion::AlmacenSesion() {
    const std::string motivo = plataforma::AlmacenRegistro::MotivoNoUtilizable();
    if (motivo.empty()) return;
    std::error_code ec;
    std::string plantilla = (fs::temp_directory_path(ec) / "lignova-configuracion-XXXXXX").string();
    if (!ec && ::mkdtemp(plantilla.data())) {
        temporal_ = plantilla;
        ::setenv("FERRISCA_REGISTRO", (temporal_ / "registro").c_str(), 1);
        plataforma::Notificacion().Muestra(
            "", motivo + " Lignova sigue con la configuraci\xF3n por defecto, que no se guardar\xE1 al salir.",
            plataforma::TipoMensaje::Aviso);
        return;
    }
    plataforma::Notificacion().Muestra(
        "", motivo + " Tampoco se puede crear una carpeta temporal: no se guardar\xE1 ninguna configuraci\xF3n.",
        plataforma::TipoMensaje::Aviso);
}

AlmacenSesion::~AlmacenSesion() {
    std::error_code ec;
    if (!temporal_.empty()) fs::remove_all(temporal_, ec);
}

ProgresoCabinet::ProgresoCabinet(QWidget* propietario) : propietario_(propietario) {}

ProgresoCabinet::~ProgresoCabinet() = default;

namespace {

// Events other than the user's are served for `ms`: the window system maps and
// exposes the window and its controls paint (a repaint before the window is
// exposed draws nothing); what the user types waits for the installation's end.
void AtiendeDurante(int ms) {
    QElapsedTimer reloj;
    reloj.start();
    do {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(5);
    } while (reloj.elapsed() < ms);
}

}  // namespace

void ProgresoCabinet::operator()(int porcentaje, const std::string& entrada) {
    if (!ventana_) {
        ventana_ = std::make_unique<TProgreso_F>(propietario_);
        ventana_->MuestraTitulo(0, kTituloInstalacionTablas, "");
        ventana_->show();
        // A program's first window is mapped a few round trips after show():
        // the first entry waits for it, up to a second.
        QElapsedTimer reloj;
        reloj.start();
        while (!(ventana_->windowHandle() && ventana_->windowHandle()->isExposed()) && reloj.elapsed() < 1000)
            AtiendeDurante(10);
    }
    ventana_->PonProgreso(porcentaje, MensajeGenerando(entrada));
    // Each entry stays on the window for a moment, so that it can be read.
    AtiendeDurante(50);
}

namespace {

// The cabinet's tables that the folder lacks, unpacked into it: true when
// there was nothing to do or all were written.
bool DesempaquetaTablasQueFaltan(const std::string& cabinet, const std::string& carpetaTablas) {
    std::error_code ec;
    if (cabinet.empty() || !fs::is_regular_file(cabinet, ec)) return true;
    const std::vector<std::string> entradas = EntradasCabinet(cabinet);
    const bool faltan = std::any_of(entradas.begin(), entradas.end(), [&](const std::string& n) {
        std::error_code e;
        return !fs::exists(fs::path(carpetaTablas) / n, e);
    });
    if (entradas.empty() || !faltan) return !entradas.empty();
    ProgresoCabinet progreso;
    ExtraccionCabinet o;  // no question: a table the folder holds is the user's and stays
    o.progreso = [&progreso](int porcentaje, const std::string& entrada) { progreso(porcentaje, entrada); };
    return ExtraeCabinetTablas(cabinet, carpetaTablas, o);
}

}  // namespace

bool PreparaDisposicionArranque(const std::string& carpetaInstalada, const std::string& cabinet) {
    DISPBBB d;
    if (const std::string aviso = AjustaCarpetaPrograma(d); !aviso.empty())
        plataforma::Notificacion().Muestra("", aviso, plataforma::TipoMensaje::Aviso);
    const std::string programa = d.DirectorioPrograma();
    // The same defaults as the engine's first run.
    const bool proyectosPorDefecto = d.SUBNUM.empty();
    if (d.SUBTAB.empty()) d.SUBTAB = programa + "TABLAS/";
    if (d.SUBDIR.empty()) d.SUBDIR = programa + "TEMP/";
    std::vector<std::string> carpetas{programa, d.SUBTAB, d.SUBDIR, d.DirectorioProyectos()};
    if (proyectosPorDefecto)
        for (int n = 1; n <= 20; ++n) carpetas.push_back(d.BaseNombreProyecto() + std::to_string(n) + "/");
    for (const std::string& carpeta : carpetas) {
        std::error_code ec;
        fs::create_directories(carpeta, ec);
        if (!fs::is_directory(carpeta, ec)) {
            plataforma::Notificacion().Muestra("", "No se puede crear la carpeta " + carpeta + ".",
                                               plataforma::TipoMensaje::Error);
            return false;
        }
    }
    d.Graba();
    std::error_code ec;
    if (carpetaInstalada.empty() || !fs::is_directory(carpetaInstalada, ec) ||
        fs::equivalent(carpetaInstalada, d.SUBTAB, ec))
        return true;
    if (!DesempaquetaTablasQueFaltan(cabinet, d.SUBTAB)) {
        plataforma::Notificacion().Muestra(
            "", "No se han podido desempaquetar las tablas de perfiles de " + plataforma::DeUtf8(cabinet) + " en " +
                    plataforma::DeUtf8(d.SUBTAB) + "; se copian las de " + plataforma::DeUtf8(carpetaInstalada) + ".",
            plataforma::TipoMensaje::Aviso);
    }
    // The rest of the tables folder (materials, settings, runway tables), and
    // the tables a cabinet did not bring.
    if (SiembraCarpetaTablas(carpetaInstalada, d.SUBTAB) < 0) {
        plataforma::Notificacion().Muestra(
            "", "No se han podido copiar las tablas de perfiles de " + carpetaInstalada + " a " + d.SUBTAB + ".",
            plataforma::TipoMensaje::Error);
        return false;
    }
    return true;
}

void GrabaLogArranque(const std::string& texto, bool trunca) {
    const std::string ruta = DISPBBB().DirectorioPrograma() + kLogArranque;
    std::ofstream f(ruta, std::ios::binary | (trunca ? std::ios::trunc : std::ios::app));
    if (f) f << texto << "\r\n";
    if (!f) plataforma::Notificacion().Muestra("", "Error en la apertura del log", plataforma::TipoMensaje::Error);
}
