// Commands of the main window's menus and grid pages, driven through the real
// window as a user would: the help menu and its manuals, the display colours,
// the enable rules of the view's stored views and zoom, the new-structure form and the recent files of "Archivo", the data-table files
// of the grid pages, the bar grid's heading and the view following the grids.
#include "mainwindow/tests/CarpetaPrueba.h"
#include "mainwindow/DialogosVentana.h"
#include "mainwindow/Edicion.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/PanelesLaterales.h"
#include "model/Parametros.h"
#include "model/Registro.h"
#include "model/TrazelRizivOZU.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/NotificadorQt.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"
#include "viewer/TrazelCFGF.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolButton>

#include <array>
#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using plataforma::DeQString;
using plataforma::Respuesta;

namespace {

plataforma::NotificadorQt& Cajas() { return static_cast<plataforma::NotificadorQt&>(plataforma::Notificacion()); }

std::vector<std::string> Textos() {
    std::vector<std::string> t;
    for (const auto& m : Cajas().mostradas) t.push_back(DeQString(m.texto));
    return t;
}

using pruebas_ventana::Captura;

// A menu of the window's menu bar, by its object name.
QMenu* Menu(TFerriscaPrincipalFormulario& v, const char* nombre) { return v.menuBar()->findChild<QMenu*>(nombre); }

std::vector<std::string> TextosVisibles(QMenu* m) {
    std::vector<std::string> t;
    for (QAction* a : m->actions())
        if (a->isVisible() && !a->isSeparator()) t.push_back(DeQString(a->text()));
    return t;
}

class MenusVentana : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        carpeta = pruebas_ventana::CarpetaDeTrabajo("menus" + std::to_string(++n));
    }
    // A copy of an example structure among the test's files.
    fs::path Ejemplo(const char* ejemplo, const std::string& nombre) {
        const fs::path f = carpeta / nombre;
        fs::copy_file(fs::path(EJEMPLOS) / ejemplo, f, fs::copy_options::overwrite_existing);
        return f;
    }
    fs::path carpeta;
};

// A stand-in xdg-open first on the path, noting what it was given; the
// original path comes back when the test ends.
class XdgOpenFalso {
public:
    explicit XdgOpenFalso(const fs::path& carpeta) : nota_(carpeta / "xdg-open.txt") {
        const fs::path bin = bin_ = carpeta / "bin";
        fs::create_directories(bin);
        pruebas::EscribeBytes(bin / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"" + nota_.string() + ".tmp\"\nmv \"" +
                                                    nota_.string() + ".tmp\" \"" + nota_.string() + "\"\n");
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        camino_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (bin.string() + ":" + camino_).c_str(), 1);
    }
    ~XdgOpenFalso() { setenv("PATH", camino_.c_str(), 1); }
    // What xdg-open was given, once it has run (it runs apart).
    std::string Abierto() {
        for (int i = 0; i < 400 && !fs::exists(nota_); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            QApplication::processEvents();
        }
        std::string t = fs::exists(nota_) ? pruebas::LeeBytes(nota_) : "";
        fs::remove(nota_);
        return t;
    }
    void SinXdgOpen(const fs::path& vacia) { setenv("PATH", vacia.c_str(), 1); }
    // xdg-open as on a desktop with no program for the file: it ends with 3,
    // at once or (as the real one does, after trying every way it knows) late.
    void SinPrograma(const char* espera = "0") {
        pruebas::EscribeBytes(bin_ / "xdg-open", std::string("#!/bin/sh\nsleep ") + espera + "\nexit 3\n");
        fs::permissions(bin_ / "xdg-open", fs::perms::owner_all);
    }
    // A viewer that fails on the file after `espera` seconds.
    void FallaTras(const char* espera) {
        pruebas::EscribeBytes(bin_ / "xdg-open", std::string("#!/bin/sh\nsleep ") + espera + "\nexit 4\n");
        fs::permissions(bin_ / "xdg-open", fs::perms::owner_all);
    }

private:
    fs::path bin_;
    fs::path nota_;
    std::string camino_;
};

}  // namespace

// ------------------------------------------------------------------ help

