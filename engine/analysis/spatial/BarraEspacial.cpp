// The spatial bar element: local axes, releases, coefficients and the 12×12
// stiffness; its fixed-end values and their assembly into the node records;
// the stiffness part of its end forces; the force laws along it.
#include "engine/analysis/spatial/AnalisisEspacial.h"

#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/VigaColumna.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMUNMET.h"

#include <cmath>
#include <cstring>

namespace motor::analisis_espacial {

using enum FicheroTrabajo;
using TRAMETW::AnguloGiro;
using TRAMETW::CosenoX;
using TRAMETW::CosenoY;
using TRAMETW::CosenoZ;
using TRAMETW::RigidezAxil;
using TRAMETW::RigidezFlexionY;
using TRAMETW::RigidezFlexionZ;
using TRAMETW::RigidezTorsion;

namespace {

// The run-time error number of a division by zero (a bar of zero length).
constexpr int16_t kDivisionPorCero = 11;

double Punto(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The record's work values are written by the data check; a const bar reads them here.
double Cx(const RegistroBarra& b) { return b.COSENO; }
double Cy(const RegistroBarra& b) { return b.SENO; }
double Cz(const RegistroBarra& b) { return b.TRABAJO44; }

}  // namespace

// ---------------------------------------------------------------- local axes

bool ParaleloZ(double cx, double cy) { return std::fabs(cx) <= kToleranciaParaleloZ && std::fabs(cy) <= kToleranciaParaleloZ; }

EjesLocales EjesLocalesBarraEspacial(double cx, double cy, double cz, double beta) {
    const double cb = std::cos(beta), sb = std::sin(beta);
    EjesLocales e;
    e.x = {cx, cy, cz};
    if (ParaleloZ(cx, cy)) {
        // Along +Z or -Z: the reference direction is the bar itself, so y′ starts from Y.
        if (cz > 0) {
            e.x = {0, 0, 1};
            e.y = {-sb, cb, 0};
            e.z = {-cb, -sb, 0};
        } else {
            e.x = {0, 0, -1};
            e.y = {-sb, -cb, 0};
            e.z = {-cb, sb, 0};
        }
        return e;
    }
    const double r = std::sqrt(cx * cx + cy * cy);
    e.y = {-(cy * cb + cx * cz * sb) / r, (cx * cb - cy * cz * sb) / r, r * sb};
    e.z = {(cy * sb - cx * cz * cb) / r, -(cx * sb + cy * cz * cb) / r, r * cb};
    return e;
}

EjesLocales EjesLocalesBarra(const RegistroBarra& b) {
    return EjesLocalesBarraEspacial(Cx(b), Cy(b), Cz(b), b.TRABAJO98);
}

// ---------------------------------------------------------------- releases and coefficients

Liberaciones DaLiberaciones(float articulacion) {
    const TRADPORW::ArticulacionEspacial a = TRADPORW::DaArticulacionBarraEspacial(articulacion);
    auto digito = [](int codigo, int posicion) { return (codigo / posicion) % 10 != 0; };
    Liberaciones l;
    l.zPrimero = digito(a.inicio, 1), l.zSegundo = digito(a.fin, 1);
    l.yPrimero = digito(a.inicio, 10), l.ySegundo = digito(a.fin, 10);
    l.torsion = digito(a.inicio, 100) || digito(a.fin, 100);
    return l;
}

// 12EI/L³, 6EI/L², 12EI/L³, 6EI/L², 4EI/L, 6EI/L², 2EI/L, 12EI/L³, 6EI/L², 4EI/L times the release factors.
CoeficientesBarra DaCoeficientes(const RegistroBarra& b, const Liberaciones& l) { return DaCoeficientes(b, l, 0); }

CoeficientesBarra DaCoeficientes(const RegistroBarra& b, const Liberaciones& l, double N) {
    const double L = b.LONGITUD, L2 = L * L, L3 = L2 * L;
    CoeficientesBarra k;
    if (!(L > 0)) return k;
    k.a = b.AREA / L;
    k.t = l.torsion ? 0.0 : b.TRABAJO128 / L;
    auto llena = [&](double EI, const std::array<double, 10>& f, std::array<double, 11>& c) {
        const double base[10] = {12 * EI / L3, 6 * EI / L2, 12 * EI / L3, 6 * EI / L2, 4 * EI / L,
                                 6 * EI / L2,  2 * EI / L,  12 * EI / L3, 6 * EI / L2, 4 * EI / L};
        for (int i = 0; i < 10; ++i) c[static_cast<size_t>(i + 1)] = base[i] * f[static_cast<size_t>(i)];
    };
    auto factores = [&](double EI, int codigo) {
        return N > 0 && EI > 0 ? MATPORW::FactoresCompresion(codigo, L * std::sqrt(N / EI))
                               : MATPORW::FactoresArticulacion(codigo);
    };
    llena(b.INERCIA, factores(b.INERCIA, l.CodigoZ()), k.p);
    llena(b.TRABAJO124, factores(b.TRABAJO124, l.CodigoY()), k.q);
    return k;
}

double CompresionBarra(const CoeficientesBarra& k, const EjesLocales& e, const std::array<double, 12>& d) {
    // x′ runs from MAYOR to MENOR: the bar shortens when MAYOR moves along x′ more than MENOR.
    return k.a * ((d[6] - d[0]) * e.x[0] + (d[7] - d[1]) * e.x[1] + (d[8] - d[2]) * e.x[2]);
}

std::vector<double> CompresionesBarras(const std::vector<RegistroBarra>& barras,
                                       const std::vector<TablaComponentes>& desplazamientos, int ranura) {
    std::vector<double> N(barras.size(), 0.0);
    for (size_t i = 0; i < barras.size(); ++i) {
        const RegistroBarra& b = barras[i];
        if (b.ANULA != 0 || b.MENOR == b.MAYOR) continue;
        std::array<double, 12> d{};
        for (size_t j = 0; j < 6; ++j) {
            d[j] = desplazamientos.at(static_cast<size_t>(b.MENOR))[j][static_cast<size_t>(ranura)];
            d[6 + j] = desplazamientos.at(static_cast<size_t>(b.MAYOR))[j][static_cast<size_t>(ranura)];
        }
        N[i] = CompresionBarra(DaCoeficientes(b, DaLiberaciones(b.ARTICULACION)), EjesLocalesBarra(b), d);
    }
    return N;
}

namespace {

// Local element matrix, freedoms U V W RX RY RZ of MENOR then MAYOR (x′ from MAYOR to MENOR).
Matriz12 RigidezLocal(const CoeficientesBarra& k) {
    Matriz12 m{};
    auto pon = [&m](int i, int j, double v) { m[static_cast<size_t>(i)][static_cast<size_t>(j)] = m[static_cast<size_t>(j)][static_cast<size_t>(i)] = v; };
    const auto& p = k.p;
    const auto& q = k.q;
    pon(0, 0, k.a), pon(0, 6, -k.a), pon(6, 6, k.a);
    pon(3, 3, k.t), pon(3, 9, -k.t), pon(9, 9, k.t);
    pon(1, 1, p[1]), pon(1, 5, -p[2]), pon(1, 7, -p[3]), pon(1, 11, -p[4]), pon(5, 5, p[5]);
    pon(5, 7, p[6]), pon(5, 11, p[7]), pon(7, 7, p[8]), pon(7, 11, p[9]), pon(11, 11, p[10]);
    pon(2, 2, q[1]), pon(2, 4, q[2]), pon(2, 8, -q[3]), pon(2, 10, q[4]), pon(4, 4, q[5]);
    pon(4, 8, -q[6]), pon(4, 10, q[7]), pon(8, 8, q[8]), pon(8, 10, -q[9]), pon(10, 10, q[10]);
    return m;
}

}  // namespace

// K = Tᵀ k T, T = four copies of R (rows x′, y′, z′).
Matriz12 RigidezBarraEspacial(const CoeficientesBarra& k, const EjesLocales& e) {
    const Matriz12 m = RigidezLocal(k);
    const Vector3* R[3] = {&e.x, &e.y, &e.z};
    Matriz12 K{};
    for (int I = 0; I < 4; ++I)
        for (int J = 0; J < 4; ++J)
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b) {
                    double s = 0;
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j) {
                            const double kij = m[static_cast<size_t>(3 * I + i)][static_cast<size_t>(3 * J + j)];
                            if (kij != 0) s += (*R[i])[static_cast<size_t>(a)] * kij * (*R[j])[static_cast<size_t>(b)];
                        }
                    K[static_cast<size_t>(3 * I + a)][static_cast<size_t>(3 * J + b)] = s;
                }
    return K;
}

