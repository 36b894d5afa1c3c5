// A prepared report as a file: PDF (the pages as they print), HTML (each page
// a box of its paper's size, every line placed where it prints), RTF (every
// line a positioned paragraph, a page break between pages) and plain text in
// code page 1252. Each writes a scratch file beside the target and renames it
// over the target only when complete.
#pragma once

#include <string>
#include <vector>

namespace plataforma {

class Informe;

// Who made the files, as the PDF and RTF name it.
inline constexpr const char* kProductorInformes = "Lignova";

bool ExportaInformePDF(const Informe& informe, const std::string& fichero, std::string& error);
bool ExportaInformeHTML(const Informe& informe, const std::string& fichero, std::string& error);
bool ExportaInformeRTF(const Informe& informe, const std::string& fichero, std::string& error);
bool ExportaInformeTexto(const Informe& informe, const std::string& fichero, std::string& error);

// The export filters, in the order the Export menu lists them.
struct FiltroExportacion {
    const char* Clase;      // "PDF", "HTML", "RTF", "Texto"
    const char* Leyenda;    // the menu's caption, without "..."
    const char* Filtro;     // of the save dialog: "Archivo PDF (*.pdf)|*.pdf"
    const char* Extension;  // default extension, without the point
    bool (*Exporta)(const Informe&, const std::string&, std::string&);
};
const std::vector<FiltroExportacion>& FiltrosExportacion();

}  // namespace plataforma
