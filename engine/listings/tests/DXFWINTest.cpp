// The engine's DXF writer, the plans' preamble and their small helpers.
#include "engine/listings/DXFWIN.h"
#include "engine/listings/PLANDXF1.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/listings/PLANDXF2.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <sys/resource.h>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace motor;

// The value lines that follow a group code, in file order.
std::vector<std::string> Lineas(const std::string& t) {
    std::vector<std::string> r;
    size_t a = 0;
    for (size_t b; (b = t.find("\r\n", a)) != std::string::npos; a = b + 2) r.push_back(t.substr(a, b - a));
    return r;
}

TEST(DXFWIN, FormatoCientifico) {
    EXPECT_EQ(DXFWIN::FormateaNumeroDXF(0), "0.000000000E+00");
    EXPECT_EQ(DXFWIN::FormateaNumeroDXF(-0.5f), "-5.000000000E-01");
    EXPECT_EQ(DXFWIN::FormateaNumeroDXF(1234.5f), "1.234500000E+03");
    // A locale with a decimal comma still writes a point.
    if (std::setlocale(LC_NUMERIC, "es_ES.UTF-8")) {
        EXPECT_EQ(DXFWIN::FormateaNumeroDXF(-0.5f), "-5.000000000E-01");
        std::setlocale(LC_NUMERIC, "C");
    }
}

TEST(DXFWIN, NombreDelFichero) {
    const std::pair<const char*, const char*> casos[] = {
        {"", "H.DXF"}, {"PLANO.TXT", "PLANO.DXF"}, {"A.B.C", "A.DXF"},
        // Only the last component's extension: a point in a folder name stays.
        {"/home/ana.lopez/planos/nave", "/home/ana.lopez/planos/nave.DXF"},
        {"/home/ana.lopez/planos/nave.dxf", "/home/ana.lopez/planos/nave.DXF"},
    };
    for (const auto& [dado, esperado] : casos) EXPECT_EQ(DXFWIN::NombreDXF(dado), esperado) << dado;
}

// A centred text of "10" at (5, 0), height 1, starts at (4, −0.5); a line end
// in a text or layer name becomes a blank; the extents are the drawing's.
TEST(DXFWIN, TextoCentradoLimpioYExtensiones) {
    const fs::path p = pruebas::CarpetaTemporal() / "dxfwin_texto";
    DXFWIN::FicheroDXF f = DXFWIN::AbreDXF(p.string());
    DXFWIN::GrabaTexto(f, 5, 0, "10", 1, "TEXTO", true);
    DXFWIN::GrabaLinea(f, -3, 2, 12, 7, "  DIBUJO ");
    DXFWIN::GrabaTexto(f, 0, 0, "Nave\r\nEOF", 1, "CAPA\n", false);
    DXFWIN::CierraDXF(f);
    const std::vector<std::string> l = Lineas(pruebas::LeeBytes(fs::path(p.string() + ".DXF")));
    const auto texto = std::find(l.begin(), l.end(), "TEXT");
    ASSERT_NE(texto, l.end());
    const std::vector<std::string> esperado = {"TEXT", "8", "TEXTO", "10", "4.000000000E+00", "20", "-5.000000000E-01",
                                               "40", "1.000000000E+00", "1", "10", "72", "  1", "11", "5.000000000E+00",
                                               "21", "0.000000000E+00"};
    EXPECT_EQ(std::vector<std::string>(texto, texto + 17), esperado);
    EXPECT_NE(std::find(l.begin(), l.end(), "DIBUJO"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "Nave  EOF"), l.end());
    EXPECT_EQ(std::count(l.begin(), l.end(), "EOF"), 1);
    const auto extmin = std::find(l.begin(), l.end(), "$EXTMIN");
    EXPECT_EQ(std::vector<std::string>(extmin + 1, extmin + 10),
              (std::vector<std::string>{" 10", "-3", " 20", "-.5", "  9", "$EXTMAX", " 10", "12", " 20"}));
    EXPECT_EQ(*(extmin + 10), "7");
}

