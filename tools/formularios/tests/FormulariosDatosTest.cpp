// The data forms driven as a user would, without an event loop: controls set
// by name, buttons clicked, messages answered by script.
#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/Texto.h"
#include "platform/ui/Rejilla.h"
#include "tools/formularios/CargaBarraF.h"
#include "tools/formularios/ConfiguraF.h"
#include "viewer/RizivOZU.h"
#include "tools/formularios/MaderaF.h"
#include "tools/formularios/Vertice.h"
#include "tools/formularios/Zapataf.h"

#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtGui/QIcon>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>

#include <filesystem>

namespace fs = std::filesystem;
using plataforma::AQString;
using plataforma::DeQString;

namespace {

// Fixture that swaps the program's notifier for a scripted one, so messages and beeps are recorded
// instead of stopping the test, and puts the earlier notifier back afterwards. The decimal
// separator is fixed to a point because expected texts such as "1.23" depend on it. The aliases
// declared further down reuse this class under other names, which gives each form its own suite
// with the same setup.
class ConGuion : public ::testing::Test {
protected:
    plataforma::NotificadorGuion guion;
    plataforma::Notificador* anterior = nullptr;
    void SetUp() override {
        anterior = plataforma::InstalaNotificador(&guion);
        plataforma::FijaSeparadorDecimal('.');
    }
    void TearDown() override { plataforma::InstalaNotificador(anterior); }
    bool Dijo(const std::string& texto) const {
        // Searches all the messages recorded so far for a fragment, not just the latest one.
        for (const auto& m : guion.mostrados)
            if (m.texto.find(texto) != std::string::npos) return true;
        return false;
    }
};

// Finds a control by type and object name. A base type such as QAbstractButton matches check
// boxes, radios and push buttons alike. The check is an EXPECT because ASSERT can only be used in
// functions returning void; the callers use the pointer straight away, so a misspelt name is
// reported just before it is dereferenced.
template <class T>
T* Control(QWidget& f, const char* nombre)
{
    T* c = f.findChild<T*>(nombre);
    EXPECT_NE(c, nullptr) << nombre;
    return c;
}

std::string Texto(QWidget& f, const char* nombre) { return DeQString(Control<QLineEdit>(f, nombre)->text()); }
// setText goes round the key handling of the box, so this behaves like pasted text and can hold
// characters the keyboard would not let in.
void Escribe(QWidget& f, const char* nombre, const std::string& t) { Control<QLineEdit>(f, nombre)->setText(AQString(t)); }
// click() does nothing on a disabled button, so the order of the clicks in a script can matter.
void Pulsa(QWidget& f, const char* nombre) { Control<QAbstractButton>(f, nombre)->click(); }
bool Marcada(QWidget& f, const char* nombre) { return Control<QAbstractButton>(f, nombre)->isChecked(); }

// A form "shown" by the opener: the script acts on it and gives its result.
herramientas::MostradorFormulario Guion(std::function<void(plataforma::Formulario&)> pasos)
{
    // Stands in for the modal loop: the steps run at once on the built form, and whatever result
    // they leave is handed to the opener as the modal answer. The steps are captured by value so
    // the returned function can outlive the argument.
    return [pasos](plataforma::Formulario& f) {
        pasos(f);
        return f.Resultado();
    };
}

}  // namespace

// ============================================================== timber piece

using Pieza = ConGuion;

// The bar starts with connector codes 2 and 3 and distances 40 and 300, yet as a single piece it
// opens with the defaults 1 and 2 and zeros. Accepting writes those defaults over the old values,
// while the connector length, 77, must survive.
TEST_F(Pieza, SimpleMuestraCerosYGuardaCodigosPorDefecto)
{
    TBarra b;
    b.PIEZADOBLEMADERA = 0;
    b.TIPOCONECTORMADERA = 2;
    b.UNIONCONECTORESMADERA = 3;
    b.SEPPERF = 40;
    b.SEPPRES = 300;
    b.LONGITUDCONECTORESMADERA = 77;
    const int r = MuestraPiezaMaderaBarra(b, nullptr, Guion([](plataforma::Formulario& f) {
        EXPECT_EQ(Texto(f, "txtSeparacion"), "0");
        EXPECT_EQ(Texto(f, "txtDistancia"), "0");
        for (const char* c : {"cbUnion_Conector_2", "cbTipo_Conector_1", "cbEjeMaterial_Z", "rbSimple"})
            EXPECT_TRUE(Marcada(f, c)) << c;
        EXPECT_FALSE(Control<QLineEdit>(f, "txtSeparacion")->isEnabled());
        Pulsa(f, "btnAceptar");
    }));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(b.PIEZADOBLEMADERA, 0);
    EXPECT_EQ(b.TIPOCONECTORMADERA, 1);
    EXPECT_EQ(b.UNIONCONECTORESMADERA, 2);
    EXPECT_EQ(b.SEPPERF, 0);
    EXPECT_EQ(b.SEPPRES, 0);
    EXPECT_EQ(b.LONGITUDCONECTORESMADERA, 77);
}

// The user's choices, as the codes the bar stores.
TEST_F(Pieza, DobleConEjeYPresillasYPernos)
{
    TBarra b;
    const int r = MuestraPiezaMaderaBarra(b, nullptr, Guion([](plataforma::Formulario& f) {
        Pulsa(f, "rbDoble");
        Pulsa(f, "cbEjeMaterial_Y");
        Pulsa(f, "cbTipo_Conector_2");
        Pulsa(f, "cbUnion_Conector_3");
        // The boxes of each pair exclude one another: ticking the second option has to clear the
        // one that was ticked before.
        EXPECT_FALSE(Marcada(f, "cbEjeMaterial_Z"));
        EXPECT_FALSE(Marcada(f, "cbTipo_Conector_1"));
        EXPECT_FALSE(Marcada(f, "cbUnion_Conector_2"));
        Escribe(f, "txtSeparacion", "35");
        Escribe(f, "txtDistancia", "450");
        Pulsa(f, "btnAceptar");
    }));
    EXPECT_EQ(r, 1);
    // The axis is folded into the piece code: 0 is a single piece, and double with the Y axis
    // gives 2.
    EXPECT_EQ(b.PIEZADOBLEMADERA, 2);
    EXPECT_EQ(b.TIPOCONECTORMADERA, 2);
    EXPECT_EQ(b.UNIONCONECTORESMADERA, 3);
    EXPECT_EQ(b.SEPPERF, 35);
    EXPECT_EQ(b.SEPPRES, 450);
}

