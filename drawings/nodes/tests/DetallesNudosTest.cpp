#include "drawings/nodes/DetallesNudos.h"
#include "drawings/nodes/LecturaNudos.h"
#include "drawings/nodes/tests/SalidaRegistrada.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

using namespace DetallesNudos;
using namespace DetallesNudos::pruebas;

namespace {

// Options as the drawing settings file gives them.
const CapasNudos kCapas{"TEXTO", "RAYADO"};

RegistroPlacaNudo Placa(int nudo, bool articulada, float nt = 0) {
    RegistroPlacaNudo p;
    p.Nudo = nudo;
    p.Articulada = articulada ? 1 : 0;
    p.Ancho = 0.35f;
    p.Largo = 0.45f;
    p.Espesor = 0.02f;
    p.Cartela1 = 0.15f;                 // stiffener or lug height
    p.Cartela2 = articulada ? 0.04f : 0.01f;  // stiffener thickness or pin diameter
    p.AnclajesPrincipales = 2;
    p.DiametroPrincipal = 0.02f;
    p.LargoPrincipal = 0.6f;
    p.AnclajesTransversales = nt;
    p.DiametroTransversal = 0.016f;
    p.LargoTransversal = 0.4f;
    return p;
}

// A column standing on node 0 at the origin, 4 m high, on one plate.
DatosNudos Basa(bool articulada, float nt = 0) {
    DatosNudos d;
    d.FijaPunto(0, Pt(0, 0));
    d.FijaPunto(1, Pt(0, 4));
    d.barras.Graba(0, Barra(0, 1, Pt(0, 0), Pt(0, 4), 1, "IPE 300"));
    d.placas.push_back(Placa(0, articulada, nt));
    return d;
}

struct Dibujo {
    SalidaRegistrada s;
    DatosNudos d;
    ContextoNudos x{s, kCapas, d};
    explicit Dibujo(DatosNudos datos) : d(std::move(datos)) {}
};

TPunto Espejo(TPunto p) { return Pt(-p.X, p.Y); }

}  // namespace

// ------------------------------------------------------------ fixed base

TEST(BasaEmpotrada, PilarVertical) {
    Dibujo b(Basa(false));
    DibujaBasaEmpotrada(b.x, {{0, 1}}, Pt(0, 0));
    EXPECT_EQ(b.s.Cuenta("LINE", "DIBUJO"), 38);
    EXPECT_EQ(b.s.Cuenta("ARC", "DIBUJO"), 4);
    EXPECT_EQ(b.s.Cuenta("LINE", "RAYADO"), 12);
    EXPECT_EQ(b.s.e.size(), 54u);
    const auto& e = b.s.e;
    EXPECT_TRUE(HayLinea(e, Pt(-0.225, 0.07), Pt(0.225, 0.07)));     // plate top
    EXPECT_TRUE(HayLinea(e, Pt(-0.15, 2), Pt(-0.15, 0.22)));          // column face to the stiffener top
    EXPECT_TRUE(HayLinea(e, Pt(-0.185, 0.1866), Pt(-0.165, 0.1866))); // first rod's top, 2·D1 inside
    EXPECT_TRUE(HayLinea(e, Pt(-0.235, 0.0), Pt(-0.23, 0.05)));       // grout edge
    // With no transverse anchors the base is symmetric about the column's axis.
    for (const Entidad& x : e) {
        if (x.tipo == "LINE") {
            EXPECT_TRUE(HayLinea(e, Espejo(x.a), Espejo(x.b))) << x.a.X << "," << x.a.Y << " " << x.b.X << "," << x.b.Y;
        }
        if (x.tipo == "ARC") {
            EXPECT_TRUE(std::any_of(e.begin(), e.end(), [&](const Entidad& y) {
                return y.tipo == "ARC" && Cerca(y.a, Espejo(x.a)) && std::fabs(y.radio - x.radio) < 1e-6;
            }));
        }
    }
}

TEST(BasaEmpotrada, CubrejuntasYAnclajeIntermedio) {
    DatosNudos d = Basa(false, 1);
    RegistroBarraNudo c = d.barras.Lee(0);
    c.LPLATAB[1] = 0.5f;
    c.EPLATAB[1] = 0.01f;
    d.barras.Graba(0, c);
    Dibujo b(std::move(d));
    DibujaBasaEmpotrada(b.x, {{0, 1}}, Pt(0, 0));
    EXPECT_EQ(b.s.Cuenta("LINE", "DIBUJO"), 38 + 4 + 11);
    EXPECT_EQ(b.s.Cuenta("LINE", "RAYADO"), 12 + 2);
    EXPECT_EQ(b.s.Cuenta("ARC"), 6);
    // The cover plate, 10 mm outside the flange, from 0.5 above... the base (l/2 − Lc = 1.5 from mid-height).
    EXPECT_TRUE(HayLinea(b.s.e, Pt(-0.16, 0.22), Pt(-0.16, 0.5)));
    // The transverse rod midway between the main ones (left edges at −0.185 and 0.175), with its own diameter.
    const double y = 0.07 + 2.33 * 0.016 + 0.07;
    EXPECT_TRUE(HayLinea(b.s.e, Pt(-0.005, y), Pt(0.011, y), 1e-6));
}

