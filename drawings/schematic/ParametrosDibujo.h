// What the schematic and the node detail drawings are told to draw: their
// switches, the DXF settings of BRISVAN.CFG and the option words, and the
// colour table of TRAZEL2.CFG.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "drawings/schematic/Cadenas.h"
#include "model/Unidades.h"

// The switches of a drawing (0 off, 1 on) and four layer names of BRISVAN.CFG.
struct ParametrosEstructura {
    std::uint8_t Numeracion = 0;        // node and bar numbers (always on in DXF)
    std::uint8_t Deformada = 0;         // "def": deformed shape of the current load case
    std::uint8_t EscalaIgual = 0;       // equal scales in X and Y
    std::uint8_t SalidaDXF = 0;         // "dxf", "hipdxf": into the DXF file, not the picture
    std::uint8_t PorHipotesis = 0;      // "hip", "hipdxf": one DXF panel per load case
    std::uint8_t DibujaTodo = 0;        // "todo": also bars and nodes not in use
    std::uint8_t CargasSinFlechas = 0;  // distributed loads without their inner arrows
    std::uint8_t SoloNudos = 0;         // "sn": no bars
    std::uint8_t BloquesBarras = 0;     // bars as BARRA inserts instead of lines
    std::uint8_t Cargas = 0;            // "car": loads of the current load case
    std::uint8_t Fijos = 0;             // "fij": kept, nothing reads it
    // The user's unit system: load labels in t or kN as the grids show them.
    TUnidades Unidades{0};
    std::string CapaDibujo, CapaPuntosDibujo, CapaTextoDibujo, CapaRayado;
};

// The six scales and seven layer names of a drawing, in the order of BRISVAN.CFG.
struct AjustesDibujo {
    float AlturaTexto = 0.1f;         // "ft"
    float EscalaCargas = 1;           // "fc"
    float EscalaNudo = 1;             // "en"
    float TamanoCoaccion = 1;         // "fe"
    float EscalaArticulacion = 1;     // "fa"
    float EscalaDeformada = 1;        // "fd"
    std::string CapaLineas = "0";     // drawing layer
    std::string CapaRayado = "0";     // hatching layer
    std::string CapaTextos = "0";     // "ct"
    std::string CapaTextoNudos = "0"; // "ct"
    std::string CapaTextoBarras = "0";// "ct"
    std::string CapaPuntos = "0";     // "cc"
    std::string CapaBloques = "0";    // "cn"
};

// The layers a drawing may use, each once; entry 0 is the empty name and
// takes no part. NumeroCapas is the index of the last entry.
struct TablaCapasDibujo {
    std::vector<std::string> Capas{""};
    int NumeroCapas = 0;
};

// Everything LeeParametrosDibujo fills besides the switches.
struct ResultadoParametros {
    TablaCapasDibujo TablaCapas;
    std::string NombreDibujo;   // preset by the caller (the schematic: "H.DXF")
    int PrefijoTipoCarga = 0;   // 1 by "ic": load type code before every load label
};

// BRISVAN.CFG of the tables folder over the caller's settings (a missing file
// keeps them), then the option words 1..Cuenta; builds the layer table for n
// load cases. Switches are only ever set to 1. The words are compared in
// lower case, but names taken from them (layers, the drawing name) keep the
// case they were given; "fd" counts only at a word's start.
void LeeParametrosDibujo(const CADENAS& palabras, int numeroHipotesis, ResultadoParametros& resultado,
                         AjustesDibujo& ajustes, ParametrosEstructura& parametros);
// The same reading BRISVAN.CFG from the given tables folder (ending with "/").
void LeeParametrosDibujo(const std::string& carpetaTablas, const CADENAS& palabras, int numeroHipotesis,
                         ResultadoParametros& resultado, AjustesDibujo& ajustes, ParametrosEstructura& parametros);

// The layer table: "", "0", drawing, hatching, text, point and symbol layers,
// then "1".."n"; repeated names removed as the drawings always did (the last
// entry replaces a repeat, and the search starts again).
TablaCapasDibujo ConstruyeTablaCapas(const AjustesDibujo& ajustes, int numeroHipotesis);

// Puts the settings into the drawing state of the entity writer and the
// drawing library.
void AplicaAjustesDibujo(const AjustesDibujo& ajustes);

// Colours of the schematic: 17 entries (first colour: lines; second: texts).
// Entries 1-9 loads of load cases 1-9, 10 bars, 11 node numbers, 13 hinges, 14 supports.
struct ParColores {
    int Primero = 1, Segundo = 1;
};
using TablaColoresEsquema = std::array<ParColores, 17>;
inline constexpr char FicheroColoresEsquema[] = "TRAZEL2.CFG";
// The first 17 lines of TRAZEL2.CFG in the tables folder; without the file
// entry 0 is (0, 0) and the others (1, 1). A short file keeps the defaults of
// the lines it lacks.
TablaColoresEsquema LeeColoresEsquema(const std::string& carpetaTablas);
