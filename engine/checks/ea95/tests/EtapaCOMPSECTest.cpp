// The stage "COMPSEC" on small steel frames, from the work files that the
// plane analysis leaves: stresses against hand calculations of the EA-95
// rules, the span deflection against 5qL⁴/384EI, and the files it writes.
#include "engine/shell/tests/DisposicionPrueba.h"
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/tests/PorticoPrueba.h"
#include "engine/checks/ea95/COMPSECW.h"
#include "engine/comun/IMTE_Series.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/comun/SIMPLIF.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace motor;
using namespace pruebas_plano;
namespace fs = std::filesystem;

namespace {

constexpr float kFyA42 = 2600;  // kp/cm²

// Steel A42 (code 1) and a glued laminated timber (code 2).
const char kMateriales[] =
    "MATERIAL\r\n   DESCRIPCION,Acero A42\r\n   TIPOMATERIAL,1\r\n   CODIGO,1\r\n   MODULOELASTICIDAD,2100000\r\n"
    "   LIMITEELASTICO,2600\r\n   TENSIONROTURA,4200\r\n   COEFICIENTEDILATACION,0.000012\r\n   DENSIDAD,7.85\r\nFIN\r\n"
    "MATERIAL\r\n   DESCRIPCION,Madera GL24h\r\n   TIPOMATERIAL,2\r\n   CODIGO,2\r\n   MODULOELASTICIDAD,116000\r\n"
    "   MODULOELASTICIDADCARACTERISTICO,94000\r\n   RESISTENCIACARACTERISTICAFLEXION,240\r\n"
    "   RESISTENCIACARACTERISTICATRACCION,165\r\n   RESISTENCIACARACTERISTICACOMPRESION,240\r\n"
    "   RESISTENCIACARACTERISTICACORTANTE,27\r\n   DENSIDAD,0.38\r\n   TMA,1\r\nFIN\r\n"
    "MATERIAL\r\n   DESCRIPCION,Acero S-275\r\n   TIPOMATERIAL,1\r\n   CODIGO,6\r\n   MODULOELASTICIDAD,2100000\r\n"
    "   LIMITEELASTICO,2750\r\n   TENSIONROTURA,4100\r\n   COEFICIENTEDILATACION,0.000012\r\n   DENSIDAD,7.85\r\nFIN\r\n";

struct Seccion {
    int tamano = -1;
    float A = 0, Iz = 0, Iy = 0, Wz = 0;
};

class EtapaCOMPSEC : public ::testing::Test {
protected:
    void SetUp() override {
        FerriscaDLL8::FijaRuta(FERRISCA_DLL8);
        FerriscaDLL8::FijaModoConsola(true);
        plataforma::FijaSeparadorDecimal('.');
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        carpeta = (pruebas::CarpetaTemporal() / ("compsec_" + std::string(info->name()))).string() + "/";
        fs::remove_all(carpeta);
        for (const char* sub : {"TEMP", "PROYEC1"}) fs::create_directories(carpeta + sub);
        fs::copy(CARPETA_TABLAS_PROGRAMA, carpeta + "TABLAS", fs::copy_options::recursive);
        pruebas::EscribeBytes(carpeta + "TABLAS/MATERIAL.DAT", kMateriales);
        fs::remove(pruebas::CarpetaTemporal() / "registro");
        pruebas_motor::GrabaDisposicionPrueba(carpeta, "1");
        FERRISWIN::LEEDISPBBB(c);
        c.FijaExtensionPortico(1);
    }
    void TearDown() override { IMPRESWI::CierraImpresora(); }

    // A section of the program's tables by its series and size name.
    Seccion Perfil(int16_t serie, const std::string& nombre) {
        CaracteristicasPerfil cp;
        DatosSeriePerfil ds;
        IMTE::LEE_TABLAF(CARPETA_TABLAS_PROGRAMA, serie, cp, ds);
        Seccion s;
        for (int i = 0; i < cp.NumeroTamanos; ++i)
            if (cp.Denominacion[i] == nombre) s = {i, cp.Area[i], cp.InerciaZ[i], cp.InerciaY[i], cp.ModuloZ[i]};
        return s;
    }
    Seccion Ipe(const std::string& nombre) { return Perfil(12, nombre); }

