/*
 * Works out how far chosen nodes deflect from the chord between two reference nodes and checks
 * this against limits. Displacements per load case are loaded, combined for each node, and reduced
 * to the component asked for relative to the chord; the largest over the combinations goes to a
 * text file in whole millimetres. That file is later read back, and the governing result of each
 * kind for a bar becomes a listing line and a failure flag. Writer and reader share the field
 * order of the file, so both must change together. Nodes are counted from 0 and combinations from
 * 1 in the files.
 */
#include "engine/checks/sections/FlechasNudosLibres.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/comun/PROVIS.h"

#include <algorithm>
#include <cmath>

namespace motor::FlechasNudosLibres {

namespace {
int Signo(float x) { return (x > 0) - (x < 0); }
// Whole millimetres, halves upward.
long long MilimetrosRedondeados(double m) { return static_cast<long long>(std::floor(1000 * m + 0.5)); }
}  // namespace

std::filesystem::path DaNombreFicheroFNL(const ContextoTrabajo& c) { return c.Ruta(FicheroTrabajo::FNLTXT); }

void ConvierteCarnuACarnu1Doravex(const ContextoTrabajo& c, int nudos) {
    FicheroAbierto f = PROVIS::AbreCarnu11(c);
    for (int n = 0; n < nudos; ++n) {
        TablaComponentes t{};
        for (int k = 0; k < 3; ++k) {
            VectorHipotesis v{};
            // The plane file has three records per node, numbered from 1: node 2 takes records 7,
            // 8 and 9. The components that a plane frame lacks stay zero in the table.
            FERRISWIN::LeeCarnu1(c, 3 * n + k + 1, v);
            t[k == 2 ? 5 : k] = v;  // x, y, rotation about z
        }
        PROVIS::GrabaCarnu1Doravex(f, n + 1, t);
    }
}

DesplazamientosNudos LeeYAsignaDesplazamientosDeNudos(const ContextoTrabajo& c, int nudos, bool espacial) {
    // The conversion has to come first, since the displacements of both kinds of frame are read
    // below from the file it fills.
    if (!espacial) ConvierteCarnuACarnu1Doravex(c, nudos);
    DesplazamientosNudos d(static_cast<size_t>(std::max(nudos, 0)));
    FicheroAbierto f = PROVIS::AbreCarnu11(c);
    for (int n = 0; n < nudos; ++n) PROVIS::LeeCarnu1Doravex(f, n + 1, d[n]);
    return d;
}

namespace {

// The factors coeficiente(k, c, j) of one combination for both passes, and
// the sign of each load case's coefficient in it: the same for every node.
struct FactoresCombinacion {
    std::array<std::array<float, kRanurasHipotesis>, 2> factor{};
    std::array<int, kRanurasHipotesis> signo{};
};
// Indexes the tables without checks, so callers must first bring the combination and H within
// kRanurasHipotesis.
FactoresCombinacion Factores(int combinacion, int H, const TablaCombinaciones& tabla, const CoeficienteFlecha& coeficiente) {
    FactoresCombinacion f;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < H; ++j) f.factor[k][j] = coeficiente(k, combinacion, j);
    for (int j = 0; j < H; ++j) f.signo[j] = Signo(tabla.COEFICIENTES[j][combinacion]);
    return f;
}

// The combination a slot: the terms of the load cases below H.
DesplazamientoCombinado Combina(const TablaComponentes& nudo, int H, const FactoresCombinacion& f) {
    DesplazamientoCombinado r{};
    for (int k = 0; k < 2; ++k)
        for (int comp = 0; comp < 3; ++comp) {
            double pos = 0, neg = 0;
            for (int j = 0; j < H; ++j) {
                // The table gives just the sign and the factor gives the size, so a load case with
                // coefficient 0 drops out whatever its factor.
                const double v = nudo[comp][j] * f.factor[k][j] * f.signo[j];
                (v > 0 ? pos : neg) += v;
            }
            // Contributions 3, -5 and 1 give 4 and -5, and -5 is kept, not the sum -1. At equal
            // magnitudes the negative side is kept.
            r[k][comp] = static_cast<float>(std::fabs(pos) > std::fabs(neg) ? pos : neg);
        }
    return r;
}

}  // namespace

