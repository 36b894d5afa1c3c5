// Points, outlines and lines.
#include "model/geometria/Punto.h"

#include <cmath>

#include "platform/base/FechaHora.h"

// ---------------------------------------------------------------- TPunto

double TPunto::Modulo() const { return std::sqrt(X * X + Y * Y + Z * Z); }

// The target may be a or b itself: each coordinate is written after its own pair is read, and no
// other coordinate uses it.
TPunto& TPunto::VectorEntre(const TPunto& a, const TPunto& b)
{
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
    // The length is taken once, before X changes, so that all three divisions share it: (3, 4, 0)
    // gives m = 5 and becomes (0.6, 0.8, 0).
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
    if (this != &o) {
        Tipo = o.Tipo;
        Dibujado = o.Dibujado;
        for (int i = 0; i < 5; ++i) Vertices[i] = o.Vertices[i];
    }
    return *this;
}

// ---------------------------------------------------------------- TLinea

void TLinea::Asigna(const TEntidadGrafica& otra)
{
    // The pointer cast gives null for another kind of entity, so this line then keeps its ends and
    // nothing is thrown.
    if (const auto* l = dynamic_cast<const TLinea*>(&otra)) {
        Inicio = l->Inicio;
        Fin = l->Fin;
    }
}

// ---------------------------------------------------------------- TFechaCalculo

double TFechaCalculo::DaFechaHora() const
{
    // Loaded first as the fallback: the default year 0 skips the encoding and returns the present
    // moment.
    plataforma::FechaHora fecha = plataforma::Ahora();
    if (FECHAANO >= 1900) plataforma::CodificaFecha(FECHAANO, FECHAMES, FECHADIA, fecha);
    return fecha;
}
