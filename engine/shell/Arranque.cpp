#include "engine/shell/Arranque.h"

#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/Binario.h"
#include "engine/trabajo/BloqueoCarpetas.h"
#include "engine/shell/MotivoSistema.h"
#include "platform/base/FicheroTemporal.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/CopiasEspaciales.h"
#include "engine/shell/Despachador.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/kse/EXPORTA.h"
#include "engine/shell/InformeErrores.h"
#include "engine/kse/LectoresKSE.h"
#include "engine/comun/MENU1.h"
#include "engine/shell/MENU1_Calculo.h"
#include "engine/trabajo/PreparaDisposicion.h"
#include "engine/shell/VentanasMotor.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/Notificacion.h"
#include "platform/base/OpcionesPrograma.h"
#include "platform/base/Sistema.h"
#include "platform/base/MotivoSistema.h"
#include "platform/base/Texto1252.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace motor {

namespace fs = std::filesystem;

namespace {

struct InterruptorCamino {
    std::string_view palabra;
    Camino camino;
};
constexpr InterruptorCamino kCaminos[] = {
    {"/FICHERO", Camino::Fichero},
    {"/VALIDA", Camino::Valida},
    {"/CARGANORMA", Camino::CargaNorma},
    {"/PLANTACUBIERTA", Camino::PlantaCubierta},
    {"/PLANTACIMENTACION", Camino::PlantaCimentacion},
    {"/ENTRADAGRAFICA", Camino::EntradaGrafica},
};
constexpr std::string_view kSistemaUnidades = "/SISTEMAUNIDADES=";

bool EmpiezaSinCaso(std::string_view texto, std::string_view prefijo) {
    return texto.size() >= prefijo.size() && plataforma::IgualSinCaso(texto.substr(0, prefijo.size()), prefijo);
}

// The unit system: the number after "=" read as the engine reads numbers,
// rounded to the nearest integer with halves to the even one.
int16_t SistemaDeTexto(std::string t) {
    const double v = std::nearbyint(MENU1::ConvierteANumero(t));
    if (!(std::fabs(v) <= std::numeric_limits<int16_t>::max())) return 0;
    return static_cast<int16_t>(v);
}

// The start log, one line per step, in the program folder of the layout:
// the current folder may be anyone's (a shared project folder), and a log
// written there by name would follow whatever link lies under that name.
class LogInicio {
public:
    void Escribe(const std::string& linea) { texto_ += linea + "\r\n"; }
    // Once the layout names the program folder; a log that cannot be written stops nothing.
    void Graba(const std::string& carpetaPrograma) {
        try {
            EXPORTA::GrabaFicheroEntero(carpetaPrograma + FicheroLogInicio(), texto_, "LogInicio", EXPORTA::Volcado::Trabajo);
        } catch (const ErrorMotor&) {
        }
    }

private:
    std::string texto_;
};

// Paths come from the command line as the file system's bytes (UTF-8);
// messages are code page 1252.
std::string RutaParaMensaje(const std::string& ruta) { return plataforma::DeUtf8(ruta); }

bool ExisteFichero(const std::string& ruta) {
    std::error_code ec;
    return fs::is_regular_file(ruta, ec);
}

int NoDisponible(const std::string& que) {
    MENU1::MuestraAviso(que + " todavía no está disponible en esta versión del motor de cálculo.");
    return kSalidaNoDisponible;
}

// A path that is there but is no file to read (a folder, a pipe, a device) is named for what it is.
int FicheroNoExistente(const std::string& ruta, const char* cola) {
    if (const std::string que = plataforma::QueNoEsFichero(ruta); !que.empty())
        MENU1::MuestraAviso(RutaParaMensaje(ruta) + " es " + que + ", no un fichero: no se ha leído. Indique el "
                            "fichero que quiere usar.");
    else
        MENU1::MuestraAviso("Fichero " + RutaParaMensaje(ruta) + " no existente" + cola);
    return kSalidaConError;
}

// The names a run writes beside the user's file (its results, and each file's
// scratch copy, ".~" and six more) must fit the folder's longest name: a name
// that leaves no room is refused before anything is calculated, as a name.
void CompruebaNombreFichero(const std::string& ruta) {
    const std::string nombre = std::filesystem::path(ruta).filename().string();
    const std::string resultados = std::filesystem::path(FerriscaDLL8::ReemplazaExtension(ruta, ".RFI")).filename().string();
    const std::string carpeta = std::filesystem::path(ruta).parent_path().string();
    const long maximo = ::pathconf(carpeta.empty() ? "." : carpeta.c_str(), _PC_NAME_MAX);
    const size_t cabe = static_cast<size_t>(maximo > 0 ? maximo : 255) - 8;
    const size_t largo = std::max(nombre.size(), resultados.size());
    if (largo <= cabe) return;
    throw ErrorArranque("El nombre del fichero " + RutaParaMensaje(ruta) + " es demasiado largo: tiene " +
                        std::to_string(nombre.size()) + " bytes, y en esta carpeta no puede pasar de " +
                        std::to_string(cabe - (largo - nombre.size())) +
                        " (el cálculo graba a su lado sus resultados y copias provisionales con ese nombre y 8 letras "
                        "más). Acorte el nombre del fichero.");
}

// The frame of a command-line run, in an existing project folder.
void PreparaPorticoLineaOrdenes(RunMotor& r, const std::string& ruta) {
    if (!ruta.empty()) CompruebaNombreFichero(ruta);
    FERRISWIN::FijaProyectoPortico(r.contexto, kProyectoLineaOrdenes, kPorticoLineaOrdenes);
    FERRISWIN::CompruebaCarpetas(r.contexto);
    // Two runs on one user's file would deliver into each other's results;
    // two on one layout would mix each other's work files.
    if (!ruta.empty()) {
        BloqueoCarpetas::BloqueaFichero(ruta);
        // The scratch copies a killed run left beside the user's file and its
        // results (their own names only): no later delivery would remove them.
        for (const char* extension : {"", ".RFI", ".rtd", ".sim"})
            plataforma::BorraTemporalesAbandonados(*extension ? FerriscaDLL8::ReemplazaExtension(ruta, extension)
                                                              : ruta);
    }
    const std::string proyecto = MENU1::DaCarpetaProyecto(r.contexto, kProyectoLineaOrdenes);
    BloqueoCarpetas::Bloquea({r.contexto.carpetaPrograma, r.contexto.carpetaTrabajo, proyecto});
    // What a killed run was writing in the folders it held (a scratch copy of a
    // large frame's results is tens of MB): held now by this run, no one else writes there.
    for (const std::string& carpeta : {r.contexto.carpetaPrograma, r.contexto.carpetaTrabajo, proyecto})
        plataforma::BorraTemporalesAbandonadosEn(carpeta);
    MENU1::SeparaEntregas(r.contexto);
}

int EjecutaCamino(RunMotor& r, const LineaOrdenes& l) {
    switch (l.camino) {
        case Camino::Fichero: return MENU1::CalculaNuevo(r, l.ruta, l.espacial, l.internet);
        case Camino::Valida: return MENU1::ValidaNuevo(r, l.ruta);
        case Camino::CargaNorma: return MENU1::CargaNormaNuevo(r, l.ruta);
        case Camino::PlantaCubierta: return MENU1::PlantaCubiertaNuevo(r, l.ruta);
        case Camino::PlantaCimentacion: return MENU1::PlantaCimentacionNuevo(r, l.ruta);
        case Camino::EntradaGrafica: return MENU1::EntradaGraficaNuevo(r, l.ruta);
        case Camino::Ninguno: break;
    }
    return kSalidaCorrecta;
}

// Boxes wait for a person: only a real display has one. Qt's offscreen and
// minimal platforms draw for nobody, so the engine then writes to the terminal.
bool HayPersonaAnteLaPantalla() {
    if (const char* p = std::getenv("QT_QPA_PLATFORM"); p && *p) {
        const std::string_view plataforma = std::string_view(p).substr(0, std::string_view(p).find(':'));
        if (plataforma == "offscreen" || plataforma == "minimal") return false;
    }
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(variable); v && *v) return true;
    return false;
}

