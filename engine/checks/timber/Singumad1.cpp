/*
 * Checks timber bars that have an apex or a varying depth, and lists the result. Singumad reads
 * the bars and, for each situation, combines their forces at the stations and hands them to
 * CompruebaBarra, which finds the governing edge and apex indices with the help of the EN 1995-1-1
 * factor functions near the end. The page state lives across bars and situations, so the page
 * numbering carries on. Station maxima are gathered over the situations and saved last, while a
 * failed check also sets bits in the bar record.
 */
#include "engine/checks/timber/Singumad1.h"

#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/CombinacionesFuego.h"
#include "engine/checks/sections/COMPSEC2.h"
#include "engine/checks/sections/EtapaComprobacion.h"
#include "engine/comun/IMTE_Series.h"
#include "engine/checks/timber/ComseMAD.h"
#include "engine/checks/timber/Madera.h"
#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/comun/COMMESUP.h"
#include "engine/kse/LectoresKSE.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/comun/Formatos.h"
#include "engine/comun/MENU1_Diseno.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "engine/impresion/PasadaPrevia.h"

#include <algorithm>
#include <cmath>

namespace motor {

namespace Singumad1 {

namespace {

using LISTADOSPORTICO::Etapa;

constexpr const char* kTitulo = "PROGRAMA 11.bis. COMPROBACIONES SINGULARES.";
constexpr double kCompresion = -0.001;     // t
constexpr double kRectoRadio = 100000000;  // cm: a straight apex
// One bit each, so the codes add up without clashing and can be merged into the record with a
// bitwise or: 8 + 16 = 24 means edge or apex bending plus perpendicular tension.
constexpr int16_t kTensionInclinada = 8, kTraccionPerpendicular = 16, kCompresionPerpendicular = 32;

std::string Str(double x) { return TextoImpresion(x, 7); }
std::string LT(double x) { return Recorta(Str(x)); }
std::string Dec(double x, int n) { return Formatos::FormateaDecimales(static_cast<float>(x), n, 0); }

struct Pagina {
    int16_t numero = 0, lineas = 0;
    bool empezada = false;
};

void Cabecera(Pagina& p) {
    using namespace IMPRESWI;
    const auto& e = Entorno();
    if (!e.marcasTitulo) {
        Media();
        Tabula(70);
        ImprimeTexto("XIII -" + std::to_string(p.numero));
        SaltaLinea();
        SaltaLinea();
        Pequena();
        Tabula(4);
        ImprimeTexto(e.tituloProyecto);
        SaltaLinea();
        SaltaLinea();
    }
    Grande();
    Tabula(12);
    MarcaTitulo();
    ImprimeTexto("COMPROBACIONES SINGULARES");
    SaltaLinea();
    SaltaLinea();
    Media();
    SaltaLinea();
    p.lineas = 9;
}

// cuenta must state the rows the text takes, since p.lineas decides the page breaks; texts that
// carry a line break inside pass 2. Blank lines sent straight to IMPRESWI::SaltaLinea are not
// counted here.
void Linea(Pagina& p, const std::string& t, int cuenta = 1) {
    IMPRESWI::ImprimeTexto(t);
    IMPRESWI::SaltaLinea();
    p.lineas = static_cast<int16_t>(p.lineas + cuenta);
}

void Salto(Pagina& p) {
    IMPRESWI::Pagina(false);
    ++p.numero;
    Cabecera(p);
}

// Everything one bar's check needs from the run.
struct Corrida {
    // A reference, so a Corrida must not outlive the context. One is built per situation, which
    // keeps kmod and the fire data matched to the pass being run.
    const ContextoTrabajo& c;
    DatosFuego fuego;
    int T = 0;
    std::vector<float> kmod;
    bool detallado = true;
    UnidadesListado u;
    int16_t sistema = 0;
    int lineasPorPagina = 60;
};

// The governing text of one edge: its ratio, station, combination and terms.
// k = 0 takes the weak-axis term at 0.7, k = 1 the strong-axis one; kcrit is the
// lateral buckling factor the compressed tapered edge's strength was reduced by.
struct Borde {
    // The fields are filled by position in guarda, inside CompruebaBarra, and nearly all are
    // doubles, so reordering them would compile and misprint. Units are t and t·m for forces, cm²
    // and cm³ for the section, kp/cm² for strengths; valor = 0 means that no loaded case has been
    // stored.
    double valor = 0;
    int estacion = 0, combinacion = 0, k = 0;
    double N = 0, A = 0, Mz = 0, Wz = 0, My = 0, Wy = 0, kc = 1, fN = 0, fm = 0, fmy = 0, kcrit = 1;
    bool compresion = false;
};

// The check adds the magnitudes of the three stresses (each at its most stressed
// fibre), so every term is printed with "+". The parallel edge's bending stress
// is raised by 1 + 4·tan²α; the tapered edge's is σm,0,d itself (EN 1995-1-1
// 6.38), against km,α·fm,d. `nudoVertice` >= 0: the line is the apex's.
std::string TextoBorde(const Corrida& r, const char* rotulo, const Borde& b, double tanAlfa, bool paralelo,
                       int nudoVertice = -1) {
    // Strengths go to the listing's stress unit through kS, while forces are printed in kp and
    // kp·cm: 1000 and 100000 turn t and t·m into them, so 2.5 t·m reads 250000.
    const auto F = [&](double f) { return Formatos::FormateaDecimales(static_cast<float>(r.u.kS * f), 0, r.sistema); };
    std::string t = nudoVertice >= 0 ? "Vertice (Ind. inclinado) = " : rotulo;
    t += LT(std::trunc(1000 * b.N)) + "/" + LT(std::trunc(b.A)) + "/";
    t += b.compresion ? "(" + Dec(b.kc, 2) + "x" + F(b.fN) + ")" : F(b.fN);
    t += b.k == 1 ? " + .7x" : " + ";
    if (paralelo) t += "(1+4x" + Dec(tanAlfa, 3) + "\xFD)x";
    t += LT(std::trunc(std::fabs(100000 * b.Mz))) + "/" + LT(std::trunc(b.Wz)) + "/";
    t += b.kcrit != 1 ? "(" + Dec(b.kcrit, 2) + "x" + F(b.fm) + ")" : F(b.fm);
    if (b.My != 0)
        t += std::string(b.k == 1 ? " + " : " + .7x") + LT(std::trunc(std::fabs(100000 * b.My))) + "/" + LT(std::trunc(b.Wy)) +
             "/" + F(b.fmy);
    t += nudoVertice >= 0 ? " = " : " =\\n= ";
    t += Madera::TextoIndice(b.valor) + "/1";
    if (nudoVertice >= 0) t += "    ; Nud :" + Str(nudoVertice) + " ; Cb: ";
    else if (paralelo) t += "   ; sc:" + Str(b.estacion) + " ; Cb: ";
    else t += "    ; Secc.:" + Str(b.estacion) + " ; Comb.: ";
    return t + LT(b.combinacion + 1);
}

// The apex bending check of the combination of the largest index, with the
// strengths it used: fN and fm carry kr, printed apart as kr x (f / kr).
struct FlexionVertice {
    int combinacion = -1;
    double N = 0, A = 0, Mz = 0, Wz = 0, My = 0, Wy = 0, kc = 1, fN = 0, fm = 0, fmy = 0;
    bool compresion = false;
};

std::string TextoFlexionVertice(const Corrida& r, const FlexionVertice& v, double kr, double kl, double indice, int estacion) {
    const auto F = [&](double f) { return Formatos::FormateaDecimales(static_cast<float>(r.u.kS * f), 0, r.sistema); };
    // kr is divided out of fN and fm so that it can be shown as a factor of its own; the product
    // printed is still the strength used in the check. kr must not be zero, which holds because
    // FactorCurvatura starts from 0.76 and adds to it for positive radii.
    std::string t = "I.Flex. = " + LT(std::trunc(1000 * v.N)) + "/" + LT(std::trunc(v.A)) + "/(" + Dec(kr, 2) + "x";
    if (v.compresion) t += Dec(v.kc, 3) + "x";
    t += F(v.fN / kr) + ")";
    t += " + " + Dec(kl, 2) + "x" + LT(std::trunc(std::fabs(100000 * v.Mz))) + "/" + LT(std::trunc(v.Wz)) + "/(" + F(v.fm / kr) +
         " x " + Dec(kr, 2) + ")";
    if (v.My != 0) t += " + 0.7x" + LT(std::trunc(std::fabs(100000 * v.My))) + "/" + LT(std::trunc(v.Wy)) + "/" + F(v.fmy);
    return t + " =\\n        = " + Madera::TextoIndice(indice) + "      Comb." + LT(v.combinacion + 1) +
           "; Secc.:" + Str(estacion);
}

// One qualifying bar: checks, station maxima, listing block; returns its result.
ResultadoSingular CompruebaBarra(const Corrida& run, int16_t barra, const RegistroBarra& b, const RegistroMaterial& mat,
                                 const LeyesEsfuerzos& F, Pagina& p) {
    ResultadoSingular res;
    res.comprobada = true;
    RegistroBarra w = b;  // defaults and the normalised class stay in memory
    const bool vigaColumna = Madera::ClasificaBarraMadera(w);
    const bool conVuelco = w.CLASE == 2 || vigaColumna;
    w.MATERIAL = mat;
    const bool fuego = run.fuego.FUEGO != 0;
    const double gM = CALCULO::DaGammaMaterialMadera(w, fuego);
    const int tma = mat.TMA == Madera::kLaminada ? Madera::kLaminada : Madera::kAserrada;
    const double fmk = mat.RESISTENCIACARACTERISTICAFLEXION, ft0k = mat.RESISTENCIACARACTERISTICATRACCION;
    const double fc0k = mat.RESISTENCIACARACTERISTICACOMPRESION, fvk = mat.RESISTENCIACARACTERISTICACORTANTE;
    const double ft90k = mat.RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR;
    const double fc90k = mat.RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR;
    const double E005 = mat.MODULOELASTICIDADCARACTERISTICO;
    // These strengths end up as divisors below. The form !(x > 0) also catches NaN, and the throw
    // carries the bar number instead of letting an infinite index reach the listing.
    if (!(fmk > 0) || !(ft0k > 0) || !(fc0k > 0) || !(fvk > 0) || !(E005 > 0) || !(ft90k > 0) || !(fc90k > 0))
        throw ErrorMotor("Singumad", CodigoError::Desbordamiento, 0, barra);

    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    IMTE::FORTAPOM(run.c, run.fuego, w, cp, ds);
    const IMTE::PerdidaFuego perdida = IMTE::PerdidaSeccionFuego(w, run.fuego);
    const Madera::SeccionVariableMadera sv = Madera::CaracteristicasPiezasSeccionVariableMadera(w, cp, perdida);
    const double L = w.LONGITUD;
    // Depths are in cm and L in m: from 40 to 80 cm over 10 m the slope is 40/1000 = 0.04, and the
    // parallel edge's bending factor 1 + 4·0.0016 = 1.0064. A bar without length gets 0.
    const double tanAlfa = L > 0 ? std::fabs(sv.h1 - sv.h0) / (100 * L) : 0;
    const double b_mm = 10 * sv.b;

    // Buckling from mid-length; lateral buckling at each station.
    const size_t t = static_cast<size_t>(w.TAMANO);
    const ComseMAD::ValoresMadera v = ComseMAD::FactoresBarra(w, mat, cp.Area[t], cp.InerciaZ[t], cp.InerciaY[t], b_mm, 10 * sv.hm);
    std::array<double, kEstaciones> kh{}, kcrit{};
    for (int i = 0; i < kEstaciones; ++i) {
        kh[i] = Madera::FactorTamano(tma, 10 * sv.h[i]);
        // kh multiplies fmk inside the slenderness, so it must be filled first for the same
        // station. Depths are held in cm: FactorVuelco's slenderness is given metres and
        // FactorTamano mm, hence the / 100 and the 10 ×.
        kcrit[i] = conVuelco ? Madera::FactorVuelco(Madera::EsbeltezRelativaVuelco(kh[i] * fmk, sv.h[i] / 100, w.VUELCO, sv.b / 100, E005))
                             : 1;
    }
    const double khb = Madera::FactorTamano(tma, b_mm);

    // Apex data.
    double kdisVol = 0;
    // Station of the apex: 0 at the MENOR end, 20 at the MAYOR end, -1 for none on this bar.
    int apice = -1;
    double sPerp = -1;
    if (w.TIPOVERTICEMADERA >= 1) {
        if (w.MENOR == w.NUDOVERTICEMADERA) apice = 0;
        else if (w.MAYOR == w.NUDOVERTICEMADERA) apice = 20;
        // An apex node at neither end does not lie on this bar: no apex check here.
        if (apice >= 0) {
            const double hap = sv.h[apice];
            // Radius at mid-depth, in cm: an inner radius of 5000 mm with an apex 80 cm deep gives
            // 500 + 40 = 540, and so hap/r = 0.148. With no radius the huge value drives the ratio
            // to practically zero, leaving the angle terms.
            const double r = w.RADIOINTERIORMADERA != 0 ? w.RADIOINTERIORMADERA / 10 + hap / 2 : kRectoRadio;
            const FactoresVertice fv = FactoresApice(w.ANGULOVERTICEMADERA, hap / r);
            res.kl = fv.kl;
            res.kp = fv.kp;
            double V = w.VOLUMENVERTICEMADERA;
            // In fire the stressed volume shrinks in proportion to what is left of the
            // cross-section. It divides inside FactorVolumen, so zero or less is refused next.
            if (fuego && w.CANTO * w.ANCHO > 0) V *= IMTE::CantoResidual(w) * IMTE::AnchoResidual(w) / (w.CANTO * w.ANCHO);
            if (!(V > 0)) throw ErrorMotor("Singumad", CodigoError::Desbordamiento, 0, barra);
            // Type 3 takes 1.7 and the other types 1.4. With V = 0.32 the volume factor is
            // (1/32)^0.2 = 0.5, so kdisVol is 0.85 or 0.7.
            kdisVol = (w.TIPOVERTICEMADERA == 3 ? 1.7 : 1.4) * FactorVolumen(V);
            // Sign that tells which bending pulls the apex apart: the curvature class decides, and
            // without class 1 or 2 the tension edge does. With +1 a negative Mz gives tension
            // across the grain, with -1 a positive one.
            sPerp = w.CLASECURVATURAMADERA == 1 ? 1 : w.CLASECURVATURAMADERA == 2 ? -1 : (w.BORDETRACCIONADOMADERA == 2 ? 1 : -1);
        }
        // Stands outside the apex test, so kr affects the strengths at all stations even when the
        // apex node is not an end of this bar.
        res.kr = w.TIPOVERTICEMADERA == 1 ? 1 : FactorCurvatura(w.RADIOINTERIORMADERA, w.ESPESORLAMINAMADERA);
    }
    res.kdisVol = kdisVol;
    res.estacionVertice = apice;
    const int borde = w.BORDETRACCIONADOMADERA == 2 ? 2 : 1;

    Borde paralelo, inclinado;
    FlexionVertice flexion;
    int combTraccion = -1, combCompresion = -1;
    // The terms of the governing perpendicular stresses at the apex, as the listing prints them.
    struct Perpendicular {
        double M = 0, W = 0, resistencia = 0, tau = 0, fv = 0;
    } traccion90, compresion90;
    for (int i = 0; i < kEstaciones; ++i) {
        double mayor = 0;
        for (int m = 0; m < run.T; ++m) {
            const double f = (m < static_cast<int>(run.kmod.size()) ? run.kmod[m] : 0) / gM;
            // kr acts on strong-axis bending and the axial strengths, but not on weak-axis
            // bending, shear or the strengths across the grain. The size factor follows the depth
            // for fmz and ft0 and the width for fmy.
            const double fmz = res.kr * kh[i] * fmk * f, fmy = khb * fmk * f, ft0 = res.kr * kh[i] * ft0k * f;
            const double fc0 = res.kr * fc0k * f, fv = fvk * f, ft90 = ft90k * f, fc90 = fc90k * f;
            const double N = F(i, m, kAxil), Mz = F(i, m, kMomentoPlano), My = F(i, m, kMomentoFuera);
            // t and t·m become kp and kp·cm: Mz = 2 t·m on Wz = 4000 cm³ gives 200000/4000 = 50
            // kp/cm². Signs are dropped here; N and Mz keep theirs for the compression and edge
            // tests.
            const double sN = std::fabs(1000 * N) / sv.A[i], smz = std::fabs(100000 * Mz) / sv.Wz[i];
            const double smy = std::fabs(100000 * My) / sv.Wy[i];
            const bool compresion = N <= kCompresion;
            // k = 0 pairs kcz with full strong-axis bending and 0.7 of the weak, k = 1 pairs kcy
            // with the reverse; both are needed since either may govern.
            for (int k = 0; k < 2; ++k) {
                const double kc = k == 0 ? v.kcz : v.kcy;
                const double tN = compresion ? sN / (kc * fc0) : sN / ft0;
                const double cz = k == 0 ? 1 : 0.7, cy = k == 0 ? 0.7 : 1;
                // Edge parallel to the grain: the stress raised by 1 + 4·tan²α.
                const double P = tN + cz * (1 + 4 * tanAlfa * tanAlfa) * smz / fmz + cy * smy / fmy;
                // Tapered edge: σm,0,d against km,α·fm,d, with kcrit on the compressed edge.
                const bool traccion = (Mz < 0 && borde == 1) || (Mz >= 0 && borde == 2);
                // The sign of Mz against the tension edge tells whether the taper is pulled, which
                // picks the perpendicular strength here and decides in Q whether kcrit applies.
                const double kma = FactorBordeInclinado(tanAlfa, traccion, fmz, fv, traccion ? ft90 : fc90);
                const double Q = tN + cz * smz / (kma * fmz) / (traccion ? 1 : kcrit[i]) + cy * smy / fmy;
                mayor = std::max({mayor, P, Q});
                const auto guarda = [&](Borde& g, double valor, double fm, double kcr) {
                    // A tie keeps the earlier case, so the listing names the first station and
                    // combination that reached the maximum. An index of 0 is not stored.
                    if (valor <= g.valor) return;
                    g = {valor, i, m, k, N, sv.A[i], Mz, sv.Wz[i], My, sv.Wy[i], kc, compresion ? fc0 : ft0, fm, fmy, kcr, compresion};
                };
                guarda(paralelo, P, fmz, 1);
                guarda(inclinado, Q, kma * fmz, traccion ? 1 : kcrit[i]);
            }
            if (i == apice) {
                // Apex bending (EN 6.41) and the stresses perpendicular to the grain (EN 6.50, 6.53).
                const double tN = compresion ? sN / (v.kcz * fc0) : sN / ft0;
                const double B = tN + res.kl * smz / fmz + 0.7 * smy / fmy;
                // The second test stores the first combination even when its index is 0, so the
                // listing has terms and strengths to print.
                if (B > res.flexionVertice || flexion.combinacion < 0)
                    flexion = {m, N, sv.A[i], Mz, sv.Wz[i], My, sv.Wy[i], v.kcz, compresion ? fc0 : ft0, fmz, fmy, compresion};
                res.flexionVertice = std::max(res.flexionVertice, B);
                // Positive is tension, negative compression. With sPerp = 1, kp = 0.02, Mz = -10
                // t·m and Wz = 8000 cm³ it is 0.02·1000000/8000 = 2.5 kp/cm² of tension.
                const double st90 = -sPerp * res.kp * 100000 * Mz / sv.Wz[i];
                const double tau = Madera::TensionCortante(F(i, m, kCortantePlano), sv.A[i], false);
                if (st90 > 0) {
                    const double rt = st90 / (kdisVol * ft90) + tau / fv;
                    if (rt > res.traccionPerpendicular) {
                        res.traccionPerpendicular = rt;
                        combTraccion = m;
                        traccion90 = {Mz, sv.Wz[i], kdisVol * ft90, tau, fv};
                    }
                } else if (st90 < 0) {
                    // Kept negative: the governing compression is the lowest value, and the limit
                    // tested later is -1.
                    const double rc = st90 / fc90;
                    if (rc < res.compresionPerpendicular) {
                        res.compresionPerpendicular = rc;
                        combCompresion = m;
                        compresion90 = {Mz, sv.Wz[i], fc90, 0, 0};
                    }
                }
            }
        }
        // The tapered edges are checked (and listed) only where the depth changes.
        res.estaciones[i] = sv.h0 != sv.h1 ? static_cast<float>(mayor) : 0.0f;
    }
    // The loop fills both edges even for a constant depth; clearing them here keeps them out of
    // the code below, though the apex checks still count.
    if (sv.h0 == sv.h1) paralelo.valor = inclinado.valor = 0;
    // The apex checks belong to the apex's station.
    if (apice >= 0 && apice < kEstaciones)
        res.estaciones[apice] = static_cast<float>(std::max({static_cast<double>(res.estaciones[apice]), res.flexionVertice,
                                                             res.traccionPerpendicular, -res.compresionPerpendicular}));
    res.paralelo = paralelo.valor;
    res.inclinado = inclinado.valor;
    // The three bending indices share one bit; each bit is added once at most, so the sum stays a
    // valid mask.
    if (res.paralelo > 1 || res.inclinado > 1 || res.flexionVertice > 1) res.codigo = static_cast<int16_t>(res.codigo + kTensionInclinada);
    if (res.traccionPerpendicular > 1) res.codigo = static_cast<int16_t>(res.codigo + kTraccionPerpendicular);
    if (res.compresionPerpendicular < -1) res.codigo = static_cast<int16_t>(res.codigo + kCompresionPerpendicular);

    // Listing block.
    if (!p.empezada) {
        p.empezada = true;
        p.numero = 1;
        Cabecera(p);
    }
    // Seven rows are kept free: with 60 lines a page, a block that would start with more than 53
    // used goes to the next page. Singumad tests the count again after the bar, since a block can
    // be longer.
    if (p.lineas > run.lineasPorPagina - 7) Salto(p);
    std::string cabecera = "  Barra=" + Str(barra) + "     " + Str(w.ANCHO);
    if (w.TIPOCANTOMADERA != 0)
        cabecera += " x (" + LT(w.CANTOMENORMADERA) + "/" + LT(std::trunc(w.CANTOMAYORMADERA)) + ")";
    else
        cabecera += " x " + LT(10 * sv.bruto0);
    if (fuego)
        cabecera += "   (Fuego :" + Str(std::lround(IMTE::AnchoResidual(w))) + " x (" + Str(std::lround(10 * sv.h0)) + "/" +
                    Str(std::lround(10 * sv.h1)) + "))";
    if (!run.detallado) {
        Linea(p, cabecera + "!!!!!!");
    } else {
        Linea(p, cabecera);
        IMPRESWI::SaltaLinea();
        ++p.lineas;
        if (sv.h0 != sv.h1) {
            Linea(p, TextoBorde(run, "I. paral.= ", paralelo, tanAlfa, true), 2);
            // When the tapered edge governs at the apex station and kl differs from 1, the line is
            // titled with the apex node and takes one row instead of two.
            const bool enVertice = apice >= 0 && inclinado.estacion == apice && res.kl != 1;
            Linea(p, TextoBorde(run, "I. incli. = ", inclinado, tanAlfa, false, enVertice ? w.NUDOVERTICEMADERA : -1),
                  enVertice ? 1 : 2);
        }
        if (w.TIPOVERTICEMADERA >= 1 && apice < 0)
            Linea(p, "El nudo de v\xE9rtice " + LT(w.NUDOVERTICEMADERA) + " no es extremo de la barra: sin comprobaci\xA2n de v\xE9rtice.");
        if (apice >= 0) {
            IMPRESWI::SaltaLinea();
            Linea(p, "COEFICIENTES E INDICE DE FLEXION Y DE TENSION PERPENDICULAR EN EL VERTICE", 2);
            IMPRESWI::SaltaLinea();
            // Without a radius kr is no factor of the curvature: with kl it is named plainly.
            if (res.kl != 1 && w.RADIOINTERIORMADERA == 0) Linea(p, "Coeficiente de curvatura kr =" + Dec(res.kr, 3));
            else Linea(p, "Coeficiente  curvatura - kr - ..............  = " + Dec(res.kr, 2));
            if (res.kl != 1)
                Linea(p, "Coeficiente de vertice - kl   - en el nudo, " + LT(w.NUDOVERTICEMADERA) + " =" + Str(std::round(100 * res.kl) / 100));
            Linea(p, TextoFlexionVertice(run, flexion, res.kr, res.kl, res.flexionVertice, apice), 2);
            if (res.kl != 1) Linea(p, " ");
            Linea(p, "Coeficiente de vertice - kdis x kvol - en el nudo, " + LT(w.NUDOVERTICEMADERA) + " = " +
                         Dec(w.TIPOVERTICEMADERA == 3 ? 1.7 : 1.4, 1) + "x(.01/" + Dec(w.VOLUMENVERTICEMADERA, 2) + ")^0.2" +
                         " = " + Dec(kdisVol, 2));
            IMPRESWI::SaltaLinea();
            ++p.lineas;
            // kp·σm,ap over the strength perpendicular to the grain; in tension with the
            // shear term τd/fv,d that EN 1995-1-1 (6.53) adds to it.
            const auto formula = [&](const Perpendicular& t) {
                return Dec(res.kp, 4) + "x" + LT(std::trunc(std::fabs(100000 * t.M))) + "/" + LT(std::trunc(t.W)) + "/" +
                       Dec(t.resistencia, 2);
            };
            // The combination index stays at -1 when no combination gave that sign of stress, and
            // its line is then left out.
            if (combTraccion >= 0)
                Linea(p, "I. Tracperp = " + formula(traccion90) +
                             (traccion90.tau > 0 ? " + " + Dec(traccion90.tau, 2) + "/" + Dec(traccion90.fv, 2) : "") + " = " +
                             Madera::TextoIndice(res.traccionPerpendicular, 2) + " ;  comb =" + Str(combTraccion + 1));
            if (combCompresion >= 0)
                Linea(p, "I. Compperp = " + formula(compresion90) + " = " + Madera::TextoIndice(res.compresionPerpendicular, 2) + " ; comb =" +
                             Str(combCompresion + 1));
        }
    }
    if (res.codigo != 0) {
        std::string m = "########## Atenci\xA2n barra fuera de norma por";
        std::string previo;
        if (res.codigo & kTensionInclinada) previo += " tensi\xA2n";
        if (res.codigo & kTraccionPerpendicular) previo += (previo.empty() ? "" : " - ") + std::string(" tracci\xA2n/compresi\xA2n perpendicular");
        if (res.codigo & kCompresionPerpendicular) previo += (previo.empty() ? "" : " - ") + std::string(" compresi\xA2n perpendicular");
        IMPRESWI::SaltaLinea();
        Linea(p, m + previo, 2);
    }
    IMPRESWI::SaltaLinea();
    IMPRESWI::SaltaLinea();
    p.lineas = static_cast<int16_t>(p.lineas + 2);
    return res;
}

}  // namespace

FactoresVertice FactoresApice(double alfaGrados, double q) {
    // q is the depth over the radius. A straight apex at 10° has q near 0 and tan = 0.1763, so kl
    // is about k1 = 1.415 and kp about k5 = 0.035.
    const double ta = std::tan(alfaGrados * 0.017453292522222223);
    const double k1 = 1 + 1.4 * ta + 5.4 * ta * ta, k2 = 0.35 - 8 * ta;
    const double k3 = 0.6 + 8.3 * ta - 7.8 * ta * ta, k4 = 6 * ta * ta;
    const double k5 = 0.2 * ta, k6 = 0.25 - 1.5 * ta + 2.6 * ta * ta, k7 = 2.1 * ta - 4 * ta * ta;
    return {k1 + k2 * q + k3 * q * q + k4 * q * q * q, k5 + k6 * q + k7 * q * q};
}

double FactorCurvatura(double rin, double t) {
    // No radius stands for a straight piece, and the large value pushes the result to the cap of
    // 1. With rin = 5000 and t = 33, both in mm, kr = 0.76 + 0.152 = 0.91; from a ratio of 240 on
    // it is 1.
    if (rin == 0) rin = 1000000;
    if (!(t > 0)) return 1;
    return std::min(1.0, 0.76 + 0.001 * rin / t);
}

double FactorVolumen(double V) { return std::pow(0.01 / V, 0.2); }

double FactorBordeInclinado(double ta, bool traccion, double fmd, double fvd, double f90d) {
    if (!(fvd > 0) || !(f90d > 0)) return 1;
    // Shear counts 0.75 of fvd on a pulled edge and 1.5 on a pressed one. With tan = 0.1, fmd =
    // 160, fvd = 20 and f90d = 2 in tension, a = 1.067 and b = 0.8, giving 1/√2.778 = 0.6. A zero
    // slope gives 1.
    const double a = fmd / ((traccion ? 0.75 : 1.5) * fvd) * ta, b = fmd / f90d * ta * ta;
    return 1 / std::sqrt(1 + a * a + b * b);
}

std::string Singumad(ContextoTrabajo& c) {
    return LISTADOSPORTICO::EjecutaEtapa("SINGUMAD", [&]() -> std::string {
        Etapa etapa = LISTADOSPORTICO::IniciaEtapa(c, kTitulo, "a");
        LISTADOSPORTICO::CallaPasadaPrevia(c);
        const DatosGenerales& g = c.generales;
        const int n0 = g.Barras();
        const DatosFuego fuegoDelCalculo = COMMESUP::LeeDatosFuego(c);
        Pagina p;
        // With the fire check on every bar is checked cold first, then in fire;
        // the results keep the larger index of the two at every station.
        const COMPSECW::ResultadoSituaciones resultados = COMPSECW::CompruebaEnCadaSituacion(c, [&](COMPSECW::Situacion situacion,
                                           COMPSECW::FicheroLineas& singulares, std::vector<std::string>&) {
            const bool enFrio = situacion == COMPSECW::Situacion::Frio;
            // ESFUE1 holds the calculation copy's load cases (the combinations in the code modes).
            int H6 = Tradpor2::HipotesisCalculo(c);
            std::string esfue;  // the end forces' file (none: ESFUE1)
            SIMPLIF::TablaHipotesis hipotesis{};
            SIMPLIF::LEEHIPOTE(c, hipotesis);
            TablaCombinaciones tabla{};
            const int T7 = std::clamp<int>(Tradpor2::LeecombiCalculo(c, tabla), 0, kRanurasHipotesis);
            // A copy per situation: the cold pass clears FUEGO, and γM, kmod, the materials and
            // the section are all taken with this copy.
            DatosFuego fuego = fuegoDelCalculo;
            if (enFrio) fuego.FUEGO = 0;
            if (situacion != COMPSECW::Situacion::Unica) {
                // The code modes calculated each combination's fire twin after the combinations.
                if (Tradpor2::TablaGemelasFuego(c, fuegoDelCalculo, T7, tabla)) {
                    // The forces file holds the combinations and then their twins. With T7 = 3
                    // there are 6 columns, and the cold pass replaces the table with an identity,
                    // so combination 2 is just column 2; the fire pass keeps the table already
                    // filled.
                    H6 = 2 * T7;
                    esfue = Tradpor2::FicheroEsfuerzosIncendio(c);
                    if (enFrio) {
                        tabla = TablaCombinaciones{};
                        for (int l = 0; l < T7; ++l) tabla.COEFICIENTES[l][l] = 1;
                    }
                } else if (!enFrio)
                    MENU1::CombinacionesFuego(T7, H6, hipotesis, tabla);
                // The page state outlives this lambda, so the second situation starts on a fresh
                // page with the numbering carried on.
                if (!p.empezada) {
                    p.empezada = true;
                    p.numero = 1;
                    Cabecera(p);
                } else {
                    Salto(p);
                }
                IMPRESWI::Tabula(10);
                Linea(p, enFrio ? "*** COMPROBACION EN SITUACION PERSISTENTE (SIN FUEGO) ***" : "*** COMPROBACION A FUEGO ***", 2);
                IMPRESWI::SaltaLinea();
            }
            // kmod of the user's combinations, as the member check takes it: in the code
            // modes the copy's load cases carry no duration class of their own.
            const ComseMAD::FactoresCombinacion madera = ComseMAD::FactoresCombinaciones(c, fuego.FUEGO != 0);
            TablaMateriales materiales;
            const int16_t cuantos = MENU1::LeeMateriales(c, fuego.FUEGO != 0, materiales);
            std::vector<RegistroCargaBarra> cargas;
            const int32_t ultimaCarga = Tradpor2::Leecarba1(c, cargas);
            TablaEsfuerzosTransversales transversales;
            for (auto& v : transversales) v.assign(3 * static_cast<size_t>(std::max(n0, 1)), 0.0f);
            FERRISWIN::LEEESFTRNPG(c, transversales);

            Corrida run{c, fuego, T7, madera.kmod, etapa.opciones.EsLetra(12, 'S'),
                        UnidadesListado{etapa.FactorFuerza(), etapa.FactorTension(), etapa.UnidadFuerza(), etapa.UnidadTension()},
                        etapa.salida.SistemaUnidades, etapa.lineasPorPagina};
            for (int j = 0; j < n0; ++j) {
                const auto barra = static_cast<int16_t>(j);
                RegistroBarra b;
                COMMESUP::Leebarra(c, barra, b);
                if (b.ANULA != 0 || (b.TIPOVERTICEMADERA == 0 && b.TIPOCANTOMADERA == 0)) continue;
                const int16_t m = CALCULO::BuscaMaterial(static_cast<int16_t>(b.MATERIAL.CODIGOMATERIAL), cuantos, materiales,
                                                         g.NUMERODETABLADEMATERIALGENERAL);
                if (m < 0 || materiales[static_cast<size_t>(m)].TIPOMATERIAL != 2) continue;
                if (c.muestraProgreso) c.muestraProgreso("Comprobaciones singulares de la barra" + std::to_string(j));
                // A double piece gets a note in the listing and the loop moves on: no station
                // maxima are stored for it and its record is left alone.
                if (b.PIEZADOBLEMADERA != 0) {
                    IMPRESWI::SaltaLinea();
                    IMPRESWI::Tabula(10);
                    IMPRESWI::ImprimeTexto("Barra " + Str(j) + ":");
                    IMPRESWI::Tabula(25);
                    IMPRESWI::ImprimeTexto("El programa no soporta el cálculo del desvío de la fibra en piezas dobles.");
                    IMPRESWI::SaltaLinea();
                    p.lineas = static_cast<int16_t>(p.lineas + 2);
                    continue;
                }
                // End forces per load case come first, Envolesfues spreads them over the stations
                // with the bar's loads, and Combenvol then weighs them by the table into F, one
                // column per combination, which is what CompruebaBarra reads.
                EsfuerzosExtremos extremos(ColumnasPorHipotesis(H6));
                COMPSEC2::Leesfuescompsec(c, barra, b, H6, transversales, extremos, esfue);
                LeyesEsfuerzos porHipotesis(ColumnasPorHipotesis(H6)), F(kColumnasCombinacion);
                ENVOLPAN::Envolesfues(barra, b.LONGITUD, H6, ultimaCarga, cargas, porHipotesis, extremos, nullptr);
                ENVOLPAN::Combenvol(tabla, H6, T7, porHipotesis, F);
                const ResultadoSingular r = CompruebaBarra(run, barra, b, materiales[static_cast<size_t>(m)], F, p);
                if (p.lineas > etapa.lineasPorPagina) Salto(p);
                COMPSECW::AlmacenaTensionSingularBarra(barra, r.estaciones, singulares);
                if (r.codigo != 0) {
                    // Merged with or, since the record may already hold bits from the other
                    // situation. b is written, not the copy that CompruebaBarra completed with
                    // defaults.
                    b.CODIGOFUERANORMA = static_cast<int16_t>(b.CODIGOFUERANORMA | r.codigo);
                    COMMESUP::Grababarra(c, barra, b);
                }
            }
        });
        resultados.Tensiones().Guarda(c.Ruta(FicheroTrabajo::SINGUTENSIONES), {"Singumad"});
        IMPRESWI::Pagina(false);
        IMPRESWI::CierraImpresora();
        return "PLACPORM";
    });
}

}  // namespace Singumad1

void RegistraEtapasMadera(TablaEtapas& tabla) { tabla.Registra("SINGUMAD", Singumad1::Singumad); }

}  // namespace motor
