/*
 * Fixes two glibc malloc thresholds, which also turns off their dynamic adjustment.
 */
#include "engine/shell/MemoriaMotor.h"

#include <malloc.h>

namespace motor::MemoriaMotor {

void RetieneMemoriaLiberada() {
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

}  // namespace motor::MemoriaMotor
