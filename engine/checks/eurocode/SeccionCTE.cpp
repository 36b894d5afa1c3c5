// Section class (EN 1993-1-1 Table 5.2), effective properties of class-4
// double-T sections (EN 1993-1-5 4.4) and the shear resistance of a section.
#include "engine/checks/eurocode/COMPSECW2.h"
#include "engine/checks/eurocode/ComprobacionCTE.h"

#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace motor::COMPSECW2 {

namespace {

constexpr int16_t kErrorDivision = 11;  // division by zero
constexpr int16_t kErrorIndice = static_cast<int16_t>(CodigoError::FueraDeRango);
constexpr char kEtiquetaClase[] = "CalculoClaseDeSeccion";
constexpr char kEtiquetaPropiedades[] = "CalculoPropiedadesRealesSeccion";

// Flange outstand limits b/(2·tf) of classes 1, 2, 3, as multiples of ε.
constexpr std::array<double, 3> kLimitesAlaLaminada{10, 11, 15};
constexpr std::array<double, 3> kLimitesAlaSoldada{9, 10, 14};
// A web in tension has no buckling limit.
constexpr std::array<float, 3> kAlmaTraccionada{10000, 11000, 12000};

int16_t ClasePorLimites(double ratio, double l1, double l2, double l3, bool igualBaja) {
    if (igualBaja ? ratio <= l1 : ratio < l1) return 1;
    if (ratio <= l2) return 2;
    if (ratio <= l3) return 3;
    return 4;
}

// One piece of a section: area, centroid and own inertia about its centroid.
struct Pieza {
    double A, y, I;
};

struct Inercia {
    double A = 0, yc = 0, I = 0;
};
Inercia Compone(const std::vector<Pieza>& piezas) {
    Inercia r;
    double S = 0;
    for (const Pieza& p : piezas) {
        r.A += p.A;
        S += p.A * p.y;
    }
    r.yc = r.A > 0 ? S / r.A : 0;
    for (const Pieza& p : piezas) r.I += p.I + p.A * (p.y - r.yc) * (p.y - r.yc);
    return r;
}

// Fillets between web and flanges: area (1 − π/4)·r² each, centroid 0.2234·r from the faces.
constexpr double kAreaAcuerdo = 0.2146, kCentroAcuerdo = 0.2234, kInerciaAcuerdo = 0.0075;

// Double-T about its strong axis (y up from mid-depth, mm): flange widths
// b1 (top, compressed) and b2, web pieces t1 under the top flange and t2 over
// the bottom flange; what lies between is ineffective.
Inercia DobleTFuerte(const DobleT& d, double b1, double b2, double t1, double t2) {
    const double hw = d.h - 2 * d.tf, r2 = d.r * d.r;
    const double yAla = hw / 2 + d.tf / 2, yAcuerdo = hw / 2 - kCentroAcuerdo * d.r;
    return Compone({{b1 * d.tf, yAla, b1 * d.tf * d.tf * d.tf / 12},
                    {b2 * d.tf, -yAla, b2 * d.tf * d.tf * d.tf / 12},
                    {2 * kAreaAcuerdo * r2, yAcuerdo, 2 * kInerciaAcuerdo * r2 * r2},
                    {2 * kAreaAcuerdo * r2, -yAcuerdo, 2 * kInerciaAcuerdo * r2 * r2},
                    {t1 * d.tw, hw / 2 - t1 / 2, d.tw * t1 * t1 * t1 / 12},
                    {t2 * d.tw, -hw / 2 + t2 / 2, d.tw * t2 * t2 * t2 / 12}});
}

// λp of a flange outstand b/2 with buckling factor kσ; ρ of the outstand
// (kept on the safe side of EN 1993-1-5: 0.673 and 0.22).
double ReduccionAla(const DobleT& d, double eps, double ksigma) {
    const double lp = (d.b / 2) / d.tf / (28.4 * eps * std::sqrt(ksigma));
    return lp > 0.673 ? std::min(1.0, (lp - 0.22) / (lp * lp)) : 1.0;
}

}  // namespace

