// The exports that are no forms, called through the loaded library: the tables
// installation from a cabinet, the online version check against a server of
// the test's own on the loopback, and the structure drawing and printing.
#include "library/FerriscaDLL8.h"
#include "model/Clases.h"
#include "library/tests/BibliotecaPrueba.h"
#include "library/tests/GuionFormularios.h"
#include "platform/base/tests/Entorno.h"
#include "platform/base/tests/ServidorPrueba.h"
#include "platform/ui/LienzoGrabador.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtWidgets/QPushButton>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using pruebas::ServidorPrueba;


// ------------------------------------------------------------------ cabinets

void Pon16(std::string& b, std::uint16_t v) { b += char(v & 0xFF), b += char(v >> 8); }
void Pon32(std::string& b, std::uint32_t v) { Pon16(b, std::uint16_t(v & 0xFFFF)), Pon16(b, std::uint16_t(v >> 16)); }

struct Entrada {
    std::string nombre, contenido;
};

// A cabinet of one folder stored without compression, one data block, no checksum.
std::string Cabinet(const std::vector<Entrada>& entradas) {
    std::string ficheros, datos;
    for (const Entrada& e : entradas) {
        Pon32(ficheros, std::uint32_t(e.contenido.size()));
        Pon32(ficheros, std::uint32_t(datos.size()));
        Pon16(ficheros, 0);                             // folder
        Pon16(ficheros, (2008 - 1980) << 9 | 6 << 5 | 15);  // date
        Pon16(ficheros, 0);                             // time
        Pon16(ficheros, 0x20);                          // archive
        ficheros += e.nombre + '\0';
        datos += e.contenido;
    }
    const std::uint32_t cabecera = 36, carpeta = 8;
    const std::uint32_t inicioFicheros = cabecera + carpeta, inicioDatos = inicioFicheros + std::uint32_t(ficheros.size());
    std::string b = "MSCF";
    Pon32(b, 0);
    Pon32(b, inicioDatos + 8 + std::uint32_t(datos.size()));
    Pon32(b, 0);
    Pon32(b, inicioFicheros);
    Pon32(b, 0);
    b += char(3), b += char(1);  // version 1.3
    Pon16(b, 1);
    Pon16(b, std::uint16_t(entradas.size()));
    Pon16(b, 0);
    Pon16(b, 1234);
    Pon16(b, 0);
    Pon32(b, inicioDatos);
    Pon16(b, 1);
    Pon16(b, 0);  // stored
    b += ficheros;
    Pon32(b, 0);
    Pon16(b, std::uint16_t(datos.size()));
    Pon16(b, std::uint16_t(datos.size()));
    return b + datos;
}

// Runs in a folder of its own: the tables go to TABLAS of the current directory.
class CarpetaActual {
public:
    explicit CarpetaActual(const fs::path& p) : antes(fs::current_path()) {
        fs::create_directories(p);
        fs::current_path(p);
    }
    ~CarpetaActual() { fs::current_path(antes); }

private:
    fs::path antes;
};

// ------------------------------------------------------------------ a server on the loopback

struct Comprobacion {
    std::string texto;
    int propia = -1, actual = -1;
};

Comprobacion Comprueba(int puerto, int largo = 260) {
    EXPORTADA(GrabaConfiguracion)("ServidorActualizaciones", "127.0.0.1");
    EXPORTADA(GrabaValorEnteroConfiguracion)("PuertoActualizaciones", puerto);
    std::array<char, 300> b{};
    Comprobacion r;
    EXPECT_EQ(EXPORTADA(CompruebaActualizaciones)(b.data(), largo, &r.propia, &r.actual), 1);
    r.texto = b.data();
    return r;
}

// ------------------------------------------------------------------ structures

