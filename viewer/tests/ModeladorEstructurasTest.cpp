// The solid modeller as data, without an OpenGL context: where the model is
// placed, the boxes' corners, faces, colours and normals in "Normal" and
// "Realista", the view controls and the settings written on close.
#include <gtest/gtest.h>

#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>

#include <cmath>

#include "model/Registro.h"
#include "viewer/ModeladorEstructurasPrincipal.h"
#include "viewer/tests/EstructuraPrueba.h"

namespace {

// The extent of a set of faces along each axis.
struct Caja {
    double x1 = 1e9, x2 = -1e9, y1 = 1e9, y2 = -1e9, z1 = 1e9, z2 = -1e9;
    double Dx() const { return x2 - x1; }
    double Dy() const { return y2 - y1; }
    double Dz() const { return z2 - z1; }
};
Caja Extension(const std::vector<TCaraSolida>& caras)
{
    Caja c;
    for (const auto& f : caras)
        for (const auto& p : f.v) {
            c.x1 = std::min(c.x1, p.X), c.x2 = std::max(c.x2, p.X);
            c.y1 = std::min(c.y1, p.Y), c.y2 = std::max(c.y2, p.Y);
            c.z1 = std::min(c.z1, p.Z), c.z2 = std::max(c.z2, p.Z);
        }
    return c;
}

// A beam 4 m long along the model's X, level at Z 3 (display: along X, up Y).
void Viga(TTodaLaEstructura& e, double canto = 0, double ancho = 0, double beta = 0)
{
    Nudo(e, 1, 10, -5, 0, 3);
    Nudo(e, 2, 14, -5, 0, 3);
    TBarra* b = Barra(e, 1, 1, 2);
    b->CANTO = canto;
    b->ANCHO = ancho;
    b->BETA = beta;
}

}  // namespace

TEST(Modelador, ColocaSuCopiaYNoTocaLaDelLlamador)
{
    TTodaLaEstructura e;
    Nudo(e, 1, 10, -5);
    Nudo(e, 2, 20, 5);
    Barra(e, 1, 1, 2);
    TModeladorEstructurasFormulario m(nullptr, nullptr, &e);
    m.Caras();
    EXPECT_EQ(m.Estructura->NudoPorNumero(1)->X, 0);
    EXPECT_EQ(m.Estructura->NudoPorNumero(1)->Y, 0);
    EXPECT_EQ(m.Estructura->NudoPorNumero(2)->X, 10);
    EXPECT_EQ(m.Estructura->NudoPorNumero(2)->Y, 10);
    m.Caras();  // from the second paint on nothing moves
    EXPECT_EQ(m.Estructura->NudoPorNumero(2)->X, 10);
    EXPECT_EQ(e.NudoPorNumero(1)->X, 10);

    TModeladorEstructurasFormulario vacio(nullptr, nullptr, nullptr);
    EXPECT_TRUE(vacio.Caras().empty());
}

TEST(Modelador, CajasDeLasSeccionesSegunLaVista)
{
    // A beam along the display X: its section lies across display Y (up) and Z.
    const struct {
        bool realista;
        double canto, ancho;
        double ancho1, ancho2;  // the two section sizes, whichever axis takes each
    } casos[] = {
        {false, 200, 100, 0.1, 0.2},  // "Normal" ignores the section
        {true, 200, 100, 0.2, 0.1},   // timber: CANTO × ANCHO
        {true, 0, 0, 0.4, 0.2},       // no section data, no tables
    };
    for (const auto& c : casos) {
        TTodaLaEstructura e;
        Viga(e, c.canto, c.ancho);
        TModeladorEstructurasFormulario m(nullptr, nullptr, &e);
        m.RealistaRadio->setChecked(c.realista);
        float anchura, altura, giro;
        m.SeccionBarra(*m.Estructura->Barra(0), anchura, altura, giro);
        EXPECT_FLOAT_EQ(anchura, c.ancho1) << c.realista << c.canto;
        EXPECT_FLOAT_EQ(altura, c.ancho2) << c.realista << c.canto;
        EXPECT_EQ(giro, 0);
        const std::vector<TCaraSolida> caras = m.Caras();
        ASSERT_EQ(caras.size(), 6u);
        const Caja k = Extension(caras);
        EXPECT_NEAR(k.Dx(), 4, 1e-6);
        // Across the beam the box is one size by the other.
        const double a = std::max(k.Dy(), k.Dz()), b = std::min(k.Dy(), k.Dz());
        EXPECT_NEAR(a, std::max(c.ancho1, c.ancho2), 1e-6);
        EXPECT_NEAR(b, std::min(c.ancho1, c.ancho2), 1e-6);
        // The beam's level 3 is the display's height.
        EXPECT_NEAR((k.y1 + k.y2) / 2, 3, 1e-6);
    }
}

