/*
 * Writes a prepared report as PDF, HTML, RTF or plain text. The HTML and RTF writers first flatten
 * each page into lines with position, size, text and font, then build the whole file as one string
 * from them. The PDF writer paints the pages into memory and patches the bytes, and the text
 * writer takes the lines that the report itself gives for a page. All four end in the same save
 * routine, which reports success or words the error. The table at the end offers them to menus and
 * dialogs by index.
 */
#include "platform/ui/ExportaInforme.h"

#include "platform/base/FicheroTemporal.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Informe.h"
#include "platform/ui/LectorRTF.h"
#include "platform/ui/Texto.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

namespace plataforma {

namespace {

// Divides lengths in document layout units to give millimetres.
constexpr double kU = kUnidadesInformePorMm;

// Numbers in files never follow the user's locale.
std::string Numero(double v, int decimales = 2) {
    // 210 comes out as "210.00". CSS lengths need the point as decimal mark, which to_chars writes
    // under every locale.
    char b[40];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, decimales);
    return std::string(b, r.ptr);
}
std::string Entero(long v) {
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

// Saves `fichero` safely with what `escribe` writes to the file it is given.
bool GrabaConQFile(const std::string& fichero, const std::function<bool(QFile&)>& escribe, std::string& error) {
    // Tells the two failures apart. Once the callback has run there was a file to write to, so the
    // saving failed; otherwise it could not be created, and `fallo` holds the system's error
    // number for the message.
    bool creado = false;
    // The system's text is code page 1252, the file system's UTF-8.
    const int fallo = GrabaSeguro(AUtf8(fichero), [&](int fd) {
        creado = true;
        QFile f;
        // The descriptor came from GrabaSeguro, so QFile must not close it when `f` goes out of
        // scope.
        if (!f.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return EIO;
        // QFile buffers what it is given, so a full disk may show only at the flush. Without it a
        // truncated file could pass for a complete one.
        return escribe(f) && f.flush() && f.error() == QFileDevice::NoError ? 0 : EIO;
    });
    if (fallo == 0) return true;
    error = creado ? "No se ha podido grabar el fichero " + fichero + "."
                   : "No se puede crear el fichero " + fichero + ": " + std::strerror(fallo);
    return false;
}

// A short write counts as a failure. The bytes go out as they are, with no translation of line
// ends, so callers put "\r\n" themselves.
bool GrabaTexto(const std::string& fichero, const std::string& bytes, std::string& error) {
    return GrabaConQFile(
        fichero, [&](QFile& f) { return f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()); },
        error);
}

// One printed line: where it prints (millimetres), its text and font.
struct LineaImpresa {
    double x, y, ancho, alto;
    std::string texto;  // code page 1252, Greek letters as Latin ones
    QString unicode;    // as shown
    FuenteInforme fuente;
    AlineacionInforme alineacion;
    bool conFondo;
    // Read only when `conFondo` is set; the low 24 bits are written as an RRGGBB colour.
    std::uint32_t fondo;
};

// Turns the objects of a page into lines. A plain memo gives one entry with the memo's own box,
// while a slice of a rich document gives one entry for each line laid out between `Desde` and
// `Hasta`.
std::vector<LineaImpresa> LineasImpresas(const Informe& inf, int pagina) {
    std::vector<LineaImpresa> r;
    for (const ObjetoPagina& o : inf.Pagina(pagina)) {
        const MemoInforme& m = o.Memo;
        if (!o.Documento) {
            // A memo without text is kept if it has a background, because its coloured box still
            // has to show.
            if (!m.Texto.empty() || m.ConFondo)
                r.push_back({m.X, m.Y, m.Ancho, m.Alto, m.Texto, AQString(m.Texto), m.Fuente, m.Alineacion, m.ConFondo, m.Fondo});
            continue;
        }
        RecorreLineasDocumento(*o.Documento, o.Desde, o.Hasta, [&](double arriba, const QTextBlock& b, const QTextLine& l) {
            FuenteInforme f;
            QTextBlock::iterator it = b.begin();
            // An empty block has no fragments, so its own character format stands in.
            QTextCharFormat formato = it.atEnd() ? b.charFormat() : it.fragment().charFormat();
            // Looks for the fragment that holds the line's first character: the first one that
            // ends beyond the line's start. With fragments ending at 10 and 30 and a line starting
            // at 10, the first fails (10 > 10) and the second is taken. The whole line then
            // carries that one format, even if it changes further along.
            for (; !it.atEnd(); ++it)
                if (it.fragment().position() + it.fragment().length() > b.position() + l.textStart()) {
                    formato = it.fragment().charFormat();
                    break;
                }
            const QStringList familias = formato.fontFamilies().toStringList();
            f.Nombre = DeQString(familias.isEmpty() ? formato.font().family() : familias.front());
            // A format without a point size reports 0, which becomes 12 points.
            f.Puntos = formato.fontPointSize() > 0 ? formato.fontPointSize() : 12;
            f.Negrita = formato.fontWeight() >= QFont::Bold;
            // `arriba` and `Desde` are both measured from the top of the document, so their
            // difference is the depth within this slice: a line at `arriba` equal to `Desde`
            // prints exactly at the memo's top. The width is that of the text itself, not of the
            // column.
            LineaImpresa li{m.X + l.x() / kU, m.Y + (arriba - o.Desde) / kU, l.naturalTextWidth() / kU, l.height() / kU,
                            TextoLinea(b, l), b.text().mid(l.textStart(), l.textLength()), f,
                            AlineacionInforme::Izquierda, false, 0};
            r.push_back(std::move(li));
        });
    }
    return r;
}

// The result is in code page 1252, matching the charset that the page declares. Quotes are escaped
// too, because font names go inside a quoted style attribute.
std::string EscapaHTML(const QString& texto) {
    std::string r;
    for (QChar c : texto) {
        switch (c.unicode()) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            case '\'': r += "&#39;"; break;
            case '\t': r += ' '; break;
            default: {
                // A "?" that did not come from a question mark means the letter has no place in
                // the code page. Greek alpha, 0x03B1, is then written as "&#945;".
                const std::string b = DeQString(QString(c));
                // Letters outside the code page (Greek) as character references.
                if (b == "?" && c != '?') r += "&#" + Entero(c.unicode()) + ";";
                else r += b;
            }
        }
    }
    return r;
}

std::string EscapaRTFUnicode(const QString& texto) {
    static const char* hex = "0123456789abcdef";
    std::string r;
    for (QChar c : texto) {
        const std::string b = DeQString(QString(c));
        if (b == "?" && c != '?') {
            r += "\\u" + Entero(static_cast<short>(c.unicode())) + "?";
            continue;
        }
        const auto u = static_cast<unsigned char>(b[0]);
        // The space after "\tab" ends the control word and is not printed. Backslash and braces
        // are RTF syntax and get a backslash; other bytes outside printable ASCII become hex, so
        // 0xE9 is written as "\'e9".
        if (c == '\t') r += "\\tab ";
        else if (u == '\\' || u == '{' || u == '}') r += std::string("\\") + static_cast<char>(u);
        else if (u < 32 || u > 126) r += std::string("\\'") + hex[u >> 4] + hex[u & 15];
        else r += static_cast<char>(u);
    }
    return r;
}

// The offset of the end of a PDF string or hex string token starting at `i`; npos when unclosed.
size_t FinCadenaPDF(const QByteArray& b, qsizetype i) {
    if (b[i] == '<') {
        const qsizetype f = b.indexOf('>', i);
        return f < 0 ? std::string::npos : static_cast<size_t>(f + 1);
    }
    // Literal strings may nest parentheses, so the end is where the level returns to 0: "(a(b)c)"
    // starting at 0 gives 7. A backslash skips the next byte, which keeps "\)" from closing the
    // string.
    int nivel = 0;
    for (qsizetype k = i; k < b.size(); ++k) {
        if (b[k] == '\\') ++k;
        else if (b[k] == '(') ++nivel;
        else if (b[k] == ')' && --nivel == 0) return static_cast<size_t>(k + 1);
    }
    return std::string::npos;
}

// Names `productor` as the producer in the information dictionary of a PDF that
// Qt wrote, the offsets of its cross-reference table moved to match; false
// (the bytes unchanged) when the file has no such entry or no table we know.
bool FijaProductorPDF(QByteArray& pdf, const std::string& productor) {
    // The document information dictionary's entry, and the cross-reference table at the end.
    const qsizetype clave = pdf.indexOf("/Producer");
    // The leading line break keeps this from matching the tail of "startxref". The last occurrence
    // is taken because the table stands at the end of the file.
    const qsizetype xref = pdf.lastIndexOf("\nxref\n");
    const qsizetype start = pdf.lastIndexOf("startxref\n");
    if (clave < 0 || xref < 0 || start < xref || clave > xref) return false;
    // 9 is the length of "/Producer"; after the blanks `i` must stand on the opening "(" or "<" of
    // the value.
    qsizetype i = clave + 9;
    while (i < pdf.size() && (pdf[i] == ' ' || pdf[i] == '\n' || pdf[i] == '\r')) ++i;
    if (i >= pdf.size() || (pdf[i] != '(' && pdf[i] != '<')) return false;
    const size_t fin = FinCadenaPDF(pdf, i);
    if (fin == std::string::npos) return false;
    // A literal string of plain ASCII: nothing in the name needs escaping.
    QByteArray valor = "(";
    // Characters that would need escaping are left out: "A(b)" becomes "(Ab)".
    for (char c : productor)
        if (c >= 32 && c < 127 && c != '(' && c != ')' && c != '\\') valor += c;
    valor += ")";
    // `delta` is negative when the new value is shorter: "(Lignova)" has 9 bytes, so replacing a
    // value of 30 gives -21.
    const qsizetype largo = static_cast<qsizetype>(fin) - i, delta = valor.size() - largo;
    // Every offset of the table past the entry moves by the difference; the table's entries
    // are the fixed 20-byte lines "oooooooooo ggggg n" that PDF 1.4 prescribes.
    const qsizetype k = pdf.indexOf('\n', xref + 6);  // the end of the line "0 N" after "xref"
    if (k < 0) return false;
    // Works on a copy that runs from the first entry to "startxref", trailer included. `pdf` is
    // assigned only after everything has parsed, which is why each early return leaves it
    // untouched.
    QByteArray tabla = pdf.mid(k + 1, start - (k + 1));
    for (qsizetype e = 0; e + 20 <= tabla.size(); e += 20) {
        // The trailer follows the last entry and must not be read as one.
        if (tabla.mid(e, 20).contains("trailer")) break;
        // Ten digits, a space, five digits and a space put the type letter at index 17. Entries
        // other than "n" do not hold an object's offset and stay as they are.
        if (tabla[e + 17] != 'n') continue;
        bool bien = false;
        const qlonglong o = tabla.mid(e, 10).toLongLong(&bien);
        if (!bien) return false;
        // Objects that start before the value keep their place, including the one that contains
        // it. With a `delta` of -21, "0000001234" becomes "0000001213"; the zero padding keeps
        // each entry at its fixed width.
        if (o > i) tabla.replace(e, 10, QByteArray::number(o + delta).rightJustified(10, '0'));
    }
    // 10 is the length of "startxref\n". The number after it is the table's own offset, which
    // moves by the same `delta` because the table lies after the value.
    const qsizetype numero = start + 10, finNumero = pdf.indexOf('\n', numero);
    bool bien = false;
    const qlonglong inicio = pdf.mid(numero, finNumero - numero).trimmed().toLongLong(&bien);
    if (!bien || finNumero < 0) return false;
    QByteArray r = pdf.left(i) + valor + pdf.mid(static_cast<qsizetype>(fin), k + 1 - static_cast<qsizetype>(fin)) + tabla +
                   "startxref\n" + QByteArray::number(inicio + delta) + pdf.mid(finNumero);
    pdf = std::move(r);
    return true;
}

}  // namespace

