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

    // The report text, code page 1252: "Módulo Leebarra . Error : 53 (Fichero no existe). Barra : 7".
    const char* what() const noexcept override { return texto_.c_str(); }
    bool Es(CodigoError c) const { return numero == static_cast<int16_t>(c); }

    std::string programa;  // program or stage text, empty for most routines
    std::string modulo;    // label of the failing routine
    int16_t numero;        // error code
    int32_t linea;         // step number, 0 for none
    int32_t barra;         // bar or record being processed, -1 for none

private:
    std::string texto_;
};

// The engine's code of a failed system call (errno) while opening or creating a file.
CodigoError CodigoDeSistema(int errnum, bool creando);

}  // namespace motor
