// QuillarW's main window: the drawing area (a backing image that is the
// editor's canvas), the command line at its foot, the layer bar, the menus and
// tool bars, all of which start commands through the one interpreter.
#pragma once

#include "cad/editor/nucleo/Quillar.h"
#include "cad/editor/nucleo/Registro.h"
#include "platform/ui/AreaImagen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <map>
#include <string>
#include <vector>

namespace cad {

// The entity commands, the dialogs' commands and the plot into the
// interpreter's table (the window does it when it starts).
void RegistraOrdenesQuillar();

class TPrincipal1 : public QMainWindow, public VentanaQuillar {
public:
    // Builds the window and runs the start-up: the previous run's snapshots,
    // then the drawing named by the one argument (none, or two or more: nothing).
    TPrincipal1(const std::vector<std::string>& argumentos, const std::filesystem::path& carpetaEstado);
    ~TPrincipal1() override;

    // The program's first showing: the screen's free area, frame and title bar
    // inside it (maximized where a window manager draws a frame).
    void MuestraInicial();

    void PonTitulo(const std::string& nombre);
    // A command word from a menu item or a tool button; ignored while another runs.
    void OrdenesClick(const std::string& palabra);
    void DesignacionClick(const std::string& boton);
    // The drawing-aid switches: "ORTO", "FORZCOOR", "SALTO" (define the step), "REJILLA".
    void Asiste(const std::string& ayuda);
    void Fin1Click();

    // The file menu: a new drawing, open or import, save, the recent files,
    // the clipboard copies and the print preview.
    void Nuevo1Click();
    void Abre1Click();
    // With no sender it saves as "&Salva" does.
    void SalvaComo1Click(QAction* emisor = nullptr);
    // Saves under the name (through the save dialog when it is empty or the
    // sender is "Salva &como ..."); the name after the save.
    std::string GuardaDibujo(QAction* emisor, const std::string& nombre);
    // The recent-files items follow the list.
    void AjustaMenu();
    // Recent file k (1 to 5).
    void UltimosClick(int k);
    void Imprimir1Click();
    // "Copiar al &portapapeles" (a picture) or "Copiar Vectores" (SVG).
    void Copiaralportapapeles1Click(QAction* emisor);

    // The layer bar and the style and point items of "&Asiste".
    void ListaCapasChange(int i);
    void ColorCapaClick();
    void Estilo1Click();
    void Tamaodelpunto1Click();
    void PintaColorCapa(int color);

    // The phase menu's items.
    void Pasoapaso1Click();
    void Ajustaranimacin1Click();
    void Cambiarsecuenciadeaparicin1Click();
    void Insertarfase1Click();
    // The "A&yuda" menu's items.
    void Acerca1Click();
    void Condiciones1Click();
    // The entry of the list chosen last (a layer, never "Nueva capa").
    int UltimaCapaElegida = 0;

    // Pointer handlers of the drawing area (button 0 left, 1 right, 2 middle).
    void ImagenDibujo1MouseDown(int boton, int x, int y);
    void ImagenDibujo1MouseMove(int x, int y);
    void ImagenDibujo1MouseUp(int boton, int x, int y);

    // VentanaQuillar
    void MuestraEtiqueta(int etiqueta, const std::string& texto) override;
    void Bombea(bool espera) override;
    void ActualizaFases(bool avanza, bool retrocede, int fase) override;
    void CursorEspera(bool activo) override;
    void ActualizaAyudas() override;
    void OrdenTerminada() override;

    // Controls, named as the form names them.
    QWidget* Panel3 = nullptr;
    QComboBox* ListaCapas = nullptr;
    QLabel* ColorCapa = nullptr;
    QToolButton* RejillaBoton = nullptr;
    QToolButton* OrtoBoton = nullptr;
    QToolButton* ForzCoorBoton = nullptr;
    QLabel* Label4 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    plataforma::AreaImagen* AreaDibujo = nullptr;
    QToolBar* HerramientasDibujo = nullptr;
    QToolBar* HerramientasEdicion1 = nullptr;
    QToolBar* HerramientasInformacion = nullptr;
    QToolBar* HerramientasVistas = nullptr;
    QToolBar* HerramientaFase = nullptr;
    QToolBar* HerramientasZoom = nullptr;
    QToolBar* HerramientasDesignacion = nullptr;
    QAction* AvanzaFase = nullptr;
    QAction* RetrocedeFase = nullptr;
    QAction* FaseBoton = nullptr;
    QAction* Rejilla1 = nullptr;
    QAction* Orto1 = nullptr;
    QAction* Forzcoor1 = nullptr;
    QAction* Fin1 = nullptr;
    QAction* Nuevo1 = nullptr;
    QAction* Abre1 = nullptr;
    QAction* Salva1 = nullptr;
    QAction* SalvaComo1 = nullptr;
    QAction* Copiaralportapapeles1 = nullptr;
    QAction* GenerarWMF1 = nullptr;
    QAction* Imprimir1 = nullptr;
    QAction* Separador = nullptr;
    QAction* Ultimo[ULTIMOS_GRABADOS] = {};
    // Every action by its form name, for tests and the screenshots.
    std::map<std::string, QAction*> Acciones;

    int OrdenEnCurso = 0;
    bool Creada = false;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool tieneUltimaPosicion = false;
    double ultimaX = 0.0, ultimaY = 0.0;
    int designando = 0;
    bool areaPendiente = false;
    bool primerTamano = true;
    bool argumentoLeido = false;

    void CreaMenus();
    void CreaMenuFichero(QMenu* fichero);
    // "&Fases" (hidden) and "A&yuda"; the phase bar's item goes to "&Ventanas".
    void CreaMenuFases(QMenu* ventanas);
    // The tool bars' places, kept beside the other settings.
    void LeeBarras();
    void GrabaBarras();
    // The layer list and its colour panel, the view zoomed to the drawing.
    void MuestraDibujoLeido();
    void CreaBarras();
    void CreaAreaDibujo();
    // Rebuilds the area and redraws from the message loop (once for many asks).
    void PideArea();
public:
    // The layers in table order and "Nueva capa"; the first becomes current.
    void LlenaListaCapas();

private:
    QAction* Accion(const std::string& nombre, const std::string& texto, const std::string& palabra);
    // Runs an event's work; an exception is kept for the waits and the entry point.
    template <typename F>
    void Entrada(const F& trabajo);
    bool FormCloseQuery();
    void FormClose();
};

template <typename F>
void TPrincipal1::Entrada(const F& trabajo) {
    try {
        trabajo();
    } catch (...) {
        NotaExcepcion(std::current_exception());
        // Ends the running loops. With none running Qt would keep the request
        // and end at once the next loop that starts, a modal form's.
        if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(1);
    }
}

// The program: QuillarW's entry point (the application, the main window, the
// message loop). A fatal error shows "%s  Error : %d\nCausa : %s" and gives 1.
int QuillarMain(int argc, char** argv);

}  // namespace cad
