// The CAD editor's program-wide values, held in one object so that a test
// starts from a fresh one: the key queue and command line, the pointer state,
// the drawing's name and undo numbers, the drawing aids, the crosshair, the
// zoom history and what the commands keep between them. The view state that the drawing core shares (canvas, area,
// margins, snap step, world window, dash length) keeps the core's names in
// EDITOR() and the current drawing.
#pragma once

#include "cad/core/entities/Entidades.h"

#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cad {

// Room of the key queue and of the typed texts; what goes beyond is dropped.
inline constexpr int CAPACIDAD_COLA = 999;
inline constexpr int LONGITUD_LINEA_ORDEN = 149;
inline constexpr int LONGITUD_RESPUESTA = 94;
inline constexpr int LONGITUD_RESPUESTA_DISTANCIA = 70;
inline constexpr int LONGITUD_TEXTO_PEDIDO = 255;
inline constexpr unsigned char TECLA_CANCELAR = 255;

// The key queue: the newest key comes out first, so a text is pushed from its
// last character to its first.
struct COLA_TECLAS {
    int Numero = 0;
    std::array<unsigned char, CAPACIDAD_COLA + 1> Teclas{};
    bool HayTecla() const { return Numero > 0; }
    // The key as a signed byte (the cancel code reads -1), 0 when empty.
    int Saca() { return Numero > 0 ? static_cast<signed char>(Teclas[static_cast<size_t>(Numero--)]) : 0; }
    void Vacia() { Numero = 0; }
    // The whole text, or nothing when it does not fit.
    bool Mete(const std::string& texto);
};

// The pointer on the drawing area, as its mouse handlers leave it.
struct ESTADO_RATON {
    int PosicionX = 0, PosicionY = 0;
    int Izquierdo = 0, Derecho = 0;
    // A press stays visible to one reading even when its release came in the
    // same round of messages, so a quick click is never lost.
    bool PulsacionSinLeer = false;
    bool SueltaPendiente = false;
};

struct CURSOR_PANTALLA {
    int Columna = -9999;
    int Fila = -9999;
    int Mostrado = 1;
    int OmitirSiguiente = 1;
};

inline constexpr int MAXIMO_HISTORIAL = 10;
struct HISTORIAL_VENTANAS {
    int Numero = 0;
    PUNTO_PLANO Inferior[MAXIMO_HISTORIAL + 1];
    PUNTO_PLANO Superior[MAXIMO_HISTORIAL + 1];
};

// What the editor asks of its main window; a window-less run (unit tests)
// has none.
class VentanaQuillar {
public:
    virtual ~VentanaQuillar() = default;
    virtual void MuestraEtiqueta(int etiqueta, const std::string& texto) = 0;
    // Lets window messages run; with 'espera' it sleeps until the next one.
    virtual void Bombea(bool espera) = 0;
    virtual void ActualizaFases(bool avanza, bool retrocede, int fase) = 0;
    virtual void CursorEspera(bool activo) = 0;
    // The drawing-aid switches changed: check marks and buttons follow them.
    virtual void ActualizaAyudas() = 0;
    // The outermost command has returned (a close put off meanwhile may go on).
    virtual void OrdenTerminada() = 0;
};

// The defaults the commands offer: each the last value given, until the
// editor state is renewed.
struct VALORES_ORDENES {
    float LongitudFlecha = 0.0f;
    float RadioCirculo = 0.0f;
    double RadioArco = 0.0, AnguloInicialArco = 0.0, AnguloFinalArco = 0.0;
    float AnguloTexto = 0.0f;
    float RadioEmpalme = 0.0f;
    float DistanciaParalela = 0.0f;
    float FactorEscala = 1.0f;
};

struct ESTADO_QUILLAR {
    COLA_TECLAS ColaTeclas;
    std::string LineaOrden;
    bool EntradaActiva = false;
    ESTADO_RATON EstadoRaton;

    std::string NombreDibujo;
    bool DibujoLibre = false;
    int NivelRevoca = 0;
    int MarcaInvoca = 0;
    // The newest snapshot of the current undo history: redo stops there.
    int NivelMaximo = 0;
    std::string UltimaOrden;
    PUNTO_PLANO UltimoPunto;

    int RejillaActiva = 0;
    int OrtoActivo = 0;
    CURSOR_PANTALLA CursorDibujo;
    HISTORIAL_VENTANAS HistorialVentanas;

    // Texts of the command line (1), the line above it (2) and the status label (4).
    std::string Etiqueta[5];

    // This run's undo snapshots: a folder of its own, locked while it runs.
    std::filesystem::path CarpetaCopias;
    int CerrojoCopias = -1;

    // Depth of running commands; a close asked meanwhile waits for them.
    int OrdenesActivas = 0;
    bool CierrePendiente = false;

    // An exception caught at an event entry: every wait throws it again, so
    // the commands on the stack end and the entry point reports it.
    std::exception_ptr Pendiente;

    // What the commands keep between them: their defaults and the last selection.
    VALORES_ORDENES ValoresOrdenes;
    std::vector<int> ListaSeleccion;

    VentanaQuillar* Ventana = nullptr;
    // Tests feed their input script here in place of the window's messages.
    std::function<void(bool espera)> Bombeo;
};

ESTADO_QUILLAR& QUILLAR();
// A fresh editor state, a fresh empty drawing and the core's view state reset.
void ReiniciaQuillar();

// Runs pending window messages (sleeping until one comes with 'espera'); throws
// again an exception that an event entry caught meanwhile.
void BOMBEA(bool espera);
// Keeps an exception from reaching the toolkit: notes it for the waits and the entry point.
void NotaExcepcion(std::exception_ptr e);

// The label texts through the core's message routine and the window.
void PON_ETIQUETA(int etiqueta, const std::string& texto);

}  // namespace cad
