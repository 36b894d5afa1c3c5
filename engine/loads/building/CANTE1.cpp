/*
 * Reads the shape of a frame from its bars and a flat node table that holds three values a node, x
 * and y being the first two. The direction and slope functions work on one bar, while the roof
 * form and the dimensions scan the whole frame. Nothing is kept between calls. The direction
 * function indexes the table with the bar's end nodes as given, so its caller checks their range
 * first.
 */
#include "engine/loads/building/CANTE1.h"

#include "engine/loads/building/CeldasNave.h"
#include "engine/shell/CALCULO.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace motor::CANTE1 {

using namespace CeldasNave;

bool FijaDireccion(RegistroBarra& b, const std::vector<double>& xy) {
    const double dx = xy[3 * static_cast<size_t>(b.MENOR)] - xy[3 * static_cast<size_t>(b.MAYOR)];
    const double dy = xy[3 * static_cast<size_t>(b.MENOR) + 1] - xy[3 * static_cast<size_t>(b.MAYOR) + 1];
    const double L = std::hypot(dx, dy);
    // Written as a negation so that a NaN length is refused too; b keeps its old SENO and COSENO
    // then.
    if (!(L > 0)) return false;
    b.COSENO = dx / L;
    b.SENO = dy / L;
    return true;
}

float PendienteBarra(double seno, double coseno) {
    // A vertical bar would divide by zero; the tiny cosine makes the quotient huge and the
    // arctangent 90.
    if (coseno == 0) coseno = 1e-18;
    const double grados = std::atan(std::fabs(seno / coseno)) * 180 / std::numbers::pi;
    // Cut, with a guard so that a slope stored as 29.9999999 counts as 30.
    return static_cast<float>(std::trunc(100 * grados + 1e-6) / 100);
}

namespace {

// A sloping bar's rising direction: 1 rising to the right, -1 to the left, 0 level (below 1°) or vertical.
int Subida(const RegistroBarra& b, const std::vector<double>& xy) {
    const double dx = xy[3 * static_cast<size_t>(b.MAYOR)] - xy[3 * static_cast<size_t>(b.MENOR)];
    const double dy = xy[3 * static_cast<size_t>(b.MAYOR) + 1] - xy[3 * static_cast<size_t>(b.MENOR) + 1];
    // The vertical case is tested first because the slope divides by dx. A rise of 1.5 over 10
    // gives 0.15, above the 0.0175 of 1°.
    if (dx == 0 || std::fabs(dy / dx) < std::tan(std::numbers::pi / 180)) return 0;
    return dy / dx > 0 ? 1 : -1;
}

}  // namespace

VIENTO::Forma FormaCubierta(ContextoTrabajo& c, const std::vector<double>& xy) {
    const int n1 = c.generales.Nudos();
    bool derecha = false, izquierda = false;
    for (int i = 0; i < c.generales.Barras(); ++i) {
        RegistroBarra b;
        COMMESUP::Leebarra(c, static_cast<int16_t>(i), b);
        if (b.ANULA != 0 || (b.CLASE != 2 && b.CLASE != 4)) continue;
        if (b.MENOR < 0 || b.MAYOR < 0 || b.MENOR >= n1 || b.MAYOR >= n1)
            throw ErrorMotor("Cante1", CodigoError::FueraDeRango, 0, i);
        const int s = Subida(b, xy);
        derecha = derecha || s == 1;
        izquierda = izquierda || s == -1;
    }
    return derecha && izquierda ? VIENTO::Forma::DosAguas : VIENTO::Forma::UnAgua;
}

Dimensiones DimensionesPortico(ContextoTrabajo& c, const std::vector<double>& xy) {
    const int n1 = c.generales.Nudos();
    double yMin = 1e20, yMax = -1e20, xMin = 1e20, xMax = -1e20, xCumbrera = 0;
    for (int n = 0; n < n1; ++n) {
        const double x = xy[3 * static_cast<size_t>(n)], y = xy[3 * static_cast<size_t>(n) + 1];
        yMin = std::min(yMin, y);
        // Compared before yMax is updated; the strict sign keeps the first of several equally high
        // nodes as the ridge.
        if (y > yMax) xCumbrera = x;
        yMax = std::max(yMax, y);
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
    }
    // Without nodes the limits still hold their starting values, so zeros are returned instead.
    if (n1 <= 0) return {};
    return {yMax - yMin, xMax - xMin, xMin, xCumbrera};
}

}  // namespace motor::CANTE1
