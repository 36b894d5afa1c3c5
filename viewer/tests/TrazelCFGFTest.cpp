// The display settings dialog: previews change alone, "Aceptar" writes the
// viewer and the store, "Cancelar" nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QtGui/QImage>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include "platform/ui/LienzoQt.h"
#include "viewer/RizivOZU.h"
#include "viewer/TrazelCFGF.h"

namespace {

TEST(TrazelCFGF, CancelarNoCambiaNada)
{
    TRizivOZU visor;
    visor.Ajustes.TamanoNudos = 4;
    visor.Ajustes.Colores[10].Color1 = 0x0000FF;
    const TTrazelRizivOZU antes = visor.Ajustes;
    {
        TTrazelCFGFormulario f(nullptr, &visor);
        EXPECT_EQ(f.Titulo(), "Configuración Pantalla Gráfica");
        EXPECT_EQ(f.Selectores.size(), 28u);  // 2 single, 13 pairs
        f.EligeColor = [](TColor) { return std::optional<TColor>(0x123456); };
        for (std::size_t i = 0; i < f.Selectores.size(); ++i) f.PulsaSelector(i);
        f.TamNudosScrollBar->setValue(12);
        // Only the preview took the size.
        EXPECT_EQ(f.RizivOZUAuxiliar->Ajustes.TamanoNudos, 12);
        EXPECT_EQ(visor.Ajustes.TamanoNudos, 4);
        f.Cancelar->click();
        EXPECT_EQ(f.Resultado(), plataforma::mrCancel);
    }
    EXPECT_EQ(visor.Ajustes.TamanoNudos, 4);
    EXPECT_EQ(visor.Ajustes.Colores[10].Color1, 0x0000FFu);
    TTrazelRizivOZU guardado;  // what the store holds
    EXPECT_EQ(guardado.Colores[10].Color1, TTrazelRizivOZU().Colores[10].Color1);
    EXPECT_NE(guardado.Colores[10].Color1, 0x123456u);
}

// Each colour selector goes by its name, with its entry of the colour table
// and its colour (1 lines, 2 texts); so do the other controls.
TEST(TrazelCFGF, ControlesConSusNombres)
{
    TRizivOZU visor;
    TTrazelCFGFormulario f(nullptr, &visor);
    struct Caso {
        std::string nombre;
        int entrada, cual;
    };
    std::vector<Caso> casos = {{"FondoLabel", 0, 1},          {"EstructuraLabel", 10, 1},
                               {"EstructuraTextoLabel", 10, 2}, {"NudosLabel", 11, 1},
                               {"NudosTextoLabel", 11, 2},     {"ArticulacionesLabel", 13, 1},
                               {"ArticulacionesTextoLabel", 13, 2}, {"CoaccionesLabel", 14, 1},
                               {"CoaccionesTextoLabel", 14, 2}, {"BetaLabel", 15, 1}};
    for (int i = 1; i <= 9; ++i) {
        casos.push_back({"HipotesisLabel" + std::to_string(i), i, 1});
        casos.push_back({"HipotesisTextoLabel" + std::to_string(i), i, 2});
    }
    ASSERT_EQ(casos.size(), f.Selectores.size());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto* b = f.findChild<QPushButton*>(QString::fromStdString(c.nombre));
        ASSERT_NE(b, nullptr);
        const auto s = std::find_if(f.Selectores.begin(), f.Selectores.end(),
                                    [&](const TTrazelCFGFormulario::Selector& x) { return x.Boton == b; });
        ASSERT_NE(s, f.Selectores.end());
        EXPECT_EQ(s->Entrada, c.entrada);
        EXPECT_EQ(s->Cual, c.cual);
    }
    EXPECT_EQ(f.findChild<QPushButton*>("FuentePanel"), f.FuentePanel);
    EXPECT_EQ(f.findChild<QScrollBar*>("TamNudosScrollBar"), f.TamNudosScrollBar);
    EXPECT_EQ(f.findChild<QScrollBar*>("TamArticuScrollBar"), f.TamArticuScrollBar);
    EXPECT_EQ(f.findChild<QScrollBar*>("TamBetaScrollBar"), f.TamBetaScrollBar);
    EXPECT_EQ(f.findChild<TRizivOZU*>("RizivOZUAuxiliar"), f.RizivOZUAuxiliar);
    EXPECT_EQ(f.findChild<TRizivOZU*>("BetaRizivOZU"), f.BetaRizivOZU);
}

