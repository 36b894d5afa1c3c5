// The steel purlin of a hall roof, one routine for every road that sizes it:
// the loads on one purlin continuous over the frames, and the check of one
// size by DB SE-A (stresses about both axes, deflection, lateral-torsional
// buckling under suction). The engine's purlin design and chapter and the main
// program's code loads both call it, so one hall gets one purlin. No Qt.
//
// Units: kp and metres (surface loads kp/m², line loads kp/m), section values
// in cm, moments kp·m, stresses kp/cm².
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace norma::correa {

// Sag rods per span: 0 to 5; kSujeta means the cladding holds the purlin sideways.
inline constexpr int kSujeta = 6;
// The sag rods of the hall data as the check takes them: the main program's
// climatic actions say "Sujeta" with 1000, the engine's hall data with 6; any
// count above 5 is a purlin held sideways. A negative count is left for the
// caller to refuse.
constexpr int TirantillasCorrea(int n) { return n > 5 ? kSujeta : n; }
// The sag rods as the hall form names them: the count, or "Sujeta" for a
// purlin held by the cladding.
inline std::string NombreTirantillas(int n) { return TirantillasCorrea(n) == kSujeta ? "Sujeta" : std::to_string(n); }

// The tie-rod choices of the hall form ("Datos de la Nave"): the value the
// climatic actions keep and the text the form shows for it. The listings
// print the same text.
struct OpcionTirantillas {
    int valor;
    const char* texto;
};
inline constexpr OpcionTirantillas kOpcionesTirantillas[] = {{0, "Sin tirantillas"}, {1, "1"}, {2, "2"}, {3, "3"},
                                                             {4, "4"},               {1000, "Sujeta"}};
// The form's text for one of its choices; any other value (a file's 5) as
// NombreTirantillas names it.
inline std::string TextoTirantillas(int n) {
    for (const OpcionTirantillas& o : kOpcionesTirantillas)
        if (o.valor == n) return o.texto;
    return NombreTirantillas(n);
}

// The hall's purlin data.
struct DatosNave {
    int serie = 0;             // purlin section series
    float a = 0;               // purlin spacing (m)
    float L = 0;               // span between frames (m)
    float N = 0;               // deflection limit L/N
    int tirantillas = 0;       // 0 to 5, or kSujeta
    int vanos = 0;             // continuous spans of the purlin
    float alfaGrados = 0;      // roof slope
    float luzNave = 0;         // hall span (m)
    float altitud = 0;         // m
    std::string zonaNieve;     // snow zone 1..7, a provincial capital, or empty
    bool puenteGrua = false;
    int material = 0;          // 0 the general material
    float contraflecha = 0;    // pre-camber of timber purlins (mm)
    // One purlin serves the whole roof: the worst net wind over every roof zone
    // and direction, edge strips and corners included (kp/m², pressure ≥ 0,
    // suction ≤ 0); none without wind data.
    struct VientoCubierta {
        bool hay = false;
        float presion = 0, succion = 0;
        std::string zonaPresion, zonaSuccion;
    } bordes;
    float Alfa() const { return alfaGrados * 0.0174532925f; }
};

// A beam continuous over n equal spans under a uniform load q on spans l:
// largest moment kM·q·l², largest shear kV·q·l, largest deflection kf·q·l⁴/(E·I).
struct CoeficientesVanos {
    float kM = 0, kV = 0, kf = 0;
};
// n ≤ 0 gives zeros; 6 or more spans take the many-span values.
CoeficientesVanos DaCoeficientesVanos(int n);

// The surface loads a purlin carries (kp/m²): permanent (cladding and purlin
// weight), snow per m² of slope and four roof wind values (0: none).
struct CargasSuperficie {
    float permanente = 0, nieve = 0;
    std::array<float, 4> viento{};
};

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
// torsion It (cm⁴) and warping Iw (cm⁶); the series' section kind (the
// tables' codes: 1 rolled double-T, 2 welded double-T, 3 to 5, 8, 9 and 11 closed).
struct SeccionCorrea {
    std::string nombre;
    float A = 0, Iy = 0, Wy = 0, Iz = 0, Wz = 0, b = 0, h = 0;
    float It = 0, Iw = 0;
    int16_t tipo = -1;
};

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

// Lateral-torsional buckling of a double-T (DB SE-A 6.3.3.2). The elastic
// critical moment (kp·cm) of span Lb (cm) with E (kp/cm²), G = E/2.6, Iz the
// weak axis (cm⁴), It (cm⁴), Iw (cm⁶) and the moment factor C1:
// Mcr = C1·(π/Lb)·√(E·Iz·(G·It + π²·E·Iw/Lb²)); 10^20 for Lb = 0.
double MomentoCritico(double C1, double Lb, double E, double Iz, double It, double Iw);
// Imperfection factor of the lateral buckling curve by section kind and h/b.
float FactorImperfeccionVuelco(int16_t tipoSeccion, float h, float b);
// Reduction factor χ = 1/(Φ + √(Φ² − λ²)), Φ = 0.5·(1 + α·(λ − 0.2) + λ²), at most 1.
float CoeficienteReduccion(float lambda, float alfa);

// One ultimate combination of the steel purlin with its own pair of moments (t·m):
// Mx about the strong axis (normal to the slope), My about the weak one.
struct CombinacionAcero {
    float cG = 0, cS = 0, cW = 0;  // factors on permanent, snow and wind
    bool succion = false;          // the wind is the suction wmin, else the pressure wmax
    float Mx = 0, My = 0, sigma = 0;  // sigma kp/cm²
};
// Every combination of DB SE 4.2.2 of the permanent load (unfavourable 1.35 or favourable 0.8),
// snow and wind (pressure or suction), each variable load leading, accompanying with ψ0 or
// absent: the first three are snow leading with the pressure, the pressure leading with snow,
// and the suction alone on the favourable permanent load.
inline constexpr int kCombinacionesAcero = 14;

// The factors of the combinations of the purlin at `altitud` (ψ0 of snow by it).
std::array<CombinacionAcero, kCombinacionesAcero> CombinacionesAcero(float altitud);

// The steel check of one size.
struct ComprobacionAcero {
    CoeficientesVanos fuerte;  // by the spans of the purlin
    float cNieve = 0, cViento = 0;  // snow and wind factors of the governing combination
    // Each with its own pair of moments; the one of largest σ governs.
    std::array<CombinacionAcero, kCombinacionesAcero> combinaciones{};
    int gobierna = 0;          // index of the governing combination
    int gravedad = 0;          // index of the combination without suction of larger σ (M1)
    bool succionGobierna = false;
    float kz = 0;              // weak-axis moment coefficient on segment lz
    float lz = 0;              // weak-axis segment (m)
    float E = 0;               // kp/cm²
    float f = 0, fAdmisible = 0;  // deflection (m)
    // t·m: M1 the strong-axis moment of the worse gravity combination, M2 of the suction alone
    // on the favourable permanent load (combination 3, the lateral-torsional buckling's);
    // My and Mz the pair of the governing combination (strong and weak axis).
    float M1 = 0, M2 = 0, My = 0, Mz = 0;
    float sigma = 0, fyd = 0;              // kp/cm²
    // Lateral-torsional buckling under suction, the lower flange free over the span.
    enum class Vuelco { SinSuccion, Comprobado, NoComprobado } vuelco = Vuelco::SinSuccion;
    float Mcr = 0, esbeltez = 0, chi = 0, MbRd = 0;  // t·m
    float MzSuccion = 0, MzRd = 0, indiceVuelco = 0; // t·m
    bool valeFlecha = false, valeTension = false, valeVuelco = true;
    bool Vale() const { return valeFlecha && valeTension && valeVuelco; }
};
// Deflection under permanent and snow, unfactored; stresses σ = Mx/Wy + My/Wz
// of each combination (CombinacionesAcero, the wind normal to the slope) with
// its own pair of moments, the largest against fy/γM0. Under suction a double-T is checked against lateral-torsional
// buckling over the whole span (C1 = 1); other open sections are not (the
// result says so). E 0: steel's 2 100 000 kp/cm².
ComprobacionAcero CompruebaAcero(const DatosNave& d, const CargasLinea& q, const SeccionCorrea& s, float fy,
                                 float E);

// One size of a steel purlin series tried for the hall: the permanent load
// with its own weight (`cubierta` the cladding, kp/m²; density kg/m³), the
// loads on it with the snow `nieve` and the winds `viento` (kp/m² of slope),
// and its check. The half span must hold two purlins (norma::CorreasPorFaldon).
struct PruebaAcero {
    float permanente = 0;  // kp/m² of slope
    CargasLinea q;
    ComprobacionAcero r;
};
PruebaAcero PruebaCorreaAcero(const DatosNave& d, float cubierta, float nieve, const std::array<float, 4>& viento,
                              const SeccionCorrea& s, float fy, float E, float densidad);

}  // namespace norma::correa