double Epsilon(double fy) { return std::sqrt(235.0 / (kKpcm2aNmm2 * fy)); }

int16_t ClaseAngulo(double h, double b, double t, double fy) {
    const double eps = Epsilon(fy);
    return h / t <= 15 * eps && (b + h) / (2 * t) <= 11.5 * eps ? int16_t{3} : int16_t{4};
}

int16_t ClaseCompresionDimensiones(const DatosSeriePerfil& ds, int s, double fy) {
    if (s < 0 || s >= kTamanosSerie || !(fy > 0)) return 0;
    const double h = ds.CantoTotal[s], b = ds.AnchoAla[s], tf = ds.EspesorAla[s], tw = ds.EspesorAlma[s];
    const double r = ds.RadioAcuerdo[s], eps = Epsilon(fy);
    const auto clase = [&](double ratio, double l1, double l2, double l3) {
        return ClasePorLimites(ratio, l1 * eps, l2 * eps, l3 * eps, true);
    };
    const auto voladizo = [&](double c, double t) { return clase(c / t, 9, 10, 14); };
    const auto interna = [&](double c, double t) { return clase(c / t, 33, 38, 42); };
    switch (static_cast<TipoSeccionSerie>(ds.TipoSeccion)) {
    case TipoSeccionSerie::DobleTLaminada:
        if (h > 0 && b > 0 && tf > 0 && tw > 0) return std::max(voladizo((b - tw - 2 * r) / 2, tf), interna(h - 2 * tf - 2 * r, tw));
        break;
    case TipoSeccionSerie::DobleTSoldada:
        if (h > 0 && b > 0 && tf > 0 && tw > 0) return std::max(voladizo((b - tw) / 2, tf), interna(h - 2 * tf, tw));
        break;
    case TipoSeccionSerie::SeccionU:
        if (h > 0 && b > 0 && tf > 0 && tw > 0) return std::max(voladizo(b - tw - r, tf), interna(h - 2 * tf - 2 * r, tw));
        break;
    case TipoSeccionSerie::SeccionT:
        if (h > 0 && b > 0 && tf > 0 && tw > 0) return std::max(voladizo(b / 2, tf), voladizo(h - tf, tw));
        break;
    case TipoSeccionSerie::HuecaLaminada:
    case TipoSeccionSerie::HuecaConformada: {
        // The flat width of a wall, c = b − 3t, as the product standards take it.
        const double t = tf > 0 ? tf : tw;
        if (h > 0 && b > 0 && t > 0) return std::max(interna(b - 3 * t, t), interna(h - 3 * t, t));
        break;
    }
    case TipoSeccionSerie::Circular: {
        const double t = tf > 0 ? tf : tw, e2 = eps * eps;
        if (h > 0 && t > 0) return ClasePorLimites(h / t, 50 * e2, 70 * e2, 90 * e2, true);
        break;
    }
    case TipoSeccionSerie::RectangularMaciza: return 1;
    default: break;
    }
    return 0;
}

bool EsDobleTSimple(const DatosSeriePerfil& ds) {
    return EsSeccionDobleT(ds.TipoSeccion) && ds.NumeroPerfiles == 1 && ds.Orientacion == 0;
}

