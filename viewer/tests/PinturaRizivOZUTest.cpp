// What one paint of the viewer adds to bars and nodes: the display filter,
// the result modes, section widths and reinforcements, footings, beta marks,
// the grid, bar texts and the title; and picking with the xor highlight.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/base/tests/Entorno.h"
#include "platform/ui/LienzoGrabador.h"
#include "platform/ui/LienzoQt.h"
#include "viewer/RizivOZU.h"
#include "viewer/tests/EstructuraPrueba.h"

namespace {

// DXF entities of one kind, with their layer, as "LAYER x1 y1 x2 y2" (LINE).
std::vector<std::string> Lineas(const std::vector<std::string>& dxf)
{
    std::vector<std::string> r;
    for (std::size_t i = 0; i + 11 < dxf.size(); ++i)
        if (dxf[i] == "  0" && dxf[i + 1] == "LINE")
            r.push_back(dxf[i + 3] + " " + dxf[i + 5] + " " + dxf[i + 7] + " " + dxf[i + 9] + " " + dxf[i + 11]);
    return r;
}

// A viewer with no tables of sections (an empty folder), drawing a structure.
struct Pintura : ::testing::Test {
    TTodaLaEstructura e;
    TRizivOZU v;
    std::filesystem::path carpeta = pruebas::CarpetaTemporal() / "visor_sin_tablas";
    std::unique_ptr<TTodasLasTablas> tablas;

    void SetUp() override
    {
        std::filesystem::create_directories(carpeta);
        tablas = std::make_unique<TTodasLasTablas>(carpeta.string() + "/");
        v.Tablas = tablas.get();
        v.OcultarEjes = true;
        v.PonMostrarBetaBarras(false);
        v.PonMostrarTipoVisualizacion(13);
    }
    std::vector<std::string> PintaDXF()
    {
        v.ModoDXF = true;
        v.LineasDXF.clear();
        plataforma::LienzoGrabador g;
        v.Pinta(g, 400, 300);
        v.ModoDXF = false;
        return v.LineasDXF;
    }
};

}  // namespace

TEST_F(Pintura, FiltrosDeNudosCoordenadasYBarrasSemejantes)
{
    // Three bars along X of 5, 5.1 and 8 m, and a column.
    Nudo(e, 1, 0, 0);
    Nudo(e, 2, 5, 0);
    Nudo(e, 3, 10.1, 0);
    Nudo(e, 4, 18.1, 0);
    Nudo(e, 5, 0, 4);
    Barra(e, 1, 1, 2);
    Barra(e, 2, 2, 3);
    Barra(e, 3, 3, 4);
    Barra(e, 4, 1, 5);
    v.AsignaEstructura(&e);
    plataforma::LienzoGrabador g;
    TFiltroPuntoDeVista& f = v.PuntoDeVista.Filtro;

    // Similar bars: within ±3 % of bar 1's 5 m (5.1 is, 4 and 8 are not).
    f.FILTROBARRASSEMEJANTES = true;
    f.BARRASEMEJANTE = 1;
    v.Pinta(g, 400, 300);
    EXPECT_EQ(e.Barra(0)->Visible, 1);
    EXPECT_EQ(e.Barra(1)->Visible, 1);
    EXPECT_EQ(e.Barra(2)->Visible, 0);
    EXPECT_EQ(e.Barra(3)->Visible, 0);
    EXPECT_EQ(e.NudoPorNumero(5)->Activo, 0);
    // A bar number that does not exist: no effect.
    f.BARRASEMEJANTE = 99;
    v.Pinta(g, 400, 300);
    EXPECT_EQ(e.Barra(3)->Visible, 1);
    f.FILTROBARRASSEMEJANTES = false;

    // Coordinates: only Y within 0 ± 0.5, so the column's top is hidden.
    f.FILTROCOORDENADASXYZ = 2;
    f.PLANOY = 0;
    f.DELTAPLANOY = 0.5f;
    v.Pinta(g, 400, 300);
    EXPECT_EQ(e.Barra(3)->Visible, 0);
    EXPECT_EQ(e.Barra(2)->Visible, 1);
    f.FILTROCOORDENADASXYZ = 0;

    // Three aligned plane nodes switch the plane filter off for good.
    f.FILTRONUDOS = true;
    f.FILTRONUDO1 = 1, f.FILTRONUDO2 = 2, f.FILTRONUDO3 = 3;
    v.Pinta(g, 400, 300);
    EXPECT_FALSE(f.FILTRONUDOS);
    EXPECT_EQ(e.Barra(3)->Visible, 1);
    // A plane through 1, 2 and 5 (z = 0) hides a node lifted 0.2 off it.
    Nudo(e, 6, 3, 3, 0, 0.2);
    Barra(e, 5, 5, 6);
    f.FILTRONUDOS = true;
    f.FILTRONUDO3 = 5;
    v.Pinta(g, 400, 300);
    EXPECT_TRUE(f.FILTRONUDOS);
    EXPECT_EQ(e.Barra(3)->Visible, 1);
    EXPECT_EQ(e.Barra(4)->Visible, 0);
}

