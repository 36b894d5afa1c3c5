// The Spanish texts of the report layer's own controls and dialogs (preview,
// search, progress, export), the text tables they are looked up in, and the
// routine that fills a named text box of a report design.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace plataforma {

struct DisenoInforme;

// Empties the list and appends the table's lines: rows "key=text", headings
// "======== form ========" and empty lines between the sections.
void CargaTextosInforme(std::vector<std::string>& lista);

// Texts by key. Loading splits the text into lines; the key is what comes
// before the first "=", the text what follows it; a line whose key or text is
// empty (headings, empty lines) adds nothing; a repeated key takes the later text.
class TablaTextosInforme {
public:
    void Vacia() { textos_.clear(); }
    void Carga(const std::string& texto);
    void Carga(const std::vector<std::string>& lineas);
    // The text of the key, or the key itself when the table lacks it; a
    // leading "!" of the text is dropped.
    std::string Texto(const std::string& clave) const;
    std::string Texto(int clave) const { return Texto(std::to_string(clave)); }
    std::size_t Tamano() const { return textos_.size(); }

private:
    std::map<std::string, std::string> textos_;
};

// The report layer's global table: its dialogs take their texts from it.
TablaTextosInforme& TextosGlobalesInforme();

// Puts `texto` as the one line of the text box named `nombre` in the page
// header or footer of the design; false when the design has no such box.
bool PonTextoMemoInforme(DisenoInforme& diseno, const std::string& nombre, const std::string& texto);

}  // namespace plataforma
