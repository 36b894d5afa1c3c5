/*
 * Keeps the table of load-case factors per combination and moves it to and from text. LeeDeLista
 * rebuilds the whole table from delimited lines, while the TTodaLaEstructura readers merge project
 * records into Combinaciones.Tabla without clearing it first. Graba turns the table back into
 * records. The combination count is not written as a record of its own; LeeCombinaciones raises it
 * from the combination numbers it meets.
 */
#include "model/Combinaciones.h"

#include <string>

#include "model/Estructura.h"
#include "model/FicheroKSE.h"

// Another type gives false and leaves this table untouched.
bool TCombinacionHipotesisBasica::Asigna(const Base_Estructuras& otro) {
    const auto* t = dynamic_cast<const TCombinacionHipotesisBasica*>(&otro);
    if (!t) return false;
    Copia(*t);
    return true;
}

// Both Coeficiente overloads pass through here; code that indexes Coeficientes directly gets no
// check. The arrays hold 101 entries, so 0 and 100 are both accepted.
static void CompruebaIndices(int c, int h) {
    // Load cases are checked last, so their message wins when both are out.
    std::string mensaje;
    if (c < 0 || c > MaximoCombinaciones) mensaje = "Indice fuera de rango. Error en combinaciones";
    if (h < 0 || h > MaximoHipotesis) mensaje = "Indice fuera de rango. Error en hipótesis básicas";
    if (!mensaje.empty()) throw EIndiceCombinacion(mensaje);
}

float& TCombinacionHipotesisBasica::Coeficiente(int c, int h) {
    CompruebaIndices(c, h);
    return Coeficientes[c][h];
}

float TCombinacionHipotesisBasica::Coeficiente(int c, int h) const {
    CompruebaIndices(c, h);
    return Coeficientes[c][h];
}

// Changes the count alone. Rows above a lowered count keep their factors, and Graba still writes
// them.
void TCombinacionHipotesisBasica::AsignaNumeroCombinaciones(int n) {
    if (n < 0 || n > MaximoCombinaciones) throw EIndiceCombinacion("Indice de combinación fuera de rango");
    NumeroCombinaciones = n;
}

// The arrays have no initialisers of their own, so the constructor relies on this to give them
// defined values.
void TCombinacionHipotesisBasica::Inicializa() {
    NumeroCombinaciones = 0;
    for (int c = 0; c <= MaximoCombinaciones; ++c) {
        for (int h = 0; h <= MaximoHipotesis; ++h) Coeficientes[c][h] = 0;
        SeleccionPandeo[c] = 0;
        SeleccionDinamico[c] = 0;
    }
}

void TCombinacionHipotesisBasica::Copia(const TCombinacionHipotesisBasica& o) {
    if (&o == this) return;
    // The count goes first because it is the step that can throw: a source count outside 0..100
    // stops the copy before anything here has changed.
    AsignaNumeroCombinaciones(o.NumeroCombinaciones);
    for (int c = 0; c <= MaximoCombinaciones; ++c) {
        for (int h = 0; h <= MaximoHipotesis; ++h) Coeficientes[c][h] = o.Coeficientes[c][h];
        SeleccionPandeo[c] = o.SeleccionPandeo[c];
        SeleccionDinamico[c] = o.SeleccionDinamico[c];
    }
}

bool TCombinacionHipotesis::Asigna(const Base_Estructuras& otro) {
    const auto* c = dynamic_cast<const TCombinacionHipotesis*>(&otro);
    if (!c) return false;
    return Tabla.Asigna(c->Tabla);
}

void TCombinacionHipotesis::LeeDeLista(const TListaTextos& lineas) {
    Inicializa();
    // The cap keeps the cast within int and still lies above 100, so too long a list raises
    // EIndiceCombinacion. By then Inicializa has already emptied the table.
    Tabla.AsignaNumeroCombinaciones(static_cast<int>(lineas.size() > 1000 ? 1000 : lineas.size()));
    TParametros campos;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const int n = campos.Separa(lineas[i], ";");
        // Line i holds combination i + 1 and field j its load case j: a second line "1.35;1.5"
        // sets (2,1) to 1.35 and (2,2) to 1.5. Too many fields throw midway, with the earlier rows
        // already filled.
        for (int j = 1; j <= n; ++j)
            Tabla.Coeficiente(static_cast<int>(i) + 1, j) = campos.ParametroReal(j);
    }
}

