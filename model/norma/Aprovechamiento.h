// A check ratio as every summary prints it (the listings, the main window's
// end-of-run line, the batch summary): whole per cent, or the timber index's
// thousandths, cut for a ratio up to 1 (2750/2750 is 100 %, 2749.9/2750 is
// 99 %) and raised for a ratio above 1, so that a failing bar never reads 100 %
// or 1.000 or less (1.003 is 101 %, 1.0004 is 1.001). Header only and Qt-free,
// so the engine uses it without linking the model.
#pragma once

#include <algorithm>
#include <cmath>

// The words that follow a ratio above 1.
inline constexpr char kNoCumple[] = "NO CUMPLE";

// A ratio (σ/fy, or a timber index) in whole parts of 1/`partes`. A ratio read
// back from a file as 1.19 is 118.999… % in binary: the millionth keeps it at
// 119. The results file keeps single precision, whose step grows with the value
// (2303.29 reads back as 2303.2900390625): above 1 the allowance grows with it,
// so the summary raises what the listing raised, not one more.
inline long long PartesAprovechamiento(double ratio, long long partes) {
    const double escalado = static_cast<double>(partes) * ratio;
    if (ratio > 1)
        return std::max(partes + 1, static_cast<long long>(std::ceil(escalado - std::max(1e-6, 2e-7 * escalado))));
    return static_cast<long long>(std::floor(std::max(escalado, 0.0) + 1e-6));
}

// Whole per cent of a ratio.
inline long long PorcentajeAprovechamiento(double ratio) { return PartesAprovechamiento(ratio, 100); }

// A timber index to the thousandths the listing prints.
inline double IndiceAprovechamiento(double ratio) { return static_cast<double>(PartesAprovechamiento(ratio, 1000)) / 1000; }
