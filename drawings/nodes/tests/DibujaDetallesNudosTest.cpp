// The node drawing as a file: the portal's DXF against its reviewed golden
// and read back by ezdxf and GDAL (drawings/nodes/tests/lee_detalles.py, run
// with Debian's python3); the settings file's absence, names and failures.
#include "drawings/nodes/DibujaDetallesNudos.h"
#include "drawings/nodes/TrabajoNudos.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using namespace DetallesNudos;

namespace {

const char* const kFicheros[] = {"DATOSNUD", "DATOS", "DATOSPLA", "DATOSZAP"};

// Each test works in a folder named after itself, holding its own copy of the input files, so a
// test may damage or delete them without touching the reference data.
class DibujoFichero : public ::testing::Test {
protected:
    // Declared first because the two paths below are built from it, and members are initialised in
    // declaration order.
    fs::path base = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The closing slash is needed: file names are appended by plain concatenation.
    std::string trabajo = (base / "trabajo").string() + "/";
    std::string tablas = (base / "tablas").string() + "/";

    // Leaves the tables folder empty, so a test has settings only if it calls Configuracion. It
    // can be called again midway through a test to restore the input files.
    void SetUp() override {
        fs::create_directories(trabajo);
        fs::create_directories(tablas);
        for (const char* f : kFicheros)
            pruebas::EscribeBytes(trabajo + f, pruebas::LeeBytes(pruebas::DatosPrueba(std::string("portico/") + f)));
    }
    void Configuracion() {
        pruebas::EscribeBytes(tablas + "BRISVAN.CFG",
                              "0.15,1,1,1,1,10,\"DIBUJO\",\"RAYADO\",\"TEXTO\",\"TEXTO\",\"TEXTO\",\"PUNTOS\",\"SIMBOLOS\"\r\n");
    }
    ResultadoDibujoNudos Dibuja(const std::string& nombre) {
        CADENAS p;
        p.Anade(" NP" + nombre);
        p.Anade("DISPBBB=\"/programa/\"DISP.BBB");
        return DibujaDetallesNudos(trabajo, tablas, p, 4, 3, "P\xA2rtico de prueba");
    }
};

}  // namespace

TEST_F(DibujoFichero, PorticoContraSuReferenciaYLosDosLectores) {
    Configuracion();
    const ResultadoDibujoNudos r = Dibuja((base / "portico").string());
    EXPECT_EQ(r.fichero, (base / "portico.DXF").string());  // no point: ".DXF" added
    EXPECT_TRUE(r.avisos.empty());
    const std::string dxf = pruebas::LeeBytes(r.fichero);
    const fs::path referencia = pruebas::DatosPrueba("portico/portico.dxf");
    // With this variable set, the reference is overwritten by the fresh output, so the comparison
    // below cannot fail; only a run without it checks anything.
    if (std::getenv("LIGNOVA_REGENERA")) pruebas::EscribeBytes(referencia, dxf);
    ASSERT_TRUE(fs::exists(referencia));
    // Byte for byte, so a change in number format, entity order or line endings fails too.
    EXPECT_EQ(dxf, pruebas::LeeBytes(referencia));

    const fs::path guion = pruebas::DatosPrueba("../lee_detalles.py");
    const auto s = plataforma::Ejecuta({"/usr/bin/python3", guion.string(), r.fichero, "portico"});
    EXPECT_TRUE(s.Correcto()) << "lee_detalles.py: estado " << s.estado << " (error " << s.error << ")";
    // Nothing is left behind in the current folder.
    for (const char* n : {"barras4", "placas4", "nudos4"}) EXPECT_FALSE(fs::exists(n)) << n;
}

// Without BRISVAN.CFG: lines on "0", the text height 0.15, no empty layer name.
TEST_F(DibujoFichero, SinConfiguracionTodoEnLaCapa0) {
    const ResultadoDibujoNudos r = Dibuja((base / "h.dxf").string());
    EXPECT_EQ(r.fichero, (base / "h.dxf").string());
    const std::string dxf = pruebas::LeeBytes(r.fichero);
    // Group code 8 carries the layer name in DXF; a blank line after it would be an empty name.
    EXPECT_EQ(dxf.find("  8\r\n\r\n"), std::string::npos);
    EXPECT_NE(dxf.find("  0\r\nTEXT\r\n  8\r\n0\r\n"), std::string::npos);
    EXPECT_NE(dxf.find(" 40\r\n0.150000\r\n"), std::string::npos);
    EXPECT_EQ(dxf.find("RAYADO"), std::string::npos);
}

TEST_F(DibujoFichero, FallosSinDibujo) {
    const std::string destino = (base / "d.dxf").string();
    pruebas::EscribeBytes(destino, "anterior");
    // Counting from one, the eighth field is 2x0, which starts like a number but is not one as a
    // whole.
    pruebas::EscribeBytes(trabajo + "DATOSPLA", "0,0,350,450,20,150,10,2x0,200,600\r\n");
    try {
        Dibuja(destino);
        ADD_FAILURE();
    } catch (const EErrorDibujoNudos& e) {
        EXPECT_EQ(std::string(e.what()), "Fichero DATOSPLA, l\xEDnea 1, campo 8: \"2x0\" no es un n\xFAmero.");
    }
    // The failed run must leave the earlier drawing as it was.
    EXPECT_EQ(pruebas::LeeBytes(destino), "anterior");

    // DATOSPLA still holds the bad field, so the message expected here also shows that the missing
    // file is reported ahead of it.
    fs::remove(trabajo + "DATOSZAP");
    try {
        Dibuja(destino);
        ADD_FAILURE();
    } catch (const EErrorDibujoNudos& e) {
        EXPECT_EQ(std::string(e.what()), "No he podido leer el fichero " + trabajo + "DATOSZAP del dibujo de nudos.");
    }
    // Puts back both spoilt inputs, leaving the output path as the one cause of failure.
    SetUp();
    try {
        Dibuja("/no/existe/d.dxf");
        ADD_FAILURE();
    } catch (const EErrorDibujoNudos& e) {
        EXPECT_EQ(std::string(e.what()), "No he podido grabar el dibujo de nudos /no/existe/d.dxf.");
    }
}