void CalculoClaseDeSeccion(int16_t barra, const RegistroBarra& b, float fy, const LeyesEsfuerzos& F,
                           const CaracteristicasPerfil&, const DatosSeriePerfil& ds,
                           const IMTE::PropiedadesEstaciones& pe, int T, ClasesSeccion& clases, bool fuego) {
    const int s = b.TAMANO;
    // ε·0.85 in fire is the ε of fy/0.85².
    if (fuego) fy = static_cast<float>(fy / (0.85 * 0.85));
    if (s < 0 || s >= kTamanosSerie) throw ErrorMotor(kEtiquetaClase, kErrorIndice, 0, barra);
    // A size without a class in the table is taken as class 3: elastic, never plastic by default.
    int16_t c0 = ds.ClaseCompresion[s] >= 1 && ds.ClaseCompresion[s] <= 4 ? ds.ClaseCompresion[s] : int16_t{3};
    const double tAngulo = ds.EspesorAla[s] > 0 ? ds.EspesorAla[s] : ds.EspesorAlma[s];
    if (ds.TipoSeccion == static_cast<int16_t>(TipoSeccionSerie::Angulo) && tAngulo > 0 && ds.CantoTotal[s] > 0 &&
        ds.AnchoAla[s] > 0 && fy > 0) {
        c0 = ClaseAngulo(ds.CantoTotal[s], ds.AnchoAla[s], tAngulo, fy);
    } else if (fy > kFyClasesTabla * 1.0001) {
        // A steel above S355 makes the table's class unsafe: the class of its dimensions, or a refusal.
        const int16_t c = ClaseCompresionDimensiones(ds, s, fy);
        if (c == 0 && fuego) c0 = std::max<int16_t>(c0, 3);
        else if (c == 0)
            throw ErrorArranque("La barra " + std::to_string(barra) + " es de un acero de fy = " + std::to_string(std::lround(fy)) +
                                " kp/cm2, superior al S355 para el que la tabla da la clase de sus secciones, y la serie " +
                                Recorta(ds.Descripcion) +
                                " no tiene las dimensiones con que calcularla: elija un acero hasta S355 u otra serie.");
        c0 = std::max(c0, c);
    }
    T = std::clamp(T, 0, kColumnasCombinacion);
    for (int i = 0; i < kEstaciones; ++i) {
        clases.fuerte[i].fill(c0);
        clases.debil[i].fill(c0);
    }
    // The table gives the class in compression of the steels up to S355: a double T
    // of class 2 there may be of class 1 in its own steel and forces, never worse.
    if (c0 == 1 || !EsDobleTSimple(ds)) return;
    const int16_t tope = c0 == 2 ? int16_t{2} : int16_t{4};

    const double bf = ds.AnchoAla[s], tw = ds.EspesorAlma[s], r = ds.RadioAcuerdo[s];
    if (!(tw > 0) || !(fy > 0)) {
        if (c0 == 2) return;
        throw ErrorMotor(kEtiquetaClase, kErrorDivision, 0, barra);
    }
    const double eps = Epsilon(fy);
    const bool soldada = ds.TipoSeccion == 2;
    const auto& la = soldada ? kLimitesAlaSoldada : kLimitesAlaLaminada;
    for (int c = 0; c < T; ++c)
        for (int i = 0; i < kEstaciones; ++i) {
            const double h = pe.h[i], tf = pe.tf[i], A = pe.A[i], Iz = pe.Iz[i];
            const double hw = h - 2 * tf;
            if (!(hw > 0) || !(A > 0) || !(Iz > 0) || !(tf > 0)) {
                if (c0 == 2) continue;
                throw ErrorMotor(kEtiquetaClase, kErrorDivision, 0, barra);
            }
            double Nc = -F(i, c, kAxil);  // compression positive, t
            if (std::fabs(Nc) < 0.0001) Nc = 0;
            const double M = std::fabs(F(i, c, kMomentoPlano));  // t·m

            // Flange outstand.
            const double ratioAla = soldada ? (bf - 2.2 * tw) / 2 / tf : bf / (2 * tf);
            const int16_t claseAla = ClasePorLimites(ratioAla, la[0] * eps, la[1] * eps, la[2] * eps, false);

            // Web: the straight part d between the fillets.
            const double dtw = (hw - 2 * r) / tw;
            const double e = Nc == 0 ? 1e10 : std::fabs(1000 * M / Nc);  // mm
            const double e0 = bf * tf * (hw + tf) / (hw * tw);
            std::array<float, 3> lim{};
            if (e > e0) {
                // Plastic neutral axis in the web: α the compressed fraction of the web.
                const double S = bf * tf * (hw + tf) / 2 + tw * hw * hw / 8;
                double alfa = 0.5 + (std::sqrt(e * e + 2 * S / tw) - e) / hw;
                if (Nc < 0) alfa = 1 - alfa;
                if (alfa > 0.5) {
                    lim[0] = static_cast<float>(396 * eps / (13 * alfa - 1));
                    lim[1] = static_cast<float>(456 * eps / (13 * alfa - 1));
                } else {
                    lim[0] = static_cast<float>(36 * eps / alfa);
                    lim[1] = static_cast<float>(41.5 * eps / alfa);
                }
                // Elastic stresses at the ends of the straight web (kp/cm², tension positive).
                const double y1 = (hw / 2 - r) / 10;  // cm
                double sa = -(1000 * Nc / A + 100000 * M * y1 / Iz), sb = -(1000 * Nc / A - 100000 * M * y1 / Iz);
                if (sa > sb) std::swap(sa, sb);
                const double psi = sa != 0 ? sb / sa : 1;
                lim[2] = static_cast<float>(psi > -1 ? 42 * eps / (0.67 + 0.33 * psi)
                                                     : 62 * eps * (1 - psi) * std::sqrt(-psi));
                clases.psi[i][c] = static_cast<float>(psi);
            } else if (Nc >= 0) {
                lim = {static_cast<float>(33 * eps), static_cast<float>(38 * eps), static_cast<float>(42 * eps)};
                clases.psi[i][c] = 1;
            } else {
                lim = kAlmaTraccionada;
            }
            const int16_t claseAlma = ClasePorLimites(dtw, lim[0], lim[1], lim[2], true);
            clases.limitesAlma[i][c] = lim;
            clases.fuerte[i][c] = std::min(std::max(claseAla, claseAlma), tope);
            clases.debil[i][c] = std::min(claseAla, tope);
        }
}

