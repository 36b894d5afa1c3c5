// The structure's bars as solid boxes in an ACIS SAT text file (version 7.0),
// for solid modellers: each active bar one body, a box from its first node to
// its second with the bar's width and depth, turned by its beta angle.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "model/geometria/Punto.h"

class TTodaLaEstructura;
class TBarra;

// Corners C0..C3 around the first node, C4..C7 around the second (Ck+4 = Ck
// moved along the bar).
using TEsquinasCaja = std::array<TPunto, 8>;

// Entity number bases of bar j of n bodies: a template reference k resolves to
// base(k) + k, so body j is entity j, its lump n + j, its shell 2n + j and its
// template record k >= 3 entity 3n + 100j + k - 3.
struct TBasesAcis {
    int Cuerpo, Bulto, Cascara, Resto;
};
TBasesAcis BasesIndicesAcis(int n, int j);

// The corners of the bar's box; false (corners untouched) for a bar that is not
// active or lacks a node.
bool EsquinasCajaBarra(TEsquinasCaja& c, TBarra& barra);

// One record line of the box template, every relative reference resolved.
std::string ResuelveRelativos(const std::string& linea, const TBasesAcis& bases);

// The bar's 103 records: record 0 to the body list, 1 to the lump list, 2 to
// the shell list and 3..102 to the rest list (each list cleared first).
void EscribeCajaAcis(const TEsquinasCaja& c, const TBasesAcis& bases, std::vector<std::string>& cuerpos,
                     std::vector<std::string>& bultos, std::vector<std::string>& cascaras,
                     std::vector<std::string>& resto);

// The date of the product line, "ddd mmm dd hh:mm:ss yyyy" in English as the
// format's readers expect it.
std::string FechaAcis(std::time_t instante);

// The whole file as lines (without their ends), dated `instante`.
std::vector<std::string> LineasAcis(const TTodaLaEstructura& estructura, std::time_t instante);

// Writes the file (CR LF lines) through a temporary name; false when it could
// not be written. The name is used as given.
bool ExportaAcis(const std::string& nombre, const TTodaLaEstructura& estructura);
