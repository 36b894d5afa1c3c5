// Stage "DINAMICO": the fundamental natural mode of every combination marked
// for the dynamic analysis, K φ = ω² M φ, the masses being the characteristic
// loads of the load cases that the combination weights positively, over g.
#include "engine/analysis/stability/Estabilidad.h"

#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/DisposicionCarpetas.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace motor::Dinamico {

namespace {

// Each piece enters as a point mass at its own centre, so one such load costs 50 calls of
// MasaPuntual.
constexpr int kPiezas = 50;  // pieces of a partial or hinged distributed load

int CodigoArticulacion(float a) {
    const int c = static_cast<int>(std::lround(a));
    return c >= 0 && c <= 3 ? c : 0;
}

void Suma(ModosBanda::Bloque6& a, const ModosBanda::Bloque6& b) {
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) a[i][j] += b[i][j];
}

// The pieces of a distributed load of mass m (per m, or the whole for a point) added to a block.
void SumaCarga(ModosBanda::Bloque6& bloque, const RegistroBarra& b, int tipo, double m, double a, double c) {
    // MasaUniforme holds only for a bar without hinges; a hinged bar goes through the pieces
    // below, whose shape functions know the hinge.
    if (tipo == 0 && CodigoArticulacion(b.ARTICULACION) == 0) {
        Suma(bloque, MasaUniforme(b, m));
        return;
    }
    // A full uniform load on a hinged bar becomes a partial one (type 2) starting at 0 and as long
    // as the bar.
    if (tipo == 0) tipo = 2, a = 0, c = b.LONGITUD;
    if (tipo == 1) {
        Suma(bloque, MasaPuntual(b, m, a));
        return;
    }
    // The loop divides by c, so a stretch without length must leave here; types outside 2..4 add
    // nothing.
    if (tipo < 2 || tipo > 4 || c <= 0) return;
    // With a = 1 and c = 5 each piece is 0.1 long, the first centred at 1.05 and the last at 5.95.
    const double delta = c / kPiezas;
    for (int k = 1; k <= kPiezas; ++k) {
        const double centro = a + (k - 1) * delta + delta / 2;
        double pieza = m * delta;
        // Type 3 grows from 0 at the start of the stretch to m at its end, and type 4 falls from m
        // to 0. For m = 2, c = 5 the first piece weighs 0.002 in type 3 and 0.198 in type 4;
        // either way the pieces add up to m·c/2 = 5.
        if (tipo == 3) pieza = delta * m * ((k - 1) * delta + delta / 2) / c;
        if (tipo == 4) pieza = delta * m * (a + c - centro) / c;
        Suma(bloque, MasaPuntual(b, pieza, centro));
    }
}

}  // namespace

// Consistent mass m L / 420 · [140 70 | 156 22L 54 −13L | 4L² 13L −3L²] (Przemieniecki) in global axes.
ModosBanda::Bloque6 MasaUniforme(const RegistroBarra& b, double m) {
    const double L = b.LONGITUD, cx = b.COSENO, sy = b.SENO;
    // The translational terms of each direction add up to 420 (140 + 140 + 70 + 70 along the axis,
    // 156 + 156 + 54 + 54 across it), so dividing by 420 leaves exactly m·L. The absolute value
    // keeps the block from turning negative.
    const double mu = std::fabs(m) * L / 420;
    ModosBanda::Bloque6 M{};
    // Freedoms: 0 xi, 1 yi, 2 ri, 3 xj, 4 yj, 5 rj.
    M[0][0] = M[3][3] = 140 * cx * cx + 156 * sy * sy;
    M[1][1] = M[4][4] = 140 * sy * sy + 156 * cx * cx;
    // The axial and transverse parts combine here: 140 − 156 = −16, and 70 − 54 = 16 in the terms
    // between the two ends.
    M[0][1] = M[3][4] = -16 * sy * cx;
    M[0][2] = 22 * L * sy;
    M[1][2] = -22 * L * cx;
    M[2][2] = M[5][5] = 4 * L * L;
    M[0][3] = 70 * cx * cx + 54 * sy * sy;
    M[1][4] = 70 * sy * sy + 54 * cx * cx;
    M[0][4] = M[1][3] = 16 * sy * cx;
    M[0][5] = -13 * L * sy;
    M[1][5] = 13 * L * cx;
    M[2][3] = 13 * L * sy;
    M[2][4] = -13 * L * cx;
    M[2][5] = -3 * L * L;
    M[3][5] = -22 * L * sy;
    M[4][5] = 22 * L * cx;
    // Only the upper triangle was filled. Rows run upwards, so the term mirrored into the lower
    // triangle was already scaled by mu in an earlier row and must not be scaled again.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            if (j < i) M[i][j] = M[j][i];
            else M[i][j] *= mu;
        }
    return M;
}

