/*
 * Puts system error numbers and kinds of path into Spanish phrases that a caller can set in its
 * own message.
 */
#include "platform/base/MotivoSistema.h"

#include <cerrno>

#include <sys/stat.h>

namespace plataforma {

std::string MotivoSistema(int e, bool escribiendo) {
    switch (e) {
        case EROFS: return "el disco o la carpeta es de sólo lectura";
        // `escribiendo` matters only here, because a refused write can lie with the folder as well
        // as the file.
        case EACCES: case EPERM:
            return escribiendo ? "no hay permiso para escribir en la carpeta o el fichero es de sólo lectura"
                               : "no tiene permiso para leerlo";
        case ENOSPC: case EDQUOT: return "el disco está lleno";
        case EFBIG: return "el fichero pasa del tamaño máximo que el sistema le deja grabar (límite de tamaño de fichero)";
        case ENOENT: return "el fichero o su carpeta no existe";
        case ENOTDIR: return "una parte de la ruta no es una carpeta";
        case EISDIR: return "hay una carpeta con ese nombre";
        case ENOTEMPTY: case EEXIST: return "hay una carpeta con ese nombre que no está vacía";
        case EBUSY: case ETXTBSY: return "el fichero está en uso";
        case EXDEV: return "el origen y el destino están en discos distintos";
        case ENAMETOOLONG: return "la ruta es demasiado larga";
        case EIO: return "error de lectura o escritura del disco";
        case ELOOP: return "la ruta tiene demasiados enlaces simbólicos";
        case EMFILE: case ENFILE: return "hay demasiados ficheros abiertos";
        // A number without a phrase is still shown, so that the message can be traced to its
        // cause.
        default: return "error del sistema " + std::to_string(e);
    }
}

std::string QueNoEsFichero(const std::string& ruta) {
    struct stat st {};
    // stat follows links, so a link is judged by what it leads to. A path that cannot be examined
    // gives the same empty answer as a regular file.
    if (::stat(ruta.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    // Character and block devices share the last phrase.
    return S_ISDIR(st.st_mode)    ? "una carpeta"
           : S_ISFIFO(st.st_mode) ? "una tubería"
           : S_ISSOCK(st.st_mode) ? "un conector"
                                  : "un dispositivo";
}

}  // namespace plataforma
