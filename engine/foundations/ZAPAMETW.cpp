/*
 * Sizes, checks and lists the footings of the supports as one stage of the engine, then names the
 * stage that follows. A first pass looks for dimensions where the record asks for them, and
 * members of a group share the largest ones found. A second pass analyses the footings with those
 * final sizes, prints the combinations that govern or fail, and stores dimensions and steel in the
 * records. The second pass needs the first one finished, since a later member can still enlarge
 * its group. Page and line counts travel through the printing helpers in one shared object. At the
 * end the group steel is levelled among its members before the records are saved.
 */
#include "engine/foundations/ZAPAMETW.h"

#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/shell/Arranque.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "engine/impresion/PasadaPrevia.h"
#include "model/norma/ArmaduraZapata.h"

#include <cmath>
#include <string>
#include <vector>

namespace motor {

// The name given here is the key under which the stage table finds this stage.
void RegistraEtapasZapatas(TablaEtapas& tabla) { tabla.Registra("ZAPAMET", ZAPAMETW::ZAPAMET); }

namespace ZAPAMETW {

using namespace Zapamet2;
using LISTADOSPORTICO::Saltos;
using LISTADOSPORTICO::TextoEn;
using LISTADOSPORTICO::NumeroEn;
using ServiciosShellListados::TextoNumero;

const char kSinZapata[] = "No se encuentra ninguna zapata que cumpla todas las comprobaciones para este apoyo.";
const char kCantoInsuficiente[] = "El canto de la zapata no permite calcularla: debe ser mayor que 0.16 m.";

namespace {

// The position of a text is the index of its check in ResultadoCombinacion::fallo, so the order
// must follow that array. A text moved here would be printed for another failure.
const std::string kMensajes[kFallos] = {
    "La presión máxima sobre el terreno no es admisible",
    "La presión media sobre el terreno no es admisible",
    "Desplazamiento excesivo de la resultante total",
    "La Zapata no es válida por vuelco",
    "Zapata armada no válida por cortante",
    "Zapata armada no válida por punzonamiento",
    "Zapata de hormigón en masa  no válida por cortante",
    "Zapata de hormigón en masa  no válida por punzonamiento",
    "La Zapata no es válida por deslizamiento",
};

// What the listing of the chapter keeps from footing to footing.
struct Listado {
    // Held by reference, so the stage object has to outlive the listing. ZAPAMET keeps both as
    // locals, with the stage declared first.
    LISTADOSPORTICO::Etapa& e;
    int pagina = 0;   // pages of the chapter written
    int lineas = 0;   // lines on the current page
    float ff() const { return e.FactorFuerza(); }
    float sf() const { return e.FactorTension(); }
    const std::string& F() const { return e.UnidadFuerza(); }
    // "(" stress unit ")" in nine characters.
    std::string Unidad9() const { return ("(" + e.UnidadTension() + ")" + std::string(9, ' ')).substr(0, 9); }
};

// A stress column's mask: in N/mm² (a factor below 1) one decimal more in the same width, so that
// 1.86 kp/cm² reads 0.186 and not 0.19.
std::string Tension(std::string mascara, float sf) {
    // Trades the first '#' for a decimal: "####0.00" becomes "###0.000", both eight characters, so
    // the columns stay aligned. A mask that does not begin with '#' is left as it is.
    if (sf < 1 && mascara.size() > 1 && mascara[0] == '#') mascara = mascara.substr(1) + "0";
    return mascara;
}

void Cabecera(Listado& L) {
    // The number printed is pagina + 1 because the counter is raised only after the heading is
    // written.
    LISTADOSPORTICO::CabeceraPagina("XIII -", L.pagina + 1, 2, 3);
    IMPRESWI::Grande();
    IMPRESWI::Tabula(12);
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto("ZAPATAS");
    IMPRESWI::SaltaLinea();
    IMPRESWI::Media();
    ++L.pagina;
    // The line count starts again at 8, not 0, so the heading takes its share of the page in later
    // checks.
    L.lineas = 8;
}

// Prints the node heading and leaves the small letter selected for what follows. It has no access
// to the line count, so its callers add the lines to L.lineas themselves.
void LineaNudo(const RegistroPlacaZapata& r) {
    IMPRESWI::Grande();
    Saltos(3);
    TextoEn(18, "NUDO :" + ServiciosShellListados::TextoEntero(r.NUDO));
    Saltos(2);
    IMPRESWI::Media();
    TextoEn(5, "DIMENSIONES Y TENSIONES DE CALCULO DEL HORMIGON");
    IMPRESWI::ImprimeTexto(r.OPCIONZAPATA == 1 ? " (COMPROBACION)" : " (AUTODIMENSIONADO)");
    Saltos(2);
    IMPRESWI::Pequena();
}

void PaginaLlena(Listado& L, int margen) {
    // Closes the page when `margen` lines or fewer are left. With 60 lines per page and a margin
    // of 10, a count of 49 stays and a count of 50 starts a new page.
    if (L.lineas + margen < L.e.lineasPorPagina) return;
    IMPRESWI::Pagina(false);
    Cabecera(L);
}

void CabeceraZapata(Listado& L, const RegistroPlacaZapata& r, const Zapata& z, const Analisis& a, double fctd) {
    LineaNudo(r);
    const std::string u9 = L.Unidad9();
    const std::string comun = " LY (m.)     LZ (m.)     HX (m.)  Lepy(m.)  Lepz(m.)  DepY(m.)  ";
    // Only a footing that is neither rigid nor of plain concrete lists three fcv values. The
    // heading and the number row both branch on this flag and must change together, or the values
    // would stand under the wrong titles.
    const bool flexible = !z.rigida && !a.masa;
    if (flexible) {
        IMPRESWI::ImprimeTexto(comun + " fctd" + u9 + "fcv" + u9 + "fcvZ        fcvY ");
    } else {
        if (z.rigida && !a.masa) IMPRESWI::ImprimeTexto("Zapata rígida");
        else if (!z.rigida) IMPRESWI::ImprimeTexto("Zapata de hormigón en masa");
        else IMPRESWI::ImprimeTexto("Zap. rígida de horm. en masa");
        IMPRESWI::SaltaLinea();
        IMPRESWI::ImprimeTexto(comun + "fctd" + u9 + "fcv" + u9);
    }
    IMPRESWI::SaltaLinea();
    const float sf = L.sf();
    IMPRESWI::ImprimeNumero("#0.00", static_cast<float>(z.LY));
    IMPRESWI::ImprimeNumero("########0.00", static_cast<float>(z.LZ));
    IMPRESWI::ImprimeNumero("########0.00", static_cast<float>(z.HX));
    IMPRESWI::ImprimeNumero("#####0.00", static_cast<float>(z.Lepy));
    IMPRESWI::ImprimeNumero("#######0.00", static_cast<float>(z.Lepz));
    IMPRESWI::ImprimeNumero("#######0.00", static_cast<float>(z.DepY));
    IMPRESWI::ImprimeNumero(Tension("#######0.00", sf), static_cast<float>(fctd * sf));
    if (flexible) {
        for (double x : {a.fcv, a.fcvZ, a.fcvY})
            IMPRESWI::ImprimeNumero(Tension("########0.00", sf), static_cast<float>(x * sf));
    } else {
        IMPRESWI::ImprimeNumero(Tension("########0.00", sf), static_cast<float>(a.fcv * sf));
    }
    Saltos(2);
    L.lineas += 5;
    // Done before the first combination, so a block does not begin with ten lines or fewer left on
    // the page.
    PaginaLlena(L, 10);
}

// The roles a combination governs, in the listing's order.
std::string Papeles(const Gobierno& g, int c) {
    // Each entry pairs the index of the combination that governs a check with its label. One
    // combination can govern several, which gives for example " vuelco + deslizamiento". An empty
    // result means that it governs nothing.
    const std::pair<int, const char*> papeles[] = {
        {g.Mby, " Arm. inferior"},        {g.Mty, " Arm. superior"},          {g.cortante, " cortante maximo"},
        {g.vuelco, " vuelco"},            {g.deslizamiento, " deslizamiento"}, {g.smedia, " tension media terreno"},
        {g.smax, " tension max. terreno"}, {g.Aiz, " Arm. transversal inferior"},
        {g.Asz, " Arm. transversal superior"},
    };
    std::string t;
    for (const auto& [gov, texto] : papeles) {
        if (gov != c) continue;
        if (!t.empty()) t += " +";
        t += texto;
    }
    return t;
}

bool AlgunFallo(const ResultadoCombinacion& R) {
    for (bool f : R.fallo)
        if (f) return true;
    return false;
}

// `conjunto`: the characteristic load cases the combination sums (its factors are not applied).
void BloqueCombinacion(Listado& L, const Analisis& a, int c, const std::string& conjunto, bool ultimo) {
    // Prints one combination: base reactions and corner pressures, safety factors, then moments,
    // shears, stresses and steel in the two directions, and last the failed checks. Combinations
    // that neither govern nor fail leave no trace in the listing.
    const ResultadoCombinacion& R = a.c[c];
    const std::string papeles = Papeles(a.g, c);
    // A failed check is always shown, even in a combination that governs nothing.
    if (papeles.empty() && !AlgunFallo(R)) return;
    const float ff = L.ff(), sf = L.sf();
    const std::string& F = L.F();
    IMPRESWI::SaltaLinea();
    IMPRESWI::ImprimeTexto("COMBINACION :" + TextoNumero(c + 1) + "   acciones características: " + conjunto);
    IMPRESWI::SaltaLinea();
    IMPRESWI::ImprimeTexto(papeles);
    Saltos(2);
    const char sigma[] = "\xE5";
    const std::pair<int, std::string> titulos[] = {
        {2, "RXz(" + F + ".)"},  {13, "RYz(" + F + ".)"},  {24, "RZz(" + F + ".)"},
        {35, "MZz(" + F + "m.)"}, {46, "MYz(" + F + "m.)"}, {57, std::string(sigma) + " a"},
        {66, std::string(sigma) + " b"}, {75, std::string(sigma) + " c"}, {84, std::string(sigma) + " d"},
    };
    for (const auto& [tab, texto] : titulos) TextoEn(tab, texto);
    IMPRESWI::SaltaLinea();
    // The axial force and Vz change sign for the listing, while Vy and the moments keep theirs.
    // These are the unfactored values, unlike the moments and shears further down.
    NumeroEn(2, "###0.00", static_cast<float>(-R.Nb * ff));
    NumeroEn(9, "######0.00", static_cast<float>(R.Vy * ff));
    NumeroEn(20, "######0.00", static_cast<float>(-R.Vz * ff));
    NumeroEn(31, "######0.00", static_cast<float>(R.MZb * ff));
    NumeroEn(42, "######0.00", static_cast<float>(R.MYb * ff));
    const int tabs[4] = {53, 62, 71, 79};
    // The corner pressures are divided by 10 before the stress factor is applied, so 18.6 prints
    // as 1.86 when that factor is 1. A negative corner prints as 0.
    for (int k = 0; k < 4; ++k)  // no contact reads as no pressure
        NumeroEn(tabs[k], Tension("####0.00", sf), static_cast<float>(std::max(0.0, R.esquinas[k]) / 10 * sf));
    IMPRESWI::SaltaLinea();
    IMPRESWI::SaltaLinea();
    TextoEn(1, "  CSV");
    TextoEn(12, "  CSD");
    IMPRESWI::SaltaLinea();
    // Both safety factors are capped at 100, so a very large value still fits the mask as 100.00.
    NumeroEn(1, "##0.00", static_cast<float>(std::min(R.CSVy, 100.0)));
    NumeroEn(12, "##0.00", static_cast<float>(std::min(R.CSD, 100.0)));
    Saltos(3);

    const std::string tau(1, IMPRESWI::LetraTau);
    // Plain concrete footings show tp1 as their punching stress and the others show tp0.
    const double tp = a.masa ? R.tp1 : R.tp0;
    IMPRESWI::ImprimeTexto("   MFy-     MFy+     \xE5(máx)    Qy-      Qy+       " + tau +
                           "      Ai,y(cm\xFD)  As,y(cm\xFD)   T.punz");
    IMPRESWI::SaltaLinea();
    // The factor multiplies the moments and shears only. Stresses and steel areas are printed as
    // the analysis gives them, apart from the change of units.
    const double G = R.gamma;  // moments and shears listed factored
    IMPRESWI::ImprimeNumero("###0.00", static_cast<float>(R.MFym * G * ff));
    IMPRESWI::ImprimeNumero("#####0.00", static_cast<float>(R.MFyp * G * ff));
    IMPRESWI::ImprimeNumero(Tension("#####0.00", sf), static_cast<float>(R.sby * sf));
    IMPRESWI::ImprimeNumero("######0.00", static_cast<float>(R.Qym * G * ff));
    IMPRESWI::ImprimeNumero("#####0.00", static_cast<float>(R.Qyp * G * ff));
    IMPRESWI::ImprimeNumero(Tension("#####0.00", sf), static_cast<float>(R.ty * sf));
    // Areas are kept in m² and listed in cm², so 0.00125 prints as 12.50.
    IMPRESWI::ImprimeNumero("######0.00", static_cast<float>(R.Aiy * 10000));
    IMPRESWI::ImprimeNumero("######0.00", static_cast<float>(R.Asy * 10000));
    IMPRESWI::ImprimeNumero(Tension("########0.00", sf), static_cast<float>(tp * sf));
    Saltos(2);
    IMPRESWI::ImprimeTexto("   MFz-     MFz+     \xE5(máx)    Qz-      Qz+       " + tau +
                           "      Ai,z(cm\xFD)  As,z(cm\xFD)");
    IMPRESWI::SaltaLinea();
    IMPRESWI::ImprimeNumero("###0.00", static_cast<float>(R.MFzm * G * ff));
    IMPRESWI::ImprimeNumero("#####0.00", static_cast<float>(R.MFzp * G * ff));
    IMPRESWI::ImprimeNumero(Tension("#####0.00", sf), static_cast<float>(R.sbz * sf));
    IMPRESWI::ImprimeNumero("######0.00", static_cast<float>(R.Qzm * G * ff));
    IMPRESWI::ImprimeNumero("#####0.00", static_cast<float>(R.Qzp * G * ff));
    IMPRESWI::ImprimeNumero(Tension("#####0.00", sf), static_cast<float>(R.tz * sf));
    IMPRESWI::ImprimeNumero("######0.00", static_cast<float>(R.Aiz * 10000));
    IMPRESWI::ImprimeNumero("######0.00", static_cast<float>(R.Asz * 10000));
    IMPRESWI::SaltaLinea();
    L.lineas += 14;
    for (int k = 0; k < kFallos; ++k) {
        if (!R.fallo[k]) continue;
        IMPRESWI::SaltaLinea();
        IMPRESWI::ImprimeTexto("####   Esta zapata no cumple. " + kMensajes[k]);
        IMPRESWI::SaltaLinea();
        L.lineas += 2;
    }
    // `ultimo` marks the last support, not the last combination. For that support no page is
    // closed here, as ZAPAMET ends the final page itself. Cabecera sets the line count again after
    // the break.
    if (!ultimo && L.lineas > L.e.lineasPorPagina) {
        L.lineas = 0;
        IMPRESWI::SaltaLinea();
        IMPRESWI::Pagina(false);
        Cabecera(L);
    }
}

// The steel the stage decided for the footing, in the order of the areas
// (bottom and top, longitudinal and transverse), each with the bars that give
// it across the footing's side: the bars the drawing draws. The bottom steel
// includes the minimum of 5 cm² per metre of width.
void ListaArmado(Listado& L, const std::array<double, 4>& A, const Zapata& z) {
    // Asks for more than eight lines left, so that the title and its four rows stay on one page.
    PaginaLlena(L, 8);
    IMPRESWI::SaltaLinea();
    IMPRESWI::ImprimeTexto("ARMADO DISPUESTO (cara inferior: al menos 5 cm\xFD por metro de ancho)");
    IMPRESWI::SaltaLinea();
    // The width is the side across which the bars are spread: longitudinal bars lie side by side
    // along LZ and transverse ones along LY. The rows follow the order of the areas in `A`.
    const struct {
        const char* nombre;
        double ancho;
    } filas[4] = {{"   inferior longitudinal", z.LZ}, {"   superior longitudinal", z.LZ},
                  {"   inferior transversal ", z.LY}, {"   superior transversal ", z.LY}};
    // Prints both bottom rows before the top ones, although the areas are stored as bottom and top
    // of one direction and then of the other.
    for (int k : {0, 2, 1, 3}) {
        IMPRESWI::ImprimeTexto(std::string(filas[k].nombre) + " :");
        IMPRESWI::ImprimeNumero("#####0.00", static_cast<float>(A[static_cast<size_t>(k)] * 10000));
        IMPRESWI::ImprimeTexto(" cm\xFD");
        // When no bars come back, with `numero` at 0, the row shows the required area alone. A
        // single bar has no spacing to print.
        const norma::BarrasZapata b = norma::EligeBarrasZapata(A[static_cast<size_t>(k)], filas[k].ancho);
        if (b.numero > 0) {
            IMPRESWI::ImprimeTexto("   " + norma::TextoBarrasZapata(b, " \xE8 ") + " =");
            IMPRESWI::ImprimeNumero("####0.00", static_cast<float>(b.Area() * 10000));
            IMPRESWI::ImprimeTexto(" cm\xFD");
            if (b.numero > 1) {
                IMPRESWI::ImprimeTexto(" a");
                IMPRESWI::ImprimeNumero("##0.00", static_cast<float>(b.separacion));
                IMPRESWI::ImprimeTexto(" m");
            }
        }
        IMPRESWI::SaltaLinea();
    }
    L.lineas += 6;
}

// A support listed with one message line instead of its analysis.
void ListaSinAnalisis(Listado& L, const RegistroPlacaZapata& r, const char* motivo) {
    // Stands in for CabeceraZapata and the combination blocks when there is no analysis to show.
    LineaNudo(r);
    IMPRESWI::ImprimeTexto(std::string("####   ") + motivo);
    Saltos(2);
    L.lineas += 7;
    PaginaLlena(L, 10);
}

void Progreso(const ContextoTrabajo& c, const std::string& texto) {
    // The callback is optional, so a run without a progress display passes through here without
    // effect.
    if (c.muestraProgreso) c.muestraProgreso(texto);
}

// The plate counts as missing only when ARTICULACIONPLACA is set and one of its two sides is 0.
// Both passes skip such a record, so its stored footing data stay untouched by them.
bool SinPlaca(const RegistroPlacaZapata& r) { return r.ARTICULACIONPLACA != 0 && r.BPOPLACA * r.HPOPLACA == 0; }
// Group 0 means no group. Records with an option other than 2 get 0 whatever number they carry.
int GrupoDe(const RegistroPlacaZapata& r) { return r.OPCIONZAPATA == 2 ? static_cast<int>(r.GRUPOZAPATA) : 0; }

void Eleva(std::array<double, 4>& maximos, const std::array<double, 4>& areas) {
    // Works area by area, so the result can combine the bottom steel of one member with the top
    // steel of another.
    for (int k = 0; k < 4; ++k) maximos[k] = std::max(maximos[k], areas[k]);
}

// The footing of a record as pass B checks it.
Zapata PreparaZapata(const RegistroPlacaZapata& r, const Grupo* grupo) {
    Zapata z;
    const PlacaEfectiva p = LecturaPlacaAnclaje(r);
    z.Lepy = p.Lepy;
    z.Lepz = p.Lepz;
    z.P1 = r.P1;
    z.DP1 = r.DP1;
    z.Htierra = r.HTIERRA;
    z.desplaza = static_cast<int>(r.DESPLAZAPLACA);
    z.DepY = r.DESPLAZAMIENTOPLACAZAPATA;
    if (grupo) {
        // A group member takes the shared dimensions and offset, not those in its own record, so
        // the members are checked with one size.
        z.LY = grupo->LY, z.LZ = grupo->LZ, z.HX = grupo->HX, z.DepY = grupo->DepY;
    } else {
        z.LY = r.LZX, z.LZ = r.LZY, z.HX = r.HZ;
        // A stored offset of exactly ±1 is the edge position, not one metre.
        if (r.DESPLAZAMIENTOPLACAZAPATA == 1 || r.DESPLAZAMIENTOPLACAZAPATA == -1)
            z.DepY = -r.DESPLAZAPLACA * (z.LY / 2 - (0.15 + r.DIMENSIONYPILAR / 2000.0));
    }
    // Comes last because it works on the sizes and the offset set above.
    SituaPlaca(z, r.DIMENSIONYPILAR);
    return z;
}

// Runs the work of one support; a fault names the support in the error report.
template <class F> void EnApoyo(const RegistroPlacaZapata& r, F trabajo) {
    // Only ErrorMotor is caught; other exceptions pass through unchanged. The new error keeps the
    // number, line, bar and program of the first and adds the node to the module name.
    try {
        trabajo();
    } catch (const ErrorMotor& x) {
        throw ErrorMotor(x.modulo + " (nudo " + std::to_string(static_cast<int>(r.NUDO)) + ")", x.numero, x.linea,
                         x.barra, x.programa).ConCausaDe(x);
    }
}

// Writes one line per record: node, dimensions, offset and the four steel areas. It also changes
// the records, so it has to run before they are saved.
void GrabaResulzap(const ContextoTrabajo& c, std::vector<RegistroPlacaZapata>& registros, const Grupos& grupos) {
    EscritorTexto t;
    for (RegistroPlacaZapata& r : registros) {
        const int g = GrupoDe(r);
        if (g != 0) {
            // Pass B stores in each member the group maximum reached so far, so earlier members
            // may hold less than later ones. Here they are raised to the final value. Members with
            // 10, 14 and 12 cm² would otherwise be saved as 10, 14 and 14.
            const auto i = grupos.find(g);
            if (i != grupos.end()) {
                const auto& m = i->second.areas;
                r.AIE = std::max<float>(r.AIE, static_cast<float>(m[0]));
                r.ASSE = std::max<float>(r.ASSE, static_cast<float>(m[1]));
                r.AYIE = std::max<float>(r.AYIE, static_cast<float>(m[2]));
                r.AYSE = std::max<float>(r.AYSE, static_cast<float>(m[3]));
            }
        }
        t.Entero(static_cast<long long>(r.NUDO));
        for (float x : {r.LZX, r.LZY, r.HZ, r.DESPLAZAMIENTOPLACAZAPATA, r.AIE, r.ASSE, r.AYIE, r.AYSE}) t.Numero(x);
        t.FinLinea();
    }
    GuardaTexto(c, FicheroTrabajo::RESULZAP, t, {"ZAPAMET"});
}

}  // namespace

// The index is not checked, so it must lie between 0 and kFallos − 1.
const std::string& MensajeFallo(int k) { return kMensajes[k]; }

namespace {
// Where the support forces of the load cases are, unfactored and in first
// order: in the code modes the frame's own load cases are factored
// combinations, so a plane frame takes the reactions its first pass kept
// (ZFUAPO1) and a spatial one those of its first-order copy, with that copy's
// load cases, node loads and combinations.
ContextoTrabajo ContextoFuerzasSinMayorar(const ContextoTrabajo& c) {
    // The frame extension is changed on a copy, so the caller's context goes on pointing to its
    // own frame. The data are read again after the change because they belong to the new
    // extension.
    ContextoTrabajo f = c;
    if (c.espacial && c.generales.MODOCALCULO > 0) {
        f.FijaExtensionPortico(kPorticoPrimerOrden);
        COMMESUP::LEEDATOS1(f);
    }
    return f;
}
}  // namespace

// Loads the frame data first, since the option letters and the calculation mode read below come
// from them. Every normal way out returns the same next stage, "EMPALMET".
std::string ZAPAMET(ContextoTrabajo& c) {
    return LISTADOSPORTICO::EjecutaEtapa("ZAPAMET", [&] {
        FERRISWIN::LEEDISPBBB(c);
        FERRISWIN::LeePornumBBB(c);
        c.FijaExtensionPortico(c.numeroPortico);
        COMMESUP::LEEDATOS1(c);
        // With this letter the stage leaves before it opens the listing, so there is no printer to
        // close.
        if (LISTADOSPORTICO::OpcionesListado{c.generales.ES[3]}.EsLetra(13, 'N')) return std::string("EMPALMET");

        LISTADOSPORTICO::Etapa e = LISTADOSPORTICO::IniciaEtapa(c, "PROGRAMA 15. Zapatas", "a");
        LISTADOSPORTICO::CallaPasadaPrevia(c);
        // Filled once and passed to both passes, as the tables do not depend on the support.
        const std::unique_ptr<Tablas> tablas = LlenaTablas();
        // Footings take unfactored loads, each load case with the sign of its coefficient.
        const ContextoTrabajo fuerzas = ContextoFuerzasSinMayorar(c);
        TablaCombinaciones combi;
        ReglaCombinacion regla;
        // Combinations and load cases come from the same context as the forces. Reading them from
        // `c` would mix first-order reactions with the coefficients of another set of load cases.
        regla.combinaciones = COMMESUP::Leecombi(fuerzas, combi);
        // The rule points to this local table, which therefore must live as long as the rule is in
        // use.
        regla.tabla = &combi;
        regla.hipotesis = fuerzas.generales.HipotesisMaxima();
        COMMESUP::TextosZapata textos;
        COMMESUP::LeeZapata(c, textos);
        const ValoresDiseno v = LeeValoresDiseno(textos);
        const double fctd = v.fctd();

        Progreso(c, "Leyendo zapatas");
        std::vector<RegistroPlacaZapata> registros = COMMESUP::LeeDatosPlacaZapata(c);
        if (registros.empty()) {
            // No support has plate or footing data: no chapter, nothing to write back.
            IMPRESWI::CierraImpresora();
            return std::string("EMPALMET");
        }
        Listado L{e};
        Cabecera(L);
        for (RegistroPlacaZapata& r : registros)
            if (r.OPCIONZAPATA == 1) r.GRUPOZAPATA = 0;

        // Pass A: sizing.
        Grupos grupos;
        // Remembers by record position whether the search of pass A failed, so that pass B can
        // print the message in the right place of the listing.
        std::vector<bool> sinZapata(registros.size(), false);
        for (size_t k = 0; k < registros.size(); ++k) {
            RegistroPlacaZapata& r = registros[k];
            if (SinPlaca(r) || r.OPCIONZAPATA != 2) continue;
            EsfuerzosApoyo esf;
            EnApoyo(r, [&] { esf = DeterminacionEsfuerzosenPlaca(fuerzas, r, regla); });
            const int g = GrupoDe(r);
            Grupo* grupo = g != 0 ? &grupos[g] : nullptr;
            Progreso(c, "Tanteando la zapata :" + TextoImpresion(r.NUDO, 7) + " de dimensiones : ");
            ResultadoTanteo t;
            EnApoyo(r, [&] { t = DimensionaZapata(r, esf, v, *tablas, grupo); });
            sinZapata[k] = !t.encontrada;
            if (grupo) {
                // Only a successful search raises the group. Members of 2.0 × 1.5 and 1.8 × 1.9
                // give 2.0 × 1.9, a size that neither asked for. Offsets are compared by absolute
                // value.
                if (t.encontrada) {
                    grupo->LY = std::max(grupo->LY, t.LY);
                    grupo->LZ = std::max(grupo->LZ, t.LZ);
                    grupo->HX = std::max(grupo->HX, t.HX);
                    grupo->DepY = std::max(grupo->DepY, std::fabs(t.DepY));
                    Eleva(grupo->areas, t.areas);
                }
                // Set even when the search of this member found nothing.
                grupo->resuelto = true;
            } else {
                // The result is stored even after a failed search. If its sides are 0, pass B
                // prints the message alone; otherwise it goes on to the analysis.
                r.LZX = static_cast<float>(t.LY);
                r.LZY = static_cast<float>(t.LZ);
                r.HZ = static_cast<float>(t.HX);
                r.DESPLAZAMIENTOPLACAZAPATA = static_cast<float>(t.DepY);
            }
        }

        // Pass B: check, listing and write-back.
        for (size_t k = 0; k < registros.size(); ++k) {
            RegistroPlacaZapata& r = registros[k];
            if (SinPlaca(r)) continue;
            const int g = GrupoDe(r);
            Grupo* grupo = g != 0 ? &grupos[g] : nullptr;
            const Zapata z = PreparaZapata(r, grupo);
            Progreso(c, "Calculando la zapata :" + TextoImpresion(static_cast<double>(k + 1), 7) +
                            " de dimensiones : ");
            // A footing without sides cannot be analysed. It gets a message if its own search
            // failed, and otherwise it is left out of the listing without a word.
            if (z.LY == 0 || z.LZ == 0) {
                if (sinZapata[k]) ListaSinAnalisis(L, r, kSinZapata);
                continue;
            }
            Analisis a;
            // The forces are worked out again here because pass A does not keep them, and records
            // that are only checked never went through it.
            EnApoyo(r, [&] { a = AnalizaZapata(z, DeterminacionEsfuerzosenPlaca(fuerzas, r, regla), v, *tablas, Modo::Comprobacion); });
            if (a.cantoInsuficiente) {
                ListaSinAnalisis(L, r, kCantoInsuficiente);
                continue;
            }
            CabeceraZapata(L, r, z, a, fctd);
            if (sinZapata[k]) {
                // A group member whose own search found nothing is checked with the group's size.
                IMPRESWI::ImprimeTexto(std::string("####   ") + kSinZapata);
                Saltos(2);
                L.lineas += 2;
            }
            const bool ultimo = k + 1 == registros.size();
            for (int cb = 0; cb < static_cast<int>(a.c.size()); ++cb)
                if (a.c[cb].analizada) BloqueCombinacion(L, a, cb, ConjuntoCaracteristico(regla, cb), ultimo);

            // The dimensions go back to the record with the names used there: LZX holds LY and LZY
            // holds LZ. An offset stored as ±1 is replaced by the distance in metres that was
            // checked.
            r.LZX = static_cast<float>(z.LY);
            r.LZY = static_cast<float>(z.LZ);
            r.HZ = static_cast<float>(z.HX);
            r.DESPLAZAMIENTOPLACAZAPATA = static_cast<float>(z.DepY);
            std::array<double, 4> A = a.Areas();
            // At least 5 cm² of bottom steel per metre of width.
            if (A[0] * 10000 / z.LZ < 5) A[0] = 5 * z.LZ / 10000;
            // The same minimum in the other direction, spread over LY: a side of 2 m needs 10 cm²,
            // stored as 0.001 m². The top steel has no minimum here.
            if (A[2] * 10000 / z.LY < 5) A[2] = 5 * z.LY / 10000;
            // The minimum is applied before this step, so it enters the group maximum too. The
            // member is then listed with the group's steel as known at this point.
            if (grupo) {
                Eleva(grupo->areas, A);
                A = grupo->areas;
                r.DESPLAZAMIENTOPLACAZAPATA = static_cast<float>(grupo->DepY);
            }
            ListaArmado(L, A, z);
            r.AIE = static_cast<float>(A[0]);
            r.ASSE = static_cast<float>(A[1]);
            r.AYIE = static_cast<float>(A[2]);
            r.AYSE = static_cast<float>(A[3]);
        }
        IMPRESWI::SaltaLinea();
        IMPRESWI::Pagina(false);

        // The order matters: the group areas are levelled inside this call, and the records are
        // saved afterwards with the final values.
        GrabaResulzap(c, registros, grupos);
        IMPRESWI::CierraImpresora();
        COMMESUP::GrabaDatosPLACAZAPATA(c, static_cast<int>(registros.size()), registros);
        return std::string("EMPALMET");
    });
}

}  // namespace ZAPAMETW
}  // namespace motor
