// The tool commands of the real main window with the real engine: the steel
// hall calculated from the window, then its roof and foundation plans through
// the frames dialog, its node detail drawing and its code loads. Each DXF is
// read back by ezdxf and GDAL; forms and questions are answered by script.
#include "drawings/schematic/ventanas/Trazel2F.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/OrdenesPendientes.h"
#include "mainwindow/PeticionPorticosF.h"

#include "mainwindow/tests/VentanaPrueba.h"
#include "mainwindow/tests/e2e/InstalacionPrueba.h"
#include "model/Configuracion.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/Rejilla.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace pruebas_ventana;
using plataforma::Respuesta;

class HerramientasVentana : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder with a dot: names are cut at the file's own extension only.
        const InstalacionPrueba i(nombreUsuario.string(), "", nombrePrograma.string());
        carpeta = i.carpeta, programa = i.programa, usuario = i.usuario;
        // The plan layers the reader is told to expect.
        pruebas::EscribeBytes(programa / "TABLAS" / "BRISVAN.CFG",
                              "0.25,1,1,1,1,1,\"PLANTA\",\"RAYADO\",\"TEXTOS\",\"TN\",\"TB\",\"COTAS\",\"0\"\r\n");
    }

    // The window on a copy of an example (the steel hall unless named), or on
    // a file of the user's folder, calculated with its own action.
    void AbreYCalcula(TFerriscaPrincipalFormulario& w, const std::string& ejemplo = "nave_acero.kse",
                      bool copia = true) {
        fichero = usuario / ejemplo;
        if (copia) fs::copy_file(fs::path(CARPETA_EJEMPLOS) / ejemplo, fichero, fs::copy_options::overwrite_existing);
        w.CarpetasEjecutables = {InstalacionPrueba::CarpetaMotor(), programa.string() + "/"};
        ASSERT_TRUE(w.AbreFichero(fichero.string()));
        w.CalcularActionExecute();
        ASSERT_TRUE(fs::exists(fs::path(fichero).replace_extension(".RFI"))) << guion.Todo();
    }

    // The frames dialog answered as a user would: the calculated hall as all
    // three frames, 6 frames 5 m apart, the first purlin table, purlins every
    // 1.5 m and a 40 cm tie beam.
    void ContestaPorticos(TFerriscaPrincipalFormulario& w) {
        w.MuestraFormulario = [this](plataforma::Formulario& f) {
            auto* d = dynamic_cast<TPeticionPorticosPlantaCubiertaFormulario*>(&f);
            EXPECT_NE(d, nullptr);
            if (!d) return static_cast<int>(plataforma::mrCancel);
            ++dialogos;
            for (int tag = 1; tag <= 3; ++tag) d->AsignaPortico(tag, fichero.string());
            plataforma::Rejilla* r = d->RejillaPorticosPlantaCubierta;
            r->FijaCelda(2, 1, "6");
            r->FijaCelda(2, 2, "5");
            const auto& tablas = r->ListaDe(2, 3);
            EXPECT_FALSE(tablas.empty());
            if (!tablas.empty()) tabla = tablas.front().Codigo;
            r->FijaCeldaCodigo(2, 3, tabla);
            r->FijaCeldaCodigo(2, 4, 3);
            r->FijaCelda(2, 5, "1.5");
            r->FijaCelda(2, 6, "40");
            if (dialogos == 1) {
                d->show();
                QApplication::processEvents();
                d->grab().save(QString::fromStdString(pruebas::RutaCaptura("dialogo_porticos_nave.png").string()));
            }
            d->OKBtn->click();
            return d->Resultado();
        };
    }

    // Both readers: ezdxf (audit, layers, texts) and GDAL (the same feature count).
    void LeeDXF(const fs::path& dxf, std::vector<std::string> reglas) {
        const fs::path lector = fs::path(CARPETA_EJEMPLOS).parent_path() / "mainwindow" / "tests" / "e2e" / "lee_dxf.py";
        reglas.insert(reglas.begin(), {"/usr/bin/python3", lector.string(), dxf.string()});
        const auto r = plataforma::Ejecuta(reglas);
        EXPECT_TRUE(r.Correcto()) << "lee_dxf.py " << dxf << ": estado " << r.estado;
    }

    // The node drawing's reader (drawings/nodes/tests/lee_detalles.py) with its rules.
    void LeeDetalles(const fs::path& dxf, std::vector<std::string> reglas) {
        const fs::path lector = fs::path(CARPETA_EJEMPLOS).parent_path() / "drawings" / "nodes" / "tests" / "lee_detalles.py";
        reglas.insert(reglas.begin(), {"/usr/bin/python3", lector.string(), dxf.string()});
        const auto r = plataforma::Ejecuta(reglas);
        EXPECT_TRUE(r.Correcto()) << "lee_detalles.py " << dxf << ": estado " << r.estado;
    }

    static int Cuenta(const std::string& texto, const std::string& buscado) {
        int n = 0;
        for (size_t i = texto.find(buscado); i != std::string::npos; i = texto.find(buscado, i + 1)) ++n;
        return n;
    }

    void Guarda(const fs::path& dxf, const std::string& nombre) {
        fs::copy_file(dxf, pruebas::RutaCaptura(nombre), fs::copy_options::overwrite_existing);
    }

    fs::path nombrePrograma = "programa", nombreUsuario = "obras.2024";
    fs::path carpeta, programa, usuario, fichero;
    Guion guion;
    int dialogos = 0;
    long long tabla = 0;
};

