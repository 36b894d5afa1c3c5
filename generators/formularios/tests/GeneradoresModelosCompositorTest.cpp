// The constructive-model wizard and the structure composer offscreen,
// controls set by name, the climatic form and the messages answered by script.
#include "generators/formularios/Compositorprincipal.h"
#include "generators/formularios/Generadormodelosconstructivosf.h"

#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "model/Parametros.h"
#include "model/Unidades.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Rejilla.h"
#include "platform/ui/Texto.h"
#include "platform/base/tests/Entorno.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using plataforma::DeQString;
const std::string kTablas = TABLAS_PROGRAMA "/";
constexpr double kGrado = M_PI / 180;

struct Guion {
    plataforma::NotificadorGuion n;
    plataforma::Notificador* antes = plataforma::InstalaNotificador(&n);
    ~Guion() { plataforma::InstalaNotificador(antes); }
};

using Asistente = TGeneradorModelosConstructivosFormulario;

double Fila(const Asistente& f, int fila) { return TextoAReal(f.CargasAdvColumnGrid->Celda(3, fila)); }

TEST(GeneradorModelosConstructivos, ForjadoDosCasosDosCombinaciones) {
    Guion g;
    const TUnidades u(0);
    Asistente f(nullptr, "", u, kTablas);
    EXPECT_EQ(f.Titulo(), "Generador de Modelos Constructivos");
    EXPECT_TRUE(f.AnteriorButton->isHidden());
    f.SiguienteButton->click();  // "Forjado"
    EXPECT_EQ(f.PageControl1->currentIndex(), 2);
    EXPECT_EQ(DeQString(f.EditModelo(Asistente::tForjado, "Luz")->text()), "5");
    f.SiguienteButton->click();
    ASSERT_EQ(f.PageControl1->currentIndex(), 1);
    EXPECT_TRUE(f.GeneradorAccionesClimaticas->isHidden());
    EXPECT_NEAR(Fila(f, 1), 270, 1e-6);  // kg/m²
    f.SiguienteButton->click();
    EXPECT_EQ(f.Resultado(), plataforma::mrOk);
    TTodaLaEstructura& e = f.Estructura();
    EXPECT_EQ(e.TotalHipotesis(), 2);
    EXPECT_EQ(e.TotalCombinaciones(), 2);
    ASSERT_EQ(e.TotalCargasBarras(), 2);
    EXPECT_NEAR(e.CargaBarra(0)->INTENSIDAD, 0.135, 1e-6);
    EXPECT_NEAR(e.CargaBarra(1)->INTENSIDAD, 0.1, 1e-6);
    EXPECT_EQ(e.Hipotesis(1)->CATEGORIA, 2);
    // The history leads back page by page.
    Asistente h(nullptr, "", u, kTablas);
    h.TipoRadioGroup->button(1)->click();
    h.SiguienteButton->click();
    h.SiguienteButton->click();
    EXPECT_EQ(h.PageControl1->currentIndex(), 1);
    h.AnteriorButton->click();
    EXPECT_EQ(h.PageControl1->currentIndex(), 3);
    h.AnteriorButton->click();
    EXPECT_EQ(h.PageControl1->currentIndex(), 0);
    // Closed before the last page: nothing built.
    EXPECT_EQ(h.Estructura().TotalNudos(), 0);
}

