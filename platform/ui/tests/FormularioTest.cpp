/*
 * Exercises Formulario, the base of the modal dialogs, through a small subclass with an accept and
 * a cancel button. A button hands its result code to the form, and a result other than mrNone
 * closes it; a handler run by the click can put mrNone back and so keep the form open. The middle
 * tests click or close without an event loop and then read Resultado() and the visibility. The
 * last one enters the real loop with MuestraModal, which blocks, so the user's action has to be
 * queued beforehand.
 */
#include "platform/ui/Formulario.h"
#include "platform/ui/Texto.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QHBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace plataforma;

// A small dialog with "Aceptar" (mrOk) and "Cancelar" (mrCancel), its
// handler refusing to close while `valido` is false.
class DialogoPrueba : public Formulario {
public:
    Boton* Aceptar;
    Boton* Cancelar;
    bool valido = true;
    int pulsaciones = 0;

    DialogoPrueba() {
        FijaTitulo("Petición");
        FijaTamanoCliente(240, 80);
        Aceptar = new Boton("Aceptar", this, mrOk);
        Cancelar = new Boton("Cancelar", this, mrCancel);
        auto* fila = new QHBoxLayout(this);
        fila->addWidget(Aceptar);
        fila->addWidget(Cancelar);
        connect(Aceptar, &Boton::Click, this, [this] { AceptarClick(); });
    }
    void AceptarClick() {
        ++pulsaciones;
        // The button's own mrOk must already be in place when this runs: writing mrNone over it is
        // what withdraws the close. In the opposite order mrOk would win and the form would hide.
        if (!valido) FijaResultadoModal(mrNone);
    }
};

TEST(Formulario, ResultadosModalesDelSistema) {
    EXPECT_EQ(mrNone, 0);
    EXPECT_EQ(mrOk, 1);
    EXPECT_EQ(mrCancel, 2);
    EXPECT_EQ(mrAbort, 3);
    EXPECT_EQ(mrRetry, 4);
    EXPECT_EQ(mrIgnore, 5);
    EXPECT_EQ(mrYes, 6);
    EXPECT_EQ(mrNo, 7);
}

TEST(Formulario, TituloYTamanoEnPaginaDeCodigos) {
    DialogoPrueba f;
    // The accented letter shows up a wrong conversion that plain ASCII would hide: the title goes
    // in as narrow bytes, Qt keeps UTF-16, and Titulo() must return the same narrow bytes.
    EXPECT_EQ(f.windowTitle(), QString::fromUtf16(u"Petición"));
    EXPECT_EQ(f.Titulo(), std::string("Petición"));
    EXPECT_EQ(f.width(), 240);
    EXPECT_EQ(f.Aceptar->text(), QString("Aceptar"));
}

// Without an event loop: a click sets the result and hides the shown form.
TEST(Formulario, PulsarUnBotonDaSuResultadoSinBucle) {
    struct Caso {
        // A pointer to member, since the table is built before the dialog whose button it picks.
        Boton* DialogoPrueba::*boton;
        int esperado;
    };
    for (const Caso c : {Caso{&DialogoPrueba::Aceptar, mrOk}, Caso{&DialogoPrueba::Cancelar, mrCancel}}) {
        DialogoPrueba f;
        f.show();
        QTest::mouseClick(f.*c.boton, Qt::LeftButton);
        EXPECT_EQ(f.Resultado(), c.esperado);
        EXPECT_FALSE(f.isVisible());
    }
    DialogoPrueba oculto;  // never shown: the click still gives the result
    oculto.Aceptar->click();
    EXPECT_EQ(oculto.Resultado(), mrOk);
    EXPECT_EQ(oculto.pulsaciones, 1);
}

TEST(Formulario, ElManejadorPuedeImpedirElCierre) {
    DialogoPrueba f;
    f.valido = false;
    f.show();
    f.Aceptar->click();
    EXPECT_EQ(f.Resultado(), mrNone);
    EXPECT_TRUE(f.isVisible());
    f.valido = true;
    f.Aceptar->click();
    EXPECT_EQ(f.Resultado(), mrOk);
    EXPECT_FALSE(f.isVisible());
}

TEST(Formulario, CerrarLaVentanaEsCancelar) {
    DialogoPrueba mostrado;
    mostrado.show();
    mostrado.close();
    EXPECT_EQ(mostrado.Resultado(), mrCancel);
    EXPECT_FALSE(mostrado.isVisible());

    DialogoPrueba oculto;
    oculto.close();
    EXPECT_EQ(oculto.Resultado(), mrCancel);

    DialogoPrueba escape;
    escape.show();
    QTest::keyClick(&escape, Qt::Key_Escape);
    EXPECT_EQ(escape.Resultado(), mrCancel);
}

// Through the real modal loop.
TEST(Formulario, MuestraModalDevuelveElResultado) {
    struct Caso {
        const char* nombre;
        std::function<void(DialogoPrueba&)> accion;
        int esperado;
    };
    const Caso casos[] = {
        {"Aceptar", [](DialogoPrueba& f) { QTest::mouseClick(f.Aceptar, Qt::LeftButton); }, mrOk},
        {"Cancelar", [](DialogoPrueba& f) { QTest::mouseClick(f.Cancelar, Qt::LeftButton); }, mrCancel},
        {"cerrar", [](DialogoPrueba& f) { f.close(); }, mrCancel},
        {"resultado puesto en código", [](DialogoPrueba& f) { f.FijaResultadoModal(mrRetry); }, mrRetry},
    };
    for (const auto& c : casos) {
        DialogoPrueba f;
        // A zero timer fires once an event loop runs, here the one inside MuestraModal. Called
        // directly, the action would come before the showing.
        QTimer::singleShot(0, &f, [&] { c.accion(f); });
        EXPECT_EQ(f.MuestraModal(), c.esperado) << c.nombre;
        EXPECT_FALSE(f.isVisible()) << c.nombre;
    }
    // A second showing starts from mrNone, not from the last result.
    DialogoPrueba f;
    // Leaves mrOk (1) behind on purpose; if MuestraModal kept it, the result would not be the 2 of
    // the cancel click.
    f.FijaResultadoModal(mrOk);
    QTimer::singleShot(0, &f, [&] { f.Cancelar->click(); });
    EXPECT_EQ(f.MuestraModal(), mrCancel);
}

}  // namespace
