#include "engine/comun/IMTE_Series.h"

#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace motor {
namespace {

const std::string kTablas = CARPETA_TABLAS_PROGRAMA;

struct Serie {
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
};

// The bar's series as one run reads it (the run's context keeps what it read).
Serie DeBarra(const ContextoTrabajo& c, RegistroBarra b, DatosFuego fuego = {}) {
    Serie s;
    IMTE::FORTAPOM(c, fuego, b, s.cp, s.ds);
    return s;
}

ContextoTrabajo Calculo(const std::string& carpeta) {
    ContextoTrabajo c;
    c.carpetaTablas = carpeta;
    return c;
}

// The same in a run of its own.
Serie DeBarra(RegistroBarra b, const std::string& carpeta = kTablas, DatosFuego fuego = {}) {
    return DeBarra(Calculo(carpeta), b, fuego);
}

int Tamano(const CaracteristicasPerfil& cp, const std::string& nombre) {
    for (int i = 0; i < cp.NumeroTamanos; ++i)
        if (cp.Denominacion[static_cast<size_t>(i)] == nombre) return i;
    return -1;
}

// Program tables against the product handbook (EN 10365 sections).
TEST(SeriesPerfil, TablasDelProgramaDanLosValoresDeCatalogo) {
    RegistroBarra b;
    b.TIPO = 12;
    Serie s = DeBarra(b);
    const int i = Tamano(s.cp, "300");
    ASSERT_GE(i, 0);
    EXPECT_EQ(s.ds.TipoSeccion, 1);
    EXPECT_EQ(s.ds.Compuesta, 0);
    EXPECT_EQ(s.ds.SerieBase, 12);
    EXPECT_EQ(s.ds.Descripcion, "IPE");
    EXPECT_NEAR(s.cp.Area[i], 53.8, 0.6);
    EXPECT_NEAR(s.cp.InerciaZ[i], 8356, 90);
    EXPECT_NEAR(s.cp.InerciaY[i], 603.8, 7);
    EXPECT_FLOAT_EQ(s.ds.CantoTotal[i], 300);
    EXPECT_FLOAT_EQ(s.ds.AnchoAla[i], 150);
    EXPECT_NEAR(s.ds.EspesorAla[i], 10.7, 1e-4);
    EXPECT_NEAR(s.ds.EspesorAlma[i], 7.1, 1e-4);
    EXPECT_NEAR(s.ds.ModuloPlasticoZ[i], 628.4, 8);
    EXPECT_NEAR(s.ds.ModuloAlabeo[i], 125.9e3, 2.5e3);
    // The padding of the file (26 lines) is not counted: IPE 80 to 600 are 18 sizes.
    EXPECT_EQ(s.cp.NumeroTamanos, 18);
}

// Two UPN 200 toes together (series 1, no gap): parallel axes from the handbook's
// A = 32.2 cm², Iz = 148 cm⁴, e = 2.01 cm: Iy = 2·148 + 64.4·(7.5 − 2.01)² = 2237 cm⁴.
TEST(SeriesPerfil, CajonDeDosUPNPorEjesParalelos) {
    RegistroBarra b;
    b.TIPO = 1;
    Serie s = DeBarra(b);
    const int i = Tamano(s.cp, "200");
    ASSERT_GE(i, 0);
    EXPECT_EQ(s.ds.Compuesta, -1);
    EXPECT_EQ(s.ds.SerieBase, 10);
    EXPECT_EQ(s.ds.NumeroPerfiles, 2);
    EXPECT_EQ(s.ds.Disposicion, "E");
    EXPECT_EQ(s.ds.PosicionPresillas, "Y");
    EXPECT_EQ(s.ds.Descripcion, "2 * UPN en caj\xF3n (E)");
    EXPECT_NEAR(s.cp.Area[i], 64.4, 0.7);
    EXPECT_NEAR(s.cp.InerciaZ[i], 2 * 1910, 40);
    EXPECT_NEAR(s.cp.InerciaY[i], 2237, 45);
    EXPECT_FLOAT_EQ(s.cp.Ancho[i], 150);

    // Series 3 is the same box turned: the axes exchange.
    b.TIPO = 3;
    Serie g = DeBarra(b);
    EXPECT_FLOAT_EQ(g.cp.InerciaY[i], s.cp.InerciaZ[i]);
    EXPECT_FLOAT_EQ(g.cp.InerciaZ[i], s.cp.InerciaY[i]);
    EXPECT_FLOAT_EQ(g.cp.Canto[i], s.cp.Ancho[i]);
}

// Two IPE 200 with battens 100 mm apart (series 6, "S"): t = 10 + 10 = 20 cm
// between webs, Iy = 2·142.4 + 2·28.5·10² = 5985 cm⁴.
TEST(SeriesPerfil, DosIPEConPresillas) {
    RegistroBarra b;
    b.TIPO = 6;
    b.SEPPERF = 100;
    Serie s = DeBarra(b);
    const int i = Tamano(s.cp, "200");
    ASSERT_GE(i, 0);
    EXPECT_NEAR(s.cp.Area[i], 57.0, 0.6);
    EXPECT_NEAR(s.cp.InerciaY[i], 5985, 60);
    EXPECT_FLOAT_EQ(s.cp.Ancho[i], 300);
    EXPECT_EQ(s.ds.ClaseFlexionY[i], s.ds.ClaseCompresion[i]);
}

TEST(SeriesPerfil, RectanguloMacizoSinFuego) {
    RegistroBarra b;
    b.TIPO = 0;
    b.ANCHO = 100;
    b.CANTO = 200;
    Serie s = DeBarra(b);
    for (int i : {0, 12, 24}) {
        const size_t k = static_cast<size_t>(i);
        EXPECT_FLOAT_EQ(s.cp.Area[k], 200);
        EXPECT_NEAR(s.cp.InerciaZ[k], 6666.67, 0.01);
        EXPECT_NEAR(s.cp.ModuloZ[k], 666.667, 0.001);
        EXPECT_NEAR(s.cp.InerciaY[k], 1666.67, 0.01);
        EXPECT_NEAR(s.cp.InerciaTorsion[k], 4566.67, 0.01);
        EXPECT_NEAR(s.cp.RadioGiroMinimo[k], 100 / std::sqrt(12.0f) / 10, 1e-4);  // b/√12, cm
        EXPECT_FLOAT_EQ(s.ds.EspesorAla[k], 100);
    }
    EXPECT_EQ(s.ds.NumeroPerfiles, 1);
}

// A wide flat bar: It = h·b³·(1 − 0.63·b/h)/3 with b the smaller side, 400 × 100 mm:
// 400·100³·(1 − 0.1575)/3 mm⁴ = 11233.3 cm⁴; a solid section is class 1. A section
// the fire consumes keeps 1 mm for the analysis and a residual of 0 for the check.
TEST(SeriesPerfil, RectanguloAnchoClaseYSeccionConsumida) {
    RegistroBarra b;
    b.TIPO = 0;
    b.ANCHO = 400;
    b.CANTO = 100;
    Serie s = DeBarra(b);
    EXPECT_NEAR(s.cp.InerciaTorsion[0], 11233.3, 0.1);
    EXPECT_EQ(s.ds.ClaseCompresion[0], 1);
    EXPECT_EQ(s.ds.ClaseFlexionZ[0], 1);
    b.ANCHO = 100;
    b.CARASAFECTADASFUEGO = 2 | 8;
    ContextoTrabajo c;
    c.carpetaTablas = kTablas;
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    IMTE::FORTAPOM(c, {1, 90, 7}, b, cp, ds);  // 2·70 mm off a width of 100
    EXPECT_FLOAT_EQ(IMTE::AnchoResidual(b), 0);
    EXPECT_FLOAT_EQ(cp.Ancho[0], 1);
    EXPECT_GT(cp.Area[0], 0);
}

TEST(SeriesPerfil, PerdidaPorCarbonizacion) {
    struct Caso {
        int16_t minutos;
        int32_t caras;
        float canto, ancho;
    };
    const Caso casos[] = {
        {30, 1 | 2, 28, 28},        // 0.7·30 + 7
        {15, 1 | 2, 15.75f, 15.75f},  // 0.7·15 + 7·15/20
        {30, 1 | 4, 56, 0},
        {30, 2 | 8 | 1, 28, 56},
    };
    for (const Caso& c : casos) {
        RegistroBarra b;
        b.CARASAFECTADASFUEGO = c.caras;
        const IMTE::PerdidaFuego p = IMTE::PerdidaSeccionFuego(b, {1, c.minutos, 7});
        EXPECT_NEAR(p.canto, c.canto, 1e-4) << c.minutos << " " << c.caras;
        EXPECT_NEAR(p.ancho, c.ancho, 1e-4) << c.minutos << " " << c.caras;
    }
    RegistroBarra b;
    b.CARASAFECTADASFUEGO = 15;
    EXPECT_FLOAT_EQ(IMTE::PerdidaSeccionFuego(b, {0, 30, 7}).canto, 0);

    // The residual section of a solid bar is written back and used.
    b.TIPO = 0;
    b.ANCHO = 100;
    b.CANTO = 200;
    b.CARASAFECTADASFUEGO = 1 | 2;
    Serie s = DeBarra(b, kTablas, {1, 30, 7});
    EXPECT_NEAR(s.cp.Area[0], 172 * 72 / 100.0f, 1e-3);
}

// A solid bar without a width is a data error of FORTAPOM (a burnt-away one is not: above).
TEST(SeriesPerfil, SeccionMacizaSinAnchoEsUnErrorDeFORTAPOM) {
    RegistroBarra b;
    b.NUMERO = 7;
    b.TIPO = 0;
    b.ANCHO = 0;
    b.CANTO = 200;
    try {
        DeBarra(b, kTablas);
        FAIL();
    } catch (const ErrorMotor& x) {
        EXPECT_EQ(x.modulo, "FORTAPOM");
        EXPECT_EQ(x.barra, 7);
    }
}

class SeriesPropias : public ::testing::Test {
protected:
    std::string carpeta = (pruebas::CarpetaTemporal() / "TABLAS").string() + "/";
    void SetUp() override { std::filesystem::create_directories(carpeta); }
    void Escribe(const std::string& nombre, const std::string& texto) {
        pruebas::EscribeBytes(carpeta + nombre, texto);
    }
    // A table of 20 sizes with the given area.
    static std::string Tabla(const std::string& area) {
        std::string t = "\"PRUEBA\",\"\",3\r\n";
        for (int i = 1; i <= 20; ++i) t += "\"P" + std::to_string(i) + "\"," + area + ",100,20,30,6,50,1.5,80,4,2,0\r\n";
        return t;
    }
};

// 20 sizes and five copies of the last; no extra file.
TEST_F(SeriesPropias, RellenoYSinTablaExtra) {
    std::string t = "\"PRUEBA\",\"\",3\r\n";
    for (int i = 1; i <= 20; ++i) t += "\"P" + std::to_string(i) + "\",10,100,20,30,6,50,1.5,80,4,2,0\r\n";
    for (int i = 0; i < 5; ++i) t += "\"P20\",10,100,20,30,6,50,1.5,80,4,2,0\r\n";
    Escribe("TABLAF.101", t);
    RegistroBarra b;
    b.TIPO = 101;
    Serie s = DeBarra(b, carpeta);
    EXPECT_EQ(s.cp.NumeroTamanos, 20);
    EXPECT_EQ(s.ds.TipoSeccion, -1);
    EXPECT_EQ(s.ds.Grupo, 3);
    EXPECT_FLOAT_EQ(s.ds.CantoTotal[4], 80);
    EXPECT_FLOAT_EQ(s.ds.AnchoAla[4], 50);
    EXPECT_FLOAT_EQ(s.ds.EspesorAlma[4], 4);
    EXPECT_FLOAT_EQ(s.ds.ModuloAlabeo[4], 0);
    EXPECT_FLOAT_EQ(s.ds.InerciaTorsionSerie[4], 2);

    // Two of them arranged "E" 200 mm apart, each centroid 2 cm from its back: 8 cm from the axis.
    Escribe("TABLAF.102", "101,0,2,0,0,\"y\",\" e \",\"\"\r\n");
    b.TIPO = 102;
    b.SEPPERF = 200;
    Serie e = DeBarra(b, carpeta);
    EXPECT_EQ(e.ds.Disposicion, "E");
    EXPECT_EQ(e.ds.PosicionPresillas, "Y");
    EXPECT_EQ(e.ds.Descripcion, "2 * PRUEBA (E)");
    EXPECT_FLOAT_EQ(e.cp.Area[0], 20);
    // e = PosicionEjeY from the extra table: none here, so 0; the arm is t/2 = 10.
    EXPECT_FLOAT_EQ(e.cp.InerciaY[0], 2 * 30 + 20 * 100);
    Escribe("TABLAE.101", "7\r\n" + [] {
        std::string l;
        for (int i = 0; i < 20; ++i) l += "80,50,5,70,4,6,25,8,1,1,1,0,0,0,0,2,0,0\r\n";
        return l;
    }());
    Serie e2 = DeBarra(b, carpeta);
    EXPECT_EQ(e2.ds.TipoSeccion, 7);
    EXPECT_FLOAT_EQ(e2.cp.InerciaY[0], 2 * 30 + 20 * 8 * 8);
}

// While a stage holds the tables fixed, a series the run has read is not
// looked at again (a nested hold shares the look); afterwards a saved table is
// read anew.
TEST_F(SeriesPropias, TablasFijasMiranUnaVez) {
    Escribe("TABLAF.103", Tabla("10"));
    RegistroBarra b;
    b.TIPO = 103;
    const ContextoTrabajo c = Calculo(carpeta);
    {
        const IMTE::TablasFijas fijas(c);
        EXPECT_FLOAT_EQ(DeBarra(c, b).cp.Area[0], 10);
        Escribe("TABLAF.103", Tabla("125"));
        EXPECT_FLOAT_EQ(DeBarra(c, b).cp.Area[0], 10);
        const IMTE::TablasFijas anidadas(c);
        EXPECT_FLOAT_EQ(DeBarra(c, b).cp.Area[0], 10);
        // Another run keeps nothing of this one's.
        EXPECT_FLOAT_EQ(DeBarra(b, carpeta).cp.Area[0], 125);
    }
    EXPECT_FLOAT_EQ(DeBarra(c, b).cp.Area[0], 125);
    // A new hold looks once more, and finds the table saved since the last look.
    const IMTE::TablasFijas otra(c);
    Escribe("TABLAF.103", Tabla("7.5"));
    EXPECT_FLOAT_EQ(DeBarra(c, b).cp.Area[0], 7.5);
}

// A later run in the same process reads the table as it is now, even one saved
// in place since the last run with the same size and at the same time (two
// saves within one tick of the file system's clock): nothing of what an
// earlier run read stands for the file.
TEST_F(SeriesPropias, OtroCalculoLeeLaTablaGuardadaEntretanto) {
    const std::string ruta = carpeta + "TABLAF.104";
    Escribe("TABLAF.104", Tabla("10"));
    RegistroBarra b;
    b.TIPO = 104;
    EXPECT_FLOAT_EQ(DeBarra(b, carpeta).cp.Area[0], 10);
    struct stat antes {};
    ASSERT_EQ(::stat(ruta.c_str(), &antes), 0);
    {
        std::ofstream f(ruta, std::ios::binary | std::ios::trunc);  // the same file, rewritten
        f << Tabla("20");
    }
    const timespec tiempos[2] = {antes.st_atim, antes.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, ruta.c_str(), tiempos, 0), 0);
    struct stat despues {};
    ASSERT_EQ(::stat(ruta.c_str(), &despues), 0);
    ASSERT_EQ(despues.st_ino, antes.st_ino);
    ASSERT_EQ(despues.st_size, antes.st_size);
    EXPECT_FLOAT_EQ(DeBarra(b, carpeta).cp.Area[0], 20);
}

