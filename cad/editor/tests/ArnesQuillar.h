// The test harness of the CAD editor: the real main window on the offscreen
// platform, with its own state folder and a fresh editor state, driven by an
// input script. Each wait of a prompt takes one step of the script: keys go in
// one INTRODUCE_TECLAS call, a pick is a world point turned into a mouse move,
// press and release on the drawing area. A prompt that waits past the script
// fails the test with its text.
#pragma once

#include "cad/core/files/Ficheros.h"
#include "cad/editor/Principal.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>

#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace pruebas {

namespace fs = std::filesystem;

// A prompt asked for input that the script did not have.
class PreguntaSinGuion : public std::runtime_error {
public:
    explicit PreguntaSinGuion(const std::string& pregunta)
        : std::runtime_error("una pregunta espera sin guion: \"" + plataforma::AUtf8(pregunta) + "\"") {}
};

class ArnesQuillar {
public:
    struct Paso {
        std::string teclas;
        bool designa = false;
        cad::PUNTO_PLANO punto;
        int boton = 0;
        // Anything else the user does meanwhile (a menu click, a close).
        std::function<void()> accion;
    };
    std::deque<Paso> guion;
    plataforma::NotificadorGuion notificador;
    fs::path carpeta;
    std::unique_ptr<cad::TPrincipal1> ventana;

    // The window is built with these arguments, after 'antes' has run on the
    // fresh state (to leave snapshot sets behind, for instance).
    explicit ArnesQuillar(const std::vector<std::string>& argumentos = {}, int ancho = 800, int alto = 600,
                          const std::function<void(const fs::path& estado)>& antes = nullptr) {
        static int n = 0;
        carpeta = CarpetaTemporal() / ("quillar" + std::to_string(++n));
        fs::create_directories(carpeta / "estado");
        cad::ReiniciaQuillar();
        plataforma::InstalaNotificador(&notificador);
        if (antes) antes(carpeta / "estado");
        cad::QUILLAR().Bombeo = [this](bool espera) { Bombea(espera); };
        ventana = std::make_unique<cad::TPrincipal1>(argumentos, carpeta / "estado");
        ventana->resize(ancho, alto);
        ventana->show();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    ~ArnesQuillar() {
        cad::QUILLAR().Bombeo = nullptr;
        ventana.reset();
        cad::BorraCopiasRevoca();
        plataforma::InstalaNotificador(nullptr);
    }

    ArnesQuillar& Teclas(const std::string& t) {
        Paso p;
        p.teclas = t;
        guion.push_back(p);
        return *this;
    }
    ArnesQuillar& Designa(double x, double y, int boton = 0) {
        Paso p;
        p.designa = true, p.punto = {x, y}, p.boton = boton;
        guion.push_back(p);
        return *this;
    }
    ArnesQuillar& Hace(std::function<void()> accion) {
        Paso p;
        p.accion = std::move(accion);
        guion.push_back(p);
        return *this;
    }
    // Types a command word and Enter at the idle command line, key by key.
    void Escribe(const std::string& texto) {
        for (char c : texto) cad::FormKeyPress(c);
    }
    void Orden(const std::string& palabra) {
        std::string t = palabra;
        cad::INTERPRETA_ORDEN(t);
    }
    std::string Etiqueta(int n) const { return cad::QUILLAR().Etiqueta[n]; }
    std::string Titulo() const { return plataforma::DeUtf8(ventana->windowTitle().toStdString()); }

    // The pixel of a world point, as the pointer would be on it.
    static QPoint Pixel(const cad::PUNTO_PLANO& mundo) {
        cad::PUNTO_PLANO p = mundo;
        cad::MUNDO_A_PANTALLA(p);
        return {cad::PIXEL_ENTERO(p.X), cad::PIXEL_ENTERO(p.Y)};
    }
    void Raton(QEvent::Type tipo, const QPoint& p, Qt::MouseButton boton) {
        const Qt::MouseButtons botones = tipo == QEvent::MouseButtonPress ? Qt::MouseButtons(boton) : Qt::NoButton;
        QMouseEvent e(tipo, QPointF(p), ventana->AreaDibujo->mapToGlobal(QPointF(p)), boton, botones, Qt::NoModifier);
        QCoreApplication::sendEvent(ventana->AreaDibujo, &e);
    }

private:
    void Bombea(bool espera) {
        QCoreApplication::processEvents();
        if (!espera) return;
        if (guion.empty()) throw PreguntaSinGuion(cad::QUILLAR().Etiqueta[2] + " / " + cad::QUILLAR().Etiqueta[1]);
        const Paso paso = guion.front();
        guion.pop_front();
        if (paso.accion) {
            paso.accion();
            return;
        }
        if (!paso.designa) {
            cad::INTRODUCE_TECLAS(paso.teclas);
            return;
        }
        const QPoint p = Pixel(paso.punto);
        const Qt::MouseButton b = paso.boton == 1 ? Qt::RightButton : Qt::LeftButton;
        Raton(QEvent::MouseMove, p, Qt::NoButton);
        Raton(QEvent::MouseButtonPress, p, b);
        Raton(QEvent::MouseButtonRelease, p, b);
    }
};

}  // namespace pruebas
