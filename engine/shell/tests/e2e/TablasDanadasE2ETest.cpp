// Damaged tables beside a sound structure, through the real engine: a value of
// the materials library or of a section table outside what its key or column
// may hold is refused on every road with the file, the line, the key and the
// value, before any stage runs, and the user's file stays as it was. Causes
// that a later stage would report as another one (a mechanism, a support
// code, "Barra : 12", a routine's name and a code) are named for what they are.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::Salida;

std::string Utf8(const std::string& t) { return plataforma::AUtf8(t); }

// The 1-based line at which `p` stands in `texto`.
size_t LineaEn(const std::string& texto, size_t p) {
    return 1 + static_cast<size_t>(std::count(texto.begin(), texto.begin() + static_cast<std::ptrdiff_t>(p), '\n'));
}

// The value of the first line "clave,…" at or after `desde`, replaced by `valor`;
// gives the line it stands on.
size_t CambiaValor(std::string& texto, size_t desde, const std::string& clave, const std::string& valor) {
    const size_t p = texto.find("\n" + clave + ",", desde);
    EXPECT_NE(p, std::string::npos) << clave;
    if (p == std::string::npos) return 0;
    const size_t inicio = p + 2 + clave.size(), fin = texto.find('\r', inicio);
    texto.replace(inicio, fin - inicio, valor);
    return LineaEn(texto, p + 1);
}

// Field `campo` (from 1) of line `linea` (from 1) of a table file replaced by `valor`.
void CambiaCampo(std::string& texto, size_t linea, size_t campo, const std::string& valor) {
    size_t p = 0;
    for (size_t l = 1; l < linea; ++l) p = texto.find('\n', p) + 1;
    for (size_t c = 1; c < campo; ++c) p = texto.find(',', p) + 1;
    const size_t fin = std::min(texto.find(',', p), texto.find('\r', p));
    texto.replace(p, fin - p, valor);
}

// The roads of a plane structure and of a spatial one.
const std::vector<std::vector<std::string>> kPlanos = {{"/fichero"}, {"/valida"}, {"/carganorma"}};
const std::vector<std::vector<std::string>> kEspaciales = {{"/fichero", "/3D"}, {"/valida", "/3D"}};

class TablasDanadasE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        nave = pruebas::LeeBytes(fs::path(FUENTES_LIGNOVA) / "examples" / "nave_acero.kse");
    }
    fs::path Tablas(const char* nombre) const { return programa / "TABLAS" / nombre; }
    std::string Leida(const char* nombre) const { return pruebas::LeeBytes(Tablas(nombre)); }

    // `modelo` through each road: refused with `mensaje`, no stage run, the user's file as written.
    void RechazadoEnCadaCamino(const std::string& modelo, const std::vector<std::vector<std::string>>& caminos,
                               const std::string& mensaje) {
        RechazadoEnCadaCamino(modelo, caminos, std::vector<std::string>{mensaje});
    }
    // The same with a message holding every one of `partes`.
    void RechazadoEnCadaCamino(const std::string& modelo, const std::vector<std::vector<std::string>>& caminos,
                               const std::vector<std::string>& partes) {
        for (const std::vector<std::string>& camino : caminos) {
            SCOPED_TRACE(camino.front() + (camino.size() > 1 ? " " + camino[1] : std::string()));
            for (const char* listado : {"RESULTAD.20", "RESULT20.SIM"}) fs::remove(programa / listado);
            pruebas::EscribeBytes(Usuario("estructura.kse"), modelo);
            std::vector<std::string> argumentos{camino.front(), Usuario("estructura.kse").string()};
            argumentos.insert(argumentos.end(), camino.begin() + 1, camino.end());
            const Salida s = Lignova(argumentos);
            EXPECT_EQ(s.estado, 1) << s.Todo();
            for (const std::string& mensaje : partes)
                EXPECT_NE(s.errores.find(Utf8(mensaje)), std::string::npos) << s.errores << "\nse esperaba: " << Utf8(mensaje);
            EXPECT_FALSE(fs::exists(programa / "RESULTAD.20")) << s.Todo();
            EXPECT_EQ(pruebas::LeeBytes(Usuario("estructura.kse")), modelo);
            for (const auto& e : fs::directory_iterator(programa / "usuario"))
                EXPECT_EQ(e.path().filename(), "estructura.kse") << "entregado: " << e.path();
        }
    }

    std::string nave;
};