TEST_F(HerramientasVentana, PlantasDeCubiertaYCimentacionDesdeElDialogoDePorticos) {
    TFerriscaPrincipalFormulario w;
    AbreYCalcula(w);
    ContestaPorticos(w);
    struct Caso {
        const char* accion;
        const char* sufijo;
        std::vector<std::string> reglas;
    };
    // The roof: rafters and purlins with the plan's title; the foundation:
    // the footings (points), tie beams and dimensions.
    const Caso casos[] = {
        // The roof's axes: eaves, ridge, eaves across and the six frames along.
        {"PlantaDeCubiertaAction", "nave_acero-Cubierta.dxf",
         {"PLANTA:LINE=100", "COTAS:POINT=9", "COTAS:TEXT=7", "texto:Planta de cubierta"}},
        {"PlantaDeCimentacionAction", "nave_acero-Cimentacion.dxf", {"PLANTA:POINT=12", "PLANTA:LINE=60", "COTAS:TEXT=6"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.accion);
        guion.n.mostrados.clear();
        // "No" to showing it: QuillarW would wait for its user.
        guion.n.respuestas = {Respuesta::No};
        w.ActualizaAcciones();
        w.Accion(c.accion)->trigger();
        const fs::path dxf = usuario / c.sufijo;
        ASSERT_TRUE(fs::exists(dxf)) << guion.Todo();
        EXPECT_TRUE(guion.Mostrado(std::string("Visualizar fichero ") + c.sufijo)) << guion.Todo();
        LeeDXF(dxf, c.reglas);
        Guarda(dxf, c.sufijo);
    }
    EXPECT_EQ(dialogos, 2);
    // What the engine's plan stage read: the frames file and the three frame models.
    EXPECT_TRUE(pruebas::LeeBytes(programa / "PROYEC20" / "PORTICOS")
                    .starts_with("18,19,20,6,5\r\n" + std::to_string(tabla) + ",3,1.5\r\n40\r\nMODELO,18,"));
    for (int m : kModelosPorticos) EXPECT_TRUE(fs::exists(programa / "PROYEC20" / NombreModeloPortico(m))) << m;
}

// Cancelling the frames dialog runs nothing and writes no plan.
TEST_F(HerramientasVentana, SinPorticosNoHayPlano) {
    TFerriscaPrincipalFormulario w;
    AbreYCalcula(w);
    w.MuestraFormulario = [](plataforma::Formulario&) { return static_cast<int>(plataforma::mrCancel); };
    w.Accion("PlantaDeCubiertaAction")->trigger();
    EXPECT_FALSE(fs::exists(usuario / "nave_acero-Cubierta.dxf"));
    EXPECT_FALSE(fs::exists(programa / "PROYEC20" / "PORTICOS"));
}

// "Alzado de la Estructura": the node details of the calculated hall beside
// it, with a base detail and a table under each of its two fixed columns.
TEST_F(HerramientasVentana, AlzadoDibujaLosDetallesDeNudos) {
    TFerriscaPrincipalFormulario w;
    AbreYCalcula(w);
    guion.n.mostrados.clear();
    guion.n.respuestas = {Respuesta::No};
    w.ActualizaAcciones();
    ASSERT_TRUE(w.Accion("AlzadoEstructuraAction")->isEnabled());
    w.Accion("AlzadoEstructuraAction")->trigger();
    const fs::path dxf = usuario / "nave_acero.dxf";
    ASSERT_TRUE(fs::exists(dxf)) << guion.Todo();
    EXPECT_TRUE(guion.Mostrado("Visualizar fichero nave_acero.dxf")) << guion.Todo();
    // A hatched base and a table under each of the two fixed columns.
    LeeDXF(dxf, {"RAYADO:LINE=22", "texto:pilar : barra 0, nudo 0", "texto:pilar : barra 3, nudo 4"});
    Guarda(dxf, "detalles_nudos_desde_menu.dxf");

    // The footings' steel is what the listing states: 2.50 m wide, the
    // minimum 5 cm² a metre is 12.50 cm², 12 Ø12 (⌈12.5 / 1.131⌉) = 13.57 cm²
    // at (2.50 − 0.20) / 11 = 0.21 m; the drawing's table gives the same bars,
    // and its section draws them (and the readers find every text in its place).
    const std::string listado = pruebas::LeeBytes(fs::path(fichero).replace_extension(".rtd"));
    const std::string fila = "   inferior longitudinal :    12.50 cm\xB2   12 \xE8 12 =   13.57 cm\xB2 a  0.21 m";
    EXPECT_EQ(Cuenta(listado, fila), 2) << listado.substr(listado.find("ZAPATAS"), 3000);
    EXPECT_EQ(Cuenta(listado, "   inferior transversal  :    12.50 cm\xB2   12 \xE8 12 ="), 2);
    const std::string dibujo = pruebas::LeeBytes(dxf);
    EXPECT_EQ(Cuenta(dibujo, "\r\n  1\r\n12%%c12 (13.57)\r\n"), 4);
    EXPECT_EQ(Cuenta(dibujo, "\r\nCIRCLE\r\n"), 24);
    LeeDetalles(dxf, {"apoyos", "2", "texto:12\xC3\x98" "12 (13.57)"});
}

// The elevation of each example, from the menu of the calculated structure:
// read back by both readers with every text in its place (inside its table,
// clear of the bars it does not name, under the title) at a height that reads
// on its sheet, each edge once, its layers and code page declared. The truss's
// web members, too short for "L espalda con espalda 50x5", carry a mark the
// key under the title explains.
TEST_F(HerramientasVentana, AlzadosDeLosEjemplosConSusTextosEnSuSitio) {
    const struct {
        const char* ejemplo;
        std::vector<std::string> reglas;
    } casos[] = {
        {"nave_acero", {"apoyos", "2"}},
        {"cercha_acero", {"apoyos", "0", "prefijo:(1) L espalda con espalda 50x5"}},
        {"portico_madera", {"apoyos", "0"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ejemplo);
        TFerriscaPrincipalFormulario w;
        AbreYCalcula(w, std::string(c.ejemplo) + ".kse");
        guion.n.mostrados.clear();
        guion.n.respuestas = {Respuesta::No};
        w.ActualizaAcciones();
        w.Accion("AlzadoEstructuraAction")->trigger();
        const fs::path dxf = usuario / (std::string(c.ejemplo) + ".dxf");
        ASSERT_TRUE(fs::exists(dxf)) << guion.Todo();
        LeeDetalles(dxf, c.reglas);
        Guarda(dxf, std::string("alzado_") + c.ejemplo + ".dxf");
    }
}

// A hall whose bars fail (its columns and rafters IPE 80, kept so) and whose
// footings are not calculated: before the elevation is written the user is
// told both and asked; "No" writes nothing, "Sí" writes it with both said
// under its title.
TEST_F(HerramientasVentana, AlzadoDeUnaNaveQueNoCumpleLoDiceAntesYEnElDibujo) {
    std::string kse = pruebas::LeeBytes(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse");
    for (const auto& [de, a] : {std::pair<std::string, std::string>{"   BARRATAMANOFIJO,0\r\n", "   BARRATAMANOFIJO,1\r\n"},
                                {"   ES4,SSSSSSSSSSSSSSSNNN", "   ES4,SSSSSSSSSSSSNSSNNN"},
                                {"   TERRENO, 2.00000000E+000", "   TERRENO, 0"}})
        for (size_t i = kse.find(de); i != std::string::npos; i = kse.find(de, i + a.size())) kse.replace(i, de.size(), a);
    for (size_t i = kse.find("   TAMANO,"); i != std::string::npos; i = kse.find("   TAMANO,", i + 1))
        kse.replace(i, kse.find("\r\n", i) - i, "   TAMANO,0");
    // No plate or footing data: the generated hall's.
    for (size_t i = kse.find("ZAPATA\r\n"); i != std::string::npos; i = kse.find("ZAPATA\r\n", i))
        kse.erase(i, kse.find("FIN\r\n", i) + 5 - i);
    pruebas::EscribeBytes(usuario / "nave_falla.kse", kse);
    TFerriscaPrincipalFormulario w;
    AbreYCalcula(w, "nave_falla.kse", false);
    const fs::path dxf = usuario / "nave_falla.dxf";
    const std::string falla = "ATENCI\xD3N: la estructura no cumple: 4 barras no cumplen.";
    const std::string zapatas = "Sin zapata en los nudos 0, 4: no hay datos del terreno (tensi\xF3n admisible 0).";

    guion.n.mostrados.clear();
    guion.n.respuestas = {Respuesta::No};
    w.ActualizaAcciones();
    w.Accion("AlzadoEstructuraAction")->trigger();
    EXPECT_FALSE(fs::exists(dxf));
    ASSERT_EQ(guion.n.mostrados.size(), 1u) << guion.Todo();
    const auto& pregunta = guion.n.mostrados[0];
    EXPECT_EQ(pregunta.tipo, plataforma::TipoMensaje::Pregunta);
    EXPECT_TRUE(pregunta.texto.starts_with(falla)) << pregunta.texto;
    EXPECT_NE(pregunta.texto.find("\n" + zapatas + "\n"), std::string::npos) << pregunta.texto;

    guion.n.mostrados.clear();
    guion.n.respuestas = {Respuesta::Si, Respuesta::No};
    w.Accion("AlzadoEstructuraAction")->trigger();
    ASSERT_TRUE(fs::exists(dxf)) << guion.Todo();
    EXPECT_TRUE(guion.Mostrado("Visualizar fichero nave_falla.dxf")) << guion.Todo();
    LeeDetalles(dxf, {"apoyos", "0", "prefijo:ATENCI\xC3\x93N: la estructura no cumple: 4 barras no cumplen.",
                      "texto:Sin zapata en los nudos 0, 4: no hay datos del terreno (tensi\xC3\xB3n admisible 0)."});
    Guarda(dxf, "alzado_nave_que_no_cumple.dxf");
}

// The engine's code loads of the hall from the window: the file gets the
// wind and snow bar loads, the window shows them and one undo step goes back.
TEST_F(HerramientasVentana, CargasDeNormaConElMotor) {
    TFerriscaPrincipalFormulario w;
    fichero = usuario / "nave_acero.kse";
    fs::copy_file(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse", fichero);
    w.CarpetasEjecutables = {InstalacionPrueba::CarpetaMotor(), programa.string() + "/"};
    ASSERT_TRUE(w.AbreFichero(fichero.string()));
    const std::string antes = pruebas::LeeBytes(fichero);
    w.ActualizaAcciones();
    ASSERT_TRUE(w.Accion("CargasNormaMotorAction")->isEnabled());
    w.Accion("CargasNormaMotorAction")->trigger();
    EXPECT_FALSE(w.OrdenEnCurso);
    ASSERT_NE(pruebas::LeeBytes(fichero), antes) << guion.Todo();
    bool generadas = false;
    for (const auto& e : guion.n.mostrados) generadas |= e.texto.starts_with("Cargas de norma generadas: ");
    EXPECT_TRUE(generadas) << guion.Todo();
    EXPECT_GT(w.Estructura().TotalCargasBarras(), 0);
    EXPECT_EQ(w.RejillaCargasBarras->Filas(), w.Estructura().TotalCargasBarras());

    // The file the engine wrote is the window's own: saving it asks nothing about a change on disk.
    guion.n.mostrados.clear();
    w.Accion("GuardarFicheroAction")->trigger();
    for (const auto& e : guion.n.mostrados)
        EXPECT_EQ(e.texto.find("ha cambiado en el disco"), std::string::npos) << e.texto;
    TTodaLaEstructura guardada;
    ASSERT_EQ(guardada.LeeFichero(fichero), 0);
    EXPECT_EQ(guardada.TotalCargasBarras(), w.Estructura().TotalCargasBarras());
}

// Folders with accents, the program's and the user's: names are the file
// system's UTF-8 bytes everywhere, so calculating, saving, the schematic, the
// roof plan and the node drawing all work there, and a message names the
// folder as the user reads it.
class HerramientasVentanaAcentos : public HerramientasVentana {
protected:
    HerramientasVentanaAcentos() {
        nombrePrograma = "Lignova \xC3\x91" "and\xC3\xBA";  // split: "and" would continue the escape
        nombreUsuario = fs::path("P\xC3\xB3rtico") / "C\xC3\xA1lculos";
    }
};

TEST_F(HerramientasVentanaAcentos, CalculaGuardaYDibujaEnCarpetasConAcentos) {
    TFerriscaPrincipalFormulario w;
    AbreYCalcula(w);
    EXPECT_GT(w.Estructura().Nudo(1)->TotalDesplazamientos(), 0) << guion.Todo();
    for (const char* e : {".sim", ".rtd"}) EXPECT_TRUE(fs::exists(fs::path(fichero).replace_extension(e))) << e;

    // Saved again with its own command (the file gone from the disk asks nothing).
    fs::remove(fichero);
    w.Accion("GuardarFicheroAction")->trigger();
    ASSERT_TRUE(fs::exists(fichero)) << guion.Todo();
    TTodaLaEstructura guardada;
    EXPECT_EQ(guardada.LeeFichero(fichero), 0);
    EXPECT_EQ(guardada.TotalBarras(), w.Estructura().TotalBarras());

    // The schematic's DXF where the user says.
    const fs::path esquema = usuario / "nave_aceroEsquema.dxf";
    w.MuestraFormulario = [&](plataforma::Formulario& f) {
        auto* t = dynamic_cast<TTrazel2Formulario*>(&f);
        EXPECT_NE(t, nullptr);
        if (!t) return 0;
        t->EligeFicheroDXF = [&] { return esquema.string(); };
        t->DXFAction->trigger();
        return 2;
    };
    w.ActualizaAcciones();
    w.Accion("EsquemaDeLaEstructurayCargasAction")->trigger();
    ASSERT_TRUE(fs::exists(esquema)) << guion.Todo();
    EXPECT_NE(pruebas::LeeBytes(esquema).find("ENTITIES"), std::string::npos);

    // The roof plan through the frames dialog and the engine's plan stage.
    ContestaPorticos(w);
    guion.n.mostrados.clear();
    // "No" to showing it: a started QuillarW would wait for its user.
    guion.n.respuestas = {Respuesta::No};
    w.ActualizaAcciones();
    w.Accion("PlantaDeCubiertaAction")->trigger();
    const fs::path planta = usuario / "nave_acero-Cubierta.dxf";
    ASSERT_TRUE(fs::exists(planta)) << guion.Todo();
    LeeDXF(planta, {"PLANTA:LINE=100"});
    EXPECT_TRUE(guion.Mostrado("Visualizar fichero nave_acero-Cubierta.dxf")) << guion.Todo();

    // The node drawing of the elevation.
    guion.n.respuestas = {Respuesta::No};
    w.Accion("AlzadoEstructuraAction")->trigger();
    const fs::path nudos = usuario / "nave_acero.dxf";
    ASSERT_TRUE(fs::exists(nudos)) << guion.Todo();
    LeeDXF(nudos, {"texto:pilar : barra 0, nudo 0", "texto:pilar : barra 3, nudo 4"});

    // Nothing went to a name converted twice ("\xC3\x83" is the start of "Ã").
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
        EXPECT_EQ(e.path().string().find("\xC3\x83"), std::string::npos) << e.path();
}

}  // namespace
