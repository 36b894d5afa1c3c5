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
#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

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
    binario::DeBytes(VeBloque(f, pos, largo, e).bytes, r);
}
template <class R> void GrabaRegistro(const std::filesystem::path& f, uint64_t pos, const R& r, Etiqueta e) {
    EscribeBloque(f, pos, binario::Bytes(r), e);
}

template <class R> void LeeRegistro(const FicheroLeido& f, uint64_t pos, size_t largo, R& r, Etiqueta e) {
    if (const auto b = f.Ve(pos, largo)) binario::DeBytes(*b, r);
    else binario::DeBytes(f.Lee(pos, largo, e), r);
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
    RealesDeBytes(VeBloque(f, pos, 4 * v.size(), e).bytes, v);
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

// ---------------------------------------------------------------- the records of a whole file
// The road from a stage to the records of a binary work file, in one call:
// the catalogue resolves the name once (ContextoTrabajo::Ruta), the store
// gives the bytes in one access (AlmacenTrabajo::LeeHasta), the codec decodes
// them. Each answers the file's first records, at most `n` (`k` is the number
// of a numbered name): fewer when the file ends before, nothing when it does
// not exist. Completos makes either the engine's error.
std::optional<std::vector<RegistroCargasNudo>> LeeCargasNudo(const ContextoTrabajo& c, FicheroTrabajo f, size_t n,
                                                             Etiqueta e);
// BARRAS and its copies: bar i in its slot from the byte 505 + 506 i.
std::optional<std::vector<RegistroBarra>> LeeBarras(const ContextoTrabajo& c, FicheroTrabajo f, size_t n, Etiqueta e,
                                                    int k = 0);
// The end forces of a bar and load case, record after record (ESFUE1, ESFUE2, ESFUE.k).
std::optional<std::vector<RegistroEsfuerzosBarra>> LeeEsfuerzosBarra(const ContextoTrabajo& c, FicheroTrabajo f,
                                                                     size_t n, Etiqueta e, int k = 0);
// CARNU1 and CARNU2: record r (from 1) at 164 r - 1, one single per load-case slot.
std::optional<std::vector<VectorHipotesis>> LeeVectoresHipotesis(const ContextoTrabajo& c, FicheroTrabajo f, size_t n,
                                                                 Etiqueta e);
// The same roads for a path the catalogue does not give (a file of a test, a user's copy).
std::optional<std::vector<RegistroBarra>> LeeBarras(const std::filesystem::path& f, size_t n, Etiqueta e);
std::optional<std::vector<RegistroEsfuerzosBarra>> LeeEsfuerzosBarra(const std::filesystem::path& f, size_t n, Etiqueta e);

// The `n` records asked for: a missing file is error 53 at record 0, a file
// that ends before record k error 62 at record k (records counted from 0), as
// they would fail read one at a time.
template <class R> std::vector<R> Completos(std::optional<std::vector<R>>&& r, size_t n, Etiqueta e) {
    if (!r && n == 0) return {};  // no record read, none missing
    if (!r) throw ErrorMotor(std::string(e.modulo), CodigoDeSistema(ENOENT, false), 0, 0);
    if (r->size() < n)
        throw ErrorMotor(std::string(e.modulo), CodigoError::LecturaTrasElFinal, 0, static_cast<int32_t>(r->size()));
    return std::move(*r);
}

// An index that a caller or a file gives, checked against its table.
inline void CompruebaIndice(long long i, long long tamano, Etiqueta e) {
    if (i < 0 || i >= tamano) throw ErrorMotor(std::string(e.modulo), CodigoError::FueraDeRango, 0, e.barra);
}

}  // namespace motor