// The steel of the hall (code 6: its frame and its purlins) with a yield
// stress no steel has, and that of the spatial building (code 1) alike.
TEST_F(TablasDanadasE2E, UnValorDeLaBibliotecaDeMaterialesFueraDeSuReglaSeRechazaConSuSitio) {
    struct Caso {
        const char* valor;
        const char* motivo;
    };
    const Caso casos[] = {
        {"1e30", "está fuera de los límites admisibles (de 0 a 20000)"},
        {"-2750", "está fuera de los límites admisibles (de 0 a 20000)"},
        {"nan", "no es un número"},
        {"2750 kp", "no es un número"},
    };
    const std::string fichero = (programa / "TABLAS" / "MATERIAL.DAT").string();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.valor);
        PreparaTablas();
        std::string materiales = Leida("MATERIAL.DAT");
        const size_t linea = CambiaValor(materiales, materiales.find("\nCODIGO,6\r"), "LIMITEELASTICO", k.valor);
        pruebas::EscribeBytes(Tablas("MATERIAL.DAT"), materiales);
        RechazadoEnCadaCamino(nave, kPlanos,
                              "Dato no válido en el fichero " + fichero + ", línea " + std::to_string(linea) +
                                  ", registro MATERIAL, clave LIMITEELASTICO: el valor \"" + k.valor + "\" " + k.motivo +
                                  ". Corrija la biblioteca de materiales.");

        std::string acero = e2e::kAceroS275;
        const size_t enAcero = CambiaValor(acero, 0, "   LIMITEELASTICO", k.valor);
        PreparaTablas(acero);
        RechazadoEnCadaCamino(e2e::EdificioEspacial(0), kEspaciales,
                              "Dato no válido en el fichero " + fichero + ", línea " + std::to_string(enAcero) +
                                  ", registro MATERIAL, clave LIMITEELASTICO: el valor \"" + k.valor + "\" " + k.motivo +
                                  ". Corrija la biblioteca de materiales.");
    }
}

// A yield stress of 0 is one not given: the refusal names the steel and where
// it stands in its library, never "debe elegir un tipo de acero". The purlins'
// check (calculation and check alone) names the key's line, the frame's (code
// loads, which write the purlins' data afterwards) the entry's.
TEST_F(TablasDanadasE2E, UnAceroSinLimiteElasticoSeNombraConSuSitio) {
    PreparaTablas();
    std::string materiales = Leida("MATERIAL.DAT");
    const size_t entrada = LineaEn(materiales, materiales.find("\nCODIGO,6\r") + 1) - 1;
    const size_t linea = CambiaValor(materiales, materiales.find("\nCODIGO,6\r"), "LIMITEELASTICO", "0");
    pruebas::EscribeBytes(Tablas("MATERIAL.DAT"), materiales);
    const std::string biblioteca = " de la biblioteca de materiales " + Tablas("MATERIAL.DAT").string();
    RechazadoEnCadaCamino(nave, {{"/fichero"}, {"/valida"}},
                          "Datos de las correas: el acero de las correas, \"Acero S-275\" (código 6), tiene el límite "
                          "elástico (LIMITEELASTICO) 0 en la línea " + std::to_string(linea) + biblioteca +
                              ": un acero necesita su límite elástico mayor que 0.");
    RechazadoEnCadaCamino(nave, {{"/carganorma"}},
                          "El material de acero Acero S-275 de la barra 0 no tiene definido: límite elástico. Revíselo "
                          "(registro MATERIAL de la línea " + std::to_string(entrada) + biblioteca + ")");
}

