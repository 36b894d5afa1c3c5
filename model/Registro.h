// The settings the system keeps between runs, in the registry store under
// \Software\Ferrisca. Every routine opens its own accessor, does one or two
// value operations and frees it; results are 0 for success and 1 for failure
// (key or value missing, value of another kind, store not writable).
#pragma once

#include <cstdint>
#include <string>

// Kinds of value for GrabaValorRegistro and LeeValorRegistro.
enum class TipoValor : int { Texto = 0, Fecha = 1 };

inline constexpr char ClaveFerrisca[] = "\\Software\\Ferrisca";
inline constexpr char ClaveRizivOZU[] = "\\Software\\Ferrisca\\RizivOZU";

// Low-level routines, on a key path given by the caller.
// Kind Texto stores the text; kind Fecha takes a date-time text
// ("dd/mm/aaaa hh:mm:ss", the time optional) and stores it as a date value
// (an IEEE double of days since 30/12/1899). A date text that cannot be read
// raises std::invalid_argument.
int GrabaValorRegistro(const std::string& clave, const std::string& nombre, const std::string& valor,
                       TipoValor tipo = TipoValor::Texto);
int GrabaEnteroRegistro(const std::string& clave, const std::string& nombre, std::int32_t valor);
// `valor` is emptied first; kind Fecha gives the date as "dd/mm/aaaa" (without the time).
int LeeValorRegistro(const std::string& clave, const std::string& nombre, std::string& valor,
                     TipoValor tipo = TipoValor::Texto);
// `valor` is set to 0 first.
int LeeEnteroRegistro(const std::string& clave, const std::string& nombre, std::int32_t& valor);

// Fixed keys: the root \Software\Ferrisca and its Configuraciones subkey.
std::string ClaveConfiguraciones();
int GrabaCadenaRegistro(const std::string& nombre, const std::string& texto);
int LeeCadenaRegistro(const std::string& nombre, std::string& texto);
int GrabaConfiguracion(const std::string& nombre, const std::string& texto);
int LeeConfiguracion(const std::string& nombre, std::string& texto);
int GrabaValorEnteroConfiguracion(const std::string& nombre, std::int32_t valor);
int LeeValorEnteroConfiguracion(const std::string& nombre, std::int32_t& valor);

// Text settings under Configuraciones\Textos: value `nombre` holds the text,
// value `nombre`Tamano its size as decimal text.
int GrabaConfiguracionTextoRegistro(const std::string& nombre, const std::string& texto, int tamano);
// 1 when the text is missing (`tamano` untouched); otherwise the result of
// reading the size (a missing size gives 1 with `tamano` = 0).
int LeeConfiguracionTextoRegistro(const std::string& nombre, std::string& texto, int& tamano);

// Revision number of the model format and of the shared library.
int DaVersionFerriscaDLL();
