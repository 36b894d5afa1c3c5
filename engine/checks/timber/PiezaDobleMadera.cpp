/*
 * Sizes the connectors of a timber column made of two spaced pieces and finds how far the gap
 * raises its slenderness. CalculaPiezaDoble fixes the connector spacing first, because the
 * slenderness of one piece between connectors depends on it. That value and the η from FactorEta
 * give an effective slenderness and kc per combination, and from these the connector shear and
 * moment. Gussets are then searched for against the largest forces, while packs follow from the
 * gap. Results go to the returned struct and into the bar record.
 */
#include "engine/checks/timber/PiezaDobleMadera.h"

#include "engine/checks/timber/Madera.h"

#include <algorithm>
#include <cmath>

namespace motor::Madera {

namespace {

constexpr int kTacos = 1, kPresillas = 2;
constexpr double kCompresion = -0.01;  // t
constexpr int kPiezas = 2;
constexpr double kEspesoresPresilla[] = {1, 1.5, 2, 2.5, 3, 4};  // cm
// Admissible stresses of a timber gusset, kp/cm².
constexpr double kFlexionPresilla = 100, kCortantePresilla = 20;

std::string Str(double x) {
    const long long n = static_cast<long long>(x);
    return (n < 0 ? "" : " ") + std::to_string(n);
}

}  // namespace

double FactorEta(int conector, int union_, int duracion) {
    // Table C.1: [packs, gussets][glued, nailed, bolted] for permanent/long-term loads and for shorter ones.
    // Bolted gussets are not in the table: they take the nailed gussets' values, the largest of the column.
    constexpr double kLarga[2][3] = {{1, 4, 3.5}, {3, 6, 6}};
    constexpr double kCorta[2][3] = {{1, 3, 2.5}, {2, 4.5, 4.5}};
    // Whatever is not a gusset reads the pack row, and the joint is clamped to 1..3, so an unset 0
    // reads as glued. Nailed gussets give 4.5 with class 3 and 6 with class 0.
    const int fila = conector == kPresillas ? 1 : 0;
    const int col = std::clamp(union_, 1, 3) - 1;
    // A combination without a duration class counts as permanent: the larger η.
    return duracion >= 3 ? kCorta[fila][col] : kLarga[fila][col];
}

ResultadoPiezaDoble CalculaPiezaDoble(RegistroBarra& b, const DatosPiezaDoble& d) {
    ResultadoPiezaDoble r;
    const size_t T = d.menorAxil.size();
    r.kc.assign(T, 1);
    double Fc = 0;
    // Starting from 0 leaves Fc at 0 for a bar without compression, so the connector shear below
    // stays zero.
    for (float n : d.menorAxil) Fc = std::min(Fc, static_cast<double>(n));
    const bool comprimida = Fc < kCompresion;

    // 1. Spacing a (cm): at least three fields along the bar.
    const double L100 = 100 * d.L;
    // The record holds mm, the work is in cm. With L = 4 m and 1500 mm asked for, 400/150 is under
    // three fields, so a compressed bar gets 133.3; nc is then 4 connectors, ends included, and a
    // becomes trunc(400/3) = 133, written back as 1330 mm.
    double a = b.SEPPRES / 10.0;
    if (a >= L100) a = L100;
    if (a <= 0) a = L100 / 3;
    if (comprimida && L100 / a < 3) a = L100 / 3;
    const double nc = std::nearbyint(L100 / a + 1);
    a = nc > 1 ? std::trunc(L100 / (nc - 1)) : L100;
    b.SEPPRES = static_cast<int16_t>(10 * a);

    // 2. Geometry (cm).
    const double bp = d.ancho / 10, gap = b.SEPPERF / 10.0;
    const double a1 = bp + gap;
    const double largoPresilla = 2 * bp + gap;
    const double lambda1 = std::max(30.0, d.radioGiroMinimo > 0 ? a / d.radioGiroMinimo : 30.0);
    double hc = std::trunc((b.TIPOCONECTORMADERA == kTacos ? 1.6 : 2.1) * gap);
    hc = std::max(hc, 15.0);
    b.ALTURACONECTORESMADERA = static_cast<int32_t>(hc);

    const bool deCanto = b.PIEZADOBLEMADERA == 2;  // the spaced axis is the strong one
    const double iz = d.area > 0 ? std::sqrt(d.Iz / d.area) : 0, iy = d.area > 0 ? std::sqrt(d.Iy / d.area) : 0;
    const double lz = iz > 0 ? L100 * b.PEX / iz : 0, ly = iy > 0 ? L100 * b.PEY / iy : 0;
    const double lambda = deCanto ? lz : ly;
    const double otra = deCanto ? ly : lz;
    r.Tmax = r.Mmax = -1e10;
    double lambdaEf = 0;
    const int conector = b.TIPOCONECTORMADERA == kPresillas ? kPresillas : kTacos;
    for (size_t m = 0; m < T; ++m) {
        const double eta = FactorEta(conector, b.UNIONCONECTORESMADERA, m < d.duracion.size() ? d.duracion[m] : 0);
        // With two pieces the factor n/2 is 1. For λ = 60, η = 4 and λ1 = 30 this is √(3600 +
        // 3600) = 84.9.
        const double lef = std::sqrt(lambda * lambda + eta * (kPiezas / 2.0) * lambda1 * lambda1);
        lambdaEf = std::max(lambdaEf, lef);  // the largest over the combinations governs the limit
        const double kc = FactorPandeo(EsbeltezRelativa(lef, d.fc0k, d.E005), d.tma);
        r.kc[m] = kc;
        // Shear on the connectors (C.13), kp, from the most compressive force of the bar.
        const double F = 1000 * Fc;
        // Fc is the same for each combination; kc and lef vary with η. The branches meet at 30 and
        // 60. With F = -6000 kp, kc = 0.5 and lef = 45, Vd = 6000·45/1800 = 150 kp.
        double Vd = 0;
        if (comprimida) {
            if (lef < 30) Vd = std::fabs(F / (120 * kc));
            else if (lef < 60) Vd = std::fabs(F * lef / (3600 * kc));
            else Vd = std::fabs(F / (60 * kc));
        }
        // Connector force Td = Vd·l1/a1 (C.14) and its moment Td·a1/2.
        const double Tm = a1 > 0 ? Vd * a / a1 : 0, Mm = Tm * a1 / 2;
        r.Tmax = std::max(r.Tmax, Tm);
        r.Mmax = std::max(r.Mmax, Mm);
    }
    if (T == 0) r.Tmax = r.Mmax = 0;
    r.lambdaZ = deCanto ? lambdaEf : otra;
    r.lambdaY = deCanto ? otra : lambdaEf;

    if (conector == kPresillas) {
        bool hallada = false;
        double h = hc, t = kEspesoresPresilla[0], tau = 0, sigma = 0;
        double W = hc * hc * t / 6;
        const bool exigente = std::fabs(r.Mmax / W) > 400 || std::fabs(1.5 * r.Tmax / (hc * t)) > 85;
        const double hTope = (exigente ? 3 : 2) * hc;
        // Thickness is the outer loop, so the thinnest gusset that works wins, at its least
        // height. With Tmax = 997.5 kp, Mmax = 9975 kp·cm and hc = 15, shear fails at 1 and 1.5 cm
        // up to the 45 cm limit; at 2 cm the first height to pass is 38, with 1496/76 truncated to
        // 19.
        for (double espesor : kEspesoresPresilla) {
            for (double hh = hc; hh <= hTope && !hallada; hh += 1) {
                W = hh * hh * espesor / 6;
                tau = std::trunc(std::fabs(1.5 * r.Tmax / (hh * espesor)));
                sigma = std::fabs(std::trunc(r.Mmax / W));
                if (sigma < kFlexionPresilla && tau < kCortantePresilla) {
                    hallada = true;
                    h = hh;
                    t = espesor;
                }
            }
            if (hallada) break;
        }
        // kc and the slendernesses are already filled, so the caller still gets the buckling
        // result; zero sizes in the record mark the missing gusset.
        if (!hallada) {
            r.textoConectores = "   No se han encontrado presillas para esta secci\xA2n.";
            b.ALTURACONECTORESMADERA = b.ESPESORCONECTORESMADERA = b.LONGITUDCONECTORESMADERA = 0;
            return r;
        }
        b.ALTURACONECTORESMADERA = static_cast<int32_t>(10 * h);
        b.ESPESORCONECTORESMADERA = static_cast<int32_t>(std::nearbyint(10 * t));
        b.LONGITUDCONECTORESMADERA = static_cast<int32_t>(10 * largoPresilla);
        r.Tmax = std::trunc(r.Tmax);
        r.Mmax = std::trunc(r.Mmax);
        r.textoConectores = ". Presillas: " + Str(b.LONGITUDCONECTORESMADERA) + " x" + Str(b.ALTURACONECTORESMADERA) +
                            " x" + Str(b.ESPESORCONECTORESMADERA) + " cada:" + Str(b.SEPPRES) + (comprimida ? " mm" : "");
        if (comprimida)
            r.textoFuerzas = "         Pres: Axil=" + Str(1000 * Fc) + " kp. ;" + "  Cort. = " + Str(r.Tmax) + " kp. ;" +
                             " Flector = " + Str(r.Mmax) + " kp.cm. " + ";  \xE7 = " + Str(tau) + " kp/cm\xFD" +
                             ";  \xE5 = " + Str(sigma) + " kp/cm\xFD";
        return r;
    }
    b.LONGITUDCONECTORESMADERA = static_cast<int32_t>(std::nearbyint(deCanto ? d.ancho : d.canto));
    b.ESPESORCONECTORESMADERA = b.SEPPERF;
    const std::string largo = d.longitudPacks.empty() ? Str(b.LONGITUDCONECTORESMADERA) : d.longitudPacks;
    r.textoConectores = ". Tacos: " + largo + " x" + Str(10 * hc) + " x" + Str(b.ESPESORCONECTORESMADERA) +
                        " cada:" + Str(b.SEPPRES) + " mm";
    return r;
}

}  // namespace motor::Madera
