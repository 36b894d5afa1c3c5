// Ready-to-edit structures from a handful of parameters: a row of gable
// portal frames, a building grid (plane, or spatial with tie beams between
// the frames), a continuous beam or circular arch, a plane truss of five
// triangulations and a four-legged tapered tower. Each routine empties the
// structure it is given and writes nodes, supports and bars; no loads.
// Nodes and bars are numbered by their 0-based positions. No Qt.
#pragma once

#include <cstdint>
#include <vector>

class TBarra;
class TTodaLaEstructura;

// The parameters of the typology generator window.
struct TDatosTipologia {
    std::int32_t TablaPilares = 0;       // section table of the columns (frames, building)
    std::int32_t TablaVigas = 0;         // of the beams and rafters (frames, building)
    std::int32_t TablaVigaContinua = 0;  // of the continuous beam or arch
    std::int32_t NumeroVanos = 0;        // spans of the frames, modules of the truss
    std::int32_t TipoCelosia = 0;        // 0 Pratt, 1 Howe, 2 Warren, 3 Warren without verticals, 4 cross
    std::int32_t PilaresIntermedios = 0; // intermediate columns per span (even; an odd count acts as the even below)
    float Luz = 0;                       // span of each frame; whole length of the truss (m)
    float Altura = 0;                    // wall height; truss height; rise of the arch (m)
    float Pendiente = 0;                 // roof slope, %
    float PandeoSuperior = 0;            // buckling length of the top chord across the plane (m)
    float PandeoInferior = 0;            // of the bottom chord (m)
    std::int32_t TablaCordones = 0;
    std::int32_t TablaMontantes = 0;
    std::int32_t TablaDiagonales = 0;
    std::uint8_t Articulada = 0;         // 1: truss web members hinged at both ends
    std::uint8_t PilarCentral = 0;       // 1: a column under each ridge
    // Purlin spacing along the roof slope (m); 0 when the roof has no purlins
    // that brace the rafters.
    float SeparacionCorreas = 0;
    // Material of the generated bars: its code in the materials library.
    std::int32_t Material = 0;
    // Iz of the first size of the column and beam series, and Iz of the
    // columns about their weak axis (cm⁴), for the buckling lengths of the
    // building's columns; 0 when unknown (the columns and beams are then
    // taken as equally stiff).
    float InerciaPilares = 0, InerciaPilaresDebil = 0, InerciaVigas = 0;
};

class TValoresCalculoPrecio;

// The footing and cost values a generated structure starts with (those of the
// examples), each only where it is 0.
void ValoresCimentacionPorDefecto(TValoresCalculoPrecio& valores);

// Materials a structure can be generated in.
constexpr int kAceroS275 = 6, kMaderaGL24h = 24;

enum class TipoCelosia : int { Pratt = 0, Howe = 1, Warren = 2, WarrenSinMontantes = 3, CruzSanAndres = 4 };

// Support codes the generators write.
constexpr int kNudoLibre = 0, kEmpotramiento = 111, kArticulacion = 110, kDeslizaderaHorizontal = 10,
              kEmpotramientoEspacial = 111111;

// A generated frame or building is made ready to calculate: its material (steel
// S-275 unless `Material` says otherwise), service class 1, the code's first-order
// mode, sway in the plane and braced across it, and the listing of data,
// results and member checks, with the footing and cost values of
// ValoresCimentacionPorDefecto for when the plates and footings are listed
// (and, in a frame, a plate and footing under each column, sized by the engine).
//
// Gable portal frames on fixed bases. Columns: in-plane buckling coefficient
// 2.0, the bound of a column fixed at its base whose top sways, whatever the
// rafters' stiffness; 1.0 across the frame; lateral-torsional length the
// column's own, base to knee (no side rails in the model). Rafters: 1.0 in
// the plane; across it and laterally they are held by the purlins
// (ArriostraConCorreas of the bar); total deflection limit l/300 (DB SE 4.3.3.1). In GL24h
// every bar is a 160 (200 beyond 800 mm deep) wide rectangle of depth L/25,
// in 40 mm laminations. A purlin spacing above 0 becomes the hall's
// (SEPARACIONCORREAS), which the code-load forms show. 1 (the structure untouched) for no span, or a span or
// wall height that is not above 0, which leave no frame to draw; else 0.
int GeneraPorticos(const TDatosTipologia& datos, TTodaLaEstructura& estructura);

