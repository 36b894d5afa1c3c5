// "Renumeración de Nudos / Barras": the user drags rows of a list into the
// wanted order beside a view that draws the numbers. The dialog works on a
// copy of the structure; the caller takes the copy after "Aceptar".
#pragma once

#include "platform/ui/Formulario.h"

#include <memory>

namespace plataforma {
class Rejilla;
}
class TRizivOZU;
class TTodaLaEstructura;
class Base_Estructuras;

class TRenumeraFormulario : public plataforma::Formulario {
public:
    // Modo 1 nodes, 2 bars. The view copies the display settings of `vistaPrincipal`.
    TRenumeraFormulario(QWidget* propietario, int modo, const TRizivOZU& vistaPrincipal, QRect rectangulo,
                        const TTodaLaEstructura& estructura);
    ~TRenumeraFormulario() override;

    const int Modo;
    TTodaLaEstructura& Estructura() { return *copia; }
    TRizivOZU* RizivOZU1;
    plataforma::Rejilla* tsGrid1;
    plataforma::Boton *Button1, *Button4;

    // `fila`: the stored row that was dragged (0 when none); it stays highlighted.
    void tsGrid1RowMoved(int fila = 0);
    void tsGrid1ClickCell(int fila);
    void RizivOZU1MouseDown(int x, int y);
    // The element of a stored row (its list position is in column 1).
    Base_Estructuras* ElementoFila(int fila) const;

private:
    std::unique_ptr<TTodaLaEstructura> copia;
    void FormCreate();
};
