/*
 * Holds a fixed table of "key=text" lines and the lookup that turns keys into texts. The lines
 * reach a lookup table in two steps: CargaTextosInforme copies them into the caller's list, and a
 * Carga overload parses such a list into the map that Texto reads. The global table therefore
 * starts empty and answers with the keys themselves until a caller loads it. PonTextoMemoInforme
 * is independent of these tables and writes straight into the design it is given.
 */
#include "platform/ui/Rutinasfastreport3.h"

#include "platform/ui/Informe.h"

namespace plataforma {

namespace {

// The table, in its order. Only the texts that the layer's controls and
// dialogs show; a key missing here shows as the key.
constexpr const char* kTextos[] = {
    "1=OK",
    "2=Cancelar",
    "3=Todo",
    "4=Página actual",
    "5=Páginas:",
    "6=Separador de página",
    "7=Rango de Páginas",
    "8=Opciones de Exportar",
    "9=Indique los números de página y/o un rango, separado por comas. Por ejemplo: 1,3,5-12",
    "20=Cerrar",
    "",
    "======== TfrxPreviewForm ========",
    "100=Vista previa",
    "101=Imprimir",
    "102=Imprimir",
    "103=Abrir",
    "104=Abrir fichero",
    "105=Guardar",
    "106=Guardar",
    "107=Exportar",
    "108=Exportar",
    "109=Buscar",
    "110=Buscar",
    "111=Ver página completa",
    "112=Ver página completa",
    "113=Ajustar al ancho",
    "114=Ajustar al ancho",
    "115=100%",
    "116=100%",
    "117=Dos páginas",
    "118=Dos páginas",
    "119=Zoom",
    "120=Márgenes",
    "121=Márgenes",
    "122=Resumen",
    "123=Resumen",
    "124=Acercar",
    "125=Acercar",
    "126=Alejar",
    "127=Alejar",
    "128=Indice",
    "129=Indice del Informe",
    "130=Diapositivas",
    "131=Diapositivas",
    "132=Editar",
    "133=Editar Página",
    "134=Primera",
    "135=Primera página",
    "136=Anterior",
    "137=Página anterior",
    "138=Siguiente",
    "139=Página siguiente",
    "140=Ultima",
    "141=Ultima página",
    "142=Ir a la página",
    "143=Miniaturas",
    "144=Buscar siguiente",
    "150=Pantalla completa",
    "151=Exportar a PDF",
    "152=Enviar por E-mail",
    "zmPageWidth=Ajustar al ancho",
    "zmWholePage=Ver página completa",
    "",
    "======== TfrxSearchDialog ========",
    "300=Buscar texto",
    "301=Texto a buscar",
    "302=Opciones de búsqueda",
    "303=Reemplazar con",
    "304=Buscar desde el principio",
    "305=Distinguir mayúsculas y minúsculas",
    "",
    "======== TfrxProgress ========",
    "mbConfirm=Confirmar",
    "mbError=Error",
    "mbInfo=Información",
    "clPageOf=Página %d de %d",
    "clFirstPass=Primera pasada: página",
    "clExporting=Exportando el informe",
    "clPrinting=Imprimiendo el informe",
    "clOverwrite=El fichero %s ya existe. ¿Desea reemplazarlo?",
    "clNotFound=No se ha encontrado el texto %s",
    "",
    "======== TfrxPDFExportDialog ========",
    "PDFexport=Archivo PDF",
    "HTMLexport=Archivo HTML",
    "RTFexport=Archivo RTF",
    "",
    "======== TfrxSimpleTextExportDialog ========",
    "SimpleTextExport=Archivo de Texto",
};

// Accepts both "\n" and "\r\n" endings: "a\r\n\nb" gives "a", "" and "b". A "\r" not followed by
// "\n" stays in its line.
std::vector<std::string> ParteEnLineas(const std::string& texto) {
    std::vector<std::string> lineas;
    std::string l;
    for (char c : texto) {
        if (c == '\n') {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lineas.push_back(std::move(l));
            // A moved-from string has an unspecified value, so it is cleared before collecting the
            // next line.
            l.clear();
        } else {
            l += c;
        }
    }
    // The last line may lack its "\n"; a text that ends in one adds no extra empty line.
    if (!l.empty()) lineas.push_back(std::move(l));
    return lineas;
}

}  // namespace

void CargaTextosInforme(std::vector<std::string>& lista) {
    lista.clear();
    for (const char* l : kTextos) lista.emplace_back(l);
}

void TablaTextosInforme::Carga(const std::string& texto) { Carga(ParteEnLineas(texto)); }

// Merges into what is already loaded; call Vacia first to start afresh.
void TablaTextosInforme::Carga(const std::vector<std::string>& lineas) {
    for (const std::string& l : lineas) {
        const auto igual = l.find('=');
        // A heading starts with "=", so its key would be empty. A line such as "5=" is skipped
        // too, and a text loaded earlier for key 5 survives.
        if (igual == std::string::npos || igual == 0 || igual + 1 == l.size()) continue;
        // Only the first "=" separates, so "5=a=b" stores "a=b" under "5"; spaces are kept on both
        // sides.
        textos_[l.substr(0, igual)] = l.substr(igual + 1);
    }
}

std::string TablaTextosInforme::Texto(const std::string& clave) const {
    const auto it = textos_.find(clave);
    if (it == textos_.end()) return clave;
    // Only one mark goes: "!!a" gives "!a".
    if (!it->second.empty() && it->second.front() == '!') return it->second.substr(1);
    return it->second;
}

TablaTextosInforme& TextosGlobalesInforme() {
    static TablaTextosInforme tabla;
    return tabla;
}

bool PonTextoMemoInforme(DisenoInforme& diseno, const std::string& nombre, const std::string& texto) {
    // The header is searched before the footer and the first match ends the search, so a later box
    // with the same name keeps its text.
    for (auto* memos : {&diseno.Cabecera, &diseno.Pie})
        for (MemoInforme& m : *memos)
            if (m.Nombre == nombre) {
                m.Texto = texto;
                return true;
            }
    return false;
}

}  // namespace plataforma
