#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FicherosTablasDatos.h"
#include "model/formularios/CabinetTablas.h"
#include "mainwindow/InstalacionTablas.h"
#include "platform/ui/ProgresoF.h"
#include "model/Configuracion.h"
#include "model/formularios/PeticionTablasF.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/Texto.h"

#include "mainwindow/tests/CarpetaPrueba.h"
#include "mainwindow/tests/VentanaPrueba.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace pruebas_ventana;
using pruebas_ventana::Captura;

std::string Ruta(const std::string& nombre) { return (pruebas::CarpetaTemporal() / nombre).string(); }

// What a progress window showed on the screen while this lives: each message
// drawn, with the bar's position when it was drawn.
class VistoEnProgreso : public QObject {
public:
    VistoEnProgreso() { qApp->installEventFilter(this); }
    ~VistoEnProgreso() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        auto* p = dynamic_cast<TProgreso_F*>(static_cast<QWidget*>(o)->window());
        if (!p || !p->isVisible()) return false;
        titulo = plataforma::DeQString(p->ProgramaPanel->text());
        const std::pair<std::string, int> v{plataforma::DeQString(p->ElMensaje->text()), p->Progreso1->value()};
        if (!v.first.empty() && (vistos.empty() || vistos.back() != v)) vistos.push_back(v);
        return false;
    }
    bool Mostrado(const std::string& mensaje, int posicion) const {
        return std::find(vistos.begin(), vistos.end(), std::pair{mensaje, posicion}) != vistos.end();
    }
    bool Mostrado(const std::string& mensaje) const {
        return std::any_of(vistos.begin(), vistos.end(), [&](const auto& v) { return v.first == mensaje; });
    }
    std::vector<std::pair<std::string, int>> vistos;
    std::string titulo;
};

std::vector<std::string> TablasDePerfiles() {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(TABLAS_PROGRAMA)) {
        const std::string f = e.path().filename().string();
        if (f.starts_with("TABLAF") || f.starts_with("TABLAE")) n.push_back(f);
    }
    return n;
}

TEST(TablasDatos, CombinacionesVeinteCamposPorFilaYVueltaAtras) {
    Guion g;
    const std::vector<std::vector<std::string>> filas = {{"1.35", "1.5"}, {"1.35", "", "1.5"}, {"0.8", "1,5"}};
    ASSERT_TRUE(GrabaCombinaciones(Ruta("c.cmb"), filas));
    const std::string semicolons(18, ';');
    EXPECT_EQ(pruebas::LeeBytes(Ruta("c.cmb")),
              "1.35;1.5" + semicolons + "\r\n1.35;;1.5" + std::string(17, ';') + "\r\n0.8;1,5" + semicolons + "\r\n");
    TTodaLaEstructura e;
    ASSERT_TRUE(LeeCombinaciones(Ruta("c.cmb"), e));
    const auto& t = e.Combinaciones.Tabla;
    EXPECT_EQ(t.NumeroCombinaciones, 3);
    EXPECT_FLOAT_EQ(t.Coeficiente(1, 2), 1.5f);
    EXPECT_FLOAT_EQ(t.Coeficiente(2, 2), 0);
    EXPECT_FLOAT_EQ(t.Coeficiente(2, 3), 1.5f);
    EXPECT_FLOAT_EQ(t.Coeficiente(3, 2), 1.5f);  // a comma as decimal mark reads too

    // Too many lines or fields: said, and what was read before stays.
    std::string largo;
    for (int i = 0; i < 101; ++i) largo += "1;2\r\n";
    pruebas::EscribeBytes(Ruta("largo.cmb"), largo);
    EXPECT_FALSE(LeeCombinaciones(Ruta("largo.cmb"), e));
    EXPECT_TRUE(g.Mostrado("Indice fuera de rango. Error en combinaciones"));
    EXPECT_EQ(e.Combinaciones.Tabla.NumeroCombinaciones, 100);
    pruebas::EscribeBytes(Ruta("ancho.cmb"), "1;2\r\n" + std::string(100, ';') + "\r\n");
    EXPECT_FALSE(LeeCombinaciones(Ruta("ancho.cmb"), e));
    EXPECT_TRUE(g.Mostrado("Indice fuera de rango. Error en hip\xF3tesis b\xE1sicas"));
    EXPECT_EQ(e.Combinaciones.Tabla.NumeroCombinaciones, 1);
    EXPECT_FALSE(LeeCombinaciones(Ruta("no_existe.cmb"), e));
    EXPECT_TRUE(g.Mostrado("No he podido leer el fichero " + Ruta("no_existe.cmb")));
}

