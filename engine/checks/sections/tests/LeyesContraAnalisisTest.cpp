// The force laws of the checks against those of the plane analysis on the
// same frame: N and V agree, M has the opposite sign (the checks take
// M = M1 + V1·x − Ml, the analysis −V1·x − M1 + ΣΔM). Also the results file
// ESFUERZOS of the frame, written and read back.
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/tests/PorticoPrueba.h"
#include "engine/checks/sections/tests/EsfuerzosPrueba.h"
#include "engine/checks/sections/COMPSEC2.h"
#include "engine/checks/sections/ENVOLPAN.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using namespace motor;
using namespace pruebas_plano;
using enum FicheroTrabajo;

class LeyesContraAnalisis : public ::testing::Test {
protected:
    void SetUp() override {
        c = ContextoEn(pruebas::CarpetaTemporal() / "contraanalisis");
        analisis_plano::FijaAvisoDatoErroneo([](const ContextoTrabajo&, const std::string&) {});
    }
    void TearDown() override { analisis_plano::FijaAvisoDatoErroneo(nullptr); }

    std::array<float, 42> Envolvente(FicheroTrabajo f, int barra) {
        std::array<float, 42> v{};
        LeeReales(c.Ruta(f), posicion::Registro(barra + 1, 168), v, {"prueba"});
        return v;
    }
    ContextoTrabajo c;
};

