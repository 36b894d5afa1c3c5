// Geometry and projection helpers, checked against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/Clases.h"
#include "model/Geometria.h"
#include "platform/base/Notificacion.h"

namespace {

constexpr double Pi = std::numbers::pi;

TPunto P(double x, double y, double z = 0) { return TPunto::Con(x, y, z); }

void EsperaPunto(const TPunto& p, double x, double y, double z, double tol)
{
    EXPECT_NEAR(p.X, x, tol);
    EXPECT_NEAR(p.Y, y, tol);
    EXPECT_NEAR(p.Z, z, tol);
}

TPunto Cruz(const TPunto& a, const TPunto& b)
{
    return P(a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X);
}

TEST(Trigonometria, EnGrados)
{
    EXPECT_NEAR(TangenteGrados(45), 1.0f, 1e-6);
    // cos 90° computed in radians is about 6.1e-17, not 0: the tangent is huge but finite.
    EXPECT_NEAR(TangenteGrados(90), 1.633e16f, 0.001e16);
    EXPECT_NEAR(SenoGrados(30), 0.5, 1e-15);
    EXPECT_NEAR(CosenoGrados(60), 0.5, 1e-15);
    EXPECT_EQ(ArcoTangenteGrados(0, -1), 90.0f);
    EXPECT_NEAR(ArcoTangenteGrados(1, 1), 45.0f, 1e-5);
    EXPECT_NEAR(ArcoTangenteGrados(-1, 0), 180.0f, 1e-5);
    EXPECT_NEAR(ArcoTangenteGrados(-1, -1), -135.0f, 1e-5);
}

TEST(Puntos, AngulosYDistancias)
{
    EXPECT_EQ(AnguloVector(P(0, 0), P(0, -1)), 270.0f);
    EXPECT_EQ(AnguloVector(P(0, 0), P(-1, 0)), 180.0f);
    EXPECT_EQ(AnguloVector(P(0, 0), P(0, 0)), 0.0f);
    EXPECT_EQ(AnguloVector(P(0, 0), P(0, 2)), 90.0f);
    EXPECT_NEAR(AnguloVector(P(1, 1), P(0, 0)), 225.0f, 1e-4);
    // A direction a hair below the X axis stays below 360.
    EXPECT_LT(AnguloVector(P(0, 0), P(1, -1e-9)), 360.0f);

    EXPECT_EQ(DistanciaEntrePuntos(P(1, 2, 3), P(4, 6, 15)), 13.0f);
    EXPECT_EQ(ProductoEscalar(P(1, 2, 3), P(4, -5, 6)), 12.0);

    EsperaPunto(PuntoEnDireccion(P(1, 2, 3), P(1, 2, 3), 5), 1, 2, 3, 0);
    EsperaPunto(PuntoEnDireccion(P(0, 0, 0), P(3, 0, 4), 10), 6, 0, 8, 1e-6);
    EsperaPunto(PuntoPolar(P(1, 1, 7), 2, 90), 1, 3, 0, 1e-12);
}

TEST(Puntos, GiraPuntoAlrededorDe)
{
    EsperaPunto(GiraPuntoAlrededorDe(P(1, 0, 0), P(0, 0, 0), 90), 0, 1, 0, 1e-6);
    // The radius is the 3-D distance and the point's Z is lost.
    EsperaPunto(GiraPuntoAlrededorDe(P(1, 0, 5), P(0, 0, 0), 90), 0, std::sqrt(26.0), 0, 1e-5);
    EsperaPunto(GiraPuntoAlrededorDe(P(1, 0, 5), P(0, 0, 0), 0), 1, 0, 5, 0);
    EsperaPunto(GiraPuntoAlrededorDe(P(3, 1, 0), P(2, 1, 0), 180), 1, 1, 0, 1e-6);
}

TEST(Puntos, EnRectanguloYEnCuadrilatero)
{
    EXPECT_TRUE(PuntoEnRectangulo(P(2, 2), P(0, 0), P(0, 1)));  // corners in any order, edges inside
    EXPECT_TRUE(PuntoEnRectangulo(P(0, 2), P(2, 0), P(1, 1)));
    EXPECT_FALSE(PuntoEnRectangulo(P(2, 2), P(0, 0), P(2.1, 1)));

    TCuadrilatero q;
    q.Dibujado = 1;
    q.Vertices[1] = P(0, 0);
    q.Vertices[2] = P(2, 0);
    q.Vertices[3] = P(2, 2);
    q.Vertices[4] = P(0, 2);
    EXPECT_TRUE(PuntoEnCuadrilatero(q, P(1, 1)));
    EXPECT_TRUE(PuntoEnCuadrilatero(q, P(1.9, 0.1)));
    EXPECT_FALSE(PuntoEnCuadrilatero(q, P(1, 0)));  // on a side
    EXPECT_FALSE(PuntoEnCuadrilatero(q, P(0, 0)));  // on a vertex
    EXPECT_FALSE(PuntoEnCuadrilatero(q, P(3, 1)));
    EXPECT_FALSE(PuntoEnCuadrilatero(q, P(-0.1, 1)));
    q.Dibujado = 0;
    EXPECT_FALSE(PuntoEnCuadrilatero(q, P(1, 1)));

    // The angle at a vertex against the law of cosines: 90° and 180° − 45°.
    EXPECT_NEAR(AnguloEnVertice(P(1, 0), P(0, 0), P(0, 1)), Pi / 2, 1e-6);
    EXPECT_NEAR(AnguloEnVertice(P(1, 0), P(0, 0), P(-1, 1)), 3 * Pi / 4, 1e-6);
}

TEST(Planos, PlanoTresPuntos)
{
    TPlano plano{7, 7, 7, 7};
    EXPECT_EQ(PlanoTresPuntos(P(0, 0, 0), P(1, 1, 1), P(3, 3, 3), plano), 0);
    EXPECT_EQ(plano.A, 7);  // untouched
    EXPECT_EQ(plano.D, 7);

    ASSERT_EQ(PlanoTresPuntos(P(0, 0, 0), P(2, 0, 0), P(0, 2, 0), plano), 1);
    EXPECT_EQ(plano.A, 0);
    EXPECT_EQ(plano.B, 0);
    EXPECT_EQ(plano.C, 1);
    EXPECT_EQ(plano.D, 0);
    EXPECT_EQ(DistanciaPuntoPlano(P(5, -3, 4), plano), 4.0f);
    EXPECT_EQ(DistanciaPuntoPlano(P(5, -3, 4), TPlano{}), 0.0f);

    std::mt19937 g(7);
    std::uniform_real_distribution<double> u(-10, 10);
    for (int i = 0; i < 200; ++i) {
        const TPunto a = P(u(g), u(g), u(g)), b = P(u(g), u(g), u(g)), c = P(u(g), u(g), u(g));
        ASSERT_EQ(PlanoTresPuntos(a, b, c, plano), 1);
        const TPunto n = P(plano.A, plano.B, plano.C);
        for (const TPunto& q : {a, b, c})
            EXPECT_NEAR(plano.A * q.X + plano.B * q.Y + plano.C * q.Z + plano.D, 0.0, 1e-9);
        EXPECT_NEAR(ProductoEscalar(n, b - a), 0.0, 1e-9);
        EXPECT_NEAR(ProductoEscalar(n, c - a), 0.0, 1e-9);
        // Its length is the sine of the angle at the first point.
        const TPunto ab = b - a, ac = c - a;
        const double cosA = ProductoEscalar(ab, ac) / (ab.Modulo() * ac.Modulo());
        EXPECT_NEAR(n.Modulo(), std::sqrt(1 - cosA * cosA), 1e-9);
    }

    TNudo A, B, C, N;
    B.X = 1;
    C.Y = 1;
    AsignaNormalTresPuntos(A, B, C, N);
    EXPECT_EQ(N.X, 0);
    EXPECT_EQ(N.Y, 0);
    EXPECT_EQ(N.Z, 1);
}

// Rodrigues: v cos t + (k × v) sin t + k (k·v)(1 − cos t), about the unit k through A.
TPunto Rodrigues(const TPunto& p, const TPunto& a, const TPunto& c, double grados)
{
    TPunto k = c - a;
    k.Normaliza();
    const TPunto v = p - a;
    const double t = grados * Pi / 180, kv = ProductoEscalar(k, v);
    const TPunto kxv = Cruz(k, v);
    return P(a.X + v.X * std::cos(t) + kxv.X * std::sin(t) + k.X * kv * (1 - std::cos(t)),
             a.Y + v.Y * std::cos(t) + kxv.Y * std::sin(t) + k.Y * kv * (1 - std::cos(t)),
             a.Z + v.Z * std::cos(t) + kxv.Z * std::sin(t) + k.Z * kv * (1 - std::cos(t)));
}

TEST(Rotaciones, AlrededorDeUnaRectaComoRodrigues)
{
    std::mt19937 g(99);
    std::uniform_real_distribution<double> u(-5, 5), ang(-400, 400);
    std::vector<std::pair<TPunto, TPunto>> ejes = {
        {P(0, 0, 0), P(1, 0, 0)},  {P(0, 0, 0), P(-3, 0, 0)}, {P(1, 2, 3), P(1, 5, 3)},
        {P(1, 2, 3), P(1, 2, -1)}, {P(0, 0, 0), P(1, 1, 1)},
    };
    for (int i = 0; i < 100; ++i) ejes.push_back({P(u(g), u(g), u(g)), P(u(g), u(g), u(g))});
    for (const auto& [a, c] : ejes) {
        const TPunto p = P(u(g), u(g), u(g));
        const double t = ang(g);
        const TPunto r = GiraPuntoAlrededorRecta(p, a, c, t);
        const TPunto e = Rodrigues(p, a, c, t);
        EsperaPunto(r, e.X, e.Y, e.Z, 1e-9);
    }
    // About the Z axis through the origin by 90°: X goes to Y.
    EsperaPunto(GiraPuntoAlrededorEje(P(1, 0, 0), P(0, 0, 2), 90), 0, 1, 0, 1e-12);
    // Without an axis the point stays.
    EsperaPunto(GiraPuntoAlrededorRecta(P(1, 2, 3), P(4, 4, 4), P(4, 4, 4), 30), 1, 2, 3, 0);
}

TEST(Rotaciones, AEjesDeBarra)
{
    // Along Z nothing turns; along X and along Y the worked values.
    TPunto p = P(1, 2, 3);
    GiraPuntoAEjesBarra(p, P(0, 0, 0), P(0, 0, 5));
    EsperaPunto(p, 1, 2, 3, 0);
    p = P(1, 2, 3);
    GiraPuntoAEjesBarra(p, P(0, 0, 0), P(4, 0, 0));
    EsperaPunto(p, 3, 2, -1, 1e-6);
    p = P(1, 2, 3);
    GiraPuntoAEjesBarra(p, P(1, 1, 1), P(1, 3, 1));
    EsperaPunto(p, 1, -3, 2, 1e-6);

    // Whatever the bar, lengths are kept (only turns about the origin).
    std::mt19937 g(3);
    std::uniform_real_distribution<double> u(-5, 5);
    for (int i = 0; i < 100; ++i) {
        TPunto q = P(u(g), u(g), u(g));
        const double l = q.Modulo();
        GiraPuntoAEjesBarra(q, P(u(g), u(g), u(g)), P(u(g), u(g), u(g)));
        EXPECT_NEAR(q.Modulo(), l, 1e-5 * (1 + l));
    }

    TNudo n, a, b;
    n.X = 1;
    n.Y = 2;
    n.Z = 3;
    b.X = 4;
    GiraNudoAEjesBarra(n, a, b);
    EXPECT_NEAR(n.X, 3, 1e-6);
    EXPECT_NEAR(n.Y, 2, 1e-6);
    EXPECT_NEAR(n.Z, -1, 1e-6);
}

TEST(Proyeccion, VistasYCaballera)
{
    TPUNTODEVISTA v;
    v.ROTX = v.ROTY = v.ROTZ = 0;
    v.CABALLERA = false;
    TNudo n;
    n.X = 2;
    n.Y = 3;
    n.Z = 7;
    TPunto s;
    ProyectaNudo(&n, s, v);
    EsperaPunto(s, 2, 3, 0, 0);

    // Plan view (turned 90° about X): the model's Z becomes the drawing's Y.
    v.ROTX = 90;
    ProyectaPunto(P(1, 5, 2), s, v);
    EsperaPunto(s, 1, 2, 0, 1e-12);
    // Side view (90° about Y): the model's Z becomes the drawing's X.
    v.ROTX = 0;
    v.ROTY = 90;
    ProyectaPunto(P(1, 5, 2), s, v);
    EsperaPunto(s, 2, 5, 0, 1e-12);
    // Turned 90° about Z: X goes down the drawing's Y.
    v.ROTY = 0;
    v.ROTZ = 90;
    ProyectaPunto(P(1, 0, 0), s, v);
    EsperaPunto(s, 0, -1, 0, 1e-12);

    // Cavalier at 45° with reduction 0.75: depth 1 recedes by 0.75 at 225°.
    v.CABALLERA = true;
    v.ALFA = 45;
    v.REDUCCION = 0.75f;
    ProyectaPunto(P(0, 0, 1), s, v);
    EsperaPunto(s, -0.75 * std::sqrt(0.5), -0.75 * std::sqrt(0.5), 0, 1e-7);
    EXPECT_NEAR(s.X, -0.530, 0.0005);

    plataforma::NotificadorGuion guion;
    plataforma::Notificador* anterior = plataforma::InstalaNotificador(&guion);
    s = P(9, 9, 9);
    ProyectaNudo(nullptr, s, v);
    plataforma::InstalaNotificador(anterior);
    EXPECT_EQ(guion.pitidos, 1);
    EsperaPunto(s, 0, 0, 0, 0);
}

TEST(Barras, ArticulacionYBarrasDelNudo)
{
    TBarra b;
    int i = -1, j = -1;
    b.ARTICULACION = 110001;
    DescomponeArticulacion(b, i, j);
    EXPECT_EQ(i, 110);
    EXPECT_EQ(j, 1);
    b.ARTICULACION = 1;
    DescomponeArticulacion(b, i, j);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 1);

