/*
 * Works out which hypotheses of a plane frame carry load, stores that result, and prints chapter V
 * with the node loads and the transverse forces. LISPORM2 runs CorrigeDatos first: it fills a
 * Correcciones record, sets ES[0] and Y90 in the general data, and writes hypotheses and general
 * data back. CapituloV then prints from that record and those two fields, so the order cannot be
 * swapped. The corrections are stored even when chapter V is not selected. Page breaks rest on a
 * line counter that the row helpers keep in step with the printed feeds.
 */
#include "engine/listings/LISPOR2W.h"

#include "engine/listings/EtapasListados.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/shell/InformeErrores.h"
#include "engine/comun/SIMPLIF.h"

#include <cmath>
#include <filesystem>

namespace motor::LISPOR2W {

using namespace LISTADOSPORTICO;
using ServiciosShellListados::TextoNumero;

namespace {

// A stored value of this size or more is a forced displacement, kept as metres or radians times
// 1E20. A settlement of 0.005 m is stored as 5E17, far above the limit, while ordinary loads stay
// below it.
constexpr float kDesplazamientoForzado = 1E10f;
constexpr double kEscalaDesplazamiento = 1E20;
// Components of a node load that a plane frame takes: X, Y and the moment.
constexpr int kComponentesPlano[3] = {0, 1, 5};
// Same order as kComponentesPlano and as the digits of DigitosCoaccion, so one index j serves all
// three.
constexpr const char* kEjes[3] = {"eje X", "eje Y", "giro"};

// What CorrigeDatos hands to CapituloV. `cargas` is indexed by node, and its CARGAS by component
// and then by hypothesis minus one.
struct Correcciones {
    std::vector<RegistroCargasNudo> cargas;
    TablaEsfuerzosTransversales transversales;
    bool hayCargasNudo = false, hayTransversales = false, hayForzados = false;
};

// The table is flat, three values per bar: value 2 of bar 4 sits at index 14. A slot or bar past
// the stored data reads as 0, so callers can loop over all bars without checking sizes.
float Transversal(const TablaEsfuerzosTransversales& t, int slot, int barra, int k) {
    const size_t i = 3 * static_cast<size_t>(barra) + k;
    return slot < kRanurasHipotesis && i < t[slot].size() ? t[slot][i] : 0.0f;
}

// Which hypotheses carry loads, the flags of the general data, and the support check.
Correcciones CorrigeDatos(ContextoTrabajo& c) {
    Correcciones k;
    DatosGenerales& g = c.generales;
    // LEEHIPOTE gets a copy with calculation mode 0, because `c` must keep its real mode for the
    // later reads and for GrabaDatos1.
    ContextoTrabajo delFichero = c;
    delFichero.generales.MODOCALCULO = 0;
    SIMPLIF::TablaHipotesis h;
    SIMPLIF::LEEHIPOTE(delFichero, h);
    std::vector<RegistroCargaBarra> cargasBarra;
    COMMESUP::Leecarba1(c, cargasBarra);
    RegistroTemperatura temperatura;
    FERRISWIN::LeeTEMPER(c, temperatura);
    FERRISWIN::LEEESFTRNPG(c, k.transversales);
    const int nudos = g.Nudos(), barras = g.Barras(), h6 = std::min(g.HipotesisMaxima(), kHipotesis);
    if (AlmacenTrabajo::Existe(c.Ruta(FicheroTrabajo::CARGASNUDOS))) COMMESUP::LeeNUDCA1(c, k.cargas);
    // Gives each node an entry even when the file is absent or short; the loops below index by
    // node without a check.
    k.cargas.resize(static_cast<size_t>(nudos));
    TablasNudos t;
    t.coordenadas.assign(3 * static_cast<size_t>(nudos), 0);
    t.muelles.assign(static_cast<size_t>(nudos), {});
    const DatosGenerales guardados = g;
    FERRISWIN::Leenudos1(c, t);
    // N1 is put back so that the node read cannot alter the value GrabaDatos1 stores.
    g.N1 = guardados.N1;

    // The marks are rebuilt from zero, so a hypothesis whose last load was removed becomes
    // inactive again.
    for (auto& x : h) x.VALOR = 0;
    // N7 is the index of the last bar load, not a count, hence `<=`; the size test covers a
    // shorter table.
    for (int32_t i = 0; i <= g.N7 && i < static_cast<int32_t>(cargasBarra.size()); ++i) {
        CompruebaIndice(cargasBarra[i].HIPOTESIS, kRanurasHipotesis, {"LISPORM2", i});
        h[cargasBarra[i].HIPOTESIS].VALOR = 1;
    }
    std::vector<std::array<bool, 3>> forzado(static_cast<size_t>(nudos));
    for (int hip = 1; hip <= h6; ++hip)
        for (int i = 0; i < nudos; ++i) {
            // A forced displacement also counts as a node load, since its stored value is not
            // zero. `forzado` merges the hypotheses: one is enough to demand the restraint.
            bool alguna = false;
            for (int j = 0; j < 3; ++j) {
                const float q = k.cargas[i].CARGAS[kComponentesPlano[j]][hip - 1];
                alguna = alguna || q != 0;
                if (std::fabs(q) >= kDesplazamientoForzado) forzado[i][j] = k.hayForzados = true;
            }
            if (alguna) h[hip].VALOR = k.hayCargasNudo = true;
        }
    // A forced displacement needs a fixed restraint in its direction.
    for (int i = 0; i < nudos; ++i) {
        const auto d = DigitosCoaccion(t.coordenadas[3 * i + 2]);
        for (int j = 0; j < 3; ++j) {
            // Only digit 1 will do. With code 120 and a forced Y displacement, d[1] is 2, so this
            // message is followed by the one for springs; a free direction gets this one alone.
            if (!forzado[i][j] || d[j] == 1) continue;
            MENU1::MuestraDatoErroneo(c, " El apoyo n£mero:" + TextoNumero(i) + " sufre un desplazamiento forzado seg£n el " +
                                                             kEjes[j] + " y no hay apoyo fijo. Corr¡jalo");
            if (d[j] == 2)
                MENU1::MuestraDatoErroneo(c, " El apoyo n£mero:" + TextoNumero(i) + "es el\xA0stico y sufre un desplazamiento forzado. Corr¡jalo");
        }
    }
    // Looks one hypothesis past h6 where kHipotesis allows: with h6 = 3, hypothesis 4 is examined
    // too.
    for (int hip = 1; hip <= std::min(h6 + 1, kHipotesis); ++hip)
        for (int b = 0; b < barras; ++b)
            for (int j = 0; j < 3; ++j)
                if (Transversal(k.transversales, hip - 1, b, j) != 0) h[hip].VALOR = k.hayTransversales = true;
    if (temperatura.VALOR != 0) {
        CompruebaIndice(temperatura.HIPOTESIS, kRanurasHipotesis, {"LISPORM2"});
        h[temperatura.HIPOTESIS].VALOR = 1;
    }
    // Two letters for node loads, then two for transverse forces: "SINO" means node loads only.
    // CapituloV reads the second pair with substr(2).
    g.ES[0] = std::string(k.hayCargasNudo ? "SI" : "NO") + (k.hayTransversales ? "SI" : "NO");
    g.Y90 = k.hayForzados ? 1.0f : 0.0f;
    SIMPLIF::GrabaHipote(c, h);
    COMMESUP::GrabaDatos1(c);
    return k;
}

// A row's line end, a blank line after every fifth row of a hypothesis, two after its last.
void FinFila(int filas, int& lineas) {
    IMPRESWI::SaltaLinea();
    ++lineas;
    // The extra blank line is counted as well; seven rows take eight lines. An uncounted feed
    // would move the page break.
    if (filas % 5 == 0) {
        IMPRESWI::SaltaLinea();
        ++lineas;
    }
}
void FinHipotesis(int filas, int& lineas) {
    // A hypothesis without rows leaves no gap.
    if (filas == 0) return;
    Saltos(2);
    lineas += 2;
}

void CabeceraCargasNudo(const Etapa& e, int pagina) {
    CabeceraPagina("V -", pagina, 4, 4, 11, 70, true);
    const std::string& F = e.UnidadFuerza();
    IMPRESWI::Grande();
    TextoEn(12, e.c.generales.Y90 == 1 ? "CARGAS Y DESP. DE NUDOS" : "CARGAS EN NUDOS");
    IMPRESWI::SaltaLinea();
    IMPRESWI::Pequena();
    Saltos(2);
    TextoEn(12, "HIPOT.");
    TextoEn(27, "NUDO");
    TextoEn(42, "COMP.X(" + F + ")");
    TextoEn(57, "COMP.Y(" + F + ")");
    TextoEn(72, "MOMENTO(" + F + " x m.)");
    IMPRESWI::SaltaLinea();
    IMPRESWI::SaltaLinea();
}

void CabeceraTransversales(const Etapa& e, int pagina) {
    CabeceraPagina("V -", pagina, 3, 4, 11, 70, true);
    const std::string& F = e.UnidadFuerza();
    IMPRESWI::Grande();
    TextoEn(12, " Esfuerzos Transversales");
    Saltos(3);
    IMPRESWI::Pequena();
    TextoEn(12, "HIPOT.");
    TextoEn(27, "Barra.");
    TextoEn(42, "Axil (" + F + ")");
    TextoEn(62, "M. N§me(" + F + " x m.)");
    TextoEn(82, "M. N§ma(" + F + " x m.)");
    Saltos(2);
}

void CapituloV(const Etapa& e, const Correcciones& k) {
    const DatosGenerales& g = e.c.generales;
    const float f = e.FactorFuerza();
    // The page number runs on through both tables of the chapter.
    int pagina = 0;
    if (k.hayCargasNudo) {
        int lineas = 14;
        CabeceraCargasNudo(e, ++pagina);
        for (int hip = 1; hip <= std::min(g.HipotesisMaxima(), kHipotesis); ++hip) {
            int filas = 0;
            for (int i = 0; i < g.Nudos(); ++i) {
                float v[3];
                bool forzado = false, alguna = false;
                for (int j = 0; j < 3; ++j) {
                    v[j] = k.cargas[i].CARGAS[kComponentesPlano[j]][hip - 1];
                    // Tested on the stored value before conversion, so a small load that prints as
                    // 0.000 still gets its row.
                    alguna = alguna || v[j] != 0;
                    // A forced displacement (m or rad, times 1E20) prints as stored; a load in the force unit.
                    if (std::fabs(v[j]) >= kDesplazamientoForzado) {
                        forzado = true;
                        v[j] = static_cast<float>(v[j] / kEscalaDesplazamiento);
                    } else {
                        v[j] *= f;
                    }
                }
                if (!alguna) continue;
                ++filas;
                // Checked before a row is printed, so a new page is opened only when a row follows
                // its heading.
                if (lineas >= e.lineasPorPagina) {
                    IMPRESWI::Pagina(false);
                    CabeceraCargasNudo(e, ++pagina);
                    lineas = 14;
                }
                NumeroEn(12, "#0", static_cast<float>(hip));
                NumeroEn(27, "###0", static_cast<float>(i));
                NumeroEn(42, "#0.000", v[0]);
                NumeroEn(57, "#0.000", v[1]);
                NumeroEn(72, "#0.00", v[2]);
                TextoEn(87, forzado ? " Desp.Fz." : "        ");
                FinFila(filas, lineas);
            }
            FinHipotesis(filas, lineas);
        }
        IMPRESWI::Pagina(false);
    }
    if (k.hayTransversales && g.ES[0].substr(2) != "NO") {
        int lineas = 12;
        CabeceraTransversales(e, ++pagina);
        // Goes up to kHipotesis rather than HipotesisMaxima, as CorrigeDatos may have found forces
        // beyond that maximum.
        for (int hip = 1; hip <= kHipotesis; ++hip) {
            int filas = 0;
            for (int b = 0; b < g.Barras(); ++b) {
                const float t[3] = {Transversal(k.transversales, hip - 1, b, 0), Transversal(k.transversales, hip - 1, b, 1),
                                    Transversal(k.transversales, hip - 1, b, 2)};
                // Absolute values keep opposite forces such as 2 and -2 from cancelling and hiding
                // the row.
                if (std::fabs(t[0]) + std::fabs(t[1]) + std::fabs(t[2]) == 0) continue;
                ++filas;
                if (lineas >= e.lineasPorPagina) {
                    IMPRESWI::Pagina(false);
                    CabeceraTransversales(e, ++pagina);
                    lineas = 12;
                }
                NumeroEn(12, "0", static_cast<float>(hip));
                NumeroEn(27, " ##0", static_cast<float>(b));
                // Printed in the force unit that the headings name.
                NumeroEn(42, " ##0.000 ", t[0] * f);
                NumeroEn(62, " ##0.000 ", t[1] * f);
                NumeroEn(82, " ##0.000 ", t[2] * f);
                FinFila(filas, lineas);
            }
            FinHipotesis(filas, lineas);
        }
        IMPRESWI::Pagina(false);
    }
}

}  // namespace

// Sign, decimals and digits above the hundreds are dropped: 120, -120 and 1120 all give {1, 2, 0}.
std::array<int, 3> DigitosCoaccion(double codigo) {
    const long long c = static_cast<long long>(std::fabs(codigo));
    return {static_cast<int>(c / 100 % 10), static_cast<int>(c / 10 % 10), static_cast<int>(c % 10)};
}

std::string LISPORM2(ContextoTrabajo& c) {
    return EjecutaEtapa("LISPORM2", [&] {
        Etapa e = IniciaEtapa(c, "IMPRESION DE DATOS II", "a");
        const Correcciones k = CorrigeDatos(c);
        if (e.opciones.Lista(4)) CapituloV(e, k);
        IMPRESWI::CierraImpresora();
        return std::string("LISPORM3");
    });
}

}  // namespace motor::LISPOR2W
