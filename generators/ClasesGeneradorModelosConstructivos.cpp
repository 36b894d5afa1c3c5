/*
 * Turns a few dimensions and a set of surface loads into a frame ready to calculate: nodes first,
 * then the bars between them, then loads, combinations and deflection limits. GeneraEstructura is
 * the way in: it runs the model's Comprueba and, when that returns no message, its Genera, which
 * divides by spans and tangents without testing them again. Span and slope are read live from the
 * climatic record shared by the models, so a default written there by one model shows in the
 * others. Surface loads become loads per metre of bar through the spacing s in metres.
 */
#include "generators/ClasesGeneradorModelosConstructivos.h"

#include "generators/CargasNormaCTE.h"
#include "model/Estructura.h"
#include "model/norma/CombinacionesCTE.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Degrees times this give radians; dividing radians by it gives degrees back, as AnguloVertice
// does.
constexpr double kGrado = M_PI / 180;

// The number is taken after the node has been added, so it is the node's zero-based position: the
// first node of an empty structure gets 0. Coordinates are in metres.
TNudo* Nudo(TTodaLaEstructura& e, double x, double y, int coaccion) {
    TNudo* n = e.AnadeNudo();
    n->NUMERO = e.TotalNudos() - 1;
    n->X = x;
    n->Y = y;
    n->TIPOCOACCION = coaccion;
    return n;
}

// Numbered like the nodes, from 0 in order of creation. Class 2 is just the starting value; the
// truss replaces it bar by bar.
TBarra* Barra(TTodaLaEstructura& e, TNudo* a, TNudo* b) {
    TBarra* barra = e.AnadeBarra();
    barra->NudoI = a;
    barra->NudoJ = b;
    barra->NUMERO = e.TotalBarras() - 1;
    barra->CLASE = 2;
    return barra;
}

// Selects the axis and the angle of a load together, so that the two cannot be mixed up at a call.
enum class Direccion { Gravedad, Viento };

// A uniform load on the whole bar (tipo 0) or on [distancia, distancia + lap]
// (tipo 2): gravity downwards in global axes, wind in the bar's own axes.
TCargaBarra* Carga(TTodaLaEstructura& e, TBarra* b, int hipotesis, double q, Direccion d, float distancia = -1,
                   float lap = 0) {
    // The sign of distancia chooses the kind of load: the default −1 loads the whole bar, while 0
    // is a real position and gives a strip starting at node I. Edge strips at the start of a bar
    // therefore pass 0 explicitly.
    TCargaBarra* c = e.AnadeCargaBarra();
    c->Barra = b;
    c->HIPOTESIS = hipotesis;
    c->TIPO = distancia < 0 ? 0 : 2;
    c->EJE = d == Direccion::Gravedad ? 0 : 1;
    c->AsignaAngulo(d == Direccion::Gravedad ? 90 : 0);
    c->INTENSIDAD = static_cast<float>(q);
    if (distancia >= 0) {
        c->DISTANCIA = distancia;
        c->LAP = lap;
    }
    return c;
}

// The deflection limits of a mid node: total (permanent divisor) then active; a divisor of 0 adds none.
void Flechas(TTodaLaEstructura& e, const TDatosGeneralesGenerador& g, double L, TNudo* nudo, TNudo* menor,
             TNudo* mayor, TBarra* barra) {
    // Each divisor is paired with its criterion, and the order of the rows is the order in which
    // the limits are added.
    const struct {
        int divisor, criterio;
    } limites[] = {{g.FlechaPermanente, 2}, {g.FlechaActiva, 1}};
    for (const auto& l : limites) {
        if (l.divisor <= 0) continue;
        // The limit is cut down to whole millimetres: a 10 m span with divisor 300 gives 33.3,
        // stored as 33. A span in mm smaller than the divisor would give 0, which the next line
        // drops instead of demanding no movement at all.
        const int mm = static_cast<int>(1000 * L / l.divisor);
        if (mm == 0) continue;
        TTipoFlecha f;
        f.Nudo = nudo;
        f.NudoMenor = menor;
        f.NudoMayor = mayor;
        f.Barra = barra;
        f.DIRECCION = 2;
        f.CONTRAFLECHA = 0;
        f.DESPLAZAMIENTO = static_cast<float>(mm);
        f.CRITERIO = l.criterio;
        e.AnadeFlechaNudoLibre(&f);
    }
}

// Shared wording of the "must be greater than 0" messages; campo has to match the label on the
// form, since that is how the user finds the field.
std::string Mayor(const char* campo) { return std::string("El valor de \"") + campo + "\" debe ser mayor que 0."; }

