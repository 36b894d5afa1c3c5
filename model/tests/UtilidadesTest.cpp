// Shared routines: fatal errors, line editing, field readers, words, names, rounding, files.
#include "model/Utilidades.h"
#include "model/RutinasAuxiliares2002.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"

namespace {

namespace fs = std::filesystem;

// One error is followed from its text to the user: the thrown object carries the same composed
// message, and InformaErrorAplicacion shows that message through whichever notifier is installed.
TEST(ErrorAplicacion, SeLanzaConSuTextoYSeMuestraEnLaEntrada)
{
    // The arguments come as code, cause, routine, but the text starts with the routine, followed
    // by two blanks.
    EXPECT_EQ(MensajeErrorAplicacion(7, "No hay memoria", "CONCAT"), "CONCAT  Error : 7\nCausa : No hay memoria");
    try {
        ErrorAplicacion(9, "Indice fuera de rango", "NUDOS");
        FAIL() << "no se lanzó";
    } catch (const EErrorAplicacion& e) {
        EXPECT_STREQ(e.what(), "NUDOS  Error : 9\nCausa : Indice fuera de rango");
        EXPECT_EQ(e.Codigo, 9);
        plataforma::NotificadorGuion guion;
        plataforma::InstalaNotificador(&guion);
        EXPECT_EQ(InformaErrorAplicacion(e), 1);
        // The installed notifier is a pointer to the local guion, so it is taken out before guion
        // is destroyed, and before the ASSERT below, which could leave the test early.
        plataforma::InstalaNotificador(nullptr);
        ASSERT_EQ(guion.mostrados.size(), 1u);
        EXPECT_EQ(guion.mostrados[0].titulo, "Error en la aplicación");
        EXPECT_EQ(guion.mostrados[0].texto, e.what());
        EXPECT_EQ(guion.mostrados[0].tipo, plataforma::TipoMensaje::Error);
    }
}

TEST(LineasEnSuSitio, BuscarBorrarInsertarReemplazar)
{
    // Positions count from 0 and the first match wins: "c" is at 2 and at 5.
    EXPECT_EQ(PosicionCadena("abcabc", "c"), 2);
    EXPECT_EQ(PosicionCadena("abcabc", "x"), -1);

    std::string s = "abcdef";
    // Start and count: from index 2, three characters (c, d, e) go.
    Delete_Cadena(s, 2, 3);
    EXPECT_EQ(s, "abf");
    Delete_Cadena(s, 1, 0);
    EXPECT_EQ(s, "abf");

    std::string corta = "abcde";
    try {
        // 4 + 3 = 7 runs past the 5 characters. The count is not clipped to what is left: the call
        // throws, and the check after the catch shows that the string was not touched.
        Delete_Cadena(corta, 4, 3);
        FAIL() << "no se lanzó";
    } catch (const EErrorAplicacion& e) {
        EXPECT_EQ(e.Codigo, 2);
        EXPECT_EQ(e.Causa, "Indice fuera de rango");
        EXPECT_EQ(e.Rutina, "Delete_Cadena");
    }
    EXPECT_EQ(corta, "abcde");
    EXPECT_THROW(Delete_Cadena(corta, -1, 1), EErrorAplicacion);

    s = "abcd";
    // The blanks go in before index 1, so "a" stays in front and "bcd" moves three places.
    EXPECT_EQ(InsertaBlancos(s, 1, 3), 3);
    EXPECT_EQ(s, "a   bcd");

    s = "LAYER,RAYADO,FIN";
    // The replacement may be shorter or longer than the text it replaces, and the tail ",FIN" must
    // move either way; text that is not found leaves the line as it was.
    ReemplazaCadena(s, "RAYADO", "X");
    EXPECT_EQ(s, "LAYER,X,FIN");
    ReemplazaCadena(s, "X", "TEXTONUDOS");
    EXPECT_EQ(s, "LAYER,TEXTONUDOS,FIN");
    ReemplazaCadena(s, "NOESTA", "Y");
    EXPECT_EQ(s, "LAYER,TEXTONUDOS,FIN");

    std::string d = "C:";
    // The first empty piece ends the list, so "nunca" is not joined. d is both destination and
    // first piece, so its old text must survive into the result.
    CONCAT(d, {d, "/OBRAS", "/", "NAVE.KSE", "", "nunca"});
    EXPECT_EQ(d, "C:/OBRAS/NAVE.KSE");
    // Past 299 characters (the system's work area) the text is joined whole.
    const std::string larga(400, 'x');
    CONCAT(d, {larga, "y"});
    EXPECT_EQ(d.size(), 401u);
}

TEST(LineasEnSuSitio, LimpiaLinea)
{
    std::string s = "\t  a b  \n";
    LimpiaLinea(s, 0);
    EXPECT_EQ(s, "a b  ");  // trailing blanks go before the final line feed is removed
    s = "  \"dos\" y \"tres\"  ";
    // With 1 as second argument double quotes also become single ones. No line feed follows the
    // trailing blanks here, so they are removed.
    LimpiaLinea(s, 1);
    EXPECT_EQ(s, "'dos' y 'tres'");
    s = " \t ";
    LimpiaLinea(s, 0);
    EXPECT_EQ(s, "");
}

TEST(Campos, ExtraeCampoYExtraeReal)
{
    std::string l = "\"Acero S 275\",12.5,3";
    // Each call takes the first field and its comma off the line, so the order of the calls is the
    // order of the fields. Quotes are dropped and the blanks between them kept.
    EXPECT_EQ(ExtraeCampo(l), "Acero S 275");
    EXPECT_EQ(l, "12.5,3");
    EXPECT_EQ(ExtraeCampo(l), "12.5");
    EXPECT_EQ(l, "3");
    EXPECT_EQ(ExtraeCampo(l), "3");
    EXPECT_EQ(l, "");

    // An unclosed quote takes the rest of the line.
    l = "\"sin cerrar,1";
    EXPECT_EQ(ExtraeCampo(l), "sin cerrar,1");
    EXPECT_EQ(l, "");

    l = "2.5,7";
    EXPECT_DOUBLE_EQ(ExtraeReal(l), 2.5);
    // Unlike ExtraeCampo, the numeric reader leaves a line feed after the remaining text; once the
    // last field is taken the line is empty.
    EXPECT_EQ(l, "7\n");
    EXPECT_DOUBLE_EQ(ExtraeReal(l), 7.0);
    EXPECT_EQ(l, "");

    // C reading rules: a point, an exponent, the leading number of a field.
    l = " -1.5e2,abc,12kg,-303174163";
    EXPECT_DOUBLE_EQ(ExtraeReal(l), -150.0);
    // A field without a number gives 0 and is still consumed, so the next call reads "12kg" and
    // not "abc" again.
    EXPECT_DOUBLE_EQ(ExtraeReal(l), 0.0);
    EXPECT_DOUBLE_EQ(ExtraeReal(l), 12.0);
    EXPECT_DOUBLE_EQ(ExtraeReal(l), -303174163.0);  // exact beyond single precision
    EXPECT_EQ(l, "");

    // Telling a missing field from a field that is not a number.
    l = "abc,4";
    // "abc" gives no value but is taken off the line, whereas a line with only blanks gives no
    // value and stays as it was.
    EXPECT_FALSE(ExtraeRealSiHay(l).has_value());
    EXPECT_EQ(l, "4\n");
    EXPECT_EQ(ExtraeRealSiHay(l), 4.0);
    EXPECT_FALSE(ExtraeRealSiHay(l).has_value());
    l = "  ";
    EXPECT_FALSE(ExtraeRealSiHay(l).has_value());
    EXPECT_EQ(l, "  ");
}

TEST(Textos, ReemplazaTodoTerminaSiempre)
{
    // The cases pull in opposite directions. In "aab" replacing "ab" by "b" gives "ab", a new
    // match, and then "b"; but replacing "," by ",," must not search its own result again, or it
    // would not end. An empty searched text changes nothing.
    struct Caso {
        const char *texto, *viejo, *nuevo, *resultado;
    } casos[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"aab", "ab", "b", "b"},          // searched again from the start
        {"x,y", ",", ",,", "x,,y"},        // the replacement holds the searched text
        {"ab", "a", "aa", "aab"},
        {"\\\\srv\\a", "\\", "\\\\", "\\\\\\\\srv\\\\a"},
        {"sin nada", "", "z", "sin nada"},
    };
    for (const Caso& c : casos) {
        std::string t = c.texto;
        ReemplazaTodo(t, c.viejo, c.nuevo);
        EXPECT_EQ(t, c.resultado) << c.texto << " / " << c.viejo << " / " << c.nuevo;
    }
}

