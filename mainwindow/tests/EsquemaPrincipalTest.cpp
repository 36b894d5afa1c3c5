// The main window's "Esquema de la Estructura y Cargas": the schematic window
// on the structure, and its DXF written on request.
#include <gtest/gtest.h>

#include <QtGui/QAction>

#include <filesystem>

#include "drawings/schematic/ventanas/Trazel2F.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "model/Configuracion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/NotificadorQt.h"
#include "platform/ui/Texto.h"

namespace fs = std::filesystem;

namespace {

TEST(EsquemaPrincipal, LaOrdenMuestraElEsquemaYGrabaSuDXF)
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
    // The window shows the schematic; its DXF goes where the user says.
    const fs::path dxf = obra / "nave aceroEsquema.dxf";
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        auto* t = dynamic_cast<TTrazel2Formulario*>(&f);
        EXPECT_NE(t, nullptr);
        if (!t) return 0;
        t->EligeFicheroDXF = [&] { return dxf.string(); };
        t->DXFAction->trigger();
        return 2;
    };
    v.Accion("EsquemaDeLaEstructurayCargasAction")->trigger();
    ASSERT_TRUE(fs::exists(dxf));
    EXPECT_NE(pruebas::LeeBytes(dxf).find("ENTITIES"), std::string::npos);
    EXPECT_TRUE(cajas.mostradas.empty());
}

}  // namespace
