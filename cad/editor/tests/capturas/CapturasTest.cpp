// Pictures of the real window under a virtual X display, for a person to look
// at: a drawing, a rubber line from the first point of DIST, and the rectangle
// of a zoom window. Written to $LIGNOVA_CAPTURAS when it is set.
#include "cad/editor/tests/ArnesQuillar.h"

#include <QtGui/QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace cad;
using namespace pruebas;

namespace {

void Captura(QWidget* w, const std::string& nombre) {
    QCoreApplication::processEvents();
    const char* carpeta = std::getenv("LIGNOVA_CAPTURAS");
    const QPixmap imagen = w->grab();
    EXPECT_FALSE(imagen.isNull());
    if (carpeta) EXPECT_TRUE(imagen.save(QString::fromStdString(std::string(carpeta) + "/" + nombre)));
}

}  // namespace

TEST(Capturas, DibujoBandaElasticaYVentanaDeZoom) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()}, 1000, 700);
    Captura(a.ventana.get(), "quillar_dibujo.png");
    // The pointer moved to (75, 35) while "Hasta :" waits: a rubber line from (20, 20).
    auto MueveA = [&](double x, double y) {
        return [&a, x, y] { a.Raton(QEvent::MouseMove, ArnesQuillar::Pixel({x, y}), Qt::NoButton); };
    };
    a.Teclas("20,20 ").Hace(MueveA(75, 35)).Hace([&] { Captura(a.ventana.get(), "quillar_banda.png"); }).Teclas("\xFF");
    a.Escribe("dist\r");
    a.Teclas("15,60 ").Hace(MueveA(60, 25)).Hace([&] { Captura(a.ventana.get(), "quillar_zoom.png"); }).Teclas("\xFF");
    a.Escribe("zoom\r");
    EXPECT_TRUE(a.guion.empty());
}

// The drawings the main program writes (schematic, node details, plans), when
// their DXF files stand in the pictures' folder: each opened as its argument.
TEST(Capturas, DibujosDelProgramaPrincipal) {
    const char* carpeta = std::getenv("LIGNOVA_CAPTURAS");
    if (!carpeta) GTEST_SKIP() << "sin LIGNOVA_CAPTURAS";
    for (const auto& e : fs::directory_iterator(carpeta)) {
        if (e.path().extension() != ".dxf") continue;
        SCOPED_TRACE(e.path().string());
        ArnesQuillar a({e.path().string()}, 1000, 700);
        EXPECT_GT(NUMERO_ENTIDADES(), 0);
        EXPECT_EQ(a.Titulo(), "Quillar - " + e.path().string());
        Captura(a.ventana.get(), "quillar_" + e.path().stem().string() + ".png");
    }
}