TEST(BasaEmpotrada, PilarHorizontalNoSeDibuja) {
    DatosNudos d = Basa(false);
    d.barras.Graba(0, Barra(0, 1, Pt(0, 0), Pt(4, 0), 1, "IPE 300"));
    Dibujo b(std::move(d));
    DibujaBasaEmpotrada(b.x, {{0, 1}}, Pt(0, 0));
    EXPECT_TRUE(b.s.e.empty());
    ASSERT_EQ(b.x.avisos.size(), 1u);
    EXPECT_EQ(b.x.avisos[0], "La basa del nudo 0 no se dibuja: su pilar (barra 0) es horizontal.");
}

TEST(BasaEmpotrada, PilarInclinadoDesplazaLaPlaca) {
    DatosNudos d = Basa(false);
    d.barras.Graba(0, Barra(0, 1, Pt(0, 0), Pt(2, 4), 1, "IPE 300"));
    Dibujo b(std::move(d));
    DibujaBasaEmpotrada(b.x, {{0, 1}}, Pt(0, 0));
    // a = 243.43°: the plate moves by −e·cos a = (0.07/|sin a|)·|cos a| = 0.035 along +X.
    EXPECT_TRUE(HayLinea(b.s.e, Pt(-0.225 + 0.035, 0.07), Pt(0.225 + 0.035, 0.07), 1e-5));
}

// ------------------------------------------------------------ pinned base

TEST(BasaArticulada, AnclajesSegunNt) {
    const struct { float nt; int anclajes; } casos[] = {{0, 2}, {1, 3}, {0.9999999f, 3}, {0.998f, 2}, {2, 4}};
    for (const auto& c : casos) {
        Dibujo b(Basa(true, c.nt));
        DibujaBasaArticulada(b.x, {{0, 1}}, 1, Pt(0, 0));
        EXPECT_EQ(b.s.Cuenta("LINE", "DIBUJO"), 23 + 11 * c.anclajes) << c.nt;
        EXPECT_EQ(b.s.Cuenta("ARC"), 2 + 2 * c.anclajes) << c.nt;
        EXPECT_EQ(b.s.Cuenta("CIRCLE"), 1);
        EXPECT_EQ(b.s.Cuenta("LINE", "RAYADO"), 11);
    }
}

TEST(BasaArticulada, PasadorYOrejetas) {
    Dibujo b(Basa(true));
    DibujaBasaArticulada(b.x, {{0, 1}}, 1, Pt(0, 0));
    const auto c = b.s.De("CIRCLE");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(Cerca(c[0].a, Pt(0, 3 * 0.04 + 0.02 + 0.05)));
    EXPECT_FLOAT_EQ(c[0].radio, 0.02f);
    // The lower lug's arc springs from the plate top at ±5.5d·cos θ, about 5.2° to 174.8°.
    const auto a = b.s.De("ARC");
    const double arranque = std::atan(0.5 / (5.5 * std::cos(std::atan(1.0 / 11)))) * 180 / M_PI;  // 5.22°
    EXPECT_NEAR(a[0].inicio, arranque, 1e-3);
    EXPECT_NEAR(a[0].fin, 180 - arranque, 1e-3);
    EXPECT_TRUE(Cerca(a[0].a, Pt(0, 0.19 - 0.14)));
    // Upper lug hangs from the column with its rounded end around the pin: −75° about 270.
    EXPECT_NEAR(a[1].inicio, 195, 1e-3);
    EXPECT_NEAR(a[1].fin, 345, 1e-3);
    // The plate on its 0.05 grout bed.
    EXPECT_TRUE(HayLinea(b.s.e, Pt(-0.225, 0.05), Pt(0.225, 0.05)));
}

TEST(BasaArticulada, DosPilaresEnElNudo) {
    DatosNudos d = Basa(true);
    d.barras.Graba(1, Barra(0, 2, Pt(0, 0), Pt(-1, 4), 1, "IPE 300"));
    Dibujo b(std::move(d));
    DibujaBasaArticulada(b.x, {{0, 1}, {1, 1}}, 2, Pt(0, 0));
    EXPECT_EQ(b.s.Cuenta("LINE", "DIBUJO"), 45 + 4);
}

// ------------------------------------------------------------ knee

namespace {
// Column 0 from (0,0) up to the knee at (0,6), beam 1 from the knee to (6,6).
DatosNudos Esquina(float L, float W) {
    DatosNudos d;
    d.barras.Graba(0, Barra(0, 1, Pt(0, 0), Pt(0, 6), 1, "IPE 300"));
    RegistroBarraNudo v = Barra(1, 2, Pt(0, 6), Pt(6, 6), 2, "IPE 330", 0.33f, 0.0115f);
    v.TIREF[1] = 2;
    v.LPLATAB[1] = L;
    v.APLATAB[1] = W;
    v.EPLATAB[1] = 0.01f;
    d.barras.Graba(1, v);
    return d;
}
}  // namespace

