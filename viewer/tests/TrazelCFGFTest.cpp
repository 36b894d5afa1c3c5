// The display settings dialog: previews change alone, "Aceptar" writes the
// viewer and the store, "Cancelar" nothing.
#include <gtest/gtest.h>

#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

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

}  // namespace
