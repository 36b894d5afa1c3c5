// "Generar cargas de norma" on the real main window, its forms answered by
// script: the steel hall's loads against those the engine's own road
// ("lignova /carganorma") puts on the same hall, then a truss roof end to end,
// and one undo step.
#include "generators/CargasNormaCTE.h"
#include "generators/formularios/AccionesClimaticasFormulario.h"
#include "generators/formularios/DatosNave2CTEFormulario.h"
#include "generators/tests/NavesPrueba.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/tests/VentanaPrueba.h"
#include "tools/informes/VisorFastReport.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace pruebas_ventana;

class CargasNormaVentana : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(carpeta);
        programa = carpeta / "programa";
        for (const char* sub : {"TEMP", "PROYEC20"}) fs::create_directories(programa / sub);
        fs::copy(fs::path(TABLAS_PROGRAMA), programa / "TABLAS", fs::copy_options::recursive);
        plataforma::AlmacenRegistro r;
        const std::string k = "\\Software\\Ferrisca", p = programa.string() + "/";
        r.EscribeTexto(k, "Definido", "Definido");
        r.EscribeTexto(k, "SUBPRO", p);
        r.EscribeTexto(k, "SUBTAB", p + "TABLAS/");
        r.EscribeTexto(k, "SUBDIR", p + "TEMP/");
        r.EscribeTexto(k, "SUBNUM", p + "PROYEC");
        r.EscribeTexto(k, "SUBPOM", p + "PROYEC20/");
    }

    // The climatic form filled as the user would for the hall, the hall data accepted as shown.
    void Contesta(TFerriscaPrincipalFormulario& w, int posicion) {
        w.MuestraFormulario = [this, posicion](plataforma::Formulario& f) {
            if (auto* c = dynamic_cast<TAccionesClimaticasFormulario*>(&f)) {
                ++climaticas;
                c->LuzTransversalEdit->setText("20");
                c->LuzLongitudinalEdit->setText("30");
                c->AlturaParedEdit->setText("6");
                c->AlturaCumbreraEdit->setText("7.5");
                c->PendienteFaldonEdit->setText("15");
                c->ZonaNievewwDBComboBox->setCurrentIndex(3);      // zone 4
                c->AltitudNieveEdit->setText("660");
                c->GradoAsperezawwDBComboBox->setCurrentIndex(3);  // IV
                c->VelocidadVientowwDBComboBox->setCurrentIndex(0);  // zone A
                c->NumeroVanoswwDBComboBox->setCurrentIndex(5);    // 6 bays
                c->PosicionPorticowwDBComboBox->setCurrentIndex(posicion);
                c->AceptarButton->click();
                return c->Resultado();
            }
            if (auto* n = dynamic_cast<TDatosNave2CTEFormulario*>(&f)) {
                ++naves;
                n->AceptarBoton->click();
                return n->Resultado();
            }
            ADD_FAILURE() << "formulario inesperado";
            return static_cast<int>(plataforma::mrCancel);
        };
    }

    fs::path carpeta, programa;
    Guion guion;
    int climaticas = 0, naves = 0;
};

// |INTENSIDAD| of the generated loads by (case, bar number), whole-bar loads only.
std::map<std::pair<int, int>, double> Generadas(const TTodaLaEstructura& e) {
    std::map<std::pair<int, int>, double> r;
    for (int i = 0; i < e.TotalCargasBarras(); ++i) {
        const TCargaBarra* c = e.CargaBarra(i);
        if (c->PROCEDENCIA == 3 && c->TIPO == 0 && c->Barra) r[{c->HIPOTESIS, c->Barra->NUMERO}] += std::fabs(c->INTENSIDAD);
    }
    return r;
}

