// Plane and space geometry routines of the viewer: intersections of lines,
// of a line with an arc or a plane, nearest points of two lines, point-on-
// segment and point-on-arc tests. The plane routines work on X and Y; angles
// in degrees.
#pragma once

#include "model/geometria/Punto.h"

// Intersection of the lines P1P2 and Q1Q2 in the plane: 1 with salida.X, .Y
// set (.Z untouched); 0 when parallel or, with SoloSegmentos = 1, when the
// point lies outside either segment.
int CalculaInterseccionRectas(TPunto& salida, const TPunto& P1, const TPunto& P2, const TPunto& Q1, const TPunto& Q2,
                              int SoloSegmentos);
// P on the segment AB in 3-D (A itself excluded, B included).
bool CompruebaPuntoEnSegmento(const TPunto& P, const TPunto& A, const TPunto& B);
// P on the segment AB in the plane, within 0.001 in angle and length.
bool CompruebaPuntoEnSegmentoPlano(const TPunto& P, const TPunto& A, const TPunto& B);
// P on the arc of centre C and radius r from 'inicio' to 'fin' (counter-clockwise).
bool CompruebaPuntoEnArco(const TPunto& P, const TPunto& C, float r, float inicio, float fin);
// Intersections of the segment AB (or its line, SoloRecta ≠ 0) with the arc;
// equal start and end angles mean the whole circle. 0 none, 1 only salida1,
// 2 only salida2, 3 both.
int CalculaInterseccionSegmentoArco(TPunto& salida1, TPunto& salida2, const TPunto& A, const TPunto& B,
                                    const TPunto& C, float r, float inicio, float fin, int SoloRecta);
// The line P1P2 meets the plane through Q1, Q2, Q3: 1 with the point; 0 when
// the three are aligned or the line is parallel to the plane.
int CalculaInterseccionRectaPlano(const TPunto& P1, const TPunto& P2, const TPunto& Q1, TPunto& salida,
                                  const TPunto& Q3, const TPunto& Q2);
// The point of the line P1P2 nearest to the line Q1Q2 (their meeting point when
// they meet): 1 with the point, 0 when there is none.
int CalculaPuntoMasCercanoRecta(const TPunto& P1, const TPunto& P2, const TPunto& Q1, TPunto& salida,
                                const TPunto& Q2);
// Distance between the lines P1P2 and Q1Q2 with their nearest points; 1e20
// when the point on P1P2 cannot be found.
float CalculaDistanciaEntreRectas(const TPunto& P1, const TPunto& P2, const TPunto& Q1, const TPunto& Q2,
                                  TPunto& enQ, TPunto& enP);
// B − A and D − C parallel (|cos| ≥ 0.999); false when either is null.
bool CompruebaRectasParalelas(const TPunto& A, const TPunto& B, const TPunto& C, const TPunto& D);
// A unit vector perpendicular to U in the plane of U and the Y axis; false
// (salida untouched) when U is parallel to Y.
bool CalculaPerpendicularEnPlanoY(TPunto& salida, const TPunto& U);
