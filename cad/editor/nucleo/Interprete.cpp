// The command interpreter: one table of command words, the commands it runs
// itself (drawing aids, zoom, distance, open, new, undo and redo) and the undo
// snapshots written after every command that changed the drawing. The entity
// commands, dialogs and plot live above it and register their words
// (RegistraOrden) when the main window starts.
#include "cad/editor/nucleo/Quillar.h"

#include "cad/core/files/Ficheros.h"
#include "platform/base/Sistema.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace cad {

namespace fs = std::filesystem;

namespace {

// The comma form runs the aid and yields 0, the answer for a drawing left unchanged, so
// INTERPRETA_ORDEN takes no snapshot.
int OrdenOrto() { return CAMBIA_ORTO(), 0; }
int OrdenSalto() { return AJUSTA_SALTO(1), 0; }
int OrdenForzcoor() { return AJUSTA_SALTO(0), 0; }
int OrdenRejilla() {
    ESTADO_QUILLAR& q = QUILLAR();
    q.RejillaActiva = q.RejillaActiva == 1 ? 0 : 1;
    return DIBUJA_REJILLA(q.RejillaActiva), 0;
}
int OrdenZl() {
    TPreservaFases fases;
    // The window is saved before ZOOM_LIMITES replaces it.
    GUARDA_VENTANA();
    return ZOOM_LIMITES(1), 0;
}
int OrdenZoom() { return ZOOM_VENTANA(0), 0; }
int OrdenZa() { return ZOOM_VENTANA(1), 0; }
int OrdenEncuadre() { return ENCUADRA(), 0; }
int OrdenRedibuja() {
    TPreservaFases fases;
    return REDIBUJA_DIBUJO(0), 0;
}
int OrdenInfo() { return 0; }

int OrdenDistancia() {
    PUNTO_PLANO desde, hasta;
    if (PIDE_PUNTO("Desde :", desde, nullptr, 1) != 1) return 0;
    // The first point goes along as the base of the second request. An answer other than 1 ends
    // the command without a message.
    if (PIDE_PUNTO("Hasta :", hasta, &desde, 1) != 1) return 0;
    const float d = static_cast<float>(DISTANCIA_PUNTOS(desde, hasta));
    MENSAJE_ORDEN("La distancia es " + FormatoG(d), 1);
    MENSAJE_ORDEN("", 1);
    return 0;
}

int OrdenZx() {
    TPreservaFases fases;
    float factor = 0.0f;
    // Zero, a negative number or a text without a number (read as 0) asks again; cancelling is the
    // way out without a factor.
    while (factor <= 0.0f) {
        std::string respuesta;
        if (PIDE_TEXTO(respuesta, "Factor de escala :", 0)) return 0;
        factor = static_cast<float>(LeeRealInicial(respuesta));
    }
    AJUSTA_VENTANA(DibujoActual(), 0, factor);
    return REDIBUJA_DIBUJO(0), 0;
}

// "SI" or "NO" to the question, insisting; a cancel answers "NO".
bool Confirma() {
    // With no snapshot taken there is no change to lose, so the question is skipped.
    if (QUILLAR().NivelRevoca < 1) return true;
    for (;;) {
        std::string respuesta;
        if (PIDE_TEXTO(respuesta, "\xA8 Esta seguro ? (SI/NO) :", 0)) return false;
        // Word mode upper-cases the reply, so "si" is accepted too; other replies repeat the
        // question.
        if (respuesta == "SI") return true;
        if (respuesta == "NO") return false;
    }
}

void LeeYMuestra() {
    std::string nombre = QUILLAR().NombreDibujo;
    LEE_DIBUJO(nombre);
    AJUSTA_VENTANA(DibujoActual(), 1, 1.0f);
    REDIBUJA_DIBUJO(0);
}

int OrdenNuevo() {
    if (!Confirma()) return 0;
    QUILLAR().NombreDibujo.clear();
    // A new drawing is an empty one (reading the empty name alone would keep
    // the entities on the screen).
    BORRA_DIBUJO();
    LeeYMuestra();
    return 0;
}

int OrdenAbre() {
    if (!Confirma()) return 0;
    // ABRE is SinEco in the table and notes itself here, after the confirmation, so a refused one
    // does not become the command that an empty line repeats.
    ANOTA_ORDEN(QUILLAR().UltimaOrden, "ABRE");
    std::string respuesta;
    if (PIDE_TEXTO(respuesta, "Fichero a leer :", 0) || respuesta.empty()) return 0;
    // The reply comes upper-cased: the file is found ignoring case.
    QUILLAR().NombreDibujo = BuscaSinMayusculas(respuesta);
    LeeYMuestra();
    return 0;
}

// Reads snapshot n in place of the drawing, keeping the view where it is.
void CargaCopia(int n) {
    // Reading a file can change the world window; it is put back only when the snapshot was read,
    // so undo does not move the view.
    const VENTANA_MUNDO ventana = DibujoActual().VentanaMundo;
    std::string nombre = NOMBRE_COPIA_REVOCA(n);
    if (LEE_DIBUJO(nombre)) DibujoActual().VentanaMundo = ventana;
    LIMPIA_VISTA(0);
    if (EDITOR().Lienzo) {
        DIBUJO& d = DibujoActual();
        // Entities are numbered from 1. Only live ones in model space are drawn here.
        for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i)
            if (d[i]->Viva == 1 && d[i]->Bloque == ESPACIO_MODELO) d[i]->REPRESENTA(-1);
    }
}