TEST(GeneradorModelosConstructivos, ParecilloMantenimientoYUnidades) {
    Guion g;
    for (int sistema : {0, 1}) {
        const TUnidades u(sistema);
        Asistente f(nullptr, "", u, kTablas);
        f.TipoRadioGroup->button(1)->click();  // "Parecillos"
        f.SiguienteButton->click();
        EXPECT_EQ(DeQString(f.EditModelo(Asistente::tParecillo, "Angulo")->text()), "10");
        f.SiguienteButton->click();
        // Maintenance 1 kN/m² on plan per m² of a 10° slope: 0.1·cos 10° t/m².
        EXPECT_NEAR(Fila(f, 2) / f.FactorUnidades(), 0.1 * std::cos(10 * kGrado), 0.5e-2 / f.FactorUnidades());
        if (sistema == 0) {
            EXPECT_EQ(f.CargasAdvColumnGrid->Celda(3, 2), "98.48");
        }
        // Under kN a row reading 0.8 is 0.08 t/m².
        f.CargasAdvColumnGrid->FijaCelda(3, 1, sistema == 1 ? "0.8" : "80");
        f.SiguienteButton->click();
        ASSERT_EQ(f.Resultado(), plataforma::mrOk);
        TTodaLaEstructura& e = f.Estructura();
        EXPECT_EQ(e.TotalHipotesis(), 5);
        EXPECT_EQ(e.TotalCombinaciones(), 13);
        // Spacing 1 m: the permanent load 0.08 t/m.
        EXPECT_NEAR(e.CargaBarra(0)->INTENSIDAD, 0.08, 1e-6);
        EXPECT_NEAR(e.Nudo(0)->Y, 20 * std::tan(10 * kGrado), 1e-4);
    }
}

TEST(GeneradorModelosConstructivos, GeneradorConAccionesClimaticas) {
    Guion g;
    const TUnidades u(0);
    Asistente f(nullptr, "", u, kTablas);
    f.TipoRadioGroup->button(1)->click();
    f.SiguienteButton->click();
    f.SiguienteButton->click();
    int abierto = 0;
    f.MuestraAccionesClimaticas = [&](TTodaLaEstructura& e) {
        ++abierto;
        TAccionesClimaticas& a = *e.AccionesClimaticas;
        EXPECT_NEAR(a.PENDIENTEFALDON, 100 * std::tan(10 * kGrado), 1e-3);  // the form's percent
        a.ZONANIEVE = 4;
        a.ALTITUDNIEVE = 660;
        a.VELOCIDADVIENTO = 1;  // zone B, qb 0.45 kN/m²
        a.GRADOASPEREZA = 4;
        a.ALTURACUMBRERA = 7;
        return plataforma::mrOk;
    };
    f.GeneradorAccionesClimaticas->click();
    EXPECT_EQ(abierto, 1);
    // Zone 4 at 660 m: sk 0.56 kN/m² (DB SE-AE Table E.2); μ 1 at 10°; ×cos 10° per m² of slope.
    EXPECT_NEAR(Fila(f, 3), 55.15, 0.01);
    EXPECT_NEAR(Fila(f, 1), 70, 1e-6);
    EXPECT_EQ(f.CargasAdvColumnGrid->Codigo(5, 3), 11);
    // qb·ce(7 m) for degree IV: 0.45 × 1.547; pressure H on a monopitch at 10° (D.5) × that.
    const double w = 0.045 * 1.5474 * 1000;
    // D.5, θ = 0°, zone H: +0.0 at 5°, +0.2 at 15°: +0.1 at 10°.
    EXPECT_NEAR(Fila(f, 6), w * 0.1, 0.5);
    // Rows left at 0 are hidden, the others shown.
    for (int fila = 1; fila <= f.CargasAdvColumnGrid->Filas(); ++fila)
        EXPECT_EQ(f.CargasAdvColumnGrid->isRowHidden(fila - 1), Fila(f, fila) == 0) << fila;
    EXPECT_TRUE(f.CargasAdvColumnGrid->isRowHidden(8 - 1));  // no zone J on a monopitch

    // Above 1000 m the snow row becomes category 10 and accompanies with 1.5·0.7 (combination 8:
    // the wind pressure leading with the snow).
    f.MuestraAccionesClimaticas = [&](TTodaLaEstructura& e) {
        e.AccionesClimaticas->ALTITUDNIEVE = 1200;
        return plataforma::mrOk;
    };
    f.GeneradorAccionesClimaticas->click();
    EXPECT_EQ(f.CargasAdvColumnGrid->Codigo(5, 3), 10);
    EXPECT_EQ(f.CargasAdvColumnGrid->Codigo(4, 3), 3);
    f.SiguienteButton->click();
    EXPECT_FLOAT_EQ(f.Estructura().Combinaciones.Tabla.Coeficiente(8, 3), 1.05f);
    EXPECT_EQ(f.Estructura().Hipotesis(2)->CATEGORIA, 10);

    // A cancelled form leaves the grid as it was.
    Asistente c(nullptr, "", u, kTablas);
    c.TipoRadioGroup->button(1)->click();
    c.SiguienteButton->click();
    c.SiguienteButton->click();
    c.MuestraAccionesClimaticas = [](TTodaLaEstructura&) { return plataforma::mrCancel; };
    const std::string antes = c.CargasAdvColumnGrid->Celda(3, 1);
    c.GeneradorAccionesClimaticas->click();
    EXPECT_EQ(c.CargasAdvColumnGrid->Celda(3, 1), antes);
}

