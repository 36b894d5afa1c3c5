// Texts of the governing EA-95 stresses: the formula with its values at the
// governing place and at both bar ends, and the utilisation.
#include "engine/checks/ea95/COMPSECW.h"

#include "engine/shell/CALCULO.h"
#include "model/norma/Aprovechamiento.h"

#include <cmath>

namespace motor::COMPSECW {

namespace {

// Builds the texts that show a bar's governing stresses as a formula with its numbers, for the
// worst place of the bar and for its two ends, plus a utilisation percentage. ImpresionCompsec
// takes each maximum, has Terminos write the axial and bending quotients, and Linea joins those
// that the slot includes. The texts are for reading only: numbers are cut to whole ones, while the
// utilisation comes from the stored stresses.
std::string Entero(double x) { return std::to_string(static_cast<long long>(std::trunc(x))); }

struct Partes {
    std::string T1, T2, T3;
};

// N/A, MZ/WZ and MY/WY of one station and combination.
Partes Terminos(const DatosTextos& d, int i, int c) {
    const LeyesEsfuerzos& F = *d.F;
    const float N = F(i, c, kAxil), MZ = F(i, c, kMomentoPlano), MY = F(i, c, kMomentoFuera);
    Partes p;
    // System 0 multiplies the factors into the figures: N = −10 and A = 28.5 print as 10000/28.
    // The other branch leaves 10x and x1000 visible in the text.
    if (d.sistemaUnidades == 0) {
        p.T1 = Entero(std::fabs(1000.0 * N)) + "/" + Entero(d.A[i]);
        p.T2 = Entero(std::fabs(100000.0 * MZ)) + "/" + Entero(d.WZ[i]);
        // A negligible MY leaves T3 empty, which also makes Linea drop the plus sign before it.
        if (std::fabs(MY) > 0.00001f) p.T3 = Entero(std::fabs(100000.0 * MY)) + "/" + Entero(d.WY[i]);
    } else {
        p.T1 = "10x" + Entero(std::fabs(d.u.kF * N)) + "/" + Entero(d.A[i]);
        p.T2 = Entero(std::fabs(d.u.kF * MZ)) + "x1000/" + Entero(d.WZ[i]);
        if (std::fabs(MY) > 0.00001f) p.T3 = Entero(std::fabs(d.u.kF * MY)) + "x1000/" + Entero(d.WY[i]);
    }
    return p;
}

// σ = … by slot: 0 without buckling, 1 to 4 with ω on the axial term.
std::string Linea(const Partes& p, int ranura, const std::string& omega, const std::string& T4) {
    const std::string s = p.T3.empty() ? "" : " + ";
    switch (ranura) {
    case 0: return "\xE5 = " + p.T1 + " + " + p.T2 + s + p.T3 + T4;
    case 1: return "\xE5 = " + omega + " x" + p.T1 + T4;
    case 2: return "\xE5 = " + omega + " x" + p.T1 + " + " + p.T2 + T4;
    case 3: return "\xE5 = " + omega + " x" + p.T1 + s + p.T3 + T4;
    default: return "\xE5 = " + omega + " x" + p.T1 + " + " + p.T2 + s + p.T3 + T4;
    }
}

}  // namespace

TextosComprobacion ImpresionCompsec(const DatosTextos& d, const Maximos& m) {
    TextosComprobacion t;
    if (d.sistemaUnidades != 0 && d.sistemaUnidades != 1) return t;
    const std::string omega = CALCULO::RedondeaATexto(d.omega, 2);
    // Combinations count from 1 in the maxima and from 0 in the tables. Call this only after
    // `valido`, as a combination of 0 would index before the start.
    const auto valor = [&](const Maximo& x) { return (*d.S)[x.estacion][x.combinacion - 1][x.ranura]; };
    const auto valido = [&](const Maximo& x) { return x.combinacion >= 1 && x.combinacion <= d.F->Columnas(); };

    float sigma = 0;
    if (valido(m.barra)) {
        sigma = std::fabs(valor(m.barra));
        const std::string T4 = " = " + Entero(d.u.kS * valor(m.barra)) + " " + d.u.uS + ";    sec. :" +
                               std::to_string(m.barra.estacion) + "/20;    comb:" + std::to_string(m.barra.combinacion);
        t.barra = Linea(Terminos(d, m.barra.estacion, m.barra.combinacion - 1), m.barra.ranura, omega, T4);
    }
    for (const Maximo* x : {&m.origen, &m.extremo}) {
        if (!valido(*x)) continue;
        // The utilisation takes the largest magnitude of the three places, so an end can govern
        // over the rest of the bar.
        sigma = std::max(sigma, std::fabs(valor(*x)));
        const std::string T4 =
            " = " + Entero(d.u.kS * valor(*x)) + " " + d.u.uS + ";    comb:" + std::to_string(x->combinacion);
        (x == &m.origen ? t.origen : t.extremo) = Linea(Terminos(d, x->estacion, x->combinacion - 1), x->ranura, omega, T4);
    }
    // Without a positive strength the utilisation text stays empty. A ratio of exactly 1 still
    // passes.
    if (d.fy > 0) {
        const double ratio = sigma / d.fy;
        t.aprovechamiento = "Aprovechamiento : " + std::to_string(PorcentajeAprovechamiento(ratio)) + "%" +
                            (ratio > 1 ? std::string("  ") + kNoCumple : "");
    }
    return t;
}

}  // namespace motor::COMPSECW
