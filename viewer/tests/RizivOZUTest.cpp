// The viewer control: fitting and zooming the window, turning the view, and
// what one paint draws on the recording canvas (calls, pixels, outlines).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/base/tests/Entorno.h"
#include "platform/ui/LienzoGrabador.h"
#include "viewer/RizivOZU.h"
#include "viewer/tests/EstructuraPrueba.h"

namespace {

// Input handlers are the control's own; the tests call them directly.
struct Visor : TRizivOZU {
    using TRizivOZU::RatonMovido;
    using TRizivOZU::RatonPulsado;
    using TRizivOZU::RatonSoltado;
    using TRizivOZU::Rueda;
};

// A portal 10 m wide and 6 m high, fixed at 1, pinned at 4, and a node 5 that no bar uses.
void Portico(TTodaLaEstructura& e)
{
    Nudo(e, 1, 0, 0, 111);
    Nudo(e, 2, 0, 6);
    Nudo(e, 3, 10, 6);
    Nudo(e, 4, 10, 0, 110);
    Nudo(e, 5, 20, 20);
    Barra(e, 1, 1, 2);
    Barra(e, 2, 2, 3);
    Barra(e, 3, 3, 4);
}

long Cuenta(const std::vector<std::string>& lineas, const std::string& prefijo)
{
    return std::count_if(lineas.begin(), lineas.end(), [&](const std::string& l) { return l.rfind(prefijo, 0) == 0; });
}

void EsperaVentana(const TRizivOZU& v, float x1, float y1, float x2, float y2)
{
    EXPECT_NEAR(v.MinX, x1, 1e-4);
    EXPECT_NEAR(v.MinY, y1, 1e-4);
    EXPECT_NEAR(v.MaxX, x2, 1e-4);
    EXPECT_NEAR(v.MaxY, y2, 1e-4);
}

}  // namespace

TEST(TRizivOZU, LimitesAjustaALosNudosDeLasBarrasConMargen)
{
    Visor v;
    EsperaVentana(v, -6.1f, -3.1f, 55.1f, 22.1f);  // no structure: the fixed window plus 10 %

    TTodaLaEstructura e;
    Portico(e);
    v.AsignaEstructura(&e);
    // Node 5 belongs to no bar: it is inactive and does not widen the window.
    // The supports at (0, 0) and (10, 0) widen it by their symbols' 0.6 to
    // x −0.6 … 10.6, y −0.6 … 6; then 10 %: 1.12 across, 0.66 up and down.
    EsperaVentana(v, -1.72f, -1.26f, 11.72f, 6.66f);
    EXPECT_EQ(e.NudoPorNumero(5)->Activo, 0);
    EXPECT_EQ(e.NudoPorNumero(1)->Activo, 1);

    TTodaLaEstructura sueltos;
    Nudo(sueltos, 1, 0, 0);
    Nudo(sueltos, 2, 4, 2);
    v.AsignaEstructura(&sueltos);
    // No bars: every node counts, and every node is left inactive.
    EsperaVentana(v, -0.4f, -0.2f, 4.4f, 2.2f);
    EXPECT_EQ(sueltos.Nudo(0)->Activo, 0);
}

TEST(TRizivOZU, VentanaSinAnchuraYEscalaIgual)
{
    Visor v;
    v.resize(400, 200);
    TTodaLaEstructura e;
    Nudo(e, 1, 3, 0);
    Nudo(e, 2, 3, 10);
    Barra(e, 1, 1, 2);
    v.AsignaEstructura(&e);
    v.Ajustes.Escala = false;
    TLIMITESZOOM w = v.DaLimitesZoom();
    // No width: a unit about the column, which stands in the middle.
    EXPECT_FLOAT_EQ(w.MINX, 2.5);
    EXPECT_FLOAT_EQ(w.MAXX, 3.5);
    // Equal scale: the zero width counts as 1 and the window takes the client's
    // proportions about its centre (12 high over 200 px: 24 wide over 400 px).
    v.Ajustes.Escala = true;
    w = v.DaLimitesZoom();
    EXPECT_NEAR(w.MAXY - w.MINY, 12, 1e-4);
    EXPECT_NEAR(w.MAXX - w.MINX, 24, 1e-4);
    EXPECT_NEAR((w.MINX + w.MAXX) / 2, 3, 1e-4);
}

