// The code checks of one steel bar (DB SE-A 6.2 and 6.3, EN 1993-1-1 6.2,
// 6.3.3 and Annex B) and the texts that explain their governing values.
#include "engine/checks/eurocode/ComprobacionCTE.h"

#include "engine/checks/sections/InformacionBarra.h"
#include "engine/shell/CALCULO.h"
#include "model/norma/Aprovechamiento.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace motor::COMPSECW2 {

namespace {

constexpr float kCompresion = -0.0001f;  // t: below it a station is compressed

// A rounded number; whole numbers in plain digits, however large (moments in N·mm).
std::string R(double x, int decimales) {
    if (decimales == 0) return std::to_string(std::llround(x));
    return CALCULO::RedondeaATexto(static_cast<float>(x), static_cast<int16_t>(decimales));
}

constexpr float kMomentoNulo = 0.00001f;  // t·m: below it a moment term is left out of the text
// t·m: a torsion the listing shows (0.01 t·m); one below it that a series without
// wall data cannot check is not worth a line.
constexpr float kTorsionVisible = 0.005f;
// The least share (1 − ρ) of the bending resistance left by the shear: a station
// at Vpl,Rd keeps a finite, very large ratio rather than a division by nothing.
constexpr double kFlexionResidual = 0.01;

// γM0 or γM1 of the check: 1 in the fire situation (EN 1993-1-2 2.3).
double FactorParcial(const EntradaCTE& e, double enFrio) { return e.fuego.enFuego ? 1.0 : enFrio; }

}  // namespace

namespace {

// `r` with a new result's values. The per-station tables are written only in
// the columns of the combinations checked: those the last check wrote are
// cleared, the rest are still zero.
void Reinicia(ResultadoCTE& r) {
    const int n = std::clamp(r.columnasEscritas, 0, kColumnasCombinacion);
    for (int i = 0; i < kEstaciones; ++i) {
        std::fill_n(r.S[i].begin(), n, std::array<float, 6>{});
        std::fill_n(r.P[i].begin(), n, PropiedadesReales{});
        std::fill_n(r.clases.limitesAlma[i].begin(), n, std::array<float, 3>{});
        std::fill_n(r.clases.psi[i].begin(), n, 0.0f);
        std::fill_n(r.sigmaAlabeo[i].begin(), n, 0.0f);
        std::fill_n(r.resistenciaAlabeo[i].begin(), n, 0.0f);
    }
    // Every column of the class tables is written by each check.
    r.clases.fuerte = {};
    r.clases.debil = {};
    r.chi = {};
    r.chiLT = 1;
    r.conVuelco = false;
    r.Mcr = 0;
    r.lambdaLT = 0;
    r.vuelco = {};
    r.cm = {};
    r.k = {};
    r.alfa = {};
    r.kzy = {};
    r.g = {};
    r.Av = r.VplRd = r.VEd = 0;
    r.estacionV = r.combinacionV = 0;
    r.AvFuera = r.VplRdFuera = r.VEdFuera = 0;
    r.estacionVFuera = r.combinacionVFuera = 0;
    r.seccionTorsion = {};
    r.tauRd = 0;
    r.torsion = {};
    r.usoTorsion = r.usoCortanteTorsion = r.VEdTorsion = r.VplRdTorsion = r.uTCortante = 0;
    r.torsionSinDatos = false;
    r.rhoMaximo = 0;
    r.excedeCortante = false;
    r.WvPlano = r.WvFuera = 0;
    r.seccionAlabeo = {};
    r.alabeo = {};
    r.bimomento = r.sigmaW = 0;
    r.alabeoLibre = {false, false};
    r.columnasEscritas = 0;
    r.pandeoEstacion = {};
}

}  // namespace

