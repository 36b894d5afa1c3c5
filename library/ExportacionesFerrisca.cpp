// The library's revision, the extension helper and the seeding of a user's tables.
#include "library/FerriscaDLL8.h"

#include "model/RutinasAuxiliares2002.h"

#include <string>

namespace ferrisca {
int Revision();
}

namespace {
// The one result of WideReemplazaExtension, kept until the next call.
std::string resultadoExtension;
}  // namespace

extern "C" {

int DaVersionFerriscaDLL() { return ferrisca::Revision(); }

const char* WideReemplazaExtension(const char* nombre, const char* extension) {
    const std::string n = nombre ? nombre : "";
    // The folder ends at the last separator; a dot before it is not an extension.
    const size_t finCarpeta = n.find_last_of("/\\:");
    const size_t inicioFichero = finCarpeta == std::string::npos ? 0 : finCarpeta + 1;
    const size_t punto = n.rfind('.');
    const size_t corte = punto != std::string::npos && punto >= inicioFichero ? punto : n.size();
    resultadoExtension = n.substr(0, corte) + (extension ? extension : "");
    return resultadoExtension.c_str();
}

int SiembraTablasUsuario(const char* instalada, const char* usuario) {
    if (!instalada || !usuario) return -1;
    return SiembraCarpetaTablas(instalada, usuario);
}

}  // extern "C"