// The first of the fields, in the form's order, that is not above 0; empty when all are.
std::string PrimeroNoPositivo(std::initializer_list<std::pair<double, const char*>> campos) {
    // Written as a negated comparison so that a NaN is rejected too, which a plain test for valor
    // <= 0 would let through.
    for (const auto& [valor, campo] : campos)
        if (!(valor > 0)) return Mayor(campo);
    return {};
}

// A rafter or a purlin: span, a slope of 0 up to 90°, its section and spacing.
std::string CompruebaPiezaInclinada(double luz, double angulo, double canto, double ancho, double separacion,
                                    const char* campoSeparacion) {
    // A slope of 0 is accepted because a flat piece can still be built, but 90 is not: the height
    // L·tan α of the rafter would have no finite value. The section and spacing are looked at
    // last, so a wrong span or angle is reported first.
    if (!(luz > 0)) return Mayor("Luz (m.)");
    if (!(angulo >= 0 && angulo < 90)) return "El valor de \"Angulo (° Sex.)\" debe estar entre 0 y 90.";
    return PrimeroNoPositivo({{canto, "h (mm.)"}, {ancho, "b (mm.)"}, {separacion, campoSeparacion}});
}

}  // namespace

// Fills rows 1 to 13 with common values and then corrects the ones that differ, so the corrections
// must stay after the loop. Wind rows keep duration 4 and category 12. Row 0 and the rows above 13
// are left as they were, which is why the callers reset Datos beforehand.
void TDatosGeneralesGenerador::AsignaCargasPorDefecto() {
    static const char* const descripciones[] = {
        "Permanente",        "Mantenimiento",     "Nieve",             "Viento Presión F",  "Viento Presión G",
        "Viento Presión H",  "Viento Presión I",  "Viento Presión J",  "Viento Succión F",  "Viento Succión G",
        "Viento Succión H",  "Viento Succión I",  "Viento Succión J"};
    NumeroCargas = 13;
    for (int i = 1; i <= 13; ++i) {
        Descripciones[i] = descripciones[i - 1];
        Intensidades[i] = 0;
        Duraciones[i] = 4;
        Categorias[i] = 12;
    }
    Intensidades[fPermanente] = 0.08f;
    Duraciones[fPermanente] = 1;
    Categorias[fPermanente] = 1;
    Categorias[fMantenimiento] = 14;
    // The altitude is not consulted here. A caller working at 1000 m or more has to change this
    // category to 10 for the combinations to use the higher snow factor.
    Categorias[fNieve] = 11;
}

// Not cached: a change to the shared record alters the next check and the next build of this
// model.
float TClaseBasicaModelosConstructivos::Luz() const { return acciones_.LUZTRANSVERSAL; }
float TClaseBasicaModelosConstructivos::Angulo() const { return acciones_.PENDIENTEFALDON; }

// The check comes before the first write, so a refused model leaves the structure untouched. R is
// not part of the check.
bool TClaseBasicaModelosConstructivos::GeneraEstructura(TTodaLaEstructura& e, const TCargasModelo& R) {
    if (!Comprueba().empty()) return false;
    Genera(e, R);
    return true;
}

// Section in mm. The buckling values come straight from Datos, so they apply alike to each bar
// given to this method; the truss and the purlin set their bars themselves instead.
void TClaseBasicaModelosConstructivos::AsignaPieza(TBarra& b, double canto, double ancho) const {
    b.CANTO = canto;
    b.ANCHO = ancho;
    b.PEX = Datos.PandeoPlano;
    b.PEY = Datos.PandeoTransversal;
    b.VUELCO = Datos.LongitudVuelco;
}

// These are span divisors kept on the bar, a separate limit from the one in millimetres that
// Flechas places on a mid node.
void TClaseBasicaModelosConstructivos::AsignaFlechas(TBarra& b) const {
    b.PFLECHATOTAL = Datos.FlechaPermanente;
    b.PFLECHAVARIABLE = Datos.FlechaActiva;
}

// An empty name leaves the structure's present description in place.
void TClaseBasicaModelosConstructivos::AsignaGenerales(TTodaLaEstructura& e, const std::string& nombre) const {
    if (!nombre.empty()) e.AsignaDescripcion("Generador modelos constructivos. " + nombre);
    e.NUMERODETABLADEMATERIALGENERAL = acciones_.CodigoMaterial;
    e.CLASEDESERVICIO = acciones_.ClaseServicio;
}

