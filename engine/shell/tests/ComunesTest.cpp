// Common routines of the engine: rounding and formatting, DOS accents, plane
// geometry, sorting of bar loads, bar set-up and the error report text.
#include "engine/shell/CALCULO.h"
#include "engine/kse/EXPORTA.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/comun/Formatos.h"
#include "engine/comun/GEOMET.h"
#include "engine/comun/MENU1.h"
#include "engine/comun/SORT.h"

#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace motor;

TEST(Redondeo, RedondeaATextoYFormateaDecimales) {
    // 0.125 is exact in binary, so these are true halves: 12.5 hundredths go up to 13, and -12.5
    // go up to -12.
    EXPECT_EQ(CALCULO::RedondeaATexto(0.125f, 2), "0.13");
    EXPECT_EQ(CALCULO::RedondeaATexto(-0.125f, 2), "-0.12");  // halves go upwards
    // Trailing zeros are dropped here, unlike in FormateaDecimales with system 0, which pads to
    // the decimals asked for.
    EXPECT_EQ(CALCULO::RedondeaATexto(12.0f, 1), "12");
    struct Caso {
        float valor;
        int decimales, sistema;
        const char* texto;
    };
    // In these cases system 0 gives the decimals asked for, system 1 gives one more, and system 2
    // gives a whole number padded to three digits, so 2.5 becomes "003".
    const Caso kCasos[] = {
        {2.5f, 2, 0, "2.50"}, {2.5f, 2, 1, "2.500"}, {2.5f, 0, 0, "3"}, {2.5f, 0, 1, "2.5"},
        {0.25f, 1, 0, "0.3"}, {0.25f, 1, 1, "0.25"}, {-1.5f, 1, 0, "-1.5"}, {2.5f, 2, 2, "003"},
    };
    for (const auto& c : kCasos)
        EXPECT_EQ(Formatos::FormateaDecimales(c.valor, c.decimales, c.sistema), c.texto) << c.valor << " " << c.sistema;
    // The text is changed in place: the comma becomes a point and a bare fraction gains its
    // leading zero.
    std::string t = ",5";
    Formatos::PuntoDecimal(t);
    EXPECT_EQ(t, "0.5");
}

TEST(AcentosDOS, SoloCambianLosCodigosDeLaTabla) {
    // The literals are split after \xA2 because a hexadecimal escape takes in every hexadecimal
    // digit that follows, and the "d" of "dulo" is one.
    std::string t = "caracter\xA1sticas M\xA2" "dulo \x82\xA0\xA3\xA4\xA5\xA7\xFD\xBF";
    MENU1::ConvierteAcentosDOS(t);
    EXPECT_EQ(t, "caracter\xEDsticas M\xF3" "dulo \xE9\xE1\xFA\xF1\xD1\xBA\xB2\xAC");
    // These letters are already in the Windows code, so converting a text that holds them twice
    // does no harm.
    std::string windows = "\xE9\xE1\xED\xF3\xFA\xF1\xD1";  // é á í ó ú ñ Ñ stay
    std::string copia = windows;
    MENU1::ConvierteAcentosDOS(copia);
    EXPECT_EQ(copia, windows);
}

TEST(Geometria, InterseccionesYAngulos) {
    // The start value 7 is a marker: if it is still there after the two failed calls, a failure
    // leaves the result untouched.
    PuntoPlano p{7, 7};
    EXPECT_FALSE(GEOMET::InterseccionRectas(p, {0, 0}, {1, 0}, {0, 1}, {1, 1}, false));  // parallel
    EXPECT_FALSE(GEOMET::InterseccionRectas(p, {0, 0}, {1, 0}, {2, 0}, {3, 0}, false));  // coincident
    EXPECT_EQ(p.x, 7.0f);
    // The last argument limits the crossing to the segments. The diagonals of a 2 by 2 square meet
    // at (1, 1), inside both.
    EXPECT_TRUE(GEOMET::InterseccionRectas(p, {0, 0}, {2, 2}, {0, 2}, {2, 0}, true));
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 1);
    EXPECT_TRUE(GEOMET::InterseccionRectas(p, {0, 0}, {2, 0}, {2, 0}, {2, 5}, true));  // at an end point
    // The lines cross at (3, 0), but the first segment ends at x = 1.
    EXPECT_FALSE(GEOMET::InterseccionRectas(p, {0, 0}, {1, 0}, {3, -1}, {3, 1}, true));
    // With a second argument of zero the result is a right angle whose sign depends on the first:
    // 1 gives 90 and 0 gives -90.
    EXPECT_EQ(GEOMET::AnguloGrados(0, 0), -90.0f);
    EXPECT_EQ(GEOMET::AnguloGrados(1, 0), 90.0f);
    EXPECT_NEAR(GEOMET::AnguloGrados(1, 1), 45.0f, 1e-5);
    PuntoPlano q;
    // The angle is in degrees from the x axis: 2 units at 90 degrees from (1, 1) lead to (1, 3).
    GEOMET::PuntoPolar(q, {1, 1}, 90, 2);
    EXPECT_NEAR(q.x, 1, 1e-6);
    EXPECT_NEAR(q.y, 3, 1e-6);
    EXPECT_FLOAT_EQ(MENU1::DaDistanciaDosPuntos({0, 0}, {3, 4}), 5);
}

