// What every stage that writes a listing shares, the analysis, the member
// checks, the foundations and the listing chapters alike: the start of a stage
// (folders, frame, general data, unit system, listing files), the options
// letters of ES4, the page heading block of a chapter and the run of a stage
// body that closes the listing on a failure.
#pragma once

#include "engine/impresion/IMPRESWI.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/shell/ConfiguracionSalida.h"
#include "engine/trabajo/ErrorMotor.h"

#include <cstdint>
#include <string>

namespace motor::LISTADOSPORTICO {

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

}  // namespace motor::LISTADOSPORTICO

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