// The help menu offers the general page and the two manuals; each opens its
// file of the help folder with the desktop's viewer. A file missing from the
// installation and a desktop without xdg-open are each said.
TEST_F(MenusVentana, AyudaGeneralYManualesSeAbrenConElVisorDelEscritorio) {
    const fs::path ayuda = carpeta / "ayuda";
    fs::create_directories(ayuda);
    for (const char* f : {"lignova2008.html", "Manual_ Lignova 2D _1_2008.pdf", "MANUAL_LIGNOVA 3D_2008.pdf"})
        pruebas::EscribeBytes(ayuda / f, "x");
    TFerriscaPrincipalFormulario v;
    v.CarpetaAyuda = ayuda.string();
    QMenu* menu = Menu(v, "AyudaMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(TextosVisibles(menu), (std::vector<std::string>{"&General", "Manual 2D", "Manual 3D", "Consejo del d\xED" "a",
                                                              "Comprobar Actualizaciones", "Acerca..."}));
    menu->popup(QPoint(300, 40));
    Captura(*menu, "menu_ayuda.png");
    menu->hide();

    XdgOpenFalso xdg(carpeta);
    const struct {
        const char* accion;
        const char* fichero;
    } casos[] = {{"HelpContents2", "lignova2008.html"},
                 {"Manual2DAction", "Manual_ Lignova 2D _1_2008.pdf"},
                 {"Manual3DAction", "MANUAL_LIGNOVA 3D_2008.pdf"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.accion);
        v.Accion(c.accion)->trigger();
        // The blanks of the name reach the viewer as one argument.
        EXPECT_EQ(xdg.Abierto(), (ayuda / c.fichero).string());
    }
    EXPECT_TRUE(Textos().empty()) << Textos().front();

    fs::remove(ayuda / "MANUAL_LIGNOVA 3D_2008.pdf");
    v.Accion("Manual3DAction")->trigger();
    ASSERT_EQ(Textos().size(), 1u);
    EXPECT_EQ(Textos()[0], "No encuentro " + (ayuda / "MANUAL_LIGNOVA 3D_2008.pdf").string() +
                               ": la instalaci\xF3n no est\xE1 completa.");
    EXPECT_EQ(xdg.Abierto(), "");

    // A desktop with no program for the file: each command says so, with the file's path.
    fs::copy_file(ayuda / "Manual_ Lignova 2D _1_2008.pdf", ayuda / "MANUAL_LIGNOVA 3D_2008.pdf");
    xdg.SinPrograma();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.accion);
        Cajas().mostradas.clear();
        v.Accion(c.accion)->trigger();
        ASSERT_EQ(Textos().size(), 1u);
        EXPECT_NE(Textos()[0].find("ning\xFAn programa"), std::string::npos) << Textos()[0];
        EXPECT_TRUE(Textos()[0].ends_with("Fichero: " + (ayuda / c.fichero).string())) << Textos()[0];
    }

    // The real xdg-open gives up only after several seconds: the window goes
    // on meanwhile, and the failure is said when it comes, with the path.
    for (const bool sinPrograma : {true, false}) {
        SCOPED_TRACE(sinPrograma ? "sin programa" : "falla el programa");
        sinPrograma ? xdg.SinPrograma("3") : xdg.FallaTras("3");
        Cajas().mostradas.clear();
        v.Accion("Manual2DAction")->trigger();
        EXPECT_TRUE(Textos().empty());
        for (int i = 0; i < 400 && Textos().empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            QApplication::processEvents();
        }
        ASSERT_EQ(Textos().size(), 1u);
        EXPECT_TRUE(Textos()[0].starts_with("Para poder visualizar el manual debe estar instalado un visor de PDF: "))
            << Textos()[0];
        EXPECT_NE(Textos()[0].find(sinPrograma ? "ning\xFAn programa" : "estado 4"), std::string::npos) << Textos()[0];
        EXPECT_TRUE(Textos()[0].ends_with("Fichero: " + (ayuda / "Manual_ Lignova 2D _1_2008.pdf").string()))
            << Textos()[0];
    }

    xdg.SinXdgOpen(carpeta / "vacia");
    Cajas().mostradas.clear();
    v.Accion("Manual2DAction")->trigger();
    ASSERT_EQ(Textos().size(), 1u);
    EXPECT_TRUE(Textos()[0].starts_with("Para poder visualizar el manual debe estar instalado un visor de PDF"))
        << Textos()[0];
    EXPECT_NE(Textos()[0].find("xdg-open"), std::string::npos) << Textos()[0];
}

// The manuals the build set are in the program's help folder, where the menu
// looks for them by default.
TEST_F(MenusVentana, LosManualesDeLaCompilacionEstanEnLaCarpetaDeAyuda) {
    const fs::path ayuda = fs::path(plataforma::CarpetaPrograma()) / "ayuda";
    for (const char* f : {"lignova2008.html", "Manual_ Lignova 2D _1_2008.pdf", "MANUAL_LIGNOVA 3D_2008.pdf"}) {
        SCOPED_TRACE(f);
        ASSERT_TRUE(fs::is_regular_file(ayuda / f)) << ayuda;
    }
    EXPECT_TRUE(pruebas::LeeBytes(ayuda / "MANUAL_LIGNOVA 3D_2008.pdf").starts_with("%PDF-1.4"));
}

// ------------------------------------------------------------ view settings

// "Configurar Colores" shows the viewer's display settings; an accepted colour
// is the view's at once and is stored, a cancelled one changes nothing.
TEST_F(MenusVentana, ConfigurarColoresCambiaYGuardaLosAjustesDelVisor) {
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(Ejemplo("nave_acero.kse", "nave.kse").string()));
    bool enMenu = false;
    for (QAction* m : v.menuBar()->actions())
        if (m->menu())
            for (QAction* a : m->menu()->actions()) enMenu |= a == v.Accion("ConfigurarAction");
    EXPECT_TRUE(enMenu);
    EXPECT_EQ(DeQString(v.Accion("ConfigurarAction")->text()), "Configurar Colores");
    const TColor nuevo = 0x00123456;
    int entrada = -1, cual = 0;
    bool acepta = false;
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        auto* c = dynamic_cast<TTrazelCFGFormulario*>(&f);
        EXPECT_NE(c, nullptr);
        if (!c) return static_cast<int>(plataforma::mrCancel);
        entrada = c->Selectores[0].Entrada;
        cual = c->Selectores[0].Cual;
        c->EligeColor = [&](TColor) { return std::optional<TColor>(nuevo); };
        c->PulsaSelector(0);
        if (acepta) {
            Captura(f, "configurar_colores.png");
            c->Aceptar->click();
        } else {
            c->Cancelar->click();
        }
        return f.Resultado();
    };
    auto color = [&](const TTrazelRizivOZU& a) {
        return cual == 1 ? a.Colores[static_cast<size_t>(entrada)].Color1 : a.Colores[static_cast<size_t>(entrada)].Color2;
    };
    v.Accion("ConfigurarAction")->trigger();
    ASSERT_GE(entrada, 0);
    const TColor antes = color(v.RizivOZU1->Ajustes);
    ASSERT_NE(antes, nuevo);
    acepta = true;
    v.Accion("ConfigurarAction")->trigger();
    EXPECT_EQ(color(v.RizivOZU1->Ajustes), nuevo);
    EXPECT_EQ(color(TTrazelRizivOZU()), nuevo);  // as the next start reads it
}

