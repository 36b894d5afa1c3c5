// The calculation copies of the plane work files: field order of each copy as
// the readers of other stages expect it, what the writers drop or correct, and
// the refusal to write the general data of another frame.
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/tests/PorticoPrueba.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>

using namespace motor;
using namespace pruebas_plano;
namespace fs = std::filesystem;
using enum FicheroTrabajo;

namespace {

class Copias : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        c = ContextoEn(pruebas::CarpetaTemporal() / ("copias" + std::to_string(++n)));
    }
    // Every field of a copy in file order, as numbers.
    std::vector<double> Campos(FicheroTrabajo f, int k = 0) {
        auto l = LectorCampos::Abre(c.Ruta(f, k), {"prueba"});
        std::vector<double> v;
        if (!l) return v;
        while (l->HayDatos()) v.push_back(l->Numero());
        return v;
    }
    // Three fixed nodes and two bars, written as the import leaves them.
    void EscribeDosBarras() {
        PorticoPrueba p;
        p.Nudo(0, 0, 111), p.Nudo(6, 0, 111), p.Nudo(6, 4, 111);
        p.Barra(0, 1), p.Barra(1, 2);
        p.Escribe(c);
    }
    ContextoTrabajo c;
};

RegistroCargaBarra Carga(int16_t barra, int16_t tipo, int16_t hipotesis, float q) {
    RegistroCargaBarra r;
    r.BARRA = barra, r.TIPO = tipo, r.HIPOTESIS = hipotesis, r.INTENSIDAD = q;
    return r;
}

}  // namespace

// One line of 13 values per load: BARRA, TIPO, HIPOTESIS, INTENSIDAD, ANGULO,
// DISTANCIA, LAP, EJE, ANGULOLOCAL, PROCEDENCIA, CX, CY, CZ.
TEST_F(Copias, CargasDeBarraOrdenYCorrecciones) {
    EscribeDosBarras();
    std::vector<RegistroCargaBarra> q;
    q.push_back(Carga(0, 0, 2, 1.5f));  // uniform: a and c given by mistake
    q[0].DISTANCIA = 2, q[0].LAP = 3, q[0].ANGULO = 10, q[0].EJE = 1, q[0].PROCEDENCIA = 4;
    q.push_back(Carga(0, 5, 1, 2));  // couple: keeps its distance, loses its length
    q[1].DISTANCIA = 1, q[1].LAP = 2, q[1].EJE = 1;
    q.push_back(Carga(0, 1, 3, 0));  // given by components only: 3, 4, 0
    q[2].CX = 3, q[2].CY = 4, q[2].EJE = 1;
    q.push_back(Carga(1, 2, 4, 0));  // nothing at all: not written
    q[3].EJE = 1;
    // Global axes on a bar from its MENOR node towards +x: the bar's direction is 0°.
    q.push_back(Carga(0, 0, 1, 1));
    q[4].ANGULO = 90, q[4].EJE = 0;
    // On the vertical bar from (6,0) up to (6,4): 90°.
    q.push_back(Carga(1, 0, 1, 1));
    q[5].ANGULO = 90, q[5].EJE = 0;
    c.generales.H6 = 1;
    Tradpor2::GrabaCarba1Calculo(c, static_cast<int32_t>(q.size()) - 1, q);
    EXPECT_EQ(c.generales.H6, 3);  // the highest load case written; the empty load of case 4 does not count

    const auto v = Campos(CARBA);
    ASSERT_EQ(v.size(), 5u * 13);
    const std::vector<double> primera = {0, 0, 2, 1.5, 10, 0, 0, 1, 10, 4, 0, 0, 0};
    for (int i = 0; i < 13; ++i) EXPECT_NEAR(v[i], primera[i], 1e-6) << i;
    EXPECT_NEAR(v[13 + 5], 1, 1e-6);   // couple: DISTANCIA kept
    EXPECT_NEAR(v[13 + 6], 0, 1e-6);   // LAP dropped
    EXPECT_NEAR(v[26 + 3], 0, 1e-6);   // written with its components, intensity 0
    EXPECT_NEAR(v[26 + 10], 3, 1e-6);
    EXPECT_NEAR(v[26 + 11], 4, 1e-6);
    // ANGULOLOCAL = ANGULO - 90 + direction: a downward global load is across either bar's axis as the bar turns.
    EXPECT_NEAR(std::fmod(v[39 + 8] + 360, 360), 0, 1e-3);
    EXPECT_NEAR(std::fmod(v[52 + 8] + 360, 360), 90, 1e-3);

    // Read back: the components give the intensity 5.
    std::vector<RegistroCargaBarra> leidas;
    EXPECT_EQ(Tradpor2::Leecarba1(c, leidas), 4);
    ASSERT_EQ(leidas.size(), 5u);
    EXPECT_FLOAT_EQ(leidas[2].INTENSIDAD, 5);
    EXPECT_EQ(leidas[2].HIPOTESIS, 3);
}

