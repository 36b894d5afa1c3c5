/*
 * Prints the node displacements and the bar end forces of a plane frame. The stage IMPRPORM gets
 * the cases, combinations and active flags once, fills a displacement table whose extra last row
 * holds the maxima, and hands the data to one printing routine per chapter. In mode 0 the cases
 * are hypotheses and the combinations are worked out here; in other modes the cases read are
 * already combinations. Each printing routine counts its own lines and changes page itself, and
 * its heading routine sets that count again. Output goes through the shared state of IMPRESWI, so
 * the order of the style, column and text calls is the order of the listing.
 */
#include "engine/listings/IMPREPOW.h"

#include "engine/listings/EtapasListados.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/Binario.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/comun/FERRISWIN.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace motor::IMPREPOW {

using namespace LISTADOSPORTICO;

namespace {

// Chapter IX columns: case, then node, X, Y, rotation for two nodes a line.
constexpr int kTabCaso = 2;
constexpr int kTabsNudo[2][4] = {{9, 19, 29, 39}, {58, 65, 75, 85}};
constexpr const char* kTitulosNudo[4] = {"Nudo", "  Desp.X", "  Desp.Y", "    Giro"};

// Chapter X columns: bar, case, and per end node, axial, shear, moment.
constexpr int kTabBarra = 1, kTabCasoX = 11;
constexpr int kTabsExtremo[2][4] = {{21, 31, 41, 51}, {63, 71, 81, 91}};
// The tables' masks, parsed when the program is compiled.
constexpr IMPRESWI::Mascara kMascaraEsfuerzo{"####0.000"}, kMascaraDesplazamiento{"####0.000"}, kMascaraNudo{"##0"},
    kMascaraBarra{"###0"}, kMascaraCaso{"#0"};

// Per case, the three transverse values of a bar: axial t0, moment t1 (lower end), t2 (upper end).
struct Transversal {
    float t0 = 0, t1 = 0, t2 = 0;
    bool Hay() const { return t0 != 0 || t1 != 0 || t2 != 0; }
};
// Each case's vector holds three floats per bar, so bar 4 takes items 12 to 14 and needs at least
// 15. A case outside the slots or a vector too short for the bar gives zeros, which Hay() reports
// as no transverse values.
Transversal DaTransversal(const TablaEsfuerzosTransversales& t, int caso, int barra) {
    if (caso < 0 || caso >= kRanurasHipotesis) return {};
    const std::vector<float>& v = t[caso];
    const size_t i = 3 * static_cast<size_t>(barra);
    if (i + 2 >= v.size()) return {};
    return {v[i], v[i + 1], v[i + 2]};
}

// Raises the page number itself, so the caller starts from 0; CabeceraFuerzasDeBarra instead
// prints the number it is given.
void CabeceraDesplazamientos(const Etapa& e, int& pagina, int& lineas) {
    ++pagina;
    lineas = 0;
    CabeceraPagina("IX -", pagina, 3, 4, 17);
    IMPRESWI::Grande();
    IMPRESWI::Tabula(10);
    IMPRESWI::MarcaTitulo();
    const bool mayorados = e.c.generales.MODOCALCULO > 0;
    IMPRESWI::ImprimeTexto(mayorados ? "DESPLAZAMIENTOS MAYORADOS DE NUDOS. *" : "DESPLAZAMIENTOS DE NUDOS.");
    IMPRESWI::Media();
    IMPRESWI::ImprimeTexto(" (cm., 100 x rad.)");
    Saltos(3);
    IMPRESWI::Pequena();
    TextoEn(kTabCaso, mayorados ? "Comb." : "Hip.");
    for (const auto& tabs : kTabsNudo)
        for (int k = 0; k < 4; ++k) TextoEn(tabs[k], kTitulosNudo[k]);
    Saltos(3);
    // The count starts from the lines given to the heading, so the page limit covers the heading
    // as well as the rows.
    lineas = 13;
}

// Prints one block per active case and a last one for row `casos`, the maxima; d must therefore
// have casos + 1 rows, each with three values per node.
void ImpresionDesplazamientosNudos(const Etapa& e, int casos, const TablaDesplazamientos& d,
                                   const std::vector<bool>& activos, bool segundoOrden) {
    const int nudos = e.c.generales.Nudos();
    int pagina = 0, lineas = 0;
    CabeceraDesplazamientos(e, pagina, lineas);
    for (int k = 0; k <= casos; ++k) {
        // The test on k comes first because activos is only consulted for real cases: the maxima
        // row has no flag of its own and is printed in any event.
        if (k < casos && !activos[k]) continue;
        if (k == casos) {
            IMPRESWI::Media();
            IMPRESWI::ImprimeTexto("                       Desplazamientos maximos");
            Saltos(2);
            IMPRESWI::Pequena();
            Saltos(1);
            lineas += 3;
        }
        for (int m = 0; m < nudos; m += 2) {
            // The case number goes on the block's first line only; a page change inside the block
            // does not repeat it.
            if (m == 0) NumeroEn(kTabCaso, kMascaraCaso, static_cast<float>(k + 1));
            // Two consecutive nodes share a line. With 5 nodes the third line holds node 4 alone
            // and its right half stays empty.
            for (int j = 0; j < 2 && m + j < nudos; ++j) {
                const int n = m + j;
                NumeroEn(kTabsNudo[j][0], kMascaraNudo, static_cast<float>(n));
                // The factor 100 turns metres into centimetres and radians into the 100 x rad. of
                // the heading: 0.0123 m is printed as 1.230.
                for (int g = 0; g < 3; ++g)
                    NumeroEn(kTabsNudo[j][g + 1], kMascaraDesplazamiento, static_cast<float>(100 * d[k][3 * n + g]));
            }
            IMPRESWI::SaltaLinea();
            // Checked after the line is out, with two lines held in reserve: with 60 lines a page,
            // the page changes once the count reaches 58.
            if (++lineas >= e.lineasPorPagina - 2) {
                IMPRESWI::Pagina(false);
                CabeceraDesplazamientos(e, pagina, lineas);
            }
        }
        Saltos(2);
        lineas += 3;
    }
    // This is the footnote to the asterisk in the heading's title for factored displacements.
    if (segundoOrden) {
        IMPRESWI::ImprimeTexto("* Estos valores no se utilizan para el calculo de las deformaciones, para éste se "
                               "utilizan desplazamientos sin mayorar.");
        IMPRESWI::SaltaLinea();
        IMPRESWI::ImprimeTexto("Estos valores son informativos para verificar el cálculo en segundo orden.");
        IMPRESWI::SaltaLinea();
    }
    IMPRESWI::Pagina(false);
}

// Leaves the page number alone and sets the line count to the heading's size; the caller must
// already have ended the previous page.
void CabeceraFuerzasDeBarra(const Etapa& e, int pagina, int& lineas, bool hayTransversales) {
    CabeceraPagina(" X -", pagina, 3, 4, 17);
    IMPRESWI::Grande();
    IMPRESWI::Tabula(10);
    IMPRESWI::MarcaTitulo();
    const bool mayorados = e.c.generales.MODOCALCULO > 0;
    IMPRESWI::ImprimeTexto(std::string("ESFUERZOS EN EXTREMOS DE BARRA") +
                           (mayorados ? " (Mayoradas)" : " (Sin mayorar)"));
    IMPRESWI::Media();
    IMPRESWI::ImprimeTexto("  (" + e.UnidadFuerza() + " y m)");
    IMPRESWI::SaltaLinea();
    if (hayTransversales) TextoEn(10, "No se incluyen esfuerzos transversales en las combinaciones");
    Saltos(2);
    IMPRESWI::Pequena();
    TextoEn(kTabBarra, "Barra");
    TextoEn(kTabCasoX, mayorados ? "Combi." : "Hipot.");
    TextoEn(21, "N.Menor");
    TextoEn(34, "Axil");
    TextoEn(44, "Cort.");
    TextoEn(54, "Flect.");
    TextoEn(63, "N.Mayor");
    TextoEn(74, "Axil");
    TextoEn(84, "Cort.");
    TextoEn(94, "Flect.");
    IMPRESWI::SaltaLinea();
    lineas = 11;
}

void ImpresionFuerzasDeBarra(const Etapa& e, int casos, int combinaciones, const TablaCombinaciones& combi,
                             const std::vector<bool>& activos, const TablaEsfuerzosTransversales& transversales) {
    ContextoTrabajo& c = e.c;
    const bool modo0 = c.generales.MODOCALCULO == 0;
    // Transverse efforts belong to the load hypotheses: only a mode-0 case is one.
    const int barras = c.generales.Barras();
    // One nonzero value in any case and bar is enough, and the search stops there. It only decides
    // the note in the heading, which must be known before the first page; in other modes it stays
    // false.
    bool hayTransversales = false;
    if (modo0)
        for (int k = 0; k < kRanurasHipotesis && !hayTransversales; ++k)
            for (int b = 0; b < barras && !hayTransversales; ++b) hayTransversales = DaTransversal(transversales, k, b).Hay();
    const std::string fichero = c.Ruta(modo0 ? FicheroTrabajo::ESFUE1Base : FicheroTrabajo::ESFUE1).string();
    const float f = e.FactorFuerza();

    int pagina = 1, lineas = 0;
    CabeceraFuerzasDeBarra(e, pagina, lineas, hayTransversales);
    // Called after a line has been printed and counted. The old page is ended before the heading
    // of the next one goes out, and the heading then sets lineas anew.
    auto saltoPagina = [&](int limite) {
        if (lineas < limite) return;
        lineas = 0;
        ++pagina;
        IMPRESWI::Pagina(false);
        CabeceraFuerzasDeBarra(e, pagina, lineas, hayTransversales);
    };
    // Holds one record per case of the current bar and is overwritten for each bar. Inactive cases
    // are loaded too, because the combinations add them.
    std::vector<RegistroEsfuerzosBarra> esfuerzos(static_cast<size_t>(casos));
    // The bars and their end forces in one reading each: a bar or record the
    // files lack is read on its own, so that its failure names it (the bench
    // hall: 3.1 M instructions less of 0.65 G).
    const std::optional<std::vector<RegistroBarra>> leidas =
        LeeBarras(c, FicheroTrabajo::BARRAS, static_cast<size_t>(std::max(barras, 0)), {"Leebarra"});
    AlmacenTrabajo::Vista todos;
    bool enBloque = false;
    // The block is copied byte for byte into the records, so it is used only where the machine's
    // byte order is little-endian; other machines, and an empty frame or case list, go bar by bar.
    if (std::endian::native == std::endian::little && casos > 0 && barras > 0) {
        try {
            todos = VeBloque(fichero, 0, kLargoEsfuerzos * static_cast<size_t>(casos) * barras, {"LeeEsfue1", 1});
            // Set only once the whole block has been obtained, so a failure leaves it false and
            // the loop reads each bar separately.
            enBloque = true;
        } catch (const ErrorMotor&) {
            // Bar by bar below.
        }
    }
    for (int b = 0; b < barras; ++b) {
        RegistroBarra propia;
        // Points into the block of bars when that reading succeeded and reaches this bar; a null
        // pointer sends the bar to its own reading into `propia`.
        const RegistroBarra* leida = leidas && static_cast<size_t>(b) < leidas->size() ? &(*leidas)[b] : nullptr;
        if (!leida) COMMESUP::Leebarra(c, static_cast<int16_t>(b), propia);
        const RegistroBarra& barra = leida ? *leida : propia;
        // Comes before the forces are fetched, so an annulled bar costs no copy or separate
        // reading and leaves no blank line.
        if (barra.ANULA != 0) continue;
        if (c.muestraProgreso) c.muestraProgreso("Imprimiendo resultados de la barra =  " + ServiciosShellListados::TextoNumero(b));
        // The file keeps all the cases of a bar together. With 3 cases, bar 2 begins 6 records
        // into the block, which is record 7 for the separate reading, as that one counts from 1.
        if (enBloque)
            std::memcpy(esfuerzos.data(), todos.bytes.data() + kLargoEsfuerzos * static_cast<size_t>(casos) * b,
                        kLargoEsfuerzos * static_cast<size_t>(casos));
        else
            COMUNPOM::LeeEsfue1Seguidos(c, casos * b + 1, esfuerzos, fichero);
        IMPRESWI::SaltaLinea();
        ++lineas;
        bool primera = true;
        for (int k = 0; k < casos; ++k) {
            if (!activos[k]) continue;
            const RegistroEsfuerzosBarra& x = esfuerzos[k];
            // The bar's first line names the bar and its end nodes.
            if (primera) {
                NumeroEn(kTabBarra, kMascaraBarra, static_cast<float>(b));
                NumeroEn(kTabsExtremo[0][0], kMascaraBarra, barra.MENOR);
                NumeroEn(kTabsExtremo[1][0], kMascaraBarra, barra.MAYOR);
                primera = false;
            }
            NumeroEn(kTabCasoX, kMascaraCaso, static_cast<float>(k + 1));
            // Looked up by the case's own index k, not by its place among the printed lines, so
            // skipped cases do not shift the values.
            const Transversal t = modo0 ? DaTransversal(transversales, k, b) : Transversal{};
            // A moment the bar does not carry at an end shows the transverse moment there.
            const float momentos[2][2] = {{x[2], t.t1}, {x[5], t.t2}};
            // A force record holds axial, shear and moment of the lower end in items 0 to 2 and of
            // the upper end in 3 to 5; j picks the end.
            for (int j = 0; j < 2; ++j) {
                // The single transverse axial value t0 is added at both ends, while the shear
                // below is printed as read.
                NumeroEn(kTabsExtremo[j][1], kMascaraEsfuerzo, (x[3 * j] + t.t0) * f);
                NumeroEn(kTabsExtremo[j][2], kMascaraEsfuerzo, x[3 * j + 1] * f);
                // The limit is compared with the moment before the unit factor, so the choice does
                // not depend on the units listed. With x[5] = 0 and t2 = 1.5, the upper end shows
                // 1.5 × f followed by "(Transv.)".
                if (t.Hay() && std::fabs(momentos[j][0]) < 0.00001f) {
                    NumeroEn(kTabsExtremo[j][3], kMascaraEsfuerzo, momentos[j][1] * f);
                    IMPRESWI::ImprimeTexto("(Transv.)");
                } else {
                    NumeroEn(kTabsExtremo[j][3], kMascaraEsfuerzo, momentos[j][0] * f);
                }
            }
            IMPRESWI::SaltaLinea();
            ++lineas;
            saltoPagina(e.lineasPorPagina);
        }
        // In mode 0 the cases are hypotheses: the factored combinations follow.
        if (modo0 && combinaciones > 0) {
            IMPRESWI::SaltaLinea();
            for (int j = 0; j < combinaciones; ++j) {
                // Adds every case times its coefficient, also cases whose own line was skipped as
                // inactive. Axial forces 10 and 5 with coefficients 1.5 and 1.6 give 15 + 8 = 23.
                // The transverse values stay out, as the heading's note says.
                RegistroEsfuerzosBarra s{};
                for (int k = 0; k < casos; ++k)
                    for (int i = 0; i < 6; ++i) s[i] += esfuerzos[k][i] * combi.COEFICIENTES[k][j];
                if (j == 0) TextoEn(kTabBarra, "Comb.Mayorada");
                TextoEn(kTabsExtremo[0][0], std::to_string(j + 1));
                // Item i belongs to end i / 3 and to column i % 3 + 1, since column 0 is the
                // node's: i = 4 is the upper end's shear, at position 81.
                for (int i = 0; i < 6; ++i) NumeroEn(kTabsExtremo[i / 3][i % 3 + 1], kMascaraEsfuerzo, s[i] * f);
                IMPRESWI::SaltaLinea();
                ++lineas;
                // The limit is two lines lower than for the case lines.
                saltoPagina(e.lineasPorPagina - 2);
            }
            IMPRESWI::SaltaLinea();
        }
    }
}

}  // namespace

