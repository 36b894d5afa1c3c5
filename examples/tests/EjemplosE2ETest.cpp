// The bundled examples calculated by the real engine, as far as the chain is
// built: the table below says where each one ends today. When a stage lands,
// the lead moves its rows on (to the next missing stage, or to "completo":
// exit 0 with its results beside the file); no row is ever skipped.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"
#include "tools/CONVERSOR_SIM_RTF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::Salida;

struct Fila {
    const char* fichero;
    bool espacial;
    int estado;         // exit status of `lignova /fichero`
    const char* etapa;  // the stage it stops at, nullptr when it runs to the end
};
// clang-format off
const Fila kEjemplos[] = {
    // fichero               /3D    estado  etapa en que se detiene hoy
    {"nave_acero.kse",       false, 0,      nullptr},
    {"cercha_acero.kse",     false, 0,      nullptr},
    {"portico_madera.kse",   false, 0,      nullptr},
    {"edificio_3d.kse",      true,  0,      nullptr},
};
// clang-format on

// The hand checks of the generator's comments against the listing's reactions
// (t): a support's vertical reaction for a combination (CTE modes) or a load
// case (first-order mode), as the listing's "REACCIONES" chapter numbers them.
struct Reaccion {
    const char* fichero;
    int apoyo, clave;
    double vertical;
};
const Reaccion kReacciones[] = {
    {"nave_acero.kse", 0, 1, 7.008},     {"nave_acero.kse", 4, 1, 7.008},
    {"cercha_acero.kse", 0, 1, 1.200},   {"cercha_acero.kse", 6, 2, 1.200},
    {"portico_madera.kse", 0, 1, 3.150}, {"portico_madera.kse", 3, 1, 3.150},
};

fs::path Ejemplo(const std::string& fichero) { return fs::path(CARPETA_EJEMPLOS) / fichero; }

std::string Parada(const char* etapa) {
    return plataforma::AUtf8(std::string("La etapa ") + etapa +
                             " todavía no está disponible en esta versión del motor de cálculo.");
}

std::vector<std::string> Argumentos(const Fila& f, const fs::path& modelo) {
    std::vector<std::string> a{"/fichero", modelo.string()};
    if (f.espacial) a.push_back("/3D");
    return a;
}

// What a run must end with, whatever the folders it ran in: the exit status
// (the row's for the engine); on a stop its message and the user's file untouched with nothing
// beside it; at the end the calculated model, its results and listings.
void CompruebaFin(const Fila& f, const Salida& s, const fs::path& modelo, int estado) {
    EXPECT_EQ(s.estado, estado) << s.Todo();
    const fs::path rfi = fs::path(modelo).replace_extension(".RFI");
    if (f.etapa) {
        EXPECT_NE(s.errores.find(Parada(f.etapa)), std::string::npos) << s.Todo();
        EXPECT_EQ(pruebas::LeeBytes(modelo), pruebas::LeeBytes(Ejemplo(f.fichero)));
        EXPECT_FALSE(fs::exists(rfi));
    } else {
        for (const char* extension : {".RFI", ".rtd", ".sim"})
            EXPECT_TRUE(fs::exists(fs::path(modelo).replace_extension(extension))) << extension;
    }
}

// The examples in a program folder prepared as the main program leaves it,
// with the tables folder the build installs.
class Ejemplos : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas();
    }
    Salida CalculaEjemplo(const Fila& f) {
        fs::copy_file(Ejemplo(f.fichero), Usuario(f.fichero), fs::copy_options::overwrite_existing);
        return Lignova(Argumentos(f, Usuario(f.fichero)));
    }
};

TEST_F(Ejemplos, CadaEjemploLlegaHastaLaEtapaDeSuFila) {
    for (const Fila& f : kEjemplos) {
        SCOPED_TRACE(f.fichero);
        fs::remove(programa / "RESULTAD.20");
        const Salida s = CalculaEjemplo(f);
        CompruebaFin(f, s, Usuario(f.fichero), f.estado);
        // The import ran: the model's work files are in project 20.
        EXPECT_TRUE(fs::exists(programa / "PROYEC20" / "DATOS1.20")) << s.Todo() << Contenido();
        for (const Reaccion& r : kReacciones) {
            if (std::string(r.fichero) != f.fichero) continue;
            ASSERT_TRUE(fs::exists(programa / "RESULTAD.20")) << s.Todo();
            const auto v = e2e::Reaccion(pruebas::LeeBytes(programa / "RESULTAD.20"), r.apoyo, r.clave);
            ASSERT_TRUE(v.has_value()) << "apoyo " << r.apoyo;
            EXPECT_NEAR((*v)[1], r.vertical, 0.0015) << "apoyo " << r.apoyo << ", " << r.clave;
        }
    }
}

