// Pictures and plot files opened as drawings: a BMP gives a point per pixel,
// a PCX points and horizontal lines for runs, an HP-GL plot the lines its pen
// drew; layers are named after the pixel value or the pen. Each importer
// builds the DXF text in memory and has the drawing reader read it; a file
// that cannot be used leaves the drawing as it was (a message says why).
#pragma once

#include "cad/core/files/Ficheros.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cad {

// The name gets the importer's extension when it has none; 1 when the
// drawing was replaced.
int IMPORTA_BMP(std::string& nombre);
int IMPORTA_PCX(std::string& nombre);
int IMPORTA_PLT(std::string& nombre);

// The same from the file's bytes; the name is for messages.
int ImportaBmp(const std::string& contenido, const std::string& nombre);
int ImportaPcx(const std::string& contenido, const std::string& nombre);
int ImportaPlt(const std::string& contenido, const std::string& nombre);

int VALOR_ABSOLUTO(int x);

// The DXF text of the import, built in memory.
struct TextoImportado {
    std::string texto = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    int entidades = 0;
};
void ESCRIBE_PUNTO_DXF(TextoImportado& t, const PUNTO_PLANO& p, const std::string& capa);
void ESCRIBE_LINEA_DXF(TextoImportado& t, const PUNTO_PLANO& a, const PUNTO_PLANO& b, const std::string& capa);
// Reads the text as the new drawing: 1, or 0 with a message and the drawing
// unchanged when it would hold more entities than a drawing can.
int LEE_IMPORTADO(TextoImportado& t, const std::string& nombre);
// Layer i gets the colour of index i mod 16 of the colour index (layer
// names are pixel values, not colours).
void COLOREA_CAPAS();

// The HP-GL instructions of a plot: mnemonic (two letters) and parameters.
struct OrdenHPGL {
    std::string mnemonico, parametros;
};
std::vector<OrdenHPGL> LEE_ORDENES_HPGL(const std::string& contenido);
// 0 PU, 1 PD, 2 PA, 3 SP, else 999.
int BUSCA_ORDEN_HPGL(const std::string& mnemonico);

}  // namespace cad
