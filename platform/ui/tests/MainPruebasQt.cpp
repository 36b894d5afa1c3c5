// Entry point of the GUI tests: the offscreen platform (also for the listing
// run of test discovery), a temporary folder and, for each test, a registry store of its own,
// then the application object before any test. Message boxes are scripted so
// that no test can stop on a box nobody answers.
#include "platform/base/tests/Entorno.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/NotificadorQt.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    pruebas::PreparaEntorno();
    ::testing::InitGoogleTest(&argc, argv);
    plataforma::Aplicacion aplicacion(argc, argv, "Lignova pruebas");
    aplicacion.NotificadorPantalla().ActivaGuion();
    pruebas::RegistroPropioPorPrueba();
    return RUN_ALL_TESTS();
}
