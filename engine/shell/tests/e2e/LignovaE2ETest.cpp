// The real engine from the build's bin folder, with the library beside it, on
// a project folder and registry store of the test's own.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::Ejecuta;
using e2e::Salida;

class LignovaE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        // A UTF-8 file name, as the file system holds it.
        modelo = programa / "usuario" / fs::path(u8"Nave Ñ.kse");
        pruebas::EscribeBytes(modelo, kModeloMinimo);
    }

    // The least that is a structure file: its general data.
    static constexpr char kModeloMinimo[] = "REVISION, 81\r\nVARIABLE\r\n   N0,0\r\n   MODOCALCULO,0\r\nFIN\r\n";
    fs::path modelo;
};

const std::string kLogInicio = plataforma::AUtf8(
    "Iniciando la ejecución\r\nLeyendo configuración 1\r\nMostrando pantalla\r\nConfigurando menú\r\n"
    "Leyendo fichero de directorios\r\nAsignando fichero de ayuda\r\nAsignando Unidades\r\nAbriendo ficheros 2\r\n");

// The start log goes to the program folder, not the current one.
std::string Log(const fs::path& carpeta) { return plataforma::AUtf8(pruebas::LeeBytes(carpeta / "FERRISCA.LOG")); }

TEST_F(LignovaE2E, ValidaYFicheroSinBibliotecaDeMaterialesTerminanConError) {
    // The data check reads the materials library first; the one in the tables
    // folder holds no material. (A missing one is filled from the installed tables.)
    pruebas::EscribeBytes(programa / "TABLAS" / "MATERIAL.DAT", "");
    const std::vector<std::string> casos[] = {
        {"/valida", modelo.string()},
        {"/fichero" + modelo.string(), "/SistemaUnidades=0"},
        {"/FICHERO", modelo.string(), "/3d"},
    };
    for (const auto& argumentos : casos) {
        const Salida s = Lignova(argumentos);
        EXPECT_EQ(s.estado, 1) << s.errores;
        // The switches are words of any case: "/3d" asks for the spatial road, which
        // refuses this plane frame before the materials are read.
        const std::string esperado = argumentos.back() == "/3d"
                                         ? "se ha pedido el cálculo de una estructura espacial (/3D)"
                                         : "Error en la lectura de la tabla de materiales. Fichero :";
        EXPECT_NE(s.errores.find(plataforma::AUtf8(esperado)), std::string::npos) << s.errores;
        EXPECT_EQ(Log(programa), kLogInicio);
        EXPECT_FALSE(fs::exists(programa / "actual" / "FERRISCA.LOG"));  // never in the current folder
    }
    // The model is the user's file: untouched.
    EXPECT_EQ(pruebas::LeeBytes(modelo), kModeloMinimo);
}

TEST_F(LignovaE2E, FicheroInexistenteSeAvisaYTerminaConError) {
    const std::string falta = (programa / "usuario" / "no hay.kse").string();
    pruebas::EscribeBytes(programa / "PROYEC20" / "DATOS1.20", "x");
    Salida s = Lignova({"/fichero" + falta});
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.errores.find("Fichero " + falta + " no existente\n"), std::string::npos) << s.errores;
    s = Lignova({"/valida", falta});
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.errores.find("Fichero " + falta + " no existente \n"), std::string::npos) << s.errores;
    // No work file of project 20 was deleted.
    EXPECT_TRUE(fs::exists(programa / "PROYEC20" / "DATOS1.20"));
}

TEST_F(LignovaE2E, SinCaminoEscribeElLogYMuestraElUso) {
    for (const std::vector<std::string>& argumentos : {std::vector<std::string>{}, {"/3D", "/SistemaUnidades=0"}}) {
        const Salida s = Lignova(argumentos);
        EXPECT_EQ(s.estado, 1) << s.errores;
        EXPECT_TRUE(s.errores.starts_with("Uso: lignova /fichero ruta/estructura.kse [/3D]")) << s.errores;
        EXPECT_EQ(std::count(s.errores.begin(), s.errores.end(), '\n'), 1) << s.errores;
        EXPECT_EQ(Log(programa), kLogInicio);
        EXPECT_FALSE(fs::exists(programa / "actual" / "FERRISCA.LOG"));  // never in the current folder
    }
}

