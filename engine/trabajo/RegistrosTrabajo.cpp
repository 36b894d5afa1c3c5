/*
 * Reads runs of equally long records from the work files into vectors, and computes the byte
 * positions where records start. The public readers choose a path, a first position, a step and a
 * decoder, and one shared template makes a single access to the store and decodes the whole
 * records it got. A missing file gives an empty optional, a short one a shorter vector, so callers
 * must check both. The position functions throw on a number out of range before doing unsigned
 * arithmetic with it.
 */
#include "engine/trabajo/RegistrosTrabajo.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/trabajo/ErrorMotor.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cerrno>
#include <cstring>

namespace motor {

namespace {
// Counts kept as reals in the general data, as whole numbers for tables.
int Cuenta(float v, int maximo) {
    // The negated test also catches NaN, which then gives 0 like zero and negative counts.
    if (!(v > 0)) return 0;
    // Halves round up (2.5 gives 3). The limit is tested while the value is still a double,
    // because converting one beyond the range of int is undefined: 1e9 with a limit of 32767 gives
    // 32767.
    double r = std::floor(static_cast<double>(v) + 0.5);
    return r > maximo ? maximo : static_cast<int>(r);
}

// The error holds a 32-bit number, so a larger one is reported as the nearest limit instead of
// wrapping into a plausible record number.
[[noreturn]] void Fuera(Etiqueta e, int64_t n) {
    throw ErrorMotor(std::string(e.modulo), CodigoError::RegistroErroneo, 0,
                     static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)));
}
}  // namespace

// Bar and node numbers are 16-bit in every work file.
int DatosGenerales::Barras() const { return Cuenta(N0, 32767); }
int DatosGenerales::Nudos() const { return Cuenta(N1, 32767); }
int DatosGenerales::HipotesisMaxima() const { return Cuenta(H6, kRanurasHipotesis); }

// 6 components × 101 slots × 4 bytes = 2424 = 2426 - 2: the array has exactly the file's layout
// after the node number, which the block copies below rely on.
static_assert(sizeof(RegistroCargasNudo::CARGAS) == kLargoCargasNudo - sizeof(int16_t));

// A node-load record copied whole, its node and then its loads as the host
// holds them, instead of field by field through its description: the bench
// hall's run takes 42 M instructions less of its 0.628 G (6.7 %).
void AnadeBytesCargasNudo(std::string& bytes, const RegistroCargasNudo& r) {
    if constexpr (std::endian::native != std::endian::little) {
        bytes += binario::Bytes(r);
        return;
    }
    // Two appends, not one of the whole struct: alignment may leave padding between the node and
    // its loads, which the file does not have.
    bytes.append(reinterpret_cast<const char*>(&r.NUDO), sizeof(int16_t));
    bytes.append(reinterpret_cast<const char*>(r.CARGAS.data()), sizeof r.CARGAS);
}

void CargasNudoDeBytes(std::string_view bytes, RegistroCargasNudo& r) {
    if constexpr (std::endian::native != std::endian::little) {
        binario::DeBytes(bytes, r);
        return;
    }
    // Without this test the copies below would read past the end of a short text; bytes beyond the
    // record's length are ignored.
    if (bytes.size() < kLargoCargasNudo) {
        binario::DeBytes(bytes, r);  // raises the short-record error
        return;
    }
    std::memcpy(&r.NUDO, bytes.data(), sizeof(int16_t));
    std::memcpy(r.CARGAS.data(), bytes.data() + sizeof(int16_t), sizeof r.CARGAS);
}

