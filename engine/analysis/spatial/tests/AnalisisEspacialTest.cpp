// The spatial chain from the load vectors to the envelopes against closed
// forms, the plane analysis of the same frame, equilibrium and renumbering.
#include "engine/analysis/spatial/tests/EstructuraPrueba.h"

#include "engine/analysis/plane/tests/PorticoPrueba.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>

namespace motor {
namespace {

namespace fs = std::filesystem;
using pruebas_espacial::EstructuraPrueba;

class Espacial : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base = pruebas::CarpetaTemporal() / (std::string("espacial_") + info->name());
        c = pruebas_espacial::ContextoEn(base);
        avisos.clear();
        analisis_plano::FijaAvisoDatoErroneo([this](const ContextoTrabajo&, const std::string& t) { avisos.push_back(t); });
    }
    void TearDown() override { analisis_plano::FijaAvisoDatoErroneo(nullptr); }

    std::string Calcula(EstructuraPrueba& p) {
        p.Escribe(c);
        return pruebas_espacial::CalculaPrimerOrden(c);
    }
    double U(int nudo, int j, int h) {
        return pruebas_espacial::Desplazamientos(c)[static_cast<size_t>(nudo)][static_cast<size_t>(j)][static_cast<size_t>(h - 1)];
    }

    fs::path base;
    ContextoTrabajo c;
    std::vector<std::string> avisos;
};

constexpr double EIz = 1000, EIy = 500, GJ = 400, EA = 1e6;

// A cantilever of length L along each global axis, loaded at its tip across it in
// both directions and in torsion: δ = PL³/3EI about the bending axis that the
// local-axis convention gives, twist TL/GJ; numbered from the root or from the tip.
TEST_F(Espacial, MenorVoladizoPorEjeYTorsion) {
    const double L = 3, P = 2, T = 1.5;
    struct Caso {
        int eje;            // 0 X, 1 Y, 2 Z
        int fuerteEn;       // the direction that bends about z′ (EIz)
        int debilEn;        // the direction that bends about y′ (EIy)
    };
    const Caso casos[] = {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}};
    for (const Caso& k : casos)
        for (bool desdePunta : {false, true}) {
            SCOPED_TRACE(std::to_string(k.eje) + (desdePunta ? " desde la punta" : ""));
            EstructuraPrueba p;
            std::array<double, 3> punta{};
            punta[static_cast<size_t>(k.eje)] = L;
            const int raiz = desdePunta ? 1 : 0, extremo = 1 - raiz;
            std::array<std::array<double, 3>, 2> xyz{};
            xyz[static_cast<size_t>(extremo)] = punta;
            p.Nudo(xyz[0][0], xyz[0][1], xyz[0][2], raiz == 0 ? 111111 : 0);
            p.Nudo(xyz[1][0], xyz[1][1], xyz[1][2], raiz == 1 ? 111111 : 0);
            p.Barra(0, 1, EA, EIz, EIy, GJ);
            std::array<float, 6> f1{}, f2{}, f3{};
            f1[static_cast<size_t>(k.fuerteEn)] = static_cast<float>(P);
            f2[static_cast<size_t>(k.debilEn)] = static_cast<float>(P);
            f3[static_cast<size_t>(3 + k.eje)] = static_cast<float>(T);
            p.CargaNudo(extremo, 1, f1);
            p.CargaNudo(extremo, 2, f2);
            p.CargaNudo(extremo, 3, f3);
            p.Combinacion({1, 0, 0});
            ASSERT_EQ(Calcula(p), "IMPMET1") << ::testing::PrintToString(avisos);
            EXPECT_NEAR(U(extremo, k.fuerteEn, 1), P * L * L * L / (3 * EIz), 1e-6);
            EXPECT_NEAR(U(extremo, k.debilEn, 2), P * L * L * L / (3 * EIy), 1e-6);
            EXPECT_NEAR(U(extremo, 3 + k.eje, 3), T * L / GJ, 1e-7);
            EXPECT_NEAR(U(extremo, k.eje, 1), 0, 1e-9);
            // The node sums are the node load at the tip and the reaction at the root.
            const auto S = pruebas_espacial::SumasNudo(c);
            EXPECT_NEAR(S[static_cast<size_t>(raiz)][static_cast<size_t>(k.fuerteEn)][0], -P, 1e-5);
            EXPECT_NEAR(S[static_cast<size_t>(extremo)][static_cast<size_t>(k.fuerteEn)][0], P, 1e-5);
            EXPECT_NEAR(S[static_cast<size_t>(extremo)][static_cast<size_t>(3 + k.eje)][2], T, 1e-5);
            // End forces: the root moment PL, the torsion T.
            const auto E = pruebas_espacial::Esfuerzos(c, raiz == 0 ? FicheroTrabajo::ESFUE1 : FicheroTrabajo::ESFUE2);
            EXPECT_NEAR(std::fabs(E[0][5]), P * L, 1e-4);
            EXPECT_NEAR(std::fabs(E[1][4]), P * L, 1e-4);
            EXPECT_NEAR(std::fabs(E[2][3]), T, 1e-5);
        }
}

