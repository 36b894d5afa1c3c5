// The report window on a small listing: both views, the outline from the
// title marks, page breaks, the zoom and page boxes, the plain font and its
// settings, the presets, the menus, export, print and "Salir".
#include "model/Registro.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/Texto.h"
#include "platform/ui/VistaPreviaInforme.h"
#include "platform/ui/UtilidadesUI.h"
#include "tools/informes/AcercaCeltoro.h"
#include "tools/informes/VisorFastReport.h"

#include <QtCore/QTimer>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

using plataforma::AQString;
using plataforma::DeQString;
namespace fs = std::filesystem;

namespace {

std::string Dato(const std::string& nombre) { return std::string(DATOS_PRUEBA) + "/" + nombre; }

// A copy of a fixture in the test's folder, under the name given.
std::string Copia(const std::string& fixture, const std::string& nombre) {
    const fs::path destino = pruebas::CarpetaTemporal() / nombre;
    fs::copy_file(Dato(fixture), destino, fs::copy_options::overwrite_existing);
    return destino.string();
}

class Guion {
public:
    Guion() { anterior = plataforma::InstalaNotificador(&guion); }
    ~Guion() { plataforma::InstalaNotificador(anterior); }
    plataforma::NotificadorGuion guion;

private:
    plataforma::Notificador* anterior;
};

bool BotonVisible(QToolBar* barra, QWidget* w) {
    for (QAction* a : barra->actions())
        if (barra->widgetForAction(a) == w) return a->isVisible();
    return false;
}

class VisorFastReport : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts from the design font.
        GrabaConfiguracionTextoRegistro("Palmetta", "Courier New", 10);
    }
    Guion mensajes;
};

}  // namespace

TEST_F(VisorFastReport, VistaPlanaConIndiceDeTitulosYSaltoDePagina) {
    TPrincipalEditorTextos v(nullptr, Copia("listado.sim", "x.sim"), TPrincipalEditorTextos::kVistaPlana);
    EXPECT_EQ(v.Titulo(), "Visualizador de resultados Ferrisca / Lignova");
    auto* p = v.PantallaPrincipalfrxPreview;
    ASSERT_EQ(p->Paginas(), 2);
    // Each title line one outline entry, trimmed; the page shows the line with its blanks.
    const auto& indice = p->InformeActual().Indice();
    ASSERT_EQ(indice.size(), 2u);
    EXPECT_EQ(indice[0].Texto, "1. DATOS GENERALES");
    EXPECT_EQ(indice[0].Pagina, 0);
    EXPECT_EQ(indice[1].Texto, "2. COMPROBACI\xD3N DE BARRAS");
    EXPECT_EQ(indice[1].Pagina, 1);
    const auto lineas = p->InformeActual().LineasPagina(0);
    EXPECT_EQ(lineas.front(), "   1. DATOS GENERALES");
    EXPECT_EQ(lineas.back(), "1/2");
    EXPECT_EQ(p->InformeActual().LineasPagina(1).back(), "2/2");
    // The plain view: font box and size, thumbnails unless the outline is pressed.
    EXPECT_TRUE(BotonVisible(v.ToolBar3, v.FuentesfrxFontComboBox));
    EXPECT_FALSE(BotonVisible(v.ToolBar3, v.PresetB[1]));
    EXPECT_TRUE(p->MiniaturasVisible());
    v.OutlineB->click();
    EXPECT_TRUE(p->IndiceVisible());
    EXPECT_EQ(p->ArbolIndice()->topLevelItemCount(), 2);
    EXPECT_EQ(v.BarraEstado->TextoPanel(0), "P\xE1gina 1 de 2");
    v.NextB->click();
    EXPECT_EQ(v.BarraEstado->TextoPanel(0), "P\xE1gina 2 de 2");
    EXPECT_EQ(v.PageE->text(), "2");

    TPrincipalEditorTextos sin(nullptr, Copia("sintitulos.sim", "sin.sim"), TPrincipalEditorTextos::kVistaPlana);
    EXPECT_TRUE(sin.PantallaPrincipalfrxPreview->InformeActual().Indice().empty());
}

