// The EA-95 check of a spatial steel bar, force by force and section family by
// section family, against hand values: each internal force alone at the
// magnitude where the comparison stress √(σ² + 3τ²) reaches fy = 2750 kp/cm²
// (S275) by elastic formulas written here from the section's dimensions and
// the tables' properties, and ω of the EA-95 table for a compressed bar; the
// torsion of plan cantilevers; and what the listing says of each.
#include "engine/checks/spatial/COSMETW.h"

#include "engine/comun/IMTE_Series.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using namespace motor;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFy = 2750;                        // kp/cm²
const double kTauU = kFy / std::sqrt(3.0);          // the pure shear that reaches fy

// EA-95 buckling coefficient (Dutheil): σE = π²E/λ², e = 0.5 + 0.65·fy/σE, ω = e + √(e² − fy/σE), to hundredths.
double OmegaEA95(double lambda) {
    const double sE = kPi * kPi * 2.1e6 / (lambda * lambda), r = kFy / sE, e = 0.5 + 0.65 * r;
    return std::floor(100 * (e + std::sqrt(e * e - r)) + 0.5) / 100;
}

// A bar of a program table's series and size (its series built as the stage
// builds it), buckling lengths λz = 60 and λy = 90, no laws yet.
COMPSECW::BarraComprobada Barra(int16_t serie, const std::string& nombre) {
    ContextoTrabajo c;
    c.carpetaTablas = CARPETA_TABLAS_PROGRAMA;
    COMPSECW::BarraComprobada x;
    IMTE::LEE_TABLAF(c, serie, x.cp, x.ds);
    x.b.TIPO = serie;
    for (int16_t i = 0; i < kTamanosSerie; ++i)
        if (Recorta(x.cp.Denominacion[i]) == nombre) x.b.TAMANO = i;
    EXPECT_EQ(Recorta(x.cp.Denominacion[x.b.TAMANO]), nombre) << "serie " << serie;
    IMTE::FORTAPOM(c, DatosFuego{}, x.b, x.cp, x.ds);
    x.s = x.b.TAMANO;
    x.b.PEX = x.b.PEY = 1;
    x.fy = kFy;
    x.lz = 60;
    x.ly = 90;
    x.F.Dimensiona(kColumnasCombinacion);
    return x;
}

// Uniform laws along the bar in combination 1.
void Leyes(COMPSECW::BarraComprobada& x, const std::array<float, kComponentes>& f) {
    for (int k = 0; k < kEstaciones; ++k)
        for (int j = 0; j < kComponentes; ++j) x.F(k, 0, j) = f[j];
}

struct Resultado {
    double uso = 0;
    std::string lineas;
};
Resultado Comprueba(const COMPSECW::BarraComprobada& x) {
    TensionesBarra S{};
    COSMETW::ResultadoEspacial r;
    COSMETW::CompruebaBarraEA95(x, 1, S, r);
    Resultado k{r.maximo.valor / kFy, {}};
    for (const std::string& l : COSMETW::LineasTangenciales(r, kFy, UnidadesListado{})) k.lineas += l + "\n";
    return k;
}

// The section as the hand formulas read it: dimensions in cm, properties of the table.
struct Seccion {
    double h, b, tw, tf, A, Iz, Iy, Wz, Wy, It, e;
};
Seccion DeBarra(const COMPSECW::BarraComprobada& x) {
    const int s = x.s;
    const auto& d = x.ds;
    return {d.CantoTotal[s] / 10, d.AnchoAla[s] / 10, d.EspesorAlma[s] / 10, d.EspesorAla[s] / 10,
            x.cp.Area[s], x.cp.InerciaZ[s], x.cp.InerciaY[s], x.cp.ModuloZ[s], x.cp.ModuloY[s],
            x.cp.InerciaTorsion[s], d.PosicionEjeY[s]};
}

// τ per t (kp/cm²) at the axis of a shear, and per t·m of torsion at its largest,
// worked out for each family; 0: the family does not check that force.
struct Tangenciales {
    double Vy, Vz, T;
};

