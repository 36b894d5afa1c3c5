#include "engine/comun/MENU1_Diseno.h"

#include "engine/trabajo/EstadoCalculo.h"
#include "platform/base/tests/Entorno.h"
#include "model/norma/CoeficientesSimultaneidad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace motor {
namespace {

namespace fs = std::filesystem;

std::string Material(int codigo, int tipo, float fm, int tma, const std::string& extra = {}) {
    return "MATERIAL\r\nDESCRIPCION,Madera " + std::to_string(codigo) + "\r\nCODIGO," + std::to_string(codigo) +
           "\r\nTIPOMATERIAL," + std::to_string(tipo) + "\r\nRESISTENCIACARACTERISTICAFLEXION," +
           std::to_string(fm) + "\r\nTMA," + std::to_string(tma) + "\r\n" + extra + "FIN\r\n";
}

class Materiales : public ::testing::Test {
protected:
    ContextoTrabajo c;
    void SetUp() override {
        const fs::path base = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(base / "T");
        fs::create_directories(base / "P");
        c.carpetaTablas = (base / "T").string() + "/";
        c.carpetaPrograma = c.carpetaTablas;
        c.carpetaProyecto = (base / "P").string() + "/";
    }
    void Biblioteca(const std::string& texto, bool enProyecto = false) {
        pruebas::EscribeBytes((enProyecto ? c.carpetaProyecto : c.carpetaTablas) + FicheroMateriales(), texto);
    }
};

TEST_F(Materiales, LecturaClavesYMaterialGeneral) {
    Biblioteca("otra linea\r\n" + Material(5, 1, 0, 0, "Densidad, 450\r\nRARA,3\r\n") +
               Material(7, 2, 24, 1, "DENSIDAD,450\r\n") + Material(-3, 1, 0, 0) + Material(7, 2, 30, 0));
    c.generales.NUMERODETABLADEMATERIALGENERAL = 7;
    TablaMateriales t;
    ASSERT_EQ(MENU1::LeeMateriales(c, false, t), 3);  // the negative code is dropped
    EXPECT_FLOAT_EQ(t[1].DENSIDAD, 450);
    EXPECT_FLOAT_EQ(t[2].DENSIDAD, 450);
    EXPECT_EQ(t[1].DESCRIPCION.size(), kLargoDescripcionMaterial);
    EXPECT_EQ(t[1].DESCRIPCION.substr(0, 8), "Madera 5");
    // Two entries with code 7: the first is found and is the general material.
    EXPECT_EQ(CALCULO::BuscaMaterial(7, 3, t, 7), 2);
    EXPECT_EQ(CALCULO::BuscaMaterial(0, 3, t, 7), 2);
    EXPECT_EQ(CALCULO::BuscaMaterial(9, 3, t, 7), -1);
    EXPECT_FLOAT_EQ(t[0].RESISTENCIACARACTERISTICAFLEXION, 24);
    EXPECT_EQ(pruebas::LeeBytes(c.carpetaPrograma + FicheroErrorTablas()), "LeeMaterialesKSE :RARA\r\n");

    // A general material that no entry has leaves slot 0 as it was (empty).
    c.generales.NUMERODETABLADEMATERIALGENERAL = 99;
    MENU1::LeeMateriales(c, false, t);
    EXPECT_EQ(t[0].CODIGOMATERIAL, 0);
    EXPECT_FLOAT_EQ(t[0].RESISTENCIACARACTERISTICAFLEXION, 0);
}

TEST_F(Materiales, FuegoEleveLasResistenciasDeLaMadera) {
    Biblioteca(Material(1, 2, 24, 1) + Material(2, 2, 24, 0) + Material(3, 1, 24, 0));
    TablaMateriales t;
    MENU1::LeeMateriales(c, true, t);
    EXPECT_NEAR(t[1].RESISTENCIACARACTERISTICAFLEXION, 27.6, 1e-5);
    EXPECT_NEAR(t[2].RESISTENCIACARACTERISTICAFLEXION, 30, 1e-5);
    EXPECT_FLOAT_EQ(t[3].RESISTENCIACARACTERISTICAFLEXION, 24);
}

TEST_F(Materiales, BibliotecaDelProyectoYBibliotecaVacia) {
    Biblioteca(Material(1, 1, 0, 0));
    Biblioteca(Material(4, 1, 0, 0), true);  // the library the user edited beside the structure wins
    TablaMateriales t;
    ASSERT_EQ(MENU1::LeeMateriales(c, false, t), 1);
    EXPECT_EQ(t[1].CODIGOMATERIAL, 4);

    Biblioteca(Material(-1, 1, 0, 0) + Material(-2, 1, 0, 0), true);
    try {
        MENU1::LeeMateriales(c, false, t);
        FAIL();
    } catch (const ErrorArranque& x) {
        EXPECT_EQ(std::string(x.what()),
                  "Error en la lectura de la tabla de materiales. Fichero :" + c.carpetaProyecto + FicheroMateriales());
    }
}

// A value outside its key's rule is refused with the file, the line, the key
// and the value, wherever in the library it stands; what the rules allow
// (0, a density in t/m³, an unknown key, an integer written as a real) is read.
TEST_F(Materiales, UnValorFueraDeSuReglaSeRechazaConSuSitio) {
    const std::string acero = "MATERIAL\r\nCODIGO,6\r\nDESCRIPCION,Acero S-275\r\nTIPOMATERIAL,1\r\n"
                              "MODULOELASTICIDAD,2.1E+006\r\nLIMITEELASTICO,2750\r\nTENSIONROTURA,4100\r\n"
                              "DENSIDAD,7.85\r\nTMA,0.00000000E+000\r\nFIN\r\n";
    struct Caso {
        const char* clave;
        const char* valor;
        const char* motivo;  // empty: read
    };
    const Caso casos[] = {
        {"LIMITEELASTICO", "1e30", "está fuera de los límites admisibles (de 0 a 20000)"},
        {"LIMITEELASTICO", "-2750", "está fuera de los límites admisibles (de 0 a 20000)"},
        {"LIMITEELASTICO", "nan", "no es un número"},
        {"LIMITEELASTICO", "", "está vacío"},
        {"LIMITEELASTICO", "0", ""},
        {"LIMITEELASTICO", "20000", ""},
        {"MODULOELASTICIDAD", "2.1e8", "está fuera de los límites admisibles (de 0 a 10000000)"},
        {"TENSIONROTURA", "inf", "no es un número"},
        {"COEFICIENTEDILATACION", "-1.2e-5", "está fuera de los límites admisibles (de 0 a 0.001)"},
        {"RESISTENCIACARACTERISTICAFLEXION", "24000", "está fuera de los límites admisibles (de 0 a 2000)"},
        {"DENSIDAD", "-7850", "está fuera de los límites admisibles (de 0 a 25000)"},
        {"DENSIDAD", "7850", ""},
        {"TIPOMATERIAL", "7", "no es uno de los códigos admitidos (1, 2, 3, 4)"},
        {"MATERIAL", "0", "no es uno de los códigos admitidos (1, 2, 3, 4)"},
        {"TMA", "1.5", "no es uno de los códigos admitidos (0, 1, 2)"},
        {"CODIGO", "70000", "está fuera de los límites admisibles (de -32768 a 32767)"},
        {"CODIGO", "6.5", "no es un número entero, como pide la clave"},
        {"OTRACLAVE", "-1e30", ""},
    };
    const std::string ruta = c.carpetaTablas + FicheroMateriales();
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.clave) + "," + k.valor);
        // The damaged steel after a timber entry of 7 lines.
        std::string damaged = acero;
        const std::string linea = std::string(k.clave) + "," + k.valor + "\r\n";
        const size_t p = damaged.find("\r\n" + std::string(k.clave) + ",");
        if (p == std::string::npos) damaged.insert(damaged.find("FIN"), linea);
        else damaged.replace(p + 2, damaged.find("\r\n", p + 2) + 2 - p - 2, linea);
        const size_t enLinea = 8 + static_cast<size_t>(std::count(damaged.begin(), damaged.begin() + static_cast<std::ptrdiff_t>(damaged.find(linea)), '\n'));
        Biblioteca(Material(5, 2, 24, 1) + damaged);
        TablaMateriales t;
        try {
            EXPECT_EQ(MENU1::LeeMateriales(c, false, t), 2);
            EXPECT_EQ(std::string(k.motivo), "") << "se leyó";
        } catch (const ErrorArranque& x) {
            EXPECT_EQ(std::string(x.what()), "Dato no válido en el fichero " + ruta + ", línea " +
                                                 std::to_string(enLinea) + ", registro MATERIAL, clave " + k.clave +
                                                 ": el valor \"" + k.valor + "\" " + k.motivo +
                                                 ". Corrija la biblioteca de materiales.");
        }
    }
}

