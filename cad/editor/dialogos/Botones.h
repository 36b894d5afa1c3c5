// The foot of the dialogs: a row with the accepting button (default, result
// OK) and the cancelling one (result Cancel), to the right.
#pragma once

#include "platform/ui/Formulario.h"

#include <QtWidgets/QHBoxLayout>

namespace cad {

inline QHBoxLayout* FilaAceptarCancelar(plataforma::Formulario* f, plataforma::Boton*& aceptar,
                                        plataforma::Boton*& cancelar, const char* textoAceptar = "Aceptar",
                                        const char* textoCancelar = "Cancelar") {
    auto* fila = new QHBoxLayout;
    aceptar = new plataforma::Boton(textoAceptar, f, plataforma::mrOk);
    cancelar = new plataforma::Boton(textoCancelar, f, plataforma::mrCancel);
    aceptar->setObjectName("Button1");
    cancelar->setObjectName("Button2");
    aceptar->setDefault(true);
    fila->addStretch(1);
    fila->addWidget(aceptar);
    fila->addWidget(cancelar);
    return fila;
}

}  // namespace cad
