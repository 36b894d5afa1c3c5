// The library loaded by path, as the engine loads it; its windows seen through
// Qt on the offscreen platform.
#include "library/FerriscaDLL8.h"
#include "platform/base/AlmacenRegistro.h"
#include "library/tests/BibliotecaPrueba.h"
#include "engine/shell/DescripcionEtapas.h"
#include "platform/base/tests/Entorno.h"
#include "platform/base/Texto1252.h"

#include <gtest/gtest.h>

#include <pty.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QWindow>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <cstdio>
#include <string>

namespace {


QWidget* VentanaProgreso() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "TProgreso_F" && w->isVisible()) return w;
    return nullptr;
}

QString TextoDe(QWidget* w, const char* hijo) { return w->findChild<QLabel*>(hijo)->text(); }

}  // namespace

TEST(FerriscaDLL8, RevisionYExtension) {
    EXPECT_EQ(EXPORTADA(DaVersionFerriscaDLL)(), 81);
    EXPECT_EQ(EXPORTADA(DaVersionFerriscaDLL)(), 81);
    auto reemplaza = EXPORTADA(WideReemplazaExtension);
    struct Caso {
        const char *nombre, *extension, *resultado;
    } casos[] = {
        {"/p/NAVE.KSE", ".sim", "/p/NAVE.sim"},
        {"/p/nave", ".sim", "/p/nave.sim"},
        {"/p.d/nave", ".sim", "/p.d/nave.sim"},
        {"/p.d/a.b.kse", ".rfi", "/p.d/a.b.rfi"},
    };
    for (const Caso& c : casos) EXPECT_STREQ(reemplaza(c.nombre, c.extension), c.resultado) << c.nombre;
    const char* primero = reemplaza("a.kse", ".sim");
    EXPECT_STREQ(primero, "a.sim");
}

TEST(FerriscaDLL8, ValoresDeRegistro) {
    std::array<char, 256> b{};
    b.fill('x');
    EXPECT_EQ(EXPORTADA(LeeCadenaRegistro)("NoExiste", b.data(), 256), 1);
    EXPECT_STREQ(b.data(), "");
    int entero = 7;
    EXPECT_EQ(EXPORTADA(LeeValorEnteroConfiguracion)("NoExiste", &entero), 1);
    EXPECT_EQ(entero, 0);
    EXPECT_EQ(EXPORTADA(BorraEntradaRegistro)("NoExiste"), 0);

    EXPECT_EQ(EXPORTADA(GrabaCadenaRegistro)("SUBPRO", "/opt/lignova/"), 0);
    EXPECT_EQ(EXPORTADA(LeeCadenaRegistro)("subpro", b.data(), 256), 0);
    EXPECT_STREQ(b.data(), "/opt/lignova/");
    // The engine's own store sees what the library wrote.
    EXPECT_EQ(plataforma::AlmacenRegistro().LeeTexto("\\Software\\Ferrisca", "SUBPRO"), "/opt/lignova/");

    // A long value is cut to the caller's buffer, which always ends with its zero.
    const std::string largo(300, 'a');
    EXPECT_EQ(EXPORTADA(GrabaConfiguracion)("Largo", largo.c_str()), 0);
    std::array<char, 16> corto{};
    EXPECT_EQ(EXPORTADA(LeeConfiguracion)("Largo", corto.data(), 16), 0);
    EXPECT_EQ(std::string(corto.data()), std::string(15, 'a'));

    EXPECT_EQ(EXPORTADA(GrabaValorEnteroConfiguracion)("Entero", -12), 0);
    EXPECT_EQ(EXPORTADA(LeeValorEnteroConfiguracion)("Entero", &entero), 0);
    EXPECT_EQ(entero, -12);

    EXPECT_EQ(EXPORTADA(GrabaTamanoColumnaVentana)("Col1", "80"), 0);
    EXPECT_EQ(EXPORTADA(LeeTamanoColumnaVentana)("Col1", b.data(), 256), 0);
    EXPECT_STREQ(b.data(), "80");

    int tamano = 0;
    EXPECT_EQ(EXPORTADA(GrabaConfiguracionTextoRegistro)("Grande", "Courier", 14), 0);
    EXPECT_EQ(EXPORTADA(LeeConfiguracionTextoRegistro)("Grande", b.data(), 256, &tamano), 0);
    EXPECT_STREQ(b.data(), "Courier");
    EXPECT_EQ(tamano, 14);

    double fecha = 0;
    EXPECT_EQ(EXPORTADA(LeeFechaRegistro)("SinFecha", &fecha), 1);
    EXPECT_EQ(fecha, 36412.0);  // 9 September 1999
    const double hoy = 45678.25;
    EXPECT_EQ(EXPORTADA(GrabaFechaRegistro)("Fecha", &hoy), 0);
    EXPECT_EQ(EXPORTADA(LeeFechaRegistro)("Fecha", &fecha), 0);
    EXPECT_EQ(fecha, hoy);

    EXPECT_EQ(EXPORTADA(BorraEntradaRegistro)("SUBPRO"), 1);
    EXPECT_EQ(EXPORTADA(LeeCadenaRegistro)("SUBPRO", b.data(), 256), 1);
    EXPECT_EQ(EXPORTADA(BorraLasConfiguracionesDeVentanas)(), 0);
    EXPECT_EQ(EXPORTADA(LeeTamanoColumnaVentana)("Col1", b.data(), 256), 1);
    EXPECT_EQ(EXPORTADA(LeeConfiguracion)("Largo", b.data(), 256), 1);
    // No buffer: a failure, not a crash.
    EXPECT_EQ(EXPORTADA(LeeCadenaRegistro)("Definido", nullptr, 256), 1);
    EXPECT_EQ(EXPORTADA(LeeCadenaRegistro)("Definido", b.data(), 0), 1);
}

