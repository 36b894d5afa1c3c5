// "Generar cargas de norma" on the real main window, its forms answered by
// script: the steel hall's loads against those the engine's own road
// ("lignova /carganorma") puts on the same hall, the typology generator's
// halls by both roads and calculated, then a truss roof end to end, and one
// undo step.
#include "generators/CargasNormaCTE.h"
#include "generators/GeneradorCargasNorma.h"
#include "generators/Tipologias.h"
#include "model/Materiales.h"
#include "model/DatosNaveCTE.h"
#include "generators/formularios/AccionesClimaticasFormulario.h"
#include "generators/formularios/ComboValores.h"
#include "generators/formularios/DatosNave2CTEFormulario.h"
#include "generators/tests/NavesPrueba.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/tests/VentanaPrueba.h"
#include "mainwindow/tests/e2e/ListadoNave.h"
#include "model/Parametros.h"
#include "tools/informes/VisorFastReport.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/Texto.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace pruebas_ventana;

class CargasNormaVentana : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(carpeta);
        programa = carpeta / "programa";
        for (const char* sub : {"TEMP", "PROYEC20"}) fs::create_directories(programa / sub);
        fs::copy(fs::path(TABLAS_PROGRAMA), programa / "TABLAS", fs::copy_options::recursive);
        plataforma::AlmacenRegistro r;
        const std::string k = "\\Software\\Ferrisca", p = programa.string() + "/";
        r.EscribeTexto(k, "Definido", "Definido");
        r.EscribeTexto(k, "SUBPRO", p);
        r.EscribeTexto(k, "SUBTAB", p + "TABLAS/");
        r.EscribeTexto(k, "SUBDIR", p + "TEMP/");
        r.EscribeTexto(k, "SUBNUM", p + "PROYEC");
        r.EscribeTexto(k, "SUBPOM", p + "PROYEC20/");
    }

    // The climatic form filled as the user would for the hall, the hall data accepted as shown.
    void Contesta(TFerriscaPrincipalFormulario& w, int posicion) {
        w.MuestraFormulario = [this, posicion](plataforma::Formulario& f) {
            if (auto* c = dynamic_cast<TAccionesClimaticasFormulario*>(&f)) {
                ++climaticas;
                c->LuzTransversalEdit->setText("20");
                c->LuzLongitudinalEdit->setText("30");
                c->AlturaParedEdit->setText("6");
                c->AlturaCumbreraEdit->setText("7.5");
                c->PendienteFaldonEdit->setText("15");
                c->ZonaNievewwDBComboBox->setCurrentIndex(3);      // zone 4
                c->AltitudNieveEdit->setText("660");
                c->GradoAsperezawwDBComboBox->setCurrentIndex(3);  // IV
                c->VelocidadVientowwDBComboBox->setCurrentIndex(0);  // zone A
                c->NumeroVanoswwDBComboBox->setCurrentIndex(5);    // 6 bays
                c->PosicionPorticowwDBComboBox->setCurrentIndex(posicion);
                c->AceptarButton->click();
                return c->Resultado();
            }
            if (auto* n = dynamic_cast<TDatosNave2CTEFormulario*>(&f)) {
                ++naves;
                n->AceptarBoton->click();
                return n->Resultado();
            }
            ADD_FAILURE() << "formulario inesperado";
            return static_cast<int>(plataforma::mrCancel);
        };
    }

    // "Generar cargas de norma" with the climatic form and the hall form accepted as shown, or with
    // the roof cladding typed in the climatic form when `pesoCubierta` is given.
    void CargasAceptandoLosFormularios(TFerriscaPrincipalFormulario& w, const char* pesoCubierta = nullptr) {
        climaticas = naves = 0;
        w.MuestraFormulario = [this, pesoCubierta](plataforma::Formulario& f) {
            if (auto* c = dynamic_cast<TAccionesClimaticasFormulario*>(&f)) {
                ++climaticas;
                if (pesoCubierta) c->PesoMaterialCubiertawwDBComboBox->setEditText(pesoCubierta);
                c->AceptarButton->click();
                return c->Resultado();
            }
            if (auto* d = dynamic_cast<TDatosNave2CTEFormulario*>(&f)) {
                ++naves;
                d->AceptarBoton->click();
                return d->Resultado();
            }
            ADD_FAILURE() << "formulario inesperado";
            return static_cast<int>(plataforma::mrCancel);
        };
        w.ActualizaAcciones();
        w.Accion("CargasNormaAction")->trigger();
    }

    fs::path carpeta, programa;
    Guion guion;
    int climaticas = 0, naves = 0;
};

// One generated load as the comparison sees it.
struct Carga {
    double intensidad, angulo, distancia, lap;
};
using Clave = std::tuple<int, int, int>;  // case, bar number, load type

std::map<Clave, Carga> Generadas(const TTodaLaEstructura& e) {
    std::map<Clave, Carga> r;
    for (int i = 0; i < e.TotalCargasBarras(); ++i) {
        const TCargaBarra* c = e.CargaBarra(i);
        if (c->PROCEDENCIA == 3 && c->Barra)
            r[{c->HIPOTESIS, c->Barra->NUMERO, c->TIPO}] = {c->INTENSIDAD, c->ANGULO, c->DISTANCIA, c->LAP};
    }
    return r;
}

int CasoLlamado(const TTodaLaEstructura& e, const std::string& nombre) {
    for (int i = 0; i < e.TotalHipotesis(); ++i)
        if (e.Hipotesis(i)->DESCRIPCION == nombre) return e.Hipotesis(i)->NUMERO;
    return 0;
}

// One hall as both roads read it: the engine's hall data (DATOS DE LA NAVE) and the main
// program's climatic actions say the same, the frame's nodes are moved into the hall's shape.
struct Nave {
    const char* nombre;
    std::vector<std::pair<double, double>> nudos;  // nodes 0 to 4 of the steel example's portal
    int vanos;
    double altitud;
    const char* huecos;  // S, P, M as TIPOHUECOS 0, 1, 2
};

