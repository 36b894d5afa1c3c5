#include "engine/shell/Binario.h"

#include "engine/shell/AlmacenTrabajo.h"
#include "engine/shell/ErrorMotor.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <unordered_map>
#include <sys/stat.h>
#include <unistd.h>

namespace motor {

namespace binario {

namespace {
// Values lie in Intel order in the files whatever the host.
void AOrdenIntel(unsigned char* p, size_t n) {
    if constexpr (std::endian::native == std::endian::big) std::reverse(p, p + n);
    (void)p;
    (void)n;
}

unsigned char DeUnicode(char16_t u) {
    for (int c = 0; c < 256; ++c)
        if (plataforma::CodigoUnicode(static_cast<unsigned char>(c)) == u) return static_cast<unsigned char>(c);
    return '?';
}
}  // namespace

std::string AAncho(std::string_view t, size_t caracteres) {
    std::string r;
    r.reserve(2 * caracteres);
    for (size_t i = 0; i < caracteres; ++i) {
        char32_t u = i < t.size() ? plataforma::CodigoUnicode(static_cast<unsigned char>(t[i])) : U' ';
        r += static_cast<char>(u & 0xFF);
        r += static_cast<char>((u >> 8) & 0xFF);
    }
    return r;
}

std::string DeAncho(std::string_view b) {
    std::string r;
    for (size_t i = 0; i + 1 < b.size(); i += 2) {
        char16_t u = static_cast<char16_t>(static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8));
        r += static_cast<char>(DeUnicode(u));
    }
    return r;
}

void Codifica::PonInvertido(const void* p, size_t n) {
    unsigned char t[8];
    std::memcpy(t, p, n);
    AOrdenIntel(t, n);
    bytes.append(reinterpret_cast<const char*>(t), n);
}

void Codifica::Texto(std::string_view, const std::string& t, size_t c) {
    if (ancho_) {
        bytes += AAncho(t, c);
        return;
    }
    const size_t n = std::min(t.size(), c);
    bytes.append(t.data(), n);
    bytes.append(c - n, ' ');
}

void Decodifica::Toma(void* p, size_t n) {
    // The callers hand over whole records; a short buffer is a programming fault.
    if (pos_ + n > b_.size()) throw ErrorMotor("Decodifica", CodigoError::LecturaTrasElFinal);
    unsigned char t[8];
    if (n <= 8) {
        std::memcpy(t, b_.data() + pos_, n);
        AOrdenIntel(t, n);
        std::memcpy(p, t, n);
    } else {
        std::memcpy(p, b_.data() + pos_, n);
    }
    pos_ += n;
}

void Decodifica::Texto(std::string_view, std::string& t, size_t c) {
    size_t n = ancho_ ? 2 * c : c;
    if (pos_ + n > b_.size()) throw ErrorMotor("Decodifica", CodigoError::LecturaTrasElFinal);
    std::string_view s = b_.substr(pos_, n);
    if (ancho_) t = DeAncho(s);
    else t.assign(s);
    pos_ += n;
}

}  // namespace binario

namespace fs = std::filesystem;

