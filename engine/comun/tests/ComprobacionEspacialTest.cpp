/*
 * Runs the spatial data check on a small two-bar frame and compares what it leaves behind: the
 * lines of the error file, the return value, the program named next and the completed bar and node
 * files. A test takes the frame from Limpio, changes a few values and hands it to Comprueba, which
 * writes the work files, calls TRAMET and returns the error lines. Results are then read back from
 * disk, so the tests see what a later program would read. The section tables come from a stub and
 * the materials from a one-steel library written in SetUp. The last test goes on to TRAMET2, which
 * depends on the annulled marks that TRAMET has stored in the bars.
 */
#include "engine/comun/TRAMETW.h"
#include "engine/comun/tests/CarpetasComprobacion.h"

#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNMET.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace motor {
namespace {

namespace fs = std::filesystem;

// Series 12 with sizes 0 to 5 (A = 20 cm², Iz = 1000, Iy = 100, It = 10 cm⁴); series 3 is turned.
void SeriesPrueba(const ContextoTrabajo&, const DatosFuego&, RegistroBarra& b, CaracteristicasPerfil& cp,
                  DatosSeriePerfil& ds) {
    cp = {};
    ds = {};
    // Any other series leaves both structures zeroed; the cases with TIPO 40 and TIPO 0 below rely
    // on this to stand for a table that does not exist.
    if (b.TIPO != 12 && b.TIPO != 3) return;
    ds.TipoSeccion = 1;
    // Series 3 is derived (Compuesta -1) and turned by 90 degrees, the combination that the check
    // refuses in the "tablas" case.
    ds.Compuesta = b.TIPO == 3 ? -1 : 0;
    ds.Orientacion = b.TIPO == 3 ? 90 : 0;
    // Valid sizes are 0 to 5, so TAMANO 6 is the first one outside the table.
    cp.NumeroTamanos = 6;
    for (size_t i = 0; i < 6; ++i) {
        cp.Area[i] = 20;
        cp.InerciaZ[i] = 1000;
        cp.InerciaY[i] = 100;
        cp.InerciaTorsion[i] = 10;
        ds.ClaseCompresion[i] = 1;
    }
}

// The input of one check, held in memory until Comprueba writes it. Limpio returns a new one by
// value, so a change made for one case does not reach the next.
struct Espacial {
    DatosGenerales g;
    TablasNudos nudos;
    std::vector<RegistroBarra> barras;
};

// A column and a beam in space: nodes (0,0,0) fixed, (0,3,0), (4,3,2).
Espacial Limpio() {
    Espacial e;
    // N0 and N1 are counts, of bars and nodes: bars go from 0 to 1 and nodes from 0 to 2. They
    // must agree with the vectors filled below.
    e.g.N0 = 2;
    e.g.N1 = 3;
    e.g.H6 = 1;
    e.g.T7 = 1;
    e.g.NUMERODETABLADEMATERIALGENERAL = 1;
    e.g.CLASEDESERVICIO = 1;
    e.g.CC6 = 1;
    // Four values per node: x, y, z and the support code. Node n starts at index 4·n, so node 2
    // has its x at 8, its z at 10 and its code at 11.
    e.nudos.coordenadas = {0, 0, 0, 111111, 0, 3, 0, 0, 4, 3, 2, 0};
    e.nudos.muelles.assign(3, {});
    for (int i = 0; i < 2; ++i) {
        RegistroBarra b;
        b.NUMERO = static_cast<int16_t>(i);
        // Bar i runs from node i to node i + 1, so the two bars meet at node 1: it is the MAYOR
        // end of bar 0 and the MENOR end of bar 1.
        b.MENOR = static_cast<int16_t>(i);
        b.MAYOR = static_cast<int16_t>(i + 1);
        b.TIPO = 12;
        b.TAMANO = 2;
        b.CLASE = static_cast<int16_t>(i + 1);
        e.barras.push_back(b);
    }
    return e;
}

// Keeps the context, the check's environment and the optional extra writer for one test; Comprueba
// may be called several times within it.
class ComprobacionEspacial : public ::testing::Test {
protected:
    ContextoTrabajo c;
    TRADPORW::EntornoComprobacion en;
    std::function<void()> antes;  // more work files, written after the frame's

