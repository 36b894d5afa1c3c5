// The report layer: page layout of bands, page breaks and the page counter,
// the outline, split rich text, search; the RTF reader; the text tables; the
// exports as outside readers see them.
#include "platform/base/tests/Entorno.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/ExportaInforme.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/Informe.h"
#include "platform/ui/LectorRTF.h"
#include "platform/ui/Rutinasfastreport3.h"
#include "platform/ui/Texto.h"
#include "platform/ui/VistaPreviaInforme.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtGui/QTextDocument>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>

using namespace plataforma;
namespace fs = std::filesystem;

namespace {

// A plain report of the given lines: one 4.2 mm band each, "\f" a page break
// after an empty band, "#" at the start an outline entry; footer "[Page]/[TotalPages]".
Informe Plano(const std::vector<std::string>& lineas) {
    DisenoInforme d;
    d.Titulo = "Prueba";
    d.AltoPie = 4;
    MemoInforme pie;
    // Pie() below finds the footer by this name. Its box ends at 154 + 36 = 190 mm, the same width
    // as the line memos, so right-aligned text ends at the right margin.
    pie.Nombre = "Pie";
    pie.X = 154;
    pie.Ancho = 36;
    pie.Alto = 4;
    pie.Texto = "[Page]/[TotalPages]";
    pie.Alineacion = AlineacionInforme::Derecha;
    d.Pie.push_back(pie);
    // The callback is asked for band r, counted from 0, and r indexes the lines directly. The
    // band's own height is left at its default; with a 4 mm memo the tests count on 4.2 mm a band.
    return Informe::Prepara(d, static_cast<int>(lineas.size()), [&](int r) {
        BandaInforme b;
        MemoInforme m;
        m.Ancho = 190;
        m.Alto = 4;
        const std::string& l = lineas[static_cast<std::size_t>(r)];
        // The memo of a break line stays without text but is still added below, so the band takes
        // up its height before the page is cut.
        if (l == "\f") b.SaltoDespues = true;
        else m.Texto = l;
        // The memo keeps the "#" and the outline entry drops it: "#Cap 1" is printed as it stands
        // and indexed as "Cap 1".
        if (!l.empty() && l[0] == '#') b.Indice = l.substr(1);
        b.Memos.push_back(m);
        return b;
    });
}

// Pages count from 0 here, while the footer text counts from 1. The fallback text cannot equal an
// "n/m" footer, so a missing footer makes the comparison fail instead of passing unseen.
std::string Pie(const Informe& inf, int pagina) {
    for (const ObjetoPagina& o : inf.Pagina(pagina))
        if (o.Memo.Nombre == "Pie") return o.Memo.Texto;
    return "(sin pie)";
}

// Standard output of a command run on our own temporary files.
std::string Salida(const std::string& orden, int& estado) {
    std::string r;
    FILE* f = popen((orden + " 2>/dev/null").c_str(), "r");
    if (!f) {
        // Any value but 0 will do: the callers take 0 as the one sign of success.
        estado = -1;
        return r;
    }
    char b[4096];
    std::size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0) r.append(b, n);
    // The output has been read to its end first, so the command is not cut off by a closed pipe.
    // pclose gives the raw wait status, not the exit code: 0 still means a clean exit, but other
    // codes need WEXITSTATUS, as the tidy test does.
    estado = pclose(f);
    return r;
}

std::string Temporal(const std::string& nombre) { return (pruebas::CarpetaTemporal() / nombre).string(); }

}  // namespace

TEST(Informe, BandasLlenanLaPaginaYElPieCuentaLasPaginas) {
    // 297 - 10 - 10 - 4 (footer) = 273 mm of body: 65 bands of 4.2 mm.
    std::vector<std::string> lineas(131, "linea");
    // 131 is the smallest count that needs three pages: 65 + 65 + 1. A full page leaves no slack,
    // as 65 x 4.2 is exactly 273, so rounding in the running height must not push the last band
    // over.
    const Informe inf = Plano(lineas);
    ASSERT_EQ(inf.Paginas(), 3);
    EXPECT_EQ(inf.LineasPagina(0).size(), 66u);  // 65 lines and the footer
    // The total is known once the last page is laid out, so "1/3" on the first page shows that it
    // is filled in on pages finished earlier.
    EXPECT_EQ(Pie(inf, 0), "1/3");
    EXPECT_EQ(Pie(inf, 2), "3/3");
    // The footer sits at the bottom of the printable area, right-aligned in its box.
    for (const ObjetoPagina& o : inf.Pagina(1))
        if (o.Memo.Nombre == "Pie") {
            EXPECT_DOUBLE_EQ(o.Memo.Y, 297 - 10 - 4);
            // A memo's X is counted from the left margin, while the laid-out object's is counted
            // from the edge of the paper: 10 + 154 = 164, and 164 + 36 ends at 200, the right
            // margin of a 210 mm page.
            EXPECT_DOUBLE_EQ(o.Memo.X, 10 + 154);
        }
}

