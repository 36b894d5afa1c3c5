#include "mainwindow/CalculoEstructura.h"

#include "mainwindow/ComprobacionesModelo.h"
#include "mainwindow/FicherosEstructura.h"
#include "mainwindow/ListaDeshacer.h"
#include "mainwindow/VentanaEstructura.h"
#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "model/Materiales.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Utilidades.h"
#include "model/formato/CompruebaKSE.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/FicheroTemporal.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Sistema.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include <cerrno>
#include <csignal>
#include <stdlib.h>

namespace {

void Informa(const std::string& texto) {
    plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Informacion);
}
void Error(const std::string& texto) { plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Error); }

void Borra(const std::string& ruta) { std::remove(ruta.c_str()); }

bool Renombra(const std::string& de, const std::string& a) {
    return std::rename(de.c_str(), a.c_str()) == 0;
}

// The information timer stops for the whole run, whatever path it leaves by.
class TemporizadorParado {
public:
    explicit TemporizadorParado(VentanaEstructura& v) : v_(v) { v_.ActivaTemporizadorInformacion(false); }
    ~TemporizadorParado() { v_.ActivaTemporizadorInformacion(true); }

private:
    VentanaEstructura& v_;
};

// What the engine leaves beside the file it calculates.
constexpr const char* kResultados[] = {".RFI", ".sim", ".rtd"};

// The engine's copy and everything the engine wrote beside it.
void BorraCopia(const std::string& copia) {
    Borra(copia);
    Borra(ReemplazaExtension(copia, ".FFF"));
    for (const char* e : kResultados) Borra(ReemplazaExtension(copia, e));
}

// The lists of the model checks, in the window's error-list form.
MuestraListaErrores MuestraEnVentana(VentanaEstructura& v) {
    return [&v](const std::string& t, const std::vector<std::string>& l) {
        v.MuestraListaErrores(t, "Verifique los siguientes datos", l);
    };
}

// A structure never saved is not handed to the engine.
bool TieneNombre(const FicherosEstructura& f) {
    if (!f.SinNombre()) return true;
    Informa("Debe guardar la estructura con un nombre");
    return false;
}

// What both runs do first: the folder layout written back (the engine reads
// it), the calculation mark of the drawing settings cleared, every cell edit
// ended and the grids written into the structure. The unit system to pass.
int PreparaEjecucion(VentanaEstructura& v, const EntornoCalculo& entorno) {
    DISPBBB().Graba();
    v.TerminaEdicionRejillas();
    TTrazelCFG trazel;
    trazel.Lee();
    trazel.MarcaCalculo = 0;
    trazel.Graba();
    v.RejillasAEstructura();
    return entorno.sistemaUnidades >= 0 ? entorno.sistemaUnidades : trazel.SistemaUnidades;
}

std::vector<std::string> Argumentos(const char* camino, const std::string& fichero, int sistema, bool espacial) {
    std::vector<std::string> a{camino, fichero, "/SistemaUnidades=" + std::to_string(sistema)};
    if (espacial) a.push_back("/3D");
    return a;
}

std::string ProgramaCalculo(const EntornoCalculo& entorno) {
    const CarpetasProgramas carpetas =
        entorno.carpetas.ejecutable.empty() && entorno.carpetas.programa.empty() ? CarpetasProgramasPorDefecto()
                                                                                 : entorno.carpetas;
    return BuscaPrograma(carpetas, kProgramaCalculo);
}

// The fire check with the window's tables and materials, or the folder's.
bool CompruebaFuego(VentanaEstructura& v, const EntornoCalculo& entorno) {
    const std::string carpeta = DISPBBB().DirectorioTablas();
    std::unique_ptr<TTodasLasTablas> tablasPropias;
    std::unique_ptr<TTodosLosMateriales> materialesPropios;
    TTodasLasTablas* tablas = entorno.tablas;
    TTodosLosMateriales* materiales = entorno.materiales;
    if (!tablas) {
        tablasPropias = std::make_unique<TTodasLasTablas>(carpeta);
        tablasPropias->BuscaTablas();
        tablas = tablasPropias.get();
    }
    if (!materiales) {
        materialesPropios = std::make_unique<TTodosLosMateriales>(1, carpeta);
        materiales = materialesPropios.get();
    }
    return CompruebaBarrasFuego(v.Estructura(), *tablas, *materiales, MuestraEnVentana(v));
}

