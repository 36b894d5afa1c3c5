// The bars of a footing's bottom (or top) steel: which bars give an area that
// the footing stage decided, one choice for the listing and the drawing, so
// that both say the same. No Qt.
#pragma once

#include <string>

namespace norma {

// Bar diameters a footing takes, mm (EHE-08 58.8.2: no bar under 12 mm).
inline constexpr int kDiametrosZapata[] = {12, 16, 20, 25};
// Spacing of a footing's bars, m: at most 0.30 (EHE-08 58.8.2), at least 0.10
// so that the concrete passes.
inline constexpr double kSeparacionMaximaZapata = 0.30, kSeparacionMinimaZapata = 0.10;
// The outer bars stand this far inside each side of the footing, m.
inline constexpr double kRetranqueoBarrasZapata = 0.10;

struct BarrasZapata {
    int numero = 0;        // bars; 0 when the area is 0
    int diametro = 0;      // mm
    double separacion = 0; // m between bar axes; 0 with one bar
    // The bars' area, m².
    double Area() const;
};

// The fewest bars of the smallest diameter that give at least `area` (m²)
// across `ancho` (m) with a spacing within the limits; a spacing below the
// minimum goes up a diameter, the largest diameter keeps its count. An area
// of 0 (or below) is no bars.
BarrasZapata EligeBarrasZapata(double area, double ancho);

// "12%%c16": the count, the diameter sign as drawings write it, the diameter.
std::string TextoBarrasZapata(const BarrasZapata& b, const char* signoDiametro);

}  // namespace norma
