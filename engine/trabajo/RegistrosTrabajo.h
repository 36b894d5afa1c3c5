// The records that the engine's stages exchange through their work files.
// Each record is a plain struct; `Recorre(v, r)` names its fields in file
// order, so that one description serves the binary codec, the text files,
// the offset tables of the tests and the dump program.
#pragma once

#include "engine/trabajo/Binario.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace motor {

template <class R, class T> concept EsRegistro = std::same_as<std::remove_const_t<R>, T>;

// "DD" and 3 give "DD3": names of numbered fields (also at compile time).
// Built in one piece: records name their fields by the hundred thousand.
constexpr std::string Nombre(std::string_view base, int i) {
    char cifras[12]{};
    size_t c = 0;
    do {
        cifras[c++] = static_cast<char>('0' + i % 10);
        i /= 10;
    } while (i > 0);
    std::string r;
    r.reserve(base.size() + c);
    r.append(base);
    while (c > 0) r += cifras[--c];
    return r;
}

// The names base + desde, base + (desde + 1), … of N numbered fields, made at
// compile time: records decoded by the hundred thousand name their numbered
// fields without building a text per field. Without std::string, which clang 14
// cannot build in a constant expression.
template <size_t N> struct NombresNumerados {
    static constexpr size_t kLargo = 16;
    std::array<std::array<char, kLargo>, N> texto{};
    std::array<uint8_t, N> largo{};
    constexpr std::string_view operator[](size_t i) const { return {texto[i].data(), largo[i]}; }
};
template <size_t N> constexpr NombresNumerados<N> Numerados(std::string_view base, int desde) {
    NombresNumerados<N> t;
    for (size_t i = 0; i < N; ++i) {
        char cifras[12]{};
        size_t c = 0;
        for (int k = desde + static_cast<int>(i);; k /= 10) {
            cifras[c++] = static_cast<char>('0' + k % 10);
            if (k < 10) break;
        }
        if (base.size() + c > NombresNumerados<N>::kLargo) throw "nombre de campo demasiado largo";
        size_t p = 0;
        for (char x : base) t.texto[i][p++] = x;
        while (c > 0) t.texto[i][p++] = cifras[--c];
        t.largo[i] = static_cast<uint8_t>(p);
    }
    return t;
}

// Load-case slots: load case k (1 to 40) lives in slot k - 1; 41 slots.
inline constexpr int kRanurasHipotesis = 41;
inline constexpr int kHipotesis = 40;

// ---------------------------------------------------------------- general data

struct DatosGenerales {
    // line 1
    float N0 = 0, N1 = 0, H6 = 0, H3 = 0, H1 = 0;
    int32_t N7 = -1;
    float T1 = 0;
    std::string C8, C9;
    float D = 0, D1 = 0;
    int16_t T7 = 0;
    float N5 = 0, Y20 = 0, Y21 = 0, Y22 = 0, Y23 = 0;
    float Y24PRIMERO = 0;  // the value the export writes as its first Y24 line
    int16_t NUMERODETABLADEMATERIALGENERAL = 0;
    float Y18 = 0, Y24 = 0, Y28 = 0, Y29 = 0, Y30 = 0, Y90 = 0, Y920 = 0, CXZ = 0;
    // line 2
    std::string CC1, CC2, CC3;
    float CC4 = 60, CC5 = 0;
    int16_t CC6 = 0;
    float CC7 = 0, CC8 = 0, CC9 = 0;
    std::array<float, 9> DD{};            // line 3, DD1..DD9
    std::array<std::string, 9> ES;        // line 4, ES1..ES9 (ES2 the structure name)
    std::array<std::string, 9> RES;       // line 5
    float VERSION = 3;                    // line 6
    int16_t PESOPROPIO = 1;               // line 7
    int16_t SOLVER = 0;                   // line 8: used by the equation solvers
    std::array<float, 3> LINEA8{};
    std::array<std::string, 10> TEXTOS9;  // line 9
    std::array<float, 8> ESPACIAL{};      // line 10: spatial options
    int16_t MODOCALCULO = 0, CLASEDESERVICIO = 0;  // line 11
    int16_t FECHADIA = 0, FECHAMES = 0, FECHAANO = 0;  // line 12
    std::string COEFICIENTESCOMBINACIONESPESOPROPIO;   // line 13
    int16_t API = 0;                      // line 14

    // Counts as whole numbers for tables (negative or absurd counts give 0).
    int Barras() const;
    int Nudos() const;
    int HipotesisMaxima() const;
};

