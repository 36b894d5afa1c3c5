// "Fusionador de nudos y barras": cleans a structure brought in from another
// program before it becomes the user's model. Four picking tools (align nodes,
// join nodes, join bars to a base bar, nodes where bars cross a base bar), an
// automatic merge with node and bar tolerances, and undo.
//
// A picking tool never waits in a loop of its own: it opens a selection
// request and leaves its operation as the request's continuation; Enter runs
// it, Escape (or closing the editor) ends the request without running it.
#pragma once

#include "model/Clases.h"
#include "platform/ui/Formulario.h"

#include <QtCore/QRect>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QButtonGroup;
class QLabel;
class QProgressBar;
class QSpinBox;
class QStatusBar;
class QToolButton;
class TRizivOZU;

class TFusionadorFormulario : public plataforma::Formulario {
public:
    // `estructura` (may be none) is copied; `origen` gives its display settings (may be none).
    TFusionadorFormulario(const TTodaLaEstructura* estructura, QWidget* propietario, const TRizivOZU* origen,
                          const QRect& rectangulo);
    ~TFusionadorFormulario() override;

    // The structure the caller takes after OK.
    TTodaLaEstructura& Resultado() { return *resultado_; }
    TTodaLaEstructura& Visor();
    int TotalDeshacer() const { return static_cast<int>(deshacer_.size()); }
    bool PeticionEnCurso() const { return peticion_; }

    TRizivOZU* RizivOZU1;
    QSpinBox *NudoswwDBSpinEdit, *BarraswwDBSpinEdit;
    QButtonGroup* SenalaRadioGroup;
    QLabel *NudosLabel, *BarrasLabel, *ActualNudos, *ActualBarras;
    QWidget* PanelPeticion;
    QLabel* MensajePeticionLabel;
    QToolButton *AnadeSuprimeSpeedButton, *ZoomToolButton;
    QStatusBar* BarraEstado;
    QLabel* PanelEstado;
    QProgressBar* Progreso;
    QAction *AlineaNudosAction, *UnirAction, *UnirBarrasAction, *PonerNudoAction, *FusionarAction, *DeshacerAction,
        *ZoomAction1, *ZoomLimitesAction, *ZoomAnteriorAction, *Giro3DAction;
    QToolButton *AdvToolButton1, *AdvToolButton2, *AdvToolButton10;

    // ---- commands
    void AlineaNudosActionExecute();
    void UnirActionExecute();
    void UnirBarrasActionExecute();
    void PonerNudoActionExecute();
    void FusionarActionExecute();
    void DeshacerActionExecute();
    // The accept button: the view's structure becomes the result, modal result 1.
    void Acepta();
    // Enables the actions by their rules.
    void ActualizaAcciones();

    // ---- picking: a click on the view, and what it picked
    void RizivOZU1MouseDown(Qt::KeyboardModifiers teclas, int x, int y);
    // A node or bar picked: added to (or taken from) the request's selection, else marked.
    void Elige(TNudo* nudo, TBarra* barra, Qt::KeyboardModifiers teclas = Qt::NoModifier);
    // Enter and Escape while a request waits; true when they were the request's.
    bool Tecla(int tecla);
    void AnadeSuprimeSpeedButtonClick();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    std::unique_ptr<TTodaLaEstructura> inicial_, resultado_, visor_;
    std::vector<std::unique_ptr<TTodaLaEstructura>> deshacer_;
    bool ocupado_ = false, peticion_ = false, anulada_ = false;
    bool zoomIniciado_ = false;
    std::function<void()> continuacion_;

    void GuardaDeshacer();
    // Starts a tool: busy, undo snapshot, the request for nodes (1) or bars (2).
    bool IniciaHerramienta(const std::string& mensaje, int modo, std::function<void()> operacion);
    void FinalizaPeticion();
    void MuestraCuentas(QLabel* nudos, QLabel* barras, const TTodaLaEstructura& s);
};
