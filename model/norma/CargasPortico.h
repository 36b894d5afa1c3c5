// The code loads of one plane portal frame of an industrial hall (DB SE-AE):
// permanent, maintenance, snow and wind, across the ridge (θ = 0°, and 180° on
// a monopitch roof) and along it (θ = 90°), as line loads on the bars of the
// frame's outline. The one generator of these loads: the engine's
// "/carganorma" and the main program's "Generar cargas de norma" both call it,
// each with its own outline and hall data and each writing the loads into its
// own records. No Qt.
//
// Every cpe is taken at the loaded area of the zone on the frame (the zone's
// own area, no more than the stretch of outline the bar belongs to times the
// frame spacing). The frame carries the purlin reactions: a typical frame,
// the first inner one, the largest reaction R·w of purlins continuous over the
// hall's bays (R by the number of spans), or the plain bay w when the purlins
// span one bay; an end frame half a bay.
#pragma once

#include "model/norma/AccionesAE.h"

#include <cstddef>
#include <string>
#include <vector>

namespace norma {

// The load cases the generator fills; each road numbers them its own way.
// A: the largest pressures with internal suction; B: the largest suctions
// with internal pressure.
enum class CasoNave : int {
    Permanente = 0,
    Mantenimiento,
    Nieve,
    VientoA,
    VientoB,
    Viento90A,
    Viento90B,
    VientoOpuesto,  // monopitch roofs: the wind on the other eave, internal pressure
};

// The load-duration class of DB SE-M (Table 2.2) that a generated case takes,
// in the system's numbering (1 permanent, 2 long, 3 medium, 4 short, 5
// instantaneous): snow short-term below 1000 m and medium-term from there up,
// wind and roof maintenance short-term.
int DuracionCaso(CasoNave caso, double altitud);

// One bar of the frame's outline, in the order the outline is walked: its
// first and second ends (m; X across the hall, Y up) and its class: 1 column,
// 2 rafter, 4 top chord (others get no load).
struct BarraPortico {
    double xi = 0, yi = 0, xj = 0, yj = 0;
    int clase = 0;
};

struct DatosNavePortico {
    Zona zona;                 // wind zone
    int grado = 0;             // terrain roughness I..V (1..5)
    ParCoeficientes cpi;       // internal pressure: maximo for B, minimo for A
    double longitud = 0;       // hall length b (m)
    int vanos = 0;             // bays of the hall, the spans of the purlins
    bool continuas = true;     // purlins continuous over the frames
    bool extremo = false;      // an end frame
    double peso = 0;           // permanent load of the roof, t/m² of slope
    double mantenimiento = 0;  // roof maintenance load (DB SE-AE Table 3.1), t/m²
    double sk = 0;             // ground snow, kN/m²
    double Separacion() const { return vanos > 0 ? longitud / vanos : 0; }
};

// A line load on an outline bar: `valor` in t/m along the direction `angulo`
// (degrees from +X turning towards −Y: 90 points down); a negative value
// acts the other way. Whole bar, or `lap` m from `distancia` m of the first end.
struct CargaPortico {
    size_t barra = 0;  // index into the outline given
    CasoNave caso = CasoNave::Permanente;
    double valor = 0, angulo = 0;
    bool parcial = false;
    double distancia = 0, lap = 0;
};

struct ResultadoPortico {
    std::string error;          // empty when the loads were made
    bool unAgua = false;        // monopitch roof (the opposite wind is made)
    bool subeDerecha = true;    // a monopitch roof rising towards +X
    double altura = 0, luz = 0; // the frame's height above its lowest point and width, m
    double separacion = 0;      // frame spacing w, m
    double factor = 1;          // loaded width / w: R, 1 or 0.5
    double qe = 0;              // qb·ce at the frame's height, kN/m²
    double e0 = 0, e90 = 0;     // e across the ridge and along it, m
    std::vector<CargaPortico> cargas;
};

// The loaded width's factor for the purlins of a hall of `vanos` bays.
double FactorCorreas(int vanos, bool continuas, bool extremo);

// The loads, or `error` (Spanish, nothing made) when the data or the outline
// cannot give them: no roof bar, a pitch above 75°, a hall without length or
// bays. The outline needs its columns and its roof bars; its order is kept
// for the stretches (consecutive bars of one kind rising the same way).
ResultadoPortico CargasPortico(const std::vector<BarraPortico>& contorno, const DatosNavePortico& nave);

// What the listing says of the frame the loads are for: its kind and the
// purlins' factor ("pórtico tipo (primer pórtico interior), correas continuas
// de 6 vanos: reacción 1.135·s").
std::string TextoFactor(const ResultadoPortico& r, const DatosNavePortico& nave);

}  // namespace norma