// The roof's five cases (permanent, maintenance, snow, wind pressure, wind
// suction) by their categories, combined by the one rule (DB SE 4.2.2):
// maintenance alone, the two winds never together, snow above 1000 m
// accompanying with ψ0 0.7 and below with 0.5.
void TClaseBasicaModelosConstructivos::AsignaCombinacionesCubierta(TTodaLaEstructura& e) const {
    // Load cases 1 to 5 share their numbers with the first five rows, and the category is looked
    // up by that number. Case 5, the suction, thus takes the category of row 5, a pressure row;
    // the default rows give both 12.
    std::vector<norma::CasoCombinable> casos;
    for (int h = fPermanente; h <= fPresionF + 1; ++h) casos.push_back({h, Datos.Categorias[h]});
    const std::vector<norma::Combinacion> k = norma::CombinacionesELU(casos, true);
    auto& c = e.Combinaciones.Tabla;
    // The table is cleared before it is sized and filled, because a combination lists just the
    // cases it contains: a case left out keeps the coefficient that Inicializa set. The table
    // counts combinations from 1 while k counts from 0, hence the i + 1 below.
    c.Inicializa();
    c.AsignaNumeroCombinaciones(static_cast<int>(k.size()));
    for (size_t i = 0; i < k.size(); ++i)
        for (const norma::FactorCaso& f : k[i]) c.Coeficiente(static_cast<int>(i) + 1, f.numero) = f.factor;
}

// In metres. With a ridge at 5 m and a transverse span of 12 m, min(10, 12)/10 gives a strip of 1
// m.
float TClaseBasicaModelosConstructivos::BordePresion() const {
    return std::min(2 * acciones_.ALTURACUMBRERA, acciones_.LUZTRANSVERSAL) / 10;
}
// Same rule with the longitudinal length as the other bound, so the suction strip can differ in
// width from the pressure strip.
float TClaseBasicaModelosConstructivos::BordeSuccion() const {
    return std::min(2 * acciones_.ALTURACUMBRERA, acciones_.LUZLONGITUDINAL) / 10;
}

// ------------------------------------------------------------------ floor

void TForjado::AsignaValoresPorDefecto() {
    // The whole of Datos is replaced first, which drops any roof rows and buckling values set
    // before; the two floor rows are then written over the blank data. The span is not touched, so
    // it stays at whatever the shared record holds.
    Datos = TDatosGeneralesGenerador{};
    Separacion = 500;
    Canto = 150;
    Ancho = 60;
    Datos.NumeroCargas = 2;
    Datos.Descripciones[1] = "Permanente más tabiquería";
    Datos.Intensidades[1] = 0.27f;
    Datos.Duraciones[1] = 1;
    Datos.Categorias[1] = 1;
    Datos.Descripciones[2] = "Sobrecarga de uso";
    Datos.Intensidades[2] = 0.2f;
    Datos.Duraciones[2] = 3;
    Datos.Categorias[2] = 2;
}

// No angle is checked because the joist is horizontal whatever slope the shared record has.
std::string TForjado::Comprueba() const {
    return PrimeroNoPositivo({{Luz(), "Luz (m.)"}, {Canto, "h (mm.)"}, {Ancho, "b (mm.)"}, {Separacion, "s (mm.)"}});
}

// A single horizontal bar with both loads along its full length. At the default spacing of 500 mm,
// surface loads of 0.27 and 0.2 t/m² become 0.135 and 0.1 t/m.
void TForjado::Genera(TTodaLaEstructura& e, const TCargasModelo& R) {
    AsignaGenerales(e, "Forjado");
    const double L = Luz(), s = Separacion / 1000.0;
    TNudo* n0 = Nudo(e, 0, 0, 110);
    TBarra* b = Barra(e, n0, Nudo(e, L, 0, 10));
    AsignaPieza(*b, Canto, Ancho);
    AsignaFlechas(*b);
    Carga(e, b, 1, s * R[1], Direccion::Gravedad);
    Carga(e, b, 2, s * R[2], Direccion::Gravedad);
    auto& c = e.Combinaciones.Tabla;
    // Permanent load alone, then permanent plus use: with 0.135 and 0.1 t/m they give 0.182 and
    // 0.332 t/m. Coefficient (1, 2) is not written and the table is not cleared here, so this
    // counts on the empty structure that GeneraEstructura asks for.
    c.AsignaNumeroCombinaciones(2);
    c.Coeficiente(1, 1) = 1.35f;
    c.Coeficiente(2, 1) = 1.35f;
    c.Coeficiente(2, 2) = 1.5f;
}

// ------------------------------------------------------------------ rafter

void TParecillo::AsignaValoresPorDefecto() {
    Datos = TDatosGeneralesGenerador{};
    Separacion = 1000;
    Canto = 150;
    Ancho = 60;
    // Set after the reset of Datos, which would otherwise put it back to 0.
    Datos.PandeoPlano = 1.0f;
    Datos.AsignaCargasPorDefecto();
}

std::string TParecillo::Comprueba() const {
    return CompruebaPiezaInclinada(Luz(), Angulo(), Canto, Ancho, Separacion, "s(mm.)");
}

