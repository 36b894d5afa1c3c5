// Entry point of the test host: the offscreen platform unless told
// otherwise, a temporary folder and a registry store of its own for each
// test, then the application object (the components' thread).
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

int main(int argc, char** argv)
{
    pruebas::PreparaEntorno();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication aplicacion(argc, argv);
    pruebas::RegistroPropioPorPrueba();
    return RUN_ALL_TESTS();
}
