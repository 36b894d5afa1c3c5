// File dialogs for structures: open and save with a live preview of the
// selected file (its title, program and whether it is spatial) beside the
// file list, and the export to the partner timber program with its
// "Ignorar geometría" switch.
#pragma once

#include "platform/ui/DialogoFichero.h"
#include "platform/ui/Formulario.h"

class QCheckBox;
class QFrame;
class QLabel;
class QToolButton;
class TRizivOZU;

class TOpenKSEDialog : public plataforma::DialogoFichero {
public:
    explicit TOpenKSEDialog(QWidget* propietario = nullptr, Tipo tipo = Tipo::Abrir);

    // Some hosts set it; the dialog itself does not read it.
    bool Solo2D = false;

    QFrame* PanelPrincipalCompleto;
    QLabel* PictureLabel;
    QToolButton* PreviewButton;
    QLabel* DescripcionLabel;
    QLabel* ProgramaLabel;
    QCheckBox* CheckBox;
    QFrame* PaintPanel;
    TRizivOZU* RizivOZU;

    bool Execute() { return Ejecuta(); }
    // The panel for the file now selected (every selection change).
    void DoSelectionChange(const std::string& nombre);
    // The "3D" box shows the previewed structure; the user cannot change it.
    void CheckBoxClick();
    // The preview window, built and loaded (not shown): the caller shows it.
    plataforma::Formulario* CreaPreview();
    // Shows the preview window modally and frees it.
    void PreviewClick();
};

class TSaveKSEDialog : public TOpenKSEDialog {
public:
    explicit TSaveKSEDialog(QWidget* propietario = nullptr) : TOpenKSEDialog(propietario, Tipo::Guardar) {}
};

class TSaveLumbrixDialog : public plataforma::DialogoFichero {
public:
    explicit TSaveLumbrixDialog(QWidget* propietario = nullptr);
    QFrame* PanelPrincipalCompleto;
    QCheckBox* CheckBox;
    QLabel* Imagen;
    bool Execute() { return Ejecuta(); }
    // Checked unless the user cleared it: the partner's first geometry is not reused.
    bool DaIgnorarGeometria() const;
};
