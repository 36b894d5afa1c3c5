/*
 * Feeds the glyph interpreter DIBUJA_LETRA short hand-written lists of shape bytes and compares
 * strokes and final pen with values worked out by hand. Dibuja stores one glyph in a new table,
 * starts the pen at the insertion point and collects both the recorded strokes and those handed to
 * the drawing callback; ComparaTrazos then checks a list end by end. Tests that need their own
 * table, a loaded font or raw slot bytes call DIBUJA_LETRA directly. The beep handler is shared by
 * the whole program, so the test that sets it also clears it.
 */
#include "cad/fonts/Fuentes.h"
#include "cad/fonts/Interprete.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace fuentes {
namespace {

constexpr int CODIGO = 65;

// Style index 1 at height 21: one shape unit is one drawing unit.
DatosTexto Unitario() {
    DatosTexto t;
    t.altura = 21.0f;
    t.indiceEstilo = 1;
    return t;
}

struct Resultado {
    std::vector<Trazo> trazos;
    std::vector<Trazo> dibujados;
    PuntoPlano pluma;
};

// A codigo other than CODIGO would address a slot that this function leaves unfilled.
Resultado Dibuja(const std::vector<int>& bytes, const DatosTexto& texto, int codigo = CODIGO, int dibujar = 1) {
    auto tabla = std::make_unique<TIPO_LETRA>();
    tabla->Asigna(CODIGO, bytes);
    Resultado r;
    // DIBUJA_LETRA moves the pen it is given, so r.pluma goes in as the start and comes out as the
    // end position.
    r.pluma = texto.insercion;
    DIBUJA_LETRA(*tabla, texto, r.pluma, codigo, r.trazos, [&](const Trazo& t) { r.dibujados.push_back(t); },
                 dibujar);
    return r;
}

void ComparaTrazos(const std::vector<Trazo>& obtenidos, const std::vector<Trazo>& esperados, double tolerancia,
                   const std::string& caso) {
    // The size check must come first: it leaves this function before the loop could index past a
    // shorter list. It does not stop the calling test, which goes on to its next check.
    ASSERT_EQ(obtenidos.size(), esperados.size()) << caso;
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_NEAR(obtenidos[i].inicio.x, esperados[i].inicio.x, tolerancia) << caso << " trazo " << i;
        EXPECT_NEAR(obtenidos[i].inicio.y, esperados[i].inicio.y, tolerancia) << caso << " trazo " << i;
        EXPECT_NEAR(obtenidos[i].fin.x, esperados[i].fin.x, tolerancia) << caso << " trazo " << i;
        EXPECT_NEAR(obtenidos[i].fin.y, esperados[i].fin.y, tolerancia) << caso << " trazo " << i;
    }
}

// The handler takes no arguments, so its count has to live outside it.
int pitidos = 0;
void CuentaPitido() { ++pitidos; }

