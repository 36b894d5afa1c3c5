// Chapter VIII of a spatial calculation: the six end forces of every bar at
// both ends, per load case (EA-95 only) and per combination, the combined
// values formed here from the load cases and the combination coefficients.
#include "engine/listings/EtapasListadosEspaciales.h"

#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/comun/COMMESUP.h"

namespace motor::IMPMET2W {

using namespace LISTADOSPORTICO;
using namespace LISTADOSESPACIALES;

namespace {

// Print columns of the six components, in the order axial force, shears y and z, torsion, bending
// y and z.
constexpr int kTabsValores[6] = {26, 43, 58, 73, 88, 103};

// The end values of one bar for one case: six at end i, six at end j.
using ValoresExtremos = std::array<float, 12>;

// Carries the page number and the line count through the whole listing. The methods that print
// rows or titles advance `lc`, Cabecera resets it, and the stage tests it to decide when to call
// Salto.
struct Listado {
    // Held by reference, so the stage's Etapa has to outlive the listing.
    const Etapa& e;
    bool modo0 = true;
    int pagina = 1, lc = 0;

    // Leaves the medium style on after the first page heading and the small one after later ones;
    // what follows prints in that style unless it sets its own.
    void Cabecera() {
        CabeceraPagina("VIII -", pagina, FormaPagina::Plana, 1, 2, 4);
        IMPRESWI::Grande();
        IMPRESWI::Tabula(10);
        IMPRESWI::MarcaTitulo();
        IMPRESWI::ImprimeTexto("ESFUERZOS EN EXTREMOS DE BARRA (" + e.UnidadFuerza() + ",m" + e.UnidadFuerza() + ")");
        Saltos(2);
        if (pagina == 1) IMPRESWI::Media();
        else IMPRESWI::Pequena();
        lc = 11;
    }
    // `lineaMedia`: style Media and a line end before the new page top.
    void Salto(bool media, bool linea) {
        // The page number goes up before Cabecera, which both prints it and chooses the style by
        // it. The count is reset there too, so lines added by the caller must come after this
        // call.
        IMPRESWI::Pagina(false);
        if (media) IMPRESWI::Media();
        if (linea) Saltos(1);
        ++pagina;
        Cabecera();
    }
    void Titulos() {
        IMPRESWI::Pequena();
        TextoEn(12, modo0 ? "HIP." : "COMB.");
        const char* t[] = {"NUDO", "AXIL", "CORT.y", "CORT.z", "TORSOR", "FLEC.y", "FLEC.z"};
        TextoEn(19, t[0]);
        for (int k = 0; k < 6; ++k) TextoEn(30 + 15 * k, t[k + 1]);
        Saltos(1);
        lc += 2;
    }
    // Prints two rows, end i under node MENOR with elements 0 to 5 and end j under MAYOR with 6 to
    // 11. The shear z at end j, for instance, is element 6 × 1 + 2 = 8. The unit factor is applied
    // only here, so `v` must come in stored units.
    void Pareja(int numero, const RegistroBarra& b, const ValoresExtremos& v) {
        NumeroEn(12, "#0", static_cast<float>(numero));
        for (int extremo = 0; extremo < 2; ++extremo) {
            NumeroEn(19, "##0", extremo == 0 ? b.MENOR : b.MAYOR);
            for (int k = 0; k < 6; ++k) NumeroEn(kTabsValores[k], "+###0.000", v[6 * extremo + k] * e.FactorFuerza());
            Saltos(1);
            ++lc;
        }
    }
};

}  // namespace

std::string IMPMET2(ContextoTrabajo& c) {
    return EjecutaEtapa("IMPMET2", [&] {
        Etapa e = IniciaEtapa(c, "PROGRAMA 11", "a", true);
        if (e.opciones.Lista(9)) {
            TablaCombinaciones combi;
            // The count runs over the columns of COEFICIENTES, so it is held between 0 and the
            // number of slots the table has.
            const int combinaciones = std::clamp<int>(COMMESUP::Leecombi(c, combi), 0, kRanurasHipotesis);
            const int barras = c.generales.Barras(), H = c.generales.HipotesisMaxima();
            // The end force files hold one record per bar and load case, annulled bars included,
            // and both are read whole before printing starts.
            const size_t registros = static_cast<size_t>(barras) * static_cast<size_t>(H);
            const std::vector<RegistroEsfuerzosBarra> e1 =
                analisis_plano::LeeEsfuerzosTodos(c.Ruta(FicheroTrabajo::ESFUE1), registros, {"LeeEsfue1Doravex"});
            const std::vector<RegistroEsfuerzosBarra> e2 =
                analisis_plano::LeeEsfuerzosTodos(c.Ruta(FicheroTrabajo::ESFUE2), registros, {"LeeEsfue2Doravex"});
            Listado l{e, c.generales.MODOCALCULO == 0, 1, 0};
            const int L = e.lineasPorPagina;
            l.Cabecera();
            for (int b = 0; b < barras; ++b) {
                RegistroBarra barra;
                COMMESUP::Leebarra(c, static_cast<int16_t>(b), barra);
                if (barra.ANULA != 0) continue;
                Progreso(c, "IMPRIMIENDO RESULTADOS DE LA BARRA  " + ServiciosShellListados::TextoNumero(b));
                std::vector<ValoresExtremos> casos(static_cast<size_t>(H));
                for (int h = 0; h < H; ++h) {
                    // The cases of a bar lie together: with 4 cases, bar 2 and case 1 give record
                    // 2 × 4 + 1 = 9. Skipping an annulled bar therefore must not shift `b`.
                    const size_t r = static_cast<size_t>(b) * static_cast<size_t>(H) + static_cast<size_t>(h);
                    for (int k = 0; k < 6; ++k) {
                        casos[static_cast<size_t>(h)][static_cast<size_t>(k)] = e1[r][static_cast<size_t>(k)];
                        casos[static_cast<size_t>(h)][static_cast<size_t>(6 + k)] = e2[r][static_cast<size_t>(k)];
                    }
                }
                // A bar is not begun in the last five lines of a page. The new page changes the
                // order of titles and spacing, but both branches end with the column titles
                // printed and the lines counted.
                if (l.lc > L - 5) {
                    l.Salto(true, true);
                    IMPRESWI::Media();
                    Saltos(2);
                    IMPRESWI::ImprimeTexto("          BARRA =" + ServiciosShellListados::TextoNumero(b));
                    Saltos(1);
                    l.lc += 3;
                    l.Titulos();
                    IMPRESWI::Pequena();
                    Saltos(1);
                    ++l.lc;
                } else {
                    IMPRESWI::Media();
                    Saltos(1);
                    IMPRESWI::ImprimeTexto("          BARRA=" + ServiciosShellListados::TextoNumero(b));
                    Saltos(1);
                    l.lc += 3;
                    IMPRESWI::Pequena();
                    Saltos(1);
                    ++l.lc;
                    l.Titulos();
                }
                // Rows per load case belong to mode 0 only. In the other modes the cases are still
                // read above, since the combinations are formed from them.
                if (l.modo0)
                    for (int h = 0; h < H; ++h) {
                        l.Pareja(h + 1, barra, casos[static_cast<size_t>(h)]);
                        // Tested after the pair, so the two ends of a case are never split between
                        // pages.
                        if (l.lc > L) l.Salto(true, true);
                    }
                // Option 9 opens the chapter and option 10 adds the combinations; without it the
                // bar ends here.
                if (!e.opciones.Lista(10)) continue;
                IMPRESWI::Pequena();
                Saltos(1);
                ++l.lc;
                if (l.lc > L - 5) {
                    l.Salto(false, false);
                    l.Titulos();
                }
                if (l.modo0) {
                    TextoEn(55, "COMBINACIONES DE HIPOTESIS");
                    Saltos(1);
                    ++l.lc;
                }
                if (l.lc > L) {
                    l.Salto(true, true);
                    l.Titulos();
                }
                if (l.modo0) {
                    TextoEn(12, "COMB.");
                    Saltos(1);
                    ++l.lc;
                    IMPRESWI::Pequena();
                    Saltos(1);
                    ++l.lc;
                }
                if (l.lc > L) l.Salto(true, true);
                for (int k = 0; k < combinaciones; ++k) {
                    // Each of the twelve values is the sum over the cases of coefficient times
                    // value. With coefficients 1.35 and 1.5 and axial forces 10 and 4, it gives
                    // 13.5 + 6 = 19.5. The sum starts from zero for each combination.
                    ValoresExtremos v{};
                    for (int h = 0; h < H; ++h)
                        for (size_t j = 0; j < 12; ++j) v[j] += combi.COEFICIENTES[h][k] * casos[static_cast<size_t>(h)][j];
                    l.Pareja(k + 1, barra, v);
                    if (l.lc > L) l.Salto(true, false);
                }
            }
            IMPRESWI::Pagina(false);
        }
        IMPRESWI::CierraImpresora();
        return std::string("IMPMET3");
    });
}

}  // namespace motor::IMPMET2W
