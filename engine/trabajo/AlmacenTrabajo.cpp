#include "engine/trabajo/AlmacenTrabajo.h"

#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/trabajo/ErrorMotor.h"
#include "platform/base/FicheroTemporal.h"
#include "platform/base/Sistema.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace motor {
namespace {
// The file's name on disk: itself, or the same name in another case in its
// folder; nothing when neither is there (told by the folder's listing, with no
// probe of a missing name).
std::optional<std::filesystem::path> EnDisco(const std::filesystem::path& f);
}  // namespace
}  // namespace motor

namespace motor::AlmacenTrabajo {

namespace {

namespace fs = std::filesystem;

struct Entrada {
    Entrada(fs::path r, bool c) : ruta(std::move(r)), cambiado(c) {}
    fs::path ruta;  // the name on disk, in the spelling found or given first
    // Shared with the readers that took them without a copy (Vista): a change
    // while one of them still holds them goes to a copy of their own here.
    std::shared_ptr<std::string> datos = std::make_shared<std::string>();
    bool cambiado = false;
    uint64_t version = 0;  // see Version
    const std::string& bytes() const { return *datos; }
    std::string& Cambiables() {
        if (datos.use_count() > 1) datos = std::make_shared<std::string>(*datos);
        return *datos;
    }
};

struct Almacen {
    std::mutex cerrojo;
    bool activo = false;
    int suspendido = 0;
    size_t presupuesto = kPresupuestoPorDefecto;
    size_t retenidos = 0;
    std::vector<std::string> carpetas;
    // Keyed by folder + name in capitals: the system compares work-file names without case.
    std::unordered_map<std::string, Entrada> ficheros;
    // Files written out past the bound: from then on read and written on disk.
    std::unordered_set<std::string> enDisco;
    // The key of each path asked for in this session ("" when not kept): the
    // stages ask for the same paths record after record.
    std::unordered_map<std::string, std::string> claves;
    // The last version given: never reused, not even by a later session.
    uint64_t versiones = 0;
    // The size foreseen (Preve) of a file not held yet: its bytes take that
    // room when it is first written, instead of growing by copies.
    std::unordered_map<std::string, size_t> previstos;
};

Almacen& Unico() {
    static Almacen a;
    return a;
}

// A folder with single separators and a final "/".
std::string Normaliza(std::string_view s) {
    std::string r;
    r.reserve(s.size() + 1);
    for (char ch : s)
        if (ch != '/' || r.empty() || r.back() != '/') r += ch;
    if (r.empty() || r.back() != '/') r += '/';
    return r;
}

bool Interruptor(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v && std::string_view(v) != "0";
}

// Megabytes, decimals allowed ("0.05": about 50 KB); anything else keeps the default.
size_t PresupuestoDelEntorno() {
    const char* v = std::getenv(kVariablePresupuesto);
    if (!v || !*v) return kPresupuestoPorDefecto;
    double mb = 0;
    const auto [p, ec] = std::from_chars(v, v + std::strlen(v), mb);
    if (ec != std::errc() || *p != '\0' || !(mb >= 0) || mb > 1048576) return kPresupuestoPorDefecto;
    return static_cast<size_t>(mb * 1048576);
}

// Folder + name in capitals when the path lies in a kept folder, else "".
std::string ClaveNueva(const Almacen& a, const std::string& s) {
    const size_t barra = s.rfind('/');
    if (barra == std::string::npos || barra + 1 == s.size()) return {};
    std::string carpeta = Normaliza(std::string_view(s).substr(0, barra + 1));
    if (std::find(a.carpetas.begin(), a.carpetas.end(), carpeta) == a.carpetas.end()) return {};
    std::string nombre = plataforma::AMayusculas(s.substr(barra + 1));
    // The deflections of a frame (DEFORMA.<frame>) go to disk at once: no stage
    // reads them back, only the drawings after the calculation. Held, they were
    // only copied and written out at the end all the same, after their pages had
    // been faulted in: 47 MB on the 20 × 100 frame in the EA-95 mode, whose run
    // then took 1.8 times its time with every file written at once.
    const std::string_view deformada = Ficha(FicheroTrabajo::DEFORMA).nombre;
    if (nombre.starts_with(deformada) && nombre.size() > deformada.size() && nombre[deformada.size()] == '.') return {};
    return std::move(carpeta) + nombre;
}

// The key of a file the store keeps; null when it does not keep it. The key
// lives as long as the session.
const std::string* Clave(Almacen& a, const fs::path& f) {
    if (!a.activo || a.suspendido > 0) return nullptr;
    const std::string& ruta = f.native();
    auto i = a.claves.find(ruta);
    if (i == a.claves.end()) i = a.claves.emplace(ruta, ClaveNueva(a, ruta)).first;
    if (i->second.empty() || a.enDisco.count(i->second)) return nullptr;
    return &i->second;
}

// Whether the file is a calculation copy (EsCopiaDeCalculo) of the session's
// work folder (the first) or project folder (the second); the key's name is in capitals.
bool EsCopia(const Almacen& a, const std::string& clave) {
    const size_t barra = clave.rfind('/');
    const std::string_view carpeta = std::string_view(clave).substr(0, barra + 1);
    const std::optional<Carpeta> tipo = !a.carpetas.empty() && carpeta == a.carpetas[0]    ? Carpeta::Trabajo
                                        : a.carpetas.size() > 1 && carpeta == a.carpetas[1] ? Carpeta::Proyecto
                                                                                             : std::optional<Carpeta>();
    if (!tipo) return false;
    const auto ficha = FichaDeNombre(std::string_view(clave).substr(barra + 1), *tipo);
    return ficha && EsCopiaDeCalculo(ficha->fichero);
}

// Whether the store may take a whole file of `tamano` bytes (written whole,
// foreseen, or read from disk): within the bound, and for a file that stays
// after the run (not a calculation copy), within kMayorPermanente.
bool Cabe(const Almacen& a, const std::string& clave, uint64_t tamano) {
    return tamano <= a.presupuesto && (tamano <= kMayorPermanente || EsCopia(a, clave));
}

// The whole file from disk: 0, or the error number.
int LeeDisco(const fs::path& f, std::string& b) {
    plataforma::EstadoFichero s;
    const int fd = plataforma::AbreRegular(f.c_str(), s, EISDIR);
    if (fd < 0) return errno;
    b.assign(static_cast<size_t>(s.tamano), '\0');
    size_t hecho = 0;
    // Past the size (the end, or a file that grew meanwhile) the reads go to a
    // small buffer: growing `b` there would hold every file at twice its size.
    std::array<char, 4096> resto;
    for (;;) {
        const bool lleno = hecho == b.size();
        const auto k = lleno ? plataforma::LeeDescriptor(fd, resto.data(), resto.size())
                             : plataforma::LeeDescriptor(fd, b.data() + hecho, b.size() - hecho);
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) {
            const int err = errno;
            plataforma::CierraDescriptor(fd);
            return err;
        }
        if (k == 0) break;
        if (lleno) b.append(resto.data(), static_cast<size_t>(k));
        hecho += static_cast<size_t>(k);
    }
    b.resize(hecho);
    plataforma::CierraDescriptor(fd);
    return 0;
}

// The file's bytes written whole in its place.
void EscribeDisco(const fs::path& f, std::string_view b) {
    namespace ap = plataforma::apertura;
    const int fd = plataforma::AbreDescriptor(f, ap::Escritura | ap::Crea | ap::Vacia);
    if (fd < 0) throw FalloEnRuta("AlmacenTrabajo", f, errno, true);
    if (const int err = plataforma::EscribeTodo(fd, b)) {
        plataforma::CierraDescriptor(fd);
        throw FalloEnRuta("AlmacenTrabajo", f, err, true);
    }
    if (plataforma::CierraDescriptor(fd) != 0) throw FalloEnRuta("AlmacenTrabajo", f, errno, true);
}

struct Cierra {
    int fd;
    ~Cierra() { plataforma::CierraDescriptor(fd); }
};

// A file on disk opened under its name, or under the name in another case that
// its folder holds when that one is missing; created (under the name asked
// for) when `escribir` and there is none. The descriptor, or minus the error number.
int AbreEnDisco(const fs::path& f, bool escribir) {
    namespace ap = plataforma::apertura;
    const unsigned modo = escribir ? ap::LecturaEscritura : ap::Lectura;
    int fd = plataforma::AbreDescriptor(f, modo);
    if (fd >= 0 || errno != ENOENT) return fd >= 0 ? fd : -errno;
    const fs::path real = BuscaSinCaso(f);
    if (real != f) fd = plataforma::AbreDescriptor(real, modo);
    if (fd < 0 && errno == ENOENT && escribir) fd = plataforma::AbreDescriptor(f, modo | ap::Crea);
    return fd >= 0 ? fd : -errno;
}

// `n` bytes at `pos` into `r`, fewer at the end of the file when `hasta`: 0, kCorto or the error number.
int LeeEn(int fd, uint64_t pos, size_t n, std::string& r, bool hasta) {
    r.assign(n, '\0');
    size_t hecho = 0;
    while (hecho < n) {
        const auto k = plataforma::LeeDescriptorEn(fd, r.data() + hecho, n - hecho, pos + hecho);
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) return errno;
        if (k == 0) {
            if (!hasta) return kCorto;
            r.resize(hecho);
            break;
        }
        hecho += static_cast<size_t>(k);
    }
    return 0;
}

