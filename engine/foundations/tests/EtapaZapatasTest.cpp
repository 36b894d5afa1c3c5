// The footing stage on the work files of a real run: build/bin/lignova imports
// a two-bay portal with fixed and pinned bases, analyses it and writes the
// support forces; the plate data stand in DATPLAC1 as the base-plate stage
// leaves them; then the real dispatcher starts at "ZAPAPORM", runs the stage
// and stops at the purlin stage, which this build lacks.
#include "engine/foundations/ZAPAMETW.h"
#include "engine/listings/EtapasListados.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/shell/ConfiguracionSalida.h"
#include "engine/comun/COMMESUP.h"
#include "engine/shell/Despachador.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/shell/tests/PresentacionGrabada.h"
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/FormatoNumero.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace motor;
using pruebas_motor::PresentacionGrabada;

int16_t ComienzaEnZapatas(ContextoTrabajo&, const TRADPORW::EntornoComprobacion&, std::string& siguiente) {
    siguiente = "ZAPAPORM";
    return 0;
}

// A support of the portal as the base-plate stage writes it.
std::string Zapata(int nudo, int opcion, const std::string& resto) {
    return "ZAPATA\r\n   NUDO," + std::to_string(nudo) + "\r\n   AUTODIMENSIONANULAPLACA," + std::to_string(opcion) +
           "\r\n" + resto + "FIN\r\n";
}

