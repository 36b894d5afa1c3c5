/*
 * Turns RTF text into a QTextDocument in one pass over its characters. Lee saves the state at each
 * "{" and restores it at "}", leaves what follows a backslash to Control, which hands words on to
 * Palabra, and sends the rest to Caracter. Text gathers in pendiente_ and Vuelca inserts it with
 * the format of the current state, so it must run before that state changes. LetraGriega and
 * LetraLatina map between Latin letters and Greek ones, for reading symbol fonts and for getting
 * plain text back.
 */
#include "platform/ui/LectorRTF.h"

#include "platform/base/Texto1252.h"
#include "platform/ui/Informe.h"
#include "platform/ui/Texto.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextOption>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

namespace plataforma {

char16_t LetraGriega(char c) {
    // The symbol font's Latin places of the Greek alphabet.
    static const char16_t minusculas[26] = {u'\u03B1', u'\u03B2', u'\u03C7', u'\u03B4', u'\u03B5', u'\u03C6', u'\u03B3',
                                            u'\u03B7', u'\u03B9', u'\u03D5', u'\u03BA', u'\u03BB', u'\u03BC', u'\u03BD',
                                            u'\u03BF', u'\u03C0', u'\u03B8', u'\u03C1', u'\u03C3', u'\u03C4', u'\u03C5',
                                            u'\u03D6', u'\u03C9', u'\u03BE', u'\u03C8', u'\u03B6'};
    static const char16_t mayusculas[26] = {u'\u0391', u'\u0392', u'\u03A7', u'\u0394', u'\u0395', u'\u03A6', u'\u0393',
                                            u'\u0397', u'\u0399', u'\u03D1', u'\u039A', u'\u039B', u'\u039C', u'\u039D',
                                            u'\u039F', u'\u03A0', u'\u0398', u'\u03A1', u'\u03A3', u'\u03A4', u'\u03A5',
                                            u'\u03C2', u'\u03A9', u'\u039E', u'\u03A8', u'\u0396'};
    // The tables go by the place of the Latin letter, not in Greek order: 'c' is index 2 and gives
    // chi, U+03C7. What is not a letter is converted as ordinary text.
    if (c >= 'a' && c <= 'z') return minusculas[c - 'a'];
    if (c >= 'A' && c <= 'Z') return mayusculas[c - 'A'];
    return static_cast<char16_t>(CodigoUnicode(static_cast<unsigned char>(c)));
}

char LetraLatina(char16_t c) {
    // The range covers both tables, whose codes are all different, so a letter from LetraGriega
    // comes back as it was. Other characters give one byte, '?' when the conversion yields none.
    if (c >= 0x0391 && c <= 0x03D6)
        for (char l : std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"))
            if (LetraGriega(l) == c) return l;
    const std::string b = DeQString(QString(QChar(c)));
    return b.empty() ? '?' : b[0];
}

namespace {

struct FuenteRTF {
    std::string nombre;
    bool simbolo = false;
};

// What a group in braces saves and restores: the formatting and whether its text prints. The size
// is in half points, so 24 is 12 points.
struct Estado {
    int fuente = 0;
    int mediosPuntos = 24;
    bool negrita = false, cursiva = false, subrayado = false;
    bool saltar = false;  // inside a destination that prints nothing
    int destino = 0;      // 0 text, 1 font table, 2 colour table
    int saltoUnicode = 1;
};

class Lector {
public:
    Lector(const std::string& rtf, QTextDocument& d, const OpcionesLectorRTF& o) : s_(rtf), doc_(d), cursor_(&d), op_(o) {}

    void Lee() {
        // Must come first: AplicaParrafo measures tab columns on the paint device set here. The
        // width of 190 is provisional, as Informe::Prepara lays the document out again at the
        // band's own.
        PreparaDocumentoInforme(doc_, 190);
        cursor_.movePosition(QTextCursor::Start);
        primerBloque_ = true;
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '{') {
                ++i_;
                pila_.push_back(e_);
                grupoNuevo_ = true;
                continue;
            }
            if (c == '}') {
                ++i_;
                CierraGrupo();
                continue;
            }
            if (c == '\\') {
                ++i_;
                // Control reads grupoNuevo_ when it meets \*, so the flag is cleared after the
                // call, not before.
                Control();
                grupoNuevo_ = false;
                continue;
            }
            ++i_;
            grupoNuevo_ = false;
            if (c == '\r' || c == '\n') continue;
            Caracter(c);
        }
        // The last paragraph may have no \par after it; its text and tab stops are put in here.
        Vuelca();
        AplicaParrafo();
    }

private:
    const std::string& s_;
    QTextDocument& doc_;
    QTextCursor cursor_;
    const OpcionesLectorRTF& op_;
    std::size_t i_ = 0;
    Estado e_;
    std::vector<Estado> pila_;
    std::map<int, FuenteRTF> fuentes_;
    int fuenteDefecto_ = 0;
    int fuenteTabla_ = 0;
    std::string nombreTabla_;
    bool grupoNuevo_ = false;
    bool primerBloque_ = true;
    int saltarCaracteres_ = 0;
    QString pendiente_;
    std::vector<int> tabulaciones_;  // columns (listing tab stops)
    std::vector<std::pair<double, QTextOption::TabType>> tabulacionesTwips_;
    QTextOption::TabType tipoTabulacion_ = QTextOption::LeftTab;  // of the next \\tx

    void CierraGrupo() {
        // A font name may end at the brace without its ";". The text is flushed before the state
        // is popped, or it would take the outer group's format; a "}" too many leaves the state as
        // it is.
        if (e_.destino == 1 && !nombreTabla_.empty()) GuardaNombreFuente();
        Vuelca();
        if (!pila_.empty()) {
            const bool eraTabla = e_.destino == 1;
            e_ = pila_.back();
            pila_.pop_back();
            if (eraTabla && e_.destino != 1) nombreTabla_.clear();
        }
    }

    void GuardaNombreFuente() {
        std::string n = nombreTabla_;
        while (!n.empty() && (n.back() == ';' || n.back() == ' ')) n.pop_back();
        while (!n.empty() && n.front() == ' ') n.erase(n.begin());
        fuentes_[fuenteTabla_].nombre = n;
        if (IgualSinCaso(n, "Symbol")) fuentes_[fuenteTabla_].simbolo = true;
        nombreTabla_.clear();
    }

    bool Griega() const {
        auto f = fuentes_.find(e_.fuente);
        if (f != fuentes_.end() && f->second.simbolo) return true;
        return std::find(op_.FuentesGriegas.begin(), op_.FuentesGriegas.end(), e_.fuente) != op_.FuentesGriegas.end();
    }

    void Caracter(char c) {
        if (saltarCaracteres_ > 0) {
            --saltarCaracteres_;
            return;
        }
        if (e_.destino == 1) {
            nombreTabla_ += c;
            if (c == ';') GuardaNombreFuente();
            return;
        }
        if (e_.saltar || e_.destino != 0) return;
        pendiente_ += Griega() ? QChar(LetraGriega(c)) : QChar(static_cast<char16_t>(CodigoUnicode(static_cast<unsigned char>(c))));
    }

    QTextCharFormat Formato() const {
        QTextCharFormat f;
        auto it = fuentes_.find(e_.fuente);
        std::string nombre = it != fuentes_.end() ? it->second.nombre : std::string("MS Sans Serif");
        if (Griega()) nombre = "Symbol";
        FuenteInforme fi;
        fi.Nombre = nombre;
        fi.Puntos = e_.mediosPuntos / 2.0;
        SustitutosFuentes();
        f.setFontFamilies({AQString(nombre)});
        f.setFontPointSize(fi.Puntos);
        f.setFontWeight(e_.negrita ? QFont::Bold : QFont::Normal);
        f.setFontItalic(e_.cursiva);
        f.setFontUnderline(e_.subrayado);
        return f;
    }

    void Vuelca() {
        if (pendiente_.isEmpty()) return;
        cursor_.insertText(pendiente_, Formato());
        pendiente_.clear();
    }

    // The tab stops of the paragraph on its block: listing columns in widths
    // of the digit "0" of the paragraph's font, twips as they are. Qt lays a
    // tab stop out at its position times the device's resolution over 96 dpi:
    // the positions go in divided by that.
    void AplicaParrafo() {
        QTextBlockFormat b = cursor_.blockFormat();
        QList<QTextOption::Tab> tabs;
        const QPaintDevice* dispositivo = doc_.documentLayout()->paintDevice();
        // The report's device has 100000 dots a metre, 2540 dpi, so `escala` is about 26.46. A
        // \tx1440 is one inch, 2540 units, and goes in as 96.
        const double escala = dispositivo ? dispositivo->logicalDpiY() / 96.0 : 1.0;
        const QFontMetricsF m(Formato().font(), doc_.documentLayout()->paintDevice());
        for (int c : tabulaciones_) tabs.append(QTextOption::Tab(c * m.horizontalAdvance('0') / escala, QTextOption::LeftTab));
        for (const auto& [t, tipo] : tabulacionesTwips_)
            tabs.append(QTextOption::Tab(t / 1440.0 * 25.4 * kUnidadesInformePorMm / escala, tipo));
        std::sort(tabs.begin(), tabs.end(), [](const QTextOption::Tab& a, const QTextOption::Tab& c) { return a.position < c.position; });
        b.setTabPositions(tabs);
        cursor_.setBlockFormat(b);
    }

    void Parrafo() {
        Vuelca();
        // The stops go on the paragraph being closed, so before insertBlock; the new block starts
        // with the same format until AplicaParrafo sets its own.
        AplicaParrafo();
        cursor_.insertBlock();
    }

    void Control() {
        if (i_ >= s_.size()) return;
        const char c = s_[i_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++i_;
            if (c == '\'') {
                int v = 0;
                // Two hex digits give one byte: \'e1 is 0xE1, which Caracter converts as if it
                // stood in the text itself.
                if (i_ + 2 <= s_.size()) std::from_chars(s_.data() + i_, s_.data() + i_ + 2, v, 16);
                i_ += 2;
                Caracter(static_cast<char>(v));
            } else if (c == '*') {
                // Right after "{" this marks an optional destination: the whole group is skipped
                // until its "}" restores the state.
                if (grupoNuevo_) e_.saltar = true;
            } else if (c == '~') {
                if (!e_.saltar && e_.destino == 0) pendiente_ += QChar(0xA0);
            } else if (c == '\\' || c == '{' || c == '}') {
                Caracter(c);
            } else if (c == '\r' || c == '\n') {
                if (!e_.saltar && e_.destino == 0) Parrafo();
            }
            return;
        }
        std::string palabra;
        while (i_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i_]))) palabra += s_[i_++];
        bool hayNumero = false;
        long n = 0;
        if (i_ < s_.size() && (s_[i_] == '-' || std::isdigit(static_cast<unsigned char>(s_[i_])))) {
            const auto r = std::from_chars(s_.data() + i_, s_.data() + s_.size(), n);
            hayNumero = r.ec == std::errc();
            i_ = static_cast<std::size_t>(r.ptr - s_.data());
            if (!hayNumero) ++i_;
        }
        // One blank ends the control word and is not text; a second one is.
        if (i_ < s_.size() && s_[i_] == ' ') ++i_;
        Palabra(palabra, hayNumero, n);
    }

    void Palabra(const std::string& p, bool hayNumero, long n) {
        const bool texto = !e_.saltar && e_.destino == 0;
        if (p == "fonttbl") { e_.destino = 1; return; }
        if (p == "colortbl" || p == "stylesheet" || p == "info" || p == "pict" || p == "header" || p == "footer" ||
            p == "object" || p == "fldinst") {
            // Skipping lasts until the group closes, as this flag is part of the saved state.
            e_.saltar = true;
            return;
        }
        if (e_.destino == 1) {
            if (p == "f") {
                if (!nombreTabla_.empty()) GuardaNombreFuente();
                fuenteTabla_ = static_cast<int>(n);
                // Indexing creates the entry, so the font number is known even if no name follows.
                fuentes_[fuenteTabla_];
            } else if (p == "fcharset" && n == 2) {
                fuentes_[fuenteTabla_].simbolo = true;
            }
            return;
        }
        // The current font changes too, because text before the first \f uses the default; \plain
        // goes back to it.
        if (p == "deff") { fuenteDefecto_ = static_cast<int>(n); e_.fuente = fuenteDefecto_; return; }
        if (p == "uc") { e_.saltoUnicode = static_cast<int>(n); return; }
        if (p == "u") {
            if (texto) pendiente_ += QChar(static_cast<char16_t>(n < 0 ? n + 65536 : n));
            saltarCaracteres_ = e_.saltoUnicode;
            return;
        }
        // Where text does not print, the character formatting words still go on; those that would
        // add text or tab stops end here.
        if (!texto && p != "f" && p != "fs" && p != "plain" && p != "b" && p != "i" && p != "ul" && p != "ulnone") return;
        if (p == "par" || p == "page" || p == "sect") { Parrafo(); return; }
        if (p == "line") { pendiente_ += QChar(0x2028); return; }
        if (p == "tab") { pendiente_ += '\t'; return; }
        if (p == "pard") {
            Vuelca();
            tabulaciones_.clear();
            tabulacionesTwips_.clear();
            tipoTabulacion_ = QTextOption::LeftTab;
            return;
        }
        // \tqdec12 puts a stop 12 digit widths in; \tqr without a number waits for the next \tx.
        if (p == "tqdec" || p == "tqr" || p == "tqc") {
            // Tab columns in older listings' RTF; plain RTF gives the kind of the next \\tx alone.
            if (hayNumero) tabulaciones_.push_back(static_cast<int>(n));
            else tipoTabulacion_ = p == "tqr" ? QTextOption::RightTab : p == "tqc" ? QTextOption::CenterTab : QTextOption::LeftTab;
            return;
        }
        if (p == "tx") {
            tabulacionesTwips_.emplace_back(static_cast<double>(n), tipoTabulacion_);
            tipoTabulacion_ = QTextOption::LeftTab;
            return;
        }
        // What was gathered so far belongs to the old format, so it goes in before the words below
        // change it.
        Vuelca();
        if (p == "plain") {
            e_.fuente = fuenteDefecto_;
            e_.mediosPuntos = 24;
            e_.negrita = e_.cursiva = e_.subrayado = false;
        } else if (p == "f") {
            e_.fuente = static_cast<int>(n);
        } else if (p == "fs") {
            // A size outside 1 to 3276 half points (1638 points) is ignored and the last one
            // stays.
            if (n > 0 && n < 3277) e_.mediosPuntos = static_cast<int>(n);
        } else if (p == "b") {
            // \b and \b1 switch it on, \b0 switches it off.
            e_.negrita = !hayNumero || n != 0;
        } else if (p == "i") {
            e_.cursiva = !hayNumero || n != 0;
        } else if (p == "ul") {
            e_.subrayado = !hayNumero || n != 0;
        } else if (p == "ulnone") {
            e_.subrayado = false;
        }
    }
};

}  // namespace

bool LeeRTF(const std::string& rtf, QTextDocument& documento, const OpcionesLectorRTF& opciones) {
    documento.clear();
    // The document is emptied before this test, so a false result leaves it empty, not with its
    // former text.
    if (rtf.compare(0, 5, "{\\rtf") != 0) return false;
    Lector(rtf, documento, opciones).Lee();
    return true;
}

}  // namespace plataforma
