// The columns of the main window's grids and their fixed pick lists: one
// table per grid, in column order (from 1), and the input patterns.
#pragma once

#include "platform/ui/Rejilla.h"

#include <vector>

namespace columnas {

// Input patterns of the grids (regular expressions for the whole text).
extern const char* const Numero;
extern const char* const Numero2Decimal;
extern const char* const Numero3Decimal;
extern const char* const Entero;
extern const char* const EnteroConSigno;
extern const char* const Entero1a9;
extern const char* const Entero1a20;
extern const char* const Pandeo;
extern const char* const PorcentajeNumero2Decimal;

// Fixed lists (code, text).
const plataforma::ListaCodigos& CoaccionPlana();
const plataforma::ListaCodigos& CoaccionEspacial();
const plataforma::ListaCodigos& ArticulacionPlana();
const plataforma::ListaCodigos& ArticulacionEspacial();
const plataforma::ListaCodigos& ClaseBarra();
const plataforma::ListaCodigos& ModeloSeccion();
const plataforma::ListaCodigos& DuracionHipotesis();
const plataforma::ListaCodigos& CategoriaHipotesis();
const plataforma::ListaCodigos& EjesCarga();
const plataforma::ListaCodigos& TipoCargaBarra();
const plataforma::ListaCodigos& AnulaComprueba();
const plataforma::ListaCodigos& DesplazamientoPlaca();
const plataforma::ListaCodigos& CoincidenciaEjes();
const plataforma::ListaCodigos& CriterioFlecha();
const plataforma::ListaCodigos& DireccionPlana();
const plataforma::ListaCodigos& DireccionEspacial();
// (TIREFI, TIREFD) of each section-model code 0..10.
struct ParRefuerzos {
    int I, D;
};
extern const ParRefuerzos ParesModelo[11];

// The columns of each grid; the lists that depend on data files (section
// tables, materials) are filled later by the main window.
std::vector<plataforma::ColumnaRejilla> Nudos();
std::vector<plataforma::ColumnaRejilla> Barras();
std::vector<plataforma::ColumnaRejilla> Hipotesis();
std::vector<plataforma::ColumnaRejilla> CargasNudos();
std::vector<plataforma::ColumnaRejilla> CargasBarras();
std::vector<plataforma::ColumnaRejilla> Combinaciones();
std::vector<plataforma::ColumnaRejilla> Zapatas();
std::vector<plataforma::ColumnaRejilla> ValoresCalculo();
std::vector<plataforma::ColumnaRejilla> Precios();
std::vector<plataforma::ColumnaRejilla> EsfuerzosTransversales();
std::vector<plataforma::ColumnaRejilla> Flechas();

// Fixed labels of the design-value and price grids (rows 1, 3 and 5 of the
// design values carry the stress unit and are written by the window).
extern const char* const EtiquetasValoresCalculo[9];
extern const char* const EtiquetasPrecios[6];

// Columns shown only for plane (or only for spatial) structures.
enum class Vista { Siempre, Plana, Espacial, Nunca };

}  // namespace columnas
