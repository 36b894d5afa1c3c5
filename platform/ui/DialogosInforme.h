// What every window that shows a report does with it: print it through the
// print dialog, export it through a filter's save dialog (asking before a file
// is written over), and the plain preview window that a program shows a
// report in when it has no window of its own for it.
#pragma once

#include "platform/ui/Formulario.h"
#include "platform/ui/Informe.h"

#include <string>

class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

namespace plataforma {

class VistaPreviaInforme;

// The print dialog from `destino` (as DocumentoImpresion takes it), then the
// report on the printer chosen; false when cancelled or failed (the user told why).
bool ImprimeInformeConDialogo(QWidget* duenio, const Informe& informe, std::string destino);
// The save dialog of export filter `filtro` (FiltrosExportacion), proposing
// `nombre` (a path; its extension replaced by the filter's); the question
// before an existing file is written over; then the file. False when
// cancelled, declined or failed (the user told why).
bool ExportaInformeConDialogo(QWidget* duenio, const Informe& informe, int filtro, const std::string& nombre);

// "Vista previa": the report's pages with print, export, search, zoom and page
// navigation. Labels from the layer's Spanish text table.
class VentanaVistaPreviaInforme : public Formulario {
public:
    VentanaVistaPreviaInforme(QWidget* propietario, Informe informe, std::string destinoImpresion = {},
                              std::string nombreExportacion = {});

    QToolBar* Barra;
    QToolButton *PrintB, *ExportB, *PdfB, *FindB, *ZoomPageWidthB, *Zoom100B, *ZoomWholePageB, *ZoomToolB, *HandToolB,
        *FirstB, *PriorB, *NextB, *LastB, *CancelB;
    QMenu* ExportPopup;
    QLabel* Contador;
    VistaPreviaInforme* Vista;

    void Busca(const std::string& texto);

private:
    std::string destino_, nombre_;
};

}  // namespace plataforma
