// The results drawing window on the portal calculated by the real engine.
#include "engine/shell/tests/e2e/MotorE2E.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include "drawings/schematic/ventanas/Trazel3F.h"
#include "model/Estructura.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"
#include "viewer/RizivOZU.h"

namespace {

namespace fs = std::filesystem;

// The schematic's fixtures (drawings/schematic/tests/data).
std::filesystem::path DatosEsquema()
{
    return pruebas::DatosPrueba("../../../tests/data").lexically_normal();
}

class Trazel3E2E : public e2e::MotorE2E {
protected:
    void SetUp() override
    {
        MotorE2E::SetUp();
        PreparaTablas(e2e::kAceroS275);
        plataforma::FijaSeparadorDecimal('.');
        plataforma::InstalaNotificador(&avisos);
        const std::string modelo =
            pruebas::LeeBytes(DatosEsquema() / "portico_esquema.kse");
        const e2e::Salida s = Calcula("portico.kse", modelo);
        ASSERT_EQ(s.estado, 0) << s.Todo();
        kse = Usuario("portico.kse").string();
    }
    void TearDown() override { plataforma::InstalaNotificador(nullptr); }
    std::string kse;
    plataforma::NotificadorGuion avisos;
};

double Valor(const std::string& texto, const std::string& tras)
{
    const std::size_t p = texto.find(tras);
    return p == std::string::npos ? 1e99 : std::stod(texto.substr(p + tras.size()));
}

TEST_F(Trazel3E2E, OpcionesPaginasYAyudas)
{
    ASSERT_TRUE(fs::exists(TTrazel3Formulario::DaNombreFicheroResultados(kse)));
    TTrazel3Formulario f(nullptr, kse, 0);
    const TTodaLaEstructura* e = f.RizivOZU1->Estructura();
    ASSERT_TRUE(e);
    ASSERT_EQ(e->TotalNudos(), 4);
    // Option 1: the load-case page; the viewer shows deformations.
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    EXPECT_TRUE(f.RizivOZU1->MostrarDeformaciones);
    // A plane EA-95 structure: buckling and dynamic items on, shear Z, torsion and My off.
    EXPECT_TRUE(f.OpcionRadioGroup->button(4)->isEnabled());
    EXPECT_FALSE(f.AxilCortanteFlectorRadioGroup->button(3)->isEnabled());

    // H steps the load case, wrapping from 10 to 1.
    QKeyEvent h(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier);
    QApplication::sendEvent(&f, &h);
    EXPECT_EQ(f.HipotesisEdit->value(), 2);
    EXPECT_EQ(f.RizivOZU1->Hipotesis, 2);

    // Load case 2 (1.5 t at the left top): the top nodes sway towards +X.
    const std::string nudo = Trazel3::TextoAyudaDeformada(e->Nudo(1), true, nullptr, 0, 2, 0, false);
    EXPECT_GT(Valor(nudo, "Def. X : "), 0.1) << nudo;
    EXPECT_LT(Valor(nudo, "Def. X : "), 1000) << nudo;

    // Option 3: combination 1 (1.35 G + 1.5 W), bending about Z at mid-span of
    // the beam: between the fixed-end qL²/24 and the free qL²/8 times 1.35
    // (7.2 to 21.6 t·m) give or take the wind's share.
    f.OpcionRadioGroup->button(2)->click();
    EXPECT_EQ(f.PageControl1->currentIndex(), 1);
    EXPECT_TRUE(f.EsfuerzosGrupo->isVisibleTo(&f));
    EXPECT_EQ(f.RizivOZU1->AxilCortanteFlector, 4);
    const std::string m = Trazel3::TextoAyudaEsfuerzos(*e, e->Barra(1), 10, 1, 4, f.Unidad);
    const double M = std::fabs(Valor(m, "Esfuerzo = "));
    EXPECT_GT(M, 5.0) << m;
    EXPECT_LT(M, 25.0) << m;
    EXPECT_NE(m.find(" t.m"), std::string::npos);
    // The default scale draws the largest moment of any combination at a
    // fixed share of the window: 1.35 qL²/8 ≲ 22 t·m at an eighth of ~25 m.
    EXPECT_GT(f.RizivOZU1->FactorEsfuerzo * 21.6, 0.05 * (f.RizivOZU1->MaxX - f.RizivOZU1->MinX));
    EXPECT_LT(f.RizivOZU1->FactorEsfuerzo * 5.0, 0.12 * (f.RizivOZU1->MaxX - f.RizivOZU1->MinX) + 1e-6);
    // "-" on forces from 0.02: six halvings, then no more.
    f.RizivOZU1->FactorEsfuerzo = 0.02f;
    for (int i = 0; i < 8; ++i) f.MenosExecute();
    EXPECT_FLOAT_EQ(f.RizivOZU1->FactorEsfuerzo, 0.0003125f);

    // Options 5 and 6: the viewer draws the buckling or the vibration mode,
    // never both, and nothing else of the results.
    f.OpcionRadioGroup->button(4)->click();
    EXPECT_TRUE(f.RizivOZU1->MostrarPandeo);
    EXPECT_FALSE(f.RizivOZU1->MostrarDinamico || f.RizivOZU1->MostrarEsfuerzos);
    f.OpcionRadioGroup->button(5)->click();
    EXPECT_TRUE(f.RizivOZU1->MostrarDinamico);
    EXPECT_FALSE(f.RizivOZU1->MostrarPandeo || f.RizivOZU1->MostrarEsfuerzos);

    // Option 7, envelopes: no combination page number; the maximum is not
    // below the combination's value.
    f.OpcionRadioGroup->button(6)->click();
    EXPECT_FALSE(f.CombinacionEdit->isVisibleTo(&f));
    EXPECT_TRUE(f.RizivOZU1->MostrarEnvolventes);
    EXPECT_FALSE(f.RizivOZU1->MostrarDinamico);
    const std::string env = Trazel3::TextoAyudaEnvolventes(*e, e->Barra(1), 10, 4, f.Unidad);
    EXPECT_GE(std::max(std::fabs(Valor(env, "Máx = ")), std::fabs(Valor(env, "Mín = "))), M - 1e-3) << env;

    // Opening a file without results: the message, the results kept.
    f.EligeFichero = [&] { return Usuario("otro.kse").string(); };
    f.AbrirFicheroExecute();
    ASSERT_FALSE(avisos.mostrados.empty());
    EXPECT_EQ(avisos.mostrados.back().texto, "No se ha encontrado el fichero de resultados");
    EXPECT_EQ(f.RizivOZU1->Estructura()->TotalNudos(), 4);
}

TEST_F(Trazel3E2E, ZoomDinamicoYEncuadre)
{
    TTrazel3Formulario f(nullptr, kse, 1);
    f.resize(800, 600);
    const float x0 = f.RizivOZU1->MinX, x1 = f.RizivOZU1->MaxX;
    // A drag only previews; letting go keeps the window and pushes one zoom.
    f.Encuadre(f.ZoomDinamico, 80, true);
    EXPECT_FLOAT_EQ(f.RizivOZU1->MinX, x0);
    EXPECT_EQ(f.RizivOZU1->DaNivelZoom(), 0);
    f.Encuadre(f.ZoomDinamico, 80, false);
    EXPECT_EQ(f.RizivOZU1->DaNivelZoom(), 1);
    EXPECT_NEAR(f.RizivOZU1->MaxX - f.RizivOZU1->MinX, (x1 - x0) * 1.5f, 1e-3);
    EXPECT_EQ(f.ZoomDinamico->value(), 50);
    EXPECT_TRUE(f.ZoomAnteriorAction->isEnabled());
    f.Encuadre(f.EncuadreHorizontal, 60, false);
    EXPECT_NEAR(f.RizivOZU1->MinX - (x0 - (x1 - x0) * 0.25f), 10 * (x1 - x0) * 1.5f * 0.01f, 1e-3);
    EXPECT_EQ(f.Unidad.Texto, " kN");

    // The zoom button: two clicks give the window's corners, one entry on the stack.
    const int nivel = f.RizivOZU1->DaNivelZoom();
    f.ZoomVentana->setChecked(true);
    for (const QPointF p : {QPointF(100, 100), QPointF(300, 250)}) {
        QMouseEvent clic(QEvent::MouseButtonPress, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.RizivOZU1, &clic);
    }
    EXPECT_FALSE(f.ZoomVentana->isChecked());
    EXPECT_EQ(f.RizivOZU1->DaNivelZoom(), nivel + 1);
    EXPECT_GT(f.RizivOZU1->MaxX, f.RizivOZU1->MinX);
}

}  // namespace
