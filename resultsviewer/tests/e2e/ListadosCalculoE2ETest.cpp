// The listings of a real calculation of the steel hall example, opened in
// Palmetta: the plain listing with its sigmas, the marked one with its Greek
// letters, both tiled side by side.
#include "platform/base/tests/Entorno.h"
#include "resultsviewer/VisualizaFormulario.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiSubWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Lee(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(ListadosDeUnCalculo, ElTextoLlanoYElMarcadoSeVenConLetrasGriegas) {
    const fs::path trabajo = fs::temp_directory_path() / ("palmetta_calculo_" + std::to_string(::getpid()));
    const std::string orden = "bash '" + std::string(FUENTES_LIGNOVA) + "/examples/calcula.sh' '" +
                              BINARIOS_LIGNOVA + "' nave_acero.kse '" + trabajo.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(orden.c_str()), 0) << orden;
    const fs::path rtd = trabajo / "nave_acero.rtd", sim = trabajo / "nave_acero.sim";
    ASSERT_TRUE(fs::exists(rtd));
    ASSERT_TRUE(fs::exists(sim));

    TPalmettaPrincipal::MayusculasPulsadas = [] { return false; };
    TPalmettaPrincipal p;
    p.show();
    TMDIChildPalmetta* llano = p.AbreListado(rtd.string());
    TMDIChildPalmetta* marcado = p.AbreListado(sim.string());
    const QString textoLlano = llano->Memo1->toPlainText(), textoMarcado = marcado->Memo1->toPlainText();
    // One σ on screen for each 0xE5 of the plain listing, one line for each of its lines.
    const std::string bytes = Lee(rtd);
    EXPECT_GT(std::count(bytes.begin(), bytes.end(), '\xE5'), 0);
    EXPECT_EQ(textoLlano.count(QChar(0x03C3)), std::count(bytes.begin(), bytes.end(), '\xE5'));
    EXPECT_EQ(textoLlano.count('\n'), std::count(bytes.begin(), bytes.end(), '\n'));
    EXPECT_TRUE(textoLlano.contains("DATOS GENERALES"));
    // The marked listing: its Greek-style letters are Greek (β of the buckling factors, γ of the materials).
    EXPECT_TRUE(textoMarcado.contains(QChar(0x03B2)));
    EXPECT_TRUE(textoMarcado.contains(QChar(0x03B3)));
    EXPECT_FALSE(textoMarcado.contains("<LINEA>"));
    EXPECT_TRUE(textoMarcado.contains("DATOS GENERALES"));
    p.ApilaVertical();
    const auto ventanas = p.Area->subWindowList();
    ASSERT_EQ(ventanas.size(), 2);
    EXPECT_EQ(ventanas[1]->x(), ventanas[0]->width());
    // Under a real X server the screen is kept as a picture for a person to look at.
    if (const char* captura = std::getenv("PALMETTA_CAPTURA")) {
        // No window manager under Xvfb: the frame takes the screen itself. The
        // user's choice of a fixed font keeps the columns; each view shows its first σ.
        p.setGeometry(p.screen()->availableGeometry());
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        for (TMDIChildPalmetta* v : {llano, marcado}) {
            p.Area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(v->parentWidget()));
            p.EligeFuente = [](const QFont&) { return std::optional<QFont>(QFont("DejaVu Sans Mono", 9)); };
            p.CambiaFuenteActionExecute();
            v->Memo1->find(QString(QChar(0x03C3)));
            v->Memo1->ensureCursorVisible();
        }
        p.ApilaVertical();
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        EXPECT_TRUE(p.screen()->grabWindow(0).save(QString::fromStdString(pruebas::RutaCaptura(captura).string())));
    }
    fs::remove_all(trabajo);
}
