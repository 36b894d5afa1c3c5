/*
 * Converts the hall's text cells into the numeric record the hall-data form works on, and the
 * accepted record back into text. Registro reads each cell through Numero, Letra or a table lookup
 * and turns what it cannot use into 0. AplicaRegistro goes the other way and stops at the first
 * coded field without a valid choice. Both directions share kCodigos, so a letter and its code
 * always match. No state is kept between calls; the caller owns the cells and the roof weight.
 */
#include "engine/loads/building/CeldasNave.h"

#include "model/norma/AccionesAE.h"
#include "model/norma/CorreaAcero.h"
#include "engine/shell/InformeErrores.h"
#include "engine/comun/MENU1.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

namespace motor::CeldasNave {

namespace {

// The letters of one coded cell, code k at position k - 1, and the box of an unknown one.
struct Codigos {
    int celda;
    std::string_view letras;
    const char* error;
    const char* nombre;  // as the refusal names the field
};
// The row order must match the pointer list in Registro and the value list in AplicaRegistro,
// which pair with it by index. Reordering letters changes the codes the form sees. The literal
// "\xE1" "fica" is split because a hex escape would otherwise take the following "f" as another
// digit.
constexpr Codigos kCodigos[] = {
    {kZona, "WXYZABC", "Error WXYZ", "la zona e\xF3lica (ZONAEOLICA)"},
    {kSituacion, "NE", "Error NE", "la situaci\xF3n topogr\xE1" "fica"},
    {kHuecos, "SPM", "Error SPM", "los huecos de la nave (HUECOS)"},
    {kPosicion, "ITF", "Error ITF", "la posici\xF3n del p\xF3rtico"},
};

// An empty cell gives 0 silently; an unknown letter gives 0 after the box. For the zone, "y"
// becomes 'Y', found at position 2, so the code is 3.
int32_t Codigo(const Celdas& c, const Codigos& k) {
    const char l = Letra(c, k.celda);
    if (l == 0) return 0;
    const size_t p = k.letras.find(l);
    if (p == std::string_view::npos) {
        MENU1::MuestraAviso(k.error);
        return 0;
    }
    return static_cast<int32_t>(p + 1);
}

// Integer fields take the nearest integer, halves to the even one.
int32_t Entero(float v) {
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(static_cast<double>(v));
    // Written as a negated comparison so that NaN, which fails every comparison, also ends as 0
    // and never reaches the cast.
    if (!(std::fabs(r) <= std::numeric_limits<int32_t>::max())) return 0;
    return static_cast<int32_t>(r);
}

std::string TextoEntero(int32_t v) { return TextoNumero(static_cast<float>(v)); }

}  // namespace

std::string& Celda(Celdas& c, int k) { return c[static_cast<size_t>(k - 1)]; }
const std::string& Celda(const Celdas& c, int k) { return c[static_cast<size_t>(k - 1)]; }

float Numero(const Celdas& c, int k) {
    return static_cast<float>(MENU1::DaValorNumerico(std::string_view(Celda(c, k))));
}

std::string TextoNumero(float v) { return TextoImpresion(v, 7); }

char Letra(const Celdas& c, int k) {
    const std::string t = Recorta(Celda(c, k));
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // accented characters can give.
    return t.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
}

RegistroCargasNorma Registro(const Celdas& c, float pesoCubierta) {
    RegistroCargasNorma r;
    r.materialCorrea = Entero(Numero(c, kMaterial));
    r.tipoSeccion = Entero(Numero(c, kTipoSeccion));
    r.separacion = Numero(c, kSeparacion);
    r.luzApoyos = Numero(c, kLuzApoyos);
    r.flecha = Entero(Numero(c, kFlecha));
    // The main program's "Sujeta" (1000) is the form's held purlin.
    r.tirantillas = norma::correa::TirantillasCorrea(Entero(Numero(c, kTirantillas)));
    r.vanos = Entero(Numero(c, kVanos));
    r.alturaCumbrera = Numero(c, kAlturaCumbrera);
    r.angulo = Numero(c, kAngulo);
    r.alturaParedes = Numero(c, kAlturaParedes);
    r.luz = Numero(c, kLuz);
    r.pesoCubierta = pesoCubierta;
    r.altitud = Entero(Numero(c, kAltitud));
    r.aspereza = norma::GradoAspereza(Celda(c, kAspereza)).value_or(0);
    const std::string nieve = Recorta(Celda(c, kZonaNieve));
    // Exactly one digit counts: "3" gives 3, while "12", "8" or a name gives 0.
    r.zonaNieve = nieve.size() == 1 && nieve[0] >= '1' && nieve[0] <= '7' ? nieve[0] - '0' : 0;
    int32_t* codigos[] = {&r.zona, &r.situacion, &r.huecos, &r.posicion};
    for (size_t i = 0; i < 4; ++i) *codigos[i] = Codigo(c, kCodigos[i]);
    return r;
}

// Cells and pesoCubierta are written as it goes, so on a refusal both are already partly changed.
std::string AplicaRegistro(const RegistroCargasNorma& r, Celdas& c, float& pesoCubierta) {
    Celda(c, kMaterial) = TextoEntero(r.materialCorrea);
    Celda(c, kTipoSeccion) = TextoEntero(r.tipoSeccion);
    Celda(c, kSeparacion) = TextoNumero(r.separacion);
    Celda(c, kLuzApoyos) = TextoNumero(r.luzApoyos);
    Celda(c, kFlecha) = TextoEntero(r.flecha);
    Celda(c, kTirantillas) = TextoEntero(r.tirantillas);
    Celda(c, kVanos) = TextoEntero(r.vanos);
    Celda(c, kAlturaCumbrera) = TextoNumero(r.alturaCumbrera);
    Celda(c, kAngulo) = TextoNumero(r.angulo);
    Celda(c, kAlturaParedes) = TextoNumero(r.alturaParedes);
    Celda(c, kLuz) = TextoNumero(r.luz);
    pesoCubierta = r.pesoCubierta;
    Celda(c, kPesoCubierta) = TextoNumero(r.pesoCubierta);
    Celda(c, kAltitud) = TextoEntero(r.altitud);
    if (r.aspereza >= 1 && r.aspereza <= 5) Celda(c, kAspereza) = norma::NombreGrado(r.aspereza);
    if (r.zonaNieve >= 1 && r.zonaNieve <= 7) Celda(c, kZonaNieve) = std::to_string(r.zonaNieve);
    const int32_t codigos[] = {r.zona, r.situacion, r.huecos, r.posicion};
    for (size_t i = 0; i < 4; ++i) {
        const Codigos& k = kCodigos[i];
        const bool valido = codigos[i] >= 1 && codigos[i] <= static_cast<int32_t>(k.letras.size());
        // The topographic situation does not enter the wind (the roughness degree
        // does) and the form does not show it: without a choice its cell stays as it was.
        if (!valido && k.celda == kSituacion) continue;
        if (!valido) return k.nombre;
        // Inverse of Codigo: zone code 5 takes index 4, the letter 'A'.
        Celda(c, k.celda) = std::string(1, k.letras[static_cast<size_t>(codigos[i] - 1)]);
    }
    return {};
}

}  // namespace motor::CeldasNave
