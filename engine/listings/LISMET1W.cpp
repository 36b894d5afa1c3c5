// Chapters I to III of a spatial calculation: general data, node coordinates
// and elastic restraints, bar characteristics.
#include "engine/listings/EtapasListadosEspaciales.h"

#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNMET.h"
#include "engine/comun/MENU1_Diseno.h"
#include "engine/comun/TRADPORW.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <array>

namespace motor::LISMET1W {

using namespace LISTADOSPORTICO;
using namespace LISTADOSESPACIALES;

namespace {

// Node tables start with room for nodes 0 to 2499; the reader grows them.
constexpr size_t kNudosIniciales = 2500;
// The spatial data check gives removed bars this area.
constexpr float kAreaAnulada = 1E-10f;

// Label from column 4, a blank, the dots, then the value at column 65. "NUMERO DE NUDOS" has 15
// characters, so 41 dots fill columns 20 to 60. A blank at a label's end counts in its length and
// takes one dot away.
void FilaDatoGeneral(const std::string& etiqueta, const std::string& valor) {
    // The dots run from the label's end to column 60.
    const int puntos = std::max(0, 60 - (static_cast<int>(etiqueta.size()) + 5) + 1);
    // The count is held at zero or more because a negative one, cast to size_t, would ask for an
    // enormous string; a label of 56 characters or more simply gets no dots.
    TextoEn(4, etiqueta + " " + std::string(static_cast<size_t>(puntos), '.'));
    TextoEn(65, valor);
    Saltos(1);
}

void DatosGenerales(ContextoTrabajo& c, int combinaciones) {
    IMPRESWI::AbreApartado(1);
    CabeceraPagina("I - 1", 1, FormaPagina::Ninguna, 2, 3, 4);
    IMPRESWI::Grande();
    IMPRESWI::Tabula(10);
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto("     DATOS GENERALES");
    Saltos(1);
    IMPRESWI::Pequena();
    Saltos(5);
    TablaMateriales materiales;
    const int cuantos = MENU1::LeeMateriales(c, false, materiales);
    const int general = c.generales.NUMERODETABLADEMATERIALGENERAL;
    std::string material;
    // Material numbers start at 1 and index the table directly. A number outside the count read,
    // or past the table's end, leaves the text empty and the row prints with its dots alone.
    if (general >= 1 && general <= cuantos && general < static_cast<int>(materiales.size()))
        material = Recorta(materiales[static_cast<size_t>(general)].DESCRIPCION);
    FilaDatoGeneral("NUMERO DE NUDOS", TextoRecortado(c.generales.Nudos()));
    FilaDatoGeneral("NUMERO DE BARRAS", TextoRecortado(c.generales.Barras()));
    FilaDatoGeneral("NUMERO DE HIPOTESIS BASICAS ", TextoRecortado(c.generales.HipotesisMaxima()));
    FilaDatoGeneral("NUMERO DE COMBINACIONES DE HIPOTESIS ", TextoRecortado(combinaciones));
    FilaDatoGeneral("MATERIAL PRINCIPAL", material);
    Saltos(3);
    IMPRESWI::Pagina(false);
    IMPRESWI::CierraApartado(1);
}

// lc holds the lines used on the page and is tested before each row, so a page turns only when
// another node follows. With no nodes the heading is still printed.
void Nudos(const Etapa& e, const TablasNudos& t, int nudos) {
    const float f = e.FactorFuerza();
    int pagina = 1, lc = 0;
    auto cabecera = [&] {
        CabeceraPagina("II -", pagina, FormaPagina::Recortada, 2, 3, 5);
        IMPRESWI::Grande();
        IMPRESWI::MarcaTitulo();
        IMPRESWI::ImprimeTexto("         CARACTERISTICAS DE NUDOS");
        Saltos(2);
        IMPRESWI::Media();
        IMPRESWI::ImprimeTexto("     - COORDENADAS DE NUDOS (m)");
        IMPRESWI::ImprimeTexto("     - COACCIONES ELASTICAS (Tn/m y mTn/rad)");
        Saltos(2);
        IMPRESWI::Pequena();
        const char* titulos[] = {"NUDO",     "X (m.)",   "Y (m.)",   "Z (m.)",   "COACCION", "C.DESP.X",
                                 "C.DESP.Y", "C.DESP.Z", "C.GIRO X", "C.GIRO Y", "C.GIRO Z"};
        // Headings stand every ten columns, 1 to 101. The rows below compute the same columns on
        // their own, so a change of step has to be made in both places.
        for (int k = 0; k < 11; ++k) TextoEn(1 + 10 * k, titulos[k]);
        Saltos(2);
        // The heading is charged as 18 lines. With a limit of 60, for example, 42 remain; five
        // rows and their blank line take 6, so 35 nodes fit and node 35 opens page 2.
        lc = 18;
    };
    // The section opens once: its brackets stay paired in the markup listing.
    IMPRESWI::AbreApartado(2);
    cabecera();
    for (int n = 0; n < nudos; ++n) {
        if (lc >= e.lineasPorPagina) {
            IMPRESWI::Pagina(false);
            ++pagina;
            cabecera();
        }
        NumeroEn(1, "##0", static_cast<float>(n));
        // A node holds four values in a row: X, Y, Z and the restraint code. Node 3 starts at 12.
        // Testing i + 3 covers all four, and a node beyond the table prints zeros instead of
        // reading past its end.
        const size_t i = 4 * static_cast<size_t>(n);
        for (int k = 0; k < 3; ++k)
            NumeroEn(11 + 10 * k, "####0.00", i + 3 < t.coordenadas.size() ? static_cast<float>(t.coordenadas[i + k]) : 0);
        NumeroEn(41, "#####0", i + 3 < t.coordenadas.size() ? static_cast<float>(t.coordenadas[i + 3]) : 0);
        for (int k = 0; k < 6; ++k)
            NumeroEn(51 + 10 * k, "#######0",
                     static_cast<size_t>(n) < t.muelles.size() ? t.muelles[static_cast<size_t>(n)][k] * f : 0);
        Saltos(1);
        ++lc;
        if ((n + 1) % 5 == 0) {
            Saltos(1);
            ++lc;
        }
    }
    IMPRESWI::Pagina(false);
    IMPRESWI::CierraApartado(2);
}

// enPagina counts the rows printed under the current heading, so groups of five restart on each
// page and skipped bars do not upset them. The node table groups by node number instead.
void Barras(const Etapa& e) {
    ContextoTrabajo& c = e.c;
    int pagina = 1, lc = 0, enPagina = 0;
    auto cabecera = [&] {
        CabeceraPagina("III-", pagina, FormaPagina::Recortada, 2, 3, 4);
        IMPRESWI::Grande();
        IMPRESWI::MarcaTitulo();
        IMPRESWI::ImprimeTexto("       CARACTERISTICAS DE BARRAS");
        Saltos(1);
        IMPRESWI::Pequena();
        Saltos(1);
        // Here y comes before z: column 25 takes PEY and column 33 takes PEX. The order must
        // follow the NumeroEn calls of the row, which use the same step of eight.
        const std::string titulos[] = {"BARRA",   "Nudo i", "Nudo j", std::string("   ") + IMPRESWI::LetraBeta + "y",
                                       std::string("   ") + IMPRESWI::LetraBeta + "z",
                                       "GRUPO",   "TIPO",   "SEP(mm)", "\xE1r(\xBA)", "ART.I", "ART.J", "S.pr(mm)",
                                       "Tama\xA4o"};
        for (int k = 0; k < 13; ++k) TextoEn(1 + 8 * k, titulos[k]);
        Saltos(2);
        lc = 18;
        enPagina = 0;
    };
    IMPRESWI::AbreApartado(3);
    cabecera();
    const int barras = c.generales.Barras();
    for (int n = 0; n < barras; ++n) {
        RegistroBarra b;
        COMMESUP::Leebarra(c, static_cast<int16_t>(n), b);
        if (lc >= e.lineasPorPagina) {
            IMPRESWI::Pagina(false);
            ++pagina;
            cabecera();
        }
        // The negated comparison also leaves out an area that is not a number. The printed number
        // stays n, so removed bars show as gaps in the numbering.
        if (!(b.AREA > kAreaAnulada)) continue;
        const TRADPORW::ArticulacionEspacial a = TRADPORW::DaArticulacionBarraEspacial(b.ARTICULACION);
        NumeroEn(1, "###0", static_cast<float>(n));
        NumeroEn(9, "###0", b.MENOR);
        NumeroEn(17, "###0", b.MAYOR);
        NumeroEn(25, "##0.00", b.PEY);
        NumeroEn(33, "##0.00", b.PEX);
        NumeroEn(41, "###", b.GRUPO);
        NumeroEn(49, "###", b.TIPO);
        NumeroEn(57, "####", b.SEPPERF);
        NumeroEn(65, "0.0#", b.BETA);
        NumeroEn(73, "###", static_cast<float>(a.inicio));
        NumeroEn(81, "###", static_cast<float>(a.fin));
        NumeroEn(89, "####", b.SEPPRES);
        NumeroEn(97, "#0", b.TAMANO);
        Saltos(1);
        ++lc;
        if (++enPagina % 5 == 0) {
            Saltos(1);
            ++lc;
        }
    }
    IMPRESWI::Pagina(false);
    // The material check receives the last page number and runs before section 3 closes, so
    // whatever it prints falls inside the chapter's brackets.
    int16_t contador = static_cast<int16_t>(pagina);
    CALCULO::CompruebaMaterialesBarras(c, false, contador);
    IMPRESWI::CierraApartado(3);
}

}  // namespace

// Mode "w" starts the files anew, so this stage has to run before LISMET2, the stage it names as
// next, which appends to them. The tables are read whether or not their chapters are wanted.
std::string LISMET1(ContextoTrabajo& c) {
    return EjecutaEtapa("LISMET1", [&] {
        Etapa e = IniciaEtapa(c, "IMPRESION DE DATOS I", "w", true);
        TablaCombinaciones combi;
        const int combinaciones = COMMESUP::Leecombi(c, combi);
        TablasNudos nudos;
        nudos.coordenadas.assign(4 * kNudosIniciales, 0);
        nudos.muelles.assign(kNudosIniciales, {});
        COMUNMET::Leenudos1Doravex(c, nudos);
        if (e.opciones.Lista(1)) DatosGenerales(c, combinaciones);
        if (e.opciones.Lista(2)) Nudos(e, nudos, c.generales.Nudos());
        if (e.opciones.Lista(3)) Barras(e);
        IMPRESWI::CierraImpresora();
        return std::string("LISMET2");
    });
}

}  // namespace motor::LISMET1W
