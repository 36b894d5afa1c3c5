/*
 * Prints one table per bar that is not annulled, with the largest and smallest moment, shear and
 * axial force at each of 21 sections. The stage first gathers the bars with their numbers, then
 * goes through them, taking one record per bar from each of the three envelope files and scaling
 * the values as they are printed. The page heading and the bar loop share one line count, which
 * the heading sets back at each page top. With listing option 11 off or no bar to print, the stage
 * only closes the printer and names the next stage.
 */
#include "engine/listings/IMPENVOW.h"

#include "engine/listings/EtapasListados.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/comun/COMMESUP.h"

#include <array>
#include <string>
#include <vector>

namespace motor::IMPENVOW {

using namespace LISTADOSPORTICO;

namespace {

// Sections run from 0 to 20, so section 0 falls on the node MENOR and section 20 on the node
// MAYOR.
constexpr int kSecciones = 21;
// Bytes per bar in an envelope file: 2 × 21 floats of 4 bytes, 168 in all. It has to agree with
// the size of Envolvente, or the records after the first are read from the wrong place.
constexpr size_t kLargoEnvolvente = 2 * kSecciones * 4;
// Minima at sections 0 to 20, then maxima.
using Envolvente = std::array<float, 2 * kSecciones>;

// Sets `lineas` to 5 whether or not the page number and project title are printed, so the caller's
// count restarts the same way in both cases.
void CabeceraEnvolventes(const Etapa& e, int tabProyecto, int tabPagina, int pagina, int& lineas) {
    if (!e.MarcasTitulo()) {
        IMPRESWI::Media();
        TextoEn(tabPagina, "XII -" + ServiciosShellListados::TextoNumero(pagina));
        Saltos(2);
        IMPRESWI::Pequena();
        TextoEn(tabProyecto, IMPRESWI::Entorno().tituloProyecto);
        Saltos(3);
    }
    IMPRESWI::Grande();
    IMPRESWI::Tabula(9);
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto("ENVOLVENTES");
    IMPRESWI::Media();
    IMPRESWI::ImprimeTexto("(" + e.UnidadFuerza() + ", " + e.UnidadFuerza() + " x m.)");
    IMPRESWI::SaltaLinea();
    lineas = 5;
}

// Bars count from 0 and records from 1, so bar 0 is record 1 and bar 7 is record 8. `barra` must
// be the bar's own number, not its place among the listed bars.
Envolvente LeeEnvolvente(const FicheroLeido& f, int barra) {
    Envolvente v{};
    Etiqueta e{"IMPENVOL", barra};
    LeeReales(f, posicion::Registro(barra + 1, kLargoEnvolvente, e), v, e);
    return v;
}

}  // namespace

std::string IMPENVOL(ContextoTrabajo& c) {
    return EjecutaEtapa("IMPENVOL", [&] {
        Etapa e = IniciaEtapa(c, "PROGRAMA 10. IMPRESION DE ENVOLVENTES. ", "a");
        const int barras = c.generales.Barras();
        std::vector<RegistroBarra> calculadas;
        // Runs in step with `calculadas`. If bar 1 of four is annulled it holds 0, 2, 3, and these
        // numbers pick the envelope record and are printed as the bar's name.
        std::vector<int> indices;
        {
            RegistroBarra r;
            for (int b = 0; b < barras; ++b) {
                COMMESUP::Leebarra(c, static_cast<int16_t>(b), r);
                if (r.ANULA != 0) continue;
                calculadas.push_back(r);
                indices.push_back(b);
            }
        }
        if (!calculadas.empty() && e.opciones.Lista(11)) {
            int pagina = 1, lineas = 0;
            CabeceraEnvolventes(e, 11, 70, pagina, lineas);
            // Only the force unit changes and lengths stay in metres, so the same factor serves
            // moments, shears and axial forces.
            const float f = e.FactorFuerza();
            // Each envelope file read once; the sections' numbers made once.
            const FicheroLeido momentos(c.Ruta(FicheroTrabajo::MOMEN1)), cortantes(c.Ruta(FicheroTrabajo::CORTA1)),
                axiles(c.Ruta(FicheroTrabajo::AXILES));
            std::array<std::string, kSecciones> textoSeccion;
            for (int s = 0; s < kSecciones; ++s) textoSeccion[static_cast<size_t>(s)] = ServiciosShellListados::TextoNumero(s);
            for (size_t i = 0; i < calculadas.size(); ++i) {
                const int b = indices[i];
                const RegistroBarra& r = calculadas[i];
                if (c.muestraProgreso)
                    c.muestraProgreso("Imprimiendo envolventes de la barra" + ServiciosShellListados::TextoNumero(b));
                // Each bar adds 5 to the count whatever its table takes on paper. From a heading's
                // 5 and with 60 lines a page, this test holds once ten bars have been counted.
                if (lineas + 5 >= e.lineasPorPagina) {
                    IMPRESWI::Pagina(false);
                    CabeceraEnvolventes(e, 11, 70, ++pagina, lineas);
                }
                IMPRESWI::Media();
                IMPRESWI::SaltaLinea();
                TextoEn(17, "                BARRA :" + ServiciosShellListados::TextoNumero(b));
                Saltos(2);
                IMPRESWI::Pequena();
                IMPRESWI::SaltaLinea();
                constexpr std::pair<int, const char*> kTitulos[] = {{24, "SEC."},    {37, "  Mmax."}, {47, "  Mmin."},
                                                                    {57, "  Qmax"},  {67, "  Qmin "}, {77, "  Amax"},
                                                                    {87, "  Amin.y"}};
                for (const auto& [tab, texto] : kTitulos) TextoEn(tab, texto);
                Saltos(2);
                const Envolvente M = LeeEnvolvente(momentos, b);
                const Envolvente Q = LeeEnvolvente(cortantes, b);
                const Envolvente A = LeeEnvolvente(axiles, b);
                for (int s = 0; s < kSecciones; ++s) {
                    IMPRESWI::Tabula(10);
                    if (s == 0 || s == kSecciones - 1) {
                        IMPRESWI::ImprimeTexto("NUDO:");
                        IMPRESWI::ImprimeNumero("##0", s == 0 ? r.MENOR : r.MAYOR);
                    }
                    TextoEn(24, textoSeccion[static_cast<size_t>(s)]);
                    // The maximum lies 21 places after the minimum of the same section: for
                    // section 3 the minimum is element 3 and the maximum element 24. The columns
                    // print the maximum first.
                    const std::pair<int, float> valores[] = {{37, M[kSecciones + s]}, {47, M[s]},
                                                             {57, Q[kSecciones + s]}, {67, Q[s]},
                                                             {77, A[kSecciones + s]}, {87, A[s]}};
                    static constexpr IMPRESWI::Mascara kMascara{"####0.00"};
                    for (const auto& [tab, v] : valores) NumeroEn(tab, kMascara, v * f);
                    IMPRESWI::SaltaLinea();
                }
                IMPRESWI::SaltaLinea();
                lineas += 5;
                // Two bars a page while pages have headings.
                if (i % 2 == 1 && i + 1 < calculadas.size() && !e.MarcasTitulo()) {
                    // `i` counts from 0, so 1, 3, 5 close a pair. The last bar is left out because
                    // the page is ended after the loop anyway, and the break here would open a
                    // page with a heading and no table.
                    IMPRESWI::Pagina(false);
                    CabeceraEnvolventes(e, 11, 70, ++pagina, lineas);
                }
            }
            IMPRESWI::Pagina(false);
            COMMESUP::GrabaDatos1(c);
        }
        // Done even when nothing was listed, as the rest of the chain needs the printer closed and
        // a next stage.
        IMPRESWI::CierraImpresora();
        return std::string(c.generales.MODOCALCULO == 0 ? "COMPSEC" : "COMPSEC2");
    });
}

}  // namespace motor::IMPENVOW
