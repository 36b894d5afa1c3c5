// Folder layout (registry store) and the configuration files BRISVAN.CFG and TRAZEL3.CFG.
#include "model/Configuracion.h"
#include "model/CarpetaProgramaGuardada.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/Registro.h"
#include "model/Utilidades.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"

namespace {

namespace fs = std::filesystem;

// Every test starts from an empty store, with the tables folder pointed at a
// fresh temporary folder.
class Configuracion : public ::testing::Test {
protected:
    // The store is cleared before SUBTAB is written, or the new value would be lost. The folder
    // carries the name of the running test, so tests do not see each other's files, and it is
    // emptied first because an earlier run may have left some.
    void SetUp() override
    {
        almacen.BorraClave(ClaveFerrisca);
        tablas = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(tablas);
        fs::create_directories(tablas);
        GrabaCadenaRegistro("SUBTAB", tablas.string() + "/");
        // Messages are collected in guion.mostrados from here on, where the tests count them and
        // compare their text.
        plataforma::InstalaNotificador(&guion);
    }
    void TearDown() override
    {
        // The notifier is a member of this fixture, so it is uninstalled before the fixture is
        // destroyed; otherwise the platform would keep a pointer to a dead object.
        plataforma::InstalaNotificador(nullptr);
        almacen.BorraClave(ClaveFerrisca);
    }

    // Reads raw bytes, so the comparisons cover the CR LF line ends as well.
    std::string Fichero(const char* nombre) { return pruebas::LeeBytes(tablas / nombre); }
    void Escribe(const char* nombre, const std::string& bytes) { pruebas::EscribeBytes(tablas / nombre, bytes); }
    // The marker for a missing value tells it apart from a value stored as an empty string, which
    // some folders legitimately have.
    std::string Almacenado(const char* nombre) { return almacen.LeeTexto(ClaveFerrisca, nombre).value_or("(falta)"); }

