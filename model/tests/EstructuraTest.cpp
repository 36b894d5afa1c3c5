/*
 * Checks the structure in memory: numbers given to new elements, summing of node loads, deletions
 * that take dependent records along, deep copies, units and the combination table. The tests share
 * no objects, so their order does not matter. Two helpers add nodes and bars with known numbers;
 * the nodes must go in before the bars that look them up. Elements are found in two ways that must
 * not be confused: Nudo(i) and Barra(i) take a position in the list, NudoPorNumero the element's
 * own number.
 */
#include <gtest/gtest.h>

#include "model/Clases.h"
#include "model/tests/EstructuraPrueba.h"

namespace {

TNudo* Nudo(TTodaLaEstructura& e, int numero, float x = 0, float y = 0) {
    TNudo n;
    n.NUMERO = numero;
    n.X = x;
    n.Y = y;
    return e.AnadeNudo(&n);
}

TBarra* Barra(TTodaLaEstructura& e, int numero, int i, int j) {
    TBarra b;
    b.NUMERO = numero;
    b.NudoI = e.NudoPorNumero(i);
    b.NudoJ = e.NudoPorNumero(j);
    return e.AnadeBarra(&b);
}

}  // namespace

// Without nodes the limits are a default window, -1 to 50 by -1 to 20. Once there are nodes it no
// longer counts: MaxY becomes 7, not 20.
TEST(Estructura, UnaEstructuraVacia) {
    TTodaLaEstructura e;
    EXPECT_FLOAT_EQ(e.MinX(), -1);
    EXPECT_FLOAT_EQ(e.MinY(), -1);
    EXPECT_FLOAT_EQ(e.MaxX(), 50);
    EXPECT_FLOAT_EQ(e.MaxY(), 20);
    EXPECT_FLOAT_EQ(e.MinZ(), 0);
    EXPECT_FLOAT_EQ(e.MaxZ(), 0);
    EXPECT_EQ(e.MayorNudo(), -1);
    EXPECT_EQ(e.Nudo(0), nullptr);
    EXPECT_EQ(e.Barra(-1), nullptr);
    Nudo(e, 1, -3, 2);
    Nudo(e, 2, 4, 7);
    EXPECT_FLOAT_EQ(e.MinX(), -3);
    EXPECT_FLOAT_EQ(e.MaxY(), 7);
    EXPECT_EQ(e.MayorNudo(), 2);
}

// The first number tried is the count of elements already held; if it is taken, a higher free one
// is used. Bars follow the same rule.
TEST(Estructura, LosElementosSinNumeroTomanUnNumeroLibre) {
    TTodaLaEstructura e;
    EXPECT_EQ(e.AnadeNudo()->NUMERO, 0);
    EXPECT_EQ(e.AnadeNudo()->NUMERO, 1);
    EXPECT_EQ(e.AnadeNudo()->NUMERO, 2);
    e.BorraNudo(e.NudoPorNumero(0));
    // The count (2) is in use after the deletion: the new node takes 3.
    EXPECT_EQ(e.AnadeNudo()->NUMERO, 3);
    TTodaLaEstructura f;
    Nudo(f, 10);
    EXPECT_EQ(f.AnadeNudo()->NUMERO, 1);  // the count is free
    EXPECT_EQ(f.AnadeBarra()->NUMERO, 0);
    EXPECT_EQ(f.AnadeBarra()->NUMERO, 1);
    // Bar 0 goes and bar 1 stays, so the count is 1, which is taken, and the new bar gets 2.
    f.BorraBarra(f.Barra(0));
    EXPECT_EQ(f.AnadeBarra()->NUMERO, 2);
}

