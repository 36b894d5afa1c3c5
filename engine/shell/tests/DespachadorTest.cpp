/*
 * Tests the dispatcher that runs calculation stages one after another, each naming the next, with
 * scripted doubles in place of the real stages. A data check double gives the first name, the
 * doubles note their runs and answer from the script, and the tests compare the order, exit code,
 * warnings and exports. A second fixture replaces the stages of the second-order cycle with
 * doubles that write displacements growing by a set factor, which decides whether the cycle
 * converges. The doubles are plain functions and share variables of the namespace, so each fixture
 * must reset them before a run.
 */
#include "engine/shell/Despachador.h"

#include "engine/comun/COMMESUP.h"
#include "engine/shell/InformeErrores.h"
#include "engine/comun/PROVIS.h"
#include "engine/shell/tests/PresentacionGrabada.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace motor {
namespace {

namespace fs = std::filesystem;

using pruebas_motor::PresentacionGrabada;

// The test doubles follow a script: each stage leaves the name the script gives it.
std::vector<std::string> ejecutadas;
// From the name of a double to the stage it leaves. A double without an entry leaves "MENU", which
// ends an ordinary chain, so a test scripts only the links it needs.
std::map<std::string, std::string> guion;

// The name is a template argument, so each instance is a plain function that knows which stage it
// stands for without captured state.
template <const char* Nombre> std::string Doble(ContextoTrabajo&) {
    ejecutadas.push_back(Nombre);
    return guion.count(Nombre) ? guion[Nombre] : "MENU";
}
// A string literal cannot be a template argument, but a named array can: DOBLE(VECPORM) defines
// kVECPORM holding "VECPORM".
#define DOBLE(n) constexpr char k##n[] = #n;
DOBLE(LISPORM1) DOBLE(LISPORM2) DOBLE(VECPORM) DOBLE(VALOPTIM) DOBLE(PLACMET) DOBLE(ZAPAMET) DOBLE(LISMET1)
DOBLE(LISMET2) DOBLE(MEDIPORM) DOBLE(ECUAMET) DOBLE(ESFUMETSEGUNDOORDEN) DOBLE(ESQPORM) DOBLE(GRAFPORM)
#undef DOBLE

int16_t comprobacionResultado = 0;
// Stands for the data check: it names the first stage and returns the result the test has set.
// With -1 the chain must not start.
int16_t Comprobacion(ContextoTrabajo&, const TRADPORW::EntornoComprobacion&, std::string& siguiente) {
    siguiente = "LISPORM1";
    return comprobacionResultado;
}
// The check that leads into the spatial chain: it names LISMET1 and reports no errors.
int16_t ComprobacionEspacial2(ContextoTrabajo&, const TRADPORW::EntornoComprobacion&, std::string& siguiente) {
    siguiente = "LISMET1";
    return 0;
}

// Base of the tests: a context with its own folders and a full set of doubles. A test may change
// the services before it calls Dispatch.
class Despachador : public ::testing::Test {
protected:
    ContextoTrabajo c;
    EstadoCalculo e;
    ServiciosMotor s;
    PresentacionGrabada p;

