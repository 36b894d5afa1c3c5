// What a user reads for a stage of the calculation: the progress window's
// caption and the terminal's bar say what is being done ("Mediciones"), not
// the stage's name in the chain ("MEDIPORM"), which stays in the logs.
#pragma once

#include <string>
#include <string_view>

namespace motor {

// The Spanish description of a stage name; a text that names no stage
// ("Finalizando") is returned as it is.
std::string DescripcionEtapa(std::string_view etapa);

}  // namespace motor
