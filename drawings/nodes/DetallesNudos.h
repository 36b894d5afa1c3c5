// The node detail drawings: one drawing of construction details of a whole
// plane structure (column bases on fixed and pinned plates, knees, joints of
// several bars, footing sections, bar axes and texts, dimension chains, a
// plate-and-footing table under each support and the title), written
// through a SalidaNudos. Lengths in metres, angles in degrees.
#pragma once

#include "drawings/nodes/GeometriaNudos.h"
#include "drawings/nodes/TrabajoNudos.h"

#include <string>
#include <vector>

namespace DetallesNudos {

// What every detail routine draws with: the output, the layer texts, the
// data of the drawing and the text height. Notices (a base left out and
// why) collect in `avisos` for the caller to show.
struct ContextoNudos {
    SalidaNudos& salida;
    CapasNudos capas;
    DatosNudos& datos;
    float alturaTexto = 0.15f;
    std::vector<std::string> avisos{};
    // Lines written under the title: what the drawing must say of itself (a
    // frame that fails, supports without footing), then the key of the
    // section marks of bars too short for their section's text.
    std::vector<std::string> notas{};
    std::vector<std::string> leyenda{};
    // How far below the lowest bar its texts reach when one stands under its
    // bar (a truss's bottom chord): the dimension chains go under them.
    float margenInferior = 0;
    // Scratch points of the joint detail; they carry over from node to node.
    TPunto trabajo[64]{};
};

// The drawing window of the node drawing (world extents).
struct VentanaNudos {
    float XMinimo = 1000000, YMinimo = 1000000, XMaximo = -1000000, YMaximo = -1000000;
};

// The last plate (index into datos.placas) whose node lies within 1e-5 of N
// in X and Y; −1 when none does.
int PlacaDelNudo(const DatosNudos& d, TPunto N);

// Column base on a fixed plate: the column is the first bar end of the list.
void DibujaBasaEmpotrada(ContextoNudos& x, const ListaExtremos& lista, TPunto N);
// Column base on a pinned plate; the first G entries are the columns.
void DibujaBasaArticulada(ContextoNudos& x, const ListaExtremos& lista, int G, TPunto N);
// Column-to-beam knee with a knife-plate beam end; may exchange entries 0 and 1.
void DibujaNudoEsquina(ContextoNudos& x, ListaExtremos& lista, TPunto N);
// Joint of several bars; clears the entries it places and may turn the
// remaining bars into class 3 for every later node.
void DibujaNudoGeneral(ContextoNudos& x, ListaExtremos& lista, int G, TPunto N);
// Every footing's section under its node.
void DibujaZapatas(ContextoNudos& x);
// Plate-and-footing table under each node (0 to nudoMaximo) with both.
void EscribeTablaBasasZapatas(ContextoNudos& x, int nudoMaximo, float yMinimo);

// Bar axes on layer "EJES".
void DibujaEjes(ContextoNudos& x);
// Section, batten and cover-plate texts along every bar. A section text
// longer than its bar (every character a square of the text height) is
// replaced by a mark "(k)", one per section, explained in x.leyenda.
void EscribeTextosBarras(ContextoNudos& x);
// Extents of the nodes 0 to nudos − 1 and of the footings.
VentanaNudos CalculaExtensionDibujo(const DatosNudos& d, int nudos);
// A node with bars is where its bars put it.
void FijaPuntosDeBarras(DatosNudos& d);
// The text height that reads on the A3 sheet (400 × 277 mm drawn) the
// drawing fits: 2.5 mm against the structure's window, and at least 2 mm
// against the whole drawing, `tablas` when it has tables under its supports;
// never below `minima`.
float AlturaTextoLegible(const VentanaNudos& v, float minima, bool tablas);
// Horizontal and vertical dimension chains of the node coordinates.
void DibujaCotas(ContextoNudos& x, int nudos, const VentanaNudos& v);
// The title (code page 850 letters made plain) above the drawing, clear of
// the bars' texts, then the notes and the key, one line each.
void EscribeTituloNudos(ContextoNudos& x, const std::string& titulo, const VentanaNudos& v);

// The bar ends at a node (within 0.05 m in X and Y), by drawing class: G
// columns, H beams, K other bars; J plates of the node; L the end code of the
// last beam end (1000 when none).
struct RecuentoNudo {
    int G = 0, H = 0, K = 0, J = 0, L = 1000;
    ListaExtremos lista;
};
RecuentoNudo CuentaNudo(const DatosNudos& d, int nudo, TPunto N);

enum class DetalleNudo { Ninguno, BasaEmpotrada, BasaArticulada, Esquina, General };
// Which detail a node gets; `articulada`: the node's plate is pinned.
DetalleNudo EligeDetalle(const RecuentoNudo& r, bool articulada);

// The whole drawing of a structure with `nudos` nodes, from data already
// read: every node's detail, then footings, axes, texts, dimensions, table and
// title. Returns the window it used.
VentanaNudos DibujaNudos(ContextoNudos& x, int nudos, const std::string& titulo);

}  // namespace DetallesNudos