namespace {
// A folder's names by their upper-case form (the first of each in the listing's
// order, as a scan finds it), with the folder's identity and modification time
// when it was listed.
struct ListadoCarpeta {
    dev_t dispositivo = 0;
    ino_t nodo = 0;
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
}  // namespace

fs::path BuscaSinCaso(const fs::path& f) {
    std::error_code ec;
    if (fs::exists(f, ec)) return f;
    fs::path carpeta = f.has_parent_path() ? f.parent_path() : fs::path(".");
    const std::string clave = plataforma::AMayusculas(f.filename().string());
    // Many names asked for are missing in any case: the folder is listed again
    // only when it changed since, not at every question.
    struct stat antes {};
    if (::stat(carpeta.c_str(), &antes) != 0 || !S_ISDIR(antes.st_mode)) return f;
    std::lock_guard<std::mutex> cierra(cerrojoListados);
    auto it = listados.find(carpeta.native());
    if (it == listados.end() || it->second.dispositivo != antes.st_dev || it->second.nodo != antes.st_ino ||
        !MismoMomento(it->second.modificada, antes.st_mtim)) {
        if (it != listados.end()) listados.erase(it);
        timespec inicio{};
        ::clock_gettime(CLOCK_REALTIME, &inicio);
        ListadoCarpeta l{antes.st_dev, antes.st_ino, antes.st_mtim, {}};
        for (const auto& e : fs::directory_iterator(carpeta, ec))
            l.porNombre.try_emplace(plataforma::AMayusculas(e.path().filename().string()), e.path());
        if (ec) return f;
        struct stat despues {};
        const bool fiable = ::stat(carpeta.c_str(), &despues) == 0 && despues.st_dev == antes.st_dev &&
                            despues.st_ino == antes.st_ino && MismoMomento(despues.st_mtim, antes.st_mtim) &&
                            ListadoFiable(antes.st_mtim, inicio);
        if (!fiable) {
            const auto e = l.porNombre.find(clave);
            return e == l.porNombre.end() ? f : e->second;
        }
        it = listados.emplace(carpeta.native(), std::move(l)).first;
    }
    const auto e = it->second.porNombre.find(clave);
    return e == it->second.porNombre.end() ? f : e->second;
}

namespace {
[[noreturn]] void Falla(Etiqueta e, int errnum, bool creando) {
    throw ErrorMotor(std::string(e.modulo), CodigoDeSistema(errnum, creando), 0, e.barra);
}

void LeeEn(int fd, uint64_t pos, size_t n, std::string& r, Etiqueta e) {
    r.assign(n, '\0');
    size_t hecho = 0;
    while (hecho < n) {
        ssize_t k = ::pread(fd, r.data() + hecho, n - hecho, static_cast<off_t>(pos + hecho));
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) Falla(e, errno, false);
        if (k == 0) throw ErrorMotor(std::string(e.modulo), CodigoError::LecturaTrasElFinal, 0, e.barra);
        hecho += static_cast<size_t>(k);
    }
}

void EscribeEn(int fd, uint64_t pos, std::string_view b, Etiqueta e) {
    size_t hecho = 0;
    while (hecho < b.size()) {
        ssize_t k = ::pwrite(fd, b.data() + hecho, b.size() - hecho, static_cast<off_t>(pos + hecho));
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) Falla(e, k < 0 ? errno : ENOSPC, true);
        hecho += static_cast<size_t>(k);
    }
}

int Abre(const fs::path& f, bool escribir, Etiqueta e) {
    int fd = escribir ? ::open(BuscaSinCaso(f).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)
                      : ::open(BuscaSinCaso(f).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Falla(e, errno, escribir);
    return fd;
}

struct Cierra {
    int fd;
    ~Cierra() { ::close(fd); }
};
}  // namespace

namespace {
// The store's answer as the disk's would have been: a missing file error 53, a short one 62.
bool LeeDelAlmacen(const fs::path& f, uint64_t pos, size_t n, std::string& r, Etiqueta e) {
    switch (AlmacenTrabajo::Lee(f, pos, n, r)) {
        case AlmacenTrabajo::Estado::Fuera: return false;
        case AlmacenTrabajo::Estado::Falta: Falla(e, ENOENT, false);
        case AlmacenTrabajo::Estado::Corto:
            throw ErrorMotor(std::string(e.modulo), CodigoError::LecturaTrasElFinal, 0, e.barra);
        case AlmacenTrabajo::Estado::Bien: break;
    }
    return true;
}
}  // namespace