    void SetUp() override {
        pruebas_comprobacion::PreparaCarpetas(c);
        c.espacial = true;
        en.FORTAPOM = SeriesPrueba;
        // The library holds one steel, code 1, which Limpio names as the general material; code 4
        // in a case below is therefore undefined. The modulus 2100000 kg/cm² is the 21·10⁶ t/m² of
        // the stiffness products.
        pruebas::EscribeBytes(c.carpetaTablas + FicheroMateriales(),
                              "MATERIAL\r\nCODIGO,1\r\nTIPOMATERIAL,1\r\nMODULOELASTICIDAD,2100000\r\nLIMITEELASTICO,2750\r\nTENSIONROTURA,4300\r\nFIN\r\n");
    }
    std::vector<std::string> Comprueba(const Espacial& e, int16_t* resultado = nullptr) {
        // Empties the project folder first, so that files from an earlier call in the same test
        // cannot reach this one. Project files a test needs must be written through `antes` or
        // after this call.
        for (const auto& f : fs::directory_iterator(c.carpetaProyecto)) fs::remove(f.path());
        // GrabaDatos1 receives just the context, so the general data must be in it before the
        // call.
        c.generales = e.g;
        COMMESUP::GrabaDatos1(c);
        COMUNMET::Grabanudos1Doravex(c, e.nudos, 0);
        for (size_t i = 0; i < e.barras.size(); ++i) COMMESUP::Grababarra(c, static_cast<int16_t>(i), e.barras[i]);
        TablaCombinaciones t;
        // The first index is the load case minus one: [0][0] is load case 1 in the first
        // combination. The table of load cases below is indexed by the number itself, hence h[1].
        t.COEFICIENTES[0][0] = 1;
        COMMESUP::Grabacombi1(c, 1, t);
        SIMPLIF::TablaHipotesis h{};
        h[1] = {1, 1, 1, "G"};
        SIMPLIF::GrabaHipote(c, h);
        // Runs last, so it can add to or replace the files above before the check reads them.
        if (antes) antes();
        std::string siguiente;
        const int16_t r = TRAMETW::TRAMET(c, en, siguiente);
        if (resultado) *resultado = r;
        EXPECT_EQ(siguiente, c.carpetaPrograma + (r == -1 ? "MENU" : "TRAMET2"));
        return pruebas_comprobacion::LineasErrores(c);
    }
    // Reads the bar back from its file, so it shows what the check stored and not the input in
    // memory.
    RegistroBarra Barra(int i) {
        RegistroBarra b;
        COMMESUP::Leebarra(c, static_cast<int16_t>(i), b);
        return b;
    }
};

TEST_F(ComprobacionEspacial, ModeloLimpio) {
    // Starts at a value that is neither 0 nor -1, so the comparison with 0 fails if the result is
    // not assigned.
    int16_t r = 9;
    EXPECT_TRUE(Comprueba(Limpio(), &r).empty());
    EXPECT_EQ(r, 0);
    RegistroBarra viga = Barra(1);
    // The beam goes from (0,3,0) to (4,3,2): √(4² + 0² + 2²) = √20. The cosines are negative
    // because they are taken as MENOR minus MAYOR, for x (0 - 4)/√20.
    EXPECT_NEAR(viga.LONGITUD, std::sqrt(20.0), 1e-12);
    EXPECT_NEAR(TRAMETW::CosenoX(viga), -4 / std::sqrt(20.0), 1e-12);
    EXPECT_NEAR(TRAMETW::CosenoZ(viga), -2 / std::sqrt(20.0), 1e-12);
    // E·A = 21·10⁶ t/m² · 20·10⁻⁴ m² and G = E/2.6.
    EXPECT_NEAR(TRAMETW::RigidezAxil(viga), 42000, 1);
    // With inertias in cm⁴, E·Iz = 21·10⁶ · 1000·10⁻⁸ = 210, E·Iy is a tenth of it, and G·It =
    // 21·10⁶/2.6 · 10·10⁻⁸ = 2.1/2.6.
    EXPECT_NEAR(TRAMETW::RigidezFlexionZ(viga), 210, 0.01);
    EXPECT_NEAR(TRAMETW::RigidezFlexionY(viga), 21, 0.001);
    EXPECT_NEAR(TRAMETW::RigidezTorsion(viga), 2.1f / 2.6f, 1e-4);
    EXPECT_FALSE(fs::exists(c.Ruta(FicheroTrabajo::NUDOS, 1)));  // first order: no node file per load case
}

// The progress window follows the check node by node: the hinges of each
// node, then the pass over the nodes' split bars.
TEST_F(ComprobacionEspacial, ProgresoNudoANudo) {
    std::vector<std::string> textos;
    en.progreso = [&](const std::string& t) { textos.push_back(t); };
    EXPECT_TRUE(Comprueba(Limpio()).empty());
    std::vector<std::string> partidas, articulaciones;
    for (const std::string& t : textos) {
        if (t.starts_with("Procesando barras partidas")) partidas.push_back(t);
        if (t.starts_with("PROCESANDO ARTICULACIONES")) articulaciones.push_back(t);
    }
    // The blanks after the number are part of the expected text, and node 0 is announced too.
    EXPECT_EQ(partidas, (std::vector<std::string>{"Procesando barras partidas del nudo : 0    ",
                                                  "Procesando barras partidas del nudo : 1    ",
                                                  "Procesando barras partidas del nudo : 2    "}));
    EXPECT_EQ(articulaciones.size(), 3u);
}

TEST_F(ComprobacionEspacial, HallazgosPorGrupo) {
    struct Caso {
        const char* grupo;
        std::function<void(Espacial&)> cambia;
        std::vector<std::string> lineas;
    };
    // Built inside the test because one expected line contains the tables folder, which SetUp has
    // set by then. Zero length is obtained by moving node 2 onto node 1 while the node numbers
    // stay different.
    const std::vector<Caso> casos = {
        {"nudos fuera", [](Espacial& e) { e.barras[1].MENOR = 7; e.barras[1].MAYOR = 8; },
         {"EL NUDO= 7DE LA BARRA: 1 ES SUPERIOR AL TOPE ESPECIFICADO.CORRIJALO.",
          "EL NUDO= 8DE LA BARRA: 1 ES SUPERIOR AL TOPE ESPECIFICADO.CORRIJALO."}},
        {"longitud nula", [](Espacial& e) { e.nudos.coordenadas[8] = 0; e.nudos.coordenadas[10] = 0; },
         {"LA BARRA: 1 ES DE LONGITUD NULA.CORRIJALA"}},
        {"pandeo y material",
         [](Espacial& e) { e.barras[0].ELIGEPANDEOY = -1; e.barras[0].MATERIAL.CODIGOMATERIAL = 4; },
         {" Para la barra: 0 el programa no puede determinar la longitud de pandeo.",
          " Para la barra: 0 No esta definido el material.", " Para la barra: 0 No esta definido el acero."}},
        // A table that is not there is named with its folder, as on the plane road.
        {"tablas", [](Espacial& e) { e.barras[0].TIPO = 40; e.barras[1].TIPO = 3; },
         {"No está la tabla de perfiles 40 que usa la barra 0 en la carpeta de tablas " + c.carpetaTablas +
              ". Elija otra tabla para la barra o instale esa.",
          " NO ESTAN PERMITIDO EL USO DE TABLAS DERIVADAS GIRADAS. UTILICE EL ANGULO BETA PARA LA BARRA: 1"}},
        // Past the table, and past every table: the analysis would read beyond it.
        {"tamaño fuera de la tabla", [](Espacial& e) { e.barras[0].TAMANO = 6; e.barras[1].TAMANO = 60; },
         {"La barra 0 tiene el tamaño 6, que no está en la tabla de perfiles 12: sus tamaños van del 0 al 5. Elija un "
          "tamaño de la tabla.",
          "La barra 1 tiene el tamaño 60, que no está en la tabla de perfiles 12: sus tamaños van del 0 al 5. Elija un "
          "tamaño de la tabla."}},
        {"madera sin dimensiones", [](Espacial& e) { e.barras[1].TIPO = 0; },
         {" NO EXISTE TABLA DE TIPOS DE SECCION PARA LA BARRA: 1"}},
        {"material general", [](Espacial& e) { e.g.NUMERODETABLADEMATERIALGENERAL = 0; },
         {"No ha definido la clase de material de la estructura (NUMERODETABLADEMATERIALGENERAL). Elija uno de la "
          "biblioteca de materiales."}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.grupo);
        Espacial e = Limpio();
        k.cambia(e);
        int16_t r = 0;
        // The whole list is compared, so a surplus finding or a changed order fails as well.
        EXPECT_EQ(Comprueba(e, &r), k.lineas);
        EXPECT_EQ(r, -1);
    }
}

TEST_F(ComprobacionEspacial, CargasDeBarraQueElCalculoNoAdmite) {
    antes = [this] {
        std::vector<RegistroCargaBarra> q(3);
        // One load per finding: an unknown type, a load case one past the last slot, and a slot
        // that exists but has no definition, as Comprueba defines load case 1 alone.
        q[0].BARRA = 0, q[0].TIPO = 9, q[0].HIPOTESIS = 1, q[0].CY = -1;
        q[1].BARRA = 1, q[1].TIPO = 0, q[1].HIPOTESIS = 42, q[1].CY = -1;
        q[2].BARRA = 1, q[2].TIPO = 6, q[2].HIPOTESIS = 41, q[2].CY = -1;
        // The 2 is the index of the last load, not the number of loads, which is three.
        COMMESUP::GrabaCarba1(c, 2, q);
    };
    int16_t r = 0;
    // Slot 41 takes the load, but no record and no combination can name that
    // load case: the load would be in no result.
    EXPECT_EQ(Comprueba(Limpio(), &r),
              (std::vector<std::string>{"La carga 0 de la barra 0 es de un tipo desconocido (9). Corríjala",
                                        "La carga 1 de la barra 1 está en la hipótesis 42 y la última posible es la 41. Corríjala",
                                        " La carga de intensidad : 1 que afecta a la barra: 1 corresponde a la hipótesis 41, "
                                        "que no está definida. Revísela."}));
    EXPECT_EQ(r, -1);
}

TEST_F(ComprobacionEspacial, BarrasAnuladasYNudosSinBarras) {
    Espacial e = Limpio();
    e.barras[1].MAYOR = 1;  // both ends at node 1: annulled silently
    EXPECT_TRUE(Comprueba(e).empty());
    // Equal node numbers annul the bar and store the mark -1 in its file; two different nodes at
    // the same place are a finding instead.
    EXPECT_EQ(Barra(1).ANULA, -1);
    TablasNudos t;
    COMUNMET::Leenudos1Doravex(c, t, 0);
    EXPECT_DOUBLE_EQ(t.coordenadas[4 * 2 + 3], 111111);  // node 2 has no active bar left
}

TEST_F(ComprobacionEspacial, SeccionVariableEsUnAvisoNoUnError) {
    Espacial e = Limpio();
    // The value 3 marks a variable section. The check stores 0 in its place and reports the change
    // in the notice file, so the result stays 0.
    e.barras[1].TIREFI = 3;
    int16_t r = 9;
    EXPECT_TRUE(Comprueba(e, &r).empty());
    EXPECT_EQ(r, 0);
    EXPECT_EQ(Barra(1).TIREFI, 0);
    EXPECT_EQ(pruebas::LeeBytes(c.Ruta(FicheroTrabajo::AVISOSTRAMET)),
              std::string(TRAMETW::kAvisoSeccionConstante) + "\r\n");
}

TEST_F(ComprobacionEspacial, ArticulacionesGuardanInicioPorMilMasFin) {
    // Every bar at node 1 fully hinged there: the first in bar order keeps its end rigid;
    // node 2 is the beam's free end, hinged alone, and loses its hinge too.
    Espacial e = Limpio();
    // The arguments are the start and end hinges. Bar 0 is hinged at its end and bar 1 at its
    // start, both at node 1; bar 1 is also hinged at its end, node 2.
    e.barras[0].ARTICULACION = TRADPORW::CodigoArticulacionEspacial(0, 111);
    e.barras[1].ARTICULACION = TRADPORW::CodigoArticulacionEspacial(111, 111);
    Comprueba(e);
    EXPECT_FLOAT_EQ(Barra(0).ARTICULACION, 0);
    // Start 111 and end 0 give 111 · 1000 + 0 = 111000.
    EXPECT_FLOAT_EQ(Barra(1).ARTICULACION, 111000);
    const TRADPORW::ArticulacionEspacial a = TRADPORW::DaArticulacionBarraEspacial(Barra(1).ARTICULACION);
    EXPECT_EQ(a.inicio, 111);  // the start hinge is kept, not lost in a fraction
    EXPECT_EQ(a.fin, 0);

    // With the pinned-structure flag every bar is hinged at both ends and no hinge is removed.
    e = Limpio();
    e.g.API = 1;
    Comprueba(e);
    EXPECT_FLOAT_EQ(Barra(0).ARTICULACION, 111111);
    EXPECT_FLOAT_EQ(Barra(1).ARTICULACION, 111111);
}

TEST_F(ComprobacionEspacial, SegundoOrdenEscribeNudosPorHipotesis) {
    Espacial e = Limpio();
    e.g.MODOCALCULO = 1;
    // Two load cases, so a node file is expected for 1 and another for 2.
    e.g.H6 = 2;
    antes = [this] {
        std::vector<ImperfeccionNudo> imp(3);
        // Node 1 gets an imperfection of 2 in x. Its x was 0 and reads 0.02 afterwards, a
        // hundredth of the value given, in both files.
        imp[1] = {1, 2, 0, 0};
        FERRISWIN::GrabaImperfeccionesNudos(c, 3, imp);
    };
    EXPECT_TRUE(Comprueba(e).empty());
    for (int k : {1, 2}) {
        TablasNudos t;
        COMUNMET::Leenudos1Doravex(c, t, k);
        EXPECT_NEAR(t.coordenadas[4], 0.02, 1e-9) << k;
    }
}

TEST_F(ComprobacionEspacial, TRAMET2LimpiaLasCargasDeBarrasAnuladas) {
    Espacial e = Limpio();
    e.barras[1].MAYOR = 1;
    // Must come first: it stores the annulled mark of bar 1 that TRAMET2 goes by. The loads are
    // written after it, since Comprueba empties the project folder.
    Comprueba(e);
    std::vector<RegistroCargaBarra> cargas(2);
    for (int i = 0; i < 2; ++i) {
        cargas[static_cast<size_t>(i)].BARRA = static_cast<int16_t>(i);
        cargas[static_cast<size_t>(i)].HIPOTESIS = 1;
        cargas[static_cast<size_t>(i)].CX = 1;
        cargas[static_cast<size_t>(i)].LAP = 2;
    }
    pruebas_comprobacion::EscribeCargas(c, cargas);
    std::string siguiente;
    EXPECT_EQ(TRAMET2W::TRAMET2(c, en, siguiente), 0);
    EXPECT_EQ(siguiente, "LISMET1");
    std::vector<RegistroCargaBarra> leidas;
    // The return is the last index, 1 for two loads: the load on the annulled bar keeps its record
    // with its values zeroed, and the one on bar 0 is untouched.
    ASSERT_EQ(COMMESUP::Leecarba1(c, leidas), 1);
    EXPECT_FLOAT_EQ(leidas[0].CX, 1);
    EXPECT_FLOAT_EQ(leidas[1].CX, 0);
    EXPECT_FLOAT_EQ(leidas[1].LAP, 0);
}

}  // namespace
}  // namespace motor
