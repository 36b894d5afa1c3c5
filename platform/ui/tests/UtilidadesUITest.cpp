// Wait cursor, status bar panels and identified pick lists.
#include "platform/ui/UtilidadesUI.h"

#include <gtest/gtest.h>

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

namespace {

using plataforma::BarraEstadoPaneles;
using plataforma::RejillaColumnas;

Qt::CursorShape CursorActual()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::BitmapCursor;  // BitmapCursor: none set
}

TEST(RelojArena, MuestraElRelojYDevuelveElAnterior)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        TRelojArena reloj;
        EXPECT_EQ(CursorActual(), Qt::WaitCursor);
        {
            TRelojArena cruz(Qt::CrossCursor);
            EXPECT_EQ(CursorActual(), Qt::CrossCursor);
        }
        EXPECT_EQ(CursorActual(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The main window's bar: seven panels.
std::unique_ptr<BarraEstadoPaneles> BarraDeSiete()
{
    auto b = std::make_unique<BarraEstadoPaneles>();
    for (int ancho : {100, 140, 25, 70, 70, 70, 90}) b->AnadePanel(ancho);
    return b;
}

TEST(BarraEstado, IndicadoresFechaYHora)
{
    auto barra = BarraDeSiete();
    barra->FijaTextoPanel(0, "Consejo");
    const QDateTime ahora(QDate(2024, 3, 5), QTime(9, 7, 30));
    ActualizaBarraEstado(barra.get(), {true, true, true}, ahora);
    EXPECT_EQ(barra->TextoPanel(0), "Consejo");  // not one of the indicators
    EXPECT_EQ(barra->TextoPanel(2), "Ins.");
    EXPECT_EQ(barra->TextoPanel(3), "Mayúsc");
    EXPECT_EQ(barra->TextoPanel(4), "Bloq.Num.");
    // The date in Spanish numerals, never an English month name.
    EXPECT_EQ(barra->TextoPanel(5), "05/03/2024  ");
    EXPECT_EQ(barra->TextoPanel(6), "09:07");

    ActualizaBarraEstado(barra.get(), {false, false, true}, ahora.addSecs(3600 * 5));
    EXPECT_EQ(barra->TextoPanel(2), "");
    EXPECT_EQ(barra->TextoPanel(3), "Mayúsc");
    EXPECT_EQ(barra->TextoPanel(4), "");
    EXPECT_EQ(barra->TextoPanel(6), "14:07");

    // A bar with fewer panels takes the indicators it has room for.
    BarraEstadoPaneles corta;
    corta.AnadePanel(50);
    corta.AnadePanel(50);
    ActualizaBarraEstado(&corta, {true, true, true}, ahora);
    EXPECT_EQ(corta.TextoPanel(1), "09:07");
    ActualizaBarraEstado(nullptr);
}

TEST(BarraEstado, ElPrimerPanelLlenaElAncho)
{
    // A window with the bar at its foot, as the windows lay it out.
    QWidget formulario;
    auto* l = new QVBoxLayout(&formulario);
    l->setContentsMargins(0, 0, 0, 0);
    l->addStretch(1);
    auto* barra = new BarraEstadoPaneles(&formulario);
    for (int ancho : {10, 60, 60, 60, 80, 50}) barra->AnadePanel(ancho);
    l->addWidget(barra);
    formulario.resize(800, 600);
    formulario.show();
    // The bar with its own margins and spacing fits the window exactly: were it
    // wider, the window would grow to hold it and the next resize widen it again.
    for (int vez = 0; vez < 3; ++vez) {
        AjustaPanelesBarraEstado(barra, &formulario);
        QApplication::processEvents();
        EXPECT_EQ(barra->AnchoPanel(0) + 310 + barra->Margen(), 800);
        EXPECT_LE(formulario.minimumSizeHint().width(), 800);
        EXPECT_EQ(formulario.width(), 800);
    }
    EXPECT_GT(barra->AnchoPanel(0), 400);
    QWidget estrecho;
    estrecho.resize(200, 600);
    AjustaPanelesBarraEstado(barra, &estrecho);
    EXPECT_EQ(barra->AnchoPanel(0), 0);  // never a negative width
}

TEST(ListasIdentificadas, SeparaIdentificador)
{
    struct Caso {
        const char* elemento;
        int numero;
        const char* texto;
    } casos[] = {
        {"Pilar@12", 12, "Pilar"},
        {"Pilar", 0, "Pilar"},
        {"  Viga carril @ -3x", -3, "Viga carril"},
        {"Correa@", 0, "Correa"},
        {"a@b@7", 0, "a"},
    };
    for (const Caso& c : casos) {
        int n = 99;
        std::string t;
        SeparaIdentificador(c.elemento, n, t);
        EXPECT_EQ(n, c.numero) << c.elemento;
        EXPECT_EQ(t, c.texto) << c.elemento;
    }
    EXPECT_EQ(EnteroInicial(" +42kg"), 42);
    EXPECT_EQ(EnteroInicial("99999999999"), 2147483647);
}

TEST(ListasIdentificadas, LaCeldaGuardaElNumeroDelElemento)
{
    RejillaColumnas rejilla(3, 5);
    rejilla.ListaSeleccion(3) = {"Permanente@1", "Larga duración@2", "Media@3", "Larga duración@9"};

    AsignaIdentificadorCelda(&rejilla, 1, 3, "Larga duración");
    EXPECT_EQ(rejilla.Objeto(3, 1), 2);  // the first item with that text
    EXPECT_EQ(TextoIdentificadorCelda(3, 1, &rejilla), "Larga duración");

    AsignaIdentificadorCelda(&rejilla, 2, 3, "Media@77");  // its own number is ignored
    EXPECT_EQ(rejilla.Objeto(3, 2), 3);

    AsignaIdentificadorCelda(&rejilla, 2, 3, "Corta");  // no match: the cell keeps its number
    EXPECT_EQ(rejilla.Objeto(3, 2), 3);

    EXPECT_EQ(TextoIdentificadorCelda(3, 0, &rejilla), "");  // number 0: no item
    EXPECT_EQ(TextoIdentificadorCelda(4, 1, &rejilla), "");  // a column without a list
    EXPECT_EQ(TextoIdentificadorCelda(9, 1, &rejilla), "");  // no such column
    AsignaIdentificadorCelda(&rejilla, 7, 3, "Media");       // no such row: nothing stored
    AsignaIdentificadorCelda(nullptr, 1, 3, "Media");
}

}  // namespace
