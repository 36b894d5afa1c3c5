// Entity editing, named views, the pick aperture and the running object-snap
// mode: the commands EDENTIDAD, AV, APERTURA and REFENT (VISTA and the view
// routines it shares with them are the views dialog's, dialogos/Ajustes.h).
#pragma once

namespace cad {

// EDENTIDAD: one entity picked and edited in the editor that fits it; 1 when
// it changed, 0 when nothing was picked or the editor was cancelled.
int EDITA_ENTIDAD();
// AV: stores the current window as a named view; 0 when a redefinition was declined.
int ANADE_VISTA();
// APERTURA: the pick box's size, 2 to 50 pixels; 1 when it changed.
int CAMBIA_APERTURA();
// REFENT: the drawing's running object-snap mode through its dialog.
int CAMBIA_MODO_DESIGNACION();

}  // namespace cad
