// The section-table editors: TEditaTablasFormulario edits a main table (its
// sizes in a grid of 27 columns), TEditaTablas2Formulario a table derived
// from another. Both save through TTablaPerfil::Graba, which writes beside and
// renames, so a calculation reading the old files keeps them whole.
#pragma once

#include "model/RutinasAuxiliares2002.h"
#include "platform/ui/DialogosInforme.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/Informe.h"
#include "platform/ui/Rejilla.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <functional>
#include <optional>
#include <string>

// User tables are saved under 101 to 999; the program's own (up to 30) never in place.
bool NumeroTablaUsuario(int numero);

class TEditaTablasFormulario : public plataforma::Formulario {
public:
    TEditaTablasFormulario(QWidget* propietario, int numero, TTodasLasTablas& tablas);

    int NumeroTablaEditada;
    TTodasLasTablas& ConjuntoTablas;
    bool GuardarPermitido;

    QLineEdit* DescripcionEdit;
    QLabel* NumTablaLabel;
    QComboBox* TipoSeccionwwDBComboBox;
    QLineEdit* GrupowwDBEdit;
    plataforma::Rejilla* EditaTablatsGrid;
    plataforma::Boton *AnadirButton, *BorrarButton, *GenerarButton, *OrdenarButton, *GuardarComoButton,
        *CancelarButton, *GuardarButton, *ImprimirButton;

    void MuestraTabla(int numero);
    // False (told to the user) when the files could not be written.
    bool GuardaTabla(int numero);
    void AnadirButtonClick();
    void BorrarButtonClick();
    void GenerarButtonClick();
    void OrdenarButtonClick();
    void GuardarComoButtonClick();
    void GuardarButtonClick();
    // Heading of column 16 or 17: the plastic moduli from the elastic ones.
    void EditaTablatsGridHeadingClick(int columna);
    // The table's report: A4 landscape, a page header with the table's name,
    // number, date and column headings, one line a section.
    plataforma::Informe InformeTabla() const;
    // The report on the printer of the setting Impresora, or the destination
    // given (a path ending in ".pdf" writes a PDF). False when not printed.
    bool ImprimeTabla(const std::string& destino = "");
    // The "Imprimir" button: the report in the preview, from which it is printed or exported.
    void ImprimirTablaActionExecute();
    // Seam for tests: shows the preview (modally by default).
    std::function<void(plataforma::VentanaVistaPreviaInforme&)> MuestraVistaPrevia;
    // The report's values: the text of the grid for a variable name and a
    // record (from 0), and whether the records end before `registro`.
    std::string ImprimeTablafrReportGetValue(const std::string& variable, int registro) const;
    bool TablasfrxUserDataSetCheckEOF(int registro) const;

    // Answers of the two input boxes, for tests (unset: the box is shown).
    std::optional<std::string> RespuestaNumero, RespuestaCoeficiente;

private:
    std::optional<std::string> Pide(std::optional<std::string>& guion, const char* titulo, const char* texto,
                                    const char* porDefecto);
};

class TEditaTablas2Formulario : public plataforma::Formulario {
public:
    TEditaTablas2Formulario(QWidget* propietario, int numero, TTodasLasTablas& tablas);

    int NumeroTablaEditada;
    TTodasLasTablas& ConjuntoTablas;
    bool GuardarPermitido;

    QLineEdit* DescripcionEdit;
    QLabel* NumTablaLabel;
    QComboBox* PerfilBasewwDBComboBox;
    QButtonGroup* NumeroPiezasRadioGroup;
    QCheckBox* RotadoCheckBox;
    QComboBox* PosicionPresillaswwDBComboBox;
    QButtonGroup* DisposicionRadioGroup;
    plataforma::Boton *GuardarComoButton, *CancelarButton, *GuardarButton;

    bool GuardaTabla(int numero);
    void GuardarComoButtonClick();
    void GuardarButtonClick();
    void NumeroPiezasRadioGroupClick();

    std::optional<std::string> RespuestaNumero;
};
