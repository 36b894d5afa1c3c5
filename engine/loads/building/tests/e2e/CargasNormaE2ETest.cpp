// The code loads of a hall frame through the real engine: "/carganorma" on
// small halls (a pitched portal, an end frame, a truss roof, an annulled
// rafter), the loads against hand-worked values, the file merged and stable on
// a second run, the refusals; then "/fichero" calculates the loaded hall. The
// forms are scripted in process through the engine's own road.
#include "engine/loads/building/CargasNorma.h"
#include "engine/shell/Arranque.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/shell/Despachador.h"
#include "engine/shell/DisposicionCarpetas.h"
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace motor;

// S275 for frames and purlins (density in kg/m³, as the purlin design reads it).
const std::string kMateriales =
    "MATERIAL\r\n   DESCRIPCION,Acero S275\r\n   TIPOMATERIAL,1\r\n   CODIGO,1\r\n   MODULOELASTICIDAD,2100000\r\n"
    "   LIMITEELASTICO,2750\r\n   TENSIONROTURA,4300\r\n   COEFICIENTEDILATACION,0.000012\r\n   DENSIDAD,7850\r\nFIN\r\n";

// A number as the model file writes it, with a point.
std::string R(double v) {
    char b[32];
    return std::string(b, std::to_chars(b, b + sizeof b, v).ptr);
}

struct Nudo {
    double x, y;
    int coaccion;
};
struct Barra {
    int menor, mayor, clase, anula;
};

// The hall of the hand-worked case: span 20 m, eaves 6 m, ridge 8 m (11.31°),
// both columns drawn upwards, rafters drawn left to right.
const std::vector<Nudo> kNudosPortico = {{0, 0, 111}, {0, 6, 0}, {10, 8, 0}, {20, 0, 111}, {20, 6, 0}};
const std::vector<Barra> kBarrasPortico = {{0, 1, 1, 0}, {1, 2, 2, 0}, {2, 4, 2, 0}, {3, 4, 1, 0}};

// Hall data: frames 5 m apart, 6 bays, X normal, few openings, 700 m, cladding
// 10 kp/m², IPE purlins (series 12) of S275 at 1.5 m, span/250, no sag rods.
struct DatosNave {
    std::string posicion = "T", zona = "X", situacion = "N", huecos = "P", vanos = "6", luzApoyos = "5";
    std::string alturaParedes = "6", alturaCumbrera = "8", angulo = "11.31", luz = "20";
};