// The model checks before a calculation; false when one refuses.
bool ComprobacionesCalculo(VentanaEstructura& v, const EntornoCalculo& entorno) {
    TTodaLaEstructura& s = v.Estructura();
    ReparaNudosSinBarras(s);
    if (!CompruebaBarrasRepetidas(s)) return false;
    if (!CompruebaNudosBarras(s, MuestraEnVentana(v))) return false;
    return s.FUEGO == 0 || CompruebaFuego(v, entorno);
}

// Writes what the engine reads into `copia`: the structure turned by
// 0.0001° about Y when spatial (only here: the user's coordinates never
// move), per-cent distances as lengths, and for a spatial second-order run
// its first-order copy with fixed sizes as ".FFF" and the combinations as
// load cases. A file that could not be written is reported; false then.
bool GrabaCopiaMotor(const TTodaLaEstructura& s, const std::string& copia) {
    TTodaLaEstructura m;
    m.Copia(s);
    if (m.ESTRUCTURAESPACIAL)
        for (const auto& n : m.Nudos) n->Gira(TPunto(0, 0, 0), TPunto(0, 1, 0), 0.0001f);
    if (m.ESTRUCTURAESPACIAL && m.DaModoCalculo() > 0) {
        for (const auto& b : m.Barras) b->BARRATAMANOFIJO = true;
        const int modo = m.MODOCALCULO;
        m.MODOCALCULO = 0;
        m.ConvierteDistanciasPorcentuales();
        const std::string primerOrden = ReemplazaExtension(copia, ".FFF");
        if (m.GrabaFichero(primerOrden) != 0) {
            Error("No he podido grabar la copia de primer orden " + primerOrden +
                  ". Sin ella no se puede calcular la estructura en segundo orden.");
            return false;
        }
        m.MODOCALCULO = modo;
        m.ConvierteCombinacionesEnHipotesis();
    } else {
        m.ConvierteDistanciasPorcentuales();
    }
    if (m.GrabaFichero(copia) != 0) {
        Error("No he podido grabar la copia de c\xE1lculo " + plataforma::DeUtf8(copia) + ".");
        return false;
    }
    return true;
}

// The engine's model read back, with what the user entered put back over
// what the engine wrote: views, load cases, loads, combinations, climatic
// data and (spatial) the coordinates before the turn.
bool LeeEstructuraCalculada(const std::string& copia, const TTodaLaEstructura& usuario, TTodaLaEstructura& c) {
    if (c.LeeFichero(copia) != 0) return false;
    c.CopiaPuntosDeVista(usuario);
    c.CopiaCargas(usuario);
    c.AccionesClimaticas->Copia(*usuario.AccionesClimaticas);
    if (c.ESTRUCTURAESPACIAL)
        for (const auto& n : c.Nudos)
            if (const TNudo* o = usuario.NudoPorNumero(n->NUMERO)) {
                n->X = o->X;
                n->Y = o->Y;
                n->Z = o->Z;
            }
    return true;
}

}  // namespace

InformeMotor::InformeMotor(const std::string& programa) {
    std::vector<std::string> carpetas{DISPBBB().DirectorioPrograma()};
    if (!programa.empty()) carpetas.push_back(CarpetaDe(programa));
    for (std::string c : carpetas) {
        if (c.empty()) continue;
        if (c.back() != '/') c += '/';
        const std::string log = c + kFicheroErroresMotor;
        if (std::any_of(logs_.begin(), logs_.end(), [&](const auto& l) { return l.first == log; })) continue;
        std::error_code ec;
        const std::uintmax_t largo = std::filesystem::file_size(log, ec);
        logs_.emplace_back(log, ec ? 0 : largo);
    }
}

std::string InformeMotor::Texto() const {
    std::string t;
    for (const auto& [log, largo] : logs_) {
        std::ifstream f(log, std::ios::binary);
        if (!f || !f.seekg(static_cast<std::streamoff>(largo))) continue;
        std::string linea;
        while (std::getline(f, linea)) {
            if (!linea.empty() && linea.back() == '\r') linea.pop_back();
            if (linea.empty() || linea.rfind("Fecha=", 0) == 0) continue;
            if (!t.empty()) t += ' ';
            t += linea;
        }
    }
    return t;
}

std::string FicheroErroresTradpor() { return DISPBBB().DirectorioTrabajo() + kFicheroErroresTradpor; }

// One window: the findings in a list that scrolls, their count above it.
void MuestraDatosErroneos(VentanaEstructura& ventana, const std::vector<std::string>& lineas) {
    const std::string cuantos = lineas.size() == 1 ? "1 error" : std::to_string(lineas.size()) + " errores";
    ventana.MuestraListaErrores("Datos err\xF3neos", "Verifique los siguientes datos (" + cuantos + ")", lineas);
}

