// Load drawing of the viewer: the bar and node loads of one load case, as
// plane figures on the projected bar or spatial figures from model points.
// Each figure leaves its outline in the stored load for picking.
#include <charconv>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "model/Geometria.h"
#include "viewer/RizivOZU.h"

namespace {

// The angle comes before the distance here, the reverse of PuntoPolar, and is in degrees, as the
// theta + 90 of the callers shows.
TPunto Polar(const TPunto& p, float a, double d) { return PuntoPolar(p, d, a); }

TPunto Coordenadas(const TNudo& n) { return TPunto::Con(n.X, n.Y, n.Z); }

TPunto Por(const TPunto& p, double f) { return TPunto::Con(p.X * f, p.Y * f, p.Z * f); }

TPunto Suma(const TPunto& a, const TPunto& b) { return TPunto::Con(a.X + b.X, a.Y + b.Y, a.Z + b.Z); }

// PuntoEnDireccion(A, B, d) for many d along one A–B: its direction and
// length, the same single-precision values, worked out once.
struct EnDireccion {
    EnDireccion(const TPunto& a, const TPunto& b)
        : A(a), dx(static_cast<float>(b.X - a.X)), dy(static_cast<float>(b.Y - a.Y)),
          dz(static_cast<float>(b.Z - a.Z)), L(std::sqrt(dx * dx + dy * dy + dz * dz))
    {
    }
    TPunto operator()(double d) const
    {
        // Coincident points give L = 0: A is returned whatever d is, rather than dividing by zero.
        if (L == 0.0f) return A;
        // x and y as one pair (the same bits, one division for both).
        const ParReales xy = ParReales{A.X, A.Y} + d * ParReales{dx, dy} / static_cast<double>(L);
        // d is a distance, not a fraction, and is not limited to L. From A (0, 0, 0) towards B (3,
        // 4, 0), L is 5 and d = 2.5 gives (1.5, 2, 0).
        return TPunto::Con(xy[0], xy[1], A.Z + d * dz / L);
    }
    TPunto A;
    float dx, dy, dz, L;
};

// Fills elements 1 to 4, going round the outline, and leaves element 0 alone. The callers here
// pass tipo 0 with points of the drawing plane and 1 or 2 with model points, so Tipo tells which
// coordinates Vertices holds.
void Vertices(TCuadrilatero& c, int tipo, const TPunto& a, const TPunto& b, const TPunto& d, const TPunto& e)
{
    c.Tipo = static_cast<std::uint8_t>(tipo);
    c.Vertices[1] = a;
    c.Vertices[2] = b;
    c.Vertices[3] = d;
    c.Vertices[4] = e;
}

}  // namespace

std::string TRizivOZU::Unidad(Magnitud m) const
{
    // Any SistemaUnidades other than 1 is treated as 0.
    const TUnidades u(SistemaUnidades == 1 ? 1 : 0);
    return m == Magnitud::Repartida ? u.UnidadRepartida() : m == Magnitud::Momento ? u.UnidadMomento() : u.UnidadFuerza;
}

std::string TRizivOZU::TextoCarga(const char* prefijo, float v, Magnitud m) const
{
    char b[64];
    // Callers pass the value unconverted; DaValorCarga is applied here, once. to_chars writes no
    // terminator, so the text ends at r.ptr.
    const auto r = std::to_chars(b, b + sizeof b, static_cast<double>(DaValorCarga(v)), std::chars_format::fixed, 3);
    return prefijo + std::string(b, r.ptr) + " " + Unidad(m);
}

// ---------------------------------------------------------------- scales

