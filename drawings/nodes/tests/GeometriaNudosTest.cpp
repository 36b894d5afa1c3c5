/*
 * Checks the geometry and number helpers by their return values, and the entity wrappers through a
 * SalidaRegistrada that keeps what they emit. Recorded entities are read back by index in order of
 * emission, so inserting or moving a drawing call shifts the expectations after it. Points are
 * built with Pt and compared with Cerca, within 1e-6.
 */
#include "drawings/nodes/GeometriaNudos.h"
#include "drawings/nodes/tests/SalidaRegistrada.h"

#include <gtest/gtest.h>

using namespace DetallesNudos;
using namespace DetallesNudos::pruebas;

// The result is 1 when the crossing lies on both segments and 0 otherwise. R is reused between
// calls, so its start value (7, 7) proves that the parallel case writes nothing.
TEST(GeometriaNudos, CorteSegmentos) {
    TPunto R = Pt(7, 7);
    EXPECT_EQ(CorteSegmentos(R, Pt(0, 0), Pt(1, 0), Pt(0, 1), Pt(1, 1)), 0);  // parallel: untouched
    EXPECT_TRUE(Cerca(R, Pt(7, 7)));
    // The lines meet at (3, 0), past the first segment's end at x = 1: the point is still stored
    // although the result is 0.
    EXPECT_EQ(CorteSegmentos(R, Pt(0, 0), Pt(1, 0), Pt(3, -1), Pt(3, 1)), 0);  // only when extended
    EXPECT_TRUE(Cerca(R, Pt(3, 0)));
    EXPECT_EQ(CorteSegmentos(R, Pt(0, 0), Pt(4, 4), Pt(0, 4), Pt(4, 0)), 1);
    EXPECT_TRUE(Cerca(R, Pt(2, 2)));
    EXPECT_EQ(CorteSegmentos(R, Pt(4, 4), Pt(0, 0), Pt(1, 3), Pt(3, 1)), 1);
    // Single precision: the crossing of lines 1000 m out is found to about a millimetre.
    EXPECT_EQ(CorteSegmentos(R, Pt(1000, 0), Pt(1000, 2000), Pt(0, 1000.3), Pt(2000, 1000.3)), 1);
    EXPECT_NEAR(R.Y, 1000.3, 1e-3);
    // No float equals 1000.3, so an exact match would mean that the result was computed in double
    // precision.
    EXPECT_NE(R.Y, 1000.3);
}

TEST(GeometriaNudos, NumerosYAngulos) {
    EXPECT_EQ(EsImpar(3), 1);
    // In C++ -3 % 2 is -1, so a negative odd number is expected to give 0.
    EXPECT_EQ(EsImpar(-3), 0);
    EXPECT_EQ(EsImpar(0), 0);
    EXPECT_EQ(FormateaReal(450.0f, 9, 0), "      450");
    EXPECT_EQ(FormateaReal(2.0f, 9, 3), "    2.000");
    // The width is a minimum: seven digits in a field of 3 are not cut.
    EXPECT_EQ(FormateaReal(1234567.0f, 3, 0), "1234567");
    EXPECT_EQ(NumeroTexto(4.52f, 9, 1), "4.5");
    EXPECT_EQ(NumeroTexto(-0.25f, 9, 3), "-0.250");
    // The fraction is measured from the integer below: -1.25 - (-2) = 0.75. TruncaEntero instead
    // goes towards zero, -2.7 to -2.
    EXPECT_FLOAT_EQ(ParteDecimal(-1.25f), 0.75f);
    EXPECT_FLOAT_EQ(RestoReal(-90 + 360, 360), 270);
    EXPECT_EQ(TruncaEntero(-2.7f), -2);
    EXPECT_EQ(PuntoMenor(Pt(0, 0), Pt(0, 1)), 1);
    // The order is strict: equal points give 0.
    EXPECT_EQ(PuntoMenor(Pt(0, 1), Pt(0, 1)), 0);
}

// The four cases of the shift across a variable-section end (Hd = 0.5 m).
TEST(GeometriaNudos, DesplazamientoDeExtremos) {
    const struct { int tirefi, tirefd; float extremo1, extremo2; } casos[] = {
        {0, 1, 0, 0}, {3, 2, 0.1f, 0}, {0, 3, -0.1f, 0.1f}, {3, 3, 0.1f, 0.1f}};
    for (const auto& c : casos) {
        RegistroBarraNudo r;
        r.CantoTotal = 0.5f;
        r.TIREF[1] = c.tirefi;
        r.TIREF[2] = c.tirefd;
        // Neither 9 is an expected result, so an output left unwritten fails the test.
        float o = 9, s = 9;
        DesplazamientoExtremo(1, r, o, s);
        EXPECT_FLOAT_EQ(o, 0);
        EXPECT_FLOAT_EQ(s, c.extremo1) << c.tirefi << " " << c.tirefd;
        DesplazamientoExtremo(2, r, o, s);
        EXPECT_FLOAT_EQ(s, c.extremo2) << c.tirefi << " " << c.tirefd;
        DesplazamientoExtremo(0, r, o, s);  // an entry without its end
        EXPECT_FLOAT_EQ(s, 0);
    }
}

TEST(GeometriaNudos, EnvolturasDeEntidades) {
    SalidaRegistrada s;
    DibujaArcoNudo(s, Pt(1, 0), Pt(1, 0), Pt(0, 0));      // A = B: equal angles
    DibujaArcoNudo(s, Pt(-1, 0), Pt(0, -1), Pt(0, 0));    // from 270 through 360 to 180 + 360
    DibujaLineaCapa(s, "EJES", Pt(0, 0), Pt(0.00005, 0)); // too short
    DibujaLineaCapa(s, "", Pt(0, 0), Pt(1, 0));            // empty layer: "0"
    DibujaLineaCapaNudo(s, {}, Pt(0, 0), Pt(0, 1e-11));   // too short
    DibujaLineaMinima(s, 1, Pt(0, 0), Pt(0.0009, 0));
    DibujaLineaMinima(s, 0, Pt(0, 0), Pt(1, 0));
    DibujaLineaNudo(s, Pt(1, 2), Pt(3, 4));
    EscribeTextoCentradoNudo(s, "a", {}, 0, Pt(0, 0));
    EscribeTextoNudo(s, "b", {}, 0, Pt(0, 0));
    // Four of the ten calls must leave nothing: the two short layer lines and both
    // DibujaLineaMinima calls, one for its length of 0.0009 and one for its first argument 0.
    ASSERT_EQ(s.e.size(), 6u);
    EXPECT_EQ(s.e[0].tipo, "ARC");
    EXPECT_FLOAT_EQ(s.e[0].inicio, s.e[0].fin);
    EXPECT_FLOAT_EQ(s.e[1].inicio, 270);
    EXPECT_FLOAT_EQ(s.e[1].fin, 540);
    EXPECT_EQ(s.e[2].capa, "0");
    EXPECT_TRUE(Cerca(s.e[2].a, Pt(1, 0)));  // from the second point to the first
    EXPECT_TRUE(Cerca(s.e[3].a, Pt(3, 4)));
    EXPECT_TRUE(Cerca(s.e[3].b, Pt(1, 2)));
    EXPECT_EQ(s.e[4].capa, "TEXTOS");  // the writer's text layer
    EXPECT_EQ(s.e[5].capa, "0");
    EXPECT_THROW(DibujaLineaNudo(s, Pt(0, 0), Pt(std::nan(""), 0)), EErrorDibujoNudos);
}
