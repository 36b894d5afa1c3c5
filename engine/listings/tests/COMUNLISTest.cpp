// The text grid and the page-overflow helpers of the listing stages.
#include "engine/listings/COMUNLIS.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/listings/LISTADOS.h"
#include "engine/trabajo/ErrorMotor.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Rows and columns count from 1. The grid gets 30 rows, and after BorraRejilla rows 1 and 25 hold
// 80 blanks while row 26 keeps its text, so the later cases start from known contents.
TEST(RejillaListado, TextsGoAtTheCursorAndPadTheRow) {
    COMUNLIS::DimensionaRejilla(30);
    COMUNLIS::SituaCursorRejilla(26, 1);
    COMUNLIS::Printlispor1("fila 26");
    COMUNLIS::BorraRejilla();
    EXPECT_EQ(COMUNLIS::FilaRejilla(1), std::string(80, ' '));
    EXPECT_EQ(COMUNLIS::FilaRejilla(25), std::string(80, ' '));
    EXPECT_EQ(COMUNLIS::FilaRejilla(26), "fila 26") << "rows past 25 keep their text";

    COMUNLIS::SituaCursorRejilla(3, 78);
    COMUNLIS::Printlispor1("ABCDE");
    // A at column 78 needs 77 blanks before it, and the text runs on to column 82, past the 80 of
    // a blank row.
    EXPECT_EQ(COMUNLIS::FilaRejilla(3), std::string(77, ' ') + "ABCDE");
    COMUNLIS::Printlispor1("F");  // the cursor moved to column 83
    EXPECT_EQ(COMUNLIS::FilaRejilla(3), std::string(77, ' ') + "ABCDEF");

    // A row shorter than the cursor column is padded first; characters past the text stay.
    COMUNLIS::SituaCursorRejilla(27, 5);
    COMUNLIS::Printlispor1("xy");
    EXPECT_EQ(COMUNLIS::FilaRejilla(27), "    xy");
    COMUNLIS::SituaCursorRejilla(3, 1);
    COMUNLIS::Printlispor1("12");
    // Two characters replace two blanks and the tail stays, so the length is still 77 + 6 = 83.
    EXPECT_EQ(COMUNLIS::FilaRejilla(3).substr(0, 3), "12 ");
    EXPECT_EQ(COMUNLIS::FilaRejilla(3).size(), 83u);
}

TEST(RejillaListado, ARowOutsideTheGridIsReportedWithTheCursor) {
    COMUNLIS::DimensionaRejilla(30);
    COMUNLIS::SituaCursorRejilla(31, 4);
    try {
        COMUNLIS::Printlispor1("x");
        ADD_FAILURE() << "row 31 of a 30-row grid";
    } catch (const motor::ErrorMotor& e) {
        // The message carries the cursor's row and column, which is why the error is caught and
        // its fields compared.
        EXPECT_EQ(e.modulo, "Printlispor1. Ylisp= 31 XLisp= 4");
        EXPECT_EQ(e.numero, 9);
    }
    COMUNLIS::SituaCursorRejilla(0, 1);
    EXPECT_THROW(COMUNLIS::Printlispor1("x"), motor::ErrorMotor);
}

// Gives each test its own folder, named after the test, and an open printer whose marked output is
// read from RESULT20.SIM.
class SaltoPagina : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(carpeta);
        IMPRESWI::EntornoListado e;
        e.carpetaPrograma = carpeta;
        e.extensionPortico = ".20";
        // The text holds a backslash and an n, not a line end; the page heading is expected to
        // break the line there.
        e.tituloProyecto = "Proyecto :Nave\\nEstructura :P1   Fecha :1-2-2024";
        IMPRESWI::FijaEntorno(e);
        std::int16_t impresora = 0;
        IMPRESWI::AbreImpresora("LPT1:", "w", impresora);
    }
    std::string Marcado() {
        // The file is read only once closed, so a test calls this after its last print.
        IMPRESWI::CierraImpresora();
        return pruebas::LeeBytes(carpeta / "RESULT20.SIM");
    }
    fs::path carpeta;
};

TEST_F(SaltoPagina, SectionHeadingWithoutAndWithPageBreak) {
    std::int16_t contador = 59, pagina = 2;
    LISTADOS::SaltoPaginaApartado(contador, 60, pagina, 30, "CHAPTER", "XIV", "Seccion", "Columnas");
    // 59 is under the limit of 60, so the page does not break and the six line marks of the block
    // give 65. At 60 it breaks: the count restarts at 7 and the same six give 13.
    EXPECT_EQ(contador, 65);
    EXPECT_EQ(pagina, 2);
    contador = 60;
    LISTADOS::SaltoPaginaApartado(contador, 60, pagina, 30, "CHAPTER", "XIV", "Seccion", "Columnas");
    EXPECT_EQ(contador, 13);
    EXPECT_EQ(pagina, 3);
    const std::string bloque =
        "<LINEA>\r\n<LINEA>\r\n<ESTILO:2>Seccion<LINEA>\r\n<LINEA>\r\n<ESTILO:3>Columnas<LINEA>\r\n<LINEA>\r\n";
    EXPECT_EQ(Marcado(), bloque +
                             "<PAGINA>\r\n<LINEA>\r\n<ESTILO:2><TABULA:70>XIV - 3<LINEA>\r\n"
                             "<ESTILO:3><TABULA:30>Proyecto :Nave<LINEA>\r\nEstructura :P1   Fecha :1-2-2024"
                             "<LINEA>\r\n<LINEA>\r\n<LINEA>\r\n<ESTILO:1><TABULA:12>CHAPTER<LINEA>\r\n<LINEA>\r\n" +
                             bloque);
}

TEST_F(SaltoPagina, MeasurementPageBreaksAbove54Lines) {
    std::int16_t contador = 54, pagina = 1;
    // The page comes before the counter here, the reverse of SaltoPaginaApartado; both are
    // int16_t, so a swap would still compile.
    LISTADOS::SaltoPaginaMedicion(pagina, contador, 10);
    // The four lines of the block take 54 to 58; at 55 the page breaks and 3 + 4 gives 7.
    EXPECT_EQ(contador, 58);
    EXPECT_EQ(pagina, 1);
    contador = 55;
    LISTADOS::SaltoPaginaMedicion(pagina, contador, 10);
    EXPECT_EQ(contador, 7);
    EXPECT_EQ(pagina, 2);
    const std::string bloque = "<LINEA>\r\n<LINEA>\r\n<LINEA>\r\n<LINEA>\r\n<ESTILO:2>";
    EXPECT_EQ(Marcado(), bloque +
                             "<PAGINA>\r\n<ESTILO:2><TABULA:70>XX - 2<LINEA>\r\n<LINEA>\r\n"
                             "<ESTILO:3><TABULA:16>Proyecto :Nave<LINEA>\r\nEstructura :P1   Fecha :1-2-2024<LINEA>\r\n" +
                             bloque);
}

}  // namespace