// A pasted non-number or an empty box writes nothing and keeps the form open;
// leaving the form without "Aceptar" (cancel, or another window) writes nothing.
TEST_F(Pieza, NadaSeEscribeSinAceptarValido)
{
    TBarra b;
    b.PIEZADOBLEMADERA = 1;
    b.SEPPERF = 20;
    b.SEPPRES = 200;
    TDatosPieza d{1, 1, 2, 20, 200};
    TfrmPieza f(d);
    // Changing the axis first makes a partial write visible: if the form stored fields one by one
    // until it met the bad box, d.Pieza would no longer be 1.
    Pulsa(f, "cbEjeMaterial_Y");
    // The box takes whole numbers only, so "1,5" is refused just like letters and the empty text.
    // Each refusal must leave the result at mrNone, which is what keeps the form open.
    for (const char* malo : {"12a", "", "1,5"}) {
        Escribe(f, "txtDistancia", malo);
        Pulsa(f, "btnAceptar");
        EXPECT_EQ(f.Resultado(), plataforma::mrNone) << malo;
        EXPECT_EQ(d.Pieza, 1) << malo;  // not even the fields before the bad one
        EXPECT_FLOAT_EQ(d.Distancia, 200) << malo;
    }
    EXPECT_TRUE(Dijo("Distancia L1 (mm)"));
    // The same rule through the opener: the click on "rbSimple" would store 0, but cancelling
    // returns 0 and leaves the bar's piece code at 1.
    const int r = MuestraPiezaMaderaBarra(b, nullptr, Guion([](plataforma::Formulario& f) {
        Pulsa(f, "rbSimple");
        Pulsa(f, "btnCancelar");
    }));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(b.PIEZADOBLEMADERA, 1);
    EXPECT_EQ(b.SEPPERF, 20);
}