// A drawing that cannot be written whole (here the file size limit stands for
// a full disk) raises the error and leaves the user's previous drawing as it was.
TEST(DXFWIN, UnaEscrituraQueFallaDejaElDibujoAnterior) {
    const fs::path p = pruebas::CarpetaTemporal() / "dxfwin_lleno";
    const fs::path dxf(p.string() + ".DXF");
    {
        DXFWIN::FicheroDXF f = DXFWIN::AbreDXF(p.string());
        DXFWIN::GrabaLinea(f, 0, 0, 1, 1, "ANTERIOR");
        DXFWIN::CierraDXF(f);
    }
    const std::string anterior = pruebas::LeeBytes(dxf);
    ASSERT_FALSE(anterior.empty());
    DXFWIN::FicheroDXF f = DXFWIN::AbreDXF(p.string());
    for (int i = 0; i < 2000; ++i) DXFWIN::GrabaLinea(f, 0, float(i), 1, float(i), "NUEVO");
    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    const auto senal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = antes;
    limite.rlim_cur = anterior.size() + 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    EXPECT_THROW(DXFWIN::CierraDXF(f), ErrorMotor);
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, senal);
    EXPECT_EQ(pruebas::LeeBytes(dxf), anterior);
    // No scratch file is left beside it.
    int ficheros = 0;
    for (const auto& e : fs::directory_iterator(dxf.parent_path()))
        if (e.path().filename().string().starts_with("dxfwin_lleno")) ++ficheros;
    EXPECT_EQ(ficheros, 1);
}

// A step that rounds to 0 draws nothing instead of never ending; a step of 2
// from 0 to 5 with two subdivisions: ticks at 0, 2, 4 and minor ticks at 1, 3, 5.
TEST(DXFWIN, Escala) {
    DXFWIN::FicheroDXF f(pruebas::CarpetaTemporal() / "dxfwin_escala.dxf");
    DXFWIN::GrabaEscala(f, 0, 10, 0.4f, 2, 1, "EJES", true);
    f.Cierra("prueba");
    EXPECT_TRUE(f.Contenido().empty());
    DXFWIN::FicheroDXF g(pruebas::CarpetaTemporal() / "dxfwin_escala2.dxf");
    DXFWIN::GrabaEscala(g, 0, 5, 2, 2, 1, "EJES", true);
    g.Cierra("prueba");
    const std::vector<std::string> l = Lineas(g.Contenido());
    EXPECT_EQ(std::count(l.begin(), l.end(), "LINE"), 6);
    EXPECT_EQ(std::count(l.begin(), l.end(), "TEXT"), 3);
}

TEST(PLANDXF2, TablaDeCapas) {
    auto capas = [](int m) {
        DXFWIN::FicheroDXF f(pruebas::CarpetaTemporal() / "plandxf2.dxf");
        PLANDXF2::GrabaCabeceraBloques(f, 3, m, {"A", "B"});
        f.Cierra("prueba");
        return Lineas(f.Contenido());
    };
    const std::vector<std::string> sin = capas(0);
    const auto capa = std::find(sin.begin(), sin.end(), "LAYER");
    EXPECT_EQ(std::vector<std::string>(capa + 1, capa + 5), (std::vector<std::string>{" 70", " 4 ", "  0", "ENDTAB"}));
    EXPECT_EQ(sin.back(), "ENTITIES");
    const std::vector<std::string> dos = capas(2);
    const auto a = std::find(dos.begin(), dos.end(), "A");
    EXPECT_EQ(std::vector<std::string>(a, a + 8),
              (std::vector<std::string>{"A", " 70", "    64", " 62", " 2 ", "  6", "CONTINUOUS", "  0"}));
    const auto b = std::find(dos.begin(), dos.end(), "B");
    EXPECT_EQ(*(b + 4), " 3 ");
}

TEST(PLANDXF1, TextosYLineasDelPlano) {
    DXFWIN::FicheroDXF f(pruebas::CarpetaTemporal() / "plandxf1.dxf");
    PLANDXF1::GrabaTextoPlano(f, {1, 2}, 0, "", 1, "T", true);
    PLANDXF1::GrabaTextoPlano(f, {1, 2}, 0, "x", 1, "T", false);
    PLANDXF1::GrabaTextoPlano(f, {1, 2}, 0, "Planta", 0, "", true);
    std::string capa;
    PLANDXF1::GrabaLineaPlano(f, {0, 0.5f}, {2.25f, 1}, capa);
    EXPECT_EQ(capa, "0");
    f.Cierra("prueba");
    EXPECT_EQ(Lineas(f.Contenido()),
              (std::vector<std::string>{"  0", "TEXT", "  8", "0", " 10", "1", " 20", "2", " 40", "0.1", " 50", "0", "  1",
                                        "Planta", "  0", "LINE", "  8", "0", " 10", "0", " 20", "0.5", " 11", "2.25",
                                        " 21", "1"}));
}

