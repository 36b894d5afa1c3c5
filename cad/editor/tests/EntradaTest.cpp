// Point input (typed, picked, ortho, object snaps), distance and angle input,
// and the text prompt, driven through the real window.
#include "cad/editor/tests/ArnesQuillar.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace cad;
using namespace pruebas;

namespace {

struct Pedido {
    int respuesta;
    PUNTO_PLANO punto;
};

Pedido Pide(const PUNTO_PLANO* base = nullptr) {
    Pedido p{};
    p.respuesta = PIDE_PUNTO("Punto :", p.punto, base, 1);
    return p;
}

// The world point of a pixel, without the snap step.
PUNTO_PLANO Mundo(double x, double y) {
    PUNTO_PLANO p{x, y};
    return PANTALLA_A_MUNDO(p, 1);
}

}  // namespace

TEST(PuntoTecleado, CoordenadasAbsolutasRelativasYPolares) {
    ArnesQuillar a;
    struct Caso {
        std::string teclas;
        PUNTO_PLANO ultimo;
        PUNTO_PLANO esperado;
    } casos[] = {
        {"10,5 ", {0, 0}, {10, 5}},
        {"r10,5\r", {1, 2}, {11, 7}},
        {"10<90 ", {0, 0}, {0, 10}},
        {"R10<0 ", {3, 4}, {13, 4}},
        {"<45 ", {7, 7}, {0, 0}},
        {"R ", {-2, 8}, {-2, 8}},
        {"123456.789,0 ", {0, 0}, {123456.7890625, 0}},
        {"2.5,-1e1 ", {0, 0}, {2.5, -10}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        QUILLAR().UltimoPunto = c.ultimo;
        a.Teclas(c.teclas);
        const Pedido p = Pide();
        EXPECT_EQ(p.respuesta, 1);
        EXPECT_NEAR(p.punto.X, c.esperado.X, 1e-6);
        EXPECT_NEAR(p.punto.Y, c.esperado.Y, 1e-6);
        EXPECT_EQ(QUILLAR().UltimoPunto, p.punto);
    }
    // Typed numbers are single precision: exactly the nearest 32-bit value.
    a.Teclas("123456.789,0 ");
    EXPECT_EQ(Pide().punto.X, 123456.7890625);
}

TEST(PuntoTecleado, LaComaDecimalDelUsuarioNoCambiaLaLectura) {
    ArnesQuillar a;
    const std::string anterior = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "es_ES.utf8")) GTEST_SKIP() << "sin locale es_ES";
    a.Teclas("10.5,3 ");
    const Pedido p = Pide();
    std::setlocale(LC_ALL, anterior.c_str());
    EXPECT_EQ(p.respuesta, 1);
    EXPECT_EQ(p.punto.X, 10.5);
    EXPECT_EQ(p.punto.Y, 3.0);
}

TEST(PuntoTecleado, RespuestasNoValidasPreguntanOTerminan) {
    ArnesQuillar a;
    // A single number, an abbreviated keyword, a word: asked again.
    a.Teclas("5 ").Teclas("FIN ").Teclas("hola ").Teclas("PERPENDICULAR ").Teclas("1,2 ");
    Pedido p = Pide();
    EXPECT_EQ(p.respuesta, 1);
    EXPECT_EQ(p.punto, (PUNTO_PLANO{1, 2}));
    EXPECT_TRUE(a.guion.empty());
    // Enter alone, Escape, a click after text: no point.
    for (int caso = 0; caso < 3; ++caso) {
        SCOPED_TRACE(caso);
        if (caso == 0) a.Teclas("\r");
        if (caso == 1) a.Teclas("4,4").Teclas("\xFF");
        if (caso == 2) a.Teclas("4,4").Designa(50, 50);
        p = Pide();
        EXPECT_EQ(p.respuesta, 0);
        EXPECT_EQ(p.punto, (PUNTO_PLANO{1e20, 1e20}));
        EXPECT_EQ(a.Etiqueta(1), "Punto no v\xE1lido");
        EXPECT_EQ(QUILLAR().UltimoPunto, (PUNTO_PLANO{1, 2}));
    }
    // A reply longer than its room keeps its first 94 characters.
    a.Teclas("1," + std::string(120, '0') + "5 ");
    p = Pide();
    EXPECT_EQ(p.respuesta, 1);
    EXPECT_EQ(p.punto, (PUNTO_PLANO{1, 0}));  // the 5 was dropped with the rest
}

