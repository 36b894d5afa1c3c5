// The balloon beside the cursor in which the main window and the results
// window show what lies under the mouse: one rich-text label, several lines.
#pragma once

#include <QtWidgets/QWidget>

#include <string>
#include <vector>

class QLabel;

class THintFormFormulario : public QWidget {
public:
    explicit THintFormFormulario(QWidget* padre = nullptr);

    QLabel* HTMLabel;
    // The label's lines, each ending in "<BR>".
    std::vector<std::string> Lineas;
    // The rectangle worked out last (screen pixels).
    QRect Rectangulo;

    // Shows the text (code page 1252; lines split at line breaks) near the
    // screen point (x, y): its left there, 20 pixels above. Returns 1.
    int Muestra(int x, int y, const std::string& texto);
    void Oculta() { hide(); }

protected:
    void resizeEvent(QResizeEvent* e) override;
};
