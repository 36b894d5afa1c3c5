/*
 * Measures the steel of a frame by weight and its footings by volume, prints the measurement
 * chapter with its prices and names the next stage. Medicion loads the general data and hands over
 * to MideConDatosGenerales, which first gathers weights in maps by thickness, diameter or series
 * and then prints them through Capitulo, the holder of the page and line counts. G sums net
 * weights section by section; the 6 % of kMerma comes in only where a total is printed, stored or
 * priced. Each normal return passes through QuitaCargasCalculadas. MEDIMET measures nothing and
 * only picks a stage.
 */
#include "engine/listings/MEDIPORW.h"

#include "engine/comun/IMTE_Series.h"
#include "engine/listings/EtapasListados.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/contorno/cubierta.h"
#include "engine/kse/Antiguo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/shell/VentanasMotor.h"
#include "engine/shell/InformeErrores.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <cmath>
#include <map>

namespace motor::MEDIPORW {

namespace {

using namespace LISTADOSPORTICO;
using ServiciosShellListados::TextoNumero;

constexpr double kDensidadAcero = 7850;   // kg/m³
constexpr double kMerma = 1.06;           // cuts, welds and waste on the measured steel
const std::string kSangria(10, ' ');      // every title and label of the chapter

// Columns of the frame's row in the price table.
enum ColumnaPrecio { kExcavacion, kHormigon, kAceroZapatas, kCosteZapatas, kPesoEstructura, kCosteEstructura,
                     kPesoCorreas, kCosteCorreas, kPesoCarril, kCosteCarril };

// Plate kinds of the weight table.
enum ClasePlaca { kPlacaAnclaje = 0, kPlatabanda = 1, kCuchillo = 2, kPresilla = 5 };

// Weights by plate thickness (mm, kept as measured: a thickness outside the
// table is listed under its own value) and lengths by bar diameter (mm).
using PorMedida = std::map<float, double>;

// The chapter's page and line counting and the section head in hand.
struct Capitulo {
    // Starting at 55, above the 50 that Cabecera tests, makes the first section print a page head.
    int pagina = 0, lineas = 55;
    std::string titulo, columnas;

