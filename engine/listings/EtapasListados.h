// What every listing stage of the plane chain shares: the start of a stage
// (folders, frame, general data, unit system, listing files), the options
// letters of ES4, the page heading block of a chapter, and the registration
// of the stages in the engine's stage table.
#pragma once

#include "engine/listings/IMPRESWI.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/shell/ConfiguracionSalida.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/shell/Etapas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace motor {

// Registers ESQPORM, IMPRPORM, FUAPORM, IMPENVOL and the data listing stages.
void RegistraEtapasListados(TablaEtapas& tabla);

namespace LISTADOSPORTICO {

// The options text ES4: letter n (from 1) lists its chapter unless it is "N";
// a letter beyond the end of the text counts as listed.
struct OpcionesListado {
    std::string letras;
    bool Lista(int n) const { return n < 1 || n > static_cast<int>(letras.size()) || letras[n - 1] != 'N'; }
    bool EsLetra(int n, char letra) const { return n >= 1 && n <= static_cast<int>(letras.size()) && letras[n - 1] == letra; }
};

// One stage's view of the run: units, options and page length.
struct Etapa {
    ContextoTrabajo& c;
    ConfiguracionSalida salida;
    OpcionesListado opciones;
    int lineasPorPagina = 60;
    float FactorFuerza() const { return salida.FactoresUnidades[0]; }
    float FactorTension() const { return salida.FactoresUnidades[1]; }
    const std::string& UnidadFuerza() const { return salida.UnidadFuerza; }
    const std::string& UnidadTension() const { return salida.UnidadTension; }
    bool MarcasTitulo() const;
};

// The cases of a calculation: the load hypotheses in mode 0, the factored
// combinations otherwise (at most 40). Reads the combination table; `activos`
// gets the switch of each case (the hypothesis switches in mode 0).
int CasosDelCalculo(ContextoTrabajo& c, TablaCombinaciones& combi, int& combinaciones, std::vector<bool>& activos);

// Folders, frame, general data and unit system read again; the stage's
// progress title shown; the listing opened with `modo` ("w" or "a").
// `porticoActual` keeps the frame the run has set (the second-order chain
// lists its first-order copy, frame 19, by itself) instead of the stored one.
Etapa IniciaEtapa(ContextoTrabajo& c, const std::string& tituloProgreso, const char* modo, bool porticoActual = false);

// The page heading block: style Media, the page label at `tabPagina` (numeral
// and the number text of the page), `saltos1` line ends, style Pequena, the
// project lines at `tabProyecto`, `saltos2` line ends. Left out while title
// marks are on, unless `siempre`.
void CabeceraPagina(const std::string& numeral, int pagina, int saltos1, int saltos2, int tabProyecto = 11,
                    int tabPagina = 70, bool siempre = false);

// A text grid of `filas` rows, every row blank (COMUNLIS).
void PreparaRejilla(int filas);
// Grid rows 1 to `filas`, each with a line end; at most two blank rows in a row.
void ImprimeRejilla(int filas);
// A text filled with blanks or cut to `ancho` characters.
std::string AjustaAncho(std::string texto, size_t ancho);

// n line ends.
void Saltos(int n);
// A text at a tab column.
inline void TextoEn(int tab, std::string_view texto) { IMPRESWI::ImprimeTextoEn(static_cast<int16_t>(tab), texto); }
// A number through a mask at a tab column.
inline void NumeroEn(int tab, const IMPRESWI::Mascara& mascara, float valor) {
    IMPRESWI::ImprimeNumeroEn(static_cast<int16_t>(tab), mascara, valor);
}

// The user's calculation mode: a code mode's first pass (mode 0) lists for the mode that follows it.
int16_t ModoUsuario(const ContextoTrabajo& c);
// A first-order run in the code's first-order mode (1): DB SE-A 5.3.1 asks its
// critical load factor of every combination, whatever the listing options.
bool CalculaCoeficienteCritico(const ContextoTrabajo& c);

// Runs a stage body; a failure closes the listing files and reaches the
// entry point with the stage name as program text.
template <class F> std::string EjecutaEtapa(const char* nombre, F cuerpo);

}  // namespace LISTADOSPORTICO

namespace MENU1 {
// The scheme stage "ESQPORM": measurements, buckling or the end of the chain.
std::string Esqpor(ContextoTrabajo& c);
}  // namespace MENU1

}  // namespace motor

template <class F> std::string motor::LISTADOSPORTICO::EjecutaEtapa(const char* nombre, F cuerpo) {
    try {
        return cuerpo();
    } catch (ErrorMotor& x) {
        try {
            IMPRESWI::CierraImpresora();
        } catch (const ErrorMotor&) {
        }
        if (x.programa.empty()) throw ErrorMotor(x.modulo, x.numero, x.linea, x.barra, nombre).ConCausaDe(x);
        throw;
    }
}
