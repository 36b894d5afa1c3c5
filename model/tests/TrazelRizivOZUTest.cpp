// The viewer's display settings in the registry store.
#include "model/TrazelRizivOZU.h"

#include <gtest/gtest.h>

#include "model/Registro.h"
#include "platform/base/AlmacenRegistro.h"

namespace {

// The settings object reads the same store that these tests write to, so the key is cleared before
// each test, where leftovers could pass for defaults, and again afterwards, so that nothing
// reaches other tests.
class AjustesVisor : public ::testing::Test {
protected:
    void SetUp() override { almacen.BorraClave(ClaveFerrisca); }
    void TearDown() override { almacen.BorraClave(ClaveFerrisca); }
    plataforma::AlmacenRegistro almacen;
};

TEST_F(AjustesVisor, ConLaClaveVaciaLosValoresPorDefecto)
{
    // The constructor itself loads the settings, so the store must be prepared before the object
    // is created. With nothing stored, each member takes its default.
    TTrazelRizivOZU a;
    EXPECT_EQ(a.Colores[0].Color1, 0xFFFFFFu);
    EXPECT_EQ(a.Colores[1].Color1, 0x00CC00u);
    EXPECT_EQ(a.Colores[9].Color1, 0xFF66FFu);
    EXPECT_EQ(a.Colores[10].Color1, 0x990000u);
    EXPECT_EQ(a.Colores[10].Color2, 0x3399FFu);
    EXPECT_EQ(a.Colores[11].Color1, 0x0033FFu);
    EXPECT_EQ(a.Colores[11].Color2, 0x009900u);
    EXPECT_EQ(a.Colores[12].Color1, 0xEDEDEDEDu);  // all four bytes
    EXPECT_EQ(a.Colores[13].Color1, 0u);
    EXPECT_EQ(a.Colores[14].Color1, 0x800000u);
    EXPECT_EQ(a.Colores[15].Color1, 0xEDEDEDEDu);
    EXPECT_EQ(a.Colores[3].Color2, 0u);
    EXPECT_EQ(a.FuenteTexto, "Arial");
    EXPECT_EQ(a.FuenteTamano, 9);
    EXPECT_TRUE(a.Escala);
    EXPECT_EQ(a.TamanoNudos, 4);
    EXPECT_EQ(a.TamanoArticulacionesBarras, 4);
    EXPECT_EQ(a.TamanoBetaBarras, 10);
    EXPECT_EQ(a.FactorCoacciones, 1.0f);
    EXPECT_EQ(a.FactorCargas, 1.0f);
    EXPECT_EQ(a.TipoVisualizacion, 0);
    // The switches checked here are off by default, unlike Escala above.
    for (bool s : {a.NumeracionNudos, a.NumeracionBarras, a.MostrarTextoSeccionesBarras, a.DibujoCargas,
                   a.DibujaCargasNudos, a.NumeracionCargas, a.NumeracionCargasNudos, a.MostrarGruposBarras,
                   a.MostrarBetaBarras, a.MostrarRejilla})
        EXPECT_FALSE(s);
    EXPECT_EQ(a.EspaciadoRejilla, 0.0f);
}

TEST_F(AjustesVisor, IdaYVueltaPorElAlmacen)
{
    TTrazelRizivOZU a;
    // A stored 0 must be told apart from a value that is not there, or black would turn into the
    // default colour on loading.
    a.Colores[3].Color1 = 0;  // black is stored and comes back black
    a.Colores[10].Color2 = 0;
    a.Colores[16] = {0x123456, 0xABCDEF};
    a.FuenteTexto = "Courier New";
    a.FuenteTamano = 11;
    // Set against its default of true, so that a value which was not stored would show up on
    // reading.
    a.Escala = false;
    a.TamanoNudos = 7;
    a.TipoVisualizacion = 14;
    a.NumeracionNudos = true;
    a.MostrarTextoSeccionesBarras = true;
    a.DibujaCargasNudos = true;
    a.NumeracionCargasNudos = true;
    a.MostrarBetaBarras = true;
    a.FactorCoacciones = 1.5f;
    a.FactorCargas = 0.25f;
    a.TamanoArticulacionesBarras = 6;
    a.TamanoBetaBarras = 12;
    a.EspaciadoRejilla = 2;  // not stored
    a.MostrarRejilla = true;
    // Nothing reaches the store until Graba is called, which also sets HayDatos to 1.
    a.Graba();

    EXPECT_EQ(almacen.LeeEntero(ClaveRizivOZU, "HayDatos"), 1);
    EXPECT_EQ(almacen.LeeEntero(ClaveRizivOZU, "Colores_3_1"), 0);
    // The store holds signed 32-bit integers, so a colour with its top bit set is kept as a
    // negative number, here -303174163. The bits are the same, and reading turns them back into
    // 0xEDEDEDED.
    EXPECT_EQ(almacen.LeeEntero(ClaveRizivOZU, "Colores_12_1"), static_cast<std::int32_t>(0xEDEDEDEDu));
    // Factors are stored as text in scientific notation with five decimals, so about six
    // significant digits survive.
    EXPECT_EQ(almacen.LeeTexto(ClaveRizivOZU, "FactorCoacciones"), "1.50000e+00");
    EXPECT_EQ(almacen.LeeTexto(ClaveRizivOZU, "FactorCargas"), "2.50000e-01");
    EXPECT_EQ(almacen.LeeEntero(ClaveRizivOZU, "Escala"), 0);
    EXPECT_EQ(almacen.LeeTexto(ClaveRizivOZU, "FuenteTexto"), "Courier New");
    EXPECT_FALSE(almacen.ExisteValor(ClaveRizivOZU, "EspaciadoRejilla"));
    EXPECT_FALSE(almacen.ExisteValor(ClaveRizivOZU, "MostrarRejilla"));

    // A new object takes its values from the store, not from a. Switches left off are checked
    // between those turned on, so that two swapped value names would be noticed.
    TTrazelRizivOZU b;
    EXPECT_EQ(b.Colores[3].Color1, 0u);
    EXPECT_EQ(b.Colores[10].Color2, 0u);
    EXPECT_EQ(b.Colores[16].Color1, 0x123456u);
    EXPECT_EQ(b.Colores[16].Color2, 0xABCDEFu);
    EXPECT_EQ(b.Colores[12].Color1, 0xEDEDEDEDu);
    EXPECT_EQ(b.FuenteTexto, "Courier New");
    EXPECT_EQ(b.FuenteTamano, 11);
    EXPECT_FALSE(b.Escala);
    EXPECT_EQ(b.TamanoNudos, 7);
    EXPECT_EQ(b.TipoVisualizacion, 14);
    EXPECT_TRUE(b.NumeracionNudos);
    EXPECT_FALSE(b.NumeracionBarras);
    EXPECT_TRUE(b.MostrarTextoSeccionesBarras);
    EXPECT_FALSE(b.DibujoCargas);
    EXPECT_TRUE(b.DibujaCargasNudos);
    EXPECT_TRUE(b.NumeracionCargasNudos);
    EXPECT_TRUE(b.MostrarBetaBarras);
    EXPECT_FALSE(b.MostrarGruposBarras);
    // Exact comparison is possible because 1.5 and 0.25 have exact binary forms and few enough
    // digits for the stored text.
    EXPECT_EQ(b.FactorCoacciones, 1.5f);
    EXPECT_EQ(b.FactorCargas, 0.25f);
    EXPECT_EQ(b.TamanoArticulacionesBarras, 6);
    EXPECT_EQ(b.TamanoBetaBarras, 12);
    EXPECT_EQ(b.EspaciadoRejilla, 0.0f);
    EXPECT_FALSE(b.MostrarRejilla);

    // The copy takes every member, the unstored ones too.
    TTrazelRizivOZU c;
    // c was first loaded from the store, so its grid settings were at their defaults until this
    // assignment.
    c = a;
    EXPECT_EQ(c.EspaciadoRejilla, 2.0f);
    EXPECT_TRUE(c.MostrarRejilla);
    EXPECT_TRUE(c.MostrarBetaBarras);
    EXPECT_EQ(c.Colores[16].Color2, 0xABCDEFu);
}

TEST_F(AjustesVisor, ReparacionesDeTamanosYFactores)
{
    const std::string k = ClaveRizivOZU;
    struct Caso {
        // The two texts are the stored factors, and the two numbers are what must come out after
        // loading.
        const char *coacciones, *cargas;
        float esperadoCoacciones, esperadoCargas;
    } casos[] = {
        {"-2.00000e+00", "2,50000e+00", 1.0f, 2.5f},  // a comma is read as a decimal mark
        {"0", "abc", 1.0f, 1.0f},
        {"3.00000e+00", "", 3.0f, 1.0f},
    };
    for (const Caso& c : casos) {
        // Each round writes all five values, so nothing from the round before can affect the
        // result.
        almacen.EscribeTexto(k, "FactorCoacciones", c.coacciones);
        almacen.EscribeTexto(k, "FactorCargas", c.cargas);
        almacen.EscribeEntero(k, "TamanoNudos", 0);
        almacen.EscribeEntero(k, "TamanoArticulacionesBarras", 0);
        almacen.EscribeEntero(k, "TamanoBetaBarras", 0);
        // The repairs take place while loading, so the object is created after the values are
        // written.
        TTrazelRizivOZU a;
        // A factor must be positive: both -2 and 0 are replaced by 1.
        EXPECT_EQ(a.FactorCoacciones, c.esperadoCoacciones) << c.coacciones;
        // Text that is not a number, or is empty, also gives 1.
        EXPECT_EQ(a.FactorCargas, c.esperadoCargas) << c.cargas;
        EXPECT_EQ(a.TamanoNudos, 5);  // a stored 0 becomes 5, a missing value 4
        // For these two sizes a stored 0 gives the same number as a missing value.
        EXPECT_EQ(a.TamanoArticulacionesBarras, 4);
        EXPECT_EQ(a.TamanoBetaBarras, 10);
    }
    // A value of another kind counts as missing.
    almacen.EscribeTexto(k, "Escala", "0");
    almacen.EscribeEntero(k, "FuenteTexto", 3);
    TTrazelRizivOZU a;
    EXPECT_TRUE(a.Escala);
    EXPECT_EQ(a.FuenteTexto, "Arial");
}

}  // namespace
