// The main form's files: the structure's file, the recent files, the undo
// states and the files of the windows' layout.
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/OrdenesGeneradores.h"
#include "mainwindow/OrdenesTablasMateriales.h"

#include "mainwindow/AccionesVista.h"
#include "mainwindow/Edicion.h"
#include "mainwindow/PanelesLaterales.h"
#include "mainwindow/FicherosEstructura.h"
#include "mainwindow/PuenteVentanaPrincipal.h"

#include "mainwindow/CalculoEstructura.h"
#include "mainwindow/ColumnasRejillas.h"
#include "model/Parametros.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <QtCore/QFile>
#include <QtCore/QSignalBlocker>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

using plataforma::AQString;
using plataforma::DeQString;
using plataforma::Rejilla;

namespace {
constexpr char kClaveConfiguraciones[] = "Software\\Ferrisca\\Configuraciones";
}  // namespace

// ------------------------------------------------------------------- file

void TFerriscaPrincipalFormulario::PonNombreFichero(const std::string& nombre) {
    // The full name is kept for saving, but the title shows only what NombreMostrado leaves:
    // folder and extension go, so "/obras/nave.kse" gives "Lignova 2008 - nave". The result is
    // still file-name bytes, hence decodeName rather than a plain text conversion.
    nombreFichero_ = nombre;
    const QString corto = QFile::decodeName(QByteArray::fromStdString(NombreMostrado(nombre)));
    setWindowTitle(AQString("Lignova 2008 - ") + corto);
}

bool TFerriscaPrincipalFormulario::AbreFichero(const std::string& ruta) {
    // The command in progress is cancelled before anything is asked, so it is gone even when the
    // user then refuses to replace the structure. Edicion may be null.
    if (Edicion) Edicion->AnulaOrdenEnCurso();
    return PermiteSustituirEstructura() && LeeFicheroEstructura(ruta);
}

bool TFerriscaPrincipalFormulario::LeeFicheroEstructura(const std::string& ruta) {
    // The command line opens as "Abrir" does: one road for both.
    if (!Ficheros().AbreFichero(ruta)) return false;
    // Reached only when the open succeeded; a refused file returns above and leaves the recent
    // list of this form alone.
    TrasOrdenFichero();
    // What the calculation would refuse is said now, while the file is as the user wrote it.
    CompruebaAlAbrir(*puente_, NombreFichero(), Estructura().ESTRUCTURAESPACIAL);
    // Opened again under the same name, it still goes to the head of the list.
    AnadeFicheroReciente(NombreFichero());
    return true;
}

void TFerriscaPrincipalFormulario::NuevaEstructura() {
    if (Edicion) Edicion->AnulaOrdenEnCurso();
    // Pending rows belong to the structure about to be emptied, so their flags drop before
    // Inicializa.
    AnulaFilasPendientes();
    BarraEstado->FijaTextoPanel(0, "");
    OlvidaCalculo();
    Estructura().Inicializa();
    // A new structure is designed to the CTE; a file keeps the mode it stores.
    Estructura().MODOCALCULO = kModoCalculoNuevas;
    // Emptied first and then given the new structure, the undo list starts from this state and
    // cannot lead back to the previous structure.
    ListaDeshacer.Vacia();
    GuardaEstadoDeshacer();
    // Taken once the calculation mode is set, so the comparison text matches the finished new
    // structure and Modificada is false until the user changes something.
    MarcaGuardada();
    PonNombreFichero(NombreSinNombre);
    AjustaRejillasPlanoEspacial();
    EstructuraARejillas();
    RizivOZU1->AsignaEstructura(estructura_.get());
}

void TFerriscaPrincipalFormulario::SinOrdenDisponible(const std::string& que) const {
    plataforma::MuestraMensaje(que + " todavía no está disponible en esta versión.", "");
}

// ---------------------------------------------------------- recent files

