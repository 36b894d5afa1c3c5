// A new file beside another, to be renamed over it once written. Its name is
// unique to this call and it is created exclusively: two programs saving the
// same file never share a scratch file, and a link planted under a name that
// others could foresee (a shared folder) is never followed.
#pragma once

#include <string>

#include <sys/types.h>

namespace plataforma {

// The descriptor of the new, empty file (write only, closed on exec), or -1
// with errno set. `temporal` receives its path: `destino` + ".~" and six
// characters. Its permissions are those of the file it will replace, so that
// a replaced file keeps its mode; for a new file, `modo` less the process's umask.
int CreaTemporalJunto(const std::string& destino, std::string& temporal, mode_t modo = 0666);

// Whether `nombre` is one of the scratch names CreaTemporalJunto gives beside
// a file named `base` (the name part only): base + ".~" and six letters or digits.
bool EsTemporalDe(const std::string& nombre, const std::string& base);

// Removes the scratch files that a killed program left beside `destino`
// (its own names only, see EsTemporalDe), those that no one holds open for
// writing any more. Returns how many went.
int BorraTemporalesAbandonados(const std::string& destino);
// The same for every file of the folder `carpeta`, whatever it is beside:
// for a folder that only its own program writes in while it holds it.
int BorraTemporalesAbandonadosEn(const std::string& carpeta);

// A file whose permissions let no one write it: the user marked it read-only.
bool SoloLectura(const std::string& ruta);

}  // namespace plataforma
