// Span deflections of a bar per combination and their work files.
#include "engine/checks/ea95/COMPSECW.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/shell/Arranque.h"
#include "engine/comun/COMMESUP.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <string_view>

namespace motor::COMPSECW {

namespace {
int Signo(float x) { return (x > 0) - (x < 0); }

using FilaEstaciones = std::array<double, kEstaciones>;

// Unit-load moment m_l(x_j) times 20² / L of a simply supported span: row j, station l.
constexpr std::array<FilaEstaciones, kEstaciones> kMomentoUnitario = [] {
    std::array<FilaEstaciones, kEstaciones> t{};
    for (int j = 0; j < kEstaciones; ++j)
        for (int l = 0; l < kEstaciones; ++l) t[j][l] = l < j ? double(20 - j) * l : double(j) * (20 - l);
    return t;
}();


// δ[h][l] = Σ_j ML2[h][j]·m_l(x_j)/d[j], j in order from `j0` to `j1`, each
// term the product then the quotient, for the load cases of `casos` (a file
// compiled without fused multiply-add: every sum keeps its roundings).
void SumaDeflexiones(const FilaEstaciones* ML2, const double* divisor, std::span<const int> casos, int j0, int j1,
                     FilaEstaciones* delta) {
    for (const int h : casos) {
        FilaEstaciones suma{};
        for (int j = j0; j <= j1; ++j) {
            const double M = ML2[h][j], d = divisor[j];
            const FilaEstaciones& m = kMomentoUnitario[j];
            for (int l = 0; l < kEstaciones; ++l) suma[l] += M * m[l] / d;
        }
        delta[h] = suma;
    }
}

// Each station's sums of the positive and of the other terms f[h]·δ[h][l], h
// in the order of `casos`. Each sum takes +0 in place of the other's terms, which leaves it
// as it is (it starts at +0 and is never −0) and lets the loop run without a branch.
void SumaPorSigno(const double* f, std::span<const int> casos, const FilaEstaciones* delta, FilaEstaciones& pos,
                  FilaEstaciones& neg) {
    pos = {};
    neg = {};
    for (const int h : casos)
        for (int l = 0; l < kEstaciones; ++l) {
            const double v = f[h] * delta[h][l];
            const bool positivo = v > 0;
            pos[l] += positivo ? v : 0.0;
            neg[l] += positivo ? 0.0 : v;
        }
}
}  // namespace

float DaCoeficienteFlecha(int p, const TablaCombinaciones& tabla, int m, int h,
                          const SIMPLIF::TablaHipotesis& hipotesis, const std::array<float, kRanurasHipotesis>& t) {
    if (m < 0 || m >= kRanurasHipotesis || h < 0 || h >= kRanurasHipotesis) return 0;
    if (tabla.COEFICIENTES[h][m] == 0) return 0;
    const float th = t[h];
    const auto psi = CoeficientesSimultaneidad(CategoriaDeHipotesis(hipotesis, h)).value_or(std::array<float, 3>{0, 0, 0});
    if (p == 1) {
        if (h == 0) return th - 1;
        // The leading variable action of the combination, from its coefficients: callers'
        // tables need not carry it (the calculation copy of the combinations does not).
        return h == COMMESUP::HipotesisDominante(tabla, m, kRanurasHipotesis) ? th : psi[0] * th;
    }
    if (h == 0) return th;
    return psi[2] == 0 ? 0 : psi[2] + (th - 1);
}

bool FlechasDeServicio(const ContextoTrabajo& c) {
    return c.pasadaPrevia || (c.espacial && c.numeroPortico == kPorticoPrimerOrden);
}

bool FlechasDePrimerOrden(const ContextoTrabajo& c) { return c.generales.MODOCALCULO > 0; }

namespace {
constexpr int kCategoriaPermanente = 1;
bool EsPermanente(const SIMPLIF::TablaHipotesis& hipotesis, int h) {
    return h == 0 || CategoriaDeHipotesis(hipotesis, h) == kCategoriaPermanente;
}

// The leading variable action of combination m: the largest coefficient, the first of equals.
int AccionVariablePrincipal(const TablaCombinaciones& tabla, int m, const SIMPLIF::TablaHipotesis& hipotesis) {
    int principal = -1;
    float mayor = 0;
    for (int k = 0; k < kRanurasHipotesis; ++k)
        if (!EsPermanente(hipotesis, k) && std::fabs(tabla.COEFICIENTES[k][m]) > mayor)
            mayor = std::fabs(tabla.COEFICIENTES[k][m]), principal = k;
    return principal;
}

// FactorFlechaServicio of a load case that the combination takes, its leading variable action given.
float FactorServicio(int p, int h, const SIMPLIF::TablaHipotesis& hipotesis, const std::array<float, kRanurasHipotesis>& t,
                     int principal) {
    const float fluencia = t[h] - 1;  // ψ2·kdef (kdef for the permanent load)
    if (EsPermanente(hipotesis, h)) return p == 0 ? t[h] : fluencia;
    const auto psi = CoeficientesSimultaneidad(CategoriaDeHipotesis(hipotesis, h)).value_or(std::array<float, 3>{0, 0, 0});
    if (p == 0) return psi[2] == 0 ? 0 : psi[2] + fluencia;
    return h == principal ? t[h] : psi[0] + fluencia;
}
}  // namespace

float FactorFlechaServicio(int p, const TablaCombinaciones& tabla, int m, int h, const SIMPLIF::TablaHipotesis& hipotesis,
                           const std::array<float, kRanurasHipotesis>& t) {
    if (m < 0 || m >= kRanurasHipotesis || h < 0 || h >= kRanurasHipotesis) return 0;
    if (tabla.COEFICIENTES[h][m] == 0) return 0;
    return FactorServicio(p, h, hipotesis, t, p == 1 ? AccionVariablePrincipal(tabla, m, hipotesis) : -1);
}

void CalculaFactoresFlecha(const DatosFlecha& d, bool acotadas, const TablaCombinaciones& tabla, int H6, int T7,
                           const SIMPLIF::TablaHipotesis& hipotesis, const std::array<float, kRanurasHipotesis>& t,
                           FactoresFlecha& f) {
    H6 = std::clamp(H6, 0, kRanurasHipotesis);
    T7 = std::clamp(T7, 0, kRanurasHipotesis);
    f.acero = d.acero;
    f.servicio = d.servicio;
    f.acotadas = acotadas;
    f.H6 = H6;
    f.T7 = T7;
    f.cuantosSuyos = {};
    f.tomada = {};
    // A load case that a combination leaves out weighs +0 (each rule gives 0
    // for it); steel outside the code modes takes no creep, and its active
    // pass is the total one.
    const bool pasadaActiva = !(d.acero && !d.servicio);
    const int pasadas = pasadaActiva ? 2 : 1;
    std::array<float, kRanurasHipotesis> sinFluencia;
    sinFluencia.fill(1);
    const std::array<float, kRanurasHipotesis>& fluencia = d.acero ? sinFluencia : t;
    for (int m = 0; m < T7; ++m) {
        const int principal = d.servicio ? AccionVariablePrincipal(tabla, m, hipotesis) : -1;
        std::array<int, kRanurasHipotesis> conCoeficiente;
        int n = 0;
        for (int h = 0; h < H6; ++h)
            if (tabla.COEFICIENTES[h][m] != 0) conCoeficiente[n++] = h;
        for (int p = 0; p < pasadas; ++p) {
            // Unbounded, every load case is summed: those left out with their +0.
            if (!acotadas) std::fill_n(f.factor[p][m].begin(), H6, 0.0);
            for (int i = 0; i < n; ++i) {
                const int h = conCoeficiente[i];
                f.factor[p][m][h] = Signo(tabla.COEFICIENTES[h][m]) *
                                    (d.servicio ? double(FactorServicio(p, h, hipotesis, fluencia, principal))
                                     : d.acero  ? 1.0
                                                : double(DaCoeficienteFlecha(p, tabla, m, h, hipotesis, t)));
                if (acotadas && f.factor[p][m][h] != 0) {
                    f.suyos[p][m][f.cuantosSuyos[p][m]++] = h;
                    f.tomada[h] = true;
                }
            }
            if (!acotadas)
                for (int h = 0; h < H6; ++h) f.suyos[p][m][f.cuantosSuyos[p][m]++] = h;
        }
    }
}

// δ(x_l) = Σ_j M(x_j)·m_l(x_j)·Δx/(E·I·r): unit-load moment of a simply
// supported span, rectangle rule of width L/20 (L in m, E·I in t·m², δ in m).
ResultadoFlecha CalculaDeformadas(int16_t barra, const DatosFlecha& d, const TablaCombinaciones& tabla, int H6, int T7,
                                  const LeyesEsfuerzos& F, const SIMPLIF::TablaHipotesis& hipotesis,
                                  const std::array<float, kRanurasHipotesis>& t, const FactoresFlecha* factores) {
    const Etiqueta e{"CalculaDeformadas", barra};
    const double EI = d.InerciaZ * 10 * d.E / 1e8;
    const double L = d.L;
    if (!(EI > 0) || !(L > 0)) throw ErrorMotor(std::string(e.modulo), CodigoError::Desbordamiento, 0, barra);
    H6 = std::clamp(H6, 0, kRanurasHipotesis);
    T7 = std::clamp(T7, 0, kRanurasHipotesis);

    const bool reforzada = d.PorcentajeLongitudRefuerzoI != 0 || d.PorcentajeLongitudRefuerzoD != 0;
    if (reforzada && !(d.Iz[10] > 0)) throw ErrorMotor(std::string(e.modulo), CodigoError::Desbordamiento, 0, barra);
    const double a = d.PorcentajeInerciaRefuerzoI != 0 ? d.PorcentajeLongitudRefuerzoI / 100.0 : 0;
    const double b = d.PorcentajeInerciaRefuerzoD != 0 ? d.PorcentajeLongitudRefuerzoD / 100.0 : 0;

    // Stiffness ratio of the strip around station j; a zone that covers the
    // whole bar takes the end station itself as its neighbour. A variable
    // depth integrates the stiffness of every station, not that of mid-length.
    std::array<double, kEstaciones> r{};
    for (int j = 0; j < kEstaciones; ++j) {
        r[j] = 1;
        if (d.inerciaPorEstacion) {
            r[j] = d.Iz[j] / d.InerciaZ;
            if (!(r[j] > 0)) throw ErrorMotor(std::string(e.modulo), CodigoError::Desbordamiento, 0, barra);
            continue;
        }
        if (!reforzada) continue;
        const double x = j * L / 20;
        if (x <= a * L) r[j] = (d.Iz[j] + d.Iz[std::min(j + 1, 20)]) / (2 * d.Iz[10]);
        else if (x >= L - b * L) r[j] = (d.Iz[j] + d.Iz[std::max(j - 1, 0)]) / (2 * d.Iz[10]);
        if (!(r[j] > 0)) throw ErrorMotor(std::string(e.modulo), CodigoError::Desbordamiento, 0, barra);
    }

    // The moments of a load case: station j's `paso` floats after station 0's.
    const int columnas = std::min(H6, F.Columnas());
    const size_t paso = static_cast<size_t>(F.Columnas()) * kComponentes;
    // Whether every M·L² is finite, from the moments and the largest of them
    // (each M·L² is rounded as M·L·L: the largest |M| gives the largest).
    bool momentosFinitos = true;
    float mayorM = 0;
    for (int h = 0; h < columnas; ++h) {
        const float* const momento = &F(0, h, kMomentoPlano);
        for (int j = 0; j < kEstaciones; ++j) {
            const float M = std::fabs(momento[j * paso]);
            momentosFinitos &= std::isfinite(M);
            mayorM = std::max(mayorM, M);
        }
    }
    const double mayorML2 = double(mayorM) * L * L;
    const bool finitos = momentosFinitos && std::isfinite(mayorML2);
    std::array<double, kEstaciones> divisor{};
    double menorDivisor = std::numeric_limits<double>::infinity();
    for (int j = 0; j < kEstaciones; ++j) {
        divisor[j] = 8000 * EI * r[j];
        menorDivisor = std::min(menorDivisor, divisor[j]);
    }
    // With a term M·L²·m/d far below overflow (a unit moment is at most 100,
    // a sum has at most 21 terms) every deflection is finite.
    const bool acotadas = finitos && mayorML2 < 1e300 && mayorML2 / menorDivisor < 1e300;

    // Factors [pass][combination][load case] (CalculaFactoresFlecha).
    // A term of factor ±0 adds ±0 to a station's sum, which leaves it as it
    // is, as long as the deflection it multiplies is finite: with bounded
    // deflections each combination sums only its own load cases, and only
    // the load cases that some combination takes have their deflections
    // worked out (a frame has many load cases and each combination takes a
    // few; the hall 10 × 25: 119 M instructions become 20 M, 7 % of its run).
    // Otherwise every load case counts, as a NaN or an infinity spoils the
    // sums it meets.
    const bool pasadaActiva = !(d.acero && !d.servicio);
    std::unique_ptr<FactoresFlecha> propios;
    if (!(factores && factores->acero == d.acero && factores->servicio == d.servicio &&
          factores->acotadas == acotadas && factores->H6 == H6 && factores->T7 == T7)) {
        propios = std::make_unique<FactoresFlecha>();
        CalculaFactoresFlecha(d, acotadas, tabla, H6, T7, hipotesis, t, *propios);
        factores = propios.get();
    }
    const auto& factor = factores->factor;
    const auto& suyos = factores->suyos;
    const auto& cuantosSuyos = factores->cuantosSuyos;
    const auto& tomada = factores->tomada;
    std::array<int, kRanurasHipotesis> casos;
    int cuantos = 0;
    for (int h = 0; h < columnas; ++h)
        if (!acotadas || tomada[h]) casos[cuantos++] = h;

    // M·L² of each station and load case summed, taken out of the sums as it
    // is: every term keeps its bits. [load case][station]. A zero unit moment
    // adds ±0, which leaves a sum that starts at +0 as it is: with finite
    // moments the end rows, whose unit moments are all zero, are left out;
    // otherwise every term counts.
    std::array<FilaEstaciones, kRanurasHipotesis> ML2;
    for (int i = 0; i < cuantos; ++i) {
        const float* const momento = &F(0, casos[i], kMomentoPlano);
        for (int j = 0; j < kEstaciones; ++j) ML2[casos[i]][j] = momento[j * paso] * L * L;
    }
    std::array<FilaEstaciones, kRanurasHipotesis> delta{};
    SumaDeflexiones(ML2.data(), divisor.data(), std::span<const int>(casos.data(), cuantos),
                    finitos ? 1 : 0, finitos ? kEstaciones - 2 : kEstaciones - 1, delta.data());

    ResultadoFlecha res;
    int gobierna = 0;
    for (int p = 0; p < 2; ++p) {
        if (p == 1 && !pasadaActiva) {
            res.C[1] = res.C[0];
        } else {
            for (int m = 0; m < T7; ++m) {
                FilaEstaciones pos, neg;
                SumaPorSigno(factor[p][m].data(), std::span<const int>(suyos[p][m].data(), cuantosSuyos[p][m]),
                             delta.data(), pos, neg);
                for (int l = 0; l < kEstaciones; ++l)
                    res.C[p][l][m] = static_cast<float>(std::fabs(pos[l]) > std::fabs(neg[l]) ? pos[l] : neg[l]);
            }
        }
        double g = 0;
        for (int m = 0; m < T7; ++m) {
            double M = 0;
            for (int l = 0; l < kEstaciones; ++l) M = std::max(M, double(std::fabs(res.C[p][l][m])));
            if (M > g) {
                g = M;
                gobierna = m + 1;
            }
        }
        if (p == 0) {
            res.fv = g > 0 ? static_cast<float>(g - 0.001 * std::abs(d.PCONTRAFLECHA)) : 0;
            res.cv = static_cast<int16_t>(gobierna);
        } else {
            res.fa = static_cast<float>(g);
            res.ca = static_cast<int16_t>(gobierna);
        }
    }
    return res;
}

namespace {
uint64_t PosicionBarra(int16_t barra, size_t largo, Etiqueta e) {
    if (barra < 0) throw ErrorMotor(std::string(e.modulo), CodigoError::RegistroErroneo, 0, barra);
    return (static_cast<uint64_t>(barra) + 1) * largo - 1;
}
}  // namespace

FicherosDeBarras::FicherosDeBarras(const ContextoTrabajo& c)
    : flechas(c.Ruta(FicheroTrabajo::FLSEGORD)), combinadas(c.Ruta(FicheroTrabajo::FLVIGCOM)) {
    // A file past the store's bound goes straight to disk, not through the store
    // first. The last bar's record ends one record short of a byte past the
    // bars' records (PosicionBarra): foreseen short, the file would grow by a copy.
    const uint64_t barras = static_cast<uint64_t>(std::max(c.generales.Barras(), 0)) + 1;
    AlmacenTrabajo::Preve(flechas.Ruta(), barras * kLargoFlechaVano);
    AlmacenTrabajo::Preve(combinadas.Ruta(), barras * kLargoFlechasCombinadas);
}

void GrabaFlechasVigas(const ContextoTrabajo& c, int16_t barra, const RegistroFlechaVano& r) {
    const Etiqueta e{"GrabaFlechasVigas", barra};
    GrabaRegistro(c.Ruta(FicheroTrabajo::FLSEGORD), PosicionBarra(barra, kLargoFlechaVano, e), r, e);
}

void GrabaFlechasVigas(const FicheroRegistros& f, int16_t barra, const RegistroFlechaVano& r) {
    const Etiqueta e{"GrabaFlechasVigas", barra};
    f.Escribe(PosicionBarra(barra, kLargoFlechaVano, e), binario::Bytes(r), e);
}

void LeeFlechasVigas(const ContextoTrabajo& c, int16_t barra, RegistroFlechaVano& r) {
    const Etiqueta e{"LeeFlechasVigas", barra};
    LeeRegistro(c.Ruta(FicheroTrabajo::FLSEGORD), PosicionBarra(barra, kLargoFlechaVano, e), kLargoFlechaVano, r, e);
}

void LeeFlechasVigas(const FicheroRegistros& f, int16_t barra, RegistroFlechaVano& r) {
    const Etiqueta e{"LeeFlechasVigas", barra};
    binario::DeBytes(f.Lee(PosicionBarra(barra, kLargoFlechaVano, e), kLargoFlechaVano, e), r);
}

namespace {
// The bytes of a bar's combined deflections: pass, station, combination.
template <class Escribe> void ConBytesCombinadas(const FlechasCombinadas& t, Escribe escribe) {
    if constexpr (std::endian::native == std::endian::little) {
        // The table lies in memory as in the file.
        escribe(std::string_view(reinterpret_cast<const char*>(&t), kLargoFlechasCombinadas));
        return;
    }
    std::vector<float> v;
    v.reserve(kLargoFlechasCombinadas / 4);
    for (const auto& pasada : t)
        for (const auto& estacion : pasada) v.insert(v.end(), estacion.begin(), estacion.end());
    escribe(RealesABytes(v));
}
}  // namespace

void GrabaFlechaVigasCombinadas(const ContextoTrabajo& c, int16_t barra, const FlechasCombinadas& t) {
    const Etiqueta e{"GrabaFlechaVigasCombinadas", barra};
    const uint64_t pos = PosicionBarra(barra, kLargoFlechasCombinadas, e);
    ConBytesCombinadas(t, [&](std::string_view b) { EscribeBloque(c.Ruta(FicheroTrabajo::FLVIGCOM), pos, b, e); });
}

void GrabaFlechaVigasCombinadas(const FicheroRegistros& f, int16_t barra, const FlechasCombinadas& t) {
    const Etiqueta e{"GrabaFlechaVigasCombinadas", barra};
    const uint64_t pos = PosicionBarra(barra, kLargoFlechasCombinadas, e);
    ConBytesCombinadas(t, [&](std::string_view b) { f.Escribe(pos, b, e); });
}

void LeeFlechaVigasCombinadas(const ContextoTrabajo& c, int16_t barra, FlechasCombinadas& t) {
    const Etiqueta e{"LeeFlechaVigasCombinadas", barra};
    std::vector<float> v(kLargoFlechasCombinadas / 4);
    LeeReales(c.Ruta(FicheroTrabajo::FLVIGCOM), PosicionBarra(barra, kLargoFlechasCombinadas, e), v, e);
    size_t k = 0;
    for (auto& pasada : t)
        for (auto& estacion : pasada)
            for (float& x : estacion) x = v[k++];
}

}  // namespace motor::COMPSECW
