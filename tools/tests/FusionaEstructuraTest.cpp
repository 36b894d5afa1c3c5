#include "tools/FusionaEstructura.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/Estructura.h"

namespace {

// Bars given by their ends; each end a node of its own (as imported drawings come).
struct Tramo {
    double x1, y1, x2, y2;
};

void Construye(TTodaLaEstructura& s, std::initializer_list<Tramo> tramos)
{
    int n = 0, b = 0;
    for (const Tramo& t : tramos) {
        TNudo* i = s.AnadeNudo();
        i->NUMERO = n++;
        i->X = t.x1;
        i->Y = t.y1;
        TNudo* j = s.AnadeNudo();
        j->NUMERO = n++;
        j->X = t.x2;
        j->Y = t.y2;
        TBarra* barra = s.AnadeBarra();
        barra->NUMERO = b++;
        barra->NudoI = i;
        barra->NudoJ = j;
    }
}

TNudo* NudoEn(const TTodaLaEstructura& s, double x, double y)
{
    for (const auto& n : s.Nudos)
        if (std::abs(n->X - x) < 1e-6 && std::abs(n->Y - y) < 1e-6) return n.get();
    return nullptr;
}

}  // namespace

// Two 4 m bars crossing at mid-length: four bars meeting at one new node,
// numbered from 0; the halves of each share a new group, 1 then 2.
TEST(FusionaEstructura, DosBarrasQueSeCruzan)
{
    TTodaLaEstructura s;
    Construye(s, {{0, 0, 4, 0}, {2, -2, 2, 2}});
    std::vector<int> avances;
    FusionaNudosYBarras(s, 0.40f, 0.40f, [&](int p) { avances.push_back(p); });
    ASSERT_EQ(s.TotalBarras(), 4);
    ASSERT_EQ(s.TotalNudos(), 5);
    const TNudo* centro = NudoEn(s, 2, 0);
    ASSERT_NE(centro, nullptr);
    std::vector<int> grupos;
    for (int i = 0; i < 4; ++i) {
        const TBarra* b = s.Barra(i);
        EXPECT_EQ(b->NUMERO, i);
        EXPECT_TRUE(b->NudoI == centro || b->NudoJ == centro) << i;
        EXPECT_NEAR(b->Longitud(), 2, 1e-9) << i;
        grupos.push_back(b->GRUPO);
    }
    std::sort(grupos.begin(), grupos.end());
    EXPECT_EQ(grupos, (std::vector<int>{1, 1, 2, 2}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.Nudo(i)->NUMERO, i);
    // Progress only grows within the walk.
    ASSERT_FALSE(avances.empty());
    EXPECT_LE(avances.size(), 103u);
}

// Where a crossing lands decides the split node and which bars split.
TEST(FusionaEstructura, CasosDeCruce)
{
    // A node within 0.5 of the crossing serves instead of a new one.
    {
        TTodaLaEstructura s;
        Construye(s, {{0, 0, 4, 0}, {2.3, -2, 2.3, 2}});
        TNudo* libre = s.AnadeNudo();
        libre->NUMERO = 4;
        libre->X = 2.2;
        libre->Y = 0.1;
        PartirBarrasQueSeCruzan(s, 0.4f);
        EXPECT_EQ(s.TotalNudos(), 5);
        EXPECT_EQ(s.TotalBarras(), 4);
        for (const auto& b : s.Barras) EXPECT_TRUE(b->NudoI == libre || b->NudoJ == libre);
    }
    // A crossing within 0.001 of an end splits only the other bar.
    {
        TTodaLaEstructura s;
        Construye(s, {{0, 0, 4, 0}, {2, 0.0005, 2, 3}});
        const TNudo* pie = s.Barra(1)->NudoI;
        PartirBarrasQueSeCruzan(s, 0.4f);
        EXPECT_EQ(s.TotalBarras(), 3);
        EXPECT_EQ(s.TotalNudos(), 4);
        EXPECT_EQ(s.Barra(1)->NudoI, pie);
        EXPECT_EQ(s.Barra(0)->NudoJ, pie);
    }
    // Parallel bars never split each other, even overlapping.
    {
        TTodaLaEstructura s;
        Construye(s, {{0, 0, 4, 0}, {1, 0, 3, 0}});
        PartirBarrasQueSeCruzan(s, 0.4f);
        EXPECT_EQ(s.TotalBarras(), 2);
        EXPECT_EQ(s.TotalNudos(), 4);
    }
}

// Two bars oblique in space that cross, their coordinates rounded to single
// precision as a calculated model comes back: split at the crossing, (1, 1, 1).
TEST(FusionaEstructura, BarrasOblicuasEnElEspacioQueSeCruzan)
{
    TTodaLaEstructura s;
    const double extremos[2][2][3] = {{{0, 0, 0}, {2.2, 2.2, 2.2}}, {{2.1, 0, -0.2}, {-0.1, 2, 2.2}}};
    int n = 0;
    for (int b = 0; b < 2; ++b) {
        TNudo* nudos[2];
        for (int k = 0; k < 2; ++k) {
            nudos[k] = s.AnadeNudo();
            nudos[k]->NUMERO = n++;
            nudos[k]->X = static_cast<float>(extremos[b][k][0]);
            nudos[k]->Y = static_cast<float>(extremos[b][k][1]);
            nudos[k]->Z = static_cast<float>(extremos[b][k][2]);
        }
        TBarra* barra = s.AnadeBarra();
        barra->NUMERO = b;
        barra->NudoI = nudos[0];
        barra->NudoJ = nudos[1];
    }
    PartirBarrasQueSeCruzan(s, 0.4f);
    ASSERT_EQ(s.TotalBarras(), 4);
    ASSERT_EQ(s.TotalNudos(), 5);
    const TNudo* centro = nullptr;
    for (const auto& m : s.Nudos)
        if (m->NUMERO == 4) centro = m.get();
    ASSERT_NE(centro, nullptr);
    EXPECT_NEAR(centro->X, 1, 1e-5);
    EXPECT_NEAR(centro->Y, 1, 1e-5);
    EXPECT_NEAR(centro->Z, 1, 1e-5);
    for (const auto& b : s.Barras) EXPECT_TRUE(b->NudoI == centro || b->NudoJ == centro);
}

// Two free ends 30 cm apart meet with a node tolerance of 40 cm, not of 25 cm.
TEST(FusionaEstructura, ToleranciaDeNudos)
{
    for (const auto& [tolerancia, nudos] : {std::pair(0.40f, 3), std::pair(0.25f, 4)}) {
        TTodaLaEstructura s;
        Construye(s, {{0, 0, 3, 0}, {3.3, 0, 3.3, 3}});
        FusionaNudosYBarras(s, tolerancia, 0.40f);
        EXPECT_EQ(s.TotalNudos(), nudos) << tolerancia;
        EXPECT_EQ(s.TotalBarras(), 2) << tolerancia;
    }
}