// The bar runs downhill, from the high end at x = 0 to the low end at x = L. Distances along it
// are thus measured from the top, and the edge strip at the low end has to start at the bar's
// length less its width.
void TParecillo::Genera(TTodaLaEstructura& e, const TCargasModelo& R) {
    AsignaGenerales(e, "Parecillo");
    const double L = Luz(), s = Separacion / 1000.0;
    TNudo* n0 = Nudo(e, 0, L * std::tan(Angulo() * kGrado), 110);
    TBarra* b = Barra(e, n0, Nudo(e, L, 0, 110));
    AsignaPieza(*b, Canto, Ancho);
    AsignaFlechas(*b);
    for (int h = 1; h <= 3; ++h) Carga(e, b, h, s * R[h], Direccion::Gravedad);
    // The length is measured along the slope, not in plan: a 4 m span at 30° gives 4.62 m.
    const float largo = static_cast<float>(b->Longitud()), ep = BordePresion(), es = BordeSuccion();
    Carga(e, b, 4, s * R[fPresionH], Direccion::Viento);
    // Zone H already covers the whole bar, so the strip adds just the difference to reach G: with
    // H 0.03, G 0.07 and s 1, the strip carries 0.03 + 0.04 = 0.07 t/m. Differences up to 0.001
    // t/m add no load. The suction below is built in the same way.
    if (std::fabs((R[fPresionG] - R[fPresionH]) * s) > 0.001)
        Carga(e, b, 4, (R[fPresionG] - R[fPresionH]) * s, Direccion::Viento, largo - ep, ep);
    Carga(e, b, 5, s * R[fSuccionH], Direccion::Viento);
    if (std::fabs((R[fSuccionG] - R[fSuccionH]) * s) > 0.001)
        Carga(e, b, 5, (R[fSuccionG] - R[fSuccionH]) * s, Direccion::Viento, largo - es, es);
    AsignaCombinacionesCubierta(e);
}

// ------------------------------------------------------------------ duo-pitch beam

void TVigaADosAguas::AsignaValoresPorDefecto() {
    // Sets no span or slope; the shared values are used as they stand.
    Datos = TDatosGeneralesGenerador{};
    CantoMenor = 600;
    CantoMayor = 1200;
    Ancho = 200;
    Separacion = 1000;
    Datos.CodigoMaterial = 24;
    Datos.AsignaCargasPorDefecto();
}

std::string TVigaADosAguas::Comprueba() const {
    if (!(Luz() > 0)) return Mayor("Luz  (m.)");
    if (!(CantoMenor > 0)) return Mayor("Canto menor  (mm.)");
    // Equal depths pass and give a beam of constant depth with a vertex angle of 0.
    if (!(CantoMayor >= CantoMenor)) return "El \"Canto mayor  (mm.)\" no puede ser menor que el \"Canto menor  (mm.)\".";
    return PrimeroNoPositivo({{Ancho, "Ancho  (mm.)"}, {Separacion, "Separación  (mm.)"}});
}

// Depths in mm are brought to metres to match the span. With 600 and 1200 mm over 12 m it is
// atan(0.6/6) = 5.71°. The angle comes from the depths, not from the roof slope in the shared
// record.
double TVigaADosAguas::AnguloVertice() const {
    return std::atan(((CantoMayor - CantoMenor) / 1000.0) / (Luz() / 2.0)) / kGrado;
}

