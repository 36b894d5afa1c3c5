/*
 * Reads a cabinet through libmspack, either to list its entries or to install them into a folder.
 * Both public functions open it with Abre, walk its linked list of entries and pass each name
 * through NombreFichero. The installation then settles whether a file already there may be
 * replaced, keeping a standing answer for the rest of the run, and writes through Extrae.
 * CabinetAbierto holds decompressor and cabinet together and must outlive the raw pointers taken
 * from it.
 */
#include "model/formularios/CabinetTablas.h"

#include "model/formularios/PeticionTablasF.h"
#include "platform/base/Sistema.h"

#include <mspack.h>

#include <ctime>
#include <memory>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// libmspack closes a cabinet through the decompressor that opened it, hence the pointer kept here.
struct CierraCabinet {
    mscab_decompressor* d;
    void operator()(mscabd_cabinet* c) const { d->close(d, c); }
};
struct DestruyeDescompresor {
    void operator()(mscab_decompressor* d) const { mspack_destroy_cab_decompressor(d); }
};

// An entry's name when it is a plain file name; empty when it is refused:
// an entry never writes outside the tables folder, nor anywhere its name did not say.
std::string NombreFichero(const char* entrada) {
    const std::string_view e = entrada ? entrada : "";
    if (e.empty() || e == "." || e == ".." || e.find_first_of("/\\") != std::string_view::npos) return {};
    return std::string(e);
}

bool Extrae(mscab_decompressor* d, mscabd_file* f, const fs::path& destino) {
    // The temporary file shares the target's folder, so the rename stays within one file system;
    // T.DAT goes through .T.DAT.tmp.
    const fs::path temporal = destino.parent_path() / ("." + destino.filename().string() + ".tmp");
    std::error_code ec;
    if (d->extract(d, f, temporal.c_str()) != MSPACK_ERR_OK) {
        fs::remove(temporal, ec);
        return false;
    }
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
    // A negative value lets mktime work out whether summer time applied. For 7 May 2003 the date
    // fields above hold 103, 4 and 7.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

bool Sobreescribe(Sobreescritura& respuesta, const fs::path& destino, const mscabd_file* f,
                  const std::function<int(const fs::path&)>& pregunta) {
    if (respuesta == Sobreescritura::Preguntar) {
        if (!pregunta) return false;
        switch (pregunta(destino)) {
        case TSiNoNuevoFormulario::SiATodo: respuesta = Sobreescritura::Todos; break;
        case TSiNoNuevoFormulario::NoATodo: respuesta = Sobreescritura::Ninguno; break;
        case TSiNoNuevoFormulario::SoloNuevo: respuesta = Sobreescritura::SoloNuevos; break;
        // A plain yes leaves respuesta untouched, so the next file asks again; the three standing
        // answers above go on to the second switch, which decides this file too.
        case TSiNoNuevoFormulario::Si: return true;
        default: return false;
        }
    }
    switch (respuesta) {
    case Sobreescritura::Todos: return true;
    case Sobreescritura::SoloNuevos: {
        plataforma::EstadoFichero e;
        // Equal times keep the file that is there, and so does a failure to read its state.
        return plataforma::EstadoDe(destino, e) && FechaEntrada(f) > e.modificado.tv_sec;
    }
    default: return false;
    }
}

struct CabinetAbierto {
    std::unique_ptr<mscab_decompressor, DestruyeDescompresor> d;
    // Declared after d so that it is destroyed first: closing the cabinet still needs the
    // decompressor.
    std::unique_ptr<mscabd_cabinet, CierraCabinet> cab{nullptr, CierraCabinet{nullptr}};
};

CabinetAbierto Abre(const std::string& cabinet) {
    CabinetAbierto a;
    if (cabinet.empty()) return a;
    a.d.reset(mspack_create_cab_decompressor(nullptr));
    if (a.d) a.cab = {a.d->open(a.d.get(), cabinet.c_str()), CierraCabinet{a.d.get()}};
    return a;
}

}  // namespace

std::vector<std::string> EntradasCabinet(const std::string& cabinet) {
    const CabinetAbierto a = Abre(cabinet);
    std::vector<std::string> nombres;
    if (!a.cab) return nombres;
    for (mscabd_file* f = a.cab->files; f; f = f->next)
        if (std::string n = NombreFichero(f->filename); !n.empty()) nombres.push_back(std::move(n));
    return nombres;
}

bool ExtraeCabinetTablas(const std::string& cabinet, const fs::path& carpeta, const ExtraccionCabinet& opciones) {
    if (carpeta.empty()) return false;
    const CabinetAbierto a = Abre(cabinet);
    if (!a.cab) return false;
    mscab_decompressor* const d = a.d.get();
    mscabd_cabinet* const cab = a.cab.get();
    std::error_code ec;
    fs::create_directories(carpeta, ec);
    // The error code is what counts, since create_directories also returns false when the folder
    // already exists.
    if (ec) return false;

    int total = 0;
    // Refused entries count too, because actual also advances past them: the third of 8 entries
    // reports 2 * 100 / 8 = 25.
    for (mscabd_file* f = cab->files; f; f = f->next) ++total;
    bool correcto = true;
    bool extraidos = true;
    int actual = 0;
    Sobreescritura respuesta = Sobreescritura::Preguntar;
    for (mscabd_file* f = cab->files; f && extraidos; f = f->next, ++actual) {
        const std::string nombre = NombreFichero(f->filename);
        if (nombre.empty()) {
            correcto = false;  // the rest is installed; the caller hears that not all was
            continue;
        }
        if (opciones.progreso) opciones.progreso(actual * 100 / total, nombre);
        const fs::path destino = carpeta / nombre;
        if (fs::exists(destino, ec) && !Sobreescribe(respuesta, destino, f, opciones.pregunta)) continue;
        // A failure ends the loop through its condition; tables installed before it stay in place.
        extraidos = Extrae(d, f, destino);
    }
    return correcto && extraidos;
}
