// Where the library's windows go: Qt windows when a display is there and the
// caller did not ask for the console; otherwise the terminal.
#pragma once

namespace ferrisca {

// True when windows may be shown; creates the application object the first time.
bool HayVentanas();
void FijaConsola(bool consola);
// True when a form can be shown; otherwise says on standard error that the
// form named cannot be shown here, and the export returns 0.
bool PuedeMostrarFormulario(const char* formulario);

}  // namespace ferrisca
