// Placement of windows and of the controls on them, kept in the registry store
// under \Software\Ferrisca\Configuraciones\Ventanas\<form name>, each number as
// decimal text. Names are the widgets' object names.
#pragma once

#include <string>

class QWidget;

// Saves the form's position and size (and, for a dock widget, where it is
// docked); unless `sinSubventanas`, also those of its named controls under
// SubVentanas\<control name>. Values that cannot be written are skipped.
void GrabaPosicionVentana(QWidget* formulario, bool sinSubventanas);
// Restores what GrabaPosicionVentana saved. Without a stored `Izquierda`
// nothing is restored; a missing value leaves that property as it is.
void RestauraPosicionVentana(QWidget* formulario);
// The control itself, or null for tool bars and tool buttons, which never
// get a placement.
QWidget* FiltraBarrasHerramientas(QWidget* control);
// The application's first top-level window whose name is exactly `nombre`; null when none.
QWidget* BuscaControlAplicacion(const std::string& nombre);