namespace {
// The support forces a frame's analysis left (TEMP/FUAPO1.<frame>): per node
// six components of 41 slots; the sum of component Y over the nodes, slot k.
double VerticalTotal(const fs::path& fichero, int k) {
    const std::string b = pruebas::LeeBytes(fichero);
    constexpr size_t kRegistro = 6 * 41 * sizeof(float);
    double suma = 0;
    for (size_t n = 0; n + kRegistro <= b.size(); n += kRegistro) {
        float v = 0;
        std::memcpy(&v, b.data() + n + (41 + static_cast<size_t>(k)) * sizeof(float), sizeof v);
        suma += v;
    }
    return suma;
}
}  // namespace

// The building in the code modes from the command line, as a user's own file
// with no copy beside it: the engine makes the first-order copy (frame 19,
// the load cases) and the copy whose load cases are the combinations (frame
// 20) itself. Combination 1 is 1.35 G + 1.5 Q: its vertical reactions are
// those of the first-order load cases so combined, whatever the second order
// does to the moments. The user's file keeps its own load cases.
TEST_F(Ejemplos, EdificioEnModosDeNormaDesdeLaLineaDeOrdenes) {
    for (int modo : {1, 2}) {
        SCOPED_TRACE("modo " + std::to_string(modo));
        std::string modelo = pruebas::LeeBytes(Ejemplo("edificio_3d.kse"));
        const std::string cero = "MODOCALCULO, 0";
        ASSERT_NE(modelo.find(cero), std::string::npos);
        modelo.replace(modelo.find(cero), cero.size(), "MODOCALCULO, " + std::to_string(modo));
        const fs::path f = Usuario("edificio.kse");
        pruebas::EscribeBytes(f, modelo);
        const Salida s = Lignova({"/fichero", f.string(), "/3D"});
        ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
        for (const char* extension : {".RFI", ".rtd", ".sim"})
            EXPECT_TRUE(fs::exists(fs::path(f).replace_extension(extension))) << extension;
        EXPECT_FALSE(fs::exists(Usuario("edificio.FFF")));  // nothing left beside the user's file but its results

        const fs::path temp = programa / "TEMP";
        const double G = VerticalTotal(temp / "FUAPO1.19", 0), Q = VerticalTotal(temp / "FUAPO1.19", 1);
        ASSERT_GT(G, 1);
        EXPECT_NEAR(VerticalTotal(temp / "FUAPO1.20", 0), 1.35 * G + 1.5 * Q, 1e-3 * (1.35 * G + 1.5 * Q));
        EXPECT_NEAR(VerticalTotal(temp / "FUAPO1.20", 1), G + Q, 1e-3 * (G + Q));

        const std::string calculado = pruebas::LeeBytes(f);
        EXPECT_EQ(calculado.find("Valor 1"), std::string::npos);
        for (const char* registro : {"\nHIPOTESISCARGA", "\nCOMBINACIONHIPOTESIS", "\nCARGA\r\n"}) {
            size_t antes = 0, despues = 0;
            for (size_t i = modelo.find(registro); i != std::string::npos; i = modelo.find(registro, i + 1)) ++antes;
            for (size_t i = calculado.find(registro); i != std::string::npos; i = calculado.find(registro, i + 1)) ++despues;
            EXPECT_EQ(despues, antes) << registro;
        }
    }
}

// The floor beams of the building sag, and the results file stores a sag as a
// plane frame does, negative along the bar's local y (up for these beams). Hand
// value for the first floor's beams: 0.669 cm at mid-span under G + Q (IPE 300,
// 6 m, 2.03 t/m, ends held by the columns); the code mode's quasi-permanent line,
// G + 0.3·Q (offices), is (1.27 + 0.228)/2.03 of it, 0.494 cm.
TEST_F(Ejemplos, EdificioLasVigasFlectanHaciaAbajo) {
    for (const auto& [modo, esperada] : {std::pair{0, 0.00669}, std::pair{1, 0.00494}}) {
        SCOPED_TRACE("modo " + std::to_string(modo));
        std::string modelo = pruebas::LeeBytes(Ejemplo("edificio_3d.kse"));
        const std::string cero = "MODOCALCULO, 0";
        modelo.replace(modelo.find(cero), cero.size(), "MODOCALCULO, " + std::to_string(modo));
        const fs::path f = Usuario("edificio.kse");
        pruebas::EscribeBytes(f, modelo);
        const Salida s = Lignova({"/fichero", f.string(), "/3D"});
        ASSERT_EQ(s.estado, 0) << s.Todo();
        const std::string rfi = pruebas::LeeBytes(fs::path(f).replace_extension(".RFI"));
        for (int barra : {8, 9, 12, 13}) {
            const std::vector<double> v = e2e::FlechaBarra(rfi, barra, 1, 0);
            ASSERT_EQ(v.size(), 21u) << "barra " << barra;
            EXPECT_LT(v[10], 0) << "barra " << barra;
            if (barra < 12) EXPECT_NEAR(-v[10], esperada, 0.05 * esperada) << "barra " << barra;  // first floor
        }
    }
}

