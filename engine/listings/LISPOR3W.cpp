/*
 * Prints the bar loads of a plane frame (chapter VI), then its hypothesis combinations and the
 * deformation limits of free nodes (chapter VII). LISPORM3 reads limits and combinations before
 * printing and leaves the combination count in T7 of the shared general data. The list options and
 * the fields C8 and C9 decide which parts appear. Each part closes its last page itself, so any of
 * them can be left out. Headings and rows take their columns from the same formulas, and the line
 * counters must follow the feeds for the page breaks to fall right.
 */
#include "engine/listings/LISPOR3W.h"

#include "engine/listings/EtapasListados.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "model/norma/PesoCubierta.h"
#include "platform/base/FormatoNumero.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace motor::LISPOR3W {

using namespace LISTADOSPORTICO;
using ServiciosShellListados::TextoNumero;

namespace {

// The key printed on page 1 of chapter VI. Its six lines are part of the fixed 14 that
// CabeceraCargas counts, so a new entry changes that number too.
constexpr const char* kTiposCarga[] = {
    "0 .- Uniformemente repartida",
    "1 .- Puntual",
    "2 .- Uniforme parcialmente repartida",
    "3 .- Triangular con vertice hacia el nudo menor",
    "4 .- Triangular con vertice hacia el nudo mayor",
    "5 .- Momento flector aplicado puntualmente     ",
};
constexpr const char* kTitulosCargas[] = {"Barra", "Hip.", "Tipo", "Eje", "Intens.", "Angulo", "Dt.(m)", "Lap.(m)"};
// A load of type 6 (temperature gradient) keeps its values divided by the expansion coefficient.
constexpr int kTipoGradiente = 6;
// CapituloVI divides the stored values of a gradient load by this: an ANGULO of 0.00024 prints as
// 20.
constexpr float kCoeficienteDilatacion = 1.2e-5f;
// Node numbers that the deformation-limit slots cover.
constexpr int kNudosLimites = 2501;
// The positions not listed, and position 0, are null pointers; Nombre turns them into empty text.
constexpr std::array<const char*, 6> kDirecciones{nullptr, "X", "Y", "Z"};
constexpr std::array<const char*, 6> kCriterios{nullptr, "u. inst", "u. fin", "u. net."};

// Columns 10, 21, 32 and so on up to 87 for k = 7, shared by titles and rows.
int TabCarga(int k) { return 10 + 11 * k; }

// "0-3, 7": bar numbers in order as runs.
std::string Tramos(const std::vector<int>& barras) {
    // The numbers must come in ascending order, which PesosPropios ensures by walking the bars
    // from 0. Bars 4, 5 and 9 give "4-5, 9": i marks the start of a run, j its end, and the next
    // run starts at j + 1.
    std::string t;
    for (size_t i = 0; i < barras.size();) {
        size_t j = i;
        while (j + 1 < barras.size() && barras[j + 1] == barras[j] + 1) ++j;
        t += (t.empty() ? "" : ", ") + std::to_string(barras[i]) + (j > i ? "-" + std::to_string(barras[j]) : "");
        i = j + 1;
    }
    return t;
}

// The own weight the calculation gives the bars: each material's density and what it weighs a
// metre of each bar, after a blank line; none when no bar weighs anything. Returns the lines written.
int PesosPropios(const Etapa& e) {
    // One material as listed, with its bars grouped by weight per metre. The map puts the lightest
    // group first, and bars share a group only when their weights are exactly equal.
    struct Peso {
        std::string material;
        double densidad = 0;
        std::map<double, std::vector<int>> barras;  // t/m → bars
    };
    std::vector<Peso> pesos;
    for (int16_t b = 0; b < e.c.generales.Barras(); ++b) {
        RegistroBarra r;
        COMMESUP::Leebarra(e.c, b, r);
        // Annulled bars, and below those without weight, stay out of the list.
        if (r.ANULA != 0) continue;
        const double w = VECPORW::PesoPropio(r);
        if (w == 0) continue;
        const std::string nombre = Recorta(r.MATERIAL.DESCRIPCION);
        const double rho = norma::DensidadPesoPropio(r.MATERIAL.DENSIDAD, r.MATERIAL.TIPOMATERIAL, r.MATERIAL.TMA);
        // Name and density must both match, so two materials with the same name but different
        // densities get separate entries. Entries keep the order in which the bars first use them.
        auto p = std::find_if(pesos.begin(), pesos.end(),
                              [&](const Peso& x) { return x.material == nombre && x.densidad == rho; });
        if (p == pesos.end()) p = pesos.insert(pesos.end(), Peso{nombre, rho, {}});
        p->barras[w].push_back(b);
    }
    // Nothing has been printed yet, so the caller adds no lines.
    if (pesos.empty()) return 0;
    const float f = e.FactorFuerza();
    const std::string& u = e.UnidadFuerza();
    Saltos(2);
    int lineas = 1;
    TextoEn(10, "Peso propio: densidad de la tabla de materiales (la de la tabla C.1 del DB SE-AE si falta) y un 3 % "
                "por uniones:");
    IMPRESWI::SaltaLinea();
    ++lineas;
    for (const Peso& p : pesos) {
        // Dividing by 1000 turns kg into t, the unit the force factor starts from: 7850 kg/m3
        // gives 7.85 when the factor is 1.
        TextoEn(12, p.material + ": " + plataforma::FormateaNumero("0.#", p.densidad) + " kg/m3 (" +
                        plataforma::FormateaNumero("0.###", f * p.densidad / 1000) + " " + u + "/m3)");
        IMPRESWI::SaltaLinea();
        ++lineas;
        for (const auto& [w, barras] : p.barras) {
            TextoEn(14, plataforma::FormateaNumero("0.####", f * w) + " " + u + "/m: barras " + Tramos(barras));
            IMPRESWI::SaltaLinea();
            ++lineas;
        }
    }
    return lineas;
}

// Restarts `lineas` and adds up what the heading takes, which the caller needs because page 1 is
// longer: it alone carries the load types, the own weights and the temperature.
void CabeceraCargas(const Etapa& e, int pagina, int& lineas, const RegistroTemperatura& temperatura) {
    lineas = 0;
    CabeceraPagina("VI -", pagina, 3, 3);
    if (pagina == 1) {
        IMPRESWI::Media();
        IMPRESWI::Tabula(12);
        IMPRESWI::MarcaTitulo();
        IMPRESWI::ImprimeTexto("TIPOS DE CARGA");
        Saltos(3);
        for (const char* t : kTiposCarga) {
            TextoEn(10, t);
            IMPRESWI::SaltaLinea();
        }
        Saltos(2);
        TextoEn(10, e.c.generales.PESOPROPIO != 0 ? "El programa  SI  introduce el peso propio de la estructura"
                                                  : "El programa  NO  introduce el peso propio de la estructura");
        // The feeds of this block: 3 after the title, 6 for the load types, 2 before the
        // own-weight sentence and the 3 that close the block.
        lineas += 14;
        if (e.c.generales.PESOPROPIO != 0) lineas += PesosPropios(e);
        Saltos(3);
    }
    IMPRESWI::Grande();
    TextoEn(10, "CARGAS EN BARRAS.");
    IMPRESWI::Media();
    IMPRESWI::ImprimeTexto("   (Angulo en grados sexagesimales. Cargas en " + e.UnidadFuerza() + " y m)");
    Saltos(3);
    // The uniform temperature change is a single record with no bar number, so it is shown once
    // above the table instead of as a row. A value of 0 means there is none.
    if (pagina == 1 && temperatura.VALOR != 0) {
        IMPRESWI::Media();
        IMPRESWI::SaltaLinea();
        TextoEn(10, "HIPOTESIS " + Recorta(TextoNumero(temperatura.HIPOTESIS)) + " : VARIACION UNIFORME DE TEMPERATURA");
        Saltos(2);
        TextoEn(10, "*Variaci\xA2n de temperatura ....... :" + TextoNumero(temperatura.VALOR) + " grados centigrados.");
        Saltos(3);
        lineas += 6;
    }
    IMPRESWI::SaltaLinea();
    IMPRESWI::Pequena();
    IMPRESWI::SaltaLinea();
    for (int k = 0; k < 8; ++k) TextoEn(TabCarga(k), kTitulosCargas[k]);
    Saltos(2);
    lineas += 12;
}

void CapituloVI(const Etapa& e) {
    ContextoTrabajo& c = e.c;
    std::vector<RegistroCargaBarra> cargas;
    COMMESUP::Leecarba1(c, cargas);
    RegistroTemperatura temperatura;
    FERRISWIN::LeeTEMPER(c, temperatura);
    const float f = e.FactorFuerza();
    int pagina = 1, lineas = 0;
    CabeceraCargas(e, pagina, lineas, temperatura);
    // N7 is the index of the last load, so -1 gives an empty table; the size test stops the loop
    // when fewer records were read.
    for (int32_t k = 0; k <= c.generales.N7 && k < static_cast<int32_t>(cargas.size()); ++k) {
        const RegistroCargaBarra& q = cargas[k];
        // Converted copies; the record itself stays as read. The factor applies to the intensity
        // only, as the angle is no force.
        float intensidad = q.INTENSIDAD * f, angulo = q.ANGULO;
        // The self weight the program generated (PROCEDENCIA 2) is not a load the analysis takes.
        if (intensidad == 0 || q.PROCEDENCIA == 2) continue;
        if (q.TIPO == kTipoGradiente) {
            intensidad /= kCoeficienteDilatacion;
            angulo /= kCoeficienteDilatacion;
        }
        // The break comes before the row, and CabeceraCargas resets `lineas` through its
        // reference.
        if (lineas >= e.lineasPorPagina) {
            IMPRESWI::Pagina(false);
            CabeceraCargas(e, ++pagina, lineas, temperatura);
        }
        NumeroEn(TabCarga(0), "##0", q.BARRA);
        NumeroEn(TabCarga(1), "##0 ", q.HIPOTESIS);
        NumeroEn(TabCarga(2), "##0 ", q.TIPO);
        NumeroEn(TabCarga(3), "##0 ", q.EJE);
        NumeroEn(TabCarga(4), "##0.000", intensidad);
        NumeroEn(TabCarga(5), "##0.000", angulo);
        NumeroEn(TabCarga(6), "##0.000", q.DISTANCIA);
        NumeroEn(TabCarga(7), "##0.000", q.LAP);
        IMPRESWI::SaltaLinea();
        ++lineas;
        // The grouping follows the record number, not the rows printed: records 4, 9, 14 are
        // followed by a blank line, and a skipped record brings none.
        if ((k + 1) % 5 == 0) {
            IMPRESWI::SaltaLinea();
            ++lineas;
        }
    }
    Saltos(2);
    if (c.generales.PESOPROPIO != 0)
        for (const char* t : {"         LAS CARGAS DEBIDAS AL P.P. DE VIGAS Y PILARES NO SE INCLUYEN",
                              "        EN ESTA RELACION , PERO SI EN LOS CALCULOS, POR GENERARLAS ",
                              "        INTERNAMENTE EL PROGRAMA."}) {
            IMPRESWI::ImprimeTexto(t);
            IMPRESWI::SaltaLinea();
        }
    IMPRESWI::Pagina(false);
}

// Six columns, 15 apart, starting at b. The mode picks the titles and must be the one used for the
// rows, since from the third column on the two forms differ.
void CabeceraDeformacionesAdmisibles(int b, int pagina, bool modoCodigo) {
    CabeceraPagina("VII-", pagina, 3, 4);
    IMPRESWI::Grande();
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto("           DEFORMACIONES ADMISIBLES");
    Saltos(2);
    IMPRESWI::SaltaLinea();
    IMPRESWI::Pequena();
    Saltos(2);
    static constexpr const char* kPermanenteVariable[] = {"Nudo", "Dsp.Perm.-mm", "Dsp.Var.-mm", "D(XY)", "Nud.i", "Nud.j"};
    static constexpr const char* kCriterio[] = {"Nudo", "Dsp -mm", "D(XY)", "Nud.i", "Nud.j", "Criterio"};
    for (int i = 0; i < 6; ++i) TextoEn(b + 15 * i, modoCodigo ? kPermanenteVariable[i] : kCriterio[i]);
    Saltos(2);
}

std::string Nombre(const std::array<const char*, 6>& lista, int i) {
    // The index comes from a stored record, so it is checked before use. A valid position without
    // a name, such as 4, gives empty text.
    CompruebaIndice(i, 6, {"ImprimeLimitacionesFlechasNudos"});
    return lista[static_cast<size_t>(i)] ? lista[static_cast<size_t>(i)] : "";
}

}  // namespace

