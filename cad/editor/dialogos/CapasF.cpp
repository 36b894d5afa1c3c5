/*
 * Lets the user choose a layer's colour, line type and thickness, with painted samples of the
 * first two. Double-clicking a sample opens a selector that starts from the current choice; its
 * result is taken only on OK, and DibujaMuestras then repaints both samples. Colours are listed as
 * RGB but held with red in the low byte, so they are converted before being compared or stored.
 * The dash length is the one value that goes directly to the current drawing.
 */
#include "cad/editor/dialogos/CapasF.h"
#include "cad/editor/dialogos/Botones.h"

#include "cad/core/entities/Dibujo.h"
#include "cad/core/entities/Editor.h"
#include "cad/editor/dialogos/TipoLinF.h"
#include "platform/ui/Texto.h"
#include "platform/ui/UtilidadesUI.h"

#include <QtWidgets/QColorDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace cad {

using plataforma::AQString;
using plataforma::Boton;
using plataforma::TColor;

// The index fixes the cell's place in the grid. Values must not repeat, because Elige checks every
// cell whose colour matches.
const unsigned COLORES_SELECTOR[40] = {
    0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333335, 0x333333,
    0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
    0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x999999,
    0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
    0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF};

namespace {

// RGB to the class library's 0x00BBGGRR.
TColor DeRgb(unsigned rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

// The mask keeps the text at six digits, so with the # and the terminator it needs 8 of the 16
// bytes.
std::string Hexadecimal(unsigned rgb) {
    char b[16];
    std::snprintf(b, sizeof b, "#%06X", rgb & 0xFFFFFF);
    return b;
}

}  // namespace

TColoresForma::TColoresForma(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("ColoresForma");
    FijaTitulo("Selecci\xF3n de colores");
    auto* columna = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(AQString("Colores"), this);
    auto* rejilla = new QGridLayout(grupo);
    rejilla->setSpacing(2);
    Automatico = new QToolButton(grupo);
    Automatico->setText("Automatic");
    Automatico->setToolTip("Automatic");
    Automatico->setCheckable(true);
    Automatico->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Automatic chooses 0, the same value as the black cell, so afterwards that cell is the one
    // shown as checked.
    connect(Automatico, &QToolButton::clicked, this, [this] { Elige(TColor{0}); });
    rejilla->addWidget(Automatico, 0, 0, 1, 8);
    for (int i = 0; i < 40; ++i) {
        auto* c = new QToolButton(grupo);
        c->setObjectName(QString("Celda%1").arg(i));
        c->setFixedSize(22, 22);
        c->setCheckable(true);
        const unsigned rgb = COLORES_SELECTOR[i];
        c->setToolTip(AQString(Hexadecimal(rgb)));
        // Padded with zeros to six hex digits, since the style sheet needs the full form: 0x80
        // becomes 000080.
        c->setStyleSheet(QString("QToolButton { background-color: #%1; border: 1px solid #808080; }"
                                 "QToolButton:checked { border: 2px solid #000080; }")
                             .arg(rgb, 6, 16, QChar('0')));
        // rgb is captured by value because it ends with the loop pass. As an example of the
        // conversion, 0x993300 is passed on as 0x003399.
        connect(c, &QToolButton::clicked, this, [this, rgb] { Elige(DeRgb(rgb)); });
        // Row 0 belongs to Automatic, so the cells fill rows 1 to 5: cell 10 goes to row 2, column
        // 2.
        rejilla->addWidget(c, 1 + i / 8, i % 8);
        Celdas.push_back(c);
    }
    MasColores = new QToolButton(grupo);
    MasColores->setText("More Colors...");
    MasColores->setToolTip("More Color");
    MasColores->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A cancelled colour dialog returns an invalid colour, and the earlier choice stays. With
    // nothing chosen yet it opens on black.
    connect(MasColores, &QToolButton::clicked, this, [this] {
        const QColor inicial = plataforma::AQColor(Seleccionado.value_or(0));
        const QColor c = QColorDialog::getColor(inicial, this);
        if (c.isValid()) Elige(plataforma::DeQColor(c));
    });
    rejilla->addWidget(MasColores, 6, 0, 1, 8);
    columna->addWidget(grupo);
    columna->addLayout(FilaAceptarCancelar(this, Aceptar, Cancelar));
}

// Sets the state of all 40 cells, so it needs the finished grid. A colour outside the palette, or
// none, leaves them all unchecked. Clicking the checked cell again would toggle it off, but this
// call checks it back on.
void TColoresForma::Elige(std::optional<TColor> color) {
    Seleccionado = color;
    for (int i = 0; i < 40; ++i) Celdas[static_cast<size_t>(i)]->setChecked(color && *color == DeRgb(COLORES_SELECTOR[i]));
    Automatico->setChecked(false);
}

TCapasForma::TCapasForma(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("CapasForma");
    FijaTitulo("Gesti\xF3n de capas");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FijaTamanoCliente(439, 339);
    auto* rejilla = new QGridLayout(this);
    int fila = 0;
    // Captures fila by reference and labels the current row; the last widget placed in a row
    // advances the counter. A new field has to keep that order or its label lands on another row.
    auto Etiqueta = [&](const char* texto) { rejilla->addWidget(new QLabel(AQString(texto), this), fila, 0); };
    Etiqueta("Nombre");
    Nombre = new QLineEdit(this);
    Nombre->setObjectName("Nombre");
    rejilla->addWidget(Nombre, fila++, 1, 1, 3);
    Etiqueta("Color");
    ImageColor = new Muestra(137, 26, this);
    ImageColor->setObjectName("ImageColor");
    ImageColor->AlPulsarDoble = [this] { ImageColorDblClick(); };
    rejilla->addWidget(ImageColor, fila++, 1, 1, 3);
    Etiqueta("Tipo de l\xEDnea");
    ImageLinea = new Muestra(137, 26, this);
    ImageLinea->setObjectName("ImageLinea");
    ImageLinea->AlPulsarDoble = [this] { ImageLineaDblClick(); };
    rejilla->addWidget(ImageLinea, fila++, 1, 1, 3);
    Desactiva = new QCheckBox(AQString("Desactiva"), this);
    Desactiva->setObjectName("Desactiva");
    rejilla->addWidget(Desactiva, fila++, 1, 1, 3);
    Etiqueta("Espesor");
    Espesor = new QLabel("1", this);
    Espesor->setObjectName("Espesor");
    rejilla->addWidget(Espesor, fila, 1);
    BajaEspesor = new QToolButton(this);
    BajaEspesor->setArrowType(Qt::DownArrow);
    SubeEspesor = new QToolButton(this);
    SubeEspesor->setArrowType(Qt::UpArrow);
    connect(BajaEspesor, &QToolButton::clicked, this, [this] { CSpinButton1DownClick(); });
    connect(SubeEspesor, &QToolButton::clicked, this, [this] { CSpinButton1UpClick(); });
    rejilla->addWidget(BajaEspesor, fila, 2);
    rejilla->addWidget(SubeEspesor, fila++, 3);
    Etiqueta("Tama\xF1o");
    TamanowwDBSpinEdit = new QSpinBox(this);
    TamanowwDBSpinEdit->setObjectName("TamanowwDBSpinEdit");
    TamanowwDBSpinEdit->setRange(1, 1000);
    TamanowwDBSpinEdit->setSingleStep(1);
    TamanowwDBSpinEdit->setValue(std::clamp(DibujoActual().TamanoTrazo, 1, 1000));
    // Connected after the first setValue, so building the dialog does not write the clamped value
    // back to the drawing.
    connect(TamanowwDBSpinEdit, &QSpinBox::textChanged, this, [this] { TamanowwDBSpinEditChange(); });
    rejilla->addWidget(TamanowwDBSpinEdit, fila++, 1);
    rejilla->setRowStretch(fila++, 1);
    rejilla->addLayout(FilaAceptarCancelar(this, Button1, Button2, "&Aceptar", "&Cancelar"), fila, 0, 1, 4);
}

// The samples wait until the dialog is shown because the opener sets ColorElegido and
// TipoLineaElegido after construction.
void TCapasForma::showEvent(QShowEvent* e) {
    plataforma::Formulario::showEvent(e);
    DibujaMuestras();
}

void TCapasForma::DibujaMuestras() {
    plataforma::Lienzo& c = ImageColor->Lienzo();
    c.brocha = {ColorElegido, plataforma::EstiloBrocha::Solido};
    c.FillRect({0, 0, ImageColor->width(), ImageColor->height()});
    ImageColor->Refresca();
    plataforma::Lienzo& l = ImageLinea->Lienzo();
    l.brocha = {0xFFFFFF, plataforma::EstiloBrocha::Solido};
    l.pluma = {0x000000, 1, plataforma::EstiloPluma::Solido, plataforma::ModoPluma::Copia};
    // Only types 2 and 3 have a pattern here; any other number is drawn solid.
    l.Rectangle(0, 0, ImageLinea->width(), ImageLinea->height());
    // The dashes are the drawing's own, of the dash length.
    l.pluma.estilo = TipoLineaElegido == 2   ? plataforma::EstiloPluma::Rayas
                     : TipoLineaElegido == 3 ? plataforma::EstiloPluma::RayaPunto
                                             : plataforma::EstiloPluma::Solido;
    const float medio = static_cast<float>(ImageLinea->height() / 2);
    DIBUJA_LINEA(l, false, 0.0f, medio, static_cast<float>(ImageLinea->width()), medio);
    ImageLinea->Refresca();
    // Without the blocker, setting a different value would fire textChanged, whose handler writes
    // the dash length and calls this method again.
    const QSignalBlocker bloqueo(TamanowwDBSpinEdit);
    TamanowwDBSpinEdit->setValue(DibujoActual().TamanoTrazo);
}

void TCapasForma::ImageColorDblClick() {
    {
        TColoresForma colores(this);
        colores.Elige(ColorElegido);
        // OK without a new pick returns the colour passed to Elige just before, so nothing
        // changes. The inner block destroys the selector before the samples are repainted.
        if (colores.MuestraModal() == plataforma::mrOk && colores.Seleccionado) ColorElegido = *colores.Seleccionado;
    }
    DibujaMuestras();
}

// Works like the colour choice: the selector gets the present type first, and Cancel leaves
// TipoLineaElegido as it was.
void TCapasForma::ImageLineaDblClick() {
    {
        TTipoLineaForma tipo(this);
        tipo.TipoElegido = TipoLineaElegido;
        if (tipo.MuestraModal() == plataforma::mrOk) TipoLineaElegido = tipo.TipoElegido;
    }
    DibujaMuestras();
}

// The label's text is the only place the thickness is kept, so the two buttons and the opener must
// leave a number in it.
int TCapasForma::LeeEspesor() const { return EnteroInicial(plataforma::DeQString(Espesor->text())); }

// Stops at 1, as its counterpart stops at 10. The limits apply to the steps only: a label set to
// 12 is not corrected, and goes down to 11.
void TCapasForma::CSpinButton1DownClick() {
    const int e = LeeEspesor();
    if (e > 1) Espesor->setText(QString::number(e - 1));
}

void TCapasForma::CSpinButton1UpClick() {
    const int e = LeeEspesor();
    if (e < 10) Espesor->setText(QString::number(e + 1));
}

// Takes effect while the user types, before OK, because the line sample is drawn with the
// drawing's own dash length and could not show the new one otherwise.
void TCapasForma::TamanowwDBSpinEditChange() {
    DibujoActual().TamanoTrazo = EnteroInicial(plataforma::DeQString(TamanowwDBSpinEdit->text()));
    DibujaMuestras();
}

}  // namespace cad
