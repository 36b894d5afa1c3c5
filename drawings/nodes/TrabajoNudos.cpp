/*
 * Keeps bars and node points in vectors indexed by their own numbers, which grow when a higher
 * number is written. Reading a bar outside the table throws, whereas an unknown node quietly
 * yields a default point.
 */
#include "drawings/nodes/TrabajoNudos.h"

#include <cmath>

namespace DetallesNudos {

int ClaseDibujoBarra(int clase) { return clase == 4 || clase == 5 ? 2 : clase; }

float EntradaExtremo(int barra, int extremo) { return static_cast<float>(barra + 0.1 * extremo); }

int BarraDeEntrada(float v) { return static_cast<int>(std::trunc(v)); }

int ExtremoDeEntrada(float v) {
    const float parte = v - std::floor(v);
    // The added 0.1 absorbs float rounding: bar 12, end 2 is stored as about 12.1999998, so the
    // fraction gives 1.999998, then 2.099998, truncated to 2.
    return static_cast<int>(std::trunc(parte * 10.0f + 0.1f));
}

void AlmacenBarras::Graba(int i, const RegistroBarraNudo& r) {
    if (i < 0 || i > kNumeroMaximo)
        throw EErrorDibujoNudos("La barra " + std::to_string(i) + " está fuera de los límites del dibujo de nudos.");
    // Growing may move the records, which invalidates references obtained from Registro; code that
    // writes while holding a bar needs the copy from Lee.
    if (i >= Tamano()) barras_.resize(static_cast<size_t>(i) + 1);
    barras_[static_cast<size_t>(i)] = r;
}

RegistroBarraNudo AlmacenBarras::Lee(int i) const { return Registro(i); }

const RegistroBarraNudo& AlmacenBarras::Registro(int i) const {
    if (i < 0 || i >= Tamano())
        throw EErrorDibujoNudos("El dibujo de nudos no tiene la barra " + std::to_string(i) + ".");
    return barras_[static_cast<size_t>(i)];
}

bool AlmacenBarras::Existe(int i) const {
    return i >= 0 && i < Tamano() && !barras_[static_cast<size_t>(i)].Seccion.empty();
}

void AlmacenBarras::Vacia(int n) { barras_.assign(static_cast<size_t>(n < 0 ? 0 : n), RegistroBarraNudo{}); }

TPunto DatosNudos::Punto(int nudo) const {
    if (nudo < 0 || nudo >= static_cast<int>(puntos.size())) return TPunto{};
    return puntos[static_cast<size_t>(nudo)];
}

void DatosNudos::FijaPunto(int nudo, const TPunto& p) {
    if (nudo < 0 || nudo > kNumeroMaximo)
        throw EErrorDibujoNudos("El nudo " + std::to_string(nudo) + " está fuera de los límites del dibujo de nudos.");
    // Skipped numbers get default points, indistinguishable afterwards from nodes set at the
    // origin.
    if (nudo >= static_cast<int>(puntos.size())) puntos.resize(static_cast<size_t>(nudo) + 1);
    puntos[static_cast<size_t>(nudo)] = p;
}

}  // namespace DetallesNudos
