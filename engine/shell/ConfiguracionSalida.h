// The engine's output settings: unit system and its factors, listing styles,
// listing switches and the older screen values carried through TRAZEL2.CFG of
// the tables folder and the registry.
#pragma once

#include "engine/comun/MENU1.h"
#include "engine/trabajo/CatalogoTrabajo.h"

#include <array>
#include <cstdint>
#include <string>

namespace motor {

inline std::string FicheroTrazel2() { return std::string(Ficha(FicheroTrabajo::TRAZEL2CFG).nombre); }

struct EstiloTexto {
    std::string fuente;
    float tamano = 0;
};

struct ConfiguracionSalida {
    int16_t SistemaUnidades = 0;
    std::array<float, 5> FactoresUnidades{1, 1, 1, 1, 1};
    std::string UnidadTension = "kp/cm2", UnidadFuerza = "t";

    // Lines 1 to 17: the colours of the old text screen.
    std::array<std::array<int32_t, 2>, 17> colores{};
    // Lines 18 to 21 and 27, 29, 32: carried through unchanged.
    std::string texto18;
    int32_t valor18 = 0;
    int16_t conmutador19a = 0, conmutador19b = 0;
    int32_t entero19 = 0;
    int16_t conmutador19d = 0;
    int16_t valor20 = 5;
    int16_t valor21 = 0;
    std::array<int16_t, 4> conmutadores27{};
    int32_t conmutador27e = 0;
    std::array<int16_t, 2> conmutadores27f{};
    float real27 = 0;
    std::array<int16_t, 3> valores29{};
    std::array<int16_t, 2> valores32{};

    // "Grande", "Mediana", "Pequena" and the Greek font.
    std::array<EstiloTexto, 3> estilos{EstiloTexto{"Arial", 16}, EstiloTexto{"Arial", 12}, EstiloTexto{"Arial", 8}};
    std::string fuenteGriega = "Symbol";
    int16_t SalidaPorImpresora = 0;  // -1 on, 0 off
    int16_t SalidaPorFichero = -1;
    int16_t Espacial = 0;            // the run's spatial flag, written to the file
    float escala = 5;
};

namespace MENU1 {

// Sets the unit system's factors and unit texts. The engine never saves the
// unit system: the command line's serves its run only (ContextoTrabajo).
void AplicaSistemaUnidades(ConfiguracionSalida& s, int16_t sistema);
// Reads TRAZEL2.CFG and the registry values. The spatial flag keeps its value.
void LeeTrazelCFG(const ContextoTrabajo& c, ConfiguracionSalida& s);
// The text of TRAZEL2.CFG for these settings (the installation's default file
// is this text of a default ConfiguracionSalida).
std::string TextoTrazelCFG(const ConfiguracionSalida& s);

}  // namespace MENU1
}  // namespace motor
