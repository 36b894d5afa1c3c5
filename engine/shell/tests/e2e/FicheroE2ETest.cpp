// The full-calculation road "/fichero" around its chain: the user's model
// copied into project 20 and imported, the import's log, the results of an
// earlier run kept out of this one, and what the road leaves beside the
// user's file: the calculated model, its results file and the listings,
// each replaced in one step, never half-written.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using e2e::Salida;

class FicheroE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(e2e::kAceroS275);
    }
    fs::path Proyecto(const char* nombre) const { return programa / "PROYEC20" / nombre; }
};

// An imperfection record with a key the reader does not know; its offsets are 0.
std::string ImperfeccionConClaveDesconocida() {
    e2e::ModeloKSE m;
    m.Bloque("IMPERFECCIONNUDO", {{"NUMERO", "0"}, {"X", "0"}, {"Y", "0"}, {"Z", "0"}, {"CLAVERARA", "7"}});
    return m.Texto();
}

TEST_F(FicheroE2E, ImportaElModeloEnElProyecto20) {
    const Salida s = Calcula("portico.kse", e2e::PorticoAcero("1"));
    // The work files of frame 20 come from the model.
    for (const char* f : {"DATOS20.kse", "DATOS1.20", "BARRAS.20", "NUDOS1.20", "CARGASNUDOS.20", "CARBA1.20",
                          "HIPOTE.20", "COMBI1.20"})
        EXPECT_TRUE(fs::exists(Proyecto(f))) << f << "\n" << Contenido();
    EXPECT_TRUE(fs::exists(programa / "RESULTAD.20")) << s.Todo();
}

// A key no reader knows would leave its value out of the structure: the
// import stops there and says where, instead of carrying on.
TEST_F(FicheroE2E, UnaClaveDesconocidaParaLaImportacionConSuSitio) {
    const std::string modelo = e2e::PorticoAcero("1", "SSSSSSSSSSSSSSSNNN", ImperfeccionConClaveDesconocida());
    const Salida s = Calcula("portico.kse", modelo);
    EXPECT_EQ(s.estado, 1) << s.Todo();
    size_t linea = 1;
    for (size_t i = 0; i < modelo.find("   CLAVERARA,7"); ++i) linea += modelo[i] == '\n';
    const std::string mensaje = "Dato no válido en el fichero " + Usuario("portico.kse").string() + ", línea " +
                                std::to_string(linea) + ", registro IMPERFECCIONNUDO, clave CLAVERARA: el programa "
                                                        "no conoce esta clave y su dato no se tendría en cuenta.";
    EXPECT_NE(s.errores.find(plataforma::AUtf8(mensaje)), std::string::npos) << s.errores;
    EXPECT_FALSE(fs::exists(programa / "RESULTAD.20")) << s.Todo();
    EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.kse")), modelo);
}

TEST_F(FicheroE2E, UnModeloSinClavesDesconocidasNoDejaErrorLog) {
    pruebas::EscribeBytes(programa / "Error.log", "de otra importación\r\n");
    const Salida s = Calcula("portico.kse", e2e::PorticoAcero("1"));
    EXPECT_FALSE(fs::exists(programa / "Error.log")) << s.Todo();
    EXPECT_EQ(s.errores.find(plataforma::AUtf8("errores de importación")), std::string::npos) << s.errores;
}

