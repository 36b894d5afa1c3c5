// From "Generador de Tipologías" to the listing, with the real engine: a
// portal frame in steel and in GL24h, a building of six bays and twenty
// storeys, the arch, a continuous beam, the truss and the tower with the
// window's default answers, each given one load case, saved, calculated by
// "Calcular" in the code's mode, and its listing read for the in-plane
// buckling check of its first bar.
#include "generators/formularios/Tipologiagenerador.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FicherosEstructura.h"

#include "mainwindow/tests/VentanaPrueba.h"
#include "mainwindow/tests/e2e/InstalacionPrueba.h"
#include "model/Estructura.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/Texto.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace pruebas_ventana;

struct Caso {
    const char* nombre;
    int pagina;
    const char* material;  // the page's material; nullptr: as it comes
    int vanos, alturas;    // the building page's counts
    // The first bar's line of the listing: in-plane slenderness and coefficient.
    const char* linea;
    double flecha = -1;  // the arch page's rise; below 0: as it comes
};

QComboBox* MaterialDeLaPagina(TGeneradorTipologias& t, int pagina) {
    switch (pagina) {
    case TGeneradorTipologias::pPorticos: return t.MaterialPorticoComboBox;
    case TGeneradorTipologias::pViga: return t.MaterialVigaComboBox;
    case TGeneradorTipologias::pCelosia: return t.MaterialCelosiaComboBox;
    case TGeneradorTipologias::pTorre: return t.MaterialTorreComboBox;
    default: return nullptr;
    }
}

// Load case 1, permanent, alone in combination 1 factored 1.35.
void HipotesisPermanente(TTodaLaEstructura& e) {
    THipotesisCarga h;
    h.NUMERO = 1;
    h.DESCRIPCION = "Permanente";
    h.VALOR = 1;
    h.DURACION = 1;
    h.CATEGORIA = 1;
    e.AnadeHipotesis(&h);
    e.Combinaciones.Tabla.Coeficiente(1, 1) = 1.35f;
    e.Combinaciones.Tabla.AsignaNumeroCombinaciones(1);
}

// A uniform load of q t/m down on bar b in load case 1.
void CargaVertical(TTodaLaEstructura& e, TBarra* b, float q) {
    TCargaBarra c;
    c.Barra = b;
    c.HIPOTESIS = 1;
    c.TIPO = 0;
    c.INTENSIDAD = q;
    c.AsignaAngulo(90);
    e.AnadeCargaBarra(&c);
}

// One load case, factored 1.35: 0.3 t/m down on every beam and top chord, and
// on a spatial structure 1 t down and 0.5 t along X at each node of its top.
void CargaLasVigas(TTodaLaEstructura& e) {
    HipotesisPermanente(e);
    if (e.ESTRUCTURAESPACIAL) {
        double arriba = 0;
        for (const auto& n : e.Nudos) arriba = std::max(arriba, n->Y);
        for (const auto& n : e.Nudos)
            if (n->Y > arriba - 1e-6) {
                TCargaNudo c;
                c.Nudo = n.get();
                c.HIPOTESIS = 1;
                c.CX = 0.5;
                c.CY = -1;
                e.AnadeCargaNudo(&c);
            }
    }
    for (const auto& b : e.Barras)
        if (!e.ESTRUCTURAESPACIAL && (b->CLASE == 2 || b->CLASE == 4)) CargaVertical(e, b.get(), 0.3f);
}