// A horizontal L (Y vertical): A fixed at the origin, B at (a, 0, 0), C at
// (a, 0, b), P down at C: δ = P(a³ + b³)/3EI + P·a·b²/GJ with the EI that bends
// vertically: EIz with β = 0, EIy with β = 90°.
TEST_F(Espacial, EmparrilladoEnL) {
    const double a = 4, b = 3, P = 1.2;
    for (double beta : {0.0, 90.0}) {
        SCOPED_TRACE(beta);
        EstructuraPrueba p;
        p.Nudo(0, 0, 0, 111111);
        p.Nudo(a, 0, 0);
        p.Nudo(a, 0, b);
        p.Barra(0, 1, EA, EIz, EIy, GJ);
        p.Barra(1, 2, EA, EIz, EIy, GJ);
        for (auto& r : p.barras) r.beta = beta;
        p.CargaNudo(2, 1, {0, static_cast<float>(-P), 0, 0, 0, 0});
        p.Combinacion({1});
        ASSERT_EQ(Calcula(p), "IMPMET1") << ::testing::PrintToString(avisos);
        const double EI = beta == 0 ? EIz : EIy;
        EXPECT_NEAR(U(2, 1, 1), -(P * (a * a * a + b * b * b) / (3 * EI) + P * a * b * b / GJ), 1e-6);
    }
}

// The same L with C held vertically and B-C hinged at B about its horizontal
// axis: B-C is a link that takes nothing, so a load at B bends A-B alone.
TEST_F(Espacial, EmparrilladoEnLConRotula) {
    const double a = 4, b = 3, P = 1.2;
    EstructuraPrueba p;
    p.Nudo(0, 0, 0, 111111);
    p.Nudo(a, 0, 0);
    p.Nudo(a, 0, b, 10000);  // Y held
    p.Barra(0, 1, EA, EIz, EIy, GJ);
    p.Barra(1, 2, EA, EIz, EIy, GJ);
    p.barras[1].articulacion = 1000;  // released about z′ (the X axis) at B, its MENOR end
    p.CargaNudo(1, 1, {0, static_cast<float>(-P), 0, 0, 0, 0});
    p.Combinacion({1});
    ASSERT_EQ(Calcula(p), "IMPMET1") << ::testing::PrintToString(avisos);
    EXPECT_NEAR(U(1, 1, 1), -P * a * a * a / (3 * EIz), 1e-7);
    EXPECT_NEAR(U(1, 3, 1), 0, 1e-9);  // no torsion of A-B
    EXPECT_NEAR(pruebas_espacial::SumasNudo(c)[2][1][0], 0, 1e-6);
}

// A uniform temperature change: held at both ends the bar takes EA·α·ΔT; free at
// one end it grows by α·ΔT·L.
TEST_F(Espacial, VariacionUniformeDeTemperatura) {
    const double L = 5, alfa = 1.2e-5, dT = 30;
    for (bool libre : {false, true}) {
        SCOPED_TRACE(libre);
        EstructuraPrueba p;
        p.Nudo(0, 0, 0, 111111);
        p.Nudo(L, 0, 0, libre ? 11111 : 111111);  // free along X, or held
        p.Barra(0, 1, EA, EIz, EIy, GJ);
        p.barras[0].dilatacion = static_cast<float>(alfa);
        p.temperatura = {static_cast<float>(dT), 1};
        p.Combinacion({1});
        ASSERT_EQ(Calcula(p), "IMPMET1");
        const auto e1 = pruebas_espacial::Esfuerzos(c, FicheroTrabajo::ESFUE1);
        if (libre) {
            EXPECT_NEAR(U(1, 0, 1), alfa * dT * L, 1e-8);
            EXPECT_NEAR(e1[0][0], 0, 1e-4);
        } else {
            EXPECT_NEAR(std::fabs(e1[0][0]), EA * alfa * dT, 1e-2);
        }
    }
}