// "Zoom Anterior" needs a zoom to go back to, "Almacenar vista" nodes (even
// while a command runs), the views manager a stored view.
TEST_F(MenusVentana, ReglasDeZoomAnteriorYDeLasVistasGuardadas) {
    TFerriscaPrincipalFormulario v;
    auto habilitadas = [&] {
        v.ActualizaAcciones();
        return std::vector<bool>{v.Accion("ZoomAnteriorAction")->isEnabled(), v.Accion("AlmacenaVistaAction")->isEnabled(),
                                 v.Accion("RestauraVistaAction")->isEnabled()};
    };
    EXPECT_EQ(habilitadas(), (std::vector<bool>{false, false, false}));
    ASSERT_TRUE(v.AbreFichero(Ejemplo("nave_acero.kse", "nave.kse").string()));
    EXPECT_EQ(habilitadas(), (std::vector<bool>{false, true, false}));
    v.OrdenEnCurso = true;
    EXPECT_EQ(habilitadas(), (std::vector<bool>{false, true, false}));
    v.OrdenEnCurso = false;
    v.RizivOZU1->AlmacenaZoom();
    v.Estructura().AnadePuntoDeVista();
    EXPECT_EQ(habilitadas(), (std::vector<bool>{true, true, true}));
    v.RizivOZU1->ZoomAnterior();
    EXPECT_EQ(habilitadas(), (std::vector<bool>{false, true, true}));
}

// ------------------------------------------------------------ new structure

namespace {

// Answers the new-structure form: folder, name and kind, then "Aceptar";
// records what the form showed and what it said.
struct RespuestaNueva {
    std::string carpeta, nombre;
    bool espacial = false;
    std::string titulo, nombreInicial;
    bool tipoVisible = false;
    int veces = 0;
    int operator()(plataforma::Formulario& f) {
        auto* n = dynamic_cast<TNuevaEstructuraFormulario*>(&f);
        EXPECT_NE(n, nullptr);
        if (!n) return plataforma::mrCancel;
        ++veces;
        titulo = n->Titulo();
        nombreInicial = DeQString(n->NombreFicheroEdit->text());
        tipoVisible = !n->PlanaEspacialGrupo->isHidden();
        n->DirectorioTrabajoEdit->setText(QString::fromStdString(carpeta));
        if (!nombre.empty()) n->NombreFicheroEdit->setText(plataforma::AQString(nombre));
        n->PlanaEspacialRadioGroup->button(espacial ? 1 : 0)->click();
        n->OKBtn->click();
        return n->Resultado();
    }
};

}  // namespace

// The file commands and the load-case window's switch bear the names the
// user knows them by; "Archivo" lists them, with the recent files, before "Cerrar".
TEST_F(MenusVentana, LasOrdenesDeFicheroLlevanSusNombres) {
    TFerriscaPrincipalFormulario v;
    const std::pair<const char*, const char*> casos[] = {
        {"NuevaEstructuraAction", "&Nueva Estructura"}, {"AbrirFicheroAction", "&Abrir Fichero"},
        {"GuardarFicheroAction", "&Guardar Fichero"},   {"GuardarComoAction", "Guardar &como ..."},
        {"CerrarAction", "&Cerrar"},                    {"VentanaHipotesisAction", "Mostar/Ocultar Hip\xF3tesis de Carga"},
    };
    for (const auto& [accion, texto] : casos) EXPECT_EQ(DeQString(v.Accion(accion)->text()), texto) << accion;
    QMenu* archivo = Menu(v, "ArchivoMenu");
    ASSERT_NE(archivo, nullptr);
    const std::vector<std::string> textos = TextosVisibles(archivo);
    for (int i = 0; i < 4; ++i) EXPECT_NE(std::find(textos.begin(), textos.end(), casos[i].second), textos.end()) << casos[i].second;
}