// The labels and steps that a failure of the full calculation reports.
constexpr char kCalculaNuevo[] = "CalculaNuevo";
constexpr char kValidaNuevo[] = "ValidaNuevo";
constexpr char kCargaNormaNuevo[] = "CargaNormaNuevo";
constexpr char kEntradaGraficaNuevo[] = "EntradaGraficaNuevo";
constexpr int32_t kPasoCopiaPrimerOrden = 100;
constexpr int32_t kPasoCopiaModelo = 120;
// The copies of a spatial model in a code mode that the engine makes itself
// (the main program leaves the first-order one beside the model), in the work folder.
std::string CopiaPrimerOrden() { return std::string(Ficha(FicheroTrabajo::PRIMERORDENFFF).nombre); }
std::string CopiaCombinaciones() { return std::string(Ficha(FicheroTrabajo::COMBINACIONESKSE).nombre); }
std::string ModeloConCargasDeUsuario() { return std::string(Ficha(FicheroTrabajo::CALCULADOKSE).nombre); }
constexpr int32_t kPasoTitulo = 150;
constexpr int32_t kPasoModelo = 400;
constexpr int32_t kPasoResultados = 430;
constexpr int32_t kPasoTextos = 630;
constexpr int32_t kPasoListado = 1700;

// The program folder's listings of frame 20, written by the listing stages.
std::string ListadoTexto() {
    return std::string(Ficha(FicheroTrabajo::LISTADOTEXTO).nombre) + "." + std::to_string(kPorticoLineaOrdenes);
}
std::string ListadoMarcas() { return NombreDeForma(FicheroTrabajo::LISTADOMARCAS, std::to_string(kPorticoLineaOrdenes)); }

// Copies a file over the frame's work copy; the work folder is the engine's own.
void CopiaFichero(const std::string& origen, const std::string& destino, const char* etiqueta, int32_t paso) {
    // The report names the copy and why it failed, not only the routine.
    if (const int error = plataforma::CopiaFichero(BuscaSinCaso(origen), destino))
        throw ErrorMotor(std::string(etiqueta) + " (copia de " + RutaParaMensaje(origen) + " en " +
                             RutaParaMensaje(destino) + ": " + MotivoSistema(error) + ")",
                         CodigoDeSistema(error, false), paso);
}

// A file the user may not read is said plainly before anything else is done.
void CompruebaLectura(const std::string& ruta) {
    std::FILE* f = std::fopen(BuscaSinCaso(ruta).c_str(), "rb");
    if (f) {
        std::fclose(f);
        return;
    }
    if (errno == EACCES || errno == EPERM)
        throw ErrorArranque("No tiene permiso para leer el fichero " + RutaParaMensaje(ruta) + ".");
}