TEST_F(Copias, MilYUnaCargasSeLeenTodas) {
    PorticoPrueba p;
    p.Nudo(0, 0, 111), p.Nudo(6, 0, 111);
    p.Barra(0, 1);
    p.Escribe(c);
    std::vector<RegistroCargaBarra> q;
    for (int i = 0; i < 1001; ++i) {
        q.push_back(Carga(0, 1, 1, float(i + 1) / 1000));
        q.back().EJE = 1, q.back().DISTANCIA = float(i % 6);
    }
    Tradpor2::GrabaCarba1Calculo(c, 1000, q);
    std::vector<RegistroCargaBarra> leidas;
    EXPECT_EQ(Tradpor2::Leecarba1(c, leidas), 1000);
    EXPECT_FLOAT_EQ(leidas[1000].INTENSIDAD, 1.001f);
    // Without its copy: no loads.
    fs::remove(c.Ruta(CARBA));
    EXPECT_EQ(Tradpor2::Leecarba1(c, leidas), -1);
}

// 43 values per combination: the 41 coefficients, the dynamic flag, the buckling flag.
TEST_F(Copias, CombinacionesDe43Valores) {
    TablaCombinaciones t{};
    t.COEFICIENTES[0][0] = 1.35f, t.COEFICIENTES[40][0] = 0.9f, t.DINAMICO[0] = 1;
    t.COEFICIENTES[1][1] = 1.5f, t.PANDEO[1] = 1;
    Tradpor2::Grabacombi1Calculo(c, 2, t);
    const auto v = Campos(COMBI);
    ASSERT_EQ(v.size(), 86u);
    EXPECT_NEAR(v[0], 1.35, 1e-6);
    EXPECT_NEAR(v[40], 0.9, 1e-6);
    EXPECT_EQ(v[41], 1);  // dynamic
    EXPECT_EQ(v[42], 0);  // buckling
    EXPECT_NEAR(v[43 + 1], 1.5, 1e-6);
    EXPECT_EQ(v[43 + 41], 0);
    EXPECT_EQ(v[43 + 42], 1);

    TablaCombinaciones leida{};
    EXPECT_EQ(Tradpor2::LeecombiCalculo(c, leida), 2);
    EXPECT_FLOAT_EQ(leida.COEFICIENTES[40][0], 0.9f);
    EXPECT_EQ(leida.PANDEO[1], 1);
    // No dominant load case is worked out from the copy.
    EXPECT_EQ(leida.DOMINANTE[0], 0);
    EXPECT_EQ(leida.DOMINANTE[1], 0);
    fs::remove(c.Ruta(COMBI));
    EXPECT_EQ(Tradpor2::LeecombiCalculo(c, leida), 0);
}