// The same hall data on both roads: the engine's (DATOS DE LA NAVE) and the main program's climatic
// actions, with the hall's shape (eaves and ridge heights in m, the roof's pitch as a tangent).
void DatosDeLaNave(TTodaLaEstructura& e, int vanos, double altitud, const char* huecos, double aleros, double cumbrera,
                   double pendiente) {
    TDatosNaves& d = e.DatosNaves;
    d.ZONAEOLICA = "A";
    d.GRADOASPEREZA = "IV";
    d.HUECOS = huecos;
    d.POSICION = "T";
    d.VANOS = vanos;
    d.LUZAPOYOS = 5;
    d.ZONANIEVE = "4";
    d.ALTITUD = static_cast<int>(altitud);
    TAccionesClimaticas& a = *e.AccionesClimaticas;
    a.VELOCIDADVIENTO = 0;
    a.GRADOASPEREZA = 4;
    a.TIPOHUECOS = std::string("SPM").find(huecos[0]);
    a.LUZLONGITUDINAL = static_cast<float>(5 * vanos);
    a.NUMEROVANOSCORREA = vanos;
    a.PORTICOINICIALTIPOFINAL = 1;
    a.ZONANIEVE = 4;
    a.ALTITUDNIEVE = static_cast<int>(altitud);
    // The same purlins and roof on both roads: the series and material of the hall data, span/250,
    // continuous over the bays, no sag rods, the hall data's cladding, the light roof's maintenance.
    a.TIPOSECCIONCORREAS = d.TIPOSECCION;
    a.MATERIALCORREAS = d.MATERIALCORREA;
    a.SEPARACIONCORREAS = d.SEPARACION;
    a.LUZTRANSVERSAL = d.LUZ;
    a.PESOMATERIALCUBIERTA = d.PESOMATERIALCUBIERTA;
    a.FLECHATOTALCORREAS = a.FLECHAACTIVACORREAS = d.FLECHACORREA;
    a.CARGAMANTENIMIENTO = 0.04f;
    a.TIRANTILLASPORVANO = d.TIRANTILLAS;
    d.ALTURAPAREDES = a.ALTURAPAREDES = static_cast<float>(aleros);
    d.ALTURACUMBRERA = a.ALTURACUMBRERA = static_cast<float>(cumbrera);
    d.ANGULOFALDONES = static_cast<float>(std::atan(pendiente) * 180 / std::numbers::pi);
    a.PENDIENTEFALDON = static_cast<float>(100 * pendiente);
}

void Prepara(TTodaLaEstructura& e, const Nave& n) {
    for (size_t i = 0; i < n.nudos.size(); ++i) {
        e.NudoPorNumero(static_cast<int>(i))->X = n.nudos[i].first;
        e.NudoPorNumero(static_cast<int>(i))->Y = n.nudos[i].second;
    }
    // The hall's shape as its frame draws it: eaves, ridge and the roof's pitch.
    const double xCumbrera = n.nudos[2].first, yCumbrera = n.nudos[2].second;
    const double aleros = std::min(n.nudos[1].second, n.nudos[3].second);
    const double subida = n.nudos[3].second - n.nudos[1].second;
    const double pendiente = subida != 0 ? std::fabs(subida) / (n.nudos[3].first - n.nudos[1].first)
                                         : (yCumbrera - n.nudos[1].second) / (xCumbrera - n.nudos[1].first);
    const double cumbrera = std::max({n.nudos[1].second, yCumbrera, n.nudos[3].second});
    DatosDeLaNave(e, n.vanos, n.altitud, n.huecos, aleros, cumbrera, pendiente);
}

using Combinaciones = std::set<std::map<std::string, float>>;

// The combinations of a structure as sets of (load case's name, factor), whatever the numbers.
Combinaciones CombinacionesPorNombre(const TTodaLaEstructura& e) {
    std::set<std::map<std::string, float>> r;
    const TCombinacionHipotesisBasica& t = e.Combinaciones.Tabla;
    for (int c = 1; c <= t.NumeroCombinaciones; ++c) {
        std::map<std::string, float> k;
        for (int i = 0; i < e.TotalHipotesis(); ++i) {
            const THipotesisCarga* h = e.Hipotesis(i);
            if (const float f = t.Coeficiente(c, h->NUMERO); f != 0) k[h->DESCRIPCION] = std::round(f * 1000) / 1000;
        }
        r.insert(k);
    }
    return r;
}

// The loads of the main program's road (`ventana`) are the engine's (`motor`) within 0.1 %, case for
// case (the main program numbers and names its cases its own way), and nothing the engine loads is
// missing from the main program's; the combinations of both, the engine's with its cases named as the
// main program's, for the caller to compare.
void MismasCargas(const TTodaLaEstructura& ventana, const TTodaLaEstructura& deMotor, bool unAgua,
                  Combinaciones& delPrograma, Combinaciones& delMotorNombradas) {
    const auto programa = Generadas(ventana), deLMotor = Generadas(deMotor);
    const std::map<int, int> casos = {
        {1, 1}, {2, CasoLlamado(deMotor, "Mantenimiento")},
        {3, 2}, {4, 3}, {5, 4}, {6, CasoLlamado(deMotor, "Viento 90\xBA B")},
        {7, CasoLlamado(deMotor, "Viento 90\xBA A")},
        {8, unAgua ? CasoLlamado(deMotor, "Viento transversal opuesto") : -1}};
    int comparadas = 0, delMotor = 0;
    for (const auto& [aqui, alli] : casos) {
        ASSERT_NE(alli, 0) << aqui;
        for (const auto& [k, q] : programa) {
            if (std::get<0>(k) != aqui) continue;
            SCOPED_TRACE("hipótesis " + std::to_string(aqui) + ", barra " + std::to_string(std::get<1>(k)) +
                         ", tipo " + std::to_string(std::get<2>(k)));
            const auto otra = deLMotor.find({alli, std::get<1>(k), std::get<2>(k)});
            ASSERT_NE(otra, deLMotor.end());
            EXPECT_NEAR(otra->second.intensidad, q.intensidad, 1e-3 * q.intensidad);
            EXPECT_NEAR(otra->second.angulo, q.angulo, 0.01);
            EXPECT_NEAR(otra->second.distancia, q.distancia, 1e-4);
            EXPECT_NEAR(otra->second.lap, q.lap, 1e-4);
            ++comparadas;
        }
        for (const auto& [k, q] : deLMotor) delMotor += std::get<0>(k) == alli;
    }
    // Nothing the engine loads that the main program does not.
    EXPECT_EQ(delMotor, comparadas);
    EXPECT_GE(comparadas, unAgua ? 26 : 22);

    // The engine's cases named as the main program's.
    TTodaLaEstructura nombrada;
    nombrada.Copia(deMotor);
    const std::map<int, std::string> nombres = {{1, "Permanente"}, {2, "Nieve"}, {3, "Viento transversal A"},
                                                {4, "Viento transversal B"}};
    for (int i = 0; i < nombrada.TotalHipotesis(); ++i) {
        THipotesisCarga* h = nombrada.Hipotesis(i);
        if (nombres.contains(h->NUMERO)) h->AsignaDescripcion(nombres.at(h->NUMERO));
        if (h->DESCRIPCION == "Viento 90\xBA B") h->AsignaDescripcion("Viento longitudinal B");
        if (h->DESCRIPCION == "Viento 90\xBA A") h->AsignaDescripcion("Viento longitudinal A");
    }
    delMotorNombradas = CombinacionesPorNombre(nombrada);
    delPrograma = CombinacionesPorNombre(ventana);
}

