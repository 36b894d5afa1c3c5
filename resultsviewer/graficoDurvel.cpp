/*
 * Adds rectangles with a wrapped label to the chart. Rectangulo builds an entity with the working
 * canvas and hands it to Registra; Representa turns its world corners into pixels, draws the box
 * and fits the label inside; Desplaza shifts the corners. Both overrides run the base version
 * first, then act on rectangles alone.
 */
#include "resultsviewer/graficoDurvel.h"

#include <algorithm>
#include <cmath>

// Sorting each axis lets the caller give any two opposite corners: (10, 20) and (0, 0) become
// Esquina1 (0, 0) and Esquina2 (10, 20).
RECTANGULO_GRAFBASE::RECTANGULO_GRAFBASE(const TCanvasCompleto& c, double x1, double y1, double x2, double y2,
                                         float tamano, std::string etiqueta)
    : ENTIDAD_BASICA_GRAFBASE(c), Esquina1{std::min(x1, x2), std::min(y1, y2)},
      Esquina2{std::max(x1, x2), std::max(y1, y2)}, TamanoEtiqueta(tamano), Etiqueta(std::move(etiqueta)) {}

void TGraficoDurvel::Rectangulo(double x1, double y1, double x2, double y2, float tamanoEtiqueta,
                                const std::string& etiqueta) {
    Registra(std::make_unique<RECTANGULO_GRAFBASE>(CanvasTrabajo, x1, y1, x2, y2, tamanoEtiqueta, etiqueta));
}

void TGraficoDurvel::Representa(ENTIDAD_BASICA_GRAFBASE& entidad) {
    TGrafico::Representa(entidad);
    auto* r = dynamic_cast<RECTANGULO_GRAFBASE*>(&entidad);
    if (!r || AreaVacia()) return;
    const auto trunca = [](double v) { return static_cast<int>(std::trunc(v)); };
    // Convierte changes the point it is given, so copies go in and the entity keeps its world
    // corners for the next drawing.
    PUNTO_GRAFBASE p1 = r->Esquina1, p2 = r->Esquina2;
    Convierte(p1);
    Convierte(p2);
    plataforma::Lienzo& l = Dibujo();
    l.pluma = r->CanvasObjeto.Canvas.pluma;
    l.brocha = r->CanvasObjeto.Canvas.brocha;
    l.fuente = r->CanvasObjeto.Canvas.fuente;
    l.Rectangle(trunca(p1.x), trunca(p1.y), trunca(p2.x), trunca(p2.y));
    if (r->Etiqueta.empty()) return;
    const int tamano = trunca(EstoyEnImpresion ? FactorTextoImpresion * r->TamanoEtiqueta : r->TamanoEtiqueta);
    if (tamano <= 0) return;
    l.fuente.tamano = tamano;
    l.fuente.alturaPixeles = 0;
    const int th = l.TextHeight("I");
    // The label box: a tenth of the rectangle inside each side.
    const double mx = (p2.x - p1.x) * 0.1, my = (p2.y - p1.y) * 0.1;
    const int izquierda = trunca(p1.x + mx), derecha = trunca(p2.x - mx);
    const int a = trunca(p1.y + my), b = trunca(p2.y - my);
    // Pixel y normally grows downwards, so the lower-left corner has the larger one: corners at y
    // = 100 and 0 give a = 90 and b = 10, and the text starts at 10.
    const int arriba = std::min(a, b), abajo = std::max(a, b);
    std::string resto = r->Etiqueta;
    int y = arriba;
    while (!resto.empty() && y < abajo) {
        // Takes the longest head of the rest that fits, cutting inside words too: 80 pixels at 6 a
        // character hold 13.
        std::string linea = resto;
        while (!linea.empty() && l.TextWidth(linea) > derecha - izquierda) linea.pop_back();
        // Not one character fits: no step would make progress.
        if (linea.empty()) break;
        if (CanvasTrabajo.AlturaTexto + y <= abajo) l.TextOut(izquierda, y, linea);
        resto.erase(0, linea.size());
        // With th = 11 a line at 10 is followed by one at 23 (23.2 truncated).
        const int siguiente = trunca(y + 1.2 * th);
        if (siguiente <= y) break;  // a text of no height never reaches the bottom
        y = siguiente;
    }
}

void TGraficoDurvel::Desplaza(ENTIDAD_BASICA_GRAFBASE& entidad, const PUNTO_GRAFBASE& d) {
    TGrafico::Desplaza(entidad, d);
    if (auto* r = dynamic_cast<RECTANGULO_GRAFBASE*>(&entidad)) {
        Representa(entidad);
        r->Esquina1.Mueve(d);
        r->Esquina2.Mueve(d);
        Representa(entidad);
    }
}
