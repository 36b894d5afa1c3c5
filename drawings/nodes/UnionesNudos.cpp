// Knees and joints: the elevation of a column-to-beam knee with a knife
// plate, and of a joint where several columns, beams and braces meet.
#include "drawings/nodes/DetallesNudos.h"

#include "model/geometria/EscritorDXF.h"

#include <cmath>

namespace DetallesNudos {

namespace {

using P = TPunto;
P Pol(P a, float angulo, float r) { return PuntoPolarNudo(a, angulo, r); }
void Corte(P& R, P a, P b, P c, P d) { CorteSegmentos(R, a, b, c, d); }
// A line drawn from P to Q (P at groups 10, 20).
void Linea(SalidaNudos& s, P p, P q) { DibujaLineaNudo(s, q, p); }
void LineaCorta(SalidaNudos& s, P p, P q) { DibujaLineaMinima(s, 1, q, p); }

// The four flange-face lines of a bar seen from the knee: start S(t) and
// direction point E(t), outer and inner face on side α + p, then inner and
// outer on side α − p. A positive s widens the bar towards the knee by s per
// metre, as a variable-section end is drawn at a joint.
struct Caras {
    P S[5], E[5];
};
Caras CarasBarra(float h, float tf, float alfa, float p, P M, float o, float s) {
    Caras c;
    const float d[5] = {0, h / 2, h / 2 - tf, h / 2 - tf, h / 2};
    const float beta[5] = {0, alfa + p, alfa + p, alfa - p, alfa - p};
    for (int t = 1; t <= 4; ++t) {
        c.S[t] = Pol(M, beta[t], d[t] + o);
        c.E[t] = Pol(Pol(c.S[t], alfa, 1), beta[t], -s);
    }
    return c;
}

}  // namespace

void DibujaNudoEsquina(ContextoNudos& x, ListaExtremos& lista, TPunto N) {
    if (lista.size() < 2) return;
    SalidaNudos& s = x.salida;
    RegistroBarraNudo A = x.datos.barras.Lee(lista[0].barra);
    RegistroBarraNudo B = x.datos.barras.Lee(lista[1].barra);
    if (A.Clase != 1) {
        std::swap(lista[0], lista[1]);
        std::swap(A, B);
    }
    const int kA = lista[0].extremo == 2 ? 2 : 1, kB = lista[1].extremo == 2 ? 2 : 1;

    // The knee is where the axes meet; parallel axes keep the node's point,
    // and so does every construction point whose lines turn out parallel.
    P X = N;
    Corte(X, A.Extremo[1], A.Extremo[2], B.Extremo[1], B.Extremo[2]);
    A.Extremo[kA] = X;
    const P MA = PuntoMedio(A.Extremo[1], A.Extremo[2]), MB = PuntoMedio(B.Extremo[1], B.Extremo[2]);
    const float LB = B.LPLATAB[kB], WB = B.APLATAB[kB];

    const float aA = AnguloSegmento(X, MA), aB = AnguloSegmento(X, MB);
    const float pA = aA >= 0 ? -90.0f : 90.0f, pB = aB > 90 ? -90.0f : 90.0f;
    float oA, sA, oB, sB;
    DesplazamientoExtremo(lista[0].extremo, A, oA, sA);
    DesplazamientoExtremo(lista[1].extremo, B, oB, sB);
    Caras a = CarasBarra(A.CantoTotal, A.EspesorAla, aA, pA, MA, oA, sA);
    Caras b = CarasBarra(B.CantoTotal, B.EspesorAla, aB, pB, MB, oB, sB);
    const float tfB = B.EspesorAla, tfA = A.EspesorAla;

    // Column faces end under the beam's top flange.
    for (int t = 1; t <= 4; ++t) {
        Corte(a.E[t], a.S[t], a.E[t], b.S[2], b.E[2]);
        Linea(s, a.S[t], a.E[t]);
    }
    const bool derecha = PuntoMenor(MA, MB) == 1;
    const int lejos = derecha ? 4 : 1, cerca = derecha ? 1 : 4;
    const float sigma = derecha ? 1.0f : -1.0f;
    const int cercaInt = cerca == 1 ? 2 : 3, lejosInt = cerca == 1 ? 3 : 2;

    // The beam's top flange over the column to its far face, closed there.
    for (int t = 1; t <= 2; ++t) {
        Corte(b.E[t], b.S[t], b.E[t], a.S[lejos], a.E[lejos]);
        Linea(s, b.S[t], b.E[t]);
    }
    Linea(s, b.E[1], b.E[2]);

    // Bottom flange: along the haunch, or straight into the near face.
    P inf1, inf2, ext1, ext2;
    if (LB != 0 && WB != 0) {
        P C = N;
        Corte(C, a.S[cerca], a.E[cerca], b.S[3], b.E[3]);
        const P K1 = Pol(C, aB, LB), K2 = Pol(C, aA, WB);
        const float phi = AnguloSegmento(K1, K2);
        P F1 = Pol(K1, phi + pB, 0.05f), F2 = Pol(K2, phi + pB, 0.05f);
        Corte(F1, F1, F2, b.S[3], b.E[3]);
        Corte(F2, F1, F2, a.S[cerca], a.E[cerca]);
        P G1 = Pol(F1, phi + pB, tfB), G2 = Pol(F2, phi + pB, tfB);
        Corte(G1, G1, G2, b.S[4], b.E[4]);
        Corte(G2, G1, G2, a.S[cerca], a.E[cerca]);
        LineaCorta(s, K1, C);
        LineaCorta(s, K1, K2);
        Linea(s, F1, F2);
        Linea(s, G1, G2);
        Linea(s, b.S[3], F1);
        Linea(s, b.S[4], G1);
        inf1 = F1, inf2 = F2, ext1 = G1, ext2 = G2;
    } else {
        Corte(b.E[3], b.S[3], b.E[3], a.S[cerca], a.E[cerca]);
        Corte(b.E[4], b.S[4], b.E[4], a.S[cerca], a.E[cerca]);
        Linea(s, b.S[3], b.E[3]);
        Linea(s, b.S[4], b.E[4]);
        inf1 = b.S[3], inf2 = b.E[3], ext1 = b.S[4], ext2 = b.E[4];
    }

    // Stiffeners across the column in line with the bottom flange.
    P H1 = N, H2 = N, J1 = N, J2 = N;
    Corte(H1, inf1, inf2, a.S[cercaInt], a.E[cercaInt]);
    Corte(H2, ext1, ext2, a.S[cercaInt], a.E[cercaInt]);
    Corte(J1, H1, Pol(H1, aB, 1), a.S[lejosInt], a.E[lejosInt]);
    Corte(J2, H2, Pol(H2, aB, 1), a.S[lejosInt], a.E[lejosInt]);
    LineaCorta(s, H1, J1);
    LineaCorta(s, H2, J2);

    // Diagonal stiffener across the web between the beam's flanges.
    const float delta = AnguloSegmento(H1, a.E[lejosInt]);
    const float q = delta > 90 ? -90.0f : 90.0f;
    P D1 = Pol(H1, delta + q, tfB / 2), D2 = Pol(H1, delta - q, tfB / 2);
    P D1p = Pol(D1, delta, 1), D2p = Pol(D2, delta, 1);
    Corte(D1, D1, D1p, a.S[cercaInt], a.E[cercaInt]);
    Corte(D2, D2, D2p, H1, J1);
    Corte(D1p, D1, D1p, b.S[2], b.E[2]);
    Corte(D2p, D2, D2p, a.S[lejosInt], a.E[lejosInt]);
    const float LA = A.LPLATAB[kA], WA = A.APLATAB[kA];
    if (LA == 0 || WA == 0) {
        LineaCorta(s, D1, D1p);
        LineaCorta(s, D2, D2p);
    }

    // A line under the beam's top flange inside the column.
    P T1 = Pol(b.S[2], aB - 90 * sigma, 3 * tfB), T2 = Pol(T1, aB, 1);
    Corte(T1, T1, T2, D1, D1p);
    Corte(T2, T1, T2, a.S[cercaInt], a.E[cercaInt]);
    LineaCorta(s, T1, T2);

    // Column plate.
    if (LA * WA == 0) return;
    const float r = -90 * sigma;
    const P K1 = Pol(X, aA, LA), K2 = Pol(X, r - aA, WA);
    const float phi = AnguloSegmento(K1, K2);
    P F1 = Pol(K1, phi + r, 0.05f), F2 = Pol(K2, phi + r, 0.05f);
    P G1 = Pol(F1, phi + r, tfA), G2 = Pol(F2, phi + r, tfA);
    Corte(F1, F1, F2, b.S[2], b.E[2]);
    Corte(G1, G1, G2, b.S[2], b.E[2]);
    Corte(F2, F1, F2, a.S[cerca], a.E[cerca]);
    Corte(G2, G1, G2, a.S[cerca], a.E[cerca]);
    Linea(s, F1, F2);
    Linea(s, G1, G2);
}

void DibujaNudoGeneral(ContextoNudos& x, ListaExtremos& lista, int G, TPunto N) {
    SalidaNudos& s = x.salida;
    AlmacenBarras& barras = x.datos.barras;
    P* V = x.trabajo;
    std::vector<std::pair<P, P>> colocadas;

    struct Hallada {
        int i = -1;
        RegistroBarraNudo r;
        P M;
    };
    auto Busca = [&](auto condicion) {
        Hallada h;
        for (size_t i = 0; i < lista.size(); ++i) {
            if (lista[i].Vacio()) continue;
            RegistroBarraNudo r = barras.Lee(lista[i].barra);
            const P M = PuntoMedio(r.Extremo[1], r.Extremo[2]);
            if (condicion(r, M)) return Hallada{static_cast<int>(i), r, M};
        }
        return h;
    };

    // A knee: one column below the node and one beam, nothing else of theirs
    // classes. The beam's top flange then runs over the column to its far face,
    // and the column rises to the underside of that flange.
    int columnas = 0, vigas = 0;
    for (const ExtremoNudo& e : lista) {
        if (e.Vacio()) continue;
        const int clase = barras.Lee(e.barra).Clase;
        columnas += clase == 1;
        vigas += clase == 2;
    }
    const bool esRodilla = columnas == 1 && vigas == 1;

    // The four flange-face lines of a beam from its middle towards the node:
    // S[t] on the beam, E[t] one metre further; faces 1 and 2 are its top
    // flange (side α + 90 for a beam on the left, α − 90 on the right).
    struct CarasViga {
        P S[5], E[5];
    };
    auto Caras = [&](const Hallada& v, bool izquierda) {
        CarasViga c;
        const float hv = v.r.CantoTotal, tv = v.r.EspesorAla;
        float ov, sv;
        DesplazamientoExtremo(lista[static_cast<size_t>(v.i)].extremo, v.r, ov, sv);
        const float a = AnguloSegmento(v.M, N);
        const float lado = izquierda ? 90.0f : -90.0f;
        const float d[5] = {0, hv / 2 + ov, hv / 2 - tv + ov, hv / 2 - tv + ov, hv / 2 + ov};
        for (int t = 1; t <= 4; ++t) {
            const float l = t <= 2 ? lado : -lado;
            c.S[t] = Pol(v.M, a + l, d[t]);
            c.E[t] = Pol(Pol(c.S[t], a, 1), a + l, sv - ov);
        }
        return c;
    };

    for (;;) {
        std::vector<int> pasada;
        auto Coloca = [&](const Hallada& h) {
            pasada.push_back(h.i);
            colocadas.emplace_back(h.r.Extremo[1], h.r.Extremo[2]);
        };
        P N1 = N, N2 = N;
        float wL = 0, wU = 0, wB1 = 0, wB2 = 0;

        // Lower column.
        const Hallada inf = Busca([&](const RegistroBarraNudo& r, P M) { return r.Clase == 1 && M.Y < N.Y; });
        float h = 0, tf = 0, o = 0, sd = 0, alfa = 90;
        P M = Pol(N, 270, 100);
        if (inf.i >= 0) {
            Coloca(inf);
            h = inf.r.CantoTotal, tf = inf.r.EspesorAla, M = inf.M;
            DesplazamientoExtremo(lista[static_cast<size_t>(inf.i)].extremo, inf.r, o, sd);
            alfa = AnguloSegmento(M, N);
        }
        const float gamma = alfa;
        auto Columna = [&](int base, P Mc, float a, float hc, float tfc, float oc, float sc) {
            V[base + 1] = Pol(Mc, a + 90, hc / 2 + oc);
            V[base + 2] = Pol(Mc, a + 90, hc / 2 - tfc + oc);
            V[base + 3] = Pol(Mc, a - 90, hc / 2 - tfc + oc);
            V[base + 4] = Pol(Mc, a - 90, hc / 2 + oc);
            V[base + 5] = Pol(N, a + 90, hc / 2 + sc);
            V[base + 6] = Pol(N, a + 90, hc / 2 - tfc + sc);
            V[base + 7] = Pol(N, a - 90, hc / 2 - tfc + sc);
            V[base + 8] = Pol(N, a - 90, hc / 2 + sc);
        };
        Columna(0, M, alfa, h, tf, o, sd);
        const auto BuscaViga = [&](bool izquierda) {
            return Busca([&](const RegistroBarraNudo& r, P Mv) {
                return r.Clase == 2 && (izquierda ? Mv.X < N.X : Mv.X >= N.X);
            });
        };
        const Hallada vigaIzquierda = BuscaViga(true);
        const bool rodilla = esRodilla && inf.i >= 0 && (vigaIzquierda.i >= 0) != (BuscaViga(false).i >= 0);
        if (rodilla) {
            // Up to the underside of the beam's top flange.
            const bool izquierda = vigaIzquierda.i >= 0;
            const CarasViga c = Caras(izquierda ? vigaIzquierda : BuscaViga(false), izquierda);
            for (int t = 5; t <= 8; ++t) Corte(V[t], V[t - 4], V[t], c.S[2], c.E[2]);
            for (int t = 1; t <= 4; ++t) Linea(s, V[t], V[t + 4]);
        } else if (inf.i >= 0) {
            const float a = AnguloSegmento(V[1], V[5]);
            for (int t = 5; t <= 8; ++t) V[t] = Pol(V[t], a, 0.05f);
            for (int t = 1; t <= 4; ++t) Linea(s, V[t], V[t + 4]);
            wL = static_cast<float>(DistanciaPuntos(V[5], V[8]));
        }

        // Upper column, ending on the lower column's top.
        const Hallada sup = Busca([&](const RegistroBarraNudo& r, P Mc) { return r.Clase == 1 && Mc.Y > N.Y; });
        if (sup.i >= 0) {
            Coloca(sup);
            float os, ss;
            DesplazamientoExtremo(lista[static_cast<size_t>(sup.i)].extremo, sup.r, os, ss);
            Columna(10, sup.M, AnguloSegmento(sup.M, N), sup.r.CantoTotal, sup.r.EspesorAla, os, ss);
            if (wL != 0)
                for (int t = 1; t <= 4; ++t) Corte(V[14 + t], V[10 + t], V[14 + t], V[5], V[8]);
            for (int t = 1; t <= 4; ++t) Linea(s, V[10 + t], V[14 + t]);
            wU = static_cast<float>(DistanciaPuntos(V[15], V[18]));
        }
        if (wL >= wU && std::fabs(wU - wL) > 1e-6f) Linea(s, V[5], V[8]);
        if (wL < wU) Linea(s, V[15], V[18]);

        // Beams: the left one ends on the column's face on side α + 90 (its
        // left face when it stands), the right one on its face on side α − 90.
        auto Viga = [&](bool izquierda) {
            const Hallada v = BuscaViga(izquierda);
            if (v.i < 0) return;
            Coloca(v);
            const int k = lista[static_cast<size_t>(v.i)].extremo == 2 ? 2 : 1;
            const float Lb = v.r.LPLATAB[k];
            const float Ab = v.r.TIREF[k] == 2 ? v.r.APLATAB[k] : v.r.EPLATAB[k];
            const float tv = v.r.EspesorAla;
            const float a = AnguloSegmento(v.M, N);
            const float lado = izquierda ? 90.0f : -90.0f;  // side of faces 1 and 2
            const P c1 = izquierda ? V[1] : V[4], c2 = izquierda ? V[5] : V[8];
            const CarasViga c = Caras(v, izquierda);
            for (int t = 1; t <= 4; ++t) V[10 + t] = c.S[t], V[14 + t] = c.E[t];
            for (int t = 1; t <= 4; ++t) Corte(V[14 + t], V[10 + t], V[14 + t], c1, c2);
            // The top face where it meets the column's near face, for a cover plate.
            const P altoCara = V[15];
            if (rodilla) {
                const P f1 = izquierda ? V[4] : V[1], f2 = izquierda ? V[8] : V[5];
                for (int t = 1; t <= 2; ++t) Corte(V[14 + t], V[10 + t], V[14 + t], f1, f2);
                Linea(s, V[15], V[16]);
            }
            if (Lb * Ab == 0 || v.r.TIREF[k] == 1) {
                for (int t = 1; t <= 4; ++t) Linea(s, V[10 + t], V[14 + t]);
                const float w = static_cast<float>(DistanciaPuntos(V[15], V[18]));
                if (izquierda) {
                    wB1 = w;
                    N1 = V[15];
                    N2 = V[18];
                } else {
                    wB2 = w;
                }
                if (Lb * Ab != 0) {
                    // Cover plates below and above the beam, from the column face.
                    const P bajo = V[18], alto = altoCara;
                    for (const auto& [desde, lado2] : {std::pair{bajo, a - lado}, std::pair{alto, a + lado}}) {
                        V[20] = Pol(desde, a + 180, Lb);
                        V[30] = Pol(V[20], lado2, Ab);
                        Corte(V[31], V[30], Pol(V[30], a, 1), c1, c2);
                        Linea(s, V[20], V[30]);
                        Linea(s, V[30], V[31]);
                    }
                }
            } else {
                // Haunch: from Lb back along the beam to Ab down the column face.
                V[21] = Pol(V[17], gamma + 180, Ab);
                V[20] = Pol(V[17], a + 180, Lb);
                const float eta = AnguloSegmento(V[20], V[21]);
                const float giro = izquierda ? -90.0f : 90.0f;
                V[31] = Pol(V[21], eta + giro, 0.02f);
                V[30] = Pol(V[20], eta + giro, 0.02f);
                V[40] = Pol(V[30], eta + giro, tv);
                V[41] = Pol(V[40], eta, 1);
                Corte(V[30], V[30], V[31], V[13], V[17]);
                Corte(V[31], V[30], V[31], c1, c2);
                Corte(V[40], V[40], V[41], V[14], V[18]);
                Corte(V[41], V[40], V[41], c1, c2);
                Linea(s, V[11], V[15]);
                Linea(s, V[12], V[16]);
                Linea(s, V[13], V[30]);
                Linea(s, V[14], V[40]);
                Linea(s, V[20], V[17]);
                Linea(s, V[20], V[21]);
                Linea(s, V[30], V[31]);
                Linea(s, V[40], V[41]);
            }
        };
        Viga(true);
        Viga(false);

        // End of the pass: close the beams of a node without columns, take
        // the placed bars off the list.
        if (G == 0) {
            if (wB1 >= wB2) Linea(s, N1, N2);
            else Linea(s, V[15], V[18]);
        }
        for (int i : pasada) lista[static_cast<size_t>(i)] = ExtremoNudo{};
        bool quedan = false;
        for (const ExtremoNudo& e : lista)
            if (!e.Vacio() && barras.Lee(e.barra).Clase <= 2) quedan = true;
        if (pasada.empty() && quedan) {
            // Columns and beams that no pass can place are drawn as other bars,
            // here and at every later node.
            for (const ExtremoNudo& e : lista) {
                if (e.Vacio()) continue;
                RegistroBarraNudo r = barras.Lee(e.barra);
                r.Clase = 3;
                barras.Graba(e.barra, r);
            }
            continue;
        }
        if (!quedan) break;
    }

    // Other bars, cut where their faces cross the axes of the placed bars.
    for (const ExtremoNudo& e : lista) {
        if (e.Vacio()) continue;
        const RegistroBarraNudo r = barras.Lee(e.barra);
        const P M = PuntoMedio(r.Extremo[1], r.Extremo[2]);
        const float a = AnguloSegmento(M, N), h = r.CantoTotal, tf = r.EspesorAla;
        V[1] = Pol(M, a + 90, h / 2);
        V[2] = Pol(M, a + 90, h / 2 - tf);
        V[3] = Pol(M, a - 90, h / 2 - tf);
        V[4] = Pol(M, a - 90, h / 2);
        V[5] = Pol(N, a + 90, h / 2);
        V[6] = Pol(N, a + 90, h / 2 - tf);
        V[7] = Pol(N, a - 90, h / 2 - tf);
        V[8] = Pol(N, a - 90, h / 2);
        for (const auto& [p1, p2] : colocadas)
            for (int t = 1; t <= 4; ++t) {
                P R = V[4 + t];
                if (CorteSegmentos(R, V[t], V[4 + t], p1, p2) == 1) V[4 + t] = R;
            }
        for (int t = 1; t <= 4; ++t) Linea(s, V[t], V[4 + t]);
    }
}

}  // namespace DetallesNudos
