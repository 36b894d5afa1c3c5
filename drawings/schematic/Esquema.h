// The schematic of a plane structure: its preparation from a structure file
// and the option words, the drawing of bars, numbers, supports, hinges, loads
// and deformed shape on a picture or into a DXF file, and the DXF file
// itself. No window here: the schematic window (a Qt target) holds one of
// these and paints it on its picture; the main window writes the DXF file
// with no window at all.
#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawings/schematic/Cadenas.h"
#include "drawings/schematic/DibujoEsquema.h"
#include "drawings/schematic/EscritorDXF.h"
#include "drawings/schematic/ParametrosDibujo.h"
#include "drawings/schematic/RegistrosEsquema.h"

class TTodaLaEstructura;

// A schematic that cannot be drawn: the message says why (Spanish); the
// drawing is dropped, the program goes on.
class EErrorEsquema : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One node of the drawing.
struct NudoEsquema {
    double X = 0, Y = 0, Z = 0;
    int Coaccion = 0;  // restraint code, digits X, Y, rotation
    int EnUso = 0;     // 1 when a drawn bar ends here
};

// One load block of a DXF file: what its insert and attributes carry.
struct BloqueCargaEsquema {
    int Nudo1 = 0, Nudo2 = 0;
    int Barra = -9999;  // −9999 for a node load
    int Tipo = 0, Hipotesis = 0;
    float Intensidad = 0, Angulo = 0, Distancia = 0, Longitud = 0;
};

class TEsquema {
public:
    TEsquema();
    ~TEsquema();

    // The preparation pass: reads the structure named by the word
    // "NOMBREKSE=", the settings and the words, the engine's displacement
    // results when they are there; EErrorEsquema when the structure cannot
    // be drawn (a bar on a node that does not exist ...).
    void Prepara(const CADENAS& palabras);
    // The same on a structure already in memory, which the schematic takes.
    void Prepara(const CADENAS& palabras, std::unique_ptr<TTodaLaEstructura> estructura, const std::string& nombreKSE);

    // The DXF file that the words ask for: NombreDibujo with ".dxf" when its
    // last component has no "."; a name without folder lies beside the structure.
    std::string RutaDXF() const;
    // The whole DXF file, in memory.
    std::string TextoDXF();
    // Writes it; EErrorEsquema when the file cannot be written.
    void GrabaDXF(const std::string& ruta);

    // Drawing passes: on the picture, or into the file when SalidaDXF is on.
    void DibujaEstructura(TImagenEsquema* imagen, TFicheroDXF* f, int h);
    void DibujaCargas(TImagenEsquema* imagen, TFicheroDXF* f, int h);
    // A whole redraw of the picture: structure, then the loads of the current case.
    void Dibuja(TImagenEsquema& imagen);

    // World coordinates of a point under the view's rotations (degrees).
    TPunto ProyectaPuntoEsquema(double x, double y, double z) const;
    // The world window over the nodes in use, with its margins.
    void CalculaLimites();

    // True when the engine's node and bar displacements were read.
    bool HayDeformada() const { return !desplazamientos_.empty() && !deformadas_.empty(); }
    // Node j as drawn (under the view's rotations).
    TPunto PuntoNudo(int j) const;
    // Node j displaced for load case h (h ≥ 1).
    TPunto PuntoDesplazado(int j, int h) const;

    // --- state (the window reads and changes it) ---
    std::unique_ptr<TTodaLaEstructura> Estructura;
    std::string NombreKSE;
    std::string Titulo;  // "Trazel - " + the name
    int NumeroBarras = 0, NumeroNudos = 0, NumeroHipotesis = 0;
    std::vector<NudoEsquema> TablaNudos;
    std::vector<RegistroBarraEsquema> TablaBarras;
    std::vector<float> Acumulador;
    TablaColoresEsquema ColoresEsquema{};
    std::vector<int> HipotesisConCargas;      // [0] always 1
    std::vector<int> UltimaCargaHipotesis;    // last load block of each case
    std::vector<RegistroCargaEsquema> Cargas; // [0] unused; bar loads, then node loads
    int NumeroCargasBarras = 0, NumeroCargasNudos = 0;
    std::vector<BloqueCargaEsquema> BloquesCarga;  // [0] unused
    int NumeroBloquesCarga = 0;
    ParametrosEstructura Opciones;
    AjustesDibujo Ajustes;
    ResultadoParametros Resultado;
    float GiroX = 0, GiroY = 0, GiroZ = 0;
    int HipotesisActual = 1;
    float FactorAspecto = 1;
    float TamanoArticulacion = 0.2f;  // hinge circles and rollers: S times this

    // The last load case that may be drawn (the size of the case table).
    int UltimaHipotesis() const { return static_cast<int>(HipotesisConCargas.size()) - 1; }
    // Puts the settings back into the shared drawing state (before a pass).
    void AplicaEstado() const;

private:
    // DESPN: per node, per load case (1..n): dx, dy, rotation.
    std::vector<std::vector<std::array<float, 3>>> desplazamientos_;
    // DESPB: [h][b] → 21 deflections (empty when the file gave none).
    std::vector<std::vector<std::vector<float>>> deformadas_;

    void PreparaComun(const CADENAS& palabras);
    void CargaDatosEsquema();
    void LeeDeformadas(const std::string& carpetaProyectos, int portico);
    void DibujaArticulaciones(TImagenEsquema* imagen, TFicheroDXF* f);
    void DibujaDeformadaBarra(TImagenEsquema* imagen, TFicheroDXF* f, int b, int h, TPunto P1, TPunto P2, int color,
                              bool discontinua);
    void DibujaCotasEsquema(TFicheroDXF& f);
    void EscribeCabeceraDXF(TFicheroDXF& f);
    void EscribeBloquesBarrasDXF(TFicheroDXF& f);
    void EscribeBloquesCoaccionDXF(TFicheroDXF& f);
};

// The support code with every digit 2 turned into 1.
int NormalizaCoaccion(int codigo);
// The symbol angle of a support code (111: 90, 10 and 11: 180, others 0).
float AnguloCoaccion(int codigo);

// The main window's option text for the schematic of a structure file: DXF,
// one panel per load case, load type codes, the drawing named after the file
// with "Esquema" in place of its extension (blanks as "|"), and the file.
std::string OpcionesEsquemaEstructura(const std::string& rutaKSE);
// The DXF file those words name: the structure file with "Esquema.dxf" in
// place of its extension.
std::string FicheroEsquemaEstructura(const std::string& rutaKSE);
// Prepares the schematic from an option text (an empty text gives no words)
// and, when the words ask for DXF output, writes the file. A failure is
// shown to the user in Spanish and gives false; the program goes on.
bool GeneraEsquema(TEsquema& esquema, const std::string& opciones);