// Fills every row but the last, which is left for MaximosCombinaciones. If the file cannot be
// opened the table keeps the values it had, with no error.
void LeeDesplazamientosPrimerOrden(const ContextoTrabajo& c, TablaDesplazamientos& d) {
    // A first-order chain reads the displacements its analysis has just written.
    auto l = ESFPORW::AbreDesplazamientosProyecto(c, {"LeeDesplazamientosPrimerOrden"});
    if (!l || d.empty()) return;
    // The number of cases comes from the table and not from the file, so the caller must size the
    // rows for exactly the cases written there; all rows must be as wide as the first.
    const size_t casos = d.size() - 1, grados = d[0].size();
    if (casos == 0) return;
    // The file's numbers at once, then set in their places (freedom by freedom, each case in a row).
    std::vector<double> leidos(casos * grados);
    // n is how many numbers were really obtained, and the loops stop there so that a short file
    // sets nothing beyond its end.
    const size_t n = l->Numeros(leidos.data(), leidos.size());
    // Number i lands in d[i % casos][i / casos]: with 3 cases, number 7 goes to case 1, freedom 2.
    for (size_t g = 0, i = 0; i < n; ++g)
        for (size_t k = 0; k < casos && i < n; ++k) d[k][g] = leidos[i++];
}

// Row k must exist and lie within the hypothesis slots, as both the caller's table and the copy
// read here are indexed by it.
void LeeDesplazamientosCombinacion(ContextoTrabajo& c, TablaDesplazamientos& d, int k) {
    Etiqueta e{"LeeDesplazamiento1Calculo", k};
    CompruebaIndice(k, std::min<long long>(static_cast<long long>(d.size()), kRanurasHipotesis), e);
    // This opening only proves that the file is there, so that its absence is reported with the
    // number k; the numbers are read by the call further down.
    if (!AbreTexto(c, FicheroTrabajo::DESPLAZ, e, k)) throw ErrorMotor(std::string(e.modulo), CodigoError::FicheroNoExiste, 0, k);
    // The reader counts the nodes of the copy; the frame's count stays.
    const float nudos = c.generales.N1;
    Tradpor2::TablaDesplazamientos copia;
    Tradpor2::LeeDesplazamiento1Calculo(c, copia, k);
    c.generales.N1 = nudos;
    // Stops at the shorter of the two rows, and freedoms the copy lacks keep their value in d.
    for (size_t g = 0; g < d[k].size() && g < copia[k].size(); ++g) d[k][g] = copia[k][g];
}

