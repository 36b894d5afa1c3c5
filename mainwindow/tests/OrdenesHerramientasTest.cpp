// The main window's tool commands without the engine: the commands still
// waiting for their window, the frames dialog and the frames file it writes,
// the refusals of the plan and drawing commands, the schematic window and the
// combination builder from the menu.
#include "drawings/schematic/ventanas/Trazel2F.h"
#include "mainwindow/Consejos.h"
#include "mainwindow/ComprobacionesModelo.h"
#include "mainwindow/DialogosVentana.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/OrdenesPendientes.h"
#include "mainwindow/PeticionPorticosF.h"
#include "mainwindow/tests/CarpetaPrueba.h"

#include "model/Configuracion.h"
#include "model/Registro.h"
#include "platform/base/HuellaFichero.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"
#include "platform/base/tests/ServidorPrueba.h"
#include "platform/ui/NotificadorQt.h"
#include "platform/ui/Rejilla.h"
#include "platform/ui/Texto.h"
#include "platform/ui/DialogoFichero.h"
#include "viewer/DialogosKSE.h"
#include "viewer/FiltroDinamico.h"
#include "viewer/RizivOZU.h"

#include <gtest/gtest.h>

#include <QtGui/QCloseEvent>

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QMenuBar>

#include <filesystem>
#include <algorithm>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

plataforma::NotificadorQt& Cajas() { return static_cast<plataforma::NotificadorQt&>(plataforma::Notificacion()); }

using pruebas_ventana::Captura;

class OrdenesHerramientas : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        carpeta = pruebas::CarpetaTemporal() / ("herramientas" + std::to_string(++n));
        fs::remove_all(carpeta);
        fs::create_directories(carpeta / "proyectos");
        DISPBBB d;
        d.SUBTAB = pruebas_ventana::TablasDePrueba();
        d.SUBPOM = (carpeta / "proyectos").string() + "/";
        d.SUBNUM = (carpeta / "PROYEC").string();  // the project title a save writes
        d.Graba();
        Cajas().mostradas.clear();
        Cajas().respuestas.clear();
        tablas = std::make_unique<TTodasLasTablas>(std::string(TABLAS_PROGRAMA) + "/");
        tablas->BuscaTablas();
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> t;
        for (const auto& c : Cajas().mostradas) t.push_back(plataforma::DeQString(c.texto));
        return t;
    }
    bool Mostrado(const std::string& texto) const {
        for (const std::string& t : Textos())
            if (t == texto) return true;
        return false;
    }
    // A copy of the steel hall among the test's files.
    fs::path Nave(const char* nombre = "nave.kse") {
        const fs::path f = carpeta / nombre;
        fs::copy_file(fs::path(EJEMPLOS) / "nave_acero.kse", f, fs::copy_options::overwrite_existing);
        return f;
    }

    fs::path carpeta;
    std::unique_ptr<TTodasLasTablas> tablas;
};

// Every command whose window is not built gives that table's one message;
// the table names only actions the window has (or the viewer routine).
TEST_F(OrdenesHerramientas, LasOrdenesSinVentanaLoDicenConUnMensaje) {
    TFerriscaPrincipalFormulario v;
    std::set<std::string> enMenus;
    for (QAction* m : v.menuBar()->actions())
        if (m->menu()) {
            for (QAction* a : m->menu()->actions()) enMenus.insert(a->objectName().toStdString());
            if (m->text() == "&Herramientas") {
                m->menu()->popup(QPoint(100, 100));
                Captura(*m->menu(), "menu_herramientas.png");
                m->menu()->hide();
            }
        }
    for (const OrdenPendiente& o : OrdenesPendientes()) {
        SCOPED_TRACE(o.accion);
        if (std::string(o.accion) == "VisualizaDXF") continue;
        ASSERT_NE(v.Acciones.find(o.accion), v.Acciones.end());
        EXPECT_TRUE(enMenus.count(o.accion)) << "sin menú";
        Cajas().mostradas.clear();
        QAction* a = v.Accion(o.accion);
        a->setEnabled(true);
        a->trigger();
        ASSERT_EQ(Textos().size(), 1u);
        EXPECT_EQ(Textos()[0], TextoNoDisponible(o.ventana));
        EXPECT_TRUE(Textos()[0].ends_with(" todavía no está disponible en esta versión."));
    }
}

// The frames file of the hall's plans, line by line as the engine reads it.
TEST(FicheroPorticos, TresLineasDeNumeros) {
    DatosPorticosPlanta d;
    d.numeroPorticos = 10;
    d.separacionPorticos = 5;
    d.tablaCorreas = 3;
    d.tamanoCorreas = 4;
    d.separacionCorreas = 1.6f;
    d.anchoVigaAtado = 40;
    EXPECT_EQ(LineasFicheroPorticos(d), (std::vector<std::string>{"18,19,20,10,5", "3,4,1.6", "40"}));
    d.separacionPorticos = 4.5f;
    EXPECT_EQ(LineasFicheroPorticos(d)[0], "18,19,20,10,4.5");
    EXPECT_EQ(NombreModeloPortico(19), "DATOS19.kse");
}

// The frames dialog answered by script: "Aceptar" writes PORTICOS and the
// three frame models into the projects folder and keeps the answers, which
// the next dialog shows again.
TEST_F(OrdenesHerramientas, ElDialogoDePorticosEscribeLaNave) {
    const fs::path nave = Nave();
    const fs::path proyectos = carpeta / "proyectos";
    {
        TPeticionPorticosPlantaCubiertaFormulario d(*tablas, nullptr, nullptr);
        d.EligeFicheroKSE = [&](int) { return nave.string(); };
        for (int tag = 1; tag <= 3; ++tag) d.Button1Click(tag);
        EXPECT_EQ(d.PorticoEdit[1]->text().toStdString(), nave.string());
        ASSERT_NE(d.RizivOZU[2]->Estructura(), nullptr);
        EXPECT_EQ(d.RizivOZU[2]->Estructura()->TotalNudos(), 5);
        plataforma::Rejilla* r = d.RejillaPorticosPlantaCubierta;
        r->FijaCelda(2, 1, "10");
        r->FijaCelda(2, 2, "5");
        r->FijaCeldaCodigo(2, 3, 3);
        r->FijaCeldaCodigo(2, 4, 4);
        r->FijaCelda(2, 5, "1,6");  // the comma of the user's numbers
        r->FijaCelda(2, 6, "40");
        Captura(d, "dialogo_porticos.png");
        d.OKBtn->click();
        EXPECT_EQ(d.Resultado(), plataforma::mrOk) << (Textos().empty() ? "" : Textos().back());
    }
    // The three lines of numbers, then one line per model: its size and mark
    // as written, and the name of the structure file it came from.
    const std::string porticos = pruebas::LeeBytes(proyectos / "PORTICOS");
    EXPECT_TRUE(porticos.starts_with("18,19,20,10,5\r\n3,4,1.6\r\n40\r\n")) << porticos;
    std::string modelos;
    for (int m : kModelosPorticos) {
        TTodaLaEstructura e;
        ASSERT_EQ(e.LeeFichero(proyectos / NombreModeloPortico(m)), 0) << m;
        EXPECT_EQ(e.TotalBarras(), 4);
        const std::string bytes = pruebas::LeeBytes(proyectos / NombreModeloPortico(m));
        modelos += "MODELO," + std::to_string(m) + "," + std::to_string(bytes.size()) + "," +
                   std::to_string(plataforma::HuellaContenido(bytes)) + ",nave\r\n";
    }
    EXPECT_EQ(porticos.substr(porticos.find("MODELO")), modelos);
    std::string valor;
    ASSERT_EQ(LeeConfiguracion("Portico3", valor), 0);
    EXPECT_EQ(valor, nave.string());
    TPeticionPorticosPlantaCubiertaFormulario otra(*tablas, nullptr, nullptr);
    EXPECT_EQ(otra.PorticoEdit[0]->text().toStdString(), nave.string());
    EXPECT_EQ(otra.RejillaPorticosPlantaCubierta->Celda(2, 1), "10");
    EXPECT_EQ(otra.RejillaPorticosPlantaCubierta->Codigo(2, 4), 4);
    EXPECT_EQ(otra.RejillaPorticosPlantaCubierta->Celda(2, 6), "40");
}

