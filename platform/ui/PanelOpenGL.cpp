/*
 * Wraps an OpenGL widget so that its owner draws and reacts through callbacks, and turns the drawn
 * frame into a file, a printed page or a clipboard picture. HayContexto tries the same kind of
 * format on an offscreen surface. The three outputs all start from Imagen(), which paints again
 * through OnPaint, so that handler must be able to run at times other than a screen refresh.
 */
#include "platform/ui/PanelOpenGL.h"

#include "platform/ui/ControlLienzo.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/Portapapeles.h"
#include "platform/ui/Texto.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtGui/QMouseEvent>
#include <QtGui/QOffscreenSurface>
#include <QtGui/QOpenGLContext>
#include <QtGui/QPainter>
#include <QtGui/QSurfaceFormat>

#include <GL/gl.h>

#include <cmath>

namespace plataforma {

namespace {

// Fixed-function drawing needs a compatibility context; double buffered, with depth.
QSurfaceFormat FormatoPanel(QSurfaceFormat f)
{
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setVersion(2, 1);
    f.setDepthBufferSize(24);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return f;
}

}  // namespace

TOpenGLPanel::TOpenGLPanel(QWidget* padre) : QOpenGLWidget(padre)
{
    // Qt uses the format when it creates the widget's context, so it is set before the first show.
    setFormat(FormatoPanel(format()));
    // Without tracking, moves would arrive only while a button is held; with it OnMouseMove also
    // gets botones 0.
    setMouseTracking(true);
}

bool TOpenGLPanel::HayContexto()
{
    QOpenGLContext contexto;
    contexto.setFormat(FormatoPanel(QSurfaceFormat::defaultFormat()));
    if (!contexto.create()) return false;
    // A core profile has no fixed-function pipeline to draw with.
    const QSurfaceFormat f = contexto.format();
    // The format obtained is tested, not the one asked for: a core 4.6 context is refused, a
    // compatibility one passes.
    if (f.profile() == QSurfaceFormat::CoreProfile && f.version() >= qMakePair(3, 2)) return false;
    QOffscreenSurface superficie;
    superficie.setFormat(f);
    superficie.create();
    if (!superficie.isValid() || !contexto.makeCurrent(&superficie)) return false;
    // superficie is destroyed before contexto, so the context lets go of it first.
    contexto.doneCurrent();
    return true;
}

void TOpenGLPanel::Perspectiva(double campo, double aspecto, double cerca, double lejos)
{
    // campo is the full vertical angle, so dividing by 360 halves it on the way to radians: 90
    // degrees, aspect 2 and cerca 1 give y = 1 and x = 2. glFrustum needs both distances above
    // zero and different.
    const double y = cerca * std::tan(campo * 3.14159265358979323846 / 360.0);
    const double x = y * aspecto;
    glFrustum(-x, x, -y, y, cerca, lejos);
}

void TOpenGLPanel::initializeGL()
{
    if (OnInit) OnInit();
}

void TOpenGLPanel::resizeGL(int, int)
{
    if (OnResize) OnResize();
}

void TOpenGLPanel::paintGL()
{
    if (OnPaint) OnPaint();
}

void TOpenGLPanel::mousePressEvent(QMouseEvent* e)
{
    const BotonRaton b = e->button() == Qt::RightButton    ? BotonRaton::Derecho
                         : e->button() == Qt::MiddleButton ? BotonRaton::Central
                                                           : BotonRaton::Izquierdo;
    if (OnMouseDown) OnMouseDown(b, static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
}

void TOpenGLPanel::mouseMoveEvent(QMouseEvent* e)
{
    // Left and middle held together give 1 | 4 = 5.
    const int botones = (e->buttons() & Qt::LeftButton ? 1 : 0) | (e->buttons() & Qt::RightButton ? 2 : 0) |
                        (e->buttons() & Qt::MiddleButton ? 4 : 0);
    if (OnMouseMove) OnMouseMove(botones, static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
}

QImage TOpenGLPanel::Imagen() { return grabFramebuffer(); }

bool TOpenGLPanel::SaveOpenGLPanelToFile(const std::string& ruta)
{
    const QImage imagen = Imagen();
    QSaveFile f(QFile::decodeName(ruta.c_str()));  // the file system's bytes
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (!imagen.convertToFormat(QImage::Format_RGB888).save(&f, "BMP")) {
        // Cancelling leaves an earlier file under that name as it was.
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool TOpenGLPanel::PrintOpenGLPanel(std::string& error)
{
    const QImage imagen = Imagen();
    ImpresoraPrograma& impresora = ImpresoraActual();
    DocumentoImpresion doc(impresora.destino, "Modelador de Estructuras", impresora.orientacion);
    if (!doc.Abierto()) {
        error = doc.Error();
        return false;
    }
    doc.DibujaImagen(imagen);
    if (!doc.Termina()) {
        error = "No se ha podido terminar la impresión.";
        return false;
    }
    return true;
}

void TOpenGLPanel::CopyClipboard() { PonImagenPortapapeles(Imagen()); }

}  // namespace plataforma
