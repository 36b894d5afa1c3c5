// The chapters "DATOS DE PANDEO" (from PANDEOD) and "MODOS DE VIBRACION"
// (from DINAMICO, which also becomes the results file DINAMICOD).
#include "engine/analysis/stability/Estabilidad.h"

#include "engine/comun/COMMESUP.h"
#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/kse/EXPORTA.h"
#include "model/norma/AnalisisPrimerOrden.h"
#include "platform/base/FormatoNumero.h"

#include <cmath>
#include <string>
#include <vector>

namespace motor {

namespace {

using namespace LISTADOSPORTICO;
using ServiciosShellListados::TextoNumero;

// CabeceraTabla indexes these positions without a check, so a table may have at most four titles.
// The rows of ImpresionPandeo repeat the same positions as plain numbers and must move with them.
constexpr int kColumnas[4] = {10, 25, 45, 65};
// A factor at or above this bound is listed as no possibility of buckling; ResultadoPandeo uses
// 1e20 for that case, far beyond it.
constexpr float kCotaSinPandeo = 999999986991104.0f;  // the single nearest 1e15
constexpr double kDosPi = 6.283185308;

std::string TituloEtapa(const ContextoTrabajo& c) {
    return "PROGRAMA 2. CICLO DE CALCULO " + TextoImpresion(c.generales.DD[7], 7);
}

// A value with its sign always shown: "+0.5000", "-1.0000".
std::string TextoConSigno(const char* mascara, float v) {
    const char decimal = plataforma::SeparadorDecimal();
    // The thousands separator is always the opposite character of the decimal one, so the two
    // never coincide.
    const std::string t = plataforma::FormateaNumero(mascara, v, decimal, decimal == ',' ? '.' : ',');
    return t.starts_with('-') ? t : "+" + t;
}

// The page heading of both chapters; the line counter starts at 10.
void CabeceraPagina(const char* titulo, int& pagina, int& lineas) {
    // The counter starts at 10 whether or not the page number line is printed; callers that need
    // another value set it afterwards.
    ++pagina;
    if (!IMPRESWI::Entorno().marcasTitulo) {
        IMPRESWI::SaltaLinea();
        LISTADOSPORTICO::CabeceraPagina("XVIII -", pagina, 1, 2, 4, 70);
    }
    IMPRESWI::Grande();
    IMPRESWI::Tabula(12);
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto(titulo);
    Saltos(3);
    IMPRESWI::Media();
    lineas = 10;
}

// Title, two line ends, the column titles, two line ends, small style.
void CabeceraTabla(const std::string& titulo, std::initializer_list<const char*> columnas) {
    // The small style stays in force for the rows that follow, which is why the headings of the
    // bar tables go back to the medium one first. The line counter is left to the callers.
    TextoEn(14, titulo);
    Saltos(2);
    int i = 0;
    for (const char* t : columnas) TextoEn(kColumnas[i++], t);
    Saltos(2);
    IMPRESWI::Pequena();
}

void CabeceraModos(int& lineas) {
    CabeceraTabla("              DESPLAZAMIENTOS MODALES", {"NUDO", "DESP. X", "DESP. Y", "GIRO"});
    lineas += 5;
}

void CabeceraBarras(int p, int& lineas) {
    // The rows printed before may have left the small style on, so the medium one is restored
    // before the title.
    IMPRESWI::Media();
    IMPRESWI::SaltaLinea();
    CabeceraTabla("              DATOS DE BARRAS (" + TextoNumero(p + 1) + ")",
                  {"BARRA", "L.Eficaz(m.) ", "COEF. BETA", "ESBEL."});
    lineas += 5;
}

void CabeceraBetaMaxima(int& lineas) {
    IMPRESWI::Media();
    IMPRESWI::SaltaLinea();
    CabeceraTabla("              MAYORES COEFICIENTES BETA", {"BARRA", "COEF. BETA", "COMBINACION"});
    lineas += 5;
}

void CabeceraModosDinamico(int& lineas) {
    IMPRESWI::SaltaLinea();
    CabeceraTabla("              DESPLAZAMIENTOS MODALES", {"NUDO", "DESP. X", "DESP. Y", "GIRO"});
    lineas += 7;
}

// One row of modal displacements.
void FilaModal(int nudo, float x, float y, float giro, const char* mascara) {
    // Ends a single line and counts none: the caller adds it to its counter and puts a blank line
    // after every fifth row.
    TextoEn(kColumnas[0], TextoNumero(nudo));
    TextoEn(kColumnas[1], TextoConSigno(mascara, x));
    TextoEn(kColumnas[2], TextoConSigno(mascara, y));
    TextoEn(kColumnas[3], TextoConSigno(mascara, giro));
    IMPRESWI::SaltaLinea();
}

// A count read from a results file, checked against what the frame can hold.
int32_t Cuenta(LectorCampos& l, int32_t maximo, const char* etiqueta) {
    // The count becomes a vector size or a loop limit, so a damaged file is stopped here; a
    // negative value turned into a size would be enormous.
    const int32_t n = l.Entero32();
    if (n < 0 || n > maximo) throw ErrorMotor(etiqueta, CodigoError::RegistroErroneo);
    return n;
}

// Below the line of a combination's factor: DB SE-A 5.3.1's warning, two lines.
void AvisoBajoDiez(int combinacion) {
    // The factor has just been printed on the current line, hence the line end first. The cursor
    // stays at the end of the advice, and the caller closes that line with its own line ends.
    IMPRESWI::SaltaLinea();
    // A hex escape runs on over any hex digits that follow it, so a new wording must not put 0–9
    // or a–f straight after one.
    TextoEn(14, std::string("Atenci\xF3n: coeficiente cr\xEDtico menor que 10 en la combinaci\xF3n ") +
                    std::to_string(combinacion) + ":");
    IMPRESWI::SaltaLinea();
    TextoEn(14, kConsejoPrimerOrden);
}

// Why a combination has no mode, for the listing.
const char* CausaSinModo(int32_t estado) {
    // Called only for a record without a mode; the default takes lack of convergence and also any
    // state number not listed here.
    switch (static_cast<Dinamico::Estado>(estado)) {
        case Dinamico::Estado::SinMasas: return "En esta combinación no hay masas: no tiene modos de vibración";
        case Dinamico::Estado::SinLibertad:
            return "En esta combinación ningún grado de libertad está libre: no hay modos de vibración";
        case Dinamico::Estado::Singular:
            return "La matriz de rigidez es singular: no es posible calcular el modo de vibración";
        default: return "En esta combinación no se alcanza la convergencia del modo de vibración";
    }
}

}  // namespace

namespace Pandeo {

// Goes through PANDEOD once, printing each marked combination as it is read: factor, modal
// displacements and bar lengths. Along the way it keeps the largest beta of each bar, which fills
// the table on the last page. The reads must follow the field order of the file exactly, since
// nothing marks where a record starts.
void ImpresionPandeo(ContextoTrabajo& c) {
    const char* etiqueta = "ImpresionPandeo";
    Etapa e = IniciaEtapa(c, TituloEtapa(c), "a");
    const int lpp = e.lineasPorPagina, n0 = c.generales.Barras(), n1 = c.generales.Nudos();
    int pagina = 0, lineas = 0;
    CabeceraPagina("DATOS DE PANDEO", pagina, lineas);
    auto l = LectorCampos::Abre(EXPORTA::DaFicheroPandeo(c), {etiqueta});
    if (!l) throw ErrorMotor(etiqueta, CodigoError::FicheroNoExiste);
    // A bar that never gets a positive beta keeps these zeros and shows 0.00 with combination 0 in
    // the final table.
    std::vector<float> betaMaxima(static_cast<size_t>(n0), 0.0f);
    std::vector<int> combinacionMaxima(static_cast<size_t>(n0), 0);
    // The user's mode: a code mode lists its stability in the first-order pass that runs first.
    const bool primerOrden = ModoUsuario(c) == 1;
    // The combinations outside the chapter have their factor alone in the file.
    TablaCombinaciones t{};
    const int t7 = COMMESUP::Leecombi(c, t);
    while (l->HayDatos()) {
        const int16_t p = l->Entero16();
        // Declarators are initialised from left to right, so the node count is read before the bar
        // count; the shared declarations in the loops below rely on the same rule.
        const int32_t nudos = Cuenta(*l, n1, etiqueta), barras = Cuenta(*l, n0, etiqueta);
        const float lambda = l->Sencillo();
        const bool convergido = l->Entero16() != 0;
        // The range of p is tested before it indexes PANDEO. A combination outside the chapter
        // must bring no rows, because the loop goes straight on to the next record.
        if (p < 0 || p >= t7 || t.PANDEO[p] == 0) {
            if (nudos != 0 || barras != 0) throw ErrorMotor(etiqueta, CodigoError::RegistroErroneo, 0, p);
            continue;
        }
        TextoEn(14, "COMBINACION= " + TextoNumero(p + 1));
        // Below the bound there is a factor or a failed search. The other branch reads no rows, so
        // a record at or above the bound has to come without any.
        if (lambda < kCotaSinPandeo) {
            if (convergido) {
                IMPRESWI::ImprimeTexto("     COEFICIENTE CRITICO=");
                IMPRESWI::ImprimeNumero("####0.000", lambda);
                // In the first-order code mode a factor below 10 asks for the second-order effects.
                if (primerOrden && PrimerOrdenInsuficiente(lambda)) {
                    AvisoBajoDiez(p + 1);
                    lineas += 2;
                }
                Saltos(2);
                lineas += 2;
                CabeceraModos(lineas);
            } else {
                Saltos(2);
                TextoEn(10, "En esta combinación no es posible analizar el pandeo");
                Saltos(5);
                lineas += 7;
            }
            // The rows are read even when the search did not converge, and only their printing is
            // skipped; otherwise the next record would be read from the middle of this one.
            for (int i = 0; i < nudos; ++i) {
                const int16_t nudo = l->Entero16();
                const float x = l->Sencillo(), y = l->Sencillo(), giro = l->Sencillo();
                if (!convergido) continue;
                FilaModal(nudo, x, y, giro, "##0.0000");
                ++lineas;
                if ((i + 1) % 5 == 0) IMPRESWI::SaltaLinea(), ++lineas;
                // The break comes three lines before the end of the page: with 60 lines, once the
                // counter reaches 57. The column titles are repeated on the new page and counted
                // on top of the 12.
                if (lineas >= lpp - 3) {
                    IMPRESWI::Pagina(false);
                    CabeceraPagina("DATOS DE PANDEO", pagina, lineas);
                    lineas = 12;
                    CabeceraModos(lineas);
                }
            }
            // Keeps the heading of the bar table from landing at the foot of a page: with 60
            // lines, a counter of 50 or more starts a new one.
            if (lineas >= lpp - 10) {
                IMPRESWI::Pagina(false);
                CabeceraPagina("DATOS DE PANDEO", pagina, lineas);
                lineas = 11;
            }
            if (convergido) CabeceraBarras(p, lineas);
            for (int i = 0; i < barras; ++i) {
                const int16_t b = l->Entero16();
                const float Lk = l->Sencillo(), beta = l->Sencillo();
                const int32_t esbeltez = l->Entero32();
                if (!convergido) continue;
                // The bar number indexes the two tables of maxima, so it is checked before they
                // are touched.
                if (b < 0 || b >= n0) throw ErrorMotor(etiqueta, CodigoError::RegistroErroneo, 0, b);
                TextoEn(10, TextoNumero(i));
                TextoEn(25, TextoNumero(Lk));
                TextoEn(45, TextoNumero(beta));
                // Strictly greater, so on a tie the first combination stays: a beta of 1.2 in
                // combinations 1 and 3 is listed under 1.
                if (beta > betaMaxima[b]) betaMaxima[b] = beta, combinacionMaxima[b] = p + 1;
                TextoEn(65, TextoNumero(static_cast<std::int64_t>(esbeltez)));
                IMPRESWI::SaltaLinea();
                ++lineas;
                if ((i + 1) % 5 == 0) IMPRESWI::SaltaLinea(), ++lineas;
                if (lineas >= lpp) {
                    IMPRESWI::Pagina(false);
                    CabeceraPagina("DATOS DE PANDEO", pagina, lineas);
                    lineas = 12;
                    CabeceraBarras(p, lineas);
                }
            }
        } else {
            IMPRESWI::SaltaLinea();
            TextoEn(10, "En esta combinación no hay posibilidad de pandeo");
            IMPRESWI::SaltaLinea();
            lineas += 2;
        }
        if (lineas >= lpp) IMPRESWI::Pagina(false);
    }
    // The maxima are complete only once the whole file has been read, so their table comes last,
    // on a page of its own.
    IMPRESWI::Pagina(false);
    CabeceraPagina("DATOS DE PANDEO", pagina, lineas);
    CabeceraBetaMaxima(lineas);
    for (int i = 0; i < n0; ++i) {
        TextoEn(10, TextoNumero(i));
        NumeroEn(25, "####0.00", betaMaxima[i]);
        NumeroEn(45, "##0", static_cast<float>(combinacionMaxima[i]));
        IMPRESWI::SaltaLinea();
        ++lineas;
        if ((i + 1) % 5 == 0) IMPRESWI::SaltaLinea(), ++lineas;
        if (lineas >= lpp) {
            IMPRESWI::Pagina(false);
            CabeceraPagina("DATOS DE PANDEO", pagina, lineas);
            CabeceraBetaMaxima(lineas);
            lineas = 12;
        }
    }
    IMPRESWI::Pagina(false);
    IMPRESWI::CierraImpresora();
}

// Works in two passes: the file is read to the end and the cases worth a warning are collected,
// and only then is the listing opened. That way a run without warnings starts no pages at all.
void AvisoPrimerOrden(ContextoTrabajo& c) {
    const char* etiqueta = "AvisoPrimerOrden";
    auto l = LectorCampos::Abre(EXPORTA::DaFicheroPandeo(c), {etiqueta});
    if (!l) throw ErrorMotor(etiqueta, CodigoError::FicheroNoExiste);
    TablaCombinaciones t{};
    const int t7 = COMMESUP::Leecombi(c, t);
    // When option letter 17 is N there is no chapter to carry the warnings, so the marked
    // combinations are reported here as well.
    const bool capitulo = !OpcionesListado{c.generales.ES[3]}.EsLetra(17, 'N');
    struct Aviso {
        int combinacion;
        float alfa;
        bool convergido;
    };
    std::vector<Aviso> avisos;
    while (l->HayDatos()) {
        const int16_t p = l->Entero16();
        const int32_t nudos = l->Entero32(), barras = l->Entero32();
        const float alfa = l->Sencillo();
        const bool convergido = l->Entero16() != 0;
        if (nudos < 0 || barras < 0) throw ErrorMotor(etiqueta, CodigoError::RegistroErroneo, 0, p);
        // Modes and bar lengths are not used here; these reads only move on to the next record, so
        // their types and order must match the file.
        for (int32_t i = 0; i < nudos; ++i) l->Entero16(), l->Sencillo(), l->Sencillo(), l->Sencillo();
        for (int32_t i = 0; i < barras; ++i) l->Entero16(), l->Sencillo(), l->Sencillo(), l->Entero32();
        // The chapter gives its own combinations' warning beside their factor.
        if (capitulo && p >= 0 && p < t7 && t.PANDEO[p] != 0) continue;
        // A factor that could not be found is reported too, since nothing shows that it reaches
        // 10.
        if (!convergido || PrimerOrdenInsuficiente(alfa)) avisos.push_back({p + 1, alfa, convergido});
    }
    if (avisos.empty()) return;
    Etapa e = IniciaEtapa(c, TituloEtapa(c), "a");
    const int lpp = e.lineasPorPagina;
    int pagina = 0, lineas = 0;
    const char* titulo = "COEFICIENTES CRITICOS DE PANDEO";
    CabeceraPagina(titulo, pagina, lineas);
    TextoEn(14, "Cada barra como un elemento: el coeficiente es una cota superior del exacto (en torno al 1 % en un "
                "p\xF3rtico traslacional).");
    Saltos(2);
    lineas += 2;
    for (const Aviso& a : avisos) {
        // Each warning counts as five lines and is kept whole: with 60 lines per page, a counter
        // of 54 still fits one and 55 starts a new page.
        if (lineas + 5 >= lpp) {
            IMPRESWI::Pagina(false);
            CabeceraPagina(titulo, pagina, lineas);
        }
        TextoEn(14, "COMBINACION= " + TextoNumero(a.combinacion));
        if (a.convergido) {
            IMPRESWI::ImprimeTexto("     COEFICIENTE CRITICO=");
            IMPRESWI::ImprimeNumero("####0.000", a.alfa);
            AvisoBajoDiez(a.combinacion);
        } else {
            IMPRESWI::SaltaLinea();
            TextoEn(14, "En esta combinación no es posible analizar el pandeo: compruebe a mano que el coeficiente "
                        "crítico alcanza 10 (DB SE-A 5.3.1)");
        }
        Saltos(2);
        lineas += 5;
    }
    IMPRESWI::Pagina(false);
    IMPRESWI::CierraImpresora();
}

}  // namespace Pandeo

namespace Dinamico {

// Each record of DINAMICO is read whole, copied to the results text in that file's own order and
// then printed, so one pass serves both outputs.
void ImpresionDinamico(ContextoTrabajo& c) {
    const char* etiqueta = "ImpresionDinamico";
    Etapa e = IniciaEtapa(c, TituloEtapa(c), "a");
    const int lpp = e.lineasPorPagina, n1 = c.generales.Nudos();
    int pagina = 0, lineas = 0;
    CabeceraPagina("MODOS DE VIBRACION", pagina, lineas);
    auto l = LectorCampos::Abre(c.Ruta(FicheroTrabajo::DINAMICO), {etiqueta});
    if (!l) throw ErrorMotor(etiqueta, CodigoError::FicheroNoExiste);
    EscritorTexto d;
    int grupos = 0;
    while (l->HayDatos()) {
        const int16_t p = l->Entero16();
        // A combination has at most three values per node and one mode.
        const int32_t n = Cuenta(*l, 3 * n1, etiqueta), m = Cuenta(*l, 1, etiqueta);
        const int32_t estado = l->Entero32();
        // Values are taken in threes, x, y and rotation of a node, so an incomplete triple is
        // rejected before the indexing below.
        if (n % 3 != 0) throw ErrorMotor(etiqueta, CodigoError::RegistroErroneo);
        // Without a mode both sizes lead to no reads at all, which matches GrabaModo ending such a
        // record right after the state.
        std::vector<std::vector<float>> modos(static_cast<size_t>(m), std::vector<float>(static_cast<size_t>(n)));
        for (auto& modo : modos)
            for (float& v : modo) v = l->Sencillo();
        std::vector<float> omega(static_cast<size_t>(m));
        // The frequency follows the complete shape in the file, so this loop cannot be merged into
        // the reading of the modes. The generalised mass is read only to get past it.
        for (float& w : omega) {
            w = l->Sencillo();
            l->Sencillo();  // generalised mass
        }
        // Here the combination is numbered from 1, nodes are counted instead of values, and the
        // frequency goes before the shape. The rows number nodes from 0: node 2 takes values 6, 7
        // and 8.
        d.Entero(p + 1).Entero(n / 3).Entero(m).Entero(m > 0 ? 1 : 0).FinLinea();
        for (float w : omega) d.Numero(w).FinLinea();
        for (const auto& modo : modos)
            for (int k = 0; k < n / 3; ++k)
                d.Entero(k).Numero(modo[3 * k]).Numero(modo[3 * k + 1]).Numero(modo[3 * k + 2]).FinLinea();

        // The gap goes between combinations, so the first one gets none.
        if (++grupos >= 2) Saltos(2), lineas += 2;
        TextoEn(14, "COMBINACION " + std::to_string(p + 1));
        IMPRESWI::SaltaLinea();
        ++lineas;
        if (m == 0) {
            TextoEn(14, CausaSinModo(estado));
            IMPRESWI::SaltaLinea();
            ++lineas;
        }
        for (int j = 0; j < m; ++j) {
            const float w = omega[j];
            Saltos(2);
            lineas += 2;
            TextoEn(14, "MODO :" + TextoNumero(j + 1));
            IMPRESWI::ImprimeTexto("     FRECUENCIA NATURAL = ");
            IMPRESWI::ImprimeNumero("0.000", w);
            IMPRESWI::ImprimeTexto(" ");
            IMPRESWI::ImprimeTexto("     PERIODO =");
            // The period is 2π/ω and the frequency in cycles its inverse: ω = 10 rad/s prints
            // 0.628319 s and 1.59 cycles per second.
            IMPRESWI::ImprimeNumero("0.000000", static_cast<float>(kDosPi / w));
            IMPRESWI::ImprimeTexto(" seg.  Equivalente ");
            IMPRESWI::ImprimeNumero("0.00", static_cast<float>(w / kDosPi));
            IMPRESWI::ImprimeTexto(" ciclos/seg.");
            IMPRESWI::SaltaLinea();
            ++lineas;
            CabeceraModosDinamico(lineas);
            for (int r = 0; r < n / 3; ++r) {
                FilaModal(r, modos[j][3 * r], modos[j][3 * r + 1], modos[j][3 * r + 2], "0.0000");
                ++lineas;
                if ((r + 1) % 5 == 0) IMPRESWI::SaltaLinea(), ++lineas;
                // The new page repeats the heading and the column titles, so the rows of a long
                // mode stay readable across pages.
                if (lineas >= lpp - 3) {
                    IMPRESWI::Pagina(false);
                    CabeceraPagina("MODOS DE VIBRACION", pagina, lineas);
                    lineas = 12;
                    CabeceraModosDinamico(lineas);
                }
            }
        }
    }
    // Saved only after the whole input has been read, so a bad record leaves no half-written
    // results; with no combinations the results file is not written.
    if (grupos > 0) d.Guarda(EXPORTA::DaFicheroDinamico(c), {etiqueta});
    IMPRESWI::Pagina(false);
    IMPRESWI::CierraImpresora();
}

}  // namespace Dinamico

}  // namespace motor
