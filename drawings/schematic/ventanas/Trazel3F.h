// The results drawing window "Visualizador de Deformadas, Esfuerzos
// Combinados, Indices de Tensión, Pandeo y Dinámico": a calculated structure
// on a structure viewer in one of seven views, the load case or combination
// and force component chosen, the representation scaled, panned and zoomed,
// and the values under the cursor in a floating information window.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "drawings/schematic/AyudasTrazel3.h"
#include "model/geometria/Punto.h"
#include "platform/ui/Formulario.h"

class QAction;
class QString;
class QButtonGroup;
class QLabel;
class QScrollBar;
class QSpinBox;
class QStackedWidget;
class QPushButton;
class QWidget;
class TRizivOZU;
namespace plataforma {
class BarraEstadoPaneles;
}

class TTrazel3Formulario : public plataforma::Formulario {
public:
    TTrazel3Formulario(QWidget* propietario, const std::string& fichero, int sistemaUnidades);
    ~TTrazel3Formulario() override;

    static std::string DaNombreFicheroResultados(const std::string& fichero)
    {
        return Trazel3::DaNombreFicheroResultados(fichero);
    }

    std::string NombreFichero;
    int SistemaUnidades = 0;
    Trazel3::UnidadFuerza Unidad;
    int TipoDeformacion = 0;

    TRizivOZU* RizivOZU1;
    QButtonGroup* OpcionRadioGroup;
    QButtonGroup* AxilCortanteFlectorRadioGroup;
    QStackedWidget* PageControl1;
    QSpinBox *HipotesisEdit, *CombinacionEdit;
    QLabel *CombinacionLabel, *Coordenadas, *AumentarLabel, *DisminuirLabel;
    QWidget* EsfuerzosGrupo;
    QScrollBar *EncuadreVertical, *EncuadreHorizontal, *ZoomDinamico;
    // Panel 0 the hint of what the mouse is over, 1 the view and its load
    // case or combination, 2 the force unit.
    plataforma::BarraEstadoPaneles* HTMLStatusBar = nullptr;
    void ActualizaBarraEstado();
    QAction *AbrirFichero, *ExportarDXF, *ExportarEMF, *Imprimir, *Salir, *Copiar, *Escala, *NumeraNudos,
        *NumeraBarras, *ZoomLimitesAction, *ZoomAnteriorAction, *ZoomMas, *ZoomMenos, *ZoomVentana, *Ayuda,
        *Acerca, *Mas, *Menos;

    // Seams: the structure file the open dialog gives (empty: cancelled),
    // the about box of the program that opened the window.
    std::function<std::string()> EligeFichero;
    static std::function<void(QWidget*)> MuestraAcercaDe;

    // Loads the results of a structure file; false when there are none.
    bool CargaResultados(const std::string& fichero);
    void AbrirFicheroExecute();
    void ActualizaOpcion();
    void SeleccionaEsfuerzo();
    int Opcion() const;
    void MasExecute();
    void MenosExecute();
    void SiguienteHipotesis();
    // The pan and zoom bars: a new position, and whether the thumb is still being dragged.
    void Encuadre(QScrollBar* barra, int posicion, bool arrastrando);
    void CopiarExecute();
    // "Exportar DXF": the file the save dialog gives (a seam for tests), and the writing.
    std::function<std::string()> EligeFicheroDXF;
    void ExportarDXFExecute();
    bool GrabaDXF(const std::string& fichero, std::string& error);
    // The hint of the selected view at a client pixel of the viewer.
    std::string TextoAyuda(int x, int y) const;
    // The nearest node (none when the structure has none) and its distance in drawing units.
    const TNudo* NudoPorCoordenadas(int x, int y, double* distancia = nullptr) const;
    // The bar whose chord passes nearest, with the section index 0 to 20.
    const TBarra* BarraPorCoordenadas(int x, int y, int& tramo) const;
    void ActualizaAcciones();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Trazel3::Factores factores() const;
    QString CarpetaInicial() const;
    void aplica(const Trazel3::Factores& f);
    QWidget* informacion_ = nullptr;
    QLabel* textoInformacion_ = nullptr;
    int ultimoX_ = -9999, ultimoY_ = -9999;
    std::optional<TPunto> esquinaZoom_;
    bool zoomConMayusculas_ = false;
};
