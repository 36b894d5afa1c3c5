#include "engine/impresion/IMPRESWI.h"

#include "engine/impresion/ServiciosShellListados.h"
#include "engine/trabajo/ErrorMotor.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdlib.h>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using pruebas::LeeBytes;

namespace {

// Shows control characters so that a failed comparison of listing bytes reads.
std::string Visible(const std::string& s) {
    std::string r;
    for (unsigned char c : s) {
        if (c == '\r') r += "\\r";
        else if (c == '\n') r += "\\n\n";
        else if (c == '\f') r += "\\f";
        else if (c < 32 || c > 126) {
            static const char* hex = "0123456789ABCDEF";
            r += "\\x";
            r += hex[c >> 4];
            r += hex[c & 15];
        } else r += static_cast<char>(c);
    }
    return r;
}

// Each test writes into a program folder of its own.
class ListadoMotor : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
        Entorno(false);
        plataforma::FijaSeparadorDecimal('.');
        plataforma::InstalaNotificador(&avisos);
    }
    void TearDown() override {
        IMPRESWI::CierraImpresora();
        plataforma::InstalaNotificador(nullptr);
    }
    void Entorno(bool marcasTitulo) {
        IMPRESWI::EntornoListado e;
        e.carpetaPrograma = carpeta;
        e.extensionPortico = ".20";
        e.marcasTitulo = marcasTitulo;
        e.tituloProyecto = "Proyecto :Nave\\nEstructura :Portico   Fecha :1-2-2024";
        IMPRESWI::FijaEntorno(e);
    }
    std::string Texto() const { return LeeBytes(carpeta / "RESULTAD.20"); }
    std::string Marcado() const { return LeeBytes(carpeta / "RESULT20.SIM"); }
    void Abre(const char* modo = "w", const char* dispositivo = "LPT1:") {
        std::int16_t impresora = -1;
        IMPRESWI::AbreImpresora(dispositivo, modo, impresora);
        EXPECT_EQ(impresora, 0) << "listings never go to the printer";
    }
    void ComparaConReferencia(const std::string& real, const std::string& referencia) {
        const fs::path ruta = pruebas::DatosPrueba(referencia);
        ASSERT_TRUE(fs::exists(ruta)) << "reference missing: " << ruta;
        const std::string esperado = LeeBytes(ruta);
        if (real != esperado) {
            pruebas::EscribeBytes(carpeta / (referencia + ".out"), real);
            ADD_FAILURE() << referencia << " differs; output kept in " << (carpeta / (referencia + ".out"))
                          << "\n--- output:\n" << Visible(real) << "\n--- reference:\n" << Visible(esperado);
        }
    }

    // Both files as imprime(true), one call a piece, and imprime(false), a tab
    // and the piece, leave them from the same start: the same on a printer,
    // nothing on the device NUL.
    template <class F> void IgualEnUnaLlamada(F imprime) {
        for (const char* dispositivo : {"LPT1:", "NUL"}) {
            std::string texto[2], marcado[2];
            for (int enUna = 0; enUna < 2; ++enUna) {
                Abre("w", dispositivo);
                IMPRESWI::Tabula(7);  // the last column, for a first -1
                imprime(enUna == 1);
                IMPRESWI::CierraImpresora();
                texto[enUna] = Texto(), marcado[enUna] = Marcado();
            }
            EXPECT_EQ(texto[1], texto[0]) << dispositivo;
            EXPECT_EQ(marcado[1], marcado[0]) << dispositivo;
            EXPECT_EQ(texto[0].empty(), std::string(dispositivo) == "NUL");
        }
    }

    fs::path carpeta;
    plataforma::NotificadorGuion avisos;
};

