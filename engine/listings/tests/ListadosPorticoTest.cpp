// The results listing stages of a plane frame on a two-bay portal whose
// analysis files are written here by hand: an equilibrium solution that the
// reactions can be checked against (the loads go down the columns; the wind
// on the left column is carried by it as a cantilever).
#include "engine/shell/tests/DisposicionPrueba.h"
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/listings/EtapasListados.h"
#include "engine/listings/FUAPORW.h"
#include "engine/listings/IMPENVOW.h"
#include "engine/listings/IMPREPOW.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/listings/LISPOR1W.h"
#include "engine/listings/LISPOR2W.h"
#include "engine/listings/LISPOR3W.h"
#include "engine/listings/LISPOR4W.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/shell/ConfiguracionSalida.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/comun/PROVIS.h"
#include "engine/comun/SIMPLIF.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace motor;


// Nodes: x, y (m), restraint code. 0, 3 fixed, 5 pinned; 1, 2, 4 free.
struct Nudo {
    double x, y;
    int codigo;
};
constexpr Nudo kNudos[] = {{0, 0, 111}, {0, 4, 0}, {6, 4, 0}, {6, 0, 111}, {12, 4, 0}, {12, 0, 110}};
// Bars: lower and higher node; cosine and sine from the lower to the higher node.
struct Barra {
    int16_t menor, mayor;
    double cos, sen, longitud;
};
constexpr Barra kBarras[] = {{0, 1, 0, 1, 4}, {1, 2, 1, 0, 6}, {2, 3, 0, -1, 4}, {2, 4, 1, 0, 6}, {4, 5, 0, -1, 4}};
// End forces per hypothesis and bar (N1, V1, M1, N2, V2, M2, t and m·t).
// Hypothesis 1: 2, 4 and 2 t down at nodes 1, 2, 4, carried by the columns.
// Hypothesis 2: 1 t to +X at node 1, the left column as a cantilever.
const RegistroEsfuerzosBarra kEsfuerzos[2][5] = {
    {{2, 0, 0, 2, 0, 0}, {}, {4, 0, 0, 4, 0, 0}, {}, {2, 0, 0, 2, 0, 0}},
    {{0, 1, 4, 0, 1, 0}, {}, {}, {}, {}},
};
// Node loads per hypothesis: node, X, Y, moment.
struct CargaNudo {
    int nudo;
    float x, y, m;
};
const std::vector<CargaNudo> kCargas[2] = {{{1, 0, -2, 0}, {2, 0, -4, 0}, {4, 0, -2, 0}}, {{1, 1, 0, 0}}};
// Combinations: coefficients of hypotheses 1 and 2.
constexpr float kCombinaciones[2][2] = {{1.35f, 1.5f}, {0.8f, 1.5f}};

// Shows control characters so that a failed comparison of listing bytes reads.
std::string Visible(const std::string& s) {
    std::string r;
    for (unsigned char ch : s) {
        if (ch == '\r') r += "\\r";
        else if (ch == '\n') r += "\\n\n";
        else if (ch == '\f') r += "\\f";
        else r += static_cast<char>(ch);
    }
    return r;
}

class PorticoDosVanos : public ::testing::Test {
protected:
    void SetUp() override {
        FerriscaDLL8::FijaRuta(FERRISCA_DLL8);
        FerriscaDLL8::FijaModoConsola(true);
        plataforma::FijaSeparadorDecimal('.');
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        carpeta = (pruebas::CarpetaTemporal() / info->name()).string() + "/";
        fs::remove_all(carpeta);
        for (const char* sub : {"TABLAS", "TEMP", "PROYEC20"}) fs::create_directories(carpeta + sub);
        fs::remove(pruebas::CarpetaTemporal() / "registro");
        pruebas_motor::GrabaDisposicionPrueba(carpeta, "20");
        FERRISWIN::LEEDISPBBB(c);
        c.FijaExtensionPortico(20);
    }
    void TearDown() override { IMPRESWI::CierraImpresora(); }

