/*
 * Rounds singles to text, and moves the five wind values of one bar between tables in memory and
 * that bar's record in BARVIE.
 */
#include "engine/shell/CALCULO.h"

#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <cmath>

namespace motor::CALCULO {

// Halves go towards plus infinity, also below zero: -2.5 with 0 decimals has floor -3, the
// difference 0.5 adds 1, and the text is "-2".
std::string RedondeaATexto(float valor, int16_t decimales) {
    float escala = std::pow(10.0f, static_cast<float>(decimales));
    float x = valor * escala;
    float entero = std::floor(x);
    if (x - entero >= 0.5f) entero += 1;
    std::string t = Recorta(TextoImpresion(entero / escala, 7));
    // Puts back the zero missing before the point: ".5" becomes "0.5" and "-.5" becomes "-0.5".
    if (t.starts_with(".")) t = "0" + t;
    else if (t.starts_with("-.")) t = "-0" + t.substr(1);
    return t;
}

namespace {
// Every table must hold the bar before the file is touched, as the five may differ in length.
void CompruebaTablas(const TablasViento& t, int16_t barra, Etiqueta e) {
    for (const auto& v : t)
        if (barra < 0 || static_cast<size_t>(barra) >= v.size())
            throw ErrorMotor(std::string(e.modulo), CodigoError::FueraDeRango, 0, barra);
}
}  // namespace

void LeeBARVIE(const ContextoTrabajo& c, int16_t barra, TablasViento& t) {
    Etiqueta e{"LeeBARVIE", barra};
    CompruebaTablas(t, barra, e);
    // Records count from 1 and bars from 0, so bar 0 lies in record 1.
    std::string b = LeeBloque(c.Ruta(FicheroTrabajo::BARVIE), posicion::Registro(barra + 1, kLargoViento, e),
                              kLargoViento, e);
    binario::Decodifica d(b);
    for (auto& v : t) d("VIENTO", v[barra]);
}

void GrabaBARVIE(const ContextoTrabajo& c, int16_t barra, const TablasViento& t) {
    Etiqueta e{"GrabaBARVIE", barra};
    CompruebaTablas(t, barra, e);
    binario::Codifica cod;
    for (const auto& v : t) cod("VIENTO", v[barra]);
    EscribeBloque(c.Ruta(FicheroTrabajo::BARVIE), posicion::Registro(barra + 1, kLargoViento, e), cod.bytes, e);
}

}  // namespace motor::CALCULO