TEST(TrazelCFGF, AceptarEscribeVisorYAlmacen)
{
    TRizivOZU visor;
    TTrazelCFGFormulario f(nullptr, &visor);
    // The beta preview is a spatial bar along Z.
    ASSERT_TRUE(f.BetaRizivOZU->Estructura());
    EXPECT_TRUE(f.BetaRizivOZU->Estructura()->ESTRUCTURAESPACIAL);
    EXPECT_EQ(f.RizivOZUAuxiliar->Estructura()->Barra(0)->ARTICULACION, 3);
    f.EligeColor = [](TColor) { return std::optional<TColor>(0x00AA00); };
    // The structure's line colour (entry 10, colour 1).
    std::size_t estructura = 0;
    while (!(f.Selectores[estructura].Entrada == 10 && f.Selectores[estructura].Cual == 1)) ++estructura;
    f.PulsaSelector(estructura);
    f.TamNudosScrollBar->setValue(8);
    f.TamArticuScrollBar->setValue(6);
    f.TamBetaScrollBar->setValue(35);
    QFont fuente("DejaVu Sans", 11);
    f.EligeFuente = [&](const QFont&) { return std::optional<QFont>(fuente); };
    f.FuentePanelClick();
    f.Aceptar->click();
    EXPECT_EQ(f.Resultado(), plataforma::mrOk);
    EXPECT_EQ(visor.Ajustes.Colores[10].Color1, 0x00AA00u);
    EXPECT_EQ(visor.Ajustes.TamanoNudos, 8);
    EXPECT_EQ(visor.Ajustes.TamanoArticulacionesBarras, 6);
    EXPECT_EQ(visor.Ajustes.TamanoBetaBarras, 35);
    EXPECT_EQ(visor.Ajustes.FuenteTamano, 11);
    TTrazelRizivOZU guardado;  // read back from the store
    EXPECT_EQ(guardado.Colores[10].Color1, 0x00AA00u);
    EXPECT_EQ(guardado.TamanoBetaBarras, 35);
    EXPECT_EQ(guardado.FuenteTexto, visor.Ajustes.FuenteTexto);
}

// The box of the pixels of one colour in a picture (empty when none).
QRect Zona(const QImage& imagen, TColor color)
{
    const QRgb buscado = plataforma::AQColor(color).rgb();
    QRect r;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if ((imagen.pixel(x, y) & 0xFFFFFF) == (buscado & 0xFFFFFF)) r |= QRect(x, y, 1, 1);
    return r;
}

// Both previews draw their structure whole in the middle of their 160 × 120:
// the bar between two hinged nodes across the middle, nodes and hinges inside
// the frame; the bar seen end on with its beta indicator around it, as large
// as "Tamaño Beta" says and in the indicator's colour.
TEST(TrazelCFGF, LasPreviasQuedanEnterasYCentradas)
{
    TRizivOZU visor;
    const TColor fondo = 0xFFFFFF, estructura = 0x0000FF, nudos = 0x00A000, articulaciones = 0xA00000, beta = 0xFF00FF;
    visor.Ajustes.Colores[0].Color1 = fondo;
    visor.Ajustes.Colores[10].Color1 = estructura;
    visor.Ajustes.Colores[11].Color1 = nudos;
    visor.Ajustes.Colores[13].Color1 = articulaciones;
    visor.Ajustes.Colores[15].Color1 = beta;
    visor.Ajustes.TamanoNudos = 10;
    visor.Ajustes.TamanoBetaBarras = 20;
    TTrazelCFGFormulario f(nullptr, &visor);
    const QRect marco(0, 0, 160, 120);

    const QImage previa = f.RizivOZUAuxiliar->grab().toImage();
    ASSERT_EQ(previa.size(), marco.size());
    const QRect barra = Zona(previa, estructura), n = Zona(previa, nudos), a = Zona(previa, articulaciones);
    ASSERT_FALSE(barra.isEmpty());
    ASSERT_FALSE(n.isEmpty());
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NEAR(barra.center().y(), 60, 2) << "bar across the middle";
    for (const QRect& z : {barra, n, a}) EXPECT_TRUE(marco.adjusted(1, 1, -1, -1).contains(z)) << "cut at the edge";
    // A node whole: as far above the bar as below it.
    EXPECT_NEAR(barra.center().y() - n.top(), n.bottom() - barra.center().y(), 1);
    EXPECT_GE(n.height(), 8);

    const auto indicador = [&] { return Zona(f.BetaRizivOZU->grab().toImage(), beta); };
    const QRect b20 = indicador();
    ASSERT_FALSE(b20.isEmpty()) << "no beta indicator";
    EXPECT_NEAR(b20.center().x(), 80, 2);
    EXPECT_NEAR(b20.center().y(), 60, 2);
    EXPECT_TRUE(marco.contains(b20));
    // Three times as high as wide, seen through the previews' unequal scales
    // (one unit across 160 pixels and up 120): 3 × 120 / 160.
    EXPECT_NEAR(static_cast<double>(b20.height()) / b20.width(), 2.25, 0.2);
    f.TamBetaScrollBar->setValue(35);
    const QRect b35 = indicador();
    EXPECT_NEAR(static_cast<double>(b35.height()) / b20.height(), 35.0 / 20.0, 0.15);
    EXPECT_NEAR(b35.center().y(), 60, 2);
}

}  // namespace
