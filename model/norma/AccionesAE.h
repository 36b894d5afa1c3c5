// Wind and snow on an industrial hall by the Spanish code of actions (CTE DB
// SE-AE, 2009), the one copy of its tables that the engine's code loads, the
// purlin design and the main program's load generator read: basic wind
// pressure by zone (Annex D), exposure coefficient by terrain roughness
// (3.3.3, Table D.2), external pressure coefficients of vertical walls and
// roofs for wind across the ridge (θ = 0°, 180°) and along it (θ = 90°)
// (Annex D.3 to D.6, by loaded area between 1 and 10 m²), net pressure
// coefficients of canopies (Tables D.10, D.11), internal
// pressure by openings (3.3.5, Table 3.6), snow on the ground by climatic zone
// and altitude (Annex E, Table E.2) or by provincial capital (Table 3.8) and
// the shape coefficient by pitch (3.5.3). Pressures in kN/m² as the code gives
// them; kp/m² where the hall roads work, through kKpPorKN. No Qt.
#pragma once

#include <optional>
#include <string>

namespace norma {

// 1 kN/m² in kp/m² by the unit system's one factor between t and kN (1 t =
// 10 kN), so that a table value shows as the table gives it in either unit.
inline constexpr double kKpPorKN = 100;

// ---------------------------------------------------------------- wind

// Zones "A", "B", "C". The older zone letters of the hall data ("W", "X",
// "Y", "Z" of NBE-AE-88) are taken in order of severity as A, B, C, C.
struct Zona {
    char letra = 0;          // 'A', 'B', 'C'
    char anterior = 0;       // the older letter it came from, 0 when none
    double qb = 0;           // basic pressure, kN/m²
};
std::optional<Zona> ZonaEolica(char letra);

// Terrain roughness degree I to V (1 to 5), from "1".."5" or "I".."V"; nothing otherwise.
std::optional<int> GradoAspereza(const std::string& texto);
// "I" .. "V".
std::string NombreGrado(int grado);

// ce(z) = F·(F + 7k), F = k·ln(max(z, Z)/L); k, L, Z of the degree (Table D.2),
// the general expression of which Table 3.4 gives rounded values.
double CoeficienteExposicion(int grado, double z);

// qe/cp = qb·ce(z) in kp/m².
double PresionEstatica(const Zona& zona, int grado, double z);

// The coefficient of a loaded area A (m²) between its values for 1 m² (cpe,1)
// and 10 m² (cpe,10): cpe,1 up to 1 m², cpe,10 from 10 m², and
// cpe,1 + (cpe,10 − cpe,1)·log10 A between (DB SE-AE D.1, EN 1991-1-4 7.2.1).
double MezclaArea(double c1, double c10, double area);

// Vertical walls, wind across the hall (Annex D.3, zones D windward and E
// leeward), linear in h/d between 0.25, 1 and 5, held outside them; by the
// loaded area, with the table's rows of 1, 2, 5 and 10 m² and the logarithm of
// the area between two rows.
struct Paredes {
    double barlovento = 0, sotavento = 0;  // cpe D (> 0), cpe E (< 0)
};
Paredes CoeficientesParedes(double esbeltez, double area = 10);

// The walls parallel to the wind (Annex D.3, 10 m²): zone A up to e/5 from
// the windward edge, B up to e, C beyond; the same at every h/d.
inline constexpr double kParedA = -1.2, kParedB = -0.8, kParedC = -0.5;
// The same for 1 m² (zone C does not change with the area).
inline constexpr double kParedA1 = -1.4, kParedB1 = -1.1;
// The zone's cpe at `x` metres from the windward edge, e = min(b, 2h).
double ParedParalela(double x, double e);
// Its mean over [desde, hasta] along the wall (a frame's loaded strip), each
// zone at the loaded area `area` (m²) but no more than the zone's own on a
// wall `alto` m high (A: e/5·h, B: 4e/5·h).
double ParedParalelaMedia(double desde, double hasta, double e, double area = 10, double alto = 0);

// The most unfavourable pair of one roof zone at a pitch: largest (pressure)
// and smallest (suction) cpe, for a loaded area in m² (MezclaArea; the code's
// positive values are the same at every area).
struct ParCoeficientes {
    double maximo = 0, minimo = 0;
};
// The windward slope, wind rising up it (zone H of duopitch D.6 and monopitch D.5, θ = 0°; flat roof D.4 below 5°).
ParCoeficientes FaldonBarlovento(double alfa, double area = 10);
// The leeward slope of a duopitch roof (zone I of D.6; flat roof D.4 below 5°).
ParCoeficientes FaldonSotavento(double alfa, double area = 10);
// A monopitch roof with the wind on its high side (zone H of D.5, θ = 180°; flat roof D.4 below 5°).
ParCoeficientes FaldonOpuesto(double alfa, double area = 10);
// The edge strips, e/10 wide (e = min(b, 2h)): zone G along the windward eave
// (D.5/D.6, θ = 0°; D.4 below 5°), zone J along the ridge on the leeward slope
// of a duopitch roof (D.6; zone I of D.4 below 5°), and zone G along the high
// edge of a monopitch roof with the wind on that side (D.5, θ = 180°).
ParCoeficientes BordeBarlovento(double alfa, double area = 10);
ParCoeficientes BordeSotavento(double alfa, double area = 10);
ParCoeficientes BordeOpuesto(double alfa, double area = 10);

// The corner zone F of the windward eave (D.5/D.6, θ = 0°; D.4 below 5°), and
// of the high edge of a monopitch roof with the wind on that side (D.5, θ = 180°).
ParCoeficientes EsquinaBarlovento(double alfa, double area = 10);
ParCoeficientes EsquinaOpuesta(double alfa, double area = 10);

// Wind along the ridge (θ = 90°), the zones from the windward gable: F at the
// two corners (e/4 wide across the wind, e/10 deep), G between them, H from
// e/10 to e/2, I beyond (D.6 duopitch; D.5 monopitch, whose corners differ:
// F at the high edge and at the low one; D.4 flat below 5°, whose I holds
// both +0.2 and −0.2). Every other value is a single suction.
struct Cubierta90 {
    double Falto = 0, Fbajo = 0, G = 0, H = 0;
    ParCoeficientes I;
};
// cpe,10 of every zone.
Cubierta90 CubiertaLongitudinal(double alfa, bool unAgua);
// Each zone at its loaded area (MezclaArea): F and G at `areaFG`, H at
// `areaH`; zone I is the same at every area.
Cubierta90 CubiertaLongitudinal(double alfa, bool unAgua, double areaFG, double areaH);

// The mean cpe over a roof bar of a frame that carries the strip [desde,
// hasta] of the hall, measured from the windward gable, under wind along the
// ridge: the strip's shares in F/G (up to e/10), H (to e/2) and I (beyond),
// and within F/G the bar's shares `alta`, `baja` within e/4 of the high and
// the low eave (either eave on a duopitch roof). `maximo` takes I's larger value.
double CubiertaLongitudinalMedia(const Cubierta90& z, double desde, double hasta, double e, double alta,
                                 double baja, bool maximo);

// The most unfavourable values that anything on the roof may meet, over every
// zone and wind direction (0°, 90°, and 180° on a monopitch roof), with the
// zone and direction that give each ("F, viento a 90 grados"): a roof member
// designed once for the whole roof, as the purlins are, takes these, each
// zone at the member's loaded area (m²; a purlin's spacing times its span).
struct Envolvente {
    double maximo = 0, minimo = 0;
    std::string zonaMaximo, zonaMinimo;
};
Envolvente EnvolventeCubierta(double alfa, bool unAgua, double area = 10);

// The net wind one purlin size takes for the whole roof, kp/m² of slope (pressure ≥ 0, suction
// ≤ 0): qe at the ridge height `cumbrera` (m) times the roof's envelope at the purlin's loaded
// area (m²) less the internal pressure that worsens each, cpe,max − cpi,min and cpe,min − cpi,max.
struct VientoCorreas {
    double presion = 0, succion = 0;
    std::string zonaPresion, zonaSuccion;
};
VientoCorreas VientoCorreasCubierta(const Zona& zona, int grado, const ParCoeficientes& cpi, double cumbrera,
                                    double alfa, bool unAgua, double area);

// Canopies (no walls below): the net coefficients cp,net of both faces
// together, by zone: A the general area, B and C the edge strips of the
// code's figure, D along the ridge or trough of a duopitch canopy
// (DB SE-AE Annex D, Table D.10 monopitch, Table D.11 duopitch; EN 1991-1-4
// Tables 7.6 and 7.7 give the same). Positive pushes down. Linear in the
// pitch between the rows; nothing outside them: a monopitch canopy from 0°
// to 30° (either way: the sign is taken off), a duopitch one from −20° to
// 30°, a negative pitch a trough (V), a positive one a ridge (Λ).
struct Marquesina {
    double A = 0, B = 0, C = 0, D = 0;  // D is 0 on a monopitch canopy
};
// The largest values (downward), the same at every obstruction.
std::optional<Marquesina> MarquesinaMaxima(double alfa, bool unAgua);
// The smallest values (upward) for the obstruction φ of the space below
// (0 free, 1 blocked on the leeward side), linear between the table's two
// rows; φ is held to 0..1 (nothing when it is not a number).
std::optional<Marquesina> MarquesinaMinima(double alfa, bool unAgua, double fi);

// Internal pressure by the openings letter: "S" none (closed hall, 3.3.5),
// "P" few: the more onerous of +0.2 and −0.3, "M" many: the ends of Table
// 3.6 at the hall's slenderness h/d, +0.7 … −0.5 up to 1, +0.5 … −0.3 from 4,
// linear between. Nothing for another letter.
std::optional<ParCoeficientes> PresionInterior(char huecos, double esbeltez);

// ---------------------------------------------------------------- snow

// Where the snow on the ground comes from: a climatic zone 1..7 of Table E.2
// with the altitude, a provincial capital of Table 3.8, or, with neither, the
// largest of the seven zones at the altitude (on the safe side).
struct Nieve {
    double sk = 0;           // kN/m²
    int zona = 0;            // 1..7, 0 when a capital or none
    std::string capital;     // the capital's name as the table writes it
    double altitud = 0;      // m (the capital's own for a capital)
    bool supuesta = false;   // no zone given: the largest zone at the altitude
};
// `zona` is cell text: "1".."7", a capital's name, or empty. Nothing when the
// zone has no value at that altitude (E.2 stops at 1600–2200 m) or the text
// is neither a zone nor a capital.
std::optional<Nieve> NieveTerreno(const std::string& zona, double altitud);

// μ = 1 up to 30°, 0 from 60°, linear between (3.5.3).
double CoeficienteForma(double alfa);

// Snow per m² of sloping roof, kp/m²: μ·sk·cos α (sk per m² of plan).
double NieveFaldon(double skKN, double alfa);

// ---------------------------------------------------------------- maintenance

// The maintenance load of a light roof on purlins (Table 3.1, G1), t/m²; the
// hall roads take it when the hall data give none.
inline constexpr double kMantenimientoCubiertaLigera = 0.04;

// The share of the roof maintenance load of category G1 at a pitch in degrees
// (Table 3.1): all of it up to 20°, none above 40° (G2), linear between.
double CoeficienteMantenimiento(double alfa);

}  // namespace norma
