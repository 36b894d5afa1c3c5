#include "tools/CONVERSOR_SIM_RTF.h"

#include "model/Registro.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using Lista = std::vector<std::string>;

namespace {

const std::string kCabecera =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fprq1 Courier New ;}{\\f1\\fmodern\\fprq1 Courier New ;}"
    "{\\f2\\fmodern\\fprq1 Courier New ;}{\\f3\\fmodern\\fprq1 Courier New ;}{\\f4\\fmodern\\fprq1 Courier New ;}}"
    "{\\colortbl\\red0\\green0\\blue0}\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134";

// A converter loaded with the given markup lines (written CR LF to a file).
class Conversor : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(carpeta);
    }
    void Carga(const std::string& marcado) {
        const fs::path f = carpeta / "RESULT20.SIM";
        std::string bytes;
        std::istringstream lineas(marcado);
        for (std::string l; std::getline(lineas, l);) bytes += l + "\r\n";
        pruebas::EscribeBytes(f, bytes);
        conversor.AbreFicheroSIM(f.string());
    }
    Lista Rtf() {
        Lista l;
        conversor.ConvierteRTF(l);
        return l;
    }
    Lista PorPaginas() {
        Lista l;
        conversor.ConvierteRTFPorPaginas(l);
        return l;
    }
    Lista Plano() {
        Lista l;
        conversor.ConvierteALista(l);
        return l;
    }

    fs::path carpeta;
    CONVERSOR_SIM_RTF conversor;
};

// A line's tab columns are tab stops at that many characters of the font the
// line has at its first tab (0.6 em of the fixed-pitch font: 144 twips at 12
// points, 96 at 8); a tab the text already reached is one blank, in the RTF as
// in the plain text. Runs written out of column order are laid in it.
TEST_F(Conversor, StyleTabAndTextOfOneLine) {
    const struct {
        const char* marcado;
        std::string rtf, plano;
    } kCasos[] = {
        {"<ESTILO:2>Nudos<TABULA:30>12<LINEA>", "\\pard \\plain \\f2\\fs24 \\tx4320 \\f2\\fs24 Nudos\\tab 12\\par \\pard ",
         "Nudos" + std::string(25, ' ') + "12\n"},
        {"<ESTILO:3>Estructura :P<TABULA:30>y<TABULA:5>x<LINEA>",
         "\\pard \\plain \\f3\\fs16 \\tx480 \\tx2880 \\f3\\fs16 Estructura :P x\\tab y\\par \\pard ",
         "Estructura :P x" + std::string(15, ' ') + "y\n"},
        // Past the page's width: the text after it ends at the right margin.
        {"<ESTILO:2><TABULA:70>XIII - 1<LINEA>", "\\pard \\plain \\f2\\fs24 \\tqr\\tx9638 \\f2\\fs24 \\tab XIII - 1\\par \\pard ",
         std::string(70, ' ') + "XIII - 1\n"},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.marcado);
        Carga(c.marcado);
        EXPECT_EQ(Rtf(), (Lista{kCabecera, c.rtf, "}"}));
        EXPECT_EQ(Plano(), (Lista{c.plano}));
    }
}

// Two columns never run together: a value that reaches the next column (the
// bar table's buckling length, then its material) stands a blank apart from it;
// a value that ends in a blank, or a right-aligned one that begins with one
// (the bar table's numbers, each as wide as its column), needs none.
TEST_F(Conversor, ColumnsStandApartWhereAValueReachesTheNext) {
    const struct {
        const char* marcado;
        const char* rtf;
        std::string plano;
    } kCasos[] = {
        {"<TABULA:1>1.5. c1= 1<TABULA:8>Acero S-275<LINEA>", "\\tab 1.5. c1= 1 Acero S-275\\par \\pard ",
         " 1.5. c1= 1 Acero S-275\n"},
        {"<TABULA:1>12345<TABULA:6>6<LINEA>", "\\tab 12345 6\\par \\pard ", " 12345 6\n"},
        {"<TABULA:1>ab <TABULA:3>c<LINEA>", "\\tab ab c\\par \\pard ", " ab c\n"},
        {"<TABULA:1>    0<TABULA:6>   12<LINEA>", "\\tab     0   12\\par \\pard ", "     0   12\n"},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.marcado);
        Carga(c.marcado);
        const Lista rtf = Rtf();
        ASSERT_EQ(rtf.size(), 3u);
        EXPECT_NE(rtf[1].find(c.rtf), std::string::npos) << rtf[1];
        EXPECT_EQ(Plano(), (Lista{c.plano}));
    }
}

