// Check-ratio files, fire coefficients and the out-of-code list.
#include "engine/checks/ea95/COMPSECW.h"

#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/comun/MENU1_Diseno.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "model/norma/CoeficientesSimultaneidad.h"

#include <algorithm>
#include <cmath>

namespace motor {

// Turns bar check results into output: a semicolon-separated line of stress ratios for each bar,
// page headings, a notice for a bar that fails, and the closing list of those bars.
// ImprimeBarraFueraDeNorma has to run over the bars first, because it fills the list that
// ImprimeRelacionBarrasFueraDeNorma prints. Line and page counters belong to the caller and travel
// by reference; a heading overwrites the line count instead of adding to it. Two small helpers
// look up simultaneity factors, where a first factor still at −1 means an unknown category, and
// pass the combination table on for the fire case.
std::optional<std::array<float, 3>> CoeficientesSimultaneidad(int categoria) {
    // The shell's routine leaves its outputs alone for an unknown category.
    std::array<float, 3> psi{-1, -1, -1};
    DaCoeficientesSimultaneidadCTE(categoria, psi[0], psi[1], psi[2]);
    if (psi[0] < 0) return std::nullopt;
    return psi;
}

namespace COMPSEC2 {

void EncabezadoPaginaComprobacion(int16_t p, int16_t pagina, bool espacial, bool sinCabecera,
                                  const std::string& tituloProyecto) {
    using namespace IMPRESWI;
    if (sinCabecera) return;
    Media();
    Tabula(static_cast<int16_t>(p + 70));
    ImprimeTexto((espacial ? "XI -" : "XIII -") + std::to_string(pagina));
    SaltaLinea();
    SaltaLinea();
    Pequena();
    Tabula(static_cast<int16_t>(p + 4));
    ImprimeTexto(tituloProyecto);
    SaltaLinea();
    SaltaLinea();
    SaltaLinea();
}

// Sets `lineas` to a fixed count for the heading just printed, so whatever the caller had counted
// before is lost. The count is the same with `sinCabecera`, although the page number and project
// title are then not printed.
void CabeceraComprobacionTensiones(int16_t p, int16_t pagina, int16_t& lineas, bool espacial, bool sinCabecera,
                                   const std::string& tituloProyecto) {
    using namespace IMPRESWI;
    EncabezadoPaginaComprobacion(p, pagina, espacial, sinCabecera, tituloProyecto);
    Grande();
    Tabula(12);
    MarcaTitulo();
    ImprimeTexto(espacial ? "COMPROBACION DE TENSIONES" : "COMPROBACION DE BARRAS");
    if (!espacial) SaltaLinea();
    SaltaLinea();
    SaltaLinea();
    Pequena();
    SaltaLinea();
    lineas = espacial ? 7 : 11;
}

}  // namespace COMPSEC2

namespace COMPSECW {

// Each station gets the largest |σ| over its combinations and slots, divided by `f`: stresses of
// 1375 and −2750 with f = 2750 give 1. Both limits are clamped to the table's size, and
// combinations from `T` on are ignored even if they hold values.
void AlmacenaTensionBarra(int16_t barra, float f, int T, const TensionesBarra& S, int ranuras, FicheroLineas& fichero) {
    // A zero strength would divide by zero; with 1 the line carries the plain stress instead.
    if (f == 0) f = 1;
    // The numbers are printed straight into the line.
    std::string linea;
    linea.reserve((kEstaciones + 1) * 16);
    AnadeImpresion(linea, barra, 7);
    const int combinaciones = std::min(T, kRanurasHipotesis), cuantas = std::min(ranuras, 6);
    for (int i = 0; i < kEstaciones; ++i) {
        float x = 0;
        for (int c = 0; c < combinaciones; ++c)
            for (int k = 0; k < cuantas; ++k) x = std::max(x, std::fabs(S[i][c][k]));
        linea += ';';
        AnadeImpresion(linea, x / f, 7);
    }
    fichero.Linea(linea);
}

// Changes `tabla` in place, so the cold factors are gone afterwards. Without fire the table stays
// as it was.
void AplicaCoeficientesFuego(bool fuego, int T7, int H6, const SIMPLIF::TablaHipotesis& hipotesis,
                             TablaCombinaciones& tabla) {
    if (fuego) MENU1::CombinacionesFuego(T7, H6, hipotesis, tabla);
}

void ImprimeBarraFueraDeNorma(int16_t barra, RegistroBarra& b, const BanderasBarra& banderas,
                              std::vector<std::string>& lista, int16_t& lineas, const std::string& comprobacion) {
    // Cleared before anything else, so a bar that now passes loses the code of an earlier check.
    // The causes add up as 1, 2 and 4: flags {1, 0, 2} give 5.
    b.CODIGOFUERANORMA = 0;
    std::string w1, w2, w3;
    if (banderas[0] == 1) {
        w1 = comprobacion.empty() ? " tensi\xA2n" : " " + comprobacion;
        b.CODIGOFUERANORMA += 1;
    }
    if (banderas[1] == 1) {
        w2 = " esbeltez";
        b.CODIGOFUERANORMA += 2;
    }
    if (banderas[2] > 0) {
        w3 = " flecha";
        b.CODIGOFUERANORMA += 4;
    }
    if (!w1.empty() && !w2.empty()) w2 = " - " + w2;
    // Needs a dash if either earlier cause is present, since slenderness may be missing between
    // stress and deflection.
    if (!w3.empty() && (!w1.empty() || !w2.empty())) w3 = " - " + w3;
    if (w1.empty() && w2.empty() && w3.empty()) return;
    // Entry 0 is an empty placeholder, so the bars start at index 1.
    // ImprimeRelacionBarrasFueraDeNorma relies on it when it takes the size less one as the number
    // of bars.
    if (lista.empty()) lista.emplace_back();
    lista.push_back("Barra :" + ServiciosShellListados::TextoNumero(barra) + " fuera de norma por:" + w1 + w2 + w3);
    IMPRESWI::ImprimeTexto("########## Atenci\xA2n barra fuera de norma por:" + w1 + w2 + w3);
    IMPRESWI::SaltaLinea();
    ++lineas;
}

namespace {
void CabeceraRelacionBarrasFueraDeNorma(int16_t pagina, int16_t& lineas, int16_t r, bool sinCabecera,
                                        const std::string& tituloProyecto, const std::string& numeral) {
    using namespace IMPRESWI;
    if (!sinCabecera) {
        Media();
        Tabula(static_cast<int16_t>(r + 70));
        ImprimeTexto(numeral + std::to_string(pagina));
        SaltaLinea();
        SaltaLinea();
        Pequena();
        Tabula(static_cast<int16_t>(r + 4));
        ImprimeTexto(tituloProyecto);
        SaltaLinea();
        SaltaLinea();
        SaltaLinea();
    }
    Grande();
    Tabula(static_cast<int16_t>(r + 12));
    MarcaTitulo();
    ImprimeTexto("RELACION DE BARRAS FUERA DE NORMA O MUY ESBELTAS");
    SaltaLinea();
    Media();
    Tabula(static_cast<int16_t>(r + 12));
    ImprimeTexto("En este apartado no se tienen en cuenta las comprobaciones singulares");
    SaltaLinea();
    SaltaLinea();
    SaltaLinea();
    Media();
    SaltaLinea();
    lineas = 10;
}
}  // namespace

void ImprimeRelacionBarrasFueraDeNorma(const std::vector<std::string>& lista, int16_t& lineas, int16_t& pagina,
                                       int16_t r, int lineasPorPagina, bool sinCabecera,
                                       const std::string& tituloProyecto, const std::string& numeral) {
    using namespace IMPRESWI;
    CabeceraRelacionBarrasFueraDeNorma(pagina, lineas, r, sinCabecera, tituloProyecto, numeral);
    const int cuantas = lista.empty() ? 0 : static_cast<int>(lista.size()) - 1;
    if (cuantas <= 0) {
        Tabula(static_cast<int16_t>(r + 14));
        ImprimeTexto("Todas las barras cumplen");
        SaltaLinea();
    } else {
        // Starts at the placeholder, which prints as a blank line. A further blank follows indices
        // 0, 5, 10 and so on, which sets the bars in groups of five.
        for (int i = 0; i <= cuantas; ++i) {
            Tabula(static_cast<int16_t>(r + 14));
            ImprimeTexto(lista[i]);
            SaltaLinea();
            ++lineas;
            if (i % 5 == 0) {
                SaltaLinea();
                ++lineas;
            }
            // Tested after the entry and its blank line are counted. The new heading sets `lineas`
            // back to 10, so counting restarts with the page.
            if (lineas >= lineasPorPagina) {
                Pagina(false);
                ++pagina;
                CabeceraRelacionBarrasFueraDeNorma(pagina, lineas, r, sinCabecera, tituloProyecto, numeral);
            }
        }
    }
    Pagina(false);
}

}  // namespace COMPSECW
}  // namespace motor
