// The suite's other DXF writers: what the engine writes for its plans opens
// in the CAD program, entity for entity.
#include "cad/core/files/Ficheros.h"
#include "engine/listings/DXFWIN.h"
#include "platform/base/Notificacion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace cad::pruebas {
namespace {

namespace fs = std::filesystem;

TEST(OtrosEscritores, PlanoDelMotor) {
    plataforma::NotificadorGuion avisos;
    plataforma::Notificador* previo = plataforma::InstalaNotificador(&avisos);
    // The current drawing is shared by the whole process, so the test holds the previous one here
    // and reads into a fresh one.
    auto anterior = CambiaDibujo(std::make_unique<DIBUJO>());
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path carpeta = fs::temp_directory_path() / ("cad_otros_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    {
        auto f = motor::DXFWIN::AbreDXF((carpeta / "plano").string());
        motor::DXFWIN::GrabaLinea(f, 0, 0, 6, 0, "BARRAS");
        motor::DXFWIN::GrabaLinea(f, 6, 0, 6, 4.5f, "BARRAS");
        motor::DXFWIN::GrabaCirculo(f, 3, 2, 0.25f, "NUDOS");
        motor::DXFWIN::GrabaPunto(f, 1.5f, 1.5f, "NUDOS");
        motor::DXFWIN::GrabaTexto(f, 3, 5, "Pórtico 1", 0.3, "TEXTOS", true);
        motor::DXFWIN::CierraDXF(f);
    }
    // AbreDXF was given the name without an extension; the file it leaves is plano.DXF.
    std::string nombre = (carpeta / "plano.DXF").string();
    ASSERT_EQ(LEE_DIBUJO(nombre), 1);
    EXPECT_TRUE(avisos.mostrados.empty());
    std::map<std::string, int> porClase;
    // Entities count from 1. The key joins class and layer, so a line stored on the wrong layer
    // changes the counts: the two bars must give LINEA@BARRAS = 2.
    for (int i = 1; i <= NUMERO_ENTIDADES(); ++i) ++porClase[ENTIDADES()[i]->NOMBRE() + "@" + CAPAS().DaNombre(ENTIDADES()[i]->Capa)];
    EXPECT_EQ(porClase, (std::map<std::string, int>{{"LINEA@BARRAS", 2}, {"CIRCULO@NUDOS", 1}, {"PUNTO@NUDOS", 1}, {"TEXTO@TEXTOS", 1}}));
    // Entity 2 is the second line written, from (6, 0) to (6, 4.5).
    auto& l = dynamic_cast<LINEAD&>(*ENTIDADES()[2]);
    EXPECT_NEAR(l.Punto2.Y, 4.5, 1e-6);
    CambiaDibujo(std::move(anterior));
    // The notifier is a local of this test, so the previous one must be back before it is
    // destroyed.
    plataforma::InstalaNotificador(previo);
    fs::remove_all(carpeta);
}

}  // namespace
}  // namespace cad::pruebas
