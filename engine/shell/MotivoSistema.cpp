/*
 * Wraps the platform's reason for an error code in a Spanish sentence.
 */
#include "engine/shell/MotivoSistema.h"

#include "platform/base/MotivoSistema.h"

namespace motor {

std::string MotivoSistema(int e) { return plataforma::MotivoSistema(e); }

// `que` must bring any preposition it needs: only a space joins it to `ruta`.
std::string FalloEnFichero(const std::string& que, const std::string& ruta, int errnum) {
    return "No se ha podido " + que + " " + ruta + ": " + MotivoSistema(errnum) + ".";
}

}  // namespace motor
