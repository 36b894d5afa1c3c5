#include "mainwindow/InstalacionTablas.h"

#include "model/Configuracion.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

#include <filesystem>

namespace fs = std::filesystem;

InstalacionTablas InstalacionPorDefecto() {
    DISPBBB d;
    InstalacionTablas i;
    i.carpetaPrograma = d.DirectorioPrograma();
    i.carpetaProyectos = d.DirectorioProyectos();
    try {
        i.bibliotecaFerrisca = plataforma::CarpetaPrograma() + "libferriscadll8.so";
    } catch (const std::exception&) {
    }
    return i;
}

bool InstalaTablas(const InstalacionTablas& i) {
    std::error_code ec;
    // A folder that cannot be made is passed over: the folder settings say where.
    for (const std::string& carpeta : {i.carpetaPrograma + "TABLAS", i.carpetaPrograma + "TEMP", i.carpetaProyectos})
        if (!carpeta.empty()) fs::create_directories(plataforma::AUtf8(carpeta), ec);

    if (!fs::exists(kCabinetTablas, ec)) return true;
    int instalado = 0;
    try {
        plataforma::Biblioteca biblioteca(i.bibliotecaFerrisca);
        plataforma::FuncionDiferida<int(const char*)> expande(biblioteca, "ExpandeTablas");
        instalado = expande(kCabinetTablas);
    } catch (const plataforma::ErrorBiblioteca& x) {
        plataforma::Notificacion().Muestra("", "No se puede usar la librer\xEDa " + i.bibliotecaFerrisca + ": " +
                                                   plataforma::DeUtf8(x.what()),
                                           plataforma::TipoMensaje::Error);
    }
    if (instalado != 1) {
        plataforma::Notificacion().Muestra(
            "", std::string("No se han podido instalar todas las tablas de ") + kCabinetTablas +
                    ". Se volver\xE1 a intentar la pr\xF3xima vez que arranque el programa.",
            plataforma::TipoMensaje::Error);
        return false;
    }
    fs::remove(kCabinetInstalado, ec);
    fs::rename(kCabinetTablas, kCabinetInstalado, ec);
    if (i.configuraDirectorios) i.configuraDirectorios();
    return true;
}
