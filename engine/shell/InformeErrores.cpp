#include "engine/shell/InformeErrores.h"

#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/comun/MENU1.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "engine/shell/VentanasMotor.h"
#include "platform/base/FechaHora.h"
#include "platform/base/Sistema.h"
#include "platform/base/Texto1252.h"

#include <cerrno>
#include <cstdio>

namespace motor {

namespace {

std::string DosCifras(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

bool AnadeLineas(const std::string& fichero, std::initializer_list<std::string> lineas) {
    std::FILE* f = std::fopen(fichero.c_str(), "ab");
    if (!f) return false;
    bool bien = true;
    for (const std::string& l : lineas) {
        const std::string t = l + "\r\n";
        bien = bien && std::fwrite(t.data(), 1, t.size(), f) == t.size();
    }
    return std::fclose(f) == 0 && bien;
}

namespace MENU1 {

void TerminaConError(const std::string& programa, const std::string& modulo, int16_t numero, int32_t linea,
                     int32_t barra) {
    throw ErrorMotor(modulo, numero, linea, barra, programa);
}

std::string LineaFecha(int anio, int mes, int dia) {
    std::string a = std::to_string(anio);
    a.insert(0, a.size() < 4 ? 4 - a.size() : 0, '0');
    return "Fecha=" + DosCifras(mes) + "-" + DosCifras(dia) + "-" + a;
}

void InformaError(const ContextoTrabajo& c, EstadoCalculo& e, const ErrorMotor& x) {
    const std::string texto = x.what();
    // The progress window goes first: the report must not open half under it.
    try {
        OcultaVentanaProgreso(e);
    } catch (const std::exception&) {
    }
    // The user sees the report before the log is written, even when it cannot be.
    try {
        if (e.ModoInternet)
            GrabaMensajeInternet(c, texto);
        else
            FerriscaDLL8::MuestraMensaje(texto, "", FerriscaDLL8::Icono::Error);
    } catch (const std::exception&) {
        std::fprintf(stderr, "%s\n", plataforma::AUtf8(texto).c_str());
    }
    AnotaError(c, texto);
}

void AnotaError(const ContextoTrabajo& c, const std::string& texto) {
    plataforma::Fecha f;
    plataforma::Hora h;
    plataforma::DecodificaFechaHora(plataforma::Ahora(), f, h);
    AnadeLineas(c.CarpetaProgramaODelEjecutable() + kFicheroErrores, {LineaFecha(f.anio, f.mes, f.dia), texto});
}

void GrabaMensajeInternet(const ContextoTrabajo& c, const std::string& texto) {
    // A work file: through the store, which may hold it for the run.
    const std::filesystem::path& ruta = c.Ruta(FicheroTrabajo::MENSAJEINTERNET);
    if (AlmacenTrabajo::EscribeBytes(ruta, AlmacenTrabajo::Tamano(ruta).value_or(0), "\"" + texto + "\"\r\n") != 0)
        throw ErrorMotor("GrabaMensajeInternet", CodigoError::ErrorAcceso);
}

namespace {
int avisosDatoErroneo = 0;
bool modoInternet = false;  // of this process's run
}

void FijaModoInternet(bool internet) { modoInternet = internet; }

void MuestraDatoErroneo(const ContextoTrabajo& c, std::string texto) {
    EstadoCalculo e;
    e.ModoInternet = modoInternet;
    MuestraDatoErroneo(c, e, std::move(texto));
}

int AvisosDatoErroneo() { return avisosDatoErroneo; }

void MuestraDatoErroneo(const ContextoTrabajo& c, const EstadoCalculo& e, std::string texto) {
    ++avisosDatoErroneo;
    ConvierteAcentosDOS(texto);
    if (e.ModoInternet)
        GrabaMensajeInternet(c, texto);
    else
        FerriscaDLL8::MuestraMensaje(texto, "Dato erróneo", FerriscaDLL8::Icono::Aviso);
    // Logged as the failures are: the program that started the engine tells
    // the user why the run ended in the engine's own words.
    AnotaError(c, "Dato erróneo: " + texto);
}

void MuestraAviso(const std::string& texto) { FerriscaDLL8::MuestraMensaje(texto, "", FerriscaDLL8::Icono::Informacion); }

void MuestraAvisoImportacion(ContextoTrabajo& c) {
    if (c.avisoImportacion.empty()) return;
    const std::string texto = std::move(c.avisoImportacion);
    c.avisoImportacion.clear();
    MuestraAviso(texto);
}

}  // namespace MENU1

namespace CALCULO {

void CalculoLog(const ContextoTrabajo& c, const std::string& etapa) {
    // Rewritten over its old bytes, never emptied first: emptying a file frees
    // its block, and a disk that discards freed blocks makes each of the
    // chain's ~30 rewrites wait for it (10 ms of a small hall's run).
    const std::string log = c.CarpetaProgramaODelEjecutable() + FicheroCalculoLog();
    // A failure names the file and its folder, why and what to do.
    namespace ap = plataforma::apertura;
    const int f = plataforma::AbreDescriptor(log, ap::Escritura | ap::Crea, 0666);
    if (f < 0) throw FalloEnRuta("CalculoLog", log, errno, true);
    const std::string linea = etapa + "\r\n";
    plataforma::EstadoFichero estado;
    const auto escritos = plataforma::EscribeDescriptorEn(f, linea.data(), linea.size(), 0);
    // A short write is a full disk, as the system says for the next byte.
    int fallo = escritos < 0 ? errno : escritos != static_cast<std::ptrdiff_t>(linea.size()) ? ENOSPC : 0;
    if (fallo == 0 && !plataforma::EstadoDe(f, estado)) fallo = errno;
    if (fallo == 0 && estado.tamano > static_cast<std::int64_t>(linea.size()) &&
        plataforma::TruncaDescriptor(f, linea.size()) != 0)
        fallo = errno;
    if (plataforma::CierraDescriptor(f) != 0 && fallo == 0) fallo = errno;
    if (fallo != 0) throw FalloEnRuta("CalculoLog", log, fallo, true);
}

}  // namespace CALCULO

}  // namespace motor
