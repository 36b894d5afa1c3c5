/*
 * Designs a welded plate girder by searching tables of webs, thicknesses, flange plates and angles
 * for the lightest one that passes. Each candidate is built complete with stiffeners and weight,
 * then tested for deflection, stress and, when the web is slender, panel buckling. The winner goes
 * through the same search code a second time with its indices fixed, to collect the stresses and
 * buckling ratio that are printed. Lengths of the section are in cm, but the web thickness T is in
 * mm and the span L in metres. The early exits of the search rely on the size tables being in
 * rising order.
 */
#include "engine/loads/runways/TIPVC6W.h"

#include "engine/impresion/IMPRESWI.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <cmath>

namespace motor {
namespace TIPVC6W {

using namespace VIGCAWIN;
using namespace TIPVC13W;
using namespace LISTADOSPORTICO;

// Straight lines that meet at 0.013, 0.014 and 0.016 for fy = 2400, 2600 and 3600, so the limit
// has no jumps. For fy = 2500 it is 0.0135.
float DaK7(float fy) {
    if (fy <= 2400) return 0.013f * fy / 2400;
    if (fy <= 2600) return 0.013f + 0.001f * (fy - 2400) / 200;
    if (fy <= 3600) return 0.014f + 0.002f * (fy - 2600) / 1000;
    return 0.016f * fy / 3600;
}

// kτ = 5.34 + 4/α² (α ≥ 1), 4 + 5.34/α² (α < 1): EN 1993-1-5 A.3.
double KTau(double a) { return a >= 1 ? 5.34 + 4 / (a * a) : 4 + 5.34 / (a * a); }
// kσ in pure bending: 23.9 from α = 2/3 on, 15.87 + 1.87/α² + 8.6·α² below (short panels).
double KSigmaFlexion(double a) { return a > 2.0 / 3 ? 23.9 : 15.87 + 1.87 / (a * a) + 8.6 * a * a; }
// kσ = 7.81 − 6.29·ψs + 9.78·ψs² with ψs = −ψ (EN 1993-1-5 Table 4.1, 0 ≥ ψs ≥ −1).
double KSigmaRelacion(double psi) { return 7.81 + 6.29 * psi + 9.78 * psi * psi; }

// Builds one candidate from its table indices, with no pass or fail decision. Flange codes hold
// the thickness in mm before the point and the width in cm after it: 20.40 gives tf = 2 cm and b =
// 40 cm. Angle codes hold leg and thickness in mm, so 100.1 gives c = 10 cm and e = 1 cm.
Armada Construye(const TablasArmada& t, const Indices& x, double L) {
    Armada g;
    g.h = t.almas[x.alma];
    g.T = t.espesores[x.espesor];
    g.tw = g.T / 10;
    const double fp = t.platabandas[x.platabanda], fe = std::floor(fp + 1e-4);
    g.tf = fe / 10;
    g.b = std::round(100 * (fp - fe));
    const double ca = t.angulos[x.angulo], ce = std::floor(ca + 1e-4);
    g.c = ce / 10;
    g.e = std::round(100 * (ca - ce)) / 10;
    const double h = g.h, tw = g.tw, tf = g.tf, b = g.b, c = g.c, e = g.e;

    // Stiffeners: spacing h up to a 100 cm web, 0.75·h + 25 above; n equal panels.
    const double d0 = h <= 100 ? h : 0.75 * h + 25;
    // Adding one after the floor keeps the spacing below d0 even for an exact multiple. With h =
    // 80, a 10 m span gives 13 panels of 76.9 cm and an 8 m span gives 11 of 72.7 cm.
    g.paneles = static_cast<int>(std::floor(100 * L / d0)) + 1;
    g.d = 100 * L / g.paneles;
    g.alfa = g.d / h;
    // The short-panel formula reaches 8 at α = 1, so both branches meet there; α = 0.8 gives 35 −
    // 16 = 19.
    const double gamma = g.alfa > 1 ? 8 : 28 / g.alfa - 20 * g.alfa;
    const double Is = 3 * 0.092 * gamma * h * tw * tw * tw;
    g.ts = h < 80 ? 0.8 : h < 120 ? 1.0 : h < 150 ? 1.2 : 1.5;
    // Solves ts·bs³/3 = Is for the width and goes up to the next whole cm. A web of 80 × 0.8 cm
    // with α = 0.8 needs Is = 214.8 cm⁴, and with ts = 1 the root 8.6 becomes 9 cm.
    g.bs = std::floor(std::pow(3 * Is / g.ts, 0.333)) + 1;
    const double w1 = 7850 * g.ts * g.bs * h / 1000000;
    const double q1 = b / 2 + c - e - tw / 2 - g.bs, q2 = b / 2 + c - e - tw / 2;
    // Trapezoidal plates below the projecting chord, one on each side of the web; w2 is narrower
    // by the width bs that the stiffener already takes up.
    const double w2 = 7850 * g.ts * q1 * (q1 + c - e) / 2 / 1000000;
    const double w3 = 7850 * g.ts * q2 * (q2 + c - e) / 2 / 1000000;
    // One set of stiffener plates per panel, spread over the span to give kg/m.
    const double Gs = g.paneles * (w1 + w2 + w3) / L;

    // σE = π²E/[12(1 − ν²)]·(t/h)² = 1.898·10⁶·(t/h)² kp/cm².
    g.sigmaE = 189.8 * std::pow(100 * tw / h, 2);
    g.tauCi = g.sigmaE * KTau(g.alfa);

    g.H = h + 2 * tf;
    const double H = g.H;
    const double Ap = h * tw + 2 * b * tf;
    const double Ip = h * h * h * tw / 12 + 2 * b * tf * std::pow((h + tf) / 2, 2);
    const double AL = 2 * (2 * c - e) * e;
    const double ec = 0.5 * (c * c + c * e - e * e) / (2 * c - e);
    const double IL = c * e * (std::pow(c / 2 - ec, 2) + std::pow(ec - e / 2, 2)) + c * e * (c * c + e * e) / 12;
    g.At = Ap + AL;
    g.B = b + 2 * c;
    const double ILz = 2 * (IL + (2 * c - e) * e * std::pow(b / 2 + c - ec, 2));
    // Rise of the neutral axis above mid-height caused by the angles. Fibre distances use the full
    // depth H, while the web edges below use h.
    g.z = AL * (H / 2 - ec) / g.At;
    const double z = g.z;
    Seccion& s = g.s;
    s.I = Ip + 2 * IL + Ap * z * z + AL * std::pow(H / 2 - ec - z, 2);
    s.Wi = s.I / (H / 2 + z);
    s.Ws = s.I / (H / 2 - z);
    s.Ss = AL * (H / 2 - ec - z) + b * tf * (H / 2 - tf / 2 - z);
    s.Si = b * tf * (H / 2 - tf / 2 + z);
    s.Ic = b * b * b * tf / 12 + ILz;
    s.Wc = 2 * s.Ic / g.B;
    s.Ac = b * tf + AL;
    s.tw = tw;
    s.yInf = h / 2 + z;
    s.ySup = h / 2 - z;
    g.Ac = s.Ac;
    // Tension over compression at the web edges, as magnitudes: psi0 for sagging, psi1 for
    // hogging. With h = 80 and z = 10 they are 50/30 = 1.67 and 0.6.
    g.psi0 = (h / 2 + z) / (h / 2 - z);
    g.psi1 = 1 / g.psi0;
    // psi0 is at least 1, outside the range of KSigmaRelacion, so sagging takes the pure bending
    // coefficient. Hogging has the smaller ratio psi1 and uses the formula.
    g.sigmaCi0 = g.sigmaE * KSigmaFlexion(g.alfa);
    g.sigmaCi1 = g.sigmaE * std::max(KSigmaRelacion(g.psi1), 0.0);
    g.G = Gs + 0.785 * g.At;
    return g;
}

// Checks each panel for every combination, once with the upper web edge compressed and once with
// the lower. It does not stop at a failure, so minimo ends as the lowest ratio of all panels.
// minimo is only ever lowered: the caller must start it high, as Resultado does with 100000.
bool CompruebaAbolladura(const Esfuerzos& E, const Armada& g, const TablaTensiones& tabla, float fy, double& minimo) {
    const double L = E.L, luz = 100 * L;
    // Moment and shear at x (cm along the span), interpolated between the tenths.
    auto en = [&](const std::array<double, 11>& v, double x) {
        // On a 10 m span, x = 250 falls in tenth 2 with 50 cm left over, halfway to section 3. The
        // 1e-9 holds an exact tenth in place, and the return for section 10 avoids reading past
        // the end of the array.
        const int s = std::min(10, static_cast<int>(std::floor(10 * x / luz + 1e-9)));
        if (s >= 10) return v[10];
        const double resto = x - s * 10 * L;
        return v[s] + (v[s + 1] - v[s]) * 10 * resto / luz;
    };
    bool vale = true;
    for (int p = 0; p < g.paneles; ++p) {
        const double x0 = g.d * p, x1 = g.d * (p + 1);
        // Tenths that lie inside the panel; its two ends are added by interpolation. Of 13 panels
        // on 10 m, the second runs from 76.9 to 153.8 cm and takes in section 1.
        const int j0 = static_cast<int>(std::floor(0.01 + 10 * x0 / luz));
        const int j1 = std::min(10, static_cast<int>(std::floor(0.01 + 10 * x1 / luz)));
        for (int k = 0; k < E.NC; ++k) {
            // The extremes may come from different points of the panel but are combined as if they
            // acted together, which errs on the high side.
            double Mpos = 0, Mneg = 0, Vp = 0;
            auto toma = [&](double M, double V) {
                if (M >= 0) Mpos = std::max(Mpos, M);
                else Mneg = std::min(Mneg, M);
                Vp = std::max(Vp, std::fabs(V));
            };
            for (int j = j0 + 1; j <= j1; ++j) toma(E.M[k][j], E.V[k][j]);
            toma(en(E.M[k], x0), en(E.V[k], x0));
            toma(en(E.M[k], x1), en(E.V[k], x1));
            for (int caso = 0; caso < 2; ++caso) {
                const double M = caso == 0 ? Mpos : Mneg;
                const double distancia = caso == 0 ? g.h / 2 - g.z : g.h / 2 + g.z;
                // The compressed edge's stress as a magnitude: a hogging moment compresses the lower edge.
                double sigma = std::fabs(100000 * M * distancia / g.s.I);
                // Mean shear over the web, with V in t, h in cm and T in mm: 20 t on 80 cm by 8 mm
                // gives 312.5 kp/cm².
                double tau = 10000 * Vp / (g.h * g.T);
                // Stresses under 1 kp/cm² count as none. If both vanish the case is skipped, which
                // also avoids dividing by sco = 0 further down.
                if (sigma < 1) sigma = 0;
                if (tau < 1) tau = 0;
                const double sco = std::sqrt(sigma * sigma + 3 * tau * tau);
                if (sco == 0) continue;
                const double psi = caso == 0 ? g.psi0 : g.psi1, sci = caso == 0 ? g.sigmaCi0 : g.sigmaCi1;
                // Inverse of the critical load factor for bending and shear together. Without
                // shear it reduces to sigma/sci, so svki becomes sci itself.
                const double R = (1 - psi) * sigma / (4 * sci) +
                                 std::sqrt(std::pow((3 + psi) * sigma / (4 * sci), 2) + std::pow(tau / g.tauCi, 2));
                if (!(R > 0)) continue;
                const double svki = sco / R;
                // From 0.8·fy upwards the elastic value is replaced by the reduced one from the
                // table; for fy = 2400 that starts at 1920.
                const double scr = svki >= 0.8 * fy ? TensionCriticaReducida(tabla, static_cast<float>(svki), fy) : svki;
                minimo = std::min(minimo, scr / sco);
                if (sco > scr) vale = false;
            }
        }
    }
    return vale;
}

// Walks the four index ranges held in cells 130 to 137. The copy E has its combinations cut for
// the detailed checks, while the quick tests use E0, whose Mmax and Vmax cover the full set.
std::optional<Resultado> Busca(const Esfuerzos& E0, const Valores& celdas, const TablaTensiones& tabla, float fy) {
    Esfuerzos E = E0;
    // Crane positions up to 1.7·L: the first span's checks.
    if (E.NC > 19) E.NC = 18;
    const TablasArmada t = TablasVigaArmada();
    const double L = E.L, Ireq = E.Ireq();
    const float k7 = DaK7(fy);
    // A range beyond its table is a damaged control file.
    auto rango = [&](int a) {
        const std::pair r{static_cast<int>(V(celdas, a)), static_cast<int>(V(celdas, a + 1))};
        const int tamanos[4] = {static_cast<int>(t.almas.size()), static_cast<int>(t.espesores.size()),
                                static_cast<int>(t.platabandas.size()), static_cast<int>(t.angulos.size())};
        // Cells come in pairs, first and last index, so (a − 130) / 2 picks the table: 134 selects
        // the flange plates.
        if (r.first < 0 || r.second >= tamanos[(a - 130) / 2]) throw ErrorMotor("TIP6VC", CodigoError::FueraDeRango, a);
        return r;
    };

    // With comprobacion set, the weight bounds and quick tests are off and no check rejects the
    // candidate, so a single fixed set of indices comes back with its stresses and Cmin filled in.
    auto busca = [&](std::pair<int, int> ri, std::pair<int, int> rk, std::pair<int, int> rf, std::pair<int, int> ra,
                     bool comprobacion) -> std::optional<Resultado> {
        std::optional<Resultado> r;
        double Gbest = 100000;
        for (int i = ri.first; i <= ri.second; ++i) {
            const double h = t.almas[i];
            // Lower bound for this height, taking the thinnest web allowed below, 0.006·h, plus a
            // fixed allowance for the chords. For h = 100 it is 69.1 kg/m. Higher webs only weigh
            // more, so the loop can end.
            if (!comprobacion && 0.7854 * (13.97 + 0.006 * h * h + 14) > Gbest) break;
            for (int k = rk.first; k <= rk.second; ++k) {
                const double T = t.espesores[k], tw = T / 10;
                // A thicker web may still pass both limits, so this skips one thickness and does
                // not end the loop.
                if (!comprobacion && (10000 * E0.Vmax / (h * T) > fy / 1.73 || tw / h < 0.006)) continue;
                // Built with the first flange and angle just to get the stiffeners, whose number,
                // thickness and width depend only on web and span.
                const Armada base = Construye(t, {i, k, rf.first, ra.first}, L);
                const double w1n = base.paneles * 7850 * base.ts * base.bs * h / 1000000 / L;
                if (!comprobacion && 0.785 * (13.97 + h * tw + 14) + w1n > Gbest) break;
                for (int f = rf.first; f <= rf.second; ++f) {
                    const double fp = t.platabandas[f], tf = std::floor(fp + 1e-4) / 10;
                    const double b = std::round(100 * (fp - std::floor(fp + 1e-4)));
                    if (!comprobacion && 0.785 * (13.97 + h * tw + 2 * b * tf) + w1n > Gbest) break;
                    if (!comprobacion) {
                        // Flanges 0.43 to 2.33 times the web: a thicker plate ends this web's plates, a thinner one is skipped.
                        if (tf > 0.233 * T) break;
                        // T is in mm and tf in cm: a 10 mm web takes flanges from 4.3 to 23.3 mm.
                        if (tf < T / 23.33) continue;
                    }
                    for (int a = ra.first; a <= ra.second; ++a) {
                        const Armada g = Construye(t, {i, k, f, a}, L);
                        if (!comprobacion && (g.s.I < Ireq || 100000 * E0.Mmax / g.s.Wi > fy)) continue;
                        if (g.G > Gbest) break;
                        Resultado x;
                        x.x = {i, k, f, a};
                        x.g = g;
                        if (!CompruebaTensiones(E, g.s, fy, comprobacion ? &x.T : nullptr)) continue;
                        x.abolladura = g.tw / g.h <= k7;
                        // The buckling check must stand before !comprobacion: the other way round,
                        // the final pass would never run it and Cmin would keep its starting
                        // value.
                        if (x.abolladura && !CompruebaAbolladura(E, g, tabla, fy, x.Cmin) && !comprobacion) continue;
                        Gbest = g.G;
                        r = x;
                        // Later angles are heavier, so the first that passes is the best for this
                        // web and flange.
                        break;
                    }
                }
            }
        }
        return r;
    };
    // The first call chooses the girder; the second repeats it alone to gather the values to
    // print.
    const std::optional<Resultado> elegido = busca(rango(130), rango(132), rango(134), rango(136), false);
    if (!elegido) return std::nullopt;
    const Indices& x = elegido->x;
    return busca({x.alma, x.alma}, {x.espesor, x.espesor}, {x.platabanda, x.platabanda}, {x.angulo, x.angulo}, true);
}

// Cuts rather than rounds: 187.456 gives 187.45.
double PesoListado(const Armada& g) { return std::floor(100 * g.G) / 100; }

namespace {

void Lista(ContextoTrabajo& c, const Etapa& e, DatosViga& d, const RegistroMaterial& material, const Esfuerzos& E,
           const Resultado& r) {
    const Armada& g = r.g;
    const TablasArmada t = TablasVigaArmada();
    IMPRESWI::Media();
    IMPRESWI::ImprimeTexto("        SECCION SELECCIONADA (" + Recorta(material.DESCRIPCION) + ") :");
    Saltos(2);
    IMPRESWI::Pequena();
    TextoEn(19, "ALMA");
    TextoEn(34, "ALAS");
    TextoEn(49, "DIM. RIG.");
    TextoEn(64, "SEP. RIG.");
    TextoEn(79, "ANGULOS");
    IMPRESWI::SaltaLinea();
    TextoEn(16, Str(g.T) + " X " + Str(10 * g.h));
    TextoEn(32, Str(std::floor(0.01 + 10 * g.b)) + " X " + Str(std::floor(0.01 + 10 * g.tf)));
    TextoEn(48, Str(std::floor(0.01 + 10 * g.ts)) + " X " + Str(10 * g.bs));
    TextoEn(64, " ~ " + Str(std::floor(0.1 + g.d)));
    TextoEn(79, Str(t.angulos[r.x.angulo]));
    Saltos(3);
    IMPRESWI::Media();
    IMPRESWI::ImprimeTexto("        CARACTERISTICAS MECANICAS DE LA VIGA :");
    Saltos(2);
    IMPRESWI::Pequena();
    const std::array<int, 6> tabs{12, 28, 44, 60, 76, 92};
    Fila(tabs, {"At(cm2)", "Ac(cm2)", "Ix(cm4)", "Iy,c(cm4)", "Ds(cm)", "Di(cm)"});
    Fila(tabs, {Str(std::nearbyint(g.At)), Str(std::nearbyint(g.Ac)), Str(std::floor(g.s.I)),
                Str(std::floor(g.B * g.s.Wc / 2)), Str(std::floor(100 * (g.H / 2 - g.z)) / 100),
                Str(std::floor(100 * (g.H / 2 + g.z)) / 100)});
    IMPRESWI::SaltaLinea();
    Fila(tabs, {"Wmax(cm3)", "Wmin(cm3)", "Wc,t(cm3)", "Si(cm3)", "Ss(cm3)", "ii,c(cm)"});
    Fila(tabs, {Str(std::floor(g.s.Ws)), Str(std::floor(g.s.Wi)), Str(std::floor(g.s.Wc)), Str(std::floor(g.s.Si)),
                Str(std::floor(g.s.Ss)), Str(std::floor(10 * std::sqrt(g.B * g.s.Wc / (2 * g.Ac))) / 10)});
    Saltos(2);
    IMPRESWI::Media();
    TextoEn(10, "TENSIONES EN EL PRIMER VANO (" + e.UnidadTension() + ")");
    Saltos(2);
    IMPRESWI::Pequena();
    const std::array<int, 6> tabsT{10, 30, 45, 60, 75, 90};
    const char* columnas[6] = {"SECCION", "TENS. 1", "TENS. 2", "TENS. 3", "TENS. 4", "TENS. 5"};
    for (size_t n = 0; n < tabsT.size(); ++n) TextoEn(tabsT[n], columnas[n]);
    TextoEn(105, "C. ABOLL.");
    Saltos(2);
    // A Cmin still at 100000 means the web was too stocky for the check or carried no stress.
    // Other values are cut to hundredths, so the printed ratio is never above the computed one.
    FilasTensiones(tabsT, r.T, e.FactorTension(), false, 105,
                   r.Cmin >= 100000 ? " NO HAY" : Str(std::floor(100 * r.Cmin) / 100));
    Saltos(2);
    Leyenda("        ");
    Saltos(2);
    // At the required second moment the deflection is exactly L/N; a stiffer girder lowers it in
    // proportion.
    const double f = E.Ireq() / g.s.I * 100 * E.L / E.N;
    const double peso = PesoListado(g);
    IMPRESWI::Media();
    TextoEn(20, "FLECHA =" + Str(std::floor(100 * f) / 100) + "cm.");
    IMPRESWI::SaltaLinea();
    TextoEn(55, "PESO = " + Str(peso) + " kg/m");
    IMPRESWI::SaltaLinea();
    LineaMedicion(GuardaViga(c, d, static_cast<float>(peso), "Viga Armada"), d);
}

}  // namespace

// The search runs before the heading, so a range error is thrown before Cabecera is called. Page,
// section and printer are closed whether or not a girder was found. The fy put in cell 64 stays in
// memory here, as this stage does not write the record itself.
std::string TIP6VC(ContextoTrabajo& c) {
    return EjecutaEtapaViga("TIP6VC", [&]() -> std::string {
        Etapa e = Inicia(c, "Vigas carril. Programa 9");
        DatosViga d = LeeDatosViga(c);
        Valores celdas = Lee(c, FicheroTrabajo::VCDATOS1, 0, kCeldasVC, "TIP6VC");
        const TablaTensiones tabla = LeeTENSIO0(c);
        const RegistroMaterial material = MaterialViga(c, d.Material());
        const float fy = material.LIMITEELASTICO;
        celdas[64] = fy;
        const Esfuerzos E = LeeEsfuerzos(c, celdas, "TIP6VC");
        const std::optional<Resultado> r = Busca(E, celdas, tabla, fy);
        Cabecera(c, 3, true);
        if (!r) {
            Saltos(2);
            IMPRESWI::Media();
            IMPRESWI::ImprimeTexto(" VIGA ARMADA DE DIMENSIONES SUPERIORES A LAS PREVISTAS O TABULADAS ");
        } else {
            Lista(c, e, d, material, E, *r);
        }
        IMPRESWI::Pagina(false);
        IMPRESWI::CierraApartado(kApartado);
        IMPRESWI::CierraImpresora();
        return EtapaTrasViga(c);
    });
}

}  // namespace TIPVC6W

}  // namespace motor