SeccionTorsion ModuloTorsion(const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds, int s) {
    SeccionTorsion t;
    if (s < 0 || s >= kTamanosSerie) return t;
    // Plates in mm; Am in cm², t in cm, Wt in cm³.
    const double h = ds.CantoTotal[s] > 0 ? ds.CantoTotal[s] : cp.Canto[s];
    const double b = ds.AnchoAla[s] > 0 ? ds.AnchoAla[s] : cp.Ancho[s];
    const double tf = ds.EspesorAla[s], tw = ds.EspesorAlma[s];
    const bool sola = ds.NumeroPerfiles <= 1;
    // Several open profiles share T by their stiffness: the pair's It, which the compound
    // tables hold (τ = T·tmax/ΣIt; the battens' box action, stiffer, is left aside).
    const double It = !sola && cp.InerciaTorsion[s] > 0   ? cp.InerciaTorsion[s]
                      : ds.InerciaTorsionSerie[s] > 0 ? ds.InerciaTorsionSerie[s]
                                                      : cp.InerciaTorsion[s];
    const auto abierta = [&](double tmax, bool delgada) {
        if (!(It > 0) || !(tmax > 0)) return;
        t.It = It;
        t.tmax = tmax / 10;
        t.Wt = t.It / t.tmax;
        t.abierta = delgada;
    };
    switch (static_cast<TipoSeccionSerie>(ds.TipoSeccion)) {
    case TipoSeccionSerie::HuecaLaminada:
    case TipoSeccionSerie::HuecaConformada:
    case TipoSeccionSerie::CajonSoldada: {
        if (!sola || !(tf > 0) || !(tw > 0) || !(b > tw) || !(h > tf)) break;
        const double e = std::min(tf, tw);
        // The mid-line of the walls; a tube's rounded corners take (4 − π)·Rc² from it,
        // Rc the mid-line radius (EN 10210-2, EN 10219-2): between the outer radius r
        // and the inner one, t when hot-finished, r − t when cold-formed.
        double Am = (b - tw) * (h - tf);
        const double r = ds.RadioAcuerdo[s];
        const auto tipo = static_cast<TipoSeccionSerie>(ds.TipoSeccion);
        const double Rc = tipo == TipoSeccionSerie::HuecaLaminada ? (r + e) / 2 : r - e / 2;
        if (tipo != TipoSeccionSerie::CajonSoldada && r > e && 2 * r < std::min(b, h)) Am -= (4 - std::numbers::pi) * Rc * Rc;
        t.cerrada = true;
        t.Am = Am / 100;
        t.t = e / 10;
        t.Wt = 2 * t.Am * t.t;
        break;
    }
    case TipoSeccionSerie::Circular: {
        // τ at the outer fibre, T·(D/2)/It with It = π·(D⁴ − d⁴)/32: the mean wall stress
        // T/(2·Am·t) falls short of it by about t/D.
        if (!sola || !(tf > 0) || !(h > 2 * tf)) break;
        const double D = h / 10, d = (h - 2 * tf) / 10;
        t.cerrada = true;
        t.D = D;
        t.t = tf / 10;
        t.It = std::numbers::pi * (D * D * D * D - d * d * d * d) / 32;
        t.Wt = 2 * t.It / D;
        break;
    }
    case TipoSeccionSerie::RectangularMaciza: {
        // A solid rectangle h × b (b the shorter side): τmax = T/(α·h·b²) at the middle of its
        // long sides, 1/(3α) = 1 + 0.6095ρ + 0.8865ρ² − 1.8023ρ³ + 0.9100ρ⁴ with ρ = b/h (Roark).
        const double c = std::min(b, h) / 10, l = std::max(b, h) / 10;
        if (!(c > 0)) break;
        const double q = c / l;
        t.alfa = 1 / (3 * (1 + q * (0.6095 + q * (0.8865 + q * (-1.8023 + q * 0.9100)))));
        t.h = l;
        t.tmax = c;
        t.Wt = t.alfa * l * c * c;
        break;
    }
    case TipoSeccionSerie::DobleTLaminada:
    case TipoSeccionSerie::DobleTSoldada:
    case TipoSeccionSerie::SeccionU:
    case TipoSeccionSerie::Angulo:
    case TipoSeccionSerie::SeccionT: abierta(std::max({tf, tw, static_cast<double>(ds.EspesorAlaInferior[s])}), true); break;
    default: break;
    }
    return t;
}

double ModuloReducidoCortante(double W, double rho, double Wv, bool plastico) {
    if (!(rho > 0)) return W;
    const double reducido = plastico && Wv > 0 ? W - rho * Wv : (1 - rho) * W;
    return std::max(reducido, kFlexionResidual * W);
}

double FactorCortanteTorsion(double uT, bool abierta) {
    return abierta ? std::sqrt(std::max(0.0, 1 - uT / 1.25)) : std::max(0.0, 1 - uT);
}

double UsoCortanteTorsion(double a, double uT, bool abierta) {
    if (!abierta) return a + uT;
    const double b = uT / 1.25;
    if (!(a > 0)) return b;
    // λ = (√(b² + 4a²) − b)/(2a²), the root of a²λ² + bλ − 1 = 0; the share is 1/λ.
    return (b + std::sqrt(b * b + 4 * a * a)) / 2;
}

void PandeoDeViga(COMPSECW::BarraComprobada& x) {
    if (!x.viga || !(x.menorAxil < kCompresion)) return;
    const RegistroBarra& b = x.b;
    // The radius of an axis; a single section whose principal axes are not z and y
    // (an angle) buckles about its least radius.
    const double iMin = x.s >= 0 && x.s < kTamanosSerie ? x.cp.RadioGiroMinimo[x.s] : 0;
    const bool sesgada = x.ds.NumeroPerfiles == 1 && iMin > 0 && 0.99 * x.iz > iMin && 0.99 * x.iy > iMin;
    const auto radio = [&](double i) { return sesgada ? iMin : i; };
    bool cambia = false;
    if (b.ELIGEPANDEOZ || !(b.PEX > 0)) {
        x.cz = 1;
        x.lz = x.iz > 0 ? 100 * x.L / radio(x.iz) : 0;
        cambia = true;
    }
    if (b.ELIGEPANDEOY || !(b.PEY > 0)) {
        x.cy = 1;
        x.ly = x.iy > 0 ? 100 * x.L / radio(x.iy) : 0;
        cambia = true;
    }
    if (cambia) x.lambda = std::nearbyint(std::max(x.ly, x.lz));
}

