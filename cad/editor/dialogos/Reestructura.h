// The phase sequence: the entities of one phase in the order they are drawn,
// which the user changes by moving a row up or down or dragging it onto
// another row. It works on the drawing's entity array in place.
#pragma once

#include "platform/ui/Formulario.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeWidget>

namespace cad {

class TReestructura_F : public plataforma::Formulario {
public:
    explicit TReestructura_F(QWidget* propietario);
    ~TReestructura_F() override;

    void LlenaLista();
    // The first array position whose entity has that number (handle); -1 when none.
    int PosicionEntidad(int numero) const;
    void Button2Click();  // "^"
    void Button3Click();  // "V"
    void Button4Click();  // "Comprobación"
    void Button5Click();  // "<"
    void Button6Click();  // ">"
    void ListView1Click();
    void ListView1DblClick();
    void ListView1MouseDown(int y);
    // A drop on the row at (x, y) of the list's viewport.
    void ListView1DragDrop(int x, int y);
    // The numbers of the rows, top to bottom.
    std::vector<int> Numeros() const;

    int YPulsacion = 0;
    QTreeWidgetItem* Arrastrada = nullptr;
    int Resaltada = -1;
    int Fase = 1;

    QTreeWidget* ListView1 = nullptr;
    QLabel* PanelFase = nullptr;
    plataforma::Boton* Button1 = nullptr;
    plataforma::Boton* Button2 = nullptr;
    plataforma::Boton* Button3 = nullptr;
    plataforma::Boton* Button4 = nullptr;
    plataforma::Boton* Button5 = nullptr;
    plataforma::Boton* Button6 = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool arrastrando = false;
    void Intercambia(int fila, int otra);
    void SubeEntidad();  // the selected entity one place earlier in the drawing
    void BajaEntidad();  // one place later
};

// The insert-phase dialog: the highest phase, and the phase before which one is opened.
class TInsertarFasesF : public plataforma::Formulario {
public:
    explicit TInsertarFasesF(QWidget* propietario);
    class QLineEdit* FasesActualesEdit = nullptr;
    class QLineEdit* InsertarAntesFaseEdit = nullptr;
    plataforma::Boton* Button1 = nullptr;
    plataforma::Boton* Button2 = nullptr;
};

// Every entity of phase n or more moves one phase on, so that phase n is free.
void InsertaFase(int n);

}  // namespace cad
