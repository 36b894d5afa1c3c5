// Numbers as a person reads them: the number masks of the class library
// ("0.00", "#,###", "0.00E+000" ...) and the user's decimal separator.
// File numbers never go through here: they use std::to_chars/from_chars.
#pragma once

#include <string>
#include <string_view>

namespace plataforma {

// The value formatted with the mask, with the given decimal and thousands marks.
// Mask characters: '0' digit always shown, '#' digit shown only when significant,
// '.' decimal point (first one only), ',' anywhere before it turns on thousands
// grouping, "E+000"/"E-000" scientific with at least that many exponent digits
// ("E+" always signs the exponent, "E-" only when negative), '...' or "..." literal
// text, any other character literal. Rounds half away from zero at the value's
// 15 significant digits; "-" in front of a negative value that does not show as
// zero. An empty mask gives the value with 15 significant digits.
std::string FormateaNumero(std::string_view mascara, double valor, char decimal = '.', char miles = ',');

// The same with the user's decimal separator (and '.' or ',' as thousands mark,
// whichever the separator is not): for what a person sees in a form.
std::string FormateaNumeroUsuario(std::string_view mascara, double valor);

// The user's decimal separator: by default that of the environment's LC_NUMERIC
// locale, read at first use ('.' when it cannot be read); one setting per program.
char SeparadorDecimal();
void FijaSeparadorDecimal(char separador);

}  // namespace plataforma
