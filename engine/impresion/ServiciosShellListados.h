// The listing modules' names for two services of the engine shell: the DOS
// letter conversion of the listing texts (MENU1) and the engine's number text
// (the print form of TextoTrabajo, plus whole numbers written in full).
#pragma once

#include <cstdint>
#include <string>

namespace ServiciosShellListados {

// The DOS letters still found in listing texts, in place: 130 é, 160 á, 161 í,
// 162 ó, 163 ú, 164 ñ, 165 Ñ, 167 º, 253 ², 191 ¬. The text keeps its length.
void ConvierteAcentosDOS(std::string& texto);

// The engine's number text: a leading blank for 0 and positive values, "-" for
// negative ones, no zero in front of the decimal point, the shortest form with
// up to 7 significant digits for 4-byte reals (1/3 gives " .3333333", 250 " 250",
// 1.5E+07 " 1.5E+07").
std::string TextoNumero(float valor);
std::string TextoNumero(std::int64_t valor);
inline std::string TextoNumero(int valor) { return TextoNumero(static_cast<std::int64_t>(valor)); }
inline std::string TextoNumero(std::int16_t valor) { return TextoNumero(static_cast<std::int64_t>(valor)); }
// A real's whole part (truncated toward zero) as a whole number. The one way a
// listing turns a real into a whole number: a value that no 64-bit whole number
// holds (1e30, NaN) is printed as the real it is (" 1E+30"), never as what a
// conversion past its range leaves (-9223372036854775808).
std::string TextoEntero(double valor);

}  // namespace ServiciosShellListados