    // The frame's data and analysis files; `modo` 0 (hypotheses) or 1 (CTE: the cases are the combinations).
    void Escribe(int modo, int sistema, const std::string& opciones) {
        DatosGenerales& g = c.generales;
        g = DatosGenerales{};
        g.N0 = 5;
        g.N1 = 6;
        g.H6 = 2;
        g.T7 = 2;
        g.MODOCALCULO = static_cast<int16_t>(modo);
        g.ES[1] = "Portico de dos vanos";
        g.ES[3] = opciones;
        g.FECHADIA = 1;
        g.FECHAMES = 2;
        g.FECHAANO = 2024;
        COMMESUP::GrabaDatos1(c);
        EscritorTexto titulo;
        titulo.Texto("Nave de ensayo").FinLinea();
        titulo.Guarda(c.Ruta(FicheroTrabajo::TITULO), {"prueba"});
        pruebas::EscribeBytes(c.carpetaTablas + FicheroTrazel2(), MENU1::TextoTrazelCFG(ConfiguracionSalida{}));
        c.sistemaUnidades = static_cast<int16_t>(sistema);

        TablasNudos nudos;
        for (const Nudo& n : kNudos) {
            nudos.coordenadas.insert(nudos.coordenadas.end(), {n.x, n.y, static_cast<double>(n.codigo)});
            nudos.muelles.push_back({});
        }
        FERRISWIN::Grabanudos1(c, nudos);
        for (int b = 0; b < 5; ++b) {
            RegistroBarra r;
            r.NUMERO = static_cast<int16_t>(b);
            r.MENOR = kBarras[b].menor;
            r.MAYOR = kBarras[b].mayor;
            r.COSENO = kBarras[b].cos;
            r.SENO = kBarras[b].sen;
            r.LONGITUD = kBarras[b].longitud;
            r.CLASE = b % 2 == 0 ? 1 : 2;
            r.TIPO = 12;
            r.TAMANO = 10;
            COMMESUP::Grababarra(c, static_cast<int16_t>(b), r);
            if (modo != 0)
                for (int k = 0; k < 2; ++k)
                    EscribeBloque(c.Ruta(FicheroTrabajo::BARRASNumerado, k), posicion::Barra(b), binario::Bytes(r).append(2, '\0'), {"prueba"});
        }
        SIMPLIF::TablaHipotesis h{};
        h[1] = {1, 1, 1, "Peso propio"};
        h[2] = {1, 4, 12, "Viento"};
        SIMPLIF::GrabaHipote(c, h);
        TablaCombinaciones t;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) t.COEFICIENTES[i][j] = kCombinaciones[j][i];
        COMMESUP::Grabacombi1(c, 2, t);

        // Node loads of the hypotheses (CARGASNUDOS) and, in CTE mode, of the combinations (NUDCA).
        std::vector<RegistroCargasNudo> cargas(6), combinadas(6);
        for (int h2 = 0; h2 < 2; ++h2)
            for (const CargaNudo& q : kCargas[h2]) {
                cargas[q.nudo].CARGAS[0][h2] = q.x;
                cargas[q.nudo].CARGAS[1][h2] = q.y;
                cargas[q.nudo].CARGAS[5][h2] = q.m;
            }
        for (int n = 0; n < 6; ++n) {
            cargas[n].NUDO = combinadas[n].NUDO = static_cast<int16_t>(n);
            for (int j = 0; j < 2; ++j)
                for (int comp : {0, 1, 5})
                    combinadas[n].CARGAS[comp][j] =
                        kCombinaciones[j][0] * cargas[n].CARGAS[comp][0] + kCombinaciones[j][1] * cargas[n].CARGAS[comp][1];
        }
        COMMESUP::GRABANUDCA1(c, cargas);
        if (modo != 0)
            for (int n = 0; n < 6; ++n)
                GrabaRegistro(c.Ruta(FicheroTrabajo::NUDCA), posicion::Registro(n + 1, kLargoCargasNudo), combinadas[n], {"prueba"});

        // End forces: per hypothesis in mode 0 (ESFUE1.-1 and ESFUE1), per combination otherwise.
        for (int b = 0; b < 5; ++b)
            for (int k = 0; k < 2; ++k) {
                RegistroEsfuerzosBarra x{};
                for (int i = 0; i < 6; ++i)
                    x[i] = modo == 0 ? kEsfuerzos[k][b][i]
                                     : kCombinaciones[k][0] * kEsfuerzos[0][b][i] + kCombinaciones[k][1] * kEsfuerzos[1][b][i];
                COMUNPOM::GrabaEsfuerzos(c.Ruta(FicheroTrabajo::ESFUE1), 2 * b + k + 1, x, {"prueba"});
                if (modo == 0) COMUNPOM::GrabaEsfuerzos(c.Ruta(FicheroTrabajo::ESFUE1Base), 2 * b + k + 1, x, {"prueba"});
            }

