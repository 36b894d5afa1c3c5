// Chapters IV to VI of a spatial calculation: node loads and forced
// displacements, bar loads and temperature, combinations and free-node
// deflection limits. Each chapter is listed only when its letter says "S".
#include "engine/listings/EtapasListadosEspaciales.h"

#include "engine/impresion/IMPRESWI.h"
#include "engine/listings/LISPOR3W.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/comun/FERRISWIN.h"

#include <cmath>
#include <functional>

namespace motor::LISMET2W {

using namespace LISTADOSPORTICO;
using namespace LISTADOSESPACIALES;

namespace {

// A forced displacement is stored as the displacement (m, rad) times this factor.
constexpr double kEscalaDesplazamiento = 1E20;

// The page scheme of the four tables: a page top of 18 lines, the page
// checked before each row, a blank line after every fifth row of a page.
struct Tabla {
    // The tables are built as Tabla t{e, lambda}, which fills the members in order: e and cabecera
    // must stay the first two. As e is a reference, the Etapa has to outlive the table.
    const Etapa& e;
    std::function<void(int pagina)> cabecera;
    // The page number is not reset by Abre, so a caller may set it before the first page and read
    // the last one used after the rows.
    int pagina = 1, lc = 0, filas = 0;
    // Both counters restart with each page, which puts the blank line after rows 5, 10 and so on
    // of that page. The 18 lines are set after the heading has been printed, whatever it wrote.
    void Abre() {
        lc = 0;
        filas = 0;
        cabecera(pagina);
        lc = 18;
    }
    // Called once a row is known to be printed, never for a skipped one; otherwise a page could be
    // opened for a row that does not come.
    void AntesDeFila() {
        if (lc < e.lineasPorPagina) return;
        IMPRESWI::Pagina(false);
        ++pagina;
        Abre();
    }
    void TrasFila() {
        Saltos(1);
        ++lc;
        if (++filas % 5 == 0) {
            Saltos(1);
            ++lc;
        }
    }
};

void Titulo(const char* titulo) {
    IMPRESWI::Grande();
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto(titulo);
    Saltos(1);
    IMPRESWI::Pequena();
    Saltos(1);
}

// Writes the headings from column primera on, paso columns apart: 1 and 11 give 1, 12, 23, 34 and
// so on, where the rows print with 23 + 11 * k.
void Titulos(int primera, int paso, std::initializer_list<std::string> titulos) {
    int tab = primera;
    for (const std::string& t : titulos) {
        TextoEn(tab, t);
        tab += paso;
    }
    Saltos(2);
}

// Loads and forced displacements share the same table cells, and only the size tells them apart:
// 0.01 m is stored as 1E18, far above a real load. The sign does not matter.
bool Forzado(float q) { return std::fabs(q) >= kDesplazamientoForzado; }

// Chapter IV; true when some node carries a forced displacement.
bool CargasNudos(const Etapa& e, const std::vector<TablaComponentes>& cargas, int hipotesis,
                 std::vector<bool>& marcados, int& pagina) {
    const std::string& F = e.UnidadFuerza();
    Tabla t{e, [&](int p) {
                CabeceraPagina("IV -", p, FormaPagina::Plana, 2, 2, 4);
                Titulo("           CARGAS DE NUDOS");
                Titulos(1, 11, {"HIPOT.", "NUDO", "Cp.X(" + F + ")", "Cp.Y(" + F + ")", "Cp.Z(" + F + ")",
                                "Mf.X(m" + F + ")", "Mf.Y(m" + F + ")", "Mf.Z(m" + F + ")"});
            }};
    t.Abre();
    bool forzados = false;
    for (int h = 0; h < hipotesis; ++h)
        for (size_t n = 0; n < cargas.size(); ++n) {
            // The six components of a node in one hypothesis are judged together: all zero means
            // no row, and a single forced one takes the whole row out of this table.
            bool todoCero = true, forzado = false;
            for (int k = 0; k < 6; ++k) {
                todoCero = todoCero && cargas[n][k][h] == 0;
                forzado = forzado || Forzado(cargas[n][k][h]);
            }
            if (todoCero) continue;
            if (forzado) {
                // The mark belongs to the node, not to the hypothesis, so the second table has to
                // look at each hypothesis of a marked node again.
                marcados[n] = true;
                forzados = true;
                continue;
            }
            t.AntesDeFila();
            // Hypotheses are counted from 0 in the table and printed from 1, while nodes are
            // printed with their own index from 0.
            NumeroEn(1, "###", static_cast<float>(h + 1));
            NumeroEn(12, "##0", static_cast<float>(n));
            for (int k = 0; k < 6; ++k) NumeroEn(23 + 11 * k, k < 5 ? IMPRESWI::Mascara("##0.000") : IMPRESWI::Mascara("##0.000  "), cargas[n][k][h] * e.FactorFuerza());
            t.TrasFila();
        }
    IMPRESWI::Pagina(false);
    // Hands back the last page used: if the loads took three pages, the forced displacements begin
    // on page 4.
    pagina = t.pagina;
    return forzados;
}

void DesplazamientosForzados(const Etapa& e, const std::vector<TablaComponentes>& cargas, int hipotesis,
                             const std::vector<bool>& marcados, int pagina) {
    // These pages go on from the node-load pages and always carry their heading.
    Tabla t{e, [&](int p) {
                CabeceraPagina("IV -", p, FormaPagina::Plana, 2, 2, 4, true);
                Titulo("       DESPLAZAMIENTOS FORZADOS");
                Titulos(1, 11, {"HIPOT.", "NUDO", "Dp.X(m.)", "Dp.Y(m.)", "Dp.Z(m.)", "Gr.X(rd.)", "Gr.Y(rd.)",
                                "Gr.Z(rd.)"});
            }};
    t.pagina = pagina + 1;
    t.Abre();
    for (int h = 0; h < hipotesis; ++h)
        for (size_t n = 0; n < cargas.size(); ++n) {
            if (!marcados[n]) continue;
            // A node marked through hypothesis 2 may carry ordinary loads in hypothesis 1, which
            // the load table has already listed. mezcla keeps such a row from being printed here
            // as a displacement.
            bool todoCero = true, mezcla = false;
            for (int k = 0; k < 6; ++k) {
                const float q = cargas[n][k][h];
                todoCero = todoCero && q == 0;
                mezcla = mezcla || (q != 0 && !Forzado(q));
            }
            if (todoCero || mezcla) continue;
            t.AntesDeFila();
            NumeroEn(1, "###", static_cast<float>(h + 1));
            NumeroEn(12, "##0", static_cast<float>(n));
            // The division undoes the stored scale, in double before narrowing: 1E18 prints as
            // 0.01000. The force factor is not applied, since these are metres and radians.
            for (int k = 0; k < 6; ++k)
                NumeroEn(23 + 11 * k, k < 5 ? IMPRESWI::Mascara("0.00000") : IMPRESWI::Mascara("0.00000  "),
                         static_cast<float>(cargas[n][k][h] / kEscalaDesplazamiento));
            t.TrasFila();
        }
    IMPRESWI::Pagina(false);
}

void CargasBarras(const Etapa& e, const std::vector<RegistroCargaBarra>& cargas, const RegistroTemperatura& temperatura) {
    const std::string& F = e.UnidadFuerza();
    Tabla t{e, [&](int p) {
                CabeceraPagina("V  -", p, FormaPagina::Plana, 2, 2, 4);
                Titulo("         CARGAS EN BARRAS");
                Titulos(1, 10, {"HIPOT.", "BARRA", "TIPO", "EJES", "PX(" + F + ",m)", "PY(" + F + ",m)",
                                "Pz(" + F + ",m)", "d(m)", "lap(m)"});
            }};
    t.Abre();
    // Rows keep the order of the records. The filter adds absolute values because components of 5
    // and -5 would cancel in a plain sum and the load would vanish from the listing.
    for (const RegistroCargaBarra& q : cargas) {
        // The self weight that the load-vector stage adds (origin 2) is not input data.
        if (std::fabs(q.CX) + std::fabs(q.CY) + std::fabs(q.CZ) == 0 || q.PROCEDENCIA == 2) continue;
        t.AntesDeFila();
        NumeroEn(1, "##", q.HIPOTESIS);
        NumeroEn(11, "###0", q.BARRA);
        NumeroEn(21, "0", q.TIPO);
        NumeroEn(31, "0", q.EJE);
        // Only the three load components take the force factor; DISTANCIA and LAP are lengths and
        // print as stored. The hypothesis number is also printed as stored, without the + 1 of
        // chapter IV.
        NumeroEn(41, "##0.00", q.CX * e.FactorFuerza());
        NumeroEn(51, "##0.00", q.CY * e.FactorFuerza());
        NumeroEn(61, "##0.00", q.CZ * e.FactorFuerza());
        NumeroEn(71, "##0.00", q.DISTANCIA);
        NumeroEn(81, "##0.00", q.LAP);
        t.TrasFila();
    }
    // The uniform temperature change is a single record, not a table row, so it follows the last
    // bar load as text, and only when H3 is not zero.
    if (e.c.generales.H3 != 0) {
        IMPRESWI::Media();
        Saltos(1);
        TextoEn(14, "HIPOTESIS" + ServiciosShellListados::TextoNumero(temperatura.HIPOTESIS) +
                        " VARIACION UNIFORME DE TEMPERATURA");
        Saltos(1);
        TextoEn(10, "*Variaci\xA2n de temperatura ....... :" + ServiciosShellListados::TextoNumero(temperatura.VALOR) +
                        " grados centigrados.");
        Saltos(1);
        t.lc += 6;
    }
    IMPRESWI::Pagina(false);
}

void Combinaciones(const Etapa& e, const TablaCombinaciones& combi, int combinaciones) {
    Tabla t{e, [&](int p) {
                CabeceraPagina("VI -", p, FormaPagina::Plana, 2, 2, 4);
                Titulo("       COMBINACION DE HIPOTESIS");
                TextoEn(1, "1");
                // Coefficients are five characters wide and start at 1 + 8 * h, so the extra 2
                // sets a heading over the middle of its number: hypothesis 2 prints in columns 9
                // to 13 with its heading at 11.
                for (int k = 2; k <= 12; ++k) TextoEn(1 + 8 * (k - 1) + 2, std::to_string(k));
                TextoEn(97, "Comb.");
                Saltos(2);
            }};
    t.Abre();
    // COEFICIENTES is indexed by hypothesis first and combination second. The loop also stops at
    // kRanurasHipotesis, whatever count the reader gave.
    for (int c = 0; c < combinaciones && c < kRanurasHipotesis; ++c) {
        t.AntesDeFila();
        for (int h = 0; h < 12; ++h) NumeroEn(1 + 8 * h, "#0.00", combi.COEFICIENTES[h][c]);
        NumeroEn(97, "## ", static_cast<float>(c + 1));
        t.TrasFila();
    }
    IMPRESWI::Pagina(false);
    std::vector<FlechaNudoLibre> limites;
    // The deflection limits are read and printed after the combination table has ended its page,
    // and a calculation without them adds nothing to the chapter.
    const int cuantos = COMUNPOM::LeeFlechasNudosLibres(e.c, limites);
    if (cuantos > 0)
        LISPOR3W::ImprimeLimitacionesFlechasNudos(11, e.lineasPorPagina, e.c.generales.MODOCALCULO > 0, limites, cuantos);
}

}  // namespace

// Appends to the listing that LISMET1 began and returns the name of the next stage. Bar loads,
// temperature and combinations are read in any case; node loads only when chapter IV is wanted.
std::string Lismet2(ContextoTrabajo& c) {
    return EjecutaEtapa("Lismet2", [&] {
        Etapa e = IniciaEtapa(c, "IMPRESION DE DATOS II", "a", true);
        std::vector<RegistroCargaBarra> cargasBarras;
        COMMESUP::Leecarba1(c, cargasBarras);
        RegistroTemperatura temperatura;
        FERRISWIN::LeeTEMPER(c, temperatura);
        TablaCombinaciones combi;
        const int combinaciones = COMMESUP::Leecombi(c, combi);
        const int hipotesis = c.generales.HipotesisMaxima();
        if (e.opciones.EsLetra(4, 'S')) {
            const std::vector<TablaComponentes> cargas = LeeCargasNudos(c, c.generales.Nudos());
            // One mark for each node of cargas, so both chapter IV tables can use the same index.
            // The first fills the marks and the page number, and the second runs only if it found
            // a forced displacement.
            std::vector<bool> marcados(cargas.size(), false);
            int pagina = 1;
            if (CargasNudos(e, cargas, hipotesis, marcados, pagina))
                DesplazamientosForzados(e, cargas, hipotesis, marcados, pagina);
        }
        if (e.opciones.EsLetra(5, 'S')) CargasBarras(e, cargasBarras, temperatura);
        if (e.opciones.EsLetra(6, 'S')) Combinaciones(e, combi, combinaciones);
        IMPRESWI::CierraImpresora();
        return std::string("VECTMET");
    });
}

}  // namespace motor::LISMET2W
