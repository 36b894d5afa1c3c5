// The main window's data commands: DXF drawings in, the bars out as ACIS SAT
// solids, the DXF and folder settings, and the forms behind the buttons of the
// bar, footing and bar-load grids (timber piece, variable depth, apex zone,
// fire, base plate and footing).
#include "mainwindow/FerriscaPrincipal.h"
#include "model/formularios/CabinetTablas.h"
#include "mainwindow/Edicion.h"
#include "mainwindow/FusionadorF.h"
#include "mainwindow/InstalacionTablas.h"
#include "model/Configuracion.h"
#include "model/Materiales.h"
#include "model/RegistrosDiseno.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/formularios/PeticionTablasF.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "tools/ExportaAcis.h"
#include "tools/ImportaEstructuraDXF.h"
#include "tools/formularios/CargaBarraF.h"
#include "tools/formularios/ConfiguraF.h"
#include "tools/formularios/MaderaF.h"
#include "tools/formularios/Vertice.h"
#include "tools/formularios/Zapataf.h"
#include "viewer/RizivOZU.h"

#include <QtWidgets/QComboBox>

#include <filesystem>
#include <memory>

using plataforma::Rejilla;

namespace {

void Error(const std::string& texto) { plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Error); }

// The bar grid's columns of the timber forms.
enum ColumnaMadera : int { ColPieza = 28, ColCanto = 29, ColVertice = 30, ColFuego = 31 };

}  // namespace

void TFerriscaPrincipalFormulario::ConectaOrdenesDatos() {
    auto en = [this](const char* nombre, auto metodo) { connect(Accion(nombre), &QAction::triggered, this, metodo); };
    en("DXFAction", &TFerriscaPrincipalFormulario::DXFActionExecute);
    en("ExportaAcisAction", &TFerriscaPrincipalFormulario::ExportaAcisActionExecute);
    en("ConfiguracionFicherosDXFAction", &TFerriscaPrincipalFormulario::ConfiguracionFicherosDXFActionExecute);
    en("ConfiguraDirectoriosAction", &TFerriscaPrincipalFormulario::ConfiguraDirectoriosActionExecute);
    en("InstalarTablasCabinetAction", &TFerriscaPrincipalFormulario::InstalarTablasCabinetActionExecute);
}

// ------------------------------------------------------------ DXF import

void TFerriscaPrincipalFormulario::DXFActionExecute() {
    if (OrdenEnCurso) return;
    const std::string ruta = PideFicheroAbrir("Importar DXF", "Ficheros DXF|*.dxf|Todos los ficheros|*.*", "");
    if (ruta.empty()) return;
    TTodaLaEstructura importada;
    std::string motivo;
    const int plana = ImportaEstructuraDXF(plataforma::DeUtf8(ruta), importada, &motivo);
    if (plana < 0) {
        Error("No he podido leer el fichero " + plataforma::DeUtf8(ruta) + (motivo.empty() ? "" : ": " + motivo));
        return;
    }
    if (importada.TotalBarras() == 0) {
        plataforma::MuestraMensaje("El dibujo " + plataforma::DeUtf8(ruta) +
                                       " no tiene l\xEDneas: la estructura no se ha cambiado.",
                                   "");
        return;
    }
    // A drawing in space whose nodes share one coordinate may become plane;
    // one that stays in space may have been drawn with its height along Y.
    importada.ESTRUCTURAESPACIAL = plana == 0;
    const bool espacial = SuprimeCoordenadaNula(importada);
    if (espacial && plataforma::Notificacion().Pregunta("", "\xBF Cambiar -y- por -z- ?", plataforma::Respuesta::No) ==
                        plataforma::Respuesta::Si)
        for (const auto& n : importada.Nudos) std::swap(n->Y, n->Z);
    importada.ESTRUCTURAESPACIAL = espacial;
    TomaImportada(importada);
}

