/*
 * Checks a listing that gathers text and marks in a current line, which joins the finished lines
 * once a line or page end closes it. The cases read both sides, Lineas() and LineaActual(), after
 * writing, formatting reals or inserting another listing.
 */
#include "tools/ClaseListado.h"

#include "platform/base/FormatoNumero.h"

#include <gtest/gtest.h>

namespace {

using Lista = std::vector<std::string>;

TEST(ConstructorListado, PiecesCollectUntilALineOrPageEnd) {
    TClaseListado l;
    l.EstiloGrande();
    l.Tabula(12);
    l.Escribe("CORREAS");
    l.NuevaLinea();
    EXPECT_EQ(l.Lineas(), (Lista{"<ESTILO:1><TABULA:12>CORREAS<LINEA>"}));

    l.EstiloMedio();
    // The break inside the text closes "A" together with the pending style mark; "B" starts the
    // next line.
    l.Escribe("A\nB");
    EXPECT_EQ(l.Lineas().back(), "<ESTILO:2>A<LINEA>");
    EXPECT_EQ(l.LineaActual(), "B");
    l.EstiloPequeno();
    l.EscribeEntero(-42);
    l.NuevaPagina();
    EXPECT_EQ(l.Lineas().back(), "B<ESTILO:3>-42<PAGINA>");
    // Two breaks in a row also finish an empty line, taking the count from 3 to 5.
    l.Escribe("fin\n\nsigue");
    EXPECT_EQ(l.Lineas().size(), 5u);
    EXPECT_EQ(l.Lineas()[3], "fin<LINEA>");
    EXPECT_EQ(l.Lineas()[4], "<LINEA>");
    EXPECT_EQ(l.LineaActual(), "sigue") << "pieces after the last line end stay out of the list";
    l.Escribe("x\n");
    EXPECT_EQ(l.LineaActual(), "");
}

TEST(ConstructorListado, RealsAsZeroPointThreeHashes) {
    struct Caso {
        float valor;
        const char* punto;
        // At most three decimals, rounded, without trailing zeros or a bare separator.
        const char* coma;
    } casos[] = {{2.5f, "2.5", "2,5"}, {2.0f, "2", "2"}, {0.1234f, "0.123", "0,123"},
                 {-0.5f, "-0.5", "-0,5"}, {1234.5678f, "1234.568", "1234,568"}, {0.0f, "0", "0"}};
    for (char separador : {'.', ','}) {
        plataforma::FijaSeparadorDecimal(separador);
        for (const auto& c : casos) {
            TClaseListado l;
            l.EscribeReal(c.valor);
            EXPECT_EQ(l.LineaActual(), separador == '.' ? c.punto : c.coma) << c.valor;
        }
    }
    // The separator outlives this test, so the point is put back.
    plataforma::FijaSeparadorDecimal('.');
}

TEST(ConstructorListado, InsertAtTheStartTakesOnlyFinishedLines) {
    TClaseListado a, b;
    a.Escribe("a1\na2\nresto a");
    b.Escribe("b1\nresto b");
    a.InsertaAlPrincipio(b);
    EXPECT_EQ(a.Lineas(), (Lista{"b1<LINEA>", "a1<LINEA>", "a2<LINEA>"}));
    EXPECT_EQ(a.LineaActual(), "resto a");
    EXPECT_EQ(b.LineaActual(), "resto b");
    // Self-insertion must double the three finished lines, not loop or lose any.
    a.InsertaAlPrincipio(a);
    EXPECT_EQ(a.Lineas().size(), 6u);
}

}  // namespace
