// The viewer control Tamberlin made known to the hosts of this user: the main
// program loads the control's library beside it and calls its registration
// entry point, as any installer may.
#pragma once

#include <string>

inline constexpr char kBibliotecaTamberlin[] = "libtamberlin.so";
inline constexpr char kProgIDTamberlin[] = "Tamberlin.RizivOZUX";

// Registers the control of `carpetaPrograma` (ending with "/") in the user's
// registry store, unless the store already names that very library for its
// class. Empty when the control is registered (or the folder holds none);
// else what went wrong, in Spanish.
std::string RegistraTamberlin(const std::string& carpetaPrograma);
