// Small dialogs that edit one setting each: the running object-snap mode, the
// point marker, the animation resolution and the named views. The opener
// fills their controls and reads them back after OK.
#pragma once

#include "platform/ui/Formulario.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <string>

namespace cad {

// Item k (1 to 10) of the snap modes is the value 2^(k-1); item 0 is none.
inline constexpr int NUMERO_MODOS_DESIGNACION = 11;
int ValorModoDesignacion(int item);
// The item of a mode: its highest bit set, 0 for none.
int ItemModoDesignacion(int modo);

class TRefentF : public plataforma::Formulario {
public:
    explicit TRefentF(QWidget* propietario);
    int Elegido() const { return Grupo->checkedId(); }
    void Elige(int item);

    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* Grupo = nullptr;
    plataforma::Boton* Button1 = nullptr;
    plataforma::Boton* Button2 = nullptr;
};

class TEstiloPuntoFormulario : public plataforma::Formulario {
public:
    explicit TEstiloPuntoFormulario(QWidget* propietario);

    QCheckBox* CheckBox1 = nullptr;
    // The size, 1 to 50 (the edit and its up-down in one control).
    QSpinBox* UpDown1 = nullptr;
    plataforma::Boton* Button1 = nullptr;
    plataforma::Boton* Button2 = nullptr;
};

// Shows the point-style dialog for a marker mode and size; on OK they take the
// chosen ones (34, a circle with a cross, or 0) and the result is true.
bool EligeEstiloPunto(QWidget* propietario, int& modo, int& tamano);

class TVelAnima_F : public plataforma::Formulario {
public:
    TVelAnima_F(int valor, QWidget* propietario);
    void FormCreate();
    void TrackBar1Change();
    void MuestraValor();

    int Valor = 0;
    QLabel* Mensaje = nullptr;
    QSlider* TrackBar1 = nullptr;
    plataforma::Boton* Button1 = nullptr;
    plataforma::Boton* Button2 = nullptr;
};

class TVistasF : public plataforma::Formulario {
public:
    explicit TVistasF(QWidget* propietario);
    void FormShow();
    void ComboBox1Change();
    void Edit1Change();
    void Button3Click();

    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    plataforma::Boton* Button3 = nullptr;
    plataforma::Boton* Button1 = nullptr;
    plataforma::Boton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};

// "La vista existe, redefinir" (Yes and No); the button code, 6 for Yes.
int PREGUNTA_REDEFINIR_VISTA();
// The current window as the view of that name (added or redefined).
void DEFINE_VISTA(const std::string& nombre);
// VISTA: the named-views dialog over the main window; 1 when it closed with OK.
int MUESTRA_VISTAS();

}  // namespace cad
