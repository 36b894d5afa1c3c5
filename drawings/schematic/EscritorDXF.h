// DXF entity writer shared by the schematic and the node detail drawings:
// single R12 entities as group-code text (each group code and each value on
// a line of its own, lines ended CR LF, reals with a decimal point), and the
// drawing state that every entity reads. The callers write the HEADER,
// TABLES and BLOCKS sections and the ENTITIES frame themselves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/geometria/EscritorDXF.h"
#include "model/geometria/Punto.h"

struct ParametrosEstructura;
struct RegistroBarraEsquema;

// The bytes of a DXF file being written, kept in memory and put on disk whole.
class TFicheroDXF {
public:
    // One line; CR LF is added.
    void Linea(std::string_view texto);
    // A group-code line and its value line.
    void Grupo(std::string_view codigo, std::string_view valor);
    // Another file's bytes after these.
    void Anade(const TFicheroDXF& otro) { texto_ += otro.texto_; }
    const std::string& Texto() const { return texto_; }
    // Writes the file through a temporary name renamed over it; false on failure.
    bool Graba(const std::string& ruta) const;

private:
    std::string texto_;
};

namespace EscritorDXF {

// Drawing state: set by each driver before it draws, read by every entity.
extern std::string CapaLineas;   // line work, circles, arcs, bar inserts
extern std::string CapaTextos;   // centred texts without a layer, titles
extern std::string CapaPuntos;   // points
extern std::string CapaBloques;  // node and hinge inserts
extern float AlturaTexto;
extern float EscalaNudo;          // X and Y scale of block NUDO
extern float EscalaArticulacion;  // of block ARTI
extern float EscalaCargas;        // of blocks COAC..., and the load scale of the drawing library
// World window of the drawing; not read by the entity routines.
extern float XMinimo, YMinimo, XMaximo, YMaximo;

// "%f": fixed notation, six decimals. "%g": six significant digits, exponent
// form from 1e6 upward. Always with a decimal point.
std::string FormatoF(double v);
std::string FormatoG(double v);
// The single real written with "%g" into the buffer.
void FormateaRealG(float v, std::string& buffer);

// The HEADER (release 12, code page 1252, the texts' bytes) and the TABLES
// of a drawing: the continuous line type and one layer for each name, in its
// order, coloured 1, 2, 3 … ("0" keeps white).
void EscribeCabeceraCapasDXF(TFicheroDXF& f, const std::vector<std::string>& capas);

void EscribeLineaDXF(TFicheroDXF& f, TPunto P1, TPunto P2);
void EscribeLineaTipoDXF(TFicheroDXF& f, TPunto P1, TPunto P2, const std::string& tipoLinea);
void EscribeLineaCapaDXF(TFicheroDXF& f, TPunto P1, TPunto P2, const std::string& capa);
void EscribeCirculoDXF(TFicheroDXF& f, TPunto centro, float radio);
void EscribeArcoDXF(TFicheroDXF& f, TPunto centro, float radio, float anguloInicial, float anguloFinal);
void EscribePuntoDXF(TFicheroDXF& f, TPunto P);
// Centred on P along the angle; an empty layer writes CapaTextos.
void EscribeTextoCentradoDXF(TFicheroDXF& f, TPunto P, float angulo, const std::string& texto,
                             const std::string& capa);
void EscribeTextoDXF(TFicheroDXF& f, TPunto P, float angulo, const std::string& texto, const std::string& capa);
// Deletes the leading blanks of the caller's text, then writes it.
void EscribeTextoSinBlancosDXF(TFicheroDXF& f, TPunto P, float angulo, std::string& texto, const std::string& capa);
// Inside a block definition.
void EscribeDefinicionAtributoDXF(TFicheroDXF& f, const std::string& etiqueta, float valorDefecto, int indicadores);
// The layer is named by a number ("0", or a load case).
void EscribeAtributoDXF(TFicheroDXF& f, const std::string& etiqueta, const std::string& valor, int capa, TPunto P,
                        int indicadores);
void InsertaBloqueNudoDXF(TFicheroDXF& f, int nudo, TPunto P);
// A BARRA[hinge] insert stretched from P1 to P2 with its nine attributes, or a
// plain line when the options ask for no bar blocks.
void InsertaBloqueBarraDXF(TFicheroDXF& f, int barra, const RegistroBarraEsquema& registro, TPunto P1, TPunto P2,
                           const ParametrosEstructura& opciones);
// Block "COAC" + the code padded with zeros to three digits.
void InsertaBloqueCoaccionDXF(TFicheroDXF& f, TPunto P, int codigo, float angulo);
void InsertaBloqueArticulacionDXF(TFicheroDXF& f, TPunto P, int nudo1, int nudo2);

// "COAC" + the support code padded to three digits (COAC011, COAC111).
std::string NombreBloqueCoaccion(int codigo);
// "BARRA", followed by the hinge code when it is not 0.
std::string NombreBloqueBarra(int articulacion);

}  // namespace EscritorDXF
