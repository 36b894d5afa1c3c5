// Cross-section properties from the outline of a section.
#include "data/generador/GeometriaSecciones.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace generador {

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Integrales {
    double A = 0, Sx = 0, Sy = 0, Ixx = 0, Iyy = 0, Ixy = 0;  // about the origin
};

// Green's theorem over one closed polygon (counter-clockwise counts positive).
Integrales IntegraContorno(const Contorno& c)
{
    Integrales s;
    const size_t n = c.size();
    for (size_t i = 0; i < n; ++i) {
        const PuntoPlano& p = c[i];
        const PuntoPlano& q = c[(i + 1) % n];
        const double k = p.x * q.y - q.x * p.y;
        s.A += k / 2;
        s.Sx += (p.y + q.y) * k / 6;
        s.Sy += (p.x + q.x) * k / 6;
        s.Ixx += (p.y * p.y + p.y * q.y + q.y * q.y) * k / 12;
        s.Iyy += (p.x * p.x + p.x * q.x + q.x * q.x) * k / 12;
        s.Ixy += (p.x * q.y + 2 * p.x * p.y + 2 * q.x * q.y + q.x * p.y) * k / 24;
    }
    return s;
}

// The part of a polygon where the coordinate (x when `enX`, else y) is at most c.
Contorno Recorta(const Contorno& c, bool enX, double corte)
{
    auto g = [&](const PuntoPlano& p) { return (enX ? p.x : p.y) - corte; };
    Contorno r;
    const size_t n = c.size();
    for (size_t i = 0; i < n; ++i) {
        const PuntoPlano& p = c[i];
        const PuntoPlano& q = c[(i + 1) % n];
        const double gp = g(p), gq = g(q);
        const bool dentroP = gp <= 0, dentroQ = gq <= 0;
        if (dentroP != dentroQ) {
            const double t = gp / (gp - gq);
            r.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
        }
        if (dentroQ) r.push_back(q);
    }
    return r;
}

// Area and first moment (of the cut coordinate) of the region below the cut.
void Debajo(const std::vector<Contorno>& cs, bool enX, double corte, double& A, double& S)
{
    A = S = 0;
    for (const Contorno& c : cs) {
        const Integrales i = IntegraContorno(Recorta(c, enX, corte));
        A += i.A;
        S += enX ? i.Sy : i.Sx;
    }
}

// Wpl = ∫|u − u0| dA about the axis u0 that halves the area.
double ModuloPlastico(const std::vector<Contorno>& cs, bool enX, double A, double S, double umin, double umax)
{
    double a = umin, b = umax, Ad = 0, Sd = 0;
    for (int k = 0; k < 200 && b - a > 1e-12; ++k) {
        const double m = (a + b) / 2;
        Debajo(cs, enX, m, Ad, Sd);
        (Ad < A / 2 ? a : b) = m;
    }
    const double u0 = (a + b) / 2;
    Debajo(cs, enX, u0, Ad, Sd);
    return (S - Sd - u0 * (A - Ad)) + (u0 * Ad - Sd);
}

// Torsion of a junction of two plates (El Darwish and Johnston): the inscribed
// circle D and the factor α of a T and of an L junction.
double UnionT(double tw, double tf, double r)
{
    const double a = -0.042 + 0.2204 * tw / tf + 0.1355 * r / tf - 0.0865 * r * tw / (tf * tf) - 0.0725 * tw * tw / (tf * tf);
    const double D = ((tf + r) * (tf + r) + tw * (r + tw / 4)) / (2 * r + tf);
    return a * std::pow(D, 4);
}
double UnionL(double tw, double tf, double r)
{
    const double a = -0.0908 + 0.2621 * tw / tf + 0.1231 * r / tf - 0.0752 * tw * r / (tf * tf) - 0.0945 * tw * tw / (tf * tf);
    const double D = 2 * ((3 * r + tw + tf) - std::sqrt(2 * (2 * r + tw) * (2 * r + tf)));
    return a * std::pow(D, 4);
}
// St Venant constant of a plate of length l and thickness t with `libres` free ends.
double Placa(double l, double t, int libres) { return l * t * t * t / 3 - 0.105 * libres * std::pow(t, 4); }

