// Section tables: file names, writing, reading, the folder scan, the sort by
// area and the seeding of the user's tables folder.
#include "model/RutinasAuxiliares2002.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/Elementos.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"

namespace fs = std::filesystem;

namespace {

// Deletes whatever an earlier run left, so each test needs a name of its own. The final slash
// matters because callers join folder and file name by plain concatenation.
std::string CarpetaNueva(const std::string& nombre)
{
    const auto p = pruebas::CarpetaTemporal() / ("tablas_" + nombre);
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string() + "/";
}

// Counts the places where the text is followed by CR LF, including the tail of a longer line. An
// empty text matches each line end, so CuentaLineas(f, "") gives the total number of lines.
int CuentaLineas(const std::string& bytes, const std::string& linea)
{
    int n = 0;
    for (size_t p = 0; (p = bytes.find(linea + "\r\n", p)) != std::string::npos; p += linea.size() + 2) ++n;
    return n;
}

// A main table of n sizes named S1..Sn with area a[i], each extra value tagged by its size.
TTablaPerfil TablaDePrueba(const std::string& carpeta, const std::vector<float>& areas)
{
    TTablaPerfil t(carpeta);
    t.Datos.Descripcion = "Prueba";
    t.Datos.Grupo = 3;
    t.Datos.TipoSeccion = 1;
    // The areas must not outnumber the 40 positions a table has, as the loop below writes one
    // position for each.
    t.NumeroPerfiles = static_cast<int>(areas.size());
    for (size_t i = 0; i < areas.size(); ++i) {
        t.NombrePerfil[i] = "S" + std::to_string(i + 1);
        t.Valores[vpArea][i] = areas[i];
        t.Valores[vpCanto][i] = 100.0f + static_cast<float>(i);
        t.Valores[vpAncho][i] = 50.0f + static_cast<float>(i);
        // The value tells both size and dimension: the second size (i = 1) has 2012 at d = 12. A
        // test can thus see from the number alone where a misplaced value came from.
        for (size_t d = 0; d < 16; ++d) t.Datos.Dimensiones[d][i] = static_cast<float>(1000 * (i + 1) + d);
        // The classes cycle through 1, 2, 3, 4, so neighbouring sizes differ and a shift between
        // them shows. The two bending classes are constants that differ from each other, which
        // reveals a swap.
        t.Datos.ClaseCompresion[i] = static_cast<int>(i % 4) + 1;
        t.Datos.ClaseFlexionZ[i] = 2;
        t.Datos.ClaseFlexionY[i] = 3;
    }
    return t;
}

class Tablas : public ::testing::Test {
protected:
    // Records the messages instead of showing them, so tests can count them and read their text.
    plataforma::NotificadorGuion guion;
    plataforma::Notificador* anterior = nullptr;
    // The old notifier is restored in TearDown because guion does not outlive the test.
    void SetUp() override { anterior = plataforma::InstalaNotificador(&guion); }
    void TearDown() override { plataforma::InstalaNotificador(anterior); }
};

// Numbers of one or two digits follow the name directly, and from three digits a dot comes
// between: 12 gives TABLAF12 and 105 gives TABLAF.105. The letter F or E tells the main file from
// the extra one, and the folder is put in front as it is.
TEST(NombresTablas, NumeroConPuntoDesdeTresCifras)
{
    EXPECT_EQ(NombreFicheroTabla("T/", 7, TipoFicheroTabla::Principal), "T/TABLAF7");
    EXPECT_EQ(NombreFicheroTabla("T/", 12, TipoFicheroTabla::Principal), "T/TABLAF12");
    EXPECT_EQ(NombreFicheroTabla("T/", 105, TipoFicheroTabla::Principal), "T/TABLAF.105");
    EXPECT_EQ(NombreFicheroTabla("T/", 105, TipoFicheroTabla::Extra), "T/TABLAE.105");
    EXPECT_EQ(NombreFicheroTabla("", 999, TipoFicheroTabla::Extra), "TABLAE.999");
}

TEST_F(Tablas, TablaPrincipalIdaYVuelta)
{
    const std::string c = CarpetaNueva("principal");
    TTablaPerfil t = TablaDePrueba(c, {5.5f, 7.25f, 9});
    t.NombrePerfil[1] = "40x40x2,5";  // a comma would split the line
    ASSERT_TRUE(t.Graba(12));

    const std::string f = pruebas::LeeBytes(c + "TABLAF12");
    // The header line carries the description and, as its last field, the group.
    EXPECT_EQ(f.substr(0, f.find("\r\n")), "\"Prueba\",\"\",3");
    // Size 3 has index 2, so its width is 50 + 2 and its depth 100 + 2. Numbers are written with
    // eight decimals and a three-digit exponent, but a zero is written as a bare 0.
    const std::string ultima = "\"S3\",9.00000000E+000,0,0,0,0,5.20000000E+001,0,1.02000000E+002,0,0,0";
    EXPECT_EQ(CuentaLineas(f, ultima), 23);  // the line and 22 copies: 26 lines
    EXPECT_EQ(CuentaLineas(f, ""), 26);
    EXPECT_EQ(CuentaLineas(pruebas::LeeBytes(c + "TABLAE12"), ""), 26);

    // A second object reads the files back, so nothing can pass merely because it was still in
    // memory.
    TTablaPerfil r(c);
    ASSERT_EQ(r.Lee(12, 1), 1);
    EXPECT_TRUE(r.Completa);
    EXPECT_EQ(r.NumeroPerfiles, 3);
    EXPECT_EQ(r.Datos.Descripcion, "Prueba");
    EXPECT_EQ(r.Datos.Grupo, 3);
    EXPECT_EQ(r.Datos.TipoSeccion, 1);
    EXPECT_FALSE(r.Datos.Derivada);
    // A table that is not derived names itself as its base and counts as one piece.
    EXPECT_EQ(r.Datos.TablaBase, 12);
    EXPECT_EQ(r.Datos.NumeroPiezas, 1);
    // The comma given above comes back as a point: the name is changed when the table is written,
    // not restored when it is read.
    EXPECT_EQ(r.NombrePerfil[1], "40x40x2.5");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(r.Valores[vpArea][i], t.Valores[vpArea][i]);
        EXPECT_FLOAT_EQ(r.Valores[vpCanto][i], t.Valores[vpCanto][i]);
        for (size_t d = 0; d < 16; ++d) {
            // d15 is neither written nor read.
            const float esperado = d == 14 ? 0.0f : t.Datos.Dimensiones[d][i];
            EXPECT_FLOAT_EQ(r.Datos.Dimensiones[d][i], esperado) << "d" << d + 1 << " del perfil " << i;
        }
        EXPECT_EQ(r.Datos.ClaseCompresion[i], t.Datos.ClaseCompresion[i]);
        EXPECT_EQ(r.Datos.ClaseFlexionY[i], 3);
    }
    EXPECT_TRUE(r.Quejas.empty());
    EXPECT_TRUE(guion.mostrados.empty());