TEST_F(Ejemplos, LosFicherosSonLosQueEscribeElGenerador) {
    const fs::path nuevos = carpeta / "generados";
    const Salida s = e2e::Ejecuta(GENERA_EJEMPLOS, {nuevos.string()}, carpeta);
    ASSERT_EQ(s.estado, 0) << s.Todo();
    for (const Fila& f : kEjemplos)
        EXPECT_EQ(pruebas::LeeBytes(nuevos / f.fichero), pruebas::LeeBytes(Ejemplo(f.fichero)))
            << f.fichero << ": regenere los ejemplos con GeneraEjemplos " << CARPETA_EJEMPLOS;
}

// The hall's page "DATOS GENERACION CARGAS." prints each value of its
// "DATOS DE LA NAVE" against its own label (the golden, by hand from the
// example): the series 12 first, the altitude 667 under "Altitud", the wind
// zone A under "Zona eólica", the roof's 0.015 t/m² under "Material de cubierta".
TEST_F(Ejemplos, LaNaveListaSusDatosDeCargasCadaUnoEnSuEtiqueta) {
    const Salida s = CalculaEjemplo(kEjemplos[0]);
    ASSERT_EQ(s.estado, 0) << s.Todo();
    const std::string listado = pruebas::LeeBytes(programa / "RESULTAD.20");
    const size_t inicio = listado.find("DATOS GENERACION CARGAS.");
    ASSERT_NE(inicio, std::string::npos);
    const size_t fin = listado.find("Puente Gr", inicio);
    ASSERT_NE(fin, std::string::npos);
    const std::string pagina = listado.substr(inicio, listado.find('\n', fin) + 1 - inicio);
    const fs::path golden = pruebas::DatosPrueba("nave_acero_datos_cargas.rtd");
    if (std::getenv("LIGNOVA_REGENERA")) pruebas::EscribeBytes(golden, pagina);
    EXPECT_EQ(pagina, pruebas::LeeBytes(golden));
    auto valor = [&](const std::string& etiqueta) {
        const size_t i = pagina.find(etiqueta);
        if (i == std::string::npos) return std::string("(no está)");
        const size_t eol = pagina.find_first_of("\r\n", i);
        std::string linea = pagina.substr(i, eol - i);
        while (!linea.empty() && linea.back() == ' ') linea.pop_back();
        return linea.substr(linea.rfind(' ') + 1);
    };
    EXPECT_EQ(valor("Tipo de sección"), "12");
    EXPECT_EQ(valor("Separación en faldones"), "1.5");
    EXPECT_EQ(valor("Luz del pórtico tipo"), "20");
    EXPECT_EQ(valor("Material de cubierta"), "0.015");
    EXPECT_EQ(valor("Altitud topografica"), "667");
    EXPECT_EQ(valor("Zona eólica"), "A");
    EXPECT_EQ(valor("Huecos de la edificacion"), "P");
    EXPECT_EQ(valor("Inicial/Tipo/Final"), "T");
}

// `make run` without a display says so first, before it installs, configures
// or builds anything (a build folder that cannot be made, so that nothing
// would be built even if it tried).
TEST(MakeRun, SinPantallaLoDiceAntesDeCompilar) {
    const Salida s = e2e::Ejecuta("/usr/bin/make", {"-s", "-C", FUENTES_LIGNOVA, "run", "BUILD=/proc/lignova/build"},
                                  pruebas::CarpetaTemporal());
    EXPECT_NE(s.estado, 0);
    EXPECT_TRUE(s.errores.starts_with("No hay pantalla: la ventana principal necesita DISPLAY o WAYLAND_DISPLAY.\n"))
        << s.Todo();
    EXPECT_EQ(s.salida, "") << s.Todo();
}

