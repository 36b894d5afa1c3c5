// Text work files: the print form of numbers, reading numbers, and the field
// stream that reads the same values whatever the line breaks or the locale.
#include "engine/shell/MENU1.h"
#include "engine/shell/TextoTrabajo.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale>

using namespace motor;

// A number prints with a sign position in front, blank when it is not negative, and no zero before
// the point. It goes to exponent form when its whole part needs more than `digitos` digits or the
// value is below 0.0001: with 7 digits 1234567 stays plain, while 12345678 becomes 1.234568E+07.
TEST(FormaImpresion, TablaDeFormas) {
    struct Caso {
        double valor;
        int digitos;
        const char* texto;
    };
    const Caso kCasos[] = {
        {5, 7, " 5"},           {-5, 7, "-5"},          {0, 7, " 0"},
        {0.5, 7, " .5"},        {-0.5, 7, "-.5"},       {2.123, 15, " 2.123"},
        {1234567, 7, " 1234567"}, {12345678, 7, " 1.234568E+07"}, {1e7, 7, " 1E+07"},
        {0.0001, 7, " .0001"},  {0.00001, 7, " 1E-05"}, {0.000015, 7, " 1.5E-05"},
        {100, 7, " 100"},       {123.456, 7, " 123.456"}, {static_cast<float>(0.1f), 7, " .1"},
        {1e15, 15, " 1E+15"},   {123456789012345.0, 15, " 123456789012345"},
        // A rounding that carries into a new digit, halves to even, three exponent digits, no number.
        {9999999.5, 7, " 1E+07"}, {123456.75, 7, " 123456.8"}, {-0.00012, 7, "-.00012"},
        {0.00012345678, 7, " .0001234568"}, {1e300, 15, " 1E+300"}, {-2.5e-300, 7, "-2.5E-300"},
        {std::numeric_limits<double>::quiet_NaN(), 7, " 1E+99"}, {-std::numeric_limits<double>::infinity(), 7, "-1E+99"},
    };
    for (const auto& c : kCasos) EXPECT_EQ(TextoImpresion(c.valor, c.digitos), c.texto) << c.valor;
    // The same text plus one closing blank, which TextoImpresion leaves out.
    EXPECT_EQ(FormaImpresion(5, 7), " 5 ");
}

TEST(LecturaDeNumeros, TablaDeTextos) {
    struct Caso {
        const char* texto;
        double valor;
    };
    // Comma and point both serve as the decimal mark, and a second one ends the number. Blanks
    // between digits are skipped, D works as E, an exponent without digits is ignored, and text
    // with no number gives 0.
    const Caso kCasos[] = {
        {"1,5", 1.5}, {"1.5", 1.5}, {"1,5,2", 1.5}, {"12 345", 12345}, {"3E2", 300}, {"", 0}, {"-,5", -0.5},
        {"2D-1", 0.2}, {"abc", 0}, {"  7x", 7}, {"3E", 3}, {".5", 0.5},
    };
    for (const auto& c : kCasos) {
        // A fresh copy for each case, because ConvierteANumero writes into the string it is given.
        std::string t = c.texto;
        EXPECT_DOUBLE_EQ(MENU1::ConvierteANumero(t), c.valor) << c.texto;
    }
    std::string t = "1,5,2";
    MENU1::ConvierteANumero(t);
    EXPECT_EQ(t, "1.5,2");  // the caller's text is changed
    // Compared with the double 0.1, not with the widened float 0.10000000149: the value passes
    // through its printed form " .1", which the next check finds as the last text read.
    EXPECT_EQ(MENU1::DaValorNumerico(0.1f), 0.1);
    EXPECT_EQ(MENU1::UltimoValorLeido().texto, " .1");
}