TEST_F(FicheroE2E, UnCalculoQueNoTerminaDejaElModeloDelUsuarioIntacto) {
    // The beam is timber and the hall has a crane runway whose girder steel
    // names row 2 of the materials library, the timber: the run goes through
    // the analysis, the listings, the member checks, base plates, footings and
    // purlins, and stops at the runway with a data error, midway through the road.
    const std::string madera = std::string(e2e::kAceroS275) +
                               "MATERIAL\r\n   DESCRIPCION,Madera\r\n   TIPOMATERIAL,2\r\n   CODIGO,2\r\n"
                               "   MODULOELASTICIDAD,116000\r\n   MODULOELASTICIDADCARACTERISTICO,94000\r\n"
                               "   RESISTENCIACARACTERISTICAFLEXION,240\r\n   RESISTENCIACARACTERISTICATRACCION,165\r\n"
                               "   RESISTENCIACARACTERISTICACOMPRESION,240\r\n   RESISTENCIACARACTERISTICACORTANTE,27\r\n"
                               "   DENSIDAD,0.38\r\n   TMA,1\r\nFIN\r\n";
    pruebas::EscribeBytes(programa / "TABLAS" / "MATERIAL.DAT", madera);
    const std::string modelo = e2e::PorticoVigaMadera("2", "SSSSSSSSSSSSSSSNNN", e2e::NaveConVigaCarril());
    pruebas::EscribeBytes(Usuario("portico.RFI"), "resultados anteriores\r\n");
    const Salida s = Calcula("portico.kse", modelo);
    EXPECT_EQ(s.estado, 1) << s.Todo();
    EXPECT_NE(s.errores.find("Datos de la viga carril: el material n"), std::string::npos) << s.Todo();
    EXPECT_NE(s.errores.find("no es un acero"), std::string::npos) << s.Todo();
    EXPECT_TRUE(fs::exists(programa / "RESULTAD.20")) << s.Todo();
    // Byte for byte the user's file, and nothing new beside it.
    EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.kse")), modelo);
    EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.RFI")), "resultados anteriores\r\n");
    size_t ficheros = 0;
    for (const auto& e : fs::directory_iterator(programa / "usuario")) {
        ++ficheros;
        EXPECT_TRUE(e.path().filename() == "portico.kse" || e.path().filename() == "portico.RFI") << e.path();
    }
    EXPECT_EQ(ficheros, 2u);
}

TEST_F(FicheroE2E, LosResultadosDeOtroCalculoNoLleganAlNuevo) {
    // What an earlier calculation of another structure left in the work folder.
    for (const char* f : {"SINGUTENSIONES", "DINAMICOD", "PANDEOD", "TENSIONES", "ESFUERZOS", "FLVIGCOM", "FCNL.TXT"})
        pruebas::EscribeBytes(programa / "TEMP" / f, " 77; 1; 2; 3\r\n");
    const Salida s = Calcula("portico.kse", e2e::PorticoAcero("1"));
    for (const char* f : {"SINGUTENSIONES", "DINAMICOD", "PANDEOD", "ESFUERZOS", "FLVIGCOM", "FCNL.TXT"})
        EXPECT_FALSE(fs::exists(programa / "TEMP" / f)) << f;
    EXPECT_EQ(Trabajo("TENSIONES").find(" 77;"), std::string::npos);

    ASSERT_EQ(s.estado, 0) << s.Todo();
    const std::string rfi = pruebas::LeeBytes(Usuario("portico.RFI"));
    EXPECT_EQ(rfi.find(" 77"), std::string::npos) << rfi;
    for (const char* registro : {"TENSIONSINGULARBARRA;", "FRECUENCIANATURALDINAMICO;", "COEFICIENTECRITICOPANDEO;"})
        EXPECT_EQ(rfi.find(registro), std::string::npos) << registro;
}

// Folder names are the system's bytes (UTF-8): "Pórtico" and "Cálculos" as
// a file manager shows them, not as code page 1252.
TEST_F(FicheroE2E, UnaCarpetaConAcentosCalculaYEntregaJuntoAlFichero) {
    const std::string carpeta = "P\xC3\xB3rtico/C\xC3\xA1lculos";
    fs::create_directories(programa / "usuario" / carpeta);
    const Salida s = Calcula(carpeta + "/nave.kse", e2e::PorticoAcero("1"));
    ASSERT_EQ(s.estado, 0) << s.Todo();
    const fs::path usuario = programa / "usuario" / carpeta;
    EXPECT_EQ(pruebas::LeeBytes(usuario / "nave.kse"), pruebas::LeeBytes(Proyecto("DATOS20.kse")));
    EXPECT_TRUE(pruebas::LeeBytes(usuario / "nave.RFI").ends_with("FIN\r\n"));
    EXPECT_GT(fs::file_size(usuario / "nave.sim"), 0u);
    // A refusal names the folder as the user knows it.
    const Salida mal = Calcula(carpeta + "/nave.kse", "texto cualquiera\r\n");
    EXPECT_EQ(mal.estado, 1) << mal.Todo();
    EXPECT_NE(mal.errores.find((usuario / "nave.kse").string() + " no es un fichero de estructura."), std::string::npos)
        << mal.errores;
}

