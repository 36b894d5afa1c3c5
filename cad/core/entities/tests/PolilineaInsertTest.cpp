#include "Escena.h"

#include <cmath>
#include <functional>
#include <random>

using namespace cad;
using namespace cad::pruebas;

using Polilinea = Escena;
using Insert = Escena;

namespace {

POLILINEAD PorVertices(std::initializer_list<PUNTO_PLANO> vertices) {
    POLILINEAD p;
    const PUNTO_PLANO* anterior = nullptr;
    for (const auto& v : vertices) {
        if (anterior) p.AnadeSegmento(LINEAD(*anterior, v));
        anterior = &v;
    }
    return p;
}

}  // namespace

TEST_F(Polilinea, ExtremosYVertices) {
    PUNTO_PLANO i, f;
    POLILINEAD uno = PorVertices({{1, 1}, {2, 2}});
    uno.DaExtremoInicial(i), uno.DaExtremoFinal(f);
    EsperaPunto(i, 0, 0), EsperaPunto(f, 0, 0);

    POLILINEAD p = PorVertices({{0, 0}, {1, 0}, {1, 1}});
    p.DaExtremoInicial(i), p.DaExtremoFinal(f);
    EsperaPunto(i, 0, 0), EsperaPunto(f, 1, 1);
    PUNTO_PLANO n;
    EXPECT_EQ(p.SiguienteVertice(f, n), 0);
    EXPECT_EQ(p.SiguienteVertice(i, n), 1);
    EsperaPunto(n, 1, 0);

    POLILINEAD q;  // B→A then B→C
    q.AnadeSegmento(LINEAD({1, 0}, {0, 0}));
    q.AnadeSegmento(LINEAD({1, 0}, {1, 1}));
    q.DaExtremoInicial(i);
    EsperaPunto(i, 0, 0);

    POLILINEAD r;  // A→B, then an arc stored from C to B: the end is B
    r.AnadeSegmento(LINEAD({-1, 1}, {1, 0}));
    ARCOD a;
    a.Centro = {0, 0}, a.Radio = 1, a.AnguloInicial = 90, a.AnguloFinal = 0;
    r.AnadeSegmento(a);
    r.DaExtremoFinal(f);
    EsperaPunto(f, 1, 0);

    r.AnadeSegmento(CIRCULOD());
    r.AnadeSegmento(PUNTOD());
    r.AnadeSegmento(TEXTOD());
    EXPECT_EQ(r.NumeroSegmentos(), 2);
    EXPECT_THROW(r.DaSegmento(2), std::out_of_range);
}

