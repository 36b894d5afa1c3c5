#include "mainwindow/FicherosEstructura.h"

#include "mainwindow/tests/VentanaPrueba.h"
#include "model/Configuracion.h"
#include "model/formato/tests/DanosKSE.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace pruebas_ventana;
using plataforma::Respuesta;

class Ficheros : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
        // The calculation project of this test, where the project title goes.
        DISPBBB d;
        d.SUBNUM = (carpeta / "PROYEC").string();
        d.Graba();
    }
    std::string Ruta(const std::string& nombre) const { return (carpeta / nombre).string(); }
    // A structure of one bar written by this program.
    std::string Graba(const std::string& nombre, const std::string& descripcion, double x = 3) {
        TTodaLaEstructura e;
        e.AsignaDescripcion(descripcion);
        Barra(e, Nudo(e, 0, 0, 0, 111), Nudo(e, x, 0));
        EXPECT_EQ(e.GrabaFichero(Ruta(nombre)), 0);
        return Ruta(nombre);
    }
    fs::path carpeta;
    VentanaPrueba v;
    FicherosEstructura f{v};
};

TEST_F(Ficheros, NombreYTituloDeLaVentana) {
    EXPECT_TRUE(f.SinNombre());
    EXPECT_EQ(f.NombreFichero(), "Sin Nombre.kse");
    f.PonNombreFichero("/obras/Nave.Kse");
    EXPECT_EQ(v.caption, "Lignova 2008 - Nave");
    EXPECT_FALSE(f.SinNombre());
    // The name without its folder, cut before its first ".KSE" in any case.
    const std::pair<const char*, const char*> casos[] = {
        {"/obras.kse/nave", "nave"},           {"/obras/NAVE.KSE", "NAVE"},  {"nave.kse.bak", "nave"},
        {"/o/Sin Nombre.kse", "Sin Nombre"},   {"/o/Almac\xE9n.kse", "Almac\xE9n"}, {"/o/naveksE", "naveksE"},
    };
    for (const auto& [nombre, mostrado] : casos) {
        f.PonNombreFichero(nombre);
        EXPECT_EQ(v.caption, std::string("Lignova 2008 - ") + mostrado) << nombre;
        EXPECT_EQ(f.NombreFichero(), nombre);
    }
}

TEST_F(Ficheros, AbrirUnFicheroDeEsteProgramaLoTomaConSuTituloYLoAnadeAlosRecientes) {
    Guion g;
    const std::string nave = Graba("nave.kse", "Nave");
    // Without a TITULO of the user's beside it, the calculation project's title.
    fs::create_directories(carpeta / "PROYEC20");
    pruebas::EscribeBytes(carpeta / "PROYEC20" / "TITULO", "\"Obra del proyecto\"\r\n");
    ASSERT_TRUE(f.AbreFichero(nave));
    EXPECT_EQ(v.TituloProyecto(), "Obra del proyecto");
    pruebas::EscribeBytes(carpeta / "TITULO", "\"Obra de prueba\"\r\n");
    ASSERT_TRUE(f.AbreFichero(nave));
    EXPECT_EQ(v.estructura.Descripcion(), "Nave");
    EXPECT_EQ(v.estructura.TotalBarras(), 1);
    EXPECT_EQ(v.TituloProyecto(), "Obra de prueba");
    EXPECT_EQ(v.leidas, 2);
    EXPECT_EQ(f.NombreFichero(), nave);
    EXPECT_EQ(f.Recientes(), std::vector<std::string>{nave});
    EXPECT_TRUE(g.n.mostrados.empty()) << g.Todo();
}

// A file of another program (or without a PROGRAMA line) is taken over only on "Sí":
// on "No" the window keeps its structure, its name and its grids.
TEST_F(Ficheros, UnFicheroDeOtroProgramaSoloSeTomaConSi) {
    const std::string propio = Graba("propio.kse", "Propia");
    std::string otro = pruebas::LeeBytes(Ruta("propio.kse"));
    const size_t p = otro.find("PROGRAMA,");
    otro.erase(p, otro.find('\n', p) + 1 - p);
    otro.replace(otro.find("Propia"), 6, "Ajena");
    pruebas::EscribeBytes(carpeta / "ajeno.kse", otro);
    Guion g;
    ASSERT_TRUE(f.AbreFichero(propio));
    g.n.respuestas = {Respuesta::No};
    EXPECT_FALSE(f.AbreFichero(Ruta("ajeno.kse")));
    EXPECT_TRUE(g.Mostrado("\xBF" "Abrir un fichero generado por otro programa")) << g.Todo();
    EXPECT_EQ(v.estructura.Descripcion(), "Propia");
    EXPECT_EQ(f.NombreFichero(), propio);
    EXPECT_EQ(v.leidas, 1);
    EXPECT_EQ(f.Recientes().size(), 1u);

    g.n.respuestas = {Respuesta::Si};
    EXPECT_TRUE(f.AbreFichero(Ruta("ajeno.kse")));
    EXPECT_EQ(v.estructura.Descripcion(), "Ajena");
    EXPECT_EQ(f.NombreFichero(), Ruta("ajeno.kse"));
    EXPECT_EQ(v.leidas, 2);
}

