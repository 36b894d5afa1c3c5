// Plane and space geometry of points: trigonometry in degrees, distances,
// angles, normals, planes and rotations.
#include "model/geometria/Geometria.h"

#include <cmath>
#include <numbers>

#include "model/geometria/CargasViento.h"
#include "model/geometria/EscritorDXF.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double GradosPorRadian = 180.0 / Pi;

// (a × b)
TPunto Vectorial(const TPunto& a, const TPunto& b)
{
    return TPunto::Con(a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X);
}

}  // namespace

// ---------------------------------------------------------------- trigonometry

namespace {
// angle·π·(1/180) in extended precision, rounded to double.
double Radianes(float a)
{
    // The product is formed in extended precision and rounded once at the end, so sine and cosine
    // start from the closest angle available.
    const long double r = static_cast<long double>(a) * std::numbers::pi_v<long double> * (1.0L / 180.0L);
    return static_cast<double>(r);
}
}  // namespace

double SenoGrados(float a) { return std::sin(Radianes(a)); }
double CosenoGrados(float a) { return std::cos(Radianes(a)); }

float TangenteGrados(float a)
{
    const float c = static_cast<float>(CosenoGrados(a));
    // Catches only a cosine of exactly 0. At 90° the rounded angle leaves a cosine near 6e-17, so
    // the result there is about 1.6e16 and not this value.
    if (c == 0.0f) return 1e20f;
    return static_cast<float>(SenoGrados(a) / c);
}

float ArcoTangenteGrados(float a, float b)
{
    // a is the adjacent side and b the opposite one: (1, 1) gives 45 and (−1, 0) gives 180. With a
    // = 0 the answer is 90 whatever the sign of b.
    if (a == 0.0f) return 90.0f;
    return static_cast<float>(std::atan2(b, a) * GradosPorRadian);
}

// ---------------------------------------------------------------- points, distances, angles

