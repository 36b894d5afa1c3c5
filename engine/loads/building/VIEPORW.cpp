/*
 * Turns the hall's data cells into one set of wind values, chaining VIENTO's steps from
 * slenderness to static pressure to wall and slope values, and stores them through SIMPLIF.
 */
#include "engine/loads/building/VIEPORW.h"

#include "engine/comun/SIMPLIF.h"

namespace motor::VIEPORW {

using namespace CeldasNave;

DatosCorreas VientoNave(const Celdas& c, VIENTO::Forma forma) {
    const double H = Numero(c, kAlturaCumbrera), d = Numero(c, kLuz), alfa = Numero(c, kAngulo);
    // Without a span the slenderness is taken at its most unfavourable.
    const double hd = d > 0 ? H / d : 5.0;
    const VIENTO::Base b = VIENTO::LeeBase(c, hd);
    const double qe = VIENTO::PresionEstatica(b, H);
    const VIENTO::Pared p = VIENTO::ValoresPared(b, qe, hd);
    // No strip shares are passed, so both slopes take the field coefficients alone.
    const VIENTO::Faldon f = VIENTO::ValoresFaldon(b, qe, alfa, forma);
    DatosCorreas r;
    r.CARGAVIENTOPAREDES = static_cast<float>(p.total);
    // PRESION fields hold the windward slope and SUCCION fields the leeward one, whatever the
    // sign.
    r.PRESIONVIENTOABARLOVENTO = static_cast<float>(f.barloventoA);
    r.SUCCIONVIENTOABARLOVENTO = static_cast<float>(f.sotaventoA);
    r.PRESIONVIENTOBBARLOVENTO = static_cast<float>(f.barloventoB);
    r.SUCCIONVIENTOBBARLOVENTO = static_cast<float>(f.sotaventoB);
    return r;
}

void Viepor2(ContextoTrabajo& c, VIENTO::Forma forma) {
    float peso = 0;
    Celdas celdas;
    SIMPLIF::LeeNAVTIP(c, peso, celdas);
    // VientoNave runs first, so its ErrorArranque leaves the stored record untouched.
    SIMPLIF::GrabaCorreas(c, VientoNave(celdas, forma));
}

}  // namespace motor::VIEPORW
