#include "platform/base/OpcionesPrograma.h"

#include "platform/base/Texto1252.h"

#include <cstdio>

#ifndef LIGNOVA_VERSION
#define LIGNOVA_VERSION "desconocida"
#endif

namespace plataforma {

const char* VersionLignova() { return LIGNOVA_VERSION; }

std::optional<int> OpcionInformativa(int argc, const char* const* argv, const char* programa, const std::string& uso) {
    if (argc < 2 || !argv[1]) return std::nullopt;
    return OpcionInformativa(std::string(argv[1]), programa, uso);
}

std::optional<int> OpcionInformativa(const std::string& opcion, const char* programa, const std::string& uso) {
    std::string texto;
    if (opcion == "--help" || opcion == "-h")
        texto = uso;
    else if (opcion == "--version")
        texto = std::string(programa) + " (Lignova) " + VersionLignova() + "\n";
    else
        return std::nullopt;
    const std::string utf8 = AUtf8(texto);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
    return 0;
}

}  // namespace plataforma