void ImprimeLimitacionesFlechasNudos(int b, int lineasPorPagina, bool modoCodigo, const std::vector<FlechaNudoLibre>& limites,
                                     int cuantos) {
    // Page 1 of the chapter belongs to the combination table, so numbering starts at 2 whether or
    // not that table was printed.
    int pagina = 2, lineas = 15, filas = 0;
    CabeceraDeformacionesAdmisibles(b, pagina, modoCodigo);
    // The last sum printed for each node. It starts at 0, so a record whose fields are all 0
    // prints no row.
    std::vector<int16_t> ultimo(kNudosLimites, 0);
    for (int i = 0; i < cuantos && i < static_cast<int>(limites.size()); ++i) {
        const FlechaNudoLibre& r = limites[i];
        CompruebaIndice(r.NUDO, kNudosLimites, {"ImprimeLimitacionesFlechasNudos", i});
        // The fields are added into one number for comparison. A limit of 20 mm in direction 1
        // between nodes 3 and 7 gives 31; when the next record of that node gives 31 again, it is
        // skipped. The variable part counts only in the mode that prints it.
        const float s = modoCodigo ? r.DESPLAZAMIENTO + r.DESPLAZAMIENTOVARIABLE + r.DIRECCION + r.MENOR + r.MAYOR
                                   : r.DESPLAZAMIENTO + r.DIRECCION + r.MENOR + r.MAYOR;
        // A record that repeats the limit just printed for its node is left out.
        if (s == static_cast<float>(ultimo[r.NUDO])) continue;
        ultimo[r.NUDO] = static_cast<int16_t>(std::nearbyint(s));
        IMPRESWI::Pequena();
        NumeroEn(b, "##0", r.NUDO);
        NumeroEn(b + 15, "###0", r.DESPLAZAMIENTO);
        if (modoCodigo) {
            NumeroEn(b + 30, "###0", r.DESPLAZAMIENTOVARIABLE);
            TextoEn(b + 45, Nombre(kDirecciones, r.DIRECCION));
            NumeroEn(b + 60, "##0", r.MENOR);
            NumeroEn(b + 75, "##0", r.MAYOR);
        } else {
            TextoEn(b + 30, Nombre(kDirecciones, r.DIRECCION));
            NumeroEn(b + 45, "##0", r.MENOR);
            NumeroEn(b + 60, "##0", r.MAYOR);
            TextoEn(b + 75, Nombre(kCriterios, r.CRITERIO));
        }
        IMPRESWI::SaltaLinea();
        ++lineas;
        ++filas;
        // Here the break follows the row. With `filas` back at 0 the test below also holds, so a
        // new page starts with one more blank line, which is counted.
        if (lineas >= lineasPorPagina) {
            IMPRESWI::Pagina(false);
            CabeceraDeformacionesAdmisibles(b, ++pagina, modoCodigo);
            lineas = 15;
            filas = 0;
        }
        if (filas % 10 == 0) {
            IMPRESWI::SaltaLinea();
            ++lineas;
        }
    }
    IMPRESWI::Pagina(false);
}