int EscribeEn(int fd, uint64_t pos, std::string_view b) {
    size_t hecho = 0;
    while (hecho < b.size()) {
        const auto k = plataforma::EscribeDescriptorEn(fd, b.data() + hecho, b.size() - hecho, pos + hecho);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return k < 0 ? errno : ENOSPC;
        hecho += static_cast<size_t>(k);
    }
    return 0;
}

int LeeDeDisco(const fs::path& f, uint64_t pos, size_t n, std::string& r, bool hasta) {
    const int fd = AbreEnDisco(f, false);
    if (fd < 0) return -fd;
    Cierra c{fd};
    return LeeEn(fd, pos, n, r, hasta);
}

int EscribeADisco(const fs::path& f, uint64_t pos, std::string_view b) {
    const int fd = AbreEnDisco(f, true);
    if (fd < 0) return -fd;
    Cierra c{fd};
    return EscribeEn(fd, pos, b);
}

enum class Hallado { Si, Falta, Error, Grande };

// The held copy of a file, read from disk on first use; `crear` makes a missing
// one empty. A file larger than the whole bound is never held (Grande).
Entrada* Busca(Almacen& a, const std::string& clave, const fs::path& f, bool crear, Hallado& h) {
    h = Hallado::Si;
    if (auto i = a.ficheros.find(clave); i != a.ficheros.end()) return &i->second;
    const std::optional<fs::path> enDisco = EnDisco(f);
    const fs::path real = enDisco.value_or(f);
    plataforma::EstadoFichero s;
    if (enDisco && plataforma::EstadoDe(real, s) && s.regular && !Cabe(a, clave, static_cast<uint64_t>(s.tamano))) {
        a.enDisco.insert(clave);
        h = Hallado::Grande;
        return nullptr;
    }
    Entrada e{real, false};
    if (const int err = enDisco ? LeeDisco(real, *e.datos) : ENOENT; err != 0) {
        // Anything but a missing file is left to the disk access, which reports it as it always did.
        if (err != ENOENT) {
            h = Hallado::Error;
            return nullptr;
        }
        if (!crear) {
            h = Hallado::Falta;
            return nullptr;
        }
        e.cambiado = true;
        if (auto p = a.previstos.find(clave); p != a.previstos.end()) {
            e.datos->reserve(p->second);
            a.previstos.erase(p);
        }
    }
    a.retenidos += e.bytes().size();
    e.version = ++a.versiones;
    return &a.ficheros.emplace(clave, std::move(e)).first->second;
}

