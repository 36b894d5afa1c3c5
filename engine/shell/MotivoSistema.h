// The reason of a failed system call on a file or folder, in the user's words,
// for the messages that name what failed: "la carpeta es de sólo lectura",
// "el disco está lleno", "no existe", "no es un fichero normal".
#pragma once

#include <string>

namespace motor {

std::string MotivoSistema(int errnum);

// "No se ha podido <que> <ruta>: <motivo>." for a failure on `ruta`.
std::string FalloEnFichero(const std::string& que, const std::string& ruta, int errnum);

}  // namespace motor
