// One structure, one result: a calculated model is the structure it came
// from, so calculating it again gives the same results file, the same
// results table and the same listing, for every example the suite ships.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::Salida;

class UnResultadoE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas();
    }
};

// Dates and times as a listing and a results file write them.
std::string SinFechas(std::string t) {
    static const std::regex fecha(R"(\d{1,2}[/-]\d{1,2}[/-]\d{2,4})"), hora(R"(\d{1,2}:\d{2}(:\d{2})?)");
    t = std::regex_replace(t, fecha, "F");
    return std::regex_replace(t, hora, "H");
}

TEST_F(UnResultadoE2E, UnModeloCalculadoSeCalculaIgual) {
    struct Ejemplo {
        const char* fichero;
        bool espacial;
    };
    for (const Ejemplo& e : {Ejemplo{"nave_acero.kse", false}, Ejemplo{"cercha_acero.kse", false},
                             Ejemplo{"portico_madera.kse", false}, Ejemplo{"edificio_3d.kse", true}}) {
        SCOPED_TRACE(e.fichero);
        fs::remove_all(programa / "usuario");
        fs::create_directories(programa / "usuario");
        pruebas::EscribeBytes(Usuario("e.kse"), pruebas::LeeBytes(fs::path(FUENTES_LIGNOVA) / "examples" / e.fichero));
        std::vector<std::string> argumentos{"/fichero", Usuario("e.kse").string()};
        if (e.espacial) argumentos.push_back("/3D");
        const Salida primera = Lignova(argumentos);
        ASSERT_TRUE(e2e::TerminaOParaEn(primera, "fin"));
        std::vector<std::string> antes;
        for (const char* ext : {"e.kse", "e.RFI", "e.rtd", "e.sim"}) antes.push_back(SinFechas(pruebas::LeeBytes(Usuario(ext))));
        for (const std::string& a : antes) ASSERT_FALSE(a.empty());
        const Salida segunda = Lignova(argumentos);
        ASSERT_TRUE(e2e::TerminaOParaEn(segunda, "fin"));
        size_t i = 0;
        for (const char* ext : {"e.kse", "e.RFI", "e.rtd", "e.sim"}) {
            const std::string despues = SinFechas(pruebas::LeeBytes(Usuario(ext)));
            EXPECT_EQ(despues.size(), antes[i].size()) << ext;
            EXPECT_TRUE(despues == antes[i]) << ext << " cambia al calcular el modelo calculado";
            ++i;
        }
    }
}

}  // namespace
