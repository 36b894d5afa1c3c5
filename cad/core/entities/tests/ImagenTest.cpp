// A drawing with every entity class rendered on the image canvas, compared
// pixel by pixel with a reference a person reviewed (LIGNOVA_REGENERA=1 writes
// it anew; a mismatch leaves .out.png and .diff.png beside it).
#include "Escena.h"

#include "platform/base/tests/Entorno.h"
#include "platform/ui/LienzoQt.h"

#include <filesystem>

using namespace cad;
using namespace cad::pruebas;

namespace fs = std::filesystem;

namespace {

// Takes the entity by value, so setting layer and block never alters the caller's object; the text
// below is stored and then still serves as the source of its turned copy.
template <typename T>
int Guarda(T plantilla, int capa = 0, int bloque = ESPACIO_MODELO) {
    plantilla.Capa = capa;
    plantilla.Bloque = bloque;
    return ALMACENA_ENTIDAD(plantilla);
}

LINEAD Linea(double x1, double y1, double x2, double y2) { return LINEAD({x1, y1}, {x2, y2}); }

// Angles are in degrees. The direction is left at the class default; a caller wanting a clockwise
// arc changes it afterwards.
ARCOD Arco(double x, double y, double r, double a, double b) {
    ARCOD arco;
    arco.Centro = {x, y}, arco.Radio = r, arco.AnguloInicial = a, arco.AnguloFinal = b;
    return arco;
}

CIRCULOD Circulo(double x, double y, double r) {
    CIRCULOD c;
    c.Centro = {x, y}, c.Radio = r;
    return c;
}

}  // namespace

using ImagenDibujo = Escena;

TEST_F(ImagenDibujo, TodasLasClasesEnElLienzoDeImagen) {
    // Replaces the recording canvas of the fixture. Area and world window both become 400 × 300,
    // so one drawing unit is one pixel.
    plataforma::LienzoImagen imagen(400, 300);
    EDITOR().Lienzo = &imagen;
    EDITOR().Area.ancho = 400, EDITOR().Area.alto = 300;
    DIBUJO& d = DibujoActual();
    d.VentanaMundo = {0, 0, 400, 300};
    d.EstiloPunto = 34, d.MedidaPunto = 10;
    // Colours hold red in the low byte: 0x0000FF is red and 0xFF0000 blue. The next two arguments
    // are the line type and the pen width.
    const int rayas = d.CAPAS.AnadeCapa("rayas", 0x0000FF, 2, 1, 1);
    const int rayaPunto = d.CAPAS.AnadeCapa("ejes", 0xFF0000, 3, 1, 1);
    const int verde = d.CAPAS.AnadeCapa("verde", 0x008000, 1, 2, 1);
    // DXF marks a layer that is off with a negative colour. The line stored on it runs corner to
    // corner, so it would show at once if it were drawn.
    const int apagada = d.CAPAS.AnadeCapa("apagada", -0x00FF00, 1, 1, 1);

    Guarda(Linea(20, 280, 180, 280));
    Guarda(Linea(20, 265, 180, 265), rayas);
    Guarda(Linea(20, 250, 180, 250), rayaPunto);
    Guarda(Linea(0, 0, 400, 300), apagada);
    Guarda(Arco(60, 190, 40, 30, 200));
    Guarda(Circulo(150, 190, 35), verde);
    ARCOD horario = Arco(60, 190, 25, 30, 200);
    // Same end angles, other way round: 30° to 200° sweeps 170° counter-clockwise but 190°
    // clockwise.
    horario.Antihorario = false;
    Guarda(horario, rayas);

    POLILINEAD poli;
    poli.AnadeSegmento(Linea(220, 280, 260, 240));
    poli.AnadeSegmento(Linea(260, 240, 300, 280));
    // Starts at (300, 280), where the previous line ends, and passes below the centre to (340,
    // 280).
    poli.AnadeSegmento(Arco(320, 280, 20, 180, 0));
    Guarda(poli, verde);

    Guarda(SOLIDOD({220, 200}, {300, 200}, {220, 230}, {300, 230}));  // file order
    // Repeating the third corner as the fourth makes a triangle.
    Guarda(SOLIDOD({320, 200}, {380, 200}, {350, 235}, {350, 235}), rayas);

    TEXTOD texto;
    texto.Insercion = {20, 120}, texto.Altura = 24, texto.Estilo = 0;
    texto.AsignaMensaje("Sección 1");
    Guarda(texto);
    TEXTOD girado(texto);
    girado.Insercion = {200, 100}, girado.Altura = 14, girado.Angulo = 30, girado.FactorAncho = 1.5f;
    girado.AsignaMensaje("Ø 12");
    // Character codes ended by 0, with 32, 49, 50 for " 12"; 258 would not fit in a single byte.
    girado.AsignaMensaje(std::vector<int>{258, 32, 49, 50, 0});
    Guarda(girado, rayaPunto);

    for (int i = 0; i < 4; ++i) Guarda(PUNTOD({30.0 + 25 * i, 80}));
    PRESENTACIOND p;
    p.Punto = {140, 80}, p.Fichero = "obra.ppt";
    Guarda(p, verde);

    // A bolt (cross in a circle) and a plate holding two bolts, placed turned.
    const int perno = d.BLOQUES.AnadeBloque({0, 0}, "PERNO", 0);
    // Members carry their block's index, so the drawing loop below skips them and they appear only
    // through inserts.
    Guarda(Circulo(0, 0, 6), 0, perno);
    Guarda(Linea(-9, 0, 9, 0), rayaPunto, perno);
    Guarda(Linea(0, -9, 0, 9), rayaPunto, perno);
    const int placa = d.BLOQUES.AnadeBloque({0, 0}, "PLACA", 0);
    Guarda(Linea(-30, -15, 30, -15), 0, placa);
    Guarda(Linea(30, -15, 30, 15), 0, placa);
    Guarda(Linea(30, 15, -30, 15), 0, placa);
    Guarda(Linea(-30, 15, -30, -15), 0, placa);
    for (double x : {-18.0, 18.0}) {
        INSERTD i;
        i.PuntoInsercion = {x, 0}, i.BloqueInsertado = perno;
        Guarda(i, 0, placa);
    }
    INSERTD placaGirada;
    placaGirada.PuntoInsercion = {320, 70}, placaGirada.BloqueInsertado = placa;
    // Placement applies to the nested inserts too: a bolt 18 from the plate's centre lands 27 away
    // along 30°, near (343.4, 83.5).
    placaGirada.Rotacion = 30, placaGirada.EscalaX = 1.5f, placaGirada.EscalaY = 1.5f;
    Guarda(placaGirada);

    LIMPIA_AREA(imagen);
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i)
        if (d[i]->Bloque == ESPACIO_MODELO) d[i]->REPRESENTA(-1);

    const fs::path salida = ::pruebas::CarpetaTemporal() / "dibujo_todas_las_clases.png";
    ASSERT_TRUE(imagen.GuardaPNG(salida.string()));
    const std::string referencia = ::pruebas::DatosPrueba("dibujo_todas_las_clases.png").string();
    // The variable only has to exist, whatever its value. The copy comes before the comparison, so
    // such a run compares the picture with itself and the new reference has to be checked by eye.
    if (std::getenv("LIGNOVA_REGENERA")) fs::copy_file(salida, referencia, fs::copy_options::overwrite_existing);
    EXPECT_EQ(plataforma::ComparaImagenesPNG(salida.string(), referencia), 0) << "véase " << referencia;
}