// Per node: number, x, y, restraint code, then the springs in x, y and rotation.
TEST_F(Copias, NudosConMuellesYNudosQueFaltan) {
    c.generales.N1 = 2;
    TablasNudos t = Tradpor2::TablasNudosVacias(2);
    t.coordenadas = {0, 0, 111, 4.5, 2.25, 10};
    t.muelles[1] = {120, 340, 0, 0, 0, 560};
    Tradpor2::Grabanudos1Calculo(c, t, 3);
    const auto v = Campos(NUDOSNumerado, 3);
    const std::vector<double> esperado = {0, 0, 0, 111, 0, 0, 0, 1, 4.5, 2.25, 10, 120, 340, 560};
    ASSERT_EQ(v.size(), esperado.size());
    for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], esperado[i], 1e-6) << i;

    TablasNudos r;
    c.generales.N1 = 0;
    Tradpor2::Leenudos1Calculo(c, r, 3);
    EXPECT_EQ(c.generales.Nudos(), 2);
    EXPECT_EQ(r.muelles[1][5], 560.0f);
    EXPECT_EQ(r.coordenadas[5], 10.0);

    // A line for node 7 alone: the copy has 8 nodes.
    EscritorTexto w;
    w.Entero(7).Numero(1.0).Numero(2.0).Numero(110.0).Numero(0.f).Numero(0.f).Numero(0.f).FinLinea();
    w.Guarda(c.Ruta(NUDOSNumerado, 4), {"prueba"});
    Tradpor2::Leenudos1Calculo(c, r, 4);
    EXPECT_EQ(c.generales.Nudos(), 8);
    EXPECT_EQ(r.coordenadas[3 * 7 + 1], 2.0);

    // Displacements of combination k: node, dx, dy, rotation.
    Tradpor2::TablaDesplazamientos d;
    c.generales.N1 = 2;
    d[5] = {0.f, 0.f, 0.f, 0.01f, -0.02f, 0.003f};
    Tradpor2::GrabaDesplazamientos1Calculo(c, d, 5);
    const auto u = Campos(DESPLAZ, 5);
    ASSERT_EQ(u.size(), 8u);
    EXPECT_EQ(u[4], 1);
    EXPECT_NEAR(u[6], -0.02, 1e-7);
    Tradpor2::TablaDesplazamientos e;
    Tradpor2::LeeDesplazamiento1Calculo(c, e, 5);
    ASSERT_GE(e[5].size(), 6u);
    EXPECT_FLOAT_EQ(e[5][5], 0.003f);
}

// A second-order copy takes its previous pass's nodes without printing and
// parsing NUDOS.k: what it takes must be what the file gives back, bit for bit,
// for values whose text does not give them back exactly (a coordinate plus a
// single's displacement, 15 and 7 digits), -0, the largest single and an
// infinite spring (its text reads as 0).
TEST_F(Copias, NudosComoLosDaSuTexto) {
    const int n1 = 6;
    c.generales.N1 = n1;
    TablasNudos t = Tradpor2::TablasNudosVacias(n1);
    t.coordenadas = {0.1 + static_cast<float>(0.0123456789), 3.0000000000000004, 111,
                     -0.0, 1e-7 / 3, 110,
                     123456789.123456789, -1e16 / 3, 0,
                     6 + static_cast<float>(-1e-5 / 7), 299.99999999999994, 10,
                     1e300, 5e-324, 100,
                     -2.5, 7.25, 1};
    t.muelles[0] = {1.2345678e-3f, 3.4028235e38f, 7, 8, 9, 0.1f};
    t.muelles[2] = {std::numeric_limits<float>::infinity(), -0.0f, 0, 0, 0, 16777217.0f};
    t.muelles[5] = {1e-45f, 9.999999e-5f, 0, 0, 0, 123456.789f};
    Tradpor2::Grabanudos1Calculo(c, t, 2);
    TablasNudos leidos;
    c.generales.N1 = 0;
    Tradpor2::Leenudos1Calculo(c, leidos, 2);
    const float nudosLeidos = c.generales.N1;

    c.generales.N1 = 0;
    const TablasNudos tomados = Tradpor2::NudosComoLeidos(c, t, n1);
    EXPECT_EQ(c.generales.N1, nudosLeidos);
    ASSERT_EQ(tomados.coordenadas.size(), leidos.coordenadas.size());
    ASSERT_EQ(tomados.muelles.size(), leidos.muelles.size());
    EXPECT_EQ(std::memcmp(tomados.coordenadas.data(), leidos.coordenadas.data(), 8 * leidos.coordenadas.size()), 0);
    EXPECT_EQ(std::memcmp(tomados.muelles.data(), leidos.muelles.data(), sizeof(leidos.muelles[0]) * leidos.muelles.size()), 0);
    // The text does change values: taking the nodes as they were would not do.
    EXPECT_NE(tomados.coordenadas[0], t.coordenadas[0]);
    EXPECT_EQ(tomados.muelles[2][0], 0.0f);
}

