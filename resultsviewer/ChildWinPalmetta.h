// A listing window: one listing of the engine, converted to plain text lines
// and shown in a text view in one font. Sigma (0xE5) and, in a marked listing,
// the letters written in the Greek style show as Greek letters.
#pragma once

#include "tools/CONVERSOR_SIM_RTF.h"

#include <QtGui/QFont>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>

#include <optional>
#include <string>
#include <vector>

class TMDIChildPalmetta : public QWidget {
public:
    explicit TMDIChildPalmetta(QWidget* owner = nullptr);

    QTextEdit* Memo1;
    QMenu* PopupMenu1;
    QAction *EditCut1, *EditCopy1, *EditPaste1;
    CONVERSOR_SIM_RTF Conversor;
    std::vector<std::string> LineasListado;

    void CargaListado(const std::string& fichero);
    void MuestraListado(const std::optional<QFont>& fuente = std::nullopt);

    // The screen text of the converted lines: one line per entry, a form
    // feed as an empty line, Greek letters in place of their codes.
    static QString TextoPantalla(const std::vector<std::string>& lineas);
};