// Two stages of a calculation as the listing stages call the writer: the first
// creates both files, the second appends.
void DosEtapas() {
    std::int16_t impresora = 1;
    IMPRESWI::AbreImpresora("LPT1:", "w", impresora);
    IMPRESWI::AbreApartado(1);
    IMPRESWI::Grande();
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto("       I. DATOS GENERALES");
    IMPRESWI::SaltaLinea();
    IMPRESWI::Pequena();
    IMPRESWI::ImprimeTexto("Nudos\\n[12]Barras\\n[0]Cargas\\n[abc]Fin\\n");
    IMPRESWI::Tabula(5);
    IMPRESWI::ImprimeTexto("X");
    IMPRESWI::Tabula(20);
    IMPRESWI::ImprimeNumero("##0.000", 1.5f);
    IMPRESWI::ImprimeNumero("+###0.000", -2.25f);
    IMPRESWI::Tabula(-1);  // past column 20 already: the next line
    IMPRESWI::ImprimeNumero(" ##0.000 ", 1.0f / 3.0f);
    IMPRESWI::ImprimeNumero("###0  ", 7.0f);
    IMPRESWI::ImprimeNumero("###", 0.0f);
    IMPRESWI::ImprimeNumero("+##0.00", 12.345f);
    IMPRESWI::SaltaLinea();
    // DOS letters (ñ, º, á) beside a Windows á.
    IMPRESWI::ImprimeTexto("Tama\xA4o N\xA7me. c\xA0lculo cálculo");
    IMPRESWI::SaltaLinea();
    IMPRESWI::Media();
    // sigma, beta and gamma in style 2.
    IMPRESWI::ImprimeTexto("\xE5 adm \xDF" "y \xE7");
    IMPRESWI::Pagina(false);
    IMPRESWI::CierraApartado(1);
    IMPRESWI::CierraImpresora();

    IMPRESWI::AbreImpresora("lpt1:", "a", impresora);
    IMPRESWI::AbreApartado(-14);
    IMPRESWI::Grande();
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto("       XIV. CORREAS");
    IMPRESWI::SaltaLinea();
    IMPRESWI::Pequena();
    IMPRESWI::ImprimeTexto(std::string("Serie\0\0IPE", 11));  // fixed-width record text
    IMPRESWI::SaltaLinea();
    IMPRESWI::CierraApartado(-14);
    IMPRESWI::CierraImpresora();
}

TEST_F(ListadoMotor, TwoStagesWriteThePairedFilesWithoutTitleMarks) {
    DosEtapas();
    ComparaConReferencia(Texto(), "sin_marcas.rtd");
    ComparaConReferencia(Marcado(), "sin_marcas.sim");
}

TEST_F(ListadoMotor, TwoStagesWriteThePairedFilesWithTitleMarks) {
    Entorno(true);
    DosEtapas();
    ComparaConReferencia(Texto(), "con_marcas.rtd");
    ComparaConReferencia(Marcado(), "con_marcas.sim");
}

// A number goes straight into both files: each gets exactly the mask's text,
// and the plain file's column follows it (a tab after it pads from its end).
// Masks made at run time, many of them, then the first ones again.
TEST_F(ListadoMotor, NumbersWriteTheMaskTextIntoBothFiles) {
    std::vector<std::string> mascaras = {"##0.000", "+###0.000", " ##0.000 ", "###0  ", "#.##", "+", "##0.00E+00",
                                         "0.00\"m\"", "", "   ", std::string(130, ' ') + "##0.00" + std::string(9, ' ')};
    for (int i = 0; i < 70; ++i) mascaras.push_back(std::string(static_cast<size_t>(i % 5), ' ') + std::string(1 + i / 10, '#') +
                                                    "0." + std::string(1 + i % 4, '0'));
    const float valores[] = {1.5f, -2.25f, 0.0f, 1.0f / 3.0f, 12345.678f, -0.0004f, 7e12f, std::numeric_limits<float>::quiet_NaN()};
    for (char separador : {'.', ','}) {
        plataforma::FijaSeparadorDecimal(separador);
        Abre();
        std::string texto, marcado;
        for (int vuelta = 0; vuelta < 2; ++vuelta)
            for (const std::string& m : mascaras)
                for (float v : valores) {
                    const std::string t = IMPRESWI::FormateaConMascara(m, v);
                    IMPRESWI::ImprimeNumero(m, v);
                    IMPRESWI::Tabula(static_cast<int16_t>(t.size() + 3));
                    texto += t + "  ";
                    marcado += t + "<TABULA:" + std::to_string(t.size() + 3) + ">";
                    IMPRESWI::SaltaLinea();
                    texto += "\r\n";
                    marcado += "<LINEA>\r\n";
                }
        IMPRESWI::CierraImpresora();
        EXPECT_EQ(Texto(), texto) << separador;
        EXPECT_EQ(Marcado(), marcado) << separador;
    }
    plataforma::FijaSeparadorDecimal('.');
}