TEST(FerriscaDLL8, VentanaDeProgreso) {
    EXPECT_EQ(EXPORTADA(FijaModoConsola)(0), 1);
    // Nothing to show before the window exists.
    EXPECT_EQ(EXPORTADA(MuestraMensajeProceso)("perdido"), 1);
    EXPECT_EQ(EXPORTADA(MuestraProgreso)(), 1);
    QWidget* v = VentanaProgreso();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(TextoDe(v, "ElMensaje").isEmpty());

    EXPECT_EQ(EXPORTADA(MuestraTituloProyecto)(100, "Finalizando", ""), 1);
    EXPECT_EQ(TextoDe(v, "ProgramaPanel"), "Finalizando");
    EXPECT_EQ(TextoDe(v, "ElTituloProyecto"), "Estructura : ");
    EXPECT_EQ(v->findChild<QProgressBar*>("Progreso1")->value(), 100);

    struct Caso {
        const char *linea, *mostrada;
    } casos[] = {
        {"Estructura :20  Nave", "Estructura :20  Nave"},
        {" Proyecto :20  Obra.   Estructura :20  Nave ", "Estructura : Nave"},
        {"corta", "Estructura : "},
        {"0123456789ABCDEFG ", "Estructura : DEFG"},
    };
    for (const Caso& c : casos) {
        EXPORTADA(MuestraTituloProyecto)(10, "P", c.linea);
        EXPECT_EQ(TextoDe(v, "ElTituloProyecto"), c.mostrada) << c.linea;
    }
    EXPORTADA(MuestraMensajeProceso)("Leyendo barras \xF1");
    EXPECT_EQ(TextoDe(v, "ElMensaje"), QStringLiteral(u"Leyendo barras ñ"));
    EXPECT_EQ(EXPORTADA(ActivaProgresoAuto)(), 1);

    EXPECT_EQ(EXPORTADA(OcultaProgreso)(), 1);
    EXPECT_EQ(VentanaProgreso(), nullptr);
    EXPECT_EQ(EXPORTADA(OcultaProgreso)(), 1);

    EXPECT_EQ(EXPORTADA(MuestraHint)(nullptr, 30, 40, "Nudo 3"), 1);
    EXPECT_EQ(EXPORTADA(OcultaHint)(), 1);
    EXPECT_EQ(EXPORTADA(OcultaHint)(), 1);

    int izq = 0, arr = 0, ancho = 0, alto = 0;
    EXPECT_EQ(EXPORTADA(OcultaEstado)(&izq, &arr, &ancho, &alto), 0);
    EXPORTADA(MuestraEstado)("Leyendo datos", 50, 60);
    EXPORTADA(MuestraEstado)("Grabando datos", 0, 0);
    EXPECT_EQ(EXPORTADA(OcultaEstado)(&izq, &arr, &ancho, &alto), 1);
    EXPECT_EQ(izq, 50);
    EXPECT_EQ(arr, 60);
    EXPECT_EQ(ancho, 456);
}

