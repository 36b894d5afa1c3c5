// The timber entry point on single bars with given force laws: the interaction
// ratio against a hand calculation, the slenderness limit, the fire that burns
// a section away and the verdicts with their out-of-code codes.
#include "engine/analysis/plane/tests/PorticoPrueba.h"
#include "engine/checks/sections/COMPSEC2.h"
#include "engine/checks/timber/ComseMAD.h"
#include "engine/checks/timber/Madera.h"
#include "engine/checks/timber/tests/MaterialGL24h.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/comun/COMMESUP.h"
#include "model/norma/Aprovechamiento.h"
#include "model/tests/MaderaC24.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>

using namespace motor;
namespace fs = std::filesystem;

namespace {

RegistroMaterial C24() {
    RegistroMaterial m = pruebas::MaterialC24<RegistroMaterial>();
    m.DESCRIPCION = "Madera C24";
    return m;
}

class ComseMADPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        plataforma::FijaSeparadorDecimal('.');
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base = pruebas::CarpetaTemporal() / ("comsemad_" + std::string(info->name()));
        fs::remove_all(base);
        c = pruebas_plano::ContextoEn(base);
        IMPRESWI::EntornoListado e;
        e.carpetaPrograma = base;
        e.extensionPortico = ".1";
        IMPRESWI::FijaEntorno(e);
        int16_t impresora = 0;
        IMPRESWI::AbreImpresora("", "w", impresora);
        d.T = 1;
        d.kmod = {0.6f};
        d.duracion = {1};
        d.listaCabecera = false;
    }
    void TearDown() override { IMPRESWI::CierraImpresora(); }

    // A C24 100 × 200 mm bar of length L pinned at both ends, under constant N (t), Mz (t·m) and V (t).
    ComseMAD::ResultadoMadera Comprueba(double L, float N, float Mz = 0, float V = 0) {
        return Comprueba(C24(), 100, 200, L, N, Mz, V);
    }
    ComseMAD::ResultadoMadera Comprueba(const RegistroMaterial& material, float ancho, float canto, double L, float N,
                                        float Mz, float V) {
        leyes = LeyesEsfuerzos(kColumnasCombinacion);
        for (int i = 0; i < kEstaciones; ++i) {
            leyes(i, 0, kAxil) = N;
            leyes(i, 0, kMomentoPlano) = Mz;
            leyes(i, 0, kCortantePlano) = V;
        }
        x.barra = 0;
        x.b.LONGITUD = L;
        x.b.ANCHO = ancho;
        x.b.CANTO = canto;
        x.b.PEX = x.b.PEY = 1;
        x.b.CLASE = 1;
        x.b.MENOR = 0;
        x.b.MAYOR = 1;
        x.material = material;
        x.leyes = &leyes;
        fuera.clear();
        return ComseMAD::Comsemad(c, d, x, p, fuera);
    }
    std::string Listado() {
        IMPRESWI::CierraImpresora();
        return pruebas::LeeBytes(IMPRESWI::DaFicheroResultado(".1"));
    }

    fs::path base;
    ContextoTrabajo c;
    ComseMAD::DatosMadera d;
    ComseMAD::BarraMadera x;
    ComseMAD::PaginaListado p;
    LeyesEsfuerzos leyes;
    std::vector<std::string> fuera;
};

}  // namespace