// Reads rows 0 to casos - 1 and writes row `casos`, so the displacements must be loaded first.
// Without combinations the row becomes 0. Sums of 2, -5 and 5 leave -5, because a later value
// replaces the earlier only if strictly larger in magnitude.
void MaximosCombinaciones(TablaDesplazamientos& d, int casos, int combinaciones, const TablaCombinaciones& t) {
    const size_t grados = d[casos].size();
    for (size_t g = 0; g < grados; ++g) {
        double maximo = 0;
        for (int j = 0; j < combinaciones; ++j) {
            double s = 0;
            for (int i = 0; i < casos; ++i) {
                const float a = t.COEFICIENTES[i][j];
                // The coefficient counts by its sign alone: coefficients 1.5, 0 and -1 on
                // displacements 2, 9 and 3 give 2 - 3 = -1.
                s += (a > 0 ? 1 : a < 0 ? -1 : 0) * d[i][g];
            }
            if (std::fabs(s) > std::fabs(maximo)) maximo = s;
        }
        d[casos][g] = maximo;
    }
}

// Loads the data that both chapters share, prints those chosen in the options, and closes the
// printer even when neither was chosen.
std::string IMPRPORM(ContextoTrabajo& c) {
    return EjecutaEtapa("IMPRPORM", [&] {
        Etapa e = IniciaEtapa(c, "PROGRAMA 8. IMPRESIONES DE ESFUERZOS. ", "a");
        const bool modo0 = c.generales.MODOCALCULO == 0;
        TablaCombinaciones combi;
        int combinaciones = 0;
        std::vector<bool> activos;
        const int casos = CasosDelCalculo(c, combi, combinaciones, activos);
        TablaEsfuerzosTransversales transversales;
        FERRISWIN::LEEESFTRNPG(c, transversales);

        if (e.opciones.Lista(8)) {
            // The extra row is for the maxima. Starting from zeros matters, as a missing or short
            // displacement file leaves its places untouched.
            TablaDesplazamientos d(static_cast<size_t>(casos) + 1,
                                   std::vector<double>(3 * static_cast<size_t>(c.generales.Nudos())));
            if (modo0) {
                LeeDesplazamientosPrimerOrden(c, d);
                MaximosCombinaciones(d, casos, combinaciones, combi);
            } else {
                // The rows are the combinations themselves: the largest of them.
                TablaCombinaciones identidad;
                for (int k = 0; k < casos; ++k) {
                    LeeDesplazamientosCombinacion(c, d, k);
                    // With a 1 on the diagonal and zeros elsewhere, the sum for combination j is
                    // row j itself, so MaximosCombinaciones picks the largest of the rows without
                    // combining them again.
                    identidad.COEFICIENTES[k][k] = 1;
                }
                MaximosCombinaciones(d, casos, casos, identidad);
            }
            ImpresionDesplazamientosNudos(e, casos, d, activos, !modo0);
        }
        if (e.opciones.Lista(9)) {
            ImpresionFuerzasDeBarra(e, casos, combinaciones, combi, activos, transversales);
            // The last page of bar forces is ended here, whereas ImpresionDesplazamientosNudos
            // ends its own.
            IMPRESWI::Pagina(false);
        }
        IMPRESWI::CierraImpresora();
        return std::string("FUAPORM");
    });
}

}  // namespace motor::IMPREPOW
