// Load vectors of a plane frame: self weight, uniform temperature and the
// fixed-end values of the bar loads, carried to the nodes.
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/VigaColumna.h"
#include "model/norma/PesoCubierta.h"
#include "engine/analysis/plane/CombinacionesFuego.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <filesystem>

namespace motor::VECPORW {

namespace fs = std::filesystem;
using enum FicheroTrabajo;

namespace {
constexpr double kPi = 3.141592654;
constexpr double kGrado = 0.0174532925;  // degrees to radians

// EA (t) and EI (t·m²) from kp/cm², cm² and cm⁴.
double RigidezAxil(const RegistroBarra& b) { return 10.0 * b.MATERIAL.MODULOELASTICIDAD * b.AREA / 10000.0; }
double RigidezFlexion(const RegistroBarra& b) { return 10.0 * b.MATERIAL.MODULOELASTICIDAD * b.INERCIA / 1e8; }

// Haunch lengths and area ratios at both ends: l1, c1, l2, c2, Lp.
struct TramosAxiales {
    double l1, c1, l2, c2, Lp;
};
// An end whose area ratio is zero counts as having no axial haunch: ratio 1 and length 0, so later
// divisions by c1 and c2 stay finite and its length passes to Lp. With L = 10, a 20 % start haunch
// and 150 % area, l1 = 2, c1 = 1.5 and Lp = 8.
TramosAxiales DaTramosAxiales(const RegistroBarra& b) {
    const double L = b.LONGITUD;
    double l1 = L * PorcentajeLongitudRefuerzoI(b) / 100.0, c1 = PorcentajeAreaRefuerzoI(b) / 100.0;
    double l2 = L * PorcentajeLongitudRefuerzoD(b) / 100.0, c2 = PorcentajeAreaRefuerzoD(b) / 100.0;
    if (c1 == 0) c1 = 1, l1 = 0;
    if (c2 == 0) c2 = 1, l2 = 0;
    return {l1, c1, l2, c2, L - l1 - l2};
}

// Prismatic fixed-end values of a bar: the shared kinds, the plane temperature
// and the hinge correction; under a compression N (second order) those of the
// beam-column (the thermal curvature of the clamped bar bends it nowhere).
RegistroEsfuerzosBarra Prismatica(const RegistroBarra& b, const RegistroCargaBarra& carga, double N) {
    const double L = b.LONGITUD, q = carga.INTENSIDAD, EI = RigidezFlexion(b);
    // The dimensionless beam-column parameter. Zero selects the first-order formulas, and tension
    // or a bar without bending stiffness also ends up there, which keeps the square root and the
    // division valid.
    const double u = N > 0 && EI > 0 ? L * std::sqrt(N / EI) : 0.0;
    const double al = carga.ANGULOLOCAL * kGrado, ca = std::cos(al), sa = std::sin(al);
    std::array<double, 6> v{};
    if (carga.TIPO == 6) {  // temperature: q dilatation, T1 = ANGULOLOCAL, T2 = DISTANCIA, h = LAP
        const double T1 = carga.ANGULOLOCAL, T2 = carga.DISTANCIA, h = carga.LAP;
        // The mean temperature gives the axial force and the difference across the depth h gives
        // equal and opposite end moments. A zero depth means no gradient moment instead of a
        // division by zero.
        v[0] = v[3] = RigidezAxil(b) * q * (T1 + T2) / 2;
        v[2] = h != 0 ? RigidezFlexion(b) * q * (T1 - T2) / h : 0;
        v[5] = -v[2];
    } else if (carga.TIPO >= 0 && carga.TIPO <= 5) {
        // The load is split into a part along the bar (sine) and a part across it (cosine). Type 5
        // is a moment, so its full value is passed whatever the angle.
        const double px = q * sa, py = carga.TIPO == 5 ? q : q * ca;
        v = u > 0 ? viga_columna::Empotramiento(carga.TIPO, L, carga.DISTANCIA, carga.LAP, px, py, u)
                  : EmpotramientoPrismatico(carga.TIPO, L, carga.DISTANCIA, carga.LAP, px, py);
    }
    // The values so far are those of a bar clamped at both ends. The hinge release must use the
    // same theory as the values it corrects, hence the same test on u. It also applies to
    // temperature: a hinge at one end turns the moment at the other into 1.5 times its clamped
    // value.
    if (u > 0) viga_columna::CorrigeArticulacion(static_cast<int>(b.ARTICULACION), L, u, v);
    else CorrigeArticulacion(static_cast<int>(b.ARTICULACION), L, v);
    return {float(v[0]), float(v[1]), float(v[2]), float(v[3]), float(v[4]), float(v[5])};
}

// alfa is in radians: P cos(alfa) acts across the bar and P sin(alfa) along it.
struct FuerzaPuntual {
    double P, x, alfa;
};

// End moments of the stepped bar from the simply supported end rotations (times EI).
void MomentosCartela(const RegistroBarra& b, const CoeficientesCartela& k, double th1, double th2, double& m1, double& m2) {
    const double L = b.LONGITUD;
    switch (static_cast<int>(b.ARTICULACION)) {
        case 1: m1 = 0, m2 = -3 * th2 / (L * k.B); break;
        case 2: m2 = 0, m1 = -3 * th1 / (L * k.A); break;
        case 3: m1 = m2 = 0; break;
        default:
            m1 = 36 * (0.16666 * k.C * th2 - 0.333333 * k.B * th1) / (L * k.Delta);
            m2 = 36 * (0.16666 * k.C * th1 - 0.333333 * k.A * th2) / (L * k.Delta);
    }
}

// Bars with haunches: the load as point forces on the stepped-inertia bar (20 strips).
RegistroEsfuerzosBarra ConCartelas(const RegistroBarra& b, const RegistroCargaBarra& carga) {
    const double L = b.LONGITUD, q = carga.INTENSIDAD, a = carga.DISTANCIA, c = carga.LAP, e = a + c;
    const double alfa = carga.ANGULOLOCAL * kGrado;
    std::vector<FuerzaPuntual> fuerzas;
    switch (carga.TIPO) {
        case 0:
            // Ten equal forces at the centres of ten equal strips, so the total stays q * L.
            for (int n = 1; n <= 10; ++n) fuerzas.push_back({q * L / 10, (n - 0.5) * L / 10, alfa});
            break;
        case 1: fuerzas.push_back({q, a, alfa}); break;
        case 2:
            for (int n = 1; n <= 5; ++n) fuerzas.push_back({q * c / 5, a + (n - 0.5) * c / 5, alfa});
            break;
        case 3:
        case 4: {
            const double s = c / 5;
            for (int n = 1; n <= 5; ++n) {
                // Each strip of the triangle is a rectangle R plus a small triangle T, and the
                // force goes at their common centroid. The five strips add up to 2.5 * s * q = q *
                // c / 2, the full triangle. Type 4 is the same load mirrored from the far end e.
                const double R = s * q * (n - 1) / 5, T = s * (q / 5) / 2, P = R + T;
                // A zero load or zero length would otherwise divide by zero in the centroid.
                if (P == 0) continue;
                const double d = (n - 1) * s + s * (2 * T / 3 + R / 2) / P;
                fuerzas.push_back({P, carga.TIPO == 3 ? a + d : e - d, alfa});
            }
            break;
        }
        case 5: {
            // A couple of two forces across the bar, kept inside it (a moment at an end too).
            const double x1 = std::max(a - L / 200, 0.0), x2 = std::min(a + L / 200, L);
            fuerzas.push_back({q / (x2 - x1), x1, 0});
            fuerzas.push_back({-q / (x2 - x1), x2, 0});
            break;
        }
        case 6: break;  // below
        // An unknown load type gives zero end values, the same result as in Prismatica.
        default: return {};
    }
    const CoeficientesCartela k = DaCoeficientesCartela(b);
    const double b1 = PorcentajeInerciaRefuerzoI(b) != 0 ? PorcentajeInerciaRefuerzoI(b) / 100.0 : 1.0;
    const double b2 = PorcentajeInerciaRefuerzoD(b) != 0 ? PorcentajeInerciaRefuerzoD(b) / 100.0 : 1.0;
    const double a1 = PorcentajeLongitudRefuerzoI(b) / 100.0, a2 = PorcentajeLongitudRefuerzoD(b) / 100.0;
    const TramosAxiales t = DaTramosAxiales(b);
    // Axial flexibility of the whole bar times EA: each haunch counts as its length divided by its
    // area ratio.
    const double F = t.l1 / t.c1 + t.Lp + t.l2 / t.c2;
    double r[6] = {};
    for (const FuerzaPuntual& f : fuerzas) {
        const double tt = f.P * std::cos(f.alfa), p = f.P * std::sin(f.alfa), x = f.x;
        double th1 = 0, th2 = 0;
        for (int j = 0; j < 20; ++j) {
            // Midpoint rule with strips of L/20. The inertia ratio is taken at the strip centre,
            // so a 12 % haunch stiffens the strips centred at 2.5 % and 7.5 % but not the one at
            // 12.5 %.
            const double xj = (j + 0.5) * L / 20;
            const double M0 = xj <= x ? tt * xj * (L - x) / L : tt * x * (L - xj) / L;
            const double beta = xj <= a1 * L ? b1 : xj >= (1 - a2) * L ? b2 : 1.0;
            // Unit-load integral for the rotation at the start: moment times (L - x)/L over the
            // relative inertia. The next line does the same for the far end with x/L. EI is left
            // out because it cancels in MomentosCartela.
            th1 += M0 * (L - xj) * (L / 20) / (beta * L);
            th2 += M0 * xj * (L / 20) / (beta * L);
        }
        double m1, m2;
        MomentosCartela(b, k, th1, th2, m1, m2);
        double Na, Nb;
        // An axial force is shared between the ends by flexibility: each end takes the part of F
        // lying on the other side of the force. Na - Nb = p holds in each branch. Without
        // haunches, L = 10 and x = 2 give Na = 0.8p and Nb = -0.2p.
        if (x <= t.l1) {
            Na = p * ((t.l1 - x) / t.c1 + t.Lp + t.l2 / t.c2) / F, Nb = Na - p;
        } else if (x <= t.l1 + t.Lp) {
            Na = p * ((t.l1 + t.Lp - x) + t.l2 / t.c2) / F, Nb = Na - p;
        } else {
            Nb = -p * ((x - t.l1 - t.Lp) / t.c2 + t.Lp + t.l1 / t.c1) / F, Na = Nb + p;
        }
        r[0] += Na, r[3] += Nb;
        // Shears are the simply supported reactions plus the couple of the two end moments over L.
        // For a symmetric load on a symmetric bar m1 = m2 and the correction vanishes.
        r[1] += tt * (L - x) / L - (m1 - m2) / L;
        r[4] += -tt * x / L - (m1 - m2) / L;
        r[2] += m1, r[5] += -m2;
    }
    if (carga.TIPO == 6) {
        // Temperature on a stepped bar: axial restraint through the axial factor, and the
        // free thermal curvature κ, whose simply supported end rotations are κL/2 whatever the inertia.
        const double T1 = carga.ANGULOLOCAL, T2 = carga.DISTANCIA, h = carga.LAP;
        const double N = FactorAxialCartelas(b) * RigidezAxil(b) * q * (T1 + T2) / 2;
        const double kappa = h != 0 ? q * (T1 - T2) / h : 0;
        // With this sign a prismatic bar gives m1 = EIκ, so the moments agree with the temperature
        // branch of Prismatica.
        const double th = -RigidezFlexion(b) * kappa * L / 2;
        double m1, m2;
        MomentosCartela(b, k, th, th, m1, m2);
        r[0] += N, r[3] += N;
        r[1] += -(m1 - m2) / L, r[4] += -(m1 - m2) / L;
        r[2] += m1, r[5] += -m2;
    }
    return {float(r[0]), float(r[1]), float(r[2]), float(r[3]), float(r[4]), float(r[5])};
}

}  // namespace

// Values for a bar clamped at both ends, in the order N1, V1, M1, N2, V2, M2. px acts along the
// bar and py across it; a is the distance from the start and c the loaded length. L must not be
// zero, which ValoresEmpotramiento checks first. A downward-type load has M1 negative and M2
// positive: py = 1.2 over L = 5 gives V1 = 3, M1 = -2.5, V2 = -3, M2 = 2.5.
std::array<double, 6> EmpotramientoPrismatico(int tipo, double L, double a, double c, double px, double py) {
    const double e = a + c;
    double N1 = 0, V1 = 0, M1 = 0, N2 = 0, V2 = 0, M2 = 0;
    switch (tipo) {
        case 0:
            N1 = px * L / 2, V1 = py * L / 2, M1 = -py * L * L / 12;
            N2 = -N1, V2 = -V1, M2 = -M1;
            break;
        case 1:
            N1 = px * (L - a) / L;
            // With py = 16, L = 4 and a = 1: V1 = 16 * 9 * 6 / 64 = 13.5, M1 = -9, V2 = -2.5 and
            // M2 = 3.
            V1 = py * (L - a) * (L - a) * (L + 2 * a) / (L * L * L);
            M1 = -py * a * (L - a) * (L - a) / (L * L);
            N2 = N1 - px, V2 = V1 - py;
            M2 = py * a * a * (L - a) / (L * L);
            break;
        case 2: {
            // Integral of x (L - x)² / L² between x1 and x2, that is, the point load moment summed
            // over the loaded stretch. M2 reuses it with distances measured from the other end.
            // Over the whole bar it gives L²/12.
            auto momento = [&](double x1, double x2) {
                return (6 * L * L * (x2 * x2 - x1 * x1) - 8 * L * (std::pow(x2, 3) - std::pow(x1, 3)) +
                        3 * (std::pow(x2, 4) - std::pow(x1, 4))) / (12 * L * L);
            };
            N1 = px * c * (L - a - c / 2) / L;
            V1 = py * (2 * c * L - 2 * (std::pow(e, 3) - std::pow(a, 3)) / L + (std::pow(e, 4) - std::pow(a, 4)) / (L * L)) /
                 (2 * L);
            M1 = -py * momento(a, e);
            N2 = N1 - px * c, V2 = V1 - py * c;
            M2 = py * momento(L - e, L - a);
            break;
        }
        case 3: {
            // The load grows from zero at a to its full value at a + c. Its resultant lies at two
            // thirds of c, and bb is the distance from there to the far end. M2 follows from
            // moment equilibrium, so it depends on V1 and M1 being set first.
            const double Wx = px * c / 2, Wy = py * c / 2, bb = L - a - 2 * c / 3;
            N1 = Wx * bb / L;
            V1 = Wy * (3 * bb * bb - c * c / 6 + a * c * c / (3 * L) + 28 * c * c * c / (135 * L) - 2 * bb * bb * bb / L) /
                 (L * L);
            M1 = Wy * (bb * bb * bb / L + c * c / 9 + 51 * c * c * c / (810 * L) - c * c * (a + c) / (6 * L) - bb * bb) / L;
            N2 = N1 - Wx, V2 = V1 - Wy;
            M2 = Wy * bb - L * V1 - M1;
            break;
        }
        case 4: {
            // The load falls from its full value at a to zero at a + c, so the resultant lies at a
            // + c/3. Over the whole bar V1 is 0.7 of the total load.
            const double Wx = px * c / 2, Wy = py * c / 2, x = a + c / 3, bb = L - x;
            N1 = Wx * bb / L;
            V1 = Wy * (3 * bb * bb + c * c / 6 - c * c * bb / (3 * L) + 2 * c * c * c / (135 * L) - 2 * bb * bb * bb / L) /
                 (L * L);
            M1 = -Wy * (bb * bb + c * c / 18 - c * c * bb / (6 * L) + c * c * c / (135 * L) - bb * bb * bb / L) / L;
            N2 = -Wx * x / L;
            V2 = -Wy * (3 * x * x + c * c / 6 - c * c * x / (3 * L) - 2 * c * c * c / (135 * L) - 2 * x * x * x / L) / (L * L);
            M2 = Wy * (x * x + c * c / 18 - c * c * x / (6 * L) - c * c * c / (135 * L) - x * x * x / L) / L;
            break;
        }
        case 5:
            // The shear is the same at both ends because a moment has no resultant force. At
            // midspan V1 = 1.5 py / L and both end moments are -py / 4.
            V1 = 6 * py * a * (L - a) / (L * L * L);
            M1 = py * (L * L - 4 * a * L + 3 * a * a) / (L * L);
            V2 = V1;
            M2 = py - L * V1 - M1;
            break;
        default: break;
    }
    return {N1, V1, M1, N2, V2, M2};
}

// Releases clamped end moments: 1 frees the start, 2 the far end, 3 both; other values leave v as
// it is. A single release carries half the moment to the other end. With q = 12 and L = 2,
// releasing the start turns V1 = 12, M1 = -4, V2 = -12, M2 = 4 into 9, 0, -15, 6. The released
// moment is zeroed last because the other corrections read it.
void CorrigeArticulacion(int articulacion, double L, std::array<double, 6>& v) {
    double &V1 = v[1], &M1 = v[2], &V2 = v[4], &M2 = v[5];
    if (articulacion == 1) {
        V1 += 3 * M1 / (2 * L), V2 += 3 * M1 / (2 * L), M2 -= M1 / 2, M1 = 0;
    } else if (articulacion == 2) {
        V1 += 3 * M2 / (2 * L), V2 += 3 * M2 / (2 * L), M1 -= M2 / 2, M2 = 0;
    } else if (articulacion == 3) {
        V1 += (M1 + M2) / L, V2 += (M1 + M2) / L, M1 = M2 = 0;
    }
}

// Only the haunch lengths decide; the inertia and area ratios may still be zero and are then taken
// as 1 where they are used.
bool TieneCartelas(const RegistroBarra& b) { return PorcentajeLongitudRefuerzoI(b) != 0 || PorcentajeLongitudRefuerzoD(b) != 0; }

// End flexibilities relative to a prismatic bar: A for the start, B for the far end and C for the
// coupling. Haunches of zero length or ratio 1 give 1, 1, 1 and Delta = 3. The zero inertia ratio
// is replaced by 1 before it becomes a divisor.
CoeficientesCartela DaCoeficientesCartela(const RegistroBarra& b) {
    const double a1 = PorcentajeLongitudRefuerzoI(b) / 100.0, a2 = PorcentajeLongitudRefuerzoD(b) / 100.0;
    const double b1 = PorcentajeInerciaRefuerzoI(b) != 0 ? PorcentajeInerciaRefuerzoI(b) / 100.0 : 1.0;
    const double b2 = PorcentajeInerciaRefuerzoD(b) != 0 ? PorcentajeInerciaRefuerzoD(b) / 100.0 : 1.0;
    CoeficientesCartela k;
    k.A = 1 - 3 * a1 * (0.33333 * a1 * a1 + 1 - a1) * (b1 - 1) / b1 - a2 * a2 * a2 * (b2 - 1) / b2;
    k.B = 1 - 3 * a2 * (0.33333 * a2 * a2 + 1 - a2) * (b2 - 1) / b2 - a1 * a1 * a1 * (b1 - 1) / b1;
    k.C = 1 - 3 * a1 * a1 * (1 - 0.66666 * a1) * (b1 - 1) / b1 - 3 * a2 * a2 * (1 - 0.666666 * a2) * (b2 - 1) / b2;
    k.Delta = 4 * k.A * k.B - k.C * k.C;
    return k;
}

// Axial stiffness relative to the prismatic bar, always 1 without haunches. A haunch over 20 % of
// the length with double area gives 1 / (0.8 + 0.2 / 2) = 1.11.
double FactorAxialCartelas(const RegistroBarra& b) {
    if (!TieneCartelas(b) || b.LONGITUD <= 0) return 1.0;
    const TramosAxiales t = DaTramosAxiales(b);
    const double L = b.LONGITUD;
    return 1.0 / (t.Lp / L + t.l1 / (L * t.c1) + t.l2 / (L * t.c2));
}

// Single entry for the end values of one load. A bar of zero length gives zeros, which protects
// the divisions by L in both branches. The compression takes effect on prismatic bars; haunched
// bars are solved without it.
RegistroEsfuerzosBarra ValoresEmpotramiento(const RegistroBarra& b, const RegistroCargaBarra& q, double compresion) {
    if (b.LONGITUD <= 0) return {};
    return TieneCartelas(b) ? ConCartelas(b, q) : Prismatica(b, q, compresion);
}

// Returns degrees, turned half a circle from the direction (c, s). VECPORM builds sine and cosine
// from MENOR minus MAYOR, so the result points from MENOR to MAYOR. Zeros become tiny positive
// numbers to allow the division, which also picks the quadrant: s = 0 with c = -1 gives 360, not
// 0.
double AnguloBarra(double s, double c) {
    if (s == 0) s = 1e-18;
    if (c == 0) c = 1e-18;
    const double phi = std::atan(s / c) * 180 / kPi;
    double b = 0;
    if (s >= 0 && c >= 0) b = 180 + phi;
    if (s >= 0 && c <= 0) b = 360 + phi;
    if (s <= 0 && c <= 0) b = phi;
    if (s <= 0 && c >= 0) b = 180 + phi;
    return b;
}

// Negative counts are taken as zero, so the vector size cannot wrap around to a huge number.
void InicializaFicheroEsfue1(const ContextoTrabajo& c, int barras, int hipotesis) {
    std::vector<RegistroEsfuerzosBarra> ceros(static_cast<size_t>(std::max(barras, 0)) * std::max(hipotesis, 0));
    analisis_plano::GrabaEsfuerzosTodos(c.Ruta(ESFUE1), ceros, {"InicializaFicheroEsfue1"});
}

// Both ultima and the result are last indices, not counts: -1 means no loads. Loads with zero
// intensity or without a positive load case are dropped and the rest keep their order.
int32_t DepuraCargasBarra(int32_t ultima, std::vector<RegistroCargaBarra>& cargas, bool espacial) {
    std::vector<RegistroCargaBarra> quedan;
    for (int32_t i = 0; i <= ultima && i < static_cast<int32_t>(cargas.size()); ++i) {
        RegistroCargaBarra q = cargas[i];
        // Absolute values are added so that components of opposite sign cannot cancel and make a
        // real load look empty. The kept record carries this sum as its intensity.
        if (espacial) q.INTENSIDAD = std::fabs(q.CX) + std::fabs(q.CY) + std::fabs(q.CZ);
        if (q.INTENSIDAD == 0 || q.HIPOTESIS <= 0) continue;
        quedan.push_back(q);
    }
    cargas = std::move(quedan);
    return static_cast<int32_t>(cargas.size()) - 1;
}

// Types 1 and 2 need a plate with length, width and thickness; if any of them is zero the
// reinforcement is cleared. Type 3 is cleared when the depth ratio is 1.
void CorrigeRefuerzos(RegistroBarra& r) {
    if (int(r.LPLATABI) * r.APLATABI * r.EPLATABI == 0 && (r.TIREFI == 1 || r.TIREFI == 2)) r.TIREFI = 0;
    if (int(r.LPLATABD) * r.APLATABD * r.EPLATABD == 0 && (r.TIREFD == 1 || r.TIREFD == 2)) r.TIREFD = 0;
    if (r.RELACIONHMAXHMIN == 1) {
        if (r.TIREFI == 3) r.TIREFI = 0;
        if (r.TIREFD == 3) r.TIREFD = 0;
    }
}

// k = -1 reads the project's bar; other values read the numbered copy. The reinforcement is
// corrected on both paths, so the record in memory can differ from the one in the file.
void LeebarraCalculo(const ContextoTrabajo& c, int16_t n, RegistroBarra& r, bool progreso, int k) {
    if (k == -1) {
        COMMESUP::Leebarra(c, n, r, progreso);
    } else {
        Etiqueta e{"LeebarraCalculo", n};
        if (progreso) analisis_plano::MuestraProgreso(c, " Procesando caracter\xA1sticas de la barra:" + std::to_string(n));
        LeeRegistro(c.Ruta(BARRASNumerado, k), posicion::Barra(n, e), kLargoRegistroBarra, r, e);
    }
    CorrigeRefuerzos(r);
}

void GrababarraCalculo(const ContextoTrabajo& c, int16_t n, const RegistroBarra& r, bool progreso, int k) {
    if (k == -1) {
        COMMESUP::Grababarra(c, n, r, progreso);
        return;
    }
    // The literal is split because a hexadecimal escape takes in all hex digits that follow, and
    // the d of the second half is one.
    Etiqueta e{"M\xA2" "dulo GrababarraCalculo", n};
    GrabaRegistro(c.Ruta(BARRASNumerado, k), posicion::Barra(n, e), r, e);
}

void CopiaEsfue(const ContextoTrabajo& c, int k) {
    if (const int error = AlmacenTrabajo::Copia(c.Ruta(ESFUE1), c.Ruta(ESFUENumerado, k)))
        throw ErrorMotor("CopiaEsfue", CodigoDeSistema(error, true));
}

double PesoPropio(const RegistroBarra& r) {
    const RegistroMaterial& m = r.MATERIAL;
    const double rho = norma::DensidadPesoPropio(m.DENSIDAD, m.TIPOMATERIAL, m.TMA);
    // Cuts, does not round, to six decimals: a product of 12.3456789 before the factor 1000 gives
    // 0.012345. A very light bar can end as 0, and VECPORM then generates no load for it.
    return std::trunc(1000 * r.AREA * norma::kUnionesBarras * rho * 0.0001) / 1e6;
}

EntradaVectores LeeEntradaVectores(ContextoTrabajo& c, Tradpor2::CopiaEscrita* escrita) {
    EntradaVectores e;
    Tradpor2::LEEDATOS1Calculo(c);
    // What the copy handed over serves when it is what its files hold for these counts.
    const bool entregada = escrita && escrita->hay && escrita->barras.size() == static_cast<size_t>(std::max(c.generales.Barras(), 0)) &&
                           escrita->cargasNudo.size() == static_cast<size_t>(std::max(c.generales.Nudos(), 0));
    // The handed-over bars are moved, not copied, so the caller's copy is spent after this.
    e.barrasProyecto = entregada ? std::move(escrita->barras)
                                 : analisis_plano::LeeBarras(c, BARRAS, c.generales.Barras(), {"Leebarra"});
    for (auto& b : e.barrasProyecto) CorrigeRefuerzos(b);
    // The second-order copies: the combinations, then their fire twins when the run has them.
    e.numeroCombinaciones = static_cast<int16_t>(
        Tradpor2::AnadeCombinacionesFuego(c, e.combinaciones, COMMESUP::Leecombi(c, e.combinaciones)));
    // Loads with PROCEDENCIA 2 are the self weight that an earlier VECPORM generated. Zeroing them
    // makes DepuraCargasBarra drop them; otherwise the self weight would count twice when VECPORM
    // generates it again.
    int32_t ultima = Tradpor2::Leecarba1(c, e.cargas);
    for (auto& q : e.cargas)
        if (q.PROCEDENCIA == 2) q.INTENSIDAD = 0;
    DepuraCargasBarra(ultima, e.cargas);
    // Each second-order copy takes the loads of its own combination: found once here.
    e.cargasDeCaso.resize(kRanurasHipotesis);
    // These lists hold positions in e.cargas, so they are built after the purge and e.cargas must
    // not be reordered later. A load of case 2 goes to cargasDeCaso[1], which copy k = 1 reads.
    for (size_t i = 0; i < e.cargas.size(); ++i) {
        const int h = e.cargas[i].HIPOTESIS;
        if (h >= 1 && h <= kRanurasHipotesis) e.cargasDeCaso[h - 1].push_back(static_cast<int32_t>(i));
    }
    if (entregada)
        e.cargasNudo = std::move(escrita->cargasNudo);
    else
        Tradpor2::LeeNUDCA1Calculo(c, e.cargasNudo);
    // Emptied whether it was used or not, so a later call cannot take it for current data.
    if (escrita) *escrita = {};
    FERRISWIN::LeeTEMPER(c, e.temperatura);
    return e;
}

void GrabaBarrasCopia(const ContextoTrabajo& c, int k, const EntradaVectores& e,
                      const std::vector<analisis_plano::GeometriaBarra>& geometria) {
    const Etiqueta eb{"M\xA2" "dulo GrababarraCalculo"};
    analisis_plano::GrabaGeometriaBarras(c.Ruta(BARRASNumerado, k),
                                         e.bytesBarras.empty() ? analisis_plano::BytesBarras(e.barrasProyecto) : e.bytesBarras,
                                         geometria, eb);
}

void GrabaEsfuerzosCopia(const ContextoTrabajo& c, int k, const std::vector<RegistroEsfuerzosBarra>& propios,
                         int combinaciones, std::vector<RegistroEsfuerzosBarra>* espacio) {
    // ESFUE.k has every combination's slot; only its own carries values.
    std::vector<RegistroEsfuerzosBarra> propio;
    std::vector<RegistroEsfuerzosBarra>& todos = espacio ? *espacio : propio;
    const size_t registros = propios.size() * static_cast<size_t>(std::max(combinaciones, 0));
    // Room that already has the right size is not cleared here: it must arrive full of zeros, as
    // the last loop leaves it.
    if (todos.size() != registros) todos.assign(registros, {});
    // Slots run by bar, then by combination: with 4 combinations, bar 3 of copy 2 goes to 3 * 4 +
    // 2 = 14. k must not be negative; a k beyond the last combination writes a file of zeros.
    if (k < combinaciones)
        for (size_t b = 0; b < propios.size(); ++b) todos[b * combinaciones + k] = propios[b];
    analisis_plano::GrabaEsfuerzosTodos(c.Ruta(ESFUENumerado, k), todos, {"VECPORM"});
    // All zeros again for the next copy that uses the same room.
    if (k < combinaciones)
        for (size_t b = 0; b < propios.size(); ++b) todos[b * combinaciones + k] = {};
}

void GrabaCopia(const ContextoTrabajo& c, int k, const EntradaVectores& e,
                const std::vector<analisis_plano::GeometriaBarra>& geometria,
                const std::vector<RegistroEsfuerzosBarra>& propios, int combinaciones,
                std::vector<RegistroEsfuerzosBarra>* espacio) {
    GrabaBarrasCopia(c, k, e, geometria);
    GrabaEsfuerzosCopia(c, k, propios, combinaciones, espacio);
}

// With k < 0 it solves the given load cases on the stored geometry and writes the first-order
// files. With k >= 0 it takes one combination on the geometry of nudos, returns its results and
// writes them only if grabaCopia is set. The steps depend on each other: geometry, angles, loads,
// end values, then node vector.
SalidaVectores VECPORM(ContextoTrabajo& c, int k, const EntradaVectores& e, const TablasNudos& nudos, bool grabaCopia,
                       bool pesoPropioCompleto, std::vector<RegistroBarra>* barrasAnteriores, bool aplazaCargas,
                       const std::vector<double>* compresiones) {
    DatosGenerales& d = c.generales;
    analisis_plano::MuestraProgreso(c, "PROGRAMA 1. CICLO DE CALCULO " + TextoImpresion(d.DD[7], 7));
    if (d.DD[7] == 11) analisis_plano::MuestraProgreso(c, "PROGRAMA 1. CICLO DE CALCULO FINAL.");
    if (d.CC6 == 1) d.DD[7] = 11;
    // The larger of the two counts, the same limit the self weight loop below uses.
    if (k >= 0) d.H6 = static_cast<float>(std::max<int>(e.numeroCombinaciones, d.T7));
    const int n0 = d.Barras(), n1 = d.Nudos(), h6 = d.HipotesisMaxima();
    SalidaVectores s;
    s.hipotesis = h6;
    if (k >= 0 && barrasAnteriores && barrasAnteriores->size() == e.barrasProyecto.size()) {
        // The copy differs from the project's bars in the geometry below only.
        s.barras = std::move(*barrasAnteriores);
        for (size_t b = 0; b < s.barras.size(); ++b) {
            RegistroBarra& r = s.barras[b];
            const RegistroBarra& p = e.barrasProyecto[b];
            // These are the fields the loop below may change. Without restoring ANULA, a bar
            // cancelled for zero length in the previous copy would stay cancelled in this one.
            r.ANULA = p.ANULA, r.LONGITUD = p.LONGITUD, r.COSENO = p.COSENO, r.SENO = p.SENO;
        }
    } else {
        s.barras = e.barrasProyecto;
    }
    if (static_cast<int>(s.barras.size()) != n0) throw ErrorMotor("VECPORM", CodigoError::FueraDeRango, 0, -1, "VECPORM");
    for (int b = 0; b < n0; ++b) {
        RegistroBarra& r = s.barras[b];
        // Both node numbers are checked before they index the coordinates and, further down, the
        // load vector.
        CompruebaIndice(r.MENOR, n1, {"VECPORM", b});
        CompruebaIndice(r.MAYOR, n1, {"VECPORM", b});
        if (k < 0) continue;
        const double dx = nudos.coordenadas[3 * r.MENOR] - nudos.coordenadas[3 * r.MAYOR];
        const double dy = nudos.coordenadas[3 * r.MENOR + 1] - nudos.coordenadas[3 * r.MAYOR + 1];
        r.LONGITUD = std::sqrt(dx * dx + dy * dy);
        // A bar whose nodes coincide is cancelled instead of dividing by zero. It then gets no
        // self weight or temperature, and ValoresEmpotramiento returns zeros for its loads.
        if (r.LONGITUD == 0) {
            r.ANULA = -1;
        } else {
            r.SENO = dy / r.LONGITUD;
            r.COSENO = dx / r.LONGITUD;
        }
    }

    // Bar directions, cut to hundredths; near-vertical bars taken as vertical.
    std::vector<double> angulo(n0);
    for (int b = 0; b < n0; ++b) {
        double t = std::trunc(100 * AnguloBarra(s.barras[b].SENO, s.barras[b].COSENO)) / 100;
        // Rounds to the whole degree: an angle just under 90, cut to 89.99, becomes 90, while 89.2
        // becomes 89.
        if (t > 89 && t < 91) t = std::nearbyint(t);
        angulo[b] = t;
    }

    // The loads of this copy in their order: the given ones, then the self weight.
    // A copy keeps only its own combination's (the others add nothing to it);
    // every combination's self weight is listed when asked for.
    std::vector<RegistroCargaBarra> cargas;
    if (k < 0) {
        cargas = e.cargas;
    } else if (k < static_cast<int>(e.cargasDeCaso.size())) {
        for (int32_t i : e.cargasDeCaso[k]) cargas.push_back(e.cargas[i]);
    } else {
        // Same selection by scanning the loads, for copies beyond the slots of cargasDeCaso.
        for (const RegistroCargaBarra& q : e.cargas)
            if (q.HIPOTESIS == k + 1) cargas.push_back(q);
    }
    size_t generadas = 0;
    if (d.PESOPROPIO != 0) {
        for (int b = 0; b < n0; ++b) {
            const RegistroBarra& r = s.barras[b];
            if (r.ANULA != 0) continue;
            const double w = PesoPropio(r);
            if (w == 0) continue;
            RegistroCargaBarra q;
            q.BARRA = static_cast<int16_t>(b);
            q.TIPO = 0;
            // The bar's own angle serves as the load angle, so the weight splits by itself: a
            // vertical bar at 90 degrees takes it as axial force, a horizontal one at 360 as
            // transverse load.
            q.ANGULO = q.ANGULOLOCAL = static_cast<float>(angulo[b]);
            q.EJE = 1;
            q.PROCEDENCIA = 2;
            if (k < 0) {
                q.HIPOTESIS = 1;
                q.INTENSIDAD = static_cast<float>(w);
                s.pesoPropio.push_back(q);
                cargas.push_back(q);
                ++generadas;
            } else {
                // Each combination's self weight with its own factor of load case 1.
                for (int l = 0; l < std::max<int>(e.numeroCombinaciones, d.T7); ++l) {
                    const float factor = e.combinaciones.COEFICIENTES[0][l];
                    if (w * factor == 0) continue;
                    // Counted before the filter, so the total in N7 is the same whether or not the
                    // full list was asked for.
                    ++generadas;
                    if (!pesoPropioCompleto && l != k) continue;
                    q.HIPOTESIS = static_cast<int16_t>(l + 1);
                    q.INTENSIDAD = static_cast<float>(w * factor);
                    if (pesoPropioCompleto) s.pesoPropio.push_back(q);
                    if (l == k) cargas.push_back(q);
                }
            }
        }
    }

    // A copy holds its own combination only: one record a bar.
    const size_t columnas = k < 0 ? static_cast<size_t>(h6) : 1;
    // First order: with 4 load cases, bar 2 in case 3 is record 2 * 4 + 2 = 10. In a copy h does
    // not matter.
    auto registro = [&](int b, int h) { return static_cast<size_t>(b) * columnas + (k < 0 ? h - 1 : 0); };
    s.esfuerzos.clear();
    s.esfuerzos.resize(static_cast<size_t>(n0) * columnas);  // zeros
    auto suma = [&](int b, int h, const RegistroEsfuerzosBarra& v) {
        if (h < 1 || h > h6 || (k >= 0 && h != k + 1)) return;  // a load case outside this copy
        auto& r = s.esfuerzos[registro(b, h)];
        for (int i = 0; i < 6; ++i) r[i] += v[i];
    };

    const RegistroTemperatura& T = e.temperatura;
    if (T.VALOR != 0) {
        const int h = k < 0 ? T.HIPOTESIS : k + 1;
        // A copy scales the temperature by its combination's factor for that load case; a case
        // outside the table gives 0 and so no effect.
        const double factor = k < 0 ? 1.0
                              : (T.HIPOTESIS >= 1 && T.HIPOTESIS <= kRanurasHipotesis
                                     ? e.combinaciones.COEFICIENTES[T.HIPOTESIS - 1][k] : 0.0);
        for (int b = 0; b < n0; ++b) {
            const RegistroBarra& r = s.barras[b];
            if (r.ANULA != 0) continue;
            // The same positive value at both ends means a heated bar pushes its two nodes apart
            // once it is carried to the vector below.
            const double N = FactorAxialCartelas(r) * RigidezAxil(r) * r.MATERIAL.COEFICIENTEDILATACION * T.VALOR * factor;
            suma(b, h, {float(N), 0, 0, float(N), 0, 0});
        }
    }

    const std::string deUltima = " de " + std::to_string(static_cast<long long>(cargas.size()) - 1) + ".  Barra =";
    for (size_t i = 0; i < cargas.size(); ++i) {
        const RegistroCargaBarra& q = cargas[i];
        if (k >= 0 && q.HIPOTESIS != k + 1) continue;
        analisis_plano::MuestraProgreso(c, "Procesando carga =" + std::to_string(i) + deUltima + std::to_string(q.BARRA));
        CompruebaIndice(q.BARRA, n0, {"VECPORM", q.BARRA});
        // Without a compression for this bar the value is 0, which leads to the first-order
        // formulas.
        const double N = compresiones && static_cast<size_t>(q.BARRA) < compresiones->size() ? (*compresiones)[q.BARRA] : 0.0;
        suma(q.BARRA, q.HIPOTESIS, ValoresEmpotramiento(s.barras[q.BARRA], q, N));
    }

    // Node load vector: node loads plus the fixed-end values carried to the nodes.
    // A copy solves its own combination only: its other columns stay empty.
    const int hDesde = k < 0 ? 0 : std::min(k, h6), hHasta = k < 0 ? h6 : std::min(k + 1, h6);
    s.vector.assign(3 * static_cast<size_t>(n1), VectorHipotesis{});
    for (int n = 0; n < n1 && n < static_cast<int>(e.cargasNudo.size()); ++n)
        for (int h = hDesde; h < hHasta; ++h) {
            // Three rows per node: two forces and the moment, which is component 5 of the node
            // record. Nodes without a record keep zeros.
            s.vector[3 * n][h] = e.cargasNudo[n].CARGAS[0][h];
            s.vector[3 * n + 1][h] = e.cargasNudo[n].CARGAS[1][h];
            s.vector[3 * n + 2][h] = e.cargasNudo[n].CARGAS[5][h];
        }
    // Removes rounding residue, such as a cosine that should be zero, so it does not leak small
    // forces into the other direction.
    auto limpia = [](double v) { return std::fabs(v) < 1e-10 ? 0.0 : v; };
    for (int b = 0; b < n0; ++b) {
        const RegistroBarra& r = s.barras[b];
        const double cs = limpia(r.COSENO), sn = limpia(r.SENO);
        for (int h = hDesde; h < hHasta; ++h) {
            const auto& F = s.esfuerzos[registro(b, h + 1)];
            const double N1 = limpia(F[0]), V1 = limpia(F[1]), M1 = limpia(F[2]);
            const double N2 = limpia(F[3]), V2 = limpia(F[4]), M2 = limpia(F[5]);
            // Turns the end values from bar axes to global axes. The cosine points from MAYOR to
            // MENOR, so a horizontal bar with MENOR on the left has cs = -1: V1 = 3 and V2 = -3
            // give -3 in the second row of both nodes. Moments need no turning.
            s.vector[3 * r.MENOR][h] += float(N1 * cs - V1 * sn);
            s.vector[3 * r.MENOR + 1][h] += float(V1 * cs + N1 * sn);
            s.vector[3 * r.MENOR + 2][h] += float(M1);
            s.vector[3 * r.MAYOR][h] += float(-N2 * cs + V2 * sn);
            s.vector[3 * r.MAYOR + 1][h] += float(-V2 * cs - N2 * sn);
            s.vector[3 * r.MAYOR + 2][h] += float(M2);
        }
    }

    // Index of the last load, -1 if there are none. In a copy it counts the loads of the whole
    // project, not just those of its combination.
    d.N7 = static_cast<int32_t>(e.cargas.size() + generadas) - 1;
    if (k >= 0) {
        if (grabaCopia) GrabaCopia(c, k, e, analisis_plano::Geometrias(s.barras), s.esfuerzos, h6);
        return s;
    }
    // The first-order copy is ESFUE1 as it stands: copied, its bytes are held once.
    analisis_plano::GrabaEsfuerzosTodos(c.Ruta(ESFUE1), s.esfuerzos, {"VECPORM"});
    // Must follow the writing of ESFUE1, since it copies the file and not the values in memory.
    CopiaEsfue(c, k);
    analisis_plano::GrabaCarnu1Todos(c, s.vector);
    // The list written here includes the generated self weight marked PROCEDENCIA 2, the mark by
    // which LeeEntradaVectores discards it on the next read.
    Tradpor2::GrabaCarba1Calculo(c, d.N7, cargas, &e.barrasProyecto, aplazaCargas);
    Tradpor2::GrabaDatos1Calculo(c);
    return s;
}

}  // namespace motor::VECPORW