    // Mode 0 reads no extra file.
    TTablaPerfil m0(c);
    ASSERT_EQ(m0.Lee(12, 0), 1);
    EXPECT_FALSE(m0.Completa);
    EXPECT_FLOAT_EQ(m0.Datos.Dimensiones[0][0], 0);
    // A missing table: 0, header reset, sizes untouched.
    EXPECT_EQ(r.Lee(13, 1), 0);
    EXPECT_EQ(r.Datos.NumeroTabla, 13);
    EXPECT_EQ(r.Datos.Descripcion, "");
    EXPECT_EQ(r.NumeroPerfiles, 3);
}

TEST_F(Tablas, AreasIgualesNoDesplazanLasDimensiones)
{
    const std::string c = CarpetaNueva("areas_iguales");
    // Two pairs of equal areas. The extra values must be matched to the sizes by position, since
    // matching by area could not tell S1 from S2 and would shift the dimensions that follow.
    TTablaPerfil t = TablaDePrueba(c, {5, 5, 8, 8});
    ASSERT_TRUE(t.Graba(20));
    TTablaPerfil r(c);
    ASSERT_EQ(r.Lee(20, 1), 1);
    ASSERT_EQ(r.NumeroPerfiles, 4);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.NombrePerfil[i], "S" + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(r.Datos.Dimensiones[0][i], 1000.0f * (i + 1)) << "perfil " << i;
        EXPECT_FLOAT_EQ(r.Valores[vpCanto][i], 100.0f + i);
    }
}

