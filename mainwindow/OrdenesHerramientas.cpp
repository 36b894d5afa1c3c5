// The main window's tool commands: the hall's roof and foundation plans and
// the code loads through the engine, the node detail drawing, the schematic
// window, the combination builder, the bar DXF export and the DXF viewer.
// Each prepares its file names, calls the subsystem that does the work and
// refreshes the window; the windows of other subsystems are opened, not built here.
#include "drawings/schematic/ventanas/Trazel2F.h"
#include "mainwindow/CalculoEstructura.h"
#include "mainwindow/ComprobacionesModelo.h"
#include "mainwindow/DatosDibujoNudos.h"
#include "mainwindow/DialogosFichero.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FicherosEstructura.h"
#include "mainwindow/OrdenesPendientes.h"
#include "mainwindow/PeticionPorticosF.h"
#include "mainwindow/PuenteVentanaPrincipal.h"
#include "model/Configuracion.h"
#include "model/Utilidades.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"


#include <filesystem>
#include <optional>

namespace fs = std::filesystem;
using plataforma::AQString;

namespace {

void Informa(const std::string& texto) {
    plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Informacion);
}
void Error(const std::string& texto) { plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Error); }

constexpr char kDebeGuardar[] = "Debe guardar la estructura con un nombre";
constexpr char kSoloPlanas[] = "Esta opci\xF3n s\xF3lo es v\xE1lida en estructuras planas";

// The engine's plan runs, roof and foundation, differ only in these texts.
struct Planta {
    const char* modificador;
    const char* sufijo;
    const char* fallo;
};
constexpr Planta kCubierta{"/plantacubierta", "-Cubierta.dxf",
                           "No he podido ejecutar la aplicaci\xF3n para planta de cubierta"};
constexpr Planta kCimentacion{"/plantacimentacion", "-Cimentacion.dxf",
                              "No he podido ejecutar la aplicaci\xF3n para planta de cimentaci\xF3n"};

// The name the Lumbrix import offers: the file Lumbrix exports for us.
constexpr char kNombreImportacionLumbrix[] = "Lignova_exp.txt";

// When a file was last written; none when it is not there.
std::optional<fs::file_time_type> Instante(const std::string& ruta) {
    std::error_code ec;
    const auto t = fs::last_write_time(ruta, ec);
    if (ec) return std::nullopt;
    return t;
}

// Where the suite's programs are looked for: the window's own folders when
// it was given some, else the defaults.
CarpetasProgramas CarpetasDe(const CarpetasProgramas& dadas) {
    return dadas.ejecutable.empty() && dadas.programa.empty() ? CarpetasProgramasPorDefecto() : dadas;
}

// OrdenEnCurso for the length of a command, whatever path it leaves by.
class OrdenActiva {
public:
    explicit OrdenActiva(bool& bandera) : b_(bandera) { b_ = true; }
    ~OrdenActiva() { b_ = false; }

private:
    bool& b_;
};

}  // namespace