// The web between two flanges carries the shear, 1.15·V/(tw·hw) (hw the clear depth).
double Alma(const Seccion& p, int almas = 1) { return 1.15 * 1000 / (almas * p.tw * (p.h - 2 * p.tf)); }
// Jourawski at the axis: τ = V·S/(I·b0), S the first moment of what lies beyond it.
double Jourawski(double S, double I, double b0) { return 1000 * S / (I * b0); }

struct Familia {
    const char* que;
    int16_t serie;
    const char* tamano;
    std::function<Tangenciales(const Seccion&)> mano;
};

const std::vector<Familia> kFamilias = {
    // IPE 300: flanges across, each half b/2 long beyond the axis: S = 2·tf·(b/2)·(b/4), b0 = 2·tf.
    // Torsion at the thicker plate, the flange: τ = T·tf/It.
    {"doble T", 12, "300",
     [](const Seccion& p) {
         return Tangenciales{Alma(p), Jourawski(2 * p.tf * p.b / 2 * p.b / 4, p.Iy, 2 * p.tf), 1e5 * p.tf / p.It};
     }},
    // UPN 160: the axis across lies in the flanges (e = 1.84 cm from the back, past the
    // 7.5 mm web): the two flanges from their tips, c = b − e, to it: S = 2·tf·c²/2, b0 = 2·tf.
    {"U", 10, "160",
     [](const Seccion& p) {
         const double c = p.b - p.e;
         EXPECT_GT(p.e, p.tw);
         return Tangenciales{Alma(p), Jourawski(2 * p.tf * c * c / 2, p.Iy, 2 * p.tf), 1e5 * p.tf / p.It};
     }},
    // L 80×8: each leg from its tip (h − e, the centroid e from the heel) to the axis: S = t·c²/2.
    {"angular", 25, "80x8",
     [](const Seccion& p) {
         const double c = p.h - p.e;
         return Tangenciales{Jourawski(p.tf * c * c / 2, p.Iz, p.tf), Jourawski(p.tf * c * c / 2, p.Iy, p.tf),
                             1e5 * p.tf / p.It};
     }},
    // T 100: the stem from its tip (at Iz/Wz from the centroid) up to the axis; the flange's halves across.
    {"T", 26, "100",
     [](const Seccion& p) {
         const double c = p.Iz / p.Wz;
         return Tangenciales{Jourawski(p.tw * c * c / 2, p.Iz, p.tw),
                             Jourawski(p.tf * p.b / 2 * p.b / 4, p.Iy, p.tf), 1e5 * p.tf / p.It};
     }},
    // SHS 200×200×8 hot-finished: half of a wall ring about the axis, S = t·(b−t)·(h−t)/2 + 2·t·((h−t)/2)²/2
    // on the mid-line (square corners), b0 = 2t; Bredt on the mid-line with the corners rounded at
    // Rc = (1.5t + t)/2: Am = (b − t)(h − t) − (4 − π)·Rc², τ = T/(2·Am·t).
    {"tubo rectangular", 21, "200x200x8",
     [](const Seccion& p) {
         const double t = p.tf, a = p.b - t, d = p.h - t, Rc = 1.25 * t, Am = a * d - (4 - kPi) * Rc * Rc;
         const double S = t * a * d / 2 + 2 * t * (d / 2) * (d / 4);
         return Tangenciales{Jourawski(S, p.Iz, 2 * t), Jourawski(S, p.Iy, 2 * t), 1e5 / (2 * Am * t)};
     }},
    // CHS 168.3×8: half the annulus beyond the axis, S = (D³ − d³)/12, b0 = 2t; torsion at the
    // outer fibre, τ = T·(D/2)/It with It = π·(D⁴ − d⁴)/32.
    {"tubo circular", 24, "168.3x8",
     [](const Seccion& p) {
         const double D = p.h, d = D - 2 * p.tf, I = kPi * (std::pow(D, 4) - std::pow(d, 4)) / 64;
         const double S = (D * D * D - d * d * d) / 12;
         return Tangenciales{Jourawski(S, I, 2 * p.tf), Jourawski(S, I, 2 * p.tf), 1e5 * (D / 2) / (2 * I)};
     }},
    // A solid rectangle 100×200: 1.5·V/A; torsion by the closed form (Roark) at the middle of the long
    // sides, τ = 3·T/(h·b²)·(1 + 0.6095k + 0.8865k² − 1.8023k³ + 0.91k⁴), k = b/h.
    {"rectangulo macizo", 23, "100x200",
     [](const Seccion& p) {
         const double h = std::max(p.h, p.b), b = std::min(p.h, p.b), k = b / h;
         const double f = 1 + 0.6095 * k + 0.8865 * k * k - 1.8023 * k * k * k + 0.91 * k * k * k * k;
         return Tangenciales{1500 / p.A, 1500 / p.A, 1e5 * 3 * f / (h * b * b)};
     }},
    // Two IPE 200 side by side, battened about the weak axis: the two webs share Vy, each
    // profile half the torque (τ = (T/2)·tf/It1); Vz goes from one profile to the other
    // through the battens, which their own check sizes.
    {"compuesta", 6, "200",
     [](const Seccion& p) { return Tangenciales{Alma(p, 2), 0, 1e5 * p.tf / (2 * p.It)}; }},
};

