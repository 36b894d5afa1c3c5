// "Gestor de vistas": the saved views of a structure listed by description,
// previewed on a click, renamed, reordered, deleted or brought back as
// first loaded; "Aceptar" writes the list back and hands the chosen view.
#pragma once

#include "model/Clases.h"
#include "platform/ui/Formulario.h"

#include <memory>
#include <string>
#include <vector>

class QAction;
class TRizivOZU;
namespace plataforma {
class Rejilla;
}

class TRestauraVistasFormulario : public plataforma::Formulario {
public:
    TRestauraVistasFormulario(TTodaLaEstructura* estructura, QWidget* propietario = nullptr);
    ~TRestauraVistasFormulario() override;

    TTodaLaEstructura* EstructuraOrigen;
    std::unique_ptr<TTodaLaEstructura> EstructuraLocal;
    // Copies of the listed views; each grid row carries the index of its own as the cell's code.
    std::vector<std::unique_ptr<TPUNTODEVISTA>> Vistas;
    int FilaElegida = -1;
    TPUNTODEVISTA VistaElegida;

    plataforma::Rejilla* RestauraVistaListView;
    TRizivOZU* RizivOZU1;
    plataforma::Boton *AceptarButton, *Button2;
    QAction *BorrarVistaAction1, *RestaurarVistasInicialesAction;

    void CargaVistas();
    // The view of a grid row (as stored) becomes the chosen one and is previewed.
    bool EligeVista(int fila);
    void RestauraVistaListViewClickCell(int fila) { EligeVista(fila); }
    void RestauraVistaListViewDblClickCell(int fila);
    void BorrarVistaAction1Execute();
    void RestaurarVistasInicialesActionExecute() { CargaVistas(); }
    // A rename that repeats another row's name, in any letter case, is undone.
    void RestauraVistaListViewEndCellEdit(int fila);
    void AceptarButtonClick();

private:
    // The name each listed view holds now (by its index in Vistas).
    std::vector<std::string> nombres;
    // Views kept out of the list (a node filter naming nodes that are gone):
    // the user never saw them, so "Aceptar" keeps them.
    std::vector<std::unique_ptr<TPUNTODEVISTA>> ocultas;
};
