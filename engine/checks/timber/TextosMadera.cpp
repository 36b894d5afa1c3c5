/*
 * Turns the results of the timber check of one bar into listing text. A checked bar and one burnt
 * away by fire take separate entry points, but both follow the same path: fill the bar's
 * information record, open the chapter if needed, print from that record, derive the verdict and
 * save the bar. The formula builders rebuild forces and moments from the stresses kept in the
 * governing states, converted to the listing's units. The page state in the context is shared by
 * the printing helpers, so a line fed without being counted shifts the next page break. The
 * verdict must come before the save, because it writes the out-of-code code into the bar record.
 */
#include "engine/checks/timber/TextosMadera.h"

#include "engine/checks/sections/COMPSEC2.h"
#include "engine/checks/sections/InformacionBarra.h"
#include "engine/checks/timber/Madera.h"
#include "engine/comun/PLACMET2.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/comun/Formatos.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "model/norma/Aprovechamiento.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace motor::ComseMAD::TextosMadera {

namespace {

// Decides which pure beams get a slenderness line and appears in the verdict's wording. The
// verdict itself follows the slenderness flag it receives, so changing this number does not change
// which bars fail.
constexpr double kEsbeltezLimite = 170;
// A fire check with no face exposed would keep the whole section: the listing says so.
constexpr const char* kSinCarasFuego =
    "Aviso : situación de incendio sin ninguna cara expuesta al fuego marcada: se comprueba la sección completa, sin carbonizar";

// The text keeps a leading blank before a positive number, as in "Barra : 0"; LT trims it for use
// inside formulas.
std::string Str(double x) { return TextoImpresion(x, 7); }
std::string LT(double x) { return Recorta(Str(x)); }
double Ent(double x) { return std::trunc(x); }
double Red(double x) { return PLACMET2::Redondea(static_cast<float>(x)); }
std::string Dec(double x, int n) { return Formatos::FormateaDecimales(static_cast<float>(x), n, 0); }
double Tres(double x) { return std::floor(1000 * x) / 1000; }
bool TextoIndiceVisible(double x) { return x >= 0.001; }
// "0.452/1", or "1.001/1  NO CUMPLE" above 1.
std::string Indice(double x) { return Madera::TextoIndice(x) + "/1" + (x > 1 ? std::string("  ") + kNoCumple : ""); }

// The listing's units: stresses, forces (kp or N), areas, moduli and moments.
struct Unidades {
    // The defaults leave kp, cm², cm³ and kp·cm as they are. The factors must agree with one
    // another, since a reader divides the printed figures: kF/kA = 10/100 and kM/kW = 100/1000
    // both give 0.1, the kS that takes kp/cm² to N/mm².
    double kS = 1, kF = 1, kA = 1, kW = 1, kM = 1;
    int16_t sistema = 0;
    std::string uS;
    explicit Unidades(const DatosMadera& d) : kS(d.u.kS), sistema(d.sistemaUnidades), uS(d.u.uS) {
        if (kS != 1) {  // N, mm², mm³, N·mm
            kF = 10;
            kA = 100;
            kW = 1000;
            kM = 100;
        }
    }
    // Takes a stress in kp/cm² and applies kS itself, so callers must not convert it first. Shear
    // strengths ask for one decimal: 12.96 kp/cm² is listed as 13.0, or as 1.3 in N/mm².
    std::string F(double tension, int decimales = 0) const {
        return Formatos::FormateaDecimales(static_cast<float>(kS * tension), decimales, sistema);
    }
};

// The page count grows by cuenta, which is not measured from the text. A caller whose text takes
// two lines must pass 2, or SaltoSiLlena will break the page too late.
void Linea(PaginaListado& p, const std::string& texto, int cuenta = 1) {
    IMPRESWI::ImprimeTexto(texto);
    IMPRESWI::SaltaLinea();
    p.lineas = static_cast<int16_t>(p.lineas + cuenta);
}

// Nothing in these helpers lowers p.lineas after a page change; the callback is handed the page
// state and is where the count can restart.
void Cabecera(Contexto& t) {
    if (t.d.cabecera) t.d.cabecera(t.p);
}

void SaltoSiLlena(Contexto& t, int margen = 0) {
    if (t.p.lineas < t.d.lineasPorPagina - margen) return;
    IMPRESWI::Pagina(false);
    ++t.p.numero;
    Cabecera(t);
    IMPRESWI::Media();
}

// Prints the first header once per listing, since empezada lives in the shared page state and
// later bars return at once. With listaCabecera off, neither the flag nor the page number is
// touched.
void EmpiezaCapitulo(Contexto& t) {
    if (t.p.empezada || !t.d.listaCabecera) return;
    t.p.empezada = true;
    t.p.numero = 1;
    Cabecera(t);
    IMPRESWI::Media();
}

std::string Material(const Contexto& t) { return "      Material: " + Recorta(t.x.material.DESCRIPCION); }

// k is null when the fire has consumed the section, so each use of it is guarded; the header then
// goes without the connector text, the series name and a tapered bar's charred sizes.
std::string CabeceraBarra(const Contexto& t, const Calculo* k) {
    const RegistroBarra& b = t.x.b;
    const bool fuego = t.d.fuego.FUEGO != 0;
    const std::string marca = (b.PIEZADOBLEMADERA == 1 || b.PIEZADOBLEMADERA == 2) ? " (Pieza Doble) " : "";
    const std::string barra = "Barra " + Str(t.x.barra);
    if (b.TIPOCANTOMADERA != 0) {
        std::string l = barra + "     " + "Variable :" + Str(b.ANCHO) + " x(" + LT(b.CANTOMENORMADERA) + "/" +
                        LT(Ent(b.CANTOMAYORMADERA)) + ")" + marca;
        // h0 and h1 are the charred depths in cm, hence the factor 10, while TRABAJO166 is already
        // in mm. A 100 mm bar, 200 to 300 mm deep, losing 28 mm per face reads 44 x( 144/ 244).
        if (fuego && k)
            l += "  (Fuego : " + Str(std::lround(b.TRABAJO166)) + " x(" + Str(std::lround(10 * k->seccion.h0)) + "/" +
                 Str(std::lround(10 * k->seccion.h1)) + "))  ";
        return l + Material(t);
    }
    std::string tamano;
    // A zero depth marks a section taken from a series, which is listed by name. The clamp keeps
    // an out-of-range size inside the name table.
    if (b.CANTO == 0 && k && k->cp) tamano = Recorta(k->cp->Denominacion[static_cast<size_t>(std::clamp<int>(b.TAMANO, 0, kTamanosSerie - 1))]);
    else tamano = Str(b.ANCHO) + " x " + Str(b.CANTO) + " mm";
    if (fuego) tamano += "  (Fuego :" + Str(std::lround(t.x.b.TRABAJO166)) + " x " + Str(std::lround(t.x.b.TRABAJO170)) + ")";
    if (b.SEPPERF != 0)
        return barra + ". Dos piezas de " + Str(b.ANCHO) + " x" + Str(b.CANTO) + ", separadas:" + Str(b.SEPPERF) + " mm" +
               (k ? k->dobles.textoConectores : std::string()) + marca + Material(t);
    return barra + "     " + tamano + marca + Material(t);
}

// Term N/A/(kc x fc,0,d) or N/A/f of an interaction formula.
std::string TerminoAxil(const Unidades& u, double N, double A, bool compresion, bool conKc, double kc, double f) {
    // N and A come already converted and f does not. A pure beam passes conKc false and shows the
    // bare strength; otherwise kc = 0.28459 with 96.9 kp/cm² prints (.284x97).
    const std::string base = LT(N) + "/" + LT(A) + "/";
    if (compresion && conKc) return base + "(" + LT(Tres(kc)) + "x" + u.F(f) + ")";
    return base + u.F(f);
}

// The formula of a governing end check (1 to 8) with its location.
std::string LineaExtremo(const Contexto& t, const Calculo& k, const Gobierno& g, bool origen) {
    const Unidades u(t.d);
    const Estado& e = g.e;
    const int m = g.combinacion, i = g.estacion;
    // The state holds stresses, so forces and moments are recovered by multiplying by the section
    // values of the same station: 25 kp/cm² on 200 cm² gives 5000 kp, or 50000 in N.
    const double N = Ent(u.kF * e.sN * k.A[i]), A = Red(u.kA * k.A[i]);
    const double Mz = Ent(u.kM * e.smz * k.Wz[i]), My = Ent(u.kM * e.smy * k.Wy[i]);
    const double Wz = Red(u.kW * k.Wz[i]), Wy = Red(u.kW * k.Wy[i]);
    // Formulas 0 and 1 are compression, 2 and 3 tension. The even ones take bending about z whole
    // and reduce y by 0.7; the odd ones do the reverse. In compression kc follows the same axis.
    const bool compresion = g.formula <= 1;
    const bool fuerte = g.formula == 0 || g.formula == 2;
    const double kc = fuerte ? k.kcz[m] : k.kcy[m];
    const std::string a = " " + TerminoAxil(u, N, A, compresion, !k.vigaPura, kc, compresion ? e.R[3] : e.R[2]);
    // Moments were truncated above, so one of 0.8 kp·cm becomes 0, its text stays empty and the
    // term drops out of the formula.
    const std::string bz = Mz > 0.00001 ? Str(Mz) + "/" + LT(Wz) + "/" + u.F(e.R[0]) : "";
    const std::string by = My != 0 ? Str(My) + "/" + LT(Wy) + "/" + u.F(e.R[1]) : "";
    std::string f = "I =" + a;
    // km = 1 of a round-like section leaves the other axis's term whole.
    const std::string km = k.redonda ? "" : ".7 x";
    if (fuerte) {
        if (!bz.empty()) f += " + " + bz;
        if (!by.empty()) f += " + " + (km.empty() ? km : km + " ") + by;
    } else {
        if (!bz.empty()) f += " + " + km + bz;
        if (!by.empty()) f += " + " + by;
    }
    // The ratio printed is the one the check found, not one recomputed from the rounded figures to
    // its left, so a hand check of the line can differ slightly in the last decimals.
    f += " = " + Indice(g.valor);
    const int nudo = origen ? t.x.b.MENOR : t.x.b.MAYOR;
    // A one-digit node gets an extra blank so that the combination column lines up. Combinations
    // are stored from 0 and listed from 1.
    const std::string lugar = "Nu:" + Str(nudo) + (nudo > 9 ? "      Cb: " : "       Cb: ") + LT(m + 1) +
                              (compresion ? "   Flexocomp." : "   Flexotrac.");
    return AnadeLineaListado(f, lugar);
}

std::string Estacion(int i) { return (i < 10 ? "Sc: " : "Sc:") + Str(i) + "/20;  Cb: "; }

// Unlike the end lines, this one rounds its figures instead of truncating them, and prints the z
// bending term even when it is zero.
std::string LineaEstacion(const Contexto& t, const Calculo& k) {
    const Unidades u(t.d);
    const Gobierno& g = k.estacion;
    const Estado& e = g.e;
    const int m = g.combinacion, i = g.estacion;
    const double N = Red(u.kF * e.sN * k.A[i]), A = Red(u.kA * k.A[i]);
    const double Mz = Red(u.kM * e.smz * k.Wz[i]), My = Red(u.kM * e.smy * k.Wy[i]);
    const bool compresion = g.formula <= 1;
    // In the tension formulas this picks kcy, but TerminoAxil leaves kc out when there is no
    // compression.
    const double kc = g.formula == 0 ? k.kcz[m] : k.kcy[m];
    const std::string a = TerminoAxil(u, N, A, compresion, !k.vigaPura, kc, compresion ? e.R[3] : e.R[2]);
    std::string bz = LT(Mz) + "/" + LT(Red(u.kW * k.Wz[i])) + "/" + u.F(e.R[0]);
    std::string by = My != 0 ? LT(My) + "/" + LT(Red(u.kW * k.Wy[i])) + "/" + u.F(e.R[1]) : "";
    // Rows are the formula, columns the z and y terms. The formula must be 0 to 3: the higher
    // numbers used for buckling, shear and torsion would index past the table.
    const char* prefijo[4][2] = {{"", "0.7 x "}, {".7 x ", ""}, {"", ".7 x "}, {"0.7 x ", ""}};
    if (!k.redonda) {
        bz = prefijo[g.formula][0] + bz;
        if (!by.empty()) by = prefijo[g.formula][1] + by;
    }
    std::string f = "I = " + a + " + " + bz + (by.empty() ? "" : " + " + by) + " = " + Indice(g.valor);
    return AnadeLineaListado(f, Estacion(i) + LT(m + 1) + (compresion ? "   Flexocomp." : "   Flexotrac."));
}

// With compression the bending term is squared and N/A/(kc,y x fc,0,d) is added; without it the
// term stays linear. For σm/fm,d = 1.083, kcrit = 1 and an axial term of 0.181 the squared form
// gives 1.174 + 0.181 = 1.355.
std::string LineaVuelco(const Contexto& t, const Calculo& k) {
    const Unidades u(t.d);
    const Gobierno& g = k.vuelco;
    const Estado& e = g.e;
    const int m = g.combinacion, i = g.estacion;
    const bool comprimida = e.compresion;
    std::string f = "I = ";
    if (comprimida)
        f += LT(Red(u.kF * e.sN * k.A[i])) + "/" + LT(Red(u.kA * k.A[i])) + "/(" + LT(Tres(k.kcy[m])) + "x" + u.F(e.R[3]) +
             ")" + " + ";
    f += "(" + LT(Red(u.kM * e.smz * k.Wz[i])) + "/" + LT(Red(u.kW * k.Wz[i])) + "/" + u.F(e.R[0]) + "/" +
         Dec(k.kcrit[i], 2) + ")" + (comprimida ? "\xB2" : "") + " = " + Indice(g.valor);
    return AnadeLineaListado(f, Estacion(i) + LT(m + 1) + "   Vuelco" + (comprimida ? "/Compresión" : ""));
}

// V is in tonnes, hence the 1000. For 1 t on 200 cm² the line reads 1.5 x 1000/(.67 x 200)/11.5 =
// 0.970. The leading factor is 1.33 for a round section.
std::string LineaCortante(const Contexto& t, const Calculo& k) {
    const Unidades u(t.d);
    const Gobierno& g = k.cortante;
    const int i = g.estacion;
    // The shear width is kcr·b: the area enters as kcr x A.
    const std::string f = "I = " + LT(k.redonda ? 1.33 : 1.5) + " x " + LT(Red(u.kF * std::fabs(1000 * g.e.V))) + "/(" +
                          LT(Madera::kFactorFisuras) + " x " + LT(Red(u.kA * k.A[i])) + ")/" + u.F(g.e.R[4], 1) + " = " +
                          Indice(g.valor);
    return AnadeLineaListado(f, Estacion(i) + LT(g.combinacion + 1) + "   Cortante");
}

// τtor/(kshape x fv,d): T/(α x h x b²) of a rectangle, 16 x T/(π x d³) of a round section; half the torque
// on each of two pieces.
std::string LineaTorsion(const Contexto& t, const Calculo& k) {
    const Unidades u(t.d);
    const Gobierno& g = k.torsion;
    const Estado& e = g.e;
    const double kL = u.kS != 1 ? 10 : 1;  // cm or mm
    // The torque goes from t·m to kp·cm: 0.3 becomes 30000, or 3000000 in N·mm. It is the whole
    // bar's torque while hT and bT are the sides of one piece, so a double bar needs the "/2" for
    // the formula to hold.
    const std::string T = LT(Red(u.kM * 100000 * std::fabs(e.T))) + (k.doble ? "/2" : "");
    std::string f = "I = ";
    if (k.redonda) f += "16 x " + T + "/(3.1416 x " + LT(Red(kL * e.bT)) + "\xB3)";
    else
        f += T + "/(" + Dec(Madera::CoeficienteTorsion(e.hT, e.bT), 3) + " x " + LT(Red(kL * e.hT)) + " x " +
             LT(Red(kL * e.bT)) + "\xB2)";
    f += "/(" + Dec(e.kforma, 2) + " x " + u.F(e.R[4], 1) + ") = " + Indice(g.valor);
    return AnadeLineaListado(f, Estacion(g.estacion) + LT(g.combinacion + 1) + "   Torsión");
}

// Torsion with shear: τtor/(kshape x fv,d) + (τv/fv,d)².
std::string LineaCortanteTorsion(const Calculo& k) {
    // Both ratios are dimensionless, so no units are needed. rV is stored unsquared and the text
    // adds the square: 0.452 + 0.108² = 0.464.
    const Gobierno& g = k.cortanteTorsion;
    const std::string f = "I = " + Dec(g.e.rT, 3) + " + " + Dec(g.e.rV, 3) + "\xB2 = " + Indice(g.valor);
    return AnadeLineaListado(f, Estacion(g.estacion) + LT(g.combinacion + 1) + "   Cortante y torsión");
}

// The strengths listed come straight from the material, without kh; the kh note at the end links
// them to the larger values in the formulas. The "\\n" puts a backslash and an n in the text, not
// a line feed.
std::string LineaMaterial(const Contexto& t, const Calculo& k) {
    const Unidades u(t.d);
    const RegistroMaterial& m = t.x.material;
    // The bending and tension strengths the checks divide by carry the size factor kh of
    // the (residual) depth: named with its value, or as varying along a tapered bar.
    const std::string kh = k.variable ? "kh según el canto de cada sección"
                                      : "kh=" + Dec(k.v.kh, 2) + " (kh x f m,d=" + u.F(k.v.kh * m.RESISTENCIACARACTERISTICAFLEXION) + ")";
    return std::string(t.d.fuego.FUEGO != 0 ? "Fuego (" : "Valores material (") + u.uS + ") :\\n" + "E medio=" +
           u.F(m.MODULOELASTICIDAD) + "   " + "E Caract.=" + u.F(m.MODULOELASTICIDADCARACTERISTICO) + "   " +
           "f m,d=" + u.F(m.RESISTENCIACARACTERISTICAFLEXION) + "   " + "f c,0,d=" +
           u.F(m.RESISTENCIACARACTERISTICACOMPRESION) + "   " + "f t,0,d=" + u.F(m.RESISTENCIACARACTERISTICATRACCION) +
           "   " + "f v,d=" + u.F(m.RESISTENCIACARACTERISTICACORTANTE, 1) + "   " + kh + "   ";
}

// The verdict: CODIGOFUERANORMA, the message and the summary entry.
void Veredicto(Contexto& t, const ResultadoMadera& r, const std::string& causaExtra = {}) {
    const BanderasMadera& f = r.banderas;
    RegistroBarra& b = t.x.b;
    // Assigned even when it is 0, so a code left by an earlier run is cleared before the bar is
    // saved.
    b.CODIGOFUERANORMA = CodigoFueraDeNorma(f);
    if (b.CODIGOFUERANORMA == 0) return;
    std::string N = f[0] ? " tens. Normal" + causaExtra : "";
    std::string E = f[1] ? " esbeltez" : "";
    std::string Fl;
    // The deflection flag is a set of bits, so several causes can be named together: 5 lists the
    // total without creep and the net with creep.
    if (f[2] != 0) {
        Fl = " flecha :";
        if (f[2] & 1) Fl += " /Total sin fluencia";
        if (f[2] & 2) Fl += " /Total con fluencia";
        if (f[2] & 4) Fl += " /Neta con fluencia";
    }
    const std::string C = std::string(f[4] ? " tens. Cortante" : "") + (f[3] ? " tens. Torsión" : "");
    // Dashes separate stress, slenderness and deflection, and are added only when something
    // precedes. Shear and torsion follow without one, as in "tens. Normal tens. Cortante".
    if (!N.empty() && !E.empty()) E = " - " + E;
    if (!Fl.empty() && (!N.empty() || !E.empty())) Fl = " - " + Fl;
    const std::string barra = "Barra :" + Str(t.x.barra);
    // Entry 0 of the list stays empty, as the relation of bars out of code reads it.
    if (t.fueraDeNorma.empty()) t.fueraDeNorma.emplace_back();
    // Slenderness as the sole cause has its own wording and returns early, so the general message
    // is not added as well.
    if (f[1] && !f[0] && f[2] == 0 && !f[3] && !f[4]) {
        Linea(t.p, "########## Atenci\xA2n barra con esbeltez superior a " + LT(kEsbeltezLimite));
        t.fueraDeNorma.push_back(barra + " con esbeltez superior a " + LT(kEsbeltezLimite));
        return;
    }
    const std::string causas = N + E + Fl + C;
    Linea(t.p, "########## Atenci\xA2n barra fuera de norma por:" + causas);
    t.fueraDeNorma.push_back(barra + " fuera de norma por:" + causas);
}

void Guarda(Contexto& t) {
    COMMESUP::Grababarra(t.c, t.x.barra, t.x.b);
}

}  // namespace

