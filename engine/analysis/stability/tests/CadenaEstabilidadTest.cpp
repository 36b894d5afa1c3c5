// The end of the plane chain on a real model: the model file imported into
// the work files, the engine's dispatcher run with the stages this build has
// (it stops where the base plates would follow), then the dispatcher started
// again at "PANDEO" on those files, through "DINAMICO" to "RODPORM", and the
// results file written. The two chapters are compared with the reviewed ones.
#include "engine/analysis/stability/Estabilidad.h"
#include "engine/checks/ea95/COMPSECW.h"
#include "engine/comun/IMTE_Series.h"
#include "engine/listings/EtapasListados.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/shell/Despachador.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/kse/EXPORTA.h"
#include "engine/shell/tests/DisposicionPrueba.h"
#include "engine/shell/tests/PresentacionGrabada.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

using namespace motor;
namespace fs = std::filesystem;

namespace {

const char kMateriales[] =
    "MATERIAL\r\n   DESCRIPCION,Acero S275\r\n   TIPOMATERIAL,1\r\n   CODIGO,1\r\n   MODULOELASTICIDAD,2100000\r\n"
    "   LIMITEELASTICO,2750\r\n   TENSIONROTURA,4300\r\n   COEFICIENTEDILATACION,0.000012\r\n   DENSIDAD,7.85\r\nFIN\r\n";

class Texto {
public:
    Texto& Linea(const std::string& t) {
        t_ += t + "\r\n";
        return *this;
    }
    Texto& Bloque(const char* nombre, std::initializer_list<std::pair<const char*, std::string>> campos) {
        Linea(nombre);
        for (const auto& [k, v] : campos) Linea(std::string("   ") + k + "," + v);
        return Linea("FIN");
    }
    const std::string& Contenido() const { return t_; }

private:
    std::string t_;
};

// A portal of IPE 300 (series 12, size `tamano`): columns 5 m on fixed bases, a 10 m beam.
// Load case 1: 2 t down at each eave and 0.5 t/m down on the beam; 2: 3 t up at each eave and
// 0.5 t/m up on the beam; 3: 1 t of wind at the left eave. Combinations: 1.35 G + 1.5 W,
// 1.35 G, and 0.8 G + 1.5 U, which pulls every bar: all three for buckling, 1 and 3 for the modes.
std::string ModeloPortico(int tamano, const std::string& opciones) {
    Texto m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Portico de ensayo de pandeo"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", "3"}, {"N1", "4"}, {"CC6", "1"},
                          {"PESOPROPIO", "0"}, {"MODOCALCULO", "0"}, {"NUMERODETABLADEMATERIALGENERAL", "1"},
                          {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"}, {"FECHAMES", "2"}, {"FECHAANO", "2024"},
                          {"ES4", opciones}});
    m.Bloque("ERRORES", {{"X", "0.01"}, {"Y", "0.01"}, {"MOMENTO", "0.01"}});
    m.Bloque("RESISTENCIAS", {{"HORMIGON", "250"}, {"ACERO", "5100"}, {"TERRENO", "2"}});
    m.Bloque("COEFICIENTES", {{"HORMIGON", "1.5"}, {"ACERO", "1.15"}, {"ROZAMIENTO", "0.5"}, {"ACCIONES", "1.6"},
                              {"VUELCO", "1.5"}, {"DESLIZAMIENTO", "1.5"}});
    m.Bloque("PRECIOS", {{"EXCAVACION", "12"}, {"HORMIGON", "90"}, {"ACERO", "1.1"}, {"PORTICO", "0.8"},
                         {"CORREAS", "0.9"}, {"VIGACARRIL", "1.2"}});
    const int nudos[4][3] = {{0, 0, 111}, {0, 5, 0}, {10, 5, 0}, {10, 0, 111}};
    for (int i = 0; i < 4; ++i)
        m.Bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", std::to_string(nudos[i][0])},
                          {"Y", std::to_string(nudos[i][1])}, {"Z", "0"}, {"TIPOCOACCION", std::to_string(nudos[i][2])}});
    const int barras[3][3] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}};
    for (int i = 0; i < 3; ++i)
        m.Bloque("BARRA", {{"NUMERO", std::to_string(i)}, {"MENOR", std::to_string(barras[i][0])},
                           {"MAYOR", std::to_string(barras[i][1])}, {"ANULA", "0"}, {"CLASE", std::to_string(barras[i][2])},
                           {"TIPO", "12"}, {"TAMANO", std::to_string(tamano)}, {"PEX", "1"}, {"PEY", "1"},
                           {"CODIGOMATERIAL", "1"}, {"ARTICULACION", "0"}});
    const char* hipotesis[3][3] = {{"1", "Permanente", "1"}, {"2", "Succion", "4"}, {"3", "Viento", "4"}};
    for (const auto& h : hipotesis)
        m.Bloque("HIPOTESISCARGA", {{"NUMERO", h[0]}, {"DESCRIPCION", h[1]}, {"VALOR", "1"}, {"DURACION", h[2]},
                                    {"CATEGORIA", "1"}});
    const char* combinaciones[5][3] = {{"1", "1", "1.35"}, {"1", "3", "1.5"}, {"2", "1", "1.35"},
                                       {"3", "1", "0.8"}, {"3", "2", "1.5"}};
    for (const auto& k : combinaciones)
        m.Bloque("COMBINACIONHIPOTESIS", {{"COMBINACION", k[0]}, {"HIPOTESIS", k[1]}, {"COEFICIENTE", k[2]}});
    for (const char* k : {"1", "2", "3"}) m.Bloque("COMBINACIONPANDEO", {{"COMBINACION", k}});
    for (const char* k : {"1", "3"}) m.Bloque("COMBINACIONDINAMICO", {{"COMBINACION", k}});
    // Node loads count load cases from 0, bar loads from 1.
    const char* cargasNudo[5][4] = {{"1", "0", "0", "-2"}, {"2", "0", "0", "-2"}, {"1", "1", "0", "3"},
                                    {"2", "1", "0", "3"}, {"1", "2", "1", "0"}};
    for (const auto& q : cargasNudo)
        m.Bloque("CARGANUDO", {{"NUDO", q[0]}, {"HIPOTESIS", q[1]}, {"CX", q[2]}, {"CY", q[3]}, {"CZ", "0"},
                               {"MOMENTOX", "0"}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    for (const auto& [h, angulo] : {std::pair<const char*, const char*>{"1", "90"}, {"2", "270"}})
        m.Bloque("CARGA", {{"BARRA", "1"}, {"HIPOTESIS", h}, {"TIPO", "0"}, {"INTENSIDAD", "0.5"}, {"ANGULO", angulo},
                           {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"}, {"PROCEDENCIA", "1"}});
    return m.Contenido();
}

// The chain from "PANDEO": the data check already ran on these work files.
int16_t EmpiezaEnPandeo(ContextoTrabajo&, const TRADPORW::EntornoComprobacion&, std::string& siguiente) {
    siguiente = "PANDEO";
    return 0;
}

class CadenaEstabilidad : public ::testing::Test {
protected:
    void SetUp() override {
        FerriscaDLL8::FijaRuta(FERRISCA_DLL8);
        FerriscaDLL8::FijaModoConsola(true);
        plataforma::FijaSeparadorDecimal('.');
        carpeta = (pruebas::CarpetaTemporal() / "cadena_estabilidad").string() + "/";
        fs::remove_all(carpeta);
        for (const char* sub : {"TEMP", "PROYEC1"}) fs::create_directories(carpeta + sub);
        fs::copy(CARPETA_TABLAS_PROGRAMA, carpeta + "TABLAS", fs::copy_options::recursive);
        pruebas::EscribeBytes(carpeta + "TABLAS/MATERIAL.DAT", kMateriales);
        fs::remove(pruebas::CarpetaTemporal() / "registro");
        pruebas_motor::GrabaDisposicionPrueba(carpeta, "1");
        FERRISWIN::LEEDISPBBB(c);
        RegistraEtapasListados(s.etapas);
        RegistraEtapasAnalisisPlano(s.etapas);
        RegistraEtapasComprobacion(s.etapas);
        RegistraEtapasEstabilidad(s.etapas);
        s.comprobacion.FORTAPOM = IMTE::FORTAPOM;
        analisis_plano::FijaAvisoDatoErroneo([this](const ContextoTrabajo&, const std::string& t) { p.avisos.push_back(t); });
    }
    void TearDown() override {
        IMPRESWI::CierraImpresora();
        analisis_plano::FijaAvisoDatoErroneo(nullptr);
    }
    int TamanoIPE300() {
        CaracteristicasPerfil cp;
        DatosSeriePerfil ds;
        IMTE::LEE_TABLAF(CARPETA_TABLAS_PROGRAMA, 12, cp, ds);
        for (int i = 0; i < cp.NumeroTamanos; ++i)
            if (cp.Denominacion[i] == "300") return i;
        return -1;
    }

    ContextoTrabajo c;
    ServiciosMotor s;
    EstadoCalculo e;
    pruebas_motor::PresentacionGrabada p{IMPRESWI::CierraImpresora};
    std::string carpeta;
};

// LIGNOVA_REGENERA=1 writes the chapters as the reference, to be reviewed by hand.
void Compara(const std::string& nombre, const std::string& texto) {
    const fs::path ref = fs::path(FUENTES_ESTABILIDAD) / "tests" / "data" / nombre;
    if (std::getenv("LIGNOVA_REGENERA")) pruebas::EscribeBytes(ref, texto);
    ASSERT_TRUE(fs::exists(ref)) << "Falta el listado revisado " << nombre << ": genérelo con LIGNOVA_REGENERA=1 y revíselo";
    EXPECT_EQ(pruebas::LeeBytes(ref), texto) << nombre;
}

}  // namespace

TEST_F(CadenaEstabilidad, DesdePandeoHastaElFicheroDeResultados) {
    const int tamano = TamanoIPE300();
    ASSERT_GE(tamano, 0);
    pruebas::EscribeBytes(carpeta + "PROYEC1/DATOS1.kse", ModeloPortico(tamano, "SSSSSSSSSSSNNSSNSS"));
    ASSERT_TRUE(EXPORTA::LeePorticoKSE(c, 1, 1));

    // The real chain on the imported model: data check, data listings, analysis, result
    // listings and member checks, up to the first stage this build does not have yet.
    const FinCadena primera = CALCULO::Dispatch(c, e, s, p);
    ASSERT_EQ(primera.salida, kSalidaNoDisponible) << (p.avisos.empty() ? "" : p.avisos.back());
    EXPECT_EQ(primera.ultima, "PLACMET");
    const std::string antes = pruebas::LeeBytes(IMPRESWI::DaFicheroTexto(c.extension));

    // Then from "PANDEO" on the work files that chain left.
    s.TRADPORM = EmpiezaEnPandeo;
    p.progreso.clear();
    p.avisos.clear();
    const FinCadena fin = CALCULO::Dispatch(c, e, s, p);
    ASSERT_EQ(fin.salida, kSalidaCorrecta) << (p.avisos.empty() ? "" : p.avisos.back());
    EXPECT_EQ(fin.ultima, "RODPORM");
    EXPECT_EQ(p.Titulos(), (std::vector<std::string>{"PANDEO", "DINAMICO", "RODPORM", "Finalizando"}));
    EXPECT_TRUE(p.avisos.empty());

    // The two chapters, appended to the frame's listing.
    const std::string listado = pruebas::LeeBytes(IMPRESWI::DaFicheroTexto(c.extension));
    ASSERT_GT(listado.size(), antes.size());
    EXPECT_EQ(listado.substr(0, antes.size()), antes);
    const std::string capitulos = listado.substr(antes.size());
    Compara("cadena_portico.txt", capitulos);
    EXPECT_NE(capitulos.find("COMBINACION=  3\r\n"), std::string::npos);
    EXPECT_NE(capitulos.find("En esta combinaci\xF3n no hay posibilidad de pandeo"), std::string::npos);

    // The results file carries both analyses: three factors, two frequencies.
    EXPORTA::ExportaResultadosKSE2(c, 1, 1);
    const std::string rfi = pruebas::LeeBytes(carpeta + "PROYEC1/DATOS1.RFI");
    auto cuenta = [&](const std::string& palabra) {
        int n = 0;
        for (size_t i = rfi.find(palabra); i != std::string::npos; i = rfi.find(palabra, i + 1)) ++n;
        return n;
    };
    EXPECT_EQ(cuenta("COEFICIENTECRITICOPANDEO;"), 3);
    EXPECT_EQ(cuenta("DESPLAZAMIENTOPANDEO;"), 8);  // 4 nodes of combinations 1 and 2
    EXPECT_NE(rfi.find("COEFICIENTECRITICOPANDEO; 3 ; 1E+20 "), std::string::npos) << rfi;
    EXPECT_EQ(cuenta("FRECUENCIANATURALDINAMICO;"), 2);
    EXPECT_EQ(cuenta("DESPLAZAMIENTODINAMICO;"), 8);
    EXPECT_NE(rfi.find("FRECUENCIANATURALDINAMICO; 1;"), std::string::npos);
    EXPECT_NE(rfi.find("FRECUENCIANATURALDINAMICO; 3;"), std::string::npos);

    // Combination 2 (1.35 G): each column carries 1.35 × (2 + 2.5) t; with the loads at the eaves
    // only the portal buckles at 423.3 t a column; the beam's own load and thrust lower it a little.
    const size_t i = rfi.find("COEFICIENTECRITICOPANDEO; 2 ;");
    ASSERT_NE(i, std::string::npos);
    const double lambda2 = LeeNumero(std::string_view(rfi).substr(i + 29));
    const double soloAleros = 423.3 / (1.35 * 4.5);
    EXPECT_GT(lambda2, 0.95 * soloAleros);
    EXPECT_LT(lambda2, soloAleros);
    // Combination 3 masses: 2 + 3 t at each eave and 10 × (0.5 + 0.5) t on the beam, 20 t swaying
    // on the portal's k = 24EI/h³·4/7: ω = 9.716 rad/s less what the beam's rotation takes.
    const size_t j = rfi.find("FRECUENCIANATURALDINAMICO; 3;");
    ASSERT_NE(j, std::string::npos);
    const double omega3 = LeeNumero(std::string_view(rfi).substr(j + 29));
    EXPECT_GT(omega3, 0.99 * 9.716);
    EXPECT_LT(omega3, 9.716);
}
