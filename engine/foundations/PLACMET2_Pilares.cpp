// Column foot, plate overhangs, number texts and the pin of a pinned base.
#include "engine/foundations/PLACMET2_Placas.h"

#include "engine/checks/sections/IMTE.h"
#include "engine/comun/IMTE_Series.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <cmath>
#include <utility>

namespace motor::PLACMET2 {

std::string S(float x) { return ServiciosShellListados::TextoNumero(x); }
// Meant for non-negative values: the character dropped from "-2.5" would be its sign, leaving
// "2.5".
std::string SinPrimero(float x) { return S(x).substr(1); }
std::string Recortado(float x) { return Recorta(S(x)); }

// Works from the floor, so 2.5 gives 2, 3.5 gives 4 and −2.5 gives −2, as the floor −3 is odd and
// moves up.
float RedondeaPar(float x) {
    const float f = std::floor(x), d = x - f;
    return (d > 0.5f || (d == 0.5f && std::fmod(f, 2.0f) != 0)) ? f + 1 : f;
}

DimensionesPilar DaDimensionesPilar(const ContextoTrabajo& c, const RegistroPlacaZapata& r) {
    DimensionesPilar d;
    const int barra = static_cast<int>(r.BARRAPATRON);
    // A bar number outside the model, or a size outside the series below, returns zeros with
    // `falta` still true, so callers must test it before using the dimensions.
    if (barra < 0 || barra >= c.generales.Barras()) return d;
    RegistroBarra b;
    COMMESUP::Leebarra(c, static_cast<int16_t>(barra), b);
    const int s = b.TAMANO;
    if (s < 0 || s >= kTamanosSerie) return d;
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    IMTE::FORTAPOM(c, DatosFuego{}, b, cp, ds);
    const IMTE::PropiedadesEstaciones p = IMTE::CalculoCaracteristicasPerfil(b, cp, ds);
    d.h = b.MENOR == static_cast<int>(r.NUDO) ? p.h[0] : p.h[kEstaciones - 1];
    d.b = cp.Ancho[s];
    // After the exchange the width is the depth at the station and the depth is the tabulated
    // Canto. A plate turned on the column exchanges them once more below.
    if (ds.Compuesta == -1 && ds.Orientacion != 0) {
        d.b = cp.Canto[s];
        std::swap(d.b, d.h);
    }
    if (r.GIRAEJESPLACAPILAR != 0) std::swap(d.b, d.h);
    d.tf = ds.EspesorAla[s];
    d.falta = !(d.b > 0 && d.h > 0);
    return d;
}

Vuelos Selecciondevueloplaca(int D, float& Lw, float L, float hc, float signoM, float n, float vaPrevio) {
    Vuelos v{vaPrevio, 0};
    if (D == 0) {
        v.va = v.vb = Lw / 2 - hc / 2000;
        return v;
    }
    Lw = 2 * (L - hc / 2000 - 0.1f);
    v.vb = L - 0.1f - hc / 1000;
    if (n > 0) {
        // The signs are compared with exactly ±1. With n > 0 and any other value of signoM, `va`
        // keeps vaPrevio.
        if ((D == 1 && signoM == -1) || (D == -1 && signoM == 1)) v.va = 0.1f;
        if ((D == 1 && signoM == 1) || (D == -1 && signoM == -1)) v.va = v.vb;
    } else {
        v.va = v.vb;
    }
    return v;
}

void BorraDatosPlaca(int n, std::vector<RegistroPlacaZapata>& r) {
    // Stops at the shorter of `n` and the vector, so a larger `n` does no harm.
    for (int i = 0; i < n && i < static_cast<int>(r.size()); ++i) {
        RegistroPlacaZapata& p = r[static_cast<size_t>(i)];
        p.DIMENSIONYPILAR = p.DIMENSIONZPILAR = p.DESPLAZAPLACA = 0;
        p.BPOPLACA = p.HPOPLACA = p.EPOPLACA = p.NRAOPLACA = p.DIAMOPLACA = p.LANCOPLACA = p.ECPLACA = 0;
        p.ALTURACARTELA = p.NRTOPLACA = p.DIAMOTPLACA = p.LANCOTPLACA = p.MODELOPLACA = p.DISTANCIAROTULA = 0;
    }
}

namespace {

// The first thickness of the list strictly above the requirement (cm), 0 when none.
float PrimerEspesorMayor(const std::vector<float>& espesores, float requerido) {
    for (float t : espesores)
        if (t > requerido) return t;
    return 0;
}

}  // namespace

ResultadoArticulada CalculaPlacaArticulada(float Ft, float fy, const std::vector<float>& diametros,
                                           const std::vector<float>& espesores, int sistemaUnidades) {
    ResultadoArticulada r;
    const float F = 1000 * Ft;  // kp
    float M = 0, Mr = 0, V = 0, Vr = 0;
    for (float d : diametros) {
        if (!(d > 0) || !(fy > 0)) continue;
        // Bearing of one column stiffener (F) and of each of two base-plate stiffeners (F/2): 1.5·t·d·fy/1.25.
        const float tc = PrimerEspesorMayor(espesores, static_cast<float>(F / (1.5f * d * fy / 1.25f)));
        // With Ft = 10, d = 4 and fy = 2500 the column stiffener needs 10000/12000 = 0.833 cm and
        // the plate's 0.417 cm. From a list 0.5, 0.8, 1 they take 1 and 0.5.
        const float tp = PrimerEspesorMayor(espesores, static_cast<float>(500 * Ft / (1.5f * d * fy / 1.25f)));
        if (tc == 0 || tp == 0) continue;  // no stiffener of the list bears on this pin
        // Pin: M = F(2tp + tc + 0.4)/8, Mr = 0.8·fy·(π d³/32)/1.25, V = F/2, Vr = 2580·A/1.25.
        const float A = static_cast<float>(3.141592654 * d * d / 4);
        // These values are declared outside the loop because the pin text needs them after it. In
        // the same example M = 10000 · 2.4 / 8 = 3000 kp·cm.
        M = F * (2 * tp + tc + 0.4f) / 8;
        Mr = 0.8f * fy * (A * d / 8) / 1.25f;
        V = F / 2;
        Vr = 2580 * A / 1.25f;
        const float x = (M / Mr) * (M / Mr) + (V / Vr) * (V / Vr);
        if (x < 1) {
            r = {true, d, tp, tc, x, {}};
            break;
        }
    }
    if (!r.encontrada || sistemaUnidades != 0) return r;
    const float R1 = Redondea(1.5f * r.s * r.d * fy / 1.25f), R2 = Redondea(3 * r.r * r.d * fy / 1.25f);
    const std::string Ftexto = Recortado(Redondea(F));
    r.textos[0] = "1.5 x " + Recortado(r.s) + " x " + Recortado(r.d) + " x " + Recortado(fy) + " / 1.25 =" +
                  Recortado(R1) + " kp." + "   >= " + Ftexto + " kp.";
    r.textos[1] = "1.5 x 2 x " + Recortado(r.r) + " x " + Recortado(r.d) + " x " + Recortado(fy) + " / 1.25 =" +
                  Recortado(R2) + " kp.   >= " + Ftexto + " kp.";
    // The interaction is cut to hundredths, so a passing 0.998 is shown as 0.99 and not as 1.
    r.textos[2] = "(" + Recortado(Redondea(M)) + "/" + Recortado(Redondea(Mr)) + ")^2 + (" + Recortado(Redondea(V)) +
                  "/" + Recortado(Redondea(Vr)) + ")^2 " + "=" + S(0.01f * std::trunc(100 * r.x)) + " < 1";
    return r;
}

}  // namespace motor::PLACMET2