// A plane building grid: bay widths left to right, storey heights from the
// ground. 1 when a width or height is not above 0 (what can be built still
// is), else 0.
int GeneraReticula(const std::vector<double>& vanos, const std::vector<double>& alturas,
                   const TDatosTipologia& datos, TTodaLaEstructura& estructura);

// The grid repeated at Z = 0, −d1, −(d1 + d2), … with tie beams (the beams'
// section) between the frames; plane when there are no distances. The result
// of the last grid. The columns' buckling coefficient is the sway-frame β of
// their ends' distribution factors (BetaTraslacional below) with the first
// size of each series: plane, in the plane (1.0 across it, braced by the
// floors); spatial, the larger β of both directions serves both.
int GeneraEdificio(const std::vector<double>& vanos, const std::vector<double>& alturas,
                   const std::vector<double>& distancias, TTodaLaEstructura& estructura, const TDatosTipologia& datos);

// β = √[(1 − 0.2(η1+η2) − 0.12·η1·η2) / (1 − 0.8(η1+η2) + 0.6·η1·η2)], the
// buckling coefficient of a column in a sway frame (DB SE-A 6.3.2.5), η the
// distribution factor ΣKc/(ΣKc + ΣKb) at each end: 0 fixed, 1 free to turn.
// A mechanism (both ends free) gives kBetaMecanismo.
constexpr double kBetaMecanismo = 10;
double BetaTraslacional(double eta1, double eta2);

// Between consecutive Z levels: a bar from each free node to the nearest node
// of the level below it (the first found wins a tie), with the template's data.
void GeneraVigasAtado(TTodaLaEstructura& estructura, const TBarra& plantilla);

// Beams, arches, trusses and towers are made ready to calculate as frames are
// (material, in GL24h every bar a rectangle sized from its own length as a
// frame's from its span; service class 1, the code's first order, the member
// checks listed), braced in and across their plane, with these buckling data:
//
// A continuous beam of the given spans, or, with a rise (`Altura`) above 0,
// the circular arch through its ends. 1 when a span is not above 0, else 0.
// Beam: β = 1 both ways and lateral-torsional length = the span (nothing
// restrains it between supports). Arch: it rests on a pin and a roller, so it
// carries no thrust; it is taken to buckle as one member of its developed
// length S, in and out of its plane and laterally (β = S / bar length,
// lateral-torsional length S), above the two-hinged arch's length; its bars
// are of the column class, the compressed members the steel check buckles.
int GeneraVigaContinua(const std::vector<double>& tramos, const TDatosTipologia& datos, TTodaLaEstructura& estructura);

// A plane truss; 1 (the structure untouched) for a length or height not above
// 0, fewer than 2 modules or an odd count. Every member between its nodes in
// the plane (β = 1); across it the chords between the braced points typed
// (`PandeoSuperior`, `PandeoInferior`), web members between their nodes.
int GeneraCelosia(const TDatosTipologia& datos, TTodaLaEstructura& estructura);

// A four-legged tapered tower, base and top rectangles centred on each other.
class TTorre {
public:
    explicit TTorre(TTodaLaEstructura& estructura) : estructura_(estructura) {}
    // arriostramiento: 1 St Andrew's crosses, 2 K bracing. 1 (the structure
    // untouched) when the sections count is 0 or less, else 0. Every bar
    // β = 1 both ways: legs between the rings that brace them in both faces,
    // diagonals and ring bars between their ends.
    int Genera(int tramos, int tabla, int arriostramiento, float altura, float anchoSuperior, float largoSuperior,
               float anchoBase, float largoBase, int material = kAceroS275);

private:
    TTodaLaEstructura& estructura_;
};