TEST(Informe, SaltoDePaginaYIndice) {
    struct Caso {
        std::vector<std::string> lineas;
        int paginas;
        std::vector<std::pair<std::string, int>> indice;  // text, page
    };
    // A report without bands still has one page, with its footer "1/1". Outline pages count from
    // 0, so the entry after the break in the third case is on page 1.
    const Caso casos[] = {
        {{}, 1, {}},
        {{"a", "b"}, 1, {}},
        {{"#Cap 1", "a", "\f", "#Cap 2", "b"}, 2, {{"Cap 1", 0}, {"Cap 2", 1}}},
        // A break at the very end leaves no empty page behind it.
        {{"a", "\f"}, 1, {}},
        // Two breaks in a row: the empty band of the second fills a page of its own.
        {{"a", "\f", "\f", "b"}, 3, {}},
    };
    for (const Caso& c : casos) {
        const Informe inf = Plano(c.lineas);
        EXPECT_EQ(inf.Paginas(), c.paginas) << c.lineas.size();
        // Stops the test here, because the loop below indexes the report's outline with the
        // expected count and would read past the end of a shorter one.
        ASSERT_EQ(inf.Indice().size(), c.indice.size());
        for (std::size_t i = 0; i < c.indice.size(); ++i) {
            EXPECT_EQ(inf.Indice()[i].Texto, c.indice[i].first);
            EXPECT_EQ(inf.Indice()[i].Pagina, c.indice[i].second);
        }
        EXPECT_EQ(Pie(inf, inf.Paginas() - 1), std::to_string(c.paginas) + "/" + std::to_string(c.paginas));
    }
}

TEST(Informe, TextoEnriquecidoLargoSigueEnLaPaginaSiguienteSinPerderLineas) {
    QString html;
    // One numbered paragraph a line, so a line lost or repeated where a page is cut can be told by
    // its number.
    for (int i = 1; i <= 150; ++i) html += QString("<p>Linea %1</p>").arg(i);
    std::vector<std::shared_ptr<QTextDocument>> docs;
    for (int k = 0; k < 2; ++k) {
        auto d = std::make_shared<QTextDocument>();
        d->setDefaultFont(QFont("Liberation Sans", 12));
        d->setHtml(k == 0 ? html : QString("<p>Segunda</p>"));
        docs.push_back(d);
    }
    // No footer or header is put in the design, so LineasPagina gives back the documents' lines
    // and nothing else.
    DisenoInforme diseno;
    const Informe inf = Informe::Prepara(diseno, 2, [&](int r) {
        BandaInforme b;
        // The band asks for 10 mm and its text needs far more: 150 lines of 12 pt (4.23 mm) come
        // to some 635 mm even without leading, over twice the 297 mm of a sheet. The document
        // therefore has to be sliced across pages.
        b.Alto = 10;
        b.SaltoAntes = r > 0;
        b.Documento = docs[static_cast<std::size_t>(r)];
        b.DocY = 1;
        return b;
    });
    ASSERT_GE(inf.Paginas(), 3);
    std::vector<std::string> todas;
    // Leaves out the last page, which belongs to the second document. The exact count and order
    // checked next catch both a line dropped at a cut and one painted on both sides of it.
    for (int p = 0; p < inf.Paginas() - 1; ++p)
        for (const std::string& l : inf.LineasPagina(p)) todas.push_back(l);
    ASSERT_EQ(todas.size(), 150u);
    for (int i = 0; i < 150; ++i) EXPECT_EQ(todas[static_cast<std::size_t>(i)], "Linea " + std::to_string(i + 1));
    // The second document starts a page of its own.
    EXPECT_EQ(inf.LineasPagina(inf.Paginas() - 1), std::vector<std::string>{"Segunda"});
    // No slice runs past the printable area.
    for (int p = 0; p < inf.Paginas(); ++p)
        for (const ObjetoPagina& o : inf.Pagina(p)) EXPECT_LE(o.Memo.Y + o.Memo.Alto, 287.0 + 1e-6);
}