// The progress window follows the loads, the heated bars and the bars whose
// end forces are found, each by its number.
TEST_F(Espacial, TextosDeProgresoDeCargasTemperaturaYEsfuerzos) {
    EstructuraPrueba p;
    p.Nudo(0, 0, 0, 111111);
    p.Nudo(4, 0, 0, 0);
    p.Nudo(8, 0, 0, 111111);
    p.Barra(0, 1, EA, EIz, EIy, GJ);
    p.Barra(1, 2, EA, EIz, EIy, GJ);
    p.CargaBarra(0, 1, 0, 0, -1, 0);
    p.CargaBarra(1, 1, 0, 0, -2, 0);
    p.barras[1].dilatacion = 1.2e-5f;
    p.temperatura = {20, 1};
    p.Combinacion({1});
    std::vector<std::string> textos;
    c.muestraProgreso = [&](const std::string& t) { textos.push_back(t); };
    ASSERT_EQ(Calcula(p), "IMPMET1") << ::testing::PrintToString(avisos);
    const auto visto = [&](const std::string& t) { return std::find(textos.begin(), textos.end(), t) != textos.end(); };
    for (const std::string t : {"Procesando carga de barra : 0", "Procesando carga de barra : 1",
                                "PROCESANDO VARIACION UNIFORME TEMPERATURA DE LA BARRA N\xF8= 0   ",
                                "PROCESANDO VARIACION UNIFORME TEMPERATURA DE LA BARRA N\xF8= 1   ",
                                "Determinando esfuerzos en la barra :0", "Determinando esfuerzos en la barra :1"})
        EXPECT_TRUE(visto(t)) << t << "\n" << ::testing::PrintToString(textos);
}

// A beam 0 - 2 fixed at both ends with codes (1, 10): the x′y′ plane is hinged at
// MENOR, the x′z′ plane at MAYOR; a central point load in both planes gives the
// propped cantilever's 3PL/16 at the fixed end of each plane and nothing at the hinge.
TEST_F(Espacial, LiberacionesPorExtremoYEje) {
    const double L = 4, P = 2;
    EstructuraPrueba p;
    p.Nudo(L, 0, 0, 111111);  // MENOR at x = L: x′ runs along +X, y′ = Y, z′ = Z
    p.Nudo(0, 0, 0, 111111);
    const int barra = p.Barra(0, 1, EA, EIz, EIy, GJ);
    p.barras[0].articulacion = 1010;
    p.CargaBarra(barra, 1, 1, 0, static_cast<float>(P), 0, static_cast<float>(L / 2));
    p.CargaBarra(barra, 2, 1, 0, 0, static_cast<float>(P), static_cast<float>(L / 2));
    p.Combinacion({1, 0});
    ASSERT_EQ(Calcula(p), "IMPMET1");
    const auto S = pruebas_espacial::SumasNudo(c);
    EXPECT_NEAR(S[0][5][0], 0, 1e-5);                         // Mz at the hinged MENOR
    EXPECT_NEAR(std::fabs(S[1][5][0]), 3 * P * L / 16, 1e-5);  // Mz at MAYOR
    EXPECT_NEAR(std::fabs(S[0][4][1]), 3 * P * L / 16, 1e-5);  // My at MENOR
    EXPECT_NEAR(S[1][4][1], 0, 1e-5);                         // My at the hinged MAYOR
    // Shears: 11P/16 at the fixed end, 5P/16 at the hinge.
    EXPECT_NEAR(std::fabs(S[1][1][0]), 11 * P / 16, 1e-5);
    EXPECT_NEAR(std::fabs(S[0][2][1]), 11 * P / 16, 1e-5);
}