TEST_F(Conversor, DirectivesWithoutOutput) {
    Carga("a > b<LINEA>\n<ABRE_APARTADO_14>\n<SECCION:x>c<tabula:5>d<LINEA>\n<CIERRA_APARTADO_14>\n<ESTILO:9>e<LINEA>");
    // A lower-case tab defines no stop but still moves to the next one; style 9 does not exist.
    EXPECT_EQ(Rtf(), (Lista{kCabecera, "a > b\\par \\pard ", "c\\tab d\\par \\pard ", "e\\par \\pard ", "}"}));
    EXPECT_EQ(Plano(), (Lista{"a > b\n", "c    d\n", "e\n"}));
}

TEST_F(Conversor, TextIsEscapedSoThatAnyListingGivesValidRtf) {
    Carga("C:\\OBRAS\\page {copia} año \xBFs\xED? \x80<LINEA>");
    EXPECT_EQ(Rtf()[1], "C:\\\\OBRAS\\\\page \\{copia\\} a\\'f1o \\'bfs\\'ed? \\'80\\par \\pard ");
    // Sigma, byte E5 in the listings, is the Greek letter in the RTF text.
    Carga("\xE5 = 1520<LINEA>");
    EXPECT_EQ(Rtf()[1], "\\u963s = 1520\\par \\pard ");
    // The Greek style's Latin letters (the Symbol font's places) are the Greek
    // letters themselves; figures and signs stay as they are.
    Carga("<ESTILO:4>s<ESTILO:2> = 12 <ESTILO:4>lW-bz<LINEA>");
    EXPECT_EQ(Rtf()[1], "\\f4\\fs16 \\u963s\\f2\\fs24  = 12 \\f4\\fs16 \\u955l\\u937W-\\u946b\\u950z\\par \\pard ");
    Carga("C:\\OBRAS\\page {copia} año \xBFs\xED? \x80<LINEA>");
    // The plain text keeps the code page 1252 bytes.
    EXPECT_EQ(Plano()[0], "C:\\OBRAS\\page {copia} año \xBFs\xED? \x80\n");
    // A backslash-page in text is no page end.
    EXPECT_EQ(PorPaginas().size(), 1u);
}

TEST_F(Conversor, PagesLeadingPageAndPlainPageEntries) {
    Carga("<PAGINA><PAGINA>\n###MARCATITULO###I. DATOS<LINEA>\nA<LINEA>\n<PAGINA>\nB<LINEA>\n<PAGINA>");
    EXPECT_EQ(Rtf(), (Lista{kCabecera, "###MARCATITULO###I. DATOS\\par \\pard ", "A\\par \\pard ", "\\page",
                            "B\\par \\pard ", "\\page", "}"}));
    const Lista paginas = PorPaginas();
    ASSERT_EQ(paginas.size(), 3u);
    EXPECT_EQ(paginas[0], kCabecera + "\n###MARCATITULO###I. DATOS\\par \\pard A\\par \\pard }");
    EXPECT_EQ(paginas[1], kCabecera + "\nB\\par \\pard }");
    EXPECT_EQ(paginas[2], kCabecera + "\n}") << "every page is one balanced RTF document";

    Lista plano = Plano();
    EXPECT_EQ(plano, (Lista{"###MARCATITULO###I. DATOS\n", "A\n", "\n", "\f", "B\n", "\n", "\f"}));
    CONVERSOR_SIM_RTF::QuitaMarcasTitulo(plano);
    EXPECT_EQ(plano[0], "I. DATOS\n");
}

TEST_F(Conversor, TextAfterTheLastLineEndOfAnInputLine) {
    Carga("A<LINEA>B\nC<LINEA>");
    // RTF: it joins the next line. Plain: it is dropped, and never repeats earlier text.
    EXPECT_EQ(Rtf(), (Lista{kCabecera, "A\\par \\pard ", "BC\\par \\pard ", "}"}));
    EXPECT_EQ(Plano(), (Lista{"A\n", "C\n"}));
    Carga("A<LINEA>B<LINEA>");
    EXPECT_EQ(Plano(), (Lista{"A\n", "B\n"}));
}

