// The print preview on a page of known metrics (scales, scrolling, print
// weights, the sheet), printing into a PDF file, and the plot file of IMPRIME.
#include "cad/editor/Trazado.h"
#include "cad/editor/dialogos/Grosor.h"
#include "cad/editor/dialogos/Impresor.h"
#include "cad/editor/tests/ArnesQuillar.h"
#include "platform/base/Ejecutor.h"
#include "platform/ui/CajaEntrada.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/Texto.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace cad;
using namespace pruebas;

namespace {

// 4960 by 7014 dots at 600 dots per inch is 209.97 by 296.93 mm, just under a whole number on both
// sides, so a test can tell truncation from rounding.
constexpr plataforma::MetricasPagina kA4{4960, 7014, 600, 600};

// The page metrics and the print destination outlive a test, so TearDown drops both; otherwise a
// later test would get this page or write to this one's file.
class Impresion : public ::testing::Test {
protected:
    void SetUp() override { plataforma::FijaMetricasImpresora(kA4); }
    void TearDown() override {
        plataforma::FijaMetricasImpresora(std::nullopt);
        plataforma::ImpresoraActual().destino.clear();
    }
};

void Ventana(float x0, float y0, float x1, float y1) { DibujoActual().VentanaMundo = {x0, y0, x1, y1}; }

}  // namespace

TEST_F(Impresion, LaHojaSigueLaPaginaDeLaImpresora) {
    struct Caso {
        plataforma::MetricasPagina pagina;
        const char* etiqueta;
        int ancho, alto;
    };
    // The label truncates the millimetres and the sheet image rounds them: 209.97 is shown as 209
    // but drawn 210 wide. The last page measures 3000 / 254 * 25.4 = 300 mm, and its image stops
    // at 297 on both sides.
    const Caso casos[] = {{kA4, "Area \xFAtil 209x296mm2.", 210, 297},
                          {{7014, 4960, 600, 600}, "Area \xFAtil 296x209mm2.", 297, 210},
                          {{3000, 3000, 254, 254}, "Area \xFAtil 300x300mm2.", 297, 297}};
    for (const Caso& c : casos) {
        ArnesQuillar a;
        // The metrics are set before the form is built, because the label and the sheet are
        // checked straight after its constructor.
        plataforma::FijaMetricasImpresora(c.pagina);
        TImpresoraForma f(a.ventana.get());
        EXPECT_EQ(plataforma::DeQString(f.Label1->text()), c.etiqueta);
        EXPECT_EQ(f.Image1->width(), c.ancho);
        EXPECT_EQ(f.Image1->height(), c.alto);
        // While the form lives the editor draws on the preview's canvas, not on the main window's.
        EXPECT_EQ(EDITOR().Lienzo, &f.Image1->LienzoArea());
        EXPECT_EQ(f.Escala(), -1);
    }
}

TEST_F(Impresion, Escalas) {
    ArnesQuillar a;
    TImpresoraForma f(a.ventana.get());
    // A reference, so each check below reads the window as the last call left it.
    const VENTANA_MUNDO& v = DibujoActual().VentanaMundo;
    Ventana(10, 20, 30, 40);
    f.EligeEscala(2);  // 1:1: the page in millimetres from the same corner
    EXPECT_EQ(v.XMIN, 10.0f);
    EXPECT_EQ(v.YMIN, 20.0f);
    EXPECT_NEAR(v.XMAX - v.XMIN, 209.97, 0.01);
    EXPECT_NEAR(v.YMAX - v.YMIN, 296.93, 0.01);
    f.EligeEscala(4);  // 10:1
    // At 10:1 the paper shows a tenth of its own size: 209.97 / 10 = 20.997 units.
    EXPECT_NEAR(v.XMAX - v.XMIN, 20.997, 0.001);
    f.EligeEscala(1);  // 1:2
    // A copy this time: it keeps the 1:2 result, from the corner 10, 20, to compare with the ratio
    // 1 / 2 typed by hand below.
    const VENTANA_MUNDO medio = v;
    EXPECT_FALSE(f.PanelEscalaUsuario->isVisibleTo(&f));
    // "Def" only shows the ratio; the button applies it.
    Ventana(10, 20, 30, 40);
    f.EligeEscala(5);
    EXPECT_TRUE(f.PanelEscalaUsuario->isVisibleTo(&f));
    EXPECT_EQ(v.XMAX, 30.0f);
    f.Numerador->setText("1");
    f.Denominador->setText("2");
    f.SpeedButton1->click();
    EXPECT_EQ(v.XMAX, medio.XMAX);
    EXPECT_EQ(v.YMAX, medio.YMAX);
    for (const char* malo : {"0", "abc", "-2"}) {
        // The window is set again for each refused denominator, so a change made by any of them
        // would show. Zero, text that is no number and a negative value must all leave it alone.
        Ventana(10, 20, 30, 40);
        f.Denominador->setText(malo);
        f.SpeedButton1Click();
        EXPECT_EQ(v.XMAX, 30.0f) << malo;
        EXPECT_EQ(v.YMAX, 40.0f) << malo;
    }
    f.EligeEscala(0);
    EXPECT_FALSE(f.PanelEscalaUsuario->isVisibleTo(&f));
}