// The user's frame, copied as the work model of `portico` of project 20 and imported.
void ImportaCopia(RunMotor& r, const std::string& ruta, int16_t portico, const char* etiqueta, int32_t paso,
                  EXPORTA::AvisoPesoPropio* pesoPropio = nullptr) {
    ContextoTrabajo& c = r.contexto;
    CompruebaLectura(ruta);
    r.ficheroUsuario = RutaParaMensaje(ruta);
    MENU1::BorraElPortico(c, kProyectoLineaOrdenes, portico, true);
    CopiaFichero(ruta, EXPORTA::DaNombreFicheroKSE(c, kProyectoLineaOrdenes, portico), etiqueta, paso);
    try {
        EXPORTA::LeePorticoKSE(c, kProyectoLineaOrdenes, portico, pesoPropio);
        MENU1::MuestraAvisoImportacion(c);
    } catch (const EXPORTA::ErrorFicheroKSE& x) {
        throw x.ConNombre(RutaParaMensaje(ruta));  // the user knows the file, not its work copy
    }
}

// The user's own file, imported: a bar load it marks as the program's self
// weight is skipped by every road, and said so (the program's copies carry them unsaid).
void ImportaDelUsuario(RunMotor& r, const std::string& ruta, const char* etiqueta) {
    // Told from the lines the import read: its work copy holds the user's bytes.
    EXPORTA::AvisoPesoPropio aviso{RutaParaMensaje(ruta), {}};
    ImportaCopia(r, ruta, kPorticoLineaOrdenes, etiqueta, kPasoCopiaModelo, &aviso);
    if (!aviso.texto.empty()) MENU1::MuestraAviso(aviso.texto);
}

// The project title beside the user's file goes with the model into the project folder.
void CopiaTitulo(ContextoTrabajo& c, const std::string& ruta) {
    const std::string carpetaModelo = MENU1::DaCarpetaFichero(ruta);
    const std::string carpetaTrabajo =
        MENU1::DaCarpetaFichero(EXPORTA::DaNombreFicheroKSE(c, kProyectoLineaOrdenes, kPorticoLineaOrdenes));
    const std::string nombre(Ficha(FicheroTrabajo::TITULO).nombre);
    const std::string titulo = carpetaModelo + nombre, destino = carpetaTrabajo + nombre;
    if (!ExisteFichero(BuscaSinCaso(titulo)) || plataforma::IgualSinCaso(carpetaModelo, carpetaTrabajo)) return;
    // A file of the project folder: through the store, where its readers look.
    if (const int err = AlmacenTrabajo::Copia(BuscaSinCaso(titulo), destino))
        throw ErrorMotor(std::string(kCalculaNuevo) + " (copia de " + RutaParaMensaje(titulo) + " en " +
                             RutaParaMensaje(destino) + ": " + MotivoSistema(err) + ")",
                         CodigoDeSistema(err, false), kPasoTitulo);
}

// The results file of the command line's frame, whose delivery may share it.
std::string ResultadosLineaOrdenes(ContextoTrabajo& c) {
    return FerriscaDLL8::ReemplazaExtension(EXPORTA::DaNombreFicheroKSE(c, kProyectoLineaOrdenes, kPorticoLineaOrdenes),
                                           ".RFI");
}

// A file to deliver, open for reading; a missing one is reported with the step.
struct Entrega {
    std::string ruta;
    int fd = -1;
    int32_t paso = 0;
    Entrega(const std::string& r, int32_t p)
        : ruta(BuscaSinCaso(r)), fd(plataforma::AbreDescriptor(ruta, plataforma::apertura::Lectura)), paso(p) {
        if (fd < 0) throw ErrorMotor(kCalculaNuevo, CodigoDeSistema(errno, false), paso);
    }
    Entrega() = default;  // nothing to deliver: an empty file
    ~Entrega() {
        if (fd >= 0) plataforma::CierraDescriptor(fd);
    }
    Entrega(const Entrega&) = delete;
    Entrega& operator=(const Entrega&) = delete;

    // The file copied beside `destino` (results run to hundreds of megabytes:
    // copied by the system, never held here), on its way to disk, not yet
    // flushed (Cierra) nor in its place.
    // `enlace`: a work file that SeparaEntregas frees before it is written
    // again may become the copy itself (tens of megabytes not copied), where
    // the two folders are on one file system.
    // `cola`: bytes that follow the file's own.
    std::unique_ptr<EXPORTA::GrabacionFichero> Copia(const std::string& destino, bool enlace = false,
                                                     std::string_view cola = {}) const {
        auto copia = std::make_unique<EXPORTA::GrabacionFichero>(destino, kCalculaNuevo);
        if (fd >= 0 && !(enlace && copia->Enlaza(ruta, fd)) && !copia->AnadeFichero(fd))
            throw ErrorMotor(kCalculaNuevo, CodigoError::ErrorAcceso, paso);
        copia->Anade(cola);
        copia->IniciaVolcado();
        return copia;
    }
};

