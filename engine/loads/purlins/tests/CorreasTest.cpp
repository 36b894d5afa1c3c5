// Purlin checks and design against independent references: the three-moment
// solution of continuous beams, the worked steel purlin (DB SE-A) and timber
// purlin (DB SE-M) of the hall data, and the data faults the design refuses.
#include "engine/comun/IMTE_Series.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/loads/purlins/CORREAS.h"
#include "engine/loads/purlins/IMPRCOW.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "model/tests/MaderaC24.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <regex>
#include <vector>

using namespace motor;
using namespace motor::CORREAS;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- references

// n equal spans l = 1, q = 1, EI = 1 by the three-moment equation
// M(i−1) + 4·M(i) + M(i+1) = −q·l²/2: largest |moment|, |end shear| and deflection.
struct VigaContinua {
    double M = 0, V = 0, f = 0;
};
VigaContinua Resuelve(int n) {
    std::vector<double> M(static_cast<size_t>(n + 1), 0.0);
    const int k = n - 1;
    if (k > 0) {
        std::vector<double> d(static_cast<size_t>(k), 4.0), b(static_cast<size_t>(k), -0.5);
        for (int i = 1; i < k; ++i) {  // tridiagonal elimination, off-diagonals 1
            const double m = 1.0 / d[static_cast<size_t>(i - 1)];
            d[static_cast<size_t>(i)] -= m;
            b[static_cast<size_t>(i)] -= m * b[static_cast<size_t>(i - 1)];
        }
        for (int i = k - 1; i >= 0; --i)
            M[static_cast<size_t>(i + 1)] =
                (b[static_cast<size_t>(i)] - (i + 1 < k ? M[static_cast<size_t>(i + 2)] : 0.0)) / d[static_cast<size_t>(i)];
    }
    VigaContinua r;
    for (int s = 0; s < n; ++s) {
        const double a = M[static_cast<size_t>(s)], b = M[static_cast<size_t>(s + 1)];
        r.V = std::max({r.V, std::abs(0.5 - a + b), std::abs(-0.5 - a + b)});
        for (int j = 0; j <= 4000; ++j) {
            const double x = j / 4000.0;
            r.M = std::max(r.M, std::abs(x * (1 - x) / 2 + a * (1 - x) + b * x));
            r.f = std::max(r.f, x * (1 - 2 * x * x + x * x * x) / 24 + a * x * (1 - x) * (2 - x) / 6 + b * x * (1 - x * x) / 6);
        }
    }
    return r;
}

// A section of the program's tables by series and size name.
SeccionCorrea Perfil(int serie, const std::string& nombre, int* tamano = nullptr) {
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    IMTE::LEE_TABLAF(CARPETA_TABLAS_PROGRAMA, serie, cp, ds);
    for (int i = 0; i < cp.NumeroTamanos; ++i)
        if (Recorta(cp.Denominacion[static_cast<size_t>(i)]) == nombre) {
            if (tamano) *tamano = i;
            return Seccion(cp, ds, i);
        }
    ADD_FAILURE() << "No hay " << nombre << " en la serie " << serie;
    return {};
}

RegistroMaterial AceroS275() {
    RegistroMaterial m;
    m.DESCRIPCION = "Acero S275";
    m.TIPOMATERIAL = 1;
    m.CODIGOMATERIAL = 1;
    m.MODULOELASTICIDAD = 2100000;
    m.LIMITEELASTICO = 2750;
    m.DENSIDAD = 7850;
    return m;
}

RegistroMaterial MaderaC24() {
    RegistroMaterial m = pruebas::MaterialC24<RegistroMaterial>();
    m.DESCRIPCION = "Madera aserrada C24";
    m.CODIGOMATERIAL = 2;
    return m;
}

// The steel purlin of the hall data: a = 1.2 m, L = 5 m, 5 spans, one sag rod,
// 20°, 800 m in snow zone 4, cladding 10 kp/m², no wind, L/200.
DatosNave NaveAcero() {
    DatosNave d;
    d.serie = 12;
    d.a = 1.2f;
    d.L = 5;
    d.N = 200;
    d.tirantillas = 1;
    d.vanos = 5;
    d.alfaGrados = 20;
    d.luzNave = 20;
    d.altitud = 800;
    d.zonaNieve = "4";
    d.material = 1;
    return d;
}

// The timber purlin: C24 100 × 200, L = 4 m, a = 1 m, 15°, 600 m in snow zone 4, cladding 15 kp/m², no sag rods.
DatosNave NaveMadera() {
    DatosNave d;
    d.serie = 23;
    d.a = 1;
    d.L = 4;
    d.N = 300;
    d.tirantillas = 0;
    d.vanos = 1;
    d.alfaGrados = 15;
    d.luzNave = 12;
    d.altitud = 600;
    d.zonaNieve = "4";
    d.material = 2;
    return d;
}

// The loads of one purlin as they act: cladding plus its own weight once; the
// hall's snow unless a worked example gives its own (kp/m² of slope).
CargasLinea CargasReales(const DatosNave& d, float cubierta, const SeccionCorrea& s, const RegistroMaterial& m,
                         float nieve = -1) {
    CargasSuperficie q;
    q.permanente = cubierta + PesoPropioCorrea(s, m) / d.a;
    q.nieve = nieve >= 0 ? nieve : DaCargaNieve(d, d.alfaGrados);
    return CargasEnCorrea(d, q);
}

}  // namespace

// DB SE-AE: μ·sk·cos α per m² of slope, sk of Table E.2 (zone and altitude) or
// Table 3.8 (capital), μ 1 up to 30°, 0 from 60°. By hand, 1 kN/m² = 100 kp/m² (1 t = 10 kN):
//   zone 4 at 800 m, 20°: 0.8·100·cos 20° = 75.175
//   zone 1 at 820 m, 0°: (1.2 + 0.2·0.2)·100 = 124
//   León, 45°: 1.2·100·0.5·cos 45° = 42.426
//   no zone at 800 m: the largest of the table there, zone 1's 1.2 → 120
TEST(CargaNieve, PorZonaAltitudYPendiente) {
    struct Caso {
        const char* zona;
        float h, alfa, esperada;
    } casos[] = {
        {"4", 800, 20, 75.175f}, {"1", 820, 0, 124.0f}, {"León", 0, 45, 42.426f}, {"", 800, 0, 120.0f},
        {"4", 800, 60, 0},       {"4", 800, 75, 0},
    };
    for (const Caso& k : casos) {
        DatosNave d;
        d.zonaNieve = k.zona;
        d.altitud = k.h;
        EXPECT_NEAR(DaCargaNieve(d, k.alfa), k.esperada, 2e-3) << k.zona << " " << k.h << " m, " << k.alfa;
    }
    DatosNave d;
    d.zonaNieve = "1";
    d.altitud = 1700;  // zone 1 has no value above 1600 m
    EXPECT_THROW(DaCargaNieve(d, 10), motor::ErrorArranque);
}