// Strengths are kept in the technical system: 400 shown with factor 0.1 is 4000 in the file.
TEST(TablasDatos, ValoresDeCalculoEnElSistemaTecnico) {
    Guion g;
    const std::vector<std::string> filas = {"25", "1.6", "400", "1.15", "0.2", "0.5", "1.5", "1.5", "1.5"};
    ASSERT_TRUE(GrabaValoresCalculo(Ruta("v.vc"), filas, 0.1f));
    EXPECT_EQ(pruebas::LeeBytes(Ruta("v.vc")), "250\r\n1.6\r\n4000\r\n1.15\r\n2\r\n0.5\r\n1.5\r\n1.5\r\n1.5\r\n");
    std::vector<std::string> leidas(9, "x");
    ASSERT_TRUE(LeeValoresCalculo(Ruta("v.vc"), leidas, 0.1f));
    EXPECT_EQ(leidas, filas);
    // A shorter file leaves the other rows as they were.
    pruebas::EscribeBytes(Ruta("corto.vc"), "300\r\n1.5\r\n");
    ASSERT_TRUE(LeeValoresCalculo(Ruta("corto.vc"), leidas, 1));
    EXPECT_EQ(leidas[0], "300");
    EXPECT_EQ(leidas[2], "400");
}

TEST(TablasDatos, PreciosComoSeEscribieron) {
    const std::vector<std::string> filas = {"9.5", "90", "0,85", "1.6", "", "2.4"};
    ASSERT_TRUE(GrabaPrecios(Ruta("p.pr"), filas));
    std::vector<std::string> leidas(6);
    ASSERT_TRUE(LeePrecios(Ruta("p.pr"), leidas));
    EXPECT_EQ(leidas, filas);
}

TEST(TablasDatos, HipotesisIdaYVuelta) {
    Guion g;
    TTodaLaEstructura e;
    THipotesisCarga* h = Hipotesis(e, 1, 1);
    h->VALOR = 1;
    h->DURACION = 1;
    h->DESCRIPCION = "Permanente";
    h = Hipotesis(e, 3, 12);
    h->VALOR = 1;
    h->DURACION = 4;
    h->DESCRIPCION = "Viento; lateral";
    ASSERT_TRUE(GrabaHipotesis(Ruta("h.hip"), e));
    EXPECT_EQ(pruebas::LeeBytes(Ruta("h.hip")), "1;1;1;1;Permanente\r\n3;1;4;12;Viento; lateral\r\n");
    TTodaLaEstructura otra;
    Hipotesis(otra, 7, 1);
    ASSERT_TRUE(LeeHipotesis(Ruta("h.hip"), otra));
    ASSERT_EQ(otra.TotalHipotesis(), 2);
    EXPECT_EQ(otra.Hipotesis(1)->NUMERO, 3);
    EXPECT_EQ(otra.Hipotesis(1)->CATEGORIA, 12);
    EXPECT_EQ(otra.Hipotesis(1)->DESCRIPCION, "Viento; lateral");

    pruebas::EscribeBytes(Ruta("t.hip"), "3.9;1;2;5;Viento\r\nx;;\r\n");
    ASSERT_TRUE(LeeHipotesis(Ruta("t.hip"), otra));
    ASSERT_EQ(otra.TotalHipotesis(), 2);
    const THipotesisCarga& a = *otra.Hipotesis(0);
    EXPECT_EQ(a.NUMERO, 3);
    EXPECT_EQ(a.VALOR, 1);
    EXPECT_EQ(a.DURACION, 2);
    EXPECT_EQ(a.CATEGORIA, 5);
    EXPECT_EQ(a.DESCRIPCION, "Viento");
    EXPECT_EQ(otra.Hipotesis(1)->NUMERO, 0);
    // A file that cannot be read leaves the load cases as they were.
    EXPECT_FALSE(LeeHipotesis(Ruta("no_existe.hip"), otra));
    EXPECT_EQ(otra.TotalHipotesis(), 2);
}

