// What the structure file commands and the engine runs need of the main
// window, so that they work on any window (and on a test's stand-in): the
// edited structure, its grids, the project title edit, the caption, the
// view, the information timer, the lists of findings and the save dialog.
// The window implements it; every hook it does not need keeps its default.
#pragma once

#include <optional>
#include <string>
#include <vector>

class TTodaLaEstructura;

class VentanaEstructura {
public:
    virtual ~VentanaEstructura() = default;

    // The structure the window edits and shows.
    virtual TTodaLaEstructura& Estructura() = 0;

    // Ends the cell edit in progress of every grid; the typed text stays in its cell.
    virtual void TerminaEdicionRejillas() {}
    // The grids written into the structure (a full rebuild, with its undo step).
    virtual void RejillasAEstructura() {}
    // After a structure was read: grids set for plane or spatial, the view
    // reset (cavalier for spatial), zoom to the structure, grids emptied and refilled.
    virtual void MuestraEstructuraLeida() {}

    // The materials library reloaded from a MATERIAL.DAT found beside an opened structure.
    virtual void CargaMateriales(const std::string& /*fichero*/) {}

    // The text of the project title edit.
    virtual std::string TituloProyecto() const { return titulo_; }
    virtual void PonTituloProyecto(const std::string& titulo) { titulo_ = titulo; }
    // The window caption ("Lignova 2008 - " and the displayed name).
    virtual void PonTituloVentana(const std::string& /*titulo*/) {}

    // The information timer stops during file commands and runs.
    virtual void ActivaTemporizadorInformacion(bool /*activo*/) {}
    // The viewer's whole view and window limits, kept across a reopen.
    virtual void RecuerdaVista() {}
    virtual void RestauraVista() {}

    // A list of findings under a caption, with the panel text above it; the
    // default shows the error-list form modally.
    virtual void MuestraListaErrores(const std::string& titulo, const std::string& panel,
                                     const std::vector<std::string>& lineas);

    // The save dialog preset with `propuesto`; nothing when cancelled.
    virtual std::optional<std::string> PideNombreGuardar(const std::string& /*propuesto*/) { return std::nullopt; }

    // Around a run of another program (`que`: what the window waits for, as
    // the user reads it): the hourglass over the application, and no input
    // taken meanwhile. Keys and clicks that arrive during the run are dropped
    // (a Ctrl+N typed then creates nothing once the run ends).
    virtual void Espera(bool espera, const std::string& que);
    // Called again and again while a program runs: the window repaints, and
    // what the user typed or clicked is dropped as it arrives.
    virtual void MientrasEspera();

private:
    std::string titulo_;
};