// The table bounds the exact continuous beam from above by less than 2 %.
TEST(CoeficientesVanos, AcotanLaVigaContinuaExacta) {
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const VigaContinua exacta = Resuelve(n);
        const CoeficientesVanos k = DaCoeficientesVanos(n);
        for (auto [tabla, ref] : {std::pair{k.kM, exacta.M}, std::pair{k.kV, exacta.V}, std::pair{k.kf, exacta.f}}) {
            EXPECT_GE(tabla, ref * (1 - 1e-5));
            EXPECT_LE(tabla, ref * 1.02);
        }
    }
    // The solver's closed forms on one span: qL²/8, qL/2 and 5qL⁴/384EI.
    EXPECT_NEAR(Resuelve(1).M, 0.125, 1e-6);
    EXPECT_NEAR(Resuelve(1).V, 0.5, 1e-12);
    EXPECT_NEAR(Resuelve(1).f, 5.0 / 384, 1e-9);
    // The references: 0.542, 0.688, 0.646, 0.657 qL⁴/100EI for 2 to 5 spans.
    EXPECT_NEAR(Resuelve(2).f * 100, 0.542, 5e-4);
    EXPECT_NEAR(Resuelve(3).f * 100, 0.688, 5e-4);
    EXPECT_NEAR(Resuelve(4).f * 100, 0.646, 5e-4);
    EXPECT_NEAR(Resuelve(5).f * 100, 0.657, 5e-4);
    EXPECT_EQ(DaCoeficientesVanos(0).kM, 0);
}

// IPE 80: 1908 + 941 = 2850 > 2750/1.05 = 2619 (the weak axis continuous over
// ten 2.5 m segments, 0.107·l²·q); IPE 100: σ 1749 and f 11.3 mm < 25 mm. The
// example's snow is an input: 70.64 kp/m² of slope.
constexpr float kNieveEjemploAcero = 70.64f, kNieveEjemploMadera = 55.98f;
TEST(CorreaAcero, EjemploResueltoDBSEA) {
    const DatosNave d = NaveAcero();
    const RegistroMaterial s275 = AceroS275();
    const SeccionCorrea ipe80 = Perfil(12, "80"), ipe100 = Perfil(12, "100");
    const ComprobacionAcero r80 = CompruebaAcero(d, CargasReales(d, 10, ipe80, s275, kNieveEjemploAcero), ipe80, s275);
    EXPECT_NEAR(r80.fyd, 2619.05f, 0.1f);
    EXPECT_NEAR(r80.kz, 3.0f / 28, 1e-6);
    EXPECT_NEAR(r80.lz, 2.5f, 1e-6);
    // Hand figures with the catalogue's IPE 80 (Wy 20.0, Wz 3.69): 1908 and 941.
    EXPECT_NEAR(1e5f * r80.My / ipe80.Wy, 1908 * 20.0f / ipe80.Wy, 10);
    EXPECT_NEAR(1e5f * r80.Mz / ipe80.Wz, 941 * 3.69f / ipe80.Wz, 10);
    EXPECT_FALSE(r80.valeTension);

    const ComprobacionAcero r100 = CompruebaAcero(d, CargasReales(d, 10, ipe100, s275, kNieveEjemploAcero), ipe100, s275);
    EXPECT_TRUE(r100.Vale());
    EXPECT_NEAR(1e5f * r100.My / ipe100.Wy + 1e5f * r100.Mz / ipe100.Wz, r100.sigma, 0.5f);
    EXPECT_NEAR(r100.sigma, 1749, 20);
    EXPECT_NEAR(r100.f * 1000, 11.3f, 0.15f);
    EXPECT_NEAR(r100.fAdmisible, 0.025f, 1e-6);
    // Suction: 0.8 G + 1.5 W on the favourable permanent load.
    CargasLinea q = CargasReales(d, 10, ipe100, s275, kNieveEjemploAcero);
    q.wmin = -100;
    const ComprobacionAcero conSuccion = CompruebaAcero(d, q, ipe100, s275);
    EXPECT_NEAR(conSuccion.M2, (3.0f / 28) * 25 * 0.001f * (0.8f * q.gn - 150), 1e-5);
}

// Snow and wind on the steel purlin (DB SE 4.2.2): the leading one at 1.5, the
// other at 1.5·ψ0, ψ0 of snow 0.5 below 1000 m and 0.7 above, of wind 0.6.
// Line loads (kp/m): G 20 normal and 4 along the slope, S 80 and 16, pressure
// W as given. By hand, normal to the slope and along it:
//   W 120, 800 m:  snow leading 27 + 120 + 108 = 255 (along 5.4 + 24 = 29.4),
//                  wind leading 27 + 60 + 180 = 267 (along 5.4 + 12 = 17.4);
//                  σ takes both axes: 255 with 29.4 governs (1.5 on both, 327, no more)
//   W 40, 800 m:   snow leading 27 + 120 + 36 = 183 governs over 27 + 60 + 60 = 147
//   W 120, 1200 m: wind leading 27 + 84 + 180 = 291 with 5.4 + 16.8 = 22.2 governs
//   no wind:       27 + 120 = 147
TEST(CorreaAcero, NieveYVientoConPsi0DelAcompanante) {
    const SeccionCorrea ipe100 = Perfil(12, "100");
    struct Caso {
        float w, altitud;
        float normal, tangente, cS, cW;
    } casos[] = {
        {120, 800, 255, 29.4f, 1.5f, 0.9f},
        {40, 800, 183, 29.4f, 1.5f, 0.9f},
        {120, 1200, 291, 22.2f, 1.05f, 1.5f},
        {0, 800, 147, 29.4f, 1.5f, 0.9f},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(::testing::Message() << "W " << k.w << ", " << k.altitud << " m");
        DatosNave d = NaveAcero();
        d.altitud = k.altitud;
        CargasLinea q;
        q.gn = 20;
        q.gt = 4;
        q.sn = 80;
        q.st = 16;
        q.wmax = k.w;
        const ComprobacionAcero r = CompruebaAcero(d, q, ipe100, AceroS275());
        const float kML2 = r.fuerte.kM * 25 * 0.001f, kzl2 = r.kz * r.lz * r.lz * 0.001f;
        EXPECT_NEAR(r.M1, kML2 * k.normal, 1e-5);
        EXPECT_NEAR(r.Mz, kzl2 * k.tangente, 1e-5);
        EXPECT_NEAR(r.sigma, 1e5f * (kML2 * k.normal / ipe100.Wy + kzl2 * k.tangente / ipe100.Wz), 0.05f);
        EXPECT_FLOAT_EQ(r.cNieve, k.cS);
        EXPECT_FLOAT_EQ(r.cViento, k.cW);
    }
}

