/*
 * Stacks a report's pages in one tall widget inside a scroll area and keeps zoom, scroll position,
 * current page and search mark in step. Recoloca derives the zoom and the widget's size, and the
 * page positions follow from the sheet size at that zoom. Scroll bar changes come back through
 * SigueDesplazamiento, which recomputes the current page, so code that scrolls or resizes must
 * expect pagina_ to change under it. Page numbers count from 1 in navigation and ArribaPagina, but
 * from 0 in the report, the outline and thumbnail data and the search result.
 */
#include "platform/ui/VistaPreviaInforme.h"

#include "platform/ui/Texto.h"

#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <cmath>

namespace plataforma {

namespace {
constexpr int kHueco = 10;  // pixels around and between the pages
}

// The pages, drawn at the preview's zoom; only those in sight are painted.
class HojasInforme : public QWidget {
public:
    explicit HojasInforme(VistaPreviaInforme& v) : QWidget(nullptr), vista(v) {
        setObjectName("HojasInforme");
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.fillRect(e->rect(), QColor(0x80, 0x80, 0x80));
        const int n = vista.Paginas();
        const int ancho = vista.AnchoHoja(), alto = vista.AltoHoja();
        // Centres the sheet when the widget is wider; Recoloca leaves at least kHueco on each
        // side.
        const int x = std::max(kHueco, (width() - ancho) / 2);
        for (int i = 1; i <= n; ++i) {
            const QRect hoja(x, vista.ArribaPagina(i), ancho, alto);
            if (!hoja.intersects(e->rect())) continue;
            p.fillRect(hoja.translated(3, 3), QColor(0x40, 0x40, 0x40));
            PintaPaginaInforme(p, vista.informe_, i - 1, QRectF(hoja));
            const Encontrado& f = vista.encontrado_;
            // The mark's object index is valid for the current report only, which is why Muestra
            // resets encontrado_. The 3 mm minimum height keeps the mark visible on very flat
            // objects.
            if (f.Pagina == i - 1 && f.Objeto >= 0) {
                const ObjetoPagina& o = vista.informe_.Pagina(f.Pagina)[static_cast<std::size_t>(f.Objeto)];
                const double k = vista.PixelesPorMm() * vista.zoom_;
                p.fillRect(QRectF(hoja.left() + o.Memo.X * k, hoja.top() + o.Memo.Y * k, o.Memo.Ancho * k,
                                  std::max(o.Memo.Alto, 3.0) * k),
                           QColor(255, 230, 0, 90));
            }
        }
    }
    void wheelEvent(QWheelEvent* e) override {
        // The wheel scrolls, a fixed step an event; it never zooms.
        const int paso = e->angleDelta().y() < 0 ? VistaPreviaInforme::kPasoRueda : -VistaPreviaInforme::kPasoRueda;
        vista.Desplaza(paso);
        // Accepting the event keeps it from reaching the scroll area, which would scroll a second
        // time.
        e->accept();
    }

private:
    VistaPreviaInforme& vista;
};

VistaPreviaInforme::VistaPreviaInforme(QWidget* padre) : QWidget(padre) {
    setObjectName("VistaPreviaInforme");
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    panel_ = new QStackedWidget(this);
    panel_->setObjectName("PanelLateral");
    panel_->setFixedWidth(kAnchoPanel);
    indice_ = new QTreeWidget(panel_);
    indice_->setObjectName("Indice");
    indice_->setHeaderHidden(true);
    miniaturas_ = new QListWidget(panel_);
    miniaturas_->setObjectName("Miniaturas");
    miniaturas_->setViewMode(QListView::IconMode);
    miniaturas_->setFlow(QListView::TopToBottom);
    miniaturas_->setWrapping(false);
    miniaturas_->setIconSize(QSize(80, 113));
    miniaturas_->setMovement(QListView::Static);
    panel_->addWidget(indice_);
    panel_->addWidget(miniaturas_);
    panel_->hide();
    area_ = new QScrollArea(this);
    area_->setObjectName("AreaPaginas");
    area_->setWidgetResizable(false);
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area_->setBackgroundRole(QPalette::Dark);
    hojas_ = new HojasInforme(*this);
    // The scroll area takes ownership of the pages widget, which was built without a parent.
    area_->setWidget(hojas_);
    l->addWidget(panel_);
    l->addWidget(area_, 1);
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { SigueDesplazamiento(); });
    // The pages follow the view's size (a side panel shown or hidden changes it too).
    area_->viewport()->installEventFilter(this);
    connect(indice_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int) {
        // LlenaIndice stored the page from 0 and the height in millimetres. At zoom 1, 50 mm
        // becomes 188 pixels below the page's top; subtracting kHueco leaves a small gap above the
        // target.
        const int pagina = it->data(0, Qt::UserRole).toInt();
        const double y = it->data(0, Qt::UserRole + 1).toDouble();
        area_->verticalScrollBar()->setValue(ArribaPagina(pagina + 1) + static_cast<int>(y * PixelesPorMm() * zoom_) - kHueco);
    });
    connect(miniaturas_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { IrAPagina(it->data(Qt::UserRole).toInt() + 1); });
    Recoloca();
}

