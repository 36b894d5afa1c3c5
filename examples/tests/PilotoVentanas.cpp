// A pilot for the installed window programs, loaded into them with LD_PRELOAD
// by the installation test: it plays a user who runs the main window's
// commands named in PILOTO_ORDENES (action names, in order), answers every
// box (the affirmative answer when there is one) and every form that has an
// "Aceptar" button (OKBtn), and writes what it saw, one line each, to the
// file PILOTO_REGISTRO. In QuillarW and Palmetta it notes the program and its
// arguments once the window shows and ends it, as the user closing it would.
// It links Qt alone, so the programs stay the installed ones, untouched.
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <cstdlib>
#include <memory>

namespace {

void Anota(const QString& linea) {
    const char* ruta = std::getenv("PILOTO_REGISTRO");
    if (!ruta) return;
    QFile f(QString::fromLocal8Bit(ruta));
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    f.write((linea.simplified() + "\n").toUtf8());
}

QString Programa() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }

// The main window of the program: Lignova 2008's by its name, else the first one shown.
QWidget* VentanaVisible() {
    QWidget* primera = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || qobject_cast<QDialog*>(w)) continue;
        if (w->objectName() == "FerriscaPrincipalFormulario") return w;
        if (!primera) primera = w;
    }
    return primera;
}

// Answers the modal window in front, if any; true when there was one.
bool AtiendeModal() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return false;
    if (auto* caja = qobject_cast<QMessageBox*>(w)) {
        Anota("caja " + caja->text());
        QAbstractButton* boton = nullptr;
        for (QMessageBox::ButtonRole papel : {QMessageBox::YesRole, QMessageBox::AcceptRole})
            for (QAbstractButton* b : caja->buttons())
                if (!boton && caja->buttonRole(b) == papel) boton = b;
        if (!boton) boton = caja->defaultButton();
        if (!boton && !caja->buttons().isEmpty()) boton = caja->buttons().first();
        if (boton) boton->click();
        else caja->reject();
        return true;
    }
    auto* dialogo = qobject_cast<QDialog*>(w);
    if (auto* aceptar = w->findChild<QPushButton*>("OKBtn")) {
        Anota("formulario " + w->objectName());
        aceptar->click();
    } else if (dialogo) {
        Anota("formulario " + w->objectName() + " cancelado");
        dialogo->reject();
    }
    return true;
}

void Pilota() {
    auto* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app)) return;  // a program without widgets: nothing to play
    const QString programa = Programa();
    // Boxes and forms, also while a command waits in a nested event loop.
    auto* modal = new QTimer(app);
    QObject::connect(modal, &QTimer::timeout, app, [] { AtiendeModal(); });
    modal->start(100);

    auto* pasos = new QTimer(app);
    auto estado = std::make_shared<int>(0);  // ticks with the window shown and nothing modal
    QStringList ordenes = QString::fromLocal8Bit(std::getenv("PILOTO_ORDENES")).split(',', Qt::SkipEmptyParts);
    QObject::connect(pasos, &QTimer::timeout, app, [programa, estado, ordenes]() mutable {
        if (QApplication::activeModalWidget()) return;
        QWidget* ventana = VentanaVisible();
        if (!ventana) return;
        if (++*estado < 5) return;  // the window settles first
        if (*estado == 5) Anota("programa " + programa + " " + QCoreApplication::arguments().mid(1).join(' '));
        if (programa != "lignova2008") {
            Anota("fin " + programa);
            QCoreApplication::exit(0);
            return;
        }
        if (ordenes.isEmpty()) {
            Anota("fin " + programa);
            QCoreApplication::exit(0);
            return;
        }
        const QString nombre = ordenes.takeFirst();
        auto* accion = ventana->findChild<QAction*>(nombre);
        if (!accion || !accion->isEnabled()) {
            Anota("orden " + nombre + " no disponible");
            return;
        }
        Anota("orden " + nombre);
        accion->trigger();  // runs to its end here, its boxes answered by the other timer
        Anota("orden " + nombre + " hecha");
    });
    pasos->start(200);
}

// Called while the application object is made: the work starts from its event loop.
void Arranca() {
    QTimer::singleShot(0, QCoreApplication::instance(), [] { Pilota(); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Arranca)
