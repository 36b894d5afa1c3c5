/*
 * Checks the four data texts behind the drawing of node details, and the DXF drawing itself.
 * TextosDatosDibujoNudos turns a structure and its base plates into the texts;
 * GeneraDatosDibujoNudos writes the same texts into a work folder and then the drawing beside the
 * structure file. Texts are compared with reviewed references or short literals, the DXF by
 * fragments. A failed write must give false and a message that Guion catches.
 */
#include "mainwindow/DatosDibujoNudos.h"

#include "mainwindow/tests/VentanaPrueba.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace pruebas_ventana;

// A reviewed reference file that the output must equal byte for byte;
// LIGNOVA_REGENERA=1 writes the output as the reference, to be reviewed by hand.
void ComparaConReferencia(const std::string& nombre, const std::string& salida) {
    const fs::path referencia = pruebas::DatosPrueba("dibujo/" + nombre);
    // The presence of the variable is what counts, so a value of 0 also rewrites the file. Writing
    // comes first, so such a run compares the output with itself.
    if (std::getenv("LIGNOVA_REGENERA")) pruebas::EscribeBytes(referencia, salida);
    ASSERT_TRUE(fs::exists(referencia)) << "Falta la referencia revisada " << nombre;
    EXPECT_EQ(pruebas::LeeBytes(referencia), salida) << nombre;
}

// Positions in a plate's record. Those up to kLANCOT are used with Entero and those from kBulon on
// with Real, so a new one has to go with the accessor of its type.
enum : int { kOpcion = 9, kBPO = 10, kHPO = 11, kEPO = 12, kNRAO = 13, kDIAMO = 14, kLANCO = 15, kEC = 16,
             kCartela = 17, kNRTO = 18, kDIAMOT = 19, kLANCOT = 20, kBulon = 27, kCartelasPlaca = 28,
             kCartelasPilar = 29, kLZX = 34, kLZY = 35, kHZ = 36, kDEPE = 38, kAIE = 46, kASSE = 47, kAYIE = 48,
             kAYSE = 49 };

// Adds a plate on node n. Node, option and the three sizes vary; the other values are the same for
// each plate, so differences between plates in the references come from the arguments.
TPlacaZapata* Placa(TTodaLaEstructura& e, TNudo* n, int opcion, int b, int h, int t) {
    TPlacaZapata* p = e.AnadePlacaZapata();
    p->Nudo = n;
    p->Entero(kOpcion) = opcion;
    p->Entero(kBPO) = b;
    p->Entero(kHPO) = h;
    p->Entero(kEPO) = t;
    p->Entero(kNRAO) = 2;
    p->Entero(kNRTO) = 3;
    p->Entero(kDIAMO) = 2;  // 20 mm as the file keeps it, in cm
    p->Entero(kLANCO) = 500;
    p->Entero(kEC) = 12;
    p->Entero(kCartela) = 150;
    p->Entero(kDIAMOT) = 16;
    p->Entero(kLANCOT) = 300;
    p->Real(kBulon) = 0.3f;
    p->Real(kCartelasPlaca) = 1.5f;  // cm, as the engine writes them back
    p->Real(kCartelasPilar) = 1;
    p->Real(kLZX) = 2;
    p->Real(kLZY) = 1.6f;
    p->Real(kHZ) = 0.8f;
    p->Real(kDEPE) = 0.125f;
    p->Real(kAIE) = 5;
    p->Real(kASSE) = 5.5f;
    p->Real(kAYIE) = 0;
    p->Real(kAYSE) = 1234567;
    return p;
}