    // Writes the frame, gives every bar its section and steel, runs the analysis and the stage.
    std::string Calcula(PorticoPrueba& p, const Seccion& s, const std::function<void(int, RegistroBarra&)>& ajusta,
                        const std::string& opciones = "SSSSSSSSSSSSSSSSSS") {
        p.Escribe(c);
        for (int j = 0; j < c.generales.Barras(); ++j) {
            RegistroBarra b;
            COMMESUP::Leebarra(c, static_cast<int16_t>(j), b);
            b.TIPO = 12;
            b.TAMANO = static_cast<int16_t>(s.tamano);
            b.MATERIAL.CODIGOMATERIAL = 1;
            ajusta(j, b);
            COMMESUP::Grababarra(c, static_cast<int16_t>(j), b);
        }
        c.generales.ES[3] = opciones;
        c.generales.NUMERODETABLADEMATERIALGENERAL = 1;
        COMMESUP::GrabaDatos1(c);
        std::string siguiente = Tradpor2::GestionSegundoOrden(c);
        if (siguiente == "ENVOPORM") siguiente = ENVOPORW::ENVOPORM(c);
        return COMPSECW::COMPSEC(c);
    }

    // "TENSIONES": per bar the 21 ratios.
    std::vector<std::vector<double>> Tensiones() {
        std::vector<std::vector<double>> r;
        const std::string t = pruebas::LeeBytes(c.Ruta(FicheroTrabajo::TENSIONES));
        size_t i = 0;
        while (i < t.size()) {
            const size_t fin = t.find("\r\n", i);
            std::string linea = t.substr(i, fin - i);
            std::vector<double> v;
            size_t a = 0;
            while (a <= linea.size()) {
                const size_t b = std::min(linea.find(';', a), linea.size());
                v.push_back(LeeNumero(linea.substr(a, b - a)));
                a = b + 1;
            }
            r.push_back(v);
            i = fin == std::string::npos ? t.size() : fin + 2;
        }
        return r;
    }
    std::string Listado() { return pruebas::LeeBytes(IMPRESWI::DaFicheroResultado(".1")); }

    ContextoTrabajo c;
    std::string carpeta;
};

// The beam of the tests below: 6 m, pinned and on rollers, 3 t/m uniform
// across the bar in one load case, one combination.
void VigaBiapoyada(PorticoPrueba& p, const Seccion& s) {
    const int a = p.Nudo(0, 0, 110), b = p.Nudo(6, 0, 10);
    p.Barra(a, b, s.A, s.Iz);
    p.CargaBarra(0, 1, 0, 3);
    p.Combinacion({1});
}

}  // namespace

