/*
 * Checks the import error form without showing it: its title, the lines read back after loading,
 * and the result its button leaves.
 */
#include "mainwindow/MostrarErroresImportacionF.h"

#include <gtest/gtest.h>

TEST(MostrarErroresImportacion, TextosYLineasDelFormulario) {
    TMostrarErroresImportacionFormulario f;
    // The accented letter is the single byte F3, so a UTF-8 title would not match.
    EXPECT_EQ(f.Titulo(), "Errores de Importaci\xF3n");
    // The empty middle entry must come back too, as a line of its own.
    const std::vector<std::string> lineas = {"El nudo 3 no tiene ninguna barra", "", "La barra 0 pasa por encima del nudo :3"};
    f.CargaLineas(lineas);
    EXPECT_EQ(f.Lineas(), lineas);
    // "Aceptar" closes it with OK.
    f.AceptarButton->click();
    EXPECT_EQ(f.Resultado(), plataforma::mrOk);
}