    TTodaLaEstructura E;
    TNudo* n[3];
    for (int k = 0; k < 3; ++k) {
        n[k] = E.AnadeNudo();
        n[k]->X = k;
    }
    n[2]->Y = 1;
    for (auto [a, c] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 0}, std::pair{2, 1}}) {
        TBarra* x = E.AnadeBarra();
        x->NudoI = n[a];
        x->NudoJ = n[c];
    }
    E.Barra(3)->ANULA = 1;
    EXPECT_EQ(BarrasDelNudo(*n[1], E), (std::vector<int>{0, 1}));
    EXPECT_EQ(BarrasDelNudo(*n[2], E), (std::vector<int>{1, 2}));
    EXPECT_EQ(AnguloBarraDesdeNudo(*E.Barra(0), *n[1]), 180.0f);
    EXPECT_EQ(AnguloBarraDesdeNudo(*E.Barra(0), *n[0]), 0.0f);
    EXPECT_NEAR(AnguloBarraDesdeNudo(*E.Barra(2), *n[2]), 180 + std::atan(0.5) * 180 / Pi, 1e-4);
}

// A portal of two columns (CLASE 1) and two rafters (CLASE 2) meeting at a
// ridge above the middle, supported at both feet.
struct Portico {
    TTodaLaEstructura E;
    TNudo* nudos[5];