enum Fuerza { Traccion, Compresion, CortanteY, CortanteZ, Torsor, FlexionY, FlexionZ };
struct CasoFuerza {
    Fuerza fuerza;
    const char* que;
    const char* causa;  // what the verdict line names
};
const CasoFuerza kFuerzas[] = {
    {Traccion, "N tracción", "(tracci\xA2n)"},         {Compresion, "N compresión", "(compresi\xA2n con pandeo)"},
    {CortanteY, "Vy", "cortante Vy"},                   {CortanteZ, "Vz", "cortante Vz"},
    {Torsor, "T", "torsi\xA2n"},                        {FlexionY, "My", "(flexi\xA2n My)"},
    {FlexionZ, "Mz", "(flexi\xA2n Mz)"},
};

}  // namespace

// Each force alone at its hand magnitude reaches 1 (within 2 %) and its name
// in the verdict line; 3 % more and the line says NO CUMPLE. A force the
// family does not check is said so in the listing.
TEST(TablaEA95, CadaEsfuerzoEnCadaFamiliaLlegaAUno) {
    const double omega = OmegaEA95(90);  // λ = 90, the larger of both axes
    for (const Familia& f : kFamilias) {
        const COMPSECW::BarraComprobada base = Barra(f.serie, f.tamano);
        const Seccion p = DeBarra(base);
        // The built-up bar: its profile's own It, from the profile's table.
        Seccion mano = p;
        if (f.serie == 6) mano.It = DeBarra(Barra(12, f.tamano)).It;
        const Tangenciales t = f.mano(mano);
        for (const CasoFuerza& k : kFuerzas) {
            SCOPED_TRACE(std::string(f.que) + " " + f.tamano + ", " + k.que);
            // The magnitude at which the check reaches 1 (t, t·m), and the laws it fills.
            std::array<float, kComponentes> leyes{};
            double uno = 0;
            int j = 0;
            switch (k.fuerza) {
                case Traccion: uno = kFy * p.A / 1000, j = kAxil; break;
                case Compresion: uno = -kFy * p.A / (1000 * omega), j = kAxil; break;
                case CortanteY: uno = t.Vy > 0 ? kTauU / t.Vy : 1, j = kCortantePlano; break;
                case CortanteZ: uno = t.Vz > 0 ? kTauU / t.Vz : 1, j = kCortanteFuera; break;
                case Torsor: uno = kTauU / t.T, j = kTorsor; break;
                case FlexionY: uno = kFy * p.Wy / 1e5, j = kMomentoFuera; break;
                case FlexionZ: uno = kFy * p.Wz / 1e5, j = kMomentoPlano; break;
            }
            COMPSECW::BarraComprobada x = base;
            const bool comprobada = !(k.fuerza == CortanteZ && t.Vz == 0);
            leyes[j] = static_cast<float>(uno);
            Leyes(x, leyes);
            const Resultado r = Comprueba(x);
            if (!comprobada) {
                EXPECT_NE(r.lineas.find("Cortante Vz de 1 t no comprobado: barra compuesta"), std::string::npos)
                    << r.lineas;
                continue;
            }
            EXPECT_NEAR(r.uso, 1, 0.02) << "a mano " << uno << "\n" << r.lineas;
            EXPECT_NE(r.lineas.find(k.causa), std::string::npos) << r.lineas;
            EXPECT_EQ(r.lineas.find("no comprobad"), std::string::npos) << r.lineas;
            // 3 % either side: passes, fails.
            for (const double f : {0.97, 1.03}) {
                leyes[j] = static_cast<float>(f * uno);
                Leyes(x, leyes);
                const Resultado otro = Comprueba(x);
                EXPECT_EQ(otro.uso > 1, f > 1) << f << "\n" << otro.lineas;
                EXPECT_EQ(otro.lineas.find("NO CUMPLE") != std::string::npos, f > 1) << f << "\n" << otro.lineas;
            }
        }
    }
}

