#include "cad/editor/nucleo/Powerpoint.h"

#include "cad/core/entities/Dibujo.h"
#include "cad/core/entities/Editor.h"
#include "platform/ui/Texto.h"

#include <QtGui/QImage>
#include <QtGui/QImageReader>

namespace cad {

// No presentation program is driven here: the show that does not run is said
// on the command line, so that a replay never passes over it in silence.
int MuestraPresentacion(const std::string& fichero, int) {
    MENSAJE_ORDEN("Presentaci\xF3n no reproducida (no hay programa de presentaciones): " + fichero, 1);
    return 0;
}

void MuestraImagen(const std::string& fichero, const PUNTO_PLANO& punto) {
    QImageReader lector(plataforma::AQString(fichero));
    const QSize tamano = lector.size();
    // The size is read from the header first: a damaged or hostile file
    // must not make the program allocate what it claims.
    if (!tamano.isValid() || tamano.width() > MAXIMO_LADO_IMAGEN || tamano.height() > MAXIMO_LADO_IMAGEN) {
        MENSAJE_ORDEN("Imagen no v\xE1lida: " + fichero, 1);
        return;
    }
    const QImage imagen = lector.read().convertToFormat(QImage::Format_RGB32);
    if (imagen.isNull()) {
        MENSAJE_ORDEN("Imagen no v\xE1lida: " + fichero, 1);
        return;
    }
    plataforma::Lienzo* lienzo = EDITOR().Lienzo;
    if (!lienzo) return;
    PUNTO_PLANO p = punto;
    MUNDO_A_PANTALLA(p);
    const int x0 = PIXEL_ENTERO(p.X), y0 = PIXEL_ENTERO(p.Y);
    const plataforma::Brocha brocha = lienzo->brocha;
    // Row by row, one fill for each run of one colour.
    for (int y = 0; y < imagen.height(); ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(imagen.constScanLine(y));
        for (int x = 0; x < imagen.width();) {
            int fin = x + 1;
            while (fin < imagen.width() && fila[fin] == fila[x]) ++fin;
            const QRgb c = fila[x];
            lienzo->brocha = {static_cast<plataforma::TColor>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16)),
                              plataforma::EstiloBrocha::Solido};
            lienzo->FillRect({x0 + x, y0 + y, x0 + fin, y0 + y + 1});
            x = fin;
        }
    }
    lienzo->brocha = brocha;
}

}  // namespace cad
