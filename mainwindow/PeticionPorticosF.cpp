/*
 * Asks for three plane frames and the data of a hall, checks them and writes the files from which
 * the foundation and roof plan is drawn. FormCreate fills the dialog from the stored answers or
 * from the open structure, and AsignaPortico loads each frame into a small viewer whose structure
 * is later checked and saved. "Aceptar" runs LeeDatos over the frames and the grid; once it
 * succeeds, the answers are stored, then the models are written, and last the file that lists
 * them. A failed check or write sets the modal result to none, so the dialog is not accepted. The
 * functions that build names and lines or take hall data from a structure keep no state and need
 * no dialog.
 */
#include "mainwindow/PeticionPorticosF.h"

#include "mainwindow/DialogosFichero.h"
#include "mainwindow/FicherosEstructura.h"

#include "model/Configuracion.h"
#include "model/DatosNaveCTE.h"
#include "model/Estructura.h"
#include "model/Parametros.h"
#include "model/Registro.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Utilidades.h"
#include "platform/base/HuellaFichero.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Rejilla.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <QtCore/QFile>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <charconv>
#include <optional>
#include <filesystem>
#include <fstream>
#include <sstream>

using plataforma::AQString;
using plataforma::DeQString;

namespace {

// Grid rows and the registry values that keep them.
enum Fila : int { fNumero = 1, fSeparacion, fTabla, fTamano, fSeparacionCorreas, fAnchoViga };
// Rows count from 1 and this array from 0, so row f has the label kEtiquetas[f - 1]. The enum, the
// labels and kValores must keep the same order.
constexpr const char* kEtiquetas[] = {"Número de pórticos", "Separación de pórticos", "Tipo sección de la correa",
                                      "Tamaño de la correa", "Separación de correas en faldones",
                                      "Ancho de la viga de atado (cm.)"};
// FormCreate and OKBtnClick both address these by index, 0 to 5. Renaming one loses the answers
// already stored under it.
constexpr const char* kValores[] = {"NumeroPorticos", "SeparacionPorticos", "PerfilCorreas",
                                    "TamanoCorreas",  "SeparacionCorreas",  "AnchoVigaAtado"};
// The structure that was open when the frames were last given.
constexpr char kNaveDePorticos[] = "NaveDePorticos";
// FormCreate takes the hall data from the frame at index 1.
constexpr const char* kNombresPorticos[] = {"Pórtico Inicial", "Pórtico Tipo", "Pórtico Final"};

// A value that cannot be read comes back empty, so callers test for empty text instead of a return
// code.
std::string Configuracion(const std::string& nombre) {
    std::string t;
    if (LeeConfiguracion(nombre, t) != 0) t.clear();
    return t;
}

// A real as the engine's free-format reader takes it: shortest form, point.
std::string Real(float v) {
    // The shortest form of a float fits well within 32 characters, so the error code needs no
    // test. to_chars ignores the locale: 5.5 gives "5.5" even where the user types a comma, which
    // would split the field in a comma-separated line.
    char b[32];
    return std::string(b, std::to_chars(b, b + sizeof b, v).ptr);
}

// A number typed in a cell: the whole text, "," or "." as the decimal sign.
bool NumeroCelda(std::string t, double& v) {
    t = Recorta(t);
    // from_chars knows only the point, so "5,25" is read as "5.25". With two signs, as in
    // "1.234,5", the reading stops at the second one and the whole-text test fails.
    for (char& c : t)
        if (c == ',') c = '.';
    // v may be written even when the answer is false: "12abc" leaves 12 in it. Look at the result
    // before using v.
    const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return !t.empty() && ec == std::errc() && fin == t.data() + t.size();
}

// Binary mode, so that the size and the mark are those of the bytes on disk, without line-end
// translation. A file that cannot be opened gives an empty string.
std::string LeeBytes(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    return b.str();
}

}  // namespace

// Fields by position: the word, the model number, the size in bytes, the mark of the content and
// the name. Model 3 with 1200 bytes starts "MODELO,3,1200,". The name comes last, so a comma
// inside it cannot shift the fields before it.
std::string LineaModeloPortico(int modelo, const std::string& bytes, const std::string& nombre) {
    return "MODELO," + std::to_string(modelo) + "," + std::to_string(bytes.size()) + "," +
           std::to_string(plataforma::HuellaContenido(bytes)) + "," + nombre;
}

