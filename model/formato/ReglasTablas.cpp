#include "model/formato/ReglasTablas.h"

#include "model/formato/CompruebaKSE.h"
#include "model/formato/ReconoceKSE.h"

#include <algorithm>
#include <array>

namespace kse {

namespace {

constexpr Regla Num(std::string_view k, double lo, double hi) { return {k, Forma::Real, Necesidad::Opcional, lo, hi}; }
constexpr Regla Ent(std::string_view k, double lo, double hi) { return {k, Forma::Entero, Necesidad::Opcional, lo, hi}; }
constexpr Regla Cod(std::string_view k, std::span<const int> c) {
    return {k, Forma::Codigo, Necesidad::Opcional, 0, 0, c};
}

constexpr int kTiposMaterial[] = {1, 2, 3, 4};  // steel, timber, concrete, other
constexpr int kTiposMadera[] = {0, 1, 2};       // none, glued laminated, solid

// Stresses and moduli in kp/cm², densities in kg/m³ (older libraries give t/m³:
// both fit). The bounds are well past every structural material: a yield
// stress of 20000 kp/cm² is 1960 N/mm², beyond prestressing strand; a modulus
// of 1e7 kp/cm² is that of diamond; 2000 kp/cm² is ten times the strongest timber.
constexpr double kTensionMaxima = 20000, kRoturaMaxima = 25000, kModuloMaximo = 1e7, kMaderaMaxima = 2000,
                 kDensidadMaxima = 25000;

constexpr Regla kMaterial[] = {
    Ent("CODIGO", -32768, 32767),  // the engine keeps codes in 16 bits; below 0 the entry is dropped
    {"DESCRIPCION", Forma::Texto},
    Cod("TIPOMATERIAL", kTiposMaterial),
    Cod("MATERIAL", kTiposMaterial),
    Num("MODULOELASTICIDAD", 0, kModuloMaximo),
    Num("COEFICIENTEDILATACION", 0, 0.001),
    Num("LIMITEELASTICO", 0, kTensionMaxima),
    Num("TENSIONROTURA", 0, kRoturaMaxima),
    Num("RESISTENCIACARACTERISTICAFLEXION", 0, kMaderaMaxima),
    Num("RESISTENCIACARACTERISTICATRACCION", 0, kMaderaMaxima),
    Num("RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR", 0, kMaderaMaxima),
    Num("RESISTENCIACARACTERISTICACOMPRESION", 0, kMaderaMaxima),
    Num("RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR", 0, kMaderaMaxima),
    Num("RESISTENCIACARACTERISTICACORTANTE", 0, kMaderaMaxima),
    Num("MODULOELASTICIDADCARACTERISTICO", 0, kModuloMaximo),
    Num("DENSIDAD", 0, kDensidadMaxima),
    Num("DENSIDADCARACTERISTICA", 0, kDensidadMaxima),
    Cod("TMA", kTiposMadera),
};

// Section values: areas in cm², second moments and torsion constants in cm⁴,
// moduli in cm³, radii in cm, dimensions in mm. None is below zero; the upper
// bounds are those of a section 100 m deep, so only damage reaches them.
constexpr double kDimension = 1e5, kArea = 1e5, kModulo = 1e8, kInercia = 1e10, kRadio = 1e4;
// A value the program stores without giving it a meaning: any finite single.
constexpr double kCualquiera = 3.4028234663852886e38;

constexpr Regla kColumnasPrincipales[] = {
    Num("área", 0, kArea),
    Num("inercia Iz", 0, kInercia),
    Num("módulo resistente Wz", 0, kModulo),
    Num("inercia Iy", 0, kInercia),
    Num("módulo resistente Wy", 0, kModulo),
    Num("ancho b", 0, kDimension),
    Num("radio de giro mínimo", 0, kRadio),
    Num("canto h", 0, kDimension),
    Num("espesor del alma", 0, kDimension),
    Num("módulo de torsión It", 0, kInercia),
    Num("tangente del ángulo de los ejes principales", -kCualquiera, kCualquiera),
};

constexpr Regla kColumnasExtra[] = {
    Num("canto total", 0, kDimension),
    Num("ancho del ala", 0, kDimension),
    Num("espesor del ala", 0, kDimension),
    Num("altura libre del alma", 0, kDimension),
    Num("espesor del alma", 0, kDimension),
    Num("radio de acuerdo", 0, kDimension),
    Num("módulo plástico Wpz", 0, kModulo),
    Num("módulo plástico Wpy", 0, kModulo),
    Ent("clase en compresión", 0, 9),
    Ent("clase en flexión sobre z", 0, 9),
    Ent("clase en flexión sobre y", 0, 9),
    Num("ancho del ala inferior", 0, kDimension),
    Num("espesor del ala inferior", 0, kDimension),
    Num("módulo de alabeo", 0, kCualquiera),
    Num("posición del centro de esfuerzos cortantes", -kDimension, kDimension),
    Num("posición del eje y", -kDimension, kDimension),
    Num("distancia entre almas", 0, kDimension),
    Num("valor 18", -kCualquiera, kCualquiera),
};

}  // namespace

const Regla* ReglaMaterial(std::string_view clave) {
    const auto* r = std::find_if(std::begin(kMaterial), std::end(kMaterial), [&](const Regla& g) { return g.clave == clave; });
    return r == std::end(kMaterial) ? nullptr : r;
}

std::span<const Regla> ColumnasTablaPerfiles() { return kColumnasPrincipales; }
std::span<const Regla> ColumnasTablaExtra() { return kColumnasExtra; }

std::string DatoNoValidoEnTabla(std::string_view fichero, std::size_t linea, std::string_view donde,
                                std::string_view escrito, std::string_view motivo, std::string_view cola) {
    return "Dato no válido en el fichero " + std::string(fichero) + ", línea " + std::to_string(linea) + ", " +
           std::string(donde) + ": el valor \"" + CitaDelFichero(escrito) + "\" " + std::string(motivo) + ". " +
           std::string(cola);
}

std::string ValorMaterialNoValido(std::string_view fichero, std::size_t linea, std::string_view clave,
                                  std::string_view valor) {
    const Regla* regla = ReglaMaterial(clave);
    const std::string motivo = regla ? MotivoValor(*regla, valor) : std::string();
    if (motivo.empty()) return {};
    return DatoNoValidoEnTabla(fichero, linea, "registro MATERIAL, clave " + std::string(clave), valor, motivo,
                               "Corrija la biblioteca de materiales.");
}

std::string ValorTablaNoValido(std::string_view fichero, std::size_t linea, std::string_view tamano, int campo,
                               const Regla& columna, std::string_view escrito) {
    const std::string motivo = MotivoValor(columna, escrito);
    if (motivo.empty()) return {};
    return DatoNoValidoEnTabla(fichero, linea,
                               "tamaño " + std::string(tamano) + ", columna " + std::to_string(campo) + " (" +
                                   std::string(columna.clave) + ")",
                               escrito, motivo, "Corrija la tabla de perfiles.");
}

}  // namespace kse