void Revoca() {
    ESTADO_QUILLAR& q = QUILLAR();
    // Snapshot 1 is the oldest state that can be shown, so undo stops there. From level 4, the
    // mark becomes 4, the level 3, and snapshot 3 is read.
    if (q.NivelRevoca <= 1) return;
    q.MarcaInvoca = q.NivelRevoca;
    --q.NivelRevoca;
    CargaCopia(q.NivelRevoca);
}

int OrdenRevoca() {
    TPreservaFases fases;
    Revoca();
    return 0;
}

int OrdenInvoca() {
    TPreservaFases fases;
    ESTADO_QUILLAR& q = QUILLAR();
    // Past the newest state of this history there is nothing to redo: the
    // files above it belong to an abandoned history.
    if (q.MarcaInvoca == 0 || q.MarcaInvoca > q.NivelMaximo) return 0;
    // Redo is an undo from one level higher. With mark 4 the level becomes 5, Revoca lowers it to
    // 4, reads snapshot 4 and leaves the mark at 5 for the next redo.
    q.NivelRevoca = q.MarcaInvoca + 1;
    q.MarcaInvoca = 0;
    Revoca();
    return 0;
}

void TomaCopia() {
    ESTADO_QUILLAR& q = QUILLAR();
    // A new change ends redo: without a mark, INVOCA does nothing until the next undo.
    q.MarcaInvoca = 0;
    if (++q.NivelRevoca > 10) {
        std::error_code ec;
        fs::remove(NOMBRE_COPIA_REVOCA(1), ec);
        // At most ten snapshots are kept. At the eleventh, number 1 is removed and 2 to 10 move
        // down to 1 to 9, in rising order so that each target name is already free; the new one is
        // saved as 10.
        for (int n = 2; n <= 10; ++n) fs::rename(NOMBRE_COPIA_REVOCA(n), NOMBRE_COPIA_REVOCA(n - 1), ec);
        q.NivelRevoca = 10;
    }
    // After undoing from 5 to 3, the new snapshot is 4 and becomes the limit; an old file 5 may
    // remain but redo will not reach it.
    q.NivelMaximo = q.NivelRevoca;
    SALVA_DIBUJO(NOMBRE_COPIA_REVOCA(q.NivelRevoca));
}

// Anota shows the word and remembers it as the last command; SinEco does neither, so an empty line
// does not repeat an undo or a new drawing.
enum Eco { Anota, SinEco };

struct Entrada {
    std::string palabra, alias;
    RutinaOrden rutina;
    bool informa;
    Eco eco;
};