TEST_F(Pintura, UnSoloModoDeResultadosYTitulo)
{
    Nudo(e, 1, 0, 0);
    Nudo(e, 2, 4, 0);
    Barra(e, 1, 1, 2);
    e.DESCRIPCION = "Viga";
    v.AsignaEstructura(&e);
    v.PonMostrarDeformaciones(true);
    v.PonMostrarTensionesTexto(true);
    v.PonMostrarTensiones(true);
    EXPECT_FALSE(v.LeeMostrarDeformaciones());
    EXPECT_TRUE(v.LeeMostrarTensiones());
    EXPECT_FALSE(v.LeeMostrarTensionesTexto());
    // Writing the value a mode has changes nothing, the stress texts included.
    v.PonMostrarTensionesTexto(true);
    v.PonMostrarTensiones(true);
    EXPECT_TRUE(v.LeeMostrarTensionesTexto());

    v.PonMostrarDinamico(true);
    v.Combinacion = 2;
    v.FactorDeformacion = 50;
    EXPECT_EQ(v.TextoTitulo(), "Combinación 2     Deformación x50.    Periodo :--.      Estructura :Viga");
    e.AnadeFrecuenciaNatural(2, 6.2831853f);
    EXPECT_EQ(v.TextoTitulo(), "Combinación 2     Deformación x50.    Periodo :1.00 seg..      Estructura :Viga");
    v.PonMostrarPandeo(true);
    e.AnadeCoeficienteCriticoPandeo(2, 7.5f);
    v.FactorDeformacion = 2.5f;
    EXPECT_EQ(v.TextoTitulo(), "Combinación 2     Deformación x2.5.    Coef. Crítico :7.50.      Estructura :Viga");
    v.AnulaMostrarTodo();
    EXPECT_EQ(v.TextoTitulo(), "");
    v.MostrarNumeroHipotesis = true;
    v.Hipotesis = 3;
    EXPECT_EQ(v.TextoTitulo(), "Hipótesis 3.      Estructura :Viga");
    // A deformed shape is that of a combination, as the results window's control says.
    v.MostrarNumeroHipotesis = false;
    v.MostrarDeformaciones = true;
    v.FactorDeformacion = 50;
    EXPECT_EQ(v.TextoTitulo(), "Combinación 3     Deformación x50.      Estructura :Viga");
}