TEST(Interprete, ShapeByteCases) {
    struct Caso {
        std::string nombre;
        std::vector<int> bytes;
        DatosTexto texto;
        std::vector<Trazo> trazos;
        PuntoPlano pluma;
    };
    DatosTexto ancho2 = Unitario();
    ancho2.factorAncho = 2.0f;
    // Strokes turn about the insertion point while the pen advances unturned: 3 units right from
    // (10, 5) draw up to (10, 8) but leave the pen at (13, 5).
    DatosTexto girado = Unitario();
    girado.angulo = 90.0f;
    girado.insercion = {10, 5};
    // In a vector byte the high half is the length and the low half the direction, counted
    // anticlockwise from 0 = right, so 0x34 is 3 units up. Diagonals move the full length on both
    // axes: 0x12 goes to (1, 1). In the code 13 case the closing triple is 0, 0, 0x30; its third
    // byte is consumed, so only 0x10 moves and x ends at 4, not 7. In the operand 200 case the
    // scale becomes -56, the pen goes to -56, the division restores 1 and the last step ends at
    // -55.
    const std::vector<Caso> casos{
        {"empty slot", {0}, Unitario(), {}, {0, 0}},
        {"pen up moves draw nothing", {0x30, 0x34, 0}, Unitario(), {}, {3, 3}},
        {"width factor 2 doubles x only", {1, 0x30, 0x34, 2, 0x20, 0}, ancho2, {{{0, 0}, {6, 0}}, {{6, 0}, {6, 3}}}, {10, 3}},
        {"angle 90 turns the strokes, not the pen",
         {1, 0x30, 0},
         girado,
         {{{10, 5}, {10, 8}}},
         {13, 5}},
        {"code 9 pairs then the byte after 0,0",
         {1, 9, 2, 0, 0, -3, 0, 0, 0x30, 0},
         Unitario(),
         {{{0, 0}, {2, 0}}, {{2, 0}, {2, -3}}, {{2, -3}, {5, -3}}},
         {5, -3}},
        {"code 3 with 0 changes nothing", {1, 3, 0, 0x30, 0}, Unitario(), {{{0, 0}, {3, 0}}}, {3, 0}},
        {"code 4 with 0 stops all movement", {1, 4, 0, 0x30, 0x34, 8, 5, 5, 0}, Unitario(), {}, {0, 0}},
        {"operand 200 is -56", {1, 4, 200, 0x10, 3, 200, 0x10, 0}, Unitario(),
         {{{0, 0}, {-56, 0}}, {{-56, 0}, {-55, 0}}}, {-55, 0}},
        {"pop at level 1 does nothing", {1, 6, 0x30, 0}, Unitario(), {{{0, 0}, {3, 0}}}, {3, 0}},
        {"pop with the pen down draws back", {1, 5, 0x30, 6, 0}, Unitario(), {{{0, 0}, {3, 0}}, {{3, 0}, {0, 0}}}, {0, 0}},
        {"code 14 skips a displacement or one byte",
         {14, 8, 0x30, 0x30, 14, 0x30, 1, 0x10, 0},
         Unitario(),
         {{{0, 0}, {1, 0}}},
         {1, 0}},
        {"code 12 draws the chord", {1, 12, 3, 4, 50, 0}, Unitario(), {{{0, 0}, {3, 4}}}, {3, 4}},
        {"code 13 triples end with a full 0,0 triple",
         {1, 13, 3, 0, 20, 0, 4, 7, 0, 0, 0x30, 0x10, 0},
         Unitario(),
         {{{0, 0}, {3, 0}}, {{3, 0}, {3, 4}}, {{3, 4}, {4, 4}}},
         {4, 4}},
        {"codes 10, 11 and 15 read their operands and draw nothing",
         {1, 10, 0x30, 0x30, 11, 0x30, 0x30, 0x30, 0x30, 0x30, 15, 0x30, 0x10, 0},
         Unitario(),
         {{{0, 0}, {1, 0}}},
         {1, 0}},
        {"code 8 moves by shape units", {8, 3, -2, 1, 8, -3, 2, 0}, Unitario(), {{{3, -2}, {0, 0}}}, {0, 0}},
        {"diagonal and odd directions",
         {1, 0x12, 0x43, 0},
         Unitario(),
         {{{0, 0}, {1, 1}}, {{1, 1}, {1 + 4 * 1.12232 * std::cos(63 * M_PI / 180), 1 + 4 * 1.12232 * std::sin(63 * M_PI / 180)}}},
         {1 + 4 * 1.12232 * std::cos(63 * M_PI / 180), 1 + 4 * 1.12232 * std::sin(63 * M_PI / 180)}},
    };
    for (const Caso& c : casos) {
        const Resultado r = Dibuja(c.bytes, c.texto);
        ComparaTrazos(r.trazos, c.trazos, 1e-4, c.nombre);
        // Dibuja draws by default, so the callback must have received the same strokes as the
        // list.
        ComparaTrazos(r.dibujados, c.trazos, 1e-4, c.nombre);
        EXPECT_NEAR(r.pluma.x, c.pluma.x, 1e-4) << c.nombre;
        EXPECT_NEAR(r.pluma.y, c.pluma.y, 1e-4) << c.nombre;
    }
}

