// The supports' node tables of plane and spatial runs, and the listing block
// of supports that could not be checked or whose plate fails.
#include "engine/foundations/PLACMET1.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/comun/COMUNMET.h"
#include "engine/comun/TRADPORW.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace motor;
namespace fs = std::filesystem;

// The four folders of the context are one directory named after the test, so what one routine
// writes is found by the next, whichever folder each of them uses. An existing directory is
// accepted and not emptied, hence a different name for each use.
ContextoTrabajo Contexto(const char* nombre) {
    ContextoTrabajo c;
    const fs::path carpeta = pruebas::CarpetaTemporal() / nombre;
    fs::create_directories(carpeta);
    c.carpetaProyecto = c.carpetaTrabajo = c.carpetaTablas = c.carpetaPrograma = carpeta.string() + "/";
    return c;
}

// Asks for the pin decision with a record that carries just the node and BARRAPATRON = -1. The
// consistency flag and the message are dropped, so a caller sees nothing but the yes or no.
bool Articulada(ContextoTrabajo& c, const TablasNudos& t, int nudo) {
    RegistroPlacaZapata r;
    r.NUDO = static_cast<float>(nudo);
    r.BARRAPATRON = -1;
    bool consistente = true;
    std::string mensaje;
    return TRADPORW::DaArticulacionPlacaZapata(c, r, t, consistente, mensaje);
}

// The spatial stage reads the spatial node file, which may name nodes beyond the
// general data's count; the plane stage the plane one.
TEST(NudosPlacas, FicherosEspacialYPlano) {
    ContextoTrabajo c = Contexto("nudos_espacial");
    c.espacial = true;
    TablasNudos t;
    // Four values per node, the support code at offset 3: for node 30 that is index 123, the last
    // of 124. The plane tables below take three per node with the code at offset 2, so node 5 has
    // index 17 of 18.
    t.coordenadas.assign(4 * 31, 0);
    t.muelles.assign(31, {});
    t.coordenadas[4 * 0 + 3] = 111000;   // translations held, rotations free: pinned
    t.coordenadas[4 * 30 + 3] = 111111;  // fixed
    c.generales.N1 = 31;
    COMUNMET::Grabanudos1Doravex(c, t);
    // The count is lowered after the file is written with 31 nodes; the 31 expected below can then
    // come from the reading and not from this context.
    c.generales.N1 = 3;
    const TablasNudos e = PLACMET1::LeeNudosApoyos(c);
    EXPECT_EQ(c.generales.Nudos(), 31);
    EXPECT_TRUE(Articulada(c, e, 0));
    EXPECT_FALSE(Articulada(c, e, 30));

    ContextoTrabajo p = Contexto("nudos_plano");
    TablasNudos q;
    q.coordenadas.assign(3 * 6, 0);
    q.muelles.assign(6, {});
    q.coordenadas[3 * 0 + 2] = 111;
    q.coordenadas[3 * 5 + 2] = 110;
    p.generales.N1 = 6;
    FERRISWIN::Grabanudos1(p, q);
    const TablasNudos n = PLACMET1::LeeNudosApoyos(p);
    EXPECT_FALSE(Articulada(p, n, 0));
    EXPECT_TRUE(Articulada(p, n, 5));
}

// Prints one block to a listing file and hands its bytes to the test. The listing environment is
// set outside the context, so SetUp must fix it before Bloque opens the printer.
class ListadoPlacas : public ::testing::Test {
protected:
    void SetUp() override {
        c = Contexto("listado_placas");
        IMPRESWI::EntornoListado e;
        e.carpetaPrograma = c.carpetaPrograma;
        IMPRESWI::FijaEntorno(e);
    }
    std::string Bloque(const PLACMET2::BloqueListado& b, float opcion) {
        int16_t impresora = 0;
        IMPRESWI::AbreImpresora("LPT1:", "w", impresora);
        RegistroPlacaZapata r;
        r.OPCIONPLACAZAPATA = opcion;
        r.NRAOPLACA = 2;
        PLACMET2::ContadoresListado k;
        PLACMET2::ImpresionesPlacmet2(b, r, PLACMET2::UnidadesPlaca{}, false, true, k);
        // Closed before the file is read, so that the text is complete on disk.
        IMPRESWI::CierraImpresora();
        // Checked on each call: one block moves the counters to block 2 and stays on page 1.
        EXPECT_EQ(k.bloque, 2);
        EXPECT_EQ(k.pagina, 1);
        return pruebas::LeeBytes(IMPRESWI::DaFicheroTexto(".1"));
    }
    ContextoTrabajo c;
};

