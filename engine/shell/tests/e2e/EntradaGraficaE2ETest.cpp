// A frame drawn in a CAD program, left as ESTRU.DAT (the structure file's
// VARIABLE, NUDO, BARRA, CARGANUDO and CARGA sections, and the load cases and
// combinations the calculation asks for), calculated by the real
// engine through "/entradagrafica": the graphic input stage reads it into the
// work files, and the frame's data check and chain run to their end. Also the
// price switch CXZ of a structure file, which no calculation from a file obeys.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using e2e::Salida;

class EntradaGraficaE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(e2e::kAceroS275);
    }
    fs::path Proyecto(const char* nombre) const { return programa / "PROYEC20" / nombre; }
};

// The portal of the other end-to-end tests as a drawing leaves it: 2 t/m down
// on the 6 m beam and 0.5 t along +x at the left top, both in load case 1. A
// drawing carries no footing data: the footings are not designed (letter 13).
std::string Dibujo() {
    e2e::ModeloKSE m;
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", "3"}, {"N1", "4"}, {"CC6", "1"},
                          {"PESOPROPIO", "0"}, {"MODOCALCULO", "0"}, {"NUMERODETABLADEMATERIALGENERAL", "1"},
                          {"CLASEDESERVICIO", "1"}, {"ES4", "SSSSSSSSSSSSNSSNNN"}});
    e2e::NudosYBarrasPortico(m, "10");
    e2e::PermanenteYViento(m);
    m.Bloque("CARGANUDO", {{"NUDO", "1"}, {"HIPOTESIS", "0"}, {"CX", "0.5"}, {"CY", "0"}, {"CZ", "0"},
                           {"MOMENTOX", "0"}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    m.Bloque("CARGA", {{"BARRA", "1"}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", "2"}, {"ANGULO", "90"},
                       {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"}, {"PROCEDENCIA", "1"}});
    return m.Texto();
}

TEST_F(EntradaGraficaE2E, UnPorticoDibujadoSeCalculaHastaElFinal) {
    const fs::path dibujo = Usuario("ESTRU.DAT");
    pruebas::EscribeBytes(dibujo, Dibujo());
    const Salida s = Lignova({"/entradagrafica", dibujo.string()});
    ASSERT_TRUE(e2e::TerminaOParaEn(s, "MENU"));
    // While the drawing is read, the status window (on the terminal, its line) says to wait.
    EXPECT_NE(s.salida.find("Estado: Por favor espere ...\n"), std::string::npos) << s.Todo();
    // The drawing stays as it was; the calculated model, its results and the
    // listings go beside it under its name.
    EXPECT_EQ(pruebas::LeeBytes(dibujo), Dibujo());
    for (const char* f : {"ESTRU.kse", "ESTRU.RFI", "ESTRU.rtd", "ESTRU.sim"})
        EXPECT_TRUE(fs::exists(Usuario(f))) << f << "\n" << s.Todo();
    EXPECT_FALSE(fs::exists(programa / "TEMP" / "ESTRU.DAT"));  // the stage's copy goes
    // The stage wrote the bar lines of the drawing: five a bar, the beam of class 2.
    const std::string barpg = pruebas::LeeBytes(Proyecto("BARPG.20"));
    EXPECT_NE(barpg.find("1,1,2,0,0,12\r\n2,0,0,0,0\r\n"), std::string::npos) << barpg;
    // Load case 1 in equilibrium: 12 t down on the beam, 0.5 t along +x.
    const std::string listado = pruebas::LeeBytes(Usuario("ESTRU.rtd"));
    const auto a = e2e::Reaccion(listado, 0, 1), b = e2e::Reaccion(listado, 3, 1);
    ASSERT_TRUE(a && b) << listado.substr(0, 4000);
    EXPECT_NEAR((*a)[0] + (*b)[0], -0.5, 0.01);
    EXPECT_NEAR((*a)[1] + (*b)[1], 12.0, 0.01);
    // The calculated model is a structure file the main program reads back.
    const std::string modelo = pruebas::LeeBytes(Usuario("ESTRU.kse"));
    EXPECT_NE(modelo.find("BARRA\r\n"), std::string::npos);
    EXPECT_NE(modelo.find("\nINTENSIDAD,2"), std::string::npos) << modelo.substr(0, 2000);
}

TEST_F(EntradaGraficaE2E, UnDibujoSinBarrasOInexistenteTerminaConError) {
    const fs::path vacio = Usuario("VACIO.DAT");
    pruebas::EscribeBytes(vacio, "VARIABLE\r\n   VERSION,1\r\n   ESTRUCTURAESPACIAL,0\r\nFIN\r\n");
    Salida s = Lignova({"/entradagrafica", vacio.string()});
    EXPECT_EQ(s.estado, 1) << s.Todo();
    EXPECT_NE(s.errores.find(plataforma::AUtf8("El dibujo no contiene ningún nudo o ninguna barra que calcular.")),
              std::string::npos)
        << s.errores;
    EXPECT_FALSE(fs::exists(Usuario("VACIO.kse")));
    const std::string falta = Usuario("NOHAY.DAT").string();
    s = Lignova({"/entradagrafica", falta});
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.errores.find("Fichero " + falta + " no existente\n"), std::string::npos) << s.errores;
}

// CXZ 2 belongs to a run over a row of frames that prices alternatives: from a
// structure file it reads as 1, so the measurements are listed as in any
// calculation and no price table is written.
TEST_F(EntradaGraficaE2E, ElConmutadorDePreciosDeUnFicheroNoCambiaElCalculo) {
    std::string modelo = e2e::PorticoAcero("1", "SSSSSSSSSSSSSSSSNN");
    const size_t i = modelo.find("   MODOCALCULO,");
    ASSERT_NE(i, std::string::npos);
    modelo.insert(i, "   CXZ,2\r\n");
    const Salida s = Calcula("portico.kse", modelo);
    ASSERT_TRUE(e2e::TerminaOParaEn(s, "MENU"));
    EXPECT_FALSE(fs::exists(Proyecto("PRECIOS.0")));
    const std::string listado = pruebas::LeeBytes(Usuario("portico.rtd"));
    EXPECT_NE(listado.find("MEDICIONES"), std::string::npos);
    EXPECT_EQ(listado.find("OPTIMIZACION"), std::string::npos);
    const std::string calculado = pruebas::LeeBytes(Usuario("portico.kse"));
    const size_t cxz = calculado.find("\nCXZ,");
    ASSERT_NE(cxz, std::string::npos);
    EXPECT_DOUBLE_EQ(std::stod(calculado.substr(cxz + 5)), 1.0);
}

}  // namespace
