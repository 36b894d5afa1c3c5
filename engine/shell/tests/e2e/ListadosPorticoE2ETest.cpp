// The plane chain end to end: the real engine imports a two-bay portal from
// its model file, checks it, solves it and writes the listing, which is
// compared with the reviewed listing of the frame.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The portal: columns 4 m high at x = 0, 6 and 12 m (fixed, fixed, pinned),
// IPE beams; hypothesis 1 the node loads and 0.5 t/m down on the beams (global
// angle 90: the direction of the self weight), hypothesis 2 wind at the
// left top; combinations 1.35/1.5 and 0.8/1.5.
std::string ModeloPortico(int modo, const std::string& opciones) {
    e2e::ModeloKSE m;
    auto bloque = [&](const char* nombre, e2e::ModeloKSE::Campos campos) { m.Bloque(nombre, campos); };
    m.Linea("REVISION,81");
    bloque("TITULO", {{"DESCRIPCION", "Portico de dos vanos"}});
    bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", "5"}, {"N1", "6"}, {"CC6", "1"},
                        {"PESOPROPIO", "0"}, {"MODOCALCULO", std::to_string(modo)},
                        {"NUMERODETABLADEMATERIALGENERAL", "1"}, {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"},
                        {"FECHAMES", "2"}, {"FECHAANO", "2024"}, {"ES4", opciones}});
    m.DatosDiseno();
    const int nudos[6][3] = {{0, 0, 111}, {0, 4, 0}, {6, 4, 0}, {6, 0, 111}, {12, 4, 0}, {12, 0, 110}};
    for (int i = 0; i < 6; ++i)
        bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", std::to_string(nudos[i][0])},
                        {"Y", std::to_string(nudos[i][1])}, {"Z", "0"}, {"TIPOCOACCION", std::to_string(nudos[i][2])}});
    const int barras[5][3] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {2, 4, 2}, {4, 5, 1}};
    for (int i = 0; i < 5; ++i)
        bloque("BARRA", {{"NUMERO", std::to_string(i)}, {"MENOR", std::to_string(barras[i][0])},
                         {"MAYOR", std::to_string(barras[i][1])}, {"ANULA", "0"}, {"CLASE", std::to_string(barras[i][2])},
                         {"TIPO", "12"}, {"TAMANO", "10"}, {"CODIGOMATERIAL", "1"}, {"ARTICULACION", "0"}});
    bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"}, {"CATEGORIA", "1"}});
    bloque("HIPOTESISCARGA", {{"NUMERO", "2"}, {"DESCRIPCION", "Viento"}, {"VALOR", "1"}, {"DURACION", "4"}, {"CATEGORIA", "12"}});
    const char* combinaciones[4][3] = {{"1", "1", "1.35"}, {"1", "2", "1.5"}, {"2", "1", "0.8"}, {"2", "2", "1.5"}};
    // The same table for the first-order mode and for the code modes, which read their own records.
    for (const char* registro : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
        for (const auto& k : combinaciones)
            bloque(registro, {{"COMBINACION", k[0]}, {"HIPOTESIS", k[1]}, {"COEFICIENTE", k[2]}});
    const char* cargas[4][4] = {{"1", "0", "0", "-2"}, {"2", "0", "0", "-4"}, {"4", "0", "0", "-2"}, {"1", "1", "1", "0"}};
    for (const auto& q : cargas)
        bloque("CARGANUDO", {{"NUDO", q[0]}, {"HIPOTESIS", q[1]}, {"CX", q[2]}, {"CY", q[3]}, {"CZ", "0"},
                             {"MOMENTOX", "0"}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    for (const char* b : {"1", "3"})
        bloque("CARGA", {{"BARRA", b}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", "0.5"}, {"ANGULO", "90"},
                         {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"}, {"PROCEDENCIA", "1"}});
    return m.Texto();
}

class ListadosPorticoE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(e2e::kAceroS275);
    }
    // Runs the calculation of the portal; the plain listing written beside the model.
    // While the chain stops at a later stage that this build lacks (`parada`: the
    // measurements), the listing chapters are complete in the program
    // folder's RESULTAD.20, which the road would have copied.
    // `sistema` -1: no unit switch on the command line.
    std::string Calcula(int modo, int sistema, const std::string& opciones, const std::string& parada) {
        const std::string modelo = ModeloPortico(modo, opciones);
        pruebas::EscribeBytes(Usuario("portico.kse"), modelo);
        std::vector<std::string> argumentos{"/fichero", Usuario("portico.kse").string()};
        if (sistema >= 0) argumentos.push_back("/SistemaUnidades=" + std::to_string(sistema));
        const e2e::Salida s = Lignova(argumentos);
        if (s.estado == e2e::kSalidaEtapaNoDisponible) {
            EXPECT_NE(s.errores.find("La etapa " + parada + " todav"), std::string::npos) << s.errores;
            EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.kse")), modelo);
            return pruebas::LeeBytes(programa / "RESULTAD.20");
        }
        EXPECT_EQ(s.estado, 0) << s.Todo() << Contenido();
        const fs::path listado = Usuario("portico.rtd");
        return fs::exists(listado) ? pruebas::LeeBytes(listado) : std::string();
    }
};

// The reviewed listings of the frame lie with the listing stages' fixtures.
fs::path Referencia(const std::string& nombre) {
    return fs::path(FUENTES_LIGNOVA) / "engine" / "listings" / "tests" / "data" / nombre;
}

void Compara(const std::string& nombre, const std::string& listado) {
    e2e::ComparaConReferencia(Referencia(nombre), listado);
}

// Data chapters I to VIII, results IX to XII.
TEST_F(ListadosPorticoE2E, ModoHipotesisSistemaTecnico) {
    const std::string listado = Calcula(0, 0, "SSSSSSSSSSSNNNNNNN", "MEDIPORM");
    Compara("e2e_portico_modo0_t.rtd", listado);
}

TEST_F(ListadosPorticoE2E, ModoCTESistemaInternacional) {
    const std::string listado = Calcula(1, 1, "SSSSSSSSSSSNNNNNNN", "MEDIPORM");
    Compara("e2e_portico_cte_kN.rtd", listado);
}

// The unit switch serves its run only: the next run without it lists in t
// again, and no run changes the stored output settings.
TEST_F(ListadosPorticoE2E, ElSistemaDeUnidadesEsElDeCadaEjecucion) {
    const std::string configuracion = pruebas::LeeBytes(programa / "TABLAS" / "TRAZEL2.CFG");
    Compara("e2e_portico_cte_kN.rtd", Calcula(1, 1, "SSSSSSSSSSSNNNNNNN", "MEDIPORM"));
    Compara("e2e_portico_modo0_t.rtd", Calcula(0, -1, "SSSSSSSSSSSNNNNNNN", "MEDIPORM"));
    EXPECT_EQ(pruebas::LeeBytes(programa / "TABLAS" / "TRAZEL2.CFG"), configuracion);
    EXPECT_FALSE(plataforma::AlmacenRegistro().LeeTexto("\\Software\\Ferrisca", "SistemaUnidades"));
}

// A code mode on a plane frame: the whole chain runs first in first order,
// then in the frame's mode; the listing holds both passes in that order, and
// the member checks of the second alone (the first pass's verdict is not the run's).
TEST_F(ListadosPorticoE2E, ModoCTEEmpiezaPorUnaPasadaDePrimerOrden) {
    const e2e::Salida s = MotorE2E::Calcula("portico.kse", ModeloPortico(1, "SSSSSSSSSSSNNNNNNN"), 1);
    ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << Contenido();
    // A stage this build lacks is reported once, by the pass in the frame's mode.
    const std::string aviso = "La etapa MEDIPORM todav";
    const size_t primero = s.errores.find(aviso);
    if (primero != std::string::npos) {
        EXPECT_EQ(s.errores.find(aviso, primero + 1), std::string::npos) << s.errores;
    }

    const std::string listado = pruebas::LeeBytes(programa / "RESULTAD.20");
    const size_t primerOrden = listado.find("DESPLAZAMIENTOS DE NUDOS. (cm., 100 x rad.)");
    const size_t segundoOrden = listado.find("DESPLAZAMIENTOS MAYORADOS DE NUDOS.");
    ASSERT_NE(primerOrden, std::string::npos);
    ASSERT_NE(segundoOrden, std::string::npos);
    EXPECT_LT(primerOrden, segundoOrden);
    const size_t comprobacion = listado.find("COMPROBACION DE BARRAS");
    ASSERT_NE(comprobacion, std::string::npos);
    EXPECT_GT(comprobacion, segundoOrden);
    EXPECT_GT(listado.find("RELACION DE BARRAS FUERA DE NORMA"), segundoOrden);
    // The data chapters twice, the first pass's results per load case once.
    EXPECT_NE(listado.find("CARACTERISTICAS DE NUDOS", listado.find("CARACTERISTICAS DE NUDOS") + 1), std::string::npos);
    EXPECT_EQ(listado.find("DESPLAZAMIENTOS DE NUDOS. (cm., 100 x rad.)", primerOrden + 1), std::string::npos);
    // No listing of the first pass is left behind.
    EXPECT_FALSE(fs::exists(programa / "RESULTAD.20.PO"));
    EXPECT_FALSE(fs::exists(programa / "RESULT20.PO"));
    // The marked listing holds both passes in the same order.
    const std::string marcas = pruebas::LeeBytes(programa / "RESULT20.SIM");
    const size_t marcaPrimerOrden = marcas.find("DESPLAZAMIENTOS DE NUDOS.<ESTILO:2> (cm., 100 x rad.)");
    const size_t marcaSegundoOrden = marcas.find("DESPLAZAMIENTOS MAYORADOS DE NUDOS.");
    ASSERT_NE(marcaPrimerOrden, std::string::npos);
    ASSERT_NE(marcaSegundoOrden, std::string::npos);
    EXPECT_LT(marcaPrimerOrden, marcaSegundoOrden);

    // The next run starts both listings anew: the same bytes, not this run's again after them.
    const e2e::Salida otra = MotorE2E::Calcula("portico.kse", ModeloPortico(1, "SSSSSSSSSSSNNNNNNN"), 1);
    ASSERT_TRUE(e2e::TerminaOParaEn(otra, "MEDIPORM")) << Contenido();
    EXPECT_TRUE(pruebas::LeeBytes(programa / "RESULTAD.20") == listado);
    EXPECT_TRUE(pruebas::LeeBytes(programa / "RESULT20.SIM") == marcas);
}

}  // namespace
