/*
 * Builds three small modal dialogs whose widgets hold the answer; the editing command reads them
 * after the dialog closes. The constructors create the controls, and Aceptar and Cancelar carry
 * the modal result. Only the bar dialog remembers its choice, as a bit mask that passes between
 * the boxes and the registry through Mascara and PonMascara. The node dialog starts with fixed
 * settings, and the wind dialog gives back the raw cell texts.
 */
#include "mainwindow/FormulariosOpciones.h"

#include "mainwindow/ResaltaAlPasar.h"

#include "model/Estructura.h"
#include "model/Parametros.h"
#include "model/Registro.h"
#include "platform/ui/Texto.h"

#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

using plataforma::AQString;
using plataforma::Boton;

namespace {

// The stretch goes in first, so the buttons sit at the right end. Neither the row nor its buttons
// have a parent yet; they get the dialog as parent when the caller adds the row to the dialog's
// layout.
QHBoxLayout* Botones(QWidget* f, std::initializer_list<QWidget*> botones) {
    auto* l = new QHBoxLayout;
    l->addStretch(1);
    for (QWidget* b : botones) l->addWidget(b);
    (void)f;
    return l;
}

}  // namespace

// ------------------------------------------------------------ equalise bars

const std::array<const char*, TIgualaBarraLignovaFormulario::NumeroCasillas> TIgualaBarraLignovaFormulario::Textos = {
    "Copiar Articulaciones",  "Copiar Clase",
    "Copiar Tabla ó b x h",   "Copiar Geometría y Zona Vértice",
    "Copiar Porcentaje de Flechas", "Copiar Separación y Medios de Unión",
    "Copiar Coeficientes de Pandeo", "Copiar Material",
    "Copiar Longitud Vuelco", "Copiar ángulo Beta",
    "Copiar Fuego",           "Copiar Grupo"};

TIgualaBarraLignovaFormulario::TIgualaBarraLignovaFormulario(QWidget* propietario) : Formulario(propietario) {
    setObjectName("IgualaBarraLignovaFormulario");
    FijaTitulo("Igualar Barras");
    auto* l = new QVBoxLayout(this);
    // The position in Textos fixes the bit as well as the place on screen. Changing the order of
    // the texts would give masks already saved in the registry another meaning.
    for (int i = 0; i < NumeroCasillas; ++i) {
        auto* c = new QCheckBox(AQString(Textos[static_cast<size_t>(i)]));
        c->setProperty("Tag", i + 1);
        ResaltaAlPasar(c);
        Casillas[static_cast<size_t>(i)] = c;
        l->addWidget(c);
    }
    // These two get no modal result, unlike Aceptar and Cancelar, so pressing them changes the
    // boxes and leaves the dialog open.
    SiATodosButton = new Boton("Sí a todos");
    NoATodosButton = new Boton("No a todos");
    AceptarButton = new Boton("Aceptar", nullptr, plataforma::mrOk);
    CancelarButton = new Boton("Cancelar", nullptr, plataforma::mrCancel);
    AceptarButton->setDefault(true);
    l->addLayout(Botones(this, {SiATodosButton, NoATodosButton}));
    l->addLayout(Botones(this, {AceptarButton, CancelarButton}));
    // With twelve boxes this is 4096 − 1 = 4095, all twelve bits set.
    connect(SiATodosButton, &Boton::Click, this, [this] { PonMascara((1 << NumeroCasillas) - 1); });
    connect(NoATodosButton, &Boton::Click, this, [this] { PonMascara(0); });
    std::string guardada;
    // Restored before the toggled signals are connected, so loading the mask does not write it
    // back box by box. With no saved value the boxes stay unchecked.
    if (LeeCadenaRegistro("IgualaBarra", guardada) == 0 && !guardada.empty()) PonMascara(TextoAEntero(guardada));
    // The choice is kept however the dialog ends, so it is written as it changes.
    for (QCheckBox* c : Casillas)
        connect(c, &QCheckBox::toggled, this, [this] { GrabaCadenaRegistro("IgualaBarra", std::to_string(Mascara())); });
}

// Box i adds 1 << i, so the first and the fourth box checked give 1 + 8 = 9.
int TIgualaBarraLignovaFormulario::Mascara() const {
    int m = 0;
    for (int i = 0; i < NumeroCasillas; ++i)
        if (Casillas[static_cast<size_t>(i)]->isChecked()) m |= 1 << i;
    return m;
}

