/*
 * Fills two stage tables for the spatial frame: one whose stages take only the context, and one
 * whose stages also take a combination number.
 */
#include "engine/analysis/spatial/AnalisisEspacial.h"

namespace motor {

void RegistraEtapasAnalisisEspacial(TablaEtapas& tabla) {
    tabla.Registra("VECTMET", VECMETW::VECTMET);
    // MATRMET needs a combination number that this table's stages do not receive; 0 stands for the
    // run outside the second-order loop.
    tabla.Registra("MATRMET", [](ContextoTrabajo& c) { return MATRMETW::MATRMET(c, 0); });
    tabla.Registra("ECUAMET", ECUAMETW::ECUAMET);
    tabla.Registra("ESFUMET", ESFUMEW::ESFUMET);
    tabla.Registra("ESFUMETSEGUNDOORDEN", ESFUMEW::EsfumetSegundoOrden);
    tabla.Registra("ENVOLMET", ENVOLMEW::ENVOLMET);
}

void RegistraEtapasCombinacionEspacial(std::map<std::string, EtapaCombinacion>& tabla) {
    tabla["VECTMETSEGUNDOORDEN"] = VECMETWSEGUNDOORDEN::VECTMETSEGUNDOORDEN;
    tabla["MATRMET"] = MATRMETW::MATRMET;
}

}  // namespace motor
