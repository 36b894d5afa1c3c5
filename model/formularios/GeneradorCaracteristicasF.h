// The section-properties generator "Generador de Características Mecánicas":
// the user types a section's dimensions (mm) on one of four pages and
// "Aceptar" computes what a row of a section table needs.
#pragma once

#include "model/CaracteristicasSeccion.h"
#include "platform/ui/Formulario.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <string>

class TGeneradorCaracteristicasMecanicasFormulario : public plataforma::Formulario {
public:
    explicit TGeneradorCaracteristicasMecanicasFormulario(QWidget* propietario = nullptr);

    std::string DescripcionGenerada;
    CaracteristicasSeccion Resultado;

    QLineEdit* DescripcionEdit;
    QTabWidget* PageControl1;
    QLineEdit *AnchoRectangular, *CantoRectangular;
    QLineEdit* DiametroCircular;
    QLineEdit *AlaT, *CantoT, *EspesorAlaT, *EspesorAlmaT;
    QLineEdit *AlaDobleT, *CantoDobleT, *EspedorAlaDobleT, *EspesorAlmaDobleT;
    plataforma::Boton *AceptarBoton, *CancelarBoton;

    // "Aceptar": computes by the page in front; the form closes with OK only
    // when the dimensions make a section, else it says so and stays open.
    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;
};

// Opens the generator modally; on "Aceptar" the description and the values go
// to the caller's places and the result is 1, otherwise 0 and nothing is written.
int CalculaCaracteristicasMecanicas(std::string& descripcion, CaracteristicasSeccion& valores,
                                    QWidget* propietario = nullptr);