TEST(TRizivOZU, PilaDeZoomsYRueda)
{
    Visor v;
    TTodaLaEstructura e;
    Portico(e);
    v.AsignaEstructura(&e);

    v.ZoomAnterior();  // empty stack: nothing
    EsperaVentana(v, -1.72f, -1.26f, 11.72f, 6.66f);
    v.ZoomX(0);
    EXPECT_EQ(v.DaNivelZoom(), 0);

    v.ZoomX(2);  // half as large about the centre
    EsperaVentana(v, 1.64f, 0.72f, 8.36f, 4.68f);
    EXPECT_EQ(v.DaNivelZoom(), 1);
    v.ZoomAnterior();
    EsperaVentana(v, -1.72f, -1.26f, 11.72f, 6.66f);
    EXPECT_EQ(v.DaNivelZoom(), 0);

    // One step of 1.1 per wheel message, whatever its size.
    EXPECT_TRUE(v.Rueda(0, 360));
    EXPECT_EQ(v.DaNivelZoom(), 1);
    EXPECT_NEAR(v.MaxX - v.MinX, 13.44 / 1.1, 1e-4);
    EXPECT_TRUE(v.Rueda(0, -120));
    EXPECT_NEAR(v.MaxX - v.MinX, 13.44, 1e-4);
    EXPECT_TRUE(v.Rueda(0, 0));
    EXPECT_EQ(v.DaNivelZoom(), 2);
    v.ConZoomDinamico = false;
    EXPECT_FALSE(v.Rueda(0, 120));

    v.Arrastre(TPunto::Con(1, -1, 0));
    EsperaVentana(v, -0.72f, -2.26f, 12.72f, 5.66f);
}

// A structure of the owner keeps the previous views, and null lets it go;
// a file of the viewer's own empties them. A results name reads the
// structure file beside it, with those results.
TEST(TRizivOZU, EstructuraDelDuenoYNombreDeResultados)
{
    namespace fs = std::filesystem;
    Visor v;
    EXPECT_FALSE(v.MostrarEntidadesGraficas);  // graphic lines are off until asked for
    TTodaLaEstructura e, f;
    Portico(e);
    Portico(f);
    v.AsignaEstructura(&e);
    v.ZoomX(2);
    v.AsignaEstructura(&f);
    EXPECT_EQ(v.Estructura(), &f);
    EXPECT_EQ(v.DaNivelZoom(), 1);
    // Null lets go of the owner's structure before the owner frees it.
    v.AsignaEstructura(nullptr);
    ASSERT_NE(v.Estructura(), nullptr);
    EXPECT_NE(v.Estructura(), &f);
    EXPECT_EQ(v.Estructura()->TotalNudos(), 0);
    EXPECT_EQ(v.DaNivelZoom(), 1);
    const TTodaLaEstructura* vacia = v.Estructura();
    v.AsignaEstructura(nullptr);
    EXPECT_EQ(v.Estructura(), vacia);

    // The calculated portal as "obra.KSE" and "obra.RFI" (extensions in any case).
    const fs::path carpeta = pruebas::CarpetaTemporal();
    fs::copy_file(pruebas::DatosPrueba("portico_calculado.kse"), carpeta / "obra.KSE");
    fs::copy_file(pruebas::DatosPrueba("portico_calculado.RFI"), carpeta / "obra.RFI");
    fs::copy_file(pruebas::DatosPrueba("portico_calculado.RFI"), carpeta / "huerfano.rfi");
    EXPECT_EQ(v.AsignaNombreFichero(carpeta / "obra.RFI"), 0);
    EXPECT_EQ(v.DaNombreFichero(), (carpeta / "obra.KSE").string());
    const TTodaLaEstructura* leida = v.Estructura();
    ASSERT_NE(leida, &f);
    ASSERT_GT(leida->TotalNudos(), 0);
    EXPECT_GT(leida->Nudo(1)->TotalDesplazamientos(), 0);  // the results came with it
    EXPECT_EQ(v.DaNivelZoom(), 0);

    // A results file without its structure, or no file at all: nothing changes.
    v.ZoomX(2);
    for (const fs::path& n : {carpeta / "huerfano.rfi", carpeta / "no_existe.RFI", carpeta / "no_existe.kse"}) {
        EXPECT_EQ(v.AsignaNombreFichero(n), 1) << n;
        EXPECT_EQ(v.Estructura(), leida) << n;
        EXPECT_EQ(v.DaNombreFichero(), (carpeta / "obra.KSE").string()) << n;
        EXPECT_EQ(v.DaNivelZoom(), 1) << n;
    }
    // The structure name alone: the results beside it are read too.
    EXPECT_EQ(v.AsignaNombreFichero(carpeta / "obra.KSE"), 0);
    EXPECT_GT(v.Estructura()->Nudo(1)->TotalDesplazamientos(), 0);
    // As a preview: geometry only, the structure name kept.
    EXPECT_TRUE(v.LoadFromFile((carpeta / "obra.RFI").string()));
    EXPECT_EQ(v.DaNombreFichero(), (carpeta / "obra.KSE").string());
}