TEST_F(Pintura, AnchosDeSeccionYCuñaDeMadera)
{
    Nudo(e, 1, 0, 0);
    Nudo(e, 2, 4, 0);
    TBarra* b = Barra(e, 1, 1, 2);
    v.AsignaEstructura(&e);
    v.PonMostrarTipoVisualizacion(15);
    // No table for the section: two lines 0.3 m apart, no centre line.
    auto L = Lineas(PintaDXF());
    ASSERT_EQ(L.size(), 2u);
    EXPECT_EQ(L[0], "CAPACOLOR" + std::to_string(v.Ajustes.Colores[10].Color1) + " 0.000000 0.150000 4.000000 0.150000");
    EXPECT_EQ(L[1], "CAPACOLOR" + std::to_string(v.Ajustes.Colores[10].Color1) + " 0.000000 -0.150000 4.000000 -0.150000");
    // Timber of variable depth: the two ends' depths.
    b->TIPOCANTOMADERA = 1;
    b->CANTOMENORMADERA = 200;
    b->CANTOMAYORMADERA = 600;
    L = Lineas(PintaDXF());
    ASSERT_EQ(L.size(), 2u);
    EXPECT_NE(L[0].find(" 0.000000 0.100000 4.000000 0.300000"), std::string::npos);

    // Type 14: the wedge from the shallow end over the whole bar (three
    // lines), the bar line then of no length at the deep end.
    v.PonMostrarTipoVisualizacion(14);
    b->CANTOMENORMADERA = 600;
    b->CANTOMAYORMADERA = 200;
    L = Lineas(PintaDXF());
    ASSERT_EQ(L.size(), 4u);
    EXPECT_NE(L[0].find(" 0.000000 0.300000 4.000000 0.000000"), std::string::npos);
    EXPECT_NE(L[3].find(" 4.000000 0.000000 4.000000 0.000000"), std::string::npos);
    // Equal depths: no wedge.
    b->CANTOMAYORMADERA = 600;
    EXPECT_EQ(Lineas(PintaDXF()).size(), 1u);
}

TEST_F(Pintura, ZapataBajoApoyosPlanos)
{
    Nudo(e, 1, 0, 0, 111);
    Nudo(e, 2, 0, 4);
    Nudo(e, 3, 6, 0, 110);
    Nudo(e, 4, 6, 4);
    Barra(e, 1, 1, 2);
    Barra(e, 2, 2, 4);
    Barra(e, 3, 4, 3);
    TPlacaZapata z;
    z.Nudo = e.NudoPorNumero(1);
    z.Entero(PlacaAutodimension) = 1;
    z.Entero(8) = 1;  // footing drawn 0.55 to the right
    e.PlacasZapatas.push_back(std::make_unique<TPlacaZapata>());
    e.PlacasZapatas.back()->Asigna(z);
    e.PlacasZapatas.back()->Nudo = z.Nudo;
    v.AsignaEstructura(&e);
    // "Zoom límites" keeps the whole footing in view: from y = −1 (its bottom)
    // to 4, with 10 % of those 5 m below it.
    v.ZoomLimites(false);
    EXPECT_NEAR(v.MinY, -1.5, 1e-4);
    EXPECT_LT(v.MinX, -0.45f);
    const std::string apoyos = "CAPACOLOR" + std::to_string(v.Ajustes.Colores[14].Color1);
    const auto conCapa = [&](const std::vector<std::string>& L) {
        return std::count_if(L.begin(), L.end(), [&](const std::string& l) { return l.rfind(apoyos, 0) == 0; });
    };
    auto L = Lineas(PintaDXF());
    // The footing: 2 wide, 1 deep, shifted 0.55 (x from −0.45 to 1.55); the
    // pinned node 3 has none: its triangle only (no rollers, no circle).
    EXPECT_NE(std::find(L.begin(), L.end(), apoyos + " 1.550000 0.000000 -0.450000 0.000000"), L.end());
    EXPECT_EQ(conCapa(L), 4 + 3);
    // With the stress bands on, fixed supports never show their footing: the wall and 3 strokes.
    v.MostrarTensiones = true;
    L = Lineas(PintaDXF());
    EXPECT_EQ(conCapa(L), 4 + 3);
    EXPECT_EQ(std::find(L.begin(), L.end(), apoyos + " 1.550000 0.000000 -0.450000 0.000000"), L.end());
    // No footing is drawn when it is not to be dimensioned.
    v.MostrarTensiones = false;
    e.PlacasZapatas.back()->Entero(PlacaAutodimension) = 0;
    EXPECT_EQ(conCapa(Lineas(PintaDXF())), 4 + 3);
}

TEST_F(Pintura, MarcasDeBetaEnEspaciales)
{
    e.ESTRUCTURAESPACIAL = true;
    Nudo(e, 1, 0, 0, 0);
    Nudo(e, 2, 0, 3, 0);
    Barra(e, 1, 1, 2);
    v.AsignaEstructura(&e);
    const std::string beta = "CAPACOLOR" + std::to_string(v.Ajustes.Colores[15].Color1);
    const auto cuenta = [&] {
        const auto L = Lineas(PintaDXF());
        return std::count_if(L.begin(), L.end(), [&](const std::string& l) { return l.rfind(beta, 0) == 0; });
    };
    EXPECT_EQ(cuenta(), 0);
    v.PonMostrarBetaBarras(true);
    EXPECT_EQ(cuenta(), 4);
    v.Girando = true;  // skipped while the view is being turned
    EXPECT_EQ(cuenta(), 0);
    v.Girando = false;
    e.ESTRUCTURAESPACIAL = false;
    EXPECT_EQ(cuenta(), 0);
}

