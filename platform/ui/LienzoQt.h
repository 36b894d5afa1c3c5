// The canvas on a QPainter: over an image (LienzoImagen, the picture that the
// viewer blits and the clipboard takes), a widget or a printer page (the
// caller opens the painter). Xor modes need a raster target (an RGB32 or
// ARGB32 image); printers and PDF files draw them as copy.
#pragma once

#include "platform/ui/Lienzo.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <vector>

namespace plataforma {

QColor AQColor(TColor c);
TColor DeQColor(const QColor& c);

class LienzoQt : public Lienzo {
public:
    // The painter must stay open for the life of the canvas.
    explicit LienzoQt(QPainter& p) : pintor(&p) {}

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
    int PixelesPorPulgada() const override;

protected:
    LienzoQt() = default;
    void UsaPintor(QPainter* p) { pintor = p; }

private:
    QPainter* pintor = nullptr;
    // Set the painter from the canvas state before each operation.
    void PreparaPluma(bool conBrocha);
    // Lines through the points (and back to the first when closed) in the pen.
    void Trazos(std::span<const PuntoPixel> puntos, bool cerrado);
    void PreparaFuente();
};

// A canvas that owns its picture: RGB32, 96 dots per inch as a screen, so
// that font sizes in points give the pixels they give on the screen.
class LienzoImagen : public LienzoQt {
public:
    LienzoImagen(int ancho, int alto, TColor fondo = 0xFFFFFF);
    ~LienzoImagen() override;
    int Ancho() const { return imagen.width(); }
    int Alto() const { return imagen.height(); }
    // A copy of the picture as it stands (the painter keeps drawing on the original).
    QImage Imagen() const { return imagen.copy(); }
    // Solid fills written straight on the picture, much faster for many small
    // shapes; a pixel here and there on an edge may differ from the painter's.
    bool RellenoRapido = false;
    // The picture itself, to be shown (a widget blits it).
    const QImage& Referencia() const { return imagen; }
    void LineTo(int x, int y) override;
    void Polyline(std::span<const PuntoPixel> puntos) override;
    void Polygon(std::span<const PuntoPixel> puntos) override;
    void Segmentos(std::span<const PuntoPixel> extremos) override;
    void Cuadrilateros(std::span<const PuntoPixel> esquinas, std::span<const TColor> colores) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void TextOut(int x, int y, const std::string& texto) override;
    void FillRect(const RectanguloPixel& r) override;
    TColor Pixel(int x, int y) const { return DeQColor(QColor::fromRgb(imagen.pixel(x, y))); }
    // Writes the picture as a PNG file; false when it cannot.
    bool GuardaPNG(const std::string& ruta) const;
    // A solid four-corner shape of the shortcut, its rows arriba..abajo.
    struct Cuatro {
        PuntoPixel v[4];
        QRgb relleno, contorno;
        int arriba, abajo;
    };
    // The n pixels of a short walk on the picture (see RecorreDentro), as
    // offsets from its first, the first repeated after them.
    static constexpr int kCaminoCorto = 15;
    struct CaminoCorto {
        int n;
        int desplazamiento[kCaminoCorto + 1];
    };

private:
    QImage imagen;
    QPainter propio;
    QRgb* bits = nullptr;
    int porLinea = 0;
    int anchoImagen = 0, altoImagen = 0;  // asked per shape
    std::vector<CaminoCorto> cortos;       // by run and rise, -kCaminoCorto..kCaminoCorto
    // The pixels of one small ellipse, from the top-left of its box.
    struct SelloElipse {
        int ancho, alto;
        Pluma pluma;
        Brocha brocha;
        struct Punto {
            int x, y;
            QRgb color;
        };
        std::vector<Punto> pixeles;
        bool copiable;
    };
    std::vector<SelloElipse> sellos;
    bool Directo() const;
    void TrazosDirectos(std::span<const PuntoPixel> puntos, bool cerrado);
    bool Cuadrilatero(const PuntoPixel* v, QRgb relleno, QRgb contorno);
    template <class F>
    void AplicaPluma(F&& tramos);
};

// Compares a PNG picture pixel by pixel with a reference PNG: the number of
// pixels that differ (a size mismatch counts every pixel), or -1 when either
// cannot be read. On any difference it writes <name>.out.png (the picture)
// and <name>.diff.png (differing pixels in red) beside the reference.
long ComparaImagenesPNG(const std::string& obtenida, const std::string& referencia);

}  // namespace plataforma
