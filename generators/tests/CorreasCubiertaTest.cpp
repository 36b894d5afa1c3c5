// The roof purlin design against hand checks: a steel purlin over eight bays,
// a single-span timber purlin cold and in fire, and the sizes no series passes.
#include "generators/CorreasCubierta.h"

#include "generators/ListadosNave.h"
#include "model/CaracteristicasMaterial.h"
#include "model/Estructura.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Unidades.h"
#include "model/tests/MaderaC24.h"
#include "tools/ClaseListado.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <regex>

namespace {

constexpr double kG = 9.80665;

TCARACTERISTICASMATERIAL S275() {
    TCARACTERISTICASMATERIAL m;
    m.TIPOMATERIAL = 1;
    m.CODIGO = 24;
    m.LIMITEELASTICO = 2750;
    m.MODULOELASTICIDAD = 2100000;
    m.DENSIDAD = 7850;
    return m;
}

TCARACTERISTICASMATERIAL C24() {
    TCARACTERISTICASMATERIAL m = pruebas::MaterialC24<TCARACTERISTICASMATERIAL>();
    m.CODIGO = 60;
    return m;
}

// IPE sizes of the public tables (strong axis y), class 1 in bending.
TamanoCorrea IPE(const char* nombre, double A, double Iy, double Wy, double Wply, double Wz, double Wplz, double b,
                 double h) {
    TamanoCorrea t;
    t.nombre = nombre;
    t.A = A;
    t.Iy = Iy;
    t.Wy = Wy;
    t.Wply = Wply;
    t.Wz = Wz;
    t.Wplz = Wplz;
    t.claseY = t.claseZ = 1;
    t.b = b;
    t.h = h;
    return t;
}
const TamanoCorrea kIPE80 = IPE("IPE 80", 7.64, 80.1, 20.0, 23.2, 3.69, 5.82, 46, 80);
const TamanoCorrea kIPE100 = IPE("IPE 100", 10.3, 171, 34.2, 39.4, 5.79, 9.15, 55, 100);
const TamanoCorrea kIPE120 = IPE("IPE 120", 13.2, 318, 53.0, 60.7, 8.65, 13.6, 64, 120);

// The hall of the hand check: purlins held by the roof, 5 m bays, 8 spans,
// 1.5 m apart, 20 % (11.31°), 15 kg/m² of cladding, snow 0.56 kN/m² of plan
// (54.91 kp/m² of slope), 0.04 t/m² maintenance, no point load, no wind; 20 m span.
TAccionesClimaticas NaveSujeta() {
    TAccionesClimaticas a;
    a.LUZLONGITUDINAL = 40;
    a.LUZTRANSVERSAL = 20;
    a.NUMEROVANOSCORREA = 8;
    a.PORTICOINICIALTIPOFINAL = 1;
    a.SEPARACIONCORREAS = 1.5f;
    a.PENDIENTEFALDON = 20;
    a.PESOMATERIALCUBIERTA = 0.015f;
    a.CARGANIEVE = 0.056f;  // t/m² of plan
    a.CARGAMANTENIMIENTO = 0.04f;
    a.CONCENTRADAMANTENIMIENTO = 0;
    a.MAYORPRESION = a.MAYORSUCCION = 0;
    a.TIRANTILLASPORVANO = 1000;
    a.FLECHATOTALCORREAS = a.FLECHAACTIVACORREAS = 300;
    a.POSICIONCORREAS = 0;
    a.ALTITUDNIEVE = 660;
    a.MATERIALCORREAS = 24;
    return a;
}

// The steel purlin by hand (DB SE-A, DB SE 4.2.2): 7 purlins a slope on 6 spacings, so the
// permanent load is 15 + 7·1.05·7850·A/(6·1.5) kp/m² of slope; over 8 spans Mx = 3/28·q·L²,
// held by the roof My = 1/12·q·(L/7)²; snow leading 1.35 G + 1.5 S; deflection
// 0.00655·(G + S)·L⁴/(E·I) against L/300 = 16.67 mm. Normal to the slope S = 80.769 kp/m:
//   IPE 80:  G 29.267 kp/m, f 26.78 mm (index 1.607): fails;
//   IPE 100: G 31.775, Mx 439.42 and My 1.395 kp·m: σ = 43 942/34.2 + 139.5/5.79 = 1309.0
//            kp/cm² (0.500 of 2619), f 12.83 mm (index 0.770).
TEST(CorreasCubierta, AceroAManoSobreOchoVanos) {
    TTodaLaEstructura e;
    const TCARACTERISTICASMATERIAL acero = S275();
    const double L = 5;

    // IPE 80 alone: the deflection fails; the size asked for is kept.
    TAccionesClimaticas a = NaveSujeta();
    ResultadoCorreas r;
    EXPECT_FALSE(CompruebaCorreas(e, a, {kIPE80}, &acero, 0, r));
    EXPECT_EQ(a.TAMANOVALIDO, 0);
    EXPECT_NEAR(r.flechaActiva * 1000, 26.78, 0.02);
    EXPECT_NEAR(r.flechaActivaAdmisible, L / 300, 1e-6);
    EXPECT_NEAR(r.indiceFlechaActiva, 1.607, 0.002);
    EXPECT_FALSE(r.mensaje.empty());

    // Searching the series stops at IPE 100.
    a = NaveSujeta();
    EXPECT_TRUE(CompruebaCorreas(e, a, {kIPE80, kIPE100, kIPE120}, &acero, -1, r));
    EXPECT_EQ(a.TAMANOVALIDO, 1);
    EXPECT_EQ(r.tamano, 1);
    EXPECT_NEAR(r.tension, 1309.0, 0.5);
    EXPECT_NEAR(r.resistencia, 2619.05, 0.05);
    EXPECT_NEAR(r.indiceTension, 0.4998, 5e-4);
    EXPECT_NEAR(r.My * 1e5, 43942, 5);
    EXPECT_NEAR(r.Mz * 1e5, 139.5, 0.5);
    // One deflection, permanent and snow, bounds the total and the active one alike.
    EXPECT_NEAR(r.flechaActiva * 1000, 12.83, 0.02);
    EXPECT_EQ(r.flechaTotal, r.flechaActiva);
    EXPECT_NEAR(r.indiceFlechaTotal, 0.770, 0.002);
    EXPECT_EQ(r.combinacion, 1);  // snow leading
    EXPECT_TRUE(r.mensaje.empty());
}

// A table read from disk names its strong axis z: the series turns it round.
TEST(CorreasCubierta, SerieDesdeTablaDePerfiles) {
    TTablaPerfil tabla;
    tabla.NumeroPerfiles = 2;
    tabla.NombrePerfil[0] = "IPE 80";
    tabla.NombrePerfil[1] = "IPE 100";
    for (int i = 0; i < 2; ++i) {
        const TamanoCorrea& t = i == 0 ? kIPE80 : kIPE100;
        tabla.Valores[vpArea][i] = static_cast<float>(t.A);
        tabla.Valores[vpInerciaZ][i] = static_cast<float>(t.Iy);
        tabla.Valores[vpModuloZ][i] = static_cast<float>(t.Wy);
        tabla.Valores[vpModuloY][i] = static_cast<float>(t.Wz);
        tabla.Valores[vpAncho][i] = static_cast<float>(t.b);
        tabla.Valores[vpCanto][i] = static_cast<float>(t.h);
    }
    const std::vector<TamanoCorrea> serie = SerieCorrea(tabla);
    ASSERT_EQ(serie.size(), 2u);
    EXPECT_EQ(serie[1].nombre, "IPE 100");
    EXPECT_FLOAT_EQ(serie[1].Iy, 171);
    EXPECT_FLOAT_EQ(serie[1].Wy, 34.2f);
    EXPECT_FLOAT_EQ(serie[1].Wz, 5.79f);
    // The elastic moduli, as the engine's check: σ 1309.0 as by hand above.
    TTodaLaEstructura e;
    const TCARACTERISTICASMATERIAL acero = S275();
    TAccionesClimaticas a = NaveSujeta();
    ResultadoCorreas r;
    EXPECT_TRUE(CompruebaCorreas(e, a, serie, &acero, -1, r));
    EXPECT_EQ(a.TAMANOVALIDO, 1);
    EXPECT_NEAR(r.tension, 1309.0, 0.5);
}

TEST(CorreasCubierta, NingunPerfilValeOMaterialDesconocido) {
    TTodaLaEstructura e;
    const TCARACTERISTICASMATERIAL acero = S275();
    TAccionesClimaticas a = NaveSujeta();
    a.TAMANOVALIDO = 7;
    ResultadoCorreas r;
    // Nothing passes: nothing is stored as valid, the last size checked is reported.
    EXPECT_FALSE(CompruebaCorreas(e, a, {TamanoCorrea{}, kIPE80}, &acero, -1, r));
    EXPECT_EQ(a.TAMANOVALIDO, -1);
    EXPECT_EQ(r.tamano, 1);
    EXPECT_FALSE(r.vale);
    EXPECT_NE(r.mensaje.find("Ningún perfil"), std::string::npos);

    // No material, or neither steel nor a known timber kind.
    TCARACTERISTICASMATERIAL hormigon;
    hormigon.TIPOMATERIAL = 3;
    TCARACTERISTICASMATERIAL maderaSinClase = C24();
    maderaSinClase.TMA = 0;
    for (const TCARACTERISTICASMATERIAL* m : {static_cast<const TCARACTERISTICASMATERIAL*>(nullptr),
                                                 static_cast<const TCARACTERISTICASMATERIAL*>(&hormigon),
                                                 static_cast<const TCARACTERISTICASMATERIAL*>(&maderaSinClase)}) {
        a.TAMANOVALIDO = 7;
        EXPECT_FALSE(CompruebaCorreas(e, a, {kIPE80, kIPE100}, m, -1, r));
        EXPECT_EQ(a.TAMANOVALIDO, -1);
        EXPECT_EQ(r.tamano, -1);
        EXPECT_NE(r.mensaje.find("código 24"), std::string::npos) << r.mensaje;
    }
}

// A flat single-span C24 purlin 100 × 200 mm, 5 m, 1 m apart, 0.05 t/m² of
// cladding and nothing else, service class 1, L/300: checked by hand with q·L²/8 and
// 5·q·L⁴/(384·E·I). q = 50 + 1.05·420·0.02 = 58.82 kp/m. Combination 7, the
// maintenance load of 1 kN at mid-span as 2P/L = 40 kp/m, governs with kmod 0.7:
// M = (1.35·58.82 + 1.5·40)·25/8 = 435.65 kp·m, fd = 0.7·240/1.3 = 129.23 kp/cm²,
// index 43 565/(129.23·666.67) = 0.5057 (the permanent load alone, kmod 0.6: 0.336).
// Deflections, δ = 0.011097 cm per kp/m: instantaneous 0.653 cm (l/766), active
// kdef·u_G 0.392 cm, quasi-permanent 1.6·0.653 = 1.044 cm (l/479). Under 0.1 t/m²
// the quasi-permanent 1.932 cm (l/259) fails the appearance's l/300.
TEST(CorreasCubierta, MaderaAManoEnFrioYEnIncendio) {
    TAccionesClimaticas a = NaveSujeta();
    a.LUZLONGITUDINAL = 5;
    a.NUMEROVANOSCORREA = 1;
    a.SEPARACIONCORREAS = 1;
    a.PENDIENTEFALDON = 0;
    a.PESOMATERIALCUBIERTA = 0.05f;
    a.CARGANIEVE = a.CARGAMANTENIMIENTO = 0;
    const TCARACTERISTICASMATERIAL madera = C24();
    TamanoCorrea t;
    t.nombre = "100x200";
    t.b = 100;
    t.h = 200;
    t = SeccionMaderaFuego(t, 0);
    ASSERT_NEAR(t.Wy, 666.67, 0.01);
    ASSERT_NEAR(t.Iy, 6666.67, 0.01);
    ASSERT_NEAR(t.Iz, 1666.67, 0.01);

    const double L = 5;
    const double fm = 240, fd = fm / 1.3;

    TTodaLaEstructura e;
    e.CLASEDESERVICIO = 1;
    ResultadoCorreas r;
    EXPECT_TRUE(CompruebaCorreas(e, a, {t}, &madera, -1, r));
    EXPECT_EQ(r.combinacion, 7);
    EXPECT_TRUE(r.mantenimiento);
    EXPECT_NEAR(r.kmod, 0.7, 1e-6);
    EXPECT_NEAR(r.resistencia, fd, 0.01);
    EXPECT_NEAR(r.indiceTension, 0.5057, 0.001);
    EXPECT_NEAR(r.tension, 0.5057 * fd, 0.2);
    EXPECT_NEAR(r.flechaTotal * 100, 1.044, 0.002);
    EXPECT_NEAR(r.flechaTotalAdmisible, L / 300, 1e-6);
    EXPECT_NEAR(r.indiceFlechaTotal, 300 / 478.75, 0.002);
    EXPECT_NEAR(r.flechaActiva * 100, 0.392, 0.002);

    // The listing gives each axis's share of σ/fd as the design moment (before kmod)
    // over W'·kh·fd·kmod; held by the roof, the weak axis carries nothing and its
    // term takes the 0.7. In kN the moment is in N·mm and the modulus in mm³: the same quotients.
    for (int sistema : {0, 1}) {
        SCOPED_TRACE(sistema);
        TClaseListado l;
        ListaCorreas(l, a, madera, "Madera", &t, r, TUnidades(sistema));
        std::string texto;
        for (const std::string& linea : l.Lineas()) texto += linea + "\n";
        const double fM = sistema ? 100 : 1, fW = sistema ? 1000 : 1, ft = sistema ? 0.1 : 1;
        const std::string numero = "([0-9.]+)";
        const std::regex z("indice z\\(7\\) = " + numero + " / \\(" + numero + " x 1 x " + numero + " x 0.7 \\)  = " +
                           numero + "<LINEA>\n");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(texto, m, z)) << texto;
        EXPECT_NEAR(std::stod(m[1]), 43565 * fM, 1 * fM);
        EXPECT_NEAR(std::stod(m[2]), 666.67 * fW, 0.01 * fW);
        EXPECT_NEAR(std::stod(m[3]), fd * ft, 0.01);
        EXPECT_NEAR(std::stod(m[4]), 0.5057, 0.005);
        const std::regex y("indice y = 0.7 x 0 / \\(" + numero + " x 1 x " + numero + " x 0.7 \\)  = 0<LINEA>\n");
        ASSERT_TRUE(std::regex_search(texto, m, y)) << texto;
        EXPECT_NEAR(std::stod(m[1]), 333.33 * fW, 0.01 * fW);
        EXPECT_NE(texto.find("Indice total = 0.5<LINEA>"), std::string::npos) << texto;  // 0.505 as checked
        EXPECT_NE(texto.find("Este índice se corresponde con  :Carga concentrada mantenimiento"), std::string::npos)
            << texto;
        EXPECT_EQ(texto.find("Tension("), std::string::npos) << texto;
    }

