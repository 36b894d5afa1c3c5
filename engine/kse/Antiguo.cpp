#include "engine/kse/Antiguo.h"

#include "engine/trabajo/AccesoTrabajo.h"

#include <cmath>

namespace motor::Antiguo {

using enum FicheroTrabajo;

namespace {

constexpr double kDensidadAcero = 7.85e-6;  // kg/mm³

// The class whose table value (cm) equals a size given in mm; -1 when none does.
int Clase(const std::vector<float>& tabla, int ultima, double milimetros) {
    for (int i = 0; i <= ultima && i < static_cast<int>(tabla.size()); ++i)
        if (std::fabs(tabla[i] * 10.0 - milimetros) < 1e-3) return i;
    return -1;
}

void Suma(std::vector<float>& totales, int clase, double valor) {
    if (clase >= 0 && clase < static_cast<int>(totales.size())) totales[clase] += static_cast<float>(valor);
}

}  // namespace

void LEEPLACAS(const ContextoTrabajo& c, TablaPlacas& t) {
    const int n1 = c.generales.Nudos();
    for (auto& fila : t)
        if (fila.size() < static_cast<size_t>(n1) + 1) fila.resize(static_cast<size_t>(n1) + 1, 0);
    Etiqueta e{"LEEPLACAS"};
    auto l = AbreTexto(c, PLACAS, e);
    if (!l) return;
    for (int n = 0; n < n1 && l->HayDatos(); ++n) {
        const int32_t k = l->Entero32();
        // The node number comes from the file: it must name a node of the table.
        CompruebaIndice(k, static_cast<long long>(t[0].size()), {e.modulo, k});
        for (auto& fila : t) {
            if (!l->HayDatos()) break;
            fila[k] = l->Entero32();
        }
    }
}

void MidePlacasAnclajes(const ContextoTrabajo& c, const std::vector<int32_t>& codigos, const TablasPlacas& tablas,
                        TotalesPlacas& totales) {
    TablaPlacas t;
    LEEPLACAS(c, t);
    totales.pesoPorEspesor.resize(static_cast<size_t>(tablas.ultimaPlaca) + 1, 0);
    totales.longitudAnclajes.resize(static_cast<size_t>(tablas.ultimoAnclaje) + 1, 0);
    totales.numeroAnclajes.resize(static_cast<size_t>(tablas.ultimoAnclaje) + 1, 0);
    const int n1 = std::min<int>(static_cast<int>(codigos.size()), static_cast<int>(t[0].size()));
    auto conPlaca = [&](int n) { return codigos[n] != 0 && t[0][n] != 0; };

    // Plates and, on fixed bases, their two stiffeners, by thickness class.
    for (int n = 0; n < n1; ++n) {
        if (!conPlaca(n)) continue;
        const double L = t[0][n], B = t[1][n], e = t[2][n];
        Suma(totales.pesoPorEspesor, Clase(tablas.espesores, tablas.ultimaPlaca, e), kDensidadAcero * L * B * e);
        if (codigos[n] != 110) {
            const double h = t[3][n], eCartela = t[4][n];
            Suma(totales.pesoPorEspesor, Clase(tablas.espesores, tablas.ultimaPlaca, eCartela),
                 2 * kDensidadAcero * B * h * eCartela);
        }
    }

    // Anchors: count factor in the hundreds of the sixth value, diameter (mm)
    // in the tens of the seventh; length = plate + 50 + 12 d + the eighth value.
    for (size_t i = 0; i < 2 && i < totales.longitudAnclajes.size(); ++i) totales.longitudAnclajes[i] = 0;
    for (int n = 0; n < n1; ++n) {
        if (!conPlaca(n)) continue;
        const int32_t cuantos = t[5][n] / 100;
        const double d = t[6][n] / 10;
        const int clase = Clase(tablas.diametros, tablas.ultimoAnclaje, d);
        if (clase < 0 || cuantos <= 0) continue;
        const double largo = t[2][n] + 50 + 12 * d + t[7][n];
        totales.longitudAnclajes[clase] += static_cast<float>(cuantos * largo);
        totales.numeroAnclajes[clase] += cuantos;
    }
}

}  // namespace motor::Antiguo