// "Nueva Estructura" asks before a structure with nodes goes, then the form:
// an empty structure of the chosen kind under the chosen name, not yet
// written; the folder is remembered for the next time.
TEST_F(MenusVentana, NuevaEstructuraConSuFormulario) {
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(Ejemplo("nave_acero.kse", "nave.kse").string()));
    RespuestaNueva r;
    r.carpeta = carpeta.string();
    r.nombre = "Almac\xE9n";
    r.espacial = true;
    v.MuestraFormulario = std::ref(r);

    // "No" keeps the structure and shows no form.
    Cajas().respuestas = {Respuesta::No};
    v.Accion("NuevaEstructuraAction")->trigger();
    ASSERT_EQ(Textos(), (std::vector<std::string>{"\xBF Seguro que quiere borrar la estructura actual ?"}));
    EXPECT_EQ(r.veces, 0);
    EXPECT_GT(v.Estructura().TotalNudos(), 0);

    v.PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pBarras);
    Cajas().respuestas = {Respuesta::Si};
    v.Accion("NuevaEstructuraAction")->trigger();
    EXPECT_EQ(r.veces, 1);
    EXPECT_EQ(r.titulo, "Nueva Estructura");
    EXPECT_EQ(r.nombreInicial, "Nueva Estructura");
    EXPECT_TRUE(r.tipoVisible);
    EXPECT_EQ(v.Estructura().TotalNudos(), 0);
    EXPECT_EQ(v.RejillaNudos->Filas(), 0);
    EXPECT_TRUE(v.Estructura().ESTRUCTURAESPACIAL);
    EXPECT_TRUE(v.EspacialwwCheckBox->isChecked());
    EXPECT_EQ(v.Estructura().DESCRIPCION, "Almac\xE9n");
    EXPECT_EQ(v.Estructura().MODOCALCULO, kModoCalculoNuevas);
    EXPECT_EQ(v.NombreFichero(), (carpeta / "Almac\xC3\xA9n.kse").string());
    EXPECT_EQ(DeQString(v.windowTitle()), "Lignova 2008 - Almac\xE9n");
    EXPECT_EQ(v.PageControl1->currentIndex(), TFerriscaPrincipalFormulario::pGeneral);
    EXPECT_FALSE(fs::exists(carpeta / "Almac\xC3\xA9n.kse"));
    std::string recordada;
    LeeCadenaRegistro("DirectorioTrabajo", recordada);
    EXPECT_EQ(recordada, carpeta.string());
    // The next form starts in that folder; an empty structure is not asked about.
    Cajas().mostradas.clear();
    std::string inicial;
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        inicial = static_cast<TNuevaEstructuraFormulario&>(f).DirectorioTrabajoEdit->text().toStdString();
        return static_cast<int>(plataforma::mrCancel);
    };
    v.Accion("NuevaEstructuraAction")->trigger();
    EXPECT_EQ(inicial, carpeta.string());
    EXPECT_TRUE(Textos().empty());

    // "Guardar" writes the chosen name without asking for one.
    Cajas().respuestas.clear();
    v.Estructura().AnadeNudo();
    v.EstructuraARejillas();
    v.Accion("GuardarFicheroAction")->setEnabled(true);
    v.Accion("GuardarFicheroAction")->trigger();
    EXPECT_TRUE(fs::exists(carpeta / "Almac\xC3\xA9n.kse")) << (Textos().empty() ? "" : Textos().back());
    GrabaCadenaRegistro("DirectorioTrabajo", "");
}

// The form stays open on a folder that does not exist, on a name that is no
// file name, and on an existing file unless the user says to overwrite it.
TEST_F(MenusVentana, NuevaEstructuraRechazaCarpetaONombreYPreguntaAntesDeSobreescribir) {
    pruebas::EscribeBytes(carpeta / "Nueva Estructura.kse", "x");
    struct Caso {
        std::string carpeta, nombre;
        std::vector<Respuesta> respuestas;
        std::vector<std::string> textos;
        int resultado;
    };
    const std::string pregunta = "El fichero existe. \xBFSobreescribir?";
    const Caso casos[] = {
        {(carpeta / "no_existe").string(), "a", {}, {"Directorio no existente"}, plataforma::mrNone},
        {"", "a", {}, {"Directorio no existente"}, plataforma::mrNone},
        {carpeta.string(), "", {}, {"Nombre no v\xE1lido"}, plataforma::mrNone},
        {carpeta.string(), "sub/a", {}, {"Nombre no v\xE1lido"}, plataforma::mrNone},
        // The default name too: its first save would write over the file.
        {carpeta.string(), "Nueva Estructura", {Respuesta::No}, {pregunta}, plataforma::mrNone},
        {carpeta.string() + "/", "Nueva Estructura", {Respuesta::Si}, {pregunta}, plataforma::mrOk},
        {carpeta.string(), "otra", {}, {}, plataforma::mrOk},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carpeta + " | " + c.nombre);
        Cajas().mostradas.clear();
        Cajas().respuestas.assign(c.respuestas.begin(), c.respuestas.end());
        TNuevaEstructuraFormulario f(nullptr, 2);
        f.DirectorioTrabajoEdit->setText(QString::fromStdString(c.carpeta));
        f.NombreFicheroEdit->setText(QString::fromStdString(c.nombre));
        f.OKBtn->click();
        EXPECT_EQ(f.Resultado(), c.resultado);
        EXPECT_EQ(Textos(), c.textos);
        if (c.resultado == plataforma::mrOk) {
            EXPECT_EQ(f.NombreCompleto, (carpeta / (c.nombre + ".kse")).string());
        }
    }
    {
        // Mode 1 has no plane or spatial choice.
        TNuevaEstructuraFormulario sinTipo(nullptr, 1);
        EXPECT_TRUE(sinTipo.PlanaEspacialGrupo->isHidden());
        // The folder's browse button takes what its dialog chose.
        sinTipo.EligeCarpeta = [&](const std::string&) { return carpeta.string(); };
        sinTipo.DirectorioTrabajoBoton->click();
        EXPECT_EQ(sinTipo.DirectorioTrabajoEdit->text().toStdString(), carpeta.string());
        TNuevaEstructuraFormulario conTipo(nullptr, 2);
        Captura(conTipo, "nueva_estructura.png");
    }
    // Each form wrote its folder as it went; the next test starts without one.
    GrabaCadenaRegistro("DirectorioTrabajo", "");
}