// A table's number in one call writes into both files what a tab and the
// number write: columns of every kind (the last one again, 0, near and far,
// past the directives made beforehand, behind the line's text so that a line
// end comes first), masks the common road takes and others (a sign, outer
// blanks, decimals cut, wider than a short piece, not of places), values that
// fit their places and values wider, not finite, near zero; with the device
// NUL nothing of them.
TEST_F(ListadoMotor, ANumberAtAColumnIsATabAndTheNumber) {
    const std::vector<std::string> mascaras = {"####0.000", "##0",  " ##0.00 ", "+###0.000",  "#.##", "0.0#",
                                               "0",         "  ###0   ", std::string(30, '#') + "0.0", "##0.00E+00"};
    const float valores[] = {12.345f, -0.0004f, 0.0f, -7.5f, 123456.78f, 1e9f, std::numeric_limits<float>::quiet_NaN(), -99999.5f};
    const int16_t columnas[] = {-1, 0, 1, 3, 12, 40, 70, 99, 100, 130};
    IgualEnUnaLlamada([&](bool enUna) {
        for (const std::string& m : mascaras)
            for (float v : valores)
                for (int16_t columna : columnas) {
                    if (columna == 12) IMPRESWI::ImprimeTexto("Barra 7");
                    if (enUna) {
                        IMPRESWI::ImprimeNumeroEn(columna, m, v);
                    } else {
                        IMPRESWI::Tabula(columna);
                        IMPRESWI::ImprimeNumero(m, v);
                    }
                    if (columna == 130) IMPRESWI::SaltaLinea();
                }
    });
}

// A table's heading in one call writes into both files what a tab and the
// text write: plain texts short and past 32 characters, empty, with break
// marks, line ends, NUL bytes, accents and Greek letters, at columns of every
// kind; with the device NUL nothing of them.
TEST_F(ListadoMotor, ATextAtAColumnIsATabAndTheText) {
    const std::vector<std::string> textos = {"Axil", "", std::string(32, 'x'), std::string(33, 'y'), "N.Mayor",
                                             "Proyecto :\\n[11]Estructura", "a\r\nb", std::string("Serie\0IPE", 9),
                                             "C\xA0lculo", "\xE5 adm", "[5]", "\\", "Barra 12 (m)"};
    const int16_t columnas[] = {-1, 0, 1, 4, 21, 63, 99, 100, 140};
    IgualEnUnaLlamada([&](bool enUna) {
        for (const std::string& t : textos)
            for (int16_t columna : columnas) {
                if (enUna) {
                    IMPRESWI::ImprimeTextoEn(columna, t);
                } else {
                    IMPRESWI::Tabula(columna);
                    IMPRESWI::ImprimeTexto(t);
                }
                if (columna == 140) IMPRESWI::SaltaLinea();
            }
    });
}

// A listing prints with the decimal mark the user had when it opened: its
// numbers do not change their mark half way through.
TEST_F(ListadoMotor, NumbersTakeTheDecimalMarkOfTheListingsOpening) {
    plataforma::FijaSeparadorDecimal(',');
    Abre();
    plataforma::FijaSeparadorDecimal('.');
    IMPRESWI::ImprimeNumero("##0.000", 1.5f);
    IMPRESWI::ImprimeNumero(" 0.00", -2.25f);
    IMPRESWI::CierraImpresora();
    EXPECT_EQ(Texto(), "  1,500 -2,25");
    EXPECT_EQ(Marcado(), "  1,500 -2,25");
    Abre();
    IMPRESWI::ImprimeNumero("##0.000", 1.5f);
    IMPRESWI::CierraImpresora();
    EXPECT_EQ(Texto(), "  1.500");
}

