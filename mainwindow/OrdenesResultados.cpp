// The main window's result and listing commands: the note that ends a
// calculation, the results drawing window, the listing in the report window
// (plain, or as the formatted report), the listing as RTF in the
// desktop's word processor, the listing selection and the listings without
// heading.
#include "drawings/schematic/ventanas/Trazel3F.h"
#include "mainwindow/OrdenesResultados.h"

#include "mainwindow/CalculoEstructura.h"
#include "mainwindow/EjecutaPrograma.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FicherosEstructura.h"
#include "mainwindow/PuenteVentanaPrincipal.h"
#include "model/Estructura.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Utilidades.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/Texto.h"
#include "tools/CONVERSOR_SIM_RTF.h"
#include "tools/informes/VisorFastReport.h"
#include "viewer/RizivOZU.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <filesystem>

using plataforma::AQString;

namespace {

// The information timer stops while a result window is up.
class SinTemporizador {
public:
    explicit SinTemporizador(QTimer* t) : t_(t), activo_(t && t->isActive()) {
        if (t_) t_->stop();
    }
    ~SinTemporizador() {
        if (t_ && activo_) t_->start();
    }

private:
    QTimer* t_;
    bool activo_;
};

}  // namespace

std::string FicheroListadoSinFormato(const std::string& fichero) { return ReemplazaExtension(fichero, ".sim"); }

std::string FicheroListadoConFormato(const std::string& fichero) {
    // Only the file's own extension is replaced: folders and names may hold dots.
    return FicheroListadoSinFormato(fichero);
}

// ---------------------------------------------------------------- the note

bool TFerriscaPrincipalFormulario::ResultadosAnteriores() const {
    return !resumenCalculo_.empty() && TextoEstructura(*estructura_) != calculada_;
}

void TFerriscaPrincipalFormulario::AvisaResultadosAnteriores() {
    if (resumenCalculo_.empty()) return;
    // Only the calculation's own line changes: a hint shown meanwhile stays.
    const std::string actual = BarraEstado->TextoPanel(0);
    const std::string anteriores = AvisoResultadosAnteriores(resumenCalculo_);
    if (actual != resumenCalculo_ && actual != anteriores) return;
    BarraEstado->FijaTextoPanel(0, ResultadosAnteriores() ? anteriores : resumenCalculo_);
}

void TFerriscaPrincipalFormulario::OlvidaCalculo() {
    resumenCalculo_.clear();
    calculada_.clear();
}

std::string TFerriscaPrincipalFormulario::TituloVentanaResultados(const std::string& titulo) const {
    return ResultadosAnteriores() ? AvisoResultadosAnteriores(titulo) : titulo;
}

void TFerriscaPrincipalFormulario::MuestraFinCalculo() {
    const Resumen r = ResumenCalculo(Estructura(), materiales_.get(), tablas_.get());
    const std::string resumen = r.Texto();
    BarraEstado->FijaTextoPanel(0, resumen);
    resumenCalculo_ = resumen;
    calculada_ = TextoEstructura(Estructura());
    // A note that does not stop the user: it offers the two ways to the results.
    if (!NotaCalculo) {
        NotaCalculo = new QMessageBox(this);
        NotaCalculo->setObjectName("NotaCalculo");
        NotaCalculo->setWindowTitle(AQString("Lignova 2008"));
        NotaCalculo->setIcon(QMessageBox::Information);
        NotaCalculo->setWindowModality(Qt::NonModal);
        QPushButton* dibujo = NotaCalculo->addButton(AQString("Ver resultados"), QMessageBox::AcceptRole);
        QPushButton* listado = NotaCalculo->addButton(AQString("Ver listado"), QMessageBox::AcceptRole);
        NotaCalculo->addButton(AQString("Cerrar"), QMessageBox::RejectRole);
        dibujo->setObjectName("VerResultados");
        listado->setObjectName("VerListado");
        // Queued: the note closes first, then the window or the listing opens.
        connect(dibujo, &QPushButton::clicked, this, [this] { Accion("VisualizacionDeformadasCargasAction")->trigger(); },
                Qt::QueuedConnection);
        connect(listado, &QPushButton::clicked, this, [this] { Accion("VisualizaResultadosSinFormatoAction")->trigger(); },
                Qt::QueuedConnection);
    }
    // Bars that fail, or a first-order analysis the frame's sway does not allow, are a warning.
    NotaCalculo->setIcon(r.fallan > 0 || r.mayorNoCumple || !r.primerOrdenInsuficiente.empty() ? QMessageBox::Warning
                                                                                               : QMessageBox::Information);
    NotaCalculo->setText(AQString(resumen));
    NotaCalculo->show();
}