void RecalculaGeometriaBarra(RegistroBarra& b, const std::vector<double>& xyz) {
    const size_t i = 4 * static_cast<size_t>(b.MENOR), j = 4 * static_cast<size_t>(b.MAYOR);
    if (b.MENOR < 0 || b.MAYOR < 0 || i + 3 >= xyz.size() || j + 3 >= xyz.size())
        throw ErrorMotor("RecalculaGeometriaBarra", CodigoError::FueraDeRango, 0, b.NUMERO);
    const double dx = xyz[i] - xyz[j], dy = xyz[i + 1] - xyz[j + 1], dz = xyz[i + 2] - xyz[j + 2];
    const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(L > 0)) throw ErrorMotor("RecalculaGeometriaBarra", kDivisionPorCero, 0, b.NUMERO);
    b.LONGITUD = L;
    CosenoX(b) = dx / L;
    CosenoY(b) = dy / L;
    CosenoZ(b) = dz / L;
}

// ---------------------------------------------------------------- fixed-end values

// Each bending plane is the plane frame's problem: the x′y′ plane with (px, py)
// as it stands; the x′z′ plane with pz across (a couple about y′ turns the other
// way), its shears and moments mapped Qz1 = V1, My1 = −M1, Qz2 = −V2, My2 = M2.
ValoresExtremoBarra ValoresEmpotramientoCarga(const RegistroCargaBarra& q, const RegistroBarra& b, const EjesLocales& e,
                                              const Liberaciones& l, double compresion) {
    const double L = b.LONGITUD;
    ValoresExtremoBarra v{};
    if (!(L > 0)) throw ErrorMotor("ValoresEmpotramientoCarga", kDivisionPorCero, 0, q.BARRA);
    const Vector3 C{q.CX, q.CY, q.CZ};
    const double px = q.EJE == 0 ? Punto(e.x, C) : C[0];
    const double py = q.EJE == 0 ? Punto(e.y, C) : C[1];
    const double pz = q.EJE == 0 ? Punto(e.z, C) : C[2];
    const int tipo = q.TIPO;
    if (tipo == 6) {
        v[0] = v[6] = static_cast<float>(static_cast<double>(q.DISTANCIA) * q.LAP * b.AREA);
        return v;
    }
    if (tipo < 0 || tipo > 5) throw ErrorMotor("ValoresEmpotramientoCarga", CodigoError::FueraDeRango, 0, q.BARRA);
    const double a = tipo == 0 ? 0.0 : q.DISTANCIA;
    double c = q.LAP;
    if ((tipo == 3 || tipo == 4) && c == 0) c = L - a;
    const bool momento = tipo == 5;
    // Under a compression each plane holds the beam-column's values: x′y′ bends with EIz, x′z′ with EIy.
    auto u = [&](double EI) { return compresion > 0 && EI > 0 ? L * std::sqrt(compresion / EI) : 0.0; };
    const double uz = u(b.INERCIA), uy = u(b.TRABAJO124);
    std::array<double, 6> P = viga_columna::Empotramiento(tipo, L, a, c, momento ? 0.0 : px, momento ? pz : py, uz);
    std::array<double, 6> Q = viga_columna::Empotramiento(tipo, L, a, c, 0.0, momento ? -py : pz, uy);
    viga_columna::CorrigeArticulacion(l.CodigoZ(), L, uz, P);
    viga_columna::CorrigeArticulacion(l.CodigoY(), L, uy, Q);
    double T1 = 0, T2 = 0;
    if (momento) {
        const std::array<double, 6> T = VECPORW::EmpotramientoPrismatico(1, L, a, 0, px, 0);
        T1 = T[0], T2 = T[3];
    }
    const double valores[12] = {P[0], P[1], Q[1], T1, -Q[2], P[2], P[3], P[4], -Q[4], T2, Q[5], P[5]};
    for (int i = 0; i < 12; ++i) v[static_cast<size_t>(i)] = static_cast<float>(valores[i]);
    return v;
}

