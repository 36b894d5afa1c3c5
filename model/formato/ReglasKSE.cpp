/*
 * Holds, as constant tables, what the check of a KSE file needs to know about each key of each
 * record, and answers lookups in them. Small builder functions make one row per key, the rows of a
 * record form an array, and kRegistros joins each array to its keyword and its flags. A reader
 * looks up the keyword with BuscaRegistro and hands the record found to BuscaRegla with the key of
 * the line; a null pointer from either means the name is unknown. No value is judged here except
 * text codes, through the small predicates the rows point to. The tables are built at compile time
 * and never change, so the pointers and spans handed out stay valid for the whole run.
 */
#include "model/formato/ReglasKSE.h"

#include "model/norma/AccionesAE.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cctype>

namespace kse {

namespace {

// P is the default of the builders below, so a row that names no necessity is optional. A row
// marked A also needs its record to name an `alternativa` key in kRegistros, or nothing can stand
// in for it.
constexpr Necesidad P = Necesidad::Opcional, O = Necesidad::Obligatoria, A = Necesidad::SalvoAlternativa;

// The fields are filled by position: key, form, necessity, minimum, maximum, code list, default. A
// text has no range, so its two zeros are fillers and not limits.
constexpr Regla Txt(std::string_view k, Necesidad n = P, std::string_view d = "") {
    return {k, Forma::Texto, n, 0, 0, {}, d};
}
// Both limits belong to the range. The default is text and not always a number: rows marked A put
// there what replaces the value ("la de CX, CY, CZ"), and others a phrase such as "sin comprobar".
// An obligatory row keeps "0" too, but it never applies, as the missing key is refused.
constexpr Regla Num(std::string_view k, double lo, double hi, Necesidad n = P, std::string_view d = "0") {
    return {k, Forma::Real, n, lo, hi, {}, d};
}
// The limits are doubles, which hold every 32-bit whole number exactly, so a limit such as
// 2147483647 is not rounded.
constexpr Regla Ent(std::string_view k, double lo, double hi, Necesidad n = P, std::string_view d = "0") {
    return {k, Forma::Entero, n, lo, hi, {}, d};
}
// The row keeps a view of the code list and not a copy, so the list must outlive the table: pass
// one of the constant arrays of this namespace, never a temporary. The limits stay 0 and say
// nothing of the codes.
constexpr Regla Cod(std::string_view k, std::span<const int> c, Necesidad n = P, std::string_view d = "0") {
    return {k, Forma::Codigo, n, 0, 0, c, d};
}
// A text of a code list: every reader takes it by its first letter, in upper case.
constexpr Regla Let(std::string_view k, bool (*admite)(std::string_view), std::string_view admitidos,
                    Necesidad n = P) {
    // The `false` is the `vacio` field, written out only to reach the two fields after it by
    // position. The default is empty text, so an optional key that is missing reads as not given
    // rather than as one of its codes.
    return {k, Forma::Texto, n, 0, 0, {}, "", false, admite, admitidos};
}
// A stricter second rule for a key its record already describes. It is always obligatory, even
// where the record's own row lets the key be missing.
constexpr Regla Con(std::string_view k, Forma f, double lo, double hi) { return {k, f, O, lo, hi}; }

// Skips leading blanks only, not tabs, and gives the first character in upper case: "  expuesta"
// gives 'E'. Empty or blank text gives 0, which equals none of the letters compared below.
char Inicial(std::string_view t) {
    const size_t a = t.find_first_not_of(' ');
    return a == std::string_view::npos ? 0 : plataforma::Mayuscula(t[a]);
}
// The accepted letters are those for which the norm's function has a value, so they are not listed
// twice. The message in kNave that names them is plain text and has to be kept in step by hand.
bool EsZonaEolica(std::string_view t) { return norma::ZonaEolica(Inicial(t)).has_value(); }
// Only the first letter counts: "N", "n" and "Normal" are all accepted.
bool EsSituacion(std::string_view t) { return Inicial(t) == 'N' || Inicial(t) == 'E'; }
// Only whether there is a result matters; the pressure itself is dropped, and the 1 is there just
// to complete the call.
bool EsHuecos(std::string_view t) { return norma::PresionInterior(Inicial(t), 1).has_value(); }
bool EsPosicion(std::string_view t) { return Inicial(t) == 'I' || Inicial(t) == 'T' || Inicial(t) == 'F'; }
// The whole text is passed, not its first letter: I, II, III and IV all begin alike and could not
// be told apart.
bool EsGradoAspereza(std::string_view t) { return norma::GradoAspereza(std::string(t)).has_value(); }
// A zone of the snow map, or a provincial capital with its own value.
bool EsZonaNieve(std::string_view t) { return norma::NieveTerreno(std::string(t), 0).has_value(); }

// A row with these limits says only that the number fits in 16 bits, not that it is a meaningful
// code.
constexpr double E16a = -32768, E16b = 32767;      // a 16-bit whole number of the work files
constexpr double kReal = 1e9;                      // a value that is only kept and passed on
// Short names for the limits in metres, tonnes and degrees, to keep the rows readable. Distances
// along a bar use 2 * XYZ = 20,000 m, the span from -10,000 to 10,000 on one axis.
constexpr double XYZ = kCoordenadaMaxima, F = kCargaMaxima, G = kAnguloMaximo;
// These are highest numbers, not counts: with numbering from 0, a last node of 2500 means up to
// 2501 nodes.
constexpr int kNudoMax = kUltimoNudo, kBarraMax = kUltimaBarra, kHip = kUltimaHipotesis;

// Stricter than kLogico: a true written as -1 is refused where this list is used.
constexpr int kSiNo[] = {0, 1};
constexpr int kLogico[] = {-1, 0, 1};  // older files write true as -1
constexpr int kModos[] = {0, 1, 2};    // EA-95, CTE first order, CTE second order
constexpr int kClasesServicio[] = {0, 1, 2, 3};  // 0: not given
constexpr int kDimensionado[] = {0, 1, 2, 3};
// Serves two keys of VARIABLE with different defaults, "1" for Y24 and "2" for Y29, so a missing
// key does not read the same in both.
constexpr int kTraslacion[] = {0, 1, 2};
constexpr int kTiposCarga[] = {0, 1, 2, 3, 4, 5};  // uniform, point, partial, two triangles, moment
constexpr int kEjes[] = {0, 1};                    // global axes, the bar's principal axes
constexpr int kDuraciones[] = {0, 1, 2, 3, 4, 5};  // none, permanent, long, medium, short, instantaneous
// There is no 0 for "not given", so a row using this list must name a default of its own instead
// of the builder's "0".
constexpr int kZonasNieve[] = {1, 2, 3, 4, 5, 6, 7};
constexpr int kGrados[] = {1, 2, 3, 4, 5};         // roughness I to V
constexpr int kZonasViento[] = {0, 1, 2};          // wind zones A, B, C
constexpr int kCategorias[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// The default of PROGRAMA is none of the signs in kEscritores, so a file that does not say who
// wrote it is not taken for one that promises a closing record.
constexpr Regla kTitulo[] = {Txt("NOMBRE"), Txt("DESCRIPCION"), Txt("PROGRAMA", P, "Ferrisca")};

// MODOCALCULO is the one key here that can cause a refusal by its absence, and only when
// SEGUNDOORDEN is missing too. The keys of this record are matched with their case, which is why
// the general material table has a row for each of its two spellings.
constexpr Regla kVariable[] = {
    Ent("VERSION", 0, 1000), Cod("ESTRUCTURAESPACIAL", kLogico),
    Ent("N0", 0, kBarraMax + 1, P, "sin comprobar"), Ent("N1", 0, kNudoMax + 1, P, "sin comprobar"),
    Ent("N5", E16a, E16b), Ent("H6", 0, kHip + 1, P, "1"), Num("H3", -kReal, kReal), Num("H1", -kReal, kReal),
    Ent("N7", -1, 2147483647), Num("T1", -kReal, kReal), Txt("C8"), Txt("C9"), Num("D", -kReal, kReal),
    Num("D1", -kReal, kReal), Ent("T7", 0, kHip + 1), Num("Y20", -kReal, kReal), Num("Y21", -kReal, kReal),
    Num("Y22", -kReal, kReal), Num("Y23", -kReal, kReal), Cod("Y24", kTraslacion, P, "1"),
    Ent("NumeroDeTablaDeMaterialGeneral", E16a, E16b), Ent("NUMERODETABLADEMATERIALGENERAL", E16a, E16b),
    Num("Y18", -kReal, kReal), Txt("Y26"), Num("Y28", -kReal, kReal), Cod("Y29", kTraslacion, P, "2"),
    Num("Y30", -kReal, kReal), Txt("Y919"), Num("Y90", -kReal, kReal), Num("Y920", -kReal, kReal),
    Num("CXZ", -kReal, kReal),
    Txt("CC1"), Txt("CC2"), Txt("CC3"), Num("CC4", -kReal, kReal), Num("CC5", -kReal, kReal),
    Cod("CC6", kDimensionado, P, "1"), Num("CC7", -kReal, kReal), Num("CC8", -kReal, kReal), Num("CC9", -kReal, kReal),
    Num("DD1", -kReal, kReal), Num("DD2", -kReal, kReal), Num("DD3", -kReal, kReal), Num("DD4", -kReal, kReal),
    Num("DD5", -kReal, kReal), Num("DD6", -kReal, kReal), Num("DD7", -kReal, kReal), Num("DD8", -kReal, kReal),
    Num("DD9", -kReal, kReal),
    Txt("ES1"), Txt("ES2"), Txt("ES3"), Txt("ES4", P, "NNNNNNNNNNNNNNNNNN"), Txt("ES5"), Txt("ES6"), Txt("ES7"),
    Txt("ES8"), Txt("ES9"),
    Txt("RES1"), Txt("RES2"), Txt("RES3"), Txt("RES4"), Txt("RES5"), Txt("RES6"), Txt("RES7"), Txt("RES8"),
    Txt("RES9"),
    Cod("PESOPROPIO", kLogico, P, "1"), Cod("API", kLogico),
    // The older key of the calculation method stands in for the newer one.
    Cod("SEGUNDOORDEN", kModos), Cod("MODOCALCULO", kModos, A, "SEGUNDOORDEN"),
    Cod("CLASEDESERVICIO", kClasesServicio),
    Ent("FECHADIA", 0, 31), Ent("FECHAMES", 0, 12), Ent("FECHAANO", 0, 9999),
    Cod("FUEGO", kLogico), Ent("DURACIONFUEGO", 0, 1000), Ent("BETA0FUEGO", 0, 100),
    Txt("COEFICIENTESCOMBINACIONESPESOPROPIO"),
};

constexpr Regla kErrores[] = {Num("X", 0, 1000, P, "0.01"), Num("Y", 0, 1000, P, "0.01"),
                              Num("MOMENTO", 0, 1000, P, "0.01")};
// kp/cm²: concrete and soil to 10,000 (1 GPa), steel to 100,000.
constexpr Regla kResistencias[] = {Num("HORMIGON", 0, 1e4), Num("ACERO", 0, 1e5), Num("TERRENO", 0, 1e4)};
// The same key names return in other records with other limits: ACERO reaches 100 here, 100,000 in
// RESISTENCIAS and 1e9 in PRECIOS. A key therefore means something only together with its record,
// and BuscaRegla asks for both.
constexpr Regla kCoeficientes[] = {Num("HORMIGON", 0, kFactorMaximo), Num("ACERO", 0, kFactorMaximo),
                                   Num("ROZAMIENTO", 0, kFactorMaximo), Num("ACCIONES", 0, kFactorMaximo),
                                   Num("VUELCO", 0, kFactorMaximo), Num("DESLIZAMIENTO", 0, kFactorMaximo)};
constexpr Regla kPrecios[] = {Num("EXCAVACION", 0, kReal), Num("HORMIGON", 0, kReal), Num("ACERO", 0, kReal),
                              Num("PORTICO", 0, kReal), Num("CORREAS", 0, kReal), Num("VIGACARRIL", 0, kReal)};
// The row keeps the key known, so that files still holding it are not met with an unknown name.
constexpr Regla kObsoleto[] = {Ent("OPCIONGENERALZAPATAS", E16a, E16b)};
constexpr Regla kTemperatura[] = {Num("GRADOS", -1000, 1000, O), Ent("HIPOTESIS", 0, kHip, O),
                                  Num("COEFICIENTE", -kFactorMaximo, kFactorMaximo)};

// Z is optional and reads as 0, so a file of a plane structure can give X and Y alone.
// TIPOCOACCION is written field by field because no builder makes its form.
constexpr Regla kNudo[] = {
    Ent("NUMERO", 0, kNudoMax, O), Num("X", -XYZ, XYZ, O), Num("Y", -XYZ, XYZ, O), Num("Z", -XYZ, XYZ),
    {"TIPOCOACCION", Forma::Coaccion, P, 0, 0, {}, "0"},
    Num("COACCIONX", 0, 1e12), Num("COACCIONY", 0, 1e12), Num("COACCIONZ", 0, 1e12),
    Num("COACCIONMX", 0, 1e12), Num("COACCIONMY", 0, 1e12), Num("COACCIONMZ", 0, 1e12),
};
// Places the restraint by its point and not by a node number, so X and Y must be there, and so
// must the type, which in NUDO may be missing.
constexpr Regla kCoaccion[] = {{"TIPO", Forma::Coaccion, O, 0, 0, {}, ""}, Num("X", -XYZ, XYZ, O),
                               Num("Y", -XYZ, XYZ, O), Num("Z", -XYZ, XYZ)};
// A node load names its node, or (older files) its point.
constexpr Regla kCargaNudo[] = {
    Ent("NUDO", 0, kNudoMax, A, "el nudo del punto X, Y, Z"), Num("X", -XYZ, XYZ), Num("Y", -XYZ, XYZ),
    Num("Z", -XYZ, XYZ), Ent("HIPOTESIS", E16a, E16b, O),
    Num("CX", -F, F), Num("CY", -F, F), Num("CZ", -F, F), Num("INTENSIDAD", -F, F), Num("ANGULO", -G, G),
    Num("MOMENTO", -F, F), Num("MOMENTOX", -F, F), Num("MOMENTOY", -F, F), Num("MOMENTOZ", -F, F),
};

// A bar cannot do without its number, its two end nodes and its TIPO and TAMANO; every other key
// has a default. SENO and COSENO reach 1.0001 so that a stored value slightly past 1 through
// rounding, such as 1.00005, still passes.
constexpr Regla kBarra[] = {
    Ent("NUMERO", 0, kBarraMax, O), Ent("MENOR", 0, kNudoMax, O), Ent("MAYOR", 0, kNudoMax, O),
    Cod("ANULA", kLogico), {"ARTICULACION", Forma::Articulacion, P, 0, 0, {}, "0"}, Ent("GRUPO", E16a, E16b),
    Txt("CLASE", P, "0"), Ent("TIPO", 0, E16b, O), Ent("TAMANO", 0, E16b, O), Ent("SEPPERF", E16a, E16b),
    Ent("REFUERZO", E16a, E16b), Num("SEPPRES", 0, 1e5), Num("LARGOPRESILLA", 0, kDimensionMaxima),
    Num("ALTOPRESILLA", 0, kDimensionMaxima), Num("ESPESORPRESILLA", 0, kDimensionMaxima),
    Num("PREFI", 0, kDimensionMaxima), Num("PREFD", 0, kDimensionMaxima), Ent("TIREFI", 0, 3), Ent("TIREFD", 0, 3),
    Num("PEX", 0, 1000), Num("PEY", 0, 1000),
    Num("LPLATABI", 0, kDimensionMaxima), Num("APLATABI", 0, kDimensionMaxima), Num("EPLATABI", 0, kDimensionMaxima),
    Num("LPLATABD", 0, kDimensionMaxima), Num("APLATABD", 0, kDimensionMaxima), Num("EPLATABD", 0, kDimensionMaxima),
    Num("ATADOI", 0, XYZ), Num("ATADOD", 0, XYZ),
    Num("PFLECHA", 0, 1e6), Num("PFLECHATOTAL", 0, 1e6), Num("PFLECHAVARIABLE", 0, 1e6),
    Num("PCONTRAFLECHA", -1e6, 1e6), Num("BETA", -G, G), Txt("CEPIVI"), Txt("BAYONE"),
    Num("AREA", 0, kReal), Num("INERCIA", 0, kReal), Num("LONGITUD", 0, 2 * XYZ), Num("SENO", -1.0001, 1.0001),
    Num("COSENO", -1.0001, 1.0001), Ent("CODIGOMATERIAL", E16a, E16b), Num("RELACIONHMAXHMIN", 0, 100, P, "1"),
    Cod("BARRATAMANOFIJO", kLogico), Cod("ELIGEPANDEOZ", kLogico), Cod("ELIGEPANDEOY", kLogico),
    Ent("CODIGOFUERANORMA", 0, 2147483647), Ent("CANTO", 0, kDimensionMaxima), Ent("ANCHO", 0, kDimensionMaxima),
    Num("ARRIOSTRAMIENTO", 0, XYZ), Num("VUELCO", 0, XYZ), Num("COEFICIENTEC1VUELCO", 0, kFactorMaximo, P, "1"),
    Ent("PIEZADOBLEMADERA", E16a, E16b), Ent("TIPOCONECTORMADERA", E16a, E16b),
    Ent("UNIONCONECTORESMADERA", E16a, E16b), Num("LONGITUDCONECTORESMADERA", 0, kDimensionMaxima),
    Num("ALTURACONECTORESMADERA", 0, kDimensionMaxima), Num("ESPESORCONECTORESMADERA", 0, kDimensionMaxima),
    Ent("TIPOCANTOMADERA", E16a, E16b), Num("CANTOMAYORMADERA", 0, kDimensionMaxima),
    Num("CANTOMENORMADERA", 0, kDimensionMaxima), Ent("BORDETRACCIONADOMADERA", E16a, E16b),
    Ent("TIPOVERTICEMADERA", E16a, E16b), Num("RADIOINTERIORMADERA", 0, 1e6),
    Num("ESPESORLAMINAMADERA", 0, kDimensionMaxima), Num("ANGULOVERTICEMADERA", -G, G),
    Ent("NUDOVERTICEMADERA", E16a, E16b), Ent("CLASECURVATURAMADERA", E16a, E16b),
    Num("VOLUMENVERTICEMADERA", 0, kReal), Ent("CARASAFECTADASFUEGO", E16a, E16b),
    Ent("DURACIONRECUBRIMIENTOFUEGO", 0, 1000), Txt("LUMBRIX"),
    // Keys of older files, passed over.
    Txt("PUNETFIN"), Txt("FLECHANETA"), Txt("PUFIN"),
};

// A plane load gives intensity and angle, a spatial one its components.
constexpr Regla kCarga[] = {
    Ent("BARRA", 0, kBarraMax, O), Ent("HIPOTESIS", 1, kHip, O), Cod("TIPO", kTiposCarga, O),
    Num("INTENSIDAD", -F, F, A, "la de CX, CY, CZ"), Num("ANGULO", -G, G, A, "el de CX, CY"), Num("ANGULOLOCAL", -G, G),
    Num("DISTANCIA", 0, 2 * XYZ), Num("LAP", 0, 2 * XYZ), Cod("EJE", kEjes), Ent("PROCEDENCIA", 0, 100),
    Num("CX", -F, F), Num("CY", -F, F), Num("CZ", -F, F), Cod("PORCENTAJEDISTANCIA", kLogico),
    Cod("PORCENTAJELAP", kLogico),
};
// MENOR and MAYOR are real values within ±100,000 here, while in BARRA the same names are node
// numbers.
constexpr Regla kEsfuerzoTransversal[] = {Ent("BARRA", 0, kBarraMax, O), Ent("HIPOTESIS", 1, kHip, O),
                                          Num("AXIL", -F, F, O), Num("MENOR", -F, F, O), Num("MAYOR", -F, F, O)};
// Numbers start at 0, yet the loads and combinations accept hypotheses only from 1, so hypothesis
// 0 can be described but not loaded through CARGA.
constexpr Regla kHipotesisCarga[] = {Ent("NUMERO", 0, kHip, O), Txt("DESCRIPCION"), Ent("VALOR", E16a, E16b),
                                     Cod("DURACION", kDuraciones), Cod("CATEGORIA", kCategorias)};
// Each record holds one hypothesis of one combination, so 1.35 times hypothesis 1 plus 1.5 times
// hypothesis 2 takes two records with the same COMBINACION. Two records share this table, so a
// change here affects both.
constexpr Regla kCombinacion[] = {Ent("COMBINACION", 1, kHip, O), Ent("HIPOTESIS", 1, kHip, O),
                                  Num("COEFICIENTE", -kFactorMaximo, kFactorMaximo, O)};
// Shared by the buckling and the dynamic selection. Unlike kCombinacion it accepts combination 0.
constexpr Regla kSeleccion[] = {Ent("COMBINACION", 0, kHip, O)};

constexpr double Z = 1e6;  // footing and plate sizes, cm and mm
// Only the node is obligatory. CX and CY are bounded by Z here and not by the load limit F,
// although CARGA and CARGANUDO use the same names.
constexpr Regla kZapata[] = {
    Ent("NUDO", 0, kNudoMax, O), Num("LZX", 0, Z), Num("LZY", 0, Z), Num("HZ", 0, Z), Num("HTIERRA", 0, Z),
    Num("DEP", -Z, Z), Num("P1", -Z, Z), Num("DP1", -Z, Z), Num("BULON", 0, Z),
    Ent("AUTODIMENSIONANULAPLACA", E16a, E16b, P, "2"), Ent("OPCIONPLACAZAPATA", E16a, E16b, P, "2"),
    Ent("BARRAPATRON", E16a, E16b), Ent("GRUPOPLACA", E16a, E16b), Num("POSICIONPLACA", -Z, Z),
    Ent("GIRAEJESPLACAPILAR", E16a, E16b), Ent("DESPLAZAPLACA", E16a, E16b), Ent("BPOPLACA", E16a, E16b),
    Ent("HPOPLACA", E16a, E16b), Ent("EPOPLACA", E16a, E16b), Ent("NRAOPLACA", E16a, E16b),
    Ent("DIAMOPLACA", E16a, E16b), Ent("LANCOPLACA", E16a, E16b), Ent("ECPLACA", E16a, E16b),
    Ent("ALTURACARTELA", E16a, E16b), Ent("NRTOPLACA", E16a, E16b), Ent("DIAMOTPLACA", E16a, E16b),
    Ent("LANCOTPLACA", E16a, E16b), Ent("ARTICULACIONPLACA", E16a, E16b), Ent("MODELOPLACA", E16a, E16b),
    Ent("OPCIONZAPATA", E16a, E16b), Ent("GRUPOZAPATA", E16a, E16b), Num("RELACIONLARGOANCHOZAPATA", 0, 1000, P, "1"),
    Num("ALTURAMINIMAZAPATA", 0, Z), Num("DIMENSIONYPILAR", 0, Z), Num("DIMENSIONZPILAR", 0, Z),
    Num("DISTANCIAROTULA", -Z, Z), Num("PESOPLACA", 0, kReal), Num("PESOCARTELAS", 0, kReal),
    Num("PESOANCLAJESPRINCIPALES", 0, kReal), Num("PESOANCLAJESTRANSVERSALES", 0, kReal),
    Num("AIE", -Z, Z), Num("ASSE", -Z, Z), Num("AYIE", -Z, Z), Num("AYSE", -Z, Z),
    Num("ESPESORCARTELASPLACABASEARTICULADA", 0, Z), Num("ESPESORCARTELASPILARARTICULADO", 0, Z),
    Num("DIAMETROCARTELASPLACABASEARTICULADA", 0, Z), Num("DIAMETROCARTELASPILARARTICULADO", 0, Z),
    Num("PROLONGACIONCARTELASPLACABASEARTICULADA", -Z, Z), Num("PROLONGACIONCARTELASPILARARTICULADO", -Z, Z),
    Num("DEPE", -Z, Z), Num("DESPLAZAMIENTOPLACAZAPATA", -Z, Z), Num("CX", -Z, Z), Num("CY", -Z, Z),
    // Keys of older files, passed over.
    Txt("LCPLACA"), Txt("CARTELASPLACABASEARTICULADA"), Txt("PLACASSUPERIORESBASEARTICULADA"),
};
// DIRECCION has no list of codes, so the rule accepts any text; a missing one reads as "Z".
constexpr Regla kFlechasNudos[] = {
    Ent("NUDO", 0, kNudoMax, O), Num("DESPLAZAMIENTO", 0, 1e6), Num("DESPLAZAMIENTOVARIABLE", 0, 1e6),
    Txt("DIRECCION", P, "Z"), Ent("MENOR", 0, kNudoMax), Ent("MAYOR", 0, kNudoMax), Ent("BARRA", 0, kBarraMax),
    Num("CONTRAFLECHA", -1e6, 1e6), Ent("CRITERIO", 0, 3),
};
// NUMERO is not declared in kRegistros as the key that numbers this record, so these rules do not
// ask for it to be given once only.
constexpr Regla kImperfeccion[] = {Ent("NUMERO", 0, kNudoMax, O), Num("X", -XYZ, XYZ, O), Num("Y", -XYZ, XYZ, O),
                                   Num("Z", -XYZ, XYZ)};
// The hall a generator reads: its dimensions and the texts of its site.
// The letters every reader takes (wind zone, situation, openings, frame
// position) and the roughness degree: any value given is one of its codes;
// where the purlins are designed (TIPOSECCION not 0) the wind at the roof's
// edges needs zone, openings and roughness, and they must be there.
constexpr Regla kNave[] = {
    Ent("TIPOSECCION", E16a, E16b, O), Num("SEPARACION", 0, 1000, O), Num("LUZAPOYOS", 0, 1000, O),
    Ent("FLECHACORREA", 0, 1e6, O), Ent("TIRANTILLAS", E16a, E16b, O), Ent("VANOS", 0, 1000, O),
    Num("ALTURACUMBRERA", 0, 1000, O), Num("ANGULOFALDONES", -90, 90, O), Num("ALTURAPAREDES", 0, 1000, O),
    Num("LUZ", 0, 1000, O), Num("PESOMATERIALCUBIERTA", 0, 100, A, "MATERIAL"), Num("MATERIAL", 0, 100),
    {"ALTITUD", Forma::Entero, O, -1000, 9999, {}, "", true},
    Let("ZONAEOLICA", EsZonaEolica, "una zona eólica A, B o C (W, X, Y o Z en los ficheros antiguos)", O),
    Let("SITUACION", EsSituacion, "una situación topográfica N (normal) o E (expuesta)", O),
    Let("HUECOS", EsHuecos, "un código de huecos S (sin huecos), P (pocos, menos del 33 %) o M (muchos, más del 33 %)", O),
    Let("POSICION", EsPosicion, "una posición del pórtico I (inicial), T (tipo) o F (final)", O),
    Let("GRADOASPEREZA", EsGradoAspereza, "un grado de aspereza del entorno I, II, III, IV o V"),
    Let("ZONANIEVE", EsZonaNieve, "una zona de nieve de 1 a 7 o una capital de provincia (tabla 3.8 del DB SE-AE)"),
    Txt("MATERIALCORREA", P, "0"),
};
// Where the purlins are designed: the keys they need, and the values a purlin can have.
constexpr Regla kNaveConCorreas[] = {
    Con("ZONAEOLICA", Forma::Texto, 0, 0), Con("HUECOS", Forma::Texto, 0, 0), Con("GRADOASPEREZA", Forma::Texto, 0, 0),
    // LUZAPOYOS may be 0: the code loads ask for the span between frames, and
    // the purlins' own check refuses it before a calculation.
    Con("SEPARACION", Forma::Real, 0.001, 1000),
    // Tie rods 0 to 5; 6 is the engine's purlin held by the cladding, 1000 the main program's ("Sujeta").
    Con("FLECHACORREA", Forma::Entero, 1, 1e6), Con("TIRANTILLAS", Forma::Entero, 0, 1000),
    Con("VANOS", Forma::Entero, 1, 1000), Con("ANGULOFALDONES", Forma::Real, 0, 89.999),
    Con("ALTURACUMBRERA", Forma::Real, 0.001, 1000),
};
constexpr Regla kCoeficientesCorreas[] = {
    Num("COEFICIENTE1", -1000, 1000), Num("COEFICIENTE2", -1000, 1000), Num("COEFICIENTE3", -1000, 1000),
    Num("COEFICIENTE4", -1000, 1000), Num("COEFICIENTE5", -1000, 1000), Num("COEFICIENTE6", -1000, 1000),
    Num("COEFICIENTE7", -1000, 1000), Num("COEFICIENTE8", -1000, 1000), Num("COEFICIENTE9", -1000, 1000),
};
constexpr Regla kGeneracionNaves[] = {
    Num("CARGAVIENTOPAREDES", -F, F), Num("PRESIONVIENTOABARLOVENTO", -F, F), Num("SUCCIONVIENTOABARLOVENTO", -F, F),
    Num("PRESIONVIENTOBBARLOVENTO", -F, F), Num("SUCCIONVIENTOBBARLOVENTO", -F, F), Num("CARGA1", -F, F),
    Num("CARGA2", -F, F), Num("CARGA3", -F, F), Ent("TAMANOCORREA", E16a, E16b), Num("CPERMA", -F, F),
    Num("PVIGA", -F, F), Num("CN", -F, F),
};
// HIPOTESIS may be 0 here, unlike in CARGA, where it starts at 1.
constexpr Regla kCargaCorrea[] = {Ent("HIPOTESIS", 0, kHip, O), Ent("BARRA", 0, kBarraMax, O),
                                  Num("INTENSIDAD", -F, F, O), Num("ANGULO", -G, G, O)};
// NUMERO is the only key that must be there, even when EXISTE is 0; a missing EXISTE reads as 0 as
// well.
constexpr Regla kVigaCarril[] = {
    Ent("NUMERO", 0, 2, O), Cod("EXISTE", kLogico), Num("LUZ", 0, 1000), Num("POTENCIA", 0, F),
    Num("LONGITUDVANO", 0, 1000), Ent("NUMEROVANOS", 0, 1000), Ent("PILARI", 0, kBarraMax), Num("DISTANCIAI", 0, 1000),
    Num("DESCENTRAMIENTOI", -1e4, 1e4), Ent("PILARJ", 0, kBarraMax), Num("DISTANCIAJ", 0, 1000),
    Num("DESCENTRAMIENTOJ", -1e4, 1e4), Ent("CLASE", 0, 3), Num("CARGAMAYOR", 0, F), Num("CARGAMENOR", 0, F),
    Num("DISTANCIARUEDAS", 0, 1000), Num("COEFICIENTEIMPACTO", 0, kFactorMaximo),
    Num("COEFICIENTEEMPUJE", 0, kFactorMaximo), Num("FLECHA", 0, 1e6), Ent("TIPO", E16a, E16b),
    Ent("CALIDAD", E16a, E16b), Ent("HIPOTESISCARGAVIGACARRIL", 0, kHip),
    // The supports of the runway's columns that the main window keeps; the engine passes them over.
    Num("COACCIONX", 0, 1e12), Num("COACCIONY", 0, 1e12), Num("COACCIONZ", 0, 1e12),
    Num("COACCIONMX", 0, 1e12), Num("COACCIONMY", 0, 1e12), Num("COACCIONMZ", 0, 1e12),
};
// Every key is optional. The four code lists without a builder default spell out their own: "0" is
// not a code of kZonasNieve or kGrados, so "4" is given. Snow zone and roughness are numbers here,
// whereas DATOS DE LA NAVE holds them as text, a Roman numeral or a capital's name.
constexpr Regla kAccionesClimaticas[] = {
    Cod("EXISTECORREA", kLogico), Num("PENDIENTEFALDON", -1000, 1000), Num("ALTURACUMBRERA", 0, 1000),
    Num("ALTURAPAREDES", 0, 1000), Num("LUZTRANSVERSAL", 0, 1000), Num("LUZLONGITUDINAL", 0, 1e4),
    Ent("NUMEROVANOSCORREA", 0, 1000), Num("PESOMATERIALCUBIERTA", 0, 100), Num("CARGANIEVE", 0, F),
    Num("CARGAMANTENIMIENTO", 0, F), Num("MAYORPRESION", -F, F), Num("MAYORSUCCION", -F, F),
    Num("CONCENTRADAMANTENIMIENTO", 0, F), Ent("MATERIALCORREAS", E16a, E16b), Num("SEPARACIONCORREAS", 0, 1000),
    Ent("TIRANTILLASPORVANO", 0, 1e6), Ent("FLECHATOTALCORREAS", 0, 1e6), Ent("FLECHAACTIVACORREAS", 0, 1e6),
    Ent("TIPOSECCIONCORREAS", E16a, E16b), Ent("POSICIONCORREAS", E16a, E16b), Ent("TAMANOVALIDO", E16a, E16b),
    Ent("TIPOHUECOS", E16a, E16b), Num("PORCENTAJEHUECOSBARLOVENTO", 0, 100), Num("PORCENTAJEHUECOSSOTAVENTO", 0, 100),
    Num("PORCENTAJEHUECOSFRONTAL", 0, 100), Ent("ALTITUDNIEVE", -1000, 9999), Ent("ALTITUD", -1000, 9999),
    Cod("ZONANIEVE", kZonasNieve, P, "4"), Cod("GRADOASPEREZA", kGrados, P, "4"), Cod("VELOCIDADVIENTO", kZonasViento, P, "1"),
    Num("FACTOROBSTRUCCION", 0, 100), Cod("PORTICOINICIALTIPOFINAL", kSiNo, P, "1"),
};
// Each rule judges one key alone, so nothing here asks for MINX to be below MAXX. The whole-number
// limits are symmetric, one short of the lowest 32-bit value, so an accepted value can change sign
// without overflow.
constexpr Regla kVista[] = {
    Txt("DESCRIPCION"), Num("ROTX", -kReal, kReal), Num("ROTY", -kReal, kReal), Num("ROTZ", -kReal, kReal),
    Num("ALFA", -kReal, kReal, P, "45"), Num("REDUCCION", -kReal, kReal, P, "0.75"), Cod("CABALLERA", kLogico),
    Num("MINX", -kReal, kReal), Num("MINY", -kReal, kReal), Num("MAXX", -kReal, kReal), Num("MAXY", -kReal, kReal),
    Ent("FILTRONUDO1", -2147483647, 2147483647), Ent("FILTRONUDO2", -2147483647, 2147483647),
    Ent("FILTRONUDO3", -2147483647, 2147483647), Cod("FILTRONUDOS", kLogico),
    Ent("FILTROCOORDENADASXYZ", -2147483647, 2147483647), Num("PLANOX", -kReal, kReal),
    Num("DELTAPLANOX", -kReal, kReal), Num("PLANOY", -kReal, kReal), Num("DELTAPLANOY", -kReal, kReal),
    Num("PLANOZ", -kReal, kReal), Num("DELTAPLANOZ", -kReal, kReal), Cod("FILTROBARRASSEMEJANTES", kLogico),
    Ent("BARRASEMEJANTE", -2147483647, 2147483647),
};

// Fields go by position: keyword, rows, `unico`, `sinCaso`, `alternativa`, `numerada`,
// `consecutivos`, `otrasClaves`; TITULO spells out the middle ones only to reach the last. An
// `alternativa` covers every row marked A of its record: in CARGA, CX replaces both INTENSIDAD and
// ANGULO. Keep the writing order when adding a record, since Registros hands the table out as it
// stands.
constexpr DescripcionRegistro kRegistros[] = {
    {"TITULO", kTitulo, true, false, "", "", false, true},
    {"VARIABLE", kVariable, true, false, "SEGUNDOORDEN"},
    {"ERRORES", kErrores, true},
    {"RESISTENCIAS", kResistencias, true},
    {"COEFICIENTES", kCoeficientes, true},
    {"PRECIOS", kPrecios, true},
    {"OBSOLETO", kObsoleto, true},
    {"NUDO", kNudo, false, true, "", "NUMERO"},
    {"IMPERFECCIONNUDO", kImperfeccion, false, true},
    {"COACCION", kCoaccion},
    {"BARRA", kBarra, false, false, "", "NUMERO"},
    {"HIPOTESISCARGA", kHipotesisCarga, false, true, "", "NUMERO"},
    {"COMBINACIONHIPOTESIS", kCombinacion},
    {"COMBINACIONSEGUNDOORDEN", kCombinacion},
    {"COMBINACIONPANDEO", kSeleccion},
    {"COMBINACIONDINAMICO", kSeleccion},
    {"CARGANUDO", kCargaNudo, false, false, "X"},
    {"CARGA", kCarga, false, false, "CX"},
    {"ZAPATA", kZapata, false, true, "", "NUDO"},  // one footing a node
    {"ESFUERZOTRANSVERSAL", kEsfuerzoTransversal},
    {"FLECHASNUDOS", kFlechasNudos},
    {"DATOS DE LA NAVE", kNave, true, false, "MATERIAL"},
    {"COEFICIENTESCORREAS", kCoeficientesCorreas, true},
    {"GENERACIONDATOSNAVES", kGeneracionNaves, true},
    {"CARGACORREA", kCargaCorrea, false, true},
    {"VIGACARRIL", kVigaCarril, true},  // a structure has one runway
    {"ACCIONESCLIMATICAS", kAccionesClimaticas, true},
    {"TEMPERATURA", kTemperatura, true},
    {"VISTA", kVista},
};

}  // namespace

// A view of the table itself, so nothing is copied and the caller may keep it.
std::span<const DescripcionRegistro> Registros() { return kRegistros; }

// The comparison is exact: "nudo" or "NUDO " with a trailing blank finds nothing, so the caller
// has to trim the line first.
const DescripcionRegistro* BuscaRegistro(std::string_view palabra) {
    // The loop variable must stay a reference: with a copy, the address returned would be that of
    // a local that is gone after the return.
    for (const DescripcionRegistro& r : kRegistros)
        if (r.palabra == palabra) return &r;
    // BuscaRegla takes a reference, so the caller has to test for this null before going on to the
    // keys.
    return nullptr;
}

// The caller decides from TIPOSECCION whether these apply. They come on top of kNave and do not
// replace it: VANOS 0 passes there and fails here, and so does an ANGULOFALDONES of 90, as the
// limit here is 89.999.
std::span<const Regla> ReglasConCorreas() { return kNaveConCorreas; }

namespace {
// Two keys of one length, whatever their case: a letter equal as it stands
// needs no conversion, and the first that differs in upper case too ends it.
bool MismaClaveSinCaso(std::string_view a, std::string_view b) {
    // Only the length of `a` bounds the loop, so `b` must not be shorter. For "Numero" against
    // "NUMERO" the N is equal as it stands, and each later letter is equal once in upper case.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && plataforma::Mayuscula(a[i]) != plataforma::Mayuscula(b[i])) return false;
    return true;
}
bool EsSuClave(const DescripcionRegistro& r, const Regla& g, std::string_view clave) {
    // The length test has to stay first: it is what keeps MismaClaveSinCaso from reading past the
    // end of the shorter key. Whether case counts is the record's choice, so "numero" is found in
    // NUDO but not in BARRA.
    return g.clave.size() == clave.size() && (r.sinCaso ? MismaClaveSinCaso(g.clave, clave) : g.clave == clave);
}
}  // namespace

// The first matching row wins, so a second row with the same key in a table would never be
// reached. The pointer leads into the constant table and not into `r`, and stays valid after `r`
// is gone.
const Regla* BuscaRegla(const DescripcionRegistro& r, std::string_view clave) {
    // A structure file's check looks up every key of every line: keys of
    // another length are passed over before any letter is compared.
    for (const Regla& g : r.claves)
        if (EsSuClave(r, g, clave)) return &g;
    // Null says only that the table lacks the key. Whether that is an error depends on the record:
    // with `otrasClaves`, as in TITULO, such keys are passed over.
    return nullptr;
}

}  // namespace kse
