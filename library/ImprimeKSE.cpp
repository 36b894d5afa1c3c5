// A structure file as a simple line drawing on a page: bars as lines, nodes as
// small circles with their numbers above, bar numbers at the midpoints and a
// small circle near each hinged bar end, fitted to 90 % of the page.
#include "library/ImprimeKSE.h"

#include "library/FerriscaDLL8.h"
#include "library/PantallaFerrisca.h"
#include "library/ParteVentanas.h"

#include "model/Estructura.h"
#include "model/Geometria.h"
#include "model/Registro.h"
#include "platform/ui/Impresora.h"
#include "viewer/FiltroDinamico.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The hinge type of a bar (1 first end, 2 second end, 3 both) as the hinges of its two ends.
struct Rotulas {
    // Both false means a bar without hinges, which gets no hinge circle.
    bool inicio = false, fin = false;
};
// Type 3 sets both ends, and a value outside 1 to 3, such as 0, sets neither.
Rotulas RotulasDe(int tipo) { return {tipo == 1 || tipo == 3, tipo == 2 || tipo == 3}; }

// Ellipse takes the corners of the bounding box, so the centre and radius are turned into a square
// of side 2r.
void Circulo(plataforma::Lienzo& l, int x, int y, int r) { l.Ellipse(x - r, y - r, x + r, y + r); }

// Works in passes whose order matters: project the nodes and take their extents, choose the world
// window, convert to page units, then draw bars, node circles and numbers. Later passes paint over
// earlier ones.
void Dibuja(const SuperficieFerrisca& s, const TTodaLaEstructura& E, int vista, int tamano, bool numeros) {
    plataforma::Lienzo& l = *s.lienzo;
    const plataforma::Pluma plumaAntes = l.pluma;
    const plataforma::Brocha brochaAntes = l.brocha;
    // The solid white fill lets a circle hide the stretch of bar under it, so nodes and hinges
    // read as open rings.
    l.brocha = {0xFFFFFF, plataforma::EstiloBrocha::Solido};
    l.pluma = {0x000000, 1, plataforma::EstiloPluma::Solido, plataforma::ModoPluma::Copia};

    TPUNTODEVISTA V;
    // A nonzero vista selects the oblique projection with these angles; 0 keeps the default point
    // of view.
    if (vista != 0) V.CABALLERA = true, V.ALFA = 135, V.REDUCCION = 0.74f;
    // R begins at (0, 0) and the margins are added after conversion, in enPagina. On a surface
    // 1000 wide, mx is 50 and R is 900 wide, so the drawing lies between 50 and 950.
    const int mx = static_cast<int>(0.05 * s.ancho), my = static_cast<int>(0.05 * s.alto);
    const TRectanguloPantalla R{0, 0, static_cast<int>(0.9 * s.ancho), static_cast<int>(0.9 * s.alto)};
    const double anchoR = R.Right - R.Left, altoR = R.Bottom - R.Top;

    // Extents of the projected nodes (single precision, as the drawing keeps them).
    std::vector<TPunto> proyectados(static_cast<size_t>(E.TotalNudos()));
    // The limits start inverted so that the first node replaces all four. Without nodes they stay
    // inverted, but then no point is converted with them.
    float minX = 1e20f, minY = 1e20f, maxX = -1e20f, maxY = -1e20f;
    for (int i = 0; i < E.TotalNudos(); ++i) {
        ProyectaNudo(E.Nudo(i), proyectados[static_cast<size_t>(i)], V);
        const float x = static_cast<float>(proyectados[i].X), y = static_cast<float>(proyectados[i].Y);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // The world window centred on the structure with the page's proportions.
    double dx = maxX - minX, dy = maxY - minY;
    // Nodes in one vertical or horizontal line have no extent in one direction; 1 stands in for it
    // to avoid dividing by zero below.
    if (dx == 0) dx = 1;
    if (dy == 0) dy = 1;
    double sx = anchoR / dx, sy = altoR / dy;
    // A surface too small to leave any width or height gives scale 0, by which the window size
    // would be divided.
    if (sx == 0) sx = 1;
    if (sy == 0) sy = 1;
    // The smaller scale lets both directions fit without distortion. A 20 by 5 structure on a 900
    // by 1200 area gives 45 and 240; with 45 the window measures 20 by 26.67 around the
    // structure's centre.
    const double esc = std::min(sx, sy), cx = (double(minX) + maxX) / 2, cy = (double(minY) + maxY) / 2;
    TLIMITESZOOM ventana;
    ventana.MINX = static_cast<float>(cx - anchoR / esc / 2), ventana.MAXX = static_cast<float>(cx + anchoR / esc / 2);
    ventana.MINY = static_cast<float>(cy - altoR / esc / 2), ventana.MAXY = static_cast<float>(cy + altoR / esc / 2);
    // The limits can still coincide when the area has no width or height, or after rounding to
    // float.
    if (ventana.MAXX == ventana.MINX) ventana.MAXX = ventana.MINX + 1;
    if (ventana.MAXY == ventana.MINY) ventana.MAXY = ventana.MINY + 1;

    struct Pixel {
        int x, y;
    };
    auto enPagina = [&](TPunto p) {
        TPunto salida;
        ConviertePuntoAPantalla(ventana, p, salida, R);
        return Pixel{static_cast<int>(p.X) + mx, static_cast<int>(p.Y) + my};
    };
    std::vector<Pixel> nudos;
    nudos.reserve(proyectados.size());
    for (const TPunto& p : proyectados) nudos.push_back(enPagina(p));
    // Bars refer to their nodes by pointer, while the page positions are kept by index. The result
    // is -1 for a pointer that is not among the structure's nodes.
    auto indice = [&](const TNudo* n) {
        for (int i = 0; i < E.TotalNudos(); ++i)
            if (E.Nudo(i) == n) return i;
        return -1;
    };
    struct Extremos {
        Pixel a, b;
    };
    std::vector<Extremos> barras;
    for (int i = 0; i < E.TotalBarras(); ++i) {
        const TBarra* b = E.Barra(i);
        const int ia = indice(b->NudoI), ib = indice(b->NudoJ);
        if (b->ANULA != 0 || ia < 0 || ib < 0) {
            // The placeholder keeps barras[i] in step with E.Barra(i), on which the bar-number
            // loop relies.
            barras.push_back({{0, 0}, {0, 0}});
            continue;
        }
        const Pixel a = nudos[ia], c = nudos[ib];
        barras.push_back({a, c});
        l.MoveTo(a.x, a.y);
        l.LineTo(c.x, c.y);
        const double L = std::hypot(double(c.x - a.x), double(c.y - a.y));
        // The hinge circle scales with the drawn bar. From x = 100 to x = 500 the radius is 20 and
        // the centres fall at 180 and 420, a fifth of the length in from the ends.
        const int r = static_cast<int>(0.05 * L);
        const Rotulas rot = RotulasDe(b->ARTICULACION);
        if (rot.inicio) Circulo(l, static_cast<int>(a.x + 0.2 * (c.x - a.x)), static_cast<int>(a.y + 0.2 * (c.y - a.y)), r);
        if (rot.fin) Circulo(l, static_cast<int>(c.x + 0.2 * (a.x - c.x)), static_cast<int>(c.y + 0.2 * (a.y - c.y)), r);
    }
    // tamano is the node circle's diameter in surface units; integer halving makes 7 a radius of
    // 3.
    const int r = tamano / 2;
    for (const Pixel& p : nudos) Circulo(l, p.x, p.y, r);
    for (int i = 0; i < E.TotalNudos() && numeros; ++i) {
        const std::string t = std::to_string(E.Nudo(i)->NUMERO);
        const Pixel p = nudos[i];
        // Centred on the node and raised by the text height, the radius and one unit: height 12
        // and radius 4 put it 17 units up, just clear of the circle.
        l.TextOut(p.x - l.TextWidth(t) / 2, p.y - (l.TextHeight(t) + r + 1), t);
    }
    for (int i = 0; i < E.TotalBarras() && numeros; ++i) {
        const TBarra* b = E.Barra(i);
        if (b->ANULA != 0 || !b->NudoI || !b->NudoJ) continue;
        const std::string t = std::to_string(b->NUMERO);
        const Pixel m{(barras[i].a.x + barras[i].b.x) / 2, (barras[i].a.y + barras[i].b.y) / 2};
        l.TextOut(m.x - l.TextWidth(t) / 2, m.y - l.TextHeight(t) / 2, t);
    }
    // The canvas belongs to the caller, so it gets its own pen and brush back.
    l.pluma = plumaAntes;
    l.brocha = brochaAntes;
}

}  // namespace