// The causes add up, so normal stress with shear gives 17. Shear and torsion share the 16, which
// counts once when both fail, and any deflection bit gives 4.
int16_t CodigoFueraDeNorma(const BanderasMadera& f) {
    return static_cast<int16_t>((f[0] ? 1 : 0) + (f[1] ? 2 : 0) + (f[2] != 0 ? 4 : 0) + (f[3] || f[4] ? 16 : 0));
}

// Reads the failure flags but does not set them: the caller must have raised the stress flag, or
// Veredicto finds code 0 and reports nothing.
void SeccionCarbonizada(Contexto& t, ResultadoMadera& r) {
    InfoBarra& info = t.x.info;
    info.LineaCabecera = CabeceraBarra(t, nullptr);
    const std::string aviso = "La secci\xA2n de la barra queda consumida por el fuego en " +
                              std::to_string(t.d.fuego.DURACIONFUEGO) + " min.: no resiste.";
    info.LineaComprobacionSecciones = aviso;
    // Emptied so that the record does not keep formulas from an earlier check beside the
    // burnt-section notice.
    info.LineaComprobacionOrigen = info.LineaComprobacionExtremo = info.LineaEsbelteces = "";
    info.LineasMadera[1] = info.LineasMadera[2] = "";
    EmpiezaCapitulo(t);
    SaltoSiLlena(t);
    Linea(t.p, info.LineaCabecera);
    Linea(t.p, aviso);
    Veredicto(t, r, " (secci\xA2n consumida por el fuego)");
    IMPRESWI::SaltaLinea();
    IMPRESWI::SaltaLinea();
    t.p.lineas = static_cast<int16_t>(t.p.lineas + 2);
    SaltoSiLlena(t);
    Guarda(t);
}

