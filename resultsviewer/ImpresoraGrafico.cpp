/*
 * Gives a chart the page size and one canvas per printed job, either on the system printer or on a
 * recorder. The destination string is the shared state: the set-up dialog may change it, and page
 * size and new jobs read it afresh. A canvas handed out by EmpiezaTrabajo belongs to the printer
 * object and stays valid until TerminaTrabajo releases it.
 */
#include "resultsviewer/ImpresoraGrafico.h"

#include "model/Registro.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/Texto.h"

#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPrinter>


namespace {

// Measures the printable area, margins excluded, in dots at the printer's own resolution, on a
// temporary QPrinter so that no job is opened.
QRect Pagina(const std::string& destino) {
    QPrinter p(QPrinter::HighResolution);
    std::string error;
    plataforma::ApuntaImpresora(p, destino, error);  // a missing printer gives the default page
    return p.pageLayout().paintRectPixels(p.resolution());
}

}  // namespace

ImpresoraSistema::ImpresoraSistema() { LeeConfiguracion("Impresora", destino); }

ImpresoraSistema::~ImpresoraSistema() = default;

int ImpresoraSistema::AnchoPagina() { return Pagina(destino).width(); }

int ImpresoraSistema::AltoPagina() { return Pagina(destino).height(); }

bool ImpresoraSistema::Dialogo(QWidget* duenio) {
    // The program's one print dialog (scripted in tests; without a display the
    // printer of the settings stands).
    return plataforma::EligeImpresora(duenio, destino);
}

std::string ImpresoraSistema::DestinoTrabajo(const std::string& destino, int k) {
    if (k <= 1 || !plataforma::EsFicheroPdf(destino)) return destino;
    // Cuts the four characters of the extension and puts them back after the number: "informe.pdf"
    // with k = 2 becomes "informe-2.pdf".
    return destino.substr(0, destino.size() - 4) + "-" + std::to_string(k) + destino.substr(destino.size() - 4);
}

plataforma::Lienzo* ImpresoraSistema::EmpiezaTrabajo(const std::string& titulo) {
    // The counter goes up before the job is known to open, so a failed job still uses up its
    // number.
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
