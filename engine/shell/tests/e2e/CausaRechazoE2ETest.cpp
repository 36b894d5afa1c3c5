// A refusal says its real cause: a file-size limit as a write that failed,
// a name too long as the name, a section table that is not there with its
// folder on both roads, a temperature that a material without expansion
// could not carry. Each a Spanish message, a non-zero status and no result.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using e2e::Salida;

std::string Utf8(const std::string& t) { return plataforma::AUtf8(t); }

std::string Cambia(std::string modelo, const std::string& de, const std::string& a) {
    const size_t p = modelo.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos) modelo.replace(p, de.size(), a);
    return modelo;
}

class CausaRechazoE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(std::string(e2e::kAceroS275) + e2e::kMaderaGL24h);
    }
    // Nothing delivered beside the user's file `nombre`.
    void SoloElFichero(const std::string& nombre) {
        for (const auto& e : fs::directory_iterator(programa / "usuario"))
            EXPECT_EQ(e.path().filename(), nombre) << "entregado: " << e.path();
    }
};

// With a file-size limit the write that passes it would end the engine by a
// signal without a word: it fails and is said as a full disk is, with its file.
TEST_F(CausaRechazoE2E, UnLimiteDeTamanoDeFicheroSeDiceComoUnDiscoLleno) {
    pruebas::EscribeBytes(Usuario("portico.kse"), e2e::PorticoAcero("1"));
    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    rlimit limite = antes;
    limite.rlim_cur = 16 * 1024;  // less than the listings of the frame
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const Salida s = Lignova({"/fichero", Usuario("portico.kse").string()});
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &antes), 0);
    EXPECT_EQ(s.estado, 1) << s.Todo();
    EXPECT_NE(s.errores.find(Utf8("No se ha podido grabar el fichero ")), std::string::npos) << s.errores;
    EXPECT_NE(s.errores.find(Utf8("pasa del tamaño máximo que el sistema le deja grabar (límite de tamaño de fichero). "
                                  "Amplíe el límite de tamaño de fichero (ulimit -f)")),
              std::string::npos)
        << s.errores;
    SoloElFichero("portico.kse");
}

// A name that leaves no room for the results and scratch copies written beside
// it is told as a name, before anything is calculated; one byte shorter calculates.
TEST_F(CausaRechazoE2E, UnNombreDemasiadoLargoSeDiceQueEsElNombre) {
    for (const size_t largo : {size_t{248}, size_t{255}}) {
        SCOPED_TRACE(largo);
        fs::remove_all(programa / "usuario");
        fs::create_directories(programa / "usuario");
        const std::string nombre = std::string(largo - 4, 'p') + ".kse";
        pruebas::EscribeBytes(Usuario(nombre), e2e::PorticoAcero("1"));
        const Salida s = Lignova({"/fichero", Usuario(nombre).string()});
        EXPECT_EQ(s.estado, 1) << s.Todo();
        EXPECT_NE(s.errores.find(Utf8("El nombre del fichero " + Usuario(nombre).string() + " es demasiado largo: tiene " +
                                      std::to_string(largo) + " bytes, y en esta carpeta no puede pasar de 247")),
                  std::string::npos)
            << s.errores;
        EXPECT_EQ(s.errores.find("ruta es demasiado larga"), std::string::npos) << s.errores;
        EXPECT_FALSE(fs::exists(programa / "RESULTAD.20"));
        SoloElFichero(nombre);
    }
    fs::remove_all(programa / "usuario");
    fs::create_directories(programa / "usuario");
    const std::string nombre = std::string(243, 'p') + ".kse";
    pruebas::EscribeBytes(Usuario(nombre), e2e::PorticoAcero("1"));
    const Salida s = Lignova({"/fichero", Usuario(nombre).string()});
    EXPECT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << s.Todo();
    EXPECT_TRUE(fs::exists(Usuario(std::string(243, 'p') + ".RFI")));
}

// A section table that is not in the tables folder: the spatial road names the
// table and the folder, as the plane road does.
TEST_F(CausaRechazoE2E, UnaTablaQueNoEstaSeNombraConSuCarpetaEnAmbosCaminos) {
    const std::string carpeta = (programa / "TABLAS").string();
    struct Caso {
        const char* que;
        std::string modelo;
        std::vector<std::string> camino;
        const char* barra;
    };
    const Caso casos[] = {
        {"plano", Cambia(e2e::PorticoAcero("1"), "   TIPO,12\r\n", "   TIPO,77\r\n"), {"/fichero"}, "0"},
        {"espacial", Cambia(e2e::EdificioEspacial(0), "   TIPO,12\r\n", "   TIPO,77\r\n"), {"/fichero", "/3D"}, "0"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        pruebas::EscribeBytes(Usuario("portico.kse"), k.modelo);
        std::vector<std::string> argumentos{k.camino.front(), Usuario("portico.kse").string()};
        argumentos.insert(argumentos.end(), k.camino.begin() + 1, k.camino.end());
        const Salida s = Lignova(argumentos);
        EXPECT_EQ(s.estado, 1) << s.Todo();
        EXPECT_NE(s.errores.find(Utf8(std::string("No está la tabla de perfiles 77 que usa la barra ") + k.barra +
                                      " en la carpeta de tablas " + carpeta)),
                  std::string::npos)
            << s.errores;
        EXPECT_EQ(s.errores.find("NO EXISTE TABLA"), std::string::npos) << s.errores;
        SoloElFichero("portico.kse");
    }
}

// A uniform temperature acts through the bars' expansion: on a timber beam whose
// material has no expansion coefficient it would be listed and do nothing.
// The same change on the steel frame is calculated.
TEST_F(CausaRechazoE2E, UnaTemperaturaEnUnMaterialSinDilatacionSeRechaza) {
    const std::string temperatura = "TEMPERATURA\r\n   GRADOS,30\r\n   HIPOTESIS,1\r\nFIN\r\n";
    const Salida madera = Calcula("portico.kse", e2e::PorticoVigaMadera("2", "SSSSSSSSSSSSSSSNNN", temperatura));
    EXPECT_EQ(madera.estado, 1) << madera.Todo();
    EXPECT_NE(madera.errores.find(Utf8("La variación uniforme de temperatura (registro TEMPERATURA, 30 grados en la "
                                       "hipótesis 1) no tendría efecto en la barra 1: su material Madera GL24h tiene "
                                       "coeficiente de dilatación 0")),
              std::string::npos)
        << madera.errores;
    SoloElFichero("portico.kse");
    const Salida acero = Calcula("portico.kse", e2e::PorticoAcero("1", "SSSSSSSSSSSSSSSNNN", temperatura));
    EXPECT_TRUE(e2e::TerminaOParaEn(acero, "MEDIPORM")) << acero.Todo();
}

}  // namespace
