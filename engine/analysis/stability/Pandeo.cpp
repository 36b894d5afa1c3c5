// Stage "PANDEO": the critical load factor of every combination marked for
// buckling, on its design axial forces (Σ c·N: the factor αcr of EN 1993-1-1
// 5.2.1), its mode, and β, buckling length and slenderness of each compressed bar.
#include "engine/analysis/stability/Estabilidad.h"

#include "engine/listings/EtapasListados.h"
#include "engine/listings/ServiciosShellListados.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/kse/EXPORTA.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace motor::Pandeo {

using enum FicheroTrabajo;

namespace {

constexpr double kSinPandeo = 1e20;
// Factors from here up are no buckling: the listing's bound (the single nearest 1e15).
constexpr double kCotaSinPandeo = 999999986991104.0;
constexpr double kCompresionDespreciable = 1e-5;

// Hinge factors of the geometric stiffness by ARTICULACION: gP, gQ, gR, gS, gT, gU, gV.
constexpr double kFactoresArticulacion[4][7] = {
    {1, 1, 1, 1, 1, 1, 1},
    {0, 0, 0, 0, 2, 1.5, 2},
    {2, 1.5, 2, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

// Consistent geometric stiffness N/(30 L)·[36, 3L, 4L², −L²] (Przemieniecki), condensed for the hinges.
ModosBanda::Bloque6 RigidezGeometricaBarra(const RegistroBarra& b, double phi) {
    const int art = static_cast<int>(b.ARTICULACION);
    const double* g = kFactoresArticulacion[art >= 0 && art <= 3 ? art : 0];
    const double gP = g[0], gQ = g[1], gR = g[2], gS = g[3], gT = g[4], gU = g[5], gV = g[6];
    const double L = b.LONGITUD, s = b.SENO, c = b.COSENO;
    ModosBanda::Bloque6 K{};
    // Freedoms: 0 xa, 1 ya, 2 ra, 3 xb, 4 yb, 5 rb.
    K[0][0] = K[3][3] = 36 * s * s * phi;
    K[0][1] = K[3][4] = -36 * s * c * phi;
    K[1][1] = K[4][4] = 36 * c * c * phi;
    K[0][2] = 3 * gP * L * s * phi;
    K[1][2] = -3 * gP * L * c * phi;
    K[2][2] = 4 * gQ * L * L * phi;
    K[0][3] = -36 * s * s * phi;
    K[0][4] = K[1][3] = 36 * s * c * phi;
    K[1][4] = -36 * c * c * phi;
    K[0][5] = 3 * gV * L * s * phi;
    K[1][5] = -3 * gV * L * c * phi;
    K[2][3] = -3 * gR * L * s * phi;
    K[2][4] = 3 * gR * L * c * phi;
    K[2][5] = -gS * L * L * phi;
    K[3][5] = -3 * gT * L * s * phi;
    K[4][5] = 3 * gT * L * c * phi;
    K[5][5] = 4 * gU * L * L * phi;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < i; ++j) K[i][j] = K[j][i];
    return K;
}

std::vector<double> AxilesCombinacion(const std::vector<RegistroEsfuerzosBarra>& esf, int n0, int h6,
                                      const TablaCombinaciones& t, int p) {
    std::vector<double> Nd(static_cast<size_t>(n0), 0.0);
    for (int b = 0; b < n0; ++b) {
        double Na = 0, Nb = 0;
        for (int h = 1; h <= h6 && h <= kRanurasHipotesis; ++h) {
            const double coef = t.COEFICIENTES[h - 1][p];
            if (coef == 0) continue;
            const RegistroEsfuerzosBarra& r = esf[static_cast<size_t>(b) * h6 + h - 1];
            Na += coef * r[0];
            Nb += coef * r[3];
        }
        Nd[b] = std::min(0.0, std::min(Na, Nb));
    }
    return Nd;
}

ResultadoPandeo AnalizaCombinacion(const ModosBanda::Rigidez& k, const std::vector<RegistroBarra>& barras,
                                   const std::vector<double>& Nd, int p, const ModosBanda::Ajustes& a) {
    ResultadoPandeo r;
    r.combinacion = p;
    const int n0 = static_cast<int>(barras.size());
    double Nmin = 0;
    for (int b = 0; b < n0; ++b)
        if (barras[b].ANULA == 0) Nmin = std::min(Nmin, Nd[b]);
    if (Nmin == 0) {
        r.sinPandeo = r.convergido = true;
        return r;
    }
    // A force this small against the largest compression is the solution's round-off, not a compression.
    const double umbral = kCompresionDespreciable * Nmin;
    auto comprimida = [&](int b) { return barras[b].ANULA == 0 && barras[b].LONGITUD > 0 && Nd[b] < umbral; };
    r.lambda = 0;
    if (k.singular) return r;

    // Kg for the forces scaled to Nmin = −1: λcr = 1 / (μ |Nmin|).
    MATPORW::MatrizBanda Kg = ModosBanda::BandaVacia(k);
    for (int b = 0; b < n0; ++b) {
        const RegistroBarra& barra = barras[b];
        if (!comprimida(b)) continue;
        const double phi = Nd[b] / Nmin / (30 * barra.LONGITUD);
        ModosBanda::SumaBloque(Kg, k.orden, barra.MENOR, barra.MAYOR, RigidezGeometricaBarra(barra, phi));
    }
    const ModosBanda::ModoDominante m = ModosBanda::Dominante(k, Kg, a);
    if (m.nulo || (m.convergido && 1 / (m.mu * -Nmin) >= kCotaSinPandeo)) {
        r.sinPandeo = r.convergido = true;
        r.lambda = kSinPandeo;
        return r;
    }
    if (!m.convergido) return r;
    r.convergido = true;
    r.lambda = 1 / (m.mu * -Nmin);

    // Mode: Euclidean norm 1, its largest component positive.
    r.modo = m.modo;
    double norma = 0, mayor = 0;
    for (double v : r.modo) {
        norma += v * v;
        if (std::fabs(v) > std::fabs(mayor)) mayor = v;
    }
    norma = std::sqrt(norma) * (mayor < 0 ? -1 : 1);
    if (norma != 0)
        for (double& v : r.modo) v /= norma;

    // Each compressed bar: Ncr = λcr·|Nd|, β = π √(EI / (L² Ncr)), Lk = β L, λ̄ = Lk / i.
    r.Lk.assign(static_cast<size_t>(n0), 0.0f);
    r.beta.assign(static_cast<size_t>(n0), 0.0f);
    r.esbeltez.assign(static_cast<size_t>(n0), 0);
    for (int b = 0; b < n0; ++b) {
        const RegistroBarra& barra = barras[b];
        if (!comprimida(b)) continue;
        const double L = barra.LONGITUD, A = barra.AREA / 1e4, I = barra.INERCIA / 1e8;
        const double EI = 10.0 * barra.MATERIAL.MODULOELASTICIDAD * I;
        const double Ncr = -r.lambda * Nd[b];
        const float beta = static_cast<float>(std::numbers::pi * std::sqrt(EI / (L * L * Ncr)));
        r.beta[b] = beta;
        r.Lk[b] = static_cast<float>(beta * L);
        if (A > 0 && I > 0) r.esbeltez[b] = static_cast<int32_t>(std::min(2e9, std::trunc(beta * L / std::sqrt(I / A))));
    }
    return r;
}

void GrabaModoPandeo(EscritorTexto& w, const ResultadoPandeo& r, int nudos, int barras) {
    const bool conValores = r.convergido && !r.sinPandeo;
    w.Entero(r.combinacion).Entero(conValores ? nudos : 0).Entero(conValores ? barras : 0);
    w.Numero(r.sinPandeo ? kSinPandeo : r.lambda).Entero(r.convergido ? 1 : 0).FinLinea();
    if (!conValores) return;
    auto limpia = [](double v) { return std::fabs(v) < 1e-8 ? 0.0 : v; };
    for (int i = 0; i < nudos; ++i)
        w.Entero(i).Numero(limpia(r.modo[3 * i])).Numero(limpia(r.modo[3 * i + 1])).Numero(limpia(r.modo[3 * i + 2])).FinLinea();
    for (int b = 0; b < barras; ++b) w.Entero(b).Numero(r.Lk[b]).Numero(r.beta[b]).Entero(r.esbeltez[b]).FinLinea();
}

std::string PANDEOW(ContextoTrabajo& c) {
    return LISTADOSPORTICO::EjecutaEtapa("PANDEOW", [&]() -> std::string {
        // Second-order modes analyse with imperfections; letter 17 "N" asks for no buckling analysis.
        if (!ModosBanda::IniciaEtapa(c, 17)) return "DINAMICO";
        const int n0 = c.generales.Barras(), n1 = c.generales.Nudos(), h6 = c.generales.HipotesisMaxima();
        const ModosBanda::ModeloPlano modelo = ModosBanda::LeeModelo(c, {"PANDEOW"});
        const std::vector<RegistroBarra>& barras = modelo.barras;
        const TablaCombinaciones& t = modelo.combinaciones;
        const int t7 = modelo.numeroCombinaciones;
        EscritorTexto w;
        w.Guarda(EXPORTA::DaFicheroPandeo(c), {"PANDEOW"});

        bool marcada = false;
        for (int p = 0; p < t7; ++p) marcada = marcada || t.PANDEO[p] != 0;
        if (marcada) try {
            const std::vector<RegistroEsfuerzosBarra> esf =
                analisis_plano::LeeEsfuerzosTodos(c.Ruta(ESFUE1), static_cast<size_t>(n0) * h6, {"PANDEOW"});
            // K does not depend on the combination: assembled and factored once.
            const ModosBanda::Rigidez k = ModosBanda::FactorizaRigidez(c, modelo.nudos, barras, MATPORW::OrdenBanda(barras, n1));
            if (k.singular) analisis_plano::MuestraDatoErroneo(c, ModosBanda::TextoSingular(k.ecuacion));
            for (int p = 0; p < t7; ++p) {
                if (t.PANDEO[p] == 0) continue;
                analisis_plano::MuestraProgreso(c, "Calculando valores en el pandeo para la combinación" +
                                                       ServiciosShellListados::TextoNumero(p));
                const ResultadoPandeo r = AnalizaCombinacion(k, barras, AxilesCombinacion(esf, n0, h6, t, p), p);
                GrabaModoPandeo(w, r, n1, n0);
            }
            w.Guarda(EXPORTA::DaFicheroPandeo(c), {"GrabaModoPandeo"});
        } catch (const std::bad_alloc&) {
            // The band matrices and Lanczos vectors of a frame too large for this machine.
            throw ErrorMotor("PANDEOW", CodigoError::SinMemoria);
        }
        ImpresionPandeo(c);
        return "DINAMICO";
    });
}

}  // namespace motor::Pandeo
