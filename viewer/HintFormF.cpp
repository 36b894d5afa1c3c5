#include "viewer/HintFormF.h"

#include "platform/ui/Texto.h"

#include <QtGui/QPainterPath>
#include <QtGui/QRegion>
#include <QtWidgets/QLabel>

THintFormFormulario::THintFormFormulario(QWidget* padre) : QWidget(padre, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    setPalette(p);
    HTMLabel = new QLabel(this);
    HTMLabel->setTextFormat(Qt::RichText);
    HTMLabel->move(15, 5);
}

int THintFormFormulario::Muestra(int x, int y, const std::string& texto)
{
    Lineas.clear();
    std::size_t desde = 0;
    while (!texto.empty()) {
        const std::size_t fin = texto.find('\n', desde);
        std::string linea = texto.substr(desde, fin == std::string::npos ? std::string::npos : fin - desde);
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        Lineas.push_back(linea + "<BR>");
        if (fin == std::string::npos) break;
        desde = fin + 1;
    }
    std::string html;
    for (const std::string& l : Lineas) html += l;
    HTMLabel->setText(plataforma::AQString(html));
    const QFontMetrics m(HTMLabel->font());
    int ancho = 0, alto = 0;
    for (const std::string& l : Lineas) {
        ancho = std::max(ancho, m.horizontalAdvance(plataforma::AQString(l)));
        alto = static_cast<int>(alto + 1.1 * m.height());
    }
    Rectangulo = QRect(0, 0, HTMLabel->x() + ancho + 10, alto + 15).translated(x, y);
    if (!html.empty()) {
        HTMLabel->resize(ancho + 10, alto + 10);
        setGeometry(Rectangulo.left(), Rectangulo.top() - 20, Rectangulo.width() + 10, Rectangulo.height() + 10);
        show();
        raise();
        update();
    }
    return 1;
}

void THintFormFormulario::resizeEvent(QResizeEvent* e)
{
    // A rounded balloon with a black edge.
    QPainterPath camino;
    camino.addRoundedRect(rect(), 10, 10);
    setMask(QRegion(camino.toFillPolygon().toPolygon()));
    QWidget::resizeEvent(e);
}