// N = −5 t on the 3 m column: σc = 25 kp/cm², fc,0,d = 210·0.6/1.3, kc,y = 0.285: ratio 0.906.
TEST_F(ComseMADPrueba, PilarComprimidoComoCalculoManual) {
    const ComseMAD::ResultadoMadera r = Comprueba(3, -5);
    const double fc0d = 210 * 0.6 / 1.3, esperado = 25 / (0.28459 * fc0d);
    EXPECT_NEAR(r.aprovechamiento, esperado, 0.002);
    EXPECT_NEAR(r.estaciones[10], esperado, 0.002);
    EXPECT_EQ(r.banderas[0], 0);
    EXPECT_EQ(r.esbeltez, 104);
    const InfoBarra& info = x.info;
    EXPECT_NE(info.LineaEsbelteces.find("lz = 52    ly = 104"), std::string::npos) << info.LineaEsbelteces;
    EXPECT_NE(info.LineaComprobacionOrigen.find("(.284x97)"), std::string::npos) << info.LineaComprobacionOrigen;
    RegistroBarra b;
    COMMESUP::Leebarra(c, 0, b);
    EXPECT_EQ(b.CODIGOFUERANORMA, 0);
}

// The stations' ratios, which the results file keeps for the colours and the
// end-of-run line, are those the listing gives, the largest its figure. A
// column is not checked for lateral buckling: its (σm/fm)² + N/(kc,y·fc) is no
// ratio of it. N = −1 t, Mz = 0.8 t·m on the 3 m column: σm/fm,d = 120/110.77
// = 1.083 (kh = 1 at 200 mm), σc/(kc,z·fc,0,d) = 5/(0.774·96.92) = 0.067 with
// λrel,z = 0.882: 1.150 about z, where the lateral-buckling form gives 1.355.
TEST_F(ComseMADPrueba, LasSeccionesLlevanLoQueDiceElListado) {
    const ComseMAD::ResultadoMadera r = Comprueba(3, -1, 0.8f);
    EXPECT_NEAR(r.aprovechamiento, 1.150, 0.002);
    EXPECT_FLOAT_EQ(*std::max_element(r.estaciones.begin(), r.estaciones.end()), r.aprovechamiento);
}

