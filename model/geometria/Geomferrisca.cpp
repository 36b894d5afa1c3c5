// Plane and space geometry routines of the viewer.
#include "model/geometria/Geomferrisca.h"

#include <cmath>

#include "model/geometria/EscritorDXF.h"
#include "model/geometria/Geometria.h"
#include "platform/base/Notificacion.h"
#include "model/geometria/ImportaDXF.h"

namespace {

constexpr double ToleranciaDeterminante = 1e-15;
constexpr double ToleranciaCoseno = 0.999;
constexpr double Tolerancia = 0.001;  // angles, lengths and discriminants
constexpr double ToleranciaCoplanar = 1e-5;
constexpr double ToleranciaParalelas = 1e-6;  // sine of the angle between two lines taken as parallel

// x raised by whole turns until it is at least 'minimo' (unchanged when it is already).
double SubeVueltas(double x, double minimo)
{
    if (!(x < minimo)) return x;
    x += std::ceil((minimo - x) / 360.0) * 360.0;
    if (x < minimo) x += 360.0;
    return x;
}

}  // namespace

int CalculaInterseccionRectas(TPunto& salida, const TPunto& P1, const TPunto& P2, const TPunto& Q1, const TPunto& Q2,
                              int SoloSegmentos)
{
    const double a = P1.Y - P2.Y, b = P1.X - P2.X, c = Q1.X - Q2.X, d = Q1.Y - Q2.Y;
    const double det = b * d - a * c;
    if (std::fabs(det) <= ToleranciaDeterminante) return 0;
    const double g = a * P1.X - P1.Y * b;
    const double h = Q1.X * d - c * Q1.Y;
    salida.X = (-c * g + b * h) / det;
    salida.Y = (a * h - d * g) / det;
    if (SoloSegmentos != 1) return 1;
    // The segment test is a plane one: whatever Z the caller's point holds plays no part.
    const TPunto corte = TPunto::Con(salida.X, salida.Y, 0.0);
    const auto plano = [](const TPunto& p) { return TPunto::Con(p.X, p.Y, 0.0); };
    const float lp = DistanciaEntrePuntos(plano(P1), plano(P2)), lq = DistanciaEntrePuntos(plano(Q1), plano(Q2));
    if (DistanciaEntrePuntos(plano(P1), corte) > lp || DistanciaEntrePuntos(plano(P2), corte) > lp) return 0;
    if (DistanciaEntrePuntos(plano(Q1), corte) > lq || DistanciaEntrePuntos(plano(Q2), corte) > lq) return 0;
    return 1;
}

bool CompruebaPuntoEnSegmento(const TPunto& P, const TPunto& A, const TPunto& B)
{
    const TPunto v = B - A, w = P - A;
    const double lv = v.Modulo(), lw = w.Modulo();
    const double vw = ProductoEscalar(v, w);
    const double cosAng = (lv * lw == 0.0) ? vw : vw / (lv * lw);
    return cosAng > 0.0 && std::fabs(cosAng) >= ToleranciaCoseno && lw <= lv;
}

bool CompruebaPuntoEnSegmentoPlano(const TPunto& P, const TPunto& A, const TPunto& B)
{
    const TPunto& F = DistanciaEntrePuntos(P, B) >= DistanciaEntrePuntos(P, A) ? B : A;
    const float a1 = AnguloDireccion(A, B);
    const float a2 = AnguloDireccion(F, P);
    float m = std::fabs(a2 - a1);
    // Opposite directions lie on the same line.
    if (std::fabs(m - 180.0f) < Tolerancia) m = 0.0f;
    if (m > Tolerancia) return false;
    return DistanciaEntrePuntos(F, P) - DistanciaEntrePuntos(A, B) <= Tolerancia;
}

bool CompruebaPuntoEnArco(const TPunto& P, const TPunto& C, float r, float inicio, float fin)
{
    if (std::fabs(DistanciaEntrePuntos(C, P) - r) > Tolerancia) return false;
    const double s = SubeVueltas(inicio, 0.0);
    const double e = SubeVueltas(fin, s);
    const double a = SubeVueltas(AnguloDireccion(C, P), s - Tolerancia);
    return a <= e;
}

int CalculaInterseccionSegmentoArco(TPunto& salida1, TPunto& salida2, const TPunto& A, const TPunto& B,
                                    const TPunto& C, float r, float inicio, float fin, int SoloRecta)
{
    const double dx = A.X - B.X, dy = A.Y - B.Y;
    double x1, y1, x2, y2;
    // The line as y = k·x + q (or x = k·y + q when steeper) put into the
    // circle (x − Cx)² + (y − Cy)² = r²: H·u² + K·u + L = 0.
    const auto raices = [r](double k, double q, double cu, double cv, double& u1, double& u2) {
        const double G = q - cv;
        const double H = k * k + 1.0;
        const double K = 2.0 * (k * G - cu);
        const double L = G * G + cu * cu - static_cast<double>(r) * r;
        double disc = K * K - 4.0 * H * L;
        if (disc < 0.0 && disc > -Tolerancia) disc = 0.0;  // tangent: both points coincide
        if (disc < 0.0) return false;
        u1 = (std::sqrt(disc) - K) / (2.0 * H);
        u2 = (-K - std::sqrt(disc)) / (2.0 * H);
        return true;
    };
    if (std::fabs(dx) > std::fabs(dy)) {
        const double k = dy / dx, q = A.Y - k * A.X;
        if (!raices(k, q, C.X, C.Y, x1, x2)) return 0;
        y1 = k * x1 + q;
        y2 = k * x2 + q;
    } else {
        if (dy == 0.0) return 0;  // A = B: no line
        const double k = dx / dy, q = A.X - k * A.Y;
        if (!raices(k, q, C.Y, C.X, y1, y2)) return 0;
        x1 = k * y1 + q;
        x2 = k * y2 + q;
    }
    salida1.X = x1;
    salida1.Y = y1;
    salida2.X = x2;
    salida2.Y = y2;

    bool vale1 = true, vale2 = true;
    if (SoloRecta == 0) {
        vale1 = CompruebaPuntoEnSegmentoPlano(salida1, A, B);
        vale2 = CompruebaPuntoEnSegmentoPlano(salida2, A, B);
    }
    if (inicio != fin) {
        const float s = static_cast<float>(SubeVueltas(inicio, 0.0));
        const float e = static_cast<float>(SubeVueltas(fin, s));
        vale1 = vale1 && CompruebaPuntoEnArco(salida1, C, r, s, e);
        vale2 = vale2 && CompruebaPuntoEnArco(salida2, C, r, s, e);
    }
    return (vale1 ? 1 : 0) + (vale2 ? 2 : 0);
}

