// The EA-95 check of a spatial bar without files: the ω slot of each loading,
// box shear and torsion (Bredt) against hand figures, the per-bar reset of
// the wall stresses, the slenderness limit and the BREVE record.
#include "engine/checks/spatial/COSMETW.h"

#include "engine/comun/IMTE_Series.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

using namespace motor;

namespace {

constexpr COMPSECW::OmegasBarra kOmegas{2.0f, 3.0f, 4.0f};  // ωy, ωz, ωm

// The size of a program table's series by its name.
int16_t Tamano(int16_t serie, const std::string& nombre) {
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    IMTE::LEE_TABLAF(CARPETA_TABLAS_PROGRAMA, serie, cp, ds);
    for (int16_t i = 0; i < kTamanosSerie; ++i)
        if (Recorta(cp.Denominacion[i]) == nombre) return i;
    ADD_FAILURE() << nombre << " no está en la serie " << serie;
    return 0;
}

// A bar of a program table's series and size with uniform laws in one combination.
COMPSECW::BarraComprobada Barra(int16_t serie, const std::string& nombre, float N, float MZ, float MY, float Vy, float Vz,
                                float T) {
    COMPSECW::BarraComprobada x;
    const int16_t tamano = Tamano(serie, nombre);
    IMTE::LEE_TABLAF(CARPETA_TABLAS_PROGRAMA, serie, x.cp, x.ds);
    x.b.TIPO = serie;
    x.b.TAMANO = tamano;
    x.b.PEX = x.b.PEY = 1;
    x.s = tamano;
    x.fy = 2750;
    x.lz = 50;
    x.ly = 100;
    x.F.Dimensiona(kColumnasCombinacion);
    for (int k = 0; k < kEstaciones; ++k) {
        x.F(k, 0, kAxil) = N;
        x.F(k, 0, kMomentoPlano) = MZ;
        x.F(k, 0, kMomentoFuera) = MY;
        x.F(k, 0, kCortantePlano) = Vy;
        x.F(k, 0, kCortanteFuera) = Vz;
        x.F(k, 0, kTorsor) = T;
    }
    return x;
}

}  // namespace

// A = 10 cm², WZ = 100 cm³, WY = 50 cm³: N 1 t → 100, MZ 1 t·m → 1000, MY 1 t·m → 2000 kp/cm².
TEST(TensionesEspaciales, CadaCargaTomaSuRanuraYSuOmega) {
    struct Caso {
        const char* que;
        float N, MZ, MY;
        bool pex, pey;
        int ranura;
        float valor;
    } casos[] = {
        {"tracción: sin pandeo", 1, 1, 1, true, true, 0, 0},
        {"compresión sola: wm", -1, 0, 0, true, true, 5, 400},
        {"flexión biaxial: wm", -1, 1, 1, true, true, 5, 400 + 1000 + 2000},
        {"MY sola: wm", -1, 0, 1, true, true, 4, 400 + 2000},
        {"MY sola sin PEY: wz", -1, 0, 1, true, false, 3, 300 + 2000},
        {"MZ sola: wm", -1, 1, 0, true, true, 2, 400 + 1000},
        {"MZ sola sin PEX: wy", -1, 1, 0, false, true, 1, 200 + 1000},
    };
    for (const Caso& c : casos) {
        const auto s = COMPSECW::TensionesEstacionEspacial(c.N, c.MZ, c.MY, 10, 100, 50, kOmegas, c.pex, c.pey);
        EXPECT_FLOAT_EQ(s[0], 100 * std::fabs(c.N) + 1000 * std::fabs(c.MZ) + 2000 * std::fabs(c.MY)) << c.que;
        for (int k = 1; k < 6; ++k) EXPECT_FLOAT_EQ(s[k], k == c.ranura ? c.valor : 0) << c.que << " ranura " << k;
    }
}