void TVigaADosAguas::Genera(TTodaLaEstructura& e, const TCargasModelo& R) {
    AsignaGenerales(e, "Viga a dos aguas");
    const double L = Luz(), s = Separacion / 1000.0, h1 = CantoMenor, h2 = CantoMayor, b = Ancho;
    // Nodes lie at half the depth, in metres, which puts the straight bottom edge at y = 0: depths
    // of 600 and 1200 mm give heights of 0.3 and 0.6 m.
    TNudo* n0 = Nudo(e, 0, h1 / 2000, 110);
    TNudo* vertice = Nudo(e, L / 2, h2 / 2000, 0);
    TNudo* n2 = Nudo(e, L, h1 / 2000, 10);
    // Depth in mm at h2/2 to either side of the apex, by linear interpolation from the support.
    // For 600 and 1200 mm over 12 m it is 600 + 600·10800/12000 = 1140 mm.
    const double hx = h1 + (h2 - h1) * (1000 * L - h2) / (1000 * L);
    TBarra* barras[2] = {Barra(e, n0, vertice), Barra(e, vertice, n2)};
    for (TBarra* x : barras) {
        AsignaPieza(*x, h1, b);
        x->TIPOCANTOMADERA = 1;
        x->CANTOMENORMADERA = static_cast<float>(x->NudoI == vertice ? h2 : h1);
        x->CANTOMAYORMADERA = static_cast<float>(x->NudoJ == vertice ? h2 : h1);
        x->BORDETRACCIONADOMADERA = 2;
        x->TIPOVERTICEMADERA = 1;
        // Cut down to hundredths of a degree, never rounded up.
        x->ANGULOVERTICEMADERA = static_cast<float>(std::floor(AnguloVertice() * 100) / 100);
        x->NUDOVERTICEMADERA = vertice->NUMERO;
        // Volume of the apex zone, h2 wide, made of two trapezoids with depths hx and h2; 1e-9
        // turns mm³ into m³. With b = 200, h2 = 1200 and hx = 1140 it is 0.281 m³. Both bars
        // receive the full volume, not half each.
        x->VOLUMENVERTICEMADERA = static_cast<float>(0.5 * b * h2 * (h2 + hx) * 1e-9);
        x->CLASECURVATURAMADERA = 1;
    }
    for (TBarra* x : barras) {
        Carga(e, x, 1, s * R[1], Direccion::Gravedad);
        Carga(e, x, 2, s * R[2], Direccion::Gravedad);
        if (R[fNieve] != 0) Carga(e, x, 3, s * R[3], Direccion::Gravedad);
    }
    const float ep = BordePresion();
    if (R[fPresionH] != 0) Carga(e, barras[0], 4, s * R[fPresionH], Direccion::Viento);
    if (std::fabs((R[fPresionG] - R[fPresionH]) * s) > 0.001)
        Carga(e, barras[0], 4, (R[fPresionG] - R[fPresionH]) * s, Direccion::Viento, 0, ep);
    if (R[fPresionI] != 0) Carga(e, barras[1], 4, s * R[fPresionI], Direccion::Viento);
    if (std::fabs((R[fPresionJ] - R[fPresionI]) * s) > 0.001)
        Carga(e, barras[1], 4, (R[fPresionJ] - R[fPresionI]) * s, Direccion::Viento, 0, ep);
    // Both slopes take the same suction row, with no edge strip.
    Carga(e, barras[0], 5, s * R[fSuccionI], Direccion::Viento);
    if (R[fSuccionI] != 0) Carga(e, barras[1], 5, s * R[fSuccionI], Direccion::Viento);
    AsignaCombinacionesCubierta(e);
    // The apex is measured against the two supports over the full span L, not over the half span
    // of a bar.
    Flechas(e, Datos, L, vertice, n0, n2, barras[0]);
}

// ------------------------------------------------------------------ curved beam

void TVigaCurva::AsignaValoresPorDefecto() {
    Datos = TDatosGeneralesGenerador{};
    // Writes into the shared record, so creating this model changes the span and slope seen by the
    // others. It must come before LuzRecta below, which is 0.35 of the span: 4.2 m of 12.
    acciones_.LUZTRANSVERSAL = 12;
    acciones_.PENDIENTEFALDON = 10;
    Canto = 800;
    Ancho = 200;
    Separacion = 1000;
    LuzRecta = 0.35f * Luz();
    EspesorLamina = 30;
    Datos.CodigoMaterial = 24;
    Datos.AsignaCargasPorDefecto();
}

// In metres, and finite just because Comprueba demands a slope above 0. With the defaults it is (6
// − 4.2)/sin 10° = 10.37 m.
double TVigaCurva::Radio() const { return (Luz() / 2.0 - LuzRecta) / std::sin(Angulo() * kGrado); }

std::string TVigaCurva::Comprueba() const {
    if (!(Luz() > 0)) return Mayor("Luz  (m.)");
    // The arc turns from +α to −α: without a slope there is no arc to build.
    if (!(Angulo() > 0 && Angulo() < 90)) return "El valor de \"Angulo faldón  (° Sex.)\" debe estar entre 0 y 90.";
    // A straight part of half the span would leave a radius of 0. A straight part of 0 is allowed
    // and makes the whole beam an arc.
    if (!(LuzRecta >= 0 && LuzRecta < Luz() / 2))
        return "El valor de \"Luz  T. Recto(m.)\" debe ser menor que la mitad de la luz.";
    return PrimeroNoPositivo({{Canto, "Canto  (mm.)"},
                              {Ancho, "Ancho  (mm.)"},
                              {Separacion, "Separación  (mm.)"},
                              {EspesorLamina, "Esp. Lamina (mm.)"}});
}

