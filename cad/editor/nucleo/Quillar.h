// The CAD editor's routines, free of Qt: the command line and its key queue,
// the command interpreter with its undo snapshots, the redraw, the prompts
// (text, point, distance and angle) with the pointing loop and the object
// snaps, the drawing aids, the crosshair and the zoom. The main window
// (Principal.h) feeds them keys, pointer events and menu commands.
#pragma once

#include "cad/editor/nucleo/Estado.h"

#include <string>

namespace cad {

// ---- Command line and key queue ---------------------------------------------

// Queues the text for a waiting prompt, or edits and runs the command line.
void INTRODUCE_TECLAS(std::string texto);
// One typed character (code page 1252): Escape becomes the cancel code; 0 is ignored.
void FormKeyPress(char& tecla);
// The word an object-snap button types ("CENTRO" …), empty for another name.
std::string PalabraDesignacion(const std::string& boton);

// ---- Command interpreter ------------------------------------------------------

// A command routine: 1 when it changed the drawing.
using RutinaOrden = int (*)();
struct ORDEN_QUILLAR {
    const char* palabra;
    const char* alias;  // empty when none
    RutinaOrden rutina;  // none: not available in this version
    bool informa;        // a 1 from the routine takes an undo snapshot
};
// Puts a routine in place of the table's entry for the word (or adds the word):
// the commands of the editor's other units register here.
void RegistraOrden(const std::string& palabra, const std::string& alias, RutinaOrden rutina, bool informa);

void INTERPRETA_ORDEN(std::string& texto);
void ANOTA_ORDEN(std::string& ultima, const std::string& orden);
std::string NOMBRE_COPIA_REVOCA(int n);
void ZOOM_LIMITES(int ajusta);
void LIMPIA_VISTA(int soloLimpia);

// The undo snapshots' folder of this run: a locked folder of its own under the
// user's state folder. Before that, the newest set of snapshots whose program
// has ended is read back into the drawing (1 when one was) and removed.
int PreparaCopiasRevoca(const std::filesystem::path& carpetaEstado);
// Deletes this run's snapshots and its folder.
void BorraCopiasRevoca();
// The state folder of the editor: $XDG_STATE_HOME/quillar, else ~/.local/state/quillar.
std::filesystem::path CarpetaEstadoQuillar();
// A path as the user typed it, in upper case: the existing file whose
// components match it ignoring case, or the text as it is.
std::string BuscaSinMayusculas(const std::string& ruta);

// ---- Redraw -------------------------------------------------------------------

// Pauses of a replay redraw are capped: one entity, and one whole redraw.
inline constexpr int MAXIMA_PAUSA_ENTIDAD = 10000;
inline constexpr int MAXIMA_PAUSA_REDIBUJO = 60000;
void REDIBUJA_DIBUJO(int rapido);

// ---- Text prompt, utilities, guards -------------------------------------------

// Asks for a text: on entry 'respuesta' holds the default. Word mode (0): Space
// ends, letters upper-cased; text mode (1): Space is part of the text. 1 when
// the cancel key ended it (the reply is then empty), else 0.
int PIDE_TEXTO(std::string& respuesta, const std::string& pregunta, int conBlancos);
// Raises the fonts' ErrorFatal, whose text is "%s  Error : %d\nCausa : %s";
// the entry point shows it and exits 1.
[[noreturn]] void ERROR_FATAL(int codigo, const std::string& causa, const std::string& rutina);
int POSICION_SUBCADENA(const std::string& texto, const std::string& parte);
void BORRA_CARACTERES(std::string& texto, int posicion, int numero);
// The first comma-separated field off the text, as a real ("C" reading).
double EXTRAE_REAL(std::string& texto);
void QUITA_BLANCOS(std::string& texto);
// A decimal number at the start of the text (blanks skipped, reading stops
// where the number does; 0 when none), whatever the locale.
double LeeRealInicial(const std::string& texto);
void LEE_RATON(int& fila, int& columna, int& izquierdo, int& derecho);
int BOTON_PULSADO();
// Waits until no pointer button is held.
void ESPERA_SIN_BOTONES();
void AJUSTA_PIXEL_A_SALTO(int& x, int& y);

class TPreservaFases {
public:
    TPreservaFases();
    ~TPreservaFases();

private:
    bool guardado;
};
class TPreservaOrto {
public:
    TPreservaOrto();
    ~TPreservaOrto();

private:
    int guardado;
};
class THourGlass {
public:
    THourGlass();
    ~THourGlass();
};

// ---- Canvas and crosshair -----------------------------------------------------

void INICIA_CURSOR(CURSOR_PANTALLA& c);
void MUESTRA_CURSOR(CURSOR_PANTALLA& c);
void OCULTA_CURSOR(CURSOR_PANTALLA& c);
void MUEVE_CURSOR(CURSOR_PANTALLA& c, int x, int y);
// A real number written in a drawing file's text field ("12,5" reads 12.5).
double REAL_DE_TEXTO(const std::string& texto);

// ---- Drawing aids -------------------------------------------------------------

float AJUSTA_SALTO(int cambia);
int DIBUJA_REJILLA(int activa);
int CAMBIA_ORTO();
// Ortho: the point on the horizontal or vertical through the base that is
// nearer the pointer's direction (a tie gives the vertical).
void AplicaOrto(PUNTO_PLANO& p, const PUNTO_PLANO& base);

// ---- Pointing loop, point, distance and angle input ---------------------------

bool ESPERA_ENTRADA(int clase, std::string& texto, int& fila, int& columna, int& pulsado, const PUNTO_PLANO* base,
                    int longitudMaxima = LONGITUD_RESPUESTA);
int PIDE_PUNTO(const std::string& pregunta, PUNTO_PLANO& punto, const PUNTO_PLANO* base, int clase);
PUNTO_PLANO LEE_PUNTO(const std::string& pregunta);
PUNTO_PLANO LEE_PUNTO_DESDE(const std::string& pregunta, const PUNTO_PLANO& base);
int REFERENCIA_FINAL(PUNTO_PLANO& p);
int REFERENCIA_CERCA(PUNTO_PLANO& p);
int REFERENCIA_CENTRO(PUNTO_PLANO& p);
int REFERENCIA_MEDIO(PUNTO_PLANO& p);
int REFERENCIA_INSERCION(PUNTO_PLANO& p);
int REFERENCIA_PUNTO(PUNTO_PLANO& p);
int REFERENCIA_PERPENDICULAR(const PUNTO_PLANO& base, PUNTO_PLANO& p);
int REFERENCIA_TANGENTE(const PUNTO_PLANO& base, PUNTO_PLANO& p);
int PuntoInterseccion(PUNTO_PLANO& p);
// 0 when a value was given, 1 when the user cancelled.
bool PIDE_DISTANCIA_ANGULO(float& valor, const PUNTO_PLANO* base, int clase, float porDefecto,
                           const std::string* pregunta);

// ---- Zoom and pan -------------------------------------------------------------

void GUARDA_VENTANA();
void PON_VENTANA(const PUNTO_PLANO& a, const PUNTO_PLANO& b);
void ZOOM_VENTANA(int anterior);
void ENCUADRA();

}  // namespace cad