    void SetUp() override {
        // These variables outlive a test; without the reset, the stages and script of one would
        // leak into the next.
        ejecutadas.clear();
        guion.clear();
        comprobacionResultado = 0;
        // The folder carries the test's name, so files such as the calculation log are kept apart
        // from those of other tests.
        const fs::path base = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (const char* d : {"P", "W", "R"}) fs::create_directories(base / d);
        c.carpetaProyecto = (base / "P").string() + "/";
        c.carpetaTrabajo = (base / "W").string() + "/";
        c.carpetaPrograma = (base / "R").string() + "/";
        c.carpetaTablas = c.carpetaPrograma;
        c.FijaExtensionPortico(20);
        s.TRADPORM = Comprobacion;
        s.TRAMET = Comprobacion;
        // TRAMET has the plane double, which names LISPORM1, while this one names LISMET1. The
        // spatial chains below start at LISMET1, so the name left here is the one that counts.
        s.TRAMET2 = ComprobacionEspacial2;
        s.etapas.Registra("LISPORM1", Doble<kLISPORM1>);
        s.etapas.Registra("LISPORM2", Doble<kLISPORM2>);
        s.etapas.Registra("VECPORM", Doble<kVECPORM>);
        s.etapas.Registra("VALOPTIM", Doble<kVALOPTIM>);
        s.etapas.Registra("PLACMET", Doble<kPLACMET>);
        s.etapas.Registra("ZAPAMET", Doble<kZAPAMET>);
        s.etapas.Registra("LISMET1", Doble<kLISMET1>);
        s.etapas.Registra("LISMET2", Doble<kLISMET2>);
        s.etapas.Registra("MEDIPORM", Doble<kMEDIPORM>);
        s.etapas.Registra("ECUAMET", Doble<kECUAMET>);
        s.etapas.Registra("ESFUMETSEGUNDOORDEN", Doble<kESFUMETSEGUNDOORDEN>);
        s.etapas.Registra("ESQPORM", Doble<kESQPORM>);
    }
    std::string CalculoLog() { return pruebas::LeeBytes(c.carpetaPrograma + FicheroCalculoLog()); }
};

TEST_F(Despachador, CadenaPlanaHastaRODPORM) {
    guion = {{"LISPORM1", "LISPORM2"}, {"LISPORM2", "VECPORM"}, {"VECPORM", "EMPALMET"}};
    // The double notes its own name, not the one it is registered under. "ZAPAMET" in the list
    // below therefore means that IMPRCOR ran, and the script entry for it uses that key too.
    s.etapas.Registra("IMPRCOR", Doble<kZAPAMET>);  // EMPALMET runs nothing and leads to IMPRCOR
    guion["ZAPAMET"] = "RODPORM";
    const FinCadena f = CALCULO::Dispatch(c, e, s, p);
    EXPECT_EQ(f.salida, kSalidaCorrecta);
    EXPECT_EQ(ejecutadas, (std::vector<std::string>{"LISPORM1", "LISPORM2", "VECPORM", "ZAPAMET"}));
    // RODPORM has no double: the chain ends there, and its name is left in the calculation log.
    EXPECT_NE(CalculoLog().find("RODPORM"), std::string::npos);
    ASSERT_FALSE(p.progreso.empty());
    EXPECT_EQ(p.progreso.front(), (std::pair<int, std::string>{2, "LISPORM1"}));
    EXPECT_EQ(p.progreso.back(), (std::pair<int, std::string>{100, "Finalizando"}));
    EXPECT_TRUE(p.avisos.empty());
    EXPECT_EQ(p.exportaciones, 0);  // the plane chain leaves the export to its caller
}

// The graphic input starts its chain by name, with no data check yet, and
// hands the frame back at "MODPORM2"; a build without the stage says so.
TEST_F(Despachador, EntradaGraficaHastaMODPORM2) {
    guion = {{"GRAFPORM", "MODPORM2"}};
    // SetUp does not register this stage, so the test adds it itself.
    s.etapas.Registra("GRAFPORM", Doble<kGRAFPORM>);
    comprobacionResultado = -1;  // a check would end the chain before any stage
    const FinCadena f = CALCULO::Dispatch(c, e, s, p, "GRAFPORM");
    EXPECT_EQ(f.salida, kSalidaCorrecta);
    EXPECT_EQ(f.ultima, "MODPORM2");
    // The check double would have returned -1; a 0 here shows that it was not called.
    EXPECT_EQ(f.comprobacion, 0);
    EXPECT_EQ(ejecutadas, (std::vector<std::string>{"GRAFPORM"}));
    // A copy of the services with its stages emptied, so the fixture's own set stays complete.
    ServiciosMotor sin = s;
    sin.etapas = {};
    EXPECT_EQ(CALCULO::Dispatch(c, e, sin, p, "GRAFPORM").salida, kSalidaNoDisponible);
}

TEST_F(Despachador, FinalesYNombresQueNoSeEjecutan) {
    struct Caso {
        std::string deja;         // what LISPORM1 leaves
        SalidaMotor salida;
        std::string aviso;
    };
    // Three kinds of ending: a normal one without warning, a name the chain does not know, which
    // is an error, and a known stage that cannot be run, which has an exit code and text of its
    // own.
    const Caso casos[] = {
        {"MENU", kSalidaCorrecta, ""},
        {"PLANDXF", kSalidaCorrecta, ""},  // plans are a road of their own: the chain ends, the run goes on
        {"NOEXISTE", kSalidaConError, "Rutina NOEXISTE no existe"},
        {"LISMET1", kSalidaConError, "Rutina LISMET1 no existe"},  // a spatial stage in a plane chain
        {"PANDEO", kSalidaNoDisponible,
         "La etapa PANDEO todav\xED" "a no est\xE1 disponible en esta versi\xF3n del motor de c\xE1" "lculo."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.deja);
        guion = {{"LISPORM1", k.deja}};
        // The recorder is emptied for each case, so the first warning and the count of closed
        // listings belong to this run.
        p = {};
        const FinCadena f = CALCULO::Dispatch(c, e, s, p);
        EXPECT_EQ(f.salida, k.salida);
        EXPECT_EQ(p.avisos.empty() ? "" : p.avisos.front(), k.aviso);
        EXPECT_GE(p.listadosCerrados, 1);
    }
}

TEST_F(Despachador, PlacaSigueEnZapataSalvoIMPRCOR) {
    // The name PLACPORM leads to the PLACMET stage. What that stage leaves, here a name that does
    // not exist, is passed over, and ZAPAMET runs next.
    guion = {{"LISPORM1", "PLACPORM"}, {"PLACMET", "CUALQUIERA"}, {"ZAPAMET", "MENU"}};
    EXPECT_EQ(CALCULO::Dispatch(c, e, s, p).salida, kSalidaCorrecta);
    EXPECT_EQ(ejecutadas, (std::vector<std::string>{"LISPORM1", "PLACMET", "ZAPAMET"}));
}

TEST_F(Despachador, ComprobacionConErroresNoEjecutaEtapas) {
    comprobacionResultado = -1;
    const FinCadena f = CALCULO::Dispatch(c, e, s, p);
    // Errors in the data are told through comprobacion, while the exit code stays correct: the
    // process itself did not fail.
    EXPECT_EQ(f.comprobacion, -1);
    EXPECT_EQ(f.salida, kSalidaCorrecta);
    EXPECT_TRUE(ejecutadas.empty());

    s.TRADPORM = nullptr;  // a build without the data check says so and fails
    EXPECT_EQ(CALCULO::Dispatch(c, e, s, p).salida, kSalidaNoDisponible);
}

TEST_F(Despachador, CadenaEspacial) {
    c.espacial = true;
    guion = {{"LISMET1", "MEDIPORM"}};  // MEDIPORM is not run in space: MENU
    FinCadena f = CALCULO::Dispatch(c, e, s, p);
    EXPECT_EQ(f.salida, kSalidaCorrecta);
    EXPECT_EQ(ejecutadas, (std::vector<std::string>{"LISMET1"}));
    EXPECT_EQ(p.exportaciones, 1);
    // The spatial chain writes no calculation log, unlike the plane one.
    EXPECT_FALSE(fs::exists(c.carpetaPrograma + FicheroCalculoLog()));

    guion = {{"LISMET1", "ESQPORM"}};
    p = {};
    f = CALCULO::Dispatch(c, e, s, p);
    EXPECT_EQ(f.salida, kSalidaConError);
    EXPECT_EQ(p.avisos, (std::vector<std::string>{"Rutina ESQPORM no existe"}));
    EXPECT_EQ(p.exportaciones, 1);  // exported before the process ends
}

// ---------------------------------------------------------------- second order

// Displacement of every node in the cycle given by the test: growth factor per cycle.
int ciclosEcuaciones = 0;
// In cycle n each node moves by inicial times crecimiento to the power n - 1: from 0.01 with a
// factor of 1.1, the second cycle gives 0.011.
float crecimiento = 1;
float inicial = 0.01f;
std::vector<int16_t> combinacionesVistas;

// Notes the combination, because EcuacionesDoble has no argument for it and takes the last one
// noted here. It must therefore run first in each cycle.
std::string VectoresDoble(ContextoTrabajo&, int16_t k) {
    combinacionesVistas.push_back(k);
    return "MATRMET";
}
std::string RigidezDoble(ContextoTrabajo&, int16_t) { return "ECUAMET"; }
// Plays the solver: it counts the cycle and writes the same displacement for all nodes in the
// column of the current combination. Combinations count from 1 and columns from 0, hence k - 1.
std::string EcuacionesDoble(ContextoTrabajo& c) {
    ++ciclosEcuaciones;
    FicheroAbierto f = PROVIS::AbreCarnu11(c);
    const int16_t k = combinacionesVistas.back();
    for (int n = 0; n < c.generales.Nudos(); ++n) {
        TablaComponentes t{};
        float d = inicial;
        for (int i = 1; i < ciclosEcuaciones; ++i) d *= crecimiento;
        t[0][static_cast<size_t>(k - 1)] = d;
        // The fifth component stays at 0.5 in all cycles, so what changes between them is the
        // first.
        t[4][static_cast<size_t>(k - 1)] = 0.5f;
        // Node records count from 1, while the loop starts at 0.
        PROVIS::GrabaCarnu1Doravex(f, n + 1, t);
    }
    return "ESFUMET";
}

// Adds the second-order cycle to the base fixture. Prepara must be called before each dispatch, as
// it sets the growth and resets the cycle count.
class SegundoOrden : public Despachador {
protected:
    void Prepara(int16_t modo, float factor, float d0) {
        ciclosEcuaciones = 0;
        crecimiento = factor;
        inicial = d0;
        combinacionesVistas.clear();
        c.espacial = true;
        s.etapasCombinacion["VECTMETSEGUNDOORDEN"] = VectoresDoble;
        s.etapasCombinacion["MATRMET"] = RigidezDoble;
        // Takes the place of the double that SetUp registered under this name, so ECUAMET no
        // longer appears among the noted stages.
        s.etapas.Registra("ECUAMET", EcuacionesDoble);
        c.generales.N1 = 2;
        c.generales.T7 = 1;
        c.generales.MODOCALCULO = modo;
        // The general data are saved after the fields above are set, so the file holds the values
        // of this test.
        COMMESUP::GrabaDatos1(c);
        pruebas::EscribeBytes(c.Ruta(FicheroTrabajo::NUDOS), "0,0,0,0,0,0,0,0,0,0,0\r\n1,0,3,0,0,0,0,0,0,0,0\r\n");
        guion = {{"ESFUMETSEGUNDOORDEN", "MENU"}};
    }
    std::string Ciclos() { return pruebas::LeeBytes(c.Ruta(FicheroTrabajo::CICLOSTXT)); }
};

TEST_F(SegundoOrden, ModoUnoHaceUnCicloPorCombinacion) {
    // A factor of 2 would be far from converging, but mode 1 stops after one cycle and compares
    // nothing, so the cycle file stays empty.
    Prepara(1, 2.0f, 0.01f);
    const FinCadena f = CALCULO::DispatchSegundoOrdenEspacial(c, e, s, p);
    EXPECT_EQ(f.salida, kSalidaCorrecta);
    EXPECT_EQ(ciclosEcuaciones, 1);
    EXPECT_EQ(Ciclos(), "");
    EXPECT_TRUE(p.avisos.empty());
    // LISMET2 runs although the double of LISMET1 leaves "MENU": the opening stages of this
    // dispatcher do not depend on the name left.
    EXPECT_EQ(ejecutadas, (std::vector<std::string>{"LISMET1", "LISMET2", "ESFUMETSEGUNDOORDEN"}));
    EXPECT_EQ(p.exportaciones, 1);
    // The final displacements are the last cycle's.
    FicheroAbierto a = PROVIS::AbreCarnu11(c);
    TablaComponentes t{};
    // Reads the record of the second node, so the check covers more than the first record of the
    // file.
    PROVIS::LeeCarnu1Doravex(a, 2, t);
    EXPECT_FLOAT_EQ(t[0][0], 0.01f);
    EXPECT_FLOAT_EQ(t[4][0], 0.5f);
}

TEST_F(SegundoOrden, DesplazamientosQueNoCrecenConvergenEnElSegundoCiclo) {
    // The start at 0 covers a structure that does not move, where a relative change would have
    // zero as its divisor.
    for (float d0 : {0.0f, 0.01f}) {
        SCOPED_TRACE(d0);
        // From 0.01 to 0.01004 the change is 0.4 %. The second cycle is the first that has an
        // earlier one to compare with, so two are the fewest possible.
        Prepara(2, 1.004f, d0);  // growth below the 0.5 % accepted
        EXPECT_EQ(CALCULO::DispatchSegundoOrdenEspacial(c, e, s, p).salida, kSalidaCorrecta);
        EXPECT_EQ(ciclosEcuaciones, 2);
        // Only the first cycle did not converge; its largest change is 0.
        EXPECT_EQ(Ciclos(), "1,0,0,0,0,0\r\n");
        EXPECT_TRUE(fs::exists(c.Ruta(FicheroTrabajo::NUDOS, 1)));
    }
}

TEST_F(SegundoOrden, SinConvergenciaEnCincuentaCiclos) {
    // Each cycle grows by 10 %, well over the 0.5 % accepted, so the run ends at the limit of 50
    // cycles.
    Prepara(2, 1.1f, 0.01f);
    const FinCadena f = CALCULO::DispatchSegundoOrdenEspacial(c, e, s, p);
    EXPECT_EQ(ciclosEcuaciones, 50);
    EXPECT_EQ(p.avisos, (std::vector<std::string>{"La estructura no converge en segundo orden"}));
    // Failure to converge is reported like a failed data check, with -1, and the final stage does
    // not run.
    EXPECT_EQ(f.comprobacion, -1);
    EXPECT_EQ(ejecutadas, (std::vector<std::string>{"LISMET1", "LISMET2"}));  // no final chain
    const std::string ciclos = Ciclos();
    EXPECT_EQ(std::count(ciclos.begin(), ciclos.end(), '\n'), 50);
    // In the line of cycle 2 the third value is the relative change: (0.011 - 0.01) / 0.01 = 0.1.
    EXPECT_NE(ciclos.find("\r\n2,0,0.1,"), std::string::npos) << ciclos;
    // The node file of the combination moves node 1 by its last displacement.
    const std::string nudos = pruebas::LeeBytes(c.Ruta(FicheroTrabajo::NUDOS, 1));
    EXPECT_NE(nudos.find("1,"), std::string::npos);
}

}  // namespace
}  // namespace motor
