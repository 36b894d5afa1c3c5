// Settings kept in the registry store.
#include "model/Registro.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <stdexcept>

#include "platform/base/AlmacenRegistro.h"
#include "platform/base/tests/Entorno.h"

namespace {

class Registro : public ::testing::Test {
protected:
    void SetUp() override { almacen.BorraClave(ClaveFerrisca); }
    void TearDown() override { almacen.BorraClave(ClaveFerrisca); }
    plataforma::AlmacenRegistro almacen;
};

TEST_F(Registro, TextosEnterosYValoresQueFaltan)
{
    EXPECT_EQ(GrabaCadenaRegistro("SUBTAB", "/datos/TABLAS/"), 0);
    std::string texto = "basura";
    EXPECT_EQ(LeeCadenaRegistro("SUBTAB", texto), 0);
    EXPECT_EQ(texto, "/datos/TABLAS/");
    // Stored at the root key, as a text value.
    EXPECT_EQ(almacen.LeeTexto("\\Software\\Ferrisca", "SUBTAB"), "/datos/TABLAS/");

    texto = "basura";
    EXPECT_EQ(LeeCadenaRegistro("NoExiste", texto), 1);
    EXPECT_EQ(texto, "");

    std::int32_t n = 99;
    EXPECT_EQ(LeeEnteroRegistro(ClaveFerrisca, "NoExiste", n), 1);
    EXPECT_EQ(n, 0);
    n = 99;
    EXPECT_EQ(LeeEnteroRegistro("\\Software\\Ferrisca\\NoHayClave", "X", n), 1);
    EXPECT_EQ(n, 0);

    EXPECT_EQ(GrabaEnteroRegistro(ClaveRizivOZU, "TamanoNudos", -303174163), 0);
    EXPECT_EQ(LeeEnteroRegistro(ClaveRizivOZU, "TamanoNudos", n), 0);
    EXPECT_EQ(n, -303174163);

    // Texts in code page 1252 keep their bytes.
    EXPECT_EQ(GrabaConfiguracion("Último", "Hipótesis ñ"), 0);
    EXPECT_EQ(LeeConfiguracion("Último", texto), 0);
    EXPECT_EQ(texto, "Hipótesis ñ");
    EXPECT_EQ(almacen.LeeTexto("\\Software\\Ferrisca\\Configuraciones", "Último"), "Hipótesis ñ");
}

TEST_F(Registro, UnValorDeOtroTipoNoSeLee)
{
    GrabaConfiguracion("Cara", "12");
    std::int32_t n = 7;
    EXPECT_EQ(LeeValorEnteroConfiguracion("Cara", n), 1);
    EXPECT_EQ(n, 0);

    GrabaValorEnteroConfiguracion("Luz", 3);
    std::string texto = "x";
    EXPECT_EQ(LeeConfiguracion("Luz", texto), 1);
    EXPECT_EQ(texto, "");
    EXPECT_EQ(LeeValorEnteroConfiguracion("Luz", n), 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(LeeValorRegistro(ClaveConfiguraciones(), "Luz", texto, TipoValor::Fecha), 1);
}

TEST_F(Registro, FechasComoDiasDesde1899)
{
    EXPECT_EQ(GrabaValorRegistro(ClaveFerrisca, "Instalado", "25/12/2023 13:30", TipoValor::Fecha), 0);
    // 25 December 2023 is day 45285 of the 1899-12-30 count; 13:30 is 0.5625 of a day.
    const auto bytes = almacen.LeeBinario(ClaveFerrisca, "Instalado");
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(bytes->size(), 8u);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>((*bytes)[static_cast<size_t>(i)]);
    EXPECT_EQ(std::bit_cast<double>(bits), 45285.5625);

    std::string texto;
    EXPECT_EQ(LeeValorRegistro(ClaveFerrisca, "Instalado", texto, TipoValor::Fecha), 0);
    EXPECT_EQ(texto, "25/12/2023");  // the time of day is not given back

    EXPECT_EQ(GrabaValorRegistro(ClaveFerrisca, "Antiguo", "29/12/1899 06:00", TipoValor::Fecha), 0);
    EXPECT_EQ(LeeValorRegistro(ClaveFerrisca, "Antiguo", texto, TipoValor::Fecha), 0);
    EXPECT_EQ(texto, "29/12/1899");

    // A date read as text is a value of another kind.
    EXPECT_EQ(LeeValorRegistro(ClaveFerrisca, "Instalado", texto), 1);
    EXPECT_EQ(texto, "");

    for (const char* mala : {"31/02/2023", "hoy", "1/1/2000 25:00", "1/1/2000 10:00 x", ""})
        EXPECT_THROW(GrabaValorRegistro(ClaveFerrisca, "Mala", mala, TipoValor::Fecha), std::invalid_argument)
            << mala;
    EXPECT_FALSE(almacen.ExisteValor(ClaveFerrisca, "Mala"));
}

TEST_F(Registro, TextoConTamano)
{
    EXPECT_EQ(GrabaConfiguracionTextoRegistro("FuenteListados", "Courier New", 12), 0);
    EXPECT_EQ(almacen.LeeTexto("\\Software\\Ferrisca\\Configuraciones\\Textos", "FuenteListadosTamano"), "12");

    std::string texto;
    int tamano = -1;
    EXPECT_EQ(LeeConfiguracionTextoRegistro("FuenteListados", texto, tamano), 0);
    EXPECT_EQ(texto, "Courier New");
    EXPECT_EQ(tamano, 12);

    // The text without its size: the text comes, the size is 0 and the result 1.
    almacen.BorraValor("\\Software\\Ferrisca\\Configuraciones\\Textos", "FuenteListadosTamano");
    tamano = -1;
    EXPECT_EQ(LeeConfiguracionTextoRegistro("FuenteListados", texto, tamano), 1);
    EXPECT_EQ(texto, "Courier New");
    EXPECT_EQ(tamano, 0);

    // No text: the size is not touched.
    tamano = -1;
    EXPECT_EQ(LeeConfiguracionTextoRegistro("NoExiste", texto, tamano), 1);
    EXPECT_EQ(tamano, -1);

    // A size that is not a number reads as 0.
    almacen.EscribeTexto("\\Software\\Ferrisca\\Configuraciones\\Textos", "FuenteListadosTamano", "grande");
    EXPECT_EQ(LeeConfiguracionTextoRegistro("FuenteListados", texto, tamano), 0);
    EXPECT_EQ(tamano, 0);
}

TEST_F(Registro, UnAlmacenQueNoSePuedeEscribirDa1)
{
    const std::string anterior = std::getenv("FERRISCA_REGISTRO");
    const auto carpeta = pruebas::CarpetaTemporal() / "solo-lectura";
    std::filesystem::create_directories(carpeta);
    // A folder in place of the store's file can be neither read nor replaced.
    setenv("FERRISCA_REGISTRO", carpeta.c_str(), 1);
    EXPECT_EQ(GrabaCadenaRegistro("SUBTAB", "/x/"), 1);
    EXPECT_EQ(GrabaEnteroRegistro(ClaveFerrisca, "N", 1), 1);
    setenv("FERRISCA_REGISTRO", anterior.c_str(), 1);
}

TEST(Version, Es81) { EXPECT_EQ(DaVersionFerriscaDLL(), 81); }

}  // namespace
