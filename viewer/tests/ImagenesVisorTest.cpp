// Pictures of the viewer, rendered by the headless command at a fixed size and
// compared pixel by pixel with reviewed references (tests/data). On a mismatch
// the picture and a map of the differing pixels lie beside the reference as
// .out.png and .diff.png; LIGNOVA_REGENERA=1 writes the references anew, to be
// looked at before they are committed. No texts: fonts differ between machines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Ejecutor.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/LienzoQt.h"

namespace fs = std::filesystem;

namespace {

// 'estructura' is a path: an example's name, or a fixture of tests/data.
void CompruebaImagen(const std::string& estructura, const std::string& referencia, std::vector<std::string> opciones)
{
    const fs::path salida = pruebas::CarpetaTemporal() / ("vista_" + referencia);
    std::vector<std::string> args = {VISTA_PNG, estructura, salida.string(), "/sinejes", "/sintitulo"};
    args.insert(args.end(), opciones.begin(), opciones.end());
    const auto r = plataforma::Ejecuta(args);
    ASSERT_TRUE(r.Correcto()) << "vista_png terminó con " << r.estado;
    const std::string ref = pruebas::DatosPrueba(referencia).string();
    if (std::getenv("LIGNOVA_REGENERA")) fs::copy_file(salida, ref, fs::copy_options::overwrite_existing);
    EXPECT_EQ(plataforma::ComparaImagenesPNG(salida.string(), ref), 0) << "véase " << ref;
}

}  // namespace

TEST(ImagenesVisor, PorticoPlanoConApoyos) { CompruebaImagen(std::string(EJEMPLOS) + "/portico_madera.kse", "portico_madera.png", {"/ancho=320", "/alto=200"}); }

TEST(ImagenesVisor, EdificioEspacialGirado)
{
    CompruebaImagen(std::string(EJEMPLOS) + "/edificio_3d.kse", "edificio_3d.png", {"/ancho=320", "/alto=240", "/rotx=-25", "/roty=35"});
}

TEST(ImagenesVisor, EdificioConAnchosDeSeccionYBeta)
{
    CompruebaImagen(std::string(EJEMPLOS) + "/edificio_3d.kse", "edificio_anchos_beta.png",
                    {"/ancho=320", "/alto=240", "/rotx=-25", "/roty=35", "/tipo=15", "/beta"});
}

// The timber portal as the engine calculated it (its .RFI beside it).
std::string PorticoCalculado() { return pruebas::DatosPrueba("portico_calculado.kse").string(); }

TEST(ImagenesVisor, FlectoresDeLaCombinacionDelMotor)
{
    CompruebaImagen(PorticoCalculado(), "portico_flectores.png",
                    {"/ancho=320", "/alto=200", "/combinacion=1", "/resultado=esfuerzos", "/factor=0.5", "/sinvalores"});
}

TEST(ImagenesVisor, DeformadaDeLaHipotesisDelMotor)
{
    CompruebaImagen(PorticoCalculado(), "portico_deformada.png",
                    {"/ancho=320", "/alto=200", "/hipotesis=1", "/resultado=deformada", "/factor=200"});
}

// Named by its results file, the portal draws the same: the structure beside
// it is read with those results.
TEST(ImagenesVisor, PorSuFicheroDeResultados)
{
    std::string rfi = PorticoCalculado();
    rfi.replace(rfi.size() - 4, 4, ".RFI");
    CompruebaImagen(rfi, "portico_deformada.png",
                    {"/ancho=320", "/alto=200", "/hipotesis=1", "/resultado=deformada", "/factor=200"});
}

// The steel hall as the engine calculated it (its .RFI beside it): the four
// views of its results that a user opens first. No value texts (fonts).
std::string NaveCalculada() { return pruebas::DatosPrueba("nave_calculada.kse").string(); }

TEST(ImagenesVisor, NaveDeformadaBajoNieve)
{
    CompruebaImagen(NaveCalculada(), "nave_deformada.png",
                    {"/ancho=400", "/alto=260", "/hipotesis=1", "/resultado=deformada", "/factor=20"});
}

TEST(ImagenesVisor, NaveMomentosDeLaCombinacion)
{
    CompruebaImagen(NaveCalculada(), "nave_momentos.png",
                    {"/ancho=400", "/alto=260", "/combinacion=1", "/resultado=esfuerzos", "/factor=0.2", "/sinvalores"});
}

TEST(ImagenesVisor, NaveColoresDeTension)
{
    CompruebaImagen(NaveCalculada(), "nave_tensiones.png",
                    {"/ancho=400", "/alto=260", "/resultado=tensiones", "/factor=2", "/sinvalores"});
}

TEST(ImagenesVisor, NaveCargasDeLaHipotesisDeNieve)
{
    CompruebaImagen(NaveCalculada(), "nave_cargas_nieve.png",
                    {"/ancho=400", "/alto=260", "/hipotesis=2", "/cargas", "/sinvalores"});
}

// A bare name is a file of the current folder.
TEST(ImagenesVisor, NombreSinCarpetaEsDeLaCarpetaActual)
{
    const fs::path carpeta = pruebas::CarpetaTemporal() / "vista_nombre_relativo";
    fs::create_directories(carpeta);
    fs::copy_file(std::string(EJEMPLOS) + "/portico_madera.kse", carpeta / "portico.kse", fs::copy_options::overwrite_existing);
    const auto r = plataforma::Ejecuta({VISTA_PNG, "portico.kse", "portico.png", "/sintitulo"}, carpeta);
    EXPECT_TRUE(r.Correcto()) << r.estado;
    EXPECT_TRUE(fs::exists(carpeta / "portico.png"));
}

TEST(ImagenesVisor, FicheroInexistenteFalla)
{
    const auto r = plataforma::Ejecuta({VISTA_PNG, "/no/existe.kse", (pruebas::CarpetaTemporal() / "x.png").string()});
    EXPECT_TRUE(r.iniciado);
    EXPECT_NE(r.estado, 0);
}
