// The two copies of a spatial structure that a calculation in a code mode
// reads, made from the text of its structure file as the main program makes
// them: the first-order copy (".FFF": calculation mode 0, every bar of a fixed
// size) and the copy whose load cases are the combinations, factors applied.
// Both take the bar loads' distances given in per cent as lengths.
#pragma once

#include <string>
#include <string_view>

namespace motor::MENU1 {

std::string CopiaPrimerOrdenKSE(std::string_view modelo);
std::string CopiaCombinacionesKSE(std::string_view modelo);

// `calculado` (a model written from the combination copy) with the load cases,
// loads and combinations of `usuario` in place of its own: what the user gave
// stays in the user's file.
std::string ConCargasDeUsuario(std::string_view calculado, std::string_view usuario);

}  // namespace motor::MENU1