TEST(CorreaAcero, EjeDebilPorTramosDeLaCorreaContinua) {
    struct Caso {
        int tirantillas, vanos;
        float kz, lz;
    } casos[] = {
        {0, 1, 0.125f, 5}, {0, 2, 0.125f, 5}, {0, 3, 0.1f, 5}, {0, 4, 3.0f / 28, 5}, {1, 1, 0.125f, 2.5f},
        {2, 1, 0.1f, 5.0f / 3}, {1, 2, 3.0f / 28, 2.5f}, {5, 1, 3.0f / 28, 5.0f / 6}, {kSujeta, 5, 1.0f / 12, 5.0f / 7},
    };
    for (const Caso& k : casos) {
        DatosNave d = NaveAcero();
        d.tirantillas = k.tirantillas;
        d.vanos = k.vanos;
        const ComprobacionAcero r = CompruebaAcero(d, {}, Perfil(12, "100"), AceroS275());
        EXPECT_NEAR(r.kz, k.kz, 1e-6) << k.tirantillas << " tirantillas, " << k.vanos << " vanos";
        EXPECT_NEAR(r.lz, k.lz, 1e-5);
    }
}

TEST(CorreaAcero, DisenoTomaElPrimerPerfilQuePasaYGuardaLaCarga) {
    const DatosNave d = NaveAcero();
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    IMTE::LEE_TABLAF(CARPETA_TABLAS_PROGRAMA, 12, cp, ds);
    DatosCorreas leidos;
    leidos.CARGAVIENTOPAREDES = 50;
    leidos.VALOR13 = 12;
    const ResultadoDiseno r = DisenaCorrea(d, 10, leidos, cp, ds, AceroS275(), 1, false);
    int i100 = -1;
    const SeccionCorrea ipe100 = Perfil(12, "100", &i100);
    EXPECT_TRUE(r.vale);
    EXPECT_EQ(r.tamano, i100);
    EXPECT_EQ(r.correas.TAMANOCORREA, static_cast<float>(i100));
    // m = 1 + Int(10/1.2) = 9 purlins per slope on 8 spacings.
    const float wp = 1.05f * 0.785f * ipe100.A;
    EXPECT_NEAR(r.correas.CARGA1, (1.2f * 10 + 9 * wp / 8) / 1.2f, 1e-3);
    EXPECT_NEAR(r.correas.CPERMA, (1.2f * 10 + wp) / 1.2f, 1e-3);
    EXPECT_NEAR(r.correas.CARGA3, 75.175f, 0.01f);  // 0.8·100·cos 20°
    EXPECT_EQ(r.correas.CN, r.correas.CARGA3);
    EXPECT_EQ(r.correas.CARGAVIENTOPAREDES, 50);
    EXPECT_EQ(r.correas.VALOR13, 12);

    // The building-loads hall's figure: CARGA1 of IPE 120 at a = 1.5 m, 7 purlins per slope.
    DatosNave h = d;
    h.a = 1.5f;
    h.luzNave = 18;
    EXPECT_NEAR(Carga1(h, 10, Perfil(12, "120"), AceroS275()), (1.5f * 10 + 7 * 10.88f / 6) / 1.5f, 0.02f);
}

TEST(CorreaAcero, NingunPerfilPasaSeGuardaElMayor) {
    DatosNave d = NaveAcero();
    d.L = 40;  // no IPE spans 40 m at L/200 under this roof
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    IMTE::LEE_TABLAF(CARPETA_TABLAS_PROGRAMA, 12, cp, ds);
    const ResultadoDiseno r = DisenaCorrea(d, 10, {}, cp, ds, AceroS275(), 1, false);
    EXPECT_FALSE(r.vale);
    EXPECT_EQ(r.tamano, cp.NumeroTamanos - 1);  // the largest defined size, not size 24
    EXPECT_LT(cp.NumeroTamanos, 25);
}

// C24 100 × 200: kh,y 1.0, kh,z 1.085, γM 1.3; own weight at C24's density
// 1.05·0.042·200 = 8.82 kp/m, g = 23.82 kp/m; combination 2 (kmod 0.9)
// 0.2025 + 0.7·0.1001 = 0.2726; the maintenance load (kmod 0.7) governs with
// 0.2403 + 0.7·0.1187 = 0.3234; deflection 5qL⁴/384EI, q = (23.82 + 55.98)·cos 15°
// = 77.08 kp/m: 3.504 mm (L/1142). The example's snow is an input: 55.98 kp/m² of slope.
TEST(CorreaMadera, EjemploResueltoDBSEM) {
    const DatosNave d = NaveMadera();
    const RegistroMaterial c24 = MaderaC24();
    const SeccionCorrea s = Perfil(23, "100x200");
    EXPECT_NEAR(s.Wy, 666.67f, 0.01f);
    const ComprobacionMadera r =
        CompruebaMadera(d, CargasReales(d, 15, s, c24, kNieveEjemploMadera), s, c24, 2, false);
    EXPECT_NEAR(r.khy, 1.0f, 1e-6);
    EXPECT_NEAR(r.khz, 1.0845f, 1e-3);
    EXPECT_NEAR(r.gammaM, 1.3f, 1e-6);
    const IndicesMadera& c2 = r.combinaciones[1];
    EXPECT_NEAR(c2.kmod, 0.9f, 1e-6);
    EXPECT_NEAR(100 * c2.My / (c2.fmyd * s.Wy), 0.2025, 1e-4);
    EXPECT_NEAR(100 * c2.Mz / (c2.fmzd * s.Wz), 0.1001, 1e-4);
    EXPECT_NEAR(c2.flexion1, 0.2726, 1e-4);
    const IndicesMadera& c7 = r.combinaciones[6];
    EXPECT_NEAR(c7.kmod, 0.7f, 1e-6);
    EXPECT_NEAR(c7.flexion1, 0.3234, 1e-4);
    EXPECT_EQ(r.gobierna[0], 7);
    EXPECT_NEAR(r.indice[0], 0.323, 1e-6);
    EXPECT_NEAR(r.fy[0] * 10, 3.504, 0.001);
    EXPECT_NEAR(r.ry[0], 1142, 1);
    EXPECT_TRUE(r.Vale());
}

