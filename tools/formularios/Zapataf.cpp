/*
 * Edits the base plate and footing values of one support directly in a caller-owned value block.
 * The constructor builds the boxes, ties each to a block index in campos_ and loads them,
 * remembering the exact text it put in each. Closing by button, by reject or by return from the
 * opener leads to one write-back that skips boxes whose text is still the loaded one. The choice
 * of axes is kept apart from campos_, in slot 4 of the block, and also selects which of two small
 * pictures is visible.
 */
#include "tools/formularios/Zapataf.h"

#include "tools/formularios/DibujosFormularios.h"

#include "model/Parametros.h"
#include "platform/base/FormatoNumero.h"
#include "platform/ui/Texto.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using plataforma::AQString;
using plataforma::DeQString;

namespace {

// The column's I section inside the plate outline, upright or turned.
QPixmap DibujoPlaca(bool girado)
{
    QPixmap p(70, 70);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(QPen(Qt::black, 1));
    g.drawRect(8, 8, 54, 54);
    // The outline is already painted, so moving the origin to the centre of the 70-pixel square
    // and rotating affects only the section. Its flanges and web span -18 to 18 by -14 to 14
    // around that centre, so a quarter turn keeps it inside the outline.
    g.translate(35, 35);
    if (girado) g.rotate(90);
    g.setBrush(Qt::gray);
    g.drawRect(-14, -18, 28, 5);
    g.drawRect(-14, 13, 28, 5);
    g.drawRect(-2, -13, 4, 26);
    return p;
}

}  // namespace

// The block is neither copied nor owned: it must outlive the form and reach at least index 36, the
// highest one in campos_.
TfrmZapata::TfrmZapata(TValorPlaca* valores, QWidget* propietario)
    : plataforma::Formulario(propietario), valores_(valores)
{
    setObjectName("frmZapata");
    FijaTitulo("Datos de la Placa de Anclaje y Zapata");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The object name is what findChild looks up, so renaming a box here breaks code that reaches
    // it by name.
    const auto caja = [this](const char* nombre) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nombre);
        e->setMaximumWidth(80);
        return e;
    };
    AnchoPlacaBaseEdit = caja("AnchoPlacaBaseEdit");
    LargoPlacaBaseEdit = caja("LargoPlacaBaseEdit");
    EspesorPlacaBaseEdit = caja("EspesorPlacaBaseEdit");
    nrpEdit = caja("nrpEdit");
    drpEdit = caja("drpEdit");
    lrpEdit = caja("lrpEdit");
    EspesorCartelaEdit = caja("EspesorCartelaEdit");
    AlturaCartelaEdit = caja("AlturaCartelaEdit");
    nrtEdit = caja("nrtEdit");
    drtEdit = caja("drtEdit");
    lrtEdit = caja("lrtEdit");
    LYEdit = caja("LYEdit");
    LZEdit = caja("LZEdit");
    HXEdit = caja("HXEdit");
    // Block indices of the footing record (BPOPLACA 10 ... LANCOTPLACA 20; LZX 34, LZY 35, HZ 36).
    campos_ = {{AnchoPlacaBaseEdit, 10, false, {}}, {LargoPlacaBaseEdit, 11, false, {}},
               {EspesorPlacaBaseEdit, 12, false, {}}, {nrpEdit, 13, false, {}},
               {drpEdit, 14, false, {}},            {lrpEdit, 15, false, {}},
               {EspesorCartelaEdit, 16, false, {}},  {AlturaCartelaEdit, 17, false, {}},
               {nrtEdit, 18, false, {}},            {drtEdit, 19, false, {}},
               {lrtEdit, 20, false, {}},            {LYEdit, 34, true, {}},
               {LZEdit, 35, true, {}},              {HXEdit, 36, true, {}}};

    const auto grupo = [this](const char* titulo, std::initializer_list<std::pair<const char*, QLineEdit*>> filas) {
        // Adding a row moves the box from the form to this group and creates its label. Searches
        // by name still work because findChild descends through nested children.
        auto* g = new QGroupBox(AQString(titulo), this);
        auto* f = new QFormLayout(g);
        for (const auto& [etiqueta, e] : filas) f->addRow(AQString(etiqueta), e);
        return g;
    };
    auto* rejilla = new QGridLayout;
    rejilla->addWidget(grupo("Placa base", {{"Ancho (mm.) :", AnchoPlacaBaseEdit},
                                            {"Largo (mm.) :", LargoPlacaBaseEdit},
                                            {"Espesor (mm.) :", EspesorPlacaBaseEdit}}),
                       0, 0);
    rejilla->addWidget(grupo("Cartela", {{"Espesor (mm.):", EspesorCartelaEdit}, {"Altura (mm.):", AlturaCartelaEdit}}),
                       0, 1);
    rejilla->addWidget(grupo("Redondos Principales",
                             {{"N\xFAmero :", nrpEdit}, {"Di\xE1metro (mm.)", drpEdit}, {"Longitud (mm.):", lrpEdit}}),
                       1, 0);
    rejilla->addWidget(grupo("Redondos transversales", {{"N\xFAmero :", nrtEdit},
                                                        {"Di\xE1metro (mm.) :", drtEdit},
                                                        {"Longitud (mm.) :", lrtEdit}}),
                       1, 1);
    rejilla->addWidget(grupo("zapata", {{"LY (m.):", LYEdit}, {"LZ (m.) :", LZEdit}, {"HX (m.) :", HXEdit}}), 2, 0);

    auto* ejes = new QGroupBox(AQString("Ejes Placa Pilar"), this);
    // The name goes to the visible group box, while the member of the same name is the
    // QButtonGroup that makes the two radios exclusive.
    ejes->setObjectName("EjePlacaPilarRadioGroup");
    auto* le = new QHBoxLayout(ejes);
    EjePlacaPilarRadioGroup = new QButtonGroup(this);
    CoincidenRadio = new QRadioButton(AQString("Coinciden"), ejes);
    GiradosRadio = new QRadioButton(AQString("Girados 90"), ejes);
    EjePlacaPilarRadioGroup->addButton(CoincidenRadio, 0);
    EjePlacaPilarRadioGroup->addButton(GiradosRadio, 1);
    CoincidenImagen = new QLabel(ejes);
    CoincidenImagen->setObjectName("CoincidenImagen");
    CoincidenImagen->setPixmap(DibujoPlaca(false));
    GiradosImagen = new QLabel(ejes);
    GiradosImagen->setObjectName("GiradosImagen");
    GiradosImagen->setPixmap(DibujoPlaca(true));
    auto* radios = new QVBoxLayout;
    radios->addWidget(CoincidenRadio);
    radios->addWidget(GiradosRadio);
    le->addLayout(radios);
    le->addWidget(CoincidenImagen);
    le->addWidget(GiradosImagen);
    rejilla->addWidget(ejes, 2, 1);

    ImprimirBoton = new plataforma::Boton("&Imprimir", this);
    ImprimirBoton->setObjectName("ImprimirBoton");
    CerrarBoton = new plataforma::Boton("&Cerrar", this, plataforma::mrOk);
    CerrarBoton->setObjectName("CerrarBoton");
    auto* botones = new QHBoxLayout;
    botones->addWidget(ImprimirBoton);
    botones->addStretch();
    botones->addWidget(CerrarBoton);
    // The drawing of the plate on its footing beside the boxes.
    ZapataImagen = new QLabel(this);
    ZapataImagen->setObjectName("ZapataImagen");
    ZapataImagen->setPixmap(herramientas::DibujoZapata());
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(ZapataImagen, 0, Qt::AlignTop);
    arriba->addLayout(rejilla, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addLayout(botones);

    // idClicked follows clicks, not setChecked, so code that sets a radio must refresh the
    // pictures itself, as FormShow does.
    connect(EjePlacaPilarRadioGroup, &QButtonGroup::idClicked, this, [this](int) { EjePlacaPilarRadioGroupClick(); });
    connect(CerrarBoton, &plataforma::Boton::Click, this, &TfrmZapata::FormClose);
    connect(ImprimirBoton, &plataforma::Boton::Click, this,
            [this] { herramientas::ImprimeFormulario(*this, "Datos de la Placa de Anclaje y Zapata"); });
    // Loading comes last because it uses campos_, both radios and both pictures, which must exist
    // by then.
    FormShow();
}