// mp (u uᵀ + t tᵀ): u the axial shape (1 − ξ, ξ), t the transverse shape of the bar's hinges.
ModosBanda::Bloque6 MasaPuntual(const RegistroBarra& b, double mp, double d) {
    ModosBanda::Bloque6 M{};
    const double L = b.LONGITUD, cx = b.COSENO, sy = b.SENO;
    // The length is tested before the division by L below; a bar without length gives a zero
    // block.
    if (mp == 0 || L <= 0) return M;
    const double x = d / L;
    double N1, N2, N3, N4, a1, a2;
    // Within a thousandth of an end, or beyond it, the whole mass goes to that node as pure
    // translation, with no rotation terms and whatever the hinges.
    if (x >= 0.999) {
        N1 = N2 = N4 = 0, N3 = 1, a1 = 0, a2 = 1;
    } else if (x <= 0.001) {
        N1 = 1, N2 = N3 = N4 = 0, a1 = 1, a2 = 0;
    } else {
        a1 = 1 - x, a2 = x;
        const double e = 1 - x;
        // Code 1 releases the rotation at MENOR, 2 the one at MAYOR, 3 both, so the matching N2 or
        // N4 is 0 and that rotation receives no mass. N1 + N3 stays 1 in each case: at midspan
        // code 1 gives 0.3125 and 0.6875, an unhinged bar 0.5 and 0.5.
        switch (CodigoArticulacion(b.ARTICULACION)) {
            case 1:
                N1 = 0.5 * e * e * (3 - e), N2 = 0, N3 = 1 - 1.5 * e * e + 0.5 * e * e * e;
                N4 = -L * e * (1 - 1.5 * e + 0.5 * e * e);
                break;
            case 2:
                N1 = 1 - 1.5 * x * x + 0.5 * x * x * x, N2 = L * x * (1 - 1.5 * x + 0.5 * x * x);
                N3 = 0.5 * x * x * (3 - x), N4 = 0;
                break;
            case 3: N1 = 1 - x, N2 = 0, N3 = x, N4 = 0; break;
            default:
                N1 = 1 - 3 * x * x + 2 * x * x * x, N2 = L * x * e * e, N3 = 3 * x * x - 2 * x * x * x;
                N4 = L * x * x * (x - 1);
                break;
        }
    }
    const double u[6] = {a1 * cx, a1 * sy, 0, a2 * cx, a2 * sy, 0};
    // The transverse direction is (sy, −cx), which gives the rotation terms the same signs as in
    // MasaUniforme; blocks of both kinds are added together for one bar.
    const double t[6] = {N1 * sy, -N1 * cx, N2, N3 * sy, -N3 * cx, N4};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) M[i][j] = mp * (u[i] * u[j] + t[i] * t[j]);
    return M;
}

bool Masas::Vacias() const {
    return barras.empty() && std::all_of(nudos.begin(), nudos.end(), [](double m) { return m == 0; });
}

