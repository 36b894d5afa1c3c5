#include "platform/ui/LienzoGrabador.h"
#include "platform/ui/LienzoQt.h"

#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace plataforma;

constexpr TColor kBlanco = 0xFFFFFF, kNegro = 0x000000, kRojo = 0x0000FF, kAzul = 0xFF0000;

// Pixels of one colour in a box (right and bottom excluded).
int Cuenta(const LienzoImagen& l, TColor c, int x1 = 0, int y1 = 0, int x2 = -1, int y2 = -1) {
    if (x2 < 0) x2 = l.Ancho();
    if (y2 < 0) y2 = l.Alto();
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) n += l.Pixel(x, y) == c;
    return n;
}

// A background that is not one colour, so that xor drawn over it shows any
// pixel it fails to give back.
void PintaFondo(LienzoImagen& l) {
    for (int y = 0; y < l.Alto(); y += 8)
        for (int x = 0; x < l.Ancho(); x += 8) {
            l.brocha = {static_cast<TColor>((x * 5) | ((y * 3) << 8) | (((x + y) & 0xFF) << 16)), EstiloBrocha::Solido};
            l.FillRect({x, y, x + 8, y + 8});
        }
}

// The class library's geometry, pixel for pixel.
TEST(LienzoQt, LaLineaNoPintaSuUltimoPunto) {
    LienzoImagen l(20, 20);
    l.pluma.color = kNegro;
    l.MoveTo(2, 3);
    l.LineTo(10, 3);
    for (int x = 2; x < 10; ++x) EXPECT_EQ(l.Pixel(x, 3), kNegro) << x;
    EXPECT_EQ(l.Pixel(10, 3), kBlanco);
    EXPECT_EQ(l.Pixel(1, 3), kBlanco);
    EXPECT_EQ(l.PenPos(), (PuntoPixel{10, 3}));

    l.MoveTo(5, 10);
    l.LineTo(5, 10);  // ends coincide: nothing at all
    EXPECT_EQ(Cuenta(l, kNegro), 8);
}

TEST(LienzoQt, RectanguloSinLaUltimaColumnaNiFila) {
    LienzoImagen l(20, 20);
    l.pluma = {kRojo, 1};
    l.brocha = {kAzul, EstiloBrocha::Solido};
    l.Rectangle(2, 3, 12, 9);  // 10 x 6 pixels
    EXPECT_EQ(Cuenta(l, kRojo) + Cuenta(l, kAzul), 60);
    EXPECT_EQ(Cuenta(l, kAzul), 8 * 4);
    EXPECT_EQ(l.Pixel(2, 3), kRojo);
    EXPECT_EQ(l.Pixel(11, 8), kRojo);
    EXPECT_EQ(l.Pixel(12, 8), kBlanco);
    EXPECT_EQ(l.Pixel(11, 9), kBlanco);

    // Background of the whole image, as the viewer's paint does: (0,0)–(W,H) covers it exactly.
    l.pluma.color = kNegro;
    l.brocha.color = kNegro;
    l.Rectangle(0, 0, 20, 20);
    EXPECT_EQ(Cuenta(l, kNegro), 400);

    // No pen: the filled box is one pixel smaller; clear brush: outline only.
    LienzoImagen m(20, 20);
    m.pluma.estilo = EstiloPluma::Invisible;
    m.brocha = {kAzul, EstiloBrocha::Solido};
    m.Rectangle(0, 0, 10, 10);
    EXPECT_EQ(Cuenta(m, kAzul), 81);
    m.pluma = {kRojo, 1};
    m.brocha.estilo = EstiloBrocha::Vacio;
    m.Rectangle(10, 10, 15, 15);
    EXPECT_EQ(Cuenta(m, kRojo), 16);
}