// Section tables: a value outside its column, an empty file, a table without sizes.
TEST_F(TablasDanadasE2E, UnaTablaDePerfilesDanadaSeRechazaConSuSitio) {
    const std::string tabla = Tablas("TABLAF12").string(), extra = Tablas("TABLAE12").string();
    struct Caso {
        const char* nombre;
        std::function<void()> dana;
        std::string mensaje;
    };
    const Caso casos[] = {
        {"área negativa",
         [&] {
             std::string t = Leida("TABLAF12");
             CambiaCampo(t, 8, 2, "-28.5");
             pruebas::EscribeBytes(tabla, t);
         },
         "Dato no válido en el fichero " + tabla + ", línea 8, tamaño 6 (200), columna 2 (área): el valor "
         "\"-28.5\" está fuera de los límites admisibles (de 0 a 100000). Corrija la tabla de perfiles."},
        {"canto que no es un número",
         [&] {
             std::string t = Leida("TABLAF12");
             CambiaCampo(t, 3, 9, "1e999");
             pruebas::EscribeBytes(tabla, t);
         },
         "Dato no válido en el fichero " + tabla + ", línea 3, tamaño 1 (100), columna 9 (canto h): el valor "
         "\"1e999\" excede el rango de los números del programa. Corrija la tabla de perfiles."},
        {"clase de sección imposible",
         [&] {
             std::string t = Leida("TABLAE12");
             CambiaCampo(t, 2, 9, "12");
             pruebas::EscribeBytes(extra, t);
         },
         "Dato no válido en el fichero " + extra + ", línea 2, tamaño 0, columna 9 (clase en compresión): el valor "
         "\"12\" está fuera de los límites admisibles (de 0 a 9). Corrija la tabla de perfiles."},
        {"tabla vacía", [&] { pruebas::EscribeBytes(tabla, ""); },
         "La tabla de perfiles 12 (fichero " + tabla + ") está vacía: no tiene ni su línea de cabecera."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        PreparaTablas();
        k.dana();
        RechazadoEnCadaCamino(nave, kPlanos, k.mensaje);
        PreparaTablas(e2e::kAceroS275);
        k.dana();
        RechazadoEnCadaCamino(e2e::EdificioEspacial(0), kEspaciales, k.mensaje);
    }
}

TEST_F(TablasDanadasE2E, UnaTablaSinTamanosSeNombraPorLoQueEs) {
    PreparaTablas(e2e::kAceroS275);
    const std::string tabla = Leida("TABLAF12");
    pruebas::EscribeBytes(Tablas("TABLAF12"), tabla.substr(0, tabla.find('\n') + 1));
    const std::string mensaje = "La tabla de perfiles 12 (fichero " + Tablas("TABLAF12").string() +
                                "), que usa la barra 0, no tiene ningún tamaño. Complete la tabla o elija otra para la barra.";
    RechazadoEnCadaCamino(e2e::PorticoAcero("1"), {{"/fichero"}, {"/valida"}}, mensaje);
    RechazadoEnCadaCamino(e2e::EdificioEspacial(0), kEspaciales, mensaje);
}

// ---------------------------------------------------------------- causes named for what they are

std::string Cambia(std::string modelo, const std::string& de, const std::string& a) {
    const size_t p = modelo.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos) modelo.replace(p, de.size(), a);
    return modelo;
}

std::string TodasAnuladas(std::string modelo) {
    for (size_t p; (p = modelo.find("   ANULA,0\r\n")) != std::string::npos;) modelo.replace(p, 12, "   ANULA,1\r\n");
    return modelo;
}