// Letters never reach the boxes from the keyboard.
TEST_F(Pieza, TeclasDeLasCajas)
{
    // The piece code is 1 rather than 0 because a single piece disables the separation box, and a
    // disabled widget ignores key events.
    TDatosPieza d{1, 1, 2, 0, 0};
    TfrmPieza f(d);
    QLineEdit* e = Control<QLineEdit>(f, "txtSeparacion");
    e->clear();
    for (const auto& [tecla, texto] : std::vector<std::pair<int, QString>>{
             {Qt::Key_1, "1"}, {Qt::Key_A, "a"}, {Qt::Key_Comma, ","}, {Qt::Key_Period, "."}, {Qt::Key_2, "2"}}) {
        // The event goes straight to the box, so its key handling runs without a focused window.
        // Of the five keys, the letter, the comma and the point are dropped with a beep each,
        // leaving "12" and three beeps.
        QKeyEvent k(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(e, &k);
    }
    EXPECT_EQ(e->text(), "12");
    EXPECT_EQ(guion.pitidos, 3);
}

// ========================================================== variable depth

TEST_F(ConGuion, CantoVariable)
{
    // One bar goes through three openings in turn, so each stage starts from what the previous one
    // stored.
    TBarra b;
    b.TIPOCANTOMADERA = 1;
    b.CANTOMAYORMADERA = 600;
    b.CANTOMENORMADERA = 300;
    b.BORDETRACCIONADOMADERA = 1;
    MuestraCantoVariableBarra(b, nullptr, Guion([](plataforma::Formulario& f) {
        EXPECT_TRUE(Marcada(f, "rbVariable"));
        EXPECT_TRUE(Marcada(f, "cbBorde_Paralelo"));
        EXPECT_EQ(Texto(f, "txtCanto_menor"), "300");
        EXPECT_EQ(Texto(f, "txtCanto_mayor"), "600");
        Escribe(f, "txtCanto_mayor", "650");
        Pulsa(f, "btnAceptar");
    }));
    EXPECT_FLOAT_EQ(b.CANTOMAYORMADERA, 650);
    EXPECT_EQ(b.TIPOCANTOMADERA, 1);
    // Constant depth: both depths 0 and the inclined edge.
    MuestraCantoVariableBarra(b, nullptr, Guion([](plataforma::Formulario& f) {
        Pulsa(f, "rbConstante");
        EXPECT_FALSE(Control<QLineEdit>(f, "txtCanto_menor")->isEnabled());
        Pulsa(f, "btnAceptar");
    }));
    EXPECT_EQ(b.TIPOCANTOMADERA, 0);
    EXPECT_FLOAT_EQ(b.CANTOMAYORMADERA, 0);
    EXPECT_FLOAT_EQ(b.CANTOMENORMADERA, 0);
    EXPECT_EQ(b.BORDETRACCIONADOMADERA, 2);
    // An empty depth keeps the form open and the bar as it was.
    b.TIPOCANTOMADERA = 1;
    // The constant stage left both depths at 0. A nonzero depth is set again so that a bar left
    // alone can be told from one overwritten with an empty text read as 0.
    b.CANTOMENORMADERA = 250;
    MuestraCantoVariableBarra(b, nullptr, Guion([](plataforma::Formulario& f) {
        Escribe(f, "txtCanto_menor", "");
        Pulsa(f, "btnAceptar");
        EXPECT_EQ(f.Resultado(), plataforma::mrNone);
    }));
    EXPECT_FLOAT_EQ(b.CANTOMENORMADERA, 250);
}

// A variable depth of 0 mm at either end is refused, naming the bar; the form
// stays open and the bar keeps its depths. A constant depth stores 0 and 0.
TEST_F(ConGuion, CantoVariableNuloSeRechazaConLaBarra)
{
    // A zero at the small end, at the large end and at both; the last case must still give a
    // single message.
    const struct {
        const char *menor, *mayor;
    } kCasos[] = {{"0", "600"}, {"300", "0"}, {"0", "0"}};
    for (const auto& c : kCasos) {
        SCOPED_TRACE(std::string(c.menor) + " " + c.mayor);
        TBarra b;
        b.NUMERO = 7;
        b.TIPOCANTOMADERA = 1;
        b.CANTOMAYORMADERA = 600;
        b.CANTOMENORMADERA = 300;
        // The recorder belongs to the fixture and lives through the whole loop, so it is emptied
        // to let the count below refer to one case.
        guion.mostrados.clear();
        MuestraCantoVariableBarra(b, nullptr, Guion([&](plataforma::Formulario& f) {
            Escribe(f, "txtCanto_menor", c.menor);
            Escribe(f, "txtCanto_mayor", c.mayor);
            Pulsa(f, "btnAceptar");
            EXPECT_EQ(f.Resultado(), plataforma::mrNone);
        }));
        ASSERT_EQ(guion.mostrados.size(), 1u);
        // rfind with position 0 can only match at the very start, so this checks that the message
        // begins with the bar's number.
        EXPECT_EQ(guion.mostrados[0].texto.rfind("Barra 7: ", 0), 0u) << guion.mostrados[0].texto;
        EXPECT_NE(guion.mostrados[0].texto.find("mayor que 0"), std::string::npos) << guion.mostrados[0].texto;
        EXPECT_FLOAT_EQ(b.CANTOMENORMADERA, 300);
        EXPECT_FLOAT_EQ(b.CANTOMAYORMADERA, 600);
    }
}

// ==================================================================== fire

TEST_F(ConGuion, Fuego)
{
    TBarra b;
    b.NUMERO = 12;
    // The faces are a bit mask in which box n stands for bit n-1. The value 1 + 4 ticks boxes 1
    // and 3, and clearing box 3 later leaves 1.
    b.CARASAFECTADASFUEGO = 1 + 4;
    b.DURACIONRECUBRIMIENTOFUEGO = 7;
    MuestraFuegoBarra(b, nullptr, Guion([](plataforma::Formulario& f) {
        EXPECT_EQ(DeQString(Control<QLabel>(f, "BarraLabel")->text()), "Barra :12");
        const bool esperadas[4] = {true, false, true, false};
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1);
            EXPECT_EQ(Marcada(f, ("CaraExpuestaCheckBox" + n).c_str()), esperadas[i]) << i;
            // The scripted form is never shown, so isVisible would be false for every child.
            // isVisibleTo asks instead whether the frame would appear if the form did.
            EXPECT_EQ(Control<QFrame>(f, ("CaraQuemada" + n).c_str())->isVisibleTo(&f), esperadas[i]) << i;
        }
        QComboBox* c = Control<QComboBox>(f, "RecubrimentowwDBComboBox");
        // One row for no covering plus one for each minute from 1 to 20. Each row carries its
        // stored code after a tab, so row and code coincide.
        EXPECT_EQ(c->count(), 21);
        EXPECT_EQ(DeQString(c->itemText(0)), "Sin recubrimiento\t0");
        EXPECT_EQ(DeQString(c->itemText(1)), "1 Minuto\t1");
        EXPECT_EQ(DeQString(c->itemText(20)), "20 Minutos\t20");
        Pulsa(f, "CaraExpuestaCheckBox3");  // the top face no longer exposed
        EXPECT_FALSE(Control<QFrame>(f, "CaraQuemada3")->isVisibleTo(&f));
        Pulsa(f, "btnAceptar");
    }));
    EXPECT_EQ(b.CARASAFECTADASFUEGO, 1);
    EXPECT_EQ(b.DURACIONRECUBRIMIENTOFUEGO, 7);
    // Unchanged and confirmed: the same values; cancelled: untouched.
    MuestraFuegoBarra(b, nullptr, Guion([](plataforma::Formulario& f) { Pulsa(f, "btnAceptar"); }));
    EXPECT_EQ(b.CARASAFECTADASFUEGO, 1);
    EXPECT_EQ(b.DURACIONRECUBRIMIENTOFUEGO, 7);
    MuestraFuegoBarra(b, nullptr, Guion([](plataforma::Formulario& f) {
        // Had this click been stored, bit 3 would have turned the mask from 1 into 9.
        Pulsa(f, "CaraExpuestaCheckBox4");
        Pulsa(f, "btnCancelar");
    }));
    EXPECT_EQ(b.CARASAFECTADASFUEGO, 1);
    b.NUMERO = -1;
    TBarra copia;
    copia.NUMERO = -1;
    // A bar numbered -1 is labelled without any number.
    TFuegoFormulario f(copia);
    EXPECT_EQ(DeQString(f.BarraLabel->text()), "Barra :");

    // Ticking and unticking faces leaves the dialog's size and the boxes where they were.
    f.show();
    // Layout work is done through posted events, so they are processed before the reference size
    // and position are taken, and again after each click, or a shift would go unseen.
    QApplication::processEvents();
    const QSize tamano = f.size();
    const QPoint caja = f.CaraExpuestaCheckBox[1]->pos();
    // Every face is clicked once, and then faces 1 and 3 again, so both directions of the change
    // are measured.
    for (int i : {0, 1, 2, 3, 1, 3}) {
        f.CaraExpuestaCheckBox[static_cast<std::size_t>(i)]->click();
        QApplication::processEvents();
        EXPECT_EQ(f.size(), tamano) << "cara " << i;
        EXPECT_EQ(f.CaraExpuestaCheckBox[1]->pos(), caja) << "cara " << i;
    }
}

