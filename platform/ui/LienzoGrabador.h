// A canvas that draws nothing and writes every call as one text line, so
// that a drawing routine's output can be compared with a golden file. Pen,
// brush and font are written only when a call uses them and they changed
// since they were last written. Text metrics are fixed, independent of the
// fonts installed: height = the size in pixels at 96 per inch, width = half
// that height per character.
#pragma once

#include "platform/ui/Lienzo.h"

#include <optional>
#include <string>
#include <vector>

namespace plataforma {

class LienzoGrabador : public Lienzo {
public:
    void MoveTo(int x, int y) override;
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

    // The lines written so far (code page 1252), and all of them joined with CR LF.
    const std::vector<std::string>& Lineas() const { return lineas; }
    std::string Texto() const;
    void Vacia();

private:
    std::vector<std::string> lineas;
    std::optional<Pluma> plumaEscrita;
    std::optional<Brocha> brochaEscrita;
    std::optional<Fuente> fuenteEscrita;

    void AnotaPluma();
    void AnotaBrocha();
    void AnotaFuente();
    void Anota(const char* operacion, std::initializer_list<int> numeros);
};

}  // namespace plataforma