void TCombinacionHipotesis::Graba(TListaTextos& lista) const {
    for (const char* palabra : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"}) {
        // Scans the full table, not just up to NumeroCombinaciones, and skips zero factors. A last
        // combination with no factors therefore leaves no trace of its number in these records.
        for (int c = 1; c <= MaximoCombinaciones; ++c)
            for (int h = 1; h <= MaximoHipotesis; ++h) {
                const float k = Tabla.Coeficientes[c][h];
                if (k == 0) continue;
                RegistroKSE r(palabra, Sangria());
                r.Entero("COMBINACION", c);
                r.Entero("HIPOTESIS", h);
                r.Real("COEFICIENTE", k);
                lista.push_back(r.Cierra());
            }
        // Runs inside the keyword loop, so each selection is written once per pass, twice in all.
        // Reading a repeat just sets the same flag to 1 again.
        for (int c = 1; c <= MaximoCombinaciones; ++c) {
            if (Tabla.SeleccionPandeo[c] != 0) {
                RegistroKSE r("COMBINACIONPANDEO", Sangria());
                r.Entero("COMBINACION", c);
                lista.push_back(r.Cierra());
            }
            if (Tabla.SeleccionDinamico[c] != 0) {
                RegistroKSE r("COMBINACIONDINAMICO", Sangria());
                r.Entero("COMBINACION", c);
                lista.push_back(r.Cierra());
            }
        }
    }
}

bool TTodaLaEstructura::LeeCombinaciones(const TListaTextos& lineas, TListaTextos& quejas) {
    int c = 0, h = 0;
    float k = 0;
    LectorRegistro lector;
    lector.abre = [&] {
        // Cleared for each record, so a key left out does not inherit the previous record's value.
        c = h = 0;
        k = 0;
    };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        if (clave == "COMBINACION") c = TextoAEntero(valor);
        else if (clave == "HIPOTESIS") h = TextoAEntero(valor);
        else if (clave == "COEFICIENTE") k = TextoAReal(valor);
        else return clave == "FIN";
        return true;
    };
    auto& tabla = Combinaciones.Tabla;
    lector.cierra = [&] {
        if (c < 0 || h < 0) return;
        tabla.Coeficiente(c, h) = k;  // above 100: EIndiceCombinacion ends the read
        // The count only grows: records for combinations 3 and then 1 leave it at 3.
        if (tabla.NumeroCombinaciones < c) tabla.AsignaNumeroCombinaciones(c);
    };
    return RecorreRegistros(lineas, "COMBINACIONHIPOTESIS", "LeeCombinaciones (1) :", quejas, lector);
}

// Reads the selections of one kind; a number beyond the table is refused with a complaint.
static bool LeeSeleccion(const TListaTextos& lineas, TListaTextos& quejas, const char* palabra,
                         const char* prefijo, int (&seleccion)[MaximoCombinaciones + 1]) {
    int c = -1;
    bool fuera = false;
    LectorRegistro lector;
    // The -1 makes a record without COMBINACION fall under the c < 1 test and be ignored, rather
    // than select the previous record's combination again.
    lector.abre = [&] { c = -1; };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        if (clave == "COMBINACION") c = TextoAEntero(valor);
        else return clave == "FIN";
        return true;
    };
    lector.cierra = [&] {
        // Numbers below 1 are dropped without a complaint and do not affect the result.
        if (c < 1) return;
        if (c > MaximoCombinaciones) {
            quejas.push_back(std::string(prefijo) + "COMBINACION " + std::to_string(c) + " fuera de rango");
            fuera = true;
            return;
        }
        seleccion[c] = 1;
    };
    const bool desconocidas = RecorreRegistros(lineas, palabra, prefijo, quejas, lector);
    // True reports trouble, not success: an out-of-range number counts even when RecorreRegistros
    // itself returns false.
    return desconocidas || fuera;
}

bool TTodaLaEstructura::LeePandeo(const TListaTextos& lineas, TListaTextos& quejas) {
    return LeeSeleccion(lineas, quejas, "COMBINACIONPANDEO", "LeePandeo :", Combinaciones.Tabla.SeleccionPandeo);
}

bool TTodaLaEstructura::LeeDinamico(const TListaTextos& lineas, TListaTextos& quejas) {
    return LeeSeleccion(lineas, quejas, "COMBINACIONDINAMICO", "LeeDinamico :", Combinaciones.Tabla.SeleccionDinamico);
}
