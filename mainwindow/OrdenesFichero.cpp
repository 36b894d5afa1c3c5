// The window's file commands and engine runs: the dialogs are the window's,
// the work is the structure file commands' and the calculation runs'.
#include "mainwindow/CalculoEstructura.h"
#include "mainwindow/DialogosFichero.h"
#include "mainwindow/Edicion.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FicherosEstructura.h"
#include "mainwindow/PuenteVentanaPrincipal.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <QtWidgets/QApplication>

using plataforma::AQString;

TTodaLaEstructura& PuenteVentanaPrincipal::Estructura() { return v.Estructura(); }

void PuenteVentanaPrincipal::TerminaEdicionRejillas() {
    // An open cell editor hands its text to the grid when it loses the focus.
    if (QWidget* foco = QApplication::focusWidget()) foco->clearFocus();
}

void PuenteVentanaPrincipal::RejillasAEstructura() { v.RejillasAEstructura(); }

void PuenteVentanaPrincipal::MuestraEstructuraLeida() {
    v.AnulaFilasPendientes();
    // What the bar said of the structure before does not hold for this one.
    v.BarraEstado->FijaTextoPanel(0, "");
    v.ListaDeshacer.Vacia();
    // The view point turned for the structure before is not this one's
    // (after a calculation the run puts the user's own view back).
    v.RizivOZU1->PuntoDeVista = TPUNTODEVISTA();
    v.RizivOZU1->AsignaEstructura(&v.Estructura());
    v.AjustaRejillasPlanoEspacial();
    v.EstructuraARejillas();
    // Undo never goes back past the structure as it was read.
    v.GuardaEstadoDeshacer();
}

void PuenteVentanaPrincipal::PonTituloVentana(const std::string& titulo) { v.setWindowTitle(AQString(titulo)); }

std::optional<std::string> PuenteVentanaPrincipal::PideNombreGuardar(const std::string& propuesto) {
    return PideEstructuraGuardar(&v, propuesto);
}

FicherosEstructura& TFerriscaPrincipalFormulario::Ficheros() {
    if (!puente_) puente_ = std::make_unique<PuenteVentanaPrincipal>(*this);
    if (!ficheros_) ficheros_ = std::make_unique<FicherosEstructura>(*puente_);
    // One name for the window and the commands: the window's, also after
    // "Nueva Estructura", else a save would go to the file left behind.
    if (ficheros_->NombreFichero() != nombreFichero_)
        ficheros_->PonNombreFichero(nombreFichero_);
    return *ficheros_;
}

void TFerriscaPrincipalFormulario::TrasOrdenFichero() {
    // Every file command that ends well leaves the structure as its file holds it.
    MarcaGuardada();
    const std::string nombre = ficheros_->NombreFichero();
    if (!ficheros_->SinNombre() && nombre != nombreFichero_) {
        PonNombreFichero(nombre);
        AnadeFicheroReciente(nombre);
    }
}

void TFerriscaPrincipalFormulario::AbrirFicheroActionExecute() {
    const std::string ruta = PideEstructuraAbrir(this, NombreFichero());
    if (!ruta.empty()) AbreFichero(ruta);
}

void TFerriscaPrincipalFormulario::GuardarFicheroActionExecute() {
    if (Ficheros().Guardar()) TrasOrdenFichero();
}

void TFerriscaPrincipalFormulario::GuardarComoActionExecute() {
    if (Ficheros().GuardarComo()) TrasOrdenFichero();
}

void TFerriscaPrincipalFormulario::CalcularActionExecute() {
    // A calculation rebuilds the structure from the grids: a waiting command goes first.
    if (Edicion) Edicion->AnulaOrdenEnCurso();
    FicherosEstructura& ficheros = Ficheros();
    if (!CalculaEstructura(*puente_, ficheros)) return;
    CompletaListadoCalculo();
    TrasOrdenFichero();
    MuestraFinCalculo();
}

void TFerriscaPrincipalFormulario::ValidarEstructuraActionExecute() {
    FicherosEstructura& ficheros = Ficheros();
    ValidaEstructura(*puente_, ficheros);
}
