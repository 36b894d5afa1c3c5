// Stiffness matrix of a plane frame: three equations per node, upper band
// row by row, supports as 1e20 or springs on the diagonal.
#include "engine/analysis/plane/AnalisisPlano.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>

namespace motor::MATPORW {

using enum FicheroTrabajo;

namespace {

// Ensambla writes this over the diagonal of a fixed freedom, so its displacement comes out as load
// / 1e20, practically zero, and no row or column has to be taken out of the band.
constexpr double kApoyoRigido = 1e20;

// Bending factors f1..f10 by hinge code: 0 (and above 3), 1, 2, 3.
constexpr std::array<std::array<double, 10>, 4> kFactoresArticulacion{{
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0.25, 0, 0.25, 0.5, 0, 0, 0, 0.25, 0.5, 0.75},
    {0.25, 0.5, 0.25, 0, 0.75, 0.5, 0, 0.25, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
}};

// Truncates toward zero and sends codes outside 0..3 to 0, so 2.7 gives 2 and 5 gives 0; the
// result can index the four rows of the table unchecked.
int CodigoArticulacion(float a) {
    int c = static_cast<int>(a);
    return c >= 0 && c <= 3 ? c : 0;
}

// Restraint digit d (0 x, 1 y, 2 rotation) of a node: 1 fixed, 2 spring, 0 free.
int DigitoCoaccion(double codigo, int d) {
    // The code is read as three decimal digits after rounding: 110 gives 1 for x, 1 for y and 0
    // for rotation, that is, a pinned support.
    const int c = static_cast<int>(std::lround(codigo));
    const int divisor[3] = {100, 10, 1};
    return (c / divisor[d]) % 10;
}

}  // namespace

const std::array<double, 10>& FactoresArticulacion(int articulacion) {
    return kFactoresArticulacion[static_cast<size_t>(articulacion >= 0 && articulacion <= 3 ? articulacion : 0)];
}

// First-order factors. The tables count from 0 but r.f from 1, as RigidezBarra reads it, hence the
// i + 1.
FactoresBarra DaFactores(const RegistroBarra& b) {
    FactoresBarra r;
    const int art = CodigoArticulacion(b.ARTICULACION);
    if (!VECPORW::TieneCartelas(b)) {
        for (int i = 0; i < 10; ++i) r.f[i + 1] = kFactoresArticulacion[art][i];
        return r;
    }
    r.g = VECPORW::FactorAxialCartelas(b);
    const VECPORW::CoeficientesCartela k = VECPORW::DaCoeficientesCartela(b);
    // The rotation factors k33, k36 and k66 come from the haunch coefficients; the shear ones
    // follow from equilibrium, V·L = Ma + Mb. With all three equal to 1 the shear factors are also
    // 1, as in row 0 of the table.
    const double k33 = 3 * k.B / k.Delta, k36 = 3 * k.C / k.Delta, k66 = 3 * k.A / k.Delta;
    const double k22 = (k33 + k36 + k66) / 3, k23 = (k36 + 2 * k33) / 3, k26 = (k36 + 2 * k66) / 3;
    std::array<double, 10> f{};
    // Code 1 releases the rotation at MENOR (f5 = 0), code 2 the one at MAYOR (f10 = 0), and code
    // 3 both, which leaves zeros and so only the axial stiffness. With A = B = 1, cases 1 and 2
    // give the table's rows.
    switch (art) {
        case 0: f = {k22, k23, k22, k26, k33, k23, k36, k22, k26, k66}; break;
        case 1: f = {0.25 / k.B, 0, 0.25 / k.B, 0.5 / k.B, 0, 0, 0, 0.25 / k.B, 0.5 / k.B, 0.75 / k.B}; break;
        case 2: f = {0.25 / k.A, 0.5 / k.A, 0.25 / k.A, 0, 0.75 / k.A, 0.5 / k.A, 0, 0.25 / k.A, 0, 0}; break;
        default: break;
    }
    for (int i = 0; i < 10; ++i) r.f[i + 1] = f[i];
    return r;
}

std::array<double, 10> FactoresCompresion(int articulacion, double u) {
    // Stability functions of the compressed bar: 4EI/L·φ3, 2EI/L·φ4, and the shear terms
    // 6EI/L²·φ2, 12EI/L³·φ2 with φ2 = (2φ3 + φ4)/3 (V·L = Ma + Mb about the chord).
    const double u2 = u * u;
    double p3 = 1 - u2 / 30, p4 = 1 + u2 / 60;  // series below u = 0.05 (the closed form cancels)
    if (u >= 0.05) {
        const double D = 2 - 2 * std::cos(u) - u * std::sin(u);
        p3 = u * (std::sin(u) - u * std::cos(u)) / (4 * D);
        p4 = u * (u - std::sin(u)) / (2 * D);
    }
    // At u = 0, p3 = p4 = p2 = 1 and the hinged factors are a = 0.25, b = 0.5, c = 0.75, the
    // first-order table again. At u = π, p3 = π²/16 and p4 = π²/8, so c = 0: the bar with one
    // hinge has lost its rotational stiffness at the other end, being at the Euler load of a
    // pinned bar.
    const double p2 = (2 * p3 + p4) / 3;
    // A hinge condenses its rotation out: the propped beam-column.
    const double a = p2 - 0.75 * p2 * p2 / p3, b = p2 - p2 * p4 / (2 * p3), c = p3 - p4 * p4 / (4 * p3);
    switch (articulacion >= 0 && articulacion <= 3 ? articulacion : 0) {
        case 0: return {p2, p2, p2, p2, p3, p2, p4, p2, p2, p3};
        case 1: return {a, 0, a, b, 0, 0, 0, a, b, c};
        case 2: return {a, b, a, 0, c, b, 0, a, 0, 0};
        default: return {};
    }
}

// N is positive in compression. Tension, zero or NaN in N, bars without stiffness or length, and
// haunched bars keep the first-order factors; the axial factor g is the first-order one in every
// case.
FactoresBarra DaFactores(const RegistroBarra& b, double N) {
    FactoresBarra r = DaFactores(b);
    // EI must carry the same scaling as in RigidezBarra, and N must be in matching units, or u
    // would belong to another bar.
    const double EI = 10 * b.MATERIAL.MODULOELASTICIDAD * b.INERCIA / 1e8, L = b.LONGITUD;
    if (!(N > 0) || !(EI > 0) || !(L > 0) || VECPORW::TieneCartelas(b)) return r;
    const std::array<double, 10> f = FactoresCompresion(CodigoArticulacion(b.ARTICULACION), L * std::sqrt(N / EI));
    for (int i = 0; i < 10; ++i) r.f[i + 1] = f[i];
    return r;
}

// Stiffness in global axes, MENOR's three freedoms first. A horizontal bar (c = 1, s = 0) shows
// the terms apart: K[0][0] = EA·/L, K[1][1] = 12EI·f1/L³, K[0][1] = 0. LONGITUD must not be zero,
// since every term divides by it.
std::array<std::array<double, 6>, 6> RigidezBarra(const RegistroBarra& b, const FactoresBarra& fb) {
    const double E = b.MATERIAL.MODULOELASTICIDAD;
    const double EA = fb.g * 10 * E * b.AREA / 1e4, EI = 10 * E * b.INERCIA / 1e8;
    const double L = b.LONGITUD, L2 = L * L, L3 = L2 * L, c = b.COSENO, s = b.SENO;
    const auto& f = fb.f;
    std::array<std::array<double, 6>, 6> K{};
    // Freedoms: 0 u_i, 1 v_i, 2 r_i, 3 u_o, 4 v_o, 5 r_o.
    K[0][0] = EA * c * c / L + 12 * EI * f[1] * s * s / L3;
    K[1][1] = EA * s * s / L + 12 * EI * f[1] * c * c / L3;
    K[0][1] = c * s * (EA / L - 12 * EI * f[1] / L3);
    K[3][3] = EA * c * c / L + 12 * EI * f[8] * s * s / L3;
    K[4][4] = EA * s * s / L + 12 * EI * f[8] * c * c / L3;
    K[3][4] = c * s * (EA / L - 12 * EI * f[8] / L3);
    K[0][2] = 6 * EI * f[2] * s / L2;
    K[1][2] = -6 * EI * f[2] * c / L2;
    K[2][2] = 4 * EI * f[5] / L;
    K[3][5] = -6 * EI * f[9] * s / L2;
    K[4][5] = 6 * EI * f[9] * c / L2;
    K[5][5] = 4 * EI * f[10] / L;
    K[0][3] = -EA * c * c / L - 12 * EI * f[3] * s * s / L3;
    K[0][4] = K[1][3] = c * s * (12 * EI * f[3] / L3 - EA / L);
    K[1][4] = -EA * s * s / L - 12 * EI * f[3] * c * c / L3;
    K[0][5] = 6 * EI * f[4] * s / L2;
    K[1][5] = -6 * EI * f[4] * c / L2;
    K[2][3] = -6 * EI * f[6] * s / L2;
    K[2][4] = 6 * EI * f[6] * c / L2;
    K[2][5] = 2 * EI * f[7] / L;
    // Only the upper triangle was written above. The mirror is needed because Ensambla reads the
    // lower half when MAYOR comes before MENOR in the equation order.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < i; ++j) K[i][j] = K[j][i];
    return K;
}

// Largest distance between the positions of a bar's two ends, never below 1. Ends at positions 2
// and 5 give 3, and so a band of 3·(3 + 1) = 12 columns.
int SemibandaNudos(const std::vector<RegistroBarra>& barras, const std::vector<int>& orden) {
    int D = 1;
    for (const RegistroBarra& b : barras)
        if (b.ANULA == 0) D = std::max(D, std::abs(orden[b.MENOR] - orden[b.MAYOR]));
    return D;
}

// Returns the position of each node, not the list of nodes by position. Node numbers index the
// tables directly here, so they must already lie in 0..n1 - 1.
std::vector<int> OrdenBanda(const std::vector<RegistroBarra>& barras, int n1) {
    std::vector<int> identidad(n1);
    for (int n = 0; n < n1; ++n) identidad[n] = n;
    std::vector<std::vector<int>> vecinos(n1);
    for (const RegistroBarra& b : barras)
        if (b.ANULA == 0 && b.MENOR != b.MAYOR) {
            vecinos[b.MENOR].push_back(b.MAYOR);
            vecinos[b.MAYOR].push_back(b.MENOR);
        }
    // Parallel bars between the same two nodes would otherwise count twice in a node's degree.
    for (auto& v : vecinos) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    }
    // Reverse Cuthill-McKee from a node of least degree in each connected part.
    std::vector<int> secuencia;
    secuencia.reserve(n1);
    std::vector<char> visto(n1, 0);
    std::vector<int> porGrado = identidad;
    std::stable_sort(porGrado.begin(), porGrado.end(),
                     [&](int a, int b) { return vecinos[a].size() < vecinos[b].size(); });
    // Nodes without bars start a part of their own, so secuencia ends with all n1 nodes, as the
    // inversion below requires.
    for (int inicio : porGrado) {
        if (visto[inicio]) continue;
        std::deque<int> cola{inicio};
        visto[inicio] = 1;
        while (!cola.empty()) {
            int n = cola.front();
            cola.pop_front();
            secuencia.push_back(n);
            std::vector<int> nuevos;
            // Nodes are marked when queued, not when taken out, so one reached from two neighbours
            // enters only once.
            for (int m : vecinos[n])
                if (!visto[m]) visto[m] = 1, nuevos.push_back(m);
            std::sort(nuevos.begin(), nuevos.end(),
                      [&](int a, int b) { return vecinos[a].size() < vecinos[b].size(); });
            cola.insert(cola.end(), nuevos.begin(), nuevos.end());
        }
    }
    std::vector<int> orden(n1);
    for (int i = 0; i < n1; ++i) orden[secuencia[n1 - 1 - i]] = i;
    // The new order is used only if it is strictly narrower; on a tie the natural numbering stays.
    return SemibandaNudos(barras, orden) < SemibandaNudos(barras, identidad) ? orden : identidad;
}

