// The roof plan drawn in the test's own process: the progress window follows
// the frames as they are prepared and then as each is drawn.
#include "engine/shell/tests/DisposicionPrueba.h"
#include "engine/listings/PLANDXF1.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/HuellaFichero.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace motor;

// A pitched portal of IPE 300 (size 10 of series 12): span 20 m, eaves 6 m, ridge 7.5 m.
std::string Portico() {
    // N0 and N1 declare four bars and five nodes, the counts the two loops below write out, so a
    // bar or node added there needs its count changed here too.
    std::string t = "REVISION,81\r\nVARIABLE\r\n   VERSION,1\r\n   ESTRUCTURAESPACIAL,0\r\n   N0,4\r\n   N1,5\r\n"
                    "   H6,1\r\n   MODOCALCULO,0\r\n   NUMERODETABLADEMATERIALGENERAL,1\r\n   FECHADIA,1\r\n   FECHAMES,2\r\n   FECHAANO,2024\r\nFIN\r\n";
    // Each row is X, Y and the restraint code. Nodes 0 and 4 are the column bases, the two with
    // code 111, and node 2 is the ridge, so each rafter rises 1.5 m over 10 m.
    const char* nudos[5][3] = {{"0", "0", "111"}, {"0", "6", "0"}, {"10", "7.5", "0"}, {"20", "6", "0"}, {"20", "0", "111"}};
    for (int i = 0; i < 5; ++i)
        t += "NUDO\r\n   NUMERO," + std::to_string(i) + "\r\n   X," + nudos[i][0] + "\r\n   Y," + nudos[i][1] +
             "\r\n   Z,0\r\n   TIPOCOACCION," + nudos[i][2] + "\r\nFIN\r\n";
    // Each row is MENOR, MAYOR and CLASE, with class 1 for the columns and class 2 for the
    // rafters. The ends are indices into the node table above.
    const int barras[4][3] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 2}, {3, 4, 1}};
    for (int i = 0; i < 4; ++i)
        t += "BARRA\r\n   NUMERO," + std::to_string(i) + "\r\n   MENOR," + std::to_string(barras[i][0]) +
             "\r\n   MAYOR," + std::to_string(barras[i][1]) + "\r\n   ANULA,0\r\n   CLASE," + std::to_string(barras[i][2]) +
             "\r\n   TIPO,12\r\n   TAMANO,10\r\n   CODIGOMATERIAL,1\r\n   ARTICULACION,0\r\nFIN\r\n";
    return t;
}

TEST(PlanoCubierta, ProgresoPorPortico) {
    FerriscaDLL8::FijaRuta(FERRISCA_DLL8);
    FerriscaDLL8::FijaModoConsola(true);
    // The test data write their decimals with a point, as in 7.5 and 1.25, so the separator is set
    // before the engine runs.
    plataforma::FijaSeparadorDecimal('.');
    const fs::path carpeta = pruebas::CarpetaTemporal() / "plano_cubierta";
    // Emptying the folder first means the DXF found at the end comes from this run, and the copy
    // of the tables does not stop on files already there.
    fs::remove_all(carpeta);
    for (const char* sub : {"TEMP", "PROYEC20"}) fs::create_directories(carpeta / sub);
    fs::copy(fs::path(TABLAS_PROGRAMA), carpeta / "TABLAS", fs::copy_options::recursive);
    pruebas::EscribeBytes(carpeta / "TABLAS" / "BRISVAN.CFG",
                          "0.25,1,1,1,1,1,\"PLANTA\",\"RAYADO\",\"TEXTOS\",\"TN\",\"TB\",\"COTAS\",\"0\"\r\n");
    fs::remove(pruebas::CarpetaTemporal() / "registro");
    pruebas_motor::GrabaDisposicionPrueba(carpeta.string() + "/", "20");
    // Three frames 5 m apart, purlins every 1.25 m: the models first, then PORTICOS naming each.
    const fs::path proyecto = carpeta / "PROYEC20";
    std::string porticos = "18,19,20,3,5\r\n12,3,1.25\r\n40\r\n";
    pruebas::EscribeBytes(proyecto / "TITULO", "Nave de ensayo\r\n");
    const std::string kse = Portico();
    for (int n : {18, 19, 20}) {
        // The same string is written to disk and measured for the MODELO line, so size and hash
        // agree with the file; text added to only one of them would break the match.
        pruebas::EscribeBytes(proyecto / ("DATOS" + std::to_string(n) + ".kse"), kse);
        porticos += "MODELO," + std::to_string(n) + "," + std::to_string(kse.size()) + "," +
                    std::to_string(plataforma::HuellaContenido(kse)) + ",portico\r\n";
    }
    pruebas::EscribeBytes(proyecto / "PORTICOS", porticos);

    ContextoTrabajo c;
    FERRISWIN::LEEDISPBBB(c);
    std::vector<std::string> textos;
    c.muestraProgreso = [&](const std::string& t) {
        if (t.starts_with("Preparando") || t.starts_with("Dibujando")) textos.push_back(t);  // not the import's
    };
    const fs::path dxf = carpeta / "nave-Cubierta.dxf";
    PLANDXF1::Plancubierta(c, dxf.string());
    // An ASSERT ends the test here when no drawing was made, before the texts are compared.
    ASSERT_TRUE(fs::exists(dxf));
    // The whole sequence is compared, so order, repeats and trailing spaces count. Frames are
    // numbered from 1, not by their models 18 to 20. \xF3 is the ó of Windows-1252, and the escape
    // ends at the r, which is not a hexadecimal digit.
    EXPECT_EQ(textos, (std::vector<std::string>{"Preparando p\xF3rtico :1", "Preparando p\xF3rtico :2",
                                                "Preparando p\xF3rtico :3", "Dibujando estructura :1        ",
                                                "Dibujando estructura :2        ", "Dibujando estructura :3        "}));
}

}  // namespace
