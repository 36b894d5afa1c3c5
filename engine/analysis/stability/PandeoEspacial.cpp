// Stage "PANDEOMET": the critical load factor αcr of every combination of a
// spatial frame calculated in the code's first-order mode (DB SE-A 5.3.1 asks
// it of a first-order analysis), on the combinations' own compressions. As the
// plane frame's: first a proof that none is below 10, else each factor.
// Each bar is one element here (no inner nodes), which puts a factor at most
// 12/π² = 1.22 above the true one for a bar in single curvature between
// hinges, and within 1 % for a cantilever or a bar bent in double curvature.
#include "engine/analysis/stability/Estabilidad.h"

#include "engine/analysis/spatial/AnalisisEspacial.h"
#include "engine/comun/COMMESUP.h"
#include "engine/kse/EXPORTA.h"
#include "engine/impresion/LISTADOSPORTICO.h"
#include "model/norma/AnalisisPrimerOrden.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace motor::Pandeo {

namespace {

using namespace analisis_espacial;

constexpr double kApoyoRigido = 1e20;

// Consistent geometric stiffness of a bar under compression N (t), in global
// axes: ∫ N (v′² + w′²) dx over the cubic shapes of both bending planes; a
// plane with an end release takes the rigid rotation's N/L on its translations
// alone. Local freedoms u, v, w, θx, θy, θz of MENOR then MAYOR; the local x′
// runs from MAYOR to MENOR (EjesLocalesBarra), so MAYOR is the start of the shapes.
Matriz12 RigidezGeometricaEspacial(const RegistroBarra& b, double N) {
    const double L = b.LONGITUD, f = N / (30 * L);
    const Liberaciones lib = DaLiberaciones(b.ARTICULACION);
    Matriz12 kl{};  // start (MAYOR) freedoms 0..5, end (MENOR) 6..11, local axes
    // One bending plane: translation t and rotation r, with dt/dx = s·r.
    const auto plano = [&](int t, int r, double s, bool liberado) {
        const int t1 = t, r1 = r, t2 = 6 + t, r2 = 6 + r;
        if (liberado) {
            kl[t1][t1] += N / L, kl[t2][t2] += N / L, kl[t1][t2] -= N / L, kl[t2][t1] -= N / L;
            return;
        }
        const double m[4][4] = {{36, 3 * L * s, -36, 3 * L * s},
                                {3 * L * s, 4 * L * L, -3 * L * s, -L * L},
                                {-36, -3 * L * s, 36, -3 * L * s},
                                {3 * L * s, -L * L, -3 * L * s, 4 * L * L}};
        const int g[4] = {t1, r1, t2, r2};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) kl[g[i]][g[j]] += f * m[i][j];
    };
    plano(1, 5, 1, lib.zPrimero || lib.zSegundo);   // v with θz
    plano(2, 4, -1, lib.yPrimero || lib.ySegundo);  // w with θy
    // Into global axes, MENOR's freedoms first: K = Tᵀ k T, T rows the local axes.
    const EjesLocales e = EjesLocalesBarra(b);
    const Vector3* ejes[3] = {&e.x, &e.y, &e.z};
    const auto R = [&](int i, int j) { return (*ejes[i])[static_cast<size_t>(j)]; };
    const int bloque[4] = {6, 9, 0, 3};  // global block k (MENOR u, θ, MAYOR u, θ) ← local block
    Matriz12 K{};
    for (int bi = 0; bi < 4; ++bi)
        for (int bj = 0; bj < 4; ++bj) {
            const int li = bloque[bi], lj = bloque[bj];
            for (int p = 0; p < 3; ++p)
                for (int q = 0; q < 3; ++q) {
                    double s = 0;
                    for (int a = 0; a < 3; ++a)
                        for (int c = 0; c < 3; ++c) s += R(a, p) * kl[li + a][lj + c] * R(c, q);
                    K[3 * bi + p][3 * bj + q] = s;
                }
        }
    return K;
}

void SumaBloque12(MATPORW::MatrizBanda& A, const std::vector<int>& orden, const RegistroBarra& b, const Matriz12& k,
                  double factor) {
    int ec[12];
    for (int d = 0; d < 6; ++d) {
        ec[d] = 6 * orden[static_cast<size_t>(b.MENOR)] + d;
        ec[6 + d] = 6 * orden[static_cast<size_t>(b.MAYOR)] + d;
    }
    for (int r = 0; r < 12; ++r)
        for (int s = 0; s < 12; ++s)
            if (ec[s] >= ec[r] && k[r][s] != 0) A.K(ec[r], ec[s] - ec[r]) += factor * k[r][s];
}

// The frame's elastic stiffness as the stiffness stage assembles it, undeformed.
MATPORW::MatrizBanda Rigidez(const std::vector<RegistroBarra>& barras, const TablasNudos& nudos,
                             const std::vector<int>& orden) {
    const int N = static_cast<int>(orden.size());
    MATPORW::MatrizBanda K;
    K.neq = 6 * N;
    K.bw = 6 * (MATPORW::SemibandaNudos(barras, orden) + 1);
    K.a.assign(static_cast<size_t>(K.neq) * K.bw, 0.0);
    for (const RegistroBarra& b : barras) {
        if (b.ANULA != 0 || b.MENOR == b.MAYOR) continue;
        SumaBloque12(K, orden, b, RigidezBarraEspacial(DaCoeficientes(b, DaLiberaciones(b.ARTICULACION)), EjesLocalesBarra(b)), 1);
    }
    ApoyosEnBanda(K, nudos, orden);
    return K;
}

}  // namespace

