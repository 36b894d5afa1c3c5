// The reason of a failed system call on a file or folder, in the user's words
// (code page 1252), for every message that names what failed: "el disco está
// lleno", "no existe", "hay una carpeta con ese nombre". Never the C library's
// text, which is English whatever the user's language.
#pragma once

#include <string>

namespace plataforma {

// `escribiendo`: the call wrote or created (a refused permission is then on
// the folder or a read-only file); else it read.
std::string MotivoSistema(int errnum, bool escribiendo = true);

// What a path that is there but is no file to read is: "una carpeta", "una
// tubería", "un conector" or "un dispositivo"; empty for a file or for
// nothing there. A pipe or a device would be read without end.
std::string QueNoEsFichero(const std::string& ruta);

}  // namespace plataforma
