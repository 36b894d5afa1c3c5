// The solid modeller drawn by OpenGL (Mesa under xvfb-run): a fixture
// rendered, saved as a bitmap, printed to a PDF file and copied to the
// clipboard, each checked by its pixels.
#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QRadioButton>
#include <QtTest/QTest>

#include <cstdlib>
#include <filesystem>

#include "platform/base/tests/Entorno.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/PanelOpenGL.h"
#include "viewer/ModeladorEstructurasPrincipal.h"
#include "viewer/tests/EstructuraPrueba.h"

namespace fs = std::filesystem;

namespace {

bool Parecido(const QColor& a, const QColor& b, int tolerancia = 8)
{
    return std::abs(a.red() - b.red()) <= tolerancia && std::abs(a.green() - b.green()) <= tolerancia &&
           std::abs(a.blue() - b.blue()) <= tolerancia;
}

// How many pixels of the picture have (nearly) that colour.
long Cuenta(const QImage& img, const QColor& c)
{
    long n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += Parecido(img.pixelColor(x, y), c);
    return n;
}

}  // namespace

TEST(ModeladorGL, DibujaGuardaImprimeYCopia)
{
    // A portal seen from the front, lit off so the faces keep their colours:
    // the side faces A (pure red here) face the eye.
    TTodaLaEstructura e;
    Nudo(e, 1, 0, 0, 0, 0);
    Nudo(e, 2, 0, 0, 0, 4);
    Nudo(e, 3, 6, 0, 0, 4);
    Nudo(e, 4, 6, 0, 0, 0);
    Barra(e, 1, 1, 2);
    Barra(e, 2, 2, 3);
    Barra(e, 3, 3, 4);
    TModeladorEstructurasFormulario m(nullptr, nullptr, &e);
    m.ColorFondo = 0x000000;
    m.ColorCaraA = 0x0000FF;  // red
    m.ColorCaraB = 0x0000FF;
    m.ColorTapas = 0x0000FF;
    m.EfectosLuz = 0;
    m.RealistaRadio->setChecked(true);
    m.RotacionX = 0;  // looking along the model's Y: the portal face on
    m.DesplazamientoX = 3;
    m.DesplazamientoY = 2;
    m.Distancia = 15;
    m.resize(640, 480);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    const QColor negro(0, 0, 0), rojo(255, 0, 0);

    const QImage img = m.OpenGLPanel1->Imagen();
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(Parecido(img.pixelColor(2, 2), negro));
    const long rojos = Cuenta(img, rojo);
    EXPECT_GT(rojos, 500);  // three bars of 0.4 m seen from 15 m

    const fs::path bmp = pruebas::CarpetaTemporal() / "portico.bmp";
    ASSERT_TRUE(m.GuardaImagen(bmp.string()));
    const QImage leida(QString::fromStdString(bmp.string()), "BMP");
    ASSERT_EQ(leida.size(), img.size());
    EXPECT_TRUE(Parecido(leida.pixelColor(2, 2), negro));
    EXPECT_EQ(Cuenta(leida, rojo), rojos);

    plataforma::ImpresoraActual().destino = (pruebas::CarpetaTemporal() / "portico.pdf").string();
    std::string error;
    ASSERT_TRUE(m.OpenGLPanel1->PrintOpenGLPanel(error)) << error;
    const fs::path png = pruebas::CarpetaTemporal() / "pagina";
    ASSERT_EQ(std::system(("pdftoppm -png -r 40 -singlefile '" + (pruebas::CarpetaTemporal() / "portico.pdf").string() +
                           "' '" + png.string() + "'")
                              .c_str()),
              0);
    const QImage pagina(QString::fromStdString(png.string() + ".png"));
    ASSERT_FALSE(pagina.isNull());
    EXPECT_TRUE(Parecido(pagina.pixelColor(pagina.width() / 20, pagina.width() / 40), negro, 40));
    EXPECT_GT(Cuenta(pagina, rojo), 0);

    m.EditCopy1Execute();
    const QImage copia = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copia.size(), img.size());
    EXPECT_TRUE(Parecido(copia.pixelColor(2, 2), negro));
    EXPECT_EQ(Cuenta(copia, rojo), rojos);
}
