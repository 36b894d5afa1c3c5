/*
 * Checks how a number is turned into text by a mask of digit places, optional places, grouping,
 * literals and exponent. A table pairs masks and values with the exact text expected, using point
 * and comma as marks. Later tests pass other marks in the call, try values that are not finite,
 * and change the separator kept for the whole process, which must be put back afterwards.
 */
#include "platform/base/FormatoNumero.h"

#include <gtest/gtest.h>

#include <limits>

using namespace plataforma;

namespace {
struct Caso {
    const char* mascara;
    double valor;
    const char* esperado;
};
}  // namespace

TEST(FormatoNumero, MasksWithPointAndComma) {
    // Some rules the rows fix together: a mask shorter than the number never cuts its integer part
    // (12345 through "##0"), and a negative value that rounds to zero loses its sign (-0.4 gives
    // "0"). Rounding may carry into a new digit, so 9.999 in "0.00E+000" becomes 10.00 and is
    // rescaled to 1.00E+001. "E+" writes the exponent's sign in both directions, "E-" only when it
    // is negative.
    const Caso casos[] = {
        // whole numbers, rounding half away from zero
        {"0", 0, "0"}, {"0", 0.4, "0"}, {"0", 0.5, "1"}, {"0", 2.5, "3"}, {"0", -2.5, "-3"}, {"0", -0.4, "0"},
        {"0", 1e20, "100000000000000000000"}, {"00", 5, "05"}, {"##0", 12345, "12345"}, {"###0", -7, "-7"},
        // fixed decimals
        {"0.00", 0.125, "0.13"}, {"0.00", -0.125, "-0.13"}, {"0.00", 1, "1.00"}, {"0.00", 1e-20, "0.00"},
        {"0.00", 1.005, "1.01"}, {"0.00", 2.675, "2.68"},  // ties as written, not as the binary value falls
        {"0.0", 9.96, "10.0"}, {"0.0", 0.05, "0.1"}, {"0.0", -0.04, "0.0"}, {"000.0", -1.25, "-001.3"},
        {"0.000", 1234.5678, "1234.568"}, {"####0.000", 0.0005, "0.001"}, {"#0.00", 0.5, "0.50"},
        {"0.00000000", 1.0 / 3.0, "0.33333333"},
        // optional decimals
        {"0.#", 1, "1"}, {"0.#", 1.25, "1.3"}, {"0.#", 0.04, "0"}, {"0.##", 3.10, "3.1"}, {"0.##", 3.999, "4"},
        {"0.##", -0.001, "0"}, {"0.###", 12.3456, "12.346"}, {"0.0#", 2, "2.0"}, {"0.0#", 2.125, "2.13"},
        {"0.", 7.4, "7"},
        // optional integer digits
        {"#", 0, ""}, {"#", 0.4, ""}, {"#", 0.6, "1"}, {"#.##", 0.5, ".5"}, {"##", 123, "123"},
        // thousands
        {"#,###", 1234567, "1,234,567"}, {"#,###", 123, "123"}, {"#,###", 0, ""}, {"#,###", 999999.5, "1,000,000"},
        {"#,###", 1e15, "1,000,000,000,000,000"}, {"#,##0", -1234567.5, "-1,234,568"}, {"#,##0.00", 1234.5, "1,234.50"},
        {"#,##0", 0, "0"},
        // literals
        {"#,###' KB'", 2048, "2,048 KB"}, {"0.0\" m\"", 1.25, "1.3 m"}, {"0 %", 95, "95 %"}, {"+##0.000", 1.5, "+1.500"},
        // scientific
        {"0.00E+000", 12345, "1.23E+004"}, {"0.00E+000", 0.000123456, "1.23E-004"}, {"0.00E+000", 0, "0.00E+000"},
        {"0.00E-00", 12345, "1.23E04"}, {"0.00E-00", 0.012345, "1.23E-02"}, {"0.00E+000", 9.999, "1.00E+001"},
        {"0.00E+0", 1e100, "1.00E+100"}, {"0.00000000E+000", -1.5, "-1.50000000E+000"},
        {"0.000000000E+00", 1e-10, "1.000000000E-10"}, {"0.##E+00", 25000, "2.5E+04"}, {"0e+0", 5, "5e+0"},
        // general form without a mask
        {"", 2.5, "2.5"}, {"", 1.0 / 3.0, "0.333333333333333"},
    };
    for (const Caso& c : casos) EXPECT_EQ(FormateaNumero(c.mascara, c.valor), c.esperado) << c.mascara << " " << c.valor;
}

TEST(FormatoNumero, MarksChosenByTheCaller) {
    // The mask keeps point and comma whatever the marks printed; the third argument replaces the
    // decimal point and the fourth the thousands mark.
    EXPECT_EQ(FormateaNumero("#,##0.00", 1234567.891, ',', '.'), "1.234.567,89");
    EXPECT_EQ(FormateaNumero("0.##", 2.5, ','), "2,5");
    EXPECT_EQ(FormateaNumero("0.00E+000", 0.5, ','), "5,00E-001");
    EXPECT_EQ(FormateaNumero("", 0.25, ','), "0,25");
}

TEST(FormatoNumero, NotANumberAndInfinity) {
    // The mask's digit places do not apply to these values; only the minus of a negative infinity
    // is kept.
    EXPECT_EQ(FormateaNumero("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormateaNumero("0.00", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormateaNumero("#,###", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FormatoNumero, UserSeparatorIsOneSetting) {
    // The setting outlives this test, so it is saved here and restored on the last line; the
    // checks between are EXPECT, which do not return early and skip that.
    const char previo = SeparadorDecimal();
    FijaSeparadorDecimal(',');
    EXPECT_EQ(SeparadorDecimal(), ',');
    // Choosing the comma for decimals also turns the thousands mark into a point: 1234.56 rounds
    // to 1234.6 and prints as 1.234,6.
    EXPECT_EQ(FormateaNumeroUsuario("#,##0.0", 1234.56), "1.234,6");
    FijaSeparadorDecimal('.');
    EXPECT_EQ(FormateaNumeroUsuario("#,##0.0", 1234.56), "1,234.6");
    FijaSeparadorDecimal(previo);
}
