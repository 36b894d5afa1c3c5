/*
 * Gives the node drawings their plane geometry, their number texts and a checked way out to the
 * entity writer. Points are worked out by the geometry routines and then handed to the drawing
 * wrappers, which refuse a point that is not finite by raising EErrorDibujoNudos. The line
 * wrappers, except the plain one, first drop lines that are too short. No state is kept here: the
 * output object and the layers come in with each call.
 */
#include "drawings/nodes/GeometriaNudos.h"

#include "model/geometria/EscritorDXF.h"

#include <charconv>
#include <cmath>

namespace DetallesNudos {

int EsImpar(int a) { return a % 2 == 1 ? 1 : 0; }

int TruncaEntero(float x) { return static_cast<int>(std::trunc(x)); }

// Floor, not truncation, so the result is not negative: −0.25 gives 0.75.
float ParteDecimal(float x) { return x - std::floor(x); }

// The remainder keeps the sign of a: RestoReal(−90, 360) is −90. Callers that want an angle from 0
// up add a full turn first; b must not be zero.
float RestoReal(float a, float b) {
    const double A = a, B = b;
    return static_cast<float>(A - B * std::trunc(A / B));
}

// The Z of both points is dropped and the result lies at Z = 0.
TPunto PuntoMedio(TPunto P, TPunto Q) { return TPunto::Con((P.X + Q.X) * 0.5, (P.Y + Q.Y) * 0.5, 0); }

TPunto PuntoPolarNudo(TPunto P, float angulo, float distancia) { return PuntoPolarEsquema(P, angulo, distancia); }

int PuntoMenor(TPunto P, TPunto Q) { return P.X < Q.X || (P.X == Q.X && P.Y < Q.Y) ? 1 : 0; }

// Intersection of two lines by Cramer's rule: c = dy·X − dx·Y for each line.
int CorteSegmentos(TPunto& R, TPunto P1, TPunto P2, TPunto P3, TPunto P4) {
    const float dx1 = static_cast<float>(P1.X - P2.X), dy1 = static_cast<float>(P1.Y - P2.Y);
    const float dx2 = static_cast<float>(P3.X - P4.X), dy2 = static_cast<float>(P3.Y - P4.Y);
    const float c1 = dy1 * static_cast<float>(P1.X) - dx1 * static_cast<float>(P1.Y);
    const float c2 = dy2 * static_cast<float>(P3.X) - dx2 * static_cast<float>(P3.Y);
    const float det = dx1 * dy2 - dy1 * dx2;
    // Parallel lines, or a segment whose ends coincide, leave R as the caller had it.
    if (std::fabs(det) <= 1e-15f) return 0;
    // R is written before the segment tests, so a caller gets the meeting point of the lines even
    // when the result is 0.
    R.X = (c2 * dx1 - c1 * dx2) / det;
    R.Y = (dy1 * c2 - dy2 * c1) / det;
    if (!(DistanciaPuntos(P1, R) <= DistanciaPuntos(P1, P2))) return 0;
    // Distance alone would accept a point behind P1: from (0,0) to (10,0), R = (−3,0) is only 3
    // away, but its direction is 180 and not 0 degrees. The tolerance is 0.01 degrees.
    if (!(std::fabs(AnguloSegmento(P1, R) - AnguloSegmento(P1, P2)) < 0.01f)) return 0;
    if (!(DistanciaPuntos(P3, R) <= DistanciaPuntos(P3, P4))) return 0;
    if (!(std::fabs(AnguloSegmento(P3, R) - AnguloSegmento(P3, P4)) < 0.01f)) return 0;
    return 1;
}

std::string FormateaReal(float x, int ancho, int decimales) {
    char b[96];
    const auto r = std::to_chars(b, b + sizeof b, static_cast<double>(x), std::chars_format::fixed, decimales);
    // If the number does not fit the buffer the text becomes empty and is then only padded with
    // blanks, which NumeroTexto turns into an empty string.
    std::string t(b, r.ec == std::errc() ? r.ptr : b);
    // The width is a minimum: 3.5 with 9 and 3 gives "3.500" after four blanks, and a longer
    // number is not cut.
    if (static_cast<int>(t.size()) < ancho) t.insert(0, static_cast<size_t>(ancho) - t.size(), ' ');
    return t;
}

std::string NumeroTexto(float x, int ancho, int decimales) {
    std::string t = FormateaReal(x, ancho, decimales);
    const size_t i = t.find_first_not_of(' ');
    return i == std::string::npos ? std::string() : t.substr(i);
}

// Variable-section ends: a bar tapered along its length (only end 2 marked)
// is narrower at end 1 and wider at end 2; a bar marked at both ends is
// widened at both.
void DesplazamientoExtremo(int extremo, const RegistroBarraNudo& r, float& along, float& across) {
    const float Hd = r.CantoTotal;
    float s = 0;
    // With a total depth of 0.5 the shift is 0.1. Only end 2 marked gives −0.1 at end 1 and +0.1
    // at end 2; both marked give +0.1 at each; only end 1 marked leaves end 2 at 0.
    if (r.TIREF[1] == 3 || r.TIREF[2] == 3) {
        if (r.TIREF[1] == 3 && extremo == 1) s = 0.2f * Hd;
        if (r.TIREF[2] == 3 && r.TIREF[1] != 3 && extremo == 1) s = -0.2f * Hd;
        if (r.TIREF[2] == 3 && extremo == 2) s = 0.2f * Hd;
    }
    along = 0;
    across = s;
}

namespace {

// The drawing never writes a number that is not finite: such a point comes
// from a degenerate construction and would corrupt the file.
void Comprueba(TPunto P) {
    if (!std::isfinite(P.X) || !std::isfinite(P.Y))
        throw EErrorDibujoNudos("El dibujo de nudos ha calculado un punto no válido.");
}

}  // namespace

std::string CapaONula(const std::string& capa) { return capa.empty() ? "0" : capa; }

void DibujaLineaNudo(SalidaNudos& s, TPunto P, TPunto Q) {
    Comprueba(P);
    Comprueba(Q);
    s.Linea(Q, P);
}

void DibujaLineaMinima(SalidaNudos& s, int dibuja, TPunto P, TPunto Q) {
    if (DistanciaPuntos(Q, P) >= 0.001 && dibuja == 1) DibujaLineaNudo(s, P, Q);
}

void DibujaLineaCapa(SalidaNudos& s, const std::string& capa, TPunto P, TPunto Q) {
    if (!(DistanciaPuntos(Q, P) >= 0.0001)) return;
    Comprueba(P);
    Comprueba(Q);
    s.LineaCapa(Q, P, CapaONula(capa));
}

void DibujaLineaCapaNudo(SalidaNudos& s, const CapasNudos& capas, TPunto P, TPunto Q) {
    if (!(DistanciaPuntos(Q, P) >= 1e-10)) return;
    Comprueba(P);
    Comprueba(Q);
    s.LineaCapa(Q, P, CapaONula(capas.CapaRayado));
}

void DibujaCirculoNudo(SalidaNudos& s, float radio, TPunto centro) {
    Comprueba(centro);
    s.Circulo(centro, radio);
}

void DibujaPuntoNudo(SalidaNudos& s, TPunto P) {
    Comprueba(P);
    s.Punto(P);
}

void EscribeTextoCentradoNudo(SalidaNudos& s, const std::string& texto, const CapasNudos& capas, float angulo, TPunto P) {
    Comprueba(P);
    s.TextoCentrado(P, angulo, texto, capas.CapaTextoDibujo);
}

void EscribeTextoNudo(SalidaNudos& s, const std::string& texto, const CapasNudos& capas, float angulo, TPunto P) {
    Comprueba(P);
    s.Texto(P, angulo, texto, CapaONula(capas.CapaTextoDibujo));
}

void DibujaArcoNudo(SalidaNudos& s, TPunto A, TPunto B, TPunto C) {
    Comprueba(A);
    Comprueba(B);
    Comprueba(C);
    // A turn is added before the remainder because RestoReal keeps the sign: −90 becomes 270.
    const float inicio = RestoReal(AnguloSegmento(C, B) + 360, 360);
    float fin = RestoReal(AnguloSegmento(C, A) + 360, 360);
    // The end angle must not be below the start: from 270 to 0 becomes 270 to 360, a quarter arc.
    if (inicio > fin) fin += 360;
    s.Arco(C, static_cast<float>(DistanciaPuntos(C, B)), inicio, fin);
}

}  // namespace DetallesNudos
