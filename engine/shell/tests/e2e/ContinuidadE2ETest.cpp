// The same structure moved by a distance no engineer would see gives the same
// design: every node of a spatial building nudged along X, Y or Z by 1e-9 to
// 1e-3 of the building's size, and each bar's largest check ratio compared
// with the unmoved run's. A column that leans by a hair keeps its section's
// orientation; a beam along Z whose end rises by a hair keeps its own.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The value of key `clave` ("X", "Y", "Z") of node `nudo` moved by `d`.
std::string MueveNudo(std::string kse, int nudo, char clave, double d) {
    const std::string cabeza = "NUDO\r\n   NUMERO," + std::to_string(nudo) + "\r\n";
    const size_t bloque = kse.find(cabeza);
    if (bloque == std::string::npos) {
        ADD_FAILURE() << "no hay nudo " << nudo;
        return kse;
    }
    const std::string linea = std::string("   ") + clave + ",";
    const size_t p = kse.find(linea, bloque) + linea.size(), fin = kse.find("\r\n", p);
    double v = 0;
    const auto [resto, ec] = std::from_chars(kse.data() + p, kse.data() + fin, v);
    EXPECT_EQ(ec, std::errc()) << kse.substr(p, fin - p);
    char texto[40];
    const auto r = std::to_chars(texto, texto + sizeof texto, v + d);
    return kse.replace(p, fin - p, std::string(texto, r.ptr));
}

// Each bar's largest ratio over its stations, as the results file gives them.
std::map<int, double> RatiosPorBarra(const std::string& rfi) {
    std::map<int, double> r;
    const std::string clave = "TENSIONBARRA;";
    for (size_t i = rfi.find(clave); i != std::string::npos; i = rfi.find(clave, i)) {
        i += clave.size();
        const size_t fin = rfi.find('\n', i);
        std::string linea = rfi.substr(i, fin - i);
        int barra = -1;
        double mayor = 0;
        size_t q = 0;
        for (int k = 0; q != std::string::npos; ++k) {
            const size_t sep = linea.find(';', q);
            std::string campo = linea.substr(q, sep == std::string::npos ? std::string::npos : sep - q);
            while (!campo.empty() && (campo.front() == ' ')) campo.erase(0, 1);
            while (!campo.empty() && (campo.back() == '\r' || campo.back() == ' ')) campo.pop_back();
            if (!campo.empty() && campo.front() == '.') campo.insert(0, "0");
            if (!campo.empty() && campo[0] == '-' && campo.size() > 1 && campo[1] == '.') campo.insert(1, "0");
            double v = 0;
            std::from_chars(campo.data(), campo.data() + campo.size(), v);
            if (k == 0) barra = static_cast<int>(v);
            else mayor = std::max(mayor, std::fabs(v));
            q = sep == std::string::npos ? sep : sep + 1;
        }
        r[barra] = mayor;
    }
    return r;
}

class ContinuidadE2E : public e2e::MotorE2E {
protected:
    std::map<int, double> Ratios(const std::string& modelo, const std::string& titulo) {
        const fs::path f = Usuario("mov.kse");
        pruebas::EscribeBytes(f, modelo);
        const e2e::Salida s = Lignova({"/fichero", f.string(), "/3D"});
        EXPECT_EQ(s.estado, 0) << titulo << "\n" << s.Todo() << Contenido();
        return RatiosPorBarra(pruebas::LeeBytes(Usuario("mov.RFI")));
    }

    // Every node in `nudos`, along X, Y and Z, by each fraction of `tamano` (m).
    void CompruebaMovimientos(const std::string& modelo, std::initializer_list<int> nudos, double tamano) {
        const std::map<int, double> base = Ratios(modelo, "sin mover");
        ASSERT_FALSE(base.empty());
        double mayor = 0;
        for (const auto& [barra, r] : base) mayor = std::max(mayor, r);
        for (const int n : nudos)
            for (const char eje : {'X', 'Y', 'Z'})
                for (const double f : {1e-9, 1e-6, 1e-3}) {
                    char d[32];
                    const auto fin = std::to_chars(d, d + sizeof d, f * tamano).ptr;
                    const std::string titulo = "nudo " + std::to_string(n) + " movido " + std::string(d, fin) + " m en " + eje;
                    const std::map<int, double> movido = Ratios(MueveNudo(modelo, n, eje, f * tamano), titulo);
                    ASSERT_EQ(movido.size(), base.size()) << titulo;
                    // The move's own effect: a lean of f passes a share of the structure's forces
                    // to bars it did not load, with room for the results' rounding; a 90° turn of
                    // a section changes its ratio by tens of per cent.
                    for (const auto& [barra, r] : base)
                        EXPECT_NEAR(movido.at(barra), r, 0.002 + 20 * f * mayor)
                            << titulo << ", barra " << barra;
                }
    }
};

// The example building: its columns run along Y (nodes 0–4, 2–6 …), its beams
// along X and along Z (4–5, 8–9 …), so every branch of the orientation rule is met.
TEST_F(ContinuidadE2E, EdificioDeEjemploMovidoUnaDistanciaInvisibleDaElMismoDiseno) {
    PreparaTablas();
    const std::string modelo = pruebas::LeeBytes(fs::path(FUENTES_LIGNOVA) / "examples" / "edificio_3d.kse");
    CompruebaMovimientos(modelo, {0, 4, 5, 11}, 7.0);
}

// A storey of its own: columns on every corner, beams along X and Z, loads along both.
TEST_F(ContinuidadE2E, PlantaGeneradaMovidaNoGiraSusSecciones) {
    PreparaTablas(e2e::kAceroS275);
    CompruebaMovimientos(e2e::EdificioEspacial(0), {0, 4, 6}, 4.0);
}

}  // namespace
