// "Acciones Climáticas": the two-page wizard in which the user gives the data
// of a hall for the code loads (geometry, snow, wind, maintenance, purlins).
// It edits the structure's climatic record on "Aceptar" only, after checking
// the numbers, and then writes the code's load cases and combinations.
#pragma once

#include "platform/ui/Formulario.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStackedWidget>

#include <string>

class TTodaLaEstructura;
class TUnidades;
class TComboValores;

class TAccionesClimaticasFormulario : public plataforma::Formulario {
    Q_OBJECT
public:
    TAccionesClimaticasFormulario(QWidget* propietario, TTodaLaEstructura& estructura, const TUnidades& unidades,
                                  std::string carpetaTablas);

    QLineEdit *LuzTransversalEdit, *LuzLongitudinalEdit, *AlturaParedEdit, *AlturaCumbreraEdit,
        *PendienteFaldonEdit, *AltitudNieveEdit;
    plataforma::Boton* GenerarDatosGeometriaButton;
    QCheckBox* GenerarHipotesisCheckBox;
    QStackedWidget* PageControl;
    QComboBox *ZonaNievewwDBComboBox, *GradoAsperezawwDBComboBox, *VelocidadVientowwDBComboBox;
    QGroupBox *MantenimientoGroupBox, *HuecosGroupBox, *PorcentajesHuecosGroupBox;
    QButtonGroup *MantenimientoRadioGroup, *HuecosRadioGroup;
    QComboBox *BarloventowwDBComboBox, *SotaventowwDBComboBox, *FrontalwwDBComboBox;
    TComboValores *MaterialwwDBComboBox, *TipoSeccionwwDBComboBox, *PesoMaterialCubiertawwDBComboBox;
    QComboBox *FlechaTotalwwDBComboBox, *FlechaActivawwDBComboBox, *PosicionPorticowwDBComboBox,
        *NumeroVanoswwDBComboBox;
    plataforma::Boton *CancelarButton, *SiguienteButton, *AceptarButton;

    // The maintenance load of each choice, t/m² (DB SE-AE Table 3.1: light roofs 0.4 kN/m², others 1).
    static float CargaMantenimiento(int opcion);

    void FormCreate();
    void Button1Click();
    void SiguienteButtonClick();
    void HuecosRadioGroupClick();
    void GenerarDatosGeometriaButtonClick();
    void PendienteFaldonEditChange();

private:
    TTodaLaEstructura& estructura_;
    const TUnidades& unidades_;
    std::string carpetaTablas_;
    int mantenimientoInicial_ = -1;
};