// Rows follow orden: freedom d of node n is equation 3·orden[n] + d, so loads and results must be
// placed with the same orden. Bars without an entry in compresiones get first-order factors.
MatrizBanda Ensambla(ContextoTrabajo& c, const TablasNudos& nudos, const std::vector<RegistroBarra>& barras,
                     const std::vector<int>& orden, const std::vector<double>* compresiones) {
    const int n1 = c.generales.Nudos();
    std::vector<int> identidad(n1);
    std::vector<int> barrasEnNudo(n1, 0);
    for (int n = 0; n < n1; ++n) identidad[n] = n;
    // Annulled bars have their nodes checked too, but do not count as holding a node.
    for (const RegistroBarra& b : barras) {
        CompruebaIndice(b.MENOR, n1, {"MATPOR", b.NUMERO});
        CompruebaIndice(b.MAYOR, n1, {"MATPOR", b.NUMERO});
        if (b.ANULA != 0) continue;
        ++barrasEnNudo[b.MENOR];
        ++barrasEnNudo[b.MAYOR];
    }
    // D and D1 describe the natural numbering, whatever orden is; they match the width of K when
    // orden is the identity, as in MATPOR.
    const int D = SemibandaNudos(barras, identidad);
    c.generales.D = static_cast<float>(D);
    c.generales.D1 = static_cast<float>(3 * (D + 1));

    MatrizBanda K;
    K.neq = 3 * n1;
    K.bw = 3 * (SemibandaNudos(barras, orden) + 1);
    K.a.assign(static_cast<size_t>(K.neq) * K.bw, 0.0);
    for (size_t i = 0; i < barras.size(); ++i) {
        const RegistroBarra& b = barras[i];
        if (b.ANULA != 0 || b.LONGITUD <= 0) continue;
        const auto k = RigidezBarra(b, compresiones && i < compresiones->size() ? DaFactores(b, (*compresiones)[i])
                                                                                 : DaFactores(b));
        const int ec[6] = {3 * orden[b.MENOR], 3 * orden[b.MENOR] + 1, 3 * orden[b.MENOR] + 2,
                           3 * orden[b.MAYOR], 3 * orden[b.MAYOR] + 1, 3 * orden[b.MAYOR] + 2};
        // Only the upper band is stored, the column being the distance from the diagonal. With D =
        // 3 the furthest is 3·3 + 2 = 11, the last of 12 columns.
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                if (ec[j] >= ec[i]) K.K(ec[i], ec[j] - ec[i]) += k[i][j];
    }
    for (int n = 0; n < n1; ++n) {
        // A node that no active bar reaches has only zeros in its rows; fixing all three freedoms
        // keeps the matrix from being singular.
        const double codigo = barrasEnNudo[n] == 0 ? 111.0 : nudos.coordenadas[3 * n + 2];
        const float muelle[3] = {nudos.muelles[n][0], nudos.muelles[n][1], nudos.muelles[n][5]};
        for (int d = 0; d < 3; ++d) {
            int digito = DigitoCoaccion(codigo, d);
            // A non-zero spring prevails over the digit, even over a fixed one. The supports come
            // after the bars because the rigid value replaces the sum, while a spring adds to it.
            if (muelle[d] != 0 && barrasEnNudo[n] != 0) digito = 2;
            double& diagonal = K.K(3 * orden[n] + d, 0);
            if (digito == 1) diagonal = kApoyoRigido;
            else if (digito == 2) diagonal += muelle[d];
        }
    }
    return K;
}