TEST(LecturaDeNumeros, EnterosAlParMasCercanoYDesbordamiento) {
    Etiqueta e{"Prueba"};
    EXPECT_EQ(AEntero16(2.5, e), 2);
    EXPECT_EQ(AEntero16(3.5, e), 4);
    EXPECT_EQ(AEntero16(-2.5, e), -2);
    EXPECT_EQ(AEntero16(2.6, e), 3);
    try {
        // Above 32767, so it must throw error 6 carrying the label's name; FAIL ends the test if
        // it returns instead.
        AEntero16(40000, e);
        FAIL();
    } catch (const ErrorMotor& x) {
        EXPECT_EQ(x.numero, 6);
        EXPECT_EQ(x.modulo, "Prueba");
    }
}

TEST(FicherosDeTexto, LosSaltosDeLineaNoCambianLoQueSeLee) {
    // Commas, CR, LF and CRLF all separate fields, and blanks around a field are dropped; the
    // comma inside the quotes belongs to the text.
    const char* kFormas[] = {
        "1,2.5,\"uno, dos\",-3\r\n",
        "1\r\n2.5\r\n\"uno, dos\"\r\n-3\r\n",
        "1,2.5\n\"uno, dos\",-3",
        "  1 , 2.5 ,\r\"uno, dos\"\r-3\r\n\r\n",
    };
    for (const char* forma : kFormas) {
        LectorCampos l(forma, {"Prueba"});
        EXPECT_EQ(l.Entero16(), 1) << forma;
        EXPECT_EQ(l.Sencillo(), 2.5f) << forma;
        EXPECT_EQ(l.Texto(), "uno, dos") << forma;
        EXPECT_EQ(l.Doble(), -3.0) << forma;
        // Line breaks after the last field do not count as data, even the two that close the
        // fourth form.
        EXPECT_FALSE(l.HayDatos()) << forma;
        EXPECT_THROW(l.Texto(), ErrorMotor);
    }
    LectorCampos vacios(",5,\"\"", {"Prueba"});
    EXPECT_EQ(vacios.Numero(), 0.0);  // an empty field reads as 0
    EXPECT_EQ(vacios.Numero(), 5.0);
    EXPECT_EQ(vacios.Texto(), "");
}

namespace {
struct ComaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};
}  // namespace

TEST(FicherosDeTexto, ElEscritorUsaPuntoConCualquierLocale) {
    // A C++ locale with a decimal comma always; the C library's where the machine has one.
    std::locale previo = std::locale::global(std::locale(std::locale::classic(), new ComaDecimal));
    const char* anterior = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    std::string guardado = anterior ? anterior : "C";
    bool hay = std::setlocale(LC_ALL, "es_ES.UTF-8") || std::setlocale(LC_ALL, "de_DE.UTF-8");
    EscritorTexto w;
    w.Numero(2.5f).Numero(0.1).Entero(-3).Texto("Pórtico \"A\"").FinLinea();
    w.Numero(1e7f).Numero(1.2345678f).FinLinea();
    // The accented letter leaves as the single byte F3, and inner double quotes become single ones
    // so that they cannot end the field. Floats keep seven significant digits, so 1.2345678 reads
    // back below as 1.234568.
    EXPECT_EQ(w.Contenido(), "2.5,0.1,-3,\"P\xF3rtico 'A'\"\r\n1e+07,1.234568\r\n");
    LectorCampos l(w.Contenido(), {"Prueba"});
    EXPECT_EQ(l.Sencillo(), 2.5f);
    EXPECT_EQ(l.Doble(), 0.1);
    EXPECT_EQ(l.Entero32(), -3);
    EXPECT_EQ(l.Texto(), "P\xF3rtico 'A'");
    EXPECT_EQ(l.Sencillo(), 1e7f);
    EXPECT_EQ(l.Sencillo(), 1.234568f);
    // Both locales are process-wide, so they are put back for the tests that follow.
    std::setlocale(LC_ALL, guardado.c_str());
    std::locale::global(previo);
    if (!hay) GTEST_LOG_(INFO) << "sin locale con coma decimal en esta máquina";
}