// Where a value of the run's library stands, for the messages about it.
TEST_F(Materiales, LugarDeUnValorEnLaBiblioteca) {
    Biblioteca(Material(5, 2, 24, 1) + Material(6, 1, 0, 0) + Material(6, 1, 0, 0, "LIMITEELASTICO,0\r\n"));
    const std::string ruta = c.carpetaTablas + FicheroMateriales();
    EXPECT_EQ(MENU1::LugarEnMateriales(c, 5, "TMA"), "línea 6 de la biblioteca de materiales " + ruta);
    // The first entry with the code, as the run finds it; one without the key, where it starts.
    EXPECT_EQ(MENU1::LugarEnMateriales(c, 6, "LIMITEELASTICO"),
              "registro MATERIAL de la línea 8 de la biblioteca de materiales " + ruta +
                  ", que no tiene la clave LIMITEELASTICO");
    EXPECT_EQ(MENU1::LugarEnMateriales(c, 6, {}), "registro MATERIAL de la línea 8 de la biblioteca de materiales " + ruta);
    EXPECT_EQ(MENU1::LugarEnMateriales(c, 9, "TMA"), "");
}

TEST(FactoresDiseno, CoeficientesSimultaneidad) {
    // DB SE table 4.2: wind takes ψ1 0.5 (EN 1990 says 0.2; the Spanish code governs).
    struct Caso {
        int categoria;
        float psi0, psi1, psi2;
    };
    const Caso casos[] = {{1, 1, 1, 1},       {2, 0.7f, 0.5f, 0.3f}, {8, 0.7f, 0.5f, 0.3f}, {5, 0.7f, 0.7f, 0.6f},
                          {6, 1, 0.9f, 0.8f}, {9, 0.7f, 0, 0},       {10, 0.7f, 0.5f, 0.2f}, {11, 0.5f, 0.2f, 0},
                          {12, 0.6f, 0.5f, 0}, {13, 0.6f, 0.5f, 0},  {14, 0, 0, 0},          {15, 9, 9, 9}};
    for (const Caso& k : casos) {
        float a = 9, b = 9, c = 9;
        DaCoeficientesSimultaneidadCTE(k.categoria, a, b, c);
        EXPECT_FLOAT_EQ(a, k.psi0) << k.categoria;
        EXPECT_FLOAT_EQ(b, k.psi1) << k.categoria;
        EXPECT_FLOAT_EQ(c, k.psi2) << k.categoria;
    }
}

