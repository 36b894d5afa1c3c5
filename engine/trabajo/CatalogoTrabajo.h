// The catalogue of every file the engine reads or writes: name, folder,
// naming rule, kind, record length and road (the store or the disk) of each;
// and the folders of one run (project, work,
// tables and program folder, current frame) that every path is built from.
#pragma once

#include "engine/trabajo/MemoriaCalculo.h"
#include "engine/trabajo/RegistrosTrabajo.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include <string_view>
#include <utility>

namespace motor {

// Programa: the program folder of the layout (logs, listings, plans).
// Usuario: beside the user's structure file, wherever the user keeps it.
enum class Carpeta { Proyecto, Trabajo, Tablas, Programa, Usuario };
enum class ClaseFichero { Texto, Binario, Aleatorio };
// How the engine reaches a file: through the store (AlmacenTrabajo), which
// may hold it in memory for the run, or straight on disk, by the unit that
// writes or reads it (user files, tables, logs, files other programs read
// while the engine runs or write for it).
enum class Via { Almacen, Disco };
enum class Nombrado {
    ConExtension,       // NAME + frame extension ("DATOS1.3")
    Fijo,               // NAME as it stands ("INFOBAR", "PRECIOS.0", "ESFUE1.-1")
    Numerado,           // NAME + "." + k ("ESFUE.4", "BARRAS.2")
    NumeroYExtension,   // NAME + k + frame extension ("NUDOS5.1"); k = 0 for none
    // A form with a number or the user's file name in it ("RESULT<n>.SIM",
    // "<fichero>.RFI"): the unit that reaches the file builds its name, and
    // a name lookup never takes it for another file.
    Forma,
};

enum class FicheroTrabajo {
    DATOS1, HIPOTE, COMBI1, COMBI1E, ERROR1, TEMPER, NUDOS1, NUDOS, DEFECNU, BARRAS, DEFNUPG, BARRA2, REFUE,
    CARGASNUDOS, NUDCA1, CARBA1, ESFTRNPG, CARNU2, CARNU11, CARNU1Resultados, NAVTIP, CDATOS5, CORREAPM,
    CARGACORREA, GRUA, COEFIC, ZAPATA, DATPLAC1, PORTICOS, PLACAS, NUDCA2, DESPNUDO, DEFORMA, MOMEN1, CORTA1,
    AXILES, REACIO, RESULZAP, BARVIE, VCDATOS1, VCNUDOS1, VCBAR1, VCCARBA1, VCESFUE1, VCCARNU1, VCMATRI3,
    VCMOMEN1, VCMOMENT, VCCOVICA, VCTENSIO, VCBART, VCBAR10, VTIPVC13,
    TITULO, PRECIOS, PORTICOSPlanos, CARNU1Base,
    CARNU1, ESFUE1, ESFUE2, ESFUENumerado, ESFUE1Base, FUAPO1, ZFUAPO1, INFOBAR, DATOS, COMBI, CARBA, NUDCA,
    ESFTRAN, DESPLAZ, NUDOSNumerado, BARRASNumerado, DESPNUD2, CICLOS, CICLOSTXT, MATK, NBAK, ESFMAX, COMMAX,
    SECMAX, FLSEGORD, FLVIGCOM, BREVE, ESFUERZOS, ESFUERZOSNuevo, TENSIONES, SINGUTENSIONES, DINAMICO, FCNLTXT, PLANDXF,
    DATOS1BBB, CORTA1Y, CORTA1Z, TORSORX, MOMEN1Y, MOMEN1Z, FUEGO, TENSIO0, BARPG,
    ERRORESTRADPOR, MENSAJEINTERNET, AVISOSTRAMET, FNLTXT, DATOSNUD, DATOSPLA, DATOSZAP, TOTALA, TOTALB,
    DINAMICOD, PANDEOD, DINAMICODPO, PANDEODPO, MATERIALPROYECTO,
    // Straight on disk (Via::Disco).
    ESTRUCTURA, RESULTADOSRFI, ENTREGARTD, ENTREGASIM, DXFUSUARIO, MODELOPROYECTO, RESULTADOSPROYECTO, PRIMERORDENFFF,
    COMBINACIONESKSE, CALCULADOKSE, ESTRUDAT, LISTADOTEXTO, LISTADOMARCAS, PLANOCUBIERTA, PLANOCIMENTACION,
    TABLASERIE, TABLASERIEEXTRA, MATERIALTABLAS, BRISVANCFG, CONFIGCFG, CONFIGBAK, TRAZEL2CFG, FERRISCAERR,
    CALCULOLOG, ERRORLOG, ERRORTABLASLOG, FERRISCALOG,
};

struct FichaFichero {
    FicheroTrabajo fichero;
    std::string_view nombre;
    Carpeta carpeta;
    Nombrado nombrado;
    ClaseFichero clase;
    uint32_t largoRegistro;    // random and binary files with fixed records; 0 otherwise
    std::string_view contenido;
    Via via = Via::Almacen;
};

std::span<const FichaFichero> Catalogo();
const FichaFichero& Ficha(FicheroTrabajo f);
// The name of a file of a form with its number or the user's file name put in
// ("RESULT<n>.SIM" and 20: "RESULT20.SIM").
std::string NombreDeForma(FicheroTrabajo f, std::string_view valor);
// The entry a file name belongs to ("DATOS1.3", "nudos5.1", "ESFUE.7"), found without regard to case.
std::optional<FichaFichero> FichaDeNombre(std::string_view nombreFichero);
// The same among the entries of one folder: a name can mean a file of each
// ("BARRAS.3" is frame 3's bars in the project folder, cycle 3's in the work
// folder). A numbered name may carry a sign ("ESFUE.-1").
std::optional<FichaFichero> FichaDeNombre(std::string_view nombreFichero, Carpeta carpeta);

// The calculation copies: work files that only the chain of the same run
// reads, which every run makes anew and a partial clean-up of a frame does not
// keep. The runs remove them after their results file, so they need not reach
// the disk: the work-file store holds them in memory whatever their size (the
// spatial run's end forces and reactions, which it keeps, reach the disk when
// its store is written out). A plane run removes the first set
// (BorraCopiasDeCalculoPlanas): the calculation copy
// of the node loads, the load vector, the end forces (read by the timber check
// and the listings) and their first-order and per-combination copies with each
// combination's bars, the reactions (read by the base plates and, saved from
// the first pass, by the footings of the second) and their listing's, the free
// nodes' deflections. A spatial run removes its envelopes about the cross axes
// and of torsion (the axial one stays with the frame's results); either, the
// force laws and the bar deflections that the results file gathers.
inline constexpr FicheroTrabajo kCopiasDeCalculoPlanas[] = {
    FicheroTrabajo::CARNU1, FicheroTrabajo::REACIO,     FicheroTrabajo::FCNLTXT, FicheroTrabajo::NUDCA,
    FicheroTrabajo::ESFUE1, FicheroTrabajo::ESFUE1Base, FicheroTrabajo::FUAPO1,  FicheroTrabajo::ZFUAPO1,
    FicheroTrabajo::ESFUENumerado, FicheroTrabajo::BARRASNumerado,
};
inline constexpr FicheroTrabajo kEnvolventesEspaciales[] = {FicheroTrabajo::CORTA1Y, FicheroTrabajo::CORTA1Z,
                                                            FicheroTrabajo::TORSORX, FicheroTrabajo::MOMEN1Y,
                                                            FicheroTrabajo::MOMEN1Z};
inline constexpr FicheroTrabajo kLeyesResultados[] = {FicheroTrabajo::ESFUERZOS, FicheroTrabajo::ESFUERZOSNuevo,
                                                      FicheroTrabajo::FLVIGCOM};
bool EsCopiaDeCalculo(FicheroTrabajo f);

// The folders and the frame of one run. Folders end with "/".
struct ContextoTrabajo {
    std::string carpetaProyecto;  // P: projects base + project number + "/"
    std::string carpetaTrabajo;   // W
    std::string carpetaTablas;    // T
    std::string carpetaPrograma;  // R
    std::string baseProyectos;    // prefix of every project folder ("…/PROYEC")
    int16_t numeroPortico = 1;
    std::string extension = ".1";
    bool espacial = false;
    // The unit system of the run's listings (the command line's, 0 without it):
    // it serves this run only and is never saved.
    int16_t sistemaUnidades = 0;
    bool listadosSinCabecera = false;
    // The first-order pass of a plane frame calculated in second order: the
    // second pass writes the results file's forces (ESFUERZOS) again, whole.
    bool pasadaPrevia = false;
    // The mode of the second-order pass that follows a first-order one (the
    // plane frame's first pass, the spatial frame's first-order copy): its data
    // check looks for that mode's combinations, which the second pass would
    // otherwise miss only after a whole first pass.
    int16_t modoSegundaPasada = 0;
    DatosGenerales generales;
    // What the last import could not place (a load on a node the frame does
    // not have): the data check reports it with its own findings.
    std::vector<std::string> hallazgosImportacion;
    // The notice of the last import that met errors (empty when none): the
    // import shows no window, its caller shows it (MuestraAvisoImportacion).
    std::string avisoImportacion;
    // The bars whose structure file asks the program to choose their buckling
    // across the plane. Their records keep that choice off (the engine has no
    // out-of-plane restraint to choose it from): the data check answers it.
    std::vector<int16_t> pandeoTransversalPedido;
    bool PidePandeoTransversal(int barra) const {
        return std::find(pandeoTransversalPedido.begin(), pandeoTransversalPedido.end(), barra) !=
               pandeoTransversalPedido.end();
    }
    // What the run keeps of files it reads over and over; copies of the
    // context share it, a new context (a new run) starts without it. The
    // caches of the run live here: the section series read and the look at
    // their files (IMTE), the numbers already read of each work file
    // (LectorCampos), the spatial frame's band and kept factor
    // (analisis_espacial), the bar loads and copies handed between the plane
    // stages.
    //
    // State the engine still keeps for the whole process, and why:
    //  - the work-file store and its folder listings (AlmacenTrabajo): they
    //    hold the bytes of the work files, which every stage and the library
    //    reach by path;
    //  - the lock files held (BloqueoCarpetas): a lock belongs to the process;
    //  - the library loaded once, its bound exports, its path and the console
    //    mode (FerriscaDLL8), and the run's registry values in use, which the
    //    run owns (RegistroEnMemoria) and the routines without a context reach
    //    through one pointer;
    //  - the hooks set at start or by tests: the folder layout and its
    //    services (FERRISWIN), the library revision for the model export
    //    (EXPORTA), the data-error notice (analisis_plano::FijaAvisoDatoErroneo),
    //    the elevation's question (BRISVANW);
    //  - the listing being written: the printer's open files, buffers and
    //    column (IMPRESWI), the page grid (COMUNLIS), the next column of the
    //    base plates' listing (PLACMET2) and whether the listing follows the
    //    first pass's (MENU1_Calculo): the listing routines are called as
    //    procedures, and one listing is open at a time;
    //  - the run's error report: the count of data-error notices and the
    //    Internet mode (InformeErrores), the last number read from a text
    //    (LecturaNumeros), and when the windows last handled their events
    //    and last showed a stage's progress line (VentanasMotor);
    //  - the settings store's parsed copy of the last file it read, with the
    //    file's mark (AlmacenRegistro, below every program): values asked one
    //    by one parse the file once, and a write changes the mark.
    std::shared_ptr<MemoriaCalculo> memoria = std::make_shared<MemoriaCalculo>();
    // Progress line of the engine's progress window; none in batch tests.
    std::function<void(const std::string&)> muestraProgreso;