// Each kind of load to its own scale: the largest of the kind, over every
// load case of the structure (so that stepping through the cases keeps the
// scale), stands AlturaCargas pixels off its bar, times the load factor.
TRizivOZU::EscalasCargas TRizivOZU::EscalasDeCargas() const
{
    // Without a current map one is built from the zoom limits and the client area, so the scales
    // do not depend on mapa being set.
    const TMapaPantalla m = mapa ? *mapa : TMapaPantalla(DaLimitesZoom(), DaRectanguloCliente());
    double x = 0, y0 = 0, y1 = 0;
    m.APunto(0, 0, x, y0);
    m.APunto(0, AlturaCargas, x, y1);
    double H = std::fabs(y1 - y0);  // drawing units of AlturaCargas pixels
    // Written as !(H > 0) so that NaN is caught too. H leaves here positive and finite, as the
    // scales and the arrow spacing need.
    if (!(H > 0) || !std::isfinite(H)) H = 1;
    const bool espacial = estructura->ESTRUCTURAESPACIAL;
    double repartida = 0, fuerza = 0, momento = 0;
    for (const auto& L : estructura->CargasBarras) {
        double& mayor = L->TIPO == 1 ? fuerza : L->TIPO == 5 ? momento : repartida;
        double v = std::fabs(L->INTENSIDAD);
        // A spatial load is measured by the length of its vector: a moment by its own components,
        // the other types by their global ones.
        if (espacial) v = L->TIPO == 5 ? TPunto::Con(L->CX, L->CY, L->CZ).Modulo() : L->ComponentesGlobales().Modulo();
        mayor = std::max(mayor, v);
    }
    for (const auto& L : estructura->CargasNudos) {
        fuerza = std::max(fuerza, espacial ? TPunto::Con(L->CX, L->CY, L->CZ).Modulo() : std::hypot(L->CX, L->CY));
        momento = std::max(momento, espacial ? TPunto::Con(L->MOMENTOX, L->MOMENTOY, L->MOMENTOZ).Modulo()
                                             : std::fabs(L->MOMENTOZ));
    }
    // With H = 40 and a largest distributed load of 20 the scale is 2, so a load of 5 stands 10
    // off its bar before the load factor. A kind with no loads gets 1 instead of a division by
    // zero.
    const auto escala = [](double altura, double mayor) { return mayor > 0 && std::isfinite(mayor) ? altura / mayor : 1.0; };
    // A moment is an arc: its radius is half the height (a plane arc's
    // radius is F·M, a spatial one's 0.5·F·M).
    return {escala(H, repartida), escala(H, fuerza), escala(espacial ? H : 0.5 * H, momento), H};
}

// ---------------------------------------------------------------- bar loads

