// How the structure viewer draws: colour table, font, symbol sizes, symbol
// scale factors, bar display type and annotation switches, kept in the
// registry store under \Software\Ferrisca\RizivOZU.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// A colour 0x00BBGGRR (red in the low byte); some defaults use all four bytes.
using TColor = std::uint32_t;

// Colour 1 is that of the drawn element, colour 2 that of its texts.
struct TParColores {
    TColor Color1 = 0;
    TColor Color2 = 0;
};

// Entries of the colour table: 0 background, 1 to 9 load cases, 10 bars,
// 11 nodes, 13 hinges, 14 supports, 15 beta-angle indicator.
inline constexpr int NumeroColores = 17;
using TTablaColores = std::array<TParColores, NumeroColores>;

class TTrazelRizivOZU {
public:
    // Empty font, no grid, then the stored settings (Lee).
    TTrazelRizivOZU();
    // Every member zero: a viewer that reads no stored settings sets its own.
    struct SinRegistro {};
    explicit TTrazelRizivOZU(SinRegistro) {}

    // Every stored member from the registry store, with the defaults for
    // what is missing and the repairs of sizes and factors. Always true.
    bool Lee();
    // Every stored member to the registry store; failures are ignored.
    void Graba() const;

    TTablaColores Colores{};
    std::string FuenteTexto;
    int FuenteTamano = 0;
    float EspaciadoRejilla = 0;  // set by the main window; not stored
    bool Escala = false;
    bool MostrarRejilla = false;  // set by the main window; not stored
    int TamanoNudos = 0;
    int TipoVisualizacion = 0;
    bool NumeracionNudos = false;
    bool NumeracionBarras = false;
    bool MostrarTextoSeccionesBarras = false;
    bool DibujoCargas = false;
    bool DibujaCargasNudos = false;
    bool NumeracionCargas = false;
    bool NumeracionCargasNudos = false;
    bool MostrarGruposBarras = false;
    bool MostrarBetaBarras = false;
    float FactorCoacciones = 0;
    float FactorCargas = 0;
    int TamanoArticulacionesBarras = 0;
    int TamanoBetaBarras = 0;
};