// Shear on the cracked width kcr·b, kcr = 0.67 (EN 1995-1-1 6.1.7(2)): τd = 1.5·V/(0.67·b·h).
TEST_F(ComseMADPrueba, CortanteConElAnchoEficazFisurado) {
    RegistroMaterial gl24h = C24();
    gl24h.DESCRIPCION = "Madera GL24h";
    gl24h.TMA = 1;  // glued laminated: γM 1.25
    gl24h.RESISTENCIACARACTERISTICACORTANTE = 27;
    const struct {
        const char* que;
        RegistroMaterial m;
        float ancho, canto, V, kmod;
        double ratio;
        int16_t bandera;
    } casos[] = {
        // 1.5·5000/(0.67·16·40) = 17.49 against fv,d = 0.8·27/1.25 = 17.28: 1.012 (0.678 on the full width).
        {"GL24h 160x400", gl24h, 160, 400, 5, 0.8f, 17.49 / 17.28, 1},
        // 1.5·1000/(0.67·10·20) = 11.19 against fv,d = 0.6·25/1.3 = 11.54: 0.970.
        {"C24 100x200", C24(), 100, 200, 1, 0.6f, 11.19 / 11.54, 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        d.kmod = {k.kmod};
        const ComseMAD::ResultadoMadera r = Comprueba(k.m, k.ancho, k.canto, 3, 0, 0, k.V);
        EXPECT_NEAR(r.estaciones[10], k.ratio, 0.002);
        EXPECT_EQ(r.banderas[4], k.bandera);
    }
    // The listing shows the cracked width in the formula.
    EXPECT_NE(Listado().find("/(.67 x 200)/"), std::string::npos);
}

// The verdicts: slenderness alone, stresses and shear together, a tension bar of any slenderness.
TEST_F(ComseMADPrueba, VeredictosYCodigosFueraDeNorma) {
    struct Caso {
        double L;
        float N, Mz, V;
        int16_t codigo;
        const char* mensaje;
    } casos[] = {
        {6, -0.5f, 0, 0, 2, "Barra : 0 con esbeltez superior a 170"},
        {3, -1, 3, 5, 17, "Barra : 0 fuera de norma por: tens. Normal tens. Cortante"},
        {6, 2, 0, 0, 0, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        const ComseMAD::ResultadoMadera r = Comprueba(k.L, k.N, k.Mz, k.V);
        RegistroBarra b;
        COMMESUP::Leebarra(c, 0, b);
        EXPECT_EQ(b.CODIGOFUERANORMA, k.codigo);
        EXPECT_EQ(b.CLASE, 1);
        if (k.codigo == 0) {
            EXPECT_TRUE(fuera.empty());
            EXPECT_EQ(r.banderas[1], 0);  // a tension bar is never too slender
        } else {
            // Entry 0 of the list stays empty, as the relation of bars out of code reads it.
            ASSERT_EQ(fuera.size(), 2u);
            EXPECT_EQ(fuera[0], "");
            EXPECT_EQ(fuera[1], k.mensaje);
        }
    }
    const std::string l = Listado();
    EXPECT_NE(l.find("barra con esbeltez superior a 170"), std::string::npos);
    EXPECT_NE(l.find("barra fuera de norma por: tens. Normal tens. Cortante"), std::string::npos);
}

// 90 minutes of fire on four faces char 0.7·90 + 7 = 70 mm from each: the 100 mm width
// burns away. The bar fails with a message instead of a division by zero.
TEST_F(ComseMADPrueba, SeccionConsumidaPorElFuegoNoResiste) {
    d.fuego = {1, 90, 7};
    d.kmod = {1};
    x.b.CARASAFECTADASFUEGO = 15;
    const ComseMAD::ResultadoMadera r = Comprueba(3, -1);
    EXPECT_EQ(r.banderas[0], 1);
    ASSERT_EQ(fuera.size(), 2u);
    EXPECT_NE(fuera[1].find("consumida por el fuego"), std::string::npos) << fuera[1];
    RegistroBarra b;
    COMMESUP::Leebarra(c, 0, b);
    EXPECT_EQ(b.CODIGOFUERANORMA, 1);
    // 30 minutes leave 100 − 2·28 = 44 mm: the charred section is checked.
    d.fuego = {1, 30, 7};
    const ComseMAD::ResultadoMadera q = Comprueba(3, -1);
    EXPECT_TRUE(q.comprobada);
    const InfoBarra& info = x.info;
    EXPECT_NE(info.LineaCabecera.find("(Fuego : 44 x  144)"), std::string::npos) << info.LineaCabecera;
    // A tapered bar, 200 to 300 mm deep, is checked on the same charred width: its
    // header says 44, not the 100 it has cold; depths 200 − 56 and 300 − 56.
    x.b.TIPOCANTOMADERA = 1;
    x.b.CANTOMENORMADERA = 200;
    x.b.CANTOMAYORMADERA = 300;
    Comprueba(3, -1);
    EXPECT_NE(x.info.LineaCabecera.find("(Fuego :  44 x( 144/ 244))"), std::string::npos) << x.info.LineaCabecera;
}

// A combination without kmod (no load duration or service class) is a clear error, not a division by zero.
TEST_F(ComseMADPrueba, SinKmodEsUnErrorClaro) {
    d.kmod = {0};
    try {
        Comprueba(3, -1);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("no tiene factor de modificaci\xF3n kmod"), std::string::npos) << e.what();
    }
}

// Two C24 pieces 60 × 200 mm with a 60 mm gap and nailed packs (the spaced column of the
// factor tests) through the entry point: λef = 125 governs, the packs are saved with the bar.
TEST_F(ComseMADPrueba, PiezaDobleConTacosSeGuardaConLaBarra) {
    x.b.PIEZADOBLEMADERA = 1;
    x.b.SEPPERF = 60;
    x.b.TIPOCONECTORMADERA = 1;
    x.b.UNIONCONECTORESMADERA = 2;
    x.b.ANCHO = 60;  // each piece
    leyes = LeyesEsfuerzos(kColumnasCombinacion);
    for (int i = 0; i < kEstaciones; ++i) leyes(i, 0, kAxil) = -5;
    x.barra = 0;
    x.b.LONGITUD = 3;
    x.b.CANTO = 200;
    x.b.PEX = x.b.PEY = 1;
    x.b.CLASE = 1;
    x.material = C24();
    x.leyes = &leyes;
    const ComseMAD::ResultadoMadera r = ComseMAD::Comsemad(c, d, x, p, fuera);
    EXPECT_EQ(r.esbeltez, 125);
    RegistroBarra b;
    COMMESUP::Leebarra(c, 0, b);
    EXPECT_EQ(b.SEPPRES, 1000);
    EXPECT_EQ(b.LONGITUDCONECTORESMADERA, 200);
    EXPECT_EQ(b.ESPESORCONECTORESMADERA, 60);
    const InfoBarra& info = x.info;
    EXPECT_NE(info.LineaCabecera.find("Dos piezas de  60 x 200, separadas: 60 mm. Tacos:  200 x 150 x 60 cada: 1000 mm (Pieza Doble)"),
              std::string::npos)
        << info.LineaCabecera;
    // σc = 5000/240 against kc(λef)·fc,0,d.
    const double lr = 125.06 / 3.141592654 * std::sqrt(210 / 74000.0), k = 0.5 * (1 + 0.2 * (lr - 0.3) + lr * lr);
    const double kc = 1 / (k + std::sqrt(k * k - lr * lr)), esperado = 5000 / 240.0 / (kc * 210 * 0.6 / 1.3);
    EXPECT_NEAR(r.aprovechamiento, esperado, 0.003);
}

namespace {

using pruebas_madera::GL24h;

// α of τtor = T/(α·h·b²) for a rectangle h × b, h ≥ b (Timoshenko & Goodier's table), between its rows.
double AlfaTabla(double h, double b) {
    const double r = h / b;
    const double filas[][2] = {{1, 0.208}, {1.2, 0.219}, {1.5, 0.231}, {2, 0.246}, {2.5, 0.258},
                               {3, 0.267}, {4, 0.282}, {5, 0.291}, {10, 0.312}};
    for (size_t i = 1; i < std::size(filas); ++i)
        if (r <= filas[i][0])
            return filas[i - 1][1] + (filas[i][1] - filas[i - 1][1]) * (r - filas[i - 1][0]) / (filas[i][0] - filas[i - 1][0]);
    return 1.0 / 3;
}

}  // namespace

// α against the classical table, and kshape of EN 6.15.
TEST(TorsionMadera, CoeficienteDeTorsionComoLaTabla) {
    for (double r : {1.0, 1.5, 2.0, 3.0, 4.0, 10.0}) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(Madera::CoeficienteTorsion(r * 10, 10), AlfaTabla(r * 10, 10), 0.0011);
        EXPECT_NEAR(Madera::CoeficienteTorsion(10, r * 10), AlfaTabla(r * 10, 10), 0.0011);  // either side first
    }
    EXPECT_NEAR(Madera::CoeficienteTorsion(1000, 1), 1.0 / 3, 0.001);
    EXPECT_DOUBLE_EQ(Madera::FactorFormaTorsion(40, 20, false), 1.3);
    EXPECT_DOUBLE_EQ(Madera::FactorFormaTorsion(20, 40, false), 1.3);
    EXPECT_DOUBLE_EQ(Madera::FactorFormaTorsion(100, 10, false), 2.0);
    EXPECT_DOUBLE_EQ(Madera::FactorFormaTorsion(20, 20, true), 1.2);
    // A round log of 20 cm under 0.1 t·m: 16·10 000/(π·20³) = 6.37 kp/cm²; a 20 × 40 rectangle 30 000/(0.246·40·20²).
    EXPECT_NEAR(Madera::TensionTorsion(0.1, 20, 20, true), 6.366, 0.001);
    EXPECT_NEAR(Madera::TensionTorsion(-0.3, 20, 40, false), 30000 / (0.246 * 40 * 400), 0.01);
}