double CoeficienteAbolladuraInterno(double psi) {
    if (psi >= 1) return 4.0;
    if (psi > 0) return 8.2 / (1.05 + psi);
    if (psi >= -1) return 7.81 - 6.29 * psi + 9.78 * psi * psi;
    return 5.98 * (1 - psi) * (1 - psi);
}

double ReduccionInterno(double lambdaP, double psi) {
    if (lambdaP <= 0.5 + std::sqrt(0.085 - 0.055 * psi)) return 1.0;
    return std::min(1.0, (lambdaP - 0.055 * (3 + psi)) / (lambdaP * lambdaP));
}

SeccionEficaz PropiedadesEficaces(const DobleT& d, double fy, bool alaClase4, bool almaClase4) {
    const double eps = Epsilon(fy), hw = d.h - 2 * d.tf;
    SeccionEficaz r;
    // Uniform compression: both flanges and the web (ψ = 1), the ineffective band in the middle of the web.
    const double rhoAla = alaClase4 ? ReduccionAla(d, eps, 0.43) : 1.0;
    const double lw = hw / d.tw / (28.4 * eps * 2);  // √kσ = 2
    const double rhoC = almaClase4 ? ReduccionInterno(lw, 1) : 1.0;
    const Inercia comprimida = DobleTFuerte(d, rhoAla * d.b, rhoAla * d.b, rhoC * hw / 2, rhoC * hw / 2);
    r.Aeff = comprimida.A / 100;

    // Bending about the strong axis, top flange compressed; ψ of the web from
    // the effective compressed flange and the gross web (EN 1993-1-5 4.4(3)).
    const double b1 = rhoAla * d.b;
    const Inercia previa = DobleTFuerte(d, b1, d.b, hw / 2, hw / 2);
    const double arriba = hw / 2 - previa.yc, abajo = -hw / 2 - previa.yc;  // web edges from the neutral axis
    double t1 = hw / 2, t2 = hw / 2;
    if (almaClase4 && arriba > 0) {
        const double psi = abajo / arriba;  // bottom edge over top edge stress
        const double lp = hw / d.tw / (28.4 * eps * std::sqrt(CoeficienteAbolladuraInterno(psi)));
        const double rho = ReduccionInterno(lp, psi);
        const double bc = psi < 0 ? hw / (1 - psi) : hw;
        const double beff = rho * bc;
        t1 = psi < 0 ? 0.4 * beff : 2 * beff / (5 - psi);
        const double g = bc - beff;
        t2 = hw - g - t1;
    }
    const Inercia flexion = DobleTFuerte(d, b1, d.b, t1, t2);
    const double yArriba = hw / 2 + d.tf - flexion.yc, yAbajo = hw / 2 + d.tf + flexion.yc;
    r.Weffz = flexion.I / std::max(yArriba, yAbajo) / 1000;

    // Bending about the weak axis: the compressed half of each flange keeps the
    // part next to the web (outstand, ψ = 0 towards the web: kσ = 0.57).
    const double rhoDebil = alaClase4 ? ReduccionAla(d, eps, 0.57) : 1.0;
    const double c = d.b / 2, ce = rhoDebil * c, r2 = d.r * d.r;
    const double xAcuerdo = d.tw / 2 + kCentroAcuerdo * d.r;
    const Inercia debil = Compone({{2 * c * d.tf, c / 2, 2 * d.tf * c * c * c / 12},
                                   {2 * ce * d.tf, -ce / 2, 2 * d.tf * ce * ce * ce / 12},
                                   {hw * d.tw, 0, hw * d.tw * d.tw * d.tw / 12},
                                   {2 * kAreaAcuerdo * r2, xAcuerdo, 2 * kInerciaAcuerdo * r2 * r2},
                                   {2 * kAreaAcuerdo * r2, -xAcuerdo, 2 * kInerciaAcuerdo * r2 * r2}});
    r.Weffy = debil.I / std::max(c - debil.yc, ce + debil.yc) / 1000;
    return r;
}

