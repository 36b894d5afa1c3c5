// The two options every program of the suite answers before anything else,
// with no display, settings or folders needed: "--help" (or "-h") prints the
// usage, "--version" the program's name and the suite's version, both on
// standard output, and the program then exits 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plataforma {

// The suite's version, as the build sets it.
const char* VersionLignova();

// When the first argument is one of the two options: prints its answer and
// returns the exit status 0. Otherwise nothing. `uso` is the usage text in
// code page 1252, ending in a line end.
std::optional<int> OpcionInformativa(const std::string& primero, const char* programa, std::string_view uso);
std::optional<int> OpcionInformativa(int argc, const char* const* argv, const char* programa, std::string_view uso);

}  // namespace plataforma
