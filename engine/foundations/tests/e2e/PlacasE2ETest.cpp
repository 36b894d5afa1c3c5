// Base plates end to end: the real engine calculates steel frames whose
// supports carry plate data, runs the base-plate stage after the member
// checks, writes chapter XII of the listing and the plates back into
// DATPLAC1, where the footing stage takes them up.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Apoyo {
    int nudo;
    int codigo;  // 111 fixed, 110 pinned
    e2e::ModeloKSE::Campos placa;
};

// A frame of bays of 6 m with IPE columns 4 m high at x = 0, 6, 12 ...; the
// columns are bars 0, 2, 4 ... (their lower node is the support), the beams
// IPE. Load case 1: 2 t/m down on the beams; case 2: wind of `viento` t at the
// left top. Combinations 1.35 G + 1.5 W and 0.8 G + 1.5 W.
std::string Nave(int vanos, const std::vector<Apoyo>& apoyos, double viento, int modo = 0) {
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Nave con placas"}});
    const int nudos = 2 * (vanos + 1), barras = 2 * vanos + 1;
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", std::to_string(barras)},
                          {"N1", std::to_string(nudos)}, {"CC6", "1"}, {"PESOPROPIO", "0"},
                          {"MODOCALCULO", std::to_string(modo)}, {"NUMERODETABLADEMATERIALGENERAL", "1"},
                          {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"}, {"FECHAMES", "2"}, {"FECHAANO", "2024"},
                          {"ES4", "SSSSSSSSSSSSSSSNNN"}});
    m.DatosDiseno();
    // Column k: base 2k, top 2k + 1.
    for (int k = 0; k <= vanos; ++k) {
        int codigo = 111;
        for (const Apoyo& a : apoyos)
            if (a.nudo == 2 * k) codigo = a.codigo;
        m.Bloque("NUDO", {{"NUMERO", std::to_string(2 * k)}, {"X", std::to_string(6 * k)}, {"Y", "0"}, {"Z", "0"},
                          {"TIPOCOACCION", std::to_string(codigo)}});
        m.Bloque("NUDO", {{"NUMERO", std::to_string(2 * k + 1)}, {"X", std::to_string(6 * k)}, {"Y", "4"}, {"Z", "0"},
                          {"TIPOCOACCION", "0"}});
    }
    auto barra = [&](int n, int a, int b, int clase) {
        m.Bloque("BARRA", {{"NUMERO", std::to_string(n)}, {"MENOR", std::to_string(a)}, {"MAYOR", std::to_string(b)},
                           {"ANULA", "0"}, {"CLASE", std::to_string(clase)}, {"TIPO", "12"}, {"TAMANO", "10"},
                           {"PEX", "1"}, {"PEY", "1"}, {"CODIGOMATERIAL", "1"}, {"ARTICULACION", "0"}});
    };
    for (int k = 0; k <= vanos; ++k) {
        barra(2 * k, 2 * k, 2 * k + 1, 1);
        if (k < vanos) barra(2 * k + 1, 2 * k + 1, 2 * k + 3, 2);
    }
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                {"CATEGORIA", "1"}});
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "2"}, {"DESCRIPCION", "Viento"}, {"VALOR", "1"}, {"DURACION", "4"},
                                {"CATEGORIA", "12"}});
    const char* combinaciones[4][3] = {{"1", "1", "1.35"}, {"1", "2", "1.5"}, {"2", "1", "0.8"}, {"2", "2", "1.5"}};
    for (const char* registro : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
        for (const auto& k : combinaciones)
            m.Bloque(registro, {{"COMBINACION", k[0]}, {"HIPOTESIS", k[1]}, {"COEFICIENTE", k[2]}});
    for (const Apoyo& a : apoyos) {
        e2e::ModeloKSE z;
        m.Linea("ZAPATA");
        m.Linea("   NUDO," + std::to_string(a.nudo));
        m.Linea("   BARRAPATRON," + std::to_string(a.nudo));
        m.Linea("   RELACIONLARGOANCHOZAPATA,1");
        for (const auto& [k, v] : a.placa) m.Linea(std::string("   ") + k + "," + v);
        m.Linea("FIN");
    }
    // Node loads count load cases from 0, bar loads from 1.
    m.Bloque("CARGANUDO", {{"NUDO", "1"}, {"HIPOTESIS", "1"}, {"CX", std::to_string(viento)}, {"CY", "0"}, {"CZ", "0"},
                           {"MOMENTOX", "0"}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    for (int k = 0; k < vanos; ++k)
        m.Bloque("CARGA", {{"BARRA", std::to_string(2 * k + 1)}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", "2"},
                           {"ANGULO", "90"}, {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"},
                           {"PROCEDENCIA", "1"}});
    return m.Texto();
}

// A portal: a sized fixed base at node 0 and a sized pinned base at node 2.
std::string Portico(double viento) {
    return Nave(1, {{0, 111, {{"AUTODIMENSIONANULAPLACA", "2"}}}, {2, 110, {{"AUTODIMENSIONANULAPLACA", "2"}}}}, viento);
}

// Four columns: a given plate at node 0, a displaced one at node 2, a group of two at nodes 4 and 6.
// (The model's support blocks carry their keys over to the next block: each block says its own.)
std::string NaveTresVanos(int modo = 0) {
    return Nave(3,
                {{0, 111,
                  {{"AUTODIMENSIONANULAPLACA", "1"}, {"BPOPLACA", "350"}, {"HPOPLACA", "450"}, {"EPOPLACA", "22"},
                   {"NRAOPLACA", "2"}, {"DIAMOPLACA", "20"}, {"LANCOPLACA", "500"}, {"ECPLACA", "10"},
                   {"ALTURACARTELA", "150"}}},
                 {2, 111, {{"AUTODIMENSIONANULAPLACA", "2"}, {"DESPLAZAPLACA", "1"}}},
                 {4, 111, {{"AUTODIMENSIONANULAPLACA", "2"}, {"DESPLAZAPLACA", "0"}, {"GRUPOPLACA", "1"}}},
                 {6, 111, {{"AUTODIMENSIONANULAPLACA", "2"}, {"DESPLAZAPLACA", "0"}, {"GRUPOPLACA", "1"}}}},
                1.5, modo);
}

// A cantilever column 4 m high (IPE 300) fixed on a given plate and a given footing of
// 2.0 × 2.0 × 0.6 m without soil over it: load case 1 (permanent) puts 80 t down and
// 1 t along X on its top; one combination, 1.35 G. `cargaEnLaBase`: the same load case
// also loads the support node itself with 2 t along X, 30 t down and a moment of −2 t·m
// about Z (the sense of the top load's).
// `espacial`: the same column as a spatial frame.
std::string ColumnaSobreZapata(int modo, bool cargaEnLaBase = false, bool espacial = false) {
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    const std::string tipo = espacial ? "1" : "0";
    if (espacial) m.Bloque("TITULO", {{"DESCRIPCION", "Pilar sobre zapata"}, {"ESTRUCTURAESPACIAL", "1"}});
    else m.Bloque("TITULO", {{"DESCRIPCION", "Pilar sobre zapata"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", tipo}, {"N0", "1"}, {"N1", "2"}, {"CC6", "1"},
                          {"PESOPROPIO", "0"}, {"MODOCALCULO", std::to_string(modo)},
                          {"NUMERODETABLADEMATERIALGENERAL", "1"}, {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"},
                          {"FECHAMES", "2"}, {"FECHAANO", "2024"}, {"ES4", "SSSSSSSSSSSSSSSNNN"}});
    m.DatosDiseno();
    m.Bloque("NUDO", {{"NUMERO", "0"}, {"X", "0"}, {"Y", "0"}, {"Z", "0"}, {"TIPOCOACCION", espacial ? "111111" : "111"}});
    m.Bloque("NUDO", {{"NUMERO", "1"}, {"X", "0"}, {"Y", "4"}, {"Z", "0"}, {"TIPOCOACCION", "0"}});
    m.Bloque("BARRA", {{"NUMERO", "0"}, {"MENOR", "0"}, {"MAYOR", "1"}, {"ANULA", "0"}, {"CLASE", "1"}, {"TIPO", "12"},
                       {"TAMANO", "10"}, {"PEX", "2"}, {"PEY", "1"}, {"CODIGOMATERIAL", "1"}, {"ARTICULACION", "0"}});
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                {"CATEGORIA", "1"}});
    for (const char* registro : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
        m.Bloque(registro, {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", "1.35"}});
    m.Linea("ZAPATA");
    // A given plate (option 1) makes the footing a given one too, checked as it is.
    for (const char* campo : {"   NUDO,0", "   BARRAPATRON,0", "   AUTODIMENSIONANULAPLACA,1", "   BPOPLACA,350",
                              "   HPOPLACA,450", "   EPOPLACA,22", "   NRAOPLACA,2", "   DIAMOPLACA,20",
                              "   LANCOPLACA,500", "   LZX,2", "   LZY,2", "   HZ,0.6", "   HTIERRA,0",
                              "   RELACIONLARGOANCHOZAPATA,1"})
        m.Linea(campo);
    m.Linea("FIN");
    m.Bloque("CARGANUDO", {{"NUDO", "1"}, {"HIPOTESIS", "0"}, {"CX", "1"}, {"CY", "-80"}, {"CZ", "0"},
                           {"MOMENTOX", "0"}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    if (cargaEnLaBase)
        m.Bloque("CARGANUDO", {{"NUDO", "0"}, {"HIPOTESIS", "0"}, {"CX", "2"}, {"CY", "-30"}, {"CZ", "0"},
                               {"MOMENTOX", "0"}, {"MOMENTOY", "0"}, {"MOMENTOZ", "-2"}});
    return m.Texto();
}

// The numbers of the line that follows the first line holding `cabecera` after `desde`.
std::vector<double> NumerosBajo(const std::string& texto, const std::string& cabecera, size_t desde) {
    std::vector<double> v;
    const size_t c = texto.find(cabecera, desde);
    if (c == std::string::npos) return v;
    const size_t inicio = texto.find('\n', c) + 1, fin = texto.find('\n', inicio);
    std::istringstream linea(texto.substr(inicio, fin - inicio));
    for (double x; linea >> x;) v.push_back(x);
    return v;
}

// The footing chapter's combination 1: |N| and |M| at the footing's base (t, t·m),
// the largest and smallest corner pressure (kp/cm²) and the safety against overturning.
struct Zapata1 {
    double N, M, maxima, minima, CSV;
};
void ZapataDeLaCombinacion1(const std::string& listado, const Zapata1& z) {
    const size_t capitulo = listado.find("ZAPATAS\r\n", listado.find("BASAS DE PILARES"));
    ASSERT_NE(capitulo, std::string::npos) << listado;
    const size_t combinacion = listado.find("COMBINACION : 1", capitulo);
    ASSERT_NE(combinacion, std::string::npos) << listado.substr(capitulo);
    const std::vector<double> r = NumerosBajo(listado, "RXz(", combinacion);
    ASSERT_EQ(r.size(), 9u) << listado.substr(combinacion, 600);
    EXPECT_NEAR(std::fabs(r[0]), z.N, 0.006);
    EXPECT_NEAR(std::fabs(r[3]), z.M, 0.006);
    EXPECT_NEAR(std::max({r[5], r[6], r[7], r[8]}), z.maxima, 0.006);
    EXPECT_NEAR(std::min({r[5], r[6], r[7], r[8]}), z.minima, 0.006);
    const std::vector<double> cs = NumerosBajo(listado, "CSV", combinacion);
    ASSERT_FALSE(cs.empty());
    EXPECT_NEAR(cs[0], z.CSV, 0.006);
}

// The fields of the support records of DATPLAC1, record by record, by their names.
std::vector<std::map<std::string, double>> LeeDatplac(const std::string& texto) {
    static const char* const kCampos[] = {
        "NUDO", "BARRAPATRON", "GRUPOPLACA", "POSICIONPLACA", "GIRAEJESPLACAPILAR", "ARTICULACIONPLACA",
        "DIMENSIONYPILAR", "DIMENSIONZPILAR", "DESPLAZAPLACA", "AUTODIMENSIONANULAPLACA", "BPOPLACA", "HPOPLACA",
        "EPOPLACA", "NRAOPLACA", "DIAMOPLACA", "LANCOPLACA", "ECPLACA", "ALTURACARTELA", "NRTOPLACA", "DIAMOTPLACA",
        "LANCOTPLACA", "MODELOPLACA", "DISTANCIAROTULA", "LZX", "LZY", "HZ", "HTIERRA", "DEPE", "DEP", "P1", "DP1",
        "OPCIONZAPATA", "GRUPOZAPATA", "RELACIONLARGOANCHOZAPATA", "ALTURAMINIMAZAPATA", "DEPE2", "AIE", "ASSE",
        "AYIE", "AYSE", "PESOPLACA", "PESOCARTELAS", "PESOANCLAJESPRINCIPALES", "PESOANCLAJESTRANSVERSALES", "BULON",
        "ESPESORCARTELASPLACABASEARTICULADA", "ESPESORCARTELASPILARARTICULADO", "DIAMETROCARTELASPLACABASEARTICULADA",
        "DIAMETROCARTELASPILARARTICULADO", "PROLONGACIONCARTELASPLACABASEARTICULADA",
        "PROLONGACIONCARTELASPILARARTICULADO"};
    constexpr size_t n = sizeof kCampos / sizeof kCampos[0];
    std::vector<double> valores;
    std::string campo;
    for (char ch : texto + "\n") {
        if (ch == ',' || ch == '\r' || ch == '\n') {
            double v = 0;
            if (!campo.empty()) std::from_chars(campo.data(), campo.data() + campo.size(), v);
            if (!campo.empty()) valores.push_back(v);
            campo.clear();
        } else if (ch != ' ') {
            campo += ch;
        }
    }
    std::vector<std::map<std::string, double>> r;
    for (size_t i = 0; i + n <= valores.size(); i += n) {
        std::map<std::string, double> m;
        for (size_t k = 0; k < n; ++k) m[kCampos[k]] = valores[i + k];
        r.push_back(m);
    }
    EXPECT_EQ(valores.size() % n, 0u) << texto;
    return r;
}

// The chapter of the base plates: from its first heading to the end of the listing.
std::string Capitulo(const std::string& listado) {
    const size_t titulo = listado.find("BASAS DE PILARES");
    if (titulo == std::string::npos) return {};
    const size_t i = listado.rfind("XII -", titulo);
    if (i == std::string::npos) return {};
    const size_t inicio = listado.rfind("\n", i) + 1;
    // Up to the page break before the footings' chapter, when it follows.
    size_t fin = listado.find("ZAPATAS\r\n", titulo);
    if (fin != std::string::npos) fin = listado.rfind('\f', fin);
    return listado.substr(inicio, fin == std::string::npos ? std::string::npos : fin + 3 - inicio);
}

// The reviewed chapters lie with the stage's fixtures.
void Compara(const std::string& nombre, const std::string& capitulo) {
    e2e::ComparaConReferencia(fs::path(FUENTES_LIGNOVA) / "engine" / "foundations" / "tests" / "data" / nombre, capitulo);
}

class PlacasE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(e2e::kAceroS275);
    }
    // Runs the model; the chain goes on past the plates to its end or to the measurements.
    std::string Calcula(const std::string& modelo, int sistema = 0) {
        const e2e::Salida s = MotorE2E::Calcula("portico.kse", modelo, sistema);
        EXPECT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << Contenido();
        EXPECT_FALSE(fs::exists(programa / "FERRISCA.ERR")) << Contenido();
        return pruebas::LeeBytes(programa / "RESULTAD.20");
    }
    std::string Calcula3D(const std::string& modelo) {
        const fs::path f = Usuario("columna.kse");
        pruebas::EscribeBytes(f, modelo);
        const e2e::Salida s = Lignova({"/fichero", f.string(), "/3D", "/SistemaUnidades=0"});
        EXPECT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << s.Todo() << Contenido();
        EXPECT_FALSE(fs::exists(programa / "FERRISCA.ERR")) << Contenido();
        return pruebas::LeeBytes(programa / "RESULTAD.20");
    }
    std::vector<std::map<std::string, double>> Datplac() {
        return LeeDatplac(pruebas::LeeBytes(programa / "PROYEC20" / "DATPLAC1.20"));
    }
};

TEST_F(PlacasE2E, PorticoConBasaEmpotradaYArticuladaHastaLaEtapaDeZapatas) {
    const std::string listado = Calcula(Portico(0.5));
    const std::string capitulo = Capitulo(listado);
    ASSERT_FALSE(capitulo.empty()) << listado;
    EXPECT_NE(capitulo.find("BASAS DE PILARES"), std::string::npos);
    EXPECT_EQ(capitulo.find("nan"), std::string::npos);
    EXPECT_EQ(capitulo.find("inf"), std::string::npos);
    Compara("e2e_placas_portico_t.rtd", capitulo);

    const auto r = Datplac();
    ASSERT_EQ(r.size(), 2u);
    const auto& fija = r[0];
    const auto& articulada = r[1];
    // The fixed base: whole millimetres, weights, no pin.
    EXPECT_EQ(fija.at("NUDO"), 0);
    EXPECT_EQ(fija.at("ARTICULACIONPLACA"), 0);
    for (const char* k : {"BPOPLACA", "HPOPLACA", "EPOPLACA", "DIAMOPLACA", "LANCOPLACA", "ECPLACA", "ALTURACARTELA"}) {
        EXPECT_GT(fija.at(k), 0) << k;
        EXPECT_EQ(fija.at(k), std::round(fija.at(k))) << k;
    }
    EXPECT_LE(fija.at("BPOPLACA"), fija.at("HPOPLACA"));
    EXPECT_GT(fija.at("PESOPLACA"), 0);
    EXPECT_GT(fija.at("PESOANCLAJESPRINCIPALES"), 0);
    EXPECT_EQ(fija.at("BULON"), 0);
    EXPECT_EQ(fija.at("DISTANCIAROTULA"), 0);
    EXPECT_EQ(fija.at("OPCIONZAPATA"), 2);
    // The pinned base: the pin and its stiffeners in mm, the lever 3.5 diameters.
    EXPECT_EQ(articulada.at("ARTICULACIONPLACA"), 1);
    const double bulon = articulada.at("BULON");
    EXPECT_GT(bulon, 0);
    EXPECT_EQ(bulon, std::round(bulon));
    EXPECT_EQ(articulada.at("DIAMETROCARTELASPLACABASEARTICULADA"), 11 * bulon);
    EXPECT_EQ(articulada.at("DIMENSIONZPILAR"), 10 * std::floor(11 * bulon / 10));
    EXPECT_EQ(articulada.at("ALTURACARTELA"), std::round(5.5 * bulon));
    EXPECT_EQ(articulada.at("PROLONGACIONCARTELASPILARARTICULADO"), articulada.at("ALTURACARTELA"));
    EXPECT_NEAR(articulada.at("DISTANCIAROTULA"), 3.5 * bulon / 1000, 1e-5);
    EXPECT_EQ(articulada.at("HPOPLACA"), 10 * std::round((11 * bulon + 50) / 10));

    // The same run sizes a footing under each base from the plate it wrote
    // (the two stages meet in DATPLAC1) and lists it after the plates.
    for (const auto& z : r) {
        EXPECT_GT(z.at("LZX"), 0) << z.at("NUDO");
        EXPECT_GT(z.at("LZY"), 0) << z.at("NUDO");
        EXPECT_GE(z.at("HZ"), 0.4 - 1e-6) << z.at("NUDO");
        EXPECT_GE(z.at("AIE") * 1e4, 5 * z.at("LZY") - 1e-3) << z.at("NUDO");  // 5 cm² a metre at least
    }
    EXPECT_GE(articulada.at("LZX"), articulada.at("HPOPLACA") / 1000);
    const size_t placas = listado.find("BASAS DE PILARES"), zapatas = listado.find("ZAPATAS\r\n", placas);
    ASSERT_NE(zapatas, std::string::npos) << listado;
    EXPECT_NE(listado.find("XIII - 1", placas), std::string::npos);
    EXPECT_NE(listado.find("NUDO : 0", zapatas), std::string::npos);
    EXPECT_NE(listado.find("NUDO : 2", zapatas), std::string::npos);
    EXPECT_EQ(listado.find("Esta zapata no cumple", zapatas), std::string::npos);
}

TEST_F(PlacasE2E, PorticoEnSistemaInternacional) {
    const std::string capitulo = Capitulo(Calcula(Portico(0.5), 1));
    ASSERT_FALSE(capitulo.empty());
    EXPECT_NE(capitulo.find("N/mm2"), std::string::npos);
    EXPECT_EQ(capitulo.find("kp/cm2"), std::string::npos);
    Compara("e2e_placas_portico_kN.rtd", capitulo);
}

TEST_F(PlacasE2E, PlacaDadaDesplazadaYAgrupada) {
    const std::string capitulo = Capitulo(Calcula(NaveTresVanos()));
    ASSERT_FALSE(capitulo.empty());
    Compara("e2e_placas_nave_t.rtd", capitulo);
    EXPECT_NE(capitulo.find("DIMENSIONES Y CARACTERISTICAS DE ANCLAJES- COMPROBACION- :"), std::string::npos);
    EXPECT_NE(capitulo.find("  desplazada +"), std::string::npos);
    const auto r = Datplac();
    ASSERT_EQ(r.size(), 4u);
    // The given plate keeps its sizes; the group's two supports share one plate.
    EXPECT_EQ(r[0].at("BPOPLACA"), 350);
    EXPECT_EQ(r[0].at("HPOPLACA"), 450);
    EXPECT_EQ(r[0].at("EPOPLACA"), 22);
    EXPECT_EQ(r[1].at("DESPLAZAPLACA"), 1);
    EXPECT_GT(r[1].at("HPOPLACA"), 0);
    for (const char* k : {"BPOPLACA", "HPOPLACA", "DIAMOPLACA", "NRAOPLACA"}) EXPECT_EQ(r[2].at(k), r[3].at(k)) << k;
    EXPECT_EQ(r[2].at("GRUPOPLACA"), 1);
}

TEST_F(PlacasE2E, PlacaDadaDesplazadaYAgrupadaEnSistemaInternacional) {
    Compara("e2e_placas_nave_kN.rtd", Capitulo(Calcula(NaveTresVanos(), 1)));
}

// In the code modes the plates are checked against fyd = fy/γM0 (DB SE-A 2.3.3, table 4.1):
// the given 22 mm S275 plate against 2650/1.05 = 2523.8 kp/cm², its 10 mm stiffeners, where
// shear governs, against 2750/(1.05·√3) = 1512; the EA-95 mode keeps 2650 and 2750. The first-order pass that
// precedes the code mode's lists no plates or footings of its own (EA-95 limits):
// the only chapter is the code mode's, after its factored results.
TEST_F(PlacasE2E, PlacaDadaContraFydEnLosModosDeNorma) {
    const std::string listado = Calcula(NaveTresVanos(1));
    const size_t segunda = listado.find("DESPLAZAMIENTOS MAYORADOS DE NUDOS");
    ASSERT_NE(segunda, std::string::npos) << listado;
    EXPECT_GT(listado.find("BASAS DE PILARES"), segunda);
    EXPECT_GT(listado.find("COMPROBACION DE BARRAS"), segunda);
    const std::string capitulo = Capitulo(listado);
    ASSERT_FALSE(capitulo.empty());
    const size_t nudo = capitulo.find("NUDO  : 0"), siguiente = capitulo.find("NUDO  :", nudo + 1);
    ASSERT_NE(nudo, std::string::npos) << capitulo;
    const std::string bloque = capitulo.substr(nudo, siguiente - nudo);
    EXPECT_NE(bloque.find("(l\xEDmite =  2523 kp/cm2)"), std::string::npos) << bloque;
    EXPECT_NE(bloque.find("\xE7" "cartela.(1) = "), std::string::npos) << bloque;
    EXPECT_NE(bloque.find("(l\xEDmite =  1512 kp/cm2)"), std::string::npos) << bloque;
    EXPECT_EQ(bloque.find("2650 kp/cm2)"), std::string::npos) << bloque;
}

// Footings check the soil with unfactored loads in every mode: the first-order
// reactions of the load cases, each with the sign of its coefficient. Hand values, the
// footing at 25 kN/m³ (DB SE-AE table C.1), 2.5 t/m³ with the program's factor 10:
// N = 80 + 2·2·0.6·2.5 = 86.00 t, M = 4 + 1·0.6 = 4.60 t·m at the base;
// σmax = 86/4 + 6·4.60/(2·2²) = 24.95 t/m² (2.495 kp/cm²), σmin = 18.05 t/m².
// Overturning counts the same weight where it stabilises:
// CSV = (2/2)/(4.60/86) = 18.70. Factored by 1.35 they would be 116.1 t and 33.7 t/m².
TEST_F(PlacasE2E, ZapataConCargasSinMayorarEnTodosLosModos) {
    for (int modo : {0, 1, 2}) {
        SCOPED_TRACE("modo " + std::to_string(modo));
        const std::string listado = Calcula(ColumnaSobreZapata(modo));
        ZapataDeLaCombinacion1(listado, {86.00, 4.60, 2.495, 1.805, 18.70});
    }
}

// A load applied on the support node itself. By statics the column's foot carries only
// the top load: N = 80 t, H = 1 t, M = 1·4 = 4 t·m; the node's own load goes straight into
// the support, whose reaction is X = −3 t, Y = 110 t, M = 6 t·m (the reactions listing).
// The plate takes what the column hands it, factored 1.35: N = 108 t, M = 5.4 t·m, its
// bearing 108000/(45x35) + 100000x5.4x6/(35x45^2). The footing carries both, once,
// unfactored: N = 110 + 6 = 116 t, M = 6 + 3·0.6 = 7.80 t·m at its base;
// σ = 116/4 ± 6·7.80/8 = 34.85 and 23.15 t/m²; CSV = (2/2)/(7.80/116) = 14.87.
// The plane frame in every mode and the same column as a spatial frame in the first two
// (in second order in space the 108 t would buckle it about its weak axis, Ncr = π²·E·Iz/(2·4 m)² ≈ 20 t).
TEST_F(PlacasE2E, CargaEnElNudoDelApoyoLaLlevaLaZapataYNoLaPlaca) {
    const struct {
        bool espacial;
        int modo;
    } corridas[] = {{false, 0}, {false, 1}, {false, 2}, {true, 0}, {true, 1}};
    for (const auto& k : corridas) {
        const int modo = k.modo;
        SCOPED_TRACE((k.espacial ? "espacial, modo " : "plano, modo ") + std::to_string(modo));
        const std::string modelo = ColumnaSobreZapata(modo, true, k.espacial);
        const std::string listado = k.espacial ? Calcula3D(modelo) : Calcula(modelo);
        if (modo == 0) {
            // The row of load case 1 under the support's heading: X, Y (… Z, MX, MY) and the moment.
            const size_t apoyo = listado.find("APOYO 0", listado.find("REACCIONES"));
            ASSERT_NE(apoyo, std::string::npos) << listado;
            std::vector<double> R;
            for (size_t i = listado.find('\n', listado.find("HIP", apoyo)); R.empty() && i != std::string::npos;
                 i = listado.find('\n', i + 1))
                R = NumerosBajo(listado, "\n", i);
            ASSERT_EQ(R.size(), k.espacial ? 7u : 4u) << listado.substr(apoyo, 400);
            EXPECT_NEAR(R[1], -3, 0.001);
            EXPECT_NEAR(R[2], 110, 0.001);
            EXPECT_NEAR(R.back(), 6, 0.001);
        }
        const std::string capitulo = Capitulo(listado);
        const size_t h = capitulo.find("h(1)= ");
        ASSERT_NE(h, std::string::npos) << capitulo;
        // The formula opens with N in kp; second order (mode 2) bends the column
        // further, which raises M and leaves N.
        const std::string formula = capitulo.substr(h + 6, capitulo.find(" =", h + 6) - h - 6);
        double N = 0, M = 0;
        std::from_chars(formula.data(), formula.data() + formula.size(), N);
        EXPECT_NEAR(N, 108000, 1) << formula;
        if (modo < 2) {
            EXPECT_NE(formula.find("/(45x35) + 100000x"), std::string::npos) << formula;
            const size_t m = formula.find("100000x");
            ASSERT_NE(m, std::string::npos) << formula;
            std::from_chars(formula.data() + m + 7, formula.data() + formula.size(), M);
            EXPECT_NEAR(M, 5.4, 0.011) << formula;
        }

        ZapataDeLaCombinacion1(listado, {116.00, 7.80, 3.485, 2.315, 14.87});
    }
}

// A support for which no plate of the tables carries the forces (300 t of wind
// on a 4 m column) is listed with that reason and no plate; the next support
// of the frame gets its own block.
TEST_F(PlacasE2E, SinPlacaPosibleSeDiceConSuMotivo) {
    const std::string capitulo = Capitulo(
        Calcula(Nave(1, {{0, 111, {{"AUTODIMENSIONANULAPLACA", "2"}}}, {2, 111, {{"AUTODIMENSIONANULAPLACA", "2"}}}}, 300)));
    ASSERT_FALSE(capitulo.empty());
    const size_t nudo0 = capitulo.find("NUDO  : 0"), nudo2 = capitulo.find("NUDO  : 2");
    ASSERT_NE(nudo0, std::string::npos) << capitulo;
    ASSERT_NE(nudo2, std::string::npos) << capitulo;
    const std::string bloque = capitulo.substr(nudo0, nudo2 - nudo0);
    EXPECT_NE(bloque.find("      ########## NO SE ENCUENTRA PLACA PARA LA BASA DE ESTE APOYO.\r\n"), std::string::npos)
        << bloque;
    EXPECT_EQ(bloque.find("PLACA BASE"), std::string::npos) << bloque;
    EXPECT_EQ(Datplac()[0].at("BPOPLACA"), 0);
}

// Base plates and footings switched off: no chapter, DATPLAC1 as the import wrote it.
TEST_F(PlacasE2E, SinPlacasNiZapatas) {
    std::string modelo = Portico(0.5);
    const std::string activas = "SSSSSSSSSSSSSSSNNN", apagadas = "SSSSSSSSSSSSNSSNNN";
    modelo.replace(modelo.find(activas), activas.size(), apagadas);
    const std::string listado = Calcula(modelo);
    EXPECT_EQ(listado.find("BASAS DE PILARES"), std::string::npos);
    const auto r = Datplac();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].at("BPOPLACA"), 0);
    EXPECT_EQ(r[1].at("BULON"), 0);
}

}  // namespace