void ComprobacionBarraCTE(const EntradaCTE& e, ResultadoCTE& r) {
    Reinicia(r);
    const RegistroBarra& b = *e.b;
    const DatosSeriePerfil& ds = *e.ds;
    const LeyesEsfuerzos& F = *e.F;
    const int s = b.TAMANO;
    const int T = std::clamp(e.T, 0, std::min(F.Columnas(), kColumnasCombinacion));
    r.columnasEscritas = T;
    IMTE::PropiedadesEstaciones pe = *e.pe;
    // A series without its own table of plastic moduli: 1.1 times the elastic ones.
    if (ds.TipoSeccion == -1)
        for (int i = 0; i < kEstaciones; ++i) {
            pe.Wpz[i] = 1.1f * pe.Wz[i];
            pe.Wpy[i] = 1.1f * pe.Wy[i];
        }

    // In fire the class takes ε·0.85 (EN 1993-1-2 4.2.2), the effective section stays that
    // of the steel at 20 °C (Annex E), and the partial factors are γM,fi = 1 (2.3).
    const bool fuego = e.fuego.enFuego;
    const double gM0 = FactorParcial(e, kGammaM0), gM1 = FactorParcial(e, kGammaM1);
    const float fyFrio = fuego ? static_cast<float>(e.fy / e.fuego.ky) : e.fy;
    r.chi = OmegaSegundoOrden(e.lz, e.ly, e.fy, ds, s);
    if (fuego) {
        // λ̄ above came with fy,θ: √ky,θ of the cold one; 1/√kE,θ makes it λ̄·√(ky,θ/kE,θ).
        const double k = 1 / std::sqrt(e.fuego.kE);
        r.chi.lambdaZ = static_cast<float>(r.chi.lambdaZ * k);
        r.chi.lambdaY = static_cast<float>(r.chi.lambdaY * k);
        r.chi.chiZ = static_cast<float>(FuegoAcero::ChiFuego(r.chi.lambdaZ, fyFrio));
        r.chi.chiY = static_cast<float>(FuegoAcero::ChiFuego(r.chi.lambdaY, fyFrio));
    }
    CalculoClaseDeSeccion(e.barra, b, fyFrio, F, *e.cp, ds, pe, T, r.clases, fuego);
    for (int i = 0; i < kEstaciones; ++i)
        for (int c = 0; c < T; ++c) r.P[i][c] = CalculoPropiedadesRealesSeccion(e.barra, b, fyFrio, ds, pe, r.clases, c, i);

    // Lateral-torsional buckling with the modulus of each station's class; in fire with
    // fy,θ and Eθ, so λ̄LT,θ = λ̄LT·√(ky,θ/kE,θ), on the fire buckling curve.
    IMTE::ResultadosVuelco vuelco;
    RegistroBarra bv = b;
    if (fuego) {
        bv.MATERIAL.LIMITEELASTICO = static_cast<float>(bv.MATERIAL.LIMITEELASTICO * e.fuego.ky);
        bv.MATERIAL.MODULOELASTICIDAD = static_cast<float>(bv.MATERIAL.MODULOELASTICIDAD * e.fuego.kE);
    }
    IMTE::CalculaCoeficienteVuelcoLateral(e.barra, bv, *e.cp, ds, F,
                                          [&](int k, int c) { return c < T ? r.P[k][c].Wz : r.P[k][0].Wz; }, vuelco);
    r.chiLT = vuelco.coeficientes[IMTE::kRanuraChiVuelco];
    if (fuego && vuelco.momentoCritico > 0)
        for (int c = 0; c < std::min(F.Columnas(), kColumnasCombinacion); ++c)
            r.chiLT = std::min(r.chiLT, static_cast<float>(FuegoAcero::ChiFuego(vuelco.coeficientes[c], fyFrio)));
    // The least χLT comes from the largest λ̄LT of the combinations checked.
    r.conVuelco = vuelco.momentoCritico > 0;
    r.Mcr = vuelco.momentoCritico;
    if (r.conVuelco)
        for (int c = 0; c < T; ++c) r.lambdaLT = std::max(r.lambdaLT, vuelco.coeficientes[c]);

    r.cm = CalculaFactorDeMomentoFlectorUniforme(F, T, b.PEX, b.PEY, e.traslacionalPlano, e.traslacionalFuera);
    // NRk of a class-4 station is Aeff·fy.
    IMTE::PropiedadesEstaciones peK = pe;
    for (int i = 0; i < kEstaciones; ++i)
        for (int c = 0; c < T; ++c) peK.A[i] = std::min(peK.A[i], r.P[i][c].A);
    r.k = CalculoKzKyFuturo(ds, e.fy, F, r.clases, peK, r.chi, T);
    r.alfa = CalculaAlfaZAlfaY(ds, s);
    // An open section free to buckle laterally is susceptible to torsional deformation: kzy of Table B.2.
    const bool torsional = b.VUELCO != 0 && EsSeccionDobleT(ds.TipoSeccion);
    for (int c = 0; c < T; ++c) {
        // αZ of the combination's class along the bar, as the check classifies it (the
        // tables' class in compression is that of S355 without bending).
        float A = r.P[0][c].A;
        int clase = 1;
        for (int i = 0; i < kEstaciones; ++i) {
            A = std::min(A, r.P[i][c].A);
            clase = std::max<int>(clase, r.clases.fuerte[i][c]);
        }
        r.kzy[c] = AlfaZ(clase) * r.cm.CmZ[c] * r.k.kZ[c];
        if (!torsional) continue;
        const float N = ValorExtremoEnBarra(F, kAxil, c);
        if (!(N < kCompresion)) continue;
        std::array<float, kEstaciones> MZ{};
        for (int i = 0; i < kEstaciones; ++i) MZ[i] = F(i, c, kMomentoPlano);
        const float n = static_cast<float>(1000.0 * std::fabs(N) / (r.chi.chiY * A * e.fy / gM1));
        r.kzy[c] = std::max(r.kzy[c], KzyTorsional(r.chi.lambdaY, n, FactorMomentoUniforme(MZ), clase));
    }

    // Shear resistance of the section in the plane of bending and across it.
    r.Av = AreaCortante(*e.cp, ds, s);
    r.VplRd = ResistenciaCortante(r.Av, e.fy, gM0);
    r.AvFuera = AreaCortante(*e.cp, ds, s, true);
    r.VplRdFuera = ResistenciaCortante(r.AvFuera, e.fy, gM0);
    // St Venant torsion against τRd = fy/(√3·γM0) (DB SE-A 6.2.7).
    r.seccionTorsion = ModuloTorsion(*e.cp, ds, s);
    r.tauRd = e.fy / (std::sqrt(3.0) * gM0);
    // The M–V interaction reduces the part of the plastic modulus that the shear area carries.
    r.WvPlano = ModuloAreaCortante(*e.cp, ds, s);
    r.WvFuera = ModuloAreaCortante(*e.cp, ds, s, true);
    // Warping of an open section: σw = B·ω/Iw from the bimoment of each combination's torque law.
    r.alabeoLibre = e.alabeoLibre;
    r.seccionAlabeo = DatosAlabeo(*e.cp, ds, s);
    if (r.seccionAlabeo.hay)
        for (int c = 0; c < T; ++c) {
            std::array<double, kEstaciones> Tc{};
            bool torsor = false;
            for (int i = 0; i < kEstaciones; ++i) {
                Tc[i] = 100000.0 * F(i, c, kTorsor);
                torsor = torsor || std::fabs(F(i, c, kTorsor)) > kMomentoNulo;
            }
            if (!torsor) continue;
            const auto B = Bimomento(Tc, 100.0 * b.LONGITUD, r.seccionAlabeo.k, e.alabeoLibre);
            for (int i = 0; i < kEstaciones; ++i)
                r.sigmaAlabeo[i][c] = static_cast<float>(std::fabs(B[i]) * r.seccionAlabeo.omega / r.seccionAlabeo.Iw);
        }

    const bool reforzada = b.TIREFI != 0 || b.TIREFD != 0;
    // The extreme N, MZ and MY of each combination, found once and not at every station.
    struct Extremos {
        float N = 0, MZ = 0, MY = 0;
    };
    std::array<Extremos, kColumnasCombinacion> extremos{};
    if (!reforzada)
        for (int c = 0; c < T; ++c)
            extremos[c] = {ValorExtremoEnBarra(F, kAxil, c), ValorExtremoEnBarra(F, kMomentoPlano, c),
                           ValorExtremoEnBarra(F, kMomentoFuera, c)};
    for (int i = 0; i < kEstaciones; ++i)
        for (int c = 0; c < T; ++c) {
            auto& S = r.S[i][c];
            S.fill(0);
            const PropiedadesReales& p = r.P[i][c];
            const float N = F(i, c, kAxil), MZ = F(i, c, kMomentoPlano), MY = F(i, c, kMomentoFuera);
            const double V = std::fabs(F(i, c, kCortantePlano)), Vf = std::fabs(F(i, c, kCortanteFuera));
            if (V > r.VEd) {
                r.VEd = V;
                r.estacionV = i;
                r.combinacionV = c;
            }
            if (Vf > r.VEdFuera) {
                r.VEdFuera = Vf;
                r.estacionVFuera = i;
                r.combinacionVFuera = c;
            }
            // Torsion: τt,Ed/τRd, and the plastic shear resistance it leaves, Vpl,T,Rd.
            const double TEd = std::fabs(F(i, c, kTorsor));
            double uT = 0, kT = 1;
            if (TEd > kMomentoNulo) {
                if (r.seccionTorsion.Wt > 0) {
                    uT = 100000.0 * TEd / r.seccionTorsion.Wt / r.tauRd;
                    kT = FactorCortanteTorsion(uT, r.seccionTorsion.abierta);
                    S[kRanuraTorsion] = static_cast<float>(e.fy * uT);
                    if (uT > r.usoTorsion) {
                        r.usoTorsion = uT;
                        r.torsion = {S[kRanuraTorsion], i, c, true, N, 0, MY, p, 0, 0, static_cast<float>(TEd)};
                    }
                } else if (TEd >= kTorsionVisible) {
                    r.torsionSinDatos = true;
                    if (TEd > r.torsion.TEd) r.torsion = {0, i, c, false, N, 0, MY, p, 0, 0, static_cast<float>(TEd)};
                }
            }
            // Bending with shear above half the plastic shear resistance (with torsion, of
            // Vpl,T,Rd): the yield strength of the shear area falls by (1 − ρ) (EN 1993-1-1
            // 6.2.8(3), (5)), in the plane of bending and across it.
            const auto reduccion = [&](double VEd, double Vpl) {
                return static_cast<float>(kT * Vpl > 0 ? ReduccionCortante(VEd, kT * Vpl) : (Vpl > 0 && VEd > 0 ? 1 : 0));
            };
            const float rho = reduccion(V, r.VplRd), rhoY = reduccion(Vf, r.VplRdFuera);
            r.rhoMaximo = std::max({r.rhoMaximo, rho, rhoY});
            const bool plasticoZ = r.clases.fuerte[i][c] <= 2, plasticoY = r.clases.debil[i][c] <= 2;
            const double Wz = ModuloReducidoCortante(p.Wz, rho, r.WvPlano, plasticoZ);
            const double Wy = ModuloReducidoCortante(p.Wy, rhoY, r.WvFuera, plasticoY);
            const double sN = p.A > 0 ? std::fabs(1000.0 * N) / p.A : 0;
            const double sZ = Wz > 0 ? std::fabs(100000.0 * MZ) / Wz : 0;
            const double sY = Wy > 0 ? std::fabs(100000.0 * MY) / Wy : 0;
            // Shear as the stress of the same ratio, fy·VEd/Vpl,Rd, the larger of both
            // directions (with torsion, the share of shear and torsion): the bar's ratios then cover it too.
            const auto uso = [&](double VEd, double Vpl) {
                if (!(Vpl > 0)) return 0.0;
                return uT > 0 ? UsoCortanteTorsion(VEd / Vpl, uT, r.seccionTorsion.abierta) : VEd / Vpl;
            };
            const double usoPlano = uso(V, r.VplRd), usoFuera = uso(Vf, r.VplRdFuera);
            const double usoV = std::max(usoPlano, usoFuera);
            if (uT > 0 && usoV > r.usoCortanteTorsion) {
                const bool plano = usoPlano >= usoFuera;
                r.usoCortanteTorsion = usoV;
                r.VEdTorsion = plano ? V : Vf;
                r.VplRdTorsion = plano ? r.VplRd : r.VplRdFuera;
                r.uTCortante = uT;
            }
            S[kRanuraCortante] = static_cast<float>(e.fy * usoV);
            // Beyond Vpl,Rd the section has no bending strength left: its ratio is the larger of the
            // shear's and the unreduced section's, not a stress through a vanishing modulus.
            const bool sinFlexion = usoV > 1;
            const double sZ0 = p.Wz > 0 ? std::fabs(100000.0 * MZ) / p.Wz : 0;
            const double sY0 = p.Wy > 0 ? std::fabs(100000.0 * MY) / p.Wy : 0;
            S[0] = sinFlexion ? std::max(S[kRanuraCortante], static_cast<float>(gM0 * (sN + sZ0 + sY0)))
                              : static_cast<float>(gM0 * (sN + sZ + sY));
            if (std::fabs(S[0]) >= std::fabs(r.g[0].valor))
                r.g[0] = {S[0], i, c, true, N, MZ, MY, p, sinFlexion ? 0.0f : rho, sinFlexion ? 0.0f : rhoY};
            // Warping stresses add to those of N and M at the flange tips, an elastic check
            // (EN 1993-1-1 6.2.7(5), 6.2.1(5)) with the elastic moduli, reduced by (1 − ρ) under
            // shear; a σw below 1 % of fy (a frame's sway twist) adds to the check above instead.
            if (const float sw = r.sigmaAlabeo[i][c]; sw > 0) {
                const bool elastico = sw >= kTorsionListada * e.fy;
                const double WzE = elastico ? ModuloReducidoCortante(std::min(p.Wz, pe.Wz[i]), rho, 0, false) : Wz;
                const double WyE = elastico ? ModuloReducidoCortante(std::min(p.Wy, pe.Wy[i]), rhoY, 0, false) : Wy;
                const double sW = gM0 * (sN + (WzE > 0 ? std::fabs(100000.0 * MZ) / WzE : 0) +
                                         (WyE > 0 ? std::fabs(100000.0 * MY) / WyE : 0) + sw);
                r.resistenciaAlabeo[i][c] = static_cast<float>(sW);
                if (sW > r.alabeo.valor) {
                    r.alabeo = {static_cast<float>(sW), i, c, true, N, MZ, MY,
                                PropiedadesReales{p.A, static_cast<float>(WzE), static_cast<float>(WyE)}, 0, 0};
                    r.sigmaW = sw;
                    r.bimomento = sw * r.seccionAlabeo.Iw / r.seccionAlabeo.omega;
                }
                S[0] = std::max(S[0], static_cast<float>(sW));
            }
            // Lateral-torsional buckling of any bar that bends about its strong axis, beam,
            // column or tie: M_Ed ≤ M_b,Rd = χLT·W·fy/γM1, as the stress γM1·M/(χLT·W).
            if (r.conVuelco && p.Wz > 0) {
                S[kRanuraVuelco] = static_cast<float>(gM1 * std::fabs(100000.0 * MZ) / (r.chiLT * p.Wz));
                if (S[kRanuraVuelco] > r.vuelco.valor) r.vuelco = {S[kRanuraVuelco], i, c, true, N, MZ, MY, p, 0};
            }

            // Flexural buckling of every compressed bar, whatever its type.
            if (!(N < kCompresion)) continue;
            // The extreme forces of the combination act together at every station of a uniform bar.
            const float Ne = std::fabs(reforzada ? N : extremos[c].N);
            const float MZe = std::fabs(reforzada ? MZ : extremos[c].MZ);
            const float MYe = std::fabs(reforzada ? MY : extremos[c].MY);
            // γM1·(N/(χ·A) + k·M/(χLT·W) + …) about z and y, as stresses (kp/cm²).
            const auto interaccion = [&](double Mz, double My) {
                const double tN = 1000.0 * Ne / p.A;
                const double tZ = p.Wz > 0 ? 100000.0 * Mz / (r.chiLT * p.Wz) : 0;
                const double tY = p.Wy > 0 ? 100000.0 * My / p.Wy : 0;
                return std::array<float, 2>{
                    static_cast<float>(gM1 * (tN / r.chi.chiZ + r.cm.CmZ[c] * r.k.kZ[c] * tZ +
                                              r.alfa.alfaY * r.k.kY[c] * r.cm.CmY[c] * tY)),
                    static_cast<float>(gM1 * (tN / r.chi.chiY + r.kzy[c] * tZ + r.k.kY[c] * r.cm.CmY[c] * tY))};
            };
            const std::array<float, 2> miembro = interaccion(MZe, MYe);
            S[1] = miembro[0];
            S[2] = miembro[1];
            for (int k = 1; k <= 2; ++k)
                if (S[k] >= r.g[k].valor) r.g[k] = {S[k], i, c, true, Ne, MZe, MYe, p, 0};
            // The same with this station's own moments: where along the bar the check is spent.
            const std::array<float, 2> aqui = interaccion(std::fabs(MZ), std::fabs(MY));
            r.pandeoEstacion[i] = std::max({r.pandeoEstacion[i], aqui[0], aqui[1]});
        }
    r.excedeCortante = r.UsoCortante() > 1;
}

