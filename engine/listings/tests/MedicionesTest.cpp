// The measurements and cost stages on a steel portal imported from its model
// file and analysed by the real plane stages; the dispatcher is then started
// at "MEDIPORM", where the chain would arrive after the base plates, footings
// and purlins. Weights against hand figures: IPE 300 (A = 53.8 cm²) weighs
// 53.8 · 0.785 = 42.23 kg/m; a Ø20 bar π · 20²/4 · 7850 / 1e6 = 2.466 kg/m.
#include "engine/shell/tests/DisposicionPrueba.h"
#include "engine/shell/tests/PresentacionGrabada.h"
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/comun/IMTE_Series.h"
#include "engine/listings/BRISVANW_Configuracion.h"
#include "engine/listings/GRAFPORW.h"
#include "engine/listings/EtapasListados.h"
#include "engine/listings/EtapasMediciones.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/listings/MEDIPORW.h"
#include "engine/listings/VALOPTIW.h"
#include "engine/contorno/cubierta.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/comun/COMMESUP.h"
#include "engine/shell/Despachador.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/kse/EXPORTA.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace motor;

// The chain picks up where the purlin stage would hand over, or at the valuation.
int16_t EmpiezaEnMediciones(ContextoTrabajo&, const TRADPORW::EntornoComprobacion&, std::string& siguiente) {
    siguiente = "MEDIPORM";
    return 0;
}
int16_t EmpiezaEnValoracion(ContextoTrabajo&, const TRADPORW::EntornoComprobacion&, std::string& siguiente) {
    siguiente = "VALOPTIM";
    return 0;
}