// Faults are listed, never errors: each support says why it has no plate or why its plate fails.
TEST_F(ListadoPlacas, ApoyosSinPlacaOConPlacaQueNoVale) {
    struct Caso {
        const char* que;
        PLACMET2::BloqueListado b;
        float opcion;
        const char* mensaje;
    };
    // Each case starts from the same node and strengths and changes just what its fault needs;
    // "sin placa" changes nothing, so the defaults alone must give its message.
    auto bloque = [](auto cambia) {
        PLACMET2::BloqueListado b;
        b.nudo = 3;
        b.limiteAcero = 2600;
        b.resistenciaPortante = 2250;
        cambia(b);
        return b;
    };
    const Caso casos[] = {
        {"faltan datos del pilar", bloque([](auto& b) { b.motivo = "FALTAN DATOS DE LA BARRA 3 PARA EL ESTUDIO DE LA BASA"; }),
         1, "      ########## FALTAN DATOS DE LA BARRA 3 PARA EL ESTUDIO DE LA BASA"},
        {"sin pasador", bloque([](auto& b) { b.motivo = "NO SE ENCUENTRAN PASADORES PARA LA ARTICULACION."; }), 2,
         "      ########## NO SE ENCUENTRAN PASADORES PARA LA ARTICULACION."},
        {"sin placa", bloque([](auto&) {}), 2, "      ########## No se encuentra placa."},
        {"mal orientada", bloque([](auto& b) { b.encontrada = true; b.posicionMala = true; }), 2,
         "      ########## La posición de la placa no es adecuada. Aplique el programa espacial."},
        {"articulada con esfuerzos transversales", bloque([](auto& b) { b.fallos = PLACMET2::kFalloFueraDePlano; }), 1,
         "      ########## Placa articulada con esfuerzos transversales. No es posible el cálculo"},
        {"placa dada que no vale",
         bloque([](auto& b) {
             b.encontrada = false;
             b.comprobada = true;
             // Two faults in one mask: both sentences must follow the heading, in this order and
             // on one line.
             b.fallos = PLACMET2::kFalloPlaca | PLACMET2::kFalloAnclajes;
             for (auto& t : b.resultados) t = " 0";
         }),
         1, "########## Atención: La placa no vale.\r\n     Tensión excesiva en la placa base. Tensión excesiva en los anclajes."},
        {"cartela de una placa dada",
         bloque([](auto& b) {
             b.encontrada = false;
             b.comprobada = true;
             b.fallos = PLACMET2::kFalloCartela;
             for (auto& t : b.resultados) t = " 0";
         }),
         1, " Tensión excesiva en la cartela."},
    };
    // EXPECT lets the remaining cases run after a failure, and k.que tells which one failed.
    for (const Caso& k : casos) {
        const std::string listado = Bloque(k.b, k.opcion);
        EXPECT_NE(listado.find("          NUDO  : 3"), std::string::npos) << k.que;
        EXPECT_NE(listado.find(k.mensaje), std::string::npos) << k.que << "\n" << listado;
        EXPECT_EQ(listado.find("nan"), std::string::npos) << k.que;
    }
}

// Plate and stiffeners each against the strength of their own thickness
// (DB SE-A table 4.1): a 22 mm plate 2650, its 10 mm stiffeners 2750.
TEST_F(ListadoPlacas, LimiteDeCadaChapaPorSuEspesor) {
    PLACMET2::BloqueListado b;
    b.nudo = 3;
    b.encontrada = b.comprobada = true;
    b.limiteAcero = 2650;
    b.limiteCartela = 2750;
    b.resistenciaPortante = 2250;
    for (auto& t : b.resultados) t = " 0";
    const std::string listado = Bloque(b, 1);
    // The second literal is split because f is a hexadecimal digit and would be taken into the
    // escape; the p of the first is not.
    const size_t placa = listado.find("\xE5p("), cartela = listado.find("\xE5" "fcartela");
    // Without this stop, a missing label would leave npos as the start of substr, which throws.
    ASSERT_NE(placa, std::string::npos) << listado;
    ASSERT_NE(cartela, std::string::npos) << listado;
    EXPECT_NE(listado.find("(l\xEDmite =  2650 kp/cm2)", placa), std::string::npos) << listado;
    // The search ends at the stiffener's own line, so a 2750 printed further down cannot satisfy
    // it.
    const size_t finCartela = listado.find("\r\n", cartela);
    EXPECT_NE(listado.substr(cartela, finCartela - cartela).find("(l\xEDmite =  2750 kp/cm2)"), std::string::npos)
        << listado;
}

}  // namespace
