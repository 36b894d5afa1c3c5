// A canvas that records its drawing as an SVG document, the vector picture
// that other programs on Linux take from the clipboard. Coordinates are the
// canvas pixels, one pixel one user unit. Xor modes cannot be recorded: the
// figures are written in the pen's colour, which is what either xor mode
// leaves on a white page.
#pragma once

#include "platform/ui/Lienzo.h"

#include <string>

namespace plataforma {

class LienzoSvg : public Lienzo {
public:
    LienzoSvg(int ancho, int alto);

    void LineTo(int x, int y) override;
    void Polyline(std::span<const PuntoPixel> puntos) override;
    void Polygon(std::span<const PuntoPixel> puntos) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void TextOut(int x, int y, const std::string& texto) override;
    int TextWidth(const std::string& texto) override;
    int TextHeight(const std::string& texto) override;
    void FillRect(const RectanguloPixel& r) override;

    // The finished document (UTF-8).
    std::string Documento() const;

private:
    int ancho, alto;
    std::string cuerpo;
    std::string Trazo() const;
    std::string Relleno() const;
};

}  // namespace plataforma