bool ExportaInformePDF(const Informe& informe, const std::string& fichero, std::string& error) {
    return GrabaConQFile(
        fichero,
        [&](QFile& f) {
            const DisenoInforme& d = informe.Diseno();
            QBuffer memoria;
            memoria.open(QIODevice::WriteOnly);
            QPdfWriter pdf(&memoria);
            pdf.setCreator(AQString(kProductorInformes));
            pdf.setTitle(AQString(d.Titulo));
            pdf.setResolution(1200);
            pdf.setPageLayout(PaginaPapel(d));
            QPainter pintor;
            if (!pintor.begin(&pdf)) return false;
            // The sheet in device units: a width of 210 mm at 1200 dots per inch is about 9921.
            const QRectF hoja(0, 0, d.AnchoPapel / 25.4 * pdf.resolution(), d.AltoPapel / 25.4 * pdf.resolution());
            for (int p = 0; p < informe.Paginas(); ++p) {
                // The painter starts on the first page, so a new one is opened only between pages;
                // otherwise the file would begin with a blank sheet.
                if (p > 0) pdf.newPage();
                PintaPaginaInforme(pintor, informe, p, hoja);
            }
            // Ending the painter completes the PDF, so the buffer may be read only after this.
            if (!pintor.end()) return false;
            // The document's producer is ours too (Qt names itself there).
            QByteArray bytes = memoria.data();
            // The result is deliberately not checked: if the entry or the table is not recognised,
            // the PDF is saved as Qt wrote it.
            FijaProductorPDF(bytes, kProductorInformes);
            return f.write(bytes) == bytes.size();
        },
        error);
}