// The plan cantilever GL24h 200 × 400, 2 m: T = 0.3 t·m gives τtor,d = 30 000/(0.246·40·20²)
// = 7.62 kp/cm² against kshape·fv,d = 1.3·0.6·27/1.25 = 16.85: 0.452; 0.8 t·m gives 1.206 and fails,
// listed 1.207: the exact α = 0.2459 makes it 1.2068, and above 1 the listing raises its last figure.
// With V = 0.5 t beside it, τv/fv,d = 1.5·500/(0.67·800)/12.96 = 0.108 and 0.452 + 0.108² = 0.464.
TEST_F(ComseMADPrueba, TorsionComoCalculoManual) {
    const double fvd = 0.6 * 27 / 1.25;
    const struct {
        float T, V;
        double torsion, conCortante;
        int16_t codigo;
        const char* listado;
    } casos[] = {
        {0.3f, 0, 30000 / (0.246 * 40 * 400) / (1.3 * fvd), 0, 0, "= 0.452/1"},
        {0.8f, 0, 80000 / (0.246 * 40 * 400) / (1.3 * fvd), 0, 16, "= 1.207/1  NO CUMPLE"},
        {0.3f, 0.5f, 0.452, 0.452 + std::pow(1.5 * 500 / (0.67 * 800) / fvd, 2), 0, "Cortante y torsi\xF3n"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.T);
        IMPRESWI::CierraImpresora();
        int16_t impresora = 0;
        IMPRESWI::AbreImpresora("", "w", impresora);
        const ComseMAD::ResultadoMadera r = Comprueba(GL24h(), 200, 400, 2, 0, 0, k.V);
        EXPECT_NEAR(r.aprovechamiento, k.V == 0 ? 0 : 0.108, 0.001);  // no torsion yet
        for (int i = 0; i < kEstaciones; ++i) leyes(i, 0, kTorsor) = k.T;
        fuera.clear();
        const ComseMAD::ResultadoMadera q = ComseMAD::Comsemad(c, d, x, p, fuera);
        EXPECT_NEAR(q.aprovechamiento, std::max(k.torsion, k.conCortante), 0.002);
        RegistroBarra b;
        COMMESUP::Leebarra(c, 0, b);
        EXPECT_EQ(b.CODIGOFUERANORMA, k.codigo);
        const std::string l = Listado();
        if (k.T == 0.3f && k.V == 0) {
            EXPECT_NE(l.find("I = 30000/(0.246 x 40 x 20\xB2)/(1.30 x 13.0)"), std::string::npos) << l;
        }
        EXPECT_NE(l.find(k.listado), std::string::npos) << l;
        EXPECT_NE(l.find("Torsi\xF3n"), std::string::npos) << l;
        if (k.codigo != 0) {
            EXPECT_NE(l.find("fuera de norma por: tens. Torsi\xF3n"), std::string::npos) << l;
        }
        // Torsion with shear is listed where the bar has shear.
        EXPECT_EQ(l.find("Cortante y torsi\xF3n") != std::string::npos, k.V != 0) << l;
    }
}