TEST(TRizivOZU, GiroConControlYAltSoloEnEspaciales)
{
    Visor v;
    TTodaLaEstructura e;
    Portico(e);
    v.AsignaEstructura(&e);
    const int ctrlAlt = plataforma::TeclaControl | plataforma::TeclaAlt;
    v.RatonPulsado(plataforma::BotonRaton::Izquierdo, ctrlAlt, 100, 100);
    EXPECT_FALSE(v.Girando);  // a plane structure does not turn

    e.ESTRUCTURAESPACIAL = true;
    v.PuntoDeVista.CABALLERA = true;
    v.RatonPulsado(plataforma::BotonRaton::Izquierdo, plataforma::TeclaControl, 100, 100);
    EXPECT_FALSE(v.Girando);  // Ctrl alone does not
    v.RatonPulsado(plataforma::BotonRaton::Izquierdo, ctrlAlt, 100, 100);
    ASSERT_TRUE(v.Girando);
    v.RatonMovido(ctrlAlt, 130, 90);  // one degree per pixel
    EXPECT_FLOAT_EQ(v.PuntoDeVista.ROTX, 10);
    EXPECT_FLOAT_EQ(v.PuntoDeVista.ROTY, 30);
    EXPECT_FALSE(v.PuntoDeVista.CABALLERA);
    v.RatonSoltado(plataforma::BotonRaton::Izquierdo, 0, 130, 90);
    EXPECT_FALSE(v.Girando);
}

TEST(TRizivOZU, PintaBarrasNudosApoyosYNumeros)
{
    Visor v;
    TTodaLaEstructura e;
    Portico(e);
    v.AsignaEstructura(&e);
    v.Ajustes.Escala = false;
    v.OcultarEjes = true;
    v.PonNumeraNudos(true);
    // Drawing units = pixels / 10 with y up: (x, y) lands on pixel (10 x, 100 − 10 y), truncated.
    v.MinX = -2, v.MaxX = 18, v.MinY = -2, v.MaxY = 8;
    plataforma::LienzoGrabador g;
    v.Pinta(g, 200, 100);
    const auto& L = g.Lineas();
    // The calls alone, without the pen, brush and font lines between them.
    std::string todo;
    for (const auto& l : L)
        if (l.rfind("Pluma", 0) != 0 && l.rfind("Brocha", 0) != 0 && l.rfind("Fuente", 0) != 0) todo += l + "\n";
    SCOPED_TRACE(todo);

    // Background first, then the three bars, node by node with its support.
    ASSERT_GE(L.size(), 4u);
    EXPECT_NE(todo.find("Rectangle 0,0,200,100"), std::string::npos);
    EXPECT_NE(todo.find("MoveTo 20,80\nLineTo 20,20"), std::string::npos);   // bar 1
    EXPECT_NE(todo.find("MoveTo 20,20\nLineTo 120,20"), std::string::npos);  // bar 2
    EXPECT_NE(todo.find("MoveTo 120,20\nLineTo 120,80"), std::string::npos); // bar 3
    // Every node (a paint shows node 5 too) as a filled circle of radius TamNudos / 2.
    const int r = static_cast<int>(0.5 * v.Ajustes.TamanoNudos);
    EXPECT_NE(todo.find("Ellipse " + std::to_string(20 - r) + "," + std::to_string(80 - r) + "," + std::to_string(20 + r)), std::string::npos);
    // Supports: the fixed node has the wall and three strokes (4 lines), the
    // pinned plane node only the triangle (3 lines, no rollers, no hinge circle).
    EXPECT_EQ(Cuenta(L, "LineTo"), 3 + 4 + 3);
    EXPECT_EQ(Cuenta(L, "Ellipse"), 5);
    // The wall of node 1 stands across its single bar (vertical bar: horizontal wall, ±0.5 F).
    EXPECT_NE(todo.find("MoveTo 15,80\nLineTo 25,80"), std::string::npos);
    // First hatch stroke hangs down-left from the wall; the triangle of node 4 stands under it.
    EXPECT_NE(todo.find("MoveTo 23,80\nLineTo 21,81"), std::string::npos);
    EXPECT_NE(todo.find("MoveTo 120,80\nLineTo 122,84\nMoveTo 122,84\nLineTo 117,84\nMoveTo 117,84\nLineTo 120,80"),
              std::string::npos);
    // Node numbers centred above the node on the background colour.
    EXPECT_EQ(Cuenta(L, "TextOut"), 5);
}

