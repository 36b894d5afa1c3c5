// The model file of a frame: import of a KSE structure file into the frame's
// work files, export of the work files back into a KSE file, and the results
// file (.RFI) gathered from the stages' result files.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/trabajo/RegistrosTrabajo.h"
#include "platform/base/Sistema.h"


#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace motor::EXPORTA {

// Before the model reader fills a new bar: zeroes the geometry, type, buckling,
// orientation, section and plate fields and the work values among them; the
// number, batten sizes, camber, timber, material and later fields keep their values.
void InicializaBarra(RegistroBarra& b);

// The import's log of keys it did not understand, in the program folder.
inline std::string FicheroRegistroErrores() { return std::string(Ficha(FicheroTrabajo::ERRORLOG).nombre); }

// ---------------------------------------------------------------- import

// Section groups 0..20; 0..11 are read.
using Selectores = std::array<bool, 21>;
inline constexpr Selectores kTodasLasSecciones = [] {
    Selectores s{};
    s.fill(true);
    return s;
}();

// Projects base + project + "/DATOS" + frame + ".kse". Reloads the folder
// layout and keeps the current project and frame.
std::string DaNombreFicheroKSE(ContextoTrabajo& c, int16_t proyecto, int16_t portico);
// The notice of a user's file whose bar loads carry the mark of the program's
// self weight (kse::AvisoCargasPesoPropio), taken from the lines the import
// read: the file is named `fichero`; `texto` empty when it has none.
struct AvisoPesoPropio {
    std::string fichero, texto;
};
// Imports the frame's model file with every section; false when it does not
// exist. Errors met leave their notice in c.avisoImportacion for the caller.
bool LeePorticoKSE(ContextoTrabajo& c, int16_t proyecto, int16_t portico, AvisoPesoPropio* pesoPropio = nullptr);
// The import proper. The project and frame current before it are current again
// after it; the project folder and frame extension stay on the imported frame.
// Returns whether the model file exists. Shows no window: the notice of the
// errors met (Error.log of the program folder) is left in c.avisoImportacion.
bool ImportaKSE(ContextoTrabajo& c, int16_t proyecto, int16_t portico, const std::string& ruta,
                const Selectores& selectores, AvisoPesoPropio* pesoPropio = nullptr);

// ---------------------------------------------------------------- export

// 21 switches, -1 writes the group (indices 0 to 2 are always written).
using Banderas = std::array<int16_t, 21>;
inline constexpr Banderas kTodasLasBanderas = [] {
    Banderas b{};
    b.fill(-1);
    return b;
}();

// The revision of the library the run works with, written into the model file:
// given by the engine's side of the library before the first export.
void FijaRevisionBiblioteca(int (*revision)());

// Single as the model file writes it: seven significant digits, "." always,
// "0.5" but "-.5", exponent form where needed.
std::string FormateaReal(float v);
// Integer as the model and results files write it (" 5 ", "-3 "), at `p`
// (room for 22 characters); gives its end.
char* PonEntero(char* p, long long v);

// Whether a file replaced in one step is flushed to the disk before it takes
// its place: a user's file is; a work copy in the project folder, which the
// delivery copies (and flushes) to the user's folder, is left to the system
// like every other work file, and takes the default permissions whatever it replaces.
// Entrega: such a work copy that the run delivers (the results file, linked
// or copied beside the user's file and flushed there): not flushed here, but
// each block written starts on its way to the disk at once, so that the
// delivery's flush finds it there.
enum class Volcado { ADisco, Trabajo, Entrega };
void Exporta(ContextoTrabajo& c, int16_t proyecto, int16_t portico, const std::string& ruta, const Banderas& b,
             bool conProgreso, Volcado volcado = Volcado::ADisco);
// Every group into `ruta`, the frame's model file when empty.
void ExportaPorticoKSE(ContextoTrabajo& c, int16_t proyecto, int16_t portico, std::string ruta);
// Replaces the file at `ruta` in one step: written beside it, flushed, renamed over it.
void GrabaFicheroEntero(const std::string& ruta, std::string_view bytes, std::string_view etiqueta,
                        Volcado volcado = Volcado::ADisco);
