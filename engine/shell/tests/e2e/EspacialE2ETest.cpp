// A spatial building through the real engine with "/3D": the data check, the
// analysis stages and the envelopes in first order and, in a CTE mode,
// through the second-order loop, up to the first spatial stage this build
// does not have yet (the spatial listings).
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// One storey of 1 × 1 bays (4 m along X, 3 m along Z, 3 m high): four IPE
// columns on fixed bases, four beams with 1 t/m down in load case 1 and a
// horizontal 0.5 t at a top corner in load case 2; two combinations. In a CTE
// mode each combination is a load case of its own, as the main program writes it.
std::string Edificio(int modo) {
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Edificio espacial"}, {"ESTRUCTURAESPACIAL", "1"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "1"}, {"N0", "8"}, {"N1", "8"}, {"CC6", "1"},
                          {"PESOPROPIO", "0"}, {"MODOCALCULO", std::to_string(modo)},
                          {"NUMERODETABLADEMATERIALGENERAL", "1"}, {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"},
                          {"FECHAMES", "2"}, {"FECHAANO", "2024"}, {"ES4", "SSSSSSSSSSSSSSSNNN"}});
    m.DatosDiseno();
    const int planta[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i)
            m.Bloque("NUDO", {{"NUMERO", std::to_string(4 * j + i)}, {"X", std::to_string(planta[i][0])},
                              {"Y", std::to_string(3 * j)}, {"Z", std::to_string(planta[i][1])},
                              {"TIPOCOACCION", j == 0 ? "111111" : "0"}});
    int b = 0;
    auto barra = [&](int menor, int mayor, int clase) {
        m.Bloque("BARRA", {{"NUMERO", std::to_string(b++)}, {"MENOR", std::to_string(menor)},
                           {"MAYOR", std::to_string(mayor)}, {"ANULA", "0"}, {"CLASE", std::to_string(clase)},
                           {"TIPO", "12"}, {"TAMANO", "10"}, {"PEX", "1"}, {"PEY", "1"}, {"CODIGOMATERIAL", "1"},
                           {"ARTICULACION", "0"}, {"BETA", "0"}});
    };
    for (int i = 0; i < 4; ++i) barra(i, 4 + i, 1);
    for (int i = 0; i < 4; ++i) barra(4 + i, 4 + (i + 1) % 4, 2);
    for (int h = 1; h <= 2; ++h)
        m.Bloque("HIPOTESISCARGA", {{"NUMERO", std::to_string(h)}, {"DESCRIPCION", h == 1 ? "Permanente" : "Viento"},
                                    {"VALOR", "1"}, {"DURACION", h == 1 ? "1" : "4"}, {"CATEGORIA", h == 1 ? "1" : "12"}});
    const char* combinaciones[4][3] = {{"1", "1", "1.35"}, {"1", "2", "1.5"}, {"2", "1", "0.8"}, {"2", "2", "1.5"}};
    const char* bloque = modo == 0 ? "COMBINACIONHIPOTESIS" : "COMBINACIONSEGUNDOORDEN";
    if (modo == 0) {
        for (const auto& k : combinaciones)
            m.Bloque(bloque, {{"COMBINACION", k[0]}, {"HIPOTESIS", k[1]}, {"COEFICIENTE", k[2]}});
    } else {
        for (const char* k : {"1", "2"})
            m.Bloque(bloque, {{"COMBINACION", k}, {"HIPOTESIS", k}, {"COEFICIENTE", "1"}});
    }
    // Case 1 (combination 1 in a CTE mode): beams down, the corner pushed along X;
    // case 2: beams down less, the corner pushed along Z.
    for (int h = 1; h <= 2; ++h) {
        const std::string q = modo == 0 ? (h == 1 ? "-1" : "0") : (h == 1 ? "-1.35" : "-0.8");
        for (int v = 4; v < 8; ++v)
            if (q != "0")
                m.Bloque("CARGA", {{"BARRA", std::to_string(v)}, {"HIPOTESIS", std::to_string(h)}, {"TIPO", "0"},
                                   {"CX", "0"}, {"CY", q}, {"CZ", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"},
                                   {"PROCEDENCIA", "1"}});
        m.Bloque("CARGANUDO", {{"NUDO", "6"}, {"HIPOTESIS", std::to_string(h - 1)}, {"CX", h == 1 ? "0" : "0.5"},
                               {"CY", "0"}, {"CZ", h == 1 ? "0.5" : "0"}, {"MOMENTOX", "0"}, {"MOMENTOY", "0"},
                               {"MOMENTOZ", "0"}});
    }
    return m.Texto();
}

class EspacialE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(e2e::kAceroS275);
    }
    // "/fichero" with "/3D" on the user's file holding `modelo`.
    e2e::Salida Calcula3D(const std::string& modelo) {
        const fs::path f = Usuario("edificio.kse");
        pruebas::EscribeBytes(f, modelo);
        return Lignova({"/fichero", f.string(), "/3D"});
    }
    // The first spatial stage the engine lacks ends the run with exit 3; the
    // spatial listings come first (the data listings, then the result listings).
    void EsperaFinEnListados(const e2e::Salida& s) {
        EXPECT_EQ(s.estado, e2e::kSalidaEtapaNoDisponible) << s.Todo() << Contenido();
        // The engine writes to the terminal in UTF-8.
        const std::string aviso = plataforma::AUtf8("todavía no está disponible en esta versión del motor de cálculo.");
        ASSERT_NE(s.errores.find(aviso), std::string::npos) << s.Todo() << Contenido();
        const bool listadoDatos = s.errores.find("La etapa LISMET1 ") != std::string::npos;
        const bool listadoResultados = s.errores.find("La etapa IMPMET1 ") != std::string::npos;
        EXPECT_TRUE(listadoDatos || listadoResultados) << s.errores;
        if (listadoResultados) {
            // The analysis ran to its end: the six envelope files of the frame, 8 bars each.
            for (const char* f : {"AXILES", "CORTA1Y", "CORTA1Z", "TORSORX", "MOMEN1Y", "MOMEN1Z"})
                EXPECT_EQ(fs::file_size(programa / "PROYEC20" / (std::string(f) + ".20")), 8u * 168) << f;
        }
    }
};

}  // namespace

TEST_F(EspacialE2E, PrimerOrdenHastaLosListadosEspaciales) { EsperaFinEnListados(Calcula3D(Edificio(0))); }

// The main program writes the first-order copy (".FFF") beside a second-order model.
TEST_F(EspacialE2E, SegundoOrdenHastaLosListadosEspaciales) {
    pruebas::EscribeBytes(Usuario("edificio.FFF"), Edificio(0));
    EsperaFinEnListados(Calcula3D(Edificio(2)));
}
