// The view: crosshair and primitives on the recording and image canvases, the
// grid, the snap step, zoom and pan with their history, the status label and
// the redraw.
#include "cad/editor/tests/ArnesQuillar.h"
#include "platform/ui/LienzoGrabador.h"
#include "platform/ui/LienzoQt.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace cad;
using namespace pruebas;

namespace {

// A window-less editor drawing on the given canvas, an area ancho × alto and
// the world window (0, 0)–(ancho, alto).
void SinVentana(plataforma::Lienzo* lienzo, int ancho, int alto) {
    ReiniciaQuillar();
    EDITOR().Lienzo = lienzo;
    EDITOR().Area.ancho = static_cast<float>(ancho), EDITOR().Area.alto = static_cast<float>(alto);
    DibujoActual().VentanaMundo = {0, 0, static_cast<float>(ancho), static_cast<float>(alto)};
}

int Lineas(const plataforma::LienzoGrabador& g) {
    int n = 0;
    for (const std::string& l : g.Lineas()) n += l.rfind("LineTo", 0) == 0;
    return n;
}

}  // namespace

TEST(Cursor, DibujadoDosVecesDejaLaImagenComoEstaba) {
    plataforma::LienzoImagen imagen(200, 100);
    SinVentana(&imagen, 200, 100);
    imagen.pluma.color = 0x0000FF;
    imagen.MoveTo(0, 0);
    imagen.LineTo(199, 99);
    const QImage antes = imagen.Imagen();
    CURSOR_PANTALLA& c = QUILLAR().CursorDibujo;
    INICIA_CURSOR(c);
    MUEVE_CURSOR(c, 50, 40);  // the first move after a reset draws nothing
    EXPECT_EQ(imagen.Imagen(), antes);
    MUEVE_CURSOR(c, 60, 45);
    EXPECT_EQ(c.Columna, 60);
    EXPECT_NE(imagen.Imagen(), antes);
    EXPECT_EQ(imagen.Pixel(60, 10), 0u);  // white inverted under the black pen
    // A white pen left by a clear must not make the crosshair stick.
    imagen.pluma.color = 0xFFFFFF;
    OCULTA_CURSOR(c);
    EXPECT_EQ(imagen.Imagen(), antes);
    MUESTRA_CURSOR(c);
    MUEVE_CURSOR(c, 120, 80);
    OCULTA_CURSOR(c);
    EXPECT_EQ(imagen.Imagen(), antes);
}

TEST(Cursor, OcultarDosVecesYPosicionesFueraDeLosMargenes) {
    plataforma::LienzoGrabador g;
    SinVentana(&g, 200, 100);
    EDITOR().Area.margenIzquierdo = 10, EDITOR().Area.margenDerecho = 10;
    CURSOR_PANTALLA& c = QUILLAR().CursorDibujo;
    INICIA_CURSOR(c);
    MUEVE_CURSOR(c, 50, 50);
    MUEVE_CURSOR(c, 60, 50);
    const int dibujadas = Lineas(g);
    EXPECT_EQ(dibujadas, 2);
    struct Caso {
        int x, y;
    } fuera[] = {{5, 50}, {195, 50}, {60, -1}, {60, 101}};
    for (const Caso& f : fuera) MUEVE_CURSOR(c, f.x, f.y);
    EXPECT_EQ(Lineas(g), dibujadas);
    EXPECT_EQ(c.Columna, 60);
    OCULTA_CURSOR(c);
    OCULTA_CURSOR(c);
    EXPECT_EQ(Lineas(g), dibujadas + 2);
    // Hidden, it does not follow the pointer.
    MUEVE_CURSOR(c, 70, 50);
    EXPECT_EQ(c.Columna, 60);
    // The crosshair spans the area inside the margins.
    MUESTRA_CURSOR(c);
    const std::string texto = g.Texto();
    EXPECT_NE(texto.find("MoveTo 10,50"), std::string::npos) << texto;
}

TEST(Primitivas, TrazosPuntosYLineasNulas) {
    plataforma::LienzoGrabador g;
    SinVentana(&g, 200, 100);
    // A dash length of 0 from a file still ends: dashes of at least one pixel.
    DibujoActual().TamanoTrazo = 0;
    DIBUJA_TRAZOS(g, 0, 0, 30, 0);
    EXPECT_EQ(Lineas(g), 20);
    g.Vacia();
    DibujoActual().TamanoTrazo = -5;
    DIBUJA_TRAZOS(g, 0, 0, 0, 0);
    EXPECT_EQ(Lineas(g), 0);
    // A white layer (colour 7 of a DXF file) draws black on the white area.
    g.Vacia();
    CAPAS().PonColor(0, 0xFFFFFF);
    LINEAD blanca({10, 10}, {50, 50});
    ENTIDADES()[ALMACENA_ENTIDAD(blanca)]->REPRESENTA(-1);
    EXPECT_NE(g.Texto().find("Pluma $00000000"), std::string::npos) << g.Texto();
    // Point markers: 34 a dot, a circle and a cross; 0 a dot; others nothing.
    PUNTOD punto;
    struct Caso {
        int estilo;
        int elipses, lineas;
    } casos[] = {{34, 2, 2}, {0, 1, 0}, {3, 0, 0}};
    for (const Caso& c : casos) {
        g.Vacia();
        DibujoActual().EstiloPunto = c.estilo, DibujoActual().MedidaPunto = 6;
        DIBUJA_PUNTO(g, 50, 50, 0, &punto);
        int elipses = 0;
        for (const std::string& l : g.Lineas()) elipses += l.rfind("Ellipse", 0) == 0;
        EXPECT_EQ(elipses, c.elipses) << c.estilo;
        EXPECT_EQ(Lineas(g), c.lineas) << c.estilo;
    }
}