// Straight ends at the slope α up to Lr, then the arc of radius
// R = (L/2 − Lr)/sin α centred at (L/2, Lr·tan α − R·cos α).
void TVigaCurva::Genera(TTodaLaEstructura& e, const TCargasModelo& R) {
    AsignaGenerales(e, "Viga Curva");
    const double L = Luz(), a = Angulo(), s = Separacion / 1000.0, r = Radio();
    // This centre makes the arc meet the straight ends at x = Lr and y = Lr·tan α without a kink.
    // With the defaults cy is about −9.47 m and the apex lies about 0.90 m above the supports.
    const double cx = L / 2, cy = LuzRecta * std::tan(a * kGrado) - r * std::cos(a * kGrado);
    const double h = Canto / 1000.0, b = Ancho / 1000.0;
    std::vector<TNudo*> nudos{Nudo(e, 0, 0, 110)};
    std::vector<int> lado{1};
    // Five arc nodes from left to right, at angles measured from the vertical through the centre.
    // Bar i starts at node i, so lado[i] also gives the side of bar i; the apex counts as side 2
    // because the bar starting there descends to the right.
    for (double theta : {a, a / 2, 0.0, -a / 2, -a}) {
        const double phi = (theta + 90) * kGrado;
        nudos.push_back(Nudo(e, cx + r * std::cos(phi), cy + r * std::sin(phi), 0));
        lado.push_back(theta > 0 ? 1 : 2);
    }
    nudos.push_back(Nudo(e, L, 0, 10));
    lado.push_back(2);
    // Node 0 is the support and nodes 1 to 5 the arc, so index 3 is theta = 0, the apex. Changing
    // the number of arc nodes means changing this index and that of the apex bar below.
    TNudo* vertice = nudos[3];
    std::vector<TBarra*> barras;
    for (size_t i = 0; i + 1 < nudos.size(); ++i) {
        TBarra* x = Barra(e, nudos[i], nudos[i + 1]);
        AsignaPieza(*x, Canto, Ancho);
        barras.push_back(x);
    }
    TBarra* apice = barras[3];
    // Volume of the curved part in m³: the angle 2α in radians times the section and the radius at
    // mid-depth, taking r as the inner face. The defaults give about 0.349·0.16·10.77 = 0.60 m³.
    const double V0 = a * (2 * M_PI / 180) * h * b * (r + h / 2);
    apice->TIPOVERTICEMADERA = 2;
    apice->RADIOINTERIORMADERA = static_cast<float>(std::floor(1000 * r));
    apice->ESPESORLAMINAMADERA = EspesorLamina;
    apice->ANGULOVERTICEMADERA = static_cast<float>(a);
    apice->NUDOVERTICEMADERA = vertice->NUMERO;
    apice->CLASECURVATURAMADERA = 1;
    // Capped at two thirds of the straight ends, the curved part and b·h² together. With the
    // defaults the cap is about 1.40 m³, so V0 stands.
    apice->VOLUMENVERTICEMADERA =
        static_cast<float>(std::min(V0, (2.0 / 3) * (2 * LuzRecta * b * h / std::cos(a * kGrado) + V0 + b * h * h)));
    for (size_t i = 0; i < barras.size(); ++i) {
        TBarra* x = barras[i];
        Carga(e, x, 1, s * R[1], Direccion::Gravedad);
        Carga(e, x, 2, s * R[2], Direccion::Gravedad);
        if (R[fNieve] != 0) Carga(e, x, 3, s * R[3], Direccion::Gravedad);
        if (lado[i] == 1 && R[fPresionH] != 0) Carga(e, x, 4, s * R[fPresionH], Direccion::Viento);
        if (lado[i] == 2 && std::fabs(s * R[fPresionI]) > 0.001) Carga(e, x, 4, s * R[fPresionI], Direccion::Viento);
        Carga(e, x, 5, s * R[fSuccionI], Direccion::Viento);
    }
    AsignaCombinacionesCubierta(e);
    Flechas(e, Datos, L, vertice, nudos.front(), nudos.back(), apice);
}

// ------------------------------------------------------------------ Spanish truss

void TCerchaEspanola::AsignaValoresPorDefecto() {
    Datos = TDatosGeneralesGenerador{};
    acciones_.LUZTRANSVERSAL = 9;
    acciones_.PENDIENTEFALDON = 30;
    CantoTirante = CantoPar = CantoPendolon = CantoTornapunta = 200;
    AnchoTirante = AnchoPar = AnchoPendolon = AnchoTornapunta = 150;
    Separacion = 1000;
    // The 30 and the 4.5 repeat the slope and half the span set above and must change with them. H
    // is 2.60 m, which puts the two inner heights at about 0.42 and 1.51 m.
    const double H = std::tan(30 * kGrado) * 4.5;
    AlturaNudoPendolon = static_cast<float>(0.16 * H);
    AlturaNudoPar = static_cast<float>(0.58 * H);
    LongitudArriostramiento = 1.0f;
}

