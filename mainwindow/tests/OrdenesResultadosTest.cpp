// The listing names of a structure file and the listing selection dialog.
#include "mainwindow/OrdenesResultados.h"

#include "model/Estructura.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

TEST(OrdenesResultados, NombresDeLosListados) {
    const struct {
        const char* fichero;
        const char* sinFormato;
        const char* conFormato;
    } casos[] = {
        {"/obras/nave.kse", "/obras/nave.sim", "/obras/nave.sim"},
        {"/obras/Nave.KSE", "/obras/Nave.sim", "/obras/Nave.sim"},
        // The formatted report is cut at the first dot of the whole path.
        {"/obras.2024/nave.kse", "/obras.2024/nave.sim", "/obras.sim"},
        {"/obras/nave.v2.kse", "/obras/nave.v2.sim", "/obras/nave.sim"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FicheroListadoSinFormato(c.fichero), c.sinFormato) << c.fichero;
        EXPECT_EQ(FicheroListadoConFormato(c.fichero), c.conFormato) << c.fichero;
    }
}

// The selection text has one letter per section; "Sí a todos" and "No a
// todos" touch only the sections offered, and a spatial structure is not
// offered purlins, scheme, measurements, buckling or dynamics.
TEST(OrdenesResultados, SeleccionDeListados) {
    TTodaLaEstructura plana;
    TPeticionListadosFormulario f(nullptr, "SSSSSSSSSSSSSSSSNN", plana);
    ASSERT_EQ(f.Casillas.size(), 18u);
    EXPECT_TRUE(f.Casillas[0]->isChecked());
    EXPECT_FALSE(f.Casillas[17]->isChecked());
    EXPECT_TRUE(f.Casillas[15]->isHidden());  // measurements: never offered
    f.Casillas[2]->setChecked(false);
    f.OKBtnClick();
    EXPECT_EQ(f.Seleccion, "SSNSSSSSSSSSSSSSNN");
    f.NoTodos->click();
    f.OKBtnClick();
    EXPECT_EQ(f.Seleccion, "NNNNNNNNNNNNNNNSNN");

    TTodaLaEstructura espacial;
    espacial.ESTRUCTURAESPACIAL = true;
    TPeticionListadosFormulario g(nullptr, "NNNNNNNNNNNNNSNSNS", espacial);
    g.SiTodos->click();
    g.OKBtnClick();
    EXPECT_EQ(g.Seleccion, "SSSSSSSSSSSSSSNSNS");
    EXPECT_EQ(g.Casillas[3]->text().toStdString(), "- CARGAS EN NUDOS");
    // A shorter text from an old file is padded with "N".
    TPeticionListadosFormulario h(nullptr, "S", plana);
    h.OKBtnClick();
    EXPECT_EQ(h.Seleccion, "SNNNNNNNNNNNNNNNNN");
}