// The damaged files the engine refuses are refused here too, before the
// window takes anything of them, with the engine's located message; the
// window keeps its structure and the file stays as it was.
TEST_F(Ficheros, LosFicherosDanadosNoSeAbrenYQuedanComoEstaban) {
    const std::string propio = Graba("propio.kse", "Propia");
    {
        Guion g;
        ASSERT_TRUE(f.AbreFichero(propio));
    }
    for (const pruebas_kse::Dano& d : pruebas_kse::Danos()) {
        SCOPED_TRACE(d.que);
        std::string t = pruebas::LeeBytes(fs::path(EJEMPLOS) / d.ejemplo);
        std::erase(t, '\r');
        ASSERT_NE(d.aplica(t), std::string::npos);
        const std::string ruta = Ruta("danada.kse");
        pruebas::EscribeBytes(ruta, t);
        Guion g;
        // What only a calculation refuses opens, to be finished.
        if (d.alCalcular) {
            EXPECT_TRUE(f.AbreFichero(ruta)) << g.Todo();
            EXPECT_EQ(pruebas::LeeBytes(ruta), t);
            ASSERT_TRUE(f.AbreFichero(propio));
            continue;
        }
        EXPECT_FALSE(f.AbreFichero(ruta));
        ASSERT_EQ(g.n.mostrados.size(), 1u) << g.Todo();
        const std::string& m = g.n.mostrados[0].texto;
        EXPECT_NE(m.find(d.fragmento), std::string::npos) << m;
        EXPECT_NE(m.find(ruta), std::string::npos) << m;
        EXPECT_EQ(pruebas::LeeBytes(ruta), t);
        EXPECT_EQ(v.estructura.Descripcion(), "Propia");
        EXPECT_EQ(f.NombreFichero(), propio);
    }
}

TEST_F(Ficheros, RecientesSinRepetirCincoComoMucho) {
    Guion g;
    std::vector<std::string> n;
    for (int i = 1; i <= 6; ++i) n.push_back(Graba("e" + std::to_string(i) + ".kse", "E"));
    f.AbreFichero(n[0]);
    f.AbreFichero(n[0]);
    EXPECT_EQ(f.Recientes(), std::vector<std::string>{n[0]});
    for (int i = 1; i < 6; ++i) f.AbreFichero(n[static_cast<size_t>(i)]);
    EXPECT_EQ(f.Recientes(), (std::vector<std::string>{n[5], n[4], n[3], n[2], n[1]}));
    EXPECT_EQ(f.TextosRecientes()[0], "&1 e6.kse");

    // An entry opened from the menu goes to the head; a missing one leaves the list.
    EXPECT_TRUE(f.AbreReciente(3));
    EXPECT_EQ(f.Recientes()[0], n[2]);
    fs::remove(n[4]);
    EXPECT_FALSE(f.AbreReciente(2));
    EXPECT_TRUE(g.Mostrado("Fichero no existente"));
    EXPECT_EQ(f.Recientes(), (std::vector<std::string>{n[2], n[5], n[3], n[1]}));

    f.GrabaRecientes();
    FicherosEstructura otra(v);
    otra.LeeRecientes();
    EXPECT_EQ(otra.Recientes(), f.Recientes());
}

