// The check of a whole structure file: every file the suite ships reads as
// written; every damage of the shared table is refused with its place.
#include "model/formato/CompruebaKSE.h"
#include "model/formato/ReglasKSE.h"
#include "model/formato/RelacionesKSE.h"
#include "model/formato/tests/DanosKSE.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Lee(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string SinRetornos(std::string t) {
    std::erase(t, '\r');
    return t;
}

const std::string kNave = SinRetornos(Lee(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse"));

TEST(CompruebaKSE, LosEjemplosSeLeenComoEstan) {
    ASSERT_FALSE(kNave.empty());
    const kse::CatalogoKSE catalogo = kse::LeeCatalogoKSE(TABLAS_PROGRAMA "/");
    for (const auto& e : fs::directory_iterator(CARPETA_EJEMPLOS)) {
        if (e.path().extension() != ".kse") continue;
        const auto r = kse::CompruebaKSE(Lee(e.path()), {.catalogo = &catalogo});
        EXPECT_FALSE(r) << e.path() << ": " << (r ? r->Texto("") : "");
    }
}

// The program's tables as the rule between a bar's material and its section
// reads them: the kind of each material, the section type of each table (a
// pair of profiles takes that of its base).
TEST(CompruebaKSE, ElCatalogoDeLasTablasDelPrograma) {
    const kse::CatalogoKSE c = kse::LeeCatalogoKSE(TABLAS_PROGRAMA "/");
    const std::tuple<long long, int, const char*> materiales[] = {{1, 1, "Acero A-37"}, {6, 1, "Acero S-275"},
                                                                  {12, 2, "C24"}, {24, 2, "GL24h"}};
    for (const auto& [codigo, tipo, descripcion] : materiales) {
        SCOPED_TRACE(codigo);
        ASSERT_TRUE(c.materiales.count(codigo));
        EXPECT_EQ(c.materiales.at(codigo).tipo, tipo);
        EXPECT_EQ(c.materiales.at(codigo).descripcion, descripcion);
    }
    // IPE, HEB, UPN in a box (made of the UPN), the sawn and glued laminated rectangles.
    const std::pair<long long, int> secciones[] = {{12, 1}, {13, 1}, {1, 6}, {23, 9}, {27, 9}};
    for (const auto& [tabla, tipo] : secciones) {
        SCOPED_TRACE(tabla);
        ASSERT_TRUE(c.secciones.count(tabla));
        EXPECT_EQ(c.secciones.at(tabla), tipo);
    }
    EXPECT_FALSE(c.secciones.count(0));
    EXPECT_TRUE(kse::LeeCatalogoKSE("/no/existe/").materiales.empty());
}

// A material and a section that mean the same kind, or that the checks compute
// soundly: a table of solid rectangles takes timber and steel alike (its plastic
// modulus is in the table), a b×h piece timber; a code the library lacks is the
// data check's to name. None is refused by the rule between them.
TEST(CompruebaKSE, UnMaterialDeLaClaseDeSuSeccionSeAcepta) {
    const kse::CatalogoKSE catalogo = kse::LeeCatalogoKSE(TABLAS_PROGRAMA "/");
    const std::string madera = SinRetornos(Lee(fs::path(CARPETA_EJEMPLOS) / "portico_madera.kse"));
    struct Caso {
        const char* que;
        const std::string& modelo;
        std::function<size_t(std::string&)> aplica;
    };
    const Caso casos[] = {
        {"IPE de acero", kNave, pruebas_kse::Pon("BARRA", "CODIGOMATERIAL", "6")},
        {"tabla de madera laminada con GL24h", kNave,
         pruebas_kse::Y({pruebas_kse::Pon("BARRA", "TIPO", "27"), pruebas_kse::Pon("BARRA", "CODIGOMATERIAL", "24")})},
        {"tabla de rectángulos macizos con acero", kNave, pruebas_kse::Pon("BARRA", "TIPO", "27")},
        {"pieza b×h de madera", madera, pruebas_kse::Pon("BARRA", "CODIGOMATERIAL", "12")},
        {"material que la biblioteca no tiene", kNave, pruebas_kse::Pon("BARRA", "CODIGOMATERIAL", "77")},
        {"perfil anulado con material de madera", kNave,
         pruebas_kse::Y({pruebas_kse::Pon("BARRA", "CODIGOMATERIAL", "24"), pruebas_kse::Pon("BARRA", "ANULA", "1")})},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        std::string t = k.modelo;
        ASSERT_NE(k.aplica(t), std::string::npos);
        const auto r = kse::CompruebaKSE(t, {.catalogo = &catalogo});
        EXPECT_TRUE(!r || r->Texto("").find("CODIGOMATERIAL") == std::string::npos &&
                              r->Texto("").find("MATERIALGENERAL") == std::string::npos)
            << r->Texto("");
    }
}

TEST(CompruebaKSE, CadaDanoSeRechazaConSuSitio) {
    // The program's tables, as every road that calculates reads them.
    const kse::CatalogoKSE catalogo = kse::LeeCatalogoKSE(TABLAS_PROGRAMA "/");
    for (const pruebas_kse::Dano& d : pruebas_kse::Danos()) {
        SCOPED_TRACE(d.que);
        std::string t = SinRetornos(Lee(fs::path(CARPETA_EJEMPLOS) / d.ejemplo));
        const size_t p = d.aplica(t);
        ASSERT_NE(p, std::string::npos) << "el daño no se pudo hacer";
        const auto r = kse::CompruebaKSE(t, {.catalogo = &catalogo});
        ASSERT_TRUE(r) << "se aceptó";
        const std::string m = r->Texto("/obra/nave.kse");
        EXPECT_NE(m.find("/obra/nave.kse"), std::string::npos) << m;
        EXPECT_NE(m.find(d.fragmento), std::string::npos) << m;
        if (d.sitio != pruebas_kse::Sitio::Ninguno) {
            const size_t linea = pruebas_kse::LineaEsperada(d, t, p);
            EXPECT_EQ(r->linea, linea) << m;
            EXPECT_NE(m.find("línea " + std::to_string(linea)), std::string::npos) << m;
        }
    }
}

// Older files: the keys they lack keep the defaults, the older key of the
// calculation method stands in for the newer, the older footing and bar keys pass.
TEST(CompruebaKSE, LoQueLosFicherosAntiguosTraenSeLee) {
    struct Caso {
        const char* que;
        std::function<size_t(std::string&)> aplica;
    };
    const Caso casos[] = {
        {"SEGUNDOORDEN en lugar de MODOCALCULO", pruebas_kse::Cambia("   MODOCALCULO, 1\n", "   SEGUNDOORDEN, 1\n")},
        {"sin N0 ni N1", [](std::string& t) {
             pruebas_kse::Quita("VARIABLE", "N0")(t);
             return pruebas_kse::Quita("VARIABLE", "N1")(t);
         }},
        {"nave con MATERIAL", pruebas_kse::Cambia("   PESOMATERIALCUBIERTA,1.49999997E-002\n", "   MATERIAL,0.015\n")},
        {"barra con PFLECHA y PUFIN", pruebas_kse::Cambia("   ANULA,0\n", "   ANULA,0\n   PFLECHA,250\n   PUFIN,0\n")},
        // Hall data without purlins need neither (those with purlins are in the table of damages).
        {"sin correas, sin ZONANIEVE ni GRADOASPEREZA", [](std::string& t) {
             pruebas_kse::Pon("DATOS DE LA NAVE", "TIPOSECCION", "0")(t);
             pruebas_kse::Pon("DATOS DE LA NAVE", "VANOS", "0")(t);
             pruebas_kse::Quita("DATOS DE LA NAVE", "ZONANIEVE")(t);
             return pruebas_kse::Quita("DATOS DE LA NAVE", "GRADOASPEREZA")(t);
         }},
        {"zonas eólicas antiguas y letras en minúscula", [](std::string& t) {
             pruebas_kse::Pon("DATOS DE LA NAVE", "ZONAEOLICA", "x")(t);
             pruebas_kse::Pon("DATOS DE LA NAVE", "GRADOASPEREZA", "4")(t);
             return pruebas_kse::Pon("DATOS DE LA NAVE", "HUECOS", "muchos")(t);
         }},
        {"situación sin dar", pruebas_kse::Pon("DATOS DE LA NAVE", "SITUACION", "")},
        // Only a file a writer of the suite signed must hold the record that writer ends with.
        {"escrito a mano sin datos climáticos", [](std::string& t) {
             pruebas_kse::Cambia("PROGRAMA,Lignova 2008 Rev.1\n", "")(t);
             return pruebas_kse::CortaTras("DATOS DE LA NAVE", 1)(t);
         }},
        {"de otro programa sin datos climáticos", [](std::string& t) {
             pruebas_kse::Cambia("PROGRAMA,Lignova 2008 Rev.1\n", "PROGRAMA,Ferrisca\n")(t);
             return pruebas_kse::CortaTras("ZAPATA", 1)(t);
         }},
        {"calculado, terminado en su viga carril", [](std::string& t) {
             pruebas_kse::Cambia("PROGRAMA,Lignova 2008 Rev.1\n", "PROGRAMA,Lignova 2003\n")(t);
             pruebas_kse::CortaTras("DATOS DE LA NAVE", 1)(t);
             t += "VIGACARRIL\n   NUMERO, 0 \nFIN";
             return size_t{0};
         }},
        {"líneas en blanco y FIN suelto", pruebas_kse::Cambia("BARRA\n", "\nFIN\n\nBARRA\n")},
        {"Y24 dos veces", pruebas_kse::Cambia("   Y24, 1\n", "   Y24, 0\n   Y24, 1\n")},
        {"clave en minúsculas de un nudo", pruebas_kse::Cambia("   NUMERO,0\n   X,0\n", "   numero,0\n   X,0\n")},
        {"clave de un nudo con mayúsculas y minúsculas mezcladas",
         pruebas_kse::Cambia("   NUMERO,0\n   X,0\n", "   NuMerO,0\n   x,0\n")},
        {"código de articulación espacial", pruebas_kse::Pon("BARRA", "ARTICULACION", "110011")},
        // What another form of the format says, and what lies at the edge of a rule.
        {"carga puntual al 50 %", pruebas_kse::Y({pruebas_kse::Pon("CARGA", "TIPO", "1"),
                                                 pruebas_kse::Pon("CARGA", "PORCENTAJEDISTANCIA", "1"),
                                                 pruebas_kse::Pon("CARGA", "DISTANCIA", "50")})},
        {"carga puntual al final de la barra", pruebas_kse::Y({pruebas_kse::Pon("CARGA", "TIPO", "1"),
                                                              pruebas_kse::Pon("CARGA", "DISTANCIA", "10.1118746")})},
        {"carga parcial de toda la barra en tanto por ciento",
         pruebas_kse::Y({pruebas_kse::Pon("CARGA", "TIPO", "2"), pruebas_kse::Pon("CARGA", "PORCENTAJELAP", "-1"),
                         pruebas_kse::Pon("CARGA", "LAP", "100")})},
        {"carga por componentes", pruebas_kse::Cambia("   INTENSIDAD,1.80000007E-001\n   ANGULO,9.00000000E+001\n",
                                                      "   CX,0\n   CY,-0.18\n")},
        {"viga carril número 2 en sus pilares",
         pruebas_kse::Cambia("ACCIONESCLIMATICAS\n", "VIGACARRIL\n   NUMERO,2\n   EXISTE,1\n   LUZ,18\n   PILARI,0\n"
                                                     "   DISTANCIAI,6\n   PILARJ,3\n   DISTANCIAJ,0\nFIN\nACCIONESCLIMATICAS\n")},
        {"combinación numerada 40", pruebas_kse::Cambia("   COMBINACION,7\n", "   COMBINACION,40\n")},
        {"nave dentro de la tolerancia", [](std::string& t) {
             pruebas_kse::Pon("DATOS DE LA NAVE", "ANGULOFALDONES", "8.9")(t);
             return pruebas_kse::Pon("DATOS DE LA NAVE", "LUZ", "20.3")(t);
         }},
        // A column out of plumb by 1 mm in 6 m is still the hall's column: its eaves stay 6 m high.
        {"pilar izquierdo desplomado 1 mm hacia dentro", pruebas_kse::Cambia("   NUMERO,1\n   X,0\n", "   NUMERO,1\n   X,0.001\n")},
        {"pilar izquierdo desplomado 1 mm hacia fuera", pruebas_kse::Cambia("   NUMERO,1\n   X,0\n", "   NUMERO,1\n   X,-0.001\n")},
        {"base del pilar izquierdo movida 1 mm", pruebas_kse::Cambia("   NUMERO,0\n   X,0\n", "   NUMERO,0\n   X,-0.001\n")},
        {"pilar derecho desplomado 1 mm", pruebas_kse::Cambia("   NUMERO,3\n   X,2.00000000E+001\n",
                                                             "   NUMERO,3\n   X,20.001\n")},
        {"sin nave: sus datos a 0", [](std::string& t) {
             for (const char* k : {"TIPOSECCION", "VANOS", "ALTURACUMBRERA", "ANGULOFALDONES", "ALTURAPAREDES", "LUZ"})
                 pruebas_kse::Pon("DATOS DE LA NAVE", k, "0")(t);
             return size_t{0};
         }},
        {"pandeo que elige el programa", pruebas_kse::Cambia("   PEX,1.54999995E+000\n", "   ELIGEPANDEOZ,1\n   PEX,0\n")},
        {"barra anulada sobre otra", [](std::string& t) {
             pruebas_kse::Cambia("   N0, 4\n", "   N0, 5\n")(t);
             return pruebas_kse::Cambia("HIPOTESISCARGA\n", "BARRA\n   NUMERO,4\n   MENOR,1\n   MAYOR,0\n   ANULA,1\n"
                                                            "   TIPO,12\n   TAMANO,10\nFIN\nHIPOTESISCARGA\n")(t);
         }},
        {"temperatura nula en un caso que no hay",
         pruebas_kse::Cambia("ZAPATA\n", "TEMPERATURA\n   GRADOS,0\n   HIPOTESIS,9\nFIN\nZAPATA\n")},
    };
    for (const Caso& c : casos) {
        std::string t = kNave;
        ASSERT_NE(c.aplica(t), std::string::npos) << c.que;
        const auto r = kse::CompruebaKSE(t);
        EXPECT_FALSE(r) << c.que << ": " << (r ? r->Texto("f") : "");
    }
}

// A spatial support code of six digits reads as written, whatever its leading
// zeros: 000111 holds the rotations only, and so does the engine's " 000111 ".
TEST(CompruebaKSE, UnCodigoEspacialDeSeisCifrasSeLee) {
    const std::string edificio = SinRetornos(Lee(fs::path(CARPETA_EJEMPLOS) / "edificio_3d.kse"));
    for (const char* codigo : {"000111", " 000111 ", "111000", "1000", "0"}) {
        std::string t = edificio;
        ASSERT_NE(pruebas_kse::Pon("NUDO", "TIPOCOACCION", codigo)(t), std::string::npos);
        const auto r = kse::CompruebaKSE(t);
        EXPECT_FALSE(r) << codigo << ": " << (r ? r->Texto("f") : "");
    }
}

// A record whose keys go in any case still tells them apart by every letter:
// a key one letter off another of its length, or a prefix of one, is unknown.
TEST(CompruebaKSE, UnaClaveSinCasoSeReconocePorTodasSusLetras) {
    struct Caso {
        const char* linea;
        const char* fragmento;
    } casos[] = {
        {"   NUMERA,0\n", "registro NUDO, clave NUMERA: el programa no conoce esta clave"},
        {"   nUMERa,0\n", "registro NUDO, clave nUMERa: el programa no conoce esta clave"},
        {"   NUMER,0\n", "registro NUDO, clave NUMER: el programa no conoce esta clave"},
        {"   NUMEROS,0\n", "registro NUDO, clave NUMEROS: el programa no conoce esta clave"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        std::string t = kNave;
        ASSERT_NE(pruebas_kse::Cambia("   NUMERO,0\n   X,0\n", std::string(c.linea) + "   X,0\n")(t), std::string::npos);
        const auto r = kse::CompruebaKSE(t);
        ASSERT_TRUE(r);
        EXPECT_NE(r->Texto("f").find(c.fragmento), std::string::npos) << r->Texto("f");
    }
}

// A record's key is first tried as the rule of the key at its place in the
// record before: a record whose keys go in another order, or whose key there
// differs by a letter or by its case, is checked as if alone.
TEST(CompruebaKSE, CadaClaveEsLaSuyaAunqueCambieElOrden) {
    struct Caso {
        const char* de;
        const char* a;
        const char* fragmento;  // empty: accepted
    } casos[] = {
        {"   NUMERO,1\n   MENOR,1\n   MAYOR,2\n", "   NUMERO,1\n   MAYOR,2\n   MENOR,1\n", ""},
        {"   NUMERO,1\n   MENOR,1\n   MAYOR,2\n", "   NUMERO,1\n   MAYOR,2\n   MAYOR,1\n",
         "registro BARRA, clave MAYOR: está repetida"},
        {"   NUMERO,1\n   MENOR,1\n   MAYOR,2\n", "   NUMERO,1\n   MENOS,1\n   MAYOR,2\n",
         "registro BARRA, clave MENOS: el programa no conoce esta clave"},
        {"   NUMERO,1\n   MENOR,1\n   MAYOR,2\n", "   NUMERO,1\n   MAYOR,2\n   MENOR,x\n",
         "registro BARRA, clave MENOR: el valor \"x\" no es un número"},
        {"   NUMERO,1\n   MENOR,1\n   MAYOR,2\n", "   NUMERO,1\n   MAYOR,1\n   MENOR,1\n",
         "la barra 1 empieza y termina en el nudo 1"},
        {"NUDO\n   NUMERO,1\n   X,", "NUDO\n   numero,1\n   X,", ""},
        {"NUDO\n   NUMERO,1\n   X,", "NUDO\n   NUMERA,1\n   X,", "registro NUDO, clave NUMERA: el programa no conoce"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.a);
        std::string t = kNave;
        ASSERT_NE(pruebas_kse::Cambia(c.de, c.a)(t), std::string::npos);
        const auto r = kse::CompruebaKSE(t);
        if (*c.fragmento == '\0') {
            EXPECT_FALSE(r) << (r ? r->Texto("f") : "");
        } else {
            ASSERT_TRUE(r);
            EXPECT_NE(r->Texto("f").find(c.fragmento), std::string::npos) << r->Texto("f");
        }
    }
}

// TAMANO picks a size of a table: a timber rectangle of its own (TIPO 0, ANCHO
// and CANTO) does without it; a bar that takes its section from a table does not.
TEST(CompruebaKSE, TamanoSoloDondeLaSeccionSaleDeUnaTabla) {
    const std::string madera = SinRetornos(Lee(fs::path(CARPETA_EJEMPLOS) / "portico_madera.kse"));
    struct Caso {
        const char* que;
        std::vector<std::function<size_t(std::string&)>> cambios;
        bool aceptado;
    };
    const Caso casos[] = {
        {"rectángulo ANCHO x CANTO sin TAMANO", {pruebas_kse::Quita("BARRA", "TAMANO")}, true},
        {"rectángulo con TIPO de tabla y sin TAMANO",
         {pruebas_kse::Quita("BARRA", "TAMANO"), pruebas_kse::Pon("BARRA", "TIPO", "3")}, false},
        {"TIPO 0 sin CANTO ni TAMANO",
         {pruebas_kse::Quita("BARRA", "TAMANO"), pruebas_kse::Quita("BARRA", "CANTO")}, false},
        {"TIPO 0 con CANTO 0 y sin TAMANO",
         {pruebas_kse::Quita("BARRA", "TAMANO"), pruebas_kse::Pon("BARRA", "CANTO", "0")}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        std::string t = madera;
        for (const auto& cambio : c.cambios) ASSERT_NE(cambio(t), std::string::npos);
        const auto r = kse::CompruebaKSE(t);
        if (c.aceptado) {
            EXPECT_FALSE(r) << (r ? r->Texto("f") : "");
        } else {
            ASSERT_TRUE(r);
            EXPECT_NE(r->Texto("f").find("registro BARRA: falta la clave TAMANO"), std::string::npos) << r->Texto("f");
        }
    }
}

// The engine's calculated model always ends with its runway record.
TEST(CompruebaKSE, UnModeloCalculadoSinSuUltimoRegistroEstaCortado) {
    std::string t = kNave;
    pruebas_kse::Cambia("PROGRAMA,Lignova 2008 Rev.1\n", "PROGRAMA,Lignova 2003\n")(t);
    pruebas_kse::CortaTras("DATOS DE LA NAVE", 1)(t);
    const auto r = kse::CompruebaKSE(t);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Texto("m.kse"),
              "El fichero m.kse está incompleto, quizá cortado: lo grabó Lignova 2003 (línea 4, registro TITULO, clave "
              "PROGRAMA), que siempre graba el registro VIGACARRIL tras las barras, las cargas, las combinaciones, las "
              "zapatas y los datos de la nave, y el fichero no lo tiene: le pueden faltar datos. Recupere el fichero "
              "entero o vuelva a grabar la estructura.");
    EXPECT_EQ(r->linea, 4u);
}

TEST(CompruebaKSE, LoQueNoEsUnaEstructura) {
    for (const std::string& t : {std::string(), std::string("hola\n"), std::string("REVISION,81\nTITULO\nFIN\n"),
                                std::string("\xFF\xFEN\0U\0", 6)}) {
        const auto r = kse::CompruebaKSE(t);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Texto("x.kse"), "x.kse no es un fichero de estructura.");
    }
    const auto r = kse::CompruebaKSE("REVISION,81\nNUDO\nNUMERO,0\nX,0\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Texto("x.kse"), "El fichero termina dentro del registro NUDO, línea 2, sin su FIN: x.kse.");
}

// The numbers a user wrote, and what only looks like one.
TEST(CompruebaKSE, NumerosEscritos) {
    for (const char* t : {"0", "-.5", "+1.25E+003", "7.D-2", "1e5", "250"}) EXPECT_TRUE(kse::LeeNumeroEscrito(t)) << t;
    for (const char* t : {"", ".", "1e", "0x0A", "infinity", "nan", "0,18", "1.2.3", " 1", "1 ", "+-5", "--5", "1D",
                          "1e5x", "1d5.0", "1e+", "e5", "+"})
        EXPECT_FALSE(kse::LeeNumeroEscrito(t)) << t;
    EXPECT_DOUBLE_EQ(*kse::LeeNumeroEscrito("7.D-2"), 0.07);
    // A "D" exponent in either case, after a sign of the number or not.
    for (const auto& [t, v] : {std::pair{"+1D2", 100.0}, {"-2.5d-1", -0.25}, {"3d+0", 3.0}, {"+.5E1", 5.0}})
        EXPECT_EQ(*kse::LeeNumeroEscrito(t), v) << t;
    EXPECT_TRUE(std::isinf(*kse::LeeNumeroEscrito("1e999")));
    // Past the range of a double: too large is out of every range; too small
    // is nearer to 0 than any number a file holds, and is 0.
    const struct {
        std::string escrito;
        double valor;
    } fuera[] = {
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"10000e-330", 0.0},
        {"0." + std::string(400, '0') + "1e+10", 0.0},
        {"-1e400", -HUGE_VAL},
        {"1" + std::string(400, '0') + "e-5", HUGE_VAL},
        {"0.1e310", HUGE_VAL},
    };
    for (const auto& f : fuera) {
        EXPECT_EQ(std::bit_cast<uint64_t>(*kse::LeeNumeroEscrito(f.escrito)), std::bit_cast<uint64_t>(f.valor))
            << f.escrito;
    }
    // The nearest double to what is written, bit for bit, at the limits of exact products.
    for (const char* t : {"0.1", "-0", "149.0781", "1e22", "1e23", "-1e-22", "1e-23", "9007199254740993",
                          "1234567890123456789", "12345678901234567890", "0.30000000000000004", "4.9e-324"}) {
        double esperado = 0;
        std::from_chars(t, t + std::strlen(t), esperado);
        EXPECT_EQ(std::bit_cast<uint64_t>(*kse::LeeNumeroEscrito(t)), std::bit_cast<uint64_t>(esperado)) << t;
    }
    EXPECT_EQ(*kse::LeeNumeroEscrito("+2.5"), 2.5);
}

// Code page 1252 text is never taken for UTF-8: a lone accented letter is not a sequence.
TEST(CompruebaKSE, Utf8SoloCuandoLoEs) {
    EXPECT_FALSE(kse::DetectaUtf8("p\xF3rtico"));
    EXPECT_FALSE(kse::DetectaUtf8("a\n\xC3"));
    EXPECT_FALSE(kse::DetectaUtf8("sin acentos"));
    const auto u = kse::DetectaUtf8("a\nb\np\xC3\xB3rtico");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->linea, 3u);
    EXPECT_FALSE(u->conMarca);
}

// Bar loads marked as the program's self weight: each named with its line and
// bar, the first ten of many; any other origin, a node load or a plain
// structure says nothing.
TEST(CompruebaKSE, LasCargasConLaMarcaDelPesoPropioSeNombran) {
    const auto carga = [](const std::string& barra, const std::string& procedencia) {
        return "CARGA\r\n   BARRA," + barra + "\r\n   INTENSIDAD,1\r\n   PROCEDENCIA," + procedencia + "\r\nFIN\r\n";
    };
    EXPECT_EQ(kse::AvisoCargasPesoPropio(kNave, "n.kse"), "");
    EXPECT_EQ(kse::AvisoCargasPesoPropio(carga("1", "1") + carga("2", "3") + carga("3", "20") +
                                             "CARGANUDO\r\n   PROCEDENCIA,2\r\nFIN\r\n",
                                         "n.kse"),
              "");
    const std::string dos = kse::AvisoCargasPesoPropio("TITULO\r\nFIN\r\n" + carga("4", "2.0") + carga("1", "1") +
                                                       carga("7", " 2 "),
                                                   "n.kse");
    EXPECT_TRUE(dos.starts_with("El fichero n.kse tiene 2 cargas en barra con PROCEDENCIA 2 (línea 3, barra 4; línea 13, "))
        << dos;
    EXPECT_NE(dos.find("barra 7), la marca del peso propio que el programa genera en cada cálculo: el cálculo no las "
                       "toma ni las lista."),
              std::string::npos)
        << dos;
    std::string muchas;
    for (int b = 0; b < 12; ++b) muchas += carga(std::to_string(b), "2");
    const std::string doce = kse::AvisoCargasPesoPropio(muchas, "n.kse");
    EXPECT_NE(doce.find("tiene 12 cargas"), std::string::npos);
    EXPECT_NE(doce.find("barra 9; …)"), std::string::npos) << doce;
    EXPECT_EQ(doce.find("barra 10"), std::string::npos);
}

// The 1 mm a bar needs, as the file check and the engine's own check say it.
TEST(CompruebaKSE, UnaBarraDeMenosDeUnMilimetro) {
    EXPECT_EQ(kse::BarraCorta(0.0001, "3", "4"),
              "mide 0.1 mm (del nudo 3 al 4), menos de 1 mm: sus nudos quedarían sin rigidez y el cálculo no "
              "podría resolverla. Una sus barras en un solo nudo o separe los nudos");
    EXPECT_NE(kse::BarraCorta(0, "3", "4"), "");
    EXPECT_NE(kse::BarraCorta(0.000999, "3", "4"), "");
    EXPECT_EQ(kse::BarraCorta(0.001, "3", "4"), "");
    EXPECT_EQ(kse::BarraCorta(-1, "3", "4"), "");  // a node missing: no length known
}

}  // namespace

// Every kind of record given twice: the lists are read as lists, and every
// other kind (in the table of damages too) is refused with the lines of both.
TEST(CompruebaKSE, CadaRegistroDosVeces) {
    for (const pruebas_kse::RegistroDosVeces& c : pruebas_kse::kRegistrosDosVeces) {
        SCOPED_TRACE(c.palabra);
        std::string t = kNave;
        const size_t segunda = pruebas_kse::LineaDe(t, pruebas_kse::DosVeces(c)(t));
        const auto r = kse::CompruebaKSE(t);
        if (c.lista) {
            EXPECT_FALSE(r) << r->Texto("");
            continue;
        }
        ASSERT_TRUE(r) << "se aceptó";
        const size_t primera = pruebas_kse::LineaDe(t, t.find("\n" + std::string(c.palabra) + "\n") + 1);
        const std::string m = r->Texto("/obra/nave.kse");
        EXPECT_EQ(r->linea, segunda) << m;
        EXPECT_NE(m.find("línea " + std::to_string(segunda)), std::string::npos) << m;
        EXPECT_NE(m.find("línea " + std::to_string(primera)), std::string::npos) << m;
    }
}