TEST_F(Impresion, DesplazamientoYOrigen) {
    ArnesQuillar a;
    TImpresoraForma f(a.ventana.get());
    Ventana(0, 0, 100, 60);
    // A thumb dragged moves nothing until it is let go.
    f.BarraHorizontal->sliderPressed();
    EXPECT_FALSE(QUILLAR().DibujoLibre);
    f.BarraHorizontal->setValue(100);
    EXPECT_TRUE(QUILLAR().DibujoLibre);
    const VENTANA_MUNDO& v = DibujoActual().VentanaMundo;
    // The window shifts by the bar's change as a percentage of its width: from 50 to 100 is 50 %
    // of 100 units, towards lower X, so 0..100 becomes -50..50.
    EXPECT_EQ(v.XMIN, -50.0f);
    EXPECT_EQ(v.XMAX, 50.0f);
    f.BarraVertical->setValue(75);
    // The vertical bar works the other way round: 25 steps up from 50 are 25 % of the height 60,
    // which raises YMIN by 15.
    EXPECT_EQ(v.YMIN, 15.0f);
    // The button puts the bar back to 50 and takes the present view as the new origin. The window
    // must not move here, and the next step counts from it: 60 is 10 % more, from -50 to -60.
    f.Button5->click();
    EXPECT_EQ(f.BarraHorizontal->value(), 50);
    EXPECT_EQ(f.PosicionHorizontal, 50);
    EXPECT_EQ(v.XMIN, -50.0f);
    f.BarraHorizontal->setValue(60);
    EXPECT_EQ(v.XMIN, -60.0f);
}

TEST_F(Impresion, GrosoresDeImpresion) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()});
    TCAPAS& capas = CAPAS();
    // Screen width and print weight get different values, so the checks can tell which of them is
    // in use.
    capas.PonGrosor(0, 1);
    capas.PonGrosorImpresion(0, 3);
    {
        TImpresoraForma f(a.ventana.get());
        EXPECT_EQ(capas.DaGrosor(0), 3);  // the preview draws with the print weights
        // The dialog edits a copy of the layers; the drawing's own table gets the new weights only
        // when it is copied back below.
        TCAPAS copia;
        copia.Copia(capas);
        TGrosorF g(copia, &f);
        ASSERT_EQ(g.ListView1->topLevelItemCount(), capas.NumeroCapas());
        EXPECT_EQ(g.ListView1->topLevelItem(0)->text(1), "3");
        g.ListView1->setCurrentItem(g.ListView1->topLevelItem(0));
        for (const char* malo : {"0", "-3", "x"}) {
            plataforma::RespondeCajaEntrada({std::string(malo)});
            g.ListView1DblClick();
            EXPECT_EQ(copia.DaGrosorImpresion(0), 3) << malo;
        }
        // An empty optional stands for a cancelled input box, which keeps the weight as the
        // refused texts do.
        plataforma::RespondeCajaEntrada({std::nullopt});
        g.ListView1DblClick();
        EXPECT_EQ(copia.DaGrosorImpresion(0), 3);
        plataforma::RespondeCajaEntrada({std::string("4.9")});
        g.ListView1->setCurrentItem(g.ListView1->topLevelItem(0));
        g.ListView1DblClick();
        // The typed weight is cut to a whole number, not rounded: 4.9 gives 4.
        EXPECT_EQ(copia.DaGrosorImpresion(0), 4);
        EXPECT_EQ(g.ListView1->topLevelItem(0)->text(1), "4");
        EXPECT_FALSE(plataforma::QuedanRespuestasCajaEntrada());
        capas.Copia(copia);
        // Both widths change while the preview is open. Afterwards the screen width must be the 1
        // it had before the form was built, so this 7 is lost, while the print weight keeps its 7.
        capas.PonGrosorImpresion(0, 7), capas.PonGrosor(0, 7);
    }
    // Closed: the screen width is back, the print weight stays.
    EXPECT_EQ(capas.DaGrosor(0), 1);
    EXPECT_EQ(capas.DaGrosorImpresion(0), 7);
}

