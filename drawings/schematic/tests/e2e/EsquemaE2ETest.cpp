// The schematic of a structure the real engine calculated: the deformed shape
// from its DESPNUDO and DEFORMA files, and the bar blocks of a drawing
// without panels.
#include "engine/shell/tests/e2e/MotorE2E.h"

#include "drawings/schematic/Esquema.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"

namespace {

namespace fs = std::filesystem;

class EsquemaE2E : public e2e::MotorE2E {
protected:
    void SetUp() override
    {
        MotorE2E::SetUp();
        PreparaTablas(e2e::kAceroS275);
        fs::copy_file(pruebas::DatosPrueba("BRISVAN.CFG"), programa / "TABLAS" / "BRISVAN.CFG",
                      fs::copy_options::overwrite_existing);
        plataforma::InstalaNotificador(&avisos);
    }
    void TearDown() override { plataforma::InstalaNotificador(nullptr); }

    std::string Modelo() const { return pruebas::LeeBytes(pruebas::DatosPrueba("portico_esquema.kse")); }

    plataforma::NotificadorGuion avisos;
};

// ezdxf's reading of the file, in a mode of the checking script.
void CompruebaConEzdxf(const fs::path& dxf, const std::string& modo)
{
    const e2e::Salida s = e2e::Ejecuta("/usr/bin/python3",
                                       {pruebas::DatosPrueba("../compruebaDXF.py").string(),
                                        modo, dxf.string()},
                                       dxf.parent_path());
    EXPECT_EQ(s.estado, 0) << s.Todo();
}

TEST_F(EsquemaE2E, DeformadaDeUnCalculoReal)
{
    const e2e::Salida calculo = Calcula("portico.kse", Modelo());
    ASSERT_EQ(calculo.estado, 0) << calculo.Todo() << Contenido();
    const std::string kse = Usuario("portico.kse").string();

    TEsquema e;
    ASSERT_TRUE(GeneraEsquema(e, "HIP DXF IC def NP" + Usuario("deformada").string() + " NOMBREKSE=" + kse))
        << (avisos.mostrados.empty() ? "" : avisos.mostrados[0].texto);
    ASSERT_TRUE(e.HayDeformada()) << Contenido();
    const fs::path dxf = Usuario("deformada.dxf");
    ASSERT_TRUE(fs::exists(dxf));
    CompruebaConEzdxf(dxf, "deformada");

    // Physics: under 2 t/m the beam's mid-span sags, and the frame sways
    // towards +X under the wind at the left top: the node displacements the
    // drawing reads are the engine's.
    EXPECT_GT(e.PuntoDesplazado(1, 2).X, 0.0);
    EXPECT_GT(e.PuntoDesplazado(2, 2).X, 8.0);
    EXPECT_LT(e.PuntoDesplazado(1, 1).Y, 5.0 + 1e-3);
}

TEST_F(EsquemaE2E, SinPanelesLasBarrasSonBloques)
{
    const fs::path f = Usuario("portico.kse");
    pruebas::EscribeBytes(f, Modelo());
    TEsquema e;
    ASSERT_TRUE(GeneraEsquema(e, "DXF NP" + Usuario("bloques").string() + " NOMBREKSE=" + f.string()));
    CompruebaConEzdxf(Usuario("bloques.dxf"), "bloques");
}

}  // namespace