TEST_F(Conversor, TabColumnsFromADamagedFileAreBounded) {
    Carga("x<TABULA:999999999>y<TABULA:-3>z<LINEA>");
    const Lista plano = Plano();
    ASSERT_EQ(plano.size(), 1u);
    EXPECT_EQ(plano[0], "xz" + std::string(998, ' ') + "y\n");
}

TEST_F(Conversor, NamesAndMissingFiles) {
    const fs::path conPunto = carpeta / "obras.v2";
    fs::create_directories(conPunto);
    pruebas::EscribeBytes(conPunto / "nave.SIM", "X<LINEA>\r\n");
    // A name without "." gets ".SIM"; the folder's dot does not count.
    EXPECT_EQ(conversor.AbreFicheroSIM((conPunto / "nave").string()), (conPunto / "nave.RTF").string());
    EXPECT_EQ(Plano(), (Lista{"X\n"}));
    EXPECT_EQ(conversor.AbreFicheroSIM((conPunto / "nave.sim.bak").string()), (conPunto / "nave.RTF").string());
    EXPECT_TRUE(conversor.Lineas().empty());
    EXPECT_EQ(Rtf(), (Lista{kCabecera, "}"}));
    EXPECT_TRUE(Plano().empty());
}

TEST_F(Conversor, StoredFontsOfTheStyles) {
    plataforma::AlmacenRegistro almacen;
    ASSERT_EQ(GrabaConfiguracion("GRIEGONAME", "symbol"), 0);
    ASSERT_EQ(GrabaConfiguracion("GRANDENAME", "Courier {New}"), 0);
    ASSERT_EQ(GrabaValorEnteroConfiguracion("GRANDESIZE", 200), 0);
    ASSERT_EQ(GrabaValorEnteroConfiguracion("PEQUENASIZE", 9), 0);

    CONVERSOR_SIM_RTF c;
    EXPECT_EQ(c.DaFuente(1).Fuente.Nombre, "Courier {New}");
    EXPECT_EQ(c.DaFuente(1).Fuente.Tamano, 10) << "a size above 100 becomes 10";
    EXPECT_EQ(c.DaFuente(3).Fuente.Tamano, 9);
    EXPECT_EQ(c.DaFuente(2).Fuente.Tamano, 12);
    EXPECT_EQ(c.DaFuente(4).Fuente.Tamano, 8);
    EXPECT_THROW(c.DaFuente(5), std::out_of_range);
    Lista rtf;
    c.ConvierteRTF(rtf);
    EXPECT_NE(rtf[0].find("{\\f1\\fmodern\\fprq1 Courier \\{New\\} ;}"), std::string::npos) << rtf[0];
    EXPECT_NE(rtf[0].find("{\\f4\\fnil\\fcharset2 Symbol;}"), std::string::npos) << rtf[0];

    // The report window stores a font the user picked.
    c.DaFuente(2).Fuente = {"Arial", 11};
    c.DaFuente(2).Graba();
    EXPECT_EQ(CONVERSOR_SIM_RTF().DaFuente(2).Fuente.Nombre, "Arial");
    EXPECT_EQ(CONVERSOR_SIM_RTF().DaFuente(2).Fuente.Tamano, 11);

    const std::string clave = "Software\\Ferrisca\\Configuraciones";
    for (const char* v : {"GRIEGONAME", "GRANDENAME", "GRANDESIZE", "PEQUENASIZE", "MEDIANAME", "MEDIASIZE"})
        almacen.BorraValor(clave, v);
}

// ---- A real listing through the outside RTF readers ------------------------

fs::path BuscaPrograma(const std::string& nombre) {
    const char* path = std::getenv("PATH");
    std::istringstream carpetas(path ? path : "");
    for (std::string c; std::getline(carpetas, c, ':');) {
        const fs::path p = fs::path(c) / nombre;
        if (!c.empty() && fs::exists(p)) return p;
    }
    return {};
}

