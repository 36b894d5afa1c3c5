// The timber entry point on single bars with given force laws: the interaction
// ratio against a hand calculation, the slenderness limit, the fire that burns
// a section away and the verdicts with their out-of-code codes.
#include "engine/analysis/plane/tests/PorticoPrueba.h"
#include "engine/checks/sections/COMPSEC2.h"
#include "engine/checks/timber/ComseMAD.h"
#include "engine/listings/IMPRESWI.h"
#include "engine/comun/COMMESUP.h"
#include "model/tests/MaderaC24.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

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
