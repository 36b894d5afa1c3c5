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
// characters. Its permissions are `modo` less the process's umask.
int CreaTemporalJunto(const std::string& destino, std::string& temporal, mode_t modo = 0666);

}  // namespace plataforma
