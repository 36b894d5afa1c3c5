// The settings dialogs of the main window: the folders of the section tables
// and of the work files (the stored folder layout), and the sizes and layer
// names of the DXF drawings (BRISVAN.CFG in the tables folder).
#pragma once

#include "model/Configuracion.h"
#include "platform/ui/Formulario.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

class TConfiguraDirectoriosFormulario : public plataforma::Formulario {
public:
    explicit TConfiguraDirectoriosFormulario(QWidget* propietario = nullptr);

    QLineEdit *TablasEdit, *TemporalesEdit;
    QPushButton *TablasBoton, *TemporalesBoton;
    plataforma::Boton *ConfiguraAutomaticaButton, *OKBtn, *CancelBtn;

    // Both folders under the user's own data folder (created when missing):
    // the program folder may not be written.
    void ConfiguraAutomaticaButtonClick();
    // Both folders must exist; then the layout is stored and the form ends with OK.
    void OKBtnClick();
    // The folder dialog of the browse buttons (tests replace it): empty when cancelled.
    std::function<std::string(const std::string& titulo, const std::string& inicial)> EligeCarpeta;
};

class TConfiguraDXFFormulario : public plataforma::Formulario {
public:
    explicit TConfiguraDXFFormulario(QWidget* propietario = nullptr);

    TConfiguraDXF Configuracion;
    QTableWidget* ConfiguraDXFtsGrid;
    plataforma::Boton *OKBtn, *CancelBtn;

    // Row r (1..13) of the grid: its caption and its value text.
    std::string Valor(int fila) const;
    void FijaValor(int fila, const std::string& texto);
    // Reads the grid (reals accept a comma; not a number: 0), writes the file, ends with OK.
    void OKBtnClick();
};