ValoresExtremoBarra ValoresTemperatura(const RegistroBarra& b, double incremento) {
    ValoresExtremoBarra v{};
    v[0] = v[6] = static_cast<float>(incremento * b.AREA * b.MATERIAL.COEFICIENTEDILATACION);
    return v;
}

namespace {
// Sign of each end value when it acts on its node: N, Vy, T and My of the MAYOR end turn.
constexpr double kSigno[12] = {1, 1, 1, 1, 1, 1, -1, -1, 1, -1, -1, 1};

// Adds the end values (in local axes, with the sign rule) to the global six components of both nodes.
template <class F> void ANudos(const double* v, const EjesLocales& e, F&& suma) {
    for (int extremo = 0; extremo < 2; ++extremo) {
        std::array<double, 6> g{};
        for (int i = 0; i < 2; ++i) {
            const int base = 6 * extremo + 3 * i;
            for (int d = 0; d < 3; ++d)
                g[static_cast<size_t>(3 * i + d)] = kSigno[base] * v[base] * e.x[static_cast<size_t>(d)] +
                                                     kSigno[base + 1] * v[base + 1] * e.y[static_cast<size_t>(d)] +
                                                     kSigno[base + 2] * v[base + 2] * e.z[static_cast<size_t>(d)];
        }
        suma(extremo, g);
    }
}
}  // namespace

