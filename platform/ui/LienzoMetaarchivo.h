// A canvas that records its drawing as a Windows metafile: an enhanced
// metafile (EMF) or a plain one (WMF, with the placeable header that other
// programs expect), written from the public descriptions of both formats.
// Coordinates are the canvas pixels; one pixel is one logical unit.
#pragma once

#include "platform/ui/Lienzo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plataforma {

enum class FormatoMetaarchivo { EMF, WMF };

class LienzoMetaarchivo : public Lienzo {
public:
    LienzoMetaarchivo(FormatoMetaarchivo formato, int ancho, int alto);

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

    // Texts are drawn on the brush colour (opaque) or without background.
    bool TextoOpaco = true;

    // The finished file, closed with its end record.
    std::string Bytes() const;

private:
    FormatoMetaarchivo formato;
    int ancho, alto;
    std::vector<std::uint8_t> registros;  // after the header
    int totalRegistros = 0;
    int registroMayor = 0;  // WMF: largest record, in 16-bit words
    // Bounds of everything drawn (EMF header), pixels.
    int minX = 0, minY = 0, maxX = -1, maxY = -1;

    // What the file has selected, so that an object is made only on a change.
    bool hayPluma = false, hayBrocha = false, hayFuente = false;
    Pluma plumaHecha;
    Brocha brochaHecha;
    Fuente fuenteHecha;
    ModoPluma modoHecho = ModoPluma::Copia;
    bool modoFijado = false;
    // Object slots: EMF handles from 1; WMF table indices from 0.
    int objPluma = -1, objBrocha = -1, objFuente = -1;
    std::vector<bool> ocupados;
    int maxObjetos = 0;

    void Abarca(int x, int y);
    void PreparaPluma();
    void PreparaBrocha(bool vacia);
    void PreparaModo();
    void PreparaTexto();
    int NuevoObjeto();
    void BorraObjeto(int& objeto);

    // Record writers (little-endian).
    struct Registro {
        std::vector<std::uint8_t> b;
        void U16(std::uint32_t v);
        void U32(std::uint32_t v);
        void I32(int v) { U32(static_cast<std::uint32_t>(v)); }
        void I16(int v) { U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))); }
        void F32(float v);
    };
    void EMF(std::uint32_t tipo, const Registro& datos);
    void WMF(std::uint16_t funcion, const Registro& datos);
    void PuntosEMF(std::uint32_t tipo, std::span<const PuntoPixel> puntos);
    void PuntosWMF(std::uint16_t funcion, std::span<const PuntoPixel> puntos);
    void CajaEMF(std::uint32_t tipo, int x1, int y1, int x2, int y2);
    void CajaWMF(std::uint16_t funcion, int x1, int y1, int x2, int y2);
};

}  // namespace plataforma