void TRizivOZU::DCargas(int h, float factor)
{
    TTodaLaEstructura& E = *estructura;
    // The figure methods read their scales from this member, so it must be set before the first
    // figure and stay until the last.
    escalasCargas = EscalasDeCargas();
    // Stacking offset per bar: stretch loads of one bar drawn side by side.
    std::vector<float> desplazamiento(E.Barras.size(), 0.0f);
    // A load's bar by its place in the list (-1 none). Loads mostly come in
    // their bars' order: the bar of the last load and the one after it are
    // tried first, and a map is built only when neither is the bar.
    std::unordered_map<const TBarra*, int> posiciones;
    // One past the bar found last. For loads on bars 0, 0 and 1 it goes 0, 1, 1, 2: the second
    // load matches siguiente - 1 and the third matches siguiente, so no map is built.
    std::size_t siguiente = 0;
    const auto indice = [&](const TBarra* b) {
        if (siguiente < E.Barras.size() && E.Barras[siguiente].get() == b) return static_cast<int>(siguiente++);
        if (siguiente > 0 && E.Barras[siguiente - 1].get() == b) return static_cast<int>(siguiente - 1);
        if (posiciones.empty())
            for (std::size_t i = 0; i < E.Barras.size(); ++i) posiciones[E.Barras[i].get()] = static_cast<int>(i);
        const auto p = posiciones.find(b);
        if (p == posiciones.end()) return -1;
        // Moving the cursor to the bar found lets the loads that follow in order be matched again
        // without a lookup.
        siguiente = static_cast<std::size_t>(p->second) + 1;
        return p->second;
    };
    const bool espacial = E.ESTRUCTURAESPACIAL;
    const TTandaLineas lote(*this);
    for (const auto& L : E.CargasBarras) {
        // Cleared before any of the skips below, so a load that is not drawn this time cannot be
        // picked through an outline from an earlier drawing.
        L->Contorno.Dibujado = 0;
        if (L->HIPOTESIS != h) continue;  // before any copy: a view shows one case of many
        TCargaBarra C;
        // Percentages, lengths and components are changed on this copy; the stored load only
        // receives its outline. Working on the stored one would convert its percentages again at
        // each redraw.
        C.Copia(*L);
        TBarra* B = C.Barra;
        if (!B || !B->NudoI || !B->NudoJ) continue;
        const float longitud = static_cast<float>(B->Longitud());
        // Percentages become lengths along the bar: 25 on a bar of length 6 gives 6 * 25 * 0.01 =
        // 1.5.
        if (C.PORCENTAJEDISTANCIA) C.DISTANCIA = longitud * C.DISTANCIA * 0.01f;
        if (C.PORCENTAJELAP) C.LAP = longitud * C.LAP * 0.01f;
        if (!B->NudoI->Activo || !B->NudoJ->Activo) continue;
        float r;
        if (espacial) {
            // The view's filter comes before the modulus, so a load whose components are all
            // masked has r = 0 and is skipped below.
            C.FiltraComponentes(PuntoDeVista);
            r = C.Modulo();
        } else {
            r = C.INTENSIDAD;
        }
        if (B->ANULA != 0 || r == 0) continue;
        TPunto A1 = Proy(*B->NudoI), A2 = Proy(*B->NudoJ);
        const int k = indice(B);
        const float o = k >= 0 ? desplazamiento[static_cast<std::size_t>(k)] : 0.0f;
        // The bar's angle on the screen: a spatial figure needs it only to stack.
        const float theta = !espacial || (C.TIPO != 1 && o != 0) ? AnguloVector(A1, A2) : 0.0f;
        // The figures turn their arrows by theta - delta. With EJE 0 that is 90 - ANGULO, whatever
        // the bar's slope: theta = 30 and ANGULO = 0 give delta = -60 and 90. With another EJE it
        // is theta - ANGULO, so the arrows turn with the bar.
        const float delta = espacial ? 0.0f : C.EJE != 0 ? C.ANGULO : theta - 90 + C.ANGULO;
        // Both ends move by the same offset across the bar, so its angle and drawn length stay as
        // they were. Point loads are left on the bar itself.
        if (C.TIPO != 1 && o != 0) {
            A1 = Polar(A1, theta + 90, o);
            A2 = Polar(A2, theta + 90, o);
        }
        L->Contorno.Dibujado = 1;
        if (C.LAP == 0 && (C.TIPO == 3 || C.TIPO == 4)) C.LAP = DistanciaEntrePuntos(A1, A2);
        const bool textos = LeeMostrarTextosCargasBarras();
        TCuadrilatero& contorno = L->Contorno;
        if (espacial) {
            const TPunto N1 = Coordenadas(*B->NudoI), N2 = Coordenadas(*B->NudoJ);
            const TPunto S = PuntoEnDireccion(N1, N2, C.DISTANCIA), Fin = PuntoEnDireccion(N1, N2, C.DISTANCIA + C.LAP);
            // The view mask only decides whether the load shows; the moment keeps its masked components.
            if (C.TIPO != 5) {
                const TPunto G = L->ComponentesGlobales();
                C.CX = G.X, C.CY = G.Y, C.CZ = G.Z;
            }
            switch (C.TIPO) {
            case 0: Uniforme_Triangular(N1, N2, &C, contorno, textos); break;
            case 1:
                // S is the tip and the tail lies against the force: a load of (0, 0, -10) with
                // factor 1 and scale 2 puts the tail 20 above S in Z.
                Puntual(S, Suma(S, Por(TPunto::Con(C.CX, C.CY, C.CZ), -factor * escalasCargas.fuerza)), &C, contorno,
                        textos);
                break;
            case 2: case 3: case 4: Uniforme_Triangular(S, Fin, &C, contorno, textos); break;
            case 5: Momento(S, &C, contorno, textos); break;
            default: break;
            }
        } else {
            const int hc = C.HIPOTESIS;
            switch (C.TIPO) {
            // Type 0 covers the whole bar, so its own distance and length are ignored in favour of
            // the drawn length.
            case 0: Uniforme(A1, r, delta, 0, DistanciaEntrePuntos(A1, A2), hc, theta, contorno, textos); break;
            case 1: Puntual(A1, r, delta, C.DISTANCIA, C.LAP, hc, theta, contorno, textos); break;
            case 2: Uniforme(A1, r, delta, C.DISTANCIA, C.LAP, hc, theta, contorno, textos); break;
            case 3: TriangularI(A1, r, delta, C.DISTANCIA, C.LAP, hc, theta, contorno, textos); break;
            case 4: TriangularD(A1, r, delta, C.DISTANCIA, C.LAP, hc, theta, contorno, textos); break;
            case 5: Momento(A1, r, delta, C.DISTANCIA, C.LAP, hc, theta, contorno, textos); break;
            default: break;
            }
        }
        // The next stretch load starts where this one ends: with factor 1 and scale 2, loads of 5
        // and 3 leave offsets of 10 and then 16. In a plane structure r keeps its sign, so a
        // negative load moves the offset the other way. Moments are shifted by the offset but add
        // nothing to it.
        if (C.TIPO != 1 && C.TIPO != 5 && k >= 0)
            desplazamiento[static_cast<std::size_t>(k)] = o + factor * static_cast<float>(escalasCargas.repartida) * r;
    }
    escalasCargas = {};
}

