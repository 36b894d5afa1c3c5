// A drawing with every entity class, the tables and a nested insert, for the
// file tests and the readers of other programs.
#pragma once

#include "cad/core/files/Ficheros.h"
#include "platform/base/Notificacion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace cad::pruebas {

// Each test on an empty drawing, with scripted messages and editor services,
// an empty recent-files list and a folder of its own; all put back after it.
struct DibujoEnPrueba : ::testing::Test {
    // Owns the drawing that was current before the test, from SetUp until TearDown hands it back.
    std::unique_ptr<DIBUJO> anterior;
    plataforma::NotificadorGuion avisos;
    plataforma::Notificador* previo = nullptr;
    std::filesystem::path carpeta;
    ServiciosGuion servicios;
    ServiciosEditor* serviciosPrevios = nullptr;

    void SetUp() override {
        anterior = CambiaDibujo(std::make_unique<DIBUJO>());
        previo = plataforma::InstalaNotificador(&avisos);
        serviciosPrevios = EDITOR().Servicios;
        EDITOR().Servicios = &servicios;
        // Process id and test name together keep test processes running at the same time out of
        // each other's folder.
        carpeta = std::filesystem::temp_directory_path() /
                  ("cad_ficheros_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an interrupted run with the same process id would otherwise bring its
        // old files into this test.
        std::filesystem::remove_all(carpeta);
        std::filesystem::create_directories(carpeta);
        // The list is one static object for the whole process, so names opened by an earlier test
        // would still be in it.
        UltimosFicheros() = {};
    }
    // The program holds plain pointers to avisos and servicios, which die with this fixture, so
    // the previous ones must be back in place before it is destroyed.
    void TearDown() override {
        EDITOR().Servicios = serviciosPrevios;
        plataforma::InstalaNotificador(previo);
        CambiaDibujo(std::move(anterior));
        std::filesystem::remove_all(carpeta);
    }
};

// Fills the current drawing (which the caller has emptied).
inline void DibujoCompleto() {
    // The tables are filled through d, but ALMACENA_ENTIDAD is given no drawing, so d has to be
    // the current one for entities and tables to end up together.
    DIBUJO& d = DibujoActual();
    d.VentanaMundo = {-5.0f, -3.0f, 45.0f, 27.5f};
    d.ALTURA_TEXTO = 2.5f;
    d.CAPAS.AnadeCapa("PILARES", 255, 1, 2, 3);            // red
    d.CAPAS.AnadeCapa("EJES", 0xAA5500, 3, 1, 1);          // a blue, dash-dot
    // The minus sign is what turns the layer off; the colour itself is 65280, or 0x00FF00, with
    // red in the low byte and blue in the high one.
    d.CAPAS.AnadeCapa("COTAS", -65280, 2, 1, 2);           // green, dashed, off
    d.ESTILOS.AnadeEstilo("ROMANS", "romans");
    d.ESTILOS.AnadeEstilo("GOTHICG", "gothicg");
    d.VISTAS.AnadeVista({"PLANTA", 20.0f, 12.5f, 15.0f, 25.0f});
    d.VISTAS.AnadeVista({"DETALLE", 2.5f, 1.25f, 3.0f, 4.0f});

    // Blocks come before their inserts because an insert refers to its block by the number
    // returned here.
    const int tornillo = d.BLOQUES.AnadeBloque({0.0, 0.0}, "TORNILLO", 0);
    CIRCULOD c;
    c.Centro = {0.0, 0.0}, c.Radio = 0.25, c.Bloque = tornillo, c.Capa = 1;
    ALMACENA_ENTIDAD(c);
    const int placa = d.BLOQUES.AnadeBloque({1.0, 0.5}, "PLACA", 0);
    LINEAD borde({0.0, 0.0}, {2.0, 0.0});
    borde.Bloque = placa, borde.Capa = 1;
    ALMACENA_ENTIDAD(borde);
    LINEAD muerta({0.0, 0.0}, {0.0, 1.0});
    muerta.Bloque = placa, muerta.Viva = 0;
    ALMACENA_ENTIDAD(muerta);
    INSERTD anidado;
    // Seen through the later insert of PLACA, the circle's centre (0.5, 0.5) less the base (1,
    // 0.5) is (-0.5, 0), scaled (-1, 0), turned by 30 degrees about (-0.866, -0.5), and so lands
    // near (9.134, 1.5).
    anidado.BloqueInsertado = tornillo, anidado.PuntoInsercion = {0.5, 0.5}, anidado.Bloque = placa;
    ALMACENA_ENTIDAD(anidado);

    LINEAD l({0.0, 0.0}, {10.0, 0.1});
    l.Capa = 1, l.Fase = 3;
    ALMACENA_ENTIDAD(l);
    LINEAD borrada({1.0, 1.0}, {2.0, 2.0});
    borrada.Viva = 0;
    ALMACENA_ENTIDAD(borrada);
    ARCOD a;
    a.Centro = {5.0, 5.0}, a.Radio = 2.0, a.AnguloInicial = 30.0, a.AnguloFinal = 120.0;
    a.Duracion = 250, a.DuracionFase = 2;
    ALMACENA_ENTIDAD(a);
    ARCOD h;  // clockwise
    // Runs from (12, 6.5) to (13.5, 5), a quarter circle; if the direction were lost, the same
    // angles would give the other three quarters.
    h.Centro = {12.0, 5.0}, h.Radio = 1.5, h.AnguloInicial = 90.0, h.AnguloFinal = 0.0, h.Antihorario = false;
    ALMACENA_ENTIDAD(h);
    CIRCULOD ci;
    ci.Centro = {20.0, 5.0}, ci.Radio = 3.0, ci.Capa = 2;
    ALMACENA_ENTIDAD(ci);
    // One third has no finite decimal form, so a text file can only hold it rounded.
    PUNTOD pt({1.0 / 3.0, 7.25});
    ALMACENA_ENTIDAD(pt);
    SOLIDOD s({30.0, 0.0}, {34.0, 0.0}, {34.0, 3.0}, {30.0, 3.0});
    ALMACENA_ENTIDAD(s);
    TEXTOD t;
    t.Insercion = t.SegundoPunto = {0.0, 20.0}, t.Altura = 2.5f, t.Angulo = 15.0f, t.FactorAncho = 0.8f, t.Estilo = 1;
    t.AsignaMensaje(std::string("Sección"));
    ALMACENA_ENTIDAD(t);
    TEXTOD dia;
    dia.Insercion = dia.SegundoPunto = {0.0, 24.0}, dia.Altura = 1.0f, dia.Estilo = 0;
    // 258 does not fit in a byte, so this message is given as a list of codes instead of a string.
    dia.AsignaMensaje(std::vector<int>{258, '5', '0'});
    ALMACENA_ENTIDAD(dia);

    POLILINEAD abierta;  // a line, then a counter-clockwise half circle
    abierta.Capa = 2;
    abierta.AnadeSegmento(LINEAD({0.0, 10.0}, {2.0, 10.0}));
    ARCOD semi;
    // At 180 degrees the arc is at (2, 10), where the line ends; it passes below through (3, 9)
    // and finishes at (4, 10), so the path has no gap.
    semi.Centro = {3.0, 10.0}, semi.Radio = 1.0, semi.AnguloInicial = 180.0, semi.AnguloFinal = 360.0;
    abierta.AnadeSegmento(semi);
    ALMACENA_ENTIDAD(abierta);
    POLILINEAD cerrada;
    cerrada.AnadeSegmento(LINEAD({10.0, 10.0}, {14.0, 10.0}));
    cerrada.AnadeSegmento(LINEAD({14.0, 10.0}, {12.0, 13.0}));
    // Ends at (10, 10), where the first segment began; the closing side is a segment of its own.
    cerrada.AnadeSegmento(LINEAD({12.0, 13.0}, {10.0, 10.0}));
    ALMACENA_ENTIDAD(cerrada);

    INSERTD ins;
    ins.BloqueInsertado = placa, ins.PuntoInsercion = {10.0, 2.0}, ins.EscalaX = 2.0f, ins.EscalaY = 1.5f,
    ins.Rotacion = 30.0f;
    ALMACENA_ENTIDAD(ins);

    // Base (1, 1), insert at (10, 0), scales 2 and 3, rotation 90: the
    // member point (2, 1) lands on (10, 2).
    const int ejemplo = d.BLOQUES.AnadeBloque({1.0, 1.0}, "EJEMPLO", 0);
    LINEAD miembro({1.0, 1.0}, {2.0, 1.0});
    miembro.Bloque = ejemplo;
    ALMACENA_ENTIDAD(miembro);
    INSERTD ej;
    // The unequal scales show the order of the steps: turning before scaling would put the member
    // point at (10, 3) instead.
    ej.BloqueInsertado = ejemplo, ej.PuntoInsercion = {10.0, 0.0}, ej.EscalaX = 2.0f, ej.EscalaY = 3.0f, ej.Rotacion = 90.0f;
    ALMACENA_ENTIDAD(ej);

    PRESENTACIOND pr;
    pr.Punto = {40.0, 20.0}, pr.Fichero = "obra.ppt", pr.Indice = 3;
    ALMACENA_ENTIDAD(pr);
    IMAGEND im;
    im.Punto = {40.0, 25.0}, im.Fichero = "foto.jpg", im.Indice = 1;
    ALMACENA_ENTIDAD(im);
}

}  // namespace cad::pruebas
