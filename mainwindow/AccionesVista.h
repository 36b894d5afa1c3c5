// The main window's commands on its view that are not editing: the symbol
// sizes that follow the grid page, the number buttons and bar groups, the
// view filters of the side panel, the picture outputs (clipboard, printer,
// DXF, metafile), the structure as KSE text on the clipboard, Ctrl+C and
// Ctrl+V over the view, the 3-D point of view, the switch that makes a plane
// structure spatial, and the transverse moments of a column.
#pragma once

#include <QtCore/QObject>

#include <optional>
#include <string>

class QCheckBox;
class QDockWidget;
class QLineEdit;
class QPushButton;
class Base_Estructuras;
class TFerriscaPrincipalFormulario;
class TRizivOZU;
struct TCamposBandas;

class TAccionesVista : public QObject {
public:
    explicit TAccionesVista(TFerriscaPrincipalFormulario& ventana);

    // ---- the side panel of view filters (a dock of the window)
    QDockWidget* PanelFiltros = nullptr;
    QLineEdit *FiltroNudo1wwDBEdit, *FiltroNudo2wwDBEdit, *FiltroNudo3wwDBEdit;
    QCheckBox* Filtro3PuntosCheckBox;
    QCheckBox *FXCheckBox, *FYCheckBox, *FZCheckBox;
    QLineEdit *X1wwDBEdit, *DeltaX1wwDBEdit, *Y1wwDBEdit, *DeltaY1wwDBEdit, *Z1wwDBEdit, *DeltaZ1wwDBEdit;
    QLineEdit* BarrasSemejanteswwDBEdit;
    QCheckBox* FiltroBarraCheckBox;
    QCheckBox *CxCheckBox, *CyCheckBox, *CzCheckBox;
    QCheckBox *FiltroXBarraCheckBox, *FiltroYBarraCheckBox, *FiltroZBarraCheckBox;
    // The panel into the filter of the viewer's current point of view, and a repaint.
    void AsignaFiltroVista();
    // The panel from that filter (a restored view brings its own).
    void LeeFiltroVista();
    void Filtro3PuntosCheckBoxClick();
    TCamposBandas Bandas() const;
    // "Datos Barra": the coordinate filter around a bar picked in the view.
    QPushButton* Button1 = nullptr;
    void Button1Click();

    // ---- symbol sizes: support factor (nodes page), hinge size (bars page),
    // load arrows (load pages); their hints follow the page
    void AumentarCoaccionActionExecute();
    void DisminuirCoaccionActionExecute();
    void PonPistasTamanos(int pagina);

    // ---- Ctrl+C / Ctrl+V over the view
    void CopiaEnVista();
    // True when something was pasted (grids refilled, one undo step).
    bool PegaEnVista();
    void PegarKSEPortapapelesExecute();

    // A click on the spatial box: a plane structure with nodes becomes
    // spatial after a question; a spatial one is never made plane here.
    void EspacialwwCheckBoxClick();

    // The "Generar Momentos" button of a transverse-efforts row.
    void GeneraMomentosTransversales(int fila);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    TFerriscaPrincipalFormulario& v;
    TRizivOZU& visor;
    // The element to paste, by kind (1 node, 2 bar, 3 node load), number and
    // load case: a grid transfer rebuilds the elements.
    struct Clave {
        int tipo, numero, hipotesis;
    };
    std::optional<Clave> copia_;
    Base_Estructuras* Entidad(const Clave& c) const;
    bool guardaEspacial_ = false;
    void CreaAcciones();
    void CreaPanelFiltros();
    // After a change made on the structure (its undo step taken before): grids refilled, repaint.
    void Rellena();
};