// ---------------------------------------------------------------- plane figures

void TRizivOZU::Uniforme(TPunto O, float q, float d, float s, float l, int h, float theta, TCuadrilatero& c, bool textos)
{
    const float F = FactorDibujoCarga(escalasCargas.repartida);
    const int k = TransformaColorHipotesis(h);
    const TPunto P0 = Polar(O, theta, s);
    Rectangulo(P0, theta, l, F * q, Color(k), d, c);
    // Arrows a tenth of the kind's full height apart, whatever the value.
    // A negative stretch still gets one step (and then no arrow).
    const float paso0 = 0.1f * FactorDibujoCarga(escalasCargas.altura);
    // The step always comes out below paso0: l = 5 and paso0 = 1 give n = 7 and a step of about
    // 0.71. Dividing l by a whole number keeps the arrows evenly spread over the stretch.
    const int n = std::max(1, static_cast<int>(std::floor(l / paso0 + 2)));
    const float paso = l / static_cast<float>(n);
    if (paso > 0)
        for (float t = paso; t < l; t += paso) Flecha(Polar(P0, theta, t), theta - d, F * q, Color(k));
    // The text sits over the middle of the stretch, just beyond the arrows; a negative q takes it
    // to the other side along with them.
    if (textos) Texto(Polar(Polar(P0, theta, l / 2), theta + 90, F * q + 0.2), TextoCarga("", q, Magnitud::Repartida), Color(k, 2), 0);
}

void TRizivOZU::Triangular(bool creciente, TPunto O, float q, float d, float s, float l, int h, float theta,
                           TCuadrilatero& c, bool textos)
{
    // Shared by both triangular types; creciente only chooses the outline and the direction in
    // which the arrows grow.
    const float F = FactorDibujoCarga(escalasCargas.repartida);
    const int k = TransformaColorHipotesis(h);
    const TPunto P0 = Polar(O, theta, s);
    if (creciente) TrianguloI(P0, theta, l, F * q, Color(k), d, c);
    else TrianguloD(P0, theta, l, F * q, Color(k), d, c);
    // 22 − h steps; load cases from 22 on would give none or a negative
    // count (an endless or empty loop): they get one step, as case 21.
    const int n = std::max(1, 22 - h);
    const float paso = l / static_cast<float>(n);
    // Each arrow follows the slope of the triangle. In case 2 there are 20 steps, so l = 10 gives
    // a step of 0.5; at t = 2.5 the arrow has a quarter of the full height when growing and three
    // quarters when falling.
    if (paso > 0)
        for (float t = paso; t < l; t += paso)
            Flecha(Polar(P0, theta, t), theta - d, creciente ? F * q * t / l : F * q * (l - t) / l, Color(k));
    if (textos) Texto(Polar(P0, d + 90, F * q + 0.2), TextoCarga("T", q, Magnitud::Repartida), Color(k, 2), 0);
}

void TRizivOZU::TriangularI(TPunto O, float q, float d, float s, float l, int h, float theta, TCuadrilatero& c,
                            bool textos)
{
    Triangular(true, O, q, d, s, l, h, theta, c, textos);
}

