// Installation of the section tables from a cabinet file: every entry with a
// plain file name goes to the folder TABLAS of the current directory, with the progress window and a
// question before a file already there is replaced.
#include "library/FerriscaDLL8.h"
#include "library/PantallaFerrisca.h"

#include "model/formularios/PeticionTablasF.h"
#include "platform/base/Notificacion.h"

#include <mspack.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <ctime>
#include <sys/stat.h>
#include <system_error>

namespace {

namespace fs = std::filesystem;

struct CierraCabinet {
    mscab_decompressor* d;
    void operator()(mscabd_cabinet* c) const { d->close(d, c); }
};
struct DestruyeDescompresor {
    void operator()(mscab_decompressor* d) const { mspack_destroy_cab_decompressor(d); }
};

// An entry's name when it is a plain file name; empty for a name with a
// folder in it (either separator), "." or "..", which is refused: an entry
// never writes outside the tables folder, nor anywhere its name did not say.
std::string NombreFichero(const char* entrada) {
    const std::string_view e = entrada ? entrada : "";
    if (e.empty() || e == "." || e == ".." || e.find_first_of("/\\") != std::string_view::npos) return {};
    return std::string(e);
}

// Extracts one entry beside its target and renames it over it, so that a
// failed extraction never leaves a half-written table.
bool Extrae(mscab_decompressor* d, mscabd_file* f, const fs::path& destino) {
    const fs::path temporal = destino.parent_path() / ("." + destino.filename().string() + ".tmp");
    if (d->extract(d, f, temporal.c_str()) != MSPACK_ERR_OK) {
        std::error_code ec;
        fs::remove(temporal, ec);
        return false;
    }
    std::error_code ec;
    fs::rename(temporal, destino, ec);
    return !ec;
}

// The standing answer to the overwrite question, for one installation.
enum class Sobreescritura { Preguntar, Todos, Ninguno, SoloNuevos };

// An entry's date and time (local time, as the archive keeps it).
std::time_t FechaEntrada(const mscabd_file* f) {
    std::tm t{};
    t.tm_year = f->date_y - 1900;
    t.tm_mon = f->date_m - 1;
    t.tm_mday = f->date_d;
    t.tm_hour = f->time_h;
    t.tm_min = f->time_m;
    t.tm_sec = f->time_s;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Whether the file already at `destino` is replaced by entry `f`; asks while
// no standing answer was given. Without windows nobody can answer: it stays.
bool Sobreescribe(Sobreescritura& respuesta, const fs::path& destino, const mscabd_file* f) {
    if (respuesta == Sobreescritura::Preguntar) {
        if (!ferrisca::HayVentanas()) return false;
        TSiNoNuevoFormulario d("Sobreescribir el fichero :" + destino.string());
        switch (d.MuestraModal()) {
        case TSiNoNuevoFormulario::SiATodo: respuesta = Sobreescritura::Todos; break;
        case TSiNoNuevoFormulario::NoATodo: respuesta = Sobreescritura::Ninguno; break;
        case TSiNoNuevoFormulario::SoloNuevo: respuesta = Sobreescritura::SoloNuevos; break;
        case TSiNoNuevoFormulario::Si: return true;
        default: return false;
        }
    }
    switch (respuesta) {
    case Sobreescritura::Todos: return true;
    case Sobreescritura::SoloNuevos: {
        struct stat e {};
        return ::stat(destino.c_str(), &e) == 0 && FechaEntrada(f) > e.st_mtime;
    }
    default: return false;
    }
}

bool Instala(const char* cabinet) {
    if (!cabinet || !*cabinet) return false;
    std::unique_ptr<mscab_decompressor, DestruyeDescompresor> d(mspack_create_cab_decompressor(nullptr));
    if (!d) return false;
    std::unique_ptr<mscabd_cabinet, CierraCabinet> cab(d->open(d.get(), cabinet), CierraCabinet{d.get()});
    if (!cab) return false;
    std::error_code ec;
    const fs::path carpeta = fs::current_path(ec) / "TABLAS";
    if (ec) return false;
    fs::create_directories(carpeta, ec);
    if (ec) return false;

    int total = 0;
    for (mscabd_file* f = cab->files; f; f = f->next) ++total;
    MuestraProgreso();
    bool correcto = true;
    int actual = 0;
    bool extraidos = true;
    Sobreescritura respuesta = Sobreescritura::Preguntar;
    for (mscabd_file* f = cab->files; f && extraidos; f = f->next, ++actual) {
        const std::string nombre = NombreFichero(f->filename);
        if (nombre.empty()) {
            correcto = false;  // the rest is installed; the caller hears that not all was
            continue;
        }
        const std::string mensaje = "Generando :" + nombre;
        MuestraTituloProyecto(actual * 100 / total, "Instalaci\xF3n de Tablas", "");
        MuestraMensajeProceso(mensaje.c_str());
        const fs::path destino = carpeta / nombre;
        if (fs::exists(destino, ec) && !Sobreescribe(respuesta, destino, f)) continue;
        extraidos = Extrae(d.get(), f, destino);
    }
    OcultaProgreso();
    return correcto && extraidos;
}

}  // namespace

extern "C" {

int ExpandeTablas(const char* cabinet) {
    try {
        if (Instala(cabinet)) return 1;
    } catch (...) {
    }
    plataforma::Pitido();
    return 0;
}

}  // extern "C"
