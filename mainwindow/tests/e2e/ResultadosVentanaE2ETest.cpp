// After "Calcular": the steel hall calculated by the real engine, its
// results drawn as the results window draws them, each drawing checked
// against what the engine's listing and results file say (never against the
// drawing's own arithmetic), and the main window's way there.
#include "drawings/schematic/ventanas/Trazel3F.h"
#include "mainwindow/CalculoEstructura.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FicherosEstructura.h"

#include "mainwindow/tests/VentanaPrueba.h"
#include "mainwindow/tests/e2e/InstalacionPrueba.h"
#include "model/Configuracion.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/LienzoGrabador.h"
#include "platform/ui/LienzoQt.h"
#include "platform/ui/Texto.h"
#include "viewer/FiltroDinamico.h"
#include "viewer/RizivOZU.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace pruebas_ventana;

double Real(const std::string& t) {
    double v = 0;
    std::string s = t;
    s.erase(0, s.find_first_not_of(' '));
    if (!s.empty() && s.front() == '.') s.insert(0, "0");
    if (s.size() > 1 && s[0] == '-' && s[1] == '.') s.insert(1, "0");
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::vector<std::string> Palabras(const std::string& linea) {
    std::istringstream s(std::regex_replace(linea, std::regex("<[^>]*>"), " "));
    std::vector<std::string> r;
    for (std::string p; s >> p;) r.push_back(p);
    return r;
}

// A table of node displacements of the listing (cm), "DESPLAZAMIENTOS
// MAYORADOS DE NUDOS" per combination or "DESPLAZAMIENTOS DE NUDOS." per load
// case: per number, per node, dx and dy in metres.
std::map<int, std::map<int, std::pair<double, double>>> DesplazamientosListado(
    const std::string& sim, const char* titulo = "DESPLAZAMIENTOS MAYORADOS DE NUDOS") {
    std::map<int, std::map<int, std::pair<double, double>>> r;
    bool dentro = false;
    int combinacion = 0;
    for (const std::string& l : Lineas(sim)) {
        if (l.find(titulo) != std::string::npos) dentro = true;
        // Any other chapter title ends it (the plates and footings list their combinations too).
        else if (l.rfind("<ESTILO:1>", 0) == 0) dentro = false, combinacion = 0;
        // The table of largest values that closes it (and may go on over a page) is no combination.
        if (l.find("Desplazamientos maximos") != std::string::npos) dentro = false, combinacion = 0;
        if (!dentro || l.find("<TABULA:9>") == std::string::npos) continue;
        std::vector<std::string> p = Palabras(l);
        if (l.rfind("<TABULA:2>", 0) == 0) {
            combinacion = static_cast<int>(Real(p[0]));
            p.erase(p.begin());
        }
        if (combinacion < 1) continue;
        for (size_t i = 0; i + 3 < p.size(); i += 4)
            r[combinacion][static_cast<int>(Real(p[i]))] = {Real(p[i + 1]) / 100, Real(p[i + 2]) / 100};
    }
    return r;
}

// The listing's factored end moments: per bar and combination, the moments
// at its smaller and larger node (t·m).
std::map<std::pair<int, int>, std::pair<double, double>> MomentosListado(const std::string& sim) {
    std::map<std::pair<int, int>, std::pair<double, double>> r;
    bool dentro = false;
    int barra = -1;
    for (const std::string& l : Lineas(sim)) {
        if (l.find("ESFUERZOS EN EXTREMOS DE BARRA (Mayoradas)") != std::string::npos) dentro = true;
        else if (l.find("<ESTILO:1>") != std::string::npos) dentro = false;
        if (!dentro || l.find("<TABULA:11>") == std::string::npos) continue;
        std::vector<std::string> p = Palabras(l);
        if (l.rfind("<TABULA:1>", 0) == 0) {
            barra = static_cast<int>(Real(p[0]));
            p.erase(p.begin(), p.begin() + 3);
        }
        if (p.size() >= 7) r[{barra, static_cast<int>(Real(p[0]))}] = {Real(p[3]), Real(p[6])};
    }
    return r;
}

// The listing's "Aprovechamiento" of each bar of the member check (per cent).
std::map<int, int> AprovechamientosListado(const std::string& sim) {
    std::map<int, int> r;
    int barra = -1;
    for (const std::string& l : Lineas(sim)) {
        if (const size_t i = l.find("Barra="); i != std::string::npos) barra = static_cast<int>(Real(l.substr(i + 6, 4)));
        if (const size_t i = l.find("Aprovechamiento :"); i != std::string::npos && barra >= 0)
            r[barra] = static_cast<int>(Real(l.substr(i + 17, 5)));
    }
    return r;
}

// A record of the results file, its values after the given field, as written.
std::vector<double> RegistroRFI(const std::string& rfi, const std::string& cabeza, int desde) {
    for (const std::string& l : Lineas(rfi)) {
        std::string t;
        for (char c : l)
            if (c != ' ') t += c;
        if (t.rfind(cabeza, 0) != 0) continue;
        std::vector<double> v;
        std::istringstream s(t);
        int campo = 0;
        for (std::string f; std::getline(s, f, ';');)
            if (++campo > desde && !f.empty()) v.push_back(Real(f));
        return v;
    }
    return {};
}

struct Punto {
    double x, y;
};

// The LINE entities of a DXF pass on the layer most of them use (the bars'
// colour): the deformed bars, 20 segments a bar in the bar list's order.
std::vector<std::pair<Punto, Punto>> SegmentosBarras(const std::vector<std::string>& d) {
    std::map<std::string, int> capas;
    for (size_t i = 0; i + 11 < d.size(); ++i)
        if (d[i] == "LINE") ++capas[d[i + 2]];
    std::string capa;
    int n = 0;
    for (const auto& [c, k] : capas)
        if (k > n) n = k, capa = c;
    std::vector<std::pair<Punto, Punto>> r;
    for (size_t i = 0; i + 11 < d.size(); ++i)
        if (d[i] == "LINE" && d[i + 2] == capa)
            r.push_back({{Real(d[i + 4]), Real(d[i + 6])}, {Real(d[i + 8]), Real(d[i + 10])}});
    return r;
}

class ResultadosVentana : public ::testing::Test {
protected:
    void SetUp() override {
        const InstalacionPrueba i;
        carpeta = i.carpeta, programa = i.programa, usuario = i.usuario;
        entorno.carpetas = {InstalacionPrueba::CarpetaMotor(), i.Programa()};
        fichero = (usuario / "nave_acero.kse").string();
        fs::copy_file(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse", fichero);
    }

    // The hall calculated from a window; its listing and results file read as text.
    void Calcula() {
        Guion g;
        ASSERT_TRUE(ficheros.AbreFichero(fichero));
        ASSERT_TRUE(CalculaEstructura(v, ficheros, entorno)) << g.Todo();
        sim = pruebas::LeeBytes(fs::path(fichero).replace_extension(".sim"));
        rfi = pruebas::LeeBytes(fs::path(fichero).replace_extension(".RFI"));
        visor.AsignaNombreFichero(fichero);
        ASSERT_EQ(visor.Estructura()->TotalBarras(), 4);
        visor.OcultarEjes = true;
        visor.Limites();
    }

    // One DXF pass of the viewer as it stands: its entity lines.
    std::vector<std::string> DXF() {
        visor.ModoDXF = true;
        visor.LineasDXF.clear();
        plataforma::LienzoGrabador lienzo;
        visor.Pinta(lienzo, 1600, 1200);
        visor.ModoDXF = false;
        return visor.LineasDXF;
    }

    fs::path carpeta, programa, usuario;
    std::string fichero, sim, rfi;
    EntornoCalculo entorno;
    VentanaPrueba v;
    FicherosEstructura ficheros{v};
    TRizivOZU visor;
};

// The deformed shape of every combination, in both deflection views: each
// bar's curve starts and ends at its nodes' displaced positions, those of the
// view's serviceability combination; the hall under symmetric snow
// (combination 1) is drawn symmetric; and the rafter's mid-span point stands
// off its chord by the results file's value. The total deflection is that of
// the quasi-permanent combination the listing checks, G + Σψ2·Q: for the
// steel hall (no creep; ψ2 = 0 for the roof's maintenance, the snow below
// 1000 m and the wind) the listing's displacements of load case 1, whatever
// the combination, not the factored ones.
TEST_F(ResultadosVentana, LaDeformadaEsLaDeLaCombinacionContinuaYSimetrica) {
    Calcula();
    ASSERT_EQ(DesplazamientosListado(sim).size(), 7u) << sim.substr(0, 200);
    const auto permanente = DesplazamientosListado(sim, "DESPLAZAMIENTOS DE NUDOS.");
    ASSERT_TRUE(permanente.count(1)) << sim.substr(0, 200);
    const TTodaLaEstructura& e = *visor.Estructura();
    visor.MostrarDeformaciones = true;
    for (int tipo : {0, 1})
        for (int c = 1; c <= 7; ++c) {
            SCOPED_TRACE("combinación " + std::to_string(c) + ", flecha " + std::to_string(tipo));
            visor.Hipotesis = c;
            visor.TipoDeformacion = tipo;
            visor.FactorDeformacion = visor.FactorDeformacionAjustado();
            const double f = visor.FactorDeformacion;
            EXPECT_GE(f, 10) << "sin escala los milímetros no se ven";
            const auto s = SegmentosBarras(DXF());
            ASSERT_EQ(s.size(), 80u);
            for (int b = 0; b < 4; ++b) {
                const TBarra& barra = *e.Barras[static_cast<size_t>(b)];
                const auto extremo = [&](const TNudo& n) {
                    if (tipo == 0) {
                        const auto d = permanente.at(1).at(n.NUMERO);
                        return Punto{n.X + f * d.first, n.Y + f * d.second};
                    }
                    const TPunto* d = n.DaDesplazamiento(c, tipo);
                    return d ? Punto{n.X + f * d->X, n.Y + f * d->Y} : Punto{n.X, n.Y};
                };
                const Punto I = extremo(*barra.NudoI), J = extremo(*barra.NudoJ);
                const Punto a = s[static_cast<size_t>(20 * b)].first, z = s[static_cast<size_t>(20 * b + 19)].second;
                // The listing's 0.001 cm, times the factor.
                const double tolerancia = 2e-5 * f + 1e-4;
                EXPECT_NEAR(a.x, I.x, tolerancia) << "barra " << b;
                EXPECT_NEAR(a.y, I.y, tolerancia) << "barra " << b;
                EXPECT_NEAR(z.x, J.x, tolerancia) << "barra " << b;
                EXPECT_NEAR(z.y, J.y, tolerancia) << "barra " << b;
                for (int k = 0; k + 1 < 20; ++k) {  // one curve, no gaps
                    EXPECT_NEAR(s[static_cast<size_t>(20 * b + k)].second.x, s[static_cast<size_t>(20 * b + k + 1)].first.x, 1e-6);
                    EXPECT_NEAR(s[static_cast<size_t>(20 * b + k)].second.y, s[static_cast<size_t>(20 * b + k + 1)].first.y, 1e-6);
                }
            }
            if (c == 1) {
                // Mirror about x = 10: bar 0 ↔ bar 3 and bar 1 ↔ bar 2, run backwards.
                for (const auto& [p, q] : {std::pair{0, 3}, std::pair{1, 2}})
                    for (int k = 0; k < 20; ++k) {
                        const Punto u = s[static_cast<size_t>(20 * p + k)].first;
                        const Punto w = s[static_cast<size_t>(20 * q + 19 - k)].second;
                        EXPECT_NEAR(u.x, 20 - w.x, 1e-3) << p << " " << k;
                        EXPECT_NEAR(u.y, w.y, 1e-3) << p << " " << k;
                    }
                // The rafter's mid-span: off its chord (to the left of node 1 → 2) by f · v(10).
                const std::vector<double> v10 =
                    RegistroRFI(rfi, "DESPLAZAMIENTOBARRA;1;1;" + std::to_string(tipo) + ";", 4);
                ASSERT_EQ(v10.size(), 21u);
                const Punto A = s[20].first, B = s[39].second, M = s[29].second;
                const double L = std::hypot(B.x - A.x, B.y - A.y);
                const double lado = ((B.x - A.x) * (M.y - A.y) - (B.y - A.y) * (M.x - A.x)) / L;
                EXPECT_NEAR(lado, f * v10[10], 1e-4 * f);
                EXPECT_NE(v10[10], 0) << "la flecha del dintel bajo nieve no es nula";
            }
        }
}

// The bending moment diagram at its default scale: the largest moment of any
// combination takes a fixed share of the view, not the whole picture; the
// values written at the bar ends are the listing's factored end moments.
TEST_F(ResultadosVentana, ElDiagramaDeMomentosCabeYLlevaLosValoresDelListado) {
    Calcula();
    visor.MostrarEsfuerzos = true;
    visor.AxilCortanteFlector = 4;
    visor.Combinacion = 1;
    // The listing is in the technical system (no stored settings), as the
    // window shows it: t·m, as the results file keeps them.
    visor.SistemaUnidades = 0;
    visor.FactorEsfuerzo = visor.FactorEsfuerzoAjustado();
    const double lado = std::max(visor.MaxX - visor.MinX, visor.MaxY - visor.MinY);
    const auto momentos = MomentosListado(sim);
    double mayor = 0;
    for (const auto& [clave, m] : momentos) mayor = std::max({mayor, std::fabs(m.first), std::fabs(m.second)});
    ASSERT_NEAR(mayor, 18.387, 0.001) << "t·m";
    EXPECT_LE(mayor * visor.FactorEsfuerzo, 0.15 * lado + 1e-6);
    EXPECT_GE(mayor * visor.FactorEsfuerzo, 0.05 * lado);
    // The texts of the pass, by value.
    std::vector<double> textos;
    const auto d = DXF();
    for (size_t i = 0; i + 13 < d.size(); ++i)
        if (d[i] == "TEXT") textos.push_back(Real(d[i + 12]));
    for (int b = 0; b < 4; ++b)
        for (const double m : {momentos.at({b, 1}).first, momentos.at({b, 1}).second}) {
            const bool escrito = std::any_of(textos.begin(), textos.end(),
                                             [&](double t) { return std::fabs(std::fabs(t) - std::fabs(m)) < 0.06; });
            EXPECT_TRUE(escrito) << "barra " << b << ": " << m;
        }
}

// The header "Combinación 1.  Estructura :…" is written over the top of the
// view: the fitted hall, its moment diagram and every value written on it
// lie below the header's band, at the size of the window's view on a
// 1280 x 720 screen and at others.
TEST_F(ResultadosVentana, LaCabeceraNoTapaElDiagramaNiSusValores) {
    Calcula();
    visor.MostrarEsfuerzos = true;
    visor.AxilCortanteFlector = 4;
    visor.Combinacion = 1;
    visor.SistemaUnidades = 0;
    visor.Ajustes.FuenteTexto = "Arial";
    visor.Ajustes.FuenteTamano = 9;  // the window's stored default
    visor.FactorEsfuerzo = visor.FactorEsfuerzoAjustado();
    for (const auto& [ancho, alto] : {std::pair{1220, 372}, std::pair{1000, 700}, std::pair{900, 300}}) {
        SCOPED_TRACE(std::to_string(ancho) + " x " + std::to_string(alto));
        plataforma::LienzoGrabador lienzo;
        visor.Pinta(lienzo, ancho, alto);
        lienzo.fuente.nombre = "Arial";
        lienzo.fuente.tamano = 9;
        const int banda = lienzo.TextHeight("Combinación 1.");
        int textos = 0, poligonos = 0;
        bool cabecera = false;
        for (const std::string& l : lienzo.Lineas()) {
            std::istringstream s(l);
            std::string orden;
            s >> orden;
            if (orden == "TextOut") {
                int x = 0, y = 0;
                char coma = 0;
                s >> x >> coma >> y;
                if (l.find("\"Combinaci\xF3n 1.") != std::string::npos) {
                    cabecera = true;
                    EXPECT_EQ(y, 0) << l;
                    continue;
                }
                ++textos;
                EXPECT_GE(y, banda) << l;
            } else if (orden == "Polygon") {
                ++poligonos;
                for (std::string p; s >> p;) EXPECT_GE(Real(p.substr(p.find(',') + 1)), banda) << l;
            }
        }
        EXPECT_TRUE(cabecera);
        EXPECT_GE(textos, 8) << "los valores de los extremos de las cuatro barras";
        EXPECT_GE(poligonos, 80);
    }
}

// The stress colours: every section of the column and of the rafter is
// drawn in the colour and at the height of the ratio the engine gave for
// it, and the largest of each bar is the listing's "Aprovechamiento".
TEST_F(ResultadosVentana, LosColoresDeTensionSonLosIndicesDeCadaSeccion) {
    Calcula();
    const auto aprovechamiento = AprovechamientosListado(sim);
    visor.MostrarTensiones = true;
    visor.FactorTension = 1;
    // Colours: the last 800 slices of a picture large enough for a slice a pixel.
    plataforma::LienzoGrabador lienzo;
    visor.Pinta(lienzo, 4000, 3000);
    std::vector<std::string> colores;
    std::string brocha;
    for (const std::string& l : lienzo.Lineas()) {
        if (l.rfind("Brocha ", 0) == 0) brocha = l.substr(7, l.find(' ', 7) - 7);
        if (l.rfind("Polygon", 0) == 0) colores.push_back(brocha);
    }
    ASSERT_GE(colores.size(), 800u);
    colores.erase(colores.begin(), colores.end() - 800);
    // Heights: the column (node 0 at the foot, node 1 at the knee) is
    // vertical, so a slice's band stands off it along -X; its start at the
    // second corner of the first slice, each section's at the fourth corner
    // of its tenth slice.
    const auto d = DXF();
    std::vector<double> inicio, fin;
    for (size_t i = 0; i + 18 < d.size(); ++i)
        if (d[i] == "SOLID") inicio.push_back(-Real(d[i + 8])), fin.push_back(-Real(d[i + 16]));
    ASSERT_EQ(fin.size(), 800u);
    for (int b : {0, 1}) {
        SCOPED_TRACE("barra " + std::to_string(b));
        const std::vector<double> r = RegistroRFI(rfi, "TENSIONBARRA;" + std::to_string(b) + ";", 2);
        ASSERT_EQ(r.size(), 21u);
        for (int s = 1; s <= 20; ++s) {
            char esperado[16];
            std::snprintf(esperado, sizeof esperado, "$%08X",
                          ColorEscalaTensiones(static_cast<float>(r[static_cast<size_t>(s)])));
            EXPECT_EQ(colores[static_cast<size_t>(200 * b + 10 * s - 1)], esperado) << "sección " << s;
        }
        if (b == 0) {
            EXPECT_NEAR(inicio[0], r[0], 1e-6);
            for (int s = 1; s <= 20; ++s) EXPECT_NEAR(fin[static_cast<size_t>(10 * s - 1)], r[static_cast<size_t>(s)], 1e-6) << s;
        }
        double mayor = 0;
        for (double x : r) mayor = std::max(mayor, x);
        EXPECT_EQ(std::lround(100 * mayor), aprovechamiento.at(b));
        if (b == 0) {
            // The column's moment changes sign along it (combination 1: −13.9 t·m
            // at the foot, 18.4 at the knee): its ratio is high at both ends and
            // least inside, where M crosses zero, not one value all along.
            const auto menor = std::min_element(r.begin(), r.end());
            const long donde = menor - r.begin();
            EXPECT_GT(donde, 4);
            EXPECT_LT(donde, 16);
            EXPECT_GT(r.front(), 2 * *menor);
            EXPECT_GT(r.back(), 2 * *menor);
        }
    }
}

// A calculation the engine refuses: the user reads the engine's own words
// (the node it names), not an exit code, and nothing of the engine's is left
// beside the user's file.
TEST_F(ResultadosVentana, UnMecanismoSeExplicaConLasPalabrasDelMotor) {
    Guion g;
    std::string kse = pruebas::LeeBytes(fichero);
    for (size_t i; (i = kse.find("TIPOCOACCION,111")) != std::string::npos;) kse.replace(i, 16, "TIPOCOACCION,100");
    // Without its base plates and footings, which need a fixed or pinned support.
    for (size_t i; (i = kse.find("ZAPATA\r\n")) != std::string::npos;) kse.erase(i, kse.find("FIN\r\n", i) + 5 - i);
    pruebas::EscribeBytes(fichero, kse);
    ASSERT_TRUE(ficheros.AbreFichero(fichero));
    EXPECT_FALSE(CalculaEstructura(v, ficheros, entorno));
    const std::string dicho = g.Todo();
    EXPECT_NE(dicho.find("MECANISMO"), std::string::npos) << dicho;
    EXPECT_NE(dicho.find("Nudo 4"), std::string::npos) << dicho;
    EXPECT_EQ(dicho.find("c\xF3" "digo"), std::string::npos) << dicho;
    EXPECT_EQ(pruebas::LeeBytes(fichero), kse);
    for (const auto& e : fs::directory_iterator(usuario))
        EXPECT_EQ(e.path().filename().string().find("~calculo"), std::string::npos) << e.path();
}

// The main window's road: "Calcular" ends in one line that names the largest
// ratio (and the bars not checked for lateral-torsional buckling), and the note's "Ver resultados" opens the results window on the
// hall, which draws its deformed shape, moments and stress colours (kept as
// pictures to be looked at).
TEST_F(ResultadosVentana, DeCalcularALaVentanaDeResultados) {
    Guion g;
    TFerriscaPrincipalFormulario w;
    ASSERT_TRUE(w.AbreFichero(fichero));
    w.CalcularActionExecute();
    ASSERT_NE(w.NotaCalculo, nullptr) << g.Todo();
    EXPECT_TRUE(w.NotaCalculo->isVisible());
    // The example's columns and rafters carry no lateral-torsional length: the check took them as braced.
    EXPECT_EQ(plataforma::DeQString(w.NotaCalculo->text()),
              "Cálculo terminado. Mayor aprovechamiento: 92 % en la barra 1 Barras 0, 1, 2 y 3 sin comprobar a pandeo "
              "lateral (sin longitud de vuelco, tomadas como arriostradas).");
    EXPECT_EQ(plataforma::DeQString(w.windowTitle()), "Lignova 2008 - nave_acero");
    bool abierta = false;
    std::string dxf;
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* r = dynamic_cast<TTrazel3Formulario*>(QApplication::activeModalWidget());
        if (!r || abierta) return;
        abierta = true;
        const struct {
            int opcion;
            const char* imagen;
        } vistas[] = {{Trazel3::FlechaTotal, "resultados_deformada.png"},
                      {Trazel3::Esfuerzos, "resultados_momentos.png"},
                      {Trazel3::Tensiones, "resultados_tensiones.png"}};
        for (const auto& vista : vistas) {
            r->OpcionRadioGroup->button(vista.opcion)->click();
            plataforma::LienzoImagen lienzo(1000, 700, 0xFFFFFF);
            r->RizivOZU1->Pinta(lienzo, 1000, 700);
            EXPECT_TRUE(lienzo.GuardaPNG(pruebas::RutaCaptura(vista.imagen).string()));
        }
        // "Exportar DXF" of the moment diagram, read back by ezdxf and GDAL.
        r->OpcionRadioGroup->button(Trazel3::Esfuerzos)->click();
        r->EligeFicheroDXF = [&] { return (carpeta / "momentos").string(); };
        r->ExportarDXFExecute();
        dxf = (carpeta / "momentos.dxf").string();
        r->FijaResultadoModal(plataforma::mrOk);
    });
    espera.start();
    w.ActualizaAcciones();
    w.NotaCalculo->findChild<QPushButton*>("VerResultados")->click();
    for (int i = 0; i < 100 && !abierta; ++i) QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(abierta);
    ASSERT_TRUE(fs::exists(dxf));
    const char* lee = "import ezdxf, sys\n"
                      "d = ezdxf.readfile(sys.argv[1])\n"
                      "t = [e.dxftype() for e in d.modelspace()]\n"
                      "sys.exit(0 if t.count('SOLID') >= 80 and 'TEXT' in t and 'LINE' in t else 1)\n";
    EXPECT_TRUE(plataforma::Ejecuta({"/usr/bin/python3", "-c", lee, dxf}).Correcto()) << "ezdxf";
    EXPECT_TRUE(plataforma::Ejecuta({"/usr/bin/ogrinfo", "-ro", "-q", dxf}).Correcto()) << "ogrinfo";
}

