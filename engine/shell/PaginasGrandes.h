// The engine's memory on 2 MB pages. A calculation touches a few hundred MB of
// fresh memory stage after stage; on 4 kB pages that is some 50,000 page
// faults, a third of the run's time on a virtual machine. glibc's allocator
// asks the kernel for transparent huge pages when the setting
// glibc.malloc.hugetlb=1 is in GLIBC_TUNABLES, and it reads that setting only
// from the environment at start-up: so the engine starts itself again once
// with it, before any library has initialised (a `.preinit_array` entry of the
// executable, LIGNOVA_PAGINAS_GRANDES_AL_ARRANCAR). Measured again once the
// engine stopped loading Qt at start (glibc.malloc.hugetlb=0 for the ordinary
// pages, runs interleaved, medians of processor time on a shared machine): the
// 525-bar hall frame's whole run 0.77 s against 1.48 s, 4,400 page faults
// against 16,600; the 4,100-bar bench frame 2.1 s against 3.8 s, 4,500 page
// faults against 38,000. On the small steel hall of the examples it is even
// (85 ms against 87 ms): the restart's own cost, some 8 ms, is what the huge
// pages save there.
//
// Nothing happens when the setting is already there (whatever its value: set
// glibc.malloc.hugetlb=0 to keep the ordinary pages), when the kernel has huge
// pages off, under valgrind or a sanitizer (they bring their own allocator), or
// when the restart fails (the run goes on as started).
#pragma once

#include <cstddef>

namespace motor::PaginasGrandes {

inline constexpr char kAjuste[] = "glibc.malloc.hugetlb=1";

// The environment for the restart, built in the caller's memory: `entorno` with
// GLIBC_TUNABLES holding kAjuste (added to what it held, or a new entry at the
// end). `texto` receives the new entry, `salida` the pointers (null-terminated).
// False when nothing is to change (the setting is there) or the buffers are too
// small. It allocates nothing: it runs before the program's own start-up.
bool ComponeEntorno(char* const* entorno, char* texto, size_t capacidadTexto, char** salida,
                    size_t capacidadSalida);

// Memory the program frees stays with it for its next allocations: every
// block up to 32 MB (the most glibc takes) from the heap, and the heap not
// given back until 256 MB of it are free. Fresh memory is zeroed by the
// kernel at its first touch, a 2 MB page at a time; by default glibc maps each
// large block on its own and unmaps it when freed, and trims the heap, so
// every stage's buffers came fresh again. Measured (memory the run took from
// the kernel, the same peak): the hall frame 45 MB to 31 MB, the 20 × 100
// frame 203 MB to 124 MB, the spatial building 221 MB to 130 MB; the hall's
// processor time (user and system) 0.76 s to 0.54 s on a loaded machine, where
// the kernel's zeroing had taken 6 to 40 % of its samples. Peaks: the hall 37
// to 39 MB, the 20 × 100 frame 149 to 130 MB, the building 108 to 111 MB (one
// run in three 128 MB). A setting the user gives in GLIBC_TUNABLES is overridden.
void RetieneMemoriaLiberada();

// Restarts the running program with huge pages when that helps (see above);
// returns only when it does not restart, after RetieneMemoriaLiberada.
void Arranca(int argc, char** argv, char** entorno);

}  // namespace motor::PaginasGrandes

// In the executable's main file: runs Arranca before every initialiser.
// Sanitizers bring their own allocator: there it is left out.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(__SANITIZE_MEMORY__)
#define LIGNOVA_PAGINAS_GRANDES_ACTIVAS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define LIGNOVA_PAGINAS_GRANDES_ACTIVAS 0
#endif
#endif
#ifndef LIGNOVA_PAGINAS_GRANDES_ACTIVAS
#define LIGNOVA_PAGINAS_GRANDES_ACTIVAS 1
#endif

#if LIGNOVA_PAGINAS_GRANDES_ACTIVAS
#define LIGNOVA_PAGINAS_GRANDES_AL_ARRANCAR()                                                         \
    [[gnu::used, gnu::section(".preinit_array")]] static void (*const lignovaPaginasGrandes_)( \
        int, char**, char**) = &motor::PaginasGrandes::Arranca
#else
#define LIGNOVA_PAGINAS_GRANDES_AL_ARRANCAR() static_assert(true)
#endif