// What cannot make a plan keeps the dialog open and writes nothing.
TEST_F(OrdenesHerramientas, SinPorticoONumeroNoSeEscribeNada) {
    const fs::path nave = Nave();
    struct Caso {
        int porticos;  // frames given, from the first
        const char* numero;
        const char* mensaje;
    };
    const Caso casos[] = {
        {2, "10", "Falta la estructura del P\xF3rtico Final: elija un fichero KSE de un p\xF3rtico plano con el bot\xF3n \"...\"."},
        {3, "0", "El n\xFAmero de p\xF3rticos debe estar entre 1 y 250."},
        {3, "251", "El n\xFAmero de p\xF3rticos debe estar entre 1 y 250."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        Cajas().mostradas.clear();
        TPeticionPorticosPlantaCubiertaFormulario d(*tablas, nullptr, nullptr);
        for (int tag = 1; tag <= 3; ++tag) d.AsignaPortico(tag, tag <= c.porticos ? nave.string() : carpeta.string() + "/no.kse");
        d.RejillaPorticosPlantaCubierta->FijaCelda(2, 1, c.numero);
        d.OKBtn->click();
        EXPECT_EQ(d.Resultado(), plataforma::mrNone);
        EXPECT_TRUE(Mostrado(c.mensaje)) << (Textos().empty() ? "" : Textos().back());
        EXPECT_FALSE(fs::exists(carpeta / "proyectos" / "PORTICOS"));
    }
}

// The frames start with the open structure unless the stored ones were given
// for it: a set given for another hall in the same folder (its frames, 20 m)
// is not the open hall's.
TEST_F(OrdenesHerramientas, LosPorticosEmpiezanPorLaEstructuraAbierta) {
    const fs::path abierta = Nave("abierta.kse");
    const fs::path hastial = Nave("hastial.kse");
    const fs::path otraNave = Nave("otra_nave.kse");
    fs::create_directories(carpeta / "otra");
    const fs::path ajena = carpeta / "otra" / "ajena.kse";
    fs::copy_file(abierta, ajena, fs::copy_options::overwrite_existing);
    // The stored answers say 3 frames; the hall's own data, 7.
    struct Caso {
        const char* que;
        std::string guardado, para, esperado, numero;
    };
    const Caso casos[] = {
        {"nada guardado", "", "", abierta.string(), "7"},
        {"dados para la abierta", hastial.string(), abierta.string(), hastial.string(), "3"},
        {"dados para otra nave de la carpeta", hastial.string(), otraNave.string(), abierta.string(), "7"},
        {"dados sin decir para qu\xC3\xA9 nave", hastial.string(), "", abierta.string(), "7"},
        {"dados sin decir para qu\xC3\xA9 nave, la abierta", abierta.string(), "", abierta.string(), "3"},
        {"dados para la abierta, ya no existe", (carpeta / "borrado.kse").string(), abierta.string(), abierta.string(), "3"},
    };
    GrabaConfiguracion("NumeroPorticos", "3");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        for (int i = 1; i <= 3; ++i) GrabaConfiguracion("Portico" + std::to_string(i), c.guardado);
        GrabaConfiguracion("NaveDePorticos", c.para);
        TPeticionPorticosPlantaCubiertaFormulario d(*tablas, nullptr, nullptr, abierta.string());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(d.PorticoEdit[i]->text().toStdString(), c.esperado) << i;
            ASSERT_NE(d.RizivOZU[i]->Estructura(), nullptr);
            EXPECT_EQ(d.RizivOZU[i]->Estructura()->TotalNudos(), 5);
        }
        EXPECT_EQ(d.RejillaPorticosPlantaCubierta->Celda(2, 1), c.numero);
    }
    // Without an open structure the stored frames are shown as they are.
    GrabaConfiguracion("Portico1", ajena.string());
    TPeticionPorticosPlantaCubiertaFormulario d(*tablas, nullptr, nullptr);
    EXPECT_EQ(d.PorticoEdit[0]->text().toStdString(), ajena.string());
}

// A hall the dialog was not given for starts from its own hall data, not from
// the numbers of the last plan (another hall's) nor from nothing: the steel
// hall's engine data say 6 bays of 5 m (7 frames), purlins of table 12 at
// 1.5 m; climatic actions, when given, say it instead (8 bays over 40 m). "Aceptar"
// then keeps that the answers were given for this hall.
TEST_F(OrdenesHerramientas, LaPlantaEmpiezaPorLosDatosDeLaNaveAbierta) {
    const fs::path nave = Nave("nave16.kse");
    GrabaConfiguracion("NumeroPorticos", "3");
    GrabaConfiguracion("SeparacionPorticos", "9");
    GrabaConfiguracion("NaveDePorticos", (carpeta / "nave_acero.kse").string());
    {
        TPeticionPorticosPlantaCubiertaFormulario d(*tablas, nullptr, nullptr, nave.string());
        plataforma::Rejilla* r = d.RejillaPorticosPlantaCubierta;
        EXPECT_EQ(r->Celda(2, 1), "7");
        EXPECT_EQ(r->Celda(2, 2), "5");
        EXPECT_EQ(r->Codigo(2, 3), 12);
        EXPECT_EQ(r->Celda(2, 4), "");  // the engine's hall data name no purlin size
        EXPECT_EQ(r->Celda(2, 5), "1.5");
        Captura(d, "dialogo_porticos_nave_abierta.png");
        r->FijaCeldaCodigo(2, 3, 3);
        r->FijaCeldaCodigo(2, 4, 4);
        r->FijaCelda(2, 6, "40");
        d.OKBtn->click();
        EXPECT_EQ(d.Resultado(), plataforma::mrOk) << (Textos().empty() ? "" : Textos().back());
    }
    std::string valor;
    ASSERT_EQ(LeeConfiguracion("NaveDePorticos", valor), 0);
    EXPECT_EQ(valor, nave.string());

    TTodaLaEstructura e;
    ASSERT_EQ(e.LeeFichero(nave), 0);
    e.AccionesClimaticas->EXISTECORREA = true;
    e.AccionesClimaticas->TAMANOVALIDO = 2;
    const std::optional<DatosPorticosPlanta> d = DatosNave(e);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->numeroPorticos, 9);
    EXPECT_FLOAT_EQ(d->separacionPorticos, 5);
    EXPECT_EQ(d->tablaCorreas, 60);
    EXPECT_EQ(d->tamanoCorreas, 2);
    EXPECT_FLOAT_EQ(d->separacionCorreas, 1);
    e.AccionesClimaticas->EXISTECORREA = false;
    e.DatosNaves.Inicializa();
    EXPECT_FALSE(DatosNave(e));
}