TEST(LienzoQt, NoXorNegroInvierteLaPantalla) {
    LienzoImagen l(10, 10, 0x1EC80A);  // R 0x0A, G 0xC8, B 0x1E
    l.pluma = {kNegro, 1, EstiloPluma::Solido, ModoPluma::NoXor};
    l.MoveTo(0, 5);
    l.LineTo(9, 5);
    EXPECT_EQ(l.Pixel(3, 5), 0xE137F5u);  // not (0 xor screen)
    l.pluma = {0x00FFFF ^ kBlanco, 1, EstiloPluma::Solido, ModoPluma::Xor};
    l.MoveTo(0, 7);
    l.LineTo(9, 7);
    EXPECT_EQ(l.Pixel(3, 7), 0x1EC80Au ^ 0xFF0000u);
}

// Every figure drawn twice in a xor mode gives the picture back, and drawn
// once it does change it.
TEST(LienzoQt, XorDibujadoDosVecesDevuelveLaImagen) {
    using Figura = std::function<void(Lienzo&)>;
    const std::pair<const char*, Figura> figuras[] = {
        {"lineas", [](Lienzo& l) { l.MoveTo(3, 4); l.LineTo(70, 50); l.LineTo(70, 10); l.LineTo(3, 4); }},
        {"polilinea", [](Lienzo& l) { PuntoPixel p[] = {{5, 60}, {30, 20}, {55, 62}, {75, 15}}; l.Polyline(p); }},
        {"rectangulo", [](Lienzo& l) { l.Rectangle(10, 10, 60, 45); }},
        {"rectangulo de 1", [](Lienzo& l) { l.Rectangle(10, 10, 11, 45); }},
        {"elipse", [](Lienzo& l) { l.Ellipse(8, 12, 72, 58); }},
        {"poligono", [](Lienzo& l) { PuntoPixel p[] = {{10, 10}, {70, 20}, {40, 60}}; l.Polygon(p); }},
        {"arco", [](Lienzo& l) { l.Arc(10, 10, 70, 60, 70, 35, 10, 35); }},
    };
    const Pluma plumas[] = {{kAzul, 1, EstiloPluma::Solido, ModoPluma::NoXor},
                            {kRojo, 1, EstiloPluma::Rayas, ModoPluma::Xor},
                            {0x00A0A0, 3, EstiloPluma::Solido, ModoPluma::NoXor}};
    for (const auto& [nombre, dibuja] : figuras)
        for (const Pluma& p : plumas) {
            LienzoImagen l(80, 70);
            PintaFondo(l);
            const QImage antes = l.Imagen();
            l.pluma = p;
            l.brocha = {0x3377CC, EstiloBrocha::Solido};
            dibuja(l);
            EXPECT_NE(l.Imagen(), antes) << nombre;
            dibuja(l);
            EXPECT_EQ(l.Imagen(), antes) << nombre << " ancho " << p.ancho;
        }
}

// A one-pixel xor outline touches each corner once: it shows whole, with no
// holes at the vertices.
TEST(LienzoQt, ContornoXorSinAgujerosEnLosVertices) {
    LienzoImagen l(30, 30);
    l.pluma = {kNegro, 1, EstiloPluma::Solido, ModoPluma::NoXor};
    l.brocha.estilo = EstiloBrocha::Vacio;
    l.Rectangle(5, 5, 20, 15);  // 15 x 10 box: outline of 2·15 + 2·8 pixels
    EXPECT_EQ(Cuenta(l, kNegro), 46);
    for (auto [x, y] : {std::pair{5, 5}, {19, 5}, {19, 14}, {5, 14}}) EXPECT_EQ(l.Pixel(x, y), kNegro);

    LienzoImagen m(30, 30);
    m.pluma = l.pluma;
    m.MoveTo(5, 5);
    for (auto [x, y] : {std::pair{20, 5}, {20, 15}, {5, 15}, {5, 5}}) m.LineTo(x, y);
    EXPECT_EQ(Cuenta(m, kNegro), 50);
}