TEST(PuntoDesignado, SaltoYOrto) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()});
    // A click: the pixel's world point, rounded down to the step when it is on.
    const QPoint pixel = ArnesQuillar::Pixel({33.3, 47.7});
    EDITOR().Area.saltoActivo = 1, EDITOR().Area.valorSalto = 10.0f;
    a.Designa(33.3, 47.7);
    Pedido p = Pide();
    EXPECT_EQ(p.respuesta, 1);
    EXPECT_EQ(p.punto, (PUNTO_PLANO{30, 40}));
    // Snap on with a step of 0 snaps nothing.
    EDITOR().Area.valorSalto = 0.0f;
    a.Designa(33.3, 47.7);
    p = Pide();
    const PUNTO_PLANO sinSalto = Mundo(pixel.x(), pixel.y());
    EXPECT_EQ(p.punto, sinSalto);
    EDITOR().Area.saltoActivo = 0;
    // Ortho from a base: 30 pixels right and 10 up gives the horizontal; a tie the vertical.
    QUILLAR().OrtoActivo = 1;
    const PUNTO_PLANO base{50, 50};
    const QPoint b = ArnesQuillar::Pixel(base);
    struct Caso {
        int dx, dy;
        bool horizontal;
    } casos[] = {{30, -10, true}, {-5, 40, false}, {20, -20, false}};
    for (const Caso& c : casos) {
        const PUNTO_PLANO m = Mundo(b.x() + c.dx, b.y() + c.dy);
        a.Designa(m.X, m.Y);
        p = Pide(&base);
        if (c.horizontal) EXPECT_EQ(p.punto.Y, base.Y) << c.dx;
        else EXPECT_EQ(p.punto.X, base.X) << c.dx;
    }
    QUILLAR().OrtoActivo = 0;
}

TEST(PuntoDesignado, ReferenciasAObjetos) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()});
    // The square 10..90, the circle (50, 50) r 20 and the point (30, 70).
    const PUNTO_PLANO base{50, 30};
    struct Caso {
        std::string palabra;
        PUNTO_PLANO designado;
        PUNTO_PLANO esperado;
        double tolerancia;
    } casos[] = {
        {"FINAL ", {87, 10}, {90, 10}, 1e-9},
        {"final ", {10, 13}, {10, 10}, 1e-9},
        {"CERCA ", {40, 10.2}, {40, 10}, 0.3},
        {"MEDIO ", {30, 10}, {50, 10}, 1e-9},
        {"CENTRO ", {70, 50}, {50, 50}, 1e-9},
        {"INTERSECCION ", {10.2, 89.8}, {10, 90}, 1e-9},
        {"PERPENDICULAR ", {90, 70}, {90, 30}, 1e-6},
        {"PTO ", {30.1, 70.1}, {30, 70}, 1e-9},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.palabra);
        a.Teclas(c.palabra).Designa(c.designado.X, c.designado.Y);
        const Pedido p = Pide(&base);
        EXPECT_EQ(p.respuesta, 1);
        EXPECT_NEAR(p.punto.X, c.esperado.X, c.tolerancia);
        EXPECT_NEAR(p.punto.Y, c.esperado.Y, c.tolerancia);
        EXPECT_TRUE(a.guion.empty());
    }
    // Tangent from (50, 0): on the circle, at right angles to the radius.
    const PUNTO_PLANO desde{50, 0};
    a.Teclas("TANGENTE ").Designa(68, 42);
    Pedido t = Pide(&desde);
    ASSERT_EQ(t.respuesta, 1);
    EXPECT_NEAR(DISTANCIA_PUNTOS(t.punto, {50, 50}), 20.0, 1e-6);
    EXPECT_NEAR(PRODUCTO_ESCALAR(desde, t.punto, {50, 50}, t.punto, 1), 0.0, 1e-6);
    // A snap that finds nothing (a line has no insertion point, an empty
    // place) is asked again; without a base point PERPENDICULAR is no keyword.
    a.Teclas("INSERCION ").Designa(40, 10).Teclas("CENTRO ").Designa(150, 150).Teclas("\r").Teclas("1,1 ");
    t = Pide();
    EXPECT_EQ(t.respuesta, 1);
    EXPECT_EQ(t.punto, (PUNTO_PLANO{1, 1}));
    EXPECT_TRUE(a.guion.empty());
}

