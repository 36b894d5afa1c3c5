// The main window's tool commands without the engine: the commands still
// waiting for their window, the frames dialog and the frames file it writes,
// the refusals of the plan and drawing commands, the schematic window and the
// combination builder from the menu.
#include "drawings/schematic/ventanas/Trazel2F.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/OrdenesPendientes.h"
#include "mainwindow/PeticionPorticosF.h"

#include "model/Configuracion.h"
#include "model/Registro.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/NotificadorQt.h"
#include "platform/ui/Rejilla.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

plataforma::NotificadorQt& Cajas() { return static_cast<plataforma::NotificadorQt&>(plataforma::Notificacion()); }

class OrdenesHerramientas : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        carpeta = pruebas::CarpetaTemporal() / ("herramientas" + std::to_string(++n));
        fs::remove_all(carpeta);
        fs::create_directories(carpeta / "proyectos");
        DISPBBB d;
        d.SUBTAB = std::string(TABLAS_PROGRAMA) + "/";
        d.SUBPOM = (carpeta / "proyectos").string() + "/";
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
        if (m->menu())
            for (QAction* a : m->menu()->actions()) enMenus.insert(a->objectName().toStdString());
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
        d.OKBtn->click();
        EXPECT_EQ(d.Resultado(), plataforma::mrOk) << (Textos().empty() ? "" : Textos().back());
    }
    EXPECT_EQ(pruebas::LeeBytes(proyectos / "PORTICOS"), "18,19,20,10,5\r\n3,4,1.6\r\n40\r\n");
    for (int m : kModelosPorticos) {
        TTodaLaEstructura e;
        ASSERT_EQ(e.LeeFichero(proyectos / NombreModeloPortico(m)), 0) << m;
        EXPECT_EQ(e.TotalBarras(), 4);
    }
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
    r->FijaCelda(2, 3, r->ListaDe(2, 3)[1].Texto);  // the user picks the second table
    d.RejillaPorticosPlantaCubiertaComboRollUp(2, 3);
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
    // Permanent, snow and two winds in code mode: 3 · 3 + 1 combinations.
    EXPECT_EQ(v.Estructura().Combinaciones.Tabla.NumeroCombinaciones, 10);
    EXPECT_EQ(v.RejillaCombinaciones->Filas(), 10);
}

}  // namespace
