// The viewer inside the results drawing window: its right-click menu opens
// there and acts on the window's picture.
#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QApplication>
#include <QtGui/QStatusTipEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpinBox>

#include <utility>

#include "drawings/schematic/ventanas/Trazel3F.h"
#include "platform/ui/UtilidadesUI.h"
#include "viewer/RizivOZU.h"

TEST(Trazel3Visor, ElMenuDelVisorSeAbreEnLaVentanaDeResultados)
{
    // No results file: the window opens empty, its viewer all the same.
    TTrazel3Formulario f(nullptr, "", 0);
    f.show();
    TRizivOZU& visor = *f.RizivOZU1;
    const QPoint donde(10, 10);
    QContextMenuEvent clic(QContextMenuEvent::Mouse, donde, visor.mapToGlobal(donde));
    QApplication::sendEvent(&visor, &clic);
    ASSERT_TRUE(visor.MenuEmergente->isVisible());
    visor.MenuEmergente->hide();
    const bool antes = visor.OcultarEjes;
    visor.ElementoMenu(18)->trigger();  // "Ocultar ejes generales XYZ"
    EXPECT_NE(visor.OcultarEjes, antes);
}

// The status bar: the hint of what the mouse is over, the view with the
// number it shows, the force unit; the first panel takes the width left.
TEST(Trazel3Visor, LaBarraDeEstadoDiceQueSeMuestra)
{
    for (const auto& [sistema, unidad] : {std::pair{0, "Fuerzas en t."}, std::pair{1, "Fuerzas en kN"}}) {
        TTrazel3Formulario f(nullptr, "", sistema);
        EXPECT_EQ(f.HTMLStatusBar->TextoPanel(2), unidad);
    }
    TTrazel3Formulario f(nullptr, "", 0);
    f.resize(900, 600);
    f.show();
    QApplication::processEvents();
    plataforma::BarraEstadoPaneles& b = *f.HTMLStatusBar;
    EXPECT_EQ(b.TextoPanel(1), "Flecha total c. casi permanente - Combinaci\xF3n 1");
    // The first panel takes what the others leave, and the form keeps its width.
    EXPECT_EQ(f.width(), 900);
    EXPECT_GT(b.AnchoPanel(0), 400);
    EXPECT_LE(b.AnchoPanel(0) + b.AnchoPanel(1) + b.AnchoPanel(2), 900);
    f.resize(1000, 600);
    QApplication::processEvents();
    EXPECT_EQ(f.width(), 1000);

    f.OpcionRadioGroup->button(2)->click();
    f.CombinacionEdit->setValue(3);
    EXPECT_EQ(b.TextoPanel(1), "Esfuerzos Combinados - Combinaci\xF3n 3");
    f.OpcionRadioGroup->button(3)->click();
    EXPECT_EQ(b.TextoPanel(1), "Indices tensiones normales");

    QStatusTipEvent pista(f.ExportarDXF->statusTip());
    QApplication::sendEvent(&f, &pista);
    EXPECT_EQ(b.TextoPanel(0), "Exportar DXF");
}
