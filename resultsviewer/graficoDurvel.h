// A chart of labelled rectangles: each rectangle an entity of the display
// list with a label wrapped inside it.
#pragma once

#include "resultsviewer/GrafBase.h"

class RECTANGULO_GRAFBASE : public ENTIDAD_BASICA_GRAFBASE {
public:
    RECTANGULO_GRAFBASE(const TCanvasCompleto& c, double x1, double y1, double x2, double y2, float tamano,
                        std::string etiqueta);
    PUNTO_GRAFBASE Esquina1, Esquina2;  // lower-left, upper-right
    float TamanoEtiqueta = 0;           // points
    std::string Etiqueta;
    std::string FuenteEtiqueta = "Arial";
};

class TGraficoDurvel : public TGrafico {
    Q_OBJECT

public:
    explicit TGraficoDurvel(QWidget* owner = nullptr) : TGrafico(owner) {}
    void Rectangulo(double x1, double y1, double x2, double y2, float tamanoEtiqueta, const std::string& etiqueta);
    void Representa(ENTIDAD_BASICA_GRAFBASE& entidad) override;
    void Desplaza(ENTIDAD_BASICA_GRAFBASE& entidad, const PUNTO_GRAFBASE& d) override;
};
