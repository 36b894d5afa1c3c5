// "Compositor de Estructuras": one structure from copies of stored KSE files,
// each repeated along a straight line or around the vertical axis, merged
// with shared nodes. The result is shown, can be saved, and "Copiar y Salir"
// (modal result 8) hands it to the main window.
#pragma once

#include "platform/ui/Formulario.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>

#include <filesystem>
#include <memory>
#include <string>

class TTodaLaEstructura;
class TTrazelRizivOZU;
class TRizivOZU;
namespace plataforma {
class Rejilla;
}

class TCompositorPrincipalFormulario : public plataforma::Formulario {
    Q_OBJECT
public:
    static constexpr int mrCopiarSalir = 8;

    // `ajustes`: the display settings of the caller's viewer, or none.
    TCompositorPrincipalFormulario(QWidget* propietario, int creacion, const TTrazelRizivOZU* ajustes);
    ~TCompositorPrincipalFormulario() override;

    enum ColumnaTraslacion { cFichero = 1, cOrigenX, cOrigenY, cOrigenZ, cDeltaX, cDeltaY, cDeltaZ, cModulos };
    enum ColumnaRotacion { cRFichero = 1, cAngulo, cRModulos };

    QTabWidget* PageControl1;
    plataforma::Rejilla *tsGrid1, *tsGrid2;
    plataforma::Boton* GenerarButton;
    TRizivOZU* RizivOZU1;
    QAction *GuardarFicheroAction, *CopiarSalirAction, *CerrarAction, *AyudaAction, *AcercaAction;
    QStatusBar* StatusBar1;

    // Rebuilds the composed structure from both grids.
    void GenerarButtonClick();
    void GuardarFicheroActionExecute();
    void AyudaActionExecute();
    void AcercaActionExecute();
    void ActualizaAcciones();
    TTodaLaEstructura& Estructura() { return *estructura_; }

    // The bundled help page of the composer.
    static std::filesystem::path PaginaAyuda();

private:
    std::unique_ptr<TTodaLaEstructura> estructura_;
    std::string ultimoFichero_;
    int creacion_;

    void EligeFichero(plataforma::Rejilla* rejilla, int columna, int fila);
    void Compone(bool planasAEspaciales);
};

// The about box: "Compositor de ficheros KSE" with the viewer's version.
class TCompositorKseAbout : public plataforma::Formulario {
    Q_OBJECT
public:
    explicit TCompositorKseAbout(QWidget* propietario);
    QLabel* VersionLabel;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TRizivOZU* visor_;
};
