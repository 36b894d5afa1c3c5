// One printed document: on the system's printer (CUPS, through Qt) or in a PDF
// file. The caller draws each page on the canvas, whose units are the device's
// dots, within the page size that Ancho and Alto give.
#pragma once

#include "platform/ui/LienzoQt.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QImage;
class QPainter;
class QPrinter;
class QRect;
class QWidget;

namespace plataforma {

// True for a path ending in ".pdf" (any case): a PDF file rather than a printer.
bool EsFicheroPdf(const std::string& destino);
// Draws a window as it stands on the screen into `area`, scaled to fit it
// with its proportions kept, from the area's top left corner.
void PintaVentana(QWidget& ventana, QPainter& pintor, const QRect& area);

// Points the printer at the destination (as DocumentoImpresion takes it);
// false, with the reason in Spanish, when no such printer exists.
bool ApuntaImpresora(QPrinter& p, const std::string& destino, std::string& error);

// The print dialog: where a document goes, as DocumentoImpresion takes the
// destination, starting from `destino`; false when the user cancelled. A
// scripted answer, when one waits, is taken instead of showing the dialog;
// without a display nobody can answer and `destino` stands.
bool EligeImpresora(QWidget* duenio, std::string& destino);
// Answers for the next print dialogs, in turn (tests): a destination confirms
// it, nullopt cancels.
void RespondeImpresora(std::vector<std::optional<std::string>> respuestas);
bool QuedanRespuestasImpresora();

class Informe;
// Prints a prepared report, each page on a sheet of the report's paper; false,
// with the reason in Spanish, when the printer or the file failed.
bool ImprimeInforme(const Informe& informe, const std::string& destino, std::string& error);

enum class OrientacionPapel { Vertical, Horizontal };

// The program's current printer, one for the whole program as the class
// library keeps it: where its documents go (as DocumentoImpresion takes the
// destination) and the orientation of their pages.
struct ImpresoraPrograma {
    std::string destino;
    OrientacionPapel orientacion = OrientacionPapel::Vertical;
};
ImpresoraPrograma& ImpresoraActual();

// The page of a printer: its printable area in the device's dots and the
// dots per inch across and down.
struct MetricasPagina {
    int ancho = 0, alto = 0;
    int puntosPorPulgadaX = 0, puntosPorPulgadaY = 0;
};
// Measures the page of the program's current printer (ImpresoraActual), as
// DocumentoImpresion prints on it; false, with the reason in Spanish, when
// there is no such printer. Figures fixed with FijaMetricasImpresora are
// taken instead (tests: a page without a printer).
bool MideImpresoraActual(MetricasPagina& metricas, std::string& error);
void FijaMetricasImpresora(std::optional<MetricasPagina> metricas);

class DocumentoImpresion {
public:
    // `destino`: empty for the default printer, a path ending in ".pdf" (any
    // case) for a PDF file of that name, otherwise the name of a printer.
    // `titulo` names the job (code page 1252). Needs the application object.
    DocumentoImpresion(const std::string& destino, const std::string& titulo,
                       OrientacionPapel orientacion = OrientacionPapel::Vertical);
    ~DocumentoImpresion();
    DocumentoImpresion(const DocumentoImpresion&) = delete;
    DocumentoImpresion& operator=(const DocumentoImpresion&) = delete;

    // False when the printer or the file could not be opened; Error says why (Spanish).
    bool Abierto() const;
    const std::string& Error() const { return error; }
    Lienzo& Pagina();
    int Ancho() const;
    int Alto() const;
    void NuevaPagina();
    // The window on the page, scaled to fit it (PintaVentana).
    void DibujaVentana(QWidget& ventana);
    // A picture on the page, as large as it fits with its proportions kept.
    void DibujaImagen(const QImage& imagen);
    // Ends the document; false when the device reported a failure.
    bool Termina();

private:
    struct Datos;
    std::unique_ptr<Datos> d;
    std::string error;
};

}  // namespace plataforma