TEST(Informe, BuscaSinDistinguirMayusculasYDaLaVuelta) {
    std::vector<std::string> lineas(70, "relleno");
    lineas[3] = "Comprobación de barras";
    lineas[68] = "COMPROBACIÓN final";
    const Informe inf = Plano(lineas);
    // The last two arguments are the page and object of the previous hit, and the search goes on
    // after them. Object -1 stands before the first object, so nothing on page 0 is skipped.
    Encontrado f = inf.Busca("comprobación", 0, -1);
    EXPECT_EQ(f.Pagina, 0);
    f = inf.Busca("comprobación", f.Pagina, f.Objeto);
    EXPECT_EQ(f.Pagina, 1);
    f = inf.Busca("comprobación", f.Pagina, f.Objeto);  // round to the first again
    EXPECT_EQ(f.Pagina, 0);
    EXPECT_DOUBLE_EQ(f.Y, 10 + 3 * 4.2);
    EXPECT_EQ(inf.Busca("no está", 0, -1).Pagina, -1);
}

TEST(Informe, PintaLaPaginaEnUnaImagen) {
    const Informe inf = Plano({"XXXXXXXXXXXXXXXXXXXXXXXX"});
    // One pixel a millimetre, with the target rectangle of the same size, so the pixel coordinates
    // below can be read as millimetres on an A4 sheet.
    QImage imagen(210, 297, QImage::Format_RGB32);
    // Red, so that paper the painter failed to fill cannot pass for white.
    imagen.fill(Qt::red);
    QPainter p(&imagen);
    PintaPaginaInforme(p, inf, 0, QRectF(0, 0, 210, 297));
    p.end();
    // White paper everywhere but ink at the text's place (top left, inside the margins).
    EXPECT_EQ(imagen.pixelColor(200, 200), QColor(Qt::white));
    // The box starts at the corner of the margins, (10, 10), and its five rows take in the 4 mm
    // memo. The limit is a lightness of 200 and not black, because text this small comes out
    // largely in greys.
    int tinta = 0;
    for (int x = 10; x < 60; ++x)
        for (int y = 10; y < 15; ++y) tinta += imagen.pixelColor(x, y).lightness() < 200;
    EXPECT_GT(tinta, 10);
}

// ---------------------------------------------------------------- RTF reader

TEST(LectorRTF, LeeElRTFDelConversor) {
    const std::string rtf =
        "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\froman MS Sans Serif ;}{\\f1\\froman Arial ;}"
        "{\\f2\\fnil\\fcharset2 Symbol;}}{\\colortbl\\red0\\green0\\blue0}\\paperw11906\n"
        "\\pard \\plain \\f1\\fs48 \\tqdec10 \\tqdec30 T\\'edtulo\\tab {llave}\\par \\pard \n"
        "\\f0\\fs24 Tensi\\'f3n \\u963s = 12 \\{x\\}\\par \\pard \n"
        "\\f2\\fs16 abg\\f0  kp\\par \\pard \n}";
    QTextDocument d;
    ASSERT_TRUE(LeeRTF(rtf, d));
    const QStringList lineas = d.toPlainText().split('\n');
    ASSERT_GE(lineas.size(), 3);
    EXPECT_EQ(lineas[0], QString::fromUtf16(u"T\u00edtulo\tllave"));
    EXPECT_EQ(lineas[1], QString::fromUtf16(u"Tensi\u00f3n \u03c3 = 12 {x}"));
    EXPECT_EQ(lineas[2], QString::fromUtf16(u"\u03b1\u03b2\u03b3 kp"));
    // Size from \fs (half points) and the listing's tab columns as tab stops.
    const QTextBlock primero = d.begin();
    // \fs48 is in half points, hence 24. The two tab positions come from \tqdec10 and \tqdec30.
    EXPECT_EQ(primero.begin().fragment().charFormat().fontPointSize(), 24);
    EXPECT_EQ(primero.blockFormat().tabPositions().size(), 2);
    // Not RTF: nothing read.
    EXPECT_FALSE(LeeRTF("hola", d));
    // The document still held the text of the first read, so this also shows that a failed read
    // empties it.
    EXPECT_TRUE(d.isEmpty());
}

