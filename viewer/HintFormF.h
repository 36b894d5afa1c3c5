// The floating information window: a balloon near the cursor that shows the
// data of a node or a bar in a few lines of HTML. The main window makes one
// and shows and hides it; it never takes the focus.
#pragma once

#include <QtWidgets/QWidget>

#include <string>
#include <vector>

class QLabel;

class THintFormFormulario : public QWidget {
public:
    explicit THintFormFormulario(QWidget* propietario = nullptr);

    QLabel* HTMLabel;
    // The label's lines: each piece of the text between line feeds, with "<BR>".
    std::vector<std::string> Lineas;
    // Shows the text at the screen point (x, y); 1 always.
    int Muestra(int x, int y, const std::string& texto);
    void Oculta();

protected:
    void paintEvent(QPaintEvent*) override;
};