// Our own cabinet of the section tables (built by gcab) installed with
// libmspack through the library: the folders made, every table as the
// build wrote it, the cabinet kept as TABLAS4.SEG, the folder settings shown.
TEST(TablasDatos, InstalaElCabinetDeTablasUnaVez) {
    const fs::path carpeta = pruebas::CarpetaTemporal() / "instalacion";
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    const fs::path antes = fs::current_path();
    fs::current_path(carpeta);
    fs::copy_file(CABINET_TABLAS, carpeta / "TABLAS4.CAB");
    pruebas::EscribeBytes(carpeta / "TABLAS4.SEG", "anterior");
    Guion g;
    int configurados = 0;
    InstalacionTablas i{(carpeta / "programa").string() + "/", (carpeta / "proyectos").string() + "/",
                        FERRISCA_DLL8, [&] { ++configurados; }};
    EXPECT_TRUE(InstalaTablas(i)) << g.Todo();
    EXPECT_TRUE(fs::is_directory(carpeta / "programa" / "TABLAS"));
    EXPECT_TRUE(fs::is_directory(carpeta / "programa" / "TEMP"));
    EXPECT_TRUE(fs::is_directory(carpeta / "proyectos"));
    int tablas = 0;
    for (const auto& e : fs::directory_iterator(TABLAS_PROGRAMA)) {
        const std::string n = e.path().filename().string();
        if (!n.starts_with("TABLAF") && !n.starts_with("TABLAE")) continue;
        ++tablas;
        EXPECT_EQ(pruebas::LeeBytes(carpeta / "TABLAS" / n), pruebas::LeeBytes(e.path())) << n;
    }
    EXPECT_GT(tablas, 10);
    EXPECT_FALSE(fs::exists(carpeta / "TABLAS4.CAB"));
    EXPECT_EQ(pruebas::LeeBytes(carpeta / "TABLAS4.SEG"), pruebas::LeeBytes(CABINET_TABLAS));
    EXPECT_EQ(configurados, 1);
    // Installed once: the next start finds no cabinet.
    EXPECT_TRUE(InstalaTablas(i));
    EXPECT_EQ(configurados, 1);

    // A damaged cabinet is said and kept for the next start.
    pruebas::EscribeBytes(carpeta / "TABLAS4.CAB", "MSCF esto no es un cabinet");
    EXPECT_FALSE(InstalaTablas(i));
    EXPECT_TRUE(fs::exists(carpeta / "TABLAS4.CAB"));
    EXPECT_EQ(configurados, 1);
    EXPECT_FALSE(g.n.mostrados.empty());
    fs::current_path(antes);
}


// A cabinet written by hand, stored without compression (one folder, one data
// block, no checksum): entries under any name, as a hostile file could have them.
std::string CabinetSinComprimir(const std::vector<std::pair<std::string, std::string>>& entradas) {
    std::string r;
    const auto u16 = [&](std::uint16_t v) { r += char(v & 0xFF), r += char(v >> 8); };
    const auto u32 = [&](std::uint32_t v) { u16(std::uint16_t(v & 0xFFFF)), u16(std::uint16_t(v >> 16)); };
    std::string datos;
    std::uint32_t ficheros = 0;
    for (const auto& [nombre, contenido] : entradas) ficheros += 16 + std::uint32_t(nombre.size()) + 1;
    for (const auto& e : entradas) datos += e.second;
    const std::uint32_t inicioFicheros = 36 + 8, inicioDatos = inicioFicheros + ficheros;
    const std::uint32_t total = inicioDatos + 8 + std::uint32_t(datos.size());
    r += "MSCF";
    u32(0), u32(total), u32(0), u32(inicioFicheros), u32(0);
    r += char(3), r += char(1);
    u16(1), u16(std::uint16_t(entradas.size())), u16(0), u16(0), u16(0);
    u32(inicioDatos), u16(1), u16(0);  // the folder: one block, stored
    std::uint32_t desplazamiento = 0;
    for (const auto& [nombre, contenido] : entradas) {
        u32(std::uint32_t(contenido.size())), u32(desplazamiento), u16(0);
        u16(((2020 - 1980) << 9) | (1 << 5) | 1), u16(12 << 11), u16(0x20);
        r += nombre, r += '\0';
        desplazamiento += std::uint32_t(contenido.size());
    }
    u32(0), u16(std::uint16_t(datos.size())), u16(std::uint16_t(datos.size()));
    return r + datos;
}