// One portal frame of the typology generator: span and eaves (m), the roof's pitch as a tangent,
// purlins every 1.5 m, IPE where the material is steel.
TDatosTipologia PorticoGenerado(float luz, float altura, double pendiente, int material) {
    TDatosTipologia t;
    t.NumeroVanos = 1;
    t.Luz = luz;
    t.Altura = altura;
    t.Pendiente = static_cast<float>(100 * pendiente);
    t.SeparacionCorreas = 1.5f;
    t.Material = material;
    t.TablaPilares = t.TablaVigas = 12;  // IPE
    return t;
}

// Both roads on four halls: the engine's "/carganorma" and the main window's "Generar cargas de
// norma", every form accepted as shown, the same hall and purlin data on both. Both size the same
// purlin, and so the permanent load (cladding and that purlin), maintenance, snow and every wind load of the inner frame are
// the same within 0.1 %, case for case (the main program numbers and names its cases its own way),
// and so are the combinations of those cases, by one rule. Accepting the hall form as shown leaves the loads as the generator made them,
// bit for bit.
TEST_F(CargasNormaVentana, LasCargasDelProgramaSonLasDelMotor) {
    const double cumbrera10 = 7 + 10 * std::tan(10 * std::numbers::pi / 180);
    const Nave tabla[] = {
        {"nave_acero", {{0, 0}, {0, 6}, {10, 7.5}, {20, 6}, {20, 0}}, 6, 660, "P"},
        {"20 x 40 m a 10 grados", {{0, 0}, {0, 7}, {10, cumbrera10}, {20, 7}, {20, 0}}, 8, 650, "S"},
        {"a un agua", {{0, 0}, {0, 6}, {10, 7}, {20, 8}, {20, 0}}, 6, 660, "S"},
        {"a 1100 m", {{0, 0}, {0, 6}, {10, 7.5}, {20, 6}, {20, 0}}, 6, 1100, "S"},
    };
    for (const Nave& n : tabla) {
        SCOPED_TRACE(n.nombre);
        TTodaLaEstructura hall;
        ASSERT_EQ(hall.LeeFichero(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse"), 0);
        Prepara(hall, n);
        // The user braced the second rafter at its middle by hand.
        hall.BarraPorNumero(2)->PEY = 0.5;
        const fs::path motor = carpeta / "motor.kse", ventana = carpeta / "ventana.kse";
        ASSERT_EQ(hall.GrabaFichero(motor), 0);
        ASSERT_EQ(hall.GrabaFichero(ventana), 0);

        // The engine's road, with no display: the file's hall data as accepted.
        const plataforma::ResultadoEjecucion r = plataforma::Ejecuta({LIGNOVA, "/carganorma", motor.string()}, carpeta);
        ASSERT_TRUE(r.Correcto()) << r.estado;
        TTodaLaEstructura deMotor;
        ASSERT_EQ(deMotor.LeeFichero(motor), 0);

        // The main window's road, the climatic form and the hall form accepted as shown.
        TFerriscaPrincipalFormulario w(false);
        ASSERT_TRUE(w.AbreFichero(ventana.string()));
        CargasAceptandoLosFormularios(w);
        ASSERT_EQ(climaticas, 1);
        ASSERT_EQ(naves, 1);
        const auto programa = Generadas(w.Estructura());

        // The same frame (as the window's grids gave it) with the generator alone, no form shown: what
        // accepting the form as shown must leave.
        {
            TTodaLaEstructura sinFormulario;
            sinFormulario.Copia(w.Estructura());
            TAccionesClimaticas a = *w.Estructura().AccionesClimaticas;
            TTodosLosMateriales materiales(1, w.CarpetaTablas());
            CorreasNave correas;
            correas.serie = SerieCorreas(w.CarpetaTablas(), a.TIPOSECCIONCORREAS).tamanos;
            correas.material = materiales.MaterialPorCodigo(a.MATERIALCORREAS);
            const ResultadoCargasNorma r = GeneraCargasNormaCTE(sinFormulario, a, {}, correas);
            ASSERT_TRUE(r.generadas);
            EXPECT_EQ(r.aviso, "");
            // One purlin for the hall on both roads.
            EXPECT_EQ(r.tamanoCorrea, static_cast<int>(deMotor.GeneracionDatosNaves.TAMANOCORREA));
            const auto solo = Generadas(sinFormulario);
            ASSERT_EQ(solo.size(), programa.size());
            for (const auto& [k, q] : solo) {
                const auto i = programa.find(k);
                ASSERT_NE(i, programa.end());
                EXPECT_EQ(i->second.intensidad, q.intensidad);
                EXPECT_EQ(i->second.angulo, q.angulo);
            }
        }

        const bool unAgua = std::string(n.nombre) == "a un agua";
        Combinaciones delPrograma, delMotorNombradas;
        MismasCargas(w.Estructura(), deMotor, unAgua, delPrograma, delMotorNombradas);
        // The engine's file starts from the example's own combinations: those stay beside the rule's.
        for (const auto& k : delPrograma) EXPECT_TRUE(delMotorNombradas.contains(k)) << k.size();
        EXPECT_EQ(delPrograma.size(), unAgua ? 31u : 26u);

        // Both roads brace the rafters (10.05 to 10.15 m) with the purlins at 1.5 m: β across the plane
        // ⌈100·1.5/L⌉/100 = 0.15 and a lateral-torsional length of 1.5 m; the hand-set β of the second
        // stays; the columns keep theirs (β 1.55 in the plane, 1 across it) and, held by nothing
        // between base and knee, take their own length as lateral-torsional length (vuelco −1 here).
        struct Pandeo {
            int barra;
            double pex, pey;
            float vuelco;
        };
        const std::pair<const char*, const TTodaLaEstructura*> caminos[] = {{"del programa", &w.Estructura()},
                                                                           {"del motor", &deMotor}};
        for (const Pandeo& p : {Pandeo{0, 1.55, 1, -1}, Pandeo{1, 1, 0.15, 1.5f}, Pandeo{2, 1, 0.5, 1.5f},
                                Pandeo{3, 1.55, 1, -1}})
            for (const auto& [camino, e] : caminos) {
                SCOPED_TRACE("barra " + std::to_string(p.barra) + " " + camino);
                const TBarra* b = e->BarraPorNumero(p.barra);
                ASSERT_NE(b, nullptr);
                EXPECT_NEAR(b->PEX, p.pex, 1e-6);
                EXPECT_NEAR(b->PEY, p.pey, 1e-6);
                EXPECT_NEAR(b->VUELCO, p.vuelco < 0 ? b->Longitud() : p.vuelco, 1e-5);
            }
    }
}

// The hall of the typology generator of the tests below: span 20 m, eaves 6 m, 10°, 8 bays of 5 m at
// 900 m, frames of `material` (the steel one in IPE 450), S275 purlins of the series `serie` every 1.5 m.
bool NaveGenerada(int material, int serie, TTodaLaEstructura& hall) {
    const double pendiente = std::tan(10 * std::numbers::pi / 180);
    if (GeneraPorticos(PorticoGenerado(20, 6, pendiente, material), hall) != 0) return false;
    if (material != kMaderaGL24h)
        for (const auto& b : hall.Barras) b->TAMANO = 14;  // IPE 450
    TDatosNaves& d = hall.DatosNaves;
    d.TIPOSECCION = serie;
    d.SEPARACION = 1.5f;
    d.FLECHACORREA = 250;
    d.TIRANTILLAS = 0;
    d.LUZ = 20;
    d.PESOMATERIALCUBIERTA = 0.015f;
    d.SITUACION = "N";
    d.MATERIALCORREA = 6;
    DatosDeLaNave(hall, 8, 900, "P", 6, 6 + 10 * pendiente, pendiente);
    return true;
}

// A glulam and a steel hall as the typology generator makes them (span 20 m, eaves 6 m, 10°, purlins
// every 1.5 m; the steel one in IPE 450), 40 m long with frames every 5 m at 900 m: the code loads by
// the engine's road on one copy and by "Generar cargas de norma" on the other, both calculated from the
// window. The roads give the same loads and the same combinations, so the same listing figures; each
// end-of-run line names its listing's failing bars and largest figure; the rafters (10.15 m) are
// checked with the purlin spacing as their lateral-torsional length. The glulam hall fails: its columns
// (160 × 800, 6 m, held at base and eaves) buckle laterally under compression, by hand for the right one
// at N 117.85 kN, M 306.2 kN·m: kc,z 0.218 (λ 130), kcrit 0.972 (σm,crit 39.1 MPa), fd 17.28 MPa,
// (17.94/(0.972·17.28))² + 0.921/(0.218·17.28) = 1.385, so the line ends "139 % en la barra 1 (NO CUMPLE)".
TEST_F(CargasNormaVentana, NavesGeneradasPorLosDosCaminos) {
    for (const int material : {kMaderaGL24h, kAceroS275}) {
        const bool madera = material == kMaderaGL24h;
        const std::string nombre = madera ? "gl24h" : "s275";
        SCOPED_TRACE(nombre);
        TTodaLaEstructura hall;
        ASSERT_TRUE(NaveGenerada(material, 12, hall));
        const fs::path motor = carpeta / (nombre + "_motor.kse"), ventana = carpeta / (nombre + "_ventana.kse");
        ASSERT_EQ(hall.GrabaFichero(motor), 0);
        ASSERT_EQ(hall.GrabaFichero(ventana), 0);

        const plataforma::ResultadoEjecucion r = plataforma::Ejecuta({LIGNOVA, "/carganorma", motor.string()}, carpeta);
        ASSERT_TRUE(r.Correcto()) << r.estado;
        TFerriscaPrincipalFormulario conMotor;
        ASSERT_TRUE(conMotor.AbreFichero(motor.string()));

        TFerriscaPrincipalFormulario w;
        ASSERT_TRUE(w.AbreFichero(ventana.string()));
        CargasAceptandoLosFormularios(w);
        EXPECT_EQ(climaticas, 1);
        EXPECT_EQ(naves, 1);

        Combinaciones delPrograma, delMotor;
        MismasCargas(w.Estructura(), conMotor.Estructura(), false, delPrograma, delMotor);
        EXPECT_EQ(delPrograma, delMotor);
        EXPECT_EQ(delPrograma.size(), 26u);

        struct Calculo {
            std::string nota, listado;
        };
        auto calcula = [](TFerriscaPrincipalFormulario& v, const fs::path& fichero) {
            v.CalcularActionExecute();
            Calculo c;
            if (v.NotaCalculo) c.nota = plataforma::DeQString(v.NotaCalculo->text());
            c.listado = pruebas::LeeBytes(fs::path(fichero).replace_extension(".rtd"));
            return c;
        };
        const Calculo porVentana = calcula(w, ventana), porMotor = calcula(conMotor, motor);
        for (const Calculo* c : {&porVentana, &porMotor}) {
            SCOPED_TRACE(c == &porVentana ? "Generar cargas de norma" : "cargas de norma del motor");
            ASSERT_FALSE(c->listado.empty()) << c->nota << guion.Todo();
            EXPECT_EQ(c->nota, NotaDelListado(c->listado, madera)) << c->listado;
            // Both rafters held every 1.5 m: across the frame β 0.15 (GL24h 160 × 800, iy 46.19 mm: slenderness
            // 0.15·10154/46.19 = 33) and the lateral-torsional length.
            const std::regex pandeo(madera ? "ly = 33\\b" : "beta y =0\\.15\\b"),
                vuelco("Longitud de vuelco : +1\\.50 m entre puntos que arriostran");
            for (const std::regex* x : {&pandeo, &vuelco})
                EXPECT_EQ(std::distance(std::sregex_iterator(c->listado.begin(), c->listado.end(), *x),
                                        std::sregex_iterator()),
                          2)
                    << c->listado;
        }
        EXPECT_EQ(porVentana.nota, porMotor.nota);
        EXPECT_EQ(MayorDelListado(porVentana.listado, madera), MayorDelListado(porMotor.listado, madera));
        EXPECT_EQ(FueraDeNorma(porVentana.listado), FueraDeNorma(porMotor.listado));
        if (madera) EXPECT_EQ(MayorDelListado(porVentana.listado, true), (MayorListado{1, 139, true}));
    }
}

// A hall whose purlins have no series (TIPOSECCION 0, as the window saves one): its code loads
// weigh the purlins, so both roads refuse it alike. "Generar cargas de norma" says why before
// any load changes and shows no hall data form; "lignova /carganorma" refuses the file, which
// stays as it was.
TEST_F(CargasNormaVentana, UnaNaveSinSerieDeCorreasSeRechazaEnLosDosCaminos) {
    TTodaLaEstructura hall;
    ASSERT_TRUE(NaveGenerada(kAceroS275, 0, hall));
    const fs::path fichero = carpeta / "sin_serie.kse";
    ASSERT_EQ(hall.GrabaFichero(fichero), 0);
    const std::string antes = pruebas::LeeBytes(fichero);

    TFerriscaPrincipalFormulario w;
    ASSERT_TRUE(w.AbreFichero(fichero.string()));
    const int cargas = w.Estructura().TotalCargasBarras();
    CargasAceptandoLosFormularios(w);
    EXPECT_EQ(climaticas, 1);
    EXPECT_EQ(naves, 0);
    EXPECT_TRUE(guion.Mostrado("No se pueden generar las cargas de la norma: la nave no tiene elegida la serie de "
                               "perfiles de sus correas (Tipo secci\xF3n de las Correas, en las Acciones Clim\xE1ticas), y las "
                               "cargas de la norma llevan el peso de las correas. Elija la serie de las correas."))
        << guion.Todo();
    EXPECT_EQ(w.Estructura().TotalCargasBarras(), cargas);
    EXPECT_FALSE(w.OrdenEnCurso);

    const plataforma::ResultadoEjecucion r = plataforma::Ejecuta({LIGNOVA, "/carganorma", fichero.string()}, carpeta);
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(pruebas::LeeBytes(fichero), antes);
}

// The glulam hall of a whole job: GL24h frame 16 m wide, eaves 5 m, 12°, 5 bays of 6.40 m (32 m), 700 m,
// wind zone B, roughness IV, GL24h purlins of the glulam series every 1.5 m held by the cladding. The
// hall data are given once, on the engine's road (DATOS DE LA NAVE): the window's road starts from them.
// Both roads design the one purlin by the code, edge and corner zones included (at 9.6 m², F at 90°:
// qe·cpe = 68.37·(−1.402) = −95.85 kp/m² before the internal pressure), so the permanent load with its
// weight, every wind and snow load of the frame are the same within 0.1 %, and so is the largest ratio
// of the calculated frame. Each road writes both hall records the same. A file whose code loads came
// from the window alone is calculated by the engine's road and by "/fichero".
TEST_F(CargasNormaVentana, NaveDeMaderaConSusCorreasPorLosDosCaminos) {
    const double pendiente = std::tan(12 * std::numbers::pi / 180), cumbrera = 5 + 8 * pendiente;
    const TDatosTipologia t = PorticoGenerado(16, 5, pendiente, kMaderaGL24h);
    TTodaLaEstructura hall;
    ASSERT_EQ(GeneraPorticos(t, hall), 0);
    TDatosNaves& d = hall.DatosNaves;
    d.TIPOSECCION = 27;  // glued laminated rectangles
    d.MATERIALCORREA = kMaderaGL24h;
    d.SEPARACION = 1.5f;
    d.LUZAPOYOS = 6.4f;
    d.FLECHACORREA = 300;
    d.TIRANTILLAS = 6;  // held by the cladding
    d.VANOS = 5;
    d.ALTURAPAREDES = 5;
    d.ALTURACUMBRERA = static_cast<float>(cumbrera);
    d.ANGULOFALDONES = 12;
    d.LUZ = 16;
    d.PESOMATERIALCUBIERTA = 0.015f;
    d.ALTITUD = 700;
    d.ZONAEOLICA = "B";
    d.SITUACION = "N";
    d.HUECOS = "S";
    d.POSICION = "T";
    d.GRADOASPEREZA = "IV";
    d.ZONANIEVE = "4";
    ASSERT_FALSE(AccionesRellenas(*hall.AccionesClimaticas));
    TDatosNaves dados;
    dados.Asigna(d);
    const fs::path motor = carpeta / "gl24h_motor.kse", ventana = carpeta / "gl24h_ventana.kse";
    ASSERT_EQ(hall.GrabaFichero(motor), 0);
    ASSERT_EQ(hall.GrabaFichero(ventana), 0);

    const plataforma::ResultadoEjecucion r = plataforma::Ejecuta({LIGNOVA, "/carganorma", motor.string()}, carpeta);
    ASSERT_TRUE(r.Correcto()) << r.estado;
    TFerriscaPrincipalFormulario conMotor;
    ASSERT_TRUE(conMotor.AbreFichero(motor.string()));
    const TTodaLaEstructura& deMotor = conMotor.Estructura();

    // The window's road: its climatic form opens with the hall the engine's data describe.
    TFerriscaPrincipalFormulario w;
    ASSERT_TRUE(w.AbreFichero(ventana.string()));
    CargasAceptandoLosFormularios(w);
    ASSERT_EQ(climaticas, 1);
    ASSERT_EQ(naves, 1);
    const TAccionesClimaticas& a = *w.Estructura().AccionesClimaticas;
    EXPECT_EQ(a.VELOCIDADVIENTO, 1);
    EXPECT_EQ(a.NUMEROVANOSCORREA, 5);
    EXPECT_FLOAT_EQ(a.LUZLONGITUDINAL, 32);
    EXPECT_EQ(a.TIRANTILLASPORVANO, 1000);
    EXPECT_EQ(a.TIPOSECCIONCORREAS, 27);

    // One purlin: the generator alone on the window's frame picks the engine's size.
    TAccionesClimaticas copia = a;
    TTodaLaEstructura sinFormulario;
    sinFormulario.Copia(w.Estructura());
    TTodosLosMateriales materiales(1, w.CarpetaTablas());
    CorreasNave correas;
    correas.serie = SerieCorreas(w.CarpetaTablas(), 27).tamanos;
    correas.material = materiales.MaterialPorCodigo(kMaderaGL24h);
    const ResultadoCargasNorma g = GeneraCargasNormaCTE(sinFormulario, copia, {}, correas);
    ASSERT_TRUE(g.generadas) << g.mensaje;
    EXPECT_EQ(g.aviso, "");
    ASSERT_GE(g.tamanoCorrea, 0);
    EXPECT_EQ(g.tamanoCorrea, static_cast<int>(deMotor.GeneracionDatosNaves.TAMANOCORREA))
        << correas.serie[static_cast<size_t>(g.tamanoCorrea)].nombre;

    Combinaciones delPrograma, delMotor;
    MismasCargas(w.Estructura(), deMotor, false, delPrograma, delMotor);
    EXPECT_EQ(delPrograma, delMotor);

    // Both records of each file say the same hall.
    const TTodaLaEstructura* const caminos[] = {&w.Estructura(), &deMotor};
    for (const TTodaLaEstructura* e : caminos) {
        SCOPED_TRACE(e == &deMotor ? "motor" : "ventana");
        ASSERT_TRUE(AccionesRellenas(*e->AccionesClimaticas));
        TDatosNaves n;
        n.Asigna(e->DatosNaves);
        NaveDesdeAcciones(*e->AccionesClimaticas, n);
        const TDatosNaves* const registros[] = {&n, &e->DatosNaves};
        for (const TDatosNaves* x : registros) {
            EXPECT_EQ(x->ZONAEOLICA, dados.ZONAEOLICA);
            EXPECT_EQ(x->TIRANTILLAS, dados.TIRANTILLAS);
            EXPECT_EQ(x->VANOS, dados.VANOS);
            EXPECT_NEAR(x->LUZAPOYOS, dados.LUZAPOYOS, 1e-4);
            EXPECT_NEAR(x->ANGULOFALDONES, dados.ANGULOFALDONES, 1e-3);
            EXPECT_EQ(x->TIPOSECCION, dados.TIPOSECCION);
            EXPECT_EQ(x->MATERIALCORREA, dados.MATERIALCORREA);
            EXPECT_EQ(x->ALTITUD, dados.ALTITUD);
        }
    }

    // The same largest ratio of the calculated frame.
    auto calcula = [](TFerriscaPrincipalFormulario& v, const fs::path& fichero) {
        v.CalcularActionExecute();
        return pruebas::LeeBytes(fs::path(fichero).replace_extension(".rtd"));
    };
    const std::string porVentana = calcula(w, ventana), porMotor = calcula(conMotor, motor);
    ASSERT_FALSE(porVentana.empty()) << guion.Todo();
    ASSERT_FALSE(porMotor.empty()) << guion.Todo();
    EXPECT_EQ(MayorDelListado(porVentana, true), MayorDelListado(porMotor, true));
    EXPECT_EQ(IndicesMadera(porVentana), IndicesMadera(porMotor));
    // GL24h at 420 kg/m³, the table's density, for the frame's own weight.
    EXPECT_NE(porMotor.find("GL24h: 420 kg/m3"), std::string::npos);

    // A file whose hall data came from the window alone: the engine's road takes them and gives the same loads.
    const fs::path solo = carpeta / "gl24h_solo_ventana.kse";
    {
        TTodaLaEstructura e;
        e.Copia(w.Estructura());
        e.DatosNaves.Inicializa();
        ASSERT_EQ(e.GrabaFichero(solo), 0);
    }
    const plataforma::ResultadoEjecucion s2 = plataforma::Ejecuta({LIGNOVA, "/carganorma", solo.string()}, carpeta);
    ASSERT_TRUE(s2.Correcto()) << s2.estado;
    TTodaLaEstructura deSolo;
    ASSERT_EQ(deSolo.LeeFichero(solo), 0);
    EXPECT_EQ(deSolo.DatosNaves.ZONAEOLICA, "B");
    EXPECT_EQ(static_cast<int>(deSolo.GeneracionDatosNaves.TAMANOCORREA), g.tamanoCorrea);
    // The window's own load cases, found by their names: the same numbers and loads.
    const auto delPrograma2 = Generadas(w.Estructura()), deSoloCargas = Generadas(deSolo);
    ASSERT_EQ(deSoloCargas.size(), delPrograma2.size());
    for (const auto& [k, q] : delPrograma2) {
        const auto otra = deSoloCargas.find(k);
        ASSERT_NE(otra, deSoloCargas.end()) << std::get<0>(k) << " " << std::get<1>(k);
        EXPECT_NEAR(otra->second.intensidad, q.intensidad, 1e-3 * q.intensidad);
        EXPECT_NEAR(otra->second.angulo, q.angulo, 0.01);
    }
    EXPECT_EQ(CombinacionesPorNombre(deSolo), CombinacionesPorNombre(w.Estructura()));
    const plataforma::ResultadoEjecucion f = plataforma::Ejecuta({LIGNOVA, "/fichero", solo.string()}, carpeta);
    EXPECT_TRUE(f.Correcto()) << f.estado;
}

TEST_F(CargasNormaVentana, CubiertaDeCerchaAUnAgua) {
    TTodaLaEstructura cercha;
    naves::CerchaUnAgua(cercha);
    // Its purlins, IPE of S275: the permanent load weighs them.
    cercha.AccionesClimaticas->TIPOSECCIONCORREAS = 12;
    cercha.AccionesClimaticas->MATERIALCORREAS = 6;
    const fs::path f = carpeta / "cercha.kse";
    ASSERT_EQ(cercha.GrabaFichero(f), 0);
    TFerriscaPrincipalFormulario w(false);
    ASSERT_TRUE(w.AbreFichero(f.string()));
    Contesta(w, 0);
    w.Accion("CargasNormaAction")->trigger();
    EXPECT_EQ(naves, 1) << guion.Todo();
    EXPECT_EQ(w.Estructura().TotalHipotesis(), 8);
    bool caso8 = false;
    for (int i = 0; i < w.Estructura().TotalCargasBarras(); ++i) caso8 |= w.Estructura().CargaBarra(i)->HIPOTESIS == 8;
    EXPECT_TRUE(caso8);
    EXPECT_TRUE(w.Estructura().AccionesClimaticas->EXISTECORREA);
}

// The roof made heavier in the window after the engine's code loads, and the loads generated again
// there: the file saved holds the purlin data that generation designed with, and the engine takes it.
// The steel hall's purlins are IPE 140 (series 12), 12.9 kg/m in EN 10365, every a = 1.5 m on the
// 10 m half span. The program takes 5 % more for joints and fittings, 1.05 · 12.9 = 13.545 kp/m, and
// spreads the 1 + ⌊10/1.5⌋ = 7 purlins of a slope, eaves and ridge in full, over its 6 spacings:
//   CARGA1 = cladding + 13.545 · 7 / (6 · 1.5) = cladding + 10.535 kp/m²
//            (the bare purlins, 12.9 / 1.5 = 8.6 kp/m², lie below)
//   CPERMA = cladding + 13.545 / 1.5 = cladding + 9.030 kp/m² (one purlin per spacing)
// with 15 kp/m² of cladding in the example (25.535) and 40 given here (50.535, 49.030); 12.9 kg/m is
// given to 0.05 kg/m: ± 0.05 · 1.05 · 7/9 = ± 0.04 kp/m².
TEST_F(CargasNormaVentana, CubiertaMasPesadaGuardaLasCorreasDeSuGeneracion) {
    TTodaLaEstructura hall;
    ASSERT_EQ(hall.LeeFichero(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse"), 0);
    Prepara(hall, {"nave_acero", {{0, 0}, {0, 6}, {10, 7.5}, {20, 6}, {20, 0}}, 6, 660, "P"});
    const fs::path fichero = carpeta / "nave.kse";
    ASSERT_EQ(hall.GrabaFichero(fichero), 0);
    const plataforma::ResultadoEjecucion cargas = plataforma::Ejecuta({LIGNOVA, "/carganorma", fichero.string()}, carpeta);
    ASSERT_TRUE(cargas.Correcto()) << cargas.estado;

    TFerriscaPrincipalFormulario w(false);
    ASSERT_TRUE(w.AbreFichero(fichero.string()));
    const float guardada = w.Estructura().GeneracionDatosNaves.CARGA1;
    ASSERT_GT(guardada, 15);
    ASSERT_LT(guardada, 40);
    CargasAceptandoLosFormularios(w, "40");
    ASSERT_EQ(climaticas, 1);
    ASSERT_EQ(naves, 1);
    const TTodaLaEstructura& e = w.Estructura();
    ASSERT_FLOAT_EQ(e.AccionesClimaticas->PESOMATERIALCUBIERTA, 0.04f);
    ASSERT_FLOAT_EQ(e.DatosNaves.PESOMATERIALCUBIERTA, 0.04f);

    const TGeneracionDatosNaves& g = e.GeneracionDatosNaves;
    const auto serie = SerieCorreas(w.CarpetaTablas(), 12).tamanos;
    ASSERT_GE(g.TAMANOCORREA, 0);
    ASSERT_LT(static_cast<size_t>(g.TAMANOCORREA), serie.size());
    ASSERT_EQ(serie[static_cast<size_t>(g.TAMANOCORREA)].nombre, "140") << "la nave ya no lleva correas IPE 140";
    const double correas = 1.05 * 12.9 * 7 / (6 * 1.5), porCorrea = 1.05 * 12.9 / 1.5, holgura = 0.05 * 1.05 * 7 / 9;
    EXPECT_NEAR(guardada, 15 + correas, holgura);
    EXPECT_NEAR(g.CARGA1, 40 + correas, holgura);
    EXPECT_NEAR(g.CPERMA, 40 + porCorrea, holgura);
    EXPECT_EQ(g.TAMANOCORREA, e.AccionesClimaticas->TAMANOVALIDO);
    // Snow on the slope and the roof's largest wind, the values the purlin was checked under.
    EXPECT_GT(g.CARGA3, 0);
    EXPECT_EQ(g.CN, g.CARGA3);
    EXPECT_GT(g.PRESIONVIENTOABARLOVENTO + g.SUCCIONVIENTOABARLOVENTO * -1, 0);

    w.GuardarFicheroActionExecute();
    TTodaLaEstructura guardado;
    ASSERT_EQ(guardado.LeeFichero(fichero), 0);
    EXPECT_EQ(guardado.GeneracionDatosNaves.CARGA1, g.CARGA1);
    for (const char* camino : {"/valida", "/fichero"}) {
        const plataforma::ResultadoEjecucion r = plataforma::Ejecuta({LIGNOVA, camino, fichero.string()}, carpeta);
        EXPECT_TRUE(r.Correcto()) << camino << " " << r.estado;
    }
}

}  // namespace

// The quick purlin design: in fire it opens no form; otherwise the hall data
// form, then the purlin section as "a.sim" in the work folder, in the report window.
TEST_F(CargasNormaVentana, CalculoRapidoDeCorreas) {
    const fs::path fichero = carpeta / "nave.kse";
    fs::copy_file(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse", fichero);
    TFerriscaPrincipalFormulario w(false);
    ASSERT_TRUE(w.AbreFichero(fichero.string()));
    Contesta(w, 1);
    // The report windows shown, by the listing each opened.
    std::vector<std::string> listados;
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (auto* v = dynamic_cast<TPrincipalEditorTextos*>(QApplication::activeModalWidget())) {
            listados.push_back(v->FicheroListado);
            v->CancelB->click();
        }
    });
    espera.start();

    w.NormalFuegoRadioGroup->button(1)->setChecked(true);
    w.CalculoRapidoCorreasActionExecute();
    EXPECT_EQ(naves, 0);
    EXPECT_NE(guion.Todo().find("No se pueden calcular correas a fuego"), std::string::npos) << guion.Todo();
    EXPECT_TRUE(listados.empty());

    w.NormalFuegoRadioGroup->button(0)->setChecked(true);
    w.CalculoRapidoCorreasActionExecute();
    EXPECT_EQ(naves, 1);
    EXPECT_FALSE(w.OrdenEnCurso);
    EXPECT_EQ(w.Estructura().AccionesClimaticas->EXISTECORREA, 1);
    ASSERT_EQ(listados.size(), 1u);
    EXPECT_EQ(fs::path(listados[0]).filename(), "a.sim");
    const std::string texto = pruebas::LeeBytes(listados[0]);
    EXPECT_NE(texto.find("CORREA"), std::string::npos) << texto.substr(0, 400);
}

// One purlin on every road. The hall data form shows the purlin as the generator left it, its
// "Tamaño [...]" command picks it again, the frame carries its weight, the engine's road designs
// it and the engine's listing checks it, with the deflections the form shows.
//   An S275 hall 24 × 45 m, 9 bays of 5 m, 15°, wind zone C, 900 m (snow zone 4: sk 1.0
//   kN/m²), cold-formed square tubes (series 29) every 1.5 m continuous over the bays, 15 kp/m²
//   of cladding, L/300. By hand for the 100 × 100 × 4 (A 14.95 cm², 1.05·7850·A = 12.32
//   kp/m): 9 purlins a slope on 8 spacings, 15 + 9·12.32/12 = 24.24 kp/m² of slope; normal to
//   it G 1.5·24.24·cos 15° = 35.12 and S 100·cos² 15°·1.5 = 139.95 kp/m; over 9 spans
//   f = 0.00655·1.7507·500⁴/(2.1·10⁶·226.35) = 15.08 mm (l/331, under l/300).
//   A GL24h hall 20 × 30 m, 6 bays of 5 m, 15°, wind zone A, 660 m, glued laminated purlins
//   (series 27) every 1.2 m, service class 1: its 80 × 160 bends 2.5 cm at once (l/202), and of
//   the 80 × 320 and the 100 × 200 that pass, the lighter 100 × 200 is the purlin.
TEST_F(CargasNormaVentana, UnaCorreaEnElFormularioElPorticoYElListado) {
    const double pendiente = std::tan(15 * std::numbers::pi / 180);
    struct Caso {
        const char* nombre;
        int material, serie, vanos;
        float luz, separacion;
        double altitud;
        const char* zonaEolica;
        const char* correa;
    } casos[] = {
        {"tubos", kAceroS275, 29, 9, 24, 1.5f, 900, "C", "100x100x4"},
        {"laminada", kMaderaGL24h, 27, 6, 20, 1.2f, 660, "A", "100x200"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const bool acero = k.material == kAceroS275;
        const TDatosTipologia t = PorticoGenerado(k.luz, 6, pendiente, k.material);
        TTodaLaEstructura hall;
        ASSERT_EQ(GeneraPorticos(t, hall), 0);
        if (acero)
            for (const auto& b : hall.Barras) b->TAMANO = 14;  // IPE 450
        TDatosNaves& d = hall.DatosNaves;
        d.TIPOSECCION = k.serie;
        d.SEPARACION = k.separacion;
        d.FLECHACORREA = 300;
        d.TIRANTILLAS = 0;
        d.LUZ = k.luz;
        d.PESOMATERIALCUBIERTA = 0.015f;
        d.SITUACION = "N";
        d.MATERIALCORREA = k.material;
        DatosDeLaNave(hall, k.vanos, k.altitud, "P", 6, 6 + k.luz / 2 * pendiente, pendiente);
        d.ZONAEOLICA = k.zonaEolica;
        hall.AccionesClimaticas->VELOCIDADVIENTO = k.zonaEolica[0] - 'A';
        hall.ES4[13] = 'S';  // the listing's purlin chapter
        const fs::path motor = carpeta / (std::string(k.nombre) + "_motor.kse"),
                       ventana = carpeta / (std::string(k.nombre) + "_ventana.kse");
        ASSERT_EQ(hall.GrabaFichero(motor), 0);
        ASSERT_EQ(hall.GrabaFichero(ventana), 0);
        const auto serie = SerieCorreas(TABLAS_PROGRAMA "/", k.serie).tamanos;
        const auto nombre = [&](int i) {
            return i >= 0 && i < static_cast<int>(serie.size()) ? Recorta(serie[static_cast<size_t>(i)].nombre) : "";
        };

        // The engine's road.
        const plataforma::ResultadoEjecucion r = plataforma::Ejecuta({LIGNOVA, "/carganorma", motor.string()}, carpeta);
        ASSERT_TRUE(r.Correcto()) << r.estado;
        TTodaLaEstructura deMotor;
        ASSERT_EQ(deMotor.LeeFichero(motor), 0);
        EXPECT_EQ(nombre(static_cast<int>(deMotor.GeneracionDatosNaves.TAMANOCORREA)), k.correa);

        // The window's road: the hall data form as the generator opens it, then its "Tamaño [...]".
        TFerriscaPrincipalFormulario w;
        ASSERT_TRUE(w.AbreFichero(ventana.string()));
        struct Formulario {
            std::string tamano, indice, total, activa;
        } alAbrir, trasTamano;
        const auto lee = [](TDatosNave2CTEFormulario& f) {
            using F = TDatosNave2CTEFormulario;
            const auto& g = *f.DatosNavestsGrid;
            return Formulario{g.Celda(F::cResultados, F::fTamano), g.Celda(F::cResultados, F::fIndice),
                              g.Celda(F::cResultados, F::fFlechaTotal), g.Celda(F::cResultados, F::fFlechaActiva)};
        };
        naves = 0;
        w.MuestraFormulario = [&](plataforma::Formulario& f) {
            if (auto* c = dynamic_cast<TAccionesClimaticasFormulario*>(&f)) {
                c->AceptarButton->click();
                return c->Resultado();
            }
            if (auto* n = dynamic_cast<TDatosNave2CTEFormulario*>(&f)) {
                ++naves;
                alAbrir = lee(*n);
                n->AutodimensionarBoton->click();
                trasTamano = lee(*n);
                n->resize(940, 500);
                const fs::path imagen = pruebas::RutaCaptura("datos_nave_correa_" + std::string(k.nombre) + ".png");
                n->grab().save(QString::fromStdString(imagen.string()));
                n->AceptarBoton->click();
                return n->Resultado();
            }
            ADD_FAILURE() << "formulario inesperado";
            return static_cast<int>(plataforma::mrCancel);
        };
        w.ActualizaAcciones();
        w.Accion("CargasNormaAction")->trigger();
        ASSERT_EQ(naves, 1);
        // "index (mm)": the deflection in whole mm.
        const auto mm = [](const std::string& celda) {
            std::smatch m;
            return std::regex_match(celda, m, std::regex("[0-9.]+ \\(([0-9]+) mm\\)")) ? std::stoi(m[1]) : -1;
        };
        for (const Formulario* f : {&alAbrir, &trasTamano}) {
            SCOPED_TRACE(f == &alAbrir ? "al abrir" : "tras Tamaño [...]");
            EXPECT_EQ(f->tamano, k.correa);
            EXPECT_EQ(f->activa, trasTamano.activa);
            EXPECT_LE(std::stod(f->indice), 1) << f->indice;
            EXPECT_LE(std::stod(f->total), 1) << f->total;
            EXPECT_LE(std::stod(f->activa), 1) << f->activa;
        }
        const TTodaLaEstructura& e = w.Estructura();
        EXPECT_EQ(e.AccionesClimaticas->TAMANOVALIDO, static_cast<int>(e.GeneracionDatosNaves.TAMANOCORREA));
        EXPECT_EQ(nombre(e.AccionesClimaticas->TAMANOVALIDO), k.correa);
        // The frame carries that purlin: the permanent load stored with it, the engine's road's.
        EXPECT_NEAR(e.GeneracionDatosNaves.CARGA1, deMotor.GeneracionDatosNaves.CARGA1, 1e-3);

        // The engine's listing checks the same purlin, with the deflections of the form.
        w.CalcularActionExecute();
        const std::string listado = pruebas::LeeBytes(fs::path(ventana).replace_extension(".rtd"));
        ASSERT_FALSE(listado.empty()) << guion.Todo();
        const size_t xv = listado.find("XV - 1");
        ASSERT_NE(xv, std::string::npos) << listado.substr(0, 3000);
        const std::string correas = listado.substr(xv, 7000);
        std::smatch m;
        if (acero) {
            EXPECT_TRUE(std::regex_search(correas, std::regex("Tama.o :100x100x4\\s"))) << correas;
            EXPECT_EQ(trasTamano.total, trasTamano.activa);
            EXPECT_TRUE(std::regex_match(trasTamano.total, std::regex("0\\.9[01] \\(15 mm\\)"))) << trasTamano.total;
            EXPECT_NEAR(e.GeneracionDatosNaves.CARGA1, 24.24, 0.02);
            ASSERT_TRUE(std::regex_search(correas, m,
                                          std::regex("= *([0-9.]+) mm\\.  m.xima, en el primer vano\\. \\(l/ *(\\d+)")))
                << correas;
            EXPECT_NEAR(std::stod(m[1]), 15.08, 0.1);  // to a tenth of a mm below
            EXPECT_NEAR(std::stod(m[2]), 331, 3);
            EXPECT_EQ(correas.find("la correa no vale"), std::string::npos) << correas;
        } else {
            EXPECT_NE(correas.find("Madera laminada encolada 100x200"), std::string::npos) << correas;
            EXPECT_EQ(correas.find("FUERA DE NORMA"), std::string::npos) << correas;
            // The form's active deflection is the listing's (cm, to two decimals, below).
            ASSERT_TRUE(std::regex_search(correas, m, std::regex("2 activa +([0-9.]+) cm;  l/\\d+ +([0-9.]+) cm")))
                << correas;
            const double activa = std::max(std::stod(m[1]), std::stod(m[2]));
            EXPECT_NEAR(mm(trasTamano.activa), 10 * activa, 0.6) << trasTamano.activa;
        }
    }
}