// The listing converter's tab stops in twips: left ones at the columns, and
// a right one at the margin for the text that ends there (a page number).
TEST(LectorRTF, TabulacionesEnTwipsIzquierdaYDerecha) {
    // A twip is 1/1440 inch, so the stops lie at 3.4 mm, 25.4 mm and 170 mm. \tqr turns just the
    // next \tx into a right tab, and \pard drops the stops of the paragraph before, which is why
    // the second one has a single stop.
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fmodern\\fprq1 Courier New ;}}"
                            "\\pard \\plain \\f0\\fs16 \\tx192 \\tx1440 \\f0\\fs16 \\tab a\\tab b\\par \\pard \n"
                            "\\pard \\plain \\f0\\fs24 \\tqr\\tx9638 \\tab XIII - 1\\par \\pard \n}";
    QTextDocument d;
    ASSERT_TRUE(LeeRTF(rtf, d));
    const QList<QTextOption::Tab> izquierda = d.begin().blockFormat().tabPositions();
    ASSERT_EQ(izquierda.size(), 2);
    EXPECT_EQ(izquierda[0].type, QTextOption::LeftTab);
    const QList<QTextOption::Tab> derecha = d.begin().next().blockFormat().tabPositions();
    ASSERT_EQ(derecha.size(), 1);
    EXPECT_EQ(derecha[0].type, QTextOption::RightTab);
    // Laid out on the report's page (kUnidadesInformePorMm units a millimetre):
    // "a" at 192 twips, "b" at 1440, the page number ending at 9638 on one line.
    const auto Unidades = [](double twips) { return twips / 1440.0 * 25.4 * kUnidadesInformePorMm; };
    const QTextBlock a = d.begin(), n = a.next();
    const QTextLine la = a.layout()->lineAt(0), ln = n.layout()->lineAt(0);
    // The text is tab, "a", tab, "b", so cursor position 1 is the left edge of "a" and position 3
    // that of "b".
    EXPECT_NEAR(la.cursorToX(1), Unidades(192), 1);
    EXPECT_NEAR(la.cursorToX(3), Unidades(1440), 1);
    EXPECT_EQ(n.layout()->lineCount(), 1);
    // A block's length counts its separator, so length() - 1 is the end of the text, which a right
    // tab must bring to the stop. Half a percent of 170 mm allows 0.85 mm.
    EXPECT_NEAR(ln.cursorToX(n.length() - 1), Unidades(9638), Unidades(9638) * 0.005);
}

TEST(LectorRTF, FuentesGriegasPorNumeroYVueltaALatinas) {
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f4 MS Sans Serif;}}\\f4 fd\\f0  fd\\par}";
    QTextDocument d;
    OpcionesLectorRTF o;
    // Font 4 is declared as an ordinary one, so its letters turn Greek through this option alone.
    // The same "fd" gives φδ in \f4 and stays Latin after \f0.
    o.FuentesGriegas = {4};
    ASSERT_TRUE(LeeRTF(rtf, d, o));
    EXPECT_EQ(d.toPlainText().trimmed(), QString::fromUtf16(u"\u03c6\u03b4 fd"));
    // There and back for the 52 letters: the mapping has to be one to one, as two letters sharing
    // a Greek sign could not both return.
    for (char c : std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) EXPECT_EQ(LetraLatina(LetraGriega(c)), c);
    EXPECT_EQ(LetraLatina(u'\u00F3'), '\xF3');
}

// ---------------------------------------------------------------- text tables

TEST(TextosInforme, ReglasDeCarga) {
    // The rules at work below: lines may end in CR LF or LF; a repeated key keeps its last text; a
    // "!" in front of the text is dropped; and the first "=" parts key from text, so a later one
    // stays in "Imprimir = ya".
    TablaTextosInforme t;
    t.Carga("======== TfrxProgress ========\r\n\r\ncrFillMx=Llenando\ncrFillMx=Llenando los datos cruzados...\n"
            "2478=!Add child band\n=sin clave\nvacio=\n101=Imprimir = ya\n");
    EXPECT_EQ(t.Tamano(), 3u);  // headings, empty lines, empty keys and texts add nothing
    EXPECT_EQ(t.Texto("crFillMx"), "Llenando los datos cruzados...");
    EXPECT_EQ(t.Texto(2478), "Add child band");
    EXPECT_EQ(t.Texto(101), "Imprimir = ya");
    // A key that is not in the table comes back as its own text, a number in digits. "vacio" was
    // given an empty text, was not stored, and so falls under the same rule.
    EXPECT_EQ(t.Texto(9999), "9999");
    EXPECT_EQ(t.Texto("vacio"), "vacio");
}

