// Stage "PANDEO": the critical load factor of every combination marked for
// buckling, on its design axial forces (Σ c·N: the factor αcr of EN 1993-1-1
// 5.2.1), its mode, and β, buckling length and slenderness of each compressed bar.
#include "engine/analysis/stability/Estabilidad.h"

#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/kse/EXPORTA.h"
#include "model/norma/AnalisisPrimerOrden.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <numbers>

namespace motor::Pandeo {

using enum FicheroTrabajo;

namespace {

constexpr double kSinPandeo = 1e20;
// Factors from here up are no buckling: the listing's bound (the single nearest 1e15).
constexpr double kCotaSinPandeo = 999999986991104.0;
constexpr double kCompresionDespreciable = 1e-5;
// A bar below this share of its Euler load at the frame's factor keeps one element.
constexpr double kRazonSinCorte = 0.1;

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
    // The load cases the combination takes, once: most take a few of many.
    std::vector<std::pair<int, double>> casos;
    for (int h = 1; h <= h6 && h <= kRanurasHipotesis; ++h)
        if (const double coef = t.COEFICIENTES[h - 1][p]; coef != 0) casos.emplace_back(h - 1, coef);
    std::vector<double> Nd(static_cast<size_t>(n0), 0.0);
    for (int b = 0; b < n0; ++b) {
        double Na = 0, Nb = 0;
        for (const auto& [h, coef] : casos) {
            const RegistroEsfuerzosBarra& r = esf[static_cast<size_t>(b) * h6 + h];
            Na += coef * r[0];
            Nb += coef * r[3];
        }
        Nd[b] = std::min(0.0, std::min(Na, Nb));
    }
    return Nd;
}

namespace {

// λcr and the raw mode of B = Σ Kg over the compressed elements, scaled to Nmin = −1:
// λcr = 1 / (μ |Nmin|). `Ne` the design axial force of each element; Nmin < 0.
ResultadoPandeo Autovalor(const ModosBanda::Rigidez& k, const std::vector<RegistroBarra>& elementos,
                          const std::vector<double>& Ne, double Nmin, int p, const ModosBanda::Ajustes& a) {
    ResultadoPandeo r;
    r.combinacion = p;
    r.lambda = 0;
    if (k.singular) return r;
    // A force this small against the largest compression is the solution's round-off, not a compression.
    const double umbral = kCompresionDespreciable * Nmin;
    MATPORW::MatrizBanda Kg = ModosBanda::BandaVacia(k);
    for (size_t e = 0; e < elementos.size(); ++e) {
        const RegistroBarra& el = elementos[e];
        if (el.ANULA != 0 || el.LONGITUD <= 0 || !(Ne[e] < umbral)) continue;
        const double phi = Ne[e] / Nmin / (30 * el.LONGITUD);
        ModosBanda::SumaBloque(Kg, k.orden, el.MENOR, el.MAYOR, RigidezGeometricaBarra(el, phi));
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
    r.modo = m.modo;
    r.banda = m.banda;
    return r;
}

double CompresionMayor(const std::vector<RegistroBarra>& barras, const std::vector<double>& Nd) {
    double Nmin = 0;
    for (size_t b = 0; b < barras.size(); ++b)
        if (barras[b].ANULA == 0) Nmin = std::min(Nmin, Nd[b]);
    return Nmin;
}

// The mode over the first `nudos` nodes, Euclidean norm 1, its largest component
// positive; then each compressed bar: Ncr = λcr·|Nd|, β = π √(EI / (L² Ncr)),
// Lk = β L, λ̄ = Lk / i.
void Completa(ResultadoPandeo& r, int nudos, const std::vector<RegistroBarra>& barras, const std::vector<double>& Nd,
              double Nmin) {
    if (!r.convergido || r.sinPandeo) return;
    r.modo.resize(3 * static_cast<size_t>(nudos));
    double norma = 0, mayor = 0;
    for (double v : r.modo) {
        norma += v * v;
        if (std::fabs(v) > std::fabs(mayor)) mayor = v;
    }
    norma = std::sqrt(norma) * (mayor < 0 ? -1 : 1);
    if (norma != 0)
        for (double& v : r.modo) v /= norma;

    const size_t n0 = barras.size();
    const double umbral = kCompresionDespreciable * Nmin;
    r.Lk.assign(n0, 0.0f);
    r.beta.assign(n0, 0.0f);
    r.esbeltez.assign(n0, 0);
    for (size_t b = 0; b < n0; ++b) {
        const RegistroBarra& barra = barras[b];
        if (barra.ANULA != 0 || barra.LONGITUD <= 0 || !(Nd[b] < umbral)) continue;
        const double L = barra.LONGITUD, A = barra.AREA / 1e4, I = barra.INERCIA / 1e8;
        const double EI = 10.0 * barra.MATERIAL.MODULOELASTICIDAD * I;
        const double Ncr = -r.lambda * Nd[b];
        const float beta = static_cast<float>(std::numbers::pi * std::sqrt(EI / (L * L * Ncr)));
        r.beta[b] = beta;
        r.Lk[b] = static_cast<float>(beta * L);
        if (A > 0 && I > 0) r.esbeltez[b] = static_cast<int32_t>(std::min(2e9, std::trunc(beta * L / std::sqrt(I / A))));
    }
}

}  // namespace

ResultadoPandeo AnalizaCombinacion(const ModosBanda::Rigidez& k, const std::vector<RegistroBarra>& barras,
                                   const std::vector<double>& Nd, int p, const ModosBanda::Ajustes& a) {
    // The bars themselves as the mesh (its node tables are not read here).
    Malla m;
    m.elementos = barras;
    m.barra.resize(barras.size());
    for (size_t b = 0; b < barras.size(); ++b) m.barra[b] = static_cast<int>(b);
    m.nudosModelo = static_cast<int>(k.orden.size());
    return AnalizaCombinacion(k, m, barras, Nd, p, a);
}

ResultadoPandeo AnalizaCombinacion(const ModosBanda::Rigidez& k, const Malla& m, const std::vector<RegistroBarra>& barras,
                                   const std::vector<double>& Nd, int p, const ModosBanda::Ajustes& a) {
    const double Nmin = CompresionMayor(barras, Nd);
    if (Nmin == 0) {
        ResultadoPandeo r;
        r.combinacion = p;
        r.sinPandeo = r.convergido = true;
        return r;
    }
    std::vector<double> Ne(m.elementos.size());
    for (size_t e = 0; e < Ne.size(); ++e) Ne[e] = barras[m.barra[e]].ANULA == 0 ? Nd[m.barra[e]] : 0.0;
    ResultadoPandeo r = Autovalor(k, m.elementos, Ne, Nmin, p, a);
    Completa(r, m.nudosModelo, barras, Nd, Nmin);
    return r;
}

Malla Subdivide(const TablasNudos& nudos, int n1, const std::vector<RegistroBarra>& barras,
                const std::vector<char>& divide, int elementos) {
    Malla m;
    m.nudosModelo = n1;
    m.nudos.coordenadas.assign(nudos.coordenadas.begin(), nudos.coordenadas.begin() + 3 * static_cast<size_t>(n1));
    m.nudos.muelles.assign(nudos.muelles.begin(), nudos.muelles.begin() + n1);
    auto cortada = [&](size_t b) {
        const RegistroBarra& x = barras[b];
        return b < divide.size() && divide[b] && x.ANULA == 0 && x.LONGITUD > 0 && x.AREA > 0 && x.INERCIA > 0;
    };
    // Bar records number nodes in 16 bits: fewer pieces when the mesh would pass that.
    size_t cortadas = 0;
    for (size_t b = 0; b < barras.size(); ++b) cortadas += cortada(b);
    // A bar gets up to elementos − 1 inner nodes and two more at its haunches.
    if (cortadas > 0) elementos = std::min<int>(elementos, static_cast<int>((32767 - std::min(n1, 32767)) / cortadas) - 1);
    for (size_t b = 0; b < barras.size(); ++b) {
        const RegistroBarra& barra = barras[b];
        if (!cortada(b) || elementos < 2) {
            m.elementos.push_back(barra);
            m.barra.push_back(static_cast<int>(b));
            continue;
        }
        // Cut points as fractions of L; a haunch is a piece of its own with its inertia and area.
        const TRADPORW::RelacionesRefuerzo ri = TRADPORW::RefuerzoInicio(barra), rf = TRADPORW::RefuerzoFin(barra);
        const bool conCartelas = VECPORW::TieneCartelas(barra);
        const double a1 = conCartelas ? ri.longitud / 100.0 : 0, a2 = conCartelas ? rf.longitud / 100.0 : 0;
        if (a1 < 0 || a2 < 0 || a1 + a2 >= 1) {  // haunches that leave no plain part: the analysis's one element
            m.elementos.push_back(barra);
            m.barra.push_back(static_cast<int>(b));
            continue;
        }
        std::vector<double> cortes{0};
        if (a1 > 0) cortes.push_back(a1);
        for (int i = 1; i < elementos; ++i) cortes.push_back(a1 + (1 - a1 - a2) * i / elementos);
        if (a2 > 0) cortes.push_back(1 - a2);
        cortes.push_back(1);
        const double xa = nudos.coordenadas[3 * barra.MENOR], ya = nudos.coordenadas[3 * barra.MENOR + 1];
        const double xb = nudos.coordenadas[3 * barra.MAYOR], yb = nudos.coordenadas[3 * barra.MAYOR + 1];
        const int articulacion = static_cast<int>(barra.ARTICULACION);
        int anterior = barra.MENOR;
        for (size_t i = 1; i < cortes.size(); ++i) {
            const bool ultimo = i + 1 == cortes.size();
            int siguiente = barra.MAYOR;
            if (!ultimo) {
                siguiente = m.Nudos();
                m.nudos.coordenadas.insert(m.nudos.coordenadas.end(),
                                           {xa + (xb - xa) * cortes[i], ya + (yb - ya) * cortes[i], 0.0});
                m.nudos.muelles.push_back({});
            }
            RegistroBarra e = barra;
            e.MENOR = static_cast<int16_t>(anterior), e.MAYOR = static_cast<int16_t>(siguiente);
            e.LONGITUD = barra.LONGITUD * (cortes[i] - cortes[i - 1]);
            TRADPORW::FijaRefuerzoInicio(e, {}), TRADPORW::FijaRefuerzoFin(e, {});
            const double medio = (cortes[i] + cortes[i - 1]) / 2;
            const TRADPORW::RelacionesRefuerzo* r = medio < a1 ? &ri : medio > 1 - a2 ? &rf : nullptr;
            if (r && r->inercia != 0) e.INERCIA = static_cast<float>(barra.INERCIA * r->inercia / 100.0);
            if (r && r->area != 0) e.AREA = static_cast<float>(barra.AREA * r->area / 100.0);
            // The bar's hinges stay at its ends: the first piece keeps one at MENOR, the last at MAYOR.
            const bool articuladaMenor = i == 1 && (articulacion == 1 || articulacion == 3);
            const bool articuladaMayor = ultimo && (articulacion == 2 || articulacion == 3);
            e.ARTICULACION = static_cast<float>(articuladaMenor ? (articuladaMayor ? 3 : 1) : articuladaMayor ? 2 : 0);
            m.elementos.push_back(std::move(e));
            m.barra.push_back(static_cast<int>(b));
            anterior = siguiente;
        }
    }
    return m;
}

void GrabaModoPandeo(EscritorTexto& w, const ResultadoPandeo& r, int nudos, int barras, bool soloCoeficiente) {
    const bool conValores = r.convergido && !r.sinPandeo && !soloCoeficiente;
    w.Entero(r.combinacion).Entero(conValores ? nudos : 0).Entero(conValores ? barras : 0);
    w.Numero(r.sinPandeo ? kSinPandeo : r.lambda).Entero(r.convergido ? 1 : 0).FinLinea();
    if (!conValores) return;
    auto limpia = [](double v) { return std::fabs(v) < 1e-8 ? 0.0 : v; };
    for (int i = 0; i < nudos; ++i)
        w.Entero(i).Numero(limpia(r.modo[3 * i])).Numero(limpia(r.modo[3 * i + 1])).Numero(limpia(r.modo[3 * i + 2])).FinLinea();
    for (int b = 0; b < barras; ++b) w.Entero(b).Numero(r.Lk[b]).Numero(r.beta[b]).Entero(r.esbeltez[b]).FinLinea();
}

std::vector<ResultadoPandeo> AnalizaCombinaciones(ContextoTrabajo& c, const TablasNudos& nudos,
                                                  const std::vector<RegistroBarra>& barras,
                                                  const std::vector<std::vector<double>>& axiles,
                                                  const std::function<void(int)>& progreso,
                                                  const ModosBanda::Ajustes& a, bool encadena, double afina) {
    // The start of each search: the previous combination's mode, when chained.
    std::vector<double> anterior;
    const auto ajustes = [&] {
        ModosBanda::Ajustes b = a;
        if (encadena && !anterior.empty()) b.inicio = &anterior;
        return b;
    };
    const int n1 = static_cast<int>(nudos.muelles.size());
    std::vector<ResultadoPandeo> r;
    // K does not depend on the combination: assembled and factored once.
    const ModosBanda::Rigidez k = ModosBanda::FactorizaRigidez(c, nudos, barras, MATPORW::OrdenBanda(barras, n1));
    if (k.singular) analisis_plano::MuestraDatoErroneo(c, ModosBanda::TextoSingular(k.ecuacion));
    // First each bar as one element. Its factor is an upper bound of the true one
    // (the element's shape is one of those the exact mode may take), so a bar
    // whose force at that factor stays under a tenth of its Euler load is as
    // stiff as its one element says: the error of the element grows with the
    // square of that ratio (0.04 % of 4EI/L at a tenth). The others are cut.
    std::vector<char> cortar(barras.size(), 0);
    bool alguna = false;
    for (size_t p = 0; p < axiles.size(); ++p) {
        if (axiles[p].empty()) continue;
        if (progreso) progreso(static_cast<int>(p));
        r.push_back(AnalizaCombinacion(k, barras, axiles[p], static_cast<int>(p), ajustes()));
        if (!r.back().banda.empty()) anterior = r.back().banda;
        const ResultadoPandeo& g = r.back();
        if (g.sinPandeo || k.singular) continue;
        // A factor the one element already puts below `afina` is final (a warning's: below 10 either way).
        if (g.convergido && g.lambda < afina) continue;
        for (size_t b = 0; b < barras.size(); ++b) {
            const RegistroBarra& x = barras[b];
            if (x.ANULA != 0 || !(axiles[p][b] < 0)) continue;
            const double EI = 10.0 * x.MATERIAL.MODULOELASTICIDAD * x.INERCIA / 1e8;
            const double Ne = std::numbers::pi * std::numbers::pi * EI / (x.LONGITUD * x.LONGITUD);
            // Without a converged factor every compressed bar is cut.
            if (!g.convergido || g.lambda * -axiles[p][b] >= kRazonSinCorte * Ne) cortar[b] = 1, alguna = true;
        }
    }
    if (!alguna) return r;
    const Malla m = Subdivide(nudos, n1, barras, cortar);
    const ModosBanda::Rigidez km =
        ModosBanda::FactorizaRigidez(c, m.nudos, m.elementos, MATPORW::OrdenBanda(m.elementos, m.Nudos()));
    anterior.clear();  // the mesh numbers its freedoms otherwise
    for (ResultadoPandeo& x : r) {
        if (x.sinPandeo || (x.convergido && x.lambda < afina)) continue;
        x = AnalizaCombinacion(km, m, barras, axiles[x.combinacion], x.combinacion, ajustes());
        if (!x.banda.empty()) anterior = x.banda;
    }
    return r;
}

bool PrimerOrdenSuficiente(ContextoTrabajo& c, const TablasNudos& nudos, const std::vector<RegistroBarra>& barras,
                           const std::vector<std::vector<double>>& axiles) {
    constexpr double kMargen = 1.25 * kAlfaCriticoPrimerOrden;
    std::vector<double> Nenv(barras.size(), 0.0);
    for (const std::vector<double>& Nd : axiles)
        for (size_t b = 0; b < Nd.size() && b < barras.size(); ++b) Nenv[b] = std::min(Nenv[b], Nd[b]);
    const int n1 = static_cast<int>(nudos.muelles.size());
    const std::vector<int> orden = MATPORW::OrdenBanda(barras, n1);
    MATPORW::MatrizBanda A = ModosBanda::EnsamblaRigidez(c, nudos, barras, orden);
    for (size_t b = 0; b < barras.size(); ++b) {
        const RegistroBarra& x = barras[b];
        if (x.ANULA != 0 || !(Nenv[b] < 0)) continue;
        const double L = x.LONGITUD, EI = 10.0 * x.MATERIAL.MODULOELASTICIDAD * x.INERCIA / 1e8;
        if (!(L > 0) || kMargen * -Nenv[b] * L * L > std::numbers::pi * std::numbers::pi * EI) return false;
        ModosBanda::SumaBloque(A, orden, x.MENOR, x.MAYOR, RigidezGeometricaBarra(x, kMargen * Nenv[b] / (30 * L)));
    }
    // Every pivot positive: no factor below the margin.
    return !ECUPORW::Factoriza(A).mecanismo;
}

std::string PANDEOW(ContextoTrabajo& c) {
    return LISTADOSPORTICO::EjecutaEtapa("PANDEOW", [&]() -> std::string {
        // Second-order modes analyse with imperfections; letter 17 "N" asks for no buckling
        // chapter. The code's first-order mode still gets the critical load factor of every
        // combination (DB SE-A 5.3.1), without the chapter.
        const bool capitulo = ModosBanda::IniciaEtapa(c, 17);
        const bool coeficientes = LISTADOSPORTICO::CalculaCoeficienteCritico(c);
        if (!capitulo && !coeficientes) return "DINAMICO";
        const int n0 = c.generales.Barras(), n1 = c.generales.Nudos(), h6 = c.generales.HipotesisMaxima();
        const ModosBanda::ModeloPlano modelo = ModosBanda::LeeModelo(c, {"PANDEOW"});
        const std::vector<RegistroBarra>& barras = modelo.barras;
        const TablaCombinaciones& t = modelo.combinaciones;
        const int t7 = modelo.numeroCombinaciones;
        EscritorTexto w;
        w.Guarda(EXPORTA::DaFicheroPandeo(c), {"PANDEOW"});

        // The chapter's combinations (those marked), and the others for their factor alone.
        const auto enCapitulo = [&](int p) { return capitulo && t.PANDEO[p] != 0; };
        std::vector<std::vector<double>> marcadas(static_cast<size_t>(t7)), otras(static_cast<size_t>(t7));
        bool alguna = coeficientes && t7 > 0;
        for (int p = 0; p < t7; ++p) alguna = alguna || enCapitulo(p);
        const auto ninguna = [](const std::vector<std::vector<double>>& axiles) {
            return std::all_of(axiles.begin(), axiles.end(), [](const auto& n) { return n.empty(); });
        };
        if (alguna) try {
            const std::vector<RegistroEsfuerzosBarra> esf =
                analisis_plano::LeeEsfuerzosTodos(c.Ruta(ESFUE1), static_cast<size_t>(n0) * h6, {"PANDEOW"});
            // Each set on the mesh its own compressed bars need: the chapter's as it always was.
            for (int p = 0; p < t7; ++p)
                if (enCapitulo(p)) marcadas[p] = AxilesCombinacion(esf, n0, h6, t, p);
                else if (coeficientes) otras[p] = AxilesCombinacion(esf, n0, h6, t, p);
            auto progreso = [&](int p) {
                analisis_plano::MuestraProgreso(c, "Calculando valores en el pandeo para la combinación" +
                                                       ServiciosShellListados::TextoNumero(p));
            };
            // Outside the chapter a factor that is surely 10 or more needs no finding.
            if (!ninguna(otras) && PrimerOrdenSuficiente(c, modelo.nudos, barras, otras)) otras.assign(otras.size(), {});
            std::vector<ResultadoPandeo> r;
            for (const auto* axiles : {&marcadas, &otras}) {
                if (ninguna(*axiles)) continue;
                // Outside the chapter the factor serves a warning: chained, to 1e-6, and one below
                // 10 on the bars as single elements (an upper bound) is not sought closer.
                const bool aviso = axiles == &otras;
                ModosBanda::Ajustes a;
                if (aviso) a.tolerancia = 1e-6;
                for (ResultadoPandeo& x : AnalizaCombinaciones(c, modelo.nudos, barras, *axiles, progreso, a, aviso,
                                                               aviso ? kAlfaCriticoPrimerOrden : 0))
                    r.push_back(std::move(x));
            }
            std::sort(r.begin(), r.end(), [](const ResultadoPandeo& a, const ResultadoPandeo& b) {
                return a.combinacion < b.combinacion;
            });
            for (const ResultadoPandeo& x : r) GrabaModoPandeo(w, x, n1, n0, !enCapitulo(x.combinacion));
            w.Guarda(EXPORTA::DaFicheroPandeo(c), {"GrabaModoPandeo"});
        } catch (const std::bad_alloc&) {
            // The band matrices and Lanczos vectors of a frame too large for this machine.
            throw ErrorMotor("PANDEOW", CodigoError::SinMemoria);
        }
        if (capitulo) ImpresionPandeo(c);
        if (coeficientes) AvisoPrimerOrden(c);
        return "DINAMICO";
    });
}

}  // namespace motor::Pandeo