// A purlin size the table does not hold is refused, never replaced: the
// cell keeps what was typed, the code stays, "Aceptar" writes nothing. A name
// the list holds in other letter case is taken with the list's spelling; a
// number cell holding text is refused as well.
TEST_F(OrdenesHerramientas, UnTamanoDeCorreaFueraDeLaListaSeRechaza) {
    const fs::path nave = Nave();
    TPeticionPorticosPlantaCubiertaFormulario d(*tablas, nullptr, nullptr, nave.string());
    plataforma::Rejilla* r = d.RejillaPorticosPlantaCubierta;
    const TTablaPerfil* t = tablas->Tabla(0);
    r->EditaCelda(2, 3, r->ListaDe(2, 3)[0].Texto);
    ASSERT_EQ(r->Codigo(2, 3), t->Datos.NumeroTabla);
    ASSERT_GE(r->ListaDe(2, 4).size(), 4u);
    r->FijaCeldaCodigo(2, 4, 3);
    for (const auto& [fila, valor] : {std::pair{1, "6"}, {2, "5"}, {5, "1,5"}, {6, "40"}}) r->FijaCelda(2, fila, valor);

    for (const plataforma::ElementoLista& e : r->ListaDe(2, 4)) ASSERT_NE(plataforma::AMayusculas(e.Texto), "IPE-120");
    r->EditaCelda(2, 4, "IPE-120");
    const std::string queja = "\"IPE-120\" no est\xE1 en la lista de Tama\xF1o de la correa: elija uno de los tama\xF1os de la tabla elegida.";
    EXPECT_TRUE(Mostrado(queja)) << (Textos().empty() ? "" : Textos().back());
    EXPECT_EQ(r->Celda(2, 4), "IPE-120");
    EXPECT_EQ(r->Codigo(2, 4), 3);
    Cajas().mostradas.clear();
    d.OKBtn->click();
    EXPECT_EQ(d.Resultado(), plataforma::mrNone);
    EXPECT_TRUE(Mostrado(queja));
    EXPECT_FALSE(fs::exists(carpeta / "proyectos" / "PORTICOS"));

    const std::string nombre = r->ListaDe(2, 4)[2].Texto;
    std::string minusculas = nombre;
    for (char& c : minusculas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    r->EditaCelda(2, 4, " " + minusculas);
    EXPECT_EQ(r->Celda(2, 4), nombre);
    EXPECT_EQ(r->Codigo(2, 4), r->ListaDe(2, 4)[2].Codigo);

    Cajas().mostradas.clear();
    r->FijaCelda(2, 2, "cinco");
    d.OKBtn->click();
    EXPECT_EQ(d.Resultado(), plataforma::mrNone);
    EXPECT_TRUE(Mostrado("\"Separaci\xF3n de p\xF3rticos\" debe ser un n\xFAmero no negativo: \"cinco\"."))
        << (Textos().empty() ? "" : Textos().back());
    r->FijaCelda(2, 2, "5");
    d.OKBtn->click();
    EXPECT_EQ(d.Resultado(), plataforma::mrOk) << (Textos().empty() ? "" : Textos().back());
    std::string valor;
    ASSERT_EQ(LeeConfiguracion("TamanoCorreas", valor), 0);
    EXPECT_EQ(valor, std::to_string(r->ListaDe(2, 4)[2].Codigo));
}

// Changing the purlin table offers that table's sections and empties the size.
TEST_F(OrdenesHerramientas, OtraTablaDeCorreasVaciaElTamano) {
    ASSERT_GE(tablas->TotalTablas(), 2);
    TPeticionPorticosPlantaCubiertaFormulario d(*tablas, nullptr, nullptr);
    plataforma::Rejilla* r = d.RejillaPorticosPlantaCubierta;
    const TTablaPerfil* a = tablas->Tabla(0);
    const TTablaPerfil* b = tablas->Tabla(1);
    r->FijaCeldaCodigo(2, 3, a->Datos.NumeroTabla);
    d.RejillaPorticosPlantaCubiertaComboRollUp(2, 3);
    r->FijaCeldaCodigo(2, 4, 2);
    r->EditaCelda(2, 3, r->ListaDe(2, 3)[1].Texto);  // the user picks the second table
    EXPECT_EQ(r->Codigo(2, 3), b->Datos.NumeroTabla);
    EXPECT_EQ(r->Celda(2, 4), "");
    ASSERT_EQ(static_cast<int>(r->ListaDe(2, 4).size()), b->NumeroPerfiles);
    EXPECT_EQ(r->ListaDe(2, 4)[0].Texto, Recorta(b->NombrePerfil[0]));
}

// The plans and drawings are named after the structure file: an unnamed one
// is refused before any dialog; the node drawing is for plane structures.
TEST_F(OrdenesHerramientas, PlanosYAlzadoPidenUnaEstructuraConNombre) {
    TFerriscaPrincipalFormulario v;
    int dialogos = 0;
    v.MuestraFormulario = [&](plataforma::Formulario&) { return ++dialogos, static_cast<int>(plataforma::mrCancel); };
    for (const char* a : {"PlantaDeCubiertaAction", "PlantaDeCimentacionAction", "CargasNormaMotorAction"}) {
        SCOPED_TRACE(a);
        Cajas().mostradas.clear();
        v.Accion(a)->setEnabled(true);
        v.Accion(a)->trigger();
        EXPECT_EQ(Textos(), std::vector<std::string>{"Debe guardar la estructura con un nombre"});
    }
    EXPECT_EQ(dialogos, 0);
    ASSERT_TRUE(v.AbreFichero(Nave().string()));
    v.Estructura().ESTRUCTURAESPACIAL = true;
    v.ActualizaAcciones();
    EXPECT_FALSE(v.Accion("AlzadoEstructuraAction")->isEnabled());
    EXPECT_FALSE(v.Accion("CargasNormaMotorAction")->isEnabled());
    Cajas().mostradas.clear();
    v.AlzadoEstructuraActionExecute();
    v.CargasNormaMotorActionExecute();
    EXPECT_EQ(Textos(), (std::vector<std::string>(2, "Esta opci\xF3n s\xF3lo es v\xE1lida en estructuras planas")));
}

// "Visualizar Gráficamente Resultados", in the results menu, draws the node
// details as "Alzado de la Estructura" does and hands the drawing to QuillarW
// without the question "Visualizar fichero …" that "Alzado" asks.
TEST_F(OrdenesHerramientas, VisualizarGraficamenteResultadosMuestraElAlzadoSinPreguntar) {
    TFerriscaPrincipalFormulario v;
    QAction* accion = v.Accion("VisualizarGraficamenteResultadosAction");
    EXPECT_EQ(plataforma::DeQString(accion->text()), "Visualizar Gr\xE1" "ficamente Resultados");
    bool enResultados = false;
    for (QAction* m : v.menuBar()->actions())
        if (m->menu() && m->text() == "&Resultados") {
            enResultados = m->menu()->actions().contains(accion);
            m->menu()->popup(QPoint(100, 100));
            Captura(*m->menu(), "menu_resultados.png");
            m->menu()->hide();
        }
    EXPECT_TRUE(enResultados);
    // A QuillarW that notes the drawing it was given.
    const fs::path programas = carpeta / "programas";
    fs::create_directories(programas);
    const fs::path anotado = carpeta / "quillarw.txt";
    pruebas::EscribeBytes(programas / "quillarw", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + anotado.string() + "'\n");
    fs::permissions(programas / "quillarw", fs::perms::owner_all);
    v.CarpetasEjecutables = {programas.string() + "/", ""};
    const fs::path nave = Nave();
    ASSERT_TRUE(v.AbreFichero(nave.string()));
    v.ActualizaAcciones();
    ASSERT_TRUE(accion->isEnabled());
    Cajas().mostradas.clear();
    Cajas().respuestas.clear();
    accion->trigger();
    const fs::path dibujo = carpeta / "nave.dxf";
    ASSERT_TRUE(fs::exists(dibujo)) << ::testing::PrintToString(Textos());
    EXPECT_TRUE(Textos().empty()) << ::testing::PrintToString(Textos());
    EXPECT_EQ(pruebas::LeeBytes(anotado), dibujo.string() + "\n");

    // "Alzado de la Estructura" asks first; "No" starts nothing.
    fs::remove(anotado);
    Cajas().respuestas = {plataforma::Respuesta::No};
    v.Accion("AlzadoEstructuraAction")->trigger();
    EXPECT_TRUE(Mostrado("Visualizar fichero nave.dxf")) << ::testing::PrintToString(Textos());
    EXPECT_FALSE(fs::exists(anotado));
    // Like "Alzado", for plane structures only.
    v.Estructura().ESTRUCTURAESPACIAL = true;
    v.ActualizaAcciones();
    EXPECT_FALSE(accion->isEnabled());
}

// While QuillarW shows a drawing the main window waits, and says so: the
// hourglass, and the status line "Esperando a que se cierre QuillarW". What
// the user types or clicks meanwhile is dropped, not replayed once QuillarW
// closes: Ctrl+A adds no row, a click on a node selects nothing.
TEST_F(OrdenesHerramientas, MientrasQuillarWEstaAbiertoLaVentanaEsperaSinTomarEntrada) {
    TFerriscaPrincipalFormulario v;
    v.resize(1000, 700);
    v.show();
    const fs::path programas = carpeta / "programas";
    fs::create_directories(programas);
    const fs::path abierto = carpeta / "abierto";
    // A QuillarW the test closes: it ends when told to.
    pruebas::EscribeBytes(programas / "quillarw",
                          "#!/bin/sh\n: > '" + abierto.string() + "'\nwhile [ -e '" + abierto.string() + "' ]; do sleep 0.05; done\n");
    fs::permissions(programas / "quillarw", fs::perms::owner_all);
    v.CarpetasEjecutables = {programas.string() + "/", ""};
    ASSERT_TRUE(v.AbreFichero(Nave().string()));
    v.PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pNudos);
    QApplication::processEvents();
    const int filas = v.RejillaNudos->Filas();
    v.RejillaNudos->setCurrentIndex(v.RejillaNudos->model()->index(0, 0));
    const TNudo* nudo = v.Estructura().NudoPorNumero(2);
    ASSERT_NE(nudo, nullptr);
    v.RizivOZU1->repaint();
    TPunto p = TPunto::Con(nudo->X, nudo->Y, 0), pantalla;
    ConviertePuntoAPantalla(v.RizivOZU1->DaLimitesZoom(), p, pantalla, v.RizivOZU1->DaRectanguloCliente());
    std::string estado;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    bool tecleado = false, dialogoCerrado = false;
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        if (tecleado || !fs::exists(abierto)) return;
        tecleado = true;
        estado = v.BarraEstado->TextoPanel(0);
        if (const QCursor* c = QGuiApplication::overrideCursor()) cursor = c->shape();
        // The user, at the main window while QuillarW is open.
        QCoreApplication::postEvent(&v, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier));
        const QPointF punto(p.X, p.Y);
        for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(v.RizivOZU1, new QMouseEvent(t, punto, v.RizivOZU1->mapToGlobal(punto), Qt::LeftButton,
                                                                     t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                                     Qt::NoModifier));
        // QuillarW closes once those are waiting in the queue.
        QTimer::singleShot(200, [&] { fs::remove(abierto); });
        // A window opened meanwhile (a tip a timer shows) takes its keys as usual.
        QTimer::singleShot(0, [&] {
            QDialog d(&v);
            QTimer::singleShot(50, &d, [&] { QCoreApplication::postEvent(&d, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier)); });
            dialogoCerrado = d.exec() == QDialog::Rejected;
        });
    });
    usuario.start(20);
    Cajas().mostradas.clear();
    v.VisualizaDXF((carpeta / "nave.dxf").string(), false);
    usuario.stop();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_TRUE(tecleado);
    EXPECT_TRUE(dialogoCerrado);
    EXPECT_EQ(estado, "Esperando a que se cierre QuillarW");
    EXPECT_EQ(cursor, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_NE(v.BarraEstado->TextoPanel(0), estado);
    EXPECT_EQ(v.RejillaNudos->Filas(), filas) << "Ctrl+A tecleado mientras esperaba";
    EXPECT_EQ(v.RejillaNudos->currentIndex().row(), 0) << "clic en el nudo mientras esperaba";
    EXPECT_TRUE(Cajas().mostradas.empty());
}

