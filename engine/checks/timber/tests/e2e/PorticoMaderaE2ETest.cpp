// Timber portal frames end to end: the real engine imports a glued-laminated
// portal, solves it and checks its bars with the timber check; a tapered beam
// goes on through the singular zones. The check chapters of the listing are
// compared with golden files. A portal in a CTE mode is checked through the
// timber entry point on the work files that the engine left.
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/checks/sections/COMPSEC2.h"
#include "engine/checks/timber/ComseMAD.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/comun/MENU1_Diseno.h"
#include "engine/comun/SIMPLIF.h"
#include "platform/base/Texto1252.h"
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/FormatoNumero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace motor;

// GL24h of the code's table (kp/cm²) as code 2; the structure's general material.
const std::string kMateriales =
    "MATERIAL\r\n   DESCRIPCION,Madera GL24h\r\n   TIPOMATERIAL,2\r\n   CODIGO,2\r\n   MODULOELASTICIDAD,116000\r\n"
    "   MODULOELASTICIDADCARACTERISTICO,94000\r\n   RESISTENCIACARACTERISTICAFLEXION,240\r\n"
    "   RESISTENCIACARACTERISTICATRACCION,165\r\n   RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR,4\r\n"
    "   RESISTENCIACARACTERISTICACOMPRESION,240\r\n   RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR,27\r\n"
    "   RESISTENCIACARACTERISTICACORTANTE,27\r\n   DENSIDAD,0.38\r\n   TMA,1\r\nFIN\r\n";