// Lines 1 to 5 of DATOS1 (also the start of the tables' DATOS1.BBB).
template <class V, class R> requires EsRegistro<R, DatosGenerales> constexpr void RecorreLineas1a5(V& v, R& d) {
    v("N0", d.N0); v("N1", d.N1); v("H6", d.H6); v("H3", d.H3); v("H1", d.H1); v("N7", d.N7);
    v("T1", d.T1); v.Texto("C8", d.C8, 0); v.Texto("C9", d.C9, 0); v("D", d.D); v("D1", d.D1);
    v("T7", d.T7); v("N5", d.N5); v("Y20", d.Y20); v("Y21", d.Y21); v("Y22", d.Y22); v("Y23", d.Y23);
    v("Y24PRIMERO", d.Y24PRIMERO); v("NUMERODETABLADEMATERIALGENERAL", d.NUMERODETABLADEMATERIALGENERAL);
    v("Y18", d.Y18); v("Y24", d.Y24); v("Y28", d.Y28); v("Y29", d.Y29); v("Y30", d.Y30);
    v("Y90", d.Y90); v("Y920", d.Y920); v("CXZ", d.CXZ);
    v.Linea();
    v.Texto("CC1", d.CC1, 0); v.Texto("CC2", d.CC2, 0); v.Texto("CC3", d.CC3, 0);
    v("CC4", d.CC4); v("CC5", d.CC5); v("CC6", d.CC6); v("CC7", d.CC7); v("CC8", d.CC8); v("CC9", d.CC9);
    v.Linea();
    for (int i = 0; i < 9; ++i) v(Nombre("DD", i + 1), d.DD[i]);
    v.Linea();
    for (int i = 0; i < 9; ++i) v.Texto(Nombre("ES", i + 1), d.ES[i], 0);
    v.Linea();
    for (int i = 0; i < 9; ++i) v.Texto(Nombre("RES", i + 1), d.RES[i], 0);
    v.Linea();
}

template <class V, class R> requires EsRegistro<R, DatosGenerales> constexpr void RecorreLineas6a14(V& v, R& d) {
    v("VERSION", d.VERSION); v.Linea();
    v("PESOPROPIO", d.PESOPROPIO); v.Linea();
    v("SOLVER", d.SOLVER);
    for (int i = 0; i < 3; ++i) v(Nombre("LINEA8_", i + 1), d.LINEA8[i]);
    v.Linea();
    for (int i = 0; i < 10; ++i) v.Texto(Nombre("TEXTO9_", i + 1), d.TEXTOS9[i], 0);
    v.Linea();
    for (int i = 0; i < 8; ++i) v(Nombre("ESPACIAL", i + 1), d.ESPACIAL[i]);
    v.Linea();
    v("MODOCALCULO", d.MODOCALCULO); v("CLASEDESERVICIO", d.CLASEDESERVICIO); v.Linea();
    v("FECHADIA", d.FECHADIA); v("FECHAMES", d.FECHAMES); v("FECHAANO", d.FECHAANO); v.Linea();
    v.Texto("COEFICIENTESCOMBINACIONESPESOPROPIO", d.COEFICIENTESCOMBINACIONESPESOPROPIO, 0); v.Linea();
    v("API", d.API); v.Linea();
}

template <class V, class R> requires EsRegistro<R, DatosGenerales> constexpr void Recorre(V& v, R& d) {
    RecorreLineas1a5(v, d);
    RecorreLineas6a14(v, d);
}

// ---------------------------------------------------------------- load cases

// One load case. In HIPOTE as text; in the library's forms as a 116-byte
// record with the description in 52 wide characters.
struct RegistroHipotesis {
    int32_t VALOR = 0;      // 1 active
    int32_t DURACION = 0;   // load duration class
    int32_t CATEGORIA = 0;  // use category
    std::string DESCRIPCION;  // 52 characters, padded with blanks
};
inline constexpr size_t kLargoDescripcionHipotesis = 52;
inline constexpr size_t kLargoHipotesisLibreria = 116;

template <class V, class R> requires EsRegistro<R, RegistroHipotesis> constexpr void Recorre(V& v, R& h) {
    v("VALOR", h.VALOR); v("DURACION", h.DURACION); v("CATEGORIA", h.CATEGORIA);
    v.Texto("DESCRIPCION", h.DESCRIPCION, kLargoDescripcionHipotesis);
}

// Up to 41 combinations: coefficient [load-case slot][combination slot].
struct TablaCombinaciones {
    std::string TITULO;
    std::array<std::array<float, kRanurasHipotesis>, kRanurasHipotesis> COEFICIENTES{};
    std::array<int32_t, kRanurasHipotesis> PANDEO{};     // 1 selects for global buckling
    std::array<int32_t, kRanurasHipotesis> DINAMICO{};   // 1 selects for natural modes
    std::array<int32_t, kRanurasHipotesis> DOMINANTE{};  // load-case slot of the dominant case
};

struct RegistroTemperatura {
    float VALOR = 0;
    int16_t HIPOTESIS = 0;
};

// ---------------------------------------------------------------- materials and bars