// The node drawing of a structure nobody edited leaves nothing to save:
// closing the window afterwards asks no question.
TEST_F(OrdenesHerramientas, ElAlzadoSinCambiosNoPideGuardar) {
    for (const char* ejemplo : {"nave_acero.kse", "cercha_acero.kse", "portico_madera.kse"}) {
        SCOPED_TRACE(ejemplo);
        const fs::path f = carpeta / ejemplo;
        fs::copy_file(fs::path(EJEMPLOS) / ejemplo, f, fs::copy_options::overwrite_existing);
        TFerriscaPrincipalFormulario v;
        ASSERT_TRUE(v.AbreFichero(f.string()));
        Cajas().mostradas.clear();
        Cajas().respuestas = {plataforma::Respuesta::No};  // "Visualizar fichero …": no
        v.AlzadoEstructuraActionExecute();
        ASSERT_TRUE(fs::exists(fs::path(f).replace_extension(".dxf"))) << (Textos().empty() ? "" : Textos().back());
        Cajas().mostradas.clear();
        Cajas().respuestas = {plataforma::Respuesta::Cancelar};
        QCloseEvent e;
        QApplication::sendEvent(&v, &e);
        EXPECT_TRUE(e.isAccepted());
        EXPECT_TRUE(Textos().empty()) << Textos().front();
    }
}