// Section class of a part: 1..4 by its slenderness c/t against three limits.
int Clase(double esbeltez, double l1, double l2, double l3)
{
    if (esbeltez <= l1) return 1;
    if (esbeltez <= l2) return 2;
    if (esbeltez <= l3) return 3;
    return 4;
}

// Limits of EN 1993-1-1 Table 5.2, as multiples of ε.
struct Limites {
    double c1, c2, c3;
};
constexpr Limites InternaCompresion{33, 38, 42};
constexpr Limites InternaFlexion{72, 83, 124};
constexpr Limites VoladizoCompresion{9, 10, 14};
// Outstand with its tip compressed and its root at the neutral axis (ψ = 0, kσ = 0.57).
const Limites VoladizoFlexion{9, 10, 21 * std::sqrt(0.57)};

int Clase(double esbeltez, const Limites& l)
{
    const double e = Epsilon();
    return Clase(esbeltez, l.c1 * e, l.c2 * e, l.c3 * e);
}

std::vector<Contorno> Perfil(const std::vector<Vertice>& v) { return {Redondea(v)}; }

// Hollow rectangle: outer corner radius ro, inner ri.
std::vector<Contorno> Cajon(double h, double b, double t, double ro, double ri)
{
    Contorno fuera = Redondea({{-b / 2, 0, ro}, {b / 2, 0, ro}, {b / 2, h, ro}, {-b / 2, h, ro}});
    Contorno dentro = Redondea({{-b / 2 + t, t, ri}, {b / 2 - t, t, ri}, {b / 2 - t, h - t, ri}, {-b / 2 + t, h - t, ri}});
    std::reverse(dentro.begin(), dentro.end());
    return {fuera, dentro};
}

void Comprueba(bool condicion, const Dimensiones& d)
{
    if (!condicion) throw std::invalid_argument("dimensiones imposibles en " + d.nombre);
}

}  // namespace

double Epsilon() { return std::sqrt(235.0 / 355.0); }

Contorno Redondea(const std::vector<Vertice>& v, int segmentos)
{
    Contorno c;
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        const Vertice& p = v[i];
        if (p.r <= 0) {
            c.push_back({p.x, p.y});
            continue;
        }
        const Vertice& a = v[(i + n - 1) % n];
        const Vertice& b = v[(i + 1) % n];
        double u1x = a.x - p.x, u1y = a.y - p.y, u2x = b.x - p.x, u2y = b.y - p.y;
        const double l1 = std::hypot(u1x, u1y), l2 = std::hypot(u2x, u2y);
        u1x /= l1, u1y /= l1, u2x /= l2, u2y /= l2;
        const double phi = std::acos(std::clamp(u1x * u2x + u1y * u2y, -1.0, 1.0));
        const double d = p.r / std::tan(phi / 2);
        double bx = u1x + u2x, by = u1y + u2y;
        const double lb = std::hypot(bx, by);
        bx /= lb, by /= lb;
        const double cx = p.x + bx * p.r / std::sin(phi / 2), cy = p.y + by * p.r / std::sin(phi / 2);
        const double t1x = p.x + d * u1x, t1y = p.y + d * u1y, t2x = p.x + d * u2x, t2y = p.y + d * u2y;
        const double a1 = std::atan2(t1y - cy, t1x - cx);
        double da = std::atan2(t2y - cy, t2x - cx) - a1;
        while (da > Pi) da -= 2 * Pi;
        while (da <= -Pi) da += 2 * Pi;
        for (int k = 0; k <= segmentos; ++k) {
            const double ang = a1 + da * k / segmentos;
            c.push_back({cx + p.r * std::cos(ang), cy + p.r * std::sin(ang)});
        }
    }
    return c;
}