// One material. In a bar slot of BARRAS its description is 64 8-bit characters
// (136 bytes); in the library's material forms 64 wide characters (200 bytes).
struct RegistroMaterial {
    std::string DESCRIPCION;
    int32_t TIPOMATERIAL = 0;  // 2 timber
    int32_t CODIGOMATERIAL = 0;
    float MODULOELASTICIDAD = 0, LIMITEELASTICO = 0, TENSIONROTURA = 0, COEFICIENTEDILATACION = 0;
    float RESISTENCIACARACTERISTICAFLEXION = 0, RESISTENCIACARACTERISTICATRACCION = 0;
    float RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR = 0, RESISTENCIACARACTERISTICACOMPRESION = 0;
    float RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR = 0, RESISTENCIACARACTERISTICACORTANTE = 0;
    float MODULOELASTICIDADCARACTERISTICO = 0, DENSIDAD = 0, DENSIDADCARACTERISTICA = 0;
    int32_t TMA = 0;  // 1 glued laminated timber
    std::array<uint8_t, 8> RESERVA{};
};
inline constexpr size_t kLargoDescripcionMaterial = 64;
inline constexpr size_t kLargoMaterialBarra = 136;
inline constexpr size_t kLargoMaterialLibreria = 200;

template <class V, class R> requires EsRegistro<R, RegistroMaterial> constexpr void Recorre(V& v, R& m) {
    v.Texto("DESCRIPCION", m.DESCRIPCION, kLargoDescripcionMaterial);
    v("TIPOMATERIAL", m.TIPOMATERIAL); v("CODIGOMATERIAL", m.CODIGOMATERIAL);
    v("MODULOELASTICIDAD", m.MODULOELASTICIDAD); v("LIMITEELASTICO", m.LIMITEELASTICO);
    v("TENSIONROTURA", m.TENSIONROTURA); v("COEFICIENTEDILATACION", m.COEFICIENTEDILATACION);
    v("RESISTENCIACARACTERISTICAFLEXION", m.RESISTENCIACARACTERISTICAFLEXION);
    v("RESISTENCIACARACTERISTICATRACCION", m.RESISTENCIACARACTERISTICATRACCION);
    v("RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR", m.RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR);
    v("RESISTENCIACARACTERISTICACOMPRESION", m.RESISTENCIACARACTERISTICACOMPRESION);
    v("RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR", m.RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR);
    v("RESISTENCIACARACTERISTICACORTANTE", m.RESISTENCIACARACTERISTICACORTANTE);
    v("MODULOELASTICIDADCARACTERISTICO", m.MODULOELASTICIDADCARACTERISTICO);
    v("DENSIDAD", m.DENSIDAD); v("DENSIDADCARACTERISTICA", m.DENSIDADCARACTERISTICA);
    v("TMA", m.TMA);
    v.Bytes("RESERVA", m.RESERVA.data(), m.RESERVA.size());
}

// One bar: a 506-byte slot of BARRAS. "TRABAJOnn" are the stages' work values
// at offset nn of the slot.
struct RegistroBarra {
    int16_t NUMERO = 0, MENOR = 0, MAYOR = 0;
    float TRABAJO6 = 0;
    float ARTICULACION = 0;
    int16_t ANULA = 0, GRUPO = 0, CLASE = 0;
    double LONGITUD = 0, COSENO = 0, SENO = 0;
    double TRABAJO44 = 0;
    int16_t TIPO = 0, TAMANO = 0, SEPPERF = 0, LARGOPRESILLA = 0, ALTOPRESILLA = 0, ESPESORPRESILLA = 0, SEPPRES = 0;
    float PEX = 0, PEY = 0;
    int16_t PREFI = 0, PREFD = 0;
    std::array<int16_t, 6> TRABAJO78{};
    int16_t PFLECHAVARIABLE = 0, PFLECHATOTAL = 0, PCONTRAFLECHA = 0;
    int16_t TRABAJO96 = 0;
    float TRABAJO98 = 0;
    float BETA = 0;
    int16_t TRABAJO106 = 0;
    float ATADOI = 0, ATADOD = 0, AREA = 0, INERCIA = 0;
    float TRABAJO124 = 0, TRABAJO128 = 0;
    int16_t TIREFI = 0, TIREFD = 0, LPLATABI = 0, APLATABI = 0, EPLATABI = 0, LPLATABD = 0, APLATABD = 0, EPLATABD = 0;
    float RELACIONHMAXHMIN = 0;
    int16_t ELIGEPANDEOY = 0, ELIGEPANDEOZ = 0, BARRATAMANOFIJO = 0;
    float ANCHO = 0, CANTO = 0;
    float TRABAJO166 = 0, TRABAJO170 = 0;
    float ARRIOSTRAMIENTO = 0, VUELCO = 0, COEFICIENTEC1VUELCO = 0;
    int32_t PIEZADOBLEMADERA = 0, TIPOCONECTORMADERA = 0, UNIONCONECTORESMADERA = 0, LONGITUDCONECTORESMADERA = 0,
            ALTURACONECTORESMADERA = 0, ESPESORCONECTORESMADERA = 0, TIPOCANTOMADERA = 0;
    float CANTOMAYORMADERA = 0, CANTOMENORMADERA = 0;
    int32_t BORDETRACCIONADOMADERA = 0, TIPOVERTICEMADERA = 0;
    float RADIOINTERIORMADERA = 0;
    float TRABAJO234 = 0;
    float ESPESORLAMINAMADERA = 0, ANGULOVERTICEMADERA = 0;
    int32_t NUDOVERTICEMADERA = 0;
    float VOLUMENVERTICEMADERA = 0;
    int32_t CLASECURVATURAMADERA = 0, CARASAFECTADASFUEGO = 0, DURACIONRECUBRIMIENTOFUEGO = 0;
    RegistroMaterial MATERIAL;
    int16_t CODIGOFUERANORMA = 0;
    std::string LUMBRIX;  // 100 characters
};
inline constexpr size_t kLargoRegistroBarra = 504;  // the fields; the slot is 506
inline constexpr size_t kLargoRanuraBarra = 506;

