/*
 * Prints chapter VIII: the general footing data, a table with one row per footing, and the data of
 * the hall building. LISPORM4 calls DatosDeZapatas when list option 7 is on and names VECPORM as
 * the next stage either way. Labels and values are paired by position and laid out in a text grid
 * held by COMUNLIS, which has to be prepared, filled and only then printed. The footing rows pass
 * through two work files before they are listed. The building page is left out when its file
 * cannot be opened or the purlin spacing is 0.
 */
#include "engine/listings/LISPOR4W.h"

#include "engine/listings/COMUNLIS.h"
#include "engine/listings/EtapasListados.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/shell/CALCULO.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/MENU1.h"
#include "engine/comun/SIMPLIF.h"
#include "model/norma/CorreaAcero.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace motor::LISPOR4W {

using namespace LISTADOSPORTICO;
using ServiciosShellListados::TextoNumero;

namespace {

// Both the width of a printed footing row and the record length in TOTAL.$B; writing and reading
// compute their positions from it.
constexpr size_t kAnchoFila = 80;
constexpr int kUltimaColumnaPuntos = 68;

// A labelled value of the grid; `conversion`: 0 as read, 1 times the stress factor, 2 times the force factor.
struct Dato {
    std::string etiqueta;
    int conversion = 0;
};

// The order is that of the footing texts read by LeeZapata, so a label can only move together with
// its value. The last value is replaced by the letter C or D. Strengths and the soil stress are
// marked 1 to follow the chosen stress unit.
std::array<Dato, 16> DatosZapata(const std::string& S) {
    return {{{"     HORMIGON      : Resistencia caracter¡stica (" + S + ".)", 1},
             {"     HORMIGON      : Coeficiente de minoraci¢n çc"},
             {"     ACERO         : L¡mite el\xA0stico caracter¡stico (" + S + ")", 1},
             {"     ACERO         : Coeficiente de minoraci¢n çs"},
             {"     TERRENO       : Tensi¢n admisible (" + S + ")", 1},
             {"     TERRENO       : Coeficiente de rozamiento zapata terreno "},
             {"     ACCIONES      : Coeficiente de mayoraci¢n çf"},
             {"     VUELCO        : Coeficiente de seguridad"},
             {"     DESLIZAMIENTO : Coeficiente de seguridad"},
             {"     PRECIO        : Excavaci¢n  (Euros/m3)"},
             {"     PRECIO        : Hormig¢n  (Euros/m3.)"},
             {"     PRECIO        : Acero  (Euros/kg.)"},
             {"     PRECIO        : P¢rtico met\xA0lico  (Euros/kg.)"},
             {"     PRECIO        : Correas  (Euros/kg.)"},
             {"     PRECIO        : Viga carril  (Euros/kg.)"},
             {"     OPCION        : Zapatas:Dimensionar/Comprobar (D/C)"}}};
}

// Paired by position with the first 17 hall texts. DatosDeZapatas relies on three positions: 1 is
// the purlin spacing, 4 the sag rods and 10 the roof weight, the one row converted by the force
// factor.
std::array<Dato, 17> DatosNave(const std::string& F) {
    return {{{"CORREAS       : Tipo de sección (nº de tabla)"},
             {"CORREAS       : Separación en faldones (m.)"},
             {"CORREAS       : Luz entre apoyos (separación de pórticos-m)"},
             {"CORREAS       : Flecha admisible (% vano)"},
             {"CORREAS       : Numero de tirantillas por vano"},
             {"CORREAS       : Nº de vanos"},
             {"CORREAS       : Altura de cumbrera (m.)"},
             {"CORREAS       : Angulo de los faldones (§sex)"},
             {"PORTICO       : Altura de paredes (m)"},
             {"PORTICO       : Luz del pórtico tipo (m.)"},
             {"CARGAS        : Material de cubierta (" + F + "/mý)", 2},
             {"CARGAS        : Nieve .  Altitud topografica (m.)"},
             {"CARGAS        : Viento.  Zona eólica (W/X/Y/Z)"},
             {"CARGAS        : Viento.  Situacion topografica (N/E)"},
             {"CARGAS        : Viento.  Huecos de la edificacion (S/P/M). "},
             {"TIPO          : P¢rtico Inicial/Tipo/Final (I/T/F)."},
             {"Puente Gr£a   : Hay (S/N)."}}};
}

// The value text of a grid row, converted where its label asks.
std::string Valor(const std::string& texto, int conversion, const Etapa& e) {
    // Returned untouched, so values that are letters, such as " D", never go through the number
    // conversion.
    if (conversion == 0) return texto;
    // The conversion works on a copy, which leaves the caller's text as read.
    std::string t = texto;
    const double v = MENU1::ConvierteANumero(t);
    const double factor = conversion == 1 ? e.FactorTension() : e.FactorFuerza();
    return CALCULO::RedondeaATexto(static_cast<float>(v * factor), 3);
}

// Rows 5 + k: the label, a blank, dots up to column 68, a blank and the value from column 70.
template <size_t N> void LlenaRejilla(int columnaTitulo, const std::string& titulo, const std::array<Dato, N>& datos,
                                      const std::array<std::string, N>& valores, const Etapa& e) {
    // The grid is shared, so it is prepared anew for each page of data. With 17 entries the last
    // one lands on row 22, within the 24 rows printed below.
    PreparaRejilla(25);
    COMUNLIS::SituaCursorRejilla(1, static_cast<int16_t>(columnaTitulo));
    COMUNLIS::Printlispor1(titulo);
    for (size_t k = 0; k < N; ++k) {
        const std::string& etiqueta = datos[k].etiqueta;
        // A label of 45 characters gets 68 - 50 + 1 = 19 dots. From 64 characters on there are
        // none; without the lower bound of 0 a longer label would turn a negative count into a
        // huge string length.
        const int puntos = std::max(0, kUltimaColumnaPuntos - (5 + static_cast<int>(etiqueta.size())) + 1);
        COMUNLIS::SituaCursorRejilla(static_cast<int16_t>(5 + k + 1), 4);
        COMUNLIS::Printlispor1(etiqueta + " " + std::string(static_cast<size_t>(puntos), '.') + " " +
                               Valor(valores[k], datos[k].conversion, e));
    }
    IMPRESWI::Media();
    IMPRESWI::SaltaLinea();
    for (int f = 1; f <= 24; ++f) {
        IMPRESWI::ImprimeTexto(COMUNLIS::FilaRejilla(static_cast<int16_t>(f)));
        IMPRESWI::SaltaLinea();
    }
}

// The spacing of these titles matches the field positions in FilaZapata, and `comprobar` must be
// the same in both, because it changes what the first three columns mean.
void CabeceraTablaZapatas(const std::string& F, bool comprobar) {
    Saltos(2);
    IMPRESWI::Media();
    TextoEn(15, "DATOS DE CALCULO   (Dimensiones en m)");
    Saltos(3);
    TextoEn(0, comprobar ? "    LZX   LZY     H      HT(m.) ë(DEP/A) F(" + F + ".) DF(m.)  N§N i"
                         : "    N.GRU A/B-max H-min  HT(m.) ë(DEP/A) F(" + F + ".) DF(m.)  N§N i");
    IMPRESWI::SaltaLinea();
}

// The footing rows through TOTAL.$B (80-character records) and their count in TOTAL.$A.
std::vector<std::string> FilasZapatas(const ContextoTrabajo& c, const std::vector<RegistroPlacaZapata>& apoyos,
                                      bool comprobar, float f) {
    const std::filesystem::path& b = c.Ruta(FicheroTrabajo::TOTALB);
    const std::filesystem::path& a = c.Ruta(FicheroTrabajo::TOTALA);
    // Written whole each time: rows of an earlier run's footings must not stay behind.
    AlmacenTrabajo::Borra(b);
    int cuantas = 0;
    for (const RegistroPlacaZapata& r : apoyos) {
        // Supports with option 0 have no row. They are not counted either, so the records in the
        // file stay consecutive from 1.
        if (r.OPCIONPLACAZAPATA == 0) continue;
        ++cuantas;
        EscribeBloque(b, posicion::Registro(cuantas, kAnchoFila), FilaZapata(r, comprobar, f), {"LISPORM4"});
    }
    // Written after the rows, when the count is final. With no footings it holds 0, and the read
    // loop below does not touch the row file.
    EscritorTexto cuenta;
    cuenta.Entero(cuantas).FinLinea();
    cuenta.Guarda(a, {"LISPORM4"});

    auto l = LectorCampos::Abre(a, {"LISPORM4"});
    if (!l) throw ErrorMotor("LISPORM4", CodigoError::FicheroNoExiste);
    const int leidas = l->Entero32();
    // The bound is one above the count just written, so that count itself passes; a larger number
    // would ask for records that were not written.
    CompruebaIndice(leidas, cuantas + 1, {"LISPORM4"});
    std::vector<std::string> filas;
    for (int k = 1; k <= leidas; ++k) filas.push_back(LeeBloque(b, posicion::Registro(k, kAnchoFila), kAnchoFila, {"LISPORM4", k}));
    return filas;
}

void DatosDeZapatas(const Etapa& e) {
    ContextoTrabajo& c = e.c;
    COMMESUP::TextosZapata textos;
    COMMESUP::LeeZapata(c, textos);
    const std::vector<RegistroPlacaZapata> apoyos = COMMESUP::LeeDatosPlacaZapata(c);
    std::string opcion = textos[15];
    // Option 1 checks given footings and anything else sizes them. The flag selects the printed
    // letter, the table titles and the row contents.
    const bool comprobar = MENU1::ConvierteANumero(opcion) == 1;
    std::array<std::string, 16> valores;
    for (size_t k = 0; k < 16; ++k) valores[k] = textos[k];
    valores[15] = comprobar ? " C" : " D";

    int pagina = 1;
    CabeceraPagina("VIII -", pagina, 3, 3);
    IMPRESWI::Grande();
    IMPRESWI::Tabula(12);
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto("DATOS DE ZAPATAS");
    Saltos(3);
    LlenaRejilla(31, "   DATOS GENERALES", DatosZapata(e.UnidadTension()), valores, e);

    // The rows are built with the force factor, the same unit the table title names.
    const std::vector<std::string> filas = FilasZapatas(c, apoyos, comprobar, e.FactorFuerza());
    CabeceraTablaZapatas(e.UnidadFuerza(), comprobar);
    int lineas = 17 + 6;
    for (size_t k = 1; k <= filas.size(); ++k) {
        // Tested before each row. A continuation page repeats the table titles but not the grid,
        // so its count restarts lower.
        if (lineas >= e.lineasPorPagina) {
            IMPRESWI::Pagina(false);
            CabeceraPagina("VIII -", ++pagina, 3, 1, 11, 70, true);
            CabeceraTablaZapatas(e.UnidadFuerza(), comprobar);
            lineas = 18;
        }
        IMPRESWI::ImprimeTexto(filas[k - 1]);
        IMPRESWI::SaltaLinea();
        ++lineas;
        if (k % 5 == 0) {
            IMPRESWI::SaltaLinea();
            ++lineas;
        }
    }
    // The footing page is closed here, before the two early returns that may skip the building
    // page.
    IMPRESWI::Pagina(false);

    // The building page lists NAVTIP alone: without it there are no building data to show.
    // Its first line is the roof weight (t/m²), then the hall texts 1 to 55; text 11
    // shows that weight in the force unit per m².
    if (!AbreTexto(c, FicheroTrabajo::NAVTIP, {"LISPORM4"})) return;
    float peso = 0;
    SIMPLIF::TextosNave celdas;
    SIMPLIF::LeeNAVTIP(c, peso, celdas);
    std::array<std::string, 17> nave;
    // Only the leading 17 texts are listed; the copy lets the entries below be rewritten without
    // touching `celdas`.
    std::copy_n(celdas.begin(), nave.size(), nave.begin());
    nave[10] = TextoNumero(peso);
    // The sag rods as the hall form named them: above 5 the cladding holds the purlin.
    std::string tirantillas = nave[4];
    if (const double n = MENU1::ConvierteANumero(tirantillas); n > 5)
        nave[4] = norma::correa::NombreTirantillas(static_cast<int>(n));
    std::string separacion = nave[1];
    // A purlin spacing of 0 means no building page. The test stands before the heading so that no
    // empty page is started.
    if (MENU1::ConvierteANumero(separacion) == 0) return;
    CabeceraPagina("VIII -", ++pagina, 3, 4, 11, 70, true);
    IMPRESWI::Grande();
    TextoEn(12, "DATOS GENERACION CARGAS.");
    Saltos(4);
    LlenaRejilla(20, "NAVES : DATOS PARA GENERACION DE CARGAS", DatosNave(e.UnidadFuerza()), nave, e);
    IMPRESWI::Pagina(false);
}

}  // namespace

