// The materials library: built-in materials, MATERIAL.DAT and lookups.
#include "model/Materiales.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/RutinasAuxiliares2002.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"

namespace {

// A folder of its own for each test, ending with '/'.
std::string CarpetaNueva(const std::string& nombre)
{
    // The folder is emptied first because the library's constructor loads any MATERIAL.DAT it
    // finds there, and one left by an earlier run would change the counts.
    const auto p = pruebas::CarpetaTemporal() / ("materiales_" + nombre);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string() + "/";
}

// Keeps index order, so a comparison with a list checks the order of the library as well as its
// contents.
std::vector<std::string> Descripciones(TTodosLosMateriales& m)
{
    std::vector<std::string> d;
    for (int i = 0; i < m.TotalMateriales(); ++i) d.push_back(m.Material(i)->Descripcion());
    return d;
}

// Routes messages and beeps to a scripted notifier, so that a test can count and read them. gtest
// builds a new fixture object for each test, so its records start empty.
class GuionNotificacion : public ::testing::Test {
protected:
    plataforma::NotificadorGuion guion;
    plataforma::Notificador* anterior = nullptr;
    void SetUp() override { anterior = plataforma::InstalaNotificador(&guion); }
    // The installed notifier is a pointer to a member of this object, so the previous one must be
    // back before the fixture is destroyed.
    void TearDown() override { plataforma::InstalaNotificador(anterior); }
};

using Materiales = GuionNotificacion;

TEST_F(Materiales, PredefinidosEnSuOrden)
{
    const std::string carpeta = CarpetaNueva("predefinidos");
    // Kind 0 gives the seven steels alone; kind 1, used below, puts the timber classes after them,
    // 33 materials in all.
    TTodosLosMateriales aceros(0, carpeta);
    ASSERT_EQ(aceros.TotalMateriales(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(aceros.Material(i)->CODIGO, i + 1);
    EXPECT_EQ(aceros.MaterialPorCodigo(6)->Descripcion(), "Acero S-275");
    EXPECT_FLOAT_EQ(aceros.MaterialPorCodigo(6)->LIMITEELASTICO, 2750);
    EXPECT_FLOAT_EQ(aceros.MaterialPorCodigo(7)->TENSIONROTURA, 4700);
    EXPECT_EQ(aceros.MaterialPorCodigo(8), nullptr);
    // The index runs from 0 to 6 here while codes run from 1 to 7; an index outside the list, on
    // either side, gives null instead of failing.
    EXPECT_EQ(aceros.Material(7), nullptr);
    EXPECT_EQ(aceros.Material(-1), nullptr);

    TTodosLosMateriales todos(1, carpeta);
    const std::vector<std::string> esperado = {
        "Acero A-37", "Acero A-42", "Acero A-44", "Acero A-52", "Acero S-235", "Acero S-275", "Acero S-355",
        "C14", "C16", "C18", "C20", "C22", "C24", "C27", "C30", "C35", "C40", "C45", "C50",
        "D30", "D35", "D40", "D50", "D60", "D70",
        "GL24c", "GL24h", "GL28c", "GL28h", "GL32c", "GL32h", "GL36c", "GL36h"};
    EXPECT_EQ(Descripciones(todos), esperado);

    // N/mm² stored ×10 in kp/cm²; the timber keeps the last steel's fu.
    const TCARACTERISTICASMATERIAL& c14 = *todos.MaterialPorCodigo(8);
    // Worked values: 7 kN/mm² is 7000 N/mm², stored as 70000, and a shear strength of 1.7 N/mm² is
    // stored as 17.
    EXPECT_FLOAT_EQ(c14.MODULOELASTICIDAD, 70000);
    EXPECT_FLOAT_EQ(c14.RESISTENCIACARACTERISTICACORTANTE, 17);
    EXPECT_FLOAT_EQ(c14.TENSIONROTURA, 4700);
    EXPECT_FLOAT_EQ(c14.LIMITEELASTICO, 1000);
    EXPECT_EQ(c14.TMA, 2);
    EXPECT_EQ(c14.TIPOMATERIAL, 2);
    EXPECT_FLOAT_EQ(c14.COEFICIENTEDILATACION, 0);
    // Timber codes do not follow the places in the list: C27 is the fourteenth description above
    // but has code 13. Look a class up by its code and not by its position.
    EXPECT_FLOAT_EQ(todos.MaterialPorCodigo(24)->RESISTENCIACARACTERISTICATRACCION, 165);
    EXPECT_EQ(todos.MaterialPorCodigo(24)->TMA, 1);
    // C27 with the stiffness of the code's table (EN 338: 11.5 and 7.7 kN/mm²).
    EXPECT_FLOAT_EQ(todos.MaterialPorCodigo(13)->MODULOELASTICIDAD, 115000);
    EXPECT_FLOAT_EQ(todos.MaterialPorCodigo(13)->MODULOELASTICIDADCARACTERISTICO, 77000);
}

TEST_F(Materiales, GrabaYLeeConComasEnLaDescripcion)
{
    const std::string carpeta = CarpetaNueva("ida_vuelta");
    {
        TTodosLosMateriales m(1, carpeta);
        TCARACTERISTICASMATERIAL propio;
        propio.CODIGO = 100;
        propio.TIPOMATERIAL = 4;
        // The accent follows the text through three encodings: it is given here as a source
        // literal, written to the file as the single byte 0xED of code page 1252, and returned as
        // UTF-16 by CopiaMaterialAncho.
        propio.AsignaDescripcion("Acero inoxidable, austenítico");
        propio.MODULOELASTICIDAD = 2000000;
        propio.LIMITEELASTICO = 2100.5f;
        propio.COEFICIENTEDILATACION = 0.000016f;
        propio.DENSIDAD = 7900;
        propio.TMA = 0;
        ASSERT_TRUE(m.AnadeMaterial(propio));
        EXPECT_FALSE(m.AnadeMaterial(propio));  // same code and description
        ASSERT_TRUE(m.Graba());
        EXPECT_EQ(m.NombreFichero(), carpeta + "MATERIAL.DAT");
    }
    // The bytes are compared, and not only the values read back, because the layout itself is
    // fixed: CRLF line ends, one key per line, FIN to close, and reals with eight decimals and a
    // three-digit exponent.
    const std::string bytes = pruebas::LeeBytes(carpeta + "MATERIAL.DAT");
    EXPECT_NE(bytes.find("MATERIAL\r\nCODIGO,100\r\nDESCRIPCION,Acero inoxidable, austen\xEDtico\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("TMA,0\r\nFIN\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("MODULOELASTICIDAD,2.00000000E+006\r\n"), std::string::npos);

    TTodosLosMateriales leido(1, carpeta);
    // 33 built-ins and the one added. The file holds the built-ins too, but the constructor has
    // already created them, so their records are duplicates.
    ASSERT_EQ(leido.TotalMateriales(), 34);  // the written built-ins are refused
    const TCARACTERISTICASMATERIAL* p = leido.MaterialPorCodigo(100);
    ASSERT_NE(p, nullptr);
    // Only the first comma of a line separates key from value, so the one inside the description
    // survives.
    EXPECT_EQ(p->Descripcion(), "Acero inoxidable, austen\xEDtico");
    EXPECT_FLOAT_EQ(p->LIMITEELASTICO, 2100.5f);
    EXPECT_FLOAT_EQ(p->COEFICIENTEDILATACION, 0.000016f);
    EXPECT_EQ(p->TIPOMATERIAL, 4);
    EXPECT_EQ(p->Grupo, 0);
    EXPECT_EQ(leido.Material(leido.TotalMateriales() - 1), p);  // after every built-in

    TCARACTERISTICASMATERIALANCHO ancho{};
    // Index 33 is the last of 34, so 34 is the first one refused; the result is 1 when the record
    // was filled and 0 when there is no such material.
    EXPECT_EQ(leido.CopiaMaterialAncho(33, ancho), 1);
    EXPECT_EQ(std::u16string(ancho.DESCRIPCION), u"Acero inoxidable, austenítico");
    EXPECT_EQ(ancho.CODIGO, 100);
    EXPECT_EQ(leido.CopiaMaterialAncho(34, ancho), 0);
}

TEST_F(Materiales, LecturaTolerante)
{
    const std::string carpeta = CarpetaNueva("lectura");
    std::string binario = "\x01\xFF\xFE";
    // The zero byte is appended on its own because a string built from a literal would end at it.
    binario += '\0';
    binario += " binario\n";
    // MATERIAL alone on a line opens a record, but MATERIAL with a value inside a record sets its
    // type. Lines outside a record are skipped, though they still count in the line number of a
    // message.
    pruebas::EscribeBytes(carpeta + "MATERIAL.DAT",
                          "basura antes\n"
                          "  material \n"            // lower case opens a record
                          "CODIGO,101\n"
                          "DESCRIPCION,  Propio  \n"
                          "MATERIAL,2\n"             // second key of TIPOMATERIAL
                          "LIMITEELASTICO,1234.5\n"
                          "CLAVERARA,7\n"            // beeps, is ignored
                          "FIN\n"
                          "MATERIAL\r\nCODIGO,102\r\nDESCRIPCION,acero s-275\r\nFIN\r\n"  // built-in name
                          "MATERIAL\r\nCODIGO,6\r\nDESCRIPCION,Otro\r\nFIN\r\n"           // built-in code
                          "MATERIAL\r\nCODIGO,0\r\nDESCRIPCION,Sin codigo\r\nFIN\r\n"
                          "MATERIAL\r\nDESCRIPCION,Tampoco\r\nFIN\r\n"
                          + binario +
                          "MATERIAL\nCODIGO,104\nDESCRIPCION,Coma\nLIMITEELASTICO,2750,5\nFIN\n"  // decimal comma
                          "MATERIAL\nCODIGO,103\nDESCRIPCION,Sin fin\nDENSIDAD,5e2");  // ends with the file
    TTodosLosMateriales m(0, carpeta);
    // The seven steels plus 101 and 103. The other records are refused: 102 for a built-in name
    // that differs only in case, 6 for a built-in code, two for a zero or absent code, and 104 for
    // its number.
    ASSERT_EQ(m.TotalMateriales(), 9);
    // A value the engine refuses is refused here in its words, and its material is not taken.
    EXPECT_EQ(m.MaterialPorCodigo(104), nullptr);
    // Only the bad number raises a message; the records refused for their code or name go without
    // one.
    ASSERT_EQ(guion.mostrados.size(), 1u);
    EXPECT_NE(guion.mostrados[0].texto.find("Dato no válido en el fichero " + carpeta +
                                      "MATERIAL.DAT, línea 28, registro MATERIAL, clave LIMITEELASTICO: el valor "
                                      "\"2750,5\" no es un número. Corrija la biblioteca de materiales."),
              std::string::npos)
        << guion.mostrados[0].texto;
    const TCARACTERISTICASMATERIAL* p = m.MaterialPorCodigo(101);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Descripcion(), "Propio");
    EXPECT_EQ(p->TIPOMATERIAL, 2);
    EXPECT_FLOAT_EQ(p->LIMITEELASTICO, 1234.5f);
    // A key the record leaves out reads as 0.
    EXPECT_FLOAT_EQ(p->COEFICIENTEDILATACION, 0);
    EXPECT_EQ(guion.pitidos, 1);
    EXPECT_EQ(m.MaterialPorCodigo(102), nullptr);
    EXPECT_EQ(m.MaterialPorCodigo(6)->Descripcion(), "Acero S-275");
    // The end of the file closes an open record, and the last line counts even without a line end:
    // 5e2 gives 500.
    ASSERT_NE(m.MaterialPorCodigo(103), nullptr);
    EXPECT_FLOAT_EQ(m.MaterialPorCodigo(103)->DENSIDAD, 500);

    // A description longer than the record holds is cut to 63 characters.
    pruebas::EscribeBytes(carpeta + "largo.dat", "MATERIAL\nCODIGO,200\nDESCRIPCION," + std::string(80, 'x') + "\nFIN\n");
    // Carga takes a full file name, so the library can be filled from a file other than
    // MATERIAL.DAT.
    m.Carga(carpeta + "largo.dat");
    EXPECT_EQ(m.MaterialPorCodigo(200)->Descripcion(), std::string(63, 'x'));
    EXPECT_EQ(m.MaterialPorCodigo(101), nullptr);  // Carga starts afresh
}

TEST_F(Materiales, ElCodigoCeroSeGrabaPeroNoSeLee)
{
    const std::string carpeta = CarpetaNueva("cero");
    TTodosLosMateriales m(0, carpeta);
    TCARACTERISTICASMATERIAL cero;
    cero.AsignaDescripcion("Provisional");
    // Adding and writing accept code 0, but reading takes it as no code at all, so the material
    // lasts only as long as this object. The second library therefore has just the seven steels.
    ASSERT_TRUE(m.AnadeMaterial(cero));
    ASSERT_TRUE(m.Graba());
    EXPECT_NE(pruebas::LeeBytes(carpeta + "MATERIAL.DAT").find("CODIGO,0\r\nDESCRIPCION,Provisional"), std::string::npos);
    TTodosLosMateriales otra(0, carpeta);
    EXPECT_EQ(otra.TotalMateriales(), 7);
}

TEST_F(Materiales, GrabaInformaDelFallo)
{
    const std::string carpeta = CarpetaNueva("fallo");
    TTodosLosMateriales m(0, carpeta + "no_existe/");
    // Graba does not create the missing folder; it returns false.
    EXPECT_FALSE(m.Graba());
    // A file that cannot be read is reported and leaves the built-ins.
    std::filesystem::create_directories(carpeta + "MATERIAL.DAT");
    TTodosLosMateriales n(0, carpeta);
    EXPECT_EQ(n.TotalMateriales(), 7);
}

}  // namespace