inline constexpr auto kNombresTrabajo78 = Numerados<6>("TRABAJO78_", 1);
template <class V, class R> requires EsRegistro<R, RegistroBarra> constexpr void Recorre(V& v, R& b) {
    v("NUMERO", b.NUMERO); v("MENOR", b.MENOR); v("MAYOR", b.MAYOR);
    v("TRABAJO6", b.TRABAJO6); v("ARTICULACION", b.ARTICULACION);
    v("ANULA", b.ANULA); v("GRUPO", b.GRUPO); v("CLASE", b.CLASE);
    v("LONGITUD", b.LONGITUD); v("COSENO", b.COSENO); v("SENO", b.SENO); v("TRABAJO44", b.TRABAJO44);
    v("TIPO", b.TIPO); v("TAMANO", b.TAMANO); v("SEPPERF", b.SEPPERF); v("LARGOPRESILLA", b.LARGOPRESILLA);
    v("ALTOPRESILLA", b.ALTOPRESILLA); v("ESPESORPRESILLA", b.ESPESORPRESILLA); v("SEPPRES", b.SEPPRES);
    v("PEX", b.PEX); v("PEY", b.PEY); v("PREFI", b.PREFI); v("PREFD", b.PREFD);
    for (int i = 0; i < 6; ++i) v(kNombresTrabajo78[i], b.TRABAJO78[i]);
    v("PFLECHAVARIABLE", b.PFLECHAVARIABLE); v("PFLECHATOTAL", b.PFLECHATOTAL); v("PCONTRAFLECHA", b.PCONTRAFLECHA);
    v("TRABAJO96", b.TRABAJO96); v("TRABAJO98", b.TRABAJO98); v("BETA", b.BETA); v("TRABAJO106", b.TRABAJO106);
    v("ATADOI", b.ATADOI); v("ATADOD", b.ATADOD); v("AREA", b.AREA); v("INERCIA", b.INERCIA);
    v("TRABAJO124", b.TRABAJO124); v("TRABAJO128", b.TRABAJO128);
    v("TIREFI", b.TIREFI); v("TIREFD", b.TIREFD); v("LPLATABI", b.LPLATABI); v("APLATABI", b.APLATABI);
    v("EPLATABI", b.EPLATABI); v("LPLATABD", b.LPLATABD); v("APLATABD", b.APLATABD); v("EPLATABD", b.EPLATABD);
    v("RELACIONHMAXHMIN", b.RELACIONHMAXHMIN);
    v("ELIGEPANDEOY", b.ELIGEPANDEOY); v("ELIGEPANDEOZ", b.ELIGEPANDEOZ); v("BARRATAMANOFIJO", b.BARRATAMANOFIJO);
    v("ANCHO", b.ANCHO); v("CANTO", b.CANTO); v("TRABAJO166", b.TRABAJO166); v("TRABAJO170", b.TRABAJO170);
    v("ARRIOSTRAMIENTO", b.ARRIOSTRAMIENTO); v("VUELCO", b.VUELCO); v("COEFICIENTEC1VUELCO", b.COEFICIENTEC1VUELCO);
    v("PIEZADOBLEMADERA", b.PIEZADOBLEMADERA); v("TIPOCONECTORMADERA", b.TIPOCONECTORMADERA);
    v("UNIONCONECTORESMADERA", b.UNIONCONECTORESMADERA); v("LONGITUDCONECTORESMADERA", b.LONGITUDCONECTORESMADERA);
    v("ALTURACONECTORESMADERA", b.ALTURACONECTORESMADERA); v("ESPESORCONECTORESMADERA", b.ESPESORCONECTORESMADERA);
    v("TIPOCANTOMADERA", b.TIPOCANTOMADERA);
    v("CANTOMAYORMADERA", b.CANTOMAYORMADERA); v("CANTOMENORMADERA", b.CANTOMENORMADERA);
    v("BORDETRACCIONADOMADERA", b.BORDETRACCIONADOMADERA); v("TIPOVERTICEMADERA", b.TIPOVERTICEMADERA);
    v("RADIOINTERIORMADERA", b.RADIOINTERIORMADERA); v("TRABAJO234", b.TRABAJO234);
    v("ESPESORLAMINAMADERA", b.ESPESORLAMINAMADERA); v("ANGULOVERTICEMADERA", b.ANGULOVERTICEMADERA);
    v("NUDOVERTICEMADERA", b.NUDOVERTICEMADERA); v("VOLUMENVERTICEMADERA", b.VOLUMENVERTICEMADERA);
    v("CLASECURVATURAMADERA", b.CLASECURVATURAMADERA); v("CARASAFECTADASFUEGO", b.CARASAFECTADASFUEGO);
    v("DURACIONRECUBRIMIENTOFUEGO", b.DURACIONRECUBRIMIENTOFUEGO);
    Recorre(v, b.MATERIAL);
    v("CODIGOFUERANORMA", b.CODIGOFUERANORMA);
    v.Texto("LUMBRIX", b.LUMBRIX, 100);
}