std::string Modelo(const std::vector<Nudo>& nudos, const std::vector<Barra>& barras, const DatosNave& d,
                   const std::string& cargasUsuario = {}) {
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Nave 20 x 6 m"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", std::to_string(barras.size())},
                          {"N1", std::to_string(nudos.size())}, {"CC6", "1"}, {"PESOPROPIO", "0"},
                          {"MODOCALCULO", "0"}, {"NUMERODETABLADEMATERIALGENERAL", "1"}, {"CLASEDESERVICIO", "1"},
                          {"FECHADIA", "1"}, {"FECHAMES", "2"}, {"FECHAANO", "2024"}, {"ES4", "SSSSSSSSSSSSSNNNNN"}});
    m.DatosDiseno();
    for (size_t i = 0; i < nudos.size(); ++i)
        m.Bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", R(nudos[i].x)},
                          {"Y", R(nudos[i].y)}, {"Z", "0"},
                          {"TIPOCOACCION", std::to_string(nudos[i].coaccion)}});
    for (size_t i = 0; i < barras.size(); ++i) {
        const Barra& b = barras[i];
        const double dx = nudos[b.menor].x - nudos[b.mayor].x, dy = nudos[b.menor].y - nudos[b.mayor].y;
        const double L = std::hypot(dx, dy);
        m.Bloque("BARRA", {{"NUMERO", std::to_string(i)}, {"MENOR", std::to_string(b.menor)},
                           {"MAYOR", std::to_string(b.mayor)}, {"ANULA", b.anula ? "-1" : "0"},
                           {"LONGITUD", R(L)}, {"SENO", R(dy / L)},
                           {"COSENO", R(dx / L)}, {"CLASE", std::to_string(b.clase)},
                           {"TIPO", "12"}, {"TAMANO", b.clase == 1 ? "12" : "10"}, {"PEX", "1"}, {"PEY", "1"},
                           {"CODIGOMATERIAL", "1"}});
    }
    const char* hipotesis[4][4] = {{"1", "Permanente", "1", "1"}, {"2", "Nieve", "4", "11"},
                                   {"3", "Viento A", "5", "12"}, {"4", "Viento B", "5", "12"}};
    for (const auto& h : hipotesis)
        m.Bloque("HIPOTESISCARGA", {{"NUMERO", h[0]}, {"DESCRIPCION", h[1]}, {"VALOR", "1"}, {"DURACION", h[2]},
                                    {"CATEGORIA", h[3]}});
    const char* combinaciones[][3] = {{"1", "1", "1.35"}, {"1", "2", "1.5"}, {"2", "1", "1.35"}, {"2", "3", "1.5"},
                                      {"3", "1", "1.35"}, {"3", "4", "1.5"}, {"4", "1", "0.8"}, {"4", "4", "1.5"}};
    for (const auto& k : combinaciones)
        m.Bloque("COMBINACIONHIPOTESIS", {{"COMBINACION", k[0]}, {"HIPOTESIS", k[1]}, {"COEFICIENTE", k[2]}});
    m.Bloque("DATOS DE LA NAVE",
             {{"TIPOSECCION", "12"}, {"SEPARACION", "1.5"}, {"LUZAPOYOS", d.luzApoyos}, {"FLECHACORREA", "250"},
              {"TIRANTILLAS", "0"}, {"VANOS", d.vanos}, {"ALTURACUMBRERA", d.alturaCumbrera},
              {"ANGULOFALDONES", d.angulo}, {"ALTURAPAREDES", d.alturaParedes}, {"LUZ", d.luz},
              {"PESOMATERIALCUBIERTA", "0.01"}, {"ALTITUD", "700"}, {"ZONAEOLICA", d.zona},
              {"SITUACION", d.situacion}, {"HUECOS", d.huecos}, {"POSICION", d.posicion}, {"MATERIALCORREA", "1"}});
    return m.Texto() + cargasUsuario;
}

// The generated loads of a file (PROCEDENCIA 3): intensity by load case and bar; and how many there are.
struct Generadas {
    std::map<std::pair<int, int>, double> q;
    int cuantas = 0;
    double operator()(int hipotesis, int barra) const {
        const auto i = q.find({hipotesis, barra});
        return i == q.end() ? 0 : i->second;
    }
};

Generadas LeeGeneradas(const std::string& kse) {
    Generadas g;
    size_t p = 0;
    while ((p = kse.find("\nCARGA\r\n", p)) != std::string::npos) {
        const size_t fin = kse.find("FIN", p);
        const std::string r = kse.substr(p, fin - p);
        auto valor = [&](const std::string& clave) {
            const size_t k = r.find("   " + clave + ",");
            return k == std::string::npos ? 0.0 : std::stod(r.substr(k + clave.size() + 4));
        };
        if (valor("PROCEDENCIA") == 3) {
            g.q[{static_cast<int>(valor("HIPOTESIS")), static_cast<int>(valor("BARRA"))}] = valor("INTENSIDAD");
            ++g.cuantas;
        }
        p = fin;
    }
    return g;
}

class CargasNormaE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(kMateriales);
    }
    e2e::Salida CargaNorma(const std::string& nombre) { return Lignova({"/carganorma", Usuario(nombre).string()}); }
    fs::path Escribe(const std::string& nombre, const std::string& modelo) {
        pruebas::EscribeBytes(Usuario(nombre), modelo);
        return Usuario(nombre);
    }
    // The frame's work files are gone after the road, whatever its outcome.
    void SinFicherosDeTrabajo() {
        for (const auto& e : fs::directory_iterator(programa / "PROYEC20"))
            if (e.path().filename() != "lignova.bloqueo") ADD_FAILURE() << "queda " << e.path().filename();
    }
};

fs::path Referencia(const std::string& nombre) {
    return fs::path(FUENTES_LIGNOVA) / "engine" / "loads" / "building" / "tests" / "data" / nombre;
}

