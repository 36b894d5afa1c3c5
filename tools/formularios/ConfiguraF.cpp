/*
 * Runs two settings forms, one for the program's folders and one for the parameters of DXF files.
 * Both fill their controls on construction and save only from OKBtnClick, which closes the form
 * itself once the values are accepted. That is why the "Aceptar" buttons carry no modal result
 * while the "Cancelar" ones do. Texts are held in code page 1252: they are converted to QString
 * for the controls and to UTF-8 for the file system.
 */
#include "tools/formularios/ConfiguraF.h"
#include "tools/formularios/FormulariosDatos.h"

#include "model/Parametros.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Texto.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <filesystem>

using plataforma::AQString;
using plataforma::DeQString;

namespace {

// An empty text counts as no folder. With the error code given, a path that cannot be examined
// yields false instead of an exception.
bool ExisteCarpeta(const std::string& cp1252)
{
    std::error_code ec;
    return !cp1252.empty() && std::filesystem::is_directory(plataforma::AUtf8(cp1252), ec);
}

}  // namespace

// ================================================================= folders

TConfiguraDirectoriosFormulario::TConfiguraDirectoriosFormulario(QWidget* propietario)
    : plataforma::Formulario(propietario)
{
    setObjectName("ConfiguraDirectoriosFormulario");
    FijaTitulo("Configurar directorios");
    // Makes one folder field and its "..." button; the button is handed back through the reference
    // so that it can be placed in the layout later.
    const auto carpeta = [this](const char* nombre, const char* titulo, QPushButton*& boton) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nombre);
        e->setMinimumWidth(320);
        boton = new QPushButton("...", this);
        boton->setFixedWidth(30);
        const std::string t = titulo;
        // EligeCarpeta is looked up at the click, not now, so it may be assigned further down or
        // replaced afterwards. An empty answer means that nothing was chosen, and the field keeps
        // its text.
        connect(boton, &QPushButton::clicked, this, [this, e, t] {
            const std::string elegida = EligeCarpeta(t, DeQString(e->text()));
            if (!elegida.empty()) e->setText(AQString(elegida));
        });
        return e;
    };
    TablasEdit = carpeta("TablasEdit", "Directorio de las tablas", TablasBoton);
    TemporalesEdit = carpeta("TemporalesEdit", "Ficheros temporales", TemporalesBoton);
    ConfiguraAutomaticaButton = new plataforma::Boton("Configuraci\xF3n Autom\xE1tica", this);
    ConfiguraAutomaticaButton->setObjectName("ConfiguraAutomaticaButton");
    // No modal result here: the form must stay open when OKBtnClick turns a folder down.
    OKBtn = new plataforma::Boton("Aceptar", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new plataforma::Boton("Cancelar", this, plataforma::mrCancel);
    CancelBtn->setObjectName("CancelBtn");

    auto* f = new QFormLayout;
    const auto fila = [](QLineEdit* e, QPushButton* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(b);
        return h;
    };
    f->addRow(AQString("Directorio de las tablas"), fila(TablasEdit, TablasBoton));
    f->addRow(AQString("Ficheros temporales"), fila(TemporalesEdit, TemporalesBoton));
    auto* l = new QVBoxLayout(this);
    l->addLayout(f);
    auto* botones = herramientas::FilaBotones({OKBtn, CancelBtn});
    botones->insertWidget(0, ConfiguraAutomaticaButton);
    l->addLayout(botones);

    connect(ConfiguraAutomaticaButton, &plataforma::Boton::Click, this,
            &TConfiguraDirectoriosFormulario::ConfiguraAutomaticaButtonClick);
    connect(OKBtn, &plataforma::Boton::Click, this, &TConfiguraDirectoriosFormulario::OKBtnClick);
    EligeCarpeta = [this](const std::string& titulo, const std::string& inicial) {
        const QString c = QFileDialog::getExistingDirectory(this, AQString(titulo), AQString(inicial));
        // The dialog gives an empty path when cancelled, which is passed on as empty. Otherwise a
        // final slash is added: a choice of "/datos/Tablas" becomes "/datos/Tablas/".
        return c.isEmpty() ? std::string() : plataforma::DeUtf8(c.toStdString()) + "/";
    };

    DISPBBB d;
    TablasEdit->setText(AQString(d.DirectorioTablas()));
    TemporalesEdit->setText(AQString(d.DirectorioTrabajo()));
}

