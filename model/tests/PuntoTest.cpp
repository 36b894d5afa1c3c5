// Points, outlines, lines and the calculation date.
#include <gtest/gtest.h>

#include <cmath>

#include "model/Clases.h"
#include "model/geometria/Punto.h"
#include "platform/base/FechaHora.h"

namespace {

// Checks value types of the model by calling them directly and comparing the results, without
// files or stored settings. Most checks go through this helper, which compares the three
// coordinates within an absolute tolerance, 1e-12 unless the caller gives another. It uses EXPECT,
// so a wrong X does not hide a wrong Y or Z and the test carries on. The date checks do without
// it, since some of their results depend on the clock.
void EsperaPunto(const TPunto& p, double x, double y, double z, double tol = 1e-12)
{
    EXPECT_NEAR(p.X, x, tol);
    EXPECT_NEAR(p.Y, y, tol);
    EXPECT_NEAR(p.Z, z, tol);
}

TEST(TPunto, Aritmetica)
{
    TPunto nulo;
    // A zero vector has no length to divide by; it must stay at zero, and a NaN here would fail
    // the comparison.
    nulo.Normaliza();
    EsperaPunto(nulo, 0, 0, 0);

    TPunto p(3, 0, 4);
    EXPECT_DOUBLE_EQ(p.Modulo(), 5.0);
    p.Normaliza();
    // 3/5 and 4/5 are needed to double precision: a quotient rounded to float would miss 0.6 by
    // about 2e-8, far over 1e-15.
    EsperaPunto(p, 0.6, 0, 0.8, 1e-15);

    TPunto m;
    EsperaPunto(m.PuntoMedio(TPunto(0, 0, 0), TPunto(2, 4, 6)), 1, 2, 3);
    TPunto v;
    EsperaPunto(v.VectorEntre(TPunto(1, 1, 1), TPunto(2, 3, 4)), 1, 2, 3);

    TPunto a(1, 2, 3);
    a += TPunto(1, 1, 1);
    EsperaPunto(a, 2, 3, 4);
    a -= TPunto(2, 2, 2);
    EsperaPunto(a, 0, 1, 2);
    a /= 2.0f;
    EsperaPunto(a, 0, 0.5, 1);
    EsperaPunto(-a, 0, -0.5, -1);
    EsperaPunto(TPunto(5, 5, 5) - TPunto(1, 2, 3), 4, 3, 2);

    // The three-value constructor takes single precision.
    EXPECT_EQ(TPunto(0.1f, 0, 0).X, static_cast<double>(0.1f));

    TNudo n;
    n.X = 1.25;
    n.Y = -2;
    n.Z = 7;
    TPunto q;
    EsperaPunto(q.AsignaNudo(n), 1.25, -2, 7);
}

TEST(TCuadrilatero, CopiaSinElPuntoAuxiliar)
{
    TCuadrilatero origen;
    origen.Auxiliar = TPunto(9, 9, 9);
    origen.Tipo = 2;
    origen.Dibujado = 1;
    for (int i = 0; i < 5; ++i) origen.Vertices[i] = TPunto(static_cast<float>(i), 1, 2);

    TCuadrilatero destino;
    // A value unlike the source's 9, 9, 9, so that copying the auxiliary point would show.
    destino.Auxiliar = TPunto(1, 2, 3);
    destino = origen;
    EXPECT_EQ(destino.Tipo, 2);
    EXPECT_EQ(destino.Dibujado, 1);
    for (int i = 0; i < 5; ++i) EsperaPunto(destino.Vertices[i], i, 1, 2);
    EsperaPunto(destino.Auxiliar, 1, 2, 3);
}

TEST(TCuadrilatero, ProyectaVertice)
{
    TCuadrilatero c;
    c.Vertices[3] = TPunto(2, 3, 1);
    TPUNTODEVISTA vista;
    vista.ROTX = vista.ROTY = vista.ROTZ = 0;
    vista.CABALLERA = false;
    // With no rotation X and Y pass unchanged and the depth 1 becomes 0. The result is also left
    // in Auxiliar, so the call changes the outline.
    const TPunto p = c.ProyectaVertice(3, vista);
    EsperaPunto(p, 2, 3, 0);
    EsperaPunto(c.Auxiliar, 2, 3, 0);
    // Vertices are numbered 0 to 4, so 5 is the first index past the end.
    EXPECT_THROW(c.ProyectaVertice(5, vista), std::out_of_range);
    EXPECT_THROW(c.ProyectaVertice(-1, vista), std::out_of_range);
}

TEST(TEntidadGrafica, LineaYEntidadAnterior)
{
    TLinea a, b;
    a.Inicio = TPunto(1, 2, 3);
    a.Fin = TPunto(4, 5, 6);
    TEntidadGrafica& destino = b;
    // Called through the base type, the copy must still carry the ends, which belong to the line.
    destino.Asigna(a);
    EsperaPunto(b.Inicio, 1, 2, 3);
    EsperaPunto(b.Fin, 4, 5, 6);

    const TEntidadAnterior e;
    EXPECT_EQ(e.Marcada, 0);
    EXPECT_EQ(e.Tipo, 0);
    EXPECT_EQ(e.Numero, -1);
    EXPECT_EQ(e.Hipotesis, -1);
    EXPECT_EQ(e.Indice, -1);
    EXPECT_EQ(e.Contorno.Tipo, 0);
    EXPECT_EQ(e.Contorno.Dibujado, 0);
    for (const TPunto& v : e.Contorno.Vertices) EsperaPunto(v, 0, 0, 0);
}

TEST(TFechaCalculo, DaFechaHora)
{
    // 15 June 2008 is day 39614 counted from 30 December 1899.
    EXPECT_EQ((TFechaCalculo{15, 6, 2008}.DaFechaHora()), 39614.0);

    // No date, an impossible one, or one before 1900: now.
    for (const TFechaCalculo f : {TFechaCalculo{0, 0, 0}, TFechaCalculo{31, 4, 2008}, TFechaCalculo{15, 6, 1899},
                                  TFechaCalculo{1, 13, 2008}}) {
        // Reading the clock on both sides brackets the result, so the check holds however long the
        // call takes.
        const double antes = plataforma::Ahora();
        const double fecha = f.DaFechaHora();
        const double despues = plataforma::Ahora();
        EXPECT_GE(fecha, antes);
        EXPECT_LE(fecha, despues);
    }
}

}  // namespace