TEST(TRizivOZU, ApoyosSegunCoaccion)
{
    // Triangle always; rollers unless pinned; a circle at the node for 10 and 100 (and 2).
    const struct {
        int coaccion;
        bool espacial;
        long lineas, circulos;
    } casos[] = {
        {10, false, 3, 4}, {101, false, 3, 3}, {100, false, 3, 4}, {2, false, 3, 4},
        {110, false, 3, 0}, {111000, true, 3, 0}, {110000, true, 3, 3}, {111, false, 4, 0}, {111111, true, 4, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coaccion);
        Visor v;
        v.OcultarEjes = true;
        TTodaLaEstructura e;
        e.ESTRUCTURAESPACIAL = c.espacial;
        Nudo(e, 1, 0, 0, c.coaccion);
        v.AsignaEstructura(&e);
        plataforma::LienzoGrabador g;
        v.Pinta(g, 200, 100);
        EXPECT_EQ(Cuenta(g.Lineas(), "LineTo"), c.lineas);
        EXPECT_EQ(Cuenta(g.Lineas(), "Ellipse") - 1, c.circulos);  // less the node itself
    }
}

TEST(TRizivOZU, FlagsDeVisibilidadYCongelado)
{
    Visor v;
    TTodaLaEstructura e;
    Portico(e);
    e.Barra(1)->ANULA = 1;
    v.AsignaEstructura(&e);
    plataforma::LienzoGrabador g;
    v.Pinta(g, 200, 100);
    EXPECT_EQ(e.Barra(0)->Visible, 1);
    EXPECT_EQ(e.Barra(1)->Visible, 0);

    v.Congelado = true;
    g.Vacia();
    e.Barra(1)->ANULA = 0;
    v.Pinta(g, 200, 100);
    EXPECT_TRUE(g.Lineas().empty());
    EXPECT_EQ(e.Barra(1)->Visible, 0);
}

TEST(TRizivOZU, PrimitivasEnModoDXFYContornos)
{
    Visor v;
    v.ModoDXF = true;
    v.Linea(TPunto::Con(1, 2, 0), TPunto::Con(1, 2, 0), 0x0000FF, 3);
    v.CirculoEnPixels(TPunto::Con(0, 0, 0), 0, 0, true);
    v.Texto(TPunto::Con(0.5, -1, 0), "N1", 0, 4);
    const std::vector<std::string> esperadas = {
        "  0", "LINE", "  8", "CAPACOLOR255", " 10", "1.000000", " 20", "2.000000", " 11", "1.000000", " 21", "2.000000",
        "  0", "TEXT", "  8", "TEXTOS", " 10", "0.500000", " 20", "-1.000000", " 40", "0.300000", " 50", "0.000000",
        "  1", "N1"};
    EXPECT_EQ(v.LineasDXF, esperadas);

    // A falling triangle of no width leaves an outline on the line A–B.
    v.LineasDXF.clear();
    TCuadrilatero c;
    c.Tipo = 5;
    v.TrianguloI(TPunto::Con(1, 1, 7), 0, 4, 0, 0, 0, c);
    EXPECT_EQ(c.Tipo, 0);
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(c.Vertices[i].Y, 1, 1e-12);
    EXPECT_NEAR(c.Vertices[2].X, 5, 1e-12);
    EXPECT_EQ(v.LineasDXF.size(), 4u * 12u);

    // Flecha from a point to itself: three zero-length lines.
    v.LineasDXF.clear();
    v.Flecha(TPunto::Con(2, 2, 0), TPunto::Con(2, 2, 0), 0);
    EXPECT_EQ(v.LineasDXF.size(), 3u * 12u);
}

TEST(TRizivOZU, ColorDeHipotesis)
{
    EXPECT_EQ(TRizivOZU::TransformaColorHipotesis(10), 1);
    EXPECT_EQ(TRizivOZU::TransformaColorHipotesis(18), 9);
    EXPECT_EQ(TRizivOZU::TransformaColorHipotesis(19), 1);
    EXPECT_EQ(TRizivOZU::TransformaColorHipotesis(5), 5);
}