TEST_F(CargasNormaVentana, LasCargasDelProgramaSonLasDelMotor) {
    // The steel hall as a closed hall (no internal pressure) in snow zone 4 at 660 m.
    TTodaLaEstructura hall;
    ASSERT_EQ(hall.LeeFichero(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse"), 0);
    hall.DatosNaves.HUECOS = "S";
    hall.DatosNaves.ZONANIEVE = "4";
    hall.DatosNaves.ALTITUD = 660;
    const fs::path motor = carpeta / "motor.kse", ventana = carpeta / "ventana.kse";
    ASSERT_EQ(hall.GrabaFichero(motor), 0);
    ASSERT_EQ(hall.GrabaFichero(ventana), 0);

    // The engine's road, with no display: the file's hall data as accepted.
    const plataforma::ResultadoEjecucion r = plataforma::Ejecuta({LIGNOVA, "/carganorma", motor.string()}, carpeta);
    ASSERT_TRUE(r.Correcto()) << r.estado;
    TTodaLaEstructura deMotor;
    ASSERT_EQ(deMotor.LeeFichero(motor), 0);
    int viento90 = 0;
    for (int i = 0; i < deMotor.TotalHipotesis(); ++i)
        if (deMotor.Hipotesis(i)->DESCRIPCION == "Viento 90\xBA A") viento90 = deMotor.Hipotesis(i)->NUMERO;
    ASSERT_GT(viento90, 0);

    TFerriscaPrincipalFormulario w(false);
    ASSERT_TRUE(w.AbreFichero(ventana.string()));
    Contesta(w, 1);
    w.ActualizaAcciones();
    ASSERT_TRUE(w.Accion("CargasNormaAction")->isEnabled());
    w.Accion("CargasNormaAction")->trigger();
    EXPECT_EQ(climaticas, 1);
    EXPECT_EQ(naves, 1);
    EXPECT_FALSE(w.OrdenEnCurso);
    EXPECT_EQ(w.Estructura().TotalHipotesis(), 6) << guion.Todo();
    EXPECT_EQ(w.RejillaCargasBarras->Filas(), w.Estructura().TotalCargasBarras());

    // A typical frame of six bays carries the continuous purlins' largest reaction, 1.135·w.
    double R = 0, f = 0, m1 = 0, m2 = 0;
    DaCoeficientesVigaContinua(6, 1, 1000, R, f, m1, m2);
    const auto programa = Generadas(w.Estructura()), deLMotor = Generadas(deMotor);
    // Snow (3 here, 2 there), wind across on the walls (4 here, 3 there), wind along the ridge (6 here).
    struct Par {
        int aqui, alli;
        bool soloPilares;
    };
    int comparadas = 0;
    for (const Par& p : {Par{3, 2, false}, Par{4, 3, true}, Par{6, viento90, false}}) {
        for (const auto& [clave, q] : programa) {
            if (clave.first != p.aqui) continue;
            const TBarra* b = w.Estructura().BarraPorNumero(clave.second);
            if (p.soloPilares && b->CLASE != 1) continue;
            SCOPED_TRACE("hipótesis " + std::to_string(p.aqui) + ", barra " + std::to_string(clave.second));
            const auto otra = deLMotor.find({p.alli, clave.second});
            ASSERT_NE(otra, deLMotor.end());
            // The engine cuts its values to the kilogram per metre.
            EXPECT_NEAR(q / R, otra->second, 1.2e-3);
            ++comparadas;
        }
    }
    EXPECT_GE(comparadas, 8);

    // One undo step takes the loads back.
    const int generadas = w.Estructura().TotalCargasBarras();
    w.DeshacerActionExecute();
    EXPECT_NE(w.Estructura().TotalCargasBarras(), generadas);
}

TEST_F(CargasNormaVentana, CubiertaDeCerchaAUnAgua) {
    TTodaLaEstructura cercha;
    naves::CerchaUnAgua(cercha);
    const fs::path f = carpeta / "cercha.kse";
    ASSERT_EQ(cercha.GrabaFichero(f), 0);
    TFerriscaPrincipalFormulario w(false);
    ASSERT_TRUE(w.AbreFichero(f.string()));
    Contesta(w, 0);
    w.Accion("CargasNormaAction")->trigger();
    EXPECT_EQ(naves, 1) << guion.Todo();
    EXPECT_EQ(w.Estructura().TotalHipotesis(), 7);
    bool caso7 = false;
    for (int i = 0; i < w.Estructura().TotalCargasBarras(); ++i) caso7 |= w.Estructura().CargaBarra(i)->HIPOTESIS == 7;
    EXPECT_TRUE(caso7);
    EXPECT_TRUE(w.Estructura().AccionesClimaticas->EXISTECORREA);
}

}  // namespace

// The quick purlin design: in fire it opens no form; otherwise the hall data
// form, then the purlin section as "a.sim" in the work folder, in the report window.
TEST_F(CargasNormaVentana, CalculoRapidoDeCorreas) {
    const fs::path fichero = carpeta / "nave.kse";
    fs::copy_file(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse", fichero);
    TFerriscaPrincipalFormulario w(false);
    ASSERT_TRUE(w.AbreFichero(fichero.string()));
    Contesta(w, 1);
    // The report windows shown, by the listing each opened.
    std::vector<std::string> listados;
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (auto* v = dynamic_cast<TPrincipalEditorTextos*>(QApplication::activeModalWidget())) {
            listados.push_back(v->FicheroListado);
            v->CancelB->click();
        }
    });
    espera.start();

    w.NormalFuegoRadioGroup->button(1)->setChecked(true);
    w.CalculoRapidoCorreasActionExecute();
    EXPECT_EQ(naves, 0);
    EXPECT_NE(guion.Todo().find("No se pueden calcular correas a fuego"), std::string::npos) << guion.Todo();
    EXPECT_TRUE(listados.empty());

    w.NormalFuegoRadioGroup->button(0)->setChecked(true);
    w.CalculoRapidoCorreasActionExecute();
    EXPECT_EQ(naves, 1);
    EXPECT_FALSE(w.OrdenEnCurso);
    EXPECT_EQ(w.Estructura().AccionesClimaticas->EXISTECORREA, 1);
    ASSERT_EQ(listados.size(), 1u);
    EXPECT_EQ(fs::path(listados[0]).filename(), "a.sim");
    const std::string texto = pruebas::LeeBytes(listados[0]);
    EXPECT_NE(texto.find("CORREA"), std::string::npos) << texto.substr(0, 400);
}
