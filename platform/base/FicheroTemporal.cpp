/*
 * Saves a file by filling a locked scratch file beside it and renaming that over the target;
 * around this it removes abandoned scratch files, copies files and opens regular ones. A save runs
 * create, write, close and rename in that order: GrabaSeguro chains the steps, and a writer with
 * its own descriptor calls them itself. The lock taken at creation lasts while the descriptor is
 * open, and the removal functions test it. Flushing the folder is a separate call that GrabaSeguro
 * does not make. Errors travel as errno values, saved before any cleanup call that could overwrite
 * them.
 */
#include "platform/base/FicheroTemporal.h"
#include "platform/base/Sistema.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma {

namespace {

// The umask without changing it (umask() would, for a moment, for every thread).
mode_t MascaraCreacion() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    // Stays in force when the file cannot be opened or has no Umask line: 0666 then becomes 0644.
    mode_t mascara = 022;
    if (!f) return mascara;
    char linea[256];
    while (std::fgets(linea, sizeof linea, f))
        if (std::strncmp(linea, "Umask:", 6) == 0) {
            mascara = static_cast<mode_t>(std::strtoul(linea + 6, nullptr, 8));
            break;
        }
    std::fclose(f);
    return mascara;
}

}  // namespace

namespace {

// The scratch file beside `destino` with the permissions `modo()` gives, or -1 with errno set.
template <class Modo> int CreaJunto(const std::string& destino, std::string& temporal, Modo modo) {
    // mkostemp writes its six characters over the X's, so it needs a writable buffer that ends in
    // a null.
    std::vector<char> plantilla(destino.begin(), destino.end());
    for (const char c : std::string(".~XXXXXX")) plantilla.push_back(c);
    plantilla.push_back('\0');
    // mkostemp opens with O_CREAT|O_EXCL: an existing name, a link included, is never reused.
    const int fd = ::mkostemp(plantilla.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    temporal.assign(plantilla.data());
    // Held while it is written: a later run tells a live scratch file from an abandoned one.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // mkostemp creates the file for its owner alone. fchmod does not apply the umask, so `modo()`
    // has to take it off itself.
    if (::fchmod(fd, modo()) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporal.c_str());
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

int CreaTemporalJunto(const std::string& destino, std::string& temporal, mode_t modo, struct stat* anterior) {
    return CreaJunto(destino, temporal, [&] {
        struct stat propio {};
        struct stat& ahora = anterior ? *anterior : propio;
        // A failed stat leaves st_mode 0, which is no regular file, so the new file takes `modo`
        // less the umask: 0666 with umask 022 gives 0644. A regular file there with 0640 passes on
        // 0640.
        if (::stat(destino.c_str(), &ahora) != 0) ahora = {};
        return S_ISREG(ahora.st_mode) ? ahora.st_mode & 07777 : modo & ~MascaraCreacion();
    });
}

int CreaTemporalJunto(const std::string& destino, std::string& temporal, mode_t modo, EstadoFichero& anterior) {
    // Zeroed because the stat runs only after the scratch file exists; if its creation fails, `s`
    // is still all zeros.
    struct stat s {};
    const int fd = CreaTemporalJunto(destino, temporal, modo, &s);
    const int error = errno;
    anterior = EstadoDeStat(s);
    errno = error;
    return fd;
}

int CreaTemporalPropio(const std::string& destino, std::string& temporal, mode_t modo) {
    return CreaJunto(destino, temporal, [&] { return modo & ~MascaraCreacion(); });
}

bool EsTemporalDe(const std::string& nombre, const std::string& base) {
    // The 8 is ".~" plus six characters: "datos.txt.~aB3xY9" has 17, the 9 of "datos.txt" and 8
    // more.
    if (nombre.size() != base.size() + 8 || nombre.compare(0, base.size(), base) != 0 ||
        nombre.compare(base.size(), 2, ".~") != 0)
        return false;
    for (size_t i = base.size() + 2; i < nombre.size(); ++i) {
        const char c = nombre[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

namespace {
// Removes the scratch files of `carpeta` that `esTemporal` names and no one holds open for writing any more.
template <class Nombre> int BorraAbandonados(const std::filesystem::path& carpeta, Nombre esTemporal) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int borrados = 0;
    // With `ec`, a folder that cannot be opened gives an empty walk and a count of 0 instead of an
    // exception.
    for (const fs::directory_entry& e : fs::directory_iterator(carpeta, ec)) {
        if (!esTemporal(e.path().filename().string()) || !e.is_regular_file(ec)) continue;
        // A scratch file another program is writing is locked by it.
        const int fd = ::open(e.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // LOCK_NB fails at once instead of waiting for the writer. The name is removed while the
        // lock is still held.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(e.path().c_str()) == 0) ++borrados;
        ::close(fd);
    }
    return borrados;
}
}  // namespace

int BorraTemporalesAbandonados(const std::string& destino) {
    const std::filesystem::path d(destino);
    const std::string base = d.filename().string();
    // A bare name has no parent path; its folder is the current one.
    return BorraAbandonados(d.has_parent_path() ? d.parent_path() : ".",
                            [&base](const std::string& nombre) { return EsTemporalDe(nombre, base); });
}

int BorraTemporalesAbandonadosEn(const std::string& carpeta) {
    return BorraAbandonados(carpeta, [](const std::string& nombre) {
        // The size test comes first because size() - 8 would wrap round on a shorter name. It also
        // leaves out a name that is only the suffix, with no base before it.
        return nombre.size() > 8 && EsTemporalDe(nombre, nombre.substr(0, nombre.size() - 8));
    });
}

int EscribeTodo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take only part: if 4 of 10 bytes go, the next turn offers the other 6.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A count of 0 sets no errno and would repeat without end, so it is given an error number
        // here.
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

int CierraTemporal(int fd, const std::string& temporal, bool aDisco) {
    int error = aDisco && ::fsync(fd) != 0 ? errno : 0;
    // close runs even after a failed flush, and its own error counts only when there was none
    // before: the first failure is the one reported.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(temporal.c_str());
    return error;
}

int ColocaTemporal(const std::string& temporal, const std::string& destino) {
    // rename works only within one file system, which is why the scratch file is made in the
    // folder of `destino`.
    if (::rename(temporal.c_str(), destino.c_str()) == 0) return 0;
    const int error = errno;
    ::unlink(temporal.c_str());
    return error;
}

int VuelcaCarpetaDe(const std::string& fichero) {
    const std::filesystem::path f(fichero);
    const std::filesystem::path carpeta = f.has_parent_path() ? f.parent_path() : std::filesystem::path(".");
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) != 0 ? errno : 0;
    ::close(fd);
    return error;
}

int GrabaSeguro(const std::string& destino, const std::function<int(int fd)>& escribe, mode_t modo) {
    std::string temporal;
    const int fd = CreaTemporalJunto(destino, temporal, modo);
    if (fd < 0) return errno;
    // ColocaTemporal is not reached after a failure, so `destino` is untouched.
    if (const int error = escribe(fd)) {
        ::close(fd);
        ::unlink(temporal.c_str());
        return error;
    }
    // The flush comes before the rename, so that the final name is not given to contents still
    // waiting to reach the disk. On failure CierraTemporal has already removed the scratch file.
    if (const int error = CierraTemporal(fd, temporal)) return error;
    return ColocaTemporal(temporal, destino);
}

int GrabaSeguro(const std::string& destino, std::string_view bytes) {
    return GrabaSeguro(destino, [bytes](int fd) { return EscribeTodo(fd, bytes); });
}

FalloCopia CopiaResto(int origen, int destino) {
    // In the kernel where it can (no read into this process and write back).
    // Where it cannot (another file system on older kernels, a failure), read
    // and write from where it stopped: that tells a failing source from a failing target.
    for (;;) {
        // Null offsets make the call use and advance both descriptors' own positions, so the loop
        // below can go on from the same place.
        const ssize_t k = ::copy_file_range(origen, nullptr, destino, nullptr, size_t{1} << 30, 0);
        if (k > 0) continue;
        if (k == 0) return {};
        if (errno != EINTR) break;
    }
    std::vector<char> bloque(size_t{1} << 20);
    for (;;) {
        const ssize_t n = ::read(origen, bloque.data(), bloque.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {.lectura = errno};
        if (n == 0) return {};
        if (const int error = EscribeTodo(destino, std::string_view(bloque.data(), static_cast<size_t>(n))))
            return {.escritura = error};
    }
}

int AbreRegular(const char* ruta, struct stat& s, int noRegular) {
    const int fd = ::open(ruta, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    // Asked of the open descriptor, not the path: the answer is about the very file that will be
    // read, even if the name now leads to another.
    const int error = ::fstat(fd, &s) != 0 ? errno : S_ISREG(s.st_mode) ? 0 : noRegular;
    if (error == 0) return fd;
    ::close(fd);
    errno = error;
    return -1;
}

int AbreRegular(const char* ruta, EstadoFichero& e, int noRegular) {
    struct stat s {};
    const int fd = AbreRegular(ruta, s, noRegular);
    const int error = errno;
    e = fd >= 0 ? EstadoDeStat(s) : EstadoFichero{};
    errno = error;
    return fd;
}

int CopiaFichero(const std::string& origen, const std::string& destino) {
    struct stat s {};
    const int de = AbreRegular(origen.c_str(), s, ENOTSUP);
    if (de < 0) return errno;
    // Opened after the source has proved to be a regular file, because O_TRUNC empties an existing
    // `destino` at once. The mode counts only when the file is created.
    const int a = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, s.st_mode & 07777);
    if (a < 0) {
        const int error = errno;
        ::close(de);
        return error;
    }
    const FalloCopia f = CopiaResto(de, a);
    int error = f.lectura ? f.lectura : f.escritura;
    ::close(de);
    // close can report a write error that came late; it counts unless the copy failed first.
    if (::close(a) != 0 && error == 0) error = errno;
    return error;
}

bool SoloLectura(const std::string& ruta) {
    struct stat s {};
    // True only when owner, group and others all lack the write bit: 0444 is, 0644 is not. A
    // missing path gives false.
    return ::stat(ruta.c_str(), &s) == 0 && S_ISREG(s.st_mode) && (s.st_mode & 0222) == 0;
}

}  // namespace plataforma