TEST(NudoEsquina, ConCartelaSinCartelaYOrdenDeLaLista) {
    Dibujo b(Esquina(0.4f, 0.3f));
    ListaExtremos l{{0, 2}, {1, 1}};
    DibujaNudoEsquina(b.x, l, Pt(0, 6));
    EXPECT_EQ(b.s.Cuenta("LINE", "DIBUJO"), 18);
    EXPECT_EQ(b.s.e.size(), 18u);
    // Haunch: C where the bottom flange's inner face meets the near column face,
    // K1 0.4 along the beam, K2 0.3 down the column.
    const TPunto C = Pt(0.15, 6 - 0.165 + 0.0115), K1 = Pt(0.55, C.Y), K2 = Pt(0.15, C.Y - 0.3);
    EXPECT_TRUE(HayLinea(b.s.e, K1, C, 1e-5));
    EXPECT_TRUE(HayLinea(b.s.e, K1, K2, 1e-5));
    // The top flange carried over to the column's far face (x = −0.15) and closed there.
    EXPECT_TRUE(HayLinea(b.s.e, Pt(-0.15, 6.165), Pt(-0.15, 6.165 - 0.0115), 1e-5));
    // Column faces end under the beam's top flange.
    EXPECT_TRUE(HayLinea(b.s.e, Pt(0.15, 3), Pt(0.15, 6.165 - 0.0115), 1e-5));
    // The haunch flange 0.05 from K1–K2, on the side away from C.
    const double n = 1 / std::hypot(0.4, 0.3);
    bool paralela = false;
    for (const Entidad& e : b.s.De("LINE")) {
        const double dist = ((e.a.X - K1.X) * 0.3 - (e.a.Y - K1.Y) * 0.4) * n;  // signed, away from C > 0
        const double dist2 = ((e.b.X - K1.X) * 0.3 - (e.b.Y - K1.Y) * 0.4) * n;
        if (std::fabs(dist - 0.05) < 1e-5 && std::fabs(dist2 - 0.05) < 1e-5) paralela = true;
    }
    EXPECT_TRUE(paralela);

    // The column listed second gives the same drawing, and the list is put in order.
    Dibujo b2(Esquina(0.4f, 0.3f));
    ListaExtremos l2{{1, 1}, {0, 2}};
    DibujaNudoEsquina(b2.x, l2, Pt(0, 6));
    EXPECT_EQ(l2[0].barra, 0);
    ASSERT_EQ(b2.s.e.size(), b.s.e.size());
    for (size_t i = 0; i < b.s.e.size(); ++i) {
        EXPECT_TRUE(Cerca(b.s.e[i].a, b2.s.e[i].a));
        EXPECT_TRUE(Cerca(b.s.e[i].b, b2.s.e[i].b));
    }

    // No haunch: the bottom flange runs straight into the near face.
    Dibujo b3(Esquina(0, 0.3f));
    ListaExtremos l3{{0, 2}, {1, 1}};
    DibujaNudoEsquina(b3.x, l3, Pt(0, 6));
    EXPECT_EQ(b3.s.Cuenta("LINE"), 14);
    EXPECT_TRUE(HayLinea(b3.s.e, Pt(3, 6 - 0.165), Pt(0.15, 6 - 0.165), 1e-5));
}

TEST(NudoEsquina, ChapaDelPilarSustituyeAlRigidizadorDiagonal) {
    DatosNudos d = Esquina(0.4f, 0.3f);
    RegistroBarraNudo c = d.barras.Lee(0);
    c.LPLATAB[2] = 0.5f;
    c.APLATAB[2] = 0.2f;
    d.barras.Graba(0, c);
    Dibujo b(std::move(d));
    ListaExtremos l{{0, 2}, {1, 1}};
    DibujaNudoEsquina(b.x, l, Pt(0, 6));
    EXPECT_EQ(b.s.Cuenta("LINE"), 18);  // two diagonal lines out, two plate lines in
    Dibujo sin(Esquina(0.4f, 0.3f));
    ListaExtremos l2{{0, 2}, {1, 1}};
    DibujaNudoEsquina(sin.x, l2, Pt(0, 6));
    int distintas = 0;
    for (size_t i = 0; i < 18; ++i)
        if (!Cerca(b.s.e[i].a, sin.s.e[i].a) || !Cerca(b.s.e[i].b, sin.s.e[i].b)) ++distintas;
    EXPECT_GE(distintas, 2);
}

// Parallel axes: the knee stays at the node, not at the origin.
TEST(NudoEsquina, EjesParalelos) {
    DatosNudos d;
    d.barras.Graba(0, Barra(0, 1, Pt(10, 0), Pt(10, 6), 1, "IPE 300"));
    RegistroBarraNudo v = Barra(1, 2, Pt(10, 6), Pt(10, 9), 2, "IPE 330", 0.33f, 0.0115f);
    v.TIREF[1] = 2;
    d.barras.Graba(1, v);
    Dibujo b(std::move(d));
    ListaExtremos l{{0, 2}, {1, 1}};
    DibujaNudoEsquina(b.x, l, Pt(10, 6));
    ASSERT_FALSE(b.s.e.empty());
    for (const Entidad& e : b.s.e) {
        EXPECT_GT(e.a.X, 9) << e.a.X;
        EXPECT_GT(e.b.X, 9) << e.b.X;
    }
}

