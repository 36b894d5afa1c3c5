// Saves the whole X screen (what a person would see) as a PNG picture:
//   captura_pantalla <salida.png>
// It runs beside the real program under a virtual X server, so the picture is
// the program's window as the window system shows it, not a rendering of it.
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Uso: captura_pantalla <salida.png>\n");
        return 2;
    }
    QGuiApplication aplicacion(argc, argv);
    QScreen* pantalla = QGuiApplication::primaryScreen();
    if (!pantalla) {
        std::fprintf(stderr, "captura_pantalla: no hay pantalla\n");
        return 1;
    }
    const QPixmap imagen = pantalla->grabWindow(0);
    if (imagen.isNull() || !imagen.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "captura_pantalla: no se pudo guardar %s\n", argv[1]);
        return 1;
    }
    // An empty screen is one colour: no window was there to picture (saved all the same, to be looked at).
    const QImage pixeles = imagen.toImage();
    const QRgb fondo = pixeles.pixel(0, 0);
    for (int y = 0; y < pixeles.height(); ++y)
        for (int x = 0; x < pixeles.width(); ++x)
            if (pixeles.pixel(x, y) != fondo) return 0;
    std::fprintf(stderr, "captura_pantalla: la pantalla es de un solo color, no se ve ninguna ventana\n");
    return 1;
}