namespace {

enum class Esfuerzo { Traccion, CompresionCorta, CompresionPandeo, CortanteY, CortanteZ, Torsor, MomentoY, MomentoZ };

struct ClaseMadera {
    const char* nombre;
    RegistroMaterial (*material)();
    bool laminada;
    double fmk, ft0k, fc0k, fvk, E005;  // kp/cm² of the class's table
    int betaFuego;                      // charring rate βn, tenths of mm/min (EN 1995-1-2 table 3.1)
    double kfi;                         // the 20 % fractile in fire (EN 1995-1-2 table 2.1)
};
const ClaseMadera kClases[] = {
    {"GL24h", GL24h, true, 240, 165, 240, 27, 94000, 7, 1.15},
    {"C24", C24, false, 240, 140, 210, 25, 74000, 8, 1.25},
};

// kh of EN 3.2 (solid) and 3.3 (glued laminated), h in mm.
double Kh(bool laminada, double h) {
    return laminada ? std::min(std::max(std::pow(600 / h, 0.1), 1.0), 1.1) : std::min(std::max(std::pow(150 / h, 0.2), 1.0), 1.3);
}

// kc of EN 6.1.4 for a slenderness λ; in fire fc,0 and E0,05 both carry kfi, whose ratio stays.
double Kc(double lambda, const ClaseMadera& m) {
    const double lrel = lambda / 3.141592654 * std::sqrt(m.fc0k / m.E005);
    if (lrel <= 0.3) return 1;
    const double k = 0.5 * (1 + (m.laminada ? 0.1 : 0.2) * (lrel - 0.3) + lrel * lrel);
    return 1 / (k + std::sqrt(k * k - lrel * lrel));
}

}  // namespace