TEST_F(SeriesPropias, TablaQueFaltaYTablaExtraDemasiadoLarga) {
    RegistroBarra b;
    b.TIPO = 150;
    Serie s = DeBarra(b, carpeta);
    EXPECT_EQ(s.cp.NumeroTamanos, 0);
    EXPECT_EQ(s.cp.Denominacion[0], "0");
    EXPECT_FLOAT_EQ(s.cp.Area[0], 0);

    Escribe("TABLAF.151", "\"X\",\"\",1\r\n\"A\",1,1,1,1,1,1,1,1,1,1,0\r\n");
    std::string extra = "1\r\n";
    for (int i = 0; i < 32; ++i) extra += "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n";
    Escribe("TABLAE.151", extra);
    b.TIPO = 151;
    try {
        DeBarra(b, carpeta);
        FAIL();
    } catch (const ErrorMotor& x) {
        EXPECT_EQ(x.modulo, "LEE_TABLAF");
        EXPECT_EQ(x.barra, 151);
    }
}

// A size row shorter than its table's columns is refused with the table and
// the row, never read past its end.
TEST_F(SeriesPropias, UnaFilaCortaSeRechazaConSuTablaYSuFila) {
    const std::string completa = "\"A\",1,1,1,1,1,1,1,1,1,1,0\r\n";
    struct Caso {
        int serie;
        std::string tabla, extra;
        const char* nombre;
        const char* mensaje;
    };
    const Caso casos[] = {
        {152, "\"X\",\"\",1\r\n" + completa + "\"B\",1,2,3\r\n", "", "TABLAF.152", "La fila 3 de la tabla de perfiles "},
        {153, "\"X\",\"\",1\r\n" + completa + completa, "1\r\n1,1,1,1,1,1,1,1,1,1,1,1\r\n", "TABLAE.153",
         "La fila 2 de la tabla de perfiles "},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Escribe("TABLAF." + std::to_string(k.serie), k.tabla);
        if (!k.extra.empty()) Escribe("TABLAE." + std::to_string(k.serie), k.extra);
        RegistroBarra b;
        b.TIPO = static_cast<int16_t>(k.serie);
        try {
            DeBarra(b, carpeta);
            ADD_FAILURE() << "se leyó la fila corta";
        } catch (const ErrorArranque& x) {
            const std::string m = x.what();
            EXPECT_NE(m.find(std::string(k.mensaje) + carpeta + k.nombre), std::string::npos) << m;
            EXPECT_NE(m.find("ese tamaño no se puede usar"), std::string::npos) << m;
        }
    }
}

