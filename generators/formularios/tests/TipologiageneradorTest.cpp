// The typology generator offscreen: controls set by name, messages answered
// by a script; each change regenerates, the grids follow their counts, an
// invalid truss disables "Terminar" and, stand-alone, keeps the window open.
#include "generators/formularios/Tipologiagenerador.h"

#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Rejilla.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"
#include "platform/base/tests/Entorno.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
const std::string kTablas = TABLAS_PROGRAMA "/";
constexpr char kIncorrecto[] = "Algun valor es incorrecto. Compruébelo";

struct Guion {
    plataforma::NotificadorGuion n;
    plataforma::Notificador* antes = plataforma::InstalaNotificador(&n);
    ~Guion() { plataforma::InstalaNotificador(antes); }
    int Incorrectos() const {
        int k = 0;
        for (const auto& m : n.mostrados) k += m.texto == kIncorrecto;
        return k;
    }
};

class GeneradorTipologias : public ::testing::Test {
protected:
    TTodasLasTablas tablas{kTablas};
    TTodaLaEstructura destino;
    TRizivOZU visor;
    Guion guion;
    void SetUp() override { tablas.BuscaTablas(); }
};

TEST_F(GeneradorTipologias, CadaCambioRegeneraSalvoLosPerfiles) {
    TGeneradorTipologias f(destino, nullptr, &visor, tablas);
    EXPECT_EQ(f.Titulo(), "Generador de estructuras");
    EXPECT_TRUE(f.TerminarButton->isHidden());  // only stand-alone
    const auto* version = f.findChild<QLabel*>("VersionLabel");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(plataforma::DeQString(version->text()), "V 1.14");
    EXPECT_EQ(destino.TotalNudos(), 5);          // the default frame at once
    EXPECT_TRUE(f.Valido());
    // The frames page: one span of 20 m.
    f.PorticoVanosEdit->setValue(2);
    EXPECT_EQ(destino.TotalNudos(), 8);
    EXPECT_TRUE(f.Valido());
    EXPECT_EQ(f.RizivOZU1->Estructura(), &destino);
    EXPECT_EQ(plataforma::DeQString(f.NudosPanel->text()), "Nudos 8");
    // The column combo chose item 8, the beam combo item 11: their tables reach the bars.
    const int pilares = TGeneradorTipologias::TablaDe(f.PilaresPorticoComboBox);
    EXPECT_EQ(pilares, tablas.Tabla(8)->Datos.NumeroTabla);
    EXPECT_EQ(destino.Barra(0)->TIPO, pilares);
    // A section combo alone does not regenerate ...
    f.PilaresPorticoComboBox->setCurrentIndex(3);
    EXPECT_EQ(destino.Barra(0)->TIPO, pilares);
    // ... the next change does.
    f.PorticosGrid->EditaCelda(2, 1, "12");
    EXPECT_EQ(destino.Barra(0)->TIPO, tablas.Tabla(3)->Datos.NumeroTabla);
    EXPECT_NEAR(destino.MaxX(), 24, 1e-4);
    f.PilarCentralCheckBox->click();
    EXPECT_EQ(destino.TotalBarras(), 3 + 2 + 4);
    // A span of 0 is refused with the window's message; the structure stays.
    f.PorticosGrid->EditaCelda(2, 1, "0");
    EXPECT_FALSE(f.Valido());
    EXPECT_EQ(guion.Incorrectos(), 1);
    EXPECT_NEAR(destino.MaxX(), 24, 1e-4);
}

// The purlin spacing row of the frames page braces the rafters: the default
// frame's rafters are √(10² + 2²) = 10.198 m long: 2 / 10.198 = 0.196, 3 / 10.198 = 0.294.
TEST_F(GeneradorTipologias, SeparacionDeCorreasArriostraLasJacenas) {
    TGeneradorTipologias f(destino, nullptr, &visor, tablas);
    EXPECT_EQ(f.PorticosGrid->Celda(1, 6), "Separación correas (m.)");
    const struct {
        const char* texto;
        double beta, vuelco;
    } casos[] = {{"2", 0.20, 2.0}, {"3", 0.30, 3.0}, {"", 1.0, 10.198}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        f.PorticosGrid->EditaCelda(2, 6, c.texto);
        ASSERT_TRUE(f.Valido());
        for (const auto& b : destino.Barras) {
            if (b->CLASE != 2) continue;
            EXPECT_NEAR(b->PEY, c.beta, 1e-9);
            EXPECT_NEAR(b->VUELCO, c.vuelco, 1e-3);
        }
    }
}