// "Guardar como" takes the text still being typed in a cell, refuses the
// never-saved name, and changes the name only with a file written under it.
TEST_F(Ficheros, GuardarComoTerminaLaEdicionYRehusaSinNombre) {
    Guion g;
    Barra(v.estructura, Nudo(v.estructura, 0, 0), Nudo(v.estructura, 1, 0));
    v.PonTituloProyecto("Proyecto");
    v.celdaEnEdicion = "Tecleada";
    v.nombresGuardar = {Ruta("Sin Nombre.kse"), Ruta("nueva.kse")};
    ASSERT_TRUE(f.Guardar());  // never saved: save as
    EXPECT_TRUE(g.Mostrado("Nombre no v\xE1lido")) << g.Todo();
    EXPECT_EQ(v.propuestos.size(), 2u);
    EXPECT_EQ(f.NombreFichero(), Ruta("nueva.kse"));
    EXPECT_EQ(f.Recientes(), std::vector<std::string>{Ruta("nueva.kse")});
    TTodaLaEstructura leida;
    ASSERT_EQ(leida.LeeFichero(Ruta("nueva.kse")), 0);
    EXPECT_EQ(leida.Descripcion(), "Tecleada");
    // The title goes to the calculation project; nothing is left beside the user's file.
    EXPECT_EQ(pruebas::LeeBytes(carpeta / "PROYEC20" / "TITULO"), "\"Proyecto\"\r\n");
    EXPECT_FALSE(fs::exists(carpeta / "TITULO"));
    EXPECT_FALSE(fs::exists(carpeta / "Sin Nombre.kse"));

    // A folder that does not exist: reported, name kept.
    v.nombresGuardar = {Ruta("no/existe.kse")};
    EXPECT_FALSE(f.GuardarComo());
    EXPECT_TRUE(g.Mostrado("No he podido guardar el fichero " + Ruta("no/existe.kse"))) << g.Todo();
    EXPECT_EQ(f.NombreFichero(), Ruta("nueva.kse"));
    // Cancelled: nothing happens.
    EXPECT_FALSE(f.GuardarComo());

    // "Guardar" also takes a cell being typed.
    v.celdaEnEdicion = "Otra";
    ASSERT_TRUE(f.Guardar());
    ASSERT_EQ(leida.LeeFichero(Ruta("nueva.kse")), 0);
    EXPECT_EQ(leida.Descripcion(), "Otra");
}

// The title is written where the engine takes it, the calculation project;
// beside the structure only over a TITULO the user keeps there.
TEST_F(Ficheros, TituloDelProyecto) {
    Guion g;
    const fs::path proyecto = carpeta / "PROYEC20" / "TITULO";
    v.PonTituloProyecto(std::string(300, 'a'));
    ASSERT_TRUE(f.GrabaTituloProyecto(Ruta("nave.kse")));
    EXPECT_EQ(pruebas::LeeBytes(proyecto), "\"" + std::string(297, 'a') + "\"\r\n");
    EXPECT_FALSE(fs::exists(carpeta / "TITULO"));
    v.PonTituloProyecto("Dos\r\nl\xEDneas");
    ASSERT_TRUE(f.GrabaTituloProyecto(Ruta("nave.kse")));
    EXPECT_EQ(pruebas::LeeBytes(proyecto), "\"Dos  l\xEDneas\"\r\n");
    EXPECT_FALSE(fs::exists(carpeta / "TITULO"));
    pruebas::EscribeBytes(carpeta / "TITULO", "\"Antiguo\"\r\n");
    ASSERT_TRUE(f.GrabaTituloProyecto(Ruta("nave.kse")));
    EXPECT_EQ(pruebas::LeeBytes(carpeta / "TITULO"), "\"Dos  l\xEDneas\"\r\n");
    // A title that cannot be written is said, not passed over.
    pruebas::EscribeBytes(carpeta / "fichero", "x");
    DISPBBB d;
    d.SUBNUM = (carpeta / "fichero" / "PROYEC").string();
    d.Graba();
    EXPECT_FALSE(f.GrabaTituloProyecto(Ruta("nave.kse")));
    EXPECT_TRUE(g.Mostrado("No he podido grabar el t\xEDtulo del proyecto en " + Ruta("fichero/PROYEC20/TITULO"))) << g.Todo();
}