    void CabeceraPaginaMedicion() {
        ++pagina;
        IMPRESWI::SaltaLinea();
        IMPRESWI::Media();
        TextoEn(70, "XVII -" + TextoNumero(pagina));
        IMPRESWI::SaltaLinea();
        IMPRESWI::Pequena();
        TextoEn(4, IMPRESWI::Entorno().tituloProyecto);
        Saltos(2);
        IMPRESWI::Grande();
        TextoEn(12, "MEDICIONES");
    }
    // A section head; a page head first when the page is full.
    void Cabecera(const std::string& t, const std::string& col, int lleno = 50) {
        // Kept so that FinFila and Paso can repeat the same section head when a table runs over
        // the page.
        titulo = t;
        columnas = col;
        if (lineas > lleno) CabeceraPaginaMedicion();
        Saltos(3);
        IMPRESWI::Media();
        IMPRESWI::ImprimeTexto(kSangria + titulo);
        Saltos(2);
        IMPRESWI::Pequena();
        IMPRESWI::ImprimeTexto(kSangria + columnas);
        Saltos(2);
        lineas = 15;
    }
    // The end of a row: the head again after line 56 (`lleno`).
    void FinFila(int lleno = 56) {
        IMPRESWI::SaltaLinea();
        // Cabecera prints the page head only above 50 lines, so `lleno` must not be below 50. With
        // 50, the count reaches 51 here and the head still comes.
        if (++lineas > lleno) Cabecera(titulo, columnas);
    }
    // Blank lines and subtotals: the head again after line 54.
    void Paso() {
        IMPRESWI::SaltaLinea();
        if (++lineas > 54) Cabecera(titulo, columnas);
    }
    void SubtotalPuntos(double v, const IMPRESWI::Mascara& mascara = "#########0") {
        IMPRESWI::ImprimeTexto(kSangria + "   Subtotal .............................");
        IMPRESWI::ImprimeNumero(mascara, static_cast<float>(v));
        Paso();
    }
    void SubtotalColumna(double v) {
        TextoEn(4, kSangria + "Subtotal");
        NumeroEn(46, "#########0", static_cast<float>(v));
        Paso();
    }
};

// A total: the label at column 4, its number at `columna` or, when the label
// reaches past it, one blank after the label (never on a line of its own).
void Total(const std::string& etiqueta, int columna, float valor) {
    TextoEn(4, kSangria + etiqueta);
    // Example: a 52-character label ends past column 45, so its number goes to 4 + 10 + 52 + 1 =
    // 67. A 34-character label would need only 49, so a `columna` of 55 holds.
    NumeroEn(std::max<int>(columna, 4 + static_cast<int>(kSangria.size() + etiqueta.size()) + 1), "#########0", valor);
}

double Suma(const PorMedida& m) {
    double s = 0;
    for (const auto& [k, v] : m) s += v;
    return s;
}

// Rows "#" thickness, weight; returns the subtotal.
double FilasChapas(Capitulo& cap, const PorMedida& pesos) {
    // The map is ordered by its key, so rows come out from the thinnest plate to the thickest.
    double total = 0;
    for (const auto& [espesor, peso] : pesos) {
        if (peso == 0) continue;
        IMPRESWI::ImprimeTexto(kSangria + "#");
        IMPRESWI::ImprimeNumero("###0", espesor);
        NumeroEn(50, "#####0.0", static_cast<float>(peso));
        cap.FinFila();
        // Sums the unrounded weight: the subtotal may differ slightly from the sum of the printed
        // one-decimal rows.
        total += peso;
    }
    cap.Paso();
    return total;
}

// Rows "è" diameter, weight of the bars of that diameter; returns the subtotal.
double FilasRedondos(Capitulo& cap, const PorMedida& longitudes, const IMPRESWI::Mascara& mascara, int lleno) {
    double total = 0;
    for (const auto& [d, L] : longitudes) {
        if (L == 0) continue;
        // The map holds lengths here, not weights; each total length is turned into kg only when
        // its row is printed.
        const double peso = PesoRedondo(d, L);
        IMPRESWI::ImprimeTexto(kSangria + "\xE8");
        IMPRESWI::ImprimeNumero(mascara, d);
        NumeroEn(50, "#####0.0", static_cast<float>(peso));
        cap.FinFila(lleno);
        total += peso;
    }
    cap.Paso();
    return total;
}

// What the building data say about purlins and the runway.
struct Edificio {
    bool modulo = false, carril = false;
    SIMPLIF::TextosNave nave;
    float tamanoCorrea = 0;
    DatosCDatos5 datos5;
    // Tributary length of one frame: half the spacing for a gable frame.
    double Tributaria() const {
        const double t = LeeNumero(nave[2]);
        // Without a 'T' in nave[15], a spacing of 5 m gives 2.5 m; with it, the full 5 m. Purlins
        // and runway beams are both measured over this length.
        return nave[15].find('T') == std::string::npos ? t / 2 : t;
    }
    float PesoMetroCarril() const { return datos5.REALES2[4]; }
};

Edificio LeeEdificio(ContextoTrabajo& c) {
    Edificio e;
    const DatosGenerales& g = c.generales;
    bool conCorreas = false;
    if (g.CC8 == 0 || g.CC8 == 2) {
        float peso = 0;
        SIMPLIF::LeeNAVTIP(c, peso, e.nave);
        DatosCorreas d;
        SIMPLIF::LeeCORREAS(c, d);
        conCorreas = d.PRESIONVIENTOABARLOVENTO != 0 || d.SUCCIONVIENTOABARLOVENTO != 0;
        e.tamanoCorrea = d.TAMANOCORREA;
    }
    // With CC8 at 0 or 2, a nonzero wind value in the purlin data is what makes the frame a
    // module. With other values of CC8 it is always one, and the purlin data are not read: `nave`
    // and `tamanoCorrea` keep their initial state.
    e.modulo = conCorreas || !(g.CC8 == 0 || g.CC8 == 2);
    // The building data read must not change CC6.
    const int16_t cc6 = c.generales.CC6;
    // This call takes the whole context and can overwrite CC6, hence the copy taken before it and
    // put back after it.
    SIMPLIF::LEE_C_DATOS5(c, e.datos5);
    c.generales.CC6 = cc6;
    // Either sign is enough to drop the runway: an "N" in nave[16] or a zero in REALES1[0].
    e.carril = !(Recorta(e.nave[16]) == "N" || e.datos5.REALES1[0] == 0);
    return e;
}

// A thickness or diameter in mm (the tables hold cm).
std::vector<float> EnMilimetros(const std::vector<float>& cm) {
    std::vector<float> r;
    // Rounds to a tenth of a millimetre: 1.25 cm becomes 12.5. The rounding matters because the
    // result is a map key: 1.2 cm must give exactly 12 to share a row with a record that holds 12
    // mm.
    for (float v : cm) r.push_back(std::round(v * 100) / 10);
    return r;
}

// The old plate file PLACAS (anchor plates and anchors by table class) and the
// plates and anchors of the base-plate records that the plate stage writes.
void MidePlacas(ContextoTrabajo& c, const TablasNudos& nudos, const std::vector<RegistroPlacaZapata>& placas,
                PorMedida& chapas, PorMedida& anclajes) {
    // The totals of the old file come by table position, so the converted thicknesses and
    // diameters serve to turn each position into its measure in mm.
    const TablasPlacas tablas = COMUNPOM::DaTablasMedicionPlacas();
    const std::vector<float> espesores = EnMilimetros(tablas.espesores), diametros = EnMilimetros(tablas.diametros);
    std::vector<int32_t> codigos;
    for (size_t n = 0; 3 * n + 2 < nudos.coordenadas.size(); ++n)
        codigos.push_back(static_cast<int32_t>(nudos.coordenadas[3 * n + 2]));
    // The third value of each joint's triple is its support code; the codes go in joint order, so
    // the joint number is the index.
    Antiguo::TotalesPlacas antiguas;
    Antiguo::MidePlacasAnclajes(c, codigos, tablas, antiguas);
    for (size_t i = 0; i < antiguas.pesoPorEspesor.size() && i < espesores.size(); ++i)
        if (antiguas.pesoPorEspesor[i] != 0) chapas[espesores[i]] += antiguas.pesoPorEspesor[i];
    for (size_t i = 0; i < antiguas.longitudAnclajes.size() && i < diametros.size(); ++i)
        if (antiguas.longitudAnclajes[i] != 0) anclajes[diametros[i]] += antiguas.longitudAnclajes[i];

    for (const RegistroPlacaZapata& p : placas) {
        const int nudo = static_cast<int>(p.NUDO);
        // A record counts only if its joint exists and has a nonzero support code. The range test
        // must come first, since NUDO is read from the record and indexes `codigos`.
        if (nudo < 0 || static_cast<size_t>(nudo) >= codigos.size() || codigos[nudo] == 0) continue;
        if (p.BPOPLACA == 0 || p.HPOPLACA == 0 || p.EPOPLACA == 0) continue;
        // Plate B × H × e (mm³) of steel.
        chapas[p.EPOPLACA] += kDensidadAcero * 1e-9 * p.BPOPLACA * p.HPOPLACA * p.EPOPLACA;
        // Number of anchors times the length of one: 4 anchors of 500 mm add 2000 mm to their
        // diameter. The two anchor groups of a record share one entry when their diameters are
        // equal.
        if (p.NRAOPLACA > 0 && p.DIAMOPLACA > 0) anclajes[p.DIAMOPLACA] += p.NRAOPLACA * p.LANCOPLACA;
        if (p.NRTOPLACA > 0 && p.DIAMOTPLACA > 0) anclajes[p.DIAMOTPLACA] += p.NRTOPLACA * p.LANCOTPLACA;
    }
}

}  // namespace

// Takes diameter and length in mm and gives kg; 1e9 turns mm³ into m³. A bar of 20 mm and 1000 mm
// has 314159 mm³, so 2.47 kg.
double PesoRedondo(double d, double L) { return 3.141592654 * d * d / 4 * L * kDensidadAcero / 1e9; }

// Counts purlin lines along consecutive roof bars: the spacings of each bar, plus one line at the
// start of every new slope. `senos` must have at least as many values as `longitudes`. With two 10
// m bars, spacing 1.5 and sines 0.1 and -0.1, each bar gives 7 + 1, so 16; with equal sines the
// second adds only 7, so 15.
int CuentaCorreas(const std::vector<double>& longitudes, const std::vector<double>& senos, float separacion) {
    // Keeps the division below from running with a zero spacing; no purlins are counted then.
    if (separacion == 0) return 0;
    int n = 0;
    double anterior = 0;
    for (size_t j = 0; j < longitudes.size(); ++j) {
        n += static_cast<int>(std::nearbyint(longitudes[j] / separacion));  // halves to the even count
        // A level bar gets a small sine so that it can be a divisor. Two level bars in a row then
        // have ratio 1 and count as one slope.
        const double s = senos[j] == 0 ? 0.001 : senos[j];
        const double r = j == 0 ? 0 : anterior / s;
        // Sines within 2 % of each other are the same slope. A change of sign gives a negative
        // ratio, so the ridge starts a new slope.
        if (j == 0 || r < 0.98 || r > 1.02) ++n;
        anterior = s;
    }
    return n;
}

// Rewrites the bar load file without the loads whose PROCEDENCIA is 2, keeping the order of the
// rest, and then calls GrabaDatos1. Changes to c.generales that must be in place for that call
// have to be made before this one.
void QuitaCargasCalculadas(ContextoTrabajo& c) {
    std::vector<RegistroCargaBarra> cargas;
    // Gives the last index, not a count, hence the `<=` in the loop.
    const int32_t ultima = COMMESUP::Leecarba1(c, cargas);
    std::vector<RegistroCargaBarra> propias;
    for (int32_t i = 0; i <= ultima && i < static_cast<int32_t>(cargas.size()); ++i)
        if (cargas[i].PROCEDENCIA != 2) propias.push_back(cargas[i]);
    // The last index is passed here too: with no loads left it is -1.
    COMMESUP::GrabaCarba1(c, static_cast<int32_t>(propias.size()) - 1, propias);
    COMMESUP::GrabaDatos1(c);
}

namespace {

std::string Medicion(ContextoTrabajo& c) {
    FERRISWIN::LEEDISPBBB(c);
    FERRISWIN::LeePornumBBB(c);
    c.FijaExtensionPortico(c.numeroPortico);
    COMMESUP::LEEDATOS1(c);
    return MideConDatosGenerales(c);
}

}  // namespace

// Needs the frame number, the extension and the general data already in the context; Medicion sets
// them up in that order. Everything is measured before the listing's first section is printed,
// because a section appears only if its total or its flag says so.
std::string MideConDatosGenerales(ContextoTrabajo& c) {
    const bool precios = c.generales.CXZ == 2;
    // Letter 16 of the options set to 'N' skips the chapter but not the removal of calculated
    // loads. In price mode (CXZ at 2) the option is ignored, since the table has to be filled.
    if (!precios && OpcionesListado{c.generales.ES[3]}.EsLetra(16, 'N')) {
        FERRISWIN::MuestraTituloProgreso(c, 0, "PROGRAMA 16. MEDICIONES.");
        QuitaCargasCalculadas(c);
        return std::string("PANDEO");
    }
    AbreListado(c, "PROGRAMA 16. MEDICIONES.");
    DatosGenerales& g = c.generales;
    const int f = c.numeroPortico;
    TablaPrecios tabla{};
    if (precios) SIMPLIF::LeePRECIOS(c, tabla);
    // First index the column, second the frame. The range test also acts outside price mode,
    // because the structure's weight is stored in every full run: a frame number beyond the table
    // ends the stage with an error.
    auto precio = [&](ColumnaPrecio k) -> float& {
        if (f < 0 || f >= kFilasPrecios) throw ErrorMotor("MEDIPORM", CodigoError::FueraDeRango, 0, f);
        return tabla[k][f];
    };
    COMMESUP::TextosZapata zapata;
    COMMESUP::LeeZapata(c, zapata);
    // p[0] to p[2] price excavation, concrete and footing steel; p[3] to p[5] price the structure,
    // the purlins and the runway beams per kg.
    std::array<double, 6> p{};  // prices 10 to 15 of the footing data
    for (int i = 0; i < 6; ++i) p[i] = LeeNumero(zapata[9 + i]);
    const std::vector<RegistroPlacaZapata> placas = COMMESUP::LeeDatosPlacaZapata(c);
    TablasNudos nudos;
    // Both tables get their full size before the joints are read: three values and one spring
    // entry per joint.
    nudos.coordenadas.assign(3 * static_cast<size_t>(g.Nudos()), 0);
    nudos.muelles.assign(static_cast<size_t>(g.Nudos()), {});
    FERRISWIN::Leenudos1(c, nudos);
    const Edificio ed = LeeEdificio(c);
    const int barras = g.Barras();

    // Steel gathered by kind.
    PorMedida anclajesPlaca, anclajes, pasadores;
    MidePlacas(c, nudos, placas, anclajesPlaca, anclajes);
    std::array<PorMedida, 6> chapas;
    std::map<int, std::array<double, 26>> pesoBarras;  // base series -> weight by size
    std::array<bool, 3> refuerzo{};
    bool presillas = false;
    std::vector<RegistroBarra> registros(static_cast<size_t>(barras));
    for (int b = 0; b < barras; ++b) {
        COMMESUP::Leebarra(c, static_cast<int16_t>(b), registros[b]);
        const RegistroBarra& r = registros[b];
        // The test for 1 or 2 also guards the index, as `refuerzo` has three places and place 0
        // stays unused.
        if (r.LPLATABI != 0 && r.TIREFI >= 1 && r.TIREFI <= 2) refuerzo[r.TIREFI] = true;
        if (r.LPLATABD != 0 && r.TIREFD >= 1 && r.TIREFD <= 2) refuerzo[r.TIREFD] = true;
        presillas = presillas || r.LARGOPRESILLA > 0;
    }
    for (int b = 0; b < barras; ++b) {
        RegistroBarra& r = registros[b];
        // Reinforcement plates: four pieces of type 1, one of type 2 (two on the compound TIPO 14 to 16).
        if (refuerzo[1] || refuerzo[2]) {
            auto placa = [&](int16_t tipo, int16_t L, int16_t A, int16_t e) {
                if (L == 0 || (tipo != 1 && tipo != 2)) return;
                const int piezas = tipo == 1 ? 4 : (r.TIPO >= 14 && r.TIPO <= 16 ? 2 : 1);
                // 0.785 × 1e-5 is the weight of steel in kg/mm³, and the 0.5 takes half of the e ×
                // A × L block for each piece. For 10 × 100 × 1000 mm a piece is 3.925 kg: 15.7 kg
                // for type 1, 3.925 for type 2.
                chapas[tipo][e] += piezas * 1e-5 * 0.785 * (static_cast<double>(e) * A * L * 0.5);
            };
            placa(r.TIREFI, r.LPLATABI, r.APLATABI, r.EPLATABI);
            placa(r.TIREFD, r.LPLATABD, r.APLATABD, r.EPLATABD);
        }
        // Battens along a built-up bar: one per station on series 19 and 20, else two.
        if (presillas && r.SEPPERF != 0) {
            // A zero or negative spacing cannot be divided by, so the bar's battens are left out
            // with a warning and the measurement goes on.
            if (r.SEPPRES <= 0) {
                MENU1::MuestraAviso("Barra " + std::to_string(b) +
                                    ": separación de presillas nula; sus presillas no se miden.");
            } else {
                const double w = 0.785 * (static_cast<double>(r.ESPESORPRESILLA) * r.ALTOPRESILLA * r.LARGOPRESILLA) / 100000;
                // LONGITUD is in m and SEPPRES in mm: 6 m at 500 mm gives 12 spaces and 13
                // stations, so 26 battens where they are doubled. The cast drops a last incomplete
                // space.
                int m = static_cast<int>(1000 * r.LONGITUD / r.SEPPRES) + 1;
                if (r.TIPO != 19 && r.TIPO != 20) m *= 2;
                chapas[kPresilla][r.ESPESORPRESILLA] += w * m;
            }
        }
        // From here on only the profile's own weight is measured; a bar with ANULA set adds none.
        if (r.ANULA != 0) continue;
        // TAMANO indexes the 26 weights of a series, so a value outside 0 to 25 stops the stage;
        // the error carries the bar number.
        if (r.TAMANO < 0 || r.TAMANO > 25) throw ErrorMotor("MEDIPORM", CodigoError::FueraDeRango, 0, b);
        CaracteristicasPerfil cp;
        DatosSeriePerfil ds;
        // FORTAPOM gets a copy, so whatever it does to the record cannot reach `registros`, whose
        // lengths and sines the purlin count reads later.
        RegistroBarra copia = r;
        IMTE::FORTAPOM(c, DatosFuego{}, copia, cp, ds);
        // A compound series is added to its base series when it has one, so both share the rows of
        // the base in the bar table.
        const int serie = ds.Compuesta == -1 && ds.SerieBase > 0 ? ds.SerieBase : r.TIPO;
        // Area in cm² × 0.785 gives kg per metre: 28.5 cm² over 6 m is 134.2 kg.
        pesoBarras[serie][r.TAMANO] += cp.Area[r.TAMANO] * 0.785 * r.LONGITUD;
    }

    // Purlins over the roof outline and the runway beams.
    double P = 0, R = 0;
    if (ed.modulo && !c.espacial) {
        int cuantas = 0;
        std::vector<int16_t> lista;
        cubierta::DETERMINACUBIERTA(c, cuantas, lista, barras, g.Nudos(), nudos.coordenadas, 1);
        std::vector<double> longitudes, senos;
        // The outline list is read from index 1 to `cuantas`, and its entries are bar numbers.
        for (int j = 1; j <= cuantas; ++j) {
            longitudes.push_back(registros[lista[j]].LONGITUD);
            senos.push_back(registros[lista[j]].SENO);
        }
        const int n = CuentaCorreas(longitudes, senos, static_cast<float>(LeeNumero(ed.nave[1])));
        const int serie = static_cast<int>(LeeNumero(ed.nave[0]));
        double q = 0;
        if (serie > 0) {
            CaracteristicasPerfil cp;
            DatosSeriePerfil ds;
            IMTE::LEE_TABLAF(c, serie, cp, ds);
            const int t = static_cast<int>(ed.tamanoCorrea);
            // A size outside the table leaves the weight per metre at 0, so P is 0 and the purlin
            // section is not printed.
            if (t >= 0 && t < kTamanosSerie) q = cp.Area[t] * 0.785;
        }
        // Length per purlin × kg/m × number of purlins: 2.5 m × 10 kg/m × 16 = 400 kg.
        P = ed.Tributaria() * q * n;
    }
    // The factor 2 counts two runway beams per frame.
    if (ed.carril && ed.PesoMetroCarril() != 0) R = ed.Tributaria() * 2 * ed.PesoMetroCarril();

    // The chapter.
    Capitulo cap;
    double G = 0;
    IMPRESWI::MarcaTitulo();
    const std::string chapa = "CHAPA                                 PESO (kg.)";
    const std::string redondo = "REDONDO                               PESO (kg.)";
    if (Suma(anclajesPlaca) != 0) {
        cap.Cabecera("PLACAS DE ANCLAJE", chapa);
        const double s = FilasChapas(cap, anclajesPlaca);
        cap.SubtotalPuntos(s);
        G += s;
        cap.Cabecera("ANCLAJES", redondo);
        const double a = FilasRedondos(cap, anclajes, "###0", 56);
        cap.SubtotalPuntos(a);
        G += a;
    }
    if (Suma(pasadores) != 0) {
        cap.Cabecera("PASADORES", redondo);
        const double s = FilasRedondos(cap, pasadores, "####", 50);
        cap.SubtotalColumna(s);
        G += s;
    }
    // The bars open a new page; the page count goes on from the plate sections.
    cap.lineas = 55;
    cap.Cabecera("BARRAS", "TIPO             DIMENSION               PESO (kg.)");
    double subtotal = 0;
    for (const auto& [serie, pesos] : pesoBarras) {
        CaracteristicasPerfil cp;
        DatosSeriePerfil ds;
        IMTE::LEE_TABLAF(c, serie, cp, ds);
        for (int t = 0; t < 25; ++t) {
            if (pesos[t] == 0) continue;
            IMPRESWI::ImprimeTexto(kSangria + Recorta(ds.Descripcion));
            TextoEn(30, Recorta(cp.Denominacion[t]));
            NumeroEn(50, "#####0.0", static_cast<float>(pesos[t]));
            cap.FinFila();
            subtotal += pesos[t];
        }
    }
    cap.Paso();
    cap.SubtotalColumna(subtotal);
    G += subtotal;
    if (Suma(chapas[kPresilla]) != 0) {
        cap.Cabecera("PRESILLAS DE BARRAS ", chapa);
        const double s = FilasChapas(cap, chapas[kPresilla]);
        cap.SubtotalColumna(s);
        G += s;
    }
    for (int tipo : {kPlatabanda, kCuchillo}) {
        if (!refuerzo[tipo]) continue;
        cap.Cabecera(tipo == kPlatabanda ? "PLATABANDAS DE REFUERZO" : "CUCHILLOS DE REFUERZO", chapa);
        const double s = FilasChapas(cap, chapas[tipo]);
        cap.SubtotalColumna(s);
        G += s;
    }
    // An intermediate total for the structure alone, printed only when the frame has a module or a
    // runway; the closing total further down covers the rest.
    if (ed.carril || ed.modulo) {
        cap.Paso();
        Total("Peso total de la estructura ( +6%)", 55, static_cast<float>(G * kMerma));
        IMPRESWI::ImprimeTexto(" kg.");
        cap.Paso();
    }
    // Must be taken before P and R are added to G, as purlins and runway have their own columns
    // and prices. A net weight of 1000 kg is stored as 1060.
    precio(kPesoEstructura) = static_cast<float>(G * kMerma);
    // A nonzero P also means that the series number was positive and the size within the table,
    // which the name lookup below relies on.
    if (ed.modulo && P != 0) {
        cap.Cabecera("CORREAS", "TIPO   DIMENSION                         PESO (kg.)");
        CaracteristicasPerfil cp;
        DatosSeriePerfil ds;
        IMTE::LEE_TABLAF(c, static_cast<int>(LeeNumero(ed.nave[0])), cp, ds);
        IMPRESWI::ImprimeTexto(kSangria);
        TextoEn(18, Recorta(cp.Denominacion[static_cast<int>(ed.tamanoCorrea)]));
        NumeroEn(50, "#####0.0", static_cast<float>(P));
        cap.FinFila();
        G += P;
        cap.SubtotalPuntos(P);
        precio(kPesoCorreas) = static_cast<float>(P * kMerma);
    }
    if (ed.carril && ed.PesoMetroCarril() != 0) {
        Saltos(3);
        IMPRESWI::Media();
        IMPRESWI::ImprimeTexto(kSangria + "VIGAS-CARRIL");
        Saltos(2);
        IMPRESWI::Pequena();
        IMPRESWI::ImprimeTexto(kSangria + "TIPO   DIMENSION                         PESO (kg.)");
        Saltos(2);
        cap.lineas += 6;
        IMPRESWI::ImprimeTexto(kSangria + TextoNumero(ed.datos5.REALES2[3]));
        TextoEn(18, ed.datos5.TEXTOS2[2]);
        cap.FinFila();
        cap.Paso();
        cap.Paso();
        cap.SubtotalPuntos(R, "#########0.0");
        precio(kPesoCarril) = static_cast<float>(R * kMerma);
        G += R;
    }
    if (ed.modulo) {
        Saltos(2);
        // The literal is split after \xA2 because the "d" that follows is a hexadecimal digit and
        // would be taken into the escape.
        Total("Peso total del M\xA2" "dulo de Nave (+6%)", 45, static_cast<float>(G * kMerma));
    } else {
        IMPRESWI::SaltaLinea();
        Total("Peso total de la estructura ( +6%)", 55, static_cast<float>(G * kMerma));
    }
    IMPRESWI::ImprimeTexto(" kg.");
    IMPRESWI::SaltaLinea();
    // The weights in the table already include the 6 %, so the cost is only weight times price.
    precio(kCosteEstructura) = static_cast<float>(precio(kPesoEstructura) * p[3]);
    precio(kCosteCorreas) = static_cast<float>(precio(kPesoCorreas) * p[4]);
    precio(kCosteCarril) = static_cast<float>(precio(kPesoCarril) * p[5]);
    const double C = static_cast<double>(precio(kCosteEstructura)) + precio(kCosteCorreas) + precio(kCosteCarril);
    Saltos(2);
    if (ed.modulo) {
        Total("Precio Estructura Met\xA0lica del Modulo de Nave", 55, static_cast<float>(C));
    } else {
        Total("Precio Estructura Met\xA0lica", 55, static_cast<float>(p[3] * G * kMerma));
    }
    IMPRESWI::ImprimeTexto(" Euros.");
    IMPRESWI::SaltaLinea();
    IMPRESWI::Pagina(false);

    // Footings.
    bool zapatas = false;
    // One record with both plan sides and a depth is enough to open the footing part.
    for (const RegistroPlacaZapata& z : placas) zapatas = zapatas || (z.LZX != 0 && z.LZY != 0 && z.HZ != 0);
    if (zapatas) {
        // Cleared first because the footing columns are summed with += and, in price mode, the
        // table read from file may already hold values for this frame.
        for (ColumnaPrecio k : {kExcavacion, kHormigon, kAceroZapatas, kCosteZapatas}) precio(k) = 0;
        cap.CabeceraPaginaMedicion();
        Saltos(2);
        IMPRESWI::Media();
        // The page head is already printed; a count below 50 keeps the first footing's Cabecera
        // from printing another.
        cap.lineas = 14;
        double total = 0;
        for (size_t i = 0; i < placas.size(); ++i) {
            const RegistroPlacaZapata& z = placas[i];
            const int nudo = static_cast<int>(z.NUDO);
            const bool apoyo = nudo >= 0 && 3 * static_cast<size_t>(nudo) + 2 < nudos.coordenadas.size() &&
                               nudos.coordenadas[3 * nudo + 2] != 0;
            if (!apoyo || z.LZX == 0) continue;
            const double a = z.LZX, b = z.LZY, h = z.HZ, e = z.HTIERRA;
            // Excavation includes the soil over the footing, concrete does not: a 2 × 2 m footing
            // with h = 0.6 and e = 0.4 gives 4 m³ and 2.4 m³.
            const double V1 = b * a * (h + e), V2 = b * a * h;
            // Steel areas times the side they are multiplied by, in m³, then to kg with 20 %
            // added. With both sides 2 m and the four areas at 0.001 m², 1.2 × 7850 × 0.008 =
            // 75.36 kg.
            const double S = 1.2 * kDensidadAcero * (a * z.AIE + a * z.ASSE + b * z.AYIE + b * z.AYSE);
            const double T = V1 * p[0] + V2 * p[1] + S * p[2];
            // The number is the record's position plus one, not the joint number, so a skipped
            // record leaves a gap in the numbering.
            cap.Cabecera("ZAPATA :" + TextoNumero(static_cast<int>(i + 1)),
                         "                      MEDICION             PRECIO");
            const std::pair<const char*, std::pair<double, double>> filas[] = {
                {"EXCAVACION", {V1, V1 * p[0]}}, {"HORMIGON", {V2, V2 * p[1]}}, {"ACERO", {S, S * p[2]}}};
            for (const auto& [nombre, v] : filas) {
                IMPRESWI::ImprimeTexto(kSangria + nombre);
                NumeroEn(30, "###0.00", static_cast<float>(v.first));
                NumeroEn(50, "#######0", static_cast<float>(v.second));
                IMPRESWI::SaltaLinea();
            }
            IMPRESWI::SaltaLinea();
            cap.lineas += 8;
            IMPRESWI::ImprimeTexto(kSangria + "   Subtotal .......................................");
            IMPRESWI::ImprimeNumero("#########0", static_cast<float>(T));
            IMPRESWI::SaltaLinea();
            total += T;
            precio(kExcavacion) += static_cast<float>(V1);
            precio(kHormigon) += static_cast<float>(V2);
            precio(kAceroZapatas) += static_cast<float>(S);
            precio(kCosteZapatas) = static_cast<float>(total);
        }
        Saltos(2);
        IMPRESWI::ImprimeTexto(kSangria + "   Total zapatas ...............................................");
        IMPRESWI::ImprimeNumero("#########0", static_cast<float>(total));
        IMPRESWI::SaltaLinea();
        Saltos(2);
        if (ed.modulo) {
            // Decimals are cut, not rounded: 1808.9 is printed as 1808.
            Total("Coste total del m\xA2" "dulo de nave incluidas las zapatas", 45,
                  static_cast<float>(std::trunc(total + C)));
        } else {
            TextoEn(4, kSangria + "Coste total de la estructura incluidas las zapatas");
            IMPRESWI::SaltaLinea();
            NumeroEn(45, "#########0", static_cast<float>(std::trunc(total + C)));
        }
        IMPRESWI::ImprimeTexto(" Euros.");
        IMPRESWI::Pagina(false);
    }

    IMPRESWI::CierraImpresora();
    // Outside price mode the table served only for the figures of this listing and is not written.
    // Setting CXZ to 1 ends price mode, and it is done before QuitaCargasCalculadas calls
    // GrabaDatos1.
    if (precios) {
        SIMPLIF::GrabaPRECIOS(c, tabla);
        g.CXZ = 1;
    }
    if (Recorta(g.RES[2]) == "FINALOPTIMIZADO") {
        // The mark is changed before the general data are handed to GrabaDatos1. A later run that
        // finds the new text no longer matches and goes on to "PANDEO".
        g.RES[2] = "YAOPTIMIZADO";
        QuitaCargasCalculadas(c);
        return std::string("VALOPTIM");
    }
    QuitaCargasCalculadas(c);
    return std::string("PANDEO");
}

// Prepares the print environment and opens the output for appending. The environment is set before
// the printer is opened, and the page heads take the project title from it.
void AbreListado(ContextoTrabajo& c, const std::string& tituloProgreso) {
    IMPRESWI::EntornoListado entorno;
    entorno.carpetaPrograma = c.carpetaPrograma;
    entorno.extensionPortico = c.extension;
    entorno.marcasTitulo = FERRISWIN::Disposicion().ListadosSinCabecera;
    entorno.tituloProyecto = MENU1::DaTituloProyecto(c);
    IMPRESWI::FijaEntorno(entorno);
    // The progress title reads the general data again: those in hand stay.
    const DatosGenerales enMano = c.generales;
    FERRISWIN::MuestraTituloProgreso(c, 0, tituloProgreso);
    c.generales = enMano;
    int16_t impresora = 0;
    IMPRESWI::AbreImpresora(FERRISWIN::Disposicion().DISP, "a", impresora);
}

std::string MEDIPORM(ContextoTrabajo& c) { return EjecutaEtapa("MEDIPORM", [&] { return Medicion(c); }); }

}  // namespace motor::MEDIPORW

namespace motor::MEDIMET2 {

// Loads the same data as the measurement stage but prints no listing: letter 13 of the options at
// 'S' leads to "ESQSUP", anything else to "MENU".
std::string MEDIMET(ContextoTrabajo& c) {
    return LISTADOSPORTICO::EjecutaEtapa("MEDIMET", [&] {
        FERRISWIN::LEEDISPBBB(c);
        FERRISWIN::LeePornumBBB(c);
        c.FijaExtensionPortico(c.numeroPortico);
        COMMESUP::LEEDATOS1(c);
        FERRISWIN::MuestraTituloProgreso(c, 0, "PROGRAMA 15");
        return std::string(LISTADOSPORTICO::OpcionesListado{c.generales.ES[3]}.EsLetra(13, 'S') ? "ESQSUP" : "MENU");
    });
}

}  // namespace motor::MEDIMET2