// Texts ignore the pen mode: written twice they stay, as the zoom band's label does.
TEST(LienzoQt, ElTextoNoSigueElModoDeLaPluma) {
    LienzoImagen l(120, 30);
    l.pluma.modo = ModoPluma::NoXor;
    l.brocha = {0x00FFFF, EstiloBrocha::Solido};
    l.fuente.color = kNegro;
    l.TextOut(4, 2, "Ventana ÁÑ");
    const QImage una = l.Imagen();
    EXPECT_GT(Cuenta(l, kNegro), 0);
    const int ancho = l.TextWidth("Ventana ÁÑ"), alto = l.TextHeight("Ventana ÁÑ");
    EXPECT_GT(ancho, 0);
    EXPECT_GT(alto, 0);
    EXPECT_EQ(l.PenPos(), (PuntoPixel{4 + ancho, 2}));
    // The brush paints the text's box and nothing outside it.
    EXPECT_EQ(Cuenta(l, kBlanco, 4, 2, 4 + ancho, 2 + alto), 0);
    EXPECT_EQ(Cuenta(l, 0x00FFFF) + Cuenta(l, kNegro, 4, 2, 4 + ancho, 2 + alto) + Cuenta(l, kBlanco),
              Cuenta(l, 0x00FFFF) + Cuenta(l, kNegro) + Cuenta(l, kBlanco));
    l.TextOut(4, 2, "Ventana ÁÑ");
    EXPECT_EQ(l.Imagen(), una);
}

TEST(LienzoQt, LaFuenteEnPuntosDaLosPixelesDeLaPantalla) {
    LienzoImagen l(10, 10);
    l.fuente.tamano = 8;
    const int ocho = l.TextHeight("X");
    l.fuente.tamano = 24;
    const int veinticuatro = l.TextHeight("X");
    // 24 pt at 96 per inch is 32 pixels of em; the line height is about that.
    EXPECT_GE(veinticuatro, 28);
    EXPECT_LE(veinticuatro, 44);
    EXPECT_LT(ocho, veinticuatro);
}

TEST(LienzoQt, ArcoEnSentidoContrarioALasAgujas) {
    // From the ray to the right to the ray upwards: the upper right quarter.
    LienzoImagen l(60, 60);
    l.pluma.color = kNegro;
    l.Arc(10, 10, 50, 50, 50, 30, 30, 10);
    EXPECT_GT(Cuenta(l, kNegro, 30, 10, 50, 30), 20);
    EXPECT_EQ(Cuenta(l, kNegro, 10, 31, 50, 50), 0);
    EXPECT_EQ(Cuenta(l, kNegro, 10, 10, 29, 30), 0);
    // Equal rays: the whole circle, in every quarter.
    LienzoImagen m(60, 60);
    m.pluma.color = kNegro;
    m.Arc(10, 10, 50, 50, 50, 30, 50, 30);
    for (auto [x, y] : {std::pair{10, 10}, {30, 10}, {10, 30}, {30, 30}}) EXPECT_GT(Cuenta(m, kNegro, x, y, x + 20, y + 20), 15);
}

TEST(LienzoQt, RellenoConTramaYBrochaVacia) {
    LienzoImagen l(20, 20);
    l.brocha = {kRojo, EstiloBrocha::Horizontal};
    l.FillRect({0, 0, 20, 20});
    const int rojos = Cuenta(l, kRojo);
    EXPECT_GT(rojos, 0);
    EXPECT_LT(rojos, 400);  // the hatch leaves the background between its lines
    l.brocha.estilo = EstiloBrocha::Vacio;
    l.brocha.color = kAzul;
    l.FillRect({0, 0, 20, 20});
    EXPECT_EQ(Cuenta(l, kAzul), 0);
}