// "Esquema de la Estructura y Cargas" shows the schematic window on the
// structure the window holds; its DXF is written only when asked for, named
// by the user even in a folder whose name has a dot and a quote.
TEST_F(OrdenesHerramientas, ElEsquemaSeMuestraYSuDXFSeGrabaAPeticion) {
    const fs::path obra = carpeta / "obra.v1 \"a\"";
    fs::create_directories(obra);
    fs::copy_file(Nave(), obra / "nave acero.kse");
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero((obra / "nave acero.kse").string()));
    v.ActualizaAcciones();
    ASSERT_TRUE(v.Accion("EsquemaDeLaEstructurayCargasAction")->isEnabled());
    int nudos = -1;
    std::string titulo;
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        auto* t = dynamic_cast<TTrazel2Formulario*>(&f);
        EXPECT_NE(t, nullptr);
        if (!t) return 0;
        nudos = t->Esquema.Estructura ? t->Esquema.Estructura->TotalNudos() : -1;
        titulo = t->Titulo();
        t->resize(900, 600);
        Captura(*t, "esquema_estructura.png");
        t->EligeFicheroDXF = [&] { return (obra / "esquema.dxf").string(); };
        t->DXFAction->trigger();
        return 2;
    };
    v.Accion("EsquemaDeLaEstructurayCargasAction")->trigger();
    EXPECT_EQ(nudos, 5);
    EXPECT_FALSE(titulo.empty());
    // Nothing beside the structure unless asked.
    EXPECT_FALSE(fs::exists(obra / "nave aceroEsquema.dxf"));
    ASSERT_TRUE(fs::exists(obra / "esquema.dxf")) << (Textos().empty() ? "" : Textos().back());
    EXPECT_NE(pruebas::LeeBytes(obra / "esquema.dxf").find("ENTITIES"), std::string::npos);
}

// The combination builder from the menu, with its question answered.
TEST_F(OrdenesHerramientas, GenerarCombinacionesDesdeElMenu) {
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(Nave().string()));
    v.ActualizaAcciones();
    ASSERT_TRUE(v.Accion("GeneraCombinacionesAction")->isEnabled());
    Cajas().respuestas = {plataforma::Respuesta::No};
    const int antes = v.Estructura().Combinaciones.Tabla.NumeroCombinaciones;
    v.Accion("GeneraCombinacionesAction")->trigger();
    EXPECT_EQ(v.Estructura().Combinaciones.Tabla.NumeroCombinaciones, antes);
    Cajas().respuestas = {plataforma::Respuesta::Si};
    v.Accion("GeneraCombinacionesAction")->trigger();
    // Permanent, snow and the wind from either side in code mode: the permanent load alone, the three
    // variable cases leading alone, snow leading with each wind and each wind leading with the snow (the
    // two winds never together), the three with the permanent load favourable: 1 + 3 + 4 + 3.
    EXPECT_EQ(v.Estructura().Combinaciones.Tabla.NumeroCombinaciones, 11);
    EXPECT_EQ(v.RejillaCombinaciones->Filas(), 11);
    const TCombinacionHipotesisBasica& t = v.Estructura().Combinaciones.Tabla;
    for (int c = 1; c <= 11; ++c) EXPECT_FALSE(t.Coeficiente(c, 3) != 0 && t.Coeficiente(c, 4) != 0) << c;
}

}  // namespace

// ------------------------------------------------------------ small dialogs

namespace {

using plataforma::Respuesta;

TEST(DialogosVentana, CoaccionesSegunPlanaOEspacial) {
    struct Caso {
        bool espacial;
        int tag;
        int codigo;  // -1: the button is not offered
    };
    const Caso casos[] = {{false, 0, 0},     {false, 111, 111},       {false, 110, 110}, {false, 10, 10},
                          {false, 100, 100}, {true, 0, 0},            {true, 111, 111111},
                          {true, 110, 111000}, {true, 10, -1},         {true, 100, -1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.espacial) + " " + std::to_string(c.tag));
        TTodaLaEstructura e;
        e.ESTRUCTURAESPACIAL = c.espacial;
        TPeticionCoaccionFormulario f(nullptr, e);
        EXPECT_EQ(f.Codigo, -1);
        QToolButton* boton = nullptr;
        int ofrecidos = 0;
        for (QToolButton* b : f.ToolButton) {
            ofrecidos += !b->isHidden();
            if (b->property("Etiqueta").toInt() == c.tag) boton = b;
        }
        EXPECT_EQ(ofrecidos, c.espacial ? 3 : 5);
        if (c.tag == 0) Captura(f, c.espacial ? "coacciones_espacial.png" : "coacciones_plana.png");
        ASSERT_NE(boton, nullptr);
        EXPECT_EQ(boton->isHidden(), c.codigo < 0);
        if (c.codigo < 0) continue;
        boton->click();
        EXPECT_EQ(f.Codigo, c.codigo);
        EXPECT_EQ(f.Resultado(), plataforma::mrOk);
    }
    TTodaLaEstructura e;
    TPeticionCoaccionFormulario f(nullptr, e);
    f.ToolButton1MouseMove(10);
    EXPECT_EQ(plataforma::DeQString(f.Panel1->text()), "Deslizadera horizontal");
}

// "12,5" is 12.5 degrees: the comma is a decimal mark as everywhere in the
// window (the reading that stopped at the comma gave 12).
TEST(DialogosVentana, TemperaturaConComaYSinNumero) {
    struct Caso {
        const char* grados;
        const char* hipotesis;
        float GRADOS;
        int HIPOTESIS;
    };
    for (const Caso& c : {Caso{"12,5", "3", 12.5f, 3}, Caso{"-7.25", "12", -7.25f, 12}, Caso{"abc", "", 0, 0}}) {
        SCOPED_TRACE(c.grados);
        TTodaLaEstructura e;
        e.Temperatura.GRADOS = -3.7f;
        e.Temperatura.HIPOTESIS = 2;
        TVariacionUniformeTemperaturaFormulario f(nullptr, e);
        EXPECT_EQ(f.TemperaturawwDBSpinEdit->text().toStdString(), "-3");
        EXPECT_EQ(f.HipotesiswwDBSpinEdit->text().toStdString(), "2");
        f.TemperaturawwDBSpinEdit->setText(c.grados);
        f.HipotesiswwDBSpinEdit->setText(c.hipotesis);
        f.CancelBtn->click();
        EXPECT_FLOAT_EQ(e.Temperatura.GRADOS, -3.7f);
        TVariacionUniformeTemperaturaFormulario g(nullptr, e);
        g.TemperaturawwDBSpinEdit->setText(c.grados);
        g.HipotesiswwDBSpinEdit->setText(c.hipotesis);
        Captura(g, "temperatura.png");
        g.OKBtn->click();
        EXPECT_EQ(g.Resultado(), plataforma::mrOk);
        EXPECT_FLOAT_EQ(e.Temperatura.GRADOS, c.GRADOS);
        EXPECT_EQ(e.Temperatura.HIPOTESIS, c.HIPOTESIS);
    }
}

