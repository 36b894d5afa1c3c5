// What the editing commands need of other units: the viewer's node
// operations and the restraint dialog, each through one function.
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
