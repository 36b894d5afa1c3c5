#include "engine/trabajo/LecturaNumeros.h"

#include "engine/trabajo/TextoTrabajo.h"

namespace motor::MENU1 {

namespace {
// The last value read; one per process, as the engine keeps it.
UltimoValor ultimo;
}  // namespace

double ConvierteANumero(std::string& t) {
    size_t coma = t.find(',');
    if (coma != std::string::npos) t[coma] = '.';
    return LeeNumero(t);
}

double DaValorNumerico(std::string_view texto) {
    ultimo.texto = std::string(texto);
    std::string copia = ultimo.texto;
    ultimo.valor = ConvierteANumero(copia);
    return ultimo.valor;
}

double DaValorNumerico(float v) { return DaValorNumerico(TextoImpresion(v, 7)); }
double DaValorNumerico(double v) { return DaValorNumerico(TextoImpresion(v, 15)); }

const UltimoValor& UltimoValorLeido() { return ultimo; }

}  // namespace motor::MENU1
