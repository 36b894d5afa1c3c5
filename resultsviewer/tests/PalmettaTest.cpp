#include "resultsviewer/VisualizaFormulario.h"

#include "resultsviewer/AcercaPalmetta.h"

#include "model/Registro.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiSubWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class Palmetta : public ::testing::Test {
protected:
    fs::path carpeta;
    fs::path anterior;
    plataforma::NotificadorGuion guion;
    plataforma::Notificador* previo = nullptr;

    void SetUp() override {
        carpeta = fs::temp_directory_path() / ("palmetta_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
        anterior = fs::current_path();
        fs::current_path(carpeta);
        previo = plataforma::InstalaNotificador(&guion);
        TPalmettaPrincipal::MayusculasPulsadas = [] { return false; };
    }
    void TearDown() override {
        plataforma::InstalaNotificador(previo);
        fs::current_path(anterior);
        fs::remove_all(carpeta);
    }
    fs::path Escribe(const std::string& nombre, const std::string& bytes) {
        std::ofstream(carpeta / nombre, std::ios::binary) << bytes;
        return carpeta / nombre;
    }
    static QString Texto(TMDIChildPalmetta* v) { return v->Memo1->toPlainText(); }
};

// A marked listing as the engine writes it: lines, a page, tab columns, the Greek style.
const char* const kMarcado =
    "<PAGINA>Cabecera<LINEA>\r\n"
    "Barra<TABULA:10>1<TABULA:20>IPE 300<LINEA>\r\n"
    "<ESTILO:4>s<ESTILO:1> = 1520 kp/cm2  <ESTILO:4>b<ESTILO:1> = 1.0<LINEA>\r\n"
    "<PAGINA>\r\n"
    "Fin<LINEA>\r\n";

}  // namespace

TEST_F(Palmetta, UnListadoDeLaLineaDeOrdenesSeAbreMaximizadoConSuNombre) {
    Escribe("listado.sim", kMarcado);
    TPalmettaPrincipal p(nullptr, "listado.sim");
    p.show();
    ASSERT_EQ(p.VentanasAbiertas(), 1);
    QMdiSubWindow* sub = p.Area->subWindowList().front();
    EXPECT_EQ(sub->windowTitle(), "listado.sim");
    EXPECT_TRUE(sub->isMaximized());
    TMDIChildPalmetta* v = p.VentanaActiva();
    // The leading page mark and its form feed give two empty lines; tabs become blanks; Greek letters show.
    EXPECT_EQ(Texto(v), QString::fromUtf16(u"\n\nCabecera\nBarra     1         IPE 300\n\u03C3 = 1520 kp/cm2  \u03B2 = 1.0\n\n\nFin\n"));
    EXPECT_EQ(v->Memo1->textCursor().position(), 0);
    EXPECT_FALSE(v->Memo1->textCursor().hasSelection());
}

TEST_F(Palmetta, UnListadoLlanoSeMuestraTalCualConSigma) {
    // The engine's plain listing: fixed columns, form feeds, sigma as 0xE5 (twice in a row too).
    Escribe("RESULTAD.1", "Tension \xE5\xE5 = 1520\r\n\fPagina 2 \xE5\r\n");
    TPalmettaPrincipal p;
    TMDIChildPalmetta* v = p.AbreListado((carpeta / "RESULTAD.1").string());
    EXPECT_EQ(Texto(v), QString::fromUtf16(u"Tension \u03C3\u03C3 = 1520\nPagina 2 \u03C3\n"));
}

TEST_F(Palmetta, NombresSinFicheroDanVentanasVacias) {
    Escribe("listado.sim", kMarcado);
    fs::create_directories(carpeta / "obra.v2");
    Escribe("obra.v2/listado.sim", kMarcado);
    TPalmettaPrincipal p;
    // Without its extension the name names no file: an empty window, no message.
    EXPECT_TRUE(Texto(p.AbreListado("listado")).isEmpty());
    EXPECT_TRUE(Texto(p.AbreListado((carpeta / "obra.v2" / "listado").string())).isEmpty());
    EXPECT_TRUE(guion.mostrados.empty());
    // Nuevo: "SIN NOMBRE" and the count plus one. The name holds no ".", so
    // the converter looks for "SIN NOMBRE3.SIM": the bare file alone gives nothing.
    Escribe("SIN NOMBRE3", "Uno\r\n");
    p.FileNew1Execute();
    EXPECT_EQ(p.Area->activeSubWindow()->windowTitle(), "SIN NOMBRE3");
    EXPECT_TRUE(Texto(p.VentanaActiva()).isEmpty());
    Escribe("SIN NOMBRE4.SIM", "Dos<LINEA>\r\n");
    Escribe("SIN NOMBRE4", "");
    p.FileNew1Execute();
    EXPECT_EQ(Texto(p.VentanaActiva()), "Dos\n");
}

TEST_F(Palmetta, BuscarDesdeElFinalDeLaSeleccionSinDistinguirMayusculas) {
    Escribe("a.rtd", "barra uno\r\nBARRA dos\r\nnudo\r\n");
    TPalmettaPrincipal p;
    TMDIChildPalmetta* v = p.AbreListado("a.rtd");
    struct Paso {
        const char* texto;
        int inicio;  // -1: nothing found, the selection stays
    };
    const Paso pasos[] = {{"Barra", 0}, {"barra", 10}, {"barra", -1}, {"nudo", 20}};
    int anterior = -1;
    for (const Paso& paso : pasos) {
        p.FindDialog1Find(paso.texto);
        const QTextCursor c = v->Memo1->textCursor();
        const int esperado = paso.inicio < 0 ? anterior : paso.inicio;
        EXPECT_EQ(c.selectionStart(), esperado) << paso.texto;
        anterior = c.selectionStart();
    }
    // No window: nothing happens.
    p.Area->closeAllSubWindows();
    QApplication::processEvents();
    p.FindDialog1Find("nudo");
    p.SeleccionarTodoActionExecute();
    p.CambiaFuenteActionExecute();
}