    void FijaExtensionPortico(int16_t n);
    // The program folder of the run, else the executable's (empty when even
    // that cannot be found): where the logs beside the program go.
    std::string CarpetaProgramaODelEjecutable() const;
    // Opens a project folder for the run: its files of older versions are
    // brought to today's names and records once, here, and not at each read
    // (NUDCA1 of every frame becomes CARGASNUDOS, and is removed).
    void AbreCarpetaProyecto(std::string carpeta);
    // Path of a file of the catalogue; `k` is the number of numbered names. A
    // file of a form (Nombrado::Forma) has none: its unit builds the name
    // (NombreDeForma). A file that the folder holds under the name in another
    // case is given under that name.
    // The path stands while the context keeps its folders and frame: a caller
    // that keeps it beyond a change of them keeps a copy.
    const std::filesystem::path& Ruta(FicheroTrabajo f, int k = 0) const;

    // The paths made for each file in the current folders and frame, one per
    // number of a numbered name: stages ask for the same path a record at a
    // time, and each name is looked up on disk and made once. Each path has a
    // place of its own, which the paths made after it do not move.
    struct RutaHecha {
        bool hecha = false;
        std::string carpeta, extension;
        std::vector<std::pair<int, std::shared_ptr<const std::filesystem::path>>> rutas;  // by k
    };
    mutable std::vector<RutaHecha> rutasHechas;
};

// Removes a plane run's calculation copies (kCopiasDeCalculoPlanas), those of
// every cycle and combination included; none with LIGNOVA_CONSERVA_COPIAS=1
// in the environment, for running a stage again on what a finished run
// leaves (the stages' tests do).
inline constexpr char kVariableConservaCopias[] = "LIGNOVA_CONSERVA_COPIAS";
void BorraCopiasDeCalculoPlanas(const ContextoTrabajo& c);

}  // namespace motor

namespace motor::EXPORTA {
// Work folder + "DINAMICOD" and "PANDEOD".
std::string DaFicheroDinamico(const ContextoTrabajo& c);
std::string DaFicheroPandeo(const ContextoTrabajo& c);
}  // namespace motor::EXPORTA
