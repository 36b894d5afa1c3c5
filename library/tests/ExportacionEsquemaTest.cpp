// The schematic through the loaded library, as another program calls it: the
// main window's words write the DXF file beside the structure, no window.
#include "library/FerriscaDLL8.h"
#include "library/tests/BibliotecaPrueba.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ExportacionEsquema, Trazel2EscribeElDXFJuntoALaEstructura)
{
    const fs::path obra = pruebas::CarpetaTemporal() / "obra esquema";
    fs::create_directories(obra);
    const fs::path kse = obra / "portico.kse";
    fs::copy_file(fs::path(FUENTES_LIGNOVA) / "drawings/schematic/tests/data/portico_esquema.kse", kse,
                  fs::copy_options::overwrite_existing);
    // The main window's words: blanks of the drawing's path as "|".
    std::string np = (obra / "portico").string();
    for (char& c : np)
        if (c == ' ') c = '|';
    const std::string opciones = "HIP DXF IC  NP" + np + "Esquema  NOMBREKSE=\"" + kse.string() + "\"";
    ASSERT_NE(EXPORTADA(Trazel2), nullptr);
    EXPECT_EQ(EXPORTADA(Trazel2)(opciones.c_str()), 1);
    const fs::path dxf = obra / "porticoEsquema.dxf";
    ASSERT_TRUE(fs::exists(dxf));
    EXPECT_NE(pruebas::LeeBytes(dxf).find("CARGA2"), std::string::npos);
}

}  // namespace