// A torsion release at one end of a bar takes the bar's torsion away altogether:
// a torque at the middle node of 0 - 1 - 2 (both ends fixed) goes through bar 1 - 2 only.
TEST_F(Espacial, LiberacionDeTorsion) {
    const double L = 2, T = 3;
    EstructuraPrueba p;
    p.Nudo(0, 0, 0, 111111);
    p.Nudo(L, 0, 0);
    p.Nudo(2 * L, 0, 0, 111111);
    p.Barra(0, 1, EA, EIz, EIy, GJ);
    p.Barra(1, 2, EA, EIz, EIy, GJ);
    p.barras[0].articulacion = 100;  // torsion released where the bar meets node 1
    p.CargaNudo(1, 1, {0, 0, 0, static_cast<float>(T), 0, 0});
    p.Combinacion({1});
    ASSERT_EQ(Calcula(p), "IMPMET1");
    EXPECT_NEAR(U(1, 3, 1), T * L / GJ, 1e-7);
    const auto E1 = pruebas_espacial::Esfuerzos(c, FicheroTrabajo::ESFUE1);
    EXPECT_NEAR(E1[0][3], 0, 1e-6);
    EXPECT_NEAR(std::fabs(E1[1][3]), T, 1e-5);
}

// Two bars between the same two nodes are two springs in parallel.
TEST_F(Espacial, BarrasParalelasSumanSuRigidez) {
    const double L = 3, P = 2;
    EstructuraPrueba p;
    p.Nudo(0, 0, 0, 111111);
    p.Nudo(L, 0, 0);
    p.Barra(0, 1, EA, EIz, EIy, GJ);
    p.Barra(0, 1, EA, EIz, EIy, GJ);
    p.CargaNudo(1, 1, {0, static_cast<float>(P), 0, 0, 0, 0});
    p.Combinacion({1});
    ASSERT_EQ(Calcula(p), "IMPMET1");
    EXPECT_NEAR(U(1, 1, 1), P * L * L * L / (3 * 2 * EIz), 1e-7);
}

// ---------------------------------------------------------------- a building of a few bays

struct Edificio {
    EstructuraPrueba p;
    std::vector<int> numero;  // physical index → node number
};

// Two storeys of 2 × 1 bays (4 m × 5 m, 3 m high), fixed bases; every kind of bar load
// in global and local axes, node forces and moments, a hinged and a turned bar.
Edificio Construye(const std::vector<int>& numero) {
    Edificio e;
    e.numero = numero;
    const int nx = 3, nz = 2, pisos = 3;
    e.p.nudos.resize(numero.size());
    auto n = [&](int i, int k, int j) { return numero[static_cast<size_t>((j * nz + k) * nx + i)]; };
    for (int j = 0; j < pisos; ++j)
        for (int k = 0; k < nz; ++k)
            for (int i = 0; i < nx; ++i) e.p.nudos[static_cast<size_t>(n(i, k, j))] = {4.0 * i, 3.0 * j, 5.0 * k, j == 0 ? 111111 : 0};
    for (int j = 0; j + 1 < pisos; ++j)
        for (int k = 0; k < nz; ++k)
            for (int i = 0; i < nx; ++i) e.p.Barra(n(i, k, j), n(i, k, j + 1), 2e5, 2000, 800, 30);
    for (int j = 1; j < pisos; ++j) {
        for (int k = 0; k < nz; ++k)
            for (int i = 0; i + 1 < nx; ++i) e.p.Barra(n(i, k, j), n(i + 1, k, j), 1.5e5, 3000, 300, 20);
        for (int i = 0; i < nx; ++i) e.p.Barra(n(i, 0, j), n(i, 1, j), 1.5e5, 2500, 250, 15);
    }
    const int vigas = 2 * nx * nz;  // the first beam
    e.p.barras[static_cast<size_t>(vigas)].beta = 30;
    e.p.barras[static_cast<size_t>(vigas + 1)].articulacion = 1001;  // hinged about z′ at both ends
    const int B = static_cast<int>(e.p.barras.size());
    for (int b = vigas; b < B; ++b) {
        e.p.CargaBarra(b, 1, 0, 0, -1.2f, 0);
        e.p.CargaBarra(b, 2, static_cast<int16_t>(1 + b % 4), 0.3f, -0.8f, 0.5f, 0.7f, 1.6f);
        e.p.CargaBarra(b, 3, 2, 0.2f, 0.4f, -0.6f, 0.5f, 2.0f, 1);
    }
    e.p.CargaBarra(vigas + 2, 3, 5, 0.5f, -0.7f, 0.9f, 1.5f);
    e.p.CargaNudo(n(0, 0, 2), 2, {1.0f, 0, 0.5f, 0, 0.3f, 0});
    e.p.CargaNudo(n(2, 1, 1), 3, {0, -2.0f, 0, 0.4f, 0, -0.2f});
    e.p.Combinacion({1.35f, 1.5f, 0});
    e.p.Combinacion({1.0f, 0, 1.5f});
    return e;
}