// The climatic actions win when they are filled in, otherwise the structure's hall data serve. The
// first filled source decides alone: if it has no bay the result is empty, and the second is not
// tried. The tie beam width is in neither and is not set here.
std::optional<DatosPorticosPlanta> DatosNave(const TTodaLaEstructura& e) {
    DatosPorticosPlanta d;
    if (e.AccionesClimaticas && AccionesRellenas(*e.AccionesClimaticas)) {
        const TAccionesClimaticas& a = *e.AccionesClimaticas;
        if (a.NUMEROVANOSCORREA < 1) return std::nullopt;
        // Frames stand at both ends of each bay: 5 bays need 6 frames.
        d.numeroPorticos = a.NUMEROVANOSCORREA + 1;
        d.separacionPorticos = a.LongitudVanoCorrea();
        d.tablaCorreas = a.TIPOSECCIONCORREAS;
        d.tamanoCorreas = a.TAMANOVALIDO;
        d.separacionCorreas = a.SEPARACIONCORREAS;
    } else if (NaveRellena(e.DatosNaves)) {
        const TDatosNaves& n = e.DatosNaves;
        if (n.VANOS < 1) return std::nullopt;
        d.numeroPorticos = n.VANOS + 1;
        d.separacionPorticos = n.LUZAPOYOS;
        d.tablaCorreas = n.TIPOSECCION;
        d.tamanoCorreas = -1;  // not among the engine's hall data: the user picks it
        d.separacionCorreas = n.SEPARACION;
    } else {
        return std::nullopt;
    }
    return d;
}

std::string NombreModeloPortico(int portico) { return "DATOS" + std::to_string(portico) + ".kse"; }

// Three lines read by position: the model numbers with the frame count and spacing; the purlins'
// table, size and spacing; the tie beam width. With 6 frames at 5.5 the first line ends in
// "6,5.5".
std::vector<std::string> LineasFicheroPorticos(const DatosPorticosPlanta& d) {
    std::string l1;
    for (int m : kModelosPorticos) l1 += std::to_string(m) + ",";
    l1 += std::to_string(d.numeroPorticos) + "," + Real(d.separacionPorticos);
    return {l1, std::to_string(d.tablaCorreas) + "," + std::to_string(d.tamanoCorreas) + "," + Real(d.separacionCorreas),
            std::to_string(d.anchoVigaAtado)};
}