TEST(PuntoDesignado, InterseccionDeLineasProlongadasYDeLineaYCirculo) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()});
    LINEAD l1({20, 30}, {25.8, 30}), l2({26.2, 29.5}, {26.2, 20}), l3({25, 50}, {40, 50}), l4({71, 50}, {80, 50});
    ALMACENA_ENTIDAD(l1), ALMACENA_ENTIDAD(l2), ALMACENA_ENTIDAD(l3), ALMACENA_ENTIDAD(l4);
    // Two lines that do not reach each other give the crossing of their extensions.
    a.Teclas("INTERSECCION ").Designa(26, 29.8);
    Pedido p = Pide();
    ASSERT_EQ(p.respuesta, 1);
    EXPECT_NEAR(p.punto.X, 26.2, 1e-6);
    EXPECT_NEAR(p.punto.Y, 30, 1e-9);
    // A line across the circle meets it; one that stops short of it does not.
    a.Teclas("INTERSECCION ").Designa(30.3, 50);
    p = Pide();
    ASSERT_EQ(p.respuesta, 1);
    EXPECT_NEAR(p.punto.X, 30, 1e-6);
    EXPECT_NEAR(p.punto.Y, 50, 1e-6);
    a.Teclas("INTERSECCION ").Designa(70.5, 50).Teclas("\xFF");
    EXPECT_EQ(Pide().respuesta, 0);
}

TEST(DistanciaAngulo, ValoresTecleadosYDesignados) {
    ArnesQuillar a;
    const PUNTO_PLANO base{5, 5};
    struct Caso {
        std::string teclas;
        bool conBase;
        int clase;
        float porDefecto;
        float esperado;
    } casos[] = {
        {"10 ", true, 1, 0, 10},    {"450 ", true, 2, 0, 90}, {"-90 ", true, 2, 0, 270},
        {"450 ", false, 2, 0, 450}, {"\r", false, 1, 2.5f, 2.5f}, {"FINAL ", false, 1, 3, 0},
        {"\r", false, 1, 1.23456789f, 1.23457f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas + std::to_string(c.clase));
        a.Teclas(c.teclas);
        float v = -1;
        EXPECT_FALSE(PIDE_DISTANCIA_ANGULO(v, c.conBase ? &base : nullptr, c.clase, c.porDefecto, nullptr));
        EXPECT_NEAR(v, c.esperado, 1e-4);
    }
    // A negative distance is refused: silently without a base, with a message with one.
    a.Teclas("-3 ").Teclas("4 ");
    float v = 0;
    EXPECT_FALSE(PIDE_DISTANCIA_ANGULO(v, nullptr, 1, 0, nullptr));
    EXPECT_EQ(v, 4.0f);
    a.Teclas("-3 ").Teclas("\xFF");
    EXPECT_TRUE(PIDE_DISTANCIA_ANGULO(v, &base, 1, 0, nullptr));
    EXPECT_EQ(a.Etiqueta(1), "Distancia no v\xE1lida");
    // Two clicks: the distance between them; with ortho at 45 degrees the vertical.
    a.Designa(10, 10).Designa(40, 50);
    EXPECT_FALSE(PIDE_DISTANCIA_ANGULO(v, nullptr, 1, 0, nullptr));
    EXPECT_NEAR(v, 50.0f, 0.5f);
    QUILLAR().OrtoActivo = 1;
    const QPoint b = ArnesQuillar::Pixel(base);
    const PUNTO_PLANO m = Mundo(b.x() + 40, b.y() - 40);
    a.Designa(m.X, m.Y);
    EXPECT_FALSE(PIDE_DISTANCIA_ANGULO(v, &base, 2, 0, nullptr));
    EXPECT_NEAR(v, 90.0f, 1e-4);
    QUILLAR().OrtoActivo = 0;
}