// Converts at 96 pixels per inch, about 3.78 pixels per millimetre, whatever the real screen
// density.
double VistaPreviaInforme::PixelesPorMm() const { return 96.0 / 25.4; }

// Rounded to whole pixels: a 210 mm wide sheet at zoom 1 gives 794.
int VistaPreviaInforme::AnchoHoja() const {
    return static_cast<int>(std::lround(informe_.Diseno().AnchoPapel * PixelesPorMm() * zoom_));
}

int VistaPreviaInforme::AltoHoja() const {
    return static_cast<int>(std::lround(informe_.Diseno().AltoPapel * PixelesPorMm() * zoom_));
}

// Each page takes its height plus one gap. With sheets 1123 pixels high, page 1 starts at 10 and
// page 2 at 1143.
int VistaPreviaInforme::ArribaPagina(int pagina) const { return kHueco + (pagina - 1) * (AltoHoja() + kHueco); }

void VistaPreviaInforme::Muestra(Informe informe) {
    informe_ = std::move(informe);
    encontrado_ = {};
    miniaturasHechas_ = false;
    miniaturas_->clear();
    LlenaIndice();
    if (MiniaturasVisible()) LlenaMiniaturas();
    // Zero matches no page, so a report with pages emits CambioPagina even if the previous one
    // also stood at page 1.
    pagina_ = 0;
    Recoloca();
    IrAPagina(1);
    SigueDesplazamiento();
}

void VistaPreviaInforme::LlenaIndice() {
    indice_->clear();
    for (const EntradaIndice& e : informe_.Indice()) {
        auto* it = new QTreeWidgetItem(indice_, QStringList(AQString(e.Texto)));
        it->setData(0, Qt::UserRole, e.Pagina);
        it->setData(0, Qt::UserRole + 1, e.Y);
    }
}

void VistaPreviaInforme::LlenaMiniaturas() {
    // Drawing every page is costly, so it is done once per report, when the thumbnails are first
    // needed; Muestra clears the flag.
    if (miniaturasHechas_) return;
    miniaturasHechas_ = true;
    miniaturas_->clear();
    const QSize t = miniaturas_->iconSize();
    for (int i = 0; i < Paginas(); ++i) {
        QImage imagen(t, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        {
            // The painter's scope ends before the image is converted, so drawing is finished by
            // then.
            QPainter p(&imagen);
            PintaPaginaInforme(p, informe_, i, QRectF(0, 0, t.width(), t.height()));
            p.setPen(Qt::darkGray);
            p.drawRect(0, 0, t.width() - 1, t.height() - 1);
        }
        auto* it = new QListWidgetItem(QIcon(QPixmap::fromImage(imagen)), QString::number(i + 1), miniaturas_);
        it->setData(Qt::UserRole, i);
    }
}

// Fit modes recompute the zoom from the viewport; Factor leaves it alone. For a 210 x 297 mm sheet
// in a 1000 x 600 viewport, the width gives 980 / 793.7 = 1.23 and the height 580 / 1122.5 = 0.52,
// so AnchoPagina takes 1.23 and PaginaCompleta the smaller 0.52. A viewport too small for the gaps
// ends at kZoomMinimo.
void VistaPreviaInforme::Recoloca() {
    const QSize vista = area_->viewport()->size();
    const double anchoMm = informe_.Diseno().AnchoPapel, altoMm = informe_.Diseno().AltoPapel;
    if (modo_ == ModoZoom::AnchoPagina)
        zoom_ = std::max(kZoomMinimo, (vista.width() - 2.0 * kHueco) / (anchoMm * PixelesPorMm()));
    else if (modo_ == ModoZoom::PaginaCompleta)
        zoom_ = std::max(kZoomMinimo, std::min((vista.width() - 2.0 * kHueco) / (anchoMm * PixelesPorMm()),
                                               (vista.height() - 2.0 * kHueco) / (altoMm * PixelesPorMm())));
    // An empty report still gets the height of one sheet.
    const int n = std::max(Paginas(), 1);
    hojas_->resize(std::max(AnchoHoja() + 2 * kHueco, vista.width()), kHueco + n * (AltoHoja() + kHueco));
    hojas_->update();
}

void VistaPreviaInforme::FijaZoom(double factor) {
    // Saved first because resizing the pages can move the scroll bar, and SigueDesplazamiento
    // would then overwrite pagina_.
    const int pagina = pagina_;
    modo_ = ModoZoom::Factor;
    // NaN and infinities would spoil every size computed from the zoom, so they become the
    // minimum.
    zoom_ = std::isfinite(factor) ? std::max(factor, kZoomMinimo) : kZoomMinimo;
    Recoloca();
    if (pagina > 0) IrAPagina(pagina);
}

void VistaPreviaInforme::FijaModoZoom(ModoZoom modo) {
    const int pagina = pagina_;
    modo_ = modo;
    Recoloca();
    if (pagina > 0) IrAPagina(pagina);
}

void VistaPreviaInforme::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Recoloca();
}