// ------------------------------------------------------ the results window

void TFerriscaPrincipalFormulario::VisualizacionDeformadasCargasActionExecute() {
    SinTemporizador parado(Temporizador);
    const std::string fichero = NombreFichero();
    if (!ExisteFichero(TTrazel3Formulario::DaNombreFicheroResultados(fichero))) {
        plataforma::Notificacion().Muestra("", "No se ha encontrado el fichero de resultados",
                                           plataforma::TipoMensaje::Informacion);
        return;
    }
    TTrazel3Formulario ventana(this, fichero, unidades_.Sistema);
    ventana.setObjectName("Trazel3Formulario");
    ventana.FijaTitulo(TituloVentanaResultados(ventana.Titulo()));
    // The results seen as the user sees the structure: the main view's
    // projection (cavalier or not) and turns, a building's frames apart.
    TRizivOZU& resultados = *ventana.RizivOZU1;
    // The picture's heading says it too.
    resultados.ResultadosAnteriores = ResultadosAnteriores();
    resultados.PonCaballera(RizivOZU1->DaCaballera());
    resultados.PonAlfa(RizivOZU1->DaAlfa());
    resultados.PonReduccion(RizivOZU1->DaReduccion());
    resultados.PonRotX(RizivOZU1->DaRotX());
    resultados.PonRotY(RizivOZU1->DaRotY());
    resultados.PonRotZ(RizivOZU1->DaRotZ());
    resultados.Limites();
    resultados.Invalida();
    ventana.MuestraModal();
}

// -------------------------------------------------------------- listings

namespace {

// The report window on a listing, plain (1) or formatted (2), over the main window.
void AbreInformeListado(TFerriscaPrincipalFormulario& w, const std::string& listado, int vista) {
    SinTemporizador parado(w.Temporizador);
    // Its help shows its own about box; its "Salir" closes it alone.
    MuestraFicheroResultados(&w, vista, listado);
}

}  // namespace

void TFerriscaPrincipalFormulario::MuestraListado(const std::string& listado) {
    AbreInformeListado(*this, listado, TPrincipalEditorTextos::kVistaPlana);
}

void TFerriscaPrincipalFormulario::VisualizaResultadosSinFormatoActionExecute() {
    MuestraListado(FicheroListadoSinFormato(NombreFichero()));
}

void TFerriscaPrincipalFormulario::MemoriaResultadosConFormatoActionExecute() {
    AbreInformeListado(*this, FicheroListadoConFormato(NombreFichero()), TPrincipalEditorTextos::kVistaFormato);
}

void TFerriscaPrincipalFormulario::PalmettaBlockActionExecute() {
    SinTemporizador parado(Temporizador);
    const std::string listado = FicheroListadoSinFormato(NombreFichero());
    if (!ExisteFichero(listado)) {
        plataforma::Notificacion().Muestra("", "No existe fichero de resultados", plataforma::TipoMensaje::Informacion);
        return;
    }
    // The listing as RTF beside it, for the desktop's word processor.
    const std::string rtf = ReemplazaExtension(NombreFichero(), ".rtf");
    try {
        CONVERSOR_SIM_RTF c;
        c.AbreFicheroSIM(listado);
        std::vector<std::string> lineas;
        c.ConvierteRTF(lineas);
        CONVERSOR_SIM_RTF::QuitaMarcasTitulo(lineas);
        if (!GrabaLineasFichero(rtf, lineas)) throw std::runtime_error("No he podido grabar " + plataforma::DeUtf8(rtf));
    } catch (const std::exception& e) {
        plataforma::Notificacion().Muestra("", e.what(), plataforma::TipoMensaje::Error);
        return;
    }
    // On Linux the desktop's word processor, through xdg-open.
    AbreConEscritorio(rtf, "No he podido abrir el listado con el procesador de textos del escritorio");
}

void TFerriscaPrincipalFormulario::ListadosSinCabeceraActionExecute() {
    QAction* a = Accion("ListadosSinCabeceraAction");
    ajustes_.ListadosSinCabecera = a->isChecked();
    ajustes_.Graba();
    RizivOZU1->Ajustes.Graba();
}