TEST(Textos, DivideEnPalabras)
{
    std::vector<std::string> p;
    // The words replace whatever the vector held, and the result is their number.
    EXPECT_EQ(DivideEnPalabras("  uno  \"dos tres\"  cuatro ", p), 3);
    EXPECT_EQ(p, (std::vector<std::string>{"uno", "dos tres", "cuatro"}));
    EXPECT_EQ(DivideEnPalabras("", p), 0);
    EXPECT_TRUE(p.empty());
    // Dollar, percent and ÿ written in the text are kept.
    EXPECT_EQ(DivideEnPalabras("NP 100% $DIR \"a ÿ b\"", p), 4);
    EXPECT_EQ(p, (std::vector<std::string>{"NP", "100%", "$DIR", "a ÿ b"}));
    // An unclosed quote keeps the rest as one word; an empty quoted word stays a word.
    EXPECT_EQ(DivideEnPalabras("a \"b c", p), 2);
    EXPECT_EQ(p[1], "b c");
    EXPECT_EQ(DivideEnPalabras("a \"\" b", p), 3);
    EXPECT_EQ(p[1], "");
    // Quotes inside a word do not split it: they are dropped, the blank between them is kept, and
    // the text on both sides joins the same word.
    EXPECT_EQ(DivideEnPalabras("DISPBBB=\"/opt/lig nova/\"DISP.BBB", p), 1);
    EXPECT_EQ(p[0], "DISPBBB=/opt/lig nova/DISP.BBB");
}

