// The code loads of a hall frame through the real engine: "/carganorma" on
// small halls (a pitched portal, an end frame, a truss roof, an annulled
// rafter), the loads against hand-worked values, the file merged and stable on
// a second run, the refusals; then "/fichero" calculates the loaded hall. The
// forms are scripted in process through the engine's own road.
#include "engine/loads/building/CargasNorma.h"
#include "engine/shell/Arranque.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/shell/Despachador.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include "engine/loads/purlins/IMPRCOW.h"

#include <gtest/gtest.h>

#include <limits>

#include <charconv>
#include <sstream>
#include <cstdio>
#include <array>
#include <cmath>
#include <numbers>
#include <functional>
#include <map>
#include <tuple>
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

// Hall data: frames 5 m apart, 6 bays, wind zone B, roughness III, few openings,
// snow of León (Table 3.8), cladding 10 kp/m², IPE purlins (series 12) of S275
// at 1.5 m, span/250, no sag rods.
struct DatosNave {
    std::string posicion = "T", zona = "B", situacion = "N", huecos = "P", vanos = "6", luzApoyos = "5";
    std::string alturaParedes = "6", alturaCumbrera = "8", angulo = "11.31", luz = "20";
    std::string aspereza = "III", zonaNieve = "León", altitud = "700";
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
              {"PESOMATERIALCUBIERTA", "0.01"}, {"ALTITUD", d.altitud}, {"ZONAEOLICA", d.zona},
              {"SITUACION", d.situacion}, {"HUECOS", d.huecos}, {"POSICION", d.posicion}, {"MATERIALCORREA", "1"},
              {"GRADOASPEREZA", d.aspereza}, {"ZONANIEVE", d.zonaNieve}});
    return m.Texto() + cargasUsuario;
}