// What the checks found: a bar shorter than 1 mm (the analysis would call
// the frame a mechanism), a footing on a node the structure lacks (its support
// code would be blamed), every bar annulled (the footing's pattern bar would).
TEST_F(TablasDanadasE2E, LaComprobacionDeDatosNombraLaCausaReal) {
    PreparaTablas(e2e::kAceroS275);
    std::string zapata = pruebas::LeeBytes(fs::path(FUENTES_LIGNOVA) / "examples" / "nave_acero.kse");
    zapata = Cambia(zapata, "ZAPATA\r\n   NUDO,0\r\n", "ZAPATA\r\n   NUDO,99\r\n");
    for (const char* m : {"   NUMERODETABLADEMATERIALGENERAL, 6\r\n", "   CODIGOMATERIAL,6\r\n", "   MATERIALCORREA,6\r\n"})
        for (size_t i; (i = zapata.find(m)) != std::string::npos;) zapata.replace(i + std::string(m).size() - 3, 1, "1");
    struct Caso {
        const char* nombre;
        std::string modelo;
        bool espacial;
        std::string mensaje;
    };
    const Caso casos[] = {
        {"barra de una décima de milímetro", Cambia(e2e::PorticoAcero("1"), "   X,6\r\n   Y,4\r\n", "   X,0.0001\r\n   Y,4\r\n"),
         false,
         "registro BARRA: la barra 1 mide 0.1 mm (del nudo 1 al 2), menos de 1 mm: sus nudos quedarían sin rigidez y el "
         "cálculo no podría resolverla. Una sus barras en un solo nudo o separe los nudos."},
        {"espacial: barra de una décima de milímetro",
         Cambia(e2e::EdificioEspacial(0), "   X,4\r\n   Y,3\r\n   Z,0\r\n", "   X,0.0001\r\n   Y,3\r\n   Z,0\r\n"), true,
         "registro BARRA: la barra 4 mide 0.1 mm (del nudo 4 al 5), menos de 1 mm: sus nudos quedarían sin rigidez y el "
         "cálculo no podría resolverla. Una sus barras en un solo nudo o separe los nudos."},
        {"zapata en un nudo que no hay", zapata, false,
         "La zapata del nudo 99 (registro ZAPATA) no es posible, ya que la estructura no tiene ese nudo: sus nudos van "
         "del 0 al 4. Revísela."},
        {"todas las barras anuladas", TodasAnuladas(e2e::PorticoAcero("1")), false,
         "Todas las barras de la estructura están anuladas (clave ANULA de cada registro BARRA): no queda ninguna que "
         "calcular. Revíselas."},
        {"espacial: todas las barras anuladas", TodasAnuladas(e2e::EdificioEspacial(0)), true,
         "Todas las barras de la estructura están anuladas (clave ANULA de cada registro BARRA): no queda ninguna que "
         "calcular. Revíselas."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        RechazadoEnCadaCamino(k.modelo, k.espacial ? kEspaciales : kPlanos, k.mensaje);
    }
}

// A full program folder: the log of the stage in course names its file and folder.
TEST_F(TablasDanadasE2E, UnaCarpetaDelProgramaLlenaSeNombra) {
    PreparaTablas(e2e::kAceroS275);
    // /dev/full answers every write with a full disk, as a full folder does.
    fs::create_symlink("/dev/full", programa / "Calculo.log");
    const std::string prog = programa.string() + "/";
    RechazadoEnCadaCamino(e2e::PorticoAcero("1"), {{"/fichero"}},
                          "No se ha podido grabar el fichero " + prog + "Calculo.log: el disco está lleno. Libere "
                          "espacio en la carpeta " + prog + " y vuelva a calcular.");
}

// ---------------------------------------------------------------- paths of any length

// A layout whose folders lie 300 bytes deep: the engine reads their paths
// whole on its first run, which writes the settings, and on the second, which
// reads what the first wrote.
TEST_F(TablasDanadasE2E, UnaCarpetaDeMasDe256BytesSirveEnCadaEjecucion) {
    fs::path hondo = carpeta;
    for (int i = 0; (hondo.string() + "/").size() < 300; ++i) hondo /= "carpeta_de_un_proyecto_con_nombre_largo_" + std::to_string(i);
    const fs::path largo = hondo / "programa";
    ASSERT_GE(largo.string().size() + 1, 300u);
    for (const char* sub : {"TABLAS", "TEMP", "PROYEC20", "usuario", "actual"}) fs::create_directories(largo / sub);
    fs::copy(fs::path(TABLAS_PROGRAMA), largo / "TABLAS", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    pruebas::EscribeBytes(largo / "TABLAS" / "MATERIAL.DAT", e2e::kAceroS275);
    pruebas_motor::GrabaDisposicionPrueba(largo.string() + "/", "20");
    const fs::path modelo = largo / "usuario" / "portico.kse";
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE("ejecución " + std::to_string(vez));
        pruebas::EscribeBytes(modelo, e2e::PorticoAcero("1"));
        fs::remove(largo / "RESULTAD.20");
        const Salida s = e2e::Ejecuta(LIGNOVA, {"/fichero", modelo.string()}, largo / "actual");
        EXPECT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM"));
        EXPECT_TRUE(fs::exists(largo / "RESULTAD.20")) << s.Todo();
        EXPECT_TRUE(pruebas::LeeBytes(fs::path(modelo).replace_extension(".RFI")).ends_with("FIN\r\n"));
        // The settings hold the whole path, as written.
        EXPECT_EQ(plataforma::AlmacenRegistro().LeeTexto("\\Software\\Ferrisca", "SUBPRO"), largo.string() + "/");
    }
}

}  // namespace
