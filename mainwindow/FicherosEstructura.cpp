#include "mainwindow/FicherosEstructura.h"

#include "mainwindow/VentanaEstructura.h"
#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "model/Materiales.h"
#include "model/Registro.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Utilidades.h"
#include "model/FicheroKSE.h"
#include "model/TituloProyecto.h"
#include "model/formato/ReconoceKSE.h"
#include "model/formato/CompruebaKSE.h"
#include "model/formato/RelacionesKSE.h"
#include "platform/base/FicheroTemporal.h"
#include "platform/base/Notificacion.h"
#include "platform/base/MotivoSistema.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

namespace {

void Informa(const std::string& texto) {
    plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Informacion);
}

constexpr char kTituloPrograma[] = "Lignova 2008";
constexpr char kExtension[] = ".KSE";
constexpr size_t kLargoTitulo = 297;  // the line holds 299 characters with its quotes

}  // namespace

std::string ParteNombre(const std::string& ruta) {
    const size_t barra = ruta.find_last_of('/');
    return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

std::string NombreMostrado(const std::string& ruta) {
    // The folder is in the recent-file list, not in the title.
    std::string mostrado = ParteNombre(ruta);
    const auto kse = std::search(mostrado.begin(), mostrado.end(), std::begin(kExtension), std::end(kExtension) - 1,
                                 [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
    mostrado.erase(kse, mostrado.end());
    return mostrado;
}

std::string CarpetaDe(const std::string& ruta) {
    const size_t barra = ruta.find_last_of('/');
    return barra == std::string::npos ? std::string() : ruta.substr(0, barra + 1);
}

FicherosEstructura::FicherosEstructura(VentanaEstructura& ventana) : ventana_(ventana) {}

std::string FicherosEstructura::NombreCompletoFichero() const {
    if (nombre_.find('/') != std::string::npos) return nombre_;
    return DISPBBB().DirectorioPrograma() + nombre_;
}

bool FicherosEstructura::SinNombre() const { return ParteNombre(NombreCompletoFichero()) == kSinNombre; }

void FicherosEstructura::PonNombreFichero(const std::string& nombre) {
    nombre_ = nombre;
    ventana_.PonTituloVentana(std::string(kTituloPrograma) + " - " + NombreMostrado(nombre));
}

bool FicherosEstructura::AbreFichero(const std::string& dado) {
    // A relative name is the current folder's, as for any program started
    // from a shell: "nave.kse" is "./nave.kse".
    std::string nombre = dado;
    if (!dado.empty() && dado.front() != '/') {
        std::error_code e;
        const std::filesystem::path absoluta = std::filesystem::absolute(dado, e);
        if (!e) nombre = absoluta.lexically_normal().string();
    }
    if (const std::string que = plataforma::QueNoEsFichero(nombre); !que.empty()) {
        Informa(plataforma::DeUtf8(nombre) + " es " + que + ", no un fichero de estructura: no se ha abierto.");
        return false;
    }
    if (!ExisteFichero(nombre)) {
        Informa("Fichero no existente");
        std::erase(recientes_, dado);
        std::erase(recientes_, nombre);
        return false;
    }
    // A file the model's reader cannot make sense of would become an empty
    // structure under its name, and a save would then empty the file.
    std::string bytes;
    if (!LeeBytesFichero(nombre, bytes)) {
        Informa("No he podido leer el fichero " + plataforma::DeUtf8(nombre) + ".");
        return false;
    }
    // A damaged file would open as another structure and a save or a
    // calculation would then write that structure over it: it is refused
    // with what the engine would say of it, and stays as it is. A structure
    // with a damaged line (a control byte) is told where, not called something else.
    const auto rechazo = kse::CompruebaKSE(bytes, {.edicion = true});
    if (!EsTextoDeEstructura(bytes) && (!rechazo || rechazo->linea == 0)) {
        Informa("El fichero " + plataforma::DeUtf8(nombre) + " no es un fichero de estructura y no se ha abierto.");
        return false;
    }
    if (rechazo) {
        plataforma::Notificacion().Muestra(
            "", rechazo->Texto(plataforma::DeUtf8(nombre)) + "\nEl fichero no se ha abierto y sigue como estaba.",
            plataforma::TipoMensaje::Aviso);
        return false;
    }
    // Read apart: nothing of the window changes until the file is taken over.
    {
        TTodaLaEstructura leida;
        leida.LeeFichero(nombre);
        if (plataforma::AMayusculas(leida.PROGRAMA).find("FERRISCA") != std::string::npos &&
            plataforma::Notificacion().Pregunta("", "\xBF" "Abrir un fichero generado por otro programa",
                                                plataforma::Respuesta::No) != plataforma::Respuesta::Si)
            return false;
    }
    PonNombreFichero(nombre);
    const int r = ventana_.Estructura().LeeResultados(nombre);
    RecuerdaHuella(nombre);
    const std::string carpeta = CarpetaDe(nombre);
    if (ExisteFichero(carpeta + NombreFicheroMateriales)) ventana_.CargaMateriales(carpeta + NombreFicheroMateriales);
    ventana_.PonTituloProyecto(TituloProyecto(nombre));
    ventana_.MuestraEstructuraLeida();
    AnadeFicheroReciente(nombre);
    if (r != 0) {
        std::vector<std::string> lineas;
        LeeLineasFichero(DISPBBB().DirectorioPrograma() + "error.log", lineas);
        ventana_.MuestraListaErrores("", "", lineas);
    }
    // A bar load marked as the program's own self weight is not read: said, as the engine says it.
    if (const std::string aviso = kse::AvisoCargasPesoPropio(bytes, plataforma::DeUtf8(nombre)); !aviso.empty())
        plataforma::Notificacion().Muestra("", aviso, plataforma::TipoMensaje::Aviso);
    // The structure is shown; its results only when their file is whole.
    if (const TTodaLaEstructura& e = ventana_.Estructura(); !e.QuejasResultados.empty()) {
        std::string texto = "El fichero de resultados " + plataforma::DeUtf8(e.ResultadosDanados.string()) +
                            " est\xE1 da\xF1" "ado y no se ha le\xED" "do; calcule de nuevo la estructura para tener sus resultados:";
        for (const std::string& q : e.QuejasResultados) texto += "\n" + q;
        plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Aviso);
    }
    return true;
}

std::optional<FicherosEstructura::Huella> FicherosEstructura::HuellaDe(const std::string& fichero) {
    std::error_code e1, e2;
    const auto instante = std::filesystem::last_write_time(fichero, e1);
    const auto tamano = std::filesystem::file_size(fichero, e2);
    if (e1 || e2) return std::nullopt;
    return Huella{fichero, instante, tamano};
}

bool FicherosEstructura::PuedeSobrescribir(const std::string& completo) {
    if (!huella_ || huella_->fichero != completo) return true;
    const std::optional<Huella> ahora = HuellaDe(completo);
    // Gone from the disk: writing it again loses nothing.
    if (!ahora || (ahora->instante == huella_->instante && ahora->tamano == huella_->tamano)) return true;
    return plataforma::Notificacion().Pregunta(
               "", "El fichero " + plataforma::DeUtf8(completo) +
                       " ha cambiado en el disco desde que se abri\xF3 o se guard\xF3 en esta ventana "
                       "(quiz\xE1 desde otra ventana o programa).\n\xBF" "Sobrescribirlo con la estructura de esta ventana?",
               plataforma::Respuesta::No) == plataforma::Respuesta::Si;
}

bool FicherosEstructura::GrabaEstructura(const std::string& completo) {
    // The text still being typed in a cell belongs to what is saved.
    ventana_.TerminaEdicionRejillas();
    ventana_.RejillasAEstructura();
    if (!PuedeSobrescribir(completo)) return false;
    if (plataforma::SoloLectura(completo)) {
        Informa("El fichero " + plataforma::DeUtf8(completo) +
                " es de s\xF3lo lectura y no se ha guardado: qu\xEDtele la protecci\xF3n o gu\xE1rdelo con otro nombre.");
        return false;
    }
    if (ventana_.Estructura().GrabaFichero(completo) != 0) {
        Informa("No he podido guardar el fichero " + plataforma::DeUtf8(completo));
        return false;
    }
    RecuerdaHuella(completo);
    return true;
}

bool FicherosEstructura::Guardar() {
    if (SinNombre()) return GuardarComo();
    const std::string completo = NombreCompletoFichero();
    if (!GrabaEstructura(completo)) return false;
    GrabaTituloProyecto(completo);
    return true;
}

bool FicherosEstructura::GuardarComo() {
    ventana_.ActivaTemporizadorInformacion(false);
    bool guardado = false;
    for (;;) {
        const std::optional<std::string> elegido = ventana_.PideNombreGuardar(NombreCompletoFichero());
        if (!elegido) break;
        if (ParteNombre(*elegido) == kSinNombre) {
            Informa("Nombre no v\xE1lido");
            continue;
        }
        // The name changes only with a file written under it.
        if (GrabaEstructura(*elegido)) {
            PonNombreFichero(*elegido);
            const std::string completo = NombreCompletoFichero();
            GrabaTituloProyecto(completo);
            AnadeFicheroReciente(completo);
            guardado = true;
        }
        break;
    }
    ventana_.ActivaTemporizadorInformacion(true);
    return guardado;
}

bool FicherosEstructura::GrabaTituloProyecto(const std::string& fichero) {
    std::string titulo = TextoEnUnaLinea(ventana_.TituloProyecto());
    if (titulo.size() > kLargoTitulo) titulo.resize(kLargoTitulo);
    // The title is the project's: the engine copies a TITULO beside the
    // structure over its own, so one the user keeps there says the same.
    const std::string proyecto = CarpetaProyectoCalculo();
    std::error_code ec;
    std::filesystem::create_directories(proyecto, ec);
    std::vector<std::string> rutas{proyecto + "TITULO"};
    if (ExisteFichero(CarpetaDe(fichero) + "TITULO")) rutas.push_back(CarpetaDe(fichero) + "TITULO");
    for (const std::string& ruta : rutas)
        if (!GrabaFicheroSeguro(ruta, "\"" + titulo + "\"\r\n")) {
            Informa("No he podido grabar el t\xEDtulo del proyecto en " + plataforma::DeUtf8(ruta));
            return false;
        }
    return true;
}

void FicherosEstructura::AnadeFicheroReciente(const std::string& nombre) {
    std::erase(recientes_, nombre);
    recientes_.insert(recientes_.begin(), nombre);
    if (recientes_.size() > kMaximoRecientes) recientes_.resize(kMaximoRecientes);
}

bool FicherosEstructura::AbreReciente(int k) {
    if (k < 0 || k >= static_cast<int>(recientes_.size())) return false;
    const std::string nombre = recientes_[static_cast<size_t>(k)];
    AnadeFicheroReciente(nombre);
    return AbreFichero(nombre);
}

std::vector<std::string> FicherosEstructura::TextosRecientes() const {
    std::vector<std::string> t;
    for (size_t i = 0; i < recientes_.size(); ++i)
        if (!recientes_[i].empty()) t.push_back("&" + std::to_string(i + 1) + " " + ParteNombre(recientes_[i]));
    return t;
}

void FicherosEstructura::LeeRecientes() {
    recientes_.clear();
    for (int i = 1; i <= kMaximoRecientes; ++i) {
        std::string valor;
        if (LeeConfiguracion("MRU_LIGNOVA" + std::to_string(i), valor) == 0 && !valor.empty() &&
            std::find(recientes_.begin(), recientes_.end(), valor) == recientes_.end())
            recientes_.push_back(valor);
    }
}

void FicherosEstructura::GrabaRecientes() const {
    for (int i = 1; i <= kMaximoRecientes; ++i)
        GrabaConfiguracion("MRU_LIGNOVA" + std::to_string(i),
                           i <= static_cast<int>(recientes_.size()) ? recientes_[static_cast<size_t>(i - 1)] : "");
}
