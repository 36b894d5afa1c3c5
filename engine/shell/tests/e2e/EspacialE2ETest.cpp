// A spatial building through the real engine with "/3D": the data check, the
// analysis stages and the envelopes in first order and, in a CTE mode,
// through the second-order loop, with the spatial listings, up to the first
// spatial stage this build does not have yet (the member checks).
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <vector>
#include <string>

namespace {

namespace fs = std::filesystem;
using TablaReacciones = std::array<std::array<float, 41>, 6>;

using e2e::Edificio;

class EspacialE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(e2e::kAceroS275);
    }
    // "/fichero" with "/3D" on the user's file holding `modelo`.
    e2e::Salida Calcula3D(const std::string& modelo, int sistemaUnidades = 0) {
        const fs::path f = Usuario("edificio.kse");
        pruebas::EscribeBytes(f, modelo);
        return Lignova({"/fichero", f.string(), "/3D", "/SistemaUnidades=" + std::to_string(sistemaUnidades)});
    }
    // The six listing stages ran: the chain stops at the member checks, the
    // first spatial stage this build lacks, with chapters I to X written.
    std::string EsperaFinEnComprobacion(const e2e::Salida& s) {
        EXPECT_EQ(s.estado, e2e::kSalidaEtapaNoDisponible) << s.Todo() << Contenido();
        EXPECT_NE(s.errores.find("La etapa COSMET todav"), std::string::npos) << s.Todo() << Contenido();
        for (const char* f : {"AXILES", "CORTA1Y", "CORTA1Z", "TORSORX", "MOMEN1Y", "MOMEN1Z"})
            EXPECT_EQ(fs::file_size(programa / "PROYEC20" / (std::string(f) + ".20")), 8u * 168) << f;
        return pruebas::LeeBytes(programa / "RESULTAD.20");
    }
    // The support reactions written for the base plates: [node][component][slot].
    std::vector<TablaReacciones> Reacciones() const {
        const std::string b = pruebas::LeeBytes(programa / "TEMP" / "FUAPO1.20");
        std::vector<TablaReacciones> r(b.size() / sizeof(TablaReacciones));
        std::memcpy(r.data(), b.data(), r.size() * sizeof(TablaReacciones));
        return r;
    }
};

fs::path Referencia(const std::string& nombre) {
    return fs::path(FUENTES_LIGNOVA) / "engine" / "listings" / "tests" / "data" / nombre;
}

}  // namespace

// Chapters I to X of the building in the first-order mode, tonnes.
TEST_F(EspacialE2E, PrimerOrdenListaCapitulosIaX) {
    const std::string listado = EsperaFinEnComprobacion(Calcula3D(Edificio(0)));
    for (const char* capitulo : {"DATOS GENERALES", "CARACTERISTICAS DE NUDOS", "CARACTERISTICAS DE BARRAS",
                                 "CARGAS DE NUDOS", "CARGAS EN BARRAS", "COMBINACION DE HIPOTESIS",
                                 "DESPLAZ. NUDOS", "ESFUERZOS EN EXTREMOS DE BARRA (t,mt)", "REACCIONES (t,mt)",
                                 "TODOS LOS NUDOS LIBRES ESTAN EQUILIBRADOS", "ENVOLVENTES (t,mt)"})
        EXPECT_NE(listado.find(capitulo), std::string::npos) << capitulo;
    e2e::ComparaConReferencia(Referencia("e2e_edificio_modo0_t.rtd"), listado);
}

// The reactions of the four bases balance the applied loads in every load case:
// case 1, 1 t/m on 14 m of beams (14 t down along -Y) and 0.5 t along +Z at
// node 6; case 2, 0.5 t along +X at node 6.
TEST_F(EspacialE2E, ReaccionesEquilibranLasCargas) {
    EsperaFinEnComprobacion(Calcula3D(Edificio(0)));
    const std::vector<TablaReacciones> r = Reacciones();
    ASSERT_EQ(r.size(), 8u);
    const double esperado[2][3] = {{0, 14, -0.5}, {-0.5, 0, 0}};
    for (int h = 0; h < 2; ++h)
        for (int k = 0; k < 3; ++k) {
            double suma = 0;
            for (int n = 0; n < 4; ++n) suma += r[n][k][h];
            EXPECT_NEAR(suma, esperado[h][k], 1e-3) << "caso " << h + 1 << " componente " << k;
        }
}

// SI units: the forces are printed times 10 under "kN" (0.5 t of node load as 5.000).
TEST_F(EspacialE2E, SistemaInternacionalEnKN) {
    const std::string listado = EsperaFinEnComprobacion(Calcula3D(Edificio(0), 1));
    EXPECT_NE(listado.find("REACCIONES (kN,mkN)"), std::string::npos);
    EXPECT_NE(listado.find("Cp.Z(kN)"), std::string::npos);
    e2e::ComparaConReferencia(Referencia("e2e_edificio_modo0_kN.rtd"), listado);
}

// The second-order chain lists the first-order copy (frame 19) before its loop.
TEST_F(EspacialE2E, SegundoOrdenListaLaCopiaDePrimerOrden) {
    pruebas::EscribeBytes(Usuario("edificio.FFF"), Edificio(0));
    const e2e::Salida s = Calcula3D(Edificio(2));
    EXPECT_EQ(s.errores.find("La etapa LISMET"), std::string::npos) << s.errores;
    const std::string copia = pruebas::LeeBytes(programa / "RESULTAD.19");
    EXPECT_NE(copia.find("CARACTERISTICAS DE BARRAS"), std::string::npos) << s.Todo() << Contenido();
    EXPECT_NE(copia.find("COMBINACION DE HIPOTESIS"), std::string::npos);
}