TEST(Modelador, CarasColoresYNormales)
{
    TTodaLaEstructura e;
    Viga(e);
    TModeladorEstructurasFormulario m(nullptr, nullptr, &e);
    m.ColorCaraA = 0x0000FF;
    m.ColorCaraB = 0x00FF00;
    m.ColorTapas = 0xFF00FF;
    const std::vector<TCaraSolida> caras = m.Caras();
    ASSERT_EQ(caras.size(), 6u);
    const TColor colores[6] = {0xFF00FF, 0xFF00FF, 0x0000FF, 0x00FF00, 0x0000FF, 0x00FF00};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(caras[i].color, colores[i]) << i;
    // The caps bring the normals: unit vectors along the bar (display X).
    ASSERT_TRUE(caras[0].conNormal && caras[1].conNormal);
    EXPECT_FALSE(caras[2].conNormal);
    for (int i : {0, 1}) {
        EXPECT_NEAR(std::fabs(caras[i].normal.X), 1, 1e-6) << i;
        EXPECT_NEAR(caras[i].normal.Y, 0, 1e-6);
        EXPECT_NEAR(caras[i].normal.Z, 0, 1e-6);
    }
    // Cap a lies at the first end, cap b at the second.
    for (const auto& p : caras[0].v) EXPECT_NEAR(p.X, 0, 1e-6);
    for (const auto& p : caras[1].v) EXPECT_NEAR(p.X, 4, 1e-6);
}

TEST(Modelador, UnGiroVuelveLaSeccion)
{
    // 0.1 across and 0.2 up in "Normal"; turning the box by 90° swaps them.
    TTodaLaEstructura e;
    Viga(e);
    TModeladorEstructurasFormulario m(nullptr, nullptr, &e);
    TNudo a, b;
    b.X = 4;
    const Caja recta = Extension(m.DibujaBarraSolida(a, b, 0.1f, 0.2f, 0));
    const Caja girada = Extension(m.DibujaBarraSolida(a, b, 0.1f, 0.2f, 90));
    EXPECT_NEAR(recta.Dy(), girada.Dz(), 1e-6);
    EXPECT_NEAR(recta.Dz(), girada.Dy(), 1e-6);
    EXPECT_NE(std::round(recta.Dy() * 100), std::round(recta.Dz() * 100));
}

TEST(Modelador, DobleTDeLaBiblioteca)
{
    TTodaLaEstructura e;
    Viga(e, 300, 150, 30);  // CANTO 300, ANCHO 150; its BETA is not used here
    TModeladorEstructurasFormulario m(nullptr, nullptr, &e);
    m.DobleT = true;
    m.RealistaRadio->setChecked(true);
    const std::vector<TCaraSolida> caras = m.Caras();
    ASSERT_EQ(caras.size(), 18u);
    const Caja k = Extension(caras);
    const double a = std::max(k.Dy(), k.Dz()), b = std::min(k.Dy(), k.Dz());
    EXPECT_NEAR(a, 0.3, 1e-6);   // b = CANTO
    EXPECT_NEAR(b, 0.15, 1e-6);  // c = ANCHO
    for (int i = 0; i < 6; ++i) EXPECT_EQ(caras[i].color, m.ColorTapas);
    EXPECT_EQ(caras[6].color, m.ColorCaraA);
    EXPECT_EQ(caras[9].color, m.ColorCaraB);
    // Faces 2, 3 share face 1's normal.
    EXPECT_EQ(caras[1].normal.X, caras[0].normal.X);
    EXPECT_EQ(caras[2].normal.X, caras[0].normal.X);

    m.RealistaRadio->setChecked(false);
    m.NormalRadio->setChecked(true);
    EXPECT_EQ(m.Caras().size(), 6u);  // "Normal" is the box in both builds

    m.Estructura->Barra(0)->ANULA = 1;
    EXPECT_TRUE(m.Caras().empty());
}

