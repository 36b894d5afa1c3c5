// Small drawing helpers that the units of RizivOZU share.
#pragma once

#include "viewer/RizivOZU.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

namespace ayudas_rizivozu {

// A drawing-space point at distance d from p in the direction a (degrees).
inline TPunto Polar(const TPunto& p, float a, double d) { return PuntoPolar(p, d, a); }

inline TPunto SinZ(TPunto p)
{
    p.Z = 0.0;
    return p;
}

// DXF reals: six decimals and a point whatever the locale ("%f").
inline std::string RealDXF(double v)
{
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 6);
    return std::string(b, r.ptr);
}

inline std::string Entero(long long v) { return std::to_string(v); }

}  // namespace ayudas_rizivozu
