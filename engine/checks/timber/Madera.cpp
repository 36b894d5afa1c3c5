/*
 * Works out the factors, torsion stresses and section properties that a timber bar's strength
 * checks need. The two relative slenderness functions give the values that FactorPandeo and
 * FactorVuelco turn into strength reductions, and TensionTorsion takes its coefficient from
 * CoeficienteTorsion. Degenerate dimensions or moduli mostly return a neutral 0 or 1, while the
 * section builder throws. Nothing is kept between calls: the classifier writes its result into the
 * bar, the section builder into the profile table.
 */
#include "engine/checks/timber/Madera.h"

#include "engine/comun/Formatos.h"
#include "engine/trabajo/ErrorMotor.h"
#include "model/norma/Aprovechamiento.h"

#include <algorithm>
#include <cmath>

namespace motor::Madera {

double FactorTamano(int tma, double h) {
    if (!(h > 0)) return 1;
    // Shallow pieces gain strength up to the cap: solid timber 100 mm deep gets 1.5^0.2 = 1.084.
    if (tma == kLaminada) return std::clamp(std::pow(600 / h, 0.1), 1.0, 1.1);
    return std::clamp(std::pow(150 / h, 0.2), 1.0, 1.3);
}

double EsbeltezRelativa(double lambda, double fc0k, double E005) {
    // A result of 0 makes FactorPandeo return 1, so no buckling reduction applies.
    if (!(E005 > 0)) return 0;
    return lambda / kPi * std::sqrt(fc0k / E005);
}

double FactorPandeo(double lambdaRel, int tma) {
    if (lambdaRel <= 0.3) return 1;
    const double betac = tma == kLaminada ? 0.1 : 0.2;
    const double k = 0.5 * (1 + betac * (lambdaRel - 0.3) + lambdaRel * lambdaRel);
    // The root stays real because k is at least 0.5·(1 + λrel²), which is never below λrel. Solid
    // timber at λrel = 1 gives k = 1.07 and kc = 0.69.
    return std::min(1.0, 1 / (k + std::sqrt(k * k - lambdaRel * lambdaRel)));
}

double EsbeltezRelativaVuelco(double fmk, double h, double lef, double b, double E005) {
    if (!(b > 0) || !(E005 > 0) || !(lef > 0) || !(h > 0)) return 0;
    return std::sqrt(fmk * h * lef / (0.78 * b * b * E005));
}

double FactorVuelco(double l) {
    if (l <= 0.75) return 1;
    if (l <= 1.4) return 1.56 - 0.75 * l;
    return 1 / (l * l);
}

double CoeficienteTorsion(double h, double b) {
    // The series needs the longer side over the shorter, so callers may pass the sides in either
    // order.
    if (h < b) std::swap(h, b);
    if (!(b > 0)) return 0;
    // It = β·h·b³ and τmax = Gθb·k: α = β/k, the sums over the odd terms.
    const double r = h / b;
    double sumaBeta = 0, sumaK = 0;
    // Thirty odd terms are enough: one sum falls with n^5 and the other with cosh.
    for (int n = 1; n < 60; n += 2) {
        const double x = n * kPi * r / 2;
        sumaBeta += std::tanh(x) / std::pow(n, 5);
        sumaK += 1 / (n * n * std::cosh(x));
    }
    const double beta = (1 - 192 / std::pow(kPi, 5) / r * sumaBeta) / 3;
    const double k = 1 - 8 / (kPi * kPi) * sumaK;
    return beta / k;
}

double FactorFormaTorsion(double h, double b, bool redonda) {
    if (redonda) return 1.2;
    if (h < b) std::swap(h, b);
    return b > 0 ? std::min(1 + 0.15 * h / b, 2.0) : 1;
}

double TensionTorsion(double T, double h, double b, bool redonda) {
    // From t·m to kp·cm; the sign of the torque is dropped. For 0.1 t·m on 20 x 10 cm,
    // 10000/(0.246·20·100) gives about 20.3 kp/cm².
    const double Tkpcm = 100000 * std::fabs(T);
    if (redonda) return b > 0 ? 16 * Tkpcm / (kPi * b * b * b) : 0;
    if (h < b) std::swap(h, b);
    const double alfa = CoeficienteTorsion(h, b);
    return alfa > 0 ? Tkpcm / (alfa * h * b * b) : 0;
}

std::string TextoIndice(double ratio, int decimales) {
    long long partes = 1;
    for (int i = 0; i < decimales; ++i) partes *= 10;
    return Formatos::FormateaDecimales(static_cast<float>(static_cast<double>(PartesAprovechamiento(ratio, partes)) / partes),
                                       decimales, 0);
}

bool SeccionRedonda(float ancho, float canto, float area) {
    // Sides in mm and area in cm², hence the division by 100. A 200 mm log has 314 of 400 cm²,
    // 78.5 %.
    return ancho == canto && ancho > 0 && 100 * area / (ancho * canto / 100) < 95;
}

bool ClasificaBarraMadera(RegistroBarra& b) {
    const bool pandeo = b.PEX != 0 || b.PEY != 0;
    const bool vuelco = b.VUELCO != 0;
    // A beam-column keeps the CLASE it came with; the caller learns of it from the return value.
    if (!pandeo) b.CLASE = 2;
    else if (!vuelco) b.CLASE = 1;
    return pandeo && vuelco;
}

SeccionVariableMadera CaracteristicasPiezasSeccionVariableMadera(const RegistroBarra& b, CaracteristicasPerfil& cp,
                                                                 const IMTE::PerdidaFuego& perdida) {
    const int s = b.TAMANO;
    if (s < 0 || s >= kTamanosSerie)
        throw ErrorMotor("CaracteristicasPiezasSeccionVariableMadera", CodigoError::FueraDeRango, 0, b.NUMERO);
    const size_t t = static_cast<size_t>(s);
    SeccionVariableMadera r;
    const bool extremos = b.CANTOMENORMADERA != 0 && b.CANTOMAYORMADERA != 0;
    const double d0 = extremos ? b.CANTOMENORMADERA : b.CANTO, d1 = extremos ? b.CANTOMAYORMADERA : b.CANTO;
    r.bruto0 = d0 / 10;
    r.bruto1 = d1 / 10;
    r.h0 = (d0 - perdida.canto) / 10;
    r.h1 = (d1 - perdida.canto) / 10;
    r.hm = (r.h0 + r.h1) / 2;
    const bool doble = b.PIEZADOBLEMADERA != 0;
    const double gap = b.SEPPERF / 10.0;
    r.ancho = cp.Ancho[t] / 10;
    r.b = doble ? (r.ancho - gap) / 2 : r.ancho;  // a two-piece section's Ancho is its overall width
    // Positive end depths keep every interpolated depth positive, so the divisions by h below
    // hold. Throwing here also leaves cp untouched.
    if (!(r.b > 0) || !(r.h0 > 0) || !(r.h1 > 0))
        throw ErrorMotor("CaracteristicasPiezasSeccionVariableMadera", CodigoError::Desbordamiento, 0, b.NUMERO);
    for (int i = 0; i < kEstaciones; ++i) {
        const double h = r.h0 + i * (r.h1 - r.h0) / 20, bb = r.b;
        double A = bb * h, Iz = bb * h * h * h / 12, Iy = bb * bb * bb * h / 12;
        double Wy = 2 * Iy / bb;
        if (doble) {
            A *= 2;
            Iz *= 2;
            // Steiner about the axis between the pieces: each centroid at gap/2 + b/2.
            const double e = gap / 2 + bb / 2;
            // A is already doubled, so A/2 is one piece, while Iy is still that of one piece. Two
            // 10 x 20 cm pieces with a 4 cm gap: e = 7, Iy = 2·(1667 + 200·49) = 22933 cm⁴.
            Iy = 2 * (Iy + (A / 2) * e * e);
            Wy = Iy / (gap / 2 + bb);
        }
        r.h[i] = h;
        r.A[i] = A;
        r.Iz[i] = Iz;
        r.Wz[i] = 2 * Iz / h;
        r.Iy[i] = Iy;
        r.Wy[i] = Wy;
    }
    // Station 10 is mid-length, where the depth equals hm.
    cp.Area[t] = static_cast<float>(r.A[10]);
    cp.InerciaZ[t] = static_cast<float>(r.Iz[10]);
    cp.InerciaY[t] = static_cast<float>(r.Iy[10]);
    cp.ModuloZ[t] = static_cast<float>(r.Wz[10]);
    cp.ModuloY[t] = static_cast<float>(r.Wy[10]);
    return r;
}

}  // namespace motor::Madera