// The tables are kept by reference and handed to the viewers by address, so they must outlive the
// dialog. visor may be null: the small viewers then keep their own settings.
TPeticionPorticosPlantaCubiertaFormulario::TPeticionPorticosPlantaCubiertaFormulario(TTodasLasTablas& tablas,
                                                                                     QWidget* propietario,
                                                                                     TRizivOZU* visor,
                                                                                     std::string abierta)
    : plataforma::Formulario(propietario), tablas_(tablas), abierta_(std::move(abierta)) {
    setObjectName("PeticionPorticosPlantaCubiertaFormulario");
    FijaTitulo("Petición de estructuras para planta de cimentación y cubierta");
    auto* principal = new QVBoxLayout(this);
    auto* porticos = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        // The tag counts from 1 and the arrays from 0. The lambda captures it by value, so each
        // button keeps its own.
        const int tag = i + 1;
        PorticoEdit[i] = new QLineEdit;
        PorticoEdit[i]->setObjectName(QString("Portico%1Edit").arg(tag));
        PorticoEdit[i]->setMinimumWidth(320);
        auto* boton = new plataforma::Boton("...");
        boton->setObjectName(QString("Button%1").arg(tag));
        boton->setProperty("Etiqueta", tag);
        connect(boton, &plataforma::Boton::Click, this, [this, tag] { Button1Click(tag); });
        RizivOZU[i] = new TRizivOZU;
        RizivOZU[i]->setObjectName(QString("RizivOZU%1").arg(tag));
        RizivOZU[i]->setMinimumSize(220, 130);
        RizivOZU[i]->MenuReducido = true;
        // The settings are copied before the numbering is switched off; in the other order the
        // copy would bring back the numbers of the main view.
        if (visor) RizivOZU[i]->Ajustes = visor->Ajustes;
        RizivOZU[i]->PonNumeraNudos(false);
        RizivOZU[i]->PonNumeraBarras(false);
        RizivOZU[i]->PonMostrarTextoSeccionesBarras(false);
        RizivOZU[i]->Tablas = &tablas_;
        porticos->addWidget(new QLabel(AQString(kNombresPorticos[i])), 0, i);
        auto* fila = new QHBoxLayout;
        fila->addWidget(PorticoEdit[i]);
        fila->addWidget(boton);
        porticos->addLayout(fila, 1, i);
        porticos->addWidget(RizivOZU[i], 2, i);
    }
    principal->addLayout(porticos, 1);

    RejillaPorticosPlantaCubierta = new plataforma::Rejilla;
    RejillaPorticosPlantaCubierta->setObjectName("RejillaPorticosPlantaCubierta");
    RejillaPorticosPlantaCubierta->FijaColumnas(
        {{"", plataforma::EditorColumna::SoloLectura, "", {}, true, 250},
         // No typing mask: rows 3 and 4 pick section names; the numbers are checked on "Aceptar".
         {"", plataforma::EditorColumna::Texto, "", {}, true, 220}});
    RejillaPorticosPlantaCubierta->horizontalHeader()->hide();
    RejillaPorticosPlantaCubierta->FijaFilas(6);
    for (int f = 1; f <= 6; ++f) RejillaPorticosPlantaCubierta->FijaCelda(1, f, kEtiquetas[f - 1]);
    RejillaPorticosPlantaCubierta->setMinimumHeight(200);
    connect(RejillaPorticosPlantaCubierta, &plataforma::Rejilla::ListaCerrada, this,
            &TPeticionPorticosPlantaCubiertaFormulario::RejillaPorticosPlantaCubiertaComboRollUp);
    principal->addWidget(RejillaPorticosPlantaCubierta);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    // The button carries mrOk by itself; OKBtnClick takes it back with mrNone when the data or the
    // files fail.
    OKBtn = new plataforma::Boton("Aceptar", nullptr, plataforma::mrOk);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new plataforma::Boton("Cancelar", nullptr, plataforma::mrCancel);
    CancelBtn->setObjectName("CancelBtn");
    connect(OKBtn, &plataforma::Boton::Click, this, &TPeticionPorticosPlantaCubiertaFormulario::OKBtnClick);
    botones->addWidget(OKBtn);
    botones->addWidget(CancelBtn);
    principal->addLayout(botones);
    resize(900, 560);

    // The structure open dialog with its preview; a frame is a plane structure.
    EligeFicheroKSE = [this](int) { return PideEstructuraAbrir(this, "", true); };
    // Comes last because it writes into the viewers and the grid made above.
    FormCreate();
}

