// The checks' force laws in second order: the moment between the ends of a
// compressed bar is the beam-column's, as the analysis' envelope has it.
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/tests/PorticoPrueba.h"
#include "engine/checks/sections/COMPSEC2.h"
#include "engine/checks/sections/ENVOLPAN.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace motor;
using namespace pruebas_plano;
using enum FicheroTrabajo;

// A fixed-base IPE 200 column 7 m high, its top held, N = 67.2 t (αcr 2.50) and
// q = 0.5 t/m along it: base moment 4.397 t·m, span maximum 2.978 t·m at 4.375 m
// (the first-order law of the same end forces peaks at 1.26 t·m).
TEST(LeyesSegundoOrden, ColumnaConCargaRepartida) {
    ContextoTrabajo c = ContextoEn(pruebas::CarpetaTemporal() / "leyes_segundo_orden");
    analisis_plano::FijaAvisoDatoErroneo([](const ContextoTrabajo&, const std::string&) {});
    PorticoPrueba p;
    p.modo = 2;
    p.Nudo(0, 0, 111);
    p.Nudo(0, 7, 100);
    p.Barra(0, 1, 28.5f, 1943);
    p.CargaNudo(1, 1, 0, -67.2f);
    p.CargaBarra(0, 1, 0, 0.5f);
    p.Combinacion({1});
    p.Escribe(c);
    ASSERT_EQ(Tradpor2::GestionSegundoOrden(c), "ESFPORM2");
    ASSERT_EQ(ESFPORW2::ESFPOR2(c), "ENVOPORM");
    ASSERT_EQ(ENVOPORW::ENVOPORM(c), "IMPRPORM");
    analisis_plano::FijaAvisoDatoErroneo(nullptr);

    Tradpor2::LEEDATOS1Calculo(c);
    const int H = c.generales.HipotesisMaxima();
    ASSERT_EQ(H, 1);
    std::vector<RegistroCargaBarra> cargas;
    const int32_t ultima = COMMESUP::Leecarba1(c, cargas);
    RegistroBarra barra;
    COMMESUP::Leebarra(c, 0, barra);
    EsfuerzosExtremos extremos;
    COMPSEC2::Leesfuescompsec(c, 0, barra, H, TablaEsfuerzosTransversales{}, extremos);
    const auto& i = extremos.i[0];
    const auto& z = extremos.j[0];
    const RegistroEsfuerzosBarra F{i[kAxil], i[kCortantePlano], i[kMomentoPlano], z[kAxil], z[kCortantePlano], z[kMomentoPlano]};
    std::vector<RegistroCargaBarra> delCaso(cargas.begin(), cargas.begin() + (ultima + 1));
    const auto gana = ENVOPORW::IncrementoSegundoOrden(barra, F, delCaso);
    std::vector<std::array<double, kEstaciones>> segundoOrden(1);
    std::copy(gana.begin(), gana.end(), segundoOrden[0].begin());
    std::vector<uint32_t> propias(static_cast<size_t>(ultima + 1));
    for (size_t r = 0; r < propias.size(); ++r) propias[r] = static_cast<uint32_t>(r);

    LeyesEsfuerzos primero, segundo;
    ENVOLPAN::Envolesfues(0, barra.LONGITUD, H, cargas, propias, primero, extremos, nullptr);
    ENVOLPAN::Envolesfues(0, barra.LONGITUD, H, cargas, propias, segundo, extremos, nullptr, ENVOLPAN::ComponentesLeyes::Todas,
                          &segundoOrden);
    std::array<float, 42> M{};
    LeeReales(c.Ruta(MOMEN1), posicion::Registro(1, 168), M, {"prueba"});
    for (int k = 0; k < kEstaciones; ++k) {
        // The analysis' law is the checks' turned.
        EXPECT_NEAR(-segundo(k, 0, kMomentoPlano), M[k], 1e-4 * (1 + std::fabs(M[k]))) << k;
        EXPECT_EQ(segundo(k, 0, kCortantePlano), primero(k, 0, kCortantePlano)) << k;
    }
    EXPECT_NEAR(std::fabs(segundo(0, 0, kMomentoPlano)), 4.397, 0.01 * 4.397);
    const double vano = std::max(std::fabs(segundo(12, 0, kMomentoPlano)), std::fabs(segundo(13, 0, kMomentoPlano)));
    EXPECT_NEAR(vano, 2.978, 0.01 * 2.978);
    EXPECT_LT(std::max(std::fabs(primero(12, 0, kMomentoPlano)), std::fabs(primero(13, 0, kMomentoPlano))), 0.65 * vano);
}

}  // namespace