TEST_F(Impresion, ImprimirDejaLaVistaComoEstabaYEscribeUnPdf) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()});
    // Drops the page fixed by SetUp, since this test really prints.
    plataforma::FijaMetricasImpresora(std::nullopt);
    const fs::path pdf = a.carpeta / "plano.pdf";
    plataforma::ImpresoraActual().destino = pdf.string();
    QUILLAR().RejillaActiva = 1;
    DibujoActual().EstiloPunto = 0, DibujoActual().MedidaPunto = 3;
    const VENTANA_MUNDO antes = DibujoActual().VentanaMundo;
    const AREA_DIBUJO area = EDITOR().Area;
    bool visto = false;
    // The trigger below blocks in the modal dialog's own event loop, so the checks are queued
    // first and run inside that loop. The flag visto proves that they ran at all.
    QTimer::singleShot(0, [&] {
        auto* f = dynamic_cast<TImpresoraForma*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        visto = true;
        EXPECT_EQ(QUILLAR().RejillaActiva, 0);
        EXPECT_EQ(DibujoActual().EstiloPunto, DibujoActual().MODO_PUNTO_IMPRESORA);
        f->EligeEscala(2);
        f->FormPaint();
        // Between them the two clicks must print and let the dialog end; without that the trigger
        // would not return.
        f->Button1->click();
        f->Button2->click();
    });
    a.ventana->Imprimir1->trigger();
    EXPECT_TRUE(visto);
    const VENTANA_MUNDO& v = DibujoActual().VentanaMundo;
    EXPECT_EQ(v.XMIN, antes.XMIN);
    EXPECT_EQ(v.XMAX, antes.XMAX);
    EXPECT_EQ(v.YMAX, antes.YMAX);
    EXPECT_EQ(EDITOR().Area.ancho, area.ancho);
    EXPECT_EQ(QUILLAR().RejillaActiva, 1);
    EXPECT_EQ(DibujoActual().EstiloPunto, 0);
    EXPECT_EQ(DibujoActual().MedidaPunto, 3);
    // The preview's canvas belongs to the form, so the editor must point to the main window's
    // canvas again once the form is gone.
    EXPECT_EQ(EDITOR().Lienzo, &a.ventana->AreaDibujo->LienzoArea());
    ASSERT_TRUE(fs::exists(pdf));
    const plataforma::ResultadoEjecucion qpdf = plataforma::Ejecuta({"qpdf", "--check", pdf.string()});
    EXPECT_TRUE(qpdf.Correcto());
    const std::string bytes = LeeBytes(pdf);
    EXPECT_NE(bytes.find("/Count 1"), std::string::npos);
}