TEST(DialogosVentana, SeleccionDeListados) {
    TTodaLaEstructura plana, espacial;
    espacial.ESTRUCTURAESPACIAL = true;
    auto visibles = [](const TPeticionListadosFormulario& f) {
        int n = 0;
        for (const QCheckBox* c : f.CheckBoxListado) n += !c->isHidden();
        return n;
    };
    {
        TPeticionListadosFormulario f(nullptr, "", plana);
        EXPECT_EQ(visibles(f), 17);
        f.SiTodosButton->click();
        Captura(f, "seleccion_listados.png");
        f.OKBtn->click();
        EXPECT_EQ(f.Seleccion, "SSSSSSSSSSSSSSSNSSNNNNNNNN");
        EXPECT_EQ(f.Resultado(), plataforma::mrOk);
    }
    {
        TPeticionListadosFormulario f(nullptr, "SSSSSSSSSSSSSSSSSS", espacial);
        EXPECT_EQ(visibles(f), 13);
        EXPECT_EQ(plataforma::DeQString(f.CheckBoxListado[3]->text()), "- CARGAS EN NUDOS");
        f.OKBtn->click();
        EXPECT_EQ(f.Seleccion, "SSSSSSSSSSSSSNNNNNNNNNNNNN");
        f.NoTodosButton->click();
        f.OKBtn->click();
        EXPECT_EQ(f.Seleccion, std::string(26, 'N'));
    }
    {
        // A short text checks only the boxes it covers.
        TPeticionListadosFormulario f(nullptr, "SNS", plana);
        EXPECT_TRUE(f.CheckBoxListado[0]->isChecked());
        EXPECT_FALSE(f.CheckBoxListado[1]->isChecked());
        EXPECT_TRUE(f.CheckBoxListado[2]->isChecked());
        EXPECT_FALSE(f.CheckBoxListado[3]->isChecked());
    }
}

// The grids show numbers rounded (three decimals, units of the user); reading
// them back, for a unit change, a calculation or a save, gives the structure's
// own values for every cell the user left alone, and an edited cell as typed.
TEST_F(OrdenesHerramientas, LasRejillasNoRedondeanLoQueElUsuarioNoToco) {
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(Nave().string()));
    ASSERT_GT(v.Estructura().TotalCargasBarras(), 0);
    v.Estructura().Nudo(1)->X = 1.23456f;
    v.Estructura().CargaBarra(0)->INTENSIDAD = 0.123456f;
    v.EstructuraARejillas();
    EXPECT_EQ(v.RejillaNudos->Celda(2, 2), "1.235");
    for (int sistema : {1, 0, 1}) {
        v.CambiaSistemaUnidades(sistema);
        ASSERT_TRUE(v.RejillasAEstructura());
        EXPECT_EQ(v.Estructura().Nudo(1)->X, 1.23456f) << "sistema " << sistema;
        EXPECT_EQ(v.Estructura().CargaBarra(0)->INTENSIDAD, 0.123456f) << "sistema " << sistema;
    }
    // In the international system the load shows ten times its value in kN/m.
    EXPECT_EQ(v.RejillaCargasBarras->Celda(6, 1), "1.235");
    v.RejillaCargasBarras->EditaCelda(6, 1, "2.5");
    v.RejillaNudos->EditaCelda(2, 2, "1.5");
    ASSERT_TRUE(v.RejillasAEstructura());
    EXPECT_FLOAT_EQ(v.Estructura().CargaBarra(0)->INTENSIDAD, 0.25f);
    EXPECT_EQ(v.Estructura().Nudo(1)->X, 1.5f);
    // Typing the very text that was shown keeps the exact value behind it.
    v.CambiaSistemaUnidades(0);
    v.Estructura().Nudo(1)->X = 1.23456f;
    v.EstructuraARejillas();
    v.RejillaNudos->EditaCelda(2, 2, "1.235");
    ASSERT_TRUE(v.RejillasAEstructura());
    EXPECT_EQ(v.Estructura().Nudo(1)->X, 1.23456f);
}

// The unit system from the status bar's panel 1 and from the dialog; the
// system already in force changes nothing.
TEST_F(OrdenesHerramientas, SistemaDeUnidadesDesdeLaBarraDeEstado) {
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(Nave().string()));
    v.resize(1280, 720);
    v.show();
    const int deshacer = v.ListaDeshacer.Total();
    int elegido = 0, dialogos = 0;
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        auto* d = dynamic_cast<TPeticionSistemaUnidadesFormulario*>(&f);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        ++dialogos;
        EXPECT_EQ(d->Sistema(), v.Unidades().Sistema);
        d->SistemaUnidadesRadioGroup->button(elegido)->setChecked(true);
        Captura(*d, "sistema_unidades.png");
        d->OKBtn->click();
        return d->Resultado();
    };
    v.BarraEstadoPanelClick(0);
    EXPECT_EQ(dialogos, 0);
    v.BarraEstadoPanelClick(1);  // technical chosen again
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(v.ListaDeshacer.Total(), deshacer);
    elegido = 1;
    // A real click on panel 1 of the bar.
    const int x = v.BarraEstado->AnchoPanel(0) + v.BarraEstado->AnchoPanel(1) / 2;
    const QPoint punto(x, v.BarraEstado->height() / 2);
    ASSERT_EQ(v.BarraEstado->PanelEn(punto), 1);
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(punto), v.BarraEstado->mapToGlobal(QPointF(punto)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v.BarraEstado, &clic);
    EXPECT_EQ(dialogos, 2);
    EXPECT_EQ(v.Unidades().Sistema, 1);
    EXPECT_TRUE(v.Accion("SistemaInternacionalAction")->isChecked());
    // A unit system is a way of showing the structure, not an edit of it.
    EXPECT_EQ(v.ListaDeshacer.Total(), deshacer);
    // Stored at once, for the engine of the next calculation.
    TTrazelCFG guardados;
    guardados.Lee();
    EXPECT_EQ(guardados.SistemaUnidades, 1);
}

// The floating load-case list: under its tool button the first time, where it
// was closed afterwards, and following the load-case grid while open.
TEST_F(OrdenesHerramientas, VentanaDeHipotesis) {
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(Nave().string()));
    v.show();
    v.Accion("VentanaHipotesisAction")->trigger();
    auto* w = dynamic_cast<TVentanaHipotesisCargaFormulario*>(v.VentanaHipotesis);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(v.Accion("VentanaHipotesisAction")->isChecked());
    ASSERT_EQ(w->HipotesistsGrid->rowCount(), v.Estructura().TotalHipotesis());
    EXPECT_EQ(w->HipotesistsGrid->item(1, 0)->text().toStdString(), "2");
    v.RejillaHipotesisCarga->FijaCelda(2, 2, "Nieve en Madrid");
    ASSERT_TRUE(v.RejillasAEstructura());
    EXPECT_EQ(w->HipotesistsGrid->item(1, 1)->text().toStdString(), "Nieve en Madrid");
    Captura(*w, "ventana_hipotesis.png");
    w->move(333, 222);
    const QPoint donde = w->pos();
    v.Accion("VentanaHipotesisAction")->trigger();
    EXPECT_EQ(v.VentanaHipotesis, nullptr);
    v.Accion("VentanaHipotesisAction")->trigger();
    ASSERT_NE(v.VentanaHipotesis, nullptr);
    EXPECT_EQ(v.VentanaHipotesis->pos(), donde);
}

