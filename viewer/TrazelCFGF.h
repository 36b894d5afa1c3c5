// The dialog "Configuración Pantalla Gráfica": the display settings of a
// structure viewer (colours of the background, load cases, structure, nodes,
// hinges, supports and beta indicator, the screen font, the sizes of nodes,
// hinges and beta indicators) with two small previews. Nothing outside the
// dialog changes until "Aceptar".
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QtGui/QFont>

#include "model/TrazelRizivOZU.h"
#include "platform/ui/Formulario.h"

class QLabel;
class QPushButton;
class QScrollBar;
class TRizivOZU;
class TTodaLaEstructura;

class TTrazelCFGFormulario : public plataforma::Formulario {
public:
    TTrazelCFGFormulario(QWidget* propietario, TRizivOZU* visor);
    ~TTrazelCFGFormulario() override;

    // A colour selector: the entry of the colour table and which colour (1 lines, 2 texts).
    struct Selector {
        QPushButton* Boton;
        int Entrada;
        int Cual;
        TColor Color;
    };
    std::vector<Selector> Selectores;
    QPushButton* FuentePanel;
    QScrollBar *TamNudosScrollBar, *TamArticuScrollBar, *TamBetaScrollBar;
    TRizivOZU *RizivOZUAuxiliar, *BetaRizivOZU;
    plataforma::Boton *Aceptar, *Cancelar;

    // Seams for tests: the colour and font dialogs' answers (none: cancelled).
    std::function<std::optional<TColor>(TColor)> EligeColor;
    std::function<std::optional<QFont>(const QFont&)> EligeFuente;

    void PulsaSelector(std::size_t i);
    void FuentePanelClick();
    void CambiaTamano();
    void AceptarClick();
    void PintaSelectoresColor();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TRizivOZU* visor_;
    std::unique_ptr<TTodaLaEstructura> nudos_, beta_;
};

