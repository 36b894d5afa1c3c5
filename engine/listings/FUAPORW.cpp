/*
 * Adds up the bar end forces at each node, lists the support reactions, checks the balance of the
 * free nodes and writes the reaction files. FUAPORM drives the work and its helpers share one
 * Calculo. The sums are built in R first; ImprimeReacciones reads them gross and takes the node
 * loads off by itself; then FUAPORM nets R once, and only after that may Equilibrio, GrabaREACIO
 * and GrabaReaccionesApoyos use it. A frame taken for a mechanism ends at "MENU" before either
 * file is written; otherwise "IMPENVOL" follows.
 */
#include "engine/listings/FUAPORW.h"

#include "engine/listings/EtapasListados.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/ImpresionNumeros.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/shell/InformeErrores.h"
#include "engine/comun/PROVIS.h"

#include <cmath>
#include <filesystem>
#include <vector>

namespace motor::FUAPORW {

using namespace LISTADOSPORTICO;

namespace {

// Added to every nodal sum, as the results files have always carried it.
constexpr double kResiduo = 9.999989E-10;
// A load of this magnitude or more is a forced displacement, not a force.
constexpr float kDesplazamientoForzado = 1E10f;
// Above this force (t) a free node is taken for a mechanism.
constexpr float kFuerzaMecanismo = 1000;
constexpr char kMensajeMecanismo[] = " POSIBLEMENTE LA ESTRUCTURA PROPUESTA SEA UN MECANISMO.REVISELA.";


// Node load of case k (from 0): X, Y and moment (components 0, 1 and 5).
ValoresNudo CargaNudo(const std::vector<RegistroCargasNudo>& cargas, int nudo, int k) {
    // A node past the table or a case past its slots carries no load, so callers can ask for any
    // case without a check of their own.
    if (nudo >= static_cast<int>(cargas.size()) || k >= kRanurasCargasNudo) return {0, 0, 0};
    const auto& q = cargas[nudo].CARGAS;
    return {q[0][k], q[1][k], q[5][k]};
}

// The working data of one run, filled by FUAPORM step by step. It keeps a reference to the Etapa,
// which must outlive it. R is indexed by case, node and component (X, Y, moment), with cases and
// nodes from 0.
struct Calculo {
    explicit Calculo(Etapa& etapa) : e(etapa) {}
    Etapa& e;
    int casos = 0, nudos = 0;
    std::vector<bool> activos;
    std::vector<int> codigos;      // restraint code per node, 0 free
    std::vector<int> barrasNudo;   // calculated bars at each node
    TablaNudos R;                  // nodal sums, net of the loads after step 5
    std::vector<RegistroCargasNudo> cargas;
    bool Apoyo(int n) const { return codigos[n] != 0; }
    const std::string& F() const { return e.UnidadFuerza(); }
    bool Modo0() const { return e.c.generales.MODOCALCULO == 0; }
};

void CabeceraReacciones(int pagina, const char* titulo, const std::string& sufijo, int tab) {
    CabeceraPagina("XI -", pagina, 3, 4, 11);
    IMPRESWI::Grande();
    IMPRESWI::Tabula(static_cast<int16_t>(tab));
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto(titulo + sufijo);
    Saltos(3);
    IMPRESWI::Media();
}

// Prints four line ends, which ImprimeReacciones adds to its line count after each call; a change
// to the lines here must change that 4 as well.
void BloqueApoyo(const Calculo& k, int nudo) {
    IMPRESWI::Media();
    TextoEn(7, "APOYO" + ServiciosShellListados::TextoNumero(nudo));
    Saltos(2);
    IMPRESWI::Pequena();
    TextoEn(17, k.Modo0() ? "HIPOT." : "COMBI.");
    TextoEn(32, "COMP.X (" + k.F() + ")");
    TextoEn(47, "COMP.Y (" + k.F() + ")");
    TextoEn(62, "MOMENTO (" + k.F() + " x m.)");
    Saltos(2);
}

// Needs R before FUAPORM takes the node loads off, since it subtracts them itself for each row;
// called later, it would take them off twice. `d` counts the lines used on the page and restarts
// at 10 under each heading.
void ImprimeReacciones(Calculo& k) {
    const int L = k.e.lineasPorPagina;
    const std::string sufijo = k.Modo0() ? " (Sin mayorar)" : " (Mayoradas *)";
    int pagina = 1;
    CabeceraReacciones(pagina, "REACCIONES", sufijo, 14);
    int d = 10;
    auto salto = [&] {
        IMPRESWI::Pagina(false);
        ++pagina;
        CabeceraReacciones(pagina, "REACCIONES", sufijo, 14);
        d = 10;
    };
    for (int i = 0; i < k.nudos; ++i) {
        if (!k.Apoyo(i) || k.barrasNudo[i] == 0) continue;
        // A block starts only where its four lines and one row still fit: with L = 60 it may start
        // at d = 54, but at 55 a new page comes first.
        if (d + 5 >= L) salto();
        BloqueApoyo(k, i);
        d += 4;
        for (int g = 0; g < k.casos; ++g) {
            if (!k.activos[g]) continue;
            // The cases of one support may run past the page end; its block is printed again so
            // that the rows keep their node and column titles.
            if (d >= L) {
                salto();
                BloqueApoyo(k, i);
                d += 4;
            }
            const ValoresNudo q = CargaNudo(k.cargas, i, g);
            const double X = k.R[g][i][0] - q[0], Y = k.R[g][i][1] - q[1], M = k.R[g][i][2] - q[2];
            // The limit also hides what kResiduo leaves behind: at a support with two bars it adds
            // about 2E-9 to each component, 6E-9 in all, so a case without forces prints no row.
            if (std::fabs(X) + std::fabs(Y) + std::fabs(M) > 0.00001) {
                IMPRESWI::Pequena();
                NumeroEn(17, "#0", static_cast<float>(g + 1));
                NumeroEn(32, "+##0.000", static_cast<float>(X * k.e.FactorFuerza()));
                NumeroEn(47, "+##0.000", static_cast<float>(Y * k.e.FactorFuerza()));
                NumeroEn(62, "+##0.000", static_cast<float>(M * k.e.FactorFuerza()));
                IMPRESWI::SaltaLinea();
                ++d;
            }
        }
        IMPRESWI::SaltaLinea();
        ++d;
    }
    if (!k.Modo0()) {
        // What each design takes: the plates the factored forces of the combinations
        // (a steel check), the footings the unfactored reactions of each load case.
        IMPRESWI::ImprimeTexto("* Las placas de anclaje se calculan con estas solicitaciones mayoradas de cada combinación.");
        IMPRESWI::SaltaLinea();
        IMPRESWI::ImprimeTexto("  Las zapatas, con las reacciones sin mayorar de cada hipótesis, cada una con el signo de su "
                               "coeficiente en la combinación.");
        IMPRESWI::SaltaLinea();
        IMPRESWI::ImprimeTexto("Estos valores son informativos para verificar el cálculo en segundo orden.");
        IMPRESWI::SaltaLinea();
    }
    IMPRESWI::Pagina(false);
}

// The equilibrium of the free nodes, printed when `imprime`; the mechanism
// check is made either way. True when the frame is a mechanism.
bool Equilibrio(Calculo& k, const std::array<float, 3>& tolerancia, bool imprime) {
    const int L = k.e.lineasPorPagina;
    const float f = k.e.FactorFuerza();
    int pagina = 2;
    int lc = 14;
    auto cabecera = [&] {
        if (!imprime) return;
        CabeceraReacciones(pagina, "EQUILIBRIO DE NUDOS LIBRES", "", 12);
        lc = 14;
    };
    auto bloque = [&] {
        if (!imprime) return;
        if (lc + 4 >= L) {
            IMPRESWI::Pagina(false);
            ++pagina;
            cabecera();
        }
        TextoEn(8, "NUDOS LIBRES DESEQUILIBRADOS");
        Saltos(2);
        TextoEn(10, "NUDO");
        TextoEn(18, k.Modo0() ? "HIPOT." : "COMBI.");
        TextoEn(30, "COMP.X");
        TextoEn(45, "COMP.Y");
        TextoEn(60, "MOMENTO");
        Saltos(2);
        lc += 4;
    };
    cabecera();
    // `conBloque` holds the column titles back until the first unbalanced node, and `algunaLinea`
    // decides on the closing sentence. `equilibradoVisto` is never reset between cases: the blank
    // line after a case is printed only until the first balanced node has been met.
    bool conBloque = false, algunaLinea = false, equilibradoVisto = false;
    for (int j = 0; j < k.casos; ++j) {
        if (!k.activos[j]) continue;
        for (int m = 0; m < k.nudos; ++m) {
            if (k.Apoyo(m)) continue;
            const ValoresNudo& r = k.R[j][m];
            const float X = static_cast<float>(std::fabs(r[0])), Y = static_cast<float>(std::fabs(r[1]));
            const float M = static_cast<float>(std::fabs(r[2]));
            // The tolerances are compared in the engine's own units; the unit factor touches only
            // the printed figures.
            if (!(X > tolerancia[0] || Y > tolerancia[1] || M > tolerancia[2])) {
                equilibradoVisto = true;
                continue;
            }
            // The moment is passed as 0, so only forces reveal a mechanism: X = 1200 ends the
            // check at once, with the remaining nodes and cases unread, while a moment of 5000 is
            // merely listed.
            if (Mecanismo(X, Y, 0) == -1) return true;
            if (!imprime) continue;
            if (!conBloque || lc + 4 >= L) {
                if (conBloque) {
                    IMPRESWI::Pagina(false);
                    ++pagina;
                    cabecera();
                }
                bloque();
                conBloque = true;
            }
            // The node is printed by its index from 0, the case by its number from 1.
            IMPRESWI::ImprimeNumero("          ##0", static_cast<float>(m));
            IMPRESWI::ImprimeNumero("     #0    ", static_cast<float>(j + 1));
            for (int i = 0; i < 3; ++i) IMPRESWI::ImprimeNumero("####0.000000   ", static_cast<float>(r[i] * f));
            IMPRESWI::SaltaLinea();
            ++lc;
            algunaLinea = true;
        }
        if (imprime && !equilibradoVisto) IMPRESWI::SaltaLinea();
    }
    if (imprime) {
        if (!algunaLinea) TextoEn(8, "TODOS LOS NUDOS LIBRES ESTAN EQUILIBRADOS");
        IMPRESWI::Pagina(false);
    }
    return false;
}

// Builds one FUAPO1 record per node from R and the transverse efforts, which R does not contain.
// It must run after the node loads are taken off, or the records would hold gross sums.
void GrabaReaccionesApoyos(const Calculo& k, const TablaEsfuerzosTransversales& transversales) {
    ContextoTrabajo& c = k.e.c;
    const int barras = c.generales.Barras();
    // Transverse efforts act on the supports besides the bar-end sums.
    std::vector<std::array<VectorHipotesis, 3>> T(static_cast<size_t>(k.nudos));
    RegistroBarra barra;
    for (int b = 0; b < barras; ++b) {
        COMMESUP::Leebarra(c, static_cast<int16_t>(b), barra);
        const int extremos[2] = {barra.MENOR, barra.MAYOR};
        for (int s = 0; s < kRanurasHipotesis; ++s) {
            const std::vector<float>& v = transversales[s];
            // Each bar has three values in a slot: bar 2 uses places 6, 7 and 8, so the slot needs
            // at least 9. A shorter slot adds nothing for that bar.
            if (v.size() < 3 * static_cast<size_t>(b) + 3) continue;
            const float t0 = v[3 * b], t1 = v[3 * b + 1], t2 = v[3 * b + 2];
            for (int j = 0; j < 2; ++j) {
                const int n = extremos[j];
                if (n < 0 || n >= k.nudos || !k.Apoyo(n)) continue;
                // The force t0 goes whole to each supported end, turned to global axes by the
                // bar's cosine and sine. The moments differ by end: t1 at MENOR, t2 at MAYOR.
                T[n][0][s] += static_cast<float>(t0 * barra.COSENO);
                T[n][1][s] += static_cast<float>(t0 * barra.SENO);
                T[n][2][s] += j == 0 ? t1 : t2;
            }
        }
    }
    for (int n = 0; n < k.nudos; ++n) {
        TablaComponentes t{};
        for (int s = 0; s < kRanurasHipotesis; ++s) {
            // R has rows only for the calculated cases, so later slots get the transverse part
            // alone. The transverse moment stays apart in component 3 and the moment from R goes
            // to 5; 2 and 4 remain 0.
            const bool caso = s < k.casos;
            t[0][s] = T[n][0][s] + (caso ? static_cast<float>(k.R[s][n][0]) : 0);
            t[1][s] = T[n][1][s] + (caso ? static_cast<float>(k.R[s][n][1]) : 0);
            t[3][s] = T[n][2][s];
            t[5][s] = caso ? static_cast<float>(k.R[s][n][2]) : 0;
        }
        // Records are numbered from 1, so node 0 goes to record 1.
        PROVIS::GrabaFuapo1(c, n + 1, t);
    }
    if (k.Modo0()) PROVIS::CopiaFuapo1(c);
}

}  // namespace

// Takes NUDCA when it exists. Without it, a combination run cannot go on and raises an error,
// while mode 0 falls back on CARGASNUDOS, or on empty records if that is absent too. The result
// has exactly one record per node.
std::vector<RegistroCargasNudo> LeeCargasNudos(const ContextoTrabajo& c) {
    std::vector<RegistroCargasNudo> cargas;
    if (AlmacenTrabajo::Existe(c.Ruta(FicheroTrabajo::NUDCA))) {
        Tradpor2::LeeNUDCA1Calculo(c, cargas);
    } else if (c.generales.MODOCALCULO != 0) {
        throw ErrorMotor("LeeNUDCA1Calculo", CodigoError::FicheroNoExiste);
    } else if (AlmacenTrabajo::Existe(c.Ruta(FicheroTrabajo::CARGASNUDOS))) {
        COMMESUP::LeeNUDCA1(c, cargas);
    }
    cargas.resize(static_cast<size_t>(c.generales.Nudos()));
    return cargas;
}

// Expects magnitudes: a signed -1200 would not count. The limit itself still passes, so 1000 gives
// 0 and anything above it gives -1.
int Mecanismo(float x, float y, float m) {
    return (x > kFuerzaMecanismo || y > kFuerzaMecanismo || m > kFuerzaMecanismo) ? -1 : 0;
}

void GrabaREACIO(const ContextoTrabajo& c, const TablaNudos& r) {
    ImpresionNumeros::Lineas t;
    // Three numbers of up to 23 characters a line.
    t.Reserva(r.size() * (r.empty() ? 0 : r[0].size()) * 74);
    // One line per node, all nodes of a case before the next case. No counts are written, so
    // LeeREACIO depends on this order.
    for (const auto& caso : r)
        for (const ValoresNudo& v : caso) t.Numero(v[0]).Numero(v[1]).Numero(v[2]).FinLinea();
    GuardaTexto(c, FicheroTrabajo::REACIO, EscritorTexto::DeLineas(std::move(t).Toma()), {"GrabaREACIO"});
}

// `casos` and `nudos` must be those of the run that wrote the file. Three cases of 10 nodes make
// 90 numbers; reading them with 9 nodes would shift every case after the first.
TablaNudos LeeREACIO(const ContextoTrabajo& c, int casos, int nudos) {
    Etiqueta e{"LeeREACIO"};
    auto l = AbreTexto(c, FicheroTrabajo::REACIO, e);
    if (!l) throw ErrorMotor(std::string(e.modulo), CodigoError::FicheroNoExiste);
    TablaNudos r(static_cast<size_t>(casos), std::vector<ValoresNudo>(static_cast<size_t>(nudos)));
    for (auto& caso : r)
        for (ValoresNudo& v : caso)
            for (double& x : v) x = l->Doble();
    return r;
}

std::string FUAPORM(ContextoTrabajo& c) {
    return EjecutaEtapa("FUAPORM", [&] {
        Etapa e = IniciaEtapa(c, "PROGRAMA 9. IMPRESIONES Y CALCULO DE REACCIONES.", "a");
        Calculo k{e};
        TablaCombinaciones combi;
        int combinaciones = 0;
        k.casos = CasosDelCalculo(c, combi, combinaciones, k.activos);
        std::array<float, 3> tolerancia{};
        COMMESUP::LEE_ERROR1(c, tolerancia);
        TablasNudos tablaNudos;
        const size_t nudosDatos = static_cast<size_t>(c.generales.Nudos());
        tablaNudos.coordenadas.assign(3 * nudosDatos, 0);
        tablaNudos.muelles.assign(nudosDatos, {});
        FERRISWIN::Leenudos1(c, tablaNudos);
        k.nudos = c.generales.Nudos();
        k.codigos.assign(static_cast<size_t>(k.nudos), 0);
        // The restraint code is the third of each node's three values: node 4 has it at place 14.
        // Nodes beyond the table keep 0 and count as free.
        for (int n = 0; n < k.nudos && 3 * static_cast<size_t>(n) + 2 < tablaNudos.coordenadas.size(); ++n)
            k.codigos[n] = static_cast<int>(tablaNudos.coordenadas[3 * n + 2]);
        TablaEsfuerzosTransversales transversales;
        FERRISWIN::LEEESFTRNPG(c, transversales);

        // Nodal sums of the bar end forces, in global axes.
        k.barrasNudo.assign(static_cast<size_t>(k.nudos), 0);
        k.R.assign(static_cast<size_t>(k.casos), std::vector<ValoresNudo>(static_cast<size_t>(k.nudos)));
        // Each file is read once, case by case (the sums of a node add the
        // bars in the same order as bar by bar).
        const int barras = c.generales.Barras();
        const FicheroLeido esfuerzos(c.Ruta(FicheroTrabajo::ESFUE1));
        // The bars of a file, decoded once: mode 0 has one for every case, the combinations each their own.
        std::vector<RegistroBarra> registros(static_cast<size_t>(barras));
        const auto leeBarras = [&](const std::filesystem::path& ruta) {
            const FicheroLeido fb(ruta);
            for (int b = 0; b < barras; ++b) {
                RegistroBarra& barra = registros[static_cast<size_t>(b)];
                const Etiqueta eb{k.Modo0() ? "Leebarra" : "LeebarraCalculo", b};
                LeeRegistro(fb, posicion::Barra(b, eb), kLargoRegistroBarra, barra, eb);
                // Bars handed on in memory get the same correction further down, so both sources
                // reach the sums alike.
                if (!k.Modo0()) VECPORW::CorrigeRefuerzos(barra);
            }
        };
        if (k.Modo0()) leeBarras(c.Ruta(FicheroTrabajo::BARRAS));
        for (int g = 1; g <= k.casos; ++g) {
            if (!k.Modo0()) {
                // The second-order driver hands its copies' bars on in memory.
                if (auto entregadas = analisis_plano::BarrasEntregadas(c, g - 1, barras)) {
                    registros = std::move(*entregadas);
                    for (RegistroBarra& b : registros) VECPORW::CorrigeRefuerzos(b);
                } else {
                    leeBarras(c.Ruta(FicheroTrabajo::BARRASNumerado, g - 1));
                }
            }
            for (int b = 0; b < barras; ++b) {
                const RegistroBarra& barra = registros[static_cast<size_t>(b)];
                // A cancelled bar adds no force and is not counted at its nodes, so a support
                // holding only such bars is left out of the listing.
                if (barra.ANULA != 0) continue;
                const int a = barra.MENOR, z = barra.MAYOR;
                // Both node numbers are checked before they index R and `barrasNudo`.
                CompruebaIndice(a, k.nudos, {"FUAPORM", b});
                CompruebaIndice(z, k.nudos, {"FUAPORM", b});
                // Counted in the first case only; otherwise each bar would count once per case.
                if (g == 1) {
                    ++k.barrasNudo[a];
                    ++k.barrasNudo[z];
                }
                RegistroEsfuerzosBarra x;
                // Records count from 1 and keep the cases of a bar together: with 4 cases, bar 2
                // in case 3 is record 4 * 2 + 3 = 11.
                const int32_t r = k.casos * b + g;
                LeeReales(esfuerzos, posicion::Registro(r, kLargoEsfuerzos, {"LeeEsfue1", r}), x, {"LeeEsfue1", r});
                const double co = barra.COSENO, s = barra.SENO;
                ValoresNudo& ra = k.R[g - 1][a];
                ValoresNudo& rz = k.R[g - 1][z];
                // Turns the end forces from bar axes to global ones. Values 0 to 2 belong to MENOR
                // and 3 to 5 to MAYOR, whose two forces enter with the opposite sign but whose
                // moment does not. For a vertical bar (cosine 0, sine 1), MENOR gets X = -x[1] and
                // Y = x[0], and MAYOR gets X = x[4] and Y = -x[3].
                ra[0] += co * x[0] - s * x[1] + kResiduo;
                ra[1] += s * x[0] + co * x[1] + kResiduo;
                ra[2] += x[2] + kResiduo;
                rz[0] += -co * x[3] + s * x[4] + kResiduo;
                rz[1] += -s * x[3] - co * x[4] + kResiduo;
                rz[2] += x[5] + kResiduo;
            }
        }

        // The node loads count whatever is listed: the reaction files and the
        // mechanism check must not depend on the listing options.
        k.cargas = LeeCargasNudos(c);
        for (int n = 0; n < k.nudos && n < static_cast<int>(k.cargas.size()); ++n) {
            if (!k.Apoyo(n)) continue;
            // At a support such a value marks a forced displacement of either sign. Left in, it
            // would be subtracted from the reaction as if it were a force of 1E10.
            for (auto& componente : k.cargas[n].CARGAS)
                for (float& q : componente)
                    if (std::fabs(q) >= kDesplazamientoForzado) q = 0;
        }
        const bool lista = e.opciones.Lista(10);
        // Must stay ahead of the loop below, which changes R for good.
        if (lista) ImprimeReacciones(k);
        for (int g = 0; g < k.casos; ++g)
            for (int n = 0; n < k.nudos; ++n) {
                const ValoresNudo q = CargaNudo(k.cargas, n, g);
                for (int i = 0; i < 3; ++i) k.R[g][n][i] -= q[i];
            }
        // The check runs even when nothing is listed. On a mechanism the stage leaves here, so
        // REACIO and FUAPO1 are not written by this run, but the printer is still closed.
        if (Equilibrio(k, tolerancia, lista)) {
            MENU1::MuestraDatoErroneo(c, kMensajeMecanismo);
            IMPRESWI::CierraImpresora();
            return std::string("MENU");
        }

        GrabaREACIO(c, k.R);
        GrabaReaccionesApoyos(k, transversales);
        IMPRESWI::CierraImpresora();
        return std::string("IMPENVOL");
    });
}

}  // namespace motor::FUAPORW