    // Twice the cladding: the quasi-permanent deflection fails the look.
    a.PESOMATERIALCUBIERTA = 0.1f;
    EXPECT_FALSE(CompruebaCorreas(e, a, {t}, &madera, 0, r));
    EXPECT_NEAR(r.flechaTotal * 100, 1.932, 0.002);
    EXPECT_NEAR(r.indiceFlechaTotal, 300 / 258.78, 0.002);
    EXPECT_NEAR(r.indiceTension, 0.7505, 0.001);
    a.PESOMATERIALCUBIERTA = 0.05f;

    // Fire, β0 0.8 mm/min, on the section left (the whole one still weighs): kmod 1, γM 1,
    // fm,k·1.25; maintenance governs, M 435.65 kp·m as cold.
    //   15 min: 0.8·15 + 0.35·15 = 17.25 mm off each face, 65.5 × 165.5, W 299.01 cm³, kh 1:
    //           43 565/(300·299.01) = 0.486;
    //   30 min: 0.8·30 + 7 = 31 mm, 38 × 138, W 120.61 cm³, kh (150/138)^0.2 = 1.0168:
    //           43 565/(305.04·120.61) = 1.184, fails;
    //   90 min: burnt through, never passes.
    e.FUEGO = 1;
    e.BETA0FUEGO = 8;
    EXPECT_DOUBLE_EQ(ProfundidadCarbonizada(30, 0, 8), 31);
    struct Fuego {
        int minutos;
        bool vale;
        double indice;
    } fuegos[] = {{15, true, 0.4857}, {30, false, 1.1841}, {90, false, 0}};
    for (const Fuego& k : fuegos) {
        SCOPED_TRACE(k.minutos);
        e.DURACIONFUEGO = k.minutos;
        EXPECT_EQ(CompruebaCorreas(e, a, {t}, &madera, -1, r), k.vale);
        EXPECT_EQ(a.TAMANOVALIDO, k.vale ? 0 : -1);
        if (k.indice > 0) {
            EXPECT_NEAR(r.indiceTension, k.indice, 0.001);
            EXPECT_NEAR(r.resistencia, fm * 1.25, 0.01);
            EXPECT_NEAR(r.kmod, 1, 1e-9);
        }
    }
}

