/*
 * Exercises the drawing as a container: filling it, clearing it, replacing it with another and
 * exchanging positions, along with the zoom window and the prompts on the command line. Entities
 * are built as local templates and handed to ALMACENA_ENTIDAD, which returns the position that the
 * assertions then read back. The fixture puts in a new empty drawing before each test, so expected
 * positions count from 1. Several checks depend on the order of the stores before them, since both
 * positions and handles advance with each store.
 */
#include "Escena.h"

using namespace cad;
using namespace cad::pruebas;

using Almacen = Escena;

TEST_F(Almacen, BorrarElDibujoLoDejaComoNuevoBloquesIncluidos) {
    DIBUJO& d = DibujoActual();
    // The new layer takes index 1 because layer "0" already exists; clearing must leave that one
    // alone.
    d.CAPAS.AnadeCapa("muros", 3, 2, 1, 1);
    d.ESTILOS.AnadeEstilo("ROMANS", "");
    d.VISTAS.AnadeVista({"planta", 1, 1, 1, 1});
    d.BLOQUES.AnadeBloque({1, 1}, "tornillo", 0);
    // CAPA_ACTUAL and FASE_MAXIMA must fall back to 0 and 1, while EstiloPunto 3 and TamanoTrazo 6
    // must survive the clearing.
    d.CAPA_ACTUAL = 1, d.FASE_MAXIMA = 4, d.EstiloPunto = 3, d.TamanoTrazo = 6;
    LINEAD l({0, 0}, {1, 1});
    ALMACENA_ENTIDAD(l);
    d.BORRA_DIBUJO();
    EXPECT_EQ(d.NUMERO_ENTIDADES(), 0);
    EXPECT_EQ(d[1], nullptr);
    ASSERT_EQ(d.CAPAS.NumeroCapas(), 1);
    EXPECT_EQ(d.CAPAS.DaNombre(0), "0");
    EXPECT_EQ(d.ESTILOS.NumeroEstilos(), 1);
    EXPECT_EQ(d.ESTILOS.DaNombre(0), "STANDARD");
    EXPECT_EQ(d.VISTAS.NumeroVistas(), 0);
    // A drawing read next must not find the old block with its old base point.
    EXPECT_EQ(d.BLOQUES.NumeroBloques(), 0);
    // The window goes back to 0–100, not to the 800 × 600 that the fixture had set.
    EXPECT_EQ(d.VentanaMundo.XMIN, 0.0f);
    EXPECT_EQ(d.VentanaMundo.XMAX, 100.0f);
    EXPECT_EQ(d.VentanaMundo.YMAX, 100.0f);
    EXPECT_EQ(d.FASE_ACTUAL, 9999999);
    EXPECT_EQ(d.FASE_MAXIMA, 1);
    EXPECT_EQ(d.CONTADOR_HANDLES, 0);
    EXPECT_EQ(d.CAPA_ACTUAL, 0);
    EXPECT_EQ(d.EstiloPunto, 3);
    EXPECT_EQ(d.TamanoTrazo, 6);
    EXPECT_EQ(d.BLOQUE_EN_LECTURA, ESPACIO_MODELO);
}

TEST_F(Almacen, UnDibujoLlenoAbandonaLaOrdenYConservaElDibujo) {
    LINEAD l({0, 0}, {1, 1});
    int ultimo = 0;
    for (int i = 0; i < MAXIMO_ENTIDADES; ++i) {
        // A zero handle requests a fresh one, so the stores do not compete for the same handle.
        l.Handle = 0;
        ultimo = ALMACENA_ENTIDAD(l);
    }
    // The last position equals the capacity, so the valid positions run from 1 to 200000
    // inclusive.
    EXPECT_EQ(ultimo, 200000);
    try {
        ALMACENA_ENTIDAD(l);
        FAIL() << "el almacén lleno aceptó otra entidad";
    } catch (const DibujoLleno& e) {
        EXPECT_NE(std::string(e.what()).find("Indice fuera de rango"), std::string::npos);
    }
    // The refused store must leave the count and the entity in the last position as they were.
    EXPECT_EQ(NUMERO_ENTIDADES(), 200000);
    EXPECT_EQ(Almacenada<LINEAD>(200000).Punto2, (PUNTO_PLANO{1, 1}));
}

