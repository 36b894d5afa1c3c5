#include "engine/listings/LISPOR1W.h"

#include "engine/listings/COMUNLIS.h"
#include "engine/listings/EtapasListados.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/comun/SIMPLIF.h"

#include <array>

namespace motor::LISPOR1W {

using namespace LISTADOSPORTICO;
using ServiciosShellListados::TextoNumero;

namespace {

// Name lists: an index within the room without a text prints empty; beyond the room is an error.
constexpr std::array<const char*, 11> kDuraciones{"Anula", "Permanente", "Larga", "media", "Corta", "Instantánea"};
// The position is the stored category code, so a new text goes at the end: inserting one would
// rename those after it. Code 12 gives the wind text; codes 14 to 20 have room but no text and
// print empty.
constexpr std::array<const char*, 21> kCategorias{
    "--",
    "Permanente",
    "Categoría a: Viviendas",
    "Categoría b: Oficinas",
    "Categoría C: Locales de Reunión",
    "Categoría d: Areas Comerciales",
    "Categoría E: Areas de Almacenamiento",
    "Categoría F: Area de tráfico de vehículos. Peso <= 30 kN.",
    "Categoría G: Area de tráfico de vehículos. 30 kN. < Peso <= 160 kN.",
    "Categoría h: Cubiertas",
    "Nieve : Altitud mayor de 1.000 m sobre el nivel del mar",
    "Nieve : Altitud menor de 1.000 m sobre el nivel del mar",
    "Viento: Cargas en edificación",
    "Temperatura (no incendio) en edificación.",
};
// Class 0 and classes 6 to 10 print empty, and 3 to 5 share one text. FilaBarra relies on 2 being
// the beam.
constexpr std::array<const char*, 11> kClasesBarra{nullptr, "Pilar", "Viga", "Cel.", "Cel.", "Cel."};

// The index check has to come first, as the array access itself is unchecked. The null test is
// needed too, because a std::string cannot be built from a null pointer: class 0 gives an empty
// text, while class 11 fails the check.
template <size_t N> std::string Nombre(const std::array<const char*, N>& lista, long long i, const char* lugar) {
    CompruebaIndice(i, static_cast<long long>(N), {lugar});
    return lista[static_cast<size_t>(i)] ? lista[static_cast<size_t>(i)] : "";
}

// The trimmed number text of a value.
std::string Texto(float v) { return Recorta(TextoNumero(v)); }

void CapituloI(Etapa& e) {
    ContextoTrabajo& c = e.c;
    // The hypotheses' descriptions live in HIPOTE whatever the calculation mode.
    ContextoTrabajo hipotesisDelFichero = c;
    // Changed on a copy, because chapter II still tests the real MODOCALCULO to decide whether to
    // list the imperfections.
    hipotesisDelFichero.generales.MODOCALCULO = 0;
    SIMPLIF::TablaHipotesis h;
    SIMPLIF::LEEHIPOTE(hipotesisDelFichero, h);

    IMPRESWI::AbreApartado(1);
    IMPRESWI::Media();
    // With title marks on, the page number and project line are left out, and the chapter marker
    // before the title remains.
    if (!e.MarcasTitulo()) {
        TextoEn(70, "I - 1");
        Saltos(2);
        IMPRESWI::Pequena();
        TextoEn(11, IMPRESWI::Entorno().tituloProyecto);
        Saltos(4);
    }
    IMPRESWI::Grande();
    IMPRESWI::Tabula(12);
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto("DATOS GENERALES");
    Saltos(3);
    IMPRESWI::Media();

    // A grid is prepared with a number of rows, filled by placing the cursor and writing, and then
    // printed with the same number. Nothing of it is printed before ImprimeRejilla.
    PreparaRejilla(25);
    const int clase = c.generales.CLASEDESERVICIO;
    COMUNLIS::SituaCursorRejilla(3, 1);
    // A service class outside 1 to 3 leaves only blanks in the row, so the layout below does not
    // move.
    COMUNLIS::Printlispor1("     " + (clase >= 1 && clase <= 3 ? "     CLASE DE SERVICIO " + std::to_string(clase) : std::string()));
    ImprimeRejilla(25);

    // Every one of the 40 hypotheses has its row: none is left out of the listing.
    constexpr int kFilas = kHipotesis + 2;
    // Row 1 holds the heading and row 2 stays blank, so hypothesis k goes to row k + 2 and the
    // 40th to row 42, the last one.
    PreparaRejilla(kFilas);
    COMUNLIS::SituaCursorRejilla(1, 1);
    COMUNLIS::Printlispor1(std::string("      HIPOTESIS BASICAS DE CARGA ") + ", DURACION Y CATEGORIA");
    for (int k = 1; k <= kHipotesis; ++k) {
        const std::string linea = LineaHipotesis(k, h[k]);
        // An unused hypothesis leaves its row blank instead of closing the gap, so each one keeps
        // a fixed place on the page.
        if (linea.empty()) continue;
        COMUNLIS::SituaCursorRejilla(static_cast<int16_t>(k + 2), 1);
        COMUNLIS::Printlispor1(linea);
    }
    ImprimeRejilla(kFilas);

    IMPRESWI::Pagina(false);
    IMPRESWI::CierraApartado(1);
    // The files are closed, the device settings read and the files opened again on that device.
    // The mode has to be "A": with "W" the chapter just printed would be lost.
    IMPRESWI::CierraImpresora();
    FERRISWIN::LEEDISPBBB(c);
    int16_t impresora = 0;
    IMPRESWI::AbreImpresora(FERRISWIN::Disposicion().DISP, "A", impresora);
}

// Chapter II columns: each the previous one plus its heading's length plus 3.
struct ColumnasNudos {
    std::array<std::string, 7> titulos;
    std::array<int, 7> tabs{};
};
// The restraint headings contain the force unit, so the columns after them move with its length.
// With a unit of two letters the columns are 2, 8, 21, 35, 43, 59 and 77.
ColumnasNudos DaColumnasNudos(const std::string& F) {
    ColumnasNudos k{{"No:", "COOR X.(m)", "COORD Y.(m)", "COAC.", "COACC.X(" + F + "/m)", "Coacc.Y(" + F + " / M)",
                     "COACC.G(" + F + "·m/rad.)"}};
    k.tabs[0] = 2;
    for (size_t i = 1; i < 7; ++i) k.tabs[i] = k.tabs[i - 1] + static_cast<int>(k.titulos[i - 1].size()) + 3;
    return k;
}

void CapituloII(Etapa& e) {
    ContextoTrabajo& c = e.c;
    const ColumnasNudos k = DaColumnasNudos(e.UnidadFuerza());
    const size_t nudos = static_cast<size_t>(c.generales.Nudos());
    TablasNudos t;
    // Three values per node here, X, Y and the restraint code, against four in the spatial
    // listing. Node 2 starts at 6.
    t.coordenadas.assign(3 * nudos, 0);
    t.muelles.assign(nudos, {});
    FERRISWIN::Leenudos1(c, t);
    const int n1 = c.generales.Nudos();

    int pagina = 1, lineas = 0;
    // Prints the heading and charges it as 15 lines. The caller ends the old page and raises the
    // page number first, unlike the imperfection heading further down, which raises it itself.
    auto pagina_ = [&] {
        lineas = 0;
        IMPRESWI::AbreApartado(2);
        CabeceraPagina("II -", pagina, 3, 4);
        IMPRESWI::Grande();
        IMPRESWI::Tabula(12);
        IMPRESWI::MarcaTitulo();
        IMPRESWI::ImprimeTexto("CARACTERISTICAS DE NUDOS");
        Saltos(3);
        IMPRESWI::Pequena();
        Saltos(1);
        TextoEn(2, std::string(56, ' ') + "VALOR DE LAS COACCIONES");
        IMPRESWI::SaltaLinea();
        TextoEn(k.tabs[0], " NUDO");
        IMPRESWI::SaltaLinea();
        for (size_t i = 0; i < 7; ++i) TextoEn(k.tabs[i], k.titulos[i]);
        Saltos(2);
        lineas = 15;
    };
    pagina_();
    const float f = e.FactorFuerza();
    for (int i = 0; i < n1; ++i) {
        // With a limit of 60, for example, 45 lines remain after the heading: seven groups of five
        // with their blank lines take 42 and three more rows fill the page, so node 38 opens the
        // next one.
        if (lineas >= e.lineasPorPagina) {
            IMPRESWI::Pagina(false);
            ++pagina;
            pagina_();
        }
        NumeroEn(k.tabs[0], "##0", static_cast<float>(i));
        NumeroEn(k.tabs[1], "####0.000", static_cast<float>(t.coordenadas[3 * i]));
        NumeroEn(k.tabs[2], "####0.000", static_cast<float>(t.coordenadas[3 * i + 1]));
        NumeroEn(k.tabs[3], "##0", static_cast<float>(t.coordenadas[3 * i + 2]));
        NumeroEn(k.tabs[4], "######0", t.muelles[i][0] * f);
        NumeroEn(k.tabs[5], "######0", t.muelles[i][1] * f);
        // The springs keep the six components of the spatial case: 0 and 1 are the displacements
        // in X and Y, and 5 is the turn about Z, the only one of a plane frame.
        NumeroEn(k.tabs[6], "######0", t.muelles[i][5] * f);
        IMPRESWI::SaltaLinea();
        ++lineas;
        if ((i + 1) % 5 == 0) {
            IMPRESWI::SaltaLinea();
            ++lineas;
        }
    }
    IMPRESWI::Pagina(false);

    if (c.generales.MODOCALCULO > 0) {
        std::vector<ImperfeccionNudo> d;
        FERRISWIN::LeeImperfeccionesNudos(c, d);
        // The table is printed only if some node has a displacement, so a calculation without
        // imperfections gets no page with a bare heading.
        bool hay = false;
        for (const ImperfeccionNudo& x : d) hay = hay || x.DX != 0 || x.DY != 0;
        if (hay) {
            // Raising the page number here makes the first of these pages follow the last node
            // page, and each later one follow in turn.
            auto cabecera = [&] {
                ++pagina;
                lineas = 0;
                CabeceraPagina("II -", pagina, 3, 4, 11, 70, true);
                IMPRESWI::Grande();
                TextoEn(12, "IMPERFECCIONES GEOMETRICAS DE NUDOS");
                Saltos(3);
                IMPRESWI::Pequena();
                IMPRESWI::SaltaLinea();
                TextoEn(12, " NUDO");
                IMPRESWI::SaltaLinea();
                TextoEn(12, " No:");
                TextoEn(27, "Desp X.(cm)");
                TextoEn(42, "Desp Y.(cm)");
                Saltos(2);
                lineas = 15;
            };
            cabecera();
            for (size_t i = 0; i < d.size() && static_cast<int>(i) < n1; ++i) {
                // Skipped before the page test, so a page turns only for a row that will be
                // printed. The loop above stops at the shorter of the imperfection list and the
                // node count.
                if (d[i].DX == 0 && d[i].DY == 0) continue;
                if (lineas >= e.lineasPorPagina) {
                    IMPRESWI::Pagina(false);
                    cabecera();
                }
                // No column move is needed: the row starts on a fresh line and the mask's leading
                // blanks are printed with the number, which brings it under its heading.
                IMPRESWI::ImprimeNumero("            ##0", static_cast<float>(i));
                NumeroEn(27, "####0.000   ", d[i].DX);
                NumeroEn(42, "####0.000   ", d[i].DY);
                IMPRESWI::SaltaLinea();
                ++lineas;
            }
            IMPRESWI::Pagina(false);
        }
    }
    IMPRESWI::CierraApartado(2);
}

// Chapter III columns t1 to t18.
constexpr std::array<int, 19> kTabsBarra = [] {
    std::array<int, 19> t{};
    // A seed that is never printed: adding 5 puts the first column at 1. The rest follow at 6, 11,
    // 16, 24, 34 and 41, then every seven up to 118.
    t[0] = -4;
    for (int k = 1; k < 19; ++k) t[k] = t[k - 1] + (k <= 4 ? 5 : k == 5 ? 8 : k == 6 ? 10 : 7);
    return t;
}();
// Heading k stands at kTabsBarra[k + 1] and text k of FilaBarra goes under it, so the three must
// change together. Here z comes before y, the reverse of the spatial bar table.
constexpr const char* kTitulosBarra[18] = {"Barra", "N§me.", "N§ma.",   "Grupo", "Tip.Sc", "Spf-mm",
                                           "Artic.", "ßz",   "ßy",      "S.pr-mm", "Tam.", "Clase",
                                           "u.inst", "u.fin", "u.net", "Cfl.",    "lv",   "Material"};

// The texts of one bar's row, t1 to t18.
std::array<std::string, 18> FilaBarra(int b, const RegistroBarra& r, int tipoTabla) {
    std::array<std::string, 18> t;
    auto entero = [](float v) { return IMPRESWI::FormateaConMascara("####0", v); };
    t[0] = entero(static_cast<float>(b));
    t[1] = entero(r.MENOR);
    t[2] = entero(r.MAYOR);
    t[3] = entero(r.GRUPO);
    // Type 0 has no type number to show, so its width and depth stand in: 20 and 30 print as
    // 20x30.
    t[4] = r.TIPO == 0 ? Recorta(Texto(r.ANCHO) + "x" + Texto(r.CANTO)) : Texto(r.TIPO);
    t[5] = entero(r.SEPPERF);
    t[6] = entero(r.ARTICULACION);
    const bool viga = r.CLASE == 2;
    // A missing value shows as "-" on a beam and "?" on other bars. The next column differs: there
    // a bar that is not a beam prints the zero itself.
    t[7] = r.PEX != 0 ? Texto(r.PEX) : viga ? "-" : "?";
    // A beam's β where given is the one its buckling and lateral checks take.
    t[8] = r.PEY != 0 ? Texto(r.PEY) : viga ? "-" : Texto(r.PEY);
    t[9] = tipoTabla == 1 ? ServiciosShellListados::TextoEntero(r.SEPPRES) : " -";
    // "?" stands for a size that is not given: in table type 3 for each bar, in type 2 only where
    // BARRATAMANOFIJO is 0. Other cases print TAMANO.
    t[10] = tipoTabla == 3 ? "?" : tipoTabla == 2 && r.BARRATAMANOFIJO == 0 ? "?" : Texto(r.TAMANO);
    t[11] = Nombre(kClasesBarra, r.CLASE, "LISPORM1");
    // Deflection limits under their own headings: variable (instantaneous) and total (final).
    t[12] = r.PFLECHAVARIABLE != 0 ? "1/" + Texto(r.PFLECHAVARIABLE) : " -";
    t[13] = r.PFLECHATOTAL != 0 ? "1/" + Texto(r.PFLECHATOTAL) : " -";
    // Left empty on purpose of position: the entry keeps the later texts under their own headings,
    // and the caller skips empty texts.
    t[14] = "";
    t[15] = r.PCONTRAFLECHA != 0 ? ServiciosShellListados::TextoEntero(r.PCONTRAFLECHA) : " -";
    // The C1 coefficient is added only from 1 upwards, so a bar with 0 there shows the VUELCO
    // value alone.
    t[16] = r.VUELCO != 0 ? TextoNumero(r.VUELCO) + (r.COEFICIENTEC1VUELCO >= 1 ? ". c1=" + TextoNumero(r.COEFICIENTEC1VUELCO) : "")
                          : " -";
    t[17] = Recorta(r.MATERIAL.DESCRIPCION);
    return t;
}

void CapituloIII(Etapa& e) {
    ContextoTrabajo& c = e.c;
    IMPRESWI::AbreApartado(3);
    int pagina = 1, lineas = 0, filasPagina = 0;
    auto cabecera = [&] {
        lineas = 0;
        CabeceraPagina("III-", pagina, 3, 4);
        IMPRESWI::Grande();
        IMPRESWI::MarcaTitulo();
        IMPRESWI::ImprimeTexto("       CARACTERISTICAS DE BARRAS");
        Saltos(2);
        IMPRESWI::Pequena();
        IMPRESWI::SaltaLinea();
        for (int k = 0; k < 18; ++k) TextoEn(kTabsBarra[k + 1], kTitulosBarra[k]);
        Saltos(2);
        lineas = 19;
    };
    // Ends the page and restarts the row count with the new heading, so the groups of ten begin
    // again on each page.
    auto salto = [&] {
        IMPRESWI::Pagina(false);
        ++pagina;
        filasPagina = 0;
        cabecera();
    };
    cabecera();
    RegistroBarra r;
    for (int b = 0; b < c.generales.Barras(); ++b) {
        COMMESUP::Leebarra(c, static_cast<int16_t>(b), r);
        // Removed bars are passed over before the page test and the row count, so they use no line
        // and leave only a gap in the numbers.
        if (r.ANULA != 0) continue;
        // Needed besides the test after the row, because the blank line after a tenth row comes
        // later than that one: with a limit of 60, a row ending at 59 and its blank line reach 60
        // here.
        if (lineas >= e.lineasPorPagina) salto();
        ++filasPagina;
        const auto fila = FilaBarra(b, r, c.generales.CC6);
        for (int k = 0; k < 18; ++k)
            if (!fila[k].empty()) TextoEn(kTabsBarra[k + 1], fila[k]);
        IMPRESWI::SaltaLinea();
        ++lineas;
        if (lineas >= e.lineasPorPagina) salto();
        if (filasPagina % 10 == 0) {
            IMPRESWI::SaltaLinea();
            ++lineas;
        }
    }
    IMPRESWI::Pagina(false);
    // Sections 1 and 2 are closed; so is this one, so that the markup stays balanced.
    IMPRESWI::CierraApartado(3);
}

}  // namespace

// Gives an empty text for a hypothesis that has neither VALOR 1 nor a description, and the caller
// then leaves its row blank. The name part is fitted to 35 characters so that the durations line
// up. Duration 1 with category 3 ends in "Permanente - Categoría b: Oficinas". A code beyond its
// list raises an error, but only for a hypothesis that is listed.
std::string LineaHipotesis(int h, const RegistroHipotesis& r) {
    const std::string descripcion = Recorta(r.DESCRIPCION);
    if (r.VALOR != 1 && descripcion.empty()) return {};
    return AjustaAncho("        Hipótesis" + TextoNumero(h) + "  " + descripcion, 35) + "     " +
           Nombre(kDuraciones, r.DURACION, "LISPORM1") + " - " + Nombre(kCategorias, r.CATEGORIA, "LISPORM1");
}

std::string LISPORM1(ContextoTrabajo& c) {
    return EjecutaEtapa("LISPORM1", [&] {
        Etapa e = IniciaEtapa(c, "IMPRESION DE DATOS I", "w");
        if (e.opciones.Lista(1)) CapituloI(e);
        if (e.opciones.Lista(2)) CapituloII(e);
        if (e.opciones.Lista(3)) CapituloIII(e);
        IMPRESWI::CierraImpresora();
        return std::string("LISPORM2");
    });
}

}  // namespace motor::LISPOR1W