bool ExportaInformeHTML(const Informe& informe, const std::string& fichero, std::string& error) {
    const DisenoInforme& d = informe.Diseno();
    // Each page is a relatively positioned box, so the absolute positions of its lines count from
    // that sheet's corner. "white-space: pre" keeps runs of spaces, on which column layouts
    // depend.
    std::string h = "<!DOCTYPE html>\r\n<html lang=\"es\">\r\n<head>\r\n<meta charset=\"windows-1252\">\r\n<title>" +
                    EscapaHTML(AQString(d.Titulo.empty() ? std::string("Listado") : d.Titulo)) +
                    "</title>\r\n<style>\r\nbody { background: #e0e0e0; margin: 0; padding: 8mm 0; }\r\n"
                    "div.pagina { position: relative; width: " + Numero(d.AnchoPapel) + "mm; height: " + Numero(d.AltoPapel) +
                    "mm; margin: 0 0 8mm 8mm; background: #fff; overflow: hidden; }\r\n"
                    "div.pagina div { position: absolute; white-space: pre; color: #000; }\r\n</style>\r\n</head>\r\n<body>\r\n";
    for (int p = 0; p < informe.Paginas(); ++p) {
        h += "<div class=\"pagina\" id=\"pagina" + Entero(p + 1) + "\">\r\n";
        for (const LineaImpresa& l : LineasImpresas(informe, p)) {
            h += "<div style=\"left: " + Numero(l.x) + "mm; top: " + Numero(l.y) + "mm; width: " + Numero(l.ancho) +
                 "mm; height: " + Numero(l.alto) + "mm; font: " + (l.fuente.Negrita ? "bold " : "") + Numero(l.fuente.Puntos, 1) +
                 "pt '" + EscapaHTML(AQString(l.fuente.Nombre)) + "', monospace;";
            if (l.alineacion == AlineacionInforme::Derecha) h += " text-align: right;";
            if (l.alineacion == AlineacionInforme::Centro) h += " text-align: center;";
            if (l.conFondo) {
                char c[8];
                // The mask limits the colour to six digits, which with the closing null fit in
                // `c`: 0xFF8000 gives "ff8000".
                std::snprintf(c, sizeof c, "%06x", static_cast<unsigned>(l.fondo & 0xFFFFFF));
                h += std::string(" background: #") + c + ";";
            }
            h += "\">" + EscapaHTML(l.unicode) + "</div>\r\n";
        }
        h += "</div>\r\n";
    }
    h += "</body>\r\n</html>\r\n";
    return GrabaTexto(fichero, h, error);
}

