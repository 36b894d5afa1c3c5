// Code wind and snow coefficients: the small numeric routines of the
// code-load unit.
#pragma once

#include <utility>

// The smaller of two values; b on ties.
inline double DaMinimo(double a, double b) { return a >= b ? b : a; }
// The larger of two values; b on ties.
inline float DaMaximoSimple(float a, float b) { return a > b ? a : b; }
// Exchanges two values in place.
template <class T>
inline void IntercambiaValores(T* a, T* b) { std::swap(*a, *b); }