float DistanciaEntrePuntos(const TPunto& P, const TPunto& Q)
{
    const double dx = Q.X - P.X, dy = Q.Y - P.Y, dz = Q.Z - P.Z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

double ProductoEscalar(const TPunto& U, const TPunto& V) { return U.X * V.X + U.Y * V.Y + U.Z * V.Z; }

float AnguloVector(const TPunto& A, const TPunto& B)
{
    const float dy = static_cast<float>(B.Y - A.Y);
    const float dx = static_cast<float>(B.X - A.X);
    if (dx == 0.0f && dy == 0.0f) return 0.0f;
    // Vertical directions are answered exactly, without the rounding of an arctangent; the others
    // go to AnguloDireccion, which keeps the same range from 0 up to 360.
    if (dx == 0.0f) return dy > 0.0f ? 90.0f : 270.0f;
    return AnguloDireccion(A, B);
}

TPunto PuntoPolar(const TPunto& A, double d, float a)
{
    return TPunto::Con(A.X + d * CosenoGrados(a), A.Y + d * SenoGrados(a), 0.0);
}

TPunto PuntoEnDireccion(const TPunto& A, const TPunto& B, double d)
{
    const float dx = static_cast<float>(B.X - A.X);
    const float dy = static_cast<float>(B.Y - A.Y);
    const float dz = static_cast<float>(B.Z - A.Z);
    const float L = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Coincident points define no direction, so A itself is returned and the division by L is
    // avoided.
    if (L == 0.0f) return A;
    // d is a length, not a fraction, and may go past B: from (0, 0, 0) towards (3, 4, 0) with d =
    // 10, L is 5 and the result (6, 8, 0). A negative d goes the other way.
    return TPunto::Con(A.X + d * dx / L, A.Y + d * dy / L, A.Z + d * dz / L);
}

TPunto GiraPuntoAlrededorDe(const TPunto& P, const TPunto& C, float a)
{
    // Without a turn P keeps its own Z; after a real one the point comes from PuntoPolar, which
    // sets Z to 0.
    if (a == 0.0f) return P;
    return PuntoPolar(C, DistanciaEntrePuntos(C, P), AnguloVector(C, P) + a);
}

// Angle at P2 between P1 and P3, in radians although the rest of the unit uses degrees. The sine
// comes from the cross product in X and Y, the cosine from the cosine rule on the three distances,
// which do include Z, so the points should share one Z.
float AnguloEnVertice(const TPunto& P1, const TPunto& P2, const TPunto& P3)
{
    const float d23 = DistanciaEntrePuntos(P2, P3);
    const float d21 = DistanciaEntrePuntos(P2, P1);
    const float d31 = DistanciaEntrePuntos(P3, P1);
    // A vertex on one of the ends makes no angle: the point lies on the outline.
    if (d23 == 0.0f || d21 == 0.0f) return 0.0f;
    const float cruz = static_cast<float>((P3.X - P2.X) * (P1.Y - P2.Y) - (P1.X - P2.X) * (P3.Y - P2.Y));
    const float s = std::fabs(cruz / (d23 * d21));
    const float c = -(d31 * d31 - d23 * d23 - d21 * d21) / (2.0f * d23 * d21);
    if (c == 0.0f) return static_cast<float>(s > 0.0f ? Pi / 2 : -Pi / 2);
    double r = std::atan(s / c);
    // The arctangent alone loses the obtuse angles: s = 0.707 and c = −0.707 give −π/4, and adding
    // π gives 3π/4. With s exactly 0 nothing is added, so a P2 lying between the two ends gives 0
    // and not π.
    if (s > 0.0f && c < 0.0f) r += Pi;
    return static_cast<float>(r);
}

bool PuntoEnRectangulo(const TPunto& C1, const TPunto& C2, const TPunto& P)
{
    float x1 = static_cast<float>(C1.X), x2 = static_cast<float>(C2.X);
    float y1 = static_cast<float>(C1.Y), y2 = static_cast<float>(C2.Y);
    // Puts the corners in order, so they may be given in either sense. The edges count as inside.
    if (x1 > x2) IntercambiaValores(&x1, &x2);
    if (y1 > y2) IntercambiaValores(&y1, &y2);
    return x1 <= P.X && P.X <= x2 && y1 <= P.Y && P.Y <= y2;
}

bool PuntoEnCuadrilatero(const TCuadrilatero& Q, const TPunto& P)
{
    if (Q.Dibujado != 1) return false;
    const TPunto* V = Q.Vertices;
    // Adds the angles under which P sees the four sides; vertices count from 1. From inside they
    // complete a turn, as four times π/2 from the centre of a square. On a side that side adds 0,
    // the sum falls short of 2π and the point counts as outside.
    const float suma = AnguloEnVertice(V[2], P, V[1]) + AnguloEnVertice(V[3], P, V[2]) +
                       AnguloEnVertice(V[4], P, V[3]) + AnguloEnVertice(V[1], P, V[4]);
    return std::fabs(std::fabs(suma) - 2.0 * Pi) < 1e-5;
}

// ---------------------------------------------------------------- normals and planes

void NormalTresPuntos(const TPunto& A, const TPunto& B, const TPunto& C, TPunto& N)
{
    const TPunto u = B - A, v = C - A;
    N = Vectorial(u, v);
    // Divides by the lengths of both sides, not by that of the product, so N measures the sine of
    // the angle at A: 0.5 for sides at 30°, 1 only at a right angle. Points in line leave N at
    // zero.
    const double L = u.Modulo() * v.Modulo();
    if (L != 0.0) N = TPunto::Con(N.X / L, N.Y / L, N.Z / L);
}

int PlanoTresPuntos(const TPunto& P1, const TPunto& P2, const TPunto& P3, TPlano& plano)
{
    TPunto N;
    NormalTresPuntos(P1, P2, P3, N);
    // Points in line define no plane: 0 is returned and the caller's plane is left untouched.
    if (N.Modulo() == 0.0) return 0;
    plano.A = N.X;
    plano.B = N.Y;
    plano.C = N.Z;
    // Chosen so that P1 satisfies A·x + B·y + C·z + D = 0.
    plano.D = -ProductoEscalar(N, P1);
    return 1;
}

float DistanciaPuntoPlano(const TPunto& P, const TPlano& p)
{
    if (p.A == 0.0 && p.B == 0.0 && p.C == 0.0) return 0.0f;
    // Divides by the length of the normal, so planes from PlanoTresPuntos work although their
    // normal may be shorter than 1. For the plane (0, 0, 1, −2) and a point at Z = 5 the distance
    // is 3.
    return static_cast<float>(std::fabs(p.A * P.X + p.B * P.Y + p.C * P.Z + p.D) /
                              std::sqrt(p.A * p.A + p.B * p.B + p.C * p.C));
}

// ---------------------------------------------------------------- rotations

// Turns the axis onto Z (about X, then about Y), turns about Z by the angle and
// turns back: a right-handed rotation about the direction A→C.
TPunto GiraPuntoAlrededorRecta(const TPunto& P, const TPunto& A, const TPunto& C, double angulo)
{
    TPunto u = C - A;
    // Without an axis there is no rotation: the point stays where it is.
    if (u.Modulo() == 0.0) return P;
    // The steps below are pure rotations only for an axis of length 1, where u.X² + d² = 1.
    u.Normaliza();
    TPunto v = P - A;
    const double t = angulo * Pi / 180.0;
    const double d = std::sqrt(u.Y * u.Y + u.Z * u.Z);

    // Turns about X until the axis has no Y. When d is 0 the axis already lies along X and there
    // is nothing to divide by, so the step is skipped here and in its inverse.
    TPunto w = d == 0.0 ? v : TPunto::Con(v.X, (v.Y * u.Z - v.Z * u.Y) / d, (v.Y * u.Y + v.Z * u.Z) / d);
    // Turns about Y: the axis, now (u.X, 0, d), goes to (0, 0, 1).
    v = TPunto::Con(w.X * d - w.Z * u.X, w.Y, w.X * u.X + w.Z * d);
    w = TPunto::Con(std::cos(t) * v.X - std::sin(t) * v.Y, std::sin(t) * v.X + std::cos(t) * v.Y, v.Z);
    // Undoes the two turns in reverse order, first the one about Y and then the one about X;
    // another order would not bring the axis back to its place.
    v = TPunto::Con(w.X * d + w.Z * u.X, w.Y, -w.X * u.X + w.Z * d);
    w = d == 0.0 ? v : TPunto::Con(v.X, (v.Y * u.Z + v.Z * u.Y) / d, (-v.Y * u.Y + v.Z * u.Z) / d);
    return TPunto::Con(A.X + w.X, A.Y + w.Y, A.Z + w.Z);
}

TPunto GiraPuntoAlrededorEje(const TPunto& P, const TPunto& U, double angulo)
{
    return GiraPuntoAlrededorRecta(P, TPunto(), U, angulo);
}

namespace {

// The rotations that bring Z onto the direction A→B, applied to (x, y, z) in
// single precision; k is the Z axis carried along to know when it is aligned.
void GiraAEjes(float& x, float& y, float& z, const TPunto& A, const TPunto& B)
{
    const TPunto D = (B - A).Normaliza();
    TPunto k = TPunto::Con(0, 0, 1);
    // The absolute value also accepts the opposite direction, so a bar pointing down Z is left
    // unturned. The limit of 0.999 allows about 2.6° of deviation.
    const auto alineado = [&] { return std::fabs(ProductoEscalar(k, D)) > 0.999; };

    bool ok = alineado();
    if (!ok) {
        const double c = std::sqrt(D.Y * D.Y + D.Z * D.Z);
        if (c != 0.0) {
            const double s1 = D.Y / c, c1 = D.Z / c;
            // Both formulas need the old coordinates, so they are copied before y is overwritten.
            const float y0 = y, z0 = z;
            y = static_cast<float>(y0 * c1 - z0 * s1);
            z = static_cast<float>(y0 * s1 + z0 * c1);
            k = TPunto::Con(k.X, k.Y * c1 - k.Z * s1, k.Y * s1 + k.Z * c1);
        }
    }
    ok = ok || alineado();
    // A turn about Y cannot move an axis that already lies along Y. For a bar along +X the first
    // step is skipped and this one does the work: h = 1 and l = 0 take the point (0, 0, 1) to (1,
    // 0, 0).
    if (!ok && std::fabs(k.Y) / k.Modulo() < 0.999) {
        const double g = std::sqrt(D.X * D.X + D.Z * D.Z);
        if (g != 0.0) {
            const double h = D.X / g, l = D.Z / g;
            const float x0 = x, z0 = z;
            x = static_cast<float>(x0 * l + z0 * h);
            z = static_cast<float>(-x0 * h + z0 * l);
            k = TPunto::Con(k.X * l + k.Z * h, k.Y, -k.X * h + k.Z * l);
        }
        ok = alineado();
    }
    if (!ok && std::fabs(k.Z) / k.Modulo() < 0.999) {
        const double g = std::sqrt(D.X * D.X + D.Y * D.Y);
        if (g != 0.0) {
            const double h = D.X / g, l = D.Y / g;
            const float x0 = x, y0 = y;
            // k is not carried through this last turn, because nothing reads it afterwards.
            x = static_cast<float>(-x0 * l + y0 * h);
            y = static_cast<float>(x0 * h + y0 * l);
        }
    }
}

}  // namespace

// A and B give just the direction of the bar: P is turned about the origin and not moved to A, so
// it must come as a vector or as coordinates relative to the bar. The result has single precision.
void GiraPuntoAEjesBarra(TPunto& P, const TPunto& A, const TPunto& B)
{
    float x = static_cast<float>(P.X), y = static_cast<float>(P.Y), z = static_cast<float>(P.Z);
    GiraAEjes(x, y, z, A, B);
    P = TPunto::Con(x, y, z);
}