void DibujoPequeno(Lienzo& l) {
    l.pluma = {kAzul, 1};
    l.brocha = {kBlanco, EstiloBrocha::Solido};
    l.Rectangle(0, 0, 200, 100);
    l.MoveTo(10, 90);
    l.LineTo(190, 90);
    l.LineTo(100, 10);
    l.pluma.ancho = 4;
    l.pluma.modo = ModoPluma::NoXor;
    PuntoPixel marco[] = {{2, 2}, {198, 2}, {198, 98}, {2, 98}, {2, 2}};
    l.Polyline(marco);
    l.pluma = {kRojo, 1};
    l.Ellipse(96, 6, 104, 14);
    l.Arc(80, 70, 120, 110, 120, 90, 80, 90);
    l.fuente.color = kNegro;
    const std::string texto = "Nudo 3 · Ø 12";
    l.TextOut(100 - l.TextWidth(texto) / 2, 60 - l.TextHeight(texto), texto);
    l.brocha.estilo = EstiloBrocha::Cruz;
    PuntoPixel triangulo[] = {{20, 80}, {40, 80}, {30, 60}};
    l.Polygon(triangulo);
    l.FillRect({0, 0, 5, 5});
}

TEST(LienzoGrabador, DibujoPequenoComoElFicheroDeReferencia) {
    LienzoGrabador g;
    DibujoPequeno(g);
    EXPECT_EQ(g.Texto(), pruebas::LeeBytes(pruebas::DatosPrueba("DibujoPequeno.txt")));
    g.Vacia();
    EXPECT_TRUE(g.Lineas().empty());
    g.MoveTo(1, 2);
    g.LineTo(3, 4);  // after Vacia the pen is written again
    EXPECT_EQ(g.Lineas().size(), 3u);
}

// The same drawing goes to a picture too: the interface serves both.
TEST(LienzoGrabador, ElMismoDibujoSobreImagen) {
    LienzoImagen l(200, 100);
    DibujoPequeno(l);
    EXPECT_GT(Cuenta(l, kAzul), 100);
    EXPECT_GT(Cuenta(l, kRojo), 10);
}

