// "Cargas en Barra": one load on one bar in a one-row grid, drawn at once on a
// small view of that bar alone. Loads are kept in technical units and shown
// times the unit system's force factor.
#pragma once

#include "model/Clases.h"
#include "tools/formularios/FormulariosDatos.h"

#include <memory>
#include <string>

namespace plataforma {
class Rejilla;
}
class TRizivOZU;
class QLabel;

class TCargaBarraFormulario : public plataforma::Formulario {
public:
    // `origen` (may be none) gives the view's display settings and unit system.
    TCargaBarraFormulario(TCargaBarra& carga, QWidget* propietario, bool espacial, const TRizivOZU* origen,
                          const std::string& unidad, float factor, TBarra& barra, TNudo& nudoJ, TNudo& nudoI);
    ~TCargaBarraFormulario() override;

    plataforma::Rejilla* RejillaCargasBarras;
    TRizivOZU* RizivOZU1;
    QLabel* TiposCargaImagen;
    plataforma::Boton *MasBoton, *MenosBoton, *ImprimirBoton, *CerrarBoton;

    // The row into the load record (the record's bar set first).
    void FilaACarga();
    // After a cell edit: the record and the picture follow the row.
    void RejillaCargasBarrasEndCellEdit(int columna, int fila);
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    TCargaBarra& carga_;
    TBarra& barra_;
    bool espacial_;
    float factor_;
    std::unique_ptr<TTodaLaEstructura> vista_;
    void CargaAFila();
};

// Opens the form modally on the load and frees it; always 1.
int MuestraCargasBarra(TCargaBarra& carga, TNudo& nudoI, TNudo& nudoJ, TBarra& barra, float factor,
                       const std::string& unidad, const TRizivOZU* visor, bool espacial, QWidget* propietario = nullptr,
                       const herramientas::MostradorFormulario& muestra = herramientas::MuestraModal);
