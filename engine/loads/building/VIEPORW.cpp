#include "engine/loads/building/VIEPORW.h"

#include "engine/loads/building/VIENTO.h"
#include "engine/shell/EstadoCalculo.h"
#include "engine/shell/SIMPLIF.h"
#include "engine/shell/TextoTrabajo.h"

namespace motor::VIEPORW {

using namespace CeldasNave;

DatosCorreas VientoNave(const Celdas& c) {
    const char zona = Letra(c, kZona), situacion = Letra(c, kSituacion), huecos = Letra(c, kHuecos);
    const auto fila = VIENTO::FilaPared(zona, situacion);
    const auto grupos = VIENTO::GruposDeHuecos(huecos);
    if (!fila || !grupos) throw ErrorArranque("Algún dato es erróneo. Compruébelo.");
    const float h = Numero(c, kAlturaParedes), H = Numero(c, kAlturaCumbrera), alfa = Numero(c, kAngulo);
    if (!(h >= 0 && h <= VIENTO::kAlturaMaximaPared))
        throw ErrorArranque("La altura de las paredes (" + Recorta(TextoNumero(h)) +
                            " m) queda fuera de la tabla de viento de paredes, que llega a 24 m.");
    DatosCorreas d;
    d.CARGAVIENTOPAREDES = VIENTO::InterpolaPresionPared(*fila, h);
    const auto a = VIENTO::InterpolaFaldon(grupos->a, zona, situacion, H, alfa);
    if (!a)
        throw ErrorArranque("La altura de cumbrera (" + Recorta(TextoNumero(H)) +
                            " m) supera la última altura de la tabla de viento en faldones para la zona " +
                            std::string(1, zona) + " y la situación " + std::string(1, situacion) + " (" +
                            Recorta(TextoNumero(VIENTO::AlturaMaximaFaldon(zona, situacion))) + " m).");
    d.PRESIONVIENTOABARLOVENTO = a->pendiente;
    d.SUCCIONVIENTOABARLOVENTO = a->cero;
    if (grupos->b) {
        const auto b = VIENTO::InterpolaFaldon(*grupos->b, zona, situacion, H, alfa);
        d.PRESIONVIENTOBBARLOVENTO = b->pendiente;
        d.SUCCIONVIENTOBBARLOVENTO = b->cero;
    }
    return d;
}

void Viepor2(ContextoTrabajo& c) {
    float peso = 0;
    Celdas celdas;
    SIMPLIF::LeeNAVTIP(c, peso, celdas);
    SIMPLIF::GrabaCorreas(c, VientoNave(celdas));
}

}  // namespace motor::VIEPORW
