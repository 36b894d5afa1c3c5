// Column bases: the elevation of a column on a fixed base plate (stiffeners,
// grout bed, pocket, anchors) and on a pinned one (pin, lugs, bent flanges,
// U piece, anchors).
#include "drawings/nodes/DetallesNudos.h"

#include "model/geometria/EscritorDXF.h"

#include <cmath>
#include <numbers>

namespace DetallesNudos {

namespace {

using P = TPunto;
// Angles follow the drawing's axes: 0 points to +X and 90 up, so a negative length moves the point
// the opposite way, which the base shift below relies on.
P Pol(P a, float angulo, float r) { return PuntoPolarNudo(a, angulo, r); }
// The meeting point of two lines; R keeps its value for parallel lines.
void Corte(P& R, P a, P b, P c, P d) { CorteSegmentos(R, a, b, c, d); }
float Seno(float grados) { return static_cast<float>(std::sin(grados * std::numbers::pi / 180)); }
float Coseno(float grados) { return static_cast<float>(std::cos(grados * std::numbers::pi / 180)); }

// One anchor rod: shank, washer, double nut and a hook of inner radius 2.5d
// turned towards +X (or −X for the right-hand edge anchor). R is the rod's
// left edge on the plate's top face, W1 the washer's left end there.
void DibujaAnclaje(SalidaNudos& s, P R, P W1, float d, float t, float La, bool haciaMenosX) {
    // The rod top stands 2.33d + 0.07 above the plate's top face: washer 0.33d, two nuts of d each
    // and 70 mm of free thread. D runs from there to where the hook begins. With d = 0.02, t =
    // 0.03 and La = 0.5 the top is at 0.1166, D is 0.5966, and the straight shank ends 0.48 below
    // the top face.
    const P T1 = Pol(R, 90, 2.33f * d + 0.07f), T2 = Pol(T1, 0, d);
    const float D = 2.33f * d + 0.07f + t + La - 2.5f * d;
    const P T3 = Pol(T1, -90, D), T4 = Pol(T2, -90, D);
    const P W2 = Pol(W1, 90, 0.33f * d), W3 = Pol(W2, 0, 2 * d + 0.02f), W4 = Pol(W1, 0, 2 * d + 0.02f);
    // The nuts are inset 10 mm from each washer end, so they are 2d wide on a washer of 2d + 0.02.
    // U3 and U4 mark the joint between the two nuts.
    const P U1 = Pol(W2, 0, 0.01f), U2 = Pol(W3, 180, 0.01f), U3 = Pol(U1, 90, d), U4 = Pol(U2, 90, d);
    const P U5 = Pol(U3, 90, d), U6 = Pol(U4, 90, d);
    DibujaLineaNudo(s, T2, T1);
    DibujaLineaNudo(s, T3, T1);
    DibujaLineaNudo(s, T2, T4);
    DibujaLineaNudo(s, W2, W1);
    DibujaLineaNudo(s, W3, W2);
    DibujaLineaNudo(s, W4, W3);
    DibujaLineaNudo(s, U5, U1);
    DibujaLineaNudo(s, U6, U5);
    DibujaLineaNudo(s, U2, U6);
    DibujaLineaNudo(s, U4, U3);
    // The bend's centre is level with the end of the shank and 2.5d from its near side, so the
    // hook leaves the rod without a kink. The closing line H2–H1 is d long, the rod's own
    // thickness.
    if (haciaMenosX) {
        const P C = Pol(T3, 180, 2.5f * d), H1 = Pol(C, 180, 2.5f * d), H2 = Pol(C, 180, 3.5f * d);
        DibujaArcoNudo(s, T4, H1, C);
        DibujaArcoNudo(s, T3, H2, C);
        DibujaLineaNudo(s, H2, H1);
    } else {
        const P C = Pol(T4, 0, 2.5f * d), H1 = Pol(C, 0, 2.5f * d), H2 = Pol(C, 0, 3.5f * d);
        DibujaArcoNudo(s, H1, T4, C);
        DibujaArcoNudo(s, H2, T3, C);
        DibujaLineaNudo(s, H2, H1);
    }
}

// The anchors of a plate whose top face runs from `izquierda` to `derecha`:
// the two main ones 2·D1 and 3·D1 inside its ends, then the transverse ones
// spaced evenly between them. The main anchors take the main diameter and
// length, the transverse ones theirs.
void DibujaAnclajes(SalidaNudos& s, const RegistroPlacaNudo& p, P izquierda, P derecha) {
    const float D1 = p.DiametroPrincipal, nt = p.AnclajesTransversales;
    P S1, S2;
    // The count is held as a float; the extra 0.001 keeps a value just under a whole number from
    // losing an anchor. With nt = 2 the loop runs to k = 4. The main anchors must come first
    // because they set S1 and S2, which the transverse ones are measured from.
    for (int k = 1; k <= static_cast<int>(std::trunc(nt + 2.001f)); ++k) {
        const bool principal = k <= 2;
        const float d = principal ? D1 : p.DiametroTransversal;
        const float La = principal ? p.LargoPrincipal : p.LargoTransversal;
        P R, W1;
        if (k == 1) {
            R = Pol(izquierda, 0, 2 * D1);
            S1 = R;
            W1 = Pol(izquierda, 0, 1.5f * D1 - 0.01f);
        } else if (k == 2) {
            R = Pol(derecha, 180, 3 * D1);
            S2 = Pol(R, 0, D1 / 2);
            W1 = Pol(derecha, 180, 3.5f * D1 + 0.01f);
        } else {
            // With nt = 2 and 0.6 m between S1 and S2, the transverse rods start 0.2 and 0.4 m
            // from S1.
            const float dk = static_cast<float>((k - 2) * DistanciaPuntos(S1, S2) / (nt + 1));
            R = Pol(S1, 0, dk);
            W1 = Pol(S1, 0, dk - d / 2 - 0.01f);
        }
        DibujaAnclaje(s, R, W1, d, p.Espesor, La, k == 2);
    }
}

}  // namespace

// Plates are matched by the position of their node, not by its number. The scan goes on after a
// match, so a later plate at the same place wins.
int PlacaDelNudo(const DatosNudos& d, TPunto N) {
    int encontrada = -1;
    for (size_t j = 0; j < d.placas.size(); ++j) {
        const TPunto q = d.Punto(d.placas[j].Nudo);
        if (std::fabs(q.X - N.X) < 1e-5 && std::fabs(q.Y - N.Y) < 1e-5) encontrada = static_cast<int>(j);
    }
    return encontrada;
}

// Draws the column from its mid-length down to the plate. N is a copy, so moving it below does not
// affect the caller. Without a plate or a bar end it draws nothing and leaves no notice.
void DibujaBasaEmpotrada(ContextoNudos& x, const ListaExtremos& lista, TPunto N) {
    const int ip = PlacaDelNudo(x.datos, N);
    if (ip < 0 || lista.empty()) return;
    const RegistroPlacaNudo& p = x.datos.placas[static_cast<size_t>(ip)];
    SalidaNudos& s = x.salida;
    const ExtremoNudo c = lista[0];
    const RegistroBarraNudo b = x.datos.barras.Lee(c.barra);
    const P A = b.Extremo[1], B = b.Extremo[2];
    const float h = b.CantoTotal, tf = b.EspesorAla;
    // A bar carries separate cover plates for its two ends; the pair taken belongs to the end that
    // stands on this base.
    const float Lc = b.LPLATAB[c.extremo == 2 ? 2 : 1], Ec = b.EPLATAB[c.extremo == 2 ? 2 : 1];
    const float Lp = p.Largo, t = p.Espesor, hs = p.Cartela1;

    // Direction from the column's middle to its base.
    const P M = PuntoMedio(A, B);
    const float a = RestoReal(AnguloSegmento(M, N) + 360, 360);
    const float sena = Seno(a);
    // The next step divides by this sine, so a horizontal column has to leave here.
    if (std::fabs(sena) < 1e-6f) {
        x.avisos.push_back("La basa del nudo " + std::to_string(x.datos.placas[static_cast<size_t>(ip)].Nudo) +
                           " no se dibuja: su pilar (barra " + std::to_string(c.barra) + ") es horizontal.");
        return;
    }
    // Length along the column's axis that spans the 0.05 m grout bed and the plate. N then moves
    // sideways to below the point where the axis meets the plate's top, which centres the plate on
    // an inclined column. With a = 240 and t = 0.03, e is 0.092 and N moves 0.046 towards +X; a
    // vertical column gives no shift.
    const float e = std::fabs((0.05f + t) / sena);
    N = Pol(N, 0, -e * Coseno(a));

    // Numbered from 1; the index pairs in the line tables below refer to these positions, so
    // renumbering a point means changing the tables too.
    P S[48];
    S[1] = Pol(M, a - 90, h / 2);
    S[2] = Pol(M, a - 90, h / 2 - tf);
    S[3] = Pol(M, a + 90, h / 2 - tf);
    S[4] = Pol(M, a + 90, h / 2);
    const P P1 = Pol(N, 180, Lp / 2), P2 = Pol(N, 0, Lp / 2);
    S[5] = Pol(P1, 90, 0.05f);
    S[6] = Pol(S[5], 90, t);
    S[7] = Pol(S[6], 90, hs);
    S[8] = Pol(P2, 90, 0.05f);
    S[9] = Pol(S[8], 90, t);
    S[10] = Pol(S[9], 90, hs);
    // The four flange edges of the column stop at the stiffener's top edge, S[7]–S[10]; the unit
    // step along a only gives each line its second point.
    for (int i = 1; i <= 4; ++i) Corte(S[10 + i], S[i], Pol(S[i], a, 1), S[7], S[10]);
    // The stiffener's upper corners are cut off by 15 mm each way.
    S[15] = Pol(S[7], 0, 0.015f);
    S[16] = Pol(S[7], -90, 0.015f);
    S[17] = Pol(S[10], 180, 0.015f);
    S[18] = Pol(S[10], -90, 0.015f);
    // Below the stiffener's top the same edges continue to the plate's top and underside, then go
    // straight down 0.17 m into the pocket.
    for (int i = 1; i <= 4; ++i) {
        Corte(S[18 + i], S[i], S[10 + i], S[6], S[9]);
        Corte(S[22 + i], S[i], S[10 + i], S[5], S[8]);
        S[26 + i] = Pol(S[22 + i], -90, 0.17f);
    }
    // The pocket's walls stand 50 mm outside the column's faces and start at the level of N. The
    // flange ends start 0.05 higher and are equally long, so 50 mm also remain between them and
    // the pocket's bottom.
    Corte(S[31], S[1], S[11], P1, P2);
    S[31] = Pol(Pol(S[31], 180, 0.05f), 0, -e * Coseno(a));
    S[32] = Pol(S[31], -90, 0.17f);
    Corte(S[33], S[4], S[14], P1, P2);
    S[33] = Pol(Pol(S[33], 0, 0.05f), 0, -e * Coseno(a));
    S[34] = Pol(S[33], -90, 0.17f);
    S[35] = Pol(P1, 180, 0.01f);
    S[36] = Pol(S[5], 180, 0.005f);
    S[37] = Pol(P2, 0, 0.01f);
    S[38] = Pol(S[8], 0, 0.005f);

    const int lineas[][2] = {{11, 1}, {12, 2}, {13, 3}, {14, 4}, {17, 15}, {16, 15}, {18, 17}, {5, 16}, {8, 18}, {8, 5}, {9, 6}};
    for (const auto& l : lineas) DibujaLineaNudo(s, S[l[0]], S[l[1]]);
    const int rayado[][2] = {{19, 11}, {20, 12}, {21, 13}, {22, 14}, {27, 23}, {28, 24},
                             {29, 25}, {30, 26}, {32, 31}, {34, 32}, {34, 33}, {30, 27}};
    for (const auto& l : rayado) DibujaLineaCapaNudo(s, x.capas, S[l[0]], S[l[1]]);
    const int lecho[][2] = {{36, 5}, {35, 36}, {37, 35}, {38, 37}, {8, 38}};
    for (const auto& l : lecho) DibujaLineaNudo(s, S[l[0]], S[l[1]]);

    // Cover plates at the column's base.
    if (Lc * Ec != 0) {
        const float l = static_cast<float>(DistanciaPuntos(A, B));
        // S[1] lies at mid-length, so l/2 − Lc puts the plate's upper end Lc short of the bar's
        // end: for l = 4 and Lc = 0.5, 1.5 m from the middle.
        S[40] = Pol(Pol(S[1], a - 90, Ec), a, l / 2 - Lc);
        Corte(S[41], S[40], Pol(S[40], a, 100), S[7], S[10]);
        S[42] = Pol(Pol(S[4], a + 90, Ec), a, l / 2 - Lc);
        Corte(S[43], S[42], Pol(S[42], a, 100), S[7], S[10]);
        S[44] = Pol(S[40], a + 90, Ec);
        S[45] = Pol(S[42], a - 90, Ec);
        DibujaLineaNudo(s, S[41], S[40]);
        DibujaLineaNudo(s, S[43], S[42]);
        DibujaLineaNudo(s, S[44], S[40]);
        DibujaLineaNudo(s, S[45], S[42]);
        // Behind the stiffener the cover plates' outer faces continue to the base plate on the
        // hidden-line layer.
        Corte(S[46], Pol(S[41], a, 100), S[41], S[6], S[9]);
        Corte(S[47], Pol(S[43], a, 100), S[43], S[6], S[9]);
        DibujaLineaCapaNudo(s, x.capas, S[46], S[41]);
        DibujaLineaCapaNudo(s, x.capas, S[47], S[43]);
    }

    DibujaAnclajes(s, p, S[6], S[9]);
}

// Builds the lower lug, then the upper one turned to the first column's direction, and bends that
// column's flanges onto it. The bend lines E–K found there are reused for the other columns at the
// end.
void DibujaBasaArticulada(ContextoNudos& x, const ListaExtremos& lista, int G, TPunto N) {
    const int ip = PlacaDelNudo(x.datos, N);
    if (ip < 0 || lista.empty()) return;
    const RegistroPlacaNudo& p = x.datos.placas[static_cast<size_t>(ip)];
    SalidaNudos& s = x.salida;
    const float B = p.Largo, T = p.Espesor, Hs = p.Cartela1, d = p.Cartela2;

    const RegistroBarraNudo b = x.datos.barras.Lee(lista[0].barra);
    P M = PuntoMedio(b.Extremo[1], b.Extremo[2]);
    float alfa = RestoReal(AnguloSegmento(M, N) + 360, 360);

    // Pin and the lug on the base plate.
    const P C = Pol(N, 90, 3 * d + T + 0.05f);
    DibujaCirculoNudo(s, d / 2, C);
    const float theta = static_cast<float>(std::atan(1.0 / 11.0) * 180 / std::numbers::pi);
    const P L0 = Pol(C, 270, 3.5f * d);
    P L1 = Pol(C, 270, 3 * d), L2 = L1;
    L1.X = C.X + 5.5f * d * Coseno(theta);
    L2.X = C.X - 5.5f * d * Coseno(theta);
    DibujaArcoNudo(s, L2, L1, L0);

    // The lug on the column end.
    const P U0 = Pol(C, alfa + 180, 3.5f * d);
    const P U1 = Pol(U0, alfa + 75, 5.5f * d), U2 = Pol(U0, alfa - 75, 5.5f * d);
    // The lug's sides leave the arc at a tangent and spread 15° outwards; dividing by the cosine
    // makes the height along the column exactly Hs. For Hs = 0.3, S is 0.311 and each side spreads
    // 0.080.
    const float S = Hs / Coseno(15);
    const P U3 = Pol(U1, alfa + 165, S), U4 = Pol(U2, alfa + 195, S);
    DibujaLineaNudo(s, U4, U3);
    DibujaLineaNudo(s, U1, U3);
    DibujaLineaNudo(s, U2, U4);
    DibujaArcoNudo(s, U1, U2, U0);

    // Flanges bent at 15° onto the lug's top, their continuation hidden inside it.
    auto Alas = [&](const RegistroBarraNudo& r, P F[5], P Gp[5]) {
        M = PuntoMedio(r.Extremo[1], r.Extremo[2]);
        alfa = RestoReal(AnguloSegmento(M, N) + 360, 360);
        const float H = r.CantoTotal, tf = r.EspesorAla;
        F[1] = Pol(M, alfa - 90, H / 2);
        F[2] = Pol(M, alfa - 90, H / 2 - tf);
        F[3] = Pol(M, alfa + 90, H / 2 - tf);
        F[4] = Pol(M, alfa + 90, H / 2);
        for (int i = 1; i <= 4; ++i) Gp[i] = Pol(F[i], alfa, 1);
    };
    P F[5], Gp[5], E[5], K[5];
    Alas(b, F, Gp);
    const float tf = b.EspesorAla;
    // The bent flanges enter the lug's top 20 mm inside its corners and run parallel to its sides,
    // each tf thick.
    E[1] = Pol(U4, alfa + 90, 0.02f);
    E[2] = Pol(E[1], alfa + 90, tf);
    E[4] = Pol(U3, alfa - 90, 0.02f);
    E[3] = Pol(E[4], alfa - 90, tf);
    K[1] = Pol(E[1], alfa + 15, 1);
    K[2] = Pol(E[2], alfa + 15, 1);
    K[3] = Pol(E[3], alfa - 15, 1);
    K[4] = Pol(E[4], alfa - 15, 1);
    // Corte takes its four line points by value, so the result may overwrite one of them.
    for (int i = 1; i <= 4; ++i) Corte(Gp[i], F[i], Gp[i], E[i], K[i]);
    Corte(K[1], E[1], K[1], U0, U2);
    Corte(K[2], E[2], K[2], U0, U2);
    Corte(K[3], E[3], K[3], U0, U1);
    Corte(K[4], E[4], K[4], U0, U1);
    for (int i = 1; i <= 4; ++i) DibujaLineaNudo(s, Gp[i], F[i]);
    for (int i = 1; i <= 4; ++i) DibujaLineaNudo(s, Gp[i], E[i]);
    for (int i = 1; i <= 4; ++i) DibujaLineaCapaNudo(s, x.capas, K[i], E[i]);
    DibujaLineaCapaNudo(s, x.capas, K[1], K[4]);

    // Base plate on its grout bed, the U piece under it.
    const P A = Pol(N, 180, B / 2), Bq = Pol(N, 0, B / 2);
    const P R1 = Pol(A, 90, 0.05f), R2 = Pol(R1, 90, T), R3 = Pol(Bq, 90, 0.05f), R4 = Pol(R3, 90, T);
    // The U piece starts at the plate's underside with its outer faces in line with the lug's
    // ends. Legs 0.17 deep inside and 0.19 outside give the bottom the same 20 mm thickness as the
    // walls.
    const P V1 = Pol(Pol(L1, 180, 0.02f), 270, T), V4 = Pol(Pol(L2, 0, 0.02f), 270, T);
    const P V2 = Pol(V1, 0, 0.02f), V3 = Pol(V4, 180, 0.02f);
    const P V5 = Pol(V1, -90, 0.17f), V6 = Pol(V2, -90, 0.19f), V7 = Pol(V3, -90, 0.19f), V8 = Pol(V4, -90, 0.17f);
    const P Q1 = Pol(A, 180, 0.01f), Q2 = Pol(R1, 180, 0.005f), Q3 = Pol(Bq, 0, 0.01f), Q4 = Pol(R3, 0, 0.005f);
    DibujaLineaNudo(s, R3, R1);
    DibujaLineaNudo(s, R4, R2);
    DibujaLineaNudo(s, R2, R1);
    DibujaLineaNudo(s, R4, R3);
    DibujaLineaCapaNudo(s, x.capas, V5, V1);
    DibujaLineaCapaNudo(s, x.capas, V6, V2);
    DibujaLineaCapaNudo(s, x.capas, V7, V3);
    DibujaLineaCapaNudo(s, x.capas, V7, V6);
    DibujaLineaCapaNudo(s, x.capas, V8, V4);
    DibujaLineaCapaNudo(s, x.capas, V8, V5);
    DibujaLineaNudo(s, Q1, Q2);
    DibujaLineaNudo(s, Q4, Q3);
    DibujaLineaNudo(s, R3, Q4);
    DibujaLineaNudo(s, R1, Q2);

    DibujaAnclajes(s, p, R2, R4);

    // Every column at the node down to the bend lines (the first one again).
    const int columnas = std::min<int>(G, static_cast<int>(lista.size()));
    for (int j = 0; j < columnas; ++j) {
        if (lista[static_cast<size_t>(j)].Vacio()) continue;
        P Fj[5], Gj[5];
        Alas(x.datos.barras.Lee(lista[static_cast<size_t>(j)].barra), Fj, Gj);
        // E and K still hold the first column's bend lines, so a column of another depth or slope
        // meets the same bends at its own points. Only its flanges above the bend are added.
        for (int i = 1; i <= 4; ++i) Corte(Gj[i], Fj[i], Gj[i], E[i], K[i]);
        for (int i = 1; i <= 4; ++i) DibujaLineaNudo(s, Gj[i], Fj[i]);
    }
}

}  // namespace DetallesNudos
