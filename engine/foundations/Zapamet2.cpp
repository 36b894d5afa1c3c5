#include "engine/foundations/Zapamet2.h"

#include "engine/listings/BRISVANW.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/comun/MENU1.h"
#include "engine/comun/PROVIS.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <algorithm>
#include <cmath>

namespace motor::Zapamet2 {

namespace {

constexpr double kGradosARadianes = 0.0174532925;
constexpr double kPi = 3.141592654;
constexpr double kMomentoNulo = 1E-7, kMomentoBaseNulo = 1E-5, kCortanteNulo = 1E-4;
// A relative eccentricity below this is the trace of the null moments above, not a load off the axis.
constexpr double kExcentricidadNula = 1E-4;

double Sgn(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }
double RedondeaPar(double x) { return std::nearbyint(x); }  // halves to the even neighbour

// Bending constants by steel grade: up to B400 (fyk < 4500 kp/cm²) and above.
// B400 (4079 kp/cm², often given as 4100) keeps its minimum of 2 per thousand
// (EHE-08 Table 42.3.5); a threshold at 4000 would give it B500's 1.8.
struct ConstantesFlexion {
    double mulim, k2, rhomin;
};
ConstantesFlexion Constantes(const ValoresDiseno& v) {
    if (v.fyk < 4500) return {0.333, 0.4542, 0.002};
    return {0.316, 0.419, 0.0018};
}

// The four face moments reduced to one bottom (negative) and one top (positive) design moment.
void MomentosDiseno(double Mm, double Mp, double& inferior, double& superior) {
    inferior = superior = 0;
    if (Mm <= 0 && Mp <= 0) inferior = std::min(Mm, Mp);
    if (Mm <= 0 && Mp >= 0) inferior = Mm, superior = Mp;
    if (Mm >= 0 && Mp <= 0) inferior = Mp, superior = Mm;
    if (Mm >= 0 && Mp >= 0) superior = std::max(Mm, Mp);
}

// The geometry of the footing that every combination shares.
struct Geometria {
    double y1, y2, z1, z2;           // shear sections at d beyond the plate
    double Ay, Az;                   // shear areas HX·LZ, HX·LY
    std::array<double, 2> r{}, area{}, beta{1, 1};
    std::array<bool, 2> cabe{};
};

Geometria Prepara(const Zapata& z) {
    Geometria g;
    const double d = z.d();
    g.y1 = std::max(z.DepY - z.Lepy / 2 - d, -z.LY / 2);
    g.y2 = std::min(z.DepY + z.Lepy / 2 + d, z.LY / 2);
    g.z1 = std::max(-z.Lepz / 2 - d, -z.LZ / 2);
    g.z2 = std::min(z.Lepz / 2 + d, z.LZ / 2);
    g.Ay = z.HX * z.LZ;
    g.Az = z.HX * z.LY;
    g.r = {2 * d, 0.5 * d};
    for (int k = 0; k < 2; ++k) {
        const double r = g.r[k];
        if (z.desplaza == 1 || z.desplaza == -1) {
            g.beta[k] = 1.4;
            g.cabe[k] = z.Lepz + 2 * r <= z.LZ;
            const double s = std::min(1.5 * d, 0.5 * z.Lepy);
            if (g.cabe[k]) g.area[k] = d * (2 * s + z.Lepz + kPi * r);
        } else if (z.desplaza == 0) {
            g.beta[k] = 1.15;
            g.cabe[k] = z.Lepz + 2 * r <= z.LZ && z.Lepy + 2 * r <= z.LY;
            if (g.cabe[k]) g.area[k] = d * (2 * (z.Lepz + z.Lepy) + 2 * kPi * r);
        }
    }
    return g;
}

// Base resultants of combination c: Nb = P1 + N − W; moments about the base centre.
void Resultantes(const Zapata& z, const EsfuerzosApoyo& e, int c, double W, ResultadoCombinacion& R) {
    R.Nb = z.P1 + e.N[c] - W;
    R.MYb = -z.HX * e.Vz[c] - e.My[c];
    R.MZb = e.N[c] * z.DepY + e.Vy[c] * z.HX - e.Mz[c] + z.P1 * (z.DP1 + z.DepY);
    if (R.MZb == 0) R.MZb = kMomentoBaseNulo;
    if (R.MYb == 0) R.MYb = kMomentoBaseNulo;
    R.Vy = e.Vy[c];
    R.Vz = e.Vz[c];
}

enum class Paso { Sigue, Rechaza, Termina };

// Overturning CSV = (L/2)/e, sliding CSD = μ·|Nb|/H, soil pressures and the pressure plane.
Paso Presiones(const Zapata& z, const ValoresDiseno& v, const Tablas& t, Modo modo, ResultadoCombinacion& R) {
    const bool tanteo = modo == Modo::Tanteo;
    if (R.Nb >= 0) {
        // No compression at the base: the footing is lifted off; nothing holds it.
        R.fallo[2] = R.fallo[3] = R.fallo[8] = true;
        return tanteo ? Paso::Rechaza : Paso::Termina;
    }
    R.ey = R.MZb / R.Nb / z.LY;
    R.ez = -R.MYb / (R.Nb * z.LZ);
    // The stabilising load, the footing's weight in it; none when it lifts.
    const double Nf = std::min(R.Nb, 0.0);
    R.CSVy = std::fabs((z.LY / 2) / (R.MZb / Nf));
    R.CSVz = std::fabs((z.LZ / 2) / (R.MYb / Nf));
    R.CSV = R.CSVy <= R.CSVz ? R.CSVy : R.CSVz;
    if (R.Vy == 0) R.Vy = kCortanteNulo;
    R.CSD = v.mu * std::fabs(Nf) / std::hypot(R.Vy, R.Vz);
    if (std::fabs(R.CSV) < v.gV) R.fallo[3] = true;
    if (R.CSD < v.gD) R.fallo[8] = true;
    if (tanteo && (R.fallo[3] || R.fallo[8])) return Paso::Rechaza;

    const double A = z.LY * z.LZ;
    R.smedia = R.Nb / A;
    double s1, s2, s3;
    if (std::fabs(6 * R.ey) + std::fabs(6 * R.ez) <= 1) {
        // Linear pressure over the whole base.
        const double k = -1 / A, p = std::fabs(6 * R.MZb) / z.LY, q = std::fabs(6 * R.MYb / z.LZ);
        R.smax = std::fabs(R.smedia * (1 + std::fabs(6 * R.ey) + std::fabs(6 * R.ez)));
        s1 = (R.Nb - p - q) * k;
        if (std::fabs(R.MZb / z.LY) >= std::fabs(R.MYb / z.LZ)) {
            s2 = (R.Nb - p + q) * k;
            s3 = (R.Nb + p - q) * k;
        } else {
            s2 = (R.Nb + p - q) * k;
            s3 = (R.Nb - p + q) * k;
        }
    } else {
        // Part of the base lifts.
        const double e1 = std::max(std::fabs(R.ey), std::fabs(R.ez)), e2 = std::min(std::fabs(R.ey), std::fabs(R.ez));
        if (e2 <= kExcentricidadNula) {
            // Load on one axis: the triangle of contact 3·(L/2 − e) long, σmax = 2N/(3·B·(L/2 − e))
            // = σmean·2/(3·(½ − e)) in relative terms. The other axis's trace is added to e,
            // which bounds the pressure from above.
            const double contacto = 3 * (0.5 - (e1 + e2));  // of the side
            if (!(contacto >= 0.2)) {  // σmax beyond 10·σmean, the tables' edge
                R.fallo[2] = true;
                return tanteo ? Paso::Rechaza : Paso::Termina;
            }
            R.smax = std::fabs(R.smedia) * 2 / contacto;
            s1 = s2 = R.smax;
            s3 = R.smax * (1 - 1 / contacto);  // the far edge, on the plane beyond the contact
        } else {
            // Both ways: the no-tension tables at the cell of the next larger eccentricities,
            // since the peak grows with either: never below the pressure of the load.
            const auto celda = [](double x) { return std::ceil(100 * x - 1e-9); };
            const double jr = celda(e1), ir = celda(e2) + 1;
            const int j = jr > TABLASZAP::kCeldas ? TABLASZAP::kCeldas : static_cast<int>(jr);
            const int i = ir > TABLASZAP::kCeldas ? TABLASZAP::kCeldas : static_cast<int>(ir);
            const double t1 = TABLASZAP::Celda(t.T1, i, j) / 10;
            if (t1 == 0) {
                R.fallo[2] = true;
                return tanteo ? Paso::Rechaza : Paso::Termina;
            }
            R.smax = std::fabs(R.smedia) * 100 / t1;
            s1 = R.smax;
            s2 = TABLASZAP::Celda(t.T2, i, j) * R.smax / 100;
            s3 = TABLASZAP::Celda(t.T3, i, j) * R.smax / 100;
        }
    }
    if (R.smax > 12.5 * v.sadm) R.fallo[0] = true;
    if (std::fabs(R.smedia) > 10 * v.sadm) R.fallo[1] = true;
    if (static_cast<float>(std::fabs(R.ey) + std::fabs(R.ez)) > static_cast<float>(1.0 / 3)) R.fallo[2] = true;
    if (tanteo && (R.fallo[0] || R.fallo[1] || R.fallo[2])) return Paso::Rechaza;

    // The corner of s1 by the signs of the eccentricities (first matching row).
    int zs, ys;
    if (R.ey >= 0 && R.ez > 0) zs = 1, ys = 1;           // a
    else if (R.ey >= 0 && R.ez < 0) zs = -1, ys = 1;     // d
    else if (R.ey < 0 && R.ez >= 0) zs = 1, ys = -1;     // b
    else if (R.ey <= 0 && R.ez <= 0) zs = -1, ys = -1;   // c
    else zs = 1, ys = 1;
    const bool yDomina = std::fabs(R.ey) >= std::fabs(R.ez);
    const double sMismoY = yDomina ? s2 : s3, sOtro = yDomina ? s3 : s2;
    using BRISVANW::Punto3;
    const double hz = z.LZ / 2, hy = z.LY / 2;
    BRISVANW::Plano pl;
    if (!BRISVANW::Plano3Puntos(Punto3{zs * hz, ys * hy, s1}, Punto3{-zs * hz, ys * hy, sMismoY},
                                Punto3{zs * hz, -ys * hy, sOtro}, pl) ||
        pl.C == 0)
        throw ErrorMotor("ZAPAMET", CodigoError::FueraDeRango);
    R.plano = {pl.A, pl.B, pl.C, pl.D};
    auto presion = [&](double zz, double yy) { return -(pl.A * zz + pl.B * yy + pl.D) / pl.C; };
    // Corners a (+z, +y), b (+z, −y), c (−z, −y), d (−z, +y).
    const int zEsq[4] = {1, 1, -1, -1}, yEsq[4] = {1, -1, -1, 1};
    for (int k = 0; k < 4; ++k) {
        const int zk = zEsq[k], yk = yEsq[k];
        if (zk == zs && yk == ys) R.esquinas[k] = s1;
        else if (zk == -zs && yk == ys) R.esquinas[k] = sMismoY;
        else if (zk == zs && yk == -ys) R.esquinas[k] = sOtro;
        else R.esquinas[k] = presion(zk * hz, yk * hy);
    }
    return Paso::Sigue;
}

// Face moments, shears beyond d and punching loads: the net load w − p integrated over 50 × 50 cells.
void Esfuerzos(const Zapata& z, const Geometria& g, double w, ResultadoCombinacion& R) {
    const double LY = z.LY, LZ = z.LZ, dA = LY * LZ / (kCeldasRejilla * kCeldasRejilla);
    const double A = R.plano[0], B = R.plano[1], C = R.plano[2], D = R.plano[3];
    const double yMenos = z.DepY - z.Lepy / 2, yMas = z.DepY + z.Lepy / 2;
    for (int i = 1; i <= kCeldasRejilla; ++i) {
        const double zi = ((i - 1) / 50.0 + 1 / 100.0 - 0.5) * LZ;
        // The row's range of y inside each fitting perimeter.
        std::array<bool, 2> fila{};
        std::array<double, 2> bajo{}, alto{};
        for (int k = 0; k < 2; ++k) {
            if (!g.cabe[k]) continue;
            const double r = g.r[k];
            if (std::fabs(zi) >= z.Lepz / 2 + r) continue;  // the row misses the perimeter
            const double zz = std::max(std::fabs(zi), z.Lepz / 2);
            const double s = std::sqrt(std::max(0.0, r * r - (zz - z.Lepz / 2) * (zz - z.Lepz / 2)));
            fila[k] = true;
            if (z.desplaza == 1) bajo[k] = -LY / 2, alto[k] = yMas + s;
            else if (z.desplaza == -1) bajo[k] = yMenos - s, alto[k] = LY / 2;
            else bajo[k] = yMenos - s, alto[k] = yMas + s;
        }
        for (int j = 1; j <= kCeldasRejilla; ++j) {
            const double yj = ((j - 1) / 50.0 + 1 / 100.0 - 0.5) * LY;
            const double p = -(A * zi + B * yj + D) / C;
            const double q = (p > 0 ? w - p : w) * dA;
            if (yj < yMenos) R.MFym += (yMenos - yj) * q;
            if (yj > yMas) R.MFyp += (yj - yMas) * q;
            if (zi > z.Lepz / 2) R.MFzp += (zi - z.Lepz / 2) * q;
            if (zi < -z.Lepz / 2) R.MFzm += (-zi - z.Lepz / 2) * q;
            if (yj < g.y1) R.Qym += q;
            if (yj > g.y2) R.Qyp += q;
            if (zi < g.z1) R.Qzm += q;
            if (zi > g.z2) R.Qzp += q;
            for (int k = 0; k < 2; ++k)
                if (g.cabe[k] && (!fila[k] || yj >= alto[k] || yj <= bajo[k])) R.F[k] += q;
        }
    }
    // The extra load P1 at DP1 from the plate centre.
    if (std::fabs(z.DP1) >= z.Lepy / 2) (z.DP1 > 0 ? R.MFyp : R.MFym) += -z.P1 * (std::fabs(z.DP1) - z.Lepy / 2);
    if (std::fabs(z.DP1) >= std::fabs(z.Lepy / 2 + z.d())) (z.DP1 > 0 ? R.Qyp : R.Qym) += -z.P1;
    MomentosDiseno(R.MFym, R.MFyp, R.Mby, R.Mty);
    MomentosDiseno(R.MFzm, R.MFzp, R.Mbz, R.Mtz);
}

// Plain-concrete test σ = 6·γ·M/(b·HX²) ≤ fctd,pl = 0.8·fctd per face (EN 1992-1-1 12.3.1, αct,pl);
// the faces above it get reinforcement.
void Armaduras(const Zapata& z, const ValoresDiseno& v, double fctd, double gamma, ResultadoCombinacion& R,
               double& rhoy, double& rhoz) {
    fctd *= 0.8;
    const double HX = z.HX, LY = z.LY, LZ = z.LZ;
    R.sby = std::fabs(0.6 * gamma * R.Mby / (LZ * HX * HX));
    R.sty = std::fabs(0.6 * gamma * R.Mty / (LZ * HX * HX));
    R.sbz = std::fabs(0.6 * gamma * R.Mbz / (LY * HX * HX));
    R.stz = std::fabs(0.6 * gamma * R.Mtz / (LY * HX * HX));
    R.masa = R.sby <= fctd && R.sty <= fctd && R.sbz <= fctd && R.stz <= fctd;
    if (R.masa) return;
    if (R.sby > fctd) {
        R.Aiy = AreaArmadura(gamma * std::fabs(R.Mby), LZ, HX, v);
        R.Asy = 0;
    }
    if (R.sty > fctd) R.Asy = std::max(R.Asy, AreaArmadura(gamma * std::fabs(R.Mty), LZ, HX, v));
    rhoy = std::max(rhoy, std::max(R.Aiy, R.Asy) / (HX * LZ));
    if (R.sbz > fctd) {
        R.Aiz = AreaArmadura(gamma * std::fabs(R.Mbz), LY, HX, v);
        R.Asz = 0;
    }
    if (R.stz > fctd) R.Asz = std::max(R.Asz, AreaArmadura(gamma * std::fabs(R.Mtz), LY, HX, v));
    rhoz = std::max(rhoz, std::max(R.Aiz, R.Asz) / (HX * LY));
}

// Size factor ξ = 1 + √(200/d) with d in mm (d = 1000·HX − 80).
double Xi(double HX) { return 1 + std::sqrt(200 / (1000 * HX - 80)); }

void Gobernantes(Analisis& a) {
    double Aiz = 1E-5, Asz = 1E-5, Mby = 0, Mty = 1E-5, V = 0, csv = 10000, csd = 10000, sm = 0, sx = 0;
    Gobierno& g = a.g;
    for (int c = 0; c < static_cast<int>(a.c.size()); ++c) {
        const ResultadoCombinacion& R = a.c[c];
        if (!R.analizada) continue;
        if (R.Aiz > Aiz) Aiz = R.Aiz, g.Aiz = c;
        if (R.Asz > Asz) Asz = R.Asz, g.Asz = c;
        if (std::fabs(R.Mby) >= Mby) Mby = std::fabs(R.Mby), g.Mby = c;
        if (std::fabs(R.Mty) >= Mty) Mty = std::fabs(R.Mty), g.Mty = c;
        if (R.Vymax >= V) V = R.Vymax, g.cortante = c;
        if (std::fabs(R.CSVy) < csv) csv = std::fabs(R.CSVy), g.vuelco = c;
        if (std::fabs(R.CSD) < csd) csd = std::fabs(R.CSD), g.deslizamiento = c;
        if (std::fabs(R.smedia) >= sm) sm = std::fabs(R.smedia), g.smedia = c;
        if (std::fabs(R.smax) >= sx) sx = std::fabs(R.smax), g.smax = c;
    }
}

}  // namespace

double ValoresDiseno::fctd() const { return 2.1 * std::pow((fck / 10) * (fck / 10), 0.333333) / gc; }

ValoresDiseno LeeValoresDiseno(const COMMESUP::TextosZapata& textos) {
    double x[12];
    for (int k = 0; k < 12; ++k) {
        std::string t = textos[k];
        x[k] = MENU1::ConvierteANumero(t);
    }
    ValoresDiseno v;
    v.fck = x[0], v.gc = x[1], v.fyk = x[2], v.gs = x[3], v.sadm = x[4], v.mu = x[5];
    v.gf = x[6], v.gV = x[7], v.gD = x[8], v.pe = x[9], v.pc = x[10], v.ps = x[11];
    return v;
}

std::unique_ptr<Tablas> LlenaTablas() {
    auto t = std::make_unique<Tablas>();
    TABLASZAP::LlenaTablaTensionMaxima(t->T1);
    TABLASZAP::LlenaTablaTensionEsquina2(t->T2);
    TABLASZAP::LlenaTablaTensionEsquina3(t->T3);
    return t;
}

PlacaEfectiva LecturaPlacaAnclaje(const RegistroPlacaZapata& r) {
    PlacaEfectiva p;
    p.Lepz = (r.BPOPLACA + r.DIMENSIONZPILAR) / 2000.0;
    p.Lepy = (r.HPOPLACA + r.DIMENSIONYPILAR) / 2000.0;
    const int desplaza = static_cast<int>(r.DESPLAZAPLACA);
    if (r.DISTANCIAROTULA != 0) p.Lepy = r.HPOPLACA / 1000.0;
    if ((desplaza == 1 || desplaza == -1) && r.DISTANCIAROTULA == 0) p.Lepy = r.HPOPLACA / 1000.0 - 0.1;
    return p;
}

double SignoCaso(const ReglaCombinacion& regla, int c, int h) {
    return regla.tabla && c >= 0 && c < kCombinaciones && h >= 0 && h < kCombinaciones
               ? Sgn(regla.tabla->COEFICIENTES[h][c])
               : 0;
}

std::string ConjuntoCaracteristico(const ReglaCombinacion& regla, int c) {
    std::string t;
    for (int h = 0; h < std::clamp(regla.hipotesis, 0, kCombinaciones); ++h) {
        const double s = SignoCaso(regla, c, h);
        if (s == 0) continue;
        t += t.empty() ? (s < 0 ? "- " : "") : (s < 0 ? " - " : " + ");
        t += "H" + std::to_string(h + 1);
    }
    return t;
}

EsfuerzosApoyo CombinaEsfuerzos(const RegistroPlacaZapata& r, const Componentes& F, const ReglaCombinacion& regla) {
    EsfuerzosApoyo e;
    e.combinaciones = std::clamp(regla.combinaciones, 0, kCombinaciones);
    const double th = r.POSICIONPLACA * kGradosARadianes, co = std::cos(th), si = std::sin(th);
    const double ed = r.DISTANCIAROTULA;
    const int casos = std::clamp(regla.hipotesis, 0, kCombinaciones);
    std::array<double, kCombinaciones> N{}, Vy{}, Vz{}, Mz{}, My{};
    for (int h = 0; h < casos; ++h) {
        N[h] = -F[1][h];
        Vy[h] = F[0][h] * co - F[2][h] * si;
        Vz[h] = F[0][h] * si + F[2][h] * co;
        Mz[h] = F[3][h] * si + F[5][h] * co;
        My[h] = F[3][h] * co - F[5][h] * si;
        if (Mz[h] == 0) Mz[h] = kMomentoNulo;
        if (My[h] == 0) My[h] = kMomentoNulo;
    }
    auto suma = [&](int c, int h, double s) {
        e.N[c] += N[h] * s;
        e.Vy[c] += Vy[h] * s;
        e.Vz[c] += Vz[h] * s;
        // The pin stands `ed` over the footing: its shear Vy changes Mz by statics; Vz raises
        // each case's My with the case's sign, as under the plate, and statics holds where
        // that sum comes out smaller.
        e.Mz[c] += (Mz[h] - ed * Vy[h]) * s;
        e.My[c] += My[h] * s + Sgn(My[h]) * std::fabs(Vz[h] * ed * s);
    };
    for (int c = 0; c < e.combinaciones; ++c) {
        double MyEstatica = 0;
        for (int h = 0; h < casos; ++h) {
            const double s = SignoCaso(regla, c, h);
            suma(c, h, s);
            MyEstatica += (My[h] + ed * Vz[h]) * s;
        }
        if (std::fabs(MyEstatica) > std::fabs(e.My[c])) e.My[c] = MyEstatica;
    }
    double minN = 100000;
    for (int c = 0; c < e.combinaciones; ++c) {
        if (e.N[c] < minN) minN = e.N[c], e.cMinN = c;
        if (std::fabs(e.Mz[c]) > e.maxMz) e.maxMz = std::fabs(e.Mz[c]), e.cMaxMz = c;
    }
    return e;
}

EsfuerzosApoyo DeterminacionEsfuerzosenPlaca(const ContextoTrabajo& c, const RegistroPlacaZapata& r,
                                             const ReglaCombinacion& regla) {
    Componentes R{};
    // The copy of the reactions per load case (a spatial frame's FUAPO1 itself). A
    // reaction balances the load applied on its node too, which the footing carries:
    // it is taken once, as the reaction holds it.
    PROVIS::LeeFuapo1(c, static_cast<int32_t>(r.NUDO) + 1, R, "Z");
    return CombinaEsfuerzos(r, R, regla);
}

void SituaPlaca(Zapata& z, double dimensionYPilar) {
    const double borde = 0.15 + dimensionYPilar / 2000;
    if (z.desplaza == -1) {
        z.DepY = z.LY / 2 - borde;
        z.vy = z.LY - z.Lepy / 2;
    } else if (z.desplaza == 1) {
        z.DepY = -(z.LY / 2 - borde);
        z.vy = z.LY - z.Lepy / 2;
    } else {
        z.vy = z.LY / 2 + std::fabs(z.DepY) - z.Lepy / 2;
    }
    z.vz = z.LZ / 2 - z.Lepz / 2;
    z.rigida = 0.99 * z.vy <= 2 * z.HX && 0.99 * z.vz <= 2 * z.HX;
}

double AreaArmadura(double Md, double b, double HX, const ValoresDiseno& v) {
    const ConstantesFlexion k = Constantes(v);
    const double d = HX - kRecubrimiento, fyd = 10 * v.fyk / v.gs, fcd = 10 * v.fck / v.gc;
    const double Mlim = k.mulim * fcd * b * d * d;
    double As;
    if (Md <= Mlim) {
        // Rectangular block 0.85·fcd over 0.8·x: K·x·(d − 0.4·x) = Md.
        const double K = 0.68 * fcd * b, raiz = std::sqrt(std::max(0.0, K * K * d * d - 1.6 * K * Md));
        double x = (K * d - raiz) / (0.8 * K);
        if (x > d) x = (K * d + raiz) / (0.8 * K);
        As = K * x / fyd;
    } else {
        // Compression steel at 0.08 m from the top carries what exceeds Mlim.
        As = (k.k2 * fcd * b * d + (Md - Mlim) / (d - kRecubrimiento)) / fyd;
    }
    return std::max(As, k.rhomin * b * HX);
}

std::array<double, 4> Analisis::Areas() const {
    auto en = [&](int gov, double ResultadoCombinacion::*campo) { return gov < 0 ? 0.0 : c[gov].*campo; };
    return {en(g.Mby, &ResultadoCombinacion::Aiy), en(g.Mty, &ResultadoCombinacion::Asy),
            en(g.Aiz, &ResultadoCombinacion::Aiz), en(g.Asz, &ResultadoCombinacion::Asz)};
}

Analisis AnalizaZapata(const Zapata& z, const EsfuerzosApoyo& e, const ValoresDiseno& v, const Tablas& t, Modo modo) {
    Analisis a;
    a.c.resize(static_cast<size_t>(e.combinaciones));
    const bool tanteo = modo == Modo::Tanteo;
    if (z.HX <= kCantoMinimo || z.LY <= 0 || z.LZ <= 0) {
        a.cantoInsuficiente = z.HX <= kCantoMinimo;
        a.aceptada = false;
        return a;
    }
    const double fctd = v.fctd();
    const double w = kPesoHormigon * z.HX + kPesoTierra * z.Htierra, W = z.LY * z.LZ * w;
    const Geometria g = Prepara(z);
    a.areaPunz = g.area;
    a.beta = g.beta;
    bool todasMasa = true;
    for (int c = 0; c < e.combinaciones; ++c) {
        ResultadoCombinacion& R = a.c[c];
        R = {};
        R.analizada = true;
        R.gamma = v.gf;
        const double gamma = R.gamma;
        Resultantes(z, e, c, W, R);
        const Paso paso = Presiones(z, v, t, modo, R);
        if (paso == Paso::Rechaza) {
            a.aceptada = false;
            return a;
        }
        if (paso == Paso::Termina) {
            // The resultant left the tables: later combinations are not analysed.
            todasMasa = false;
            break;
        }
        Esfuerzos(z, g, w, R);
        R.Vymax = std::max(std::fabs(R.Qym), std::fabs(R.Qyp));
        R.Vzmax = std::max(std::fabs(R.Qzm), std::fabs(R.Qzp));
        Armaduras(z, v, fctd, gamma, R, a.rhoy, a.rhoz);
        todasMasa = todasMasa && R.masa;
    }
    // A footing is plain only when no combination needs reinforcement.
    a.masa = todasMasa && e.combinaciones > 0;
    const double xi = Xi(z.HX);
    if (!a.masa) {
        const double ry = a.rhoy == 0 ? 0.0018 : a.rhoy, rz = a.rhoz == 0 ? 0.0018 : a.rhoz;
        a.fcvZ = 10 * 0.12 * xi * std::cbrt((v.fck / 10) * (10 * ry));
        a.fcvY = 10 * 0.12 * xi * std::cbrt((v.fck / 10) * (10 * rz));
        a.fcv = std::min(a.fcvZ, a.fcvY);
    } else {
        // Plain concrete in shear: 1.5·V/A ≤ fctd,pl = 0.8·fctk,0.05/γc.
        a.fcvZ = a.fcvY = a.fcv = 0.8 * fctd;
    }
    for (auto& R : a.c) {
        if (!R.analizada) continue;
        const double gamma = R.gamma;
        if (!z.rigida && !a.masa) {
            if (g.Ay != 0 && g.Az != 0) {
                R.ty = std::fabs(R.Vymax * gamma * 0.1 / g.Ay);
                R.tz = std::fabs(R.Vzmax * gamma * 0.1 / g.Az);
            }
            if (R.ty > a.fcvZ || R.tz > a.fcvY) R.fallo[4] = true;
            if (g.area[0] != 0) {
                R.tp0 = std::fabs(R.F[0] / g.area[0]) * gamma * 0.1;
                if (R.tp0 * g.beta[0] > a.fcv) R.fallo[5] = true;
            }
        } else if (a.masa) {
            if (g.Ay != 0 && g.Az != 0) {
                R.ty = 1.5 * std::fabs(R.Vymax * gamma * 0.1 / g.Ay);
                R.tz = 1.5 * std::fabs(R.Vzmax * gamma * 0.1 / g.Az);
            }
            if (R.ty > a.fcv || R.tz > a.fcv) R.fallo[6] = true;
            if (g.area[1] != 0) {
                R.tp1 = std::fabs(R.F[1] / g.area[1]) * gamma * 0.1;
                if (R.tp1 * g.beta[1] > 2 * fctd) R.fallo[7] = true;
            }
        }
        if (tanteo && (R.fallo[4] || R.fallo[5] || R.fallo[6] || R.fallo[7])) {
            a.aceptada = false;
            return a;
        }
    }
    Gobernantes(a);
    return a;
}

// ---------------------------------------------------------------- sizing

namespace {

// The largest square side the enlargement tries (m): beyond it no footing is sought.
constexpr double kLadoMaximo = 30;

// Forces at the base of a square trial footing of side `lado` under combination c; w is the weight of
// concrete and soil per m² of plan.
void EsfuerzosBaseTanteo(const RegistroPlacaZapata& r, double HX, double DepY, const EsfuerzosApoyo& e, double w,
                         double lado, int c, double& Nb, double& Mb) {
    Nb = r.P1 + e.N[c] - lado * lado * w;
    Mb = e.N[c] * DepY + e.Vy[c] * HX - e.Mz[c] + r.P1 * (DepY + r.DP1);
}

// Enlarges the side by 0.1 m until the edge pressure is within σadm/1.25; false past the largest side.
bool AmpliaLadoTanteo(const RegistroPlacaZapata& r, double HX, double DepY, const EsfuerzosApoyo& e,
                      const ValoresDiseno& v, double w, double& lado, int c) {
    for (;;) {
        double Nb, Mb;
        EsfuerzosBaseTanteo(r, HX, DepY, e, w, lado, c, Nb, Mb);
        if (Nb < 0) {
            const double sm = std::fabs(Nb) / (lado * lado);
            if (sm <= 10 * v.sadm) {
                const double ex = std::fabs(Mb / Nb);
                double s = 1E30;
                if (ex <= lado / 6) s = std::fabs(Nb) / (lado * lado) + 6 * e.maxMz / (lado * lado * lado);
                else if (ex <= lado / 3) s = 2 * std::fabs(Nb) / (3 * lado * (lado - (lado / 2 - ex)));
                if (s <= 10 * v.sadm / 1.25) return true;
            }
        }
        lado += 0.1;
        // A value that is not a number would never pass the bound.
        if (!std::isfinite(lado)) throw ErrorMotor("DeterminacionDimensionMinimaZapata", CodigoError::Desbordamiento);
        if (lado > kLadoMaximo) return false;
    }
}

}  // namespace

DimensionMinima DeterminacionDimensionMinimaZapata(const RegistroPlacaZapata& r, double HX, double DepY,
                                                  const EsfuerzosApoyo& e, const ValoresDiseno& v, const Grupo* grupo) {
    DimensionMinima m;
    const double w = kPesoHormigon * HX + kPesoTierra * r.HTIERRA;
    // The soil must carry more than the footing's own weight, with the 1.25 margin of the edge pressure.
    if (10 * v.sadm / 1.25 <= w) return m;
    double N1 = r.P1 + e.N[e.cMinN];
    if (std::fabs(N1) < 1) N1 = -4;
    double a = std::sqrt(std::fabs(N1) / (10 * v.sadm - w));
    if (grupo && grupo->resuelto) a = std::max(a, grupo->LY);
    double Nb, Mb;
    EsfuerzosBaseTanteo(r, HX, DepY, e, w, a, e.cMinN, Nb, Mb);
    if (Nb != 0) a += std::fabs(Mb / Nb) / 4;
    if (!AmpliaLadoTanteo(r, HX, DepY, e, v, w, a, e.cMinN) || !AmpliaLadoTanteo(r, HX, DepY, e, v, w, a, e.cMaxMz))
        return m;
    m.valida = true;
    m.Dmin = std::floor(10 * 0.7 * a) / 10;
    if (static_cast<float>(m.Dmin) < 0.7f) m.Dmin = 0.7;
    const int desplaza = static_cast<int>(r.DESPLAZAPLACA);
    m.LYmin = 2 * (DepY + r.HPOPLACA / 2000.0 + 0.05);
    if (desplaza == 1 || desplaza == -1) m.LYmin = 2 * (std::fabs(DepY) + r.DIMENSIONYPILAR / 2000.0 + 0.15);
    if (desplaza == 2 || desplaza == -2)
        m.LYmin = 2 * (std::fabs(r.DESPLAZAMIENTOPLACAZAPATA) + r.HPOPLACA / 2000.0 + 0.15);
    if (m.LYmin > m.Dmin) m.Dmin = m.LYmin;
    return m;
}

double CosteZapata(const Zapata& z, const std::array<double, 4>& A, const ValoresDiseno& v) {
    const double planta = z.LY * z.LZ;
    const double syb = A[0] == 0 ? 4 * v.ps : v.ps * A[0] * 7850 / z.LZ;
    const double syt = A[1] > 0 ? v.ps * A[1] * 7850 / z.LZ : 0;
    const double szb = A[2] == 0 ? 4 * v.ps : v.ps * A[2] * 7850 / z.LY;
    const double szt = A[3] > 0 ? v.ps * A[3] * 7850 / z.LY : 0;
    return planta * (v.pc * z.HX + v.pe * z.HX) + planta * (syb + syt + szb + szt);
}

ResultadoTanteo DimensionaZapata(RegistroPlacaZapata& r, const EsfuerzosApoyo& e, const ValoresDiseno& v,
                                 const Tablas& t, const Grupo* grupo,
                                 const std::function<void(const std::string&)>& progreso) {
    ResultadoTanteo mejor;
    const bool resuelto = grupo && grupo->resuelto;
    const int desplaza = static_cast<int>(r.DESPLAZAPLACA);
    const double DepY0 = desplaza == 2 ? r.DESPLAZAMIENTOPLACAZAPATA : 0.0;
    r.DEP = 0;
    const PlacaEfectiva placa = LecturaPlacaAnclaje(r);
    if (r.RELACIONLARGOANCHOZAPATA == 0) r.RELACIONLARGOANCHOZAPATA = 1;
    const double rmax = r.RELACIONLARGOANCHOZAPATA;
    // Smallest depth: the anchors need their length plus 0.15 m; whole tenths upward.
    double Hmin = r.ALTURAMINIMAZAPATA;
    if (r.LANCOPLACA / 1000.0 + 0.1 > Hmin) Hmin = r.LANCOPLACA / 1000.0 + 0.15;
    if (resuelto && grupo->HX > Hmin) Hmin = grupo->HX;
    if (Hmin < 0.4) Hmin = 0.4;
    Hmin = std::ceil(10 * Hmin - 1E-6) / 10;
    double Hcap = Hmin > 1.2 ? 2.5 * Hmin : 3 * Hmin;
    if (r.LANCOPLACA == 0) Hcap = 8 * Hmin;
    const double Hcap0 = Hcap;
    // The search walks depths, ratios and sides by tenths up to bounds made of
    // these values: one that is not a number would make it endless.
    for (const double x : {Hmin, Hcap0, rmax, DepY0, double(r.BPOPLACA), double(r.DIMENSIONYPILAR)})
        if (!std::isfinite(x)) throw ErrorMotor("DimensionaZapata", CodigoError::Desbordamiento);
    double mejorCoste = 1E20, Dmin = 0, LYmin = 0;
    for (int paso = 0;; ++paso) {
        const double H = Hmin + 0.1 * paso;
        if (H > Hcap0 + 1E-9) break;
        const double HX = RedondeaPar(10 * static_cast<float>(H)) / 10;
        if (HX >= Hcap) break;
        double r0 = 0.7;
        if (resuelto && Dmin <= grupo->LY) {
            Dmin = grupo->LY;
            if (grupo->LZ != 0) r0 = std::max(0.7, grupo->LY / grupo->LZ);
        } else if (paso == 0) {
            const DimensionMinima dm = DeterminacionDimensionMinimaZapata(r, HX, DepY0, e, v, grupo);
            if (!dm.valida) return mejor;  // the soil cannot carry any footing of this depth
            Dmin = dm.Dmin;
            LYmin = dm.LYmin;
        }
        if (r.RELACIONLARGOANCHOZAPATA == 1) r0 = 1;
        if (desplaza == 1 || desplaza == -1) LYmin = r.BPOPLACA / 1000.0 + 0.1;
        if (r0 > rmax) r0 = rmax;
        const int razones = static_cast<int>(std::floor((rmax - r0) / 0.1 + 1E-6));
        for (int kr = 0; kr <= razones; ++kr) {
            const double razon = r0 + 0.1 * kr;
            const double desde = resuelto ? grupo->LY : 0.8 * Dmin, hasta = resuelto ? 1.5 * grupo->LY : 2.8 * Dmin;
            if (!std::isfinite(desde) || !std::isfinite(hasta) || !std::isfinite(razon))
                throw ErrorMotor("DimensionaZapata", CodigoError::Desbordamiento);
            const int lados = static_cast<int>(std::floor((hasta - desde) / 0.1 + 1E-6));
            for (int kl = 0; kl <= lados; ++kl) {
                Zapata z;
                z.LY = RedondeaPar(10 * (desde + 0.1 * kl)) / 10;
                if (LYmin > z.LY + 0.001) continue;
                z.LZ = z.LY / razon;
                if (resuelto && grupo->LZ > z.LZ) z.LZ = grupo->LZ;
                z.LZ = RedondeaPar(10 * z.LZ) / 10;
                const double LZmin = r.BPOPLACA / 1000.0 + 0.2;
                if (z.LZ < LZmin) z.LZ = std::ceil(10 * LZmin - 1E-6) / 10;
                z.HX = HX;
                if (z.LY * z.LZ * (v.pc * HX + v.pe * HX + 8 * v.ps) > mejorCoste) continue;
                z.Lepy = placa.Lepy;
                z.Lepz = placa.Lepz;
                z.desplaza = desplaza;
                z.DepY = DepY0;
                z.P1 = r.P1;
                z.DP1 = r.DP1;
                z.Htierra = r.HTIERRA;
                SituaPlaca(z, r.DIMENSIONYPILAR);
                if (resuelto && (grupo->LY > z.LY + 1E-5 || grupo->LZ > z.LZ + 1E-5 || grupo->HX > z.HX + 1E-5))
                    continue;
                if (z.vy > 3 * z.HX || z.vz > 3 * z.HX) continue;
                if (progreso)
                    progreso("Tanteando la zapata :" + TextoImpresion(r.NUDO, 7) + " de dimensiones : " +
                             TextoImpresion(z.LY, 7) + TextoImpresion(z.LZ, 7) + TextoImpresion(z.HX, 7));
                ++mejor.candidatos;
                const Analisis a = AnalizaZapata(z, e, v, t, Modo::Tanteo);
                if (!a.aceptada) continue;
                const std::array<double, 4> areas = a.Areas();
                const double coste = CosteZapata(z, areas, v);
                if (coste < mejorCoste) {
                    mejorCoste = coste;
                    mejor.encontrada = true;
                    mejor.LY = z.LY, mejor.LZ = z.LZ, mejor.HX = z.HX, mejor.DepY = z.DepY;
                    mejor.areas = areas;
                    mejor.coste = coste;
                    Hcap = 0;  // the first depth that gives a footing ends the search
                }
            }
        }
    }
    return mejor;
}

}  // namespace motor::Zapamet2