// Every table the program ships reads whole: no value of them is outside its column's rule.
TEST(SeriesPerfil, CadaTablaDelProgramaSeLee) {
    int leidas = 0;
    for (const auto& e : std::filesystem::directory_iterator(kTablas)) {
        const std::string nombre = e.path().filename().string();
        if (!nombre.starts_with("TABLAF")) continue;
        SCOPED_TRACE(nombre);
        const int serie = std::stoi(nombre.substr(nombre.find_first_of("0123456789")));
        CaracteristicasPerfil cp;
        DatosSeriePerfil ds;
        EXPECT_NO_THROW(IMTE::LEE_TABLAF(kTablas, serie, cp, ds));
        ++leidas;
    }
    EXPECT_GE(leidas, 20);
}

// A value outside its column's rule is refused with the file, the line, the
// size, the column and the value; what the rule allows is read.
TEST_F(SeriesPropias, UnValorFueraDeSuColumnaSeRechazaConSuSitio) {
    const std::string cabecera = "\"X\",\"\",1\r\n";
    struct Caso {
        const char* nombre;
        std::string tabla, extra;
        std::string mensaje;  // empty: read
    };
    const std::string f = carpeta + "TABLAF.160", e = carpeta + "TABLAE.160";
    const Caso casos[] = {
        {"área negativa", cabecera + "\"A\",-1,1,1,1,1,1,1,1,1,1,0\r\n", "",
         "Dato no válido en el fichero " + f + ", línea 2, tamaño 0 (A), columna 2 (área): el valor \"-1\" está "
         "fuera de los límites admisibles (de 0 a 100000). Corrija la tabla de perfiles."},
        {"inercia que no es un número", cabecera + "\"A\",1,1,1,1,1,1,1,1,1,1,0\r\n\"B\",2,1,1,x,1,1,1,1,1,1,0\r\n", "",
         "Dato no válido en el fichero " + f + ", línea 3, tamaño 1 (B), columna 5 (inercia Iy): el valor \"x\" no "
         "es un número. Corrija la tabla de perfiles."},
        {"módulo de torsión sin fin", cabecera + "\"A\",1,1,1,1,1,1,1,1,1,inf,0\r\n", "",
         "columna 11 (módulo de torsión It): el valor \"inf\" no es un número."},
        {"clase que no es entera", cabecera + "\"A\",1,1,1,1,1,1,1,1,1,1,0\r\n",
         "1\r\n1,1,1,1,1,1,1,1,2.5,1,1,1,1,1,1,1,1,1\r\n",
         "Dato no válido en el fichero " + e + ", línea 2, tamaño 0, columna 9 (clase en compresión): el valor "
         "\"2.5\" no es un número entero, como pide la clave."},
        {"espesor de ala negativo", cabecera + "\"A\",1,1,1,1,1,1,1,1,1,1,0\r\n",
         "1\r\n1,1,-5,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n",
         "columna 3 (espesor del ala): el valor \"-5\" está fuera de los límites admisibles (de 0 a 100000)."},
        // Where a sign or any value is the section's own: read.
        {"tangente negativa y posiciones con signo", cabecera + "\"A\",1,1,1,1,1,1,1,1,1,1,-0.4\r\n",
         "1\r\n1,1,1,1,1,1,1,1,1,1,1,1,1,1,-2,-3,1,-7\r\n", ""},
        {"valores a cero", cabecera + "\"A\",0,0,0,0,0,0,0,0,0,0,0\r\n", "1\r\n0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n", ""},
        {"tabla vacía", "", "", "La tabla de perfiles 160 (fichero " + f + ") está vacía: no tiene ni su línea de cabecera."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        std::filesystem::remove(e);
        Escribe("TABLAF.160", k.tabla);
        if (!k.extra.empty()) Escribe("TABLAE.160", k.extra);
        RegistroBarra b;
        b.TIPO = 160;
        try {
            DeBarra(b, carpeta);
            EXPECT_TRUE(k.mensaje.empty()) << "se leyó";
        } catch (const ErrorArranque& x) {
            EXPECT_NE(std::string(x.what()).find(k.mensaje), std::string::npos) << x.what();
            EXPECT_FALSE(k.mensaje.empty()) << x.what();
        }
    }
}

}  // namespace
}  // namespace motor