// Leaves a file on disk for the rest of the calculation: its held bytes written
// out (unless the caller replaces them whole) and forgotten.
void DejaEnDisco(Almacen& a, const std::string& clave, bool escribe) {
    a.previstos.erase(clave);
    if (auto i = a.ficheros.find(clave); i != a.ficheros.end()) {
        if (escribe && i->second.cambiado) EscribeDisco(i->second.ruta, i->second.bytes());
        a.retenidos -= i->second.bytes().size();
        a.ficheros.erase(i);
    }
    a.enDisco.insert(clave);
}

// Writes every changed file; every file is tried, the first failure is raised.
void VuelcaTodo(Almacen& a) {
    std::optional<ErrorMotor> fallo;
    for (auto& [clave, e] : a.ficheros) {
        if (!e.cambiado) continue;
        try {
            EscribeDisco(e.ruta, e.bytes());
            e.cambiado = false;
        } catch (const ErrorMotor& x) {
            if (!fallo) fallo = x;
        }
    }
    if (fallo) throw *fallo;
}

void Olvida(Almacen& a) {
    a.ficheros.clear();
    a.enDisco.clear();
    a.previstos.clear();
    a.retenidos = 0;
}

// Past the bound, the largest files go to disk and stay there for the rest of
// the calculation (read back whole, a large file would be read at every record).
void Recorta(Almacen& a) {
    while (a.retenidos > a.presupuesto && !a.ficheros.empty()) {
        auto mayor = std::max_element(a.ficheros.begin(), a.ficheros.end(), [](const auto& x, const auto& y) {
            return x.second.bytes().size() < y.second.bytes().size();
        });
        if (mayor->second.cambiado) EscribeDisco(mayor->second.ruta, mayor->second.bytes());
        a.retenidos -= mayor->second.bytes().size();
        a.enDisco.insert(mayor->first);
        a.ficheros.erase(mayor);
    }
}

