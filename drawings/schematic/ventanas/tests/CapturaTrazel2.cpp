// Opens the schematic window of a structure on the screen, as the library's
// Trazel2 does, and after it has painted saves the whole X screen (what a
// person would see) as a PNG picture:
//   captura_trazel2 <estructura.kse> <salida.png> [palabras]
// Run under a virtual X server; the picture is looked at by a person.
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <string>

#include "drawings/schematic/ventanas/Trazel2F.h"
#include "platform/ui/Aplicacion.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "Uso: captura_trazel2 <estructura.kse> <salida.png> [palabras]\n");
        return 2;
    }
    plataforma::Aplicacion aplicacion(argc, argv, "Trazel");
    const std::string palabras = argc > 3 ? argv[3] : "car";
    TTrazel2Formulario f(nullptr, palabras + " NOMBREKSE=\"" + argv[1] + "\"");
    f.Genera();
    f.resize(900, 640);
    int estado = 1;
    QTimer::singleShot(2500, [&] {
        const QPixmap imagen = QGuiApplication::primaryScreen()->grabWindow(0);
        estado = !imagen.isNull() && imagen.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
        f.FijaResultadoModal(plataforma::mrOk);
    });
    f.MuestraModal();
    return estado;
}