TEST_F(Pintura, RejillaDePuntosYDemasiadoDensa)
{
    Nudo(e, 1, 0, 0);
    Nudo(e, 2, 10, 0);
    Barra(e, 1, 1, 2);
    v.AsignaEstructura(&e);
    v.Ajustes.MostrarRejilla = true;
    v.Ajustes.EspaciadoRejilla = 1;
    plataforma::LienzoGrabador g;
    v.Pinta(g, 400, 300);
    const auto elipses = [&] {
        return std::count_if(g.Lineas().begin(), g.Lineas().end(), [](const std::string& l) { return l.rfind("Ellipse", 0) == 0; });
    };
    // Two node circles and a dot per grid point of the window.
    EXPECT_GT(elipses(), 2 + 10 * 10);
    g.Vacia();
    v.Ajustes.EspaciadoRejilla = 0.05f;  // over 100 steps across: nothing
    v.Pinta(g, 400, 300);
    EXPECT_EQ(elipses(), 2);
}

TEST_F(Pintura, TextosDeBarras)
{
    Nudo(e, 1, 0, 0);
    Nudo(e, 2, 4, 0);
    Nudo(e, 3, 8, 0);
    TBarra* madera = Barra(e, 12, 1, 2);
    madera->ANCHO = 100;
    madera->CANTO = 200;
    madera->GRUPO = 3;
    TBarra* acero = Barra(e, 13, 2, 3);
    acero->TIPO = 7;
    v.AsignaEstructura(&e);
    v.PonNumeraBarras(true);
    v.PonMostrarTextoSeccionesBarras(true);
    v.PonMostrarGruposBarras(true);
    const auto textos = PintaDXF();
    EXPECT_NE(std::find(textos.begin(), textos.end(), "12 - (3) - 100 x 200"), textos.end());
    // A steel bar whose table is missing says only that, numbering or not.
    EXPECT_NE(std::find(textos.begin(), textos.end(), "Perf. no definido"), textos.end());
}

TEST_F(Pintura, SeleccionarYResaltarConXor)
{
    Nudo(e, 1, 0, 0);
    Nudo(e, 2, 10, 0);
    Nudo(e, 3, 10, 5);
    Barra(e, 1, 1, 2);
    Barra(e, 2, 2, 3);
    v.resize(400, 300);
    v.AsignaEstructura(&e);
    // The middle of bar 1, in pixels, and a point beyond its end.
    TLIMITESZOOM w = v.DaLimitesZoom();
    TPunto m = TPunto::Con(5, 0, 0), s;
    ConviertePuntoAPantalla(w, m, s, v.DaRectanguloCliente());
    int posicion = -5;
    EXPECT_EQ(v.BarraPorCoordenadas(static_cast<int>(m.X), static_cast<int>(m.Y), posicion), e.Barra(0));
    EXPECT_EQ(posicion, 10);
    EXPECT_EQ(v.NudoPorCoordenadas(-1000, 5000), e.NudoPorNumero(1));
    TPunto fuera = TPunto::Con(-3, -2, 0);  // beyond both bars' ends
    ConviertePuntoAPantalla(w, fuera, s, v.DaRectanguloCliente());
    EXPECT_EQ(v.BarraPorCoordenadas(static_cast<int>(fuera.X), static_cast<int>(fuera.Y), posicion), nullptr);

    // A highlight drawn outside a paint shows on the picture at once; drawn
    // again, it is gone, with no repaint in between.
    v.InicializaSeleccion(2);
    auto* imagen = dynamic_cast<plataforma::LienzoImagen*>(v.LienzoFuera());
    ASSERT_NE(imagen, nullptr);
    const QImage antes = imagen->Imagen();
    v.AnadeSeleccion(e.Barra(0));
    v.AnadeSeleccion(e.Barra(0));  // already there: nothing
    EXPECT_EQ(v.DaTotalListaSeleccion(), 1);
    EXPECT_EQ(v.EntidadMarcada, e.Barra(0));
    EXPECT_NE(imagen->Imagen(), antes);
    v.ModoSeleccion = -2;
    v.AnadeSeleccion(e.Barra(0));
    EXPECT_EQ(v.DaTotalListaSeleccion(), 0);
    EXPECT_EQ(imagen->Imagen(), antes);
    EXPECT_EQ(v.EntidadSeleccionada(-1), nullptr);
    EXPECT_EQ(v.EntidadSeleccionada(0), nullptr);

    // Marca(null) right after a Marca of the same entity erases it.
    v.MarcaEntidad(e.NudoPorNumero(3), 0);
    EXPECT_EQ(v.EntidadMarcada, e.NudoPorNumero(3));
    EXPECT_NE(imagen->Imagen(), antes);
    v.Marca(nullptr, 0);
    EXPECT_EQ(imagen->Imagen(), antes);

    // A repaint draws what is still marked, in not-xor; after Desmarca, nothing.
    plataforma::LienzoGrabador g;
    v.InicializaSeleccion(6);
    const auto xor_ = [&] {
        g.Vacia();
        v.Pinta(g, 400, 300);
        return std::count_if(g.Lineas().begin(), g.Lineas().end(),
                             [](const std::string& l) { return l.find("noxor") != std::string::npos; });
    };
    EXPECT_GT(xor_(), 0);
    v.Desmarca();
    EXPECT_EQ(xor_(), 0);
}

