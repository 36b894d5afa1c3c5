// Start-up of the main window: the argument, the previous run's snapshots and
// the folder of this run's snapshots.
#include "cad/editor/tests/ArnesQuillar.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace cad;
using namespace pruebas;

namespace {

fs::path Plano() { return DatosPrueba("plano.dxf"); }

// A snapshot set as an earlier run leaves it: a folder with its lock file and
// the given levels, each a drawing of 'n' lines.
fs::path DejaCopias(const fs::path& estado, const std::string& nombre, std::initializer_list<int> niveles) {
    const fs::path c = estado / "copias" / nombre;
    fs::create_directories(c);
    EscribeBytes(c / "cerrojo", "");
    for (int n : niveles) {
        CambiaDibujo(std::make_unique<DIBUJO>());
        for (int i = 0; i < n; ++i) {
            LINEAD l({0.0, double(i)}, {10.0, double(i)});
            ALMACENA_ENTIDAD(l);
        }
        EXPECT_EQ(SALVA_DIBUJO((c / ("$TEMP" + std::to_string(n) + ".QXF")).string()), 1);
    }
    CambiaDibujo(std::make_unique<DIBUJO>());
    return c;
}

int LineasVivas() {
    int n = 0;
    for (int i = 1; i <= NUMERO_ENTIDADES(); ++i) n += ENTIDADES()[i]->Viva == 1 && ENTIDADES()[i]->TIPO() == 1;
    return n;
}

}  // namespace