fs::path Estructura(const std::string& nombre, const std::vector<std::array<double, 4>>& nudos,
                    const std::vector<std::array<int, 4>>& barras) {  // barras: i, j, articulacion, anula
    TTodaLaEstructura e;
    for (const auto& d : nudos) {
        TNudo n;
        n.NUMERO = int(d[0]), n.X = d[1], n.Y = d[2], n.Z = d[3];
        e.AnadeNudo(&n);
    }
    int numero = 0;
    for (const auto& d : barras) {
        TBarra b;
        b.NUMERO = ++numero;
        b.NudoI = e.NudoPorNumero(d[0]);
        b.NudoJ = e.NudoPorNumero(d[1]);
        b.ARTICULACION = d[2];
        b.ANULA = d[3];
        e.AnadeBarra(&b);
    }
    const fs::path f = pruebas::CarpetaTemporal() / nombre;
    EXPECT_EQ(e.GrabaFichero(f), 0);
    return f;
}

std::vector<std::string> Dibujo(const fs::path& f, int vista, int tamano, int ancho = 1000, int alto = 1000) {
    plataforma::LienzoGrabador l;
    SuperficieFerrisca s{&l, ancho, alto};
    EXPORTADA(ImprimeKSE)(&s, f.c_str(), vista, tamano);
    return l.Lineas();
}

bool Tiene(const std::vector<std::string>& v, const std::string& linea) {
    return std::find(v.begin(), v.end(), linea) != v.end();
}

long Cuenta(const std::vector<std::string>& v, const std::string& inicio) {
    return std::count_if(v.begin(), v.end(), [&](const std::string& l) { return l.rfind(inicio, 0) == 0; });
}

}  // namespace

TEST(ExportacionesUtilidades, ExpandeTablasDeUnCabinet) {
    const fs::path carpeta = pruebas::CarpetaTemporal() / "instalacion";
    CarpetaActual aqui(carpeta);
    fs::create_directories(carpeta / "TABLAS");
    pruebas::EscribeBytes(carpeta / "TABLAS" / "TABLAE.101", "del usuario");
    pruebas::EscribeBytes(carpeta / "TABLAS4.CAB", Cabinet({{"TABLAF.101", "perfiles IPE\r\n"},
                                                           {"TABLAE.101", "entregada"},
                                                           {"otra\\TABLAF.102", "HEB"},
                                                           {"..\\..\\fuera.txt", "x"}}));
    EXPORTADA(FijaModoConsola)(1);
    // Entries with a folder in their names are refused; the plain ones are installed.
    EXPECT_EQ(EXPORTADA(ExpandeTablas)("TABLAS4.CAB"), 0);
    EXPECT_EQ(pruebas::LeeBytes(carpeta / "TABLAS" / "TABLAF.101"), "perfiles IPE\r\n");
    EXPECT_FALSE(fs::exists(carpeta / "TABLAS" / "TABLAF.102"));
    // Nobody to ask: the user's own file stays.
    EXPECT_EQ(pruebas::LeeBytes(carpeta / "TABLAS" / "TABLAE.101"), "del usuario");
    EXPECT_FALSE(fs::exists(carpeta / "TABLAS" / "fuera.txt"));
    EXPECT_FALSE(fs::exists(carpeta / "fuera.txt"));
    EXPECT_FALSE(fs::exists(carpeta.parent_path() / "fuera.txt"));
    pruebas::EscribeBytes(carpeta / "LIMPIO.CAB", Cabinet({{"TABLAF.103", "UPN"}}));
    EXPECT_EQ(EXPORTADA(ExpandeTablas)("LIMPIO.CAB"), 1);
    EXPECT_EQ(pruebas::LeeBytes(carpeta / "TABLAS" / "TABLAF.103"), "UPN");
    for (const auto& e : fs::directory_iterator(carpeta / "TABLAS"))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    // Failures are told to the caller.
    EXPECT_EQ(EXPORTADA(ExpandeTablas)("NOEXISTE.CAB"), 0);
    pruebas::EscribeBytes(carpeta / "ROTO.CAB", "MSCF esto no es un cabinet");
    EXPECT_EQ(EXPORTADA(ExpandeTablas)("ROTO.CAB"), 0);
    EXPECT_EQ(EXPORTADA(ExpandeTablas)(nullptr), 0);
    EXPORTADA(FijaModoConsola)(0);
}

