// Answering the library's modal windows by script: a timer finds the window
// once it is shown (offscreen platform) and acts on it through Qt's classes.
#pragma once

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <functional>

namespace pruebas {

inline QWidget* Ventana(const char* nombre) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nombre && w->isVisible()) return w;
    return nullptr;
}

// Runs `accion` on the window once it is shown; the action must close it.
inline void AlMostrarse(const char* nombre, std::function<void(QWidget*)> accion) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, nombre, accion] {
        if (QWidget* w = Ventana(nombre)) {
            t->stop();
            t->deleteLater();
            accion(w);
        }
    });
    t->start();
}

// The next message box shown is read into `texto` and closed with `boton`.
inline void CierraCaja(QString& texto, QMessageBox::StandardButton boton = QMessageBox::Ok) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, &texto, boton] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible()) {
                t->stop();
                t->deleteLater();
                texto = caja->text();
                caja->done(boton);
                return;
            }
    });
    t->start();
}

}  // namespace pruebas
