// "Calcular" and "Validación de Datos" from the main window with the real
// engine: a program folder of the test's own with its folder layout in the
// test's registry store, the build's tables, and the user's files apart.
#include "drawings/schematic/ventanas/Trazel3F.h"
#include "mainwindow/CalculoEstructura.h"
#include "mainwindow/DatosDibujoNudos.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FicherosEstructura.h"

#include "mainwindow/tests/CapturasPantalla.h"
#include "mainwindow/tests/VentanaPrueba.h"
#include "mainwindow/tests/e2e/InstalacionPrueba.h"
#include "model/Configuracion.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Ejecutor.h"
#include <unistd.h>
#include "platform/base/tests/Entorno.h"
#include "platform/ui/LienzoQt.h"
#include "viewer/RizivOZU.h"

#include <gtest/gtest.h>

#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QMessageBox>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace pruebas_ventana;
using plataforma::Respuesta;

class CalculoVentana : public ::testing::Test {
protected:
    void SetUp() override {
        const InstalacionPrueba i;
        carpeta = i.carpeta, programa = i.programa, usuario = i.usuario;
        // The engine beside the running program is the build's.
        entorno.carpetas = {InstalacionPrueba::CarpetaMotor(), i.Programa()};
    }

    // An example copied among the user's files and opened.
    std::string Abre(const std::string& ejemplo) {
        const fs::path f = usuario / ejemplo;
        fs::copy_file(fs::path(CARPETA_EJEMPLOS) / ejemplo, f, fs::copy_options::overwrite_existing);
        EXPECT_TRUE(ficheros.AbreFichero(f.string()));
        return f.string();
    }

    // What a refused or failed run must leave: the user's files as they were,
    // and no copy of the engine's beside them.
    void SinCambios(const std::string& fichero, const std::string& antes) {
        EXPECT_EQ(pruebas::LeeBytes(fichero), antes);
        for (const char* e : {".RFI", ".sim", ".rtd"}) EXPECT_FALSE(fs::exists(fs::path(fichero).replace_extension(e))) << e;
        for (const auto& e : fs::directory_iterator(usuario))
            EXPECT_EQ(e.path().filename().string().find("~calculo"), std::string::npos) << e.path();
    }

    fs::path carpeta, programa, usuario;
    EntornoCalculo entorno;
    VentanaPrueba v;
    FicherosEstructura ficheros{v};
};

// The steel hall calculated from the window: the structure comes back with
// its results and listing beside it, and with the views, load cases, bar
// loads (a per-cent distance still in per cent) and climatic data the user
// entered, whatever the engine wrote into its model.
TEST_F(CalculoVentana, CalcularDevuelveLaEstructuraConSusResultados) {
    Guion g;
    const std::string fichero = Abre("nave_acero.kse");
    TTodaLaEstructura& s = v.estructura;
    ASSERT_GT(s.TotalCargasBarras(), 0);
    TPUNTODEVISTA* vista = s.AnadePuntoDeVista();
    vista->DESCRIPCION = "Alzado";
    vista->ROTY = 30;
    s.AccionesClimaticas->LUZTRANSVERSAL = 17.5f;
    s.AccionesClimaticas->ZONANIEVE = 6;
    TCargaBarra* puntual = s.AnadeCargaBarra(s.CargaBarra(0));
    puntual->TIPO = static_cast<int>(TipoCargaBarra::Puntual);
    puntual->INTENSIDAD = 0.5f;
    puntual->PORCENTAJEDISTANCIA = 1;
    puntual->DISTANCIA = 50;
    const int hipotesis = s.TotalHipotesis(), cargasBarras = s.TotalCargasBarras(), cargasNudos = s.TotalCargasNudos();
    const int combinaciones = s.TotalCombinaciones();
    const double x1 = s.Nudo(1)->X;
    v.PonTituloProyecto("Nave de ensayo");
    // A list of an earlier run must not pass for this one's.
    pruebas::EscribeBytes(programa / "TEMP" / "ErroresTradpor.txt", "Error antiguo\r\n");

    ASSERT_TRUE(CalculaEstructura(v, ficheros, entorno)) << g.Todo();
    EXPECT_TRUE(v.listas.empty()) << v.listas[0].second[0];
    EXPECT_GT(v.esperas, 0);  // the window was given the chance to paint
    for (const char* e : {".RFI", ".sim", ".rtd"})
        EXPECT_TRUE(fs::exists(fs::path(fichero).replace_extension(e))) << e;
    EXPECT_NE(pruebas::LeeBytes(fs::path(fichero).replace_extension(".sim")).find("COMPROBACION"), std::string::npos);
    // The project title reaches the listing's heading through the engine's
    // project folder; nothing is left beside the user's file.
    EXPECT_FALSE(fs::exists(usuario / "TITULO"));
    EXPECT_EQ(pruebas::LeeBytes(programa / "PROYEC20" / "TITULO"), "\"Nave de ensayo\"\r\n");
    EXPECT_NE(pruebas::LeeBytes(fs::path(fichero).replace_extension(".sim")).find("Nave de ensayo"), std::string::npos);

    // The structure was reopened with its results.
    EXPECT_EQ(v.leidas, 2);
    EXPECT_EQ(v.vistasRecordadas, 1);
    EXPECT_EQ(v.vistasRestauradas, 1);
    EXPECT_GT(s.Nudo(1)->TotalDesplazamientos(), 0);
    EXPECT_DOUBLE_EQ(s.Nudo(1)->X, x1);
    EXPECT_EQ(s.TotalHipotesis(), hipotesis);
    EXPECT_EQ(s.TotalCargasBarras(), cargasBarras);
    EXPECT_EQ(s.TotalCargasNudos(), cargasNudos);
    EXPECT_EQ(s.TotalCombinaciones(), combinaciones);
    ASSERT_EQ(s.TotalPuntosDeVista(), 1);
    EXPECT_EQ(s.PuntoDeVista(0)->DESCRIPCION, "Alzado");
    EXPECT_FLOAT_EQ(s.PuntoDeVista(0)->ROTY, 30);
    EXPECT_FLOAT_EQ(s.AccionesClimaticas->LUZTRANSVERSAL, 17.5f);
    EXPECT_EQ(s.AccionesClimaticas->ZONANIEVE, 6);
    const TCargaBarra* c = s.CargaBarra(s.TotalCargasBarras() - 1);
    EXPECT_EQ(c->PORCENTAJEDISTANCIA, 1);
    EXPECT_FLOAT_EQ(c->DISTANCIA, 50);
    // No copy of the engine's is left.
    for (const auto& e : fs::directory_iterator(usuario))
        EXPECT_EQ(e.path().filename().string().find("~calculo"), std::string::npos) << e.path();
}

