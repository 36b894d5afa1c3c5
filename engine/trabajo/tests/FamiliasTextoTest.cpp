// The text work files of a frame, family by family: what the writers put in
// the lines and what the readers make of it.
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNMET.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/comun/PROVIS.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/trabajo/Volcado.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"
#include "engine/trabajo/tests/ContextoPrueba.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <filesystem>
#include <optional>
#include <sstream>
#include <utility>

using namespace motor;
namespace fs = std::filesystem;
using enum FicheroTrabajo;

namespace {
// Each test gets its own context for frame 3 with fresh folder names. The two helpers go through
// c.Ruta, so the file they touch follows whatever folder and extension the context holds at that
// moment; a test that changes the extension also moves where Escribe and Lee look.
class Familias : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is shared by the tests of one process, which keeps their folders apart:
        // familia1, familia2 and so on. The number depends on the run order, so nothing may rely
        // on a given folder name.
        static int n = 0;
        c = pruebas_trabajo::Contexto("familia" + std::to_string(++n), 3);
    }
    void Escribe(FicheroTrabajo f, const std::string& texto, int k = 0) { pruebas::EscribeBytes(c.Ruta(f, k), texto); }
    std::string Lee(FicheroTrabajo f, int k = 0) { return pruebas::LeeBytes(c.Ruta(f, k)); }
    ContextoTrabajo c;
};
}  // namespace

// Written by GrabaDatos1 and read back by LEEDATOS1 into a second context. The round trip is
// deliberately not exact: N7, CXZ and CC4 come back different from what the file holds.
TEST_F(Familias, DatosGeneralesIdaYVuelta) {
    DatosGenerales& d = c.generales;
    d.N0 = 12;
    d.N1 = 9;
    d.N7 = 4;
    d.T7 = 5;
    d.C8 = "IPE";
    d.ES[1] = "Nave";
    d.CXZ = 2;
    d.MODOCALCULO = 1;
    d.FECHAANO = 2008;
    d.ESPACIAL[4] = 8300000;
    c.listadosSinCabecera = true;
    COMMESUP::GrabaDatos1(c);
    std::string texto = Lee(DATOS1);
    // Places count here: N0 and N1 come first, N7 is the sixth value and T7 the twelfth, with
    // texts in quotes even when empty.
    EXPECT_TRUE(texto.starts_with("12,9,0,0,0,4,0,\"IPE\",\"\",0,0,5,"));
    EXPECT_NE(texto.find("\"\",\"\",\"\",20000,"), std::string::npos);  // CC4 for listings without header
    EXPECT_NE(texto.find("\r\n3\r\n1\r\n"), std::string::npos);         // VERSION, PESOPROPIO

    // The copy keeps the folders and the extension, so it reads the same file. Its general data
    // are cleared first, so that a value found afterwards must come from the file; N7 is set to -1
    // to differ from the 4 written.
    ContextoTrabajo otro = c;
    otro.generales = DatosGenerales{};
    otro.generales.N7 = -1;
    COMMESUP::LEEDATOS1(otro);
    EXPECT_EQ(otro.generales.N0, 12.0f);
    EXPECT_EQ(otro.generales.N7, -1);  // the reader keeps the index in memory
    EXPECT_EQ(otro.generales.T7, 5);
    EXPECT_EQ(otro.generales.CXZ, 1.0f);  // 2 reads as 1
    // The file holds 20000 in this place, as checked above, and the reader hands back 60.
    EXPECT_EQ(otro.generales.CC4, 60.0f);
    EXPECT_EQ(otro.generales.ES[1], "Nave");
    EXPECT_EQ(otro.generales.ESPACIAL[4], 8300000.0f);
    EXPECT_EQ(otro.generales.FECHAANO, 2008);
}

TEST_F(Familias, DatosGeneralesExtensionVersionYDesbordamiento) {
    c.extension = ".7";  // names frame 7 while the frame number is 3
    COMMESUP::GrabaDatos1(c);
    EXPECT_EQ(c.extension, ".3");
    EXPECT_TRUE(fs::exists(c.carpetaProyecto + "DATOS1.3"));
    // Unlike ".7", the extension ".0" is kept although the frame is 3, so the file becomes
    // DATOS1.0.
    c.extension = ".0";
    COMMESUP::GrabaDatos1(c);
    EXPECT_TRUE(fs::exists(c.carpetaProyecto + "DATOS1.0"));

    // The ".0" above is still in the context; without this the hand-written file would go to
    // DATOS1.0.
    c.FijaExtensionPortico(3);
    // Version 1; T7 does not fit 16 bits: the rest of line 1 is passed over.
    std::string linea1 = "5,4,0,0,0,-1,0,\"\",\"\",0,0,99999,7,7\r\n";
    // The twelfth value, 99999, is above 32767. The two 7s behind it must not land anywhere, while
    // the second and third lines still have to be read from their own start, giving CC1 = "a" and
    // DD[8] = 9.
    Escribe(DATOS1, linea1 + "\"a\",\"b\",\"c\",60,0,0,0,0,0\r\n1,2,3,4,5,6,7,8,9\r\n" +
                        std::string(9 * 3, ' ') + "\r\n\r\n1\r\n");
    c.generales = DatosGenerales{};
    COMMESUP::LEEDATOS1(c);
    EXPECT_EQ(c.generales.N0, 5.0f);
    EXPECT_EQ(c.generales.T7, 0);
    EXPECT_EQ(c.generales.N5, 0.0f);
    EXPECT_EQ(c.generales.CC1, "a");
    EXPECT_EQ(c.generales.DD[8], 9.0f);
}

