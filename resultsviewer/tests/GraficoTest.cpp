#include "resultsviewer/GrafBase.h"
#include "resultsviewer/ImpresoraGrafico.h"
#include "resultsviewer/ImprimeDialogo.h"
#include "resultsviewer/graficoDurvel.h"

#include "model/Registro.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/LienzoGrabador.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using plataforma::LienzoGrabador;

namespace {

// A chart that draws on a recording canvas over a 100 × 100 pixel area.
struct Grabado {
    TGraficoDurvel g;
    LienzoGrabador l;
    Grabado(int ancho = 100, int alto = 100) {
        g.CanvasDibujo = &l;
        g.AjustaAlControl = false;
        g.AnchoDibujo = ancho;
        g.AltoDibujo = alto;
    }
    std::vector<std::string> Dibujado() {
        auto r = l.Lineas();
        l.Vacia();
        return r;
    }
};

PUNTO_GRAFBASE A(TGraficoBase& g, double x, double y) {
    PUNTO_GRAFBASE p{x, y};
    return g.Convierte(p);
}

bool Contiene(const std::vector<std::string>& v, const std::string& linea) {
    return std::find(v.begin(), v.end(), linea) != v.end();
}

}  // namespace

TEST(GraficoTransformaciones, MundoYPixelesEnAmbosModos) {
    TGrafico g;
    g.AjustaAlControl = false;
    g.AnchoDibujo = g.AltoDibujo = 100;
    // A new chart: (0, 0) at the lower-left pixel, (100, 100) at the upper right.
    EXPECT_DOUBLE_EQ(A(g, 0, 0).y, 100);
    EXPECT_DOUBLE_EQ(A(g, 100, 100).x, 100);
    EXPECT_DOUBLE_EQ(A(g, 100, 100).y, 0);
    // Equal scale on 200 × 100: the window shows (0, 0)-(200, 100).
    g.AnchoDibujo = 200;
    g.SetEscala(true);
    EXPECT_DOUBLE_EQ(A(g, 100, 100).x, 100);
    EXPECT_DOUBLE_EQ(A(g, 100, 100).y, 0);
    EXPECT_DOUBLE_EQ(A(g, 200, 0).x, 200);
    // There and back in both modes.
    for (bool escala : {false, true}) {
        g.SetEscala(escala);
        g.SetMinX(-3.5);
        g.SetMaxY(42.25);
        PUNTO_GRAFBASE p{12.125, -7.5};
        g.ConviertePantallaGeneral(g.Convierte(p));
        EXPECT_NEAR(p.x, 12.125, 1e-9) << escala;
        EXPECT_NEAR(p.y, -7.5, 1e-9) << escala;
    }
    // An area of no width maps nothing and divides by nothing.
    g.AnchoDibujo = 0;
    PUNTO_GRAFBASE p{5, 5};
    g.ConviertePantallaGeneral(p);
    EXPECT_DOUBLE_EQ(p.x, 5);
    EXPECT_DOUBLE_EQ(p.y, 5);
}

TEST(GraficoTransformaciones, VentanaDeAnchoNuloSeEnsanchaUnaUnidad) {
    TGrafico g;
    g.SetMaxX(0);  // equal to MinX
    EXPECT_DOUBLE_EQ(g.MaxX, 1);
    g.SetMinY(100);  // equal to MaxY
    EXPECT_DOUBLE_EQ(g.MaxY, 101);
    g.SetMinX(50);  // above MaxX: accepted
    EXPECT_DOUBLE_EQ(g.MinX, 50);
    g.SetFuenteTexto("");
    EXPECT_EQ(g.GetFuenteTexto(), "Arial");
}

TEST(GraficoAjustes, SoloElParExteriorGuardaYRestaura) {
    TGrafico g;
    g.SetColorPluma(0x0000FF);
    g.Preserva();
    g.SetColorPluma(0x00FF00);
    g.Fantasma = true;
    g.Preserva();
    g.SetColorPluma(0xFF0000);
    g.Restaura();
    EXPECT_EQ(g.GetColorPluma(), 0xFF0000u);  // the inner pair restores nothing
    g.Restaura();
    EXPECT_EQ(g.GetColorPluma(), 0x0000FFu);
    EXPECT_FALSE(g.Fantasma);
}