void TFerriscaPrincipalFormulario::ConectaOrdenesHerramientas() {
    MuestraFormulario = [](plataforma::Formulario& f) { return f.MuestraModal(); };
    PideFicheroAbrir = [this](const std::string& titulo, const std::string& filtro, const std::string& nombre) {
        return PideFichero(this, false, titulo, filtro, nombre);
    };
    PideFicheroGuardar = [this](const std::string& titulo, const std::string& filtro, const std::string& nombre) {
        return PideFichero(this, true, titulo, filtro, nombre);
    };
    auto en = [this](const char* nombre, auto metodo) { connect(Accion(nombre), &QAction::triggered, this, metodo); };
    en("ImportarLumbrixAction", &TFerriscaPrincipalFormulario::ImportarLumbrixActionExecute);
    en("ExportaLumbrixAction", &TFerriscaPrincipalFormulario::ExportaLumbrixActionExecute);
    en("PlantaDeCubiertaAction", &TFerriscaPrincipalFormulario::PlantaDeCubiertaActionExecute);
    en("PlantaDeCimentacionAction", &TFerriscaPrincipalFormulario::PlantaDeCimentacionActionExecute);
    en("AlzadoEstructuraAction", [this] { AlzadoEstructuraActionExecute(true); });
    en("VisualizarGraficamenteResultadosAction", [this] { AlzadoEstructuraActionExecute(false); });
    en("CargasNormaMotorAction", &TFerriscaPrincipalFormulario::CargasNormaMotorActionExecute);
    en("GeneraCombinacionesAction", &TFerriscaPrincipalFormulario::GeneraCombinacionesActionExecute);
    en("ExportaEsquemaDXFAction", &TFerriscaPrincipalFormulario::ExportaEsquemaDXFActionExecute);
    en("BarrasFueraNormaAction", [this] {
        RizivOZU1->MostrarBarrasFueraNorma = !RizivOZU1->MostrarBarrasFueraNorma;
        Accion("BarrasFueraNormaAction")->setChecked(RizivOZU1->MostrarBarrasFueraNorma);
        RizivOZU1->Invalida();
    });
    en("MostrarRefuerzosAction", [this] {
        RizivOZU1->PonMostrarTipoVisualizacion(RizivOZU1->LeeMostrarTipoVisualizacion() == 14 ? 13 : 14);
        Accion("MostrarRefuerzosAction")->setChecked(RizivOZU1->LeeMostrarTipoVisualizacion() == 14);
        RizivOZU1->Ajustes.Graba();
    });
    en("TemperaturaAction", &TFerriscaPrincipalFormulario::TemperaturaActionExecute);
    Accion("VentanaHipotesisAction")->setCheckable(true);
    en("VentanaHipotesisAction", &TFerriscaPrincipalFormulario::VentanaHipotesisActionExecute);
    en("SeleccionListadosAction", &TFerriscaPrincipalFormulario::SeleccionListadosActionExecute);
    connect(BarraEstado, &plataforma::BarraEstadoPaneles::PanelPulsado, this,
            &TFerriscaPrincipalFormulario::BarraEstadoPanelClick);
    for (const OrdenPendiente& o : OrdenesPendientes()) {
        const auto i = Acciones.find(o.accion);
        if (i == Acciones.end()) continue;
        const std::string ventana = o.ventana;
        connect(i->second, &QAction::triggered, this, [this, ventana] { SinOrdenDisponible(ventana); });
    }
}

// ------------------------------------------------------------------ plans

void TFerriscaPrincipalFormulario::PlantaDeCubiertaActionExecute() { PlantaNave(true); }
void TFerriscaPrincipalFormulario::PlantaDeCimentacionActionExecute() { PlantaNave(false); }

void TFerriscaPrincipalFormulario::PlantaNave(bool cubierta) {
    const Planta& p = cubierta ? kCubierta : kCimentacion;
    FicherosEstructura& ficheros = Ficheros();
    // The plan is named after the structure file, in its folder.
    if (ficheros.SinNombre()) {
        Informa(kDebeGuardar);
        return;
    }
    {
        TPeticionPorticosPlantaCubiertaFormulario porticos(*tablas_, this, RizivOZU1, ficheros.NombreCompletoFichero());
        if (MuestraFormulario(porticos) != plataforma::mrOk) return;
    }
    // The extension of the file's own name only: folders may hold dots.
    const std::string dibujo = ReemplazaExtension(ficheros.NombreCompletoFichero(), "") + p.sufijo;
    const std::string programa = BuscaPrograma(CarpetasDe(CarpetasEjecutables), kProgramaCalculo);
    // The engine finds the projects folder through the stored layout.
    DISPBBB().Graba();
    const auto antes = Instante(dibujo);
    const plataforma::ResultadoEjecucion r = EjecutaPrograma(*puente_, programa, {p.modificador, dibujo});
    if (!r.iniciado) {
        Error(p.fallo);
        return;
    }
    const auto despues = Instante(dibujo);
    // A plan of an earlier run must not pass for this one's.
    if (!r.Correcto() || !despues || despues == antes) {
        Error(std::string("El plano no se ha hecho: el motor de c\xE1lculo acab\xF3 con el c\xF3" "digo ") +
              std::to_string(r.estado) + ".");
        return;
    }
    VisualizaDXF(dibujo, true);
}

