#include "engine/analysis/spatial/BandaEspacial.h"

#include <cstring>
#include <string>

namespace motor::analisis_espacial {

namespace {

struct Pendiente {
    std::string carpeta;
    BandaPendiente banda;
};
std::optional<Pendiente> pendiente;

struct FactorGuardadoCarpeta {
    std::string carpeta;
    MATPORW::MatrizBanda K, factor;
};
std::optional<FactorGuardadoCarpeta> guardado;

std::vector<std::vector<double>> almacenes;  // at most two

bool Iguales(const MATPORW::MatrizBanda& a, const MATPORW::MatrizBanda& b) {
    return a.neq == b.neq && a.bw == b.bw && a.a.size() == b.a.size() &&
           std::memcmp(a.a.data(), b.a.data(), 8 * a.a.size()) == 0;
}

}  // namespace

void DejaBanda(const ContextoTrabajo& c, BandaPendiente b) { pendiente = Pendiente{c.carpetaTrabajo, std::move(b)}; }

std::optional<BandaPendiente> TomaBanda(const ContextoTrabajo& c) {
    if (!pendiente || pendiente->carpeta != c.carpetaTrabajo) return std::nullopt;
    std::optional<BandaPendiente> b = std::move(pendiente->banda);
    pendiente.reset();
    return b;
}

void DevuelveAlmacen(std::vector<double>&& a) {
    if (almacenes.size() < 2 && a.capacity() > 0) almacenes.push_back(std::move(a));
}

std::vector<double> AlmacenBanda(size_t n) {
    std::vector<double> a;
    for (auto i = almacenes.begin(); i != almacenes.end(); ++i)
        if (i->capacity() >= n) {
            a = std::move(*i);
            almacenes.erase(i);
            break;
        }
    a.assign(n, 0.0);
    return a;
}

void LiberaBandas() {
    almacenes.clear();
    guardado.reset();
}

const MATPORW::MatrizBanda* FactorGuardado(const ContextoTrabajo& c, const MATPORW::MatrizBanda& K) {
    if (!guardado || guardado->carpeta != c.carpetaTrabajo || !Iguales(guardado->K, K)) return nullptr;
    return &guardado->factor;
}

void GuardaFactor(const ContextoTrabajo& c, const MATPORW::MatrizBanda& K, const MATPORW::MatrizBanda& factor) {
    if (guardado && guardado->carpeta == c.carpetaTrabajo) return;
    guardado = FactorGuardadoCarpeta{c.carpetaTrabajo, K, factor};
}

}  // namespace motor::analisis_espacial