// Pieces that move by fixed-size copies: a mask's outer blanks, its padding
// and its core around the copies' size (32) and past it, a number and a tab
// past the short piece (64), and masks of equal length that differ only
// inside, each printed right after the other (the mask lookup compares the
// text by words from both ends).
TEST_F(ListadoMotor, NumbersAndTabsAroundTheFixedCopies) {
    struct Caso {
        std::string mascara;
        float valor;
        std::string texto;
    };
    const std::string b31(31, ' '), b32(32, ' '), b33(33, ' '), b40(40, ' ');
    const std::vector<Caso> casos = {
        {b31 + "##0.00", 1.5f, b31 + "  1.50"},
        {b32 + "##0.00", -1.5f, b32 + " -1.50"},
        {b33 + "##0.00" + b33, 2.25f, b33 + "  2.25" + b33},
        {"##0.00" + b40, 12.5f, " 12.50" + b40},
        {std::string(19, '#') + "0.0" + std::string(14, '#'), 5.0f, b33 + "5.0"},
        {std::string(19, '#') + "0.000" + std::string(12, '#'), 123.25f, std::string(29, ' ') + "123.250"},
        {b40 + std::string(19, '#') + "0.0", 5.0f, b40 + std::string(19, ' ') + "5.0"},
        {"##0.00", 1.5f, "  1.50"},
        {"#00.00", 1.5f, " 01.50"},
        {"#0#.00", 1.5f, " 01.50"},
        {"#####0.000", 1.5f, "     1.500"},
        {"####00.000", 1.5f, "    01.500"},
        {"#####0.0#0", 1.5f, "     1.500"},
        {"0####0.000", 1.5f, "000001.500"},
        {"#####0.00#", 1.5f, "      1.50"},
        {"0#0.00", 1.5f, "001.50"},
        {"##0.0#", 1.5f, "   1.5"},
        {"###############0.00", 3.0f, "               3.00"},
        {"##############00.00", 3.0f, "              03.00"},
        {"##0", 1.5f, "  2"},
        {"#00", 1.5f, " 02"},
        {"#0", 1.5f, " 2"},
        {"00", 1.5f, "02"},
        {"0", 1.5f, "2"},
    };
    Abre();
    std::string texto, marcado;
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (const Caso& c : casos) {
            IMPRESWI::ImprimeNumero(c.mascara, c.valor);
            EXPECT_EQ(IMPRESWI::FormateaConMascara(c.mascara, c.valor), c.texto) << "\"" << c.mascara << "\"";
            texto += c.texto, marcado += c.texto;
            // A tab to the column after the number, then one far to the right (blanks past 64).
            for (int columna : {static_cast<int>(c.texto.size()) + 2, static_cast<int>(c.texto.size()) + 100}) {
                IMPRESWI::Tabula(static_cast<int16_t>(columna));
                const size_t salto = texto.rfind('\n');
                const size_t antes = salto == std::string::npos ? texto.size() : texto.size() - salto - 1;
                texto += std::string(static_cast<size_t>(columna) - 1 - antes, ' ');
                marcado += "<TABULA:" + std::to_string(columna) + ">";
            }
            IMPRESWI::SaltaLinea();
            texto += "\r\n", marcado += "<LINEA>\r\n";
        }
    // One buffer whose text changes in place: the same address, another mask each time.
    std::string una(6, ' ');
    for (const auto& [mascara, esperado] : {std::pair{"##0.00", "  1.50"}, {"#00.00", " 01.50"}, {"0#0.00", "001.50"},
                                            {"##0.0#", "   1.5"}, {"##0.00", "  1.50"}}) {
        una.replace(0, 6, mascara);
        IMPRESWI::ImprimeNumero(una, 1.5f);
        texto += esperado, marcado += esperado;
    }
    IMPRESWI::CierraImpresora();
    EXPECT_EQ(Texto(), texto);
    EXPECT_EQ(Marcado(), marcado);
}

// A text's own line ends move the plain file's column back to its start; a
// text without one moves it on by its length: the next tab counts from there.
TEST_F(ListadoMotor, TabsCountFromTheTextsOwnLineEnds) {
    struct Caso {
        const char* texto;
        const char* blancos;  // before the tab's column 8
    };
    const Caso casos[] = {{"ab", "     "}, {"ab\r\ncd", "     "}, {"abcd\n", "       "}, {"x\ry", "      "}, {"", "       "}};
    Abre();
    std::string texto;
    for (const Caso& c : casos) {
        IMPRESWI::ImprimeTexto(c.texto);
        IMPRESWI::Tabula(8);
        IMPRESWI::SaltaLinea();
        texto += std::string(c.texto) + c.blancos + "\r\n";
    }
    IMPRESWI::CierraImpresora();
    EXPECT_EQ(Texto(), texto);
}

TEST_F(ListadoMotor, DeviceNulWritesOnlyTheSectionBrackets) {
    for (const char* nulo : {"NUL", "nul"}) {
        Abre("w", nulo);
        IMPRESWI::AbreApartado(2);
        IMPRESWI::Grande();
        IMPRESWI::ImprimeTexto("Texto\\n[4]otro");
        IMPRESWI::ImprimeNumero("##0.00", 3.0f);
        IMPRESWI::Tabula(10);
        IMPRESWI::SaltaLinea();
        IMPRESWI::Pagina(true);
        IMPRESWI::CierraApartado(2);
        IMPRESWI::CierraImpresora();
        ASSERT_TRUE(fs::exists(carpeta / "RESULTAD.20")) << nulo;
        EXPECT_EQ(Texto(), "") << nulo;
        EXPECT_EQ(Marcado(), "<ABRE_APARTADO_2>\r\n<CIERRA_APARTADO_2>\r\n") << nulo;
    }
}