namespace {
constexpr char kVisualizadorNoDisponible[] = "Visualizador DXF no disponible";
}  // namespace

void TFerriscaPrincipalFormulario::VisualizaDXF(const std::string& fichero, bool pregunta) {
    if (pregunta && !plataforma::PreguntaSiNo("Visualizar fichero " + plataforma::DeUtf8(ParteNombre(fichero)), true, ""))
        return;
    // QuillarW shows the drawing; it is found as the suite's other programs are
    // and started with the drawing as its one argument.
    const std::string quillarw = BuscaPrograma(CarpetasDe(CarpetasEjecutables), kProgramaDibujos);
    if (quillarw.empty()) {
        // Appended in place: a chain of temporaries here misled g++ 12 into a bounds warning.
        std::string texto = kVisualizadorNoDisponible;
        texto += ": no se encuentra el visor de dibujos QuillarW junto al programa ni en la carpeta de programas. "
                 "El dibujo se ha grabado en ";
        texto += plataforma::DeUtf8(fichero);
        texto += '.';
        Error(texto);
        return;
    }
    // The runner has said why it could not start QuillarW; this says what is missing.
    if (!EjecutaPrograma(*puente_, quillarw, {fichero}).iniciado) Error(kVisualizadorNoDisponible);
}

// ------------------------------------------------------ node detail drawing

void TFerriscaPrincipalFormulario::AlzadoEstructuraActionExecute(bool pregunta) {
    FicherosEstructura& ficheros = Ficheros();
    if (Estructura().ESTRUCTURAESPACIAL) {
        Informa(kSoloPlanas);
        return;
    }
    if (ficheros.SinNombre()) {
        Informa(kDebeGuardar);
        return;
    }
    if (!RejillasAEstructura()) return;
    std::string dibujo;
    if (!GeneraDatosDibujoNudos(ficheros.NombreCompletoFichero(), Estructura(), *tablas_,
                                DISPBBB().DirectorioTrabajo(), dibujo, materiales_.get()))
        return;
    VisualizaDXF(dibujo, pregunta);
}

// ------------------------------------------------------------ schematic

void TFerriscaPrincipalFormulario::EsquemaDeLaEstructurayCargasActionExecute() {
    if (!RejillasAEstructura()) return;
    const std::string fichero = Ficheros().SinNombre() ? std::string(NombreSinNombre) : NombreFichero();
    // The words go one by one: a file name never passes through a quoted text.
    std::string salida = ReemplazaExtension(fichero, "") + "Esquema";
    for (char& c : salida)
        if (c == ' ') c = '|';
    CADENAS palabras;
    for (const std::string& w : {std::string("HIP"), std::string("IC"), "NP" + salida}) palabras.Anade(w);
    TTrazel2Formulario ventana(this, "");
    // Its load labels in the units the grids show.
    ventana.Esquema.Opciones.Unidades = unidades_;
    try {
        auto copia = std::make_unique<TTodaLaEstructura>();
        copia->Copia(Estructura());
        ventana.Esquema.Prepara(palabras, std::move(copia), fichero);
    } catch (const std::exception& e) {
        Error(std::string("No se ha podido preparar el esquema de la estructura.\n") + e.what());
        return;
    }
    ventana.FijaTitulo(ventana.Esquema.Titulo);
    ventana.ActualizaBotones();
    MuestraFormulario(ventana);
}

void TFerriscaPrincipalFormulario::ExportaEsquemaDXFActionExecute() {
    if (!RejillasAEstructura()) return;
    std::string ruta = PideFicheroGuardar("Exportar Esquema a DXF", "Ficheros DXF|*.dxf", "");
    if (ruta.empty()) return;
    if (ParteNombre(ruta).find('.') == std::string::npos) ruta += ".dxf";
    if (!ExportaBarrasDXF(Estructura(), ruta)) Error("No he podido grabar el fichero " + plataforma::DeUtf8(ruta));
}