TEST(NudoEsquina, SeccionVariableInclinaSusCaras) {
    DatosNudos d = Esquina(0, 0);
    RegistroBarraNudo c = d.barras.Lee(0);
    c.TIREF[2] = 3;  // the column widens towards the knee by 0.2·h = 0.06 per metre
    d.barras.Graba(0, c);
    Dibujo b(std::move(d));
    ListaExtremos l{{0, 2}, {1, 1}};
    DibujaNudoEsquina(b.x, l, Pt(0, 6));
    // Face 1 from (0.15, 3) leaning outward towards the knee, as in a joint:
    // under the beam's top flange (y = 6.1535) x = 0.15 + 0.06·3.1535.
    EXPECT_TRUE(HayLinea(b.s.e, Pt(0.15, 3), Pt(0.15 + 0.06 * 3.1535, 6.1535), 1e-4));
}

// ------------------------------------------------------------ joints

namespace {
// Node at (0,4): column below (bar 0), optional column above (1), beams left (2) and right (3).
DatosNudos Union(bool abajo, bool arriba, bool izquierda, bool derecha, float cantoArriba = 0.3f) {
    DatosNudos d;
    if (abajo) d.barras.Graba(0, Barra(0, 1, Pt(0, 0), Pt(0, 4), 1, "HEB 300"));
    if (arriba) d.barras.Graba(1, Barra(1, 2, Pt(0, 4), Pt(0, 8), 1, "HEB 300", cantoArriba));
    if (izquierda) d.barras.Graba(2, Barra(3, 1, Pt(-6, 4), Pt(0, 4), 2, "IPE 330", 0.33f, 0.0115f));
    if (derecha) d.barras.Graba(3, Barra(1, 4, Pt(0, 4), Pt(6, 4), 2, "IPE 330", 0.33f, 0.0115f));
    return d;
}
ListaExtremos Lista(const DatosNudos& d) { return CuentaNudo(d, 1, Pt(0, 4)).lista; }
int Columnas(const DatosNudos& d) { return CuentaNudo(d, 1, Pt(0, 4)).G; }
}  // namespace

TEST(NudoGeneral, CasosDeUnion) {
    const struct {
        const char* caso;
        bool abajo, arriba, izquierda, derecha;
        float cantoArriba;
        int lineas;
        TPunto cierreA, cierreB;  // the closing line expected (or none when equal)
    } casos[] = {
        {"pilar pasante igual", true, true, true, true, 0.3f, 16, {}, {}},
        {"pilar superior mas ancho", true, true, true, true, 0.4f, 17, Pt(-0.2, 4.05), Pt(0.2, 4.05)},
        {"vigas a ambos lados", true, false, true, true, 0.3f, 13, Pt(-0.15, 4.05), Pt(0.15, 4.05)},
        {"solo vigas", false, false, true, true, 0.3f, 9, Pt(0, 4.165), Pt(0, 3.835)},
    };
    for (const auto& c : casos) {
        Dibujo b(Union(c.abajo, c.arriba, c.izquierda, c.derecha, c.cantoArriba));
        ListaExtremos l = Lista(b.d);
        DibujaNudoGeneral(b.x, l, Columnas(b.d), Pt(0, 4));
        EXPECT_EQ(b.s.Cuenta("LINE", "DIBUJO"), c.lineas) << c.caso;
        if (c.lineas != 16) {
            EXPECT_TRUE(HayLinea(b.s.e, c.cierreA, c.cierreB, 1e-5)) << c.caso;
        }
        for (const ExtremoNudo& e : l) EXPECT_TRUE(e.Vacio()) << c.caso;
    }
    // Beams end on the column's outer faces, or on the vertical through the node.
    Dibujo b(Union(true, false, true, true));
    ListaExtremos l = Lista(b.d);
    DibujaNudoGeneral(b.x, l, 1, Pt(0, 4));
    EXPECT_TRUE(HayLinea(b.s.e, Pt(-3, 4.165), Pt(-0.15, 4.165), 1e-5));
    EXPECT_TRUE(HayLinea(b.s.e, Pt(3, 4.165), Pt(0.15, 4.165), 1e-5));
    EXPECT_TRUE(HayLinea(b.s.e, Pt(-0.15, 2), Pt(-0.15, 4.05), 1e-5));  // 0.05 past the node
    Dibujo v(Union(false, false, true, true));
    ListaExtremos lv = Lista(v.d);
    DibujaNudoGeneral(v.x, lv, 0, Pt(0, 4));
    EXPECT_TRUE(HayLinea(v.s.e, Pt(-3, 4.165), Pt(0, 4.165), 1e-5));
}

