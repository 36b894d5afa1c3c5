// Clocks of the benchmarks: the process's CPU time, the wall clock, and the
// best of several runs (the least disturbed by the rest of the machine).
#pragma once

#include <algorithm>
#include <ctime>

namespace bench {

inline double TiempoProceso() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

inline double Reloj() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// CPU seconds of the fastest of 'veces' runs of f.
template <typename F>
double Mejor(int veces, const F& f) {
    double mejor = 1e9;
    for (int i = 0; i < veces; ++i) {
        const double t0 = TiempoProceso();
        f();
        mejor = std::min(mejor, TiempoProceso() - t0);
    }
    return mejor;
}

}  // namespace bench