std::string FilaZapata(const RegistroPlacaZapata& r, bool comprobar, float f) {
    // When checking, the first three fields are the footing's own dimensions; when sizing, they
    // are its group, the side ratio and the minimum height. The other five are common to both,
    // with the load P1 in the chosen force unit.
    const float valores[8] = {comprobar ? r.LZX : r.GRUPOZAPATA,
                              comprobar ? r.LZY : r.RELACIONLARGOANCHOZAPATA,
                              comprobar ? r.HZ : r.ALTURAMINIMAZAPATA,
                              r.HTIERRA,
                              r.DEP,
                              r.P1 * f,
                              r.DP1,
                              r.NUDO};
    constexpr size_t kAnchos[8] = {4, 4, 4, 4, 5, 5, 5, 5};
    std::string fila(kAnchoFila, ' ');
    // A column counted from 1, hence the `- 1` in replace. With the widths above and gaps of 3,
    // the fields start at 3, 10, 17, 24, 31, 39, 47 and 55, and the last ends at 59 of 80.
    size_t inicio = 3;
    for (int k = 0; k < 8; ++k) {
        std::string t = TextoNumero(valores[k]);
        // Leading blanks go first, then the text is set to the right of its field: "2.5" in width
        // 4 becomes " 2.5". Longer text keeps its left part, so "12.345" becomes "12.3" and the
        // columns after it do not shift.
        t.erase(0, t.find_first_not_of(' '));
        if (t.size() < kAnchos[k]) t.insert(0, kAnchos[k] - t.size(), ' ');
        fila.replace(inicio - 1, kAnchos[k], t.substr(0, kAnchos[k]));
        inicio += kAnchos[k] + 3;
    }
    return fila;
}

std::string LISPORM4(ContextoTrabajo& c) {
    return EjecutaEtapa("LISPORM4", [&] {
        Etapa e = IniciaEtapa(c, "IMPRESION DE DATOS IV", "a");
        if (e.opciones.Lista(7)) DatosDeZapatas(e);
        IMPRESWI::CierraImpresora();
        return std::string("VECPORM");
    });
}

}  // namespace motor::LISPOR4W
