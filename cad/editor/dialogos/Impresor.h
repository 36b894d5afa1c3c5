// The print preview: a white sheet with the proportions of the printer's
// printable area, on which the drawing is placed at a scale and from which
// the page is printed (on a printer or into a PDF file). It draws with the
// entities' own drawing code: while it works the view's canvas, area size and
// world window are its own; the opener saves and restores them.
#pragma once

#include "cad/core/tables/Tablas.h"
#include "platform/ui/AreaImagen.h"
#include "platform/ui/Formulario.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <vector>

namespace cad {

class TImpresoraForma : public plataforma::Formulario {
public:
    explicit TImpresoraForma(QWidget* propietario);
    ~TImpresoraForma() override;

    // The printer's page: the sheet, its label and the view's area follow it.
    void MideImpresora();
    // The selected scale on the world window (lower-left corner kept).
    void AplicaEscala();

    void FormPaint();
    void FormClose();
    void RadioGroup1Click();
    void SpeedButton1Click();
    // A scroll event of either bar; only the end of a scroll moves the window.
    void BarraVerticalScroll(QScrollBar* barra, bool finDesplazamiento);
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();

    // The selected scale: 0 "1:10" … 5 "Def", -1 none.
    int Escala() const;
    void EligeEscala(int indice);

    int PosicionHorizontal = 50;
    int PosicionVertical = 50;
    float AnchoPagina = 0.0f;
    float AltoPagina = 0.0f;
    float PuntosPorMmX = 0.0f;
    float PuntosPorMmY = 0.0f;
    TCAPAS CapasPantalla;

    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* Panel3 = nullptr;
    QWidget* Panel4 = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* GrupoEscalas = nullptr;
    std::vector<QRadioButton*> Escalas;
    QWidget* PanelEscalaUsuario = nullptr;
    QLineEdit* Numerador = nullptr;
    QLineEdit* Denominador = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    plataforma::Boton* Button1 = nullptr;
    plataforma::Boton* Button2 = nullptr;
    plataforma::Boton* Button3 = nullptr;
    plataforma::Boton* Button4 = nullptr;
    plataforma::Boton* Button5 = nullptr;
    plataforma::Boton* Button6 = nullptr;
    plataforma::Boton* Button7 = nullptr;
    QScrollBar* BarraVertical = nullptr;
    QScrollBar* BarraHorizontal = nullptr;
    plataforma::AreaImagen* Image1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool pintura = false;
    bool cerrado = false;
    // A repaint asked for: one paint from the message loop for many asks.
    void Invalida();
};

}  // namespace cad