TEST_F(VisorFastReport, VistaConFormatoUnaPaginaPorPaginaDelListadoYLetrasGriegas) {
    TPrincipalEditorTextos v(nullptr, Copia("listado.sim", "f.SIM"), TPrincipalEditorTextos::kVistaFormato);
    auto* p = v.PantallaPrincipalfrxPreview;
    ASSERT_EQ(p->Paginas(), 2);
    EXPECT_TRUE(p->InformeActual().Indice().empty());
    EXPECT_FALSE(BotonVisible(v.ToolBarPrincipal, v.OutlineB));
    EXPECT_FALSE(BotonVisible(v.ToolBarPrincipal, v.ThumbB));
    EXPECT_FALSE(p->IndiceVisible() || p->MiniaturasVisible());
    EXPECT_TRUE(BotonVisible(v.ToolBar3, v.PresetB[4]));
    EXPECT_FALSE(BotonVisible(v.ToolBar3, v.TamanoFuentePlano));
    QString texto;
    for (const auto& o : p->InformeActual().Pagina(0))
        if (o.Documento) texto += o.Documento->toPlainText();
    EXPECT_TRUE(texto.contains(QString::fromUtf16(u"Tensi\u00f3n \u03c3 = 12.5 kp/cm\u00b2"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains("MARCATITULO"));
    QString segunda;
    for (const auto& o : p->InformeActual().Pagina(1))
        if (o.Documento) segunda += o.Documento->toPlainText();
    EXPECT_TRUE(segunda.contains(QString::fromUtf16(u"\u03b1 = 0.50 {esbeltez} \\"))) << segunda.toStdString();
    EXPECT_EQ(p->InformeActual().LineasPagina(1).back(), "2/2");
}

// The plain view never cuts a line: a listing page whose widest line (the
// bar table, 125 columns) would run past the 190 mm between the margins is
// set in a smaller font, the same for all its lines; a narrow page keeps the
// chosen size.
TEST_F(VisorFastReport, LaVistaPlanaNoCortaLasLineasAnchas) {
    const fs::path sim = pruebas::CarpetaTemporal() / "ancho.sim";
    pruebas::EscribeBytes(sim, "Corta<LINEA>\r\n<PAGINA>\r\n<TABULA:1>Barra<TABULA:111>lv<TABULA:118>Material<LINEA>\r\n"
                               "<TABULA:1>    1<TABULA:118>Acero S-275<LINEA>\r\n");
    TPrincipalEditorTextos v(nullptr, sim.string(), TPrincipalEditorTextos::kVistaPlana);
    auto* p = v.PantallaPrincipalfrxPreview;
    ASSERT_EQ(p->Paginas(), 2);
    for (int pagina = 0; pagina < 2; ++pagina) {
        std::vector<double> tamanos;
        for (const auto& o : p->InformeActual().Pagina(pagina)) {
            if (o.Memo.Nombre != "TextoPlanoMemo" || o.Memo.Texto.empty()) continue;
            tamanos.push_back(o.Memo.Fuente.Puntos);
            // Courier's characters are 0.6 em wide; the right margin is 10 mm from the paper's edge.
            const double ancho = o.Memo.Texto.size() * 0.6 * o.Memo.Fuente.Puntos * 25.4 / 72;
            EXPECT_LE(o.Memo.X + ancho, 200) << o.Memo.Texto;
        }
        ASSERT_FALSE(tamanos.empty());
        if (pagina == 0) EXPECT_EQ(tamanos.front(), 10);
        else EXPECT_LT(tamanos.front(), 10);
        EXPECT_EQ(std::count(tamanos.begin(), tamanos.end(), tamanos.front()), static_cast<long>(tamanos.size()));
    }
}

// The formatted view of a listing with a table wider than the upright page
// sets it on its side, as wide as its RTF page: the page number at the right
// of the heading stays on one line, and so does every row.
TEST_F(VisorFastReport, LaVistaConFormatoNoPartePaginaNiFilas) {
    const fs::path sim = pruebas::CarpetaTemporal() / "apaisado.sim";
    pruebas::EscribeBytes(sim, "<ESTILO:2><TABULA:70>XIII - 1<LINEA>\r\n<ESTILO:3><TABULA:1>Barra<TABULA:111>lv"
                               "<TABULA:118>Material<LINEA>\r\n<TABULA:1>    1<TABULA:118>Acero S-275<LINEA>\r\n");
    TPrincipalEditorTextos v(nullptr, sim.string(), TPrincipalEditorTextos::kVistaFormato);
    auto* p = v.PantallaPrincipalfrxPreview;
    ASSERT_EQ(p->Paginas(), 1);
    int bloques = 0;
    for (const auto& o : p->InformeActual().Pagina(0)) {
        if (!o.Documento) continue;
        for (QTextBlock b = o.Documento->begin(); b.isValid(); b = b.next()) {
            if (b.text().trimmed().isEmpty()) continue;
            ++bloques;
            ASSERT_NE(b.layout(), nullptr);
            EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
        }
    }
    EXPECT_EQ(bloques, 3);
}

TEST_F(VisorFastReport, CajaDeZoomYCajaDePagina) {
    TPrincipalEditorTextos v(nullptr, Copia("listado.sim", "z.sim"), TPrincipalEditorTextos::kVistaPlana);
    auto* p = v.PantallaPrincipalfrxPreview;
    using Modo = plataforma::VistaPreviaInforme::ModoZoom;
    struct Caso {
        const char* texto;
        double zoom;
    };
    const Caso casos[] = {{"150 %", 1.5}, {"letras", 0.25}, {"75%", 0.75}, {"200", 2.0}, {"12,5 %", 0.25}, {"300,5", 3.005}};
    for (const Caso& c : casos) {
        v.ZoomCB->setEditText(AQString(c.texto));
        QTest::keyClick(v.ZoomCB->lineEdit(), Qt::Key_Return);
        EXPECT_DOUBLE_EQ(p->Zoom(), c.zoom) << c.texto;
        EXPECT_EQ(p->Modo(), Modo::Factor);
    }
    v.ZoomCB->setEditText(" % ");  // nothing left: the zoom stays
    v.ZoomCBClick();
    EXPECT_DOUBLE_EQ(p->Zoom(), 3.005);
    v.ZoomCB->setCurrentIndex(6);
    v.ZoomCBClick();
    EXPECT_EQ(p->Modo(), Modo::AnchoPagina);
    v.ZoomCB->setCurrentIndex(7);
    v.ZoomCBClick();
    EXPECT_EQ(p->Modo(), Modo::PaginaCompleta);
    // Zooming out stops at 0.25.
    v.Zoom100B->click();
    for (int i = 0; i < 6; ++i) v.HandToolB->click();
    EXPECT_DOUBLE_EQ(p->Zoom(), 0.25);
    v.ZoomToolB->click();
    EXPECT_DOUBLE_EQ(p->Zoom(), 0.5);

    const std::pair<const char*, int> paginas[] = {{"2", 2}, {"99", 2}, {"0", 1}, {"", 1}};
    for (const auto& [t, n] : paginas) {
        v.PageE->setText(t);
        QTest::keyClick(v.PageE, Qt::Key_Return);
        EXPECT_EQ(p->PaginaActual(), n) << t;
    }
    EXPECT_TRUE(mensajes.guion.mostrados.empty());  // an empty box is ignored without a message
}

TEST_F(VisorFastReport, TamanoDeLaFuentePlanaYSuConfiguracion) {
    TPrincipalEditorTextos v(nullptr, Copia("listado.sim", "t.sim"), TPrincipalEditorTextos::kVistaPlana);
    struct Caso {
        const char* tecleado;
        const char* queda;
        bool mensaje;
    };
    const Caso casos[] = {{"0", "1", true}, {"2000", "1638", true}, {"100", "100", false}, {"-4", "1", true}, {"12", "12", false}};
    for (const Caso& c : casos) {
        mensajes.guion.mostrados.clear();
        v.TamanoFuentePlano->Editor()->setText(c.tecleado);
        v.TamanoFuentePlanoChange();
        EXPECT_EQ(DeQString(v.TamanoFuentePlano->Editor()->text()), c.queda) << c.tecleado;
        ASSERT_EQ(mensajes.guion.mostrados.size(), c.mensaje ? 1u : 0u) << c.tecleado;
        if (c.mensaje) EXPECT_EQ(mensajes.guion.mostrados[0].texto, "El n\xFAmero debe estar entre 1 y 1638.");
    }
    EXPECT_EQ(v.TamanoPlano, 12);
    // Stored as the plain font "Palmetta" and its size.
    std::string nombre;
    int tamano = 0;
    ASSERT_EQ(LeeConfiguracionTextoRegistro("Palmetta", nombre, tamano), 0);
    EXPECT_EQ(nombre, "Courier New");
    EXPECT_EQ(tamano, 12);
    // The spin buttons reach the same bound as the typed text.
    EXPECT_EQ(v.TamanoFuentePlano->maximum(), 1638);
}

TEST_F(VisorFastReport, ConUnaFuenteGuardadaAbreConElla) {
    GrabaConfiguracionTextoRegistro("Palmetta", "Liberation Mono", 14);
    TPrincipalEditorTextos v(nullptr, Copia("listado.sim", "g.sim"), TPrincipalEditorTextos::kVistaPlana);
    EXPECT_EQ(v.NombreFuentePlano, "Liberation Mono");
    EXPECT_EQ(v.TamanoPlano, 14);
    EXPECT_EQ(v.FuentesfrxFontComboBox->currentFont().family(), "Liberation Mono");
    const auto& o = v.PantallaPrincipalfrxPreview->InformeActual().Pagina(0).front();
    EXPECT_EQ(o.Memo.Fuente.Nombre, "Liberation Mono");
    EXPECT_EQ(o.Memo.Fuente.Puntos, 14);
}

TEST_F(VisorFastReport, PresetsCambianLaFuenteSoloAlAceptar) {
    TPrincipalEditorTextos v(nullptr, Copia("listado.sim", "p.sim"), TPrincipalEditorTextos::kVistaFormato);
    const FuenteListado antes = v.Conversor.DaFuente(1).Fuente;
    v.EligeFuente = [](const FuenteListado&) { return std::nullopt; };
    v.Presets[1]->trigger();
    EXPECT_EQ(v.Conversor.DaFuente(1).Fuente.Nombre, antes.Nombre);
    std::string guardado;
    EXPECT_NE(LeeConfiguracion("GRANDENAME", guardado), 0);
    v.EligeFuente = [](const FuenteListado&) { return FuenteListado{"Liberation Serif", 20}; };
    v.Presets[1]->trigger();
    EXPECT_EQ(v.Conversor.DaFuente(1).Fuente.Nombre, "Liberation Serif");
    ASSERT_EQ(LeeConfiguracion("GRANDENAME", guardado), 0);
    EXPECT_EQ(guardado, "Liberation Serif");
}

TEST_F(VisorFastReport, NombresDeListado) {
    // Lower case ".sim" opens; a name without ".SIM" loads nothing.
    TPrincipalEditorTextos v(nullptr, Copia("listado.sim", "minusculas.sim"), TPrincipalEditorTextos::kVistaPlana);
    EXPECT_EQ(v.PantallaPrincipalfrxPreview->Paginas(), 2);
    EXPECT_TRUE(v.AbreListado(Copia("sintitulos.sim", "otro.txt")));
    EXPECT_EQ(v.PantallaPrincipalfrxPreview->Paginas(), 2);
    // The open dialog, answered by script.
    plataforma::DialogoFichero::Responde({Copia("sintitulos.sim", "abierto.sim")});
    v.AbrirAction->trigger();
    EXPECT_EQ(v.PantallaPrincipalfrxPreview->Paginas(), 1);
    EXPECT_NE(v.FicheroListado.find("abierto.sim"), std::string::npos);
}

TEST_F(VisorFastReport, MenusDeLaVentana) {
    TPrincipalEditorTextos v(nullptr, Copia("listado.sim", "m.sim"), TPrincipalEditorTextos::kVistaPlana);
    // Saving under another name has no function: in the menu, never enabled.
    EXPECT_TRUE(v.GuardarComoAction->isVisible());
    EXPECT_FALSE(v.GuardarComoAction->isEnabled());
    EXPECT_FALSE(v.PginadeFerrisca1->isVisible());  // no web page set
    QStringList menu;
    for (QAction* a : v.RightMenu->actions()) menu << a->text();
    const QStringList esperado = {"Abrir fichero", "Imprimir", "Exportar", "Exportar a PDF", "Buscar", "Ajustar al ancho",
                                  "100%", AQString("Dos p\xE1ginas"), AQString("Primera p\xE1gina"), AQString("P\xE1gina anterior"),
                                  AQString("P\xE1gina siguiente"), AQString("Ultima p\xE1gina")};
    EXPECT_EQ(menu, esperado);
    QStringList titulos;
    for (QAction* a : v.MainMenu->actions()) titulos << a->text();
    EXPECT_EQ(titulos, QStringList({"Archivo", "&Edicion", "&Fuentes", "A&yuda"}));
    QStringList exportar;
    for (QAction* a : v.ExportPopup->actions()) exportar << a->text();
    EXPECT_EQ(exportar, QStringList({"Archivo PDF...", "Archivo HTML...", "Archivo RTF...", "Archivo de Texto..."}));

    GrabaConfiguracion("PaginaWebFerrisca", "https://ejemplo.invalid/");
    TPrincipalEditorTextos con(nullptr, Copia("listado.sim", "m2.sim"), TPrincipalEditorTextos::kVistaPlana);
    EXPECT_TRUE(con.PginadeFerrisca1->isVisible());
    GrabaConfiguracion("PaginaWebFerrisca", "");
}

TEST_F(VisorFastReport, SalirCierraSoloEstaVentana) {
    QWidget principal;
    principal.setGeometry(30, 40, 700, 500);
    principal.show();
    bool cerrada = false;
    MuestraFicheroResultados(&principal, 1, Copia("listado.sim", "s.sim"), [&](TPrincipalEditorTextos& v) {
        EXPECT_EQ(v.geometry(), principal.geometry());
        QTimer::singleShot(0, &v, [&v, &cerrada] {
            v.SalirAction->trigger();
            cerrada = true;
        });
    });
    EXPECT_TRUE(cerrada);
    QApplication::processEvents();
    EXPECT_TRUE(principal.isVisible());
    MuestraFicheroResultados(&principal, 1, (pruebas::CarpetaTemporal() / "no-existe.sim").string());
    ASSERT_FALSE(mensajes.guion.mostrados.empty());
    EXPECT_EQ(mensajes.guion.mostrados.back().texto, "No existe fichero de resultados");
}

TEST_F(VisorFastReport, ExportaConLaPreguntaDeSobreescribirEImprime) {
    TPrincipalEditorTextos v(nullptr, Copia("listado.sim", "e.sim"), TPrincipalEditorTextos::kVistaPlana);
    const std::string txt = (pruebas::CarpetaTemporal() / "exportado.txt").string();
    pruebas::EscribeBytes(txt, "previo");
    // Asked, answered No: the file stays.
    plataforma::DialogoFichero::Responde({txt});
    mensajes.guion.respuestas = {plataforma::Respuesta::No};
    v.ExportPopup->actions()[3]->trigger();
    EXPECT_EQ(pruebas::LeeBytes(txt), "previo");
    ASSERT_FALSE(mensajes.guion.mostrados.empty());
    EXPECT_EQ(mensajes.guion.mostrados.back().tipo, plataforma::TipoMensaje::Pregunta);
    // Answered Yes: written.
    plataforma::DialogoFichero::Responde({txt});
    mensajes.guion.respuestas = {plataforma::Respuesta::Si};
    v.ExportPopup->actions()[3]->trigger();
    EXPECT_NE(pruebas::LeeBytes(txt).find("1. DATOS GENERALES"), std::string::npos);
    EXPECT_TRUE(v.isEnabled());
    // The PDF button, with the extension added.
    plataforma::DialogoFichero::Responde({(pruebas::CarpetaTemporal() / "exportado").string()});
    v.PdfB->click();
    EXPECT_TRUE(fs::exists(pruebas::CarpetaTemporal() / "exportado.pdf"));
    // Printing through the scripted print dialog.
    const fs::path impreso = pruebas::CarpetaTemporal() / "impreso-ventana.pdf";
    plataforma::RespondeImpresora({impreso.string()});
    v.PrintB->click();
    EXPECT_TRUE(fs::exists(impreso));
}

TEST_F(VisorFastReport, BuscaYMuestraLaPagina) {
    TPrincipalEditorTextos v(nullptr, Copia("listado.sim", "b.sim"), TPrincipalEditorTextos::kVistaPlana);
    v.PideTextoBusqueda = [] { return std::optional<std::string>("esbeltez"); };
    v.FindB->click();
    EXPECT_EQ(v.PantallaPrincipalfrxPreview->PaginaActual(), 2);
    EXPECT_EQ(v.PageE->text(), "2");
    v.PideTextoBusqueda = [] { return std::optional<std::string>("no aparece"); };
    v.BuscarAction->trigger();
    ASSERT_FALSE(mensajes.guion.mostrados.empty());
    EXPECT_NE(mensajes.guion.mostrados.back().texto.find("no aparece"), std::string::npos);
}

// Opened over a main window and resized, the window keeps the width it was
// given in both views: its status bar never asks for more than the window has.
TEST_F(VisorFastReport, ElAnchoNoCreceSolo) {
    QWidget principal;
    principal.setGeometry(20, 30, 1200, 760);
    for (const int vista : {TPrincipalEditorTextos::kVistaPlana, TPrincipalEditorTextos::kVistaFormato}) {
        std::vector<int> abierta, redimensionada;
        MuestraFicheroResultados(&principal, vista, Copia("listado.sim", "a.sim"), [&](TPrincipalEditorTextos& v) {
            QTimer::singleShot(0, &v, [&v, &abierta, &redimensionada] {
                // Events and timers run for a while, the widths read after each round.
                for (int i = 0; i < 20; ++i) {
                    QTest::qWait(50);
                    abierta.push_back(v.width());
                }
                v.resize(1000, 700);
                for (int i = 0; i < 20; ++i) {
                    QTest::qWait(50);
                    redimensionada.push_back(v.width());
                }
                v.close();
            });
        });
        ASSERT_FALSE(abierta.empty());
        for (int a : abierta) EXPECT_EQ(a, 1200) << "vista " << vista;
        for (int a : redimensionada) EXPECT_EQ(a, 1000) << "vista " << vista;
    }
}

// "Acerca..." of the report window shows its own box: the editor's name, the
// machine's physical memory in KB and the share of it in use, as /proc/meminfo says.
TEST_F(VisorFastReport, AcercaDeMuestraLaCajaDelEditorConLaMemoria) {
    TPrincipalEditorTextos v(nullptr);
    std::string titulo, nombre, fisica, uso;
    QTimer::singleShot(0, [&] {
        auto* caja = dynamic_cast<TCeltoroAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        titulo = caja->Titulo();
        nombre = DeQString(caja->ProductName->text());
        fisica = DeQString(caja->PhysMem->text());
        uso = DeQString(caja->FreeRes->text());
        caja->grab().save(QString::fromStdString(pruebas::RutaCaptura("acerca_editor_textos.png").string()));
        caja->OKButton->click();
    });
    v.AcercaAction->trigger();
    EXPECT_EQ(titulo, "Acerca de ...");
    EXPECT_EQ(nombre, "Editor de texto RTF y TXT.");
    // Digits in groups of three, as "#,###' KB'" writes them with the user's marks.
    const long long total = MemoriaKB("MemTotal");
    ASSERT_GT(total, 0);
    std::string cifras;
    for (char c : fisica)
        if (c >= '0' && c <= '9') cifras += c;
    EXPECT_EQ(cifras, std::to_string(total)) << fisica;
    EXPECT_TRUE(fisica.ends_with(" KB")) << fisica;
    ASSERT_TRUE(uso.ends_with(" %")) << uso;
    const int carga = std::stoi(uso);
    EXPECT_GT(carga, 0);
    EXPECT_LE(carga, 100);
    EXPECT_EQ(MemoriaKB("NoExiste"), -1);
}
