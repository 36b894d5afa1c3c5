// The spatial stages run by the shell's dispatchers, first order and the
// second-order loop, to the first stage that this build does not have.
#include "engine/analysis/spatial/tests/EstructuraPrueba.h"
#include "engine/shell/tests/PresentacionGrabada.h"

#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace motor {
namespace {

namespace fs = std::filesystem;
using pruebas_espacial::EstructuraPrueba;

class Cadena : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        c = pruebas_espacial::ContextoEn(pruebas::CarpetaTemporal() / (std::string("cadena_") + info->name()));
        pruebas_espacial::ServiciosEspacialesDePrueba(s);
        analisis_plano::FijaAvisoDatoErroneo([this](const ContextoTrabajo&, const std::string& t) { p.avisos.push_back(t); });
    }
    void TearDown() override { analisis_plano::FijaAvisoDatoErroneo(nullptr); }

    // A cantilever column 4 m high with H across and P down at its top, in one
    // load case that is also the one combination.
    EstructuraPrueba Columna(int16_t modo, float P, float H) {
        EstructuraPrueba e;
        e.modo = modo;
        e.Nudo(0, 0, 0, 111111);
        e.Nudo(0, L, 0);
        e.Barra(0, 1, 1e6, EI, EI, 400);
        e.CargaNudo(1, 1, {H, -P, 0, 0, 0, 0});
        e.Combinacion({1});
        return e;
    }
    float Desplome() { return pruebas_espacial::Desplazamientos(c)[1][0][0]; }

    static constexpr double L = 4, EI = 2000;
    ContextoTrabajo c;
    EstadoCalculo estado;
    ServiciosMotor s;
    pruebas_motor::PresentacionGrabada p;
};

TEST_F(Cadena, PrimerOrdenHastaLosListadosEspaciales) {
    EstructuraPrueba e = Columna(0, 10, 1);
    e.Escribe(c);
    const FinCadena f = CALCULO::Dispatch(c, estado, s, p);
    EXPECT_EQ(f.salida, kSalidaNoDisponible);
    EXPECT_EQ(f.ultima, "IMPMET1");
    ASSERT_EQ(p.avisos.size(), 1u);
    EXPECT_NE(p.avisos[0].find("IMPMET1"), std::string::npos);
    EXPECT_NEAR(Desplome(), 1 * L * L * L / (3 * EI), 1e-6);
    EXPECT_TRUE(fs::exists(c.Ruta(FicheroTrabajo::MOMEN1Z)));
}

// The sway of a cantilever column under H and P at its top, in closed form with
// k = √(P/EI): Δ = (H/P)·(tan(kL)/k − L), base moment H·tan(kL)/k = H·L + P·Δ.
double DesplomeExacto(double P, double H, double EI, double L) {
    const double k = std::sqrt(P / EI);
    return H / P * (std::tan(k * L) / k - L);
}

// The passes on the deformed geometry add the sway of P acting across the tilted
// column, and the column bends as a beam-column between its ends: the closed form
// above (the sway of the ends alone, Δ1 / (1 − PL²/3EI), is 3.9 % short of it here).
TEST_F(Cadena, SegundoOrdenAmplificaElDesplome) {
    const float P = 60, H = 1;
    EstructuraPrueba e = Columna(2, P, H);
    e.Escribe(c);
    const double N1 = c.generales.N1;
    const FinCadena f = CALCULO::DispatchSegundoOrdenEspacial(c, estado, s, p);
    EXPECT_EQ(f.salida, kSalidaNoDisponible) << ::testing::PrintToString(p.avisos);
    EXPECT_EQ(f.ultima, "IMPMET1");
    const double d = DesplomeExacto(P, H, EI, L);
    EXPECT_NEAR(d, 0.0132087, 1e-7);
    EXPECT_NEAR(Desplome(), d, 0.01 * d);
    // The end forces hold the combination's moment at the base: H·L + P·Δ.
    const auto e1 = pruebas_espacial::Esfuerzos(c, FicheroTrabajo::ESFUE1);
    EXPECT_NEAR(std::fabs(e1[0][5]), H * L + P * d, 0.01 * (H * L + P * d));
    // The node count of the general data is the run's, whatever the node files hold.
    COMMESUP::LEEDATOS1(c);
    EXPECT_EQ(c.generales.N1, N1);
}

