// The main window's file dialogs: the structure dialogs with their preview,
// the Lumbrix export with its "Ignorar geometría" box and the plain open and
// save dialogs of the import and export commands. All of them take the
// platform's scripted answers, so tests choose files without a dialog shown.
#pragma once

#include <optional>
#include <string>

class QWidget;

// Paths come back as the window's file commands take them: the file
// system's bytes. Empty, or nothing, when the user cancelled.
std::string PideEstructuraAbrir(QWidget* padre, const std::string& carpeta, bool soloPlanas = false);
// The save dialog preset with `propuesto`; ".kse" is added to a name without extension.
std::optional<std::string> PideEstructuraGuardar(QWidget* padre, const std::string& propuesto);
// `filtro` as the system writes it: "Ficheros DXF|*.dxf|Todos los ficheros|*.*".
std::string PideFichero(QWidget* padre, bool guarda, const std::string& titulo, const std::string& filtro,
                        const std::string& nombre);

struct ExportacionLumbrix {
    std::string fichero;
    bool ignoraGeometria = true;
};
std::optional<ExportacionLumbrix> PideExportacionLumbrix(QWidget* padre);