TEST(Interprete, CodesOutside1To261DrawNothingAndKeepThePen) {
    auto tabla = std::make_unique<TIPO_LETRA>();
    // The table refuses 0 and -3 but stores 262 and 299, so for those two it is the interpreter's
    // own limit that keeps a real glyph from being drawn.
    for (int codigo : {0, 262, -3, 299}) tabla->Asigna(codigo, {1, 0x30, 0});
    // The list starts with one stroke, so finding it empty shows that the call clears it even for
    // a refused code.
    std::vector<Trazo> trazos{Trazo{}};
    for (int codigo : {0, 262, -3, 299}) {
        PuntoPlano pluma{4, 5};
        DIBUJA_LETRA(*tabla, Unitario(), pluma, codigo, trazos, nullptr);
        EXPECT_TRUE(trazos.empty()) << codigo;
        EXPECT_EQ(pluma.x, 4) << codigo;
        EXPECT_EQ(pluma.y, 5) << codigo;
    }
}

// Height 21 gives 21 / 6 = 3.5 drawing units per shape unit in style 0 and 21 / 21 = 1 in style 1,
// so the 6 units up of 0x64 end at 21 and at 6.
TEST(Interprete, StyleZeroDrawsThreeAndAHalfTimesLarger) {
    DatosTexto estilo0 = Unitario();
    estilo0.indiceEstilo = 0;
    const Resultado grande = Dibuja({1, 0x64, 0}, estilo0);
    const Resultado pequeno = Dibuja({1, 0x64, 0}, Unitario());
    ASSERT_EQ(grande.trazos.size(), 1u);
    ASSERT_EQ(pequeno.trazos.size(), 1u);
    EXPECT_NEAR(grande.trazos[0].fin.y, 21.0, 1e-4);  // 6 units = the height in style 0
    EXPECT_NEAR(pequeno.trazos[0].fin.y, 6.0, 1e-4);
}

TEST(Interprete, DrawZeroRecordsTheSameStrokesWithoutDrawing) {
    const std::vector<int> glifo{1, 0x30, 0x34, 2, 0x10, 0};
    const Resultado dibujado = Dibuja(glifo, Unitario(), CODIGO, 1);
    const Resultado sinDibujar = Dibuja(glifo, Unitario(), CODIGO, 0);
    EXPECT_TRUE(sinDibujar.dibujados.empty());
    // Tolerance 0 asks for identical coordinates.
    ComparaTrazos(sinDibujar.trazos, dibujado.trazos, 0, "draw 0");
    // Without this count, two empty lists would also pass the comparison.
    EXPECT_EQ(dibujado.trazos.size(), 2u);
}

TEST(Interprete, SubshapeBeepsAndTheNextByteIsACommand) {
    PonAvisoSonoro(CuentaPitido);
    pitidos = 0;
    // The pen starts up, so the stroke appears only if the 1 after code 7 is run as pen down;
    // taken as a shape number, it would leave nothing drawn.
    const Resultado r = Dibuja({7, 1, 0x10, 0}, Unitario());
    PonAvisoSonoro(nullptr);
    EXPECT_EQ(pitidos, 1);
    ComparaTrazos(r.trazos, {{{0, 0}, {1, 0}}}, 1e-6, "subshape");
}

TEST(Interprete, TxtCapitalAAtHeightSixInStyleZero) {
    auto tabla = std::make_unique<TIPO_LETRA>();
    ASSERT_EQ(CARGA_FUENTE("TXT", *tabla), 1);
    DatosTexto texto;
    // Height 6 in style 0 makes one shape unit one drawing unit. The slanted sides use odd
    // directions, whose 4-unit step is 4 * 1.12232 * cos 63° = 2.038 wide; two of them leave the
    // 0.076 seen in the later x values.
    texto.altura = 6.0f;
    texto.indiceEstilo = 0;
    PuntoPlano pluma{};
    std::vector<Trazo> trazos;
    DIBUJA_LETRA(*tabla, texto, pluma, 'A', trazos, nullptr);
    ComparaTrazos(trazos,
                  {{{0, 0}, {0, 2}},
                   {{0, 2}, {2.038, 6}},
                   {{2.038, 6}, {4.076, 2}},
                   {{4.076, 2}, {4.076, 0}},
                   {{0.076, 2.038}, {4.076, 2.038}}},
                  0.001, "TXT A");
    EXPECT_NEAR(pluma.x, 6.076, 0.001);
    EXPECT_NEAR(pluma.y, 0.038, 0.001);
}