// Two combinations on the same column: the second one's first pass stands on
// the undeformed geometry of the first one's and solves with its factor; each
// still settles on its own closed form.
TEST_F(Cadena, CadaCombinacionAmplificaSuPropioDesplome) {
    const float P = 60, H1 = 1, H2 = 3;
    EstructuraPrueba e;
    e.modo = 2;
    e.Nudo(0, 0, 0, 111111);
    e.Nudo(0, L, 0);
    e.Barra(0, 1, 1e6, EI, EI, 400);
    e.CargaNudo(1, 1, {H1, -P, 0, 0, 0, 0});
    e.CargaNudo(1, 2, {H2, -P, 0, 0, 0, 0});
    e.Combinacion({1, 0});
    e.Combinacion({0, 1});
    e.Escribe(c);
    const FinCadena f = CALCULO::DispatchSegundoOrdenEspacial(c, estado, s, p);
    EXPECT_EQ(f.salida, kSalidaNoDisponible) << ::testing::PrintToString(p.avisos);
    const auto d = pruebas_espacial::Desplazamientos(c);
    for (const auto& [ranura, H] : {std::pair{0, H1}, std::pair{1, H2}}) {
        const double esperado = DesplomeExacto(P, H, EI, L);
        EXPECT_NEAR(d[1][0][static_cast<size_t>(ranura)], esperado, 0.01 * esperado) << "combinacion " << ranura + 1;
    }
}

// A cantilever HEB 200 4 m high bent about its weak axis (I 2003 cm⁴, EI = 420.63 t·m²) under
// N = 27 t (αcr = π²EI/(4L²N) = 2.40) and H = 0.405 t at its top: base moment H·tan(kL)/k =
// 2.5647 t·m and sway 3.499 cm (the sway of the nodes alone gave 2.428 t·m). In either bending
// plane of the bar: H along X bends it in x′y′ (EIz), H along Z in x′z′ (EIy).
TEST_F(Cadena, SegundoOrdenDentroDeLaBarraEnCadaPlano) {
    const double EId = 10 * 2100000.0 * 2003 / 1e8, EIf = 10 * 2100000.0 * 5696 / 1e8, P = 27, H = 0.405;
    const double k = std::sqrt(P / EId), M = H * std::tan(k * L) / k, d = DesplomeExacto(P, H, EId, L);
    EXPECT_NEAR(std::numbers::pi * std::numbers::pi * EId / (4 * L * L * P), 2.40, 0.005);
    EXPECT_NEAR(M, 2.5647, 0.0001);
    EXPECT_NEAR(d, 0.034988, 0.000001);
    for (int plano = 0; plano < 2; ++plano) {
        SCOPED_TRACE(plano);
        SetUp();
        EstructuraPrueba e;
        e.modo = 2;
        e.Nudo(0, 0, 0, 111111);
        e.Nudo(0, L, 0);
        e.Barra(0, 1, 1e6, plano == 0 ? EId : EIf, plano == 0 ? EIf : EId, 400);
        e.CargaNudo(1, 1, {plano == 0 ? float(H) : 0, float(-P), plano == 1 ? float(H) : 0, 0, 0, 0});
        e.Combinacion({1});
        e.Escribe(c);
        const FinCadena f = CALCULO::DispatchSegundoOrdenEspacial(c, estado, s, p);
        EXPECT_EQ(f.salida, kSalidaNoDisponible) << ::testing::PrintToString(p.avisos);
        EXPECT_NEAR(std::fabs(pruebas_espacial::Desplazamientos(c)[1][plano == 0 ? 0 : 2][0]), d, 0.01 * d);
        const auto e1 = pruebas_espacial::Esfuerzos(c, FicheroTrabajo::ESFUE1);
        EXPECT_NEAR(std::fabs(e1[0][plano == 0 ? 5 : 4]), M, 0.01 * M);
    }
}

