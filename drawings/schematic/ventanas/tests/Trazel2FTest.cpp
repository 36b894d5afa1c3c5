// The schematic window on the offscreen platform: drawing on its picture,
// the switches, keys, zoom, orientation, outputs and the entry points.
#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <filesystem>
#include <vector>

#include "drawings/schematic/ventanas/Trazel2F.h"
#include "model/Configuracion.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"

namespace fs = std::filesystem;

namespace {

// The schematic's fixtures (drawings/schematic/tests/data).
std::filesystem::path DatosEsquema()
{
    return pruebas::DatosPrueba("../../../tests/data").lexically_normal();
}

class Trazel2FTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(base);
        for (const char* c : {"TABLAS", "PROYEC20", "obra"}) fs::create_directories(base / c);
        const fs::path datos = DatosEsquema();
        fs::copy_file(datos / "BRISVAN.CFG", base / "TABLAS" / "BRISVAN.CFG");
        fs::copy_file(datos / "portico_esquema.kse", base / "obra" / "portico.kse");
        DISPBBB d;
        d.SUBTAB = (base / "TABLAS").string() + "/";
        d.SUBPOM = (base / "PROYEC20").string() + "/";
        d.Graba();
        kse = (base / "obra" / "portico.kse").string();
        plataforma::InstalaNotificador(&avisos);
    }
    void TearDown() override { plataforma::InstalaNotificador(nullptr); }

    // A window prepared on the portal with `palabras`, its picture 630 × 400.
    std::unique_ptr<TTrazel2Formulario> Ventana(const std::string& palabras = "car")
    {
        auto f = std::make_unique<TTrazel2Formulario>(nullptr, palabras + " NOMBREKSE=" + kse);
        f->Genera();
        f->FijaTamanoImagen(630, 400);
        return f;
    }

    // Pixels of the picture that are not white.
    static long Tinta(const TTrazel2Formulario& f)
    {
        long n = 0;
        const plataforma::LienzoImagen& i = *f.Imagen();
        for (int y = 0; y < i.Alto(); ++y)
            for (int x = 0; x < i.Ancho(); ++x) n += i.Pixel(x, y) != 0xFFFFFF;
        return n;
    }

    fs::path base;
    std::string kse;
    plataforma::NotificadorGuion avisos;
};

TEST_F(Trazel2FTest, PreparaYDibuja)
{
    auto f = Ventana();
    EXPECT_EQ(f->Titulo(), "Trazel - " + kse);
    EXPECT_TRUE(f->CargasAction->isChecked());
    EXPECT_FALSE(f->NumeraNudosyBarrasAction->isChecked());
    const long conCargas = Tinta(*f);
    EXPECT_GT(conCargas, 500);
    f->CambiaCargas();
    EXPECT_FALSE(f->CargasAction->isChecked());
    EXPECT_LT(Tinta(*f), conCargas);  // the 81 arrows are gone
    f->CambiaNumeracion();
    EXPECT_TRUE(f->NumeraNudosyBarrasAction->isChecked());
    // No DXF words: nothing written beside the structure.
    EXPECT_FALSE(fs::exists(base / "obra" / "H.DXF"));
}

