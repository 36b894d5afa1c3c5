// The design-data checks shared by the plane and spatial data checks, the
// support codes, and the section ratios of reinforced and tapered bars.
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/Binario.h"
#include "engine/comun/TRADPORW.h"
#include "model/formato/RelacionesKSE.h"

#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNMET.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/comun/MENU1.h"
#include "engine/comun/MENU1_Diseno.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

namespace motor::TRADPORW {

namespace {

namespace fs = std::filesystem;

// Node limit handed to the plane reader; the spatial reader is called without it.
constexpr int kNudosMaximos = 32768;

// The node tables of the frame, plane or spatial; `paso` values per node.
struct Nudos {
    // `t.coordenadas` is one flat array holding `paso` values per node, and `t.muelles` holds six
    // imposed values per node. Either may be shorter than the frame's node count, so read them
    // through CodigoGuardado and Impuestos, which check the range.
    TablasNudos t;
    // The last value of each node's group is its stored support code, so a wrong `paso` would read
    // a coordinate as a code. LeeNudos sets 4 for a spatial frame.
    size_t paso = 3;
};
// Picks the reader from `c.espacial` and sets the matching `paso` with it. The caller's context is
// const and stays as it was, because the readers work on a copy.
Nudos LeeNudos(const ContextoTrabajo& c) {
    Nudos n;
    ContextoTrabajo lectura = c;  // the readers recount N1
    if (c.espacial) {
        n.paso = 4;
        COMUNMET::Leenudos1Doravex(lectura, n.t, 0);
    } else {
        n.t = FERRISWIN::LeeNudosPlanos(lectura, kNudosMaximos);
    }
    return n;
}

// Picks the last of the node's `paso` values: node 2 of a spatial frame (paso 4) has its code at
// index 4 × 2 + 3 = 11. A node outside the table gives 0, the code of a free node, instead of
// failing.
double CodigoGuardado(const TablasNudos& t, size_t paso, int n) {
    const size_t i = paso * static_cast<size_t>(n) + paso - 1;
    return n >= 0 && i < t.coordenadas.size() ? t.coordenadas[i] : 0;
}

// Six values in the order of the spatial support code: three displacements, then three rotations.
// A node outside the table gets six zeros, which adds no restraint to its code.
std::array<float, 6> Impuestos(const TablasNudos& t, int n) {
    return n >= 0 && static_cast<size_t>(n) < t.muelles.size() ? t.muelles[static_cast<size_t>(n)] : std::array<float, 6>{};
}

// Section classes are only asked of steel series from the tables.
bool TieneDimensiones(const RegistroBarra& b) { return b.TIPO > 0 || b.ANCHO * b.CANTO != 0 || b.TIPOCANTOMADERA != 0; }

// The values of a material that are zero or negative, named for the user:
// the stiffness and strengths that the analysis and the checks divide by.
std::string ValoresNulos(std::initializer_list<std::pair<float, const char*>> valores) {
    // Gives a comma-separated list, empty when each value is positive, so callers test it with
    // empty(). The test is written !(v > 0) rather than v <= 0 so that a NaN is listed too.
    std::string t;
    for (const auto& [v, nombre] : valores)
        if (!(v > 0)) t += (t.empty() ? "" : ", ") + std::string(nombre);
    return t;
}
// Six values for timber: two moduli and four strengths. A value added here is at once required of
// each active timber bar in TradporSeccionesBarras.
std::string ResistenciasMaderaNulas(const RegistroMaterial& m) {
    return ValoresNulos({{m.MODULOELASTICIDAD, "módulo de elasticidad medio"},
                         {m.MODULOELASTICIDADCARACTERISTICO, "módulo de elasticidad característico"},
                         {m.RESISTENCIACARACTERISTICAFLEXION, "resistencia a flexión"},
                         {m.RESISTENCIACARACTERISTICATRACCION, "resistencia a tracción"},
                         {m.RESISTENCIACARACTERISTICACOMPRESION, "resistencia a compresión"},
                         {m.RESISTENCIACARACTERISTICACORTANTE, "resistencia a cortante"}});
}
// Steel needs three values, the modulus and two stress limits. The names end up in the text of the
// finding, so they are worded for the user.
std::string ResistenciasAceroNulas(const RegistroMaterial& m) {
    return ValoresNulos({{m.MODULOELASTICIDAD, "módulo de elasticidad"},
                         {m.LIMITEELASTICO, "límite elástico"},
                         {m.TENSIONROTURA, "tensión de rotura"}});
}

// " (lugar)", or nothing for no place.
std::string Entre(const std::string& lugar) { return lugar.empty() ? std::string() : " (" + lugar + ")"; }

// `resultado` is only ever lowered to -1 here and never set back to 0, so several checks can run
// one after another on the same variable and one finding in any of them is enough. A line that
// must not fail the check goes to f.Avisa directly.
void Hallazgo(FicheroErrores& f, int16_t& resultado, const std::string& linea) {
    f.Avisa(linea);
    resultado = -1;
}

}  // namespace

// Takes the three decimal digits of the stored code apart and turns each into held (1) or free
// (0). A nonzero imposed value also counts as held: stored 110 with an imposed rotation m[5] gives
// 111. Of the six imposed values a plane node uses 0, 1 and 5: x, y and the rotation about z.
int DaCodigoApoyoNudo(int n, const TablasNudos& t) {
    const double c = CodigoGuardado(t, 3, n);
    // The 0.1 keeps a quotient that falls a hair below a whole number from being cut to the one
    // before. For 110: 1.1 + 0.1 is cut to 1, leaving 0.1 of a hundred, that is 1 ten; then 110 /
    // 10 = 11 has no fraction, so the units are 0.
    const int centenas = static_cast<int>(c / 100 + 0.1);
    const int decenas = static_cast<int>(10 * (c / 100 - centenas));
    const double d = c / 10;
    const int unidades = static_cast<int>(10 * (d - std::floor(d)) + 0.1);
    const std::array<float, 6> m = Impuestos(t, n);
    return (centenas != 0 || m[0] != 0 ? 100 : 0) + (decenas != 0 || m[1] != 0 ? 10 : 0) +
           (unidades != 0 || m[5] != 0 ? 1 : 0);
}

// The spatial counterpart of DaCodigoApoyoNudo: six digits, each joined with the imposed value of
// the same position. The result holds only ones and zeros, whatever the stored digits are.
int32_t DaCodigoApoyoNudoEspacial(int n, const TablasNudos& t) {
    const double c = std::trunc(CodigoGuardado(t, 4, n));
    const std::array<float, 6> m = Impuestos(t, n);
    int32_t codigo = 0;
    for (int k = 1; k <= 6; ++k) {
        // Digit k is the first decimal of c / 10^(7-k). For 111000 and k = 3, q = 11.1, the
        // fraction 0.1 gives 10 × 0.1 + 0.1 = 1.1 and the digit 1; for k = 4, q = 111 leaves 0.1
        // and the digit 0. The 0.01 inside the trunc stops a quotient just under a whole number
        // from yielding a false 9.
        const double q = c / std::pow(10.0, 7 - k);
        const int digito = static_cast<int>(10 * (q - std::trunc(q + 0.01)) + 0.1);
        // Shifts the code one place and appends the new digit, so the x displacement, read first,
        // ends up as the leading digit.
        codigo = 10 * codigo + (digito != 0 || m[static_cast<size_t>(k - 1)] != 0 ? 1 : 0);
    }
    return codigo;
}

ArticulacionEspacial DaArticulacionBarraEspacial(float articulacion) {
    // A stored 999.6 is the code 1000: rounded (halves to even), not cut.
    const int a = static_cast<int>(std::nearbyint(articulacion));
    // The inverse of CodigoArticulacionEspacial: 101011 splits into 101 for the start and 11 for
    // the end.
    return {a / 1000, a % 1000};
}

// ---------------------------------------------------------------- shared checks

namespace {
// The model writes every case that holds anything, with VALOR 1.
bool TieneRegistro(const RegistroHipotesis& r) {
    // Any one of the four is enough. The description passes through Recorta first, so one that
    // comes out empty does not make a record.
    return r.VALOR != 0 || r.DURACION != 0 || r.CATEGORIA != 0 || !Recorta(r.DESCRIPCION).empty();
}
}  // namespace

// Looks only at load cases that some combination multiplies by a nonzero coefficient; the others
// may lack a category or duration. Its findings go to the `datoErroneo` box and not to the error
// file, and `resultado` becomes -1 even when no box is set.
void CompruebaDuracionCargas(const ContextoTrabajo& c, const EntornoComprobacion& en, int16_t& resultado) {
    TablaCombinaciones t;
    COMMESUP::Leecombi(c, t);
    // Durations and categories come from the load-case file whatever the mode:
    // the second-order reading of the load cases fills only which are active.
    SIMPLIF::TablaHipotesis h{};
    // A copy, so that the mode set to 0 for this reading does not reach the caller's context. The
    // combinations were read above with the caller's own mode.
    ContextoTrabajo lectura = c;
    lectura.generales.MODOCALCULO = 0;
    SIMPLIF::LEEHIPOTE(lectura, h);
    for (int j = 0; j < kHipotesis; ++j) {
        // A row of COEFICIENTES is a load case and a column a combination. Rows count from 0 and
        // the records in `h` from 1, so row j goes with h[j + 1].
        const auto& fila = t.COEFICIENTES[static_cast<size_t>(j)];
        if (std::none_of(fila.begin(), fila.end(), [](float v) { return v != 0; })) continue;
        const RegistroHipotesis& r = h[static_cast<size_t>(j + 1)];
        // A case without a record of its own has no category nor duration to set: the combination names it.
        if (!TieneRegistro(r)) {
            // The first combination that uses the case, to name it in the message. The search
            // cannot fail, since a row of zeros has been skipped above. With j = 2 and the first
            // nonzero value in column 4, the user reads combination 5 and load case 3.
            const size_t k = static_cast<size_t>(std::find_if(fila.begin(), fila.end(), [](float v) { return v != 0; }) - fila.begin());
            if (en.datoErroneo)
                en.datoErroneo("La combinación " + std::to_string(k + 1) + " usa la hipótesis " + std::to_string(j + 1) +
                               ", que no está definida: el fichero no tiene el registro HIPOTESISCARGA con NUMERO " +
                               std::to_string(j + 1) + ". Defina esa hipótesis o quítela de la combinación.");
            resultado = -1;
            // Without this the same case would also be reported for its missing category and
            // duration, which are 0 when there is no record.
            continue;
        }
        // Shared by the two messages below, which are independent: a case lacking both category
        // and duration gets both.
        const std::string cola = " Pulse el botón de duración de las cargas en el cuadro de Hipótesis de Carga";
        if (r.CATEGORIA == 0) {
            if (en.datoErroneo)
                en.datoErroneo("Para la hipótesis " + P(j + 1) + " no está definida la categoría de las cargas." + cola);
            resultado = -1;
        }
        if (r.DURACION == 0) {
            if (en.datoErroneo)
                en.datoErroneo("Para la hipótesis " + P(j + 1) + " no está definida la duración de las cargas." + cola);
            resultado = -1;
        }
    }
}

std::vector<RegistroBarra> BarrasDelFichero(const ContextoTrabajo& c) {
    // A negative bar count is raised to 0 before the cast; as a size_t it would turn into a huge
    // number of records to read.
    const size_t n = static_cast<size_t>(std::max(c.generales.Barras(), 0));
    // One read of the file rather than one a bar, and the data check hands
    // the bars it holds to the checks after it: the bench hall's two data
    // checks read their bars eight times a bar at a time, 7.8 M instructions
    // more of its 0.65 G run.
    return Completos(LeeBarras(c, FicheroTrabajo::BARRAS, n, {"Leebarra"}), n, {"Leebarra"});
}

// Clears the tables first, so nothing of the previous bar is left where the builder writes
// nothing. The reference returned points to the one member, so the next call overwrites it: copy
// what must outlast that. `b` is not const because the builder takes it as modifiable.
const TablasDeBarras::Tablas& TablasDeBarras::De(const ContextoTrabajo& c, const DatosFuego& fuego, RegistroBarra& b) {
    propias_ = {};
    construye_(c, fuego, b, propias_.cp, propias_.ds);
    return propias_;
}

// Reads the bars itself. The temporary vector lives until the call below returns, so the span onto
// it stays valid; the callee must not keep the span.
void TradporSeccionesBarras(const ContextoTrabajo& c, const EntornoComprobacion& en, int16_t& resultado, FicheroErrores& f) {
    TradporSeccionesBarras(c, en, resultado, f, BarrasDelFichero(c));
}

void TradporSeccionesBarras(const ContextoTrabajo& c, const EntornoComprobacion& en, int16_t& resultado, FicheroErrores& f,
                            std::span<const RegistroBarra> barras) {
    // A temperature change acts through the bars' expansion: a material without
    // its coefficient would list the change and calculate nothing of it.
    RegistroTemperatura temperatura;
    // Read once for the frame; with a change of 0 degrees the loop below ends before its first
    // turn.
    FERRISWIN::LeeTEMPER(c, temperatura);
    for (int i = 0; temperatura.VALOR != 0 && i < static_cast<int>(barras.size()); ++i) {
        const RegistroBarra& b = barras[static_cast<size_t>(i)];
        // Material types 1 (steel) and 2 (timber) are the ones looked at; an annulled bar or one
        // with a coefficient passes.
        if (b.ANULA != 0 || (b.MATERIAL.TIPOMATERIAL != 1 && b.MATERIAL.TIPOMATERIAL != 2) ||
            b.MATERIAL.COEFICIENTEDILATACION != 0)
            continue;
        // A bar with material code 0 uses the frame's general material, so the place named in the
        // message is looked up with that code instead.
        Hallazgo(f, resultado,
                 "La variación uniforme de temperatura (registro TEMPERATURA, " + plataforma::FormateaNumero("0.##", temperatura.VALOR) +
                     " grados en la hipótesis " + std::to_string(temperatura.HIPOTESIS) + ") no tendría efecto en la barra " +
                     P(i) + ": su material " + Recorta(b.MATERIAL.DESCRIPCION) +
                     " tiene coeficiente de dilatación 0" +
                     Entre(MENU1::LugarEnMateriales(c, b.MATERIAL.CODIGOMATERIAL != 0 ? b.MATERIAL.CODIGOMATERIAL
                                                                                      : c.generales.NUMERODETABLADEMATERIALGENERAL,
                                                    "COEFICIENTEDILATACION")) +
                     ". Dé el coeficiente de dilatación del material o quite la temperatura.");
        // One bar is enough: the remedy lies in the material or the temperature, and a line per
        // bar would repeat it.
        break;
    }
    // One holder serves the whole loop; each bar's tables replace those of the bar before.
    TablasDeBarras tablas(en.FORTAPOM);
    // Codes of the materials already reported, so that a material shared by many bars gives one
    // line, naming the first bar found. Bars with code 0 share a single entry.
    std::set<int32_t> materialesVistos;
    for (int i = 0; i < static_cast<int>(barras.size()); ++i) {
        if (barras[static_cast<size_t>(i)].ANULA != 0) continue;
        // A copy, because De hands the bar to the builder as modifiable while the span is
        // read-only.
        RegistroBarra b = barras[static_cast<size_t>(i)];
        // The stiffness and strengths the analysis and the checks divide by.
        const bool madera = b.MATERIAL.TIPOMATERIAL == 2;
        if (madera || b.MATERIAL.TIPOMATERIAL == 1) {
            const std::string faltan = madera ? ResistenciasMaderaNulas(b.MATERIAL) : ResistenciasAceroNulas(b.MATERIAL);
            // The order of the conditions matters: a code enters the set only when something is
            // missing, and insert().second is true the first time only.
            if (!faltan.empty() && materialesVistos.insert(b.MATERIAL.CODIGOMATERIAL).second)
                Hallazgo(f, resultado,
                         std::string("El material de ") + (madera ? "madera " : "acero ") +
                             Recorta(b.MATERIAL.DESCRIPCION) + " de la barra " + P(i) + " no tiene definido: " + faltan +
                             ". Revíselo" + Entre(MENU1::LugarEnMateriales(
                                 c, b.MATERIAL.CODIGOMATERIAL != 0 ? b.MATERIAL.CODIGOMATERIAL
                                                                   : c.generales.NUMERODETABLADEMATERIALGENERAL,
                                 {})));
        }
        // Timber: the apex volume; no steel class.
        if (madera) {
            // The volume is required only of a piece with an apex zone; !(x > 0) refuses zero,
            // negative and NaN alike.
            if (b.TIPOVERTICEMADERA > 0 && !(b.VOLUMENVERTICEMADERA > 0))
                Hallazgo(f, resultado,
                         "La barra " + P(i) + " tiene zona de vértice pero no ha definido su volumen. Revíselo");
            // Timber leaves here, before the tables are built and section classes are asked for.
            continue;
        }
        // The class checks are for calculation modes above 0, and a bar without a table or
        // dimensions of its own has no section to classify.
        if (c.generales.MODOCALCULO <= 0 || !TieneDimensiones(b)) continue;
        const DatosSeriePerfil& ds = tablas.De(c, en.fuego, b).ds;
        // TAMANO indexes the fixed-size arrays of the table, so a value outside them must leave
        // before `s` is used.
        if (b.TAMANO < 0 || b.TAMANO >= kTamanosSerie) continue;
        const size_t s = static_cast<size_t>(b.TAMANO);
        // The three findings below are each withheld from a double-T section.
        const bool dobleT = EsSeccionDobleT(ds.TipoSeccion);
        if (!(ds.ClaseFlexionZ[s] == 3 && b.CLASE == 2) && ds.ClaseCompresion[s] > 2 && !dobleT)
            Hallazgo(f, resultado,
                     "El programa no permite aplicar el Eurocó" "digo 3 a la barra  " + P(i) +
                         ". Sólo se permiten secciones en doble T ó cualquier otra sección que esté clasificada "
                         "en compresión como clase 1 o 2, así como cualquier barra que sea viga y sea de clase 1, 2 y 3 "
                         "en flexión.");
        // Class 0 means the section was not classified. As 0 is not above 2, this cannot coincide
        // with the finding above for the same bar.
        if (ds.ClaseCompresion[s] == 0 && !dobleT)
            Hallazgo(f, resultado, "La barra " + P(i) + " utiliza un perfil no clasificado. Revísela");
        // VUELCO nonzero asks for the lateral buckling check, which is offered for double-T
        // sections alone.
        if (b.VUELCO != 0 && !dobleT)
            Hallazgo(f, resultado,
                     "La barra " + P(i) +
                         " no es un perfil en doble T. El programa solo contempla el vuelco lateral en estas secciones. Revísela");
    }
}

// Adds a line when the service class is still 0, the value taken as not chosen.
void TradporLignova(const ContextoTrabajo& c, int16_t& resultado, FicheroErrores& f) {
    if (c.generales.CLASEDESERVICIO == 0) Hallazgo(f, resultado, "No ha definido la clase de servicio. Revísela.");
}

HipotesisExistentes::HipotesisExistentes(const ContextoTrabajo& c) {
    // The records as the file wrote them: in first order the reader gives them as they stand.
    ContextoTrabajo lectura = c;
    // Set on the copy; the loop further down changes it again to read the combinations of each
    // mode.
    lectura.generales.MODOCALCULO = 0;
    SIMPLIF::TablaHipotesis h{};
    SIMPLIF::LEEHIPOTE(lectura, h);
    for (int k = 1; k <= kHipotesis; ++k) {
        // The index is the load case number itself, from 1, so slot 0 is left false.
        existe_[static_cast<size_t>(k)] = TieneRegistro(h[static_cast<size_t>(k)]);
    }
    // A case that a combination uses is calculated even without its record.
    for (int16_t modo : {int16_t{0}, c.generales.MODOCALCULO}) {
        // Both the first-order combinations (mode 0) and those of the frame's own mode count. When
        // that mode is 0 the same table is read twice, with no effect on the result.
        lectura.generales.MODOCALCULO = modo;
        TablaCombinaciones t;
        COMMESUP::Leecombi(lectura, t);
        for (int k = 1; k <= kHipotesis; ++k) {
            // Case k is row k - 1 of the coefficients. This pass only turns entries on: a case
            // with a record and no combination still exists.
            const auto& fila = t.COEFICIENTES[static_cast<size_t>(k - 1)];
            if (std::any_of(fila.begin(), fila.end(), [](float v) { return v != 0; })) existe_[static_cast<size_t>(k)] = true;
        }
    }
}

// A number outside 1 to kHipotesis, such as a load's 0, answers false instead of reading beyond
// the array, so callers need not check it first.
bool HipotesisExistentes::Existe(int h) const { return h >= 1 && h <= kHipotesis && existe_[static_cast<size_t>(h)]; }

bool CargaActiva(const RegistroCargaBarra& q) {
    // A load whose intensity is 0 still acts when one of CX, CY or CZ is not.
    return q.PROCEDENCIA != 2 && (q.INTENSIDAD != 0 || q.CX != 0 || q.CY != 0 || q.CZ != 0);
}

std::string CargaBarraSinHipotesis(const RegistroCargaBarra& q) {
    // The text has no space before each number because S puts one in front of a positive value:
    // S(3) gives "hipótesis 3".
    return " La carga de intensidad :" + S(q.INTENSIDAD) + " que afecta a la barra:" + S(q.BARRA) +
           " corresponde a la hipótesis" + S(q.HIPOTESIS) + ", que no está definida. Revísela.";
}

std::string SinCombinaciones(int16_t modo) {
    // Mode 0 takes its combinations from one kind of record and the higher modes from another, so
    // the message names the one to fill in. Among the higher modes, 2 is worded as second order
    // and any other as first order.
    if (modo <= 0)
        return "No ha definido las combinaciones de hipótesis: el fichero no tiene ningún registro "
               "COMBINACIONHIPOTESIS. Defina las combinaciones de la estructura.";
    return std::string("No ha definido las combinaciones de hipótesis del modo de cálculo ") + std::to_string(modo) +
           (modo == 2 ? " (C.T.E. en Segundo Orden)" : " (C.T.E. en Primer Orden)") +
           ": el fichero no tiene ningún registro COMBINACIONSEGUNDOORDEN. Genere las combinaciones de ese modo o "
           "elija otro modo de cálculo (MODOCALCULO).";
}

std::string SinCombinacionesSegundaPasada(const ContextoTrabajo& c, const EntornoComprobacion& en) {
    // No finding when no second pass follows, nor when the combinations are still to be made from
    // the code loads: their absence is then expected.
    if (c.modoSegundaPasada <= 0 || en.combinacionesPorHacer) return {};
    // The combinations are read as the second pass reads them: in its mode.
    ContextoTrabajo segunda = c;
    // Changed on a copy, so the first-order pass that asks keeps its own mode.
    segunda.generales.MODOCALCULO = c.modoSegundaPasada;
    TablaCombinaciones t;
    // Leecombi's return value is used as the count of combinations read: below 1 there is none to
    // calculate.
    return COMMESUP::Leecombi(segunda, t) < 1 ? SinCombinaciones(c.modoSegundaPasada) : std::string();
}

std::string MaterialGeneralSinDefinir(const ContextoTrabajo& c, int32_t codigo) {
    // Two different remedies: a code of 0 or less means no material was chosen, while a positive
    // one was chosen but is not in the library. The caller must already know that the lookup
    // failed; it is not repeated here.
    if (codigo <= 0)
        return "No ha definido la clase de material de la estructura (NUMERODETABLADEMATERIALGENERAL). Elija uno de "
               "la biblioteca de materiales.";
    return "El material general de la estructura (NUMERODETABLADEMATERIALGENERAL " + std::to_string(codigo) +
           ") no está en la biblioteca de materiales " + plataforma::DeUtf8(MENU1::DaFicheroMateriales(c)) +
           ". Elija un material de la biblioteca o añádalo a ella.";
}

std::string BarraDemasiadoCorta(int barra, double L, int menor, int mayor) {
    // Length 0 has its own finding.
    if (!(L > 0)) return {};
    // The rule returns the tail of a sentence, empty when the length is accepted; the line below
    // puts the bar in front and the full stop behind.
    const std::string corta = kse::BarraCorta(L, std::to_string(menor), std::to_string(mayor));
    return corta.empty() ? corta : "La barra " + std::to_string(barra) + " " + corta + ".";
}

std::string TablaSinTamanos(const ContextoTrabajo& c, int barra, const RegistroBarra& b) {
    const std::string fichero = IMTE::NombreTabla(c.carpetaTablas, false, b.TIPO);
    // Empty when the file is missing, so that TamanoFueraDeTabla can say that the table itself is
    // not there. The name is resolved through BuscaSinCaso before the store is asked.
    if (!AlmacenTrabajo::Existe(BuscaSinCaso(fichero))) return {};
    return "La tabla de perfiles " + std::to_string(b.TIPO) + " (fichero " + plataforma::DeUtf8(fichero) +
           "), que usa la barra " + std::to_string(barra) +
           ", no tiene ningún tamaño. Complete la tabla o elija otra para la barra.";
}

std::string TamanoFueraDeTabla(const ContextoTrabajo& c, int barra, const RegistroBarra& b,
                               const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds) {
    const std::string tabla = "la tabla de perfiles " + std::to_string(b.TIPO);
    // The causes are tried from the widest to the narrowest: a table without sizes, then a size
    // outside it, then a size with incomplete values. Call this only once the bar is known to be
    // unusable, because the last return blames the area, inertia or depth without testing them.
    if (cp.NumeroTamanos <= 0) {
        if (std::string vacia = TablaSinTamanos(c, barra, b); !vacia.empty()) return vacia;
        return "No está " + tabla + " que usa la barra " + std::to_string(barra) + " en la carpeta de tablas " +
               plataforma::DeUtf8(c.carpetaTablas) + ". Elija otra tabla para la barra o instale esa.";
    }
    const std::string serie = Recorta(ds.Descripcion).empty() ? "" : " (" + Recorta(ds.Descripcion) + ")";
    // The usable sizes end at the smaller of the table's count and the array's capacity: with 12
    // sizes the message says 0 to 11.
    if (b.TAMANO < 0 || b.TAMANO >= std::min(cp.NumeroTamanos, kTamanosSerie))
        return "La barra " + std::to_string(barra) + " tiene el tamaño " + std::to_string(b.TAMANO) +
               ", que no está en " + tabla + serie + ": sus tamaños van del 0 al " +
               std::to_string(std::min(cp.NumeroTamanos, kTamanosSerie) - 1) + ". Elija un tamaño de la tabla.";
    return "El tamaño " + std::to_string(b.TAMANO) + " de " + tabla + serie + ", que usa la barra " +
           std::to_string(barra) + ", no tiene definidos su área, su inercia o su canto. Complete la tabla o elija "
           "otro tamaño.";
}

void TradporEstructuraYCargas(const ContextoTrabajo& c, int16_t& resultado, FicheroErrores& f) {
    // The vector read here lasts until the other overload returns, which is as long as its span is
    // used.
    TradporEstructuraYCargas(c, resultado, f, BarrasDelFichero(c));
}

void TradporEstructuraYCargas(const ContextoTrabajo& c, int16_t& resultado, FicheroErrores& f,
                              std::span<const RegistroBarra> barras) {
    // What the import could not place comes first, and is reported even when the frame turns out
    // to have no nodes or bars.
    for (const std::string& h : c.hallazgosImportacion) Hallazgo(f, resultado, h);
    const int n1 = c.generales.Nudos();
    if (n1 <= 0) Hallazgo(f, resultado, "La estructura no tiene nudos. Revísela.");
    // The else matters: without bars none_of is true as well, and an empty frame would also be
    // told that its bars are annulled.
    if (c.generales.Barras() <= 0) Hallazgo(f, resultado, "La estructura no tiene barras. Revísela.");
    else if (std::none_of(barras.begin(), barras.end(), [](const RegistroBarra& b) { return b.ANULA == 0; }))
        Hallazgo(f, resultado,
                 "Todas las barras de la estructura están anuladas (clave ANULA de cada registro BARRA): no queda "
                 "ninguna que calcular. Revíselas.");
    // Without nodes there is nothing to hang a load on, and that finding has been given already.
    if (n1 <= 0) return;
    // Node-load slot s holds load case s + 1.
    if (!AlmacenTrabajo::Existe(c.Ruta(FicheroTrabajo::CARGASNUDOS))) return;
    const HipotesisExistentes existentes(c);
    std::vector<RegistroCargasNudo> cargas;
    COMMESUP::LeeNUDCA1(c, cargas);
    // Bounded by both counts: the load file may hold fewer records than the frame has nodes, or
    // more.
    for (int n = 0; n < n1 && n < static_cast<int>(cargas.size()); ++n) {
        // One flag per slot of the node. A load in slot 2 belongs to load case 3, and the message
        // quotes HIPOTESIS 2 because that key of the record counts from 0.
        const auto conCarga = COMMESUP::RanurasConCarga(cargas[static_cast<size_t>(n)]);
        for (int s = 0; s < kRanurasCargasNudo; ++s)
            if (conCarga[static_cast<size_t>(s)] && !existentes.Existe(s + 1))
                Hallazgo(f, resultado,
                         "La carga del nudo " + P(n) + " está en la hipótesis " + P(s + 1) +
                             ", que no está definida (registro CARGANUDO con HIPOTESIS " + P(s) +
                             ": esa clave cuenta las hipótesis desde 0). Defina la hipótesis " + P(s + 1) +
                             " o corrija la carga.");
    }
}

void TradporZapatas(const ContextoTrabajo& c, int16_t& resultado, FicheroErrores& f) {
    const std::string& es4 = c.generales.ES[3];
    // An 'N' as the 13th character of ES[3] skips the footing checks of this function altogether.
    // The length is tested first, so a shorter text goes on to the checks.
    if (es4.size() > 12 && es4[12] == 'N') return;
    // Main anchors are required only of records with OPCIONPLACAZAPATA 1.
    for (const RegistroPlacaZapata& p : COMMESUP::LeeDatosPlacaZapata(c))
        if (p.OPCIONPLACAZAPATA == 1 && p.NRAOPLACA <= 0)
            Hallazgo(f, resultado,
                     " El número de anclajes principales de la zapata en el nudo" + S(p.NUDO) + " es cero. Revíselo.");
    COMMESUP::TextosZapata z;
    COMMESUP::LeeZapata(c, z);
    // Line k describes value k of `z`: the two orders must be kept in step when either changes.
    static const char* const kLineas[9] = {
        " La resistencia asignada al hórmigon de la zapata es cero. Revisela.",
        " El coeficiente de minoración asignado al hormigon de la zapata es cero. Reviselo.",
        " El limite elastico asignado a la armadura de la zapata es cero. Reviselo.",
        " El coeficiente de minoración asignado a la armadura de la zapata es cero. Reviselo.",
        " El valor asignado a la tension admisible del terreno es cero. Revisela.",
        "El coeficiente de rozamiento zapata-terreno es cero. Reviselo",
        "El coeficiente de mayoracion de las acciones es cero. Reviselo",
        " El valor asignado al coeficiente de seguridad al vuelco es cero. Reviselo.",
        " El valor asignado al coeficiente de seguridad al deslizamiento es cero. Reviselo.",
    };
    // The values are texts; zero and negative ones get the same finding, each with its own line.
    for (size_t k = 0; k < 9; ++k)
        if (LeeNumero(z[k]) <= 0) Hallazgo(f, resultado, kLineas[k]);
    // The four prices are multiplied so that a single zero among them makes the product zero; the
    // user gets one line, not one per price.
    if (LeeNumero(z[9]) * LeeNumero(z[10]) * LeeNumero(z[11]) * LeeNumero(z[12]) == 0)
        Hallazgo(f, resultado, " Alguno de los precios es cero. Reviselos.");
}

bool DaArticulacionPlacaZapata(const ContextoTrabajo& c, const RegistroPlacaZapata& placa, const TablasNudos& nudos,
                               bool& consistente, std::string& mensaje) {
    // Both outputs are set at the start, so the early returns below report no contradiction and
    // leave no message from an earlier call.
    consistente = true;
    mensaje.clear();
    const int n = static_cast<int>(placa.NUDO);
    // In the plane, pinned means exactly x and y held with the rotation free, code 110. The
    // reference bar plays no part.
    if (!c.espacial) return DaCodigoApoyoNudo(n, nudos) == 110;
    // Keeps the last three digits, the rotations: 111100 gives 100, rotation held about x alone. A
    // value of 0 means that the three rotations are free.
    const int r = DaCodigoApoyoNudoEspacial(n, nudos) % 1000;
    const int bi = static_cast<int>(placa.BARRAPATRON);
    // Without a valid reference bar the support code decides alone; reading such a bar number
    // would fall outside the frame.
    if (bi < 0 || bi >= c.generales.Barras()) return r == 0;
    RegistroBarra b;
    COMMESUP::Leebarra(c, static_cast<int16_t>(bi), b);
    const std::string texto = "La barra patrón número " + P(bi) + " no está articulada en su eje z. Corríjalo";
    bool articulada = r == 0;
    // A partly held support is judged by the bar's BETA only when its SENO is exactly 1 or -1. For
    // any other bar it stays not pinned, and consistent.
    if (r != 0 && std::fabs(b.SENO) == 1) {
        // With 100, 10 or 110 held, the bar must stand at BETA 0 or 180 to count as pinned; at
        // another angle it contradicts the support.
        if (r == 110 || r == 100 || r == 10) {
            if (b.BETA == 0 || b.BETA == 180) articulada = true;
            else {
                consistente = false;
                mensaje = texto + ",";
            }
        } else if (r <= 11) {
            // The codes that arrive here are 1 and 11, since 0 and 10 are taken earlier; they ask
            // for BETA 90 or 270. Code 101 enters neither branch and stays not pinned.
            if (b.BETA == 90 || b.BETA == 270) {
                articulada = true;
                consistente = true;
                mensaje.clear();
            } else {
                consistente = false;
                mensaje = texto + ".";
            }
        }
    }
    const ArticulacionEspacial a = DaArticulacionBarraEspacial(b.ARTICULACION);
    // The hinge is taken from the bar's start when the footing's node is its MENOR, and from its
    // end otherwise.
    const int extremo = b.MENOR == n ? a.inicio : a.fin;
    if (r == 111) {
        // With the rotations fully held, only a hinge in the bar can make the joint pinned. An odd
        // code has its last digit, the rotation about z, released: 11 gives pinned, 110
        // contradicts the support, 0 is a rigid joint.
        if (extremo % 2 == 1) articulada = true;
        else if (extremo != 0) {
            consistente = false;
            mensaje = texto + ".";
        } else {
            articulada = false;
        }
    }
    return articulada;
}

void TradporZapatas2(ContextoTrabajo& c, int16_t& resultado, FicheroErrores& f) {
    // The bars read here outlive the call, so the span taken from them is valid throughout.
    TradporZapatas2(c, resultado, f, BarrasDelFichero(c));
}

// Goes over the footings twice: first support code, proportions and position, then articulation
// and reference bar. It corrects the records as it goes and stores them at the end, so it changes
// the work files besides reporting.
void TradporZapatas2(ContextoTrabajo& c, int16_t& resultado, FicheroErrores& f, std::span<const RegistroBarra> barras) {
    const Nudos nudos = LeeNudos(c);
    std::vector<RegistroPlacaZapata> placas = COMMESUP::LeeDatosPlacaZapata(c);
    // A footing on a node the structure lacks is that finding alone: its
    // support code and its bars are those of no node.
    const int nudosEstructura = c.generales.Nudos();
    // Nodes are numbered from 0, so the count itself is already out of range. Both loops use this
    // test, and the second skips such footings without a further line.
    const auto sinNudo = [&](const RegistroPlacaZapata& p) { return p.NUDO < 0 || p.NUDO >= nudosEstructura; };
    for (RegistroPlacaZapata& p : placas) {
        const int n = static_cast<int>(p.NUDO);
        if (sinNudo(p)) {
            Hallazgo(f, resultado,
                     "La zapata del nudo " + P(n) + " (registro ZAPATA) no es posible, ya que la estructura no tiene "
                     "ese nudo: sus nudos van del 0 al " + P(nudosEstructura - 1) + ". Revísela.");
            continue;
        }
        if (!c.espacial) {
            // A plane footing must hold x and y; the rotation may be free (110) or held (111). A
            // code of 100, for instance, is refused.
            const int codigo = DaCodigoApoyoNudo(n, nudos.t);
            if (codigo != 110 && codigo != 111)
                Hallazgo(f, resultado, "El nudo " + P(n) + " no tiene bien definido el tipo de coacción. Revíselo.");
        }
        if (p.OPCIONPLACAZAPATA == 2 && p.RELACIONLARGOANCHOZAPATA < 1)
            Hallazgo(f, resultado, "La relacion Largo/Ancho en la zapata del nudo " + P(n) + " es menor que 1. Revísela");
        const int bp = static_cast<int>(p.BARRAPATRON);
        // A reference bar outside the list counts as BETA 0 instead of indexing beyond the span.
        const float beta = bp >= 0 && static_cast<size_t>(bp) < barras.size() ? barras[static_cast<size_t>(bp)].BETA : 0;
        // The turn of the plate relative to the bar: with the axes turned and BETA 30 it is 90 -
        // 30 = 60. In the plane it is set to 0.
        p.POSICIONPLACA = c.espacial ? (p.GIRAEJESPLACAPILAR != 0 ? 90.0f : 0.0f) - beta : 0.0f;
    }
    for (RegistroPlacaZapata& p : placas) {
        if (sinNudo(p)) continue;
        const int n = static_cast<int>(p.NUDO);
        bool consistente = true;
        std::string mensaje;
        // The returned articulation is not needed here; the call is made for the contradiction it
        // may report between support and reference bar.
        DaArticulacionPlacaZapata(c, p, nudos.t, consistente, mensaje);
        if (!consistente) Hallazgo(f, resultado, mensaje);
        // Indices of the active bars that have this node at either end; their number decides the
        // three cases below.
        std::vector<int> enNudo;
        for (size_t i = 0; i < barras.size(); ++i)
            if (barras[i].ANULA == 0 && (barras[i].MENOR == n || barras[i].MAYOR == n)) enNudo.push_back(static_cast<int>(i));
        // The code as stored, without the imposed values that DaCodigoApoyoNudo would add. For
        // this warning a spatial support counts as articulated unless it is 111111, and a plane
        // one when it is 110.
        const double guardado = CodigoGuardado(nudos.t, nudos.paso, n);
        // A warning and not a finding: it goes to f.Avisa, so `resultado` keeps its value although
        // the line keeps the error file from being deleted.
        if (p.GRUPOPLACA != 0 && (c.espacial ? guardado != 111111 : guardado == 110))
            f.Avisa("La zapata del nudo " + P(n) + " está articulada y agrupada. Dicho agrupamiento sólo afecta a la zapata");
        if (enNudo.empty()) {
            Hallazgo(f, resultado,
                     "La zapata del nudo " + P(n) + " no tiene ninguna barra activa en su nudo: ninguna barra llega "
                     "a él o todas las que llegan tienen ANULA. Revísela.");
        } else if (enNudo.size() == 1) {
            // With a single active bar there is no choice to make, so it becomes the reference bar
            // without a message. With several, the stored one must be among them.
            p.BARRAPATRON = static_cast<float>(enNudo[0]);
        } else if (std::find(enNudo.begin(), enNudo.end(), static_cast<int>(p.BARRAPATRON)) == enNudo.end()) {
            Hallazgo(f, resultado, "La zapata del nudo " + P(n) + " no tiene correctamente la barra patrón.");
        }
    }
    // Writes the records back even when there were findings, with the positions and reference bars
    // set above.
    COMMESUP::GrabaDatosPLACAZAPATA(c, static_cast<int>(placas.size()), placas);
}

void ErrTradporTemperatura(const ContextoTrabajo& c, int16_t& resultado, FicheroErrores& f) {
    RegistroTemperatura t;
    FERRISWIN::LeeTEMPER(c, t);
    // A load case is required only when there is a temperature change; without one, a number of 0
    // is accepted.
    if (t.VALOR != 0 && t.HIPOTESIS <= 0)
        Hallazgo(f, resultado, "La hipótesis de variación uniforme de temperatura no está definida. Revísela");
}

void AjustaVigaCarril(ContextoTrabajo& c) {
    float peso = 0;
    SIMPLIF::TextosNave nave;
    SIMPLIF::LeeNAVTIP(c, peso, nave);
    // Continues only when text 16 is "S" and text 21 is a number other than 0; otherwise the
    // stored data are left untouched.
    if (Recorta(nave[16]) != "S" || LeeNumero(nave[21]) == 0) return;
    // Without the runway's own data there is nothing to adjust the building data with.
    if (!AlmacenTrabajo::Existe(c.Ruta(FicheroTrabajo::GRUA))) return;
    DatosGruaCarril g;
    SIMPLIF::LeeDatosGruaCarril(c, g);
    DatosCDatos5 d;
    // The record is read before it is filled, so the fields not assigned below go back to the file
    // with the values they had.
    SIMPLIF::LEE_C_DATOS5(c, d);
    const auto& v = g.VALORES;
    const DatosGenerales& gen = c.generales;
    // The groups are stored by position, so the order of the values is part of the format. The
    // first is capped at 8: a text of 10 is stored as 8, one of 6 as 6.
    d.REALES1 = {std::min(8.0f, static_cast<float>(LeeNumero(nave[5]))), static_cast<float>(LeeNumero(nave[2])), v[5],
                 v[0], v[1], v[2], v[4]};
    d.ENTEROS1 = g.PAREJA;
    // Value 14, the girder weight, is 0 until a girder stage of this calculation stores one.
    d.REALES2 = {1.1f, v[3], 0.01f, v[6], 0.0f};
    d.TEXTOS1 = {gen.CC1, gen.CC2, gen.CC3};
    d.ENTERO2 = static_cast<int16_t>(MENU1::DaLineasPorPagina(c));
    d.REALES3 = {gen.CC5, static_cast<float>(gen.CC6), gen.CC7, gen.CC8, gen.CC9};
    d.TEXTOS2 = {gen.ES[3], gen.ES[1], " TT "};
    SIMPLIF::Grabacdatos5(c, d);
}

// ---------------------------------------------------------------- reinforced and tapered bars

void FijaRelacionesSeccionVariable(RegistroBarra& b) {
    // Type 3 marks the deep end of a variable section. It gets 225 % of the inertia and 115 % of
    // the area over 30 % of the length, and the shallow end 30 % and 80 %. These are fixed figures
    // that do not look at the bar's depths, and with both ends of type 3 the start wins.
    if (b.TIREFI == 3) {
        FijaRefuerzoInicio(b, {30, 225, 115});
        FijaRefuerzoFin(b, {30, 30, 80});
    } else if (b.TIREFD == 3) {
        FijaRefuerzoFin(b, {30, 225, 115});
        FijaRefuerzoInicio(b, {30, 30, 80});
    }
}

namespace {
DimensionesMadera DimensionesEnteras(const RegistroBarra& b) {
    // The bar keeps these in mm and the result is in cm: 200 becomes 20.
    return {b.CANTOMENORMADERA / 10, b.CANTOMAYORMADERA / 10, b.ANCHO / 10};
}
}  // namespace

DimensionesMadera DaDimensionesSeccionBarra(const ContextoTrabajo& c, const EntornoComprobacion& en, const RegistroBarra& b) {
    const DimensionesMadera d = DimensionesEnteras(b);
    // Without a fire check the whole section is returned and the table builder is not called.
    if (en.fuego.FUEGO == 0) return d;
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    // Gets the section left after fire by passing the builder a plain rectangle of the given
    // depth. It works on a copy, so the bar keeps its own type and dimensions.
    auto residual = [&](float canto) {
        RegistroBarra copia = b;
        // Table and variable-depth type are cleared so that the piece is described by its CANTO
        // and ANCHO alone, given in mm again.
        copia.TIPO = 0;
        copia.TIPOCANTOMADERA = 0;
        copia.CANTO = 10 * canto;
        copia.ANCHO = 10 * d.b;
        en.FORTAPOM(c, en.fuego, copia, cp, ds);
        return std::array<float, 2>{copia.TRABAJO170 / 10, copia.TRABAJO166 / 10};  // residual depth, width (cm)
    };
    // Two runs, one for each depth. From the shallow end only the depth is kept; the width comes
    // from the run of the deep one.
    const float hmin = residual(d.hmin)[0];
    const auto mayor = residual(d.hmax);
    return {hmin, mayor[0], mayor[1]};
}

void PropiedadesMaderaCantoVariable(RegistroBarra& b) {
    // The whole section, in fire too: the analysis is that of the start of the fire.
    const DimensionesMadera m = DimensionesEnteras(b);
    // Depth at twentieth k of the length, growing in a straight line from the start: with 20 and
    // 40 cm, canto(3) = 23, canto(10) = 30 and canto(17) = 37.
    auto canto = [&](int k) { return m.hmin + static_cast<float>(k) * (m.hmax - m.hmin) / 20; };
    auto I = [&](int k) { return m.b * std::pow(canto(k), 3.0f) / 12; };
    auto A = [&](int k) { return m.b * canto(k); };
    // A double piece counts twice in the inertia and area. The factor would cancel in the ratios,
    // so they are worked out without it.
    const float doble = b.SEPPERF != 0 ? 2.0f : 1.0f;
    // The section at mid-length is the reference: the end ratios below are percentages of it.
    b.INERCIA = doble * I(10);
    b.AREA = doble * A(10);
    // Avoids dividing by zero; the bar then keeps whatever ratios it had.
    if (I(10) == 0 || A(10) == 0) return;
    // Rounds to the nearest whole per cent, unlike the steel bars in CalculaRefuerzosBarras, which
    // cut the decimals.
    auto R = [](float x) { return static_cast<int16_t>(std::floor(x + 0.5f)); };
    // The end zones take 30 % of the length each, and twentieths 3 and 17 are their middles (15 %
    // and 85 %). With depths from 20 to 40 cm the start gets 45 % of the inertia and 77 % of the
    // area, the end 188 % and 123 %.
    FijaRefuerzoInicio(b, {30, R(100 * I(3) / I(10)), R(100 * A(3) / A(10))});
    FijaRefuerzoFin(b, {30, R(100 * I(17) / I(10)), R(100 * A(17) / A(10))});
}

void CalculaRefuerzosBarras(ContextoTrabajo& c, const EntornoComprobacion& en, std::vector<RegistroBarra>& barras) {
    // With 1 the ratios are worked out for each reinforced bar, with 2 only for those of fixed
    // size, and with any other value for none.
    const int16_t cc6 = c.generales.CC6;
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    for (int i = 0; i < static_cast<int>(barras.size()); ++i) {
        if (barras[static_cast<size_t>(i)].ANULA != 0 ||
            (barras[static_cast<size_t>(i)].TIREFI <= 0 && barras[static_cast<size_t>(i)].TIREFD <= 0))
            continue;
        // The work is done on a copy and compared with the original at the end. A `continue`
        // before that point drops the copy, so the bar's record stays as it was.
        RegistroBarra b = barras[static_cast<size_t>(i)];
        if (!(cc6 == 1 || (cc6 == 2 && b.BARRATAMANOFIJO != 0))) continue;
        const bool variable = b.TIREFI == 3 || b.TIREFD == 3;
        // Both ends start from zero, so an end without a reinforcement length finishes with no
        // ratios instead of old ones.
        FijaRefuerzoInicio(b, {});
        FijaRefuerzoFin(b, {});
        // A variable section has no plates: lengths, widths and thicknesses left from another type
        // are cleared.
        if (variable) b.LPLATABI = b.APLATABI = b.EPLATABI = b.LPLATABD = b.APLATABD = b.EPLATABD = 0;
        en.FORTAPOM(c, DatosFuego{}, b, cp, ds);  // the analysis takes whole sections
        // The size indexes the table arrays below and must be within them.
        if (b.TAMANO < 0 || b.TAMANO >= kTamanosSerie) continue;
        const size_t s = static_cast<size_t>(b.TAMANO);
        const float A0 = cp.Area[s], I0 = cp.InerciaZ[s];
        // The table gives these in mm; from here on the sections are in cm and the length L in m.
        const float bf = ds.AnchoAla[s] / 10, h = ds.CantoTotal[s] / 10, tf = ds.EspesorAla[s] / 10, tw = ds.EspesorAlma[s] / 10;
        const float L = static_cast<float>(b.LONGITUD);
        if (variable) {
            // A ratio of 1 or less is no taper, and exactly 1 would divide by zero in the next
            // step.
            if (b.RELACIONHMAXHMIN <= 1 || L == 0) continue;
            // The table's depth is the depth at mid-length of a linear taper.
            const float m = L / (b.RELACIONHMAXHMIN - 1);
            // `m` is the distance from the shallow end to the point where the taper would reach
            // depth 0. With h = 30, ratio 2 and L = 10, m = 10, hmin = 30 × 10 / 15 = 20 and hmax
            // = 40, whose mean is the table's 30 again.
            const float hmin = h * m / (m + L / 2), hmax = b.RELACIONHMAXHMIN * hmin;
            auto d = [&](int k) {
                // k counts from the start of the bar while the depth grows from the shallow end.
                // With the deep end at the start the count is reversed: k = 3 uses 17, which for
                // depths 20 to 40 gives 37.
                const int j = b.TIREFI == 3 ? 20 - k : k;
                return static_cast<float>(j) * (hmax - hmin) / 20 + hmin;
            };
            auto I = [&](int k) {
                const float dk = d(k);
                // Two flanges at (dk - tf) / 2 from the axis, without their own small inertia,
                // plus the web between them.
                return bf * tf * (dk - tf) * (dk - tf) / 2 + tw * std::pow(dk - 2 * tf, 3.0f) / 12;
            };
            auto A = [&](int k) { return 2 * bf * tf + tw * (d(k) - 2 * tf); };
            if (I(10) == 0 || A(10) == 0) continue;
            auto T = [](float x) { return static_cast<int16_t>(std::trunc(x)); };
            // The same zone middles as in PropiedadesMaderaCantoVariable, but cut to a whole per
            // cent.
            FijaRefuerzoInicio(b, {30, T(100 * I(3) / I(10)), T(100 * A(3) / A(10))});
            FijaRefuerzoFin(b, {30, T(100 * I(17) / I(10)), T(100 * A(17) / A(10))});
        } else if (I0 != 0 && A0 != 0 && L != 0) {
            float I = I0, A = A0;
            for (int extremo = 0; extremo < 2; ++extremo) {
                const int16_t tipo = extremo == 0 ? b.TIREFI : b.TIREFD;
                // Plate width or haunch depth `a` and thickness `t`, brought from mm to cm to
                // match the section.
                const float a = (extremo == 0 ? b.APLATABI : b.APLATABD) / 10.0f;
                const float t = (extremo == 0 ? b.EPLATABI : b.EPLATABD) / 10.0f;
                const int16_t largo = extremo == 0 ? b.LPLATABI : b.LPLATABD;
                if (tipo == 0 || tipo == 1) {
                    // cover plates on both flanges
                    I = I0 + a * t * (h + t) * (h + t) / 2;
                    // One plate on each flange, hence the 2. With a = 20, t = 1, h = 30, I0 = 8000
                    // and A0 = 50, I = 8000 + 20 × 31 × 31 / 2 = 17610 and A = 90, which give
                    // ratios of 220 % and 180 %.
                    A = A0 + 2 * a * t;
                } else if (tipo == 2) {
                    // a haunch of depth a and web thickness t under the flange
                    I = bf * tf * (a + h - tf) * (a + h - tf) / 2 + tw * std::pow(h + a - 2 * tf, 3.0f) / 12 +
                        (t - tw) * a * a * a / 12;
                    A = A0 + a * t;
                }
                // Without a length there is no zone: the end keeps the zeros set above.
                if (largo == 0) continue;
                // The length is in mm and L in m, so dividing by 10 and by L gives the per cent
                // directly: 1500 mm on a 6 m bar is 150 / 6 = 25.
                RelacionesRefuerzo r{static_cast<int16_t>(std::trunc(largo / 10.0f / L)),
                                     static_cast<int16_t>(std::trunc(100 * I / I0)),
                                     static_cast<int16_t>(std::trunc(100 * A / A0))};
                if (tipo == 2) {
                    // A haunch runs out to the plain section, so its zone takes the mean of the
                    // deepest section and 100 %: 350 becomes 225 and 130 becomes 115.
                    r.inercia = static_cast<int16_t>(std::trunc((r.inercia + 100) / 2.0f));
                    r.area = static_cast<int16_t>(std::trunc((r.area + 100) / 2.0f));
                }
                if (extremo == 0) FijaRefuerzoInicio(b, r);
                else FijaRefuerzoFin(b, r);
            }
        }
        // Compares the whole record, so a change the builder made in another field is stored as
        // well, and an unchanged bar costs no write.
        if (binario::MismosBytes(b, barras[static_cast<size_t>(i)])) continue;
        COMMESUP::Grababarra(c, static_cast<int16_t>(i), b);
        // The list must follow the file, since the caller goes on with `barras` without reading
        // BARRAS again.
        barras[static_cast<size_t>(i)] = std::move(b);
    }
}

}  // namespace motor::TRADPORW
