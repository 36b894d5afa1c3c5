// The engine's run state, one per process, and the refusals that end a run
// before any calculation: both owned by the entry point and passed down.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace motor {

struct EstadoCalculo {
    bool Espacial = false;       // "/3D"
    bool ModoInternet = false;   // messages to MensajeInternet.txt (full calculation only)
    int16_t Cancelar = 0;        // 0 nothing; -1 cancel requested; -9999 building data not accepted
    int16_t ProgresoVisible = 0; // kProgresoVisible while the progress window is shown
    bool ImpresoraReal = false;
};

inline constexpr int16_t kProgresoVisible = 555;
// The messages of an internet run, in the work folder.
inline constexpr char kFicheroMensajeInternet[] = "MensajeInternet.txt";

// A fault of the installation or of the user's request that the engine can
// only report (Spanish text, code page 1252): the run ends with a non-zero status.
class ErrorArranque : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Exit statuses of the engine.
enum SalidaMotor : int {
    kSalidaCorrecta = 0,
    kSalidaConError = 1,     // a failure report, a refusal or a missing file
    kSalidaNoDisponible = 3, // the road needs a part of the engine that is not built yet
};

}  // namespace motor