// A portal of IPE 300: columns 4 m at x = 0 and 6 m, a 6 m beam; self weight on
// (the load-vector stage adds its loads with origin 2); one user load on the
// beam; fixed bases with footings 2.0 × 1.6 × 0.8 m and plates 450 × 300 × 20
// mm with four Ø20 anchors 600 mm long.
std::string Modelo(int tamano, const std::string& opciones) {
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Portico medido"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", "3"}, {"N1", "4"}, {"CC6", "1"},
                          {"PESOPROPIO", "1"}, {"MODOCALCULO", "0"}, {"NUMERODETABLADEMATERIALGENERAL", "1"},
                          {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"}, {"FECHAMES", "2"}, {"FECHAANO", "2024"},
                          {"ES4", opciones}});
    m.DatosDiseno();
    e2e::NudosYBarrasPortico(m, std::to_string(tamano));
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                {"CATEGORIA", "1"}});
    m.Bloque("COMBINACIONHIPOTESIS", {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", "1.35"}});
    m.Bloque("CARGA", {{"BARRA", "1"}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", "0.5"}, {"ANGULO", "90"},
                       {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"}, {"PROCEDENCIA", "1"}});
    for (const char* n : {"0", "3"})
        m.Bloque("ZAPATA", {{"NUDO", n}, {"LZX", "2"}, {"LZY", "1.6"}, {"HZ", "0.8"}, {"RELACIONLARGOANCHOZAPATA", "1.25"}, {"BPOPLACA", "300"},
                            {"HPOPLACA", "450"}, {"EPOPLACA", "20"}, {"NRAOPLACA", "4"}, {"DIAMOPLACA", "20"},
                            {"LANCOPLACA", "600"}, {"AIE", "0.0004"}, {"ASSE", "0"}, {"AYIE", "0.0005"}, {"AYSE", "0"}});
    return m.Texto();
}

class Mediciones : public ::testing::Test {
protected:
    ContextoTrabajo c;
    std::string carpeta;

    void SetUp() override {
        FerriscaDLL8::FijaRuta(FERRISCA_DLL8);
        FerriscaDLL8::FijaModoConsola(true);
        plataforma::FijaSeparadorDecimal('.');
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        carpeta = (pruebas::CarpetaTemporal() / ("mediciones_" + std::string(info->name()))).string() + "/";
        fs::remove_all(carpeta);
        for (const char* sub : {"TEMP", "PROYEC1"}) fs::create_directories(carpeta + sub);
        fs::copy(CARPETA_TABLAS_PROGRAMA, carpeta + "TABLAS", fs::copy_options::recursive);
        pruebas::EscribeBytes(carpeta + "TABLAS/MATERIAL.DAT", e2e::kAceroS275);
        fs::remove(pruebas::CarpetaTemporal() / "registro");
        pruebas_motor::GrabaDisposicionPrueba(carpeta, "1");
        FERRISWIN::LEEDISPBBB(c);
        c.FijaExtensionPortico(1);
    }
    void TearDown() override { IMPRESWI::CierraImpresora(); }

    int TamanoIpe(const std::string& nombre) {
        CaracteristicasPerfil cp;
        DatosSeriePerfil ds;
        IMTE::LEE_TABLAF(c.carpetaTablas, 12, cp, ds);
        for (int i = 0; i < cp.NumeroTamanos; ++i)
            if (Recorta(cp.Denominacion[i]) == nombre) return i;
        ADD_FAILURE() << "IPE " << nombre;
        return 0;
    }

    // Imports the model as frame 1 of project 1 and runs the real data check and
    // analysis chain as far as this build goes.
    void ImportaYAnaliza(const std::string& opciones = "SSSSSSSSSSSSSSSSNN", std::string modelo = {}) {
        if (modelo.empty()) modelo = Modelo(TamanoIpe("300"), opciones);
        pruebas::EscribeBytes(EXPORTA::DaNombreFicheroKSE(c, 1, 1), modelo);
        ASSERT_TRUE(EXPORTA::LeePorticoKSE(c, 1, 1));
        ServiciosMotor s;
        RegistraEtapasListados(s.etapas);
        RegistraEtapasAnalisisPlano(s.etapas);
        s.comprobacion.FORTAPOM = IMTE::FORTAPOM;
        EstadoCalculo e;
        pruebas_motor::PresentacionGrabada p(IMPRESWI::CierraImpresora);
        const FinCadena f = CALCULO::Dispatch(c, e, s, p);
        ASSERT_EQ(f.comprobacion, 0) << p.TextoAvisos() << pruebas::LeeBytes(c.carpetaTrabajo + "ErroresTradpor.txt");
        ASSERT_EQ(f.salida, 3) << f.ultima << p.TextoAvisos();  // stops at the first stage this library set lacks
        FERRISWIN::LEEDISPBBB(c);
        c.FijaExtensionPortico(1);
        COMMESUP::LEEDATOS1(c);
    }

    FinCadena DesdeMediciones(ComprobacionDatos inicio = EmpiezaEnMediciones) {
        ServiciosMotor s;
        RegistraEtapasMediciones(s.etapas);
        s.TRADPORM = inicio;
        EstadoCalculo e;
        pruebas_motor::PresentacionGrabada p(IMPRESWI::CierraImpresora);
        return CALCULO::Dispatch(c, e, s, p);
    }

    std::string Listado() { return pruebas::LeeBytes(c.carpetaPrograma + "RESULTAD.1"); }
};

// The reviewed chapter beside the tests; LIGNOVA_REGENERA=1 writes it, to be reviewed by hand.
void ComparaConRevisado(const std::string& nombre, const std::string& texto) {
    const fs::path p = fs::path(FUENTES_LIGNOVA) / "engine" / "listings" / "tests" / "data" / nombre;
    if (std::getenv("LIGNOVA_REGENERA")) pruebas::EscribeBytes(p, texto);
    ASSERT_TRUE(fs::exists(p)) << "Falta el listado revisado " << nombre;
    EXPECT_EQ(pruebas::LeeBytes(p), texto) << nombre;
}

// The row of a listing that holds `clave`.
std::string FilaCon(const std::string& listado, const std::string& clave) {
    const size_t p = listado.find(clave);
    if (p == std::string::npos) return {};
    const size_t a = listado.rfind('\n', p), b = listado.find('\r', p);
    return listado.substr(a == std::string::npos ? 0 : a + 1, b - (a == std::string::npos ? 0 : a + 1));
}

// The last number of a row.
double UltimoNumero(const std::string& fila) {
    size_t fin = fila.find_last_of("0123456789");
    if (fin == std::string::npos) return NAN;
    size_t ini = fila.find_last_not_of("0123456789.", fin);
    return std::stod(fila.substr(ini + 1, fin - ini));
}

TEST_F(Mediciones, CapituloDeUnPorticoAnalizado) {
    ImportaYAnaliza();
    const size_t largoPrevio = Listado().size();

    const FinCadena f = DesdeMediciones();
    EXPECT_EQ(f.salida, 3);
    EXPECT_EQ(f.ultima, "PANDEO");
    const std::string capitulo = Listado().substr(largoPrevio);
    ComparaConRevisado("mediciones_portico.rtd", capitulo);

    // Bars: 14 m of IPE 300 at 42.23 kg/m.
    const std::string fila = FilaCon(capitulo, "IPE");
    ASSERT_FALSE(fila.empty()) << capitulo;
    EXPECT_NEAR(UltimoNumero(fila), 14 * 53.8 * 0.785, 0.6) << fila;
    // Plates 0.45 · 0.30 · 0.020 · 7850 = 21.2 kg each, anchors 4 · 0.6 m · 2.466 kg/m = 5.92 kg each.
    EXPECT_NEAR(UltimoNumero(FilaCon(capitulo, "#  20")), 2 * 21.195, 0.1) << capitulo;
    EXPECT_NEAR(UltimoNumero(FilaCon(capitulo, "\xE8  20")), 2 * 5.918, 0.1) << capitulo;
    const double G = 14 * 53.8 * 0.785 + 2 * 21.195 + 2 * 5.918;
    EXPECT_NEAR(UltimoNumero(FilaCon(capitulo, "Peso total de la estructura")), G * 1.06, 1.0);
    // Steel at 0.8 Euros/kg.
    EXPECT_NEAR(UltimoNumero(FilaCon(capitulo, "Precio Estructura Met")), 0.8 * G * 1.06, 1.0);
    // Footing 2.0 × 1.6 × 0.8: excavation and concrete 2.56 m³; steel 1.2 · 7850 · (2 · 0.0004 + 1.6 · 0.0005) = 15.07 kg.
    EXPECT_NE(FilaCon(capitulo, "EXCAVACION").find("2.56"), std::string::npos) << capitulo;
    EXPECT_NE(FilaCon(capitulo, "ACERO").find("15.07"), std::string::npos) << capitulo;
    const double zapata = 2.56 * 12 + 2.56 * 90 + 15.072 * 1.1;
    EXPECT_NEAR(UltimoNumero(FilaCon(capitulo, "Total zapatas")), 2 * zapata, 1.0);
    EXPECT_NE(capitulo.find("Euros."), std::string::npos);

    // The user's load stays.
    std::vector<RegistroCargaBarra> despues;
    ASSERT_EQ(COMMESUP::Leecarba1(c, despues), 0);
    EXPECT_EQ(despues[0].PROCEDENCIA, 1);
}

TEST_F(Mediciones, SinLetra16NoImprimeYQuitaCargas) {
    ImportaYAnaliza("SSSSSSSSSSSSSSSNNN");
    const std::string previo = Listado();
    const FinCadena f = DesdeMediciones();
    EXPECT_EQ(f.ultima, "PANDEO");
    EXPECT_EQ(Listado(), previo);
    std::vector<RegistroCargaBarra> cargas;
    const int32_t ultima = COMMESUP::Leecarba1(c, cargas);
    for (int i = 0; i <= ultima; ++i) EXPECT_NE(cargas[i].PROCEDENCIA, 2);
}

// CXZ 2 (which the general-data reader never leaves: the optimisation road sets
// it in hand): the frame's row of the price table is written and CXZ goes back
// to 1; at the end of an optimisation the valuation follows and ends the chain.
TEST_F(Mediciones, TablaDePreciosYValoracion) {
    ImportaYAnaliza();
    c.generales.CXZ = 2;
    c.generales.RES[2] = "FINALOPTIMIZADO";
    EXPECT_EQ(MEDIPORW::MideConDatosGenerales(c), "VALOPTIM");
    IMPRESWI::CierraImpresora();
    EXPECT_EQ(c.generales.CXZ, 1);
    COMMESUP::LEEDATOS1(c);
    EXPECT_EQ(Recorta(c.generales.RES[2]), "YAOPTIMIZADO");
    TablaPrecios t{};
    SIMPLIF::LeePRECIOS(c, t);
    const double G = 14 * 53.8 * 0.785 + 2 * 21.195 + 2 * 5.918;
    EXPECT_NEAR(t[4][1], G * 1.06, 1.0);
    EXPECT_NEAR(t[5][1], G * 1.06 * 0.8, 1.0);
    EXPECT_NEAR(t[0][1], 2 * 2.56, 0.01);
    const double zapatas = 2 * (2.56 * 12 + 2.56 * 90 + 15.072 * 1.1);
    EXPECT_NEAR(t[3][1], zapatas, 1.0);

    // Alternative 4: gable frames and the type frame all this frame: 4 · K / 1000.
    pruebas::EscribeBytes(c.carpetaProyecto + "PORTICOS.0", "4,4\r\n4,1,1,1\r\n");
    const size_t previo = Listado().size();
    const FinCadena f = DesdeMediciones(EmpiezaEnValoracion);
    EXPECT_EQ(f.salida, kSalidaCorrecta);
    EXPECT_EQ(f.ultima, "MENU");
    const std::string apendice = pruebas::LeeBytes(c.carpetaPrograma + "RESULTAD.0");
    ComparaConRevisado("valoracion_nave.rtd", apendice);
    const double K = t[3][1] + t[5][1];
    EXPECT_NE(apendice.find("OPTIMIZACION:VALORACIONES"), std::string::npos) << apendice;
    const std::string propuesta = "Propuesta: 4 Porticos       " +
                                  std::to_string(static_cast<long long>(4 * std::trunc(K)) / 1000) + "  miles de Euros.";
    EXPECT_NE(apendice.find(propuesta), std::string::npos) << apendice;
    EXPECT_NE(apendice.find("( 2 m\xF3" "dulos)"), std::string::npos);
    EXPECT_EQ(apendice.find("mpts"), std::string::npos);
    EXPECT_EQ(Listado().size(), previo);  // the appendix belongs to frame 0
}

// Loads of origin 2 are removed wherever they stand; a user's load after one stays.
TEST_F(Mediciones, QuitaSoloLasCargasCalculadas) {
    ImportaYAnaliza();
    std::vector<RegistroCargaBarra> cargas(4);
    for (int i = 0; i < 4; ++i) {
        cargas[i].BARRA = static_cast<int16_t>(i % 3);
        cargas[i].HIPOTESIS = 1;
        cargas[i].INTENSIDAD = static_cast<float>(i + 1);
        cargas[i].PROCEDENCIA = i == 1 || i == 3 ? 2 : (i == 2 ? 3 : 1);
    }
    COMMESUP::GrabaCarba1(c, 3, cargas);
    MEDIPORW::QuitaCargasCalculadas(c);
    std::vector<RegistroCargaBarra> quedan;
    ASSERT_EQ(COMMESUP::Leecarba1(c, quedan), 1);
    EXPECT_EQ(quedan[0].INTENSIDAD, 1);
    EXPECT_EQ(quedan[1].INTENSIDAD, 3);
    EXPECT_EQ(quedan[1].PROCEDENCIA, 3);
}

// Battens without spacing are not measured (and do not stop the stage).
TEST_F(Mediciones, PresillasSinSeparacion) {
    ImportaYAnaliza();
    RegistroBarra b;
    COMMESUP::Leebarra(c, 0, b);
    b.SEPPERF = 100;
    b.LARGOPRESILLA = 200;
    b.ALTOPRESILLA = 150;
    b.ESPESORPRESILLA = 9;  // not in the thickness table: listed under its own 9 mm
    b.SEPPRES = 0;
    COMMESUP::Grababarra(c, 0, b);
    COMMESUP::Leebarra(c, 2, b);
    b.SEPPERF = 100;
    b.LARGOPRESILLA = 200;
    b.ALTOPRESILLA = 150;
    b.ESPESORPRESILLA = 9;
    b.SEPPRES = 1000;
    COMMESUP::Grababarra(c, 2, b);
    const size_t previo = Listado().size();
    EXPECT_EQ(DesdeMediciones().ultima, "PANDEO");
    const std::string capitulo = Listado().substr(previo);
    // Bar 2: 4 m at 1 m, 5 stations, two battens each of 0.785 · 9 · 150 · 200 / 1e5 = 2.12 kg.
    const std::string fila = FilaCon(capitulo.substr(capitulo.find("PRESILLAS")), "#   9");
    EXPECT_NEAR(UltimoNumero(fila), 10 * 2.1195, 0.05) << capitulo;
}

// A gable frame of a hall (span 20 m, eaves 6 m, ridge 7.5 m, IPE 300): purlins
// IPE 80 (A = 7.64 cm², 6.0 kg/m) every 1.25 m along rafters of 10.11 m:
// 8 + 1 + 8 + 1 = 18 purlins over half of the 5 m between frames.
TEST_F(Mediciones, CorreasDeUnPorticoInicial) {
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Portico hastial"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", "4"}, {"N1", "5"}, {"CC8", "0"},
                          {"MODOCALCULO", "0"}, {"NUMERODETABLADEMATERIALGENERAL", "1"}, {"CLASEDESERVICIO", "1"},
                          {"FECHADIA", "1"}, {"FECHAMES", "2"}, {"FECHAANO", "2024"}, {"ES4", "SSSSSSSSSSSSSSSSNN"}});
    m.DatosDiseno();
    const char* nudos[5][3] = {{"0", "0", "111"}, {"0", "6", "0"}, {"10", "7.5", "0"}, {"20", "6", "0"}, {"20", "0", "111"}};
    for (int i = 0; i < 5; ++i)
        m.Bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", nudos[i][0]}, {"Y", nudos[i][1]}, {"Z", "0"},
                          {"TIPOCOACCION", nudos[i][2]}});
    const int barras[4][3] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 2}, {3, 4, 1}};
    const int ipe300 = TamanoIpe("300");
    for (int i = 0; i < 4; ++i)
        m.Bloque("BARRA", {{"NUMERO", std::to_string(i)}, {"MENOR", std::to_string(barras[i][0])},
                           {"MAYOR", std::to_string(barras[i][1])}, {"ANULA", "0"}, {"CLASE", std::to_string(barras[i][2])},
                           {"TIPO", "12"}, {"TAMANO", std::to_string(ipe300)}, {"PEX", "1"}, {"PEY", "1"},
                           {"CODIGOMATERIAL", "1"}, {"ARTICULACION", "0"}});
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                {"CATEGORIA", "1"}});
    m.Bloque("COMBINACIONHIPOTESIS", {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", "1.35"}});
    m.Bloque("CARGA", {{"BARRA", "1"}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", "0.5"}, {"ANGULO", "90"},
                       {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"}, {"PROCEDENCIA", "1"}});
    ImportaYAnaliza("", m.Texto());
    SIMPLIF::TextosNave nave;
    nave[0] = "12";       // purlin series
    nave[1] = "1.25";     // spacing on the slopes
    nave[2] = "5";        // between frames
    nave[15] = "Inicial";
    nave[16] = "N";       // no crane
    SIMPLIF::GrabaNAVTIP(c, 0, nave);
    DatosCorreas correas;
    correas.PRESIONVIENTOABARLOVENTO = 0.05f;
    correas.TAMANOCORREA = static_cast<float>(TamanoIpe("80"));
    SIMPLIF::GrabaCorreas(c, correas);
    const size_t previo = Listado().size();
    EXPECT_EQ(DesdeMediciones().ultima, "PANDEO");
    const std::string capitulo = Listado().substr(previo);
    const std::string seccion = capitulo.substr(capitulo.find("CORREAS"));
    EXPECT_NEAR(UltimoNumero(FilaCon(seccion, "80")), 2.5 * 7.64 * 0.785 * 18, 0.5) << capitulo;
    EXPECT_NE(capitulo.find("Peso total del M\xF3" "dulo de Nave (+6%)"), std::string::npos) << capitulo;
}

TEST(AnguloRecta, CuadrantesYVertical) {
    const std::tuple<double, double, double> casos[] = {{0, 1, 90}, {0, -1, 90}, {-1, 1, 135}, {-1, -1, 225},
                                                        {1, -1, -45}, {1, 1, 45}, {-1, 0, 180}};
    for (const auto& [dx, dy, a] : casos) EXPECT_NEAR(GRAFPORW::DaAnguloRecta(2, 3, 2 + dx, 3 + dy), a, 1e-6) << dx << dy;
    EXPECT_DOUBLE_EQ(GRAFPORW::NormalizaAngulo(-45), 315);
    EXPECT_DOUBLE_EQ(GRAFPORW::NormalizaAngulo(-765), 315);
}

TEST_F(Mediciones, ConfiguracionDeLosPlanosIdaYVuelta) {
    BRISVANW::ConfiguracionPlanos cfg;
    cfg.alturaTexto = 0.25f;
    cfg.tamanos = {1.5f, 2, 0.5f, 1, 3};
    cfg.capas = {"LINEAS", "RAYADO", "TEXTOS", "NUDOS", "BARRAS", "COTAS", "CAPA 7"};
    BRISVANW::GrabaBrisvanCFG(c, cfg);
    EXPECT_EQ(pruebas::LeeBytes(c.carpetaTablas + "BRISVAN.CFG"),
              "0.25,1.5,2,0.5,1,3,\"LINEAS\",\"RAYADO\",\"TEXTOS\",\"NUDOS\",\"BARRAS\",\"COTAS\",\"CAPA 7\"\r\n");
    const BRISVANW::ConfiguracionPlanos leida = BRISVANW::LeeBrisvanCFG(c);
    EXPECT_FLOAT_EQ(leida.alturaTexto, 0.25f);
    EXPECT_EQ(leida.tamanos, cfg.tamanos);
    EXPECT_EQ(leida.capas, cfg.capas);
}

// A frame drawn in a CAD program reaches the work files; a single bar load is
// kept (index 0), not taken for none.
TEST_F(Mediciones, EntradaGraficaDeUnPortico) {
    std::string siguiente;
    GRAFPORW::GRAFPORM(c, siguiente);  // no ESTRU.DAT: a message, nothing written
    EXPECT_EQ(siguiente, "MODPORM2");
    EXPECT_FALSE(fs::exists(c.Ruta(FicheroTrabajo::NUDOS1)));
    e2e::ModeloKSE m;
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", "3"}, {"N1", "4"}});
    e2e::NudosYBarrasPortico(m, std::to_string(TamanoIpe("300")));
    m.Bloque("CARGA", {{"BARRA", "1"}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", "2"}, {"ANGULO", "90"},
                       {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"}, {"PROCEDENCIA", "1"}});
    pruebas::EscribeBytes(c.carpetaTrabajo + "ESTRU.DAT", m.Texto());
    siguiente.clear();
    GRAFPORW::GRAFPORM(c, siguiente);
    EXPECT_EQ(siguiente, "MODPORM2");
    COMMESUP::LEEDATOS1(c);
    EXPECT_EQ(c.generales.Nudos(), 4);
    EXPECT_EQ(c.generales.Barras(), 3);
    EXPECT_EQ(c.generales.N7, 0);
    std::vector<RegistroCargaBarra> cargas;
    EXPECT_EQ(COMMESUP::Leecarba1(c, cargas), 0);
    TablasNudos t = Tradpor2::TablasNudosVacias(4);
    FERRISWIN::Leenudos1(c, t);
    EXPECT_DOUBLE_EQ(t.coordenadas[3 * 2], 6);
    EXPECT_DOUBLE_EQ(t.coordenadas[3 * 3 + 2], 111);
    // Five lines a bar: ends, annulled, group, series; class, hinge, batten
    // spacing, cover plates; then the three lines of zeros.
    const std::string ceros = "0,0,0,0,0\r\n0,0,0,0,0\r\n0,0,0\r\n";
    EXPECT_EQ(pruebas::LeeBytes(c.carpetaProyecto + "BARPG" + c.extension),
              "0,0,1,0,0,12\r\n1,0,0,0,0\r\n" + ceros + "1,1,2,0,0,12\r\n2,0,0,0,0\r\n" + ceros +
                  "2,2,3,0,0,12\r\n1,0,0,0,0\r\n" + ceros);
}

// The drawing numbers the chords the other way round from the bar record;
// a class outside the five is written 0.
TEST(EntradaGrafica, ClaseDelDibujo) {
    const std::pair<int16_t, int> casos[] = {{1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 4}, {0, 0}, {6, 0}, {-1, 0}};
    for (const auto& [clase, dibujo] : casos) EXPECT_EQ(GRAFPORW::ClaseDibujo(clase), dibujo) << clase;
}

// The spatial measurement stage, outside every stage table.
TEST_F(Mediciones, EtapaEspacialSinMedicion) {
    ImportaYAnaliza("SSSSSSSSSSSSSSSSNN");
    EXPECT_EQ(MEDIMET2::MEDIMET(c), "ESQSUP");
    c.generales.ES[3] = "SSSSSSSSSSSSNSSSNN";
    COMMESUP::GrabaDatos1(c);
    EXPECT_EQ(MEDIMET2::MEDIMET(c), "MENU");
}

TEST(CuentaCorreas, RedondeoYCambiosDePendiente) {
    struct Caso {
        std::vector<double> longitudes, senos;
        float s;
        int n;
    } casos[] = {
        {{2.5}, {0.1}, 1.0f, 3},                    // 2.5 → 2 (halves to even), plus the first bar
        {{3.5}, {0.1}, 1.0f, 5},                    // 3.5 → 4, plus one
        {{10.1, 10.1}, {0.15, -0.15}, 1.25f, 18},   // two rafters: 8 + 1 and 8 + 1
        {{5, 5}, {0.1, 0.101}, 1.0f, 11},           // within 2 %: no extra purlin
        {{5}, {0.1}, 0.0f, 0},                      // no spacing: no purlins
    };
    for (const Caso& k : casos) EXPECT_EQ(MEDIPORW::CuentaCorreas(k.longitudes, k.senos, k.s), k.n);
}

TEST(PesoRedondo, Diametro20) { EXPECT_NEAR(MEDIPORW::PesoRedondo(20, 1000), 2.466, 0.001); }

TEST(TotalMiles, PropuestasDeNave) {
    EXPECT_EQ(VALOPTIW::TotalMiles(1500.7, 2000.9, 1499.9, 5), (1500 + 1499 + 6002) / 1000);
    EXPECT_EQ(VALOPTIW::TotalMiles(1500, 2000, 1500, 2), 3);  // two frames: no type frame
}

}  // namespace