TEST_F(Pintura, BandaElasticaSobreLaImagenYVentanaNueva)
{
    Nudo(e, 1, 0, 0);
    Nudo(e, 2, 10, 0);
    Barra(e, 1, 1, 2);
    v.resize(400, 300);
    v.AsignaEstructura(&e);
    auto* imagen = dynamic_cast<plataforma::LienzoImagen*>(v.LienzoFuera());
    ASSERT_NE(imagen, nullptr);
    const QImage antes = imagen->Imagen();
    // Dragged from lower right to upper left.
    v.RatonX = 300, v.RatonY = 200;
    v.IniciaZoom();
    v.RatonX = 200, v.RatonY = 150;
    v.GestionaZoom();
    v.RatonX = 100, v.RatonY = 50;
    v.GestionaZoom();  // the first band erased, the second drawn
    EXPECT_NE(imagen->Imagen(), antes);
    TPunto p1, p2;
    TPunto e1 = TPunto::Con(100, 50, 0), e2 = TPunto::Con(300, 200, 0);
    v.DaCoordenadasPantalla(e1);
    v.DaCoordenadasPantalla(e2);
    v.FinalizaZoom(p1, p2);
    EXPECT_EQ(imagen->Imagen(), antes);  // erased with the pen it was drawn with
    EXPECT_DOUBLE_EQ(p1.X, e1.X);
    EXPECT_DOUBLE_EQ(p1.Y, e1.Y);
    EXPECT_DOUBLE_EQ(p2.X, e2.X);
    EXPECT_DOUBLE_EQ(p2.Y, e2.Y);
    EXPECT_LT(p2.Y, p1.Y);  // pixel y grows downwards: p1 is the top
    EXPECT_EQ(v.DaNivelZoom(), 1);
    EXPECT_FLOAT_EQ(v.MinX, static_cast<float>(e1.X));
    EXPECT_FLOAT_EQ(v.MaxY, static_cast<float>(e1.Y));

    // A window selection keeps the window; dragged leftwards it is a crossing.
    v.SeleccionVentana = true;
    v.RatonX = 300, v.RatonY = 200;
    v.IniciaZoom();
    v.RatonX = 100, v.RatonY = 50;
    v.GestionaZoom();
    EXPECT_EQ(v.SeleccionCaptura, 1);
    const float minX = v.MinX;
    v.FinalizaZoom(p1, p2);
    EXPECT_FALSE(v.SeleccionVentana);
    EXPECT_EQ(v.MinX, minX);
    EXPECT_EQ(v.DaNivelZoom(), 1);
}