// The results window looks at a building from where the main window looks:
// in its cavalier view and turned, the frames at Z = 0 and 5 m lie apart,
// each point where the main view puts it.
TEST_F(ResultadosVentana, LaVentanaDeResultadosMiraDesdeElPuntoDeVistaPrincipal) {
    Guion g;
    const std::string edificio = (usuario / "edificio_3d.kse").string();
    fs::copy_file(fs::path(CARPETA_EJEMPLOS) / "edificio_3d.kse", edificio);
    TFerriscaPrincipalFormulario w;
    ASSERT_TRUE(w.AbreFichero(edificio));
    w.CalcularActionExecute();
    ASSERT_TRUE(fs::exists(fs::path(edificio).replace_extension(".RFI"))) << g.Todo();
    if (w.NotaCalculo) w.NotaCalculo->hide();
    w.ActualizaAcciones();
    const struct {
        const char* nombre;
        bool caballera;
        float rotX, rotY, rotZ;
    } casos[] = {{"caballera", true, 0, 0, 0}, {"girada", false, 30, 45, 10}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        w.RizivOZU1->PonCaballera(c.caballera);
        w.RizivOZU1->PonRotX(c.rotX);
        w.RizivOZU1->PonRotY(c.rotY);
        w.RizivOZU1->PonRotZ(c.rotZ);
        const TProyeccion principal(w.RizivOZU1->PuntoDeVista);
        bool abierta = false;
        QTimer espera;
        espera.setInterval(20);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto* r = dynamic_cast<TTrazel3Formulario*>(QApplication::activeModalWidget());
            if (!r || abierta) return;
            abierta = true;
            const TProyeccion resultados(r->RizivOZU1->PuntoDeVista);
            // Nodes 0 and 1 of the building: one column, at Z = 0 and Z = 5 m.
            const TPunto abajo = resultados(0, 0, 0), arriba = resultados(0, 0, 5);
            EXPECT_GT(std::hypot(arriba.X - abajo.X, arriba.Y - abajo.Y), 1);
            for (const double z : {0.0, 5.0}) {
                EXPECT_NEAR(resultados(6, 3.5, z).X, principal(6, 3.5, z).X, 1e-9) << z;
                EXPECT_NEAR(resultados(6, 3.5, z).Y, principal(6, 3.5, z).Y, 1e-9) << z;
            }
            plataforma::LienzoImagen lienzo(1000, 700, 0xFFFFFF);
            r->RizivOZU1->Pinta(lienzo, 1000, 700);
            EXPECT_TRUE(
                lienzo.GuardaPNG(pruebas::RutaCaptura(std::string("resultados_3d_") + c.nombre + ".png").string()));
            r->FijaResultadoModal(plataforma::mrOk);
        });
        espera.start();
        w.Accion("VisualizacionDeformadasCargasAction")->trigger();
        EXPECT_TRUE(abierta);
    }
}

}  // namespace
