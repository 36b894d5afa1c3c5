// The code loads of an industrial hall for one plane frame: the hall data
// confirmed by the user, the hall's wind values, the purlin design, the purlin
// loads confirmed by the user, the wind pressures bar by bar and the frame
// loads, merged into the user's structure file in place of an earlier run's.
#pragma once

#include "engine/loads/building/CANTE1.h"
#include "engine/loads/building/CeldasNave.h"
#include "engine/loads/building/FusionKSE.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/trabajo/RegistrosTrabajo.h"

#include <string>
#include <vector>

struct RegistroCorreasFerrisca;

namespace motor {

struct ServiciosMotor;

namespace CargasNorma {

// The two forms of the road and the one question. A test scripts them.
class Formularios {
public:
    virtual ~Formularios() = default;
    // The hall data on the record; 1 when the user accepted them (the record then holds them), else 0.
    virtual int Gecaporm(const std::string& fichero, CeldasNave::RegistroCargasNorma& registro) = 0;
    // The purlin loads (kp/m²) shown in the unit system's force unit; the record holds what the user left.
    virtual int PancarFormulario(float factorFuerzas, const std::string& unidad, const std::string& fichero,
                                 DatosCorreas& correas) = 0;
    // The frame spacing when the hall data have none: false when none was given.
    virtual bool PideSeparacion(float& separacion) = 0;
};

// Without a display nothing can be shown: the file's data count as accepted
// and a missing frame spacing cannot be asked for.
class FormulariosSinPantalla : public Formularios {
public:
    int Gecaporm(const std::string&, CeldasNave::RegistroCargasNorma&) override { return 1; }
    int PancarFormulario(float, const std::string&, const std::string&, DatosCorreas&) override { return 1; }
    bool PideSeparacion(float&) override { return false; }
};

// With a person at a display: the forms of FerriscaDLL8 and its question for
// the frame spacing.
class FormulariosFerrisca : public Formularios {
public:
    int Gecaporm(const std::string& fichero, CeldasNave::RegistroCargasNorma& registro) override;
    int PancarFormulario(float factorFuerzas, const std::string& unidad, const std::string& fichero,
                         DatosCorreas& correas) override;
    bool PideSeparacion(float& separacion) override;
};

// The purlin record of the library's form from the engine's purlin data, and
// back (the size row counts from 0 in both).
RegistroCorreasFerrisca RegistroCorreas(const DatosCorreas& d);
void AplicaRegistroCorreas(const RegistroCorreasFerrisca& r, DatosCorreas& d);

// What a run did, for the caller and the summary it prints.
struct Resultado {
    bool cancelado = false;
    CeldasNave::Celdas celdas;
    float pesoCubierta = 0;
    DatosCorreas calculados, confirmados;
    std::vector<RegistroCargaBarra> generadas;
    CANTE1::Dimensiones portico;  // height and width of the frame
    VIENTO::Forma forma = VIENTO::Forma::DosAguas;
    FusionKSE::HipotesisNave hipotesis;  // the file's load cases of the generated loads
    std::vector<FusionKSE::BarraArriostrada> arriostradas;  // roof bars the purlins brace
};

// The road on the frame the context is on, whose work files the import of
// `ruta` wrote. Accepted: the loads merged into `ruta`; cancelled: nothing
// written. Incomplete or wrong data are refused (ErrorArranque) before
// anything is written.
Resultado CargaNorma(ContextoTrabajo& c, const std::string& ruta, int16_t sistemaUnidades, Formularios& f);

// What the road used and made, and the code's values it followed (DB SE-AE:
// qb, ce, cpe, cpi, sk, µ), as printed at its end.
std::string Resumen(const Resultado& r);

// The road of "/carganorma" for the program's entry point: the library's
// forms when a person is at a display, else the file's data as accepted.
void RegistraCargasNorma(ServiciosMotor& servicios);

}  // namespace CargasNorma
}  // namespace motor
