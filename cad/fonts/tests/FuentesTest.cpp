/*
 * Checks the font name table, the data of the built-in fonts and the choice of a font by style
 * name. Tables are mostly filled with a marker byte first, so that slots a font does not write
 * stand out. Glyphs are examined in two ways: Recorre steps through the raw shape bytes, while
 * Mide runs DIBUJA_LETRA and measures the strokes and the final pen position. The tests on style
 * names write small font files into a temporary folder of their own and let FuenteEnUso look
 * there.
 */
#include "cad/fonts/Fuentes.h"
#include "cad/fonts/Interprete.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fuentes {
namespace {

namespace fs = std::filesystem;

// A slot counts as written when its byte 1 differs from this value, so the check works only while
// no built-in glyph starts with it.
constexpr std::uint8_t MARCA = 0xAB;

// The table holds its 750000 bytes inside the object, hence the heap rather than the stack.
std::unique_ptr<TIPO_LETRA> TablaLlenaDe(std::uint8_t marca) {
    auto t = std::make_unique<TIPO_LETRA>();
    t->Bloque().fill(marca);
    return t;
}

// The slots a font writes, as the name table gives them.
std::set<int> CodigosDe(const std::string& nombre) {
    const std::vector<int> latin1{161, 163, 167, 170, 171, 181, 186, 187, 188, 189, 190, 191, 196,
                                  197, 198, 199, 201, 209, 214, 215, 216, 219, 220, 223, 224, 225,
                                  226, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239,
                                  241, 242, 243, 244, 246, 247, 248, 249, 250, 251, 252, 253, 255};
    // What else a Spanish text writes in code page 1252.
    const std::vector<int> espanol{128, 133, 137, 145, 146, 147, 148, 149, 150, 151, 168, 176, 177, 178,
                                   179, 180, 183, 185, 192, 193, 194, 195, 200, 202, 203, 204, 205,
                                   206, 207, 210, 211, 212, 213, 217, 218, 221, 227, 245};
    std::set<int> c{10};
    // These fonts stop at the basic codes: they return early, without 127 and the codes above it
    // other than 258 and 260.
    const std::set<std::string> juegoB{"CYRILLIC", "CYRILTLC", "GREEKC", "GREEKS", "SYASTRO",
                                       "SYMAP",    "SYMATH",   "SYMETEO", "SYMUSIC"};
    for (int i = 32; i <= 126; ++i) c.insert(i);
    c.insert(258);
    if (juegoB.count(nombre)) {
        c.insert(260);
        return c;
    }
    c.insert(127);
    c.insert(latin1.begin(), latin1.end());
    c.insert(espanol.begin(), espanol.end());
    // COMPLEX has code 1 but not 260, so it must return before 260 is added for the others.
    if (nombre == "COMPLEX") {
        c.insert(1);
        return c;
    }
    c.insert(260);
    if (nombre == "ISO") c.insert(1);
    if (nombre == "TXT" || nombre == "STANDARD") c.insert({2, 8});
    return c;
}

// The shape bytes of code c, from byte 1 to the end byte, are the same in both tables.
bool MismoGlifo(const TIPO_LETRA& a, const TIPO_LETRA& b, int c) {
    for (int k = 1; k <= MAXIMO_BYTES_GLIFO; ++k) {
        if (a.Byte(c, k) != b.Byte(c, k)) return false;
        if (a.Byte(c, k) == 0) return true;
    }
    return true;
}

// Stops at entry 27 because ARIAL (28) and the end mark (29) load successfully but write no glyph,
// which the data check would reject.
std::vector<std::string> NombresConGlifos() {
    std::vector<std::string> n;
    for (int i = 1; i <= 27; ++i) n.push_back(DA_NOMBRE_FUENTE(i));
    return n;
}

TEST(Fuentes, TheNameTable) {
    const std::vector<std::string> esperados{
        "",       "COMPLEX", "CYRILLIC", "CYRILTLC", "GOTHICE", "GOTHICG", "GOTHICI", "GREEKC",
        "GREEKS", "ISO",     "ITALIC",   "ITALICC",  "ITALICT", "MONOTXT", "ROMANC",  "ROMAND",
        "ROMANS", "ROMANT",  "SCRIPTC",  "SCRIPTS",  "SIMPLEX", "STANDARD", "SYASTRO", "SYMAP",
        "SYMATH", "SYMETEO", "SYMUSIC",  "TXT",      "ARIAL",   "ULTIMO__"};
    for (int i = 0; i < 30; ++i) EXPECT_EQ(DA_NOMBRE_FUENTE(i), esperados[static_cast<std::size_t>(i)]);
    EXPECT_EQ(DA_NOMBRE_FUENTE(30), "");
    EXPECT_EQ(DA_NOMBRE_FUENTE(-1), "");
}

TEST(Fuentes, UnknownNamesLoadTxtAndAnswerZeroArialAndTheEndMarkLoadNothing) {
    auto txt = TablaLlenaDe(MARCA);
    ASSERT_EQ(CARGA_FUENTE("TXT", *txt), 1);
    // "romans" belongs here because CARGA_FUENTE compares exactly; ignoring case is left to
    // FuenteEnUso. Comparing whole blocks also shows that the slots TXT leaves out keep the
    // marker.
    for (const std::string& nombre : {"PLANO", "romans", "", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"}) {
        auto t = TablaLlenaDe(MARCA);
        EXPECT_EQ(CARGA_FUENTE(nombre, *t), 0) << nombre;
        EXPECT_TRUE(t->Bloque() == txt->Bloque()) << nombre;
    }
    auto standard = TablaLlenaDe(MARCA);
    EXPECT_EQ(CARGA_FUENTE("STANDARD", *standard), 1);
    EXPECT_TRUE(standard->Bloque() == txt->Bloque());
    for (const std::string& nombre : {"ARIAL", "ULTIMO__"}) {
        auto t = TablaLlenaDe(MARCA);
        EXPECT_EQ(CARGA_FUENTE(nombre, *t), 1) << nombre;
        EXPECT_TRUE(std::all_of(t->Bloque().begin(), t->Bloque().end(), [](std::uint8_t b) { return b == MARCA; }));
    }
}

// The shape codes a glyph uses, walking it as the interpreter does; the deepest push.
struct Recorrido {
    std::set<int> codigos;
    // Counted as the interpreter does, from level 1, so 2 means pushes were never nested.
    int nivelMaximo = 1;
    int longitud = 0;  // with the end byte; 0 when no end byte
};

// Each case moves k to the last operand of its command and the loop's own step goes on to the next
// command. Operands are therefore never taken for commands, nor a zero operand for the end byte.
Recorrido Recorre(const TIPO_LETRA& t, int codigo) {
    Recorrido r;
    int nivel = 1;
    int k = 1;
    for (; k <= MAXIMO_BYTES_GLIFO; ++k) {
        const int b = t.Byte(codigo, k);
        if (b == 0) {
            r.longitud = k;
            return r;
        }
        // A byte with a non-zero high half is a vector: it is complete in itself and is not
        // recorded as a command.
        if (b >> 4) continue;
        r.codigos.insert(b);
        switch (b) {
        case 3: case 4: case 15: k += 1; break;
        case 5: r.nivelMaximo = std::max(r.nivelMaximo, ++nivel); break;
        case 6: nivel = std::max(1, nivel - 1); break;
        case 8: case 10: k += 2; break;
        // Pairs run until 0, 0. For 9, 3, 4, 0, 0 the loop passes 3, 4 and the step after it
        // passes the closing pair. Byte answers 0 outside the slot, so an unclosed list ends too.
        case 9:
            while (t.Byte(codigo, k + 1) != 0 || t.Byte(codigo, k + 2) != 0) k += 2;
            k += 2;
            break;
        case 11: k += 5; break;
        case 12: k += 3; break;
        // Code 14 covers the command after it: 14, 8, -21, -30 takes three bytes beyond the 14,
        // any other command is taken as one byte.
        case 14: k += t.Byte(codigo, k + 1) == 8 ? 3 : 1; break;
        default: break;
        }
    }
    return r;
}

struct Medida {
    // Stays this low when the glyph has no strokes, so any real height, even one below the base
    // line, replaces it.
    double alto = -1e9;
    PuntoPlano pluma;
    int trazos = 0;
};

// One glyph at height 21 in a style other than 0: drawing units are shape units.
Medida Mide(const TIPO_LETRA& t, int codigo) {
    // Height 21 divided by the 21 units of a non-zero style gives a scale of 1. The defaults leave
    // width and angle neutral, and the pen starts at 0, 0, so its end position is the glyph's
    // advance.
    DatosTexto texto;
    texto.altura = 21.0f;
    texto.indiceEstilo = 1;
    Medida m;
    std::vector<Trazo> trazos;
    // No drawing function is needed: the interpreter collects the strokes in the list and calls
    // the function only when there is one.
    DIBUJA_LETRA(t, texto, m.pluma, codigo, trazos, nullptr);
    for (const Trazo& tr : trazos) m.alto = std::max({m.alto, tr.inicio.y, tr.fin.y});
    m.trazos = static_cast<int>(trazos.size());
    return m;
}

TEST(Fuentes, EveryBuiltInFontPassesItsDataCheck) {
    const std::set<std::string> conLetras{"COMPLEX", "GOTHICE", "GOTHICG", "GOTHICI", "ISO",     "ITALIC",
                                          "ITALICC", "ITALICT", "MONOTXT", "ROMANC",  "ROMAND",  "ROMANS",
                                          "ROMANT",  "SCRIPTC", "SCRIPTS", "SIMPLEX", "STANDARD", "TXT"};
    for (const std::string& nombre : NombresConGlifos()) {
        SCOPED_TRACE(nombre);
        auto t = TablaLlenaDe(MARCA);
        ASSERT_EQ(CARGA_FUENTE(nombre, *t), 1);
        // Exactly its code set's slots change.
        std::set<int> cambiados;
        // Slot 0 is looked at too, so a font that wrote there would fail the comparison.
        for (int c = 0; c < NUMERO_RANURAS; ++c)
            if (t->Byte(c, 1) != MARCA) cambiados.insert(c);
        EXPECT_EQ(cambiados, CodigosDe(nombre));

        const bool pequena = nombre == "TXT" || nombre == "STANDARD" || nombre == "MONOTXT";
        // Heights are in raw shape units because Mide uses the same scale for every font: a TXT
        // capital measures 6, not 21.
        const double mayuscula = pequena ? 6 : nombre == "ISO" ? 28 : 21;
        const double espacio = pequena ? 6 : nombre == "ISO" ? 18 : nombre == "SIMPLEX" ? 19 : 21;
        for (int c : CodigosDe(nombre)) {
            SCOPED_TRACE(c);
            const Recorrido r = Recorre(*t, c);
            EXPECT_GT(r.longitud, 0);
            EXPECT_LE(r.nivelMaximo, 2);
            // The interpreter does not draw subshapes (7) or the arcs of 10 and 11, turns the
            // bulges of 12 and 13 into chords and skips the operand of 15, so a font using them
            // would lose part of its shape.
            for (int prohibido : {7, 10, 11, 12, 13, 15}) EXPECT_EQ(r.codigos.count(prohibido), 0u) << prohibido;
            if (c == 10) continue;  // a move down one line
            // The pen has to come back to the base line, or the next character of the text would
            // start too high or too low.
            EXPECT_NEAR(Mide(*t, c).pluma.y, 0, 0.05);
        }
        const Medida blanco = Mide(*t, ' ');
        EXPECT_NEAR(blanco.pluma.x, espacio, 1e-4);
        EXPECT_EQ(blanco.trazos, 0);
        for (int c : {1, 2, 8})
            if (CodigosDe(nombre).count(c)) EXPECT_EQ(Mide(*t, c).trazos, 0) << c;
        if (conLetras.count(nombre)) {
            double alto = 0;
            for (int c = 'A'; c <= 'Z'; ++c) alto = std::max(alto, Mide(*t, c).alto);
            EXPECT_NEAR(Mide(*t, 'H').alto, mayuscula, 0.05);
            // The tallest capital may differ from the nominal height by 15 percent: 0.9 units for
            // 6, 3.15 for 21 and 4.2 for 28.
            EXPECT_NEAR(alto, mayuscula, mayuscula * 0.15);
        }
        // In the letter fonts every glyph but the space, the line feed and the empty ones
        // draws something (the Greek and marker faces have gaps of their own).
        if (conLetras.count(nombre))
            for (int c : CodigosDe(nombre))
                if (c > 32 && c != 127) EXPECT_GT(Mide(*t, c).trazos, 0) << c;
    }
}

// Every character a Spanish text writes in code page 1252 draws in every
// letter font ("Ángulo" is no "ngulo"): an accented capital is its letter
// with the accent above the capital's height, the signs draw strokes of their own.
TEST(Fuentes, LosCaracteresDeUnTextoEnEspanolSeDibujan) {
    const std::string texto = "\xC1\xC9\xCD\xD3\xDA\xDC\xD1\xE1\xE9\xED\xF3\xFA\xFC\xF1\xC0\xC8\xD2\xC7\xE7"
                              "\xA1\xBF\xAA\xBA\xAB\xBB\xB0\xB1\x80\xB2\xB3\xB7\x96\x97\x91\x92\x93\x94\x85\x95";
    const struct {
        unsigned char acentuada, base;
    } kMayusculas[] = {{0xC1, 'A'}, {0xC9, 'E'}, {0xCD, 'I'}, {0xD3, 'O'}, {0xDA, 'U'}, {0xD1, 'N'}, {0xC0, 'A'}};
    for (const char* nombre : {"ROMANS", "SIMPLEX", "COMPLEX", "ISO", "ITALIC", "GOTHICE", "MONOTXT", "TXT", "STANDARD"}) {
        SCOPED_TRACE(nombre);
        // A cleared table is used here: a code the font lacks then starts with the end byte, draws
        // nothing and fails the stroke count.
        auto t = std::make_unique<TIPO_LETRA>();
        ASSERT_EQ(CARGA_FUENTE(nombre, *t), 1);
        // The loop variable is unsigned so that 0xC1 gives code 193; as a negative code it would
        // be outside the drawn range.
        for (unsigned char c : texto) EXPECT_GT(Mide(*t, c).trazos, 0) << int(c);
        for (const auto& m : kMayusculas) {
            const Medida a = Mide(*t, m.acentuada), b = Mide(*t, m.base);
            EXPECT_GT(a.trazos, b.trazos) << int(m.acentuada);
            EXPECT_GT(a.alto, b.alto) << int(m.acentuada);
            // The same advance (TXT's A, given as bytes, rounds its diagonals).
            EXPECT_NEAR(a.pluma.x, b.pluma.x, 0.1) << int(m.acentuada);
        }
        // The degree sign of %%d stands above the small letters.
        EXPECT_GT(Mide(*t, 0xB0).alto, Mide(*t, 'o').alto);
    }
}

TEST(Fuentes, CodeTenMovesDownOneLine) {
    auto t = std::make_unique<TIPO_LETRA>();
    CARGA_FUENTE("ROMANS", *t);
    const Medida m = Mide(*t, 10);
    EXPECT_EQ(m.trazos, 0);
    EXPECT_EQ(m.pluma.x, 0);
    // The drop exceeds the 21 units of a ROMANS capital, so lines do not touch at that height.
    EXPECT_LT(m.pluma.y, -21);
}

TEST(Fuentes, TheRomansSpaceIsTheGivenBytes) {
    auto t = std::make_unique<TIPO_LETRA>();
    CARGA_FUENTE("ROMANS", *t);
    // Pen up, then 21 units to the right; 14 makes horizontal text skip the displacement -21, -30
    // meant for vertical text; 0 ends the glyph. The negative numbers are compared as bytes, 235
    // and 226.
    const std::vector<int> esperados{2, 8, 21, 0, 14, 8, -21, -30, 0};
    for (std::size_t k = 0; k < esperados.size(); ++k)
        EXPECT_EQ(t->Byte(' ', static_cast<int>(k) + 1), esperados[k] & 0xFF) << k;
}

class CarpetaFuentes : public testing::Test {
protected:
    void SetUp() override {
        // Process number and test name make the folder unique, so tests running at the same time
        // do not see each other's font files.
        carpeta_ = fs::temp_directory_path() / ("fuentes_" + std::to_string(::getpid()) + "_" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(carpeta_);
    }
    void TearDown() override { fs::remove_all(carpeta_); }

    // A font file whose every glyph is one byte pattern.
    void EscribeFichero(const fs::path& ruta, std::uint8_t relleno, std::size_t tamano = TAMANO_TABLA) {
        // Opening for output empties an existing file, so writing the same path again replaces its
        // contents.
        std::ofstream f(ruta, std::ios::binary);
        const std::vector<char> bytes(tamano, static_cast<char>(relleno));
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path carpeta_;
};

TEST_F(CarpetaFuentes, StyleNamesInAnyCaseAndStandardChooseTheBuiltInFonts) {
    auto romans = std::make_unique<TIPO_LETRA>();
    CARGA_FUENTE("ROMANS", *romans);
    auto txt = std::make_unique<TIPO_LETRA>();
    CARGA_FUENTE("TXT", *txt);
    for (const std::string& estilo : {"romans", "RoMaNs", "ROMANS"}) {
        // A new object for each name, since one that already held the font could pass without
        // loading anything.
        FuenteEnUso f(carpeta_);
        f.PreparaFuente(estilo);
        EXPECT_TRUE(f.Tabla().Bloque() == romans->Bloque()) << estilo;
    }
    for (const std::string& estilo : {"Standard", "txt"}) {
        FuenteEnUso f(carpeta_);
        f.PreparaFuente(estilo);
        EXPECT_TRUE(f.Tabla().Bloque() == txt->Bloque()) << estilo;
    }
}

TEST_F(CarpetaFuentes, GreeksAfterRomansKeepsTheCodesGreeksLeavesOut) {
    // The order matters: loading does not clear the table, so what GREEKS does not write must
    // still be there from ROMANS.
    FuenteEnUso f(carpeta_);
    f.PreparaFuente("ROMANS");
    auto romans = std::make_unique<TIPO_LETRA>();
    CARGA_FUENTE("ROMANS", *romans);
    auto greeks = std::make_unique<TIPO_LETRA>();
    CARGA_FUENTE("GREEKS", *greeks);
    f.PreparaFuente("GREEKS");
    for (int c : {65, 97, 258})
        EXPECT_TRUE(MismoGlifo(f.Tabla(), *greeks, c)) << c;
    // The whole slot is compared, all 2500 bytes, because nothing in it may have been touched.
    for (int c : {127, 209, 241})
        EXPECT_TRUE(std::equal(f.Tabla().Ranura(c), f.Tabla().Ranura(c) + TAMANO_RANURA, romans->Ranura(c))) << c;
}

TEST_F(CarpetaFuentes, AFontFileReplacesTheTxtGlyphsAndIsFoundWithoutRegardToCase) {
    EscribeFichero(carpeta_ / "plano.qlf", 0x11);
    FuenteEnUso f(carpeta_);
    f.PreparaFuente("Plano");
    EXPECT_TRUE(std::all_of(f.Tabla().Bloque().begin(), f.Tabla().Bloque().end(), [](std::uint8_t b) { return b == 0x11; }));
    // Long names are looked up whole.
    const std::string largo(120, 'L');
    EscribeFichero(carpeta_ / (largo + ".QLF"), 0x22);
    f.PreparaFuente(largo);
    EXPECT_EQ(f.Tabla().Byte(65, 1), 0x22);
}

TEST_F(CarpetaFuentes, AMissingFileFallsBackToTxtQlfThenToTheTxtGlyphs) {
    auto txt = std::make_unique<TIPO_LETRA>();
    CARGA_FUENTE("TXT", *txt);
    {
        FuenteEnUso f(carpeta_);
        // The marker makes it visible that the fallback writes over the table without clearing it
        // first.
        f.Tabla().Bloque().fill(MARCA);
        f.PreparaFuente("NOEXISTE");
        for (int c : {65, 258}) EXPECT_TRUE(MismoGlifo(f.Tabla(), *txt, c)) << c;
        EXPECT_EQ(f.Tabla().Byte(162, 1), MARCA);  // TXT leaves 162 alone
    }
    EscribeFichero(carpeta_ / "TXT.QLF", 0x33, 1000);  // a short file is taken as far as it goes
    FuenteEnUso f(carpeta_);
    f.PreparaFuente("NOEXISTE");
    // The 1000 bytes fill only part of slot 0, up to its byte 999. Slot 65 begins at byte 162500
    // of the block, far beyond the file, and so shows the built-in glyphs.
    EXPECT_EQ(f.Tabla().Byte(0, 999), 0x33);
    EXPECT_TRUE(MismoGlifo(f.Tabla(), *txt, 65));
}

TEST_F(CarpetaFuentes, NamesWithAPathReadNoFile) {
    // Files are placed where the paths would lead, so a name that was followed would really load
    // something and be noticed.
    fs::create_directories(carpeta_ / "sub");
    EscribeFichero(carpeta_ / "sub" / "X.QLF", 0x44);
    EscribeFichero(carpeta_ / "X.QLF", 0x45);
    const fs::path dentro = carpeta_ / "dentro";
    fs::create_directories(dentro);
    auto txt = std::make_unique<TIPO_LETRA>();
    CARGA_FUENTE("TXT", *txt);
    for (const std::string& estilo : {"sub/X", "sub\\X", "../X", "..", "/tmp/X"}) {
        // Names starting with ".." are tried from the inner folder, where "../X" would reach the
        // existing X.QLF.
        FuenteEnUso f(estilo.rfind("..", 0) == 0 ? dentro : carpeta_);
        f.PreparaFuente(estilo);
        EXPECT_TRUE(f.Tabla().Bloque() == txt->Bloque()) << estilo;
        EXPECT_EQ(f.FicherosLeidos(), 0) << estilo;
    }
    EXPECT_FALSE(BuscaFicheroFuente(carpeta_, "sub/X"));
    // The plain name finds its file, so the refusal above comes from the separator and not from a
    // missing file.
    EXPECT_TRUE(BuscaFicheroFuente(carpeta_, "x"));
}

TEST_F(CarpetaFuentes, TheFontIsRememberedByStyleNameAndForgottenWithTheDrawing) {
    EscribeFichero(carpeta_ / "PLANO.QLF", 0x11);
    FuenteEnUso f(carpeta_);
    f.PreparaFuente("PLANO");
    // Loading another font in between forces the second PLANO to be prepared again, from the bytes
    // kept in memory.
    f.PreparaFuente("ROMANS");
    f.PreparaFuente("PLANO");
    EXPECT_EQ(f.Tabla().Byte(65, 1), 0x11);
    EXPECT_EQ(f.FicherosLeidos(), 1);  // read once per drawing

    // Another drawing with a style of the same name but another file on disk.
    EscribeFichero(carpeta_ / "PLANO.QLF", 0x55);
    // PLANO is still the loaded style, so the call leaves the table alone and the new file goes
    // unnoticed until Olvida.
    f.PreparaFuente("PLANO");
    EXPECT_EQ(f.Tabla().Byte(65, 1), 0x11);
    f.Olvida();
    f.PreparaFuente("PLANO");
    EXPECT_EQ(f.Tabla().Byte(65, 1), 0x55);
    // Olvida also restarts the count: this is the one read since then, not the second in all.
    EXPECT_EQ(f.FicherosLeidos(), 1);
}

}  // namespace
}  // namespace fuentes