// A one-bay glued-laminated portal: columns 160 × 400 mm 4 m high on pinned
// bases, a 6 m beam 160 × 500 mm braced every 3 m; 0.8 t/m permanent and
// 0.5 t of wind at the left top. `viga` adds fields to the beam.
std::string PorticoMadera(int modo, const std::string& viga = {}) {
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Portico de madera"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", "3"}, {"N1", "4"}, {"CC6", "1"},
                          {"PESOPROPIO", "0"}, {"MODOCALCULO", std::to_string(modo)},
                          {"NUMERODETABLADEMATERIALGENERAL", "2"}, {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"},
                          {"FECHAMES", "2"}, {"FECHAANO", "2024"}, {"ES4", "SSSSSSSSSSSSSSSNNN"}});
    m.DatosDiseno();
    const int nudos[4][3] = {{0, 0, 110}, {0, 4, 0}, {6, 4, 0}, {6, 0, 110}};
    for (int i = 0; i < 4; ++i)
        m.Bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", std::to_string(nudos[i][0])},
                          {"Y", std::to_string(nudos[i][1])}, {"Z", "0"}, {"TIPOCOACCION", std::to_string(nudos[i][2])}});
    std::string texto = m.Texto();
    const int barras[3][3] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}};
    for (int i = 0; i < 3; ++i) {
        const bool esViga = i == 1;
        texto += "BARRA\r\n   NUMERO," + std::to_string(i) + "\r\n   MENOR," + std::to_string(barras[i][0]) +
                 "\r\n   MAYOR," + std::to_string(barras[i][1]) + "\r\n   ANULA,0\r\n   CLASE," +
                 std::to_string(barras[i][2]) + "\r\n   TIPO,0\r\n   TAMANO,0\r\n   ANCHO,160\r\n   CANTO," +
                 (esViga ? "500" : "400") + "\r\n   PEX," + (esViga ? "0" : "1") + "\r\n   PEY," + (esViga ? "0" : "1") +
                 "\r\n   CODIGOMATERIAL,2\r\n   ARTICULACION,0\r\n" + (esViga ? "   VUELCO,3\r\n   PFLECHA,300\r\n" + viga : "") +
                 "FIN\r\n";
    }
    e2e::ModeloKSE resto;
    resto.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                    {"CATEGORIA", "1"}});
    resto.Bloque("HIPOTESISCARGA", {{"NUMERO", "2"}, {"DESCRIPCION", "Viento"}, {"VALOR", "1"}, {"DURACION", "4"},
                                    {"CATEGORIA", "12"}});
    const char* combinaciones[4][3] = {{"1", "1", "1.35"}, {"1", "2", "1.5"}, {"2", "1", "0.8"}, {"2", "2", "1.5"}};
    for (const char* bloque : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
        for (const auto& k : combinaciones)
            resto.Bloque(bloque, {{"COMBINACION", k[0]}, {"HIPOTESIS", k[1]}, {"COEFICIENTE", k[2]}});
    resto.Bloque("CARGANUDO", {{"NUDO", "1"}, {"HIPOTESIS", "1"}, {"CX", "0.5"}, {"CY", "0"}, {"CZ", "0"},
                               {"MOMENTOX", "0"}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    resto.Bloque("CARGA", {{"BARRA", "1"}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", "0.8"}, {"ANGULO", "90"},
                           {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"}, {"PROCEDENCIA", "1"}});
    return texto + resto.Texto();
}

size_t Lineas(const std::string& t) {
    size_t n = 0;
    for (size_t i = t.find("\r\n"); i != std::string::npos; i = t.find("\r\n", i + 2)) ++n;
    return n;
}

// The chapter of the listing from its title to the next page's heading block
// or the out-of-code summary, with the page numbers and the project line taken out.
std::string Capitulo(const std::string& listado, const std::string& titulo, const std::string& fin) {
    const size_t a = listado.find(titulo);
    if (a == std::string::npos) return {};
    size_t b = listado.find(fin, a + titulo.size());
    if (b == std::string::npos) b = listado.size();
    std::string t = listado.substr(a, b - a);
    t = std::regex_replace(t, std::regex("XIII -[0-9]+"), "XIII -#");
    t = std::regex_replace(t, std::regex("\r\n"), "\n");
    return t;
}

// Compares with a golden file of tests/data; writes `.out` beside it on a mismatch.
void ComparaConReferencia(const std::string& texto, const char* nombre) {
    const fs::path ref = fs::path(DATOS_MADERA) / nombre;
    const std::string esperado = fs::exists(ref) ? pruebas::LeeBytes(ref) : std::string();
    if (texto != esperado) pruebas::EscribeBytes(ref.string() + ".out", texto);
    EXPECT_EQ(texto, esperado) << "ver " << ref << ".out";
}

class PorticoMaderaE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(kMateriales);
    }
    std::string Listado() const { return pruebas::LeeBytes(programa / "RESULTAD.20"); }
};

}  // namespace

// Mode 0: the portal runs through the timber check and the stages after it.
TEST_F(PorticoMaderaE2E, ModoEA95ComprobacionDeMaderaHastaLaSiguienteEtapa) {
    const e2e::Salida s = Calcula("portico.kse", PorticoMadera(0));
    EXPECT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << Contenido();
    EXPECT_EQ(s.Todo().find("es de madera"), std::string::npos);
    const std::string tensiones = Trabajo("TENSIONES");
    ASSERT_EQ(Lineas(tensiones), 3u) << s.Todo();
    // The check texts are listed, not kept in a work file that nothing reads.
    EXPECT_FALSE(fs::exists(programa / "TEMP" / "INFOBAR"));
    const std::string listado = Listado();
    EXPECT_NE(listado.find("Material: Madera GL24h"), std::string::npos);
    EXPECT_NE(listado.find("Vuelco"), std::string::npos);
    EXPECT_NE(listado.find("Flexocomp."), std::string::npos);
    ComparaConReferencia(Capitulo(listado, "COMPROBACION DE BARRAS", "\f"), "portico_madera_barras.txt");
}

// In a code mode the first-order pass leaves the forces of the results file
// to the code mode's check: they are its laws, never the first-order ones.
TEST_F(PorticoMaderaE2E, ModoCTEEsfuerzosDeSuPropiaComprobacion) {
    e2e::Salida s = Calcula("portico.kse", PorticoMadera(0));
    ASSERT_EQ(s.estado, 0) << s.Todo();
    const std::string primerOrden = Resultados("portico.RFI", "ESFUERZOBARRA;");
    s = Calcula("portico.kse", PorticoMadera(1));
    ASSERT_EQ(s.estado, 0) << s.Todo();
    const std::string esfuerzos = Resultados("portico.RFI", "ESFUERZOBARRA;");
    // 3 bars × (2 load cases, or 2 combinations in the code mode, + 2 end-force columns) × 6 components.
    EXPECT_EQ(Lineas(primerOrden), 3u * 4 * 6);
    EXPECT_EQ(Lineas(esfuerzos), 3u * 4 * 6);
    EXPECT_NE(esfuerzos, primerOrden);
}

// A tapered beam (400 → 600 mm) goes through the singular zones before the next stage.
TEST_F(PorticoMaderaE2E, VigaDeCantoVariablePasaPorComprobacionesSingulares) {
    const e2e::Salida s = Calcula("portico.kse", PorticoMadera(0, "   TIPOCANTOMADERA,1\r\n   CANTOMENORMADERA,400\r\n"
                                                                  "   CANTOMAYORMADERA,600\r\n"));
    EXPECT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << Contenido();
    const std::string singulares = Trabajo("SINGUTENSIONES");
    ASSERT_EQ(Lineas(singulares), 1u) << s.Todo();
    EXPECT_EQ(singulares.rfind(" 1;", 0), 0u);
    const std::string listado = Listado();
    EXPECT_NE(listado.find("Variable : 160 x(400/600)"), std::string::npos);
    ComparaConReferencia(Capitulo(listado, "COMPROBACIONES SINGULARES", "\f"), "portico_madera_singulares.txt");
}

// A tapered beam (400 → 600 mm) with its apex zone at node 1, the shallow end,
// where a node moment makes the tapered edge govern: the tapered line is the
// apex's, with its node, on one line. The parallel line keeps its station.
TEST_F(PorticoMaderaE2E, BordeInclinadoGobernadoEnElVertice) {
    std::string modelo = PorticoMadera(0, "   TIPOCANTOMADERA,1\r\n   CANTOMENORMADERA,400\r\n   CANTOMAYORMADERA,600\r\n"
                                          "   TIPOVERTICEMADERA,1\r\n   NUDOVERTICEMADERA,1\r\n   ANGULOVERTICEMADERA,10\r\n"
                                          "   VOLUMENVERTICEMADERA,0.5\r\n");
    const std::string antes = "CARGANUDO\r\n";
    modelo.insert(modelo.find(antes), "CARGANUDO\r\n   NUDO,1\r\n   HIPOTESIS,0\r\n   CX,0\r\n   CY,0\r\n   CZ,0\r\n"
                                      "   MOMENTOX,0\r\n   MOMENTOY,0\r\n   MOMENTOZ,8\r\nFIN\r\n");
    const e2e::Salida s = Calcula("portico.kse", modelo);
    EXPECT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << Contenido();
    const std::string singular = Capitulo(Listado(), "COMPROBACIONES SINGULARES", "\f");
    EXPECT_TRUE(std::regex_search(singular, std::regex(R"(\nI\. paral\.= .* =\n= [0-9.]+/1   ; sc: ?[0-9]+ ; Cb: [1-4]\n)")))
        << singular;
    EXPECT_TRUE(std::regex_search(
        singular, std::regex(R"(\nVertice \(Ind\. inclinado\) = -?[0-9]+/[0-9]+/\S+ \+ [0-9]+/[0-9]+/[0-9]+ = [0-9.]+/1    ; Nud : 1 ; Cb: [1-4]\n)")))
        << singular;
    EXPECT_EQ(singular.find("I. incli."), std::string::npos) << singular;
}

// A code mode calculates each combination as a load case of its own: with
// three combinations of two load cases the singular zones must read the
// three cases' end forces a bar, and take kmod of the user's combinations
// (0.9 with wind, 0.6 for the permanent load alone). The beam does not sway
// under gravity and the portal little under the wind: each station's ratio
// stays within a few per cent of the first-order one.
TEST_F(PorticoMaderaE2E, ComprobacionesSingularesEnModoCodigoConMasCombinacionesQueHipotesis) {
    const std::string viga = "   TIPOCANTOMADERA,1\r\n   CANTOMENORMADERA,400\r\n   CANTOMAYORMADERA,600\r\n";
    const auto conTercera = [](std::string modelo) {
        const std::string antes = "CARGANUDO\r\n";
        std::string tercera;
        for (const char* bloque : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
            tercera += std::string(bloque) + "\r\n   COMBINACION,3\r\n   HIPOTESIS,1\r\n   COEFICIENTE,1\r\nFIN\r\n";
        return modelo.insert(modelo.find(antes), tercera);
    };
    const auto estaciones = [](const std::string& linea) {
        std::vector<double> v;
        std::istringstream campos(linea);
        for (std::string campo; std::getline(campos, campo, ';');) v.push_back(std::stod(campo));
        return v;
    };
    e2e::Salida s = Calcula("portico.kse", conTercera(PorticoMadera(0, viga)));
    ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << Contenido();
    const std::vector<double> primerOrden = estaciones(Trabajo("SINGUTENSIONES"));
    s = Calcula("portico.kse", conTercera(PorticoMadera(1, viga)));
    ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << Contenido();
    const std::vector<double> codigo = estaciones(Trabajo("SINGUTENSIONES"));
    ASSERT_EQ(primerOrden.size(), 22u) << Trabajo("SINGUTENSIONES");
    ASSERT_EQ(codigo.size(), primerOrden.size());
    double mayor = 0;
    for (size_t k = 1; k < codigo.size(); ++k) {
        mayor = std::max(mayor, std::fabs(primerOrden[k]));
        EXPECT_NEAR(codigo[k], primerOrden[k], 0.05 * std::fabs(primerOrden[k]) + 0.005) << "estaci\xF3n " << k - 1;
    }
    EXPECT_GT(mayor, 0.05);
}

// With the fire check on the singular zones are checked cold, then in fire, and
// each station keeps the larger ratio of the two. The cold check is the check of
// the same run without fire; after 30 minutes the charred beam under the
// accidental combination is above it near the beam's ends, where the stations
// take the fire ratios, and below it elsewhere, where they stay the cold ones.
TEST_F(PorticoMaderaE2E, ComprobacionesSingularesEnFrioYAFuegoGuardanLaMayorDeCadaEstacion) {
    const std::string viga = "   TIPOCANTOMADERA,1\r\n   CANTOMENORMADERA,400\r\n   CANTOMAYORMADERA,600\r\n"
                             "   CARASAFECTADASFUEGO,11\r\n   DURACIONRECUBRIMIENTOFUEGO,0\r\n";
    const auto estaciones = [&](const std::string& modelo) {
        const e2e::Salida s = Calcula("portico.kse", modelo);
        EXPECT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << s.Todo() << Contenido();
        const std::string singulares = Trabajo("SINGUTENSIONES");
        EXPECT_EQ(Lineas(singulares), 1u) << singulares;
        std::vector<double> v;
        std::istringstream campos(singulares);
        for (std::string campo; std::getline(campos, campo, ';');) v.push_back(std::stod(campo));
        return v;
    };
    const std::vector<double> frio = estaciones(PorticoMadera(0, viga));
    const std::vector<double> conFuego = estaciones(e2e::ConFuego(PorticoMadera(0, viga), 30, 7));
    const std::string listado = Listado();
    EXPECT_NE(listado.find("*** COMPROBACION EN SITUACION PERSISTENTE (SIN FUEGO) ***"), std::string::npos);
    EXPECT_NE(listado.find("*** COMPROBACION A FUEGO ***"), std::string::npos);
    ASSERT_EQ(frio.size(), 22u);
    ASSERT_EQ(conFuego.size(), frio.size());
    EXPECT_EQ(conFuego[0], 1);  // the beam
    int aFuego = 0, enFrio = 0;
    for (size_t k = 1; k < frio.size(); ++k) {
        EXPECT_GE(conFuego[k], frio[k]) << "estaci\xF3n " << k - 1;
        (conFuego[k] > frio[k] ? aFuego : enFrio) += 1;
    }
    EXPECT_GT(aFuego, 0);
    EXPECT_GT(enFrio, 0);
}

// Modes 1 and 2: the data check asks no steel class of a timber bar.
// The member check of the code in force hands a timber bar to the same entry
// point; here it is called on the work files the engine left.
TEST_F(PorticoMaderaE2E, ModoCTELlegaALaComprobacionDeMadera) {
    // The end forces stay for the check run again here.
    setenv(kVariableConservaCopias, "1", 1);
    const e2e::Salida s = Calcula("portico.kse", PorticoMadera(1));
    unsetenv(kVariableConservaCopias);
    EXPECT_EQ(s.Todo().find("no clasificado"), std::string::npos) << s.Todo();
    EXPECT_EQ(s.Todo().find("no es un perfil en doble T"), std::string::npos) << s.Todo();
    ASSERT_TRUE(fs::exists(programa / "PROYEC20" / "BARRAS.20")) << s.Todo() << Contenido();
    // The code mode's member check ran: its stage is shown to the user by what it does.
    EXPECT_NE(s.Todo().find(plataforma::AUtf8("Comprobación de barras")), std::string::npos) << s.Todo() << Contenido();

    plataforma::FijaSeparadorDecimal('.');
    FerriscaDLL8::FijaRuta(FERRISCA_DLL8);
    FerriscaDLL8::FijaModoConsola(true);
    ContextoTrabajo c;
    FERRISWIN::LEEDISPBBB(c);
    FERRISWIN::LeePornumBBB(c);
    c.FijaExtensionPortico(c.numeroPortico);
    COMMESUP::LEEDATOS1(c);
    const DatosGenerales& g = c.generales;
    const int H = g.HipotesisMaxima(), n0 = g.Barras();
    ASSERT_EQ(n0, 3);
    TablaCombinaciones tabla{};
    const int T = Tradpor2::LeecombiCalculo(c, tabla);
    ASSERT_GT(T, 0);
    ASSERT_EQ(g.CLASEDESERVICIO, 1);
    // kmod from the user's combinations: permanent only, then with wind (short-term).
    const ComseMAD::FactoresCombinacion f = ComseMAD::FactoresCombinaciones(c, false);
    ASSERT_EQ(f.kmod.size(), static_cast<size_t>(T));
    EXPECT_FLOAT_EQ(f.kmod[0], 0.9f);
    EXPECT_EQ(f.duracion[1], 4);
    TablaMateriales materiales;
    const int16_t cuantos = MENU1::LeeMateriales(c, false, materiales);
    std::vector<RegistroCargaBarra> cargas;
    const int32_t ultima = Tradpor2::Leecarba1(c, cargas);
    TablaEsfuerzosTransversales transversales;
    for (auto& v : transversales) v.assign(3 * static_cast<size_t>(n0), 0.0f);
    FERRISWIN::LEEESFTRNPG(c, transversales);

    ComseMAD::DatosMadera d;
    d.T = T;
    d.kmod = f.kmod;
    d.duracion = f.duracion;
    d.modoCalculo = g.MODOCALCULO;
    d.listaCabecera = false;
    IMPRESWI::EntornoListado e;
    e.carpetaPrograma = programa;
    e.extensionPortico = ".20";
    IMPRESWI::FijaEntorno(e);
    int16_t impresora = 0;
    IMPRESWI::AbreImpresora("", "w", impresora);
    ComseMAD::PaginaListado p;
    std::vector<std::string> fuera;
    for (int16_t j = 0; j < n0; ++j) {
        ComseMAD::BarraMadera x;
        x.barra = j;
        COMMESUP::Leebarra(c, j, x.b);
        x.material = materiales[static_cast<size_t>(CALCULO::BuscaMaterial(static_cast<int16_t>(x.b.MATERIAL.CODIGOMATERIAL),
                                                                           cuantos, materiales, g.NUMERODETABLADEMATERIALGENERAL))];
        ASSERT_EQ(x.material.TIPOMATERIAL, 2);
        EsfuerzosExtremos extremos(ColumnasPorHipotesis(H));
        COMPSEC2::Leesfuescompsec(c, j, x.b, H, transversales, extremos);
        LeyesEsfuerzos porHipotesis(ColumnasPorHipotesis(H)), F(kColumnasCombinacion);
        ENVOLPAN::Envolesfues(j, x.b.LONGITUD, H, ultima, cargas, porHipotesis, extremos, nullptr);
        ENVOLPAN::Combenvol(tabla, H, T, porHipotesis, F);
        x.leyes = &F;
        const ComseMAD::ResultadoMadera r = ComseMAD::Comsemad(c, d, x, p, fuera);
        ASSERT_TRUE(r.comprobada);
        EXPECT_GT(r.aprovechamiento, 0.01f) << j;
        EXPECT_LT(r.aprovechamiento, 1.0f) << j;
        const InfoBarra& info = x.info;
        EXPECT_NE(info.LineaCabecera.find("Material: Madera GL24h"), std::string::npos) << info.LineaCabecera;
        EXPECT_NE(info.LineasMadera[2].find("Cortante"), std::string::npos);
    }
    IMPRESWI::CierraImpresora();
    EXPECT_TRUE(fuera.empty());
}

// An apex zone at the beam's end node 2 (double-tapered, α = 10°, V = 0.5 m³) on a beam of
// constant depth: the apex factors are listed; without its volume the data check refuses it.
TEST_F(PorticoMaderaE2E, ZonaDeVerticeEnUnExtremoYSuVolumen) {
    const std::string vertice = "   TIPOVERTICEMADERA,1\r\n   NUDOVERTICEMADERA,2\r\n   ANGULOVERTICEMADERA,10\r\n";
    e2e::Salida s = Calcula("portico.kse", PorticoMadera(0, vertice + "   VOLUMENVERTICEMADERA,0.5\r\n"));
    EXPECT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << Contenido();
    EXPECT_EQ(Lineas(Trabajo("SINGUTENSIONES")), 1u) << s.Todo();
    const std::string singular = Capitulo(Listado(), "COMPROBACIONES SINGULARES", "\f");
    EXPECT_NE(singular.find("COEFICIENTES E INDICE DE FLEXION Y DE TENSION PERPENDICULAR EN EL VERTICE"), std::string::npos)
        << singular;
    EXPECT_NE(singular.find("kl   - en el nudo, 2 = 1.41"), std::string::npos) << singular;
    EXPECT_NE(singular.find("= 1.4x(.01/0.50)^0.2 = 0.64"), std::string::npos) << singular;
    EXPECT_EQ(singular.find("I. paral."), std::string::npos);  // constant depth: no tapered edges
    // No radius: kr is 1 and named plainly before kl.
    EXPECT_NE(singular.find("Coeficiente de curvatura kr =1.000\nCoeficiente de vertice - kl"), std::string::npos) << singular;

    // The apex bending line prints the terms of EN 1995-1-1 (6.41) at the apex
    // (station 20): N/A/(kr x kc,z x fc,0,d), then kl x Mz/Wz/(fm,d x kr). By
    // hand: kl = 1 + 1.4·tan 10° + 5.4·tan² 10° = 1.4148 (hap/r = 0, 6.43);
    // Wz = 16·50²/6 = 6666 cm³; fm,d = kmod·kh·fm,k/γM with kh = (600/500)^0.1
    // = 1.0184 for glued laminated timber, fm,k 240, γM 1.25; and the index is
    // the sum of the printed terms.
    const std::regex flexion(R"(I\.Flex\. = (-?[0-9]+)/([0-9]+)/\(1\.00x(?:([0-9.]+)x)?([0-9]+)\) \+ ([0-9.]+)x([0-9]+)/([0-9]+)/\(([0-9]+) x 1\.00\) =\n        = ([0-9.]+)      Comb\.[1-4]; Secc\.: 20\n \n)");
    std::smatch f;
    ASSERT_TRUE(std::regex_search(singular, f, flexion)) << singular;
    EXPECT_EQ(f[5], "1.41");
    EXPECT_EQ(f[7], "6666");
    bool fmDeUnaClase = false;
    for (double kmod : {0.6, 0.7, 0.8, 0.9, 1.1})
        fmDeUnaClase = fmDeUnaClase || std::fabs(std::stod(f[8]) - kmod * 1.0184 * 240 / 1.25) < 0.6;
    EXPECT_TRUE(fmDeUnaClase) << f[0];
    const double axil = std::fabs(std::stod(f[1])) / std::stod(f[2]) / ((f[3].matched ? std::stod(f[3]) : 1) * std::stod(f[4]));
    const double flector = 1.4148 * std::stod(f[6]) / std::stod(f[7]) / std::stod(f[8]);
    EXPECT_NEAR(std::stod(f[9]), axil + flector, 0.005 + 0.005 * (axil + flector)) << f[0];

    // The perpendicular-stress lines print their formula: kp x |100000·Map| / Wz /
    // strength (kdis·kvol·ft,90,d in tension, fc,90,d in compression), in tension
    // plus τd/fv,d, and the ratio those numbers give. kp = 0.2·tan 10° = 0.0353
    // (no radius: h/r = 0); the strengths are kmod·fk/1.25 of one of the duration
    // classes, ft,90,k 4 and fc,90,k 27 kp/cm², kdis·kvol = 1.4·(0.01/0.5)^0.2 = 0.6402.
    const std::regex linea(R"(I\. (Tracperp|Compperp) = ([0-9.]+)x([0-9]+)/([0-9]+)/([0-9.]+)(?: \+ ([0-9.]+)/([0-9.]+))? = (-?[0-9.]+) ;)");
    int perpendiculares = 0;
    for (std::sregex_iterator i(singular.begin(), singular.end(), linea), fin; i != fin; ++i) {
        const std::smatch& m = *i;
        ++perpendiculares;
        const bool traccion = m[1] == "Tracperp";
        EXPECT_NEAR(std::stod(m[2]), 0.2 * std::tan(10 * 3.14159265358979 / 180), 0.00006) << m[0];
        const double resistencia = std::stod(m[5]), fk = traccion ? 4 * 0.6402 : 27;
        bool deUnaClase = false;
        for (double kmod : {0.6, 0.7, 0.8, 0.9, 1.1}) deUnaClase = deUnaClase || std::fabs(resistencia - kmod * fk / 1.25) < 0.006;
        EXPECT_TRUE(deUnaClase) << m[0];
        double razon = std::stod(m[2]) * std::stod(m[3]) / std::stod(m[4]) / resistencia;
        if (m[6].matched) razon += std::stod(m[6]) / std::stod(m[7]);
        EXPECT_NEAR(std::fabs(std::stod(m[8])), razon, 0.01 + 0.002 * razon) << m[0];
    }
    EXPECT_GE(perpendiculares, 1) << singular;

    // The results keep, for the colours and the end-of-run line, what this block lists:
    // no tapered edge on a constant depth, the apex indices at the apex (node 2, the
    // beam's station 20), the largest of "I.Flex." and the perpendicular ones.
    double vertice20 = 0;
    const std::regex indice(R"(\n        = ([0-9.]+)      Comb\.|I\. (?:Tracperp|Compperp) = .* = (-?[0-9.]+) ;)");
    for (std::sregex_iterator i(singular.begin(), singular.end(), indice), fin; i != fin; ++i)
        vertice20 = std::max(vertice20, std::fabs(std::stod((*i)[1].matched ? (*i)[1].str() : (*i)[2].str())));
    std::vector<double> v;
    {
        std::istringstream campos(Trabajo("SINGUTENSIONES"));
        for (std::string campo; std::getline(campos, campo, ';');) v.push_back(std::stod(campo));
    }
    ASSERT_EQ(v.size(), 22u);
    for (size_t k = 1; k < 21; ++k) EXPECT_EQ(v[k], 0) << "estaci\xF3n " << k - 1;
    EXPECT_NEAR(v[21], vertice20, 0.006) << singular;

    s = Calcula("portico.kse", PorticoMadera(0, vertice));
    EXPECT_NE(s.estado, 0);
    EXPECT_NE(Contenido().find("La barra 1 tiene zona de v\xE9rtice pero no ha definido su volumen"), std::string::npos)
        << Contenido();
}
