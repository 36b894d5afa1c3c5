// Shared steps of the work-file routines: open a text work file of the
// catalogue (nothing when it does not exist), save one, read and write a
// record at its position.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace motor {

inline std::optional<LectorCampos> AbreTexto(const ContextoTrabajo& c, FicheroTrabajo f, Etiqueta e, int k = 0) {
    return LectorCampos::Abre(c.Ruta(f, k), e);
}

inline void GuardaTexto(const ContextoTrabajo& c, FicheroTrabajo f, const EscritorTexto& t, Etiqueta e, int k = 0) {
    t.Guarda(c.Ruta(f, k), e);
}
inline void GuardaTexto(const ContextoTrabajo& c, FicheroTrabajo f, EscritorTexto&& t, Etiqueta e, int k = 0) {
    std::move(t).Guarda(c.Ruta(f, k), e);
}

// A record described by Recorre, read from or written to a binary file.
template <class R> void LeeRegistro(const std::filesystem::path& f, uint64_t pos, size_t largo, R& r, Etiqueta e) {
    binario::DeBytes(LeeBloque(f, pos, largo, e), r);
}
template <class R> void GrabaRegistro(const std::filesystem::path& f, uint64_t pos, const R& r, Etiqueta e) {
    EscribeBloque(f, pos, binario::Bytes(r), e);
}

template <class R> void LeeRegistro(const FicheroLeido& f, uint64_t pos, size_t largo, R& r, Etiqueta e) {
    binario::DeBytes(f.Lee(pos, largo, e), r);
}

// Consecutive singles at a position of a binary file.
inline void RealesDeBytes(std::string_view b, std::span<float> v) {
    if constexpr (std::endian::native == std::endian::little) {
        // The file's order is the host's: the bytes are the values. As the
        // decoder, what the bytes hold is taken before a short block fails.
        const size_t n = std::min(v.size(), b.size() / 4);
        if (n > 0) std::memcpy(v.data(), b.data(), 4 * n);
        if (n < v.size()) throw ErrorMotor("Decodifica", CodigoError::LecturaTrasElFinal);
        return;
    }
    binario::Decodifica d(b);
    for (float& x : v) d("", x);
}
inline void LeeReales(const std::filesystem::path& f, uint64_t pos, std::span<float> v, Etiqueta e) {
    RealesDeBytes(LeeBloque(f, pos, 4 * v.size(), e), v);
}
inline void LeeReales(const FicheroLeido& f, uint64_t pos, std::span<float> v, Etiqueta e) {
    RealesDeBytes(f.Lee(pos, 4 * v.size(), e), v);
}
// The bytes of consecutive singles, in the file's order.
inline std::string RealesABytes(std::span<const float> v) {
    binario::Codifica c;
    c.bytes.reserve(4 * v.size());
    for (float x : v) c("", x);
    return std::move(c.bytes);
}
inline void GrabaReales(const std::filesystem::path& f, uint64_t pos, std::span<const float> v, Etiqueta e) {
    EscribeBloque(f, pos, RealesABytes(v), e);
}
// A table [component][slot] as the 246 singles of one record, component after component.
inline std::array<float, kComponentes * kRanurasHipotesis> Aplana(const TablaComponentes& t) {
    std::array<float, kComponentes * kRanurasHipotesis> v{};
    for (int j = 0; j < kComponentes; ++j)
        for (int i = 0; i < kRanurasHipotesis; ++i) v[j * kRanurasHipotesis + i] = t[j][i];
    return v;
}
inline void Reparte(const std::array<float, kComponentes * kRanurasHipotesis>& v, TablaComponentes& t) {
    for (int j = 0; j < kComponentes; ++j)
        for (int i = 0; i < kRanurasHipotesis; ++i) t[j][i] = v[j * kRanurasHipotesis + i];
}

// An index that a caller or a file gives, checked against its table.
inline void CompruebaIndice(long long i, long long tamano, Etiqueta e) {
    if (i < 0 || i >= tamano) throw ErrorMotor(std::string(e.modulo), CodigoError::FueraDeRango, 0, e.barra);
}

}  // namespace motor
