// What concerns the whole structure: bar axes and texts, the extents, the
// dimension chains of the node coordinates and the title; and the driver
// that draws every node's detail.
#include "drawings/nodes/DetallesNudos.h"

#include "model/geometria/EscritorDXF.h"

#include <algorithm>
#include <cmath>

namespace DetallesNudos {

namespace {
using P = TPunto;
P Pol(P a, float angulo, float r) { return PuntoPolarNudo(a, angulo, r); }

// The open segments PQ and AB cross (ends that touch do not).
bool Cruzan(P p, P q, P a, P b) {
    // Solves P + t·(Q − P) = A + u·(B − A) by cross products; t and u are the fractions of each
    // segment at which the two lines meet.
    const double d = (q.X - p.X) * (b.Y - a.Y) - (q.Y - p.Y) * (b.X - a.X);
    // Parallel lines, and segments of zero length, have no single meeting point and count as not
    // crossing; the test also keeps the divisions below from dividing by zero.
    if (std::fabs(d) < 1e-12) return false;
    const double t = ((a.X - p.X) * (b.Y - a.Y) - (a.Y - p.Y) * (b.X - a.X)) / d;
    const double u = ((a.X - p.X) * (q.Y - p.Y) - (a.Y - p.Y) * (q.X - p.X)) / d;
    // The margin is a fraction of the length, not a distance: on a 10 m bar a crossing within 10
    // mm of an end does not count. Bars that merely share a node with the text's line are thus
    // left alone.
    return t > 1e-3 && t < 1 - 1e-3 && u > 1e-3 && u < 1 - 1e-3;
}

// A text centred on C along angle t, `largo` long and h high (its baseline
// and its top), crosses the axis of a bar other than `propia`.
bool CruzaOtraBarra(const AlmacenBarras& barras, int propia, P C, float t, float largo, float h) {
    // C is the middle of the baseline, so a–b is the baseline and a2–b2, h further along the
    // upward normal, is the top edge.
    const P a = Pol(C, t + 180, largo / 2), b = Pol(C, t, largo / 2);
    const P a2 = Pol(a, t + 90, h), b2 = Pol(b, t + 90, h);
    for (int j = 0; j < barras.Tamano(); ++j) {
        // The text's own bar is skipped, and so are numbers that hold no bar, since numbering may
        // have gaps.
        if (j == propia || !barras.Existe(j)) continue;
        const RegistroBarraNudo& r = barras.Registro(j);
        if (Cruzan(a, b, r.Extremo[1], r.Extremo[2]) || Cruzan(a2, b2, r.Extremo[1], r.Extremo[2])) return true;
    }
    return false;
}

// Takes off blanks at both ends but not tabs; a text of blanks alone gives the empty string,
// because substr must not be called with npos.
std::string Recortado(std::string t) {
    const size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}
}  // namespace

void DibujaEjes(ContextoNudos& x) {
    const AlmacenBarras& barras = x.datos.barras;
    for (int i = 0; i < barras.Tamano(); ++i)
        if (barras.Existe(i)) {
            const RegistroBarraNudo r = barras.Lee(i);
            DibujaLineaCapa(x.salida, "EJES", r.Extremo[2], r.Extremo[1]);
        }
}

// Besides writing texts, this fills x.leyenda and may raise x.margenInferior. It must therefore
// run before DibujaCotas, which reads the margin, and EscribeTituloNudos, which prints the legend.
void EscribeTextosBarras(ContextoNudos& x) {
    const AlmacenBarras& barras = x.datos.barras;
    const float h = x.alturaTexto;
    auto N0 = [](float v) { return NumeroTexto(v, 9, 0); };
    std::vector<std::string> marcadas;  // sections replaced by a mark, in mark order
    for (int i = 0; i < barras.Tamano(); ++i) {
        if (!barras.Existe(i)) continue;
        const RegistroBarraNudo r = barras.Lee(i);
        const P A = r.Extremo[1], B = r.Extremo[2];
        const P M = PuntoMedio(A, B);
        // Texts read from left to right, or upwards (a bar drawn downwards too).
        float t = AnguloSegmento(A, B);
        while (t > 90) t -= 180;
        while (t <= -90) t += 180;
        // The depth is kept in millimetres and the drawing is in metres: 300 becomes 0.3.
        const float d = r.CantoMm * 0.001f;
        std::string seccion = Recortado(r.Seccion);
        if (r.SEPPERF != 0) seccion += " a " + N0(r.SEPPERF * 1000) + " mm.";
        // Width is estimated as one text height per character: 20 characters at h = 0.1 need 2 m,
        // so a 1.5 m bar gets a mark such as "(1)" instead. Equal texts share one mark, and k is
        // taken again from insert because inserting invalidates the old iterator.
        if (static_cast<double>(seccion.size()) * h > DistanciaPuntos(A, B)) {
            auto k = std::find(marcadas.begin(), marcadas.end(), seccion);
            if (k == marcadas.end()) k = marcadas.insert(marcadas.end(), seccion);
            seccion = "(" + std::to_string(k - marcadas.begin() + 1) + ")";
        }
        // Above the bar (its left, read along it) unless the text would cross
        // another bar there and not below it (a truss's bottom chord).
        P en = Pol(M, t + 90, d);
        // Measured after the replacement, so a marked bar is tested with the short mark: "(1)"
        // takes only 3 heights.
        const float largo = static_cast<float>(seccion.size()) * h;
        if (CruzaOtraBarra(barras, i, en, t, largo, h)) {
            // The baseline goes down by one height more than the depth, so that the top of the
            // text, not its foot, stands d from the axis. If this place crosses a bar too, the
            // text stays above.
            const P debajo = Pol(M, t - 90, d + h);
            if (!CruzaOtraBarra(barras, i, debajo, t, largo, h)) {
                en = debajo;
                // The text's foot is d + h from the axis; one further height is kept free.
                // DibujaCotas moves the chain of X distances down by the largest such margin.
                x.margenInferior = std::max(x.margenInferior, d + 2 * h);
            }
        }
        EscribeTextoCentradoNudo(x.salida, seccion, x.capas, t, en);
        // The product is zero as soon as one of the three sizes is zero, so an incomplete batten
        // gets no text.
        if (std::fabs(r.LARGOPRESILLA) * std::fabs(r.ALTOPRESILLA) * std::fabs(r.ESPESORPRESILLA) != 0) {
            // The three sizes are written as they were read, while the spacing is stored in metres
            // and scaled here: 0.5 gives "500 mm.".
            const std::string presillas = "# " + N0(r.LARGOPRESILLA) + "x" + N0(r.ALTOPRESILLA) + "x" +
                                          N0(r.ESPESORPRESILLA) + " cada " + N0(r.SEPPRES * 1000) + " mm.";
            EscribeTextoCentradoNudo(x.salida, presillas, x.capas, t, Pol(M, t - 90, 1.5f * h + d));
        }
        for (int k = 1; k <= 2; ++k) {
            // The plate sizes were turned into metres on reading and go back to millimetres for
            // the text.
            const float l = 1000 * r.LPLATAB[k], a = 1000 * r.APLATAB[k], e = 1000 * r.EPLATAB[k];
            if (std::fabs(l) * std::fabs(a) * std::fabs(e) == 0) continue;
            // Each end's plate text stands at the quarter point next to that end. Its baseline is
            // 1.5 heights above the section text's usual one, so its top reaches depth + 2.5
            // heights, the figure EscribeTituloNudos allows for.
            EscribeTextoCentradoNudo(x.salida, "# " + N0(l) + "x" + N0(a) + "x" + N0(e), x.capas, t,
                                     Pol(PuntoMedio(r.Extremo[k], M), t + 90, 1.5f * h + d));
        }
    }
    // Goes through the sections in mark order, so the number printed here equals the one written
    // on the bars.
    for (size_t k = 0; k < marcadas.size(); ++k)
        x.leyenda.push_back("(" + std::to_string(k + 1) + ") " + marcadas[k]);
}

VentanaNudos CalculaExtensionDibujo(const DatosNudos& d, int nudos) {
    VentanaNudos v;
    for (int i = 0; i < nudos; ++i) {
        const P q = d.Punto(i);
        // Nodes off the drawing plane carry coordinates such as 1E+20 and would stretch the window
        // beyond use. The negated form also drops a NaN.
        if (!(std::fabs(q.X) < 1e15 && std::fabs(q.Y) < 1e15)) continue;
        v.XMinimo = std::min(v.XMinimo, static_cast<float>(q.X));
        v.XMaximo = std::max(v.XMaximo, static_cast<float>(q.X));
        v.YMinimo = std::min(v.YMinimo, static_cast<float>(q.Y));
        v.YMaximo = std::max(v.YMaximo, static_cast<float>(q.Y));
    }
    // A footing can only lower the window: with its node at Y = 0 and a depth of 0.8 the bottom
    // becomes −0.8. Its width is not taken into account.
    for (const RegistroZapataNudo& z : d.zapatas) {
        const float fondo = static_cast<float>(d.Punto(z.Nudo).Y - z.Canto);
        if (fondo < v.YMinimo) v.YMinimo = fondo;
    }
    return v;
}

// The chains are the points and the distances between them; no lines.
void DibujaCotas(ContextoNudos& x, int nudos, const VentanaNudos& v) {
    // The first pass makes the chain of X values below the structure, the second the chain of Y
    // values at its left; C picks the coordinate that the pass measures.
    const float h = x.alturaTexto;
    for (int eje = 0; eje < 2; ++eje) {
        auto C = [eje](const P& q) { return eje == 0 ? q.X : q.Y; };
        std::vector<P> distintos;
        for (int i = 0; i < nudos; ++i) {
            const P q = x.datos.Punto(i);
            if (!(C(q) < 1e15)) continue;
            // Equality is exact, so nodes on the same vertical or level give one point, while two
            // values that differ slightly both stay and show a small distance.
            if (std::none_of(distintos.begin(), distintos.end(), [&](const P& r) { return C(r) == C(q); }))
                distintos.push_back(q);
        }
        // Sorting makes every distance below positive and puts neighbours side by side.
        std::stable_sort(distintos.begin(), distintos.end(), [&](const P& a, const P& b) { return C(a) < C(b); });
        // The X chain lies 3 heights plus the margin under the lowest point. The Y chain lies a
        // tenth of the width plus 2 m to the left: with X from 0 to 20 it stands at −4.
        // AlturaTextoLegible reckons with the same 0.1·W + 2, so change both together.
        const double fijo = eje == 0 ? v.YMinimo - 3 * h - x.margenInferior : v.XMinimo - 0.1 * (v.XMaximo - v.XMinimo) - 2;
        for (size_t q = 0; q < distintos.size(); ++q) {
            // The point is moved onto the chain before it is measured or drawn; its predecessor
            // was moved in the previous turn, so the midpoint falls on the chain as well.
            P& e = distintos[q];
            (eje == 0 ? e.Y : e.X) = fijo;
            e.Z = 0;
            if (q > 0) {
                const P& ant = distintos[q - 1];
                const std::string t = NumeroTexto(static_cast<float>(C(e) - C(ant)), 9, 3);
                const P m = PuntoMedio(e, ant);
                // For the Y chain the text moves right by half its length plus half a height:
                // "3.500" has 5 characters, so its centre is 3 heights away and it starts half a
                // height from the chain.
                const P en = eje == 0 ? Pol(m, 90, h / 2) : Pol(m, 0, (t.size() + 1) * 0.5f * h);
                EscribeTextoCentradoNudo(x.salida, t, x.capas, 0, en);
            }
            DibujaPuntoNudo(x.salida, e);
        }
    }
}

void EscribeTituloNudos(ContextoNudos& x, const std::string& titulo, const VentanaNudos& v) {
    // Code page 850 letters of older titles made plain.
    std::string t = titulo;
    const std::pair<char, char> letras[] = {{'\xA0', 'a'}, {'\x82', 'e'}, {'\xA1', 'i'}, {'\xA2', 'o'},
                                            {'\xA3', 'u'}, {'\xA4', 'n'}, {'\xA5', 'n'}};
    for (const auto& [de, a] : letras) std::replace(t.begin(), t.end(), de, a);
    // Above the highest bar text: a bar's texts stand up to its depth plus
    // 2.5 heights off its axis.
    const float h = x.alturaTexto;
    // The deepest bar of the whole structure is used, wherever it stands, so the title may sit
    // higher than the top bars alone would need.
    float canto = 0;
    for (int i = 0; i < x.datos.barras.Tamano(); ++i)
        if (x.datos.barras.Existe(i)) canto = std::max(canto, x.datos.barras.Registro(i).CantoMm * 0.001f);
    std::vector<std::string> lineas{t};
    lineas.insert(lineas.end(), x.notas.begin(), x.notas.end());
    lineas.insert(lineas.end(), x.leyenda.begin(), x.leyenda.end());
    // With a structure 6 m high, a depth of 0.3 and h = 0.1, the choice is between 0.6 and 0.7,
    // and the lowest line stands 0.7 above the highest node.
    const float base = v.YMaximo + std::max(0.1f * (v.YMaximo - v.YMinimo), canto + 4 * h);
    const size_t n = lineas.size();
    // Lines are stacked upwards from base, the last one lowest: of three lines the title stands at
    // base + 3.2 heights and the last legend or note at base. More lines thus push the title up,
    // never down into the bars.
    for (size_t i = 0; i < n; ++i)
        EscribeTextoNudo(x.salida, lineas[i], x.capas, 0,
                         TPunto::Con(v.XMinimo, base + 1.6f * h * static_cast<float>(n - 1 - i), 0));
}

// Bar ends are matched to the node by position and plates by node number, so N must be the point
// of `nudo`. The counts, together with the list of ends, are what EligeDetalle and the detail
// routines work from.
RecuentoNudo CuentaNudo(const DatosNudos& d, int nudo, TPunto N) {
    RecuentoNudo r;
    const AlmacenBarras& barras = d.barras;
    for (int b = 0; b < barras.Tamano(); ++b) {
        if (!barras.Existe(b)) continue;
        const RegistroBarraNudo& rb = barras.Registro(b);
        for (int k = 1; k <= 2; ++k) {
            // An end belongs to the node when it is less than 0.05 away in X and in Y. A bar with
            // both ends that near is counted and listed twice.
            if (!(std::fabs(rb.Extremo[k].X - N.X) < 0.05 && std::fabs(rb.Extremo[k].Y - N.Y) < 0.05)) continue;
            if (rb.Clase == 1) {
                ++r.G;
            } else if (rb.Clase == 2) {
                ++r.H;
                // Only the value of the last class 2 end found is kept, in bar order; earlier ones
                // are overwritten.
                r.L = rb.TIREF[k];
            } else {
                ++r.K;  // braces and any other class, below 1 included
            }
            r.lista.push_back({b, k});
        }
    }
    for (const RegistroPlacaNudo& p : d.placas)
        if (p.Nudo == nudo) ++r.J;
    return r;
}

// The order of the tests matters: the base comes first, and the cases with L = 2 come before the
// plate test. With G = 1, H = 2 and one plate, L = 2 gives the general detail, but any other L
// gives none.
DetalleNudo EligeDetalle(const RecuentoNudo& r, bool articulada) {
    if (r.G >= 1 && r.H == 0 && r.J == 1) return articulada ? DetalleNudo::BasaArticulada : DetalleNudo::BasaEmpotrada;
    if (r.G + r.H + r.K == 0) return DetalleNudo::Ninguno;
    if (r.L == 2 && r.G == 1 && r.H == 1) return DetalleNudo::Esquina;
    if (r.L == 2 && r.G == 1 && r.H == 2) return DetalleNudo::General;
    // Whatever remains gets the general detail only if no plate stands on the node.
    return r.J == 0 ? DetalleNudo::General : DetalleNudo::Ninguno;
}

// Hands the bars' end coordinates to their nodes; DibujaNudos does this first because the
// matching, the extents and the chains all read the node points.
void FijaPuntosDeBarras(DatosNudos& d) {
    for (int i = 0; i < d.barras.Tamano(); ++i)
        if (d.barras.Existe(i)) {
            const RegistroBarraNudo& r = d.barras.Registro(i);
            d.FijaPunto(r.NudoI, r.Extremo[1]);
            d.FijaPunto(r.NudoJ, r.Extremo[2]);
        }
}

float AlturaTextoLegible(const VentanaNudos& v, float minima, bool tablas) {
    // Without a usable window (minimum above maximum, or NaN) there is nothing to scale, so the
    // smallest height is returned.
    if (!(v.XMinimo <= v.XMaximo && v.YMinimo <= v.YMaximo)) return minima;
    // The sheet is taken as 0.400 by 0.277 m. For W = 20 and H = 6 the scales are 20/0.400 = 50
    // and 6/0.157 = 38.2; the larger gives h = 0.0025·50 = 0.125.
    const float W = v.XMaximo - v.XMinimo, H = v.YMaximo - v.YMinimo;
    // 2.5 mm for the structure itself, the lower 0.12 m of the sheet left free.
    float h = std::max(minima, 0.0025f * std::max(W / 0.400f, H / (0.277f - 0.120f)));
    // At least 2 mm for the whole sheet, whose parts grow with the text: the
    // tables (80 heights wide about a support, 45 deep), the height chain
    // (0.1·W + 2 m to the left), the title and four lines under it.
    for (int i = 0; i < 20; ++i) {
        const float izquierda = std::max(0.1f * W + 2 + 6 * h, tablas ? 40 * h : 0.0f);
        const float ancho = W + izquierda + (tablas ? 40 * h : 0.0f);
        const float alto = H + (tablas ? 45 * h : 5 * h) + 5 * 1.6f * h + 4 * h;
        // Larger text widens the surroundings, which asks for larger text again, hence the
        // repetition. A pass adds at most about 0.41 of the previous increase (57 heights ·
        // 0.002/0.277), so 20 passes settle it, and max keeps h from shrinking.
        h = std::max(h, 0.0020f * std::max(ancho / 0.400f, alto / 0.277f));
    }
    return h;
}

VentanaNudos DibujaNudos(ContextoNudos& x, int nudos, const std::string& titulo) {
    DatosNudos& d = x.datos;
    // Must precede the loop, which looks up each node's point and compares bar ends with it.
    FijaPuntosDeBarras(d);

    for (int n = 0; n < nudos; ++n) {
        const P N = TPunto::Con(d.Punto(n).X, d.Punto(n).Y, 0);
        RecuentoNudo r = CuentaNudo(d, n, N);
        const int ip = PlacaDelNudo(d, N);
        // The plate is looked up by position, and a negative index means there is none; the index
        // is tested before it is used. Only the value 1 counts as pinned.
        const bool articulada = ip >= 0 && d.placas[static_cast<size_t>(ip)].Articulada == 1;
        switch (EligeDetalle(r, articulada)) {
            case DetalleNudo::BasaArticulada: DibujaBasaArticulada(x, r.lista, r.G, N); break;
            case DetalleNudo::BasaEmpotrada: DibujaBasaEmpotrada(x, r.lista, N); break;
            case DetalleNudo::Esquina: DibujaNudoEsquina(x, r.lista, N); break;
            case DetalleNudo::General: DibujaNudoGeneral(x, r.lista, r.G, N); break;
            case DetalleNudo::Ninguno: break;
        }
    }

    DibujaZapatas(x);
    DibujaEjes(x);
    // From here the order is binding: the bar texts set the margin and the legend, the extents set
    // the window, and only then can the chains, the table and the title be placed.
    EscribeTextosBarras(x);
    const VentanaNudos v = CalculaExtensionDibujo(d, nudos);
    DibujaCotas(x, nudos, v);
    EscribeTablaBasasZapatas(x, nudos - 1, v.YMinimo);
    EscribeTituloNudos(x, titulo, v);
    return v;
}

}  // namespace DetallesNudos
