// The listing of a real calculation in the report window, reached from the
// main window's result commands: the plain view with the chapter outline that
// the engine's title marks make, the formatted view page by page, and the
// exports read back by outside readers.
#include "mainwindow/FerriscaPrincipal.h"

#include "mainwindow/tests/VentanaPrueba.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/Texto.h"
#include "platform/ui/VistaPreviaInforme.h"
#include "tools/informes/VisorFastReport.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace pruebas_ventana;

// Standard output of a reader run on our own temporary file.
std::string Salida(const std::vector<std::string>& orden, int& estado) {
    std::string linea;
    for (const std::string& a : orden) linea += "'" + a + "' ";
    std::string r;
    FILE* f = popen((linea + "2>/dev/null").c_str(), "r");
    if (!f) return r;
    char b[4096];
    for (std::size_t n; (n = fread(b, 1, sizeof b, f)) > 0;) r.append(b, n);
    estado = pclose(f);
    return r;
}

// The first word of four letters or more with an accented letter (code page 1252).
std::string PalabraAcentuada(const std::string& bytes) {
    std::string palabra;
    bool acento = false;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalpha(b) || b >= 0xC0) {
            palabra += c;
            acento = acento || b >= 0xC0;
            continue;
        }
        if (acento && palabra.size() >= 4) return palabra;
        palabra.clear();
        acento = false;
    }
    return {};
}

// A picture of the window for a person to look at: the screen as the window
// system shows it under a real X server (xvfb-run), else the window's own rendering.
void Captura(QWidget& v, const std::string& nombre) {
    const QString ruta = plataforma::AQString(pruebas::RutaCaptura(nombre).string());
    if (QGuiApplication::platformName() == "xcb") {
        for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 50);
        QGuiApplication::primaryScreen()->grabWindow(0).save(ruta);
    } else {
        v.grab().save(ruta);
    }
}

class ListadoInforme : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(carpeta);
        const fs::path programa = carpeta / "programa", usuario = carpeta / "usuario";
        for (const char* sub : {"TEMP", "PROYEC20"}) fs::create_directories(programa / sub);
        fs::create_directories(usuario);
        fs::copy(fs::path(TABLAS_PROGRAMA), programa / "TABLAS", fs::copy_options::recursive);
        plataforma::AlmacenRegistro r;
        const std::string k = "\\Software\\Ferrisca", p = programa.string() + "/";
        r.EscribeTexto(k, "Definido", "Definido");
        r.EscribeTexto(k, "SUBPRO", p);
        r.EscribeTexto(k, "SUBTAB", p + "TABLAS/");
        r.EscribeTexto(k, "SUBDIR", p + "TEMP/");
        r.EscribeTexto(k, "SUBNUM", p + "PROYEC");
        fichero = (usuario / "nave_acero.kse").string();
        fs::copy_file(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse", fichero);
    }

    // Runs a result command of the main window and `haz` on the report window it opens.
    bool AbreConOrden(TFerriscaPrincipalFormulario& w, const char* accion, const std::function<void(TPrincipalEditorTextos&)>& haz) {
        bool abierta = false;
        QTimer espera;
        espera.setInterval(20);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto* v = dynamic_cast<TPrincipalEditorTextos*>(QApplication::activeModalWidget());
            if (!v || abierta) return;
            abierta = true;
            haz(*v);
            v->CancelB->click();
        });
        espera.start();
        w.Accion(accion)->trigger();
        return abierta;
    }

    fs::path carpeta;
    std::string fichero;
};

