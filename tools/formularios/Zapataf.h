// "Datos de la Placa de Anclaje y Zapata": the base plate, stiffener, anchor
// rods and footing sizes of one support, edited on the footing record's value
// block. However the form is closed its edits are kept, and only the boxes the
// user changed are read back: a value the box shows rounded stays exact.
#pragma once

#include "model/Clases.h"
#include "tools/formularios/FormulariosDatos.h"

#include <array>
#include <string>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

class TfrmZapata : public plataforma::Formulario {
public:
    // `valores`: the footing record's block of ValoresPlacaZapata values.
    TfrmZapata(TValorPlaca* valores, QWidget* propietario = nullptr);

    QButtonGroup* EjePlacaPilarRadioGroup;
    QRadioButton *CoincidenRadio, *GiradosRadio;
    QLabel *CoincidenImagen, *GiradosImagen;
    QLabel* ZapataImagen;  // the plate on its footing
    QLineEdit *AnchoPlacaBaseEdit, *LargoPlacaBaseEdit, *EspesorPlacaBaseEdit;
    QLineEdit *nrpEdit, *drpEdit, *lrpEdit;
    QLineEdit *EspesorCartelaEdit, *AlturaCartelaEdit;
    QLineEdit *nrtEdit, *drtEdit, *lrtEdit;
    QLineEdit *LYEdit, *LZEdit, *HXEdit;
    plataforma::Boton *ImprimirBoton, *CerrarBoton;

    // The block into the boxes (each time the form is shown).
    void FormShow();
    void EjePlacaPilarRadioGroupClick();
    // The edited boxes into the block (whenever the form closes).
    void FormClose();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TValorPlaca* valores_;
    struct Campo {
        QLineEdit* caja;
        int indice;
        bool real;
        std::string mostrado;  // the text the box got from the block
    };
    std::vector<Campo> campos_;
    bool escrito_ = false;
};

// Opens the form on the block, modally, and frees it; always 1.
int MuestraDatosZapata(TValorPlaca* valores, QWidget* propietario = nullptr,
                       const herramientas::MostradorFormulario& muestra = herramientas::MuestraModal);