TEST(Rejilla, DensidadPasoCeroYApagadoEnBlanco) {
    plataforma::LienzoGrabador g;
    SinVentana(&g, 500, 500);
    DibujoActual().VentanaMundo = {0, 0, 1000, 1000};
    EDITOR().Area.valorSalto = 10.0f;
    EXPECT_EQ(DIBUJA_REJILLA(1), 1);  // exactly 100 steps: drawn
    int puntos = 0;
    for (const std::string& l : g.Lineas()) puntos += l.rfind("Ellipse", 0) == 0;
    EXPECT_EQ(puntos, 100 * 100);
    EXPECT_EQ(QUILLAR().Etiqueta[2], "Rejilla activa");
    // Off: the dots again, in white.
    g.Vacia();
    EXPECT_EQ(DIBUJA_REJILLA(0), 1);
    ASSERT_FALSE(g.Lineas().empty());
    EXPECT_NE(g.Texto().find("Pluma $00FFFFFF"), std::string::npos) << g.Lineas()[0];
    g.Vacia();
    EDITOR().Area.valorSalto = 9.9f;
    EXPECT_EQ(DIBUJA_REJILLA(1), 0);
    EXPECT_TRUE(g.Lineas().empty());
    EXPECT_EQ(QUILLAR().Etiqueta[2], "Rejilla demasiado densa");
    EXPECT_EQ(QUILLAR().RejillaActiva, 1);
    EDITOR().Area.valorSalto = 0.0f;
    EXPECT_EQ(DIBUJA_REJILLA(1), 1);
    EXPECT_TRUE(g.Lineas().empty());
    // Far from the origin a small step still ends.
    DibujoActual().VentanaMundo = {1e7f, 1e7f, 1e7f + 5, 1e7f + 5};
    EDITOR().Area.valorSalto = 0.1f;
    DIBUJA_REJILLA(1);
}

TEST(Salto, RedondeaHaciaAbajoTambienLosNegativos) {
    SinVentana(nullptr, 200, 200);
    DibujoActual().VentanaMundo = {-100, -100, 100, 100};
    EDITOR().Area.saltoActivo = 1, EDITOR().Area.valorSalto = 10.0f;
    PUNTO_PLANO p{-15, 37};
    MUNDO_A_PANTALLA(p);
    PANTALLA_A_MUNDO(p, 0);
    EXPECT_EQ(p, (PUNTO_PLANO{-20, 30}));
    EXPECT_EQ(AJUSTA_SALTO(1), 10.0f);
    EXPECT_EQ(EDITOR().Area.saltoActivo, 0);
    EXPECT_EQ(QUILLAR().Etiqueta[2], "Salto desactivo");
}

TEST(VentanaMundo, EscalasIgualesAnchoNuloYAreaVacia) {
    SinVentana(nullptr, 400, 200);
    struct Caso {
        PUNTO_PLANO a, b;
        VENTANA_MUNDO esperada;
    } casos[] = {
        {{0, 0}, {10, 10}, {0, 0, 20, 10}},
        {{5, 3}, {5, 0}, {5, 0, 6, 200}},
        {{2, 2}, {2, 2}, {2, 2, 3, 3}},
    };
    for (const Caso& c : casos) {
        PON_VENTANA(c.a, c.b);
        const VENTANA_MUNDO& v = DibujoActual().VentanaMundo;
        EXPECT_EQ(v.XMIN, c.esperada.XMIN);
        EXPECT_EQ(v.YMIN, c.esperada.YMIN);
        EXPECT_FLOAT_EQ(v.XMAX, c.esperada.XMAX);
        EXPECT_FLOAT_EQ(v.YMAX, c.esperada.YMAX);
    }
    // An area with no pixels gives a finite window.
    EDITOR().Area.ancho = 0, EDITOR().Area.alto = 0;
    PON_VENTANA({0, 0}, {10, 5});
    EXPECT_TRUE(std::isfinite(DibujoActual().VentanaMundo.XMAX));
    EXPECT_TRUE(std::isfinite(DibujoActual().VentanaMundo.YMAX));
}