// `make calcula`: the hall on a scratch copy, then where everything is.
TEST(MakeRun, CalculaLaNaveYDiceDondeEstaTodo) {
    const fs::path trabajo = pruebas::CarpetaTemporal() / "ejemplo";
    const Fila& nave = kEjemplos[0];
    const Salida s = e2e::Ejecuta("/bin/bash",
                                  {std::string(FUENTES_LIGNOVA) + "/examples/calcula.sh", BINARIOS_LIGNOVA, nave.fichero,
                                   trabajo.string()},
                                  pruebas::CarpetaTemporal());
    // The chain's stop (exit 3) is no failure of `make calcula`.
    CompruebaFin(nave, s, trabajo / nave.fichero, 0);
    if (nave.etapa) {
        EXPECT_NE(s.salida.find(plataforma::AUtf8(std::string("El motor se detuvo en la etapa ") + nave.etapa)),
                  std::string::npos)
            << s.Todo();
        EXPECT_NE(s.salida.find("RESULT20.RTF"), std::string::npos) << s.Todo();
    } else {
        EXPECT_NE(s.salida.find(plataforma::AUtf8("Cálculo terminado.")), std::string::npos) << s.Todo();
        EXPECT_NE(s.salida.find("Mayor aprovechamiento: "), std::string::npos) << s.Todo();
        EXPECT_TRUE(fs::exists(trabajo / "nave_acero.RTF"));
    }
}

// `calcula.sh` on a structure of one's own: paths relative to the folder it
// is called from, a spatial file whose name says nothing of it calculated as
// spatial (its VARIABLE record says so), and a refused file's summary naming
// the messages that exist, not a failure report that was never written.
TEST(MakeRun, CalculaUnaEstructuraPropiaDesdeSuCarpeta) {
    const fs::path carpeta = pruebas::CarpetaTemporal() / "propia";
    fs::create_directories(carpeta);
    const Fila& edificio = kEjemplos[3];
    ASSERT_TRUE(edificio.espacial);
    fs::copy_file(Ejemplo(edificio.fichero), carpeta / "oficinas.kse", fs::copy_options::overwrite_existing);
    Salida s = e2e::Ejecuta("/bin/bash",
                            {std::string(FUENTES_LIGNOVA) + "/examples/calcula.sh", BINARIOS_LIGNOVA, "oficinas.kse",
                             "trabajo"},
                            carpeta);
    EXPECT_EQ(s.estado, 0) << s.Todo();
    EXPECT_NE(s.salida.find("Calculando " + (carpeta / "trabajo" / "oficinas.kse").string()), std::string::npos)
        << s.Todo();
    EXPECT_TRUE(fs::exists(carpeta / "trabajo" / "oficinas.RFI")) << s.Todo();

    // A bar on one node: refused with the data check's words.
    std::string modelo = pruebas::LeeBytes(Ejemplo("cercha_acero.kse"));
    const size_t mayor = modelo.find("MAYOR,", modelo.find("BARRA"));
    ASSERT_NE(mayor, std::string::npos);
    const size_t menor = modelo.find("MENOR,", modelo.find("BARRA"));
    modelo.replace(mayor + 6, modelo.find('\r', mayor) - mayor - 6,
                   modelo.substr(menor + 6, modelo.find('\r', menor) - menor - 6));
    pruebas::EscribeBytes(carpeta / "mala.kse", modelo);
    s = e2e::Ejecuta("/bin/bash",
                     {std::string(FUENTES_LIGNOVA) + "/examples/calcula.sh", BINARIOS_LIGNOVA, "mala.kse", "mala"},
                     carpeta);
    EXPECT_NE(s.estado, 0) << s.Todo();
    EXPECT_NE(s.salida.find(plataforma::AUtf8("El cálculo no terminó")), std::string::npos) << s.Todo();
    EXPECT_NE(s.salida.find((carpeta / "mala" / "mensajes.txt").string()), std::string::npos) << s.Todo();
    EXPECT_EQ(s.salida.find("FERRISCA.ERR"), std::string::npos) << s.Todo();

    // A name that is neither a file nor an example is said as such.
    s = e2e::Ejecuta("/bin/bash",
                     {std::string(FUENTES_LIGNOVA) + "/examples/calcula.sh", BINARIOS_LIGNOVA, "ninguna.kse", "x"},
                     carpeta);
    EXPECT_NE(s.estado, 0);
    EXPECT_NE(s.errores.find("No existe la estructura"), std::string::npos) << s.Todo();
}