std::vector<int> Identidad(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// The node sums are the node loads at free nodes and balance every load applied.
TEST_F(Espacial, SumasDeNudoEnEquilibrioConLasCargas) {
    Edificio e = Construye(Identidad(18));
    ASSERT_EQ(Calcula(e.p), "IMPMET1") << ::testing::PrintToString(avisos);
    const auto S = pruebas_espacial::SumasNudo(c);
    // Resultant of the bar loads (global components) per case, from the loads as written.
    std::array<std::array<double, 3>, 3> barras{};
    for (const RegistroCargaBarra& q : e.p.cargas) {
        const RegistroBarra b = e.p.Registro(static_cast<size_t>(q.BARRA));
        const analisis_espacial::EjesLocales ejes = analisis_espacial::EjesLocalesBarra(b);
        std::array<double, 3> g{q.CX, q.CY, q.CZ};
        if (q.EJE != 0)
            for (size_t d = 0; d < 3; ++d) g[d] = q.CX * ejes.x[d] + q.CY * ejes.y[d] + q.CZ * ejes.z[d];
        const double L = b.LONGITUD;
        double c0 = q.LAP;
        if ((q.TIPO == 3 || q.TIPO == 4) && c0 == 0) c0 = L - q.DISTANCIA;
        const double factor = q.TIPO == 0 ? L : q.TIPO == 1 ? 1 : q.TIPO == 2 ? c0 : q.TIPO == 5 ? 0 : c0 / 2;
        for (size_t d = 0; d < 3; ++d) barras[static_cast<size_t>(q.HIPOTESIS - 1)][d] += factor * g[d];
    }
    for (int h = 0; h < 3; ++h)
        for (size_t d = 0; d < 3; ++d) {
            double suma = 0, nudos = 0;
            for (size_t n = 0; n < S.size(); ++n) {
                suma += S[n][d][static_cast<size_t>(h)];
                nudos += e.p.cargasNudo[n].CARGAS[d][static_cast<size_t>(h)];
            }
            // Supports balance node and bar loads: the sums over all nodes leave the bar loads out.
            EXPECT_NEAR(suma, -barras[static_cast<size_t>(h)][d], 1e-3) << h << " " << d;
            for (size_t n = 6; n < S.size(); ++n)
                EXPECT_NEAR(S[n][d][static_cast<size_t>(h)], e.p.cargasNudo[n].CARGAS[d][static_cast<size_t>(h)], 1e-3)
                    << n << " " << h << " " << d;
            (void)nudos;
        }
}

// Renumbering the nodes changes neither displacements nor node sums nor the
// envelopes. Each numbering runs the nodes in another order of the three grid
// indices, so that every bar keeps its ends (and its loads their meaning) while
// the band of the model's numbering changes from narrow to wide.
TEST_F(Espacial, InvarianteAlRenumerarLosNudos) {
    Edificio uno = Construye(Identidad(18));
    ASSERT_EQ(Calcula(uno.p), "IMPMET1");
    const auto D1 = pruebas_espacial::Desplazamientos(c);
    const auto S1 = pruebas_espacial::SumasNudo(c);
    const std::string envolvente1 = pruebas::LeeBytes(c.Ruta(FicheroTrabajo::MOMEN1Z));
    const float D1banda = c.generales.D;
    // Numbering by (i, k, j) and by (k, i, j) instead of (j, k, i).
    for (int orden = 0; orden < 2; ++orden) {
        SCOPED_TRACE(orden);
        std::vector<int> numero(18);
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 2; ++k)
                for (int i = 0; i < 3; ++i)
                    numero[static_cast<size_t>((j * 2 + k) * 3 + i)] = orden == 0 ? (i * 2 + k) * 3 + j : (k * 3 + i) * 3 + j;
        Edificio dos = Construye(numero);
        ASSERT_EQ(Calcula(dos.p), "IMPMET1");
        if (orden == 1) {
            EXPECT_GT(c.generales.D, D1banda);
        }
        const auto D2 = pruebas_espacial::Desplazamientos(c);
        const auto S2 = pruebas_espacial::SumasNudo(c);
        for (size_t n = 0; n < 18; ++n)
            for (size_t j = 0; j < 6; ++j)
                for (size_t h = 0; h < 3; ++h) {
                    const size_t m = static_cast<size_t>(numero[n]);
                    EXPECT_NEAR(D2[m][j][h], D1[n][j][h], 1e-7 + 1e-5 * std::fabs(D1[n][j][h])) << n << " " << j << " " << h;
                    EXPECT_NEAR(S2[m][j][h], S1[n][j][h], 1e-4) << n << " " << j << " " << h;
                }
        const std::string envolvente2 = pruebas::LeeBytes(c.Ruta(FicheroTrabajo::MOMEN1Z));
        ASSERT_EQ(envolvente2.size(), envolvente1.size());
        std::array<float, 42> r1{}, r2{};
        for (size_t b = 0; b < envolvente1.size() / 168; ++b) {
            LeeReales(c.Ruta(FicheroTrabajo::MOMEN1Z), 168 * b, r2, {"prueba"});
            std::memcpy(r1.data(), envolvente1.data() + 168 * b, 168);
            for (size_t s = 0; s < 42; ++s) EXPECT_NEAR(r2[s], r1[s], 1e-3) << b << " " << s;
        }
    }
}