TEST(GraficoEntidades, LineasYTextosSobreElLienzo) {
    Grabado c;
    c.g.MoveTo(1, 2);
    c.g.LineTo(11, 22);
    c.g.LineTo(31, 42);  // goes on from the end of the first
    auto d = c.Dibujado();
    EXPECT_TRUE(Contiene(d, "MoveTo 1,98"));
    EXPECT_TRUE(Contiene(d, "LineTo 11,78"));
    EXPECT_TRUE(Contiene(d, "MoveTo 11,78"));
    EXPECT_TRUE(Contiene(d, "LineTo 31,58"));
    ASSERT_EQ(c.g.Entidades.size(), 2u);
    EXPECT_EQ(c.g.Entidades[1].first, "2");

    // Height −10 points at 96 dpi: 13 pixels (13.33 truncated); the text stands on its point.
    c.g.SetAlturaTexto(-10);
    c.g.Texto(50, 50, "ABC");
    d = c.Dibujado();
    EXPECT_TRUE(Contiene(d, "TextOut 50,37 \"ABC\"")) << ::testing::PrintToString(d);
    EXPECT_NE(d.front().find(" 13px"), std::string::npos) << d.front();
    // Right-aligned it ends at its point (width 3 × 7), centred it straddles it.
    c.g.SetAlignment(AlineacionGrafico::Derecha);
    c.g.Texto(50, 50, "ABC");
    EXPECT_TRUE(Contiene(c.Dibujado(), "TextOut 29,37 \"ABC\""));
    c.g.SetAlignment(AlineacionGrafico::Centro);
    c.g.Texto(50, 50, "ABC");
    EXPECT_TRUE(Contiene(c.Dibujado(), "TextOut 40,37 \"ABC\""));
    // Half a world unit on 100 pixels for 100 units: below a pixel, not drawn (but kept).
    c.g.SetAlturaTexto(0.5f);
    c.g.Texto(50, 50, "X");
    EXPECT_TRUE(c.Dibujado().empty());
    // 20 world units on 100 pixels: a 20-pixel text; while printing × the print factor.
    c.g.SetAlignment(AlineacionGrafico::Izquierda);
    c.g.SetAlturaTexto(20);
    c.g.Texto(0, 0, "Y");
    d = c.Dibujado();
    EXPECT_TRUE(Contiene(d, "TextOut 0,80 \"Y\"")) << ::testing::PrintToString(d);
    c.g.EstoyEnImpresion = true;
    c.g.FactorTextoImpresion = 2;
    c.g.Texto(0, 0, "Y");
    EXPECT_TRUE(Contiene(c.Dibujado(), "TextOut 0,60 \"Y\""));
    EXPECT_EQ(c.g.Entidades.size(), 8u);
}

TEST(GraficoEntidades, ModoFantasmaDibujaSinGuardarYClsVacia) {
    Grabado c;
    c.g.Fantasma = true;
    c.g.Linea(0, 0, 10, 10);
    c.g.Rectangulo(0, 0, 10, 10, 8, "");
    EXPECT_EQ(c.Dibujado().size(), 5u);  // pen, two line calls, brush, rectangle
    EXPECT_TRUE(c.g.Entidades.empty());
    c.g.Fantasma = false;
    c.g.Linea(0, 0, 10, 10);
    c.g.Cls();
    EXPECT_TRUE(c.g.Entidades.empty());
    c.Dibujado();
    c.g.Paint();
    EXPECT_TRUE(c.Dibujado().empty());
}

TEST(GraficoEntidades, DesplazarMueveLaEntidadEnLaLista) {
    Grabado c;
    c.g.Linea(0, 0, 10, 10);
    c.g.Rectangulo(10, 20, 0, 0, 8, "");
    auto* r = dynamic_cast<RECTANGULO_GRAFBASE*>(c.g.Entidades[1].second.get());
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->Esquina1.x, 0);
    EXPECT_DOUBLE_EQ(r->Esquina2.y, 20);
    c.Dibujado();
    c.g.Desplaza(*c.g.Entidades[0].second, {5, 5});
    auto d = c.Dibujado();
    EXPECT_TRUE(Contiene(d, "MoveTo 0,100"));  // old place
    EXPECT_TRUE(Contiene(d, "MoveTo 5,95"));   // new place
    c.g.Desplaza(*r, {1, 2});
    EXPECT_DOUBLE_EQ(r->Esquina1.y, 2);
    EXPECT_DOUBLE_EQ(r->Esquina2.x, 11);
}

