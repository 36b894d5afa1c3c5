// The dimension line of the wizards' sketches: a vertical, horizontal or
// oblique line across the control, with optional arrow heads at both ends.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QPainter;

class TLineaInclinada : public QWidget {
    Q_OBJECT
public:
    enum class Tipos { Vertical, Horizontal, Oblicua };
    // Which diagonal an oblique line takes: top left to bottom right, or top right to bottom left.
    enum class Direcciones { ArribaAbajo, AbajoArriba };

    explicit TLineaInclinada(QWidget* propietario = nullptr);

    void CambiaTipo(Tipos t);
    void CambiaDireccion(Direcciones d);
    void CambiaColor(const QColor& c);
    void CambiaConFlecha(bool si);
    void CambiaTamanoFlecha(int pixeles);
    void CambiaAlfa(int grados);

    Tipos TipoLinea() const { return tipo_; }
    Direcciones Direccion() const { return direccion_; }
    QColor Color() const { return color_; }
    bool MuestraFlecha() const { return flecha_; }
    int TamanoFlecha() const { return tamano_; }
    int AlfaFlecha() const { return alfa_; }

    // The two ends of the line in the control's pixels, from the first to the second.
    void Extremos(QPoint& desde, QPoint& hasta) const;
    // The arrow head at `punta`, pointing away from `lejos`: the tip and the two
    // corners at TamanoFlecha from it, AlfaFlecha either side of the line.
    void DibujaFlecha(QPainter& p, QPoint lejos, QPoint punta) const;
    // The three corners of that head (tip first), truncated to pixels.
    static void EsquinasFlecha(QPoint lejos, QPoint punta, int tamano, int alfa, QPoint esquinas[3]);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Tipos tipo_ = Tipos::Vertical;
    Direcciones direccion_ = Direcciones::ArribaAbajo;
    QColor color_ = Qt::black;
    bool flecha_ = false;
    int tamano_ = 10, alfa_ = 10;
};
