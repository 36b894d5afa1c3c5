// The code loads merged into the user's structure file: the bar loads of an
// earlier run (PROCEDENCIA 3) go, the new ones come, and the user's own loads,
// the hall data, the purlin values and C9 are the only records touched; every
// other byte stays as it was. The file is replaced in one step.
#pragma once

#include "engine/loads/building/CeldasNave.h"
#include "engine/trabajo/RegistrosTrabajo.h"

#include <array>
#include <string>
#include <vector>

namespace motor::FusionKSE {

// A roof bar the hall's purlins brace: the out-of-plane β it takes (given in
// the file, so the program's own choice is cleared) and its lateral-torsional
// length (m).
struct BarraArriostrada {
    int barra = 0;
    double PEY = 1;
    float VUELCO = 0;
    bool soloVuelco = false;  // a column: its lateral-torsional length alone
};

struct Cambios {
    std::vector<RegistroCargaBarra> generadas;  // all PROCEDENCIA 3
    CeldasNave::Celdas celdas;                  // hall data as accepted
    float pesoCubierta = 0;                     // t/m²
    DatosCorreas correas;                       // purlin values as confirmed
    std::vector<BarraArriostrada> arriostradas;
};

// The file's load cases of the generated loads, by the generator's numbers
// (CANTE2::kPermanente … kMantenimiento): cases 1 to 4 keep their numbers and
// are made when the file lacks them; the wind along the ridge, maintenance
// and the opposite wind are found by their names, or new after the file's
// last case (never below 5), in that order. Made cases take the code's
// category and their load-duration class (DB SE-M: snow short-term below
// 1000 m of altitude and medium-term from there, wind and maintenance
// short-term); `nuevo` tells which the merge adds.
inline constexpr char kNombreViento90A[] = "Viento 90º A", kNombreViento90B[] = "Viento 90º B",
                      kNombreVientoOpuesto[] = "Viento transversal opuesto", kNombreMantenimiento[] = "Mantenimiento";
struct CasoFichero {
    int numero = 0;
    bool nuevo = false;
};
struct HipotesisNave {
    std::array<CasoFichero, 9> caso{};  // [1..8]
    int Numero(int generada) const { return generada >= 1 && generada <= 8 ? caso[static_cast<size_t>(generada)].numero : generada; }
};
HipotesisNave HipotesisGeneradas(const std::string& original);

// The file's text with the changes: bar loads sorted by load case, bar and
// load type where the first load stood (after the last bar when there was
// none), the user's loads as they were written; the generated loads in the
// file's cases (HipotesisGeneradas), a case made for them where missing; the
// combinations of the file's load cases by their categories
// (norma::CombinacionesNave: the hall's rows, then the general rule's others,
// the EA-95 factors in calculation mode 0; a case with generated loads as the
// hall's action, the snow at the hall's altitude) that the
// file lacks added after its own, in both kinds (COMBINACIONHIPOTESIS and
// COMBINACIONSEGUNDOORDEN, which the engine reads in the code modes); the
// hall records replaced in place (added at the end when missing), the main
// program's climatic actions saying the same as the hall data (after them when missing); C9 set to
// "SI" in VARIABLE; the braced bars' PEY and VUELCO replaced (added before
// their FIN when missing) and their ELIGEPANDEOY taken off.
std::string Fusiona(const std::string& original, const Cambios& cambios);

// The hall data of a file whose code loads came from the main program's road
// (its climatic actions filled, DATOS DE LA NAVE without a wind zone): those
// actions into the cells and the roof weight, the cells they do not hold left
// as they were. False, nothing changed, when the file has no such actions.
bool CeldasDeAcciones(const std::string& ruta, CeldasNave::Celdas& c, float& pesoCubierta);

// Reads the file at `ruta`, merges and replaces it (written beside it, renamed
// over it); the load cases it used.
HipotesisNave GrabaFusion(const std::string& ruta, const Cambios& cambios);

}  // namespace motor::FusionKSE
