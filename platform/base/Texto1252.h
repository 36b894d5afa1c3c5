// Code page 1252 text: one byte, one character, as the files hold it.
#pragma once

#include <string>
#include <string_view>

namespace plataforma {

// UTF-8 of a code page 1252 text (for the terminal and for Qt-free logs).
std::string AUtf8(std::string_view cp1252);
// Code page 1252 of a UTF-8 text; characters outside the code page become '?'.
std::string DeUtf8(std::string_view utf8);
// The Unicode code point of one code page 1252 byte (the five unassigned bytes map to themselves).
char32_t CodigoUnicode(unsigned char c);

// Upper and lower case with the code page's own letters (á↔Á, ñ↔Ñ, š↔Š, ÿ↔Ÿ …).
char Mayuscula(char c);
char Minuscula(char c);
std::string AMayusculas(std::string_view s);
std::string AMinusculas(std::string_view s);
// Comparison without regard to case: <0, 0 or >0.
int ComparaSinCaso(std::string_view a, std::string_view b);
inline bool IgualSinCaso(std::string_view a, std::string_view b) { return ComparaSinCaso(a, b) == 0; }

}  // namespace plataforma
