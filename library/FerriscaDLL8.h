// The exports of FerriscaDLL8 (libferriscadll8.so) with the names the system
// gives them. Texts are zero-terminated code page 1252 bytes. Text results go
// into a buffer of the caller, whose size the caller passes: the text is cut
// to fit and always ends with its zero.
//
// The engine does not link this library: it loads it at run time and binds
// each function by name, taking the signatures from these declarations. The
// library needs no Qt; whatever shows a window comes from its window part,
// loaded at the first one (library/ParteVentanas.h).
#pragma once

#if defined(FERRISCADLL8_CONSTRUYENDO)
#define FERRISCA_EXPORTA __attribute__((visibility("default")))
#else
#define FERRISCA_EXPORTA
#endif

#include <cstdint>

namespace plataforma {
class Lienzo;
}
// A material as the material editor's rows hold it (model/Materiales.h): the
// description as 64 UTF-16 characters, then the eighteen 4-byte numbers
// (200 bytes). The engine's codec writes the same bytes from its wide records.
struct TCARACTERISTICASMATERIALANCHO;

// A surface to draw on: a canvas of the platform layer and the size of its
// page in the canvas's own units (pixels or printer dots).
struct SuperficieFerrisca {
    plataforma::Lienzo* lienzo;
    int ancho;
    int alto;
};

// The hall data of the hall-data form (80 bytes, 4-byte fields).
struct RegistroNaveFerrisca {
    int material;             // purlin material code
    int tabla;                // purlin section table
    float separacionCorreas;  // m
    float separacionPorticos; // m
    int flecha;               // admissible deflection L/n: 200, 250, 300
    int aspereza;             // roughness degree 1..5 (I..V), 0 none
    int zonaNieve;            // snow zone 1..7, 0 none
    unsigned char libres[4];
    int tirantillas;          // sag rods 0..5, 6 a restrained purlin
    int vanos;
    float alturaCumbrera;     // m
    float angulo;             // roof pitch, degrees
    float altura;             // m
    float luz;                // m
    float pesoCubierta;       // roof material, t/m²
    int altitud;              // m
    int zona;                 // wind zone: 5 A, 6 B, 7 C; 1..4 the older W, X, Y, Z
    int situacion;            // older topographic situation, kept as it comes
    int huecos;               // 1 none, 2 few, 3 many
    int posicion;             // frame 1 initial, 2 typical, 3 final
};
// The purlin loads of the purlin-load form (52 bytes), in the caller's units.
struct RegistroCorreasFerrisca {
    float vientoParedes, vientoABarlovento, vientoASotavento, vientoBBarlovento, vientoBSotavento;
    float permanente;         // roof material plus purlins
    int marca;                // set to 0 when the form closes
    float nieve;
    int filaSeccion;          // row of the purlin size in its table, from 0
    unsigned char libres[12];
    int tabla;                // the purlin section table
};
// One load case of the load-duration form (116 bytes, records from 0): the
// engine's load-case record with its wide description.
struct RegistroHipotesisFerrisca {
    std::int32_t valor;
    std::int32_t duracion;   // 0 Anula, 1 Permanente … 5 Instantánea
    std::int32_t categoria;  // use category 0 to 13
    char16_t descripcion[52];
};
static_assert(sizeof(RegistroNaveFerrisca) == 80 && sizeof(RegistroCorreasFerrisca) == 52);
static_assert(sizeof(RegistroHipotesisFerrisca) == 116);