// The interpreter's own words; the others are added by RegistraOrden. A word
// without a routine is not built in this version.
std::vector<Entrada>& Tabla() {
    // The table is built once, on the first call, so RegistraOrden may run before any command has
    // been interpreted.
    static std::vector<Entrada> tabla = [] {
        std::vector<Entrada> t;
        t.push_back({"ORTO", "", OrdenOrto, false, Anota});
        t.push_back({"SALTO", "", OrdenSalto, false, Anota});
        t.push_back({"REJILLA", "", OrdenRejilla, false, Anota});
        t.push_back({"FORZCOOR", "", OrdenForzcoor, false, Anota});
        t.push_back({"ZL", "", OrdenZl, false, Anota});
        t.push_back({"ZOOM", "Z", OrdenZoom, false, Anota});
        t.push_back({"ZA", "", OrdenZa, false, Anota});
        t.push_back({"ZX", "", OrdenZx, false, Anota});
        t.push_back({"ENCUADRE", "", OrdenEncuadre, false, Anota});
        t.push_back({"REDIBUJA", "", OrdenRedibuja, false, Anota});
        t.push_back({"INFO", "", OrdenInfo, false, Anota});
        t.push_back({"DISTANCIA", "DIST", OrdenDistancia, false, Anota});
        t.push_back({"ABRE", "", OrdenAbre, false, SinEco});
        t.push_back({"NUEVO", "", OrdenNuevo, false, SinEco});
        t.push_back({"REVOCA", "", OrdenRevoca, false, SinEco});
        t.push_back({"INVOCA", "", OrdenInvoca, false, SinEco});
        return t;
    }();
    return tabla;
}

// Counts the running commands for the close that waits for them.
struct OrdenActiva {
    OrdenActiva() { ++QUILLAR().OrdenesActivas; }
    // The destructor also runs when an exception unwinds the command, so the count stays right.
    // Nested commands only lower it; the window is told when it reaches 0.
    ~OrdenActiva() {
        ESTADO_QUILLAR& q = QUILLAR();
        if (--q.OrdenesActivas == 0 && q.Ventana) q.Ventana->OrdenTerminada();
    }
};

}  // namespace

void RegistraOrden(const std::string& palabra, const std::string& alias, RutinaOrden rutina, bool informa) {
    for (Entrada& e : Tabla())
        if (e.palabra == palabra) {
            // The echo setting of an existing word is kept; a word added below gets Anota.
            e.alias = alias, e.rutina = rutina, e.informa = informa;
            return;
        }
    Tabla().push_back({palabra, alias, rutina, informa, Anota});
}

void ANOTA_ORDEN(std::string& ultima, const std::string& orden) {
    ultima = orden.substr(0, 200);
    // The prefix takes 8 of the 99 characters, so up to 91 of the command are shown, while up to
    // 200 are remembered.
    MENSAJE_ORDEN(("Orden : " + orden).substr(0, 99), 1);
}

void INTERPRETA_ORDEN(std::string& texto) {
    OrdenActiva activa;
    ESTADO_QUILLAR& q = QUILLAR();
    // An empty line repeats the last noted command; if there is none, the function returns below
    // without doing anything.
    if (texto.empty()) texto = q.UltimaOrden;
    texto = plataforma::AMayusculas(texto);
    const std::string palabra = texto;
    // The caller's text is emptied before the routine runs, so the word is kept in a copy.
    texto.clear();
    if (palabra.empty()) return;
    for (const Entrada& e : Tabla()) {
        // The whole word or the whole alias must match: "DIST" runs DISTANCIA but "DISTAN" does
        // not. A word found nowhere ends the loop with no message and is not remembered.
        if (palabra != e.palabra && (e.alias.empty() || palabra != e.alias)) continue;
        if (e.eco == Anota) ANOTA_ORDEN(q.UltimaOrden, palabra);
        if (!e.rutina) {
            MENSAJE_ORDEN("Orden no disponible: " + palabra, 1);
            MENSAJE_ORDEN("", 1);
            return;
        }
        // Both conditions are needed: the routine reports a change and its entry asks for
        // snapshots.
        if (e.rutina() == 1 && e.informa) TomaCopia();
        return;
    }
}