        // Displacements (m, rad): the wind sways the top of the left column.
        std::vector<std::array<double, 2>> d(18, {0, 0});
        d[3 * 1 + 0] = {0.0001, 0.0125};
        d[3 * 1 + 1] = {-0.0002, 0};
        d[3 * 1 + 2] = {0, -0.0031};
        d[3 * 2 + 1] = {-0.0004, 0};
        d[3 * 4 + 1] = {-0.0002, 0};
        if (modo == 0) {
            EscritorTexto w;
            w.Entero(2).FinLinea();  // the count of load cases
            for (const auto& v : d) w.Numero(v[0]).FinLinea().Numero(v[1]).FinLinea();
            w.Guarda(c.Ruta(FicheroTrabajo::DESPNUDO), {"prueba"});
        } else {
            Tradpor2::TablaDesplazamientos u;
            for (int k = 0; k < 2; ++k) {
                for (const auto& v : d) u[k].push_back(kCombinaciones[k][0] * v[0] + kCombinaciones[k][1] * v[1]);
                Tradpor2::GrabaDesplazamientos1Calculo(c, u, k);
            }
        }

        // Envelopes of the columns and beams: a linear moment on the left column.
        for (int b = 0; b < 5; ++b) {
            std::array<float, 42> m{}, q{}, a{};
            for (int s = 0; s < 21; ++s) {
                const float M = b == 0 ? 4.0f * (1 - s / 20.0f) : 0;
                m[s] = std::min(0.0f, -M);
                m[21 + s] = M;
                q[21 + s] = b == 0 ? 1 : 0;
                a[s] = b % 2 == 0 ? -kEsfuerzos[0][b][0] : 0;
            }
            GrabaReales(c.Ruta(FicheroTrabajo::MOMEN1), posicion::Registro(b + 1, 168), m, {"prueba"});
            GrabaReales(c.Ruta(FicheroTrabajo::CORTA1), posicion::Registro(b + 1, 168), q, {"prueba"});
            GrabaReales(c.Ruta(FicheroTrabajo::AXILES), posicion::Registro(b + 1, 168), a, {"prueba"});
        }
        // The listing files exist before the results stages append to them.
        int16_t impresora = 0;
        IMPRESWI::EntornoListado e;
        e.carpetaPrograma = carpeta;
        e.extensionPortico = c.extension;
        IMPRESWI::FijaEntorno(e);
        IMPRESWI::AbreImpresora("LPT1:", "w", impresora);
        IMPRESWI::CierraImpresora();
    }

    // The data of the data listings: bar loads, a temperature, footings, building data, a deflection limit.
    void EscribeDatos() {
        std::vector<RegistroCargaBarra> q(2);
        q[0] = {1, 0, 1, -0.5f, 0, 0, 0};  // 0.5 t/m down on the left beam, hypothesis 1
        q[1] = {3, 0, 1, -0.5f, 0, 0, 0};
        COMMESUP::GrabaCarba1(c, 1, q);
        c.generales.N7 = 1;
        c.generales.PESOPROPIO = 1;
        COMMESUP::GrabaDatos1(c);
        COMMESUP::TextosZapata z;
        const char* valores[] = {"250", "1.5", "5100", "1.15", "2", ".5", "1.6", "1.5", "1.5",
                                 "6", "60", ".9", "1.2", "1.1", "1.3", "0"};
        for (size_t k = 0; k < 16; ++k) z[k] = valores[k];
        COMMESUP::GrabaZapata(c, z);
        std::vector<RegistroPlacaZapata> p(3);
        for (int k = 0; k < 3; ++k) {
            p[k].NUDO = static_cast<float>(k == 0 ? 0 : k == 1 ? 3 : 5);
            p[k].OPCIONPLACAZAPATA = k == 2 ? 0 : 1;
            p[k].GRUPOZAPATA = static_cast<float>(k + 1);
            p[k].RELACIONLARGOANCHOZAPATA = 1.0f / 3;
            p[k].ALTURAMINIMAZAPATA = 0.6f;
            p[k].HTIERRA = 0.5f;
            p[k].P1 = 1.5f;
        }
        COMMESUP::GrabaDatosPLACAZAPATA(c, 3, p);
        // NAVTIP as the import writes it: the roof weight (t/m²), then the hall texts.
        SIMPLIF::TextosNave nave;
        const char* textos[] = {"12", "1.5", "5", "200", "0", "6", "6.5", "8", "5", "12", "0.05", "600", "W", "N", "S", "T", "N"};
        std::copy(std::begin(textos), std::end(textos), nave.begin());
        SIMPLIF::GrabaNAVTIP(c, 0.05f, nave);
        std::vector<FlechaNudoLibre> f(3);
        f[0] = {2, 20, 0, 0, 1, 2, 1, 4, 0};
        f[1] = f[0];  // the same limit again: one row
        f[2] = {2, 30, 0, 0, 2, 2, 1, 4, 0};
        COMUNPOM::GrabaFlechasNudosLibres(c, 3, f);
    }
    std::vector<std::string> CadenaDatos() {
        return {LISPOR1W::LISPORM1(c), LISPOR2W::LISPORM2(c), LISPOR3W::LISPORM3(c), LISPOR4W::LISPORM4(c)};
    }

    // The three results stages in their order; the names they hand on.
    std::vector<std::string> Cadena() {
        return {IMPREPOW::IMPRPORM(c), FUAPORW::FUAPORM(c), IMPENVOW::IMPENVOL(c)};
    }
    std::string Listado() const { return pruebas::LeeBytes(carpeta + "RESULTAD.20"); }
    std::string Marcado() const { return pruebas::LeeBytes(carpeta + "RESULT20.SIM"); }

    // A golden listing of tests/data; LIGNOVA_REGENERA=1 rewrites it.
    void Compara(const std::string& nombre, const std::string& bytes) {
        const fs::path p = pruebas::DatosPrueba(nombre);
        if (std::getenv("LIGNOVA_REGENERA")) pruebas::EscribeBytes(p, bytes);
        EXPECT_EQ(Visible(pruebas::LeeBytes(p)), Visible(bytes)) << nombre;
    }

    std::string carpeta;
    ContextoTrabajo c;
};