// A knee, one column below and one beam on either side: the beam's top
// flange runs over the column to the column's far face and is closed there,
// the column's four faces rise to the underside of that flange, and no cap
// closes the column below it; the bottom flange ends on the near face.
TEST(NudoGeneral, EnLaRodillaElAlaSuperiorPasaSobreElPilar) {
    const double hv = 0.33 / 2, tv = 0.0115, hc = 0.3 / 2, tc = 0.0107;
    for (const double lado : {1.0, -1.0}) {  // the beam on the right, on the left
        SCOPED_TRACE(lado);
        Dibujo b(Union(true, false, lado < 0, lado > 0));
        ListaExtremos l = Lista(b.d);
        DibujaNudoGeneral(b.x, l, Columnas(b.d), Pt(0, 4));
        const double lejos = -lado * hc, cerca = lado * hc;
        EXPECT_TRUE(HayLinea(b.s.e, Pt(3 * lado, 4 + hv), Pt(lejos, 4 + hv), 1e-5));
        EXPECT_TRUE(HayLinea(b.s.e, Pt(3 * lado, 4 + hv - tv), Pt(lejos, 4 + hv - tv), 1e-5));
        EXPECT_TRUE(HayLinea(b.s.e, Pt(lejos, 4 + hv), Pt(lejos, 4 + hv - tv), 1e-5));
        for (const double x : {hc, hc - tc, -(hc - tc), -hc})
            EXPECT_TRUE(HayLinea(b.s.e, Pt(x, 2), Pt(x, 4 + hv - tv), 1e-5)) << x;
        EXPECT_TRUE(HayLinea(b.s.e, Pt(3 * lado, 4 - hv), Pt(cerca, 4 - hv), 1e-5));
        EXPECT_FALSE(HayLinea(b.s.e, Pt(-hc, 4.05), Pt(hc, 4.05), 1e-5)) << "no cap under the flange";
        EXPECT_EQ(b.s.Cuenta("LINE"), 9);
    }
}

TEST(NudoGeneral, DosVigasAlMismoLadoYUnaDiagonal) {
    DatosNudos d = Union(true, false, true, false);
    d.barras.Graba(4, Barra(5, 1, Pt(-6, 1), Pt(0, 4), 2, "IPE 200", 0.2f, 0.0085f));
    d.barras.Graba(5, Barra(6, 1, Pt(3, 0), Pt(0, 4), 3, "L 80.8", 0.08f, 0.008f));
    Dibujo b(std::move(d));
    ListaExtremos l = Lista(b.d);
    DibujaNudoGeneral(b.x, l, 1, Pt(0, 4));
    // Pass 1: column (4 + top), first beam (4); pass 2: the second beam (4),
    // then the brace (4).
    EXPECT_EQ(b.s.Cuenta("LINE"), 17);
    // The second beam is cut at the vertical through the node (the column has left the list).
    int enVertical = 0;
    for (const Entidad& e : b.s.De("LINE"))
        if (std::fabs(e.b.X) < 1e-4 && e.b.Y < 4.2 && e.b.Y > 3.7 && e.a.X < -2) ++enVertical;
    EXPECT_EQ(enVertical, 4);
    // The brace's faces stop at the column's axis where they cross it.
    int enEje = 0;
    for (const Entidad& e : b.s.De("LINE"))
        if (e.a.X > 1 && std::fabs(e.b.X) < 1e-4) ++enEje;
    EXPECT_GE(enEje, 1);
}

// A column level with the node is never placed: it and the other remaining
// bars become class 3, and later nodes see them so.
TEST(NudoGeneral, ReescrituraComoClase3) {
    DatosNudos d = Union(false, false, false, true);
    d.barras.Graba(0, Barra(0, 1, Pt(-4, 4), Pt(0, 4), 1, "HEB 300"));
    Dibujo b(std::move(d));
    ListaExtremos l = Lista(b.d);
    DibujaNudoGeneral(b.x, l, 1, Pt(0, 4));
    EXPECT_EQ(b.d.barras.Lee(0).Clase, 3);
    EXPECT_EQ(b.d.barras.Lee(3).Clase, 2);
    EXPECT_EQ(b.s.Cuenta("LINE"), 4 + 4);
    const RecuentoNudo otro = CuentaNudo(b.d, 0, Pt(-4, 4));
    EXPECT_EQ(otro.G, 0);
    EXPECT_EQ(otro.K, 1);
}

// ------------------------------------------------------------ driver choice

TEST(DetallesNudos, EleccionDelDetalle) {
    const struct {
        int G, H, K, J, L;
        bool articulada;
        DetalleNudo detalle;
    } casos[] = {
        {1, 0, 0, 1, 1000, true, DetalleNudo::BasaArticulada},
        {1, 0, 0, 1, 1000, false, DetalleNudo::BasaEmpotrada},
        {1, 0, 1, 1, 1000, false, DetalleNudo::BasaEmpotrada},
        {1, 1, 0, 0, 2, false, DetalleNudo::Esquina},
        {1, 1, 0, 0, 1, false, DetalleNudo::General},
        {1, 2, 0, 0, 2, false, DetalleNudo::General},
        {1, 2, 0, 1, 2, false, DetalleNudo::General},
        {1, 0, 0, 2, 1000, false, DetalleNudo::Ninguno},
        {1, 1, 0, 1, 1, false, DetalleNudo::Ninguno},
        {0, 0, 0, 1, 1000, false, DetalleNudo::Ninguno},
        {0, 2, 0, 0, 0, false, DetalleNudo::General},
    };
    for (const auto& c : casos) {
        RecuentoNudo r;
        r.G = c.G, r.H = c.H, r.K = c.K, r.J = c.J, r.L = c.L;
        EXPECT_EQ(EligeDetalle(r, c.articulada), c.detalle) << c.G << c.H << c.K << c.J << " " << c.L;
    }
}

