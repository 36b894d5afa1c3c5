// What the pictures of the real windows under a virtual X server (xvfb-run)
// share: letting the window system work, a picture of the whole screen into
// the test's own folder (pruebas::RutaCaptura), and a modal window handled once it shows.
#pragma once

#include "platform/base/tests/Entorno.h"

#include <QtCore/QObject>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

inline void Espera(int vueltas = 20) {
    for (int i = 0; i < vueltas; ++i) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
}

inline void Captura(const char* nombre) {
    Espera();
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(pruebas::RutaCaptura(nombre).string()),
                                                          "PNG");
}

// Runs `orden`, which opens a modal window; once it shows, `haz` runs on it.
inline void ConVentanaModal(const std::function<void()>& orden, const std::function<void(QWidget&)>& haz) {
    bool hecho = false;
    QTimer espera;
    espera.setInterval(50);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || hecho) return;
        hecho = true;
        Espera();
        haz(*m);
    });
    espera.start();
    orden();
    espera.stop();
    EXPECT_TRUE(hecho);
}

// Clicks the button of a message box whose text starts with `texto`.
inline void Pulsa(QWidget& caja, const QString& texto) {
    for (QAbstractButton* b : caja.findChildren<QAbstractButton*>())
        if (b->text().remove('&').startsWith(texto)) return b->click();
    ADD_FAILURE() << "sin boton " << texto.toStdString();
}

}  // namespace