// `comoEnDisco`: the bytes are still those on disk (a stage wrote back what it
// read): a new version, but nothing to write.
void Cambia(Almacen& a, Entrada& e, size_t antes, bool comoEnDisco = false) {
    e.cambiado = !comoEnDisco;
    e.version = ++a.versiones;
    a.retenidos = a.retenidos - antes + e.bytes().size();
    Recorta(a);
}

}  // namespace

Sesion::Sesion(const std::vector<std::string>& carpetas) {
    Almacen& a = Unico();
    std::lock_guard l(a.cerrojo);
    if (a.activo || Interruptor(kVariableEscrituraDirecta)) return;
    a.carpetas.clear();
    a.claves.clear();
    for (const std::string& c : carpetas)
        if (!c.empty()) a.carpetas.push_back(Normaliza(c));
    a.presupuesto = PresupuestoDelEntorno();
    a.activo = true;
    propia_ = true;
}

Sesion::~Sesion() {
    try {
        Termina();
    } catch (const std::exception&) {
        // The error that ends the run is already on its way; the rest was written as far as it could be.
    }
}

void Sesion::Termina() {
    if (!propia_) return;
    propia_ = false;
    Almacen& a = Unico();
    std::lock_guard l(a.cerrojo);
    struct Cierra {
        Almacen& a;
        ~Cierra() {
            Olvida(a);
            a.claves.clear();
            a.activo = false;
            a.suspendido = 0;
            // The freed pages stay with the allocator: what follows (the second
            // pass, the results file) takes them again, and pages handed back
            // are faulted in anew (about 9,000 faults a bench run, 2 MB of peak).
        }
    } cierra{a};
    VuelcaTodo(a);
}

Suspension::Suspension() {
    Almacen& a = Unico();
    std::lock_guard l(a.cerrojo);
    if (a.activo && a.suspendido == 0) {
        VuelcaTodo(a);
        Olvida(a);
    }
    ++a.suspendido;
}

Suspension::~Suspension() {
    Almacen& a = Unico();
    std::lock_guard l(a.cerrojo);
    if (a.suspendido > 0) --a.suspendido;
}

bool Activo() {
    Almacen& a = Unico();
    std::lock_guard l(a.cerrojo);
    return a.activo && a.suspendido == 0;
}

void Vuelca() {
    Almacen& a = Unico();
    std::lock_guard l(a.cerrojo);
    VuelcaTodo(a);
}

size_t BytesRetenidos() {
    Almacen& a = Unico();
    std::lock_guard l(a.cerrojo);
    return a.retenidos;
}

namespace {
// Consulta's answer for a file the store does not hold: the disk answers.
constexpr int kFuera = -2;

// The held bytes of a file handed to `toma`, which answers 0 or kCorto; ENOENT
// for a file missing from a kept folder, kFuera for one the store does not hold.
template <class F> int Consulta(const fs::path& f, F toma) {
    Almacen& a = Unico();
    std::lock_guard l(a.cerrojo);
    const auto clave = Clave(a, f);
    if (!clave) return kFuera;
    Hallado h;
    const Entrada* e = Busca(a, *clave, f, false, h);
    if (h == Hallado::Error || h == Hallado::Grande) return kFuera;
    if (!e) return ENOENT;
    const int r = toma(e->datos);
    Recorta(a);
    return r;
}

// Bytes that the store keeps, written at a position; false when it does not keep the file.
bool EscribeRetenido(const fs::path& f, uint64_t pos, std::string_view b) {
    Almacen& a = Unico();
    std::lock_guard l(a.cerrojo);
    const auto clave = Clave(a, f);
    if (!clave) return false;
    const size_t fin = static_cast<size_t>(pos) + b.size();
    if (fin > a.presupuesto) {
        DejaEnDisco(a, *clave, true);
        return false;
    }
    Hallado h;
    Entrada* e = Busca(a, *clave, f, true, h);
    if (!e) return false;
    const size_t antes = e->bytes().size();
    const bool comoEnDisco =
        !e->cambiado && fin <= antes && (b.empty() || std::memcmp(e->bytes().data() + pos, b.data(), b.size()) == 0);
    if (!b.empty() || fin > antes) {
        std::string& bytes = e->Cambiables();
        // Written at the end (the usual case): appended, not zeroed first and then copied over.
        if (pos == antes) bytes.append(b);
        else {
            if (fin > bytes.size()) bytes.resize(fin, '\0');
            if (!b.empty()) std::memcpy(bytes.data() + pos, b.data(), b.size());
        }
    }
    Cambia(a, *e, antes, comoEnDisco);
    return true;
}
}  // namespace

