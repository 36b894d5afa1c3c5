/*
 * Checks how calendar dates and clock times become one floating-point day count and come back as
 * numbers or text. The whole part picks the day and the fraction the time of day, so a date and a
 * time are encoded apart and simply added. Decoding rounds to the millisecond before it splits the
 * two, which can move a value into the next day. Dates from year 1 to year 9999 are accepted, and
 * what falls outside is refused through the return value.
 */
#include "platform/base/FechaHora.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

using namespace plataforma;

TEST(FechaHora, KnownDaysRoundTrip) {
    // Day numbers of the system's date values, counted from 30 Dec 1899 as spreadsheets count them.
    struct Caso { int a, m, d; double dia; } casos[] = {
        {1899, 12, 30, 0}, {1900, 1, 1, 2}, {1900, 3, 1, 61}, {2008, 6, 15, 39614}, {2000, 2, 29, 36585},
        {1970, 1, 1, 25569}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465}, {1899, 12, 29, -1}, {1600, 3, 1, -109511},
    };
    for (const Caso& c : casos) {
        // No row expects -7, so a call that reports success without storing a result fails the
        // comparison below.
        FechaHora f = -7;
        ASSERT_TRUE(CodificaFecha(c.a, c.m, c.d, f)) << c.a << "-" << c.m << "-" << c.d;
        EXPECT_EQ(f, c.dia) << c.a << "-" << c.m << "-" << c.d;
        Fecha r;
        Hora h;
        ASSERT_TRUE(DecodificaFechaHora(f, r, h));
        EXPECT_EQ(r.anio, c.a);
        EXPECT_EQ(r.mes, c.m);
        EXPECT_EQ(r.dia, c.d);
    }
}

TEST(FechaHora, InvalidDatesAndTimesAreRefused) {
    struct Caso { int a, m, d; } malas[] = {{1900, 2, 29}, {2001, 2, 29}, {2008, 4, 31}, {2008, 13, 1}, {2008, 0, 1},
                                            {2008, 1, 0}, {0, 1, 1},      {10000, 1, 1}, {2008, 1, 32}};
    for (const Caso& c : malas) {
        // A refused date must leave the caller's variable as it was, here 123.
        FechaHora f = 123;
        EXPECT_FALSE(CodificaFecha(c.a, c.m, c.d, f)) << c.a << "-" << c.m << "-" << c.d;
        EXPECT_EQ(f, 123);
    }
    FechaHora h = 0;
    EXPECT_FALSE(CodificaHora(24, 0, 0, 0, h));
    EXPECT_FALSE(CodificaHora(0, 60, 0, 0, h));
    EXPECT_FALSE(CodificaHora(0, 0, -1, 0, h));
    EXPECT_FALSE(CodificaHora(0, 0, 0, 1000, h));
    Fecha f;
    Hora t;
    EXPECT_FALSE(DecodificaFechaHora(NAN, f, t));
    // Just outside both ends: the last day accepted is 2958465 and the first is -693593.
    EXPECT_FALSE(DecodificaFechaHora(3e6, f, t));
    EXPECT_FALSE(DecodificaFechaHora(-7e5, f, t));
    EXPECT_EQ(TextoFecha(NAN), "");
}

TEST(FechaHora, TimeOfDayAndTexts) {
    FechaHora d = 0, h = 0;
    ASSERT_TRUE(CodificaFecha(2008, 6, 15, d));
    ASSERT_TRUE(CodificaHora(18, 0, 0, 0, h));
    EXPECT_DOUBLE_EQ(h, 0.75);
    ASSERT_TRUE(CodificaHora(7, 5, 9, 500, h));
    EXPECT_EQ(TextoFecha(d + h), "15/06/2008");
    EXPECT_EQ(TextoHora(d + h), "07:05:09");
    Fecha f;
    Hora t;
    ASSERT_TRUE(DecodificaFechaHora(d + h, f, t));
    EXPECT_EQ(t.milisegundo, 500);
    // before the origin the fraction still counts forward from midnight
    EXPECT_EQ(TextoFecha(-1.25), "29/12/1899");
    // Day -1 plus a quarter of a day gives 6 hours; taking the floor, -2, would leave 0.75 and
    // give 18:00 of the day before.
    EXPECT_EQ(TextoHora(-1.25), "06:00:00");
    // a fraction that rounds to midnight belongs to the next day
    EXPECT_EQ(TextoFecha(39614.9999999999), "16/06/2008");
    // The value is about 9 microseconds short of midnight, so it rounds up; the 0.4 ms in the next
    // line rounds down and stays on day 2.
    EXPECT_EQ(TextoHora(39614.9999999999), "00:00:00");
    EXPECT_EQ(TextoFecha(1.0 / 86400000 * 0.4 + 2), "01/01/1900");
    EXPECT_EQ(TextoFecha(-693593.0), "01/01/0001");
}

TEST(FechaHora, NowIsTheLocalClock) {
    const std::time_t t = std::time(nullptr);
    std::tm l{};
    localtime_r(&t, &l);
    FechaHora hoy = 0;
    ASSERT_TRUE(CodificaFecha(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, hoy));
    const FechaHora ahora = Ahora();
    // the same day, unless midnight passed in between
    EXPECT_GE(ahora, hoy);
    EXPECT_LT(ahora, hoy + 2);
    FechaHora hora = 0;
    // tm_sec can be 60 in a leap second, hence the cap.
    ASSERT_TRUE(CodificaHora(l.tm_hour, l.tm_min, l.tm_sec > 59 ? 59 : l.tm_sec, 0, hora));
    // The clock was read twice, so up to a minute of difference is accepted, written as a fraction
    // of a day.
    EXPECT_NEAR(ahora, hoy + hora, 60.0 / 86400);
}
