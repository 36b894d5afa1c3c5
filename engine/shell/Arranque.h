// The engine's entry: the library's revision, the start log, the folder
// layout and the unit system, the command line and the one road it names.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/shell/ConfiguracionSalida.h"
#include "engine/trabajo/EstadoCalculo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace motor {

struct ServiciosMotor;

inline std::string FicheroLogInicio() { return std::string(Ficha(FicheroTrabajo::FERRISCALOG).nombre); }
// The drawing a CAD program leaves in the work folder for the graphic input.
inline std::string FicheroEntradaGrafica() { return std::string(Ficha(FicheroTrabajo::ESTRUDAT).nombre); }
// Command-line runs always work on frame 20 of project 20.
inline constexpr int16_t kProyectoLineaOrdenes = 20;
inline constexpr int16_t kPorticoLineaOrdenes = 20;
// Frame 19 of project 20 holds the first-order copy of a spatial second-order model.
inline constexpr int16_t kPorticoPrimerOrden = 19;

enum class Camino { Ninguno, Fichero, Valida, CargaNorma, PlantaCubierta, PlantaCimentacion, EntradaGrafica };

struct LineaOrdenes {
    Camino camino = Camino::Ninguno;
    std::string ruta;  // verbatim, with its case
    bool espacial = false;
    bool internet = false;
    int16_t sistemaUnidades = 0;
};

// Switch words are whole arguments matched without regard to case; a road's
// path is the next argument or the rest of its switch word ("/ficheroPATH").
// The first road switch wins.
LineaOrdenes LeeLineaOrdenes(const std::vector<std::string>& argumentos);

namespace Principal {
// --help and --version answered (the text printed, the exit status returned)
// before anything else is set up; none for any other command line.
std::optional<int> OpcionInformativa(const std::vector<std::string>& argumentos);
// The whole run; `argumentos` without the program name. Returns the exit status.
int Main(const std::vector<std::string>& argumentos, const ServiciosMotor* servicios = nullptr);
}  // namespace Principal

// What one run works with, owned by the entry point.
struct RunMotor {
    ContextoTrabajo contexto;
    EstadoCalculo estado;
    ConfiguracionSalida salida;
    // The stages, data checks and section builder the entry point linked; none: every stage is missing.
    const ServiciosMotor* servicios = nullptr;
    // The user's structure file as messages name it (none on the drawing's road):
    // the data check's findings say whose they are.
    std::string ficheroUsuario;
};

namespace MENU1 {

int CalculaNuevo(RunMotor& r, const std::string& ruta, bool espacial, bool internet);
int ValidaNuevo(RunMotor& r, const std::string& ruta);
int CargaNormaNuevo(RunMotor& r, const std::string& ruta);
int PlantaCubiertaNuevo(RunMotor& r, const std::string& ruta);
int PlantaCimentacionNuevo(RunMotor& r, const std::string& ruta);
// A plane frame drawn in a CAD program (`ruta`, the drawing's ESTRU.DAT: the
// structure file's VARIABLE, NUDO, COACCION, BARRA, CARGANUDO and CARGA
// sections, with the load cases and combinations) read by the graphic input
// stage and calculated; the model, its
// results file and the listings are delivered beside it under its name with
// the structure file's extensions.
int EntradaGraficaNuevo(RunMotor& r, const std::string& ruta);

// Deletes the work files of a frame in its project folder: the frame files of
// the work-file catalogue and, when `completo`, the frame's model and results
// files (DATOS<frame>.kse and .rfi). Without `completo` the force diagrams and
// displacements of the frame stay. Nothing else in the folder is touched.
void BorraElPortico(ContextoTrabajo& c, int16_t proyecto, int16_t portico, bool completo);
// Deletes what earlier calculations left in the work folder: its files of the
// work-file catalogue. Files written a record at a time would otherwise keep
// an earlier model's bytes wherever this run writes none, and a record read
// before it is written would find them. Nothing else in the folder is touched.
void BorraTrabajoAnterior(const ContextoTrabajo& c);
// A delivery leaves the results file and the listings of the command line's
// frame as second names of the user's results (one copy of the bytes on disk).
// The next run writes them anew, the listings in place: a name still shared
// with another is removed first, so the user's file keeps its bytes. A name
// not shared stays as it is.
void SeparaEntregas(ContextoTrabajo& c);
// The path up to and including its last "/"; empty when it has none.
std::string DaCarpetaFichero(const std::string& ruta);

}  // namespace MENU1
}  // namespace motor