void TFerriscaPrincipalFormulario::TomaImportada(const TTodaLaEstructura& importada) {
    // Its grid transfer keeps the structure before the import as the undo step.
    if (!PermiteSustituirEstructura()) return;
    const bool espacial = importada.ESTRUCTURAESPACIAL;
    Estructura().Inicializa();
    Estructura().Copia(importada);
    Estructura().ESTRUCTURAESPACIAL = espacial;
    AjustaRejillasPlanoEspacial();
    VaciaRejillas();
    EstructuraARejillas();
    // A structure in space shows in cavalier projection, a plane one face on.
    RizivOZU1->PonCaballera(espacial);
    RizivOZU1->Limites();
    RizivOZU1->Invalida();
}

void TFerriscaPrincipalFormulario::EditaImportada(TTodaLaEstructura& importada) {
    TFusionadorFormulario editor(&importada, this, RizivOZU1, geometry());
    if (MuestraFormulario(editor) != plataforma::mrOk) return;
    const bool espacial = importada.ESTRUCTURAESPACIAL;
    importada.Inicializa();
    importada.Copia(editor.Resultado());
    importada.ESTRUCTURAESPACIAL = espacial;
}

// ------------------------------------------------------------- SAT export

void TFerriscaPrincipalFormulario::ExportaAcisActionExecute() {
    if (!RejillasAEstructura()) return;
    // The name is used as typed: no extension is added.
    const std::string ruta = PideFicheroGuardar("Exportar como Acis/SAT", "Ficheros SAT|*.sat|Todos los ficheros|*.*", "");
    if (ruta.empty()) return;
    if (!ExportaAcis(plataforma::DeUtf8(ruta), Estructura())) Error("No he podido grabar el fichero " + plataforma::DeUtf8(ruta));
}

// --------------------------------------------------------------- settings

void TFerriscaPrincipalFormulario::ConfiguracionFicherosDXFActionExecute() {
    TConfiguraDXFFormulario f(this);
    MuestraFormulario(f);
}

void TFerriscaPrincipalFormulario::ConfiguraDirectoriosActionExecute() {
    TConfiguraDirectoriosFormulario f(this);
    if (MuestraFormulario(f) == plataforma::mrOk) RecargaCarpetaTablas();
}

void TFerriscaPrincipalFormulario::RecargaCarpetaTablas() {
    std::string carpeta = DISPBBB().DirectorioTablas();
    // As at start-up: without a stored folder, the program's own tables.
    if (carpeta.empty()) carpeta = plataforma::CarpetaPrograma() + "TABLAS/";
    if (carpeta.back() != '/') carpeta += '/';
    // The grids' edits reach the structure before the grids are filled from the new tables.
    RejillasAEstructura();
    carpetaTablas_ = carpeta;
    materiales_ = std::make_unique<TTodosLosMateriales>(1, carpetaTablas_);
    tablas_ = std::make_unique<TTodasLasTablas>(carpetaTablas_);
    tablas_->BuscaTablas();
    RizivOZU1->Tablas = tablas_.get();
    const QVariant material = MaterialwwDBComboBox->currentData();
    InicializaCombosRejillas();
    MaterialwwDBComboBox->setCurrentIndex(MaterialwwDBComboBox->findData(material));
    EstructuraARejillas();
    RizivOZU1->Invalida();
}

