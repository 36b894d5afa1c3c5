/*
 * Decides which folder holds a user's layout and carries stored paths over when that folder
 * changes. The choice comes first: its result records both the new folder and the one it replaced,
 * and the path move and the user's message are both worked out from that record.
 */
#include "platform/base/CarpetasUsuario.h"

#include "platform/base/Biblioteca.h"

namespace plataforma {

namespace fs = std::filesystem;

namespace {
std::string ConBarra(std::string carpeta) {
    if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    return carpeta;
}
}  // namespace

bool EsCarpetaInstalada(const fs::path& carpeta) {
    std::error_code ec;
    return fs::is_regular_file(carpeta / kListaInstalacion, ec);
}

bool CarpetaAdmiteDatos(const fs::path& carpeta) {
    return CarpetaEscribible(carpeta) && !EsCarpetaInstalada(carpeta);
}

CarpetaProgramaElegida EligeCarpetaPrograma(const std::string& guardada) {
    CarpetaProgramaElegida e;
    std::error_code ec;
    if (!guardada.empty()) {
        // A path that is missing, or is not a folder, passes here without a write test.
        if (!fs::is_directory(guardada, ec) || CarpetaAdmiteDatos(guardada)) {
            e.carpeta = ConBarra(guardada);
            return e;
        }
        e.reemplazada = ConBarra(guardada);
    }
    const std::string programa = ConBarra(CarpetaPrograma());
    e.carpeta = CarpetaAdmiteDatos(programa) ? programa : CarpetaDatosUsuario();
    // The stored folder was the very one chosen (an installation's, say, when
    // the user's data folder is the same place): nothing is replaced.
    if (e.carpeta == e.reemplazada) e.reemplazada.clear();
    return e;
}

std::string TrasladaCarpeta(const std::string& valor, const CarpetaProgramaElegida& e) {
    // `reemplazada` ends in "/", so the prefix test respects folder names: with "/opt/x/"
    // replaced, "/opt/xy/TEMP/" is returned unchanged.
    if (e.reemplazada.empty() || valor.compare(0, e.reemplazada.size(), e.reemplazada) != 0) return valor;
    return e.carpeta + valor.substr(e.reemplazada.size());
}

std::string AvisoCarpetaReemplazada(const CarpetaProgramaElegida& e) {
    // The reason is looked up again on disk now, not remembered from the moment of the choice.
    const char* motivo = EsCarpetaInstalada(e.reemplazada) ? " es la de una instalaci\xF3n"
                                                           : " ya no se puede escribir";
    return "La carpeta del programa " + e.reemplazada + motivo +
           ": sus carpetas de tablas, trabajo y proyectos pasan a " + e.carpeta + ".";
}

}  // namespace plataforma