int CalculaInterseccionRectaPlano(const TPunto& P1, const TPunto& P2, const TPunto& Q1, TPunto& salida,
                                  const TPunto& Q3, const TPunto& Q2)
{
    TPlano p;
    if (!PlanoTresPuntos(Q1, Q2, Q3, p)) return 0;
    const TPunto v = P2 - P1;
    // P1 + t·v on the plane: t = (A·P1 + D) / −(A·v), accumulated in single precision.
    float n = 0.0f, den = 0.0f;
    n += static_cast<float>(p.A * P1.X);
    n += static_cast<float>(p.B * P1.Y);
    n += static_cast<float>(p.C * P1.Z);
    n += static_cast<float>(p.D);
    den -= static_cast<float>(p.A * v.X);
    den -= static_cast<float>(p.B * v.Y);
    den -= static_cast<float>(p.C * v.Z);
    if (den == 0.0f) return 0;
    const float t = n / den;
    salida = TPunto::Con(P1.X + t * v.X, P1.Y + t * v.Y, P1.Z + t * v.Z);
    return 1;
}

int CalculaPuntoMasCercanoRecta(const TPunto& P1, const TPunto& P2, const TPunto& Q1, TPunto& salida,
                                const TPunto& Q2)
{
    TPlano p;
    float s = 0.0f;
    if (PlanoTresPuntos(P1, P2, Q1, p))
        s = static_cast<float>(p.A * Q2.X + p.B * Q2.Y + p.C * Q2.Z + p.D);
    else if (PlanoTresPuntos(P1, P2, Q2, p))
        s = static_cast<float>(p.A * Q1.X + p.B * Q1.Y + p.C * Q1.Z + p.D);

    if (std::fabs(s) < ToleranciaCoplanar) {
        // The lines lie in one plane: they meet or are parallel.
        TPunto cruce;
        if (InterseccionSegmentos3D(Q1, Q2, P1, P2, cruce, 1)) {
            salida = cruce;
            return 1;
        }
        // Parallel lines have no nearest point. Lines oblique in space that meet
        // only within their coordinates' rounding (as files and the engine's
        // single-precision records keep them) miss the projections' exact test:
        // they are solved below as skew lines, whose nearest point is then
        // their meeting point.
        const TPunto u = P2 - P1, v = Q2 - Q1;
        const double uu = ProductoEscalar(u, u), vv = ProductoEscalar(v, v), uv = ProductoEscalar(u, v);
        // |u × v|² = |u|²·|v|² − (u·v)²
        if (uu * vv - uv * uv <= ToleranciaParalelas * ToleranciaParalelas * uu * vv) return 0;
    }

    // Skew lines: E holds L2 and is parallel to L1; the plane through L2
    // perpendicular to E cuts L1 at the nearest point.
    const TPunto d = P1 - P2;
    const TPunto w = TPunto::Con(d.X + Q1.X, d.Y + Q1.Y, d.Z + Q1.Z);
    TPlano E;
    if (!PlanoTresPuntos(Q1, Q2, w, E)) {
        plataforma::Pitido();
        return 0;
    }
    const TPunto Q1N = TPunto::Con(Q1.X + E.A, Q1.Y + E.B, Q1.Z + E.C);
    return CalculaInterseccionRectaPlano(P1, P2, Q1, salida, Q1N, Q2) ? 1 : 0;
}

float CalculaDistanciaEntreRectas(const TPunto& P1, const TPunto& P2, const TPunto& Q1, const TPunto& Q2,
                                  TPunto& enQ, TPunto& enP)
{
    if (!CalculaPuntoMasCercanoRecta(P1, P2, Q1, enP, Q2)) return 1e20f;
    CalculaPuntoMasCercanoRecta(Q1, Q2, P1, enQ, P2);
    return DistanciaEntrePuntos(enP, enQ);
}

bool CompruebaRectasParalelas(const TPunto& A, const TPunto& B, const TPunto& C, const TPunto& D)
{
    const TPunto u = B - A, v = D - C;
    const double lu = u.Modulo(), lv = v.Modulo();
    if (lu == 0.0 || lv == 0.0) return false;
    return std::fabs(ProductoEscalar(u, v) / (lu * lv)) >= ToleranciaCoseno;
}

bool CalculaPerpendicularEnPlanoY(TPunto& salida, const TPunto& U)
{
    TPunto u = U;
    u.Normaliza();
    TPlano p;
    if (!PlanoTresPuntos(TPunto(), u, TPunto::Con(0, 1, 0), p)) return false;
    const TPunto N = TPunto::Con(p.A, p.B, p.C);
    const double angulo = static_cast<float>(N.Z) >= 0.0f ? 90.0 : -90.0;
    salida = GiraPuntoAlrededorEje(u, N, angulo).Normaliza();
    return true;
}