Masas MasasCombinacion(const std::vector<RegistroBarra>& barras, const std::vector<RegistroCargaBarra>& cargas,
                       const std::vector<RegistroCargasNudo>& cargasNudo, const TablaCombinaciones& t, int p,
                       int h6, bool pesoPropio) {
    Masas m;
    const int n0 = static_cast<int>(barras.size());
    std::vector<ModosBanda::Bloque6> bloques(static_cast<size_t>(n0));
    std::vector<char> conMasa(static_cast<size_t>(n0), 0);
    // Only load cases the combination weights positively carry mass, and only as characteristic loads.
    auto pesa = [&](int h) { return h >= 1 && h <= h6 && h <= kRanurasHipotesis && t.COEFICIENTES[h - 1][p] > 0; };
    // Loads on one bar accumulate in a single block; annulled bars and bars without length take
    // none and stay unmarked in conMasa.
    auto suma = [&](int barra, int tipo, double masa, double a, double c) {
        const RegistroBarra& b = barras[barra];
        if (b.ANULA != 0 || b.LONGITUD <= 0 || masa == 0) return;
        SumaCarga(bloques[barra], b, tipo, masa, a, c);
        conMasa[barra] = 1;
    };
    for (const RegistroCargaBarra& q : cargas) {
        // Generated self weight of an earlier run is generated again below.
        if (q.PROCEDENCIA == 2 || !pesa(q.HIPOTESIS)) continue;
        // The bar number comes from a record and suma indexes with it directly, so it is checked
        // first.
        CompruebaIndice(q.BARRA, n0, {"DINAMICO", q.BARRA});
        // The absolute value makes loads of opposite sense add their masses instead of cancelling.
        // The coefficient only decides whether a case counts: 1.35 and 0.3 give the same mass.
        suma(q.BARRA, q.TIPO, std::fabs(q.INTENSIDAD) / kGravedad, q.DISTANCIA, q.LAP);
    }
    // Self weight belongs to load case 1, so a combination that does not weight that case
    // positively gets none.
    if (pesoPropio && pesa(1))
        for (int b = 0; b < n0; ++b) suma(b, 0, VECPORW::PesoPropio(barras[b]) / kGravedad, 0, 0);
    for (int b = 0; b < n0; ++b)
        if (conMasa[b]) m.barras.push_back({barras[b].MENOR, barras[b].MAYOR, bloques[b]});

    m.nudos.assign(cargasNudo.size(), 0.0);
    // The resultant is taken case by case: forces 3 and 4 give 5/g, and opposite forces in two
    // cases still add. The result keeps the index of cargasNudo, which AnalizaCombinacion reads as
    // the model's node number.
    for (size_t n = 0; n < cargasNudo.size(); ++n)
        for (int h = 0; h < h6 && h < kRanurasHipotesis; ++h) {
            if (!pesa(h + 1)) continue;
            const double fx = cargasNudo[n].CARGAS[0][h], fy = cargasNudo[n].CARGAS[1][h];
            m.nudos[n] += std::sqrt(fx * fx + fy * fy) / kGravedad;
        }
    return m;
}

ResultadoModal AnalizaCombinacion(const ModosBanda::Rigidez& k, const Masas& masas, int p,
                                  const ModosBanda::Ajustes& a) {
    ResultadoModal r;
    r.combinacion = p;
    // The early returns leave the mode empty, so GrabaModo writes a count of 0 and only the state
    // tells the cause.
    if (k.singular) {
        r.estado = Estado::Singular;
        return r;
    }
    if (k.Libres() == 0) {
        r.estado = Estado::SinLibertad;
        return r;
    }
    MATPORW::MatrizBanda M = ModosBanda::BandaVacia(k);
    for (const BloqueBarra& b : masas.barras) ModosBanda::SumaBloque(M, k.orden, b.menor, b.mayor, b.M);
    // Node masses go on the diagonal (offset 0) of the x and y equations, never on the rotation: a
    // node at band position 4 fills equations 12 and 13.
    for (size_t n = 0; n < masas.nudos.size() && n < k.orden.size(); ++n)
        for (int d = 0; d < 2; ++d) M.K(3 * k.orden[n] + d, 0) += masas.nudos[n];
    const ModosBanda::ModoDominante m = ModosBanda::Dominante(k, M, a);
    if (m.nulo) {
        r.estado = Estado::SinMasas;
        return r;
    }
    // Written as a negation so that a NaN also ends here, before the square root of 1/μ.
    if (!m.convergido || !(m.mu > 0)) {
        r.estado = Estado::NoConvergido;
        return r;
    }
    // ω² = 1/μ; the shape divided by its largest component (taken with its sign).
    r.omega = std::sqrt(1 / m.mu);
    r.modo = m.modo;
    double mayor = 0;
    for (double v : r.modo)
        if (std::fabs(v) > std::fabs(mayor)) mayor = v;
    for (double& v : r.modo) v /= mayor;
    // M is in the band's numbering and the mode in the model's, so the already normalised shape is
    // reordered before the product.
    std::vector<double> x(r.modo.size(), 0.0), Mx;
    for (size_t n = 0; n < k.orden.size(); ++n)
        for (int d = 0; d < 3; ++d) x[3 * static_cast<size_t>(k.orden[n]) + d] = r.modo[3 * n + d];
    // Generalised mass φᵀ M φ on the band.
    double G = 0;
    // Only the upper band is stored, so each term off the diagonal counts twice. The reach is cut
    // at the last equation: with 9 equations and a bandwidth of 6, row 7 goes no further than
    // column 8.
    for (int i = 0; i < M.neq; ++i) {
        const int alcance = std::min(M.bw, M.neq - i);
        G += M.K(i, 0) * x[i] * x[i];
        for (int j = 1; j < alcance; ++j) G += 2 * M.K(i, j) * x[i] * x[i + j];
    }
    r.masaGeneralizada = G;
    r.estado = Estado::Convergido;
    return r;
}