TEST_F(Tablas, TablaVaciaYDemasiadosPerfiles)
{
    const std::string c = CarpetaNueva("extremos");
    TTablaPerfil vacia(c);
    vacia.Datos.Descripcion = "Nada";
    ASSERT_TRUE(vacia.Graba(7));
    // With no sizes to write, the header line itself fills the file up to the usual 26 lines.
    EXPECT_EQ(CuentaLineas(pruebas::LeeBytes(c + "TABLAF7"), "\"Nada\",\"\",0"), 26);
    TTablaPerfil r(c);
    ASSERT_EQ(r.Lee(7, 1), 1);
    // Such a file does not read back as empty: it yields one size that bears the description as
    // its name, and no complaint.
    EXPECT_EQ(r.NumeroPerfiles, 1);
    EXPECT_EQ(r.NombrePerfil[0], "Nada");
    EXPECT_TRUE(r.Quejas.empty());

    std::string f = "\"Muchos\",\"\",1\r\n";
    // One size more than the 40 a table can hold. The names follow the order of the lines, so P40
    // in the last position shows that the first 40 are kept and the 41st is dropped.
    for (int i = 1; i <= 41; ++i) f += "\"P" + std::to_string(i) + "\"," + std::to_string(i) + ",1,1,1,1,1,1,1,1,1,0\r\n";
    pruebas::EscribeBytes(c + "TABLAF.150", f);
    // A table with too many sizes still counts as read; the excess is only reported through the
    // notifier.
    ASSERT_EQ(r.Lee(150, 0), 1);
    EXPECT_EQ(r.NumeroPerfiles, 40);
    EXPECT_EQ(r.NombrePerfil[39], "P40");
    ASSERT_EQ(guion.mostrados.size(), 1u);
    EXPECT_EQ(guion.mostrados[0].texto, "Tabla 150 con demasiados elementos. Rev\xEDsela");
    EXPECT_EQ(guion.mostrados[0].titulo, "");
}

TEST_F(Tablas, TablaDerivada)
{
    const std::string c = CarpetaNueva("derivada");
    ASSERT_TRUE(TablaDePrueba(c, {1, 2, 3}).Graba(12));
    TTablaPerfil d(c);
    // A derived table stores no sizes of its own. It names a base table and says how its pieces
    // are turned and arranged.
    d.Datos.Derivada = true;
    d.Datos.TablaBase = 12;
    d.Datos.Giro = 90;
    d.Datos.NumeroPiezas = 2;
    d.Datos.Presillas = "X";
    d.Datos.Disposicion = "E";
    d.Datos.Descripcion = "Doble";
    ASSERT_TRUE(d.Graba(101));
    // The whole file is this one line: base table, turn and number of pieces as numbers, two
    // zeros, then the three texts. There are no filler copies and no extra file.
    EXPECT_EQ(pruebas::LeeBytes(c + "TABLAF.101"),
              "1.20000000E+001,9.00000000E+001,2.00000000E+000,0,0,\"X\",\"E\",\"Doble\"\r\n");
    EXPECT_FALSE(fs::exists(c + "TABLAE.101"));

    TTablaPerfil r(c);
    // Reading follows TablaBase to table 12 in the same folder and takes group and sizes from
    // there, while number, turn, pieces and description stay those of 101. The first dimension of
    // the third size is 1000 * 3 + 0 = 3000.
    ASSERT_EQ(r.Lee(101, 1), 1);
    EXPECT_TRUE(r.Datos.Derivada);
    EXPECT_EQ(r.Datos.NumeroTabla, 101);
    EXPECT_EQ(r.Datos.TablaBase, 12);
    EXPECT_EQ(r.Datos.Giro, 90);
    EXPECT_EQ(r.Datos.NumeroPiezas, 2);
    EXPECT_EQ(r.Datos.Presillas, "X");
    EXPECT_EQ(r.Datos.Disposicion, "E");
    EXPECT_EQ(r.Datos.Descripcion, "Doble");
    EXPECT_EQ(r.Datos.Grupo, 3);
    EXPECT_EQ(r.NumeroPerfiles, 3);
    EXPECT_FLOAT_EQ(r.Datos.Dimensiones[0][2], 3000);

    // A derived table of a derived table, or of a missing one, has no sizes.
    d.Datos.TablaBase = 101;
    ASSERT_TRUE(d.Graba(102));
    // The read succeeds even though there are no sizes, because the derived table's own line is
    // sound. A caller has to look at NumeroPerfiles as well as at the return value.
    ASSERT_EQ(r.Lee(102, 1), 1);
    EXPECT_EQ(r.NumeroPerfiles, 0);
    d.Datos.TablaBase = 55;
    ASSERT_TRUE(d.Graba(103));
    ASSERT_EQ(r.Lee(103, 1), 1);
    EXPECT_EQ(r.NumeroPerfiles, 0);
}