TEST_F(ListadoMotor, BreakMarksAndTabColumns) {
    Abre();
    IMPRESWI::ImprimeTexto("A\\nB");
    IMPRESWI::SaltaLinea();
    IMPRESWI::ImprimeTexto("A\\n[12]B");
    IMPRESWI::SaltaLinea();
    IMPRESWI::ImprimeTexto("");
    IMPRESWI::Tabula(0);  // below column 1 means column 1
    IMPRESWI::ImprimeTexto("C");
    IMPRESWI::CierraImpresora();
    EXPECT_EQ(Texto(), "A\r\nB\r\nA\r\n           B\r\nC");
    EXPECT_EQ(Marcado(), "A<LINEA>\r\nB<LINEA>\r\nA<LINEA>\r\n<TABULA:12>B<LINEA>\r\n<TABULA:0>C");
}

// A text is looked at for its marks a word at a time: a mark, a line end, a
// NUL or a letter to convert is seen at every place of texts of every length
// around a word's, and a text without any goes as it stands.
TEST_F(ListadoMotor, MarksAreSeenAtEveryPlaceOfAText) {
    struct Caso {
        std::string marca;     // what stands at the place
        std::string texto;     // what the plain file gets for it
        std::string marcado;   // and the markup file
    };
    const Caso casos[] = {
        {"\\n", "\r\n", "<LINEA>\r\n"},
        {std::string(1, '\0'), " ", " "},
        {"\xE5", "\xE5", "<ESTILO:4>s<ESTILO:2>"},
        {"\xA0", "\xE1", "\xE1"},  // the DOS á
        {"\\", "\\", "\\"},     // a backslash that opens no mark
        {"~", "~", "~"},             // nothing to look at
    };
    for (const Caso& c : casos)
        for (size_t largo = 0; largo <= 17; ++largo)
            for (size_t k = 0; k <= largo; ++k) {
                Abre();
                IMPRESWI::Media();
                const std::string antes(k, 'a'), despues(largo - k, 'b');
                IMPRESWI::ImprimeTexto(antes + c.marca + despues);
                IMPRESWI::CierraImpresora();
                EXPECT_EQ(Visible(Texto()), Visible(antes + c.texto + despues)) << largo << " " << k;
                EXPECT_EQ(Visible(Marcado()), Visible("<ESTILO:2>" + antes + c.marcado + despues)) << largo << " " << k;
            }
}

TEST_F(ListadoMotor, BracketWithoutCloseEndsTheRunAndSoDoesAClosedFile) {
    Abre();
    EXPECT_THROW(IMPRESWI::ImprimeTexto("A\\n[12"), motor::ErrorMotor);
    EXPECT_THROW(IMPRESWI::ImprimeTexto("A\\n[99999]"), motor::ErrorMotor);
    IMPRESWI::CierraImpresora();

    // An unknown open mode leaves the files closed, says so, and a later write fails.
    Abre("x");
    ASSERT_EQ(avisos.mostrados.size(), 2u);
    EXPECT_EQ(avisos.mostrados[0].texto, "Modo de apertura no contemplado");
    EXPECT_EQ(avisos.mostrados[1].texto, "Modo de apertura no contemplado <SIMBOLICO>");
    try {
        IMPRESWI::SaltaLinea();
        ADD_FAILURE() << "a line end into a closed file must fail";
    } catch (const motor::ErrorMotor& e) {
        EXPECT_EQ(e.modulo, "SaltaLinea");
    }
}

TEST_F(ListadoMotor, TitleMarksOnSkipUnforcedPagesAndMarkChapters) {
    Entorno(true);
    Abre();
    IMPRESWI::Pagina(false);
    IMPRESWI::Media();
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto("II. NUDOS");
    IMPRESWI::CierraImpresora();
    EXPECT_EQ(Marcado(), "<ESTILO:2><PAGINA>\r\n###MARCATITULO###II. NUDOS");
    EXPECT_EQ(Texto(), "\f\r\n###MARCATITULO###II. NUDOS");

    Entorno(false);
    Abre();
    IMPRESWI::MarcaTitulo();
    IMPRESWI::Pagina(false);
    IMPRESWI::CierraImpresora();
    EXPECT_EQ(Marcado(), "<PAGINA>\r\n");
}

TEST_F(ListadoMotor, GreekLettersAndTheLetterA) {
    Abre();
    IMPRESWI::Media();
    IMPRESWI::ImprimeTexto("\xE5");
    IMPRESWI::Pequena();
    // á in both code pages stays a letter; ß is the beta; û (DOS 251) the square root, Symbol's 214.
    IMPRESWI::ImprimeTexto("\xA0" "á\xDF\xE0\xE8\xEB\xFB");
    IMPRESWI::CierraImpresora();
    EXPECT_EQ(Marcado(),
              "<ESTILO:2><ESTILO:4>s<ESTILO:2><ESTILO:3>áá<ESTILO:4>b<ESTILO:3><ESTILO:4>a<ESTILO:3>"
              "<ESTILO:4>f<ESTILO:3><ESTILO:4>d<ESTILO:3><ESTILO:4>\xD6<ESTILO:3>");
    EXPECT_EQ(Texto(), "\xE5áá\xDF\xE0\xE8\xEB\xFB");
}