namespace {
// Into `r`, whose room is used again (a window read over and over faults in no new pages).
void LeeBloqueEn(const fs::path& f, uint64_t pos, size_t n, std::string& r, Etiqueta e) {
    if (LeeDelAlmacen(f, pos, n, r, e)) return;
    Cierra c{Abre(f, false, e)};
    LeeEn(c.fd, pos, n, r, e);
}

std::string LeeBloqueDirecto(const fs::path& f, uint64_t pos, size_t n, Etiqueta e) {
    std::string r;
    LeeBloqueEn(f, pos, n, r, e);
    return r;
}

void EscribeBloqueDirecto(const fs::path& f, uint64_t pos, std::string_view b, Etiqueta e) {
    if (AlmacenTrabajo::Escribe(f, pos, b)) return;
    Cierra c{Abre(f, true, e)};
    EscribeEn(c.fd, pos, b, e);
}

// The files a FicheroEnBloques has in hand: every record access of theirs goes through it.
thread_local std::vector<FicheroEnBloques*> enBloques;

FicheroEnBloques* EnBloques(const fs::path& f) {
    for (FicheroEnBloques* b : enBloques)
        if (plataforma::IgualSinCaso(b->Ruta().native(), f.native())) return b;
    return nullptr;
}
}  // namespace

std::string LeeBloque(const fs::path& f, uint64_t pos, size_t n, Etiqueta e) {
    if (FicheroEnBloques* b = enBloques.empty() ? nullptr : EnBloques(f)) return b->Lee(pos, n, e);
    return LeeBloqueDirecto(f, pos, n, e);
}

void EscribeBloque(const fs::path& f, uint64_t pos, std::string_view b, Etiqueta e) {
    if (FicheroEnBloques* x = enBloques.empty() ? nullptr : EnBloques(f)) return x->Escribe(pos, b, e);
    EscribeBloqueDirecto(f, pos, b, e);
}

std::optional<uint64_t> VersionBloques(const fs::path& f) {
    if (!enBloques.empty() && EnBloques(f)) return std::nullopt;
    return AlmacenTrabajo::Version(f);
}

bool MarcaVersion::Marca(const fs::path& f) {
    version_ = VersionBloques(f);
    ruta_ = version_ ? f : fs::path();
    return version_.has_value();
}

bool MarcaVersion::Vigente(const fs::path& f) const { return version_ && ruta_ == f && VersionBloques(f) == version_; }

// A file the store keeps is reached through it by name; any other is held open.
FicheroAbierto::FicheroAbierto(const fs::path& f, Etiqueta e)
    : fd_(AlmacenTrabajo::Escribe(f, 0, {}) ? -1 : Abre(f, true, e)), ruta_(f), almacen_(fd_ < 0) {}

FicheroAbierto& FicheroAbierto::operator=(FicheroAbierto&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.fd_;
        ruta_ = std::move(o.ruta_);
        almacen_ = o.almacen_;
        o.fd_ = -1;
        o.almacen_ = false;
    }
    return *this;
}

FicheroAbierto::~FicheroAbierto() {
    if (fd_ >= 0) ::close(fd_);
}

std::string FicheroAbierto::Lee(uint64_t pos, size_t n, Etiqueta e) const {
    if (almacen_) return LeeBloque(ruta_, pos, n, e);
    if (fd_ < 0) throw ErrorMotor(std::string(e.modulo), CodigoError::FicheroNoAbierto);
    std::string r;
    LeeEn(fd_, pos, n, r, e);
    return r;
}

void FicheroAbierto::Escribe(uint64_t pos, std::string_view b, Etiqueta e) const {
    if (almacen_) return EscribeBloque(ruta_, pos, b, e);
    if (fd_ < 0) throw ErrorMotor(std::string(e.modulo), CodigoError::FicheroNoAbierto);
    EscribeEn(fd_, pos, b, e);
}

