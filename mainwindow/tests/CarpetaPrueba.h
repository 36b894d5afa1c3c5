// A fresh work folder for a main-window test: the settings point the tables
// at this process's copy of the generated tables and the work folder at it,
// and the message boxes forget what earlier tests showed and were answered.
// Also the pictures the tests keep of the windows they show.
#pragma once

#include "model/Configuracion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/NotificadorQt.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <filesystem>
#include <string>

namespace pruebas_ventana {

// The tables folder of the window under test, ending with "/": a copy of the
// generated one, made once per test process, since the window writes its
// settings files (TRAZEL3.CFG …) into its tables folder.
inline std::string TablasDePrueba() {
    const std::filesystem::path copia = pruebas::CarpetaTemporal() / "TABLAS";
    if (!std::filesystem::exists(copia))
        std::filesystem::copy(TABLAS_PROGRAMA, copia, std::filesystem::copy_options::recursive);
    return copia.string() + "/";
}

inline std::filesystem::path CarpetaDeTrabajo(const std::string& nombre) {
    const std::filesystem::path carpeta = pruebas::CarpetaTemporal() / nombre;
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    DISPBBB d;
    d.SUBTAB = TablasDePrueba();
    d.SUBDIR = carpeta.string() + "/";
    d.SUBNUM = (carpeta / "PROYEC").string();  // the project title a save writes
    d.Graba();
    auto& cajas = static_cast<plataforma::NotificadorQt&>(plataforma::Notificacion());
    cajas.mostradas.clear();
    cajas.respuestas.clear();
    return carpeta;
}

// A new user's first start: an installed tables folder without section
// tables (they can only come from the cabinet) and the user's folders named
// in the settings, not yet made.
struct PrimeraArrancada {
    std::filesystem::path instalada, usuario;
};
inline PrimeraArrancada PreparaPrimeraArrancada(const std::string& nombre) {
    const std::filesystem::path base = pruebas::CarpetaTemporal() / nombre;
    std::filesystem::remove_all(base);
    const PrimeraArrancada p{base / "instalada" / "TABLAS", base / "usuario"};
    std::filesystem::create_directories(p.instalada);
    for (const char* f : {"MATERIAL.DAT", "BRISVAN.CFG", "TENSIO0"})
        std::filesystem::copy_file(std::filesystem::path(TABLAS_PROGRAMA) / f, p.instalada / f);
    DISPBBB d;
    d.SUBPRO = p.usuario.string() + "/";
    d.SUBTAB = (p.usuario / "TABLAS").string() + "/";
    d.SUBDIR = (p.usuario / "TEMP").string() + "/";
    d.SUBNUM = (p.usuario / "PROYEC").string();
    d.SUBPOM = (p.usuario / "PROYEC20").string() + "/";
    d.Graba();
    return p;
}

// A picture of a window as shown, kept to be looked at (pruebas::RutaCaptura; run the
// tests under xvfb-run with QT_QPA_PLATFORM=xcb for the real window system's).
inline void Captura(QWidget& w, const char* nombre) {
    w.show();
    QApplication::processEvents();
    w.grab().save(QString::fromStdString(pruebas::RutaCaptura(nombre).string()));
}

}  // namespace pruebas_ventana