TEST_F(Tablas, BusquedaEnLaCarpetaYTablasDelUsuario)
{
    const std::string c = CarpetaNueva("busqueda");
    // Table 12 is saved before 7 so that the order found below comes from the scan and not from
    // the order of writing.
    ASSERT_TRUE(TablaDePrueba(c, {1}).Graba(12));
    ASSERT_TRUE(TablaDePrueba(c, {2}).Graba(7));
    pruebas::EscribeBytes(c + "TABLAF.SEG", "\"x\",\"\",1\r\n");
    pruebas::EscribeBytes(c + "TABLAF105", "\"no es la 105\",\"\",1\r\n");  // the 105 lives in TABLAF.105
    // A folder whose name would fit a table must not be listed as one.
    fs::create_directories(c + "TABLAF.200");

    TTodasLasTablas todas(c);
    ASSERT_EQ(todas.TotalTablas(), 2);
    EXPECT_EQ(todas.Tabla(0)->Datos.NumeroTabla, 7);
    EXPECT_EQ(todas.Tabla(1)->Datos.NumeroTabla, 12);
    EXPECT_EQ(todas.Tabla(2), nullptr);
    // The scan reads main files only; the extra data come later, when TablaPorNumero asks for the
    // table.
    EXPECT_FALSE(todas.Tabla(1)->Completa);

    // A user's table saved under 101..999 is found by the next scan.
    TTablaPerfil* nueva = todas.TablaNueva(-1);
    *nueva = TablaDePrueba(c, {4, 6});
    // The number to save under comes from the argument of Graba, so the -1 in the object does not
    // matter.
    nueva->Datos.NumeroTabla = -1;
    ASSERT_TRUE(nueva->Graba(105));
    // The list changes only when the folder is scanned again. The table is then fetched anew by
    // its number rather than through the pointer held before the scan.
    EXPECT_EQ(todas.BuscaTablas(), 3);
    EXPECT_EQ(todas.Tabla(2)->Datos.NumeroTabla, 105);
    TTablaPerfil* t = todas.TablaPorNumero(105);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->Completa);
    EXPECT_EQ(t->NumeroPerfiles, 2);
    // Second size, first dimension: 1000 * 2 + 0.
    EXPECT_FLOAT_EQ(t->Datos.Dimensiones[0][1], 2000);
    EXPECT_EQ(todas.TablaPorNumero(8), nullptr);

    // The model's queries of the sections.
    const ConsultaSecciones& q = todas;
    EXPECT_TRUE(q.ExisteTabla(105));
    EXPECT_FALSE(q.ExisteTabla(8));
    // An optional without a value never equals a number, so this comparison also fails if the size
    // is not found.
    EXPECT_EQ(q.CantoPerfil(105, 1), 101.0f);
    EXPECT_EQ(q.AnchoPerfil(105, 0), 50.0f);
    EXPECT_FALSE(q.CantoPerfil(105, 2).has_value());
    EXPECT_FALSE(q.AnchoPerfil(8, 0).has_value());

    // Deleting removes the table from the folder, and the scan on the next line then counts two.
    EXPECT_EQ(todas.Tabla(0)->Borra(7), 1);
    EXPECT_EQ(todas.BuscaTablas(), 2);
    EXPECT_TRUE(guion.mostrados.empty());
}