TEST(Estructura, CargasDeNudoDelMismoNudoEHipotesisSeSuman) {
    TTodaLaEstructura e;
    TCargaNudo c;
    c.Nudo = Nudo(e, 3);
    c.HIPOTESIS = 2;
    c.CX = 5;
    e.AnadeCargaNudo(&c);
    // Same node and case as before, so 5 is added to the 5 already there and the total stays at
    // one load.
    TCargaNudo* suma = e.AnadeCargaNudo(&c);
    EXPECT_EQ(e.TotalCargasNudos(), 1);
    EXPECT_DOUBLE_EQ(suma->CX, 10);
    c.HIPOTESIS = 1;
    e.AnadeCargaNudo(&c);
    EXPECT_EQ(e.TotalCargasNudos(), 2);
    c.CX = 0;
    e.AnadeCargaNudo(&c);  // adds 0 into case 1
    // A blank third load. Sorting drops it and puts case 1 before case 2, though case 2 was added
    // first.
    e.AnadeCargaNudo()->HIPOTESIS = 0;
    e.OrdenaCargasNudos();
    ASSERT_EQ(e.TotalCargasNudos(), 2);  // the null load goes
    EXPECT_EQ(e.CargaNudo(0)->HIPOTESIS, 1);
}

// Node 2 holds bars 1 and 2 and, through bar 1, a bar load, a transverse effort and one end of the
// runway. Deleting it must take these along or clear them, since a pointer left behind would be
// followed by a later copy or write. Bar 3, between nodes 3 and 4, must stay.
TEST(Estructura, BorrarUnNudoNoDejaReferenciasColgando) {
    TTodaLaEstructura e;
    for (int n = 1; n <= 4; ++n) Nudo(e, n, static_cast<float>(n));
    TBarra* b12 = Barra(e, 1, 1, 2);
    Barra(e, 2, 2, 3);
    TBarra* b34 = Barra(e, 3, 3, 4);
    TCargaNudo cn;
    cn.Nudo = e.NudoPorNumero(2);
    cn.CX = 1;
    e.AnadeCargaNudo(&cn);
    TCargaBarra cb;
    cb.Barra = b12;
    cb.INTENSIDAD = 1;
    e.AnadeCargaBarra(&cb);
    TPlacaZapata p;
    p.Nudo = e.NudoPorNumero(2);
    e.AnadePlacaZapata(&p);
    TTipoFlecha f;  // on node 4, but node 2 is its reference
    f.Nudo = e.NudoPorNumero(4);
    f.NudoMenor = e.NudoPorNumero(2);
    f.NudoMayor = e.NudoPorNumero(4);
    f.Barra = b34;
    e.AnadeFlechaNudoLibre(&f);
    TEsfuerzoTransversal t;
    t.Barra = b12;
    e.AnadeEsfuerzoTransversal(&t);
    e.VigaCarril.PilarI = b12;
    e.VigaCarril.PilarJ = b34;

    TTodaLaEstructura otra;
    Nudo(otra, 2);
    // This node also has number 2 but belongs to another structure: deletion goes by the pointer,
    // not by the number.
    EXPECT_FALSE(e.BorraNudo(otra.Nudo(0)));

    EXPECT_TRUE(e.BorraNudo(e.NudoPorNumero(2)));
    EXPECT_EQ(e.TotalNudos(), 3);
    ASSERT_EQ(e.TotalBarras(), 1);
    EXPECT_EQ(e.Barra(0), b34);
    EXPECT_EQ(e.TotalCargasNudos(), 0);
    EXPECT_EQ(e.TotalCargasBarras(), 0);
    EXPECT_EQ(e.TotalPlacasZapatas(), 0);
    EXPECT_EQ(e.TotalFlechasNudosLibres(), 0);
    EXPECT_EQ(e.TotalEsfuerzosTransversales(), 0);
    EXPECT_EQ(e.VigaCarril.PilarI, nullptr);
    EXPECT_EQ(e.VigaCarril.PilarJ, b34);
    TTodaLaEstructura copia;
    copia.Copia(e);  // nothing left to follow
    EXPECT_EQ(copia.TotalBarras(), 1);
}