// The progress exports, with standard output on `fd`.
void ProgresoEn(int fd) {
    EXPORTADA(FijaModoConsola)(1);
    std::fflush(stdout);
    const int guardado = dup(1);
    dup2(fd, 1);
    EXPORTADA(MuestraProgreso)();
    EXPORTADA(MuestraTituloProyecto)(50, "Comprobaci\xF3n", "Estructura :20  Nave");
    EXPORTADA(MuestraMensajeProceso)("Barra 3");
    EXPORTADA(MuestraTituloProyecto)(50, "Comprobaci\xF3n", "Estructura :20  Nave");
    // A listing step starts its own progress at 0: the overall one stays, and
    // only the terminal shows it.
    EXPORTADA(MuestraTituloProyecto)(10, "Listados", "Estructura :20  Nave");
    EXPORTADA(OcultaProgreso)();
    EXPORTADA(MuestraMensajeProceso)("tarde");
    std::fflush(stdout);
    dup2(guardado, 1);
    close(guardado);
    EXPORTADA(FijaModoConsola)(0);
}

TEST(FerriscaDLL8, SinPantallaElProgresoVaAlTerminal) {
    // Redirected: one plain line per stage.
    const std::string fichero = (pruebas::CarpetaTemporal() / "terminal.txt").string();
    const int fd = open(fichero.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ProgresoEn(fd);
    close(fd);
    const std::string t = pruebas::LeeBytes(fichero);
    EXPECT_EQ(VentanaProgreso(), nullptr);
    EXPECT_EQ(t, reinterpret_cast<const char*>(u8" 50%  Estructura :20  Nave  Comprobación\n"));

    // On a terminal: one line redrawn in place, with the messages and the stage's own progress.
    int maestro = -1, esclavo = -1;
    ASSERT_EQ(openpty(&maestro, &esclavo, nullptr, nullptr, nullptr), 0);
    std::string pantalla;
    {
        ProgresoEn(esclavo);
        close(esclavo);
        char b[4096];
        for (ssize_t n; (n = read(maestro, b, sizeof b)) > 0;) pantalla.append(b, static_cast<size_t>(n));
        close(maestro);
    }
    EXPECT_EQ(pantalla.find('\n'), pantalla.size() - 1) << pantalla;  // one line, ended at the close
    EXPECT_NE(pantalla.find(reinterpret_cast<const char*>(u8"\r[##########          ]  50%  Estructura :20  Nave  "
                                                          u8"Comprobación  Barra 3\x1b[K")),
              std::string::npos)
        << pantalla;
    EXPECT_NE(pantalla.find("]  50%  Estructura :20  Nave  Listados (10%)\x1b[K"), std::string::npos) << pantalla;
    EXPECT_EQ(pantalla.find("tarde"), std::string::npos) << pantalla;
}

// A library copied without its window part, or beside a part of another
// revision: the settings and the terminal still answer, and a form says what
// is missing and is not accepted.
TEST(FerriscaDLL8, SinSuParteDeVentanasLosFormulariosNoSeAceptan) {
    namespace fs = std::filesystem;
    struct Caso {
        const char* parte;
        std::string motivo;
    } casos[] = {
        {nullptr, "libferriscadll8_ventanas.so"},
        {FERRISCA_PARTE_REVISION80, plataforma::AUtf8("es de la revisi\xF3n 80 y esta librer\xED" "a de la 81")},
    };
    for (const Caso& c : casos) {
        const fs::path carpeta = pruebas::CarpetaTemporal() / (c.parte ? "nucleo_revision80" : "nucleo_solo");
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
        fs::copy_file(FERRISCA_DLL8, carpeta / "libferriscadll8.so");
        if (c.parte) fs::copy_file(c.parte, carpeta / "libferriscadll8_ventanas.so");
        plataforma::Biblioteca nucleo(carpeta / "libferriscadll8.so");
#define DE_LA_COPIA(n) reinterpret_cast<decltype(&::n)>(nucleo.Simbolo(#n))
        EXPECT_EQ(DE_LA_COPIA(DaVersionFerriscaDLL)(), 81);
        DE_LA_COPIA(FijaModoConsola)(0);
        testing::internal::CaptureStderr();
        EXPECT_EQ(DE_LA_COPIA(MuestraMensajeFerrisca)("Calculando", "Lignova", 0), 1);
        RegistroNaveFerrisca nave{};
        EXPECT_EQ(DE_LA_COPIA(Gecaporm)("", &nave, 0), 0);
        EXPECT_EQ(DE_LA_COPIA(Trazel2)("NOMBREKSE=x.kse"), 0);
#undef DE_LA_COPIA
        const std::string errores = testing::internal::GetCapturedStderr();
        EXPECT_NE(errores.find(c.motivo), std::string::npos) << errores;
        EXPECT_NE(errores.find("Lignova: Calculando\n"), std::string::npos) << errores;  // on the terminal
        EXPECT_EQ(VentanaProgreso(), nullptr);
    }
}

// On a real display (run under xvfb-run with the xcb platform): the progress
// window the engine opens is on screen with what it says as soon as the
// export returns, though the engine then works without an event loop. The
// screen itself is read, not the window's own idea of its contents.
QLabel* VentanaHint() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Hint" && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

// The hint is on the display when the call returns, its text's own size at
// the point given: a short text on one line, a long one broken within 400 pixels.
TEST(FerriscaDLL8, LaPistaSeMuestraAlMomentoConElTamanoDeSuTexto) {
    EXPORTADA(FijaModoConsola)(0);
    EXPECT_EQ(EXPORTADA(MuestraHint)(nullptr, 30, 40, "Nudo 3"), 1);
    QLabel* h = VentanaHint();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->windowHandle(), nullptr);
    EXPECT_TRUE(h->windowHandle()->isExposed());
    const int linea = h->fontMetrics().lineSpacing();
    EXPECT_EQ(h->geometry().topLeft(), QPoint(30, 40));
    EXPECT_LT(h->height(), 2 * linea) << "una l\u00EDnea";
    EXPECT_GE(h->width(), h->fontMetrics().horizontalAdvance(QStringLiteral("Nudo 3")));
    // Later calls move and re-text the same window.
    std::string larga;
    for (int i = 0; i < 30; ++i) larga += "Barra " + std::to_string(i) + " ";
    EXPECT_EQ(EXPORTADA(MuestraHint)(nullptr, 50, 60, larga.c_str()), 1);
    EXPECT_EQ(VentanaHint(), h);
    EXPECT_EQ(h->geometry().topLeft(), QPoint(50, 60));
    EXPECT_LE(h->width(), 400);
    EXPECT_GT(h->height(), 2 * linea);
    // The wrapped text fits the window: the label asks no more height than it has.
    EXPECT_LE(h->heightForWidth(h->width()), h->height());
    EXPECT_EQ(EXPORTADA(OcultaHint)(), 1);
    EXPECT_EQ(VentanaHint(), nullptr);
}

