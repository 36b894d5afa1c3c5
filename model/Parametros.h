// Text records of the structure files: the field splitter, the key-value
// splitter, the KSE real form and the text-to-number conversions that every
// reader and writer of the model's text files shares.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Splits one text line into numbered fields (field 1 is the first).
class TParametros {
public:
    TParametros() = default;
    ~TParametros() { Campos.clear(); }

    // Replaces the fields by those of the line cut at every separator; returns their number.
    int Separa(const std::string& linea, const std::string& separador);
    // Number of fields now held.
    int Total() const { return static_cast<int>(Campos.size()); }
    // Field i (1-based); the empty text when there is no such field.
    std::string Parametro(int i) const;
    // TextoAReal of field i (0 when absent or not a number).
    float ParametroReal(int i) const;

private:
    std::vector<std::string> Campos;
};

// The key of a key-value line; the line is replaced by the value.
std::string ExtraeClave(std::string& linea);

// The KSE real form of a single-precision value: "0" for zero, else
// "d.ddddddddE±eee" with a point whatever the locale.
std::string RealATexto(float x);

// Leading integer of a text as the C library's atol reads it (0 when none).
int TextoAEntero(const std::string& texto);
// Leading real of a text with "," read as "." (atof prefix rules), rounded to single precision.
float TextoAReal(const std::string& texto);
// True when TextoAEntero of the text is not 0.
bool TextoABooleano(const std::string& texto);
inline int BooleanoAEntero(bool b) { return b ? 1 : 0; }
inline bool EnteroABooleano(int i) { return i != 0; }

// The indent ahead of key lines: three blanks.
const std::string& Sangria();

// The text with its first decimal mark turned into the user's decimal separator.
std::string AjustaSeparadorDecimal(const std::string& texto);
// A number typed by the user (the whole text, user's separator); 0 when it is not one.
float TextoARealLocal(const std::string& texto);

void IntercambiaReales(double& a, double& b);

// The text without the characters up to code 32 at both ends.
std::string Recorta(std::string_view s);
// The C library's reading of a number at the start of a text: blanks skipped,
// an optional sign, digits with an optional fraction and exponent; nothing
// when no digits start it. The point is the only decimal mark.
std::optional<double> PrefijoNumero(std::string_view s);
// A whole number in plain decimal, whatever the locale.
std::string EnteroATexto(long long v);
