// Entity editing, named views, the pick aperture and the running object-snap mode: the
// commands AV, VISTA, APERTURA and REFENT and the routines that the views
// dialog and the print preview share with them.
#pragma once

#include <string>

namespace cad {

// EDENTIDAD: one entity picked and edited in the editor that fits it; 1 when
// it changed, 0 when nothing was picked or the editor was cancelled.
int EDITA_ENTIDAD();
// AV: stores the current window as a named view; 0 when a redefinition was declined.
int ANADE_VISTA();
// "La vista existe, redefinir" (Yes and No); the button code, 6 for Yes.
int PREGUNTA_REDEFINIR_VISTA();
// The current window as the view of that name (added or redefined).
void DEFINE_VISTA(const std::string& nombre);
// VISTA: the named-views dialog; 1 when it closed with OK.
int MUESTRA_VISTAS();
// APERTURA: the pick box's size, 2 to 50 pixels; 1 when it changed.
int CAMBIA_APERTURA();
// REFENT: the drawing's running object-snap mode through its dialog.
int CAMBIA_MODO_DESIGNACION();

}  // namespace cad