// The same frame as a plane frame: a one-bay two-storey portal in the XY plane,
// out-of-plane freedoms held, against the plane analysis of the engine.
TEST_F(Espacial, PorticoEspacialComoPorticoPlano) {
  for (bool conCargaBarra : {false, true}) {
    SCOPED_TRACE(conCargaBarra);
    const double E = 2100000, A = 50, I = 8000;  // kp/cm², cm², cm⁴
    const double EAt = 10 * E * A / 1e4, EIt = 10 * E * I / 1e8;
    pruebas_plano::PorticoPrueba plano;
    EstructuraPrueba p;
    const double xy[6][2] = {{0, 0}, {0, 3}, {0, 6}, {5, 6}, {5, 3}, {5, 0}};
    for (int n = 0; n < 6; ++n) {
        const bool base = xy[n][1] == 0;
        plano.Nudo(xy[n][0], xy[n][1], base ? 111 : 0);
        p.Nudo(xy[n][0], xy[n][1], 0, base ? 111111 : 1110);  // free nodes: Z, θX, θY held
    }
    const int barras[6][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {1, 4}};
    for (const auto& b : barras) {
        plano.Barra(b[0], b[1], static_cast<float>(A), static_cast<float>(I));
        p.Barra(b[0], b[1], EAt, EIt, EIt, EIt);
    }
    plano.CargaNudo(2, 1, 1.5f, 0);
    p.CargaNudo(2, 1, {1.5f, 0, 0, 0, 0, 0});
    plano.CargaNudo(1, 1, 0.8f, -1.0f, 0.4f);
    p.CargaNudo(1, 1, {0.8f, -1.0f, 0, 0, 0, 0.4f});
    // 2 t/m down on the roof beam, in global axes for both.
    if (conCargaBarra) {
        plano.CargaBarra(2, 1, 0, 2.0f, 0, 0, 90, 0);  // 90: downwards in the plane frame's angles
        p.CargaBarra(2, 1, 0, 0, -2.0f, 0);
    }
    plano.Combinacion({1});
    p.Combinacion({1});

    ContextoTrabajo cp = pruebas_plano::ContextoEn(base / "plano");
    plano.Escribe(cp);
    ASSERT_NE(Tradpor2::GestionSegundoOrden(cp), "MENU");
    ASSERT_EQ(Calcula(p), "IMPMET1");
    const std::vector<VectorHipotesis> u = analisis_plano::LeeCarnu1Todos(cp, 18);
    for (int n = 0; n < 6; ++n) {
        EXPECT_NEAR(U(n, 0, 1), u[static_cast<size_t>(3 * n)][0], 1e-5) << n;
        EXPECT_NEAR(U(n, 1, 1), u[static_cast<size_t>(3 * n + 1)][0], 1e-5) << n;
        EXPECT_NEAR(U(n, 5, 1), u[static_cast<size_t>(3 * n + 2)][0], 1e-5) << n;
        EXPECT_NEAR(U(n, 2, 1), 0, 1e-12);
    }
    // End forces: the axial force and the end moments of every bar.
    const auto plano1 = analisis_plano::LeeEsfuerzosTodos(cp.Ruta(FicheroTrabajo::ESFUE1), 6, {"prueba"});
    const auto e1 = pruebas_espacial::Esfuerzos(c, FicheroTrabajo::ESFUE1);
    const auto e2 = pruebas_espacial::Esfuerzos(c, FicheroTrabajo::ESFUE2);
    for (size_t b = 0; b < 6; ++b) {
        EXPECT_NEAR(std::fabs(e1[b][0]), std::fabs(plano1[b][0]), 1e-3) << b;
        EXPECT_NEAR(std::fabs(e1[b][5]), std::fabs(plano1[b][2]), 1e-3) << b;
        EXPECT_NEAR(std::fabs(e2[b][5]), std::fabs(plano1[b][5]), 1e-3) << b;
    }
  }
}

