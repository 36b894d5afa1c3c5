// Solution of the spatial frame: the band matrix that the stiffness stage left
// (in memory, or in MATK) is factored once and every load case of CARNU11 is
// solved against it; the displacements replace the loads. In the second-order
// loop a factor of the same band is used again. A pivot that is not
// positive, or has lost nearly all its stiffness, is a mechanism: a data error
// naming the node and the freedom, and the chain ends.
#include "engine/analysis/spatial/AnalisisEspacial.h"
#include "engine/analysis/spatial/BandaEspacial.h"

#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

namespace motor::ECUAMETW {

using enum FicheroTrabajo;
using namespace analisis_espacial;

namespace {

// K x = b for every column; in the second-order loop through the factor kept
// for this very band, or kept for the next pass when none is yet.
ECUPORW::ResultadoSolucion Resuelve(const ContextoTrabajo& c, const MATPORW::MatrizBanda& K, int16_t combinacion,
                                    std::vector<std::vector<double>>& columnas) {
    if (combinacion == 0) return ECUPORW::Resuelve(K, columnas);
    if (const MATPORW::MatrizBanda* U = FactorGuardado(c, K)) return ECUPORW::ResuelveConFactor(K, *U, columnas);
    MATPORW::MatrizBanda U;
    U.neq = K.neq;
    U.bw = K.bw;
    U.a = AlmacenBanda(c, K.a.size());
    std::copy(K.a.begin(), K.a.end(), U.a.begin());
    ECUPORW::ResultadoSolucion r = ECUPORW::Factoriza(U);
    if (!r.mecanismo) {
        GuardaFactor(c, K, U);
        r = ECUPORW::ResuelveConFactor(K, U, columnas);
    }
    DevuelveAlmacen(c, std::move(U.a));
    return r;
}

// The solver's step that failed after "Linea : ": the row of the band
// elimination whose pivot vanished (1 to neq), or neq + 1 when the solution
// failed the equilibrium check that follows the back substitution. The node
// and freedom follow it.
std::string TextoMecanismoEspacial(const ECUPORW::ResultadoSolucion& r, int neq, int ecuacionNudo) {
    const std::string aviso = ECUPORW::TextoMecanismo(-1, 6);
    const int paso = r.mecanismo && r.ecuacion >= 0 ? r.ecuacion + 1 : neq + 1;
    return aviso + " Linea : " + std::to_string(paso) + "." + ECUPORW::TextoMecanismo(ecuacionNudo, 6).substr(aviso.size());
}

}  // namespace

std::string ECUAMET(ContextoTrabajo& c) {
    const char* etapa = "ECUAMET";
    auto nbak = AbreTexto(c, NBAK, {etapa});
    if (!nbak) throw ErrorMotor(etapa, CodigoError::FicheroNoExiste, 1, -1, etapa);
    COMMESUP::LEEDATOS1(c);
    analisis_plano::MuestraProgreso(c, "PROGRAMA 6. CICLO DE CALCULO " + TextoImpresion(c.generales.DD[7] + 1, 7));
    const int N = c.generales.Nudos(), H = CasosDeCarga(c, etapa);
    nbak->Entero32();  // the block capacity: the whole band is held in memory here
    MATPORW::MatrizBanda K;
    K.bw = nbak->Entero32();
    K.neq = 6 * N;
    if (nbak->Entero32() != N || K.bw < 6) throw ErrorMotor(etapa, CodigoError::RegistroErroneo, 1, -1, etapa);
    std::vector<int> orden(static_cast<size_t>(N));
    for (int& n : orden) {
        n = nbak->Entero32();
        CompruebaIndice(n, N, {etapa});
    }
    int16_t combinacion = 0;
    if (std::optional<BandaPendiente> b = TomaBanda(c); b && b->K.neq == K.neq && b->K.bw == K.bw) {
        K = std::move(b->K);
        combinacion = b->combinacion;
    } else {
        const size_t n = static_cast<size_t>(K.neq) * static_cast<size_t>(K.bw);
        const std::string bytes = LeeBloque(c.Ruta(MATK), 0, 8 * n, {etapa});
        K.a.resize(n);
        std::memcpy(K.a.data(), bytes.data(), bytes.size());
    }
    std::vector<TablaComponentes> nudos = LeeCarnu11Todos(c, N);
    std::vector<std::vector<double>> columnas(static_cast<size_t>(H), std::vector<double>(static_cast<size_t>(K.neq)));
    for (int n = 0; n < N; ++n)
        for (int j = 0; j < 6; ++j)
            for (int h = 0; h < H; ++h)
                columnas[static_cast<size_t>(h)][static_cast<size_t>(6 * orden[static_cast<size_t>(n)] + j)] =
                    nudos[static_cast<size_t>(n)][static_cast<size_t>(j)][static_cast<size_t>(h)];
    const ECUPORW::ResultadoSolucion r = Resuelve(c, K, combinacion, columnas);
    // Only the second-order loop builds another band of this size: outside it
    // the band goes now, not at the end of the run (tens of MB on a building).
    if (combinacion > 0) DevuelveAlmacen(c, std::move(K.a));
    else std::vector<double>().swap(K.a);
    AlmacenTrabajo::Borra(c.Ruta(MATK));
    c.generales.N5 = static_cast<float>(H);
    COMMESUP::GrabaDatos1(c);
    if (r.mecanismo || r.errorEquilibrio > 1e-6) {
        int ecuacion = -1;
        if (r.ecuacion >= 0)
            for (int n = 0; n < N; ++n)
                if (orden[static_cast<size_t>(n)] == r.ecuacion / 6) ecuacion = 6 * n + r.ecuacion % 6;
        analisis_plano::MuestraDatoErroneo(c, TextoMecanismoEspacial(r, K.neq, ecuacion));
        return "MENU";
    }
    for (int n = 0; n < N; ++n)
        for (int j = 0; j < 6; ++j)
            for (int h = 0; h < H; ++h)
                nudos[static_cast<size_t>(n)][static_cast<size_t>(j)][static_cast<size_t>(h)] = static_cast<float>(
                    columnas[static_cast<size_t>(h)][static_cast<size_t>(6 * orden[static_cast<size_t>(n)] + j)]);
    GrabaCarnu11Todos(c, nudos);
    return "ESFUMET";
}

}  // namespace motor::ECUAMETW