std::string NOMBRE_COPIA_REVOCA(int n) {
    const std::string carpeta = QUILLAR().CarpetaCopias.empty() ? std::string("./") : QUILLAR().CarpetaCopias.string() + "/";
    // Zero or less gives the bare "$TEMP" stem that is set as BaseCopiasRevoca; 3 gives
    // "$TEMP3.QXF". Without a snapshot folder, the names fall in the current one.
    return n <= 0 ? carpeta + "$TEMP" : carpeta + "$TEMP" + std::to_string(n) + ".QXF";
}

void ZOOM_LIMITES(int ajusta) {
    if (ajusta == 1) AJUSTA_VENTANA(DibujoActual(), 0, 1.0f);
    CURSOR_PANTALLA& c = QUILLAR().CursorDibujo;
    OCULTA_CURSOR(c);
    INICIA_CURSOR(c);
    // BOMBEA may throw a noted exception, and then the redraw does not take place.
    BOMBEA(false);
    REDIBUJA_DIBUJO(0);
    BOMBEA(false);
}

void LIMPIA_VISTA(int soloLimpia) {
    if (EDITOR().Lienzo) LIMPIA_AREA(*EDITOR().Lienzo);
    // A non-zero value stops after the clearing; zero also resets the crosshair and redraws the
    // grid if it is on.
    if (soloLimpia) return;
    INICIA_CURSOR(QUILLAR().CursorDibujo);
    if (QUILLAR().RejillaActiva == 1) DIBUJA_REJILLA(1);
}

// ---- Snapshot folders ----------------------------------------------------------

fs::path CarpetaEstadoQuillar() {
    // A variable that is set but empty counts as unset; without HOME the path starts at the
    // current folder.
    if (const char* x = std::getenv("XDG_STATE_HOME"); x && *x) return fs::path(x) / "quillar";
    const char* h = std::getenv("HOME");
    return fs::path(h && *h ? h : ".") / ".local" / "state" / "quillar";
}

namespace {

constexpr const char* kCerrojo = "cerrojo";

// The highest snapshot number in a folder (0 when none).
int CopiaMasAlta(const fs::path& carpeta) {
    // Ten is the highest number TomaCopia writes; searching downwards, the first file found is the
    // newest of its set.
    for (int n = 10; n >= 1; --n) {
        std::error_code ec;
        if (fs::is_regular_file(carpeta / ("$TEMP" + std::to_string(n) + ".QXF"), ec)) return n;
    }
    return 0;
}

}  // namespace

