// The layer dialog (name, colour, line type, thickness, off state and the
// drawing's dash length) and its colour selector. The dialog only holds the
// values: the opener fills and reads them and writes the layer table.
#pragma once

#include "cad/editor/dialogos/Muestra.h"
#include "platform/ui/Formulario.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <optional>
#include <vector>

namespace cad {

// The selector's 40 cells in rows of eight, as RGB.
extern const unsigned COLORES_SELECTOR[40];

class TColoresForma : public plataforma::Formulario {
public:
    explicit TColoresForma(QWidget* propietario);
    // The chosen colour (0x00BBGGRR), none until one is chosen.
    std::optional<plataforma::TColor> Seleccionado;
    void Elige(std::optional<plataforma::TColor> color);

    QToolButton* Automatico = nullptr;
    std::vector<QToolButton*> Celdas;
    QToolButton* MasColores = nullptr;
    plataforma::Boton* Aceptar = nullptr;
    plataforma::Boton* Cancelar = nullptr;
};

class TCapasForma : public plataforma::Formulario {
public:
    explicit TCapasForma(QWidget* propietario);

    plataforma::TColor ColorElegido = 0;
    int TipoLineaElegido = 0;

    void DibujaMuestras();
    void ImageColorDblClick();
    void ImageLineaDblClick();
    void CSpinButton1DownClick();
    void CSpinButton1UpClick();
    void TamanowwDBSpinEditChange();
    // The number in Espesor.
    int LeeEspesor() const;

    QLineEdit* Nombre = nullptr;
    Muestra* ImageColor = nullptr;
    Muestra* ImageLinea = nullptr;
    QCheckBox* Desactiva = nullptr;
    QLabel* Espesor = nullptr;
    QToolButton* BajaEspesor = nullptr;
    QToolButton* SubeEspesor = nullptr;
    QSpinBox* TamanowwDBSpinEdit = nullptr;
    plataforma::Boton* Button1 = nullptr;
    plataforma::Boton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace cad