bool VistaPreviaInforme::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == area_->viewport() && e->type() == QEvent::Resize) Recoloca();
    return QWidget::eventFilter(objeto, e);
}

void VistaPreviaInforme::IrAPagina(int n) {
    if (Paginas() == 0) return;
    n = std::clamp(n, 1, Paginas());
    area_->verticalScrollBar()->setValue(ArribaPagina(n) - kHueco);
    // Setting the scroll bar may already have run SigueDesplazamiento, which can settle on another
    // page, for instance when the last page is too short to reach the top. The requested page wins
    // here.
    if (n != pagina_) {
        pagina_ = n;
        emit CambioPagina(pagina_);
    }
}

void VistaPreviaInforme::SigueDesplazamiento() {
    if (Paginas() == 0) {
        pagina_ = 0;
        return;
    }
    // The page that holds the line a third down the view.
    const int y = area_->verticalScrollBar()->value() + area_->viewport()->height() / 3;
    // The gap below a page counts as part of it. With 1123-pixel sheets, scroll 1133 and a view
    // 600 high, y is 1333 and 1323 / 1133 + 1 gives page 2. The clamp covers the space past the
    // last page.
    const int n = std::clamp((y - kHueco) / (AltoHoja() + kHueco) + 1, 1, Paginas());
    if (n != pagina_) {
        pagina_ = n;
        emit CambioPagina(pagina_);
    }
}

void VistaPreviaInforme::Desplaza(int pixeles) {
    QScrollBar* b = area_->verticalScrollBar();
    b->setValue(b->value() + pixeles);
}

void VistaPreviaInforme::MuestraIndice(bool si) {
    if (si) {
        panel_->setCurrentWidget(indice_);
        // The outline and the thumbnails share the panel, so showing one replaces the other, and
        // switching one off hides the panel only if that one is in front.
        panel_->show();
    } else if (panel_->currentWidget() == indice_) {
        panel_->hide();
    }
}

void VistaPreviaInforme::MuestraMiniaturas(bool si) {
    if (si) {
        LlenaMiniaturas();
        panel_->setCurrentWidget(miniaturas_);
        panel_->show();
    } else if (panel_->currentWidget() == miniaturas_) {
        panel_->hide();
    }
}

// Tests isHidden rather than isVisible, so the answer holds even while the window itself is not
// yet shown.
bool VistaPreviaInforme::IndiceVisible() const { return !panel_->isHidden() && panel_->currentWidget() == indice_; }

bool VistaPreviaInforme::MiniaturasVisible() const {
    return !panel_->isHidden() && panel_->currentWidget() == miniaturas_;
}

bool VistaPreviaInforme::Busca(const std::string& texto, bool desdeInicio) {
    // Without a previous match the search starts at the current page, converted to count from 0. A
    // failed search leaves the old match and its mark in place.
    const Encontrado f = desdeInicio || encontrado_.Pagina < 0 ? informe_.Busca(texto, std::max(pagina_ - 1, 0), -1)
                                                               : informe_.Busca(texto, encontrado_.Pagina, encontrado_.Objeto);
    if (f.Pagina < 0) return false;
    encontrado_ = f;
    const int y = ArribaPagina(f.Pagina + 1) + static_cast<int>(f.Y * PixelesPorMm() * zoom_);
    // Puts the match a third down the view, and the extra pixel sets SigueDesplazamiento's
    // reference line just inside it, so both agree on the page. Near the ends of the scroll range
    // this position can't be reached, so the page is also set explicitly below.
    area_->verticalScrollBar()->setValue(std::max(0, y - area_->viewport()->height() / 3 + 1));
    if (pagina_ != f.Pagina + 1) {
        pagina_ = f.Pagina + 1;
        emit CambioPagina(pagina_);
    }
    // The mark must be repainted even when the scroll position did not change.
    hojas_->update();
    return true;
}

}  // namespace plataforma