PropiedadesReales CalculoPropiedadesRealesSeccion(int16_t barra, const RegistroBarra& b, float fy,
                                                  const DatosSeriePerfil& ds, const IMTE::PropiedadesEstaciones& pe,
                                                  const ClasesSeccion& clases, int c, int i) {
    if (i < 0 || i >= kEstaciones || c < 0 || c >= kColumnasCombinacion)
        throw ErrorMotor(kEtiquetaPropiedades, kErrorIndice, 0, barra);
    PropiedadesReales p{pe.A[i], pe.Wz[i], pe.Wy[i]};
    const int16_t kz = clases.fuerte[i][c], ky = clases.debil[i][c];
    if (kz <= 2) p.Wz = pe.Wpz[i];
    if (ky <= 2) p.Wy = pe.Wpy[i];
    if (kz != 4) return p;
    if (!EsDobleTSimple(ds))
        throw ErrorArranque("La barra " + std::to_string(barra) + " tiene una sección de clase 4 (" + ds.Descripcion +
                            ") cuya sección eficaz no se calcula en esta versión: elija una sección de clase 1 a 3.");
    const int s = b.TAMANO;
    const DobleT d{pe.h[i], ds.AnchoAla[s], pe.tf[i], ds.EspesorAlma[s], ds.RadioAcuerdo[s]};
    const double dtw = (d.h - 2 * d.tf - 2 * d.r) / d.tw;
    const bool almaClase4 = dtw > clases.limitesAlma[i][c][2] && clases.limitesAlma[i][c][2] > 0;
    const SeccionEficaz e = PropiedadesEficaces(d, fy, ky == 4, almaClase4);
    p.A = static_cast<float>(e.Aeff);
    p.Wz = static_cast<float>(e.Weffz);
    if (ky == 4) p.Wy = static_cast<float>(e.Weffy);
    return p;
}