bool ExportaInformeRTF(const Informe& informe, const std::string& fichero, std::string& error) {
    const DisenoInforme& d = informe.Diseno();
    // A twip is 1/1440 inch, so 210 mm gives 11906.
    auto twips = [](double mm) { return Entero(std::lround(mm / 25.4 * 1440)); };
    std::map<std::string, int> fuentes;
    std::vector<std::vector<LineaImpresa>> paginas;
    // The font table precedes the text in RTF, so all lines are gathered first to learn which
    // fonts occur; they are written in a second pass.
    for (int p = 0; p < informe.Paginas(); ++p) {
        paginas.push_back(LineasImpresas(informe, p));
        for (const LineaImpresa& l : paginas.back()) fuentes.emplace(l.fuente.Nombre, 0);
    }
    std::string r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    int n = 0;
    // The map is sorted by name, so fonts are numbered alphabetically from 0. The numbers stored
    // here are the ones the lines refer to below.
    for (auto& [nombre, indice] : fuentes) {
        indice = n++;
        r += "{\\f" + Entero(indice) + "\\fnil " + EscapaRTFUnicode(AQString(nombre)) + ";}";
    }
    // "\deff0" names font 0 as the default, so one must exist even in a report without lines.
    if (fuentes.empty()) r += "{\\f0\\fnil Courier New;}";
    r += "}\r\n{\\info{\\title " + EscapaRTFUnicode(AQString(d.Titulo)) + "}{\\doccomm " + kProductorInformes + "}}\r\n";
    r += "\\paperw" + twips(d.AnchoPapel) + "\\paperh" + twips(d.AltoPapel) + "\\margl0\\margr0\\margt0\\margb0\r\n";
    for (std::size_t p = 0; p < paginas.size(); ++p) {
        if (p > 0) r += "\\page\r\n";
        for (const LineaImpresa& l : paginas[p]) {
            // Entries kept only for their background have no text and leave nothing in the RTF.
            if (l.unicode.isEmpty()) continue;
            // The frame is placed relative to the page, with a width of at least 1 mm (57 twips)
            // so that it never comes out as 0.
            r += "{\\pard\\pvpg\\phpg\\posx" + twips(l.x) + "\\posy" + twips(l.y) + "\\absw" + twips(std::max(l.ancho, 1.0));
            if (l.alineacion == AlineacionInforme::Derecha) r += "\\qr";
            if (l.alineacion == AlineacionInforme::Centro) r += "\\qc";
            // "\fs" counts half points, so 10.5 points is written as 21.
            r += "\\plain\\f" + Entero(fuentes[l.fuente.Nombre]) + "\\fs" + Entero(std::lround(l.fuente.Puntos * 2)) +
                 (l.fuente.Negrita ? "\\b" : "") + " " + EscapaRTFUnicode(l.unicode) + "\\par}\r\n";
        }
    }
    r += "}\r\n";
    return GrabaTexto(fichero, r, error);
}