// ================================================================ apex zone

using Vertice = ConGuion;

// With a default record the form opens as "not an apex zone", with every apex control disabled and
// zeros in the boxes. Closing it is still a valid answer and stores type 0.
TEST_F(Vertice, NoEsZonaDeVertice)
{
    TDatosVertice d;
    TfrmVertice f(d);
    EXPECT_TRUE(Marcada(f, "rbNoVertice"));
    // The list mixes check boxes and line edits, so they are looked up as plain QWidget, which is
    // enough to ask whether they are enabled.
    for (const char* c : {"cbTipo1", "cbTipo2", "cbTipo3", "txtRi", "txtEspesor", "txtAlfa", "txtVertice", "txtVolumen",
                          "cbCv1", "cbCv2"})
        EXPECT_FALSE(Control<QWidget>(f, c)->isEnabled()) << c;
    EXPECT_EQ(Texto(f, "txtRi"), "0");
    EXPECT_EQ(Texto(f, "txtEspesor"), "0");
    EXPECT_EQ(Texto(f, "txtAlfa"), "0");
    EXPECT_EQ(Texto(f, "txtVertice"), "0");
    EXPECT_EQ(Texto(f, "txtVolumen"), "0.000");
    Pulsa(f, "btnCerrar");
    EXPECT_EQ(f.Resultado(), plataforma::mrOk);
    EXPECT_EQ(d.Tipo, 0);
}

// How each type opens, and what each writes.
TEST_F(Vertice, TiposAlAbrirYAlEscribir)
{
    // Each row gives a stored record, the texts and enabled states it must open with, and
    // implicitly what it must store, since closing without edits has to return the same numbers.
    // For type 1 the words "no procede" must therefore come back as 0, not as a bad number.
    struct Caso {
        int tipo;
        float ri, t, alfa;
        const char *textoRi, *textoT, *textoAlfa;
        bool alfaActivo, cvActivo;
    } casos[] = {
        {1, 0, 0, 10, "no procede", "no procede", "10", true, false},
        {2, 5000, 40, 3, "5000", "40", "3", false, true},  // a type-2 alfa other than 0 is kept
        {3, 8000, 0, 12.5f, "8000", "0", "12.5", true, true},
    };
    for (const Caso& c : casos) {
        TDatosVertice d;
        d.Tipo = c.tipo;
        d.Ri = c.ri;
        d.Espesor = c.t;
        d.Alfa = c.alfa;
        // A recognisable value that must come back unchanged, showing that closing the form does
        // not rewrite the whole record.
        d.Reservado = 0xDEADBEEF;
        TfrmVertice f(d);
        EXPECT_TRUE(Marcada(f, "rbVertice")) << c.tipo;
        EXPECT_TRUE(Marcada(f, ("cbTipo" + std::to_string(c.tipo)).c_str())) << c.tipo;
        EXPECT_EQ(Texto(f, "txtRi"), c.textoRi) << c.tipo;
        EXPECT_EQ(Texto(f, "txtEspesor"), c.textoT) << c.tipo;
        EXPECT_EQ(Texto(f, "txtAlfa"), c.textoAlfa) << c.tipo;
        EXPECT_EQ(f.txtAlfa->isEnabled(), c.alfaActivo) << c.tipo;
        EXPECT_EQ(f.cbCv1->isEnabled(), c.cvActivo) << c.tipo;
        Pulsa(f, "btnCerrar");
        EXPECT_EQ(d.Tipo, c.tipo);
        EXPECT_FLOAT_EQ(d.Ri, c.ri);
        EXPECT_FLOAT_EQ(d.Espesor, c.t);
        EXPECT_FLOAT_EQ(d.Alfa, c.alfa);
        EXPECT_EQ(d.Reservado, 0xDEADBEEFu);
    }
}

TEST_F(Vertice, EdicionDelUsuario)
{
    TDatosVertice d;
    TfrmVertice f(d);
    // Choosing the apex zone without picking a type is accepted and stored as type 3.
    Pulsa(f, "rbVertice");
    Pulsa(f, "btnCerrar");
    EXPECT_EQ(d.Tipo, 3);  // no type box checked
    // Type 1: Ri and t do not apply and are written 0.
    TDatosVertice d1;
    d1.Tipo = 3;
    d1.Ri = 8000;
    d1.Espesor = 40;
    TfrmVertice f1(d1);
    Pulsa(f1, "cbTipo1");
    EXPECT_EQ(Texto(f1, "txtRi"), "no procede");
    EXPECT_FALSE(Marcada(f1, "cbTipo3"));
    Pulsa(f1, "btnCerrar");
    EXPECT_EQ(d1.Tipo, 1);
    EXPECT_EQ(d1.Ri, 0);
    EXPECT_EQ(d1.Espesor, 0);
    // Type 2: alfa 0 and closed.
    TDatosVertice d2;
    d2.Tipo = 3;
    d2.Alfa = 9;
    TfrmVertice f2(d2);
    // Switching to type 2 by hand clears alfa from 9 to 0. This differs from opening a record that
    // is already type 2, whose nonzero alfa is kept.
    Pulsa(f2, "cbTipo2");
    EXPECT_EQ(Texto(f2, "txtAlfa"), "0");
    EXPECT_FALSE(f2.txtAlfa->isEnabled());
    Escribe(f2, "txtRi", "6000");
    Escribe(f2, "txtEspesor", "33");
    // The two volume options exclude one another and the last click wins, so Cv is stored as 1.
    Pulsa(f2, "cbCv2");
    Pulsa(f2, "cbCv1");
    EXPECT_FALSE(Marcada(f2, "cbCv2"));
    // A comma is accepted here even though the form itself writes the volume with a point.
    Escribe(f2, "txtVolumen", "1,25");
    Pulsa(f2, "btnCerrar");
    EXPECT_EQ(d2.Tipo, 2);
    EXPECT_EQ(d2.Alfa, 0);
    EXPECT_EQ(d2.Cv, 1);
    EXPECT_FLOAT_EQ(d2.Volumen, 1.25f);
    EXPECT_FLOAT_EQ(d2.Ri, 6000);
}

