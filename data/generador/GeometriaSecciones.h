// Cross-section properties from the outline of a section: the shapes of the
// product standards (rolled I and H, channels, angles, tees, hollow sections)
// drawn as polygons with their root, toe and corner radii, and integrated
// exactly over the polygon (Green's theorem). Lengths in mm throughout.
#pragma once

#include <string>
#include <vector>

namespace generador {

struct PuntoPlano {
    double x = 0, y = 0;
};
// A corner of an outline, rounded with radius r (0: sharp).
struct Vertice {
    double x = 0, y = 0, r = 0;
};
using Contorno = std::vector<PuntoPlano>;

// The polygon of the outline, each rounded corner replaced by its arc
// (tangent to both sides) cut into `segmentos` chords.
Contorno Redondea(const std::vector<Vertice>& vertices, int segmentos = 180);

// Properties of a region bounded by contours: the outer one counter-clockwise,
// holes clockwise. x across the width b, y along the depth h.
struct PropiedadesPlanas {
    double A = 0;             // mm²
    double xc = 0, yc = 0;    // centroid
    double Ix = 0, Iy = 0;    // about the centroidal axes parallel to x and y, mm⁴
    double Ixy = 0;           // product of inertia about the centroid
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    double Wplx = 0, Wply = 0;  // plastic moduli about the equal-area axes, mm³
    double Imin = 0;            // least principal second moment, mm⁴
    double tanAlfa = 0;         // tan of the angle of the principal axes to x, 0..1
};
PropiedadesPlanas Integra(const std::vector<Contorno>& contornos);

// Families of sections of the product standards.
enum class Familia {
    DobleT, DobleTInclinada, U, Angulo, T, HuecaRectLaminada, HuecaRectConformada, HuecaCircular,
    RectanguloMacizo,  // sawn and glued laminated timber: b × h, strong axis along h
};

// One size as given by the standard (mm). Unused fields stay 0.
struct Dimensiones {
    std::string nombre;
    double h = 0, b = 0, tw = 0, tf = 0, r1 = 0, r2 = 0;
};

// Everything a table row needs, in the table's units: A cm², I cm⁴, W cm³,
// Iw cm⁶, radii and positions cm, dimensions mm.
struct FilaSeccion {
    double A = 0, Iz = 0, Wz = 0, Iy = 0, Wy = 0, b = 0, i1 = 0, h = 0, tw = 0, It = 0, tanAlfa = 0;
    double tf = 0, hLibre = 0, r = 0, sepAlmas = 0, Wpz = 0, Wpy = 0, Iw = 0, e = 0, centroCortante = 0;
    int claseCompresion = 0, claseFlexionZ = 0, claseFlexionY = 0;
};

// Properties of one size; throws std::invalid_argument for impossible dimensions.
FilaSeccion CalculaSeccion(Familia f, const Dimensiones& d);

// ε of the section classes: the tables give the classes for S355, which also
// holds on the safe side for the lower grades.
double Epsilon();

}  // namespace generador
