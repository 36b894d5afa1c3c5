// The folder rule applied to a stored layout (platform/base/CarpetasUsuario.h).
#pragma once

#include <string>

class DISPBBB;

// A stored program folder that can no longer take the user's files (not
// writable, or an installation) replaced in `d` by the folder rule's choice,
// the stored folders below it moved along. Returns the message that says so,
// empty when nothing changed. Nothing is stored here; DISPBBB::Graba applies
// it before it stores, so such a folder is never stored again.
std::string AjustaCarpetaPrograma(DISPBBB& d);
