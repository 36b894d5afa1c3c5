// "Zona de vértice": the apex-zone data of a glued-laminated timber bar
// (double-tapered, curved or pitched cambered beam), edited on the bar's
// eight apex words. The record is written only on "&Aceptar", once every box
// holds a number; cancelling or leaving the form some other way writes nothing.
#pragma once

#include "model/Clases.h"
#include "tools/formularios/FormulariosDatos.h"

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The eight 32-bit words of a bar's apex zone, in the bar's order (the
// library's export passes them by address).
struct TDatosVertice {
    std::int32_t Tipo = 0;        // 0 not an apex zone, 1, 2 or 3
    float Ri = 0;                 // inner radius of curvature, mm
    std::uint32_t Reservado = 0;  // passes through untouched
    float Espesor = 0;            // lamination thickness t, mm
    float Alfa = 0;               // degrees
    std::int32_t Nudo = 0;        // apex node
    float Volumen = 0;            // m3
    std::int32_t Cv = 0;          // curvature class: 0 none, 1, 2
};
static_assert(sizeof(TDatosVertice) == 32, "eight 32-bit words");

class TfrmVertice : public plataforma::Formulario {
public:
    TfrmVertice(TDatosVertice& datos, QWidget* propietario = nullptr);

    QRadioButton *rbNoVertice, *rbVertice;
    QCheckBox *cbTipo1, *cbTipo2, *cbTipo3;
    QLineEdit *txtRi, *txtEspesor, *txtAlfa, *txtVertice, *txtVolumen;
    QCheckBox *cbCv1, *cbCv2;
    plataforma::Boton *btnCerrar, *Button1, *ImprimirBoton;

    // The record into the controls (when the form is first shown).
    void Carga();
    void rbNoVerticeClick();
    void rbVerticeClick();
    void TipoClick(int tipo);
    void CvClick(int cv);
    // Checks every box; writes the record and ends with OK only when all hold numbers.
    void btnCerrarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDatosVertice& datos_;
    bool cargado_ = false;
    // The rule of a type box on the other controls; `textos`: also the texts it sets.
    void AplicaTipo(int tipo, bool textos);
};

// The bar's apex words into a record and back.
TDatosVertice DatosVerticeBarra(const TBarra& b);
void AsignaDatosVertice(TBarra& b, const TDatosVertice& d);

// 1; on OK the bar's eight apex words are written.
int MuestraVerticeBarra(TBarra& barra, QWidget* propietario,
                        const herramientas::MostradorFormulario& muestra = herramientas::MuestraModal);