void TConfiguraDirectoriosFormulario::ConfiguraAutomaticaButtonClick()
{
    std::string datos;
    // If the user's data folder cannot be obtained, the reason is shown and both fields keep their
    // texts.
    try {
        datos = plataforma::DeUtf8(plataforma::CarpetaDatosUsuario());
    } catch (const std::exception& e) {
        plataforma::Notificacion().Muestra("", e.what(), plataforma::TipoMensaje::Informacion);
        return;
    }
    // The names are appended without a separator, so datos has to end in a slash: "/datos/" gives
    // "/datos/Tablas/" and "/datos/Temp/".
    const std::string tablas = datos + "Tablas/", temporales = datos + "Temp/";
    std::error_code ec;
    // Folders that already exist are no error. A failed creation is not reported here; the missing
    // folder is turned down when the user accepts. The folders stay on disk even if the form is
    // then cancelled, but the settings are untouched until "Aceptar".
    for (const std::string& c : {tablas, temporales}) std::filesystem::create_directories(plataforma::AUtf8(c), ec);
    TablasEdit->setText(AQString(tablas));
    TemporalesEdit->setText(AQString(temporales));
}

void TConfiguraDirectoriosFormulario::OKBtnClick()
{
    const std::string tablas = DeQString(TablasEdit->text()), temporales = DeQString(TemporalesEdit->text());
    const auto falta = [](const char* texto) {
        plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Informacion);
    };
    // Both folders are checked before anything is saved, so the stored pair changes together or
    // not at all. A failed check shows its message and leaves the form open.
    if (!ExisteCarpeta(tablas)) return falta("Directorio de las tablas no existente");
    if (!ExisteCarpeta(temporales)) return falta("Directorio de los ficheros temporales no existente");
    DISPBBB d;
    d.SUBTAB = tablas;
    d.SUBDIR = temporales;
    d.Graba();
    FijaResultadoModal(plataforma::mrOk);
}

// ===================================================================== DXF

namespace {

// Row titles in grid order: six numbers, then seven layer names, matching Reales and Capas entry
// by entry. The literals are split after \xFA because the "a" that follows is a hexadecimal digit
// and would be taken as part of the escape.
constexpr const char* kFilasDXF[13] = {
    "Altura del texto en unidades de dibujo",  "Factor de escala de las cargas",
    "Factor de escala de los nudos",           "Factor de escala de las coacciones",
    "Factor de escala de las articulaciones",  "Factor de escala de las deformaciones",
    "Capa donde se sit\xFA" "a el dibujo",     "Capa donde se sit\xFA" "a el rayado",
    "Capa donde se sit\xFA" "a el texto",      "Capa donde se sit\xFA" "a el texto nudos",
    "Capa donde se sit\xFA" "a el texto barras", "Capa donde se sit\xFA" "a la acotaci\xF3n",
    "Capa donde se sit\xFA" "an los nudos"};

// Pointers into c, valid while it lives. Loading and saving both go through this list, so its
// order alone ties a row to its field: entry 2, FactorNudos, is row 3.
std::array<float*, 6> Reales(TConfiguraDXF& c)
{
    return {&c.AlturaTexto, &c.FactorCargas, &c.FactorNudos, &c.FactorCoacciones, &c.FactorArticulaciones,
            &c.FactorDeformaciones};
}
// The same for the layer names, which start at row 7: entry 5, CapaAcotacion, is row 12.
std::array<std::string*, 7> Capas(TConfiguraDXF& c)
{
    return {&c.CapaDibujo, &c.CapaRayado, &c.CapaTexto, &c.CapaTextoNudos, &c.CapaTextoBarras, &c.CapaAcotacion,
            &c.CapaNudos};
}

}  // namespace