// A frame on a pinned and a fixed base (negative coordinates, an IPE of
// table 12 and a timber rectangle), an annulled bar, and two supports
// without a drawable plate (option 0, a zero thickness).
TEST(DatosDibujoNudos, LosCuatroFicherosDeUnPortico) {
    TTodasLasTablas tablas(TABLAS_PROGRAMA "/");
    tablas.BuscaTablas();
    TTodaLaEstructura e;
    TNudo* a = Nudo(e, -1.2345, 0, 0, 110);
    TNudo* b = Nudo(e, -1.2345, 4.5);
    // 6.0004 m is 6000.4 mm, which goes to 6 m.
    TNudo* c = Nudo(e, 6.0004, 5.25);
    TNudo* d = Nudo(e, 6.0004, 0, 0, 111);
    TNudo* f = Nudo(e, 12, 0, 0, 111);
    TNudo* g = Nudo(e, 13, 0, 0, 100);
    TBarra* pilar = Barra(e, a, b);
    // Type 12 with size 5 is the IPE 180 of the label expected below, and SEPPERF gives its 80 mm.
    pilar->TIPO = 12;
    pilar->TAMANO = 5;
    pilar->CLASE = 1;
    pilar->LPLATABI = 300;
    pilar->APLATABI = 200;
    pilar->EPLATABI = 15;
    pilar->TIREFI = 2;
    pilar->SEPPERF = 80;
    TBarra* viga = Barra(e, b, c);
    viga->TIPO = 0;
    viga->ANCHO = 100.4;
    viga->CANTO = 199.6;
    viga->CLASE = 2;
    // These four make the label "# 200x150x8 cada 600 mm.": length, height, thickness and spacing.
    viga->LARGOPRESILLA = 200;
    viga->ALTOPRESILLA = 150;
    viga->ESPESORPRESILLA = 8;
    viga->SEPPRES = 600;
    Barra(e, c, d)->ANULA = 1;
    Placa(e, a, 1, 300, 400, 20);
    Placa(e, d, 2, 450, 300, 25);
    Placa(e, f, 0, 450, 300, 25);
    Placa(e, g, 1, 450, 300, 0);

    const DatosDibujoNudos t = TextosDatosDibujoNudos(e, tablas);
    ComparaConReferencia("DATOSNUD", t.DATOSNUD);
    ComparaConReferencia("DATOS", t.DATOS);
    ComparaConReferencia("DATOSPLA", t.DATOSPLA);
    ComparaConReferencia("DATOSZAP", t.DATOSZAP);

    // Written into the work folder, each file whole, then drawn beside the structure file.
    const std::string trabajo = (pruebas::CarpetaTemporal() / "TEMP").string() + "/";
    const std::string obras = (pruebas::CarpetaTemporal() / "obras").string() + "/";
    fs::create_directories(trabajo);
    fs::create_directories(obras);
    // A longer file is left there first: without truncation its tail would stay behind the new
    // text and the comparison of DATOSZAP below would fail.
    pruebas::EscribeBytes(trabajo + "DATOSZAP", "anterior, mucho m\xE1s largo que el nuevo\r\n");
    std::string dibujo;
    Guion guion;
    EXPECT_TRUE(GeneraDatosDibujoNudos(obras + "nave.kse", e, tablas, trabajo, dibujo));
    EXPECT_EQ(dibujo, obras + "nave.dxf");
    const std::string dxf = pruebas::LeeBytes(dibujo);
    // rfind from position 0 can match only at the start, so this checks how the file begins.
    EXPECT_EQ(dxf.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n", 0), 0u);
    EXPECT_NE(dxf.find("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"), std::string::npos);
    EXPECT_TRUE(dxf.ends_with(" 0\r\nEOF\r\n"));
    EXPECT_NE(dxf.find("\r\nIPE 180 a 80 mm.\r\n"), std::string::npos) << "texto de la secci\xF3n del pilar";
    EXPECT_NE(dxf.find("\r\n# 200x150x8 cada 600 mm.\r\n"), std::string::npos) << "presillas de la viga";
    EXPECT_EQ(pruebas::LeeBytes(trabajo + "DATOSNUD"), t.DATOSNUD);
    EXPECT_EQ(pruebas::LeeBytes(trabajo + "DATOS"), t.DATOS);
    EXPECT_EQ(pruebas::LeeBytes(trabajo + "DATOSPLA"), t.DATOSPLA);
    EXPECT_EQ(pruebas::LeeBytes(trabajo + "DATOSZAP"), t.DATOSZAP);
    // DATOSNUD is the file named when the work folder is missing. In the next call that folder is
    // good, and the failure comes later, at the drawing, with its own message.
    EXPECT_FALSE(GeneraDatosDibujoNudos("/obras/nave.kse", e, tablas, "/no/existe/", dibujo));
    EXPECT_TRUE(guion.Mostrado("No he podido grabar el fichero /no/existe/DATOSNUD"));
    // A drawing that cannot be written is reported; the program goes on.
    EXPECT_FALSE(GeneraDatosDibujoNudos("/no/existe/nave.kse", e, tablas, trabajo, dibujo));
    EXPECT_TRUE(guion.Mostrado("No se ha podido hacer el dibujo de detalles de nudos.\n"
                               "No he podido grabar el dibujo de nudos /no/existe/nave.dxf."));
}

// Coordinates go to the nearest millimetre: a ridge stored as 7.0999999 is
// drawn at 7.1, 1.600 above the eaves at 5.5 (not 7.099 and "1.599").
TEST(DatosDibujoNudos, CoordenadasAlMilimetroMasCercano) {
    TTodasLasTablas tablas(TABLAS_PROGRAMA "/");
    tablas.BuscaTablas();
    TTodaLaEstructura e;
    TNudo* a = Nudo(e, 0, 0, 0, 111);
    TNudo* b = Nudo(e, 0, 5.5);
    TNudo* c = Nudo(e, 10, 7.0999999);
    // −0.4999 mm goes to 0 and is written without a minus sign; 2000.5001 mm is just past the half
    // and goes to 2001, written 2.001.
    TNudo* d = Nudo(e, -0.0004999, 2.0005001);
    Barra(e, a, b)->CLASE = 1;
    Barra(e, b, c)->CLASE = 2;
    Barra(e, c, d)->CLASE = 3;
    const DatosDibujoNudos t = TextosDatosDibujoNudos(e, tablas);
    // A line starts with the bar, its two nodes and the X and Y of each: bar 1 goes from node 1 at
    // (0, 5.5) to node 2 at (10, 7.1).
    EXPECT_NE(t.DATOS.find("1,1,2,0,5.5,10,7.1,"), std::string::npos) << t.DATOS;
    EXPECT_NE(t.DATOS.find("2,2,3,10,7.1,0,2.001,"), std::string::npos) << t.DATOS;
    const std::string trabajo = (pruebas::CarpetaTemporal() / "TEMP_redondeo").string() + "/";
    fs::create_directories(trabajo);
    std::string dibujo;
    Guion guion;
    ASSERT_TRUE(GeneraDatosDibujoNudos((pruebas::CarpetaTemporal() / "cumbrera.kse").string(), e, tablas, trabajo, dibujo));
    const std::string dxf = pruebas::LeeBytes(dibujo);
    EXPECT_NE(dxf.find("\r\n  1\r\n1.600\r\n"), std::string::npos);
    EXPECT_EQ(dxf.find("1.599"), std::string::npos);
    EXPECT_EQ(dxf.find("7.099"), std::string::npos);
}

// Without plates, DATOSPLA and DATOSZAP are empty texts, with no heading line. DATOSNUD still has
// a line per node, starting with its number, X and Y.
TEST(DatosDibujoNudos, SinApoyosLosFicherosDePlacasYZapatasQuedanVacios) {
    TTodasLasTablas tablas(TABLAS_PROGRAMA "/");
    TTodaLaEstructura e;
    TNudo* a = Nudo(e, 0, 0);
    TNudo* b = Nudo(e, 1, 0);
    Barra(e, a, b);
    const DatosDibujoNudos t = TextosDatosDibujoNudos(e, tablas);
    EXPECT_EQ(t.DATOSNUD, "0,0,0,0\r\n1,1,0,0\r\n");
    EXPECT_TRUE(t.DATOSPLA.empty());
    EXPECT_TRUE(t.DATOSZAP.empty());
}

// The first option joins a space, NP and the drawing's path. The second puts a folder ending in
// "/" between quotes, with DISP.BBB after the closing one; the test fixes just its two ends, not
// the folder's name.
TEST(DatosDibujoNudos, TextosDeOpciones) {
    const std::vector<std::string> o = OpcionesDibujoNudos("/obras/nave.dxf");
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0], " NP/obras/nave.dxf");
    EXPECT_EQ(o[1].rfind("DISPBBB=\"/", 0), 0u) << o[1];
    EXPECT_TRUE(o[1].ends_with("/\"DISP.BBB")) << o[1];
}

}  // namespace
