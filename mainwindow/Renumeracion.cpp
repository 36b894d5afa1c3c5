// Renumbering of nodes or bars: the dialog works on a copy; on "Aceptar" the
// structure becomes that copy, sorted by the new numbers.
#include "mainwindow/Edicion.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/RenumeraF.h"
#include "viewer/RizivOZU.h"

void TEdicion::Renumera(int modo) {
    if (!EmpiezaOrden(true)) return;
    auto* d = new TRenumeraFormulario(&v, modo, visor, v.rect(), E());
    d->setAttribute(Qt::WA_DeleteOnClose);
    DialogoAbierto = d;
    connect(d, &QDialog::finished, this, [this, d, modo](int r) {
        DialogoAbierto = nullptr;
        if (r == plataforma::mrOk) {
            E().Copia(d->Estructura());
            if (modo == 1) E().OrdenaNudos();
            else E().OrdenaBarras();
            RellenaTodo();
        }
        TerminaOrden();
    });
    d->open();
}