// ---------------------------------------------------------------- loads

inline constexpr int kComponentes = 6;
inline constexpr int kRanurasCargasNudo = 101;
inline constexpr int kRanurasNudca1 = 12;

// The loads of one node per load case: CARGASNUDOS, 2426-byte records
// (NUDCA1, the older file, has 12 slots: 290 bytes).
template <int Ranuras> struct RegistroCargasNudoDe {
    int16_t NUDO = 0;
    std::array<std::array<float, Ranuras>, kComponentes> CARGAS{};  // [component][slot]
};
using RegistroCargasNudo = RegistroCargasNudoDe<kRanurasCargasNudo>;
using RegistroCargasNudoAntiguo = RegistroCargasNudoDe<kRanurasNudca1>;
inline constexpr size_t kLargoCargasNudo = 2426;
inline constexpr size_t kLargoNudca1 = 290;
// A node-load record (CARGASNUDOS and its calculation copy) in its file
// layout, made whole rather than value by value.
void AnadeBytesCargasNudo(std::string& bytes, const RegistroCargasNudo& r);
// The same record read back whole from its `kLargoCargasNudo` bytes.
void CargasNudoDeBytes(std::string_view bytes, RegistroCargasNudo& r);

// "FX_0" … "MZ_100": component and slot.
inline constexpr std::array<NombresNumerados<kRanurasCargasNudo>, kComponentes> kNombresCargasNudo{
    Numerados<kRanurasCargasNudo>("FX_", 0), Numerados<kRanurasCargasNudo>("FY_", 0),
    Numerados<kRanurasCargasNudo>("FZ_", 0), Numerados<kRanurasCargasNudo>("MX_", 0),
    Numerados<kRanurasCargasNudo>("MY_", 0), Numerados<kRanurasCargasNudo>("MZ_", 0)};
template <class V, int N> constexpr void RecorreCargasNudo(V& v, auto& r) {
    static_assert(N <= kRanurasCargasNudo);
    v("NUDO", r.NUDO);
    for (int j = 0; j < kComponentes; ++j)
        for (int i = 0; i < N; ++i) v(kNombresCargasNudo[j][i], r.CARGAS[j][i]);
}
template <class V, class R> requires EsRegistro<R, RegistroCargasNudo> constexpr void Recorre(V& v, R& r) {
    RecorreCargasNudo<V, kRanurasCargasNudo>(v, r);
}
template <class V, class R> requires EsRegistro<R, RegistroCargasNudoAntiguo> constexpr void Recorre(V& v, R& r) {
    RecorreCargasNudo<V, kRanurasNudca1>(v, r);
}

// One bar load: a line of CARBA1.
struct RegistroCargaBarra {
    int16_t BARRA = 0, TIPO = 0, HIPOTESIS = 0;
    float INTENSIDAD = 0, ANGULO = 0, DISTANCIA = 0, LAP = 0;
    int16_t EJE = 0;  // 0 global axes
    float ANGULOLOCAL = 0;
    int16_t PROCEDENCIA = 0;
    float CX = 0, CY = 0, CZ = 0;
};
template <class V, class R> requires EsRegistro<R, RegistroCargaBarra> constexpr void Recorre(V& v, R& c) {
    v("BARRA", c.BARRA); v("TIPO", c.TIPO); v("HIPOTESIS", c.HIPOTESIS);
    v("INTENSIDAD", c.INTENSIDAD); v("ANGULO", c.ANGULO); v("DISTANCIA", c.DISTANCIA); v("LAP", c.LAP);
    v("EJE", c.EJE); v("ANGULOLOCAL", c.ANGULOLOCAL); v("PROCEDENCIA", c.PROCEDENCIA);
    v("CX", c.CX); v("CY", c.CY); v("CZ", c.CZ);
    v.Linea();
}

// One transverse effort of the list form: bar, load case (1..41), three values.
struct EsfuerzoTransversal {
    int16_t BARRA = 0, HIPOTESIS = 0;
    float AXIL = 0, MENOR = 0, MAYOR = 0;
};
// [load-case slot 0..40][3 × bar + k], k = 0 axial, 1 lower end, 2 higher end.
using TablaEsfuerzosTransversales = std::array<std::vector<float>, kRanurasHipotesis>;

