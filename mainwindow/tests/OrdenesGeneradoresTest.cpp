// The structure generators reached from the main window's menus, their
// windows answered by script: the typology generator replaces or merges, the
// composer and the constructive models replace only when finished, and a
// copy of an opened file is saved under a new name.
#include "generators/formularios/Compositorprincipal.h"
#include "generators/formularios/Generadormodelosconstructivosf.h"
#include "generators/formularios/Tipologiagenerador.h"
#include "mainwindow/tests/CarpetaPrueba.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/NotificadorQt.h"
#include "platform/ui/Rejilla.h"
#include "platform/ui/Texto.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

plataforma::NotificadorQt& Cajas() { return static_cast<plataforma::NotificadorQt&>(plataforma::Notificacion()); }

class OrdenesGeneradores : public ::testing::Test {
protected:
    fs::path carpeta;
    void SetUp() override {
        static int n = 0;
        carpeta = pruebas_ventana::CarpetaDeTrabajo("generadores" + std::to_string(++n));
    }
};

TEST_F(OrdenesGeneradores, TipologiasSustituyeOFusiona) {
    TFerriscaPrincipalFormulario v;
    int tramos = 4;
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        if (auto* t = dynamic_cast<TGeneradorTipologias*>(&f)) {
            t->PageControl->setCurrentIndex(TGeneradorTipologias::pTorre);
            t->TramosTorreEdit->setValue(tramos);
            return static_cast<int>(plataforma::mrOk);
        }
        f.findChild<QLineEdit*>("XEdit")->setText("20");  // the insertion point
        return static_cast<int>(plataforma::mrOk);
    };
    v.Accion("GeneradorTipologiasAction")->trigger();
    EXPECT_EQ(v.Estructura().TotalNudos(), 20);
    EXPECT_TRUE(v.Estructura().ESTRUCTURAESPACIAL);
    EXPECT_EQ(v.Estructura().MODOCALCULO, kModoCalculoNuevas);
    // With a structure on screen the generators stay at hand; "No" merges the
    // new one at the insertion point.
    v.ActualizaAcciones();
    for (const char* a : {"GeneradorTipologiasAction", "CompositorEstructurasAction", "GeneradorModelosConstructivosAction"})
        EXPECT_TRUE(v.Accion(a)->isEnabled()) << a;
    QAction* a = v.Accion("GeneradorTipologiasAction");
    Cajas().respuestas = {plataforma::Respuesta::No};
    tramos = 2;
    a->trigger();
    EXPECT_EQ(v.Estructura().TotalNudos(), 20 + 12);
    EXPECT_NEAR(v.Estructura().MaxX(), 30, 1e-4);
    // "Yes" replaces it, once the user let the unsaved one go.
    Cajas().respuestas = {plataforma::Respuesta::Si, plataforma::Respuesta::Cancelar};
    a->trigger();
    EXPECT_EQ(v.Estructura().TotalNudos(), 32);
    Cajas().respuestas = {plataforma::Respuesta::Si, plataforma::Respuesta::No};
    a->trigger();
    EXPECT_EQ(v.Estructura().TotalNudos(), 12);
    // Cancelled: nothing changes.
    v.MuestraFormulario = [](plataforma::Formulario&) { return static_cast<int>(plataforma::mrCancel); };
    a->trigger();
    EXPECT_EQ(v.Estructura().TotalNudos(), 12);
    // While a command runs, none of them.
    v.OrdenEnCurso = true;
    v.ActualizaAcciones();
    EXPECT_FALSE(a->isEnabled());
    v.OrdenEnCurso = false;
}

// A GL24h frame merged into a steel structure keeps its material bar by bar;
// the steel structure keeps its own general material.
TEST_F(OrdenesGeneradores, PorticoDeMaderaFusionadoConservaSuMaterial) {
    TFerriscaPrincipalFormulario v;
    const char* material = "Acero S-275";
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        if (auto* t = dynamic_cast<TGeneradorTipologias*>(&f)) {
            t->MaterialPorticoComboBox->setCurrentText(plataforma::AQString(material));
            return static_cast<int>(plataforma::mrOk);
        }
        f.findChild<QLineEdit*>("XEdit")->setText("30");
        return static_cast<int>(plataforma::mrOk);
    };
    v.Accion("GeneradorTipologiasAction")->trigger();
    ASSERT_EQ(v.Estructura().TotalBarras(), 4);
    EXPECT_EQ(v.Estructura().NUMERODETABLADEMATERIALGENERAL, kAceroS275);
    EXPECT_EQ(v.Estructura().CLASEDESERVICIO, 1);
    material = "Madera laminada GL24h";
    Cajas().respuestas = {plataforma::Respuesta::No};
    v.Accion("GeneradorTipologiasAction")->trigger();
    ASSERT_EQ(v.Estructura().TotalBarras(), 8);
    EXPECT_EQ(v.Estructura().NUMERODETABLADEMATERIALGENERAL, kAceroS275);
    for (int i = 0; i < 8; ++i) {
        const TBarra* b = v.Estructura().Barra(i);
        EXPECT_EQ(b->Material.CODIGO, i < 4 ? 0 : kMaderaGL24h) << i;
        EXPECT_EQ(b->CANTO, i < 4 ? 0 : 800) << i;
    }
}

