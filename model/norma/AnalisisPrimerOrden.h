// DB SE-A 5.3.1: a first-order analysis stands only where the critical load
// factor of the combination is 10 or more; below it the second-order effects
// must be taken. The stability listing and the end-of-run summaries give the
// same advice. Header only and Qt-free, so the engine uses it without linking the model.
#pragma once

inline constexpr double kAlfaCriticoPrimerOrden = 10;

// A converged factor (0 or less: no factor) that a first-order analysis cannot stand on.
inline bool PrimerOrdenInsuficiente(double alfaCritico) {
    return alfaCritico > 0 && alfaCritico < kAlfaCriticoPrimerOrden;
}

// What follows the combination and its factor.
inline constexpr char kConsejoPrimerOrden[] =
    "el cálculo en primer orden no basta (DB SE-A 5.3.1): calcule en segundo orden (modo 2) o con las longitudes "
    "de pandeo de estructura traslacional";