    plataforma::AlmacenRegistro almacen;
    plataforma::NotificadorGuion guion;
    fs::path tablas;
};

// ------------------------------------------------------------------- DISPBBB

TEST_F(Configuracion, CarpetasPorDefectoJuntoAlPrograma)
{
    // Also removes the SUBTAB that SetUp stored, so the tables folder is seen without any value.
    almacen.BorraClave(ClaveFerrisca);
    DISPBBB d;
    // With nothing stored, the program folder is that of the running executable, here the test's
    // own, found through the Linux link /proc/self/exe.
    const std::string programa = fs::canonical("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(d.DirectorioPrograma(), programa);
    EXPECT_EQ(d.DirectorioProyectos(), programa + "PROYEC20/");
    // This is the beginning of a project file name and not a folder, so it has no final slash.
    EXPECT_EQ(d.BaseNombreProyecto(), programa + "PROYEC");
    // The work and tables folders have no default derived from the program folder; they stay empty
    // until something is stored.
    EXPECT_EQ(d.DirectorioTrabajo(), "");
    EXPECT_EQ(d.DirectorioTablas(), "");
    EXPECT_EQ(d.NUMPOR, 0);
}

TEST_F(Configuracion, CarpetasDelAlmacen)
{
    const std::string raiz = pruebas::CarpetaTemporal().string();
    GrabaCadenaRegistro("SUBPRO", raiz + "/programa/");
    GrabaCadenaRegistro("SUBPOM", raiz + "/proyectos/");
    GrabaCadenaRegistro("SUBNUM", raiz + "/proyectos/OBRA");
    GrabaCadenaRegistro("SUBDIR", raiz + "/trabajo/");
    // Text after the number is tolerated: the value is read as 3.
    GrabaCadenaRegistro("NUMPOR", "3 (pórtico)");
    DISPBBB d;
    EXPECT_EQ(d.DirectorioPrograma(), raiz + "/programa/");
    EXPECT_EQ(d.DirectorioProyectos(), raiz + "/proyectos/");
    EXPECT_EQ(d.BaseNombreProyecto(), raiz + "/proyectos/OBRA");
    EXPECT_EQ(d.DirectorioTrabajo(), raiz + "/trabajo/");
    EXPECT_EQ(d.DirectorioTablas(), tablas.string() + "/");
    EXPECT_EQ(d.NUMPOR, 3);

    // Projects folder and project base follow a stored program folder.
    almacen.BorraValor(ClaveFerrisca, "SUBPOM");
    almacen.BorraValor(ClaveFerrisca, "SUBNUM");
    DISPBBB e;
    EXPECT_EQ(e.DirectorioProyectos(), raiz + "/programa/PROYEC20/");
    EXPECT_EQ(e.BaseNombreProyecto(), raiz + "/programa/PROYEC");
}

TEST_F(Configuracion, GrabaTerminaLasCarpetasEnBarra)
{
    // Only the program folder is stored here besides SUBTAB. The projects folder and the project
    // base are derived from it, and Graba is expected to store the derived values too.
    GrabaCadenaRegistro("SUBPRO", "/opt/lignova/");
    DISPBBB d;
    d.SUBTAB = "/datos/TABLAS";
    d.SUBDIR = "/datos/TRABAJO";
    d.NUMPOR = 7;
    d.Graba();
    // Graba corrects the member itself and not just the stored copy, so later file names built
    // from it in the same run are right as well.
    EXPECT_EQ(d.SUBTAB, "/datos/TABLAS/");
    EXPECT_EQ(Almacenado("SUBTAB"), "/datos/TABLAS/");
    EXPECT_EQ(Almacenado("SUBDIR"), "/datos/TRABAJO/");
    EXPECT_EQ(Almacenado("SUBPRO"), "/opt/lignova/");
    EXPECT_EQ(Almacenado("SUBPOM"), "/opt/lignova/PROYEC20/");
    EXPECT_EQ(Almacenado("SUBNUM"), "/opt/lignova/PROYEC");
    EXPECT_FALSE(almacen.ExisteValor(ClaveFerrisca, "NUMPOR"));  // the engine's value

    // An empty folder stays empty instead of becoming the root.
    d.SUBDIR.clear();
    d.Graba();
    EXPECT_EQ(d.SUBDIR, "");
    EXPECT_EQ(Almacenado("SUBDIR"), "");
}

// A stored program folder that is an installation's is never stored again:
// it and the folders below it give way to the folder rule's choice (this
// test's own folder, a build's), the folders elsewhere stay.
TEST_F(Configuracion, UnaCarpetaDeInstalacionGuardadaSeReemplaza)
{
    const fs::path instalada = pruebas::CarpetaTemporal() / "instalada";
    fs::create_directories(instalada);
    // This list of installed files is what marks the folder as belonging to an installation.
    pruebas::EscribeBytes(instalada / "INSTALADOS.TXT", "F lib/lignova/lignova\n");
    const std::string vieja = instalada.string() + "/";
    const std::string programa = fs::canonical("/proc/self/exe").parent_path().string() + "/";
    // The work folder and the project base lie below the old program folder and must move with it.
    // The tables folder from SetUp lies elsewhere and must not.
    GrabaCadenaRegistro("SUBPRO", vieja);
    GrabaCadenaRegistro("SUBDIR", vieja + "TEMP/");
    GrabaCadenaRegistro("SUBNUM", vieja + "PROYEC");
    DISPBBB d;
    // The adjustment changes d in memory and returns the text for the user, in Latin-1, hence the
    // byte F3 for the accented letter.
    EXPECT_EQ(AjustaCarpetaPrograma(d), "La carpeta del programa " + vieja +
                                              " es la de una instalaci\xF3n: sus carpetas de tablas, trabajo y "
                                              "proyectos pasan a " + programa + ".");
    // A second call finds nothing to replace and returns an empty text, so the user is told once.
    EXPECT_EQ(AjustaCarpetaPrograma(d), "");
    d.Graba();
    EXPECT_EQ(Almacenado("SUBPRO"), programa);
    // The part below the program folder is kept: TEMP/ under the old folder becomes TEMP/ under
    // the new one.
    EXPECT_EQ(Almacenado("SUBDIR"), programa + "TEMP/");
    EXPECT_EQ(Almacenado("SUBNUM"), programa + "PROYEC");
    EXPECT_EQ(Almacenado("SUBTAB"), tablas.string() + "/");

    // Graba alone replaces it as well.
    GrabaCadenaRegistro("SUBPRO", vieja);
    DISPBBB e;
    e.Graba();
    EXPECT_EQ(Almacenado("SUBPRO"), programa);
}

// ------------------------------------------------------------- BRISVAN.CFG

TEST_F(Configuracion, BrisvanPorDefectoYRedondeo)
{
    TConfiguraDXF c;  // no file: the defaults
    EXPECT_FLOAT_EQ(c.AlturaTexto, 0.1f);
    EXPECT_EQ(c.CapaNudos, "0");
    ASSERT_TRUE(c.Graba());
    EXPECT_EQ(Fichero("BRISVAN.CFG"),
              "0.1,1,1,1,1,1,\"DIBUJO\",\"RAYADO\",\"TEXTO\",\"TEXTONUDOS\",\"TEXTOBARRAS\",\"0\",\"0\"\r\n");

    // Numbers are written with at most two decimals and no trailing zeros: 0.127 becomes 0.13,
    // while 2 stays 2 and 12.5 stays 12.5.
    c.AlturaTexto = 0.127f;
    c.FactorCargas = 2;
    c.FactorDeformaciones = 12.5f;
    ASSERT_TRUE(c.Graba());
    // The first 18 characters cover the six numbers, with the loads factor second and the
    // deformations factor sixth.
    EXPECT_EQ(Fichero("BRISVAN.CFG").substr(0, 18), "0.13,2,1,1,1,12.5,");
    EXPECT_TRUE(guion.mostrados.empty());
}

TEST_F(Configuracion, BrisvanIdaYVuelta)
{
    // Nearly all values differ from one another, so two fields swapped in writing or reading would
    // show. The numbers have no more than two decimals and therefore survive the rounding.
    TConfiguraDXF c;
    c.AlturaTexto = 0.25f;
    c.FactorCargas = 3;
    c.FactorNudos = 0.5f;
    c.FactorCoacciones = 1.75f;
    c.FactorArticulaciones = 4;
    c.FactorDeformaciones = 100;
    c.CapaDibujo = "ESTRUCTURA";
    c.CapaRayado = "RELLENO";
    c.CapaTexto = "TEXTOS GENERALES";
    c.CapaTextoNudos = "NUDOS-T";
    c.CapaTextoBarras = "BARRAS_T";
    c.CapaAcotacion = "COTAS";
    c.CapaNudos = "NUDOS";
    ASSERT_TRUE(c.Graba());
    // The constructor reads the file by itself, so the object must be created after Graba to see
    // the new values.
    TConfiguraDXF l;
    EXPECT_FLOAT_EQ(l.AlturaTexto, 0.25f);
    EXPECT_FLOAT_EQ(l.FactorCargas, 3);
    EXPECT_FLOAT_EQ(l.FactorNudos, 0.5f);
    EXPECT_FLOAT_EQ(l.FactorCoacciones, 1.75f);
    EXPECT_FLOAT_EQ(l.FactorArticulaciones, 4);
    EXPECT_FLOAT_EQ(l.FactorDeformaciones, 100);
    EXPECT_EQ(l.CapaDibujo, "ESTRUCTURA");
    EXPECT_EQ(l.CapaRayado, "RELLENO");
    EXPECT_EQ(l.CapaTexto, "TEXTOS GENERALES");
    EXPECT_EQ(l.CapaTextoNudos, "NUDOS-T");
    EXPECT_EQ(l.CapaTextoBarras, "BARRAS_T");
    EXPECT_EQ(l.CapaAcotacion, "COTAS");
    EXPECT_EQ(l.CapaNudos, "NUDOS");
}

TEST_F(Configuracion, BrisvanComillasComasYPuntoYComa)
{
    TConfiguraDXF c;
    // Layer names go between double quotes in a comma separated line. Quotes of both kinds are
    // dropped from them, and commas and semicolons become points, so that no name can break the
    // line into wrong fields.
    c.CapaDibujo = "D'A";
    c.CapaRayado = "R,1";
    c.CapaTexto = "T;2";
    c.CapaTextoNudos = "N\"1";
    ASSERT_TRUE(c.Graba());
    EXPECT_EQ(Fichero("BRISVAN.CFG"),
              "0.1,1,1,1,1,1,\"DA\",\"R.1\",\"T.2\",\"N1\",\"TEXTOBARRAS\",\"0\",\"0\"\r\n");
    // What is written reads back field by field, and writes the same again.
    TConfiguraDXF l;
    EXPECT_EQ(l.CapaDibujo, "DA");
    EXPECT_EQ(l.CapaRayado, "R.1");
    EXPECT_EQ(l.CapaTextoNudos, "N1");
    EXPECT_EQ(l.CapaTextoBarras, "TEXTOBARRAS");
    EXPECT_EQ(l.CapaTexto, "T.2");
    // The written lines are compared because that is where the cleaned names appear; a second save
    // must not alter them further.
    EXPECT_EQ(l.Linea(), c.Linea());
    // An unclosed quote takes the rest of the line, comma and quote included.
    Escribe("BRISVAN.CFG", "0,1,1,1,1,1,\"D\",\"R\",\"T\",\"T0,'");
    TConfiguraDXF d;
    // Built without reading the file, so that whatever it holds afterwards comes from LeeLinea
    // alone. Even a damaged line has to give, once written, a line that reads back to itself.
    TConfiguraDXF copia(TConfiguraDXF::SinFichero{});
    copia.LeeLinea(d.Linea());
    EXPECT_EQ(copia.Linea(), d.Linea());
}

TEST_F(Configuracion, BrisvanCortoODanadoConservaLoQueFalta)
{
    // Each field is judged on its own: in the second row abc and the empty field keep their
    // defaults, yet the 3 after them is used. Numbers that do not fit a float, such as 1e999, 5e77
    // or -1e39, and nan are refused, while -2 is accepted. A field after the thirteenth is
    // ignored.
    struct Caso {
        const char* linea;
        float altura, cargas, nudos;
        const char *capaDibujo, *capaNudos;
    } casos[] = {
        {"0.5,2\n", 0.5f, 2, 1, "DIBUJO", "0"},
        {"abc,,3,1,1,1,\"D\"", 0.1f, 1, 3, "D", "0"},
        {"1e999,nan,-2", 0.1f, 1, -2, "DIBUJO", "0"},
        {"0.3,5e77,-1e39,2", 0.3f, 1, 1, "DIBUJO", "0"},
        {"", 0.1f, 1, 1, "DIBUJO", "0"},
        {"0.2,1,1,1,1,1,\"A\",\"B\",\"C\",\"D\",\"E\",\"F\",\"G\",\"sobra\"", 0.2f, 1, 1, "A", "G"},
    };
    for (const Caso& k : casos) {
        Escribe("BRISVAN.CFG", k.linea);
        TConfiguraDXF c;
        EXPECT_FLOAT_EQ(c.AlturaTexto, k.altura) << k.linea;
        EXPECT_FLOAT_EQ(c.FactorCargas, k.cargas) << k.linea;
        EXPECT_FLOAT_EQ(c.FactorNudos, k.nudos) << k.linea;
        EXPECT_EQ(c.CapaDibujo, k.capaDibujo) << k.linea;
        EXPECT_EQ(c.CapaNudos, k.capaNudos) << k.linea;
        // Only the last row gives a second layer name; in the others the default has to remain.
        EXPECT_EQ(c.CapaRayado, k.capaDibujo == std::string("A") ? "B" : "RAYADO") << k.linea;
    }
}

TEST_F(Configuracion, BrisvanSinPoderEscribirAvisa)
{
    // This folder is never created, so the file can be neither read nor written.
    GrabaCadenaRegistro("SUBTAB", tablas.string() + "/no-existe/");
    TConfiguraDXF c;
    EXPECT_FALSE(c.Graba());
    // One message in total: the constructor's failed read stays silent and only the failed write
    // is reported.
    ASSERT_EQ(guion.mostrados.size(), 1u);
    EXPECT_EQ(guion.mostrados[0].titulo, "");
    EXPECT_EQ(guion.mostrados[0].texto, "No he podido abrir el fichero " + tablas.string() + "/no-existe/BRISVAN.CFG");
    EXPECT_EQ(guion.mostrados[0].tipo, plataforma::TipoMensaje::Aviso);
}

// -------------------------------------------------------------- TRAZEL3.CFG

const std::string TrazelPorDefecto = [] {
    // The first of the 17 colour lines is white, 16777215 = 0xFFFFFF, and the other 16 are zero.
    // With the rest the text comes to 33 lines, a count the repair test relies on.
    std::string t = "16777215,0\r\n";
    for (int i = 1; i < 17; ++i) t += "0,0\r\n";
    t += "\"Arial\",8\r\n0,0,0,0\r\n0\r\n0,0\r\n";
    for (int i = 0; i < 3; ++i) t += "\"Arial\",12\r\n";
    t += "\"Arial\"\r\n0,1\r\n0,0,0,0,1,0,0,1\r\n0\r\n0,0,0\r\n0\r\n0\r\n0,0\r\n0\r\n";
    return t;
}();

TEST_F(Configuracion, TrazelPorDefecto)
{
    // Saved without calling Lee, so these are the constructor's plain values. The repairs that Lee
    // makes, such as percentage 0 to 1, do not show in this file.
    TTrazelCFG t;
    ASSERT_TRUE(t.Graba());
    EXPECT_EQ(Fichero("TRAZEL3.CFG"), TrazelPorDefecto);
    // Graba writes these five settings to the store as well as the file, because Lee gives the
    // store precedence.
    EXPECT_EQ(Almacenado("SistemaUnidades"), "0");
    EXPECT_EQ(Almacenado("SalidaPorImpresora"), "0");
    EXPECT_EQ(Almacenado("SalidaporFichero"), "1");
    EXPECT_EQ(Almacenado("RollOnDinamico"), "0");
    EXPECT_EQ(Almacenado("ListadosSinCabecera"), "0");
}

TEST_F(Configuracion, TrazelIdaYVuelta)
{
    TTrazelCFG t;
    for (int i = 0; i < NumeroColores; ++i) t.Colores[static_cast<size_t>(i)] = {0x010203u * static_cast<TColor>(i), 0};
    // Both values have the top bit set, so they come back intact only if the text and its reading
    // handle the full unsigned 32-bit range.
    t.Colores[12] = {0xEDEDEDED, 0x80000000};
    t.FuenteTexto = "Times New Roman";
    t.FuenteTexto2 = "Courier";
    t.FuenteTamano = 11;
    t.Conmutador1 = 1;
    t.MostrarRejilla = true;
    // 0.1 has no exact binary form and is compared below for exact equality, so the file must
    // carry enough digits to restore the same float.
    t.EspaciadoRejilla = 0.1f;
    t.Arrastre = true;
    // Not zero on purpose: Lee replaces a zero here by 5, and font sizes of zero are replaced too,
    // so such values could not make the round trip.
    t.Entero1 = 7;
    t.Entero2 = -4;
    t.Entero3 = 9;
    t.Fuentes[0] = {"Arial Narrow", 20};
    t.Fuentes[1] = {"Tahoma", 10};
    t.Fuentes[2] = {"Verdana", 6};
    t.SalidaPorImpresora = true;
    t.SalidaporFichero = false;
    t.Conmutadores7 = {1, 0, 1, 0, 0, 1, 1};
    t.Real1 = 2.75f;
    t.MarcaCalculo = 1;
    t.Conmutadores3 = {0, 1, 1};
    t.SistemaUnidades = 1;
    t.Porcentaje = 3;
    t.Conmutador2 = 1;
    t.RollOnDinamico = true;
    t.ListadosSinCabecera = true;
    ASSERT_TRUE(t.Graba());

    TTrazelCFG l;
    // Unlike TConfiguraDXF, this class reads nothing in its constructor; without this call the
    // checks would see the defaults.
    l.Lee();
    for (size_t i = 0; i < static_cast<size_t>(NumeroColores); ++i) {
        EXPECT_EQ(l.Colores[i].Color1, t.Colores[i].Color1) << i;
        EXPECT_EQ(l.Colores[i].Color2, t.Colores[i].Color2) << i;
    }
    EXPECT_EQ(l.FuenteTexto, "Times New Roman");
    EXPECT_EQ(l.FuenteTexto2, "Courier");
    EXPECT_EQ(l.FuenteTamano, 11);
    EXPECT_EQ(l.Conmutador1, 1);
    EXPECT_TRUE(l.MostrarRejilla);
    EXPECT_EQ(l.EspaciadoRejilla, 0.1f);
    EXPECT_TRUE(l.Arrastre);
    EXPECT_EQ(l.Entero1, 7);
    EXPECT_EQ(l.Entero2, -4);
    EXPECT_EQ(l.Entero3, 9);
    EXPECT_EQ(l.Fuentes[0].Nombre, "Arial Narrow");
    EXPECT_EQ(l.Fuentes[0].Tamano, 20);
    EXPECT_EQ(l.Fuentes[2].Nombre, "Verdana");
    EXPECT_EQ(l.Fuentes[2].Tamano, 6);
    EXPECT_TRUE(l.SalidaPorImpresora);
    EXPECT_FALSE(l.SalidaporFichero);
    EXPECT_EQ(l.Conmutadores7, t.Conmutadores7);
    EXPECT_EQ(l.Real1, 2.75f);
    EXPECT_EQ(l.MarcaCalculo, 1);
    EXPECT_EQ(l.Conmutadores3, t.Conmutadores3);
    EXPECT_EQ(l.SistemaUnidades, 1);
    EXPECT_EQ(l.Porcentaje, 3);
    EXPECT_EQ(l.Conmutador2, 1);
    EXPECT_TRUE(l.RollOnDinamico);
    EXPECT_TRUE(l.ListadosSinCabecera);

    // And written again, byte for byte the same file.
    const std::string primero = Fichero("TRAZEL3.CFG");
    ASSERT_TRUE(l.Graba());
    EXPECT_EQ(Fichero("TRAZEL3.CFG"), primero);
}

TEST_F(Configuracion, TrazelReparaciones)
{
    // Line 22 to 24 font sizes 0, Real1 -1, Entero1 0, then the percentage of line 31.
    std::string t = TrazelPorDefecto;
    // Replaces the first occurrence only, so the text searched for must be long enough to hit the
    // intended place. If it is absent, replace throws and the test fails.
    auto cambia = [&t](const std::string& de, const std::string& a) { t.replace(t.find(de), de.size(), a); };
    cambia("\"Arial\",12\r\n\"Arial\",12\r\n\"Arial\",12", "\"Arial\",0\r\n\"Arial\",-3\r\n\"Arial\",0");
    cambia("0,0,0,0,1,0,0,1", "0,0,0,0,1,0,0,-1");

    // The file holds a percentage and the member its whole hundreds: 250 gives 2 and is written
    // back as 200. A plain 0 is repaired to 1, written as 100, whereas 75 gives 0 by the division
    // and stays 0.
    struct Caso {
        const char* linea31;
        int porcentaje;
        const char* reescrito;
    } casos[] = {{"0", 1, "100"}, {"100", 1, "100"}, {"250", 2, "200"}, {"75", 0, "0"}};
    for (const Caso& c : casos) {
        std::string f = t;
        f.replace(f.size() - std::string("0\r\n0,0\r\n0\r\n").size(), 1, c.linea31);
        Escribe("TRAZEL3.CFG", f);
        TTrazelCFG l;
        l.Lee();
        EXPECT_EQ(l.Porcentaje, c.porcentaje) << c.linea31;
        // The replacement size depends on the position of the font: 16, 12 and 8. A negative size,
        // as in the second one, is repaired like a zero.
        EXPECT_EQ(l.Fuentes[0].Tamano, 16);
        EXPECT_EQ(l.Fuentes[1].Tamano, 12);
        EXPECT_EQ(l.Fuentes[2].Tamano, 8);
        EXPECT_EQ(l.Real1, 1.0f);
        EXPECT_EQ(l.Entero1, 5);
        ASSERT_TRUE(l.Graba());
        const auto lineas = LineasDeTexto(Fichero("TRAZEL3.CFG"));
        ASSERT_EQ(lineas.size(), 33u);
        EXPECT_EQ(lineas[30], c.reescrito);
    }
}

TEST_F(Configuracion, TrazelElAlmacenGanaYSuFaltaNoBorraElFichero)
{
    // The file says: printer on, file off, international units (1).
    std::string f = TrazelPorDefecto;
    // The font name followed directly by a line end occurs once, since the other font lines carry
    // a size. The 12 characters replaced include the printer and file switches after it.
    f.replace(f.find("\"Arial\"\r\n0,1"), 12, "\"Arial\"\r\n1,0");
    f.replace(f.find("0,0,0\r\n0\r\n0\r\n0,0\r\n"), 10, "0,0,0\r\n1\r\n");  // lines 29 and 30
    Escribe("TRAZEL3.CFG", f);

    // SetUp left the store without these settings, so the values of the file have to stand and not
    // be reset by the missing ones.
    TTrazelCFG sinAlmacen;
    sinAlmacen.Lee();
    EXPECT_TRUE(sinAlmacen.SalidaPorImpresora);
    EXPECT_FALSE(sinAlmacen.SalidaporFichero);
    EXPECT_EQ(sinAlmacen.SistemaUnidades, 1);

    GrabaCadenaRegistro("SalidaPorImpresora", "0");
    // Any number other than 0 counts as on, so 2 gives true.
    GrabaCadenaRegistro("SalidaporFichero", "2");
    GrabaCadenaRegistro("SistemaUnidades", "0");
    GrabaCadenaRegistro("RollOnDinamico", "1");
    TTrazelCFG conAlmacen;
    conAlmacen.Lee();
    EXPECT_FALSE(conAlmacen.SalidaPorImpresora);
    EXPECT_TRUE(conAlmacen.SalidaporFichero);
    EXPECT_EQ(conAlmacen.SistemaUnidades, 0);
    EXPECT_TRUE(conAlmacen.RollOnDinamico);
    EXPECT_FALSE(conAlmacen.ListadosSinCabecera);
}

TEST_F(Configuracion, TrazelSinFicheroNiAlmacenGuardaLosValoresPorDefecto)
{
    TTrazelCFG t;
    t.Lee();
    // Without a file or stored values the constructor's defaults remain, but the repairs of Lee
    // still run: Entero1 goes from 0 to 5 and the percentage from 0 to 1.
    EXPECT_TRUE(t.SalidaporFichero);
    // The technical system, the engine's own start.
    EXPECT_EQ(t.SistemaUnidades, 0);
    EXPECT_EQ(t.Colores[0].Color1, 0xFFFFFFu);
    EXPECT_EQ(t.Porcentaje, 1);
    EXPECT_EQ(t.Entero1, 5);
    EXPECT_EQ(t.Fuentes[0].Tamano, 12);
}

TEST_F(Configuracion, TrazelCortoODanado)
{
    // The cases cover an empty file, lines ended by LF alone, a last line cut before its comma,
    // and fields that are not numbers.
    struct Caso {
        const char* nombre;
        std::string bytes;
    } casos[] = {
        {"vacío", ""},
        {"sólo colores, fin de línea LF", "255,65280\n1,2\n"},
        {"cortado a media línea", "255,65280\r\n1,2\r\n3,4\r\n5"},
        {"números dañados", "abc,65280\r\n1,\r\n"},
    };
    for (const Caso& c : casos) {
        Escribe("TRAZEL3.CFG", c.bytes);
        TTrazelCFG t;
        t.Lee();
        // Tests whether the content begins with 255, which picks the two cases with sound colours.
        // The empty file skips both branches and is checked only for defaults.
        if (c.bytes.rfind("255", 0) == 0) {
            EXPECT_EQ(t.Colores[0].Color1, 255u) << c.nombre;
            EXPECT_EQ(t.Colores[1].Color2, 2u) << c.nombre;
        } else if (!c.bytes.empty()) {
            EXPECT_EQ(t.Colores[0].Color1, 0xFFFFFFu) << c.nombre;  // not a number: the default
            // A bad first number does not spoil the second one on the same line.
            EXPECT_EQ(t.Colores[0].Color2, 65280u) << c.nombre;
            EXPECT_EQ(t.Colores[1].Color1, 1u) << c.nombre;
            // The field after the comma is empty, so the default 0 stays.
            EXPECT_EQ(t.Colores[1].Color2, 0u) << c.nombre;
        }
        // Everything after the end of the file keeps its default.
        EXPECT_EQ(t.FuenteTexto, "Arial") << c.nombre;
        EXPECT_EQ(t.FuenteTamano, 8) << c.nombre;
        EXPECT_EQ(t.Fuentes[1].Tamano, 12) << c.nombre;
        EXPECT_TRUE(t.SalidaporFichero) << c.nombre;
        EXPECT_EQ(t.SistemaUnidades, 0) << c.nombre;
        EXPECT_EQ(t.Conmutadores7[4], 1) << c.nombre;
        EXPECT_EQ(t.Real1, 1.0f) << c.nombre;
        EXPECT_EQ(t.Colores[16].Color1, 0u) << c.nombre;
    }
}

TEST_F(Configuracion, TrazelSinPoderEscribirAvisaYGrabaElAlmacen)
{
    GrabaCadenaRegistro("SUBTAB", tablas.string() + "/no-existe/");
    TTrazelCFG t;
    t.SistemaUnidades = 1;
    t.ListadosSinCabecera = true;
    // The result reports the failure of the file alone. The store is written regardless, so these
    // settings are not lost when the tables folder cannot be used.
    EXPECT_FALSE(t.Graba());
    ASSERT_EQ(guion.mostrados.size(), 1u);
    EXPECT_EQ(guion.mostrados[0].texto, "No he podido abrir el fichero " + tablas.string() + "/no-existe/TRAZEL3.CFG");
    EXPECT_EQ(Almacenado("SistemaUnidades"), "1");
    EXPECT_EQ(Almacenado("ListadosSinCabecera"), "1");
}

}  // namespace