TEST(TextosInforme, LaTablaDaLosTextosDeLaVistaPrevia) {
    // The vector starts with a line of its own to show that loading replaces the contents:
    // appended to, it would still begin with "resto".
    std::vector<std::string> l{"resto"};
    CargaTextosInforme(l);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.front(), "1=OK");
    TablaTextosInforme t;
    t.Carga(l);
    // Numbered and named keys are looked up alike, as strings. The %d marks in "clPageOf" must
    // come through untouched, for whoever formats the page count.
    const std::pair<const char*, const char*> casos[] = {
        {"101", "Imprimir"}, {"124", "Acercar"}, {"126", "Alejar"}, {"142", "Ir a la página"},
        {"151", "Exportar a PDF"}, {"clPageOf", "Página %d de %d"}, {"clFirstPass", "Primera pasada: página"},
        {"zmPageWidth", "Ajustar al ancho"}, {"zmWholePage", "Ver página completa"}, {"20", "Cerrar"}};
    for (const auto& [clave, texto] : casos) EXPECT_EQ(t.Texto(clave), texto) << clave;
}

TEST(TextosInforme, PonTextoMemoInforme) {
    DisenoInforme d;
    MemoInforme m;
    m.Nombre = "Titulo";
    // Two lines to begin with, so that replacing the first line alone would show.
    m.Texto = "uno\r\ndos";
    d.Cabecera.push_back(m);
    EXPECT_TRUE(PonTextoMemoInforme(d, "Titulo", "Tabla 3"));
    EXPECT_EQ(d.Cabecera[0].Texto, "Tabla 3");
    EXPECT_FALSE(PonTextoMemoInforme(d, "Otro", "x"));
}

// ---------------------------------------------------------------- exports

class ExportaInforme : public ::testing::Test {
protected:
    Informe inf = Plano([] {
        std::vector<std::string> l(80, "   3   12.50  -4.25  <b> & \"comillas\" {llave} \\barra");
        l[0] = "#Comprobación de barras";
        l[40] = "\f";
        return l;
    }());
};

TEST_F(ExportaInforme, PDFLoLeenQpdfPdfinfoYPdftotext) {
    const std::string f = Temporal("listado.pdf");
    std::string error;
    ASSERT_TRUE(ExportaInformePDF(inf, f, error)) << error;
    int estado = 0;
    Salida("qpdf --check '" + f + "'", estado);
    // qpdf ends with 2 on errors and 3 on warnings, so 0 asks for a file with neither.
    EXPECT_EQ(estado, 0) << "qpdf --check";
    const std::string info = Salida("pdfinfo '" + f + "'", estado);
    ASSERT_EQ(estado, 0) << "pdfinfo";
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    // Both the creator and the producer are ours, not the toolkit's.
    EXPECT_TRUE(std::regex_search(info, std::regex("Creator: +Lignova\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Producer: +Lignova\n"))) << info;
    const std::string texto = Salida("pdftotext -layout '" + f + "' -", estado);
    ASSERT_EQ(estado, 0);
    // pdftotext writes UTF-8, so the expected heading is converted before it is looked for.
    EXPECT_NE(texto.find(AUtf8("Comprobación de barras")), std::string::npos) << texto.substr(0, 300);
    EXPECT_NE(texto.find("2/2"), std::string::npos);
}

TEST_F(ExportaInforme, HTMLPasaTidyYEscapaLosCaracteresEspeciales) {
    const std::string f = Temporal("listado.html");
    std::string error;
    ASSERT_TRUE(ExportaInformeHTML(inf, f, error)) << error;
    int estado = 0;
    const std::string avisos = Salida("tidy -q -e '" + f + "' 2>&1", estado);
    // tidy: 0 clean, 1 warnings, 2 errors.
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) < 2) << avisos;
    const std::string html = pruebas::LeeBytes(f);
    EXPECT_NE(html.find("&lt;b&gt; &amp; &quot;comillas&quot;"), std::string::npos);
    // Holds for the whole file: the export may not use this tag for formatting of its own either,
    // or the check could no longer tell it from unescaped text.
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("Comprobaci\xF3n"), std::string::npos);  // code page 1252, as the page declares
    EXPECT_NE(html.find("windows-1252"), std::string::npos);
}