std::array<float, kEstaciones> IndicesEstaciones(const ResultadoCTE& r, int T, float fy) {
    const float f = fy != 0 ? fy : 1;
    const int n = std::clamp(T, 0, kColumnasCombinacion);
    // Buckling in proportion to the station's own moments, scaled so that its
    // largest is the member's value: the bar's largest ratio stays the listing's.
    float miembro = 0, estacion = 0;
    for (int i = 0; i < kEstaciones; ++i) {
        estacion = std::max(estacion, r.pandeoEstacion[i]);
        for (int c = 0; c < n; ++c) miembro = std::max({miembro, std::fabs(r.S[i][c][1]), std::fabs(r.S[i][c][2])});
    }
    const float k = estacion > 0 ? miembro / estacion : 0;
    std::array<float, kEstaciones> v{};
    for (int i = 0; i < kEstaciones; ++i) {
        float x = k * r.pandeoEstacion[i];
        for (int c = 0; c < n; ++c)
            for (const int ranura : {0, kRanuraCortante, kRanuraVuelco, kRanuraTorsion})
                x = std::max(x, std::fabs(r.S[i][c][ranura]));
        v[i] = x / f;
    }
    return v;
}

UnidadesTexto UnidadesTexto::De(int16_t sistema, const UnidadesListado& u) {
    UnidadesTexto t;
    t.uS = u.uS;
    t.uF = u.uF;
    t.fS = u.kS;
    t.fV = u.kF;
    if (sistema != 0) {  // N, mm², N·mm, mm³
        t.fN = 1000.0 * u.kF;
        t.fA = 100;
        t.fM = 1e6 * u.kF;
        t.fW = 1000;
    }
    return t;
}