TEST_F(FicheroE2E, UnCalculoCompletoDejaModeloResultadosYListadosJuntoAlFichero) {
    // A folder with a dot: the names beside the model change only its extension.
    fs::create_directories(programa / "usuario" / "obras.2024");
    const std::string nombre = "obras.2024/Nave.KSE";
    const Salida s = Calcula(nombre, e2e::PorticoAcero("1"));
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    const fs::path carpetaUsuario = programa / "usuario" / "obras.2024";
    // The calculated model replaces the user's file; the results file and the listings lie beside it.
    EXPECT_EQ(pruebas::LeeBytes(Usuario(nombre)), pruebas::LeeBytes(Proyecto("DATOS20.kse")));
    EXPECT_EQ(pruebas::LeeBytes(carpetaUsuario / "Nave.RFI"), pruebas::LeeBytes(Proyecto("DATOS20.RFI")));
    EXPECT_EQ(pruebas::LeeBytes(carpetaUsuario / "Nave.rtd"), pruebas::LeeBytes(programa / "RESULTAD.20"));
    EXPECT_EQ(pruebas::LeeBytes(carpetaUsuario / "Nave.sim"), pruebas::LeeBytes(programa / "RESULT20.SIM"));
    size_t ficheros = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(carpetaUsuario)) ++ficheros;
    EXPECT_EQ(ficheros, 4u);  // no temporary file stays
    const std::string rfi = pruebas::LeeBytes(carpetaUsuario / "Nave.RFI");
    EXPECT_TRUE(rfi.starts_with("\r\nRESULTADOS\r\nMODOCALCULO; 0 \r\n")) << rfi;
    EXPECT_TRUE(rfi.ends_with("FIN\r\n")) << rfi;
}

// The progress says what is being done, in Spanish; the stages' names stay in
// the calculation log for whoever looks into a run.
TEST_F(FicheroE2E, ElProgresoDiceQueSeHaceYNoElNombreDeLaEtapa) {
    const Salida s = Calcula("Nave.kse", e2e::PorticoAcero("1"));
    ASSERT_EQ(s.estado, 0) << s.Todo();
    for (const char* texto : {"Listado de datos", "Vectores de cargas", "Comprobaci\xC3\xB3n de barras"})
        EXPECT_NE(s.salida.find(texto), std::string::npos) << texto << "\n" << s.salida;
    for (const char* etapa : {"LISPORM1", "ESFPORM", "IMPRPORM", "MENU"})
        EXPECT_EQ(s.salida.find(etapa), std::string::npos) << etapa << "\n" << s.salida;
}

TEST_F(FicheroE2E, UnaEntregaQueNoPuedeEscribirUnFicheroNoReemplazaNinguno) {
    // A folder where the listing goes: the listing cannot take its place
    // beside the user's file, after the results file was copied beside its own.
    const std::string modelo = e2e::PorticoAcero("1");
    pruebas::EscribeBytes(Usuario("portico.RFI"), "resultados anteriores\r\n");
    fs::create_directories(Usuario("portico.sim"));
    pruebas::EscribeBytes(Usuario("portico.sim") / "dentro", "x");
    const Salida s = Calcula("portico.kse", modelo);
    EXPECT_NE(s.estado, 0) << s.Todo();
    EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.kse")), modelo);
    EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.RFI")), "resultados anteriores\r\n");
    EXPECT_FALSE(fs::exists(Usuario("portico.rtd")));
    // No scratch file of the delivery is left beside them.
    for (const auto& e : fs::directory_iterator(Usuario("")))
        EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
}

TEST_F(FicheroE2E, SinPersonaAnteLaPantallaNoEsperaAUnaCaja) {
    // Qt's offscreen platform counts as a display for the library, but nobody
    // can answer a box there: the message goes to the terminal and the run ends.
    const std::string falta = Usuario("no hay.kse").string();
    const Salida s = Lignova({"/fichero", falta}, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.errores.find("Fichero " + falta + " no existente"), std::string::npos) << s.errores;
}