// Pixels that differ between two pictures of one size.
int Distintos(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

// The picture's own quick paths (lines on the picture without a test per
// pixel, copied ellipses, many segments in one call) must paint exactly
// what the general paths paint: the same drawing goes through both and the
// pictures are compared pixel for pixel, over a background of many colours
// so that any pixel too many or too few shows.
TEST(LienzoQt, LosAtajosDeLaImagenPintanLoMismo) {
    struct Caso {
        const char* que;
        std::function<void(Lienzo&)> dibujo;
    };
    const auto pluma = [](Lienzo& l, TColor c, EstiloPluma e = EstiloPluma::Solido, ModoPluma m = ModoPluma::Copia) {
        l.pluma = {c, 1, e, m};
    };
    const Caso casos[] = {
        {"líneas en todas las direcciones, dentro y saliendo de la imagen",
         [&](Lienzo& l) {
             pluma(l, kRojo);
             for (int i = 0; i < 40; ++i) {
                 l.MoveTo(60, 40);
                 l.LineTo(60 + ((i * 37) % 170) - 85, 40 + ((i * 53) % 110) - 55);
             }
         }},
        {"trazos discontinuos y xor",
         [&](Lienzo& l) {
             pluma(l, kAzul, EstiloPluma::RayaPunto);
             const PuntoPixel quebrada[] = {{3, 3}, {110, 20}, {20, 70}, {119, 79}};
             l.Polyline(quebrada);
             pluma(l, kRojo, EstiloPluma::Solido, ModoPluma::Xor);
             l.Polyline(quebrada);
         }},
        {"elipses pequeñas rellenas y huecas, también junto al borde",
         [&](Lienzo& l) {
             for (int i = 0; i < 12; ++i) {
                 pluma(l, i % 2 ? kNegro : kRojo);
                 l.brocha = {kAzul + static_cast<TColor>(i), i % 3 ? EstiloBrocha::Solido : EstiloBrocha::Vacio};
                 const int x = -3 + 11 * i, y = 7 * i - 4, d = 2 + i % 7;
                 l.Ellipse(x, y, x + d, y + d + i % 2);
                 l.Ellipse(x + 9, y + 20, x + 9 + d, y + 20 + d);  // the same again, elsewhere
             }
         }},
        {"rectángulos rellenos: el fondo entero, dentro, saliendo, de una fila y una columna, del revés",
         [&](Lienzo& l) {
             const int cajas[][4] = {{0, 0, 120, 80}, {10, 5, 60, 40}, {-7, 50, 30, 95}, {100, -3, 130, 20},
                                     {40, 60, 41, 75}, {50, 70, 90, 71}, {90, 45, 70, 30}, {5, 5, 7, 7}};
             for (int i = 0; i < 8; ++i) {
                 pluma(l, i % 2 ? kNegro : kRojo);
                 l.brocha = {kAzul + static_cast<TColor>(40 * i), EstiloBrocha::Solido};
                 l.Rectangle(cajas[i][0], cajas[i][1], cajas[i][2], cajas[i][3]);
             }
             pluma(l, kRojo, EstiloPluma::Puntos);
             l.Rectangle(20, 20, 100, 60);
             pluma(l, kNegro, EstiloPluma::Solido, ModoPluma::Xor);
             l.Rectangle(30, 10, 80, 70);
         }},
    };
    for (const Caso& c : casos) {
        // The general paths: the painter drawing on a picture of its own.
        QImage general(120, 80, QImage::Format_RGB32);
        {
            LienzoImagen fondo(120, 80);
            PintaFondo(fondo);
            general = fondo.Imagen();
            QPainter p(&general);
            LienzoQt l(p);
            c.dibujo(l);
        }
        LienzoImagen atajos(120, 80);
        PintaFondo(atajos);
        atajos.RellenoRapido = true;
        c.dibujo(atajos);
        EXPECT_EQ(Distintos(atajos.Imagen(), general), 0) << c.que;
    }
}

// The picture reads its short one-pixel walks from a table (in copy mode
// painting some pixel of a walk more than once). Every run and rise up to a
// little past the table's reach, each segment in a cell of its own (so that
// no other segment hides a pixel too many or too few), one by one in copy
// and xor modes, in one call of all of them, and as the outlines of
// four-corner shapes, against the painter's own walk of each.
TEST(LienzoQt, CaminosCortosComoElPintor) {
    constexpr int kAlcance = LienzoImagen::kCaminoCorto + 2, kCelda = 2 * kAlcance + 8;
    constexpr int kLado = 2 * kAlcance + 1, W = kLado * kCelda, H = kLado * kCelda;
    std::vector<PuntoPixel> extremos;
    for (int dy = -kAlcance; dy <= kAlcance; ++dy)
        for (int dx = -kAlcance; dx <= kAlcance; ++dx) {
            const PuntoPixel a{(dx + kAlcance) * kCelda + kCelda / 2, (dy + kAlcance) * kCelda + kCelda / 2};
            extremos.insert(extremos.end(), {a, {a.x + dx, a.y + dy}});
        }
    const auto color = [](std::size_t i) { return static_cast<TColor>(0x102030 + 0x050301 * i) & 0xFFFFFF; };
    struct Caso {
        const char* que;
        std::function<void(Lienzo&)> dibujo;
    };
    const Caso casos[] = {
        {"uno a uno",
         [&](Lienzo& l) {
             for (std::size_t i = 0; i < extremos.size(); i += 2) {
                 l.pluma = {color(i), 1};
                 l.MoveTo(extremos[i].x, extremos[i].y);
                 l.LineTo(extremos[i + 1].x, extremos[i + 1].y);
             }
         }},
        {"en xor",
         [&](Lienzo& l) {
             for (std::size_t i = 0; i < extremos.size(); i += 2) {
                 l.pluma = {color(i), 1, EstiloPluma::Solido, ModoPluma::Xor};
                 l.MoveTo(extremos[i].x, extremos[i].y);
                 l.LineTo(extremos[i + 1].x, extremos[i + 1].y);
             }
         }},
        {"en una llamada",
         [&](Lienzo& l) {
             l.pluma = {kRojo, 1};
             l.Segmentos(extremos);
         }},
        {"contornos de cuatro esquinas",
         [&](Lienzo& l) {
             // A shape whose edges are the segment, a step, the segment back
             // and a step back, without a fill.
             l.brocha = {kBlanco, EstiloBrocha::Vacio};
             for (std::size_t i = 0; i < extremos.size(); i += 2) {
                 l.pluma = {color(i), 1};
                 const PuntoPixel a = extremos[i], b = extremos[i + 1];
                 const PuntoPixel v[4] = {a, b, {b.x + 1, b.y + 2}, {a.x + 1, a.y + 2}};
                 l.Polygon(v);
             }
         }},
    };
    for (const Caso& c : casos) {
        QImage general(W, H, QImage::Format_RGB32);
        {
            LienzoImagen fondo(W, H);
            PintaFondo(fondo);
            general = fondo.Imagen();
            QPainter p(&general);
            LienzoQt l(p);
            c.dibujo(l);
        }
        LienzoImagen atajos(W, H);
        PintaFondo(atajos);
        atajos.RellenoRapido = true;
        c.dibujo(atajos);
        EXPECT_EQ(Distintos(atajos.Imagen(), general), 0) << c.que;
    }
}

// Many segments in one call are each a MoveTo and a LineTo: the same pixels
// (a dash pattern starting again on each), the pen left at the last end, and
// the same calls on the recording canvas.
TEST(LienzoQt, SegmentosComoMoveToYLineTo) {
    const PuntoPixel extremos[] = {{2, 2}, {50, 9}, {50, 9}, {5, 40}, {-20, 30}, {70, 31}, {30, 30}, {30, 30}, {9, 9}};
    for (const EstiloPluma e : {EstiloPluma::Solido, EstiloPluma::Puntos}) {
        LienzoImagen uno(60, 45), otro(60, 45);
        for (LienzoImagen* l : {&uno, &otro}) {
            PintaFondo(*l);
            l->pluma = {kRojo, 1, e, ModoPluma::NoXor};
        }
        uno.Segmentos(extremos);
        for (int i = 0; i + 1 < 9; i += 2) {
            otro.MoveTo(extremos[i].x, extremos[i].y);
            otro.LineTo(extremos[i + 1].x, extremos[i + 1].y);
        }
        EXPECT_EQ(Distintos(uno.Imagen(), otro.Imagen()), 0);
        EXPECT_EQ(uno.PenPos(), (PuntoPixel{30, 30}));
    }
    LienzoGrabador g, h;
    g.Segmentos(extremos);
    for (int i = 0; i + 1 < 9; i += 2) {
        h.MoveTo(extremos[i].x, extremos[i].y);
        h.LineTo(extremos[i + 1].x, extremos[i + 1].y);
    }
    EXPECT_EQ(g.Texto(), h.Texto());
}


// Paints `tandas` batches of 50 shapes of four corners on a W × H picture
// twice: as four corners (the shortcut) and with the first corner repeated
// at the end (a closing edge of no length, which neither fills nor draws, so
// the general path); every pixel must agree. `forma` draws a shape's corners
// and its fill and outline colours from the random source.
using Azar = std::function<int(int, int)>;
using Forma = std::function<void(const Azar&, PuntoPixel (&)[4], TColor&, TColor&)>;
void CuatroEsquinasContraCinco(int W, int H, unsigned semilla, int tandas, const Forma& forma) {
    LienzoImagen cuatro(W, H), cinco(W, H);
    for (LienzoImagen* l : {&cuatro, &cinco}) {
        PintaFondo(*l);
        l->RellenoRapido = true;
    }
    std::mt19937 azar(semilla);
    const Azar entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    for (int tanda = 0; tanda < tandas; ++tanda) {
        std::string tandaTexto;
        for (int k = 0; k < 50; ++k) {
            PuntoPixel esquinas[4];
            TColor relleno, contorno;
            forma(entre, esquinas, relleno, contorno);
            const PuntoPixel v[5] = {esquinas[0], esquinas[1], esquinas[2], esquinas[3], esquinas[0]};
            for (LienzoImagen* l : {&cuatro, &cinco}) {
                l->pluma = {contorno, 1};
                l->brocha = {relleno, EstiloBrocha::Solido};
            }
            cuatro.Polygon(std::span<const PuntoPixel>(v, 4));
            cinco.Polygon(std::span<const PuntoPixel>(v, 5));
            for (int i = 0; i < 4; ++i) tandaTexto += "(" + std::to_string(v[i].x) + "," + std::to_string(v[i].y) + ")";
            tandaTexto += " ";
        }
        ASSERT_EQ(Distintos(cuatro.Imagen(), cinco.Imagen()), 0) << tandaTexto;
    }
}

// Random shapes of every kind: a few pixels (many with corners that
// coincide, in a line, or crossing edges), tall ones, ones against or past
// the picture's edges.
TEST(LienzoQt, CuatroEsquinasComoElCaminoGeneral) {
    const int W = 64, H = 48;
    CuatroEsquinasContraCinco(W, H, 20261214, 400, [&](const Azar& entre, PuntoPixel (&v)[4], TColor& relleno, TColor& contorno) {
        // Spread: 0–3 pixels (degenerate), up to 8 (a band's slice), up
        // to 30 (taller than the shortcut takes), past the picture.
        static constexpr int kAlcance[] = {3, 8, 8, 8, 30, 80};
        const int alcance = kAlcance[entre(0, 5)];
        const int cx = entre(-4, W + 3), cy = entre(-4, H + 3);
        for (int i = 0; i < 4; ++i) v[i] = {cx + entre(-alcance, alcance), cy + entre(-alcance, alcance)};
        relleno = static_cast<TColor>(entre(0, 0xFFFFFF));
        contorno = entre(0, 3) ? relleno ^ 0x804020 : relleno;
    });
}

// The shortcut works its crossings out in integers: on a wide, low picture
// its edges run across thousands of columns in a few rows (the largest run
// and rise its arithmetic meets), and it must still paint what the general
// path paints.
TEST(LienzoQt, CuatroEsquinasAnchasComoElCaminoGeneral) {
    const int W = 2600, H = 20;
    CuatroEsquinasContraCinco(W, H, 20261215, 40, [&](const Azar& entre, PuntoPixel (&v)[4], TColor& relleno, TColor& contorno) {
        for (int i = 0; i < 4; ++i) v[i] = {entre(0, W - 1), entre(1, H - 2)};
        relleno = static_cast<TColor>(entre(0, 0xFFFFFF));
        contorno = relleno ^ 0x804020;
    });
}

// Many four-corner shapes in one call are each a Polygon in its own colour:
// the same pixels (band slices, shapes the shortcut leaves to the general
// path, shapes past the picture's edges), with a pen the shortcut does not
// take, the pen and brush left in the last colour; the recording canvas gets
// the same calls.
TEST(LienzoQt, CuadrilaterosComoPolygonUnoAUno) {
    const int W = 90, H = 70;
    std::mt19937 azar(20261217);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    std::vector<PuntoPixel> esquinas;
    std::vector<TColor> colores;
    for (int k = 0; k < 3000; ++k) {
        const int cx = entre(-5, W + 4), cy = entre(-5, H + 4);
        const int u = entre(-8, 8), w = entre(-8, 8);
        const PuntoPixel q{cx, cy}, r{cx + entre(-2, 2), cy + entre(-2, 2)};
        if (entre(0, 9)) {
            esquinas.insert(esquinas.end(), {q, {q.x + u, q.y + w}, {r.x + u, r.y + w + entre(-1, 1)}, r});
        } else {
            for (int i = 0; i < 4; ++i) esquinas.push_back({cx + entre(-20, 20), cy + entre(-20, 20)});
        }
        colores.push_back(static_cast<TColor>(entre(0, 0xFFFFFF)));
    }
    for (const ModoPluma modo : {ModoPluma::Copia, ModoPluma::Xor}) {
        LienzoImagen uno(W, H), otro(W, H);
        for (LienzoImagen* l : {&uno, &otro}) {
            PintaFondo(*l);
            l->RellenoRapido = true;
            l->pluma = {kNegro, 1, EstiloPluma::Solido, modo};
            l->brocha = {kBlanco, EstiloBrocha::Vacio};
        }
        uno.Cuadrilateros(esquinas, colores);
        for (std::size_t k = 0; k < colores.size(); ++k) {
            otro.pluma.color = otro.brocha.color = colores[k];
            otro.brocha.estilo = EstiloBrocha::Solido;
            otro.Polygon(std::span<const PuntoPixel>(esquinas).subspan(4 * k, 4));
        }
        EXPECT_EQ(Distintos(uno.Imagen(), otro.Imagen()), 0) << "modo " << static_cast<int>(modo);
        EXPECT_EQ(uno.pluma, otro.pluma);
        EXPECT_EQ(uno.brocha, otro.brocha);
    }
    LienzoGrabador g, h;
    g.Cuadrilateros(std::span<const PuntoPixel>(esquinas).first(12), std::span<const TColor>(colores).first(3));
    for (std::size_t k = 0; k < 3; ++k) {
        h.pluma.color = h.brocha.color = colores[k];
        h.brocha.estilo = EstiloBrocha::Solido;
        h.Polygon(std::span<const PuntoPixel>(esquinas).subspan(4 * k, 4));
    }
    EXPECT_EQ(g.Texto(), h.Texto());
}

#if defined(__x86_64__)
// Whether the upper halves of the vector registers are in use (XINUSE, bit
// 2 of XGETBV 1), where the processor tells.
std::optional<bool> MitadesAltasEnUso() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX)) return std::nullopt;
    if (!__get_cpuid_count(0xD, 1, &a, &b, &c, &d) || !(a & (1u << 2))) return std::nullopt;
    unsigned bajo = 0, alto = 0;
    __asm__ volatile("xgetbv" : "=a"(bajo), "=d"(alto) : "c"(1));
    return (bajo & 4u) != 0;
}
#else
std::optional<bool> MitadesAltasEnUso() { return std::nullopt; }
#endif

