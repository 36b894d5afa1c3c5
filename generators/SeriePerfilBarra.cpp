// The section series of one bar for the purlin check: single profiles as the
// table gives them, and the compound members built from them (two channels or
// angles back to back or boxed, two I sections with battens, double timber
// pieces). Section values in cm, cm², cm³, cm⁴; widths, depths and flange
// widths in mm; separations of the bar in mm.
#include "generators/CorreasCubierta.h"

#include "model/Barra.h"
#include "model/Parametros.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

constexpr int kTamanos = 25;

// Extra values of a size in the table's extra file (d1, d2, d6, d10, d11, d13).
float Dimension(const TTablaPerfil& t, int d, int i) {
    return t.Datos.Dimensiones[static_cast<size_t>(d - 1)][static_cast<size_t>(i)];
}

// A solid rectangle b × h (mm).
TamanoCorrea Rectangulo(double b, double h) {
    TamanoCorrea r;
    if (!(b > 0 && h > 0)) return r;
    r.nombre = plataforma::FormateaNumero("0", b) + "x" + plataforma::FormateaNumero("0", h);
    r.b = b;
    r.h = h;
    r.A = b * h / 100;
    r.Iy = b * h * h * h / 120000;
    r.Wy = r.Iy / (0.05 * h);
    r.Iz = h * b * b * b / 120000;
    r.Wz = r.Iz / (0.05 * b);
    const double m = std::min(b, h), M = std::max(b, h);
    r.It = M * m * m * m * (1 - 0.63 * m / M) / 30000;
    r.claseY = r.claseZ = 1;
    return r;
}

// Battens: the member's shear stiffness S = 2.6/K with batten length a, depth c,
// thickness t, spacing p (mm): K = (p·a/12)·(2p/(40000·Iz) + 12a/(c³·t)); the
// torsion term of the pair 0.004·a·h/(2c/S + 2h/tw) when it exceeds the table's.
void Presillas(const TBarra& b, double h, double tw, TamanoCorrea& t) {
    const double a = b.LARGOPRESILLA, c = b.ALTOPRESILLA, e = b.ESPESORPRESILLA, p = b.SEPPRES;
    if (!(c > 0 && e > 0 && t.Iz > 0 && tw > 0)) return;  // incomplete batten data adds nothing
    const double K = (p * a / 12) * (2 * p / (t.Iz * 40000) + 12 * a / (c * c * c * e));
    if (!(K > 0)) return;
    const double v = 2 * c * K / 2.6 + 2 * h / tw;
    if (v != 0) t.It = std::max(t.It, 4 * a * h * 0.001 / v);
}

// Two equal profiles from one (strong-axis values doubled), the weak axis by the
// parallel axes at distance d (cm) from the pair's centre.
void Pareja(TamanoCorrea& t, double d) {
    t.A *= 2;
    t.Iy *= 2;
    t.Wy *= 2;
    t.Wply *= 2;
    t.It *= 2;
    t.Iz = 2 * t.Iz + t.A * d * d;
    t.Wplz = t.A * std::fabs(d);
}

}  // namespace

void GiraSeccion(TamanoCorrea& t) {
    std::swap(t.Iy, t.Iz);
    std::swap(t.Wy, t.Wz);
    std::swap(t.b, t.h);
    std::swap(t.Wply, t.Wplz);
    std::swap(t.claseY, t.claseZ);
}