std::string TCerchaEspanola::Comprueba() const {
    if (!(Luz() > 0)) return Mayor("Luz (m.)");
    if (!(Angulo() > 0 && Angulo() < 90)) return "El valor de \"Angulo faldón  (° Sex.)\" debe estar entre 0 y 90.";
    // Ridge height in metres, worked out after the span and angle have passed because the limits
    // of both inner heights depend on it. At 0 or at H a rafter node would fall on a support or on
    // the ridge.
    const double H = std::tan(Angulo() * kGrado) * Luz() / 2;
    if (!(AlturaNudoPendolon > 0 && AlturaNudoPendolon < H))
        return "El valor de \"h1 (m.)\" debe estar entre 0 y la altura de la cumbrera.";
    if (!(AlturaNudoPar > 0 && AlturaNudoPar < H))
        return "El valor de \"h2 (m.)\" debe estar entre 0 y la altura de la cumbrera.";
    const struct {
        float v;
        const char* campo;
    } medidas[] = {{AnchoTirante, "Ancho  (mm.)"}, {CantoTirante, "Canto  (mm.)"},  {AnchoPar, "Ancho  (mm.)"},
                   {CantoPar, "Canto  (mm.)"},     {AnchoPendolon, "Ancho  (mm.)"}, {CantoPendolon, "Canto  (mm.)"},
                   {AnchoTornapunta, "Ancho  (mm.)"}, {CantoTornapunta, "Canto  (mm.)"},
                   {Separacion, "Separación (mm.)"}, {LongitudArriostramiento, "Long. Arriostramiento t.  (m.)"}};
    // Runs in parallel with medidas: entry i names the piece that measure i belongs to, so the two
    // lists must keep the same order and length. An empty entry adds no piece to the message.
    static const char* const piezas[] = {"del tirante", "del tirante", "del par", "del par", "del pendolón",
                                         "del pendolón", "de la tornapunta", "de la tornapunta", "", ""};
    for (size_t i = 0; i < std::size(medidas); ++i)
        if (!(medidas[i].v > 0)) {
            std::string m = std::string("El valor de \"") + medidas[i].campo + "\"";
            if (*piezas[i]) m += std::string(" ") + piezas[i];
            return m + " debe ser mayor que 0.";
        }
    return {};
}

void TCerchaEspanola::Genera(TTodaLaEstructura& e, const TCargasModelo& R) {
    AsignaGenerales(e, "Cercha Española");
    const double L = Luz(), a = Angulo() * kGrado, s = Separacion / 1000.0, H = std::tan(a) * L / 2;
    const double h1 = AlturaNudoPendolon, h2 = AlturaNudoPar;
    // Nodes 0 and 4 are the supports, 2 the ridge, 1 and 3 the rafter nodes, 5 the strut joint on
    // the king post and 6 the middle of the tie. A rafter node is placed at h2/tan α so that it
    // lies on the slope: 2.61 m from the support with the defaults.
    TNudo* n[7] = {Nudo(e, 0, 0, 110),      Nudo(e, h2 / std::tan(a), h2, 0), Nudo(e, L / 2, H, 0),
                   Nudo(e, L - h2 / std::tan(a), h2, 0), Nudo(e, L, 0, 10), Nudo(e, L / 2, h1, 0),
                   Nudo(e, L / 2, 0, 0)};
    enum Pieza { Par, Tirante, Tornapunta, Pendolon, PendolonInferior };
    // The order of the rows is used later: bars and rows share an index, row 0 takes the edge
    // strip and row 2 is the bar named in the deflection limits. New rows belong at the end.
    const struct {
        int i, j, clase, grupo, articulacion;
        Pieza pieza;
        int lado;  // loads: 0 none
    } tabla[] = {
        {0, 1, 4, 1, 0, Par, 1},        {1, 2, 4, 1, 2, Par, 1},          {2, 3, 4, 1, 1, Par, 2},
        {3, 4, 4, 1, 0, Par, 2},        {0, 6, 5, 2, 1, Tirante, 0},      {4, 6, 5, 2, 1, Tirante, 0},
        {1, 5, 3, 3, 3, Tornapunta, 0}, {3, 5, 3, 3, 3, Tornapunta, 0},   {2, 5, 3, 0, 0, Pendolon, 0},
        {5, 6, 2, 0, 3, PendolonInferior, 0},
    };
    std::vector<TBarra*> barras;
    for (const auto& t : tabla) {
        TBarra* x = Barra(e, n[t.i], n[t.j]);
        x->CLASE = t.clase;
        x->GRUPO = t.grupo;
        x->ARTICULACION = t.articulacion;
        // Starting values; the switch replaces PEY for the rafters and the tie.
        x->PEX = 1.0;
        x->PEY = 1.0;
        switch (t.pieza) {
        case Par:
            x->ANCHO = AnchoPar;
            x->CANTO = CantoPar;
            // Bracing length as a fraction of the bar's own length, cut down to hundredths: 1 m
            // over the lower rafter bar of 3.01 m gives 0.33.
            x->PEY = std::floor(100 * LongitudArriostramiento / x->Longitud()) / 100;
            AsignaFlechas(*x);
            break;
        case Tirante:
            x->ANCHO = AnchoTirante;
            x->CANTO = CantoTirante;
            // Each tie bar is half the span long, so a factor of 2 takes the length back to the
            // full span.
            x->PEY = 2.0;
            break;
        case Tornapunta:
            x->ANCHO = AnchoTornapunta;
            x->CANTO = CantoTornapunta;
            break;
        case Pendolon:
            x->ANCHO = AnchoPendolon;
            x->CANTO = CantoPendolon;
            break;
        case PendolonInferior:
            // The king post's foot joined to the tie by a steel member of the library's tables.
            x->TIPO = 18;
            x->TAMANO = 10;
            x->Material.CODIGO = 6;
            break;
        }
        barras.push_back(x);
    }
    const float ep = BordePresion();
    for (size_t k = 0; k < barras.size(); ++k) {
        const int lado = tabla[k].lado;
        // Just the four rafter bars carry load; the tie, struts and king post receive theirs
        // through the nodes.
        if (!lado) continue;
        TBarra* x = barras[k];
        Carga(e, x, 1, s * R[1], Direccion::Gravedad);
        Carga(e, x, 2, s * R[2], Direccion::Gravedad);
        if (R[fNieve] != 0) Carga(e, x, 3, s * R[3], Direccion::Gravedad);
        const float viento = lado == 1 ? R[fPresionH] : R[fPresionI];
        if (viento != 0) Carga(e, x, 4, s * viento, Direccion::Viento);
        // Bar 0 starts at the left support, so a strip from distance 0 lies at the edge of the
        // roof on the side that takes zone H.
        if (k == 0 && std::fabs((R[fPresionG] - R[fPresionH]) * s) > 0.001)
            Carga(e, x, 4, (R[fPresionG] - R[fPresionH]) * s, Direccion::Viento, 0, ep);
        Carga(e, x, 5, s * R[fSuccionI], Direccion::Viento);
    }
    AsignaCombinacionesCubierta(e);
    Flechas(e, Datos, L, n[2], n[0], n[4], barras[2]);
}