TEST_F(CargasNormaE2E, NaveTipoCargasAMano) {
    const fs::path f = Escribe("nave.kse", Modelo(kNudosPortico, kBarrasPortico, {}));
    const e2e::Salida s = CargaNorma("nave.kse");
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    SinFicherosDeTrabajo();
    EXPECT_NE(s.salida.find("NBE-AE-88"), std::string::npos) << s.salida;
    const std::string kse = pruebas::LeeBytes(f);
    const Generadas g = LeeGeneradas(kse);
    // Permanent: (10 + 7 purlins IPE 120 of 10.9 kg/m over 6 spacings)/1.5 = 18.46 kp/m² × 5 m.
    EXPECT_NEAR(g(1, 1), 0.092, 1e-6);
    EXPECT_NEAR(g(1, 2), 0.092, 1e-6);
    // Snow: 80 kp/m² at 700 m, × cos² 11.31° × 5 m.
    EXPECT_NEAR(g(2, 1), 0.384, 1e-6);
    EXPECT_NEAR(g(2, 2), 0.384, 1e-6);
    // Walls: 67 kp/m² at 6 m × 5 m, 2/3 windward and 1/3 leeward, both columns drawn upwards.
    for (int h : {3, 4}) {
        EXPECT_NEAR(g(h, 0), 0.223, 1e-6) << h;
        EXPECT_NEAR(g(h, 3), 0.111, 1e-6) << h;
    }
    // Slopes, levels 2 and 3 at 8 m: A 1.7875 / −13.75, B −38.56 / −54.00 kp/m² × 5 m.
    EXPECT_NEAR(g(3, 1), 0.0089, 1e-6);
    EXPECT_NEAR(g(3, 2), -0.0687, 1e-6);
    EXPECT_NEAR(g(4, 1), -0.1928, 1e-6);
    EXPECT_NEAR(g(4, 2), -0.2700, 1e-6);
    EXPECT_EQ(g.cuantas, 12);
    EXPECT_NE(kse.find("   TAMANOCORREA,2\r\n"), std::string::npos);  // IPE 120
    EXPECT_NE(kse.find("   CARGA1,1.84"), std::string::npos);
    e2e::ComparaConReferencia(Referencia("nave_tipo.kse"), kse);

    // A second run replaces its own loads: the same bytes.
    const e2e::Salida otra = CargaNorma("nave.kse");
    ASSERT_EQ(otra.estado, 0) << otra.Todo();
    EXPECT_EQ(pruebas::LeeBytes(f), kse);

    // The loaded hall calculates, and its supports carry the loads: rafters of
    // 10.198 m, walls of 6 m (first-order mode: reactions per load case).
    const e2e::Salida calculo = Lignova({"/fichero", f.string()});
    ASSERT_TRUE(e2e::TerminaOParaEn(calculo, "GENCARVC")) << Contenido();
    const std::string listado = pruebas::LeeBytes(programa / "RESULTAD.20");
    const double rafter = std::hypot(10.0, 2.0);
    auto suma = [&](int hipotesis, size_t eje) {
        const auto a = e2e::Reaccion(listado, 0, hipotesis), b = e2e::Reaccion(listado, 3, hipotesis);
        return a && b ? (*a)[eje] + (*b)[eje] : 1e9;
    };
    EXPECT_NEAR(suma(1, 1), 2 * 0.092 * rafter, 2e-3);
    EXPECT_NEAR(suma(2, 1), 2 * 0.384 * rafter, 2e-3);
    // Wind A from the left: both walls push to the right, 6·(0.223 + 0.111); the
    // windward slope's pressure and the leeward slope's suction, normal to slopes
    // 2 m high and 10 m wide, push right as well and lift by 10·(0.0687 − 0.0089).
    EXPECT_NEAR(std::fabs(suma(3, 0)), 6 * (0.223 + 0.111) + (0.0089 + 0.0687) * 2, 2e-3);
    EXPECT_NEAR(suma(3, 1), 10 * (0.0089 - 0.0687), 2e-3);
}

TEST_F(CargasNormaE2E, PorticoInicial) {
    DatosNave d;
    d.posicion = "i";  // lower case is the first frame
    const fs::path f = Escribe("nave.kse", Modelo(kNudosPortico, kBarrasPortico, d));
    const e2e::Salida s = CargaNorma("nave.kse");
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    const Generadas g = LeeGeneradas(pruebas::LeeBytes(f));
    // 0.55 of the typical frame: Int(223.3)·0.55 and Int(111.7)·0.55; snow Int(0.55·5·76.9).
    EXPECT_NEAR(g(3, 0), 0.122, 1e-6);
    EXPECT_NEAR(g(3, 3), 0.061, 1e-6);
    EXPECT_NEAR(g(2, 1), 0.211, 1e-6);
    EXPECT_NEAR(g(1, 1), 0.050, 1e-6);
    EXPECT_NE(pruebas::LeeBytes(f).find("   POSICION,I\r\n"), std::string::npos);
}

