// Small routines of the base-plate stage that the whole engine shares.
#pragma once

namespace motor::PLACMET2 {

// x rounded to a whole number, halves upward also for negative values
// (2.5 → 3, −2.5 → −2, −2.7 → −3).
float Redondea(float x);

}  // namespace motor::PLACMET2