TEST_F(PorticoDosVanos, ModoHipotesisSistemaTecnico) {
    Escribe(0, 0, "");
    EXPECT_EQ(Cadena(), (std::vector<std::string>{"FUAPORM", "IMPENVOL", "COMPSEC"}));
    Compara("portico_modo0_t.rtd", Listado());
    Compara("portico_modo0_t.sim", Marcado());
}

TEST_F(PorticoDosVanos, ModoHipotesisSistemaInternacional) {
    Escribe(0, 1, "");
    Cadena();
    Compara("portico_modo0_kN.rtd", Listado());
}

TEST_F(PorticoDosVanos, ModoCTESistemaTecnicoEInternacional) {
    Escribe(1, 0, "");
    EXPECT_EQ(Cadena(), (std::vector<std::string>{"FUAPORM", "IMPENVOL", "COMPSEC2"}));
    Compara("portico_cte_t.rtd", Listado());
    Escribe(1, 1, "");
    Cadena();
    Compara("portico_cte_kN.rtd", Listado());
}

TEST_F(PorticoDosVanos, DatosModoHipotesisSistemaTecnico) {
    Escribe(0, 0, "");
    EscribeDatos();
    EXPECT_EQ(CadenaDatos(), (std::vector<std::string>{"LISPORM2", "LISPORM3", "LISPORM4", "VECPORM"}));
    Compara("datos_modo0_t.rtd", Listado());
    Compara("datos_modo0_t.sim", Marcado());
}

TEST_F(PorticoDosVanos, DatosModoCTESistemaInternacional) {
    Escribe(1, 1, "");
    EscribeDatos();
    CadenaDatos();
    Compara("datos_cte_kN.rtd", Listado());
}

// The hall page names the sag rods as the hall form offered them: a count, or
// "Sujeta" for a purlin the cladding holds (6 in the hall data, 1000 in the
// main program's climatic actions).
TEST_F(PorticoDosVanos, LaNaveDiceSujetaComoElFormulario) {
    const std::pair<const char*, const char*> casos[] = {{"6", "Sujeta"}, {"1000", "Sujeta"}, {"3", "3"}, {"0", "0"}};
    for (const auto& [dato, listado] : casos) {
        Escribe(1, 0, "");
        EscribeDatos();
        SIMPLIF::TextosNave nave;
        const char* textos[] = {"12", "1.5", "5", "200", dato, "6", "6.5", "8", "5", "12", "0.05", "600", "W", "N", "S", "T", "N"};
        std::copy(std::begin(textos), std::end(textos), nave.begin());
        SIMPLIF::GrabaNAVTIP(c, 0.05f, nave);
        CadenaDatos();
        const std::string esperada = std::string("Numero de tirantillas por vano .................. ") + listado + " ";
        EXPECT_NE(Listado().find(esperada), std::string::npos) << dato;
    }
}