// A truss roof: top chords (class 4) carry the roof loads, the web members and the bottom chord none.
TEST_F(CargasNormaE2E, CubiertaDeCercha) {
    const std::vector<Nudo> nudos = {{0, 0, 111}, {0, 6, 0}, {10, 8, 0}, {20, 0, 111}, {20, 6, 0}, {10, 6, 0}};
    const std::vector<Barra> barras = {{0, 1, 1, 0}, {1, 2, 4, 0}, {2, 4, 4, 0}, {3, 4, 1, 0},
                                       {1, 5, 5, 0}, {5, 4, 5, 0}, {2, 5, 3, 0}};
    const fs::path f = Escribe("cercha.kse", Modelo(nudos, barras, {}));
    const e2e::Salida s = CargaNorma("cercha.kse");
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    const Generadas g = LeeGeneradas(pruebas::LeeBytes(f));
    EXPECT_NEAR(g(2, 1), 0.384, 1e-6);
    EXPECT_NEAR(g(3, 2), -0.0687, 1e-6);
    EXPECT_NEAR(g(3, 0), 0.223, 1e-6);
    EXPECT_NEAR(g(3, 3), 0.111, 1e-6);
    for (int b : {4, 5, 6})
        for (int h = 1; h <= 4; ++h) EXPECT_EQ(g(h, b), 0) << h << " " << b;
    EXPECT_EQ(g.cuantas, 12);
}

// An annulled rafter: no generated load on it, the user's own load on it stays as written.
TEST_F(CargasNormaE2E, DintelAnuladoConCargaDeUsuario) {
    std::vector<Barra> barras = kBarrasPortico;
    barras.push_back({1, 4, 2, 1});  // an annulled tie at the eaves
    e2e::ModeloKSE cargas;
    cargas.Bloque("CARGA", {{"BARRA", "4"}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", "0.5"},
                            {"ANGULO", "90"}, {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"},
                            {"PROCEDENCIA", "1"}});
    // An earlier run's load, to be replaced.
    cargas.Bloque("CARGA", {{"BARRA", "1"}, {"HIPOTESIS", "2"}, {"TIPO", "0"}, {"INTENSIDAD", "9"},
                            {"ANGULO", "0"}, {"EJE", "1"}, {"PROCEDENCIA", "3"}});
    const fs::path f = Escribe("nave.kse", Modelo(kNudosPortico, barras, {}, cargas.Texto()));
    const e2e::Salida s = CargaNorma("nave.kse");
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    const std::string kse = pruebas::LeeBytes(f);
    const Generadas g = LeeGeneradas(kse);
    for (int h = 1; h <= 4; ++h) EXPECT_EQ(g(h, 4), 0) << h;
    EXPECT_NEAR(g(2, 1), 0.384, 1e-6);
    EXPECT_EQ(g.cuantas, 12);
    EXPECT_NE(kse.find("CARGA\r\n   BARRA,4\r\n   HIPOTESIS,1\r\n   TIPO,0\r\n   INTENSIDAD,0.5\r\n"), std::string::npos);
}

// Refused data: the message, exit 1, the user's file untouched, the frame cleared.
TEST_F(CargasNormaE2E, DatosRechazados) {
    struct Caso {
        const char* nombre;
        std::function<void(DatosNave&)> cambia;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"sin zona", [](DatosNave& d) { d.zona = ""; }, "dato es err"},
        {"zona desconocida", [](DatosNave& d) { d.zona = "Q"; }, "Error WXYZ"},
        {"pareja de huecos desconocida", [](DatosNave& d) { d.huecos = "A"; }, "Error SPM"},
        {"sin separación", [](DatosNave& d) { d.luzApoyos = "0"; }, "Falta la separaci"},
        {"vanos no enteros", [](DatosNave& d) { d.vanos = "2.5"; }, "mero entero"},
        {"cumbrera fuera de tabla", [](DatosNave& d) { d.alturaCumbrera = "70"; }, "altura de cumbrera"},
    };
    for (const Caso& k : casos) {
        DatosNave d;
        k.cambia(d);
        const std::string modelo = Modelo(kNudosPortico, kBarrasPortico, d);
        const fs::path f = Escribe("nave.kse", modelo);
        const e2e::Salida s = CargaNorma("nave.kse");
        EXPECT_EQ(s.estado, 1) << k.nombre << "\n" << s.Todo();
        EXPECT_NE(s.Todo().find(k.mensaje), std::string::npos) << k.nombre << "\n" << s.Todo();
        EXPECT_EQ(pruebas::LeeBytes(f), modelo) << k.nombre;
        SinFicherosDeTrabajo();
    }
}