std::string MATPOR(ContextoTrabajo& c, int k) {
    Tradpor2::LEEDATOS1Calculo(c);
    analisis_plano::MuestraProgreso(c, "PROGRAMA 2. CICLO DE CALCULO " + TextoImpresion(c.generales.DD[7], 7));
    TablasNudos nudos;
    Tradpor2::Leenudos1Calculo(c, nudos, k);
    const int n0 = c.generales.Barras(), n1 = c.generales.Nudos();
    std::optional<std::vector<RegistroBarra>> entregadas = analisis_plano::BarrasEntregadas(c, k, n0);
    // Bars handed over in memory take precedence over the file; k = -1 stands for the common bar
    // file, other values for the numbered copy.
    std::vector<RegistroBarra> barras =
        entregadas ? std::move(*entregadas)
                   : analisis_plano::LeeBarras(k == -1 ? c.Ruta(BARRAS) : c.Ruta(BARRASNumerado, k), n0, {"LeebarraCalculo"});
    for (auto& b : barras) VECPORW::CorrigeRefuerzos(b);
    // The identity order keeps the rows of K at D1 values, the layout in which MATK is written.
    std::vector<int> identidad(n1);
    for (int n = 0; n < n1; ++n) identidad[n] = n;
    MatrizBanda K = Ensambla(c, nudos, barras, identidad);
    // MATK: row r of D1 doubles, K(r, r + j) at 8 (r D1 + j).
    binario::Codifica cod;
    cod.bytes.reserve(8 * K.a.size());
    for (double v : K.a) cod("", v);
    std::filesystem::path f = c.Ruta(MATK);
    // Removing the old file first means that no earlier matrix remains, even when there are no
    // nodes and nothing is written.
    AlmacenTrabajo::Borra(f);
    if (!cod.bytes.empty()) EscribeBloque(f, 0, cod.bytes, {"MATPOR"});
    // Must follow Ensambla, which sets D and D1, the row length needed to find a row in MATK.
    Tradpor2::GrabaDatos1Calculo(c);
    return "ECUPORM";
}

}  // namespace motor::MATPORW
