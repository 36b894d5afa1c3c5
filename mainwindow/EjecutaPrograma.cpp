#include "mainwindow/EjecutaPrograma.h"

#include "mainwindow/VentanaEstructura.h"
#include "model/Configuracion.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Sistema.h"
#include "platform/base/Texto1252.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string ConSeparador(std::string carpeta) {
    if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    return carpeta;
}

bool EsEjecutable(const std::string& ruta) {
    std::error_code ec;
    const std::string& r = ruta;
    return fs::is_regular_file(r, ec) && plataforma::EsEjecutable(r);
}

}  // namespace

CarpetasProgramas CarpetasProgramasPorDefecto() {
    CarpetasProgramas c;
    try {
        c.ejecutable = plataforma::CarpetaPrograma();
    } catch (const std::exception&) {
        // Without /proc only the folder layout tells where the programs are.
    }
    c.programa = DISPBBB().DirectorioPrograma();
    return c;
}

std::string BuscaPrograma(const CarpetasProgramas& carpetas, const std::string& nombre) {
    for (const std::string& carpeta : {carpetas.ejecutable, carpetas.programa}) {
        if (carpeta.empty()) continue;
        const std::string ruta = ConSeparador(carpeta) + nombre;
        if (EsEjecutable(ruta)) return ruta;
    }
    return {};
}

std::string TextoEspera(const std::string& programa) {
    const std::string nombre = fs::path(programa).filename().string();
    if (nombre == kProgramaCalculo) return "Esperando a que termine el motor de c\xE1lculo";
    if (nombre == kProgramaDibujos) return "Esperando a que se cierre QuillarW";
    return "Esperando a que termine " + plataforma::DeUtf8(nombre);
}

plataforma::ResultadoEjecucion EjecutaPrograma(VentanaEstructura& ventana, const std::string& programa,
                                               const std::vector<std::string>& argumentos,
                                               const std::vector<std::string>& entorno, const std::string& salidaErrores,
                                               const std::string& salidaEstandar) {
    plataforma::OpcionesEjecucion o;
    o.entorno = entorno;
    o.salidaErrores = salidaErrores;
    o.salidaEstandar = salidaEstandar;
    // A window killed during a run takes its run with it: the engine would
    // otherwise keep its message on screen and its folder lock.
    o.terminaConPadre = true;
    // A relative or bare name would be searched on PATH: only a full path runs.
    if (!programa.empty() && programa.front() == '/') {
        o.argumentos.push_back(programa);
        o.argumentos.insert(o.argumentos.end(), argumentos.begin(), argumentos.end());
    }
    // The program reads the settings this program keeps, wherever they are, unless the caller names others.
    const bool conRegistro = std::any_of(entorno.begin(), entorno.end(),
                                         [](const std::string& v) { return v.rfind("FERRISCA_REGISTRO=", 0) == 0; });
    try {
        if (!conRegistro) o.entorno.push_back("FERRISCA_REGISTRO=" + plataforma::AlmacenRegistro::RutaPorDefecto().string());
    } catch (const plataforma::ErrorRegistro&) {
        // No store anywhere: the program finds none either and says so itself.
    }
    o.mientrasEspera = [&ventana] { ventana.MientrasEspera(); };
    plataforma::ResultadoEjecucion r;
    if (!o.argumentos.empty()) {
        ventana.Espera(true, TextoEspera(programa));
        r = plataforma::EjecutaConOpciones(o);
        ventana.Espera(false, {});
    }
    if (!r.iniciado) plataforma::Notificacion().Muestra("", kNoHePodidoEjecutar, plataforma::TipoMensaje::Error);
    return r;
}

namespace {

// xdg-open's end as the user reads it, with the file; nothing when it opened the file.
void DiceSiNoAbre(const plataforma::ResultadoEjecucion& r, const std::string& ruta, const std::string& sinVisor) {
    if (r.Correcto()) return;
    std::string porque;
    if (!r.iniciado) porque = "falta la orden xdg-open (paquete xdg-utils)";
    else if (r.estado == kXdgOpenSinPrograma)
        porque = "el escritorio no tiene ning\xFAn programa que abra este tipo de fichero";
    else
        porque = "el programa del escritorio no ha podido abrirlo (xdg-open termin\xF3 con el estado " +
                 std::to_string(r.estado) + ")";
    plataforma::Notificacion().Muestra("", sinVisor + ": " + porque + ".\nFichero: " + plataforma::DeUtf8(ruta),
                                       plataforma::TipoMensaje::Aviso);
}

}  // namespace

bool AbreConEscritorio(const std::string& ruta, const std::string& sinVisor) {
    // On a desktop with no program for the file xdg-open tries every way it
    // knows, 5 to 9 s, before it gives up with status 3; and where it found
    // one it may wait for the viewer to close. It is waited for apart: an end
    // within 2 s is answered here, a failure after that when it comes.
    struct Espera {
        std::atomic<bool> fin{false};
        plataforma::ResultadoEjecucion r;
        std::chrono::steady_clock::duration duracion{};
    };
    const auto e = std::make_shared<Espera>();
    // A name that begins with '-' would read as an option of xdg-open.
    const std::string argumento = !ruta.empty() && ruta[0] == '-' ? "./" + ruta : ruta;
    std::thread([e, argumento] {
        const auto inicio = std::chrono::steady_clock::now();
        e->r = plataforma::Ejecuta({"xdg-open", argumento});
        e->duracion = std::chrono::steady_clock::now() - inicio;
        e->fin = true;
    }).detach();
    for (int i = 0; i < 100 && !e->fin; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (e->fin) {
        DiceSiNoAbre(e->r, ruta, sinVisor);
        return e->r.Correcto();
    }
    if (!QCoreApplication::instance()) return true;
    auto* vigia = new QTimer(QCoreApplication::instance());
    vigia->setInterval(250);
    QObject::connect(vigia, &QTimer::timeout, vigia, [e, vigia, ruta, sinVisor] {
        if (!e->fin) return;
        vigia->stop();
        vigia->deleteLater();
        // A viewer that showed the file for a while and then failed is no
        // desktop without a program: only "no program" is said that late.
        if (e->r.estado == kXdgOpenSinPrograma || e->duracion < std::chrono::seconds(60))
            DiceSiNoAbre(e->r, ruta, sinVisor);
    });
    vigia->start();
    return true;
}
