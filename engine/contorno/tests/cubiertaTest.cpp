// The roof outline of plane frames, from their work files.
#include "engine/contorno/cubierta.h"

#include "engine/comun/COMMESUP.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace motor;

// One bar of a test frame: its two end nodes, 0-based, then its class and the ANULA value. Its
// place in the vector becomes its bar number.
struct Barra {
    int16_t menor, mayor, clase, anula;
};

class Cubierta : public ::testing::Test {
protected:
    // Each test works in a temporary folder named after itself, so the bar records of one test
    // cannot reach another.
    ContextoTrabajo c;
    void SetUp() override {
        const fs::path d = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(d);
        c.carpetaProyecto = c.carpetaTrabajo = c.carpetaPrograma = c.carpetaTablas = d.string() + "/";
        c.FijaExtensionPortico(1);
    }
    // Writes the bars as records first, because DETERMINACUBIERTA takes only their count and finds
    // the rest through the context.
    std::vector<int16_t> Contorno(const std::vector<double>& xy, const std::vector<Barra>& barras, int excluida) {
        for (size_t i = 0; i < barras.size(); ++i) {
            RegistroBarra r;
            r.NUMERO = static_cast<int16_t>(i);
            r.MENOR = barras[i].menor, r.MAYOR = barras[i].mayor, r.CLASE = barras[i].clase, r.ANULA = barras[i].anula;
            COMMESUP::Grababarra(c, static_cast<int16_t>(i), r);
        }
        // A walk that cannot close leaves the count as it was, so a count still at -1 comes back
        // as an empty list.
        int n = -1;
        std::vector<int16_t> lista;
        // Three values per node: the 15 numbers of kPortico make 5 nodes.
        cubierta::DETERMINACUBIERTA(c, n, lista, static_cast<int>(barras.size()), static_cast<int>(xy.size() / 3), xy,
                                    excluida);
        // Entry 0 of the list is unused, so the outline starts at entry 1.
        return n < 0 ? std::vector<int16_t>{} : std::vector<int16_t>(lista.begin() + 1, lista.begin() + 1 + n);
    }
};

// Pitched portal: columns 0 and 3, rafters 1 and 2.
const std::vector<double> kPortico = {0, 0, 111, 0, 6, 0, 10, 7.5, 0, 20, 6, 0, 20, 0, 111};
const std::vector<Barra> kBarrasPortico = {{0, 1, 1, 0}, {1, 2, 2, 0}, {2, 3, 2, 0}, {3, 4, 1, 0}};

TEST_F(Cubierta, PorticoADosAguas) {
    EXPECT_EQ(Contorno(kPortico, kBarrasPortico, 0), (std::vector<int16_t>{0, 1, 2, 3}));
    EXPECT_EQ(Contorno(kPortico, kBarrasPortico, 1), (std::vector<int16_t>{1, 2}));
}

// A truss roof: the top chords (class 4) stay, web members (3) and the bottom chord (5) go.
TEST_F(Cubierta, CerchaSinMontantesNiCordonInferior) {
    // The last node, 5 at (10, 6), lies under the apex and splits the bottom chord in two.
    const std::vector<double> xy = {0, 0, 111, 0, 6, 0, 10, 8, 0, 20, 6, 0, 20, 0, 111, 10, 6, 0};
    const std::vector<Barra> b = {{0, 1, 1, 0}, {1, 2, 4, 0}, {2, 3, 4, 0}, {3, 4, 1, 0},
                                  {1, 5, 5, 0}, {3, 5, 5, 0}, {2, 5, 3, 0}};
    // Bars 4 to 6 go by their classes 5 and 3, the columns 0 and 3 by the excluded class 1.
    EXPECT_EQ(Contorno(xy, b, 1), (std::vector<int16_t>{1, 2}));
}

TEST(DaAnguloSegmento, Casos) {
    EXPECT_FLOAT_EQ(cubierta::DaAnguloSegmento({0, 0}, {0, 1}), 90);
    // Straight down is -90 and not 270, the open end of the range.
    EXPECT_FLOAT_EQ(cubierta::DaAnguloSegmento({0, 0}, {0, -1}), -90);
    // The slope alone gives -45; a dx below zero adds 180, hence 135.
    EXPECT_NEAR(cubierta::DaAnguloSegmento({0, 0}, {-1, 1}), 135, 1e-4);
    // dx between −0.00001 and −0.000001: no 180 added.
    EXPECT_NEAR(cubierta::DaAnguloSegmento({0, 0}, {-0.000005f, 1}), -90, 0.01);
}

}  // namespace
