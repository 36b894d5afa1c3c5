// The main window as the structure file commands and the engine runs see it:
// its structure, grids, caption, view and save dialog.
#pragma once

#include "mainwindow/VentanaEstructura.h"

class TFerriscaPrincipalFormulario;

class PuenteVentanaPrincipal final : public VentanaEstructura {
public:
    explicit PuenteVentanaPrincipal(TFerriscaPrincipalFormulario& ventana) : v(ventana) {}
    TTodaLaEstructura& Estructura() override;
    void TerminaEdicionRejillas() override;
    void RejillasAEstructura() override;
    void MuestraEstructuraLeida() override;
    void PonTituloVentana(const std::string& titulo) override;
    std::string TituloProyecto() const override;
    void PonTituloProyecto(const std::string& titulo) override;
    std::optional<std::string> PideNombreGuardar(const std::string& propuesto) override;
    // The wait is also said in the status line, whose text comes back after it.
    void Espera(bool espera, const std::string& que) override;

private:
    TFerriscaPrincipalFormulario& v;
    std::string estadoAntes_;
};
