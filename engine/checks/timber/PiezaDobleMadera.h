// Spaced timber columns of two equal pieces joined by packs or gussets
// (EN 1995-1-1 Annex C): connector spacing, effective slenderness per
// combination, its buckling factor, the connector forces and the gusset size.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <array>
#include <string>
#include <vector>

namespace motor::Madera {

// What the spaced column takes of the run and the section.
struct DatosPiezaDoble {
    double L = 0;                // bar length, m
    double area = 0;             // compound area, cm²
    double Iz = 0, Iy = 0;       // compound inertias, cm⁴
    double radioGiroMinimo = 0;  // of one piece, cm
    double ancho = 0;            // the section's Ancho, mm
    double canto = 0;            // the section's Canto, mm
    double fc0k = 0, E005 = 0;   // kp/cm²
    int tma = 2;
    // Per combination: least axial force (t, compression negative) and the
    // largest load-duration class among its load cases (0 when none is given).
    std::vector<float> menorAxil;
    std::vector<int> duracion;
    std::string longitudPacks;   // variable depth: "h0/h1" in mm for the pack length; empty otherwise
};

struct ResultadoPiezaDoble {
    std::vector<double> kc;               // per combination, in place of kc about the spaced axis
    double lambdaZ = 0, lambdaY = 0;      // largest slenderness held for each axis
    double Tmax = 0, Mmax = 0;            // connector force (kp) and moment (kp·cm)
    std::string textoConectores;          // ". Presillas: …" or ". Tacos: …"
    std::string textoFuerzas;             // the gusset forces line, or empty
};

// η of table C.1 by connector (1 packs, 2 gussets), joint (1 glued, 2 nailed,
// 3 bolted) and the largest load-duration class of the combination.
double FactorEta(int conector, int union_, int duracion);

// The spaced column of bar `b`: fixes SEPPRES and the connector fields of the record.
ResultadoPiezaDoble CalculaPiezaDoble(RegistroBarra& b, const DatosPiezaDoble& d);

}  // namespace motor::Madera