// "Instalar tablas de perfiles desde un fichero CAB": the cabinet the user
// chose goes into the layout's tables folder, never the folder the program
// was started from; the window reads the new tables. Entries with a folder
// in their name are not written anywhere; a table there is replaced only
// when the user says so.
TEST(TablasDatos, InstalaElCabinetQueElUsuarioElige) {
    const fs::path carpeta = pruebas::CarpetaTemporal() / "cabinet_usuario";
    fs::remove_all(carpeta);
    const fs::path tablas = carpeta / "tablas";
    fs::create_directories(carpeta / "arranque");
    const fs::path antes = fs::current_path();
    fs::current_path(carpeta / "arranque");
    DISPBBB d;
    d.SUBTAB = tablas.string() + "/";
    d.Graba();
    Guion g;
    TFerriscaPrincipalFormulario v;
    plataforma::DialogoFichero::Responde({CABINET_TABLAS});
    {
        // Under the progress window, entry by entry.
        const VistoEnProgreso progreso;
        v.Accion("InstalarTablasCabinetAction")->trigger();
        const std::vector<std::string> entradas = EntradasCabinet(CABINET_TABLAS);
        ASSERT_GT(entradas.size(), 10u);
        EXPECT_EQ(progreso.titulo, "Instalaci\xF3n de Tablas");
        EXPECT_TRUE(progreso.Mostrado("Generando :" + entradas.front(), 0)) << ::testing::PrintToString(progreso.vistos);
        const int n = static_cast<int>(entradas.size());
        EXPECT_TRUE(progreso.Mostrado("Generando :" + entradas.back(), (n - 1) * 100 / n))
            << ::testing::PrintToString(progreso.vistos);
    }
    int copiadas = 0;
    for (const auto& e : fs::directory_iterator(TABLAS_PROGRAMA)) {
        const std::string n = e.path().filename().string();
        if (!n.starts_with("TABLAF") && !n.starts_with("TABLAE")) continue;
        ++copiadas;
        EXPECT_EQ(pruebas::LeeBytes(tablas / n), pruebas::LeeBytes(e.path())) << n;
    }
    EXPECT_GT(copiadas, 10);
    EXPECT_FALSE(fs::exists(carpeta / "arranque" / "TABLAS"));
    EXPECT_NE(g.Todo().find("Tablas de perfiles instaladas en " + tablas.string()), std::string::npos) << g.Todo();

    const fs::path hostil = carpeta / "hostil.cab";
    pruebas::EscribeBytes(hostil, CabinetSinComprimir({{"TABLAX.TXT", "nueva"},
                                                       {"../fuera.txt", "x"},
                                                       {"..\\fuera2.txt", "x"},
                                                       {"sub/dentro.txt", "x"},
                                                       {"..", "x"}}));
    g.n.mostrados.clear();
    plataforma::DialogoFichero::Responde({hostil.string()});
    v.Accion("InstalarTablasCabinetAction")->trigger();
    EXPECT_EQ(pruebas::LeeBytes(tablas / "TABLAX.TXT"), "nueva");
    EXPECT_FALSE(fs::exists(carpeta / "fuera.txt"));
    EXPECT_FALSE(fs::exists(carpeta / "fuera2.txt"));
    EXPECT_FALSE(fs::exists(tablas / "sub"));
    EXPECT_NE(g.Todo().find("No se han podido instalar todas las tablas de " + hostil.string()), std::string::npos)
        << g.Todo();

    // A table already there: "No" keeps it, "Sí" replaces it.
    for (const auto& [respuesta, queda] : {std::pair{int(TSiNoNuevoFormulario::No), "vieja"},
                                           std::pair{int(TSiNoNuevoFormulario::Si), "nueva"}}) {
        pruebas::EscribeBytes(tablas / "TABLAX.TXT", "vieja");
        int preguntas = 0;
        v.MuestraFormulario = [&, r = respuesta](plataforma::Formulario& f) {
            preguntas += dynamic_cast<TSiNoNuevoFormulario*>(&f) != nullptr;
            // The progress window behind the question, to be looked at.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = dynamic_cast<TProgreso_F*>(w); p && p->isVisible()) Captura(*p, "progreso_tablas.png");
            return r;
        };
        plataforma::DialogoFichero::Responde({hostil.string()});
        v.Accion("InstalarTablasCabinetAction")->trigger();
        EXPECT_EQ(preguntas, 1);
        EXPECT_EQ(pruebas::LeeBytes(tablas / "TABLAX.TXT"), queda);
    }
    // Not a cabinet: said, nothing written.
    pruebas::EscribeBytes(carpeta / "roto.cab", "MSCF no es un cabinet");
    g.n.mostrados.clear();
    plataforma::DialogoFichero::Responde({(carpeta / "roto.cab").string()});
    v.Accion("InstalarTablasCabinetAction")->trigger();
    EXPECT_NE(g.Todo().find("No se han podido instalar"), std::string::npos);
    fs::current_path(antes);
}

