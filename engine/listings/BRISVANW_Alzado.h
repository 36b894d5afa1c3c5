// The elevation of a plane frame for the outside frame-drawing programs: the
// data files DATOSNUD, DATOS, DATOSPLA and DATOSZAP of the work folder, and
// the program started with the model file and the folder settings.
#pragma once

#include "engine/listings/BRISVANW.h"
#include "engine/trabajo/CatalogoTrabajo.h"

#include <functional>
#include <string>
#include <vector>

namespace motor::BRISVANW {

// A DATOS line in its comma form: "-." and " ." get their 0, blanks trimmed,
// "x" separates, blank runs become one ",", and character 255 a blank again.
std::string LimpiaLinea(std::string texto);

// The four files of the current (plane) frame from its work files.
void EscribeDatosDibujo(ContextoTrabajo& c);

// The three nodes (work-file numbers) of a spatial frame's drawing plane.
struct NudosPlano {
    int a = 0, b = 0, c = 0;
};
struct PuntoDibujo {
    double x = 0, y = 0;
};

// Who answers the node question of a spatial elevation ("Número del último
// nudo :" and three node numbers counted from 1) in place of the library's
// dialog (tests): true when accepted; nullptr gives the dialog back.
void FijaPideNudosPlano(std::function<bool(int ultimo, NudosPlano& nudos)> pregunta);
// The library's node dialog; in batch (nobody at a display) the question is
// refused with a notice. 0 when accepted, −1 otherwise.
int PideNudosPlano(int ultimo, NudosPlano& nudos);

// The drawing coordinates of spatial nodes (x, height y, z) on the plane
// through three of them: a horizontal plane in plan (x, z); any other folded
// about its trace on the height 0 onto the plan. Also each node's distance from
// the plane. False when the three are collinear or not nodes.
bool CoordenadasPlanoDibujo(const std::vector<Punto3>& nudos, const NudosPlano& tres, std::vector<PuntoDibujo>& dibujo,
                            std::vector<double>& distancias);

// The four files of the current spatial frame drawn on the plane through
// three of its nodes; false (with the message, nothing written) when they are collinear.
bool EscribeDatosDibujoEspacial(ContextoTrabajo& c, const NudosPlano& tres);

// Imports the frame's model, writes the four files (a spatial frame on the
// plane of the three nodes the user gives) and runs BRISVANW (else VIZODEDAD)
// of the program folder, waiting for it; a program that is not there is
// reported ("Fichero … no existente") and the routine ends normally. True
// when the program ran; false when nothing was drawn (the dialog cancelled,
// collinear nodes, no program), each said to the user.
bool BrisvanmAlzado(ContextoTrabajo& c);

// The command line of the moment-diagram drawing; nothing is started with it.
std::string MomenDXF(ContextoTrabajo& c);

}  // namespace motor::BRISVANW