TEST_F(OrdenesGeneradores, ModelosConstructivosSoloAlTerminar) {
    TFerriscaPrincipalFormulario v;
    v.MuestraFormulario = [](plataforma::Formulario& f) {
        auto& m = dynamic_cast<TGeneradorModelosConstructivosFormulario&>(f);
        m.SiguienteButton->click();
        return m.Resultado();  // left on the floor page: closed early
    };
    v.Accion("GeneradorModelosConstructivosAction")->trigger();
    EXPECT_EQ(v.Estructura().TotalNudos(), 0);
    v.MuestraFormulario = [](plataforma::Formulario& f) {
        auto& m = dynamic_cast<TGeneradorModelosConstructivosFormulario&>(f);
        for (int i = 0; i < 3; ++i) m.SiguienteButton->click();
        return m.Resultado();
    };
    v.Accion("GeneradorModelosConstructivosAction")->trigger();
    EXPECT_EQ(v.Estructura().TotalNudos(), 2);
    EXPECT_EQ(v.Estructura().TotalHipotesis(), 2);
    EXPECT_EQ(v.Estructura().TotalCombinaciones(), 2);
    // Over a structure on screen: replaced only when the user says so.
    v.Estructura().Nudo(0)->X = 0.5;
    v.EstructuraARejillas();
    Cajas().respuestas = {plataforma::Respuesta::No};
    v.Accion("GeneradorModelosConstructivosAction")->trigger();
    EXPECT_EQ(v.Estructura().Nudo(0)->X, 0.5);
    Cajas().respuestas = {plataforma::Respuesta::Si, plataforma::Respuesta::No};  // replace, unsaved
    v.Accion("GeneradorModelosConstructivosAction")->trigger();
    EXPECT_NE(v.Estructura().Nudo(0)->X, 0.5);
}

TEST_F(OrdenesGeneradores, CompositorConCopiarYSalir) {
    TTodaLaEstructura p;
    p.Inicializa();
    for (int i = 0; i < 2; ++i) {
        TNudo* n = p.AnadeNudo();
        n->NUMERO = i;
        n->X = 5.0 * i;
        n->TIPOCOACCION = 110 - 100 * i;
    }
    TBarra* b = p.AnadeBarra();
    b->NUMERO = 0;
    b->NudoI = p.Nudo(0);
    b->NudoJ = p.Nudo(1);
    ASSERT_EQ(p.GrabaFichero(carpeta / "viga.KSE"), 0);
    TFerriscaPrincipalFormulario v;
    int resultado = TCompositorPrincipalFormulario::mrCopiarSalir;
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        auto& c = dynamic_cast<TCompositorPrincipalFormulario&>(f);
        c.tsGrid1->FijaCelda(1, 1, (carpeta / "viga.KSE").string());
        c.tsGrid1->FijaCelda(5, 1, "5");
        c.tsGrid1->FijaCelda(8, 1, "3");
        c.GenerarButton->click();
        return resultado;
    };
    resultado = plataforma::mrCancel;
    v.Accion("CompositorEstructurasAction")->trigger();
    EXPECT_EQ(v.Estructura().TotalNudos(), 0);
    resultado = TCompositorPrincipalFormulario::mrCopiarSalir;
    v.Accion("CompositorEstructurasAction")->trigger();
    EXPECT_EQ(v.Estructura().TotalNudos(), 4);
    EXPECT_EQ(v.Estructura().TotalBarras(), 3);
    EXPECT_FALSE(v.Estructura().ESTRUCTURAESPACIAL);
    // Composed again over it: "No" keeps the structure on screen.
    v.Estructura().BorraBarra(v.Estructura().Barra(2));
    v.EstructuraARejillas();
    Cajas().respuestas = {plataforma::Respuesta::No};
    v.Accion("CompositorEstructurasAction")->trigger();
    EXPECT_EQ(v.Estructura().TotalBarras(), 2);
    Cajas().respuestas = {plataforma::Respuesta::Si, plataforma::Respuesta::No};  // replace, unsaved
    v.Accion("CompositorEstructurasAction")->trigger();
    EXPECT_EQ(v.Estructura().TotalBarras(), 3);
}

TEST_F(OrdenesGeneradores, AbrirCopiaDeFichero) {
    TTodaLaEstructura p;
    p.Inicializa();
    TNudo* n = p.AnadeNudo();
    n->NUMERO = 0;
    // A date the window's date box shows as it is: the copy opened is then the file unchanged.
    p.Fecha = {1, 3, 2008};
    ASSERT_EQ(p.GrabaFichero(carpeta / "nave.kse"), 0);
    // A node without bars is nothing the engine calculates: the window's word on it is answered.
    static_cast<plataforma::NotificadorQt&>(plataforma::Notificacion()).ActivaGuion();
    TFerriscaPrincipalFormulario v;
    for (const char* esperado : {"nave_Copia1.kse", "nave_Copia2.kse"}) {
        plataforma::DialogoFichero::Responde({(carpeta / "nave.kse").string()});
        v.Accion("AbrirCopiaFicheroAction")->trigger();
        EXPECT_EQ(fs::path(v.NombreFichero()).filename(), esperado);
        EXPECT_TRUE(fs::exists(carpeta / esperado));
    }
    // A copy of a copy keeps one "_Copia".
    plataforma::DialogoFichero::Responde({(carpeta / "nave_Copia1.kse").string()});
    v.Accion("AbrirCopiaFicheroAction")->trigger();
    EXPECT_EQ(fs::path(v.NombreFichero()).filename(), "nave_Copia11.kse");
    EXPECT_EQ(v.FicherosRecientes.front(), v.NombreFichero());
}

}  // namespace