bool ExportaInformeTexto(const Informe& informe, const std::string& fichero, std::string& error) {
    std::string t;
    for (int p = 0; p < informe.Paginas(); ++p) {
        // The form feed goes between pages even when a page has no lines left, so page breaks keep
        // matching the report.
        if (p > 0) t += "\f";
        for (const std::string& l : informe.LineasPagina(p)) {
            if (l.find_first_not_of(' ') == std::string::npos) continue;  // empty lines dropped
            t += l + "\r\n";
        }
    }
    return GrabaTexto(fichero, t, error);
}

// The order is part of the contract: callers pick a filter by its index, and the preview's PDF
// button counts on PDF being 0. The list is static, so references to it stay valid.
const std::vector<FiltroExportacion>& FiltrosExportacion() {
    static const std::vector<FiltroExportacion> filtros = {
        {"PDF", "Archivo PDF", "Archivo PDF (*.pdf)|*.pdf", "pdf", &ExportaInformePDF},
        {"HTML", "Archivo HTML", "Archivo HTML (*.html)|*.html;*.htm", "html", &ExportaInformeHTML},
        {"RTF", "Archivo RTF", "Archivo RTF (*.rtf)|*.rtf", "rtf", &ExportaInformeRTF},
        {"Texto", "Archivo de Texto", "Archivo de Texto (*.txt)|*.txt", "txt", &ExportaInformeTexto},
    };
    return filtros;
}

}  // namespace plataforma