namespace {
// `n` bytes at `pos` of `b` (fewer, or none, past its end when `hasta`): the
// view of them, or nothing when they are not all there.
std::optional<std::string_view> Trozo(std::string_view b, uint64_t pos, size_t n, bool hasta) {
    if (hasta) return pos >= b.size() ? std::string_view() : b.substr(static_cast<size_t>(pos), n);
    if (n == 0) return std::string_view();
    if (pos > b.size() || n > b.size() - pos) return std::nullopt;
    return b.substr(static_cast<size_t>(pos), n);
}

int LeeCopia(const fs::path& f, uint64_t pos, size_t n, std::string& r, bool hasta) {
    const int k = Consulta(f, [&](const std::shared_ptr<std::string>& b) {
        const auto t = Trozo(*b, pos, n, hasta);
        if (!t) return kCorto;
        r.assign(*t);
        return 0;
    });
    return k != kFuera ? k : LeeDeDisco(f, pos, n, r, hasta);
}

int LeeVistaDe(const fs::path& f, uint64_t pos, size_t n, Vista& v, bool hasta) {
    const int k = Consulta(f, [&](const std::shared_ptr<std::string>& b) {
        const auto t = Trozo(*b, pos, n, hasta);
        if (!t) return kCorto;
        v.dueno = b;
        v.bytes = *t;
        return 0;
    });
    if (k != kFuera) return k;
    auto leidos = std::make_shared<std::string>();
    if (const int err = LeeDeDisco(f, pos, n, *leidos, hasta)) return err;
    v.bytes = *leidos;
    v.dueno = std::move(leidos);
    return 0;
}
}  // namespace

int LeeBytes(const fs::path& f, uint64_t pos, size_t n, std::string& r) { return LeeCopia(f, pos, n, r, false); }

int LeeHasta(const fs::path& f, uint64_t pos, size_t n, std::string& r) { return LeeCopia(f, pos, n, r, true); }

int LeeEntero(const fs::path& f, std::string& r) {
    const int k = Consulta(f, [&](const std::shared_ptr<std::string>& b) {
        r = *b;
        return 0;
    });
    if (k != kFuera) return k;
    const auto real = EnDisco(f);
    return real ? LeeDisco(*real, r) : ENOENT;
}

int LeeVista(const fs::path& f, uint64_t pos, size_t n, Vista& v) { return LeeVistaDe(f, pos, n, v, false); }

int LeeVistaHasta(const fs::path& f, uint64_t pos, size_t n, Vista& v) { return LeeVistaDe(f, pos, n, v, true); }

int LeeVistaEntera(const fs::path& f, Vista& v) {
    const int k = Consulta(f, [&](const std::shared_ptr<std::string>& b) {
        v.dueno = b;
        v.bytes = *b;
        return 0;
    });
    if (k != kFuera) return k;
    const auto real = EnDisco(f);
    if (!real) return ENOENT;
    auto leidos = std::make_shared<std::string>();
    if (const int err = LeeDisco(*real, *leidos)) return err;
    v.bytes = *leidos;
    v.dueno = std::move(leidos);
    return 0;
}

int EscribeBytes(const fs::path& f, uint64_t pos, std::string_view b) {
    return EscribeRetenido(f, pos, b) ? 0 : EscribeADisco(f, pos, b);
}

bool Preve(const fs::path& f, uint64_t tamano) {
    Almacen& a = Unico();
    std::lock_guard l(a.cerrojo);
    const auto clave = Clave(a, f);
    if (!clave) return false;
    if (!Cabe(a, *clave, tamano)) {
        DejaEnDisco(a, *clave, true);
        return false;
    }
    // A missing file stays missing until written: its room is taken then.
    if (auto i = a.ficheros.find(*clave); i != a.ficheros.end()) {
        if (i->second.datos.use_count() == 1) i->second.datos->reserve(static_cast<size_t>(tamano));
    }
    else a.previstos[*clave] = static_cast<size_t>(tamano);
    return true;
}

int FicheroAbiertoEnDisco::Abre(const fs::path& f) {
    *this = FicheroAbiertoEnDisco();
    retenido_ = EscribeRetenido(f, 0, {});
    if (retenido_) return 0;
    const int fd = AbreEnDisco(f, true);
    if (fd < 0) return -fd;
    fd_ = fd;
    return 0;
}