// Code combinations: 1.35 G + 1.5 S + 0.9 W and 1.35 G + 1.5 W + 1.5·ψ0·S
// (ψ0 0.5, 0.7 from 1000 m), 0.8 G + 1.5 W under suction.
TEST(CorreaMadera, CombinacionesDelCodigo) {
    const auto bajo = CombinacionesMadera(600), alto = CombinacionesMadera(1000);
    EXPECT_FLOAT_EQ(bajo[3].s, 1.5f);
    EXPECT_FLOAT_EQ(bajo[3].w, 0.9f);
    EXPECT_FLOAT_EQ(bajo[4].w, 1.5f);
    EXPECT_FLOAT_EQ(bajo[4].s, 0.75f);
    EXPECT_FLOAT_EQ(alto[4].s, 1.05f);
    EXPECT_FLOAT_EQ(bajo[5].g, 0.8f);
    EXPECT_TRUE(bajo[5].succion);

    // Snow and pressure together: with one of them much larger than the other the
    // code's pair exceeds 1.35·(G + S + W).
    DatosNave d = NaveMadera();
    const RegistroMaterial c24 = MaderaC24();
    const SeccionCorrea s = Perfil(23, "100x200");
    for (float razon : {0.1f, 6.0f}) {  // wind / snow
        CargasLinea q = CargasReales(d, 15, s, c24);
        q.wmax = razon * q.sn;
        const ComprobacionMadera r = CompruebaMadera(d, q, s, c24, 2, false);
        const float viejo = 1.35f * (q.gn + q.sn + q.wmax) * d.L * d.L / 8;
        EXPECT_GT(std::max(r.combinaciones[3].My, r.combinaciones[4].My), viejo) << razon;
    }
    CargasLinea q = CargasReales(d, 15, s, c24);
    // At 1000 m the snow is of medium duration: kmod 0.8 when it acts alone.
    d.altitud = 1000;
    EXPECT_NEAR(CompruebaMadera(d, q, s, c24, 2, false).combinaciones[1].kmod, 0.8f, 1e-6);
    // Service class 3: the maintenance load takes 0.55.
    EXPECT_NEAR(CompruebaMadera(d, q, s, c24, 3, false).combinaciones[6].kmod, 0.55f, 1e-6);
}

// Weak axis: continuous-beam maxima over the segments between sag rods, held
// purlins none; the strong-axis shear of a continuous purlin.
TEST(CorreaMadera, MomentosYCortantesPorTramos) {
    const RegistroMaterial c24 = MaderaC24();
    const SeccionCorrea s = Perfil(23, "100x200");
    struct Caso {
        int tirantillas;
        float kM, kV;
    } casos[] = {{0, 0.125f, 0.5f}, {1, 0.125f, 0.625f}, {2, 0.1f, 0.6f}, {3, 3.0f / 28, 17.0f / 28},
                 {4, 3.0f / 28, 17.0f / 28}, {5, 3.0f / 28, 17.0f / 28}, {kSujeta, 0, 0}};
    for (const Caso& k : casos) {
        DatosNave d = NaveMadera();
        d.tirantillas = k.tirantillas;
        d.vanos = 2;
        const CargasLinea q = CargasReales(d, 15, s, c24);
        const ComprobacionMadera r = CompruebaMadera(d, q, s, c24, 2, false);
        const float lz = k.tirantillas == kSujeta ? d.L : d.L / static_cast<float>(k.tirantillas + 1);
        const float qt = 1.35f * q.gt + 1.5f * q.st;
        EXPECT_NEAR(r.combinaciones[1].Mz, k.kM * qt * lz * lz, 1e-3) << k.tirantillas;
        EXPECT_NEAR(r.combinaciones[1].Vz, k.kV * qt * lz, 1e-3) << k.tirantillas;
        const float qn = 1.35f * q.gn + 1.5f * q.sn;
        EXPECT_NEAR(r.combinaciones[1].Vy, 0.625f * qn * d.L, 1e-2);
    }
}

TEST(CorreaMadera, SerieDeUnaSeccionGuardaElTamanoCero) {
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    IMTE::LEE_TABLAF(CARPETA_TABLAS_PROGRAMA, 23, cp, ds);
    cp.NumeroTamanos = 1;
    const ResultadoDiseno r = DisenaCorrea(NaveMadera(), 15, {}, cp, ds, MaderaC24(), 2, false);
    EXPECT_EQ(r.tamano, 0);
    EXPECT_EQ(r.correas.TAMANOCORREA, 0);
}

// Data that would divide by zero or run on undefined values is a data error
// naming the cell or the material.
TEST(DatosCorreas, DatosErroneosSeRechazanConMensaje) {
    auto mensaje = [](auto&& f) -> std::string {
        try {
            f();
        } catch (const ErrorArranque& x) {
            return x.what();
        }
        return "";
    };
    struct Caso {
        const char* texto;
        std::function<void(DatosNave&)> cambia;
    } casos[] = {
        {"celda 2", [](DatosNave& d) { d.a = 0; }},
        {"celda 3", [](DatosNave& d) { d.L = -1; }},
        {"celda 4", [](DatosNave& d) { d.N = 0; }},
        {"celda 5", [](DatosNave& d) { d.tirantillas = 7; }},
        {"celda 6", [](DatosNave& d) { d.vanos = 0; }},
        {"celda 8", [](DatosNave& d) { d.alfaGrados = 90; }},
    };
    for (const Caso& k : casos) {
        DatosNave d = NaveAcero();
        k.cambia(d);
        EXPECT_NE(mensaje([&] { ValidaDatos(d); }).find(k.texto), std::string::npos) << k.texto;
    }
    // m = 1: half the hall span below the spacing.
    DatosNave estrecha = NaveAcero();
    estrecha.luzNave = 2;
    EXPECT_NE(mensaje([&] { Carga1(estrecha, 10, Perfil(12, "100"), AceroS275()); })
                  .find("es mayor que la media luz de la nave (1 m): cada faldón necesita al menos dos correas"),
              std::string::npos);
    RegistroMaterial sinFy = AceroS275();
    sinFy.LIMITEELASTICO = 0;
    EXPECT_NE(mensaje([&] { ValidaMaterial(sinFy, "línea 9 de la biblioteca de materiales M"); })
                  .find("tiene el límite elástico (LIMITEELASTICO) 0 en la línea 9 de la biblioteca de materiales M: un "
                        "acero necesita su límite elástico mayor que 0"),
              std::string::npos);
    RegistroMaterial sinTipo = MaderaC24();
    sinTipo.TMA = 0;
    EXPECT_NE(mensaje([&] { ValidaMaterial(sinTipo); }).find("TMA"), std::string::npos);
    EXPECT_NE(mensaje([&] { CompruebaMadera(NaveMadera(), {}, Perfil(23, "100x200"), sinTipo, 2, false); }).find("TMA"),
              std::string::npos);
    EXPECT_EQ(mensaje([&] { ValidaDatos(NaveAcero()); ValidaMaterial(AceroS275()); ValidaMaterial(MaderaC24()); }), "");
}

TEST(DatosCorreas, SerieSinSeccionesSeRechaza) {
    const fs::path carpeta = pruebas::CarpetaTemporal() / "correas_series";
    fs::remove_all(carpeta);  // a repeated run starts without the table it copies below
    fs::create_directories(carpeta / "TABLAS");
    ContextoTrabajo c;
    c.carpetaTablas = (carpeta / "TABLAS").string() + "/";
    RegistroBarra barra;
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    DatosNave d = NaveMadera();
    for (int serie : {0, 23}) {  // series 0 (a bar's own rectangle) and a table that is not there
        d.serie = serie;
        EXPECT_THROW(PreparaSerieCorrea(c, d, MaderaC24(), barra, cp, ds), ErrorArranque) << serie;
    }
    fs::copy(fs::path(CARPETA_TABLAS_PROGRAMA) / "TABLAF23", carpeta / "TABLAS" / "TABLAF23",
             fs::copy_options::overwrite_existing);
    PreparaSerieCorrea(c, d, MaderaC24(), barra, cp, ds);
    EXPECT_EQ(Recorta(cp.Denominacion[0]), "50x100");
    EXPECT_EQ(ds.Descripcion, "Madera aserrada");
}