// The generated loads of a file (PROCEDENCIA 3): intensity (never negative, the direction in the
// angle, global axes) and angle by load case, bar and load type (0 whole bar, 2 the edge strip); and
// how many there are.
struct Generadas {
    std::map<std::tuple<int, int, int>, std::pair<double, double>> q;
    int cuantas = 0;
    double operator()(int hipotesis, int barra, int tipo = 0) const {
        const auto i = q.find({hipotesis, barra, tipo});
        return i == q.end() ? 0 : i->second.first;
    }
    double Angulo(int hipotesis, int barra, int tipo = 0) const {
        const auto i = q.find({hipotesis, barra, tipo});
        return i == q.end() ? -1 : i->second.second;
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
            g.q[{static_cast<int>(valor("HIPOTESIS")), static_cast<int>(valor("BARRA")), static_cast<int>(valor("TIPO"))}] =
                {valor("INTENSIDAD"), valor("ANGULO")};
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

// The hand figures of the typical frame, DB SE-AE (1 kN/m² = 100 kp/m², 1 t = 10 kN):
//   wind: zone B, qb 0.45 kN/m²; roughness III at the frame's height 8 m: F = 0.19·ln(8/0.05) = 0.964283,
//   ce = F·(F + 7·0.19) = 2.212342; qe = 0.45·2.212342 = 0.995552 kN/m² = 0.0995552 t/m².
//   The typical frame is the first inner one of purlins continuous over 6 bays of 5 m: it carries their
//   reaction 1.135·5 = 5.675 m (qe·5.675 = 0.564976 t/m).
//   walls, h/d = 8/20 = 0.4 (D.3, 30 m² of column): D 0.72, E −0.34; cpi of few openings +0.2 / −0.3:
//     A windward (0.72 + 0.3)·0.564976 = 0.576275, A leeward (−0.34 + 0.3) → −0.022599 (pulled +x),
//     B windward (0.72 − 0.2) → 0.293787, B leeward (−0.34 − 0.2) → −0.305087.
//   rafters at 11.31° (D.6, between 5° and 15°, t = 0.631), 51 m² of slope: H +0.126 / −0.4107,
//   I −0.2214 / −0.4738; edge strips e/10 = min(30, 2·8)/10 = 1.6 m: G −0.9476 (35 m²), J +0.0738 /
//   −0.8524 at the ridge of the leeward slope, and the corner F at its own 0.025·16² = 6.4 m²:
//   −2.1845 + 0.9893·log10 6.4 = −1.38695, on (4 − 2.5)/5 = 0.3 of the frame's strip:
//   eave strip −0.9476 + 0.3·(−1.38695 + 0.9476) = −1.07941.
//     A windward (0.126 + 0.3)·0.564976 = 0.240792; A leeward (−0.2214 + 0.3) → 0.044405 and the
//     ridge strip (0.0738 + 0.2214) → 0.166784 more; B windward (−0.4107 − 0.2) → −0.345032 and the
//     eave strip (−1.07941 + 0.4107) → −0.377802 more; B leeward (−0.4738 − 0.2) → −0.380681 and the
//     ridge strip (−0.8524 + 0.4738) → −0.213898 more.
//   wind along the ridge (90°), hall 30 m long, e = min(20, 2·8) = 16 m; the typical frame carries
//   2.5 … 7.5 m from the gable: roof all in H (e/10 = 1.6 to e/2 = 8 m), D.6 θ = 90° at 11.31°, 51 m²:
//   −0.7 + 0.631·0.1 = −0.6369; walls 0.7 m of A (to e/5 = 3.2 m) and 4.3 m of B: −0.856.
//     roof A (−0.6369 + 0.3)·0.564976 = −0.190341, B (−0.6369 − 0.2) → −0.472829;
//     walls A (−0.856 + 0.3) → −0.314127, B (−0.856 − 0.2) → −0.596615, both drawn outwards.
//   snow: León 1.2 kN/m² (Table 3.8), μ 1: 0.12·cos 11.31°·5.675 = 0.667775 t/m.
constexpr double kParedA = 0.576275, kSotaventoA = 0.022599, kParedB = 0.293787, kSotaventoB = 0.305087;
constexpr double kFaldonA = 0.240792, kFaldonSotaA = 0.044405, kCumbreraA = 0.166784;
constexpr double kFaldonB = 0.345032, kAleroB = 0.377802, kFaldonSotaB = 0.380681, kCumbreraB = 0.213898;
constexpr double kFaldon90A = 0.190341, kFaldon90B = 0.472829, kPared90A = 0.314127, kPared90B = 0.596615;
constexpr double kNieve = 0.667775, kPermanente = 0.129845;
constexpr double kTol = 2e-6;

TEST_F(CargasNormaE2E, NaveTipoCargasAMano) {
    const fs::path f = Escribe("nave.kse", Modelo(kNudosPortico, kBarrasPortico, {}));
    const e2e::Salida s = CargaNorma("nave.kse");
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    SinFicherosDeTrabajo();
    // The listing names its basis and the code's values it used.
    for (const char* t : {"Viento según el DB SE-AE: zona B, qb = 0.45 kN/m2; grado de aspereza III",
                          "ce = 2.212", "h/d = 0.4): cpe barlovento 0.72, sotavento -0.34",
                          "cpi 0.2 / -0.3", "Franjas de e/10 = 1.6 m", "Nieve según el DB SE-AE: León (tabla 3.8, 820 m): sk = 1.2 kN/m2",
                          "µ = 1"})
        EXPECT_NE(s.salida.find(plataforma::AUtf8(t)), std::string::npos) << plataforma::AUtf8(t) << "\n" << s.salida;
    const std::string kse = pruebas::LeeBytes(f);
    const Generadas g = LeeGeneradas(kse);
    // Permanent: the purlins are IPE 160 now (A 20.1 cm², 1.05·0.785·20.1 = 16.57 kg/m with joints):
    // (1.5·10 + 7·16.57/6)/1.5 = 22.88 kp/m² × 5.675 m = 0.129845 t/m.
    EXPECT_NEAR(g(1, 1), kPermanente, 1e-5);
    EXPECT_NEAR(g(1, 2), kPermanente, 1e-5);
    EXPECT_NEAR(g(2, 1), kNieve, kTol);
    EXPECT_NEAR(g(2, 2), kNieve, kTol);
    // Every load by its intensity and its direction (degrees from +x towards −y: 90 down); the windward
    // rafter (bar 1) rises 11.31° to the right, the leeward one (bar 2) falls, both columns drawn upwards.
    struct Caso {
        int h, barra, tipo;
        double q, angulo;
    };
    const double a = 11.309932;
    const Caso casos[] = {
        {3, 0, 0, kParedA, 0},           {3, 3, 0, kSotaventoA, 0},       {4, 0, 0, kParedB, 0},
        {4, 3, 0, kSotaventoB, 0},       {3, 1, 0, kFaldonA, 90 - a},     {3, 2, 0, kFaldonSotaA, 90 + a},
        {3, 2, 2, kCumbreraA, 90 + a},   {4, 1, 0, kFaldonB, 270 - a},    {4, 1, 2, kAleroB, 270 - a},
        {4, 2, 0, kFaldonSotaB, 270 + a}, {4, 2, 2, kCumbreraB, 270 + a}, {5, 1, 0, kFaldon90A, 270 - a},
        {6, 2, 0, kFaldon90B, 270 + a},  {5, 0, 0, kPared90A, 180},       {5, 3, 0, kPared90A, 0},
        {6, 0, 0, kPared90B, 180},       {6, 3, 0, kPared90B, 0},
    };
    for (const Caso& c : casos) {
        EXPECT_NEAR(g(c.h, c.barra, c.tipo), c.q, kTol) << c.h << " " << c.barra << " " << c.tipo;
        EXPECT_NEAR(g.Angulo(c.h, c.barra, c.tipo), c.angulo, 1e-3) << c.h << " " << c.barra << " " << c.tipo;
    }
    // No eave strip in A: F, G and H press alike (+0.126).
    EXPECT_EQ(g(3, 1, 2), 0);
    // Roof maintenance, the light roof on purlins of DB SE-AE Table 3.1 (0.4 kN/m², all of it at
    // 11.31°, below 20°): 0.04·5.675 = 0.227 t/m on each rafter, down, in the new case 7.
    EXPECT_NEAR(g(7, 1), 0.227, 1e-6);
    EXPECT_NEAR(g(7, 2), 0.227, 1e-6);
    EXPECT_NEAR(g.Angulo(7, 1), 90, 1e-6);
    EXPECT_EQ(g(7, 0), 0);
    EXPECT_EQ(g.cuantas, 25);
    // The new cases, and the combinations the file lacked after the user's four (1.35·G + 1.5·S,
    // 1.35·G + 1.5·W A, 1.35·G + 1.5·W B, 0.8·G + 1.5·W B, which stay and are not written again).
    // First the hall's rows (s = 0.75 below 1000 m): 5 1.35·G + 1.5·M + 0.75·S, 6 to 9 with each wind
    // at 0.9; 10 to 13 the snow leading with each wind; 14 to 17 each wind leading with the snow; 18 to
    // 20 the winds with 0.8·G but B. Then the general rule's others, the file in the EA-95 mode (1.05
    // for the accompanying action): 21 the permanent load alone, 22 and 23 the winds along the ridge
    // alone, 24 maintenance alone, 25 to 28 the snow leading with each wind at 1.05, 29 to 32 each wind
    // with the snow at 1.05, 33 and 34 snow and maintenance with 0.8·G.
    auto registro = [](const char* palabra, int c, int h, const char* k) {
        return std::string(palabra) + "\r\n   COMBINACION," + std::to_string(c) + "\r\n   HIPOTESIS," +
               std::to_string(h) + "\r\n   COEFICIENTE," + k + "\r\nFIN\r\n";
    };
    const char *g135 = "1.35000002E+000", *q15 = "1.50000000E+000", *a105 = "1.04999995E+000",
               *s075 = "7.50000000E-001", *w09 = "8.99999976E-001", *g08 = "8.00000012E-001";
    const char* k = "COMBINACIONHIPOTESIS";
    for (const std::string& t :
         {std::string("HIPOTESISCARGA\r\n   NUMERO,5\r\n   DESCRIPCION,Viento 90º A\r\n   VALOR,1\r\n   DURACION,4\r\n"
                      "   CATEGORIA,12\r\nFIN\r\nHIPOTESISCARGA\r\n   NUMERO,6\r\n   DESCRIPCION,Viento 90º B\r\n"),
          std::string("HIPOTESISCARGA\r\n   NUMERO,7\r\n   DESCRIPCION,Mantenimiento\r\n   VALOR,1\r\n   DURACION,4\r\n"
                      "   CATEGORIA,14\r\nFIN\r\n"),
          registro(k, 4, 4, "1.5") + registro(k, 5, 1, g135) + registro(k, 5, 2, s075) + registro(k, 5, 7, q15) +
              registro(k, 6, 1, g135) + registro(k, 6, 2, s075) + registro(k, 6, 3, w09) + registro(k, 6, 7, q15) +
              registro(k, 7, 1, g135),
          registro(k, 18, 1, g08) + registro(k, 18, 3, q15) + registro(k, 19, 1, g08) + registro(k, 19, 5, q15),
          registro(k, 24, 1, g135) + registro(k, 24, 7, q15) + registro(k, 25, 1, g135) + registro(k, 25, 2, q15) +
              registro(k, 25, 3, a105) + registro(k, 26, 1, g135),
          registro(k, 34, 1, g08) + registro(k, 34, 7, q15)})
        EXPECT_NE(kse.find(t), std::string::npos) << t;
    EXPECT_NE(s.salida.find(plataforma::AUtf8("pórtico tipo (primer pórtico interior), correas continuas de 6 vanos: "
                                              "reacción 1.135·s")),
              std::string::npos)
        << s.salida;
    EXPECT_NE(s.salida.find(plataforma::AUtf8("5 (Viento 90º A), 6 (Viento 90º B) y 7 (mantenimiento, 40 kp/m2 de "
                                              "cubierta ligera)")),
              std::string::npos)
        << s.salida;
    EXPECT_NE(s.salida.find(plataforma::AUtf8("cubierta F -1.411 y G -1.3 hasta 1.6 m, H -0.637 hasta 8 m")),
              std::string::npos) << s.salida;
    EXPECT_NE(kse.find("   GRADOASPEREZA,III\r\n   ZONANIEVE,León\r\n"), std::string::npos);
    EXPECT_NE(kse.find("   TAMANOCORREA,4\r\n"), std::string::npos);  // IPE 160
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
    // The listing names the load cases of the wind along the ridge.
    EXPECT_NE(listado.find("Viento 90º A"), std::string::npos);
    EXPECT_NE(listado.find("Viento 90º B"), std::string::npos);
    const double rafter = std::hypot(10.0, 2.0);
    auto suma = [&](int hipotesis, size_t eje) {
        const auto a = e2e::Reaccion(listado, 0, hipotesis), b = e2e::Reaccion(listado, 3, hipotesis);
        return a && b ? (*a)[eje] + (*b)[eje] : 1e9;
    };
    EXPECT_NEAR(suma(1, 1), 2 * kPermanente * rafter, 2e-3);
    EXPECT_NEAR(suma(2, 1), 2 * kNieve * rafter, 2e-3);
    // Wind A from the left: both walls push to the right, 6·(0.576 + 0.023); the
    // pressures on the slopes, normal to slopes 2 m high and 10 m wide, push the
    // windward slope right and the leeward one left, and press down; the ridge strip
    // (1.6 m of slope: 1.569 m across, 0.314 m high) presses the leeward slope more.
    const double c = std::cos(std::atan(0.2)), sn = std::sin(std::atan(0.2));
    EXPECT_NEAR(std::fabs(suma(3, 0)),
                6 * (kParedA + kSotaventoA) + (kFaldonA - kFaldonSotaA) * 2 - kCumbreraA * 1.6 * sn, 2e-3);
    EXPECT_NEAR(suma(3, 1), 10 * (kFaldonA + kFaldonSotaA) + kCumbreraA * 1.6 * c, 2e-3);
    // Wind B: both slopes lifted, the eave and ridge strips more.
    EXPECT_NEAR(std::fabs(suma(4, 0)),
                6 * (kParedB + kSotaventoB) - (kFaldonB - kFaldonSotaB) * 2 - (kAleroB - kCumbreraB) * 1.6 * sn, 2e-3);
    EXPECT_NEAR(suma(4, 1), -10 * (kFaldonB + kFaldonSotaB) - (kAleroB + kCumbreraB) * 1.6 * c, 2e-3);
    // Along the ridge: balanced across, both slopes lifted by 10·2·0.4248 in B.
    EXPECT_NEAR(suma(6, 0), 0, 2e-3);
    EXPECT_NEAR(suma(6, 1), -10 * 2 * kFaldon90B, 2e-3);
}

// The file as a code-mode user leaves it for the engine's road: `modo` the calculation mode, no
// combinations of its own.
std::string SinCombinaciones(std::string modelo, int modo) {
    const std::string modo0 = "   MODOCALCULO,0\r\n";
    modelo.replace(modelo.find(modo0), modo0.size(), "   MODOCALCULO," + std::to_string(modo) + "\r\n");
    for (size_t p; (p = modelo.find("COMBINACIONHIPOTESIS\r\n")) != std::string::npos;)
        modelo.erase(p, modelo.find("FIN\r\n", p) + 5 - p);
    return modelo;
}

// The unfactored end forces (axial force, shear, moment; t, t·m) of a bar at its second end for
// load cases 1 to `casos`, as the first-order listing gives them.
std::vector<std::array<double, 3>> EsfuerzosFinales(const std::string& listado, int barra, int menor, int mayor,
                                                    int casos) {
    char cabecera[64];
    std::snprintf(cabecera, sizeof cabecera, "\n%4d%20d%42d", barra, menor, mayor);
    std::vector<std::array<double, 3>> r;
    size_t p = listado.find(cabecera);
    if (p == std::string::npos) return r;
    std::istringstream lineas(listado.substr(listado.find('\n', p + 1) + 1));
    std::string l;
    for (int h = 1; h <= casos && std::getline(lineas, l); ++h) {
        std::istringstream campos(l);
        int caso = 0;
        double n1, v1, m1, n2, v2, m2;
        if (!(campos >> caso >> n1 >> v1 >> m1 >> n2 >> v2 >> m2) || caso != h) break;
        r.push_back({n2, v2, m2});
    }
    return r;
}

// The 15 m hall of the calculated cases: eaves 6 m, ridge 7.5 m (11.31°), snow zone 1 at `altitud`,
// IPE 360 columns and rafters, in the code's first-order mode with no combinations of its own.
std::string Nave15m(const char* altitud) {
    const std::vector<Nudo> nudos = {{0, 0, 111}, {0, 6, 0}, {7.5, 7.5, 0}, {15, 0, 111}, {15, 6, 0}};
    DatosNave d;
    d.luz = "15";
    d.alturaCumbrera = "7.5";
    d.zonaNieve = "1";
    d.altitud = altitud;
    std::string modelo = SinCombinaciones(Modelo(nudos, kBarrasPortico, d), 1);
    const std::string rafter = "   TAMANO,10\r\n";
    for (size_t p; (p = modelo.find(rafter)) != std::string::npos;) modelo.replace(p, rafter.size(), "   TAMANO,12\r\n");
    return modelo;
}

// Rafter 2's chapter of the member checks; empty when the listing has none.
std::string CapituloJacena2(const std::string& listado) {
    const size_t barra = listado.find("Barra=2 ", listado.find("COMPROBACION DE BARRAS"));
    return barra == std::string::npos ? "" : listado.substr(barra, listado.find("Barra=3", barra) - barra);
}

// The section's line of a chapter, "σ = 1.05x(N/A + M/Wpl) =2901 kp/cm2" (whole kp/cm²), over fy
// 2750; −1 when missing.
double SeccionSobreFy(const std::string& capitulo) {
    const size_t i = capitulo.find(") =", capitulo.find("1.05x("));
    return i == std::string::npos ? -1.0 : std::atof(capitulo.c_str() + i + 3) / 2750;
}

// The same by hand for an IPE 360 of S275 (A 72.7 cm², Wpl 1019 cm³) from unfactored end forces
// (t, t·m) and the factor of each load case.
double IndiceIPE360(const std::vector<std::array<double, 3>>& e, const std::vector<double>& factores) {
    double N = 0, M = 0;
    for (size_t h = 0; h < factores.size() && h < e.size(); ++h) {
        N += factores[h] * e[h][0];
        M += factores[h] * e[h][2];
    }
    return 1.05 * (std::fabs(N) * 1000 / 72.7 + std::fabs(M) * 100000 / 1019) / 2750;
}

// The 15 × 30 m hall at 1100 m of altitude, in the code's first-order mode, its file with no
// combinations: the engine's road writes the load cases and the hall's combinations, and
// "/fichero" calculates the file as the road left it.
//   Eaves 6 m, ridge 7.5 m (11.31°), frames 5 m apart (6 bays), IPE 360 columns and rafters of S275;
//   snow zone 1 at 1100 m: sk 2.0 kN/m² (Table E.2), category 10 (ψ0 0.7, s = 1.05); wind ψ0 0.6.
//   Cases: 1 G, 2 S, 3 wind A, 4 wind B, 5 and 6 wind along the ridge, 7 maintenance. Combinations by
//   hand, the hall's rows: 1 1.35·G + 1.5·M + 1.05·S, 2 to 5 with each wind at 0.9; 6 the snow
//   leading, 7 to 10 with each wind at 0.9; 11 to 14 each wind leading with the snow at 1.05; 15 to
//   18 each wind with 0.8·G; then DB SE 4.2.2's others: 19 1.35·G, 20 to 23 each wind alone, 24
//   maintenance alone, 25 and 26 snow and maintenance with 0.8·G.
//   Combination 7, 1.35·G + 1.5·S + 0.9·W A, governs the rafters' section: the wind A presses the
//   roof; the heavy snow outweighs maintenance (row 2 has 1.5·M + 1.05·S, 0.34 + 1.17 t/m, against
//   1.5·S, 1.67 t/m).
//   Without it (snow and wind only ever alone) the section would be at 105 %; it is at 117 %.
//   Rafter 2 at the eaves (its node 4): σ = 1.05·(N/A + M/Wpl) over fy, A 72.7 cm², Wpl 1019 cm³, with
//   N and M the combination of the listed unfactored end forces.
//   The road braces the rafters (7.649 m) with the purlins at 1.5 m: β across the plane
//   ⌈100·1.5/7.649⌉/100 = 0.2 and a lateral-torsional length of 1.5 m, which the check lists; the
//   columns keep theirs.
TEST_F(CargasNormaE2E, NaveA1100mConCombinacionesDeLaNorma) {
    std::string modelo = Nave15m("1100");
    auto cambia = [](std::string& t, const std::string& de, const std::string& a) {
        for (size_t p; (p = t.find(de)) != std::string::npos;) t.replace(p, de.size(), a);
    };
    // Above 1000 m the snow is medium-term and of category 10, as the main program writes it.
    cambia(modelo, "DESCRIPCION,Nieve\r\n   VALOR,1\r\n   DURACION,4\r\n   CATEGORIA,11",
           "DESCRIPCION,Nieve\r\n   VALOR,1\r\n   DURACION,3\r\n   CATEGORIA,10");
    const fs::path f = Escribe("nave.kse", modelo);
    const e2e::Salida s = CargaNorma("nave.kse");
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    const std::string kse = pruebas::LeeBytes(f);
    auto registro = [](const char* palabra, int c, int h, const char* k) {
        return std::string(palabra) + "\r\n   COMBINACION," + std::to_string(c) + "\r\n   HIPOTESIS," +
               std::to_string(h) + "\r\n   COEFICIENTE," + k + "\r\nFIN\r\n";
    };
    for (const char* palabra : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"}) {
        SCOPED_TRACE(palabra);
        const std::string siete = registro(palabra, 7, 1, "1.35000002E+000") + registro(palabra, 7, 2, "1.50000000E+000") +
                                  registro(palabra, 7, 3, "8.99999976E-001") + registro(palabra, 8, 1, "1.35000002E+000");
        const std::string once = registro(palabra, 11, 1, "1.35000002E+000") + registro(palabra, 11, 2, "1.04999995E+000") +
                                 registro(palabra, 11, 3, "1.50000000E+000") + registro(palabra, 12, 1, "1.35000002E+000");
        const std::string conNieve = registro(palabra, 2, 1, "1.35000002E+000") +
                                     registro(palabra, 2, 2, "1.04999995E+000") +
                                     registro(palabra, 2, 3, "8.99999976E-001") +
                                     registro(palabra, 2, 7, "1.50000000E+000") + registro(palabra, 3, 1, "1.35000002E+000");
        const std::string mantenimiento = registro(palabra, 24, 1, "1.35000002E+000") +
                                          registro(palabra, 24, 7, "1.50000000E+000") + registro(palabra, 25, 1, "8.00000012E-001");
        for (const std::string& t : {siete, once, conNieve, mantenimiento}) EXPECT_NE(kse.find(t), std::string::npos) << t;
        EXPECT_NE(kse.find(registro(palabra, 26, 7, "1.50000000E+000")), std::string::npos);
        EXPECT_EQ(kse.find(std::string(palabra) + "\r\n   COMBINACION,27\r\n"), std::string::npos);
    }

    // Calculated as the road left it, and as it was with the snow and the wind only ever alone
    // (the accompanying factors taken out).
    std::string soloPrincipal = kse;
    cambia(soloPrincipal, "COEFICIENTE,8.99999976E-001", "COEFICIENTE,0");
    cambia(soloPrincipal, "COEFICIENTE,1.04999995E+000", "COEFICIENTE,0");
    const fs::path antes = Escribe("antes.kse", soloPrincipal);
    struct Calculo {
        std::string listado, capitulo;
    };
    auto calcula = [&](const fs::path& fichero) {
        const e2e::Salida r = Lignova({"/fichero", fichero.string()});
        EXPECT_EQ(r.estado, 0) << r.Todo() << Contenido();
        Calculo c{pruebas::LeeBytes(programa / "RESULTAD.20"), {}};
        c.capitulo = CapituloJacena2(c.listado);
        return c;
    };
    const Calculo sinAcompanantes = calcula(antes), conNorma = calcula(f);
    ASSERT_FALSE(conNorma.capitulo.empty()) << conNorma.listado;
    ASSERT_FALSE(sinAcompanantes.capitulo.empty()) << sinAcompanantes.listado;

    // Combination 7 is what its factors say: each support's reaction is 1.35·R1 + 1.5·R2 + 0.9·R3.
    const std::string sinMayorar = conNorma.listado.substr(0, conNorma.listado.find("DESPLAZAMIENTOS MAYORADOS"));
    for (int apoyo : {0, 3}) {
        const auto g = e2e::Reaccion(sinMayorar, apoyo, 1), q = e2e::Reaccion(sinMayorar, apoyo, 2),
                   w = e2e::Reaccion(sinMayorar, apoyo, 3), k = e2e::Reaccion(conNorma.listado, apoyo, 7);
        ASSERT_TRUE(g && q && w && k) << apoyo;
        for (size_t eje : {0u, 1u}) EXPECT_NEAR((*k)[eje], 1.35 * (*g)[eje] + 1.5 * (*q)[eje] + 0.9 * (*w)[eje], 2e-3);
    }

    // The rafter's ratio by hand from the unfactored end forces at its eaves end.
    const std::vector<std::array<double, 3>> e = EsfuerzosFinales(conNorma.listado, 2, 2, 4, 7);
    ASSERT_EQ(e.size(), 7u) << conNorma.listado;
    const double antesDeLaNorma = IndiceIPE360(e, {1.35, 1.5}), conViento = IndiceIPE360(e, {1.35, 1.5, 0.9});
    EXPECT_NEAR(SeccionSobreFy(sinAcompanantes.capitulo), antesDeLaNorma, 0.001) << sinAcompanantes.capitulo;
    EXPECT_NEAR(SeccionSobreFy(conNorma.capitulo), conViento, 0.001) << conNorma.capitulo;
    EXPECT_NE(conNorma.capitulo.find("Combinación :7;"), std::string::npos) << conNorma.capitulo;
    // 105 % with the snow alone, 117 % with the wind A accompanying it.
    EXPECT_NEAR(antesDeLaNorma, 1.055, 0.005);
    EXPECT_NEAR(conViento, 1.175, 0.005);

    // The rafters held by the purlins, in the file and in the check; the columns keep their β and
    // take their own 6 m as lateral-torsional length.
    const std::string jacena = "   CLASE,2\r\n   TIPO,12\r\n   TAMANO,12\r\n   PEX,1\r\n   PEY,2.00000003E-001\r\n"
                               "   CODIGOMATERIAL,1\r\n   VUELCO,1.50000000E+000\r\nFIN\r\n";
    const std::string pilar =
        "   CLASE,1\r\n   TIPO,12\r\n   TAMANO,12\r\n   PEX,1\r\n   PEY,1\r\n   CODIGOMATERIAL,1\r\n"
        "   VUELCO,6.00000000E+000\r\nFIN\r\n";
    for (const std::string& t : {jacena, pilar}) {
        const size_t primera = kse.find(t);
        EXPECT_NE(primera, std::string::npos) << t;
        EXPECT_NE(kse.find(t, primera + 1), std::string::npos) << t;
    }
    for (const char* t :
         {"ly =40; beta y =0.2\r\n", "Longitud de vuelco : 1.50 m entre puntos que arriostran el ala comprimida"})
        EXPECT_NE(conNorma.capitulo.find(t), std::string::npos) << t << "\n" << conNorma.capitulo;
}

// The same 15 m hall low down, snow zone 1 at 200 m: sk 0.5 kN/m² (Table E.2), category 11 (ψ0 0.5,
// s = 0.75). Little snow and the roof's maintenance, 0.4 kN/m² (Table 3.1): the hall's row with both,
// 1.35·G + 1.5·M + 0.75·S + 0.9·W A (combination 2), governs the rafter, where maintenance alone
// with no other variable action (DB SE-AE 3.1.1) would leave the snow leading, 1.35·G + 1.5·S + 0.9·W A.
//   On each rafter (7.649 m, 11.31°), per m of rafter, through the purlins' reaction 1.135·5 = 5.675 m:
//   M = 0.04·5.675 = 0.227 t/m, S = 0.05·cos 11.31°·5.675 = 0.278240 t/m; the rows' variable gravity
//   1.5·M + 0.75·S = 0.549180 t/m against the snow leading's 1.5·S = 0.417360.
TEST_F(CargasNormaE2E, NaveBajaGobiernaMantenimientoConNieve) {
    const fs::path f = Escribe("nave.kse", Nave15m("200"));
    const e2e::Salida s = CargaNorma("nave.kse");
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    const std::string kse = pruebas::LeeBytes(f);
    const Generadas g = LeeGeneradas(kse);
    constexpr double M = 0.227, S = 0.278240;
    for (int barra : {1, 2}) {
        EXPECT_NEAR(g(7, barra), M, 1e-6);
        EXPECT_NEAR(g(2, barra), S, kTol);
    }
    EXPECT_NE(s.salida.find(plataforma::AUtf8("las de la nave (s = 0.75 por la altitud)")), std::string::npos)
        << s.salida;

    const e2e::Salida r = Lignova({"/fichero", f.string()});
    ASSERT_EQ(r.estado, 0) << r.Todo() << Contenido();
    const std::string listado = pruebas::LeeBytes(programa / "RESULTAD.20");
    const std::string sinMayorar = listado.substr(0, listado.find("DESPLAZAMIENTOS MAYORADOS"));
    // Combination 1, 1.35·G + 1.5·M + 0.75·S, holds up 1.35 times the permanent load and the rows'
    // variable gravity on both rafters: 0.549180·2·7.648529 = 8.400878 t.
    double permanente = 0, combinacion = 0;
    for (int apoyo : {0, 3}) {
        const auto gk = e2e::Reaccion(sinMayorar, apoyo, 1), k = e2e::Reaccion(listado, apoyo, 1);
        ASSERT_TRUE(gk && k) << apoyo << listado;
        permanente += (*gk)[1];
        combinacion += (*k)[1];
    }
    EXPECT_NEAR(combinacion - 1.35 * permanente, (1.5 * M + 0.75 * S) * 2 * std::hypot(7.5, 1.5), 5e-3);

    // The rafter at the leeward eaves, by hand from the unfactored end forces: the row with
    // maintenance and snow against the snow leading (factors of cases 1 G, 2 S, 3 W A … 7 M).
    const std::string capitulo = CapituloJacena2(listado);
    EXPECT_NE(capitulo.find("Combinación :2;"), std::string::npos) << capitulo << listado;
    const std::vector<std::array<double, 3>> e = EsfuerzosFinales(listado, 2, 2, 4, 7);
    ASSERT_EQ(e.size(), 7u) << listado;
    const double conMantenimiento = IndiceIPE360(e, {1.35, 0.75, 0.9, 0, 0, 0, 1.5}),
                 nieve = IndiceIPE360(e, {1.35, 1.5, 0.9});
    EXPECT_NEAR(SeccionSobreFy(capitulo), conMantenimiento, 0.001) << capitulo;
    EXPECT_GT(conMantenimiento, nieve + 0.02);
}

// The purlins at 1.5 m brace the rafters of 10.198 m: ⌈100·1.5/10.198⌉/100 = 0.15 across the plane
// and 1.5 m of lateral-torsional length. The first rafter left its buckling across the plane to the
// program: the purlins answer it. The second has β 0.5 by hand: it stays, and takes the length. The
// columns, held by nothing between base and knee, take their own 6 m as lateral-torsional length
// and keep the rest.
TEST_F(CargasNormaE2E, LasCorreasArriostranLasJacenas) {
    std::string modelo = e2e::PidePandeoTransversal(Modelo(kNudosPortico, kBarrasPortico, {}), 1, "1");
    const std::string pey2 = "   NUMERO,2\r\n   MENOR,2\r\n";
    const size_t p = modelo.find("   PEY,1\r\n", modelo.find(pey2));
    modelo.replace(p, 10, "   PEY,0.5\r\n");
    const fs::path f = Escribe("nave.kse", modelo);
    const e2e::Salida s = CargaNorma("nave.kse");
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    const std::string kse = pruebas::LeeBytes(f);
    const std::string cola = "   CLASE,2\r\n   TIPO,12\r\n   TAMANO,10\r\n   PEX,1\r\n";
    for (const std::string& t :
         {cola + "   PEY,1.50000006E-001\r\n   CODIGOMATERIAL,1\r\n   VUELCO,1.50000000E+000\r\nFIN\r\n",
          cola + "   PEY,0.5\r\n   CODIGOMATERIAL,1\r\n   VUELCO,1.50000000E+000\r\nFIN\r\n",
          std::string("   CLASE,1\r\n   TIPO,12\r\n   TAMANO,12\r\n   PEX,1\r\n   PEY,1\r\n"
                      "   CODIGOMATERIAL,1\r\n   VUELCO,6.00000000E+000\r\nFIN\r\n")})
        EXPECT_NE(kse.find(t), std::string::npos) << t << kse;
    EXPECT_EQ(kse.find("ELIGEPANDEOY"), std::string::npos);
    EXPECT_NE(s.salida.find("Las correas, cada 1.5 m, arriostran la cubierta: barra 1, pandeo fuera del plano "
                            "0.15 y longitud de vuelco 1.5 m; barra 2, pandeo fuera del plano 0.5 y longitud de "
                            "vuelco 1.5 m."),
              std::string::npos)
        << s.salida;
    EXPECT_NE(s.salida.find("Los pilares, sin correas laterales ni tornapuntas en el modelo, vuelcan de la base "
                            "al alero: barra 0, longitud de vuelco 6 m; barra 3, longitud de vuelco 6 m."),
              std::string::npos)
        << s.salida;
}

// The first frame of Madrid's hall (0.6 kN/m²; Table 3.8 takes the capital's own altitude, 660 m):
// half a bay, 2.5 m: walls (0.72 + 0.3)·0.0995552·2.5 = 0.253866 and (−0.34 + 0.3)·… → 0.009956;
// snow 0.06·cos 11.31°·2.5 = 0.147087; the permanent load 22.88 kp/m²·2.5 m = 0.05720.
TEST_F(CargasNormaE2E, PorticoInicial) {
    DatosNave d;
    d.posicion = "i";  // lower case is the first frame
    d.zonaNieve = "Madrid";
    const fs::path f = Escribe("nave.kse", Modelo(kNudosPortico, kBarrasPortico, d));
    const e2e::Salida s = CargaNorma("nave.kse");
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    const Generadas g = LeeGeneradas(pruebas::LeeBytes(f));
    EXPECT_NEAR(g(3, 0), 0.253866, kTol);
    EXPECT_NEAR(g(3, 3), 0.009956, kTol);
    EXPECT_NEAR(g(2, 1), 0.147087, kTol);
    EXPECT_NEAR(g(1, 1), 0.05720, 1e-5);
    EXPECT_NE(pruebas::LeeBytes(f).find("   POSICION,I\r\n"), std::string::npos);
    EXPECT_NE(s.salida.find("Madrid (tabla 3.8, 660 m): sk = 0.6 kN/m2"), std::string::npos) << s.salida;
}

// An older hall file: zone letter of the former rules, snow by zone and altitude, the zone left out.
//   zone X is taken as B (the listing says so); zone 1 at 820 m: 1.2 + 0.2·0.2 = 1.24 kN/m²,
//   0.124·cos 11.31°·5.675 = 0.690035; without a snow zone at 700 m the largest of Table E.2 there
//   (zones 1 and 2, 1.0): 0.556480.
TEST_F(CargasNormaE2E, ZonasPorLetraYAltitud) {
    struct Caso {
        const char *zona, *altitud;
        double nieve;
        const char* texto;
    } casos[] = {{"1", "820", 0.690035, "zona 1 a 820 m (tabla E.2): sk = 1.24"},
                 {"", "700", 0.556480, "sin zona de nieve en los datos: la mayor de la tabla a esa altitud"}};
    for (const Caso& k : casos) {
        DatosNave d;
        d.zona = "X";
        d.zonaNieve = k.zona;
        d.altitud = k.altitud;
        const fs::path f = Escribe("nave.kse", Modelo(kNudosPortico, kBarrasPortico, d));
        const e2e::Salida s = CargaNorma("nave.kse");
        ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
        const Generadas g = LeeGeneradas(pruebas::LeeBytes(f));
        EXPECT_NEAR(g(2, 1), k.nieve, kTol) << k.zona;
        EXPECT_NEAR(g(3, 0), kParedA, kTol) << k.zona;
        EXPECT_NE(s.salida.find("zona B (la zona X de la norma anterior"), std::string::npos) << s.salida;
        EXPECT_NE(s.salida.find(plataforma::AUtf8(k.texto)), std::string::npos) << s.salida;
    }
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
    EXPECT_NEAR(g(2, 1), kNieve, kTol);
    EXPECT_NEAR(g(3, 2), kFaldonSotaA, kTol);
    EXPECT_NEAR(g(3, 0), kParedA, kTol);
    EXPECT_NEAR(g(3, 3), kSotaventoA, kTol);
    for (int b : {4, 5, 6})
        for (int h = 1; h <= 7; ++h) EXPECT_EQ(g(h, b), 0) << h << " " << b;
    EXPECT_EQ(g.cuantas, 25);
}

// An annulled tie: no load on it at all, neither generated nor the user's own;
// the user's loads on the other bars stay as written.
TEST_F(CargasNormaE2E, DintelAnuladoConCargaDeUsuario) {
    std::vector<Barra> barras = kBarrasPortico;
    barras.push_back({1, 4, 2, 1});  // an annulled tie at the eaves
    e2e::ModeloKSE cargas;
    cargas.Bloque("CARGA", {{"BARRA", "4"}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", "0.5"},
                            {"ANGULO", "90"}, {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"},
                            {"PROCEDENCIA", "1"}});
    cargas.Bloque("CARGA", {{"BARRA", "0"}, {"HIPOTESIS", "1"}, {"TIPO", "1"}, {"INTENSIDAD", "0.7"},
                            {"ANGULO", "0"}, {"ANGULOLOCAL", "0"}, {"DISTANCIA", "2"}, {"LAP", "0"}, {"EJE", "0"},
                            {"PROCEDENCIA", "1"}});
    // An earlier run's load, to be replaced.
    cargas.Bloque("CARGA", {{"BARRA", "1"}, {"HIPOTESIS", "2"}, {"TIPO", "0"}, {"INTENSIDAD", "9"},
                            {"ANGULO", "0"}, {"EJE", "1"}, {"PROCEDENCIA", "3"}});
    const fs::path f = Escribe("nave.kse", Modelo(kNudosPortico, barras, {}, cargas.Texto()));
    const e2e::Salida s = CargaNorma("nave.kse");
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    const std::string kse = pruebas::LeeBytes(f);
    const Generadas g = LeeGeneradas(kse);
    for (int h = 1; h <= 7; ++h) EXPECT_EQ(g(h, 4), 0) << h;
    EXPECT_NEAR(g(2, 1), kNieve, kTol);
    EXPECT_EQ(g.cuantas, 25);
    EXPECT_EQ(kse.find("BARRA,4\r\n   HIPOTESIS"), std::string::npos) << kse;
    EXPECT_NE(kse.find("CARGA\r\n   BARRA,0\r\n   HIPOTESIS,1\r\n   TIPO,1\r\n   INTENSIDAD,0.7\r\n"), std::string::npos)
        << kse;
}

// Refused data: the message of the structure file's check (the calculation
// refuses the same file with the same words), exit 1, the user's file
// untouched, the frame cleared.
TEST_F(CargasNormaE2E, DatosRechazados) {
    struct Caso {
        const char* nombre;
        std::function<void(DatosNave&)> cambia;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"sin zona", [](DatosNave& d) { d.zona = ""; }, "clave ZONAEOLICA: está vacía y debe dar una zona eólica A, B o C"},
        {"sin huecos", [](DatosNave& d) { d.huecos = ""; }, "clave HUECOS: está vacía y debe dar un código de huecos"},
        {"zona desconocida", [](DatosNave& d) { d.zona = "Q"; }, "clave ZONAEOLICA: el valor \"Q\" no es una zona eólica"},
        {"pareja de huecos desconocida", [](DatosNave& d) { d.huecos = "A"; },
         "clave HUECOS: el valor \"A\" no es un código de huecos"},
        {"sin separación", [](DatosNave& d) { d.luzApoyos = "0"; }, "Falta la separaci"},
        {"vanos no enteros", [](DatosNave& d) { d.vanos = "2.5"; }, "mero entero"},
        {"sin grado de aspereza", [](DatosNave& d) { d.aspereza = ""; },
         "clave GRADOASPEREZA: está vacía y debe dar un grado de aspereza del entorno I, II, III, IV o V"},
        {"grado de aspereza desconocido", [](DatosNave& d) { d.aspereza = "VI"; },
         "clave GRADOASPEREZA: el valor \"VI\" no es un grado de aspereza"},
        {"nieve fuera de tabla", [](DatosNave& d) { d.zonaNieve = "1"; d.altitud = "1700"; },
         "clave ZONANIEVE: la tabla de nieve del DB SE-AE no da valor para la zona 1 a 1700 m de altitud"},
        {"zona de nieve desconocida", [](DatosNave& d) { d.zonaNieve = "Atlántida"; }, "zona de nieve"},
        {"situación desconocida", [](DatosNave& d) { d.situacion = "Q"; },
         "clave SITUACION: el valor \"Q\" no es una situación topográfica N (normal) o E (expuesta)"},
        {"cumbrera bajo el alero", [](DatosNave& d) { d.alturaCumbrera = "5"; }, "la cumbrera (5 m) está por debajo"},
    };
    for (const Caso& k : casos) {
        DatosNave d;
        k.cambia(d);
        const std::string modelo = Modelo(kNudosPortico, kBarrasPortico, d);
        const fs::path f = Escribe("nave.kse", modelo);
        const e2e::Salida s = CargaNorma("nave.kse");
        EXPECT_EQ(s.estado, 1) << k.nombre << "\n" << s.Todo();
        EXPECT_NE(s.Todo().find(plataforma::AUtf8(k.mensaje)), std::string::npos) << k.nombre << "\n" << s.Todo();
        EXPECT_EQ(pruebas::LeeBytes(f), modelo) << k.nombre;
        SinFicherosDeTrabajo();
    }
}

// A hall of the current code carries no topographic situation (the roughness degree
// replaces it): accepted with the same loads, and no situation written back.
TEST_F(CargasNormaE2E, SinSituacionTopografica) {
    DatosNave d;
    d.situacion = "";
    const fs::path f = Escribe("nave.kse", Modelo(kNudosPortico, kBarrasPortico, d));
    const e2e::Salida s = CargaNorma("nave.kse");
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    const std::string kse = pruebas::LeeBytes(f);
    EXPECT_NEAR(LeeGeneradas(kse)(2, 1), kNieve, kTol);
    EXPECT_EQ(kse.find("SITUACION,N"), std::string::npos);
}

// A tall hall, beyond the former tables' 24 m: the code's expression holds at any height.
//   ce(III, 29 m) = F(F + 1.33), F = 0.19·ln(580) = 1.208976, ce = 3.069559; qe = 0.45·3.069559
//   = 1.381302 kN/m²; h/d 1.45: D 0.8, E −0.5225; A windward (0.8 + 0.3)·0.1381302·5.675 = 0.862277.
TEST_F(CargasNormaE2E, NaveAlta) {
    const std::vector<Nudo> nudos = {{0, 0, 111}, {0, 27, 0}, {10, 29, 0}, {20, 0, 111}, {20, 27, 0}};
    DatosNave d;
    d.alturaParedes = "27";
    d.alturaCumbrera = "29";
    const fs::path f = Escribe("alta.kse", Modelo(nudos, kBarrasPortico, d));
    const e2e::Salida s = CargaNorma("alta.kse");
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    EXPECT_NEAR(LeeGeneradas(pruebas::LeeBytes(f))(3, 0), 0.862277, 1e-5);
}

// A frame whose roof contour cannot be found because every bar is annulled:
// the data check says so before the contour is looked for, nothing written.
TEST_F(CargasNormaE2E, SinContornoDeCubierta) {
    std::vector<Barra> barras = kBarrasPortico;
    for (Barra& b : barras) b.anula = 1;
    const std::string modelo = Modelo(kNudosPortico, barras, {});
    const fs::path f = Escribe("nave.kse", modelo);
    const e2e::Salida s = CargaNorma("nave.kse");
    EXPECT_EQ(s.estado, 1) << s.Todo();
    EXPECT_NE(s.Todo().find(plataforma::AUtf8("Todas las barras de la estructura están anuladas (clave ANULA de cada "
                                              "registro BARRA): no queda ninguna que calcular.")),
              std::string::npos)
        << s.Todo();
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
        RegistraComprobacionDatos(s);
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

// The values the user changed govern: each generated kind follows confirmed ÷ computed; what the
// user left as shown changes nothing. Computed (qe 99.5552 kp/m²): walls 99.5552·(0.72 + 0.34) =
// 105.5285; snow 1.2·100·cos 11.31° = 117.67; A leeward at the hall's 11.31° (zone I, −0.6 + 0.6·0.631 =
// −0.2214): (−0.2214 + 0.3)·99.5552 = 7.82504.
TEST_F(CargasNormaGuion, ValoresConfirmadosGobiernan) {
    const fs::path f = Escribe("nave.kse", Modelo(kNudosPortico, kBarrasPortico, {}));
    formularios.correas = [](DatosCorreas& d) {
        d.CARGA3 *= 2;                     // snow doubled
        d.CARGAVIENTOPAREDES = 100;        // walls 100 kp/m² in place of 107.609
        d.SUCCIONVIENTOABARLOVENTO = -20;  // A leeward −20 in place of 7.979
    };
    ASSERT_EQ(Ejecuta(f), 0);
    EXPECT_NEAR(formularios.vistas.CARGAVIENTOPAREDES, 105.5285, 2e-3);
    EXPECT_NEAR(formularios.vistas.CARGA3, 1.2 * 100 * std::cos(11.31 * std::numbers::pi / 180), 1e-3);
    const Generadas g = LeeGeneradas(pruebas::LeeBytes(f));
    EXPECT_NEAR(g(2, 1), 2 * kNieve, 1e-5);
    EXPECT_NEAR(g(3, 0), kParedA * 100 / 105.5285, 1e-5);
    EXPECT_NEAR(g(3, 3), kSotaventoA * 100 / 105.5285, 1e-5);
    // The leeward slope turned from pressure into suction, its ridge strip with it.
    EXPECT_NEAR(g(3, 2), kFaldonSotaA * 20 / 7.82504, 1e-5);
    EXPECT_NEAR(g(3, 2, 2), kCumbreraA * 20 / 7.82504, 1e-5);
    EXPECT_NEAR(g.Angulo(3, 2), 270 + 11.309932, 1e-3);
    EXPECT_NEAR(g(3, 1), kFaldonA, kTol);  // unchanged
    EXPECT_NEAR(g(4, 2), kFaldonSotaB, kTol);
    EXPECT_NE(pruebas::LeeBytes(f).find("   CARGAVIENTOPAREDES,1.00000000E+002\r\n"), std::string::npos);
}

// A computed 0 takes the confirmed value as it stands, over the frame's 5.675 m: the leeward slope of
// a 31° duopitch roof without openings has cpe I 0.0 in the pressure hypothesis; −30 kp/m² confirmed
// gives 0.030·5.675 = 0.17025 t/m of suction. Without openings hypothesis B still has its walls and
// slopes (the suction case of the code).
TEST_F(CargasNormaGuion, ValorConfirmadoSinValorCalculado) {
    const std::vector<Nudo> nudos = {{0, 0, 111}, {0, 6, 0}, {10, 12, 0}, {20, 0, 111}, {20, 6, 0}};
    DatosNave d;
    d.huecos = "s";
    d.alturaCumbrera = "12";
    d.angulo = "30.96";
    const fs::path f = Escribe("nave.kse", Modelo(nudos, kBarrasPortico, d));
    formularios.correas = [](DatosCorreas& k) { k.SUCCIONVIENTOABARLOVENTO = -30; };
    ASSERT_EQ(Ejecuta(f), 0);
    EXPECT_EQ(formularios.vistas.SUCCIONVIENTOABARLOVENTO, 0);
    const Generadas g = LeeGeneradas(pruebas::LeeBytes(f));
    EXPECT_NEAR(g(3, 2), 0.17025, 1e-6);
    EXPECT_NEAR(g.Angulo(3, 2), 270 + std::atan(0.6) * 180 / std::numbers::pi, 1e-3);
    EXPECT_EQ(g(3, 2, 2), 0);
    EXPECT_GT(g(4, 1), 0);
    EXPECT_GT(g(4, 2), 0);
    EXPECT_GT(g(4, 0), 0);
    EXPECT_GT(g(3, 0), 0);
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
    EXPECT_NEAR(LeeGeneradas(pruebas::LeeBytes(f))(2, 1), kNieve, kTol);
}

// The library's question is bound by its name; without a display it gives no spacing.
TEST_F(CargasNormaGuion, SeparacionDeLaBibliotecaSinPantalla) {
    CargasNorma::FormulariosFerrisca f;
    float s = 3;
    EXPECT_FALSE(f.PideSeparacion(s));
    EXPECT_FLOAT_EQ(s, 3);
}

// A purlin value typed beyond what a number holds (1e39 kp/m² is no float) or a
// value that is no number would give loads "inf" or "nan": refused, nothing written.
TEST_F(CargasNormaGuion, ValoresNoNumericosSeRechazan) {
    for (const float v : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        const std::string modelo = Modelo(kNudosPortico, kBarrasPortico, {});
        const fs::path f = Escribe("nave.kse", modelo);
        formularios.correas = [v](DatosCorreas& d) { d.CARGA3 = v; };
        try {
            Ejecuta(f);
            ADD_FAILURE() << "aceptado " << v;
        } catch (const ErrorArranque& x) {
            EXPECT_EQ(std::string(x.what()).rfind("Verifique los valores introducidos", 0), 0u) << x.what();
        }
        EXPECT_EQ(pruebas::LeeBytes(f), modelo);
    }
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
        EXPECT_STREQ(x.what(), "Algún dato es erróneo. Compruébelo. Falta elegir la zona eólica (ZONAEOLICA).");
    }
    EXPECT_EQ(pruebas::LeeBytes(f), modelo);
}

}  // namespace