bool MuestraErroresCalculo(VentanaEstructura& ventana) {
    const std::string fichero = FicheroErroresTradpor();
    if (!ExisteFichero(fichero)) return false;
    std::vector<std::string> lineas;
    LeeLineasFichero(fichero, lineas);
    std::erase_if(lineas, [](const std::string& l) { return l.find_first_not_of(" \t") == std::string::npos; });
    if (lineas.empty()) return false;
    MuestraDatosErroneos(ventana, lineas);
    return true;
}

// The copy for the engine is checked by the structure-file rules the engine
// reads it with: a value the grids let through (a constraint code, a range)
// is named in the data list, not left to an engine that could only refuse it.
// The list names the user's file and the line the value has there (the
// structure as the window saves it); what only the copy's conversion makes
// wrong is named in the copy.
bool CopiaRechazada(VentanaEstructura& ventana, const std::string& copia, const std::string& fichero,
                    const TTodaLaEstructura& estructura) {
    std::ifstream e(copia, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
    // The program's tables, as the engine reads them: a bar's material against its section.
    const kse::CatalogoKSE catalogo = kse::LeeCatalogoKSE(DISPBBB().DirectorioTablas());
    const auto rechazo = kse::CompruebaKSE(bytes, {.catalogo = &catalogo});
    if (!rechazo) return false;
    std::string propio;
    for (const std::string& l : TextoEstructura(estructura)) propio += l + "\r\n";
    if (const auto delUsuario = kse::CompruebaKSE(propio, {.catalogo = &catalogo}))
        MuestraDatosErroneos(ventana, {delUsuario->Texto(plataforma::DeUtf8(fichero))});
    else
        MuestraDatosErroneos(ventana, {rechazo->Texto("de c\xE1lculo de " + plataforma::DeUtf8(fichero))});
    return true;
}

namespace {
// The name of a calculation copy without its process number: "." + the file's name less its extension + "~calculo-".
std::string RaizCopiaCalculo(const std::string& fichero) {
    std::string nombre = ParteNombre(fichero);
    const size_t punto = nombre.find_last_of('.');
    if (punto != std::string::npos && punto > 0) nombre.resize(punto);
    return "." + nombre + "~calculo-";
}
}  // namespace

std::string FicheroCopiaCalculo(const std::string& fichero) {
    // The window's own: two windows on one file never calculate into one copy.
    return CarpetaDe(fichero) + RaizCopiaCalculo(fichero) + std::to_string(plataforma::IdProceso()) + ".kse";
}

int BorraCopiasAbandonadas(const std::string& fichero) {
    namespace fs = std::filesystem;
    const std::string raiz = RaizCopiaCalculo(fichero);
    std::error_code ec;
    std::vector<std::string> copias;
    for (const fs::directory_entry& e : fs::directory_iterator(CarpetaDe(fichero).empty() ? "." : CarpetaDe(fichero), ec)) {
        const std::string n = e.path().filename().string();
        if (n.size() <= raiz.size() + 4 || n.compare(0, raiz.size(), raiz) != 0) continue;
        const std::string resto = n.substr(raiz.size());
        const size_t punto = resto.find('.');
        const std::string pid = resto.substr(0, punto);
        if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (!plataforma::IgualSinCaso(resto.substr(punto), ".kse")) continue;
        // A copy whose window is still running is that window's.
        const int dueno = static_cast<int>(std::stol(pid));
        if (dueno == plataforma::IdProceso() || plataforma::ProcesoVivo(dueno)) continue;
        copias.push_back(e.path().string());
    }
    for (const std::string& c : copias) BorraCopia(c);
    return static_cast<int>(copias.size());
}

bool CalculaEstructura(VentanaEstructura& v, FicherosEstructura& f, const EntornoCalculo& entorno) {
    if (!TieneNombre(f)) return false;
    TemporizadorParado temporizador(v);
    const int sistema = PreparaEjecucion(v, entorno);
    const std::string fichero = f.NombreCompletoFichero();
    if (!ComprobacionesCalculo(v, entorno)) return false;
    // The calculated model goes over the user's file: the same question as a save.
    if (!f.PuedeSobrescribir(fichero)) return false;

    TTodaLaEstructura& s = v.Estructura();
    const bool espacial = s.ESTRUCTURAESPACIAL;
    BorraCopiasAbandonadas(fichero);
    const std::string copia = FicheroCopiaCalculo(fichero);
    BorraCopia(copia);
    if (!GrabaCopiaMotor(s, copia)) {
        BorraCopia(copia);
        return false;
    }
    f.GrabaTituloProyecto(fichero);
    if (CopiaRechazada(v, copia, fichero, s)) {
        BorraCopia(copia);
        return false;
    }

    // An old list must never pass for this run's.
    Borra(FicheroErroresTradpor());
    const std::string motor = ProgramaCalculo(entorno);
    const InformeMotor informe(motor);
    const plataforma::ResultadoEjecucion r = EjecutaPrograma(v, motor, Argumentos("/fichero", copia, sistema, espacial));
    if (!r.iniciado) {
        BorraCopia(copia);
        return false;
    }
    const bool conLista = MuestraErroresCalculo(v);
    const std::string sinCambios = " La estructura y sus resultados no se han modificado.";
    // A refusal for the data is said by its list alone.
    if (!r.Correcto() && conLista && r.senal == 0) {
        BorraCopia(copia);
        return false;
    }
    if (!r.Correcto()) {
        // The engine's own words first: they name the stage, node or bar;
        // the exit status only when it said nothing.
        const std::string dicho = informe.Texto();
        Error((r.senal != 0 ? "El c\xE1lculo se ha interrumpido (se\xF1" "al " + std::to_string(r.senal) + ")."
               : !dicho.empty() ? "El c\xE1lculo no ha terminado: " + dicho
                                : "El c\xE1lculo no ha terminado: el motor de c\xE1lculo acab\xF3 con el c\xF3" "digo " +
                                      std::to_string(r.estado) + ".") +
              sinCambios);
        BorraCopia(copia);
        return false;
    }
    for (const char* e : {".RFI", ".sim"})
        if (!ExisteFichero(ReemplazaExtension(copia, e))) {
            Error(std::string("El motor de c\xE1lculo termin\xF3 sin dejar el fichero ") + ReemplazaExtension(copia, e) +
                  "." + sinCambios);
            BorraCopia(copia);
            return false;
        }

    TTodaLaEstructura calculada;
    if (!LeeEstructuraCalculada(copia, s, calculada)) {
        Error("No he podido leer la estructura calculada " + plataforma::DeUtf8(copia) + "." + sinCambios);
        BorraCopia(copia);
        return false;
    }
    // A file the user marked read-only keeps its structure; the results still go beside it.
    const bool soloLectura = plataforma::SoloLectura(fichero);
    if (!soloLectura && calculada.GrabaFichero(fichero) != 0) {
        Error("No he podido guardar el fichero " + plataforma::DeUtf8(fichero) + "." + sinCambios);
        BorraCopia(copia);
        return false;
    }
    for (const char* e : kResultados) {
        const std::string de = ReemplazaExtension(copia, e), a = ReemplazaExtension(fichero, e);
        if (ExisteFichero(de) && !Renombra(de, a)) Error("No he podido dejar el fichero de resultados " + plataforma::DeUtf8(a) + ".");
    }
    BorraCopia(copia);
    if (soloLectura)
        plataforma::Notificacion().Muestra(
            "", "El fichero " + plataforma::DeUtf8(fichero) +
                    " es de s\xF3lo lectura: no se ha sustituido por la estructura calculada. Los resultados est\xE1n "
                    "junto a \xE9l.",
            plataforma::TipoMensaje::Aviso);

    v.RecuerdaVista();
    f.AbreFichero(fichero);
    v.RestauraVista();
    return true;
}

namespace {
// Folders of the opening check's own, with a settings store that names them
// and the user's tables: the check holds no lock a calculation needs and
// leaves nothing in the user's folders. Removed with the object.
struct DisposicionComprobacion {
    std::filesystem::path carpeta, registro;
    DisposicionComprobacion() {
        namespace fs = std::filesystem;
        std::error_code ec;
        std::string plantilla = (fs::temp_directory_path(ec) / "lignova-apertura-XXXXXX").string();
        if (ec || !::mkdtemp(plantilla.data())) return;
        carpeta = plantilla;
        for (const char* sub : {"TEMP", "PROYEC20"}) fs::create_directories(carpeta / sub, ec);
        registro = carpeta / "registro";
        const std::string p = carpeta.string() + "/";
        plataforma::AlmacenRegistro r(registro);
        const std::string k = "\\Software\\Ferrisca";
        r.EscribeTexto(k, "Definido", "Definido");
        r.EscribeTexto(k, "SUBPRO", p);
        r.EscribeTexto(k, "SUBTAB", DISPBBB().DirectorioTablas());
        r.EscribeTexto(k, "SUBDIR", p + "TEMP/");
        r.EscribeTexto(k, "SUBNUM", p + "PROYEC");
        r.EscribeTexto(k, "SUBPOM", p + "PROYEC20/");
    }
    ~DisposicionComprobacion() {
        std::error_code ec;
        if (!carpeta.empty()) std::filesystem::remove_all(carpeta, ec);
    }
    DisposicionComprobacion(const DisposicionComprobacion&) = delete;
    DisposicionComprobacion& operator=(const DisposicionComprobacion&) = delete;
};
}  // namespace

bool CompruebaAlAbrir(VentanaEstructura& v, const std::string& fichero, bool espacial, const EntornoCalculo& entorno) {
    const std::string motor = ProgramaCalculo(entorno);
    if (motor.empty()) return true;
    const DisposicionComprobacion d;
    if (d.carpeta.empty()) return true;
    TTrazelCFG trazel;
    trazel.Lee();
    const int sistema = entorno.sistemaUnidades >= 0 ? entorno.sistemaUnidades : trazel.SistemaUnidades;
    const std::string hallazgos = (d.carpeta / "TEMP" / kFicheroErroresTradpor).string();
    const std::string dicho = (d.carpeta / "dicho.txt").string();
    // The engine speaks to a file, not in boxes of its own: without a display
    // it writes its refusal to its standard error. The data check writes nothing beside the file,
    // and its progress goes nowhere: it is no work the user asked for.
    const plataforma::ResultadoEjecucion r =
        EjecutaPrograma(v, motor, Argumentos("/valida", fichero, sistema, espacial),
                        {"FERRISCA_REGISTRO=" + d.registro.string(), "DISPLAY=", "WAYLAND_DISPLAY=",
                         "QT_LOGGING_RULES=*=false"},
                        dicho, "/dev/null");
    std::vector<std::string> lineas;
    if (ExisteFichero(hallazgos)) LeeLineasFichero(hallazgos, lineas);
    if (lineas.empty() && ExisteFichero(dicho)) {
        LeeLineasFichero(dicho, lineas);
        for (std::string& l : lineas) l = plataforma::DeUtf8(l);
    }
    std::erase_if(lineas, [](const std::string& l) { return l.find_first_not_of(" \t") == std::string::npos; });
    if (r.Correcto() || !r.iniciado || r.senal != 0) return true;
    // Another calculation on the user's file says nothing of it: the check did not run.
    for (const std::string& l : lineas)
        if (l.rfind("Otro c\xE1lculo est\xE1 usando ", 0) == 0) return true;
    if (lineas.empty()) lineas.push_back("El motor de c\xE1lculo acab\xF3 con el c\xF3" "digo " + std::to_string(r.estado) + ".");
    std::string texto = "El motor de c\xE1lculo no calcular\xE1 la estructura de " + plataforma::DeUtf8(fichero) +
                        " mientras no se corrijan estos datos:";
    for (const std::string& l : lineas) texto += "\n" + l;
    plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Aviso);
    return false;
}

