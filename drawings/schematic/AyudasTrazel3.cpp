/*
 * Works out the hint texts and the stepping of scales and load cases for the results window. It
 * keeps no state: scale factors change in the caller's Factores and results are read from the
 * nodes and bars passed in. The bar hints share one course: a null bar gives no text, the heading
 * is written, an invalid station stops there, and otherwise the station's value is added. Forces
 * and envelopes both go through EsfuerzoCombinado, so they agree on how a combination is formed.
 */
#include "drawings/schematic/AyudasTrazel3.h"

#include <algorithm>

#include "model/Barra.h"
#include "model/Estructura.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Texto1252.h"

namespace Trazel3 {

namespace {

// The stations 0 to 20 make 21 values per bar. CabeceraBarra writes its "/20" out separately, so
// the two have to change together.
constexpr int Tramos = 20;
// Load cases and combinations that the combination table holds (0 to 100).
constexpr int MayorHipotesis = 100;

std::string Numero(const char* mascara, double v) { return plataforma::FormateaNumeroUsuario(mascara, v); }

// The two leading line feeds set the block apart from a node block before it; hints that show a
// bar alone drop them with substr(2).
std::string CabeceraBarra(const TBarra& b, int tramo)
{
    return "\n\n<b>Barra : " + std::to_string(b.NUMERO) + "</b>\nTramo : " + std::to_string(tramo) + "/20";
}

// Has to pass before a station is cast to std::size_t, since a negative one would become a huge
// index.
bool TramoValido(int t) { return t >= 0 && t <= Tramos; }

// "m" after the unit of a bending moment.
std::string Unidad(const UnidadFuerza& u, int componente)
{
    // Joined without a blank: " kN" gives " kNm" and " t." gives " t.m".
    return u.Texto + (componente == 4 || componente == 5 ? "m" : "");
}

}  // namespace

std::string DaNombreFicheroResultados(const std::string& estructura)
{
    const std::size_t barra = estructura.find_last_of('/');
    const std::size_t punto = estructura.find_last_of('.');
    // A dot counts only after the last slash: "/a.b/casa" becomes "/a.b/casa.RFI", "casa.kse"
    // becomes "casa.RFI" and "casa.txt" becomes "casa.txt.RFI".
    if (punto != std::string::npos && (barra == std::string::npos || punto > barra) &&
        plataforma::AMayusculas(estructura.substr(punto)) == ".KSE")
        return estructura.substr(0, punto) + ".RFI";
    return estructura + ".RFI";
}

bool Aumenta(int opcion, Factores& f)
{
    // Forces, envelopes and stresses are tested first because their numbers also lie within 0 to
    // 6, where the last test would give them the deformation factor.
    float* factor = opcion == Esfuerzos || opcion == Envolventes ? &f.Esfuerzo
                    : opcion == Tensiones                        ? &f.Tension
                    : opcion >= 0 && opcion <= 6                 ? &f.Deformacion
                                                                 : nullptr;
    // The limit applies before doubling, so a factor of exactly 100000 still goes to 200000.
    if (!factor || *factor > 100000) return false;
    *factor *= 2;
    return true;
}

bool Disminuye(int opcion, Factores& f)
{
    float* factor = nullptr;
    float minimo = 1;
    if (opcion == Esfuerzos || opcion == Envolventes) {
        factor = &f.Esfuerzo;
        minimo = 0.0005f;
    } else if (opcion == Tensiones) {
        factor = &f.Tension;
        minimo = 0.005f;
    } else if (opcion >= 0 && opcion <= 6) {
        factor = &f.Deformacion;
    }
    // Tested before halving, so the factor can end below the minimum: a deformation factor of 1
    // goes to 0.5 and stops there.
    if (!factor || *factor < minimo) return false;
    *factor *= 0.5f;
    return true;
}

// Any number below 1 or above 10 also returns to 1, so a stray value recovers in one step.
int SiguienteHipotesis(int h) { return h >= 10 || h < 1 ? 1 : h + 1; }

int ComponenteEsfuerzo(int item, bool espacial)
{
    switch (item) {
    case 0: return 0;
    case 1: return 3;
    // The one item that depends on the structure: component 2 in space, and in the plane component
    // 4, a moment that Unidad marks with "m".
    case 2: return espacial ? 2 : 4;
    case 3: return 1;
    case 4: return 5;
    case 5: return 4;
    default: return 4;
    }
}

UnidadFuerza UnidadFuerza::De(int sistemaUnidades)
{
    return sistemaUnidades == 1 ? UnidadFuerza{" kN", 10} : UnidadFuerza{};
}

std::string TextoAyudaDeformada(const TNudo* nudo, bool cercaDelNudo, const TBarra* barra, int tramo, int hipotesis,
                                int tipo, bool espacial)
{
    std::string t;
    if (nudo) {
        // Displacements times 1000: the differences are millimetres.
        const TPunto p = nudo->PosicionDesplazada(hipotesis, tipo, 1000);
        t = "<b>Nudo : " + std::to_string(nudo->NUMERO) + "</b>";
        t += "\nDef. X : " + Numero("0.0", p.X - nudo->X) + " mm.";
        t += "\nDef. Y : " + Numero("0.0", p.Y - nudo->Y) + " mm.";
        if (espacial) t += "\nDef. Z : " + Numero("0.0", p.Z - nudo->Z) + " mm.";
    }
    // The bar is also described next to a node that is not close to the cursor, so both blocks can
    // appear in one hint.
    if ((!nudo || !cercaDelNudo) && barra) {
        t += CabeceraBarra(*barra, tramo);
        if (!TramoValido(tramo)) return t;
        // Result kind 6 serves type 0 and kind 7 the other types; the factor 1000 turns metres
        // into millimetres.
        const TValoresPuntosBarra v = barra->ValoresEnPuntos(tipo == 0 ? 6 : 7, hipotesis, 1000);
        t += " Def. = " + Numero("0.0", v.Valores[static_cast<std::size_t>(tramo)].Y) + " mm.";
    }
    // Without a node the text starts with the bar heading's blank lines, which are removed here;
    // after a node block they stay as the separation.
    if (t.rfind("\n\n", 0) == 0) t.erase(0, 2);
    return t;
}

double EsfuerzoCombinado(const TTodaLaEstructura& e, const TBarra& b, int tramo, int combinacion, int componente)
{
    if (!TramoValido(tramo)) return 0;
    const std::size_t s = static_cast<std::size_t>(tramo);
    // Outside mode 0 the combination number picks its own results, with no summing of load cases.
    if (e.DaModoCalculo() != 0) return b.ValoresEnPuntos(componente, combinacion, 1).Valores[s].Y;
    // Every load case with results, not a fixed first few.
    double suma = 0;
    if (combinacion < 0 || combinacion > MayorHipotesis) return 0;
    for (int h = 1; h <= MayorHipotesis; ++h) {
        const float c = e.Combinaciones.Tabla.Coeficiente(combinacion, h);
        // A zero coefficient skips reading the bar's results for that case. With coefficients 1.35
        // and 1.5 on forces 10 and 4 the sum is 13.5 + 6 = 19.5.
        if (c != 0) suma += c * b.ValoresEnPuntos(componente, h, 1).Valores[s].Y;
    }
    return suma;
}

std::string TextoAyudaEsfuerzos(const TTodaLaEstructura& e, const TBarra* barra, int tramo, int combinacion,
                                int componente, const UnidadFuerza& u)
{
    if (!barra) return "";
    std::string t = CabeceraBarra(*barra, tramo).substr(2);
    if (!TramoValido(tramo)) return t;
    return t + "\nEsfuerzo = " + Numero("0.0", u.Factor * EsfuerzoCombinado(e, *barra, tramo, combinacion, componente)) +
           Unidad(u, componente);
}

std::string TextoAyudaTensiones(const TBarra* barra, int tramo)
{
    if (!barra) return "";
    std::string t = CabeceraBarra(*barra, tramo).substr(2);
    if (!TramoValido(tramo)) return t;
    // Reads kind 9 for a bar with TIPOCANTOMADERA set and kind 8 otherwise, from case 1 in both.
    // The factor 100 gives a percentage: 0.85 shows as 85.0 %.
    const TValoresPuntosBarra v = barra->ValoresEnPuntos(barra->TIPOCANTOMADERA ? 9 : 8, 1, 100);
    return t + "\nIndice Tensión = " + Numero("0.0", v.Valores[static_cast<std::size_t>(tramo)].Y) + " %";
}

std::string TextoAyudaModo(const TNudo* nudo, int combinacion, bool dinamico)
{
    if (!nudo) return "";
    // Filled by reference in the position call below, which therefore has to come before the text
    // is put together.
    float giro = 0;
    const TPunto p =
        dinamico ? nudo->PosicionDinamica(combinacion, 1, giro) : nudo->PosicionPandeo(combinacion, 1, giro);
    return "<b>Nudo : " + std::to_string(nudo->NUMERO) + "</b>\nDef. X : " + Numero("0.00", p.X - nudo->X) +
           "\nDef. Y : " + Numero("0.00", p.Y - nudo->Y) + "\nGiro Z : " + Numero("0.00", giro);
}

std::string TextoAyudaEnvolventes(const TTodaLaEstructura& e, const TBarra* barra, int tramo, int componente,
                                  const UnidadFuerza& u)
{
    if (!barra) return "";
    std::string t = CabeceraBarra(*barra, tramo).substr(2);
    if (!TramoValido(tramo)) return t;
    // Both start at 0, so the envelope always includes zero: forces 3 and 5 give a maximum of 5
    // and a minimum of 0. Without combinations both stay 0.
    double maximo = 0, minimo = 0;
    for (int c = 1; c <= e.TotalCombinaciones(); ++c) {
        const double v = EsfuerzoCombinado(e, *barra, tramo, c, componente);
        maximo = std::max(maximo, v);
        minimo = std::min(minimo, v);
    }
    return t + "\nEsfuerzo Máx = " + Numero("0.0", u.Factor * maximo) + Unidad(u, componente) +
           "\nEsfuerzo Mín = " + Numero("0.0", u.Factor * minimo) + Unidad(u, componente);
}

}  // namespace Trazel3
