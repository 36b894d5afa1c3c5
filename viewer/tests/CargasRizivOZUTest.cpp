// Load drawing: plane and spatial figures, stacking and outlines, written in
// DXF mode so that the figures are checked in drawing units.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/LienzoGrabador.h"
#include "viewer/RizivOZU.h"

namespace {

struct Cargas : ::testing::Test {
    TRizivOZU v;
    TTodaLaEstructura e;

    void SetUp() override
    {
        for (auto [n, x, y] : {std::tuple{1, 0.0, 0.0}, {2, 0.0, 6.0}, {3, 10.0, 6.0}, {4, 10.0, 0.0}}) {
            TNudo nudo;
            nudo.NUMERO = n;
            nudo.X = x;
            nudo.Y = y;
            e.AnadeNudo(&nudo);
        }
        for (auto [n, i, j] : {std::tuple{1, 1, 2}, {2, 2, 3}, {3, 3, 4}}) {
            TBarra b;
            b.NUMERO = n;
            b.NudoI = e.NudoPorNumero(i);
            b.NudoJ = e.NudoPorNumero(j);
            e.AnadeBarra(&b);
        }
        v.AsignaEstructura(&e);
        v.Ajustes.FactorCargas = 1;
        v.ModoDXF = true;
    }

    TCargaBarra* Carga(int hipotesis, int tipo, float q, int barra = 2)
    {
        TCargaBarra c;
        c.HIPOTESIS = hipotesis;
        c.TIPO = tipo;
        c.INTENSIDAD = q;
        c.ANGULO = 90;  // global axes: at right angles to a horizontal bar
        c.Barra = e.BarraPorNumero(barra);
        return e.AnadeCargaBarra(&c);
    }

    long Lineas() const { return std::count(v.LineasDXF.begin(), v.LineasDXF.end(), std::string("LINE")); }
};

void EsperaVertice(const TCuadrilatero& c, int i, double x, double y)
{
    EXPECT_NEAR(c.Vertices[i].X, x, 1e-4) << "vértice " << i;
    EXPECT_NEAR(c.Vertices[i].Y, y, 1e-4) << "vértice " << i;
}

}  // namespace

TEST_F(Cargas, UniformeSobreLaVigaConSuContornoYApiladas)
{
    TCargaBarra* a = Carga(1, 0, 2);
    TCargaBarra* b = Carga(1, 0, 1);
    TCargaBarra* otra = Carga(2, 0, 5);
    v.DCargas(1, 1);
    // Frame over the bar with the tails above it, 2 high; the second load sits on the first.
    EXPECT_EQ(a->Contorno.Dibujado, 1);
    EXPECT_EQ(a->Contorno.Tipo, 0);
    EsperaVertice(a->Contorno, 1, 0, 6);
    EsperaVertice(a->Contorno, 2, 10, 6);
    EsperaVertice(a->Contorno, 3, 10, 8);
    EsperaVertice(a->Contorno, 4, 0, 8);
    EsperaVertice(b->Contorno, 1, 0, 8);
    EsperaVertice(b->Contorno, 3, 10, 9);
    EXPECT_EQ(otra->Contorno.Dibujado, 0);
    // Each load: 4 frame lines and 3 per arrow at the inner points of floor(10/0.1 + 2) = 102 steps.
    const long flechas = (Lineas() - 8) / 6;
    EXPECT_GE(flechas, 101);
    EXPECT_LE(flechas, 102);
    EXPECT_EQ((Lineas() - 8) % 6, 0);
}

TEST_F(Cargas, TriangularTerminaSiempreAunconHipotesisAltas)
{
    // 22 − h steps: case 1 has 21 steps and 20 arrows; from case 21 on one step and no arrow.
    const struct {
        int hipotesis;
        long flechas;
    } casos[] = {{1, 20}, {20, 1}, {21, 0}, {22, 0}, {30, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.hipotesis);
        e.CargasBarras.clear();
        TCargaBarra* t = Carga(c.hipotesis, 3, 1);  // LAP 0: the whole projected bar
        v.LineasDXF.clear();
        v.DCargas(c.hipotesis, 1);
        EXPECT_EQ(t->Contorno.Dibujado, 1);
        EXPECT_EQ(Lineas(), 4 + 3 * c.flechas);
        EsperaVertice(t->Contorno, 3, 10, 7);  // full at the end
        EsperaVertice(t->Contorno, 4, 0, 6);   // zero at the start
    }
}

TEST_F(Cargas, PuntualNoSeApilaYSeOmitenLasNulasYLasDeBarrasAnuladas)
{
    TCargaBarra* u = Carga(1, 0, 2);
    TCargaBarra* p = Carga(1, 1, 3);
    p->DISTANCIA = 50;
    p->PORCENTAJEDISTANCIA = 1;
    TCargaBarra* nula = Carga(1, 0, 0);
    TCargaBarra* anulada = Carga(1, 0, 1, 3);
    e.BarraPorNumero(3)->ANULA = 1;
    v.DCargas(1, 1);
    EXPECT_EQ(u->Contorno.Dibujado, 1);
    EXPECT_EQ(nula->Contorno.Dibujado, 0);
    EXPECT_EQ(anulada->Contorno.Dibujado, 0);
    // At half the bar, on the bar itself: ±F q / 8 across the arrow, 3 long upwards.
    EXPECT_FLOAT_EQ(p->DISTANCIA, 50);  // the stored load keeps its percentage
    EsperaVertice(p->Contorno, 1, 5 - 3.0 / 8, 6);
    EsperaVertice(p->Contorno, 2, 5 + 3.0 / 8, 6);
    EsperaVertice(p->Contorno, 3, 5 + 3.0 / 8, 9);
}

