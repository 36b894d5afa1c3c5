/*
 * Drives the four tables directly, without a drawing, and checks the index that each addition or
 * search returns. The steps within a test build on one another: later indices and counts depend on
 * the records added before. Messages go to a scripted notifier, where the tests read their text.
 */
#include "cad/core/tables/Tablas.h"

#include "platform/base/Notificacion.h"

#include <gtest/gtest.h>

using namespace cad;

namespace {

// The former notifier is put back in TearDown, before the member that replaced it is destroyed.
struct ConGuion : ::testing::Test {
    plataforma::NotificadorGuion guion;
    plataforma::Notificador* anterior = nullptr;
    void SetUp() override { anterior = plataforma::InstalaNotificador(&guion); }
    void TearDown() override { plataforma::InstalaNotificador(anterior); }
};

}  // namespace

using TablasDibujo = ConGuion;

TEST_F(TablasDibujo, CapasSeRedefinenSinDistinguirMayusculasNiAcentos) {
    TCAPAS capas;
    capas.Inicializa();
    ASSERT_EQ(capas.NumeroCapas(), 1);
    EXPECT_EQ(capas.DaNombre(0), "0");
    EXPECT_EQ(capas.DaColor(0), 0);
    EXPECT_EQ(capas.DaTipoLinea(0), 1);
    EXPECT_EQ(capas.DaGrosor(0), 1);
    EXPECT_EQ(capas.DaGrosorImpresion(0), 1);
    EXPECT_FALSE(capas.EstaApagada(0));

    // The sign means off and is not part of the colour, so -5 reads back as 5.
    EXPECT_EQ(capas.AnadeCapa("ejes", -5, 2, 1, 1), 1);
    EXPECT_TRUE(capas.EstaApagada(1));
    EXPECT_EQ(capas.DaColor(1), 5);
    // Same name after folding, so the record at index 1 is redefined: a positive colour switches
    // it on and the count stays 2.
    EXPECT_EQ(capas.AnadeCapa("EJES", 7, 1, 1, 1), 1);
    EXPECT_FALSE(capas.EstaApagada(1));
    EXPECT_EQ(capas.DaNombre(1), "EJES");
    EXPECT_EQ(capas.NumeroCapas(), 2);

    // Code page 1252 folding: "sección" and "SECCIÓN" are one layer.
    EXPECT_EQ(capas.AnadeCapa("sección", 1, 1, 1, 1), 2);
    EXPECT_EQ(capas.BuscaCapa("SECCIÓN"), 2);
    // The trailing line break is cut before the search; without that the name would match nothing.
    EXPECT_EQ(capas.BuscaOAnadeCapa("Sección\n", 0), 2);
    // With 0 as second argument a missing name is not added, which the count of 3 confirms.
    EXPECT_EQ(capas.BuscaOAnadeCapa("nueva", 0), -1);
    EXPECT_EQ(capas.NumeroCapas(), 3);
    EXPECT_EQ(capas.BuscaOAnadeCapa("nueva\nresto", 1), 3);
    EXPECT_EQ(capas.DaNombre(3), "nueva");

    EXPECT_EQ(capas.AnadeCapa("", 1, 1, 1, 1), -1);
    ASSERT_EQ(guion.mostrados.size(), 1u);
    EXPECT_EQ(guion.mostrados[0].texto, "Nombre de capa no válido");
    EXPECT_EQ(guion.mostrados[0].titulo, "Quillar");

    // Copying a table onto itself must not empty it.
    capas.Copia(capas);
    EXPECT_EQ(capas.NumeroCapas(), 4);
    TCAPAS aparte;
    aparte.Copia(capas);
    capas.PonGrosor(1, 5);
    // The copy keeps width 1 although the source has just been changed to 5.
    EXPECT_EQ(aparte.DaGrosor(1), 1);
    EXPECT_EQ(capas.DaCapa(4), nullptr);
    EXPECT_EQ(capas.DaCapa(-1), nullptr);
}

TEST_F(TablasDibujo, EstilosBloquesYVistas) {
    TESTILOS estilos;
    estilos.Inicializa();
    EXPECT_EQ(estilos.NumeroEstilos(), 1);
    EXPECT_EQ(estilos.AnadeEstilo("", "romans.shx"), 0);
    EXPECT_EQ(estilos.DaNombre(0), "STANDARD");
    EXPECT_EQ(estilos.DaFuente(0), "romans.shx");
    // The empty font text must leave "romans.shx" in the record.
    EXPECT_EQ(estilos.AnadeEstilo("standard", ""), 0);
    EXPECT_EQ(estilos.DaFuente(0), "romans.shx");
    EXPECT_EQ(estilos.BuscaOAnadeEstilo("ROMANS\n", 1), 1);
    EXPECT_EQ(estilos.BuscaOAnadeEstilo("otro", 0), -1);

    TBLOQUES bloques;
    EXPECT_EQ(bloques.AnadeBloque({1, 1}, "Tornillo", 0), 0);
    // Unlike a layer, the known block keeps its first base point, 1,1.
    EXPECT_EQ(bloques.AnadeBloque({5, 5}, "TORNILLO", 3), 0);
    EXPECT_EQ(bloques.DaPuntoBase(0), (PUNTO_PLANO{1, 1}));
    EXPECT_EQ(bloques.AnadeBloque({0, 0}, "placa", 0), 1);
    EXPECT_EQ(bloques.AnadeBloque({0, 0}, "", 0), 2);
    EXPECT_EQ(bloques.DaNombre(2), "BLOQUE3");
    // Block names fold ASCII letters only.
    EXPECT_EQ(bloques.AnadeBloque({0, 0}, "sección", 0), 3);
    // The small "ó" is the same in both names, so only ASCII letters differ; the next search has
    // "Ó" and fails.
    EXPECT_EQ(bloques.BuscaBloque("SECCIóN"), 3);
    EXPECT_EQ(bloques.BuscaBloque("SECCIÓN"), -1);

    TVISTAS vistas;
    EXPECT_EQ(vistas.AnadeVista({"", 1, 1, 1, 1}), -1);
    EXPECT_EQ(guion.mostrados.back().texto, "Nombre de vista no válido");
    EXPECT_EQ(vistas.AnadeVista({"planta", 1, 2, 3, 4}), 0);
    // The second view replaces the first, so its centre, 5, is read back from index 0.
    EXPECT_EQ(vistas.AnadeVista({"PLANTA", 5, 6, 7, 8}), 0);
    EXPECT_EQ(vistas.DaVista(0)->CentroX, 5.0f);
    EXPECT_EQ(vistas.NumeroVistas(), 1);
    EXPECT_EQ(vistas.DaVista(1), nullptr);
}