// ------------------------------------------------------------------ purlin

void TCorrea::AsignaValoresPorDefecto() {
    Datos = TDatosGeneralesGenerador{};
    // Slope and span go into the shared record, as with the curved beam and the truss.
    acciones_.PENDIENTEFALDON = 20;
    acciones_.LUZTRANSVERSAL = 5;
    Separacion = 1000;
    Canto = 250;
    Ancho = 100;
    Posicion = 0;
    Tirantillas = 0;
    Datos.AsignaCargasPorDefecto();
}

std::string TCorrea::Comprueba() const {
    return CompruebaPiezaInclinada(Luz(), Angulo(), Canto, Ancho, Separacion, "Separación (mm.)");
}

// In space: gravity along −Y, wind normal to the roof split into −Y and −Z.
void TCorrea::Genera(TTodaLaEstructura& e, const TCargasModelo& R) {
    AsignaGenerales(e, "Correa");
    // Needed because the wind has a component along Z, out of the plane used by the other models.
    e.ESTRUCTURAESPACIAL = true;
    const double L = Luz(), a = Angulo() * kGrado, s = Separacion / 1000.0;
    TNudo* n0 = Nudo(e, 0, 0, 111100);
    TNudo* n1 = Nudo(e, L, 0, 111100);
    TBarra* b = Barra(e, n0, n1);
    b->CANTO = Canto;
    b->ANCHO = Ancho;
    // In position 0 the section is turned by the slope to stand normal to the roof; otherwise it
    // stays upright. The loads below do not depend on this choice.
    b->BETA = Posicion == 0 ? -Angulo() : 0;
    b->VUELCO = Datos.LongitudVuelco;
    AsignaFlechas(*b);
    // Gives a load by its two components instead of by intensity and angle, which is why Carga is
    // not used here.
    auto componentes = [&](int h, double cy, double cz) {
        TCargaBarra* c = e.AnadeCargaBarra();
        c->Barra = b;
        c->HIPOTESIS = h;
        c->CY = cy;
        c->CZ = cz;
    };
    for (int h = 1; h <= 3; ++h) componentes(h, -s * R[h], 0);
    // At 20° with s = 1 and 0.05 t/m², the components are −0.047 and −0.017 t/m. A negative
    // surface load turns both signs round, so suction lifts the purlin.
    componentes(4, -std::cos(a) * s * R[fPresionH], -std::sin(a) * s * R[fPresionH]);
    componentes(5, -std::cos(a) * s * R[fSuccionI], -std::sin(a) * s * R[fSuccionI]);
    AsignaCombinacionesCubierta(e);
}