// The bar table gives a beam's buckling factor where the bar has one: its
// buckling and lateral checks take it. A beam without one keeps "-".
TEST_F(PorticoDosVanos, LaTablaDeBarrasDaLaBetaDeUnaViga) {
    Escribe(1, 0, "");
    EscribeDatos();
    RegistroBarra b;
    COMMESUP::Leebarra(c, 1, b);
    ASSERT_EQ(b.CLASE, 2);
    b.PEX = 0;
    b.PEY = 1.5f;
    COMMESUP::Grababarra(c, 1, b);
    LISPOR1W::LISPORM1(c);
    const std::string listado = Listado();
    EXPECT_NE(listado.find("    1    1    2    0   12            0      0  -      1.5 "), std::string::npos) << listado;
    EXPECT_NE(listado.find("    3    2    4    0   12            0      0  -      -  "), std::string::npos) << listado;
}

// The data listing letters: all "N" leaves both files empty but still made,
// and the node-load corrections are written all the same.
TEST_F(PorticoDosVanos, DatosSinNingunCapitulo) {
    Escribe(0, 0, "NNNNNNNNNNNNNNNNNN");
    EscribeDatos();
    EXPECT_EQ(CadenaDatos(), (std::vector<std::string>{"LISPORM2", "LISPORM3", "LISPORM4", "VECPORM"}));
    EXPECT_EQ(Listado(), "");
    COMMESUP::LEEDATOS1(c);
    EXPECT_EQ(c.generales.ES[0], "SINO");
    EXPECT_EQ(c.generales.Y90, 0);
    SIMPLIF::TablaHipotesis h;
    SIMPLIF::LEEHIPOTE(c, h);
    EXPECT_EQ(h[1].VALOR, 1);
    EXPECT_EQ(h[2].VALOR, 1);
    EXPECT_EQ(h[3].VALOR, 0);
}

// A forced displacement needs a fixed restraint in its direction (without a
// display the messages reach the terminal).
TEST_F(PorticoDosVanos, DesplazamientoForzadoSobreApoyoNoFijo) {
    struct Caso {
        double codigo;
        int componente;  // 0 X, 1 Y, 5 rotation
        std::vector<std::string> avisos;
    };
    const Caso casos[] = {
        {111, 0, {}},
        {211, 0, {"según el eje X y no hay apoyo fijo", "es elástico y sufre"}},
        {110, 5, {"según el giro y no hay apoyo fijo"}},
        {11, 0, {"según el eje X y no hay apoyo fijo"}},
        {11, 5, {}},
        {120, 1, {"según el eje Y y no hay apoyo fijo", "es elástico y sufre"}},
    };
    for (const Caso& k : casos) {
        Escribe(0, 0, "NNNN");
        TablasNudos t;
        for (const Nudo& n : kNudos) {
            t.coordenadas.insert(t.coordenadas.end(), {n.x, n.y, static_cast<double>(n.codigo)});
            t.muelles.push_back({});
        }
        t.coordenadas[2] = k.codigo;
        FERRISWIN::Grabanudos1(c, t);
        std::vector<RegistroCargasNudo> cargas;
        COMMESUP::LeeNUDCA1(c, cargas);
        cargas[0].CARGAS[k.componente][0] = 0.01f * 1E20f;
        COMMESUP::GRABANUDCA1(c, cargas);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        LISPOR2W::LISPORM2(c);
        std::fflush(stdout);
        std::fflush(stderr);
        const std::string avisos =
            ::testing::internal::GetCapturedStdout() + plataforma::DeUtf8(::testing::internal::GetCapturedStderr());
        size_t desde = 0;
        for (const std::string& a : k.avisos) {
            const size_t p = avisos.find(a, desde);
            EXPECT_NE(p, std::string::npos) << k.codigo << ": " << a << "\n" << avisos;
            desde = p == std::string::npos ? desde : p;
        }
        if (k.avisos.empty()) {
            EXPECT_EQ(avisos.find("desplazamiento forzado"), std::string::npos) << k.codigo;
        }
        COMMESUP::LEEDATOS1(c);
        EXPECT_EQ(c.generales.Y90, 1) << k.codigo;
    }
    EXPECT_EQ(LISPOR2W::DigitosCoaccion(120), (std::array<int, 3>{1, 2, 0}));
    EXPECT_EQ(LISPOR2W::DigitosCoaccion(11), (std::array<int, 3>{0, 1, 1}));
}

