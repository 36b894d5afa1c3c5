// Timber design data of a bar that the bar grid cannot hold: the built-up
// piece ("Pieza"), the variable depth ("Canto variable") and the faces
// exposed to fire ("Fuego"), each a small modal form on a record of its own,
// with the openers that copy a bar's fields into the record and back on OK.
// A form writes its record only on "&Aceptar", after every field was checked.
#pragma once

#include "model/Clases.h"
#include "tools/formularios/FormulariosDatos.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

// ---- built-up piece

struct TDatosPieza {
    int Pieza = 0;     // 0 simple, 1 double with material axis z, 2 double with axis y
    int Conector = 1;  // 1 spacer blocks, 2 battens
    int Union = 2;     // 1 glued, 2 nailed, 3 bolted
    float Separacion = 0;  // s, mm
    float Distancia = 0;   // L1, mm
};

class TfrmPieza : public plataforma::Formulario {
public:
    TfrmPieza(TDatosPieza& datos, QWidget* propietario = nullptr);

    QRadioButton *rbSimple, *rbDoble;
    QLabel* PiezaImagen;  // one piece or two, as chosen
    QCheckBox *cbEjeMaterial_Z, *cbEjeMaterial_Y;
    QLineEdit *txtSeparacion, *txtDistancia;
    QCheckBox *cbTipo_Conector_1, *cbTipo_Conector_2;
    QCheckBox *cbUnion_Conector_1, *cbUnion_Conector_2, *cbUnion_Conector_3;
    plataforma::Boton *btnAceptar, *btnCancelar, *ImprimirBoton;

    // The record into the controls (done when the form is shown).
    void Carga();
    void rbSimpleClick();
    void rbDobleClick();
    // Checks the fields; writes the record and closes with OK only when all are valid.
    void btnAceptarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDatosPieza& datos_;
    bool cargado_ = false;
};

// ---- variable depth

struct TDatosCanto {
    int Tipo = 0;           // 0 constant, 1 variable
    float CantoMayor = 0;   // depth at j, mm
    float CantoMenor = 0;   // depth at i, mm
    int Borde = 2;          // 1 parallel edge in tension, 2 inclined edge
};

class TfrmCanto : public plataforma::Formulario {
public:
    TfrmCanto(TDatosCanto& datos, QWidget* propietario = nullptr);

    QRadioButton *rbConstante, *rbVariable;
    QLabel* CantoImagen;
    QLineEdit *txtCanto_menor, *txtCanto_mayor;
    QCheckBox *cbBorde_Paralelo, *cbBorde_Inclinado;
    plataforma::Boton *btnAceptar, *btnCancelar;

    void Carga();
    void rbConstanteClick();
    void rbVariableClick();
    void btnAceptarClick();

    // The bar the depths are for ("Barra 7"), named when a depth is refused.
    std::string NombreBarra;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDatosCanto& datos_;
    bool cargado_ = false;
};

// ---- fire

class TFuegoFormulario : public plataforma::Formulario {
public:
    // `barra`: a copy of the bar, whose two fire fields "&Aceptar" sets.
    TFuegoFormulario(TBarra& barra, QWidget* propietario = nullptr);

    QLabel* BarraLabel;
    std::array<QCheckBox*, 4> CaraExpuestaCheckBox{};  // tags 1 bottom, 2 right, 4 top, 8 left
    std::array<QFrame*, 4> CaraQuemada{};
    QLabel* RecubrimientoLabel;
    QComboBox* RecubrimentowwDBComboBox;
    plataforma::Boton *btnAceptar, *btnCancelar;

    void CaraClick(int i);
    void btnAceptarClick();

private:
    TBarra& barra_;
};

// The faces' tags, in the order of the boxes.
inline constexpr int EtiquetasCarasFuego[4] = {1, 2, 4, 8};

// ---- openers (the bar grid's buttons and the library's exports)

// 1 on OK (the bar's piece fields written), else 0.
int MuestraPiezaMaderaBarra(TBarra& barra, QWidget* propietario,
                            const herramientas::MostradorFormulario& muestra = herramientas::MuestraModal);
// 1; on OK the four depth fields are written.
int MuestraCantoVariableBarra(TBarra& barra, QWidget* propietario,
                              const herramientas::MostradorFormulario& muestra = herramientas::MuestraModal);
// 1; on OK the two fire fields are written.
int MuestraFuegoBarra(TBarra& barra, QWidget* propietario,
                      const herramientas::MostradorFormulario& muestra = herramientas::MuestraModal);