// Plan cantilevers of 2 m loaded at the tip by P (t) and a torque T (t·m): at the
// fixed end Mz = 2·P, Vy = P. IPE 300 (Wz 557.08, It 19.92 cm⁴, tf 10.7 mm), P 2,
// T 0.17: σ = 400000/557.08 = 718, τt = 17000·1.07/19.92 = 913 at the flanges, whose
// shear is nil: √(718² + 3·913²) = 1737 (the web's axis: 116 + 17000·0.71/19.92 = 722
// with σ 0, √3·722 = 1251). CHS 168.3×8, P 2, T 1.5: σ = 400000/W, τt at the outer
// fibre T·(D/2)/It = 486.5: √(2595² + 3·486.5²) = 2728.
TEST(TablaEA95, TorsionDeVoladizosEnPlanta) {
    const struct {
        int16_t serie;
        const char* tamano;
        float P, T;
        double sigma, tau, comparacion;  // kp/cm², by hand
        const char* torsion;             // the listing's torsion line
    } casos[] = {
        {12, "300", 2, 0.17f, 400000 / 557.08, 17000 * 1.07 / 19.92, 1737,
         "Torsi\xA2n : T =0.17 t.m   Wt = It/tmax =18.62 cm3   tau t =913 kp/cm2"},
        {24, "168.3x8", 2, 1.5f, 0, 0, 2728, "Torsi\xA2n : T =1.5 t.m   Wt = 2xIt/D =308.32 cm3   tau t =486 kp/cm2"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tamano);
        COMPSECW::BarraComprobada x = Barra(k.serie, k.tamano);
        const Seccion p = DeBarra(x);
        double sigma = k.sigma, tau = k.tau;
        if (k.serie == 24) {
            const double D = p.h, d = D - 2 * p.tf, It = kPi * (std::pow(D, 4) - std::pow(d, 4)) / 32;
            sigma = 400000 / (kPi * (std::pow(D, 4) - std::pow(d, 4)) / 32 / D);
            tau = 1e5 * k.T * (D / 2) / It;
            EXPECT_NEAR(tau, 486.5, 0.5);
            EXPECT_NEAR(sigma, 2595, 2);
        }
        EXPECT_NEAR(std::sqrt(sigma * sigma + 3 * tau * tau), k.comparacion, 1);
        for (int s = 0; s < kEstaciones; ++s) {
            x.F(s, 0, kMomentoPlano) = -k.P * 2 * (1 - s / 20.0f);
            x.F(s, 0, kCortantePlano) = k.P;
            x.F(s, 0, kTorsor) = k.T;
        }
        const Resultado r = Comprueba(x);
        EXPECT_NEAR(r.uso * kFy, std::sqrt(sigma * sigma + 3 * tau * tau), 1) << r.lineas;
        EXPECT_NE(r.lineas.find(k.torsion), std::string::npos) << r.lineas;
        const std::string veredicto = "=" + std::to_string(static_cast<int>(k.comparacion)) + " kp/cm2";
        EXPECT_NE(r.lineas.find(veredicto), std::string::npos) << r.lineas;
        EXPECT_NE(r.lineas.find("(flexi\xA2n Mz, torsi\xA2n)"), std::string::npos) << r.lineas;
    }
}
