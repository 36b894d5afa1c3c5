// "Modelador de Estructuras": the structure as solids in an OpenGL view.
// Every bar that is not annulled is a box of its section (or, in the
// library's build, a double-T) drawn in perspective with optional lighting;
// the user turns, shifts and zooms the view. It works on its own copy of the
// structure. The faces are worked out as data (CarasBarra…) and only then
// handed to OpenGL, so what is drawn can be checked without a context.
#pragma once

#include "model/Clases.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/TrazelRizivOZU.h"
#include "platform/ui/Formulario.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QMenuBar;
class QRadioButton;
class QScrollBar;
class QSlider;
class QStatusBar;
class QWheelEvent;
class TOpenKSEDialog;
namespace plataforma {
class TOpenGLPanel;
enum class BotonRaton : int;
}

// One face as drawn: four corners, a colour and, when it brings one, a normal
// (a face without one is lit with the normal given last).
struct TCaraSolida {
    std::array<TPunto, 4> v;
    TColor color = 0;
    bool conNormal = false;
    TPunto normal;
};

class TModeladorEstructurasFormulario : public plataforma::Formulario {
public:
    TModeladorEstructurasFormulario(QWidget* owner, TTodasLasTablas* tablas, TTodaLaEstructura* estructura);
    ~TModeladorEstructurasFormulario() override;

    std::unique_ptr<TTodaLaEstructura> Estructura;
    TTodasLasTablas* Tablas;
    std::string NombreImagen;
    TColor ColorFondo = 0;
    TColor ColorCaraA = 0xFF0000;
    TColor ColorCaraB = 0x00FFFF;
    TColor ColorTapas = 0x00FFFF;
    unsigned char EfectosLuz = 1;
    int UltimoX = 0, UltimoY = 0;
    float RotacionX = 90, RotacionY = 0, RotacionZ = 0;
    float DesplazamientoX = 0, DesplazamientoY = 0;
    float Distancia = 50;
    // The library's build: "Realista" draws each bar as a double-T.
    bool DobleT = false;
    // A structure file named on the command line, shown in place of the one
    // given only when none was given (the program's own start file otherwise).
    std::string FicheroLineaOrdenes;

    plataforma::TOpenGLPanel* OpenGLPanel1;
    QSlider *TrackBar1, *TrackBar2, *TrackBar3;
    QScrollBar *HorizontalScrollBar, *VerticalScrollBar, *ZoomDinamicoScrollBar;
    QLabel *InfoX, *InfoY, *InfoZ;
    QRadioButton *NormalRadio, *RealistaRadio;
    QStatusBar* StatusBar1;
    QMenuBar* MainMenu1;
    TOpenKSEDialog* OpenKSEDialog1;

    // "Realista" chosen (item 1 of the display type).
    bool Realista() const;
    // Moves the copy so that its smallest X and Y are 0 (no nodes: nothing).
    void DesplazaModelo();
    // Section (anchura across local x, altura across local y, metres) and twist (degrees).
    void SeccionBarra(const TBarra& b, float& anchura, float& altura, float& giro) const;
    // The six faces of a box from a to b (display axes).
    std::vector<TCaraSolida> DibujaBarraSolida(const TNudo& a, const TNudo& b, float anchura, float altura,
                                               float giro) const;
    // The eighteen faces of a double-T from a to b: c between the flanges' outer faces, b wide.
    std::vector<TCaraSolida> DibujaBarraDobleT(const TNudo& a, const TNudo& b, float c, float ancho, float beta) const;
    // Every face of the picture, after DesplazaModelo; the ends turned to the
    // display axes (X, Y, Z) → (X, Z, −Y).
    std::vector<TCaraSolida> Caras();
    static void DescomponeColorRGB(TColor color, unsigned char& rojo, unsigned char& verde, unsigned char& azul);

    void OpenGLPanel1Init();
    void OpenGLPanel1Resize();
    void OpenGLPanel1Paint();
    void OpenGLPanel1MouseDown(int x, int y);
    void OpenGLPanel1MouseMove(int botones, int x, int y);
    void TrackBarChange();
    // A spring-loaded bar: `arrastre` while the thumb is dragged (a preview).
    void ScrollBarScroll(QScrollBar* barra, float& miembro, int posicion, bool arrastre);
    void FormMouseWheel(int delta);
    void MuestraDistancias();
    void PonNombreImagen(const std::string& ruta);
    void FormShow();
    void FormClose();
    void FormResize();

    void FileOpen1Execute();
    void FileSave1Execute();
    void ImprimirAction1Execute();
    void EditCopy1Execute();
    void ConfigurarAction1Execute();
    void HelpAbout1Execute();
    void FileExit1Execute() { close(); }

    // The structure, the display type or a colour changed: the solids are
    // worked out again at the next paint.
    void CambiaSolidos();
    // Writes the picture as a bitmap file; false when it could not.
    bool GuardaImagen(const std::string& ruta);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    QWidget *PanelPrincipal, *RotacionPanel1, *DistanciaPanel;
    bool mostrado = false;
    bool conEstructura = false;
    // The solids recorded as one display list of the panel's context.
    unsigned listaCaras = 0;
    bool listaValida = false;
    void Repinta();
};

// The main program's opener: modal, on a copy of the structure.
void MuestraModeladorEstructuras(TTodaLaEstructura* estructura, TTodasLasTablas* tablas, QWidget* owner);
// Without an OpenGL context the modeller's panel would take the whole program
// down with it: says so and is true, and the modeller is not to be shown.
bool ModeladorSinOpenGL();
void MuestraAcercaDeModelador();