// A simply supported IPE 300 beam of 6 m under q = 3 t/m (one load case, factor 1):
// M = qL²/8 = 13.5 t·m, σ = 100000·M/Wz at midspan; δ = 5qL⁴/384EI = 2.9 cm > l/300 = 2 cm.
TEST_F(EtapaCOMPSEC, VigaBiapoyadaTensionYFlechaComoACalculoManual) {
    const Seccion s = Ipe("300");
    ASSERT_GE(s.tamano, 0);
    PorticoPrueba p;
    VigaBiapoyada(p, s);
    const std::string siguiente = Calcula(p, s, [](int, RegistroBarra& b) {
        b.CLASE = 2;
        b.PFLECHATOTAL = 300;
    });
    EXPECT_EQ(siguiente, "PLACPORM");

    const auto t = Tensiones();
    ASSERT_EQ(t.size(), 1u);
    ASSERT_EQ(t[0].size(), 22u);
    EXPECT_EQ(t[0][0], 0);
    const double sigma = 100000 * 3 * 36 / 8.0 / s.Wz;
    EXPECT_NEAR(t[0][11] * kFyA42, sigma, 0.005 * sigma);  // station 10 is the midspan
    EXPECT_NEAR(t[0][1], 0, 1e-3);

    RegistroFlechaVano f;
    COMPSECW::LeeFlechasVigas(c, 0, f);
    const double EI = s.Iz * 10.0 * kAcero / 1e8;
    const double exacta = 5 * 3 * std::pow(6.0, 4) / (384 * EI);
    EXPECT_NEAR(f.TOTAL, exacta, 0.003 * exacta);
    EXPECT_EQ(f.COMBINACIONTOTAL, 1);

    // The span deflection exceeds l/300: the bar is out of code for deflection only.
    RegistroBarra r;
    COMMESUP::Leebarra(c, 0, r);
    EXPECT_EQ(r.CODIGOFUERANORMA, 4);
    const std::string listado = Listado();
    EXPECT_NE(listado.find("admisible=l/300 = 2 cm."), std::string::npos) << listado;
    EXPECT_NE(listado.find("COMPROBACION DE BARRAS"), std::string::npos);
    EXPECT_NE(listado.find("fuera de norma por: flecha"), std::string::npos);
    EXPECT_TRUE(fs::exists(c.Ruta(FicheroTrabajo::ESFUERZOS)));
    EXPECT_TRUE(fs::exists(c.Ruta(FicheroTrabajo::FCNLTXT)));
}

// The same beam in a first-order pass that a code-mode pass follows: both
// deflection files are written, for the code-mode pass takes them as they are
// (its own load cases are factored combinations); ESFUERZOS is left to it.
TEST_F(EtapaCOMPSEC, PasadaPreviaDejaLasFlechasALaSegunda) {
    const Seccion s = Ipe("300");
    ASSERT_GE(s.tamano, 0);
    PorticoPrueba p;
    VigaBiapoyada(p, s);
    c.pasadaPrevia = true;
    EXPECT_EQ(Calcula(p, s, [](int, RegistroBarra& b) { b.PFLECHATOTAL = 300; }), "PLACPORM");
    RegistroFlechaVano f;
    COMPSECW::LeeFlechasVigas(c, 0, f);
    EXPECT_GT(f.TOTAL, 0.02);
    EXPECT_EQ(pruebas::LeeBytes(c.Ruta(FicheroTrabajo::FLVIGCOM)).size(), 6888u * 2 - 1);  // bar 0 from 6887
    EXPECT_EQ(pruebas::LeeBytes(c.Ruta(FicheroTrabajo::ESFUERZOS)), "");
    // The verdict is the second pass's: the first leaves the bar's code as it found it.
    RegistroBarra r;
    COMMESUP::Leebarra(c, 0, r);
    EXPECT_EQ(r.CODIGOFUERANORMA, 0);
    c.pasadaPrevia = false;
    EXPECT_EQ(Calcula(p, s, [](int, RegistroBarra& b) { b.PFLECHATOTAL = 300; }), "PLACPORM");
    EXPECT_EQ(pruebas::LeeBytes(c.Ruta(FicheroTrabajo::FLVIGCOM)).size(), 6888u * 2 - 1);  // bar 0 from 6887
    COMMESUP::Leebarra(c, 0, r);
    EXPECT_EQ(r.CODIGOFUERANORMA, 4);  // out of code for deflection
}