// Works in the order table list, frames, numbers: the hall data are read from the structure loaded
// in the second viewer, so the frames must be in place before the grid rows are filled.
void TPeticionPorticosPlantaCubiertaFormulario::FormCreate() {
    plataforma::Rejilla* r = RejillaPorticosPlantaCubierta;
    plataforma::ListaCodigos lista;
    for (int i = 0; i < tablas_.TotalTablas(); ++i)
        if (TTablaPerfil* t = tablas_.Tabla(i))
            lista.push_back({t->Datos.NumeroTabla, std::to_string(t->Datos.NumeroTabla) + " - " + t->Datos.Descripcion, {}});
    r->FijaListaCelda(2, fTabla, std::move(lista));
    // The stored answers when they were given for the open structure (or no
    // structure is open); otherwise the open structure is every frame and its
    // hall data the rest: a plan never starts from another hall's frames.
    // Answers stored without saying for which structure were given for it
    // when its frames are the structure itself.
    const std::string para = Configuracion(kNaveDePorticos);
    bool deLaAbierta = abierta_.empty() || para == abierta_;
    if (para.empty() && !deLaAbierta) {
        deLaAbierta = true;
        // All three stored frames must be the open structure; a single different one makes this
        // false, and the stored answers are passed over.
        for (int i = 1; i <= 3; ++i) deLaAbierta = deLaAbierta && Configuracion("Portico" + std::to_string(i)) == abierta_;
    }
    for (int i = 0; i < 3; ++i) {
        std::string ruta = deLaAbierta ? Configuracion("Portico" + std::to_string(i + 1)) : std::string();
        std::error_code ec;
        // The error_code form does not throw. A stored frame whose file is gone falls back to the
        // open structure; with none open the frame stays empty, and LeeDatos asks for it.
        if (!ruta.empty() && !std::filesystem::is_regular_file(ruta, ec)) ruta.clear();
        if (ruta.empty()) ruta = abierta_;
        if (!ruta.empty()) AsignaPortico(i + 1, ruta);
    }
    std::optional<DatosPorticosPlanta> nave;
    // In this branch the three frames were loaded from the open structure, so any viewer would
    // give the same hall data.
    if (!deLaAbierta)
        if (const TTodaLaEstructura* e = RizivOZU[1]->Estructura()) nave = DatosNave(*e);
    if (nave) {
        r->FijaCelda(2, fNumero, std::to_string(nave->numeroPorticos));
        r->FijaCelda(2, fSeparacion, Real(nave->separacionPorticos));
        r->FijaCeldaCodigo(2, fTabla, nave->tablaCorreas);
        // A size code has meaning only within its table's list, so the list is filled before the
        // size is set.
        RellenaTamanos(nave->tablaCorreas);
        // A size of -1 means that the source has none: nothing is written, and the choice is left
        // to the user.
        if (nave->tamanoCorreas >= 0) r->FijaCeldaCodigo(2, fTamano, nave->tamanoCorreas);
        r->FijaCelda(2, fSeparacionCorreas, Real(nave->separacionCorreas));
    } else {
        r->FijaCelda(2, fNumero, std::to_string(TextoAEntero(Configuracion(kValores[0]))));
        // Spacings are stored and shown as typed, with the user's own decimal sign, unlike the
        // table and size, which are kept as codes.
        r->FijaCelda(2, fSeparacion, Configuracion(kValores[1]));
        const int tabla = TextoAEntero(Configuracion(kValores[2]));
        r->FijaCeldaCodigo(2, fTabla, tabla);
        RellenaTamanos(tabla);
        r->FijaCeldaCodigo(2, fTamano, TextoAEntero(Configuracion(kValores[3])));
        r->FijaCelda(2, fSeparacionCorreas, Configuracion(kValores[4]));
    }
    // Taken from the stored answers in both cases, since DatosNave gives no width.
    r->FijaCelda(2, fAnchoViga, Configuracion(kValores[5]));
}

// tablaTamanos_ remembers whose sizes the list holds, which lets the list handler tell a real
// change of table. The codes are the profile's index in its table, from 0; an unknown table gives
// an empty list.
void TPeticionPorticosPlantaCubiertaFormulario::RellenaTamanos(int tabla) {
    tablaTamanos_ = tabla;
    plataforma::ListaCodigos tamanos;
    if (TTablaPerfil* t = tablas_.TablaPorNumero(tabla))
        for (int i = 0; i < t->NumeroPerfiles; ++i)
            tamanos.push_back({i, Recorta(t->NombrePerfil[static_cast<size_t>(i)]), {}});
    RejillaPorticosPlantaCubierta->FijaListaCelda(2, fTamano, std::move(tamanos));
}

// The chooser is a replaceable function that gets the frame's tag. An empty path leaves the frame
// as it was.
void TPeticionPorticosPlantaCubiertaFormulario::Button1Click(int tag) {
    if (!EligeFicheroKSE) return;
    const std::string ruta = EligeFicheroKSE(tag);
    if (!ruta.empty()) AsignaPortico(tag, ruta);
}

// Sets the path text and the loaded structure together, because LeeDatos takes the first from the
// edit and the second from the viewer. Tags outside 1 to 3 are ignored.
void TPeticionPorticosPlantaCubiertaFormulario::AsignaPortico(int tag, const std::string& ruta) {
    if (tag < 1 || tag > 3) return;
    // Paths are the file system's bytes: shown through the file name codec.
    PorticoEdit[tag - 1]->setText(QFile::decodeName(QByteArray::fromStdString(ruta)));
    RizivOZU[tag - 1]->AsignaNombreFichero(std::filesystem::path(ruta));
    RizivOZU[tag - 1]->Invalida();
}

