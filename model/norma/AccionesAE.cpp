/*
 * Turns the wind and snow tables of DB SE-AE and its annexes into coefficients and loads for
 * walls, pitched roofs, canopies and purlins. Constant tables hold the values at set pitches,
 * slendernesses or altitudes; the functions interpolate along them, then blend the 1 m² and 10 m²
 * results by loaded area. Wind pressure runs from zone and roughness degree through the exposure
 * coefficient to a static pressure, which the purlin calculation multiplies by the roof envelope
 * less the internal pressure. Snow runs from a zone number or capital to a ground value, which the
 * slope function reduces by shape and pitch. Lookups that can fail return an empty optional, and
 * the functions share nothing but constant data.
 */
#include "model/norma/AccionesAE.h"

#include "platform/base/Texto1252.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace norma {

namespace {

// Table D.2: k, L (m), Z (m) of roughness degrees I to V.
struct Aspereza {
    // L divides the height inside a logarithm and Z is the least height used there, so L must be
    // positive and Z no smaller than L for the result not to go negative.
    double k, L, Z;
};
// Ordered by degree, so degree g sits at index g - 1.
constexpr Aspereza kAsperezas[5] = {
    {0.156, 0.003, 1.0}, {0.17, 0.01, 1.0}, {0.19, 0.05, 2.0}, {0.22, 0.3, 5.0}, {0.24, 1.0, 10.0},
};

// A row of values at increasing keys, linear between them and held outside.
template <size_t N>
struct Tabla {
    // The keys must strictly increase: the search stops at the first key not below v, and the gap
    // between neighbours is the divisor.
    std::array<double, N> x, y;
    // A value equal to a key gives that key's tabulated figure. For instance, kHMaximo at 10° lies
    // halfway between 5° and 15° and gives 0.0 + 0.2 · 5 / 10 = 0.1.
    double En(double v) const {
        if (v <= x[0]) return y[0];
        // The first key at or above v closes the interval. The check against x[0] has already been
        // made, so i - 1 is a valid lower end.
        for (size_t i = 1; i < N; ++i)
            if (v <= x[i]) return y[i - 1] + (y[i] - y[i - 1]) * (v - x[i - 1]) / (x[i] - x[i - 1]);
        return y[N - 1];
    }
};

// Annex D.3: zone D by h/d for loaded areas of 1, 2, 5 and 10 m² (zone E is
// the same at every area).
constexpr double kAreasPared[] = {1, 2, 5, 10};
// Parallel to kAreasPared: row k belongs to area k. A new area needs an entry in both arrays, at
// the same position.
constexpr Tabla<3> kParedD[] = {{{0.25, 1, 5}, {1.0, 1.0, 1.0}},
                                {{0.25, 1, 5}, {0.7, 0.9, 0.9}},
                                {{0.25, 1, 5}, {0.8, 0.9, 0.9}},
                                {{0.25, 1, 5}, {0.7, 0.8, 0.8}}};
constexpr Tabla<3> kParedE{{0.25, 1, 5}, {-0.3, -0.5, -0.7}};

// Annex D.5/D.6, 10 m², pitches 5° to 75°; zero values are the code's own, for
// interpolation. Where the code gives two values at a pitch (a suction and a
// pressure), each column holds one sign and is interpolated on its own: the
// code interpolates only between values of the same sign (EN 1991-1-4 7.2.5).
constexpr std::array<double, 6> kPendientes = {5, 15, 30, 45, 60, 75};
constexpr Tabla<6> kFMaximo{kPendientes, {0.0, 0.2, 0.7, 0.7, 0.7, 0.8}};
constexpr Tabla<6> kFMinimo{kPendientes, {-1.7, -0.9, -0.5, 0.0, 0.7, 0.8}};
constexpr Tabla<6> kHMaximo{kPendientes, {0.0, 0.2, 0.4, 0.6, 0.7, 0.8}};
constexpr Tabla<6> kHMinimo{kPendientes, {-0.6, -0.3, -0.2, 0.0, 0.7, 0.8}};
// Zone I at 5° is −0.6 in both value sets (J is the zone with +0.2 there).
constexpr Tabla<6> kIMaximo{kPendientes, {-0.6, 0.0, 0.0, 0.0, -0.2, -0.2}};
constexpr Tabla<6> kIMinimo{kPendientes, {-0.6, -0.4, -0.4, -0.2, -0.2, -0.2}};
// The opposite-wind tables carry a single suction per pitch, so their readers return it as both
// maximum and minimum.
constexpr Tabla<6> kHOpuesto{kPendientes, {-0.8, -0.9, -0.8, -0.7, -0.5, -0.5}};
constexpr Tabla<6> kGMaximo{kPendientes, {0.0, 0.2, 0.7, 0.7, 0.7, 0.8}};
constexpr Tabla<6> kGMinimo{kPendientes, {-1.2, -0.8, -0.5, 0.0, 0.7, 0.8}};
constexpr Tabla<6> kJMaximo{kPendientes, {0.2, 0.0, 0.0, 0.0, -0.3, -0.3}};
constexpr Tabla<6> kJMinimo{kPendientes, {-0.6, -1.0, -0.5, -0.3, -0.3, -0.3}};
constexpr Tabla<6> kGOpuesto{kPendientes, {-1.3, -1.3, -0.8, -0.5, -0.5, -0.5}};
constexpr Tabla<6> kFOpuesto{kPendientes, {-2.3, -2.5, -1.1, -0.6, -0.5, -0.5}};

// The same zones for a loaded area of 1 m² (cpe,1); the positive values do not
// change with the area, nor do those of zone I.
constexpr Tabla<6> kFMinimo1{kPendientes, {-2.5, -2.0, -1.5, 0.0, 0.7, 0.8}};
constexpr Tabla<6> kGMinimo1{kPendientes, {-2.0, -1.5, -1.5, 0.0, 0.7, 0.8}};
constexpr Tabla<6> kHMinimo1{kPendientes, {-1.2, -0.3, -0.2, 0.0, 0.7, 0.8}};
constexpr Tabla<6> kJMinimo1{kPendientes, {-0.6, -1.5, -0.5, -0.3, -0.3, -0.3}};
constexpr Tabla<6> kFOpuesto1{kPendientes, {-2.5, -2.8, -2.3, -1.3, -1.0, -1.0}};
constexpr Tabla<6> kGOpuesto1{kPendientes, {-2.0, -2.0, -1.5, -0.5, -0.5, -0.5}};
constexpr Tabla<6> kHOpuesto1{kPendientes, {-1.2, -1.2, -0.8, -0.7, -0.5, -0.5}};

// Wind along the ridge (θ = 90°): D.6 zones F, G, H, I; D.5 zones F up, F low, G, H, I.
constexpr Tabla<6> k90F{kPendientes, {-1.6, -1.3, -1.1, -1.1, -1.1, -1.1}};
constexpr Tabla<6> k90G{kPendientes, {-1.3, -1.3, -1.4, -1.4, -1.2, -1.2}};
constexpr Tabla<6> k90H{kPendientes, {-0.7, -0.6, -0.8, -0.9, -0.8, -0.8}};
constexpr Tabla<6> k90I{kPendientes, {-0.6, -0.5, -0.5, -0.5, -0.5, -0.5}};
constexpr Tabla<6> k90FAltoUnAgua{kPendientes, {-2.1, -2.4, -2.1, -1.5, -1.2, -1.2}};
constexpr Tabla<6> k90FBajoUnAgua{kPendientes, {-2.1, -1.6, -1.3, -1.3, -1.2, -1.2}};
constexpr Tabla<6> k90GUnAgua{kPendientes, {-1.8, -1.9, -1.5, -1.4, -1.2, -1.2}};
constexpr Tabla<6> k90HUnAgua{kPendientes, {-0.6, -0.8, -1.0, -1.0, -1.0, -1.0}};
constexpr Tabla<6> k90IUnAgua{kPendientes, {-0.5, -0.7, -0.8, -0.9, -0.7, -0.5}};
// The same for 1 m² (cpe,1); zone I is taken at every area as for 10 m².
constexpr Tabla<6> k90F1{kPendientes, {-2.2, -2.0, -1.5, -1.5, -1.5, -1.5}};
constexpr Tabla<6> k90G1{kPendientes, {-2.0, -2.0, -2.0, -2.0, -2.0, -2.0}};
constexpr Tabla<6> k90H1{kPendientes, {-1.2, -1.2, -1.2, -1.2, -1.0, -1.0}};
// The high and low ends of the eaves have their own F values on a monopitch roof, which is why
// there are two tables here and just one for the duopitch roof.
constexpr Tabla<6> k90FAltoUnAgua1{kPendientes, {-2.6, -2.9, -2.9, -2.4, -2.0, -2.0}};
constexpr Tabla<6> k90FBajoUnAgua1{kPendientes, {-2.4, -2.4, -2.0, -2.0, -2.0, -2.0}};
constexpr Tabla<6> k90GUnAgua1{kPendientes, {-2.0, -2.5, -2.0, -2.0, -2.0, -2.0}};
constexpr Tabla<6> k90HUnAgua1{kPendientes, {-1.2, -1.2, -1.3, -1.3, -1.3, -1.3}};

// Annex D.4, flat roof with sharp eaves (pitch below 5°): zones F, G, H and I, any wind direction.
constexpr double kPlanaF = -1.8, kPlanaG = -1.2, kPlanaH = -0.7, kPlanaI = 0.2;
constexpr double kPlanaF1 = -2.5, kPlanaG1 = -2.0, kPlanaH1 = -1.2;  // 1 m²
constexpr double kPendientePlana = 5;

// Table D.10, monopitch canopies: zones A, B, C at 0° to 30°; the largest
// values (all φ) and the smallest at obstruction φ = 0 and φ = 1.
constexpr std::array<double, 7> kPendientesMarquesina1 = {0, 5, 10, 15, 20, 25, 30};
// One table per zone, all over the same pitches, so that a whole row can be read with a single
// pitch.
struct ZonasMarquesina1 {
    Tabla<7> A, B, C;
};
constexpr ZonasMarquesina1 kMarquesina1Maxima{{kPendientesMarquesina1, {0.5, 0.8, 1.2, 1.4, 1.7, 2.0, 2.2}},
                                              {kPendientesMarquesina1, {1.8, 2.1, 2.4, 2.7, 2.9, 3.1, 3.2}},
                                              {kPendientesMarquesina1, {1.1, 1.3, 1.6, 1.8, 2.1, 2.3, 2.4}}};
// This set and the next are the two ends of the interpolation on obstruction, so their zones and
// pitches must stay aligned.
constexpr ZonasMarquesina1 kMarquesina1Minima0{{kPendientesMarquesina1, {-0.6, -1.1, -1.5, -1.8, -2.2, -2.6, -3.0}},
                                               {kPendientesMarquesina1, {-1.3, -1.7, -2.0, -2.4, -2.8, -3.2, -3.8}},
                                               {kPendientesMarquesina1, {-1.4, -1.8, -2.1, -2.5, -2.9, -3.2, -3.6}}};
constexpr ZonasMarquesina1 kMarquesina1Minima1{{kPendientesMarquesina1, {-1.5, -1.6, -2.1, -1.6, -1.6, -1.5, -1.5}},
                                               {kPendientesMarquesina1, {-1.8, -2.2, -2.6, -2.9, -2.9, -2.5, -2.2}},
                                               {kPendientesMarquesina1, {-2.2, -2.5, -2.7, -3.0, -3.0, -2.8, -2.7}}};

// Table D.11, duopitch canopies: zones A, B, C, D at −20° (trough) to 30° (ridge).
constexpr std::array<double, 10> kPendientesMarquesina2 = {-20, -15, -10, -5, 5, 10, 15, 20, 25, 30};
// Here the pitch is signed. There is no row at 0°, so the values between -5° and 5° come from the
// straight line joining those two: zone A of the maxima gives (0.5 + 0.6) / 2 = 0.55 at 0°.
struct ZonasMarquesina2 {
    Tabla<10> A, B, C, D;
};
constexpr ZonasMarquesina2 kMarquesina2Maxima{
    {kPendientesMarquesina2, {0.8, 0.6, 0.6, 0.5, 0.6, 0.7, 0.9, 1.1, 1.2, 1.3}},
    {kPendientesMarquesina2, {1.6, 1.5, 1.4, 1.5, 1.8, 1.8, 1.9, 1.9, 1.9, 1.9}},
    {kPendientesMarquesina2, {0.6, 0.7, 0.8, 0.8, 1.3, 1.4, 1.4, 1.5, 1.6, 1.6}},
    {kPendientesMarquesina2, {1.7, 1.4, 1.1, 0.8, 0.4, 0.4, 0.4, 0.4, 0.5, 0.7}}};
constexpr ZonasMarquesina2 kMarquesina2Minima0{
    {kPendientesMarquesina2, {-0.9, -0.8, -0.8, -0.7, -0.6, -0.7, -0.9, -1.2, -1.4, -1.4}},
    {kPendientesMarquesina2, {-1.3, -1.3, -1.3, -1.3, -1.4, -1.5, -1.7, -1.8, -1.9, -1.9}},
    {kPendientesMarquesina2, {-1.6, -1.6, -1.5, -1.6, -1.4, -1.4, -1.4, -1.4, -1.4, -1.4}},
    {kPendientesMarquesina2, {-0.6, -0.6, -0.6, -0.6, -1.1, -1.4, -1.8, -2.0, -2.0, -2.0}}};
constexpr ZonasMarquesina2 kMarquesina2Minima1{
    {kPendientesMarquesina2, {-1.5, -1.6, -1.6, -1.5, -1.3, -1.3, -1.3, -1.4, -1.4, -1.4}},
    {kPendientesMarquesina2, {-2.4, -2.7, -2.7, -2.4, -2.0, -2.0, -2.2, -2.2, -2.0, -1.8}},
    {kPendientesMarquesina2, {-2.4, -2.6, -2.6, -2.4, -1.8, -1.8, -1.6, -1.6, -1.5, -1.4}},
    {kPendientesMarquesina2, {-0.6, -0.6, -0.6, -0.6, -1.5, -1.8, -2.1, -2.1, -2.0, -2.0}}};

// The row of a canopy table at a pitch; nothing outside its pitches.
std::optional<Marquesina> FilaMarquesina(double alfa, bool unAgua, const ZonasMarquesina1& m1,
                                         const ZonasMarquesina2& m2) {
    // A monopitch canopy is read by the size of its pitch, so -10° and 10° give the same row.
    if (unAgua) {
        const double a = std::fabs(alfa);
        // Written as a negated comparison so that a NaN pitch also ends in nothing; a plain a >
        // limit would let it through to the tables.
        if (!(a <= kPendientesMarquesina1.back())) return std::nullopt;
        // A monopitch canopy has no zone D; the 0 fills the place and stays 0 through the
        // interpolation on obstruction.
        return Marquesina{m1.A.En(a), m1.B.En(a), m1.C.En(a), 0};
    }
    // The sign matters for two slopes, so both ends are tested. Without this check the tables
    // would hold their end values and return a figure for a pitch they do not cover.
    if (!(alfa >= kPendientesMarquesina2.front() && alfa <= kPendientesMarquesina2.back())) return std::nullopt;
    return Marquesina{m2.A.En(alfa), m2.B.En(alfa), m2.C.En(alfa), m2.D.En(alfa)};
}

// Table 3.6, the ends of the internal pressure (all openings to suction, none) by slenderness h/d.
constexpr Tabla<2> kInteriorMaximo{{1, 4}, {0.7, 0.5}};
constexpr Tabla<2> kInteriorMinimo{{1, 4}, {-0.5, -0.3}};

// Table E.2: altitude (m) and the ground snow of climatic zones 1 to 7 (kN/m²);
// 0 where the zone has no value.
constexpr double kAltitudes[] = {0, 200, 400, 500, 600, 700, 800, 900, 1000, 1200, 1400, 1600, 1800, 2200};
// Rows follow kAltitudes and columns follow the zones, zone z at column z - 1. A 0 is a mark for
// no value and must not enter an interpolation.
constexpr double kNieveZonas[][7] = {
    {0.3, 0.4, 0.2, 0.2, 0.2, 0.2, 0.2}, {0.5, 0.5, 0.2, 0.2, 0.3, 0.2, 0.2}, {0.6, 0.6, 0.2, 0.3, 0.4, 0.2, 0.2},
    {0.7, 0.7, 0.3, 0.4, 0.4, 0.3, 0.2}, {0.9, 0.9, 0.3, 0.5, 0.5, 0.4, 0.2}, {1.0, 1.0, 0.4, 0.6, 0.6, 0.5, 0.2},
    {1.2, 1.1, 0.5, 0.8, 0.7, 0.7, 0.2}, {1.4, 1.3, 0.6, 1.0, 0.8, 0.9, 0.2}, {1.7, 1.5, 0.7, 1.2, 0.9, 1.2, 0.2},
    {2.3, 2.0, 1.1, 1.9, 1.3, 2.0, 0.2}, {3.2, 2.6, 1.7, 3.0, 1.8, 3.3, 0.2}, {4.3, 3.5, 2.6, 4.6, 2.5, 5.5, 0.2},
    {0, 4.6, 4.0, 0, 0, 9.3, 0.2},           {0, 8.0, 0, 0, 0, 0, 0},
};
constexpr size_t kFilasNieve = std::size(kAltitudes);

// Table 3.8: provincial capitals and autonomous cities, altitude (m) and sk (kN/m²).
// The key is the name in capitals without accents; other spellings follow it.
struct Capital {
    // clave is compared byte for byte with the result of Clave, so it must be written in exactly
    // that form; nombre is the spelling handed back to the caller.
    std::string_view clave, nombre;
    double altitud, sk;
};
// Alternative names repeat the whole row, so a change of altitude or snow has to be made in each
// of its spellings. Ñ keeps its tilde in the keys because Clave changes just the vowels.
constexpr Capital kCapitales[] = {
    {"ALBACETE", "Albacete", 690, 0.6},       {"ALICANTE", "Alicante", 0, 0.2},
    {"ALACANT", "Alicante", 0, 0.2},          {"ALMERIA", "Almería", 0, 0.2},
    {"AVILA", "Ávila", 1130, 1.0},            {"BADAJOZ", "Badajoz", 180, 0.2},
    {"BARCELONA", "Barcelona", 0, 0.4},       {"BILBAO", "Bilbao", 0, 0.3},
    {"BILBO", "Bilbao", 0, 0.3},              {"BURGOS", "Burgos", 860, 0.6},
    {"CACERES", "Cáceres", 440, 0.4},         {"CADIZ", "Cádiz", 0, 0.2},
    {"CASTELLON", "Castellón", 0, 0.2},       {"CASTELLO", "Castellón", 0, 0.2},
    {"CEUTA", "Ceuta", 0, 0.2},               {"CIUDAD REAL", "Ciudad Real", 640, 0.6},
    {"CORDOBA", "Córdoba", 100, 0.2},         {"A CORUÑA", "A Coruña", 0, 0.3},
    {"LA CORUÑA", "A Coruña", 0, 0.3},        {"CORUÑA", "A Coruña", 0, 0.3},
    {"CUENCA", "Cuenca", 1010, 1.0},          {"GIRONA", "Girona", 70, 0.4},
    {"GERONA", "Girona", 70, 0.4},            {"GRANADA", "Granada", 690, 0.5},
    {"GUADALAJARA", "Guadalajara", 680, 0.6}, {"HUELVA", "Huelva", 0, 0.2},
    {"HUESCA", "Huesca", 470, 0.7},           {"JAEN", "Jaén", 570, 0.4},
    {"LEON", "León", 820, 1.2},               {"LLEIDA", "Lleida", 150, 0.5},
    {"LERIDA", "Lleida", 150, 0.5},           {"LOGROÑO", "Logroño", 380, 0.6},
    {"LUGO", "Lugo", 470, 0.7},               {"MADRID", "Madrid", 660, 0.6},
    {"MALAGA", "Málaga", 0, 0.2},             {"MELILLA", "Melilla", 0, 0.2},
    {"MURCIA", "Murcia", 40, 0.2},            {"OURENSE", "Ourense", 130, 0.4},
    {"ORENSE", "Ourense", 130, 0.4},          {"OVIEDO", "Oviedo", 230, 0.5},
    {"PALENCIA", "Palencia", 740, 0.4},       {"PALMA", "Palma", 0, 0.2},
    {"PALMA DE MALLORCA", "Palma", 0, 0.2},   {"LAS PALMAS", "Las Palmas de Gran Canaria", 0, 0.2},
    {"LAS PALMAS DE GRAN CANARIA", "Las Palmas de Gran Canaria", 0, 0.2},
    {"PAMPLONA", "Pamplona", 450, 0.7},       {"IRUÑA", "Pamplona", 450, 0.7},
    {"PONTEVEDRA", "Pontevedra", 0, 0.3},     {"SALAMANCA", "Salamanca", 780, 0.5},
    {"SAN SEBASTIAN", "San Sebastián", 0, 0.3}, {"DONOSTIA", "San Sebastián", 0, 0.3},
    {"SANTANDER", "Santander", 0, 0.3},       {"SEGOVIA", "Segovia", 1000, 0.7},
    {"SEVILLA", "Sevilla", 10, 0.2},          {"SORIA", "Soria", 1090, 0.9},
    {"TARRAGONA", "Tarragona", 0, 0.4},       {"SANTA CRUZ DE TENERIFE", "Santa Cruz de Tenerife", 0, 0.2},
    {"TERUEL", "Teruel", 950, 0.9},           {"TOLEDO", "Toledo", 550, 0.5},
    {"VALENCIA", "Valencia", 0, 0.2},         {"VALLADOLID", "Valladolid", 690, 0.4},
    {"VITORIA", "Vitoria", 520, 0.7},         {"GASTEIZ", "Vitoria", 520, 0.7},
    {"VITORIA-GASTEIZ", "Vitoria", 520, 0.7}, {"ZAMORA", "Zamora", 650, 0.4},
    {"ZARAGOZA", "Zaragoza", 210, 0.5},
};

// Capitals, accents taken off the vowels, blanks trimmed and single.
std::string Clave(std::string_view t) {
    // Capitals come first because the switch below lists the capital accented letters alone.
    std::string m = plataforma::AMayusculas(t), r;
    for (char ch : m) {
        switch (ch) {
            // Code page 1252 bytes, spelt as escapes so that every compiler reads them alike.
            case '\xC1': case '\xC0': ch = 'A'; break;
            case '\xC9': case '\xC8': ch = 'E'; break;
            case '\xCD': case '\xCF': ch = 'I'; break;
            case '\xD3': case '\xD2': ch = 'O'; break;
            case '\xDA': case '\xDC': ch = 'U'; break;
            default: break;
        }
        // Drops a blank at the start or after another blank. One trailing blank can still get in
        // and is removed after the loop, so "  SAN   SEBASTIÁN " becomes "SAN SEBASTIAN".
        if (ch == ' ' && (r.empty() || r.back() == ' ')) continue;
        r += ch;
    }
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

// sk of zone z (1..7) at altitude h, linear between rows; nothing where the zone has no value.
std::optional<double> NieveZona(int z, double h) {
    // z must already be within 1 to 7; it is turned into a column index with no check here.
    const size_t c = static_cast<size_t>(z - 1);
    // Places below sea level take the values of altitude 0.
    h = std::max(h, 0.0);
    for (size_t i = 1; i < kFilasNieve; ++i) {
        // Goes on until row i is at or above h, so h lies between rows i - 1 and i. An altitude
        // above the last row runs out of the loop and gives nothing.
        if (h > kAltitudes[i]) continue;
        const double a = kNieveZonas[i - 1][c], b = kNieveZonas[i][c];
        // An altitude equal to a later row already stops at the interval below it, so this serves
        // altitude 0, which has no interval below.
        if (h == kAltitudes[i - 1] && a > 0) return a;
        // Both ends need a value. Zone 1 at 1700 m has 4.3 at 1600 m but none at 1800 m, so the
        // answer is nothing instead of a line falling towards 0.
        if (a <= 0 || b <= 0) return std::nullopt;
        // Zone 2 at 2000 m: 4.6 + (8.0 - 4.6) · 200 / 400 = 6.3 kN/m².
        return a + (b - a) * (h - kAltitudes[i - 1]) / (kAltitudes[i] - kAltitudes[i - 1]);
    }
    return std::nullopt;
}

}  // namespace

// Letters W to Z stand for a basic zone plus a second letter kept apart: W goes with A, X with B,
// and both Y and Z with C, each with the pressure of its basic zone. Just capital letters are
// recognised; the rest give nothing.
std::optional<Zona> ZonaEolica(char letra) {
    switch (letra) {
        case 'A': return Zona{'A', 0, 0.42};
        case 'B': return Zona{'B', 0, 0.45};
        case 'C': return Zona{'C', 0, 0.52};
        case 'W': return Zona{'A', 'W', 0.42};
        case 'X': return Zona{'B', 'X', 0.45};
        case 'Y': return Zona{'C', 'Y', 0.52};
        case 'Z': return Zona{'C', 'Z', 0.52};
        default: return std::nullopt;
    }
}

// Accepts the degree as a Roman or an Arabic numeral. The text passes through Clave first, so
// blanks around it do not matter and " IV " and "4" both give 4.
std::optional<int> GradoAspereza(const std::string& texto) {
    static constexpr std::string_view kRomanos[] = {"I", "II", "III", "IV", "V"};
    const std::string t = Clave(texto);
    for (int g = 1; g <= 5; ++g)
        if (t == kRomanos[g - 1] || t == std::to_string(g)) return g;
    return std::nullopt;
}

// The reverse of GradoAspereza for display; a number outside 1 to 5 gives "?" and never reads past
// the array.
std::string NombreGrado(int grado) {
    static constexpr const char* kRomanos[] = {"I", "II", "III", "IV", "V"};
    return grado >= 1 && grado <= 5 ? kRomanos[grado - 1] : "?";
}

// ce(z) = F·(F + 7k), F = k·ln(max(z, Z)/L)   (DB SE-AE 3.3.3, D.2)
double CoeficienteExposicion(int grado, double z) {
    // A degree outside 1 to 5 is taken as the nearest one, which keeps the index within the table.
    const Aspereza& a = kAsperezas[static_cast<size_t>(std::clamp(grado, 1, 5) - 1)];
    // Heights below Z count as Z. Degree IV at 3 m uses 5 m: F = 0.22 · ln(5 / 0.3) ≈ 0.619, and
    // ce ≈ 0.619 · (0.619 + 1.54) ≈ 1.34.
    const double F = a.k * std::log(std::max(z, a.Z) / a.L);
    return F * (F + 7 * a.k);
}

// The basic pressure of the zone is in kN/m²; kKpPorKN takes it to kp/m² before the exposure
// coefficient, so no shape coefficient is included yet.
double PresionEstatica(const Zona& zona, int grado, double z) {
    return zona.qb * kKpPorKN * CoeficienteExposicion(grado, z);
}

// Logarithmic blend between the 1 m² and 10 m² coefficients, in that argument order. With c1 =
// -1.2, c10 = -0.6 and 4 m², log10(4) ≈ 0.602 and the result is about -0.84.
double MezclaArea(double c1, double c10, double area) {
    // The negated form sends NaN to the 1 m² value along with areas of 1 m² or less, where the
    // logarithm would be zero or negative and extrapolate past c1.
    if (!(area > 1)) return c1;
    if (area >= 10) return c10;
    return c1 + (c10 - c1) * std::log10(area);
}

// Between two tabulated areas a1 < A < a2: c1 + (c2 − c1)·log(A/a1)/log(a2/a1).
Paredes CoeficientesParedes(double esbeltez, double area) {
    // From 10 m² up the last row applies as it stands, so the search below deals with smaller
    // areas alone.
    if (area >= kAreasPared[std::size(kAreasPared) - 1]) return {kParedD[std::size(kParedD) - 1].En(esbeltez), kParedE.En(esbeltez)};
    // Finds the first tabulated area not below the given one, starting at 1 so that k - 1 exists.
    // For 3 m² it stops at k = 2, between 2 and 5 m².
    size_t k = 1;
    while (k + 1 < std::size(kAreasPared) && area > kAreasPared[k]) ++k;
    const double a1 = kAreasPared[k - 1], a2 = kAreasPared[k];
    const double d1 = kParedD[k - 1].En(esbeltez), d2 = kParedD[k].En(esbeltez);
    // Raising the area to a1 gives t = 0 below 1 m², and so the 1 m² row, and keeps zero or
    // negative areas out of the logarithm. For 3 m² at h/d = 0.25, t = ln 1.5 / ln 2.5 ≈ 0.443 and
    // zone D is 0.7 + 0.1 · 0.443 ≈ 0.744.
    const double t = std::clamp(std::log(std::max(area, a1) / a1) / std::log(a2 / a1), 0.0, 1.0);
    return {d1 + (d2 - d1) * t, kParedE.En(esbeltez)};
}

// Zone of a single point at distance x from the windward edge. Each border belongs to the zone
// after it: with e = 10, x = 2 is already B and x = 10 is already C.
double ParedParalela(double x, double e) {
    if (x < e / 5) return kParedA;
    return x < e ? kParedB : kParedC;
}

// (1/(b − a))·∫ cpe dx over the zones' pieces
double ParedParalelaMedia(double desde, double hasta, double e, double area, double alto) {
    // The loaded area cannot exceed the zone itself: strip A is e/5 wide and strip B runs from e/5
    // to e, that is 0.8·e. Capping a large area in a narrow strip moves the coefficient towards
    // its 1 m² value. Without a positive height the area is used uncapped.
    const double aA = alto > 0 ? std::min(area, e / 5 * alto) : area;
    const double aB = alto > 0 ? std::min(area, 0.8 * e * alto) : area;
    const double cpe[] = {MezclaArea(kParedA1, kParedA, aA), MezclaArea(kParedB1, kParedB, aB), kParedC};
    // An empty or reversed stretch is treated as the point desde. It must return here: the mean
    // would divide by zero, and std::clamp requires its lower limit not to exceed the upper one.
    if (!(hasta > desde)) return desde < e / 5 ? cpe[0] : (desde < e ? cpe[1] : cpe[2]);
    // Clamping the zone borders to the stretch gives zones outside it zero length. From 1 to 5
    // with e = 10 the cuts are 1, 2, 5, 5, so the mean is (1·A + 3·B) / 4.
    const double cortes[] = {desde, std::clamp(e / 5, desde, hasta), std::clamp(e, desde, hasta), hasta};
    double suma = 0;
    for (size_t i = 0; i < 3; ++i) suma += cpe[i] * (cortes[i + 1] - cortes[i]);
    return suma / (hasta - desde);
}

// Zone H with wind on the eaves. From 5° up the pair holds the pressure and the suction; just the
// suction depends on the area. On a flat roof both members hold the same suction.
ParCoeficientes FaldonBarlovento(double alfa, double area) {
    if (alfa < kPendientePlana) return {MezclaArea(kPlanaH1, kPlanaH, area), MezclaArea(kPlanaH1, kPlanaH, area)};
    return {kHMaximo.En(alfa), MezclaArea(kHMinimo1.En(alfa), kHMinimo.En(alfa), area)};
}

ParCoeficientes FaldonSotavento(double alfa, double) {
    if (alfa < kPendientePlana) return {kPlanaI, -kPlanaI};
    return {kIMaximo.En(alfa), kIMinimo.En(alfa)};
}

// Zone H with the wind from the high side. A flat roof has no high side, so it falls back to the
// windward function; the two edge functions for this wind do the same.
ParCoeficientes FaldonOpuesto(double alfa, double area) {
    if (alfa < kPendientePlana) return FaldonBarlovento(alfa, area);
    const double c = MezclaArea(kHOpuesto1.En(alfa), kHOpuesto.En(alfa), area);
    return {c, c};
}

// Zone G, built like FaldonBarlovento: the positive column is read directly and the suction is
// blended by area.
ParCoeficientes BordeBarlovento(double alfa, double area) {
    if (alfa < kPendientePlana) return {MezclaArea(kPlanaG1, kPlanaG, area), MezclaArea(kPlanaG1, kPlanaG, area)};
    return {kGMaximo.En(alfa), MezclaArea(kGMinimo1.En(alfa), kGMinimo.En(alfa), area)};
}

// Zone J, next to the ridge. Unlike zone I, its suction does change with the area: at 15° it goes
// from -1.5 at 1 m² to -1.0 at 10 m².
ParCoeficientes BordeSotavento(double alfa, double area) {
    if (alfa < kPendientePlana) return {kPlanaI, -kPlanaI};
    return {kJMaximo.En(alfa), MezclaArea(kJMinimo1.En(alfa), kJMinimo.En(alfa), area)};
}

ParCoeficientes BordeOpuesto(double alfa, double area) {
    if (alfa < kPendientePlana) return BordeBarlovento(alfa, area);
    const double c = MezclaArea(kGOpuesto1.En(alfa), kGOpuesto.En(alfa), area);
    return {c, c};
}

// Zone F, the corners. On steep slopes the minimum turns positive too, as in G and H: at 60° both
// members are 0.7.
ParCoeficientes EsquinaBarlovento(double alfa, double area) {
    if (alfa < kPendientePlana) return {MezclaArea(kPlanaF1, kPlanaF, area), MezclaArea(kPlanaF1, kPlanaF, area)};
    return {kFMaximo.En(alfa), MezclaArea(kFMinimo1.En(alfa), kFMinimo.En(alfa), area)};
}

ParCoeficientes EsquinaOpuesta(double alfa, double area) {
    if (alfa < kPendientePlana) return EsquinaBarlovento(alfa, area);
    const double c = MezclaArea(kFOpuesto1.En(alfa), kFOpuesto.En(alfa), area);
    return {c, c};
}

Envolvente EnvolventeCubierta(double alfa, bool unAgua, double area) {
    struct Valor {
        ParCoeficientes cp;
        const char* zona;
    };
    // The same loaded area serves the edge zones and zone H, since the envelope is for one element
    // that may lie in either.
    const Cubierta90 n = CubiertaLongitudinal(alfa, unAgua, area, area);
    std::vector<Valor> v = {{EsquinaBarlovento(alfa, area), "F, viento a 0 grados"},
                            {BordeBarlovento(alfa, area), "G, viento a 0 grados"},
                            {FaldonBarlovento(alfa, area), "H, viento a 0 grados"},
                            {{n.Falto, n.Falto}, "F, viento a 90 grados"},
                            {{n.Fbajo, n.Fbajo}, "F, viento a 90 grados"},
                            {{n.G, n.G}, "G, viento a 90 grados"},
                            {{n.H, n.H}, "H, viento a 90 grados"},
                            {n.I, "I, viento a 90 grados"}};
    if (unAgua) {
        v.push_back({EsquinaOpuesta(alfa, area), "F, viento a 180 grados"});
        v.push_back({BordeOpuesto(alfa, area), "G, viento a 180 grados"});
        v.push_back({FaldonOpuesto(alfa, area), "H, viento a 180 grados"});
    } else {
        v.push_back({FaldonSotavento(alfa, area), "I, viento a 0 grados"});
        v.push_back({BordeSotavento(alfa, area), "J, viento a 0 grados"});
    }
    // Starting from the first entry, not from zero, keeps the result right when all values share a
    // sign. The comparisons are strict, so on a tie the zone listed first is named.
    Envolvente e{v[0].cp.maximo, v[0].cp.minimo, v[0].zona, v[0].zona};
    for (const Valor& k : v) {
        if (k.cp.maximo > e.maximo) e.maximo = k.cp.maximo, e.zonaMaximo = k.zona;
        if (k.cp.minimo < e.minimo) e.minimo = k.cp.minimo, e.zonaMinimo = k.zona;
    }
    return e;
}

VientoCorreas VientoCorreasCubierta(const Zona& zona, int grado, const ParCoeficientes& cpi, double cumbrera,
                                    double alfa, bool unAgua, double area) {
    const Envolvente e = EnvolventeCubierta(alfa, unAgua, area);
    const double qe = PresionEstatica(zona, grado, cumbrera);
    // Internal pressure acts against the external one, so the largest external value goes with the
    // smallest internal one and the reverse. With an envelope of +0.7 and -1.4 and cpi of 0.2 and
    // -0.3, the results are 1.0·qe and -1.6·qe. The limits at 0 leave no load in a direction that
    // never occurs.
    return {std::max(0.0, qe * (e.maximo - cpi.minimo)), std::min(0.0, qe * (e.minimo - cpi.maximo)), e.zonaMaximo,
            e.zonaMinimo};
}

// Wind along the ridge with the 10 m² values. It matches the overload with areas when both areas
// are 10 m² or more, so a change of table or zone must be made in both.
Cubierta90 CubiertaLongitudinal(double alfa, bool unAgua) {
    if (alfa < kPendientePlana) return {kPlanaF, kPlanaF, kPlanaG, kPlanaH, {kPlanaI, -kPlanaI}};
    if (unAgua) {
        const double I = k90IUnAgua.En(alfa);
        return {k90FAltoUnAgua.En(alfa), k90FBajoUnAgua.En(alfa), k90GUnAgua.En(alfa), k90HUnAgua.En(alfa), {I, I}};
    }
    const double F = k90F.En(alfa), I = k90I.En(alfa);
    return {F, F, k90G.En(alfa), k90H.En(alfa), {I, I}};
}

Cubierta90 CubiertaLongitudinal(double alfa, bool unAgua, double aFG, double aH) {
    if (alfa < kPendientePlana)
        return {MezclaArea(kPlanaF1, kPlanaF, aFG), MezclaArea(kPlanaF1, kPlanaF, aFG), MezclaArea(kPlanaG1, kPlanaG, aFG),
                MezclaArea(kPlanaH1, kPlanaH, aH), {kPlanaI, -kPlanaI}};
    if (unAgua) {
        const double I = k90IUnAgua.En(alfa);
        return {MezclaArea(k90FAltoUnAgua1.En(alfa), k90FAltoUnAgua.En(alfa), aFG),
                MezclaArea(k90FBajoUnAgua1.En(alfa), k90FBajoUnAgua.En(alfa), aFG),
                MezclaArea(k90GUnAgua1.En(alfa), k90GUnAgua.En(alfa), aFG),
                MezclaArea(k90HUnAgua1.En(alfa), k90HUnAgua.En(alfa), aH), {I, I}};
    }
    // Both eaves ends of a duopitch roof are alike, so one F fills both places.
    const double F = MezclaArea(k90F1.En(alfa), k90F.En(alfa), aFG), I = k90I.En(alfa);
    return {F, F, MezclaArea(k90G1.En(alfa), k90G.En(alfa), aFG), MezclaArea(k90H1.En(alfa), k90H.En(alfa), aH), {I, I}};
}

namespace {
// The share of [a, b] inside [c, d]; a point counts whole when it lies in [c, d).
double Parte(double a, double b, double c, double d) {
    // The half-open test puts a point on a border in just one zone, so the shares of adjoining
    // zones never count it twice.
    if (!(b > a)) return a >= c && a < d ? 1 : 0;
    return std::max(0.0, std::min(b, d) - std::max(a, c)) / (b - a);
}
}  // namespace

// cpe = fFG·(alta·F + baja·F' + (1 − alta − baja)·G) + fH·H + fI·I
double CubiertaLongitudinalMedia(const Cubierta90& z, double desde, double hasta, double e, double alta,
                                 double baja, bool maximo) {
    // The strips run to e/10 for F and G and to e/2 for H; what is left goes to I, so desde should
    // not be negative, or the part before the edge would count as I. From 0 to 10 with e = 10 the
    // shares are 0.1, 0.4 and 0.5.
    const double fFG = Parte(desde, hasta, 0, e / 10), fH = Parte(desde, hasta, e / 10, e / 2);
    const double fI = 1 - fFG - fH;
    // alta and baja are the fractions of the edge strip lying in each F corner, and G takes the
    // rest; their sum should not pass 1, or G would enter with a negative weight.
    const double FG = alta * z.Falto + baja * z.Fbajo + (1 - alta - baja) * z.G;
    return fFG * FG + fH * z.H + fI * (maximo ? z.I.maximo : z.I.minimo);
}

std::optional<Marquesina> MarquesinaMaxima(double alfa, bool unAgua) {
    return FilaMarquesina(alfa, unAgua, kMarquesina1Maxima, kMarquesina2Maxima);
}

// cp,net(φ) = cp,net(0) + φ·(cp,net(1) − cp,net(0))
std::optional<Marquesina> MarquesinaMinima(double alfa, bool unAgua, double fi) {
    const auto m0 = FilaMarquesina(alfa, unAgua, kMarquesina1Minima0, kMarquesina2Minima0);
    const auto m1 = FilaMarquesina(alfa, unAgua, kMarquesina1Minima1, kMarquesina2Minima1);
    // NaN has to be rejected before the clamp, which would pass it on unchanged into the four
    // zones.
    if (!m0 || !m1 || std::isnan(fi)) return std::nullopt;
    fi = std::clamp(fi, 0.0, 1.0);
    const auto entre = [fi](double v0, double v1) { return v0 + fi * (v1 - v0); };
    return Marquesina{entre(m0->A, m1->A), entre(m0->B, m1->B), entre(m0->C, m1->C), entre(m0->D, m1->D)};
}

// Each pair is the maximum followed by the minimum. Case 'M' alone depends on the slenderness: h/d
// = 2.5 is halfway between 1 and 4 and gives 0.6 and -0.4. An unlisted letter gives nothing, which
// differs from the zero pair of 'S'.
std::optional<ParCoeficientes> PresionInterior(char huecos, double esbeltez) {
    switch (huecos) {
        case 'S': return ParCoeficientes{0, 0};
        case 'P': return ParCoeficientes{0.2, -0.3};
        case 'M': return ParCoeficientes{kInteriorMaximo.En(esbeltez), kInteriorMinimo.En(esbeltez)};
        default: return std::nullopt;
    }
}

std::optional<Nieve> NieveTerreno(const std::string& zona, double altitud) {
    const std::string t = Clave(zona);
    Nieve n;
    n.altitud = altitud;
    // With no zone given, the most loaded zone at that altitude is taken and the result is marked
    // as assumed. The comparison is strict, so a tie keeps the lower number: at 200 m zones 1 and
    // 2 both have 0.5 and zone 1 stays.
    if (t.empty()) {
        n.supuesta = true;
        for (int z = 1; z <= 7; ++z)
            if (const auto s = NieveZona(z, altitud); s && *s > n.sk) {
                n.sk = *s;
                n.zona = z;
            }
        // No zone has a value at this altitude, as happens above 2200 m.
        if (n.zona == 0) return std::nullopt;
        return n;
    }
    // A single digit is a zone number, and it is used with the caller's altitude.
    if (t.size() == 1 && t[0] >= '1' && t[0] <= '7') {
        n.zona = t[0] - '0';
        const auto s = NieveZona(n.zona, altitud);
        if (!s) return std::nullopt;
        n.sk = *s;
        return n;
    }
    for (const Capital& c : kCapitales)
        if (t == c.clave) {
            n.capital = std::string(c.nombre);
            // A capital brings its own tabulated altitude and snow, so the altitude passed in is
            // replaced and plays no part in the load.
            n.altitud = c.altitud;
            n.sk = c.sk;
            return n;
        }
    return std::nullopt;
}

// μ(α) of a slope free to shed its snow (DB SE-AE 3.5.3)
double CoeficienteForma(double alfa) {
    if (alfa <= 30) return 1;
    if (alfa >= 60) return 0;
    return (60 - alfa) / 30;
}

// q = μ·sk per m² of plan; per m² of slope q·cos α   (kp/m²)
double NieveFaldon(double skKN, double alfa) {
    return CoeficienteForma(alfa) * skKN * kKpPorKN * std::cos(alfa * std::numbers::pi / 180);
}

// Full up to 20° and none from 40°, whichever way the roof slopes, since the sign is dropped
// first. In between it loses 0.05 per degree: 30° gives 0.5.
double CoeficienteMantenimiento(double alfa) {
    alfa = std::fabs(alfa);
    if (alfa <= 20) return 1;
    if (alfa >= 40) return 0;
    return 1 - 0.05 * (alfa - 20);
}

}  // namespace norma
