// Test entry point: every test process works in its own temporary folder,
// each test in a folder and registry store of its own, and never touches the
// user's home.
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    pruebas::PreparaEntorno();
    ::testing::InitGoogleTest(&argc, argv);
    pruebas::RegistroPropioPorPrueba();
    return RUN_ALL_TESTS();
}