std::string LISPORM3(ContextoTrabajo& c) {
    return EjecutaEtapa("LISPORM3", [&] {
        Etapa e = IniciaEtapa(c, "IMPRESION DE DATOS III", "a");
        std::vector<FlechaNudoLibre> limites;
        const int cuantos = COMUNPOM::LeeFlechasNudosLibres(c, limites);
        TablaCombinaciones t;
        const int combinaciones = COMMESUP::Leecombi(c, t);
        // Stored in the job data before any option is looked at, so the count is set even when no
        // chapter is printed.
        c.generales.T7 = static_cast<int16_t>(combinaciones);
        const DatosGenerales& g = c.generales;
        // Only the text "NO" suppresses the chapter; an empty C9 lets it through.
        if (e.opciones.Lista(5) && Recorta(g.C9) != "NO") CapituloVI(e);
        const bool conCombinaciones = e.opciones.Lista(6) && Recorta(g.C8) != "NO";
        if (conCombinaciones) {
            CabeceraPagina("VII -", 1, 3, 4);
            ImprimeCombinacionesHipotesis(combinaciones, t, " COMBINACION DE HIPOTESIS");
            IMPRESWI::Pagina(false);
        }
        // Independent of the combination table except for the starting column. Without limits no
        // page is opened, as the routine prints its heading before looking at the records.
        if (e.opciones.Lista(8) && Recorta(g.C8) != "NO" && cuantos > 0)
            ImprimeLimitacionesFlechasNudos(conCombinaciones ? 12 : 10, e.lineasPorPagina, g.MODOCALCULO > 0, limites, cuantos);
        IMPRESWI::CierraImpresora();
        return std::string("LISPORM4");
    });
}

}  // namespace motor::LISPOR3W