TEST_F(Trazel2FTest, HipotesisArticulacionesYDeformacion)
{
    auto f = Ventana();
    // Loads only in load cases 2 and 5: 1 → 2 → 5 → 1.
    f->Esquema.HipotesisConCargas = {1, 0, 1, 0, 0, 1, 0, 0, 0, 0};
    for (int esperada : {2, 5, 1}) {
        f->SiguienteHipotesis();
        EXPECT_EQ(f->Esquema.HipotesisActual, esperada);
    }
    f->Esquema.TamanoArticulacion = 0.05f;
    f->CambiaArticulacion(-0.05f);
    EXPECT_EQ(f->Esquema.TamanoArticulacion, 0.0f);
    f->Tecla(Qt::Key_W);
    EXPECT_EQ(f->Esquema.TamanoArticulacion, 0.0f);
    f->Tecla(Qt::Key_E);
    EXPECT_FLOAT_EQ(f->Esquema.TamanoArticulacion, 0.05f);
    // Without the engine's results the deformed shape stays off.
    f->Tecla(Qt::Key_D);
    EXPECT_FALSE(f->DeformacionAction->isChecked());
    EXPECT_EQ(f->Esquema.Opciones.Deformada, 0);
    // Coacción + and −, load scale with the keypad.
    const float S = f->Esquema.Ajustes.TamanoCoaccion;
    f->Tecla(Qt::Key_O);
    EXPECT_FLOAT_EQ(f->Esquema.Ajustes.TamanoCoaccion, 2 * S);
    f->Tecla(Qt::Key_P);
    EXPECT_FLOAT_EQ(f->Esquema.Ajustes.TamanoCoaccion, S);
    const float q = f->Esquema.Ajustes.EscalaCargas;
    f->Tecla(Qt::Key_Plus, true);
    EXPECT_FLOAT_EQ(f->Esquema.Ajustes.EscalaCargas, 2 * q);
    f->Tecla(Qt::Key_Minus, true);
    EXPECT_FLOAT_EQ(f->Esquema.Ajustes.EscalaCargas, q);
}

TEST_F(Trazel2FTest, ZoomYPuntoDePantalla)
{
    auto f = Ventana();
    // Pixel to world by the picture's size.
    const float x0 = EscritorDXF::XMinimo, x1 = EscritorDXF::XMaximo, y0 = EscritorDXF::YMinimo;
    const TPunto p = f->PuntoPantallaAMundo(315, 400);
    EXPECT_NEAR(p.X, (x0 + x1) / 2, 1e-4);
    EXPECT_NEAR(p.Y, y0, 1e-5);
    // Z, then a drag from (100, 100) to (300, 250).
    f->Tecla(Qt::Key_Z);
    f->RatonPulsado(true, false, 100, 100);
    f->RatonMovido(200, 200);
    f->RatonMovido(300, 250);
    f->RatonSoltado(true, 300, 250);
    EXPECT_FALSE(f->EnZoom);
    EXPECT_EQ(f->ZoomX0, -9999);
    EXPECT_NEAR(EscritorDXF::XMinimo, f->PuntoPantallaAMundo(0, 0).X, 1e-5);
    // A zoom window of no width: 0.1 wide. Shift starts it without Z.
    f->RatonPulsado(true, true, 50, 50);
    f->RatonSoltado(true, 50, 80);
    EXPECT_NEAR(EscritorDXF::XMaximo - EscritorDXF::XMinimo, 0.1f, 1e-6);
    // Zoom Límites gives the structure's window back.
    f->Tecla(Qt::Key_L);
    EXPECT_FLOAT_EQ(EscritorDXF::XMinimo, x0);
}

TEST_F(Trazel2FTest, OrientacionSinBucleAnidado)
{
    auto f = Ventana();
    f->Tecla(Qt::Key_G);
    EXPECT_TRUE(f->EnOrientacion);
    EXPECT_FLOAT_EQ(EscritorDXF::XMinimo, -1.5f);
    f->Tecla(Qt::Key_PageUp);
    f->Tecla(Qt::Key_Home);
    f->Tecla(Qt::Key_Home);
    EXPECT_FLOAT_EQ(f->Esquema.GiroX, 350);
    f->Tecla(Qt::Key_Up);  // step 15
    f->Tecla(Qt::Key_Right);
    EXPECT_FLOAT_EQ(f->Esquema.GiroY, 15);
    f->Tecla(Qt::Key_C);  // other keys do nothing in the mode
    EXPECT_TRUE(f->Esquema.Opciones.Cargas);
    f->Tecla(Qt::Key_D);
    EXPECT_FALSE(f->EnOrientacion);
    EXPECT_GT(EscritorDXF::XMaximo, 1.5f);  // the structure's window under the new angles
    f->Tecla(Qt::Key_G);
    f->Tecla(Qt::Key_Z);
    EXPECT_FALSE(f->EnOrientacion);
    EXPECT_FLOAT_EQ(EscritorDXF::XMaximo, 1.5f);  // the axes' window stays
}