// Sets every box, clearing those whose bit is 0; bits above the twelfth are ignored. Once the
// constructor has connected the boxes, each one that really changes saves the mask of that moment,
// and the last save holds the complete choice.
void TIgualaBarraLignovaFormulario::PonMascara(int mascara) {
    for (int i = 0; i < NumeroCasillas; ++i) Casillas[static_cast<size_t>(i)]->setChecked((mascara >> i) & 1);
}

// ------------------------------------------------------------ equalise nodes

TIgualarNudosFormulario::TIgualarNudosFormulario(const TTodaLaEstructura& estructura, QWidget* propietario)
    : Formulario(propietario) {
    setObjectName("IgualarNudosFormulario");
    FijaTitulo("Igualar Nudos");
    auto* l = new QVBoxLayout(this);
    IgualarCoaccionCheckBox = new QCheckBox(AQString("Igualar tipo de coacción"));
    IgualarCoaccionCheckBox->setChecked(true);
    IgualarComponenteXCheckBox = new QCheckBox(AQString("Igualar componente X"));
    IgualarComponenteYCheckBox = new QCheckBox(AQString("Igualar componente Y"));
    IgualarComponenteZCheckBox = new QCheckBox(AQString("Igualar componente Z"));
    // In a flat structure the box is disabled and, never having been checked, reads as false, so
    // the caller gets no request to copy Z.
    IgualarComponenteZCheckBox->setEnabled(estructura.ESTRUCTURAESPACIAL);
    for (QCheckBox* c : {IgualarCoaccionCheckBox, IgualarComponenteXCheckBox, IgualarComponenteYCheckBox,
                         IgualarComponenteZCheckBox})
        l->addWidget(c);
    AceptarButton = new Boton("Aceptar", nullptr, plataforma::mrOk);
    CancelarButton = new Boton("Cancelar", nullptr, plataforma::mrCancel);
    AceptarButton->setDefault(true);
    l->addLayout(Botones(this, {AceptarButton, CancelarButton}));
}

// ------------------------------------------------------ transverse moments

TGenerarMomentosTransversalesFormulario::TGenerarMomentosTransversalesFormulario(const std::string& unidadFuerza,
                                                                                 QWidget* propietario)
    : Formulario(propietario) {
    setObjectName("GenerarMomentosTransversalesFormulario");
    FijaTitulo("Generación de Momentos Transversales");
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(AQString("Válido para pilares empotrados en cimentación en sentido transversal")));
    Rejilla = new QTableWidget(2, 2);
    Rejilla->horizontalHeader()->hide();
    Rejilla->verticalHeader()->hide();
    // The force unit comes from the caller, so the label matches the units in use: "kN" gives
    // "(kN/m²)".
    const std::string filas[2] = {"Presión Local del Viento en Pared (" + unidadFuerza + "/m²)",
                                  "Ancho de Carga del Viento"};
    for (int f = 0; f < 2; ++f) {
        auto* t = new QTableWidgetItem(AQString(filas[f]));
        // Only the value column can be edited; the label cells lose the editable flag and keep
        // their other flags.
        t->setFlags(t->flags() & ~Qt::ItemIsEditable);
        Rejilla->setItem(f, 0, t);
        // The empty item is needed: QTableWidget returns null for a cell without an item, and
        // PresionViento and AnchoCarga use item(f, 1) without a test.
        Rejilla->setItem(f, 1, new QTableWidgetItem);
    }
    // Done after the labels are in place, since the width is taken from their contents.
    Rejilla->resizeColumnToContents(0);
    l->addWidget(Rejilla);
    AceptarButton = new Boton("Aceptar", nullptr, plataforma::mrOk);
    CancelarButton = new Boton("Cancelar", nullptr, plataforma::mrCancel);
    l->addLayout(Botones(this, {AceptarButton, CancelarButton}));
}

// Rows and columns count from 0 here. A cell left alone gives an empty string; nothing checks that
// the text is a number.
std::string TGenerarMomentosTransversalesFormulario::PresionViento() const {
    return plataforma::DeQString(Rejilla->item(0, 1)->text());
}

std::string TGenerarMomentosTransversalesFormulario::AnchoCarga() const {
    return plataforma::DeQString(Rejilla->item(1, 1)->text());
}