TEST(DatosPortico, LineaDeHipotesisYFilaDeZapata) {
    RegistroHipotesis h{1, 4, 10, "Nieve"};
    EXPECT_EQ(LISPOR1W::LineaHipotesis(3, h),
              "        Hipótesis 3  Nieve" + std::string(9, ' ') + "     Corta - Nieve : Altitud mayor de 1.000 m sobre el nivel del mar");
    EXPECT_EQ(LISPOR1W::LineaHipotesis(4, RegistroHipotesis{}), "");
    h.DURACION = 11;
    EXPECT_THROW(LISPOR1W::LineaHipotesis(3, h), ErrorMotor);
    RegistroPlacaZapata z;
    z.GRUPOZAPATA = 12;
    z.RELACIONLARGOANCHOZAPATA = 1.0f / 3;
    z.P1 = 2.5f;
    z.NUDO = 7;
    const std::string fila = LISPOR4W::FilaZapata(z, false, 10);
    ASSERT_EQ(fila.size(), 80u);
    // Fields at columns 3, 10, 17, 24 (width 4) and 31, 39, 47, 55 (width 5), right-aligned; 1/3 cut to ".333".
    EXPECT_EQ(fila.substr(0, 59), std::string("    12") + "   .333" + "      0" + "      0" + "       0" + "      25" +
                                      "       0" + "       7");
}

