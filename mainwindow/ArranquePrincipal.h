// The main window as Lignova2008 starts it.
#pragma once

#include <QtCore/QRect>

#include <memory>

class TFerriscaPrincipalFormulario;

// Creates the main window (Shift held: its layout from the defaults), opens
// the structure named (none: a new structure), shows it within the free area
// of the screen (maximised when it does not fit) and starts the tip of the
// day's timer. The start-up log records each step.
std::unique_ptr<TFerriscaPrincipalFormulario> ArrancaVentanaPrincipal(const char* fichero, bool conShift,
                                                                      const QRect& libre);