// The end of a successful calculation: the calculated model, its results file
// and the listings beside the user's file. Every file is copied beside its
// place before any is renamed over it, the user's model last, so that a
// failure while reading or writing leaves all of the user's files as they were.
// `conAjenos`: the user's file is a model whose records the engine does not own go on.
// `usuario`: the text of the user's model when the engine calculated a copy
// whose load cases are its combinations; the model delivered keeps the user's.
void EntregaResultados(ContextoTrabajo& c, const std::string& ruta, bool conAjenos = true,
                       const std::string* usuario = nullptr) {
    std::string trabajo = EXPORTA::DaNombreFicheroKSE(c, kProyectoLineaOrdenes, kPorticoLineaOrdenes);
    if (usuario) {
        const std::string conCargas = c.carpetaTrabajo + ModeloConCargasDeUsuario();
        // A work file: its copy beside the user's file below is the one flushed.
        EXPORTA::GrabacionFichero f(conCargas, kCalculaNuevo, EXPORTA::Volcado::Trabajo);
        f.Anade(MENU1::ConCargasDeUsuario(EXPORTA::LeeFicheroEntero(BuscaSinCaso(trabajo), kCalculaNuevo), *usuario));
        f.Termina();
        trabajo = conCargas;
    }
    const Entrega modelo(trabajo, kPasoModelo);
    const Entrega rfi(ResultadosLineaOrdenes(c), kPasoResultados);
    const std::string texto = c.carpetaPrograma + ListadoTexto();
    const Entrega textos = ExisteFichero(BuscaSinCaso(texto)) ? Entrega(texto, kPasoTextos) : Entrega();
    const Entrega listado(c.carpetaPrograma + ListadoMarcas(), kPasoListado);
    // The user's records that the engine does not own (views, climatic
    // actions) go on with the calculated model, as they stand in the user's file.
    std::string ajenos =
        conAjenos ? EXPORTA::RegistrosAjenos(EXPORTA::LeeFicheroEntero(BuscaSinCaso(ruta), kCalculaNuevo)) : "";
    if (!ajenos.empty()) ajenos.insert(0, "\r\n");  // the export ends on its last FIN

    // A model the user marked read-only is left as it is; the results still go beside it.
    const bool soloLectura = plataforma::SoloLectura(BuscaSinCaso(ruta));
    // The user's model is always a copy of its own: the work copy is small and is rewritten.
    std::vector<std::unique_ptr<EXPORTA::GrabacionFichero>> copias;
    copias.push_back(rfi.Copia(FerriscaDLL8::ReemplazaExtension(ruta, ".RFI"), true));
    // The text results that cannot be created are named before the report.
    const std::string rtd = FerriscaDLL8::ReemplazaExtension(ruta, ".rtd");
    const auto avisaTextos = [&rtd] { MENU1::MuestraAviso("Fichero a crear =" + RutaParaMensaje(rtd)); };
    try {
        copias.push_back(textos.Copia(rtd, true));
    } catch (const ErrorMotor&) {
        avisaTextos();
        throw;
    }
    copias.push_back(listado.Copia(FerriscaDLL8::ReemplazaExtension(ruta, ".sim"), true));
    if (!soloLectura) copias.push_back(modelo.Copia(ruta, false, ajenos));
    for (const auto& copia : copias) copia->Cierra();
    // A place that is a folder would refuse its rename after the others were done.
    for (const auto& copia : copias)
        if (copia->DestinoEsCarpeta()) {
            if (copia->Destino() == rtd) {
                avisaTextos();
                throw ErrorMotor(kCalculaNuevo, CodigoDeSistema(EISDIR, true), kPasoTextos);
            }
            throw ErrorMotor(kCalculaNuevo, CodigoDeSistema(EISDIR, true), kPasoModelo);
        }
    for (const auto& copia : copias) copia->Coloca();
    // The renames are the user's only once the folder's names are on disk:
    // one flush of the folder covers all four (each file's bytes were flushed
    // before its rename). Until then a power cut could bring back the old files.
    if (const int error = plataforma::VuelcaCarpetaDe(ruta))
        throw FalloEnRuta(kCalculaNuevo, MENU1::DaCarpetaFichero(ruta), error, true);
    if (soloLectura)
        MENU1::MuestraAviso("El fichero " + RutaParaMensaje(ruta) +
                            " es de sólo lectura: no se ha sustituido por el modelo calculado, que queda en " +
                            RutaParaMensaje(trabajo) + ". Los resultados están junto a él.");
}

// Deletes the files of a folder whose names `borra` picks (all picked before any goes).

// Through the store: a file it holds for the run goes with the one on disk.
template <class Criterio> void BorraFicheros(const std::string& carpeta, const char* etiqueta, Criterio borra) {
    std::error_code ec;
    fs::directory_iterator(carpeta, ec);
    if (ec) throw ErrorMotor(etiqueta, CodigoDeSistema(ec.value(), false));
    // Each name as the listing gives it goes as it stands, and one listing
    // afterwards shows that none is left: asked name by name, a missing name
    // lists the folder again after every removal (the bench hall's run: 7.5 M
    // instructions of 0.83 G).
    for (const std::string& nombre : AlmacenTrabajo::Nombres(carpeta))
        if (borra(nombre)) AlmacenTrabajo::BorraTalCual(carpeta + nombre);
    for (const std::string& nombre : AlmacenTrabajo::Nombres(carpeta))
        if (borra(nombre) && AlmacenTrabajo::Existe(carpeta + nombre)) throw ErrorMotor(etiqueta, CodigoError::ErrorAcceso);
}

// What a command line without a road gets, on one line.
constexpr char kUso[] =
    "Uso: lignova /fichero ruta/estructura.kse [/3D] [/SistemaUnidades=0|1]  (también /valida, /carganorma, "
    "/plantacubierta, /plantacimentacion, /entradagrafica con un fichero)\n";

