// The material editor "Editor de materiales": the materials library in a grid,
// one page per kind, on an array of wide rows that its caller prepares and
// reads back. Stresses and moduli are shown in the unit system in force.
#pragma once

#include "model/Materiales.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/Rejilla.h"

#include <QtWidgets/QTabBar>

#include <string>

class TTablaMaterialesFormulario : public plataforma::Formulario {
public:
    // `filas` holds `capacidad` records; rows count from 1 (record 0 is not
    // used), `total` of them in use. The form never writes past the array.
    TTablaMaterialesFormulario(QWidget* propietario, int mascaraTipos, std::string unidad, float factor,
                               TCARACTERISTICASMATERIALANCHO* filas, int total, int capacidad);
    ~TTablaMaterialesFormulario() override;

    float FactorUnidades;
    std::string TextoUnidades;
    TCARACTERISTICASMATERIALANCHO* Filas;
    int TotalFilas;
    int Capacidad;
    int TipoActual = 1;
    int MascaraTipos;

    QTabBar* PageControl1;
    plataforma::Rejilla* MaterialestsGrid;
    plataforma::Boton *AnadirMaterialButton, *BorrarMaterialButton, *AceptarButton, *CancelarButton;

    void RellenaRejilla();
    void LeeRejilla();
    void MuestraTipo();
    void PageControl1Change();
    void AnadirMaterialButtonClick();
    void BorrarMaterialButtonClick();
    // Refuses to close while two rows share a description or a code: the
    // library would keep only the first of them.
    void AceptarButtonClick();

private:
    void GuardaDisposicion();
};

// The main window's "Editar materiales": the editor on a copy of the library;
// on "Aceptar" the library takes the rows back and MATERIAL.DAT is written.
// 1 when accepted and written, else 0 (a failed write is told to the user).
int EditaMateriales(int modo, TTodosLosMateriales& materiales, float factor, const std::string& unidad,
                    QWidget* propietario = nullptr);

// A wide row's description as text (up to its terminator, blanks at the end
// dropped) and back (cut to 63 characters, then blanks to the end of the field,
// as the engine writes these records).
std::string DescripcionAncha(const TCARACTERISTICASMATERIALANCHO& r);
void AsignaDescripcionAncha(TCARACTERISTICASMATERIALANCHO& r, const std::string& texto);
