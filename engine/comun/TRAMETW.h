// The spatial data checks: TRAMET traces undefined or contradictory data of a
// spatial frame and completes its bars (length, direction cosines, reference
// angle, material, stiffness products) and node file; TRAMET2 clears the
// loads of annulled bars after a clean check.
#pragma once

#include "engine/comun/TRADPORW.h"

namespace motor {

namespace TRAMETW {

// Work values of a spatial bar that the check fills: direction cosines
// (MENOR minus MAYOR over the length), the reference angle (radians) and the
// stiffness products E·A, E·Iz, E·Iy, G·It.
inline double& CosenoX(RegistroBarra& b) { return b.COSENO; }
inline double& CosenoY(RegistroBarra& b) { return b.SENO; }
inline double& CosenoZ(RegistroBarra& b) { return b.TRABAJO44; }
inline float& AnguloGiro(RegistroBarra& b) { return b.TRABAJO98; }
inline float& RigidezAxil(RegistroBarra& b) { return b.AREA; }
inline float& RigidezFlexionZ(RegistroBarra& b) { return b.INERCIA; }
inline float& RigidezFlexionY(RegistroBarra& b) { return b.TRABAJO124; }
inline float& RigidezTorsion(RegistroBarra& b) { return b.TRABAJO128; }

// The notice of a check that turned variable sections into constant ones. It
// is no finding: it goes to its own file beside the error file (AVISOSTRAMET).
inline constexpr char kAvisoSeccionConstante[] =
    "Todas las barras de sección variable se han transformado en barras de sección constante.";

// Returns 0 or -1; `siguiente` becomes the program folder followed by
// "TRAMET2", or by "MENU" when it made a finding.
int16_t TRAMET(ContextoTrabajo& c, const TRADPORW::EntornoComprobacion& en, std::string& siguiente);

}  // namespace TRAMETW

namespace TRAMET2W {
int16_t TRAMET2(ContextoTrabajo& c, const TRADPORW::EntornoComprobacion& en, std::string& siguiente);
}  // namespace TRAMET2W

}  // namespace motor