// The interpreter's limits: glyphs of any number of strokes, a bounded
// position stack, a slot without its end byte.
TEST(Interprete, StrokesBeyondNinetyNineAreAllKept) {
    std::vector<int> glifo{1};
    // Each round adds one stroke right and one up, so 75 rounds give 150 strokes ending at (75,
    // 75).
    for (int i = 0; i < 75; ++i) glifo.insert(glifo.end(), {0x10, 0x14});
    glifo.push_back(0);
    const Resultado r = Dibuja(glifo, Unitario());
    ASSERT_EQ(r.trazos.size(), 150u);
    EXPECT_EQ(r.dibujados.size(), 150u);
    EXPECT_NEAR(r.trazos.back().fin.x, 75, 1e-4);
    EXPECT_NEAR(r.trazos.back().fin.y, 75, 1e-4);
}

TEST(Interprete, APushPastNineteenLevelsIsIgnored) {
    // 25 times: save the position, move one unit right. Only 18 saves fit above
    // level 1, so the first pop returns to the 18th saved level, x = 17.
    std::vector<int> glifo;
    for (int i = 0; i < 25; ++i) glifo.insert(glifo.end(), {5, 0x10});
    glifo.push_back(6);
    glifo.push_back(0);
    const Resultado r = Dibuja(glifo, Unitario());
    EXPECT_NEAR(r.pluma.x, 17, 1e-4);
    // 30 pops fall back to level 1 and stay there.
    glifo.pop_back();
    // With the 6 already in the list there are 31 pops for 18 saves: the 18th returns to the first
    // save, x = 0, and the other 13 change nothing.
    glifo.insert(glifo.end(), 30, 6);
    glifo.push_back(0);
    EXPECT_NEAR(Dibuja(glifo, Unitario()).pluma.x, 0, 1e-4);
}

TEST(Interprete, ASlotWithoutItsEndByteStopsAtByte2499) {
    auto tabla = std::make_unique<TIPO_LETRA>();
    // The list fills slot bytes 1 to 2498: one pen down and 2497 unit moves, hence 2497 strokes.
    std::vector<int> glifo(MAXIMO_BYTES_GLIFO, 0x10);
    glifo[0] = 1;
    tabla->Asigna(CODIGO, glifo);
    auto& bloque = tabla->Bloque();
    const std::size_t inicio = static_cast<std::size_t>(CODIGO) * TAMANO_RANURA;
    // A zero here would end the glyph by itself and hide whether the limit works.
    bloque[inicio + 2499] = 0x10;  // a font file may fill the unused bytes
    bloque[inicio + 2500] = 0x10;
    bloque[inicio + 2501] = 0x10;
    PuntoPlano pluma{};
    std::vector<Trazo> trazos;
    DIBUJA_LETRA(*tabla, Unitario(), pluma, CODIGO, trazos, nullptr);
    EXPECT_EQ(trazos.size(), 2497u);
    EXPECT_NEAR(pluma.x, 2497, 1e-6);

    // A command whose operands would lie beyond byte 2498 reads them as 0.
    glifo.assign(MAXIMO_BYTES_GLIFO, 2);
    // Code 9 falls on byte 2498, and the bytes after it still hold 0x10 from above. Read as they
    // are, they would move the pen 16 units; read as 0, 0 they close the list.
    glifo.back() = 9;
    tabla->Asigna(CODIGO, glifo);
    pluma = {};
    DIBUJA_LETRA(*tabla, Unitario(), pluma, CODIGO, trazos, nullptr);
    EXPECT_TRUE(trazos.empty());
    EXPECT_EQ(pluma.x, 0);
}

TEST(Interprete, AScaleNoLongerFiniteEndsTheGlyph) {
    std::vector<int> glifo{1, 0x10};
    // 127 to the 20th is about 1.2e42, beyond the float maximum of about 3.4e38 though not beyond
    // a double's.
    for (int i = 0; i < 20; ++i) glifo.insert(glifo.end(), {4, 127});
    // Multiplying an infinite scale by 0 would give NaN, and the next move would carry it into the
    // pen. The glyph has to end before that, keeping the single stroke to x = 1.
    glifo.insert(glifo.end(), {0x10, 4, 0, 0x10, 0});
    const Resultado r = Dibuja(glifo, Unitario());
    ASSERT_EQ(r.trazos.size(), 1u);
    EXPECT_TRUE(std::isfinite(r.pluma.x));
    EXPECT_NEAR(r.pluma.x, 1, 1e-6);
}

}  // namespace
}  // namespace fuentes