// 41 singles: one record of the plane or spatial node-load vector (CARNU1, CARNU2).
using VectorHipotesis = std::array<float, kRanurasHipotesis>;
// [component 0..5][slot 0..40]: CARNU11 and the support reactions FUAPO1 (984 bytes).
using TablaComponentes = std::array<VectorHipotesis, kComponentes>;
inline constexpr size_t kLargoVector = 164;
inline constexpr size_t kLargoComponentes = 984;

// End forces of one bar for one case: six singles, 24 bytes.
using RegistroEsfuerzosBarra = std::array<float, 6>;
inline constexpr size_t kLargoEsfuerzos = 24;

// INFOBAR's record, per bar: the engine does not write it; a work folder that
// holds such a file (from another installation) has it removed by the calculation.
inline constexpr size_t kLargoInfoBarra = 16520;

// Wind data of one bar, five singles (BARVIE, 20 bytes).
using RegistroViento = std::array<float, 5>;
inline constexpr size_t kLargoViento = 20;

// ---------------------------------------------------------------- nodes

struct ImperfeccionNudo {
    int16_t NUDO = 0;
    float DX = 0, DY = 0, DZ = 0;
};

// A deflection limit of a free node (DEFNUPG).
struct FlechaNudoLibre {
    int16_t NUDO = 0;
    float DESPLAZAMIENTO = 0, DESPLAZAMIENTOVARIABLE = 0;
    int32_t CONTRAFLECHA = 0;
    int16_t CRITERIO = 0, DIRECCION = 0;  // 2 y, 3 z, otherwise x
    int16_t MENOR = 0, MAYOR = 0, BARRA = 0;
};
template <class V, class R> requires EsRegistro<R, FlechaNudoLibre> constexpr void Recorre(V& v, R& f) {
    v("NUDO", f.NUDO); v("DESPLAZAMIENTO", f.DESPLAZAMIENTO); v("DESPLAZAMIENTOVARIABLE", f.DESPLAZAMIENTOVARIABLE);
    v("CONTRAFLECHA", f.CONTRAFLECHA); v("CRITERIO", f.CRITERIO); v("DIRECCION", f.DIRECCION);
    v("MENOR", f.MENOR); v("MAYOR", f.MAYOR); v("BARRA", f.BARRA);
    v.Linea();
}

// ---------------------------------------------------------------- building, purlins, crane, footings

// The thirteen values of CORREAPM: twelve purlin-generation values, then a 16-bit integer.
struct DatosCorreas {
    float CARGAVIENTOPAREDES = 0, PRESIONVIENTOABARLOVENTO = 0, SUCCIONVIENTOABARLOVENTO = 0;
    float PRESIONVIENTOBBARLOVENTO = 0, SUCCIONVIENTOBBARLOVENTO = 0, CARGA1 = 0, CARGA2 = 0, CARGA3 = 0;
    float TAMANOCORREA = 0, CPERMA = 0, PVIGA = 0, CN = 0;
    int16_t VALOR13 = 0;
};
template <class V, class R> requires EsRegistro<R, DatosCorreas> constexpr void Recorre(V& v, R& c) {
    v("CARGAVIENTOPAREDES", c.CARGAVIENTOPAREDES); v("PRESIONVIENTOABARLOVENTO", c.PRESIONVIENTOABARLOVENTO);
    v("SUCCIONVIENTOABARLOVENTO", c.SUCCIONVIENTOABARLOVENTO); v("PRESIONVIENTOBBARLOVENTO", c.PRESIONVIENTOBBARLOVENTO);
    v("SUCCIONVIENTOBBARLOVENTO", c.SUCCIONVIENTOBBARLOVENTO); v("CARGA1", c.CARGA1); v("CARGA2", c.CARGA2);
    v("CARGA3", c.CARGA3);
    v.Linea();
    v("TAMANOCORREA", c.TAMANOCORREA); v("CPERMA", c.CPERMA); v("PVIGA", c.PVIGA); v("CN", c.CN);
    v("VALOR13", c.VALOR13);
    v.Linea();
}

struct CargaCorrea {
    int16_t HIPOTESIS = 0, BARRA = 0;
    float INTENSIDAD = 0, ANGULO = 0;
};
template <class V, class R> requires EsRegistro<R, CargaCorrea> constexpr void Recorre(V& v, R& c) {
    v("HIPOTESIS", c.HIPOTESIS); v("BARRA", c.BARRA); v("INTENSIDAD", c.INTENSIDAD); v("ANGULO", c.ANGULO);
    v.Linea();
}

// Crane-runway data of runway 0 (GRUA): eight singles and an integer pair.
struct DatosGruaCarril {
    std::array<float, 8> VALORES{};
    std::array<int16_t, 2> PAREJA{2, 5};
};