TEST(CorreasCubierta, FactoresMadera) {
    // DB SE-M Table 2.4 and the creep factors of 2.2.
    EXPECT_DOUBLE_EQ(DaKmod(2, 3, false, 4), 0.7);
    EXPECT_DOUBLE_EQ(DaKmod(2, 1, false, 1), 0.6);
    EXPECT_DOUBLE_EQ(DaKmod(2, 2, false, 5), 1.1);
    EXPECT_DOUBLE_EQ(DaKmod(2, 3, true, 4), 1);
    EXPECT_DOUBLE_EQ(DaKmod(1, 3, false, 4), 1);
    EXPECT_DOUBLE_EQ(DaKdef(3, 2), 2.0);
    EXPECT_DOUBLE_EQ(DaKdef(3, 1), 0);
    // Size factor: solid at 100 mm (150/100)^0.2, at 40 mm the cap 1.3; glued laminated at 300 mm 2^0.1.
    EXPECT_NEAR(FactorTamano(2, 100), 1.0845, 1e-4);
    EXPECT_DOUBLE_EQ(FactorTamano(2, 40), 1.3);
    EXPECT_DOUBLE_EQ(FactorTamano(2, 200), 1);
    EXPECT_NEAR(FactorTamano(1, 300), 1.0718, 1e-4);
    EXPECT_DOUBLE_EQ(FactorTamano(0, 40), 1);
    EXPECT_DOUBLE_EQ(DaGammaMadera(1, false), 1.25);
    EXPECT_DOUBLE_EQ(DaGammaMadera(2, false), 1.3);
    EXPECT_DOUBLE_EQ(DaGammaMadera(2, true), 1);
    // Charring before 20 minutes: β·t + 0.35·t (the zero-strength layer grows to 7 mm).
    EXPECT_NEAR(ProfundidadCarbonizada(10, 0, 8), 11.5, 1e-9);
    // A protection lasting the whole fire keeps the face from charring, not from heating:
    // the zero-strength layer grows over the protection's minutes (EN 1995-1-2 4.2.2 (3)).
    EXPECT_NEAR(ProfundidadCarbonizada(30, 30, 8), 7, 1e-9);
}

}  // namespace
