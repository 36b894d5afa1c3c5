/*
 * Turns the runway record into the numeric model of a continuous beam and hands it on through work
 * files. GENCARGVC reads the record and the material, has ConstruyeModelo check the data and fill
 * the cells, nodes, bars and loads, then stores the four blocks and lists the input. Because the
 * model is built first, a data error ends the run before any block is stored. Tramo also serves
 * the later analysis, so both stages put a wheel over a support on the same bar.
 */
#include "engine/loads/runways/VIGCAR.h"

#include "engine/impresion/IMPRESWI.h"
#include "engine/shell/CALCULO.h"
#include "engine/shell/ConfiguracionSalida.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <cmath>

namespace motor {
namespace VIGCAR {

using namespace VIGCAWIN;
using namespace LISTADOSPORTICO;

int PasosGrua(int vanos, double L, double a) {
    if (a > vanos * L) return -1;
    // Tenths of a span, capped at two spans: three spans give S = 20, that is 21 positions
    // counting the start.
    return 10 * std::min(vanos, 2);
}

namespace {

// Last index of a table whose measure is not above the limit; −1 when the first is already above it.
template <class T, class F> double UltimoIndice(const T& tabla, double limite, F medida) {
    // Stops at the first entry above the limit, so the table must be in ascending order of the
    // measure; an empty table also gives −1.
    for (size_t i = 0; i < tabla.size(); ++i)
        if (medida(tabla[i]) > limite) return static_cast<double>(i) - 1;
    return static_cast<double>(tabla.size()) - 1;
}

}  // namespace

std::pair<int, double> Tramo(double x, double L) {
    // The 1e-9 absorbs round-off at a support. With L = 6, x = 12 gives bar 1 at distance 6, and x
    // = 12.5 gives bar 2 at 0.5; x = 0 would give −1, hence the clamp below.
    int k = static_cast<int>(std::ceil(x / L - 1e-9)) - 1;
    if (k < 0) k = 0;
    return {k, x - k * L};
}

ModeloViga ConstruyeModelo(const DatosViga& d, float fy) {
    int NB = d.Vanos();
    // Longer runways are modelled as eight spans, and the wheel separation is checked against that
    // shortened length.
    if (NB > 8) NB = 8;
    const double L = d.Luz(), a = d.Distancia();
    if (NB < 1) ErrorDato("el número de vanos de la viga carril (" + Recorta(Str(d.r.REALES1[0])) + ") no es al menos 1.");
    if (!(L > 0)) ErrorDato("la luz del tramo de la viga carril (" + Recorta(Str(L)) + " m) no es positiva.");
    if (!(d.N() > 0)) ErrorDato("la flecha admisible L/N de la viga carril tiene N = " + Recorta(Str(d.N())) + ".");
    if (!(d.Pmax() > 0) || d.Pmin() < 0 || d.Pmin() > d.Pmax())
        ErrorDato("las cargas de las ruedas (" + Recorta(Str(d.Pmax())) + " y " + Recorta(Str(d.Pmin())) +
                  " t) no son una carga mayor positiva y una menor entre 0 y ella.");
    if (!(a >= 0)) ErrorDato("la separación de las ruedas (" + Recorta(Str(a)) + " m) es negativa.");
    if (!(d.Impacto() > 0) || d.Empuje() < 0) ErrorDato("el coeficiente de impacto o de empuje no es válido.");
    if (d.Tipo() < 0 || d.Tipo() > 6 || d.r.REALES2[3] != std::floor(d.r.REALES2[3]))
        ErrorDato("el tipo de viga carril (" + Recorta(Str(d.r.REALES2[3])) + ") no es ninguno de 0 a 6.");
    // Refusing a pair longer than the beam also guarantees that both wheels stand on it at step 0,
    // where Tren later reads their two loads.
    const int S = PasosGrua(NB, L, a);
    if (S < 0)
        ErrorDato("la separación de las ruedas (" + Recorta(Str(a)) + " m) es mayor que la longitud de la viga carril (" +
                  Recorta(Str(NB * L)) + " m).");

    ModeloViga m;
    m.celdas.assign(kCeldasVC, kSinValor);
    m.nudos.assign(kValoresNudos, kSinValor);
    m.barras.assign(kValoresBarras, kSinValor);
    m.cargas.assign(kValoresCargas, 0.0);
    auto& k = m.celdas;
    k[79] = d.N();
    k[85] = d.Empuje();
    k[64] = fy;
    // Cells 71 to 76 are one flag per girder type: type 4 sets only cell 74, type 0 sets all six.
    if (d.Tipo() == 0)
        for (int t = 71; t <= 76; ++t) k[t] = 1;
    else
        k[70 + d.Tipo()] = 1;
    if (k[76] == 1) {
        const TablasArmada t = TablasVigaArmada();
        const double hmax = std::floor(100 * L / 8);
        const double tmax = std::floor(100 * L / 8 * 10 / 80);
        const double amax = std::floor(2 * d.ImpactoPuente() * d.Pmax() * L / 7 / 0.40);
        // Even cells hold the first table index to try, odd cells the last. For L = 6 the web
        // limit is 75 and the thickness limit floor(9.375) = 9. A last index of −1 lies below the
        // first.
        k[130] = k[132] = k[134] = k[136] = 0;
        k[131] = UltimoIndice(t.almas, hmax, [](float h) { return h; });
        k[133] = UltimoIndice(t.espesores, tmax, [](float e) { return e; });
        k[135] = UltimoIndice(t.platabandas, amax, AreaPlatabanda);
        k[137] = UltimoIndice(t.angulos, 40, AreaAngulo);
    }
    const int NN = NB + 1;
    // Zero makes VECVC list the span forces whichever girder types are asked for.
    k[99] = 0;
    k[80] = d.Pmax();
    k[81] = a;
    k[82] = d.ImpactoPuente();
    k[83] = d.Impacto();

    for (int n = 0; n < NN; ++n) {
        m.nudos[6 * n] = n * L;
        m.nudos[6 * n + 1] = 0;
        // Every node is held vertically and free to rotate; only the first is held along the beam,
        // without which the beam could slide as a mechanism.
        m.nudos[6 * n + 2] = n == 0 ? 110 : 10;
    }
    for (int b = 0; b < NB; ++b) {
        const double xi = b * L, xj = (b + 1) * L;
        const double largo = std::fabs(xj - xi);
        double* v = &m.barras[7 * b];
        // Start node in the integer part, end node in thousandths: bar 2 is 2.003, which LeeBarra
        // splits into nodes 2 and 3.
        v[0] = b + (b + 1) / 1000.0;
        v[1] = 0.01 * kE;
        // All bars share this stiffness, so the forces do not depend on its value, but the
        // deflections do.
        v[2] = 0.001 * kE;
        v[3] = largo;
        v[4] = 0;
        // Comes out as −1, the direction that makes downward loads give positive upward reactions
        // in Reaccion.
        v[5] = (xi - xj) / largo;
    }
    // Loads as singles: code, value, angle, distance, 0.
    int carga = 0;
    // Each call fills the next slot of five values: at most 8 own weights and 2·21 wheels.
    auto pon = [&](double codigo, double valor, double distancia) {
        m.cargas[5 * carga] = static_cast<float>(codigo);
        m.cargas[5 * carga + 1] = static_cast<float>(valor);
        m.cargas[5 * carga + 2] = 0;
        m.cargas[5 * carga + 3] = static_cast<float>(distancia);
        m.cargas[5 * carga + 4] = 0;
        ++carga;
    };
    // Own weight estimate g = 1.1·L·Pmax·15/10⁴ t/m (1.1 the bridge beam's impact factor).
    const double g = d.ImpactoPuente() * L * d.Pmax() * 15 / 1000 / 10;
    // Hundredths carry the load case, counted from 1, and zero thousandths mark a uniform load.
    for (int b = 0; b < NB; ++b) pon(b + 0.01, g, 0);
    // A wheel past the girder's end has gone on to the next girder.
    for (int p = 0; p <= S; ++p) {
        // Case 1 is the own weight, so crane step 0 is case 2.
        const int h = p + 2;
        const double x1 = L * p / 10;
        // The heavier wheel must come first: Tren takes the loads in this order from the first
        // step.
        const double x[2] = {x1, x1 + a}, P[2] = {d.Pmax() * d.Impacto(), d.Pmin() * d.Impacto()};
        for (int r = 0; r < 2; ++r) {
            // With two 6 m spans and a = 4, step 15 puts the wheels at 9 and 13, and the second is
            // dropped; the tolerance keeps a wheel exactly on the end.
            if (x[r] > NB * L + 1e-9 * L) continue;
            const auto [b, dist] = Tramo(x[r], L);
            // Bar 1 at step 15 is coded 1.171: case 17, with the final 1 marking a point load.
            pon(b + h / 100.0 + 0.001, P[r], dist);
        }
    }
    k[1] = NB;
    k[2] = NN;
    k[3] = k[4] = S + 2;
    // Index of the last load, not the count; the analysis loops up to and including it.
    k[5] = carga - 1;
    k[6] = S + 3;
    k[7] = 100;
    k[8] = k[9] = d.Desequilibrio();
    k[12] = 0;
    k[17] = 0;
    return m;
}

namespace {

// One data line: the label at column 5 and dots up to column 75, then the value.
void LineaDato(const std::string& etiqueta, const std::string& valor) {
    TextoEn(5, " " + etiqueta);
    // Column after the leading space and the label: an 8-letter label gives 14 and 61 dots, and
    // one of 69 letters or more gets none.
    const int desde = static_cast<int>(etiqueta.size()) + 6;
    TextoEn(desde, std::string(static_cast<size_t>(std::max(0, 75 - desde)), '.'));
    IMPRESWI::ImprimeTexto(Recorta(valor) + " ");
    IMPRESWI::SaltaLinea();
}

// A real after the dots keeps its leading zero (".1" would read as 1 after them).
std::string Real(float v) { return CALCULO::RedondeaATexto(v, 3); }

}  // namespace

std::string GENCARGVC(ContextoTrabajo& c) {
    return EjecutaEtapaViga("GENCARGVC", [&]() -> std::string {
        Etapa e = Inicia(c, "Vigas carril. Programa 1");
        DatosViga d = LeeDatosViga(c);
        const RegistroMaterial material = MaterialViga(c, d.Material());
        const ModeloViga m = ConstruyeModelo(d, material.LIMITEELASTICO);

        // A fresh calculation: no girder stored yet.
        d.r.ENTERO2 = static_cast<int16_t>(MENU1::DaLineasPorPagina(c));
        d.r.TEXTOS2[0] = c.generales.ES[3];
        d.r.TEXTOS2[1] = c.generales.ES[1];
        d.r.REALES2[4] = 0;
        d.r.TEXTOS2[2] = " TT ";
        GrabaDatosViga(c, d);

        // VECVC reads these blocks back whole, then rewrites VCBAR1 with one bar per index.
        Graba(c, FicheroTrabajo::VCNUDOS1, 0, m.nudos, "GENCARGVC");
        Graba(c, FicheroTrabajo::VCBAR1, 0, m.barras, "GENCARGVC");
        Graba(c, FicheroTrabajo::VCCARBA1, 0, m.cargas, "GENCARGVC");
        Graba(c, FicheroTrabajo::VCDATOS1, 0, m.celdas, "GENCARGVC");

        IMPRESWI::AbreApartado(kApartado);
        Cabecera(c, 2, false);
        IMPRESWI::SaltaLinea();
        TextoEn(32, " DATOS GENERALES ");
        IMPRESWI::SaltaLinea();
        IMPRESWI::Pequena();
        IMPRESWI::SaltaLinea();
        const std::string& u = e.UnidadFuerza();
        // Converts forces for the listing only; the stored model stays in t.
        const float F = e.FactorFuerza();
        // Read from the model, so it shows the spans analysed after the cap of 8.
        LineaDato("NUMERO TOTAL DE VANOS", Str(VIGCAWIN::V(m.celdas, 1)));
        LineaDato("LUZ DEL TRAMO DE LA VIGA CARRIL (en m.)", Real(d.Luz()));
        LineaDato("FLECHA ADMISIBLE  (1/N del VANO )", Str(d.N()));
        LineaDato("CARGA 1 TRANSMITIDA POR LA VIGA PUENTE (" + u + ")", CALCULO::RedondeaATexto(d.Pmax() * F, 2));
        LineaDato("CARGA 2 TRANSMITIDA POR LA VIGA PUENTE (" + u + ")", CALCULO::RedondeaATexto(d.Pmin() * F, 2));
        LineaDato("SEPARACION DE LAS CARGAS TRANSMITIDAS POR LA VIGA PUENTE (en m.)", Real(d.Distancia()));
        LineaDato("COEFICIENTE DE EMPUJE TRANSVERSAL", Real(d.Empuje()));
        LineaDato("COEFICIENTE DE IMPACTO DEL PUENTE VIGA", Real(d.ImpactoPuente()));
        LineaDato("COEFICIENTE DE IMPACTO DEL PUENTE-GRUA", Real(d.Impacto()));
        LineaDato("MATERIAL", Recorta(material.DESCRIPCION));
        LineaDato("MAXIMOS DESEQUILIBRIOS POR NUDO", Real(d.Desequilibrio()));
        LineaDato("HIPOTESIS DE CARGA", Str(d.Hipotesis()));
        IMPRESWI::SaltaLinea();
        TextoEn(5, " No se comprueban la fatiga ni las tensiones locales de las ruedas sobre el alma (EN 1993-6).");
        IMPRESWI::SaltaLinea();
        // The listing section stays open, since VECVC goes on printing and closes it only when it
        // is the last stage.
        IMPRESWI::CierraImpresora();
        return std::string("VECVC");
    });
}

}  // namespace VIGCAR
}  // namespace motor
