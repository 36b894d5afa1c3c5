// Text records: field splitting, key lines, the KSE real form and the
// text-to-number conversions.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/Parametros.h"
#include "platform/base/FormatoNumero.h"

namespace {

struct CasoSepara {
    std::string linea;
    std::string separador;
    std::vector<std::string> campos;
};

TEST(TParametros, SeparaLosCamposComoLosLectoresEsperan)
{
    const std::vector<CasoSepara> casos = {
        {"a;b;", ";", {"a", "b"}},                       // a final separator adds no field
        {"a;;b", ";", {"a", "", "b"}},                   // two in a row: an empty field
        {"a; ;b", ";", {"a", "", "b"}},                  // a blank field is empty too
        {"", ";", {}},
        {"\"abc\" , x ", ",", {"abc", "x"}},             // quotes around a field go
        {"a;\";b", ";", {"a", "", "b"}},                 // a lone quote is an empty field
        {"\"a;b\";c", ";", {"a", "b", "c"}},             // quotes do not protect separators
        {"a\xFF;\xFF" "b", ";", {"a", "b"}},             // 0xFF is a blank, trimmed at the ends
        {"a\xFF" "b", ";", {"a b"}},                     // ... and splits nothing
        {"1<>2<>3", "<>", {"1", "2", "3"}},              // longer separators
        {"  \t x \r", ";", {"x"}},                       // every code up to 32 is trimmed
        {"\xE1\xF1o;\xC9", ";", {"\xE1\xF1o", "\xC9"}},  // code page 1252 letters kept
        {"a;b", "", {"a;b"}},                            // no separator: one field
    };
    for (const auto& c : casos) {
        TParametros p;
        EXPECT_EQ(p.Separa(c.linea, c.separador), static_cast<int>(c.campos.size())) << c.linea;
        ASSERT_EQ(p.Total(), static_cast<int>(c.campos.size())) << c.linea;
        for (size_t i = 0; i < c.campos.size(); ++i)
            EXPECT_EQ(p.Parametro(static_cast<int>(i) + 1), c.campos[i]) << c.linea << " campo " << i + 1;
    }
}

TEST(TParametros, CamposAusentesYReales)
{
    TParametros p;
    p.Separa("abc;2,5;1.5e2", ";");
    EXPECT_EQ(p.Parametro(0), "");
    EXPECT_EQ(p.Parametro(-3), "");
    EXPECT_EQ(p.Parametro(4), "");
    EXPECT_EQ(p.ParametroReal(1), 0.0f);
    EXPECT_EQ(p.ParametroReal(2), 2.5f);
    EXPECT_EQ(p.ParametroReal(3), 150.0f);
    EXPECT_EQ(p.ParametroReal(9), 0.0f);
    // A new line replaces the old fields.
    EXPECT_EQ(p.Separa("x", ";"), 1);
    EXPECT_EQ(p.Parametro(2), "");
}

struct CasoClave {
    std::string linea;
    std::string clave;
    std::string valor;
};

TEST(ExtraeClave, ClaveYValorDeCadaLinea)
{
    const std::vector<CasoClave> casos = {
        {"   NUMERO,12", "NUMERO", "12"},
        {"VERSION, 1", "VERSION", "1"},
        {"FIN", "FIN", ""},
        {"\"DESCRIPCION\",Nave 1", "DESCRIPCION", "Nave 1"},
        {"X,,5", "X", "5"},
        {"NUMERO ,1", "NUMERO ", "1"},                // blanks ahead of the comma stay in the key
        {"\"ABC", "ABC", "ABC"},                       // an unclosed quote: key and value alike
        {"\"ABC,5", "ABC,5", "ABC,5"},
        {"\tX,\t7\t", "X", "7"},                       // tabs are blanks
        {"X,5\n", "X", "5"},                           // a final line feed goes
        {"X,a,b", "X", "a,b"},                         // only the first comma splits
        {"", "", ""},
        {"   ", "", ""},
        {"DESCRIPCION,\"Nave\"", "DESCRIPCION", "\"Nave\""},  // the value keeps its quotes
        {"A\"B\"C,1", "B", "1"},                       // leftover quoting in the key is cut
    };
    for (const auto& c : casos) {
        std::string linea = c.linea;
        EXPECT_EQ(ExtraeClave(linea), c.clave) << c.linea;
        EXPECT_EQ(linea, c.valor) << c.linea;
    }
}

TEST(ExtraeClave, LineasLargasSinLimite)
{
    // Longer than any fixed buffer: nothing is cut or overrun.
    const std::string clave(1000, 'K');
    const std::string valor(5000, 'v');
    std::string linea = "  " + clave + "," + valor + "   ";
    EXPECT_EQ(ExtraeClave(linea), clave);
    EXPECT_EQ(linea, valor);

    // Each call has its own result: an earlier key stays valid.
    std::string l1 = "PRIMERA,1", l2 = "SEGUNDA,2";
    const std::string k1 = ExtraeClave(l1);
    const std::string k2 = ExtraeClave(l2);
    EXPECT_EQ(k1, "PRIMERA");
    EXPECT_EQ(k2, "SEGUNDA");
}

TEST(RealATexto, FormaRealKSE)
{
    const std::vector<std::pair<float, std::string>> casos = {
        {0.1f, "1.00000001E-001"},
        {0.01f, "9.99999978E-003"},
        {1.2e-5f, "1.20000004E-005"},
        {1234.5f, "1.23450000E+003"},
        {-0.5f, "-5.00000000E-001"},
        {1.0f, "1.00000000E+000"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1e38f, "9.99999968E+037"},
        {1e-40f, "9.99994610E-041"},  // subnormal
        {123456789.0f, "1.23456792E+008"},
        {std::numeric_limits<float>::max(), "3.40282347E+038"},
    };
    for (const auto& [x, texto] : casos) EXPECT_EQ(RealATexto(x), texto) << x;
}

TEST(RealATexto, IdaYVueltaExacta)
{
    // Nine significant digits bring back every single-precision value.
    std::mt19937 g(12345);
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        uint32_t b = bits(g);
        float x;
        std::memcpy(&x, &b, sizeof x);
        if (!std::isfinite(x)) continue;
        EXPECT_EQ(TextoAReal(RealATexto(x)), x) << RealATexto(x);
    }
}

