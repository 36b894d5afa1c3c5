// BMP, PCX and HP-GL files that the tests write, opened as drawings.
#include "cad/core/import/Importa.h"
#include "platform/base/Notificacion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace cad::pruebas {
namespace {

namespace fs = std::filesystem;

// The current drawing and the notifier are shared by the whole process, so the fixture swaps in
// its own for one test and puts the former ones back afterwards.
struct Importacion : ::testing::Test {
    std::unique_ptr<DIBUJO> anterior;
    plataforma::NotificadorGuion avisos;
    plataforma::Notificador* previo = nullptr;
    fs::path carpeta;

    void SetUp() override {
        // CambiaDibujo hands back the drawing it displaces; the fixture owns it until TearDown
        // returns it.
        anterior = CambiaDibujo(std::make_unique<DIBUJO>());
        previo = plataforma::InstalaNotificador(&avisos);
        // Process id and test name together keep tests that run in parallel processes out of each
        // other's folders.
        carpeta = fs::temp_directory_path() / ("cad_importa_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
        // Entidades lists this line as "0 0,0-1,1", which is how a test recognises that a refused
        // file changed nothing.
        LINEAD l({0, 0}, {1, 1});  // the drawing an import replaces
        ALMACENA_ENTIDAD(l);
    }
    // The notifier goes back first, because the installed pointer leads to a member that is
    // destroyed with the fixture.
    void TearDown() override {
        plataforma::InstalaNotificador(previo);
        CambiaDibujo(std::move(anterior));
        fs::remove_all(carpeta);
    }
    // Binary mode writes the bytes without line-end translation. The temporary stream closes at
    // the end of its statement, so the file is complete before its path is returned.
    std::string Fichero(const std::string& nombre, const std::string& bytes) {
        std::ofstream(carpeta / nombre, std::ios::binary) << bytes;
        return (carpeta / nombre).string();
    }
    // "layer x,y" of every point; "layer x1,y1-x2,y2" of every line.
    std::vector<std::string> Entidades() {
        std::vector<std::string> r;
        // Rounding to an integer also turns the -0.0 that the PCX importer computes for row 0 into
        // a plain "0".
        auto N = [](double v) { return std::to_string(static_cast<long long>(std::llround(v))); };
        // Entities are numbered from 1, so the count itself is the last valid index.
        for (int i = 1; i <= NUMERO_ENTIDADES(); ++i) {
            BASE_ENTIDAD* e = ENTIDADES()[i];
            const std::string capa = CAPAS().DaNombre(e->Capa) + " ";
            if (auto* p = dynamic_cast<PUNTOD*>(e)) r.push_back(capa + N(p->Posicion.X) + "," + N(p->Posicion.Y));
            if (auto* l = dynamic_cast<LINEAD*>(e))
                r.push_back(capa + N(l->Punto1.X) + "," + N(l->Punto1.Y) + "-" + N(l->Punto2.X) + "," + N(l->Punto2.Y));
        }
        return r;
    }
};

// Low byte first: 640 (0x0280) becomes 80 02. The braces build the string from two characters, so
// zero bytes are kept.
std::string Le16(unsigned v) { return {static_cast<char>(v & 255), static_cast<char>(v >> 8 & 255)}; }
// The conversion to unsigned stores a negative height in two's complement: -2 becomes FE FF FF FF.
std::string Le32(std::int64_t v) { return Le16(static_cast<unsigned>(v) & 0xFFFF) + Le16(static_cast<unsigned>(v) >> 16 & 0xFFFF); }

// A BMP with a 40-byte information header, a palette of 'colores' entries
// and the given pixel rows as stored.
std::string Bmp(int ancho, int alto, int bits, const std::string& filas, int colores = 0, std::uint32_t tamano = 0) {
    // Pixels start after the 14-byte file header, the 40-byte information header and 4 bytes per
    // palette entry: 54 without a palette, 1078 with 256 colours.
    const std::uint32_t datos = 54 + 4 * static_cast<std::uint32_t>(colores);
    std::string b = "BM" + Le32(datos + filas.size()) + Le32(0) + Le32(datos);
    b += Le32(40) + Le32(ancho) + Le32(alto) + Le16(1) + Le16(static_cast<unsigned>(bits)) + Le32(0) + Le32(tamano) +
         Le32(2835) + Le32(2835) + Le32(colores) + Le32(0);
    // The palette is all zeros, so the layer names expected below can come from nothing but the
    // pixel values.
    b += std::string(4 * static_cast<size_t>(colores), '\0');
    return b + filas;
}

// Stored rows are padded to 4 bytes and run from the bottom up, so the first one lies at y = 0; a
// negative height reverses that. Small depths unpack from the high bits: 0xA0 gives 1, 0, 1 and
// 0x5C gives 5, 12. In 24 bits the first byte is the lowest: 01 02 03 is 0x030201 = 197121.
TEST_F(Importacion, MapasDeBits) {
    struct Caso {
        const char* que;
        std::string bytes;
        std::vector<std::string> entidades;
    } casos[] = {
        {"8 bits 2 x 2", Bmp(2, 2, 8, std::string("\x0a\x14\0\0\x1e\x28\0\0", 8), 256),
         {"10 0,0", "20 1,0", "30 0,1", "40 1,1"}},
        {"de arriba abajo", Bmp(2, -2, 8, std::string("\x0a\x14\0\0\x1e\x28\0\0", 8), 256),
         {"10 0,1", "20 1,1", "30 0,0", "40 1,0"}},
        {"1 bit", Bmp(3, 1, 1, std::string("\xa0\0\0\0", 4), 2), {"1 0,0", "0 1,0", "1 2,0"}},
        {"4 bits", Bmp(2, 1, 4, std::string("\x5c\0\0\0", 4), 16), {"5 0,0", "12 1,0"}},
        {"24 bits 3 x 1, sin tamaño", Bmp(3, 1, 24, std::string("\xff\xff\xff\0\0\xff\x01\x02\x03\0\0\0", 12)),
         {"16777215 0,0", "16711680 1,0", "197121 2,0"}},
    };
    // Each import replaces the drawing of the case before, so the list holds the entities of the
    // current case alone.
    for (const auto& c : casos) {
        std::string nombre = Fichero("imagen.bmp", c.bytes);
        ASSERT_EQ(IMPORTA_BMP(nombre), 1) << c.que;
        EXPECT_EQ(Entidades(), c.entidades) << c.que;
        EXPECT_EQ(nombre, (carpeta / "imagen.bmp").string()) << "the chosen file opens as named";
    }
    EXPECT_TRUE(avisos.mostrados.empty());
    // Layer 17's colour: index 1 of the colour index (layers are values, not colours).
    std::string filas;
    // Values 0 to 19 give more than sixteen layers, so index 17 wraps to 17 mod 16 = 1. Twenty
    // bytes are a multiple of four and need no padding.
    for (int i = 0; i < 20; ++i) filas += static_cast<char>(i);
    std::string nombre = Fichero("veinte.bmp", Bmp(20, 1, 8, filas, 256));
    ASSERT_EQ(IMPORTA_BMP(nombre), 1);
    EXPECT_EQ(CAPAS().DaColor(17), 255);
}

// The short file holds 4 of the 16 bytes that 4 x 4 pixels need, and 640 x 480 would mean 307200
// points. Whatever the reason for refusal, the result is 0 and the fixture's line is still there.
TEST_F(Importacion, MapasDeBitsNoValidosDejanElDibujo) {
    struct Caso {
        const char* que;
        std::string bytes;
    } casos[] = {
        {"sin firma", "XX" + Bmp(1, 1, 8, std::string(4, '\0'), 0).substr(2)},
        {"corto", Bmp(4, 4, 8, std::string(4, '\0'))},
        {"640 x 480 no cabe", Bmp(640, 480, 8, std::string(640 * 480, '\0'))},
        {"16 bits", Bmp(1, 1, 16, std::string(4, '\0'))},
        {"cabecera truncada", std::string("BM\0\0", 4)},
    };
    for (const auto& c : casos) {
        std::string nombre = Fichero("mala.bmp", c.bytes);
        EXPECT_EQ(IMPORTA_BMP(nombre), 0) << c.que;
        EXPECT_EQ(Entidades(), (std::vector<std::string>{"0 0,0-1,1"})) << c.que;
    }
    // The importer takes the name by non-const reference, since it may append an extension, so a
    // temporary would not do.
    std::string falta = (carpeta / "no.bmp").string();
    EXPECT_EQ(IMPORTA_BMP(falta), 0);
}

// Fills the header fields that ImportaPcx checks. It counts rows as last - first + 1, hence filas
// - 1 with the first row at 0.
std::string Pcx(int bits, int planos, int filas, int bytesFila, const std::string& datos) {
    std::string h(128, '\0');
    h[0] = 10, h[1] = 5, h[2] = 1, h[3] = static_cast<char>(bits);
    h.replace(6, 2, Le16(0));
    h.replace(10, 2, Le16(static_cast<unsigned>(filas - 1)));
    h[65] = static_cast<char>(planos);
    h.replace(66, 2, Le16(static_cast<unsigned>(bytesFila)));
    return h + datos;
}

TEST_F(Importacion, PCX) {
    // Rows of 8 bytes. Row 0: pixel 7, a run of 5 of value 7 at column 1, a
    // background run, pixel 3 at column 7; row 1: a run that passes the row's end.
    std::string nombre = Fichero("foto.pcx", Pcx(8, 1, 2, 8, std::string("\x07\xc5\x07\xc1\xff\x03\xc9\x02", 8)));
    ASSERT_EQ(IMPORTA_PCX(nombre), 1);
    // 0xC5 & 63 = 5 covers columns 1 to 5, and 0xC1 0xFF passes over column 6. 0xC9 & 63 = 9
    // reaches column 8, as a run is not cut at the row width of 8.
    EXPECT_EQ(Entidades(), (std::vector<std::string>{"7 0,0", "7 1,0-5,0", "3 7,0", "2 0,-1-8,-1"}));
    // The pairs are planes and bits; the map is ordered by planes, so the 1-bit file goes first.
    // Both fail the header check.
    for (const auto& [planos, bits] : std::map<int, int>{{4, 8}, {1, 1}}) {
        std::string mala = Fichero("mala.pcx", Pcx(bits, planos, 1, 2, std::string(4, '\0')));
        EXPECT_EQ(IMPORTA_PCX(mala), 0);
    }
    ASSERT_EQ(avisos.mostrados.size(), 2u);
    EXPECT_EQ(avisos.mostrados[0].texto, "Formato no válido");
    // Three rows of 4 bytes are announced but two bytes follow. The importer returns before it
    // hands any text to the drawing reader, so the four entities of foto.pcx remain.
    std::string corta = Fichero("corta.pcx", Pcx(8, 1, 3, 4, std::string("\x01\x02", 2)));
    EXPECT_EQ(IMPORTA_PCX(corta), 0);
    EXPECT_EQ(Entidades().size(), 4u) << "a short file leaves the drawing";
}

// PD without points only lowers the pen, while PD100,100 also draws to that point. In the last
// case IN is unknown and skipped, and nan and 1e300 both read as 0, which leaves a line from the
// origin to itself.
TEST_F(Importacion, TrazadosHPGL) {
    struct Caso {
        const char* plot;
        std::vector<std::string> lineas;
    } casos[] = {
        {"SP2;PU;PA100,100;PD;PA200,100;PA200,200;PU;", {"2 100,100-200,100", "2 200,100-200,200"}},
        {"PU;PA0,0;PD100,100;", {"0 0,0-100,100"}},
        {"PU;PA0,0;PD;PA10,10,20,20;", {"0 0,0-10,10", "0 10,10-20,20"}},
        {"SP3;\r\nPD;\r\nPA5,0;\r\nPU;\n", {"3 0,0-5,0"}},  // from the origin, line breaks skipped
        {"IN;SP1;PD;PAnan,1e300;", {"1 0,0-0,0"}},
    };
    for (const auto& c : casos) {
        std::string nombre = Fichero("plano.plt", c.plot);
        ASSERT_EQ(IMPORTA_PLT(nombre), 1) << c.plot;
        EXPECT_EQ(Entidades(), c.lineas) << c.plot;
    }
    // The drawing is still that of the last case, whose SP1 named the layer.
    EXPECT_EQ(CAPAS().DaColor(CAPAS().BuscaCapa("1")), 255) << "pen 1 takes colour index 1";
    // Mnemonics are compared exactly, so lower case is not recognised.
    EXPECT_EQ(BUSCA_ORDEN_HPGL("pa"), 999);
}

}  // namespace
}  // namespace cad::pruebas