// The 26 fields of CDATOS5, in their groups.
struct DatosCDatos5 {
    std::array<float, 7> REALES1{};
    std::array<int16_t, 2> ENTEROS1{};
    std::array<float, 5> REALES2{};
    std::array<std::string, 3> TEXTOS1;
    int16_t ENTERO2 = 0;
    std::array<float, 5> REALES3{};
    std::array<std::string, 3> TEXTOS2;
};
template <class V, class R> requires EsRegistro<R, DatosCDatos5> constexpr void Recorre(V& v, R& c) {
    for (int i = 0; i < 7; ++i) v(Nombre("R", i + 1), c.REALES1[i]);
    for (int i = 0; i < 2; ++i) v(Nombre("E", i + 8), c.ENTEROS1[i]);
    for (int i = 0; i < 5; ++i) v(Nombre("R", i + 10), c.REALES2[i]);
    for (int i = 0; i < 3; ++i) v.Texto(Nombre("T", i + 15), c.TEXTOS1[i], 0);
    v("E18", c.ENTERO2);
    for (int i = 0; i < 5; ++i) v(Nombre("R", i + 19), c.REALES3[i]);
    for (int i = 0; i < 3; ++i) v.Texto(Nombre("T", i + 24), c.TEXTOS2[i], 0);
    v.Linea();
}

// Base plate and footing of one support: fifteen lines of DATPLAC1. Every
// value is held as a single; codes are whole singles.
struct RegistroPlacaZapata {
    float NUDO = 0, BARRAPATRON = 0, GRUPOPLACA = 0, POSICIONPLACA = 0, GIRAEJESPLACAPILAR = 0, ARTICULACIONPLACA = 0;
    float DIMENSIONYPILAR = 0, DIMENSIONZPILAR = 0, DESPLAZAPLACA = 0, OPCIONPLACAZAPATA = 0;
    float BPOPLACA = 0, HPOPLACA = 0, EPOPLACA = 0, NRAOPLACA = 0, DIAMOPLACA = 0, LANCOPLACA = 0, ECPLACA = 0;
    float ALTURACARTELA = 0, NRTOPLACA = 0, DIAMOTPLACA = 0, LANCOTPLACA = 0;
    float MODELOPLACA = 0, DISTANCIAROTULA = 0;
    float LZX = 0, LZY = 0, HZ = 0, HTIERRA = 0, DESPLAZAMIENTOPLACAZAPATA = 0;
    float DEP = 0, P1 = 0, DP1 = 0, OPCIONZAPATA = 0;
    float GRUPOZAPATA = 0, RELACIONLARGOANCHOZAPATA = 0, ALTURAMINIMAZAPATA = 0;
    float AIE = 0, ASSE = 0, AYIE = 0, AYSE = 0;
    float PESOPLACA = 0, PESOCARTELAS = 0, PESOANCLAJESPRINCIPALES = 0, PESOANCLAJESTRANSVERSALES = 0;
    float BULON = 0, ESPESORCARTELASPLACABASEARTICULADA = 0, ESPESORCARTELASPILARARTICULADO = 0;
    float DIAMETROCARTELASPLACABASEARTICULADA = 0, DIAMETROCARTELASPILARARTICULADO = 0;
    float PROLONGACIONCARTELASPLACABASEARTICULADA = 0, PROLONGACIONCARTELASPILARARTICULADO = 0;
};
template <class V, class R> requires EsRegistro<R, RegistroPlacaZapata> constexpr void Recorre(V& v, R& p) {
    v("NUDO", p.NUDO); v("BARRAPATRON", p.BARRAPATRON); v("GRUPOPLACA", p.GRUPOPLACA);
    v("POSICIONPLACA", p.POSICIONPLACA); v("GIRAEJESPLACAPILAR", p.GIRAEJESPLACAPILAR);
    v("ARTICULACIONPLACA", p.ARTICULACIONPLACA); v("DIMENSIONYPILAR", p.DIMENSIONYPILAR);
    v("DIMENSIONZPILAR", p.DIMENSIONZPILAR); v("DESPLAZAPLACA", p.DESPLAZAPLACA);
    v("OPCIONPLACAZAPATA", p.OPCIONPLACAZAPATA);
    v.Linea();
    v("BPOPLACA", p.BPOPLACA); v("HPOPLACA", p.HPOPLACA); v("EPOPLACA", p.EPOPLACA); v("NRAOPLACA", p.NRAOPLACA);
    v("DIAMOPLACA", p.DIAMOPLACA); v("LANCOPLACA", p.LANCOPLACA); v("ECPLACA", p.ECPLACA);
    v("ALTURACARTELA", p.ALTURACARTELA); v("NRTOPLACA", p.NRTOPLACA); v("DIAMOTPLACA", p.DIAMOTPLACA);
    v("LANCOTPLACA", p.LANCOTPLACA);
    v.Linea();
    v("MODELOPLACA", p.MODELOPLACA); v("DISTANCIAROTULA", p.DISTANCIAROTULA);
    v.Linea();
    v("LZX", p.LZX); v("LZY", p.LZY); v("HZ", p.HZ); v("HTIERRA", p.HTIERRA);
    v("DESPLAZAMIENTOPLACAZAPATA", p.DESPLAZAMIENTOPLACAZAPATA);
    v.Linea();
    v("DEP", p.DEP); v("P1", p.P1); v("DP1", p.DP1); v("OPCIONZAPATA", p.OPCIONZAPATA);
    v.Linea();
    v("GRUPOZAPATA", p.GRUPOZAPATA); v("RELACIONLARGOANCHOZAPATA", p.RELACIONLARGOANCHOZAPATA);
    v("ALTURAMINIMAZAPATA", p.ALTURAMINIMAZAPATA);
    v.Linea();
    v("DESPLAZAMIENTOPLACAZAPATA", p.DESPLAZAMIENTOPLACAZAPATA);
    v("AIE", p.AIE); v("ASSE", p.ASSE); v("AYIE", p.AYIE); v("AYSE", p.AYSE);
    v.Linea();
    v("PESOPLACA", p.PESOPLACA); v("PESOCARTELAS", p.PESOCARTELAS);
    v("PESOANCLAJESPRINCIPALES", p.PESOANCLAJESPRINCIPALES); v("PESOANCLAJESTRANSVERSALES", p.PESOANCLAJESTRANSVERSALES);
    v.Linea();
    v("BULON", p.BULON); v.Linea();
    v("ESPESORCARTELASPLACABASEARTICULADA", p.ESPESORCARTELASPLACABASEARTICULADA); v.Linea();
    v("ESPESORCARTELASPILARARTICULADO", p.ESPESORCARTELASPILARARTICULADO); v.Linea();
    v("DIAMETROCARTELASPLACABASEARTICULADA", p.DIAMETROCARTELASPLACABASEARTICULADA); v.Linea();
    v("DIAMETROCARTELASPILARARTICULADO", p.DIAMETROCARTELASPILARARTICULADO); v.Linea();
    v("PROLONGACIONCARTELASPLACABASEARTICULADA", p.PROLONGACIONCARTELASPLACABASEARTICULADA); v.Linea();
    v("PROLONGACIONCARTELASPILARARTICULADO", p.PROLONGACIONCARTELASPILARARTICULADO); v.Linea();
}

