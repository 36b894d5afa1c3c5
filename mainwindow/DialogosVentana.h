// The small dialogs of the main window: the support restraint of a node, the
// unit system, the uniform temperature change, the floating list of load
// cases and the choice of listing chapters. Each is created by the command
// that needs it, read and freed (the load-case list stays open until closed).
#pragma once

#include "platform/ui/Formulario.h"

#include <array>
#include <string>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;
class TTodaLaEstructura;

// "Petición de Coacciones": five buttons whose tags are restraint codes.
class TPeticionCoaccionFormulario : public plataforma::Formulario {
public:
    TPeticionCoaccionFormulario(QWidget* propietario, const TTodaLaEstructura& estructura);
    std::array<QToolButton*, 5> ToolButton{};  // ToolButton1 .. ToolButton5
    QLabel* Panel1;
    // The chosen code; -1 until a button is pressed.
    int Codigo = -1;

    void FormCreate();
    void ToolButton1MouseMove(int tag);
    void ToolButton1Click(int tag);

private:
    const TTodaLaEstructura& estructura_;
};

// "Sistema de unidades": technical (0) or international (1).
class TPeticionSistemaUnidadesFormulario : public plataforma::Formulario {
public:
    TPeticionSistemaUnidadesFormulario(QWidget* propietario, int sistema);
    QButtonGroup* SistemaUnidadesRadioGroup;
    plataforma::Boton *OKBtn, *CancelBtn;
    int Sistema() const;
};

// "Variación uniforme de Temperatura" of the structure's temperature record.
class TVariacionUniformeTemperaturaFormulario : public plataforma::Formulario {
public:
    TVariacionUniformeTemperaturaFormulario(QWidget* propietario, TTodaLaEstructura& estructura);
    QLineEdit* TemperaturawwDBSpinEdit;
    QLineEdit* HipotesiswwDBSpinEdit;
    plataforma::Boton *OKBtn, *CancelBtn;
    void OKBtnClick();

private:
    TTodaLaEstructura& estructura_;
};

// "Hipótesis Carga": the floating, always-on-top list of the load cases.
class TVentanaHipotesisCargaFormulario : public QWidget {
public:
    explicit TVentanaHipotesisCargaFormulario(QWidget* propietario);
    QTableWidget* HipotesistsGrid;
    // One row per load case: its number and description, in the structure's
    // order (the owner passes its structure each time: it may have been replaced).
    void Refresca(const TTodaLaEstructura& estructura);

protected:
    void resizeEvent(QResizeEvent* e) override;
};

// "Selección de Listados": one box per listing chapter; the selection text
// has one "S" or "N" per chapter.
class TPeticionListadosFormulario : public plataforma::Formulario {
public:
    static constexpr int kCapitulos = 18;
    static constexpr int kLargoSeleccion = 26;
    TPeticionListadosFormulario(QWidget* propietario, const std::string& seleccion, const TTodaLaEstructura& estructura);
    std::array<QCheckBox*, kCapitulos> CheckBoxListado{};  // CheckBoxListado1 .. 18
    plataforma::Boton *SiTodosButton, *NoTodosButton, *OKBtn, *CancelBtn;
    std::string Seleccion;

    void SiTodosButtonClick(int tag);
    void OKBtnClick();
};