void TFerriscaPrincipalFormulario::LeeFicherosRecientes() {
    FicherosRecientes.clear();
    try {
        plataforma::AlmacenRegistro registro;
        // On first use the key does not exist, so every slot is created blank; the loop below then
        // reads blanks, which the filter at the end removes.
        if (!registro.ExisteClave(kClaveConfiguraciones)) {
            for (int i = 1; i <= MaximoFicherosRecientes; ++i)
                registro.EscribeTexto(kClaveConfiguraciones, "MRU_LIGNOVA" + std::to_string(i), "");
        }
        for (int i = 1; i <= MaximoFicherosRecientes; ++i) {
            auto v = registro.LeeTexto(kClaveConfiguraciones, "MRU_LIGNOVA" + std::to_string(i));
            FicherosRecientes.push_back(v.value_or(""));
        }
    } catch (const std::exception&) {
        // A store of another kind of value or not writable: no recent files.
    }
    // Empty entries and repeats (regardless of case) go; the first occurrence wins.
    std::vector<std::string> limpia;
    // Case is folded only for the comparison; the list keeps the spelling found first. The cast to
    // unsigned char is needed because toupper is undefined for negative values, which accented
    // bytes give where char is signed.
    auto mayusculas = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    for (const std::string& f : FicherosRecientes) {
        if (f.empty()) continue;
        if (std::none_of(limpia.begin(), limpia.end(), [&](const std::string& g) { return mayusculas(g) == mayusculas(f); }))
            limpia.push_back(f);
    }
    FicherosRecientes = std::move(limpia);
}

void TFerriscaPrincipalFormulario::GrabaFicherosRecientes() const {
    try {
        plataforma::AlmacenRegistro registro;
        // Every slot is written, blank beyond the end of the list, or entries from a longer
        // earlier list would come back at the next reading. Slots are numbered from 1 and the
        // vector from 0.
        for (int i = 0; i < MaximoFicherosRecientes; ++i)
            registro.EscribeTexto(kClaveConfiguraciones, "MRU_LIGNOVA" + std::to_string(i + 1),
                                  i < static_cast<int>(FicherosRecientes.size()) ? FicherosRecientes[static_cast<size_t>(i)] : "");
    } catch (const std::exception&) {
    }
}

void TFerriscaPrincipalFormulario::AnadeFicheroReciente(const std::string& ruta) {
    // Removed before it is inserted, a name already listed moves to the head instead of appearing
    // twice: adding C to A, B, C gives C, A, B. The match here is exact, case included. The resize
    // then drops the oldest name.
    std::erase(FicherosRecientes, ruta);
    FicherosRecientes.insert(FicherosRecientes.begin(), ruta);
    if (FicherosRecientes.size() > MaximoFicherosRecientes) FicherosRecientes.resize(MaximoFicherosRecientes);
}

// ---------------------------------------------------------------- undo

void TFerriscaPrincipalFormulario::GuardaEstadoDeshacer() {
    ListaDeshacer.Guarda(Estructura());
    // The structure was rebuilt: a waiting command takes its selection again by number.
    if (Edicion) Edicion->TrasReconstruccion();
    AvisaResultadosAnteriores();
}

// The baseline is the whole structure as text. Modificada compares against it, so undoing back to
// the saved state counts as unmodified again, with no flag to maintain.
void TFerriscaPrincipalFormulario::MarcaGuardada() { guardada_ = TextoEstructura(Estructura()); }

bool TFerriscaPrincipalFormulario::Modificada() const { return TextoEstructura(*estructura_) != guardada_; }

void TFerriscaPrincipalFormulario::AnulaFilasPendientes() {
    NudoPendiente = BarraPendiente = CargaNudoPendiente = CargaBarraPendiente = ZapataPendiente = false;
}