TEST_F(ListadoInforme, ElListadoDeUnCalculoEnLasDosVistas) {
    Guion g;
    TFerriscaPrincipalFormulario w;
    w.resize(1100, 800);
    ASSERT_TRUE(w.AbreFichero(fichero));
    // Listings without page headings carry the chapter title marks.
    QAction* sinCabecera = w.Accion("ListadosSinCabeceraAction");
    if (!sinCabecera->isChecked()) sinCabecera->trigger();
    ASSERT_TRUE(sinCabecera->isChecked());
    w.CalcularActionExecute();
    const fs::path sim = fs::path(fichero).replace_extension(".sim");
    ASSERT_TRUE(fs::exists(sim)) << g.Todo();
    if (w.NotaCalculo) w.NotaCalculo->hide();
    const std::string bytes = pruebas::LeeBytes(sim);
    int titulos = 0;
    for (auto p = bytes.find("###MARCATITULO###"); p != std::string::npos; p = bytes.find("###MARCATITULO###", p + 1)) ++titulos;
    ASSERT_GT(titulos, 2);

    // Plain view: one outline entry per title mark, the page counter, a PDF and a text export.
    const std::string pdf = (carpeta / "listado.pdf").string(), txt = (carpeta / "listado.txt").string();
    int paginasPlanas = 0;
    std::string primerCapitulo;
    ASSERT_TRUE(AbreConOrden(w, "VisualizaResultadosSinFormatoAction", [&](TPrincipalEditorTextos& v) {
        EXPECT_EQ(v.Vista, TPrincipalEditorTextos::kVistaPlana);
        auto* p = v.PantallaPrincipalfrxPreview;
        paginasPlanas = p->Paginas();
        EXPECT_GT(paginasPlanas, 1);
        EXPECT_EQ(static_cast<int>(p->InformeActual().Indice().size()), titulos);
        if (!p->InformeActual().Indice().empty()) primerCapitulo = p->InformeActual().Indice().front().Texto;
        EXPECT_EQ(p->InformeActual().LineasPagina(0).back(), "1/" + std::to_string(paginasPlanas));
        EXPECT_EQ(v.BarraEstado->TextoPanel(0), "P\xE1gina 1 de " + std::to_string(paginasPlanas));
        v.OutlineB->click();
        Captura(v, "informe_listado_plano.png");
        plataforma::DialogoFichero::Responde({pdf, txt});
        v.ExportPopup->actions()[0]->trigger();
        v.ExportPopup->actions()[3]->trigger();
    })) << g.Todo();
    int estado = -1;
    Salida({"qpdf", "--check", pdf}, estado);
    EXPECT_EQ(estado, 0) << "qpdf";
    const std::string info = Salida({"pdfinfo", pdf}, estado);
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +" + std::to_string(paginasPlanas) + "\n"))) << info;
    // The listing's accented words and its first chapter reach the PDF's text and the code page 1252 text file.
    const std::string acentuada = PalabraAcentuada(bytes);
    ASSERT_FALSE(acentuada.empty());
    const std::string texto = Salida({"pdftotext", "-layout", pdf, "-"}, estado);
    EXPECT_NE(texto.find(plataforma::AUtf8(acentuada)), std::string::npos) << acentuada;
    EXPECT_NE(texto.find(plataforma::AUtf8(primerCapitulo)), std::string::npos) << primerCapitulo;
    const std::string utf8 = Salida({"iconv", "-f", "CP1252", "-t", "UTF-8", txt}, estado);
    EXPECT_EQ(estado, 0);
    EXPECT_NE(utf8.find(plataforma::AUtf8(acentuada)), std::string::npos) << acentuada;

    // Formatted view: one report page per listing page at least, no outline, HTML and RTF exports.
    const std::string html = (carpeta / "listado.html").string(), rtf = (carpeta / "listado.rtf").string();
    int paginasListado = 1;
    for (auto p = bytes.find("<PAGINA>", 10); p != std::string::npos; p = bytes.find("<PAGINA>", p + 1)) ++paginasListado;
    ASSERT_TRUE(AbreConOrden(w, "MemoriaResultadosConFormatoAction", [&](TPrincipalEditorTextos& v) {
        EXPECT_EQ(v.Vista, TPrincipalEditorTextos::kVistaFormato);
        auto* p = v.PantallaPrincipalfrxPreview;
        EXPECT_GE(p->Paginas(), paginasListado - 1);
        EXPECT_TRUE(p->InformeActual().Indice().empty());
        EXPECT_FALSE(p->IndiceVisible() || p->MiniaturasVisible());
        Captura(v, "informe_listado_formato.png");
        plataforma::DialogoFichero::Responde({html, rtf});
        v.ExportPopup->actions()[1]->trigger();
        v.ExportPopup->actions()[2]->trigger();
    })) << g.Todo();
    const std::string avisos = Salida({"tidy", "-q", "-e", html}, estado);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) < 2) << avisos;
    const std::string leido = Salida({"unrtf", "--text", rtf}, estado);
    EXPECT_EQ(estado, 0) << "unrtf";
    EXPECT_NE(leido.find(primerCapitulo), std::string::npos) << primerCapitulo;
}

}  // namespace