FicheroAbiertoEnDisco& FicheroAbiertoEnDisco::operator=(FicheroAbiertoEnDisco&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) plataforma::CierraDescriptor(fd_);
        fd_ = std::exchange(o.fd_, -1);
        retenido_ = std::exchange(o.retenido_, false);
    }
    return *this;
}

FicheroAbiertoEnDisco::~FicheroAbiertoEnDisco() {
    if (fd_ >= 0) plataforma::CierraDescriptor(fd_);
}

int FicheroAbiertoEnDisco::Lee(uint64_t pos, size_t n, std::string& r) const {
    return fd_ < 0 ? EBADF : LeeEn(fd_, pos, n, r, false);
}

int FicheroAbiertoEnDisco::Escribe(uint64_t pos, std::string_view b) const {
    return fd_ < 0 ? EBADF : EscribeEn(fd_, pos, b);
}

namespace {
// The whole file's bytes replaced by `nuevos`, which `pon` copies, moves or
// shares into the file's held bytes; false, without calling it, when the store
// does not keep the file.
template <class Pon> bool ReemplazaCon(const fs::path& f, std::string_view nuevos, Pon pon) {
    const size_t tamano = nuevos.size();
    Almacen& a = Unico();
    std::lock_guard l(a.cerrojo);
    const auto clave = Clave(a, f);
    if (!clave) return false;
    if (!Cabe(a, *clave, tamano)) {
        DejaEnDisco(a, *clave, false);
        return false;
    }
    size_t antes = 0;
    Entrada* e = nullptr;
    bool comoEnDisco = false;
    if (auto i = a.ficheros.find(*clave); i != a.ficheros.end()) {
        e = &i->second;
        antes = e->bytes().size();
        comoEnDisco = !e->cambiado && e->bytes() == nuevos;
        // A reader still holding the old bytes keeps them: the new ones take a place of their own.
        if (e->datos.use_count() > 1) e->datos = std::make_shared<std::string>();
    } else {
        // The old bytes are not needed: only the name on disk is.
        e = &a.ficheros.emplace(*clave, Entrada{BuscaSinCaso(f), true}).first->second;
    }
    pon(e->datos);
    Cambia(a, *e, antes, comoEnDisco);
    return true;
}

// A whole file on disk: a new one beside it, renamed over it.
int GuardaEnDisco(const fs::path& f, std::string_view b) {
    FicheroNuevo n;
    if (const int err = n.Abre(f)) return err;
    if (const int err = n.Anade(b)) return err;
    return n.Cierra();
}
}  // namespace

int Guarda(const fs::path& f, std::string_view b) {
    if (ReemplazaCon(f, b, [&](std::shared_ptr<std::string>& bytes) { bytes->assign(b); })) return 0;
    return GuardaEnDisco(f, b);
}

int Guarda(const fs::path& f, std::string&& b) {
    if (ReemplazaCon(f, b, [&](std::shared_ptr<std::string>& bytes) { *bytes = std::move(b); })) return 0;
    return GuardaEnDisco(f, b);
}

FicheroNuevo::~FicheroNuevo() { Abandona(); }

int FicheroNuevo::Abre(const fs::path& f) {
    Abandona();
    destino_ = BuscaSinCaso(f);
    std::string nombre;
    // A work file of the engine's own: no permissions of a file it replaces to keep.
    fd_ = plataforma::CreaTemporalPropio(destino_.string(), nombre);
    if (fd_ < 0) return errno;
    temporal_ = nombre;
    return 0;
}

void FicheroNuevo::Abandona() {
    if (fd_ < 0) return;
    plataforma::CierraDescriptor(fd_);
    plataforma::BorraNombre(temporal_);
    fd_ = -1;
}

int FicheroNuevo::Anade(std::string_view b) {
    const int err = plataforma::EscribeTodo(fd_, b);
    if (err != 0) Abandona();
    return err;
}

int FicheroNuevo::Cierra() {
    // A work file needs no flush to disk: only the run reads it back.
    if (const int err = plataforma::CierraTemporal(std::exchange(fd_, -1), temporal_.string(), false)) return err;
    return plataforma::ColocaTemporal(temporal_.string(), destino_.string());
}

bool Existe(const fs::path& f) {
    {
        Almacen& a = Unico();
        std::lock_guard l(a.cerrojo);
        if (const auto clave = Clave(a, f); clave && a.ficheros.count(*clave)) return true;
    }
    std::error_code ec;
    const auto real = EnDisco(f);
    return real && fs::is_regular_file(*real, ec);
}