// Every internal force alone on GL24h and C24, a solid section cold and charred at R30 and two
// spaced pieces with nailed packs, at the magnitude where the code's check reaches 1 by a hand
// calculation (EN 1995-1-1 6.1.2 to 6.1.8, 6.3.2 and annex C; EN 1995-1-2 4.2.2): the ratio is 1
// within 2 %, and 3 % more fails the bar with the check named in its listing line. Units kp, cm.
// In fire kmod,fi = γM,fi = 1 on f20 = kfi·fk (EN 1995-1-2 2.3), the material the stage reads in
// fire: its strengths and E0,05 times kfi.
TEST_F(ComseMADPrueba, CadaEsfuerzoLlegaASuVeredictoEnCadaMaderaYSeccion) {
    const Esfuerzo esfuerzos[] = {Esfuerzo::Traccion,  Esfuerzo::CompresionCorta, Esfuerzo::CompresionPandeo,
                                  Esfuerzo::CortanteY, Esfuerzo::CortanteZ,       Esfuerzo::Torsor,
                                  Esfuerzo::MomentoY,  Esfuerzo::MomentoZ};
    const char* nombres[] = {"N traccion", "N corta", "N pandeo", "Vy", "Vz", "T", "My", "Mz"};
    const char* comprobacion[] = {"Flexotrac.", "Flexocomp.", "Flexocomp.", "Cortante", "Cortante", "Torsi\xF3n",
                                  "Flexotrac.", "Flexotrac."};
    struct Seccion {
        const char* nombre;
        bool doble, fuego;
    } secciones[] = {{"maciza", false, false}, {"maciza R30", false, true}, {"dos piezas", true, false}};
    for (const ClaseMadera& m : kClases)
        for (const Seccion& s : secciones)
            for (size_t e = 0; e < std::size(esfuerzos); ++e) {
                const Esfuerzo q = esfuerzos[e];
                // Two spaced pieces in bending about the spaced axis work as one section only with
                // rigid packs (annex B): not a case of this table.
                if (s.doble && q == Esfuerzo::MomentoY) continue;
                SCOPED_TRACE(std::string(m.nombre) + " " + s.nombre + " " + nombres[e]);
                // Solid 120 × 240 mm; pieces 60 × 200 mm 60 apart (the spaced axis y). R30 on
                // four faces: βn·30 + 7 mm off each (EN 1995-1-2 4.2.2, d0 = 7 mm, k0 = 1).
                const double carbon = s.fuego ? m.betaFuego / 10.0 * 30 + 7 : 0;
                const double b = (s.doble ? 60 : 120) - 2 * carbon, h = (s.doble ? 200 : 240) - 2 * carbon;  // mm
                const double kmod = s.fuego ? 1 : 0.6, gM = s.fuego ? 1 : (m.laminada ? 1.25 : 1.3), kfi = s.fuego ? m.kfi : 1;
                const double piezas = s.doble ? 2 : 1, A = piezas * b * h / 100;  // cm²
                const double L = q == Esfuerzo::CompresionPandeo ? 3 : 0.2;
                // Slenderness about z (the depth) and y: one piece's, or the spaced column's λef
                // = √(λ² + η·λ1²) (C.10, n = 2), λ1 = max(30, √12·l1/b) with packs every L/3, η = 4.
                const double lz = 100 * L / (h / 10 / std::sqrt(12.0));
                double ly = 100 * L / (b / 10 / std::sqrt(12.0));
                if (s.doble) {
                    const double e0 = (60 + b) / 2 / 10, Iy = 2 * (h * b * b * b / 12e4 + b * h / 100 * e0 * e0);
                    const double lambda = 100 * L / std::sqrt(Iy / A);
                    const double l1 = std::trunc(100 * L / 3), lambda1 = std::max(30.0, std::sqrt(12.0) * l1 / (b / 10));
                    ly = std::sqrt(lambda * lambda + 4 * lambda1 * lambda1);
                }
                const double kc = std::min(Kc(lz, m), Kc(ly, m));
                double porUnidad = 0;  // the ratio of 1 t or 1 t·m
                switch (q) {
                    case Esfuerzo::Traccion: porUnidad = 1000 / A / (Kh(m.laminada, h) * m.ft0k * kfi * kmod / gM); break;
                    case Esfuerzo::CompresionCorta:
                    case Esfuerzo::CompresionPandeo: porUnidad = 1000 / A / (kc * m.fc0k * kfi * kmod / gM); break;
                    case Esfuerzo::CortanteY:
                    case Esfuerzo::CortanteZ: porUnidad = 1.5 * 1000 / (0.67 * A) / (m.fvk * kfi * kmod / gM); break;
                    case Esfuerzo::Torsor: {
                        const double hc = h / 10, bc = b / 10, kforma = std::min(1 + 0.15 * hc / bc, 2.0);
                        porUnidad = 100000 / piezas / (AlfaTabla(hc, bc) * hc * bc * bc) / (kforma * m.fvk * kfi * kmod / gM);
                        break;
                    }
                    case Esfuerzo::MomentoY:
                        porUnidad = 100000 / (h * b * b / 6000) / (Kh(m.laminada, b) * m.fmk * kfi * kmod / gM);
                        break;
                    case Esfuerzo::MomentoZ:
                        porUnidad = 100000 / (piezas * b * h * h / 6000) / (Kh(m.laminada, h) * m.fmk * kfi * kmod / gM);
                        break;
                }
                for (const double factor : {1.0, 1.03}) {
                    SCOPED_TRACE(factor);
                    const auto F = static_cast<float>(factor / porUnidad);
                    x = ComseMAD::BarraMadera{};
                    d.kmod = {static_cast<float>(kmod)};
                    d.fuego = s.fuego ? DatosFuego{1, 30, static_cast<int16_t>(m.betaFuego)} : DatosFuego{};
                    x.b.CARASAFECTADASFUEGO = s.fuego ? 15 : 0;
                    if (s.doble) {
                        x.b.PIEZADOBLEMADERA = 1;
                        x.b.SEPPERF = 60;
                        x.b.TIPOCONECTORMADERA = 1;
                        x.b.UNIONCONECTORESMADERA = 2;
                    }
                    leyes = LeyesEsfuerzos(kColumnasCombinacion);
                    const int componente[] = {kAxil, kAxil, kAxil, kCortantePlano, kCortanteFuera, kTorsor, kMomentoFuera,
                                              kMomentoPlano};
                    const float signo = q == Esfuerzo::CompresionCorta || q == Esfuerzo::CompresionPandeo ? -1.0f : 1.0f;
                    for (int i = 0; i < kEstaciones; ++i) leyes(i, 0, componente[e]) = signo * F;
                    x.barra = 0;
                    x.b.LONGITUD = L;
                    x.b.ANCHO = s.doble ? 60 : 120;
                    x.b.CANTO = s.doble ? 200 : 240;
                    // A column (β = 1 about both axes) for the axial force and torsion, a beam for the rest.
                    const bool pilar = e <= 2 || q == Esfuerzo::Torsor;
                    x.b.PEX = x.b.PEY = pilar ? 1 : 0;
                    x.b.CLASE = pilar ? 1 : 2;
                    x.b.MENOR = 0;
                    x.b.MAYOR = 1;
                    x.material = m.material();
                    if (s.fuego)
                        for (float* v : {&x.material.MODULOELASTICIDADCARACTERISTICO, &x.material.RESISTENCIACARACTERISTICAFLEXION,
                                         &x.material.RESISTENCIACARACTERISTICACOMPRESION,
                                         &x.material.RESISTENCIACARACTERISTICATRACCION,
                                         &x.material.RESISTENCIACARACTERISTICACORTANTE})
                            *v = static_cast<float>(*v * kfi);
                    x.leyes = &leyes;
                    fuera.clear();
                    IMPRESWI::CierraImpresora();
                    int16_t impresora = 0;
                    IMPRESWI::AbreImpresora("", "w", impresora);
                    const ComseMAD::ResultadoMadera r = ComseMAD::Comsemad(c, d, x, p, fuera);
                    const std::string l = Listado();
                    const size_t linea = l.find(comprobacion[e]);
                    ASSERT_NE(linea, std::string::npos) << l;
                    RegistroBarra guardada;
                    COMMESUP::Leebarra(c, 0, guardada);
                    if (factor == 1) {
                        EXPECT_NEAR(r.aprovechamiento, 1, 0.02) << l;
                    } else {
                        EXPECT_GT(r.aprovechamiento, 1) << l;
                        EXPECT_NE(guardada.CODIGOFUERANORMA, 0);
                        EXPECT_EQ(fuera.size(), 2u);
                        // The failing check's own line says so.
                        const size_t inicio = l.rfind("I =", linea);
                        ASSERT_NE(inicio, std::string::npos);
                        EXPECT_NE(l.substr(inicio, linea - inicio).find(kNoCumple), std::string::npos) << l;
                    }
                }
            }
}

