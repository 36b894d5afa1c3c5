// Chapter VII of a spatial calculation: the displacements and rotations of the
// nodes of the structure per load case (per combination in the CTE modes), in
// cm and hundredths of a radian; the same values go to the text file DESPNUDO.
#include "engine/listings/EtapasListadosEspaciales.h"

#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/PROVIS.h"
#include "engine/trabajo/TextoTrabajo.h"

namespace motor::IMPMET1W {

using namespace LISTADOSPORTICO;
using namespace LISTADOSESPACIALES;

namespace {

// Starts a page and sets `lc` to 13, the lines taken as used by the heading. The note on weighting
// coefficients is added only above mode 0, where the columns hold combinations and not plain load
// cases.
void Cabecera(const Etapa& e, int pagina, int& lc) {
    CabeceraPagina("VII-", pagina, FormaPagina::Recortada, 2, 3, 5);
    IMPRESWI::Grande();
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto("     DESPLAZ. NUDOS (cm.,100xrd)");
    if (e.c.generales.MODOCALCULO > 0) {
        IMPRESWI::Pequena();
        // The escape is the accented o in the single-byte Western code page. It ends before the n
        // because n is not a hexadecimal digit; a letter from a to f there would be swallowed by
        // it.
        IMPRESWI::ImprimeTexto(" *) Estos desplazamientos incluyen coeficientes de ponderaci\xF3n");
    }
    Saltos(2);
    lc = 13;
}

// Adds to `lc` instead of setting it, so at a page top it has to come after Cabecera. `h` counts
// from 0 and is printed from 1.
void CabeceraBloque(const Etapa& e, int h, int& lc) {
    IMPRESWI::Media();
    IMPRESWI::ImprimeTexto(std::string(e.c.generales.MODOCALCULO < 1 ? "                   HIPOTESIS DE CARGA"
                                                                     : "                   COMBINACION") +
                           ServiciosShellListados::TextoNumero(h + 1));
    Saltos(1);
    IMPRESWI::Pequena();
    Saltos(1);
    const char* titulos[] = {"NUDO", "DESP.X", "DESP.Y", "DESP.Z", "GIRO X", "GIRO Y", "GIRO Z"};
    for (int k = 0; k < 7; ++k) TextoEn(12 + 12 * k, titulos[k]);
    Saltos(2);
    lc += 5;
}

}  // namespace

std::string IMPMET1(ContextoTrabajo& c) {
    return EjecutaEtapa("IMPMET1", [&] {
        Etapa e = IniciaEtapa(c, "PROGRAMA 10", "a", true);
        if (e.opciones.Lista(8)) {
            const int nudos = c.generales.Nudos(), hipotesis = c.generales.HipotesisMaxima();
            // The nodes of the structure: ends of the bars that are calculated.
            std::vector<bool> marcados(static_cast<size_t>(nudos), false);
            const int barras = c.generales.Barras();
            for (int b = 0; b < barras; ++b) {
                RegistroBarra r;
                COMMESUP::Leebarra(c, static_cast<int16_t>(b), r);
                // A node whose bars are all annulled or without area stays unmarked, and so
                // appears neither in the listing nor in DESPNUDO.
                if (r.ANULA != 0 || r.AREA == 0) continue;
                // Both ends are checked before they index `marcados`; the label carries the bar
                // number so that an error names the bar.
                CompruebaIndice(r.MENOR, nudos, {"IMPMET1", b});
                CompruebaIndice(r.MAYOR, nudos, {"IMPMET1", b});
                marcados[static_cast<size_t>(r.MENOR)] = marcados[static_cast<size_t>(r.MAYOR)] = true;
            }
            int pagina = 1, lc = 0;
            Cabecera(e, pagina, lc);
            // The first case gets its headings here, which is why the loop below prints them only
            // for `h` above 0 or on a new page.
            CabeceraBloque(e, 0, lc);
            const FicheroAbierto carnu11 = PROVIS::AbreCarnu11(c);
            EscritorTexto texto;
            for (int h = 0; h < hipotesis; ++h) {
                Progreso(c, "Imprimiendo desplazamientos Hip\xF3tesis :" + ServiciosShellListados::TextoNumero(h + 1));
                // A case is not begun in the last five lines of a page: with 60 lines, a count of
                // 56 moves it to the next one.
                if (lc > e.lineasPorPagina - 5) {
                    IMPRESWI::Pagina(false);
                    Cabecera(e, ++pagina, lc);
                    CabeceraBloque(e, h, lc);
                } else if (h > 0) {
                    CabeceraBloque(e, h, lc);
                }
                for (int n = 0; n < nudos; ++n) {
                    if (!marcados[static_cast<size_t>(n)]) continue;
                    TablaComponentes d{};
                    // The record is found by node number plus one and holds the six components for
                    // all the cases; the loop takes column `h` from it.
                    PROVIS::LeeCarnu1Doravex(carnu11, n + 1, d);
                    TextoEn(12, ServiciosShellListados::TextoNumero(n));
                    texto.Entero(n).Entero(h + 1);
                    for (int k = 0; k < 6; ++k) {
                        // Metres become centimetres and radians hundredths of a radian: 0.0123 m
                        // is listed as 1.2300. The text file gets this same scaled value, not the
                        // stored one.
                        const float v = 100 * d[static_cast<size_t>(k)][static_cast<size_t>(h)];
                        NumeroEn(22 + 12 * k, "##0.0000", v);
                        texto.Numero(v);
                    }
                    texto.FinLinea();
                    Saltos(1);
                    ++lc;
                    // The blank line follows the node number and not the rows printed: it comes
                    // after nodes 4, 9, 14, and is missing when such a node is unmarked.
                    if ((n + 1) % 5 == 0) {
                        Saltos(1);
                        ++lc;
                    }
                    if (lc > e.lineasPorPagina) {
                        IMPRESWI::Pagina(false);
                        Cabecera(e, ++pagina, lc);
                        CabeceraBloque(e, h, lc);
                    }
                }
                Saltos(3);
                lc += 3;
            }
            // The text is gathered over all the cases and saved once, and only when listing option
            // 8 is on.
            GuardaTexto(c, FicheroTrabajo::DESPNUDO, texto, {"IMPMET1"});
            IMPRESWI::Pagina(false);
        }
        IMPRESWI::CierraImpresora();
        return std::string("IMPMET2");
    });
}

}  // namespace motor::IMPMET1W
