// The window's file commands and engine runs: the dialogs are the window's,
// the work is the structure file commands' and the calculation runs'.
#include "mainwindow/CalculoEstructura.h"
#include "mainwindow/DialogosFichero.h"
#include "mainwindow/DialogosVentana.h"
#include "mainwindow/Edicion.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FicherosEstructura.h"
#include "mainwindow/PuenteVentanaPrincipal.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <filesystem>

using plataforma::AQString;

TTodaLaEstructura& PuenteVentanaPrincipal::Estructura() { return v.Estructura(); }

void TFerriscaPrincipalFormulario::TerminaEdicionRejillas() {
    // An open cell editor hands its text to the grid when it loses the focus.
    if (QWidget* foco = QApplication::focusWidget()) foco->clearFocus();
}

void PuenteVentanaPrincipal::TerminaEdicionRejillas() { v.TerminaEdicionRejillas(); }

void PuenteVentanaPrincipal::RejillasAEstructura() { v.RejillasAEstructura(); }

void PuenteVentanaPrincipal::MuestraEstructuraLeida() {
    v.AnulaFilasPendientes();
    // What the bar said of the structure before does not hold for this one.
    v.BarraEstado->FijaTextoPanel(0, "");
    v.OlvidaCalculo();
    v.ListaDeshacer.Vacia();
    // The view point turned for the structure before is not this one's
    // (after a calculation the run puts the user's own view back).
    v.RizivOZU1->PuntoDeVista = TPUNTODEVISTA();
    // A structure in space opens in cavalier projection, a plane one face on.
    v.RizivOZU1->PonCaballera(v.Estructura().ESTRUCTURAESPACIAL);
    v.RizivOZU1->AsignaEstructura(&v.Estructura());
    v.AjustaRejillasPlanoEspacial();
    v.EstructuraARejillas();
    // Undo never goes back past the structure as it was read.
    v.GuardaEstadoDeshacer();
}

void PuenteVentanaPrincipal::Espera(bool espera, const std::string& que) {
    if (espera) {
        estadoAntes_ = v.BarraEstado->TextoPanel(0);
        v.BarraEstado->FijaTextoPanel(0, que);
        v.BarraEstado->repaint();
    }
    VentanaEstructura::Espera(espera, que);
    if (!espera) v.BarraEstado->FijaTextoPanel(0, estadoAntes_);
}

void PuenteVentanaPrincipal::PonTituloVentana(const std::string& titulo) { v.setWindowTitle(AQString(titulo)); }

std::string PuenteVentanaPrincipal::TituloProyecto() const { return plataforma::DeQString(v.ProyectoEdit->text()); }

void PuenteVentanaPrincipal::PonTituloProyecto(const std::string& titulo) { v.ProyectoEdit->setText(AQString(titulo)); }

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

void TFerriscaPrincipalFormulario::NuevaEstructuraActionExecute() {
    if (!Estructura().Nudos.empty() &&
        plataforma::Notificacion().Pregunta("", "\xBF Seguro que quiere borrar la estructura actual ?",
                                            plataforma::Respuesta::No) != plataforma::Respuesta::Si)
        return;
    if (!PermiteSustituirEstructura()) return;
    TNuevaEstructuraFormulario f(this, 2);
    if (MuestraFormulario(f) != plataforma::mrOk) return;
    NuevaEstructura();
    ProyectoEdit->clear();
    PageControl1->setCurrentIndex(pGeneral);
    Estructura().AsignaDescripcion(plataforma::DeQString(f.NombreFicheroEdit->text().trimmed()));
    Estructura().ESTRUCTURAESPACIAL = f.Espacial();
    // The chosen name is the one the first save writes.
    PonNombreFichero(f.NombreCompleto);
    RizivOZU1->PonCaballera(false);
    RizivOZU1->PonRotX(0);
    RizivOZU1->PonRotY(0);
    RizivOZU1->PonRotZ(0);
    {
        const QSignalBlocker bloqueo(HipotesiswwDBSpinEdit1);
        HipotesiswwDBSpinEdit1->setValue(1);
    }
    RizivOZU1->Hipotesis = 1;
    AjustaRejillasPlanoEspacial();
    EstructuraARejillas();
    ListaDeshacer.Vacia();
    GuardaEstadoDeshacer();
    MarcaGuardada();
    RizivOZU1->Invalida();
}

void TFerriscaPrincipalFormulario::Archivo1Click() {
    const int n = static_cast<int>(FicherosRecientes.size());
    Accion("MRUSeparator")->setVisible(n > 0);
    for (int k = 0; k < MaximoFicherosRecientes; ++k) {
        QAction* a = Accion("MRU" + std::to_string(k + 1));
        // An entry whose file left the list goes too: it would open another file.
        a->setVisible(k < n);
        if (k < n)
            a->setText(AQString("&" + std::to_string(k + 1) + " " +
                                plataforma::DeUtf8(ParteNombre(FicherosRecientes[static_cast<size_t>(k)]))));
    }
}

void TFerriscaPrincipalFormulario::MRU1Click(int k) {
    if (k < 0 || k >= static_cast<int>(FicherosRecientes.size())) return;
    const std::string nombre = FicherosRecientes[static_cast<size_t>(k)];
    if (Edicion) Edicion->AnulaOrdenEnCurso();
    if (!PermiteSustituirEstructura()) return;
    AnadeFicheroReciente(nombre);
    // A file that is gone was said so ("Fichero no existente") and leaves the list.
    if (!LeeFicheroEstructura(nombre) && !std::filesystem::exists(nombre)) std::erase(FicherosRecientes, nombre);
}