TEST_F(Trazel2FTest, GuardaRedibujoTeclaVYSalidas)
{
    auto f = Ventana();
    // A redraw asked for during a redraw is dropped.
    f->NivelDibujo = 1;
    f->Esquema.Opciones.Cargas = 0;
    const long antes = Tinta(*f);
    f->RedibujaEsquema();
    EXPECT_EQ(Tinta(*f), antes);
    f->NivelDibujo = 0;
    f->RedibujaEsquema();
    const long sinCargas = Tinta(*f);
    EXPECT_LT(sinCargas, antes);
    // V with loads shown: the first press changes nothing visible; the second
    // draws the loads with their arrows over the picture.
    f->Esquema.Opciones.Cargas = 1;
    f->RedibujaEsquema();
    const long conCargas = Tinta(*f);
    f->Tecla(Qt::Key_V);
    EXPECT_EQ(Tinta(*f), conCargas);
    f->Tecla(Qt::Key_V);
    EXPECT_EQ(f->Esquema.Opciones.CargasSinFlechas, 0);
    EXPECT_GE(Tinta(*f), conCargas);

    // Copy: the picture as last drawn.
    f->EditCopyExecute();
    EXPECT_EQ(QGuiApplication::clipboard()->image(), f->Imagen()->Imagen());
    // DXF through the save dialog's answer.
    const fs::path dxf = base / "obra" / "elegido.dxf";
    f->EligeFicheroDXF = [&] { return dxf.string(); };
    f->DXFActionExecute();
    EXPECT_TRUE(fs::exists(dxf));
    EXPECT_EQ(f->Esquema.Opciones.SalidaDXF, 0);  // the window's switch put back
    // Print to a PDF file; a cancelled dialog prints nothing.
    const fs::path pdf = base / "esquema.pdf";
    f->EligeImpresora = [] { return std::optional<std::string>(); };
    f->ImpresoraActionExecute();
    EXPECT_FALSE(fs::exists(pdf));
    f->EligeImpresora = [&] { return std::optional<std::string>(pdf.string()); };
    f->ImpresoraActionExecute();
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(pruebas::LeeBytes(pdf).substr(0, 5), "%PDF-");
}

TEST_F(Trazel2FTest, EntradasDelProgramaYErrores)
{
    // The main window's words: the DXF file beside the structure, no window.
    EXPECT_EQ(MuestraTrazel2(OpcionesEsquemaEstructura(kse), nullptr), 1);
    EXPECT_TRUE(fs::exists(base / "obra" / "porticoEsquema.dxf"));
    EXPECT_TRUE(QApplication::topLevelWidgets().empty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
    // A structure whose file cannot be drawn: a message, an empty drawing, the program alive.
    pruebas::EscribeBytes(base / "obra" / "roto.kse", "BASURA\r\n");
    TTrazel2Formulario f(nullptr, "NOMBREKSE=" + (base / "obra" / "roto.kse").string());
    EXPECT_EQ(f.Genera(), 1);
    EXPECT_EQ(f.Esquema.NumeroNudos, 0);
}

TEST_F(Trazel2FTest, AyudaAbreLaPaginaDelEsquema)
{
    // Help, as the user reaches it: the first item of the "Ayuda" menu.
    auto f = Ventana();
    QAction* ayuda = nullptr;
    for (QAction* m : f->MainMenu1->actions())
        if (m->menu() && m->text() == "A&yuda") ayuda = m->menu()->actions().value(0);
    ASSERT_NE(ayuda, nullptr);
    EXPECT_EQ(ayuda->text(), "&Ayuda");

    std::vector<fs::path> abiertas;
    bool visor = true;
    f->AbrePaginaAyuda = [&](const fs::path& p) {
        abiertas.push_back(p);
        return visor;
    };
    ayuda->trigger();
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0].filename(), "esquema.html");
    EXPECT_EQ(abiertas[0].parent_path().filename(), "ayuda");
    EXPECT_TRUE(fs::is_regular_file(abiertas[0]));  // the page is bundled beside the programs
    EXPECT_TRUE(avisos.mostrados.empty());

    // No program of the desktop to show it: the user is told, naming the page.
    visor = false;
    ayuda->trigger();
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_EQ(avisos.mostrados[0].texto, "No se puede mostrar la ayuda " + abiertas[0].string());
}

}  // namespace
