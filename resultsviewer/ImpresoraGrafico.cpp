#include "resultsviewer/ImpresoraGrafico.h"

#include "model/Registro.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/Texto.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <algorithm>
#include <cctype>

namespace {

bool EsPdf(const std::string& destino) {
    if (destino.size() < 4) return false;
    std::string ext = destino.substr(destino.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".pdf";
}

// A printer set to the destination, for its page metrics and its dialog.
void Prepara(QPrinter& p, const std::string& destino) {
    if (EsPdf(destino)) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(plataforma::AQString(destino));
        return;
    }
    const QPrinterInfo info =
        destino.empty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(plataforma::AQString(destino));
    if (!info.isNull()) p.setPrinterName(info.printerName());
}

QRect Pagina(const std::string& destino) {
    QPrinter p(QPrinter::HighResolution);
    Prepara(p, destino);
    return p.pageLayout().paintRectPixels(p.resolution());
}

}  // namespace

ImpresoraSistema::ImpresoraSistema() { LeeConfiguracion("Impresora", destino); }

ImpresoraSistema::~ImpresoraSistema() = default;

int ImpresoraSistema::AnchoPagina() { return Pagina(destino).width(); }

int ImpresoraSistema::AltoPagina() { return Pagina(destino).height(); }

bool ImpresoraSistema::Dialogo(QWidget* duenio) {
    // Without a display there is nobody to ask: the printer of the settings is used.
    if (QGuiApplication::platformName() == "offscreen" || QGuiApplication::platformName() == "minimal") return true;
    QPrinter p(QPrinter::HighResolution);
    Prepara(p, destino);
    QPrintDialog d(&p, duenio);
    if (d.exec() != QDialog::Accepted) return false;
    destino = p.outputFormat() == QPrinter::PdfFormat ? plataforma::DeQString(p.outputFileName())
                                                       : plataforma::DeQString(p.printerName());
    return true;
}

std::string ImpresoraSistema::DestinoTrabajo(const std::string& destino, int k) {
    if (k <= 1 || !EsPdf(destino)) return destino;
    return destino.substr(0, destino.size() - 4) + "-" + std::to_string(k) + destino.substr(destino.size() - 4);
}

plataforma::Lienzo* ImpresoraSistema::EmpiezaTrabajo(const std::string& titulo) {
    documento = std::make_unique<plataforma::DocumentoImpresion>(DestinoTrabajo(destino, ++trabajos), titulo);
    if (!documento->Abierto()) {
        plataforma::MuestraMensaje(documento->Error());
        documento.reset();
        return nullptr;
    }
    return &documento->Pagina();
}

void ImpresoraSistema::TerminaTrabajo() {
    if (documento && !documento->Termina()) plataforma::MuestraMensaje("No se ha podido terminar la impresión.");
    documento.reset();
}

plataforma::Lienzo* ImpresoraGrabadora::EmpiezaTrabajo(const std::string& titulo) {
    lienzo = std::make_unique<plataforma::LienzoGrabador>();
    tituloActual = titulo;
    return lienzo.get();
}

void ImpresoraGrabadora::TerminaTrabajo() {
    if (!lienzo) return;
    trabajos.push_back({tituloActual, lienzo->Lineas()});
    lienzo.reset();
}