void TfrmZapata::showEvent(QShowEvent* e)
{
    // Showing the form centres it but does not reload the boxes, so text typed earlier is not
    // overwritten.
    plataforma::Formulario::showEvent(e);
    herramientas::CentraEnPantalla(*this);
}

void TfrmZapata::FormShow()
{
    for (Campo& c : campos_) {
        const TValorPlaca& v = valores_[c.indice];
        // The text is stored as well as shown because FormClose compares against it: 1.234 appears
        // as "1.23", and finding "1.23" again means the user left it alone.
        c.mostrado = c.real ? plataforma::FormateaNumeroUsuario("0.00", v.Real) : std::to_string(v.Entero);
        c.caja->setText(AQString(c.mostrado));
    }
    (valores_[4].Entero != 0 ? GiradosRadio : CoincidenRadio)->setChecked(true);
    EjePlacaPilarRadioGroupClick();
    // Freshly loaded boxes may be written back once more.
    escrito_ = false;
}

void TfrmZapata::EjePlacaPilarRadioGroupClick()
{
    const bool girados = GiradosRadio->isChecked();
    CoincidenImagen->setVisible(!girados);
    GiradosImagen->setVisible(girados);
}

void TfrmZapata::FormClose()
{
    // One closing can arrive here twice, for instance through the button and then through
    // MuestraDatosZapata; the flag makes the second call do nothing.
    if (escrito_) return;
    escrito_ = true;
    for (const Campo& c : campos_) {
        const std::string t = DeQString(c.caja->text());
        // A box left as shown keeps the exact value behind its rounded text.
        if (t == c.mostrado) continue;
        TValorPlaca& v = valores_[c.indice];
        // Text that cannot be read as a number is stored as 0 instead of keeping the form open:
        // "x" in HX gives 0. Integer boxes drop decimals, so "12.7" gives 12.
        if (c.real)
            v.Real = static_cast<float>(herramientas::RealCompleto(t).value_or(0.0));
        else
            v.Entero = TextoAEntero(t);
    }
    // Written without comparing, unlike the boxes: any nonzero value loaded as turned goes back as
    // 1.
    valores_[4].Entero = GiradosRadio->isChecked() ? 1 : 0;
}

void TfrmZapata::reject()
{
    // Closing in any way keeps the edits: the form answers OK.
    FormClose();
    FijaResultadoModal(plataforma::mrOk);
}

int MuestraDatosZapata(TValorPlaca* valores, QWidget* propietario, const herramientas::MostradorFormulario& muestra)
{
    TfrmZapata f(valores, propietario);
    muestra(f);
    // Covers an opener that returns without the button or reject having run. The opener's own
    // result is ignored, since there is no cancelled outcome.
    f.FormClose();
    return 1;
}