// What `lignova --help` prints: every road and switch as LeeLineaOrdenes
// takes them, how the engine speaks, and its exit statuses.
constexpr char kAyuda[] =
    "Uso: lignova CAMINO fichero [/3D] [/SistemaUnidades=N] [/INTERNET] [/VL]\n"
    "Lignova, el motor de cálculo. Un camino por ejecución; su fichero va a continuación o pegado a\n"
    "la palabra (/fichero/ruta/estructura.kse). Las palabras valen en mayúsculas o minúsculas.\n"
    "\n"
    "Caminos:\n"
    "  /fichero ruta/estructura.kse      calcula la estructura: al terminar, el modelo calculado sustituye al\n"
    "                                    fichero y junto a él quedan los resultados (.RFI) y los listados\n"
    "                                    (.rtd, .sim); si no termina, el fichero queda como estaba\n"
    "  /valida ruta/estructura.kse       sólo comprueba los datos, sin calcular\n"
    "  /carganorma ruta/estructura.kse   escribe en el fichero las cargas de viento y nieve de la nave (DB SE-AE)\n"
    "  /plantacubierta ruta/plano.dxf    dibuja la planta de cubierta de la nave (antes, Herramientas › Planta\n"
    "                                    de Cubierta en la ventana principal)\n"
    "  /plantacimentacion ruta/plano.dxf dibuja la planta de cimentación, del mismo modo\n"
    "  /entradagrafica ruta/ESTRU.DAT    calcula un pórtico plano dibujado en un programa de CAD\n"
    "\n"
    "Opciones:\n"
    "  /3D                  estructura espacial: un fichero espacial sólo se calcula con ella\n"
    "  /SistemaUnidades=N   listados en el sistema técnico (0: t, kp/cm²) o en el internacional\n"
    "                       (1: kN, N/mm²), sólo en esta ejecución; sin ella, el técnico\n"
    "  /INTERNET            sin ventanas; con /fichero, los informes de fallo y los datos erróneos van\n"
    "                       a MensajeInternet.txt de la carpeta de trabajo en lugar de a una caja\n"
    "  /VL                  se admite para quien la pasa; no cambia nada\n"
    "  --help, --version\n"
    "\n"
    "Con pantalla (DISPLAY o WAYLAND_DISPLAY, salvo QT_QPA_PLATFORM=offscreen) el motor muestra su ventana\n"
    "de progreso y sus mensajes en ventanas, que esperan respuesta; sin ella los escribe en el terminal.\n"
    "\n"
    "Estado de salida:\n"
    "  0  terminado\n"
    "  1  rechazado o fallido, con su mensaje (el informe de un fallo también en FERRISCA.ERR de la carpeta\n"
    "     del programa); también sin camino en la línea de órdenes\n"
    "  3  el cálculo llegó a una etapa que esta versión todavía no tiene; el mensaje la nombra\n";

// Two builds or installations share one settings store: this engine works
// in the program folder the store names, with its tables, which may be
// another build's (it holds an engine of its own). It says so on the
// terminal, with the way to its own; a program folder chosen elsewhere,
// without an engine, is the user's choice and goes without a word.
void DiCarpetaAjena(const ContextoTrabajo& c) {
    std::error_code ec;
    const fs::path propia = fs::weakly_canonical(plataforma::AUtf8(plataforma::CarpetaPrograma()), ec);
    const fs::path usada = fs::weakly_canonical(plataforma::AUtf8(c.carpetaPrograma), ec);
    if (propia.empty() || usada.empty() || propia == usada) return;
    if (!fs::exists(usada / "lignova", ec)) return;
    const auto t = [](const fs::path& p) { return plataforma::DeUtf8(p.string()); };
    const std::string texto = "Aviso: este motor está en " + t(propia) + ", pero trabaja en la carpeta del programa " +
                              t(usada) + " y con sus tablas, la que guardan los ajustes de " +
                              t(plataforma::AlmacenRegistro::RutaPorDefecto()) +
                              ". Para que use la suya, dele otros ajustes con FERRISCA_REGISTRO o cambie la carpeta en "
                              "\"Configurar Directorios\".";
    std::fprintf(stderr, "%s\n", plataforma::AUtf8(texto).c_str());
}

void Consola(const std::string& texto) {
    plataforma::Notificacion().Muestra("Lignova", texto, plataforma::TipoMensaje::Error);
}

}  // namespace

LineaOrdenes LeeLineaOrdenes(const std::vector<std::string>& a) {
    LineaOrdenes l;
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string& p = a[i];
        if (plataforma::IgualSinCaso(p, "/3D")) {
            l.espacial = true;
        } else if (plataforma::IgualSinCaso(p, "/INTERNET")) {
            l.internet = true;
        } else if (plataforma::IgualSinCaso(p, "/VL")) {
            // Accepted for the callers that pass it; it asks nothing of these roads.
        } else if (EmpiezaSinCaso(p, kSistemaUnidades)) {
            std::string valor = p.substr(kSistemaUnidades.size());
            if (valor.empty() && i + 1 < a.size()) valor = a[++i];
            l.sistemaUnidades = SistemaDeTexto(valor);
        } else {
            for (const InterruptorCamino& s : kCaminos) {
                if (!EmpiezaSinCaso(p, s.palabra)) continue;
                if (l.camino == Camino::Ninguno) {
                    l.camino = s.camino;
                    if (p.size() > s.palabra.size())
                        l.ruta = p.substr(s.palabra.size());
                    else if (i + 1 < a.size())
                        l.ruta = a[++i];
                } else if (p.size() == s.palabra.size() && i + 1 < a.size()) {
                    ++i;  // a second road's path is not taken for a switch
                }
                break;
            }
        }
    }
    return l;
}

