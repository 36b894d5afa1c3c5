// Sizing and check of a base plate, its record fields and its formula texts.
#include "engine/foundations/PLACMET1.h"

#include "engine/comun/PROVIS.h"

#include <algorithm>
#include <cmath>

namespace motor::PLACMET1 {

namespace {

using PLACMET2::RedondeaPar;

constexpr float kPi = 3.141592654f;
constexpr float kTensionAnclaje = 3096;  // 0.9·fub/γM2 of the anchor core, kp/cm²
// The check may start over this many times, so it makes at most 16 passes.
constexpr int kReinicios = 15;

// The first table thickness t (cm) for which the plate stress 6M/t² stays within fyd(t); 0 when none.
float EspesorPlaca(const DatosProyecto& p, float M) {
    // The scan returns the first thickness that fits, so the result is the thinnest one only if
    // the table ascends. The limit is read again for each t because fyd depends on thickness.
    for (float t : p.tablas.espesores)
        if (t > 0 && 6 * M / (t * t) <= p.Fyd(t)) return t;
    return 0;
}

// The first table thickness not below t.
float EspesorTabla(const DatosProyecto& p, float t) {
    for (float x : p.tablas.espesores)
        if (x >= t) return x;
    // Past the end of the table the last entry is returned, so the result can be thinner than
    // asked. The table must not be empty.
    return p.tablas.espesores.back();
}

// Each ratio is a peak moment over B·L² or L·B², the section modulus without its factor 6. With B
// = 0.4, L = 0.6, Mz = 6 and Mx = 5, rz = 6/0.144 = 41.7 and rx = 5/0.096 = 52.1, so the plate is
// turned the wrong way. An Mx peak of 1 or less is ignored.
struct Orientacion {
    float rz = 0, rx = 0, MxMax = 0;
    bool Mala() const { return rx > rz && MxMax > 1; }
};
// The two peaks are taken separately and may come from different combinations. An empty list gives
// zeros, which do not count as a wrong orientation.
Orientacion Orienta(const std::vector<Esfuerzos>& e, float B, float L) {
    Orientacion o;
    float Mz = 0;
    for (const Esfuerzos& x : e) {
        Mz = std::max(Mz, std::fabs(x.Mz));
        o.MxMax = std::max(o.MxMax, std::fabs(x.Mx));
    }
    o.rz = Mz / (B * L * L);
    o.rx = o.MxMax / (L * B * B);
    return o;
}

float Lado(float B, float L) { return std::max(B, L) / std::min(B, L); }

}  // namespace

// L, the displacement and the pin lever all enter the forces, so these must be formed again
// whenever a trial changes the plate length, the model or the stiffener height.
std::vector<Esfuerzos> EsfuerzosApoyo(const Apoyo& a, const Combinaciones& k, float L, int modelo, float hs) {
    ParametrosEsfuerzos p;
    p.theta = a.theta;
    p.desplaza = a.articulada ? 0 : static_cast<int>(a.registro->DESPLAZAPLACA);
    p.L = L;
    p.hc = a.pilar.hc;
    // The pin stands 3.5 diameters over the plate, raised by the longitudinal stiffeners of model 2.
    if (a.articulada) p.palanca = (3.5f * a.pasador.dp + (modelo == 2 ? hs : 0)) / 100;
    return FormaEsfuerzos(a.reacciones, k.tabla, k.hipotesis, k.cuantas, k.porCombinacion, p);
}

// ---------------------------------------------------------------- sizing

std::optional<PlacaTrabajo> DimensionaPlaca(const Apoyo& a, const Combinaciones& k, const DatosProyecto& p,
                                            const EnvolventeGrupo* grupo,
                                            const std::function<void(const std::string&)>& progreso) {
    const bool art = a.articulada;
    const float bc = a.pilar.bc, hc = a.pilar.hc, tc = a.pilar.tc;
    const int D = art ? 0 : static_cast<int>(a.registro->DESPLAZAPLACA);
    const Pasador& pin = a.pasador;
    // Overhangs vb and vl are stepped in whole cm, while the column sizes are in mm. With bc = 300
    // and tc = 19 the widest side overhang is floor(31.9) = 31 cm.
    const int vbMaximo = art ? 18 : std::max(15, static_cast<int>(std::floor((bc + tc) / 10)));
    // For hc = 300 the end overhang runs from 15 to 75 cm. For hc = 100 it would run from 5 to 25,
    // and the upper end is then raised to 40.
    float inferior = art ? 2.5f : 0.5f * std::floor(hc / 10), superior = art ? 2.5f : 2.5f * std::floor(hc / 10);
    if (!art && (D == 1 || D == -1)) inferior = std::max(inferior, 10.0f);
    if (superior < inferior) superior = inferior + 0.01f;
    if (superior < 40) superior = 40;
    const int vlMinimo = static_cast<int>(RedondeaPar(inferior));
    // A pinned plate has one length whatever the step: one trial per width.
    const int vlMaximo = art ? vlMinimo : static_cast<int>(RedondeaPar(superior));
    const auto& dd = p.tablas.diametros;
    const auto& AA = p.tablas.areas;

    // The widths form the outer loop and the lengths the inner one. mejor keeps the lightest plate
    // of one width and elegida the lightest of all. Both comparisons are strict, so on equal
    // weight the earlier, smaller plate stays.
    std::optional<PlacaTrabajo> elegida;
    for (int vb = 7; vb <= vbMaximo; ++vb) {
        std::optional<PlacaTrabajo> mejor;
        float pesoMejor = 100000;
        // mm and cm are brought to metres here: bc = 300 and vb = 10 give (300 + 200 + 10)/1000 =
        // 0.51 m. A pinned base also adds the thicknesses s and r on both sides.
        const float B = art ? (bc + 20 * (vb + pin.s + pin.r)) / 1000 : (bc + 20 * vb + 10) / 1000;
        for (int vl = vlMinimo; vl <= vlMaximo; ++vl) {
            // With hc = 300 and vl = 15 the length is (30 + 30)/100 = 0.60 m. A pin of dp = 5 cm
            // gives the same 0.60 m through 11·5 + 5.
            const float L = art ? (11 * pin.dp + 5) / 100 : (hc / 10 + 2 * vl) / 100;
            // Lengths over 4.5 times the column depth are skipped, which is 1.35 m for hc = 300. A
            // fixed base must also be at least as long as it is wide.
            if (1000 * L > 4.5f * hc || (!art && B > L)) continue;
            std::vector<Esfuerzos> e;
            if (grupo) {
                e = grupo->Combinaciones();
                // The group envelope knows nothing of this trial's length, so the moment of the
                // displaced plate is added here to the local list. The column face lies 10 cm from
                // the plate edge: L = 0.8 and hc = 300 give an arm of 0.4 - 0.25 = 0.15 m.
                if (D == 1 || D == -1)
                    for (Esfuerzos& x : e) x.Mz += static_cast<float>(D) * x.N * (L / 2 - (0.1f + hc / 2000));
            } else {
                // No stiffener height exists yet, so model 0 and height 0 are passed and a pin's
                // lever is 3.5 diameters alone.
                e = EsfuerzosApoyo(a, k, L, 0, 0);
            }
            // The test amounts to Mx·L > Mz·B, so with unchanged moments a longer plate only makes
            // it worse, and the remaining lengths are dropped. A plate already kept from a shorter
            // length of this width still competes.
            if (Orienta(e, B, L).Mala()) break;  // the moments about the other axis govern: no plate of this width
            if (progreso) progreso("Placa base de :" + PLACMET2::S(B) + "x" + PLACMET2::S(L));
            // The anchor diameter is not known yet, so the edge distance is estimated from L:
            // 0.072 m for L = 0.6 and 0.08 m for L = 0.8. CompruebaPlaca works with 2.5 diameters
            // instead.
            const float aBorde = L >= 0.7f ? 0.1f * L : 0.12f * L;
            const GeometriaPlaca g{B, L, hc, aBorde, Lado(B, L), D, art, 0};
            MaximosAnalisis m;
            try {
                m = AnalizaPlaca(g, e);
            } catch (const NoCalculable&) {
                // A trial that cannot be analysed is passed over, so one failing length does not
                // end the search.
                continue;
            }
            if (m.sigma > p.sigmaAdm) continue;

            // Anchors: two rows of n bars; at least 21.6·B·L cm² a row.
            const float fila = art ? bc - 20 * pin.r : bc;
            // T is in t and the area in cm². With T = 20, B = 0.4 and L = 0.6 the force asks for
            // 25000/3870 = 6.46 and the minimum for 5.18, so 6.46 governs.
            const float Areq = std::max(1250 * m.T / 3870, 21.6f * B * L);
            // The search starts at the fourth table diameter and may reach index 15, so the
            // diameter and area tables need at least 16 entries.
            int i = 3;
            float t = 0, T1 = 0;
            int n = 0;
            for (; i <= 15; ++i) {
                const float d = dd[static_cast<size_t>(i)];
                // An anchor needs five diameters of side overhang. Larger diameters would need
                // still more in an ascending table, so the search stops, and index 16 marks the
                // trial as failed for the test after the loop.
                if (5 * d > static_cast<float>(vb)) {
                    i = 16;
                    break;
                }
                // This is the most bars that fit in the row, which is turned from mm to cm and
                // measured in diameters. For a row of 300 mm and d = 2 it is floor((15 - 5)/3.5) +
                // 3 = 5.
                const int nMaximo = static_cast<int>(std::floor((0.1f * fila / d - 5) / 3.5f)) + 3;
                // There are at least two bars a row. Areq = 6.46 with bars of 2.45 cm² gives 1 +
                // floor(2.64) = 3, and an exact multiple still gets one bar more.
                n = std::max(2, 1 + static_cast<int>(std::floor(Areq / AA[static_cast<size_t>(i)])));
                if (n > nMaximo) continue;
                T1 = m.T / static_cast<float>(n);
                float M = 0;
                try {
                    M = CalculoMomentoLimitePlaca(T1, art, p.api, static_cast<float>(vb), m.sigma, fila, d);
                } catch (const NoCalculable&) {
                    continue;
                }
                // Moment and bar force both get a 5% margin. T1 is set anew for each diameter, so
                // the margin does not build up, and the raised value goes on to the anchorage
                // length.
                M *= 1.05f;
                T1 *= 1.05f;
                t = EspesorPlaca(p, M);
                // The first diameter that has a table thickness is taken. Later ones are not
                // weighed against it, so the weight comparison is between plate sizes only.
                if (t > 0) break;
            }
            if (i > 15) continue;
            const float d = dd[static_cast<size_t>(i)];
            float maxima = 0;
            const float la = LongitudAnclaje(T1, p.tauB, p.fy, d, AA[static_cast<size_t>(i)], maxima).minima;

            // Stiffeners: thickness from the plate and the flange, height from their bending and shear.
            float ts = art ? pin.r : std::max(0.42f * t, 0.042f * tc > 4 ? 1.0f : 0.042f * tc);
            if (!art && ts < 1 && tc > 10 && t > 1) ts = 1;
            // Stiffeners are at least 0.8 cm thick and take a table thickness, so the weight below
            // is that of a listed plate.
            ts = EspesorTabla(p, std::max(ts, 0.8f));
            // The thinnest of plate, flange and stiffener governs the height formulas. tc is in mm
            // and is brought to cm here.
            const float aw = std::min({t, tc / 10, ts});
            // For a pinned base this is the radius of the round stiffener, half of the 11 pin
            // diameters written by EscribePlaca. The weight formula squares it for that reason.
            float hs = 5.5f * pin.dp;
            if (!art) {
                const float fyd = p.Fyd(ts);
                const float h1 = aw > 0 ? 1500 * m.Vs / (1.4f * fyd / std::sqrt(3.0f) * aw) : 0;
                // The 300000 is the 6 of the bending formula times 100000 kp·cm per t·m, shared by
                // two stiffeners. Ms = 2, aw = 1 and fyd = 2400 give the root of 250, or 15.8 cm.
                const float h2 = aw > 0 ? std::sqrt(300000 * m.Ms / (aw * fyd)) : 0;
                hs = 1.05f * std::max(h1, h2);
                if (hs < 50 * m.vo) hs = RedondeaPar(0.5f * static_cast<float>(vl));
                // Heights go up to the next multiple of 5 cm, with 10 as the least: 12 gives
                // 14.49/5 = 2.9, rounded to 3, so 15 cm. The 2.49 leaves an exact multiple such as
                // 15 where it is.
                hs = hs < 10 ? 10 : 5 * RedondeaPar((hs + 2.49f) / 5);
            }
            // Transverse anchors along the length.
            const int nt = static_cast<int>(std::floor((100 * L - 5 * d) / 35));
            float dt = 0, lt = 0;
            if (nt > 0) {
                dt = d > 1.6f ? 1.6f : d;
                lt = d > 1.6f ? 40 : la;
            }
            // Steel weight, kg (7.85 t/m³).
            float W = 7.85f * 10 * B * L * t + 7.85f * static_cast<float>(n) * kPi * d * d * (la + 5 * d + 15 + t) / 2000 +
                      7.85f * static_cast<float>(std::max(nt, 0)) * kPi * dt * dt * lt / 2000;
            W += art ? 7.85f * 2 * kPi * hs * hs * pin.r / 1000 : 7.85f * 2 * hs * L * ts / 10;
            if (W < pesoMejor) {
                pesoMejor = W;
                PlacaTrabajo x;
                // The record works in cm, so the metre sizes are rounded to whole cm here, after
                // the analysis used the unrounded ones.
                x.B = RedondeaPar(100 * B);
                x.L = RedondeaPar(100 * L);
                x.t = t;
                x.n = static_cast<float>(n);
                x.d = d;
                x.la = la;
                x.ts = ts;
                x.hs = hs;
                x.dt = dt;
                x.lt = lt;
                x.nt = static_cast<float>(std::max(nt, 0));
                x.peso = W;
                mejor = x;
            }
        }
        if (mejor && (!elegida || mejor->peso < elegida->peso)) elegida = mejor;
    }
    // The result is empty when no width gave a plate that passed.
    return elegida;
}

// ---------------------------------------------------------------- record fields

void EscribePlaca(RegistroPlacaZapata& r, const PlacaTrabajo& x, const Apoyo& a) {
    // Lengths go from cm to whole mm, while the anchor counts and the model are copied unscaled.
    // LeePlaca divides by 10 again, so a round trip keeps a size only to the mm.
    r.BPOPLACA = RedondeaPar(10 * x.B);
    r.HPOPLACA = RedondeaPar(10 * x.L);
    r.EPOPLACA = RedondeaPar(10 * x.t);
    r.NRAOPLACA = x.n;
    r.DIAMOPLACA = RedondeaPar(10 * x.d);
    r.LANCOPLACA = RedondeaPar(10 * x.la);
    r.ECPLACA = RedondeaPar(10 * x.ts);
    r.ALTURACARTELA = RedondeaPar(10 * x.hs);
    r.NRTOPLACA = x.nt;
    r.DIAMOTPLACA = RedondeaPar(10 * x.dt);
    r.LANCOTPLACA = RedondeaPar(10 * x.lt);
    r.MODELOPLACA = static_cast<float>(x.modelo);
    r.DIMENSIONYPILAR = a.pilar.hc;
    r.DIMENSIONZPILAR = a.pilar.bc;
    // The pinned fields are cleared first, so a record that once held a pinned base keeps none of
    // them when it is rewritten for a fixed one.
    r.BULON = r.ESPESORCARTELASPLACABASEARTICULADA = r.ESPESORCARTELASPILARARTICULADO = 0;
    r.DIAMETROCARTELASPLACABASEARTICULADA = r.DIAMETROCARTELASPILARARTICULADO = 0;
    r.PROLONGACIONCARTELASPLACABASEARTICULADA = r.PROLONGACIONCARTELASPILARARTICULADO = 0;
    r.DISTANCIAROTULA = 0;
    if (!a.articulada) return;
    // A pinned base: pin and stiffener sizes in mm, stiffener thicknesses in cm.
    const Pasador& p = a.pasador;
    r.BULON = RedondeaPar(10 * p.dp);
    r.ESPESORCARTELASPLACABASEARTICULADA = p.r;
    r.ESPESORCARTELASPILARARTICULADO = p.s;
    r.DIAMETROCARTELASPLACABASEARTICULADA = r.DIAMETROCARTELASPILARARTICULADO = 11 * r.BULON;
    r.PROLONGACIONCARTELASPLACABASEARTICULADA = r.PROLONGACIONCARTELASPILARARTICULADO = r.ALTURACARTELA;
    // This replaces the column width set above by 11 pin diameters in whole cm, given in mm: dp =
    // 5 gives 550.
    r.DIMENSIONZPILAR = 10 * std::floor(11 * p.dp);
    // This is the same lever, in metres, that EsfuerzosApoyo puts on the pin, and the two must
    // change together. dp = 5 and hs = 20 in model 2 give 0.375.
    r.DISTANCIAROTULA = (3.5f * p.dp + (x.modelo == 2 ? x.hs : 0)) / 100;
}

// This is the inverse of EscribePlaca for the plate itself. The weight is not read back, so peso
// keeps its initial value.
PlacaTrabajo LeePlaca(const RegistroPlacaZapata& r) {
    PlacaTrabajo x;
    x.B = r.BPOPLACA / 10;
    x.L = r.HPOPLACA / 10;
    x.t = r.EPOPLACA / 10;
    x.n = r.NRAOPLACA;
    x.d = r.DIAMOPLACA / 10;
    x.la = r.LANCOPLACA / 10;
    x.ts = r.ECPLACA / 10;
    x.hs = r.ALTURACARTELA / 10;
    x.nt = r.NRTOPLACA;
    x.dt = r.DIAMOTPLACA / 10;
    x.lt = r.LANCOTPLACA / 10;
    x.modelo = static_cast<int>(r.MODELOPLACA);
    return x;
}

// ---------------------------------------------------------------- check

Comprobacion CompruebaPlaca(const Apoyo& a, const Combinaciones& k, const DatosProyecto& p, PlacaTrabajo& x,
                            bool dimensionada, int sistema, float factorFuerza, PlacaTrabajo* tablaGrupo) {
    const bool art = a.articulada;
    const float bc = a.pilar.bc, hc = a.pilar.hc;
    const auto& dd = p.tablas.diametros;
    const auto& AA = p.tablas.areas;
    const int ultimo = p.tablas.ultimoAnclaje;
    RegistroPlacaZapata& reg = *a.registro;
    const int D = art ? 0 : static_cast<int>(reg.DESPLAZAPLACA);
    // Each pass starts with an empty result, because combinations already checked used the old
    // anchor diameter. Changes made to x stay from one pass to the next. A dimensioned plate is
    // enlarged where it can be, while a given one collects failure flags.
    for (int reinicio = 0;; ++reinicio) {
        Comprobacion c;
        c.encontrada = true;
        if (dimensionada && a.grupo == 0) {
            // The order matters: the 1.6 cm minimum is applied first and the main diameter caps it
            // afterwards. dt = 1.0 with d = 1.2 becomes 1.6 and then 1.2. Zero means no transverse
            // anchors and stays zero.
            if (x.dt != 0) x.dt = std::max(x.dt, 1.6f);
            x.dt = std::min(x.dt, x.d);
            x.lt = std::min(x.lt, x.la);
        }
        // The record is written before the checks on the sizes, so it shows the plate even when
        // one of them throws. Later enlargements must update their own fields.
        EscribePlaca(reg, x, a);
        // The negated comparisons also reject sizes that are not a number.
        if (!(x.B > 0) || !(x.L > 0) || !(x.t > 0)) throw NoCalculable{"LA PLACA DADA NO TIENE DIMENSIONES."};
        if (!(x.n >= 1) || !(x.d > 0)) throw NoCalculable{"LA PLACA DADA NO TIENE ANCLAJES."};
        const float B = x.B / 100, L = x.L / 100;
        // This is the free overhang in cm from the stiffener to the plate edge. For a fixed base
        // with B = 51, bc = 300 and ts = 1 it is (51 - 30 - 1)/2 = 10.
        const float vw = art ? (x.B - (bc + 20 * a.pasador.s + 10 * a.pasador.r) / 10) / 2 : (x.B - bc / 10 - x.ts) / 2;
        const float fila = art ? bc - 20 * a.pasador.r : bc;
        const std::vector<Esfuerzos> e = EsfuerzosApoyo(a, k, L, x.modelo, x.hs);
        if (!(D == 1 || D == -1) && Orienta(e, B, L).Mala()) {
            c.posicionMala = true;
            // A chosen plate of the wrong orientation goes to the listing as it is; a given one is still checked.
            if (dimensionada) return c;
        }
        float longitudMaxima = 0;
        bool reinicia = false;
        for (size_t j = 0; j < e.size(); ++j) {
            const Esfuerzos& f = e[j];
            const float aBorde = 2.5f * x.d / 100;
            const GeometriaPlaca g{B, L, hc, aBorde, Lado(B, L), D, art, x.modelo};
            const AnalisisCombinacion r = AnalizaCombinacion(g, f);
            const float sigma = r.sigma;
            float T1 = r.T / x.n;
            // Plate bending.
            const float Mp = CalculoMomentoLimitePlaca(T1, art, p.api, vw, sigma, fila, x.d);
            float sigmaP = 6 * Mp / (x.t * x.t);
            if (sigmaP > p.Fyd(x.t)) {
                if (dimensionada) {
                    const float t = EspesorPlaca(p, Mp);
                    if (t > 0) {
                        x.t = t;
                    } else {
                        // No table thickness is enough, so one is worked out in mm with the fyd of
                        // 4 cm and one extra mm. Mp = 10000 with fyd = 2400 gives 50 + 1 mm, or
                        // 5.1 cm. The plate then counts as not found.
                        x.t = (std::round(10 * std::sqrt(6 * Mp / p.Fyd(4))) + 1) / 10;
                        c.encontrada = false;
                    }
                    reg.EPOPLACA = RedondeaPar(10 * x.t);
                    sigmaP = 6 * Mp / (x.t * x.t);
                } else {
                    c.encontrada = false;
                    c.fallos |= PLACMET2::kFalloPlaca;
                }
            }
            // The anchor diameter in the table.
            int kd = -1;
            // A match within 1% comes first, so rounding from mm fields does not push the diameter
            // up a size. Failing that, the next search takes the entry above: 1.9 between 1.6 and
            // 2.0 becomes 2.0.
            for (int i = 0; i <= ultimo && kd < 0; ++i)
                if (1.01f * dd[static_cast<size_t>(i)] > x.d && x.d > 0.99f * dd[static_cast<size_t>(i)]) kd = i;
            for (int i = 1; i <= ultimo && kd < 0; ++i)
                if (dd[static_cast<size_t>(i - 1)] < x.d && x.d <= dd[static_cast<size_t>(i)]) {
                    kd = i;
                    x.d = dd[static_cast<size_t>(i)];
                }
            if (kd < 0) kd = ultimo;
            // A dimensioned plate that needs the last table diameter is reported as not found.
            if (dimensionada && kd == ultimo) c.encontrada = false;
            if (dimensionada && 1000 * T1 > kTensionAnclaje * AA[static_cast<size_t>(kd)]) {
                // A larger diameter for the anchor force: the first whose area carries it at 0.84·fy.
                const float necesaria = 1000 * T1 / (0.84f * p.fy);
                int nuevo = kd + 1;
                for (int i = 0; i <= ultimo; ++i)
                    if (AA[static_cast<size_t>(i)] > necesaria) {
                        // The new index is always above the current one, so each restart climbs
                        // the table and cannot repeat a diameter.
                        nuevo = std::max(i, kd + 1);
                        break;
                    }
                if (nuevo <= ultimo && reinicio < kReinicios) {
                    x.d = dd[static_cast<size_t>(nuevo)];
                    // The group's shared plate takes the larger diameter too, so it stays in step
                    // with this support.
                    if (tablaGrupo) tablaGrupo->d = x.d;
                    reinicia = true;
                    break;
                }
                c.encontrada = false;
            }
            const float A = PROVIS::AsociaAreaResistenteaDiametro(x.d, ultimo, dd, AA);
            // This is the ratio of bar force to core capacity, with 1 as the limit. T1 = 8 on 2.45
            // cm² gives 8000/7585 = 1.05, which fails.
            const float indice = 1000 * T1 / (kTensionAnclaje * A);
            if (indice > 1) {
                c.fallos |= PLACMET2::kFalloNucleo;
                c.encontrada = false;
            }
            // The call is made for the length it leaves in its last argument, and its return value
            // is not used.
            LongitudAnclaje(T1, p.tauB, p.fy, x.d, A, longitudMaxima);
            c.longitudRequerida = std::max(c.longitudRequerida, longitudMaxima);
            if (dimensionada) {
                reg.LANCOPLACA = std::floor(10 * c.longitudRequerida);
                // The required length can only grow within a pass, so the anchors end up long
                // enough for the worst combination seen.
                x.la = PLACMET2::Redondea(c.longitudRequerida);
            }
            const float tau = x.la > 0 ? 1000 * T1 / (kPi * x.la * x.d) : 0;
            // Stiffeners: bending 6·M/(t·h²) of the two against fyd, shear 1.5·V/(1.4·h·t) against fyd/√3.
            float sigmaS = 0, tauS = 0;
            if (!art && x.modelo != 1) {
                const float fyd = p.Fyd(x.ts), fvd = fyd / std::sqrt(3.0f);
                if (!(x.ts > 0) || !(x.hs > 0)) {
                    // Missing stiffeners are accepted as long as the combination puts no moment or
                    // shear on them.
                    if (r.Ms > 0 || r.Vs > 0) {
                        if (dimensionada) throw NoCalculable{"LA PLACA NO TIENE CARTELAS."};
                        c.fallos |= PLACMET2::kFalloCartela;
                        c.encontrada = false;
                    }
                } else {
                    sigmaS = 300000 * r.Ms / (x.ts * x.hs * x.hs);
                    if (sigmaS > fyd) {
                        if (dimensionada) {
                            // Bending stress falls with the square of the height, hence the root.
                            // hs = 20 with a stress 1.3 times the limit gives floor(22.8) + 1 =
                            // 23.
                            x.hs = std::floor(x.hs * std::sqrt(sigmaS / fyd)) + 1;
                            sigmaS = 300000 * r.Ms / (x.ts * x.hs * x.hs);
                            reg.ALTURACARTELA = RedondeaPar(10 * x.hs);
                        } else {
                            c.fallos |= PLACMET2::kFalloCartela;
                            c.encontrada = false;
                        }
                    }
                    tauS = 1500 * r.Vs / (1.4f * x.hs * x.ts);
                    if (tauS > fvd) {
                        if (dimensionada) {
                            // Shear stress falls in direct proportion to the height, so the height
                            // is scaled by the ratio itself. The height used here already includes
                            // any increase for bending.
                            x.hs = x.hs * tauS / fvd;
                            tauS = 1500 * r.Vs / (1.4f * x.hs * x.ts);
                            reg.ALTURACARTELA = RedondeaPar(10 * x.hs);
                        } else {
                            c.fallos |= PLACMET2::kFalloCartela;
                            c.encontrada = false;
                        }
                    }
                }
            }
            // Governing combinations and their formula texts.
            const float Nc = -f.N;
            DatosTexto dtx{Nc, r.M, r.e, x.L, B, aBorde, Mp, x.t, factorFuerza};
            if (sigma > c.sigma) {
                c.sigma = sigma;
                c.combSigma = static_cast<int>(j);
                // This default also covers compression with an eccentricity over L/4. For L = 0.6,
                // e = 0.12 is triangular and e = 0.2 takes this formula. The small tolerance
                // treats a zero axial force as compression.
                CasoApoyo caso = CasoApoyo::Traccion;
                if (Nc > -0.00001f && r.e < L / 6) caso = CasoApoyo::CompresionTotal;
                else if (Nc > -0.00001f && r.e <= L / 4) caso = CasoApoyo::Triangular;
                c.textoSigmaH = TextoTensionHormigon(caso, dtx, sistema);
            }
            if (sigmaP > c.sigmaP) {
                c.sigmaP = sigmaP;
                c.combSigmaP = static_cast<int>(j);
                c.textoSigmaP = TextoTensionPlaca(dtx, sistema);
            }
            if (indice > c.indice) {
                c.indice = indice;
                c.combIndice = static_cast<int>(j);
                c.textoAnclaje.clear();
            }
            c.tau = std::max(c.tau, tau);
            c.tauS = std::max(c.tauS, tauS);
            c.sigmaS = std::max(c.sigmaS, sigmaS);
        }
        // A restart skips the totals below, since they would describe a half-checked plate.
        if (reinicia) continue;
        // A given anchorage shorter than the code asks leaves the anchors without their bond.
        if (!dimensionada && PLACMET2::Redondea(c.longitudRequerida) > x.la) {
            c.fallos |= PLACMET2::kFalloAnclajes;
            c.encontrada = false;
        }
        c.limiteAcero = p.Fyd(x.t);
        const float fydS = p.Fyd(x.ts), fvdS = fydS / std::sqrt(3.0f);
        // Cross-multiplying compares the two use ratios without dividing. tauS = 900 of 1386 is
        // 0.65 and sigmaS = 1400 of 2400 is 0.58, so shear governs.
        c.cartelaCortante = c.tauS * fydS > c.sigmaS * fvdS;
        c.tensionCartela = c.cartelaCortante ? c.tauS : c.sigmaS;
        c.limiteCartela = c.cartelaCortante ? fvdS : fydS;
        // Weights, kg.
        const float d2 = x.d / 200, dt2 = x.dt / 200;
        reg.PESOPLACA = 7850 * B * L * x.t / 100;
        // Both rows are counted, with lengths and radius in metres. The bar length includes an
        // extra π·d/2 that the sizing weight leaves out, so the two weights differ slightly.
        reg.PESOANCLAJESPRINCIPALES =
            7850 * 2 * x.n * kPi * d2 * d2 * (x.t / 100 + 0.15f + kPi * x.d / 200 + 5 * x.d / 100 + x.la / 100);
        reg.PESOANCLAJESTRANSVERSALES =
            7850 * 2 * x.nt * kPi * dt2 * dt2 * (x.t / 100 + 0.15f + kPi * x.dt / 200 + 5 * x.dt / 100 + x.lt / 100);
        reg.PESOCARTELAS = 7850 * 2 * x.hs * x.L * x.ts / 1e6f;
        return c;
    }
}

// ---------------------------------------------------------------- formula texts

std::string TextoTensionHormigon(CasoApoyo caso, const DatosTexto& d, int sistema) {
    using PLACMET2::Redondea;
    using PLACMET2::S;
    auto S1 = [](float v) { return PLACMET2::SinPrimero(v); };
    // In the tension case an uplift counts as zero axial force, so the text shows no negative
    // term.
    const float Lcm = d.Lcm, L = Lcm / 100, Nmas = std::max(d.Nc, 0.0f), g = d.g, acm = 100 * d.a;
    if (sistema == 0) {
        switch (caso) {
            case CasoApoyo::CompresionTotal:
                // Values are cut to whole kp, whole cm and hundredths of t·m for printing, so
                // working out the text by hand can differ a little from the computed stress.
                return S(std::floor(1000 * d.Nc)) + "/(" + S1(std::floor(Lcm)) + "x" + S1(std::floor(100 * d.B)) + ")" +
                       " + 100000x" + S1(std::floor(100 * d.M) / 100) + "x6/(" + S1(std::floor(100 * d.B)) + "x" +
                       S1(std::floor(Lcm)) + "^2)";
            case CasoApoyo::Triangular:
                // The half length is 50·L in cm and the eccentricity is shown to the mm: e =
                // 0.1234 prints as 12.3.
                return S(std::floor(1000 * d.Nc)) + "x0.6666/(" + S1(std::floor(100 * d.B)) + "x(" +
                       S1(std::floor(50 * L)) + "-" + S1(RedondeaPar(1000 * d.e) / 10) + "))";
            case CasoApoyo::Traccion:
                // σ = 4·(M + N·(L/2 − a))/(L·B·(0.875·L − a)), kp and cm; a as it is, not rounded to the cm.
                return " 4x(100000x" + S1(Redondea(100 * d.M) / 100) + "+" + S1(Redondea(1000 * Nmas)) + "x(.5x" +
                       S1(Redondea(Lcm)) + "-" + S1(acm) + "))/(" + S1(Lcm) + "x" + S1(Redondea(100 * d.B)) +
                       "(0.875x" + S1(Lcm) + "-" + S1(acm) + "))";
        }
    }
    if (sistema == 1) {
        switch (caso) {
            case CasoApoyo::CompresionTotal:
                // Here g turns t into kN. The bracket is in kN/cm² and the leading 10 brings it to
                // N/mm².
                return "10x(" + PLACMET2::Recortado(std::floor(g * d.Nc)) + "/(" + S1(std::floor(Lcm)) + "x" +
                       S1(std::floor(100 * d.B)) + ")" + " + 100x" + S1(std::floor(100 * g * d.M) / 100) + "x6/(" +
                       S1(std::floor(100 * d.B)) + "x" + S1(std::floor(Lcm)) + "^2))";
            case CasoApoyo::Triangular:
                return "10x(" + S(std::floor(g * d.Nc)) + "x0.6666/(" + S1(std::floor(100 * d.B)) + "x(" +
                       S1(std::floor(50 * L)) + "-" + S1(RedondeaPar(1000 * d.e) / 10) + "))" + ")";
            case CasoApoyo::Traccion:
                // The same in kN and cm (kN/cm²), times 10 to N/mm².
                return " 10x(4x(100x" + PLACMET2::Recortado(g) + "x" + S1(Redondea(100 * d.M) / 100) + "+" +
                       S1(Redondea(g * Nmas)) + "x(.5x" + S1(Redondea(Lcm)) + "-" + S1(acm) + "))/(" + S1(Lcm) + "x" +
                       S1(Redondea(100 * d.B)) + "(0.875x" + S1(Lcm) + "-" + S1(acm) + ")))";
        }
    }
    // Any other unit system gives an empty text.
    return {};
}

std::string TextoTensionPlaca(const DatosTexto& d, int sistema) {
    // Mp = 2000 and t = 2 stand for 6·2000/4 = 3000 kp/cm². The second system gives the same
    // stress in N/mm² through 0.001·g and the factor 10, or 294.3 for g = 9.81.
    if (sistema == 0) return " 6x" + PLACMET2::SinPrimero(std::floor(d.Mp)) + "/" + PLACMET2::SinPrimero(d.t) + "^2";
    if (sistema == 1)
        return " 10x(6x0.001x" + PLACMET2::SinPrimero(PLACMET2::Redondea(100 * d.Mp * d.g) / 100) + "/" +
               PLACMET2::SinPrimero(d.t) + "^2" + ")";
    return {};
}

}  // namespace motor::PLACMET1