TEST(GeneradorModelosConstructivos, ValoresImposiblesNombranElCampo) {
    Guion g;
    const TUnidades u(0);
    Asistente f(nullptr, "", u, kTablas);
    f.SiguienteButton->click();
    f.EditModelo(Asistente::tForjado, "Canto")->setText("x150");  // a typo: a depth of 0 mm
    f.SiguienteButton->click();
    EXPECT_EQ(f.PageControl1->currentIndex(), 2);  // stays on the page
    ASSERT_FALSE(g.n.mostrados.empty());
    EXPECT_NE(g.n.mostrados.back().texto.find("h (mm.)"), std::string::npos);
    // A curved beam without slope would loop for ever: refused.
    Asistente c(nullptr, "", u, kTablas);
    c.TipoRadioGroup->button(3)->click();
    c.SiguienteButton->click();
    EXPECT_EQ(DeQString(c.EditModelo(Asistente::tVigaCurva, "LuzRecta")->text()), "4.2");
    c.EditModelo(Asistente::tVigaCurva, "Angulo")->setText("0");
    c.SiguienteButton->click();
    EXPECT_EQ(c.PageControl1->currentIndex(), 5);
    EXPECT_NE(g.n.mostrados.back().texto.find("Angulo faldón"), std::string::npos);
}

// The rafter page, for a person to look at.
TEST(GeneradorModelosConstructivos, Captura) {
    const TUnidades u(0);
    Asistente f(nullptr, "", u, kTablas);
    f.TipoRadioGroup->button(1)->click();
    f.SiguienteButton->click();
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(
        f.grab().save(QString::fromStdString(pruebas::RutaCaptura("modelos_constructivos_parecillo.png").string())));
    f.SiguienteButton->click();
    QApplication::processEvents();
    EXPECT_TRUE(
        f.grab().save(QString::fromStdString(pruebas::RutaCaptura("modelos_constructivos_datos.png").string())));
    f.hide();
}

// ------------------------------------------------------------------ composer

// A plane frame of one 4 m span and 3 m height, written as KSE.
fs::path Portico(const fs::path& carpeta, bool roto = false) {
    TTodaLaEstructura e;
    e.Inicializa();
    const double xy[][2] = {{0, 0}, {0, 3}, {4, 3}, {4, 0}};
    for (int i = 0; i < 4; ++i) {
        TNudo* n = e.AnadeNudo();
        n->NUMERO = i;
        n->X = xy[i][0] + (roto ? 100 : 0);
        n->Y = xy[i][1];
        n->TIPOCOACCION = (i == 0 || i == 3) ? 111 : 0;
    }
    for (int i = 0; i < 3; ++i) {
        TBarra* b = e.AnadeBarra();
        b->NUMERO = i;
        b->NudoI = e.Nudo(i);
        b->NudoJ = e.Nudo(i + 1);
    }
    const fs::path f = carpeta / (roto ? "roto.KSE" : "portico.KSE");
    EXPECT_EQ(e.GrabaFichero(f), 0);
    // A node record with a field the reader does not know.
    if (roto) std::ofstream(f, std::ios::binary | std::ios::app) << "NUDO\r\n   NUMERO,7\r\n   GROSOR,abc\r\nFIN\r\n";
    return f;
}