// With no DATOS1 in the project folder the reader turns to DATOS1BBB, but not for everything: some
// values stay as they were in memory and the name is left empty.
TEST_F(Familias, DatosGeneralesPorOmisionDeLasTablas) {
    c.generales.Y28 = 42;
    c.generales.N0 = 3;
    // The 77 and "Nombre" are bait: Y28 must stay 42 and ES[1] must be empty, while the 3 in the
    // sixth place does reach N7.
    pruebas::EscribeBytes(c.Ruta(DATOS1BBB),
                          "0,0,0,0,0,3,0,\"\",\"\",0,0,0,0,0,0,0,0,0,0,0,0,77,0,0,0,0,0\r\n\"\",\"\",\"\",60,0,0,0,0,0\r\n"
                          "0,0,0,0,0,0,0,0,0\r\n\"\",\"Nombre\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    COMMESUP::LEEDATOS1(c);
    EXPECT_EQ(c.generales.Y28, 42.0f);  // the value that was in memory
    EXPECT_EQ(c.generales.N7, 3);       // taken from the defaults
    EXPECT_EQ(c.generales.N0, 0.0f);
    EXPECT_EQ(c.generales.ES[1], "");
    ContextoTrabajo sinCarpeta = c;
    // Nobody creates this folder. A missing file falls back on the defaults, but a missing project
    // folder ends in ErrorMotor.
    sinCarpeta.carpetaProyecto = c.carpetaProyecto + "no/";
    EXPECT_THROW(COMMESUP::LEEDATOS1(sinCarpeta), ErrorMotor);
}

// Load cases live in tables indexed from 1, whereas the combination table counts both load cases
// and combinations from 0. The mode and the presence of the file decide which cases come out
// active.
TEST_F(Familias, HipotesisYCombinaciones) {
    SIMPLIF::TablaHipotesis t{};
    t[2].VALOR = 1;
    t[2].DURACION = 3;
    t[2].DESCRIPCION = "  Nieve  ";
    SIMPLIF::GrabaHipote(c, t);
    std::string texto = Lee(HIPOTE);
    // The first line is t[1], not t[0]. The description loses its outer spaces on writing, and
    // t[1] is written with value 0 even though it reads back as active.
    EXPECT_TRUE(texto.starts_with("0,0,0,\"\"\r\n1,3,0,\"Nieve\"\r\n"));
    SIMPLIF::TablaHipotesis l{};
    SIMPLIF::LEEHIPOTE(c, l);
    EXPECT_EQ(l[1].VALOR, 1);  // case 1 always active
    EXPECT_EQ(l[2].DURACION, 3);
    // The text comes back padded to a fixed width: 5 letters and 47 spaces make 52 characters.
    EXPECT_EQ(l[2].DESCRIPCION, "Nieve" + std::string(47, ' '));

    // In mode 2 the active cases follow T7 and not the file: with T7 = 5, cases 1 to 5 are on and
    // 6 to 40 off, though the file has just 2 switched on.
    c.generales.MODOCALCULO = 2;
    c.generales.T7 = 5;
    SIMPLIF::LEEHIPOTE(c, l);
    for (int k = 1; k <= 40; ++k) EXPECT_EQ(l[k].VALOR, k <= 5 ? 1 : 0) << k;
    c.generales.MODOCALCULO = 0;
    // Back in mode 0 and without a file, case 4 is active and case 5 is not. T7 is still 5 and
    // l[5] still held 1 from the previous read, so the reader must overwrite it.
    fs::remove(c.Ruta(HIPOTE));
    SIMPLIF::LEEHIPOTE(c, l);
    EXPECT_EQ(l[4].VALOR, 1);
    EXPECT_EQ(l[5].VALOR, 0);

    TablaCombinaciones comb{};
    comb.COEFICIENTES[0][0] = 1;       // combination 1: load case 1 only
    comb.COEFICIENTES[0][1] = 1.35f;   // combination 2: 1.35, 1.5, -1.5
    comb.COEFICIENTES[1][1] = 1.5f;
    comb.COEFICIENTES[2][1] = -1.5f;
    comb.DINAMICO[1] = 1;
    COMMESUP::Grabacombi1(c, 2, comb);
    std::string combi = Lee(COMBI1);
    EXPECT_EQ(std::count(combi.begin(), combi.end(), '\n'), 86);
    c.generales.H6 = 3;
    TablaCombinaciones r{};
    EXPECT_EQ(COMMESUP::Leecombi(c, r), 2);
    // The dominant case is a zero-based index, and the sign does not count: in combination 2 the
    // sizes are 1.35, 1.5 and 1.5, so index 1 wins over index 2.
    EXPECT_EQ(r.DOMINANTE[0], 0);
    EXPECT_EQ(r.DOMINANTE[1], 1);  // load case 2, the first of the tie
    EXPECT_EQ(r.DINAMICO[1], 1);
    EXPECT_EQ(r.COEFICIENTES[2][1], -1.5f);
    c.generales.MODOCALCULO = 1;  // the mode alone chooses the file
    // Nothing was written for mode 1, so the answer is 0 and not the 2 combinations that COMBI1
    // still holds.
    EXPECT_EQ(COMMESUP::Leecombi(c, r), 0);

    std::string grupos;
    // The replace turns the first of 82 commas into the 1, so each group is a 1, then 80 empty
    // fields, then two zeros.
    for (int k = 0; k < 42; ++k) grupos += std::string(41 * 2, ',').replace(0, 1, "1") + "0,0\r\n";
    // The mode must return to 0, or the read would go to another file and miss the 42 groups
    // written next.
    c.generales.MODOCALCULO = 0;
    Escribe(COMBI1, grupos);
    EXPECT_THROW(COMMESUP::Leecombi(c, r), ErrorMotor);  // more combinations than the table holds
}

TEST_F(Familias, ToleranciasYTemperatura) {
    Escribe(ERROR1, "0,0.02,0\r\n");
    // Starting from 5 shows that all three are overwritten: a 0 in the file becomes 0.01, while
    // 0.02 is taken as it stands.
    std::array<float, 3> tol{5, 5, 5};
    COMMESUP::LEE_ERROR1(c, tol);
    EXPECT_EQ(tol, (std::array<float, 3>{0.01f, 0.02f, 0.01f}));
    c.generales.H6 = 2;
    FERRISWIN::GrabaTEMPER(c, {20, 6});
    // Writing a temperature for load case 6 raises the count of load cases from 2 to 6.
    EXPECT_EQ(c.generales.H6, 6.0f);
    RegistroTemperatura t;
    FERRISWIN::LeeTEMPER(c, t);
    EXPECT_EQ(t.VALOR, 20.0f);
    EXPECT_EQ(t.HIPOTESIS, 6);
}

// The plane and the spatial reader treat the caller's tables differently: the plane one leaves
// nodes absent from the file as they were, the spatial one starts from zeros. Plane tables hold 3
// coordinates per node, spatial ones 4.
TEST_F(Familias, NudosPlanosYEspaciales) {
    Escribe(NUDOS1, "0,0,0,111,0,0,0\r\n1,5,0,0,0,0,0\r\n5,10,2.5,110,1,2,3\r\n");
    // Filled with -1 so that an untouched node can be told from one read as zero.
    TablasNudos t{std::vector<double>(30, -1), std::vector<std::array<float, 6>>(10)};
    FERRISWIN::Leenudos1(c, t);
    // N1 is the highest node read plus one, not the number of lines: three lines ending at node 5
    // give 6.
    EXPECT_EQ(c.generales.N1, 6.0f);
    EXPECT_EQ(t.coordenadas[3 * 5 + 1], 2.5);
    EXPECT_EQ(t.coordenadas[3 * 2], -1.0);  // nodes 2 to 4 keep what they held
    // The file's three plane springs are spread over the six places of a node; the third one lands
    // in the last.
    EXPECT_EQ(t.muelles[5][5], 3.0f);

    Escribe(NUDOS, "0,0,0,0,111,0,0,0,0,0,0\r\n7,1,2,3,0,0,0,0,0,0,9\r\n", 5);
    // Room for two nodes at 4 values each. The file reaches node 7, so the table has to grow to 8
    // × 4 = 32 values.
    TablasNudos e{std::vector<double>(8, -1), std::vector<std::array<float, 6>>(2)};
    COMUNMET::Leenudos1Doravex(c, e, 5);
    EXPECT_EQ(c.Ruta(NUDOS, 5).filename(), "NUDOS5.3");
    EXPECT_EQ(c.generales.N1, 8.0f);
    EXPECT_EQ(e.coordenadas.size(), 32u);
    EXPECT_EQ(e.coordenadas[4 * 7 + 2], 3.0);
    EXPECT_EQ(e.coordenadas[4], 0.0);  // read anew into the grown tables
    EXPECT_EQ(e.muelles[7][5], 9.0f);
    Escribe(NUDOS, "-4,0,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_THROW(COMUNMET::Leenudos1Doravex(c, e), ErrorMotor);

    // Nodes 0 to 2 exist, and the table gets N1 + 1 = 4 entries. The file's line for node 3 is
    // therefore inside the table but not a node, and its 9s must not appear.
    c.generales.N1 = 3;
    Escribe(DEFECNU, "1,0.1,0.2,0.3\r\n3,9,9,9\r\n");
    std::vector<ImperfeccionNudo> imp;
    FERRISWIN::LeeImperfeccionesNudos(c, imp);
    ASSERT_EQ(imp.size(), 4u);
    EXPECT_EQ(imp[1].DY, 0.2f);
    EXPECT_EQ(imp[3].DX, 0.0f);  // node N1 is passed over
    // Node 2 has no line in the file, yet its entry carries its own number.
    EXPECT_EQ(imp[2].NUDO, 2);
}

// A calculation copy's nodes: the tables grow from one node to the highest
// read, a line cut short ends the file, a node below zero is refused.
TEST_F(Familias, NudosPlanosDeUnaCopia) {
    // The last line stops after two of its seven values. Had it counted, N1 would be 10 instead of
    // 4.
    Escribe(NUDOSNumerado, "0,0,0,111,0,0,0\r\n3,5,2.5,0,1,2,3\r\n9,1", 2);
    TablasNudos t{std::vector<double>(3, 0), std::vector<std::array<float, 6>>(1)};
    FERRISWIN::LeeLineasNudosPlanos(c, NUDOSNumerado, 2, t, 32767, {"Copia"});
    EXPECT_EQ(c.generales.N1, 4.0f);
    ASSERT_EQ(t.muelles.size(), 4u);
    ASSERT_EQ(t.coordenadas.size(), 12u);
    EXPECT_EQ(t.coordenadas[3 * 3 + 1], 2.5);
    EXPECT_EQ(t.coordenadas[3 * 1], 0.0);
    EXPECT_EQ(t.muelles[3][0], 1.0f);
    EXPECT_EQ(t.muelles[3][5], 3.0f);
    Escribe(NUDOSNumerado, "0,0,0,111,0,0,0\r\n-1,0,0,0,0,0,0\r\n", 2);
    EXPECT_THROW(FERRISWIN::LeeLineasNudosPlanos(c, NUDOSNumerado, 2, t, 32767, {"Copia"}), ErrorMotor);
}

// The data check's node tables: as many nodes as the general data say, more
// when the file holds a node past them (up to the bound), never the bound's size.
TEST_F(Familias, NudosPlanosDelTamanoDeLaEstructura) {
    c.generales.N1 = 4;
    Escribe(NUDOS1, "0,0,0,111,0,0,0\r\n2,5,1,0,7,0,0\r\n");
    TablasNudos t = FERRISWIN::LeeNudosPlanos(c, 32768);
    EXPECT_EQ(c.generales.N1, 3.0f);  // recounted, as the reader always did
    // The size comes from the N1 held before the read, 4, and not from the recount of 3, so node 3
    // keeps a zeroed entry.
    ASSERT_EQ(t.muelles.size(), 4u);
    ASSERT_EQ(t.coordenadas.size(), 12u);
    EXPECT_EQ(t.coordenadas[3 * 2], 5.0);
    EXPECT_EQ(t.muelles[2][0], 7.0f);
    EXPECT_EQ(t.coordenadas[3 * 3], 0.0);

    // A node past the general data's, the highest a 16-bit node may be, the tables growing to it.
    c.generales.N1 = 2;
    // The highest node comes first on purpose: N1 must follow the largest number seen, not the
    // last line.
    Escribe(NUDOS1, "0,0,0,111,0,0,0\r\n32767,9,8,110,1,2,3\r\n1,4,0,0,0,0,0\r\n");
    t = FERRISWIN::LeeNudosPlanos(c, 32768);
    EXPECT_EQ(c.generales.N1, 32768.0f);
    ASSERT_EQ(t.muelles.size(), 32768u);
    EXPECT_EQ(t.coordenadas[3 * 32767 + 1], 8.0);
    EXPECT_EQ(t.muelles[32767][5], 3.0f);
    EXPECT_EQ(t.coordenadas[3 * 1], 4.0);
    EXPECT_EQ(t.coordenadas[3 * 2], 0.0);  // zeros between
    // The bound refuses what lies at or past it, as the fixed tables of that size did.
    for (int tope : {32767, 0}) {
        // Set again on each turn because the successful read left 32768 here. Node 32767 lies
        // exactly at the first bound, so a bound is the number of nodes allowed and not the
        // highest node.
        c.generales.N1 = 2;
        EXPECT_THROW(FERRISWIN::LeeNudosPlanos(c, tope), ErrorMotor) << tope;
    }
    Escribe(NUDOS1, "-1,0,0,111,0,0,0\r\n");
    EXPECT_THROW(FERRISWIN::LeeNudosPlanos(c, 32768), ErrorMotor);
}

// Three unrelated files of bar and node results. What they share is a reader that sizes its own
// table, or a writer that puts its list in order before saving.
TEST_F(Familias, FlechasEnvolventesYEsfuerzosTransversales) {
    std::string lineas;
    for (int k = 0; k < 25; ++k) lineas += std::to_string(k) + ",0.5,0,0,1,2,0,0,0\r\n";
    Escribe(DEFNUPG, lineas);
    std::vector<FlechaNudoLibre> t(10);
    EXPECT_EQ(COMUNPOM::LeeFlechasNudosLibres(c, t), 25);
    // The table starts with 10 entries for 25 lines; growing may leave spare ones, so the returned
    // count tells how many are valid.
    EXPECT_GE(t.size(), 25u);
    EXPECT_EQ(t[24].NUDO, 24);
    EXPECT_EQ(t[24].DIRECCION, 2);

    c.generales.N0 = 5;
    Escribe(BARRA2, "0\r\n1\r\n0\r\n1\r\n0\r\n");
    std::vector<int16_t> marcas;
    EXPECT_EQ(COMUNMET::LeeBarraEnvolventesDoravex(c, marcas, -1), 3);

    c.generales.H6 = 1;
    // Out of order on purpose, with an entry of bar 0 in the middle. The writer drops that entry,
    // sorts the rest and raises H6 from 1 to 4, the highest load case kept.
    std::vector<EsfuerzoTransversal> lista{{2, 4, 1, 2, 3}, {0, 1, 0, 0, 0}, {1, 2, 5, 0, 0}};
    COMUNPOM::GrabaEsftranWIN(c, lista);
    EXPECT_EQ(c.generales.H6, 4.0f);
    EXPECT_EQ(Lee(ESFTRNPG), "1,2,5,0,0\r\n2,4,1,2,3\r\n");
    auto vuelta = COMUNPOM::Leeesftranwin(c);
    ASSERT_EQ(vuelta.size(), 2u);
    EXPECT_EQ(vuelta[0].HIPOTESIS, 2);  // by load case, then bar
    EXPECT_EQ(vuelta[1].MAYOR, 3.0f);
    // N0 is still 5 and this entry names bar 9. It is refused with an error, not silently dropped
    // like the entry of bar 0.
    std::vector<EsfuerzoTransversal> mala{{9, 1, 1, 1, 1}};
    EXPECT_THROW(COMUNPOM::GrabaEsftranWIN(c, mala), ErrorMotor);
}

// Leecarba1 returns the index of the last load kept, not a count, and grows the table as it needs.
// GrabaCarba1 in turn changes the caller's loads while it writes them.
TEST_F(Familias, CargasEnBarras) {
    // Intensity from CX, CY, CZ; a load of load case 0 is dropped.
    Escribe(CARBA1, "0,1,1,0,0,0,0,1,0,0,3,4,0\r\n0,1,0,0,0,0,0,1,0,0,3,4,0\r\n1,1,2,2,0,0,0,1,0,0,0,0,0\r\n");
    std::vector<RegistroCargaBarra> t(1);
    // Three lines, one of them dropped, leave loads at indices 0 and 1, hence 1. The next load
    // takes the dropped one's slot, which is why t[1] is of load case 2.
    EXPECT_EQ(COMMESUP::Leecarba1(c, t), 1);
    // The intensity written in the file is 0; the length of (3, 4, 0) replaces it: the root of 9 +
    // 16 is 5.
    EXPECT_EQ(t[0].INTENSIDAD, 5.0f);
    EXPECT_EQ(t[1].HIPOTESIS, 2);

    std::string muchas;
    for (int k = 0; k < 1500; ++k) muchas += "0,1,1,1,0,0,0,1,0,0,0,0,0\r\n";
    Escribe(CARBA1, muchas);
    std::vector<RegistroCargaBarra> grande(601);
    EXPECT_EQ(COMMESUP::Leecarba1(c, grande), 1499);
    // The table grows by 1001 entries at a time: 601 + 1001 = 1602, enough for index 1499.
    EXPECT_EQ(grande.size(), 1602u);

    // Global-axis loads take the bar's angle; type 0 loses its distances.
    RegistroBarra horizontal, vertical;
    horizontal.COSENO = 1;
    vertical.SENO = 1;
    // The bars must be stored before the loads are written: GrabaCarba1 is given no bar records,
    // so their direction has to come through the context.
    COMMESUP::Grababarra(c, 0, horizontal);
    COMMESUP::Grababarra(c, 1, vertical);
    std::vector<RegistroCargaBarra> cargas(4);
    cargas[0] = {0, 0, 1, 2, 90, 3, 4, 0, 0, 0, 0, 0, 0};
    cargas[1] = {1, 5, 2, 2, 90, 3, 4, 0, 0, 0, 0, 0, 0};
    cargas[2] = {1, 1, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0};  // load case 0: not written
    cargas[3] = {1, 1, 7, 0, 30, 0, 0, 1, 0, 0, 0, 0, 0};  // nothing to carry: not written
    c.generales.H6 = 1;
    COMMESUP::GrabaCarba1(c, 3, cargas);
    // The same angle of 90 gives 180 on the horizontal bar and 270 on the vertical one, the
    // difference being the vertical bar's own quarter turn.
    EXPECT_EQ(cargas[0].ANGULOLOCAL, 180.0f);
    EXPECT_EQ(cargas[1].ANGULOLOCAL, 270.0f);
    // The type 0 load loses both distances, 3 and 4. The type 5 load keeps DISTANCIA but its LAP
    // is cleared as well.
    EXPECT_EQ(cargas[0].DISTANCIA, 0.0f);
    EXPECT_EQ(cargas[1].DISTANCIA, 3.0f);
    EXPECT_EQ(cargas[1].LAP, 0.0f);
    // H6 follows the loads actually written: it rises to 2, and the 7 of the load left out does
    // not count.
    EXPECT_EQ(c.generales.H6, 2.0f);
    EXPECT_EQ(Lee(CARBA1), "0,0,1,2,90,0,0,0,180,0,0,0,0\r\n1,5,2,2,90,3,0,0,270,0,0,0,0\r\n");
}

// The bar loads read again while the file's bytes stay the same are those
// of the first read, in a table grown and written as that read left it (a
// load not counted still fills its slot); a file changed since is read anew.
TEST_F(Familias, CargasEnBarrasLeidasOtraVezComoLaPrimera) {
    for (const bool almacen : {false, true}) {
        SCOPED_TRACE(almacen ? "almacén" : "disco");
        std::optional<AlmacenTrabajo::Sesion> sesion;
        // The session lives until the end of this turn of the loop, so both passes and the later
        // rewrites run inside it; on the first turn the same steps run with no session.
        if (almacen) sesion.emplace(std::vector<std::string>{c.carpetaTrabajo, c.carpetaProyecto});
        const fs::path f = c.Ruta(CARBA1);
        // Kept loads alternate with loads of load case 0, and one of those closes the file, so
        // that it is left sitting in the slot after the last load kept.
        EscritorTexto::DeLineas("0,1,1,0,0,0,0,1,0,0,3,4,0\r\n1,1,0,2,0,0,0,1,0,0,0,0,0\r\n"
                                "1,1,2,2,0,0,0,1,0,0,0,0,0\r\n2,1,0,9,0,0,0,1,0,0,0,0,0\r\n")
            .Guarda(f, {"prueba"});
        RegistroCargaBarra marca;
        // A bar number that no line holds, to recognise the slots the read never touched.
        marca.BARRA = -9;
        for (int vez = 0; vez < 2; ++vez) {
            // The second pass repeats all three table lengths over unchanged bytes. The result
            // must depend on the table handed in now, not on the one of an earlier read: 0 grows
            // to 1001, 1 to 1002, and 5 is enough already.
            for (const size_t largo : {size_t{0}, size_t{1}, size_t{5}}) {
                SCOPED_TRACE(largo);
                std::vector<RegistroCargaBarra> t(largo, marca);
                ASSERT_EQ(COMMESUP::Leecarba1(c, t), 1);
                EXPECT_EQ(t.size(), largo == 0 ? 1001u : largo == 1 ? 1002u : 5u);
                EXPECT_EQ(t[0].INTENSIDAD, 5.0f);
                EXPECT_EQ(t[1].HIPOTESIS, 2);
                EXPECT_EQ(t[1].INTENSIDAD, 2.0f);
                EXPECT_EQ(t[2].BARRA, 2);  // read, not counted
                // The file gives this load an intensity of 9, yet the slot ends with 0.
                EXPECT_EQ(t[2].INTENSIDAD, 0.0f);
                // Slot 3 lies past everything read: with a table of 5 it still shows the caller's
                // -9, and in a grown table it is a new, empty entry.
                EXPECT_EQ(t[3].BARRA, largo == 5 ? -9 : 0);
            }
        }
        // One byte is replaced, so the file keeps its length; a change must be noticed even when
        // the size says nothing.
        EscribeBloque(f, 0, "3", {"prueba"});  // the first load now on bar 3
        std::vector<RegistroCargaBarra> t;
        ASSERT_EQ(COMMESUP::Leecarba1(c, t), 1);
        EXPECT_EQ(t[0].BARRA, 3);
        EscritorTexto::DeLineas("4,1,3,7,0,0,0,1,0,0,0,0,0\r\n").Guarda(f, {"prueba"});
        ASSERT_EQ(COMMESUP::Leecarba1(c, t), 0);
        EXPECT_EQ(t[0].BARRA, 4);
        EXPECT_EQ(t[0].INTENSIDAD, 7.0f);
        EXPECT_EQ(t[1].BARRA, 1);  // beyond the loads read: as the table held it
    }
}

// Small files, each with its own rule for what is missing: a text left as it was, a coefficient of
// 1, a default pair, or a zero that reads back as something else.
TEST_F(Familias, NaveCorreasGruaYPrecios) {
    Escribe(NAVTIP, "7.5\r\n\"IPE\"\r\n\"\"\r\n\" 6 \"\r\n");
    SIMPLIF::TextosNave textos;
    textos.fill("x");
    float peso = 0;
    SIMPLIF::LeeNAVTIP(c, peso, textos);
    EXPECT_EQ(peso, 7.5f);
    EXPECT_EQ(textos[0], "IPE");
    EXPECT_EQ(textos[1], "x");  // an empty line keeps the table's text
    EXPECT_EQ(textos[2], "6");
    EXPECT_EQ(textos[3], "x");

    std::array<float, 8> k{};
    SIMPLIF::LeeCoefic(c, k);
    // No file exists yet, so every coefficient becomes 1 instead of keeping the zeros of the
    // array.
    EXPECT_EQ(k, (std::array<float, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    DatosGruaCarril g;
    g.PAREJA = {0, 0};
    SIMPLIF::LeeDatosGruaCarril(c, g);
    // Also without a file: the pair 0, 0 is replaced by the default 2, 5.
    EXPECT_EQ(g.PAREJA, (std::array<int16_t, 2>{2, 5}));
    g.VALORES = {1, 2, 3, 4, 5, 6, 7, 0};
    g.PAREJA = {3, 4};
    SIMPLIF::GrabaDatosGruaCarril(c, g);
    EXPECT_EQ(Lee(GRUA), "0,1,2,3,4,5,6,7,0,3,4\r\n");
    DatosGruaCarril g2;
    SIMPLIF::LeeDatosGruaCarril(c, g2);
    // The eighth value was written as 0, as the line above shows, and reads back as 2.
    EXPECT_EQ(g2.VALORES[7], 2.0f);
    EXPECT_EQ(g2.PAREJA[1], 4);

    DatosCorreas d;
    d.CARGA3 = 0.25f;
    d.CN = 3;
    d.VALOR13 = -1;
    SIMPLIF::GrabaCorreas(c, d);
    EXPECT_EQ(Lee(CORREAPM), "0,0,0,0,0,0,0,0.25\r\n0,0,0,3,-1\r\n");
    DatosCorreas d2;
    SIMPLIF::LeeCORREAS(c, d2);
    EXPECT_EQ(d2.VALOR13, -1);

    DatosCDatos5 cd;
    cd.REALES1[0] = 12;
    cd.TEXTOS1 = {"a", "b", "c"};
    cd.TEXTOS2[2] = "z";
    SIMPLIF::Grabacdatos5(c, cd);
    DatosCDatos5 cd2;
    SIMPLIF::LEE_C_DATOS5(c, cd2);
    EXPECT_EQ(cd2.REALES1[0], 12.0f);
    EXPECT_EQ(cd2.TEXTOS1[1], "b");
    EXPECT_EQ(cd2.TEXTOS2[2], "z");

    TablaPrecios p{};
    p[0][0] = 1.5f;
    p[9][100] = 42;
    SIMPLIF::GrabaPRECIOS(c, p);
    c.FijaExtensionPortico(12);  // PRECIOS.0 whatever the frame
    TablaPrecios p2{};
    SIMPLIF::LeePRECIOS(c, p2);
    EXPECT_EQ(p2, p);

    Escribe(PORTICOS, "2,3\r\n0,1,2,3\r\n0,4,5,6\r\n");
    DatosPorticos po;
    SIMPLIF::LeePorticos(c, po);
    // Rows count from 1 and columns from 0, so [2][3] is the last number of the second row.
    EXPECT_EQ(po.VALORES[2][3], 6.0f);
    Escribe(PORTICOS, "1,30\r\n");
    EXPECT_THROW(SIMPLIF::LeePorticos(c, po), ErrorMotor);
}

// Footing values are handled as texts, while plate records are numbers in which a record without a
// plate is not handed back.
TEST_F(Familias, ZapatasYPlacas) {
    Escribe(ZAPATA, "2.12345\r\n3\r\n-1.5\r\n");
    COMMESUP::TextosZapata z;
    COMMESUP::LeeZapata(c, z);
    // Numbers are cut to three decimals, and a positive one keeps a leading space where a negative
    // one has its sign.
    EXPECT_EQ(z[0], " 2.123");
    EXPECT_EQ(z[1], " 3");
    EXPECT_EQ(z[2], "-1.5");
    EXPECT_EQ(z[19], "-1.5");  // after the end the last value read
    fs::remove(c.Ruta(ZAPATA));
    z.fill("k");
    COMMESUP::LeeZapata(c, z);
    // Without a file the defaults fill the first places, up to index 8 here; index 9 still has the
    // caller's "k".
    EXPECT_EQ(z[0], "250");
    EXPECT_EQ(z[8], "1.5");
    EXPECT_EQ(z[9], "k");
    // A decimal comma in the text becomes a point in the file, which matters because commas
    // separate values in these files.
    z[0] = "3,5";
    COMMESUP::GrabaZapata(c, z);
    EXPECT_TRUE(Lee(ZAPATA).starts_with("3.5\r\n"));

    std::vector<RegistroPlacaZapata> r(3);
    r[0].NUDO = 4;
    r[0].OPCIONPLACAZAPATA = 1;
    r[0].DESPLAZAMIENTOPLACAZAPATA = 0.5f;
    r[1].NUDO = 5;  // no plate
    r[1].OPCIONZAPATA = 3;
    r[2].NUDO = 6;
    r[2].OPCIONPLACAZAPATA = 2;
    r[2].PROLONGACIONCARTELASPILARARTICULADO = 9;
    COMMESUP::GrabaDatosPLACAZAPATA(c, 3, r);
    // The writer clears this in the caller's own record, since the record has no plate.
    EXPECT_EQ(r[1].OPCIONZAPATA, 0.0f);
    std::string texto = Lee(DATPLAC1);
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 30);
    EXPECT_TRUE(texto.starts_with("4,0,0,0,0,0,0,0,0,1\r\n"));
    auto leidos = COMMESUP::LeeDatosPlacaZapata(c);
    // Three records went in and two come out: the one for node 5 is skipped, so index 1 is node 6.
    ASSERT_EQ(leidos.size(), 2u);
    EXPECT_EQ(leidos[1].NUDO, 6.0f);
    // Just OPCIONPLACAZAPATA was set to 2 for this node; on reading, the plate option also appears
    // as OPCIONZAPATA.
    EXPECT_EQ(leidos[1].OPCIONZAPATA, 2.0f);
    EXPECT_EQ(leidos[1].PROLONGACIONCARTELASPILARARTICULADO, 9.0f);
    EXPECT_EQ(leidos[0].DESPLAZAMIENTOPLACAZAPATA, 0.5f);
}

TEST(TablasPlacas, AreaResistenteDeUnDiametro) {
    TablasPlacas t = PROVIS::DaTablasPlacasAnclajes();
    struct Caso {
        float diametro, area;
        bool fuera;
    };
    // The last two cases share an area: 10 is still inside the table, whereas 12 is past it and
    // gets the same 69.9 with the flag raised.
    const Caso kCasos[] = {{2.0f, 2.75f, false}, {1.3f, 1.57f, false}, {0.5f, 0.843f, false},
                           {10.0f, 69.9f, false}, {12.0f, 69.9f, true}};
    for (const auto& k : kCasos) {
        // Starts as the opposite of the expected answer, so the test fails if the function leaves
        // the flag alone.
        bool fuera = !k.fuera;
        EXPECT_EQ(PROVIS::AsociaAreaResistenteaDiametro(k.diametro, t.ultimoAnclaje, t.diametros, t.areas, &fuera),
                  k.area)
            << k.diametro;
        EXPECT_EQ(fuera, k.fuera) << k.diametro;
    }
    TablasPlacas m = COMUNPOM::DaTablasMedicionPlacas();
    // The measurement tables give 2.45 for the diameter that gives 2.75 with the anchor tables, so
    // the two sets cannot be swapped. The flag argument may be left out.
    EXPECT_EQ(PROVIS::AsociaAreaResistenteaDiametro(2.0f, m.ultimoAnclaje, m.diametros, m.areas), 2.45f);
    EXPECT_EQ(m.espesores.size(), 17u);
    EXPECT_EQ(t.espesores.size(), 13u);
}

// A path asked again after the folder, the frame or the number changed is the new one.
TEST_F(Familias, LaRutaSigueALasCarpetasAlPorticoYAlNumero) {
    c.FijaExtensionPortico(12);
    const std::string proyecto = c.carpetaProyecto;
    EXPECT_EQ(c.Ruta(DATOS1), fs::path(proyecto + "DATOS1.12"));
    EXPECT_EQ(c.Ruta(DATOS1), fs::path(proyecto + "DATOS1.12"));
    c.FijaExtensionPortico(7);
    EXPECT_EQ(c.Ruta(DATOS1), fs::path(proyecto + "DATOS1.7"));
    c.carpetaProyecto = proyecto + "otro/";
    EXPECT_EQ(c.Ruta(DATOS1), fs::path(proyecto + "otro/DATOS1.7"));
    EXPECT_EQ(c.Ruta(ESFUENumerado, 4).filename(), "ESFUE.4");
    // The number -1 is a name of its own here, and going back to 4 afterwards must give the first
    // path again.
    EXPECT_EQ(c.Ruta(ESFUENumerado, -1).filename(), "ESFUE.-1");
    EXPECT_EQ(c.Ruta(ESFUENumerado, 4).filename(), "ESFUE.4");
    const std::string trabajo = c.carpetaTrabajo;
    // A copied context must answer for its own folder without disturbing the paths of the one it
    // was copied from.
    ContextoTrabajo copia = c;
    copia.carpetaTrabajo = trabajo + "x/";
    EXPECT_EQ(copia.Ruta(ESFUENumerado, 4), fs::path(trabajo + "x/ESFUE.4"));
    EXPECT_EQ(c.Ruta(ESFUENumerado, 4), fs::path(trabajo + "ESFUE.4"));
}

TEST_F(Familias, CatalogoYVolcado) {
    c.FijaExtensionPortico(12);
    EXPECT_EQ(c.Ruta(DATOS1).filename(), "DATOS1.12");
    EXPECT_EQ(c.Ruta(PRECIOS).filename(), "PRECIOS.0");
    // This name ends in -1 whatever the frame, and PRECIOS likewise stays at 0; neither takes the
    // 12 set above.
    EXPECT_EQ(c.Ruta(ESFUE1Base).filename(), "ESFUE1.-1");
    EXPECT_EQ(c.Ruta(ESFUENumerado, 4).filename(), "ESFUE.4");
    EXPECT_EQ(FichaDeNombre("Navtip.3")->fichero, NAVTIP);
    EXPECT_EQ(FichaDeNombre("NUDOS5.1")->fichero, NUDOS);
    EXPECT_EQ(FichaDeNombre("esfue1.-1")->fichero, ESFUE1Base);
    // Without a folder, BARRAS.2 is taken as the project's file; asked within the work folder, the
    // same name is the numbered one.
    EXPECT_EQ(FichaDeNombre("BARRAS.2")->fichero, BARRAS);
    EXPECT_EQ(FichaDeNombre("BARPG.20")->fichero, BARPG);  // the graphic input's bars, beside NUDOS1
    EXPECT_EQ(c.Ruta(BARPG), fs::path(c.carpetaProyecto + "BARPG.12"));
    EXPECT_FALSE(FichaDeNombre("OTRO.TXT"));
    // Within one folder: the work folder's numbered files, a sign included; nothing of another folder.
    EXPECT_EQ(FichaDeNombre("BARRAS.2", Carpeta::Trabajo)->fichero, BARRASNumerado);
    EXPECT_EQ(FichaDeNombre("nudos.0", Carpeta::Trabajo)->fichero, NUDOSNumerado);
    EXPECT_EQ(FichaDeNombre("ESFUE.-1", Carpeta::Trabajo)->fichero, ESFUENumerado);
    EXPECT_EQ(FichaDeNombre("FUAPO1.20", Carpeta::Trabajo)->fichero, FUAPO1);
    EXPECT_EQ(FichaDeNombre("N.BAK", Carpeta::Trabajo)->fichero, NBAK);
    EXPECT_EQ(FichaDeNombre("BARRAS.2", Carpeta::Proyecto)->fichero, BARRAS);
    // None may match in the work folder: names of files kept elsewhere, a sign with no digits
    // after it, a sign behind the digit, a name without its extension, and files the catalogue
    // does not list there.
    for (const char* n : {"DATOS1.20", "NUDOS5.1", "ESFUE.-", "ESFUE.1-", "REACIO1", "Calculo.log", "lignova.bloqueo"})
        EXPECT_FALSE(FichaDeNombre(n, Carpeta::Trabajo)) << n;
    // Names the catalogue spells in lower case are found in any case as well.
    for (const auto& [n, f] : {std::pair{"MENSAJEINTERNET.TXT", MENSAJEINTERNET}, {"erroresTradpor.txt", ERRORESTRADPOR},
                               {"total.$b", TOTALB}, {"Combinaciones.KSE", COMBINACIONESKSE}})
        EXPECT_EQ(FichaDeNombre(n, Carpeta::Trabajo)->fichero, f) << n;

    RegistroBarra b;
    b.NUMERO = 2;
    b.BETA = 45;
    COMMESUP::Grababarra(c, 2, b);
    std::ostringstream s;
    EXPECT_TRUE(VuelcaFichero(c.Ruta(BARRAS), s));
    // The dump counts from one: the bar saved at index 2 is the third, and its byte fits two
    // records of 758 before it, 2 × 758 + 1 = 1517.
    EXPECT_NE(s.str().find("barra 3 (byte 1517)"), std::string::npos);
    EXPECT_NE(s.str().find("  BETA = 45\n"), std::string::npos);

    // The dump program on the same file.
    std::string ruta = (fs::read_symlink("/proc/self/exe").parent_path() / "volcado_trabajo").string();
    const char* programa = ruta.c_str();
    ASSERT_TRUE(fs::exists(ruta)) << ruta;
    fs::path salida = pruebas::CarpetaTemporal() / "volcado.txt";
    std::string fichero = c.Ruta(BARRAS).string();
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    // Descriptor 1 is the child's standard output; sending it to a file lets the test read what
    // was printed.
    posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The list must end in a null pointer, and the strings it points to have to stay alive until
    // the spawn returns.
    char* argv[] = {const_cast<char*>(programa), fichero.data(), nullptr};
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, programa, &acciones, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&acciones);
    int estado = -1;
    // The output file is read further down, so the child must have finished first; otherwise the
    // text could be incomplete.
    waitpid(pid, &estado, 0);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    EXPECT_NE(pruebas::LeeBytes(salida).find("  BETA = 45\n"), std::string::npos);
}

// One table names every file: a name lookup must find one row for a name in a
// folder, and a file the disk takes keeps its row's folder and name.
TEST_F(Familias, CatalogoUnNombrePorCarpetaYFicherosDelDisco) {
    const auto catalogo = Catalogo();
    // Each pair is compared once. Names are compared without regard to case because the lookup
    // ignores it too: two rows differing just in case would leave it unclear which one a name
    // means.
    for (size_t i = 0; i < catalogo.size(); ++i)
        for (size_t j = i + 1; j < catalogo.size(); ++j)
            if (catalogo[i].carpeta == catalogo[j].carpeta && catalogo[i].nombrado == catalogo[j].nombrado)
                EXPECT_FALSE(plataforma::IgualSinCaso(catalogo[i].nombre, catalogo[j].nombre))
                    << catalogo[i].nombre << " dos veces";

    c.carpetaPrograma = c.carpetaTrabajo + "programa/";
    EXPECT_EQ(c.Ruta(FERRISCAERR), fs::path(c.carpetaPrograma + "FERRISCA.ERR"));
    EXPECT_EQ(Ficha(FERRISCAERR).via, Via::Disco);
    EXPECT_EQ(Ficha(ERRORESTRADPOR).via, Via::Almacen);
    c.FijaExtensionPortico(20);
    EXPECT_EQ(c.Ruta(LISTADOTEXTO).filename(), "RESULTAD.20");
    // In a form the given text goes inside or in front of a fixed name, and the frame's extension
    // plays no part: "20" gives RESULT20.SIM, "nave" gives nave.kse.
    EXPECT_EQ(NombreDeForma(LISTADOMARCAS, "20"), "RESULT20.SIM");
    EXPECT_EQ(NombreDeForma(ESTRUCTURA, "nave"), "nave.kse");
    // A form has no path of its own: its unit builds the name.
    EXPECT_THROW(c.Ruta(LISTADOMARCAS), ErrorMotor);
    // The reverse is refused as well: DATOS1 has a path from the context and cannot be named as a
    // form.
    EXPECT_THROW(NombreDeForma(DATOS1, "3"), ErrorMotor);
}
