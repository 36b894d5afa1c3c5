/*
 * Edits four colours and a lighting switch held in the form's own fields. Each colour has a button
 * that opens the colour dialog and, on acceptance, stores the choice and repaints the buttons. The
 * fields are read again whenever the form is shown, so a caller has to set them before that.
 */
#include "viewer/ConfiguraModeladorF.h"

#include "platform/ui/LienzoQt.h"
#include "platform/ui/Texto.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using plataforma::AQString;

TConfiguraModeladorEstructurasFormulario::TConfiguraModeladorEstructurasFormulario(QWidget* propietario)
    : plataforma::Formulario(propietario)
{
    FijaTitulo("Configuraciones");
    auto* f = new QFormLayout;
    // valor is a pointer to a member, so each button works on the field as it stands when clicked;
    // it is captured by value because the parameter is gone by then.
    const auto panel = [&](const char* texto, TColor TConfiguraModeladorEstructurasFormulario::*valor) {
        auto* b = new QPushButton(this);
        b->setFixedSize(60, 24);
        f->addRow(AQString(texto), b);
        connect(b, &QPushButton::clicked, this, [this, valor] { PanelClick(this->*valor); });
        return b;
    };
    Panel1 = panel("Color de Fondo :", &TConfiguraModeladorEstructurasFormulario::ColorFondo);
    CaraAPanel = panel("Color Caras A", &TConfiguraModeladorEstructurasFormulario::ColorCaraA);
    CaraBPanel = panel("Color Caras B", &TConfiguraModeladorEstructurasFormulario::ColorCaraB);
    TapaPanel = panel("Color Tapas", &TConfiguraModeladorEstructurasFormulario::ColorTapas);
    EfectosCheckBox = new QCheckBox(AQString("Efectos de luz"), this);
    // clicked answers only to the user, so the setChecked in FormShow does not write back to
    // EfectosLuz.
    connect(EfectosCheckBox, &QCheckBox::clicked, this, [this](bool si) { EfectosLuz = si ? 1 : 0; });
    f->addRow(EfectosCheckBox);
    AceptarButton = new plataforma::Boton("Aceptar", this, plataforma::mrOk);
    CancelarButton = new plataforma::Boton("Cancelar", this, plataforma::mrCancel);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(AceptarButton);
    botones->addWidget(CancelarButton);
    auto* l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(botones);
    EligeColor = [this](TColor& color) {
        const QColor q = QColorDialog::getColor(plataforma::AQColor(color), this);
        // A cancelled dialog returns an invalid colour; color is then left untouched.
        if (!q.isValid()) return false;
        color = plataforma::DeQColor(q);
        return true;
    };
}

void TConfiguraModeladorEstructurasFormulario::FormShow()
{
    const auto pinta = [](QPushButton* b, TColor c) {
        b->setStyleSheet(QString("background-color: %1; border: 1px solid black;").arg(plataforma::AQColor(c).name()));
    };
    pinta(Panel1, ColorFondo);
    pinta(CaraAPanel, ColorCaraA);
    pinta(CaraBPanel, ColorCaraB);
    pinta(TapaPanel, ColorTapas);
    EfectosCheckBox->setChecked(EfectosLuz == 1);
}

void TConfiguraModeladorEstructurasFormulario::PanelClick(TColor& valor)
{
    // The dialog works on a copy, so the field changes only when a colour was accepted.
    TColor c = valor;
    if (EligeColor && EligeColor(c)) {
        valor = c;
        FormShow();
    }
}

void TConfiguraModeladorEstructurasFormulario::showEvent(QShowEvent* e)
{
    FormShow();
    plataforma::Formulario::showEvent(e);
}