TEST_F(Almacen, AngulosDeArcosYHandles) {
    ARCOD a;
    // Only the angle beyond a full turn is folded, 370 − 360 = 10; −30 stays negative. The folded
    // value is also written back into the template.
    a.AnguloInicial = 370, a.AnguloFinal = -30;
    const int i = ALMACENA_ENTIDAD(a);
    EXPECT_EQ(Almacenada<ARCOD>(i).AnguloInicial, 10.0);
    EXPECT_EQ(Almacenada<ARCOD>(i).AnguloFinal, -30.0);
    EXPECT_EQ(a.AnguloInicial, 10.0);

    // A template stored twice keeps its handle once; DXF forbids a repeat.
    LINEAD l({0, 0}, {1, 0});
    const int h = l.Handle;
    // The two initialisers run left to right, so i1 is the store that keeps h and i2 the one that
    // finds it taken.
    const int i1 = ALMACENA_ENTIDAD(l), i2 = ALMACENA_ENTIDAD(l);
    EXPECT_EQ(ENTIDADES()[i1]->Handle, h);
    EXPECT_NE(ENTIDADES()[i2]->Handle, h);
    l.Handle = 0;
    const int i3 = ALMACENA_ENTIDAD(l);
    l.Handle = 0;
    const int i4 = ALMACENA_ENTIDAD(l);
    EXPECT_EQ(ENTIDADES()[i4]->Handle, ENTIDADES()[i3]->Handle + 1);

    // Erasing only clears Viva: the position stays occupied and the count remains 5, one arc and
    // four lines.
    ENTIDADES()[i1]->BORRA();
    EXPECT_EQ(ENTIDADES()[i1]->Viva, 0);
    EXPECT_EQ(NUMERO_ENTIDADES(), i4);
}

TEST_F(Almacen, UnLectorLlenaOtroDibujoYLoPoneEnSuSitio) {
    LINEAD l({0, 0}, {1, 0});
    ALMACENA_ENTIDAD(l);
    // The new drawing is filled while the old one is still current, so the store has to name its
    // target. CambiaDibujo then takes ownership and hands back the previous drawing, intact.
    auto nuevo = std::make_unique<DIBUJO>();
    nuevo->CAPAS.AnadeCapa("leida", 1, 1, 1, 1);
    CIRCULOD c;
    ALMACENA_ENTIDAD(c, *nuevo);
    auto viejo = CambiaDibujo(std::move(nuevo));
    EXPECT_EQ(NUMERO_ENTIDADES(), 1);
    EXPECT_EQ(ENTIDADES()[1]->NOMBRE(), "CIRCULO");
    // The lookup ignores case: the layer was added as "leida".
    EXPECT_EQ(CAPAS().BuscaCapa("LEIDA"), 1);
    EXPECT_EQ(viejo->NUMERO_ENTIDADES(), 1);
    EXPECT_EQ((*viejo)[1]->NOMBRE(), "LINEA");
}