// --help names every road and switch the command line takes and the exit
// statuses the engine ends with, one per line.
TEST_F(LignovaE2E, AyudaNombraCadaCaminoYLosEstadosDeSalida) {
    const Salida s = Lignova({"--help"});
    EXPECT_EQ(s.estado, 0) << s.errores;
    for (const char* palabra : {"/fichero ", "/valida ", "/carganorma ", "/plantacubierta ", "/plantacimentacion ",
                                "/entradagrafica ", "/3D ", "/SistemaUnidades=N ", "/INTERNET ", "/VL ", "DISPLAY"})
        EXPECT_NE(s.salida.find(palabra), std::string::npos) << palabra << "\n" << s.salida;
    EXPECT_EQ(s.salida.find("/alzado"), std::string::npos) << s.salida;
    const std::string estados = s.salida.substr(std::min(s.salida.find("Estado de salida:"), s.salida.size()));
    for (const char* estado : {"\n  0  ", "\n  1  ", "\n  3  "})
        EXPECT_NE(estados.find(estado), std::string::npos) << s.salida;
}

TEST_F(LignovaE2E, NoCargaBibliotecasDeLaCarpetaDesdeLaQueSeArranca) {
    // A folder the user works in may hold anything: the loader looks for the
    // C++ runtime beside the program and in the system, never there.
    for (const char* nombre : {"libstdc++.so.6", "libgcc_s.so.1"})
        fs::copy_file(FERRISCA_DLL8_REVISION64, programa / "actual" / nombre);
    const Salida s = Lignova({});
    EXPECT_EQ(s.estado, 1) << s.errores;
    EXPECT_TRUE(s.errores.starts_with("Uso: lignova /fichero")) << s.errores;
}

// Two builds share one settings store: an engine working in a program folder
// that holds another engine (another build's) says so, naming both folders and
// the settings; a program folder without an engine is the user's own choice.
TEST_F(LignovaE2E, UnMotorQueTrabajaEnLaCarpetaDeOtroLoDice) {
    for (const bool otro : {false, true}) {
        if (otro) pruebas::EscribeBytes(programa / "lignova", "otro motor");
        const Salida s = Lignova({"/valida", modelo.string()});
        const size_t aviso = s.errores.find(plataforma::AUtf8("Aviso: este motor está en "));
        if (!otro) {
            EXPECT_EQ(aviso, std::string::npos) << s.errores;
            continue;
        }
        ASSERT_NE(aviso, std::string::npos) << s.errores;
        const std::string linea = s.errores.substr(aviso, s.errores.find('\n', aviso) - aviso);
        EXPECT_NE(linea.find(fs::weakly_canonical(fs::path(LIGNOVA).parent_path()).string() + ","), std::string::npos) << linea;
        EXPECT_NE(linea.find(fs::weakly_canonical(programa).string()), std::string::npos) << linea;
        EXPECT_NE(linea.find("FERRISCA_REGISTRO"), std::string::npos) << linea;
    }
}

TEST_F(LignovaE2E, RechazaUnaLibreriaDeRevision64) {
    const fs::path copia = carpeta / "viejo";
    fs::create_directories(copia);
    fs::copy_file(LIGNOVA, copia / "lignova");
    fs::copy_file(FERRISCA_DLL8_REVISION64, copia / "libferriscadll8.so");
    const Salida s = Ejecuta(copia / "lignova", {"/fichero" + modelo.string()}, copia);
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.errores.find(plataforma::AUtf8("Versión incorrecta de la librería DLL, necesita actualizarla a la "
                                               "revisión 65")),
              std::string::npos)
        << s.errores;
    EXPECT_FALSE(fs::exists(copia / "FERRISCA.LOG"));
}

TEST_F(LignovaE2E, SinLibreriaTerminaConError) {
    const fs::path copia = carpeta / "sola";
    fs::create_directories(copia);
    fs::copy_file(LIGNOVA, copia / "lignova");
    const Salida s = Ejecuta(copia / "lignova", {"/valida", modelo.string()}, copia);
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.errores.find("libferriscadll8.so"), std::string::npos) << s.errores;
}

