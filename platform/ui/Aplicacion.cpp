#include "platform/ui/Aplicacion.h"

#include "platform/ui/NotificadorQt.h"
#include "platform/ui/Texto.h"

#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace plataforma {

namespace {
bool Definida(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}
}  // namespace

bool HayPantalla() {
    if (const char* plataforma = std::getenv("QT_QPA_PLATFORM")) {
        // "offscreen" may carry options after a colon ("offscreen:fontengine=...").
        std::string_view p(plataforma);
        if (p.substr(0, p.find(':')) == "offscreen") return true;
    }
    return Definida("DISPLAY") || Definida("WAYLAND_DISPLAY");
}

struct Aplicacion::Datos {
    std::unique_ptr<QApplication> qt;
    NotificadorQt notificador;
    Notificador* previo = nullptr;
};

Aplicacion::Aplicacion(int& argc, char** argv, const std::string& nombre) : d(std::make_unique<Datos>()) {
    if (!HayPantalla())
        throw std::runtime_error("No hay pantalla disponible: defina DISPLAY o WAYLAND_DISPLAY, "
                                 "o QT_QPA_PLATFORM=offscreen");
    d->qt = std::make_unique<QApplication>(argc, argv);
    // Qt takes the user's locale for the C library; numbers in files must keep
    // the point whatever the locale, so the numeric category goes back to "C".
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(AQString(nombre));
    // Qt's own dialogs and buttons (files, colours, fonts) speak Spanish like
    // the rest of the suite; without the translations installed they stay in English.
    auto* traduccion = new QTranslator(d->qt.get());
    if (traduccion->load(QLocale(QLocale::Spanish, QLocale::Spain), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traduccion);
    d->previo = InstalaNotificador(&d->notificador);
}

Aplicacion::~Aplicacion() {
    InstalaNotificador(d->previo);
}

int Aplicacion::Ejecuta() { return QApplication::exec(); }

NotificadorQt& Aplicacion::NotificadorPantalla() { return d->notificador; }

}  // namespace plataforma