TEST(SiguienteEtapa, GruaEsquemaOMediciones) {
    const fs::path carpeta = pruebas::CarpetaTemporal() / "correas_siguiente";
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    ContextoTrabajo c;
    c.carpetaProyecto = c.carpetaTrabajo = c.carpetaTablas = c.carpetaPrograma = carpeta.string() + "/";
    c.FijaExtensionPortico(20);
    struct Caso {
        bool grua;
        float cargaMenor;  // CDATOS5 value 5; < 0: no file
        const char* es4;
        const char* siguiente;
    } casos[] = {
        {true, 3, "SSSSSSSSSSSSSSNNN", "GENCARVC"}, {true, 3, "SSSSSSSSSSSSSNNNN", "GENCARVC"},
        {true, 0, "SSSSSSSSSSSSSSSNN", "ESQPORM"},  {true, -1, "SSSSSSSSSSSSSSNNN", "MEDIPORM"},
        {false, 3, "SSSSSSSSSSSSSSSNN", "ESQPORM"}, {false, 3, "SSSSSSSSSSSSSSNNN", "MEDIPORM"},
        {false, 0, "SSSS", "MEDIPORM"},
    };
    for (const Caso& k : casos) {
        fs::remove(c.Ruta(FicheroTrabajo::CDATOS5));
        if (k.cargaMenor >= 0) {
            DatosCDatos5 v;
            v.REALES1[4] = k.cargaMenor;
            SIMPLIF::Grabacdatos5(c, v);
        }
        DatosNave d;
        d.puenteGrua = k.grua;
        EXPECT_EQ(IMPRCOW::SiguienteEtapa(c, d, {k.es4}), k.siguiente) << k.grua << " " << k.cargaMenor << " " << k.es4;
    }
    EXPECT_EQ(IMPRCOW::DispositivoListado(2, "LPT1:"), "nul");
    EXPECT_EQ(IMPRCOW::DispositivoListado(1, "LPT1:"), "LPT1:");
}

namespace {
// One purlin chapter printed into a listing of its own folder; its text.
std::string ImprimeCapitulo(const std::string& nombre, const ConfiguracionSalida& salida, const IMPRCOW::DatosCapitulo& k) {
    const fs::path carpeta = pruebas::CarpetaTemporal() / nombre;
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    IMPRESWI::EntornoListado entorno;
    entorno.carpetaPrograma = carpeta;
    entorno.extensionPortico = ".20";
    IMPRESWI::FijaEntorno(entorno);
    int16_t impresora = 0;
    IMPRESWI::AbreImpresora("LPT1:", "w", impresora);
    ContextoTrabajo c;
    LISTADOSPORTICO::Etapa e{c, salida, {}, 60};
    if (k.material.TIPOMATERIAL == 2) IMPRCOW::ImpresionCorreasMadera(e, k);
    else IMPRCOW::ImpresionCorreasAcero(e, k);
    IMPRESWI::CierraImpresora();
    return pruebas::LeeBytes(IMPRESWI::DaFicheroTexto(".20"));
}
}  // namespace

// Timber purlins in a fire calculation: the chapter says they were not checked.
TEST(CapituloCorreas, MaderaConIncendioDiceQueNoSeComprueba) {
    IMPRCOW::DatosCapitulo k;
    k.nave = NaveMadera();
    k.material = MaderaC24();
    IMTE::LEE_TABLAF(CARPETA_TABLAS_PROGRAMA, 23, k.cp, k.ds);
    k.correas.TAMANOCORREA = 7;
    k.fuego = true;
    const std::string texto = ImprimeCapitulo("correas_fuego", {}, k);
    EXPECT_NE(texto.find("Madera aserrada 100x200"), std::string::npos) << texto;
    EXPECT_NE(texto.find("incendio no disponible"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("TENSIONES"), std::string::npos) << texto;
}

// The timber chapter: the wind has no component along the slope (the four cwy
// lines at 0), and each index is printed as the quotients it is made of, which
// add up to it: M/(fm,d x W) with the 0.7 on one axis, and 1.5·√((Vy/A)² + (Vz/A)²)/fv,d.
// The strengths are kmod·kh·fk/γM of C24 (γM 1.3, kh,y 1 at 200 mm, kh,z (150/100)^0.2).
// In kN the moments are in N·mm, the moduli in mm³, the shears in N and the area
// in mm², so that every quotient is the same.
TEST(CapituloCorreas, MaderaConSusCocientesYElVientoSegunLaPendiente) {
    for (int16_t sistema : {0, 1}) {
        SCOPED_TRACE(sistema);
        ConfiguracionSalida salida;
        if (sistema == 1) {
            salida.SistemaUnidades = 1;
            salida.FactoresUnidades = {10, 0.1f, 1, 1, 1};
            salida.UnidadFuerza = "kN";
            salida.UnidadTension = "N/mm2";
        }
        IMPRCOW::DatosCapitulo k;
        k.nave = NaveMadera();
        k.material = MaderaC24();
        IMTE::LEE_TABLAF(CARPETA_TABLAS_PROGRAMA, 23, k.cp, k.ds);
        k.correas.TAMANOCORREA = 7;
        k.correas.CARGA1 = 25;
        k.correas.CARGA3 = 60;
        k.correas.PRESIONVIENTOABARLOVENTO = 40;
        k.correas.SUCCIONVIENTOABARLOVENTO = -50;
        k.claseServicio = 2;
        const std::string texto = ImprimeCapitulo("correas_madera" + std::to_string(sistema), salida, k);
        for (const char* t : {"VIENTO           cwya: BARLOVENTO-A", "VIENTO           cwya: SOTAVENTO -A",
                              "VIENTO           cwyb: BARLOVENTO-B", "VIENTO           cwyb: SOTAVENTO -B"}) {
            const size_t p = texto.find(t);
            ASSERT_NE(p, std::string::npos) << t << "\n" << texto;
            const std::string linea = texto.substr(p, texto.find('\n', p) - p);
            EXPECT_NE(linea.find(" 0 "), std::string::npos) << linea;
        }
        const double fW = sistema ? 1000 : 1, ft = sistema ? 0.1 : 1;
        const auto deUnaClase = [&](double f, double kh, double fk) {
            for (double kmod : {0.6, 0.7, 0.8, 0.9, 1.1})
                if (std::fabs(f - ft * kmod * kh * fk / 1.3) < 0.006) return true;
            return false;
        };
        const std::string n = "([0-9.]+)";
        const std::string cociente = n + "/\\(" + n + "x" + n + "\\)";
        for (int j = 1; j <= 2; ++j) {
            SCOPED_TRACE(j);
            const std::regex flexion("Indice de flexi.n\\(" + std::to_string(j) + "\\): " + (j == 2 ? "\\.7x" : "") +
                                     cociente + " \\+ " + (j == 1 ? "\\.7x" : "") + cociente + " = +" + n + "  combin: [1-7]");
            std::smatch m;
            ASSERT_TRUE(std::regex_search(texto, m, flexion)) << texto;
            EXPECT_TRUE(deUnaClase(std::stod(m[2]), 1, 240)) << m[0];
            EXPECT_TRUE(deUnaClase(std::stod(m[5]), std::pow(1.5, 0.2), 240)) << m[0];
            EXPECT_NEAR(std::stod(m[3]), 666.67 * fW, 0.01 * fW) << m[0];
            EXPECT_EQ(std::stod(m[6]), std::trunc(200.0 * 100 * 100 / 6 / 1000 * fW)) << m[0];
            const double y = std::stod(m[1]) / (std::stod(m[2]) * std::stod(m[3])),
                         z = std::stod(m[4]) / (std::stod(m[5]) * std::stod(m[6]));
            EXPECT_GT(y * z, 0) << m[0];  // no sag rods: both axes bend
            EXPECT_NEAR(std::stod(m[7]), j == 1 ? y + 0.7 * z : 0.7 * y + z, 0.002) << m[0];
        }
        const std::regex cortante("Indice de cortante  : 1\\.5 x .\\(\\(" + n + "/" + n + "\\). \\+ \\(" + n + "/" + n +
                                  "\\).\\)/" + n + "      = +" + n + "  combin: [1-7]");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(texto, m, cortante)) << texto;
        EXPECT_EQ(std::stod(m[2]), sistema ? 20000 : 200);  // 100 × 200 mm: 200 cm², 20000 mm²
        EXPECT_TRUE(deUnaClase(std::stod(m[5]), 1, 25)) << m[0];
        EXPECT_NEAR(std::stod(m[6]), 1.5 * std::hypot(std::stod(m[1]) / std::stod(m[2]), std::stod(m[3]) / std::stod(m[4])) /
                                         std::stod(m[5]), 0.003) << m[0];
    }
}