TEST_F(Tablas, FicherosDanadosSeQuejanYElRestoSeLee)
{
    const std::string c = CarpetaNueva("danados");
    ASSERT_TRUE(TablaDePrueba(c, {1, 2}).Graba(9));
    // The lines end in a bare LF and the last one has no line end at all; both must be read like a
    // regular file.
    pruebas::EscribeBytes(c + "TABLAF10",
                          "\"Rota\",\"\",1\n"
                          "\"A\",1,2,3,4,5,6,7,8,9,10,0\n"
                          "\"B\",2,dos,3\n"                      // short and not numeric
                          "\"C\",1e999,2,3,4,5,6,7,8,9,10,0\n"  // out of range
                          "\"D\",4,2,3,4,5,6,7,8,9,10,0");
    // The first line is the header, the second is short and the third holds control bytes, so the
    // extra file is damaged independently of the main one.
    pruebas::EscribeBytes(c + "TABLAE10", "1\n1,2,3\n\x01\x02\n");
    TTodasLasTablas todas(c);
    ASSERT_EQ(todas.TotalTablas(), 2);
    EXPECT_EQ(todas.Tabla(0)->NumeroPerfiles, 2);
    const TTablaPerfil* rota = todas.Tabla(1);
    // A faulty line still takes its position. If it were dropped, the sizes after it would move up
    // and no longer match their lines in the extra file.
    ASSERT_EQ(rota->NumeroPerfiles, 4);
    // The values before the fault on the line are kept, the faulty one and the missing ones stay
    // 0.
    EXPECT_FLOAT_EQ(rota->Valores[vpArea][1], 2);
    EXPECT_FLOAT_EQ(rota->Valores[vpInerciaZ][1], 0);
    EXPECT_FLOAT_EQ(rota->Valores[vpArea][2], 0);
    EXPECT_FLOAT_EQ(rota->Valores[vpArea][3], 4);
    EXPECT_GE(todas.Quejas.size(), 3u);
    EXPECT_NE(todas.Quejas[0].find("TABLAF10, l\xEDnea 3"), std::string::npos);
    // One message for the whole scan, however many complaints it gathered.
    ASSERT_EQ(guion.mostrados.size(), 1u);

    TTablaPerfil* completa = todas.TablaPorNumero(10);
    ASSERT_NE(completa, nullptr);
    EXPECT_FLOAT_EQ(completa->Datos.Dimensiones[0][0], 1);
    EXPECT_FLOAT_EQ(completa->Datos.Dimensiones[3][0], 3);  // d1, d2, d4 given
    EXPECT_FLOAT_EQ(completa->Datos.Dimensiones[6][0], 0);  // d7 missing from the short line
    // Completing the table reads the extra file, whose faults bring a second message.
    EXPECT_EQ(guion.mostrados.size(), 2u);
}

