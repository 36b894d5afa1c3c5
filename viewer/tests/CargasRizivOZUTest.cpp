// Load drawing: plane and spatial figures, stacking and outlines, written in
// DXF mode so that the figures are checked in drawing units; each kind of
// load to its own scale, the largest of the kind at a fixed screen height.
#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <QtGui/QImage>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/LienzoGrabador.h"
#include "platform/ui/LienzoQt.h"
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

    // Drawing units of the full load height (AlturaCargas pixels) on the
    // viewer's picture outside a paint: what the largest load of a kind is
    // drawn to at load factor 1.
    double H() const
    {
        const TMapaPantalla m(v.DaLimitesZoom(), v.DaRectanguloCliente());
        double x = 0, y0 = 0, y1 = 0;
        m.APunto(0, 0, x, y0);
        m.APunto(0, TRizivOZU::AlturaCargas, x, y1);
        return std::fabs(y1 - y0);
    }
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
    TCargaBarra* otra = Carga(2, 0, 5);  // the largest distributed load, of another case, sets the scale
    v.DCargas(1, 1);
    const double k = H() / 5;  // drawing units per t/m
    // Frame over the bar with the tails above it, 2 k high; the second load sits on the first.
    EXPECT_EQ(a->Contorno.Dibujado, 1);
    EXPECT_EQ(a->Contorno.Tipo, 0);
    EsperaVertice(a->Contorno, 1, 0, 6);
    EsperaVertice(a->Contorno, 2, 10, 6);
    EsperaVertice(a->Contorno, 3, 10, 6 + 2 * k);
    EsperaVertice(a->Contorno, 4, 0, 6 + 2 * k);
    EsperaVertice(b->Contorno, 1, 0, 6 + 2 * k);
    EsperaVertice(b->Contorno, 3, 10, 6 + 3 * k);
    EXPECT_EQ(otra->Contorno.Dibujado, 0);
    // Each load: 4 frame lines and 3 per arrow at the inner points of
    // floor(10 / (H / 10) + 2) steps: arrows a tenth of the full height apart.
    const long pasos = static_cast<long>(std::floor(10 / (0.1 * H()) + 2));
    const long flechas = (Lineas() - 8) / 6;
    EXPECT_GE(flechas, pasos - 1);
    EXPECT_LE(flechas, pasos);
    EXPECT_EQ((Lineas() - 8) % 6, 0);
}

// A bar's section text stands where its load's hatching goes: the text is
// drawn over the loads, every pixel of it as without them.
TEST_F(Cargas, ElTextoDeLaSeccionQuedaSobreElRayadoDeLaCarga)
{
    v.ModoDXF = false;
    v.Ajustes.Colores[10].Color2 = 0x0000C0;  // the section texts
    v.Ajustes.Colores[1].Color1 = 0x00A000;   // the loads of case 1
    v.Ajustes.Colores[11].Color1 = 0x000000;  // the nodes, which the loads may cover
    v.PonMostrarTextoSeccionesBarras(true);
    v.PonCargasBarras(true);
    for (const auto& b : e.Barras) b->ANCHO = 200, b->CANTO = 400;
    Carga(1, 0, 2);
    const auto texto = [this](int hipotesis) {
        v.Hipotesis = hipotesis;
        plataforma::LienzoImagen l(400, 300);
        v.Pinta(l, 400, 300);
        const QImage i = l.Imagen();
        std::vector<std::pair<int, int>> r;
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x)
                if (const QColor c(i.pixel(x, y)); c.red() > c.green() + 60 && c.red() > c.blue() + 60)
                    r.emplace_back(x, y);  // the red of the text, smoothed or not
        return r;
    };
    const auto solo = texto(0);
    ASSERT_GT(solo.size(), 50u);
    EXPECT_EQ(texto(1), solo);
}