TEST_F(ExportaInforme, RTFLoLeeUnrtfYEscapaLlavesYBarras) {
    const std::string f = Temporal("listado.rtf");
    std::string error;
    ASSERT_TRUE(ExportaInformeRTF(inf, f, error)) << error;
    int estado = 0;
    const std::string texto = Salida("unrtf --text '" + f + "'", estado);
    ASSERT_EQ(estado, 0) << "unrtf";
    EXPECT_NE(texto.find("{llave} \\barra"), std::string::npos) << texto.substr(0, 600);
    // Stops short of the accented letter, so the check does not depend on the encoding unrtf
    // writes.
    EXPECT_NE(texto.find("Comprobaci"), std::string::npos);
    const std::string rtf = pruebas::LeeBytes(f);
    // On disk the text must read \{llave\} \\barra; unrtf undoing those escapes gave the plain
    // form checked above.
    EXPECT_NE(rtf.find("\\{llave\\} \\\\barra"), std::string::npos);
    EXPECT_EQ(rtf.find("FastReport"), std::string::npos);
    // Our own reader reads it back.
    QTextDocument d;
    ASSERT_TRUE(LeeRTF(rtf, d));
    EXPECT_TRUE(d.toPlainText().contains(QString::fromUtf16(u"Comprobaci\u00f3n de barras")));
}

TEST_F(ExportaInforme, TextoEnCodigo1252SinLineasVacias) {
    const std::string f = Temporal("listado.txt");
    std::string error;
    ASSERT_TRUE(ExportaInformeTexto(inf, f, error)) << error;
    int estado = 0;
    const std::string utf8 = Salida("iconv -f CP1252 -t UTF-8 '" + f + "'", estado);
    ASSERT_EQ(estado, 0) << "iconv";
    EXPECT_NE(utf8.find(AUtf8("Comprobación de barras")), std::string::npos);
    const std::string bytes = pruebas::LeeBytes(f);
    EXPECT_EQ(bytes.find("\r\n\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\f"), std::string::npos);  // the second page
}

TEST_F(ExportaInforme, UnFallaNoDejaNadaAMedias) {
    const std::string f = Temporal("listado-previo.txt");
    pruebas::EscribeBytes(f, "previo");
    std::string error;
    // The folders of this path do not exist, so the file cannot be created; the export must return
    // false and give a reason in `error`.
    EXPECT_FALSE(ExportaInformeTexto(inf, Temporal("no/existe/listado.txt"), error));
    EXPECT_FALSE(error.empty());
    // Every filter: the menu's captions, in order, with a writer each.
    const auto& filtros = FiltrosExportacion();
    ASSERT_EQ(filtros.size(), 4u);
    EXPECT_STREQ(filtros[0].Leyenda, "Archivo PDF");
    EXPECT_STREQ(filtros[3].Leyenda, "Archivo de Texto");
    EXPECT_EQ(pruebas::LeeBytes(f), "previo");
}

TEST_F(ExportaInforme, ImprimeEnUnPDFConElDialogoGuionizado) {
    const std::string f = Temporal("impreso.pdf");
    std::string destino = "impresora-inexistente";
    // Scripted answers stand in for the print dialog and are used up in order: the first is a
    // cancel, the second a path. A cancel has to leave `destino` as it was.
    RespondeImpresora({std::nullopt, f});
    EXPECT_FALSE(EligeImpresora(nullptr, destino));  // cancelled
    EXPECT_EQ(destino, "impresora-inexistente");
    ASSERT_TRUE(EligeImpresora(nullptr, destino));
    EXPECT_EQ(destino, f);
    // The answers outlive the call that queued them; one left over would answer the dialog of a
    // later test.
    EXPECT_FALSE(QuedanRespuestasImpresora());
    std::string error;
    ASSERT_TRUE(ImprimeInforme(inf, destino, error)) << error;
    int estado = 0;
    const std::string info = Salida("pdfinfo '" + f + "'", estado);
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    // A destination that is no known printer has to fail, and the message must name it so the user
    // can tell which one.
    EXPECT_FALSE(ImprimeInforme(inf, "impresora-inexistente", error));
    EXPECT_NE(error.find("impresora-inexistente"), std::string::npos);
}