// ------------------------------------------------------------- recent files

// The recent files stored at the last close are the entries at the foot of
// "Archivo", numbered, without their folder; one opens its file and goes to
// the head; one whose file is gone says so and leaves the list.
TEST_F(MenusVentana, FicherosRecientesEnElMenuArchivo) {
    const fs::path a = Ejemplo("nave_acero.kse", "a.kse"), b = Ejemplo("edificio_3d.kse", "b.kse");
    const fs::path ida = carpeta / "ida.kse";
    for (int i = 1; i <= 5; ++i) GrabaConfiguracion("MRU_LIGNOVA" + std::to_string(i), "");
    GrabaConfiguracion("MRU_LIGNOVA1", a.string());
    GrabaConfiguracion("MRU_LIGNOVA2", ida.string());
    GrabaConfiguracion("MRU_LIGNOVA3", b.string());
    TFerriscaPrincipalFormulario v;
    QMenu* archivo = Menu(v, "ArchivoMenu");
    ASSERT_NE(archivo, nullptr);
    EXPECT_FALSE(v.Accion("MRU1")->isVisible());
    emit archivo->aboutToShow();
    EXPECT_TRUE(v.Accion("MRUSeparator")->isVisible());
    const std::vector<std::string> todos = TextosVisibles(archivo);
    const std::vector<std::string> recientes(todos.end() - 4, todos.end() - 1);
    EXPECT_EQ(recientes, (std::vector<std::string>{"&1 a.kse", "&2 ida.kse", "&3 b.kse"}));
    EXPECT_EQ(todos.back(), "&Cerrar");
    EXPECT_FALSE(v.Accion("MRU4")->isVisible());
    archivo->popup(QPoint(10, 30));
    Captura(*archivo, "menu_archivo_recientes.png");
    archivo->hide();

    v.Accion("MRU3")->trigger();
    EXPECT_EQ(v.NombreFichero(), b.string());
    EXPECT_TRUE(v.Estructura().ESTRUCTURAESPACIAL);
    EXPECT_EQ(v.FicherosRecientes, (std::vector<std::string>{b.string(), a.string(), ida.string()}));

    v.Accion("MRU3")->trigger();
    EXPECT_EQ(Textos(), (std::vector<std::string>{"Fichero no existente"}));
    EXPECT_EQ(v.NombreFichero(), b.string());
    EXPECT_EQ(v.FicherosRecientes, (std::vector<std::string>{b.string(), a.string()}));
    emit archivo->aboutToShow();
    EXPECT_FALSE(v.Accion("MRU3")->isVisible());
    EXPECT_EQ(DeQString(v.Accion("MRU2")->text()), "&2 a.kse");

    // While a prompt waits the entries are off.
    v.PeticionPendiente = true;
    v.ActualizaAcciones();
    EXPECT_FALSE(v.Accion("MRU1")->isEnabled());
    v.PeticionPendiente = false;
    v.ActualizaAcciones();
    EXPECT_TRUE(v.Accion("MRU1")->isEnabled());
    // The next test's window starts without these files.
    for (int i = 1; i <= 5; ++i) GrabaConfiguracion("MRU_LIGNOVA" + std::to_string(i), "");
}

// ------------------------------------------------------- data-table files

