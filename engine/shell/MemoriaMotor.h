// How the engine's process keeps its memory. A calculation touches a few
// hundred MB of fresh memory stage after stage; fresh memory is zeroed by the
// kernel at its first touch, so memory given back and taken again costs kernel
// time, not the calculation's.
//
// The engine runs as one process on ordinary pages. glibc asks for huge pages
// (glibc.malloc.hugetlb=1) only when the environment holds the setting at
// start, which would take a second start of the program, and they buy nothing
// measurable once freed memory stays with the process: runs interleaved on a
// shared machine, medians of three, user + system time with them against
// without, the 10 × 25 hall 0.16 s against 0.13 s (peak 38 MB against 35 MB),
// the 20 × 100 frame 1.34 s against 1.16 s (peak 129 MB against 127 MB); a
// second start costs 1 ms of every run, a quarter of `lignova --help`.
#pragma once

namespace motor::MemoriaMotor {

// Memory the program frees stays with it for its next allocations: every
// block up to 32 MB (the most glibc takes) from the heap, and the heap not
// given back until 256 MB of it are free. By default glibc maps each large
// block on its own and unmaps it when freed, and trims the heap, so every
// stage's buffers would come fresh again. Measured (memory the run took from the
// kernel, the same peak): the hall frame 45 MB to 31 MB, the 20 × 100 frame
// 203 MB to 124 MB, the spatial building 221 MB to 130 MB; the hall's
// processor time (user and system) 0.76 s to 0.54 s on a loaded machine, where
// the kernel's zeroing had taken 6 to 40 % of its samples. Called first thing
// in main; a setting the user gives in GLIBC_TUNABLES is overridden.
void RetieneMemoriaLiberada();

}  // namespace motor::MemoriaMotor
