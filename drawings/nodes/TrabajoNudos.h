// Work records and tables of the node detail drawings: the bars and base
// plates by number, the footings, the node points and the bars meeting at a
// node. They are held in memory for one drawing (nothing is left behind in
// the current folder) and grow with the data; every access by number is
// checked and a bad one is a located error that drops the drawing only.
#pragma once

#include "model/geometria/Punto.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace DetallesNudos {

// An error that ends one node drawing (bad data, a record out of range); the
// program that asked for the drawing shows it and goes on. The text is Spanish.
class EErrorDibujoNudos : public std::runtime_error {
public:
    explicit EErrorDibujoNudos(const std::string& texto) : std::runtime_error(texto) {}
};

// One bar as the node drawings use it (lengths in metres unless marked).
struct RegistroBarraNudo {
    int NudoI = 0, NudoJ = 0;   // node numbers of end 1 and end 2
    TPunto Extremo[3];          // end points 1 and 2; [0] not used
    std::string Seccion;        // empty: no bar with this number
    int CantoMm = 0;            // section depth in millimetres
    float LPLATAB[3] = {};      // cover plate length at end 1, 2
    float APLATAB[3] = {};      // cover plate width
    float EPLATAB[3] = {};      // cover plate thickness
    float LARGOPRESILLA = 0, ALTOPRESILLA = 0, ESPESORPRESILLA = 0;  // battens, mm
    float SEPPRES = 0;          // batten spacing, as given
    float EspesorAla = 0;       // flange thickness
    float CantoTotal = 0;       // section depth plus the separation of the profiles
    float SEPPERF = 0;          // separation of the two profiles of a built-up bar
    int Clase = 0;              // drawing class: 1 column, 2 beam, 3 and above other bars
    int TIREF[3] = {};          // end reinforcement at end 1, 2: 0 none, 1 cover plate, 2 knife plate, 3 variable section
};

// One base plate (lengths in metres).
struct RegistroPlacaNudo {
    int Nudo = 0;
    float Ancho = 0, Largo = 0, Espesor = 0;
    float Cartela1 = 0;         // fixed: stiffener height; pinned: height of the column lug
    float Cartela2 = 0;         // fixed: stiffener thickness; pinned: pin diameter
    float AnclajesPrincipales = 0, DiametroPrincipal = 0;
    std::uint8_t CodigoPrincipal = 0;  // last digit of the main anchor field; 1 adds " + a. 80.8"
    int EspesorCartelasPilarMm = 0;    // pinned: thickness of the column's lugs
    int EspesorCartelasPlacaMm = 0;    // pinned: thickness of the base plate's lugs
    float LargoPrincipal = 0;
    float AnclajesTransversales = 0, DiametroTransversal = 0, LargoTransversal = 0;
    int Articulada = 0;         // 1: pinned base plate
};

// One footing, its eight values as read: length, width, depth below the
// node, eccentricity, then the areas (m²) of the lower longitudinal, upper
// longitudinal, lower transverse and upper transverse reinforcement.
struct RegistroZapataNudo {
    int Nudo = 0;
    float Largo = 0, Ancho = 0, Canto = 0, Descentramiento = 0;
    float AInfLon = 0, ASupLon = 0, AInfTrn = 0, ASupTrn = 0;
};

// 4 and 5 (upper and lower chords) are drawn as beams.
int ClaseDibujoBarra(int clase);

// A bar-end entry: bar number + 0.1 × end.
float EntradaExtremo(int barra, int extremo);
int BarraDeEntrada(float v);     // truncated toward zero
int ExtremoDeEntrada(float v);   // trunc(fraction × 10 + 0.1)

// The bars by number. Reading a number that was never written is an error
// naming it; numbers between written ones read as empty bars.
class AlmacenBarras {
public:
    void Graba(int i, const RegistroBarraNudo& r);
    RegistroBarraNudo Lee(int i) const;
    // The same without a copy, for the scans of every bar at every node.
    const RegistroBarraNudo& Registro(int i) const;
    bool Existe(int i) const;   // a bar with a section at that number
    int Tamano() const { return static_cast<int>(barras_.size()); }
    void Vacia(int n);          // n empty records, numbers 0 to n − 1

private:
    std::vector<RegistroBarraNudo> barras_;
};

// Everything the readers produce for one drawing.
struct DatosNudos {
    std::vector<TPunto> puntos;                 // node point table, by node number
    AlmacenBarras barras;
    std::vector<RegistroPlacaNudo> placas;      // in file order; placas[0] is placa 1
    std::vector<RegistroZapataNudo> zapatas;    // in file order; zapatas[0] is footing 1
    int BMax = 0;                               // highest bar number read

    // The node's point; (0, 0, 0) for a number without one.
    TPunto Punto(int nudo) const;
    // Sets the node's point, growing the table.
    void FijaPunto(int nudo, const TPunto& p);
};

// Largest node or bar number a data file may give: the tables grow up to it.
inline constexpr int kNumeroMaximo = 1'000'000;

}  // namespace DetallesNudos
