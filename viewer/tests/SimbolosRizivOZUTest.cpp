// The symbols a paint adds to bars and nodes: the wedge of a timber bar of
// variable depth, the reinforcement marks of short bars, the support size
// factor and the drawing grid, read off the recording canvas and the DXF lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/LienzoGrabador.h"
#include "viewer/RizivOZU.h"
#include "viewer/tests/EstructuraPrueba.h"

namespace {

long Cuenta(const std::vector<std::string>& lineas, const std::string& prefijo)
{
    return std::count_if(lineas.begin(), lineas.end(), [&](const std::string& l) { return l.rfind(prefijo, 0) == 0; });
}

// The lines one paint of a single timber bar 6 m long draws, in the timber view.
long LineasBarraMadera(float cantoMayor, float cantoMenor)
{
    TRizivOZU v;
    v.OcultarEjes = true;
    v.Ajustes.TipoVisualizacion = 14;
    TTodaLaEstructura e;
    Nudo(e, 1, 0, 0);
    Nudo(e, 2, 6, 0);
    TBarra* b = Barra(e, 1, 1, 2);
    b->TIPOCANTOMADERA = 1;
    b->CANTOMAYORMADERA = cantoMayor;
    b->CANTOMENORMADERA = cantoMenor;
    v.AsignaEstructura(&e);
    plataforma::LienzoGrabador g;
    v.Pinta(g, 300, 100);
    return Cuenta(g.Lineas(), "LineTo");
}

}  // namespace

// Equal depths make no wedge; either end the deeper gives the wedge's three lines.
TEST(SimbolosRizivOZU, CunaSoloConCantosDistintos)
{
    const long igual = LineasBarraMadera(40, 40);
    EXPECT_EQ(LineasBarraMadera(60, 40), igual + 3);
    EXPECT_EQ(LineasBarraMadera(40, 60), igual + 3);
}

// A reinforcement mark is 1 m long, or 0.4 of a bar shorter than 2.5 m; the
// variable-depth wedge runs the bar's whole length. The point returned is the mark's end.
TEST(SimbolosRizivOZU, MarcaDeRefuerzoEnBarrasCortas)
{
    struct Caso {
        int tipo;
        double largo, marca;
    } casos[] = {{1, 6, 1}, {2, 6, 1}, {1, 2, 0.8}, {2, 2.4, 0.96}, {3, 6, 6}, {3, 2, 2}};
    for (const Caso& c : casos) {
        TRizivOZU v;
        v.ModoDXF = true;
        TPunto p = TPunto::Con(1, 1, 0);
        const TPunto fin = v.DibujaRefuerzo(c.tipo, p, TPunto::Con(1 + c.largo, 1, 0));
        EXPECT_NEAR(fin.X, 1 + c.marca, 1e-6) << c.tipo << " " << c.largo;
        EXPECT_NEAR(fin.Y, 1, 1e-6);
        // A band of four lines for kind 1, a wedge of three otherwise.
        EXPECT_EQ(v.LineasDXF.size(), (c.tipo == 1 ? 4u : 3u) * 12u) << c.tipo;
    }
    // Kinds outside 1 to 3 draw nothing and leave the point.
    TRizivOZU v;
    v.ModoDXF = true;
    TPunto p = TPunto::Con(1, 1, 0);
    EXPECT_NEAR(v.DibujaRefuerzo(4, p, TPunto::Con(5, 1, 0)).X, 1, 1e-12);
    EXPECT_TRUE(v.LineasDXF.empty());
}

// The support factor scales the fixed support's wall: factor 2 doubles its extent.
TEST(SimbolosRizivOZU, FactorDeCoaccionesEscalaElApoyo)
{
    const auto ancho = [](float factor) {
        TRizivOZU v;
        v.OcultarEjes = true;
        v.ModoDXF = true;
        v.PonFactorCoacciones(factor);
        TTodaLaEstructura e;
        Nudo(e, 1, 0, 0, 111);
        v.AsignaEstructura(&e);
        plataforma::LienzoGrabador g;
        v.Pinta(g, 200, 100);
        // The X coordinates of every DXF line end: the symbol's width about the node.
        double menor = 1e30, mayor = -1e30;
        for (size_t i = 0; i + 1 < v.LineasDXF.size(); ++i)
            if (v.LineasDXF[i] == " 10" || v.LineasDXF[i] == " 11") {
                const double x = std::stod(v.LineasDXF[i + 1]);
                menor = std::min(menor, x), mayor = std::max(mayor, x);
            }
        return mayor - menor;
    };
    const double uno = ancho(1);
    ASSERT_GT(uno, 0);
    EXPECT_NEAR(ancho(2), 2 * uno, 1e-4);
}

// The grid's dots and origin mark: drawn when the window holds at most 100
// steps each way, nothing at all past that.
TEST(SimbolosRizivOZU, RejillaDemasiadoDensaNoSeDibuja)
{
    const auto puntos = [](float espaciado) {
        TRizivOZU v;
        v.OcultarEjes = true;
        v.Ajustes.MostrarRejilla = true;
        v.Ajustes.EspaciadoRejilla = espaciado;
        TTodaLaEstructura e;
        Nudo(e, 1, 0, 0);
        Nudo(e, 2, 10, 0);
        Barra(e, 1, 1, 2);
        v.AsignaEstructura(&e);
        plataforma::LienzoGrabador g;
        v.Pinta(g, 200, 100);
        return std::pair{Cuenta(g.Lineas(), "Ellipse"), Cuenta(g.Lineas(), "LineTo")};
    };
    const auto sin = puntos(0);
    const auto [puntosUtiles, lineasUtiles] = puntos(1);
    EXPECT_GT(puntosUtiles, sin.first + 10);
    EXPECT_EQ(lineasUtiles, sin.second + 2);  // the origin's cross
    const auto densa = puntos(0.01f);
    EXPECT_EQ(densa, sin);
}