// ---------------------------------------------------------- code loads

void TFerriscaPrincipalFormulario::CargasNormaMotorActionExecute() {
    if (OrdenEnCurso) return;
    if (Estructura().ESTRUCTURAESPACIAL) {
        Informa(kSoloPlanas);
        return;
    }
    FicherosEstructura& ficheros = Ficheros();
    if (ficheros.SinNombre()) {
        Informa(kDebeGuardar);
        return;
    }
    OrdenActiva orden(OrdenEnCurso);
    // The engine adds the loads to the file: the file must hold what the window shows.
    if (!RejillasAEstructura()) return;
    if (!ficheros.Guardar()) return;
    TrasOrdenFichero();
    const std::string fichero = ficheros.NombreCompletoFichero();
    const std::string programa = BuscaPrograma(CarpetasDe(CarpetasEjecutables), kProgramaCalculo);
    DISPBBB().Graba();
    const plataforma::ResultadoEjecucion r = EjecutaPrograma(*puente_, programa, {"/carganorma", fichero});
    if (!r.iniciado) return;
    if (!r.Correcto()) {
        Error(std::string("Las cargas de norma no se han generado: el motor de c\xE1lculo acab\xF3 con el c\xF3" "digo ") +
              std::to_string(r.estado) + ".");
        return;
    }
    // The loads are in the file: the window shows them; the grid transfer above is the step back.
    const int cargas = Estructura().TotalCargasBarras();
    auto leida = std::make_unique<TTodaLaEstructura>();
    if (leida->LeeFichero(fs::path(fichero)) != 0) {
        Error("No he podido leer la estructura con sus cargas de norma " + plataforma::DeUtf8(fichero) + ".");
        return;
    }
    RizivOZU1->AsignaEstructura(leida.get());
    estructura_ = std::move(leida);
    ficheros.TomaFicheroEscrito(fichero);
    EstructuraARejillas();
    RizivOZU1->Invalida();
    Informa("Cargas de norma generadas: " + std::to_string(Estructura().TotalCargasBarras()) +
            " cargas en barras (antes " + std::to_string(cargas) + ").");
}

// ------------------------------------------------------- combinations

void TFerriscaPrincipalFormulario::GeneraCombinacionesActionExecute() {
    if (OrdenEnCurso) return;
    if (!plataforma::PreguntaSiNo("\xBFGenerar autom\xE1ticamente los coeficientes?", false, "")) return;
    if (!RejillasAEstructura()) return;
    if (!GeneraCombinacionesELU(Estructura())) return;
    EstructuraARejillas();
}

// ------------------------------------------------------------ Lumbrix

void TFerriscaPrincipalFormulario::ImportarLumbrixActionExecute() {
    if (OrdenEnCurso) return;
    const std::string ruta = PideFicheroAbrir("Importar Lumbrix", "Ficheros Lumbrix|*.txt|Todos los ficheros|*.*", kNombreImportacionLumbrix);
    if (ruta.empty()) return;
    TTodaLaEstructura importada;
    TListaTextos quejas;
    if (!importada.ImportaLumbrix(fs::path(ruta), &quejas)) {
        std::string texto = "El fichero no es v\xE1lido";
        for (const std::string& q : quejas) texto += "\n" + q;
        Informa(texto);
        return;
    }
    if (importada.Nudos.empty()) {
        Informa("El fichero " + plataforma::DeUtf8(ruta) + " no tiene barras: la estructura no se ha cambiado.");
        return;
    }
    EditaImportada(importada);
    TomaImportada(importada);
}

void TFerriscaPrincipalFormulario::ExportaLumbrixActionExecute() {
    if (!RejillasAEstructura()) return;
    // Its side panel's "Ignorar geometría": the model's own coordinates, not
    // those of the partner's first drawing.
    const std::optional<ExportacionLumbrix> e = PideExportacionLumbrix(this);
    if (!e) return;
    if (!Estructura().ExportaLumbrix(fs::path(e->fichero), e->ignoraGeometria))
        Error("No he podido grabar el fichero " + plataforma::DeUtf8(e->fichero));
}
