// A drawing area that keeps its picture: everything is drawn at once on the
// canvas of a backing image (crosshair, rubber bands and entities alike), the
// parts touched are marked, and a paint event only copies them to the screen.
// Mouse input reaches the owner in plain integers (client pixels).
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

#include "platform/ui/Lienzo.h"

namespace plataforma {

class AreaImagen : public QWidget {
public:
    explicit AreaImagen(QWidget* padre = nullptr);
    ~AreaImagen() override;

    // The canvas of the backing image, of the area's size (made on first use
    // and again after a change of size, white).
    Lienzo& LienzoArea();
    int Ancho() const;
    int Alto() const;
    // Writes the picture as it stands to a PNG file; false when it cannot.
    bool GuardaPNG(const std::string& ruta);

    // Mouse handlers: button 0 left, 1 right, 2 middle.
    std::function<void(int boton, int x, int y)> AlPulsar;
    std::function<void(int x, int y)> AlMover;
    std::function<void(int boton, int x, int y)> AlSoltar;
    // The area changed size (its canvas is new and blank).
    std::function<void()> AlCambiarTamano;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    class LienzoMarcado;
    std::unique_ptr<LienzoMarcado> lienzo;
};

}  // namespace plataforma