// Temperature and listing chapters from the menu change the structure.
TEST_F(OrdenesHerramientas, TemperaturaYListadosDesdeElMenu) {
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(Nave().string()));
    v.ActualizaAcciones();
    v.MuestraFormulario = [](plataforma::Formulario& f) {
        if (auto* t = dynamic_cast<TVariacionUniformeTemperaturaFormulario*>(&f)) {
            t->TemperaturawwDBSpinEdit->setText("12,5");
            t->HipotesiswwDBSpinEdit->setText("4");
            t->OKBtn->click();
        } else if (auto* l = dynamic_cast<TPeticionListadosFormulario*>(&f)) {
            l->NoTodosButton->click();
            l->CheckBoxListado[0]->setChecked(true);
            l->OKBtn->click();
        }
        return f.Resultado();
    };
    v.Accion("TemperaturaAction")->trigger();
    EXPECT_FLOAT_EQ(v.Estructura().Temperatura.GRADOS, 12.5f);
    EXPECT_EQ(v.Estructura().Temperatura.HIPOTESIS, 4);
    EXPECT_FALSE(v.OrdenEnCurso);
    v.Accion("SeleccionListadosAction")->trigger();
    EXPECT_EQ(v.Estructura().ES4, "S" + std::string(25, 'N'));
}

}  // namespace

// ------------------------------------------------------------------ help

namespace {

// The choice of the tip form is kept in the registry store: switched off, the
// start shows no tip while "Consejo del día" still does.
TEST_F(OrdenesHerramientas, ConsejoDelDiaYSuEleccion) {
    TFerriscaPrincipalFormulario v;
    int mostrados = 0;
    bool desmarca = true;
    std::string texto;
    v.Consejos.Muestra = [&](TTipFormulario& f) {
        ++mostrados;
        texto = plataforma::DeQString(f.TipText->text());
        EXPECT_TRUE(f.Next->isEnabled());
        if (desmarca) f.ShowAtStart->setChecked(false);
        Captura(f, "consejo_del_dia.png");
        f.CloseBtn->click();
        return f.Resultado();
    };
    // The start: first tick nothing, second tick the tip.
    v.TipTimerTimer();
    EXPECT_EQ(mostrados, 0);
    v.TipTimerTimer();
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(v.Consejos.TipsCount(), 9);
    EXPECT_NE(std::find(ConsejosLignova().begin(), ConsejosLignova().end(), texto), ConsejosLignova().end());
    // The next start finds it switched off.
    TFerriscaPrincipalFormulario otra;
    otra.Consejos.Muestra = v.Consejos.Muestra;
    otra.TipTimerTimer();
    otra.TipTimerTimer();
    EXPECT_EQ(mostrados, 1);
    desmarca = false;
    otra.Accion("TipDelDiaAction")->trigger();
    EXPECT_EQ(mostrados, 2);
    // Every tip comes up, at random, with "Siguiente".
    TTipFormulario f(nullptr, ConsejosLignova());
    std::set<int> vistos;
    for (int i = 0; i < 500; ++i) {
        f.NextClick();
        vistos.insert(f.Mostrado);
    }
    EXPECT_EQ(vistos.size(), 9u);
    TTipFormulario vacio(nullptr, {});
    EXPECT_EQ(plataforma::DeQString(vacio.TipText->text()), "No hay consejos !");
    EXPECT_FALSE(vacio.Next->isEnabled());
}

TEST_F(OrdenesHerramientas, AcercaDeLignova) {
    TFerriscaPrincipalFormulario v;
    std::string nombre, version, memoria;
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        auto* a = dynamic_cast<TAcercaFerriscaFormulario*>(&f);
        EXPECT_NE(a, nullptr);
        if (!a) return 0;
        nombre = plataforma::DeQString(a->NameLbl->text());
        version = plataforma::DeQString(a->VersionLabel->text());
        memoria = plataforma::DeQString(a->SistemaMemo->toPlainText());
        Captura(*a, "acerca_lignova.png");
        return 1;
    };
    v.Accion("AcercaAction")->trigger();
    EXPECT_EQ(nombre, "Lignova. Rev. 1");
    // The library's revision, then the viewer control's version.
    EXPECT_EQ(version, "Lignova 2008. Revisi\xF3n 81.  Versi\xF3n Control 2.30");
    // System, total and free memory, in kB, from the kernel.
    std::vector<std::string> lineas;
    std::stringstream s(memoria);
    for (std::string l; std::getline(s, l);) lineas.push_back(l);
    ASSERT_EQ(lineas.size(), 3u) << memoria;
    EXPECT_TRUE(lineas[0].starts_with("Linux")) << lineas[0];
    EXPECT_TRUE(lineas[1].ends_with(" kb.") && std::stoll(lineas[1]) > 0) << lineas[1];
    EXPECT_TRUE(lineas[2].ends_with(" kb.") && std::stoll(lineas[2]) <= std::stoll(lineas[1])) << lineas[2];
}

// The version check from the menu against a server of the test: the request
// line, the replies, and no server named (nothing is tried).
TEST_F(OrdenesHerramientas, ComprobarActualizaciones) {
    TFerriscaPrincipalFormulario v;
    v.BibliotecaFerrisca = FERRISCA_DLL8;
    GrabaConfiguracion("ServidorActualizaciones", "");
    Cajas().mostradas.clear();
    v.Accion("ComprobarActualizacionesAction")->trigger();
    EXPECT_EQ(Textos(), std::vector<std::string>{"No hay ning\xFAn servidor de actualizaciones configurado (valor "
                                                 "ServidorActualizaciones de la configuraci\xF3n): no se ha comprobado "
                                                 "la versi\xF3n."});
    struct Caso {
        const char* respuesta;
        std::string mensaje;
    };
    const std::string actual = "Su versi\xF3n del programa est\xE1 actualizada";
    const Caso casos[] = {
        {"85\r\n", "Su versi\xF3n es la 81. La actual es 85. Es recomendable que la actualice."},
        {"81;Nueva versi\xF3n disponible\r\n", actual + "\nNueva versi\xF3n disponible"},
        {"80\r\n", actual},
        // A reply that never ends its line is no reply: nothing of it is taken.
        {nullptr, "No ha sido posible conectar con el servidor"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta ? c.respuesta : "larga");
        const std::string respuesta = c.respuesta ? c.respuesta : std::string(5000, '9') + "; rm -rf /";
        pruebas::ServidorPrueba s(respuesta);
        GrabaConfiguracion("ServidorActualizaciones", "127.0.0.1");
        GrabaValorEnteroConfiguracion("PuertoActualizaciones", s.puerto);
        Cajas().mostradas.clear();
        v.Accion("ComprobarActualizacionesAction")->trigger();
        EXPECT_EQ(Textos(), std::vector<std::string>{c.mensaje});
        EXPECT_EQ(s.Peticion(), "VERSION;127.0.0.1\r\n");
    }
    GrabaConfiguracion("ServidorActualizaciones", "");
}

}  // namespace

// ----------------------------------------------------------- import, export