// A file replaced in one step without being held whole: written beside it
// (under a unique name made exclusively, "<name>.~XXXXXX") in large pieces,
// flushed, and renamed over it by Termina.
// Left unfinished (an error on the way), the piece beside it is removed and
// the file stays as it was. A failure raises ErrorMotor under the label.
class GrabacionFichero {
public:
    GrabacionFichero(const std::string& ruta, std::string_view etiqueta, Volcado volcado = Volcado::ADisco);
    ~GrabacionFichero();
    GrabacionFichero(const GrabacionFichero&) = delete;
    GrabacionFichero& operator=(const GrabacionFichero&) = delete;
    // The bytes after those given before.
    void Anade(std::string_view bytes);
    // A text the caller builds in place, after the bytes given before; Vacia
    // writes it out once it has grown large (every byte when `siGrande` is false).
    std::string& Texto() { return pendiente_; }
    void Vacia(bool siGrande = true);
    // The rest of an open file after the bytes given before, copied by the
    // system without passing through this process; false on a read error of
    // the source (a write error raises ErrorMotor as Anade does).
    bool AnadeFichero(int origen);
    // In place of a copy, before anything else is given: the file beside the
    // place becomes a second name of `origen` (open as `fdOrigen`), with the
    // same bytes written once. False when the system cannot (another file
    // system, no hard links, the place is the source itself): the object is
    // then as new and the copy goes on as before. Only for a source that no
    // one writes in place (see MENU1::SeparaEntregas).
    bool Enlaza(const std::string& origen, int fdOrigen);
    // Writes what is left, flushes the file to disk and renames it over its
    // place; a file flushed to disk has its folder flushed after the rename.
    void Termina();
    // Termina in two steps, so that several files can all be written before
    // any replaces its place: Cierra writes and flushes, Coloca renames (the
    // caller flushes the folder once after the last, plataforma::VuelcaCarpetaDe).
    // A file closed but never placed is removed with this object.
    void Cierra();
    void Coloca();
    // Writes what is left and asks the system to start putting it on disk,
    // without waiting: several files flushed after each has begun share one
    // wait (and one journal commit) instead of one each.
    void IniciaVolcado();
    const std::string& Destino() const { return destino_; }
    // What was at the place when the file beside it was made: a folder there
    // would refuse the rename.
    bool DestinoEsCarpeta() const { return lugar_.carpeta; }

private:
    // The file beside the place, created empty (or emptied).
    void AbreTemporal();
    void Escribe(std::string_view bytes);
    std::string destino_, temporal_, etiqueta_;
    std::string pendiente_;
    int fd_ = -1;
    bool cerrado_ = false;
    Volcado volcado_;
    plataforma::EstadoFichero lugar_;  // what is at the place, asked once
};
// Each line of a source handed to `linea` without its "\n", the source
// given a piece at a time: `lee()` gives the next piece (valid until its next
// call), empty at the end. A line that crosses two pieces is handed whole, and
// a last line without "\n" too. `trasPieza` runs after each piece; false from
// it stops the reading.
template <class Lee, class Linea, class TrasPieza>
void RecorrePiezas(Lee lee, Linea linea, TrasPieza trasPieza) {
    std::string resto;
    for (std::string_view t; !(t = lee()).empty();) {
        for (size_t fin; (fin = t.find('\n')) != std::string_view::npos; t.remove_prefix(fin + 1)) {
            if (resto.empty()) {
                linea(t.substr(0, fin));
            } else {
                resto += t.substr(0, fin);
                linea(std::string_view(resto));
                resto.clear();
            }
        }
        resto += t;
        if (!trasPieza()) return;
    }
    if (!resto.empty()) linea(std::string_view(resto));
}
// The same read `largo` bytes at a time (listings and results run to hundreds
// of megabytes): `lee(pieza, largo)` fills up to `largo` bytes and gives how
// many, 0 at the end.
template <class Lee, class Linea, class TrasPieza>
void RecorreLineas(size_t largo, Lee lee, Linea linea, TrasPieza trasPieza) {
    // Not cleared first: each piece is filled before it is read.
    const auto pieza = std::make_unique_for_overwrite<char[]>(largo);
    RecorrePiezas([&] { return std::string_view(pieza.get(), lee(pieza.get(), largo)); }, linea, trasPieza);
}
// The bytes of the file at `ruta`; a failure raises ErrorMotor under the label.
std::string LeeFicheroEntero(const std::string& ruta, std::string_view etiqueta);
// Copies the frame's model file to `destino`.
void ExportaKSE(ContextoTrabajo& c, int16_t proyecto, int16_t portico, const std::string& destino);

// ---------------------------------------------------------------- results

// The stages' result files of the work folder that the results file gathers.
// A calculation deletes them before it starts, so that no result of an
// earlier structure reaches the results file of this one.
void BorraResultadosAnteriores(const ContextoTrabajo& c);
// Writes DATOS<frame>.RFI beside the frame's model file (Volcado::Entrega for a frame whose results are delivered).
void ExportaResultadosKSE2(ContextoTrabajo& c, int16_t proyecto, int16_t portico, Volcado volcado = Volcado::Trabajo);

}  // namespace motor::EXPORTA