// In tension kh follows the largest side of the section (EN 1995-1-1 3.2(3)): a C24 plank
// 200 wide and 50 deep has kh = 1 (200 mm over 150), not the (150/50)^0.2 = 1.246 of its depth.
// N = 8 t: σ = 8000/100 = 80 kp/cm² against ft,0,d = 140·0.6/1.3 = 64.6: 1.238, out of code.
TEST_F(ComseMADPrueba, TraccionConElTamanoDelLadoMayor) {
    const ComseMAD::ResultadoMadera r = Comprueba(C24(), 200, 50, 3, 8, 0, 0);
    EXPECT_NEAR(r.aprovechamiento, 80 / (140 * 0.6 / 1.3), 0.002);
    EXPECT_EQ(r.banderas[0], 1);
}

// The torsion line in SI units: the torque in N·mm (1 kp·cm = 100 N·mm as the listing converts
// forces), the sides in mm and fv,d in N/mm².
TEST_F(ComseMADPrueba, TorsionEnUnidadesSI) {
    d.u = {10, 0.1f, "kN", "N/mm2"};
    Comprueba(GL24h(), 200, 400, 2, 0, 0, 0);
    for (int i = 0; i < kEstaciones; ++i) leyes(i, 0, kTorsor) = 0.3f;
    ComseMAD::Comsemad(c, d, x, p, fuera);
    const std::string l = Listado();
    EXPECT_NE(l.find("I = 3000000/(0.246 x 400 x 200\xB2)/(1.30 x 1.3) = 0.452/1"), std::string::npos) << l;
}