DesplazamientoCombinado CalculaDesplazamientoCombinadoNudo(const TablaComponentes& nudo, int combinacion, int H,
                                                           const TablaCombinaciones& tabla,
                                                           const CoeficienteFlecha& coeficiente) {
    // A combination outside the table gives zero displacements, not an error.
    if (combinacion < 0 || combinacion >= kRanurasHipotesis) return DesplazamientoCombinado{};
    H = std::clamp(H, 0, kRanurasHipotesis);
    return Combina(nudo, H, Factores(combinacion, H, tabla, coeficiente));
}

// Projects P on the chord: with A (0,0,0), B (4,0,0) and P (1,2,0) the products are 4 and 16, so
// the position is 0.25. A node that projects beyond an end is held at that end, so the chord is
// not extrapolated.
double PosicionEnCuerda(const std::array<double, 3>& P, const std::array<double, 3>& A,
                        const std::array<double, 3>& B) {
    double ab2 = 0, ap_ab = 0;
    for (int i = 0; i < 3; ++i) {
        ab2 += (B[i] - A[i]) * (B[i] - A[i]);
        ap_ab += (P[i] - A[i]) * (B[i] - A[i]);
    }
    if (!(ab2 > 0)) return 0.5;  // coincident reference nodes: their common displacement
    return std::clamp(ap_ab / ab2, 0.0, 1.0);
}

// If A moves 2, B moves 6 and t is 0.25, the chord moves 3 there; a node that moves 10 deflects 7.
std::array<float, 3> DesplazamientoRelativo(const std::array<float, 3>& P, const std::array<float, 3>& A,
                                            const std::array<float, 3>& B, double t) {
    std::array<float, 3> r{};
    for (int i = 0; i < 3; ++i) r[i] = static_cast<float>(P[i] - (A[i] + t * (B[i] - A[i])));
    return r;
}

MayorFlecha DeterminaMayoresFlechasEnNudo(const FlechaNudoLibre& d, const DesplazamientosNudos& desp,
                                          const CoordenadasNudos& xyz, int T, int H, const TablaCombinaciones& tabla,
                                          const CoeficienteFlecha& coeficiente) {
    MayorFlecha m;
    const int n = static_cast<int>(desp.size());
    const Etiqueta e{"DeterminaMayoresFlechasEnNudo", d.NUDO};
    // The three nodes are checked before they index anything below, against the number of nodes
    // with displacements.
    CompruebaIndice(d.NUDO, n, e);
    CompruebaIndice(d.MENOR, n, e);
    CompruebaIndice(d.MAYOR, n, e);
    // An unknown direction gives zero deflections with combination 0, which stands for none
    // because real ones start at 1.
    if (d.DIRECCION < 1 || d.DIRECCION > 3) return m;
    // Without coordinates for all the nodes the position is taken as the middle of the chord.
    const double t = static_cast<int>(xyz.size()) >= n ? PosicionEnCuerda(xyz[d.NUDO], xyz[d.MENOR], xyz[d.MAYOR]) : 0.5;
    T = std::clamp(T, 0, kRanurasHipotesis);
    for (int c = 0; c < T; ++c) {
        // Each node is combined before the chord is subtracted, so the choice between the positive
        // and the negative side is made apart for each node and component. Combining relative
        // displacements instead would give other results.
        const auto P = CalculaDesplazamientoCombinadoNudo(desp[d.NUDO], c, H, tabla, coeficiente);
        const auto A = CalculaDesplazamientoCombinadoNudo(desp[d.MENOR], c, H, tabla, coeficiente);
        const auto B = CalculaDesplazamientoCombinadoNudo(desp[d.MAYOR], c, H, tabla, coeficiente);
        for (int k = 0; k < 2; ++k) {
            const float v = std::fabs(DesplazamientoRelativo(P[k], A[k], B[k], t)[d.DIRECCION - 1]);
            // The strict comparison keeps the first of several combinations that give the same
            // deflection.
            if (v > m.valor[k]) {
                m.valor[k] = v;
                m.combinacion[k] = static_cast<int16_t>(c + 1);
            }
        }
    }
    return m;
}

void GeneraResultadosFlechasNudosLibres(const ContextoTrabajo& c, const std::vector<FlechaNudoLibre>& definiciones,
                                        const DesplazamientosNudos& desp, const CoordenadasNudos& xyz, int T, int H,
                                        const TablaCombinaciones& tabla, const CoeficienteFlecha& coeficiente) {
    GeneraResultadosFlechasNudosLibres(c, definiciones, desp, xyz, T, H, tabla,
                                       [&](const FlechaNudoLibre&) { return coeficiente; });
}