bool ValidaEstructura(VentanaEstructura& v, FicherosEstructura& f, const EntornoCalculo& entorno) {
    if (!TieneNombre(f)) return false;
    TemporizadorParado temporizador(v);
    const int sistema = PreparaEjecucion(v, entorno);
    const std::string fichero = f.NombreCompletoFichero();
    TTodaLaEstructura& s = v.Estructura();
    if (!CompruebaNudosBarras(s, MuestraEnVentana(v))) return false;
    // The engine checks a copy: validating writes nothing over the user's file.
    BorraCopiasAbandonadas(fichero);
    const std::string copia = FicheroCopiaCalculo(fichero);
    BorraCopia(copia);
    if (s.GrabaFichero(copia) != 0) {
        Error("No he podido grabar la copia de c\xE1lculo " + plataforma::DeUtf8(copia) + ".");
        return false;
    }
    f.GrabaTituloProyecto(fichero);
    if (CopiaRechazada(v, copia, fichero, s)) {
        BorraCopia(copia);
        return false;
    }
    Borra(FicheroErroresTradpor());
    const plataforma::ResultadoEjecucion r =
        EjecutaPrograma(v, ProgramaCalculo(entorno), Argumentos("/valida", copia, sistema, s.ESTRUCTURAESPACIAL));
    BorraCopia(copia);
    if (!r.iniciado) {
        Error("No he podido ejecutar la aplicaci\xF3n de validaci\xF3n");
        return false;
    }
    const bool conErrores = MuestraErroresCalculo(v);
    if (!r.Correcto() && !conErrores)
        Error("La validaci\xF3n no ha terminado: el motor de c\xE1lculo acab\xF3 con el c\xF3" "digo " +
              std::to_string(r.estado) + ".");
    return r.Correcto();
}