// Works in three steps: lock the sets left by ended runs, read back the newest and remove them,
// then create and lock this run's folder. The removal must follow the reading, since the restored
// file lies in one of those folders.
int PreparaCopiasRevoca(const fs::path& carpetaEstado) {
    ESTADO_QUILLAR& q = QUILLAR();
    std::error_code ec;
    const fs::path raiz = carpetaEstado / "copias";
    fs::create_directories(raiz, ec);
    // Sets whose program has ended: their lock is free. Each is held locked
    // here until it is removed, so two starting programs never share one.
    struct Huerfana {
        fs::path carpeta;
        int cerrojo;
        int nivel;
        fs::file_time_type hora;
    };
    std::vector<Huerfana> huerfanas;
    for (const auto& entrada : fs::directory_iterator(raiz, ec)) {
        if (!entrada.is_directory(ec)) continue;
        // The lock file is opened without creating it, so a folder that has none is skipped and
        // left alone.
        const int fd = plataforma::AbreDescriptor(entrada.path() / kCerrojo, plataforma::apertura::LecturaEscritura);
        if (fd < 0) continue;
        // A lock that cannot be taken belongs to a running program: its set is left untouched.
        if (!plataforma::BloqueaDescriptor(fd, false)) {
            plataforma::CierraDescriptor(fd);
            continue;
        }
        const int nivel = CopiaMasAlta(entrada.path());
        fs::file_time_type hora{};
        if (nivel > 0) hora = fs::last_write_time(entrada.path() / ("$TEMP" + std::to_string(nivel) + ".QXF"), ec);
        huerfanas.push_back({entrada.path(), fd, nivel, hora});
    }
    int restaurado = 0;
    const Huerfana* masNueva = nullptr;
    for (const Huerfana& h : huerfanas)
        if (h.nivel > 0 && (!masNueva || h.hora > masNueva->hora)) masNueva = &h;
    if (masNueva) {
        // The restored snapshot is one of that run's: its folder goes below,
        // so its name must not enter the recent files.
        BaseCopiasRevoca() = (masNueva->carpeta / "$TEMP").string();
        std::string nombre = (masNueva->carpeta / ("$TEMP" + std::to_string(masNueva->nivel) + ".QXF")).string();
        restaurado = LEE_DIBUJO(nombre);
    }
    for (const Huerfana& h : huerfanas) {
        fs::remove_all(h.carpeta, ec);
        // The lock is released only after the folder is gone, so another starting program cannot
        // take the set meanwhile.
        plataforma::CierraDescriptor(h.cerrojo);
    }

    std::string plantilla = (raiz / "quillar-XXXXXX").string();
    // mkdtemp replaces the X's inside the string, which then holds the real path. If it fails, the
    // empty folder makes NOMBRE_COPIA_REVOCA use the current directory.
    if (!::mkdtemp(plantilla.data())) {
        q.CarpetaCopias.clear();
        BaseCopiasRevoca() = NOMBRE_COPIA_REVOCA(0);
        return restaurado;
    }
    q.CarpetaCopias = plantilla;
    namespace ap = plataforma::apertura;
    // The descriptor stays open in the state until BorraCopiasRevoca, because the held lock marks
    // this run as alive.
    q.CerrojoCopias = plataforma::AbreDescriptor(q.CarpetaCopias / kCerrojo, ap::LecturaEscritura | ap::Crea, 0600);
    if (q.CerrojoCopias >= 0) plataforma::BloqueaDescriptor(q.CerrojoCopias, true);
    BaseCopiasRevoca() = NOMBRE_COPIA_REVOCA(0);
    return restaurado;
}

void BorraCopiasRevoca() {
    ESTADO_QUILLAR& q = QUILLAR();
    std::error_code ec;
    // The folder is removed while still locked, then the lock is closed. The fields are reset, so
    // a second call does nothing.
    if (!q.CarpetaCopias.empty()) fs::remove_all(q.CarpetaCopias, ec);
    if (q.CerrojoCopias >= 0) plataforma::CierraDescriptor(q.CerrojoCopias);
    q.CerrojoCopias = -1;
    q.CarpetaCopias.clear();
}

// Walks the path one component at a time, taking an exact name first and otherwise one that
// differs only in case. "PLANOS/CASA" can thus find "planos/casa.dxf".
std::string BuscaSinMayusculas(const std::string& ruta) {
    std::error_code ec;
    if (ruta.empty() || fs::exists(ruta, ec)) return ruta;
    const fs::path p(ruta);
    fs::path actual = p.is_absolute() ? p.root_path() : fs::path();
    const fs::path relativa = p.relative_path();
    const std::vector<fs::path> partes(relativa.begin(), relativa.end());
    for (size_t i = 0; i < partes.size(); ++i) {
        const std::string nombre = partes[i].string();
        const bool ultima = i + 1 == partes.size();
        // The "." serves only for looking; it is not added to the result, so a relative path stays
        // as relative as it was typed.
        const fs::path carpeta = actual.empty() ? fs::path(".") : actual;
        if (fs::exists(carpeta / nombre, ec)) {
            actual /= nombre;
            continue;
        }
        std::string hallado;
        for (const auto& e : fs::directory_iterator(carpeta, ec)) {
            const std::string n = e.path().filename().string();
            if (plataforma::IgualSinCaso(n, nombre) ||
                (ultima && nombre.find('.') == std::string::npos && plataforma::IgualSinCaso(n, nombre + ".DXF"))) {
                hallado = n;
                break;
            }
        }
        // One component without a match gives back the typed text whole, not a half-corrected
        // path.
        if (hallado.empty()) return ruta;
        actual /= hallado;
    }
    return actual.string();
}

}  // namespace cad
