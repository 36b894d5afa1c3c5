/*
 * Keeps the value of each item as a string in Qt's item data, next to the text shown, so both
 * directions of lookup search that data. The fillers turn library entries into tabbed lines and
 * pass them to FijaElementos; a choice has to be set after filling, not before.
 */
#include "generators/formularios/ComboValores.h"

#include "model/Materiales.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/ui/Texto.h"
#include "tools/Asignacionesespeciales.h"

#include <cstring>

using plataforma::AQString;
using plataforma::DeQString;

TComboValores::TComboValores(QWidget* padre) : QComboBox(padre) {}

void TComboValores::FijaElementos(const std::vector<std::string>& lineas) {
    // Keeps listeners from seeing index changes while the list is half built.
    const QSignalBlocker quieto(this);
    clear();
    for (const std::string& l : lineas) {
        // The first tab divides the line; without one, substr takes the whole line as the text.
        const size_t tab = l.find('\t');
        const std::string texto = l.substr(0, tab), valor = tab == std::string::npos ? l : l.substr(tab + 1);
        addItem(AQString(texto), AQString(valor));
    }
    // Qt selects the first item added to an empty box; this undoes it, so Valor stays empty until
    // something is chosen.
    setCurrentIndex(-1);
}

std::string TComboValores::Valor() const {
    return currentIndex() < 0 ? std::string() : DeQString(currentData().toString());
}

bool TComboValores::FijaValor(const std::string& valor) {
    const int i = findData(AQString(valor));
    if (i < 0) return false;
    setCurrentIndex(i);
    return true;
}

std::string TComboValores::TextoDeValor(const std::string& valor) const {
    const int i = findData(AQString(valor));
    return i < 0 ? std::string() : DeQString(itemText(i));
}

void RellenaComboMateriales(TComboValores& combo, TTodosLosMateriales& materiales) {
    std::vector<std::string> lineas;
    // Null entries are skipped. DESCRIPCION is a fixed array, so strnlen stops at its size if no
    // terminator is found.
    for (int i = 0; i < materiales.TotalMateriales(); ++i)
        if (const TCARACTERISTICASMATERIAL* m = materiales.Material(i))
            lineas.push_back(std::string(m->DESCRIPCION, strnlen(m->DESCRIPCION, sizeof m->DESCRIPCION)) + '\t' +
                             TextoDeEntero(m->CODIGO));
    combo.FijaElementos(lineas);
}

void RellenaComboTablas(TComboValores& combo, TTodasLasTablas& tablas) {
    std::vector<std::string> lineas;
    for (int i = 0; i < tablas.TotalTablas(); ++i)
        if (const TTablaPerfil* t = tablas.Tabla(i))
            lineas.push_back(t->Datos.Descripcion + '\t' +
                             TextoDeEntero(t->Datos.NumeroTabla));
    combo.FijaElementos(lineas);
}