double AreaCortante(const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds, int s, bool fueraDelPlano) {
    // A built-up bar: the shear area of one profile times their number.
    const int n = std::max<int>(ds.NumeroPerfiles, 1);
    const double A = 100.0 * cp.Area[s] / n;  // mm² of one profile
    const double h = ds.CantoTotal[s] > 0 ? ds.CantoTotal[s] : cp.Canto[s];
    const double b = ds.AnchoAla[s] > 0 ? ds.AnchoAla[s] : cp.Ancho[s];
    const double tf = ds.EspesorAla[s], tw = ds.EspesorAlma[s], r = ds.RadioAcuerdo[s];
    const double hw = h - 2 * tf;
    double Av = 0.5 * A;  // any other shape: half the section, on the safe side
    // Shear across the plane of bending runs parallel to the flanges, as in a section turned 90°.
    const bool girada = (ds.Orientacion == 90) != fueraDelPlano;
    switch (static_cast<TipoSeccionSerie>(ds.TipoSeccion)) {
    case TipoSeccionSerie::DobleTLaminada:
        Av = girada ? A - hw * tw : std::max(A - 2 * b * tf + (tw + 2 * r) * tf, hw * tw);
        break;
    case TipoSeccionSerie::DobleTSoldada: Av = girada ? A - hw * tw : hw * tw; break;
    case TipoSeccionSerie::HuecaLaminada:
    case TipoSeccionSerie::HuecaConformada:
    case TipoSeccionSerie::CajonSoldada:
    case TipoSeccionSerie::CajonDobleU:
        if (h > 0 && b > 0) Av = A * (girada ? b : h) / (b + h);
        break;
    case TipoSeccionSerie::Circular: Av = 2 * A / std::numbers::pi; break;
    case TipoSeccionSerie::RectangularMaciza: Av = A; break;
    case TipoSeccionSerie::SeccionU:
        // Along the flanges, as a double-T's: the section less its web.
        if (tf > 0) Av = girada ? A - hw * tw : A - 2 * b * tf + (tw + r) * tf;
        break;
    case TipoSeccionSerie::Angulo: {
        // The leg along the shear, to the mid-plane of the other: half the section of an
        // equal angle, the short leg's share of an unequal one.
        const double t = tf > 0 ? tf : tw, pata = girada ? b : h;
        if (t > 0 && pata > t) Av = t * (pata - t / 2);
        break;
    }
    case TipoSeccionSerie::SeccionT:
        // The stem to the flange's mid-plane (a welded tee; a rolled one has more).
        if (!girada && tw > 0 && h > tf) Av = tw * (h - tf / 2);
        break;
    default: break;
    }
    return n * std::max(Av, 0.0) / 100;  // cm²
}

double ModuloAreaCortante(const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds, int s, bool fueraDelPlano) {
    if (s < 0 || s >= kTamanosSerie || ds.NumeroPerfiles > 1) return 0;
    const double h = ds.CantoTotal[s] > 0 ? ds.CantoTotal[s] : cp.Canto[s];
    const double b = ds.AnchoAla[s] > 0 ? ds.AnchoAla[s] : cp.Ancho[s];
    const double tf = ds.EspesorAla[s], tw = ds.EspesorAlma[s], hw = h - 2 * tf;
    const bool girada = (ds.Orientacion == 90) != fueraDelPlano;
    switch (static_cast<TipoSeccionSerie>(ds.TipoSeccion)) {
    case TipoSeccionSerie::DobleTLaminada:
    case TipoSeccionSerie::DobleTSoldada:
    case TipoSeccionSerie::SeccionU:
        // Aw²/(4·tw) with Aw = hw·tw; across the web the flanges carry the shear and nearly all the modulus.
        return !girada && hw > 0 && tw > 0 ? hw * hw * tw / 4 / 1000 : 0;
    case TipoSeccionSerie::HuecaLaminada:
    case TipoSeccionSerie::HuecaConformada:
    case TipoSeccionSerie::CajonSoldada:
        // The webs as a plate of the shear area over the depth d: Av·d/4.
        return h > 0 && b > 0 ? AreaCortante(cp, ds, s, fueraDelPlano) * (girada ? b : h) / 10 / 4 : 0;
    default: return 0;
    }
}

double ResistenciaCortante(double Av, double fy, double gammaM0) { return Av * fy / (std::sqrt(3.0) * gammaM0) / 1000; }

double ReduccionCortante(double VEd, double VplRd) {
    if (!(VplRd > 0) || VEd <= 0.5 * VplRd) return 0;
    const double x = 2 * VEd / VplRd - 1;
    return std::min(1.0, x * x);
}

}  // namespace motor::COMPSECW2