TEST(GeneradorVentana, LoGeneradoSeCalculaYSuListadoCompruebaElPandeoEnElPlano) {
    // The frames' columns: β = 2 (GL24h 160 × 800: λz = 2 · 500 cm / (80 cm/√12) = 43);
    // the building's ground column: the sway β of its ends, between 1 and 2.
    // The default arch (5 × 5 m, rise 3): its first bar of 5.37 m takes β = S / L =
    // 25.91 / 5.37 = 4.825; a straight beam carries no axial force, so its check is
    // lateral-torsional over the span; the truss's first bar, a bottom chord,
    // β = 1 in the plane; the tower's first bar, a ring bar, β = 1.
    const Caso casos[] = {
        {"portico_acero", TGeneradorTipologias::pPorticos, "Acero S-275", 0, 0,
         R"(Pandeo :      lz =[1-9]\d* ;beta z =2 )"},
        {"portico_gl24h", TGeneradorTipologias::pPorticos, "Madera laminada GL24h", 0, 0,
         R"(Esbelteces :       lz = 43 )"},
        {"edificio", TGeneradorTipologias::pEdificios, nullptr, 6, 20, R"(Pandeo :      lz =\d+ ;beta z =1\.\d+ )"},
        {"arco", TGeneradorTipologias::pViga, nullptr, 0, 0, R"(Pandeo :      lz =[1-9]\d* ;beta z =4\.825 )"},
        {"viga", TGeneradorTipologias::pViga, nullptr, 0, 0,
         R"(Pandeo lateral :  Mcr =[0-9.]+ t\S+   lambda LT =[0-9.]+   chi LT =0\.\d+ )", 0},
        {"celosia", TGeneradorTipologias::pCelosia, nullptr, 0, 0, R"(Pandeo :      lz =[1-9]\d* ;beta z =1 )"},
        {"torre", TGeneradorTipologias::pTorre, nullptr, 0, 0, R"(Pandeo :      lz =[1-9]\d* ;beta z =1 )"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const InstalacionPrueba instalacion("usuario", c.nombre);
        Guion g;
        TFerriscaPrincipalFormulario w;
        w.MuestraFormulario = [&](plataforma::Formulario& f) {
            auto& t = dynamic_cast<TGeneradorTipologias&>(f);
            t.PageControl->setCurrentIndex(c.pagina);
            if (c.material) MaterialDeLaPagina(t, c.pagina)->setCurrentText(plataforma::AQString(c.material));
            if (c.flecha >= 0) t.FlechaSpinEdit->setValue(c.flecha);
            if (c.vanos) t.Edit1->setValue(c.vanos);
            if (c.alturas) t.Edit2->setValue(c.alturas);
            return static_cast<int>(plataforma::mrOk);
        };
        w.Accion("GeneradorTipologiasAction")->trigger();
        TTodaLaEstructura& e = w.Estructura();
        ASSERT_GT(e.TotalBarras(), 0);
        if (c.vanos) {
            EXPECT_EQ(e.TotalBarras(), 6 * 20 + 7 * 20);
        }
        EXPECT_EQ(e.MODOCALCULO, 1);
        CargaLasVigas(e);
        w.EstructuraARejillas();

        const fs::path fichero = instalacion.usuario / (std::string(c.nombre) + ".kse");
        plataforma::DialogoFichero::Responde({fichero.string()});
        w.Accion("GuardarComoAction")->trigger();
        ASSERT_TRUE(fs::exists(fichero));
        w.CalcularActionExecute();
        ASSERT_NE(w.NotaCalculo, nullptr) << g.Todo();
        EXPECT_NE(plataforma::DeQString(w.NotaCalculo->text()).find("C\xE1lculo terminado"), std::string::npos)
            << plataforma::DeQString(w.NotaCalculo->text());
        EXPECT_EQ(w.Estructura().MODOCALCULO, 1);  // calculated to the code, and still so

        const std::string sim = pruebas::LeeBytes(fs::path(fichero).replace_extension(".sim"));
        // The first bar's check lists its in-plane buckling.
        const size_t barra0 = sim.find(c.pagina == TGeneradorTipologias::pPorticos && c.material[0] == 'M'
                                           ? "Barra  0 "
                                           : "Barra=0 ");
        ASSERT_NE(barra0, std::string::npos) << sim.substr(0, 2000);
        const std::string bloque = sim.substr(barra0, sim.find("Barra", barra0 + 6) - barra0);
        EXPECT_TRUE(std::regex_search(bloque, std::regex(c.linea))) << bloque;
    }
}

}  // namespace

namespace {

// The frames' page as it comes, then what a user changes in the grids: pinned
// bases, HEA 200 throughout (series 11, size 5) and the plates and footings
// listed (letter 13); one load case of 2 t/m down on the rafters, factored 1.35.
void NaveArticuladaConPlacas(TTodaLaEstructura& e) {
    for (int i = 0; i < e.TotalNudos(); ++i)
        if (e.Nudo(i)->TIPOCOACCION == 111) e.Nudo(i)->TIPOCOACCION = 110;
    for (const auto& b : e.Barras) b->TIPO = 11, b->TAMANO = 5;
    e.ES4[12] = 'S';
    HipotesisPermanente(e);
    for (const auto& b : e.Barras)
        if (b->CLASE == 2) CargaVertical(e, b.get(), 2);
}

}  // namespace

// A hall generated in the window, its bases pinned, HEA 200 throughout, with
// the plates and footings on: "Calcular" runs the whole chain (the generator
// left the footing values and a footing under each column), and the sway
// portal's αcr, far below 10 with no stability option on, is in the status
// line and the note at the end. LIGNOVA_CAPTURA names a PNG for the window.
TEST(GeneradorVentana, NaveArticuladaConPlacasAvisaDelCoeficienteCritico) {
    const InstalacionPrueba instalacion("usuario", "nave_articulada");
    Guion g;
    TFerriscaPrincipalFormulario w;
    w.MuestraFormulario = [&](plataforma::Formulario& f) {
        dynamic_cast<TGeneradorTipologias&>(f).PageControl->setCurrentIndex(TGeneradorTipologias::pPorticos);
        return static_cast<int>(plataforma::mrOk);
    };
    w.Accion("GeneradorTipologiasAction")->trigger();
    TTodaLaEstructura& e = w.Estructura();
    ASSERT_GT(e.TotalBarras(), 0);
    NaveArticuladaConPlacas(e);
    w.EstructuraARejillas();
    const fs::path fichero = instalacion.usuario / "nave_articulada.kse";
    plataforma::DialogoFichero::Responde({fichero.string()});
    w.Accion("GuardarComoAction")->trigger();
    ASSERT_TRUE(fs::exists(fichero));
    w.CalcularActionExecute();
    ASSERT_NE(w.NotaCalculo, nullptr) << g.Todo();
    const std::string estado = w.BarraEstado->TextoPanel(0);
    EXPECT_NE(estado.find("C\xE1lculo terminado"), std::string::npos) << estado << g.Todo();
    EXPECT_NE(estado.find("Atenci\xF3n: coeficiente cr\xEDtico menor que 10 en la combinaci\xF3n 1 ("), std::string::npos)
        << estado;
    EXPECT_EQ(plataforma::DeQString(w.NotaCalculo->text()), estado);
    const std::string sim = pruebas::LeeBytes(fs::path(fichero).replace_extension(".sim"));
    EXPECT_NE(sim.find("PLACA BASE"), std::string::npos);
    EXPECT_NE(sim.find("COEFICIENTES CRITICOS DE PANDEO"), std::string::npos);
    if (const char* captura = std::getenv("LIGNOVA_CAPTURA")) {
        w.resize(1200, 800);
        w.show();
        QApplication::processEvents();
        w.grab().save(QString::fromLocal8Bit(captura), "PNG");
    }
}
