// Chapter IX of a spatial calculation: the support reactions per load case and
// per combination, and the equilibrium of the free nodes, whose large
// out-of-balance marks a mechanism. The support reactions are written back to
// FUAPO1 for the base plates and footings whatever the listing options say.
#include "engine/listings/EtapasListadosEspaciales.h"

#include "engine/listings/FUAPORW.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNMET.h"
#include "engine/shell/InformeErrores.h"
#include "engine/comun/PROVIS.h"

#include "engine/trabajo/TextoTrabajo.h"

#include <algorithm>
#include <cmath>

namespace motor::IMPMET3W {

using namespace LISTADOSPORTICO;
using namespace LISTADOSESPACIALES;

namespace {

constexpr char kMensajeMecanismo[] = " POSIBLEMENTE LA ESTRUCTURA PROPUESTA SEA UN MECANISMO.REVISELA.";
// Nodes the tables are sized for before reading; with four numbers per node the coordinates get
// 10000 places.
constexpr size_t kNudosIniciales = 2500;

using Fila = std::array<float, 6>;

// All the data of the chapter, filled once by the stage and then only read by the reactions, the
// equilibrium and the writing back. Values stay in stored units throughout.
struct Calculo {
    const Etapa& e;
    int nudos = 0, hipotesis = 0, combinaciones = 0;
    std::vector<int> codigos;                  // restraint code per node, 0 free
    std::vector<TablaComponentes> sumas;       // bar-end sums at each node (FUAPO1)
    std::vector<TablaComponentes> cargas;      // applied node loads
    TablaCombinaciones combi;
    bool Modo0() const { return e.c.generales.MODOCALCULO == 0; }
    // Out-of-balance of node n, slot h: the bar-end sums less the applied loads.
    Fila Desequilibrio(int n, int h, bool sinForzados) const {
        // Both tables are indexed by component and then by slot. A sum of 12.5 against an applied
        // load of −3 gives 15.5. With `sinForzados`, a load as large as kDesplazamientoForzado in
        // either sign marks an imposed displacement and counts as 0; otherwise that marker would
        // swamp the reaction.
        Fila f{};
        for (size_t k = 0; k < 6; ++k) {
            float q = cargas[static_cast<size_t>(n)][k][static_cast<size_t>(h)];
            if (sinForzados && std::fabs(q) >= kDesplazamientoForzado) q = 0;
            f[k] = sumas[static_cast<size_t>(n)][k][static_cast<size_t>(h)] - q;
        }
        return f;
    }
};

// Page state shared by the two parts of the chapter, so that the numbering runs on from the
// reactions into the equilibrium.
struct Pagina {
    const Etapa& e;
    // Borrowed, not copied: the text must live as long as the page, and it is printed again at
    // each new page.
    const char* titulo;
    int numero = 1, lc = 0;
    void Cabecera() {
        CabeceraPagina("IX   -", numero, FormaPagina::Plana, 0, 3, 4);
        IMPRESWI::Grande();
        IMPRESWI::Tabula(10);
        IMPRESWI::MarcaTitulo();
        IMPRESWI::ImprimeTexto(titulo);
        Saltos(2);
        if (numero == 1) IMPRESWI::Media();
        else IMPRESWI::Pequena();
        Saltos(1);
        lc = 10;
    }
    // The number goes up first because Cabecera prints it and chooses the style by it.
    void Salto() {
        IMPRESWI::Pagina(false);
        ++numero;
        Cabecera();
    }
    // The end of row `fila` (from 1): a blank line after every fifth.
    void FinFila(int fila) {
        Saltos(1);
        ++lc;
        if (fila % 5 == 0) {
            Saltos(1);
            ++lc;
        }
    }
};

// The unit factor is applied to the printed figure only; `f` is left as it was for the
// combinations and for FUAPO1.
void FilaDesequilibrio(const Etapa& e, int numero, const Fila& f) {
    NumeroEn(19, "##", static_cast<float>(numero));
    const int tabs[6] = {27, 43, 58, 73, 88, 103};
    for (size_t k = 0; k < 6; ++k) NumeroEn(tabs[k], "####0.000", f[k] * e.FactorFuerza());
}

// Heading of one support, printed again whenever its rows run on to another page. `caso` names the
// first column, load case or combination.
void CabeceraApoyo(Pagina& p, int n, const char* caso) {
    IMPRESWI::Media();
    Saltos(1);
    IMPRESWI::ImprimeTexto("         APOYO" + ServiciosShellListados::TextoNumero(n));
    Saltos(1);
    Saltos(1);
    IMPRESWI::Pequena();
    Saltos(1);
    TextoEn(19, caso);
    const char* t[] = {"COMP.X", "COMP.Y", "COMP.Z", "MOM.X ", "MOM.Y", "MOM.Z "};
    for (int k = 0; k < 6; ++k) TextoEn(30 + 15 * k, t[k]);
    Saltos(2);
    p.lc += 6;
}

// For each restrained node, forms the net row of every load case, lists those rows in mode 0, and
// then lists the combinations built from them.
void Reacciones(const Calculo& k, Pagina& p) {
    const int L = k.e.lineasPorPagina;
    p.Cabecera();
    for (int n = 0; n < k.nudos; ++n) {
        if (k.codigos[static_cast<size_t>(n)] == 0) continue;
        Progreso(k.e.c, "IMPRIMIENDO RESULTADOS DEL APOYO " + ServiciosShellListados::TextoNumero(n));
        if (p.lc > L - 5) p.Salto();
        CabeceraApoyo(p, n, k.Modo0() ? "HIP." : "COMB.");
        // Kept for the combinations below, which need the rows of all the cases unrounded and in
        // stored units.
        std::vector<Fila> filas(static_cast<size_t>(k.hipotesis));
        for (int h = 0; h < k.hipotesis; ++h) {
            filas[static_cast<size_t>(h)] = k.Desequilibrio(n, h, true);
            // Has to come after the row is stored: the other modes do not list it but still
            // combine it.
            if (!k.Modo0()) continue;
            FilaDesequilibrio(k.e, h + 1, filas[static_cast<size_t>(h)]);
            p.FinFila(h + 1);
            if (p.lc > L) {
                p.Salto();
                CabeceraApoyo(p, n, "HIP.");
            }
        }
        if (p.lc > L - 5) {
            p.Salto();
            CabeceraApoyo(p, n, "HIP.");
        }
        IMPRESWI::Pequena();
        if (k.Modo0()) {
            Saltos(2);
            TextoEn(55, "COMBINACIONES DE HIPOTESIS");
            Saltos(1);
            IMPRESWI::Pequena();
            Saltos(1);
            p.lc += 4;
            TextoEn(19, "COMB.");
            Saltos(1);
            ++p.lc;
        }
        for (int c = 0; c < k.combinaciones; ++c) {
            Fila r{};
            // Combining the net rows gives the same as combining sums and loads apart, because
            // both are linear. Imposed displacements have already been taken out, so no
            // coefficient multiplies them.
            for (int h = 0; h < k.hipotesis; ++h)
                for (size_t j = 0; j < 6; ++j) r[j] += k.combi.COEFICIENTES[h][c] * filas[static_cast<size_t>(h)][j];
            FilaDesequilibrio(k.e, c + 1, r);
            IMPRESWI::Pequena();
            p.FinFila(c + 1);
            // The support's heading and the combination title are repeated so that the rows on the
            // new page can still be told apart.
            if (p.lc > L) {
                p.Salto();
                CabeceraApoyo(p, n, "HIP.");
                IMPRESWI::Pequena();
                Saltos(2);
                IMPRESWI::Pequena();
                Saltos(1);
                p.lc += 4;
                TextoEn(19, "COMB.");
                Saltos(1);
                ++p.lc;
            }
        }
        Saltos(2);
        p.lc += 2;
    }
}

// The free-node equilibrium, listed when `lista`; true when a free node shows a mechanism.
bool Equilibrio(const Calculo& k, Pagina& p, float tolerancia, bool lista) {
    const int L = k.e.lineasPorPagina;
    if (lista) {
        // Ends the last page of the reactions. The title is replaced before Cabecera runs, as that
        // and later page breaks print it.
        IMPRESWI::Pagina(false);
        ++p.numero;
        p.titulo = "EQUILIBRIO NUDOS LIBRES";
        p.Cabecera();
    }
    // Decides only the closing sentence of the listing; an imbalance short of a mechanism does not
    // change the result returned.
    bool desequilibrado = false;
    int cabeceras = 0;
    for (int n = 0; n < k.nudos; ++n) {
        if (k.codigos[static_cast<size_t>(n)] != 0) continue;
        Progreso(k.e.c, "ESTUDIANDO EQUILIBRIO DEL NUDO :" + ServiciosShellListados::TextoNumero(n));
        bool conCabecera = false;
        for (int h = 0; h < k.hipotesis; ++h) {
            // Free nodes take their loads as they stand, without the exception for imposed
            // displacements that the supports have.
            const Fila f = k.Desequilibrio(n, h, false);
            bool equilibrado = true;
            for (float x : f) {
                // Each component is judged alone. With a tolerance of 0.01, a value of 0.005
                // passes, 0.5 marks the case as unbalanced, and 1200 is a mechanism and leaves the
                // function at once, in the middle of any listing.
                if (!(std::fabs(x) > tolerancia)) continue;
                // The stored values (t, m·t) are compared, before any unit factor.
                if (FUAPORW::Mecanismo(std::fabs(x), 0, 0) == -1) return true;
                equilibrado = false;
            }
            if (equilibrado) continue;
            desequilibrado = true;
            // Without the listing the loop still goes through all the cases, since a later one may
            // show the mechanism.
            if (!lista) continue;
            // The heading waits for the node's first unbalanced case, so a balanced node prints
            // nothing.
            if (!conCabecera) {
                conCabecera = true;
                IMPRESWI::Media();
                Saltos(1);
                IMPRESWI::ImprimeTexto("         NUDO=" + ServiciosShellListados::TextoNumero(n));
                Saltos(1);
                Saltos(1);
                IMPRESWI::Pequena();
                Saltos(1);
                p.lc += 4;
                if (p.lc > L) p.Salto();
                TextoEn(19, "HIP.");
                const char* t[] = {"COMP.X", "COMP.Y", "COMP.Z", "MOM.X ", "MOM.Y", "MOM.Z "};
                const int tabs[] = {29, 45, 63, 81, 97, 115};
                for (int j = 0; j < 6; ++j) TextoEn(tabs[j], t[j]);
                Saltos(2);
                p.lc += 2;
                ++cabeceras;
            }
            FilaDesequilibrio(k.e, h + 1, f);
            IMPRESWI::Pequena();
            Saltos(1);
            ++p.lc;
            if (cabeceras % 5 == 0) {
                Saltos(1);
                ++p.lc;
            }
        }
    }
    if (lista) {
        if (!desequilibrado) {
            IMPRESWI::Media();
            Saltos(1);
            IMPRESWI::ImprimeTexto("         TODOS LOS NUDOS LIBRES ESTAN EQUILIBRADOS");
            Saltos(1);
        }
        IMPRESWI::Pagina(false);
    }
    // Reached when no component passed the mechanism limit, even if some nodes were listed as
    // unbalanced.
    return false;
}

// FUAPO1 of the supports becomes their reactions: the sums less the applied
// loads, a forced displacement carrying no load. Free nodes keep their sums.
void GrabaReacciones(const Calculo& k) {
    for (int n = 0; n < k.nudos; ++n) {
        if (k.codigos[static_cast<size_t>(n)] == 0) continue;
        // Starts from a copy of the sums because the whole record is written back: slots beyond
        // the cases in use keep what they held.
        TablaComponentes t = k.sumas[static_cast<size_t>(n)];
        for (int h = 0; h < k.hipotesis; ++h) {
            // Worked out from `k.sumas`, which stays untouched, and not from the copy being
            // overwritten.
            const Fila f = k.Desequilibrio(n, h, true);
            for (size_t j = 0; j < 6; ++j) t[j][static_cast<size_t>(h)] = f[j];
        }
        // This replaces the sums that the stage itself reads from FUAPO1, so the stage relies on
        // the file holding bar-end sums when it starts; on reactions the loads would be subtracted
        // a second time.
        PROVIS::GrabaFuapo1(k.e.c, n + 1, t);
    }
}

}  // namespace

// Reads everything first, then lists the reactions, checks the free nodes and only at the end
// writes FUAPO1, so that a mechanism leaves the file as it was.
std::string LISMET3(ContextoTrabajo& c) {
    return EjecutaEtapa("LISMET3", [&] {
        Etapa e = IniciaEtapa(c, "PROGRAMA 12", "a", true);
        Calculo k{e, 0, 0, 0, {}, {}, {}, {}};
        std::array<float, 3> tolerancias{};
        COMMESUP::LEE_ERROR1(c, tolerancias);
        k.combinaciones = std::clamp<int>(COMMESUP::Leecombi(c, k.combi), 0, kRanurasHipotesis);
        // Must follow Leecombi, which fills the table. The coefficients are cleared but the number
        // of combinations is kept.
        if (Recorta(c.generales.C8) == "NO") k.combi = TablaCombinaciones{};
        k.hipotesis = c.generales.HipotesisMaxima();
        TablasNudos nudos;
        nudos.coordenadas.assign(4 * kNudosIniciales, 0);
        nudos.muelles.assign(kNudosIniciales, {});
        COMUNMET::Leenudos1Doravex(c, nudos);
        k.nudos = c.generales.Nudos();
        k.codigos.assign(static_cast<size_t>(k.nudos), 0);
        k.sumas.assign(static_cast<size_t>(k.nudos), TablaComponentes{});
        for (int n = 0; n < k.nudos; ++n) {
            // The restraint code is the fourth of the four numbers stored per node: for node 2 it
            // is element 4 × 2 + 3 = 11. Zero makes the node free, and anything else makes it a
            // support.
            k.codigos[static_cast<size_t>(n)] = static_cast<int>(nudos.coordenadas[4 * static_cast<size_t>(n) + 3]);
            PROVIS::LeeFuapo1(c, n + 1, k.sumas[static_cast<size_t>(n)], "");
        }
        k.cargas = LeeCargasNudos(c, k.nudos);

        // The reactions and the mechanism check do not depend on what is listed.
        const bool lista = e.opciones.Lista(10);
        // Kept in a variable of its own because the page holds only a pointer to its characters.
        const std::string tituloReacciones = "REACCIONES (" + e.UnidadFuerza() + ",m" + e.UnidadFuerza() + ")";
        Pagina p{e, tituloReacciones.c_str()};
        if (lista) Reacciones(k, p);
        // Called whether or not anything is listed, since its result chooses the next stage.
        if (Equilibrio(k, p, tolerancias[0], lista)) {
            // The run goes back to the menu without writing reactions, so later stages are not led
            // on to use them.
            MENU1::MuestraDatoErroneo(c, kMensajeMecanismo);
            IMPRESWI::CierraImpresora();
            return std::string("MENU");
        }
        GrabaReacciones(k);
        IMPRESWI::CierraImpresora();
        return std::string("IMPMET4");
    });
}

}  // namespace motor::IMPMET3W