// The code check of the hall (CTE mode: seven combinations of four load cases)
// takes the analysis's forces: each rafter's governing section is its knee,
// M = 18.387 t·m and N = 6.364 t of combination 1 (the end-force chapter), so
// σ = 1.05·(6364/72.7 + 1838748/1019) = 1987 kp/cm² on IPE 360, 72 % of 2750;
// the two rafters of the symmetric frame alike.
// The rafters are beams in compression: they buckle as any compressed bar, with
// their own β = 1 in and across the plane (the file's PEX, PEY) over L = 10.112 m.
// Across it i = 3.788 cm, λ = 267, λ̄ = 267/86.81 = 3.075, curve b (h/b 2.1):
// Φ = 0.5·(1 + 0.34·2.875 + 3.075²) = 5.717, χ = 0.0949; in the plane i = 14.96 cm,
// λ 67.6, λ̄ 0.779, curve a: χ 0.808. Where the rafter is class 3 (W 904 cm³),
// kyy = 1 + 0.6·0.779·6364/(0.808·72.7·2750/1.05) = 1.019, kzy = 0.8·kyy, Cm 0.9
// (sway frame): 1.05·(6364/(0.0949·72.7) + 0.8·0.9·1.019·1838748/904) = 2536 kp/cm²,
// 92 % (the tables' properties give 2543): the hall's largest ratio.
// The columns buckle in the plane of the sway frame with β = 1.55 (DB SE-A
// 6.3.2.5 with the rafters' stiffness, see the generator): λ = 1.55·600/16.55 = 56
// (i of IPE 400: 16.55 cm).
TEST(MakeRun, LaComprobacionDeLaNaveTomaLosEsfuerzosDelAnalisis) {
    const fs::path trabajo = pruebas::CarpetaTemporal() / "nave";
    const Salida s = e2e::Ejecuta("/bin/bash",
                                  {std::string(FUENTES_LIGNOVA) + "/examples/calcula.sh", BINARIOS_LIGNOVA,
                                   "nave_acero.kse", trabajo.string()},
                                  pruebas::CarpetaTemporal());
    ASSERT_EQ(s.estado, 0) << s.Todo();
    EXPECT_NE(s.salida.find("Mayor aprovechamiento: 92 % en la barra 1"), std::string::npos) << s.Todo();
    const std::string listado = pruebas::LeeBytes(trabajo / "nave_acero.rtd");
    for (const char* barra : {"Barra=1 ", "Barra=2 "}) {
        const size_t modo = listado.find("DESPLAZAMIENTOS MAYORADOS DE NUDOS");
        const size_t i = listado.find(barra, listado.find("COMPROBACION DE BARRAS", modo == std::string::npos ? 0 : modo));
        ASSERT_NE(i, std::string::npos) << barra;
        const std::string bloque = listado.substr(i, listado.find("Aprovechamiento", i) - i);
        EXPECT_NE(bloque.find("6364/72.7 + 183874"), std::string::npos) << bloque;
        EXPECT_NE(bloque.find("Pandeo :      lz =68 ;beta z =1    ly =267; beta y =1"), std::string::npos) << bloque;
        EXPECT_NE(bloque.find("(6364/(0.09x72.7))"), std::string::npos) << bloque;
        EXPECT_NE(listado.find("Aprovechamiento : 92%  (pandeo y)", i), std::string::npos) << bloque;
    }
    for (const char* barra : {"Barra=0 ", "Barra=3 "}) {
        const size_t i = listado.find(barra, listado.find("COMPROBACION DE BARRAS"));
        ASSERT_NE(i, std::string::npos) << barra;
        const std::string bloque = listado.substr(i, listado.find("Aprovechamiento", i) - i);
        EXPECT_NE(bloque.find("Pandeo :      lz =56 ;beta z =1.55"), std::string::npos) << bloque;
    }
}

// The summary of a run whose listing holds the member checks (the truss, in
// the first-order mode) names the largest ratio and its bar.
TEST(MakeRun, ElResumenDaElMayorAprovechamientoYSuBarra) {
    const fs::path trabajo = pruebas::CarpetaTemporal() / "cercha";
    const Salida s = e2e::Ejecuta("/bin/bash",
                                  {std::string(FUENTES_LIGNOVA) + "/examples/calcula.sh", BINARIOS_LIGNOVA,
                                   "cercha_acero.kse", trabajo.string()},
                                  pruebas::CarpetaTemporal());
    EXPECT_EQ(s.estado, 0) << s.Todo();
    const size_t p = s.salida.find("Mayor aprovechamiento");
    ASSERT_NE(p, std::string::npos) << s.Todo();
    const std::string linea = s.salida.substr(p, s.salida.find('\n', p) - p);
    EXPECT_NE(linea.find(" % en la barra "), std::string::npos) << linea;
    EXPECT_GT(std::atoi(linea.c_str() + linea.find(": ") + 2), 0) << linea;
}