// Suction on an IPE 100 over 5 m with its lower flange free: Mcr = (π/L)·√(E·Iz·(G·It + π²·E·Iw/L²)),
// λLT = √(Wy·fy/Mcr), χLT on curve a (h/b < 2) or b; strong suction makes it fail by buckling
// while its stress passes.
TEST(CorreaAcero, VuelcoBajoSuccion) {
    const DatosNave d = NaveAcero();
    const RegistroMaterial s275 = AceroS275();
    const SeccionCorrea s = Perfil(12, "100");
    CargasLinea q = CargasReales(d, 10, s, s275);
    const ComprobacionAcero sinViento = CompruebaAcero(d, q, s, s275);
    EXPECT_EQ(sinViento.vuelco, ComprobacionAcero::Vuelco::SinSuccion);

    q.wmin = -1.2f * 100;  // 100 kp/m² of suction on 1.2 m
    const ComprobacionAcero r = CompruebaAcero(d, q, s, s275);
    ASSERT_EQ(r.vuelco, ComprobacionAcero::Vuelco::Comprobado);
    const double E = 2100000, G = E / 2.6, L = 500, pi = 3.14159265358979;
    const double Mcr = pi / L * std::sqrt(E * s.Iz * (G * s.It + pi * pi * E * s.Iw / (L * L)));
    EXPECT_NEAR(r.Mcr, Mcr / 1e5, 1e-4);
    EXPECT_NEAR(Mcr / 1e5, 0.363, 0.01);  // by hand with the catalogue's Iz 15.9, It 1.2, Iw 351
    const double lambda = std::sqrt(s.Wy * 2750 / Mcr);
    const double alfa = s.h / s.b >= 2 ? 0.34 : 0.21;
    const double phi = 0.5 * (1 + alfa * (lambda - 0.2) + lambda * lambda);
    const double chi = 1 / (phi + std::sqrt(phi * phi - lambda * lambda));
    EXPECT_NEAR(r.chi, chi, 1e-4);
    const double M2 = (3.0 / 28) * 25 * 0.001 * (0.8 * q.gn - 1.5 * 120);
    EXPECT_NEAR(r.M2, M2, 1e-5);
    EXPECT_NEAR(r.MbRd, chi * s.Wy * 2750 / 1.05 / 1e5, 1e-5);
    EXPECT_GT(r.indiceVuelco, 1);
    EXPECT_FALSE(r.valeVuelco);
    EXPECT_TRUE(r.valeTension);
    EXPECT_FALSE(r.Vale());

    // A channel is not checked for it (the chapter says so); a tube needs no check.
    SeccionCorrea upn = s;
    upn.tipo = 6;
    EXPECT_EQ(CompruebaAcero(d, q, upn, s275).vuelco, ComprobacionAcero::Vuelco::NoComprobado);
    SeccionCorrea tubo = s;
    tubo.tipo = 3;
    EXPECT_EQ(CompruebaAcero(d, q, tubo, s275).vuelco, ComprobacionAcero::Vuelco::SinSuccion);
}

// One purlin for the whole roof takes the worst wind of every zone, edge strips and corners
// included (DB SE-AE D.5, D.6, θ = 0°, 90°, 180°), each zone at the purlin's loaded area, 1.5 m
// apart on frames 5 m apart: 7.5 m² (log10 7.5 = 0.87506). By hand, zone B, roughness III, few
// openings (cpi +0.2 / −0.3), span 20 m, eaves 6 m, 11.31° (t = 0.631 between 5° and 15°):
//   duopitch, ridge 8 m: qe = 0.45·ce(8)·100, ce = 2.212342 → 99.555 kp/m²; worst suction F at 90°:
//     cpe,10 −1.6 + 0.3·0.631 = −1.4107, cpe,1 −2.2 + 0.2·0.631 = −2.0738, at 7.5 m²
//     −2.0738 + 0.6631·0.87506 = −1.49355: (−1.49355 − 0.2)·99.555 = −168.60; worst pressure F, G, H
//     at 0° (0.126): (0.126 + 0.3)·99.555 = 42.43 — against H −0.411 and I −0.474 of the field;
//   monopitch, ridge 10 m (a rise of 20·tan 11.31°): ce(10) = 2.352290, qe = 105.853; F at 180°:
//     cpe,10 −2.4262, cpe,1 −2.6893, at 7.5 m² −2.45907: (−2.45907 − 0.2)·105.853 = −281.47;
//     pressure (0.1262 + 0.3)·105.853 = 45.11.
TEST(CorreaAcero, BordesYEsquinasGobiernanElViento) {
    struct Caso {
        const char *cumbrera, *zona;
        bool hay;
        float presion, succion;
        const char* zonaSuccion;
    } casos[] = {{"8", "B", true, 42.43f, -168.60f, "F, viento a 90 grados"},
                 {"10", "b", true, 45.11f, -281.47f, "F, viento a 180 grados"},
                 {"8", "", false, 0, 0, ""}};
    for (const Caso& k : casos) {
        SIMPLIF::TextosNave t{};
        const std::pair<int, const char*> celdas[] = {{2, "1.5"}, {3, "5"},     {4, "250"}, {6, "6"},  {7, k.cumbrera},
                                                      {8, "11.31"}, {9, "6"},   {10, "20"}, {13, k.zona}, {15, "P"},
                                                      {18, "III"}, {19, "León"}};
        for (const auto& [c, v] : celdas) t[static_cast<size_t>(c - 1)] = v;
        const DatosNave d = LeeDatosNave(t);
        EXPECT_EQ(d.bordes.hay, k.hay) << k.cumbrera;
        EXPECT_NEAR(d.bordes.presion, k.presion, 0.05f) << k.cumbrera;
        EXPECT_NEAR(d.bordes.succion, k.succion, 0.05f) << k.cumbrera;
        EXPECT_EQ(d.bordes.zonaSuccion, k.zonaSuccion) << k.cumbrera;
        // The field's own values stay in the four winds; the purlin takes the worse.
        CargasSuperficie q;
        q.viento = {43.2f, 6.4f, -70.7f, -74.6f};
        const CargasLinea c = CargasEnCorrea(d, q);
        EXPECT_NEAR(c.wmin, 1.5f * (k.hay ? k.succion : -74.6f), 0.1f) << k.cumbrera;
        EXPECT_NEAR(c.wmax, 1.5f * std::max(43.2f, k.presion), 0.1f) << k.cumbrera;
    }
}

