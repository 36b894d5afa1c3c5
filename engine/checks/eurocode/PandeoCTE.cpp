// Member buckling of the code checks: flexural reduction factors χ
// (EN 1993-1-1 6.3.1), equivalent uniform moment factors Cm (Annex B
// Table B.3), interaction factors k (Tables B.1 and B.2) and the extreme
// forces of a combination.
#include "engine/checks/eurocode/COMPSECW2.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace motor::COMPSECW2 {

namespace {
constexpr float kCurvaA = 0.21f, kCurvaB = 0.34f, kCurvaC = 0.49f, kCurvaD = 0.76f;
}  // namespace

// EN 1993-1-1 Table 6.2 by section kind and proportions: {strong axis, weak axis}.
std::array<float, 2> FactoresImperfeccion(const DatosSeriePerfil& ds, int s) {
    const double h = ds.CantoTotal[s], b = ds.AnchoAla[s], tf = ds.EspesorAla[s];
    switch (static_cast<TipoSeccionSerie>(ds.TipoSeccion)) {
    case TipoSeccionSerie::DobleTLaminada:
        if (b > 0 && h / b > 1.2) return tf < 40 ? std::array{kCurvaA, kCurvaB} : std::array{kCurvaB, kCurvaC};
        return tf < 100 ? std::array{kCurvaB, kCurvaC} : std::array{kCurvaD, kCurvaD};
    case TipoSeccionSerie::DobleTSoldada: return tf < 40 ? std::array{kCurvaB, kCurvaC} : std::array{kCurvaC, kCurvaD};
    case TipoSeccionSerie::HuecaLaminada: return {kCurvaA, kCurvaA};        // hot finished
    case TipoSeccionSerie::HuecaConformada: return {kCurvaC, kCurvaC};      // cold formed
    case TipoSeccionSerie::CajonSoldada:
    case TipoSeccionSerie::Angulo: return {kCurvaB, kCurvaB};
    default: return {kCurvaC, kCurvaC};
    }
}

// λ̄ = λ/λ1, λ1 = π·√(E/fy); χ = 1/(Φ + √(Φ² − λ̄²)) ≤ 1 (6.49).
ReduccionPandeo OmegaSegundoOrden(double lz, double ly, double fy, const DatosSeriePerfil& ds, int s) {
    ReduccionPandeo r;
    auto alfa = FactoresImperfeccion(ds, s);
    // A rotated section: its table axes are the bar's axes exchanged.
    if (ds.Orientacion == 90) std::swap(alfa[0], alfa[1]);
    r.alfaZ = alfa[0];
    r.alfaY = alfa[1];
    const double lambda1 = std::numbers::pi * std::sqrt(kModuloAcero / fy);
    r.lambdaZ = static_cast<float>(lz / lambda1);
    r.lambdaY = static_cast<float>(ly / lambda1);
    r.chiZ = IMTE::CoeficienteReduccion(r.lambdaZ, r.alfaZ);
    r.chiY = IMTE::CoeficienteReduccion(r.lambdaY, r.alfaY);
    return r;
}

// Table B.3: the end moment of larger magnitude Mh = M[0] ≥ 0 after turning
// the law, ψ = M[20]/M[0]; the span moment Ms is the interior extremum of
// largest magnitude; αs = Ms/Mh when |Ms| ≤ |Mh|, else αh = Mh/Ms.
float FactorMomentoUniforme(std::array<float, kEstaciones> M) {
    if (std::fabs(M[20]) > std::fabs(M[0])) std::reverse(M.begin(), M.end());
    if (M[0] < 0)
        for (float& m : M) m = -m;
    float mayor = 0;
    for (float m : M) mayor = std::max(mayor, std::fabs(m));
    if (mayor == 0) return 1;  // no moment: nothing to weigh
    const double tol = 1e-5 * mayor;
    // Linear law (no span load): the end-moment formula alone.
    const double psiLineal = M[0] != 0 ? M[20] / M[0] : 1;
    bool lineal = true;
    for (int k = 1; k < 20 && lineal; ++k) {
        const double recta = M[0] + (M[20] - M[0]) * k / 20.0;
        lineal = std::fabs(M[k] - recta) <= 1e-4 * mayor;
    }
    if (lineal) return static_cast<float>(std::max(0.4, 0.6 + 0.4 * psiLineal));
    // Interior extrema, flat tops included; the span moment is the largest of them.
    double Ms = 0;
    bool hayExtremo = false;
    for (int k = 1; k < 20; ++k) {
        const bool maximo = M[k] >= M[k - 1] - tol && M[k] >= M[k + 1] - tol;
        const bool minimo = M[k] <= M[k - 1] + tol && M[k] <= M[k + 1] + tol;
        if ((maximo || minimo) && std::fabs(M[k]) > std::fabs(Ms)) {
            Ms = M[k];
            hayExtremo = true;
        }
    }
    // A curved law without an interior extremum: the end-moment formula.
    if (!hayExtremo) return static_cast<float>(std::max(0.4, 0.6 + 0.4 * psiLineal));
    const double Mh = M[0], psi = psiLineal;
    double Cm;
    if (std::fabs(Ms) <= std::fabs(Mh)) {
        const double as = Ms / Mh;
        if (as >= 0) Cm = 0.2 + 0.8 * as;
        else if (psi >= 0) Cm = 0.1 - 0.8 * as;
        else Cm = 0.1 * (1 - psi) - 0.8 * as;
    } else {
        const double ah = Mh / Ms;
        if (ah >= 0 || psi >= 0) Cm = 0.95 + 0.05 * ah;
        else Cm = 0.95 + 0.05 * ah * (1 + 2 * psi);
    }
    return static_cast<float>(std::clamp(Cm, 0.4, 1.0));
}