TEST(Trazado, BytesDeUnaLineaEnUnaVentanaDosAUno) {
    ReiniciaQuillar();
    // 800 by 400 pixels over a window of 200 by 100 units gives 4 pixels per unit.
    EDITOR().Area.ancho = 800, EDITOR().Area.alto = 400;
    Ventana(0, 0, 200, 100);
    LINEAD l({10.0, 10.0}, {100.0, 50.0});
    ALMACENA_ENTIDAD(l);
    // Y is turned over, counted from the top: (10, 10) becomes 40, 400 - 40 = 360, and (100, 50)
    // becomes 400,200. The literals are split after the escape byte because E is a hexadecimal
    // digit and would be read as part of \x1b; the percent sign needs no split.
    const std::string esperado =
        "\x1b" "E" "\x1b%0B" "IN;IP0,0,16256,8128;SC800,0,0,400;RO90;SP1;"
        "PU;SP0;PU;PA40,360;PD400,200;PU;"
        "\x1b%0A" "\x1b" "E";
    std::string texto, error;
    ASSERT_TRUE(TEXTO_TRAZADO(DibujoActual(), texto, error));
    EXPECT_EQ(texto, esperado);
    // A second plot selects its first pen again.
    ASSERT_TRUE(TEXTO_TRAZADO(DibujoActual(), texto, error));
    // The same text again also shows that a plot replaces what the string held instead of adding
    // to it.
    EXPECT_EQ(texto, esperado);
    // Erased entities write nothing.
    DibujoActual()[1]->Viva = 0;
    ASSERT_TRUE(TEXTO_TRAZADO(DibujoActual(), texto, error));
    EXPECT_EQ(texto, "\x1b" "E" "\x1b%0B" "IN;IP0,0,16256,8128;SC800,0,0,400;RO90;SP1;\x1b%0A\x1b" "E");
    // A refused write stops the plot.
    int partes = 0;
    // The writer counts the part and then, through the comma operator, returns false, so a count
    // of 1 means that nothing was offered after the first refusal.
    EXPECT_FALSE(TRAZA_DIBUJO(DibujoActual(), [&partes](std::string_view) { return ++partes, false; }, error));
    EXPECT_EQ(partes, 1);
    // An area of no height: nothing, and why.
    EDITOR().Area.alto = 0;
    // Emptied by hand, so that the check below shows that the failed plot wrote nothing into it.
    texto.clear();
    EXPECT_FALSE(TEXTO_TRAZADO(DibujoActual(), texto, error));
    EXPECT_TRUE(texto.empty());
    EXPECT_NE(error.find("altura"), std::string::npos);
}

namespace {

// Stand-ins for the print system's `lpstat` and `lp`, first on the path while
// the object lives: `lpstat -d` answers `respuesta` (nothing when empty), `lp`
// notes its arguments and keeps a copy of the job, ending with `estadoLp`.
class ColaFalsa {
public:
    ColaFalsa(const fs::path& carpeta, const std::string& respuesta, int estadoLp = 0) : bin_(carpeta / "bin") {
        fs::create_directories(bin_);
        // Several objects may use the same folder in turn. Without the old notes, Lee gives text
        // only if a script ran during this object's life.
        for (const char* f : {"lpstat.args", "lp.args", "trabajo"}) fs::remove(bin_ / f);
        const auto guion = [this](const char* nombre, const std::string& cuerpo) {
            EscribeBytes(bin_ / nombre, "#!/bin/sh\n" + cuerpo);
            fs::permissions(bin_ / nombre, fs::perms::owner_all);
        };
        // The script notes LC_ALL before its arguments, so a test can see in which language the
        // question was put.
        guion("lpstat", "echo \"$LC_ALL $*\" > '" + (bin_ / "lpstat.args").string() + "'\n" +
                            (respuesta.empty() ? std::string() : "echo '" + respuesta + "'\n"));
        // Arguments are noted one per line. The loop leaves the last one in f, the job's file,
        // which is copied at once because the caller deletes it afterwards.
        guion("lp", "printf '%s\\n' \"$@\" > '" + (bin_ / "lp.args").string() + "'\n"
                    "for a; do f=$a; done; cp \"$f\" '" + (bin_ / "trabajo").string() + "'\nexit " +
                    std::to_string(estadoLp) + "\n");
        const char* path = std::getenv("PATH");
        antes_ = path ? path : "";
        // The folder goes in front of the old path, so the false programs are found first while
        // the scripts still reach cp. The change holds for the whole process until the destructor
        // undoes it.
        setenv("PATH", (bin_.string() + ":" + antes_).c_str(), 1);
    }
    ~ColaFalsa() { setenv("PATH", antes_.c_str(), 1); }
    // A copy would put the old path back when it died, while the first object still needed its
    // own.
    ColaFalsa(const ColaFalsa&) = delete;
    ColaFalsa& operator=(const ColaFalsa&) = delete;
    std::string Lee(const char* f) const { return fs::exists(bin_ / f) ? LeeBytes(bin_ / f) : std::string(); }

private:
    fs::path bin_;
    std::string antes_;
};

}  // namespace

