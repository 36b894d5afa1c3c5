// Editing on the viewer's selection: aligning, merging and projecting nodes,
// copying and pasting at the cursor, and the clock difference.
#include <gtest/gtest.h>

#include "viewer/RizivOZU.h"
#include "viewer/tests/EstructuraPrueba.h"

namespace {

struct Edicion : ::testing::Test {
    TTodaLaEstructura e;
    TRizivOZU v;
    void SetUp() override
    {
        v.resize(400, 400);
        v.AsignaEstructura(&e);
    }
    void Selecciona(std::initializer_list<Base_Estructuras*> l)
    {
        v.BorraListaSeleccion();
        v.InicializaSeleccion(1);
        for (auto* x : l) v.AnadeSeleccion(x);
    }
    TNudo* N(int n) { return e.NudoPorNumero(n); }
};

// Within the model's single precision.
void EsperaEn(const TNudo* n, double x, double y, double z)
{
    EXPECT_NEAR(n->X, x, 1e-6);
    EXPECT_NEAR(n->Y, y, 1e-6);
    EXPECT_NEAR(n->Z, z, 1e-6);
}

}  // namespace

TEST_F(Edicion, AlinearNudos)
{
    Nudo(e, 0, 0, 0);
    Nudo(e, 1, 4, 4);
    Nudo(e, 2, 4, 0);
    Nudo(e, 3, 0, 0);  // on the first node
    Barra(e, 0, 0, 1);
    std::string m;

    Selecciona({N(0), N(1)});
    EXPECT_FALSE(v.AlineaNudos(m));
    EXPECT_EQ(m, "No se han seleccionado suficientes entidades");

    // The foot of the perpendicular from (4, 0) on the diagonal is (2, 2);
    // a node on the first one stays.
    Selecciona({N(0), N(1), N(2), N(3), e.BarraPorNumero(0)});
    EXPECT_TRUE(v.AlineaNudos(m));
    EXPECT_EQ(m, "");
    EsperaEn(N(2), 2, 2, 0);
    EsperaEn(N(3), 0, 0, 0);

    // First two at one place: refused, nothing moves.
    N(2)->X = 5;
    Selecciona({N(0), N(3), N(2)});
    EXPECT_FALSE(v.AlineaNudos(m));
    EXPECT_EQ(m, "No puedo alinear los nudos. La distancia es nula");
    EXPECT_EQ(N(2)->X, 5);

    // A bar among the first two: nothing moves, no message, true.
    Selecciona({e.BarraPorNumero(0), N(1), N(2)});
    EXPECT_TRUE(v.AlineaNudos(m));
    EXPECT_EQ(m, "");
    EXPECT_EQ(N(2)->X, 5);
}

TEST_F(Edicion, FusionarNudosQuitaLosBorradosDeLaSeleccion)
{
    Nudo(e, 3, 0, 0);
    Nudo(e, 5, 1, 0);
    Nudo(e, 8, 2, 0);
    Barra(e, 1, 3, 5);
    Barra(e, 2, 5, 8);
    std::string m;
    Selecciona({N(3)});
    EXPECT_FALSE(v.MergeNudos(m));
    EXPECT_EQ(m, "No se han seleccionado suficientes entidades");

    TNudo* primero = N(3);
    TNudo* fundido = N(5);
    Selecciona({primero, fundido});
    v.AsignaEntidadBaseCopia(fundido);
    EXPECT_TRUE(v.MergeNudos(m));
    EXPECT_EQ(e.TotalNudos(), 2);
    EXPECT_EQ(e.BarraPorNumero(2)->NudoI, primero);
    // The deleted node is no longer selected or referred to.
    EXPECT_EQ(v.DaTotalListaSeleccion(), 1);
    EXPECT_EQ(v.EntidadSeleccionada(0), primero);
    EXPECT_EQ(v.EntidadBaseCopia, nullptr);
    EXPECT_EQ(primero->NUMERO, 0);  // renumbered from 0
    EXPECT_EQ(e.Nudo(1)->NUMERO, 1);

    // A bar first merges nothing and still renumbers.
    e.Nudo(1)->NUMERO = 40;
    Selecciona({e.BarraPorNumero(1), primero});
    EXPECT_TRUE(v.MergeNudos(m));
    EXPECT_EQ(e.TotalNudos(), 2);
    EXPECT_EQ(e.Nudo(1)->NUMERO, 1);
}