TEST(FerriscaDLL8, DISABLED_LaVentanaDeProgresoSeVeEnPantallaSinAtenderEventos) {
    EXPORTADA(FijaModoConsola)(0);
    EXPORTADA(MuestraProgreso)();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    // The caption the engine sends for its member-check stage: what is being done, not the stage's name.
    EXPORTADA(MuestraTituloProyecto)(40, motor::DescripcionEtapa("COMPSEC2").c_str(), "Estructura :20  Nave");
    EXPORTADA(MuestraMensajeProceso)("Procesando datos de la barra : 3");
    QWidget* v = VentanaProgreso();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->findChild<QLabel*>("ProgramaPanel")->text(),
              QString::fromUtf8(reinterpret_cast<const char*>(u8"Comprobación de barras")));
    const QImage pantalla = v->screen()->grabWindow(0).toImage();
    // Dark pixels (text) inside a control, in screen coordinates.
    const auto tinta = [&](const char* hijo) {
        const QWidget* w = v->findChild<QWidget*>(hijo);
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += qGray(pantalla.pixel(x, y)) < 80;
        return std::pair{n, r.width() * r.height()};
    };
    for (const char* hijo : {"ProgramaPanel", "ElMensaje", "ElTituloProyecto"}) {
        const auto [oscuros, total] = tinta(hijo);
        EXPECT_GT(oscuros, 20) << hijo << ": sin texto en pantalla";
        EXPECT_LT(oscuros, total / 3) << hijo << ": sin pintar";
    }
    pantalla.copy(v->frameGeometry())
        .save(QString::fromStdString(pruebas::RutaCaptura("progreso_en_pantalla.png").string()));
    EXPORTADA(OcultaProgreso)();

    // The hint likewise: its text on the screen when the call returns, on one line.
    EXPORTADA(MuestraHint)(nullptr, 200, 150, "Nudo 3: apoyo empotrado");
    QLabel* h = VentanaHint();
    ASSERT_NE(h, nullptr);
    const QImage pista = h->screen()->grabWindow(0).toImage().copy(h->frameGeometry());
    int oscuros = 0;
    for (int y = 0; y < pista.height(); ++y)
        for (int x = 0; x < pista.width(); ++x) oscuros += qGray(pista.pixel(x, y)) < 80;
    EXPECT_GT(oscuros, 20) << "pista sin texto en pantalla";
    EXPECT_LT(h->height(), 2 * h->fontMetrics().lineSpacing());
    pista.save(QString::fromStdString(pruebas::RutaCaptura("pista_en_pantalla.png").string()));
    EXPORTADA(OcultaHint)();
}