TEST(VentanaMundo, HistorialDeDiezZoomsYEncuadre) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()});
    std::vector<VENTANA_MUNDO> vistas;
    for (int i = 0; i < 11; ++i) {
        vistas.push_back(DibujoActual().VentanaMundo);
        a.Teclas(std::to_string(20 + i) + ",20 ").Teclas(std::to_string(60 - i) + ",60 ");
        a.Orden("ZOOM");
    }
    EXPECT_EQ(QUILLAR().HistorialVentanas.Numero, 10);
    for (int i = 10; i >= 1; --i) {
        a.Orden("ZA");
        EXPECT_EQ(DibujoActual().VentanaMundo.XMIN, vistas[static_cast<size_t>(i)].XMIN) << i;
    }
    const VENTANA_MUNDO ultima = DibujoActual().VentanaMundo;
    a.Orden("ZA");
    EXPECT_EQ(DibujoActual().VentanaMundo.XMIN, ultima.XMIN);
    // A pan from (0, 0) to (10, 0) moves the window 10 units to the left; ZA brings it back.
    a.Teclas("0,0 ").Teclas("10,0 ");
    a.Orden("ENCUADRE");
    EXPECT_FLOAT_EQ(DibujoActual().VentanaMundo.XMIN, ultima.XMIN - 10);
    EXPECT_FLOAT_EQ(DibujoActual().VentanaMundo.YMIN, ultima.YMIN);
    a.Orden("ZA");
    EXPECT_FLOAT_EQ(DibujoActual().VentanaMundo.XMIN, ultima.XMIN);
    // Escape at the second corner changes nothing.
    a.Teclas("0,0 ").Teclas("\xFF");
    a.Orden("Z");
    EXPECT_FLOAT_EQ(DibujoActual().VentanaMundo.XMIN, ultima.XMIN);
    EXPECT_EQ(QUILLAR().HistorialVentanas.Numero, 0);
}

TEST(VentanaMundo, EtiquetaDeEstadoConDosDecimalesYPunto) {
    ArnesQuillar a;
    const int ancho = static_cast<int>(EDITOR().Area.ancho), alto = static_cast<int>(EDITOR().Area.alto);
    DibujoActual().VentanaMundo = {0, 0, ancho / 4.0f, alto / 4.0f};
    const std::string anterior = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "es_ES.utf8");
    a.ventana->ImagenDibujo1MouseMove(50, alto - 149);
    std::setlocale(LC_ALL, anterior.c_str());
    EXPECT_EQ(a.Etiqueta(4), "  12.50   37.25");
    EXPECT_EQ(a.ventana->Label4->text().toStdString(), "  12.50   37.25");
    // With the step on, multiples of it.
    EDITOR().Area.saltoActivo = 1, EDITOR().Area.valorSalto = 5.0f;
    a.ventana->ImagenDibujo1MouseMove(57, alto - 157);
    EXPECT_EQ(a.Etiqueta(4), "  10.00   35.00");
}

TEST(Redibujo, PausasTopadasFasesYBloques) {
    plataforma::LienzoGrabador g;
    SinVentana(&g, 200, 200);
    float esperado = 0;
    EDITOR().Espera = [&](float ms) { esperado += ms; };
    const int bloque = BLOQUES().AnadeBloque({0, 0}, "B", 0);
    LINEAD l({10, 10}, {20, 20});
    l.Duracion = 500, l.Fase = 4;
    ALMACENA_ENTIDAD(l);
    LINEAD miembro({30, 30}, {40, 40});
    miembro.Bloque = bloque, miembro.Fase = 9, miembro.Duracion = 700;
    ALMACENA_ENTIDAD(miembro);
    REDIBUJA_DIBUJO(0);
    EXPECT_EQ(esperado, 500.0f);
    EXPECT_EQ(DibujoActual().FASE_MAXIMA, 4);
    EXPECT_EQ(Lineas(g), 1);  // the block's member is not drawn by itself
    esperado = 0;
    REDIBUJA_DIBUJO(1);
    EXPECT_EQ(esperado, 0.0f);
    // A pause of 24 days: 10 s; many such: 60 s in all.
    for (int i = 0; i < 9; ++i) {
        LINEAD larga({0, 0}, {1, 1});
        larga.Duracion = 2147483647;
        ALMACENA_ENTIDAD(larga);
    }
    esperado = 0;
    REDIBUJA_DIBUJO(0);
    EXPECT_EQ(esperado, 60000.0f);
    EXPECT_FALSE(EDITOR().DibujoPasoAPaso);
}

TEST(Redibujo, BotonesDeFase) {
    ArnesQuillar a;
    struct Caso {
        int faseActual, faseEntidad;
        bool avanza, retrocede;
    } casos[] = {{1, 1, false, false}, {2, 4, true, true}, {1, 3, true, false}};
    for (const Caso& c : casos) {
        BORRA_DIBUJO();
        LINEAD l({1, 1}, {2, 2});
        l.Fase = c.faseEntidad;
        ALMACENA_ENTIDAD(l);
        DibujoActual().FASE_ACTUAL = c.faseActual;
        REDIBUJA_DIBUJO(0);
        EXPECT_EQ(a.ventana->AvanzaFase->isEnabled(), c.avanza) << c.faseActual;
        EXPECT_EQ(a.ventana->RetrocedeFase->isEnabled(), c.retrocede) << c.faseActual;
        EXPECT_EQ(a.ventana->FaseBoton->text().toStdString(), std::to_string(c.faseActual));
    }
}