namespace Principal {

std::optional<int> OpcionInformativa(const std::vector<std::string>& argumentos) {
    if (argumentos.empty()) return std::nullopt;
    return plataforma::OpcionInformativa(argumentos.front(), "lignova", kAyuda);
}

int Main(const std::vector<std::string>& argumentos, const ServiciosMotor* servicios) {
    if (const auto estado = OpcionInformativa(argumentos)) return *estado;
    // A file-size limit (ulimit -f) would end the engine without a word at the
    // write that passes it: ignored, that write fails with EFBIG and is told.
    std::signal(SIGXFSZ, SIG_IGN);
    const LineaOrdenes orden = LeeLineaOrdenes(argumentos);
    RunMotor r;
    // The run reads the settings it shares with the main program once.
    const FerriscaDLL8::RegistroEnMemoria registro;
    r.servicios = servicios;
    r.estado.Espacial = orden.espacial;
    r.contexto.espacial = orden.espacial;
    // The stages' progress lines go to the progress window, while it is shown.
    r.contexto.muestraProgreso = [&estado = r.estado](const std::string& t) { MENU1::MuestraProgresoEtapa(estado, t); };
    try {
        // 1. The library's revision. An older library is not used, not even for its message box.
        const int revision = FerriscaDLL8::DaVersionFerriscaDLL();
        if (revision < FerriscaDLL8::kRevisionMinima) {
            Consola("Versión incorrecta de la librería DLL, necesita actualizarla a la revisión " +
                    std::to_string(FerriscaDLL8::kRevisionMinima));
            return kSalidaConError;
        }
        if (orden.internet || !HayPersonaAnteLaPantalla()) FerriscaDLL8::FijaModoConsola(true);
    } catch (const plataforma::ErrorBiblioteca& x) {
        Consola(std::string("No se puede usar la librería ") + FerriscaDLL8::kNombreBiblioteca + ": " +
                plataforma::DeUtf8(x.what()));
        return kSalidaConError;
    }

    try {
        {
            LogInicio log;
            log.Escribe("Iniciando la ejecución");
            log.Escribe("Leyendo configuración 1");
            log.Escribe("Mostrando pantalla");
            FERRISWIN::LEEDISPBBB(r.contexto);
            FERRISWIN::PreparaDisposicion(r.contexto);
            DiCarpetaAjena(r.contexto);
            r.estado.ImpresoraReal = true;
            log.Escribe("Configurando menú");
            log.Escribe("Leyendo fichero de directorios");
            FERRISWIN::LEEDISPBBB(r.contexto);
            FERRISWIN::LeePornumBBB(r.contexto);
            log.Escribe("Asignando fichero de ayuda");
            log.Escribe("Asignando Unidades");
            // The command line's unit system (0 without it) serves this run
            // only: every stage applies it over the stored output settings and
            // nothing is saved, so a switch given once changes no later run and
            // the settings the main program stored stay as they were.
            r.contexto.sistemaUnidades = orden.sistemaUnidades;
            MENU1::AplicaSistemaUnidades(r.salida, orden.sistemaUnidades);
            log.Escribe("Abriendo ficheros 2");
            log.Graba(r.contexto.carpetaPrograma);
        }
        if (orden.camino == Camino::Ninguno) {
            std::fputs(plataforma::AUtf8(kUso).c_str(), stderr);
            return kSalidaConError;
        }
        return EjecutaCamino(r, orden);
    } catch (const ErrorMotor& x) {
        MENU1::InformaError(r.contexto, r.estado, x);
        return kSalidaConError;
    } catch (const ErrorArranque& x) {
        // The purlins' data check reads the hall's data from the work files:
        // whose file they came from is said here.
        std::string texto = x.what();
        if (texto.starts_with("Datos de las correas") && !r.ficheroUsuario.empty() &&
            texto.find(r.ficheroUsuario) == std::string::npos)
            texto += " Fichero de la estructura: " + r.ficheroUsuario + ".";
        try {
            FerriscaDLL8::MuestraMensaje(texto, "", FerriscaDLL8::Icono::Error);
        } catch (const std::exception&) {
            Consola(texto);
        }
        return kSalidaConError;
    } catch (const plataforma::ErrorBiblioteca& x) {
        Consola(plataforma::DeUtf8(x.what()));
        return kSalidaConError;
    }
}

}  // namespace Principal

