// The line-type picker (three samples, the chosen one framed) and the list
// fillers of the entity editors: the drawing's layers and the built-in fonts.
#pragma once

#include "cad/editor/dialogos/Muestra.h"
#include "platform/ui/Formulario.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>

namespace cad {

class TTipoLineaForma : public plataforma::Formulario {
public:
    explicit TTipoLineaForma(QWidget* propietario);
    // 1 continuous, 2 dashed, 3 dash-dot.
    int TipoElegido = 1;
    void CClick(Muestra* imagen);
    void FormPaint();

    QGroupBox* GroupBox1 = nullptr;
    Muestra* Continua = nullptr;
    Muestra* Dash = nullptr;
    Muestra* Dashdot = nullptr;
    plataforma::Boton* Button1 = nullptr;
    plataforma::Boton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};

// The built-in vector fonts: 28.
int NumeroFuentes();
// The layers' names in table order, the given one selected.
void LlenaComboCapas(QComboBox* combo, int capa);
// The built-in fonts' names; selected, the one named like the text style (none when no font is).
void LlenaComboFuentes(QComboBox* combo, int estilo);

}  // namespace cad
