// The engine runs of the main window: "Calcular" and "Validación de Datos".
// The engine always works on a copy written beside the user's structure
// file; the user's file, its results and listings change only after the
// engine ended well and left every expected output, so a failed or refused
// run leaves them byte for byte as they were.
#pragma once

#include "mainwindow/EjecutaPrograma.h"

#include <string>

class VentanaEstructura;
class FicherosEstructura;
class TTodasLasTablas;
class TTodosLosMateriales;

inline constexpr char kProgramaCalculo[] = "lignova";
inline constexpr char kFicheroErroresTradpor[] = "ErroresTradpor.txt";

struct EntornoCalculo {
    // Where the engine is looked for; the defaults when empty.
    CarpetasProgramas carpetas;
    // Unit system passed to the engine; -1 takes the one of TRAZEL3.CFG.
    int sistemaUnidades = -1;
    // Tables and materials of the fire check; those of the tables folder when null.
    TTodasLasTablas* tablas = nullptr;
    TTodosLosMateriales* materiales = nullptr;
};

// The engine's list of data errors: the work folder's "ErroresTradpor.txt".
std::string FicheroErroresTradpor();
// Shows that list ("Datos erróneos") when the file exists; true when shown.
bool MuestraErroresCalculo(VentanaEstructura& ventana);

// The copy the engine calculates, beside the user's file `fichero`.
std::string FicheroCopiaCalculo(const std::string& fichero);

// "Calcular": grids into the structure, model checks, the engine on a copy,
// the calculated structure back with the loads, load cases, combinations,
// views and climatic data as the user entered them, saved, its results and
// listings beside it, and opened again with its results. True when the
// structure came back calculated.
bool CalculaEstructura(VentanaEstructura& ventana, FicherosEstructura& ficheros, const EntornoCalculo& entorno = {});

// "Validación de Datos": the engine's data check on a copy; its findings
// shown. True when the engine ran to its end.
bool ValidaEstructura(VentanaEstructura& ventana, FicherosEstructura& ficheros, const EntornoCalculo& entorno = {});
