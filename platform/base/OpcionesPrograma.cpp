/*
 * Answers the help and version options on standard output. The argc/argv form passes argv[1] to
 * the string form, which turns the code page 1252 text into UTF-8 before writing it.
 */
#include "platform/base/OpcionesPrograma.h"

#include "platform/base/Texto1252.h"

#include <cstdio>

#ifndef LIGNOVA_VERSION
#define LIGNOVA_VERSION "desconocida"
#endif

namespace plataforma {

const char* VersionLignova() { return LIGNOVA_VERSION; }

std::optional<int> OpcionInformativa(int argc, const char* const* argv, const char* programa, std::string_view uso) {
    // No argument means nothing to answer, and a null one must not reach the std::string
    // constructor.
    if (argc < 2 || !argv[1]) return std::nullopt;
    return OpcionInformativa(std::string(argv[1]), programa, uso);
}

std::optional<int> OpcionInformativa(const std::string& opcion, const char* programa, std::string_view uso) {
    std::string utf8;
    if (opcion == "--help" || opcion == "-h")
        utf8 = AUtf8(uso);
    else if (opcion == "--version")
        utf8 = AUtf8(std::string(programa) + " (Lignova) " + VersionLignova() + "\n");
    else
        return std::nullopt;
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
    return 0;
}

}  // namespace plataforma
