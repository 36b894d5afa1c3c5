// The schematic window "Trazel": the picture of a plane structure with its
// supports, hinges, numbers, the loads of one load case and its deformed
// shape; switches, load-case stepping, magnifications, a zoom window, a view
// turned about three axes, DXF output, printing and copying. All drawing goes
// through the schematic (drawings/schematic) onto the window's picture.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QtWidgets/QWidget>

#include "drawings/schematic/Esquema.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/LienzoQt.h"

class QAction;
class QLabel;
class QMenuBar;
class QStatusBar;
class QToolBar;
class TTrazel2Formulario;

// Image1: shows the picture as last drawn and hands the mouse to its form.
class TImagenTrazel : public QWidget {
public:
    explicit TImagenTrazel(TTrazel2Formulario* formulario);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TTrazel2Formulario* formulario_;
};

class TTrazel2Formulario : public plataforma::Formulario {
public:
    TTrazel2Formulario(QWidget* propietario, const std::string& opciones);
    ~TTrazel2Formulario() override;

    // Prepares (and writes the DXF file when the words ask for it); a failure
    // is shown to the user, the window stays usable and empty. Returns 1.
    int Genera();

    TEsquema Esquema;
    std::string Opciones;

    // The controls, named as the system names them.
    TImagenTrazel* Image1;
    QStatusBar* StatusBar;
    QToolBar* ToolBar1;
    QMenuBar* MainMenu1;
    QLabel *EtiquetaHipotesis, *EtiquetaArticulacion, *EtiquetaCoacciones;
    QAction *FileExit, *EditCopy, *HelpAbout, *AyudaAction, *DXFAction, *EscalaAction, *NumeraNudosyBarrasAction,
        *DeformacionAction, *CargasAction, *HipotesisAction, *MasAction, *MenosAction, *CoaccionMasAction,
        *CoaccionMenosAction, *ArticulacionMasAction, *ArticulacionMenosAction, *LimitesAction, *ImpresoraAction,
        *FileSaveAs;

    // Seams set by the callers or tests: the DXF file the save dialog gives
    // (empty: cancelled), the printer the print dialog gives (none:
    // cancelled; "" the default printer, a ".pdf" path a file), and the
    // about box of the program that opened the window, and the desktop's
    // viewer that shows the help page (false: it could not be started).
    std::function<std::string()> EligeFicheroDXF;
    std::function<std::optional<std::string>()> EligeImpresora;
    static std::function<void(QWidget*)> MuestraAcercaDe;
    std::function<bool(const std::filesystem::path&)> AbrePaginaAyuda;

    // The window's help page, in the help folder beside the programs.
    static std::filesystem::path PaginaAyuda();

    // The picture as last drawn (its size is Image1's).
    plataforma::LienzoImagen* Imagen() const { return imagen_.get(); }
    void FijaTamanoImagen(int ancho, int alto);

    void RedibujaEsquema();
    void DibujaSoloEstructura();
    void ActualizaBotones();
    void CambiaEscala();
    void CambiaNumeracion();
    void CambiaCargas();
    void CambiaDeformacion();
    void SiguienteHipotesis();
    void Aumenta();
    void Disminuye();
    // The deformation scale (deformed shape shown) and the load scale (loads shown) times the factor.
    void CambiaEscalas(float factor);
    void CambiaCoaccion(float factor);
    void CambiaArticulacion(float incremento);
    void ZoomLimites();
    void EditCopyExecute();
    void DXFActionExecute();
    void ImpresoraActionExecute();
    void HelpAboutExecute();
    void AyudaActionExecute();
    // One key (Qt key code, keypad flag) as the form receives it.
    void Tecla(int tecla, bool teclado_numerico = false);
    // Picture pixel to world, by the picture's size.
    TPunto PuntoPantallaAMundo(int px, int py) const;
    // The mouse on the picture (left button only; Shift held).
    void RatonPulsado(bool izquierdo, bool mayusculas, int x, int y);
    void RatonMovido(int x, int y);
    void RatonSoltado(bool izquierdo, int x, int y);
    // Prints the picture's drawing on one page of the destination; false with a message when it fails.
    bool ImprimeImagen(const std::string& destino);

    bool EnZoom = false;
    int ZoomX0 = 0, ZoomY0 = 0, ZoomX1 = 0, ZoomY1 = 0;
    bool EnOrientacion = false;
    float PasoGiro = 10;
    int NivelDibujo = 0;
    bool Cerrando = false;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<plataforma::LienzoImagen> imagen_;
    TImagenEsquema Destino() const;
    void DibujaOrientacion();
    void TeclaOrientacion(int tecla);
    void PintaRectanguloZoom(int x0, int y0, int x1, int y1);
};

// Opens the schematic window on an option text: prepares it, and shows it
// modally unless the words asked for a DXF file only. Returns 1.
int MuestraTrazel2(const std::string& opciones, QWidget* propietario);