std::string PANDEOMET(ContextoTrabajo& c) {
    return LISTADOSPORTICO::EjecutaEtapa("PANDEOMET", [&]() -> std::string {
        const char* etapa = "PANDEOMET";
        COMMESUP::LEEDATOS1(c);
        if (!LISTADOSPORTICO::CalculaCoeficienteCritico(c)) return "MENU";
        analisis_plano::MuestraProgreso(c, "Coeficientes críticos de pandeo");
        const int N = c.generales.Nudos();
        const int C = std::clamp<int>(c.generales.T7, 0, kRanurasHipotesis);
        const std::vector<RegistroBarra> barras = LeeBarrasEspaciales(c, N, etapa);
        const TablasNudos nudos = LeeNudosCombinacion(c, 0, etapa);
        // Each combination's compressions from its displacements (positive: shortening).
        const std::vector<TablaComponentes> d = LeeCarnu11Todos(c, N);
        std::vector<std::vector<double>> compresiones(static_cast<size_t>(C));
        for (int m = 0; m < C; ++m) compresiones[m] = CompresionesBarras(barras, d, m);
        const std::vector<int> orden = MATPORW::OrdenBanda(barras, N);
        std::vector<Matriz12> Kg(barras.size());
        for (size_t b = 0; b < barras.size(); ++b)
            if (barras[b].ANULA == 0 && barras[b].MENOR != barras[b].MAYOR && barras[b].LONGITUD > 0)
                Kg[b] = RigidezGeometricaEspacial(barras[b], 1);
        const auto usada = [&](size_t b) {
            return barras[b].ANULA == 0 && barras[b].MENOR != barras[b].MAYOR && barras[b].LONGITUD > 0;
        };
        EscritorTexto w;
        try {
            const MATPORW::MatrizBanda K = Rigidez(barras, nudos, orden);
            // The proof on the envelope of the compressions, as the plane frame's.
            constexpr double kMargen = 1.25 * kAlfaCriticoPrimerOrden;
            bool probado = true;
            MATPORW::MatrizBanda A = K;
            for (size_t b = 0; b < barras.size() && probado; ++b) {
                double Nenv = 0;
                for (const auto& n : compresiones) Nenv = std::max(Nenv, n[b]);
                if (!usada(b) || !(Nenv > 0)) continue;
                const double L = barras[b].LONGITUD;
                // The bar records of a spatial frame hold EIz and EIy (t·m²): the weaker one.
                const double EI = std::min(barras[b].INERCIA, barras[b].TRABAJO124);
                if (kMargen * Nenv * L * L > std::numbers::pi * std::numbers::pi * EI) probado = false;
                else SumaBloque12(A, orden, barras[b], Kg[b], -kMargen * Nenv);
            }
            probado = probado && !ECUPORW::Factoriza(A).mecanismo;
            if (!probado) {
                ModosBanda::Rigidez k;
                k.orden = orden;
                k.K = K;
                k.factor = K;
                k.coaccionado.assign(static_cast<size_t>(K.neq), 0);
                for (int i = 0; i < K.neq; ++i) k.coaccionado[i] = K.K(i, 0) >= kApoyoRigido;
                if (ECUPORW::Factoriza(k.factor).mecanismo) k.singular = true;
                for (int m = 0; m < C; ++m) {
                    ResultadoPandeo r;
                    r.combinacion = m;
                    double Nmax = 0;
                    for (size_t b = 0; b < barras.size(); ++b)
                        if (usada(b)) Nmax = std::max(Nmax, compresiones[m][b]);
                    if (!(Nmax > 0)) {
                        r.sinPandeo = r.convergido = true;
                        GrabaModoPandeo(w, r, 0, 0, true);
                        continue;
                    }
                    MATPORW::MatrizBanda B = ModosBanda::BandaVacia(k);
                    for (size_t b = 0; b < barras.size(); ++b)
                        if (usada(b) && compresiones[m][b] > 1e-5 * Nmax)
                            SumaBloque12(B, orden, barras[b], Kg[b], compresiones[m][b] / Nmax);
                    const ModosBanda::ModoDominante md = ModosBanda::Dominante(k, B, {80, 30, 1e-8});
                    r.convergido = md.convergido;
                    if (md.nulo) r.sinPandeo = true;
                    else if (md.convergido) r.lambda = 1 / (md.mu * Nmax);
                    else r.lambda = 0;
                    if (r.sinPandeo) r.lambda = 1e20;
                    GrabaModoPandeo(w, r, 0, 0, true);
                }
            }
        } catch (const std::bad_alloc&) {
            throw ErrorMotor(etapa, CodigoError::SinMemoria);
        }
        w.Guarda(EXPORTA::DaFicheroPandeo(c), {etapa});
        AvisoPrimerOrden(c);
        return "MENU";
    });
}

}  // namespace motor::Pandeo