// ---------------------------------------------------------------- faults and edges

TEST_F(Espacial, MecanismoNombraNudoYGradoYTerminaLaCadena) {
    EstructuraPrueba p;
    p.Nudo(0, 0, 0, 111111);
    p.Nudo(3, 0, 0);
    p.Barra(0, 1, EA, EIz, EIy, GJ);
    p.barras[0].articulacion = 1000;  // a cantilever hinged about z′ at its root
    p.CargaNudo(1, 1, {0, 1, 0, 0, 0, 0});
    p.Combinacion({1});
    p.Escribe(c);
    ASSERT_EQ(VECMETW::VECTMET(c), "MATRMET");
    ASSERT_EQ(MATRMETW::MATRMET(c, 0), "ECUAMET");
    EXPECT_EQ(ECUAMETW::ECUAMET(c), "MENU");
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_NE(avisos[0].find("MECANISMO"), std::string::npos);
    EXPECT_NE(avisos[0].find("Nudo 1, "), std::string::npos) << avisos[0];
    // The solver's step too: the elimination stops at row 12 of 12, node 1's
    // rotation about z (the second node of the band, its sixth freedom).
    EXPECT_EQ(avisos[0], " POSIBLEMENTE LA ESTRUCTURA PROPUESTA SEA UN MECANISMO.REVISELA. Linea : 12. Nudo 1, giro Z.");
    EXPECT_FALSE(fs::exists(c.Ruta(FicheroTrabajo::MATK)));
}

TEST_F(Espacial, PesoPropioExactoPorMetro) {
    EstructuraPrueba p;
    p.Nudo(0, 0, 0, 111111);
    p.Nudo(4, 0, 0, 111111);
    p.Nudo(8, 0, 0, 111111);
    // An IPE 200 (28.5 cm²) and a light bar of 8 cm² (6.3 kg/m).
    for (double area : {28.5, 8.0}) {
        const int b = p.Barra(static_cast<int>(p.barras.size()), static_cast<int>(p.barras.size()) + 1);
        p.barras[static_cast<size_t>(b)].EA = 10 * 2100000.0 * area / 1e4;
        p.barras[static_cast<size_t>(b)].densidad = 7850;
    }
    p.pesoPropio = 1;
    p.Combinacion({1});
    p.Escribe(c);
    ASSERT_EQ(VECMETW::VECTMET(c), "MATRMET");
    std::vector<RegistroCargaBarra> cargas;
    ASSERT_EQ(COMMESUP::Leecarba1(c, cargas), 1);
    EXPECT_NEAR(cargas[0].CY, -7850 * 1.03 * 28.5e-4 / 1000, 1e-7);
    EXPECT_NEAR(cargas[1].CY, -7850 * 1.03 * 8e-4 / 1000, 1e-7);
    // A second run makes the same loads again instead of adding to them.
    ASSERT_EQ(VECMETW::VECTMET(c), "MATRMET");
    EXPECT_EQ(COMMESUP::Leecarba1(c, cargas), 1);
}