// Any installed locale whose decimal mark is a comma.
const char* LocaleConComa()
{
    for (const char* nombre : {"es_ES.UTF-8", "es_ES.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "es_ES"}) {
        if (std::setlocale(LC_ALL, nombre) != nullptr) {
            if (std::localeconv()->decimal_point[0] == ',') return nombre;
        }
    }
    return nullptr;
}

TEST(RealATexto, NoDependeDelLocale)
{
    const char separadorAnterior = plataforma::SeparadorDecimal();
    plataforma::FijaSeparadorDecimal(',');
    EXPECT_EQ(RealATexto(1.0f), "1.00000000E+000");
    EXPECT_EQ(RealATexto(0.1f), "1.00000001E-001");
    EXPECT_EQ(TextoAReal("2.5"), 2.5f);

    const char* nombre = LocaleConComa();
    if (nombre != nullptr) {
        EXPECT_EQ(RealATexto(1.0f), "1.00000000E+000") << nombre;
        EXPECT_EQ(RealATexto(0.1f), "1.00000001E-001") << nombre;
        EXPECT_EQ(RealATexto(-1234.5f), "-1.23450000E+003") << nombre;
        EXPECT_EQ(TextoAReal("2.5"), 2.5f) << nombre;
        EXPECT_EQ(TextoAEntero("  -17"), -17) << nombre;
    }
    std::setlocale(LC_ALL, "C");
    plataforma::FijaSeparadorDecimal(separadorAnterior);
    if (nombre == nullptr) GTEST_SKIP() << "no hay ningún locale con coma decimal instalado";
}

TEST(TextoANumero, PrefijosComoAtolYAtof)
{
    const std::vector<std::pair<std::string, int>> enteros = {
        {"12.7", 12}, {"", 0}, {"  -42abc", -42}, {"+7", 7}, {"abc", 0}, {"\t\n 3", 3},
        {"- 3", 0},   {"0012", 12}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [t, v] : enteros) EXPECT_EQ(TextoAEntero(t), v) << t;

    const std::vector<std::pair<std::string, float>> reales = {
        {"1.234,5", 1.234f},     // thousands marks are not read
        {"2,5", 2.5f},           // a comma is a decimal mark
        {"  -1.5e3x", -1500.0f},
        {"1e", 1.0f},            // an exponent without digits is not part of the number
        {"1e+", 1.0f},
        {"2E-2", 0.02f},
        {".5", 0.5f},
        {"-.5", -0.5f},
        {"5.", 5.0f},
        {".", 0.0f},
        {"-", 0.0f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"1e-400", 0.0f},
        {"0.1", 0.1f},
        {"+3.25", 3.25f},
    };
    for (const auto& [t, v] : reales) EXPECT_EQ(TextoAReal(t), v) << t;
    EXPECT_EQ(TextoAReal("1e400"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(TextoAReal("-1e400"), -std::numeric_limits<float>::infinity());

    EXPECT_TRUE(TextoABooleano("2"));
    EXPECT_TRUE(TextoABooleano("-1"));
    EXPECT_FALSE(TextoABooleano("SI"));
    EXPECT_FALSE(TextoABooleano("0"));
    EXPECT_EQ(BooleanoAEntero(true), 1);
    EXPECT_EQ(BooleanoAEntero(false), 0);
    EXPECT_TRUE(EnteroABooleano(-5));
    EXPECT_FALSE(EnteroABooleano(0));
    EXPECT_EQ(Sangria(), "   ");

    double a = 1.5, b = -2.0;
    IntercambiaReales(a, b);
    EXPECT_EQ(a, -2.0);
    EXPECT_EQ(b, 1.5);
}

TEST(TextoANumero, NumerosQueTecleaElUsuario)
{
    const char separadorAnterior = plataforma::SeparadorDecimal();

    plataforma::FijaSeparadorDecimal(',');
    EXPECT_EQ(AjustaSeparadorDecimal("1.5"), "1,5");
    EXPECT_EQ(AjustaSeparadorDecimal("1,5"), "1,5");
    EXPECT_EQ(AjustaSeparadorDecimal("1.2.3"), "1,2.3");  // only the first
    EXPECT_EQ(TextoARealLocal("1,5"), 1.5f);
    EXPECT_EQ(TextoARealLocal("1.5"), 1.5f);
    EXPECT_EQ(TextoARealLocal(" 2,5 "), 2.5f);
    EXPECT_EQ(TextoARealLocal("1.2.3"), 0.0f);
    EXPECT_EQ(TextoARealLocal("1,5x"), 0.0f);  // the whole text must be a number
    EXPECT_EQ(TextoARealLocal("abc"), 0.0f);
    EXPECT_EQ(TextoARealLocal(""), 0.0f);
    EXPECT_EQ(TextoARealLocal("-3,25E1"), -32.5f);

    plataforma::FijaSeparadorDecimal('.');
    EXPECT_EQ(AjustaSeparadorDecimal("1,5"), "1.5");
    EXPECT_EQ(AjustaSeparadorDecimal("1,5,6"), "1.5,6");
    EXPECT_EQ(TextoARealLocal("1.5"), 1.5f);
    EXPECT_EQ(TextoARealLocal("1,5"), 1.5f);
    EXPECT_EQ(TextoARealLocal("1,5,6"), 0.0f);

    plataforma::FijaSeparadorDecimal(separadorAnterior);
}

}  // namespace