void TFerriscaPrincipalFormulario::DeshacerActionExecute() {
    // False means there was no state to go back to, and nothing is refreshed. On success the grids
    // and the view are rebuilt from the restored structure, without GuardaEstadoDeshacer, which
    // would record the undo itself as a new state.
    if (!ListaDeshacer.Deshace(Estructura())) return;
    AnulaFilasPendientes();
    EstructuraARejillas();
    RizivOZU1->Invalida();
    AvisaResultadosAnteriores();
}

void TFerriscaPrincipalFormulario::RehacerActionExecute() {
    if (!ListaDeshacer.Rehace(Estructura())) return;
    AnulaFilasPendientes();
    EstructuraARejillas();
    RizivOZU1->Invalida();
    AvisaResultadosAnteriores();
}

// ------------------------------------------------------------- layout files

std::vector<Rejilla*> TFerriscaPrincipalFormulario::RejillasDisposicion() const {
    // The order is part of the layout file's format: blocks are stored without a grid name and
    // matched by position. Adding, removing or moving a grid calls for a new
    // VersionDisposicionRejillas.
    return {RejillaNudos,  RejillaBarras,  RejillaHipotesisCarga, RejillaCargasNudos,          RejillaCargasBarras,
            RejillaCombinaciones, RejillaZapatas, RejillaEsfuerzosTransversales, RejillaFlechas};
}

namespace {

void EscribeEntero32(std::ofstream& s, std::uint32_t v) {
    // Lowest byte first, whatever the machine's own order: 258 is written as 2, 1, 0, 0.
    // LeeEntero32 must mirror it.
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    s.write(b, 4);
}

bool LeeEntero32(std::ifstream& s, std::uint32_t& v) {
    unsigned char b[4];
    if (!s.read(reinterpret_cast<char*>(b), 4)) return false;
    // The top byte is widened to unsigned before the shift; as an int, a value of 128 or more
    // would run into the sign bit. On a short read v is left untouched.
    v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
}

std::string LineaControl(const QWidget* w) {
    const QRect g = w == w->window() ? w->geometry() : w->geometry();
    return DeQString(w->objectName()) + "," + std::to_string(g.x()) + "," + std::to_string(g.y()) + "," +
           std::to_string(g.width()) + "," + std::to_string(g.height());
}

}  // namespace

