// The bar angle and reduced yield exports, called through the loaded library.
#include "library/FerriscaDLL8.h"
#include "library/tests/BibliotecaPrueba.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

namespace fs = std::filesystem;


TEST(ExportacionesBarras, AnguloBeta5) {
    auto beta5 = EXPORTADA(CalculaBetaBarra5);
    // A bar parallel to Y has no reference perpendicular: beta stays.
    EXPECT_FLOAT_EQ(beta5(0, 0, 0, 0, 3, 0, 25), 25);
    // Along Z the direction is nudged once and the angle is still a number.
    EXPECT_TRUE(std::isfinite(beta5(0, 0, 0, 0, 0, 3, 25)));
    // A horizontal bar along X lies in the plane through Z whose normal is the vertical Y,
    // which is also its reference in the plane of the bar and Y: no angle, whichever end first.
    EXPECT_NEAR(beta5(0, 0, 0, 5, 0, 0, 12), 12, 1e-4);
    EXPECT_NEAR(beta5(5, 0, 0, 0, 0, 0, 12), 12, 1e-4);
    // A bar in the plane Y-Z: the plane through Z is the plane Y-Z itself (normal X) while the
    // reference stays in that plane: a right angle.
    EXPECT_NEAR(std::fabs(beta5(0, 0, 0, 0, 3, 4, 0)), 90, 1e-3);
}

TEST(ExportacionesBarras, AnguloBeta2) {
    auto beta2 = EXPORTADA(CalculaBetaBarra2);
    // Along X: the plane through X and Z is at right angles to the plane through X and Y.
    EXPECT_NEAR(beta2(0, 0, 0, 5, 0, 0, 10), 100, 1e-4);
    // A bar in the plane X-Y at 45°: both planes contain it; their normals are Z-ward and the
    // angle between the planes is 90°.
    EXPECT_NEAR(beta2(0, 0, 0, 3, 3, 0, 0), 90, 1e-3);
}

TEST(ExportacionesBarras, LimiteElasticoReducido) {
    const fs::path tablas = pruebas::CarpetaTemporal() / "TABLAS";
    fs::create_directories(tablas);
    for (const char* f : {"TABLAF.101", "TABLAE.101"})
        fs::copy_file(pruebas::DatosPrueba("TABLAS") / f, tablas / f, fs::copy_options::overwrite_existing);
    ASSERT_EQ(EXPORTADA(GrabaCadenaRegistro)("SUBTAB", (tablas.string() + "/").c_str()), 0);
    auto lf = EXPORTADA(CalculaLF);
    struct Caso {
        int tipo, tabla, indice;
        float resultado;
    };
    const Caso casos[] = {
        {6, 101, 0, 2550},  // flange 40 mm
        {6, 101, 1, 2750},  // every plate 16 mm
        {6, 101, 2, 2650},  // web 17 mm
        {5, 101, 0, 2550}, {7, 101, 0, 2550},
        {4, 101, 0, 2750}, {8, 101, 0, 2750},  // other kinds are not reduced
        {6, 150, 0, 2750},                     // no such table
    };
    for (const Caso& c : casos) EXPECT_FLOAT_EQ(lf(c.tipo, c.tabla, c.indice, 2750), c.resultado) << c.tipo << " " << c.indice;
}

// The tables are read once and kept: a table edited in place, saved over,
// added or removed afterwards is read again, never answered from the old copy.
TEST(ExportacionesBarras, LimiteElasticoSigueLasTablas) {
    const fs::path tablas = pruebas::CarpetaTemporal() / "TABLAS_CAMBIANTES";
    fs::create_directories(tablas);
    ASSERT_EQ(EXPORTADA(GrabaCadenaRegistro)("SUBTAB", (tablas.string() + "/").c_str()), 0);
    auto lf = EXPORTADA(CalculaLF);
    EXPECT_FLOAT_EQ(lf(6, 101, 0, 2750), 2750);  // no table yet
    for (const char* f : {"TABLAF.101", "TABLAE.101"})
        fs::copy_file(pruebas::DatosPrueba("TABLAS") / f, tablas / f, fs::copy_options::overwrite_existing);
    EXPECT_FLOAT_EQ(lf(6, 101, 0, 2750), 2550);  // added: flange 40 mm
    EXPECT_FLOAT_EQ(lf(6, 101, 1, 2750), 2750);

    // Edited in place: the first size takes the plates of the second (16 mm).
    const fs::path extra = tablas / "TABLAE.101";
    std::string texto = pruebas::LeeBytes(extra);
    const size_t fin1 = texto.find("\r\n", texto.find("\r\n") + 2), fin2 = texto.find("\r\n", fin1 + 2);
    const size_t inicio1 = texto.find("\r\n") + 2;
    const std::string fila2 = texto.substr(fin1 + 2, fin2 - fin1 - 2);
    ASSERT_EQ(fin1 - inicio1, fila2.size());
    texto.replace(inicio1, fila2.size(), fila2);
    pruebas::EscribeBytes(extra, texto);
    EXPECT_FLOAT_EQ(lf(6, 101, 0, 2750), 2750);

    // Saved over with a new file: the original again.
    const fs::path nuevo = tablas / "nuevo";
    fs::copy_file(pruebas::DatosPrueba("TABLAS") / "TABLAE.101", nuevo);
    fs::rename(nuevo, extra);
    EXPECT_FLOAT_EQ(lf(6, 101, 0, 2750), 2550);

    // Removed: no table, no reduction.
    fs::remove(tablas / "TABLAF.101");
    EXPECT_FLOAT_EQ(lf(6, 101, 0, 2750), 2750);
}

}  // namespace
