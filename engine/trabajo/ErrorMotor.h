// The engine's one failure: what a routine hands to the fatal report
// (program or stage text, routine label, error code, step, bar). Work-file
// routines throw it; the engine's entry point reports it and exits non-zero.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace motor {

// Error codes in the engine's own numbering of run-time failures.
enum class CodigoError : int16_t {
    Desbordamiento = 6,         // a number does not fit its field
    SinMemoria = 7,             // an allocation failed
    FueraDeRango = 9,           // an index outside its table
    FicheroNoAbierto = 23,      // a record routine got no open file
    FicheroNoExiste = 53,
    DiscoLleno = 61,
    LecturaTrasElFinal = 62,
    RegistroErroneo = 63,       // a record number below 1
    FicheroBloqueado = 70,
    ErrorAcceso = 75,
    RutaNoEncontrada = 76,
};

class ErrorMotor : public std::exception {
public:
    ErrorMotor(std::string modulo, int16_t numero, int32_t linea = 0, int32_t barra = -1,
               std::string programa = {});
    ErrorMotor(std::string modulo, CodigoError codigo, int32_t linea = 0, int32_t barra = -1,
               std::string programa = {})
        : ErrorMotor(std::move(modulo), static_cast<int16_t>(codigo), linea, barra, std::move(programa)) {}

    // The report text, code page 1252: "Módulo Leebarra . Error : 53 (Fichero no existe). Barra : 7";
    // with a cause, the cause first and that in brackets.
    const char* what() const noexcept override { return texto_.c_str(); }
    bool Es(CodigoError c) const { return numero == static_cast<int16_t>(c); }
    // The same failure with the cause of `x` (a routine that reports it under its own label keeps it).
    ErrorMotor&& ConCausaDe(const ErrorMotor& x) &&;

    std::string programa;  // program or stage text, empty for most routines
    std::string modulo;    // label of the failing routine
    int16_t numero;        // error code
    int32_t linea;         // step number, 0 for none
    int32_t barra;         // bar or record being processed, -1 for none
    // What the user can mend, in a sentence that names the file, why and
    // what to do (a full disk, a name a folder holds); empty for most failures.
    std::string causa;

private:
    friend ErrorMotor FalloEnRuta(std::string modulo, const std::string& ruta, int errnum, bool escribiendo);
    void Compone();
    std::string texto_;
};

// The engine's code of a failed system call (errno) while opening or creating a file.
CodigoError CodigoDeSistema(int errnum, bool creando);

// A failed system call on the file `ruta` (as the file system spells it):
// the engine's code with the cause "No se ha podido grabar el fichero …: el
// disco está lleno. Libere espacio en la carpeta … y vuelva a calcular."
ErrorMotor FalloEnRuta(std::string modulo, const std::string& ruta, int errnum, bool escribiendo);

}  // namespace motor
