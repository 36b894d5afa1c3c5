// Opens the results drawing window on a calculated structure, on the view
// of the given "Opción" item (0 total deflection … 6 envelopes), as the main
// window does, and after it has painted saves the whole X screen (what a
// person would see) as a PNG picture:
//   captura_trazel3 <estructura.kse> <salida.png> [opción]
// Run under a virtual X server; the picture is looked at by a person.
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "drawings/schematic/ventanas/Trazel3F.h"
#include "platform/ui/Aplicacion.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "Uso: captura_trazel3 <estructura.kse> <salida.png> [opción]\n");
        return 2;
    }
    plataforma::Aplicacion aplicacion(argc, argv, "Trazel");
    TTrazel3Formulario f(nullptr, argv[1], 0);
    f.resize(1000, 720);
    const int opcion = argc > 3 ? std::atoi(argv[3]) : 0;
    if (QAbstractButton* b = f.OpcionRadioGroup->button(opcion)) b->click();
    int estado = 1;
    QTimer::singleShot(2500, [&] {
        const QPixmap imagen = QGuiApplication::primaryScreen()->grabWindow(0);
        estado = !imagen.isNull() && imagen.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
        f.FijaResultadoModal(plataforma::mrOk);
    });
    f.MuestraModal();
    return estado;
}