void SumaEmpotramientoANudos(const ValoresExtremoBarra& v, const RegistroBarra& b, const EjesLocales& e, int ranura,
                             std::vector<TablaComponentes>& nudos) {
    double d[12];
    for (int i = 0; i < 12; ++i) d[i] = v[static_cast<size_t>(i)];
    const int nodos[2] = {b.MENOR, b.MAYOR};
    ANudos(d, e, [&](int extremo, const std::array<double, 6>& g) {
        TablaComponentes& t = nudos.at(static_cast<size_t>(nodos[extremo]));
        for (int j = 0; j < 6; ++j)
            t[static_cast<size_t>(j)][static_cast<size_t>(ranura)] += static_cast<float>(g[static_cast<size_t>(j)]);
    });
}

// ---------------------------------------------------------------- end forces

std::array<double, 12> EsfuerzosRigidez(const CoeficientesBarra& k, const EjesLocales& e, const std::array<double, 12>& d) {
    std::array<double, 12> u{};  // local displacements U V W RX RY RZ of each end
    for (int g = 0; g < 4; ++g) {
        const Vector3 v{d[static_cast<size_t>(3 * g)], d[static_cast<size_t>(3 * g + 1)], d[static_cast<size_t>(3 * g + 2)]};
        u[static_cast<size_t>(3 * g)] = Punto(v, e.x);
        u[static_cast<size_t>(3 * g + 1)] = Punto(v, e.y);
        u[static_cast<size_t>(3 * g + 2)] = Punto(v, e.z);
    }
    const Matriz12 m = RigidezLocal(k);
    std::array<double, 12> F{};
    for (size_t i = 0; i < 12; ++i) {
        double s = 0;
        for (size_t j = 0; j < 12; ++j) s += m[i][j] * u[j];
        F[i] = kSigno[i] * s;
    }
    return F;
}

void SumaFuerzasANudos(const std::array<double, 12>& f, const EjesLocales& e, TablaComponentes& i, TablaComponentes& j,
                       int ranura) {
    ANudos(f.data(), e, [&](int extremo, const std::array<double, 6>& g) {
        TablaComponentes& t = extremo == 0 ? i : j;
        for (int c = 0; c < 6; ++c)
            t[static_cast<size_t>(c)][static_cast<size_t>(ranura)] += static_cast<float>(g[static_cast<size_t>(c)]);
    });
}

// ---------------------------------------------------------------- force laws

// Contributions by load kind at abscissa x from MENOR (0 uniform, 1 point at a,
// 2 uniform over a..a+c, 3 rising and 4 falling triangles): the transverse
// shear and moment terms for an intensity p, and the axial term for px.
namespace {
struct Termino {
    double cortante = 0, momento = 0;
};
// A load in the bar's axes: its kind, where it lies and its three components.
struct CargaLocal {
    int tipo = -1;
    double a = 0, c = 0, px = 0, py = 0, pz = 0;
};
Termino Transversal(int tipo, double p, double x, double a, double c) {
    const double s = x - a;
    switch (tipo) {
        case 0: return {p * x, 0.5 * p * x * x};
        case 1: return {p, p * s};
        case 2: return s <= c ? Termino{p * s, 0.5 * p * s * s} : Termino{c * p, c * p * (s - c / 2)};
        case 3: return s <= c ? Termino{p * s * s / (2 * c), p * s * s * s / (6 * c)} : Termino{c * p / 2, (c * p / 2) * (s - 2 * c / 3)};
        case 4: {
            if (s > c) return {c * p / 2, (c * p / 2) * (s - c / 3)};
            const double qx = p * (a + c - x) / c;
            return {p * s - p * s * s / (2 * c), qx * s * s / 2 + (p - qx) * s * s / 3};
        }
        default: return {};
    }
}
}  // namespace