TEST(GraficoRectangulos, LaEtiquetaSeCortaDentroDeLaCaja) {
    Grabado c;
    // 8 points: 11 pixels high, 6 wide per character on the recording canvas;
    // the box runs from 10 to 90, so 13 characters a line, lines 13 pixels apart.
    c.g.Rectangulo(0, 0, 100, 100, 8, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    auto d = c.Dibujado();
    EXPECT_TRUE(Contiene(d, "Rectangle 0,100,100,0"));
    EXPECT_TRUE(Contiene(d, "TextOut 10,10 \"ABCDEFGHIJKLM\"")) << ::testing::PrintToString(d);
    EXPECT_TRUE(Contiene(d, "TextOut 10,23 \"NOPQRSTUVWXYZ\""));
    // No label, a label size of 0, a box narrower than one character, a
    // mirrored window: the rectangle only, and the call returns.
    c.g.Rectangulo(0, 0, 100, 100, 8, "");
    c.g.Rectangulo(0, 0, 100, 100, 0, "ABC");
    c.g.Rectangulo(0, 0, 5, 100, 8, "ABC");
    c.g.SetMinX(200);
    c.g.Rectangulo(0, 0, 100, 100, 8, "ABC");
    for (const auto& l : c.Dibujado()) EXPECT_EQ(l.find("TextOut"), std::string::npos) << l;
}

TEST(GraficoZoom, PilaDeDiezVentanasYVueltaAlOrigen) {
    TGrafico g;
    for (int k = 1; k <= 11; ++k) g.Zoom({0, 0}, {100.0 - k, 100.0 - k});
    EXPECT_EQ(g.NivelZoom, 10);
    // Back through the windows of zooms 10 down to 2, then the window of before the first zoom.
    for (int k = 10; k >= 2; --k) {
        EXPECT_EQ(g.ZoomAnterior(), k - 1);
        EXPECT_DOUBLE_EQ(g.MaxX, 100.0 - k) << k;
    }
    EXPECT_EQ(g.ZoomAnterior(), 0);
    EXPECT_DOUBLE_EQ(g.MaxX, 100);
    EXPECT_DOUBLE_EQ(g.MinY, 0);
    EXPECT_EQ(g.ZoomAnterior(), 0);  // nothing below level 0
    EXPECT_DOUBLE_EQ(g.MaxY, 100);

    EXPECT_EQ(g.ZoomX(2), 1);
    EXPECT_DOUBLE_EQ(g.MinX, 25);
    EXPECT_DOUBLE_EQ(g.MaxY, 75);
    EXPECT_EQ(g.ZoomX(0), 1);  // refused
    EXPECT_EQ(g.ZoomX(-2), 1);
    EXPECT_DOUBLE_EQ(g.MaxY, 75);
    g.Zoom({7, 8}, {7, 8});  // one point: a window one unit each way
    EXPECT_DOUBLE_EQ(g.MinX, 7);
    EXPECT_DOUBLE_EQ(g.MaxX, 8);
    EXPECT_DOUBLE_EQ(g.MaxY, 9);
}

TEST(GraficoPortapapeles, CopiaSoloElArea) {
    TGrafico g;
    g.resize(120, 80);
    g.Linea(0, 0, 100, 100);
    g.CopiaPortapapeles();
    const QImage imagen = QGuiApplication::clipboard()->image();
    EXPECT_EQ(imagen.width(), 120);
    EXPECT_EQ(imagen.height(), 80);
}

// ---------------------------------------------------------------- printing

TEST(GraficoImpresion, UnaHojaAEscalaDePagina) {
    TGrafico g;
    ImpresoraGrabadora impresora;
    g.PonImpresora(&impresora);
    g.Linea(0, 0, 100, 100);
    g.ImprimeMultiple(1, false);
    ASSERT_EQ(impresora.trabajos.size(), 1u);
    EXPECT_EQ(impresora.trabajos[0].titulo, "GrafBase. Pagina 1 de 1");
    EXPECT_TRUE(Contiene(impresora.trabajos[0].lineas, "MoveTo 0,7016"));
    EXPECT_TRUE(Contiene(impresora.trabajos[0].lineas, "LineTo 4960,0"));
    EXPECT_FALSE(g.EstoyEnImpresion);
    EXPECT_EQ(g.CanvasDibujo, nullptr);
}

TEST(GraficoImpresion, CuatroHojasPreguntadasEnOrdenYLaVentanaIntacta) {
    TGrafico g;
    g.resize(100, 100);
    g.SetMinX(0.1);
    g.SetMaxY(99.7);
    const double antes[] = {g.MinX, g.MinY, g.MaxX, g.MaxY};
    ImpresoraGrabadora impresora;
    g.PonImpresora(&impresora);
    g.Linea(0.1, 0, 100, 99.7);
    plataforma::NotificadorGuion guion;
    guion.respuestas = {plataforma::Respuesta::Si, plataforma::Respuesta::Si, plataforma::Respuesta::No,
                        plataforma::Respuesta::Si};
    plataforma::Notificador* previo = plataforma::InstalaNotificador(&guion);
    g.ImprimeMultiple(2, true);
    plataforma::InstalaNotificador(previo);
    ASSERT_EQ(guion.mostrados.size(), 4u);
    EXPECT_EQ(guion.mostrados[0].texto, "Imprimir la página x=1/2 y=1/2");
    EXPECT_EQ(guion.mostrados[1].texto, "Imprimir la página x=1/2 y=2/2");
    EXPECT_EQ(guion.mostrados[2].texto, "Imprimir la página x=2/2 y=1/2");
    EXPECT_EQ(guion.mostrados[3].texto, "Imprimir la página x=2/2 y=2/2");
    EXPECT_EQ(guion.mostrados[0].titulo, "");
    ASSERT_EQ(impresora.trabajos.size(), 3u);  // "No" skips page 3
    EXPECT_EQ(impresora.trabajos[0].titulo, "GrafBase. Pagina 1 de 4");
    EXPECT_EQ(impresora.trabajos[1].titulo, "GrafBase. Pagina 2 de 4");
    EXPECT_EQ(impresora.trabajos[2].titulo, "GrafBase. Pagina 4 de 4");
    // Page 1 is the upper-left quarter: the diagonal's upper half ends at the page's top right.
    const auto& hoja1 = impresora.trabajos[0].lineas;
    EXPECT_TRUE(Contiene(hoja1, "LineTo 9920,0") || Contiene(hoja1, "LineTo 9919,0")) << ::testing::PrintToString(hoja1);
    EXPECT_EQ(g.MinX, antes[0]);
    EXPECT_EQ(g.MinY, antes[1]);
    EXPECT_EQ(g.MaxX, antes[2]);
    EXPECT_EQ(g.MaxY, antes[3]);
}

TEST(GraficoImpresion, UnPdfPorHojaSinPisarse) {
    const fs::path carpeta = fs::temp_directory_path() / ("palmetta_pdf_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    const fs::path pdf = carpeta / "grafico.pdf";
    ASSERT_EQ(GrabaConfiguracion("Impresora", pdf.string()), 0);
    TGrafico g;
    g.resize(100, 100);
    g.Linea(0, 0, 100, 100);
    g.SetAlturaTexto(5);
    g.Texto(10, 10, "Sección");
    g.ImprimeMultiple(2, false);
    for (const char* nombre : {"grafico.pdf", "grafico-2.pdf", "grafico-3.pdf", "grafico-4.pdf"}) {
        std::ifstream f(carpeta / nombre, std::ios::binary);
        std::string cabecera(4, '\0');
        f.read(cabecera.data(), 4);
        EXPECT_EQ(cabecera, "%PDF") << nombre;
    }
    fs::remove_all(carpeta);
}

TEST(GraficoPrevisualizacion, SuperficieDePaginaYLineasDeCorte) {
    TGrafico P;
    P.resize(100, 100);
    ImpresoraGrabadora impresora;
    P.PonImpresora(&impresora);
    P.SetColorPluma(0x00FF00);
    P.Linea(0, 0, 100, 100);
    TImprimeDialogoF d;
    d.GraficoOrigen = &P;
    d.Ajusta();
    EXPECT_EQ(d.Grafico1->width(), 209);  // A4 upright at 600 dpi
    EXPECT_EQ(d.Grafico1->height(), 297);
    EXPECT_FALSE(P.AjustaAlControl);
    impresora.ancho = 7016;
    impresora.alto = 4960;
    d.Ajusta();
    EXPECT_EQ(d.Grafico1->width(), 297);
    EXPECT_EQ(d.Grafico1->height(), 209);
    // Pages per side stay within 1 and 6.
    d.UpDownBoton->setValue(7);
    EXPECT_EQ(d.PaginasPorLado(), 6);
    d.UpDownBoton->setValue(0);
    EXPECT_EQ(d.PaginasPorLado(), 1);
    EXPECT_EQ(d.Label1->text(), "1");
    d.UpDownBoton->setValue(3);
    // The page lines are ghosts in blue; the chart keeps its own pen colour.
    LienzoGrabador pagina;
    P.CanvasDibujo = &pagina;
    d.FormPaint();
    EXPECT_EQ(P.Entidades.size(), 1u);
    EXPECT_EQ(P.GetColorPluma(), 0x00FF00u);
    int azules = 0;
    for (const auto& l : pagina.Lineas()) azules += l.rfind("Pluma $00FF0000", 0) == 0;
    EXPECT_EQ(azules, 1);
    int lineas = 0;
    for (const auto& l : pagina.Lineas()) lineas += l.rfind("LineTo", 0) == 0;
    EXPECT_EQ(lineas, 1 + 2 + 2);  // the diagonal and 2 × (n − 1) page lines
    d.FormClose();
    EXPECT_TRUE(P.AjustaAlControl);
}