TEST_F(LignovaE2E, DisposicionDeCarpetasInvalidaDetieneElMotor) {
    struct Caso {
        const char* valor;
        const char* texto;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"SUBTAB", "", "Falta el valor SUBTAB"},
        {"SUBNUM", "PROYEC", "no es una ruta absoluta"},
    };
    for (const Caso& c : casos) {
        GrabaDisposicion();
        plataforma::AlmacenRegistro().EscribeTexto("\\Software\\Ferrisca", c.valor, c.texto);
        const Salida s = Lignova({"/valida", modelo.string()});
        EXPECT_EQ(s.estado, 1) << c.valor;
        EXPECT_NE(s.errores.find(c.mensaje), std::string::npos) << s.errores;
    }
    // A missing project folder is refused as well.
    GrabaDisposicion();
    fs::remove_all(programa / "PROYEC20");
    const Salida s = Lignova({"/fichero", modelo.string()});
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.errores.find("No existe la carpeta del proyecto"), std::string::npos) << s.errores;
}

TEST_F(LignovaE2E, UnFalloSeInformaYSeAnadeAFerriscaErr) {
    // The listing cannot read its output settings: a folder stands where TRAZEL2.CFG goes.
    PreparaTablas(e2e::kAceroS275);
    fs::remove(programa / "TABLAS" / "TRAZEL2.CFG");
    fs::create_directory(programa / "TABLAS" / "TRAZEL2.CFG");
    pruebas::EscribeBytes(modelo, e2e::PorticoAcero("1"));
    pruebas::EscribeBytes(programa / "FERRISCA.ERR", "anterior\r\n");
    const Salida s = Lignova({"/fichero", modelo.string()});
    EXPECT_EQ(s.estado, 1);
    const std::string informe = "Programa : Inicio Módulo LetrazelCFG . Error : 75 (Error de acceso al fichero)";
    EXPECT_NE(s.errores.find(plataforma::AUtf8(informe)), std::string::npos) << s.errores;
    const std::string err = pruebas::LeeBytes(programa / "FERRISCA.ERR");
    ASSERT_TRUE(err.starts_with("anterior\r\nFecha=")) << err;
    // "Fecha=mm-dd-aaaa", then the report.
    EXPECT_EQ(err.size(), std::string("anterior\r\nFecha=01-02-2025\r\n").size() + informe.size() + 2);
    EXPECT_TRUE(err.ends_with("\r\n" + informe + "\r\n")) << err;
}

// A unit switch serves its run only: the output settings stored for the
// programs (TRAZEL2.CFG and the registry values) stay byte for byte.
TEST_F(LignovaE2E, ElSistemaDeUnidadesNoCambiaLosAjustesGuardados) {
    plataforma::AlmacenRegistro r;
    r.EscribeTexto("\\Software\\Ferrisca\\Configuraciones\\Textos", "Grande", "Courier");
    r.EscribeTexto("\\Software\\Ferrisca", "SalidaPorImpresora", "1");
    std::string cfg;
    for (int i = 0; i < 17; ++i) cfg += std::to_string(i) + "," + std::to_string(100 + i) + "\r\n";
    cfg += "\"x\",7\r\n1,0,3,0\r\n0\r\n2,4\r\n\"Arial\",16\r\n\"Arial\",12\r\n\"Arial\",8\r\n\"Symbol\"\r\n"
           "0,1\r\n1,0,0,0,0,0,0,0.5\r\n0\r\n1,2,3\r\n0\r\n1000\r\n4,5\r\n";
    pruebas::EscribeBytes(programa / "TABLAS" / "TRAZEL2.CFG", cfg);
    const Salida s = Lignova({"/valida", modelo.string(), "/SistemaUnidades=1", "/3D"});
    EXPECT_NE(s.estado, 0) << s.errores;  // no materials library: the check cannot run
    EXPECT_EQ(pruebas::LeeBytes(programa / "TABLAS" / "TRAZEL2.CFG"), cfg);
    EXPECT_FALSE(r.LeeTexto("\\Software\\Ferrisca", "SistemaUnidades"));
    EXPECT_EQ(r.LeeTexto("\\Software\\Ferrisca", "SalidaPorImpresora"), "1");
    EXPECT_EQ(r.LeeTexto("\\Software\\Ferrisca\\Configuraciones\\Textos", "Grande"), "Courier");
    EXPECT_FALSE(r.LeeTexto("\\Software\\Ferrisca\\Configuraciones\\Textos", "GrandeTamano"));
}

}  // namespace
