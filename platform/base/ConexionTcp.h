// One question to a TCP server and its one-line answer, every wait bounded:
// a silent or unreachable server ends in a failure, never in a hang.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace plataforma {

// Connects to `servidor` (a name or an address) at `puerto`, trying its
// addresses in turn until one connects, sends the line that `pregunta` makes
// from the connection's local address (in text form, dotted decimal for IPv4)
// and reads one line back up to its line feed, without its line end. All
// within `espera` from the first attempt. False when nothing connected, the
// line could not be sent, or no whole line of at most `largoMaximo` bytes came.
bool PreguntaTcp(const std::string& servidor, int puerto, std::chrono::seconds espera,
                 const std::function<std::string(const std::string& direccionLocal)>& pregunta,
                 std::size_t largoMaximo, std::string& respuesta);

}  // namespace plataforma