// The combined node displacements of FCNL on a simply supported IPE 300 of
// 6 m with a midspan node: permanent q = 1 t/m (case 1) and variable q = 2 t/m
// (case 2), combination 1.35·G + 1.5·Q, no service class (no creep). The
// deformed shape draws the bars' deflections between these nodes, so a steel
// frame's nodes combine as its bars do, each load case at its sign, in both
// passes: δ = 5·(1 + 2)·6⁴/384EI at midspan.
TEST_F(EtapaCOMPSEC, DesplazamientosDeNudosSeCombinanComoLasBarras) {
    const Seccion s = Ipe("300");
    ASSERT_GE(s.tamano, 0);
    PorticoPrueba p;
    const int a = p.Nudo(0, 0, 110), m = p.Nudo(3, 0), b = p.Nudo(6, 0, 10);
    p.Barra(a, m, s.A, s.Iz);
    p.Barra(m, b, s.A, s.Iz);
    for (int barra : {0, 1}) {
        p.CargaBarra(barra, 1, 0, 1);
        p.CargaBarra(barra, 2, 0, 2);
    }
    p.Combinacion({1.35f, 1.5f});
    Calcula(p, s, [](int, RegistroBarra& r) { r.CLASE = 2; });

    const double EI = s.Iz * 10.0 * kAcero / 1e8;
    const double dG = 5 * 1 * std::pow(6.0, 4) / (384 * EI), dQ = 2 * dG;
    double total = 0, activa = 0;
    const std::string fcnl = pruebas::LeeBytes(c.Ruta(FicheroTrabajo::FCNLTXT));
    for (size_t inicio = 0; inicio < fcnl.size();) {
        const size_t fin = std::min(fcnl.find("\r\n", inicio), fcnl.size());
        const std::string linea = fcnl.substr(inicio, fin - inicio);
        inicio = fin + 2;
        std::vector<double> v;
        size_t i = 0;
        while (i <= linea.size()) {
            const size_t f = std::min(linea.find(',', i), linea.size());
            v.push_back(LeeNumero(linea.substr(i, f - i)));
            i = f + 1;
        }
        if (v.size() == 6 && v[0] == 1 && v[1] == 1) (v[2] == 0 ? total : activa) = std::fabs(v[4]);
    }
    EXPECT_NEAR(activa, dG + dQ, 0.005 * (dG + dQ)) << fcnl;
    EXPECT_NEAR(total, dG + dQ, 0.005 * (dG + dQ)) << fcnl;
}

// A 4 m cantilever column (fixed base) with P = 20 t and H = 0.5 t at its top,
// β = 2 in the plane and β·L/iy = 100 across it: λ = 100, ω = 2.01 (EA-95 table, A42).
// σ = ω·1000·P/A + 100000·H·L/Wz at the base.
TEST_F(EtapaCOMPSEC, PilarComprimidoYFlectadoConOmega) {
    const Seccion s = Ipe("300");
    ASSERT_GE(s.tamano, 0);
    const double L = 4, iy = std::sqrt(s.Iy / s.A), iz = std::sqrt(s.Iz / s.A);
    const double beta = iy / L;  // λy = 100·β·L/iy = 100
    ASSERT_GT(100 * 2 * L / iz, 0);
    ASSERT_LT(100 * 2 * L / iz, 100);
    PorticoPrueba p;
    const int base = p.Nudo(0, 0, 111), cabeza = p.Nudo(0, L, 0);
    p.Barra(base, cabeza, s.A, s.Iz);
    p.CargaNudo(1, 1, 0.5f, -20);
    p.Combinacion({1});
    Calcula(p, s, [&](int, RegistroBarra& b) {
        b.CLASE = 1;
        b.PEX = 2;
        b.PEY = static_cast<float>(beta);
    });
    const auto t = Tensiones();
    ASSERT_EQ(t.size(), 1u);
    const double sN = 1000 * 20 / s.A, sM = 100000 * 0.5 * L / s.Wz;
    EXPECT_NEAR(t[0][1] * kFyA42, 2.01 * sN + sM, 0.005 * (2.01 * sN + sM));  // base
    EXPECT_NEAR(t[0][21] * kFyA42, 2.01 * sN, 0.005 * 2.01 * sN);            // top, no moment
    RegistroBarra b;
    COMMESUP::Leebarra(c, 0, b);
    EXPECT_EQ(b.CODIGOFUERANORMA, 0);
    // ω = 2.01 for λ = 100 in the buckling line of the base.
    const std::string listado = Listado();
    EXPECT_NE(listado.find("2.01 x"), std::string::npos) << listado;
    EXPECT_NE(listado.find("Todas las barras cumplen"), std::string::npos);
}