TEST(Ordenacion, CargasPorHipotesisBarraYTipo) {
    std::vector<RegistroCargaBarra> t;
    // The three keys together repeat every 45 records, so records 45 to 59 equal 0 to 14. The sort
    // therefore meets both disorder and duplicates, and neighbours may compare as 0.
    for (int k = 0; k < 60; ++k) {
        RegistroCargaBarra r;
        r.HIPOTESIS = static_cast<int16_t>((k * 7) % 5);
        r.BARRA = static_cast<int16_t>((k * 13) % 9);
        r.TIPO = static_cast<int16_t>(k % 3);
        t.push_back(r);
    }
    // Both bounds are inclusive, so 0 and 59 cover the 60 records. The result is positive when
    // there was something to sort.
    EXPECT_GT(SORT::OrdenaRegistros(0, 59, t), 0);
    for (int k = 0; k < 59; ++k) EXPECT_LE(SORT::ComparaRegistros(t[k], t[k + 1]), 0) << k;
    EXPECT_EQ(SORT::OrdenaRegistros(0, 59, t), 0);  // in order: no partition pass
    EXPECT_EQ(SORT::OrdenaRegistros(5, 5, t), 0);
}

TEST(Barras, InicializaBarraGuardaLoQueNoEsGeometria) {
    RegistroBarra b;
    b.NUMERO = 4;
    b.TRABAJO6 = 1;
    b.TRABAJO44 = 2;
    b.LARGOPRESILLA = 3;
    b.PCONTRAFLECHA = 5;
    b.TRABAJO96 = 6;
    b.TRABAJO124 = 7;
    b.RELACIONHMAXHMIN = 8;
    b.MATERIAL.CODIGOMATERIAL = 9;
    b.MENOR = b.MAYOR = 1;
    b.LONGITUD = 3;
    b.BETA = 90;
    b.TRABAJO98 = 1;
    b.TRABAJO106 = 1;
    b.TRABAJO78[5] = 1;
    b.EPLATABD = 1;
    EXPORTA::InicializaBarra(b);
    EXPECT_EQ(b.NUMERO, 4);
    // The six values to be kept add up to 1 + 2 + 3 + 5 + 6 + 7 = 24; losing one of them changes
    // the sum.
    EXPECT_EQ(b.TRABAJO6 + b.TRABAJO44 + b.LARGOPRESILLA + b.PCONTRAFLECHA + b.TRABAJO96 + b.TRABAJO124, 24.0);
    EXPECT_EQ(b.RELACIONHMAXHMIN, 8.0f);
    EXPECT_EQ(b.MATERIAL.CODIGOMATERIAL, 9);
    // All of these were set to nonzero positive values, so the sum is zero only if each was
    // cleared.
    EXPECT_EQ(b.MAYOR + b.LONGITUD + b.BETA + b.TRABAJO98 + b.TRABAJO106 + b.TRABAJO78[5] + b.EPLATABD, 0.0);
}

TEST(InformeDeError, TextoDelInforme) {
    // An empty module leaves out the word "Módulo" but keeps the separator before "Error".
    EXPECT_STREQ(ErrorMotor("", 53).what(), ". Error : 53 (Fichero no existe)");
    EXPECT_STREQ(ErrorMotor("Dispatch", 61, 850).what(),
                 "Módulo Dispatch . Error : 61 (Disco lleno). Línea del error : 850");
    EXPECT_STREQ(ErrorMotor("Leebarra", 62, 0, 12).what(), "Módulo Leebarra . Error : 62 (Lectura más allá del final del fichero). Barra : 12");
    // A line of 0 and a bar of 0 are left out of the text, and so is the bar of -1 below. Number 5
    // gets no description in brackets.
    EXPECT_STREQ(ErrorMotor("X", 70, 0, 0).what(), "Módulo X . Error : 70 (Permiso denegado o fichero bloqueado)");
    EXPECT_STREQ(ErrorMotor("X", 5, 0, -1, "M\xA2" "dulo VECPORM").what(), "Programa : M\xA2" "dulo VECPORM X . Error : 5");
}

// The lines of a file read piece by piece, whatever its size: a line across
// the first megabyte's end handed whole, a last line without its end, a file
// smaller than a piece and an empty one.
TEST(Lineas, RecorreLineasDaCadaLineaEntera) {
    const std::string largo(700000, 'x');
    struct Caso {
        const char* nombre;
        std::string texto;
        std::vector<std::string> lineas;
    };
    // Lines are split at \n alone, so a \r before it stays in the text handed over.
    const Caso kCasos[] = {
        {"vacio", "", {}},
        {"corto", "uno\r\ndos\n\ntres", {"uno\r", "dos", "", "tres"}},
        {"grande", largo + "\n" + largo + "\n" + "fin", {largo, largo, "fin"}},  // the second crosses 1 MB
    };
    for (const Caso& k : kCasos) {
        const auto ruta = pruebas::CarpetaTemporal() / (std::string("lineas_") + k.nombre);
        pruebas::EscribeBytes(ruta, k.texto);
        std::FILE* f = std::fopen(ruta.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::vector<std::string> leidas;
        int piezas = 0;
        // The reader fills pieces of at most 1 MB. The last function counts them and returns true
        // each time, so the reading goes on to the end.
        EXPORTA::RecorreLineas(
            size_t{1} << 20, [f](char* pieza, size_t n) { return std::fread(pieza, 1, n, f); },
            [&](std::string_view l) { leidas.emplace_back(l); }, [&] { return ++piezas > 0; });
        std::fclose(f);
        EXPECT_EQ(leidas, k.lineas) << k.nombre;
        // The large text has 700001 + 700001 + 3 = 1400005 bytes, more than the 1048576 of one
        // piece, hence two. The empty file gives no piece at all.
        EXPECT_EQ(piezas, k.texto.size() > (size_t{1} << 20) ? 2 : k.texto.empty() ? 0 : 1) << k.nombre;
    }
}
