// A spatial building through the real engine with "/3D": the data check, the
// analysis stages and the envelopes in first order and, in a CTE mode,
// through the second-order loop, with the spatial listings; in first order
// the chain goes on through the member checks to its end.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>
#include <string>

namespace {

namespace fs = std::filesystem;
using TablaReacciones = std::array<std::array<float, 41>, 6>;

std::string Edificio(int modo) { return e2e::EdificioEspacial(modo); }

// A cantilever column 4 m high of eight IPE 300 bars (series 12, size 10:
// Iy = 8356 cm⁴, E = 2.1e6 kp/cm²), bent about its strong axis by H along X at
// its top and compressed by P; one load case, one combination. `modo` 0 is the
// first-order copy that the main program leaves beside a second-order model.
std::string Columna(int modo, double P, double H) {
    constexpr int kBarras = 8;
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Columna"}, {"ESTRUCTURAESPACIAL", "1"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "1"}, {"N0", std::to_string(kBarras)},
                          {"N1", std::to_string(kBarras + 1)}, {"CC6", "1"}, {"PESOPROPIO", "0"},
                          {"MODOCALCULO", std::to_string(modo)}, {"NUMERODETABLADEMATERIALGENERAL", "1"},
                          {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"}, {"FECHAMES", "2"}, {"FECHAANO", "2024"},
                          {"ES4", "SSSSSSSSSSSSSSSNNN"}});
    m.DatosDiseno();
    for (int i = 0; i <= kBarras; ++i)
        m.Bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", "0"}, {"Y", std::to_string(4.0 * i / kBarras)},
                          {"Z", "0"}, {"TIPOCOACCION", i == 0 ? "111111" : "0"}});
    for (int i = 0; i < kBarras; ++i)
        m.Bloque("BARRA", {{"NUMERO", std::to_string(i)}, {"MENOR", std::to_string(i)}, {"MAYOR", std::to_string(i + 1)},
                           {"ANULA", "0"}, {"CLASE", "1"}, {"TIPO", "12"}, {"TAMANO", "10"}, {"PEX", "1"}, {"PEY", "1"},
                           {"CODIGOMATERIAL", "1"}, {"ARTICULACION", "0"}, {"BETA", "0"}});
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                {"CATEGORIA", "1"}});
    m.Bloque(modo == 0 ? "COMBINACIONHIPOTESIS" : "COMBINACIONSEGUNDOORDEN",
             {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", "1"}});
    m.Bloque("CARGANUDO", {{"NUDO", std::to_string(kBarras)}, {"HIPOTESIS", "0"}, {"CX", std::to_string(H)},
                           {"CY", std::to_string(-P)}, {"CZ", "0"}, {"MOMENTOX", "0"}, {"MOMENTOY", "0"},
                           {"MOMENTOZ", "0"}});
    return m.Texto();
}

class EspacialE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(e2e::kAceroS275);
    }
    // "/fichero" with "/3D" on the user's file holding `modelo`.
    e2e::Salida Calcula3D(const std::string& modelo, int sistemaUnidades = 0) {
        const fs::path f = Usuario("edificio.kse");
        pruebas::EscribeBytes(f, modelo);
        return Lignova({"/fichero", f.string(), "/3D", "/SistemaUnidades=" + std::to_string(sistemaUnidades)});
    }
    // The chain ran to its end, past the six listing stages and the member
    // checks: chapters I to X of the listing, up to the member checks' chapter.
    std::string EsperaFin(const e2e::Salida& s) {
        EXPECT_EQ(s.estado, 0) << s.Todo() << Contenido();
        EnvolventesDeOchoBarras("20");
        const std::string listado = pruebas::LeeBytes(programa / "RESULTAD.20");
        const size_t xi = listado.find("COMPROBACION DE TENSIONES");
        EXPECT_NE(xi, std::string::npos);
        const size_t pagina = xi == std::string::npos ? xi : listado.rfind("XI -1", xi);
        return pagina == std::string::npos ? listado : listado.substr(0, listado.rfind('\n', pagina) + 1);
    }
    // The envelope stage ran for the 8 bars of frame `portico`: the axial
    // envelope stays with the frame's results; the other five only reach the
    // listing and never the disk.
    void EnvolventesDeOchoBarras(const char* portico) const {
        EXPECT_EQ(fs::file_size(programa / "PROYEC20" / (std::string("AXILES.") + portico)), 8u * 168);
        for (const char* f : {"CORTA1Y", "CORTA1Z", "TORSORX", "MOMEN1Y", "MOMEN1Z"})
            EXPECT_FALSE(fs::exists(programa / "PROYEC20" / (std::string(f) + "." + portico))) << f;
    }
    // The support reactions written for the base plates: [node][component][slot].
    std::vector<TablaReacciones> Reacciones(const char* portico = "20") const {
        return Tablas(programa / "TEMP" / (std::string("FUAPO1.") + portico));
    }
    // The node displacements a frame's analysis left: [node][component][slot].
    std::vector<TablaReacciones> Desplazamientos(const char* portico) const {
        return Tablas(programa / "PROYEC20" / (std::string("CARNU11.") + portico));
    }
    static std::vector<TablaReacciones> Tablas(const fs::path& f) {
        const std::string b = pruebas::LeeBytes(f);
        std::vector<TablaReacciones> r(b.size() / sizeof(TablaReacciones));
        std::memcpy(r.data(), b.data(), r.size() * sizeof(TablaReacciones));
        return r;
    }
};

