/*
 * Sends reports, windows and images to a printer or a PDF file. A single string names the
 * destination, and ApuntaImpresora interprets it for every path here: a name ending in ".pdf" is a
 * file, an empty one the default printer, anything else a printer's name. DocumentoImpresion opens
 * its job in the constructor and keeps one painter active until Termina or the destructor ends it.
 * Queued answers and fixed metrics are shared by the whole program and, when present, replace the
 * print dialog and the measuring of the printer.
 */
#include "platform/ui/Impresora.h"

#include "platform/ui/Informe.h"
#include "platform/ui/Texto.h"

#include <QtGui/QGuiApplication>
#include <QtPrintSupport/QPrintDialog>

#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cctype>
#include <deque>
#include <optional>

namespace plataforma {

bool EsFicheroPdf(const std::string& destino) {
    if (destino.size() < 4) return false;
    std::string ext = destino.substr(destino.size() - 4);
    // Case does not matter, so "A.PDF" counts too. The lambda takes unsigned char because tolower
    // is undefined for negative values, which accented bytes may have.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".pdf";
}

void PintaVentana(QWidget& ventana, QPainter& pintor, const QRect& area) {
    const QSize t = ventana.size();
    if (t.isEmpty() || area.isEmpty()) return;
    // The smaller ratio makes the window fit both ways undistorted: 800 x 600 into 1600 x 900
    // gives min(2, 1.5) = 1.5, that is 1200 x 900.
    const double f = std::min(static_cast<double>(area.width()) / t.width(), static_cast<double>(area.height()) / t.height());
    pintor.save();
    pintor.translate(area.topLeft());
    pintor.scale(f, f);
    ventana.render(&pintor, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    pintor.restore();
}

bool ApuntaImpresora(QPrinter& p, const std::string& destino, std::string& error) {
    if (EsFicheroPdf(destino)) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(AQString(destino));
        return true;
    }
    const QPrinterInfo info = destino.empty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(AQString(destino));
    // An unknown name is an error; it does not fall back to the default printer.
    if (info.isNull()) {
        error = destino.empty() ? "No hay ninguna impresora predeterminada." : "No existe la impresora " + destino + ".";
        return false;
    }
    p.setPrinterName(info.printerName());
    return true;
}

namespace {
std::deque<std::optional<std::string>>& RespuestasImpresora() {
    static std::deque<std::optional<std::string>> r;
    return r;
}
}  // namespace

void RespondeImpresora(std::vector<std::optional<std::string>> respuestas) {
    for (auto& r : respuestas) RespuestasImpresora().push_back(std::move(r));
}

bool QuedanRespuestasImpresora() { return !RespuestasImpresora().empty(); }

bool EligeImpresora(QWidget* duenio, std::string& destino) {
    if (!RespuestasImpresora().empty()) {
        // Copied before the pop, which destroys the queued element. An answer without a value
        // stands for a cancelled dialog, while an empty string is a valid choice: the default
        // printer.
        const std::optional<std::string> r = RespuestasImpresora().front();
        RespuestasImpresora().pop_front();
        if (!r) return false;
        destino = *r;
        return true;
    }
    const QString plataforma = QGuiApplication::platformName();
    // These Qt platforms have no screen to show a dialog on, so the destination is accepted as it
    // came.
    if (plataforma == "offscreen" || plataforma == "minimal") return true;
    QPrinter p(QPrinter::HighResolution);
    std::string error;
    // Only preselects. If the destination does not exist the dialog still opens, and the user can
    // choose another.
    ApuntaImpresora(p, destino, error);
    QPrintDialog d(&p, duenio);
    if (d.exec() != QDialog::Accepted) return false;
    destino = p.outputFormat() == QPrinter::PdfFormat ? DeQString(p.outputFileName()) : DeQString(p.printerName());
    return true;
}

bool ImprimeInforme(const Informe& informe, const std::string& destino, std::string& error) {
    const DisenoInforme& d = informe.Diseno();
    QPrinter p(QPrinter::HighResolution);
    if (!ApuntaImpresora(p, destino, error)) return false;
    p.setDocName(AQString(d.Titulo));
    p.setCreator(AQString("Lignova"));
    // Makes coordinates start at the paper's edge instead of the margins, to agree with the full
    // sheet rectangle used for painting below.
    p.setFullPage(true);
    p.setPageLayout(PaginaPapel(d));
    QPainter pintor;
    if (!pintor.begin(&p)) {
        error = "No se ha podido abrir la impresora o el fichero " + destino + ".";
        return false;
    }
    const QRectF hoja = p.pageLayout().fullRectPixels(p.resolution());
    for (int i = 0; i < informe.Paginas(); ++i) {
        if (i > 0) p.newPage();
        PintaPaginaInforme(pintor, informe, i, QRectF(0, 0, hoja.width(), hoja.height()));
    }
    if (pintor.end()) return true;
    error = "No se ha podido terminar la impresión.";
    return false;
}

// Members are destroyed in reverse order, so the printer, declared first, outlives the painter
// that draws on it and the canvas built on that painter.
struct DocumentoImpresion::Datos {
    QPrinter impresora{QPrinter::HighResolution};
    QPainter pintor;
    std::optional<LienzoQt> lienzo;
};

ImpresoraPrograma& ImpresoraActual() {
    static ImpresoraPrograma impresora;
    return impresora;
}

namespace {
std::optional<MetricasPagina>& MetricasFijadas() {
    static std::optional<MetricasPagina> m;
    return m;
}
}  // namespace

void FijaMetricasImpresora(std::optional<MetricasPagina> metricas) { MetricasFijadas() = metricas; }

bool MideImpresoraActual(MetricasPagina& metricas, std::string& error) {
    // Fixed metrics win without any printer being looked up, so this succeeds even where none is
    // installed.
    if (MetricasFijadas()) {
        metricas = *MetricasFijadas();
        return true;
    }
    const ImpresoraPrograma& actual = ImpresoraActual();
    QPrinter p(QPrinter::HighResolution);
    // Set before measuring, since landscape swaps the width and height of the printable area.
    p.setPageOrientation(actual.orientacion == OrientacionPapel::Horizontal ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
    if (!ApuntaImpresora(p, actual.destino, error)) return false;
    const QRect area = p.pageLayout().paintRectPixels(p.resolution());
    metricas = {area.width(), area.height(), p.logicalDpiX(), p.logicalDpiY()};
    return true;
}

DocumentoImpresion::DocumentoImpresion(const std::string& destino, const std::string& titulo,
                                       OrientacionPapel orientacion)
    : d(std::make_unique<Datos>()) {
    QPrinter& p = d->impresora;
    p.setDocName(AQString(titulo));
    p.setPageOrientation(orientacion == OrientacionPapel::Horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A constructor that fails leaves its message in `error` and `lienzo` empty, which is how
    // Abierto tells that there is no document.
    if (!ApuntaImpresora(p, destino, error)) return;
    if (!d->pintor.begin(&p)) {
        error = "No se ha podido abrir la impresora o el fichero " + destino + ".";
        return;
    }
    d->lienzo.emplace(d->pintor);
}

DocumentoImpresion::~DocumentoImpresion() {
    if (d->pintor.isActive()) d->pintor.end();
}

bool DocumentoImpresion::Abierto() const { return d->lienzo.has_value(); }

// Call only when Abierto is true; otherwise there is no canvas to refer to.
Lienzo& DocumentoImpresion::Pagina() { return *d->lienzo; }

int DocumentoImpresion::Ancho() const { return d->impresora.pageLayout().paintRectPixels(d->impresora.resolution()).width(); }

int DocumentoImpresion::Alto() const { return d->impresora.pageLayout().paintRectPixels(d->impresora.resolution()).height(); }

void DocumentoImpresion::NuevaPagina() {
    if (Abierto()) d->impresora.newPage();
}

void DocumentoImpresion::DibujaVentana(QWidget& ventana) {
    if (Abierto()) PintaVentana(ventana, d->pintor, QRect(0, 0, Ancho(), Alto()));
}

void DocumentoImpresion::DibujaImagen(const QImage& imagen) {
    if (!Abierto() || imagen.isNull()) return;
    // Same fit as in PintaVentana, from the top left corner; the resulting sizes are cut to whole
    // pixels.
    const double f = std::min(static_cast<double>(Ancho()) / imagen.width(), static_cast<double>(Alto()) / imagen.height());
    d->pintor.drawImage(QRect(0, 0, static_cast<int>(imagen.width() * f), static_cast<int>(imagen.height() * f)), imagen);
}

bool DocumentoImpresion::Termina() {
    // Returns false if the document never opened or has already been ended, so only the first call
    // can report success.
    if (!d->pintor.isActive()) return false;
    return d->pintor.end();
}

}  // namespace plataforma