void GeneraResultadosFlechasNudosLibres(const ContextoTrabajo& c, const std::vector<FlechaNudoLibre>& definiciones,
                                        const DesplazamientosNudos& desp, const CoordenadasNudos& xyz, int T, int H,
                                        const TablaCombinaciones& tabla, const CoeficienteFlechaDefinicion& coeficiente) {
    EscritorTexto w;
    for (const FlechaNudoLibre& d : definiciones) {
        const MayorFlecha m = DeterminaMayoresFlechasEnNudo(d, desp, xyz, T, H, tabla, coeficiente(d));
        for (int k = 0; k < 2; ++k) {
            const float admisible = k == 0 ? d.DESPLAZAMIENTO : d.DESPLAZAMIENTOVARIABLE;
            // A limit of 0 means that this kind is not checked and gets no line, so a definition
            // leaves none, one or two lines.
            if (admisible == 0) continue;
            w.Entero(d.NUDO).Entero(d.DIRECCION).Numero(admisible).Entero(k == 0 ? d.CONTRAFLECHA : 0);
            // Metres become whole millimetres here: 0.0124 is written as 12 and 0.0126 as 13. The
            // later checks against the limit work with this rounded value.
            w.Entero(MilimetrosRedondeados(m.valor[k])).Entero(m.combinacion[k]).Entero(d.BARRA).Entero(k);
            w.FinLinea();
        }
    }
    w.Guarda(DaNombreFicheroFNL(c), {"GeneraResultadosFlechasNudosLibres"});
}

void GeneraDesplazamientosCombinadosNudosLibres(const ContextoTrabajo& c, const DesplazamientosNudos& desp, int T,
                                                int H, const TablaCombinaciones& tabla,
                                                const CoeficienteFlecha& coeficiente) {
    EscritorTexto w;
    // Both counts are clamped before use: T sizes the vector below, where a negative value would
    // turn into a huge one, and both bound the table indexes.
    T = std::clamp(T, 0, kRanurasHipotesis);
    H = std::clamp(H, 0, kRanurasHipotesis);
    // The factors of each combination, asked once and not for every node.
    std::vector<FactoresCombinacion> factores(static_cast<size_t>(T));
    for (int comb = 0; comb < T; ++comb) factores[comb] = Factores(comb, H, tabla, coeficiente);
    for (size_t n = 0; n < desp.size(); ++n) {
        for (int comb = 0; comb < T; ++comb) {
            const auto d = Combina(desp[n], H, factores[comb]);
            for (int k = 0; k < 2; ++k)
                w.Entero(static_cast<long long>(n)).Entero(comb + 1).Entero(k)
                    .Numero(d[k][0]).Numero(d[k][1]).Numero(d[k][2]).FinLinea();
        }
    }
    GuardaTexto(c, FicheroTrabajo::FCNLTXT, w, {"GeneraDesplazamientosCombinadosNudosLibres"});
}

std::vector<ResultadoFlechaNudo> LeeResultadosFlechasNudosLibres(const ContextoTrabajo& c) {
    const Etiqueta e{"LeeResultadosFlechasNudosLibres"};
    auto l = LectorCampos::Abre(DaNombreFicheroFNL(c), e);
    // A missing file is an error, whereas an empty one gives an empty list.
    if (!l) throw ErrorMotor(std::string(e.modulo), CodigoError::FicheroNoExiste);
    std::vector<ResultadoFlechaNudo> r;
    while (l->HayDatos()) {
        ResultadoFlechaNudo x;
        // The fields are read in the order in which GeneraResultadosFlechasNudosLibres writes
        // them, which is not the order of the members in the struct.
        x.nudo = l->Entero16();
        x.direccion = l->Entero16();
        x.admisible = l->Sencillo();
        x.contraflecha = l->Entero16();
        x.flecha = l->Sencillo();
        x.combinacion = l->Entero16();
        x.barra = l->Entero16();
        x.tipo = l->Entero16();
        // The kind later indexes arrays of two in DaFlechasNudoBarra, so any other value is
        // stopped here.
        if (x.tipo < 0 || x.tipo > 1) throw ErrorMotor(std::string(e.modulo), CodigoError::FueraDeRango);
        r.push_back(x);
    }
    return r;
}