fs::path Referencia(const std::string& nombre) {
    return fs::path(FUENTES_LIGNOVA) / "engine" / "listings" / "tests" / "data" / nombre;
}

}  // namespace

// Chapters I to X of the building in the first-order mode, tonnes.
TEST_F(EspacialE2E, PrimerOrdenListaCapitulosIaX) {
    const std::string listado = EsperaFin(Calcula3D(Edificio(0)));
    for (const char* capitulo : {"DATOS GENERALES", "CARACTERISTICAS DE NUDOS", "CARACTERISTICAS DE BARRAS",
                                 "CARGAS DE NUDOS", "CARGAS EN BARRAS", "COMBINACION DE HIPOTESIS",
                                 "DESPLAZ. NUDOS", "ESFUERZOS EN EXTREMOS DE BARRA (t,mt)", "REACCIONES (t,mt)",
                                 "TODOS LOS NUDOS LIBRES ESTAN EQUILIBRADOS", "ENVOLVENTES (t,mt)"})
        EXPECT_NE(listado.find(capitulo), std::string::npos) << capitulo;
    e2e::ComparaConReferencia(Referencia("e2e_edificio_modo0_t.rtd"), listado);
}

// The reactions of the four bases balance the applied loads in every load case:
// case 1, 1 t/m on 14 m of beams (14 t down along -Y) and 0.5 t along +Z at
// node 6; case 2, 0.5 t along +X at node 6.
TEST_F(EspacialE2E, ReaccionesEquilibranLasCargas) {
    EsperaFin(Calcula3D(Edificio(0)));
    const std::vector<TablaReacciones> r = Reacciones();
    ASSERT_EQ(r.size(), 8u);
    const double esperado[2][3] = {{0, 14, -0.5}, {-0.5, 0, 0}};
    for (int h = 0; h < 2; ++h)
        for (int k = 0; k < 3; ++k) {
            double suma = 0;
            for (int n = 0; n < 4; ++n) suma += r[n][k][h];
            EXPECT_NEAR(suma, esperado[h][k], 1e-3) << "caso " << h + 1 << " componente " << k;
        }
}

// SI units: the forces are printed times 10 under "kN" (0.5 t of node load as 5.000).
TEST_F(EspacialE2E, SistemaInternacionalEnKN) {
    const std::string listado = EsperaFin(Calcula3D(Edificio(0), 1));
    EXPECT_NE(listado.find("REACCIONES (kN,mkN)"), std::string::npos);
    EXPECT_NE(listado.find("Cp.Z(kN)"), std::string::npos);
    e2e::ComparaConReferencia(Referencia("e2e_edificio_modo0_kN.rtd"), listado);
}

// The second-order chain lists the first-order copy (frame 19) before its loop,
// and goes through the loop on to the second-order member checks.
TEST_F(EspacialE2E, SegundoOrdenListaLaCopiaDePrimerOrden) {
    pruebas::EscribeBytes(Usuario("edificio.FFF"), Edificio(0));
    // An earlier run's plain listing in the program folder never reaches this structure's.
    pruebas::EscribeBytes(programa / "RESULTAD.20", "LISTADO DE OTRA ESTRUCTURA\r\n");
    const e2e::Salida s = Calcula3D(Edificio(2));
    EXPECT_TRUE(e2e::TerminaOParaEn(s, "COSMET")) << Contenido();
    const std::string texto = pruebas::LeeBytes(Usuario("edificio.rtd"));
    EXPECT_EQ(texto.find("LISTADO DE OTRA ESTRUCTURA"), std::string::npos);
    EXPECT_EQ(texto.rfind(pruebas::LeeBytes(programa / "RESULTAD.19"), 0), 0u);  // the copy's data listings first
    EXPECT_TRUE(e2e::TerminaOParaEn(s, "COSMETSEGUNDOORDEN")) << Contenido();
    EnvolventesDeOchoBarras("20");
    // Every combination of the loop settled: its reactions balance its loads
    // (1.35 t/m and 0.8 t/m on 14 m of beams down).
    const std::vector<TablaReacciones> r = Reacciones();
    ASSERT_EQ(r.size(), 8u);
    const double vertical[2] = {1.35 * 14, 0.8 * 14};
    for (int k = 0; k < 2; ++k) {
        double suma = 0;
        for (int n = 0; n < 4; ++n) suma += r[n][1][k];
        EXPECT_NEAR(suma, vertical[k], 1e-3) << "combinacion " << k + 1;
    }
    EXPECT_EQ(s.errores.find("La etapa LISMET"), std::string::npos) << s.errores;
    const std::string copia = pruebas::LeeBytes(programa / "RESULTAD.19");
    EXPECT_NE(copia.find("CARACTERISTICAS DE BARRAS"), std::string::npos) << s.Todo() << Contenido();
    EXPECT_NE(copia.find("COMBINACION DE HIPOTESIS"), std::string::npos);
}