void TRizivOZU::TriangularD(TPunto O, float q, float d, float s, float l, int h, float theta, TCuadrilatero& c,
                            bool textos)
{
    Triangular(false, O, q, d, s, l, h, theta, c, textos);
}

void TRizivOZU::Puntual(TPunto O, float q, float d, float s, float, int h, float theta, TCuadrilatero& c, bool textos)
{
    const float F = FactorDibujoCarga(escalasCargas.fuerza);
    const int k = TransformaColorHipotesis(h);
    const TPunto P = Polar(O, theta, s);
    Flecha(P, theta - d, F * q, Color(k));
    const float a = theta - d;
    // The picking outline is a box round the arrow, a quarter as wide as it is long: F * q = 8
    // gives 1 unit to each side and a length of 8.
    const TPunto v1 = Polar(P, a, -F * q / 8), v2 = Polar(P, a, F * q / 8);
    Vertices(c, 0, v1, v2, Polar(v2, a + 90, F * q), Polar(v1, a + 90, F * q));
    if (textos) Texto(P, TextoCarga("P", q, Magnitud::Fuerza), Color(k, 2), 0);
}

void TRizivOZU::Momento(TPunto O, float q, float, float s, float, int h, float theta, TCuadrilatero& c, bool textos)
{
    const float F = FactorDibujoCarga(escalasCargas.momento);
    const int k = TransformaColorHipotesis(h);
    // The radius takes no sign; the direction of the moment shows only in which end of the arc
    // carries the head. With H = 40 and a largest moment of 8 the scale is 2.5 and that moment's
    // radius 20, so the whole arc is H across.
    const float R = std::fabs(F * q);
    const TPunto P = Polar(O, theta, s);
    Arco(P, R, 30, 330, Color(k));
    if (q > 0) PuntaFlecha(Polar(P, 330, R), 140, R, Color(k));
    else PuntaFlecha(Polar(P, 30, R), 40, R, Color(k));
    // The outline is the square inscribed in the arc's circle.
    Vertices(c, 0, Polar(P, 45, R), Polar(P, 135, R), Polar(P, 225, R), Polar(P, 315, R));
    if (textos) {
        // F * q keeps its sign here, so moments of opposite sign have their texts on opposite
        // sides of the bar.
        TPunto t = Polar(P, theta - 90, F * q);
        t.X += R / 2;
        Texto(t, TextoCarga("M", q, Magnitud::Momento), Color(k, 2), 0);
    }
}

// ---------------------------------------------------------------- spatial figures

void TRizivOZU::Uniforme_Triangular(TPunto a, TPunto b, TCargaBarra* C, TCuadrilatero& c, bool textos)
{
    // Works in model coordinates from a to b and projects each point just before drawing, so the
    // figure follows the view while the outline keeps the model points.
    const float F = FactorDibujoCarga(escalasCargas.repartida);
    const int k = TransformaColorHipotesis(C->HIPOTESIS);
    const TPunto G = TPunto::Con(C->CX, C->CY, C->CZ);
    // A load over the whole bar is called with the bar's end nodes, so its length has to be the
    // bar's for the arrows to reach the far end. DCargas passes its working copy, so the stored
    // load does not change.
    if (C->TIPO == 0 && C->Barra) C->LAP = static_cast<float>(C->Barra->Longitud());
    // From the bar to the tails of the arrows, hence against the load.
    const TPunto FG = Por(G, -F);
    // An end that is not raised keeps its point on the bar, and the four-sided figure closes into
    // a triangle: type 4 is raised at a only, type 3 at b only.
    const TPunto a2 = (C->TIPO == 0 || C->TIPO == 2 || C->TIPO == 4) ? Suma(a, FG) : a;
    const TPunto b2 = (C->TIPO == 0 || C->TIPO == 2 || C->TIPO == 3) ? Suma(b, FG) : b;
    Vertices(c, 2, a, b, b2, a2);
    Rectangulo(Proy(a), Proy(b), Proy(b2),
               Proy(a2), Color(k));
    const float lap = C->LAP;
    // Arrows half the kind's full height apart, whatever the value.
    const float paso0 = 0.5f * FactorDibujoCarga(escalasCargas.altura);
    const int n = std::max(1, static_cast<int>(std::floor(lap / paso0 + 2)));
    const float paso = lap / static_cast<float>(n);
    const EnDireccion enAB(a, b);
    // The arrows' ends first, then the arrows, a few dozen at a time.
    constexpr std::size_t kTramo = 32;
    // m counts the pairs waiting. The buffers must be emptied as soon as m reaches kTramo, before
    // the next write, and once more after the loop for the rest: 70 arrows go out as 32, 32 and 6.
    TPunto desde[kTramo], hacia[kTramo];
    std::size_t m = 0;
    const auto dibuja = [&] {
        Flechas(std::span<const TPunto>(desde, m), std::span<const TPunto>(hacia, m), Color(k));
        m = 0;
    };
    if (paso > 0)
        for (float t = paso; t < lap; t += paso) {
            const TPunto Q = enAB(t);
            // The share of the full height at t: a quarter of the way along, type 3 gives 0.25,
            // type 4 gives 0.75 and the uniform types 1.
            const double f = C->TIPO == 3 ? t / lap : C->TIPO == 4 ? 1 - t / lap : 1.0;
            desde[m] = Proy(Q);
            hacia[m] = Proy(Suma(Q, Por(FG, f)));
            if (++m == kTramo) dibuja();
        }
    if (m > 0) dibuja();
    if (textos) {
        TPunto m;
        m.PuntoMedio(a, b);
        Texto(Proy(m), TextoCarga("", static_cast<float>(G.Modulo()), Magnitud::Repartida), Color(k, 2), 0);
    }
}