PropiedadesPlanas Integra(const std::vector<Contorno>& contornos)
{
    Integrales t;
    PropiedadesPlanas r;
    r.xmin = r.ymin = 1e300;
    r.xmax = r.ymax = -1e300;
    for (const Contorno& c : contornos) {
        const Integrales i = IntegraContorno(c);
        t.A += i.A, t.Sx += i.Sx, t.Sy += i.Sy, t.Ixx += i.Ixx, t.Iyy += i.Iyy, t.Ixy += i.Ixy;
        for (const PuntoPlano& p : c) {
            r.xmin = std::min(r.xmin, p.x), r.xmax = std::max(r.xmax, p.x);
            r.ymin = std::min(r.ymin, p.y), r.ymax = std::max(r.ymax, p.y);
        }
    }
    if (!(t.A > 0)) throw std::invalid_argument("sección sin área");
    r.A = t.A;
    r.xc = t.Sy / t.A;
    r.yc = t.Sx / t.A;
    r.Ix = t.Ixx - t.A * r.yc * r.yc;
    r.Iy = t.Iyy - t.A * r.xc * r.xc;
    r.Ixy = t.Ixy - t.A * r.xc * r.yc;
    // Principal axes: I1,2 = (Ix + Iy)/2 ± √(((Ix − Iy)/2)² + Ixy²).
    const double m = (r.Ix + r.Iy) / 2, R = std::hypot((r.Ix - r.Iy) / 2, r.Ixy);
    r.Imin = m - R;
    r.tanAlfa = std::abs(r.Ixy) < 1e-9 * m ? 0.0 : std::tan(std::atan2(2 * std::abs(r.Ixy), std::abs(r.Ix - r.Iy)) / 2);
    r.Wplx = ModuloPlastico(contornos, false, t.A, t.Sx, r.ymin, r.ymax);
    r.Wply = ModuloPlastico(contornos, true, t.A, t.Sy, r.xmin, r.xmax);
    return r;
}