// The timber portal's check gives indices ("… = 0.411/1" under "Barra  0"):
// the summary reads them as ratios, the largest the columns' 0.411. By hand,
// combination 1 at the knee: N = 3.15 t, M = 2.76 t·m on 160 × 400 (A = 640 cm²,
// W = 4267 cm³); the pinned-base sway column buckles in the plane with β = 2.28
// (the program's choice), λz = 2.28·400/11.55 = 79, λrel = 1.27 and kc = 0.548
// (DB SE-M 6.3.2, fc,0,k 240, E0,05 94000 kp/cm²); fc,0,d = 0.9·240/1.25 = 173,
// fm,d = 180: 3150/640/(0.548·173) + 276043/4267/180 = 0.052 + 0.359 = 0.411.
TEST(MakeRun, ElResumenLeeLosIndicesDeLaComprobacionDeMadera) {
    const fs::path trabajo = pruebas::CarpetaTemporal() / "madera";
    const Salida s = e2e::Ejecuta("/bin/bash",
                                  {std::string(FUENTES_LIGNOVA) + "/examples/calcula.sh", BINARIOS_LIGNOVA,
                                   "portico_madera.kse", trabajo.string()},
                                  pruebas::CarpetaTemporal());
    EXPECT_EQ(s.estado, 0) << s.Todo();
    EXPECT_NE(s.salida.find("Mayor aprovechamiento: 41 % en la barra 0"), std::string::npos) << s.Todo();
}

// The summary comes from the check's verdicts, not from the listing's words: a truss
// titled "Estudio de aprovechamiento 2025" (a title the listing prints on every page)
// gets the bar and ratio of the largest "Aprovechamiento : N%" of the member checks.
TEST(MakeRun, ElTituloConLaPalabraAprovechamientoNoConfundeAlResumen) {
    const fs::path carpeta = pruebas::CarpetaTemporal() / "titulo";
    fs::create_directories(carpeta);
    std::string modelo = pruebas::LeeBytes(fs::path(FUENTES_LIGNOVA) / "examples" / "cercha_acero.kse");
    const std::string titulo = "DESCRIPCION,Cercha Pratt de acero de 12 m";
    ASSERT_NE(modelo.find(titulo), std::string::npos);
    modelo.replace(modelo.find(titulo), titulo.size(), "DESCRIPCION,Estudio de aprovechamiento 2025");
    const fs::path fichero = carpeta / "cercha_titulo.kse";
    pruebas::EscribeBytes(fichero, modelo);
    const fs::path trabajo = carpeta / "trabajo";
    const Salida s = e2e::Ejecuta("/bin/bash",
                                  {std::string(FUENTES_LIGNOVA) + "/examples/calcula.sh", BINARIOS_LIGNOVA,
                                   fichero.string(), trabajo.string()},
                                  pruebas::CarpetaTemporal());
    ASSERT_EQ(s.estado, 0) << s.Todo();
    // The largest ratio of the member checks of the code mode's own pass, and its first bar.
    const std::string listado = pruebas::LeeBytes(trabajo / "cercha_titulo.rtd");
    ASSERT_NE(listado.find("Estudio de aprovechamiento 2025"), std::string::npos);
    const size_t segunda = listado.find("DESPLAZAMIENTOS MAYORADOS DE NUDOS");
    std::istringstream lineas(listado.substr(segunda == std::string::npos ? 0 : segunda));
    int barra = -1, mayor = -1, deMayor = -1;
    for (std::string l; std::getline(lineas, l);) {
        if (const size_t b = l.find("Barra="); b != std::string::npos) barra = std::atoi(l.c_str() + b + 6);
        if (const size_t a = l.find("Aprovechamiento : "); a != std::string::npos && barra >= 0) {
            const int v = std::atoi(l.c_str() + a + 18);
            if (v > mayor) mayor = v, deMayor = barra;
        }
    }
    ASSERT_GT(mayor, 0) << listado;
    const std::string esperado = "Mayor aprovechamiento: " + std::to_string(mayor) + " % en la barra " +
                                 std::to_string(deMayor);
    EXPECT_NE(s.salida.find(esperado), std::string::npos) << esperado << "\n" << s.Todo();
    EXPECT_EQ(s.salida.find("2025 %"), std::string::npos) << s.Todo();
    EXPECT_EQ(s.salida.find("barra ?"), std::string::npos) << s.Todo();
}

