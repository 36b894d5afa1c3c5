#include "engine/loads/building/VIENTO.h"

#include "engine/trabajo/EstadoCalculo.h"

#include <algorithm>

namespace motor::VIENTO {

using namespace CeldasNave;
using namespace norma;

Base LeeBase(const Celdas& c, double esbeltez) {
    Base b;
    const auto zona = ZonaEolica(Letra(c, kZona));
    if (!zona)
        throw ErrorArranque("LeeDatosN. No encuentro linea= 0: la zona eólica de la nave (\"" + Celda(c, kZona) +
                            "\") no es A, B ni C (figura D.1 del DB SE-AE).");
    b.zona = *zona;
    const auto grado = GradoAspereza(Celda(c, kAspereza));
    if (!grado)
        throw ErrorArranque("Falta el grado de aspereza del entorno de la nave (GRADOASPEREZA: I, II, III, IV o V, "
                            "tabla 3.4 del DB SE-AE).");
    b.grado = *grado;
    b.huecos = Letra(c, kHuecos);
    const auto cpi = PresionInterior(b.huecos, esbeltez);
    if (!cpi)
        throw ErrorArranque("Los huecos de la nave (HUECOS \"" + Celda(c, kHuecos) +
                            "\") no son S (sin huecos), P (pocos) ni M (muchos).");
    b.cpi = *cpi;
    return b;
}

// qe/cp = qb·ce(z)   (kp/m², DB SE-AE 3.3.2)
double PresionEstatica(const Base& b, double z) { return norma::PresionEstatica(b.zona, b.grado, z); }

// Net wall pressures qe·(cpe − cpi), the leeward one turned into the wind's direction.
Pared ValoresPared(const Base& b, double qe, double hd) {
    const Paredes cp = CoeficientesParedes(hd);
    Pared p;
    p.total = qe * (cp.barlovento - cp.sotavento);
    p.barloventoA = qe * (cp.barlovento - b.cpi.minimo);
    p.sotaventoA = qe * (b.cpi.minimo - cp.sotavento);
    p.barloventoB = qe * (cp.barlovento - b.cpi.maximo);
    p.sotaventoB = qe * (b.cpi.maximo - cp.sotavento);
    return p;
}

namespace {
// f·strip + (1 − f)·field, each extreme apart.
ParCoeficientes Media(const ParCoeficientes& campo, const ParCoeficientes& franja, double f) {
    return {f * franja.maximo + (1 - f) * campo.maximo, f * franja.minimo + (1 - f) * campo.minimo};
}
}  // namespace

// Net roof pressures qe·(cpe − cpi): A the largest cpe with internal suction, B the smallest with internal pressure.
Faldon ValoresFaldon(const Base& b, double qe, double alfa, Forma forma, Franjas franjas) {
    const ParCoeficientes bar = Media(FaldonBarlovento(alfa), BordeBarlovento(alfa), franjas.borde);
    const ParCoeficientes sot = forma == Forma::UnAgua
                                    ? Media(FaldonOpuesto(alfa), BordeOpuesto(alfa), franjas.borde)
                                    : Media(FaldonSotavento(alfa), BordeSotavento(alfa), franjas.cumbrera);
    // A monopitch roof also meets the wind on its high side: its rising slope takes the worse suction of the two.
    const double barMinimo = forma == Forma::UnAgua ? std::min(bar.minimo, sot.minimo) : bar.minimo;
    Faldon f;
    f.barloventoA = qe * (bar.maximo - b.cpi.minimo);
    f.sotaventoA = qe * (sot.maximo - b.cpi.minimo);
    f.barloventoB = qe * (barMinimo - b.cpi.maximo);
    f.sotaventoB = qe * (sot.minimo - b.cpi.maximo);
    return f;
}

}  // namespace motor::VIENTO