TEST_F(ListadoMotor, ResultFileNames) {
    EXPECT_EQ(IMPRESWI::DaFicheroResultado(".20"), carpeta / "RESULT20.SIM");
    EXPECT_EQ(IMPRESWI::DaFicheroResultado(".19"), carpeta / "RESULT19.SIM");
    EXPECT_EQ(IMPRESWI::DaFicheroTexto(".19"), carpeta / "RESULTAD.19");
}

// Masks as the stages use them, under both decimal separators.
// A run that ends while a listing is still open (an error that passed its
// stage and ended the program) leaves in the files everything printed so far.
TEST_F(ListadoMotor, ARunEndingWithTheListingOpenKeepsWhatWasPrinted) {
    // A folder of its own: the child's exit clears the tests' temporary folder.
    std::string plantilla = (fs::temp_directory_path() / "lignova-listado-XXXXXX").string();
    ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
    const fs::path propia = plantilla;
    IMPRESWI::EntornoListado e = IMPRESWI::Entorno();
    e.carpetaPrograma = propia;
    IMPRESWI::FijaEntorno(e);
    const auto imprimeYTermina = [this] {
        Abre();
        for (int i = 0; i < 1000; ++i) {
            IMPRESWI::ImprimeNumero("####0.000", static_cast<float>(i));
            IMPRESWI::SaltaLinea();
        }
        std::exit(0);
    };
    // The child writes into this process's folders: forked here, not started anew.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(imprimeYTermina(), ::testing::ExitedWithCode(0), "");
    const std::string texto = LeeBytes(propia / "RESULTAD.20"), marcado = LeeBytes(propia / "RESULT20.SIM");
    fs::remove_all(propia);
    EXPECT_EQ(texto.size(), 1000u * 11);
    const auto cola = [](const std::string& t) { return Visible(t.substr(t.size() > 40 ? t.size() - 40 : 0)); };
    EXPECT_TRUE(texto.ends_with("  999.000\r\n")) << cola(texto);
    EXPECT_TRUE(marcado.ends_with("  999.000<LINEA>\r\n")) << cola(marcado);
}

TEST(MascarasListado, NumbersAreRightAlignedInTheMaskWidth) {
    struct Caso {
        std::string_view mascara;
        float valor;
        const char* punto;
        const char* coma;
    } casos[] = {
        {"##0.00", 1.5f, "  1.50", "  1,50"},
        {"+##0.00", 1.5f, " +1.50", " +1,50"},
        {"+##0.00", -1.5f, " -1.50", " -1,50"},
        {"+##0.00", 0.0f, "  0.00", "  0,00"},
        {"###", 0.0f, "   ", "   "},
        {"###0  ", 7.0f, "   7  ", "   7  "},
        {"##0", 12345.0f, "12345", "12345"},  // integer digits beyond the mask are kept
        {"#0", -3.0f, "-3", "-3"},
        {"####0.000", -0.0004f, "    0.000", "    0,000"},
        {"##0.000", 2.0625f, "  2.063", "  2,063"},
        {"0.00", 0.125f, "0.13", "0,13"},
        // Halves round away from zero on both sides.
        {"0.00", -0.125f, "-0.13", "-0,13"},
        {"#0", 2.5f, " 3", " 3"},
        {"#0", -2.5f, "-3", "-3"},
        {"+##0.00", -0.004f, "  0.00", "  0,00"},  // no sign before a value that shows as zero
        {"+#0", 123.0f, "+123", "+123"},          // sign and digits beyond the field are kept
        {"0.0#", 2.5f, " 2.5", " 2,5"},
        {"0.0#", 2.567f, "2.57", "2,57"},
        {"0.000000", 1.0f / 3.0f, "0.333333", "0,333333"},
        {"#############", 1234567.0f, "      1234567", "      1234567"},
        {"+###0.000", 250.25f, "+250.250", "+250,250"},
        {"        +##0.00000 ", 1.0f, "         +1.00000 ", "         +1,00000 "},
        {" ##0.000 ", -12.5f, " -12.500 ", " -12,500 "},
        {"##0.000  ", 0.0f, "  0.000  ", "  0,000  "},
        {"     #0    ", 9.0f, "      9    ", "      9    "},
    };
    for (char separador : {'.', ','}) {
        plataforma::FijaSeparadorDecimal(separador);
        for (const auto& c : casos)
            EXPECT_EQ(IMPRESWI::FormateaConMascara(c.mascara, c.valor), separador == '.' ? c.punto : c.coma)
                << "mask \"" << c.mascara << "\" value " << c.valor << " separator " << separador;
    }
    plataforma::FijaSeparadorDecimal('.');
}