// A value outside its column's rule is named as the engine names it (file,
// line, size, column, value and why) and never taken: the window shows what
// the calculation would refuse, not another number.
TEST_F(Tablas, UnValorFueraDeSuColumnaSeNombraComoEnElCalculo)
{
    const std::string c = CarpetaNueva("fuera");
    // Two faults in the main file: a negative area for "200" and a depth for "220" that no number
    // type of the program holds.
    pruebas::EscribeBytes(c + "TABLAF10", "\"IPE\",\"\",1\n"
                                          "\"100\",10.3,171,34.2,15.9,5.79,55,1.24,100,4.1,1.2,0\n"
                                          "\"200\",-28.5,1943,194,142,28.5,100,2.24,200,5.6,6.98,0\n"
                                          "\"220\",33.4,2772,252,205,37.3,110,2.48,1e999,5.9,9.07,0\n");
    // The ninth value of the second size, 12, is above the limit of 9. There is no line for the
    // third size, and the exact list of complaints below shows that this is not reported.
    const std::string extra = "1\n" + std::string("100,55,5.7,74.6,4.1,7,39.4,9.15,1,1,1,0,0,351,0,0,0,0\n") +
                              "200,100,8.5,159,5.6,12,220,44.6,12,1,1,0,0,12990,0,0,0,0\n";
    pruebas::EscribeBytes(c + "TABLAE10", extra);
    TTablaPerfil t(c);
    ASSERT_TRUE(t.LeeCompleta(10));
    const std::string principal = c + "TABLAF10", secundaria = c + "TABLAE10";
    const std::vector<std::string> esperadas = {
        "Dato no válido en el fichero " + principal + ", línea 3, tamaño 1 (200), columna 2 (área): el valor "
        "\"-28.5\" está fuera de los límites admisibles (de 0 a 100000). Corrija la tabla de perfiles.",
        "Dato no válido en el fichero " + principal + ", línea 4, tamaño 2 (220), columna 9 (canto h): el valor "
        "\"1e999\" excede el rango de los números del programa. Corrija la tabla de perfiles.",
        "Dato no válido en el fichero " + secundaria + ", línea 3, tamaño 1, columna 9 (clase en compresión): el "
        "valor \"12\" está fuera de los límites admisibles (de 0 a 9). Corrija la tabla de perfiles.",
    };
    // Comparing the whole list also proves that no other value was complained about.
    EXPECT_EQ(t.Quejas, esperadas);
    EXPECT_FLOAT_EQ(t.Valores[vpArea][1], 0);
    EXPECT_FLOAT_EQ(t.Valores[vpCanto][2], 0);
    EXPECT_EQ(t.Datos.ClaseCompresion[1], 0);
    EXPECT_FLOAT_EQ(t.Valores[vpArea][2], 33.4f);  // the rest of the table is read
    // Three complaints, a single message.
    ASSERT_EQ(guion.mostrados.size(), 1u);
}

TEST(OrdenTablas, PorAreaHastaElPrimerHueco)
{
    // Areas 5, 3, 4 must give the order S2, S3, S1.
    TTablaPerfil t = TablaDePrueba("", {5, 3, 4});
    t.OrdenaPorArea();
    EXPECT_EQ(t.NombrePerfil[0], "S2");
    EXPECT_EQ(t.NombrePerfil[1], "S3");
    EXPECT_EQ(t.NombrePerfil[2], "S1");
    EXPECT_FLOAT_EQ(t.Valores[vpArea][0], 3);
    EXPECT_FLOAT_EQ(t.Valores[vpArea][2], 5);
    // The unused positions have area 0. They mark the end of the sizes and must not be sorted to
    // the front as the smallest.
    EXPECT_FLOAT_EQ(t.Valores[vpArea][3], 0);
    // Everything of a size moves with it.
    EXPECT_FLOAT_EQ(t.Valores[vpCanto][0], 101);
    // 2012 is dimension index 12 of the second size, and class 1 on the next line belongs to the
    // first size, which is now last.
    EXPECT_FLOAT_EQ(t.Datos.Dimensiones[12][0], 2012);
    EXPECT_EQ(t.Datos.ClaseCompresion[2], 1);

    // With all 40 positions in use nothing is sorted.
    std::vector<float> llena(40, 1);
    // The largest area stands first, so any sorting by area would move it away from position 0.
    llena[0] = 9;
    TTablaPerfil l = TablaDePrueba("", llena);
    l.OrdenaPorArea();
    EXPECT_FLOAT_EQ(l.Valores[vpArea][0], 9);
}

TEST_F(Tablas, GrabaInformaDelFallo)
{
    // The folder is never created, so Graba has to fail for a main table and, further down, for a
    // derived one. It returns false and does not create the folder itself.
    TTablaPerfil t = TablaDePrueba(CarpetaNueva("fallo") + "no_existe/", {1});
    EXPECT_FALSE(t.Graba(12));
    t.Datos.Derivada = true;
    EXPECT_FALSE(t.Graba(101));
}

