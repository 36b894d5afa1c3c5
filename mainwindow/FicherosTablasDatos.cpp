/*
 * Turns four small tables into text lines and back. The writers build the complete list of lines
 * and pass it to Graba; the readers get the complete list from Lee first, so a failed read returns
 * before the grid rows or the structure have been touched. Combinations and load cases are split
 * on ";" by Campos, while design values and prices hold one value a line. Failures end in an error
 * box and false, so the caller need not report them again.
 */
#include "mainwindow/FicherosTablasDatos.h"

#include "model/Estructura.h"
#include "model/FicheroKSE.h"
#include "model/Parametros.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

#include <algorithm>

namespace {

void Error(const std::string& texto) { plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Error); }

bool Graba(const std::string& ruta, const std::vector<std::string>& lineas) {
    if (GrabaLineasFichero(ruta, lineas)) return true;
    Error("No he podido grabar el fichero " + plataforma::DeUtf8(ruta));
    return false;
}

bool Lee(const std::string& ruta, std::vector<std::string>& lineas) {
    if (LeeLineasFichero(ruta, lineas)) return true;
    Error("No he podido leer el fichero " + plataforma::DeUtf8(ruta));
    return false;
}

// Keeps empty fields, so n semicolons give n + 1 fields: "1;;2" gives "1", "" and "2". An empty
// line gives one empty field, so the result has at least one element and c[0] can be read.
std::vector<std::string> Campos(const std::string& linea) {
    std::vector<std::string> c;
    size_t inicio = 0;
    for (size_t p; (p = linea.find(';', inicio)) != std::string::npos; inicio = p + 1) c.push_back(linea.substr(inicio, p - inicio));
    c.push_back(linea.substr(inicio));
    return c;
}

// Row indices from 0, in step with the order of the grid rows; inserting a row above one of them
// means changing this list too.
constexpr int kFilasResistencia[] = {0, 2, 4};
bool EsResistencia(size_t fila) {
    return std::find(std::begin(kFilasResistencia), std::end(kFilasResistencia), static_cast<int>(fila)) !=
           std::end(kFilasResistencia);
}
std::string DosDecimales(double v) { return plataforma::FormateaNumero("0.##", v); }

}  // namespace

// A row shorter than the column count is filled up with empty fields and a longer one is cut, so
// columns keep their place: {"1.35", "1.5"} is written as "1.35;1.5" followed by 18 more
// semicolons.
bool GrabaCombinaciones(const std::string& ruta, const std::vector<std::vector<std::string>>& filas) {
    std::vector<std::string> lineas;
    for (const auto& f : filas) {
        std::string l;
        for (int j = 0; j < kColumnasCombinaciones; ++j) {
            if (j > 0) l += ';';
            if (static_cast<size_t>(j) < f.size()) l += f[static_cast<size_t>(j)];
        }
        lineas.push_back(l);
    }
    return Graba(ruta, lineas);
}

bool LeeCombinaciones(const std::string& ruta, TTodaLaEstructura& e) {
    std::vector<std::string> lineas;
    if (!Lee(ruta, lineas)) return false;
    TCombinacionHipotesisBasica& t = e.Combinaciones.Tabla;
    // Cleared only once the file has been read. From here on every way out sets the number of
    // combinations to the lines taken, so the count agrees with what was filled.
    t.Inicializa();
    int leidas = 0;
    for (const std::string& l : lineas) {
        if (leidas == MaximoCombinaciones) {
            t.AsignaNumeroCombinaciones(leidas);
            Error("Indice fuera de rango. Error en combinaciones");
            return false;
        }
        const std::vector<std::string> c = Campos(l);
        // Tested before the line is counted, so a line that is too wide leaves no coefficients
        // behind.
        if (c.size() > static_cast<size_t>(MaximoHipotesis)) {
            t.AsignaNumeroCombinaciones(leidas);
            Error("Indice fuera de rango. Error en hip\xF3tesis b\xE1sicas");
            return false;
        }
        ++leidas;
        for (size_t j = 0; j < c.size(); ++j) t.Coeficiente(leidas, static_cast<int>(j) + 1) = TextoAReal(c[j]);
    }
    t.AsignaNumeroCombinaciones(leidas);
    return true;
}

