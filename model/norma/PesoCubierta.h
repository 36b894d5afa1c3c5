// The permanent load of a hall's roof that its frames carry: the cladding and
// the purlins' own weight, one formula for the engine's code loads and the
// main program's. No Qt.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace norma {

// The density a member's own weight is taken with, kg/m³: the material
// table's, its mean density, as DB SE-AE 2.1 takes self weight; a material
// without one takes the code's (DB SE-AE Table C.1: steel 78.5 kN/m³; timber
// the heavier end of the table's range, glued laminated 4.4 and sawn 5.0
// kN/m³), with the program's factor 10 between kN and kp·100. Any other
// material without a density weighs nothing.
double DensidadPesoPropio(double densidad, int tipoMaterial, int tma);

// What joints add to the members' own weight: 3 % on a frame's bars, 5 % on
// purlins (joints and fittings).
inline constexpr double kUnionesBarras = 1.03, kUnionesCorreas = 1.05;

// A purlin's own weight per metre, kp/m: 1.05·ρ·A, ρ (DensidadPesoPropio) in
// kg/m³, A in cm².
double PesoPropioCorrea(double densidad, double area);

// The roof's permanent load per m² of slope, in the unit of `cubierta`
// (kp/m² with `pesoCorrea` in kp/m): the cladding and the purlins at spacing
// `a` (m). The 1 + ⌊semiluz/a⌋ steel purlins of a slope weigh on its
// ⌊semiluz/a⌋ spacings, the purlins at the eaves and the ridge counted in
// full; timber, one purlin per spacing. `semiluz` is half the span (m). A
// slope with fewer than two steel purlins (CorreasPorFaldon) is the caller's
// to refuse.
double PermanenteCubierta(double cubierta, double pesoCorrea, double a, double semiluz, bool madera);

// The permanent load one purlin carries per m² of its spacing `a` (m): the
// cladding and its own weight counted once (CPERMA of the stored purlin data).
double PermanentePorCorrea(double cubierta, double pesoCorrea, double a);

// The steel purlins of a slope: 1 + ⌊semiluz/a⌋.
int CorreasPorFaldon(double semiluz, double a);

// Why steel purlins at spacing `a` (m) cannot be laid on a slope of half span
// `semiluz` (m): fewer than two of them (CorreasPorFaldon). Empty when they
// can, and for timber purlins (one a spacing). Every road that lays purlins
// refuses with this text.
std::string RechazoCorreasFaldon(double semiluz, double a, bool madera);

// Why a hall's code loads cannot be made: its purlins have no series of
// sections to weigh (`serie` below 1: none chosen; `tamanos` 0: the series has
// no sizes, its table missing or empty; none: not counted by the caller), and
// the roof's permanent load carries the purlins' own weight. The hall data
// form refuses to accept such a hall and every road that makes code loads
// refuses it with this text, which names the form's field. Empty when the
// purlins have their series. `campo`: where the user chooses the series on
// the road that asks (the hall data form's field by default).
inline constexpr char kCampoSerieCorreas[] = "Tipo Sección de Correa, en los Datos de la Nave";
std::string RechazoSerieCorreas(int serie, std::optional<std::size_t> tamanos = std::nullopt,
                                const std::string& campo = kCampoSerieCorreas);

}  // namespace norma
