// The dialog "Filtro Dinámico": which part of a spatial structure the viewer
// shows. Bands along X, Y and Z (centre and half-width each) and a plane
// through three nodes picked on the viewer. It works on its own copy of the
// point of view; the viewer adopts that copy only after "Aceptar".
#pragma once

#include <string>

#include "model/Unidades.h"
#include "platform/ui/Formulario.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TBarra;
class TNudo;

struct TFiltroPuntoDeVista;

// The coordinate bands of a view filter as a window shows them: a switch per
// axis and a centre and half-width field each. The dialog below and the main
// window's filter panel both edit them through these routines.
struct TCamposBandas {
    QCheckBox *FX, *FY, *FZ;
    QLineEdit *X, *DeltaX, *Y, *DeltaY, *Z, *DeltaZ;
};
// Fields into the filter's switches (bits 1, 2, 4), centres and half-widths.
void BandasAFiltro(const TCamposBandas& c, TFiltroPuntoDeVista& f);
// The filter into the fields (reals as "0.###").
void FiltroABandas(const TFiltroPuntoDeVista& f, const TCamposBandas& c);
// The bands that just cover a bar: centre and half its extent plus 0.01 per
// axis, as "0.00". Nothing for a bar without both nodes.
void BandasDeBarra(const TBarra& barra, const TCamposBandas& c);

class TFiltroDinamicoFormulario : public plataforma::Formulario {
public:
    // Copies 'vista'; a bar given fills the bands with the bar's extent.
    TFiltroDinamicoFormulario(const TPUNTODEVISTA& vista, QWidget* propietario, const TBarra* barra);

    // The view as the dialog leaves it (the filter after "Aceptar").
    TPUNTODEVISTA PuntoDeVista;
    // Waiting for the plane nodes picked on the viewer.
    bool Seleccionando = false;
    // The last plane node written (0, 1, 2; −1 none yet).
    int ContadorNudos = -1;

    QCheckBox *FXCheckBox, *FYCheckBox, *FZCheckBox;
    QLineEdit *X1wwDBEdit, *DeltaX1wwDBEdit, *Y1wwDBEdit, *DeltaY1wwDBEdit, *Z1wwDBEdit, *DeltaZ1wwDBEdit;
    QLabel *Nudo1Label, *Nudo2Label, *Nudo3Label;
    TCamposBandas Bandas() const;
    plataforma::Boton *AceptarButton, *CancelarButton, *SelButton;

    // The next plane node, in turn first, second, third, then first again.
    void AsignaNudo(const TNudo* nudo);
    void SelButtonClick();
    void AceptarButtonClick();
    // Shown without a modal loop, above every window, its top-left corner
    // 10 pixels right of and below the screen point (x, y).
    void MuestraJuntoA(int x, int y);

    // The text of an edit or label, in code page 1252.
    static std::string Texto(const QLineEdit* e);
    static std::string Texto(const QLabel* l);
};