    // Bars given as (first node, second node, class), in this order.
    explicit Portico(const std::vector<std::tuple<int, int, int>>& barras)
    {
        const double xy[5][2] = {{0, 0}, {0, 5}, {6, 7}, {12, 5}, {12, 0}};
        for (int i = 0; i < 5; ++i) {
            nudos[i] = E.AnadeNudo();
            nudos[i]->X = xy[i][0];
            nudos[i]->Y = xy[i][1];
        }
        nudos[0]->TIPOCOACCION = 111;
        nudos[4]->TIPOCOACCION = 111;
        for (const auto& [a, b, clase] : barras) {
            TBarra* x = E.AnadeBarra();
            x->NudoI = nudos[a];
            x->NudoJ = nudos[b];
            x->CLASE = clase;
        }
    }
};

TEST(Contorno, PorticoADosAguas)
{
    Portico p({{0, 1, 1}, {1, 2, 2}, {2, 3, 2}, {3, 4, 1}});
    std::vector<std::string> lista{"viejo"};
    ASSERT_EQ(RecorreContornoEstructura(p.E, lista, false), 1);
    EXPECT_EQ(lista, (std::vector<std::string>{"0", "1", "2", "3"}));
    ASSERT_EQ(RecorreContornoEstructura(p.E, lista, true), 1);
    EXPECT_EQ(lista, (std::vector<std::string>{"1", "2"}));
    // The caller's structure is not touched.
    for (int i = 0; i < p.E.TotalBarras(); ++i) EXPECT_EQ(p.E.Barra(i)->ANULA, 0);
}

