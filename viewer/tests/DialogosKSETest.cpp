// The structure file dialogs: the panel beside the file list follows every
// selection (a spatial and a plane structure, an empty file, a folder), the
// "3D" box cannot be changed, the preview window, and the partner export.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <filesystem>
#include <fstream>

#include "platform/base/tests/Entorno.h"
#include "platform/ui/Texto.h"
#include "viewer/DialogosKSE.h"
#include "viewer/RizivOZU.h"

namespace fs = std::filesystem;

namespace {

std::string Texto(const QLabel* l) { return plataforma::DeQString(l->text()); }

}  // namespace

TEST(DialogosKSE, ElPanelSigueALaSeleccion)
{
    const std::string espacial = EJEMPLOS "/edificio_3d.kse";
    const std::string plano = EJEMPLOS "/portico_madera.kse";
    const fs::path vacio = pruebas::CarpetaTemporal() / "vacia.kse";
    std::ofstream(vacio) << "TITULO\r\nDESCRIPCION,Nada\r\nFIN\r\n";

    TOpenKSEDialog d;
    const struct {
        std::string ruta;
        std::string etiqueta;
        bool boton, vista, casilla, casillaActiva;
        std::string titulo;
    } casos[] = {
        {espacial, "edificio_3d.kse", true, true, true, true, "Edificio de dos plantas, estructura espacial"},
        {plano, "portico_madera.kse", true, true, false, true, "Pórtico de madera laminada GL24h"},
        {pruebas::CarpetaTemporal().string(), "Estructura :", false, true, false, true, ""},  // a folder
        {vacio.string(), "vacia.kse", true, false, false, true, ""},                         // no nodes
    };
    for (const auto& c : casos) {
        d.DoSelectionChange(c.ruta);
        EXPECT_EQ(Texto(d.PictureLabel), c.etiqueta) << c.ruta;
        EXPECT_EQ(d.PreviewButton->isEnabled(), c.boton) << c.ruta;
        EXPECT_EQ(!d.RizivOZU->isHidden(), c.vista) << c.ruta;
        EXPECT_EQ(d.CheckBox->isChecked(), c.casilla) << c.ruta;
        if (!c.titulo.empty()) EXPECT_EQ(Texto(d.DescripcionLabel), c.titulo) << c.ruta;
        if (c.etiqueta == "edificio_3d.kse") {
            EXPECT_EQ(Texto(d.ProgramaLabel), "Lignova 2008 Rev.1");
            EXPECT_TRUE(d.RizivOZU->DaCaballera());
            EXPECT_GT(d.RizivOZU->DaEstructura()->TotalNudos(), 0);
            // The "3D" box shows the structure and cannot be changed.
            d.CheckBox->click();
            EXPECT_TRUE(d.CheckBox->isChecked());
        }
    }
    // A missing file shows no preview.
    d.DoSelectionChange((pruebas::CarpetaTemporal() / "no-existe.kse").string());
    EXPECT_EQ(Texto(d.PictureLabel), "Estructura :");
    EXPECT_FALSE(d.PreviewButton->isEnabled());
}

TEST(DialogosKSE, ElDialogoLlamaAlPanelAlElegirUnFichero)
{
    TOpenKSEDialog d;
    d.FijaCarpeta(EJEMPLOS);
    d.show();
    d.selectFile("edificio_3d.kse");
    // The folder is read in the background: wait for the file to be selected.
    for (int i = 0; i < 100 && d.PictureLabel->text() != "edificio_3d.kse"; ++i) QTest::qWait(50);
    EXPECT_EQ(Texto(d.PictureLabel), "edificio_3d.kse");
    EXPECT_TRUE(d.PreviewButton->isEnabled());
    d.reject();
}

TEST(DialogosKSE, VentanaDePrevisualizacion)
{
    TOpenKSEDialog d;
    d.DoSelectionChange(EJEMPLOS "/nave_acero.kse");
    std::unique_ptr<plataforma::Formulario> f(d.CreaPreview());
    EXPECT_EQ(f->Titulo(), "Visualización preliminar");
    auto* v = f->findChild<TRizivOZU*>("RizivOZU");
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->isHidden());
    EXPECT_GT(v->DaEstructura()->TotalNudos(), 0);
    EXPECT_TRUE(f->findChild<QWidget*>("Panel")->isHidden());
}

TEST(DialogosKSE, ExportacionLumbrix)
{
    TSaveLumbrixDialog d;
    EXPECT_EQ(plataforma::DeQString(d.windowTitle()), "Exportar a Lumbrix ...");
    EXPECT_TRUE(d.DaIgnorarGeometria());
    d.CheckBox->click();
    EXPECT_FALSE(d.DaIgnorarGeometria());
    // The proposed name.
    QLineEdit* nombre = d.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nombre, nullptr);
    EXPECT_EQ(nombre->text(), QString("lignova_imp.txt"));
}
