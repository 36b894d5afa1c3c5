// The names of the files that the engine writes and the main program reads
// after a run: spelled here once, for both.
#pragma once

namespace plataforma {

// The data check's findings, one a line, in the work folder.
inline constexpr char kFicheroErroresTradpor[] = "ErroresTradpor.txt";
// The engine's log of failures, in the program folder.
inline constexpr char kFicheroErroresMotor[] = "FERRISCA.ERR";

}  // namespace plataforma