bool DaFlechasNudoBarra(int16_t barra, const std::vector<ResultadoFlechaNudo>& resultados, FlechasNudoBarra& f) {
    f = {};
    bool hay = false;
    // Starting below zero lets the first result of each kind in, even one with no deflection at
    // all.
    std::array<double, 2> peor{-1, -1};
    for (const ResultadoFlechaNudo& r : resultados) {
        if (r.barra != barra) continue;
        hay = true;
        const int k = r.tipo;
        // The counter-deflection is taken against the deflection whatever its own sign: 12 with 5
        // leaves 7, and 3 with 5 leaves 2. Kind 1 needs no absolute value, as the file holds
        // magnitudes.
        const double neta = k == 0 ? std::fabs(r.flecha - std::copysign(std::fabs(r.contraflecha), r.flecha)) : r.flecha;
        const double razon = r.admisible != 0 ? neta / r.admisible : neta;
        // Ratios decide, not deflections: with a limit of 20, a node at 12 with counter-deflection
        // 5 gives 0.35 and loses to one at 9 without any, at 0.45. The kinds compete apart, so
        // they may end up showing different nodes.
        if (razon > peor[k]) {
            peor[k] = razon;
            f.flecha[k] = r.flecha;
            f.contraflecha[k] = k == 0 ? r.contraflecha : 0;
            f.combinacion[k] = r.combinacion;
            f.nudo[k] = r.nudo;
            f.admisible[k] = r.admisible;
        }
    }
    return hay;
}

void ImprimeFlechasDesplazamientosNudosLibres(int16_t barra, const std::vector<ResultadoFlechaNudo>& resultados,
                                              int16_t modoCalculo, InfoBarra& info, std::array<int16_t, 3>& banderas) {
    const auto TextoNumero = [](float v) { return TextoImpresion(v, 7); };
    // Reset before the search, so a bar without free nodes does not keep the count of an earlier
    // run.
    info.NumeroLineasFlechasNudos = 0;
    FlechasNudoBarra f;
    if (!DaFlechasNudoBarra(barra, resultados, f)) return;
    info.NumeroLineasFlechasNudos = 1;
    const float d = f.flecha[0], p = f.contraflecha[0];
    // Repeats the net deflection of DaFlechasNudoBarra, so the value printed and checked is the
    // one that made this node govern.
    const float dt = d - std::copysign(std::fabs(p), d);
    // Pads short texts so that the limits of both lines start in the same column; longer ones are
    // not cut.
    const auto ancho40 = [](std::string t) {
        if (t.size() < 40) t.resize(40, ' ');
        return t;
    };
    // The accented letters are single-byte escapes, to be kept as such when the text is edited. A
    // kind without a result still prints, with zeros.
    const std::string total =
        ancho40("Flecha total " + std::string(p != 0 ? " (Incl. contraflecha) " : "") + "del nudo :" +
                TextoNumero(f.nudo[0]) + " = " + TextoNumero(static_cast<float>(std::floor(std::fabs(dt) + 0.5f))) +
                " mm.") +
        " Admis. =" + TextoNumero(f.admisible[0]) + " mm." +
        (modoCalculo <= 0 ? " Combinaci\xF3n :" : " Comb. casi permanente :") + TextoNumero(f.combinacion[0]);
    const std::string activa =
        ancho40("Flecha activa del nudo :" + TextoNumero(f.nudo[1]) + " = " +
                TextoNumero(static_cast<float>(std::trunc(std::fabs(f.flecha[1])))) + " mm.") +
        " Admis. =" + TextoNumero(f.admisible[1]) + " mm.  Comb. caracter\xEDstica :" + TextoNumero(f.combinacion[1]);
    // Both texts share one entry, hence the count of 1. The separator is a backslash followed by
    // the letter n, two characters and not a line break.
    info.LineasFlechasNudos[1] = total + "\\n" + activa;
    // With a deflection of 12, a counter-deflection of 5 and a limit of 8, the net 7 passes. A
    // zero limit skips its test, and the flag is set but not cleared here, so an earlier failure
    // stays.
    if ((f.admisible[0] != 0 && std::fabs(dt) > f.admisible[0]) ||
        (f.admisible[1] != 0 && std::fabs(f.flecha[1]) > f.admisible[1] && modoCalculo > 0))
        banderas[2] = 1;
}

}  // namespace motor::FlechasNudosLibres
