#include "platform/base/FicheroTemporal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma {

namespace {

// The umask without changing it (umask() would, for a moment, for every thread).
mode_t MascaraCreacion() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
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

int CreaTemporalJunto(const std::string& destino, std::string& temporal, mode_t modo) {
    std::vector<char> plantilla(destino.begin(), destino.end());
    for (const char c : std::string(".~XXXXXX")) plantilla.push_back(c);
    plantilla.push_back('\0');
    // mkostemp opens with O_CREAT|O_EXCL: an existing name, a link included, is never reused.
    const int fd = ::mkostemp(plantilla.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    temporal.assign(plantilla.data());
    if (::fchmod(fd, modo & ~MascaraCreacion()) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporal.c_str());
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace plataforma