// A column standing above the wall table (27 m) is refused by name.
TEST_F(CargasNormaE2E, PilarSobreLaTablaDeParedes) {
    const std::vector<Nudo> nudos = {{0, 0, 111}, {0, 27, 0}, {10, 29, 0}, {20, 0, 111}, {20, 27, 0}};
    DatosNave d;
    d.alturaParedes = "20";  // the hall's own wall value is inside the table
    d.alturaCumbrera = "29";
    const std::string modelo = Modelo(nudos, kBarrasPortico, d);
    const fs::path f = Escribe("alta.kse", modelo);
    const e2e::Salida s = CargaNorma("alta.kse");
    EXPECT_EQ(s.estado, 1) << s.Todo();
    EXPECT_NE(s.Todo().find("La barra 0 (pilar) llega a 27 m"), std::string::npos) << s.Todo();
    EXPECT_EQ(pruebas::LeeBytes(f), modelo);
}

// A frame whose roof contour cannot be found (every bar annulled): its message, nothing written.
TEST_F(CargasNormaE2E, SinContornoDeCubierta) {
    std::vector<Barra> barras = kBarrasPortico;
    for (Barra& b : barras) b.anula = 1;
    const std::string modelo = Modelo(kNudosPortico, barras, {});
    const fs::path f = Escribe("nave.kse", modelo);
    const e2e::Salida s = CargaNorma("nave.kse");
    EXPECT_EQ(s.estado, 1) << s.Todo();
    EXPECT_NE(s.Todo().find("Incapaz de determinar el contorno de la cubierta"), std::string::npos) << s.Todo();
    EXPECT_EQ(pruebas::LeeBytes(f), modelo);
    SinFicherosDeTrabajo();
}

// ---------------------------------------------------------------- scripted forms, in process

class FormulariosGuion : public CargasNorma::Formularios {
public:
    int respuestaNave = 1;
    std::function<void(CeldasNave::RegistroCargasNorma&)> nave;
    std::function<void(DatosCorreas&)> correas;
    float separacion = 0;
    bool daSeparacion = false;
    int preguntas = 0;
    DatosCorreas vistas;

    int Gecaporm(const std::string&, CeldasNave::RegistroCargasNorma& r) override {
        if (nave) nave(r);
        return respuestaNave;
    }
    int PancarFormulario(float, const std::string&, const std::string&, DatosCorreas& d) override {
        vistas = d;
        if (correas) correas(d);
        return 1;
    }
    bool PideSeparacion(float& s) override {
        ++preguntas;
        s = separacion;
        return daSeparacion;
    }
};

class CargasNormaGuion : public CargasNormaE2E {
protected:
    void SetUp() override {
        CargasNormaE2E::SetUp();
        FerriscaDLL8::FijaRuta(FERRISCA_DLL8);
        FerriscaDLL8::FijaModoConsola(true);
        plataforma::FijaSeparadorDecimal('.');
        fs::current_path(programa / "actual");
    }
    // The engine's road on the user's file with the scripted forms.
    int Ejecuta(const fs::path& f) {
        ServiciosMotor s;
        s.cargaNorma = [&](ContextoTrabajo& c, const std::string& ruta, int16_t sistema) {
            resultado = CargasNorma::CargaNorma(c, ruta, sistema, formularios);
            return 0;
        };
        RunMotor r;
        r.servicios = &s;
        FERRISWIN::LEEDISPBBB(r.contexto);
        return MENU1::CargaNormaNuevo(r, f.string());
    }
    FormulariosGuion formularios;
    CargasNorma::Resultado resultado;
};

TEST_F(CargasNormaGuion, CancelarNoEscribeNada) {
    const std::string modelo = Modelo(kNudosPortico, kBarrasPortico, {});
    const fs::path f = Escribe("nave.kse", modelo);
    formularios.respuestaNave = 0;
    EXPECT_EQ(Ejecuta(f), 0);
    EXPECT_TRUE(resultado.cancelado);
    EXPECT_EQ(pruebas::LeeBytes(f), modelo);
    SinFicherosDeTrabajo();
}