// Only the file this window opened or saved last, changed since by someone
// else, asks before it is written; a file gone from disk or another name
// (a save under another name, a calculation of a new file) asks nothing.
TEST_F(Ficheros, SoloUnCambioEnDiscoDelFicheroAbiertoPreguntaAntesDeSobrescribir) {
    Guion g;
    const std::string nave = Graba("nave.kse", "Nave");
    const std::string otra = Graba("otra.kse", "Otra");
    EXPECT_TRUE(f.PuedeSobrescribir(nave)) << "nada abierto aun";
    ASSERT_TRUE(f.AbreFichero(nave));
    EXPECT_TRUE(f.PuedeSobrescribir(nave));
    pruebas::EscribeBytes(nave, pruebas::LeeBytes(nave) + "\r\n");
    EXPECT_TRUE(f.PuedeSobrescribir(otra));
    EXPECT_TRUE(g.n.mostrados.empty()) << g.Todo();
    g.n.respuestas = {Respuesta::No};
    EXPECT_FALSE(f.PuedeSobrescribir(nave));
    EXPECT_EQ(g.n.mostrados.size(), 1u);
    // Saved here under the same name after a "Sí": the new file is what this window knows.
    g.n.respuestas = {Respuesta::Si};
    ASSERT_TRUE(f.Guardar());
    EXPECT_TRUE(f.PuedeSobrescribir(nave));
    EXPECT_EQ(g.n.mostrados.size(), 2u);
    fs::remove(nave);
    EXPECT_TRUE(f.PuedeSobrescribir(nave));
    EXPECT_EQ(g.n.mostrados.size(), 2u);
}

// A damaged results file beside a sound structure: the structure opens and
// the user is told, with the file and the line; none of its results is shown.
TEST_F(Ficheros, ResultadosDanadosJuntoAUnaEstructuraSanaSeAvisan) {
    const std::string nave = Graba("nave.kse", "Nave");
    pruebas::EscribeBytes(carpeta / "nave.RFI", "\r\nRESULTADOS\r\nMODOCALCULO; 1\r\nDESPLAZAMIENTONUDO; 1 ; 1 ; 0 ; 0,5 ; 0 ; 0\r\n"
                                               "DESPLAZAMIENTONUDO; 1 ; 2 ; 0 ; \x01\x02 ; 0 ; 0\r\n");
    Guion g;
    ASSERT_TRUE(f.AbreFichero(nave));
    EXPECT_EQ(v.estructura.TotalBarras(), 1);
    EXPECT_EQ(v.leidas, 1);
    ASSERT_EQ(g.n.mostrados.size(), 1u) << g.Todo();
    EXPECT_EQ(g.n.mostrados[0].texto, "El fichero de resultados " + Ruta("nave.RFI") +
                                          " est\xE1 da\xF1" "ado y no se ha le\xED" "do; calcule de nuevo la estructura "
                                          "para tener sus resultados:\nl\xEDnea 5: hay bytes que no son texto; no es "
                                          "un fichero de resultados.");
    EXPECT_EQ(v.estructura.NudoPorNumero(1)->TotalDesplazamientos(), 0);

    // A whole file opens without a word, with its results.
    pruebas::EscribeBytes(carpeta / "nave.RFI", "\r\nRESULTADOS\r\nMODOCALCULO; 1\r\n"
                                               "DESPLAZAMIENTONUDO; 1 ; 1 ; 0 ; 0,5 ; 0 ; 0\r\nFIN\r\n");
    ASSERT_TRUE(f.AbreFichero(nave));
    EXPECT_EQ(g.n.mostrados.size(), 1u) << g.Todo();
    EXPECT_EQ(v.estructura.NudoPorNumero(1)->TotalDesplazamientos(), 1);
}

// A bar load marked as the program's own self weight is not read: the
// opening names it, as the engine does, and opens the rest.
TEST_F(Ficheros, UnaCargaConLaMarcaDelPesoPropioSeNombraAlAbrir) {
    std::string texto = pruebas::LeeBytes(Graba("nave.kse", "Nave"));
    const std::string carga = "CARGA\r\n   BARRA,0\r\n   HIPOTESIS,1\r\n   TIPO,0\r\n   INTENSIDAD,1\r\n"
                              "   ANGULO,90\r\n   DISTANCIA,0\r\n   LAP,0\r\n   EJE,0\r\n   PROCEDENCIA,2\r\nFIN\r\n";
    if (!texto.ends_with("\n")) texto += "\r\n";  // the writer's last FIN has no line end
    const size_t linea = 1 + static_cast<size_t>(std::count(texto.begin(), texto.end(), '\n'));
    texto += carga;
    pruebas::EscribeBytes(Ruta("nave.kse"), texto);
    Guion g;
    ASSERT_TRUE(f.AbreFichero(Ruta("nave.kse"))) << g.Todo();
    EXPECT_EQ(v.estructura.TotalBarras(), 1);
    EXPECT_EQ(v.estructura.TotalCargasBarras(), 0);
    ASSERT_EQ(g.n.mostrados.size(), 1u) << g.Todo();
    EXPECT_EQ(g.n.mostrados[0].texto.rfind("El fichero " + Ruta("nave.kse") +
                                               " tiene 1 carga en barra con PROCEDENCIA 2 (línea " +
                                               std::to_string(linea) + ", barra 0), la marca del peso propio",
                                           0),
              0u)
        << g.Todo();
}

