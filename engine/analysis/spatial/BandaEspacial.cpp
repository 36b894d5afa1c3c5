/*
 * Keeps three things in one object of the run's memory: a band waiting for its solver, a factor
 * beside the matrix it came from, and spare buffers. The band and the factor carry their work
 * folder and are handed out only to a context with the same one, while the buffers serve any
 * folder of the run.
 */
#include "engine/analysis/spatial/BandaEspacial.h"

#include <cstring>
#include <optional>
#include <string>

namespace motor::analisis_espacial {

namespace {

// The run's: kept in its memory, for the stages of its work folder.
struct BandasDeLaCorrida {
    struct Pendiente {
        std::string carpeta;
        BandaPendiente banda;
    };
    std::optional<Pendiente> pendiente;
    struct Factor {
        std::string carpeta;
        MATPORW::MatrizBanda K, factor;
    };
    std::optional<Factor> guardado;
    std::vector<std::vector<double>> almacenes;  // at most two
};

BandasDeLaCorrida& Bandas(const ContextoTrabajo& c) { return c.memoria->De<BandasDeLaCorrida>(); }

bool Iguales(const MATPORW::MatrizBanda& a, const MATPORW::MatrizBanda& b) {
    // The values are compared bit by bit, so 0.0 against -0.0 counts as a difference and the kept
    // factor is not used.
    return a.neq == b.neq && a.bw == b.bw && a.a.size() == b.a.size() &&
           std::memcmp(a.a.data(), b.a.data(), 8 * a.a.size()) == 0;
}

}  // namespace

void DejaBanda(const ContextoTrabajo& c, BandaPendiente b) {
    Bandas(c).pendiente = BandasDeLaCorrida::Pendiente{c.carpetaTrabajo, std::move(b)};
}

std::optional<BandaPendiente> TomaBanda(const ContextoTrabajo& c) {
    auto& pendiente = Bandas(c).pendiente;
    // A band left for another folder is refused but stays stored.
    if (!pendiente || pendiente->carpeta != c.carpetaTrabajo) return std::nullopt;
    std::optional<BandaPendiente> b = std::move(pendiente->banda);
    pendiente.reset();
    return b;
}

void DevuelveAlmacen(const ContextoTrabajo& c, std::vector<double>&& a) {
    auto& almacenes = Bandas(c).almacenes;
    if (almacenes.size() < 2 && a.capacity() > 0) almacenes.push_back(std::move(a));
}

std::vector<double> AlmacenBanda(const ContextoTrabajo& c, size_t n) {
    auto& almacenes = Bandas(c).almacenes;
    std::vector<double> a;
    for (auto i = almacenes.begin(); i != almacenes.end(); ++i)
        if (i->capacity() >= n) {
            // The first buffer with enough capacity is taken, so the assign below zeroes it
            // without allocating.
            a = std::move(*i);
            almacenes.erase(i);
            break;
        }
    a.assign(n, 0.0);
    return a;
}

void LiberaBandas(const ContextoTrabajo& c) {
    Bandas(c).almacenes.clear();
    // A pointer obtained from FactorGuardado dangles after this; a pending band is left alone.
    Bandas(c).guardado.reset();
}

const MATPORW::MatrizBanda* FactorGuardado(const ContextoTrabajo& c, const MATPORW::MatrizBanda& K) {
    const auto& guardado = Bandas(c).guardado;
    if (!guardado || guardado->carpeta != c.carpetaTrabajo || !Iguales(guardado->K, K)) return nullptr;
    return &guardado->factor;
}

void GuardaFactor(const ContextoTrabajo& c, const MATPORW::MatrizBanda& K, const MATPORW::MatrizBanda& factor) {
    auto& guardado = Bandas(c).guardado;
    // A factor of this folder stays even when K differs; one of another folder is replaced.
    if (guardado && guardado->carpeta == c.carpetaTrabajo) return;
    guardado = BandasDeLaCorrida::Factor{c.carpetaTrabajo, K, factor};
}

}  // namespace motor::analisis_espacial