// The bar-load copy is parsed once while its bytes stay the same: the loads
// taken again equal those that parsing the file gives (bytes changed by one
// blank line force the parse), and a changed file is parsed anew.
TEST_F(Copias, CargasDeBarraLeidasUnaVezComoSuTexto) {
    EscribeDosBarras();
    std::vector<RegistroCargaBarra> q;
    q.push_back(Carga(0, 1, 2, 0.1f + 1e-9f));
    q[0].DISTANCIA = 1.0f / 3, q[0].ANGULO = 33.333333f, q[0].EJE = 1;
    q.push_back(Carga(1, 0, 1, 0));  // no intensity: taken from its components
    q[1].CX = 3.0000002f, q[1].CY = -4, q[1].EJE = 1;
    q.push_back(Carga(1, 2, 3, 1e-30f));
    q[2].LAP = 123456.78f, q[2].DISTANCIA = 1.5f, q[2].EJE = 1;
    Tradpor2::GrabaCarba1Calculo(c, static_cast<int32_t>(q.size()) - 1, q);
    std::vector<RegistroCargaBarra> deNuevo;
    ASSERT_EQ(Tradpor2::Leecarba1(c, deNuevo), 2);

    std::string bytes = LeeBloque(c.Ruta(CARBA), 0, static_cast<size_t>(*AlmacenTrabajo::Tamano(c.Ruta(CARBA))), {"prueba"});
    EscritorTexto::DeLineas(bytes + "\r\n").Guarda(c.Ruta(CARBA), {"prueba"});
    std::vector<RegistroCargaBarra> leidas;
    ASSERT_EQ(Tradpor2::Leecarba1(c, leidas), 2);
    ASSERT_EQ(leidas.size(), deNuevo.size());
    for (size_t i = 0; i < leidas.size(); ++i) EXPECT_EQ(binario::Bytes(leidas[i]), binario::Bytes(deNuevo[i])) << i;
    EXPECT_EQ(leidas[1].INTENSIDAD, std::sqrt(3.0000002f * 3.0000002f + 16.0f));

    // Another file under the same name: its own loads.
    EscritorTexto w;
    EscribeCampos campos(w);
    RegistroCargaBarra otra = Carga(0, 0, 4, 2.5f);
    Recorre(campos, otra);
    w.Guarda(c.Ruta(CARBA), {"prueba"});
    ASSERT_EQ(Tradpor2::Leecarba1(c, leidas), 0);
    EXPECT_EQ(leidas[0].HIPOTESIS, 4);
    EXPECT_EQ(leidas[0].INTENSIDAD, 2.5f);
}

// Per line: bar, load case from 1, then the three values; only bars and cases with a value.
TEST_F(Copias, EsfuerzosTransversales) {
    c.generales.N0 = 3;
    c.generales.H6 = 1;
    TablaEsfuerzosTransversales t;
    for (auto& fila : t) fila.assign(9, 0.f);
    t[6][3 * 2] = 1.5f, t[6][3 * 2 + 2] = -0.5f;
    std::vector<std::string> progreso;
    c.muestraProgreso = [&](const std::string& texto) { progreso.push_back(texto); };
    Tradpor2::GrabaEsfuerzosTransversalesCalculo(c, t);
    // The progress window names each bar whose line is written.
    EXPECT_EQ(progreso, std::vector<std::string>{"Grabando esfuerzos transversales de la barra :2"});
    EXPECT_EQ(c.generales.H6, 7);
    const auto v = Campos(ESFTRAN);
    const std::vector<double> esperado = {2, 7, 1.5, 0, -0.5};
    ASSERT_EQ(v.size(), esperado.size());
    for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], esperado[i], 1e-6) << i;
    TablaEsfuerzosTransversales r;
    for (auto& fila : r) fila.assign(9, 9.f);
    Tradpor2::LEEESFUERZOSTRANSVERSALESCALCULO(c, r);
    EXPECT_EQ(r[6][6], 1.5f);  // set, not added
    EXPECT_EQ(r[6][8], -0.5f);
    EXPECT_EQ(r[0][0], 9.f);   // untouched where the copy says nothing
}

