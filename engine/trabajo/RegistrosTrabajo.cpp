#include "engine/trabajo/RegistrosTrabajo.h"

#include "engine/trabajo/ErrorMotor.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

namespace motor {

namespace {
// Counts kept as reals in the general data, as whole numbers for tables.
int Cuenta(float v, int maximo) {
    if (!(v > 0)) return 0;
    double r = std::floor(static_cast<double>(v) + 0.5);
    return r > maximo ? maximo : static_cast<int>(r);
}

[[noreturn]] void Fuera(Etiqueta e, int64_t n) {
    throw ErrorMotor(std::string(e.modulo), CodigoError::RegistroErroneo, 0,
                     static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)));
}
}  // namespace

// Bar and node numbers are 16-bit in every work file.
int DatosGenerales::Barras() const { return Cuenta(N0, 32767); }
int DatosGenerales::Nudos() const { return Cuenta(N1, 32767); }
int DatosGenerales::HipotesisMaxima() const { return Cuenta(H6, kRanurasHipotesis); }

static_assert(sizeof(RegistroCargasNudo::CARGAS) == kLargoCargasNudo - sizeof(int16_t));

void CargasNudoDeBytes(std::string_view bytes, RegistroCargasNudo& r) {
    if (bytes.size() < kLargoCargasNudo) throw ErrorMotor("CargasNudoDeBytes", CodigoError::LecturaTrasElFinal);
    if constexpr (std::endian::native != std::endian::little) return binario::DeBytes(bytes.substr(0, kLargoCargasNudo), r);
    std::memcpy(&r.NUDO, bytes.data(), sizeof(int16_t));
    std::memcpy(r.CARGAS.data(), bytes.data() + sizeof(int16_t), sizeof r.CARGAS);
}

void AnadeBytesCargasNudo(std::string& bytes, const RegistroCargasNudo& r) {
    if constexpr (std::endian::native != std::endian::little) {
        bytes += binario::Bytes(r);
        return;
    }
    bytes.append(reinterpret_cast<const char*>(&r.NUDO), sizeof(int16_t));
    bytes.append(reinterpret_cast<const char*>(r.CARGAS.data()), sizeof r.CARGAS);
}

namespace posicion {

uint64_t Barra(int64_t n, Etiqueta e) {
    if (n < 0) Fuera(e, n);
    return static_cast<uint64_t>(n) * kLargoRanuraBarra + 505;
}

uint64_t Registro(int64_t r, size_t largo, Etiqueta e) {
    if (r < 1) Fuera(e, r);
    return static_cast<uint64_t>(r - 1) * largo;
}

uint64_t Vector(int64_t r, int i, Etiqueta e) {
    if (r < 1) Fuera(e, r);
    if (i < 0 || i >= kRanurasHipotesis) Fuera(e, i);
    return static_cast<uint64_t>(r) * kLargoVector + 4u * static_cast<uint64_t>(i) - 1;
}

uint64_t Componentes(int64_t r, int j, int i, Etiqueta e) {
    if (r < 1) Fuera(e, r);
    if (j < 0 || j >= kComponentes || i < 0 || i >= kRanurasHipotesis) Fuera(e, r);
    return static_cast<uint64_t>(r - 1) * kLargoComponentes + kLargoVector * static_cast<uint64_t>(j) +
           4u * static_cast<uint64_t>(i);
}

}  // namespace posicion
}  // namespace motor
