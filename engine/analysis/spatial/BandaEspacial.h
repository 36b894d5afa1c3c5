// The stiffness band of a spatial frame between the stiffness stage and the
// solver, held in the run's memory: the chain runs in one process, so the band
// never needs its file (MATK) on the way. And the factor of the band of the
// second-order loop's undeformed geometry, on which the first pass of every
// combination stands, kept so that it is factored once.
#pragma once

#include "engine/analysis/plane/AnalisisPlano.h"

#include <optional>

namespace motor::analisis_espacial {

struct BandaPendiente {
    MATPORW::MatrizBanda K;
    int16_t combinacion = 0;  // the second-order loop's pass, 0 outside it
};
// Left by the stiffness stage for the solver of the same work folder; taken once.
void DejaBanda(const ContextoTrabajo& c, BandaPendiente b);
std::optional<BandaPendiente> TomaBanda(const ContextoTrabajo& c);

// Storage of a band that is done with, and storage for the next one: the
// loop's bands are all of one size, and fresh memory of that size costs more
// to touch than to fill.
void DevuelveAlmacen(const ContextoTrabajo& c, std::vector<double>&& a);
// A band of n zeros, in returned storage when there is some.
std::vector<double> AlmacenBanda(const ContextoTrabajo& c, size_t n);

// The storage and the kept factor let go: no band of this frame follows.
void LiberaBandas(const ContextoTrabajo& c);

// The factor kept for exactly this K (same size, same values), or null.
const MATPORW::MatrizBanda* FactorGuardado(const ContextoTrabajo& c, const MATPORW::MatrizBanda& K);
// Keeps the factor of K unless one is kept already for this work folder: the
// loop's first band is that of the undeformed geometry.
void GuardaFactor(const ContextoTrabajo& c, const MATPORW::MatrizBanda& K, const MATPORW::MatrizBanda& factor);

}  // namespace motor::analisis_espacial
