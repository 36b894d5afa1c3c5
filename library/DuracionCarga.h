// "Duración de las cargas y categoría de éstas": for load cases 1 to 9, the
// load-duration class and the use category that the timber checks need, on
// the caller's table of load-case records.
#pragma once

#include "library/FerriscaDLL8.h"
#include "platform/ui/Formulario.h"

#include <QtWidgets/QComboBox>

#include <array>

namespace ferrisca {

inline constexpr int kFilasDuracion = 9;

class TDuracionDeCargaF : public plataforma::Formulario {
public:
    // `tabla`: records from 0; only 1 to 9 are read, and written on "Aceptar".
    explicit TDuracionDeCargaF(RegistroHipotesisFerrisca* tabla, QWidget* propietario = nullptr);
    std::array<QComboBox*, kFilasDuracion> DuracionComboBox{}, CategoriaComboBox{};
    plataforma::Boton* AceptarBoton;
    // The selected indexes into records 1 to 9; a list without a selection
    // (a stored index off the list, never chosen) writes -1.
    void EscribeTabla();

private:
    RegistroHipotesisFerrisca* tabla_;
};

}  // namespace ferrisca
