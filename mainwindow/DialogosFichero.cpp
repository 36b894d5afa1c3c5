#include "mainwindow/DialogosFichero.h"

#include "mainwindow/FicherosEstructura.h"
#include "platform/base/Texto1252.h"
#include "viewer/DialogosKSE.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

// The dialogs speak the system's code page; the window's file commands take
// the file system's bytes.
std::string Ruta(const plataforma::DialogoFichero& d) { return plataforma::AUtf8(d.Fichero()); }

// The folder of a path, when it exists; else the user's home (never the
// program's folder, where a never-saved structure's name points).
QString Carpeta(const std::string& ruta) {
    const std::string carpeta = CarpetaDe(ruta);
    if (!carpeta.empty() && ParteNombre(ruta) != kSinNombre) {
        const QString c = QFile::decodeName(carpeta.c_str());
        if (QDir(c).exists()) return c;
    }
    return QDir::homePath();
}

}  // namespace

std::string PideEstructuraAbrir(QWidget* padre, const std::string& carpeta, bool soloPlanas) {
    TOpenKSEDialog d(padre);
    d.FijaTitulo("Abrir estructura");
    d.Solo2D = soloPlanas;
    d.setDirectory(Carpeta(carpeta));
    return d.Execute() ? Ruta(d) : std::string();
}

std::optional<std::string> PideEstructuraGuardar(QWidget* padre, const std::string& propuesto) {
    TSaveKSEDialog d(padre);
    d.FijaTitulo("Guardar estructura");
    d.ConfirmaSobreescribir(true);
    d.setDirectory(Carpeta(propuesto));
    d.selectFile(QFile::decodeName(ParteNombre(propuesto).c_str()));
    if (!d.Execute()) return std::nullopt;
    std::string ruta = Ruta(d);
    // The dialog's default extension.
    if (ParteNombre(ruta).find('.') == std::string::npos) ruta += ".kse";
    return ruta;
}

std::string PideFichero(QWidget* padre, bool guarda, const std::string& titulo, const std::string& filtro,
                        const std::string& nombre) {
    using plataforma::DialogoFichero;
    DialogoFichero d(guarda ? DialogoFichero::Tipo::Guardar : DialogoFichero::Tipo::Abrir, padre);
    d.FijaTitulo(titulo);
    d.FijaFiltro(filtro);
    if (!nombre.empty()) d.FijaNombre(nombre);
    d.ConfirmaSobreescribir(guarda);
    return d.Ejecuta() ? Ruta(d) : std::string();
}

std::optional<ExportacionLumbrix> PideExportacionLumbrix(QWidget* padre) {
    TSaveLumbrixDialog d(padre);
    d.ConfirmaSobreescribir(true);
    if (!d.Execute()) return std::nullopt;
    ExportacionLumbrix e{Ruta(d), d.DaIgnorarGeometria()};
    // The dialog's default extension.
    if (ParteNombre(e.fichero).find('.') == std::string::npos) e.fichero += ".txt";
    return e;
}