// The frames' material: GL24h regenerates at once with rectangles from the span
// and sets the section combos aside; steel takes their series again.
TEST_F(GeneradorTipologias, MaterialDeLosPorticos) {
    TGeneradorTipologias f(destino, nullptr, &visor, tablas);
    EXPECT_EQ(plataforma::DeQString(f.MaterialPorticoComboBox->currentText()), "Acero S-275");
    EXPECT_EQ(destino.NUMERODETABLADEMATERIALGENERAL, kAceroS275);
    f.MaterialPorticoComboBox->setCurrentIndex(1);
    EXPECT_EQ(destino.NUMERODETABLADEMATERIALGENERAL, kMaderaGL24h);
    EXPECT_EQ(destino.CLASEDESERVICIO, 1);
    EXPECT_FALSE(f.PilaresPorticoComboBox->isEnabled());
    EXPECT_FALSE(f.VigasPorticoComboBox->isEnabled());
    for (const auto& b : destino.Barras) {
        EXPECT_EQ(b->TIPO, 0);
        EXPECT_EQ(b->ANCHO, 160);
        EXPECT_EQ(b->CANTO, 800);
    }
    f.PorticosGrid->EditaCelda(2, 1, "25");
    EXPECT_EQ(destino.Barra(0)->CANTO, 1000);
    f.resize(1000, 720);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QString::fromStdString(pruebas::RutaCaptura("generador_porticos_gl24h.png").string())));
    f.hide();
    f.MaterialPorticoComboBox->setCurrentIndex(0);
    EXPECT_TRUE(f.PilaresPorticoComboBox->isEnabled());
    EXPECT_EQ(destino.NUMERODETABLADEMATERIALGENERAL, kAceroS275);
    EXPECT_EQ(destino.Barra(0)->TIPO, TGeneradorTipologias::TablaDe(f.PilaresPorticoComboBox));
    EXPECT_EQ(destino.Barra(0)->CANTO, 0);
}

// The beam or arch, truss and tower pages choose their material as the frames
// do: GL24h greys their series and gives rectangles; steel gives them back.
TEST_F(GeneradorTipologias, MaterialDeVigaCelosiaYTorre) {
    TGeneradorTipologias f(destino, nullptr, &visor, tablas);
    const struct {
        int pagina;
        QComboBox* material;
        std::vector<QComboBox*> series;
    } paginas[] = {
        {TGeneradorTipologias::pViga, f.MaterialVigaComboBox, {f.ComboBoxVigaContinua}},
        {TGeneradorTipologias::pCelosia, f.MaterialCelosiaComboBox,
         {f.CordonesComboBox, f.MontantesComboBox, f.DiagonalesComboBox}},
        {TGeneradorTipologias::pTorre, f.MaterialTorreComboBox, {f.TorreComboBox}},
    };
    for (const auto& p : paginas) {
        SCOPED_TRACE(p.pagina);
        f.PageControl->setCurrentIndex(p.pagina);
        EXPECT_EQ(plataforma::DeQString(p.material->currentText()), "Acero S-275");
        ASSERT_GT(destino.TotalBarras(), 0);
        EXPECT_EQ(destino.NUMERODETABLADEMATERIALGENERAL, kAceroS275);
        EXPECT_EQ(destino.MODOCALCULO, 1);
        EXPECT_EQ(destino.Barra(0)->TIPO, TGeneradorTipologias::TablaDe(p.series.front()));
        // A steel page never starts on a timber table (the tower's default
        // position is sawn timber in our tables: it moves on to the next).
        for (QComboBox* c : p.series) {
            const TTablaPerfil* t = tablas.TablaPorNumero(TGeneradorTipologias::TablaDe(c));
            ASSERT_NE(t, nullptr);
            EXPECT_NE(t->Datos.TipoSeccion, static_cast<int>(TipoSeccionPerfil::RectangularMaciza)) << t->Datos.Descripcion;
        }
        p.material->setCurrentIndex(1);
        EXPECT_EQ(destino.NUMERODETABLADEMATERIALGENERAL, kMaderaGL24h);
        for (QComboBox* c : p.series) EXPECT_FALSE(c->isEnabled());
        for (const auto& b : destino.Barras) {
            EXPECT_EQ(b->TIPO, 0);
            EXPECT_GE(b->CANTO, 320);
        }
        p.material->setCurrentIndex(0);
        for (QComboBox* c : p.series) EXPECT_TRUE(c->isEnabled());
        EXPECT_EQ(destino.Barra(0)->CANTO, 0);
    }
}