// Two bays of 6 m, columns 4 m high: nodes 0 and 3 fixed, node 5 pinned. Load
// case 1: 6, 12 and 6 t down at the column tops and 2 t/m on the beams; case
// 2: 3 t of wind at the left top. Combinations 1.35/1.5 and 0.8/1.5.
std::string Portico(int modo) {
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Portico con zapatas"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", "5"}, {"N1", "6"}, {"CC6", "1"},
                          {"PESOPROPIO", "0"}, {"MODOCALCULO", std::to_string(modo)},
                          {"NUMERODETABLADEMATERIALGENERAL", "1"}, {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"},
                          {"FECHAMES", "2"}, {"FECHAANO", "2024"}, {"ES4", "NNNNNNNNNNNNSNNNNN"}});
    m.DatosDiseno();
    const int nudos[6][3] = {{0, 0, 111}, {0, 4, 0}, {6, 4, 0}, {6, 0, 111}, {12, 4, 0}, {12, 0, 110}};
    for (int i = 0; i < 6; ++i)
        m.Bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", std::to_string(nudos[i][0])},
                          {"Y", std::to_string(nudos[i][1])}, {"Z", "0"}, {"TIPOCOACCION", std::to_string(nudos[i][2])}});
    const int barras[5][3] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {2, 4, 2}, {4, 5, 1}};
    for (int i = 0; i < 5; ++i)
        m.Bloque("BARRA", {{"NUMERO", std::to_string(i)}, {"MENOR", std::to_string(barras[i][0])},
                           {"MAYOR", std::to_string(barras[i][1])}, {"ANULA", "0"}, {"CLASE", std::to_string(barras[i][2])},
                           {"TIPO", "12"}, {"TAMANO", "10"}, {"CODIGOMATERIAL", "1"},
                           {"ARTICULACION", "0"}});
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"}, {"CATEGORIA", "1"}});
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "2"}, {"DESCRIPCION", "Viento"}, {"VALOR", "1"}, {"DURACION", "4"}, {"CATEGORIA", "12"}});
    const char* combinaciones[4][3] = {{"1", "1", "1.35"}, {"1", "2", "1.5"}, {"2", "1", "0.8"}, {"2", "2", "1.5"}};
    for (const char* registro : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
        for (const auto& k : combinaciones)
            m.Bloque(registro, {{"COMBINACION", k[0]}, {"HIPOTESIS", k[1]}, {"COEFICIENTE", k[2]}});
    const char* cargas[4][4] = {{"1", "0", "0", "-6"}, {"2", "0", "0", "-12"}, {"4", "0", "0", "-6"}, {"1", "1", "3", "0"}};
    for (const auto& q : cargas)
        m.Bloque("CARGANUDO", {{"NUDO", q[0]}, {"HIPOTESIS", q[1]}, {"CX", q[2]}, {"CY", q[3]}, {"CZ", "0"},
                               {"MOMENTOX", "0"}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    for (const char* b : {"1", "3"})
        m.Bloque("CARGA", {{"BARRA", b}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", "2"}, {"ANGULO", "90"},
                           {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"}, {"PROCEDENCIA", "1"}});
    const std::string placa = "   BPOPLACA,300\r\n   HPOPLACA,450\r\n   EPOPLACA,15\r\n   NRAOPLACA,2\r\n"
                              "   DIAMOPLACA,20\r\n   LANCOPLACA,400\r\n   DIMENSIONYPILAR,200\r\n   DIMENSIONZPILAR,100\r\n";
    // Nodes 0 and 3: sized footings of one group (numbers are not bounded); node 5: a given footing under a pinned plate.
    const std::string sizing = placa + "   GRUPOZAPATA,37\r\n   RELACIONLARGOANCHOZAPATA,1.5\r\n   HTIERRA,0.5\r\n";
    const std::string dada = "   BPOPLACA,250\r\n   HPOPLACA,250\r\n   EPOPLACA,15\r\n   LANCOPLACA,300\r\n"
                             "   DIMENSIONYPILAR,200\r\n   DIMENSIONZPILAR,100\r\n   ARTICULACIONPLACA,1\r\n"
                             "   DISTANCIAROTULA,0.1\r\n   LZX,1.4\r\n   LZY,1.2\r\n   HZ,0.6\r\n   HTIERRA,0.5\r\n";
    return m.Texto() + Zapata(0, 2, sizing) + Zapata(3, 2, sizing) + Zapata(5, 1, dada);
}

// LIGNOVA_REGENERA=1 writes the listing as the reference, to be reviewed by hand.
void Compara(const std::string& nombre, const std::string& listado) {
    const fs::path p = pruebas::DatosPrueba(nombre);
    if (std::getenv("LIGNOVA_REGENERA")) pruebas::EscribeBytes(p, listado);
    if (!fs::exists(p)) {
        ADD_FAILURE() << "Falta el listado revisado " << nombre << ": genérelo con LIGNOVA_REGENERA=1 y revíselo";
        return;
    }
    EXPECT_EQ(pruebas::LeeBytes(p), listado) << nombre;
}

class EtapaZapatas : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(e2e::kAceroS275);
        FerriscaDLL8::FijaRuta(FERRISCA_DLL8);
        FerriscaDLL8::FijaModoConsola(true);
        plataforma::FijaSeparadorDecimal('.');
    }
    void TearDown() override { IMPRESWI::CierraImpresora(); }

    // Import, analysis and reactions by the real engine, with the foundations
    // switched off (letter 13 "N") so that DATPLAC1 stays as imported; the
    // letter is switched on again for the footing stage the test runs.
    void Analiza(int sistema) {
        std::string modelo = Portico(0);
        const std::string es4 = "NNNNNNNNNNNNSNNNNN";
        modelo.replace(modelo.find(es4), es4.size(), "NNNNNNNNNNNNNNNNNN");
        // The reactions saved from the first pass stay for the stage run again here.
        setenv(kVariableConservaCopias, "1", 1);
        const e2e::Salida s = Calcula("portico.kse", modelo, sistema);
        unsetenv(kVariableConservaCopias);
        ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << Contenido();
        FERRISWIN::LEEDISPBBB(c);
        FERRISWIN::LeePornumBBB(c);
        c.FijaExtensionPortico(c.numeroPortico);
        ASSERT_EQ(c.extension, ".20");
        COMMESUP::LEEDATOS1(c);
        c.generales.ES[3][12] = 'S';
        COMMESUP::GrabaDatos1(c);
        ASSERT_TRUE(fs::exists(c.Ruta(FicheroTrabajo::ZFUAPO1)));
        fs::remove(programa / "RESULTAD.20");
        fs::remove(programa / "RESULT20.SIM");
        // The output settings as the installation keeps them, and the run's unit system.
        pruebas::EscribeBytes(c.carpetaTablas + FicheroTrazel2(), MENU1::TextoTrazelCFG(ConfiguracionSalida{}));
        c.sistemaUnidades = static_cast<int16_t>(sistema);
    }

    FinCadena DesdeZapatas(PresentacionGrabada& p) {
        ServiciosMotor s;
        s.TRADPORM = ComienzaEnZapatas;
        RegistraEtapasListados(s.etapas);
        RegistraEtapasZapatas(s.etapas);
        EstadoCalculo e;
        return CALCULO::Dispatch(c, e, s, p);
    }

    std::string Listado() const { return pruebas::LeeBytes(programa / "RESULTAD.20"); }

    ContextoTrabajo c;
};

// RESULZAP: node, LZX, LZY, HZ, DEPE, AIE, ASSE, AYIE, AYSE per line.
std::vector<std::vector<double>> LeeResulzap(const fs::path& f) {
    std::vector<std::vector<double>> r;
    std::istringstream in(pruebas::LeeBytes(f));
    std::string linea;
    while (std::getline(in, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.empty()) continue;
        std::vector<double> v;
        std::istringstream campos(linea);
        std::string x;
        while (std::getline(campos, x, ',')) v.push_back(std::strtod(x.c_str(), nullptr));
        r.push_back(v);
    }
    return r;
}

TEST_F(EtapaZapatas, CadenaDesdeZAPAPORMHastaIMPRCOR) {
    Analiza(0);
    // The stage touches nothing outside the work folders.
    pruebas::EscribeBytes(fs::current_path() / "LaPaginaDO", "1");
    PresentacionGrabada p(IMPRESWI::CierraImpresora);
    const FinCadena f = DesdeZapatas(p);
    EXPECT_TRUE(fs::exists(fs::current_path() / "LaPaginaDO"));
    // The shear headings carry tau in the markup listing, never gamma.
    const std::string marcado = pruebas::LeeBytes(programa / "RESULT20.SIM");
    EXPECT_NE(marcado.find("Qy+       <ESTILO:4>t<ESTILO:3>"), std::string::npos);
    EXPECT_EQ(marcado.find("<ESTILO:4>g"), std::string::npos);
    EXPECT_EQ(f.salida, kSalidaNoDisponible);
    ASSERT_EQ(p.avisos.size(), 1u);
    EXPECT_EQ(p.avisos[0], "La etapa IMPRCOR todav\xED" "a no est\xE1 disponible en esta versi\xF3n del motor de c\xE1" "lculo.");
    const std::string listado = Listado();
    EXPECT_NE(listado.find("XIII - 1"), std::string::npos);
    Compara("zapatas_t.rtd", listado);

    // DATPLAC1 read back: the group shares one size; the given footing keeps its own.
    const std::vector<RegistroPlacaZapata> r = COMMESUP::LeeDatosPlacaZapata(c);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_GT(r[0].LZX, 0);
    EXPECT_EQ(r[0].LZX, r[1].LZX);
    EXPECT_EQ(r[0].LZY, r[1].LZY);
    EXPECT_EQ(r[0].HZ, r[1].HZ);
    EXPECT_GE(r[0].HZ, 0.6f - 1e-6f);  // anchors of 400 mm: 0.55 m rounded up to the tenth
    EXPECT_EQ(r[0].AIE, r[1].AIE);
    EXPECT_GE(r[0].AIE * 1e4f, 5 * r[0].LZY - 1e-3f);  // 5 cm² per metre at least
    EXPECT_FLOAT_EQ(r[2].LZX, 1.4f);
    EXPECT_FLOAT_EQ(r[2].LZY, 1.2f);
    EXPECT_FLOAT_EQ(r[2].HZ, 0.6f);
    EXPECT_EQ(r[2].OPCIONZAPATA, 1);
    // RESULZAP holds the same values.
    const auto lineas = LeeResulzap(c.Ruta(FicheroTrabajo::RESULZAP));
    ASSERT_EQ(lineas.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_EQ(lineas[k].size(), 9u);
        EXPECT_EQ(lineas[k][0], r[k].NUDO);
        const float campos[8] = {r[k].LZX, r[k].LZY, r[k].HZ, r[k].DESPLAZAMIENTOPLACAZAPATA,
                                 r[k].AIE, r[k].ASSE, r[k].AYIE, r[k].AYSE};
        for (int j = 0; j < 8; ++j) EXPECT_NEAR(lineas[k][j + 1], campos[j], 1e-6) << k << " " << j;
    }
}

TEST_F(EtapaZapatas, SistemaInternacional) {
    Analiza(1);
    PresentacionGrabada p(IMPRESWI::CierraImpresora);
    EXPECT_EQ(DesdeZapatas(p).salida, kSalidaNoDisponible);
    const std::string listado = Listado();
    EXPECT_NE(listado.find("RXz(kN.)"), std::string::npos);
    EXPECT_NE(listado.find("(N/mm2)  "), std::string::npos);
    Compara("zapatas_kN.rtd", listado);
}

// Letter 13 of ES4 "N": no footing work, nothing written.
TEST_F(EtapaZapatas, SinPlacasNiZapatas) {
    Analiza(0);
    COMMESUP::LEEDATOS1(c);
    c.generales.ES[3][12] = 'N';
    COMMESUP::GrabaDatos1(c);
    const std::string antes = pruebas::LeeBytes(c.Ruta(FicheroTrabajo::DATPLAC1));
    EXPECT_EQ(ZAPAMETW::ZAPAMET(c), "EMPALMET");
    EXPECT_FALSE(fs::exists(programa / "RESULTAD.20"));
    EXPECT_FALSE(fs::exists(c.Ruta(FicheroTrabajo::RESULZAP)));
    EXPECT_EQ(pruebas::LeeBytes(c.Ruta(FicheroTrabajo::DATPLAC1)), antes);
}

// A work file missing under a support ends the run through the error report, naming routine and node.
TEST_F(EtapaZapatas, FicheroQueFaltaVaAlInformeDeErrores) {
    Analiza(0);
    fs::remove(c.Ruta(FicheroTrabajo::ZFUAPO1));
    try {
        ZAPAMETW::ZAPAMET(c);
        ADD_FAILURE() << "sin error";
    } catch (const ErrorMotor& x) {
        const std::string t = x.what();
        EXPECT_NE(t.find("LeeFuapo1 (nudo 0)"), std::string::npos) << t;
        EXPECT_EQ(x.programa, "ZAPAMET");
        EXPECT_TRUE(x.Es(CodigoError::FicheroNoExiste)) << t;
    }
}

// Supports that get no footing are listed with a line that says why; the others go on.
TEST_F(EtapaZapatas, ApoyosSinZapataSeListan) {
    Analiza(0);
    std::vector<RegistroPlacaZapata> r = COMMESUP::LeeDatosPlacaZapata(c);
    ASSERT_EQ(r.size(), 3u);
    r[2].HZ = 0.15f;  // too shallow to analyse
    COMMESUP::GrabaDatosPLACAZAPATA(c, 3, r);
    // Soil of 0.1 kp/cm² does not even carry the footings' own weight.
    COMMESUP::TextosZapata textos;
    COMMESUP::LeeZapata(c, textos);
    textos[4] = "0.1";
    COMMESUP::GrabaZapata(c, textos);
    PresentacionGrabada p(IMPRESWI::CierraImpresora);
    EXPECT_EQ(DesdeZapatas(p).salida, kSalidaNoDisponible);
    const std::string listado = Listado();
    EXPECT_NE(listado.find(ZAPAMETW::kCantoInsuficiente), std::string::npos) << listado;
    size_t veces = 0;
    for (size_t i = listado.find(ZAPAMETW::kSinZapata); i != std::string::npos;
         i = listado.find(ZAPAMETW::kSinZapata, i + 1))
        ++veces;
    EXPECT_EQ(veces, 2u);  // nodes 0 and 3
    for (const char* nudo : {"NUDO : 0", "NUDO : 3", "NUDO : 5"}) EXPECT_NE(listado.find(nudo), std::string::npos) << nudo;
    const std::vector<RegistroPlacaZapata> d = COMMESUP::LeeDatosPlacaZapata(c);
    EXPECT_EQ(d[0].LZX, 0);
    EXPECT_FLOAT_EQ(d[2].HZ, 0.15f);
}

}  // namespace