TEST(Estructura, BorrarUnaHipotesis) {
    TTodaLaEstructura e;
    Nudo(e, 1);
    Nudo(e, 2);
    Barra(e, 1, 1, 2);
    THipotesisCarga h;
    h.NUMERO = 2;
    THipotesisCarga* dos = e.AnadeHipotesis(&h);
    // Two neighbouring loads of one case: a deletion loop that steps on after an erase would miss
    // the second.
    for (int k = 0; k < 2; ++k) {
        TCargaBarra c;
        c.Barra = e.Barra(0);
        c.HIPOTESIS = 2;
        c.INTENSIDAD = 1;
        e.AnadeCargaBarra(&c);
    }
    e.Combinaciones.Tabla.Coeficiente(1, 2) = 1.5f;
    e.Combinaciones.Tabla.Coeficiente(1, 1) = 1.35f;
    e.Combinaciones.Tabla.AsignaNumeroCombinaciones(1);
    e.Temperatura.HIPOTESIS = 2;
    e.Temperatura.GRADOS = 20;
    EXPECT_TRUE(e.BorraHipotesis(dos));
    EXPECT_EQ(e.TotalCargasBarras(), 0);
    EXPECT_EQ(e.Combinaciones.Tabla.Coeficiente(1, 2), 0);
    EXPECT_FLOAT_EQ(e.Combinaciones.Tabla.Coeficiente(1, 1), 1.35f);
    // The temperature was tied to the deleted case, so its value is cleared as well.
    EXPECT_EQ(e.Temperatura.GRADOS, 0);
    EXPECT_FALSE(e.BorraHipotesis(dos));
}

TEST(Estructura, LaCopiaEsProfundaEIndependiente) {
    TTodaLaEstructura s;
    pruebas::LlenaEstructuraRica(s);
    s.PROGRAMA = "Ferrisca";
    s.NudoPorNumero(1)->AsignaDesplazamiento(1, 0, 1, 2, 3);
    TTodaLaEstructura c;
    c.Copia(s);
    EXPECT_TRUE(c.API);
    EXPECT_EQ(c.PROGRAMA, "Ferrisca");
    EXPECT_EQ(c.MODOCALCULO, 2);
    ASSERT_EQ(c.TotalBarras(), s.TotalBarras());
    // The ends must be nodes of c itself. Equal numbers are not enough, as a pointer into s would
    // dangle after s.Inicializa().
    for (int i = 0; i < c.TotalBarras(); ++i) {
        const TBarra* b = c.Barra(i);
        EXPECT_EQ(b->NudoI, c.NudoPorNumero(s.Barra(i)->NudoI->NUMERO));
        EXPECT_EQ(b->NudoJ, c.NudoPorNumero(s.Barra(i)->NudoJ->NUMERO));
    }
    EXPECT_EQ(c.CargaNudo(0)->Nudo, c.NudoPorNumero(2));
    EXPECT_EQ(c.CargaBarra(0)->Barra, c.BarraPorNumero(2));
    EXPECT_EQ(c.NudoPorNumero(1)->TotalDesplazamientos(), 0);  // results stay behind
    EXPECT_EQ(c.TotalCombinaciones(), 2);
    EXPECT_EQ(c.TotalPuntosDeVista(), 2);
    EXPECT_TRUE(c.PuntoDeVista(0)->Ventana.EscalaIgual);

    // Changing or destroying the source leaves the copy alone.
    s.NudoPorNumero(2)->X = 99;
    s.PuntoDeVista(0)->DESCRIPCION = "otra";
    s.Inicializa();
    EXPECT_DOUBLE_EQ(c.NudoPorNumero(2)->X, 0);
    EXPECT_EQ(c.PuntoDeVista(0)->DESCRIPCION, "Alzado");
    EXPECT_EQ(c.TotalNudos(), 5);
}

TEST(Estructura, LaCopiaDeUnaBarraSinNudoLoDejaSinNudo) {
    TTodaLaEstructura s;
    // Node 0 exists so that a missing node copied as number 0 would wrongly find it.
    Nudo(s, 0);
    Nudo(s, 1);
    TBarra* b = Barra(s, 1, 1, 0);
    b->NudoJ = nullptr;
    TTodaLaEstructura c;
    c.Copia(s);
    ASSERT_EQ(c.TotalBarras(), 1);
    EXPECT_EQ(c.Barra(0)->NudoI, c.NudoPorNumero(1));
    EXPECT_EQ(c.Barra(0)->NudoJ, nullptr);  // never node 0
}

