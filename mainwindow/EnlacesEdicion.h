// What the editing commands need of units that other work is building: the
// viewer's node operations, the restraint dialog and the stored-views
// dialog. Each is reached through one function here, so that the commands
// stay as they are when the unit arrives; until then the function tells the
// user, in a message, what is missing and changes nothing.
#pragma once

#include <string>

class QWidget;
class TRizivOZU;
class TTodaLaEstructura;

// The viewer's node operations on its selection; false with a message when
// they could not be done.
bool AlineaNudosVisor(TRizivOZU& visor, std::string& mensaje);
bool MergeNudosVisor(TRizivOZU& visor, std::string& mensaje);
bool LlevarNudosAPlanoVisor(TRizivOZU& visor, std::string& mensaje);
// The restraint dialog: the code chosen, or −1 (cancelled or not available).
int PideCoaccionNudos(TTodaLaEstructura& estructura, QWidget* padre);
// The stored-views dialog; true when the viewer took a stored view.
bool RestauraVistaVisor(TRizivOZU& visor, TTodaLaEstructura& estructura);
