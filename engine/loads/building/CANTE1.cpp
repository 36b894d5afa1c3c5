#include "engine/loads/building/CANTE1.h"

#include "engine/loads/building/CeldasNave.h"
#include "engine/loads/building/VIENTO.h"
#include "engine/shell/CALCULO.h"
#include "engine/shell/COMMESUP.h"
#include "engine/shell/EstadoCalculo.h"
#include "engine/shell/TextoTrabajo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace motor::CANTE1 {

using namespace CeldasNave;

bool FijaDireccion(RegistroBarra& b, const std::vector<double>& xy) {
    const double dx = xy[3 * static_cast<size_t>(b.MENOR)] - xy[3 * static_cast<size_t>(b.MAYOR)];
    const double dy = xy[3 * static_cast<size_t>(b.MENOR) + 1] - xy[3 * static_cast<size_t>(b.MAYOR) + 1];
    const double L = std::hypot(dx, dy);
    if (!(L > 0)) return false;
    b.COSENO = dx / L;
    b.SENO = dy / L;
    return true;
}

float PendienteBarra(double seno, double coseno) {
    if (coseno == 0) coseno = 1e-18;
    const double grados = std::atan(std::fabs(seno / coseno)) * 180 / std::numbers::pi;
    // Cut, with a guard so that a slope stored as 29.9999999 counts as 30.
    return static_cast<float>(std::trunc(100 * grados + 1e-6) / 100);
}

void Cante1(ContextoTrabajo& c, const std::vector<double>& xy, const Factores& factores) {
    const int n1 = c.generales.Nudos(), n0 = c.generales.Barras();
    double minimo = 1e20;
    for (int n = 0; n < n1; ++n) minimo = std::min(minimo, xy[3 * static_cast<size_t>(n) + 1]);
    auto altura = [&](int n) { return static_cast<float>(xy[3 * static_cast<size_t>(n) + 1] - minimo); };

    float peso = 0;
    Celdas celdas;
    SIMPLIF::LeeNAVTIP(c, peso, celdas);
    const char zona = Letra(celdas, kZona), situacion = Letra(celdas, kSituacion);
    const auto fila = VIENTO::FilaPared(zona, situacion);
    const auto grupos = VIENTO::GruposDeHuecos(Letra(celdas, kHuecos));
    if (!fila || !grupos) throw ErrorArranque("Algún dato es erróneo. Compruébelo.");

    CALCULO::TablasViento t;
    for (auto& v : t) v.assign(static_cast<size_t>(std::max(n0, 1)), 0.0f);
    for (int i = 0; i < n0; ++i) {
        RegistroBarra b;
        COMMESUP::Leebarra(c, static_cast<int16_t>(i), b);
        const size_t k = static_cast<size_t>(i);
        if (b.MENOR < 0 || b.MAYOR < 0 || b.MENOR >= n1 || b.MAYOR >= n1)
            throw ErrorMotor("Cante1", CodigoError::FueraDeRango, 0, i);
        if (!FijaDireccion(b, xy) && b.ANULA == 0)
            throw ErrorArranque("La barra " + std::to_string(i) + " tiene longitud nula.");
        const float H = std::max(altura(b.MENOR), altura(b.MAYOR));
        const std::string nombre = "La barra " + std::to_string(i) + " ";
        if (b.ANULA == 0 && b.CLASE == 1) {
            if (H > VIENTO::kAlturaMaximaPared)
                throw ErrorArranque(nombre + "(pilar) llega a " + Recorta(TextoNumero(H)) +
                                    " m: la tabla de viento de paredes llega a 24 m.");
            t[0][k] = VIENTO::InterpolaPresionPared(*fila, H);
        } else if (b.ANULA == 0 && (b.CLASE == 2 || b.CLASE == 4)) {
            const float alfa = PendienteBarra(b.SENO, b.COSENO);
            const VIENTO::GrupoFaldon hipotesis[2] = {grupos->a, grupos->b.value_or(grupos->a)};
            for (int h = 0; h < (grupos->b ? 2 : 1); ++h) {
                const auto v = VIENTO::InterpolaFaldon(hipotesis[h], zona, situacion, H, alfa);
                if (!v)
                    throw ErrorArranque(nombre + "(faldón) llega a " + Recorta(TextoNumero(H)) +
                                        " m, sobre la última altura de la tabla de viento en faldones para la zona " +
                                        std::string(1, zona) + " y la situación " + std::string(1, situacion) + " (" +
                                        Recorta(TextoNumero(VIENTO::AlturaMaximaFaldon(zona, situacion))) + " m).");
                t[1 + 2 * static_cast<size_t>(h)][k] = v->pendiente;
                t[2 + 2 * static_cast<size_t>(h)][k] = v->cero;
            }
        }
        for (size_t f = 0; f < 5; ++f) t[f][k] *= factores[4 + f];
        CALCULO::GrabaBARVIE(c, static_cast<int16_t>(i), t);
    }
}

}  // namespace motor::CANTE1
