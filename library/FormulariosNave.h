// The hall forms of the library: the hall geometry and code-load data
// (TDatosNaveFormulario), the wind-zone map it opens (TMapaFormulario) and
// the purlin loads (TDatosNave2Formulario). Each shows a caller's record and
// writes it back whenever it closes, whichever button closed it. Beside them,
// the engine's small questions: the frame spacing and the elevation's plane.
#pragma once

#include "library/FerriscaDLL8.h"
#include "library/MapaZonas.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/Rejilla.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <string>
#include <vector>

namespace ferrisca {

class TDatosNaveFormulario : public plataforma::Formulario {
public:
    TDatosNaveFormulario(std::string fichero, RegistroNaveFerrisca* registro, int tipoMaterial,
                         QWidget* propietario = nullptr);

    // Grid rows.
    enum Fila : int {
        fMaterial = 1, fSeccion, fFlecha, fPeso, fAltitud, fZona, fAspereza, fZonaNieve, fHuecos, fPosicion,
        NumeroFilas = fPosicion
    };
    plataforma::Rejilla* Rejilla;
    QLineEdit *SeparacionCorreasEdit, *SeparacionPorticosEdit, *NumeroVanosEdit, *AlturaCumbreraEdit,
        *AnguloCubiertaEdit, *AlturaEdit, *LuzPorticoEdit;
    QComboBox* NumeroTirantillasEdit;
    QToolButton* MapaBoton;
    plataforma::Boton *GenerarDatosGeometriaBoton, *ImprimirBoton, *AceptarBoton, *CancelarBoton;

    void RegistroAFormulario();
    void FormularioARegistro();
    void AbreMapa();
    // Ridge, pitch, walls and span from the structure file's roof outline; a
    // file that cannot be read, or a frame without outline, changes nothing.
    void GeneraDatosGeometria();
    // The form on one page of the destination (the printer setting when empty);
    // false when it could not be printed, the user told why.
    bool Imprime(const std::string& destino = "");
    // The map's answer (what its OK gives); for the map button's handler and tests.
    void FijaZona(int zona);

protected:
    void done(int r) override;

private:
    std::string fichero_;
    RegistroNaveFerrisca* registro_;
    // The record as shown and the texts shown for its reals and roof weight:
    // a value whose text the user left as shown keeps its full precision.
    RegistroNaveFerrisca mostrado_{};
    std::vector<QString> textos_;
    int pesoMostrado_ = 0;
};

class TDatosNave2Formulario : public plataforma::Formulario {
public:
    TDatosNave2Formulario(float factor, std::string unidad, std::string fichero, RegistroCorreasFerrisca* registro,
                          QWidget* propietario = nullptr);
    plataforma::Rejilla* Rejilla;
    QLabel* Vista;
    plataforma::Boton *ImprimirBoton, *AceptarBoton, *CancelarBoton;

    void RegistroAFormulario();
    void FormularioARegistro();
    bool Imprime(const std::string& destino = "");

protected:
    void done(int r) override;

private:
    float factor_;
    RegistroCorreasFerrisca* registro_;
    // The record as shown and the texts of its loads: a load left as shown keeps its full precision.
    RegistroCorreasFerrisca mostrado_{};
    std::vector<std::string> textos_;
};

// The frame spacing when the hall data have none: one number, in metres.
class TSeparacionPorticosFormulario : public plataforma::Formulario {
public:
    explicit TSeparacionPorticosFormulario(float separacion, QWidget* propietario = nullptr);
    QLineEdit* SeparacionEdit;
    plataforma::Boton *AceptarBoton, *CancelarBoton;
    // The number typed ("," taken as the point; a text that is not a number is 0).
    float Separacion() const;
};

// The three nodes (counted from 1) that span the drawing plane of a spatial
// elevation. "Aceptar" leaves 999 in Auxgeneral: the caller reads the fields then.
class TPideNudosPlanoFormulario : public plataforma::Formulario {
public:
    TPideNudosPlanoFormulario(int ultimo, const int (&nudos)[3], QWidget* propietario = nullptr);
    QSpinBox* Nudo1Edit;
    QSpinBox* Nudo2Edit;
    QSpinBox* Nudo3Edit;
    plataforma::Boton *AceptarBoton, *CancelarBoton;
    int Auxgeneral = 0;
};

}  // namespace ferrisca