TEST(Textos, ListasExtensionesYSigno)
{
    std::vector<std::string> l{"  NUDO , 1 ", "\tX = 2.5\r", ""};
    // Blanks, tabs and carriage returns go even from the middle of an entry; an empty entry keeps
    // its place in the list.
    QuitaBlancosLista(l);
    EXPECT_EQ(l, (std::vector<std::string>{"NUDO,1", "X=2.5", ""}));

    EXPECT_EQ(ReemplazaExtension("/obras/NAVE.KSE", ".RFI"), "/obras/NAVE.RFI");
    // The dot belongs to the folder, so the extension is added to the name and "/obras.2008" stays
    // whole.
    EXPECT_EQ(ReemplazaExtension("/obras.2008/NAVE", ".RFI"), "/obras.2008/NAVE.RFI");
    EXPECT_EQ(ReemplazaExtension("nave.v2.kse", ".dxf"), "nave.v2.dxf");

    EXPECT_EQ(Signo(3.5), 1);
    EXPECT_EQ(Signo(0.0), 0);
    EXPECT_EQ(Signo(-0.0), 0);
    // There is no tolerance around zero: the tiniest negative number still counts as negative.
    EXPECT_EQ(Signo(-1e-30), -1);
}

TEST(Textos, TituloDelProyecto)
{
    const fs::path carpeta = pruebas::CarpetaTemporal() / "obra";
    fs::create_directories(carpeta);
    const std::string kse = (carpeta / "NAVE.KSE").string();
    // NAVE.KSE is not created in this test: only its folder matters, since the title comes from
    // the TITULO file beside it.
    EXPECT_EQ(LeeTituloProyecto(kse), "");  // no TITULO file

    struct Caso {
        const char *contenido, *titulo;
    } casos[] = {
        {"\"Nave de prueba\"\r\nsegunda\r\n", "Nave de prueba"},
        {"\"Nave de prueba\"\n", "Nave de prueba"},
        {"Nave sin comillas\n", "Nave sin comillas\n"},  // keeps its line feed
        {"\"Sin fin de linea\"", "Sin fin de linea"},
        {"", ""},
    };
    for (const Caso& c : casos) {
        pruebas::EscribeBytes(carpeta / "TITULO", c.contenido);
        EXPECT_EQ(LeeTituloProyecto(kse), c.titulo) << c.contenido;
    }
}

TEST(ValoresDeRejilla, RedondeoHaciaArriba)
{
    EXPECT_EQ(RedondeaEnteroArriba(2.1), 3.0);
    // Up means towards plus infinity, not away from zero, so -2.5 gives -2.
    EXPECT_EQ(RedondeaEnteroArriba(-2.5), -2.0);
    EXPECT_EQ(RedondeaEnteroArriba(4.0), 4.0);
    EXPECT_DOUBLE_EQ(RedondeaMilesimasArriba(2.0001), 2.001);
    // -2.0019 is -2001.9 thousandths, which goes up to -2001.
    EXPECT_DOUBLE_EQ(RedondeaMilesimasArriba(-2.0019), -2.001);
    // Values already on a thousandth stay (0.007·1000 is 7.000000000000001 in binary).
    for (double v : {0.007, 2.001, 1.1, 0.0, 12.345})
        EXPECT_DOUBLE_EQ(RedondeaMilesimasArriba(v), v) << v;
}