// A pinned-and-fixed portal with every load kind on its beam and an inclined
// load on a column; one combination per load case (the identity table).
TEST_F(LeyesContraAnalisis, PorticoConTodasLasCargas) {
    PorticoPrueba p;
    p.Nudo(0, 0, 111), p.Nudo(0, 4, 0), p.Nudo(6, 4, 0), p.Nudo(6, 0, 110);
    p.Barra(0, 1), p.Barra(1, 2, 100, 20000), p.Barra(2, 3);
    p.CargaBarra(1, 1, 0, 1.5f);
    p.CargaBarra(1, 1, 1, 3, 2);
    p.CargaBarra(1, 1, 2, 2, 1, 3);
    p.CargaBarra(1, 1, 3, 2, 0.5f, 4);
    p.CargaBarra(1, 1, 4, 1, 1, 3);
    p.CargaBarra(1, 1, 5, 2, 4);
    p.CargaBarra(0, 1, 1, 1, 2.2f, 0, 30);
    p.CargaBarra(2, 2, 0, 0.8f);
    p.CargaNudo(1, 2, 2, 0);
    p.Combinacion({1, 0});
    p.Combinacion({0, 1});
    p.Escribe(c);
    std::string siguiente = Tradpor2::GestionSegundoOrden(c);
    ASSERT_EQ(siguiente, "ENVOPORM");
    ASSERT_EQ(ENVOPORW::ENVOPORM(c), "IMPRPORM");

    Tradpor2::LEEDATOS1Calculo(c);
    const int H = c.generales.HipotesisMaxima();
    ASSERT_EQ(H, 2);
    std::vector<RegistroCargaBarra> cargas;
    const int32_t ultima = COMMESUP::Leecarba1(c, cargas);
    TablaCombinaciones tabla;
    const int T = COMMESUP::Leecombi(c, tabla);
    ASSERT_EQ(T, 2);
    TablaEsfuerzosTransversales transversales;

    ENVOLPAN::FicheroEsfuerzos esfuerzos(c);
    for (int16_t b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        RegistroBarra barra;
        COMMESUP::Leebarra(c, b, barra);
        EsfuerzosExtremos extremos;
        COMPSEC2::Leesfuescompsec(c, b, barra, H, transversales, extremos);
        LeyesEsfuerzos porHipotesis, porCombinacion;
        ENVOLPAN::Envolesfues(b, barra.LONGITUD, H, ultima, cargas, porHipotesis, extremos, &esfuerzos);
        ENVOLPAN::Combenvol(tabla, H, T, porHipotesis, porCombinacion);
        const auto M = Envolvente(MOMEN1, b), V = Envolvente(CORTA1, b), N = Envolvente(AXILES, b);
        // With the identity table the envelope of the one combination that
        // holds a load case is that case's law; the other combination is 0 there.
        for (int k = 0; k < kEstaciones; ++k)
            for (int comb = 0; comb < T; ++comb) {
                const float m = porCombinacion(k, comb, kMomentoPlano);
                const float v = porCombinacion(k, comb, kCortantePlano);
                const float n = porCombinacion(k, comb, kAxil);
                EXPECT_NEAR(-m, std::clamp(-m, M[k], M[21 + k]), 1e-4) << k;
                EXPECT_NEAR(v, std::clamp(v, V[k], V[21 + k]), 1e-4) << k;
                EXPECT_NEAR(n, std::clamp(n, N[k], N[21 + k]), 1e-4) << k;
                EXPECT_EQ(m, porHipotesis(k, comb, kMomentoPlano));
            }
        // Both combinations together span the envelope.
        for (int k = 0; k < kEstaciones; ++k) {
            const float m0 = -porCombinacion(k, 0, kMomentoPlano), m1 = -porCombinacion(k, 1, kMomentoPlano);
            EXPECT_NEAR(M[k], std::min(m0, m1), 2e-4 * (1 + std::fabs(M[k]))) << k;
            EXPECT_NEAR(M[21 + k], std::max(m0, m1), 2e-4 * (1 + std::fabs(M[21 + k]))) << k;
            const float v0 = porCombinacion(k, 0, kCortantePlano), v1 = porCombinacion(k, 1, kCortantePlano);
            EXPECT_NEAR(V[k], std::min(v0, v1), 2e-4 * (1 + std::fabs(V[k]))) << k;
            EXPECT_NEAR(V[21 + k], std::max(v0, v1), 2e-4 * (1 + std::fabs(V[21 + k]))) << k;
            const float n0 = porCombinacion(k, 0, kAxil), n1 = porCombinacion(k, 1, kAxil);
            EXPECT_NEAR(N[k], std::min(n0, n1), 2e-4 * (1 + std::fabs(N[k]))) << k;
            EXPECT_NEAR(N[21 + k], std::max(n0, n1), 2e-4 * (1 + std::fabs(N[21 + k]))) << k;
        }
    }
    // The beam carries a real moment: the comparison is not one of zeros.
    const auto Mviga = Envolvente(MOMEN1, 1);
    EXPECT_GT(*std::max_element(Mviga.begin(), Mviga.end()) - *std::min_element(Mviga.begin(), Mviga.end()), 5.0f);

    // ESFUERZOS of the frame, written and read back: 3 bars × 6·(H + 2) lines.
    esfuerzos.Guarda();
    std::istringstream lineas(pruebas_esfuerzos::Lineas(pruebas::LeeBytes(c.Ruta(ESFUERZOS))));
    std::string linea;
    int cuantas = 0;
    while (std::getline(lineas, linea)) {
        ASSERT_FALSE(linea.empty());
        EXPECT_EQ(linea.back(), '\r');
        std::vector<double> v;
        std::string campo;
        std::istringstream campos(linea);
        while (std::getline(campos, campo, ';')) v.push_back(LeeNumero(campo));
        ASSERT_EQ(v.size(), 24u);
        const int barra = static_cast<int>(v[0]), columna = static_cast<int>(v[1]), m = static_cast<int>(v[2]);
        if (columna <= H && m == kMomentoPlano) {
            const auto M = Envolvente(MOMEN1, barra);
            // The load case's own combination: its law lies within the envelope.
            for (int k = 0; k < kEstaciones; ++k)
                EXPECT_NEAR(-v[3 + k], std::clamp(-v[3 + k], double(M[k]), double(M[21 + k])), 1e-4);
        }
        ++cuantas;
    }
    EXPECT_EQ(cuantas, 3 * 6 * (H + 2));
}

}  // namespace