// Keeps the size in step with the table. EnLista first settles the text and code of the cell; then
// a new table refills the sizes and drops the chosen one, as index 7 is a different entry in
// another table. Choosing the same table again keeps the size.
void TPeticionPorticosPlantaCubiertaFormulario::RejillaPorticosPlantaCubiertaComboRollUp(int columna, int fila) {
    plataforma::Rejilla* r = RejillaPorticosPlantaCubierta;
    if (columna != 2) return;
    if ((fila == fTabla || fila == fTamano) && !EnLista(fila)) return;
    // The grid has already taken the chosen entry's code: the sizes follow
    // the table they were filled for.
    if (fila == fTabla && r->Codigo(2, fila) != tablaTamanos_) {
        RellenaTamanos(static_cast<int>(r->Codigo(2, fTabla)));
        r->FijaCelda(2, fTamano, "");
        // The code goes with the text: LeeDatos reads the size from the code, and the old index
        // would point into the new table.
        r->FijaCodigo(2, fTamano, 0);
    }
}

// Compares without regard to case or outer spaces and, on a match, writes the entry's own text and
// code into the cell: a typed " ipe 200 " becomes the listed "IPE 200". An empty cell passes with
// its code untouched. The method is const for the form only; the grid it points to does change.
bool TPeticionPorticosPlantaCubiertaFormulario::EnLista(int fila) const {
    plataforma::Rejilla* r = RejillaPorticosPlantaCubierta;
    const std::string texto = Recorta(r->Celda(2, fila));
    if (texto.empty()) return true;
    const std::string buscado = plataforma::AMayusculas(texto);
    for (const plataforma::ElementoLista& e : r->ListaDe(2, fila))
        if (plataforma::AMayusculas(Recorta(e.Texto)) == buscado) {
            r->FijaCelda(2, fila, e.Texto);
            r->FijaCodigo(2, fila, e.Codigo);
            return true;
        }
    std::string lista = fila == fTamano ? "los tama\xF1os de la tabla elegida" : "las tablas de perfiles";
    plataforma::MuestraMensaje("\"" + texto + "\" no est\xE1 en la lista de " + kEtiquetas[fila - 1] + ": elija uno de " +
                                   lista + ".",
                               "");
    return false;
}

// Checks the frames, then the numbers, then the lists, and stops at the first failure with a
// message. d may be partly filled by then, so it is to be used only when the result is true.
bool TPeticionPorticosPlantaCubiertaFormulario::LeeDatos(DatosPorticosPlanta& d) const {
    const plataforma::Rejilla* r = RejillaPorticosPlantaCubierta;
    for (int i = 0; i < 3; ++i) {
        // The reverse of the decoding in AsignaPortico: the path goes back to the file system's
        // bytes.
        d.porticos[i] = QFile::encodeName(PorticoEdit[i]->text()).toStdString();
        // The engine draws each frame from its model: an empty one would stop it half-way.
        const TTodaLaEstructura* e = RizivOZU[i]->Estructura();
        if (d.porticos[i].empty() || !e || e->Nudos.empty()) {
            plataforma::MuestraMensaje(std::string("Falta la estructura del ") + kNombresPorticos[i] +
                                           ": elija un fichero KSE de un pórtico plano con el botón \"...\".",
                                       "");
            return false;
        }
        if (e->ESTRUCTURAESPACIAL) {
            plataforma::MuestraMensaje(std::string("El ") + kNombresPorticos[i] +
                                           " debe ser una estructura plana: " + plataforma::DeUtf8(d.porticos[i]),
                                       "");
            return false;
        }
    }
    // Every number as typed, whole; no purlins or no tie beam may be left empty
    // (0); the purlin rows only what their lists hold.
    double v[7] = {};
    // v is indexed by grid row, so it has 7 places for rows 1 to 6; those of the two list rows
    // stay unused.
    for (int f : {fNumero, fSeparacion, fSeparacionCorreas, fAnchoViga}) {
        // A blank in either of these two rows counts as read and leaves the 0 from the
        // initialisation.
        const bool vacio = Recorta(r->Celda(2, f)).empty() && (f == fSeparacionCorreas || f == fAnchoViga);
        const bool leido = vacio || (NumeroCelda(r->Celda(2, f), v[f]) && v[f] >= 0);
        // The engine's plan stage takes 1 to 250 frames.
        if (f == fNumero && (!leido || v[f] < 1 || v[f] > 250)) {
            plataforma::MuestraMensaje("El número de pórticos debe estar entre 1 y 250.", "");
            return false;
        }
        if (!leido) {
            plataforma::MuestraMensaje(std::string("\"") + kEtiquetas[f - 1] + "\" debe ser un n\xFAmero no negativo: \"" +
                                           r->Celda(2, f) + "\".",
                                       "");
            return false;
        }
    }
    // Must come before the codes are read below: a typed name gets its code here. The || stops at
    // the first miss, so one message is shown and not two.
    if (!EnLista(fTabla) || !EnLista(fTamano)) return false;
    d.numeroPorticos = static_cast<int>(v[fNumero]);
    d.separacionPorticos = static_cast<float>(v[fSeparacion]);
    d.tablaCorreas = static_cast<int>(r->Codigo(2, fTabla));
    d.tamanoCorreas = static_cast<int>(r->Codigo(2, fTamano));
    d.separacionCorreas = static_cast<float>(v[fSeparacionCorreas]);
    // Whole centimetres: "30,5" is kept as 30.
    d.anchoVigaAtado = static_cast<int>(v[fAnchoViga]);
    return true;
}

