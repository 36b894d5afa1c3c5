// The EA-95 member check end to end: the real engine imports a steel portal
// frame, solves it and checks its bars; the check files of the work folder,
// the check chapter of the listing and the results file come from it.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A steel (code 1) and a timber (code 2).
const std::string kMateriales = std::string(e2e::kAceroS275) +
    "MATERIAL\r\n   DESCRIPCION,Madera GL24h\r\n   TIPOMATERIAL,2\r\n   CODIGO,2\r\n   MODULOELASTICIDAD,116000\r\n"
    "   MODULOELASTICIDADCARACTERISTICO,94000\r\n   RESISTENCIACARACTERISTICAFLEXION,240\r\n"
    "   RESISTENCIACARACTERISTICATRACCION,165\r\n   RESISTENCIACARACTERISTICACOMPRESION,240\r\n"
    "   RESISTENCIACARACTERISTICACORTANTE,27\r\n   DENSIDAD,0.38\r\n   TMA,1\r\nFIN\r\n"
    // A timber whose strengths were never filled in.
    "MATERIAL\r\n   DESCRIPCION,Madera sin datos\r\n   TIPOMATERIAL,2\r\n   CODIGO,3\r\n   MODULOELASTICIDAD,116000\r\n"
    "   DENSIDAD,0.38\r\n   TMA,1\r\nFIN\r\n";

class ComprobacionEA95E2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(kMateriales);
    }
    e2e::Salida Calcula(const char* materialViga) { return MotorE2E::Calcula("portico.kse", e2e::PorticoAcero(materialViga)); }
    // The portal with a timber beam of material `materialViga`.
    e2e::Salida CalculaMadera(const char* materialViga) {
        return MotorE2E::Calcula("portico.kse", e2e::PorticoVigaMadera(materialViga));
    }
};

size_t Lineas(const std::string& t) {
    size_t n = 0;
    for (size_t i = t.find("\r\n"); i != std::string::npos; i = t.find("\r\n", i + 2)) ++n;
    return n;
}

}  // namespace

TEST_F(ComprobacionEA95E2E, PorticoDeAceroEscribeFicherosDeComprobacionListadoYResultados) {
    const e2e::Salida s = Calcula("1");
    // Per checked bar: one ratio line, one information record, its deflections.
    ASSERT_TRUE(fs::exists(programa / "TEMP" / "TENSIONES")) << s.Todo() << Contenido();
    const std::string tensiones = Trabajo("TENSIONES");
    ASSERT_EQ(Lineas(tensiones), 3u) << s.Todo();
    EXPECT_EQ(tensiones.rfind(" 0;", 0), 0u);
    EXPECT_NE(tensiones.find("\r\n 2;"), std::string::npos);
    // The check texts are listed, not kept in a work file that nothing reads.
    EXPECT_FALSE(fs::exists(programa / "TEMP" / "INFOBAR"));
    EXPECT_EQ(Trabajo("FLSEGORD").size(), 14u * 4 - 1);
    // The free nodes' deflections: nodes × combinations × kinds.
    EXPECT_EQ(Lineas(Resultados("portico.RFI", "DESPLAZAMIENTONUDO;")), 4u * 2 * 2);
    // The force laws and bar deflections go to the results file alone: nothing else reads them.
    for (const char* f : {"ESFUERZOS", "FLVIGCOM"}) EXPECT_FALSE(fs::exists(programa / "TEMP" / f)) << f;
    // Nor do the copies only the chain's own stages read: they stay in memory.
    // The end forces and the reactions with their saved copy, which the timber
    // check, the base plates and the footings read, go with them after the results.
    for (const char* f : {"NUDCA", "ESFUE1.-1", "ESFUE.-1", "ESFUE.0", "BARRAS.0", "REACIO1", "CARNU1", "FCNL.TXT",
                          "ESFUE1", "FUAPO1.20", "ZFUAPO1.20"})
        EXPECT_FALSE(fs::exists(programa / "TEMP" / f)) << f;
    EXPECT_FALSE(fs::exists(programa / "PROYEC20" / "REACIO.20"));
    const std::string esfuerzos = Resultados("portico.RFI", "ESFUERZOBARRA;");
    EXPECT_EQ(Lineas(esfuerzos), 3u * 4 * 6);  // bars × (2 load cases + 2 end-force columns) × components
    EXPECT_EQ(esfuerzos.find(','), std::string::npos);  // decimal points, whatever the locale
    // Deflections of 3 bars, total and active, in 2 combinations.
    EXPECT_EQ(Lineas(Resultados("portico.RFI", "DESPLAZAMIENTOBARRA;")), 3u * 2 * 2);

    const std::string listado = pruebas::LeeBytes(programa / "RESULTAD.20");
    EXPECT_NE(listado.find("COMPROBACION DE BARRAS"), std::string::npos);
    EXPECT_NE(listado.find("Barra=1     IPE"), std::string::npos);
    EXPECT_NE(listado.find("Todas las barras cumplen"), std::string::npos);

    // The results file carries the check ratios.
    EXPECT_EQ(s.estado, 0) << s.Todo();
    const fs::path rfi = programa / "usuario" / "portico.RFI";
    ASSERT_TRUE(fs::exists(rfi)) << s.Todo();
    const std::string r = pruebas::LeeBytes(rfi);
    EXPECT_NE(r.find("TENSIONBARRA; 0;"), std::string::npos);
    EXPECT_NE(r.find("DESPLAZAMIENTOBARRA;"), std::string::npos);
}

// A timber beam goes through the timber check and the chain goes on.
TEST_F(ComprobacionEA95E2E, BarraDeMaderaSeCompruebaHastaLaSiguienteEtapa) {
    const e2e::Salida s = CalculaMadera("2");
    EXPECT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << Contenido();
    EXPECT_EQ(s.Todo().find("es de madera"), std::string::npos) << s.Todo();
    EXPECT_EQ(Lineas(Trabajo("TENSIONES")), 3u);
    const std::string listado = pruebas::LeeBytes(programa / "RESULTAD.20");
    EXPECT_NE(listado.find("Material: Madera GL24h"), std::string::npos);
    EXPECT_NE(listado.find("Cortante"), std::string::npos);
}

// A timber without strengths is refused by the data check, before any division by them.
TEST_F(ComprobacionEA95E2E, MaderaSinResistenciasSeRechazaAlImportar) {
    const e2e::Salida s = CalculaMadera("3");
    EXPECT_NE(s.estado, 0);
    EXPECT_FALSE(fs::exists(programa / "TEMP" / "TENSIONES"));
    const std::string hallazgos = Contenido();  // ErroresTradpor.txt with the findings
    EXPECT_NE(hallazgos.find("Madera sin datos de la barra 1 no tiene definido: módulo de elasticidad característico, "
                             "resistencia a flexión"),
              std::string::npos)
        << hallazgos;
}
