// The permanent load of a hall's roof that its frames carry: the cladding and
// the purlins' own weight, one formula for the engine's code loads and the
// main program's. No Qt.
#pragma once

namespace norma {

// A purlin's own weight per metre, kp/m: 1.05·ρ·A (5 % for joints and
// fittings), ρ in kg/m³ (timber at no less than 500), A in cm².
double PesoPropioCorrea(double densidad, double area, bool madera);

// The roof's permanent load per m² of slope, in the unit of `cubierta`
// (kp/m² with `pesoCorrea` in kp/m): the cladding and the purlins at spacing
// `a` (m). The 1 + ⌊semiluz/a⌋ steel purlins of a slope weigh on its
// ⌊semiluz/a⌋ spacings, the purlins at the eaves and the ridge counted in
// full; timber, one purlin per spacing. `semiluz` is half the span (m). A
// slope with fewer than two steel purlins (CorreasPorFaldon) is the caller's
// to refuse.
double PermanenteCubierta(double cubierta, double pesoCorrea, double a, double semiluz, bool madera);

// The steel purlins of a slope: 1 + ⌊semiluz/a⌋.
int CorreasPorFaldon(double semiluz, double a);

}  // namespace norma
