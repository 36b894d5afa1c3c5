// Pictures of the chart, compared pixel by pixel with reviewed references
// (tests/data): a labelled chart and the preview's page surface, in DejaVu
// Sans, which `make test` installs. LIGNOVA_REGENERA=1 writes them anew, to be
// looked at before they are committed.
#include "resultsviewer/ImpresoraGrafico.h"
#include "resultsviewer/ImprimeDialogo.h"
#include "resultsviewer/graficoDurvel.h"

#include "platform/base/tests/Entorno.h"
#include "platform/ui/LienzoQt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

void Compara(const QImage& imagen, const std::string& referencia) {
    const fs::path salida = pruebas::CarpetaTemporal() / ("grafico_" + referencia);
    ASSERT_TRUE(imagen.save(QString::fromStdString(salida.string())));
    const std::string ref = pruebas::DatosPrueba(referencia).string();
    if (std::getenv("LIGNOVA_REGENERA")) fs::copy_file(salida, ref, fs::copy_options::overwrite_existing);
    EXPECT_EQ(plataforma::ComparaImagenesPNG(salida.string(), ref), 0) << "véase " << ref;
}

// Two load cases as labelled bars over an axis, a title and a centred note.
void DibujaEjemplo(TGraficoDurvel& g) {
    g.SetFuenteTexto("DejaVu Sans");
    g.SetMinX(0);
    g.SetMinY(0);
    g.SetMaxX(120);
    g.SetMaxY(80);
    g.SetColorPluma(0x000000);
    g.Linea(5, 10, 115, 10);
    g.Linea(5, 10, 5, 75);
    g.SetColorBrocha(0xC0E0FF);
    g.Rectangulo(15, 10, 50, 55, 9, "Hipótesis 1 permanente");
    g.SetColorBrocha(0xFFE0C0);
    g.Rectangulo(65, 10, 100, 40, 9, "Viento");
    g.SetAlturaTexto(6);
    g.Texto(8, 70, "Esfuerzos");
    g.SetAlignment(AlineacionGrafico::Centro);
    g.SetAlturaTexto(-8);
    g.Texto(60, 2, "Sección, ñ y º");
}

}  // namespace

TEST(ImagenesGrafico, GraficoDeRectangulosEtiquetados) {
    plataforma::LienzoImagen imagen(360, 240);
    TGraficoDurvel g;
    g.CanvasDibujo = &imagen;
    g.AjustaAlControl = false;
    g.AnchoDibujo = 360;
    g.AltoDibujo = 240;
    DibujaEjemplo(g);
    Compara(imagen.Imagen(), "grafico_etiquetas.png");
}

TEST(ImagenesGrafico, PrevisualizacionConSusLineasDePagina) {
    TGraficoDurvel P;
    P.resize(360, 240);
    ImpresoraGrabadora impresora;
    impresora.ancho = 7016;  // A4 lying, 600 dpi
    impresora.alto = 4960;
    P.PonImpresora(&impresora);
    DibujaEjemplo(P);
    TImprimeDialogoF d;
    d.GraficoOrigen = &P;
    d.Ajusta();
    P.CanvasDibujo = &d.Grafico1->Dibujo();
    d.UpDownBoton->setValue(2);
    d.FormPaint();
    Compara(d.Grafico1->Imagen(), "previsualizacion.png");
}