// Each kind of load to its own scale over every load case, whatever the
// other kinds hold: on a 400 × 300 picture the largest distributed load
// stands 50 pixels off the beam and one of half its value 25, a negative one
// as far on the other side; forces of bars and nodes share their own scale.
// With the load texts on, every value is written, in the user's units.
TEST_F(Cargas, CadaClaseDeCargaASuEscalaConSuSigno)
{
    v.resize(400, 300);
    v.ModoDXF = false;
    v.PonCargasBarras(true);
    v.PonCargasNudos(true);
    v.PonMostrarTextosCargas(true);
    TCargaBarra* uno = Carga(1, 0, 1);
    TCargaBarra* dos = Carga(2, 0, 2);
    TCargaBarra* menos = Carga(3, 0, -2);
    TCargaBarra* cien = Carga(1, 1, 100);
    TCargaBarra* cincuenta = Carga(2, 1, 50);
    cien->DISTANCIA = cincuenta->DISTANCIA = 5;
    TCargaNudo n;
    n.HIPOTESIS = 3;
    n.Nudo = e.NudoPorNumero(3);
    n.CY = -25;
    TCargaNudo* nudo = e.AnadeCargaNudo(&n);
    // Pixels from the base of a figure (vertex 1, on the bar or the node) to
    // its top (vertex 4), upwards positive.
    const TMapaPantalla m(v.DaLimitesZoom(), TRectanguloPantalla{0, 0, 400, 300});
    const auto pixeles = [&m](const TCuadrilatero& c) {
        double x = 0, base = 0, alto = 0;
        m.APantalla(c.Vertices[1].X, c.Vertices[1].Y, x, base);
        m.APantalla(c.Vertices[4].X, c.Vertices[4].Y, x, alto);
        return base - alto;
    };
    const struct {
        int hipotesis;
        const TCuadrilatero* figura;
        double pixeles;
        const char* texto;
    } casos[] = {
        {1, &uno->Contorno, 25, "1.000 t/m"},     {1, &cien->Contorno, 50, "P100.000 t"},
        {2, &dos->Contorno, 50, "2.000 t/m"},     {2, &cincuenta->Contorno, 25, "P50.000 t"},
        {3, &menos->Contorno, -50, "-2.000 t/m"}, {3, &nudo->Contorno, 12.5, "P25.000 t"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        v.Hipotesis = c.hipotesis;
        plataforma::LienzoGrabador g;
        v.Pinta(g, 400, 300);
        EXPECT_EQ(c.figura->Dibujado, 1);
        EXPECT_NEAR(pixeles(*c.figura), c.pixeles, 0.01);
        EXPECT_NE(g.Texto().find(std::string("\"") + c.texto + "\""), std::string::npos);
    }
    // The texts follow the setting and the unit system (kN: times 10), with their units.
    v.Hipotesis = 2;
    v.SistemaUnidades = 1;
    plataforma::LienzoGrabador si;
    v.Pinta(si, 400, 300);
    EXPECT_NE(si.Texto().find("\"20.000 kN/m\""), std::string::npos);
    EXPECT_NE(si.Texto().find("\"P500.000 kN\""), std::string::npos);
    v.PonMostrarTextosCargas(false);
    plataforma::LienzoGrabador sin;
    v.Pinta(sin, 400, 300);
    EXPECT_EQ(sin.Texto().find("20.000"), std::string::npos);
    EXPECT_EQ(sin.Texto().find("500.000"), std::string::npos);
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
        EsperaVertice(t->Contorno, 3, 10, 6 + H());  // full at the end, the only load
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
    // At half the bar, on the bar itself: the only force, so the full height
    // L long upwards, ±L / 8 across the arrow.
    const double L = H();
    EXPECT_FLOAT_EQ(p->DISTANCIA, 50);  // the stored load keeps its percentage
    EsperaVertice(p->Contorno, 1, 5 - L / 8, 6);
    EsperaVertice(p->Contorno, 2, 5 + L / 8, 6);
    EsperaVertice(p->Contorno, 3, 5 + L / 8, 6 + L);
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
    // The shaft is the last line: tip on the node, tail the full height above
    // it (the only force; the arrow points along −Y).
    const auto& d = v.LineasDXF;
    const auto ultima = std::find(d.rbegin(), d.rend(), std::string("LINE")).base() - 1;
    const std::vector<std::string> linea(ultima, ultima + 12);
    EXPECT_EQ(linea[4], "10.000000");
    EXPECT_EQ(linea[6], "6.000000");
    EXPECT_EQ(linea[8], "10.000000");
    EXPECT_NEAR(std::stod(linea[10]), 6 + H(), 1e-5);
    EXPECT_EQ(d.back(), "P2.000 t");

    // In the SI system values show times 10.
    v.SistemaUnidades = 1;
    v.LineasDXF.clear();
    v.DCargasN(1, 1);
    EXPECT_EQ(v.LineasDXF.back(), "P20.000 kN");
}

// On a canvas the lines of the loads go in batches of one colour; a text
// sends what is gathered first, so each load's lines still come before its
// own text and after the text of the load before.
TEST_F(Cargas, LasLineasEnTandaQuedanEnSuSitioEntreLosTextos)
{
    v.ModoDXF = false;
    v.Hipotesis = 1;
    const auto lineTos = [this] {
        plataforma::LienzoGrabador g;
        v.Pinta(g, 400, 300);
        return std::count_if(g.Lineas().begin(), g.Lineas().end(),
                             [](const std::string& l) { return l.rfind("LineTo", 0) == 0; });
    };
    const long sinCargas = lineTos();
    Carga(1, 0, 2, 3);
    v.PonCargasBarras(true);
    const long lineasDeUna = lineTos() - sinCargas;  // the same figure on a bar of the same length
    ASSERT_GT(lineasDeUna, 4);
    Carga(1, 0, 2, 1);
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
// of the same paint has.
TEST_F(Cargas, LasTandasLlenasLleganEnterasAlLienzo)
{
    for (int k = 0; k < 20; ++k)
        for (int b = 1; b <= 3; ++b) Carga(1, 0, 2, b);
    v.Hipotesis = 1;
    const auto lineasDXF = [this] {
        plataforma::LienzoGrabador g;
        v.LineasDXF.clear();
        v.Pinta(g, 400, 300);
        return Lineas();
    };
    const long sinCargasDXF = lineasDXF();
    v.PonCargasBarras(true);
    const long lineas = lineasDXF() - sinCargasDXF;
    ASSERT_GT(2 * lineas, 4 * 3072);  // points for several batches
    v.ModoDXF = false;
    const auto lineTos = [](const plataforma::LienzoGrabador& g) {
        return std::count_if(g.Lineas().begin(), g.Lineas().end(),
                             [](const std::string& l) { return l.rfind("LineTo", 0) == 0; });
    };
    plataforma::LienzoGrabador sin, con;
    v.PonCargasBarras(false);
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
            // All of 2 t/m, the largest: each the full height on the one before.
            EsperaVertice(enViga[i]->Contorno, 1, 0, 6 + H() * static_cast<double>(i));
            EsperaVertice(enViga[i]->Contorno, 3, 10, 6 + H() * static_cast<double>(i + 1));
        }
    }
}
