// Drawing files: DXF R12 for other programs and the program's own QXF (the
// same layout with phases, pen widths and two entity types of its own).
// Lines end in CR LF when written and in CR LF or LF when read.
#pragma once

#include "cad/core/entities/Entidades.h"
#include "cad/core/files/Coloresautocad.h"
#include "cad/core/files/Ultimas.h"

#include <functional>
#include <string>
#include <string_view>

namespace cad {

// ---- Values as the files write them -----------------------------------------

// Fixed point with six decimals ("%f").
std::string TextoFijo(double x);
// The shortest text that reads back as the same 64-bit or 32-bit value.
std::string TextoExacto(double x);
std::string TextoExacto32(float x);
// Twelve significant digits, for values computed on writing (the ends and
// bulges of polyline arcs), so that a save of a read file gives the same text.
std::string TextoCalculado(double x);

// ---- Writer -------------------------------------------------------------------

// The name a drawing is saved under: ".QXF" appended when the last path
// component has no "."; whether it is written with the QXF additions (the last
// component, upper-cased, contains ".QXF").
std::string NombreGrabacion(const std::string& nombre);
bool EsNombreQXF(const std::string& nombre);

// The whole file text of the current drawing (1: QXF, else DXF). Polylines
// whose ends meet are closed in the drawing as they are written.
std::string TextoDibujo(int formatoPropio);
// HEADER, TABLES and BLOCKS, up to the ENDSEC of BLOCKS.
void GRABA_CABECERA_DXF(int formatoPropio, std::string& salida, DIBUJO& d);
// A file written beside its place and renamed over it: 'produce' hands the
// bytes, in pieces, to the writer it is given (a false from either stops the
// write). False, with any old file untouched, when anything failed; then
// 'error' (when given) holds the system's error number of the failed step, or
// 0 when the producer stopped.
using EscritorPartes = std::function<bool(std::string_view parte)>;
bool GrabaFicheroPorPartes(const std::string& fichero, const std::function<bool(const EscritorPartes&)>& produce,
                           int* error = nullptr);
// The same with the whole file in one text.
bool GrabaFicheroEntero(const std::string& fichero, const std::string& bytes, int* error = nullptr);
// Why a write failed, in words for the user ("no hay permiso para escribir en su carpeta").
std::string MotivoFalloEscritura(int error);
// Writes the current drawing; 1, or 0 with "El fichero <name> no pudo
// guardarse: <why>" and any old file of that name untouched.
int SALVA_DIBUJO(const std::string& nombre);

// ---- Reader -------------------------------------------------------------------

// Reads the file into a new drawing and puts it in place of the current one:
// 1; 0 with the current drawing untouched when the name is empty, the file is
// missing ("Fichero no existente"), a binary DXF or not a drawing (a message
// says why). An empty file, or one cut before its EOF, is read as far as it
// goes and said so; one message also lists the types passed over and what was
// drawn in plan. A name without extension gets ".dxf" in the caller's text.
int LEE_DIBUJO(std::string& nombre);
// The same from a text in memory; 'dxf' chooses the colour rule of group 62.
int LEE_DIBUJO_TEXTO(std::string_view contenido, bool dxf, const std::string& nombreMensajes);

// Coordinates and sizes beyond this are damage, not drawing.
inline constexpr double MAXIMO_COORDENADA = 1e12;

}  // namespace cad