TEST(FactoresDiseno, KmodYFluencia) {
    std::array<RegistroHipotesis, kRanurasHipotesis> h{};
    h[1] = {1, 1, 1, ""};  // permanent, category 1
    h[2] = {1, 5, 11, ""}; // instantaneous (wind), ψ2 = 0
    h[3] = {1, 3, 2, ""};  // medium term, ψ2 = 0.3
    TablaCombinaciones t;
    t.COEFICIENTES[0][0] = 1.35f;
    t.COEFICIENTES[1][0] = 1.5f;  // combination 1: permanent + instantaneous
    t.COEFICIENTES[0][1] = 1;     // combination 2: permanent only
    t.COEFICIENTES[2][2] = 1;     // combination 3: medium term
    struct Caso {
        int16_t servicio;
        bool fuego;
        float kmod[3];
        float fluencia[3];
    };
    const Caso casos[] = {
        {1, false, {1.1f, 0.6f, 0.8f}, {1.6f, 1, 1.18f}},
        {3, false, {0.9f, 0.5f, 0.65f}, {3, 1, 1.6f}},
        {2, true, {1, 1, 1}, {1.8f, 1, 1.24f}},
    };
    for (const Caso& k : casos) {
        MENU1::FactoresMadera f;
        MENU1::CalculaCoeficientesMadera(3, 3, k.servicio, k.fuego, h, t, f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(f.kmod[static_cast<size_t>(i)], k.kmod[i]) << k.servicio << " " << i;
            EXPECT_FLOAT_EQ(f.fluencia[static_cast<size_t>(i)], k.fluencia[i]) << k.servicio << " " << i;
        }
    }
}

TEST(FactoresDiseno, GammaMadera) {
    RegistroBarra b;
    b.MATERIAL.TMA = 1;
    EXPECT_FLOAT_EQ(CALCULO::DaGammaMaterialMadera(b, false), 1.25f);
    EXPECT_FLOAT_EQ(CALCULO::DaGammaMaterialMadera(b, true), 1);
    b.MATERIAL.TMA = 0;
    EXPECT_FLOAT_EQ(CALCULO::DaGammaMaterialMadera(b, false), 1.3f);
}

TEST(FactoresDiseno, OrientacionDeBarra) {
    using P = CALCULO::PuntoEspacial;
    constexpr float pi = 3.14159265f, b0 = 30 * pi / 180;
    struct Caso {
        P a, b;
        float beta;
    };
    const Caso casos[] = {
        {{0, 0, 0}, {0, 4, 0}, b0},       // vertical
        {{0, 4, 0}, {0, 0, 0}, b0},       // vertical, ends exchanged
        {{5, 2, 0}, {0, 2, 0}, b0},       // horizontal, first end at larger x
        {{0, 2, 0}, {5, 2, 0}, b0 - pi},  // the same bar reversed turns by π
        // A column that leans by a hair or by a few millimetres, along Z or X, either
        // way: the vertical bar's angle, not a section turned by 90° or 180°.
        {{0, 0, 0}, {0, 3.5f, 1e-9f}, b0},
        {{0, 0, 0}, {0, 3.5f, 0.007f}, b0},
        {{0, 0, 0}, {0, 3.5f, -0.007f}, b0},
        {{0, 0, 0}, {-0.007f, 3.5f, 0}, b0},
        {{0.007f, 0, 0.005f}, {0, 3.5f, 0}, b0},
        // A beam along Z whose end rises by less than the analysis's tolerance for "along Z".
        {{0, 3.5f, 0}, {0, 3.5f + 2e-6f, 5}, b0},
    };
    for (const Caso& k : casos) EXPECT_NEAR(CALCULO::CalculaBetaBarra(k.a, k.b, 30), k.beta, 1e-5);
    // A sloping bar keeps its angle whichever end comes first.
    EXPECT_FLOAT_EQ(CALCULO::CalculaBetaBarra({0, 0, 0}, {3, 4, 2}, 10), CALCULO::CalculaBetaBarra({3, 4, 2}, {0, 0, 0}, 10));
}

}  // namespace
}  // namespace motor