// The answers are stored before any file is written, so they survive a failed write and can serve
// the next time the dialog opens.
void TPeticionPorticosPlantaCubiertaFormulario::OKBtnClick() {
    DatosPorticosPlanta d;
    if (!LeeDatos(d)) {
        FijaResultadoModal(plataforma::mrNone);
        return;
    }
    const plataforma::Rejilla* r = RejillaPorticosPlantaCubierta;
    for (int i = 0; i < 3; ++i) GrabaConfiguracion("Portico" + std::to_string(i + 1), d.porticos[i]);
    // FormCreate compares this with the structure then open to decide whether the answers may be
    // used again.
    GrabaConfiguracion(kNaveDePorticos, abierta_);
    GrabaConfiguracion(kValores[0], std::to_string(d.numeroPorticos));
    GrabaConfiguracion(kValores[1], r->Celda(2, fSeparacion));
    GrabaConfiguracion(kValores[2], std::to_string(d.tablaCorreas));
    GrabaConfiguracion(kValores[3], std::to_string(d.tamanoCorreas));
    GrabaConfiguracion(kValores[4], r->Celda(2, fSeparacionCorreas));
    GrabaConfiguracion(kValores[5], std::to_string(d.anchoVigaAtado));

    DISPBBB disposicion;
    // Joined to the file names with a plain +, so it has to end in a separator.
    const std::string carpeta = disposicion.DirectorioProyectos();
    std::error_code ec;
    // ec is not looked at: a folder that could not be made shows up as a failed write below.
    std::filesystem::create_directories(carpeta, ec);
    // The models first, PORTICOS last with the mark of each: the plan is drawn
    // only from a set this dialog wrote whole.
    std::vector<std::string> lineas = LineasFicheroPorticos(d);
    bool bien = true;
    for (int i = 0; bien && i < 3; ++i) {
        const int m = kModelosPorticos[static_cast<size_t>(i)];
        const std::string modelo = carpeta + NombreModeloPortico(m);
        // 0 means written. What is saved is the structure held by the viewer, which LeeDatos has
        // found to be present and to have nodes.
        bien = RizivOZU[i]->Estructura()->GrabaFichero(std::filesystem::path(modelo)) == 0;
        if (!bien) {
            plataforma::MuestraMensaje("No he podido grabar el fichero " + plataforma::DeUtf8(modelo), "");
            break;
        }
        const std::string nombre = ReemplazaExtension(ParteNombre(d.porticos[static_cast<size_t>(i)]), "");
        // The model is read back from disk, so that size and mark belong to the bytes really
        // written. These lines follow the three data lines, one per frame: six in a complete file.
        lineas.push_back(LineaModeloPortico(m, LeeBytes(modelo), plataforma::DeUtf8(nombre)));
    }
    if (bien) bien = GrabaLineasFichero(carpeta + kFicheroPorticos, lineas);
    if (!bien) {
        plataforma::MuestraMensaje("No he podido grabar los pórticos de la nave en " + plataforma::DeUtf8(carpeta), "");
        FijaResultadoModal(plataforma::mrNone);
    }
}

// Runs the dialog modally and returns its result. abierta is empty when no structure is open, and
// the stored answers are then used.
int PidePorticosPlanta(TTodasLasTablas& tablas, QWidget* propietario, TRizivOZU* visor, const std::string& abierta) {
    TPeticionPorticosPlantaCubiertaFormulario f(tablas, propietario, visor, abierta);
    return f.MuestraModal();
}