// The general data round trip: the page length in place of CC4, the version
// raised to 3, and the self-weight factors per combination left out.
TEST_F(Copias, DatosGeneralesYErrorDeOtroPortico) {
    PorticoPrueba p;
    p.Nudo(0, 0, 111), p.Nudo(6, 0, 111);
    p.Barra(0, 1);
    p.modo = 2;
    p.Escribe(c);
    c.generales.CLASEDESERVICIO = 2;
    c.generales.CC4 = 45;
    c.generales.VERSION = 1;
    c.FijaExtensionPortico(3);
    Tradpor2::GrabaDatos1Calculo(c);
    const DatosGenerales antes = c.generales;
    c.generales = DatosGenerales{};
    c.generales.MODOCALCULO = 7;
    Tradpor2::LEEDATOS1Calculo(c);
    EXPECT_EQ(c.generales.Barras(), 1);
    EXPECT_EQ(c.generales.Nudos(), 2);
    EXPECT_EQ(c.generales.MODOCALCULO, 2);
    EXPECT_EQ(c.generales.CLASEDESERVICIO, antes.CLASEDESERVICIO);
    EXPECT_EQ(c.generales.CC4, 60.0f);  // the listing page length, not the project's value
    EXPECT_EQ(c.generales.VERSION, 3);

    // The frame 3 may not write its general data under the extension of frame 2.
    c.numeroPortico = 3;
    c.extension = ".2";
    try {
        Tradpor2::GrabaDatos1Calculo(c);
        FAIL() << "se grabaron los datos de otro pórtico";
    } catch (const ErrorMotor& x) {
        EXPECT_EQ(x.numero, 111);
        EXPECT_EQ(x.linea, 555);
        EXPECT_EQ(x.barra, 999);
        EXPECT_NE(x.programa.find("Numpor=3"), std::string::npos) << x.programa;
        EXPECT_NE(x.programa.find("Ext$=.2"), std::string::npos) << x.programa;
    }
    // The shared extension .0 is accepted for any frame.
    c.extension = ".0";
    EXPECT_NO_THROW(Tradpor2::GrabaDatos1Calculo(c));
}

// The node-load records, read and written whole, have the bytes that the
// record's own description gives them, odd values included (-0, NaN with a
// payload, the largest single): the copy keeps every bit of the project's loads.
TEST(CodificacionCopias, CargasDeNudoComoLaDescripcionDelRegistro) {
    RegistroCargasNudo r;
    r.NUDO = -2;
    const uint32_t nan = 0x7FC01234u;
    for (int j = 0; j < kComponentes; ++j)
        for (int s = 0; s < kRanurasCargasNudo; ++s) r.CARGAS[j][s] = 0.25f * (j + 1) - 0.001f * s;
    r.CARGAS[0][0] = -0.0f;
    std::memcpy(&r.CARGAS[3][40], &nan, 4);
    r.CARGAS[5][100] = std::numeric_limits<float>::max();
    std::string bytes;
    AnadeBytesCargasNudo(bytes, r);
    EXPECT_EQ(bytes, binario::Bytes(r));
    RegistroCargasNudo leido;
    binario::DeBytes(bytes, leido);
    EXPECT_EQ(binario::Bytes(leido), bytes);
    EXPECT_EQ(leido.NUDO, -2);
}

