#include "engine/shell/MENU1_Calculo.h"

#include "engine/shell/DescripcionEtapas.h"

#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/shell/Arranque.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/trabajo/Binario.h"
#include "engine/comun/COMMESUP.h"
#include "engine/shell/Despachador.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/kse/EXPORTA.h"
#include "engine/shell/InformeErrores.h"
#include "engine/comun/MENU1.h"
#include "engine/shell/MotivoSistema.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/comun/TRADPORW.h"
#include "engine/shell/VentanasMotor.h"
#include "platform/base/Texto1252.h"

#include <cstdio>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <vector>

namespace motor {

namespace fs = std::filesystem;

void PresentacionMotor::AbreProgreso() {
    // The second pass goes on in the window the first one left open.
    if (pasada_ != Pasada::Segunda) CALCULO::AbreVentanaProgreso(e_, "", false);
}

void PresentacionMotor::OcultaProgreso() {
    if (pasada_ != Pasada::Primera) MENU1::OcultaVentanaProgreso(e_);
}

void PresentacionMotor::Progreso(int16_t porcentaje, const std::string& etapa) {
    // The user reads what is being done; the stage's name stays in the logs.
    const std::string titulo = DescripcionEtapa(etapa);
    if (pasada_ == Pasada::Primera) {
        if (porcentaje >= 100) return;  // the run is not finished
        porcentaje = static_cast<int16_t>(porcentaje / 2);
    } else if (pasada_ == Pasada::Segunda && porcentaje < 100) {
        porcentaje = static_cast<int16_t>(50 + porcentaje / 2);
    }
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

void PresentacionMotor::EtapaNoDisponible(const std::string& nombre) {
    if (pasada_ != Pasada::Primera) PresentacionDespacho::EtapaNoDisponible(nombre);
}

void PresentacionMotor::CierraListados() {
    if (s_.cierraListados) s_.cierraListados();
}

void PresentacionMotor::ExportaModelo(ContextoTrabajo& c) {
    // The model is read through the store: the calculation's files stay held.
    EXPORTA::ExportaPorticoKSE(c, proyecto_, c.numeroPortico, "");
}

namespace MENU1 {

TRADPORW::EntornoComprobacion EntornoMotor(const ServiciosMotor& s, ContextoTrabajo& c, EstadoCalculo& e) {
    TRADPORW::EntornoComprobacion en = s.comprobacion;
    en.datoErroneo = [&c, &e](const std::string& t) { MuestraDatoErroneo(c, e, t); };
    en.progreso = [&e](const std::string& t) { MuestraMensajeProgreso(e, t); };
    en.fuego = COMMESUP::LeeDatosFuego(c);
    return en;
}

namespace {

const ServiciosMotor& Servicios(const RunMotor& r) {
    static const ServiciosMotor ninguno{};
    return r.servicios ? *r.servicios : ninguno;
}

// The data check writes its findings to a file that the main program shows in
// its own list; run from the command line, they are said on the terminal as
// well, with the user's file and the findings' file. Never in a window: with
// the main program's list the user would meet the same findings twice, in a
// box taller than the screen.
void AvisaErroresDatos(const RunMotor& r) {
    const std::filesystem::path& ruta = r.contexto.Ruta(FicheroTrabajo::ERRORESTRADPOR);
    std::string bytes;
    AlmacenTrabajo::LeeEntero(ruta, bytes);
    std::string texto = "Se encontraron errores en los datos de la estructura" +
                        (r.ficheroUsuario.empty() ? std::string() : " de " + r.ficheroUsuario) + " (" + ruta.string() +
                        "):";
    std::istringstream f(bytes);
    for (std::string linea; std::getline(f, linea);) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (!linea.empty()) texto += "\n" + linea;
    }
    std::fprintf(stderr, "%s\n", plataforma::AUtf8(texto).c_str());
}

// The chain of the frame in the given mode: DATOS1 says it to every stage.
FinCadena CadenaEnModo(RunMotor& r, const ServiciosMotor& s, PresentacionMotor& p, int16_t modo) {
    ContextoTrabajo& c = r.contexto;
    COMMESUP::LEEDATOS1(c);
    c.generales.MODOCALCULO = modo;
    COMMESUP::GrabaDatos1(c);
    return CALCULO::Dispatch(c, r.estado, s, p);
}

// The first-order pass's buckling and modal results, kept aside while the
// second pass runs: its data check clears them and its stability stages only
// pass on, yet the listing shows them.
struct EstabilidadPrimeraPasada {
    std::string pandeo, dinamico;
};

EstabilidadPrimeraPasada ApartaEstabilidad(const ContextoTrabajo& c) {
    const EstabilidadPrimeraPasada a{c.Ruta(FicheroTrabajo::PANDEODPO).string(),
                                     c.Ruta(FicheroTrabajo::DINAMICODPO).string()};
    // Through the work-file store: the stability results of the project folder may be held there.
    for (const std::string* f : {&a.pandeo, &a.dinamico}) AlmacenTrabajo::Borra(*f);
    // Results the first pass did not write have nothing to put aside: the
    // store and its listing of the folder tell, without a rename that fails.
    const std::pair<std::string, const std::string*> apartes[] = {{EXPORTA::DaFicheroPandeo(c), &a.pandeo},
                                                                  {EXPORTA::DaFicheroDinamico(c), &a.dinamico}};
    for (const auto& [fichero, aparte] : apartes) {
        if (!AlmacenTrabajo::Existe(fichero)) continue;
        if (const int error = AlmacenTrabajo::Renombra(fichero, *aparte); error != 0 && error != ENOENT)
            throw ErrorArranque(FalloEnFichero("apartar los resultados de la primera pasada", fichero, error) +
                                " Iba a " + *aparte + "; sin ellos los listados saldrían incompletos.");
    }
    return a;
}

// The first pass's buckling and modal results back, unless the second pass wrote its own.
void DevuelveEstabilidad(const EstabilidadPrimeraPasada& a, const ContextoTrabajo& c) {
    for (const auto& [aparte, fichero] : {std::pair{a.pandeo, EXPORTA::DaFicheroPandeo(c)},
                                          std::pair{a.dinamico, EXPORTA::DaFicheroDinamico(c)}}) {
        if (!AlmacenTrabajo::Existe(aparte)) continue;
        if (AlmacenTrabajo::Existe(fichero)) {
            AlmacenTrabajo::Borra(aparte);
            continue;
        }
        if (const int error = AlmacenTrabajo::Renombra(aparte, fichero))
            throw ErrorArranque(FalloEnFichero("devolver los resultados de la primera pasada a", fichero, error));
    }
}

// The envelopes of a spatial frame about its cross axes and of torsion go
// after the results file, as a plane frame's calculation copies do (the
// spatial bench building writes 4 MB less); the axial envelope stays with the
// frame's results, as a plane frame's.
void BorraEnvolventesEspaciales(const ContextoTrabajo& c) {
    for (FicheroTrabajo f : kEnvolventesEspaciales) AlmacenTrabajo::Borra(c.Ruta(f));
}

bool listadoTrasPrimeraPasada = false;

// While it lives, the listing stages add to the first pass's listing.
struct ListadoTrasPrimeraPasada {
    ListadoTrasPrimeraPasada() { listadoTrasPrimeraPasada = true; }
    ~ListadoTrasPrimeraPasada() { listadoTrasPrimeraPasada = false; }
    ListadoTrasPrimeraPasada(const ListadoTrasPrimeraPasada&) = delete;
    ListadoTrasPrimeraPasada& operator=(const ListadoTrasPrimeraPasada&) = delete;
};

}  // namespace

bool ListadoSigueAlDePrimerOrden() { return listadoTrasPrimeraPasada; }

int CalculaPortico(RunMotor& r, int16_t proyecto, int16_t portico) {
    ContextoTrabajo& c = r.contexto;
    ServiciosMotor s = Servicios(r);
    c.AbreCarpetaProyecto(DaCarpetaProyecto(c, proyecto));
    // Stored as well: the listing stages reload the current frame from the layout.
    FERRISWIN::FijaPortico(c, portico);
    c.espacial = r.estado.Espacial;
    s.comprobacion = EntornoMotor(s, c, r.estado);
    COMMESUP::LEEDATOS1(c);
    const int16_t modo = c.generales.MODOCALCULO;
    // The load cases as the user gave them: the second-order stages leave theirs behind.
    SIMPLIF::TablaHipotesis hipotesis{};
    c.generales.MODOCALCULO = 0;
    SIMPLIF::LEEHIPOTE(c, hipotesis);
    c.generales.MODOCALCULO = modo;
    PresentacionMotor p(c, r.estado, s, proyecto);
    // The chain's work files are kept in memory and reach the disk once, here
    // below before anything is delivered or reported, or on the way out of an
    // error; a command-line run's store, open from its import, does that itself.
    AlmacenTrabajo::Sesion almacen({c.carpetaTrabajo, c.carpetaProyecto});
    FinCadena fin;
    if (c.espacial && modo > 0) {
        fin = CALCULO::DispatchSegundoOrdenEspacial(c, r.estado, s, p);
    } else if (modo > 0) {
        // A plane frame in second order is calculated in first order first, and
        // its listing shows both passes. Listings are files here, never the
        // printer, so there is no printer output to hold back for the first pass.
        p.FijaPasada(PresentacionMotor::Pasada::Primera);
        c.pasadaPrevia = true;
        c.modoSegundaPasada = modo;
        fin = CadenaEnModo(r, s, p, 0);
        c.pasadaPrevia = false;
        c.modoSegundaPasada = 0;
        p.FijaPasada(PresentacionMotor::Pasada::Segunda);
        const EstabilidadPrimeraPasada aparte = ApartaEstabilidad(c);
        const bool sigue = fin.salida == kSalidaCorrecta || fin.salida == kSalidaNoDisponible;
        if (sigue && fin.comprobacion != -1) {
            SIMPLIF::GrabaHipote(c, hipotesis);
            // The listing shows both passes: the second's goes on in the first's files.
            const ListadoTrasPrimeraPasada tras;
            fin = CadenaEnModo(r, s, p, modo);
        } else {
            p.OcultaProgreso();
            COMMESUP::LEEDATOS1(c);
            c.generales.MODOCALCULO = modo;
            COMMESUP::GrabaDatos1(c);
        }
        DevuelveEstabilidad(aparte, c);
    } else {
        fin = CALCULO::Dispatch(c, r.estado, s, p);
    }
    // The results file gathers the force laws and bar deflections from the
    // store, and nothing reads the force laws after it: they never reach the
    // disk. Nor do the deflections, but for the first-order copy of a spatial
    // frame, whose deflections the second-order check reads.
    const bool exporta = fin.salida == kSalidaCorrecta && fin.comprobacion != -1;
    // The listings are whole once the chain ends: what is delivered starts on
    // its way to the disk then (the results file block by block as it is
    // written), while the run exports and writes out its store, and the
    // delivery's flush waits only for what is left: on the bench hall (28 MB
    // delivered) that wait went from 25 to 19 ms, of a 0.28 s run (medians of
    // 15 pairs on a shared machine), on the 20 × 100 frame from 177 to 143 ms.
    // The first-order copy's are not delivered.
    const bool entrega = exporta && !(c.espacial && portico == kPorticoPrimerOrden);
    if (entrega)
        for (const std::string& listado :
             {std::string(Ficha(FicheroTrabajo::LISTADOTEXTO).nombre) + c.extension,
              NombreDeForma(FicheroTrabajo::LISTADOMARCAS, c.extension.substr(c.extension.empty() ? 0 : 1))})
            AlmacenTrabajo::AdelantaVolcado(c.carpetaPrograma + listado);
    if (exporta) {
        const CronometroEtapa cronometro("RESULTADOS");
        EXPORTA::ExportaResultadosKSE2(c, proyecto, portico, entrega ? EXPORTA::Volcado::Entrega : EXPORTA::Volcado::Trabajo);
        AlmacenTrabajo::Borra(c.Ruta(FicheroTrabajo::ESFUERZOS));
        if (!(c.espacial && portico == kPorticoPrimerOrden)) AlmacenTrabajo::Borra(c.Ruta(FicheroTrabajo::FLVIGCOM));
        if (!c.espacial) BorraCopiasDeCalculoPlanas(c);
        else BorraEnvolventesEspaciales(c);
    }
    {
        const CronometroEtapa cronometro("VOLCADO");
        almacen.Termina();
    }
    if (fin.salida != kSalidaCorrecta) return fin.salida;
    // The data check reported its findings and no stage ran: there is nothing to export.
    if (!exporta) {
        AvisaErroresDatos(r);
        return kSalidaConError;
    }
    SIMPLIF::GrabaHipote(c, hipotesis);
    const CronometroEtapa cronometro("EXPORTACION");
    EXPORTA::ExportaPorticoKSE(c, proyecto, portico, "");
    return kSalidaCorrecta;
}

int EntradaGraficaPortico(RunMotor& r, int16_t proyecto, int16_t portico) {
    ContextoTrabajo& c = r.contexto;
    const ServiciosMotor& s = Servicios(r);
    c.AbreCarpetaProyecto(DaCarpetaProyecto(c, proyecto));
    FERRISWIN::FijaPortico(c, portico);
    c.espacial = false;
    r.estado.Espacial = false;
    FinCadena fin;
    {
        PresentacionMotor p(c, r.estado, s, proyecto);
        fin = CALCULO::Dispatch(c, r.estado, s, p, "GRAFPORM");
    }
    if (fin.salida != kSalidaCorrecta) return fin.salida;
    if (fin.ultima != "MODPORM2") throw ErrorMotor("GRAFPORM", CodigoError::ErrorAcceso);
    // Nothing drawn is nothing to calculate: said, not reported as done.
    COMMESUP::LEEDATOS1(c);
    if (c.generales.Nudos() == 0 || c.generales.Barras() == 0) {
        MuestraAviso("El dibujo no contiene ningún nudo o ninguna barra que calcular.");
        return kSalidaConError;
    }
    return CalculaPortico(r, proyecto, portico);
}

int ValidaPortico(RunMotor& r, int16_t proyecto, int16_t portico) {
    const int salida = CompruebaDatosPortico(r, proyecto, portico);
    if (salida == kSalidaCorrecta)
        FerriscaDLL8::MuestraMensaje("No se encontraron errores", "", FerriscaDLL8::Icono::Informacion);
    return salida;
}

int CompruebaDatosPortico(RunMotor& r, int16_t proyecto, int16_t portico, bool paraCargasNorma) {
    ContextoTrabajo& c = r.contexto;
    const ServiciosMotor& s = Servicios(r);
    c.AbreCarpetaProyecto(DaCarpetaProyecto(c, proyecto));
    c.FijaExtensionPortico(portico);
    c.espacial = r.estado.Espacial;
    TRADPORW::EntornoComprobacion en = EntornoMotor(s, c, r.estado);
    en.combinacionesPorHacer = paraCargasNorma;
    CALCULO::AbreVentanaProgreso(r.estado, "Comprobación de estructura", false);
    std::string siguiente;
    int16_t estado = 0;
    if (c.espacial) {
        if (!s.TRAMET || !s.TRAMET2) throw ErrorArranque("La comprobación espacial de datos no está disponible.");
        estado = s.TRAMET(c, en, siguiente);
        if (estado == 0) estado = s.TRAMET2(c, en, siguiente);
    } else {
        if (!s.TRADPORM) throw ErrorArranque("La comprobación de datos no está disponible.");
        if (!paraCargasNorma && s.datosCorreas) s.datosCorreas(c);
        estado = s.TRADPORM(c, en, siguiente);
    }
    OcultaVentanaProgreso(r.estado);
    if (estado == 0) return kSalidaCorrecta;
    // A check that lists findings has not passed: the caller's status says so.
    AvisaErroresDatos(r);
    return kSalidaConError;
}

}  // namespace MENU1
}  // namespace motor