FicheroLeido::FicheroLeido(const fs::path& f) : ruta_(f) {
    if (AlmacenTrabajo::LeeTodo(f, bytes_) != AlmacenTrabajo::Estado::Fuera) return;
    const int fd = ::open(BuscaSinCaso(f).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    Cierra c{fd};
    struct stat s {};
    if (::fstat(fd, &s) != 0 || s.st_size <= 0) return;
    try {
        LeeEn(fd, 0, static_cast<size_t>(s.st_size), bytes_, {"FicheroLeido"});
    } catch (const ErrorMotor&) {
        bytes_.clear();  // each record is then read, and fails, on its own
    }
}

std::string FicheroLeido::Lee(uint64_t pos, size_t n, Etiqueta e) const {
    if (pos <= bytes_.size() && n <= bytes_.size() - pos) return bytes_.substr(static_cast<size_t>(pos), n);
    return LeeBloque(ruta_, pos, n, e);
}


FicheroEnBloques::FicheroEnBloques(fs::path f, size_t bloque) : ruta_(std::move(f)), bloque_(std::max<size_t>(bloque, 1)) {
    enBloques.push_back(this);
}

FicheroEnBloques::~FicheroEnBloques() {
    std::erase(enBloques, this);
    try {
        Vacia();
    } catch (const ErrorMotor&) {
        // Only on the way out of an error: the one already raised is the one reported.
    }
}

void FicheroEnBloques::Vacia() {
    if (pendiente_.empty()) return;
    // Cleared first: a failed write is reported once, not again at the end of the object.
    std::string bytes;
    bytes.swap(pendiente_);
    EscribeBloqueDirecto(ruta_, pendientePos_, bytes, etiquetaPendiente_);
    // Its room serves the next block.
    bytes.clear();
    pendiente_.swap(bytes);
}

std::string FicheroEnBloques::Lee(uint64_t pos, size_t n, Etiqueta e) {
    if (!pendiente_.empty() && pos < pendientePos_ + pendiente_.size() && pendientePos_ < pos + n) Vacia();
    if (pos >= ventanaPos_ && pos - ventanaPos_ <= ventana_.size() && n <= ventana_.size() - (pos - ventanaPos_))
        return ventana_.substr(static_cast<size_t>(pos - ventanaPos_), n);
    if (!conocido_) {
        const auto t = AlmacenTrabajo::Tamano(ruta_);
        conocido_ = true;
        existe_ = existe_ || t.has_value();
        tamano_ = std::max(tamano_, t.value_or(0));
    }
    if (!existe_) Falla(e, ENOENT, false);
    if (pos > tamano_ || n > tamano_ - pos) throw ErrorMotor(std::string(e.modulo), CodigoError::LecturaTrasElFinal, 0, e.barra);
    Vacia();  // the window is read from the file as it stands
    ventanaPos_ = pos;
    try {
        LeeBloqueEn(ruta_, pos, static_cast<size_t>(std::max<uint64_t>(n, std::min<uint64_t>(bloque_, tamano_ - pos))),
                    ventana_, e);
    } catch (...) {
        ventana_.clear();  // no window rather than one that does not show the file
        throw;
    }
    return ventana_.substr(0, n);
}

void FicheroEnBloques::Escribe(uint64_t pos, std::string_view b, Etiqueta e) {
    // The window keeps showing the file as it will be.
    if (!ventana_.empty() && pos < ventanaPos_ + ventana_.size() && ventanaPos_ < pos + b.size()) {
        const uint64_t desde = std::max(pos, ventanaPos_), hasta = std::min(pos + b.size(), ventanaPos_ + ventana_.size());
        std::memcpy(ventana_.data() + (desde - ventanaPos_), b.data() + (desde - pos), static_cast<size_t>(hasta - desde));
    }
    if (!pendiente_.empty() && pos != pendientePos_ + pendiente_.size()) Vacia();
    if (pendiente_.empty()) {
        pendientePos_ = pos;
        etiquetaPendiente_ = e;
    }
    pendiente_.append(b);
    existe_ = true;
    tamano_ = std::max<uint64_t>(tamano_, pos + b.size());
    if (pendiente_.size() >= bloque_) Vacia();
}

}  // namespace motor