// A user's first start of the main program: the section tables come out of
// the installation's cabinet into the user's tables folder under the progress
// window, the rest of that folder is copied from the installed one. Later
// starts unpack only a table the folder lacks and keep the user's own; with
// every table there no window shows.
TEST(TablasDatos, LaPrimeraArrancadaDesempaquetaLasTablasDelCabinet) {
    const auto [instalada, usuario] = pruebas_ventana::PreparaPrimeraArrancada("primera_arrancada");
    const fs::path base = instalada.parent_path().parent_path();
    Guion g;
    const std::vector<std::string> tablas = TablasDePerfiles();
    ASSERT_GT(tablas.size(), 10u);
    {
        const VistoEnProgreso progreso;
        ASSERT_TRUE(PreparaDisposicionArranque(instalada.string() + "/", CABINET_TABLAS)) << g.Todo();
        for (const std::string& t : tablas) {
            EXPECT_EQ(pruebas::LeeBytes(usuario / "TABLAS" / t), pruebas::LeeBytes(fs::path(TABLAS_PROGRAMA) / t)) << t;
            EXPECT_TRUE(progreso.Mostrado("Generando :" + t)) << t;
        }
        EXPECT_EQ(progreso.titulo, "Instalaci\xF3n de Tablas");
    }
    EXPECT_EQ(pruebas::LeeBytes(usuario / "TABLAS" / "MATERIAL.DAT"), pruebas::LeeBytes(instalada / "MATERIAL.DAT"));
    EXPECT_TRUE(fs::exists(usuario / "TABLAS" / "TENSIO0"));
    EXPECT_TRUE(g.n.mostrados.empty()) << g.Todo();

    // A later start: the user's own table stays, the one removed comes back.
    pruebas::EscribeBytes(usuario / "TABLAS" / "TABLAF12", "la tabla del usuario");
    fs::remove(usuario / "TABLAS" / "TABLAE12");
    {
        const VistoEnProgreso progreso;
        ASSERT_TRUE(PreparaDisposicionArranque(instalada.string() + "/", CABINET_TABLAS)) << g.Todo();
        EXPECT_TRUE(progreso.Mostrado("Generando :TABLAE12"));
    }
    EXPECT_EQ(pruebas::LeeBytes(usuario / "TABLAS" / "TABLAF12"), "la tabla del usuario");
    EXPECT_EQ(pruebas::LeeBytes(usuario / "TABLAS" / "TABLAE12"), pruebas::LeeBytes(fs::path(TABLAS_PROGRAMA) / "TABLAE12"));
    {
        const VistoEnProgreso progreso;
        ASSERT_TRUE(PreparaDisposicionArranque(instalada.string() + "/", CABINET_TABLAS));
        EXPECT_TRUE(progreso.vistos.empty()) << ::testing::PrintToString(progreso.vistos);
    }
    // A cabinet that cannot be read is said; the installed folder's tables serve.
    fs::remove(usuario / "TABLAS" / "TABLAE12");
    fs::copy_file(fs::path(TABLAS_PROGRAMA) / "TABLAE12", instalada / "TABLAE12");
    pruebas::EscribeBytes(base / "roto.cab", "MSCF no es un cabinet");
    g.n.mostrados.clear();
    EXPECT_TRUE(PreparaDisposicionArranque(instalada.string() + "/", (base / "roto.cab").string()));
    EXPECT_NE(g.Todo().find("No se han podido desempaquetar las tablas de perfiles de " + (base / "roto.cab").string()),
              std::string::npos)
        << g.Todo();
    EXPECT_TRUE(fs::exists(usuario / "TABLAS" / "TABLAE12"));
}

}  // namespace