// Alfa takes a comma, not a point; a pasted non-number stops the writing.
TEST_F(Vertice, AlfaConComaYTextoPegado)
{
    TDatosVertice d;
    d.Tipo = 3;
    d.Alfa = 5;
    d.Nudo = 4;
    TfrmVertice f(d);
    // The box is emptied first so that its text consists only of the typed keys. The record is
    // type 3 because that type leaves alfa enabled to receive them.
    f.txtAlfa->clear();
    for (const auto& [tecla, texto] :
         std::vector<std::pair<int, QString>>{{Qt::Key_1, "1"}, {Qt::Key_2, "2"}, {Qt::Key_Period, "."},
                                              {Qt::Key_Comma, ","}, {Qt::Key_5, "5"}}) {
        QKeyEvent k(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(f.txtAlfa, &k);
    }
    EXPECT_EQ(f.txtAlfa->text(), "12,5");
    // The bad text is in a different box from the valid alfa "12,5". Alfa must still be 5 after
    // the refusal, which shows that nothing is stored until every box has been read.
    Escribe(f, "txtVertice", "x7");  // pasted
    Pulsa(f, "btnCerrar");
    EXPECT_EQ(f.Resultado(), plataforma::mrNone);
    EXPECT_TRUE(Dijo("Nudo del v\xE9rtice"));
    EXPECT_FLOAT_EQ(d.Alfa, 5);
    EXPECT_EQ(d.Nudo, 4);
    // The refused form stays usable: correcting the one box lets the alfa typed earlier go through
    // as 12.5.
    Escribe(f, "txtVertice", "7");
    Pulsa(f, "btnCerrar");
    EXPECT_EQ(f.Resultado(), plataforma::mrOk);
    EXPECT_FLOAT_EQ(d.Alfa, 12.5f);
    EXPECT_EQ(d.Nudo, 7);
}

// This opener returns 1 even after cancelling, so the test looks at the bar itself to see that
// nothing was written. RealInternoVertice must also keep its 3.5 when the form is accepted with a
// new radius.
TEST_F(Vertice, CancelarDejaLaBarra)
{
    TBarra b;
    b.TIPOVERTICEMADERA = 2;
    b.RADIOINTERIORMADERA = 7000;
    b.RealInternoVertice = 3.5f;
    EXPECT_EQ(MuestraVerticeBarra(b, nullptr, Guion([](plataforma::Formulario& f) {
                  Pulsa(f, "rbNoVertice");
                  Pulsa(f, "Button1");
              })),
              1);
    EXPECT_EQ(b.TIPOVERTICEMADERA, 2);
    MuestraVerticeBarra(b, nullptr, Guion([](plataforma::Formulario& f) {
        Escribe(f, "txtRi", "7200");
        Pulsa(f, "btnCerrar");
    }));
    EXPECT_FLOAT_EQ(b.RADIOINTERIORMADERA, 7200);
    EXPECT_FLOAT_EQ(b.RealInternoVertice, 3.5f);
}

// ================================================================ footing

using Zapata = ConGuion;

TEST_F(Zapata, SoloSeLeenLasCajasEditadas)
{
    TPlacaZapata z;
    z.Real(34) = 1.234f;
    z.Real(35) = 2.0f;
    z.Real(36) = 0.6f;
    z.Entero(10) = 300;
    z.Entero(13) = 4;
    z.Entero(4) = 1;
    // Slot 42 is not tied to any box, so it has to come through the form unchanged.
    z.Entero(42) = 9;
    // All the openings below edit this same block in place, so values stored by one are loaded by
    // the next.
    TValorPlaca* v = z.Valores->data();
    MuestraDatosZapata(v, nullptr, Guion([](plataforma::Formulario& f) {
        EXPECT_EQ(Texto(f, "LYEdit"), "1.23");
        EXPECT_EQ(Texto(f, "AnchoPlacaBaseEdit"), "300");
        EXPECT_TRUE(Control<QLabel>(f, "GiradosImagen")->isVisibleTo(&f));
        EXPECT_FALSE(Control<QLabel>(f, "CoincidenImagen")->isVisibleTo(&f));
        f.reject();  // the close box
    }));
    EXPECT_FLOAT_EQ(z.Real(34), 1.234f);  // shown as 1.23, not edited: exact
    EXPECT_EQ(z.Entero(4), 1);
    EXPECT_EQ(z.Entero(42), 9);

    // Each case types one text and names the slot and number it must produce: " -16mm" gives -16
    // and "abc" gives 0. The second LZ case is still a real edit, because the stored 2.5 is shown
    // as "2.50" and "2.5" differs from it.
    struct Caso {
        const char* caja;
        const char* texto;
        int indice;
        bool real;
        double valor;
    } casos[] = {
        {"nrpEdit", "12.7", 13, false, 12}, {"nrpEdit", "abc", 13, false, 0}, {"drpEdit", " -16mm", 14, false, -16},
        {"LZEdit", "2,5", 35, true, 2.5},   {"LZEdit", "2.5", 35, true, 2.5}, {"HXEdit", "x", 36, true, 0},
    };
    for (const Caso& c : casos) {
        MuestraDatosZapata(v, nullptr, Guion([&c](plataforma::Formulario& f) {
            Escribe(f, c.caja, c.texto);
            Pulsa(f, "CerrarBoton");
            EXPECT_EQ(f.Resultado(), plataforma::mrOk);
        }));
        if (c.real)
            EXPECT_FLOAT_EQ(z.Real(c.indice), static_cast<float>(c.valor)) << c.caja << " " << c.texto;
        else
            EXPECT_EQ(z.Entero(c.indice), static_cast<int>(c.valor)) << c.caja << " " << c.texto;
    }
    // After several more openings LY is still exact; a single read-back of its "1.23" would have
    // lost the third decimal.
    EXPECT_FLOAT_EQ(z.Real(34), 1.234f);
    // The axes: "Coinciden" writes 0.
    MuestraDatosZapata(v, nullptr, Guion([](plataforma::Formulario& f) {
        Pulsa(f, "CerrarBoton");
    }));
    EXPECT_EQ(z.Entero(4), 1);
    // The form is built directly here to reach its radio. Unlike setChecked, click() also emits
    // the group's signal, so the picture is expected to change with the axes.
    TfrmZapata f(v);
    f.CoincidenRadio->click();
    EXPECT_TRUE(f.CoincidenImagen->isVisibleTo(&f));
    f.reject();
    EXPECT_EQ(z.Entero(4), 0);
    EXPECT_EQ(f.Resultado(), plataforma::mrOk);
}

TEST_F(Zapata, EtiquetasDeLaZapata)
{
    TPlacaZapata z;
    TfrmZapata f(z.Valores->data());
    std::vector<std::string> textos;
    // The captions are labels created by the form layouts and have no object names, so all the
    // labels are gathered and compared by exact text, spaces included. The picture labels merely
    // add empty strings.
    for (QLabel* l : f.findChildren<QLabel*>()) textos.push_back(DeQString(l->text()));
    for (const char* t : {"HX (m.) :", "LZ (m.) :", "LY (m.):", "Ancho (mm.) :", "Di\xE1metro (mm.)"})
        EXPECT_NE(std::find(textos.begin(), textos.end(), t), textos.end()) << t;
}

// ================================================================ settings

using Configura = ConGuion;

TEST_F(Configura, Directorios)
{
    const fs::path base = pruebas::CarpetaTemporal() / "config";
    fs::create_directories(base / "tablas");
    TConfiguraDirectoriosFormulario f;
    // Tables exist, temporary files do not: only the second message, nothing stored.
    Escribe(f, "TablasEdit", (base / "tablas").string());
    Escribe(f, "TemporalesEdit", (base / "no_existe").string());
    // The tables folder is valid and the temporary one is not. The stored tables path must not
    // change either, so both are checked before one is saved.
    Pulsa(f, "OKBtn");
    EXPECT_EQ(f.Resultado(), plataforma::mrNone);
    ASSERT_EQ(guion.mostrados.size(), 1u);
    EXPECT_EQ(guion.mostrados[0].texto, "Directorio de los ficheros temporales no existente");
    EXPECT_NE(DISPBBB().DirectorioTablas(), (base / "tablas").string() + "/");
    Escribe(f, "TemporalesEdit", (base / "tablas").string());
    Escribe(f, "TablasEdit", (base / "otra").string());
    Pulsa(f, "OKBtn");
    EXPECT_EQ(guion.mostrados.back().texto, "Directorio de las tablas no existente");
    // Typed without the final separator: stored with it.
    Escribe(f, "TablasEdit", (base / "tablas").string());
    Pulsa(f, "OKBtn");
    EXPECT_EQ(f.Resultado(), plataforma::mrOk);
    EXPECT_EQ(DISPBBB().DirectorioTablas(), (base / "tablas").string() + "/");
}

// The automatic layout lives in the user's data folder, never beside the program.
TEST_F(Configura, ConfiguracionAutomaticaEnDatosDelUsuario)
{
    const fs::path datos = pruebas::CarpetaTemporal() / "datos";
    // Set before the form is built, so that the automatic layout lands in the test's temporary
    // folder and not in the real user's data.
    setenv("XDG_DATA_HOME", datos.c_str(), 1);
    TConfiguraDirectoriosFormulario f;
    Pulsa(f, "ConfiguraAutomaticaButton");
    EXPECT_EQ(Texto(f, "TablasEdit"), (datos / "lignova/Tablas/").string());
    EXPECT_EQ(Texto(f, "TemporalesEdit"), (datos / "lignova/Temp/").string());
    // OK refuses folders that do not exist, and the test creates none, so the automatic layout has
    // to have made them by now.
    Pulsa(f, "OKBtn");
    EXPECT_EQ(f.Resultado(), plataforma::mrOk);
    EXPECT_EQ(DISPBBB().DirectorioTrabajo(), (datos / "lignova/Temp/").string());
    // The variable belongs to the whole process and would otherwise reach the tests that run
    // later.
    unsetenv("XDG_DATA_HOME");
}

TEST_F(Configura, FicherosDXF)
{
    const fs::path tablas = pruebas::CarpetaTemporal() / "tablasdxf";
    fs::create_directories(tablas);
    // The tables directory is saved in the settings first because the DXF file is looked for
    // there; a fresh folder means there is no file yet and the form shows its defaults.
    DISPBBB d;
    d.SUBTAB = tablas.string();
    d.SUBDIR = tablas.string();
    d.Graba();
    {
        TConfiguraDXFFormulario f;
        EXPECT_EQ(f.ConfiguraDXFtsGrid->rowCount(), 13);
        // The literal is split because a hexadecimal escape takes as many digits as it can: the
        // "a" that follows would be read as part of the character code.
        EXPECT_EQ(DeQString(f.ConfiguraDXFtsGrid->item(12, 0)->text()), "Capa donde se sit\xFA" "an los nudos");
        EXPECT_EQ(f.Valor(1), "0.1");
        EXPECT_EQ(f.Valor(7), "DIBUJO");
        f.FijaValor(1, "1,5");
        f.FijaValor(3, "mucho");
        f.FijaValor(9, "TEXTOS");
        // Cancelling must not create the file, although three values have already been edited.
        Pulsa(f, "CancelBtn");
        EXPECT_FALSE(fs::exists(tablas / "BRISVAN.CFG"));
        // Clears the answer left by the cancel button, so the same form and its edits can be
        // reused and the mrOk below can only come from OK.
        f.FijaResultadoModal(plataforma::mrNone);
        Pulsa(f, "OKBtn");
        EXPECT_EQ(f.Resultado(), plataforma::mrOk);
    }
    // Read back through a new object, so the values come from what was saved and not from the
    // form. "1,5" is stored as 1.5, and "mucho", which is not a number, as 0.
    TConfiguraDXF leida;
    EXPECT_FLOAT_EQ(leida.AlturaTexto, 1.5f);
    EXPECT_FLOAT_EQ(leida.FactorNudos, 0);
    EXPECT_EQ(leida.CapaTexto, "TEXTOS");
    TConfiguraDXFFormulario otra;
    EXPECT_EQ(otra.Valor(1), "1.5");
}

// ================================================================ bar load

namespace {

// A bar joined to its two end nodes. The bar points at members of this same object, so a copy
// would still point at the nodes of the original; use it where it is declared.
struct BarraConNudos {
    TNudo i, j;
    TBarra b;
    BarraConNudos() {
        i.NUMERO = 0;
        j.NUMERO = 1;
        j.X = 5;
        b.NUMERO = 3;
        b.NudoI = &i;
        b.NudoJ = &j;
    }
};

}  // namespace

TEST_F(ConGuion, CargaEnBarra)
{
    BarraConNudos e;
    TCargaBarra c;
    c.HIPOTESIS = 2;
    c.TIPO = 1;
    c.INTENSIDAD = 1;  // t/m
    c.ANGULO = 270;
    c.DISTANCIA = 2.5f;
    // SI units: shown times 10, stored back as it was when unchanged.
    MuestraCargasBarra(c, e.i, e.j, e.b, 10, "kN", nullptr, false, nullptr, Guion([](plataforma::Formulario& f) {
        // Cells are addressed by column and then row, with the load in row 1: column 5 is its
        // type, 6 its intensity and 10 its angle.
        auto* r = f.findChild<plataforma::Rejilla*>("RejillaCargasBarras");
        EXPECT_EQ(r->Celda(6, 1), "10");
        EXPECT_EQ(r->Celda(5, 1), "Puntual");
        EXPECT_FALSE(r->Visible(7));
        EXPECT_TRUE(r->Visible(10));
        Pulsa(f, "CerrarBoton");
    }));
    EXPECT_FLOAT_EQ(c.INTENSIDAD, 1);
    // The load is also linked to its bar, which the test never did itself.
    EXPECT_EQ(c.Barra, &e.b);
    // Angles reduced into 0..360; the close box keeps the edits as "Cerrar".
    for (const auto& [texto, angulo] : {std::pair("450", 90.0f), std::pair("-30", 330.0f)}) {
        // The factor is 1 here, so "2,5" is stored as 2.5 without scaling. The angles lose or gain
        // one turn: 450 - 360 = 90 and -30 + 360 = 330.
        MuestraCargasBarra(c, e.i, e.j, e.b, 1, "t", nullptr, false, nullptr, Guion([&](plataforma::Formulario& f) {
            auto* r = f.findChild<plataforma::Rejilla*>("RejillaCargasBarras");
            r->EditaCelda(10, 1, texto);
            r->EditaCelda(6, 1, "2,5");
            r->EditaCelda(5, 1, "Momento");
            f.reject();
            EXPECT_EQ(f.Resultado(), plataforma::mrOk);
        }));
        EXPECT_FLOAT_EQ(c.ANGULO, angulo) << texto;
        EXPECT_FLOAT_EQ(c.INTENSIDAD, 2.5f);
        EXPECT_EQ(c.TIPO, 5);
    }
}

TEST_F(ConGuion, CargaEnBarraEspacialYEscala)
{
    BarraConNudos e;
    TCargaBarra c;
    c.CY = -1.5;
    // The third argument selects the spatial case, which swaps the intensity column for the
    // component columns.
    TCargaBarraFormulario f(c, nullptr, true, nullptr, "t", 1, e.b, e.j, e.i);
    EXPECT_TRUE(f.RejillaCargasBarras->Visible(8));
    EXPECT_FALSE(f.RejillaCargasBarras->Visible(6));
    f.RejillaCargasBarras->EditaCelda(9, 1, "0,75");
    EXPECT_DOUBLE_EQ(c.CZ, 0.75);  // the record follows every edit
    EXPECT_DOUBLE_EQ(c.CY, -1.5);
    const float escala = f.RizivOZU1->LeeFactorCargas();
    Pulsa(f, "MasBoton");
    EXPECT_FLOAT_EQ(f.RizivOZU1->LeeFactorCargas(), escala * 1.2f);
    Pulsa(f, "MenosBoton");
    // The zoom is undone in float arithmetic, which may not give back the exact starting value,
    // hence the tolerance.
    EXPECT_NEAR(f.RizivOZU1->LeeFactorCargas(), escala, 1e-6);
}

// The pictures the forms show are drawn, one per place the form names, and follow the choices.
TEST_F(ConGuion, DibujosDeLosFormularios)
{
    const auto dibujo = [](QWidget& f, const char* nombre) {
        const QLabel* l = f.findChild<QLabel*>(nombre);
        EXPECT_NE(l, nullptr) << nombre;
        return l ? l->pixmap().toImage() : QImage();
    };
    // Something is painted: more than one colour in the picture.
    const auto pintado = [](const QImage& i) {
        // A missing picture counts as unpainted. Otherwise every second pixel in each direction is
        // compared with the top left one, which is enough to find a drawing on a plain background.
        if (i.isNull()) return false;
        const QRgb primero = i.pixel(0, 0);
        for (int y = 0; y < i.height(); y += 2)
            for (int x = 0; x < i.width(); x += 2)
                if (i.pixel(x, y) != primero) return true;
        return false;
    };
    TDatosPieza pieza{0, 1, 2, 0, 0};
    TfrmPieza p(pieza);
    const QImage simple = dibujo(p, "PiezaImagen");
    EXPECT_TRUE(pintado(simple));
    Pulsa(p, "rbDoble");
    const QImage doble = dibujo(p, "PiezaImagen");
    EXPECT_TRUE(pintado(doble));
    EXPECT_NE(simple, doble);
    TDatosCanto canto{1, 600, 300, 1};
    TfrmCanto c(canto);
    EXPECT_TRUE(pintado(dibujo(c, "CantoImagen")));
    TBarra b;
    TFuegoFormulario fuego(b);
    EXPECT_TRUE(pintado(dibujo(fuego, "SeccionImagen")));
    TDatosVertice v;
    TfrmVertice vertice(v);
    std::vector<QImage> tipos;
    for (const char* n : {"Tipo1Imagen", "Tipo2Imagen", "Tipo3Imagen", "Cv1Imagen", "Cv2Imagen"}) {
        tipos.push_back(dibujo(vertice, n));
        EXPECT_TRUE(pintado(tipos.back())) << n;
    }
    // Compares each pair once, so two options that share a drawing are caught even when both are
    // painted.
    for (size_t i = 0; i < tipos.size(); ++i)
        for (size_t j = i + 1; j < tipos.size(); ++j) EXPECT_NE(tipos[i], tipos[j]) << i << " " << j;
    TPlacaZapata z;
    TfrmZapata zapata(z.Valores->data());
    EXPECT_TRUE(pintado(dibujo(zapata, "ZapataImagen")));

    // The bar load form: the kinds beside the view and one picture per row of "Tipo", all different.
    BarraConNudos e;
    TCargaBarra carga;
    carga.Barra = &e.b;
    TCargaBarraFormulario cb(carga, nullptr, false, nullptr, "t", 1, e.b, e.j, e.i);
    EXPECT_TRUE(pintado(dibujo(cb, "TiposCargaImagen")));
    plataforma::Rejilla* r = cb.RejillaCargasBarras;
    // The choice list exists only while a cell is being edited, so the delegate is asked for its
    // editor directly. Qt's index counts row and then column from 0, so (0, 4) is the cell the
    // other tests call (5, 1).
    QWidget* editor = r->itemDelegate()->createEditor(r->viewport(), QStyleOptionViewItem(), r->model()->index(0, 4));
    auto* combo = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 6);
    std::vector<QImage> iconos;
    for (int k = 0; k < combo->count(); ++k) {
        iconos.push_back(combo->itemIcon(k).pixmap(60, 30).toImage());
        EXPECT_TRUE(pintado(iconos.back())) << k;
    }
    for (size_t i = 0; i < iconos.size(); ++i)
        for (size_t j = i + 1; j < iconos.size(); ++j) EXPECT_NE(iconos[i], iconos[j]) << i << " " << j;
    // Made by hand outside an editing session, so the test deletes it; if an assertion leaves
    // early, its parent, the viewport, does.
    delete editor;
}