// The loop reads CARBA1 in every pass: a file that changed between passes is read again.
TEST_F(Cadena, UnaCarba1CambiadaSeLeeDeNuevo) {
    EstructuraPrueba e = Columna(2, 10, 1);
    e.Nudo(4, L, 0);
    e.Barra(1, 2);
    e.CargaBarra(1, 1, 0, 0, -1, 0);
    e.Escribe(c);
    ASSERT_EQ(VECMETWSEGUNDOORDEN::VECTMETSEGUNDOORDEN(c, 1), "MATRMET");
    const float antes = pruebas_espacial::Desplazamientos(c)[2][1][0];  // still the load vector here
    EXPECT_NEAR(antes, -2, 1e-5);
    e.cargas[0].CY = -3;
    e.cargas[0].INTENSIDAD = 3;
    e.Escribe(c);
    ASSERT_EQ(VECMETWSEGUNDOORDEN::VECTMETSEGUNDOORDEN(c, 1), "MATRMET");
    EXPECT_NEAR(pruebas_espacial::Desplazamientos(c)[2][1][0], -6, 1e-5);
}

// Self weight in the loop: one load per combination with its own factor, each
// carried to the nodes only in the pass of its own case.
TEST_F(Cadena, PesoPropioPorCombinacion) {
    EstructuraPrueba e;
    e.modo = 2;
    e.pesoPropio = 1;
    e.factoresPesoPropio = "135;150;100;";
    e.Nudo(0, 0, 0, 111111);
    e.Nudo(4, 0, 0, 111111);
    e.Barra(0, 1, 10 * 2100000.0 * 28.5 / 1e4);
    e.barras[0].densidad = 7850;
    e.hipotesis = 3;
    e.Combinacion({1, 0, 0});
    e.Combinacion({0, 1, 0});
    e.Combinacion({0, 0, 1});
    e.Escribe(c);
    ASSERT_EQ(VECMETWSEGUNDOORDEN::VECTMETSEGUNDOORDEN(c, 2), "MATRMET");
    const double w = 7850 * 1.03 * 28.5e-4 / 1000;
    std::vector<RegistroCargaBarra> cargas;
    ASSERT_EQ(COMMESUP::Leecarba1(c, cargas), 2);
    EXPECT_NEAR(cargas[0].CY, -1.35 * w, 1e-7);
    EXPECT_NEAR(cargas[1].CY, -1.5 * w, 1e-7);
    EXPECT_NEAR(cargas[2].CY, -1.0 * w, 1e-7);
    const auto d = pruebas_espacial::Desplazamientos(c);  // still the load vectors here
    EXPECT_NEAR(d[0][1][1] + d[1][1][1], -1.5 * w * 4, 1e-6);
    EXPECT_EQ(d[0][1][0], 0.0f);
    EXPECT_EQ(d[0][1][2], 0.0f);
    // Only this case's end values: the records of the other cases are still empty.
    const auto e1 = pruebas_espacial::Esfuerzos(c, FicheroTrabajo::ESFUE1);
    EXPECT_NEAR(std::fabs(e1[1][1]), 1.5 * w * 2, 1e-6);
    EXPECT_EQ(e1[0][1], 0.0f);
    EXPECT_EQ(e1[2][1], 0.0f);
}

TEST_F(Cadena, SinFicheroDeNudosDeLaCombinacionEsUnError) {
    EstructuraPrueba e = Columna(2, 10, 1);
    e.Escribe(c);
    fs::remove(c.Ruta(FicheroTrabajo::NUDOS, 1));
    EXPECT_THROW(MATRMETW::MATRMET(c, 1), ErrorMotor);
    EXPECT_THROW(VECMETWSEGUNDOORDEN::VECTMETSEGUNDOORDEN(c, 1), ErrorMotor);
}

}  // namespace
}  // namespace motor
