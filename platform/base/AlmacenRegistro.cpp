// The store's file is a text of lines ending in CR LF (either line end is read):
//
//   FERRISCA-REGISTRO 1
//   K <key path>                      a key; the values that follow belong to it
//   V <kind> <name> <value>           kind as TipoValorRegistro (1 text, 3 binary, 4 integer)
//
// The key path is its names joined by '\'. Names, texts and binary values are
// written byte for byte except blanks, control bytes, DEL, '%' and '\', which
// are written as %XX, so that any byte survives; an integer is written in
// decimal. Keys come in depth-first order and values in the order they were
// created, which is the order the enumerations give.
//
// Every operation reads the whole file again. A write takes an exclusive
// flock on the sibling file ".bloqueo", reads, changes, writes the new text to
// ".nuevo", flushes it to disk and renames it over the store, so a reader
// sees the old file or the new one, never a part of one.
#include "platform/base/AlmacenRegistro.h"

#include "platform/base/FicheroTemporal.h"
#include "platform/base/HuellaFichero.h"
#include "platform/base/MotivoSistema.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

namespace plataforma {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCabecera = "FERRISCA-REGISTRO 1";

struct Valor {
    std::string nombre;
    TipoValorRegistro tipo;
    std::string datos;  // an integer as its decimal text
};

// The element of `v` of that name, without regard to case.
template <class T>
auto PorNombre(std::vector<T>& v, std::string_view n) {
    return std::find_if(v.begin(), v.end(), [n](const T& x) { return IgualSinCaso(x.nombre, n); });
}

template <class T>
bool Quita(std::vector<T>& v, std::string_view n) {
    const auto i = PorNombre(v, n);
    if (i == v.end()) return false;
    v.erase(i);
    return true;
}

struct Clave {
    std::string nombre;
    std::vector<Valor> valores;
    std::vector<Clave> subclaves;

    Clave* Sub(std::string_view n) {
        auto i = PorNombre(subclaves, n);
        return i == subclaves.end() ? nullptr : &*i;
    }
    Valor* Busca(std::string_view n) {
        auto i = PorNombre(valores, n);
        return i == valores.end() ? nullptr : &*i;
    }
};

struct Arbol {
    Clave raiz;
    std::string bytes;  // the file as read
    bool danado = false;
};

// ---- names and paths ----

std::vector<std::string> Componentes(std::string_view clave) {
    std::vector<std::string> r;
    size_t i = 0;
    while (i <= clave.size()) {
        size_t fin = clave.find('\\', i);
        if (fin == std::string_view::npos) fin = clave.size();
        if (fin > i) r.emplace_back(clave.substr(i, fin - i));
        i = fin + 1;
    }
    return r;
}

Clave* Encuentra(Clave& raiz, const std::vector<std::string>& ruta) {
    Clave* c = &raiz;
    for (const std::string& n : ruta)
        if (!(c = c->Sub(n))) return nullptr;
    return c;
}

Clave& Crea(Clave& raiz, const std::vector<std::string>& ruta) {
    Clave* c = &raiz;
    for (const std::string& n : ruta) {
        Clave* s = c->Sub(n);
        if (!s) {
            c->subclaves.push_back({n, {}, {}});
            s = &c->subclaves.back();
        }
        c = s;
    }
    return *c;
}

// ---- the text of the file ----

bool SeEscapa(unsigned char c) { return c <= 0x20 || c == 0x7F || c == '%' || c == '\\'; }

void Escapa(std::string& r, std::string_view s) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (unsigned char c : s) {
        if (!SeEscapa(c)) { r += static_cast<char>(c); continue; }
        r += '%';
        r += hex[c >> 4];
        r += hex[c & 15];
    }
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> Desescapa(std::string_view s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') { r += s[i]; continue; }
        if (i + 2 >= s.size()) return std::nullopt;
        const int a = Hex(s[i + 1]), b = Hex(s[i + 2]);
        if (a < 0 || b < 0) return std::nullopt;
        r += static_cast<char>(a * 16 + b);
        i += 2;
    }
    return r;
}

