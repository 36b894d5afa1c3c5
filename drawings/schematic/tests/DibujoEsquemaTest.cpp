// The drawing library on both targets: DXF entities and the recording canvas.
#include <gtest/gtest.h>

#include <cmath>

#include "drawings/schematic/DibujoEsquema.h"
#include "platform/ui/LienzoGrabador.h"

using namespace DibujoEsquema;

namespace {

// Calls the drawing functions with a DXF file, a recording canvas or both, then checks the text
// that each destination holds. The parameters pick the destination: dxf has SalidaDXF set,
// pantalla keeps its defaults. Layer names, window limits and scales are shared state outside the
// fixture, so SetUp assigns them before each test and a test may change them freely. File and
// canvas both accumulate output, so a test empties them before counting the next drawing.
TPunto P(double x, double y) { return TPunto::Con(x, y, 0); }

// Steps on by one character after each match, so overlapping matches count too. The search is for
// plain text: a layer name or a label that contains the pattern is counted as well.
int Cuenta(const std::string& texto, const std::string& que)
{
    int n = 0;
    for (std::size_t i = texto.find(que); i != std::string::npos; i = texto.find(que, i + 1)) ++n;
    return n;
}
// The line ends on both sides make LINE a whole value, so a longer word that contains it does not
// count. The first entity matches too, because its group code line comes before it.
int Lineas(const TFicheroDXF& f) { return Cuenta(f.Texto(), "\r\nLINE\r\n"); }

class DibujoEsquemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One-letter layer names differ from the entity names that the tests count, so they add
        // nothing to those counts.
        EscritorDXF::CapaLineas = "D";
        EscritorDXF::CapaTextos = "T";
        EscritorDXF::EscalaCargas = 1;
        EscritorDXF::XMinimo = 0;
        EscritorDXF::YMinimo = 0;
        EscritorDXF::XMaximo = 10;
        EscritorDXF::YMaximo = 10;
        // Ten pixels per unit fits the 10 × 10 window set above to the 100 × 100 image below.
        EscalaPixelX = EscalaPixelY = 10;
        TamanoCoaccion = 1;
        TamanoArticulacion = 0.1f;
        dxf.SalidaDXF = 1;
        for (auto& e : colores) e = {1, 2};
        colores[14] = {4, 5};
        // The image holds a pointer to the fixture's own recorder, so whatever is drawn on it can
        // be read back from lienzo.
        imagen = {&lienzo, 100, 100};
    }
    ParametrosEstructura dxf, pantalla;
    TablaColoresEsquema colores{};
    TFicheroDXF f;
    plataforma::LienzoGrabador lienzo;
    TImagenEsquema imagen;
};

TEST_F(DibujoEsquemaTest, FlechasDeCargasRepartidasYTriangulares)
{
    const struct {
        float L, escala;
        int flechas;
    } repartidas[] = {{2, 1, 21}, {8, 1, 81}, {8, 0.5f, 161}, {0.01f, 1, 1}};
    for (const auto& c : repartidas) {
        f = {};
        EscritorDXF::EscalaCargas = c.escala;
        DibujaCargaRepartida(nullptr, &f, {.P = P(0, 0), .q = 2, .L = c.L, .i = 1}, colores, dxf);
        // Four lines for the rectangle and three for each arrow: 21 arrows give 4 + 63 = 67.
        EXPECT_EQ(Lineas(f), 4 + 3 * c.flechas) << c.L << " " << c.escala;
    }
    // Without arrows: the rectangle only; no text in DXF.
    f = {};
    ParametrosEstructura sinFlechas = dxf;
    sinFlechas.CargasSinFlechas = 1;
    DibujaCargaRepartida(nullptr, &f, {.P = P(0, 0), .q = 2, .L = 8, .i = 1}, colores, sinFlechas);
    EXPECT_EQ(Lineas(f), 4);
    EXPECT_EQ(Cuenta(f.Texto(), "TEXT"), 0);

    // Colour entry 2: twenty steps, nineteen arrows, growing or shrinking.
    for (bool creciente : {true, false}) {
        f = {};
        EscritorDXF::EscalaCargas = 1;
        const CargaDibujo c{.P = P(0, 0), .q = 1, .L = 4, .i = 2};
        if (creciente)
            DibujaCargaCreciente(nullptr, &f, c, colores, dxf);
        else
            DibujaCargaDecreciente(nullptr, &f, c, colores, dxf);
        EXPECT_EQ(Lineas(f), 4 + 3 * 19);
        // The first arrow's shaft (second line group after the diagram): its
        // length is q·t/L at t = L/20 (growing) or q·(L − t)/L (shrinking).
        const std::string& s = f.Texto();
        std::size_t pos = 0;
        // Starting one past the last match keeps the search moving. Five rounds pass the four
        // lines of the diagram and stop at the fifth LINE, so this relies on the diagram being
        // written before the arrows.
        for (int k = 0; k < 5; ++k) pos = s.find("\r\nLINE\r\n", pos + 1);
        float y0 = 0, y1 = 0;
        // The 5 skips the group code, its blank and its line end; sscanf then stops at the
        // carriage return after the number. Groups 20 and 21 are the Y of the two ends.
        std::sscanf(s.c_str() + s.find(" 20\r\n", pos) + 5, "%f", &y0);
        std::sscanf(s.c_str() + s.find(" 21\r\n", pos) + 5, "%f", &y1);
        // With q = 1 and L = 4 the first step is t = 0.2: 0.2 / 4 = 0.05 growing, 3.8 / 4 = 0.95
        // shrinking. The absolute value leaves the direction of the arrow out of the check.
        EXPECT_NEAR(std::fabs(y0 - y1), creciente ? 0.05f : 0.95f, 1e-5);
    }
}