TEST_F(GeneradorTipologias, RejillasSiguenASusContadores) {
    TGeneradorTipologias f(destino, nullptr, &visor, tablas);
    f.PageControl->setCurrentIndex(TGeneradorTipologias::pEdificios);
    EXPECT_EQ(f.PaginasIzquierda->currentIndex(), TGeneradorTipologias::pEdificios);
    EXPECT_EQ(f.PorticosEdificioGrid->Filas(), 0);  // one frame: a plane grid
    EXPECT_FALSE(destino.ESTRUCTURAESPACIAL);
    f.Edit1->setValue(3);
    ASSERT_EQ(f.VanosGrid->Filas(), 3);
    EXPECT_EQ(f.VanosGrid->Celda(1, 3), "3");
    EXPECT_EQ(f.VanosGrid->Celda(2, 3), "5");
    EXPECT_EQ(destino.TotalNudos(), 8);
    f.Edit1->setValue(2);
    EXPECT_EQ(f.VanosGrid->Filas(), 2);
    f.Edit3->setValue(2);
    EXPECT_EQ(f.PorticosEdificioGrid->Filas(), 1);
    EXPECT_TRUE(destino.ESTRUCTURAESPACIAL);
    f.PorticosEdificioGrid->EditaCelda(2, 1, "5,5");
    EXPECT_NEAR(destino.MinZ(), -5.5, 1e-5);

    // The continuous beam: the grid grows to the 5 spans; the default rise makes an arch.
    f.PageControl->setCurrentIndex(TGeneradorTipologias::pViga);
    EXPECT_EQ(f.VigaContinuaGrid->Filas(), 5);
    EXPECT_EQ(destino.TotalNudos(), 6);
    EXPECT_NEAR(destino.Nudo(1)->Y, 1.959, 1e-3);
    f.FlechaSpinEdit->setValue(0);
    EXPECT_EQ(destino.Nudo(1)->Y, 0);
}

TEST_F(GeneradorTipologias, CelosiaImparDeshabilitaTerminar) {
    TGeneradorTipologias f(nullptr);
    ASSERT_TRUE(f.Autonomo());
    EXPECT_FALSE(f.TerminarButton->isHidden());
    EXPECT_TRUE(f.TerminarButton->isEnabled());  // the default frame is valid
    f.PageControl->setCurrentIndex(TGeneradorTipologias::pCelosia);
    EXPECT_TRUE(f.TerminarButton->isEnabled());
    EXPECT_EQ(f.Estructura().TotalNudos(), 6);  // 2 modules, Pratt
    f.UpDown6->setValue(25);                    // 2.5 m
    EXPECT_EQ(plataforma::DeQString(f.AlturaCelosiaEdit->text()), "2.5");
    EXPECT_NEAR(f.Estructura().MaxY(), 2.5, 1e-6);
    f.TipoRadioGroup->button(2)->click();  // Warren: 2n + 1 top nodes
    EXPECT_EQ(f.Estructura().TotalNudos(), 8);
    f.VanosCelosiaEdit->setValue(3);
    EXPECT_EQ(guion.Incorrectos(), 1);
    EXPECT_FALSE(f.TerminarButton->isEnabled());
    EXPECT_EQ(f.Estructura().TotalNudos(), 8);  // the previous truss stays
    // Stand-alone, the window refuses to close while a value is wrong.
    EXPECT_FALSE(f.FormCloseQuery());
    // "Terminar" of the tool bar refuses as well: the last valid truss is not handed over.
    f.TerminarAction->trigger();
    EXPECT_NE(f.Resultado(), plataforma::mrOk);
    EXPECT_EQ(guion.Incorrectos(), 2);
    f.VanosCelosiaEdit->setValue(4);
    EXPECT_TRUE(f.TerminarButton->isEnabled());
    EXPECT_TRUE(f.FormCloseQuery());
}

TEST_F(GeneradorTipologias, AutonomoGrabaTempKseAlCerrar) {
    const fs::path trabajo = fs::path(::testing::TempDir()) / "trabajo_tipologias";
    fs::create_directories(trabajo);
    fs::remove(trabajo / "TEMP.KSE");
    DISPBBB d;
    d.SUBTAB = kTablas;
    d.SUBDIR = trabajo.string();
    d.Graba();
    TGeneradorTipologias f(nullptr);
    EXPECT_GT(f.CordonesComboBox->count(), 20);  // its own tables from the stored folder
    f.PageControl->setCurrentIndex(TGeneradorTipologias::pTorre);
    EXPECT_EQ(f.Estructura().TotalBarras(), 64);
    f.TriangulacionRadioGroup->button(1)->click();
    f.show();
    f.TerminarButton->click();  // closes through the query and the last generation
    EXPECT_EQ(f.Resultado(), plataforma::mrOk);
    EXPECT_FALSE(f.isVisible());
    TTodaLaEstructura leida;
    ASSERT_EQ(leida.LeeFichero(trabajo / "TEMP.KSE"), 0);
    EXPECT_EQ(leida.TotalNudos(), 36);
    EXPECT_EQ(leida.TotalBarras(), 80);
    EXPECT_TRUE(leida.ESTRUCTURAESPACIAL);
}

// The window with a tower, for a person to look at (drawn by a real X server under Xvfb).
TEST_F(GeneradorTipologias, Captura) {
    TGeneradorTipologias f(destino, nullptr, &visor, tablas);
    f.resize(1000, 720);
    f.PageControl->setCurrentIndex(TGeneradorTipologias::pTorre);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(destino.TotalNudos(), 20);
    const QPixmap p = f.grab();
    EXPECT_TRUE(p.save(QString::fromStdString(pruebas::RutaCaptura("generador_tipologias_torre.png").string())));
    f.hide();
}

}  // namespace
