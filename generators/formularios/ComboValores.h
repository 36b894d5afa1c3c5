// A drop-down whose items pair the text shown with a stored value, each item
// one line "text<TAB>value": the box shows the part before the tab and
// stores the part after it. The fillers list the materials library and the
// section tables in such a box.
#pragma once

#include <QtWidgets/QComboBox>

#include <string>
#include <vector>

class TTodosLosMateriales;
class TTodasLasTablas;

class TComboValores : public QComboBox {
    Q_OBJECT
public:
    explicit TComboValores(QWidget* padre = nullptr);
    // Replaces the items; a line without a tab stores its own text.
    void FijaElementos(const std::vector<std::string>& lineas);
    // The stored value of the chosen item; empty when none is chosen.
    std::string Valor() const;
    // Chooses the first item storing `valor`; false (the choice unchanged) when none does.
    bool FijaValor(const std::string& valor);
    // The text shown of the first item storing `valor`; empty when none.
    std::string TextoDeValor(const std::string& valor) const;
};

// One line per material, in library order: DESCRIPCION, a tab, CODIGO.
void RellenaComboMateriales(TComboValores& combo, TTodosLosMateriales& materiales);
// One line per section table, ascending: its description, a tab, its number.
void RellenaComboTablas(TComboValores& combo, TTodasLasTablas& tablas);