TEST(DetallesNudos, ExtremosAMenosDe5cm) {
    DatosNudos d;
    d.barras.Graba(0, Barra(0, 1, Pt(0.049, 0.049), Pt(0, 4), 1, "A"));
    d.barras.Graba(1, Barra(0, 2, Pt(0.05, 0), Pt(4, 0), 2, "B"));
    RegistroBarraNudo v = Barra(3, 0, Pt(-4, 0), Pt(-0.049, 0), ClaseDibujoBarra(4), "C");
    v.TIREF[2] = 2;
    d.barras.Graba(2, v);
    d.placas.push_back(Placa(0, false));
    d.placas.push_back(Placa(0, false));
    const RecuentoNudo r = CuentaNudo(d, 0, Pt(0, 0));
    EXPECT_EQ(r.G, 1);
    EXPECT_EQ(r.H, 1);
    EXPECT_EQ(r.J, 2);
    EXPECT_EQ(r.L, 2);
    ASSERT_EQ(r.lista.size(), 2u);
    EXPECT_EQ(r.lista[1].barra, 2);
    EXPECT_EQ(r.lista[1].extremo, 2);
}

// ------------------------------------------------------------ footings and table

// The bars that give the table's areas (the listing's): n = ⌈A / (π d²/4)⌉,
// at least one every 0.30 m over the footing less 0.1 m a side; Ø12 unless
// they would stand closer than 0.10 m. The longitudinal bars are one line of
// their diameter, the transverse ones its circles resting on it.
TEST(Zapatas, BarrasTransversales) {
    const struct {
        float largo, e, lon, trn;  // m, m, cm², cm²
        int circulos;
        double paso, radio, grueso;
    } casos[] = {
        // 10 / 1.131 = 8.84 → 9 Ø12 at 1.8 / 8; 8 cm² across 1.6 m: 8 Ø12.
        {2.0f, 0, 8, 10, 9, 0.225, 0.006, 0.012},
        // 1 cm² is one bar, 1.0 m wants 5 at 0.25.
        {1.2f, 0.3f, 1, 1, 5, 0.25, 0.006, 0.012},
        // 30 cm² on 0.8 m: Ø12, Ø16, Ø20 closer than 0.10 m, 7 Ø25 at 0.133; across
        // 1.4 m, 15 Ø16 at 0.10.
        {1.0f, 0, 30, 30, 7, 0.8 / 6, 0.0125, 0.016},
        // No steel: the outline alone.
        {2.0f, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.largo);
        DatosNudos d;
        d.FijaPunto(4, Pt(10, 2));
        d.zapatas.push_back({4, c.largo, 1.6f, 0.6f, c.e, c.lon * 1e-4f, 0, c.trn * 1e-4f, 0});
        SalidaRegistrada s;
        ContextoNudos x{s, kCapas, d};
        DibujaZapatas(x);
        EXPECT_EQ(s.Cuenta("LINE"), c.lon > 0 ? 12 : 4);
        EXPECT_EQ(s.Cuenta("ARC"), c.lon > 0 ? 4 : 0);
        const auto circ = s.De("CIRCLE");
        ASSERT_EQ(static_cast<int>(circ.size()), c.circulos);
        // The outline's top under the node, shifted by the eccentricity.
        EXPECT_TRUE(HayLinea(s.e, Pt(10 - c.e - c.largo / 2, 2), Pt(10 - c.e + c.largo / 2, 2), 1e-5));
        if (circ.empty()) continue;
        EXPECT_NEAR(circ[0].radio, c.radio, 1e-6);
        const double x0 = 10 - c.e - c.largo / 2 + 0.1;
        EXPECT_NEAR(circ[0].a.X, x0, 1e-5);
        EXPECT_NEAR(circ[0].a.Y, 2 - 0.6 + 0.05 + c.grueso + c.radio, 1e-5);
        EXPECT_NEAR(circ[1].a.X - circ[0].a.X, c.paso, 1e-5);
        EXPECT_NEAR(circ.back().a.X, 10 - c.e + c.largo / 2 - 0.1, 1e-4);
    }
    // A footing the stage did not size is not drawn.
    DatosNudos d;
    d.FijaPunto(4, Pt(10, 2));
    d.zapatas.push_back({4, 0, 0, 0, 0, 5e-4f, 0, 5e-4f, 0});
    SalidaRegistrada s;
    ContextoNudos x{s, kCapas, d};
    DibujaZapatas(x);
    EXPECT_TRUE(s.e.empty());
}