// Folders with accents are the file system's UTF-8 names: open, save, save
// under another name and the project title all work there, and a message
// shows the name as the user reads it.
TEST_F(Ficheros, CarpetaConAcentos) {
    const fs::path obra = carpeta / "P\xC3\xB3rtico" / "C\xC3\xA1lculos";
    fs::create_directories(obra);
    const std::string nave = (obra / "nave.kse").string();
    {
        TTodaLaEstructura e;
        Barra(e, Nudo(e, 0, 0, 0, 111), Nudo(e, 4, 0));
        ASSERT_EQ(e.GrabaFichero(nave), 0);
    }
    pruebas::EscribeBytes(obra / "TITULO", "\"Nave de Le\xF3n\"\r\n");
    Guion g;
    ASSERT_TRUE(f.AbreFichero(nave));
    EXPECT_TRUE(g.n.mostrados.empty()) << g.Todo();
    EXPECT_EQ(v.estructura.TotalBarras(), 1);
    EXPECT_EQ(v.TituloProyecto(), "Nave de Le\xF3n");
    EXPECT_EQ(v.caption, "Lignova 2008 - nave");

    v.estructura.AsignaDescripcion("Cambiada");
    ASSERT_TRUE(f.Guardar()) << g.Todo();
    EXPECT_NE(pruebas::LeeBytes(obra / "nave.kse").find("Cambiada"), std::string::npos);
    EXPECT_EQ(pruebas::LeeBytes(obra / "TITULO"), "\"Nave de Le\xF3n\"\r\n");

    v.nombresGuardar = {(obra / "copia.kse").string()};
    ASSERT_TRUE(f.GuardarComo()) << g.Todo();
    EXPECT_TRUE(fs::exists(obra / "copia.kse"));
    EXPECT_EQ(f.NombreFichero(), (obra / "copia.kse").string());
    EXPECT_TRUE(g.n.mostrados.empty()) << g.Todo();
    // Nothing was written under a name converted twice.
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
        EXPECT_EQ(e.path().string().find("\xC3\x83"), std::string::npos) << e.path();

    // A folder that cannot be written: the message names it as the user reads it.
    fs::permissions(obra, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(obra.c_str(), W_OK) != 0) {
        EXPECT_FALSE(f.Guardar());
        EXPECT_TRUE(g.Mostrado("No he podido guardar el fichero " + Ruta("P\xF3rtico/C\xE1lculos/copia.kse")))
            << g.Todo();
    }
    fs::permissions(obra, fs::perms::owner_all);
}

// The one rule that tells a structure file, as the window and the engine apply it.
TEST(ReconoceKSE, SoloTextoConRegistroDeEstructura) {
    const struct {
        std::string bytes;
        bool estructura;
    } casos[] = {
        {"REVISION,81\nVARIABLE\nX,1\nFIN\n", true},
        {"  NUDO \r\nNUMERO,0\r\nFIN\r\n", true},        // blanks and CR around the keyword
        {"BARRA", true},                                 // no final line end
        {"VARIABLE\n\x1A", true},                        // the old end-of-file mark
        {"\tBARRA\f\n", true},
        {"", false},
        {"RESULTADOS\nFIN\n", false},                    // a results file
        {"NUDOS\nBARRAS\n", false},                      // whole words only
        {"nudo\n", false},                               // as written, upper case
        {std::string("N\0U\0D\0O\0\n\0", 10), false},                    // UTF-16
        {"VARIABLE\n\x01\n", false},                     // a control byte anywhere
    };
    for (const auto& c : casos) EXPECT_EQ(EsTextoDeEstructura(c.bytes), c.estructura) << c.bytes;
}

TEST(ReconoceKSE, ElPrimerControlAjenoDiceSuLinea) {
    const auto c = PrimerControlAjeno("NUDO\nX,1\r\nY,\x02" "2\n\x03");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->linea, 3u);
    EXPECT_EQ(c->codigo, 2);
    EXPECT_FALSE(PrimerControlAjeno("a\tb\r\n\f\x1A"));
}

}  // namespace