namespace {

// The hall out to Lumbrix and back into an empty window: the same bars
// between the same points; the empty structure before the import is one undo
// step back; a file that is not Lumbrix's or has no bars keeps the model.
TEST_F(OrdenesHerramientas, LumbrixIdaYVuelta) {
    const fs::path txt = carpeta / "nave_lumbrix.txt";
    TTodaLaEstructura original;
    {
        TFerriscaPrincipalFormulario v;
        ASSERT_TRUE(v.AbreFichero(Nave().string()));
        original.Copia(v.Estructura());
        v.ActualizaAcciones();
        ASSERT_TRUE(v.Accion("ExportaLumbrixAction")->isEnabled());
        // The export dialog proposes the partner's name; the extension comes with a bare name.
        std::string propuesto;
        plataforma::DialogoFichero::Responde({(carpeta / "nave_lumbrix").string()}, [&](plataforma::DialogoFichero& d) {
            propuesto = plataforma::DeQString(d.selectedFiles().value(0));
        });
        Cajas().mostradas.clear();
        v.Accion("ExportaLumbrixAction")->trigger();
        EXPECT_TRUE(propuesto.ends_with("/lignova_imp.txt")) << propuesto;
        EXPECT_TRUE(Cajas().mostradas.empty()) << "the box of the dialog decides, no question";
        ASSERT_TRUE(fs::exists(txt));
    }
    TFerriscaPrincipalFormulario v;
    v.ActualizaAcciones();
    ASSERT_TRUE(v.Accion("ImportarLumbrixAction")->isEnabled());
    {
        // The import dialog offers the file Lumbrix exports for us; cancelled, nothing changes.
        std::string ofrecido;
        plataforma::DialogoFichero::Responde({""}, [&](plataforma::DialogoFichero& d) {
            ofrecido = plataforma::DeQString(d.selectedFiles().value(0));
        });
        v.Accion("ImportarLumbrixAction")->trigger();
        EXPECT_TRUE(ofrecido.ends_with("/Lignova_exp.txt")) << ofrecido;
        EXPECT_EQ(v.Estructura().TotalBarras(), 0);
    }
    v.PideFicheroAbrir = [&](const std::string&, const std::string&, const std::string&) { return txt.string(); };
    // The merge editor opens on the imported bars; closed without accepting, they stay as read.
    std::string editor;
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        editor = f.Titulo();
        return static_cast<int>(plataforma::mrCancel);
    };
    v.Accion("ImportarLumbrixAction")->trigger();
    EXPECT_EQ(editor, "Fusionador de nudos y barras");
    const TTodaLaEstructura& e = v.Estructura();
    ASSERT_EQ(e.TotalBarras(), original.TotalBarras()) << (Textos().empty() ? "" : Textos().back());
    for (int b = 0; b < e.TotalBarras(); ++b) {
        const TBarra& i = *e.Barras[static_cast<size_t>(b)];
        const TBarra& o = *original.Barras[static_cast<size_t>(b)];
        for (auto [a, c] : {std::pair{i.NudoI, o.NudoI}, std::pair{i.NudoJ, o.NudoJ}}) {
            EXPECT_NEAR(a->X, c->X, 1e-3) << b;
            EXPECT_NEAR(a->Y, c->Y, 1e-3) << b;
        }
    }
    EXPECT_EQ(v.RejillaBarras->Filas(), e.TotalBarras());
    v.DeshacerActionExecute();
    EXPECT_EQ(v.Estructura().TotalNudos(), 0);
    // Imported again, into the emptied window.
    v.ActualizaAcciones();
    v.Accion("ImportarLumbrixAction")->trigger();
    ASSERT_EQ(v.Estructura().TotalBarras(), original.TotalBarras());

    // Back out after a node moved: with "Ignorar geometría" cleared the bars
    // go out as the partner drew them; left checked, as the model has them.
    v.RejillaNudos->EditaCelda(3, 1, "7.5");
    v.RejillaNudos->TerminaEdicionFila();
    const auto exporta = [&](const char* nombre, bool ignora) {
        plataforma::DialogoFichero::Responde({(carpeta / nombre).string()}, [ignora](plataforma::DialogoFichero& d) {
            static_cast<TSaveLumbrixDialog&>(d).CheckBox->setChecked(ignora);
        });
        v.ActualizaAcciones();
        v.Accion("ExportaLumbrixAction")->trigger();
        return pruebas::LeeBytes(carpeta / nombre);
    };
    EXPECT_EQ(exporta("como_lumbrix.txt", false), pruebas::LeeBytes(txt));
    EXPECT_NE(exporta("como_modelo.txt", true), pruebas::LeeBytes(txt));
    EXPECT_FALSE(plataforma::DialogoFichero::QuedanRespuestas());

    struct Caso {
        const char* contenido;
        const char* mensaje;  // how the message starts
    };
    for (const Caso& c : {Caso{"cabecera\r\nesto no es una barra\r\n", "El fichero no es v\xE1lido"},
                          Caso{"cabecera\r\n", "El fichero "}}) {
        SCOPED_TRACE(c.contenido);
        TFerriscaPrincipalFormulario w;
        pruebas::EscribeBytes(carpeta / "malo.txt", c.contenido);
        w.PideFicheroAbrir = [&](const std::string&, const std::string&, const std::string&) { return (carpeta / "malo.txt").string(); };
        Cajas().mostradas.clear();
        w.Accion("ImportarLumbrixAction")->trigger();
        EXPECT_EQ(w.Estructura().TotalNudos(), 0);
        ASSERT_EQ(Textos().size(), 1u);
        EXPECT_TRUE(Textos()[0].starts_with(c.mensaje)) << Textos()[0];
    }
}

// "Exportar Esquema a DXF": the bars as lines, the extension added when missing.
TEST_F(OrdenesHerramientas, EsquemaDeBarrasADXF) {
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(Nave().string()));
    v.PideFicheroGuardar = [&](const std::string&, const std::string&, const std::string&) { return (carpeta / "barras").string(); };
    v.Accion("ExportaEsquemaDXFAction")->trigger();
    const std::string dxf = pruebas::LeeBytes(carpeta / "barras.dxf");
    EXPECT_EQ(dxf, TextoBarrasDXF(v.Estructura()));
    size_t lineas = 0;
    for (size_t p = 0; (p = dxf.find("LINE\r\n", p)) != std::string::npos; ++p) ++lineas;
    EXPECT_EQ(lineas, 4u);
}

}  // namespace

// Without a QuillarW that runs, the drawing is not shown and the user reads
// "Visualizador DXF no disponible": when none is found, and when the one
// found cannot start (after the runner's own message).
TEST_F(OrdenesHerramientas, SinQuillarWDiceVisualizadorNoDisponible) {
    TFerriscaPrincipalFormulario v;
    const fs::path programas = carpeta / "sin_visor";
    fs::create_directories(programas);
    v.CarpetasEjecutables = {programas.string() + "/", ""};
    ASSERT_TRUE(v.AbreFichero(Nave().string()));
    Cajas().mostradas.clear();
    v.VisualizaDXF((carpeta / "nave.dxf").string(), false);
    ASSERT_EQ(Textos().size(), 1u);
    EXPECT_TRUE(Textos()[0].starts_with("Visualizador DXF no disponible: no se encuentra el visor de dibujos QuillarW"))
        << Textos()[0];

    pruebas::EscribeBytes(programas / "quillarw", "#!/no/existe/este/interprete\n");
    fs::permissions(programas / "quillarw", fs::perms::owner_all);
    Cajas().mostradas.clear();
    v.VisualizaDXF((carpeta / "nave.dxf").string(), false);
    ASSERT_EQ(Textos().size(), 2u);
    EXPECT_EQ(Textos()[1], "Visualizador DXF no disponible");
}
