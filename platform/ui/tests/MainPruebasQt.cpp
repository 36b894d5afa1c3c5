// Entry point of the GUI tests: a temporary folder on the offscreen platform
// (also for the listing run of test discovery), for each test a folder and
// registry store of its own, then the application object before any test.
// Message boxes are scripted so that no test can stop on a box nobody answers.
#include "platform/base/tests/Entorno.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/NotificadorQt.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    pruebas::PreparaEntorno();
    ::testing::InitGoogleTest(&argc, argv);
    plataforma::Aplicacion aplicacion(argc, argv, "Lignova pruebas");
    aplicacion.NotificadorPantalla().ActivaGuion();
    pruebas::RegistroPropioPorPrueba();
    return RUN_ALL_TESTS();
}
