// Text work files: the print form of numbers, reading numbers, and the field
// stream that reads the same values whatever the line breaks or the locale.
#include "engine/trabajo/LecturaNumeros.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <vector>

using namespace motor;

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
    EXPECT_EQ(FormaImpresion(5, 7), " 5 ");
}

TEST(LecturaDeNumeros, TablaDeTextos) {
    struct Caso {
        const char* texto;
        double valor;
    };
    const Caso kCasos[] = {
        {"1,5", 1.5}, {"1.5", 1.5}, {"1,5,2", 1.5}, {"12 345", 12345}, {"3E2", 300}, {"", 0}, {"-,5", -0.5},
        {"2D-1", 0.2}, {"abc", 0}, {"  7x", 7}, {"3E", 3}, {".5", 0.5},
    };
    for (const auto& c : kCasos) {
        std::string t = c.texto;
        EXPECT_DOUBLE_EQ(MENU1::ConvierteANumero(t), c.valor) << c.texto;
    }
    std::string t = "1,5,2";
    MENU1::ConvierteANumero(t);
    EXPECT_EQ(t, "1.5,2");  // the caller's text is changed
    EXPECT_EQ(MENU1::DaValorNumerico(0.1f), 0.1);
    EXPECT_EQ(MENU1::UltimoValorLeido().texto, " .1");
}