std::optional<uint64_t> Tamano(const fs::path& f) {
    {
        Almacen& a = Unico();
        std::lock_guard l(a.cerrojo);
        if (const auto clave = Clave(a, f))
            if (auto i = a.ficheros.find(*clave); i != a.ficheros.end()) return i->second.bytes().size();
    }
    std::error_code ec;
    const auto real = EnDisco(f);
    if (!real || !fs::is_regular_file(*real, ec)) return std::nullopt;
    const auto n = fs::file_size(*real, ec);
    if (ec) return std::nullopt;
    return n;
}

std::optional<uint64_t> Version(const fs::path& f) {
    Almacen& a = Unico();
    std::lock_guard l(a.cerrojo);
    if (const auto clave = Clave(a, f))
        if (auto i = a.ficheros.find(*clave); i != a.ficheros.end()) return i->second.version;
    return std::nullopt;
}

std::vector<std::string> Nombres(const fs::path& carpeta) {
    std::vector<std::string> r;
    std::unordered_set<std::string> vistos;
    const auto anota = [&](std::string nombre) {
        if (vistos.insert(plataforma::AMayusculas(nombre)).second) r.push_back(std::move(nombre));
    };
    {
        Almacen& a = Unico();
        std::lock_guard l(a.cerrojo);
        const std::string prefijo = Normaliza(carpeta.native());
        for (const auto& [clave, e] : a.ficheros)
            if (clave.size() > prefijo.size() && clave.starts_with(prefijo) &&
                clave.find('/', prefijo.size()) == std::string::npos)
                anota(e.ruta.filename().string());
    }
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(carpeta, ec)) anota(e.path().filename().string());
    return r;
}

void AdelantaVolcado(const fs::path& f) {
    {
        Almacen& a = Unico();
        std::lock_guard l(a.cerrojo);
        if (const auto clave = Clave(a, f); clave && a.ficheros.count(*clave)) return;
    }
    const auto real = EnDisco(f);
    if (!real) return;
    const int fd = plataforma::AbreDescriptor(*real, plataforma::apertura::Lectura);
    if (fd < 0) return;
    plataforma::AdelantaVolcado(fd);
    plataforma::CierraDescriptor(fd);
}

namespace {
// Takes the file out of the store; true when it held it.
bool SueltaRetenido(const fs::path& f) {
    Almacen& a = Unico();
    std::lock_guard l(a.cerrojo);
    if (const auto clave = Clave(a, f))
        if (auto i = a.ficheros.find(*clave); i != a.ficheros.end()) {
            a.retenidos -= i->second.bytes().size();
            a.ficheros.erase(i);
            return true;
        }
    return false;
}
}  // namespace

bool Borra(const fs::path& f) {
    const bool habia = SueltaRetenido(f);
    // A missing file is not asked of the disk: the stages clear many names that a run never made.
    const auto real = EnDisco(f);
    std::error_code ec;
    return (real && fs::remove(*real, ec)) || habia;
}

bool BorraTalCual(const fs::path& f) {
    const bool habia = SueltaRetenido(f);
    std::error_code ec;
    return (fs::is_regular_file(fs::symlink_status(f, ec)) && fs::remove(f, ec)) || habia;
}

int Copia(const fs::path& origen, const fs::path& destino) {
    Vista v;
    if (const int err = LeeVistaEntera(origen, v)) return err;
    if (ReemplazaCon(destino, v.bytes, [&](std::shared_ptr<std::string>& bytes) { bytes->assign(v.bytes); })) return 0;
    try {
        EscribeDisco(BuscaSinCaso(destino), v.bytes);
    } catch (const ErrorMotor&) {
        return errno != 0 ? errno : EIO;
    }
    return 0;
}

int Renombra(const fs::path& origen, const fs::path& destino) {
    {
        Almacen& a = Unico();
        std::lock_guard l(a.cerrojo);
        const auto de = Clave(a, origen), a_ = Clave(a, destino);
        if (!de && !a_) {
            std::error_code ec;
            fs::rename(BuscaSinCaso(origen), destino, ec);
            return ec.value();
        }
        // A change of case alone names the same file to the store.
        if (de && a_ && *de == *a_) return 0;
        // A source that is only on disk is renamed there; the destination's held bytes go.
        if (!de || !a.ficheros.count(*de)) {
            std::error_code ec;
            fs::rename(BuscaSinCaso(origen), destino, ec);
            if (ec) return ec.value();
            if (a_)
                if (auto j = a.ficheros.find(*a_); j != a.ficheros.end()) {
                    a.retenidos -= j->second.bytes().size();
                    a.ficheros.erase(j);
                }
            return 0;
        }
        // Both held: the bytes change names without a copy.
        if (a_)
            if (auto i = a.ficheros.find(*de); i != a.ficheros.end()) {
                Entrada e = std::move(i->second);
                a.ficheros.erase(i);
                // Its name on disk goes, if it ever had one: a held file often never did.
                std::error_code ec;
                if (const auto real = EnDisco(e.ruta)) fs::remove(*real, ec);
                if (auto j = a.ficheros.find(*a_); j != a.ficheros.end()) {
                    a.retenidos -= j->second.bytes().size();
                    e.ruta = j->second.ruta;
                    a.ficheros.erase(j);
                } else {
                    e.ruta = BuscaSinCaso(destino);
                }
                e.cambiado = true;
                e.version = ++a.versiones;
                a.ficheros.emplace(*a_, std::move(e));
                return 0;
            }
    }
    if (const int err = Copia(origen, destino); err != 0) return err;
    Borra(origen);
    return 0;
}

}  // namespace motor::AlmacenTrabajo

