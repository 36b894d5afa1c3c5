/*
 * Gathers the settings of a drawing from three layers, each overriding the one before: the values
 * the caller holds, the first line of the configuration file, and the option words. The layer
 * table is built last, because it depends on the final layer names. AplicaAjustesDibujo then
 * copies the scales and layers into state shared by the DXF writer and the drawing library, so it
 * has to run after the reading and before drawing. The schematic's colours are read separately and
 * do not depend on the rest.
 */
#include "drawings/schematic/ParametrosDibujo.h"

#include <charconv>

#include "drawings/schematic/DibujoEsquema.h"
#include "drawings/schematic/EscritorDXF.h"
#include "model/Configuracion.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Utilidades.h"

namespace {

bool Empieza(const std::string& palabra, const char* prefijo) { return palabra.rfind(prefijo, 0) == 0; }

// The text after the prefix read as a real up to the first comma (0 when it is no number).
float RealTras(const std::string& palabra, std::size_t desde)
{
    // The start must not lie beyond the end of the word, or substr throws. Callers pass 2 only
    // after a two-letter prefix has matched, so a bare "fc" gives an empty text.
    std::string resto = palabra.substr(desde);
    return static_cast<float>(ExtraeReal(resto));
}

std::string Minusculas(std::string s)
{
    // Changes only the letters A to Z, one byte for one byte, so positions in the lower-case copy
    // are also valid in the original word.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

void LeeBrisvan(const std::string& carpetaTablas, AjustesDibujo& a, ParametrosEstructura& p)
{
    std::vector<std::string> lineas;
    // Returning here leaves both structures untouched, including the four layer names held in p.
    if (!LeeLineasFichero(carpetaTablas + FicheroConfiguracionDXF, lineas)) return;
    // One reader of the file's line: a field it lacks keeps the value held.
    TConfiguraDXF c{TConfiguraDXF::SinFichero{}};
    c.AlturaTexto = a.AlturaTexto;
    c.FactorCargas = a.EscalaCargas;
    c.FactorNudos = a.EscalaNudo;
    c.FactorCoacciones = a.TamanoCoaccion;
    c.FactorArticulaciones = a.EscalaArticulacion;
    c.FactorDeformaciones = a.EscalaDeformada;
    c.CapaDibujo = a.CapaLineas;
    c.CapaRayado = a.CapaRayado;
    c.CapaTexto = a.CapaTextos;
    c.CapaTextoNudos = a.CapaTextoNudos;
    c.CapaTextoBarras = a.CapaTextoBarras;
    c.CapaAcotacion = a.CapaPuntos;
    c.CapaNudos = a.CapaBloques;
    // Only the first line counts. With an empty file the values copied in come back unchanged, and
    // p still receives the layer names held in a.
    if (!lineas.empty()) c.LeeLinea(lineas.front());
    a.AlturaTexto = c.AlturaTexto;
    a.EscalaCargas = c.FactorCargas;
    a.EscalaNudo = c.FactorNudos;
    a.TamanoCoaccion = c.FactorCoacciones;
    a.EscalaArticulacion = c.FactorArticulaciones;
    a.EscalaDeformada = c.FactorDeformaciones;
    a.CapaLineas = c.CapaDibujo;
    a.CapaRayado = c.CapaRayado;
    a.CapaTextos = c.CapaTexto;
    a.CapaTextoNudos = c.CapaTextoNudos;
    a.CapaTextoBarras = c.CapaTextoBarras;
    a.CapaPuntos = c.CapaAcotacion;
    a.CapaBloques = c.CapaNudos;
    p.CapaDibujo = a.CapaLineas;
    p.CapaPuntosDibujo = a.CapaPuntos;
    p.CapaTextoDibujo = a.CapaTextos;
    p.CapaRayado = a.CapaRayado;
}

}  // namespace

TablaCapasDibujo ConstruyeTablaCapas(const AjustesDibujo& a, int numeroHipotesis)
{
    TablaCapasDibujo t;
    t.Capas = {"", "0", a.CapaLineas, a.CapaRayado, a.CapaTextos, a.CapaPuntos, a.CapaBloques};
    for (int k = 1; k <= numeroHipotesis; ++k) t.Capas.push_back(std::to_string(k));
    // A repeat takes the last entry and the comparison starts again: the
    // order this leaves is the order the drawings' LAYER tables always had.
    int n = static_cast<int>(t.Capas.size()) - 1;
    bool repetida = true;
    // Each pass that finds a repeat shortens the list by one, so the loop ends. With the six
    // settings layers all "0" and two load cases, the list ends as "0", "2", "1": the last entries
    // have moved forward into the places of the repeats.
    while (repetida) {
        repetida = false;
        for (int i = 1; i <= n && !repetida; ++i)
            for (int j = i + 1; j <= n && !repetida; ++j)
                if (t.Capas[i] == t.Capas[j]) {
                    t.Capas[j] = t.Capas[n];
                    --n;
                    repetida = true;
                }
    }
    t.Capas.resize(static_cast<std::size_t>(n) + 1);
    t.NumeroCapas = n;
    return t;
}

void LeeParametrosDibujo(const std::string& carpetaTablas, const CADENAS& palabras, int numeroHipotesis,
                         ResultadoParametros& r, AjustesDibujo& a, ParametrosEstructura& p)
{
    LeeBrisvan(carpetaTablas, a, p);

    // Words are taken in order, so a later one overrides an earlier one that sets the same value.
    // The tests are independent, and one word can meet several: "hipdxf" also matches "hip".
    for (int i = 1; i <= palabras.Cuenta && i < CADENAS::Capacidad; ++i) {
        std::string palabra = palabras.Texto(i);
        LimpiaLinea(palabra, 0);
        const std::string w = Minusculas(palabra);
        // Cut from the original word to keep its case: "ctTextos" gives "Textos". A word of two
        // letters gives an empty name.
        const std::string resto = palabra.size() > 2 ? palabra.substr(2) : std::string();
        if (Empieza(w, "dxf")) p.SalidaDXF = 1;
        if (Empieza(w, "car")) p.Cargas = 1;
        if (Empieza(w, "hip")) p.PorHipotesis = 1;
        if (Empieza(w, "fij")) p.Fijos = 1;
        if (Empieza(w, "todo")) p.DibujaTodo = 1;
        if (Empieza(w, "ic")) r.PrefijoTipoCarga = 1;
        if (Empieza(w, "sn")) p.SoloNudos = 1;
        if (Empieza(w, "def")) p.Deformada = 1;
        if (Empieza(w, "hipdxf")) p.PorHipotesis = p.SalidaDXF = 1;
        if (Empieza(w, "ct")) a.CapaTextos = a.CapaTextoNudos = a.CapaTextoBarras = resto;
        if (Empieza(w, "cn")) a.CapaBloques = resto;
        if (Empieza(w, "cc")) a.CapaPuntos = resto;
        if (Empieza(w, "fc")) a.EscalaCargas = RealTras(palabra, 2);
        if (Empieza(w, "fa")) a.EscalaArticulacion = RealTras(palabra, 2);
        if (Empieza(w, "fd")) a.EscalaDeformada = RealTras(palabra, 2);
        if (Empieza(w, "ft")) a.AlturaTexto = RealTras(palabra, 2);
        if (Empieza(w, "en")) a.EscalaNudo = RealTras(palabra, 2);
        if (Empieza(w, "fe")) a.TamanoCoaccion = RealTras(palabra, 2);
        if (Empieza(w, "np")) {
            r.NombreDibujo = resto;
            // The bar stands for a space inside the drawing name: "npmi|plano" names "mi plano".
            for (char& c : r.NombreDibujo)
                if (c == '|') c = ' ';
        }
    }
    r.TablaCapas = ConstruyeTablaCapas(a, numeroHipotesis);
}

void LeeParametrosDibujo(const CADENAS& palabras, int numeroHipotesis, ResultadoParametros& r, AjustesDibujo& a,
                         ParametrosEstructura& p)
{
    LeeParametrosDibujo(DISPBBB().DirectorioTablas(), palabras, numeroHipotesis, r, a, p);
}

void AplicaAjustesDibujo(const AjustesDibujo& a)
{
    // These values are shared, so they hold for whatever is drawn next until other settings are
    // applied. The hatching layer and the separate text layers for nodes and bars are not passed
    // on here.
    EscritorDXF::AlturaTexto = a.AlturaTexto;
    EscritorDXF::EscalaCargas = a.EscalaCargas;
    EscritorDXF::EscalaNudo = a.EscalaNudo;
    EscritorDXF::EscalaArticulacion = a.EscalaArticulacion;
    EscritorDXF::CapaLineas = a.CapaLineas;
    EscritorDXF::CapaTextos = a.CapaTextos;
    EscritorDXF::CapaPuntos = a.CapaPuntos;
    EscritorDXF::CapaBloques = a.CapaBloques;
    DibujoEsquema::TamanoCoaccion = a.TamanoCoaccion;
    DibujoEsquema::EscalaDeformada = a.EscalaDeformada;
}

TablaColoresEsquema LeeColoresEsquema(const std::string& carpetaTablas)
{
    TablaColoresEsquema t{};
    t[0] = {0, 0};
    std::vector<std::string> lineas;
    if (!LeeLineasFichero(carpetaTablas + FicheroColoresEsquema, lineas)) return t;
    for (std::size_t i = 0; i < t.size() && i < lineas.size(); ++i) {
        // Works on a copy because each read takes its number off the front of the text, which lets
        // the second call find the second colour. A number that is missing keeps its default, and
        // decimals are cut off.
        std::string l = lineas[i];
        const auto a = ExtraeRealSiHay(l);
        const auto b = ExtraeRealSiHay(l);
        if (a) t[i].Primero = static_cast<int>(*a);
        if (b) t[i].Segundo = static_cast<int>(*b);
    }
    return t;
}