TEST_F(DibujoEsquemaTest, SimbolosDeApoyo)
{
    DibujaEmpotramiento(nullptr, &f, P(0, 0), 0, colores, dxf);
    EXPECT_EQ(Lineas(f), 4);
    f = {};
    DibujaApoyoArticulado(nullptr, &f, P(0, 0), 0, colores, dxf, 0.1f);
    EXPECT_EQ(Lineas(f), 3);
    EXPECT_EQ(Cuenta(f.Texto(), "CIRCLE"), 1);
    const struct {
        int codigo, circulos;
    } rodillos[] = {{10, 4}, {11, 3}, {100, 4}, {101, 3}};
    // In these codes a last digit of 0 goes with four circles and a last digit of 1 with three;
    // the four lines stay the same.
    for (const auto& c : rodillos) {
        f = {};
        EXPECT_TRUE(DibujaCoaccion(nullptr, &f, P(0, 0), 0, c.codigo, colores, dxf));
        EXPECT_EQ(Lineas(f), 4);
        EXPECT_EQ(Cuenta(f.Texto(), "CIRCLE"), c.circulos);
    }
    // The return value tells the caller whether the code has a symbol here; code 1 has none.
    EXPECT_FALSE(DibujaCoaccion(nullptr, &f, P(0, 0), 0, 1, colores, dxf));

    // A roller takes only two orientations: angle 0 → turned 270, ≥ 90 → 90.
    const auto primeraLinea = [&](float angulo) {
        TFicheroDXF g;
        DibujaApoyoDeslizante(nullptr, &g, P(0, 0), angulo, 11, colores, dxf, 0.1f);
        // A LINE entity with this short layer name and small coordinates takes about 80
        // characters, so 120 cover both of its end points.
        return g.Texto().substr(0, 120);
    };
    EXPECT_EQ(primeraLinea(0), primeraLinea(45));
    EXPECT_EQ(primeraLinea(90), primeraLinea(180));
    EXPECT_NE(primeraLinea(0), primeraLinea(90));
}

TEST_F(DibujoEsquemaTest, MomentoYTextosEnCadaDestino)
{
    DibujaMomento(nullptr, &f, {.P = P(1, 1), .q = 2, .i = 3}, colores, dxf);
    EXPECT_EQ(Cuenta(f.Texto(), "ARC"), 1);
    EXPECT_EQ(Cuenta(f.Texto(), "TEXT"), 0);

    // The same load on the canvas gains the label that the DXF run leaves out: the letter M
    // followed by the value.
    DibujaMomento(&imagen, nullptr, {.P = P(1, 1), .q = 2, .i = 3}, colores, pantalla);
    const std::string s = lienzo.Texto();
    EXPECT_EQ(Cuenta(s, "TextOut"), 1);
    EXPECT_NE(s.find("M2"), std::string::npos);
    EXPECT_EQ(Cuenta(s, "Arc"), 1);

    // A text loses its leading blanks in the caller's buffer too.
    std::string t = "   12";
    lienzo.Vacia();
    DibujaTextoEsquema(&imagen, nullptr, 5, 5, t, 11, "", pantalla);
    EXPECT_EQ(t, "12");
    // 5 units × 10 pixels gives 50, and the flipped Y gives (10 − 5) × 10 = 50 as well.
    EXPECT_NE(lienzo.Texto().find("TextOut 50,50 \"12\""), std::string::npos) << lienzo.Texto();
}

