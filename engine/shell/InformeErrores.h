// The engine's failure report and its small notices: the report is shown (or
// written to the internet message file), appended to FERRISCA.ERR of the
// program folder, and the run ends with a non-zero status. Calculo.log keeps
// the last stage the plane chain started.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "platform/base/FicherosMotor.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace motor {

inline constexpr const auto& kFicheroErrores = plataforma::kFicheroErroresMotor;
inline std::string FicheroCalculoLog() { return std::string(Ficha(FicheroTrabajo::CALCULOLOG).nombre); }

namespace MENU1 {

// Hands a failure to the entry point, which reports it (InformaError) and ends the run.
[[noreturn]] void TerminaConError(const std::string& programa, const std::string& modulo, int16_t numero,
                                  int32_t linea, int32_t barra);

// The report of a failure: the box (or MensajeInternet.txt in internet mode),
// the progress window hidden, the two lines "Fecha=mm-dd-aaaa" and the report
// text appended to FERRISCA.ERR. Never raises: a log that cannot be written is passed over.
void InformaError(const ContextoTrabajo& c, EstadoCalculo& e, const ErrorMotor& x);

// Appends "Fecha=mm-dd-aaaa" and the text to FERRISCA.ERR of the program
// folder; a log that cannot be written is passed over.
void AnotaError(const ContextoTrabajo& c, const std::string& texto);
// Appends the text in double quotes as one line to MensajeInternet.txt of the work folder.
void GrabaMensajeInternet(const ContextoTrabajo& c, const std::string& texto);
// A data error: to MensajeInternet.txt in internet mode, else a box "Dato erróneo"; the caller goes on.
void MuestraDatoErroneo(const ContextoTrabajo& c, const EstadoCalculo& e, std::string texto);
// The same for a stage that has no run state at hand (the analysis, the
// listings): in the mode the run set with FijaModoInternet, so that a
// mechanism found under /INTERNET reaches the message file too.
void MuestraDatoErroneo(const ContextoTrabajo& c, std::string texto);
void FijaModoInternet(bool internet);
// How many data errors this process has shown: a stage that shows one and ends
// the chain refused its solution.
int AvisosDatoErroneo();
// A plain notice in an OK box without title.
void MuestraAviso(const std::string& texto);
// The notice the last import of a structure file left (c.avisoImportacion), if any, shown once.
void MuestraAvisoImportacion(ContextoTrabajo& c);

// "Fecha=" and the date as month, day and year ("03-07-2025").
std::string LineaFecha(int anio, int mes, int dia);

}  // namespace MENU1

namespace CALCULO {
// Rewrites Calculo.log of the program folder with the stage name.
void CalculoLog(const ContextoTrabajo& c, const std::string& etapa);
}  // namespace CALCULO

// Appends lines, each ended by CR LF, to a text file (created when missing); false when it cannot.
bool AnadeLineas(const std::string& fichero, std::initializer_list<std::string> lineas);

}  // namespace motor
