// Points, outlines and lines.
#include "model/Punto.h"

#include <cmath>
#include <stdexcept>

#include "model/Clases.h"
#include "model/Geometria.h"
#include "platform/base/FechaHora.h"

// ---------------------------------------------------------------- TPunto

TPunto& TPunto::AsignaNudo(const TNudo& n)
{
    X = n.X;
    Y = n.Y;
    Z = n.Z;
    return *this;
}

// Euclidean length: (3, 4, 0) gives 5. Normaliza divides by this value.
double TPunto::Modulo() const { return std::sqrt(X * X + Y * Y + Z * Z); }

TPunto& TPunto::VectorEntre(const TPunto& a, const TPunto& b)
{
    // Each component reads only its own counterpart in a and b, so either argument may be this
    // same point.
    X = b.X - a.X;
    Y = b.Y - a.Y;
    Z = b.Z - a.Z;
    return *this;
}

TPunto& TPunto::PuntoMedio(const TPunto& a, const TPunto& b)
{
    X = (a.X + b.X) * 0.5;
    Y = (a.Y + b.Y) * 0.5;
    Z = (a.Z + b.Z) * 0.5;
    return *this;
}

TPunto& TPunto::Normaliza()
{
    // The length is taken once, before X changes; recomputing it between divisions would skew Y
    // and Z. A zero vector has no direction and stays as it is, which also avoids dividing by
    // zero.
    const double m = Modulo();
    if (m != 0.0) {
        X /= m;
        Y /= m;
        Z /= m;
    }
    return *this;
}

// ---------------------------------------------------------------- TCuadrilatero

TCuadrilatero& TCuadrilatero::operator=(const TCuadrilatero& o)
{
    // Copies the type, the drawn mark and the five vertices; Auxiliar is left out, since
    // ProyectaVertice rewrites it on each call.
    if (this != &o) {
        Tipo = o.Tipo;
        Dibujado = o.Dibujado;
        for (int i = 0; i < 5; ++i) Vertices[i] = o.Vertices[i];
    }
    return *this;
}

TPunto TCuadrilatero::ProyectaVertice(int i, const TPUNTODEVISTA& vista)
{
    // Valid indices are 0 to 4; the check comes first, so a bad index leaves Auxiliar untouched.
    if (i < 0 || i > 4) throw std::out_of_range("Indice fuera de rango");
    ProyectaPunto(Vertices[i], Auxiliar, vista);
    return Auxiliar;
}

// ---------------------------------------------------------------- TLinea

void TLinea::Asigna(const TEntidadGrafica& otra)
{
    // An entity that is not a TLinea leaves both ends unchanged, without an error.
    if (const auto* l = dynamic_cast<const TLinea*>(&otra)) {
        Inicio = l->Inicio;
        Fin = l->Fin;
    }
}

// ---------------------------------------------------------------- TFechaCalculo

double TFechaCalculo::DaFechaHora() const
{
    // The current moment is the result whenever FECHAANO is below 1900, so an unset year of 0
    // gives now.
    plataforma::FechaHora fecha = plataforma::Ahora();
    if (FECHAANO >= 1900) plataforma::CodificaFecha(FECHAANO, FECHAMES, FECHADIA, fecha);
    return fecha;
}