// Load labels in the user's unit system: forces × 10 in kN as the grids show
// them (0.18 t/m reads 1.8 kN/m), with the unit of each kind of load.
TEST_F(DibujoEsquemaTest, EtiquetasDeCargasEnLasUnidadesDelUsuario)
{
    using Dibujo = void (*)(TImagenEsquema*, TFicheroDXF*, const CargaDibujo&, const TablaColoresEsquema&,
                            const ParametrosEstructura&);
    // The quotes belong to the expected text, so a label with a missing or extra prefix does not
    // match. \xB7 is the middle dot as a single byte.
    const struct {
        Dibujo dibuja;
        const char *tecnico, *internacional;
    } casos[] = {
        {DibujaCargaRepartida, "\"0.18 t/m\"", "\"1.8 kN/m\""},
        {DibujaCargaPuntual, "\"P0.18 t\"", "\"P1.8 kN\""},
        {DibujaMomento, "\"M0.18 t\xB7m\"", "\"M1.8 kN\xB7m\""},
        {DibujaCargaCreciente, "\"T0.18 t/m\"", "\"T1.8 kN/m\""},
        {DibujaCargaDecreciente, "\"T0.18 t/m\"", "\"T1.8 kN/m\""},
    };
    for (const auto& c : casos)
        for (int sistema : {0, 1}) {
            lienzo.Vacia();
            // System 0 gives the technical units and 1 the international ones.
            pantalla.Unidades.AsignaSistema(sistema);
            c.dibuja(&imagen, nullptr, {.P = P(1, 1), .q = 0.18f, .L = 2, .i = 3}, colores, pantalla);
            const std::string s = lienzo.Texto();
            EXPECT_EQ(Cuenta(s, sistema == 0 ? c.tecnico : c.internacional), 1) << s;
        }
}

TEST_F(DibujoEsquemaTest, LineaEnElLienzo)
{
    // World (0, 0)–(10, 10) on 100 × 100 pixels: Y grows upward; drawn from P2 to P1.
    DibujaLineaEsquema(&imagen, nullptr, false, pantalla, 4, P(1, 2), P(3, 9));
    const std::string s = lienzo.Texto();
    // P2 (3, 9) becomes X 3 × 10 = 30 and Y (10 − 9) × 10 = 10; P1 (1, 2) becomes 10 and 80.
    EXPECT_NE(s.find("MoveTo 30,10"), std::string::npos) << s;
    EXPECT_NE(s.find("LineTo 10,80"), std::string::npos) << s;
    // In DXF mode the picture is not touched, in canvas mode the file.
    lienzo.Vacia();
    // Both destinations are passed on purpose: SalidaDXF decides between them, not which pointer
    // is null.
    DibujaLineaEsquema(&imagen, &f, false, dxf, 4, P(1, 2), P(3, 9));
    EXPECT_TRUE(lienzo.Lineas().empty());
    EXPECT_EQ(Lineas(f), 1);
    DibujaLineaEsquema(&imagen, &f, true, pantalla, 4, P(1, 2), P(3, 9));
    // The file was not emptied, so the count staying at 1 shows that the canvas call added nothing
    // to it.
    EXPECT_EQ(Lineas(f), 1);
    // Dashed in DXF: line type DOT.
    TFicheroDXF g;
    DibujaLineaEsquema(nullptr, &g, true, dxf, 4, P(1, 2), P(3, 9));
    EXPECT_NE(g.Texto().find("  6\r\nDOT\r\n"), std::string::npos);
}

TEST_F(DibujoEsquemaTest, TituloSobreLaVentana)
{
    EscritorDXF::YMinimo = -1;
    EscritorDXF::YMaximo = 9;
    EscribeTituloDXF(f, "Portal");
    // The title goes on the text layer at Y 10, one unit above the window's top of 9. Its height
    // is read from AlturaTexto because SetUp does not set that value.
    EXPECT_EQ(f.Texto(), "  0\r\nTEXT\r\n  8\r\nT\r\n 10\r\n0.000000\r\n 20\r\n10.000000\r\n 40\r\n"
                         + EscritorDXF::FormatoF(EscritorDXF::AlturaTexto) + "\r\n 50\r\n0.000000\r\n  1\r\nPortal\r\n");
}

}  // namespace