// The reader's road for the plain form against its general road, bit for bit:
// the forms next to the plain one that must leave it (blanks inside, a bare
// exponent letter, "D", ".5", "5."), the exact products' limits (2^53, 10^22,
// 19 digits), out of range both ways, and texts from every printer of the engine.
TEST(LecturaDeNumeros, LaFormaLlanaLeeComoLaGeneral) {
    std::vector<std::string> textos{
        "0", "-0", "+0", "1", "-1", "+1.5", "0.1", "1.5e-05", "1.5E+05", "-2.5e-300", "1e-400", "-1e-400",
        "1e400", "-1e400", "1.7976931348623157e308", "1.7976931348623159e308", "4.9e-324", "2.4703282292062327e-324",
        "2.4703282292062328e-324", "9007199254740992", "9007199254740993", "-9007199254740993", "1234567890123456789",
        "12345678901234567890", "123456789012345678901234567890", "0.30000000000000004", "1e22", "1e23", "-1e-22",
        "1e-23", "8.98846567431158e307", "1.e5", "5.", ".5", "-.5", "  12  ", "1 2", "1\t", "\t1", "\n3\n", "3\r",
        "1e", "1e+", "1E5x", "1D5", "1d-2", "- 5", "--5", "+-5", "inf", "-inf", "nan", "0x10", "1,5", "", " ", "e5",
        "1e0000000000000000000005", "1e-99999999999", "1e99999999999", "0.000000000000000000000000000001",
        "00000000000000000000001.5", "0.0000000000000000000000", "-0.0e-30", "1.5 e3", "1.5e 3", "1.5e-3 ", "12.",
        "123456789012345678.5", "1.00000000000000011102230246251565404236316680908203125", "7.038531e-26", "3e-5"};
    std::mt19937_64 g(41);
    std::uniform_int_distribution<int> exponente(-330, 310), forma(0, 5);
    const char kLetras[] = "0123456789.+-eEdD ,\t";
    for (int i = 0; i < 200000; ++i) {
        const double v = std::bit_cast<double>(g());
        const double w = std::ldexp(static_cast<double>(g() >> 11), exponente(g) / 4);
        char b[64];
        const auto escribe = [&](double x, std::chars_format f, int p) {
            textos.emplace_back(b, std::to_chars(b, b + sizeof b, x, f, p).ptr);
        };
        escribe(v, std::chars_format::general, 17);
        escribe(w, std::chars_format::general, 15);
        escribe(static_cast<float>(w), std::chars_format::general, 7);
        escribe(w, std::chars_format::fixed, forma(g));
        escribe(w * 1e-20, std::chars_format::scientific, 3 * forma(g));
        std::string azar;
        for (int k = static_cast<int>(g() % 13); k > 0; --k) azar += kLetras[g() % (sizeof kLetras - 1)];
        textos.push_back(azar);
    }
    size_t distintos = 0;
    for (const std::string& t : textos) {
        const double llano = LeeNumero(t), general = LeeNumeroGeneral(t);
        if (std::bit_cast<uint64_t>(llano) != std::bit_cast<uint64_t>(general) && ++distintos < 10)
            ADD_FAILURE() << "\"" << t << "\": " << llano << " / " << general;
    }
    EXPECT_EQ(distintos, 0u);
    // Out of range the callers see infinity or a signed zero, as they did.
    EXPECT_EQ(LeeNumero("-1e400"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::signbit(LeeNumero("-1e-400")));
    // Which of the two is told by the size of the value, not by the sign of its exponent.
    const std::string diminuto = "0." + std::string(400, '0') + "1e+10", enorme = "1" + std::string(400, '0') + "e-5";
    EXPECT_EQ(LeeNumero(diminuto), 0.0);
    EXPECT_EQ(LeeNumero(enorme), std::numeric_limits<double>::infinity());
}

// A field read as a number reads as its text does: blanks and tabs around it,
// quotes, a comma inside quotes as the decimal mark.
TEST(FicherosDeTexto, CampoNumericoComoSuTexto) {
    const std::string fichero =
        "  -12.5 ,1.5e-05\t,\"2,5\",\"7\" x,3 \t \t, 1 2 ,1D2,.5,\r\n+4\n\"-,25\",9e999,,\t8\t";
    LectorCampos numeros(fichero, {"Prueba"}), textos(fichero, {"Prueba"});
    int campos = 0;
    while (textos.HayDatos()) {
        std::string t = textos.Texto();
        const size_t coma = t.find(',');
        if (coma != std::string::npos) t[coma] = '.';
        const double v = numeros.Numero();
        EXPECT_EQ(std::bit_cast<uint64_t>(v), std::bit_cast<uint64_t>(LeeNumeroGeneral(t))) << t;
        ++campos;
    }
    EXPECT_EQ(campos, 13);
    EXPECT_FALSE(numeros.HayDatos());
}

// After a number the reader knows whether it ended its line: passing over the
// rest of the line then skips what is left of that line and no more.
TEST(FicherosDeTexto, TrasUnNumeroSeSabeSiAcaboSuLinea) {
    LectorCampos l("1,2,3\r\n4\r\n5 \t\n6,7\n8", {"Prueba"});
    EXPECT_EQ(l.Numero(), 1.0);
    l.SaltaLinea();  // "2,3" passed over
    EXPECT_EQ(l.Numero(), 4.0);
    l.SaltaLinea();  // the number ended its line: nothing passed over
    EXPECT_EQ(l.Numero(), 5.0);
    l.SaltaLinea();
    EXPECT_EQ(l.Numero(), 6.0);
    EXPECT_EQ(l.Numero(), 7.0);
    l.SaltaLinea();
    EXPECT_EQ(l.Numero(), 8.0);
    EXPECT_FALSE(l.HayDatos());
}

TEST(LecturaDeNumeros, EnterosAlParMasCercanoYDesbordamiento) {
    Etiqueta e{"Prueba"};
    EXPECT_EQ(AEntero16(2.5, e), 2);
    EXPECT_EQ(AEntero16(3.5, e), 4);
    EXPECT_EQ(AEntero16(-2.5, e), -2);
    EXPECT_EQ(AEntero16(2.6, e), 3);
    try {
        AEntero16(40000, e);
        FAIL();
    } catch (const ErrorMotor& x) {
        EXPECT_EQ(x.numero, 6);
        EXPECT_EQ(x.modulo, "Prueba");
    }
}

TEST(FicherosDeTexto, LosSaltosDeLineaNoCambianLoQueSeLee) {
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
    std::string guardado = anterior ? anterior : "C";
    bool hay = std::setlocale(LC_ALL, "es_ES.UTF-8") || std::setlocale(LC_ALL, "de_DE.UTF-8");
    EscritorTexto w;
    w.Numero(2.5f).Numero(0.1).Entero(-3).Texto("Pórtico \"A\"").FinLinea();
    w.Numero(1e7f).Numero(1.2345678f).FinLinea();
    EXPECT_EQ(w.Contenido(), "2.5,0.1,-3,\"P\xF3rtico 'A'\"\r\n1e+07,1.234568\r\n");
    LectorCampos l(w.Contenido(), {"Prueba"});
    EXPECT_EQ(l.Sencillo(), 2.5f);
    EXPECT_EQ(l.Doble(), 0.1);
    EXPECT_EQ(l.Entero32(), -3);
    EXPECT_EQ(l.Texto(), "P\xF3rtico 'A'");
    EXPECT_EQ(l.Sencillo(), 1e7f);
    EXPECT_EQ(l.Sencillo(), 1.234568f);
    std::setlocale(LC_ALL, guardado.c_str());
    std::locale::global(previo);
    if (!hay) GTEST_LOG_(INFO) << "sin locale con coma decimal en esta máquina";
}