namespace motor {

namespace fs = std::filesystem;

namespace {
// A folder's names by their upper-case form (the first of each in the listing's
// order, as a scan finds it), with the folder's identity and modification time
// when it was listed.
struct ListadoCarpeta {
    uint64_t dispositivo = 0;
    uint64_t nodo = 0;
    timespec modificada{};
    std::unordered_map<std::string, fs::path> porNombre;
};

std::mutex cerrojoListados;
std::unordered_map<std::string, ListadoCarpeta> listados;

bool MismoMomento(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A change in the same clock tick as the listing, after it, may leave the
// folder's time as it was: a listing is kept only when the folder's time is
// older than its start by more than a tick (two seconds for a file system that
// keeps whole seconds).
bool ListadoFiable(const timespec& modificada, const timespec& inicio) {
    const int64_t margen = modificada.tv_nsec == 0 ? 2'000'000'000 : 20'000'000;
    const int64_t m = int64_t{modificada.tv_sec} * 1'000'000'000 + modificada.tv_nsec;
    const int64_t i = int64_t{inicio.tv_sec} * 1'000'000'000 + inicio.tv_nsec;
    return m + margen < i;
}

// The name found in the listing: the one asked for when it is there, even after
// another case of it.
std::optional<fs::path> Hallado(const fs::path& f, const fs::path& listado) {
    if (listado.filename() == f.filename()) return f;
    std::error_code ec;
    return fs::exists(f, ec) ? f : listado;
}

std::optional<fs::path> EnDisco(const fs::path& f) {
    std::error_code ec;
    const auto existe = [&]() -> std::optional<fs::path> {
        if (fs::exists(f, ec)) return f;
        return std::nullopt;
    };
    if (!f.has_filename()) return existe();
    fs::path carpeta = f.has_parent_path() ? f.parent_path() : fs::path(".");
    const std::string clave = plataforma::AMayusculas(f.filename().string());
    // The folder is listed again only when it changed since, not at every question.
    plataforma::EstadoFichero antes;
    if (!plataforma::EstadoDe(carpeta, antes) || !antes.carpeta) return existe();
    std::lock_guard<std::mutex> cierra(cerrojoListados);
    auto it = listados.find(carpeta.native());
    if (it == listados.end() || it->second.dispositivo != antes.dispositivo || it->second.nodo != antes.inodo ||
        !MismoMomento(it->second.modificada, antes.modificado)) {
        if (it != listados.end()) listados.erase(it);
        timespec inicio{};
        ::clock_gettime(CLOCK_REALTIME, &inicio);
        ListadoCarpeta l{antes.dispositivo, antes.inodo, antes.modificado, {}};
        for (const auto& e : fs::directory_iterator(carpeta, ec))
            l.porNombre.try_emplace(plataforma::AMayusculas(e.path().filename().string()), e.path());
        if (ec) return existe();
        plataforma::EstadoFichero despues;
        const bool fiable = plataforma::EstadoDe(carpeta, despues) && despues.MismoFichero(antes) &&
                            MismoMomento(despues.modificado, antes.modificado) &&
                            ListadoFiable(antes.modificado, inicio);
        if (!fiable) {
            const auto e = l.porNombre.find(clave);
            if (e == l.porNombre.end()) return std::nullopt;
            return Hallado(f, e->second);
        }
        it = listados.emplace(carpeta.native(), std::move(l)).first;
    }
    const auto e = it->second.porNombre.find(clave);
    if (e == it->second.porNombre.end()) return std::nullopt;
    return Hallado(f, e->second);
}
}  // namespace

fs::path BuscaSinCaso(const fs::path& f) { return EnDisco(f).value_or(f); }

}  // namespace motor
