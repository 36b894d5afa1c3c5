// The drawing in memory: the entity array (1-based, entry 0 unused), the four
// tables and the drawing-wide values, as one object. The core works on the
// current drawing; a file reader fills a fresh one and swaps it in, so a read
// that fails leaves the drawing on the screen whole.
#pragma once

#include "cad/core/geometry/Geometria.h"
#include "cad/core/tables/Tablas.h"
#include "cad/fonts/Fuentes.h"

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace cad {

class BASE_ENTIDAD;

inline constexpr int MAXIMO_ENTIDADES = 200000;
inline constexpr int ESPACIO_MODELO = -999;  // `Bloque` of the drawing's own entities

// A full entity array: the command that stores is abandoned and the drawing
// stays as it was; the editor shows the text.
class DibujoLleno : public std::runtime_error {
public:
    DibujoLleno();
};

// What an insert's window test keeps of its block: a box in the block's own
// coordinates that holds every part of the members that a window could meet.
// An insert whose placed box misses the window answers without placing its
// members one by one.
struct EXTENSION_BLOQUE {
    enum class Estado { Pendiente, Calculando, Acotada, Libre };
    // Libre: some member answers "in the window" wherever the window is (a
    // nested insert of a block without members, a dead one, a block that inserts
    // itself), so no box can decide.
    Estado estado = Estado::Pendiente;
    bool vacia = true;  // no member can meet any window
    PUNTO_PLANO minimo, maximo;
    // A member that a window must hold whole for the insert to lie in it (a
    // line, point, circle, arc, solid or polyline): a window clear of the box
    // leaves the insert outside too. Texts and nested inserts may answer 1 there.
    bool conMiembroFijo = false;
    // Levels of blocks from this one down to its deepest nested insert.
    int altura = 1;
};

class DIBUJO {
public:
    DIBUJO();
    ~DIBUJO();
    DIBUJO(const DIBUJO&) = delete;
    DIBUJO& operator=(const DIBUJO&) = delete;

    // Entry i (1 to NUMERO_ENTIDADES), or none.
    BASE_ENTIDAD* operator[](int i) const;
    int NUMERO_ENTIDADES() const { return static_cast<int>(entidades_.size()) - 1; }
    // Appends the entity (already a copy) and answers its index; a handle that a
    // stored entity already holds is replaced by a new one.
    int Almacena(std::unique_ptr<BASE_ENTIDAD> e);
    // Destroys the entities above index n (what a command stored for show
    // while it ran); their handles stay held.
    void DescartaDesde(int n);
    // Exchanges the entities at two positions of the array (the drawing and
    // replay order).
    void Intercambia(int i, int j);
    // Empties the drawing for a new one or a file read: entities, layers (one
    // "0"), styles (one "STANDARD"), views and blocks.
    void BORRA_DIBUJO();
    // A new handle, never one that a stored entity holds.
    int NuevoHandle();
    // Marks h as held (a polyline segment's handle read from a file) and
    // answers it, or a new handle when h is 0 or already held.
    int ReservaHandle(int h);

    // The entities whose `Bloque` is b, in array order (dead ones included).
    // Kept as the array grows; a command that moves stored entities between
    // blocks, or changes a stored member in place, calls BloquesCambiados.
    const std::vector<int>& MiembrosBloque(int b);
    void BloquesCambiados() {
        indiceHasta_ = 0;
        miembros_.clear();
        extensiones_.clear();
    }
    // The slot of block b (an index of the table) for what the insert's window
    // test keeps of its members (Insert.cpp). Emptied whenever the member lists
    // change, a new member is stored or the style table grows (a text's
    // effective style, and so its strokes, may change with it).
    EXTENSION_BLOQUE& ExtensionBloque(int b);

    // The glyph table of a style name, prepared once per style and drawing.
    const fuentes::TIPO_LETRA& FuenteEstilo(const std::string& nombreEstilo);

    TCAPAS CAPAS;
    TESTILOS ESTILOS;
    TBLOQUES BLOQUES;
    TVISTAS VISTAS;

    VENTANA_MUNDO VentanaMundo{0.0f, 0.0f, 100.0f, 100.0f};
    int CAPA_ACTUAL = 0;
    int ESTILO_ACTUAL = 0;
    int EstiloPunto = 34;  // $PDMODE
    int MedidaPunto = 1;   // $PDSIZE
    int MODO_PUNTO_IMPRESORA = 34;
    int TAMANO_PUNTO_IMPRESORA = 1;
    float ALTURA_TEXTO = 1.0f;
    int MODO_REFERENCIA = 0;
    int TamanoTrazo = 10;  // $TAMANODASH
    int CONTADOR_HANDLES = 0;
    int FASE_ACTUAL = 9999999;
    int FASE_MAXIMA = 1;
    int BLOQUE_EN_LECTURA = ESPACIO_MODELO;
    std::filesystem::path CarpetaFuentes;

private:
    std::vector<std::unique_ptr<BASE_ENTIDAD>> entidades_;
    // Handles held by stored entities: a flag per number for the usual small
    // ones, a set for the large numbers a file may bring.
    std::vector<bool> handlesBajos_;
    std::unordered_set<int> handlesAltos_;
    bool HandleTomado(int h) const;
    void TomaHandle(int h);
    std::map<int, std::vector<int>> miembros_;
    int indiceHasta_ = 0;
    std::vector<EXTENSION_BLOQUE> extensiones_;
    int estilosExtensiones_ = 0;
    std::map<std::string, std::unique_ptr<fuentes::FuenteEnUso>> fuentes_;
};

// The current drawing, made on first use.
DIBUJO& DibujoActual();
// Puts another drawing in place and hands back the one it replaces.
std::unique_ptr<DIBUJO> CambiaDibujo(std::unique_ptr<DIBUJO> nuevo);

// The names through which the entities reach the current drawing.
inline DIBUJO& ENTIDADES() { return DibujoActual(); }
inline TCAPAS& CAPAS() { return DibujoActual().CAPAS; }
inline TESTILOS& ESTILOS() { return DibujoActual().ESTILOS; }
inline TBLOQUES& BLOQUES() { return DibujoActual().BLOQUES; }
inline TVISTAS& VISTAS() { return DibujoActual().VISTAS; }
inline int NUMERO_ENTIDADES() { return DibujoActual().NUMERO_ENTIDADES(); }
inline void BORRA_DIBUJO(DIBUJO& d = DibujoActual()) { d.BORRA_DIBUJO(); }

// World and pixels through the current drawing's window and the editor's area.
PUNTO_PLANO& MUNDO_A_PANTALLA(PUNTO_PLANO& p);
PUNTO_PLANO& PANTALLA_A_MUNDO(PUNTO_PLANO& p, int sinSalto);
// The window for a zoom by a factor (keep 0, factor ≠ 1), for the extents of the
// live model-space entities (keep 0, factor 1; entities with empty extents are
// skipped), or as it is; then fitted to the shape of the area.
void AJUSTA_VENTANA(DIBUJO& d, int mantiene, float factor);

}  // namespace cad