// One rule for plane and spatial frames: λ above 200 under compression; 200 itself passes.
TEST(TensionesEspaciales, EsbeltezLimiteDoscientos) {
    EXPECT_FALSE(COMPSECW::DemasiadoEsbelta(200, -5, false));
    EXPECT_TRUE(COMPSECW::DemasiadoEsbelta(201, -5, false));
    EXPECT_FALSE(COMPSECW::DemasiadoEsbelta(250, 5, false));   // in tension
    EXPECT_FALSE(COMPSECW::DemasiadoEsbelta(250, -5, true));   // a beam
}

// ω of EA-95 by hand: λ = 100, fy = 2750: σE = π²·2.1e6/100² = 2072.6, fy/σE = 1.3268,
// e = 0.5 + 0.65·1.3268 = 1.3624, ω = e + √(e² − 1.3268) = 1.3624 + 0.7276 = 2.09.
TEST(TensionesEspaciales, OmegaDeCadaEjeYDelMayor) {
    const COMPSECW::OmegasBarra w = COSMETW::OmegasDeBarra(100, 50, 2750);
    EXPECT_NEAR(w.y, 2.09f, 1e-6);
    EXPECT_NEAR(w.m, 2.09f, 1e-6);
    EXPECT_LT(w.z, w.y);
    EXPECT_GT(w.z, 1.0f);
}

// Walls: a welded box of series 85 without section data takes 8 and 8 mm; a
// rectangular hollow section its own thickness; an I section none.
TEST(CajonesEspaciales, ParedesYTensionDeTorsion) {
    DatosSeriePerfil vacia;
    const COSMETW::ParedesCajon p85 = COSMETW::ParedesDeCajon(85, vacia, 0);
    EXPECT_FLOAT_EQ(p85.t1, 8);
    EXPECT_FLOAT_EQ(p85.t2, 8);
    EXPECT_FLOAT_EQ(COSMETW::ParedesDeCajon(86, vacia, 0).t1, 8.5f);
    EXPECT_FLOAT_EQ(COSMETW::ParedesDeCajon(95, vacia, 0).t2, 15);
    EXPECT_FALSE(COSMETW::ParedesDeCajon(79, vacia, 0).Cajon());

    CaracteristicasPerfil cp;
    DatosSeriePerfil tubo, ipe;
    IMTE::LEE_TABLAF(CARPETA_TABLAS_PROGRAMA, 21, cp, tubo);
    const int16_t s = Tamano(21, "200x200x8");
    EXPECT_FLOAT_EQ(COSMETW::ParedesDeCajon(21, tubo, s).t1, 8);
    EXPECT_FLOAT_EQ(COSMETW::ParedesDeCajon(21, tubo, s).t2, 8);
    IMTE::LEE_TABLAF(CARPETA_TABLAS_PROGRAMA, 12, cp, ipe);
    EXPECT_FALSE(COSMETW::ParedesDeCajon(12, ipe, Tamano(12, "200")).Cajon());

    // 200×200 box, walls 8 mm, T = 1 t·m: Bredt's A0 = 19.2·19.2 = 368.64 cm²,
    // τ = 100000/(2·368.64·0.8) = 169.55 kp/cm² in every wall; with Vy = 2 t the
    // webs add 2000/(2·20·0.8) = 62.5 kp/cm².
    const COSMETW::TensionTangencial t = COSMETW::TensionCortanteTorsion(2, 0, 1, 200, 200, p85);
    EXPECT_NEAR(t.ala, 169.55, 0.01);
    EXPECT_NEAR(t.alma, 169.55 + 62.5, 0.01);
    EXPECT_NEAR(t.Mayor(), 232.05, 0.01);
}