TEST(Estructura, UnidadesYVistas) {
    TUnidades u(1);
    EXPECT_FLOAT_EQ(u.Factor(1), 10);
    EXPECT_FLOAT_EQ(u.Factor(6), 0.01f);
    EXPECT_EQ(u.UnidadTension, "N/mm²");
    u.AsignaSistema(0);
    EXPECT_FLOAT_EQ(u.Factor(5), 1);
    EXPECT_EQ(u.UnidadFuerza, "t");
    u.AsignaSistema(2);
    EXPECT_EQ(u.Sistema, 2);
    EXPECT_EQ(u.UnidadCargaSuperficial, "kg/m²");
    // At most two decimals, with trailing zeros dropped.
    EXPECT_EQ(TUnidades::TextoValor(2.5f), "2.5");
    EXPECT_EQ(TUnidades::TextoValor(3), "3");
    EXPECT_EQ(TUnidades::TextoValor(0.126f), "0.13");
    // An exact half rounds away from zero, as the "0.##" mask does.
    EXPECT_EQ(TUnidades::TextoValor(0.125f), "0.13");
    EXPECT_EQ(TUnidades::TextoValor(-0.125f), "-0.13");
    // Rounds to zero, and the minus sign must go too.
    EXPECT_EQ(TUnidades::TextoValor(-0.001f), "0");
    TFiltroPuntoDeVista f;
    EXPECT_FALSE(f.HayFiltro());
    f.FILTROCOORDENADASXYZ = 2;
    EXPECT_TRUE(f.HayFiltro());
}

TEST(Estructura, TablaDeCombinaciones) {
    TCombinacionHipotesis c;
    // One item per combination, with cases parted by semicolons: the first sets (1, 1) to 1 and
    // (1, 2) to 1.5, the second sets (2, 1) to 1.35.
    c.LeeDeLista({"1;1.5", "1.35"});
    EXPECT_EQ(c.Tabla.NumeroCombinaciones, 2);
    EXPECT_FLOAT_EQ(c.Tabla.Coeficiente(1, 2), 1.5f);
    EXPECT_FLOAT_EQ(c.Tabla.Coeficiente(2, 1), 1.35f);
    // 101 is beyond the table in both directions, while 0 passes. With both indices out of range
    // the message names the case, so the case is checked first.
    const struct { int c, h; const char* fin; } fuera[] = {
        {101, 0, "Error en combinaciones"}, {0, 101, "Error en hipótesis básicas"}, {101, 101, "Error en hipótesis básicas"}};
    for (const auto& f : fuera) {
        try {
            c.Tabla.Coeficiente(f.c, f.h);
            ADD_FAILURE() << f.c << "," << f.h;
        } catch (const EIndiceCombinacion& e) {
            EXPECT_TRUE(std::string(e.what()).ends_with(f.fin)) << e.what();
        }
    }
    EXPECT_THROW(c.Tabla.AsignaNumeroCombinaciones(101), EIndiceCombinacion);
    EXPECT_EQ(c.Tabla.NumeroCombinaciones, 2);
    TListaTextos l;
    // Combination 3 is beyond the count of 2, yet its selections are still written.
    c.Tabla.SeleccionPandeo[3] = c.Tabla.SeleccionDinamico[3] = 1;
    c.Graba(l);
    // The factor (2, 2) is zero and gets no record, which leaves three. Items 0 to 4 are the first
    // set, and item 5 opens the second-order set.
    ASSERT_EQ(l.size(), 10u);  // three factors and two selections, twice
    EXPECT_EQ(l[0], "COMBINACIONHIPOTESIS\n   COMBINACION,1\n   HIPOTESIS,1\n   COEFICIENTE,1.00000000E+000\nFIN\n");
    EXPECT_EQ(l[3], "COMBINACIONPANDEO\n   COMBINACION,3\nFIN\n");
    EXPECT_EQ(l[5].substr(0, 24), "COMBINACIONSEGUNDOORDEN\n");
}
