// What each record of the KSE structure file needs, one row per key: whether
// the record can do without it (and what an older file that lacks it reads
// as), what kind of value it holds, its code list or the range a structure
// can have. The engine's model import and the structure model read the
// same files through it (CompruebaKSE.h), so they refuse the same damage.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kse {

enum class Forma : std::uint8_t {
    Texto,         // the rest of the line, anything
    Real,          // a number within [minimo, maximo]
    Entero,        // a whole number within [minimo, maximo]
    Codigo,        // a whole number of the list `codigos`
    Articulacion,  // a bar's end releases: plane 0, 1, 2, 3, 5, or spatial 1000 x start + end of 0/1 digits
    Coaccion,      // a node's restraint: digits 0 and 1, at most six
};

enum class Necesidad : std::uint8_t {
    Opcional,          // an older file may lack it: it reads as `defecto`
    Obligatoria,       // refused when missing
    SalvoAlternativa,  // refused when missing unless the record holds its `alternativa` key
};

struct Regla {
    std::string_view clave;
    Forma forma = Forma::Texto;
    Necesidad necesidad = Necesidad::Opcional;
    double minimo = 0, maximo = 0;
    std::span<const int> codigos{};
    std::string_view defecto{};  // what a file without the key reads as
    bool vacio = false;          // a number key whose value may be empty (not given)
    // A text key's codes: whether a value that is not empty is one, and what they are.
    bool (*admite)(std::string_view) = nullptr;
    std::string_view admitidos{};
};

struct DescripcionRegistro {
    std::string_view palabra;
    std::span<const Regla> claves;
    bool unico = false;           // a file holds it once at most
    bool sinCaso = false;         // its keys are matched whatever their case
    std::string_view alternativa{};  // the key that stands in for the SalvoAlternativa keys
    // The key that numbers the record (NUDO, BARRA, HIPOTESISCARGA): given once
    // each; with `consecutivos`, from 0 without gaps. The main window numbers
    // its nodes and bars as the user does (from 1, with gaps) and the engine,
    // which needs them from 0 without gaps, checks that itself.
    std::string_view numerada{};
    bool consecutivos = false;
    // Keys beyond the table are passed over: the title's, which carry nothing
    // of the structure (files of other programs put their own there).
    bool otrasClaves = false;
};

// Every record a structure file may hold, in writing order.
std::span<const DescripcionRegistro> Registros();
// The record with this keyword (compared whole and with its case); none when unknown.
const DescripcionRegistro* BuscaRegistro(std::string_view palabra);
// What hall data whose TIPOSECCION is not 0 (purlins designed) need beyond
// their record's rules: a text key given, a number key within [minimo, maximo].
std::span<const Regla> ReglasConCorreas();
// The rule of `clave` in the record; none when the record has no such key.
const Regla* BuscaRegla(const DescripcionRegistro& r, std::string_view clave);

// The suite's writers sign what they write (TITULO, PROGRAMA) and always
// write one record after the bars, loads, combinations, footings and hall
// data: a signed file without it was cut short. Files of other programs, and
// those written by hand, carry no such sign and no such promise.
struct Escritor {
    std::string_view programa;  // as TITULO's PROGRAMA says it
    std::string_view ultimo;    // the last record it always writes
};
inline constexpr Escritor kEscritorVentana{"Lignova 2008 Rev.1", "ACCIONESCLIMATICAS"};  // the main window's model
inline constexpr Escritor kEscritorMotor{"Lignova 2003", "VIGACARRIL"};                  // the engine's calculated model
inline constexpr Escritor kEscritores[] = {kEscritorVentana, kEscritorMotor};

// Bounds of what a structure can be.
inline constexpr int kUltimoNudo = 2500;
inline constexpr int kUltimaBarra = 5000;
inline constexpr int kUltimaHipotesis = 40;
inline constexpr double kCoordenadaMaxima = 10000;  // m: a millimetre in single precision up to 10 km
inline constexpr double kDimensionMaxima = 10000;   // mm: ten metres, beyond any real member
inline constexpr double kCargaMaxima = 1e5;         // t, t/m, t·m: no building reaches it
inline constexpr double kAnguloMaximo = 720;        // degrees: two turns either way
inline constexpr double kFactorMaximo = 100;        // combination and partial factors

}  // namespace kse
