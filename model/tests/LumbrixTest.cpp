/*
 * Checks the exchange of bars with the Lumbrix text form: a header line, then one bar per line as
 * semicolon-separated numbers in mm. ImportaLumbrix turns the lines into bars on shared nodes and
 * keeps each line's text in LUMBRIX; ExportaLumbrix writes that text's values back, or the model's
 * own when asked to or when a bar has no such text. The partner's third coordinate is the model's
 * Y, so 4000;0;3000 becomes X 4, Y 3, Z 0 in metres. The tests go from parsing one line, through a
 * round trip, to input that must be refused whole.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/Clases.h"
#include "platform/base/tests/Entorno.h"

namespace fs = std::filesystem;

namespace {
// Call it only from inside a test body: gtest returns a null current_test_info() when no test is
// running.
fs::path Carpeta() {
    const fs::path c = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(c);
    return c;
}
}  // namespace

TEST(Lumbrix, LecturaDeUnaLinea) {
    double v[9];
    TTodaLaEstructura::LeeLineaLumbrix("1000;0;0;4000;0;3000;120,7;240;90", v);
    EXPECT_EQ(v[0], 1000);
    EXPECT_EQ(v[5], 3000);
    EXPECT_EQ(v[6], 120);  // width and depth are whole mm
    EXPECT_EQ(v[8], 90);
    TTodaLaEstructura::LeeLineaLumbrix("1;2;3;4;5;6;120;45", v);  // no ninth: the eighth is BETA
    EXPECT_EQ(v[7], 100);
    EXPECT_EQ(v[8], 45);
    // Two kinds of default meet here: text that is not a number reads as 0, while a width the line
    // does not reach becomes 100.
    TTodaLaEstructura::LeeLineaLumbrix("a;b", v);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[6], 100);
}

TEST(Lumbrix, ImportaYExporta) {
    const fs::path c = Carpeta();
    // The input mixes what the reader must accept: free header text, a blank line, blanks around a
    // record and both kinds of line end.
    pruebas::EscribeBytes(c / "entrada.txt",
                          "cabecera cualquiera\r\n1000;0;0;4000;0;3000;120;240;90\r\n\r\n"
                          "  4000;0;3000;7000;0;0;120;240;90  \r\n4000.04;0;3000;4000;100;3000;80;80;0\n");
    TTodaLaEstructura e;
    ASSERT_TRUE(e.ImportaLumbrix(c / "entrada.txt"));
    EXPECT_TRUE(e.ESTRUCTURAESPACIAL);
    // (4, 3, 0) is shared; a point 0.00004 m away joins it, one 0.1 m away does not.
    ASSERT_EQ(e.TotalNudos(), 4);
    ASSERT_EQ(e.TotalBarras(), 3);
    EXPECT_EQ(e.Nudo(1)->X, 4);
    EXPECT_EQ(e.Nudo(1)->Y, 3);
    EXPECT_EQ(e.Barra(1)->NudoI, e.Nudo(1));
    EXPECT_EQ(e.Barra(2)->NudoI, e.Nudo(1));
    EXPECT_EQ(e.Nudo(3)->Z, 0.1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e.Barra(i)->NUMERO, i);
    EXPECT_EQ(e.Barra(0)->GRUPO, 1);
    EXPECT_EQ(e.Barra(1)->GRUPO, 2);
    EXPECT_EQ(e.Barra(1)->ANCHO, 120);
    EXPECT_EQ(e.Barra(1)->CANTO, 240);
    EXPECT_EQ(e.Barra(1)->BETA, 90);
    EXPECT_EQ(e.Barra(1)->CLASE, 2);
    EXPECT_EQ(e.Barra(1)->LUMBRIX, "4000;0;3000;7000;0;0;120;240;90");

    // Moved nodes do not change what goes back: the partner's own points are re-emitted.
    e.Nudo(0)->X = 50;
    TBarra copia;
    copia.Copia(*e.Barra(0));
    copia.NUMERO = NumeroSinAsignar;
    e.AnadeBarra(&copia);  // same partner line: one line out
    e.Barra(2)->ANULA = 1;
    // With false, four bars give two lines: bar 0 and its copy hold the same partner text, and bar
    // 2 is cancelled.
    ASSERT_TRUE(e.ExportaLumbrix(c / "salida.txt", false));
    EXPECT_EQ(pruebas::LeeBytes(c / "salida.txt"),
              "mm\r\n1000.0;0.0;0.0;4000.0;0.0;3000.0;120.0;240.0;90.0\r\n"
              "4000.0;0.0;3000.0;7000.0;0.0;0.0;120.0;240.0;90.0\r\n");
    // With true the kept text is ignored, so the moved node shows as 50000 and the copy gets a
    // line of its own; the cancelled bar still stays out.
    ASSERT_TRUE(e.ExportaLumbrix(c / "modelo.txt", true));
    EXPECT_EQ(pruebas::LeeBytes(c / "modelo.txt"),
              "mm\r\n50000.0;0.0;0.0;4000.0;0.0;3000.0;120.0;240.0;90.0\r\n"
              "4000.0;0.0;3000.0;7000.0;0.0;0.0;120.0;240.0;90.0\r\n"
              "50000.0;0.0;0.0;4000.0;0.0;3000.0;120.0;240.0;90.0\r\n");

    // Our own file comes back as it went.
    TTodaLaEstructura vuelta;
    ASSERT_TRUE(vuelta.ImportaLumbrix(c / "salida.txt"));
    EXPECT_EQ(vuelta.TotalNudos(), 3);
    EXPECT_EQ(vuelta.TotalBarras(), 2);
    ASSERT_TRUE(vuelta.ExportaLumbrix(c / "otra.txt", false));
    EXPECT_EQ(pruebas::LeeBytes(c / "otra.txt"), pruebas::LeeBytes(c / "salida.txt"));
}

TEST(Lumbrix, ExportaUnaBarraDelModelo) {
    const fs::path c = Carpeta();
    TTodaLaEstructura e;
    TNudo a, b;
    a.X = 1, a.Y = 2.5;
    b.X = 1, b.Y = 2.5, b.Z = 4;
    TBarra barra;
    barra.NudoI = e.AnadeNudo(&a);
    barra.NudoJ = e.AnadeNudo(&b);
    // The missing width discards this depth too: the line below carries 100 by 100, not 100 by
    // 300.
    barra.CANTO = 300;  // ANCHO 0: the default section
    e.AnadeBarra(&barra);
    ASSERT_TRUE(e.ExportaLumbrix(c / "s.txt", false));
    EXPECT_EQ(pruebas::LeeBytes(c / "s.txt"), "mm\r\n1000.0;0.0;2500.0;1000.0;4000.0;2500.0;100.0;100.0;0.0\r\n");
    // A file that cannot be written is a failure.
    EXPECT_FALSE(e.ExportaLumbrix(c / "no" / "existe" / "s.txt", false));
}

// Import is all or nothing. In the first two cases a good bar comes before the bad line, yet
// neither it nor its nodes may remain; the node numbered 7 shows that the former contents survive.
TEST(Lumbrix, UnFicheroDanadoDejaLaEstructuraComoEstaba) {
    const fs::path c = Carpeta();
    const std::string casos[] = {
        "mm\r\n1000;0;0;4000;0;0;100;100;0\r\nbasura sin separadores\r\n",
        "mm\r\n1000;0;0;4000;0;0;100;100;0\r\n1e999;0;0;1;1;1;1;1;1\r\n",
        "mm\r\n1000;0;0;1000;0;0;100;100;0\r\n",  // a bar without length
    };
    for (const std::string& caso : casos) {
        TTodaLaEstructura e;
        TNudo n;
        n.NUMERO = 7;
        e.AnadeNudo(&n);
        pruebas::EscribeBytes(c / "mal.txt", caso);
        TListaTextos quejas;
        EXPECT_FALSE(e.ImportaLumbrix(c / "mal.txt", &quejas)) << caso;
        ASSERT_EQ(quejas.size(), 1u) << caso;
        EXPECT_EQ(quejas[0].rfind("ImportaLumbrix :", 0), 0u);
        ASSERT_EQ(e.TotalNudos(), 1);
        EXPECT_EQ(e.Nudo(0)->NUMERO, 7);
        EXPECT_EQ(e.TotalBarras(), 0);
    }
    TTodaLaEstructura e;
    EXPECT_FALSE(e.ImportaLumbrix(c / "ausente.txt"));
}