// Each page's open and save-as commands, in its side panel: what is saved
// comes back on open, the kind's extension is added to a bare name, and the
// design values travel in the technical system whatever the window shows.
TEST_F(MenusVentana, FicherosDeTablasDeDatosDesdeSusPaginas) {
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(Ejemplo("nave_acero.kse", "nave.kse").string()));
    std::vector<std::string> filtros;
    fs::path elegido;
    v.PideFicheroGuardar = [&](const std::string&, const std::string& f, const std::string&) {
        filtros.push_back(f);
        return elegido.string();
    };
    v.PideFicheroAbrir = v.PideFicheroGuardar;

    // Combinations: 20 fields a line, back into the table on open.
    const int combinaciones = v.RejillaCombinaciones->Filas();
    ASSERT_GT(combinaciones, 1);
    const std::string coeficiente = v.RejillaCombinaciones->Celda(2, 1);
    elegido = carpeta / "comb";
    v.Accion("CombinacionFileSaveAs")->trigger();
    const std::string cmb = pruebas::LeeBytes(carpeta / "comb.cmb");
    EXPECT_EQ(std::count(cmb.begin(), cmb.end(), '\n'), combinaciones);
    EXPECT_EQ(std::count(cmb.begin(), cmb.begin() + static_cast<long>(cmb.find('\r')), ';'), 19);
    v.RejillaCombinaciones->FijaFilas(1);
    ASSERT_TRUE(v.RejillasAEstructura());
    elegido = carpeta / "comb.cmb";
    v.Accion("CombinacionFileOpen")->trigger();
    EXPECT_EQ(v.RejillaCombinaciones->Filas(), combinaciones);
    EXPECT_EQ(v.RejillaCombinaciones->Celda(2, 1), coeficiente);
    EXPECT_EQ(v.Estructura().Combinaciones.Tabla.NumeroCombinaciones, combinaciones);

    // Design values in the international system: the steel strength shown 400
    // is 4000 in the file and 400 again on open.
    v.CambiaSistemaUnidades(1);
    v.RejillaValoresCalculo->FijaCelda(2, 3, "400");
    elegido = carpeta / "valores";
    v.Accion("ValoresCalculoFileSaveAs")->trigger();
    const std::string vc = pruebas::LeeBytes(carpeta / "valores.vc");
    EXPECT_NE(vc.find("\r\n4000\r\n"), std::string::npos) << vc;
    v.RejillaValoresCalculo->FijaCelda(2, 3, "1");
    elegido = carpeta / "valores.vc";
    v.Accion("ValoresCalculoFileOpen")->trigger();
    EXPECT_EQ(v.RejillaValoresCalculo->Celda(2, 3), "400");

    // Prices as typed.
    v.RejillaPrecios->FijaCelda(2, 6, "3,25");
    elegido = carpeta / "precios";
    v.Accion("PreciosFileSaveAs")->trigger();
    v.RejillaPrecios->FijaCelda(2, 6, "0");
    elegido = carpeta / "precios.pr";
    v.Accion("PreciosFileOpen")->trigger();
    EXPECT_EQ(v.RejillaPrecios->Celda(2, 6), "3,25");

    // Load cases replace the structure's.
    pruebas::EscribeBytes(carpeta / "casos.hip", "3;1;2;5;Viento\r\n7.9;0;1;1;Nieve; zona 3\r\n");
    elegido = carpeta / "casos.hip";
    v.Accion("HipotesisLee")->trigger();
    ASSERT_EQ(v.Estructura().TotalHipotesis(), 2);
    EXPECT_EQ(v.RejillaHipotesisCarga->Filas(), 2);
    EXPECT_EQ(v.Estructura().Hipotesis(0)->VALOR, 1);
    EXPECT_EQ(v.Estructura().Hipotesis(0)->CATEGORIA, 5);
    EXPECT_EQ(v.Estructura().Hipotesis(1)->NUMERO, 7);
    EXPECT_EQ(v.Estructura().Hipotesis(1)->DESCRIPCION, "Nieve; zona 3");
    elegido = carpeta / "otra";
    v.Accion("HipotesisGraba")->trigger();
    // Saved as the grids give the structure: VALOR, which no column shows, is 0 then.
    EXPECT_EQ(pruebas::LeeBytes(carpeta / "otra.hip"), "3;0;2;5;Viento\r\n7;0;1;1;Nieve; zona 3\r\n");

    EXPECT_EQ(filtros.front(), "Ficheros de combinaciones (*.cmb)|*.cmb|Todos los ficheros (*.*)|*.*");
    EXPECT_EQ(filtros.back(), "Ficheros de hip\xF3tesis (*.hip)|*.hip|Todos los ficheros (*.*)|*.*");
    // A cancelled dialog writes and changes nothing.
    elegido.clear();
    v.Accion("HipotesisLee")->trigger();
    EXPECT_EQ(v.Estructura().TotalHipotesis(), 2);
    // Every command is in its page's side panel.
    using P = TFerriscaPrincipalFormulario;
    const std::pair<int, const char*> paneles[] = {
        {P::pCombinaciones, "CombinacionFileOpen"}, {P::pCombinaciones, "CombinacionFileSaveAs"},
        {P::pValoresCalculo, "ValoresCalculoFileOpen"}, {P::pValoresCalculo, "ValoresCalculoFileSaveAs"},
        {P::pPrecios, "PreciosFileOpen"}, {P::pPrecios, "PreciosFileSaveAs"},
        {P::pHipotesis, "HipotesisLee"}, {P::pHipotesis, "HipotesisGraba"}};
    for (const auto& [pagina, accion] : paneles) {
        bool esta = false;
        for (QToolButton* b : v.PanelesLaterales->Paneles[static_cast<size_t>(pagina)]->findChildren<QToolButton*>())
            esta |= b->defaultAction() == v.Accion(accion);
        EXPECT_TRUE(esta) << accion;
    }
    v.PageControl1->setCurrentIndex(P::pCombinaciones);
    Captura(v, "pagina_combinaciones_ficheros.png");
}

// ------------------------------------------------------------- bar grid

// Any heading of the bar grid asks how bars are defined and sets column 9
// of every row; cancelling leaves the rows.
TEST_F(MenusVentana, CabeceraDeBarrasCambiaElModoDeDefinicion) {
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(Ejemplo("nave_acero.kse", "nave.kse").string()));
    ASSERT_GT(v.RejillaBarras->Filas(), 1);
    std::vector<std::string> titulos, opciones;
    int elige = 0, resultado = plataforma::mrOk;
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        auto& p = dynamic_cast<TPeticionAutodimensionamientoBarrasFormulario&>(f);
        titulos.push_back(p.Titulo());
        opciones = {DeQString(p.RadioGroup1->button(0)->text()), DeQString(p.RadioGroup1->button(1)->text())};
        EXPECT_EQ(p.Opcion(), 0);
        p.RadioGroup1->button(elige)->click();
        if (titulos.size() == 1) Captura(f, "modo_definicion_barras.png");
        return resultado;
    };
    auto columna9 = [&] {
        std::string t;
        for (int f = 1; f <= v.RejillaBarras->Filas(); ++f) t += v.RejillaBarras->Celda(9, f);
        return t;
    };
    const std::string unos(static_cast<size_t>(v.RejillaBarras->Filas()), '1');
    const std::string ceros(unos.size(), '0');
    emit v.RejillaBarras->horizontalHeader()->sectionClicked(5);
    EXPECT_EQ(titulos.back(), "Modo definici\xF3n barras");
    EXPECT_EQ(opciones, (std::vector<std::string>{"Todas las barras definidas por bxh",
                                                  "Todas las barras definidas por tablas"}));
    EXPECT_EQ(columna9(), ceros);
    elige = 1;
    emit v.RejillaBarras->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(columna9(), unos);
    elige = 0;
    resultado = plataforma::mrCancel;
    emit v.RejillaBarras->horizontalHeader()->sectionClicked(12);
    EXPECT_EQ(columna9(), unos);
    EXPECT_EQ(titulos.size(), 3u);
    // The default texts, as other commands would show it.
    TPeticionAutodimensionamientoBarrasFormulario d(nullptr);
    EXPECT_EQ(d.Titulo(), "Autodimensionamiento / Comprobaci\xF3n");
    EXPECT_EQ(DeQString(d.RadioGroup1->button(1)->text()), "Se Autodimensionan todas las barras");
}