SeriePerfilBarra DaSeriePerfilBarra(const TBarra& barra, const TTablaPerfil& tabla) {
    SeriePerfilBarra s;
    if (barra.TIPO < 1) {
        // A variable depth is taken at its mean.
        const double h = barra.TIPOCANTOMADERA != 0 ? (barra.CANTOMAYORMADERA + barra.CANTOMENORMADERA) / 2.0 : barra.CANTO;
        s.tamanos.assign(kTamanos, Rectangulo(barra.ANCHO, h));
        return s;
    }
    s.nombre = Recorta(tabla.Datos.Descripcion);
    s.tamanos = SerieCorrea(tabla);
    int piezas = tabla.Datos.NumeroPiezas, giro = tabla.Datos.Giro;
    std::string codigo = plataforma::AMayusculas(Recorta(tabla.Datos.Disposicion));
    if (barra.PIEZADOBLEMADERA == 1 || barra.PIEZADOBLEMADERA == 2) {
        piezas = 2;
        codigo = "A";
        giro = barra.PIEZADOBLEMADERA == 1 ? 0 : 90;
    } else if (!tabla.Datos.Derivada) {
        return s;  // a table of single profiles
    }
    if (piezas > 1) s.nombre = std::to_string(piezas) + " * " + s.nombre + " (" + codigo + ")";
    const int familia = barra.TIPO;
    const bool girado = giro == 90;
    for (size_t k = 0; k < s.tamanos.size(); ++k) {
        TamanoCorrea& t = s.tamanos[k];
        const int i = static_cast<int>(k);
        const double bf = Dimension(tabla, 2, i) > 0 ? Dimension(tabla, 2, i) : t.b;  // flange width, mm
        const double e = Dimension(tabla, 13, i);                                      // centroid from the back, cm
        double sep = barra.SEPPERF / 10.0;                                             // cm
        if (barra.LARGOPRESILLA != 0) Presillas(barra, Dimension(tabla, 1, i), Dimension(tabla, 6, i), t);
        if (familia == 1 || familia == 3 || familia == 20) {
            // Boxed: toes together (no separation) or backs `sep` apart outside to outside.
            if (sep == 0) {
                Pareja(t, 0.1 * bf - e);
                t.b = 2 * bf;
                t.Wz = t.Iz / (0.1 * t.b);  // over the whole width, as the tables of these members give it
            } else {
                Pareja(t, sep / 2 - e);
                t.Wz = 2 * t.Iz / sep;
                t.b = 10 * sep;
            }
            if (familia == 3) GiraSeccion(t);
            continue;
        }
        if (familia == 2 || familia == 4 || familia == 19) {  // back to back, `sep` between the backs
            Pareja(t, sep / 2 + e);
            t.b = 2 * bf + 10 * sep;
            t.Wz = 20 * t.Iz / t.b;
            if (girado) GiraSeccion(t);
            continue;
        }
        // The arrangement of the header: two I sections with battens or welded, or a double timber piece.
        if (familia >= 14 && familia <= 16) sep = 0;
        if ((familia >= 5 && familia <= 8) || (familia >= 14 && familia <= 16)) sep += 0.1 * bf;
        else if ((familia == 0 || familia > 27) && barra.SEPPERF == 0)
            sep = codigo == "E" ? 0.2 * bf : codigo == "A" ? 0 : 0.1 * bf;
        if (piezas != 2) {
            if (girado) GiraSeccion(t);
            continue;
        }
        double d = 0;
        if (codigo == "A") {
            t.b = 2 * bf + 10 * sep;
            d = (2 * e + sep) / 2;
        } else if (codigo == "E") {
            t.b = 10 * sep;
            d = (sep - 2 * e) / 2;
        } else if (codigo == "S") {
            t.b = 10 * sep + bf;
            d = sep / 2;
        } else {
            // No arrangement: only the strong axis is known to double.
            t.A *= 2, t.Iy *= 2, t.Wy *= 2, t.Wply *= 2, t.It *= 2;
            if (girado) GiraSeccion(t);
            continue;
        }
        Pareja(t, d);
        if (t.b > 0) t.Wz = t.Iz / (0.05 * t.b);
        if (girado) GiraSeccion(t);
    }
    return s;
}

SeriePerfilBarra SerieCorreas(const std::string& carpetaTablas, int numero) {
    TTablaPerfil tabla(carpetaTablas);
    if (tabla.Lee(numero, 1) != 1) return {};
    TBarra correa;
    correa.TIPO = numero;
    return DaSeriePerfilBarra(correa, tabla);
}
