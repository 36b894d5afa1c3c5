// Option words, BRISVAN.CFG, the layer table, the text list and TRAZEL2.CFG.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

#include "drawings/schematic/Cadenas.h"
#include "drawings/schematic/DibujoEsquema.h"
#include "drawings/schematic/EscritorDXF.h"
#include "drawings/schematic/ParametrosDibujo.h"
#include "platform/base/tests/Entorno.h"

namespace {

// The path ends in a slash because the tests join file names straight onto it. Creating a folder
// that already exists does nothing, so each test can call this without checking first.
std::string Carpeta()
{
    const auto c = pruebas::CarpetaTemporal() / "tablas";
    std::filesystem::create_directories(c);
    return c.string() + "/";
}

// Keeps the three outputs of one read together, so a test can compare what the same words did to
// the result, the settings and the structure's record.
struct Lectura {
    ResultadoParametros r;
    AjustesDibujo a;
    ParametrosEstructura p;
};

// Splits the words as the program does and reads them with fresh outputs, so nothing carries over
// between calls in the same test. The number n adds layers named after the load cases: 2 gives "1"
// and "2".
Lectura Lee(const std::string& palabras, int n = 0, const std::string& carpeta = Carpeta())
{
    Lectura l;
    LeeParametrosDibujo(carpeta, CADENAS::DePalabras(palabras), n, l.r, l.a, l.p);
    return l;
}

TEST(Cadenas, ListaNuevaLlenaYFueraDeRango)
{
    CADENAS c;
    EXPECT_EQ(c.Cuenta, 0);
    // Positions 0 to 24 can be read before anything is added and give an empty text. Added texts
    // are numbered from 1, so "p24" is at 24 and position 0 is never filled by Anade.
    for (int i = 0; i < CADENAS::Capacidad; ++i) EXPECT_EQ(c.Texto(i), "");
    for (int i = 1; i <= 24; ++i) EXPECT_TRUE(c.Anade("p" + std::to_string(i)));
    EXPECT_FALSE(c.Anade("p25"));  // the list ends at text 24
    EXPECT_EQ(c.Cuenta, 24);
    EXPECT_EQ(c.Texto(24), "p24");
    EXPECT_THROW(c.Texto(25), EIndiceFueraDeRango);
    EXPECT_THROW(c.Texto(-1), EIndiceFueraDeRango);
    // EXPECT_THROW checks only the type, so the call is repeated here to compare the message.
    try {
        c.Texto(25);
    } catch (const EIndiceFueraDeRango& e) {
        EXPECT_STREQ(e.what(), "Indice fuera de rango");
    }
    // Two spaces in a row make no empty word, and quotes protect the space inside the path and are
    // then dropped. That leaves three words.
    const CADENAS d = CADENAS::DePalabras("HIP DXF  NOMBREKSE=\"/a b/c.kse\"");
    ASSERT_EQ(d.Cuenta, 3);
    EXPECT_EQ(d.Texto(3), "NOMBREKSE=/a b/c.kse");
}

TEST(ParametrosDibujo, PalabrasYConmutadores)
{
    // Expected switches as digits: dxf, hip, car, todo, sn, def, fij.
    const struct {
        const char* palabras;
        const char* conmutadores;
        int prefijo;
    } casos[] = {
        {"hipdxf", "1100000", 0},
        {"HIP", "0100000", 0},
        {"DXF car todo sn def fij", "1011111", 0},
        {"IC", "0000000", 1},
        {"", "0000000", 0},
    };
    // "hipdxf" checks that two switches are found inside one lower-case word, and "IC" that the
    // load type prefix is set without touching any switch.
    for (const auto& c : casos) {
        const Lectura l = Lee(c.palabras);
        const ParametrosEstructura& p = l.p;
        SCOPED_TRACE(c.palabras);
        std::string leidos;
        for (int v : {p.SalidaDXF, p.PorHipotesis, p.Cargas, p.DibujaTodo, p.SoloNudos, p.Deformada, p.Fijos})
            leidos += static_cast<char>('0' + v);
        EXPECT_EQ(leidos, c.conmutadores);
        EXPECT_EQ(p.Numeracion, 0);
        EXPECT_EQ(l.r.PrefijoTipoCarga, c.prefijo);
    }
}

TEST(ParametrosDibujo, ValoresDeLasPalabras)
{
    const Lectura l = Lee("ctTEXTOS cnSimb ccPts fc2.5 fa0.3 fd40 ft0.25 en2 fe0.75 npA|B/Esquema xfd2.5");
    EXPECT_EQ(l.a.CapaTextos, "TEXTOS");  // names keep the case given
    EXPECT_EQ(l.a.CapaTextoNudos, "TEXTOS");
    EXPECT_EQ(l.a.CapaTextoBarras, "TEXTOS");
    EXPECT_EQ(l.a.CapaBloques, "Simb");
    EXPECT_EQ(l.a.CapaPuntos, "Pts");
    EXPECT_FLOAT_EQ(l.a.EscalaCargas, 2.5f);
    EXPECT_FLOAT_EQ(l.a.EscalaArticulacion, 0.3f);
    EXPECT_FLOAT_EQ(l.a.EscalaDeformada, 40);  // "xfd2.5" does not count: fd only at the start
    EXPECT_FLOAT_EQ(l.a.AlturaTexto, 0.25f);
    EXPECT_FLOAT_EQ(l.a.EscalaNudo, 2);
    EXPECT_FLOAT_EQ(l.a.TamanoCoaccion, 0.75f);
    // Spaces separate the words, so a space within the name is written as a bar and turned back on
    // reading.
    EXPECT_EQ(l.r.NombreDibujo, "A B/Esquema");
    // A path that holds "fd" leaves the deformation scale alone.
    EXPECT_FLOAT_EQ(Lee("NP/home/fd/x").a.EscalaDeformada, 1);
    // fc followed by a letter reads 0.
    EXPECT_FLOAT_EQ(Lee("fcx").a.EscalaCargas, 0);
    // The record's texts are not changed by words.
    EXPECT_EQ(l.p.CapaTextoDibujo, "");
}

TEST(ParametrosDibujo, BrisvanYTablaDeCapas)
{
    const std::string carpeta = Carpeta();
    pruebas::EscribeBytes(carpeta + "BRISVAN.CFG",
                          "0.2,1,1,1,1,10,\"DIBUJO\",\"RAYADO\",\"TEXTO\",\"TEXTO\",\"TEXTO\",\"PUNTOS\",\"SIMBOLOS\"\r\n");
    const Lectura l = Lee("", 2, carpeta);
    EXPECT_FLOAT_EQ(l.a.AlturaTexto, 0.2f);
    EXPECT_FLOAT_EQ(l.a.EscalaDeformada, 10);
    EXPECT_EQ(l.a.CapaLineas, "DIBUJO");
    EXPECT_EQ(l.a.CapaRayado, "RAYADO");
    EXPECT_EQ(l.a.CapaPuntos, "PUNTOS");
    EXPECT_EQ(l.a.CapaBloques, "SIMBOLOS");
    EXPECT_EQ(l.p.CapaDibujo, "DIBUJO");
    EXPECT_EQ(l.p.CapaPuntosDibujo, "PUNTOS");
    EXPECT_EQ(l.p.CapaTextoDibujo, "TEXTO");
    EXPECT_EQ(l.p.CapaRayado, "RAYADO");
    // TEXTO appears three times in the file but once in the table. Entry 0 is empty and is not
    // counted, so nine entries give NumeroCapas 8, which is also the last index.
    EXPECT_EQ(l.r.TablaCapas.Capas,
              (std::vector<std::string>{"", "0", "DIBUJO", "RAYADO", "TEXTO", "PUNTOS", "SIMBOLOS", "1", "2"}));
    EXPECT_EQ(l.r.TablaCapas.NumeroCapas, 8);

    // The same under a comma locale: the file's reals keep their point.
    const char* antes = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the text it returned, so the name is copied before the
    // locale changes.
    const std::string guardado = antes ? antes : "C";
    // A machine with neither locale skips these two checks, and the test still passes on the rest.
    if (std::setlocale(LC_ALL, "es_ES.UTF-8") || std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        EXPECT_FLOAT_EQ(Lee("fc2.5", 0, carpeta).a.EscalaCargas, 2.5f);
        EXPECT_FLOAT_EQ(Lee("", 0, carpeta).a.AlturaTexto, 0.2f);
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, guardado.c_str());
}

TEST(ParametrosDibujo, SinBrisvanLaTablaQuitaRepetidas)
{
    // n = 2, all layers "0", the hatching layer empty.
    AjustesDibujo a;
    a.CapaRayado = "";
    const TablaCapasDibujo t = ConstruyeTablaCapas(a, 2);
    // The comparison fixes positions as well as names: "2" comes before the empty hatching name,
    // and "1" is last.
    EXPECT_EQ(t.Capas, (std::vector<std::string>{"", "0", "2", "", "1"}));
    EXPECT_EQ(t.NumeroCapas, 4);
    // More than 18 load cases: the table grows.
    AjustesDibujo b;
    b.CapaLineas = "D";
    const TablaCapasDibujo u = ConstruyeTablaCapas(b, 30);
    EXPECT_EQ(u.NumeroCapas, 32);  // "", "0", "D", "1".."30"
    // A missing file keeps the caller's settings: a folder of its own, since
    // the other tests write BRISVAN.CFG into the shared one.
    const auto vacia = pruebas::CarpetaTemporal() / "sin_brisvan";
    std::filesystem::remove_all(vacia);
    std::filesystem::create_directories(vacia);
    const Lectura l = Lee("", 0, vacia.string() + "/");
    EXPECT_EQ(l.a.CapaLineas, "0");
    EXPECT_FLOAT_EQ(l.a.AlturaTexto, 0.1f);
}

TEST(ParametrosDibujo, AplicaAlEstadoDeDibujo)
{
    AjustesDibujo a;
    a.AlturaTexto = 0.3f;
    a.TamanoCoaccion = 0.6f;
    a.EscalaDeformada = 50;
    a.CapaBloques = "S";
    // The settings are copied into static members of two classes, so they stay in force after this
    // test ends.
    AplicaAjustesDibujo(a);
    EXPECT_FLOAT_EQ(EscritorDXF::AlturaTexto, 0.3f);
    EXPECT_EQ(EscritorDXF::CapaBloques, "S");
    EXPECT_FLOAT_EQ(DibujoEsquema::TamanoCoaccion, 0.6f);
    EXPECT_FLOAT_EQ(DibujoEsquema::EscalaDeformada, 50);
}

TEST(ParametrosDibujo, ColoresDeTrazel2)
{
    const std::string carpeta = Carpeta();
    // Another run may have left the file here. Without it the read must give the defaults.
    std::filesystem::remove(carpeta + "TRAZEL2.CFG");
    TablaColoresEsquema t = LeeColoresEsquema(carpeta);
    EXPECT_EQ(t[0].Primero, 0);
    EXPECT_EQ(t[0].Segundo, 0);
    EXPECT_EQ(t[16].Primero, 1);
    // Line k of the file fills entry k - 1, so "4,12" lands in t[1].
    pruebas::EscribeBytes(carpeta + "TRAZEL2.CFG", "15,0\r\n4,12\r\n2,3\r\n");
    t = LeeColoresEsquema(carpeta);
    EXPECT_EQ(t[0].Primero, 15);
    EXPECT_EQ(t[1].Primero, 4);
    EXPECT_EQ(t[1].Segundo, 12);
    EXPECT_EQ(t[2].Segundo, 3);
    EXPECT_EQ(t[3].Primero, 1);  // lines the file lacks keep the default
}

}  // namespace
