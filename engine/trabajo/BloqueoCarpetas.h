// One calculation at a time on a set of folders: a run holds an advisory lock
// on a lock file in each folder it writes (program, work and project folders).
// The kernel releases it when the process ends, however it ends, so a run
// that was killed never leaves a folder locked.
#pragma once

#include <string>
#include <vector>

namespace motor::BloqueoCarpetas {

// The lock file each folder holds.
inline constexpr char kFicheroBloqueo[] = "lignova.bloqueo";

// Locks every folder for the rest of the process; folders this process
// already holds are passed over. A folder locked by another process: an
// ErrorArranque naming it, and the folders locked here before it stay locked
// until the process ends. A folder where the lock file cannot be made is
// passed over: the run's own writes there report the fault.
void Bloquea(const std::vector<std::string>& carpetas);

// Locks the user's structure file itself for the rest of the process: two
// runs on different layouts share no folder but would both deliver beside
// it. Held by another run: an ErrorArranque naming it. A file that cannot be
// opened is passed over (its import reports it).
void BloqueaFichero(const std::string& ruta);

}  // namespace motor::BloqueoCarpetas