TEST_F(FicheroE2E, UnCalculoSinVentanasNoCargaQt) {
    // The loader names every library it maps: the window part of the library,
    // and Qt with it, are for a run that shows a window.
    const fs::path f = Usuario("portico.kse");
    pruebas::EscribeBytes(f, e2e::PorticoAcero("1"));
    const Salida s = Lignova({"/fichero", f.string()}, {"QT_QPA_PLATFORM=offscreen", "LD_DEBUG=libs"});
    ASSERT_EQ(s.estado, 0) << s.Todo();
    EXPECT_NE(s.errores.find("libferriscadll8.so"), std::string::npos) << s.errores;
    EXPECT_EQ(s.errores.find("libferriscadll8_ventanas.so"), std::string::npos) << s.errores;
    EXPECT_EQ(s.errores.find("libQt6"), std::string::npos) << s.errores;
}

}  // namespace

namespace {

// A load in global axes on bar 9 of a frame of three bars, of the user's (1) or generated (2).
std::string CargaEnBarraInexistente(const char* procedencia) {
    e2e::ModeloKSE m;
    m.Bloque("CARGA", {{"BARRA", "9"}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", "3"}, {"ANGULO", "90"},
                       {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"}, {"PROCEDENCIA", procedencia}});
    return m.Texto();
}

}  // namespace

// A load on a bar the frame does not have is refused with its place, whoever
// made the load: never a failed read of the bar, never a load dropped.
TEST_F(FicheroE2E, CargaEnBarraInexistenteSeRechazaConSuSitio) {
    for (const char* procedencia : {"1", "2"}) {
        SCOPED_TRACE(procedencia);
        const std::string modelo = e2e::PorticoAcero("1", "SSSSSSSSSSSSSSSNNN", CargaEnBarraInexistente(procedencia));
        const Salida s = Calcula("portico.kse", modelo);
        EXPECT_EQ(s.estado, 1) << s.Todo();
        const size_t carga = modelo.find("   BARRA,9\r\n");
        ASSERT_NE(carga, std::string::npos);
        const std::string linea = std::to_string(1 + std::count(modelo.begin(), modelo.begin() + static_cast<std::ptrdiff_t>(carga), '\n'));
        EXPECT_NE(s.errores.find(plataforma::AUtf8("línea " + linea + ", registro CARGA, clave BARRA: la carga está en la "
                                                   "barra 9, que la estructura no tiene.")),
                  std::string::npos)
            << s.errores;
        EXPECT_EQ(s.errores.find("Error : 62"), std::string::npos) << s.errores;
        EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.kse")), modelo);
    }
}

// A spatial second-order run of a user's file without the copies the main
// program writes: the engine makes them from the file itself, and never
// calculates the first-order copy an earlier run left in the project.
TEST_F(FicheroE2E, SegundoOrdenEspacialSinCopiaDePrimerOrdenLaHaceElMotor) {
    std::string modelo = e2e::EdificioEspacial(0);
    const std::string modo = "MODOCALCULO,0";
    modelo.replace(modelo.find(modo), modo.size(), "MODOCALCULO,2");
    // Both kinds of combination, as the main program writes them: the second
    // order's after the first order's, the same.
    const std::string primera = "COMBINACIONHIPOTESIS\r\n";
    std::string segunda;
    size_t tras = 0;
    for (size_t p = 0; (p = modelo.find(primera, p)) != std::string::npos; p = tras) {
        tras = modelo.find("FIN\r\n", p) + 5;
        segunda += "COMBINACIONSEGUNDOORDEN\r\n" + modelo.substr(p + primera.size(), tras - p - primera.size());
    }
    ASSERT_FALSE(segunda.empty());
    modelo.insert(tras, segunda);
    pruebas::EscribeBytes(programa / "PROYEC20" / "DATOS19.kse", e2e::PorticoAcero("1"));  // another run's copy
    const fs::path f = Usuario("edificio.kse");
    pruebas::EscribeBytes(f, modelo);
    const Salida s = Lignova({"/fichero", f.string(), "/3D"});
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    const std::string copia = pruebas::LeeBytes(programa / "RESULTAD.19");
    EXPECT_NE(copia.find("Edificio espacial"), std::string::npos) << copia;
    EXPECT_EQ(copia.find("Portico de acero"), std::string::npos);
    EXPECT_TRUE(fs::exists(Usuario("edificio.RFI")));
    EXPECT_FALSE(fs::exists(Usuario("edificio.FFF")));
}