// ImpresionDinamico reads these fields in this same order: combination (from 0), number of values,
// number of modes (0 or 1) and state, then the shape, and last ω with the generalised mass.
void GrabaModo(EscritorTexto& w, const ResultadoModal& r) {
    const bool conModo = r.estado == Estado::Convergido;
    w.Entero(r.combinacion).Entero(static_cast<long long>(r.modo.size())).Entero(conModo ? 1 : 0);
    w.Entero(static_cast<long long>(r.estado)).FinLinea();
    if (!conModo) return;
    for (double v : r.modo) w.Numero(v).FinLinea();
    w.Numero(r.omega).Numero(r.masaGeneralizada).FinLinea();
}

std::string DINAMICO(ContextoTrabajo& c) {
    return LISTADOSPORTICO::EjecutaEtapa("DINAMICO", [&]() -> std::string {
        if (!ModosBanda::IniciaEtapa(c, 18)) return "RODPORM";
        const int n1 = c.generales.Nudos(), h6 = c.generales.HipotesisMaxima();
        const bool pesoPropio = c.generales.PESOPROPIO != 0;
        const ModosBanda::ModeloPlano modelo = ModosBanda::LeeModelo(c, {"DINAMICO"});
        const std::vector<RegistroBarra>& barras = modelo.barras;
        const TablaCombinaciones& t = modelo.combinaciones;
        const int t7 = modelo.numeroCombinaciones;
        std::vector<RegistroCargaBarra> cargas;
        const int32_t ultima = COMMESUP::Leecarba1(c, cargas);
        // The value returned serves as the index of the last record: 4 keeps five loads, −1 none.
        cargas.resize(static_cast<size_t>(std::max(ultima + 1, 0)));
        std::vector<RegistroCargasNudo> cargasNudo;
        COMMESUP::LeeNUDCA1(c, cargasNudo);
        cargasNudo.resize(static_cast<size_t>(n1));

        EscritorTexto w;
        bool marcada = false;
        // The stiffness is factored only when some combination is marked, and once for all of
        // them, as only the masses change. With none marked an empty file is still saved, because
        // the listing needs it to exist.
        for (int p = 0; p < t7; ++p) marcada = marcada || t.DINAMICO[p] != 0;
        if (marcada) try {
            const ModosBanda::Rigidez k = ModosBanda::FactorizaRigidez(c, modelo.nudos, barras, MATPORW::OrdenBanda(barras, n1));
            // One data error for the run: the buckling stage gave it when it analysed a combination.
            bool pandeo = !LISTADOSPORTICO::OpcionesListado{c.generales.ES[3]}.EsLetra(17, 'N');
            pandeo = pandeo && std::any_of(t.PANDEO.begin(), t.PANDEO.begin() + t7, [](int32_t m) { return m != 0; });
            if (k.singular && !pandeo) analisis_plano::MuestraDatoErroneo(c, ModosBanda::TextoSingular(k.ecuacion));
            for (int p = 0; p < t7; ++p) {
                if (t.DINAMICO[p] == 0) continue;
                analisis_plano::MuestraProgreso(c, "Calculando el modo propio de vibración : 1");
                const Masas m = MasasCombinacion(barras, cargas, cargasNudo, t, p, h6, pesoPropio);
                GrabaModo(w, AnalizaCombinacion(k, m, p));
            }
        } catch (const std::bad_alloc&) {
            throw ErrorMotor("DINAMICO", CodigoError::SinMemoria);
        }
        // The listing reads its data back from this file, so saving comes first.
        w.Guarda(c.Ruta(FicheroTrabajo::DINAMICO), {"DINAMICO"});
        ImpresionDinamico(c);
        return "RODPORM";
    });
}

}  // namespace motor::Dinamico