// The overwrite question answered once stands for the rest of the installation.
TEST(ExportacionesUtilidades, ExpandeTablasRespuestasQueValenParaTodo) {
    EXPORTADA(FijaModoConsola)(0);
    EXPORTADA(MuestraProgreso)();
    EXPORTADA(OcultaProgreso)();
    const fs::path carpeta = pruebas::CarpetaTemporal() / "instalacion_respuestas";
    CarpetaActual aqui(carpeta);
    fs::create_directories(carpeta / "TABLAS");
    pruebas::EscribeBytes(carpeta / "TABLAS4.CAB",
                          Cabinet({{"TABLAF.101", "nueva 1"}, {"TABLAF.102", "nueva 2"}, {"TABLAF.103", "nueva 3"}}));
    // The entries are dated 15 June 2008.
    const auto hace = [](int anio) {
        std::tm t{};
        t.tm_year = anio - 1900, t.tm_mon = 0, t.tm_mday = 1, t.tm_isdst = -1;
        return fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(std::mktime(&t)));
    };
    struct Caso {
        const char* boton;  // Boton1 "&Sí" … Boton5 "Sólo lo más n&uevo"
        int preguntas;
        const char* esperado[3];
    };
    const Caso kCasos[] = {
        {"Boton2", 1, {"nueva 1", "nueva 2", "nueva 3"}},     // Sí a Todo
        {"Boton4", 1, {"vieja", "vieja", "vieja"}},           // No a Todo
        {"Boton5", 1, {"nueva 1", "vieja", "nueva 3"}},       // sólo las más antiguas que el archivo
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.boton);
        for (int i = 1; i <= 3; ++i) {
            const fs::path f = carpeta / "TABLAS" / ("TABLAF.10" + std::to_string(i));
            pruebas::EscribeBytes(f, "vieja");
            fs::last_write_time(f, hace(i == 2 ? 2020 : 2000));
        }
        int preguntas = 0;
        // Answers every question shown while the installation runs.
        QTimer responde;
        responde.setInterval(10);
        QObject::connect(&responde, &QTimer::timeout, [&] {
            if (QWidget* w = pruebas::Ventana("TSiNoNuevoFormulario")) {
                ++preguntas;
                w->findChild<QPushButton*>(c.boton)->click();
            }
        });
        responde.start();
        EXPECT_EQ(EXPORTADA(ExpandeTablas)("TABLAS4.CAB"), 1);
        responde.stop();
        EXPECT_EQ(preguntas, c.preguntas);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(pruebas::LeeBytes(carpeta / "TABLAS" / ("TABLAF.10" + std::to_string(i))), c.esperado[i - 1]) << i;
    }
}