TEST_F(Cargas, CargaDeNudoPlanaYMomento)
{
    TCargaNudo c;
    c.HIPOTESIS = 1;
    c.Nudo = e.NudoPorNumero(3);
    c.CY = -2;
    c.MOMENTOZ = 0;
    TCargaNudo* L = e.AnadeCargaNudo(&c);
    v.PonMostrarTextosCargasNudos(true);
    v.DCargasN(1, 1);
    EXPECT_EQ(L->Contorno.Dibujado, 1);
    EXPECT_EQ(L->Visible, 0);
    // The shaft is the last line: tip on the node, tail 2 above it (the arrow points along −Y).
    const auto& d = v.LineasDXF;
    const auto ultima = std::find(d.rbegin(), d.rend(), std::string("LINE")).base() - 1;
    const std::vector<std::string> linea(ultima, ultima + 12);
    EXPECT_EQ(linea[4], "10.000000");
    EXPECT_EQ(linea[6], "6.000000");
    EXPECT_EQ(linea[8], "10.000000");
    EXPECT_EQ(linea[10], "8.000000");
    EXPECT_EQ(d.back(), "P2.000");

    // In the SI system values show times 10.
    v.SistemaUnidades = 1;
    v.LineasDXF.clear();
    v.DCargasN(1, 1);
    EXPECT_EQ(v.LineasDXF.back(), "P20.000");
}

// On a canvas the lines of the loads go in batches of one colour; a text
// sends what is gathered first, so each load's lines still come before its
// own text and after the text of the load before.
TEST_F(Cargas, LasLineasEnTandaQuedanEnSuSitioEntreLosTextos)
{
    Carga(1, 0, 2, 3);
    v.DCargas(1, 1);
    const long lineasDeUna = Lineas();  // the same figure on a bar of the same length
    ASSERT_GT(lineasDeUna, 4);
    Carga(1, 0, 2, 1);
    v.ModoDXF = false;
    v.Hipotesis = 1;
    v.PonCargasBarras(true);
    v.PonMostrarTextosCargasBarras(true);
    plataforma::LienzoGrabador g;
    v.Pinta(g, 400, 300);
    std::vector<std::size_t> textos;
    const auto& L = g.Lineas();
    for (std::size_t i = 0; i < L.size(); ++i)
        if (L[i].rfind("TextOut", 0) == 0 && L[i].find("2.000") != std::string::npos) textos.push_back(i);
    ASSERT_EQ(textos.size(), 2u);
    const long entre = std::count_if(L.begin() + static_cast<long>(textos[0]), L.begin() + static_cast<long>(textos[1]),
                                     [](const std::string& l) { return l.rfind("LineTo", 0) == 0; });
    EXPECT_EQ(entre, lineasDeUna);
}

// Lines of one colour are gathered in batches of a few thousand points; a
// full batch is sent on and a new one begun. Loads enough to fill several
// batches reach the canvas with every line once: as many as the DXF output
// has.
TEST_F(Cargas, LasTandasLlenasLleganEnterasAlLienzo)
{
    for (int k = 0; k < 10; ++k)
        for (int b = 1; b <= 3; ++b) Carga(1, 0, 2, b);
    v.DCargas(1, 1);
    const long lineas = Lineas();
    ASSERT_GT(2 * lineas, 4 * 3072);  // points for several batches
    v.ModoDXF = false;
    v.Hipotesis = 1;
    const auto lineTos = [](const plataforma::LienzoGrabador& g) {
        return std::count_if(g.Lineas().begin(), g.Lineas().end(),
                             [](const std::string& l) { return l.rfind("LineTo", 0) == 0; });
    };
    plataforma::LienzoGrabador sin, con;
    v.Pinta(sin, 400, 300);
    v.PonCargasBarras(true);
    v.Pinta(con, 400, 300);
    EXPECT_EQ(lineTos(con) - lineTos(sin), lineas);
}

// Loads of one bar stack whatever the order of the loads in the list (in
// their bars' order, out of it, between loads of other bars): each load on
// the beam sits on the ones drawn before it.
TEST_F(Cargas, SeApilanEnCualquierOrdenDeLaLista)
{
    const std::vector<std::vector<int>> ordenes = {{1, 2, 2}, {2, 1, 2}, {3, 2, 1, 2}, {2, 2, 3, 2}, {1, 2, 3, 2}};
    for (std::size_t k = 0; k < ordenes.size(); ++k) {
        const std::vector<int>& orden = ordenes[k];
        e.BorraCargasBarras();
        std::vector<TCargaBarra*> enViga;
        for (const int barra : orden) {
            TCargaBarra* c = Carga(1, 0, 2, barra);
            if (barra == 2) enViga.push_back(c);
        }
        v.DCargas(1, 1);
        for (std::size_t i = 0; i < enViga.size(); ++i) {
            SCOPED_TRACE("orden " + std::to_string(k) + ", carga " + std::to_string(i) + " de la viga");
            EsperaVertice(enViga[i]->Contorno, 1, 0, 6 + 2.0 * static_cast<double>(i));
            EsperaVertice(enViga[i]->Contorno, 3, 10, 8 + 2.0 * static_cast<double>(i));
        }
    }
}
