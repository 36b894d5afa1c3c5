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
        // Dots in folders and names are not the extension.
        {"/obras.2024/nave.kse", "/obras.2024/nave.sim", "/obras.2024/nave.sim"},
        {"/obras/nave.v2.kse", "/obras/nave.v2.sim", "/obras/nave.v2.sim"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FicheroListadoSinFormato(c.fichero), c.sinFormato) << c.fichero;
        EXPECT_EQ(FicheroListadoConFormato(c.fichero), c.conFormato) << c.fichero;
    }
}