// The reactions balance the loads of every case, and the files that the plate
// and footing stages read hold them whatever the listing options say.
TEST_F(PorticoDosVanos, ReaccionesEnSusFicherosYDeVuelta) {
    for (const std::string opciones : {"", "SSSSSSSSSN"}) {
        Escribe(0, 0, opciones);
        Cadena();
        const FUAPORW::TablaNudos r = FUAPORW::LeeREACIO(c, 2, 6);
        const double esperadas[2][6][3] = {
            {{0, 2, 0}, {0, 0, 0}, {0, 0, 0}, {0, 4, 0}, {0, 0, 0}, {0, 2, 0}},
            {{-1, 0, 4}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        };
        for (int k = 0; k < 2; ++k)
            for (int n = 0; n < 6; ++n)
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(r[k][n][i], esperadas[k][n][i], 1e-6) << opciones << " caso " << k + 1 << " nudo " << n;
        // The support reactions file: X and Y in groups 0 and 1, the moment in group 5.
        TablaComponentes t;
        PROVIS::LeeFuapo1(c, 1, t, "");
        EXPECT_NEAR(t[1][0], 2, 1e-6);
        EXPECT_NEAR(t[0][1], -1, 1e-6);
        EXPECT_NEAR(t[5][1], 4, 1e-6);
        // Nothing reads a copy of the reactions: none is made.
        EXPECT_FALSE(fs::exists(carpeta + "TEMP/REACIO1"));
    }
}

// A free node pushed by 1500 t stops the chain, listed or not, and no
// reaction file is written.
TEST_F(PorticoDosVanos, UnMecanismoDetieneLaCadena) {
    for (const std::string opciones : {"", "SSSSSSSSSN"}) {
        Escribe(0, 0, opciones);
        std::vector<RegistroCargasNudo> cargas;
        COMMESUP::LeeNUDCA1(c, cargas);
        cargas[1].CARGAS[0][1] = 1500;
        COMMESUP::GRABANUDCA1(c, cargas);
        fs::remove(c.Ruta(FicheroTrabajo::REACIO));
        EXPECT_EQ(IMPREPOW::IMPRPORM(c), "FUAPORM");
        EXPECT_EQ(FUAPORW::FUAPORM(c), "MENU") << opciones;
        EXPECT_FALSE(fs::exists(c.Ruta(FicheroTrabajo::REACIO)));
    }
    EXPECT_EQ(FUAPORW::Mecanismo(1000, 0, 0), 0);
    EXPECT_EQ(FUAPORW::Mecanismo(0, 1000.5f, 0), -1);
}

// The options letters 8 to 11 select chapters IX to XII.
TEST_F(PorticoDosVanos, LetrasDeOpcionesEligenCapitulos) {
    struct Caso {
        const char* opciones;
        bool ix, x, xi, xii;
    };
    const Caso casos[] = {
        {"", true, true, true, true},
        {"SSSSSSS", true, true, true, true},
        {"SSSSSSSNSSS", false, true, true, true},
        {"SSSSSSSSNSS", true, false, true, true},
        {"SSSSSSSSSNS", true, true, false, true},
        {"SSSSSSSSSSN", true, true, true, false},
        {"NNNNNNNNNNN", false, false, false, false},
    };
    for (const Caso& k : casos) {
        Escribe(0, 0, k.opciones);
        Cadena();
        const std::string l = Listado();
        EXPECT_EQ(l.find("DESPLAZAMIENTOS DE NUDOS.") != std::string::npos, k.ix) << k.opciones;
        EXPECT_EQ(l.find("ESFUERZOS EN EXTREMOS DE BARRA") != std::string::npos, k.x) << k.opciones;
        EXPECT_EQ(l.find("REACCIONES") != std::string::npos, k.xi) << k.opciones;
        EXPECT_EQ(l.find("EQUILIBRIO DE NUDOS LIBRES") != std::string::npos, k.xi) << k.opciones;
        EXPECT_EQ(l.find("ENVOLVENTES") != std::string::npos, k.xii) << k.opciones;
    }
}

// Without chapter XII (letter 11 "N") the envelope stage prints nothing and
// still hands on to the member checks of the mode; in kN its title names the units.
TEST_F(PorticoDosVanos, EnvolventesSinCapituloYEnKilonewtons) {
    for (const auto& [modo, siguiente] : {std::pair{0, "COMPSEC"}, std::pair{1, "COMPSEC2"}}) {
        Escribe(modo, 0, "SSSSSSSSSSN");
        EXPECT_EQ(Cadena(), (std::vector<std::string>{"FUAPORM", "IMPENVOL", siguiente})) << modo;
        EXPECT_EQ(Listado().find("ENVOLVENTES"), std::string::npos) << modo;
    }
    const auto capitulo = [this](int unidades) {
        Escribe(0, unidades, "");
        Cadena();
        const std::string l = Listado();
        const size_t i = l.find("ENVOLVENTES");
        return i == std::string::npos ? std::string() : l.substr(i);
    };
    const std::string t = capitulo(0), kN = capitulo(1);
    ASSERT_FALSE(t.empty());
    ASSERT_FALSE(kN.empty());
    EXPECT_NE(kN.find("(kN, kN x m.)"), std::string::npos) << kN.substr(0, 200);
}

TEST_F(PorticoDosVanos, EsquemaEligeLaEtapaSiguiente) {
    const std::pair<const char*, const char*> casos[] = {
        {"", "MENU"},
        {"SSSSSSSSSSSSSSS", "MENU"},
        {"SSSSSSSSSSSSSSSSS", "MEDIPORM"},
        {"SSSSSSSSSSSSSSSNS", "PANDEO"},
        {"SSSSSSSSSSSSSSSNN", "MENU"},
        // Natural modes alone: through the buckling stage, which passes on when letter 17 is "N".
        {"SSSSSSSSSSSSSSSNNS", "PANDEO"},
        {"SSSSSSSSSSSSSSSNNN", "MENU"},
    };
    for (const auto& [opciones, siguiente] : casos) {
        Escribe(0, 0, opciones);
        EXPECT_EQ(MENU1::Esqpor(c), siguiente) << opciones;
    }
}

// The largest unfactored combination of each degree of freedom, sign kept,
// the first on equal magnitudes.
TEST(DesplazamientosMaximos, CombinacionesPorSigno) {
    IMPREPOW::TablaDesplazamientos d{{1, -2, 3}, {2, 2, -3}, {0, 0, 0}};
    TablaCombinaciones t;
    t.COEFICIENTES[0][0] = 1.35f;  // comb 1: +h1 +h2
    t.COEFICIENTES[1][0] = 1.5f;
    t.COEFICIENTES[0][1] = 0.8f;   // comb 2: +h1 -h2
    t.COEFICIENTES[1][1] = -0.9f;
    IMPREPOW::MaximosCombinaciones(d, 2, 2, t);
    EXPECT_EQ(d[2], (std::vector<double>{3, -4, 6}));
}

}  // namespace
