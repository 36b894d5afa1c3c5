#include "platform/ui/DialogoFichero.h"

#include "platform/ui/Texto.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QStringList>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QGridLayout>


namespace plataforma {

namespace {

// The waiting answers live on the application object (one per process),
// whichever copy of this layer asked for them; before it exists, here.
constexpr char kPropiedadGuion[] = "plataforma.DialogoFichero.respuestas";

QStringList& GuionSinAplicacion()
{
    static QStringList g;
    return g;
}

QStringList LeeGuion()
{
    if (QCoreApplication* a = QCoreApplication::instance()) return a->property(kPropiedadGuion).toStringList();
    return GuionSinAplicacion();
}

void GrabaGuion(const QStringList& g)
{
    if (QCoreApplication* a = QCoreApplication::instance()) a->setProperty(kPropiedadGuion, g);
    else GuionSinAplicacion() = g;
}

std::function<void(DialogoFichero&)>& AntesDeResponder()
{
    static std::function<void(DialogoFichero&)> f;
    return f;
}

}  // namespace

DialogoFichero::DialogoFichero(Tipo t, QWidget* padre) : QFileDialog(padre), tipo(t)
{
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(t == Tipo::Abrir ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(t == Tipo::Abrir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, true);
    // The dialog speaks the system's language whatever translations are installed.
    setLabelText(QFileDialog::LookIn, AQString("Buscar en:"));
    setLabelText(QFileDialog::FileName, AQString("Nombre:"));
    setLabelText(QFileDialog::FileType, AQString("Tipo:"));
    setLabelText(QFileDialog::Accept, AQString(t == Tipo::Abrir ? "Abrir" : "Guardar"));
    setLabelText(QFileDialog::Reject, AQString("Cancelar"));
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& ruta) { Avisa(ruta); });
    // A file selected without moving the current one (selectFile, a click
    // with a modifier) changes the selection alone: that is followed too.
    if (auto* lista = findChild<QAbstractItemView*>("listView"); lista && lista->selectionModel())
        connect(lista->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            const QStringList elegidos = selectedFiles();
            if (!elegidos.isEmpty()) Avisa(elegidos.front());
        });
}

void DialogoFichero::Avisa(const QString& ruta)
{
    // The current file and the selection often change together: one notice.
    if (ruta == ultimaAvisada) return;
    ultimaAvisada = ruta;
    if (AlCambiarSeleccion) AlCambiarSeleccion(QFile::encodeName(ruta).toStdString());
}

void DialogoFichero::FijaFiltro(const std::string& filtro)
{
    // "Descripción|patrón|…" → "Descripción (patrón)"; patterns separated by ';'.
    QStringList filtros;
    const QStringList partes = AQString(filtro).split('|');
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QString patrones = partes[i + 1];
        patrones.replace(';', ' ');
        QString descripcion = partes[i];
        // A description that already shows its patterns keeps them once.
        const int abre = descripcion.indexOf('(');
        if (abre > 0) descripcion = descripcion.left(abre).trimmed();
        filtros << descripcion + " (" + patrones + ")";
    }
    setNameFilters(filtros);
}

void DialogoFichero::FijaTitulo(const std::string& titulo) { setWindowTitle(AQString(titulo)); }
void DialogoFichero::FijaNombre(const std::string& nombre) { selectFile(QFile::decodeName(nombre.c_str())); }
void DialogoFichero::FijaCarpeta(const std::string& carpeta) { setDirectory(QFile::decodeName(carpeta.c_str())); }
void DialogoFichero::ConfirmaSobreescribir(bool si) { setOption(QFileDialog::DontConfirmOverwrite, !si); }

void DialogoFichero::PonPanelLateral(QWidget* panel)
{
    auto* rejilla = qobject_cast<QGridLayout*>(layout());
    if (!rejilla) return;
    rejilla->addWidget(panel, 0, rejilla->columnCount(), rejilla->rowCount(), 1);
}

bool DialogoFichero::Ejecuta()
{
    fichero.clear();
    if (QStringList guion = LeeGuion(); !guion.isEmpty()) {
        if (AntesDeResponder()) AntesDeResponder()(*this);
        // The scripted answer's bytes as the test gave them: a file-system name.
        fichero = guion.takeFirst().toLatin1().toStdString();
        GrabaGuion(guion);
        if (guion.isEmpty()) AntesDeResponder() = nullptr;
        return !fichero.empty();
    }
    if (exec() != QDialog::Accepted) return false;
    const QStringList elegidos = selectedFiles();
    if (elegidos.isEmpty()) return false;
    fichero = QFile::encodeName(elegidos.front()).toStdString();
    return true;
}

void DialogoFichero::Responde(std::vector<std::string> respuestas, std::function<void(DialogoFichero&)> antes)
{
    QStringList g;
    // Bytes kept as they are: each answer goes back out unchanged.
    for (const std::string& r : respuestas) g << QString::fromLatin1(r.data(), static_cast<qsizetype>(r.size()));
    GrabaGuion(g);
    AntesDeResponder() = g.isEmpty() ? nullptr : std::move(antes);
}

bool DialogoFichero::QuedanRespuestas() { return !LeeGuion().isEmpty(); }

}  // namespace plataforma