// The listings print their tables through FormateaConMascara: its text must be
// the general mask formatter's, wrapped as the masks ask (outer blanks, "+",
// right alignment), for every value. The reference below is that wrapping
// over plataforma::FormateaNumero, the formatter every mask went through.
std::string ReferenciaMascara(const std::string& mascara, float valor, char decimal) {
    const size_t ini = mascara.find_first_not_of(' ');
    if (ini == std::string::npos) return mascara;
    const size_t fin = mascara.find_last_not_of(' ') + 1;
    std::string nucleo = mascara.substr(ini, fin - ini);
    const bool conSigno = nucleo.front() == '+';
    if (conSigno) nucleo.erase(0, 1);
    std::string r = plataforma::FormateaNumero(nucleo, valor, decimal, decimal == ',' ? '.' : ',');
    if (conSigno && valor > 0) r.insert(0, 1, '+');
    if (r.size() < nucleo.size()) r.insert(0, nucleo.size() - r.size(), ' ');
    return mascara.substr(0, ini) + r + mascara.substr(fin);
}

TEST(MascarasListado, TablesPrintTheGeneralFormattersTextForAwkwardValues) {
    const char* mascaras[] = {"0",         "0.0",    "##0",        "###0",      "#0",        "##0.00",
                              "####0.000", "##0.000", "######0.00", " ##0.000 ", "+##0.00",   "+###0.000",
                              "0.0#",      "#.##",   ".000",       "###",       "00.00",     "#0#.#0#",
                              "0.000000",  "#########0", "+",      "##0.00E+00", "#,##0.00", "0.00\"m\""};
    const float casos[] = {
        0.0f, -0.0f, 0.5f, -0.5f, 1.5f, 2.5f, -2.5f, 0.125f, -0.125f, 2.0625f, -2.0625f, 0.0625f,
        0.0005f, -0.0005f, 0.00049999f, -0.0004f, 0.004999f, 0.005f, -0.005f, 0.015f, 0.025f, 1.005f, 1.0049999f,
        9.9995f, 9.9994999f, 99.995f, -99.995f, 999.9995f, 0.9999999f, -0.9999999f, 1.0f / 3.0f, -2.0f / 3.0f,
        0.1f, 0.2f, 0.3f, 12345.678f, -12345.678f, 1e7f, 16777216.0f, 16777217.0f, 1.2345678e9f, -9.87654e12f,
        3.4028235e38f, -3.4028235e38f, 1e-10f, -1e-10f, 1.17549435e-38f, 1.4e-45f, 123456789.0f,
        std::nextafter(std::numeric_limits<float>::min(), 0.0f),  // the largest subnormal
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN()};
    for (char separador : {'.', ','}) {
        plataforma::FijaSeparadorDecimal(separador);
        for (const char* m : mascaras)
            for (float v : casos)
                EXPECT_EQ(IMPRESWI::FormateaConMascara(std::string_view(m), v), ReferenciaMascara(m, v, separador))
                    << "mask \"" << m << "\" value " << std::hexfloat << v;
    }
    plataforma::FijaSeparadorDecimal('.');
}

// The same over a spread of values, bit patterns taken across the whole float
// range and values near the halves of the listings' decimals.
TEST(MascarasListado, TablesPrintTheGeneralFormattersTextAcrossTheRange) {
    const char* mascaras[] = {"####0.000", "##0.00", "##0", "0.0", "+###0.000", "0.0#", "#.##"};
    std::mt19937 azar(20261214);
    std::uniform_int_distribution<uint32_t> bits;
    std::uniform_int_distribution<int> mitad(-2000000, 2000000);
    int fallos = 0;
    for (int i = 0; i < 200000 && fallos < 20; ++i) {
        const uint32_t b = bits(azar);
        float aleatorio;
        std::memcpy(&aleatorio, &b, sizeof aleatorio);
        // k/2000 ± one step: on, just below and just above a half of the third decimal.
        float medio = static_cast<float>(mitad(azar)) / 2000.0f + 0.0005f;
        medio = std::nextafter(medio, (i % 3 == 0) ? 0.0f : (i % 3 == 1) ? 1e9f : medio);
        for (float v : {aleatorio, medio})
            for (const char* m : mascaras) {
                const std::string r = IMPRESWI::FormateaConMascara(std::string_view(m), v),
                                  esperado = ReferenciaMascara(m, v, '.');
                if (r != esperado) {
                    ++fallos;
                    ADD_FAILURE() << "mask \"" << m << "\" value " << std::hexfloat << v << ": \"" << r << "\" instead of \""
                                  << esperado << "\"";
                }
            }
    }
}

