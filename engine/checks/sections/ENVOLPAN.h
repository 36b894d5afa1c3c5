// Force laws along a bar for the member checks: the laws of each load case at
// the 21 stations from the end forces and the bar's loads, their combination
// with the coefficients of the combination table, the work file ESFUERZOS that
// keeps them for the results file, and the largest shear of a bar.
//
// Sign convention: the moment is the one of the checks, M(x) = M1 + V1·x − Ml,
// which is the analysis' moment law with its sign changed; N and V agree.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/comun/SeccionesPerfil.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

inline constexpr int kEstaciones = 21;        // station k at x = L·k/20 from the MENOR end
inline constexpr int kIntervalosEstacion = 20;
inline constexpr int kColumnasCombinacion = kRanurasHipotesis;  // combinations 0 to 40

// Components of a force law or an end force.
enum ComponenteEsfuerzo : int {
    kAxil = 0,              // N, compression negative
    kCortantePlano = 1,     // V in the plane of the frame
    kCortanteFuera = 2,     // shear out of the plane
    kTorsor = 3,            // not used by the plane laws
    kMomentoFuera = 4,      // bending out of the plane
    kMomentoPlano = 5,      // bending about the strong axis z
};

using ComponentesEsfuerzo = std::array<float, kComponentes>;

// Laws [station 0..20][column][component 0..5]; a column is a load case or a combination.
class LeyesEsfuerzos {
public:
    explicit LeyesEsfuerzos(int columnas = 0) { Dimensiona(columnas); }
    // Sized with every value 0.
    void Dimensiona(int columnas);
    // Sized without clearing: for a caller that writes every value itself.
    void DimensionaParaLlenar(int columnas);
    int Columnas() const { return columnas_; }
    float& operator()(int estacion, int columna, int componente) {
        return v_[Indice(estacion, columna, componente)];
    }
    const float& operator()(int estacion, int columna, int componente) const {
        return v_[Indice(estacion, columna, componente)];
    }

private:
    // Inline: the checks and the combinations read the laws value by value.
    size_t Indice(int estacion, int columna, int componente) const {
        if (static_cast<unsigned>(estacion) >= static_cast<unsigned>(kEstaciones) ||
            static_cast<unsigned>(columna) >= static_cast<unsigned>(columnas_) ||
            static_cast<unsigned>(componente) >= static_cast<unsigned>(kComponentes)) [[unlikely]]
            FueraDeRango();
        return (static_cast<size_t>(estacion) * static_cast<size_t>(columnas_) + static_cast<size_t>(columna)) *
                   kComponentes +
               static_cast<size_t>(componente);
    }
    [[noreturn]] static void FueraDeRango();
    // Grows without value-initialising: the laws of a bar are tens of kB, written whole.
    template <class T> struct SinIniciar : std::allocator<T> {
        template <class U> struct rebind {
            using other = SinIniciar<U>;
        };
        template <class U> void construct(U* p) { ::new (static_cast<void*>(p)) U; }
        template <class U, class... A> void construct(U* p, A&&... a) {
            ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
        }
    };
    int columnas_ = 0;
    std::vector<float, SinIniciar<float>> v_;
};

// End forces of one bar per column: end i (MENOR) and end j (MAYOR).
struct EsfuerzosExtremos {
    explicit EsfuerzosExtremos(int columnas = 0) : i(static_cast<size_t>(columnas)), j(static_cast<size_t>(columnas)) {}
    int Columnas() const { return static_cast<int>(i.size()); }
    std::vector<ComponentesEsfuerzo> i, j;
};

// Columns of the per-load-case arrays: the load cases 0 to H − 1 and the two
// columns H and H + 1 that carry end forces only.
inline int ColumnasPorHipotesis(int H) { return H + 2; }

// The combination rule of every stage: load-case column d enters combination c
// (both 0-based) with the table's coefficient of hypothesis slot d in
// combination slot c; a column beyond the table's 41 slots enters with 0.
float CoeficienteCombinacion(const TablaCombinaciones& t, int columna, int combinacion);

