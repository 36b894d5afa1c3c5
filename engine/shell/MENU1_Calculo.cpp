#include "engine/shell/MENU1_Calculo.h"

#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/shell/Binario.h"
#include "engine/shell/COMMESUP.h"
#include "engine/shell/DisposicionCarpetas.h"
#include "engine/shell/EXPORTA.h"
#include "engine/shell/InformeErrores.h"
#include "engine/shell/MENU1.h"
#include "engine/shell/TRADPORW.h"
#include "engine/shell/VentanasMotor.h"

#include <fstream>

namespace motor {

void PresentacionMotor::AbreProgreso() { CALCULO::AbreVentanaProgreso(e_, "", false); }

void PresentacionMotor::OcultaProgreso() { MENU1::OcultaVentanaProgreso(e_); }

void PresentacionMotor::Progreso(int16_t porcentaje, const std::string& titulo) {
    if (porcentaje >= 100) {
        FerriscaDLL8::MuestraTituloProyecto(100, titulo, "");
        return;
    }
    // The caption reloads the general data: the run keeps its own.
    ContextoTrabajo copia = c_;
    FERRISWIN::MuestraTituloProgreso(copia, porcentaje, titulo);
}

void PresentacionMotor::Aviso(const std::string& texto, bool error) {
    FerriscaDLL8::MuestraMensaje(texto, "", error ? FerriscaDLL8::Icono::Error : FerriscaDLL8::Icono::Informacion);
}

void PresentacionMotor::CierraListados() {
    if (s_.cierraListados) s_.cierraListados();
}

void PresentacionMotor::ExportaModelo(ContextoTrabajo& c) {
    EXPORTA::ExportaPorticoKSE(c, proyecto_, c.numeroPortico, "");
}

namespace MENU1 {

TRADPORW::EntornoComprobacion EntornoMotor(const ServiciosMotor& s, ContextoTrabajo& c, EstadoCalculo& e) {
    TRADPORW::EntornoComprobacion en = s.comprobacion;
    en.datoErroneo = [&c, &e](const std::string& t) { MuestraDatoErroneo(c, e, t); };
    en.progreso = [&e](const std::string& t) { MuestraMensajeProgreso(e, t); };
    return en;
}

namespace {

const ServiciosMotor& Servicios(const RunMotor& r) {
    static const ServiciosMotor ninguno{};
    return r.servicios ? *r.servicios : ninguno;
}

// The data check writes its findings to a file that the main program shows;
// run from the command line, they are said here as well, with the file's name.
void AvisaErroresDatos(const ContextoTrabajo& c) {
    const std::string ruta = c.carpetaTrabajo + kFicheroErroresTradpor;
    std::ifstream f(BuscaSinCaso(ruta), std::ios::binary);
    std::string texto = "Se encontraron errores en los datos de la estructura (" + ruta + "):";
    for (std::string linea; std::getline(f, linea);) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (!linea.empty()) texto += "\n" + linea;
    }
    FerriscaDLL8::MuestraMensaje(texto, "", FerriscaDLL8::Icono::Error);
}

}  // namespace

int CalculaPortico(RunMotor& r, int16_t proyecto, int16_t portico) {
    ContextoTrabajo& c = r.contexto;
    ServiciosMotor s = Servicios(r);
    s.comprobacion = EntornoMotor(s, c, r.estado);
    c.carpetaProyecto = DaCarpetaProyecto(c, proyecto);
    c.FijaExtensionPortico(portico);
    c.espacial = r.estado.Espacial;
    COMMESUP::LEEDATOS1(c);
    PresentacionMotor p(c, r.estado, s, proyecto);
    const FinCadena fin = c.espacial && c.generales.MODOCALCULO > 0 ? CALCULO::DispatchSegundoOrdenEspacial(c, r.estado, s, p)
                                                                     : CALCULO::Dispatch(c, r.estado, s, p);
    if (fin.salida != kSalidaCorrecta) return fin.salida;
    // The data check reported its findings and no stage ran: there is nothing to export.
    if (fin.comprobacion == -1) {
        AvisaErroresDatos(c);
        return kSalidaConError;
    }
    EXPORTA::ExportaPorticoKSE(c, proyecto, portico, "");
    EXPORTA::ExportaResultadosKSE2(c, proyecto, portico);
    return kSalidaCorrecta;
}

int ValidaPortico(RunMotor& r, int16_t proyecto, int16_t portico) {
    ContextoTrabajo& c = r.contexto;
    const ServiciosMotor& s = Servicios(r);
    const TRADPORW::EntornoComprobacion en = EntornoMotor(s, c, r.estado);
    c.carpetaProyecto = DaCarpetaProyecto(c, proyecto);
    c.FijaExtensionPortico(portico);
    c.espacial = r.estado.Espacial;
    std::string siguiente;
    int16_t estado = 0;
    if (c.espacial) {
        if (!s.TRAMET || !s.TRAMET2) throw ErrorArranque("La comprobación espacial de datos no está disponible.");
        estado = s.TRAMET(c, en, siguiente);
        if (estado == 0) estado = s.TRAMET2(c, en, siguiente);
    } else {
        if (!s.TRADPORM) throw ErrorArranque("La comprobación de datos no está disponible.");
        estado = s.TRADPORM(c, en, siguiente);
    }
    if (estado == 0)
        FerriscaDLL8::MuestraMensaje("No se encontraron errores", "", FerriscaDLL8::Icono::Informacion);
    else
        AvisaErroresDatos(c);
    return kSalidaCorrecta;
}

}  // namespace MENU1
}  // namespace motor
