// Stiffness matrix of a spatial frame: six equations per node, the upper band
// row by row in a numbering of the nodes that keeps the band narrow, supports
// as 1e20 or springs on the diagonal. The band goes to the solver in memory
// (the layout of MATK, which is not written); N.BAK holds the block capacity,
// the band width and the numbering.
#include "engine/analysis/spatial/AnalisisEspacial.h"
#include "engine/analysis/spatial/BandaEspacial.h"

#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"

#include <cmath>
#include <filesystem>

namespace motor::MATRMETW {

using enum FicheroTrabajo;
using namespace analisis_espacial;

namespace {

constexpr double kApoyoRigido = 1e20;
constexpr int kCapacidadBloque = 300000;

// Digit j (0 = X displacement … 5 = rotation about Z) of a six-digit support code.
bool Coaccionado(int32_t codigo, int j) {
    static constexpr int32_t kPeso[6] = {100000, 10000, 1000, 100, 10, 1};
    return (codigo / kPeso[j]) % 10 != 0;
}

}  // namespace

}  // namespace motor::MATRMETW

namespace motor::analisis_espacial {

void ApoyosEnBanda(MATPORW::MatrizBanda& K, const TablasNudos& nudos, const std::vector<int>& orden) {
    for (size_t n = 0; n < orden.size(); ++n) {
        const int32_t codigo = TRADPORW::DaCodigoApoyoNudoEspacial(static_cast<int>(n), nudos);
        const auto& muelle = nudos.muelles.at(n);
        for (int j = 0; j < 6; ++j) {
            double& diagonal = K.K(6 * orden[n] + j, 0);
            const float s = muelle[static_cast<size_t>(j)];
            if (s != 0) diagonal += s;
            else if (MATRMETW::Coaccionado(codigo, j)) diagonal = MATRMETW::kApoyoRigido;
        }
    }
}

}  // namespace motor::analisis_espacial

namespace motor::MATRMETW {

std::string MATRMET(ContextoTrabajo& c, int16_t k) {
    const char* etapa = "MATRMET";
    COMMESUP::LEEDATOS1(c);
    analisis_plano::MuestraProgreso(c, "PROGRAMA 5. CICLO DE CALCULO " + TextoImpresion(c.generales.DD[7] + 1, 7));
    const int N = c.generales.Nudos();
    std::vector<RegistroBarra> barras = LeeBarrasEspaciales(c, N, etapa);
    const TablasNudos nudos = LeeNudosCombinacion(c, k, etapa);
    if (k > 0)
        for (RegistroBarra& b : barras)
            if (b.ANULA == 0 && b.MENOR != b.MAYOR) RecalculaGeometriaBarra(b, nudos.coordenadas);
    // From a combination's second pass on, its compressed bars bend as beam-columns.
    CompresionesPasada& previa = c.memoria->De<CompresionesPasada>();
    std::vector<double> compresiones = k > 0 ? std::move(previa.N) : std::vector<double>{};
    compresiones.resize(barras.size(), 0.0);
    previa = {k > 0 ? k : -1, {}};

    // The model's own half band, for the general data; the solver's numbering for the matrix.
    std::vector<int> identidad(static_cast<size_t>(N));
    for (int n = 0; n < N; ++n) identidad[static_cast<size_t>(n)] = n;
    const int D = MATPORW::SemibandaNudos(barras, identidad);
    c.generales.D = static_cast<float>(D);
    c.generales.D1 = static_cast<float>(6 * (D + 1));
    const std::vector<int> orden = MATPORW::OrdenBanda(barras, N);

    MATPORW::MatrizBanda K;
    K.neq = 6 * N;
    K.bw = 6 * (MATPORW::SemibandaNudos(barras, orden) + 1);
    K.a = AlmacenBanda(c, static_cast<size_t>(K.neq) * K.bw);
    for (size_t i = 0; i < barras.size(); ++i) {
        const RegistroBarra& b = barras[i];
        if (b.ANULA != 0 || b.MENOR == b.MAYOR) continue;
        analisis_plano::MuestraProgreso(c, "BARRA : " + std::to_string(i));
        const Matriz12 Kb = RigidezBarraEspacial(DaCoeficientes(b, DaLiberaciones(b.ARTICULACION), compresiones[i]),
                                                 EjesLocalesBarra(b));
        int ec[12];
        for (int d = 0; d < 6; ++d) {
            ec[d] = 6 * orden[static_cast<size_t>(b.MENOR)] + d;
            ec[6 + d] = 6 * orden[static_cast<size_t>(b.MAYOR)] + d;
        }
        // Every bar adds its whole matrix: two bars between the same nodes both count.
        for (size_t r = 0; r < 12; ++r)
            for (size_t s = 0; s < 12; ++s)
                if (ec[s] >= ec[r]) K.K(ec[r], ec[s] - ec[r]) += Kb[r][s];
    }
    analisis_espacial::ApoyosEnBanda(K, nudos, orden);

    // Row r of the solver's numbering, K(r, r + j) at r bw + j. A MATK of an
    // earlier run must not stand in for this band.
    AlmacenTrabajo::Borra(c.Ruta(MATK));
    const int bw = K.bw;
    DejaBanda(c, {std::move(K), k});
    EscritorTexto t;
    t.Entero(kCapacidadBloque).FinLinea().Entero(bw).FinLinea().Entero(N).FinLinea();
    for (int n : orden) t.Entero(n).FinLinea();
    GuardaTexto(c, NBAK, t, {etapa});
    COMMESUP::GrabaDatos1(c);
    return "ECUAMET";
}

}  // namespace motor::MATRMETW