TEST_F(Almacen, AjusteDeVentanaALosLimitesYZoom) {
    DIBUJO& d = DibujoActual();
    AJUSTA_VENTANA(d, 0, 1.0f);
    // Nothing to measure: 0,0–500,300 widened by 1 % and fitted to 800 × 600.
    EXPECT_NEAR(d.VentanaMundo.XMIN, -5.0f, 1e-3);
    EXPECT_NEAR(d.VentanaMundo.XMAX, 505.0f, 1e-3);
    // The width decides: 510 units across 800 pixels need 382.5 units of height, more than the 306
    // that the widened 300 would take.
    EXPECT_NEAR(d.VentanaMundo.YMAX - d.VentanaMundo.YMIN, 510.0 * 600.0 / 800.0, 1e-3);

    LINEAD l({100, 100}, {300, 250});
    ALMACENA_ENTIDAD(l);
    LINEAD fuera({-1000, -1000}, {5000, 5000});
    fuera.Bloque = 0;  // a block member does not count
    ALMACENA_ENTIDAD(fuera);
    POLILINEAD vacia;  // nor does a polyline without segments
    ALMACENA_ENTIDAD(vacia);
    LINEAD muerta({-50, -50}, {0, 0});
    // The stored copy is marked dead, not the template. If it still counted, the lower left corner
    // would drop to −50, −50.
    ENTIDADES()[ALMACENA_ENTIDAD(muerta)]->Viva = 0;
    AJUSTA_VENTANA(d, 0, 1.0f);
    // 200 × 150 widened to 204 × 153 (already the area's shape).
    EXPECT_NEAR(d.VentanaMundo.XMIN, 98.0f, 1e-3);
    EXPECT_NEAR(d.VentanaMundo.XMAX, 302.0f, 1e-3);
    EXPECT_NEAR(d.VentanaMundo.YMIN, 98.5f, 1e-3);
    EXPECT_NEAR(d.VentanaMundo.YMAX, 251.5f, 1e-3);
    // Factor 2 halves the fitted width from 204 to 102, and the 2 % is applied once more, giving
    // 104.04 around the same centre.
    AJUSTA_VENTANA(d, 0, 2.0f);
    EXPECT_NEAR(d.VentanaMundo.XMAX - d.VentanaMundo.XMIN, 102.0f * 1.02f, 1e-3);
    EXPECT_NEAR((d.VentanaMundo.XMAX + d.VentanaMundo.XMIN) / 2, 200.0f, 1e-3);
}

TEST_F(Almacen, MensajesDeLaLineaDeOrdenes) {
    servicios.etiquetas[1] = "anterior";
    // With 1 as the last argument the text reaches neither label 1 nor label 4.
    ESCRIBE_MENSAJE("nada", 0, 10, 1);
    EXPECT_EQ(servicios.DaEtiqueta(1), "anterior");
    EXPECT_EQ(servicios.DaEtiqueta(4), "");
    ESCRIBE_MENSAJE("título", 1, 10, 0);
    EXPECT_EQ(servicios.DaEtiqueta(4), "título");
    // The text is cut from the @@ mark on, and label 1 is overwritten without passing its old text
    // to label 2.
    ESCRIBE_MENSAJE("tecleado@@||%resto", 0, 600, 0);
    EXPECT_EQ(servicios.DaEtiqueta(1), "tecleado");
    EXPECT_EQ(servicios.DaEtiqueta(2), "");
    // Unlike the call before, this one scrolls: the old label 1 moves to label 2 first.
    MENSAJE_ORDEN("Primer punto :", 1);
    EXPECT_EQ(servicios.DaEtiqueta(2), "tecleado");
    EXPECT_EQ(servicios.DaEtiqueta(1), "Primer punto :");

    PUNTO_PLANO a, b;
    servicios.AnadePunto(1, 2);
    // The second scripted answer is a refusal, so the request returns 0 although the first point
    // has already been written to a.
    servicios.puntos.push_back({0, {}});
    EXPECT_EQ(PIDE_DOS_PUNTOS(a, b), 0);
    EXPECT_EQ(servicios.preguntas, (std::vector<std::string>{"Primer punto :", "Segundo punto :"}));
    EXPECT_EQ(a, (PUNTO_PLANO{1, 2}));
}

TEST_F(Almacen, IntercambiarPosicionesMueveTambienLosMiembrosDeBloque) {
    DIBUJO& d = DibujoActual();
    const int bloque = d.BLOQUES.AnadeBloque({0, 0}, "placa", 0);
    LINEAD a({0, 0}, {1, 0}), b({0, 1}, {1, 1});
    b.Bloque = bloque;
    ALMACENA_ENTIDAD(a);
    ALMACENA_ENTIDAD(b);
    ASSERT_EQ(d.MiembrosBloque(bloque), std::vector<int>{2});
    // The member list must follow the exchange, or block 0 would still point to position 2, now a
    // model space line.
    d.Intercambia(1, 2);
    EXPECT_EQ(d[1]->Bloque, bloque);
    EXPECT_EQ(d[2]->Bloque, ESPACIO_MODELO);
    EXPECT_EQ(d.MiembrosBloque(bloque), std::vector<int>{1});
    // Positions outside the array change nothing.
    d.Intercambia(0, 2);
    d.Intercambia(2, 3);
    EXPECT_EQ(d[2]->Bloque, ESPACIO_MODELO);
}
