// The viewer inside the results drawing window: its right-click menu opens
// there and acts on the window's picture.
#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include "drawings/schematic/ventanas/Trazel3F.h"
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