namespace ferrisca {

// Does nothing without a canvas or a file name. Exceptions stop here because the exported
// ImprimeKSE calls this on behalf of callers that may not be C++.
void DibujaKSE(SuperficieFerrisca& superficie, const char* fichero, int vista, int tamano, bool numeros) {
    if (!superficie.lienzo || !fichero) return;
    try {
        // An unreadable file gives an empty structure and a blank page; its complaints go to the error log.
        TTodaLaEstructura E;
        E.LeeFichero(fichero);
        Dibuja(superficie, E, vista, tamano, numeros);
    } catch (...) {
    }
}

}  // namespace ferrisca

extern "C" {

void ImprimeKSE(SuperficieFerrisca* superficie, const char* fichero, int vista, int tamano) {
    if (superficie) ferrisca::DibujaKSE(*superficie, fichero, vista, tamano, true);
}

// Returns 1 only once the document has been finished; the other paths set an error text and fall
// through to the message at the end. The 1 speaks for the print job, not for the reading of the
// structure, since DibujaKSE keeps its failures to itself.
int ImprimeKSECompleto(const char* fichero, int vista, int tamano) {
    std::string error;
    try {
        // Asked before a document is opened, because this call also creates the application object
        // when there is none yet.
        if (!ferrisca::HayVentanas()) {
            error = "No es posible imprimir: no hay pantalla.";
        } else {
            std::string destino;
            ::LeeConfiguracion("Impresora", destino);
            plataforma::DocumentoImpresion documento(destino, fichero ? fichero : "");
            if (!documento.Abierto()) {
                error = documento.Error();
            } else {
                // The surface only borrows the document's page, so it must not outlive documento.
                SuperficieFerrisca s{&documento.Pagina(), documento.Ancho(), documento.Alto()};
                ImprimeKSE(&s, fichero, vista, tamano);
                if (documento.Termina()) return 1;
                error = "No se ha podido terminar la impresi\xF3n.";
            }
        }
    } catch (...) {
        error = "No se ha podido imprimir la estructura.";
    }
    // The message goes through the core's table, which can put it on the terminal when there is no
    // window.
    ferrisca::Nucleo().mensaje(error.c_str(), "Imprimir", 2);
    return 0;
}

}  // extern "C"
