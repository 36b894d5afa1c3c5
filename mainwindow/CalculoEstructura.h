// The engine runs of the main window: "Calcular" and "Validación de Datos".
// The engine always works on a copy written beside the user's structure
// file; the user's file, its results and listings change only after the
// engine ended well and left every expected output, so a failed or refused
// run leaves them byte for byte as they were.
#pragma once

#include "mainwindow/EjecutaPrograma.h"
#include "model/ResumenCalculo.h"
#include "platform/base/FicherosMotor.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class VentanaEstructura;
class FicherosEstructura;
class TTodasLasTablas;
class TTodosLosMateriales;
class TTodaLaEstructura;

using plataforma::kFicheroErroresMotor;
using plataforma::kFicheroErroresTradpor;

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

// The copy the engine calculates, beside the user's file `fichero`: hidden,
// named after it and after this window's process (".nave~calculo-4242.kse").
std::string FicheroCopiaCalculo(const std::string& fichero);
// Removes the copies beside `fichero` (and what the engine wrote beside them)
// that windows killed during a calculation left: those whose process is gone.
// Returns how many.
int BorraCopiasAbandonadas(const std::string& fichero);

// What the engine reported of a failed run, as it worded it: the text it
// added to FERRISCA.ERR in the program folder of the folder layout or in its
// own folder during the run, without the date lines. Built before the run
// (it notes where each log ends), read after it; empty when it wrote nothing.
class InformeMotor {
public:
    explicit InformeMotor(const std::string& programa);
    std::string Texto() const;

private:
    std::vector<std::pair<std::string, std::uintmax_t>> logs_;
};

// "Calcular": grids into the structure, model checks, the engine on a copy,
// the calculated structure back with the loads, load cases, combinations,
// views and climatic data as the user entered them, saved, its results and
// listings beside it, and opened again with its results. True when the
// structure came back calculated.
bool CalculaEstructura(VentanaEstructura& ventana, FicherosEstructura& ficheros, const EntornoCalculo& entorno = {});

// A file just opened, through the engine's data check before anything of it
// changes (the checks that need the section tables or the whole model: a load
// on a load case that is not there, a size missing from its table): what the
// engine would refuse to calculate is listed, the structure stays open to be
// mended. False when the engine refused it; true when it passed or there is
// no engine to ask.
bool CompruebaAlAbrir(VentanaEstructura& ventana, const std::string& fichero, bool espacial,
                      const EntornoCalculo& entorno = {});

// "Validación de Datos": the engine's data check on a copy; its findings
// shown. True when the engine ran to its end.
bool ValidaEstructura(VentanaEstructura& ventana, FicherosEstructura& ficheros, const EntornoCalculo& entorno = {});
