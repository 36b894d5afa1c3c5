// The folder layout of the engine (registry values shared with the main
// program): program, tables, work and project folders, the current project
// and frame; the title of a project; the line splitter of the model readers.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/trabajo/EstadoCalculo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace motor::FERRISWIN {

// The stored values, named as in the registry. Folders end with "/".
struct DisposicionCarpetas {
    std::string Definido, DISP, SUBPRO, SUBTAB, SUBPOM, SUBDIR, SUBNUM, TIPOESTRUCTURA;
    int16_t NUMPRO = 1;
    int16_t NUMPOR = 1;
    bool ListadosSinCabecera = false;
};

// What the layout needs from the engine's library: the stored values (by
// name), the copy of the installed tables into the user's tables folder (below
// 0 when a copy failed) and the notice of a program folder replaced. The
// engine's side of the library gives them before the first layout is read.
struct ServiciosDisposicion {
    std::optional<std::string> (*lee)(const std::string& nombre) = nullptr;
    bool (*graba)(const std::string& nombre, const std::string& valor) = nullptr;
    int (*siembraTablas)(const std::string& instalada, const std::string& usuario) = nullptr;
    void (*aviso)(const std::string& texto) = nullptr;
};
void FijaServiciosDisposicion(const ServiciosDisposicion& servicios);

inline constexpr int16_t kMaximoProyectos = 20;
inline constexpr char kDefinido[] = "Definido";

// The layout last loaded or set.
const DisposicionCarpetas& Disposicion();

// Loads the layout into the module and the folders of `c`; with no layout
// stored yet, fills the values the store lacks with the defaults and stores
// them. A folder value that is empty or not absolute raises ErrorArranque.
void LEEDISPBBB(ContextoTrabajo& c);
// The defaults for what is missing, then stored: the program folder is the
// engine's own folder when the process can write there, else the user's data
// folder ($XDG_DATA_HOME/lignova/ or ~/.local/share/lignova/). The folders that
// took a default are created (the tables folder seeded from the tables
// installed beside the engine); ErrorArranque when one cannot be.
void InicializaDirectorios(ContextoTrabajo& c);
void GrabaDispBBB(const ContextoTrabajo& c);
void LeePornumBBB(ContextoTrabajo& c);
void GrabaPornumBBB(const ContextoTrabajo& c);
// Makes `portico` the current frame of `c` and of the stored layout, the
// project and folders as they are: stages that reload the layout (the
// listings) then work on that frame.
void FijaPortico(ContextoTrabajo& c, int16_t portico);
// Makes `proyecto` and `portico` current and stores the layout.
void FijaProyectoPortico(ContextoTrabajo& c, int16_t proyecto, int16_t portico);
// ErrorArranque unless the current project folder is an existing absolute
// folder that the process can write in.
void CompruebaCarpetaProyecto(const ContextoTrabajo& c);
// The same for the program, tables and work folders and the project folder:
// the message names the first one missing or not writable.
void CompruebaCarpetas(const ContextoTrabajo& c);
void CompruebaCarpeta(const std::string& carpeta, const char* cual);

// The first field of TITULO in the folder of project n; empty when there is none.
std::string LeetituloProyec(ContextoTrabajo& c, int16_t n);

// Splits a line at its commas (the line is consumed). Fields count from 1 in
// `numeros` and `textos`, which hold at least ten entries afterwards, the
// ones past the count 0 and empty. Returns the count.
int16_t Parametros(std::string& linea, std::vector<float>& numeros, std::vector<std::string>& textos);

}  // namespace motor::FERRISWIN
