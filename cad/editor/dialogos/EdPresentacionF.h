// The editor of a presentation or picture entity: "Editor de Presentaciones",
// its file, point, slide index, layer and (hidden) phase, on a working copy
// that the opener applies or stores after "&Aceptar".
#pragma once

#include "cad/core/entities/Entidades.h"
#include "platform/ui/Formulario.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace cad {

class TEditaPresentacionF : public plataforma::Formulario {
public:
    explicit TEditaPresentacionF(QWidget* propietario = nullptr);
    PRESENTACIOND Presentacion;

    QLineEdit* Edit1;
    plataforma::Boton* Button3;
    QLineEdit* X;
    QLineEdit* Y;
    QLineEdit* Indice;
    QComboBox* CapasCombo;
    QWidget* FasePanel;
    QLineEdit* FaseEdit;
    plataforma::Boton* Button1;
    plataforma::Boton* Button2;

    void FormShow();
    // Reads the fields back into the working copy; false (with the conversion
    // message, the form staying open) when a number field holds no number.
    bool FormClose();
    void Button3Click();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
};

}  // namespace cad
