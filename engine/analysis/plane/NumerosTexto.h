// The plain decimal text of the work files (TextoFichero) made without
// temporaries, and the value a number has once written that way and read back
// (LeeNumero), obtained without building and scanning the text. The analysis
// prints millions of numbers and passes node files through text on every
// second-order pass; each routine here gives exactly the bytes or the bits of
// the general routine it stands for.
#pragma once

#include <cstddef>
#include <string>

namespace motor::NumerosTexto {

// TextoFichero(v): "%.7g" of the "C" locale ("0.0125", "-1.5e-05", "1e+07"),
// written at p; returns the end. The text is at most 15 bytes, but up to
// kLargoSencillo bytes from p may be written over.
inline constexpr size_t kLargoSencillo = 24;
char* ImprimeSencillo(char* p, float v);
// The same appended to a text.
void AnadeSencillo(std::string& texto, float v);
// TextoFichero(v) of a double: "%.15g" (at most 23 bytes, up to kLargoDoble written over).
inline constexpr size_t kLargoDoble = 32;
char* ImprimeDoble(char* p, double v);

// Lines of fields as EscritorTexto writes them (commas between fields, CR LF
// at the end of a line, numbers as TextoFichero prints them), built straight
// into one text; EscritorTexto::DeLineas takes it over to be saved.
class Lineas {
public:
    Lineas& Entero(long long v);
    Lineas& Numero(float v);
    Lineas& Numero(double v);
    Lineas& FinLinea();
    void Reserva(size_t bytes);
    std::string Toma() && { return std::move(t_); }

private:
    char* Campo(size_t largo);  // room for a field after its comma
    std::string t_;
    bool enLinea_ = false;
};

// Room for a large text built at once (a work file of millions of numbers),
// on large pages where the system gives them: touching fresh memory a small
// page at a time costs more than printing into it.
void ReservaTexto(std::string& texto, size_t bytes);
// Appends the lines "v\r\n" of each value, as EscritorTexto writes a number a line.
void AnadeLineasSencillos(std::string& texto, const float* v, size_t n);

// LeeNumero(TextoFichero(v)): v rounded to 15 significant digits, as the
// reader takes it back (a value past the range of a double reads as ±infinity,
// infinities and NaN print without digits and read as +0).
double LeidoDoble(double v);
// The same for a single printed with 7 digits and read into a double.
double LeidoSencillo(float v);

}  // namespace motor::NumerosTexto
