// The small dialogs of the main window: the support restraint of a node, the
// unit system, the uniform temperature change, the floating list of load
// cases, the choice of listing chapters, the two-way choice of how bars are
// defined and the new structure. Each is created by the command
// that needs it, read and freed (the load-case list stays open until closed).
#pragma once

#include "platform/ui/Formulario.h"

#include <array>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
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

// "Autodimensionamiento / Comprobación": a two-way choice (item 0 or 1),
// whose caption and items the command that opens it may set.
class TPeticionAutodimensionamientoBarrasFormulario : public plataforma::Formulario {
public:
    explicit TPeticionAutodimensionamientoBarrasFormulario(QWidget* propietario);
    QButtonGroup* RadioGroup1;
    plataforma::Boton *OKBtn, *CancelBtn;
    void CambiaTextos(const std::string& titulo, const std::string& opcion0, const std::string& opcion1);
    int Opcion() const;
};

// "Nueva Estructura": the file's name and folder and, in mode 2, plane or
// spatial. "Aceptar" closes only on a folder that exists and a name that is
// free (or overwritten on the user's word); the folder is remembered in the
// registry text "DirectorioTrabajo" whenever the form closes.
class TNuevaEstructuraFormulario : public plataforma::Formulario {
public:
    TNuevaEstructuraFormulario(QWidget* propietario, int modo);
    ~TNuevaEstructuraFormulario() override;
    QLineEdit* NombreFicheroEdit;
    QLineEdit* DirectorioTrabajoEdit;
    QPushButton* DirectorioTrabajoBoton;
    QButtonGroup* PlanaEspacialRadioGroup;
    QWidget* PlanaEspacialGrupo;
    plataforma::Boton *OKBtn, *CancelBtn;
    // The folder's browse dialog (tests answer it); empty: cancelled.
    std::function<std::string(const std::string& inicial)> EligeCarpeta;
    // The chosen file: folder, "/", name and ".kse" (file-system bytes).
    std::string NombreCompleto;
    bool Espacial() const;

    void OKBtnClick();
    void DirectorioTrabajoBotonClick();
};