namespace {
// The load in the bar's axes; kind -1 for those without a law along the bar.
CargaLocal Local(const RegistroBarra& b, const EjesLocales& e, const RegistroCargaBarra& q) {
    const double L = b.LONGITUD;
    CargaLocal r;
    if (q.TIPO < 0 || q.TIPO > 5 || !(L > 0)) return r;  // kind 6 has no law along the bar
    r.tipo = q.TIPO;
    // A uniform load over the whole bar starts at MENOR whatever DISTANCIA holds.
    r.a = r.tipo == 0 ? 0.0 : q.DISTANCIA;
    r.c = q.LAP;
    if ((r.tipo == 3 || r.tipo == 4) && r.c == 0) r.c = L - r.a;
    const Vector3 F{q.CX, q.CY, q.CZ};
    r.px = q.EJE == 0 ? Punto(e.x, F) : F[0];
    r.py = q.EJE == 0 ? Punto(e.y, F) : F[1];
    r.pz = q.EJE == 0 ? Punto(e.z, F) : F[2];
    return r;
}

// The load's contribution at x to N, Vy, Vz, T, My, Mz (as SumaContribucionCarga adds them).
std::array<double, 6> Contribucion(const CargaLocal& q, double x) {
    if (q.tipo < 0 || (!(q.a < x) && q.tipo != 0)) return {};
    if (q.tipo == 5) return {0, 0, 0, -q.px, q.py, -q.pz};
    const Termino ty = Transversal(q.tipo, q.py, x, q.a, q.c), tz = Transversal(q.tipo, q.pz, x, q.a, q.c);
    return {Transversal(q.tipo, q.px, x, q.a, q.c).cortante, ty.cortante, tz.cortante, 0, -tz.momento, -ty.momento};
}
}  // namespace

void SumaContribucionCarga(const RegistroBarra& b, const EjesLocales& e, const RegistroCargaBarra& q, LeyesBarra& C) {
    const CargaLocal l = Local(b, e, q);
    if (l.tipo < 0) return;
    for (int s = 0; s < kSecciones; ++s) {
        const double x = s * b.LONGITUD / (kSecciones - 1);
        if (!(l.a < x) && l.tipo != 0) continue;
        const std::array<double, 6> v = Contribucion(l, x);
        // A couple adds to T, My and Mz alone; the other kinds to all but T.
        for (size_t j = 0; j < 6; ++j)
            if (l.tipo == 5 ? j >= 3 : j != 3) C[j][s] += v[j];
    }
}

void LeyesSegundoOrden(const RegistroBarra& b, const EjesLocales& e, const RegistroEsfuerzosBarra& F,
                       const std::vector<RegistroCargaBarra>& cargas, int hipotesis, LeyesBarra& l) {
    const double L = b.LONGITUD, N = -(l[0][0] + l[0][kSecciones - 1]) / 2;
    if (!(N > 0) || !(L > 0)) return;
    std::vector<CargaLocal> locales;
    std::vector<double> cortes;
    for (const RegistroCargaBarra& q : cargas) {
        if (q.HIPOTESIS != hipotesis) continue;
        const CargaLocal c = Local(b, e, q);
        if (c.tipo < 0) continue;
        locales.push_back(c);
        if (c.tipo == 0) continue;
        cortes.push_back(c.a);
        if (c.tipo >= 2 && c.tipo <= 4) cortes.push_back(c.a + c.c);
    }
    // My = F5 − x·F3 + Σ, Mz = F6 + x·F2 − Σ, as LeyesHipotesis.
    auto plano = [&](size_t j, double EI) {
        // Below 1e-5 of its pinned Euler load a bar's law gains less than its last printed digit.
        if (!(EI > 0) || N * L * L < 1e-5 * 9.8696044010893586 * EI) return;
        auto g = [&](double x) {
            double m = j == 4 ? F[4] - x * F[2] : F[5] + x * F[1];
            for (const CargaLocal& q : locales) m += (j == 4 ? 1 : -1) * Contribucion(q, x)[j];
            return m;
        };
        viga_columna::SumaSegundoOrden(std::sqrt(N / EI), L, cortes, g, l[j].data());
    };
    plano(5, b.INERCIA);
    plano(4, b.TRABAJO124);
}