TEST(TablaBasasZapatas, FilasYPosicion) {
    DatosNudos d;
    d.FijaPunto(0, Pt(0, 0));
    d.FijaPunto(3, Pt(12, 0));
    d.FijaPunto(5, Pt(20, 0));
    d.placas.push_back(Placa(0, false));
    RegistroPlacaNudo pin = Placa(3, true);
    pin.EspesorCartelasPilarMm = 12;
    pin.EspesorCartelasPlacaMm = 15;
    pin.CodigoPrincipal = 1;
    d.placas.push_back(pin);
    d.placas.push_back(Placa(5, false));  // no footing: no table
    d.zapatas.push_back({0, 2.0f, 1.5f, 0.6f, 0, 0.000452f, 0, 0.0004f, 0});
    d.zapatas.push_back({3, 2.0f, 1.6f, 0.6f, 0.1f, 0.000339f, 0.0001f, 0.000339f, 0.0002f});
    // The column on node 3 is bar 7 (a beam on node 0 names no column there).
    d.barras.Vacia(8);
    RegistroBarraNudo pilar, viga;
    pilar.NudoI = 3, pilar.NudoJ = 9, pilar.Seccion = "HEB 200", pilar.Clase = 1;
    viga.NudoI = 0, viga.NudoJ = 3, viga.Seccion = "IPE 300", viga.Clase = 2;
    d.barras.Graba(7, pilar);
    d.barras.Graba(2, viga);
    SalidaRegistrada s;
    ContextoNudos x{s, kCapas, d, 0.1f};
    EscribeTablaBasasZapatas(x, 5, -1);
    EXPECT_EQ(s.Cuenta("TEXT"), 43 + 51);
    EXPECT_EQ(s.Cuenta("LINE", "TEXTO"), 20 + 22);
    // The steel as the bars that give it: node 0's 4.52 cm² across 1.5 m is
    // 6 Ø12 (one every 0.30 m at most over 1.3 m), its 4 cm² along 2 m 7 Ø12;
    // node 3's top steel, 1 and 2 cm², the same counts.
    for (const char* t : {"pilar : nudo 0", "basa", "zapata", "450x350x20", "4%%c20 600", "-", "450x150x10",
                          "2.000x1.500x0.600", "0.000", "6%%c12 (6.79)", "7%%c12 (7.92)", "pilar : barra 7, nudo 3",
                          "4%%c20 600 + a. 80.8", "0%%c16 400", "4 c.s. de 440 x 15", "2 # de 150 x 12", "%%c 40",
                          "0.100"})
        EXPECT_TRUE(s.HayTexto(t)) << t;
    EXPECT_EQ(std::count_if(s.e.begin(), s.e.end(), [](const Entidad& e) { return e.texto == "6%%c12 (6.79)"; }), 3);
    EXPECT_EQ(std::count_if(s.e.begin(), s.e.end(), [](const Entidad& e) { return e.texto == "7%%c12 (7.92)"; }), 3);
    EXPECT_FALSE(s.HayTexto("pilar : nudo 5"));
    // Even node: top at YMinimo − 6·th; odd: 19.5·th lower. 80·th wide, so
    // that "2.000x1.500x0.600" (from 22·th) ends inside it.
    const auto lin = s.De("LINE");
    EXPECT_TRUE(HayLinea(lin, Pt(-4, -1.6), Pt(4, -1.6), 1e-5));
    EXPECT_TRUE(HayLinea(lin, Pt(12 - 4, -1.6 - 1.95), Pt(12 + 4, -1.6 - 1.95), 1e-5));
    // Frame 17.5·th high.
    EXPECT_TRUE(HayLinea(lin, Pt(-4, -1.6), Pt(-4, -1.6 - 1.75), 1e-5));
}

// ------------------------------------------------------------ general parts

TEST(GeneralesNudos, TextosDeBarras) {
    DatosNudos d;
    d.barras.Graba(0, Barra(0, 1, Pt(0, 0), Pt(-1, std::sqrt(3.0)), 1, " IPE 300 "));  // 120°
    d.barras.Graba(1, Barra(0, 2, Pt(0, 0), Pt(0, 4), 1, "A"));                           // 90°
    d.barras.Graba(2, Barra(0, 3, Pt(0, 4), Pt(0, 0), 1, "B"));                           // 270°
    RegistroBarraNudo c = Barra(0, 4, Pt(0, 0), Pt(4, 0), 2, "UPN 200", 0.2f);
    c.SEPPERF = 0.1f;
    c.LARGOPRESILLA = 200, c.ALTOPRESILLA = 150, c.ESPESORPRESILLA = 8, c.SEPPRES = 0.6f;
    c.LPLATAB[2] = 0.3f, c.APLATAB[2] = 0.2f, c.EPLATAB[2] = 0.012f;
    d.barras.Graba(3, c);
    SalidaRegistrada s;
    ContextoNudos x{s, kCapas, d};
    EscribeTextosBarras(x);
    const auto t = s.De("TEXT");
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0].texto, "IPE 300");
    EXPECT_NEAR(t[0].angulo, -60, 1e-4);
    EXPECT_FLOAT_EQ(t[1].angulo, 90);
    EXPECT_FLOAT_EQ(t[2].angulo, 90);
    EXPECT_EQ(t[3].texto, "UPN 200 a 100 mm.");
    EXPECT_TRUE(Cerca(t[3].a, Pt(2, 0.2), 1e-6));
    EXPECT_EQ(t[4].texto, "# 200x150x8 cada 600 mm.");
    EXPECT_TRUE(Cerca(t[4].a, Pt(2, -0.2 - 0.225), 1e-6));
    EXPECT_EQ(t[5].texto, "# 300x200x12");
    EXPECT_TRUE(Cerca(t[5].a, Pt(3, 0.425), 1e-6));
    for (const Entidad& e : t) EXPECT_EQ(e.capa, "TEXTO");
}