// The row made current in a grid is the element highlighted in the view: a
// node, a bar, a node load while it is drawn, a bar load; a row that names
// nothing leaves the highlight where it was.
TEST_F(MenusVentana, LaVistaResaltaElElementoDeLaFilaDeLaRejilla) {
    TFerriscaPrincipalFormulario v;
    v.resize(1000, 700);
    v.show();
    ASSERT_TRUE(v.AbreFichero(Ejemplo("nave_acero.kse", "nave.kse").string()));
    QApplication::processEvents();
    const TEntidadAnterior& marca = v.RizivOZU1->UltimaMarca;
    auto resaltado = [&] { return std::make_tuple(int{marca.Marcada}, int{marca.Tipo}, marca.Numero); };

    v.PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pNudos);
    v.RejillaNudos->SeleccionaFila(3);
    EXPECT_EQ(resaltado(), std::make_tuple(1, 1, TextoAEntero(v.RejillaNudos->Celda(1, 3))));
    EXPECT_EQ(v.RizivOZU1->EntidadMarcada, v.Estructura().NudoPorNumero(marca.Numero));

    v.PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pBarras);
    v.RejillaBarras->SeleccionaFila(2);
    EXPECT_EQ(resaltado(), std::make_tuple(1, 2, TextoAEntero(v.RejillaBarras->Celda(1, 2))));
    v.RizivOZU1->repaint();
    Captura(v, "barra_resaltada_desde_la_rejilla.png");

    // A row whose bar does not exist: the bar stays highlighted.
    v.EventosRejillaActivos = false;
    v.RejillaBarras->FijaCelda(1, 1, "999");
    v.EventosRejillaActivos = true;
    v.RejillaBarras->SeleccionaFila(1);
    EXPECT_EQ(resaltado(), std::make_tuple(1, 2, TextoAEntero(v.RejillaBarras->Celda(1, 2))));

    // A bar load drawn in the view: the one of the row, found by its values,
    // whose outline is highlighted.
    ASSERT_GT(v.RejillaCargasBarras->Filas(), 1);
    v.Accion("MostrarCargasBarrasAction")->setChecked(true);
    v.FijaHipotesisVista(TextoAEntero(v.RejillaCargasBarras->Celda(3, 2)));
    v.RizivOZU1->repaint();
    const TCuadrilatero& contorno = v.Estructura().CargaBarra(1)->Contorno;
    ASSERT_TRUE(contorno.Dibujado);
    v.PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pCargasBarras);
    v.RejillaCargasBarras->SeleccionaFila(2);
    EXPECT_EQ(std::get<1>(resaltado()), 4);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(marca.Contorno.Vertices[k].X, contorno.Vertices[k].X);
        EXPECT_EQ(marca.Contorno.Vertices[k].Y, contorno.Vertices[k].Y);
    }

    // Events off (grids being refilled): nothing follows.
    v.PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pNudos);
    v.EventosRejillaActivos = false;
    v.RejillaNudos->SeleccionaFila(1);
    v.EventosRejillaActivos = true;
    EXPECT_EQ(std::get<1>(resaltado()), 4);
}

// ---------------------------------------------------- nil coordinate, DXF