// A listing's tables are aligned by columns: without a stored font it shows
// in a fixed-width one, so that "|" of consecutive rows stand one above the other.
TEST_F(Palmetta, SinFuenteGuardadaElListadoVaEnLetraDeAnchoFijo) {
    Escribe("a.rtd", "  Barra |  Nudo\r\n      1 |     12\r\n");
    TPalmettaPrincipal p;
    const TMDIChildPalmetta* v = p.AbreListado("a.rtd");
    const QFontMetrics m(v->Memo1->font());
    EXPECT_EQ(m.horizontalAdvance("iiii"), m.horizontalAdvance("MMMM")) << v->Memo1->font().family().toStdString();
}

TEST_F(Palmetta, LaFuenteElegidaSeGuardaYValeTrasReiniciar) {
    Escribe("a.rtd", "texto\r\n");
    {
        TPalmettaPrincipal p;
        TMDIChildPalmetta* v = p.AbreListado("a.rtd");
        v->Memo1->setPlainText("editado");
        QFont f("DejaVu Sans Mono", 13);
        p.EligeFuente = [f](const QFont&) { return std::optional<QFont>(f); };
        p.CambiaFuenteActionExecute();
        EXPECT_EQ(Texto(v), "texto\n");  // a font change shows the listing again: edits are gone
        EXPECT_EQ(v->Memo1->font().pointSize(), 13);
    }
    std::string nombre;
    int tamano = 0;
    ASSERT_EQ(LeeConfiguracionTextoRegistro("Palmetta", nombre, tamano), 0);
    EXPECT_EQ(nombre, "DejaVu Sans Mono");
    EXPECT_EQ(tamano, 13);
    std::string texto;
    EXPECT_EQ(LeeValorRegistro(ClaveConfiguraciones() + "\\Textos", "PalmettaTamano", texto), 0);
    EXPECT_EQ(texto, "13");
    TPalmettaPrincipal p;
    EXPECT_EQ(p.AbreListado("a.rtd")->Memo1->font().pointSize(), 13);

    // A stored face longer than 255 characters is not taken.
    GrabaConfiguracionTextoRegistro("Palmetta", std::string(300, 'x'), 9);
    TPalmettaPrincipal q;
    EXPECT_TRUE(q.NombreFuenteListados.empty());
}

TEST_F(Palmetta, ConMayusculasPitaUnaVezYNoLeeLoGuardado) {
    GrabaConfiguracionTextoRegistro("Palmetta", "DejaVu Sans Mono", 13);
    {
        TPalmettaPrincipal p;
        p.move(123, 45);
        p.resize(700, 500);
    }  // the placement is stored at exit
    TPalmettaPrincipal::MayusculasPulsadas = [] { return true; };
    {
        TPalmettaPrincipal p;
        EXPECT_EQ(guion.pitidos, 1);
        EXPECT_TRUE(p.NombreFuenteListados.empty());
        // The designed size holds a listing's columns (within the screen).
        EXPECT_GE(p.width(), 700);
        EXPECT_GE(p.height(), 500);
        p.resize(640, 400);
    }
    TPalmettaPrincipal::MayusculasPulsadas = [] { return false; };
    TPalmettaPrincipal p;
    EXPECT_EQ(p.width(), 640);  // stored at the exit of the run with Shift held
    EXPECT_EQ(p.NombreFuenteListados, "DejaVu Sans Mono");
}

TEST_F(Palmetta, UnaVentanaCerradaSaleDelMenuVentana) {
    Escribe("a.rtd", "a\r\n");
    Escribe("b.rtd", "b\r\n");
    TPalmettaPrincipal p;
    p.show();
    p.AbreListado("a.rtd");
    p.AbreListado("b.rtd");
    p.RellenaMenuVentana();
    const auto titulos = [&] {
        QStringList t;
        for (QAction* a : p.MenuVentana->actions()) t << a->text();
        return t;
    };
    EXPECT_TRUE(titulos().contains("&2 b.rtd"));
    EXPECT_TRUE(titulos().contains("Apilar &verticalmente")) << titulos().join('|').toStdString();
    p.Area->activeSubWindow()->close();
    QApplication::processEvents();
    p.RellenaMenuVentana();
    EXPECT_FALSE(titulos().contains("&2 b.rtd"));
    EXPECT_TRUE(titulos().contains("&1 a.rtd"));
    // Tiled one above the other: full width, half the height each.
    p.AbreListado("b.rtd");
    p.ApilaHorizontal();
    const auto ventanas = p.Area->subWindowList();
    ASSERT_EQ(ventanas.size(), 2);
    EXPECT_EQ(ventanas[0]->width(), p.Area->viewport()->width());
    EXPECT_EQ(ventanas[1]->y(), ventanas[0]->height());
}

TEST_F(Palmetta, LaCajaAcercaDeDaLaVersionDelVisor) {
    TAboutPalmettaFormulario acerca(nullptr, palmetta::DaVersionFerriscaDLL());
    EXPECT_EQ(acerca.ProductName->text(), "Visualizador de Resultados");
    EXPECT_EQ(acerca.Version->text(), QString::fromUtf16(u"Versi\u00F3n 3.65"));
}
