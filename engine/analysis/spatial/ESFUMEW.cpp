// End forces of the bars of a spatial frame from the node displacements, in
// the bars' local axes, and the sums of the end forces at each node in global
// axes (FUAPO1), for every load case; and the same per combination on the
// converged displacements of the second-order loop.
#include "engine/analysis/spatial/AnalisisEspacial.h"
#include "engine/analysis/spatial/BandaEspacial.h"

#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"

#include <filesystem>

namespace motor::ESFUMEW {

using enum FicheroTrabajo;
using namespace analisis_espacial;

namespace {

// End forces of bar b for the displacements of slot `ranura`, less its fixed-end
// values of record `registro`; the node sums of slot `ranura` grow by them.
// `compresion`: second order's, with which the bar bends as a beam-column.
void EsfuerzosBarra(const RegistroBarra& b, const std::vector<TablaComponentes>& desplazamientos, int ranura,
                    size_t registro, std::vector<RegistroEsfuerzosBarra>& e1, std::vector<RegistroEsfuerzosBarra>& e2,
                    std::vector<TablaComponentes>& sumas, double compresion = 0) {
    const EjesLocales ejes = EjesLocalesBarra(b);
    const CoeficientesBarra k = DaCoeficientes(b, DaLiberaciones(b.ARTICULACION), compresion);
    const TablaComponentes& di = desplazamientos.at(static_cast<size_t>(b.MENOR));
    const TablaComponentes& dj = desplazamientos.at(static_cast<size_t>(b.MAYOR));
    std::array<double, 12> d{};
    for (size_t j = 0; j < 6; ++j) {
        d[j] = di[j][static_cast<size_t>(ranura)];
        d[6 + j] = dj[j][static_cast<size_t>(ranura)];
    }
    std::array<double, 12> F = EsfuerzosRigidez(k, ejes, d);
    RegistroEsfuerzosBarra& r1 = e1.at(registro);
    RegistroEsfuerzosBarra& r2 = e2.at(registro);
    for (size_t j = 0; j < 6; ++j) {
        r1[j] = static_cast<float>(F[j] - r1[j]);
        r2[j] = static_cast<float>(F[6 + j] - r2[j]);
        F[j] = r1[j];
        F[6 + j] = r2[j];
    }
    SumaFuerzasANudos(F, ejes, sumas.at(static_cast<size_t>(b.MENOR)), sumas.at(static_cast<size_t>(b.MAYOR)), ranura);
}

struct Entrada {
    int N = 0, H = 0;
    std::vector<RegistroBarra> barras;
    std::vector<TablaComponentes> desplazamientos, sumas;
    std::vector<RegistroEsfuerzosBarra> e1, e2;
};

Entrada Lee(ContextoTrabajo& c, const char* etapa) {
    COMMESUP::LEEDATOS1(c);
    analisis_plano::MuestraProgreso(c, "PROGRAMA 7. CICLO :" + TextoImpresion(c.generales.DD[7] + 1, 7));
    Entrada e;
    e.N = c.generales.Nudos();
    e.H = CasosDeCarga(c, etapa);
    e.barras = LeeBarrasEspaciales(c, e.N, etapa);
    e.desplazamientos = LeeCarnu11Todos(c, e.N);
    const size_t registros = e.barras.size() * static_cast<size_t>(e.H);
    e.e1 = analisis_plano::LeeEsfuerzosTodos(c.Ruta(ESFUE1), registros, {"LeeEsfue1Doravex"});
    e.e2 = analisis_plano::LeeEsfuerzosTodos(c.Ruta(ESFUE2), registros, {"LeeEsfue2Doravex"});
    e.sumas.assign(static_cast<size_t>(e.N), TablaComponentes{});
    return e;
}

void Graba(ContextoTrabajo& c, const Entrada& e) {
    analisis_plano::GrabaEsfuerzosTodos(c.Ruta(ESFUE1), e.e1, {"GrabaEsfue1Doravex"});
    analisis_plano::GrabaEsfuerzosTodos(c.Ruta(ESFUE2), e.e2, {"GrabaEsfue2Doravex"});
    const std::filesystem::path f = c.Ruta(FUAPO1);
    AlmacenTrabajo::Borra(f);
    EscribeBloque(f, 0, std::string_view(reinterpret_cast<const char*>(e.sumas.data()), kLargoComponentes * e.sumas.size()),
                  {"GrabaFuapo1"});
    COMMESUP::GrabaDatos1(c);
}

}  // namespace

std::string ESFUMET(ContextoTrabajo& c) {
    Entrada e = Lee(c, "ESFUMET");
    for (size_t b = 0; b < e.barras.size(); ++b) {
        analisis_plano::MuestraProgreso(c, "Determinando esfuerzos en la barra :" + std::to_string(b));
        const RegistroBarra& r = e.barras[b];
        if (r.ANULA != 0 || r.MENOR == r.MAYOR) continue;
        for (int h = 0; h < e.H; ++h)
            EsfuerzosBarra(r, e.desplazamientos, h, b * static_cast<size_t>(e.H) + h, e.e1, e.e2, e.sumas);
    }
    Graba(c, e);
    return "ENVOLMET";
}

std::string EsfumetSegundoOrden(ContextoTrabajo& c) {
    const char* etapa = "EsfumetSegundoOrden";
    // The loop is over: its band storage and kept factor are not needed again.
    LiberaBandas(c);
    Entrada e = Lee(c, etapa);
    const int C = std::min<int>(std::max<int>(c.generales.T7, 0), e.H);
    for (int m = 0; m < C; ++m) {
        // Each combination on its own converged geometry; the run's node count stays.
        const TablasNudos nudos = LeeNudosCombinacion(c, m + 1, etapa);
        std::vector<RegistroBarra> barras = e.barras;
        for (RegistroBarra& r : barras)
            if (r.ANULA == 0 && r.MENOR != r.MAYOR) RecalculaGeometriaBarra(r, nudos.coordenadas);
        const std::vector<double> N = c.generales.MODOCALCULO == 2 ? CompresionesBarras(barras, e.desplazamientos, m)
                                                                   : std::vector<double>(barras.size(), 0.0);
        for (size_t b = 0; b < barras.size(); ++b) {
            const RegistroBarra& r = barras[b];
            if (r.ANULA != 0 || r.MENOR == r.MAYOR) continue;
            EsfuerzosBarra(r, e.desplazamientos, m, b * static_cast<size_t>(e.H) + m, e.e1, e.e2, e.sumas, N[b]);
        }
    }
    Graba(c, e);
    return "ENVOLMET";
}

}  // namespace motor::ESFUMEW