// The record is filled first, whether or not the detailed listing is on; printing then reads from
// it. The plate and deflection texts are not built here and must already be in the record.
void ListaBarra(Contexto& t, const Calculo& k, ResultadoMadera& r) {
    InfoBarra& info = t.x.info;
    const RegistroBarra& b = t.x.b;
    const bool fuego = t.d.fuego.FUEGO != 0;
    info.LineaCabecera = CabeceraBarra(t, &k);
    info.LineasMadera[0] = LineaMaterial(t, k);
    info.LineaEsbelteces = (!k.vigaPura || r.esbeltez > kEsbeltezLimite)
                               ? "   Esbelteces :       lz =" + Str(Red(k.v.lambdaZ)) + "    ly =" + Str(Red(k.v.lambdaY))
                               : "";
    info.LineaComprobacionOrigen = LineaExtremo(t, k, k.extremo[0], true);
    info.LineaComprobacionExtremo = LineaExtremo(t, k, k.extremo[1], false);
    info.LineaComprobacionSecciones = LineaEstacion(t, k);
    // Without a lateral-torsional length nothing is checked for it: the listing says so.
    const bool vuelco = k.conVuelco && b.VUELCO > 0;
    info.LineasMadera[1] = vuelco ? LineaVuelco(t, k) : COMPSEC2::kSinLongitudVuelco;
    std::vector<std::string> longitudVuelco =
        vuelco ? COMPSEC2::LineasLongitudVuelco(b.VUELCO, b.LONGITUD, true) : std::vector<std::string>{};
    // A bottom edge left free between the top's restraints: what compresses it in the governing combination.
    if (longitudVuelco.size() > 1) {
        // The first call shows whether there is a bottom-edge line at all; the tables are read
        // just in that case, and the list is then rebuilt with the cause added.
        TablaCombinaciones combinaciones;
        COMMESUP::Leecombi(t.c, combinaciones);
        SIMPLIF::TablaHipotesis hipotesis;
        SIMPLIF::LEEHIPOTE(t.c, hipotesis);
        longitudVuelco = COMPSEC2::LineasLongitudVuelco(
            b.VUELCO, b.LONGITUD, true,
            COMPSEC2::CausaBordeInferior(combinaciones, hipotesis, static_cast<int>(t.c.generales.H6),
                                         k.vuelco.combinacion));
    }
    info.LineasMadera[2] = LineaCortante(t, k);
    info.LineaPresillas = k.dobles.textoFuerzas;

    EmpiezaCapitulo(t);
    SaltoSiLlena(t);
    Linea(t.p, info.LineaCabecera);
    if (fuego && b.CARASAFECTADASFUEGO == 0) Linea(t.p, kSinCarasFuego);
    // Without the detailed listing the bar shows its header, the notice of no exposed faces if it
    // applies, and the verdict.
    if (t.d.detallado) {
        if (fuego) {
            IMPRESWI::SaltaLinea();
            IMPRESWI::Tabula(1);
            Linea(t.p, info.LineasMadera[0], 3);
            IMPRESWI::SaltaLinea();
            ++t.p.lineas;
        }
        if ((b.LPLATABI != 0 || b.LPLATABD != 0) && !k.variable && !Recorta(info.LineaPlacas).empty())
            Linea(t.p, info.LineaPlacas);
        if (!k.vigaPura && !info.LineaEsbelteces.empty()) {
            // This blank line is not counted by itself: the 2 passed with the text covers both.
            // The deflection block below does the same.
            IMPRESWI::SaltaLinea();
            Linea(t.p, info.LineaEsbelteces, 2);
        }
        SaltoSiLlena(t);
        // The loop holds pointers into the record so that the lateral-buckling entry can be
        // recognised by its address. That entry counts two lines as a formula but one as the
        // notice of a missing length, and the restraint-length lines follow only the formula.
        for (const std::string* l : {&info.LineaComprobacionOrigen, &info.LineaComprobacionExtremo,
                                     &info.LineaComprobacionSecciones, &info.LineasMadera[1], &info.LineasMadera[2]}) {
            if (l->empty()) continue;
            if (l == &info.LineasMadera[1] && !vuelco) {
                Linea(t.p, *l);
            } else {
                Linea(t.p, *l, 2);
                if (l == &info.LineasMadera[1])
                    for (const std::string& v : longitudVuelco) Linea(t.p, v);
            }
            IMPRESWI::SaltaLinea();
            ++t.p.lineas;
        }
        // Torsion where the bar carries any that the listing's three decimals show, with shear where it has that too.
        std::vector<std::string> torsion;
        // These lines are printed but not kept in the record. A torsion ratio of 0.0005 would show
        // as 0.000, so it is left out.
        if (TextoIndiceVisible(k.torsion.valor)) torsion.push_back(LineaTorsion(t, k));
        if (TextoIndiceVisible(k.torsion.valor) && TextoIndiceVisible(k.cortante.valor)) torsion.push_back(LineaCortanteTorsion(k));
        for (const std::string& l : torsion) {
            Linea(t.p, l, 2);
            IMPRESWI::SaltaLinea();
            ++t.p.lineas;
        }
        if (!info.LineaPresillas.empty()) {
            Linea(t.p, info.LineaPresillas);
            IMPRESWI::SaltaLinea();
            ++t.p.lineas;
        }
        IMPRESWI::SaltaLinea();
        ++t.p.lineas;
        SaltoSiLlena(t);
        if (k.conFlecha) {
            IMPRESWI::SaltaLinea();
            Linea(t.p, info.LineaFlecha1, 2);
            if (!Recorta(info.LineaFlecha2).empty()) Linea(t.p, info.LineaFlecha2);
        }
        // Entries start at 1, and the bound stops at 50 whatever count the record carries.
        for (int n = 1; n <= info.NumeroLineasFlechasNudos && n < 51; ++n) Linea(t.p, info.LineasFlechasNudos[n]);
    }
    // Sets the code that Guarda writes below, so the two must stay in this order.
    Veredicto(t, r);
    IMPRESWI::SaltaLinea();
    IMPRESWI::SaltaLinea();
    t.p.lineas = static_cast<int16_t>(t.p.lineas + 2);
    SaltoSiLlena(t);
    Guarda(t);
}

}  // namespace motor::ComseMAD::TextosMadera