FilaSeccion CalculaSeccion(Familia f, const Dimensiones& d)
{
    const double h = d.h, b = d.b, tw = d.tw, tf = d.tf, r1 = d.r1, r2 = d.r2;
    Comprueba(h > 0 && b > 0 && tw > 0 && tf > 0 && r1 >= 0 && r2 >= 0, d);
    FilaSeccion s;
    std::vector<Contorno> contornos;
    double It = 0, Iw = 0, centroCortante = 0;
    int cc = 0, cz = 0, cy = 0;
    double hLibre = h - 2 * tf, sepAlmas = 0;
    const double eps = Epsilon();

    switch (f) {
    case Familia::DobleT:
    case Familia::DobleTInclinada: {
        Comprueba(2 * tf < h && tw < b, d);
        // Tapered flanges (14 %): the nominal thickness lies at a quarter of
        // the width from the tip.
        const double pendiente = f == Familia::DobleTInclinada ? 0.14 : 0.0;
        const double x0 = b / 4;
        auto grueso = [&](double x) { return tf + pendiente * (x0 - x); };
        const double ta = grueso(b / 2), tr = grueso(tw / 2);
        const double rp = f == Familia::DobleTInclinada ? r2 : 0.0;
        contornos = Perfil({{-b / 2, 0, 0}, {b / 2, 0, 0}, {b / 2, ta, rp}, {tw / 2, tr, r1}, {tw / 2, h - tr, r1},
                            {b / 2, h - ta, rp}, {b / 2, h, 0}, {-b / 2, h, 0}, {-b / 2, h - ta, rp},
                            {-tw / 2, h - tr, r1}, {-tw / 2, tr, r1}, {-b / 2, ta, rp}});
        It = 2 * Placa(b, tf, 2) + (h - 2 * tf) * tw * tw * tw / 3 + 2 * UnionT(tw, tf, r1);
        const int ala = Clase((b - tw - 2 * r1) / 2 / tf, VoladizoCompresion);
        cc = std::max(ala, Clase((h - 2 * tf - 2 * r1) / tw, InternaCompresion));
        cz = std::max(ala, Clase((h - 2 * tf - 2 * r1) / tw, InternaFlexion));
        cy = Clase((b - tw - 2 * r1) / 2 / tf, VoladizoFlexion);
        break;
    }
    case Familia::U: {
        Comprueba(2 * tf < h && tw < b, d);
        // Inner flange faces slope 8 % (5 % above 300 mm); the nominal
        // thickness lies at half the width from the back of the web.
        const double pendiente = h > 300 ? 0.05 : 0.08;
        const double x0 = b / 2;
        auto grueso = [&](double x) { return tf + pendiente * (x0 - x); };
        const double ta = grueso(b), tr = grueso(tw);
        contornos = Perfil({{0, 0, 0}, {b, 0, 0}, {b, ta, r2}, {tw, tr, r1}, {tw, h - tr, r1}, {b, h - ta, r2}, {b, h, 0}, {0, h, 0}});
        It = 2 * Placa(b - tw, tf, 1) + h * tw * tw * tw / 3 + 2 * UnionL(tw, tf, r1);
        // Warping constant and shear centre of a channel of flanges b' long
        // from the web's face (shorter than the centre line: on the safe side
        // for the thinner tips of the tapered flanges) and web h' = h − tf.
        const double bp = b - tw, hp = h - tf;
        Iw = tf * bp * bp * bp * hp * hp / 12 * (3 * bp * tf + 2 * hp * tw) / (6 * bp * tf + hp * tw);
        const double e0 = 3 * bp * bp * tf / (6 * bp * tf + hp * tw);
        centroCortante = e0 - tw / 2;  // from the back of the web; the centroid is added below
        const int ala = Clase((b - tw - r1) / tf, VoladizoCompresion);
        cc = std::max(ala, Clase((h - 2 * tf - 2 * r1) / tw, InternaCompresion));
        cz = std::max(ala, Clase((h - 2 * tf - 2 * r1) / tw, InternaFlexion));
        cy = Clase((b - tw - r1) / tf, VoladizoFlexion);
        break;
    }
    case Familia::Angulo: {
        const double t = tf;
        Comprueba(t < h && t < b, d);
        contornos = Perfil({{0, 0, 0}, {b, 0, 0}, {b, t, r2}, {t, t, r1}, {t, h, r2}, {0, h, 0}});
        It = Placa(b, t, 1) + Placa(h - t, t, 1) + UnionL(t, t, r1);
        hLibre = h - t;
        // Angles in compression are class 3 or 4 only; in bending each leg
        // counts as an outstand with its tip compressed.
        cc = (h / t <= 15 * eps && (b + h) / (2 * t) <= 11.5 * eps) ? 3 : 4;
        cz = cy = Clase(std::max(h, b) / t, VoladizoCompresion);
        break;
    }
    case Familia::T: {
        const double t = tf;
        Comprueba(t < h && tw < b, d);
        contornos = Perfil({{-b / 2, h - tf, r2}, {-tw / 2, h - tf, r1}, {-tw / 2, 0, r2}, {tw / 2, 0, r2}, {tw / 2, h - tf, r1},
                            {b / 2, h - tf, r2}, {b / 2, h, 0}, {-b / 2, h, 0}});
        It = Placa(b, tf, 2) + Placa(h - tf, tw, 1) + UnionT(tw, tf, r1);
        hLibre = h - tf;
        const int ala = Clase((b / 2) / tf, VoladizoCompresion), alma = Clase((h - tf) / tw, VoladizoCompresion);
        cc = cz = std::max(ala, alma);
        cy = Clase((b / 2) / tf, VoladizoFlexion);
        break;
    }
    case Familia::HuecaRectLaminada:
    case Familia::HuecaRectConformada: {
        const double t = tf;
        Comprueba(2 * t < h && 2 * t < b, d);
        // Corner radii: hot-finished 1.5t outside and t inside; cold-formed
        // 2t, 2.5t or 3t outside (t up to 6, up to 10, above) and t less inside.
        double ro = 1.5 * t, ri = t;
        if (f == Familia::HuecaRectConformada) {
            ro = t <= 6 ? 2 * t : (t <= 10 ? 2.5 * t : 3 * t);
            ri = ro - t;
        }
        contornos = Cajon(h, b, t, ro, ri);
        // It = t³·hp/3 + 2·K·Ap, on the mid-line of the wall (product standards' formula).
        const double Rc = (ro + ri) / 2;
        const double hp = 2 * ((b - t) + (h - t)) - 2 * Rc * (4 - Pi);
        const double Ap = (b - t) * (h - t) - Rc * Rc * (4 - Pi);
        const double K = 2 * Ap * t / hp;
        It = t * t * t * hp / 3 + 2 * K * Ap;
        hLibre = h - 2 * t;
        sepAlmas = b - t;
        const int alas = Clase((b - 3 * t) / t, InternaCompresion), almas = Clase((h - 3 * t) / t, InternaCompresion);
        cc = std::max(alas, almas);
        cz = std::max(alas, Clase((h - 3 * t) / t, InternaFlexion));
        cy = std::max(almas, Clase((b - 3 * t) / t, InternaFlexion));
        s.r = ro;
        break;
    }
    case Familia::RectanguloMacizo: {
        // Closed forms of the solid rectangle; It = h·b³·(1/3 − 0.21·(b/h)·(1 − (b/h)⁴/12)), b ≤ h.
        const double menor = std::min(b, h), mayor = std::max(b, h), k = menor / mayor;
        s.A = b * h / 100;
        s.Iz = b * h * h * h / 12 / 1e4;
        s.Wz = b * h * h / 6 / 1e3;
        s.Iy = h * b * b * b / 12 / 1e4;
        s.Wy = h * b * b / 6 / 1e3;
        s.Wpz = b * h * h / 4 / 1e3;
        s.Wpy = h * b * b / 4 / 1e3;
        s.It = mayor * menor * menor * menor * (1.0 / 3 - 0.21 * k * (1 - k * k * k * k / 12)) / 1e4;
        s.i1 = std::sqrt(std::min(s.Iz, s.Iy) / s.A);
        s.b = b;
        s.h = h;
        s.tw = b;
        s.tf = h;
        s.e = b / 20;
        s.claseCompresion = s.claseFlexionZ = s.claseFlexionY = 1;
        return s;
    }
    case Familia::HuecaCircular: {
        const double D = h, t = tf;
        Comprueba(2 * t < D, d);
        const double di = D - 2 * t;
        // Closed forms of the annulus.
        s.A = Pi * (D * D - di * di) / 4 / 100;
        const double I = Pi * (std::pow(D, 4) - std::pow(di, 4)) / 64;
        s.Iz = s.Iy = I / 1e4;
        s.Wz = s.Wy = I / (D / 2) / 1e3;
        s.Wpz = s.Wpy = (std::pow(D, 3) - std::pow(di, 3)) / 6 / 1e3;
        s.It = 2 * I / 1e4;
        s.i1 = std::sqrt(s.Iz / s.A);
        s.b = s.h = D;
        s.tw = s.tf = t;
        s.hLibre = D - 2 * t;
        s.e = D / 20;
        const double e2 = eps * eps;
        s.claseCompresion = s.claseFlexionZ = s.claseFlexionY = Clase(D / t, 50 * e2, 70 * e2, 90 * e2);
        return s;
    }
    }

    const PropiedadesPlanas p = Integra(contornos);
    s.A = p.A / 100;
    s.Iz = p.Ix / 1e4;
    s.Wz = p.Ix / std::max(p.ymax - p.yc, p.yc - p.ymin) / 1e3;
    s.Iy = p.Iy / 1e4;
    s.Wy = p.Iy / std::max(p.xmax - p.xc, p.xc - p.xmin) / 1e3;
    s.b = p.xmax - p.xmin;
    s.h = p.ymax - p.ymin;
    s.i1 = std::sqrt(p.Imin / p.A) / 10;
    s.tw = tw;
    s.It = It / 1e4;
    s.tanAlfa = f == Familia::Angulo ? p.tanAlfa : 0.0;
    s.tf = tf;
    s.hLibre = hLibre;
    if (s.r == 0) s.r = r1;
    s.sepAlmas = sepAlmas;
    s.Wpz = p.Wplx / 1e3;
    s.Wpy = p.Wply / 1e3;
    // Doubly symmetric I: Iw = Iz·(h − tf)²/4, Iz of the whole section for
    // tapered flanges, of the two flange plates for parallel ones.
    if (f == Familia::DobleTInclinada) Iw = p.Iy * (h - tf) * (h - tf) / 4;
    if (f == Familia::DobleT) Iw = tf * b * b * b * (h - tf) * (h - tf) / 24;
    s.Iw = Iw / 1e6;
    // e: the centroid from the back of the web (the left edge), cm.
    s.e = (p.xc - p.xmin) / 10;
    s.centroCortante = f == Familia::U ? s.e + centroCortante / 10 : 0.0;
    s.claseCompresion = cc;
    s.claseFlexionZ = cz;
    s.claseFlexionY = cy;
    return s;
}

}  // namespace generador
