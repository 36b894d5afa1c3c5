// What the drawing core needs of the CAD editor, free of Qt: the view state
// (canvas, area, pen colour, drawing mode, step-by-step drawing), the canvas
// primitives every entity draws through, HP-GL pen selection, and the editor's
// services (point requests, command-line labels, presentation and picture
// replay) as an interface that the editor implements and tests script.
#pragma once

#include "cad/core/geometry/Geometria.h"
#include "platform/ui/Lienzo.h"

#include <climits>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cad {

class BASE_ENTIDAD;

// An open HP-GL output: the commands written so far and the pen last selected.
class SALIDA_HPGL {
public:
    std::string texto;
    int plumaSeleccionada = INT_MIN;
    void Escribe(const std::string& s) { texto += s; }
};
// "PU;SP<n>;" when the pen differs from the one selected last, else nothing.
void SELECCIONA_PLUMA_HPGL(SALIDA_HPGL& f, int pluma);

// The editor's services the core asks for.
class ServiciosEditor {
public:
    virtual ~ServiciosEditor() = default;
    // A point picked, typed or snapped after the prompt (with a rubber band from
    // 'base' when given): 1 with the point, else the request's own answer.
    virtual int PidePunto(const std::string& pregunta, PUNTO_PLANO& p, const PUNTO_PLANO* base) = 0;
    // Labels of the main window: 1 the command line, 2 the line above, 4 the title line.
    virtual void PonEtiqueta(int etiqueta, const std::string& texto) = 0;
    virtual std::string DaEtiqueta(int etiqueta) const = 0;
    // Step-by-step replay: the editor runs the slide show or paints the picture;
    // the core only names the file.
    virtual int MuestraPresentacion(const std::string& fichero, int indice) = 0;
    virtual void MuestraImagen(const std::string& fichero, const PUNTO_PLANO& punto) = 0;
};

// Scripted services: point answers from a queue (0 when it is empty), labels
// kept, every prompt and replay recorded. Also the services in force until the
// editor installs its own.
class ServiciosGuion : public ServiciosEditor {
public:
    struct Respuesta {
        int respuesta = 1;
        PUNTO_PLANO punto;
    };
    std::deque<Respuesta> puntos;
    std::vector<std::string> preguntas;
    std::vector<std::string> reproducciones;
    std::map<int, std::string> etiquetas;

    void AnadePunto(double x, double y) { puntos.push_back({1, {x, y}}); }
    int PidePunto(const std::string& pregunta, PUNTO_PLANO& p, const PUNTO_PLANO* base) override;
    void PonEtiqueta(int etiqueta, const std::string& texto) override { etiquetas[etiqueta] = texto; }
    std::string DaEtiqueta(int etiqueta) const override;
    int MuestraPresentacion(const std::string& fichero, int indice) override;
    void MuestraImagen(const std::string& fichero, const PUNTO_PLANO& punto) override;
};

// The editor's view state, one for the program.
struct ESTADO_EDITOR {
    plataforma::Lienzo* Lienzo = nullptr;  // none: entities draw nothing on the screen
    AREA_DIBUJO Area;
    int ColorPluma = 0;
    int ModoDibujo = 0;  // 15: lines, polygons and markers in not-xor
    float PartesAnimacion = 25.0f;
    bool DibujoPasoAPaso = false;
    int AnchoApertura = 10, AltoApertura = 10;
    // The clock of the step-by-step pauses; tests replace it.
    std::function<void(float milisegundos)> Espera;
    ServiciosEditor* Servicios = nullptr;
    std::string Mensaje;  // last text of the command line
};
ESTADO_EDITOR& EDITOR();
ServiciosEditor& SERVICIOS();

// Steps of a growing stroke are bounded, so a far-off point cannot stall the screen.
inline constexpr int MAXIMO_PASOS_ANIMACION = 1000;

void PON_MODO_DIBUJO(int modo);
void PON_COLOR_PLUMA(int color);
int DA_COLOR_PLUMA();
void PON_GROSOR_PLUMA(int ancho);
// 2 dashed, 3 dash-dot, anything else solid.
void PON_TIPO_LINEA_PLUMA(int codigo);
double DA_ANCHO_AREA();
double DA_ALTO_AREA();
void ESPERA_MILISEGUNDOS(float milisegundos);

void LIMPIA_AREA(plataforma::Lienzo& lienzo);
void DIBUJA_LINEA(plataforma::Lienzo& lienzo, bool animar, float x1, float y1, float x2, float y2);
void DIBUJA_TRAZOS(plataforma::Lienzo& lienzo, int x1, int y1, int x2, int y2);
// Pixel points as reals, truncated by the primitive.
void DIBUJA_POLIGONO(plataforma::Lienzo& lienzo, const PUNTO_PLANO* puntos, int numero);
void DIBUJA_PUNTO(plataforma::Lienzo& lienzo, float x, float y, int color, const BASE_ENTIDAD* entidad);

int PIDE_DOS_PUNTOS(PUNTO_PLANO& primero, PUNTO_PLANO& segundo);
// Row above 10 (the command line): the text up to "@@||%" on label 1, label 2
// first taking label 1's text when 'sube' is 1; row 10 or less: label 4 unless
// the mode is 0.
void ESCRIBE_MENSAJE(const std::string& texto, int modo, int fila, int sube);
void MENSAJE_ORDEN(const std::string& texto, int sube);

void INTERCAMBIA_PUNTOS(PUNTO_PLANO& a, PUNTO_PLANO& b);
void INTERCAMBIA_REALES(float& a, float& b);
// 0 when either coordinate is 1e20, the mark of "no point given".
int PUNTO_DEFINIDO(const PUNTO_PLANO& p);

// Numbers as the C library's "%g" and "%x" write them, whatever the locale.
std::string FormatoG(double x);
std::string FormatoX(int x);

}  // namespace cad
