// Mechanical properties of a simple cross-section from its dimensions: a solid
// rectangle, a solid circle, a T and a doubly symmetric I built of rectangles.
// What one row of a section table needs (A, Iz, Wz, Iy, Wy, i1, It, Wpz, Wpy).
#pragma once

#include <optional>

enum class FormaSeccion : int { Rectangular = 0, Circular = 1, T = 2, DobleT = 3 };

// Dimensions in mm, as the user types them. The circle uses b as its diameter.
struct DimensionesSeccion {
    double b = 0;   // width (flange width of T and I; diameter of the circle)
    double h = 0;   // total depth
    double tf = 0;  // flange thickness (T and I)
    double tw = 0;  // web thickness (T and I)
};

// Units as the section tables keep them: h and b in mm, A in cm², I in cm⁴,
// W in cm³, i1 in cm. The plastic moduli are computed only for the I (0 else).
struct CaracteristicasSeccion {
    float h = 0, b = 0, A = 0, Iz = 0, Wz = 0, Iy = 0, Wy = 0, i1 = 0, It = 0, Wpz = 0, Wpy = 0;
};

// 1/k of a rectangle of sides a and b, its torsion constant being L·t³·k
// (L the long side, t the short one). k from the ratio r = L/t, by linear
// interpolation of the classic table (Saint-Venant, as in Roark):
// r 1, 1.5, 2, 3, 6, 10 → k 0.141, 0.196, 0.229, 0.263, 0.299, 0.313; 0.33 beyond 10.
float FactorTorsion(float a, float b);

// The properties of the section, or nothing when a dimension makes no section:
// any used dimension not positive, 2·tf ≥ h for the I (tf ≥ h for the T), or tw > b.
std::optional<CaracteristicasSeccion> CalculaSeccion(FormaSeccion forma, const DimensionesSeccion& d);