// The shear-torsion stresses belong to their bar: an IPE checked after a
// twisted box, with neither shear nor torsion of its own, gets none of them,
// and its comparison stress is its σ alone.
TEST(CajonesEspaciales, TensionTangencialNoPasaALaBarraSiguiente) {
    TensionesBarra S{};
    COSMETW::ResultadoEspacial r;
    const COMPSECW::BarraComprobada caja = Barra(21, "200x200x8", -10, 1, 0.5f, 1, 1, 1);
    COSMETW::CompruebaBarraEA95(caja, 1, S, r);
    EXPECT_GT(r.tangenciales[0].tau[0], 100);
    EXPECT_GT(r.maximo.tau, 100);

    const COMPSECW::BarraComprobada ipe = Barra(12, "200", -10, 1, 0.5f, 0, 0, 0);
    COSMETW::CompruebaBarraEA95(ipe, 1, S, r);
    for (const float tau : r.tangenciales[0].tau) EXPECT_EQ(tau, 0);
    EXPECT_EQ(r.maximo.tau, 0);
    EXPECT_FLOAT_EQ(r.maximo.valor, S[0][0][5]);
    EXPECT_EQ(r.maximo.ranura, 5);
}

// A governing shear stress beyond fy/√3 (1501.1 kp/cm² for fy 2600) is told
// to the user once for the bar; at or below it, or with no shear, nothing is.
TEST(CajonesEspaciales, AvisoDeTensionTangencialExcesiva) {
    const std::string cola = ". Se anular\xE1 dicha tensi\xF3n para poder continuar los c\xE1lculos";
    const struct {
        int barra;
        float tau;
        std::string aviso;
    } casos[] = {
        {3, 0, ""},
        {3, 1500, ""},
        {3, 1502, "Tensi\xF3n tangencial excesiva en la barra : 3 de valor : 1502" + cola},
        {12, -1600.5f, "Tensi\xF3n tangencial excesiva en la barra : 12 de valor :-1600.5" + cola},
    };
    for (const auto& k : casos) EXPECT_EQ(COSMETW::AvisoTangencialExcesiva(k.barra, k.tau, 2600), k.aviso) << k.tau;
}

// A single angle buckles about its least radius; a double-T does not.
TEST(TensionesEspaciales, AnguloSimplePandeaPorElRadioMinimo) {
    const auto radios = [](const COMPSECW::BarraComprobada& x) {
        const int s = x.s;
        return std::array<double, 3>{std::sqrt(x.cp.InerciaZ[s] / x.cp.Area[s]), std::sqrt(x.cp.InerciaY[s] / x.cp.Area[s]),
                                     x.cp.RadioGiroMinimo[s]};
    };
    const COMPSECW::BarraComprobada l = Barra(25, "80x8", -1, 0, 0, 0, 0, 0);
    const auto il = radios(l);
    EXPECT_TRUE(COSMETW::PandeaPorRadioMinimo(l.b, l.ds, il[0], il[1], il[2]));
    const COMPSECW::BarraComprobada h = Barra(13, "200", -1, 0, 0, 0, 0, 0);
    const auto ih = radios(h);
    EXPECT_FALSE(COSMETW::PandeaPorRadioMinimo(h.b, h.ds, ih[0], ih[1], ih[2]));
}

// BREVE: 109-byte records, bar n at byte 109·n, number, section, formula, slenderness.
TEST(ResumenEspacial, RegistroBreveDeCientoNueveBytes) {
    const std::filesystem::path carpeta = pruebas::CarpetaTemporal() / "breve";
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    ContextoTrabajo c;
    c.carpetaTrabajo = carpeta.string() + "/";
    COSMET2W::RegistroBreve r{2, "IPE 200", "\xE5= 10/28.5", 87};
    COSMET2W::GrabaBreve(c, 2, r);
    const std::string b = pruebas::LeeBytes(c.Ruta(FicheroTrabajo::BREVE));
    ASSERT_EQ(b.size(), 3 * COSMET2W::kLargoBreve);
    EXPECT_EQ(b[218], 2);
    EXPECT_EQ(b.substr(220, 7), "IPE 200");
    const COSMET2W::RegistroBreve leido = COSMET2W::LeeBreve(c, 2);
    EXPECT_EQ(leido.BARRA, 2);
    EXPECT_EQ(Recorta(leido.SECCION), "IPE 200");
    EXPECT_EQ(Recorta(leido.FORMULA), "\xE5= 10/28.5");
    EXPECT_EQ(leido.ESBELTEZ, 87);
}