TextosCTE TextosComprobacionCTE(const EntradaCTE& e, const ResultadoCTE& r, const UnidadesTexto& u) {
    TextosCTE t;
    const auto fuerza = [&](double N, int d) { return R(std::fabs(u.fN * N), d); };
    const auto momento = [&](double M, int d) { return R(std::fabs(u.fM * M), d); };
    const auto modulo = [&](double W) { return R(u.fW * W, 0); };
    const auto area = [&](double A) { return R(u.fA * A, 1); };
    const auto final = [&](double S) { return R(u.fS * S, 0); };
    // γM0 = γM1 = 1.05, or 1 in fire.
    const std::string g0 = e.fuego.enFuego ? "1.00x(" : "1.05x(", g1 = g0;

    // The shear of the governing station against its resistance, the larger of both directions.
    double V = 0, Vpl = 0;
    if (r.g[0].hay) {
        const Gobernante& g = r.g[0];
        V = std::fabs((*e.F)(g.estacion, g.combinacion, kCortantePlano)), Vpl = r.VplRd;
        const double Vf = std::fabs((*e.F)(g.estacion, g.combinacion, kCortanteFuera));
        if (r.VplRdFuera > 0 && !(Vpl > 0 && V / Vpl >= Vf / r.VplRdFuera)) V = Vf, Vpl = r.VplRdFuera;
    }
    if (r.g[0].hay && Vpl > 0 && V > Vpl && r.g[0].valor <= static_cast<float>(e.fy * V / Vpl)) {
        // Beyond Vpl,Rd: the station's value is the shear ratio as a stress, fy·VEd/Vpl,Rd.
        t.resistencia = "fy x Ved/Vpl,Rd = " + final(e.fy) + "x" + R(u.fV * V, 2) + "/" + R(u.fV * Vpl, 2) + " =" +
                        final(r.g[0].valor) + " " + u.uS;
    } else if (r.g[0].hay) {
        const Gobernante& g = r.g[0];
        // The section's modulus, reduced by the bending–shear interaction: W − ρ·Wv of a
        // plastic modulus with its shear area's part Wv, W·(1 − ρ) of any other.
        const auto reducido = [&](double W, double rho, double Wv, bool plastico) {
            if (!(rho > 0)) return modulo(W);
            if (plastico && Wv > 0) return "(" + modulo(W) + "-" + R(rho, 2) + "x" + modulo(Wv) + ")";
            return "(" + modulo(W) + "x" + R(std::max(1.0 - rho, kFlexionResidual), 2) + ")";
        };
        const auto& clases = r.clases;
        t.resistencia = g0 + fuerza(g.N, 0) + "/" + area(g.p.A);
        if (std::fabs(g.MZ) > kMomentoNulo)
            t.resistencia += " + " + momento(g.MZ, 0) + "/" +
                             reducido(g.p.Wz, g.rho, r.WvPlano, clases.fuerte[g.estacion][g.combinacion] <= 2);
        if (std::fabs(g.MY) > kMomentoNulo)
            t.resistencia += " + " + momento(g.MY, 0) + "/" +
                             reducido(g.p.Wy, g.rhoY, r.WvFuera, clases.debil[g.estacion][g.combinacion] <= 2);
        t.resistencia += ") =" + final(g.valor) + " " + u.uS;
    }
    const auto partZ = [&](const Gobernante& g) {
        return e.b->VUELCO != 0 ? "(" + modulo(g.p.Wz) + " x " + R(r.chiLT, 2) + " )" : modulo(g.p.Wz);
    };
    if (r.g[1].hay) {
        const Gobernante& g = r.g[1];
        const int c = g.combinacion;
        t.pandeoZ = g1 + fuerza(g.N, 0) + "/(" + R(r.chi.chiZ, 2) + "x" + area(g.p.A) + "))" + " + " +
                    R(r.cm.CmZ[c], 2) + "x" + R(r.k.kZ[c], 2) + "x" + momento(g.MZ, 0) + " / " + partZ(g) + " + " +
                    R(r.alfa.alfaY, 1) + "x" + R(r.k.kY[c], 2) + "x" + R(r.cm.CmY[c], 2) + "x" + momento(g.MY, 2) + "/" +
                    modulo(g.p.Wy) + ") = " + final(g.valor) + " " + u.uS;
    }
    if (r.g[2].hay) {
        const Gobernante& g = r.g[2];
        const int c = g.combinacion;
        const double CmK = r.cm.CmZ[c] * r.k.kZ[c];
        const double alfaZ = CmK > 0 ? r.kzy[c] / CmK : r.alfa.alfaZ;
        t.pandeoY = g1 + fuerza(g.N, 0) + "/(" + R(r.chi.chiY, 2) + "x" + area(g.p.A) + "))" + " + " + R(alfaZ, 2) +
                    "x" + R(r.cm.CmZ[c], 2) + "x" + R(r.k.kZ[c], 2) + "x" + momento(g.MZ, 0) + "/" + partZ(g) + " + " +
                    R(r.k.kY[c], 2) + "x" + R(r.cm.CmY[c], 2) + "x" + momento(g.MY, 2) + "/" + modulo(g.p.Wy) + ") = " +
                    final(g.valor) + " " + u.uS;
    }
    const auto situacion = [&](const Gobernante& g) {
        return "Sección (" + std::to_string(g.estacion) + "/20);  " + "  Combinación :" +
               std::to_string(g.combinacion + 1) + ";" + "       Clases: Z=" +
               std::to_string(r.clases.fuerte[g.estacion][g.combinacion]) + "   Y=" +
               std::to_string(r.clases.debil[g.estacion][g.combinacion]);
    };
    for (int k = 0; k < 3; ++k)
        if (r.g[k].hay) t.situacion[k] = situacion(r.g[k]);
    if (r.conVuelco && r.vuelco.hay) {
        // M_b,Rd = χLT·W·fy/γM1 against the governing M_Ed, with Mcr and λ̄LT that give χLT.
        const Gobernante& g = r.vuelco;
        const std::string uM = u.uF + "·m";
        const double McrTm = r.Mcr / 100000;  // kp·cm to t·m
        const double MbRd = r.chiLT * g.p.Wz * e.fy / FactorParcial(e, kGammaM1) / 100000;
        t.vuelco = "Pandeo lateral :  Mcr =" + R(u.fV * McrTm, 2) + " " + uM + "   lambda LT =" + R(r.lambdaLT, 3) +
                   "   chi LT =" + R(r.chiLT, 3) + "   Mb,Rd =" + R(u.fV * MbRd, 2) + " " + uM;
        t.comprobacionVuelco =
            g1 + momento(g.MZ, 0) + "/(" + R(r.chiLT, 3) + "x" + modulo(g.p.Wz) + ")) = " + final(g.valor) + " " + u.uS;
        t.situacionVuelco = situacion(g);
        t.longitudVuelco = COMPSEC2::LineasLongitudVuelco(e.b->VUELCO, e.b->LONGITUD, false);
    } else if (!r.conVuelco && e.b->VUELCO == 0 && EsSeccionDobleT(e.ds->TipoSeccion)) {
        t.vuelco = COMPSEC2::kSinLongitudVuelco;
    }
    const auto porcentaje = [](double VEd, double VplRd) {
        return std::to_string(PorcentajeAprovechamiento(VplRd > 0 ? VEd / VplRd : 0));
    };
    t.cortante = "Cortante : Ved =" + R(u.fV * r.VEd, 2) + " " + u.uF + "   Vpl,Rd =" + R(u.fV * r.VplRd, 2) + " " + u.uF +
                 "   (" + porcentaje(r.VEd, r.VplRd) + "%)";
    // Shear across the plane of bending, when the frame gives any that the text can show (0.01 t).
    if (r.VEdFuera >= 0.005)
        t.cortante += "   fuera del plano: Ved =" + R(u.fV * r.VEdFuera, 2) + " " + u.uF + "   Vpl,Rd =" +
                      R(u.fV * r.VplRdFuera, 2) + " " + u.uF + "   (" + porcentaje(r.VEdFuera, r.VplRdFuera) + "%)";
    if (r.rhoMaximo > 0) t.cortante += "   Interacción flector-cortante: rho =" + R(r.rhoMaximo, 2);
    if (r.excedeCortante) t.cortante += "   Cortante superior a la resistencia plástica";

    // St Venant torsion: τt,Ed = Ted/Wt against τRd = fy/(√3·γM0), with the section's Wt.
    const SeccionTorsion& st = r.seccionTorsion;
    const std::string uM = u.uF + "·m";
    if (r.torsion.hay && r.usoTorsion >= kTorsionListada) {
        const Gobernante& g = r.torsion;
        const double L = std::sqrt(u.fA);  // cm to the text's length
        const std::string uW = u.fW == 1 ? " cm3" : " mm3";
        const std::string Wt = st.D > 0    ? "Wt = 2xIt/D = 2x" + R(u.fA * u.fA * st.It, 0) + "/" + R(L * st.D, 2)
                               : st.cerrada ? "Wt = 2xAmxt = 2x" + area(st.Am) + "x" + R(L * st.t, 2)
                               : st.alfa > 0 ? "Wt = alfa x h x b2 = " + R(st.alfa, 3) + "x" + R(L * st.h, 2) + "x" +
                                                   R(L * st.tmax, 2) + "^2"
                                            : "Wt = It/tmax = " + R(u.fA * u.fA * st.It, 1) + "/" + R(L * st.tmax, 2);
        t.torsion = "Torsión : Ted =" + R(u.fV * g.TEd, 3) + " " + uM + "   " + Wt + " =" + modulo(st.Wt) + uW +
                    "   tau t =" + final(100000.0 * g.TEd / st.Wt) + " " + u.uS + "   fy/(1.73x" + g0.substr(0, 4) +
                    ") =" + final(r.tauRd) + " " + u.uS + "   (" + std::to_string(PorcentajeAprovechamiento(r.usoTorsion)) +
                    "%)";
        t.situacionTorsion = situacion(g);
    } else if (r.torsionSinDatos) {
        t.torsion = "Torsión : Ted =" + R(u.fV * r.torsion.TEd, 3) + " " + uM +
                    " sin comprobar: la serie no da las paredes ni el módulo de torsión de su sección";
    }
    // Warping of an open section under a listed torsion: the ends' assumption, B and σw =
    // B·ω/Iw, and the elastic check with σw where it is of any note.
    const SeccionAlabeo& sa = r.seccionAlabeo;
    const bool conAlabeo = r.alabeo.hay && r.sigmaW >= kTorsionListada * e.fy;
    if (sa.hay && ((r.torsion.hay && r.usoTorsion >= kTorsionListada) || conAlabeo)) {
        const double L = std::sqrt(u.fA);  // cm to the text's length
        const auto extremo = [&](int k) { return r.alabeoLibre[k] ? "libre" : "impedido"; };
        t.alabeo = std::string("Alabeo : ") + extremo(0) + " en el origen, " + extremo(1) +
                   " en el extremo (impedido en empotramientos y nudos r\xEDgidos; libre en extremos libres o "
                   "articulados)";
        if (conAlabeo) {
            const Gobernante& g = r.alabeo;
            const bool cm = u.fW == 1;
            t.bimomento = "Bimomento : k =" + R(100 * sa.k, 3) + " 1/m   B =" +
                          R(r.bimomento * u.fM / 100000 * L, 0) + (cm ? " kp\xB7" "cm2" : " N\xB7mm2") + "   w =" +
                          R(L * L * sa.omega, 1) + (cm ? " cm2" : " mm2") + "   Iw =" + R(std::pow(L, 6) * sa.Iw, 0) +
                          (cm ? " cm6" : " mm6") + "   sigma w = Bxw/Iw =" + final(r.sigmaW) + " " + u.uS;
            t.comprobacionAlabeo = g0 + fuerza(g.N, 0) + "/" + area(g.p.A) + " + " + momento(g.MZ, 0) + "/" +
                                   modulo(g.p.Wz);
            if (std::fabs(g.MY) > kMomentoNulo) t.comprobacionAlabeo += " + " + momento(g.MY, 0) + "/" + modulo(g.p.Wy);
            t.comprobacionAlabeo += " + " + final(r.sigmaW) + ") =" + final(g.valor) + " " + u.uS + "   (el\xE1stica con alabeo)";
            t.situacionAlabeo = situacion(g);
        } else if (r.alabeoLibre[0] && r.alabeoLibre[1]) {
            t.alabeo += ": torsi\xF3n uniforme, sin bimomento";
        }
    } else if (r.torsion.hay && r.usoTorsion >= kTorsionListada && e.ds->NumeroPerfiles > 1 &&
               (EsSeccionDobleT(e.ds->TipoSeccion) || e.ds->TipoSeccion == static_cast<int16_t>(TipoSeccionSerie::SeccionU))) {
        t.alabeo = "Alabeo : no comprobado en una barra de varios perfiles (tensiones de alabeo sin calcular)";
    }
    // Shear with torsion: VEd ≤ Vpl,T,Rd written as the share of both, with its ratio.
    if (r.usoCortanteTorsion > 0 && r.usoTorsion >= kTorsionListada) {
        const std::string a = R(u.fV * r.VEdTorsion, 2) + "/" + R(u.fV * r.VplRdTorsion, 2);
        const std::string uT = R(r.uTCortante, 3), uso = std::to_string(PorcentajeAprovechamiento(r.usoCortanteTorsion));
        const double x = r.VplRdTorsion > 0 ? r.VEdTorsion / r.VplRdTorsion : 0;
        t.cortanteTorsion = st.abierta ? "Cortante con torsión : (Ved/Vpl,Rd)^2 + tau t/(1.25 tau Rd) = (" + a + ")^2 + " +
                                             uT + "/1.25 =" + R(x * x + r.uTCortante / 1.25, 3) + "   (" + uso + "%)"
                                       : "Cortante con torsión : Ved/Vpl,Rd + tau t/tau Rd = " + a + " + " + uT + " =" +
                                             R(r.usoCortanteTorsion, 3) + "   (" + uso + "%)";
    }
    return t;
}

}  // namespace motor::COMPSECW2