void TFerriscaPrincipalFormulario::InstalarTablasCabinetActionExecute() {
    plataforma::DialogoFichero d(plataforma::DialogoFichero::Tipo::Abrir, this);
    d.FijaTitulo("Instalar tablas de perfiles");
    d.FijaFiltro("Ficheros CAB|*.CAB|Todos|*.*");
    if (!d.Ejecuta()) return;
    const std::string cabinet = d.Fichero();
    ExtraccionCabinet o;
    o.pregunta = [this](const std::filesystem::path& destino) {
        TSiNoNuevoFormulario f("Sobreescribir el fichero :" + plataforma::DeUtf8(destino.string()), this);
        return MuestraFormulario(f);
    };
    bool instalado = false;
    {
        ProgresoCabinet progreso(this);
        o.progreso = [&progreso](int porcentaje, const std::string& entrada) { progreso(porcentaje, entrada); };
        // Into the tables the program reads, wherever the program was started from.
        instalado = ExtraeCabinetTablas(cabinet, carpetaTablas_, o);
    }
    // What was installed is read again, the grids' lists and the viewer's tables with it.
    RecargaCarpetaTablas();
    if (!instalado) {
        Error("No se han podido instalar todas las tablas de " + plataforma::DeUtf8(cabinet) +
              ": el fichero no es un cabinet legible o tiene entradas con carpetas, que no se instalan.");
        return;
    }
    plataforma::Notificacion().Muestra("", "Tablas de perfiles instaladas en " + plataforma::DeUtf8(carpetaTablas_) + ".",
                                       plataforma::TipoMensaje::Informacion);
}

// ------------------------------------------------------------ grid buttons

void TFerriscaPrincipalFormulario::BotonRejilla(Rejilla* r, int c, int f) {
    const bool madera = r == RejillaBarras && c >= ColPieza && c <= ColFuego;
    const bool zapata = r == RejillaZapatas && c == 2;
    if (r == RejillaCargasBarras && c == 2) {
        CargaBarraRejilla(f);
        return;
    }
    if (!madera && !zapata) {
        SinOrdenDisponible("El formulario de datos de esta columna");
        return;
    }
    // The form works on the element as the grids hold it now.
    if (!RejillasAEstructura()) return;
    const int numero = static_cast<int>(r->Codigo(1, f));
    if (madera) {
        TBarra* b = Estructura().BarraPorNumero(numero);
        // A row that names no bar of the structure has nothing to give the form.
        if (!b) {
            plataforma::MuestraMensaje("Error en la asignación", "");
            return;
        }
        switch (c) {
            case ColPieza: MuestraPiezaMaderaBarra(*b, this, MuestraFormulario); break;
            case ColCanto: MuestraCantoVariableBarra(*b, this, MuestraFormulario); break;
            case ColVertice: MuestraVerticeBarra(*b, this, MuestraFormulario); break;
            default: MuestraFuegoBarra(*b, this, MuestraFormulario); break;
        }
        BarraAFila(f, *b, Estructura().ESTRUCTURAESPACIAL);
    } else {
        for (const auto& z : Estructura().PlacasZapatas)
            if (z->Nudo && z->Nudo->NUMERO == numero) {
                MuestraDatosZapata(z->Valores->data(), this, MuestraFormulario);
                ZapataAFila(f, *z);
                break;
            }
    }
    RizivOZU1->Invalida();
}

// The bar-load grid's "...": the load of the row on its bar, shown and edited
// in the bar load form, then written back into the row.
void TFerriscaPrincipalFormulario::CargaBarraRejilla(int f) {
    if (!RejillasAEstructura()) return;
    TBarra* barra = Estructura().BarraPorNumero(TextoAEntero(RejillaCargasBarras->Celda(1, f)));
    if (!barra || !barra->NudoI || !barra->NudoJ) {
        plataforma::MuestraMensaje("La carga no est\xE1 sobre una barra de la estructura.", "");
        return;
    }
    const bool espacial = Estructura().ESTRUCTURAESPACIAL;
    TCargaBarra carga;
    FilaACargaBarra(f, carga, espacial, barra);
    MuestraCargasBarra(carga, *barra->NudoI, *barra->NudoJ, *barra, unidades_.Factor(1), unidades_.UnidadFuerza,
                       RizivOZU1, espacial, this, MuestraFormulario);
    CargaBarraAFila(f, carga, espacial);
    if (!RejillasAEstructura()) return;
    RizivOZU1->Invalida();
}
