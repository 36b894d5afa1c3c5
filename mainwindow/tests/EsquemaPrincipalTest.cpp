// The main window's "Esquema de la Estructura y Cargas": the schematic of the
// structure file as a DXF file beside it, and where it went.
#include <gtest/gtest.h>

#include <QtGui/QAction>

#include <filesystem>

#include "mainwindow/FerriscaPrincipal.h"
#include "model/Configuracion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/NotificadorQt.h"
#include "platform/ui/Texto.h"

namespace fs = std::filesystem;

namespace {

TEST(EsquemaPrincipal, LaOrdenEscribeElDXFJuntoALaEstructura)
{
    const fs::path obra = pruebas::CarpetaTemporal() / "obra.v1";
    fs::create_directories(obra / "tablas");
    DISPBBB d;
    d.SUBTAB = (obra / "tablas").string() + "/";
    d.Graba();
    const fs::path kse = obra / "nave acero.kse";
    fs::copy_file(fs::path(EJEMPLOS) / "nave_acero.kse", kse, fs::copy_options::overwrite_existing);
    auto& cajas = static_cast<plataforma::NotificadorQt&>(plataforma::Notificacion());
    cajas.mostradas.clear();

    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(kse.string()));
    v.ActualizaAcciones();
    ASSERT_TRUE(v.Accion("EsquemaDeLaEstructurayCargasAction")->isEnabled());
    v.Accion("EsquemaDeLaEstructurayCargasAction")->trigger();
    // Named after the file, in its folder (whose name holds a dot).
    const fs::path dxf = obra / "nave aceroEsquema.dxf";
    ASSERT_TRUE(fs::exists(dxf));
    EXPECT_NE(pruebas::LeeBytes(dxf).find("ENTITIES"), std::string::npos);
    ASSERT_FALSE(cajas.mostradas.empty());
    EXPECT_EQ(plataforma::DeQString(cajas.mostradas.back().texto), "Esquema de la estructura grabado en " + dxf.string());
}

}  // namespace