LeyesBarra LeyesHipotesis(const RegistroBarra& b, const RegistroEsfuerzosBarra& F, const LeyesBarra& C) {
    LeyesBarra l{};
    for (int s = 0; s < kSecciones; ++s) {
        const double x = s * b.LONGITUD / (kSecciones - 1);
        l[0][s] = F[0] + C[0][s];
        l[1][s] = F[1] + C[1][s];
        l[2][s] = F[2] + C[2][s];
        l[3][s] = F[3] + C[3][s];
        l[4][s] = F[4] - x * F[2] + C[4][s];
        l[5][s] = F[5] + x * F[1] - C[5][s];
    }
    return l;
}

// ---------------------------------------------------------------- work files

std::vector<TablaComponentes> LeeCarnu11Todos(const ContextoTrabajo& c, int n) {
    std::vector<TablaComponentes> t(static_cast<size_t>(std::max(n, 0)));
    if (n <= 0) return t;
    Etiqueta e{"LeeCarnu1Doravex"};
    const std::string bytes = LeeBloque(c.Ruta(CARNU11), 0, kLargoComponentes * t.size(), e);
    std::memcpy(t.data(), bytes.data(), bytes.size());
    return t;
}

void GrabaCarnu11Todos(const ContextoTrabajo& c, const std::vector<TablaComponentes>& t) {
    Etiqueta e{"GrabaCarnu1Doravex"};
    const std::filesystem::path f = c.Ruta(CARNU11);
    AlmacenTrabajo::Borra(f);
    EscribeBloque(f, 0, std::string_view(reinterpret_cast<const char*>(t.data()), kLargoComponentes * t.size()), e);
}

std::vector<RegistroBarra> LeeBarrasEspaciales(const ContextoTrabajo& c, int nudos, const char* etapa) {
    std::vector<RegistroBarra> barras = analisis_plano::LeeBarras(c.Ruta(BARRAS), c.generales.Barras(), {"Leebarra"});
    for (size_t i = 0; i < barras.size(); ++i) {
        const RegistroBarra& b = barras[i];
        if (b.ANULA != 0 || b.MENOR == b.MAYOR) continue;
        CompruebaIndice(b.MENOR, nudos, {etapa, static_cast<int32_t>(i)});
        CompruebaIndice(b.MAYOR, nudos, {etapa, static_cast<int32_t>(i)});
        if (!(b.LONGITUD > 0)) throw ErrorMotor(etapa, kDivisionPorCero, 0, static_cast<int32_t>(i));
    }
    return barras;
}

TablasNudos LeeNudosCombinacion(const ContextoTrabajo& c, int k, const char* etapa) {
    TablasNudos t;
    // Tables sized for the run's nodes: the reader grows them (and reads again) only past them.
    t.coordenadas.assign(4 * static_cast<size_t>(c.generales.Nudos()), 0.0);
    t.muelles.assign(static_cast<size_t>(c.generales.Nudos()), {});
    ContextoTrabajo lectura = c;  // the reader recounts N1 from the file: the run keeps its own count
    COMUNMET::Leenudos1Doravex(lectura, t, k);
    // A pass without its node file would run on no nodes at all.
    if (lectura.generales.Nudos() == 0) throw ErrorMotor(etapa, CodigoError::FicheroNoExiste, 0, k, etapa);
    if (lectura.generales.Nudos() < c.generales.Nudos()) t.coordenadas.resize(4 * static_cast<size_t>(c.generales.Nudos()), 0.0);
    return t;
}

int CasosDeCarga(const ContextoTrabajo& c, const char* etapa) {
    const float h = c.generales.H6;
    // Node records hold 41 load cases: more would overrun them.
    if (h > kRanurasHipotesis) throw ErrorMotor(etapa, CodigoError::FueraDeRango, 0, -1, etapa);
    return c.generales.HipotesisMaxima();
}

}  // namespace motor::analisis_espacial
