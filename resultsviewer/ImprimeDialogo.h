// "Visualización preliminar": the pages a chart will print, drawn at page
// scale on a page surface, with the number of pages per side (1 to 6), the
// printer set-up and the print command.
#pragma once

#include "platform/ui/Formulario.h"
#include "resultsviewer/GrafBase.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>

class TImprimeDialogoF : public plataforma::Formulario {
public:
    explicit TImprimeDialogoF(QWidget* owner = nullptr);

    QWidget *Panel1, *Panel2, *Panel3, *Panel4;
    plataforma::Boton *ConfiguraBoton, *ImprimirBoton, *CerrarBoton;
    QSpinBox* UpDownBoton;
    QLabel* Label1;
    TGrafico* Grafico1;
    TGrafico* GraficoOrigen = nullptr;

    int PaginasPorLado() const { return UpDownBoton->value(); }
    void Ajusta();
    void FormPaint();
    void UpDownBotonClick();
    void ImprimirBotonClick();
    void ConfiguraBotonClick();
    void FormClose();

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ColocaPaneles();
};