void TRizivOZU::Puntual(TPunto punta, TPunto cola, TCargaBase* C, TCuadrilatero& c, bool textos)
{
    const int k = TransformaColorHipotesis(C->HIPOTESIS);
    // An arrow has only two distinct points, so they are repeated to fill the four places.
    Vertices(c, 1, punta, cola, punta, cola);
    Flecha(Proy(punta), Proy(cola), Color(k));
    if (textos) Texto(Proy(cola), TextoCarga("P", C->Modulo(), Magnitud::Fuerza), Color(k, 2), 0);
}

void TRizivOZU::Momento(TPunto P, TCargaBase* C, TCuadrilatero& c, bool textos)
{
    // Reads the moment from CX, CY and CZ, not from the MOMENTO fields; a node load's moment has
    // to be moved there first.
    const float F = FactorDibujoCarga(escalasCargas.momento);
    const int k = TransformaColorHipotesis(C->HIPOTESIS);
    const TPunto m = TPunto::Con(C->CX, C->CY, C->CZ);
    const double M = m.Modulo();
    const double R = 0.5 * F * M;
    // P and fin give the axis of the turn, so the moment must not be zero. Both callers check its
    // modulus before coming here.
    const TPunto fin = Suma(P, m);
    // Local Z along the moment vector.
    const auto aModelo = [&](double x, double y) {
        TPunto q = TPunto::Con(x, y, 0);
        GiraPuntoAEjesBarra(q, P, fin);
        return Suma(q, P);
    };
    Vertices(c, 2, aModelo(-R, -R), aModelo(R, -R), aModelo(R, R), aModelo(-R, R));
    const double g = std::numbers::pi / 180.0;
    TPunto anterior = aModelo(R * std::cos(30 * g), R * std::sin(30 * g));
    // The arc is drawn as chords of 18 degrees, each starting where the last one ended, up to 318
    // degrees; the gap that remains keeps it open.
    for (int t = 30; t < 330; t += 18) {
        const TPunto actual = aModelo(R * std::cos(t * g), R * std::sin(t * g));
        Linea(Proy(anterior), Proy(actual), Color(k), 1);
        anterior = actual;
    }
    if (textos) Texto(Proy(Suma(P, TPunto::Con(R, 0, 0))), TextoCarga("M", static_cast<float>(M), Magnitud::Momento),
                      Color(k, 2), 0);
}

// ---------------------------------------------------------------- node loads

