// The purlin chapter of a plane calculation (stage "IMPRCOR"): the stored
// purlin loads and the check of the stored size, in steel or in timber, and
// the choice of the stage after it (crane runway, scheme drawing or
// measurements). It changes no work file.
#pragma once

#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/shell/Etapas.h"
#include "engine/loads/purlins/CORREAS.h"

#include <string>

namespace motor {

struct ServiciosMotor;

// Registers "IMPRCOR".
void RegistraEtapasCorreas(TablaEtapas& tabla);
// The plane data check of every road with what it builds the bars' series
// from, and the purlins' data, so that a road that checks a frame refuses
// what the purlin stage would refuse after the analysis.
void RegistraComprobacionDatos(ServiciosMotor& s);

namespace IMPRCOW {

// The stage: writes chapter XV into the listing and names the next stage.
std::string IMPRCOR(ContextoTrabajo& c);

// The next stage: "GENCARVC" when the hall has a crane runway (cell 17 "S")
// whose runway record holds a smaller wheel load, else "ESQPORM" when letter
// 15 of ES4 asks for the scheme drawing, else "MEDIPORM".
std::string SiguienteEtapa(const ContextoTrabajo& c, const CORREAS::DatosNave& d,
                           const LISTADOSPORTICO::OpcionesListado& opciones);

// The listing device of the purlin stages: "nul" when CXZ is 2.
std::string DispositivoListado(float cxz, const std::string& dispositivo);

// The heading of the chapter: its numeral "XV - n", the project lines and the title.
void CabeceraCorreas(int& contador);

// What a chapter is written from.
struct DatosCapitulo {
    CORREAS::DatosNave nave;
    DatosCorreas correas;
    RegistroMaterial material;
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    int16_t claseServicio = 0;
    bool fuego = false;
};

// Steel: the stored loads, the line loads, moments, deflection and stress of the stored size.
void ImpresionCorreasAcero(const LISTADOSPORTICO::Etapa& e, const DatosCapitulo& k);
// Timber: loads, the three deflection criteria, the stress indices and the combinations.
void ImpresionCorreasMadera(const LISTADOSPORTICO::Etapa& e, const DatosCapitulo& k);

}  // namespace IMPRCOW
}  // namespace motor