TEST_F(Espacial, EnvolventesDeBarrasAnuladasEnCeroYSinCombinaciones) {
    const double L = 4, p0 = 10;
    EstructuraPrueba p;
    p.Nudo(L, 0, 0, 111111);
    p.Nudo(0, 0, 0, 111111);
    p.Nudo(0, 3, 0, 111111);
    p.Barra(0, 1, EA, EIz, EIy, GJ);
    p.Barra(1, 2, EA, EIz, EIy, GJ);
    p.barras[1].anula = -1;
    p.CargaBarra(0, 1, 0, 0, static_cast<float>(p0), 0, 0, 0, 1);
    p.Combinacion({1});
    p.Escribe(c);
    // An earlier run's records of the annulled bar.
    pruebas::EscribeBytes(c.Ruta(FicheroTrabajo::MOMEN1Z), std::string(2 * 168, '\x7f'));
    ASSERT_EQ(pruebas_espacial::CalculaPrimerOrden(c), "IMPMET1");
    std::array<float, 84> r{};
    LeeReales(c.Ruta(FicheroTrabajo::MOMEN1Z), 0, r, {"prueba"});
    // Fixed-fixed beam under p: pL²/12 at the ends, pL²/24 at mid-span, opposite signs.
    EXPECT_NEAR(std::fabs(r[0]), p0 * L * L / 12, 1e-3);
    EXPECT_NEAR(std::fabs(r[10] - r[0]), p0 * L * L / 8, 1e-3);
    EXPECT_EQ(r[0], r[21]);  // one combination: minimum and maximum agree
    for (size_t s = 42; s < 84; ++s) EXPECT_EQ(r[s], 0.0f) << s;
    // With no combination every section holds the empty envelope.
    TablaCombinaciones ninguna;
    COMMESUP::Grabacombi1(c, 0, ninguna);
    ASSERT_EQ(ENVOLMEW::ENVOLMET(c), "IMPMET1");
    LeeReales(c.Ruta(FicheroTrabajo::AXILES), 0, r, {"prueba"});
    EXPECT_EQ(r[0], 99999.0f);
    EXPECT_EQ(r[21], -99999.0f);
}

TEST_F(Espacial, LeyesDeUnaCarga) {
    pruebas_espacial::EstructuraPrueba p;
    p.Nudo(4, 0, 0);
    p.Nudo(0, 0, 0);
    p.Barra(0, 1);
    const RegistroBarra b = p.Registro(0);
    const analisis_espacial::EjesLocales e = analisis_espacial::EjesLocalesBarra(b);
    auto leyes = [&](RegistroCargaBarra q) {
        analisis_espacial::LeyesBarra l{};
        q.HIPOTESIS = 1;
        analisis_espacial::SumaContribucionCarga(b, e, q, l);
        return l;
    };
    RegistroCargaBarra q;
    q.TIPO = 0, q.CY = 10, q.EJE = 1;
    const auto u = leyes(q);
    EXPECT_NEAR(u[5][20], -80, 1e-9);
    EXPECT_NEAR(u[1][20], 40, 1e-9);
    // A left-over distance on a uniform load changes nothing, in either plane.
    q.CZ = 10, q.DISTANCIA = 2;
    const auto v = leyes(q);
    EXPECT_NEAR(v[4][5], -0.5 * 10 * 1.0, 1e-9);
    EXPECT_NEAR(v[5][5], -0.5 * 10 * 1.0, 1e-9);
    // A couple (2, 3, 4) at a = 1: beyond it, +3 to My, −4 to Mzc, −2 to T.
    RegistroCargaBarra m;
    m.TIPO = 5, m.CX = 2, m.CY = 3, m.CZ = 4, m.DISTANCIA = 1, m.EJE = 1;
    const auto w = leyes(m);
    EXPECT_EQ(w[3][5], 0);
    EXPECT_NEAR(w[3][6], -2, 1e-9);
    EXPECT_NEAR(w[4][6], 3, 1e-9);
    EXPECT_NEAR(w[5][6], -4, 1e-9);
    // Beyond a falling triangle the axial share is c·px/2.
    RegistroCargaBarra t;
    t.TIPO = 4, t.CX = 6, t.DISTANCIA = 1, t.LAP = 2, t.EJE = 1;
    EXPECT_NEAR(leyes(t)[0][20], 6, 1e-9);
    EXPECT_NEAR(leyes(t)[0][15], 6, 1e-9);
}

TEST(CoeficientesPesoPropio, UnFactorPorCombinacion) {
    using VECMETWSEGUNDOORDEN::DaCoeficientesCombinacionPesoPropioOriginales;
    EXPECT_EQ(DaCoeficientesCombinacionPesoPropioOriginales("135;150;100;"), (std::vector<float>{1.35f, 1.5f, 1.0f}));
    EXPECT_EQ(DaCoeficientesCombinacionPesoPropioOriginales("80,5;"), (std::vector<float>{0.805f}));
    EXPECT_TRUE(DaCoeficientesCombinacionPesoPropioOriginales("").empty());
    // More than 40 combinations are all kept.
    std::string muchos;
    for (int i = 0; i < 41; ++i) muchos += "100;";
    EXPECT_EQ(DaCoeficientesCombinacionPesoPropioOriginales(muchos).size(), 41u);
    EXPECT_THROW(DaCoeficientesCombinacionPesoPropioOriginales("135;150"), ErrorMotor);
}

}  // namespace
}  // namespace motor