TEST_F(Edicion, LlevarNudosAUnPlano)
{
    // The plane z = 1 through three nodes; a fourth at z = 5 drops onto it.
    Nudo(e, 0, 0, 0, 0, 1);
    Nudo(e, 1, 1, 0, 0, 1);
    Nudo(e, 2, 0, 1, 0, 1);
    Nudo(e, 3, 3, 4, 0, 5);
    Nudo(e, 4, 2, 0, 0, 1);  // aligned with 0 and 1
    std::string m;
    Selecciona({N(0), N(1), N(2)});
    EXPECT_FALSE(v.LlevarNudosAPlano(m));
    EXPECT_EQ(m, "No ha seleccionado entidades");

    Barra(e, 9, 0, 1);
    Selecciona({N(0), e.BarraPorNumero(9), N(2), N(3)});
    EXPECT_FALSE(v.LlevarNudosAPlano(m));
    EXPECT_EQ(m, "No ha seleccionado plano");

    Selecciona({N(0), N(1), N(4), N(3)});
    EXPECT_FALSE(v.LlevarNudosAPlano(m));
    EXPECT_EQ(m, "Los 3 nudos de referencia están alineados");

    Selecciona({N(0), N(1), N(2), N(3)});
    EXPECT_TRUE(v.LlevarNudosAPlano(m));
    EsperaEn(N(3), 3, 4, 1);
    EsperaEn(N(1), 1, 0, 1);

    // An inclined plane x + z = 2: (2, 0, 2) goes to (1, 0, 1).
    Nudo(e, 10, 2, 0, 0, 0);
    Nudo(e, 11, 0, 0, 0, 2);
    Nudo(e, 12, 2, 5, 0, 0);
    Nudo(e, 13, 2, 0, 0, 2);
    Selecciona({N(10), N(11), N(12), N(13)});
    EXPECT_TRUE(v.LlevarNudosAPlano(m));
    EsperaEn(N(13), 1, 0, 1);
}

TEST_F(Edicion, PegarEnElCursor)
{
    Nudo(e, 0, 0, 0, 0, 3);
    Nudo(e, 1, 10, 10);
    Barra(e, 4, 0, 1);
    v.ZoomLimites(false);
    EXPECT_FALSE(v.Pega());  // not in copy mode

    // A node: dropped at the cursor with the copied node's Z.
    v.MarcaEntidad(N(0), 0);
    v.PonEnCopia(true);
    ASSERT_EQ(v.EntidadCopia, N(0));
    v.RatonX = 200, v.RatonY = 200;
    TPunto P = TPunto::Con(200, 200, 0);
    v.DaCoordenadasPantalla(P);
    ASSERT_TRUE(v.Pega());
    ASSERT_EQ(e.TotalNudos(), 3);
    EsperaEn(e.Nudo(2), P.X, P.Y, 3);
    EXPECT_EQ(e.Nudo(2)->NUMERO, 2);

    // A bar: a copy with a number of its own.
    v.MarcaEntidad(e.BarraPorNumero(4), 0);
    v.PonEnCopia(true);
    ASSERT_TRUE(v.Pega());
    ASSERT_EQ(e.TotalBarras(), 2);
    EXPECT_NE(e.Barra(1)->NUMERO, 4);
    EXPECT_EQ(e.BarraPorNumero(e.Barra(1)->NUMERO), e.Barra(1));
    EXPECT_EQ(e.Barra(1)->NudoI, N(0));

    // A node load goes to the nearest node, unless it already has one.
    v.AlmacenaHipotesisActual(1);
    TCargaNudo c;
    c.HIPOTESIS = 1;
    c.CX = 5;
    c.Nudo = N(1);
    TCargaNudo* original = e.AnadeCargaNudo(&c);
    v.EntidadCopia = original;
    TPunto cerca = TPunto::Con(0, 0, 0);  // the pixel of node 0
    {
        // Find the pixel nearest to node 0 by scanning: the screen mapping is the control's.
        for (int y = 0; y < 400; y += 4)
            for (int x = 0; x < 400; x += 4)
                if (v.NudoPorCoordenadas(x, y) == N(0)) cerca = TPunto::Con(x, y, 0);
    }
    v.RatonX = static_cast<int>(cerca.X), v.RatonY = static_cast<int>(cerca.Y);
    ASSERT_TRUE(v.Pega());
    TCargaNudo* pegada = e.CargaNudoPorNudoEHipotesis(0, 1);
    ASSERT_NE(pegada, nullptr);
    EXPECT_EQ(pegada->CX, 5);
    EXPECT_EQ(original->CX, 5);
    EXPECT_FALSE(v.Pega());  // node 0 has its load now
    v.PonEnCopia(false);
    EXPECT_FALSE(v.Pega());
}

TEST(DiferenciaTiempo, Casos)
{
    const struct {
        TLecturaReloj a, b;
        float segundos;
    } casos[] = {
        {{59, 23, 99, 59}, {0, 0, 0, 0}, 86399.99f},
        {{0, 0, 0, 0}, {59, 23, 99, 59}, 86399.99f},  // order does not matter
        {{1, 10, 50, 0}, {0, 10, 0, 59}, 1.5f},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    };
    for (const auto& c : casos) EXPECT_FLOAT_EQ(TRizivOZU::DiferenciaTiempo(&c.a, &c.b), c.segundos);
}