namespace MENU1 {

int CalculaNuevo(RunMotor& r, const std::string& ruta, bool espacial, bool internet) {
    r.estado.ModoInternet = internet;
    MENU1::FijaModoInternet(internet);
    r.estado.Espacial = espacial;
    if (!ExisteFichero(ruta)) return FicheroNoExistente(ruta, "");
    PreparaPorticoLineaOrdenes(r, ruta);
    ContextoTrabajo& c = r.contexto;
    // A calculation starts from an empty work folder, as in a new installation.
    BorraTrabajoAnterior(c);
    // The first-order copy of a spatial model, written beside it by the main program.
    const std::string primerOrden = FerriscaDLL8::ReemplazaExtension(ruta, ".FFF");
    const bool conPrimerOrden = espacial && ExisteFichero(BuscaSinCaso(primerOrden));
    // No result of an earlier run may reach this structure's results file.
    EXPORTA::BorraResultadosAnteriores(c);
    // One store from the import to the delivery: the frame's data that the
    // import writes and the chain completes (the bars' sections) reach the disk
    // once, before the results are delivered.
    AlmacenTrabajo::Sesion almacen({c.carpetaTrabajo, MENU1::DaCarpetaProyecto(c, kProyectoLineaOrdenes)});
    {
        const CronometroEtapa cronometro("IMPORTACION");
        if (conPrimerOrden) ImportaCopia(r, primerOrden, kPorticoPrimerOrden, kCalculaNuevo, kPasoCopiaPrimerOrden);
        ImportaDelUsuario(r, ruta, kCalculaNuevo);
    }
    COMMESUP::LEEDATOS1(c);
    CopiaTitulo(c, ruta);
    // A spatial model in a code mode given without the copies the main program
    // writes for it (its own file, from the command line): the engine makes
    // them from the model as the main program does, the first-order copy for
    // frame 19 and the combinations as load cases for frame 20.
    std::optional<std::string> usuario;
    if (espacial && c.generales.MODOCALCULO > 0 && !conPrimerOrden) {
        const CronometroEtapa cronometro("IMPORTACION");
        usuario = EXPORTA::LeeFicheroEntero(BuscaSinCaso(ruta), kCalculaNuevo);
        for (const auto& [nombre, texto, portico, paso] :
             {std::tuple{CopiaPrimerOrden(), MENU1::CopiaPrimerOrdenKSE(*usuario), kPorticoPrimerOrden, kPasoCopiaPrimerOrden},
              std::tuple{CopiaCombinaciones(), MENU1::CopiaCombinacionesKSE(*usuario), kPorticoLineaOrdenes, kPasoCopiaModelo}}) {
            const std::string copia = c.carpetaTrabajo + nombre;
            // Read back by this run alone, which makes them anew every time: nothing to flush.
            EXPORTA::GrabacionFichero f(copia, kCalculaNuevo, EXPORTA::Volcado::Trabajo);
            f.Anade(texto);
            f.Termina();
            ImportaCopia(r, copia, portico, kCalculaNuevo, paso);
        }
        // The data check's findings name the file the user gave, not its copies.
        r.ficheroUsuario = RutaParaMensaje(ruta);
        COMMESUP::LEEDATOS1(c);
    }
    if (espacial && c.generales.MODOCALCULO > 0) {
        // The combination copy makes the second-order combinations from the
        // user's first-order ones: whether the user's file has any of its mode
        // is checked on the first-order copy, which keeps them, before any stage runs.
        c.modoSegundaPasada = usuario ? c.generales.MODOCALCULO : int16_t{0};
        const int salida = CalculaPortico(r, kProyectoLineaOrdenes, kPorticoPrimerOrden);
        c.modoSegundaPasada = 0;
        // A stage this build lacks ends the copy's chain, not the run: the
        // second-order pass works on its own frame and says where it stops.
        if (salida != kSalidaCorrecta && salida != kSalidaNoDisponible) return salida;
    }
    if (const int salida = CalculaPortico(r, kProyectoLineaOrdenes, kPorticoLineaOrdenes); salida != kSalidaCorrecta)
        return salida;
    {
        const CronometroEtapa cronometro("VOLCADO");
        almacen.Termina();
    }
    const CronometroEtapa cronometro("ENTREGA");
    EntregaResultados(c, ruta, true, usuario ? &*usuario : nullptr);
    return kSalidaCorrecta;
}

int EntradaGraficaNuevo(RunMotor& r, const std::string& ruta) {
    if (!ExisteFichero(ruta)) return FicheroNoExistente(ruta, "");
    CompruebaLectura(ruta);
    // The drawing gives a new model: it goes beside the drawing with the structure file's extension.
    const std::string modelo = FerriscaDLL8::ReemplazaExtension(ruta, ".kse");
    // Two runs of one drawing would deliver into each other's results.
    BloqueoCarpetas::BloqueaFichero(ruta);
    PreparaPorticoLineaOrdenes(r, modelo);
    ContextoTrabajo& c = r.contexto;
    BorraTrabajoAnterior(c);
    EXPORTA::BorraResultadosAnteriores(c);
    MENU1::BorraElPortico(c, kProyectoLineaOrdenes, kPorticoLineaOrdenes, true);
    // The stage reads the drawing where the CAD program leaves it: the work folder.
    const std::string estru = c.carpetaTrabajo + FicheroEntradaGrafica();
    CopiaFichero(ruta, estru, kEntradaGraficaNuevo, kPasoCopiaModelo);
    struct Retira {
        std::string ruta;
        ~Retira() {
            std::error_code ec;
            fs::remove(ruta, ec);
        }
    } retira{estru};
    if (const int salida = EntradaGraficaPortico(r, kProyectoLineaOrdenes, kPorticoLineaOrdenes);
        salida != kSalidaCorrecta)
        return salida;
    const CronometroEtapa cronometro("ENTREGA");
    EntregaResultados(c, modelo, false);
    return kSalidaCorrecta;
}

int ValidaNuevo(RunMotor& r, const std::string& ruta) {
    if (!ExisteFichero(ruta)) return FicheroNoExistente(ruta, " ");
    PreparaPorticoLineaOrdenes(r, {});  // a check writes nothing beside the file
    ImportaDelUsuario(r, ruta, kValidaNuevo);
    const int salida = ValidaPortico(r, kProyectoLineaOrdenes, kPorticoLineaOrdenes);
    BorraElPortico(r.contexto, kProyectoLineaOrdenes, kPorticoLineaOrdenes, false);
    return salida;
}

int CargaNormaNuevo(RunMotor& r, const std::string& ruta) {
    if (!ExisteFichero(ruta)) return FicheroNoExistente(ruta, "");
    // The code loads are written into the user's file: one marked read-only stays as it is.
    if (plataforma::SoloLectura(BuscaSinCaso(ruta)))
        throw ErrorArranque("El fichero " + RutaParaMensaje(ruta) +
                            " es de sólo lectura y las cargas de norma se escriben en él: no se ha modificado. "
                            "Quite la protección o calcule sobre una copia.");
    if (!r.servicios || !r.servicios->cargaNorma) return NoDisponible("El cálculo de cargas de norma");
    PreparaPorticoLineaOrdenes(r, ruta);
    ContextoTrabajo& c = r.contexto;
    // The frame's work files go whatever the outcome: the user's file is the only result.
    try {
        // Loads are written only into a file the calculation would take: the
        // data check of the calculation first, on a frame of its own. The
        // purlins' data are the code loads' own: they ask for what is missing
        // and refuse, before writing, what their purlin design cannot take.
        ImportaDelUsuario(r, ruta, kCargaNormaNuevo);
        if (const int salida = CompruebaDatosPortico(r, kProyectoLineaOrdenes, kPorticoLineaOrdenes, true);
            salida != kSalidaCorrecta) {
            BorraElPortico(c, kProyectoLineaOrdenes, kPorticoLineaOrdenes, true);
            return salida;
        }
        ImportaCopia(r, ruta, kPorticoLineaOrdenes, kCargaNormaNuevo, kPasoCopiaModelo);
        const int salida = r.servicios->cargaNorma(c, ruta, r.salida.SistemaUnidades);
        BorraElPortico(c, kProyectoLineaOrdenes, kPorticoLineaOrdenes, true);
        return salida;
    } catch (...) {
        try {
            BorraElPortico(c, kProyectoLineaOrdenes, kPorticoLineaOrdenes, true);
        } catch (const std::exception&) {
            // The failure that brought us here is the one to report.
        }
        throw;
    }
}

namespace {

// A plan imports its three frames into the project's work files, which a
// calculation on the same layout also writes: one run at a time on them.
int Plano(RunMotor& r, const std::string& ruta,
          const std::function<void(ContextoTrabajo&, const std::string&)>& dibuja, const char* que) {
    if (!dibuja) return NoDisponible(que);
    FERRISWIN::LEEDISPBBB(r.contexto);
    BloqueoCarpetas::Bloquea({r.contexto.carpetaPrograma, r.contexto.carpetaTrabajo, r.contexto.carpetaProyecto});
    dibuja(r.contexto, ruta);
    return kSalidaCorrecta;
}

}  // namespace

int PlantaCubiertaNuevo(RunMotor& r, const std::string& ruta) {
    return Plano(r, ruta, r.servicios ? r.servicios->planoCubierta : nullptr, "El plano de cubierta");
}

int PlantaCimentacionNuevo(RunMotor& r, const std::string& ruta) {
    return Plano(r, ruta, r.servicios ? r.servicios->planoCimentacion : nullptr, "El plano de cimentación");
}

void BorraElPortico(ContextoTrabajo& c, int16_t proyecto, int16_t portico, bool completo) {
    FERRISWIN::LEEDISPBBB(c);
    const std::string carpeta = MENU1::DaCarpetaProyecto(c, proyecto);
    {
        ContextoTrabajo prueba = c;
        prueba.carpetaProyecto = carpeta;
        FERRISWIN::CompruebaCarpetaProyecto(prueba);
    }
    const std::string extension = "." + std::to_string(portico);
    const std::string modelo = "DATOS" + std::to_string(portico);
    // The frame's results that a partial clean-up keeps.
    constexpr FicheroTrabajo kConservados[] = {FicheroTrabajo::AXILES, FicheroTrabajo::CORTA1, FicheroTrabajo::MOMEN1,
                                               FicheroTrabajo::DEFORMA, FicheroTrabajo::DESPNUDO};
    BorraFicheros(carpeta, "BorraElPortico", [&](const std::string& nombre) {
        const std::string mayusculas = plataforma::AMayusculas(nombre);
        bool borra = false;
        if (mayusculas.size() > extension.size() && mayusculas.ends_with(extension)) {
            if (const auto ficha = FichaDeNombre(nombre); ficha && ficha->carpeta == Carpeta::Proyecto &&
                                                          (ficha->nombrado == Nombrado::ConExtension ||
                                                           ficha->nombrado == Nombrado::NumeroYExtension)) {
                borra = true;
                if (!completo)
                    for (FicheroTrabajo f : kConservados)
                        if (ficha->fichero == f) borra = false;
            }
        }
        return borra || (completo && (mayusculas == modelo + ".KSE" || mayusculas == modelo + ".RFI"));
    });
}

void BorraTrabajoAnterior(const ContextoTrabajo& c) {
    BorraFicheros(c.carpetaTrabajo, "BorraTrabajoAnterior", [](const std::string& nombre) {
        // The files the store reaches; those of other programs and the user's copies stay.
        const auto ficha = FichaDeNombre(nombre, Carpeta::Trabajo);
        return ficha && ficha->via == Via::Almacen;
    });
}

void SeparaEntregas(ContextoTrabajo& c) {
    for (const std::string& f : {c.carpetaPrograma + ListadoTexto(), c.carpetaPrograma + ListadoMarcas(),
                                 ResultadosLineaOrdenes(c)}) {
        const std::string real = BuscaSinCaso(f);
        plataforma::EstadoFichero s;
        if (!plataforma::EstadoDeEnlace(real, s) || !s.regular || s.enlaces < 2) continue;
        if (plataforma::BorraNombre(real) != 0 && errno != ENOENT)
            throw ErrorMotor("SeparaEntregas", CodigoDeSistema(errno, false));
    }
}

std::string DaCarpetaFichero(const std::string& ruta) {
    const size_t p = ruta.rfind('/');
    return p == std::string::npos ? std::string() : ruta.substr(0, p + 1);
}

}  // namespace MENU1
}  // namespace motor