void TRizivOZU::DCargasN(int h, float)
{
    escalasCargas = EscalasDeCargas();
    // Every node load is reset first, those of other cases included, so no mark or outline of an
    // earlier drawing outlives the skips below.
    for (const auto& L : estructura->CargasNudos) {
        L->Visible = 0;
        L->Contorno.Dibujado = 0;
    }
    const TTandaLineas lote(*this);
    for (const auto& L : estructura->CargasNudos) {
        TCargaNudo C;
        C.Copia(*L);
        if (!C.Nudo || !C.Nudo->Activo || C.HIPOTESIS != h) continue;
        C.FiltraComponentes(PuntoDeVista);
        // Absolute values are added so that moments of opposite sign cannot cancel out and hide
        // the load.
        if (C.Modulo() == 0 && std::fabs(C.MOMENTOX) + std::fabs(C.MOMENTOY) + std::fabs(C.MOMENTOZ) == 0) continue;
        DibujaCargaNudo(&C);
        // DibujaCargaNudo writes the outline into the copy; without this line the stored load
        // could not be picked.
        L->Contorno = C.Contorno;
    }
    escalasCargas = {};
}

void TRizivOZU::DibujaCargaNudo(TCargaNudo* C)
{
    TNudo* N = C->Nudo;
    // A node that is not visible leaves before Dibujado is set, so its load does not count as
    // drawn.
    if (!N || N->Visible != 1) return;
    C->Contorno.Dibujado = 1;
    const float F = FactorDibujoCarga(escalasCargas.fuerza);
    const TPunto Pn = Proy(*N);
    float phi;
    // atan covers only -90 to 90 degrees, so forces towards negative X get 180 more: (-3, 3) gives
    // -45 and then 135. CX = 0 is handled apart to avoid the division.
    if (C->CX != 0) {
        phi = static_cast<float>(std::atan(C->CY / C->CX) * 180.0 / std::numbers::pi);
        if (C->CX < 0) phi += 180;
    } else {
        phi = C->CY < 0 ? 270.0f : 90.0f;
    }
    // Puntual is called with theta 0 and so turns its arrow by -alfa = 90 + phi. For phi = 135
    // that is 225, and the outline built at 90 more runs along 315, opposite to the force: the tip
    // stays on the node.
    const float alfa = -90 - phi;
    if (estructura->ESTRUCTURAESPACIAL) {
        const int mascara = PuntoDeVista.Filtro.ComponentesCargas;
        // Bits 1, 2 and 4 of the mask let X, Y and Z through: a mask of 5 keeps X and Z.
        const auto filtra = [mascara](double x, double y, double z) {
            return TPunto::Con(mascara & 1 ? x : 0, mascara & 2 ? y : 0, mascara & 4 ? z : 0);
        };
        // The force is reversed because Puntual wants the tail, which lies against it from the
        // node.
        const TPunto f = filtra(-C->CX, -C->CY, -C->CZ);
        const TPunto m = filtra(C->MOMENTOX, C->MOMENTOY, C->MOMENTOZ);
        const TPunto pos = Coordenadas(*N);
        if (f.Modulo() != 0) Puntual(pos, Suma(pos, Por(f, F)), C, C->Contorno, LeeMostrarTextosCargasNudos());
        if (m.Modulo() != 0) {
            // A temporary bar load carries the filtered moment in the components that Momento
            // reads, and the load case for the colour.
            TCargaBarra momento;
            momento.HIPOTESIS = C->HIPOTESIS;
            momento.CX = m.X, momento.CY = m.Y, momento.CZ = m.Z;
            Momento(pos, &momento, C->Contorno, LeeMostrarTextosCargasNudos());
        }
        return;
    }
    const float q = static_cast<float>(std::sqrt(C->CX * C->CX + C->CY * C->CY));
    // q is a length and never negative; the direction is all in alfa. If the load also has a
    // moment, that is drawn afterwards and its outline replaces the force's.
    if (q != 0) Puntual(Pn, q, alfa, 0, 0, C->HIPOTESIS, 0, C->Contorno, LeeMostrarTextosCargasNudos());
    if (C->MOMENTOZ != 0)
        Momento(Pn, static_cast<float>(C->MOMENTOZ), alfa, 0, 0, C->HIPOTESIS, 0, C->Contorno, LeeMostrarTextosCargasNudos());
}