// The user's confirmed values govern: each generated kind follows confirmed ÷ computed.
TEST_F(CargasNormaGuion, ValoresConfirmadosGobiernan) {
    const fs::path f = Escribe("nave.kse", Modelo(kNudosPortico, kBarrasPortico, {}));
    formularios.correas = [](DatosCorreas& d) {
        d.CARGA3 *= 2;                     // snow doubled
        d.CARGAVIENTOPAREDES = 100;        // walls 100 kp/m² in place of 67
        d.SUCCIONVIENTOABARLOVENTO = -20;  // A leeward −20 in place of −13.75
    };
    ASSERT_EQ(Ejecuta(f), 0);
    EXPECT_NEAR(formularios.vistas.CARGAVIENTOPAREDES, 67, 1e-4);
    EXPECT_NEAR(formularios.vistas.CARGA3, 80 * std::pow(std::cos(11.31 * std::numbers::pi / 180), 2), 1e-3);
    const Generadas g = LeeGeneradas(pruebas::LeeBytes(f));
    EXPECT_NEAR(g(2, 1), 0.769, 1e-6);   // Int(2 · 76.92 · 5)
    EXPECT_NEAR(g(3, 0), 0.333, 1e-6);   // Int(100 · 5 · 2/3)
    EXPECT_NEAR(g(3, 3), 0.166, 1e-6);
    EXPECT_NEAR(g(3, 2), -0.1, 1e-6);    // −20 · 5
    EXPECT_NEAR(g(3, 1), 0.0089, 1e-6);  // unchanged
    EXPECT_NE(pruebas::LeeBytes(f).find("   CARGAVIENTOPAREDES,1.00000000E+002\r\n"), std::string::npos);
}

// Without openings hypothesis B has no computed roof value: a confirmed one is taken as it stands.
TEST_F(CargasNormaGuion, ValorConfirmadoSinValorCalculado) {
    DatosNave d;
    d.huecos = "s";
    const fs::path f = Escribe("nave.kse", Modelo(kNudosPortico, kBarrasPortico, d));
    formularios.correas = [](DatosCorreas& k) { k.PRESIONVIENTOBBARLOVENTO = -30; };
    ASSERT_EQ(Ejecuta(f), 0);
    const Generadas g = LeeGeneradas(pruebas::LeeBytes(f));
    EXPECT_NEAR(g(4, 1), -0.15, 1e-6);
    EXPECT_EQ(g(4, 2), 0);
    EXPECT_EQ(g(4, 0), 0);  // no wall wind in B without openings
    EXPECT_NEAR(g(3, 0), 0.223, 1e-6);
}

// A hall without frame spacing: asked once; an answer fills it, none refuses.
TEST_F(CargasNormaGuion, SeparacionPreguntadaUnaVez) {
    DatosNave d;
    d.luzApoyos = "0";
    const std::string modelo = Modelo(kNudosPortico, kBarrasPortico, d);
    const fs::path f = Escribe("nave.kse", modelo);
    EXPECT_THROW(Ejecuta(f), ErrorArranque);
    EXPECT_EQ(formularios.preguntas, 1);
    EXPECT_EQ(pruebas::LeeBytes(f), modelo);
    SinFicherosDeTrabajo();
    formularios.daSeparacion = true;
    formularios.separacion = 5;
    ASSERT_EQ(Ejecuta(f), 0);
    EXPECT_EQ(formularios.preguntas, 2);
    EXPECT_NEAR(LeeGeneradas(pruebas::LeeBytes(f))(2, 1), 0.384, 1e-6);
}

// A zone the form leaves without a valid choice is refused.
TEST_F(CargasNormaGuion, CodigoNuloTrasElFormulario) {
    const std::string modelo = Modelo(kNudosPortico, kBarrasPortico, {});
    const fs::path f = Escribe("nave.kse", modelo);
    formularios.nave = [](CeldasNave::RegistroCargasNorma& r) { r.zona = 0; };
    try {
        Ejecuta(f);
        ADD_FAILURE() << "aceptado";
    } catch (const ErrorArranque& x) {
        EXPECT_STREQ(x.what(), "Algún dato es erróneo. Compruébelo.");
    }
    EXPECT_EQ(pruebas::LeeBytes(f), modelo);
}

}  // namespace