// A mask written as a literal is parsed when the program is compiled; the same
// text parsed at run time prints the same.
TEST(MascarasListado, ALiteralMaskIsTheSameAsOneParsedAtRunTime) {
    static constexpr IMPRESWI::Mascara literales[] = {"##0.000", "+###0.000", " ##0.000 ", "###0  ", "#.##", "+",
                                                      "0.00\"m\"", "", "   ", "#0", "0.0#", "        +##0.00000 "};
    static_assert(literales[2].Inicio() == 1 && literales[2].Fin() == 8 && literales[2].Ancho() == 7);
    static_assert(literales[1].ConSigno() && literales[1].Fija()->decimales == 3 && literales[1].Fija()->enteras == 4);
    static_assert(literales[7].Vacia() && !literales[6].Fija());
    const float valores[] = {1.5f, -2.25f, 0.0f, 1.0f / 3.0f, 12345.678f, -0.0004f, 7e12f};
    for (const IMPRESWI::Mascara& literal : literales) {
        const std::string texto(literal.Texto());
        const IMPRESWI::Mascara enMarcha(texto);
        EXPECT_EQ(enMarcha.Inicio(), literal.Inicio()) << texto;
        EXPECT_EQ(enMarcha.Fin(), literal.Fin()) << texto;
        EXPECT_EQ(enMarcha.Ancho(), literal.Ancho()) << texto;
        EXPECT_EQ(enMarcha.ConSigno(), literal.ConSigno()) << texto;
        ASSERT_EQ(enMarcha.Fija() != nullptr, literal.Fija() != nullptr) << texto;
        for (float v : valores) {
            EXPECT_EQ(IMPRESWI::FormateaConMascara(literal, v), IMPRESWI::FormateaConMascara(enMarcha, v)) << texto << " " << v;
            EXPECT_EQ(IMPRESWI::FormateaConMascara(literal, v), ReferenciaMascara(texto, v, '.')) << texto << " " << v;
        }
    }
}

TEST(TextoNumeroMotor, SevenSignificantDigitsOfFourByteReals) {
    using ServiciosShellListados::TextoNumero;
    struct Caso {
        float valor;
        const char* texto;
    } casos[] = {
        {1.0f / 3.0f, " .3333333"}, {-1.0f / 3.0f, "-.3333333"}, {0.8f, " .8"},       {250.0f, " 250"},
        {0.0f, " 0"},               {-0.0f, " 0"},               {2.0f / 3.0f, " .6666667"}, {1234567.0f, " 1234567"},
        {12345678.0f, " 1.234568E+07"}, {0.0001f, " .0001"},     {0.00001f, " 1E-05"},   {-1.5e-7f, "-1.5E-07"},
        {100.5f, " 100.5"},         {0.1f, " .1"},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoNumero(c.valor), c.texto) << c.valor;
    EXPECT_EQ(TextoNumero(3), " 3");
    EXPECT_EQ(TextoNumero(-14), "-14");
    EXPECT_EQ(TextoNumero(static_cast<std::int16_t>(0)), " 0");
}

// A real's whole part: truncated toward zero; a value no 64-bit whole number
// holds is printed as the real it is, never as a wrapped conversion.
TEST(TextoNumeroMotor, EnteroDeUnRealSinDesbordarse) {
    using ServiciosShellListados::TextoEntero;
    struct Caso {
        double valor;
        const char* texto;
    } casos[] = {
        {2750.9, " 2750"}, {-3.7, "-3"}, {-0.4, " 0"}, {0, " 0"}, {9.2e18, " 9200000000000000000"},
        {1e30, " 1E+30"}, {-1e30, "-1E+30"}, {0x1p63, " 9.223372E+18"},
        {std::nan(""), " NaN"}, {INFINITY, " Inf"}, {-INFINITY, "-Inf"},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoEntero(c.valor), c.texto) << c.valor;
}

TEST(AcentosDOS, DosLettersBecomeWindowsLettersOthersStay) {
    std::string t = "\x82\xA0\xA1\xA2\xA3\xA4\xA5\xA7\xFD\xBF" "áéíóúñÑ";
    ServiciosShellListados::ConvierteAcentosDOS(t);
    EXPECT_EQ(t, "éáíóúñÑº²¬" "áéíóúñÑ");
}

}  // namespace
