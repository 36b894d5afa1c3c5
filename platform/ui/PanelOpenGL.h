// The OpenGL panel: a QOpenGLWidget that raises OnInit, OnResize and OnPaint
// with its context current (Qt swaps the buffers after a paint), passes the
// mouse on in client pixels, and saves, prints and copies its picture. The
// picture is drawn with the fixed-function pipeline (a compatibility
// context), with the one helper of the utility library it needs.
#pragma once

#include <QtOpenGLWidgets/QOpenGLWidget>

#include <functional>
#include <string>

namespace plataforma {

enum class BotonRaton : int;

class TOpenGLPanel : public QOpenGLWidget {
public:
    explicit TOpenGLPanel(QWidget* padre = nullptr);

    std::function<void()> OnInit, OnResize, OnPaint;
    // Button pressed; position in client pixels.
    std::function<void(BotonRaton boton, int x, int y)> OnMouseDown;
    // Buttons held as bits (1 left, 2 right, 4 middle); position in client pixels.
    std::function<void(int botones, int x, int y)> OnMouseMove;

    // The picture as it stands after a fresh paint.
    QImage Imagen();
    // Writes the picture as a bitmap file (temporary name, then renamed);
    // false when it could not be written.
    bool SaveOpenGLPanelToFile(const std::string& ruta);
    // One page with the picture, on the program's current printer (or the PDF it names).
    bool PrintOpenGLPanel(std::string& error);
    void CopyClipboard();

    // Whether this display can give the panel the context it draws with (a
    // compatibility context made current); without one, a panel must not be made.
    static bool HayContexto();

    // gluPerspective: the projection of a field of view (degrees), aspect,
    // near and far planes, multiplied onto the current matrix.
    static void Perspectiva(double campo, double aspecto, double cerca, double lejos);

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

}  // namespace plataforma