TEST(CompositorEstructuras, TraslacionRotacionYCopiarSalir) {
    Guion g;
    const fs::path carpeta = fs::path(::testing::TempDir()) / "compositor";
    fs::create_directories(carpeta);
    const std::string portico = Portico(carpeta).string();
    TCompositorPrincipalFormulario f(nullptr, 0, nullptr);
    EXPECT_EQ(f.Titulo(), "Compositor de Estructuras");
    // Both grids empty: nothing to copy back.
    f.GenerarButton->click();
    EXPECT_EQ(f.Estructura().TotalNudos(), 0);
    EXPECT_FALSE(f.CopiarSalirAction->isEnabled());

    // 3 modules 5 m apart in Z: three frames, spatial, supports fixed in all six directions.
    f.tsGrid1->FijaCelda(1, 1, portico);
    f.tsGrid1->FijaCelda(7, 1, "5");
    f.tsGrid1->FijaCelda(8, 1, "3");
    f.GenerarButton->click();
    TTodaLaEstructura& e = f.Estructura();
    EXPECT_EQ(e.TotalNudos(), 12);
    EXPECT_TRUE(e.ESTRUCTURAESPACIAL);
    for (const auto& n : e.Nudos) {
        EXPECT_TRUE(n->Z == 0 || n->Z == 5 || n->Z == 10);
        if (n->Y == 0) {
            EXPECT_EQ(n->TIPOCOACCION, 111111);
        }
    }
    EXPECT_TRUE(f.CopiarSalirAction->isEnabled());

    // Touching copies share their nodes: 2 modules 4 m apart in X share a column.
    f.tsGrid1->FijaCelda(5, 1, "4");
    f.tsGrid1->FijaCelda(7, 1, "0");
    f.tsGrid1->FijaCelda(8, 1, "2");
    f.GenerarButton->click();
    EXPECT_EQ(e.TotalNudos(), 6);
    EXPECT_EQ(e.TotalBarras(), 5);  // the shared column once
    EXPECT_FALSE(e.ESTRUCTURAESPACIAL);
    EXPECT_EQ(e.Nudo(0)->TIPOCOACCION, 111);

    // Rotation 90° × 4: the frame's far end at 0, −90, −180, −270 degrees about Y.
    f.tsGrid1->FijaCelda(1, 1, "");
    f.tsGrid2->FijaCelda(1, 1, portico);
    f.tsGrid2->FijaCelda(2, 1, "90");
    f.tsGrid2->FijaCelda(3, 1, "4");
    f.GenerarButton->click();
    EXPECT_TRUE(e.ESTRUCTURAESPACIAL);
    EXPECT_EQ(e.TotalNudos(), 4 * 2 + 2);  // the two nodes on the axis shared
    int lejanos = 0;
    for (const auto& n : e.Nudos)
        if (std::hypot(n->X, n->Z) > 3.99) ++lejanos;
    EXPECT_EQ(lejanos, 8);
    EXPECT_NEAR(e.MaxZ(), 4, 1e-4);
    EXPECT_NEAR(e.MinZ(), -4, 1e-4);

    // A damaged file is left out, with the reader's complaint shown.
    const std::string roto = Portico(carpeta, true).string();
    f.tsGrid2->FijaCelda(1, 2, roto);
    f.tsGrid2->FijaCelda(3, 2, "1");
    g.n.mostrados.clear();
    f.GenerarButton->click();
    EXPECT_EQ(e.TotalNudos(), 10);
    ASSERT_EQ(g.n.mostrados.size(), 1u);
    EXPECT_NE(g.n.mostrados[0].texto.find("roto.KSE"), std::string::npos);

    f.show();
    f.CopiarSalirAction->trigger();
    EXPECT_EQ(f.Resultado(), TCompositorPrincipalFormulario::mrCopiarSalir);
}

TEST(CompositorEstructuras, AyudaYAcercaDe) {
    // The help page is bundled beside the programs.
    EXPECT_TRUE(fs::is_regular_file(fs::path(CARPETA_PROGRAMA) / "ayuda" / "compositor.html"));
    TCompositorKseAbout a(nullptr);
    a.show();
    EXPECT_EQ(DeQString(a.VersionLabel->text()), "Versión 2.30");
    a.hide();
}

}  // namespace