namespace {
// Up to `n` records of `largo` bytes, one each `paso` bytes from `pos`, asked
// of the store in one access, and decoded; nothing when the file does not exist.
template <class R, class D>
std::optional<std::vector<R>> LeeSeguidos(const std::filesystem::path& f, uint64_t pos, size_t paso, size_t largo, size_t n,
                                          Etiqueta e, D decodifica) {
    AlmacenTrabajo::Vista v;
    // The last record needs no gap after it: 3 bars take 506 × 2 + 504 = 1516 bytes. With n = 0
    // the subtraction would wrap around, hence the separate case.
    const size_t hasta = n == 0 ? 0 : paso * (n - 1) + largo;
    const int err = AlmacenTrabajo::LeeVistaHasta(f, pos, hasta, v);
    const std::string_view b = v.bytes;
    if (err == ENOENT) return std::nullopt;
    if (err != 0) throw ErrorMotor(std::string(e.modulo), CodigoDeSistema(err, false), 0, e.barra);
    // Only whole records count: 1100 bytes of bars give (1100 - 504) / 506 + 1 = 2, and the rest
    // is dropped without an error. The size test keeps the unsigned subtraction from wrapping.
    const size_t enteros = b.size() < largo ? 0 : (b.size() - largo) / paso + 1;
    std::vector<R> r(std::min(n, enteros));
    for (size_t i = 0; i < r.size(); ++i) decodifica(b.substr(paso * i, largo), r[i]);
    return r;
}

// Templates cannot be passed as a deduced decoder argument, so the readers wrap these in lambdas
// that name the record type.
void DeBytesRegistro(std::string_view b, auto& r) { binario::DeBytes(b, r); }
void DeBytesReales(std::string_view b, auto& r) { RealesDeBytes(b, r); }

std::optional<std::vector<RegistroBarra>> BarrasDe(const std::filesystem::path& f, size_t n, Etiqueta e) {
    return LeeSeguidos<RegistroBarra>(f, posicion::Barra(0, e), kLargoRanuraBarra, kLargoRegistroBarra, n, e,
                                      [](std::string_view b, RegistroBarra& r) { DeBytesRegistro(b, r); });
}

std::optional<std::vector<RegistroEsfuerzosBarra>> EsfuerzosDe(const std::filesystem::path& f, size_t n, Etiqueta e) {
    return LeeSeguidos<RegistroEsfuerzosBarra>(f, 0, kLargoEsfuerzos, kLargoEsfuerzos, n, e,
                                               [](std::string_view b, RegistroEsfuerzosBarra& r) { DeBytesReales(b, r); });
}
}  // namespace

std::optional<std::vector<RegistroCargasNudo>> LeeCargasNudo(const ContextoTrabajo& c, FicheroTrabajo f, size_t n,
                                                             Etiqueta e) {
    return LeeSeguidos<RegistroCargasNudo>(c.Ruta(f), 0, kLargoCargasNudo, kLargoCargasNudo, n, e,
                                           [](std::string_view b, RegistroCargasNudo& r) { CargasNudoDeBytes(b, r); });
}

std::optional<std::vector<RegistroBarra>> LeeBarras(const ContextoTrabajo& c, FicheroTrabajo f, size_t n, Etiqueta e,
                                                    int k) {
    return BarrasDe(c.Ruta(f, k), n, e);
}

std::optional<std::vector<RegistroBarra>> LeeBarras(const std::filesystem::path& f, size_t n, Etiqueta e) {
    return BarrasDe(f, n, e);
}

std::optional<std::vector<RegistroEsfuerzosBarra>> LeeEsfuerzosBarra(const ContextoTrabajo& c, FicheroTrabajo f,
                                                                     size_t n, Etiqueta e, int k) {
    return EsfuerzosDe(c.Ruta(f, k), n, e);
}

std::optional<std::vector<RegistroEsfuerzosBarra>> LeeEsfuerzosBarra(const std::filesystem::path& f, size_t n, Etiqueta e) {
    return EsfuerzosDe(f, n, e);
}

std::optional<std::vector<VectorHipotesis>> LeeVectoresHipotesis(const ContextoTrabajo& c, FicheroTrabajo f, size_t n,
                                                                 Etiqueta e) {
    // Starts at record 1, byte 163, so element 0 of the result is record 1.
    return LeeSeguidos<VectorHipotesis>(c.Ruta(f), posicion::Vector(1, 0, e), kLargoVector, kLargoVector, n, e,
                                        [](std::string_view b, VectorHipotesis& r) { DeBytesReales(b, r); });
}

namespace posicion {

// Bar 2 starts at 2 × 506 + 505 = 1517.
uint64_t Barra(int64_t n, Etiqueta e) {
    if (n < 0) Fuera(e, n);
    return static_cast<uint64_t>(n) * kLargoRanuraBarra + 505;
}

uint64_t Registro(int64_t r, size_t largo, Etiqueta e) {
    if (r < 1) Fuera(e, r);
    return static_cast<uint64_t>(r - 1) * largo;
}

// Records count from 1 but are not shifted down: record 2, slot 5 is at 328 + 20 - 1 = 347.
uint64_t Vector(int64_t r, int i, Etiqueta e) {
    if (r < 1) Fuera(e, r);
    if (i < 0 || i >= kRanurasHipotesis) Fuera(e, i);
    return static_cast<uint64_t>(r) * kLargoVector + 4u * static_cast<uint64_t>(i) - 1;
}

// Record 2, component 1, slot 3 is at 984 + 164 + 12 = 1160.
uint64_t Componentes(int64_t r, int j, int i, Etiqueta e) {
    if (r < 1) Fuera(e, r);
    if (j < 0 || j >= kComponentes || i < 0 || i >= kRanurasHipotesis) Fuera(e, r);
    return static_cast<uint64_t>(r - 1) * kLargoComponentes + kLargoVector * static_cast<uint64_t>(j) +
           4u * static_cast<uint64_t>(i);
}

}  // namespace posicion
}  // namespace motor