namespace ENVOLPAN {

class FicheroEsfuerzos;

// The laws of every load case of bar `barra` (columns 0 to H + 1, sized H + 2)
// from the end-i forces and the loads 0 to `ultimaCarga`; when `esfuerzos` is
// given, the bar's laws are added to it. The loads are not changed.
void Envolesfues(int16_t barra, double L, int H, int32_t ultimaCarga, std::span<const RegistroCargaBarra> cargas,
                 LeyesEsfuerzos& leyes, const EsfuerzosExtremos& extremos, FicheroEsfuerzos* esfuerzos);

// The positions of the loads 0 to `ultimaCarga` of each bar in the frame's
// order, sorted out once for a whole stage instead of a pass over the
// frame's loads per bar.
class CargasPorBarra {
public:
    CargasPorBarra() = default;
    CargasPorBarra(std::span<const RegistroCargaBarra> cargas, int32_t ultimaCarga);
    std::span<const uint32_t> De(int16_t barra) const;

private:
    std::vector<size_t> inicio_;  // bar b's loads: [inicio_[b], inicio_[b + 1])
    std::vector<uint32_t> posiciones_;
};

// Which components of the laws Envolesfues works out.
enum class ComponentesLeyes {
    Todas,
    // Only the in-plane moment (kMomentoPlano), for a caller that reads
    // nothing else; the other components are left unset.
    SoloMomentoPlano,
};

// The same with the bar's own loads already found: `propias` their positions in `cargas`, in order.
// `segundoOrden`: what each load case's in-plane moment gains between the ends
// of a compressed bar in second order (ENVOPORW::IncrementoSegundoOrden, in the analysis' sign).
void Envolesfues(int16_t barra, double L, int H, std::span<const RegistroCargaBarra> cargas,
                 std::span<const uint32_t> propias, LeyesEsfuerzos& leyes, const EsfuerzosExtremos& extremos,
                 FicheroEsfuerzos* esfuerzos, ComponentesLeyes componentes = ComponentesLeyes::Todas,
                 const std::vector<std::array<double, kEstaciones>>* segundoOrden = nullptr);

// The nonzero coefficients of a combination table over the load-case
// columns 0 … columnas − 1, combination after combination, each in column
// order: the same for every bar of a stage, so sorted out once.
class TerminosCombinacion {
public:
    TerminosCombinacion() = default;
    // Failures: ErrorMotor "Combenvol" for T outside 0 … 41.
    TerminosCombinacion(const TablaCombinaciones& t, int H, int T, int columnas);
    bool Para(int H, int T) const { return H_ == H && T_ == T; }

private:
    friend void Combenvol(const TerminosCombinacion& terminos, const LeyesEsfuerzos& porHipotesis,
                          LeyesEsfuerzos& porCombinacion);
    struct Termino {
        int columna;
        float f;
    };
    int H_ = -1, T_ = -1, columnas_ = 0;
    std::vector<Termino> terminos_;
    std::vector<int> desde_;  // combination c's terms: [desde_[c], desde_[c + 1])
};

// law(k, c, ·) = Σ_d coef(d, c)·law(k, d, ·), d = 0 … H + 1, for c = 0 … T − 1.
void Combenvol(const TablaCombinaciones& t, int H, int T, const LeyesEsfuerzos& porHipotesis,
               LeyesEsfuerzos& porCombinacion);
// The same with the table's terms sorted out; `porHipotesis` has at least the columns the terms were sorted out for.
void Combenvol(const TerminosCombinacion& terminos, const LeyesEsfuerzos& porHipotesis, LeyesEsfuerzos& porCombinacion);

// The end forces combined in the same way.
void CombinaEsfuerzosExtremos(int T, int H, const EsfuerzosExtremos& porHipotesis, EsfuerzosExtremos& porCombinacion,
                              const TablaCombinaciones& t);

// The work file ESFUERZOS built bar by bar: each bar's laws by load case as
// numbers (LeyesResultados), which the results file prints. The records are
// held here in blocks until Guarda writes them, whole, in place of ESFUERZOS;
// until then ESFUERZOS stays as it was (also when an error stops the stage).
class FicheroEsfuerzos {
public:
    explicit FicheroEsfuerzos(const ContextoTrabajo& c);
    FicheroEsfuerzos(const FicheroEsfuerzos&) = delete;
    FicheroEsfuerzos& operator=(const FicheroEsfuerzos&) = delete;
    // The laws of bar `barra`, columns 0 to H + 1.
    void Anade(int16_t barra, int H, const LeyesEsfuerzos& leyes);
    // Writes the records in place of ESFUERZOS.
    void Guarda();

private:
    std::filesystem::path fichero_, temporal_;
    std::vector<std::string> bloques_;
};

struct MayorCortante {
    float cortante = 0;  // t
    float tension = 0;   // kp/cm²
};
// The shear stress of a web between two flanges (kp/cm², V in t): 1.15·|V|/(tw·hw),
// the web alone carrying the shear; 0 where the series gives no web.
double TensionCortanteAlma(const DatosSeriePerfil& ds, int s, float V);
// Largest |V| over stations and combinations 0 to T − 1 and, for a single
// unrotated double-T of size s, the largest shear stress of its web (TensionCortanteAlma).
MayorCortante CalculoMayorCortanteyTension(const DatosSeriePerfil& ds, int s, int T, const LeyesEsfuerzos& leyes);
// The same, building the bar's series first. Failures: ErrorMotor "CalculoMayorCortanteyTension".
MayorCortante CalculoMayorCortanteyTension(const ContextoTrabajo& c, const DatosFuego& fuego, RegistroBarra& b, int T,
                                           const LeyesEsfuerzos& leyes);

}  // namespace ENVOLPAN

}  // namespace motor