class ListadoReal : public Conversor {
protected:
    void SetUp() override {
        Conversor::SetUp();
        ASSERT_TRUE(fs::exists(pruebas::DatosPrueba("listado.sim"))) << "fixture missing: " << pruebas::DatosPrueba("listado.sim");
        conversor.AbreFicheroSIM(pruebas::DatosPrueba("listado.sim").string());
        Lista lineas;
        conversor.ConvierteRTF(lineas);
        std::string rtf;
        for (const auto& l : lineas) rtf += l + "\r\n";
        rtfFichero = carpeta / "listado.rtf";
        pruebas::EscribeBytes(rtfFichero, rtf);
    }
    // What a reader must find in the text it got from the RTF (code page 1252).
    static void CompruebaTexto(const std::string& texto) {
        for (const char* esperado : {"I. DATOS GENERALES", "Pórtico tipo", "COMPROBACIÓN DE BARRAS",
                                     "C:\\LIGNOVA\\OBRAS {copia} ¿Válido? ¡Sí! año €", "a > b", "IPE-160"})
            EXPECT_NE(texto.find(esperado), std::string::npos) << "missing: " << plataforma::AUtf8(esperado);
    }
    fs::path rtfFichero;
};

TEST_F(ListadoReal, PlainTextOfTheListing) {
    Lista plano;
    conversor.ConvierteALista(plano);
    CONVERSOR_SIM_RTF::QuitaMarcasTitulo(plano);
    std::string texto;
    for (const auto& l : plano) texto += l;
    CompruebaTexto(texto);
    EXPECT_NE(texto.find("    0       0.000       0.000     111\n"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("MARCATITULO"), std::string::npos);
}

TEST_F(ListadoReal, LibreOfficeOpensTheRtf) {
    const fs::path soffice = BuscaPrograma("soffice");
    if (soffice.empty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const fs::path salida = carpeta / "lo";
    const auto r = plataforma::Ejecuta({soffice.string(), "--headless", "--norestore",
                                        "-env:UserInstallation=file://" + (carpeta / "perfil").string(),
                                        "--convert-to", "txt:Text (encoded):UTF8", "--outdir", salida.string(),
                                        rtfFichero.string()});
    ASSERT_TRUE(r.Correcto()) << "soffice status " << r.estado;
    ASSERT_TRUE(fs::exists(salida / "listado.txt"));
    CompruebaTexto(plataforma::DeUtf8(pruebas::LeeBytes(salida / "listado.txt")));
}

TEST_F(ListadoReal, PandocReadsTheRtf) {
    const fs::path pandoc = BuscaPrograma("pandoc");
    if (pandoc.empty()) GTEST_SKIP() << "pandoc is not installed";
    const fs::path salida = carpeta / "pandoc.txt";
    const auto r = plataforma::Ejecuta({pandoc.string(), "-f", "rtf", "-t", "plain", "--wrap=none", "-o",
                                        salida.string(), rtfFichero.string()});
    ASSERT_TRUE(r.Correcto()) << "pandoc status " << r.estado;
    const std::string texto = plataforma::DeUtf8(pruebas::LeeBytes(salida));
    CompruebaTexto(texto);
}

TEST_F(ListadoReal, EveryPageIsADocumentOfItsOwn) {
    const fs::path pandoc = BuscaPrograma("pandoc");
    Lista paginas;
    conversor.ConvierteRTFPorPaginas(paginas);
    // Three chapters, each begun by a page end after the section bracket of line 1.
    ASSERT_EQ(paginas.size(), 4u);
    for (const auto& p : paginas) {
        int nivel = 0, minimo = 1;
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (p[i] == '\\') ++i;  // an escaped brace or backslash
            else if (p[i] == '{') ++nivel;
            else if (p[i] == '}') minimo = std::min(minimo, --nivel);
        }
        EXPECT_EQ(nivel, 0) << p;
        EXPECT_GE(minimo, 0) << p;
    }
    EXPECT_NE(paginas[2].find("COMPROBACI\\'d3N"), std::string::npos);
    if (pandoc.empty()) GTEST_SKIP() << "pandoc is not installed";
    pruebas::EscribeBytes(carpeta / "pagina2.rtf", paginas[2]);
    const auto r = plataforma::Ejecuta({pandoc.string(), "-f", "rtf", "-t", "plain", "-o",
                                        (carpeta / "pagina2.txt").string(), (carpeta / "pagina2.rtf").string()});
    ASSERT_TRUE(r.Correcto());
    const std::string texto = plataforma::DeUtf8(pruebas::LeeBytes(carpeta / "pagina2.txt"));
    EXPECT_NE(texto.find("COMPROBACIÓN DE BARRAS"), std::string::npos);
    EXPECT_EQ(texto.find("IPE-160"), std::string::npos);
}

// Tables of a listing in a word processor: LibreOffice sets the RTF on pages
// (as PDF), and there each value stands under its heading as in the listing's
// plain text: the value's width overlaps its heading's, below it, and every row
// is one line. The footing table fits an upright A4 page; the plane bar table,
// 125 columns wide, takes the page on its side rather than wrap its rows.
TEST_F(Conversor, LibreOfficePoneCadaValorBajoSuCabecera) {
    const fs::path soffice = BuscaPrograma("soffice"), pdftotext = BuscaPrograma("pdftotext");
    if (soffice.empty() || pdftotext.empty()) GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    // A value, its heading, and the row it is on (values of one row share a line, so do their headings).
    struct Columna {
        const char* valor;
        const char* cabecera;
        int fila;
    };
    const struct {
        const char* listado;
        double anchoPagina;  // points: A4 upright or on its side
        std::vector<Columna> columnas;
    } kTablas[] = {
        {"zapata", 595.3,
         {{"30.71", "RXz(t.)", 0}, {"-1.78", "RYz(t.)", 0}, {"0.37", "RZz(t.)", 0}, {"12.25", "MZz(tm.)", 0},
          {"-5.02", "MYz(tm.)", 0}, {"5.48", "CSV", 1}, {"8.58", "CSD", 1}}},
        {"barras", 841.9,
         {{"Viga", "Clase", 0}, {"Acero", "Material", 0}, {"S-275", "Material", 0},
          {"19", "Tip.Sc", 1}, {"Cel.", "Clase", 1}}},
    };
    for (const auto& tabla : kTablas) {
        SCOPED_TRACE(tabla.listado);
        conversor.AbreFicheroSIM(pruebas::DatosPrueba(std::string(tabla.listado) + ".sim").string());
        Lista lineas;
        conversor.ConvierteRTF(lineas);
        std::string rtf;
        for (const auto& l : lineas) rtf += l + "\r\n";
        const fs::path fichero = carpeta / (std::string(tabla.listado) + ".rtf");
        pruebas::EscribeBytes(fichero, rtf);
        const auto r = plataforma::Ejecuta({soffice.string(), "--headless", "--norestore",
                                            "-env:UserInstallation=file://" + (carpeta / "perfil").string(),
                                            "--convert-to", "pdf", "--outdir", carpeta.string(), fichero.string()});
        ASSERT_TRUE(r.Correcto()) << "soffice status " << r.estado;
        const fs::path pdf = fs::path(fichero).replace_extension(".pdf"), html = fs::path(fichero).replace_extension(".html");
        ASSERT_TRUE(plataforma::Ejecuta({pdftotext.string(), "-bbox", pdf.string(), html.string()}).Correcto());
        // Each word of the page with its box, the first of equal words.
        struct Caja {
            double x0, y0, x1, y1;
        };
        std::map<std::string, Caja> palabras;
        const std::string texto = pruebas::LeeBytes(html);
        const std::regex palabra(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
        for (std::sregex_iterator i(texto.begin(), texto.end(), palabra), fin; i != fin; ++i)
            palabras.emplace((*i)[5], Caja{std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3]), std::stod((*i)[4])});
        const std::regex pagina(R"re(<page width="([\d.]+)")re");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(texto, m, pagina)) << texto;
        EXPECT_NEAR(std::stod(m[1]), tabla.anchoPagina, 1);
        for (const Columna& c : tabla.columnas) {
            SCOPED_TRACE(c.valor);
            ASSERT_TRUE(palabras.count(c.valor) && palabras.count(c.cabecera)) << texto;
            const Caja v = palabras.at(c.valor), h = palabras.at(c.cabecera);
            EXPECT_TRUE(v.x0 < h.x1 && v.x1 > h.x0) << c.valor << " en [" << v.x0 << ", " << v.x1 << "], " << c.cabecera
                                                     << " en [" << h.x0 << ", " << h.x1 << "]";
            EXPECT_GT(v.y0 + v.y1, h.y0 + h.y1) << "the value is below its heading";
            // On the line of its row's first value, its heading on that value's heading's line.
            const auto primera = std::find_if(tabla.columnas.begin(), tabla.columnas.end(),
                                              [&](const Columna& o) { return o.fila == c.fila; });
            EXPECT_NEAR(v.y0, palabras.at(primera->valor).y0, 1) << "one line per row";
            EXPECT_NEAR(h.y0, palabras.at(primera->cabecera).y0, 1) << "one line of headings";
        }
        // Nothing runs past the right margin (2 cm from the edge of the page, in points).
        for (const auto& [t, caja] : palabras) EXPECT_LE(caja.x1, tabla.anchoPagina - 56.7 + 0.5) << t;
    }
}