TEST_F(Polilinea, RedondeoEnArcosTangentes) {
    POLILINEAD& s = Almacenada<POLILINEAD>(ALMACENA_ENTIDAD(*std::make_unique<POLILINEAD>(
        PorVertices({{0, 0}, {10, 10}, {20, 0}, {30, 10}}))));
    ASSERT_EQ(REDONDEA_POLILINEA(s), 1);
    EXPECT_EQ(s.Viva, 0);
    auto& r = Almacenada<POLILINEAD>(2);
    ASSERT_EQ(r.NumeroSegmentos(), 2);
    // Through A, B, C: centre (10, 0), radius 10, clockwise over the top.
    const auto& a1 = dynamic_cast<const ARCOD&>(r.DaSegmento(0));
    EsperaPunto(a1.Centro, 10, 0, 1e-8);
    EXPECT_NEAR(a1.Radio, 10, 1e-8);
    EXPECT_FALSE(a1.Antihorario);
    // Leaving C downwards: the centre on the x axis as far from C as from D,
    // (x − 20)² = (x − 30)² + 100 → x = 30; counter-clockwise from 180° to 90°.
    const auto& a2 = dynamic_cast<const ARCOD&>(r.DaSegmento(1));
    EsperaPunto(a2.Centro, 30, 0, 1e-6);
    EXPECT_NEAR(a2.Radio, 10, 1e-6);
    EXPECT_NEAR(a2.AnguloInicial, 180, 1e-6);
    EXPECT_NEAR(a2.AnguloFinal, 90, 1e-6);
    EXPECT_TRUE(a2.Antihorario);

    POLILINEAD dos = PorVertices({{0, 0}, {10, 10}, {20, 0}});
    const int antes = NUMERO_ENTIDADES();
    ASSERT_EQ(REDONDEA_POLILINEA(dos), 1);
    EXPECT_EQ(Almacenada<POLILINEAD>(antes + 1).NumeroSegmentos(), 1);

    // D on the tangent at C (x = 20): no tangent arc reaches it; nothing changes.
    POLILINEAD& t = Almacenada<POLILINEAD>(ALMACENA_ENTIDAD(*std::make_unique<POLILINEAD>(
        PorVertices({{0, 0}, {10, 10}, {20, 0}, {20, -10}}))));
    const int n = NUMERO_ENTIDADES();
    EXPECT_EQ(REDONDEA_POLILINEA(t), 0);
    EXPECT_EQ(t.Viva, 1);
    EXPECT_EQ(NUMERO_ENTIDADES(), n);
    POLILINEAD recta = PorVertices({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(REDONDEA_POLILINEA(recta), 0);
    POLILINEAD cerrada = PorVertices({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    cerrada.Cerrada = 1;
    EXPECT_EQ(REDONDEA_POLILINEA(cerrada), 0);
}

TEST_F(Polilinea, VentanaReferenciasYPartir) {
    POLILINEAD vacia;
    EXPECT_EQ(vacia.EN_VENTANA({-1, -1}, {1, 1}, 0), 0);
    EXPECT_EQ(vacia.EN_VENTANA({-1, -1}, {1, 1}, 1), 0);
    PUNTO_PLANO mn, mx;
    vacia.LIMITES(mn, mx);
    EXPECT_TRUE(LimitesVacios(mn, mx));

    POLILINEAD p = PorVertices({{0, 0}, {4, 0}, {4, 4}});
    PUNTO_PLANO q{9, 9};
    EXPECT_EQ(p.PUNTO_CENTRO(q), 0);
    EsperaPunto(q, 9, 9);
    ARCOD a;
    a.Centro = {4, 6}, a.Radio = 2, a.AnguloInicial = 270, a.AnguloFinal = 90;
    p.AnadeSegmento(a);
    EXPECT_EQ(p.PUNTO_CENTRO(q), 1);
    EsperaPunto(q, 4, 6);
    q = {3.5, 0.4};
    p.PUNTO_FINAL(q);
    EsperaPunto(q, 4, 0);
    q = {1, 1};
    p.PUNTO_MEDIO(q);
    EsperaPunto(q, 2, 0);
    p.LIMITES(mn, mx);
    EsperaPunto(mn, 0, 0);
    EsperaPunto(mx, 6, 8, 1e-5);

    POLILINEAD& cinco = Almacenada<POLILINEAD>(ALMACENA_ENTIDAD(*std::make_unique<POLILINEAD>(
        PorVertices({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}}))));
    servicios.AnadePunto(1.5, 0.5);
    servicios.AnadePunto(3.5, 0.5);
    EXPECT_EQ(cinco.PARTE(), 0);
    EXPECT_EQ(cinco.Viva, 0);
    auto& r = Almacenada<POLILINEAD>(NUMERO_ENTIDADES());
    ASSERT_EQ(r.NumeroSegmentos(), 3);
    EsperaPunto(dynamic_cast<LINEAD&>(r.DaSegmento(2)).Punto1, 4, 0);
    EXPECT_EQ(r.Cerrada, 0);
}

namespace {

// Block "B" (base (1, 1)) with the line (2, 1)–(1, 1); an insert at (10, 0)
// with scales 2 and 3 turned 90°.
struct ConBloque : Escena {
    int bloque = -1;
    void SetUp() override {
        Escena::SetUp();
        bloque = BLOQUES().AnadeBloque({1, 1}, "B", 0);
        LINEAD miembro({2, 1}, {1, 1});
        miembro.Bloque = bloque;
        ALMACENA_ENTIDAD(miembro);
    }
    INSERTD Insercion(PUNTO_PLANO p, int b, float ex = 1, float ey = 1, float r = 0) {
        INSERTD i;
        i.PuntoInsercion = p, i.BloqueInsertado = b, i.EscalaX = ex, i.EscalaY = ey, i.Rotacion = r;
        return i;
    }
};

}  // namespace

using Bloques = ConBloque;

TEST_F(Bloques, ColocacionDeLosMiembros) {
    INSERTD i = Insercion({10, 0}, bloque, 2, 3, 90);
    ListaEntidades lista;
    i.DESCOMPONE(lista);
    ASSERT_EQ(lista.size(), 1u);
    const auto& l = dynamic_cast<const LINEAD&>(*lista[0]);
    EsperaPunto(l.Punto1, 10, 2, 1e-6);
    EsperaPunto(l.Punto2, 10, 0, 1e-6);
    EXPECT_EQ(l.Bloque, bloque);
    PUNTO_PLANO mn, mx;
    i.LIMITES(mn, mx);
    EsperaPunto(mn, 10, 0, 1e-5);
    EsperaPunto(mx, 10, 2, 1e-5);
    EXPECT_EQ(i.EN_VENTANA({9, -1}, {11, 3}, 0), 1);
    EXPECT_EQ(i.EN_VENTANA({9, 1}, {11, 3}, 0), 0);
    EXPECT_EQ(i.EN_VENTANA({9, 1}, {11, 3}, 1), 1);
    PUNTO_PLANO p{10.5, 1.8};
    EXPECT_EQ(i.PUNTO_FINAL(p), 1);
    EsperaPunto(p, 10, 2, 1e-6);
    p = {100, 100};  // nothing in the pick box
    EXPECT_EQ(i.PUNTO_FINAL(p), 0);
    EsperaPunto(p, 100 + 1e10, 100, 1);
}

TEST_F(Bloques, EdicionDeLaInsercion) {
    struct Caso {
        PUNTO_PLANO a, b;
        float ex, ey, rot;
    } casos[] = {{{0, 5}, {10, 5}, 1, -1, -30}, {{5, 0}, {5, 10}, -1, 1, 330}, {{0, 0}, {1, 1}, 1, -1, 60}};
    for (const auto& c : casos) {
        INSERTD i = Insercion({10, 0}, bloque, 1, 1, 30);
        i.SIMETRIA(c.a, c.b);
        EXPECT_EQ(i.EscalaX, c.ex);
        EXPECT_EQ(i.EscalaY, c.ey);
        EXPECT_NEAR(i.Rotacion, c.rot, 1e-5);
    }
    INSERTD e = Insercion({10, 0}, bloque);
    e.ESCALA({10, 0}, 2.0f);
    EsperaPunto(e.PuntoInsercion, 10, 0);
    EXPECT_EQ(e.EscalaX, 2);
    EXPECT_EQ(e.EscalaY, 2);

    INSERTD t = Insercion({0, 0}, bloque, -1, 1, 30);
    t.TRANSFORMA({{0, 0}, {0, 0}, 10.0f, -1.0f, 1.0f});
    EXPECT_EQ(t.EscalaX, 1);
    EXPECT_EQ(t.Rotacion, -20);
    INSERTD u = Insercion({0, 0}, bloque, 1, 1, 30);
    u.TRANSFORMA({{0, 0}, {0, 0}, 10.0f, -1.0f, 1.0f});
    EXPECT_EQ(u.Rotacion, 40);
}

TEST_F(Bloques, ModoSustitutoDesdeElMiembroDeLaCapaUno) {
    CAPAS().AnadeCapa("uno", 200, 1, 1, 1);
    CAPAS().AnadeCapa("insercion", 50, 1, 1, 1);
    const int b = BLOQUES().AnadeBloque({0, 0}, "TRES", 0);
    for (int capa : {0, 1, 0}) {
        LINEAD m({10, 10}, {20, 10 + capa});
        m.Bloque = b, m.Capa = capa;
        ALMACENA_ENTIDAD(m);
    }
    INSERTD i = Insercion({0, 0}, b);
    i.Capa = 2;
    i.REPRESENTA(15);
    EXPECT_EQ(Llamadas("Pluma"), (std::vector<std::string>{"Pluma $0000000F 1 solido copia",
                                                            "Pluma $00000032 1 solido copia"}));
    lienzo.Vacia();
    i.REPRESENTA(-1);
    EXPECT_EQ(Llamadas("Pluma"), (std::vector<std::string>{"Pluma $00000000 1 solido copia",
                                                            "Pluma $000000C8 1 solido copia",
                                                            "Pluma $00000000 1 solido copia"}));
}

TEST_F(Bloques, AnidadosYDefectuosos) {
    // "N" holds an insert of "B" at (5, 0) turned 90°; N inserted at (100, 100)
    // twice as large.
    const int bc = BLOQUES().AnadeBloque({0, 0}, "C", 0);
    LINEAD m({0, 0}, {1, 0});
    m.Bloque = bc;
    ALMACENA_ENTIDAD(m);
    const int n = BLOQUES().AnadeBloque({0, 0}, "N", 0);
    INSERTD interior = Insercion({5, 0}, bc, 1, 1, 90);
    interior.Bloque = n;
    ALMACENA_ENTIDAD(interior);
    INSERTD exterior = Insercion({100, 100}, n, 2, 2, 0);
    // Closed form: (100, 100) + 2·((5, 0) + R90·p): (0, 0) ↦ (110, 100), (1, 0) ↦ (110, 102).
    ListaEntidades lista;
    exterior.DESCOMPONE(lista);
    ASSERT_EQ(lista.size(), 1u);
    EsperaPunto(dynamic_cast<LINEAD&>(*lista[0]).Punto1, 110, 100, 1e-5);
    EsperaPunto(dynamic_cast<LINEAD&>(*lista[0]).Punto2, 110, 102, 1e-5);
    PUNTO_PLANO p{110.2, 101.7};
    EXPECT_EQ(exterior.PUNTO_FINAL(p), 1);
    EsperaPunto(p, 110, 102, 1e-5);
    exterior.REPRESENTA(-1);
    EXPECT_EQ(lienzo.Lineas(), (std::vector<std::string>{"MoveTo 110,500", "Pluma $00000000 1 solido copia",
                                                          "LineTo 110,498"}));

    // A block that inserts itself is visited once; an undefined block gives nothing.
    const int s = BLOQUES().AnadeBloque({0, 0}, "S", 0);
    INSERTD propio = Insercion({1, 1}, s);
    propio.Bloque = s;
    ALMACENA_ENTIDAD(propio);
    LINEAD ms({0, 0}, {3, 0});
    ms.Bloque = s;
    ALMACENA_ENTIDAD(ms);
    INSERTD bucle = Insercion({0, 0}, s);
    lista.clear();
    bucle.DESCOMPONE(lista);
    EXPECT_EQ(lista.size(), 1u);  // its own line; the nested S is already on the way
    PUNTO_PLANO mn, mx;
    bucle.LIMITES(mn, mx);
    EsperaPunto(mx, 3, 0, 1e-6);

    INSERTD sinBloque = Insercion({0, 0}, -1);
    lienzo.Vacia();
    sinBloque.REPRESENTA(-1);
    EXPECT_TRUE(lienzo.Lineas().empty());
    EXPECT_EQ(sinBloque.EN_VENTANA({-1e6, -1e6}, {1e6, 1e6}, 1), 0);
    sinBloque.LIMITES(mn, mx);
    EXPECT_TRUE(LimitesVacios(mn, mx));
    p = {0, 0};
    EXPECT_EQ(sinBloque.PUNTO_CERCANO(p), 0);
    EXPECT_NE(sinBloque.LISTA().find("Bloque  en el punto"), std::string::npos);

    const int vacio = BLOQUES().AnadeBloque({0, 0}, "VACIO", 0);
    INSERTD v = Insercion({0, 0}, vacio);
    EXPECT_EQ(v.EN_VENTANA({1, 1}, {2, 2}, 0), 1);
    EXPECT_EQ(v.EN_VENTANA({1, 1}, {2, 2}, 1), 1);
    v.LIMITES(mn, mx);
    EXPECT_TRUE(LimitesVacios(mn, mx));
    lista.clear();
    v.DESCOMPONE(lista);
    EXPECT_TRUE(lista.empty());
}

namespace cad::pruebas {

// The extents of an insert are those of its exploded members, whatever the
// rotation, scales and nesting.
TEST_F(Bloques, LimitesComoLosMiembrosDescompuestos) {
    CIRCULOD c;
    c.Centro = {3, -2}, c.Radio = 0.75, c.Bloque = bloque;
    ALMACENA_ENTIDAD(c);
    ARCOD a;
    a.Centro = {0, 4}, a.Radio = 2, a.AnguloInicial = 20, a.AnguloFinal = 250, a.Bloque = bloque;
    ALMACENA_ENTIDAD(a);
    const int exterior = BLOQUES().AnadeBloque({0, 0}, "EXT", 0);
    INSERTD anidado = Insercion({5, 5}, bloque, 1.5f, 0.5f, 33);
    anidado.Bloque = exterior;
    ALMACENA_ENTIDAD(anidado);
    LINEAD suelta({-7, 1}, {-2, 8});
    suelta.Bloque = exterior;
    ALMACENA_ENTIDAD(suelta);
    for (float rot : {0.0f, 17.5f, 90.0f, 135.0f, 271.0f})
        for (int b : {bloque, exterior}) {
            INSERTD i = Insercion({100, -40}, b, 2.5f, -1.25f, rot);
            ListaEntidades lista;
            i.DESCOMPONE(lista);
            PUNTO_PLANO mn, mx, emn{1e20, 1e20}, emx{-1e20, -1e20};
            std::function<void(BASE_ENTIDAD&)> Une = [&](BASE_ENTIDAD& e) {
                PUNTO_PLANO a1, a2;
                e.LIMITES(a1, a2);
                emn = {std::min(emn.X, a1.X), std::min(emn.Y, a1.Y)};
                emx = {std::max(emx.X, a2.X), std::max(emx.Y, a2.Y)};
            };
            for (auto& e : lista) Une(*e);
            i.LIMITES(mn, mx);
            EsperaPunto(mn, emn.X, emn.Y, 1e-4);
            EsperaPunto(mx, emx.X, emx.Y, 1e-4);
        }
}

}  // namespace cad::pruebas

namespace cad::pruebas {

namespace {

// Whether the window holds (cruce 0) or meets (cruce 1) the insert, member by
// member: its exploded members, tested one by one.
int PorMiembros(INSERTD& i, const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) {
    ListaEntidades lista;
    i.DESCOMPONE(lista);
    int dentro = 0;
    for (auto& e : lista) dentro += e->EN_VENTANA(w1, w2, cruce);
    return cruce ? dentro > 0 : dentro == static_cast<int>(lista.size());
}

// Block "M" of every kind a block may hold, a tiny circle at its right edge (a
// window's side meets it up to 0.015 units away), and block "N" that inserts M turned
// and halved beside a line and a text of its own.
struct Mezcla : ConBloque {
    int m = -1, n = -1;
    void SetUp() override {
        ConBloque::SetUp();
        m = BLOQUES().AnadeBloque({2, 3}, "M", 0);
        auto Miembro = [&](BASE_ENTIDAD&& e, int b) {
            e.Bloque = b;
            ALMACENA_ENTIDAD(e);
        };
        Miembro(LINEAD({0, 0}, {4, 1}), m);
        CIRCULOD c;
        c.Centro = {20, 2}, c.Radio = 0.001;
        Miembro(std::move(c), m);
        ARCOD a;
        a.Centro = {-3, 1}, a.Radio = 1.5, a.AnguloInicial = 30, a.AnguloFinal = 120;
        Miembro(std::move(a), m);
        Miembro(SOLIDOD({7, 5}, {9, 5}, {7, 6}, {9, 6.5}), m);
        POLILINEAD p = PorVertices({{-6, -2}, {-5, -3}, {-4, -2}});
        ARCOD tramo;
        tramo.Centro = {-3, -2}, tramo.Radio = 1, tramo.AnguloInicial = 180, tramo.AnguloFinal = 360;
        p.AnadeSegmento(tramo);
        Miembro(std::move(p), m);
        TEXTOD t;
        t.Insercion = {1, -4}, t.Altura = 1.5f, t.Angulo = 20, t.FactorAncho = 1.3f;
        t.AsignaMensaje("Hgy_W");
        Miembro(std::move(t), m);
        Miembro(PUNTOD({8, -1}), m);
        n = BLOQUES().AnadeBloque({0, 0}, "N", 0);
        Miembro(Insercion({10, 0}, m, 0.5f, 0.5f, 45), n);
        Miembro(LINEAD({-5, -5}, {-4, -5}), n);
        TEXTOD r;
        r.Insercion = {-8, 4}, r.Altura = 2, r.Angulo = -60;
        r.AsignaMensaje("RÓTULO");
        Miembro(std::move(r), n);
    }
};

}  // namespace

using BloquesMezclados = Mezcla;

// Whatever the placement (turned, mirrored, unequal or tiny scales, nested), a
// window gives the insert the answer its members give one by one.
TEST_F(BloquesMezclados, VentanasComoMiembroAMiembro) {
    struct Colocacion {
        float ex, ey, rot;
    } colocaciones[] = {{1, 1, 0}, {2, 2, 33}, {-1, 1, 90}, {1, -1, 200}, {1.5f, 0.5f, 200},
                        {-2, -0.7f, 10}, {0.01f, 0.01f, 0}, {-3, -3, 271}};
    std::mt19937 azar(63);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int unos = 0, ceros = 0;
    for (int b : {m, n})
        for (const Colocacion& c : colocaciones) {
            INSERTD i = Insercion({100, -40}, b, c.ex, c.ey, c.rot);
            PUNTO_PLANO mn, mx;
            i.LIMITES(mn, mx);
            for (int k = 0; k < 600; ++k) {
                const double x = mn.X - 2 + u(azar) * (mx.X - mn.X + 4), y = mn.Y - 2 + u(azar) * (mx.Y - mn.Y + 4);
                const double lado = std::pow(10.0, -3 + 4 * u(azar));
                const PUNTO_PLANO w1{x, y}, w2{x + lado, y + lado * (0.5 + u(azar))};
                for (int cruce : {1, 0}) {
                    const int r = i.EN_VENTANA(w1, w2, cruce);
                    ASSERT_EQ(r, PorMiembros(i, w1, w2, cruce))
                        << "bloque " << b << " escalas " << c.ex << ", " << c.ey << " giro " << c.rot << " ventana ("
                        << w1.X << ", " << w1.Y << ")-(" << w2.X << ", " << w2.Y << ") cruce " << cruce;
                    (r ? unos : ceros) += 1;
                }
            }
        }
    EXPECT_GT(unos, 500);
    EXPECT_GT(ceros, 500);

    // A pick box 0.012 clear of the tiny circle at the block's right edge,
    // placed as is, still meets it.
    INSERTD i = Insercion({2, 3}, m);
    const PUNTO_PLANO w1{20.012, 1.5}, w2{21, 2.5};
    ListaEntidades lista;
    i.DESCOMPONE(lista);
    EXPECT_EQ(lista[1]->EN_VENTANA(w1, w2, 1), 1);
    EXPECT_EQ(i.EN_VENTANA(w1, w2, 1), 1);

    // Under unequal scales a circle stays a circle, scaled by the X scale: its
    // top lies above where the block's box, stretched, would end.
    const int redondo = BLOQUES().AnadeBloque({0, 0}, "REDONDO", 0);
    CIRCULOD c;
    c.Centro = {0, 0}, c.Radio = 1, c.Bloque = redondo;
    ALMACENA_ENTIDAD(c);
    INSERTD achatado = Insercion({50, 50}, redondo, 2, 0.5f, 0);
    EXPECT_EQ(achatado.EN_VENTANA({49.9, 51.95}, {50.1, 52.05}, 1), 1);
    EXPECT_EQ(achatado.EN_VENTANA({49.9, 52.05}, {50.1, 52.15}, 1), 0);
}

// The box follows the members: a new member, a member changed in place (with
// the notice every such command gives) and a drawing read in place of this one.
TEST_F(Bloques, LaCajaDelBloqueSigueASusMiembros) {
    INSERTD i = Insercion({10, 0}, bloque);  // the member at (10, 0)–(11, 0)
    const PUNTO_PLANO a1{10.4, -0.1}, a2{10.6, 0.1}, b1{10.4, 4.9}, b2{10.6, 5.1}, c1{29.9, 19.9}, c2{30.1, 20.1};
    EXPECT_EQ(i.EN_VENTANA(a1, a2, 1), 1);
    EXPECT_EQ(i.EN_VENTANA(b1, b2, 1), 0);
    LINEAD nueva({1.5, 5.5}, {1.5, 6.5});
    nueva.Bloque = bloque;
    ALMACENA_ENTIDAD(nueva);
    EXPECT_EQ(i.EN_VENTANA(b1, b2, 1), 1);
    EXPECT_EQ(i.EN_VENTANA(c1, c2, 1), 0);
    auto& l = Almacenada<LINEAD>(NUMERO_ENTIDADES());
    l.Punto1 = {21, 21}, l.Punto2 = {20, 20};
    DibujoActual().BloquesCambiados();
    EXPECT_EQ(i.EN_VENTANA(c1, c2, 1), 1);
    EXPECT_EQ(i.EN_VENTANA(b1, b2, 1), 0);
    // Another drawing whose block 0 holds only a line at (0, 30) from its base.
    auto propio = CambiaDibujo(std::make_unique<DIBUJO>());
    const int otro = BLOQUES().AnadeBloque({0, 0}, "OTRO", 0);
    LINEAD alta({0, 30}, {1, 30});
    alta.Bloque = otro;
    ALMACENA_ENTIDAD(alta);
    EXPECT_EQ(i.EN_VENTANA(a1, a2, 1), 0);
    EXPECT_EQ(i.EN_VENTANA({10.4, 29.9}, {10.6, 30.1}, 1), 1);
    CambiaDibujo(std::move(propio));
    EXPECT_EQ(i.EN_VENTANA(a1, a2, 1), 1);

    // A placement or a member that is not a number decides nothing by the box.
    LINEAD rara({std::nan(""), 0}, {1, 1});
    rara.Bloque = bloque;
    for (int paso = 0; paso < 2; ++paso) {
        INSERTD n = Insercion({10, 0}, bloque, 1, 1, paso == 0 ? std::nanf("") : 0.0f);
        for (const PUNTO_PLANO& w : {PUNTO_PLANO{-50, -50}, PUNTO_PLANO{10.4, -0.1}, PUNTO_PLANO{1e5, 3}})
            for (int cruce : {1, 0}) {
                const PUNTO_PLANO w2{w.X + 0.2, w.Y + 0.2};
                EXPECT_EQ(n.EN_VENTANA(w, w2, cruce), PorMiembros(n, w, w2, cruce)) << paso << " " << w.X;
            }
        if (paso == 0) ALMACENA_ENTIDAD(rara);
    }
}

}  // namespace cad::pruebas
