// What the results drawing window shows besides the viewer's picture: the
// results file of a structure, the scale steps of each view, the load-case
// step, the force component of each item, and the texts of the floating
// information window for a node or a bar under the cursor.
#pragma once

#include <string>

class TBarra;
class TNudo;
class TTodaLaEstructura;

namespace Trazel3 {

// The views of the "Opción" group.
enum Opcion : int {
    FlechaTotal = 0, FlechaActiva = 1, Esfuerzos = 2, Tensiones = 3, Pandeo = 4, Dinamico = 5, Envolventes = 6,
};

// The results file of a structure file: its extension (of the last path
// component, any case) ".KSE" changed to ".RFI", or ".RFI" appended when it
// has another; nothing else of the path changes.
std::string DaNombreFicheroResultados(const std::string& estructura);

// The representation factors of the viewer that "+" and "-" change.
struct Factores {
    float Deformacion = 1;
    float Tension = 1;
    float Esfuerzo = 0.02f;
};
// "+" doubles the option's factor when it is not above 100000; "-" halves it
// when it is at least 0.0005 (forces), 0.005 (stresses) or 1 (shapes).
// An option outside 0 to 6 changes nothing. True when a factor changed.
bool Aumenta(int opcion, Factores& f);
bool Disminuye(int opcion, Factores& f);

// The next load case, from 10 back to 1.
int SiguienteHipotesis(int h);
// The viewer's force component of an item of the force group.
int ComponenteEsfuerzo(int item, bool espacial);

// The force unit and factor of the unit system (1: kN and 10; else t. and 1).
struct UnidadFuerza {
    std::string Texto = " t.";
    float Factor = 1;
    static UnidadFuerza De(int sistemaUnidades);
};

// Hint texts; lines separated by "\n", a bar block begins with two.
// A section index outside 0 to 20 ends the text where it stands.
std::string TextoAyudaDeformada(const TNudo* nudo, bool cercaDelNudo, const TBarra* barra, int tramo, int hipotesis,
                                int tipo, bool espacial);
std::string TextoAyudaEsfuerzos(const TTodaLaEstructura& e, const TBarra* barra, int tramo, int combinacion,
                                int componente, const UnidadFuerza& u);
std::string TextoAyudaTensiones(const TBarra* barra, int tramo);
std::string TextoAyudaModo(const TNudo* nudo, int combinacion, bool dinamico);
std::string TextoAyudaEnvolventes(const TTodaLaEstructura& e, const TBarra* barra, int tramo, int componente,
                                  const UnidadFuerza& u);
// The forces of a bar at a station for a combination: its own results per
// combination when the calculation mode is not 0, else every load case's
// results times the combination's coefficient.
double EsfuerzoCombinado(const TTodaLaEstructura& e, const TBarra& b, int tramo, int combinacion, int componente);

}  // namespace Trazel3