TEST(Ficheros, LineasConCualquierFinYEscrituraSegura)
{
    const fs::path ruta = pruebas::CarpetaTemporal() / "lineas.txt";
    pruebas::EscribeBytes(ruta, "uno\r\ndos\n\ntres");
    std::string bytes = "basura";
    ASSERT_TRUE(LeeBytesFichero(ruta.string(), bytes));
    // CR LF and a lone LF both end a line, an empty line is kept, and the last line counts without
    // a line end.
    EXPECT_EQ(LineasDeTexto(bytes), (std::vector<std::string>{"uno", "dos", "", "tres"}));
    EXPECT_FALSE(LeeBytesFichero((pruebas::CarpetaTemporal() / "no-existe").string(), bytes));
    // A failed read empties the buffer, so the bytes of the previous file are not left in it.
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(LeeBytesFichero(pruebas::CarpetaTemporal().string(), bytes));  // a folder

    // Paths are the file system's bytes as given: "año" in UTF-8 is found and
    // written under that name, never converted as if it were code page 1252.
    const fs::path ano = pruebas::CarpetaTemporal() / "a\xC3\xB1o";
    fs::create_directories(ano);
    pruebas::EscribeBytes(ano / "a\xC3\xB1o.txt", "x");
    EXPECT_TRUE(LeeBytesFichero((ano / "a\xC3\xB1o.txt").string(), bytes));
    EXPECT_EQ(bytes, "x");
    EXPECT_TRUE(GrabaFicheroSeguro((ano / "a\xC3\xB1o.txt").string(), "y"));
    EXPECT_EQ(pruebas::LeeBytes(ano / "a\xC3\xB1o.txt"), "y");
    EXPECT_TRUE(ExisteFichero((ano / "a\xC3\xB1o.txt").string()));
    std::vector<std::string> lineas;
    EXPECT_TRUE(GrabaLineasFichero((ano / "l\xC3\xADneas.txt").string(), {"una", "dos"}));
    EXPECT_TRUE(LeeLineasFichero((ano / "l\xC3\xADneas.txt").string(), lineas));
    EXPECT_EQ(lineas, (std::vector<std::string>{"una", "dos"}));
    // Two entries, one for each name written: no temporary file and no copy under a converted name
    // remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(ano), fs::directory_iterator()), 2);

    ASSERT_TRUE(GrabaFicheroSeguro(ruta.string(), "nuevo\r\n"));
    EXPECT_EQ(pruebas::LeeBytes(ruta), "nuevo\r\n");
    // Only the file itself is left in the folder.
    int ficheros = 0;
    // Comparing only the start of the name also counts a leftover called "lineas.txt" plus some
    // suffix.
    for (const auto& e : fs::directory_iterator(pruebas::CarpetaTemporal()))
        if (e.path().filename().string().rfind("lineas.txt", 0) == 0) ++ficheros;
    EXPECT_EQ(ficheros, 1);

    // A folder that cannot be written leaves the old file whole.
    const fs::path cerrada = pruebas::CarpetaTemporal() / "cerrada";
    fs::create_directories(cerrada);
    pruebas::EscribeBytes(cerrada / "A.CFG", "viejo");
    // Mode 0555 takes write permission from the folder, not from A.CFG, so no new file can be
    // created beside it or renamed over it.
    chmod(cerrada.c_str(), 0555);
    if (access(cerrada.c_str(), W_OK) != 0) {  // (root can write anyway)
        EXPECT_FALSE(GrabaFicheroSeguro((cerrada / "A.CFG").string(), "nuevo"));
        EXPECT_EQ(pruebas::LeeBytes(cerrada / "A.CFG"), "viejo");
    }
    // Write permission is given back because the entries of the folder could not be deleted
    // without it.
    chmod(cerrada.c_str(), 0755);
    // Missing parent folders are not created: the write reports failure.
    EXPECT_FALSE(GrabaFicheroSeguro((pruebas::CarpetaTemporal() / "no" / "hay" / "X").string(), "x"));
}

}  // namespace