// A timber bar goes through the timber check: a GL24h 120 × 300 beam as the
// unloaded second span of a continuous beam, q = 1 t/m on the first span only:
// MB = qL²/16 = 0.5625 t·m over the middle support; fm,d = kh·fm,k·kmod/γM with
// kh = (600/300)^0.1, kmod 0.6 (permanent load, service class 1), γM 1.25.
// An annulled bar is passed over.
TEST_F(EtapaCOMPSEC, BarraDeMaderaSeCompruebaYBarraAnuladaSeSalta) {
    const Seccion s = Ipe("200");
    PorticoPrueba p;
    const int a = p.Nudo(0, 0, 110), b = p.Nudo(3, 0, 10), d = p.Nudo(6, 0, 10);
    p.Barra(a, b, s.A, s.Iz);
    p.Barra(b, d, s.A, s.Iz);
    p.CargaBarra(0, 1, 0, 1);
    p.Combinacion({1});
    const auto madera = [](int j, RegistroBarra& r) {
        r.CLASE = 2;
        if (j != 1) return;
        r.CLASE = 1;  // no buckling factor: checked as a beam, the user's class kept
        r.MATERIAL.CODIGOMATERIAL = 2;
        r.TIPO = 0;
        r.ANCHO = 120;
        r.CANTO = 300;
    };
    SIMPLIF::TablaHipotesis h{};
    h[1].DURACION = 1;
    h[1].CATEGORIA = 1;
    h[1].VALOR = 1;
    SIMPLIF::GrabaHipote(c, h);
    c.generales.CLASEDESERVICIO = 1;
    const std::string siguiente = Calcula(p, s, [&](int j, RegistroBarra& r) {
        madera(j, r);
        c.generales.CLASEDESERVICIO = 1;
    });
    EXPECT_EQ(siguiente, "PLACPORM");
    const auto t = Tensiones();
    ASSERT_EQ(t.size(), 2u);
    ASSERT_EQ(t[1].size(), 22u);
    EXPECT_EQ(t[1][0], 1);
    const double fmd = std::pow(2.0, 0.1) * 240 * 0.6 / 1.25, sigma = 100000 * 0.5625 / (12 * 30 * 30 / 6.0);
    EXPECT_NEAR(t[1][1], sigma / fmd, 0.01 * sigma / fmd);  // station 0: over the middle support
    // At the free end only the shear V = MB/L remains: τ = 1.5·V/(kcr·b·h),
    // kcr = 0.67 for glued-laminated timber, against fv,d = fv,k·kmod/γM.
    const double tau = 1.5 * 1000 * 0.5625 / 3 / (0.67 * 12 * 30), fvd = 27 * 0.6 / 1.25;
    EXPECT_NEAR(t[1][21], tau / fvd, 0.01 * tau / fvd);
    const std::string listado = Listado();
    EXPECT_NE(listado.find("Barra  1      120 x  300 mm"), std::string::npos) << listado;
    EXPECT_NE(listado.find("Cortante"), std::string::npos) << listado;
    RegistroBarra r;
    COMMESUP::Leebarra(c, 1, r);
    EXPECT_EQ(r.CODIGOFUERANORMA, 0);
    EXPECT_EQ(r.CLASE, 1);
    EXPECT_NE(Listado().find("Material: Madera GL24h"), std::string::npos);

    Calcula(p, s, [&](int j, RegistroBarra& r) {
        madera(j, r);
        if (j == 1) r.ANULA = -1;
    });
    EXPECT_EQ(Tensiones().size(), 1u);
}