// The sway of a compressed cantilever grows by 1/(1 − P/Pcr), Pcr = π²EI/(2L)²
// (the exact amplification 3(tan u − u)/u³, u = L√(P/EI), is 0.7 % above it at
// P = 0.2 Pcr); the first-order copy keeps HL³/3EI, and the base moment of the
// second-order pass holds P times the sway on top of H·L.
TEST_F(EspacialE2E, SegundoOrdenAmplificaElDesplomeDeUnaColumna) {
    constexpr double kPi = 3.14159265358979, L = 4, H = 2, EI = 2.1e7 * 8356e-8;  // m, t, t·m²
    const double Pcr = kPi * kPi * EI / (4 * L * L), P = 0.2 * Pcr;
    pruebas::EscribeBytes(Usuario("edificio.FFF"), Columna(0, P, H));
    const e2e::Salida s = Calcula3D(Columna(2, P, H));
    ASSERT_TRUE(e2e::TerminaOParaEn(s, "COSMETSEGUNDOORDEN")) << Contenido();

    const std::vector<TablaReacciones> d1 = Desplazamientos("19"), d2 = Desplazamientos("20");
    ASSERT_EQ(d1.size(), 9u);
    ASSERT_EQ(d2.size(), 9u);
    const double primerOrden = H * L * L * L / (3 * EI);
    EXPECT_NEAR(d1[8][0][0], primerOrden, 0.005 * primerOrden);
    EXPECT_GT(d2[8][0][0], d1[8][0][0]);
    const double amplificacion = 1 / (1 - P / Pcr);
    EXPECT_NEAR(d2[8][0][0] / d1[8][0][0], amplificacion, 0.02 * amplificacion);
    // The axial shortening stays a first-order quantity.
    EXPECT_NEAR(d2[8][1][0], d1[8][1][0], 0.15 * std::fabs(d1[8][1][0]));

    // Base moment about Z: H·L in the copy; H·L + P·Δ (Δ of the geometry the last pass stood on) in second order.
    const double M1 = Reacciones("19")[0][5][0], M2 = Reacciones("20")[0][5][0];
    EXPECT_NEAR(std::fabs(M1), H * L, 1e-3 * H * L);
    EXPECT_GT(std::fabs(M2), std::fabs(M1));
    EXPECT_NEAR(std::fabs(M2), H * L + P * d2[8][0][0], 0.02 * P * d2[8][0][0]);
}

// A spatial bar that asks the program to choose its buckling across the plane stops the
// calculation in every mode, as the choice in the plane does: the program chooses no
// buckling length in space, and the factor left behind would check the column without it.
TEST_F(EspacialE2E, BarraQuePideElegirElPandeoTransversalNoSeCalcula) {
    for (int modo : {0, 1})
        for (const char* pey : {"0", "1.5"}) {
            SCOPED_TRACE(std::to_string(modo) + " PEY " + pey);
            const std::string modelo = e2e::PidePandeoTransversal(Edificio(modo), 1, pey);
            const e2e::Salida s = Calcula3D(modelo);
            EXPECT_EQ(s.estado, 1) << s.Todo();
            EXPECT_NE(Trabajo("ErroresTradpor.txt").find(" Para la barra: 1 el programa no puede determinar la longitud de pandeo."),
                      std::string::npos)
                << s.Todo() << Contenido();
            EXPECT_EQ(pruebas::LeeBytes(Usuario("edificio.kse")), modelo);
            EXPECT_FALSE(fs::exists(Usuario("edificio.RFI")));
        }
}
