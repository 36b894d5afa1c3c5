// Roof purlins of an industrial hall: the loads on one purlin, the check of
// one size in steel (DB SE-A) and in timber (DB SE-M), the sizing over the
// purlin series and the purlin data file CORREAPM. The design of the code-loads
// road and the purlin chapter of every plane calculation use the same checks,
// so that the chapter never disagrees with the size the design stored.
//
// Units: kp and metres (surface loads kp/m², line loads kp/m), section values
// in cm, moments kp·m, stresses kp/cm².
#pragma once

#include "engine/comun/MENU1_Diseno.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/comun/SeccionesPerfil.h"

#include <array>
#include <cstdint>
#include <string>

namespace motor::CORREAS {

// Sag rods per span: 0 to 5; kSujeta means the cladding holds the purlin sideways.
inline constexpr int kSujeta = 6;

// The hall's purlin data, from the building data cells.
struct DatosNave {
    int serie = 0;             // cell 1, purlin section series
    float a = 0;               // cell 2, purlin spacing (m)
    float L = 0;               // cell 3, span between frames (m)
    float N = 0;               // cell 4, deflection limit L/N
    int tirantillas = 0;       // cell 5
    int vanos = 0;             // cell 6, continuous spans of the purlin
    float alfaGrados = 0;      // cell 8, roof slope
    float luzNave = 0;         // cell 10, hall span (m)
    float altitud = 0;         // cell 12 (m)
    std::string zonaNieve;     // cell 19: snow zone 1..7, a provincial capital, or empty
    bool puenteGrua = false;   // cell 17 "S"
    int material = 0;          // cell 54, 0 the general material
    float contraflecha = 0;    // cell 42, pre-camber of timber purlins (mm)
    // One purlin serves the whole roof: the worst net wind over every roof zone
    // and direction, edge strips and corners included (kp/m², pressure ≥ 0,
    // suction ≤ 0), from cells 7 to 10, 13, 15 and 18; none without wind data.
    struct VientoCubierta {
        bool hay = false;
        float presion = 0, succion = 0;
        std::string zonaPresion, zonaSuccion;
    } bordes;
    float Alfa() const { return alfaGrados * 0.0174532925f; }
};
DatosNave LeeDatosNave(const SIMPLIF::TextosNave& celdas);

// Snow per m² of roof slope (kp/m²), DB SE-AE: μ(α)·sk·cos α, sk by the snow
// zone and altitude (without a zone the largest zone's value there). A zone
// without a value at that altitude, or an unknown zone, is refused (ErrorArranque).
float DaCargaNieve(const DatosNave& d, float alfaGrados);

// A beam continuous over n equal spans under a uniform load q on spans l:
// largest moment kM·q·l², largest shear kV·q·l, largest deflection kf·q·l⁴/(E·I).
struct CoeficientesVanos {
    float kM = 0, kV = 0, kf = 0;
};
// n ≤ 0 gives zeros; 6 or more spans take the many-span values.
CoeficientesVanos DaCoeficientesVanos(int n);

// The surface loads a purlin carries (kp/m²): permanent (cladding and purlin
// weight, CARGA1), snow (CARGA3) and the four roof wind values of CORREAPM.
struct CargasSuperficie {
    float permanente = 0, nieve = 0;
    std::array<float, 4> viento{};
};
CargasSuperficie CargasDeFichero(const DatosCorreas& d);

// Line loads on the purlin (kp/m): n normal to the slope, t along it; the winds
// act normal to the slope. wmax, wmin: largest and smallest non-zero wind,
// the hall's edge-strip and corner values among them, then wmax ≥ 0 and wmin ≤ 0.
struct CargasLinea {
    float gn = 0, gt = 0, sn = 0, st = 0;
    std::array<float, 4> w{};
    float wmax = 0, wmin = 0;
};
CargasLinea CargasEnCorrea(const DatosNave& d, const CargasSuperficie& q);

// One size of the series: strong axis y (I, W), weak axis z; b, h in mm;
// torsion It (cm⁴) and warping Iw (cm⁶); the series' section kind.
struct SeccionCorrea {
    std::string nombre;
    float A = 0, Iy = 0, Wy = 0, Iz = 0, Wz = 0, b = 0, h = 0;
    float It = 0, Iw = 0;
    int16_t tipo = -1;
};
SeccionCorrea Seccion(const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds, int tamano);

// Purlin series and properties of cells 1 and 54 (size 0): the bar record
// carries the series and material. A series without sections, or none at all,
// is refused (ErrorArranque).
void PreparaSerieCorrea(const ContextoTrabajo& c, const DatosNave& d, const RegistroMaterial& material,
                        RegistroBarra& barra, CaracteristicasPerfil& cp, DatosSeriePerfil& ds);

// ---------------------------------------------------------------- steel

inline constexpr float kGammaM0 = 1.05f;                  // DB SE-A 2.3.3
inline constexpr float kGammaM1 = 1.05f;
inline constexpr float kGammaGDesfavorable = 1.35f;       // DB SE table 4.1
inline constexpr float kGammaGFavorable = 0.8f;
inline constexpr float kGammaQ = 1.5f;

// ψ0 of the purlin's snow and wind when they accompany the leading action
// (DB SE 4.2.2, Table 4.2): snow 0.7 from 1000 m of altitude, else 0.5; wind 0.6.
struct Psi0Correa {
    float nieve = 0, viento = 0;
};
Psi0Correa CoeficientesAcompanamiento(float altitud);

// The steel check of one size.
struct ComprobacionAcero {
    CoeficientesVanos fuerte;  // by the spans of the purlin
    float cNieve = 0, cViento = 0;  // snow and wind factors of the governing combination
    float kz = 0;              // weak-axis moment coefficient on segment lz
    float lz = 0;              // weak-axis segment (m)
    float E = 0;               // kp/cm²
    float f = 0, fAdmisible = 0;  // deflection (m)
    float M1 = 0, M2 = 0, My = 0, Mz = 0;  // t·m; M2 the suction case
    float sigma = 0, fyd = 0;              // kp/cm²
    // Lateral-torsional buckling under suction, the lower flange free over the span.
    enum class Vuelco { SinSuccion, Comprobado, NoComprobado } vuelco = Vuelco::SinSuccion;
    float Mcr = 0, esbeltez = 0, chi = 0, MbRd = 0;  // t·m
    float MzSuccion = 0, MzRd = 0, indiceVuelco = 0; // t·m
    bool valeFlecha = false, valeTension = false, valeVuelco = true;
    bool Vale() const { return valeFlecha && valeTension && valeVuelco; }
};
// Deflection under permanent and snow, unfactored; stresses under the worse
// of 1.35 G + 1.5 S + 1.5·ψ0·W and 1.35 G + 1.5·ψ0·S + 1.5 W (both axes, the
// wind normal to the slope) and 0.8 G + 1.5 W(suction) on the strong axis,
// against fy/γM0. Under suction a double-T
// is checked against lateral-torsional buckling over the whole span (DB SE-A
// 6.3.3.2, C1 = 1); other open sections are not (the chapter says so).
ComprobacionAcero CompruebaAcero(const DatosNave& d, const CargasLinea& q, const SeccionCorrea& s,
                                 const RegistroMaterial& acero);

// ---------------------------------------------------------------- timber

// The purlin's load cases (1 permanent, 2 snow, 3 wind, 4 maintenance) with the
// code's categories and durations, and the check combinations on them.
inline constexpr int kCombinacionesMadera = 7;
struct CombinacionMadera {
    float g = 0, s = 0, w = 0, p = 0;  // coefficients on permanent, snow, wind, maintenance
    bool succion = false;              // w is the suction wmin, else the pressure wmax
};
std::array<CombinacionMadera, kCombinacionesMadera> CombinacionesMadera(float altitud);

struct IndicesMadera {
    float My = 0, Mz = 0, Vy = 0, Vz = 0;     // kp·m, kp
    float kmod = 0, fmyd = 0, fmzd = 0, fvd = 0;
    float flexion1 = 0, flexion2 = 0, cortante = 0;
};

struct ComprobacionMadera {
    std::array<float, 3> fy{}, fz{};  // deflections of criteria 1-3 (cm)
    std::array<float, 3> ry{}, rz{};  // span/deflection ratios
    std::array<float, 3> limites{};   // N, N/1.2, Int(N/1.66)
    float khy = 0, khz = 0, gammaM = 0;
    std::array<IndicesMadera, kCombinacionesMadera> combinaciones{};
    std::array<float, 3> indice{};    // largest bending 1, bending 2, shear
    std::array<int, 3> gobierna{};    // its combination, 1 to 7
    bool valeFlecha = false, valeTension = false;
    bool Vale() const { return valeFlecha && valeTension; }
};

// Timber material kind other than glued laminated (1) or sawn (2): ErrorArranque.
void CompruebaTipoMadera(const RegistroMaterial& madera);

// The timber check of one size: three deflection criteria (instantaneous, and
// with creep 1 + kdef·ψ2), bending about both axes with km 0.7 and shear, per
// combination with its kmod, kh and γM (DB SE-M 2.2, 6.1.6, 6.1.8).
ComprobacionMadera CompruebaMadera(const DatosNave& d, const CargasLinea& q, const SeccionCorrea& s,
                                   const RegistroMaterial& madera, int16_t claseServicio, bool fuego);

// ---------------------------------------------------------------- design

// Validates the hall data the design divides by; a fault raises ErrorArranque
// with a Spanish text naming the cell.
void ValidaDatos(const DatosNave& d);

// CARGA1 of a size: the cladding plus the purlins' own weight spread over the
// slope (kp/m²); steel counts m purlins on m − 1 spacings of each slope.
float PesoPropioCorrea(const SeccionCorrea& s, const RegistroMaterial& m);  // kg/m
float Carga1(const DatosNave& d, float cubierta, const SeccionCorrea& s, const RegistroMaterial& m);

struct ResultadoDiseno {
    int tamano = 0;
    bool vale = false;  // false: no size passed, the largest is stored
    DatosCorreas correas;
};
// Walks the defined sizes of the series in table order and takes the first
// that passes the check of its material; none: the largest.
ResultadoDiseno DisenaCorrea(const DatosNave& d, float cubierta, const DatosCorreas& leidos,
                             const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds,
                             const RegistroMaterial& material, int16_t claseServicio, bool fuego);

// The purlins' material and series for the hall data `d`, after the data the
// design divides by are checked; a fault raises ErrorArranque.
struct SerieCorrea {
    bool fuego = false;
    RegistroMaterial material;
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
};
SerieCorrea PreparaCorrea(const ContextoTrabajo& c, const DatosNave& d);
// Part of the data check of every road: where the hall's purlins are designed
// (TIPOSECCION not 0), what their design and check need is there; a fault
// raises ErrorArranque before any stage, with the text the design would give.
void CompruebaDatos(const ContextoTrabajo& c);

// The purlin design of the code-loads road: reads the hall data, CORREAPM and
// the materials, sizes the purlin and writes CORREAPM.
void CalculaCorreas(ContextoTrabajo& c);

// A steel without yield strength, or a timber without its kind, modulus or
// strengths: ErrorArranque.
void ValidaMaterial(const RegistroMaterial& m);

// The material of the purlins: code of cell 54 (0 the general one); an unknown
// code takes the general material. None: ErrorArranque.
RegistroMaterial MaterialCorrea(const ContextoTrabajo& c, const DatosNave& d, bool fuego);

}  // namespace motor::CORREAS