// S-275 is 275 N/mm² up to 16 mm of plate and 265 N/mm² up to 40 mm (DB SE-A
// table 4.1): the same simply supported beam is checked against 2750 kp/cm² as
// an IPE 300 (flange 10.7 mm) and against 2650 kp/cm² as a HEB 300 (flange 19 mm).
TEST_F(EtapaCOMPSEC, LimiteElasticoReducidoPorEspesorDeChapa) {
    struct Caso {
        int16_t serie;
        float fy;
    } casos[] = {{12, 2750}, {13, 2650}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.serie);
        const Seccion s = Perfil(k.serie, "300");
        ASSERT_GE(s.tamano, 0);
        PorticoPrueba p;
        const int a = p.Nudo(0, 0, 110), b = p.Nudo(6, 0, 10);
        p.Barra(a, b, s.A, s.Iz);
        p.CargaBarra(0, 1, 0, 3);
        p.Combinacion({1});
        Calcula(p, s, [&](int, RegistroBarra& r) {
            r.CLASE = 2;
            r.TIPO = k.serie;
            r.MATERIAL.CODIGOMATERIAL = 6;
        });
        const auto t = Tensiones();
        ASSERT_EQ(t.size(), 1u);
        const double sigma = 100000 * 3 * 36 / 8.0 / s.Wz;
        EXPECT_NEAR(t[0][11] * k.fy, sigma, 0.005 * sigma);
    }
}

// The shear of a section that is not a double-T: a beam of SHS 200×200×8 (series 21)
// 0.5 m long under q t/m, V = q·L/2 at its supports. At the axis τ = V·S/(I·b0),
// b0 = 2t and S of the half ring on the walls' mid-line, a = d = 19.2 cm: the flange
// t·a·d/2 = 147.5 and the webs' halves 2·t·(d/2)·(d/4) = 73.7 cm³. 100 t/m: V = 25 t,
// τ ≈ 940 kp/cm², within fy/√3 = 1501 (A42); 170 t/m: 1600, beyond it, out of code.
TEST_F(EtapaCOMPSEC, CortanteDeTuboRectangularComoACalculoManual) {
    const Seccion s = Perfil(21, "200x200x8");
    ASSERT_GE(s.tamano, 0);
    const double t = 0.8, a = 19.2, S = t * a * a / 2 + 2 * t * (a / 2) * (a / 4);
    for (const double q : {100.0, 170.0}) {
        SCOPED_TRACE(q);
        PorticoPrueba p;
        const int i = p.Nudo(0, 0, 110), j = p.Nudo(0.5, 0, 10);
        p.Barra(i, j, s.A, s.Iz);
        p.CargaBarra(0, 1, 0, static_cast<float>(q));
        p.Combinacion({1});
        const size_t antes = fs::exists(IMPRESWI::DaFicheroResultado(".1")) ? Listado().size() : 0;
        EXPECT_EQ(Calcula(p, s, [&](int, RegistroBarra& b) {
                      b.TIPO = 21;
                      b.CLASE = 2;
                  }),
                  "PLACPORM");
        const double tau = 1000 * q * 0.5 / 2 * S / (s.Iz * 2 * t);
        const std::string listado = Listado().substr(antes);
        const size_t k = listado.find("Tensión cortante maxima :");
        ASSERT_NE(k, std::string::npos) << listado;
        EXPECT_NEAR(std::stod(listado.substr(k + 25)), tau, 0.02 * tau) << listado.substr(k, 60);
        const bool excede = tau > kFyA42 / std::sqrt(3.0);
        EXPECT_EQ(excede, q > 150);
        EXPECT_EQ(listado.find("Tensión cortante superior a fy/raíz(3)") != std::string::npos, excede) << listado;
        EXPECT_EQ(listado.find("fuera de norma por: tensi") != std::string::npos, excede) << listado;
        EXPECT_EQ(listado.find("no comprobado"), std::string::npos) << listado;
    }
}