// The steel chapter says which wind the one purlin of the roof was checked with, and names each
// roof value by its sign: a leeward value of A that presses is a "PRESION".
TEST(CapituloCorreas, AceroConVientoDeBordesYSignos) {
    IMPRCOW::DatosCapitulo k;
    k.nave = NaveAcero();
    k.nave.bordes = {true, 30, -150, "G, viento a 0 grados", "F, viento a 90 grados"};
    k.material = AceroS275();
    IMTE::LEE_TABLAF(CARPETA_TABLAS_PROGRAMA, 12, k.cp, k.ds);
    k.correas.TAMANOCORREA = 3;
    k.correas.PRESIONVIENTOABARLOVENTO = 10;
    k.correas.SUCCIONVIENTOABARLOVENTO = 5;
    k.correas.PRESIONVIENTOBBARLOVENTO = -20;
    k.correas.SUCCIONVIENTOBBARLOVENTO = -25;
    const std::string texto = ImprimeCapitulo("correas_bordes", {}, k);
    auto cuenta = [&](const std::string& t) {
        size_t n = 0;
        for (size_t p = texto.find(t); p != std::string::npos; p = texto.find(t, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(cuenta("VIENTO FALDONES -A- : PRESION"), 2u) << texto;
    EXPECT_EQ(cuenta("VIENTO FALDONES -B- : SUCCION"), 2u) << texto;
    EXPECT_EQ(cuenta("PRESION VIENTO A"), 2u) << texto;
    EXPECT_EQ(cuenta("SUCCION VIENTO B "), 2u) << texto;
    for (const char* t : {"PRESION VIENTO BORDES", "SUCCION VIENTO BORDES", "presi", "zona G, viento a 0 grados;",
                          "zona F, viento a 90 grados)."})
        EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
}

// A rectangular tube 90 × 50 × 5 (Wy 28.28, Wz 19.69 cm³) over six 5 m spans, no sag rods
// (Mx and My both 3/28·q·25 t·m·10⁻³), 800 m. Line loads (kp/m): G 41 normal and 11 along
// the slope, S 44 and 11.8, suction −167.6, no pressure. By hand, each combination with its
// own pair of moments (kp·cm), σ against 2750/1.05 = 2619.05 kp/cm²:
//   1.35 G + 1.5 S:    Mx 32 504, My 8 719:  1149.4 + 442.8 = 1592.2  →  0.608
//   0.8 G + 1.5 Ws:    Mx −58 554, My 2 357: 2070.5 + 119.7 = 2190.2  →  0.836  governs
// (the suction's Mx with the gravity's My would give 2070.5 + 442.8 → 0.960). Without the
// suction, the gravity pair alone; with half of it, the gravity pair still governs.
TEST(CorreaAcero, CadaCombinacionConSuParDeMomentos) {
    DatosNave d = NaveAcero();
    d.tirantillas = 0;
    d.vanos = 6;
    SeccionCorrea rhs{"90x50x5", 12.4f, 127.3f, 28.28f, 49.2f, 19.69f, 50, 90, 120, 0, 4};
    struct Caso {
        float wmin;
        bool succionGobierna;
        float Mx, My, sigma;  // kp·cm, kp/cm²
    } casos[] = {
        {-167.6f, true, -58554, 2357, 2190.2f},
        {0, false, 32504, 8719, 1592.2f},
        {-83.8f, false, 32504, 8719, 1592.2f},  // suction Mx −24 884: 879.9 + 119.7 = 999.6
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.wmin);
        CargasLinea q{41, 11, 44, 11.8f};  // G and S normal to the slope and along it
        q.wmin = k.wmin;
        const ComprobacionAcero r = CompruebaAcero(d, q, rhs, AceroS275());
        EXPECT_EQ(r.succionGobierna, k.succionGobierna);
        EXPECT_NEAR(1e5f * (k.succionGobierna ? -r.My : r.My), k.Mx, 3);
        EXPECT_NEAR(1e5f * r.Mz, k.My, 2);
        EXPECT_NEAR(r.sigma, k.sigma, 0.5f);
        EXPECT_NEAR(r.sigma / r.fyd, k.sigma / 2619.05f, 5e-4);
        EXPECT_TRUE(r.valeTension);
        EXPECT_EQ(r.vuelco, ComprobacionAcero::Vuelco::SinSuccion);  // a closed section
        // Every combination is kept with its own pair.
        for (const CombinacionAcero& c : r.combinaciones)
            if (c.succion ? k.wmin < 0 : true)
                EXPECT_NEAR(c.sigma, 1e5f * (std::abs(c.Mx) / rhs.Wy + std::abs(c.My) / rhs.Wz), 0.05f);
    }
}

// Timber deflections with characteristic loads and E0,mean (DB SE-M 2.2.3, DB SE 4.3.3),
// snow ψ0 0.5 and ψ2 0 below 1000 m, wind ψ0 0.6 and ψ2 0; the strong axis as a simple span
// δ = 5/384·(q/100)·l⁴/(E·I), the weak one between sag rods (none here: the span).
//   GL24h 100 × 200 (E 116 000 kp/cm², I 6 666.7 and 1 666.7 cm⁴), a hall 20 m wide with
//   frames 5 m apart, 15°, purlins 1.2 m apart under 15 kp/m² of cladding (own weight
//   1.05·420·0.02 = 8.82 kp/m), zone 4 at 660 m (sk 0.56), edge pressure 10.8 and suction
//   −80 kp/m², service class 1 (kdef 0.6). Normal to the slope G 25.906, S 62.698, W 12.96
//   and −96 kp/m, δ 0.010523 cm per kp/m:
//     u_inst = δ(G + S + 0.6 W) = 1.014 cm (l/493); u_fin = δ(1.6 G + S + 0.6 W) = 1.178 (l/425);
//     active u_fin − u_G = 0.905; quasi-permanent 1.6·δG = 0.436.
//   Along the slope G 6.942, S 16.800, δ 0.042093: 0.999, 1.175, 0.883, 0.468.
//   C24 75 × 175 (E 110 000, I 3 349.6 and 615.2 cm⁴) 4 m spans, 1 m apart, 15 kp/m², zone 4
//   at 600 m (sk 0.5), pressure 12 and suction −95 kp/m², class 2 (kdef 0.8): G 20.080,
//   S 46.651, δ 0.009047: u_inst under the suction δ|G − 95| = 0.678, u_fin δ(1.8 G + S +
//   0.6·12) = 0.814, active 0.714, quasi-permanent 0.327; along G 5.380, S 12.5, δ 0.049254:
//   0.881, 1.093, 0.828, 0.477.
// Limits: instantaneous l/N, active l/max(N, 300), quasi-permanent l/300 less the camber.
TEST(CorreaMadera, FlechasCaracteristicasConFluencia) {
    RegistroMaterial gl24h = MaderaC24();
    gl24h.DESCRIPCION = "GL24h";
    gl24h.TMA = 1;
    gl24h.MODULOELASTICIDAD = 116000;
    gl24h.RESISTENCIACARACTERISTICACORTANTE = 27;
    const SeccionCorrea gl100x200{"100x200", 200, 6666.67f, 666.67f, 1666.67f, 333.33f, 100, 200, 0, 0, 0};
    struct Caso {
        const char* nombre;
        bool glulam;
        float N, contraflecha;
        std::array<float, 3> fy, fz;
        float finY, finZ;
        std::array<float, 3> limites;
        bool vale;
    } casos[] = {
        {"GL24h 100x200", true, 300, 0, {1.014f, 0.905f, 0.436f}, {0.999f, 0.883f, 0.468f}, 1.178f, 1.175f,
         {300, 300, 300}, true},
        // A stricter limit fails the instantaneous l/493 and the active l/552.
        {"GL24h 100x200 l/600", true, 600, 0, {1.014f, 0.905f, 0.436f}, {0.999f, 0.883f, 0.468f}, 1.178f, 1.175f,
         {600, 600, 300}, false},
        // A user's l/250 leaves the active one at the code's l/300; the camber counts on the look alone.
        {"GL24h 100x200 l/250", true, 250, 2, {1.014f, 0.905f, 0.436f}, {0.999f, 0.883f, 0.468f}, 1.178f, 1.175f,
         {250, 300, 300}, true},
        {"C24 75x175", false, 300, 0, {0.678f, 0.714f, 0.327f}, {0.881f, 0.828f, 0.477f}, 0.814f, 1.093f,
         {300, 300, 300}, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        DatosNave d;
        d.tirantillas = 0;
        d.alfaGrados = 15;
        d.N = k.N;
        d.contraflecha = k.contraflecha;
        // GL24h: 1.2 m over 5 m spans, 20 m wide, 660 m; C24: 1 m over 4 m spans, 12 m wide, 600 m.
        d.a = k.glulam ? 1.2f : 1;
        d.L = k.glulam ? 5 : 4;
        d.vanos = 6;
        d.luzNave = k.glulam ? 20 : 12;
        d.altitud = k.glulam ? 660 : 600;
        d.bordes = {true, k.glulam ? 10.8f : 12, k.glulam ? -80.0f : -95, "", ""};
        d.zonaNieve = "4";
        const SeccionCorrea s = k.glulam ? gl100x200 : Perfil(23, "75x175");
        const RegistroMaterial m = k.glulam ? gl24h : MaderaC24();
        const ComprobacionMadera r = CompruebaMadera(d, CargasReales(d, 15, s, m), s, m, k.glulam ? 1 : 2, false);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(r.fy[i], k.fy[i], 0.0015f) << i;
            EXPECT_NEAR(r.fz[i], k.fz[i], 0.0015f) << i;
            EXPECT_EQ(r.limites[i], k.limites[i]) << i;
        }
        EXPECT_NEAR(r.finY, k.finY, 0.0015f);
        EXPECT_NEAR(r.finZ, k.finZ, 0.0015f);
        EXPECT_NEAR(r.ry[2], 100 * d.L / (k.fy[2] - k.contraflecha / 10), 2);
        EXPECT_EQ(r.valeFlecha, k.vale);
        EXPECT_TRUE(r.valeTension);
    }
}

// Under a strong suction the chapter lists the suction combination with its own pair: the
// strong-axis moment of 0.8 G + 1.5 W and the weak-axis one of 0.8 G, and σ adds those two.
TEST(CapituloCorreas, AceroConLaSuccionQueGobiernaYSuPar) {
    IMPRCOW::DatosCapitulo k;
    k.nave = NaveAcero();
    k.nave.tirantillas = 0;
    k.nave.bordes = {true, 0, -300, "", "F, viento a 90 grados"};
    k.material = AceroS275();
    IMTE::LEE_TABLAF(CARPETA_TABLAS_PROGRAMA, 29, k.cp, k.ds);
    int tamano = -1;
    const SeccionCorrea s = Perfil(29, "100x100x4", &tamano);
    k.correas.TAMANOCORREA = static_cast<float>(tamano);
    k.correas.CARGA1 = 20;
    k.correas.CARGA3 = 50;
    const std::string texto = ImprimeCapitulo("correas_succion", {}, k);
    // By hand (kp/m): G 1.2·20·cos 20° = 22.553 and 8.208 along the slope; suction 1.2·300 = 360.
    const double kM = 3.0 / 28, kz = 3.0 / 28;  // 5 spans; the weak axis over the same 5 spans
    const double Mx = kM * 25 * (0.8 * 22.553 - 1.5 * 360), My = kz * 25 * 0.8 * 8.208;  // kp·m
    EXPECT_NE(texto.find("My=" + std::string("0.107x(0.8x0.008)x5")), std::string::npos) << texto;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(texto, m, std::regex(". *= *([0-9]+)/ *([0-9.]+)\\+ *([0-9]+)/ *([0-9.]+) +="
                                                       " *([0-9]+) kp")))
        << texto;
    EXPECT_NEAR(std::stod(m[1]), std::abs(Mx) * 100, 2);
    EXPECT_NEAR(std::stod(m[3]), My * 100, 2);
    // The modulus printed to a tenth (45.2 for 45.27): the printed quotients within 0.2 %.
    EXPECT_NEAR(std::stod(m[1]) / std::stod(m[2]) + std::stod(m[3]) / std::stod(m[4]), std::stod(m[5]),
                0.002 * std::stod(m[5]));
    EXPECT_NEAR(std::stod(m[5]), std::abs(Mx) * 100 / s.Wy + My * 100 / s.Wz, 2);
}