// The painter's raster code leaves the vector registers' upper halves in
// use; left so, every later call into the AVX code of the libraries pays a
// change of processor state (the viewer's frames took half as long again).
// Each painter call of the canvas clears them on its way out.
TEST(LienzoQt, ElPintorDejaLibresLasMitadesAltas) {
    if (!MitadesAltasEnUso()) GTEST_SKIP() << "el procesador no dice si las usa";
    LienzoImagen l(200, 150);
    EXPECT_FALSE(*MitadesAltasEnUso()) << "al crear la imagen";
    const std::vector<std::pair<const char*, std::function<void()>>> llamadas = {
        {"Rectangle", [&] { l.Rectangle(0, 0, 200, 150); }},
        {"FillRect", [&] { l.FillRect({5, 5, 120, 90}); }},
        {"Ellipse", [&] { l.Ellipse(-10, -10, 60, 40); }},
        {"Arc", [&] { l.Arc(10, 10, 90, 70, 90, 40, 10, 40); }},
        {"TextOut", [&] { l.TextOut(20, 20, "Texto"); }},
        {"Polygon", [&] {
             const PuntoPixel p[] = {{-20, 5}, {150, 30}, {60, 170}};
             l.Polygon(p);
         }},
        {"Polyline", [&] {
             l.pluma.ancho = 3;
             const PuntoPixel p[] = {{0, 0}, {199, 149}, {0, 149}};
             l.Polyline(p);
             l.pluma.ancho = 1;
         }},
    };
    for (const auto& [nombre, llamada] : llamadas) {
        l.brocha = {kRojo, EstiloBrocha::Solido};
        llamada();
        EXPECT_FALSE(*MitadesAltasEnUso()) << nombre;
    }
}

}  // namespace