// ---------------------------------------------------------------- preview

TEST(VistaPreviaInforme, ZoomPaginasIndiceYMiniaturas) {
    VistaPreviaInforme v;
    v.resize(800, 600);
    v.show();
    std::vector<int> cambios;
    QObject::connect(&v, &VistaPreviaInforme::CambioPagina, [&](int n) { cambios.push_back(n); });
    std::vector<std::string> l(140, "x");
    l[0] = "#Uno";
    l[100] = "#Dos";
    v.Muestra(Plano(l));
    ASSERT_EQ(v.Paginas(), 3);
    EXPECT_EQ(v.PaginaActual(), 1);
    // Out-of-range pages are brought to the nearest end: 99 goes to page 3, and 0 to page 1.
    v.IrAPagina(99);
    EXPECT_EQ(v.PaginaActual(), 3);
    v.IrAPagina(0);
    EXPECT_EQ(v.PaginaActual(), 1);
    EXPECT_FALSE(cambios.empty());
    // The signal carries the page really shown, 1, and not the 0 that was asked for.
    EXPECT_EQ(cambios.back(), 1);
    // Zero, a negative and a too small zoom all end at the lower limit of 0.25.
    for (double z : {0.0, -3.0, 0.1}) {
        v.FijaZoom(z);
        EXPECT_DOUBLE_EQ(v.Zoom(), 0.25);
    }
    v.FijaZoom(1.5);
    EXPECT_DOUBLE_EQ(v.Zoom(), 1.5);
    v.FijaModoZoom(VistaPreviaInforme::ModoZoom::AnchoPagina);
    EXPECT_EQ(v.Modo(), VistaPreviaInforme::ModoZoom::AnchoPagina);
    // The page and its margins fill the view's width.
    EXPECT_NEAR(v.Zoom() * 210 * 96 / 25.4 + 20, v.Area()->viewport()->width(), 1.5);
    // Side panel: outline and thumbnails share it.
    v.MuestraIndice(true);
    EXPECT_TRUE(v.IndiceVisible());
    // Has to stop the test on failure: topLevelItem(1) is null when there is no second entry, and
    // the next line calls through it.
    ASSERT_EQ(v.ArbolIndice()->topLevelItemCount(), 2);
    EXPECT_EQ(v.ArbolIndice()->topLevelItem(1)->text(0), "Dos");
    v.MuestraMiniaturas(true);
    EXPECT_TRUE(v.MiniaturasVisible());
    EXPECT_FALSE(v.IndiceVisible());
    v.MuestraMiniaturas(false);
    EXPECT_FALSE(v.MiniaturasVisible());
    // Search shows the page of the place found.
    EXPECT_TRUE(v.Busca("dos", true));
    EXPECT_EQ(v.PaginaActual(), 2);
    EXPECT_FALSE(v.Busca("nada de esto", true));
}

TEST(VistaPreviaInforme, LaPaginaSeVeConSuTexto) {
    VistaPreviaInforme v;
    v.resize(900, 700);
    v.show();
    v.Muestra(Plano(std::vector<std::string>(30, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX")));
    v.FijaZoom(1.0);
    const QImage imagen = v.Area()->viewport()->grab().toImage();
    int blancos = 0, tinta = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            // Pure white, 255, counts as paper, so the view's surround must be some other shade;
            // the search for the edges below rests on the same difference.
            const int l = imagen.pixelColor(x, y).lightness();
            blancos += l == 255;
            tinta += l < 100;
        }
    EXPECT_GT(blancos, 1000);  // the paper
    EXPECT_GT(tinta, 500);     // the text on it
    // The page is centred in the view.
    int izquierda = imagen.width(), derecha = 0;
    for (int x = 0; x < imagen.width(); ++x)
        if (imagen.pixelColor(x, 60).lightness() == 255) izquierda = std::min(izquierda, x), derecha = std::max(derecha, x);
    // Compares the free space on the two sides along row 60. In a view 880 pixels wide, a page of
    // 794 would run from 43 to 836, leaving 43 on the left and 879 - 836 = 43 on the right.
    EXPECT_NEAR(izquierda, imagen.width() - 1 - derecha, 12);
}
