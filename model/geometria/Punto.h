// Points, outlines and lines: the small value types that the model and the
// viewer pass around.
#pragma once

#include <cstdint>

class TNudo;
class TPUNTODEVISTA;

// A 3-D point or vector; all arithmetic in double precision.
class TPunto {
public:
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    TPunto() = default;
    TPunto(float x, float y, float z) : X(x), Y(y), Z(z) {}
    TPunto(const TPunto&) = default;
    TPunto& operator=(const TPunto&) = default;

    // This point set to the node's X, Y, Z (defined with the model).
    TPunto& AsignaNudo(const TNudo& n);

    TPunto operator-(const TPunto& b) const { return Con(X - b.X, Y - b.Y, Z - b.Z); }
    TPunto operator-() const { return Con(-X, -Y, -Z); }
    TPunto& operator+=(const TPunto& b) { X += b.X; Y += b.Y; Z += b.Z; return *this; }
    TPunto& operator-=(const TPunto& b) { X -= b.X; Y -= b.Y; Z -= b.Z; return *this; }
    TPunto& operator/=(float d) { X /= d; Y /= d; Z /= d; return *this; }

    // |P| = sqrt(X² + Y² + Z²)
    double Modulo() const;
    // This point set to b − a.
    TPunto& VectorEntre(const TPunto& a, const TPunto& b);
    // This point set to (a + b) / 2.
    TPunto& PuntoMedio(const TPunto& a, const TPunto& b);
    // Unit vector in place; a null vector stays as it is.
    TPunto& Normaliza();

    // A point from three doubles, without the single-precision constructor's rounding.
    static TPunto Con(double x, double y, double z)
    {
        TPunto p;
        p.X = x;
        p.Y = y;
        p.Z = z;
        return p;
    }
};

// The outline of an element as it was last drawn.
class TCuadrilatero {
public:
    TPunto Auxiliar;          // receives a projected vertex
    std::uint8_t Tipo = 0;    // 0 screen positions, 1 a segment (vertices 1, 2), other: four model points
    std::uint8_t Dibujado = 0;  // 1 when filled by the last drawing
    TPunto Vertices[5];

    TCuadrilatero() = default;
    TCuadrilatero(const TCuadrilatero&) = default;
    // Copies the kind, the flag and the vertices; the scratch point stays.
    TCuadrilatero& operator=(const TCuadrilatero& o);

    // Vertex i (0..4) projected for the view into Auxiliar; returns a copy of it
    // (defined with the model, which owns the view).
    TPunto ProyectaVertice(int i, const TPUNTODEVISTA& vista);
};

// Free graphic entities that a structure may carry besides its elements.
class TEntidadGrafica {
public:
    virtual ~TEntidadGrafica() = default;
    virtual void Asigna(const TEntidadGrafica& otra) = 0;
};

// A straight line between two model points.
class TLinea : public TEntidadGrafica {
public:
    TPunto Inicio;
    TPunto Fin;

    void Asigna(const TEntidadGrafica& otra) override;
};

// The entity that the viewer last highlighted.
class TEntidadAnterior {
public:
    std::uint8_t Marcada = 0;  // 1 when the record describes an entity
    std::uint8_t Tipo = 0;     // 1 node, 2 bar, 3 node load, 4 bar load
    int Numero = -1;
    int Hipotesis = -1;
    int Indice = -1;
    TCuadrilatero Contorno;
};

// The calculation date of a structure.
struct TFechaCalculo {
    int FECHADIA = 0;
    int FECHAMES = 0;
    int FECHAANO = 0;

    // Days since 30 Dec 1899: the stored date at 00:00, or now when the year
    // is below 1900 or the date is not valid.
    double DaFechaHora() const;
};