// `cmake --install`: the programs, the library and the data under a prefix;
// the installed engine calculates from there through its link on the path.
TEST(Instalacion, ElMotorInstaladoCalculaDesdeSuCarpeta) {
    const fs::path prefijo = pruebas::CarpetaTemporal() / "prefijo";
    Salida s = e2e::Ejecuta(CMAKE_COMMAND, {"--install", BINARIOS_LIGNOVA, "--prefix", prefijo.string()},
                            pruebas::CarpetaTemporal());
    ASSERT_EQ(s.estado, 0) << s.Todo();
    const fs::path programa = prefijo / CARPETA_INSTALADA;
    for (const char* f : {"lignova", "libferriscadll8.so", "libferriscadll8_ventanas.so", "TABLAS/MATERIAL.DAT",
                          "TABLAS/TRAZEL2.CFG", "TABLAS/TRAZEL3.CFG", "TABLAS/BRISVAN.CFG", "TABLAS/TABLAF12",
                          "TABLAS/TABLAE12"})
        EXPECT_TRUE(fs::is_regular_file(programa / f)) << f;
    EXPECT_TRUE(fs::is_symlink(prefijo / "bin" / "lignova"));
    for (const Fila& f : kEjemplos) EXPECT_TRUE(fs::is_regular_file(prefijo / "share/lignova/ejemplos" / f.fichero));

    const Fila& nave = kEjemplos[0];
    const fs::path usuario = pruebas::CarpetaTemporal() / "usuario";
    fs::remove_all(usuario);
    fs::create_directories(usuario / "casa");
    // A home and a settings store of the test's own, put back afterwards.
    const pruebas::EntornoGuardado entorno{"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "FERRISCA_REGISTRO"};
    setenv("HOME", (usuario / "casa").c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    setenv("FERRISCA_REGISTRO", (usuario / "registro").c_str(), 1);
    fs::copy_file(Ejemplo(nave.fichero), usuario / nave.fichero);
    s = e2e::Ejecuta(prefijo / "bin" / "lignova", Argumentos(nave, usuario / nave.fichero), usuario);
    CompruebaFin(nave, s, usuario / nave.fichero, nave.estado);
    // Even a prefix the user may write never takes the user's files: the
    // layout goes to the user's data folder.
    const std::string datos = plataforma::CarpetaDatosUsuario();
    EXPECT_EQ(plataforma::AlmacenRegistro().LeeTexto("\\Software\\Ferrisca", "SUBPRO"), datos);
    EXPECT_TRUE(fs::exists(datos + "RESULTAD.20")) << s.Todo();
    EXPECT_FALSE(fs::exists(programa / "RESULTAD.20"));
    EXPECT_FALSE(fs::exists(programa / "TEMP"));
}

// ---- The listings in a word processor ---------------------------------------

// A word of a printed line and the column (characters from the left margin) it starts at.
struct Palabra {
    std::string texto;  // UTF-8
    int columna;
    auto operator<=>(const Palabra&) const = default;
};
using LineaImpresa = std::vector<Palabra>;

// A table line of a listing as the listing means it: every run of text after
// "<TABULA:n>" starts at column n, or where the text before it ends when that
// is further right. Only lines with two tab columns or more in one style
// (Greek letters excluded: the word processor shows other characters).
std::optional<LineaImpresa> LineaDeTabla(const std::string& linea) {
    struct Tramo {
        int columna;
        std::string texto;
    };
    std::vector<Tramo> tramos;
    const std::regex directiva("<([A-Z_]+)(?::(-?\\d+))?>");
    std::string resto = linea;
    for (std::smatch m; std::regex_search(resto, m, directiva); resto = m.suffix()) {
        if (!tramos.empty()) tramos.back().texto += m.prefix();
        const std::string d = m[1];
        if (d == "TABULA") tramos.push_back({std::stoi(m[2]), {}});
        else if (d == "ESTILO" && (!tramos.empty() || m[2] == "4")) return std::nullopt;
        else if (d == "LINEA" || d == "PAGINA") break;
    }
    if (tramos.size() < 2) return std::nullopt;
    std::stable_sort(tramos.begin(), tramos.end(), [](const Tramo& a, const Tramo& b) { return a.columna < b.columna; });
    LineaImpresa r;
    int cursor = 0;
    for (const Tramo& t : tramos) {
        cursor = std::max(cursor, t.columna);
        for (size_t i = 0; i < t.texto.size();) {
            if (t.texto[i] == ' ') {
                ++i;
                continue;
            }
            const size_t fin = std::min(t.texto.find(' ', i), t.texto.size());
            r.push_back({plataforma::AUtf8(t.texto.substr(i, fin - i)), cursor + static_cast<int>(i)});
            i = fin;
        }
        cursor += static_cast<int>(t.texto.size());
    }
    if (r.empty()) return std::nullopt;
    return r;
}

// The printed lines of a PDF as pdftotext's boxes give them (it lists the
// words of a page by blocks, so a line is the page's words of one height, left
// to right); each word's column is its distance from the left margin in widths
// of its own characters.
std::vector<LineaImpresa> LineasPDF(const std::string& bbox, double margen) {
    const auto texto = [](std::string t) {
        for (const auto& [de, a] : std::vector<std::pair<std::string, std::string>>{
                 {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}})
            for (size_t p = t.find(de); p != std::string::npos; p = t.find(de, p + a.size())) t.replace(p, de.size(), a);
        return t;
    };
    const auto caracteres = [](const std::string& u) {
        return std::count_if(u.begin(), u.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    std::vector<LineaImpresa> lineas;
    std::map<long, std::vector<std::pair<double, Palabra>>> pagina;  // by height: the words and their x
    const auto cierraPagina = [&] {
        for (auto& [y, palabras] : pagina) {
            std::stable_sort(palabras.begin(), palabras.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            LineaImpresa l;
            for (auto& [x, p] : palabras) l.push_back(std::move(p));
            lineas.push_back(std::move(l));
        }
        pagina.clear();
    };
    const std::regex palabra(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    for (std::sregex_iterator i(bbox.begin(), bbox.end(), palabra), fin; i != fin; ++i) {
        if (!(*i)[1].matched) {
            cierraPagina();
            continue;
        }
        const double x0 = std::stod((*i)[1]), y0 = std::stod((*i)[2]), x1 = std::stod((*i)[3]);
        const std::string t = texto((*i)[4]);
        const double ancho = (x1 - x0) / static_cast<double>(std::max<long>(1, caracteres(t)));
        pagina[std::lround(y0 * 10)].push_back({x0, {t, static_cast<int>(std::lround((x0 - margen) / ancho))}});
    }
    cierraPagina();
    return lineas;
}

// Every table row of every example's listing, as the main window's "Visualizar
// Resultados en Wordpad" writes it, set on pages by LibreOffice: the row is
// there with its words in the listing's column order, each at its column.
TEST_F(Ejemplos, LasTablasDelListadoRTFQuedanEnSusColumnas) {
    const char* soffice = "/usr/bin/soffice";
    const char* pdftotext = "/usr/bin/pdftotext";
    if (!fs::exists(soffice) || !fs::exists(pdftotext)) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    for (const Fila& f : kEjemplos) {
        SCOPED_TRACE(f.fichero);
        const Salida s = CalculaEjemplo(f);
        ASSERT_EQ(s.estado, 0) << s.Todo();
        const fs::path sim = fs::path(Usuario(f.fichero)).replace_extension(".sim");
        CONVERSOR_SIM_RTF c;
        const fs::path rtf = c.AbreFicheroSIM(sim.string());
        std::vector<std::string> lineas;
        c.ConvierteRTF(lineas);
        CONVERSOR_SIM_RTF::QuitaMarcasTitulo(lineas);
        std::string bytes;
        for (const std::string& l : lineas) bytes += l + "\r\n";
        pruebas::EscribeBytes(rtf, bytes);
        const fs::path carpeta = rtf.parent_path();
        const Salida pdf = e2e::Ejecuta(soffice, {"--headless", "--norestore",
                                                  "-env:UserInstallation=file://" + (carpeta / "perfil").string(),
                                                  "--convert-to", "pdf", "--outdir", carpeta.string(), rtf.string()},
                                        carpeta);
        ASSERT_EQ(pdf.estado, 0) << pdf.Todo();
        const fs::path cajas = fs::path(rtf).replace_extension(".html");
        ASSERT_EQ(e2e::Ejecuta(pdftotext, {"-bbox", fs::path(rtf).replace_extension(".pdf").string(), cajas.string()},
                               carpeta).estado, 0);
        // The page's left margin: 2 cm.
        std::set<LineaImpresa> impresas;
        for (LineaImpresa& l : LineasPDF(pruebas::LeeBytes(cajas), 56.7)) impresas.insert(std::move(l));
        int filas = 0, mal = 0;
        for (const std::string& l : c.Lineas()) {
            const auto esperada = LineaDeTabla(l);
            if (!esperada) continue;
            ++filas;
            if (impresas.count(*esperada)) continue;
            if (++mal <= 10) {
                std::string t;
                for (const Palabra& p : *esperada) t += " " + p.texto + "@" + std::to_string(p.columna);
                ADD_FAILURE() << "fila fuera de sus columnas:" << t << "\n  listado: " << plataforma::AUtf8(l);
            }
        }
        EXPECT_EQ(mal, 0) << "de " << filas << " filas de tabla";
        EXPECT_GT(filas, 20);
    }
}

}  // namespace