// With a default printer the plot goes to it as one raw job, no dialog asked;
// a queue that refuses it is said; no printer set up (or no print system) asks
// for the plot file, as on a machine without a printer.
TEST(Trazado, LaOrdenEnviaElTrazadoALaImpresoraPredeterminada) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()});
    {
        const ColaFalsa cola(a.carpeta, "system default destination: Oficina_2");
        EXPECT_EQ(ImpresoraPredeterminada(), "Oficina_2");
        EXPECT_EQ(cola.Lee("lpstat.args"), "C -d\n");  // read in the print system's own words
        a.Escribe("imprime\r");
        EXPECT_FALSE(plataforma::DialogoFichero::QuedanRespuestas());
        std::string esperado, error;
        ASSERT_TRUE(TEXTO_TRAZADO(DibujoActual(), esperado, error));
        EXPECT_EQ(cola.Lee("trabajo"), esperado);
        const std::string args = cola.Lee("lp.args");
        // Finding the text at position 0 means that the arguments start with it. The double dash
        // ends the options, so what follows is taken as a file name.
        EXPECT_EQ(args.rfind("-d\nOficina_2\n-o\nraw\n--\n", 0), 0u) << args;
        EXPECT_TRUE(a.notificador.mostrados.empty());
        // The job's scratch file goes once the queue has it.
        const std::string trabajo = args.substr(args.rfind("--\n") + 3, args.size() - args.rfind("--\n") - 4);
        // The name is the last argument: it starts 3 characters after the final double dash line
        // begins, and the 4 taken from the length are those 3 and the closing newline.
        EXPECT_FALSE(fs::exists(trabajo)) << trabajo;
        // Plotting does not change the drawing, so no undo snapshot is taken.
        EXPECT_EQ(QUILLAR().NivelRevoca, 0);
    }
    {
        const ColaFalsa cola(a.carpeta, "system default destination: Oficina_2", 1);
        a.Escribe("imprime\r");
        ASSERT_EQ(a.notificador.mostrados.size(), 1u);
        EXPECT_EQ(a.notificador.mostrados.back().texto,
                  "La impresora Oficina_2 no ha aceptado el trazado (lp termin\xF3 con estado 1).");
        a.notificador.mostrados.clear();
    }
    // Both answers must lead to the file dialog: a sentence that names no printer, and no output
    // at all.
    for (const char* respuesta : {"no system default destination", ""}) {
        const ColaFalsa cola(a.carpeta, respuesta);
        EXPECT_EQ(ImpresoraPredeterminada(), "") << respuesta;
        const fs::path plt = a.carpeta / "plano.plt";
        // Removes the file of the round before, so finding it later proves that this round wrote
        // it.
        fs::remove(plt);
        plataforma::DialogoFichero::Responde({plt.string()});
        a.Escribe("imprime\r");
        EXPECT_TRUE(fs::exists(plt)) << respuesta;
        EXPECT_EQ(cola.Lee("lp.args"), "") << respuesta;
    }
}

TEST(Trazado, LaOrdenEscribeElFicheroElegidoYNoCambiaElDibujo) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()});
    // No printer set up: the plot goes to a file.
    const ColaFalsa cola(a.carpeta, "no system default destination");
    const fs::path plt = a.carpeta / "plano.plt";
    plataforma::DialogoFichero::Responde({plt.string()});
    a.Escribe("imprime\r");
    const std::string texto = LeeBytes(plt);
    EXPECT_EQ(texto.rfind("\x1b" "E\x1b%0BIN;", 0), 0u);
    EXPECT_NE(texto.find("PD"), std::string::npos);
    EXPECT_EQ(QUILLAR().NivelRevoca, 0);
    // Cancelled: nothing written.
    fs::remove(plt);
    plataforma::DialogoFichero::Responde({""});
    a.Escribe("imprime\r");
    EXPECT_FALSE(fs::exists(plt));
}
