// The sketch of a duopitch hall on the code-load forms: the frame in
// perspective, the roof zones of the wind across the ridge ("F", "G", "H",
// "I", "J") and the dimension lines of span, length and heights.
#pragma once

#include <QtWidgets/QWidget>

#include <vector>

class TLineaInclinada;

class TDibujoNave : public QWidget {
    Q_OBJECT
public:
    explicit TDibujoNave(QWidget* padre = nullptr);
    const std::vector<TLineaInclinada*>& Cotas() const { return cotas_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<TLineaInclinada*> cotas_;
};