TEST(Modelador, BarrasDeMuelleRuedaYRegla3Pixeles)
{
    TModeladorEstructurasFormulario m(nullptr, nullptr, nullptr);
    QScrollBar* h = m.HorizontalScrollBar;
    // An arrow: one step, and the bar is back at 50.
    h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(m.DesplazamientoX, 1);
    EXPECT_EQ(h->value(), 50);
    // The thumb dragged to 70 previews; the release commits +20.
    m.ScrollBarScroll(h, m.DesplazamientoX, 70, true);
    EXPECT_EQ(m.DesplazamientoX, 1);
    m.ScrollBarScroll(h, m.DesplazamientoX, 70, false);
    EXPECT_EQ(m.DesplazamientoX, 21);
    EXPECT_EQ(h->value(), 50);

    m.FormMouseWheel(120);
    EXPECT_EQ(m.Distancia, 55);
    m.FormMouseWheel(-360);
    EXPECT_EQ(m.Distancia, 50);
    EXPECT_EQ(m.ZoomDinamicoScrollBar->value(), 50);

    m.OpenGLPanel1MouseDown(100, 100);
    for (int i = 1; i <= 5; ++i) m.OpenGLPanel1MouseMove(1, 100 + 3 * i, 100);
    EXPECT_EQ(m.DesplazamientoX, 21);  // 3 pixels at a time never shift
    m.OpenGLPanel1MouseMove(1, 119, 100);
    EXPECT_FLOAT_EQ(m.DesplazamientoX, 21 - 0.004f * 50);
    m.OpenGLPanel1MouseMove(0, 200, 200);  // no button: only remembered
    EXPECT_EQ(m.UltimoX, 200);
}

TEST(Modelador, CincoAjustesAlCerrarYLaLineaDeOrdenesSoloSinEstructura)
{
    TTodaLaEstructura e;
    Viga(e);
    {
        TModeladorEstructurasFormulario m(nullptr, nullptr, &e);
        m.FicheroLineaOrdenes = "/no/existe/otra.kse";
        m.FormShow();
        EXPECT_EQ(m.Estructura->TotalNudos(), 2);  // the structure given stays
        m.FormClose();
    }
    const char* nombres[] = {"CaraA", "CaraB", "Tapas", "ColorDeFondoModelado", "EfectosDeLuz"};
    const std::int32_t esperados[] = {0xFF0000, 0x00FFFF, 0x00FFFF, 0, 1};
    for (int i = 0; i < 5; ++i) {
        std::int32_t v = -1;
        EXPECT_EQ(LeeValorEnteroConfiguracion(nombres[i], v), 0) << nombres[i];
        EXPECT_EQ(v, esperados[i]) << nombres[i];
    }
    GrabaValorEnteroConfiguracion("Tapas", 0x123456);
    GrabaValorEnteroConfiguracion("EfectosDeLuz", 7);
    TModeladorEstructurasFormulario m(nullptr, nullptr, nullptr);
    m.FormShow();
    EXPECT_EQ(m.ColorTapas, 0x123456u);
    EXPECT_EQ(m.EfectosLuz, 1);
}

TEST(Modelador, NombreDeLaImagen)
{
    TModeladorEstructurasFormulario m(nullptr, nullptr, nullptr);
    const struct {
        const char* ruta;
        const char* nombre;
    } casos[] = {{"/obras/nave.kse", "nave"}, {"/obras.v2/nave", "nave"}, {"portico.KSE", "portico"}};
    for (const auto& c : casos) {
        m.PonNombreImagen(c.ruta);
        EXPECT_EQ(m.NombreImagen, c.nombre) << c.ruta;
    }
}
