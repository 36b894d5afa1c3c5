// The data checks of a frame before its analysis: the error file
// "ErroresTradpor.txt" (one finding a line), the plane check TRADPORM, the
// design-data checks it shares with the spatial check, and the section
// properties of reinforced and tapered bars.
#pragma once

#include "engine/comun/FERRISWIN.h"
#include "engine/comun/MENU1_Diseno.h"
#include "engine/comun/SeccionesPerfil.h"
#include "platform/base/FicherosMotor.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace motor {

struct ServiciosMotor;

using plataforma::kFicheroErroresTradpor;

namespace TRADPORW {

// The error file of one check, in the work folder (through the store):
// created empty when the check starts, deleted at its end when the check
// wrote no line.
class FicheroErrores {
public:
    explicit FicheroErrores(const ContextoTrabajo& c);
    ~FicheroErrores();
    FicheroErrores(const FicheroErrores&) = delete;
    FicheroErrores& operator=(const FicheroErrores&) = delete;
    // AvisaTradpor: one more line.
    void Avisa(const std::string& linea);
    int Lineas() const { return lineas_; }
    // Closes the file, and deletes it when it has no line.
    void Cierra();

private:
    std::filesystem::path ruta_;
    bool abierto_ = false;
    uint64_t largo_ = 0;
    int lineas_ = 0;
};

// Number forms of the lines: S(5) = " 5", S(-2.5) = "-2.5"; P(5) = "5".
std::string S(double x);
std::string P(double x);

// What a check works with besides the work files.
struct EntornoComprobacion {
    ConstructorSeries FORTAPOM = nullptr;
    DatosFuego fuego;
    // The data-error box (internet mode: the message file); the check goes on.
    std::function<void(const std::string&)> datoErroneo;
    std::function<void(const std::string&)> progreso;
    // The code loads make the combinations: a file without them is not refused for that.
    bool combinacionesPorHacer = false;
};

// The plane check: sets `siguiente` to "LISPORM1" and returns 0 or -1.
int16_t TRADPORM(ContextoTrabajo& c, const EntornoComprobacion& en, std::string& siguiente);

std::string DaFicheroMensajeInternet(const ContextoTrabajo& c);

// Plane support code from the stored code and the imposed values: 100 x, 10 y, 1 rotation.
int DaCodigoApoyoNudo(int nudo, const TablasNudos& t);
// Spatial: six digits, 100000 for the x displacement down to 1 for the rotation about z.
int32_t DaCodigoApoyoNudoEspacial(int nudo, const TablasNudos& t);
// Start and end hinge codes of a spatial bar: ARTICULACION holds 1000 × start + end.
struct ArticulacionEspacial {
    int inicio = 0, fin = 0;
};
ArticulacionEspacial DaArticulacionBarraEspacial(float articulacion);
inline float CodigoArticulacionEspacial(int inicio, int fin) { return static_cast<float>(1000 * inicio + fin); }

// The section tables of a check's bars (FORTAPOM), built for each bar.
class TablasDeBarras {
public:
    struct Tablas {
        CaracteristicasPerfil cp;
        DatosSeriePerfil ds;
    };
    explicit TablasDeBarras(ConstructorSeries construye) : construye_(construye) {}
    // construye(c, fuego, b): the tables, until the next call.
    const Tablas& De(const ContextoTrabajo& c, const DatosFuego& fuego, RegistroBarra& b);

private:
    ConstructorSeries construye_;
    Tablas propias_;
};

// Shared checks: each adds its lines to `f` and sets `resultado` to -1.
void CompruebaDuracionCargas(const ContextoTrabajo& c, const EntornoComprobacion& en, int16_t& resultado);
void TradporSeccionesBarras(const ContextoTrabajo& c, const EntornoComprobacion& en, int16_t& resultado, FicheroErrores& f);
// The same for the bars as BARRAS holds them, already read.
void TradporSeccionesBarras(const ContextoTrabajo& c, const EntornoComprobacion& en, int16_t& resultado, FicheroErrores& f,
                            std::span<const RegistroBarra> barras);
void TradporLignova(const ContextoTrabajo& c, int16_t& resultado, FicheroErrores& f);
// A frame without nodes or bars or with every bar annulled, node loads on
// load cases it does not have, and what the import could not place.
void TradporEstructuraYCargas(const ContextoTrabajo& c, int16_t& resultado, FicheroErrores& f);
// The same with the bars at hand (the plane check holds them).
void TradporEstructuraYCargas(const ContextoTrabajo& c, int16_t& resultado, FicheroErrores& f,
                              std::span<const RegistroBarra> barras);

// The finding for bar `barra` of length `L` (m) between nodes `menor` and
// `mayor` when it is shorter than the analysis takes (kse::BarraCorta, the
// structure file's rule) and not of length 0; empty otherwise.
std::string BarraDemasiadoCorta(int barra, double L, int menor, int mayor);

// The load cases a frame has: those its file defines and those a combination uses.
class HipotesisExistentes {
public:
    explicit HipotesisExistentes(const ContextoTrabajo& c);
    bool Existe(int hipotesis) const;

private:
    std::array<bool, kRanurasHipotesis> existe_{};
};
// A bar load that acts: not skipped at import and with a value.
bool CargaActiva(const RegistroCargaBarra& q);
// The finding of a bar load whose load case does not exist.
std::string CargaBarraSinHipotesis(const RegistroCargaBarra& q);
// The findings of what a check cannot calculate with, each naming the record to mend:
// no combination of the mode `modo`; the general material `codigo` not in the materials
// library; bar `barra`'s size not in its section table (`cp`, `ds` as the table gave them).
std::string SinCombinaciones(int16_t modo);
// The finding of a first-order pass whose frame a second-order pass follows
// (c.modoSegundaPasada) when the frame has none of that mode's combinations;
// empty when it has some or no such pass follows.
std::string SinCombinacionesSegundaPasada(const ContextoTrabajo& c, const EntornoComprobacion& en);
std::string MaterialGeneralSinDefinir(const ContextoTrabajo& c, int32_t codigo);
std::string TamanoFueraDeTabla(const ContextoTrabajo& c, int barra, const RegistroBarra& b,
                               const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds);
// The finding for bar `barra` whose table (b.TIPO) is there without a single
// size; empty when the table's file is not there (or has sizes).
std::string TablaSinTamanos(const ContextoTrabajo& c, int barra, const RegistroBarra& b);
void TradporZapatas(const ContextoTrabajo& c, int16_t& resultado, FicheroErrores& f);
void TradporZapatas2(ContextoTrabajo& c, int16_t& resultado, FicheroErrores& f);
void TradporZapatas2(ContextoTrabajo& c, int16_t& resultado, FicheroErrores& f, std::span<const RegistroBarra> barras);
void ErrTradporTemperatura(const ContextoTrabajo& c, int16_t& resultado, FicheroErrores& f);
// Whether the plate or footing of a support works as pinned; `consistente` false with `mensaje` when
// its reference bar contradicts the support.
bool DaArticulacionPlacaZapata(const ContextoTrabajo& c, const RegistroPlacaZapata& placa, const TablasNudos& nudos,
                               bool& consistente, std::string& mensaje);
void AjustaVigaCarril(ContextoTrabajo& c);

// The reinforced-end ratios of every reinforced bar, written to BARRAS and to
// `barras`, the bars as BARRAS holds them.
void CalculaRefuerzosBarras(ContextoTrabajo& c, const EntornoComprobacion& en, std::vector<RegistroBarra>& barras);
// Every bar of BARRAS, read at once.
std::vector<RegistroBarra> BarrasDelFichero(const ContextoTrabajo& c);
// Depths and width (cm) of a timber piece of variable depth, residual in fire.
struct DimensionesMadera {
    float hmin = 0, hmax = 0, b = 0;
};
DimensionesMadera DaDimensionesSeccionBarra(const ContextoTrabajo& c, const EntornoComprobacion& en,
                                            const RegistroBarra& b);
// The fixed ratios of a variable section and the properties of a tapered timber
// piece for the analysis (its whole section, with the fire check on too).
void FijaRelacionesSeccionVariable(RegistroBarra& b);
void PropiedadesMaderaCantoVariable(RegistroBarra& b);

// The reinforcement ratios of a bar: zone length (% of the bar), inertia and area (% of the plain section).
struct RelacionesRefuerzo {
    int16_t longitud = 0, inercia = 0, area = 0;
};
inline RelacionesRefuerzo RefuerzoInicio(const RegistroBarra& b) { return {b.TRABAJO78[0], b.TRABAJO78[1], b.TRABAJO78[2]}; }
inline RelacionesRefuerzo RefuerzoFin(const RegistroBarra& b) { return {b.TRABAJO78[3], b.TRABAJO78[4], b.TRABAJO78[5]}; }
inline void FijaRefuerzoInicio(RegistroBarra& b, RelacionesRefuerzo r) {
    b.TRABAJO78[0] = r.longitud; b.TRABAJO78[1] = r.inercia; b.TRABAJO78[2] = r.area;
}
inline void FijaRefuerzoFin(RegistroBarra& b, RelacionesRefuerzo r) {
    b.TRABAJO78[3] = r.longitud; b.TRABAJO78[4] = r.inercia; b.TRABAJO78[5] = r.area;
}

}  // namespace TRADPORW
}  // namespace motor