// A copy's bars written from the project's encoding with only their geometry
// changed are, byte for byte, those bars encoded whole.
TEST(CodificacionCopias, GeometriaDeLasBarrasComoLaBarraEntera) {
    std::vector<RegistroBarra> barras(3);
    for (int i = 0; i < 3; ++i) {
        RegistroBarra& b = barras[i];
        b.NUMERO = static_cast<int16_t>(i);
        b.MENOR = static_cast<int16_t>(i), b.MAYOR = static_cast<int16_t>(i + 1);
        b.AREA = 53.8f + i, b.INERCIA = 8356;
        b.LONGITUD = 6, b.COSENO = 1, b.SENO = 0;
        b.LUMBRIX = "IPE 300 " + std::to_string(i);
        b.MATERIAL.MODULOELASTICIDAD = 2.1e6f;
    }
    const std::string modelo = analisis_plano::BytesBarras(barras);
    barras[0].LONGITUD = 6.0012345678901, barras[0].COSENO = 0.99999, barras[0].SENO = -0.0044;
    barras[2].LONGITUD = 0, barras[2].ANULA = -1;
    const auto dir = pruebas::CarpetaTemporal() / "geometria_barras";
    fs::create_directories(dir);
    analisis_plano::GrabaBarras(dir / "entera", barras, {"prueba"});
    analisis_plano::GrabaGeometriaBarras(dir / "geometria", modelo, analisis_plano::Geometrias(barras), {"prueba"});
    auto lee = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string entera = lee(dir / "entera");
    ASSERT_EQ(entera.size(), posicion::Barra(0) + kLargoRanuraBarra * barras.size());
    EXPECT_EQ(lee(dir / "geometria"), entera);
    // What the copy's end forces read of it is what was written.
    const auto copia = analisis_plano::LeeBarrasCopia(dir / "geometria", 3, {"prueba"});
    for (int i = 0; i < 3; ++i) {
        RegistroBarra b;
        analisis_plano::PonBarraCopia(copia[i], b);
        EXPECT_EQ(b.ANULA, barras[i].ANULA) << i;
        EXPECT_EQ(b.LONGITUD, barras[i].LONGITUD) << i;
        EXPECT_EQ(b.COSENO, barras[i].COSENO) << i;
        EXPECT_EQ(b.SENO, barras[i].SENO) << i;
        EXPECT_EQ(b.AREA, barras[i].AREA) << i;
        EXPECT_EQ(b.INERCIA, barras[i].INERCIA) << i;
        EXPECT_EQ(b.MATERIAL.MODULOELASTICIDAD, barras[i].MATERIAL.MODULOELASTICIDAD) << i;
    }
    // Bytes of another number of bars are not this copy's.
    EXPECT_THROW(analisis_plano::GrabaGeometriaBarras(dir / "otra", modelo.substr(kLargoRanuraBarra),
                                                      analisis_plano::Geometrias(barras), {"prueba"}),
                 ErrorMotor);
}

