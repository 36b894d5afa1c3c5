// The code loads in the main program's own process: "Generar cargas de norma"
// (the climatic actions, the generator, the hall data) and the code's load
// cases alone ("Generar automáticamente las hipótesis").
#include "generators/CargasNormaCTE.h"
#include "generators/GeneradorCargasNorma.h"
#include "model/DatosNaveCTE.h"
#include "generators/ListadosNave.h"
#include "model/Materiales.h"
#include "generators/formularios/AccionesClimaticasFormulario.h"
#include "generators/formularios/DatosNave2CTEFormulario.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FicherosEstructura.h"
#include "model/Configuracion.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/norma/PesoCubierta.h"
#include "tools/ClaseListado.h"
#include "model/Estructura.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "viewer/RizivOZU.h"

#include <QtGui/QAction>

namespace {
constexpr char kSoloPlanas[] = "Esta opci\xF3n s\xF3lo es v\xE1lida en estructuras planas";
// Marks a command running for its lifetime.
struct EnCurso {
    bool& b;
    explicit EnCurso(bool& bandera) : b(bandera) { b = true; }
    ~EnCurso() { b = false; }
};
}  // namespace

void TFerriscaPrincipalFormulario::ConectaOrdenesCargasNorma() {
    connect(Accion("CargasNormaAction"), &QAction::triggered, this,
            &TFerriscaPrincipalFormulario::CargasNormaActionExecute);
    connect(Accion("GeneraHipotesisAction"), &QAction::triggered, this,
            &TFerriscaPrincipalFormulario::GeneraHipotesisActionExecute);
    connect(Accion("CalculoRapidoCorreasAction"), &QAction::triggered, this,
            &TFerriscaPrincipalFormulario::CalculoRapidoCorreasActionExecute);
}

void TFerriscaPrincipalFormulario::CargasNormaActionExecute() {
    if (OrdenEnCurso) return;
    if (Estructura().ESTRUCTURAESPACIAL) {
        plataforma::Notificacion().Muestra("", kSoloPlanas, plataforma::TipoMensaje::Informacion);
        return;
    }
    EnCurso orden(OrdenEnCurso);
    // The grids into the structure: the state kept there is the undo step of this command.
    if (!RejillasAEstructura()) return;
    TAccionesClimaticas& acciones = *Estructura().AccionesClimaticas;
    // Hall data given only on the engine's road: this road starts from them.
    if (!AccionesRellenas(acciones) && NaveRellena(Estructura().DatosNaves))
        AccionesDesdeNave(Estructura().DatosNaves, acciones);
    TAccionesClimaticasFormulario climaticas(this, Estructura(), Unidades(), carpetaTablas_);
    if (MuestraFormulario(climaticas) != plataforma::mrOk) return;
    // The purlins the climatic form chose, to weigh them on the permanent load.
    CorreasNave correas;
    correas.serie = SerieCorreas(carpetaTablas_, acciones.TIPOSECCIONCORREAS).tamanos;
    correas.material = materiales_->MaterialPorCodigo(acciones.MATERIALCORREAS);
    // The permanent load weighs the purlins: a hall without their series gets no code loads,
    // as the engine's road and the hall data form refuse it.
    // On this road the series is chosen in the climatic actions' purlins.
    if (const std::string sinSerie = norma::RechazoSerieCorreas(acciones.TIPOSECCIONCORREAS, correas.serie.size(),
                                                                "Tipo sección de las Correas, en las Acciones Climáticas");
        !sinSerie.empty()) {
        plataforma::Notificacion().Muestra("", "No se pueden generar las cargas de la norma: " + sinSerie + ".",
                                          plataforma::TipoMensaje::Error);
        return;
    }
    const ResultadoCargasNorma r = GeneraCargasNormaCTE(
        Estructura(), acciones,
        [this](TAccionesClimaticas& a) {
            TDatosNave2CTEFormulario nave(this, Estructura(), Unidades(), a, carpetaTablas_);
            return MuestraFormulario(nave);
        },
        correas);
    // The engine's hall data say what the user left here; purlins of a series or material the
    // tables do not have are not designed there either (no series: TIPOSECCION 0).
    NaveDesdeAcciones(acciones, Estructura().DatosNaves);
    if (correas.serie.empty() || !correas.material) Estructura().DatosNaves.TIPOSECCION = 0;
    // The load cases and combinations the form wrote stay even when no load could be made.
    EstructuraARejillas();
    RizivOZU1->Invalida();
    if (!r.generadas) plataforma::Notificacion().Muestra("", r.mensaje, plataforma::TipoMensaje::Aviso);
    else if (!r.aviso.empty()) plataforma::Notificacion().Muestra("", r.aviso, plataforma::TipoMensaje::Aviso);
}

void TFerriscaPrincipalFormulario::GeneraHipotesisActionExecute() {
    if (OrdenEnCurso) return;
    if (!plataforma::PreguntaSiNo("\xBFGenerar autom\xE1ticamente las hip\xF3tesis de carga?", false, "")) return;
    EnCurso orden(OrdenEnCurso);
    if (!RejillasAEstructura()) return;
    // The snow's category and duration follow the hall's altitude.
    GeneraHipotesisCargaCTE(Estructura(), Estructura().AccionesClimaticas->ALTITUDNIEVE);
    EstructuraARejillas();
}

// The purlin of the hall designed on its own: the hall data form, then its
// listing section as "a.sim" in the work folder, shown in the report window.
void TFerriscaPrincipalFormulario::CalculoRapidoCorreasActionExecute() {
    if (OrdenEnCurso) return;
    EnCurso orden(OrdenEnCurso);
    if (!RejillasAEstructura()) return;
    if (Estructura().FUEGO) {
        plataforma::Notificacion().Muestra("", "No se pueden calcular correas a fuego", plataforma::TipoMensaje::Informacion);
        return;
    }
    TAccionesClimaticas& a = *Estructura().AccionesClimaticas;
    // Hall data given only on the engine's road: this road starts from them, as the code loads do.
    if (!AccionesRellenas(a) && NaveRellena(Estructura().DatosNaves)) AccionesDesdeNave(Estructura().DatosNaves, a);
    {
        TDatosNave2CTEFormulario nave(this, Estructura(), Unidades(), a, carpetaTablas_);
        if (MuestraFormulario(nave) != plataforma::mrOk) return;
    }
    a.EXISTECORREA = 1;
    EstructuraARejillas();
    TClaseListado listado;
    TListados(Estructura(), *materiales_, Unidades(), carpetaTablas_).ListadoCorreas(listado);
    const std::string fichero = DISPBBB().DirectorioTrabajo() + "a.sim";
    if (!GrabaLineasFichero(fichero, listado.Lineas())) {
        plataforma::Notificacion().Muestra("", "No he podido grabar el fichero " + plataforma::DeUtf8(fichero),
                                          plataforma::TipoMensaje::Error);
        return;
    }
    MuestraListado(fichero);
}

void TFerriscaPrincipalFormulario::CompletaListadoCalculo() {
    TListados listados(Estructura(), *materiales_, Unidades(), carpetaTablas_);
    const std::string aviso = listados.CompletaListado(Ficheros().NombreCompletoFichero());
    if (!aviso.empty()) plataforma::Notificacion().Muestra("", aviso, plataforma::TipoMensaje::Aviso);
}
