/*
 * Shows a listing file as plain text with Greek letters in place of their codes. CargaListado
 * reads the file through Conversor and leaves the lines in LineasListado; MuestraListado turns
 * them into one string with TextoPantalla and puts it in Memo1. Loading does not touch the screen,
 * so a new listing appears only once MuestraListado is called after it.
 */
#include "resultsviewer/ChildWinPalmetta.h"

#include <QtGui/QFontDatabase>

#include "platform/ui/Texto.h"

#include <QtGui/QTextCursor>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// The Greek letter each Latin letter stands for in the Greek style's font.
QChar LetraGriega(char c) {
    // Indexed by the distance from 'a', so the 26 entries must stay in the order of the Latin
    // alphabet: 'c' is entry 2, χ.
    static const char16_t minusculas[26] = {u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι', u'ϕ', u'κ', u'λ', u'μ',
                                            u'ν', u'ο', u'π', u'θ', u'ρ', u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
    static const char16_t mayusculas[26] = {u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι', u'ϑ', u'Κ', u'Λ', u'Μ',
                                            u'Ν', u'Ο', u'Π', u'Θ', u'Ρ', u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};
    if (c >= 'a' && c <= 'z') return QChar(minusculas[c - 'a']);
    if (c >= 'A' && c <= 'Z') return QChar(mayusculas[c - 'A']);
    // Both sides are of type char, so the comparison holds whether char is signed or not; the
    // number 0xD6 would never match a signed char.
    if (c == '\xD6') return QChar(u'√');
    // Digits, spaces and signs have no Greek counterpart and go through the ordinary text
    // conversion.
    return plataforma::AQString(std::string(1, c)).at(0);
}

// A plain listing (no line or page marks) is shown as it stands.
bool EsListadoMarcado(const std::vector<std::string>& lineas) {
    // One mark anywhere is enough for the whole listing to be converted.
    return std::any_of(lineas.begin(), lineas.end(), [](const std::string& l) {
        return l.find("<LINEA>") != std::string::npos || l.find("<PAGINA>") != std::string::npos;
    });
}

}  // namespace

TMDIChildPalmetta::TMDIChildPalmetta(QWidget* owner) : QWidget(owner) {
    setObjectName("MDIChildPalmetta");
    setWindowTitle("Ventana de Resultados");
    resize(377, 266);
    Memo1 = new QTextEdit(this);
    Memo1->setAcceptRichText(false);
    // Wrapping would break the rows of wide tables; long lines scroll sideways instead.
    Memo1->setLineWrapMode(QTextEdit::NoWrap);
    // The listings' tables are aligned by columns: a fixed-width font.
    QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fija.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(fija);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(Memo1);
    EditCut1 = new QAction("Cor&tar", this);
    EditCut1->setShortcut(QKeySequence("Ctrl+X"));
    EditCut1->setStatusTip("Corta el texto y lo pone en el portapapeles");
    EditCopy1 = new QAction("&Copiar", this);
    EditCopy1->setShortcut(QKeySequence("Ctrl+C"));
    EditCopy1->setStatusTip("Copia el texto seleccionado y lo pone en el portapapeles");
    EditPaste1 = new QAction("&Pegar", this);
    EditPaste1->setShortcut(QKeySequence("Ctrl+V"));
    EditPaste1->setStatusTip("Introduce el contenido del portapapeles");
    connect(EditCut1, &QAction::triggered, Memo1, &QTextEdit::cut);
    connect(EditCopy1, &QAction::triggered, Memo1, &QTextEdit::copy);
    connect(EditPaste1, &QAction::triggered, Memo1, &QTextEdit::paste);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(EditCut1);
    PopupMenu1->addAction(EditCopy1);
    PopupMenu1->addAction(EditPaste1);
    // This policy replaces the text view's own menu with the signal, whose point is relative to
    // Memo1 and has to be mapped to the screen.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->exec(Memo1->mapToGlobal(p)); });
    Conversor.ModoVisor(true);
}

void TMDIChildPalmetta::CargaListado(const std::string& fichero) {
    // The file has to be open before its lines can be searched for marks.
    Conversor.AbreFicheroSIM(fichero);
    if (EsListadoMarcado(Conversor.Lineas())) Conversor.ConvierteALista(LineasListado);
    else LineasListado = Conversor.Lineas();
}

QString TMDIChildPalmetta::TextoPantalla(const std::vector<std::string>& lineas) {
    QString texto;
    std::string tramo;  // plain code page 1252 text, converted in one go
    const auto vacia = [&] {
        texto += plataforma::AQString(tramo);
        tramo.clear();
    };
    for (const std::string& entrada : lineas) {
        // Reset for each entry, so a Greek mark left open does not spill into the next line.
        bool griego = false;
        for (char c : entrada) {
            if (c == CONVERSOR_SIM_RTF::MarcaGriego) {
                griego = true;
            } else if (c == CONVERSOR_SIM_RTF::FinGriego) {
                griego = false;
            } else if (c == '\n' || c == '\r' || c == '\f') {
                // The entry's own line end and the added break make one end; a
                // form feed is an empty line.
            } else if (c == '\xE5') {
                // The pending plain text goes out first, or the sigma would land ahead of it: "a",
                // 0xE5, "b" must give "aσb". This test comes before the Greek one, so the code
                // gives σ in either style.
                vacia();
                texto += QChar(u'σ');
            } else if (griego) {
                vacia();
                texto += LetraGriega(c);
            } else {
                tramo += c;
            }
        }
        // The only source of line breaks: "abc\r\n" and "abc" both end up as "abc" and one break.
        tramo += '\n';
    }
    vacia();
    return texto;
}

void TMDIChildPalmetta::MuestraListado(const std::optional<QFont>& fuente) {
    Memo1->clear();
    // Without a font given, the view keeps the one it has.
    if (fuente) Memo1->setFont(*fuente);
    Memo1->setPlainText(TextoPantalla(LineasListado));
    Memo1->setFocus();
    // textCursor returns a copy, so the move to the start takes effect only when it is set back
    // below.
    QTextCursor c = Memo1->textCursor();
    c.setPosition(0);
    Memo1->setTextCursor(c);
}