std::optional<std::int32_t> Entero(std::string_view s) {
    std::int32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::string TextoEntero(std::int32_t v) {
    char b[16];
    return std::string(b, std::to_chars(b, b + sizeof b, v).ptr);
}

void EscribeClave(std::string& r, const Clave& c, std::string& ruta) {
    r += "K ";
    r += ruta;
    r += "\r\n";
    for (const Valor& v : c.valores) {
        r += "V ";
        r += static_cast<char>('0' + static_cast<int>(v.tipo));
        r += ' ';
        Escapa(r, v.nombre);
        r += ' ';
        Escapa(r, v.datos);
        r += "\r\n";
    }
    for (const Clave& s : c.subclaves) {
        const size_t largo = ruta.size();
        if (largo) ruta += '\\';
        Escapa(ruta, s.nombre);
        EscribeClave(r, s, ruta);
        ruta.resize(largo);
    }
}

std::string Texto(const Clave& raiz) {
    std::string r(kCabecera);
    r += "\r\n";
    std::string ruta;
    EscribeClave(r, raiz, ruta);
    return r;
}

// One "V" line into `clave`; false when it cannot be read.
bool LeeValor(std::string_view linea, Clave& clave) {
    // "V <kind> <name> <value>": exactly three blanks, since every blank of a field is escaped
    const size_t a = linea.find(' ', 2), b = a == std::string_view::npos ? a : linea.find(' ', a + 1);
    if (b == std::string_view::npos || linea.find(' ', b + 1) != std::string_view::npos) return false;
    const auto tipo = Entero(linea.substr(2, a - 2));
    auto nombre = Desescapa(linea.substr(a + 1, b - a - 1));
    auto datos = Desescapa(linea.substr(b + 1));
    if (!tipo || !nombre || !datos) return false;
    const auto t = static_cast<TipoValorRegistro>(*tipo);
    if (t != TipoValorRegistro::Texto && t != TipoValorRegistro::Entero && t != TipoValorRegistro::Binario) return false;
    if (t == TipoValorRegistro::Entero && !Entero(*datos)) return false;
    if (Valor* v = clave.Busca(*nombre)) {
        v->tipo = t;
        v->datos = std::move(*datos);
    } else {
        clave.valores.push_back({std::move(*nombre), t, std::move(*datos)});
    }
    return true;
}

// Everything that can be read; a line that cannot is skipped and marks the tree damaged
// (with the values under an unreadable key line, whose place is unknown).
void Interpreta(Arbol& a) {
    std::string_view resto = a.bytes;
    Clave* actual = nullptr;
    bool primera = true;
    while (!resto.empty()) {
        size_t fin = resto.find('\n');
        std::string_view linea = resto.substr(0, fin);
        resto = fin == std::string_view::npos ? std::string_view() : resto.substr(fin + 1);
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        if (primera) {
            primera = false;
            if (linea == kCabecera) continue;
            a.danado = true;
        }
        if (linea.empty()) continue;
        if (linea.substr(0, 2) == "K ") {
            std::vector<std::string> ruta;
            bool bien = true;
            for (const std::string& n : Componentes(linea.substr(2))) {
                auto d = Desescapa(n);
                if (!d || d->empty()) { bien = false; break; }
                ruta.push_back(std::move(*d));
            }
            actual = bien ? &Crea(a.raiz, ruta) : nullptr;
            a.danado |= !bien;
        } else if (linea.substr(0, 2) == "V " && actual) {
            a.danado |= !LeeValor(linea, *actual);
        } else {
            a.danado = true;
        }
    }
}

// ---- the file ----

struct Descriptor {
    int fd;
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

[[noreturn]] void Falla(const std::string& que, const fs::path& p, int error) {
    throw ErrorRegistro("No se puede " + que + " el registro " + DeUtf8(p.string()) + ": " + MotivoSistema(error, que != "leer"));
}

fs::path Hermano(const fs::path& p, const char* sufijo) {
    fs::path r = p;
    r += sufijo;
    return r;
}

// The last store file read, parsed, with its mark: the engine reads a value
// per bar, and parses the file once. A write (ours or another process's)
// renames a new file over it, which changes the mark.
struct UltimaLectura {
    std::mutex cerrojo;
    fs::path fichero;
    HuellaFichero huella;
    Arbol arbol;
};

UltimaLectura& Ultima() {
    static UltimaLectura u;
    return u;
}

Arbol Lee(const fs::path& p) {
    Arbol a;
    Descriptor f(::open(p.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return a;
        Falla("leer", p, errno);
    }
    struct stat st {};
    const HuellaFichero huella = ::fstat(f.fd, &st) == 0 ? HuellaDe(st) : HuellaFichero{};
    UltimaLectura& u = Ultima();
    if (huella.existe) {
        std::lock_guard<std::mutex> c(u.cerrojo);
        if (u.fichero == p && u.huella == huella) return u.arbol;
    }
    char b[65536];
    for (;;) {
        const ssize_t n = ::read(f.fd, b, sizeof b);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Falla("leer", p, errno);
        }
        a.bytes.append(b, static_cast<size_t>(n));
    }
    Interpreta(a);
    if (huella.existe) {
        std::lock_guard<std::mutex> c(u.cerrojo);
        u.fichero = p;
        u.huella = huella;
        u.arbol = a;
    }
    return a;
}

// Replaces `p` by `bytes` at once: a temporary file beside it, flushed, renamed
// over it. The name is fixed: only the holder of the lock writes it.
void SustituyeFichero(const fs::path& p, std::string_view bytes) {
    const fs::path temporal = Hermano(p, ".nuevo");
    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) Falla("escribir", temporal, errno);
    if (const int error = EscribeTodo(fd, bytes)) {
        ::close(fd);
        ::unlink(temporal.c_str());
        Falla("escribir", temporal, error);
    }
    if (const int error = CierraTemporal(fd, temporal)) Falla("escribir", temporal, error);
    if (const int error = ColocaTemporal(temporal, p)) Falla("escribir", p, error);
    const fs::path carpeta = p.has_parent_path() ? p.parent_path() : fs::path(".");
    Descriptor d(::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd >= 0) ::fsync(d.fd);
}

// Runs `cambia` on the stored tree under the lock and writes the result when it
// reports a change; returns what it reported.
template <class F>
bool Modifica(const fs::path& p, F cambia) {
    if (p.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(p.parent_path(), ec);
        if (ec) Falla("crear la carpeta de", p, ec.value());
    }
    bool danado = false;
    {
        const fs::path nombreBloqueo = Hermano(p, ".bloqueo");
        Descriptor bloqueo(::open(nombreBloqueo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (bloqueo.fd < 0) Falla("bloquear", p, errno);
        while (::flock(bloqueo.fd, LOCK_EX) != 0)
            if (errno != EINTR) Falla("bloquear", p, errno);

        Arbol a = Lee(p);
        if (!cambia(a.raiz)) return false;
        if (a.danado) SustituyeFichero(Hermano(p, ".danado"), a.bytes);
        SustituyeFichero(p, Texto(a.raiz));
        danado = a.danado;
    }
    // Said once, after the lock is let go: the file written now is sound.
    if (danado)
        Notificacion().Muestra("", "El fichero de configuración " + DeUtf8(p.string()) +
                                       " estaba dañado: se ha guardado aparte como " +
                                       DeUtf8(Hermano(p, ".danado").string()) +
                                       " y se sigue con los valores que se pudieron leer de él.",
                               TipoMensaje::Aviso);
    return true;
}

void Escribe(const fs::path& p, const std::string& clave, const std::string& nombre, TipoValorRegistro tipo,
             std::string datos) {
    Modifica(p, [&](Clave& raiz) {
        Clave& c = Crea(raiz, Componentes(clave));
        if (Valor* v = c.Busca(nombre)) {
            if (v->tipo == tipo && v->datos == datos) return false;
            v->tipo = tipo;
            v->datos = std::move(datos);
        } else {
            c.valores.push_back({nombre, tipo, std::move(datos)});
        }
        return true;
    });
}

const Valor* BuscaValor(Arbol& a, const std::string& clave, const std::string& nombre) {
    Clave* c = Encuentra(a.raiz, Componentes(clave));
    return c ? c->Busca(nombre) : nullptr;
}

// The stored value, nullopt when missing, ErrorRegistro when of another kind.
std::optional<std::string> LeeDatos(const fs::path& p, const std::string& clave, const std::string& nombre,
                                    TipoValorRegistro tipo) {
    Arbol a = Lee(p);
    const Valor* v = BuscaValor(a, clave, nombre);
    if (!v) return std::nullopt;
    if (v->tipo != tipo) throw ErrorRegistro("El valor " + nombre + " de la clave " + clave + " es de otro tipo");
    return v->datos;
}

}  // namespace

AlmacenRegistro::AlmacenRegistro() : fichero_(RutaPorDefecto()) {}

AlmacenRegistro::AlmacenRegistro(fs::path fichero) : fichero_(std::move(fichero)) {}

fs::path AlmacenRegistro::RutaPorDefecto() {
    const char* propio = std::getenv("FERRISCA_REGISTRO");
    if (propio && *propio) return propio;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return fs::path(xdg) / "ferrisca" / "registro";  // relative values are ignored
    const char* casa = std::getenv("HOME");
    if (casa && *casa) return fs::path(casa) / ".config" / "ferrisca" / "registro";
    throw ErrorRegistro("No se sabe dónde guardar el registro: no hay HOME ni XDG_CONFIG_HOME");
}

namespace {

// Why `p`, the store or a folder above it, cannot be used; empty when it can.
std::string MotivoRuta(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "es una carpeta";
        if (!S_ISREG(st.st_mode)) return "no es un fichero normal";
        if (::access(p.c_str(), R_OK) != 0) return MotivoSistema(errno, false);
        return {};
    }
    if (errno != ENOENT) return MotivoSistema(errno, false);
    // The store is made at the first write, with the folders above it: the
    // nearest folder that exists must take them.
    fs::path carpeta = p.has_parent_path() ? p.parent_path() : fs::path(".");
    while (::stat(carpeta.c_str(), &st) != 0) {
        if (errno != ENOENT || !carpeta.has_parent_path() || carpeta.parent_path() == carpeta)
            return MotivoSistema(errno, false);
        carpeta = carpeta.parent_path();
    }
    if (!S_ISDIR(st.st_mode)) return DeUtf8(carpeta.string()) + " no es una carpeta";
    if (::access(carpeta.c_str(), W_OK | X_OK) != 0)
        return "no se puede escribir en " + DeUtf8(carpeta.string()) + " (" + MotivoSistema(errno) + ")";
    return {};
}

}  // namespace

std::string AlmacenRegistro::MotivoNoUtilizable() {
    fs::path p;
    try {
        p = RutaPorDefecto();
    } catch (const ErrorRegistro&) {
        return "No hay fichero de configuraci\xF3n: ni FERRISCA_REGISTRO, ni XDG_CONFIG_HOME ni HOME dicen d\xF3nde est\xE1.";
    }
    const std::string motivo = MotivoRuta(p);
    if (motivo.empty()) return {};
    return "No se puede usar el fichero de configuraci\xF3n " + DeUtf8(p.string()) + ": " + motivo +
           ". Corr\xEDjalo o indique otro en la variable FERRISCA_REGISTRO.";
}

bool AlmacenRegistro::Danado() const { return Lee(fichero_).danado; }

std::optional<std::string> AlmacenRegistro::LeeTexto(const std::string& clave, const std::string& nombre) const {
    return LeeDatos(fichero_, clave, nombre, TipoValorRegistro::Texto);
}

std::optional<std::int32_t> AlmacenRegistro::LeeEntero(const std::string& clave, const std::string& nombre) const {
    auto d = LeeDatos(fichero_, clave, nombre, TipoValorRegistro::Entero);
    if (!d) return std::nullopt;
    return Entero(*d);  // checked when the file was read
}

std::optional<std::string> AlmacenRegistro::LeeBinario(const std::string& clave, const std::string& nombre) const {
    return LeeDatos(fichero_, clave, nombre, TipoValorRegistro::Binario);
}

std::optional<TipoValorRegistro> AlmacenRegistro::TipoValor(const std::string& clave, const std::string& nombre) const {
    Arbol a = Lee(fichero_);
    const Valor* v = BuscaValor(a, clave, nombre);
    if (!v) return std::nullopt;
    return v->tipo;
}

void AlmacenRegistro::EscribeTexto(const std::string& clave, const std::string& nombre, const std::string& valor) {
    Escribe(fichero_, clave, nombre, TipoValorRegistro::Texto, valor);
}

void AlmacenRegistro::EscribeEntero(const std::string& clave, const std::string& nombre, std::int32_t valor) {
    Escribe(fichero_, clave, nombre, TipoValorRegistro::Entero, TextoEntero(valor));
}

void AlmacenRegistro::EscribeBinario(const std::string& clave, const std::string& nombre, const std::string& bytes) {
    Escribe(fichero_, clave, nombre, TipoValorRegistro::Binario, bytes);
}

bool AlmacenRegistro::ExisteClave(const std::string& clave) const {
    Arbol a = Lee(fichero_);
    return Encuentra(a.raiz, Componentes(clave)) != nullptr;
}

bool AlmacenRegistro::ExisteValor(const std::string& clave, const std::string& nombre) const {
    return TipoValor(clave, nombre).has_value();
}

void AlmacenRegistro::CreaClave(const std::string& clave) {
    const auto ruta = Componentes(clave);
    Modifica(fichero_, [&](Clave& raiz) {
        if (Encuentra(raiz, ruta)) return false;
        Crea(raiz, ruta);
        return true;
    });
}

bool AlmacenRegistro::BorraValor(const std::string& clave, const std::string& nombre) {
    const auto ruta = Componentes(clave);
    return Modifica(fichero_, [&](Clave& raiz) {
        Clave* c = Encuentra(raiz, ruta);
        return c && Quita(c->valores, nombre);
    });
}

bool AlmacenRegistro::BorraClave(const std::string& clave) {
    auto ruta = Componentes(clave);
    if (ruta.empty()) return false;  // the root stays
    const std::string ultima = ruta.back();
    ruta.pop_back();
    return Modifica(fichero_, [&](Clave& raiz) {
        Clave* padre = Encuentra(raiz, ruta);
        return padre && Quita(padre->subclaves, ultima);
    });
}

std::vector<std::string> AlmacenRegistro::NombresValores(const std::string& clave) const {
    Arbol a = Lee(fichero_);
    std::vector<std::string> r;
    if (Clave* c = Encuentra(a.raiz, Componentes(clave)))
        for (const Valor& v : c->valores) r.push_back(v.nombre);
    return r;
}

std::vector<std::string> AlmacenRegistro::SubClaves(const std::string& clave) const {
    Arbol a = Lee(fichero_);
    std::vector<std::string> r;
    if (Clave* c = Encuentra(a.raiz, Componentes(clave)))
        for (const Clave& s : c->subclaves) r.push_back(s.nombre);
    return r;
}

}  // namespace plataforma
