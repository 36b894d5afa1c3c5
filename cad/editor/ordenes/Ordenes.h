// The entity commands of the editor: selection, the drawing commands (lines,
// arrows, polylines, polygons, solids, points, circles, arcs, texts, blocks,
// inserts, presentations and pictures), fillets and tangents, trim, extend,
// part, divide and offset, the transforms and arrays, and the property,
// erase, explode, listing and phase commands. Each command routine answers 1
// when it changed the drawing (the interpreter then takes an undo snapshot).
#pragma once

#include "cad/editor/nucleo/Quillar.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;
namespace plataforma {
class Formulario;
}

namespace cad {

// ---- Selection --------------------------------------------------------------------

inline constexpr const char* PREGUNTA_SELECCION = "Seleccione entidades <V:Ventana> <C:Captura> <Q:Quita> :";

// Indices of the selected entities, highest first (filled by LISTA_SELECCIONADAS;
// kept in the editor state).
std::vector<int>& ListaSeleccion();

// Marks entities with picks ("A" add, "Q" remove) and windows ("C" crossing, "V"
// window). 'unica' 1 ends after the first entity; 'unaPasada' 1 ends after one
// pick or window and a pick then takes everything under the box. The pick point
// receives the last click, or for a window the point of the chosen entity
// nearest the window's centre. The number selected, 0 after Escape.
int SELECCIONA_ENTIDADES(int unica, const std::string* pregunta, PUNTO_PLANO* designacion, int unaPasada);
// The selected entities' indices, highest first, into 'lista' (or ListaSeleccion()); their number.
int LISTA_SELECCIONADAS(std::vector<int>* lista = nullptr);
// Stores a copy of a line, text, point, circle, arc, solid, polyline or insert
// and answers its index; 0 (no entity) for the other kinds.
int ALMACENA_COPIA(const BASE_ENTIDAD& e);

// ---- Drawing commands -------------------------------------------------------------

int ORDEN_LINEA();
int ORDEN_FLECHA();
int ORDEN_POL();
int ORDEN_POLIGONO();
int ORDEN_SOLIDO();
int ORDEN_PUNTO();
int ORDEN_CIRCULO();
int ORDEN_ARCO();
int ORDEN_CIRCULO3P();
int ORDEN_ARCO3P();
int ORDEN_TEXTO();
int ORDEN_BLOQUE();
int ORDEN_INSERT();
int ORDEN_PRESENTACION(int clase);
inline int ORDEN_PRESENTACION1() { return ORDEN_PRESENTACION(1); }
inline int ORDEN_IMAGEN() { return ORDEN_PRESENTACION(2); }

// ---- Fillets and tangents -------------------------------------------------------------

int EMPALMA_ENTIDADES();
int DOBLE_TANGENTE();
int REDONDEA_POLILINEA_DESIGNADA();

// ---- Trim, extend, part, divide, offset -----------------------------------------------

int RECORTA_ENTIDADES();
int ALARGA_ENTIDADES();
int PARTE_ENTIDAD();
int DIVIDE_ENTIDAD();
int PARALELA_ENTIDADES();

// ---- Transforms and arrays ----------------------------------------------------------

int DESPLAZA_ENTIDADES();
int COPIA_ENTIDADES();
int GIRA_ENTIDADES();
int ESCALA_ENTIDADES();
int ESTIRA_ENTIDADES();
int SIMETRIA_ENTIDADES();
int AFIN_ENTIDADES();
int MATRIZ_POLAR();
int MATRIZ_RECTANGULAR();

// ---- Properties, erase, explode, list, phases ----------------------------------------

int CAMBIA_CAPA();
int CAMBIA_ALTURA_TEXTOS();
int CAMBIA_ESTILO_TEXTOS();
int IGUALA_FASE();
int CAPA_DE_ENTIDAD();
int BORRA_ENTIDADES();
int DESCOMPONE_ENTIDADES();
int LISTA_ENTIDADES();
int AVANZA_FASE();
int RETROCEDE_FASE();

// The entity listing's DOS letters (code page 850) in the Windows code page.
std::string OemA1252(const std::string& texto);

// The defaults the commands offer (kept in the editor state).
VALORES_ORDENES& ValoresOrdenes();

// ---- Helpers shared by the command units ------------------------------------------

// How the commands show their dialogs (tests replace it): modally, the result returned.
std::function<int(plataforma::Formulario&)>& MuestraDialogoOrden();
// The owner of the commands' dialogs: the main window, when there is one.
QWidget* PropietarioDialogos();

// The entity drawn in its layer's colour, when there is a screen.
void DibujaEntidad(BASE_ENTIDAD& e, int modo = -1);
// Stores a new entity built by a command (live, on the current layer) and draws it; its index.
int AlmacenaNueva(BASE_ENTIDAD& e);
// The crosshair is off while the commands draw in copy mode: drawn over its XOR
// lines, an entity would be marred where the crosshair is taken away.
class CursorOculto {
public:
    CursorOculto();
    ~CursorOculto();
    CursorOculto(const CursorOculto&) = delete;
    CursorOculto& operator=(const CursorOculto&) = delete;

private:
    bool mostrado;
};
// Orthogonal second point of the commands: a tie keeps the first point's y.
void OrtoOrden(PUNTO_PLANO& p, const PUNTO_PLANO& base);

}  // namespace cad