// Fixed-end values and a copy's bars written with the work-file store keeping
// them or not, over no file or over a longer one left by an earlier run: the
// fixed-end values replace the whole file, the bars only their slots.
TEST(CodificacionCopias, FicherosEscritosEnterosComoAntes) {
    std::vector<RegistroBarra> barras(2);
    for (int i = 0; i < 2; ++i) {
        barras[i].MENOR = static_cast<int16_t>(i), barras[i].MAYOR = static_cast<int16_t>(i + 1);
        barras[i].AREA = 20.5f + i, barras[i].LONGITUD = 4, barras[i].COSENO = 1;
        barras[i].LUMBRIX = "HEB 160";
    }
    const std::string modelo = analisis_plano::BytesBarras(barras);
    barras[1].LONGITUD = 4.25, barras[1].SENO = 0.125;
    std::vector<RegistroEsfuerzosBarra> esfuerzos(3);
    for (size_t i = 0; i < esfuerzos.size(); ++i) esfuerzos[i] = {1.5f * i, -2, 3, 0, -0.0f, 7.25f};
    const std::string nuevos(reinterpret_cast<const char*>(esfuerzos.data()), esfuerzos.size() * kLargoEsfuerzos);
    const size_t inicio = posicion::Barra(0);
    auto lee = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    int n = 0;
    for (bool almacen : {false, true})
        for (bool anterior : {false, true}) {
            const auto dir = pruebas::CarpetaTemporal() / ("enteros" + std::to_string(++n));
            fs::create_directories(dir);
            const std::string viejo(inicio + modelo.size() + 700, 'x');
            if (anterior)
                for (const char* nombre : {"ESFUE.3", "BARRAS.3"}) std::ofstream(dir / nombre, std::ios::binary) << viejo;
            {
                std::optional<AlmacenTrabajo::Sesion> sesion;
                if (almacen) sesion.emplace(std::vector<std::string>{dir.string() + "/"});
                analisis_plano::GrabaEsfuerzosTodos(dir / "ESFUE.3", esfuerzos, {"prueba"});
                analisis_plano::GrabaGeometriaBarras(dir / "BARRAS.3", modelo, analisis_plano::Geometrias(barras), {"prueba"});
                EXPECT_EQ(AlmacenTrabajo::Tamano(dir / "ESFUE.3"), nuevos.size()) << n;
            }
            const std::string esfue = lee(dir / "ESFUE.3");
            EXPECT_EQ(esfue.size(), nuevos.size()) << n;
            EXPECT_TRUE(esfue == nuevos) << n;
            std::string esperadas = anterior ? viejo : std::string(inicio + modelo.size(), '\0');
            esperadas.replace(inicio, modelo.size(), analisis_plano::BytesBarras(barras));
            const std::string escritas = lee(dir / "BARRAS.3");
            EXPECT_EQ(escritas.size(), esperadas.size()) << n;
            EXPECT_TRUE(escritas == esperadas) << n;
        }
}

// Each read of a bar file gives the file as it stands: a bar changed in the
// file (here its text field alone), or another file with the bytes of the
// first but for one bar, is read as it is now.
TEST(CodificacionCopias, BarrasLeidasComoEstanEnSuFichero) {
    std::vector<RegistroBarra> barras(2);
    for (int i = 0; i < 2; ++i) {
        barras[i].MENOR = static_cast<int16_t>(i), barras[i].MAYOR = static_cast<int16_t>(i + 1);
        barras[i].AREA = 20.5f + i, barras[i].LONGITUD = 4;
        barras[i].LUMBRIX = "HEB 160";
    }
    const auto dir = pruebas::CarpetaTemporal() / "barras_recordadas";
    fs::create_directories(dir);
    analisis_plano::GrabaBarras(dir / "BARRAS", barras, {"prueba"});
    auto lee = [&](const fs::path& f) { return analisis_plano::LeeBarras(f, 2, {"prueba"}); };
    EXPECT_EQ(lee(dir / "BARRAS")[1].AREA, 21.5f);
    barras[1].LUMBRIX = "HEB 180";
    barras[1].AREA = 21.75f;
    analisis_plano::GrabaBarras(dir / "otras", barras, {"prueba"});
    EXPECT_EQ(lee(dir / "BARRAS")[1].LUMBRIX.substr(0, 7), "HEB 160");
    EXPECT_EQ(lee(dir / "otras")[1].LUMBRIX.substr(0, 7), "HEB 180");
    EXPECT_EQ(lee(dir / "otras")[1].AREA, 21.75f);
    EXPECT_EQ(lee(dir / "BARRAS")[1].LUMBRIX.substr(0, 7), "HEB 160");
    barras[1].AREA = 21.5f;  // the first file's bytes but for the text
    analisis_plano::GrabaBarras(dir / "BARRAS", barras, {"prueba"});
    const auto leidas = lee(dir / "BARRAS");
    EXPECT_EQ(leidas[1].LUMBRIX.substr(0, 7), "HEB 180");
    EXPECT_EQ(leidas[1].AREA, 21.5f);
    EXPECT_EQ(lee(dir / "BARRAS")[1].LUMBRIX.substr(0, 7), "HEB 180");
}