// From a calculated portal to its node detail drawing: the steel hall's
// portal on a fixed base (node 0) and a pinned one (node 4), both plates and
// footings sized by the engine, the four data files written from the
// structure that came back, and the drawing read back by ezdxf and GDAL with
// a base detail and a table under each support.
TEST_F(CalculoVentana, DibujoDeDetallesDeNudosDelPorticoCalculado) {
    Guion g;
    const fs::path f = usuario / "portico_basas.kse";
    std::string kse = pruebas::LeeBytes(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse");
    const std::string apoyo4 = "   NUMERO,4\r\n   X,2.00000000E+001\r\n   Y,0\r\n   Z,0\r\n   TIPOCOACCION,111\r\n";
    const size_t i = kse.find(apoyo4);
    ASSERT_NE(i, std::string::npos);
    kse.replace(i + apoyo4.size() - 5, 3, "110");
    // The example carries a footing under each column, plate and footing sized by the engine.
    ASSERT_NE(kse.find("ZAPATA\r\n"), std::string::npos);
    pruebas::EscribeBytes(f, kse);
    ASSERT_TRUE(ficheros.AbreFichero(f.string()));
    ASSERT_TRUE(CalculaEstructura(v, ficheros, entorno)) << g.Todo();

    TTodasLasTablas tablas((programa / "TABLAS").string() + "/");
    tablas.BuscaTablas();
    std::string dibujo;
    ASSERT_TRUE(GeneraDatosDibujoNudos(f.string(), v.estructura, tablas, (programa / "TEMP").string() + "/", dibujo))
        << g.Todo();
    const std::string placas = pruebas::LeeBytes(programa / "TEMP" / "DATOSPLA");
    EXPECT_EQ(std::count(placas.begin(), placas.end(), '\n'), 2) << placas;
    EXPECT_NE(placas.find("4,1,"), std::string::npos) << placas;  // the pinned base
    const fs::path guion = fs::path(CARPETA_EJEMPLOS).parent_path() / "drawings" / "nodes" / "tests" / "lee_detalles.py";
    const auto r = plataforma::Ejecuta({"/usr/bin/python3", guion.string(), dibujo, "apoyos", "2"});
    EXPECT_TRUE(r.Correcto()) << "lee_detalles.py: estado " << r.estado;
    // Kept to be looked at.
    fs::copy_file(dibujo, pruebas::RutaCaptura("detalles_nudos_portico_calculado.dxf"),
                  fs::copy_options::overwrite_existing);
}

// Closes the window as its close box does; true when it closed.
bool Cierra(TFerriscaPrincipalFormulario& w) {
    QCloseEvent e;
    QApplication::sendEvent(&w, &e);
    return e.isAccepted();
}

// The same road through the real main window: its "Calcular" action finds
// the engine beside the program, and the window shows the calculated structure.
// It then holds the model the engine delivered: with nothing touched a grid
// transfer (a click in the view, a save) changes nothing of it, the undo
// counter stays at one state, closing asks nothing, and a save writes the
// engine's file again as it was (areas, inertias, base plates and footings
// with their values). A file calculated earlier, opened and closed, asks
// nothing either. A value the user then types is asked about.
TEST_F(CalculoVentana, LaVentanaPrincipalCalculaConSuAccion) {
    Guion g;
    const fs::path fichero = usuario / "nave_acero.kse";
    fs::copy_file(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse", fichero);
    {
        TFerriscaPrincipalFormulario w;
        ASSERT_TRUE(w.AbreFichero(fichero.string()));
        const std::string antes = pruebas::LeeBytes(fichero);
        w.CalcularActionExecute();
        for (const char* e : {".RFI", ".sim", ".rtd"}) EXPECT_TRUE(fs::exists(fs::path(fichero).replace_extension(e))) << e << g.Todo();
        EXPECT_GT(w.Estructura().Nudo(1)->TotalDesplazamientos(), 0);
        EXPECT_EQ(w.NombreFichero(), fichero.string());
        const std::string calculado = pruebas::LeeBytes(fichero);
        EXPECT_NE(calculado, antes);  // the calculated model replaced it
        TTodaLaEstructura delMotor;
        ASSERT_EQ(delMotor.LeeFichero(fichero), 0);
        ASSERT_GT(delMotor.Barra(0)->AREA, 0);
        ASSERT_GT(delMotor.Barra(0)->INERCIA, 0);
        ASSERT_GT(delMotor.TotalPlacasZapatas(), 0);
        EXPECT_TRUE(w.RejillasAEstructura());
        EXPECT_FALSE(w.Modificada());
        EXPECT_EQ(w.DeshacerPanel->text(), "1");
        EXPECT_DOUBLE_EQ(w.Estructura().Barra(0)->AREA, delMotor.Barra(0)->AREA);
        w.GuardarFicheroActionExecute();
        EXPECT_EQ(pruebas::LeeBytes(fichero), calculado);
        g.n.mostrados.clear();
        EXPECT_TRUE(Cierra(w));
        EXPECT_TRUE(g.n.mostrados.empty()) << g.Todo();
    }
    {
        TFerriscaPrincipalFormulario w;
        ASSERT_TRUE(w.AbreFichero(fichero.string()));
        g.n.mostrados.clear();
        EXPECT_TRUE(Cierra(w));
        EXPECT_TRUE(g.n.mostrados.empty()) << g.Todo();
    }
    {
        // A bar changed by the user loses what the engine gave it; the others keep it.
        TFerriscaPrincipalFormulario w;
        ASSERT_TRUE(w.AbreFichero(fichero.string()));
        w.RejillaBarras->EditaCelda(14, 1, "1.3");
        g.n.respuestas = {Respuesta::Si};
        g.n.mostrados.clear();
        EXPECT_TRUE(Cierra(w));
        EXPECT_TRUE(g.Mostrado("\xBFGuardar la estructura actual?")) << g.Todo();
        TTodaLaEstructura guardada;
        ASSERT_EQ(guardada.LeeFichero(fichero), 0);
        const int cambiada = TextoAEntero(w.RejillaBarras->Celda(1, 1));
        for (const auto& b : guardada.Barras)
            EXPECT_EQ(b->AREA > 0, b->NUMERO != cambiada) << "barra " << b->NUMERO;
    }
}

// After an edit the results on show are those of the structure before it: the
// status line and the results window's title say so; undoing the edit takes
// the note away, and a new calculation clears it.
TEST_F(CalculoVentana, TrasUnaModificacionLosResultadosSonLosAnteriores) {
    Guion g;
    const fs::path fichero = usuario / "nave_acero.kse";
    fs::copy_file(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse", fichero);
    const std::string anteriores = "Resultados anteriores a la \xFAltima modificaci\xF3n: ";
    TFerriscaPrincipalFormulario w;
    ASSERT_TRUE(w.AbreFichero(fichero.string()));
    w.CalcularActionExecute();
    const std::string resumen = w.BarraEstado->TextoPanel(0);
    ASSERT_EQ(resumen.rfind("C\xE1lculo terminado", 0), 0u) << resumen << g.Todo();
    EXPECT_EQ(w.TituloVentanaResultados("Visualizador"), "Visualizador");

    w.RejillaBarras->EditaCelda(14, 1, "1.3");
    ASSERT_TRUE(w.RejillasAEstructura());
    EXPECT_EQ(w.BarraEstado->TextoPanel(0), anteriores + resumen);
    EXPECT_EQ(w.TituloVentanaResultados("Visualizador"), anteriores + "Visualizador");

    w.DeshacerActionExecute();
    EXPECT_EQ(w.BarraEstado->TextoPanel(0), resumen);
    w.RehacerActionExecute();
    EXPECT_EQ(w.BarraEstado->TextoPanel(0), anteriores + resumen);

    w.CalcularActionExecute();
    EXPECT_EQ(w.BarraEstado->TextoPanel(0).rfind("C\xE1lculo terminado", 0), 0u) << w.BarraEstado->TextoPanel(0);
    EXPECT_EQ(w.TituloVentanaResultados("Visualizador"), "Visualizador");
}

// The results window opened (F10) after an edit draws the results of the
// structure before it: the heading of its picture says so as the status line
// does, with the same words, and says it no more after a new calculation.
TEST_F(CalculoVentana, ElDibujoDeResultadosTrasUnaModificacionDiceQueSonLosAnteriores) {
    Guion g;
    const fs::path fichero = usuario / "nave_acero.kse";
    fs::copy_file(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse", fichero);
    TFerriscaPrincipalFormulario w;
    ASSERT_TRUE(w.AbreFichero(fichero.string()));
    w.CalcularActionExecute();
    ASSERT_EQ(w.BarraEstado->TextoPanel(0).rfind("C\xE1lculo terminado", 0), 0u) << g.Todo();
    if (w.NotaCalculo) w.NotaCalculo->hide();
    // The heading of the deflected shape of combination 1, as the window draws it.
    const auto cabecera = [&](const char* imagen) {
        std::string texto;
        w.ActualizaAcciones();
        ConVentanaModal([&] { w.Accion("VisualizacionDeformadasCargasAction")->trigger(); }, [&](QWidget& m) {
            auto* r = dynamic_cast<TTrazel3Formulario*>(&m);
            ASSERT_NE(r, nullptr);
            r->OpcionRadioGroup->button(Trazel3::FlechaTotal)->click();
            texto = r->RizivOZU1->TextoTitulo();
            plataforma::LienzoImagen lienzo(1000, 700, 0xFFFFFF);
            r->RizivOZU1->Pinta(lienzo, 1000, 700);
            EXPECT_TRUE(lienzo.GuardaPNG(pruebas::RutaCaptura(imagen).string()));
            r->FijaResultadoModal(plataforma::mrOk);
        });
        return texto;
    };
    const std::string anteriores = "Resultados anteriores a la \xFAltima modificaci\xF3n: ";
    const std::string actual = cabecera("resultados_al_dia.png");
    ASSERT_EQ(actual.rfind("Combinaci\xF3n 1", 0), 0u) << actual;

    w.RejillaBarras->EditaCelda(14, 1, "1.3");
    ASSERT_TRUE(w.RejillasAEstructura());
    EXPECT_EQ(cabecera("resultados_anteriores.png"), anteriores + actual);

    w.CalcularActionExecute();
    if (w.NotaCalculo) w.NotaCalculo->hide();
    EXPECT_EQ(cabecera("resultados_recalculados.png").rfind("Combinaci\xF3n 1", 0), 0u);
}

TEST_F(CalculoVentana, SinNombreNoSeCalculaNiSeValida) {
    Guion g;
    Barra(v.estructura, Nudo(v.estructura, 0, 0, 0, 111), Nudo(v.estructura, 0, 3));
    EXPECT_FALSE(CalculaEstructura(v, ficheros, entorno));
    EXPECT_FALSE(ValidaEstructura(v, ficheros, entorno));
    EXPECT_EQ(g.Veces("Debe guardar la estructura con un nombre"), 2) << g.Todo();
    EXPECT_EQ(v.esperas, 0);
}

// A file the engine's data check would refuse opens to be mended, and its
// findings are said at once, before anything of it changes: a load on a load
// case that is not there, a bar size beyond its table, a purlin series with
// no table. A sound file opens without a word.
TEST_F(CalculoVentana, AlAbrirSeDiceLoQueElMotorNoCalcularia) {
    // The hall without its purlins, whose series the test's tables do not hold.
    std::string nave = pruebas::LeeBytes(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse");
    nave.replace(nave.find("   TIPOSECCION,12\r\n"), 19, "   TIPOSECCION,0\r\n");
    auto cambia = [&](const std::string& de, const std::string& a) {
        std::string t = nave;
        const size_t p = t.find(de);
        EXPECT_NE(p, std::string::npos) << de;
        if (p != std::string::npos) t.replace(p, de.size(), a);
        return t;
    };
    struct Caso {
        const char* que;
        std::string modelo;
        std::string dicho;  // words of the list; empty: nothing is said
    };
    const Caso casos[] = {
        {"carga en una hipótesis que no hay",
         cambia("   BARRA,1\r\n   HIPOTESIS,1\r\n", "   BARRA,1\r\n   HIPOTESIS,9\r\n"), "hip\xF3tesis 9"},
        {"serie de correas sin tabla", cambia("   TIPOSECCION,0\r\n", "   TIPOSECCION,999\r\n"),
         "Datos de las correas: la serie de perfiles 999 de las correas no tiene secciones"},
        {"tamaño fuera de su tabla", cambia("   TAMANO,13\r\n", "   TAMANO,999\r\n"), "tabla de perfiles 12"},
        {"perfil de acero con material de madera", cambia("   CODIGOMATERIAL,6\r\n", "   CODIGOMATERIAL,24\r\n"),
         "l\xEDnea 104, registro BARRA, clave CODIGOMATERIAL: la barra 0 es un perfil de acero de la tabla de perfiles 12 "
         "y su material GL24h (c\xF3" "digo 24) es de madera"},
        {"nave sana", nave, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        const fs::path f = usuario / "abierta.kse";
        pruebas::EscribeBytes(f, k.modelo);
        ASSERT_TRUE(ficheros.AbreFichero(f.string()));
        Guion g;
        const bool pasa = CompruebaAlAbrir(v, f.string(), false, entorno);
        EXPECT_EQ(pasa, k.dicho.empty());
        if (k.dicho.empty()) {
            EXPECT_TRUE(g.n.mostrados.empty()) << g.Todo();
        } else {
            ASSERT_EQ(g.n.mostrados.size(), 1u) << g.Todo();
            const std::string& dicho = g.n.mostrados[0].texto;
            EXPECT_EQ(dicho.rfind("El motor de c\xE1lculo no calcular\xE1 la estructura de " + f.string() +
                                      " mientras no se corrijan estos datos:\n",
                                  0),
                      0u)
                << dicho;
            EXPECT_NE(dicho.find(k.dicho), std::string::npos) << dicho;
        }
        // Nothing beside the file, and the file as it was.
        EXPECT_EQ(pruebas::LeeBytes(f), k.modelo);
        for (const auto& e : fs::directory_iterator(usuario)) EXPECT_EQ(e.path().filename(), "abierta.kse") << e.path();
    }
}

// A bar's material of another kind than its section, as the grid can give it (a
// GL24h on an IPE, S275 on a b×h piece): "Calcular" and "Validación de Datos"
// refuse it with the line of the user's file as the window saves it, before
// the engine runs, and the user's file stays as it was.
TEST_F(CalculoVentana, UnMaterialDeOtraClaseQueSuSeccionNoSeCalcula) {
    const struct {
        const char* ejemplo;
        int codigo;
        const char* dicho;
    } casos[] = {
        {"nave_acero.kse", 24,
         "registro BARRA, clave CODIGOMATERIAL: la barra 0 es un perfil de acero de la tabla de perfiles 12 y su "
         "material GL24h (c\xF3" "digo 24) es de madera"},
        {"portico_madera.kse", 6,
         "registro BARRA, clave CODIGOMATERIAL: la barra 0 es una pieza rectangular de madera (TIPO 0, b\xD7h) y su "
         "material Acero S-275 (c\xF3" "digo 6) es de acero"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.ejemplo);
        Guion g;
        const std::string fichero = Abre(k.ejemplo);
        const std::string antes = pruebas::LeeBytes(fichero);
        v.estructura.Barra(0)->Material.CODIGO = k.codigo;
        for (const bool calcula : {true, false}) {
            v.listas.clear();
            EXPECT_FALSE(calcula ? CalculaEstructura(v, ficheros, entorno) : ValidaEstructura(v, ficheros, entorno));
            ASSERT_EQ(v.listas.size(), 1u) << g.Todo();
            ASSERT_EQ(v.listas[0].second.size(), 1u);
            const std::string& dicho = v.listas[0].second[0];
            EXPECT_EQ(dicho.rfind("Dato no v\xE1lido en el fichero " + fichero + ", l\xEDnea ", 0), 0u) << dicho;
            EXPECT_NE(dicho.find(k.dicho), std::string::npos) << dicho;
            SinCambios(fichero, antes);
        }
    }
}

// The same through the main window's "Abrir": the one opening point of the window.
TEST_F(CalculoVentana, AbrirEnLaVentanaPrincipalDiceLoQueElMotorNoCalcularia) {
    std::string nave = pruebas::LeeBytes(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse");
    nave.replace(nave.find("   TIPOSECCION,12\r\n"), 19, "   TIPOSECCION,0\r\n");
    const std::string de = "   BARRA,1\r\n   HIPOTESIS,1\r\n";
    nave.replace(nave.find(de), de.size(), "   BARRA,1\r\n   HIPOTESIS,9\r\n");
    const fs::path f = usuario / "abierta.kse";
    pruebas::EscribeBytes(f, nave);
    Guion g;
    TFerriscaPrincipalFormulario w(false);
    ASSERT_TRUE(w.AbreFichero(f.string()));
    EXPECT_NE(g.Todo().find("no calcular\xE1 la estructura de " + f.string()), std::string::npos) << g.Todo();
    EXPECT_NE(g.Todo().find("hip\xF3tesis 9"), std::string::npos) << g.Todo();
    EXPECT_EQ(w.Estructura().TotalNudos(), 5);  // open, to be mended
    EXPECT_EQ(pruebas::LeeBytes(f), nave);
}

TEST_F(CalculoVentana, SinMotorNoSeCalculaYNadaCambia) {
    Guion g;
    const std::string fichero = Abre("cercha_acero.kse");
    const std::string antes = pruebas::LeeBytes(fichero);
    v.celdaEnEdicion = "Cambio sin guardar";
    // Neither beside the running program nor in the program folder.
    entorno.carpetas = {(carpeta / "vacia/").string(), programa.string() + "/"};
    EXPECT_FALSE(CalculaEstructura(v, ficheros, entorno));
    EXPECT_TRUE(g.Mostrado(kNoHePodidoEjecutar)) << g.Todo();
    SinCambios(fichero, antes);
    EXPECT_FALSE(ValidaEstructura(v, ficheros, entorno));
    EXPECT_TRUE(g.Mostrado("No he podido ejecutar la aplicaci\xF3n de validaci\xF3n")) << g.Todo();
    SinCambios(fichero, antes);
    // The typed edit reached the edited structure all the same.
    EXPECT_EQ(v.estructura.Descripcion(), "Cambio sin guardar");
}

// The spatial example stops at a stage this engine lacks (exit 3): the
// error is shown and the user's file is byte for byte as before; the
// engine's copy was turned, the edited structure never is.
TEST_F(CalculoVentana, UnMotorQueFallaNoTocaElFicheroDelUsuario) {
    Guion g;
    // The hall without its supports: a mechanism, which the engine refuses.
    const std::string fichero = Abre("nave_acero.kse");
    for (auto& n : v.estructura.Nudos) n->TIPOCOACCION = 0;
    // Base plates and footings need a support: without them too.
    v.estructura.PlacasZapatas.clear();
    ASSERT_TRUE(ficheros.Guardar());
    const std::string antes = pruebas::LeeBytes(fichero);
    std::vector<double> x;
    for (const auto& n : v.estructura.Nudos) x.push_back(n->X);
    pruebas::EscribeBytes(programa / "TEMP" / "ErroresTradpor.txt", "Error antiguo\r\n");

    EXPECT_FALSE(CalculaEstructura(v, ficheros, entorno));
    // The engine's own words, with the node it names; never its exit status alone.
    EXPECT_TRUE(g.Mostrado("El c\xE1lculo no ha terminado: Dato err\xF3neo:  POSIBLEMENTE LA ESTRUCTURA PROPUESTA SEA "
                           "UN MECANISMO.REVISELA. Nudo 4, desplazamiento X. La estructura y sus resultados no se han "
                           "modificado."))
        << g.Todo();
    // The old list was deleted: whatever is shown is this run's.
    for (const auto& [titulo, lineas] : v.listas)
        for (const auto& l : lineas) EXPECT_EQ(l.find("Error antiguo"), std::string::npos) << l;
    SinCambios(fichero, antes);
    for (size_t i = 0; i < x.size(); ++i) EXPECT_EQ(v.estructura.Nudo(static_cast<int>(i))->X, x[i]);
}

// The calculated model goes over the user's file: when another window saved
// that file after this one opened it, "No" keeps the other window's file and
// runs nothing; "Sí" calculates.
TEST_F(CalculoVentana, CalcularSobreUnCambioEnDiscoPreguntaAntes) {
    Guion g;
    const std::string fichero = Abre("portico_madera.kse");
    const std::string ajeno = pruebas::LeeBytes(fichero) + "\r\n";
    pruebas::EscribeBytes(fichero, ajeno);
    g.n.respuestas = {Respuesta::No};
    EXPECT_FALSE(CalculaEstructura(v, ficheros, entorno));
    ASSERT_EQ(g.n.mostrados.size(), 1u) << g.Todo();
    EXPECT_NE(g.n.mostrados[0].texto.find(" ha cambiado en el disco "), std::string::npos) << g.Todo();
    SinCambios(fichero, ajeno);
    g.n.respuestas = {Respuesta::Si};
    EXPECT_TRUE(CalculaEstructura(v, ficheros, entorno)) << g.Todo();
    EXPECT_NE(pruebas::LeeBytes(fichero), ajeno);
}

// Validation deletes an earlier list first, so only its own findings show;
// a model with a data error gets the list "Datos erróneos".
TEST_F(CalculoVentana, LaValidacionMuestraSoloSusPropiosErrores) {
    Guion g;
    const std::string fichero = Abre("portico_madera.kse");
    const std::string antes = pruebas::LeeBytes(fichero);
    pruebas::EscribeBytes(programa / "TEMP" / "ErroresTradpor.txt", "Error antiguo\r\n");
    EXPECT_TRUE(ValidaEstructura(v, ficheros, entorno)) << g.Todo();
    EXPECT_TRUE(v.listas.empty()) << v.listas[0].second[0];
    EXPECT_EQ(pruebas::LeeBytes(fichero), antes);  // validating writes nothing over the user's file

    // A constraint code with a digit that is no constraint.
    v.estructura.Nudo(0)->TIPOCOACCION = 113;
    ValidaEstructura(v, ficheros, entorno);
    ASSERT_EQ(v.listas.size(), 1u) << g.Todo();
    EXPECT_EQ(v.listas[0].first, "Datos err\xF3neos");
    ASSERT_EQ(v.listas[0].second.size(), 1u);
    // Named as the engine's reader names it: the user's file, the record, the key and the value.
    const std::string& m = v.listas[0].second[0];
    EXPECT_EQ(m.rfind("Dato no v\xE1lido en el fichero " + fichero + ", l\xEDnea ", 0), 0u) << m;
    EXPECT_NE(m.find("registro NUDO, clave TIPOCOACCION: el valor \"113\""), std::string::npos) << m;
    SinCambios(fichero, antes);
}

// A calculation refused for its data is told once: the list of findings with
// their count, and no second message about the engine's exit or its files.
// The engine here is a stand-in that leaves 40 findings and fails, as the
// engine does when its data check refuses.
TEST_F(CalculoVentana, UnCalculoRechazadoMuestraSoloLaLista) {
    const fs::path falso = carpeta / "motor rechaza";
    fs::create_directories(falso);
    const std::string lista = (programa / "TEMP" / "ErroresTradpor.txt").string();
    pruebas::EscribeBytes(falso / "lignova", "#!/bin/sh\n"
                                             "i=1; while [ $i -le 40 ]; do printf 'Error en la barra %d\\r\\n' $i; "
                                             "i=$((i+1)); done > '" + lista + "'\n"
                                             "printf '\\r\\n' >> '" + lista + "'\n"
                                             "exit 1\n");
    fs::permissions(falso / "lignova", fs::perms::owner_all);
    entorno.carpetas = {falso.string() + "/", programa.string() + "/"};
    Guion g;
    const std::string fichero = Abre("portico_madera.kse");
    const std::string antes = pruebas::LeeBytes(fichero);
    g.n.respuestas = {Respuesta::Si};
    EXPECT_FALSE(CalculaEstructura(v, ficheros, entorno));
    ASSERT_EQ(v.listas.size(), 1u) << g.Todo();
    EXPECT_EQ(v.listas[0].first, "Datos err\xF3neos");
    ASSERT_EQ(v.listas[0].second.size(), 40u);  // the blank line is no finding
    EXPECT_EQ(v.listas[0].second[39], "Error en la barra 40");
    EXPECT_EQ(v.panelesListas[0], "Verifique los siguientes datos (40 errores)");
    for (const auto& m : g.n.mostrados) EXPECT_EQ(m.tipo, plataforma::TipoMensaje::Pregunta) << m.texto;
    SinCambios(fichero, antes);
}

}  // namespace

namespace {

// What the window hands an engine, seen by a stand-in that records its
// arguments, its registry store and the files it was given, then fails.
TEST_F(CalculoVentana, ElMotorRecibeUnaCopiaGiradaYSuCopiaDePrimerOrden) {
    const fs::path falso = carpeta / "motor falso";
    fs::create_directories(falso);
    pruebas::EscribeBytes(falso / "lignova",
                          "#!/bin/sh\n"
                          "d=$(dirname \"$0\")\n"
                          "printf '%s\\n' \"$@\" \"$FERRISCA_REGISTRO\" > \"$d/llamada.txt\"\n"
                          "cp \"$2\" \"$d/copia.kse\"\n"
                          "f=\"${2%.kse}.FFF\"; [ -f \"$f\" ] && cp \"$f\" \"$d/copia.FFF\"\n"
                          "exit 1\n");
    fs::permissions(falso / "lignova", fs::perms::owner_all);
    entorno.carpetas = {falso.string() + "/", programa.string() + "/"};
    entorno.sistemaUnidades = 1;

    Guion g;
    TTodaLaEstructura& s = v.estructura;
    s.ESTRUCTURAESPACIAL = true;
    s.MODOCALCULO = 2;
    TNudo* a = Nudo(s, 0, 0, 0, 111111);
    TNudo* b = Nudo(s, 0, 3, 5);
    Barra(s, a, b);
    Hipotesis(s, 1, 1);
    Hipotesis(s, 2, 12);
    s.Combinaciones.Tabla.Coeficiente(1, 1) = 1.35f;
    s.Combinaciones.Tabla.Coeficiente(1, 2) = 1.5f;
    s.Combinaciones.Tabla.Coeficiente(2, 1) = 0.8f;
    s.Combinaciones.Tabla.Coeficiente(2, 2) = 1.5f;
    s.Combinaciones.Tabla.Coeficiente(3, 1) = 1;
    s.Combinaciones.Tabla.AsignaNumeroCombinaciones(3);
    fs::create_directories(usuario / "con blancos");
    const std::string fichero = (usuario / "con blancos" / "edificio.kse").string();
    ficheros.PonNombreFichero(fichero);

    EXPECT_FALSE(CalculaEstructura(v, ficheros, entorno));
    // An engine that said nothing: its exit status is all there is to tell.
    EXPECT_TRUE(g.Mostrado("El c\xE1lculo no ha terminado: el motor de c\xE1lculo acab\xF3 con el c\xF3" "digo 1. La "
                           "estructura y sus resultados no se han modificado."))
        << g.Todo();
    const std::string copia =
        (usuario / "con blancos" / (".edificio~calculo-" + std::to_string(::getpid()) + ".kse")).string();
    EXPECT_EQ(pruebas::LeeBytes(falso / "llamada.txt"),
              "/fichero\n" + copia + "\n/SistemaUnidades=1\n/3D\n" +
                  plataforma::AlmacenRegistro::RutaPorDefecto().string() + "\n");
    EXPECT_FALSE(fs::exists(fichero));  // never written: the run failed
    EXPECT_FALSE(fs::exists(copia));
    EXPECT_FALSE(fs::exists(fs::path(copia).replace_extension(".FFF")));

    // The engine's model is turned by 0.0001° about Y; the edited one is not.
    TTodaLaEstructura motor;
    ASSERT_EQ(motor.LeeFichero(falso / "copia.kse"), 0);
    EXPECT_NEAR(motor.Nudo(1)->X, 5 * std::sin(0.0001 * M_PI / 180), 1e-7);
    EXPECT_EQ(s.Nudo(1)->X, 0);
    // Second order: the combinations as load cases, every size fixed; the
    // first-order copy in mode 0 with the user's load cases.
    EXPECT_EQ(motor.MODOCALCULO, 2);
    EXPECT_EQ(motor.TotalHipotesis(), 3);
    EXPECT_TRUE(motor.Barra(0)->BARRATAMANOFIJO);
    TTodaLaEstructura primerOrden;
    ASSERT_EQ(primerOrden.LeeFichero(falso / "copia.FFF"), 0);
    EXPECT_EQ(primerOrden.MODOCALCULO, 0);
    EXPECT_EQ(primerOrden.TotalHipotesis(), 2);
    EXPECT_TRUE(primerOrden.Barra(0)->BARRATAMANOFIJO);
    EXPECT_EQ(s.TotalHipotesis(), 2);
    EXPECT_FALSE(s.Barra(0)->BARRATAMANOFIJO);
}

}  // namespace