TEST(Arranque, SinArgumentoLaVentanaVaciaEsperaOrden) {
    ArnesQuillar a;
    EXPECT_EQ(a.Etiqueta(1), "Orden :");
    EXPECT_EQ(a.Titulo(), "Quillar - ");
    EXPECT_EQ(NUMERO_ENTIDADES(), 0);
    EXPECT_EQ(QUILLAR().NivelRevoca, 0);
    // This run's own snapshot folder, locked.
    ASSERT_FALSE(QUILLAR().CarpetaCopias.empty());
    EXPECT_TRUE(fs::is_directory(QUILLAR().CarpetaCopias));
    const int fd = ::open((QUILLAR().CarpetaCopias / "cerrojo").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
}

// The first showing takes the screen's free area through the window manager
// (maximized), which keeps the frame and title bar inside it; the client
// area alone set to the free area would put the title bar above the top.
TEST(Arranque, LaVentanaSeMuestraMaximizadaEnLaPantalla) {
    ArnesQuillar a;
    a.ventana->MuestraInicial();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(a.ventana->isMaximized());
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(a.ventana->width(), libre.width());
    EXPECT_LE(a.ventana->height(), libre.height());
}

TEST(Arranque, ElArgumentoSeLeeYDaTitulo) {
    const fs::path punteada = CarpetaTemporal() / "obra.v2" / "planos";
    fs::create_directories(punteada);
    fs::copy_file(Plano(), punteada / "plano.dxf", fs::copy_options::overwrite_existing);
    const fs::path sinExtension = punteada / "plano";
    struct Caso {
        std::vector<std::string> argumentos;
        std::string titulo;
        int entidades;
        std::string linea;
    } casos[] = {
        {{Plano().string()}, "Quillar - " + Plano().string(), 6, "Orden :"},
        // Without an extension the reader finds plano.dxf, also in a folder with dots.
        {{sinExtension.string()}, "Quillar - " + sinExtension.string(), 6, "Orden :"},
        {{(CarpetaTemporal() / "no_esta.dxf").string()}, "Quillar - ", 0, "Fichero no existente"},
        {{Plano().string(), Plano().string()}, "Quillar - ", 0, "Orden :"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos[0]);
        ArnesQuillar a(c.argumentos);
        EXPECT_EQ(a.Titulo(), c.titulo);
        EXPECT_EQ(NUMERO_ENTIDADES(), c.entidades);
        EXPECT_EQ(a.Etiqueta(1), c.linea);
    }
}

TEST(Arranque, ColoresDeCapaDelDxfPorIndice) {
    ArnesQuillar a({Plano().string()});
    const int rojo = CAPAS().BuscaCapa("ROJO");
    ASSERT_GE(rojo, 0);
    // Index 11: red 255, green 170, blue 170 (red in the low byte).
    EXPECT_EQ(CAPAS().DaColor(rojo), 0xAAAAFF);
    TablaColores t;
    InicializaColores(t);
    EXPECT_EQ(DaColorIndice(t, 256), 0u);
    EXPECT_EQ(DaColorIndice(t, -3), 0u);
    EXPECT_EQ(DaColorIndice(t, 7), 0xFFFFFFu);
    EXPECT_EQ(DaColorIndice(t, 10), DaColorIndice(t, 1));
    // The same number in a file of the own format is the colour value itself.
    ASSERT_EQ(LEE_DIBUJO_TEXTO(LeeBytes(Plano()), false, "plano.qxf"), 1);
    EXPECT_EQ(CAPAS().DaColor(CAPAS().BuscaCapa("ROJO")), 11);
}

TEST(Arranque, RecuperaLaCopiaMasAltaDeUnaEjecucionTerminada) {
    fs::path huerfana;
    UltimosFicheros().Nombres.clear();
    ArnesQuillar a({}, 800, 600, [&](const fs::path& estado) { huerfana = DejaCopias(estado, "anterior", {3, 7}); });
    EXPECT_EQ(LineasVivas(), 7);
    EXPECT_FALSE(fs::exists(huerfana));
    // The snapshot's folder is gone: its name is no recent file.
    EXPECT_EQ(UltimosFicheros().Numero(), 0) << DaUltimo(UltimosFicheros(), 1);
    // This run's own snapshots are kept out as well.
    EXPECT_EQ(AnadeAUltimos(UltimosFicheros(), NOMBRE_COPIA_REVOCA(2)), 0);
    EXPECT_EQ(a.Titulo(), "Quillar - ");
    EXPECT_EQ(QUILLAR().NivelRevoca, 0);
    // Closing at once asks nothing.
    a.ventana->close();
    EXPECT_TRUE(a.notificador.mostrados.empty());
    EXPECT_FALSE(a.ventana->isVisible());
}

TEST(Arranque, LaCopiaDeOtraEjecucionVivaNoSeToca) {
    fs::path viva;
    int cerrojo = -1;
    ArnesQuillar a({}, 800, 600, [&](const fs::path& estado) {
        viva = DejaCopias(estado, "viva", {2});
        cerrojo = ::open((viva / "cerrojo").c_str(), O_RDWR);
        ASSERT_EQ(::flock(cerrojo, LOCK_EX | LOCK_NB), 0);
    });
    EXPECT_EQ(NUMERO_ENTIDADES(), 0);
    EXPECT_TRUE(fs::exists(viva / "$TEMP2.QXF"));
    ::close(cerrojo);
}

TEST(Arranque, DeVariasTerminadasLaMasNuevaYSeBorranTodas) {
    fs::path vieja, nueva;
    ArnesQuillar a({}, 800, 600, [&](const fs::path& estado) {
        vieja = DejaCopias(estado, "vieja", {5});
        nueva = DejaCopias(estado, "nueva", {2});
        fs::last_write_time(vieja / "$TEMP5.QXF", fs::file_time_type::clock::now() - std::chrono::hours(1));
    });
    EXPECT_EQ(LineasVivas(), 2);
    EXPECT_FALSE(fs::exists(vieja));
    EXPECT_FALSE(fs::exists(nueva));
}

TEST(Arranque, ElArgumentoSustituyeALaCopiaRecuperada) {
    fs::path huerfana;
    ArnesQuillar a({Plano().string()}, 800, 600,
                   [&](const fs::path& estado) { huerfana = DejaCopias(estado, "anterior", {4}); });
    EXPECT_EQ(NUMERO_ENTIDADES(), 6);
    EXPECT_FALSE(fs::exists(huerfana));
}

TEST(Arranque, ElCierreNormalBorraLasCopiasDeLaEjecucion) {
    ArnesQuillar a;
    RegistraOrden("PRUEBA", "", [] {
        LINEAD l({0, 0}, {5, 5});
        ALMACENA_ENTIDAD(l);
        return 1;
    }, true);
    a.Orden("PRUEBA");
    const fs::path carpeta = QUILLAR().CarpetaCopias;
    EXPECT_TRUE(fs::exists(carpeta / "$TEMP1.QXF"));
    // With a change the close asks; "No" keeps the window and the snapshots.
    a.notificador.respuestas = {plataforma::Respuesta::No};
    a.ventana->close();
    EXPECT_TRUE(a.ventana->isVisible());
    EXPECT_TRUE(fs::exists(carpeta / "$TEMP1.QXF"));
    // "Yes" and "No" to saving: closed, the snapshots gone.
    a.notificador.respuestas = {plataforma::Respuesta::Si, plataforma::Respuesta::No};
    a.ventana->close();
    EXPECT_FALSE(a.ventana->isVisible());
    EXPECT_FALSE(fs::exists(carpeta));
}
