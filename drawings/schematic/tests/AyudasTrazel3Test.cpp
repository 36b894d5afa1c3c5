// What the results drawing window computes besides the viewer's picture.
#include <gtest/gtest.h>

#include "drawings/schematic/AyudasTrazel3.h"
#include "model/Barra.h"
#include "model/Estructura.h"
#include "platform/base/FormatoNumero.h"

using namespace Trazel3;

namespace {

TEST(AyudasTrazel3, FicheroDeResultados)
{
    const struct {
        const char *estructura, *resultados;
    } casos[] = {
        {"/obras/nave.kse", "/obras/nave.RFI"},         // only the extension changes
        {"/obras/NAVE.KSE.KSE", "/obras/NAVE.KSE.RFI"},
        {"/obras/nave.dat", "/obras/nave.dat.RFI"},
        {"/obras.v2/nave", "/obras.v2/nave.RFI"},       // a dotted folder is no extension
    };
    for (const auto& c : casos) EXPECT_EQ(DaNombreFicheroResultados(c.estructura), c.resultados) << c.estructura;
}

TEST(AyudasTrazel3, FactoresHipotesisYComponentes)
{
    // "-" on the forces: 0.02 → 0.0003125 in six steps, then it stops.
    Factores f;
    int pasos = 0;
    while (Disminuye(Esfuerzos, f)) ++pasos;
    EXPECT_EQ(pasos, 6);
    EXPECT_FLOAT_EQ(f.Esfuerzo, 0.0003125f);
    // Shapes halve down to 0.5 only; stresses to below 0.005.
    while (Disminuye(FlechaTotal, f)) {}
    EXPECT_FLOAT_EQ(f.Deformacion, 0.5f);
    f.Tension = 0.01f;
    EXPECT_TRUE(Disminuye(Tensiones, f));  // 0.005: still at least the limit
    EXPECT_TRUE(Disminuye(Tensiones, f));
    EXPECT_FALSE(Disminuye(Tensiones, f));
    EXPECT_FLOAT_EQ(f.Tension, 0.0025f);
    f.Deformacion = 100001;
    EXPECT_FALSE(Aumenta(Pandeo, f));
    EXPECT_TRUE(Aumenta(Envolventes, f));
    EXPECT_FALSE(Aumenta(-1, f));  // no option selected

    int h = 1;
    std::vector<int> vistas;
    for (int i = 0; i < 10; ++i) vistas.push_back(h = SiguienteHipotesis(h));
    EXPECT_EQ(vistas, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));

    const int plano[] = {0, 3, 4, 1, 5, 4}, espacial[] = {0, 3, 2, 1, 5, 4};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ComponenteEsfuerzo(i, false), plano[i]);
        EXPECT_EQ(ComponenteEsfuerzo(i, true), espacial[i]);
    }
}

TEST(AyudasTrazel3, TextosSinResultados)
{
    plataforma::FijaSeparadorDecimal('.');
    TTodaLaEstructura e;
    TNudo* a = e.AnadeNudo();
    a->NUMERO = 0;
    TNudo* b = e.AnadeNudo();
    b->NUMERO = 1;
    b->X = 4;
    TBarra* barra = e.AnadeBarra();
    barra->NUMERO = 0;
    barra->NudoI = a;
    barra->NudoJ = b;

    // Without results the values are zeros; a kN moment ends in "kNm".
    EXPECT_EQ(TextoAyudaEsfuerzos(e, barra, 10, 1, 4, UnidadFuerza::De(1)),
              "<b>Barra : 0</b>\nTramo : 10/20\nEsfuerzo = 0.0 kNm");
    EXPECT_EQ(TextoAyudaEsfuerzos(e, barra, 10, 1, 0, UnidadFuerza::De(0)),
              "<b>Barra : 0</b>\nTramo : 10/20\nEsfuerzo = 0.0 t.");
    // A section outside 0 to 20 ends the text where it stands.
    EXPECT_EQ(TextoAyudaTensiones(barra, 25), "<b>Barra : 0</b>\nTramo : 25/20");
    EXPECT_EQ(TextoAyudaEsfuerzos(e, nullptr, 1, 1, 4, UnidadFuerza{}), "");
    EXPECT_EQ(TextoAyudaModo(nullptr, 1, false), "");
    EXPECT_EQ(TextoAyudaModo(b, 1, true), "<b>Nudo : 1</b>\nDef. X : 0.00\nDef. Y : 0.00\nGiro Z : 0.00");
    // A node near the cursor alone; far from it, the bar block follows.
    EXPECT_EQ(TextoAyudaDeformada(b, true, barra, 20, 1, 0, false), "<b>Nudo : 1</b>\nDef. X : 0.0 mm.\nDef. Y : 0.0 mm.");
    EXPECT_EQ(TextoAyudaDeformada(b, false, barra, 20, 1, 0, false),
              "<b>Nudo : 1</b>\nDef. X : 0.0 mm.\nDef. Y : 0.0 mm.\n\n<b>Barra : 0</b>\nTramo : 20/20 Def. = 0.0 mm.");
    EXPECT_EQ(TextoAyudaDeformada(nullptr, false, nullptr, 0, 1, 0, false), "");
    EXPECT_EQ(TextoAyudaEnvolventes(e, barra, 0, 5, UnidadFuerza{}),
              "<b>Barra : 0</b>\nTramo : 0/20\nEsfuerzo Máx = 0.0 t.m\nEsfuerzo Mín = 0.0 t.m");
}

}  // namespace