TEST(PLANDXF1, Cotas) {
    EXPECT_EQ(PLANDXF1::FormateaCota(5), " 5.00");
    EXPECT_EQ(PLANDXF1::FormateaCota(2.567f), " 2.56");
    EXPECT_EQ(PLANDXF1::FormateaCota(0.5f), " .50");
    EXPECT_EQ(PLANDXF1::FormateaCota(20), " 20.00");
}

// A slope of length 5.3 with purlins every 1.25 m: n = 5, d = 1.0, six positions
// from the lower end; a horizontal segment keeps its plan distances.
TEST(PLANDXF1, PosicionesDeCorreas) {
    const std::vector<float> x = PLANDXF1::PosicionesCorreas(0, 0, 5.3f, 0, 1.25f);
    ASSERT_EQ(x.size(), 6u);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(x[k], k * 1.0f, 1e-5f);
    // Falling towards +x: positions from the right (lower) end leftwards.
    const std::vector<float> y = PLANDXF1::PosicionesCorreas(0, 1, 4, 0, 1.25f);
    ASSERT_FALSE(y.empty());
    EXPECT_FLOAT_EQ(y.front(), 4);
    EXPECT_LT(y.back(), y.front());
}

// PORTICOS: the three lines of numbers in free form, then the dialog's line
// for each model; a frame's name is the rest of its line, commas and all.
TEST(PLANDXF1, FicheroPorticosConSusModelos) {
    const PLANDXF1::Nave n = PLANDXF1::DeterminaTexto(
        "18,19,20,4,5\r\n12,3,1.25\r\n40\r\nMODELO,18,120,987654321987654321,hastial, norte\r\n"
        "MODELO,19,130,5,tipo\r\nMODELO,20,140,6,\r\n");
    EXPECT_EQ(n.porticos, 4);
    EXPECT_FLOAT_EQ(n.posicion[3].y, 15);
    EXPECT_FLOAT_EQ(n.anchoVigaAtado, 40);
    ASSERT_EQ(n.pedidos.size(), 3u);
    EXPECT_EQ(n.pedidos[0].tamano, 120u);
    EXPECT_EQ(n.pedidos[0].huella, 987654321987654321u);
    const std::string rotulos[] = {"P\xF3rtico 1 - hastial, norte", "P\xF3rtico 2 - tipo", "P\xF3rtico 3 - tipo",
                                   "P\xF3rtico 4"};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(n.Rotulo(i), rotulos[i - 1]);
    // Written by hand, on one line: no models to check, frames by number.
    const PLANDXF1::Nave m = PLANDXF1::DeterminaTexto("18,19,20,2,6,12,3,1.25,0");
    EXPECT_TRUE(m.pedidos.empty());
    EXPECT_EQ(m.Rotulo(2), "P\xF3rtico 2");
    EXPECT_THROW(PLANDXF1::DeterminaTexto("18,19,20,2,6\nMODELO,18,x,1,a\n"), ErrorMotor);
}

// The text height: the setting on a small drawing, in proportion on a larger
// one (the setting still counts: twice the setting, twice the text).
TEST(PLANDXF1, AlturaDeTextoSegunElPlano) {
    struct Caso {
        float ajuste, ancho, alto, altura;
    };
    for (const Caso& c : {Caso{0.1f, 4, 3, 0.1f}, Caso{0.1f, 24, 30, 0.5f}, Caso{0.2f, 24, 30, 1.0f},
                          Caso{0.1f, 60, 12, 1.0f}, Caso{0, 60, 12, 1.0f}})
        EXPECT_FLOAT_EQ(PLANDXF1::AlturaTextoPlano(c.ajuste, c.ancho, c.alto), c.altura)
            << c.ajuste << " " << c.ancho << " " << c.alto;
}

}  // namespace