TEST(GeneralesNudos, CotasExtensionYTitulo) {
    DatosNudos d;
    d.FijaPunto(0, Pt(0, 0));
    d.FijaPunto(1, Pt(5, 0));
    d.FijaPunto(2, Pt(5, 3));
    d.FijaPunto(3, Pt(1e20, 1e20));  // off the drawing plane
    SalidaRegistrada s;
    ContextoNudos x{s, kCapas, d};
    const VentanaNudos v = CalculaExtensionDibujo(d, 4);
    EXPECT_FLOAT_EQ(v.XMaximo, 5);
    EXPECT_FLOAT_EQ(v.YMaximo, 3);
    DibujaCotas(x, 4, v);
    EXPECT_EQ(s.Cuenta("POINT"), 4);
    const auto t = s.De("TEXT");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].texto, "5.000");
    EXPECT_TRUE(Cerca(t[0].a, Pt(2.5, -0.45 + 0.075)));
    EXPECT_EQ(t[1].texto, "3.000");
    EXPECT_TRUE(Cerca(t[1].a, Pt(-2.5 + 6 * 0.5 * 0.15, 1.5), 1e-6));  // (n + 1)·h/2 right of the chain

    const VentanaNudos vacia = CalculaExtensionDibujo(DatosNudos{}, 0);
    EXPECT_FLOAT_EQ(vacia.XMinimo, 1000000);
    EXPECT_FLOAT_EQ(vacia.YMaximo, -1000000);

    SalidaRegistrada st;
    ContextoNudos xt{st, {}, d};
    EscribeTituloNudos(xt, "Nave de Espa\xA4" "a y Espa\xF1" "a", v);
    ASSERT_EQ(st.e.size(), 1u);
    EXPECT_EQ(st.e[0].texto, "Nave de Espana y Espa\xF1" "a");
    EXPECT_EQ(st.e[0].capa, "0");  // no settings file: layer "0"
    // Clear of the bars' texts: 4 heights over the top (10 % of the height when more).
    EXPECT_TRUE(Cerca(st.e[0].a, Pt(0, 3.6)));
}

TEST(DetallesNudos, SinBarrasDibujaLoQueHay) {
    DatosNudos d;
    LECTURA_2("0,0,0\r\n1,4,0\r\n", d);
    SalidaRegistrada s;
    ContextoNudos x{s, kCapas, d};
    DibujaNudos(x, 2, "T");
    EXPECT_EQ(s.Cuenta("POINT"), 3);  // two along X, one along Y
    EXPECT_EQ(s.Cuenta("TEXT"), 2);   // one distance and the title
}

// ------------------------------------------------------------ the portal

// Columns IPE 300, beam IPE 330 with knife-plate haunches at both ends, a
// fixed base under node 0, a pinned one under node 3, footings under both.
TEST(DetallesNudos, PorticoPorCapas) {
    auto Lee = [](const char* n) { return ::pruebas::LeeBytes(::pruebas::DatosPrueba(std::string("portico/") + n)); };
    DatosNudos d;
    LECTURA_2(Lee("DATOSNUD"), d);
    d.barras.Vacia(3);
    LECTURA4(Lee("DATOS"), Lee("DATOSPLA"), Lee("DATOSZAP"), d);
    SalidaRegistrada s;
    s.capaTextos = "TEXTO";
    ContextoNudos x{s, kCapas, d};
    DibujaNudos(x, 4, "Portico de prueba");
    EXPECT_EQ(s.Cuenta("LINE", "DIBUJO"), 143);
    EXPECT_EQ(s.Cuenta("ARC", "DIBUJO"), 18);
    EXPECT_EQ(s.Cuenta("CIRCLE", "DIBUJO"), 15);  // the pin and 7 Ø12 under each column
    EXPECT_EQ(s.Cuenta("LINE", "RAYADO"), 23);
    EXPECT_EQ(s.Cuenta("LINE", "EJES"), 3);
    EXPECT_EQ(s.Cuenta("TEXT", "TEXTO"), 102);
    EXPECT_EQ(s.Cuenta("LINE", "TEXTO"), 42);
    EXPECT_EQ(s.Cuenta("POINT", "PUNTOS"), 4);
    EXPECT_EQ(s.e.size(), 350u);
    EXPECT_TRUE(s.HayTexto("450x350x20"));
    EXPECT_TRUE(s.HayTexto("2.000x1.600x0.600"));
    EXPECT_TRUE(x.avisos.empty());
}