void TFerriscaPrincipalFormulario::GrabaDisposicionVentanas() {
    namespace fs = std::filesystem;
    // A failure to create the folder is not looked at here; it shows up when the file below cannot
    // be opened.
    std::error_code ec;
    const fs::path carpeta(carpetaTablas_);
    fs::create_directories(carpeta, ec);
    {
        const fs::path ruta = carpeta / FicheroDisposicionRejillas;
        std::ofstream s(ruta, std::ios::binary | std::ios::trunc);
        if (!s) {
            plataforma::Pitido();
            return;
        }
        EscribeEntero32(s, VersionDisposicionRejillas);
        for (const Rejilla* r : RejillasDisposicion()) {
            const std::string bytes = r->GuardaDisposicion();
            // The length goes first because the block is binary and has no terminator the reader
            // could look for.
            EscribeEntero32(s, static_cast<std::uint32_t>(bytes.size()));
            s.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        if (!s) {
            plataforma::Pitido();
            return;
        }
    }
    std::vector<std::string> lineas{LineaControl(this)};
    // Only widgets with a nonzero "Etiqueta" are stored; a widget without the property gives 0.
    // The reader finds them again by objectName.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("Etiqueta").toInt() != 0) lineas.push_back(LineaControl(w));
    if (!GrabaLineasFichero(carpetaTablas_ + FicheroDisposicionVentana, lineas)) plataforma::Pitido();
}

void TFerriscaPrincipalFormulario::LeeDisposicionVentanas() {
    namespace fs = std::filesystem;
    {
        std::ifstream s(fs::path(carpetaTablas_) / FicheroDisposicionRejillas, std::ios::binary);
        std::uint32_t version = 0;
        // Another version skips all the grids, but the window's file is still read below.
        if (s && LeeEntero32(s, version) && version == VersionDisposicionRejillas) {
            // The first failure ends the reading; the grids not reached keep their layout.
            for (Rejilla* r : RejillasDisposicion()) {
                std::uint32_t largo = 0;
                // The length comes from the file, so it is capped at 1,048,576 bytes before memory
                // is reserved for it.
                if (!LeeEntero32(s, largo) || largo > (1u << 20)) break;
                std::string bytes(largo, '\0');
                if (!s.read(bytes.data(), static_cast<std::streamsize>(largo))) break;
                if (!r->RestauraDisposicion(bytes)) break;
            }
        }
    }
    std::vector<std::string> lineas;
    if (!LeeLineasFichero(carpetaTablas_ + FicheroDisposicionVentana, lineas)) return;
    int altoVisor = -1, altoPaginas = -1;
    for (size_t i = 0; i < lineas.size(); ++i) {
        std::vector<std::string> campos;
        std::string campo;
        for (char c : lineas[i]) {
            if (c == ',') campos.push_back(std::exchange(campo, {}));
            else campo += c;
        }
        // The last field has no comma after it: "Panel,10,20,300,200" yields four fields in the
        // loop and the fifth here.
        campos.push_back(campo);
        if (campos.size() != 5) return;
        int v[4];
        for (int k = 0; k < 4; ++k) {
            const std::string& t = campos[static_cast<size_t>(k + 1)];
            if (t.empty() || t.find_first_not_of("-0123456789") != std::string::npos) return;
            v[k] = TextoAEntero(t);
        }
        if (i == 0) {
            if (v[2] <= 0 || v[3] <= 0) return;
            setGeometry(v[0], v[1], v[2], v[3]);
            continue;
        }
        QWidget* w = findChild<QWidget*>(AQString(campos[0]));
        // An unknown name ends the reading. Geometry from earlier lines stays applied, but the
        // splitter heights are not kept, since they are stored only after the last line.
        if (!w) return;
        w->setGeometry(v[0], v[1], v[2], v[3]);
        if (w == RizivOZU1) altoVisor = v[3];
        if (w == PageControl1) altoPaginas = v[3];
    }
    // The heights stored are the view's and the pages'; the splitter's upper
    // part holds the view with its scroll bar and tool row, measured once the
    // window is laid out (RestauraDivisor).
    if (altoVisor > 0 && altoPaginas > 0) divisorGuardado_ = {altoVisor, altoPaginas};
}

void TFerriscaPrincipalFormulario::RestauraDivisor() {
    if (!divisorGuardado_) return;
    const auto [altoVisor, altoPaginas] = *divisorGuardado_;
    // Cleared on first use, so showing the window again does not undo a position the user has
    // since given the splitter.
    divisorGuardado_.reset();
    // With an upper part 460 high and a view of 400, the surroundings take 60; a stored view
    // height of 500 then asks for 560.
    const int alrededor = std::max(0, Divisor->widget(0)->height() - RizivOZU1->height());
    Divisor->setSizes({altoVisor + alrededor, altoPaginas});
}

void TFerriscaPrincipalFormulario::showEvent(QShowEvent* e) {
    // The base class handles the event first; the stored heights are applied afterwards.
    QMainWindow::showEvent(e);
    RestauraDivisor();
}

void TFerriscaPrincipalFormulario::BorraDisposicionVentanas() {
    plataforma::Pitido();
    std::error_code ec;
    // Only the files go; the layout on screen stays as it is. A file that is already absent is no
    // error for remove.
    for (const char* f : {FicheroDisposicionRejillas, FicheroDisposicionVentana})
        std::filesystem::remove(std::filesystem::path(carpetaTablas_) / f, ec);
    plataforma::Notificacion().Muestra("", "Configuración inicial borrada", plataforma::TipoMensaje::Informacion);
}