// A listing page of 60 lines is one printed page in a word processor, its
// column heading on top: the fonts shrink until the tallest page fits A4,
// upright for a narrow listing and on its side for a wide table.
TEST_F(Conversor, CadaPaginaDelListadoEsUnaPaginaImpresa) {
    const fs::path soffice = BuscaPrograma("soffice"), pdftotext = BuscaPrograma("pdftotext");
    const struct {
        const char* nombre;
        std::string fila;  // a table row of style 2 (12 points) or 3 (8 points)
        const char* papel;  // the page the header sets
    } kListados[] = {
        {"estrecho", "<ESTILO:2><TABULA:1>fila<TABULA:20>1.5<LINEA>", "\\paperw11906\\paperh16838"},
        {"ancho", "<ESTILO:3><TABULA:1>fila<TABULA:111>1.5<TABULA:118>Acero S-275<LINEA>", "\\landscape"},
    };
    constexpr int kPaginas = 3;
    for (const auto& l : kListados) {
        SCOPED_TRACE(l.nombre);
        std::string marcado;
        for (int p = 1; p <= kPaginas; ++p) {
            marcado += "<ESTILO:1><PAGINA>\n<ESTILO:1>       CARACTERISTICAS DE BARRAS<LINEA>\n<LINEA>\n";
            marcado += "<ESTILO:2><TABULA:1>CABECERA" + std::to_string(p) + "<TABULA:20>lv<LINEA>\n";
            for (int k = 0; k < 60; ++k) marcado += l.fila + "\n";
        }
        Carga(marcado);
        const Lista rtf = Rtf();
        EXPECT_NE(rtf[0].find(l.papel), std::string::npos) << rtf[0];
        if (soffice.empty() || pdftotext.empty()) continue;
        std::string bytes;
        for (const auto& r : rtf) bytes += r + "\r\n";
        const fs::path fichero = carpeta / (std::string(l.nombre) + ".rtf");
        pruebas::EscribeBytes(fichero, bytes);
        ASSERT_TRUE(plataforma::Ejecuta({soffice.string(), "--headless", "--norestore",
                                         "-env:UserInstallation=file://" + (carpeta / "perfil").string(),
                                         "--convert-to", "pdf", "--outdir", carpeta.string(), fichero.string()})
                        .Correcto());
        const fs::path pdf = fs::path(fichero).replace_extension(".pdf"), txt = fs::path(fichero).replace_extension(".txt");
        ASSERT_TRUE(plataforma::Ejecuta({pdftotext.string(), "-layout", pdf.string(), txt.string()}).Correcto());
        // pdftotext ends every page with a form feed.
        Lista paginas;
        std::istringstream texto(pruebas::LeeBytes(txt));
        for (std::string pagina; std::getline(texto, pagina, '\f');) paginas.push_back(pagina);
        ASSERT_EQ(paginas.size(), static_cast<std::size_t>(kPaginas)) << "one printed page per listing page";
        for (int p = 1; p <= kPaginas; ++p) {
            const std::string& pagina = paginas[static_cast<std::size_t>(p - 1)];
            EXPECT_NE(pagina.find("CABECERA" + std::to_string(p)), std::string::npos) << pagina;
        }
    }
    if (soffice.empty() || pdftotext.empty()) GTEST_SKIP() << "LibreOffice or poppler is not installed";
}

}  // namespace