// A strength is divided by the factor it is shown with: "12" with a factor of 0.5 is stored as
// "24". With a factor of 0 the text goes out as typed, which avoids the division.
bool GrabaValoresCalculo(const std::string& ruta, const std::vector<std::string>& filas, float factorTension) {
    std::vector<std::string> lineas;
    for (size_t k = 0; k < filas.size(); ++k)
        lineas.push_back(EsResistencia(k) && factorTension != 0 ? DosDecimales(TextoAReal(filas[k]) / factorTension)
                                                                : filas[k]);
    return Graba(ruta, lineas);
}

// The size of `filas` decides how many lines are used; surplus lines are ignored. Every value
// passes through a number, so the other rows also come back with two decimals at most.
bool LeeValoresCalculo(const std::string& ruta, std::vector<std::string>& filas, float factorTension) {
    std::vector<std::string> lineas;
    if (!Lee(ruta, lineas)) return false;
    for (size_t k = 0; k < lineas.size() && k < filas.size(); ++k) {
        const float v = TextoAReal(lineas[k]);
        filas[k] = DosDecimales(EsResistencia(k) ? v * factorTension : v);
    }
    return true;
}

bool GrabaPrecios(const std::string& ruta, const std::vector<std::string>& filas) { return Graba(ruta, filas); }

bool LeePrecios(const std::string& ruta, std::vector<std::string>& filas) {
    std::vector<std::string> lineas;
    if (!Lee(ruta, lineas)) return false;
    for (size_t k = 0; k < lineas.size() && k < filas.size(); ++k) filas[k] = lineas[k];
    return true;
}

// The description goes last because LeeHipotesis takes everything after the fourth ";" as
// description.
bool GrabaHipotesis(const std::string& ruta, const TTodaLaEstructura& e) {
    std::vector<std::string> lineas;
    for (const auto& h : e.ListaHipotesis)
        lineas.push_back(std::to_string(h->NUMERO) + ";" + std::to_string(h->VALOR) + ";" + std::to_string(h->DURACION) +
                         ";" + std::to_string(h->CATEGORIA) + ";" + TextoEnUnaLinea(h->DESCRIPCION));
    return Graba(ruta, lineas);
}

bool LeeHipotesis(const std::string& ruta, TTodaLaEstructura& e) {
    std::vector<std::string> lineas;
    if (!Lee(ruta, lineas)) return false;
    e.BorraHipotesisTodas();
    for (const std::string& l : lineas) {
        std::vector<std::string> c = Campos(l);
        // A short line is filled up to five fields so that c[0] to c[4] exist; a longer one keeps
        // its extra fields for the description.
        c.resize(std::max<size_t>(c.size(), 5));
        THipotesisCarga h;
        h.NUMERO = TruncaAEntero(TextoAReal(c[0]));
        h.VALOR = TruncaAEntero(TextoAReal(c[1]));
        h.DURACION = TruncaAEntero(TextoAReal(c[2]));
        h.CATEGORIA = TruncaAEntero(TextoAReal(c[3]));
        // The description is the rest of the line, cut to what the record holds.
        std::string d = c[4];
        // Puts back the semicolons Campos split at: "1;2;3;4;Nieve;norte" gives six fields and the
        // description "Nieve;norte".
        for (size_t k = 5; k < c.size(); ++k) d += ";" + c[k];
        if (d.size() > LargoDescripcionHipotesis) d.resize(LargoDescripcionHipotesis);
        h.DESCRIPCION = d;
        e.AnadeHipotesis(&h);
    }
    return true;
}