TConfiguraDXFFormulario::TConfiguraDXFFormulario(QWidget* propietario) : plataforma::Formulario(propietario)
{
    setObjectName("ConfiguraDXFFormulario");
    FijaTitulo("Configuraci\xF3n de los par\xE1metros en ficheros DXF");
    ConfiguraDXFtsGrid = new QTableWidget(13, 2, this);
    ConfiguraDXFtsGrid->setObjectName("ConfiguraDXFtsGrid");
    ConfiguraDXFtsGrid->horizontalHeader()->hide();
    ConfiguraDXFtsGrid->verticalHeader()->hide();
    // Rows are counted from 1 here and in Valor and FijaValor, while the table counts from 0.
    for (int f = 1; f <= 13; ++f) {
        auto* t = new QTableWidgetItem(AQString(kFilasDXF[f - 1]));
        t->setFlags(t->flags() & ~Qt::ItemIsEditable);
        ConfiguraDXFtsGrid->setItem(f - 1, 0, t);
        // The empty item is needed: FijaValor writes to it without checking that it exists.
        ConfiguraDXFtsGrid->setItem(f - 1, 1, new QTableWidgetItem);
    }
    const auto reales = Reales(Configuracion);
    for (int i = 0; i < 6; ++i) FijaValor(i + 1, plataforma::FormateaNumeroUsuario("0.##", *reales[static_cast<std::size_t>(i)]));
    const auto capas = Capas(Configuracion);
    for (int i = 0; i < 7; ++i) FijaValor(i + 7, *capas[static_cast<std::size_t>(i)]);
    ConfiguraDXFtsGrid->resizeColumnToContents(0);
    ConfiguraDXFtsGrid->setColumnWidth(1, 140);
    // All thirteen rows in sight, without scroll bars.
    const int marco = 2 * ConfiguraDXFtsGrid->frameWidth();
    // With rows of 30 and a frame of 1, the height is 30 · 13 + 2 + 2 = 394. The 140 repeats the
    // width given to column 1 above, and both must change together.
    ConfiguraDXFtsGrid->setMinimumSize(ConfiguraDXFtsGrid->columnWidth(0) + 140 + marco + 2,
                                       ConfiguraDXFtsGrid->verticalHeader()->defaultSectionSize() * 13 + marco + 2);
    ConfiguraDXFtsGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ConfiguraDXFtsGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    OKBtn = new plataforma::Boton("Aceptar", this);
    OKBtn->setObjectName("OKBtn");
    CancelBtn = new plataforma::Boton("Cancelar", this, plataforma::mrCancel);
    CancelBtn->setObjectName("CancelBtn");
    auto* l = new QVBoxLayout(this);
    l->addWidget(ConfiguraDXFtsGrid);
    l->addLayout(herramientas::FilaBotones({OKBtn, CancelBtn}));
    connect(OKBtn, &plataforma::Boton::Click, this, &TConfiguraDXFFormulario::OKBtnClick);
}

std::string TConfiguraDXFFormulario::Valor(int fila) const
{
    // A cell without an item reads as empty text.
    const QTableWidgetItem* i = ConfiguraDXFtsGrid->item(fila - 1, 1);
    return i ? DeQString(i->text()) : std::string();
}

void TConfiguraDXFFormulario::FijaValor(int fila, const std::string& texto)
{
    ConfiguraDXFtsGrid->item(fila - 1, 1)->setText(AQString(texto));
}

// Copies the whole grid into Configuracion before saving. If saving fails, Configuracion already
// holds the new values and the grid still shows them, so the user can try again.
void TConfiguraDXFFormulario::OKBtnClick()
{
    const auto reales = Reales(Configuracion);
    for (int i = 0; i < 6; ++i) *reales[static_cast<std::size_t>(i)] = TextoAReal(Valor(i + 1));
    const auto capas = Capas(Configuracion);
    for (int i = 0; i < 7; ++i) *capas[static_cast<std::size_t>(i)] = Valor(i + 7);
    // A file that cannot be written has been reported: the form stays open.
    if (!Configuracion.Graba()) return;
    FijaResultadoModal(plataforma::mrOk);
}