TEST(ExportacionesUtilidades, CompruebaActualizacionesContraUnServidor) {
    const std::string actualizada = "Su versi\xF3n del programa est\xE1 actualizada";
    struct Caso {
        const char* respuesta;
        std::string texto;
        int actual;
    } casos[] = {
        {"85\r\n", "Su versi\xF3n es la 81. La actual es 85. Es recomendable que la actualice.", 85},
        {"81;Nueva versi\xF3n disponible\r\n", actualizada + "\nNueva versi\xF3n disponible", 81},
        {"80\n", actualizada, 80},
        {"sin n\xFAmero\r\n", actualizada, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        ServidorPrueba s(c.respuesta);
        const Comprobacion r = Comprueba(s.puerto);
        EXPECT_EQ(r.texto, c.texto);
        EXPECT_EQ(r.propia, 81);
        EXPECT_EQ(r.actual, c.actual);
        // The request: VERSION; then the local address, no separator, one line.
        EXPECT_EQ(s.Peticion(), "VERSION;127.0.0.1\r\n");
    }
    {
        SCOPED_TRACE("mensaje más largo que el buffer");
        ServidorPrueba s("85\r\n");
        EXPECT_EQ(Comprueba(s.puerto, 10).texto, "Su versi\xF3");  // 9 characters and the zero
    }
}

TEST(ExportacionesUtilidades, CompruebaActualizacionesSinServidor) {
    const std::string fallo = "No ha sido posible conectar con el servidor";
    int libre = 0;
    {
        ServidorPrueba s("85\r\n", true);
        libre = s.puerto;
        // A server that never answers: the bounded wait ends it.
        EXPORTADA(GrabaValorEnteroConfiguracion)("EsperaActualizaciones", 1);
        const Comprobacion r = Comprueba(s.puerto);
        EXPECT_EQ(r.texto, fallo);
        EXPECT_EQ(r.propia, 0);
        EXPECT_EQ(r.actual, 0);
    }
    // Nobody listening: refused at once.
    const Comprobacion r = Comprueba(libre);
    EXPECT_EQ(r.texto, fallo);
    EXPECT_EQ(r.actual, 0);
    // No server in the settings: nothing is tried, and that is what is said.
    EXPORTADA(GrabaConfiguracion)("ServidorActualizaciones", "");
    {
        std::array<char, 260> b{};
        int p = -1, a = -1;
        EXPECT_EQ(EXPORTADA(CompruebaActualizaciones)(b.data(), 260, &p, &a), 1);
        EXPECT_EQ(std::string(b.data()), "No hay ning\xFAn servidor de actualizaciones configurado (valor "
                                         "ServidorActualizaciones de la configuraci\xF3n): no se ha comprobado la versi\xF3n.");
        EXPECT_EQ(a, 0);
    }
    // An address that does not resolve.
    EXPORTADA(GrabaConfiguracion)("ServidorActualizaciones", "no es una direcci\xF3n");
    std::array<char, 64> b{};
    int p = -1, a = -1;
    EXPECT_EQ(EXPORTADA(CompruebaActualizaciones)(b.data(), 64, &p, &a), 1);
    EXPECT_EQ(std::string(b.data()), fallo);
    EXPORTADA(BorraLasConfiguracionesDeVentanas)();
}

// A portal drawn on a page of 1000 × 1000: the drawing area is (50, 50)–(950, 950);
// 6 m × 4 m at 150 pixels per metre, centred in height: y = 800 − 150 Y.
TEST(ExportacionesUtilidades, ImprimeKSEDibujaLaEstructuraEnLaPagina) {
    const fs::path f = Estructura("portico.kse", {{1, 0, 0, 0}, {2, 0, 4, 0}, {3, 6, 4, 0}, {4, 6, 0, 0}},
                                  {{1, 2, 0, 0}, {2, 3, 3, 0}, {3, 4, 0, 1}});
    const auto d = Dibujo(f, 0, 10);
    EXPECT_TRUE(Tiene(d, "MoveTo 50,800")) << ::testing::PrintToString(d);
    EXPECT_TRUE(Tiene(d, "LineTo 50,200"));
    EXPECT_TRUE(Tiene(d, "MoveTo 50,200"));
    EXPECT_TRUE(Tiene(d, "LineTo 950,200"));
    EXPECT_FALSE(Tiene(d, "LineTo 950,800"));  // the cancelled bar
    EXPECT_EQ(Cuenta(d, "LineTo"), 2);
    // Hinges of bar 2 at both ends: radius 0.05 L = 45, centres 0.2 L = 180 inside.
    EXPECT_TRUE(Tiene(d, "Ellipse 185,155,275,245"));
    EXPECT_TRUE(Tiene(d, "Ellipse 725,155,815,245"));
    // Four node markers of radius 5.
    for (const char* e : {"Ellipse 45,795,55,805", "Ellipse 45,195,55,205", "Ellipse 945,195,955,205", "Ellipse 945,795,955,805"})
        EXPECT_TRUE(Tiene(d, e)) << e;
    EXPECT_EQ(Cuenta(d, "Ellipse"), 6);
    // Numbers: nodes above their marker, bars centred on their midpoint; none for the cancelled bar.
    plataforma::LienzoGrabador medida;
    const int w = medida.TextWidth("1"), h = medida.TextHeight("1");
    EXPECT_TRUE(Tiene(d, "TextOut " + std::to_string(50 - w / 2) + "," + std::to_string(800 - (h + 6)) + " \"1\""));
    EXPECT_TRUE(Tiene(d, "TextOut " + std::to_string(50 - w / 2) + "," + std::to_string(500 - h / 2) + " \"1\""));
    EXPECT_TRUE(Tiene(d, "TextOut " + std::to_string(500 - w / 2) + "," + std::to_string(200 - h / 2) + " \"2\""));
    EXPECT_EQ(Cuenta(d, "TextOut"), 6);
    // Black pen and white brush.
    EXPECT_TRUE(Tiene(d, "Pluma $00000000 1 solido copia"));
    EXPECT_TRUE(Tiene(d, "Brocha $00FFFFFF solido"));

    // One node: its marker in the middle of the drawing area.
    const auto uno = Dibujo(Estructura("nudo.kse", {{7, 2, 3, 0}}, {}), 0, 10);
    EXPECT_TRUE(Tiene(uno, "Ellipse 495,495,505,505")) << ::testing::PrintToString(uno);

    // A bar along Z: one point in the plain view, a diagonal in the cavalier one.
    const fs::path z = Estructura("z.kse", {{1, 0, 0, 0}, {2, 0, 0, 4}}, {{1, 2, 0, 0}});
    EXPECT_EQ(Cuenta(Dibujo(z, 0, 10), "Ellipse 495,495,505,505"), 2);
    const auto caballera = Dibujo(z, 1, 10);
    EXPECT_EQ(Cuenta(caballera, "Ellipse 495,495,505,505"), 0) << ::testing::PrintToString(caballera);

    // A file that cannot be read draws nothing and does not fail.
    EXPECT_EQ(Cuenta(Dibujo(pruebas::CarpetaTemporal() / "noexiste.kse", 0, 10), "Ellipse"), 0);
}

TEST(ExportacionesUtilidades, ImprimeKSECompletoEnUnPdf) {
    const fs::path f = Estructura("impresa.kse", {{1, 0, 0, 0}, {2, 0, 4, 0}, {3, 6, 4, 0}}, {{1, 2, 0, 0}, {2, 3, 1, 0}});
    const fs::path pdf = pruebas::CarpetaTemporal() / "impresa.PDF";
    EXPORTADA(GrabaConfiguracion)("Impresora", pdf.c_str());
    EXPECT_EQ(EXPORTADA(ImprimeKSECompleto)(f.c_str(), 0, 20), 1);
    const std::string b = pruebas::LeeBytes(pdf);
    ASSERT_GT(b.size(), 100u);
    EXPECT_EQ(b.substr(0, 5), "%PDF-");
    // One page.
    size_t paginas = 0;
    for (size_t p = b.find("/Type /Page"); p != std::string::npos; p = b.find("/Type /Page", p + 1))
        if (b.compare(p, 12, "/Type /Pages") != 0) ++paginas;
    EXPECT_EQ(paginas, 1u);

    // Without windows there is no printing: reported on the terminal, and 0.
    EXPORTADA(FijaModoConsola)(1);
    fs::remove(pdf);
    EXPECT_EQ(EXPORTADA(ImprimeKSECompleto)(f.c_str(), 0, 20), 0);
    EXPECT_FALSE(fs::exists(pdf));
    EXPORTADA(FijaModoConsola)(0);
    EXPORTADA(BorraLasConfiguracionesDeVentanas)();
}