extern "C" {

// Revision of the library and of the structure files.
FERRISCA_EXPORTA int DaVersionFerriscaDLL();

// The file name with its extension replaced (the caller passes the dot:
// ".sim"). The text belongs to the library and stays valid until the next call.
FERRISCA_EXPORTA const char* WideReemplazaExtension(const char* nombre, const char* extension);

// Registry values under \Software\Ferrisca (K), K\Configuraciones (C),
// C\Ventanas (V) and C\Textos (T). 0 done, 1 failed, unless told otherwise.
FERRISCA_EXPORTA int GrabaCadenaRegistro(const char* nombre, const char* texto);
FERRISCA_EXPORTA int LeeCadenaRegistro(const char* nombre, char* texto, int largo);
FERRISCA_EXPORTA int GrabaFechaRegistro(const char* nombre, const double* fecha);
// On failure the date 9 September 1999 is written.
FERRISCA_EXPORTA int LeeFechaRegistro(const char* nombre, double* fecha);
FERRISCA_EXPORTA int GrabaConfiguracion(const char* nombre, const char* texto);
FERRISCA_EXPORTA int LeeConfiguracion(const char* nombre, char* texto, int largo);
FERRISCA_EXPORTA int GrabaValorEnteroConfiguracion(const char* nombre, int valor);
FERRISCA_EXPORTA int LeeValorEnteroConfiguracion(const char* nombre, int* valor);
FERRISCA_EXPORTA int GrabaTamanoColumnaVentana(const char* nombre, const char* texto);
FERRISCA_EXPORTA int LeeTamanoColumnaVentana(const char* nombre, char* texto, int largo);
// Deletes C with everything below it; always 0.
FERRISCA_EXPORTA int BorraLasConfiguracionesDeVentanas();
// 1 when the value was deleted, else 0.
FERRISCA_EXPORTA int BorraEntradaRegistro(const char* nombre);
FERRISCA_EXPORTA int GrabaConfiguracionTextoRegistro(const char* nombre, const char* texto, int tamano);
FERRISCA_EXPORTA int LeeConfiguracionTextoRegistro(const char* nombre, char* texto, int largo, int* tamano);

// The progress window: one per process, from MuestraProgreso to OcultaProgreso.
// Without a display (or in console mode) progress is a one-line bar on the
// terminal. All return 1.
FERRISCA_EXPORTA int MuestraProgreso();
FERRISCA_EXPORTA int MuestraTituloProyecto(int posicion, const char* programa, const char* lineaProyecto);
FERRISCA_EXPORTA int MuestraMensajeProceso(const char* mensaje);
FERRISCA_EXPORTA int ActivaProgresoAuto();
FERRISCA_EXPORTA int OcultaProgreso();

// The floating hint window (screen coordinates); `propietario` is not used.
FERRISCA_EXPORTA int MuestraHint(void* propietario, int x, int y, const char* texto);
FERRISCA_EXPORTA int OcultaHint();

// What the engine needs beyond the system's table of exports.
//
// Console mode: no window is shown even with a display; progress goes to the
// terminal and messages to standard error (the engine's internet mode).
FERRISCA_EXPORTA int FijaModoConsola(int consola);
// A message box with an OK button. icono: 0 information, 1 warning, 2 error.
FERRISCA_EXPORTA int MuestraMensajeFerrisca(const char* texto, const char* titulo, int icono);
// The engine's small status window "Estado" with one line of text, top-most,
// at the given place in pixels (a negative left or top centres it). Showing
// it again while it is shown changes only its text.
FERRISCA_EXPORTA int MuestraEstado(const char* texto, int izquierda, int arriba);
// Closes the status window; its last place goes to the four pointers (any may
// be null). 1 when a window was open and its place is given, else 0.
FERRISCA_EXPORTA int OcultaEstado(int* izquierda, int* arriba, int* ancho, int* alto);
// Lets pending window events run (repaints, the timer of the automatic bar).
FERRISCA_EXPORTA int AtiendeEventosFerrisca();
// Seeds a user's tables folder (created when missing) from the installed one:
// the section tables, MATERIAL.DAT and the configuration files it lacks; a
// file already there is kept. The number of files copied, or -1.
FERRISCA_EXPORTA int SiembraTablasUsuario(const char* instalada, const char* usuario);

// The orientation angle of a bar from its ends (x1..z1 first, x2..z2 second):
// beta plus the angle, in degrees. CalculaBetaBarra2 is the older variant,
// the angle between the bar's planes through Z and through Y.
FERRISCA_EXPORTA float CalculaBetaBarra5(float x1, float y1, float z1, float x2, float y2, float z2, float beta);
FERRISCA_EXPORTA float CalculaBetaBarra2(float x1, float y1, float z1, float x2, float y2, float z2, float beta);
// A yield strength lowered for thick plates of section kinds 5 to 7: by 200
// from 40 mm, by 100 above 16 mm (row `indice` from 0 of table `tabla`).
FERRISCA_EXPORTA float CalculaLF(int tipo, int tabla, int indice, float valor);

// Extracts every file of a cabinet of section tables into the folder TABLAS
// of the current directory (created when missing). A file already there is
// replaced only when the user says so; without windows it is kept. 1 when
// every entry was extracted, else 0 (after a beep).
FERRISCA_EXPORTA int ExpandeTablas(const char* cabinet);

// Asks the update server for the current revision and compares it with this
// library's: the message into the caller's buffer (cut to fit), the two
// revisions into the pointers (both 0 when the server could not be asked).
// The server's address and port are the settings ServidorActualizaciones and
// PuertoActualizaciones (5711 when not given), its reply time-out
// EsperaActualizaciones (seconds); without a server no connection is tried.
// Always 1.
FERRISCA_EXPORTA int CompruebaActualizaciones(char* texto, int largo, int* propia, int* actual);

// Draws the structure of a file as lines, nodes and numbers, fitted to 90 % of
// the surface's page. vista 0: the plain view; otherwise the cavalier view.
// tamano: the diameter of the node markers.
FERRISCA_EXPORTA void ImprimeKSE(SuperficieFerrisca* superficie, const char* fichero, int vista, int tamano);
// The same as one printed document on the printer of the setting Impresora:
// empty for the default printer, a path ending in ".pdf" for a PDF file, else
// a printer's name. 1 when printed, 0 after a reported failure.
FERRISCA_EXPORTA int ImprimeKSECompleto(const char* fichero, int vista, int tamano);

// The schematic window on an option text ("NOMBREKSE=" the structure file,
// the drawing words): shown modally, or only its DXF file written when the
// words ask for it or no display is there. Always 1.
FERRISCA_EXPORTA int Trazel2(const char* opciones);

// The hall data form on the record, with the materials of the kind (0 steel,
// else timber as well): 1 when accepted, 0 when cancelled or no display is
// there. The record holds what the form showed when it closed, either way.
FERRISCA_EXPORTA int Gecaporm(const char* fichero, RegistroNaveFerrisca* registro, int tipoMaterial);
// The purlin-load form: loads shown times the unit factor, in the unit of
// `unidad` per m²; the structure of `fichero` drawn above. As Gecaporm.
FERRISCA_EXPORTA int PancarFormulario(float factor, const char* unidad, const char* fichero,
                                      RegistroCorreasFerrisca* registro);
// Asks for the frame spacing (m), showing the value given: 1 and the number
// typed when accepted, 0 (the value untouched) when cancelled or no display is there.
FERRISCA_EXPORTA int PideSeparacionPorticos(float* separacion);
// The three nodes of the drawing plane of a spatial elevation: "Número del
// último nudo :" with `ultimo`, and three fields holding the three numbers
// given (each from 1 to `ultimo`). 1 and the numbers when accepted, 0 (the
// numbers untouched) when cancelled or no display is there.
FERRISCA_EXPORTA int PideNudosPlano(int ultimo, int* nudo1, int* nudo2, int* nudo3);

// ---------------------------------------------------------------- forms
// Every form export returns 1 when the user accepted and 0 otherwise; without
// a display, or in console mode, it says so on standard error and returns 0.

// The section-properties generator: on "Aceptar" the description (into the
// buffer) and h, b (mm), A (cm²), Iz, Wz, Iy, Wy, i1, It, Wpz, Wpy; on cancel
// nothing is written.
FERRISCA_EXPORTA int CalculaCaracteristicasMecanicas(char* descripcion, int largo, float* h, float* b, float* A,
                                                     float* Iz, float* Wz, float* Iy, float* Wy, float* i1, float* It,
                                                     float* Wpz, float* Wpy);
// The material editor on the caller's rows 1 .. *total of an array of
// `capacidad` records (record 0 unused): `tipos` the pages shown (1 steel,
// 2 timber, 4 concrete, 8 other), stresses shown times `factor` in `unidad`
// (empty: kp/cm²). On "Aceptar" the rows and the new count are written back;
// it adds no row past the array.
FERRISCA_EXPORTA int EditaCaracteristicasMaterial(int tipos, TCARACTERISTICASMATERIALANCHO* filas, int* total,
                                                  int capacidad, float factor, const char* unidad);
// Load-duration classes and use categories of load cases 1 to 9 (offsets 4
// and 8 of records 1 to 9; nothing else is touched). 1 when shown.
FERRISCA_EXPORTA int MuestraDuracionCarga(RegistroHipotesisFerrisca* tabla);
// The structure-file dialogs. Open: the buffer is emptied first; `carpeta`
// the initial folder and `patron` a filter "Ficheros de librería" (either may
// be empty). Save: the buffer is written only when the user accepts.
FERRISCA_EXPORTA int PideFicheroKSE(char* fichero, int largo, const char* carpeta, const char* patron);
FERRISCA_EXPORTA int PideFicheroKSEGuarda(char* fichero, int largo, const char* noUsado1, const char* noUsado2);
// Downloads and runs nothing: tells the user that updates come with the
// system's packages. Always 1.
FERRISCA_EXPORTA int Actualiza();

// Windows this library does not hold yet: each names its window to the user
// and returns 0 (library/VentanasPendientes.cpp).
FERRISCA_EXPORTA int CompositorEstructuras();
FERRISCA_EXPORTA int GeneradorDeTipologias();
FERRISCA_EXPORTA int ModeladorDeEstructuras(const char* fichero);

// The data forms of a bar and a support (library/ExportacionesMadera.cpp), each
// modal on the caller's record, written only when the user confirms; 1, or 0
// without a display or a record. Footing: the value block of the footing
// record (50 words). Piece: three 32-bit codes (piece, connector, union), and
// the separation and distance. Depth: kind, depth at j, depth at i, edge.
// Apex: the eight apex words of the bar. Fire: exposed faces and covering index.
FERRISCA_EXPORTA int MuestraZapataPantalla(void* zapata);
FERRISCA_EXPORTA int MuestraPiezaMadera(void* pieza, float* separacion, float* distancia);
FERRISCA_EXPORTA int MuestraCantoVariableMadera(void* canto);
FERRISCA_EXPORTA int MuestraVerticeMadera(void* vertice);
FERRISCA_EXPORTA int MuestraFuegoMadera(int* fuego);

}  // extern "C"
