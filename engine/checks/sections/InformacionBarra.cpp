/*
 * Sizes and checks the batten plates that join the chords of a built-up bar, and words the listing
 * lines for battens and for lateral-torsional length. CalculoPresillas takes a batten length and
 * chord distance from GeometriaPorSerie, lets the sizes stored in the bar's record override the
 * derived ones, and turns shear and compression into batten stresses. When the data would lead to
 * a division by zero it returns early with a notice instead of results. CausaBordeInferior
 * describes the governing combination, and LineasLongitudVuelco puts such a text in its second
 * line.
 */
#include "engine/checks/sections/InformacionBarra.h"

#include "engine/trabajo/TextoTrabajo.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/comun/Formatos.h"

#include <algorithm>
#include <cmath>

namespace motor::COMPSEC2 {

namespace {

// The engine's short number text: a blank before a number that is not negative.
std::string TextoNumero(float v) { return TextoImpresion(v, 7); }

// The nearest integer, halves to the even one (the engine's whole-number conversion).
int16_t Entero16(double x) { return static_cast<int16_t>(std::nearbyint(x)); }

// Batten length lb and chord distance h0 (cm) by series, before the bar's own sizes.
struct Geometria {
    // Zero means the series gives no value: the caller then tries 0.8·lb for h0, and skips the
    // check if that is zero too.
    float lb = 0, h0 = 0;
};

// SEPPERF and the section widths come in mm and e in cm, hence the divisions by 10. For type 1
// with SEPPERF 200 and e = 2, lb = 20 − 2 = 18 and h0 = 20 − 4 = 16. In types 2 and 4 to 8 a bar
// of CLASE 2 gets zeros, which ends in a skipped check.
Geometria GeometriaPorSerie(const RegistroBarra& b, const SeccionPresillas& s) {
    const float sep = b.SEPPERF / 10.0f, e = s.PosicionEjeY;
    const bool viga = b.CLASE == 2;
    switch (b.TIPO) {
    case 1:
    case 3:
    case 20: return {sep - 2, sep - 2 * e};
    case 2: return viga ? Geometria{} : Geometria{(s.Ancho - 20) / 10, sep + 2 * e};
    case 4: return viga ? Geometria{} : Geometria{(b.SEPPERF + 2 * s.AnchoAla) / 10 - 2, sep + 2 * e};
    case 5:
    case 7: return viga ? Geometria{} : Geometria{s.Ancho / 10 - 2, sep + s.AnchoAla / 10};
    case 6:
    case 8: return viga ? Geometria{} : Geometria{sep + 2 * s.AnchoAla / 10 - 2, sep + s.AnchoAla / 10};
    case 19: return {s.Ancho / 10 - 2, sep + 2 * e};
    default: break;
    }
    // Here the batten position picks the dimension: 'Y' measures along Ancho, the others along
    // Canto. A letter other than E, A or S leaves h0 at 0 for the caller's fallback.
    if (b.TIPO >= 28) {
        const float d = s.PosicionPresillas == 'Y' ? s.Ancho : s.Canto;
        Geometria g{d / 10 - 2, 0};
        if (s.PosicionPresillas == 'E') g.h0 = d / 10 - 2 * e;
        else if (s.PosicionPresillas == 'A') g.h0 = d / 10 + 2 * e;
        else if (s.PosicionPresillas == 'S') g.h0 = sep;
        return g;
    }
    return {};
}

std::string Omitida(int16_t barra, const std::string& causa) {
    return "Barra " + std::to_string(barra) + ": no se comprueban las presillas (" + causa + ").";
}

}  // namespace

ResultadoPresillas CalculoPresillas(int16_t barra, RegistroBarra& b, const SeccionPresillas& s, float menorAxil,
                                    const std::vector<std::array<float, 2>>& cortantes,
                                    const std::vector<std::array<float, 2>>& axiles, float fy,
                                    const UnidadesListado& u) {
    ResultadoPresillas r;
    const double L = b.LONGITUD, i1 = s.RadioGiroMinimo;
    // Written as negations so that a NaN is refused along with zero and negative values; both
    // numbers act as divisors below.
    if (!(i1 > 0) || !(L > 0)) {
        r.aviso = Omitida(barra, "radio de giro o longitud nulos");
        return r;
    }
    const bool comprimida = menorAxil < -0.0001f;
    double Vmax = 0;
    // Only combinations with compression (negative axial force) at one end or the other contribute
    // their shear.
    for (size_t c = 0; c < cortantes.size() && c < axiles.size(); ++c)
        if (axiles[c][0] < 0 || axiles[c][1] < 0)
            Vmax = std::max({Vmax, std::fabs(double(cortantes[c][0])), std::fabs(double(cortantes[c][1]))});

    // The spacing limit is shortened where needed to leave at least three intervals. With i1 = 2
    // cm, compression and L = 2.4 m, 50·i1 = 100 gives 2.4 intervals, so a0 becomes 240/3 = 80 cm.
    double a0 = comprimida ? 50 * i1 : 100 * i1;
    if (100 * L / a0 < 3) a0 = 100 * L / 3;
    r.a0 = static_cast<float>(a0);
    r.n = static_cast<int>(std::nearbyint(100 * L / a0 + 1));
    double sp = b.SEPPRES / 10.0;

    const Geometria g = GeometriaPorSerie(b, s);
    double lb = std::nearbyint(g.lb), h0 = g.h0;
    if (h0 == 0) h0 = 0.8 * lb;
    // A zero chord distance would divide the batten shear by zero: the battens
    // cannot be checked with the bar's data, so the check is skipped and said.
    if (!(std::fabs(h0) > 0)) {
        r.aviso = Omitida(barra, "distancia nula entre los ejes de los perfiles; revise SEPPERF");
        return r;
    }
    // Half the batten length in whole centimetres, at least 7: lb 18 gives 9, lb 10 gives 7.
    double hb = std::max(std::floor(lb / 2), 7.0);
    lb = std::max(lb, 7.0);
    const double rho = std::max(h0 / (20 * i1), 1.0);
    // In kp: Vmax is in t, hence the 1000. With rho = 1, 40 cm², fy 2600 and Vmax 0.5, f = 1300 +
    // 500 = 1800. Without compression f is 0, and so are the stresses.
    const double f = comprimida ? rho * s.Area * fy / 80 + 1000 * Vmax : 0;
    double t = (b.TIPO == 19 && b.SEPPERF < 12) ? b.SEPPERF / 10.0 : 0.7;
    // The record's sizes, in mm, come after the minimums and so are not raised to 7 cm; zero keeps
    // the derived size.
    if (b.ALTOPRESILLA != 0) hb = b.ALTOPRESILLA / 10.0;
    if (b.LARGOPRESILLA != 0) lb = b.LARGOPRESILLA / 10.0;
    if (b.ESPESORPRESILLA != 0) t = b.ESPESORPRESILLA / 10.0;
    if (b.SEPPRES != 0) sp = b.SEPPRES / 10.0;
    // Tested after the overrides, since the final t and hb divide in both stresses.
    if (!(t > 0) || !(hb > 0)) {
        r.aviso = Omitida(barra, "espesor o altura de presilla nulos");
        return r;
    }
    // Batten shear T = s·f/(2·h0), end moment M = T·lb/2.
    const double T = sp * f / (2 * h0);
    const double M = T * lb / 2;
    const double Vp = std::floor(f + 0.5);
    // Peak shear of a rectangle, 1.5·T/A, without decimals. For sp = 80, f = 1800, h0 = 16, lb =
    // 18, hb = 9 and t = 0.7, T = 4500 and M = 40500, so tau = 1071 and sigma = 4285. The absolute
    // values matter because h0, and with it T, can be negative.
    const double tau = std::floor(std::fabs(1.5 * T / (t * hb)));
    const double sigma = std::fabs(std::trunc(M / (t * hb * hb / 6)));

    // The caller's record changes only here, past every early return.
    b.SEPPRES = Entero16(10 * sp);
    r.dimensiones = {static_cast<int16_t>(std::floor(10 * lb)), static_cast<int16_t>(std::floor(10 * hb)),
                     Entero16(10 * t)};
    r.h0 = static_cast<float>(h0);
    r.s = static_cast<float>(sp);
    r.lb = static_cast<float>(lb);
    r.calculada = true;

    const auto N = [](double x) { return TextoNumero(static_cast<float>(x)); };
    const auto& d = r.dimensiones;
    if (comprimida) {
        r.textos[0] = "   Presillas = " + N(d[0]) + " x" + N(d[1]) + " x" + N(d[2]) + "  cada:" + N(b.SEPPRES) +
                      " mm. (" + Recorta(std::string(1, s.PosicionPresillas)) + ")";
        r.textos[1] = "         C\xA0lc. Pres: Cort.pilar=" + N(u.kF * Vp / 1000) + " " + u.uF + "  Cort.pres.= " +
                      Recorta(N(u.kF * std::trunc(T) / 1000)) + " " + u.uF + "  Flec.pres.= " +
                      N(u.kF * std::trunc(M) / 1000) + " " + u.uF + ".cm. ";
        r.textos[2] = "         \xE7 = " + N(u.kS * tau) + " " + u.uS + ";  \xE5 = " + Recorta(N(u.kS * sigma)) + " " + u.uS;
    } else {
        r.textos[0] = "   Presillas=" + N(d[0]) + " x" + N(d[1]) + " x" + N(d[2]) + "  cada:" + N(b.SEPPRES);
    }
    return r;
}

std::string CausaBordeInferior(const TablaCombinaciones& tabla,
                               const std::array<RegistroHipotesis, kRanurasHipotesis>& hipotesis, int casos,
                               int combinacion) {
    constexpr int kCategoriaPermanente = 1, kCategoriaViento = 12;
    if (combinacion < 0 || combinacion >= kRanurasHipotesis) return {};
    const auto c = static_cast<size_t>(combinacion);
    // The upper limit keeps slot h + 1 inside `hipotesis`.
    const int n = std::clamp(casos, 0, kRanurasHipotesis - 1);
    bool viento = false, permanenteFavorable = false;
    std::string terminos;
    for (int h = 0; h < n; ++h) {
        const float f = tabla.COEFICIENTES[static_cast<size_t>(h)][c];
        if (f == 0) continue;
        const RegistroHipotesis& caso = hipotesis[static_cast<size_t>(h + 1)];
        viento = viento || caso.CATEGORIA == kCategoriaViento;
        // A permanent factor of 0.8 counts as favourable; 1.00 or 1.35 does not.
        permanenteFavorable = permanenteFavorable || (caso.CATEGORIA == kCategoriaPermanente && std::fabs(f) < 1);
        std::string nombre = Recorta(caso.DESCRIPCION);
        if (nombre.empty()) nombre = "hipótesis " + std::to_string(h + 1);
        terminos += std::string(terminos.empty() ? "" : " + ") + Formatos::FormateaDecimales(f, 2, 0) + " " + nombre;
    }
    const std::string combinada = "combinación " + std::to_string(combinacion + 1) + ": " + terminos;
    // Wind with no reduced permanent load fails both tests and falls through to the plain hogging
    // text.
    if (viento && permanenteFavorable) return "succión de viento, flector negativo; " + combinada;
    if (!viento) return "flector negativo de las cargas gravitatorias junto a los nudos; " + combinada;
    return "flector negativo; " + combinada;
}

std::vector<std::string> LineasLongitudVuelco(double Lv, double L, bool madera, const std::string& causa) {
    if (!(Lv > 0)) return {};
    const auto m = [](double x) { return Formatos::FormateaDecimales(static_cast<float>(x), 2, 0) + " m"; };
    std::vector<std::string> l{"Longitud de vuelco : " + m(Lv)};
    // A millimetre short of the bar: restraints in between.
    if (!(Lv < L - 0.001)) return l;
    // Reached only when Lv is shorter than the bar: Lv = 1.5 with L = 6 gives two lines, Lv = 6
    // just the first.
    l[0] += std::string(" entre puntos que arriostran ") + (madera ? "el borde comprimido" : "el ala comprimida");
    l.push_back(std::string(madera ? "Borde inferior comprimido" : "Ala inferior comprimida") +
                " (" + (causa.empty() ? std::string("flector negativo") : causa) +
                "): precisa tornapuntas en esos puntos; sin ellos, longitud de vuelco " +
                m(L) + " (la barra)");
    return l;
}

}  // namespace motor::COMPSEC2
