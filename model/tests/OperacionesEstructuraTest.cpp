/*
 * Checks operations that rework a whole structure in place: load components, plane to spatial,
 * combinations into hypotheses, merging, dividing, renumbering and turning, and the small result
 * tables kept as text. Each test builds its model with the three helpers, runs one operation and
 * compares the outcome with values worked by hand. The helpers return the structure's own objects,
 * so a test can go on editing them and later check whether the operation kept, moved or removed
 * them. Nodes must be added before the bars that join them, and bars before their loads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "model/Clases.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/tests/Entorno.h"

namespace fs = std::filesystem;

namespace {

// The local node ends with this call, so callers must use the returned pointer, which is the
// structure's own node. Tests that depend on numbers pass one; the others leave it unassigned.
TNudo* Nudo(TTodaLaEstructura& e, double x, double y, double z = 0, int numero = NumeroSinAsignar) {
    TNudo n;
    n.NUMERO = numero;
    n.X = x, n.Y = y, n.Z = z;
    return e.AnadeNudo(&n);
}

TBarra* Barra(TTodaLaEstructura& e, TNudo* i, TNudo* j) {
    TBarra b;
    b.NudoI = i;
    b.NudoJ = j;
    return e.AnadeBarra(&b);
}

// The values of tipo used below are 0 for a load over the whole bar, 1 for a point load, 2 for a
// partial one of length lap, 3 for a triangular one and 5 for a moment. Every load starts in
// hypothesis 1.
TCargaBarra* Carga(TTodaLaEstructura& e, TBarra* b, int tipo, float intensidad, float distancia = 0, float lap = 0) {
    TCargaBarra c;
    c.Barra = b;
    c.HIPOTESIS = 1;
    c.TIPO = tipo;
    c.INTENSIDAD = intensidad;
    c.DISTANCIA = distancia;
    c.LAP = lap;
    return e.AnadeCargaBarra(&c);
}

}  // namespace

// Global components of a load given in a bar's principal axes, worked by hand:
// bar (0,0,0)→(4,3,0), x = (0.8, 0.6, 0), y = (−0.6, 0.8, 0), z = (0, 0, 1).
TEST(ComponentesGlobales, CargaPerpendicularAUnaBarraInclinada) {
    TTodaLaEstructura e;
    TBarra* b = Barra(e, Nudo(e, 0, 0), Nudo(e, 4, 3));
    TCargaBarra* c = Carga(e, b, 0, 10);
    // EJE 1 means that the components refer to the bar's principal axes, and 0 that they are
    // global. First case by hand: −10 along y is −10·(−0.6, 0.8, 0) = (6, −8, 0).
    c->EJE = 1;
    const struct { double CX, CY, CZ, beta, gx, gy, gz; } casos[] = {
        {0, -10, 0, 0, 6, -8, 0},          // square to the bar, downwards
        {5, 0, 0, 0, 4, 3, 0},             // along the bar
        {0, 0, 2, 0, 0, 0, 2},             // out of the frame's plane
        {0, -10, 0, 90, 0, 0, -10},        // y turned onto z by β = 90°
        {0, 0, 2, 90, 1.2, -1.6, 0},       // z turned onto −y (right hand about x)
        {5, -10, 0, 180, 4 - 6, 3 + 8, 0}, // y reversed
    };
    for (const auto& k : casos) {
        c->CX = k.CX, c->CY = k.CY, c->CZ = k.CZ;
        b->BETA = k.beta;
        const TPunto g = c->ComponentesGlobales();
        EXPECT_NEAR(g.X, k.gx, 1e-5) << k.CY << " " << k.beta;
        EXPECT_NEAR(g.Y, k.gy, 1e-5) << k.CY << " " << k.beta;
        EXPECT_NEAR(g.Z, k.gz, 1e-5) << k.CY << " " << k.beta;
        // The result is also kept in Globales, which must agree exactly with the returned value.
        EXPECT_EQ(c->Globales.X, g.X);
    }
    // In global axes the components are taken as they are.
    c->EJE = 0;
    c->CX = 1, c->CY = 2, c->CZ = 3;
    const TPunto g = c->ComponentesGlobales();
    EXPECT_EQ(g.X, 1);
    EXPECT_EQ(g.Z, 3);
    // A bar along Y has no principal y, z: only the axial part remains.
    TBarra* pilar = Barra(e, Nudo(e, 0, 0, 5), Nudo(e, 0, 4, 5));
    TCargaBarra* p = Carga(e, pilar, 0, 0);
    p->EJE = 1;
    // The bar's x is (0, 1, 0), so −3 goes to Y; the two sevens must vanish, not be added
    // somewhere.
    p->CX = -3, p->CY = 7, p->CZ = 7;
    const TPunto q = p->ComponentesGlobales();
    EXPECT_NEAR(q.X, 0, 1e-12);
    EXPECT_NEAR(q.Y, -3, 1e-12);
    EXPECT_NEAR(q.Z, 0, 1e-12);
}

TEST(OperacionesEstructura, DePlanoAEspacial) {
    TTodaLaEstructura e;
    const int codigos[][2] = {{10, 11000}, {11, 11111}, {100, 101000}, {101, 101111}, {110, 111100}, {111, 111111}, {1, 1}, {0, 0}};
    // The node count serves as X, which puts each node on a point of its own and gives it the same
    // index as its pair of codes.
    for (const auto& c : codigos) Nudo(e, e.TotalNudos(), 0)->TIPOCOACCION = c[0];
    TBarra* b = Barra(e, e.Nudo(0), e.Nudo(1));
    TCargaBarra* principal = Carga(e, b, 0, 5);
    principal->EJE = 1;
    principal->ANGULO = 90;
    TCargaBarra* general = Carga(e, b, 0, 2);
    general->ANGULO = 270;
    general->CZ = 4;
    e.ConvierteAEspacial();
    // Restraint codes are rewritten node by node, for example 110 to 111100, while 1 and 0 stay as
    // they are.
    EXPECT_TRUE(e.ESTRUCTURAESPACIAL);
    for (std::size_t i = 0; i < std::size(codigos); ++i) EXPECT_EQ(e.Nudo(static_cast<int>(i))->TIPOCOACCION, codigos[i][1]);
    // Intensity and angle become components, by a rule that depends on the load's axes: 5 at 90°
    // in principal axes falls wholly on CX, and 2 at 270° in global axes falls on CY. A CZ set
    // beforehand is kept.
    EXPECT_NEAR(principal->CX, 5, 1e-6);
    EXPECT_NEAR(principal->CY, 0, 1e-5);
    EXPECT_EQ(principal->CZ, 0);
    EXPECT_NEAR(general->CX, 0, 1e-5);  // cos(−270°)·2
    EXPECT_NEAR(general->CY, 2, 1e-5);  // sin(−270°)·2
    EXPECT_EQ(general->CZ, 4);
}

TEST(OperacionesEstructura, CombinacionesEnHipotesis) {
    TTodaLaEstructura e;
    TNudo* a = Nudo(e, 0, 0, 0, 1);
    TNudo* b = Nudo(e, 5, 0, 0, 2);
    TBarra* barra = Barra(e, a, b);
    for (int h : {1, 2}) {
        THipotesisCarga hip;
        hip.NUMERO = h;
        e.AnadeHipotesis(&hip);
    }
    auto& t = e.Combinaciones.Tabla;
    t.AsignaNumeroCombinaciones(3);
    // Rows are combinations and columns hypotheses. Coefficient (2, 2) is left unset and (3, 2) is
    // set to 0; neither may produce a load.
    t.Coeficiente(1, 1) = 1.35f;
    t.Coeficiente(1, 2) = 1.5f;
    t.Coeficiente(2, 1) = 1;
    t.Coeficiente(3, 1) = 0.7f;
    t.Coeficiente(3, 2) = 0;
    TCargaNudo cn;
    cn.Nudo = b;
    cn.HIPOTESIS = 1;
    cn.CY = -10;
    cn.MOMENTOZ = 2;
    e.AnadeCargaNudo(&cn);
    // The same local object is changed and added again, which works because the structure keeps
    // its own copy of each load.
    cn.HIPOTESIS = 2;
    cn.CY = -4;
    cn.MOMENTOZ = 0;
    e.AnadeCargaNudo(&cn);
    Carga(e, barra, 0, 2)->HIPOTESIS = 2;
    e.API = true;

    e.ConvierteCombinacionesEnHipotesis();
    // The coefficients of hypothesis 1, one per combination, as whole hundredths: 1.35, 1 and 0.7
    // give 135, 100 and 70.
    EXPECT_EQ(e.COEFICIENTESCOMBINACIONESPESOPROPIO, "135;100;70;");
    ASSERT_EQ(e.TotalHipotesis(), 3);
    EXPECT_EQ(e.Hipotesis(0)->DESCRIPCION, "Valor 1");
    EXPECT_EQ(e.Hipotesis(2)->DESCRIPCION, "Valor 3");
    EXPECT_EQ(e.Hipotesis(1)->DURACION, 1);
    EXPECT_EQ(e.Hipotesis(1)->CATEGORIA, 1);
    EXPECT_EQ(e.TotalCombinaciones(), 3);
    // Each combination is now a hypothesis of its own, so the new table has 1 where the two
    // numbers match and 0 elsewhere; the old factors are already in the loads and must not act
    // twice.
    EXPECT_EQ(e.Combinaciones.Tabla.Coeficiente(2, 2), 1);
    EXPECT_EQ(e.Combinaciones.Tabla.Coeficiente(2, 1), 0);
    // Node loads meeting on one node and combination are summed: 1.35·(−10) + 1.5·(−4).
    ASSERT_EQ(e.TotalCargasNudos(), 3);
    const TCargaNudo* c1 = e.CargaNudoPorNudoEHipotesis(2, 1);
    ASSERT_NE(c1, nullptr);
    // That is −13.5 − 6 = −19.5. The moment comes from hypothesis 1 alone: 1.35·2 = 2.7.
    EXPECT_NEAR(c1->CY, 1.35f * -10 + 1.5f * -4, 1e-5);
    EXPECT_NEAR(c1->MOMENTOZ, 1.35f * 2, 1e-6);
    EXPECT_NEAR(e.CargaNudoPorNudoEHipotesis(2, 3)->CY, 0.7f * -10, 1e-5);
    ASSERT_EQ(e.TotalCargasBarras(), 1);  // hypothesis 2 only appears in combination 1
    EXPECT_EQ(e.CargaBarra(0)->HIPOTESIS, 1);
    // The intensity is scaled as well: 1.5·2 = 3.
    EXPECT_FLOAT_EQ(e.CargaBarra(0)->INTENSIDAD, 3);
    EXPECT_EQ(e.CargaBarra(0)->Barra, e.BarraPorNumero(barra->NUMERO));
    // Nodes and bars are the same objects: what a caller held before is still the structure's.
    EXPECT_EQ(e.CargaBarra(0)->Barra, barra);
    EXPECT_EQ(c1->Nudo, b);
    EXPECT_EQ(e.BarraPorNumero(barra->NUMERO), barra);
}

// The bar is 8 long, so 25 % becomes 2 and a lap of 50 % becomes 4; a load without the flags keeps
// its 3. Since the flags stay set, they no longer tell a length from a percentage after the
// conversion.
TEST(OperacionesEstructura, DistanciasPorcentuales) {
    TTodaLaEstructura e;
    TBarra* b = Barra(e, Nudo(e, 0, 0), Nudo(e, 0, 8));
    TCargaBarra* c = Carga(e, b, 2, 1, 25, 50);
    c->PORCENTAJEDISTANCIA = 1;
    c->PORCENTAJELAP = 1;
    TCargaBarra* m = Carga(e, b, 1, 1, 3, 0);
    e.ConvierteDistanciasPorcentuales();
    EXPECT_FLOAT_EQ(c->DISTANCIA, 2);
    EXPECT_FLOAT_EQ(c->LAP, 4);
    EXPECT_EQ(c->PORCENTAJEDISTANCIA, 1);  // flags left set
    EXPECT_FLOAT_EQ(m->DISTANCIA, 3);
}

TEST(OperacionesEstructura, FusionDeEstructuras) {
    TTodaLaEstructura e;
    TNudo* a = Nudo(e, 0, 0, 0, 0);
    TNudo* b = Nudo(e, 4, 0, 0, 1);
    Barra(e, a, b);
    TTodaLaEstructura o;
    TNudo* p = Nudo(o, -0.0005, 0, 0, 0);  // lands 0.0005 from node a
    TNudo* q = Nudo(o, 4, 0, 0, 1);        // lands on b
    TNudo* r = Nudo(o, 4, 3, 0, 2);
    Barra(o, p, q);  // duplicates a–b: not added
    Barra(o, q, r);
    // The last three arguments shift the incoming structure. With no shift, p and q fall on a and
    // b, so only r is new and the bar q–r is attached to b. Numbers that clash with existing ones
    // are given anew.
    e.FusionaEstructura(o, 0, 0, 0);
    ASSERT_EQ(e.TotalNudos(), 3);
    ASSERT_EQ(e.TotalBarras(), 2);
    EXPECT_EQ(e.Barra(1)->NudoI, b);
    EXPECT_EQ(e.Barra(1)->NudoJ->Y, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e.Nudo(i)->NUMERO, i);
    EXPECT_EQ(e.Barra(1)->NUMERO, 1);
    // With an offset nothing coincides.
    TTodaLaEstructura o2;
    Barra(o2, Nudo(o2, 0, 0, 0, 0), Nudo(o2, 1, 0, 0, 1));
    e.FusionaEstructura(o2, 0, 0, 10);
    // Three nodes plus the two of o2, which lie 10 away in Z and so meet none of the others.
    EXPECT_EQ(e.TotalNudos(), 5);
    EXPECT_EQ(e.Nudo(4)->Z, 10);
}

TEST(OperacionesEstructura, UnionDeNudosCoincidentes) {
    TTodaLaEstructura e;
    TNudo* a = Nudo(e, 0, 0);
    TNudo* b = Nudo(e, 0.005, 0);
    TNudo* c = Nudo(e, 3, 0);
    Barra(e, a, b);  // becomes null: deleted
    Barra(e, b, a);  // the same
    TBarra* larga = Barra(e, b, c);
    TCargaNudo cn;
    cn.Nudo = b;
    cn.CX = 1;
    e.AnadeCargaNudo(&cn);
    // The earlier node survives: b is 0.005 from a, so its bars move to a. Both short bars would
    // then run from a to a and are removed, while the long one stays the same object with a new
    // end.
    e.UneNudosCoincidentes(0.01f);
    ASSERT_EQ(e.TotalNudos(), 2);
    ASSERT_EQ(e.TotalBarras(), 1);
    EXPECT_EQ(e.Barra(0), larga);
    EXPECT_EQ(larga->NudoI, a);
    EXPECT_EQ(e.TotalCargasNudos(), 0);  // the merged node's loads go with it
    // A node keeps its place: in a chain each merges the next, not its neighbour's neighbour.
    TTodaLaEstructura f;
    for (double x : {0.0, 0.008, 0.016, 0.024}) Nudo(f, x, 0);
    // The node at 0 absorbs 0.008 but not 0.016, which is beyond the tolerance from 0; 0.016 then
    // absorbs 0.024. Two nodes remain.
    f.UneNudosCoincidentes(0.01f);
    ASSERT_EQ(f.TotalNudos(), 2);
    EXPECT_EQ(f.Nudo(1)->X, 0.016);
}

TEST(OperacionesEstructura, DivisionDeUnaBarra) {
    TTodaLaEstructura e;
    TNudo* P = Nudo(e, 0, 0);
    TNudo* Q = Nudo(e, 3, 0);
    TNudo* cerca = Nudo(e, 1.005, 0);  // reused for the point at 1
    TBarra* b = Barra(e, P, Q);
    b->TIPO = 12;
    TCargaBarra* uniforme = Carga(e, b, 0, 2);
    Carga(e, b, 1, 5, 2.5f);                          // point load on the last third
    Carga(e, b, 1, 4, 1);                             // at a division point: first segment
    Carga(e, b, 2, 3, 0.5f, 2);                       // partial 0.5..2.5 over three segments
    TCargaBarra* pct = Carga(e, b, 5, 7, 50);         // moment at 50 %
    pct->PORCENTAJEDISTANCIA = 1;
    (void)uniforme;
    // The division points are X 1 and X 2. The original object becomes the last segment and the
    // new bars are appended, so index 1 is the first segment and index 2 the middle one.
    ASSERT_TRUE(e.DivideBarra(b, 3));
    ASSERT_EQ(e.TotalBarras(), 3);
    ASSERT_EQ(e.TotalNudos(), 4);  // only the node at 2 is new
    const TBarra* s0 = e.Barra(1);
    const TBarra* s1 = e.Barra(2);
    EXPECT_EQ(s0->NudoI, P);
    EXPECT_EQ(s0->NudoJ, cerca);
    EXPECT_EQ(s1->NudoI, cerca);
    EXPECT_EQ(s1->NudoJ->X, 2);
    EXPECT_EQ(b->NudoI, s1->NudoJ);
    EXPECT_EQ(b->NudoJ, Q);
    EXPECT_EQ(s0->TIPO, 12);
    // Loads on the segments they fall on, positions measured on each segment.
    auto cargas = [&](const TBarra* s) {
        std::vector<const TCargaBarra*> v;
        for (int i = 0; i < e.TotalCargasBarras(); ++i)
            if (e.CargaBarra(i)->Barra == s) v.push_back(e.CargaBarra(i));
        return v;
    };
    double total = 0;
    for (const TBarra* s : {s0, s1, static_cast<const TBarra*>(b)})
        for (const TCargaBarra* c : cargas(s)) {
            if (c->TIPO == 0) total += c->INTENSIDAD * s->Longitud();
            if (c->TIPO == 2) total += c->INTENSIDAD * c->LAP;
        }
    // The uniform load gives 2·3 = 6 and the partial one 3·2 = 6. The first is measured on real
    // segment lengths, 1.005, 0.995 and 1, which still add up to 3 with the reused node.
    EXPECT_NEAR(total, 2 * 3 + 3 * 2, 1e-5);  // nothing lost, nothing doubled
    const auto en0 = cargas(s0), en1 = cargas(s1), en2 = cargas(b);
    auto busca = [](const std::vector<const TCargaBarra*>& v, int tipo) -> const TCargaBarra* {
        for (auto c : v) if (c->TIPO == tipo) return c;
        return nullptr;
    };
    ASSERT_NE(busca(en2, 1), nullptr);
    // The load at 2.5 lies 0.5 beyond the division at 2.
    EXPECT_NEAR(busca(en2, 1)->DISTANCIA, 0.5, 1e-6);
    ASSERT_NE(busca(en0, 1), nullptr);
    EXPECT_NEAR(busca(en0, 1)->DISTANCIA, 1, 1e-6);
    ASSERT_NE(busca(en1, 5), nullptr);
    // 50 % of 3 is 1.5, which is 0.5 into the middle segment. The position is now a length, so the
    // percentage flag must be cleared or 0.5 would be taken as a percentage.
    EXPECT_NEAR(busca(en1, 5)->DISTANCIA, 0.5, 1e-6);
    EXPECT_EQ(busca(en1, 5)->PORCENTAJEDISTANCIA, 0);
    EXPECT_NEAR(busca(en0, 2)->DISTANCIA, 0.5, 1e-6);
    // The partial load from 0.5 to 2.5 is cut at the nominal points 1 and 2, not at the reused
    // node's 1.005, giving pieces of 0.5, 1 and 0.5.
    EXPECT_NEAR(busca(en0, 2)->LAP, 0.5, 1e-6);
    EXPECT_NEAR(busca(en2, 2)->LAP, 0.5, 1e-6);

    // One segment is no division, so the call reports false.
    EXPECT_FALSE(e.DivideBarra(b, 1));
    // A triangular load cannot be cut into segments: the bar is left whole.
    Carga(e, b, 3, 1);
    EXPECT_FALSE(e.DivideBarra(b, 2));
    // The refusal has to come before any bar or node is made, so the count is unchanged.
    EXPECT_EQ(e.TotalBarras(), 3);
}

TEST(OperacionesEstructura, RenumeracionGiroYConsultas) {
    TTodaLaEstructura e;
    TNudo* a = Nudo(e, 1, 0, 0, 10);
    TNudo* b = Nudo(e, 0, 5, 0, 20);
    TNudo* c = Nudo(e, 10, 0, 0, 30);
    TNudo* suelto = Nudo(e, 0, 0, 0, 40);
    TBarra* pilar = Barra(e, a, b);
    pilar->CLASE = 1;
    pilar->GRUPO = 4;
    TBarra* anulada = Barra(e, b, c);
    anulada->ANULA = 1;
    anulada->GRUPO = -2;
    e.RenumeraNudos();
    e.RenumeraBarras();
    // Numbers restart at 0 in stored order, and cancelled bars take a number too.
    EXPECT_EQ(c->NUMERO, 2);
    EXPECT_EQ(anulada->NUMERO, 1);
    // The only bar at c is cancelled, yet it counts here; BarrasDelNudo below leaves cancelled
    // bars out.
    EXPECT_TRUE(e.NudoTieneBarras(c));
    EXPECT_FALSE(e.NudoTieneBarras(suelto));
    // The list starts with a stray entry to show that it is emptied before being filled.
    std::vector<TBarra*> l{anulada};
    EXPECT_EQ(e.BarrasDelNudo(b, l), 1);
    EXPECT_EQ(l[0], pilar);
    TBarra otra;
    otra.NudoI = b;
    otra.NudoJ = a;
    // The ends are given in reverse order: the direction of a bar does not matter for equality.
    EXPECT_TRUE(e.ExisteBarraIgual(&otra));
    otra.NudoJ = suelto;
    EXPECT_FALSE(e.ExisteBarraIgual(&otra));
    EXPECT_TRUE(e.EsPilarIzquierdo(pilar));
    EXPECT_FALSE(e.EsPilarIzquierdo(anulada));
    EXPECT_EQ(e.MayorGrupo(), 4);
    TTodaLaEstructura vacia;
    EXPECT_EQ(vacia.MayorGrupo(), 0);

    // A turn of 90° takes +X to +Z, the opposite sense to the right-hand rule about Y. Keep this
    // sign, as callers pass the angle directly.
    e.GiraEjeY(90);
    EXPECT_NEAR(a->X, 0, 1e-6);
    EXPECT_NEAR(a->Z, 1, 1e-6);
    EXPECT_EQ(b->X, 0);  // on the axis
    EXPECT_EQ(b->Y, 5);
    EXPECT_NEAR(c->Z, 10, 1e-5);
}

TEST(OperacionesEstructura, LongitudDeUnTramo) {
    TTodaLaEstructura e;
    // A roof slope of three bars (tag 5) from X 2 to X 11, and one bar outside it.
    TNudo* n[] = {Nudo(e, 2, 5), Nudo(e, 5, 6), Nudo(e, 8, 7), Nudo(e, 11, 8)};
    TBarra* t[3];
    for (int i = 0; i < 3; ++i) {
        // The bars are drawn from right to left on purpose: positions must follow X and not the
        // order of the ends.
        t[i] = Barra(e, n[i + 1], n[i]);
        t[i]->Etiqueta1 = 5;
    }
    TBarra* fuera = Barra(e, Nudo(e, 0, 0), Nudo(e, 0, 5));
    const double l = std::sqrt(10.0);
    TDatosTramo d;
    // Each bar is √(3² + 1²) = √10 long. For the third one, two bars lie before it, and its X
    // positions are counted from the slope's start at 2, so 8 and 11 read as 6 and 9.
    EXPECT_NEAR(e.LongitudTramo(t[2], d), 3 * l, 1e-5);
    EXPECT_NEAR(d.LongitudAnterior, 2 * l, 1e-9);
    EXPECT_NEAR(d.LongitudHasta, 3 * l, 1e-9);
    EXPECT_NEAR(d.XInicioBarra, 6, 1e-12);
    EXPECT_NEAR(d.XFinBarra, 9, 1e-12);
    EXPECT_NEAR(d.XFinTramo, 9, 1e-12);
    EXPECT_NEAR(e.LongitudTramo(t[0], d), 3 * l, 1e-5);
    EXPECT_EQ(d.LongitudAnterior, 0);
    // A bar without the tag forms a stretch by itself, even a vertical one.
    EXPECT_NEAR(e.LongitudTramo(fuera, d), 5, 1e-6);
    EXPECT_NEAR(d.LongitudHasta, 5, 1e-9);
}

TEST(OperacionesEstructura, CoeficientesYFrecuencias) {
    // The decimal mark is shared state that the stored texts depend on, so the test sets it here
    // and sets the point again at the end; otherwise later tests would work with a comma.
    plataforma::FijaSeparadorDecimal(',');
    TTodaLaEstructura e;
    e.AnadeCoeficienteCriticoPandeo(1, 3.5f);
    // An entry without a separator must be passed over when searching, and it shows that an
    // entry's place is not its number.
    e.CoeficientesCriticosPandeo.insert(e.CoeficientesCriticosPandeo.begin(), "sin separador");
    e.AnadeCoeficienteCriticoPandeo(2, 8);
    e.AnadeCoeficienteCriticoPandeo(1, 4.25f);
    // Adding number 1 again replaces its text in place instead of adding a second entry.
    EXPECT_EQ(e.CoeficientesCriticosPandeo, (TListaTextos{"sin separador", "1;4,250", "2;8,000"}));
    EXPECT_DOUBLE_EQ(e.CoeficienteCriticoPandeo(1), 4.25);
    EXPECT_EQ(e.CoeficienteCriticoPandeo(3), 0);
    e.AnadeFrecuenciaNatural(1, 12.345f);
    // Frequencies are stored with two decimals, so 12.345 comes back as 12.35, whereas the
    // buckling coefficients above keep three. A number that is not stored reads as 0.
    EXPECT_NEAR(e.FrecuenciaNatural(1), 12.35, 1e-5);
    EXPECT_EQ(e.FrecuenciaNatural(2), 0);
    plataforma::FijaSeparadorDecimal('.');
}
