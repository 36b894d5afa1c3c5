/*
 * Turns a text into rows of rich text in a frameless tooltip window, sizes that window round its
 * label and paints the balloon behind it. The painting reads the window's current size, so the
 * geometry is set before the repaint is asked for.
 */
#include "viewer/HintFormF.h"

#include "platform/ui/Texto.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>

#include <algorithm>

THintFormFormulario::THintFormFormulario(QWidget* propietario)
    : QWidget(propietario, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName("HintFormFormulario");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    HTMLabel = new QLabel(this);
    HTMLabel->setObjectName("HTMLabel");
    HTMLabel->setTextFormat(Qt::RichText);
    HTMLabel->move(15, 12);
}

int THintFormFormulario::Muestra(int x, int y, const std::string& texto) {
    Lineas.clear();
    if (!texto.empty()) {
        size_t desde = 0;
        for (;;) {
            const size_t p = texto.find('\n', desde);
            // A line feed at the end adds one more, empty row: "a\n" gives "a<BR>" and "<BR>".
            Lineas.push_back(texto.substr(desde, p == std::string::npos ? std::string::npos : p - desde) + "<BR>");
            if (p == std::string::npos) break;
            desde = p + 1;
        }
    }
    std::string html;
    for (const std::string& l : Lineas) html += l;
    HTMLabel->setText(plataforma::AQString(html));
    if (html.empty()) return 1;
    HTMLabel->adjustSize();
    // A label 100 wide gives 15 + 100 + 10 = 125, and the window ends 135 wide, starting 20 pixels
    // above y.
    const QRect r(x, y, HTMLabel->x() + HTMLabel->width() + 10, HTMLabel->height() + 15);
    setGeometry(r.left(), r.top() - 20, r.width() + 10, r.height() + 10);
    show();
    raise();
    update();
    return 1;
}

void THintFormFormulario::Oculta() { hide(); }

void THintFormFormulario::paintEvent(QPaintEvent*) {
    // The balloon: a rounded box on the info background with a black border.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath globo;
    // The half pixel puts the 1-pixel border on whole pixels, so it stays sharp under
    // antialiasing.
    globo.addRoundedRect(QRectF(5.5, 5.5, width() - 11, height() - 11), 10, 10);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(palette().color(QPalette::ToolTipBase));
    p.drawPath(globo);
}