TEST(Contorno, NoDependeDelOrdenNiDelSentidoDeLasBarras)
{
    // Right rafter, left column reversed, right column, left rafter reversed.
    Portico p({{2, 3, 2}, {1, 0, 1}, {4, 3, 1}, {2, 1, 2}});
    std::vector<std::string> lista;
    ASSERT_EQ(RecorreContornoEstructura(p.E, lista, false), 1);
    EXPECT_EQ(lista, (std::vector<std::string>{"1", "3", "0", "2"}));
}

TEST(Contorno, NumerosDeNudoGrandesYBarrasAnuladas)
{
    // Node numbers far above the node count, and a cancelled bar, change nothing.
    Portico p({{0, 1, 1}, {1, 2, 2}, {2, 3, 2}, {3, 4, 1}, {1, 3, 5}});
    for (int i = 0; i < 5; ++i) p.nudos[i]->NUMERO = 100000 + 7 * i;
    p.E.Barra(4)->ANULA = 1;
    std::vector<std::string> lista;
    ASSERT_EQ(RecorreContornoEstructura(p.E, lista, false), 1);
    EXPECT_EQ(lista, (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST(Contorno, SinBarrasNoHayContorno)
{
    TTodaLaEstructura E;
    E.AnadeNudo();
    std::vector<std::string> lista{"queda"};
    EXPECT_EQ(RecorreContornoEstructura(E, lista, false), 0);
    EXPECT_EQ(lista, (std::vector<std::string>{"queda"}));
}

// ---------------------------------------------------------------- hall geometry

// A frame built from node coordinates and bars (first node, second node, class).
std::unique_ptr<TTodaLaEstructura> Marco(const std::vector<std::pair<double, double>>& xy,
                                         const std::vector<std::tuple<int, int, int>>& barras)
{
    auto p = std::make_unique<TTodaLaEstructura>();
    TTodaLaEstructura& E = *p;
    std::vector<TNudo*> n;
    for (const auto& [x, y] : xy) {
        n.push_back(E.AnadeNudo());
        n.back()->X = x;
        n.back()->Y = y;
    }
    n.front()->TIPOCOACCION = 111;
    n.back()->TIPOCOACCION = 111;
    for (const auto& [a, b, clase] : barras) {
        TBarra* x = E.AnadeBarra();
        x->NudoI = n[static_cast<size_t>(a)];
        x->NudoJ = n[static_cast<size_t>(b)];
        x->CLASE = clase;
    }
    return p;
}

TEST(GeometriaNave, PorticosDeReferencia)
{
    // Closed forms: ridge and walls from the coordinates, the pitch atan(2/10) = 11.3099°.
    const double pendiente = std::atan(0.2) * 180 / Pi;
    struct Caso {
        const char* nombre;
        std::unique_ptr<TTodaLaEstructura> E;
        float cumbrera, angulo, paredes, luz;
    };
    Caso casos[] = {
        {"dos aguas", Marco({{0, 0}, {0, 6}, {10, 8}, {20, 6}, {20, 0}}, {{0, 1, 1}, {1, 2, 2}, {2, 3, 2}, {3, 4, 1}}),
         8, static_cast<float>(pendiente), 6, 20},
        // Rafters drawn right to left and columns top down: the ends are ordered per bar.
        {"barras al revés", Marco({{0, 0}, {0, 6}, {10, 8}, {20, 6}, {20, 0}}, {{1, 0, 1}, {2, 1, 2}, {3, 2, 2}, {4, 3, 1}}),
         8, static_cast<float>(pendiente), 6, 20},
        // A monopitch frame on a raised floor: heights from the lowest point, the steeper bar counts.
        {"un agua", Marco({{0, 1}, {0, 5}, {12, 8}, {12, 1}}, {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}}), 7,
         static_cast<float>(std::atan(0.25) * 180 / Pi), 7, 12},
        // Outer posts drawn as class 3 (not columns): the inner column gives the walls.
        {"pilar interior", Marco({{0, 0}, {0, 6}, {10, 8}, {20, 6}, {20, 0}, {10, 0}, {10, 5}},
                                 {{0, 1, 3}, {1, 2, 2}, {2, 3, 2}, {3, 4, 3}, {5, 6, 1}, {6, 2, 3}}),
         8, static_cast<float>(pendiente), 5, 20},
        // No column anywhere: both heights 0, the span and pitch still read.
        {"sin pilares", Marco({{0, 0}, {0, 6}, {10, 8}, {20, 6}, {20, 0}}, {{0, 1, 3}, {1, 2, 2}, {2, 3, 2}, {3, 4, 3}}),
         0, static_cast<float>(pendiente), 0, 20},
    };
    for (Caso& k : casos) {
        TGeometriaNave g;
        ASSERT_TRUE(DaGeometriaNave(*k.E, g)) << k.nombre;
        EXPECT_NEAR(g.AlturaCumbrera, k.cumbrera, 1e-5) << k.nombre;
        EXPECT_NEAR(g.Angulo, k.angulo, 1e-3) << k.nombre;
        EXPECT_NEAR(g.AlturaParedes, k.paredes, 1e-5) << k.nombre;
        EXPECT_NEAR(g.Luz, k.luz, 1e-5) << k.nombre;
    }
    EXPECT_NEAR(pendiente, 11.31, 5e-3);
}

TEST(GeometriaNave, SinContornoAvisaYNoToca)
{
    plataforma::NotificadorGuion guion;
    plataforma::Notificador* previo = plataforma::InstalaNotificador(&guion);
    auto marco = Marco({{0, 0}, {0, 6}, {20, 0}}, {{0, 1, 1}, {1, 2, 2}});
    TTodaLaEstructura& E = *marco;
    for (int i = 0; i < E.TotalBarras(); ++i) E.Barra(i)->ANULA = 1;
    TGeometriaNave g{1, 2, 3, 4};
    EXPECT_FALSE(DaGeometriaNave(E, g));
    plataforma::InstalaNotificador(previo);
    ASSERT_EQ(guion.mostrados.size(), 1u);
    EXPECT_EQ(guion.mostrados[0].texto,
              "Incapaz de determinar el contorno de la cubierta. Probablemente la clase de barra no esté bien asignada");
    EXPECT_EQ(guion.mostrados[0].titulo, "");
    EXPECT_EQ(g.AlturaCumbrera, 1);
    EXPECT_EQ(g.Luz, 4);
}

}  // namespace