TEST(TextoPedido, ModosPorDefectoBorradoYCancelacion) {
    ArnesQuillar a;
    struct Caso {
        std::vector<std::string> teclas;
        std::string inicial;
        int modo;
        std::string esperado;
        int cancelado;
    } casos[] = {
        {{"abc "}, "", 0, "ABC", 0},
        {{"a b\r"}, "", 1, "a b", 0},
        {{"\r"}, "SI", 0, "SI", 0},
        {{"\b\bx\r"}, "", 0, "X", 0},
        {{"ab", "\xFF"}, "SI", 0, "", 1},
        {{"\xF1o "}, "", 0, "\xD1O", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        for (const std::string& t : c.teclas) a.Teclas(t);
        std::string r = c.inicial;
        EXPECT_EQ(PIDE_TEXTO(r, "Texto :", c.modo), c.cancelado);
        EXPECT_EQ(r, c.esperado);
        EXPECT_FALSE(QUILLAR().EntradaActiva);
    }
    // The right button is Enter.
    a.Teclas("si").Designa(10, 10, 1);
    std::string r;
    PIDE_TEXTO(r, "Texto :", 0);
    EXPECT_EQ(r, "SI");
    // A reply keeps its first 255 characters.
    a.Teclas(std::string(300, 'z') + "\r");
    r.clear();
    PIDE_TEXTO(r, "Texto :", 1);
    EXPECT_EQ(r.size(), 255u);
}

TEST(Utilidades, TextosYNumeros) {
    std::string t = "3.5,2";
    EXPECT_EQ(EXTRAE_REAL(t), 3.5);
    EXPECT_EQ(EXTRAE_REAL(t), 2.0);
    EXPECT_EQ(t, "");
    t = "7";
    EXPECT_EQ(EXTRAE_REAL(t), 7.0);
    EXPECT_EQ(t, "");
    t = "x,2";
    EXPECT_EQ(EXTRAE_REAL(t), 0.0);
    EXPECT_EQ(t, "2\n");
    const std::pair<std::string, std::string> blancos[] = {{"  AB  ", "AB"}, {"   ", ""}, {"A B", "A B"}};
    for (auto [entrada, salida] : blancos) {
        QUITA_BLANCOS(entrada);
        EXPECT_EQ(entrada, salida);
    }
    const std::pair<std::string, double> reales[] = {{"12,5", 12.5}, {"3.25\nmas", 3.25}, {"", 0.0}, {" -4e2x", -400.0}};
    for (const auto& [texto, valor] : reales) EXPECT_EQ(REAL_DE_TEXTO(texto), valor) << texto;
    EXPECT_EQ(POSICION_SUBCADENA("ABCABC", "CA"), 2);
    EXPECT_EQ(POSICION_SUBCADENA("ABC", "X"), -1);
    std::string b = "ABCDEF";
    BORRA_CARACTERES(b, 1, 2);
    EXPECT_EQ(b, "ADEF");
}

TEST(Utilidades, GuardasAnidadasRestauranElValorExterior) {
    ReiniciaQuillar();
    QUILLAR().OrtoActivo = 1;
    EDITOR().DibujoPasoAPaso = true;
    {
        TPreservaOrto o1;
        TPreservaFases f1;
        EXPECT_EQ(QUILLAR().OrtoActivo, 0);
        QUILLAR().OrtoActivo = 1;
        {
            TPreservaOrto o2;
            EXPECT_EQ(QUILLAR().OrtoActivo, 0);
        }
        EXPECT_EQ(QUILLAR().OrtoActivo, 1);
        EXPECT_FALSE(EDITOR().DibujoPasoAPaso);
    }
    EXPECT_EQ(QUILLAR().OrtoActivo, 1);
    EXPECT_TRUE(EDITOR().DibujoPasoAPaso);
}