FactoresMomento CalculaFactorDeMomentoFlectorUniforme(const LeyesEsfuerzos& F, int T, float PEX, float PEY,
                                                      bool traslacionalPlano, bool traslacionalFuera) {
    FactoresMomento r;
    T = std::clamp(T, 0, std::min(F.Columnas(), kColumnasCombinacion));
    for (int c = 0; c < T; ++c) {
        std::array<float, kEstaciones> MZ{}, MY{};
        for (int k = 0; k < kEstaciones; ++k) {
            MZ[k] = F(k, c, kMomentoPlano);
            MY[k] = F(k, c, kMomentoFuera);
        }
        float cz = FactorMomentoUniforme(MZ), cy = FactorMomentoUniforme(MY);
        // A sway buckling mode about an axis: Cm = 0.9 (B.3 note), never below what the law gives.
        if (traslacionalPlano || PEX > 1) cz = std::max(cz, 0.9f);
        if (traslacionalFuera || PEY > 1) cy = std::max(cy, 0.9f);
        r.CmZ[c] = cz;
        r.CmY[c] = cy;
    }
    return r;
}

FactoresInteraccion CalculoKzKyFuturo(const DatosSeriePerfil& ds, float fy, const LeyesEsfuerzos& F,
                                      const ClasesSeccion& clases, const IMTE::PropiedadesEstaciones& pe,
                                      const ReduccionPandeo& r, int T) {
    FactoresInteraccion k;
    T = std::clamp(T, 0, std::min(F.Columnas(), kColumnasCombinacion));
    const bool dobleT = ds.TipoSeccion == 1 || ds.TipoSeccion == 2 || ds.TipoSeccion == 6 || ds.TipoSeccion == 7 ||
                        ds.TipoSeccion == 10;
    for (int c = 0; c < T; ++c) {
        float Nmin = 0;
        for (int j = 0; j < kEstaciones; ++j) Nmin = std::min(Nmin, F(j, c, kAxil));
        if (Nmin >= -0.00001f) {
            k.kZ[c] = k.kY[c] = 1;
            continue;
        }
        const double n = 1000.0 * std::fabs(Nmin);  // kp
        double kz = 0, ky = 0;
        for (int j = 0; j < kEstaciones; ++j) {
            const double NRd = pe.A[j] * fy / kGammaM1;  // kp
            const double nz = n / (r.chiZ * NRd), ny = n / (r.chiY * NRd);
            if (clases.fuerte[j][c] <= 2) {
                kz = std::max(kz, std::min(1 + (r.lambdaZ - 0.2) * nz, 1 + 0.8 * nz));
                ky = std::max(ky, dobleT ? std::min(1 + (2 * r.lambdaY - 0.6) * ny, 1 + 1.4 * ny)
                                         : std::min(1 + (r.lambdaY - 0.2) * ny, 1 + 0.8 * ny));
            } else {
                kz = std::max(kz, std::min(1 + 0.6 * r.lambdaZ * nz, 1 + 0.6 * nz));
                ky = std::max(ky, std::min(1 + 0.6 * r.lambdaY * ny, 1 + 0.6 * ny));
            }
        }
        k.kZ[c] = static_cast<float>(kz);
        k.kY[c] = static_cast<float>(ky);
    }
    return k;
}

float AlfaZ(int clase) { return clase == 1 || clase == 2 ? 0.6f : clase == 3 || clase == 4 ? 0.8f : 1.0f; }

FactoresAlfa CalculaAlfaZAlfaY(const DatosSeriePerfil& ds, int s) {
    FactoresAlfa a;
    a.alfaZ = AlfaZ(ds.ClaseCompresion[s]);
    a.alfaY = 1;
    return a;
}

// Table B.2, kzy: classes 1 and 2 max(1 − 0.1·λ̄·n/(CmLT − 0.25), 1 − 0.1·n/(CmLT − 0.25)),
// and 0.6 + λ̄ ≤ that for λ̄ < 0.4; classes 3 and 4 with 0.05 (λ̄, n of the weak axis).
float KzyTorsional(float lambdaY, float n, float CmLT, int clase) {
    const double d = std::max(CmLT, 0.4f) - 0.25;
    const double f = clase <= 2 ? 0.1 : 0.05;
    double k = std::max(1 - f * lambdaY * n / d, 1 - f * n / d);
    if (clase <= 2 && lambdaY < 0.4) k = std::min(0.6 + lambdaY, 1 - f * lambdaY * n / d);
    return static_cast<float>(k);
}

float ValorExtremoEnBarra(const LeyesEsfuerzos& F, int componente, int c) {
    float v = 0;
    for (int i = 0; i < kEstaciones; ++i) {
        const float x = F(i, c, componente);
        if (componente == kAxil) v = std::min(v, x);
        else if (std::fabs(x) > std::fabs(v)) v = x;
    }
    return v;
}

}  // namespace motor::COMPSECW2