// Each form as shown, kept in the build to be looked at (run the tests under
// xvfb-run with QT_QPA_PLATFORM=xcb for the real window system's).
TEST_F(ConGuion, CapturasDeLosFormularios)
{
    const auto captura = [](QWidget& w, const char* nombre) {
        // The form has to be shown and its pending events processed before grab, so that the
        // layout and the result of any show handling are in the image.
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QString::fromStdString(pruebas::RutaCaptura(nombre).string()))) << nombre;
        w.hide();
    };
    // The records from here on are filled with plausible values so the captures show enabled boxes
    // and real numbers instead of empty defaults.
    TDatosPieza pieza{2, 2, 3, 30, 400};
    TfrmPieza p(pieza);
    captura(p, "pieza.png");
    TDatosCanto canto{1, 600, 300, 1};
    TfrmCanto c(canto);
    captura(c, "canto_variable.png");
    TBarra b;
    b.NUMERO = 7;
    b.CARASAFECTADASFUEGO = 5;
    TFuegoFormulario fuego(b);
    captura(fuego, "fuego.png");
    TDatosVertice v;
    v.Tipo = 3;
    v.Ri = 8000;
    v.Espesor = 40;
    v.Alfa = 12.5f;
    v.Nudo = 4;
    v.Volumen = 1.25f;
    v.Cv = 1;
    TfrmVertice vertice(v);
    captura(vertice, "vertice.png");
    TPlacaZapata z;
    // Slots 34 to 36 are in metres and 10 to 12 in millimetres: a footing of 1.8 by 1.8 by 0.6 m
    // under a plate of 300 by 450 by 20 mm.
    z.Real(34) = 1.8f;
    z.Real(35) = 1.8f;
    z.Real(36) = 0.6f;
    z.Entero(10) = 300;
    z.Entero(11) = 450;
    z.Entero(12) = 20;
    TfrmZapata zapata(z.Valores->data());
    captura(zapata, "zapata.png");
    BarraConNudos e;
    TCargaBarra carga;
    carga.HIPOTESIS = 1;
    carga.INTENSIDAD = 1.5f;
    carga.ANGULO = 270;
    carga.Barra = &e.b;
    TCargaBarraFormulario cb(carga, nullptr, false, nullptr, "t", 1, e.b, e.j, e.i);
    captura(cb, "carga_barra.png");
    TConfiguraDirectoriosFormulario d;
    captura(d, "configura_directorios.png");
    TConfiguraDXFFormulario dxf;
    captura(dxf, "configura_dxf.png");
}