TEST(SiembraTablas, CopiaLoQueFaltaYRespetaLoDelUsuario)
{
    const std::string instalada = CarpetaNueva("instalada");
    // The TABLAS folder does not exist yet; the seeding has to create it.
    const std::string usuario = CarpetaNueva("usuario") + "TABLAS/";
    pruebas::EscribeBytes(instalada + "TABLAF12", "programa12");
    pruebas::EscribeBytes(instalada + "TABLAE12", "extra12");
    pruebas::EscribeBytes(instalada + "MATERIAL.DAT", "materiales");
    pruebas::EscribeBytes(instalada + "TRAZEL2.CFG", "salida");
    pruebas::EscribeBytes(instalada + "TENSIO0", "abolladura");
    pruebas::EscribeBytes(instalada + "OTRO.TXT", "otro");
    // An installed file may be read-only. The copy must not inherit that, or the user could not
    // change the table; the permission check below covers this.
    fs::permissions(instalada + "TABLAF12", fs::perms::owner_read | fs::perms::group_read);
    // The return value is the number of files copied: five of the six, as OTRO.TXT is not one of
    // the files the program needs.
    ASSERT_EQ(SiembraCarpetaTablas(instalada, usuario), 5);
    EXPECT_EQ(pruebas::LeeBytes(usuario + "TENSIO0"), "abolladura");
    EXPECT_EQ(pruebas::LeeBytes(usuario + "TRAZEL2.CFG"), "salida");
    EXPECT_EQ(pruebas::LeeBytes(usuario + "TABLAF12"), "programa12");
    EXPECT_FALSE(fs::exists(usuario + "OTRO.TXT"));
    EXPECT_NE(fs::status(usuario + "TABLAF12").permissions() & fs::perms::owner_write, fs::perms::none);

    pruebas::EscribeBytes(usuario + "MATERIAL.DAT", "del usuario");
    fs::remove(usuario + "TABLAE12");
    // Only the file removed above is copied again. MATERIAL.DAT differs from the installed one,
    // but it exists, and that is enough to leave it alone.
    EXPECT_EQ(SiembraCarpetaTablas(instalada, usuario), 1);
    EXPECT_EQ(pruebas::LeeBytes(usuario + "MATERIAL.DAT"), "del usuario");
    EXPECT_EQ(pruebas::LeeBytes(usuario + "TABLAE12"), "extra12");
}

TEST(RutinasTablas, NudoYCombo)
{
    TNudo n;
    n.X = 1, n.Y = 2, n.Z = 3;
    // With true the node moves by the first point minus the second: 1 + 5 - 4 = 2, 2 + 5 - 3 = 4
    // and 3 + 5 - 2 = 6.
    MueveNudo(n, true, 5, 5, 5, 4, 3, 2);
    EXPECT_DOUBLE_EQ(n.X, 2);
    EXPECT_DOUBLE_EQ(n.Y, 4);
    EXPECT_DOUBLE_EQ(n.Z, 6);
    // With false the first point is the new position and the second is ignored, hence the large
    // values there.
    MueveNudo(n, false, 7, 8, 9, 100, 100, 100);
    EXPECT_DOUBLE_EQ(n.X, 7);
    EXPECT_DOUBLE_EQ(n.Z, 9);

    // The code is the number after the tab, or the whole item if there is no tab. An empty code
    // after the tab counts as 0, and a code that no item has gives -1.
    const std::vector<std::string> items = {"Acero\t6", "12", "Madera\t12x", "Otro\t"};
    EXPECT_EQ(SeleccionaCodigoEnCombo(items, 6), 0);
    EXPECT_EQ(SeleccionaCodigoEnCombo(items, 12), 1);
    EXPECT_EQ(SeleccionaCodigoEnCombo(items, 0), 3);
    EXPECT_EQ(SeleccionaCodigoEnCombo(items, 99), -1);
}

}  // namespace