// A spatial structure whose nodes share one coordinate becomes plane on the
// user's word, the other two coordinates its X and Y; a "No" passes the
// question to the next nil coordinate.
TEST_F(MenusVentana, SuprimeCoordenadaNula) {
    struct Caso {
        const char* nombre;
        double nudos[2][3];
        std::vector<Respuesta> respuestas;
        std::vector<std::string> preguntas;
        bool espacial;
        double resultado[2][3];
    };
    const std::string x = " \xBF Desea suprimir la coordenada X ?", y = " \xBF Desea suprimir la coordenada Y ?",
                      z = " \xBF Desea suprimir la coordenada Z ?";
    const Caso casos[] = {
        {"X nula", {{2, 1, 5}, {2, 4, 7}}, {Respuesta::Si}, {x}, false, {{1, 5, 0}, {4, 7, 0}}},
        {"Y nula", {{1, 3, 5}, {4, 3, 7}}, {Respuesta::Si}, {y}, false, {{1, 5, 0}, {4, 7, 0}}},
        {"Z nula", {{1, 2, 6}, {4, 5, 6}}, {Respuesta::Si}, {z}, false, {{1, 2, 0}, {4, 5, 0}}},
        {"no", {{1, 2, 6}, {4, 5, 6}}, {Respuesta::No}, {z}, true, {{1, 2, 6}, {4, 5, 6}}},
        {"X e Y nulas, no a X", {{2, 3, 5}, {2, 3, 7}}, {Respuesta::No, Respuesta::Si}, {x, y}, false,
         {{2, 5, 0}, {2, 7, 0}}},
        {"ninguna", {{0, 0, 0}, {1, 1, 1}}, {}, {}, true, {{0, 0, 0}, {1, 1, 1}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TTodaLaEstructura e;
        e.ESTRUCTURAESPACIAL = true;
        for (const auto& p : c.nudos) {
            TNudo* n = e.AnadeNudo();
            n->X = p[0], n->Y = p[1], n->Z = p[2];
        }
        Cajas().mostradas.clear();
        Cajas().respuestas.assign(c.respuestas.begin(), c.respuestas.end());
        EXPECT_EQ(SuprimeCoordenadaNula(e), c.espacial);
        EXPECT_EQ(e.ESTRUCTURAESPACIAL, c.espacial);
        EXPECT_EQ(Textos(), c.preguntas);
        for (int i = 0; i < 2; ++i) {
            const TNudo& n = *e.Nudo(i);
            EXPECT_EQ((std::vector<double>{n.X, n.Y, n.Z}),
                      (std::vector<double>{c.resultado[i][0], c.resultado[i][1], c.resultado[i][2]}));
        }
    }
    // A plane structure and one without nodes are not asked about.
    TTodaLaEstructura plana, vacia;
    vacia.ESTRUCTURAESPACIAL = true;
    plana.AnadeNudo();
    Cajas().mostradas.clear();
    EXPECT_FALSE(SuprimeCoordenadaNula(plana));
    EXPECT_TRUE(SuprimeCoordenadaNula(vacia));
    EXPECT_TRUE(Textos().empty());
}

namespace {

// LINE entities between the given 3-D points.
std::string DibujoDXF(const std::vector<std::array<double, 6>>& lineas) {
    std::string s = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    for (const auto& l : lineas) {
        s += "0\r\nLINE\r\n8\r\n0\r\n";
        const char* codigos[] = {"10", "20", "30", "11", "21", "31"};
        for (int k = 0; k < 6; ++k) s += std::string(codigos[k]) + "\r\n" + plataforma::FormateaNumero("0.###", l[k]) + "\r\n";
    }
    return s + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

}  // namespace

// "Importar DXF" of a drawing in space: a drawing on one plane x = 2 may become
// plane; one that stays in space is offered the exchange of Y and Z.
TEST_F(MenusVentana, ImportarDXFEspacialPreguntaPorCoordenadaNulaYPorYZ) {
    pruebas::EscribeBytes(carpeta / "pared.dxf", DibujoDXF({{2, 0, 0, 2, 5, 0}, {2, 5, 0, 2, 5, 4}}));
    pruebas::EscribeBytes(carpeta / "torre.dxf", DibujoDXF({{0, 0, 0, 0, 6, 0}, {0, 6, 0, 4, 6, 3}}));
    TFerriscaPrincipalFormulario v;
    fs::path dibujo = carpeta / "pared.dxf";
    v.PideFicheroAbrir = [&](const std::string&, const std::string&, const std::string&) { return dibujo.string(); };

    Cajas().respuestas = {Respuesta::Si};
    v.Accion("DXFAction")->trigger();
    EXPECT_EQ(Textos(), (std::vector<std::string>{" \xBF Desea suprimir la coordenada X ?"}));
    EXPECT_FALSE(v.Estructura().ESTRUCTURAESPACIAL);
    ASSERT_EQ(v.Estructura().TotalNudos(), 3);
    for (const auto& n : v.Estructura().Nudos) EXPECT_EQ(n->Z, 0);
    // The drawing's Z is the model's Y (and its Y the model's Z): what stays of y and z.
    EXPECT_EQ(v.Estructura().MaxX(), 4);
    EXPECT_EQ(v.Estructura().MaxY(), 5);

    // In space: "No" keeps the coordinates, "Sí" exchanges Y and Z before the grids are filled.
    dibujo = carpeta / "torre.dxf";
    for (Respuesta r : {Respuesta::No, Respuesta::Si}) {
        Cajas().mostradas.clear();
        Cajas().respuestas = {r};
        v.NuevaEstructura();
        v.Accion("DXFAction")->setEnabled(true);
        v.Accion("DXFAction")->trigger();
        EXPECT_EQ(Textos(), (std::vector<std::string>{"\xBF Cambiar -y- por -z- ?"}));
        EXPECT_TRUE(v.Estructura().ESTRUCTURAESPACIAL);
        ASSERT_EQ(v.Estructura().TotalNudos(), 3);
        // The drawing's height 3 (its z) is the model's Y unless exchanged.
        EXPECT_EQ(v.Estructura().MaxY(), r == Respuesta::Si ? 6 : 3);
        EXPECT_EQ(v.Estructura().MaxZ(), r == Respuesta::Si ? 3 : 6);
        double zGrid = 0;
        for (int f = 1; f <= v.RejillaNudos->Filas(); ++f) zGrid = std::max<double>(zGrid, TextoAReal(v.RejillaNudos->Celda(4, f)));
        EXPECT_EQ(zGrid, r == Respuesta::Si ? 3 : 6);
    }
}