// Unit prices, PRECIOS.0: ten tables of rows 0..100.
inline constexpr int kFilasPrecios = 101;
using TablaPrecios = std::array<std::array<float, kFilasPrecios>, 10>;

// Frames of a building (PORTICOS): three values per frame 1..20.
inline constexpr int kPorticos = 20;
struct DatosPorticos {
    int16_t PRIMERO = 0, ULTIMO = 0;
    std::array<std::array<float, kPorticos + 1>, 3> VALORES{};  // [table][frame]
};

// ---------------------------------------------------------------- byte positions
// Every binary file computes its positions here, from 0, in 64 bits.

// Byte length of a record's fields (LargoBinario, Binario.h) is known at compile time.
// clang 14 cannot build libstdc++'s std::string in a constant expression (the
// fuzz builds); the gcc build pins the record sizes.
#if !defined(__clang__)
static_assert(LargoBinario<RegistroMaterial>() == kLargoMaterialBarra);
static_assert(LargoBinario<RegistroMaterial>(true) == kLargoMaterialLibreria);
static_assert(LargoBinario<RegistroBarra>() == kLargoRegistroBarra);
static_assert(LargoBinario<RegistroHipotesis>(true) == kLargoHipotesisLibreria);
static_assert(LargoBinario<RegistroCargasNudo>() == kLargoCargasNudo);
static_assert(LargoBinario<RegistroCargasNudoAntiguo>() == kLargoNudca1);
#endif
static_assert(sizeof(VectorHipotesis) == kLargoVector && sizeof(TablaComponentes) == kLargoComponentes);
static_assert(sizeof(RegistroEsfuerzosBarra) == kLargoEsfuerzos && sizeof(RegistroViento) == kLargoViento);

namespace posicion {
// BARRAS: bar n (from 0) from 506 n + 505; the first 505 bytes carry no bar.
uint64_t Barra(int64_t barra, Etiqueta e = {});
// Random files: record r (from 1) at (r - 1) × length.
uint64_t Registro(int64_t registro, size_t longitud, Etiqueta e = {});
// CARNU1 and CARNU2: value i of record r at 164 r + 4 i - 1.
uint64_t Vector(int64_t registro, int ranura, Etiqueta e = {});
// CARNU11 and FUAPO1: component j, slot i of record r (from 1) at 984 (r - 1) + 164 j + 4 i.
uint64_t Componentes(int64_t registro, int componente, int ranura, Etiqueta e = {});
// A bar, record or slot outside its range is error 63 (bad record number).
}  // namespace posicion

}  // namespace motor
