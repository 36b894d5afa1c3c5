// Result drawing of the viewer: the deformed shape, stress bands with their
// colour scale, force diagrams of a combination and their envelopes.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "model/Geometria.h"
#include "model/norma/Aprovechamiento.h"
#include "viewer/RizivOZU.h"

using plataforma::PuntoPixel;

namespace {

constexpr int Tramos = 20;  // a bar is drawn as 20 parts (stations 0 to 20)

// The diagram colour of the bar at position i of the list.
TColor ColorDiagrama(std::size_t i)
{
    static constexpr TColor colores[4] = {0x008000, 0xFF00FF, 0x808080, 0xFF0000};
    return colores[i % 4];
}

}  // namespace

TPunto TRizivOZU::PosicionNudo(const TNudo& n) const
{
    if (MostrarDeformaciones) return n.PosicionDesplazada(Hipotesis, TipoDeformacion, FactorDeformacion);
    float giro = 0;
    if (MostrarPandeo) return n.PosicionPandeo(Combinacion, FactorDeformacion, giro);
    if (MostrarDinamico) return n.PosicionDinamica(Combinacion, FactorDeformacion, giro);
    return TPunto::Con(n.X, n.Y, n.Z);
}

// A buckling or dynamic mode shape of a bar: the cubic through its two mode
// positions with the end slopes of each end's own rotation (0 when the node
// has no entry for the mode).
void TRizivOZU::BarraModo(const TBarra& b)
{
    float r1 = 0, r2 = 0;
    const auto posicion = [&](const TNudo& n, float& giro) {
        return MostrarPandeo ? n.PosicionPandeo(Combinacion, FactorDeformacion, giro)
                             : n.PosicionDinamica(Combinacion, FactorDeformacion, giro);
    };
    const TPunto P1 = Proy(posicion(*b.NudoI, r1)), P2 = Proy(posicion(*b.NudoJ, r2));
    const float alfa = AnguloVector(P1, P2);
    const double L = DistanciaEntrePuntos(P1, P2);
    const double c = std::tan(r1), t = std::tan(r2);
    // y(0) = y(L) = 0, y'(0) = c, y'(L) = t.
    double D = -L * L * L * L;
    if (D == 0) D = 1;
    const double a = ((-c * L) * 2 * L - (t - c) * L * L) / D;
    const double bb = ((t - c) * L * L * L - L * L * 3 * (-c * L)) / D;
    const auto y = [&](double u) { return a * u * u * u + bb * u * u + c * u; };
    const double f = FactorDeformacion;
    for (int s = 1; s <= Tramos; ++s) {
        const double u0 = (s - 1) * 0.05 * L, u1 = s * 0.05 * L;
        Linea(PuntoPolar(PuntoPolar(P1, u0, alfa), f * y(u0), alfa - 90),
              PuntoPolar(PuntoPolar(P1, u1, alfa), f * y(u1), alfa - 90), Color(10), 1);
    }
}

namespace {
// The direction a spatial bar's stored deflection is positive along: as a
// plane frame's local y, the bar from its lower-numbered node to the other
// turned +90° about global Z (Y up); a bar along Z gets +Y when it runs
// towards +Z, −Y otherwise (the engine's local axes, unturned).
TPunto NormalDeflexion(const TBarra& b)
{
    const bool directa = b.NudoI->NUMERO <= b.NudoJ->NUMERO;
    const TNudo& a = directa ? *b.NudoI : *b.NudoJ;
    const TNudo& z = directa ? *b.NudoJ : *b.NudoI;
    const double ux = z.X - a.X, uy = z.Y - a.Y, uz = z.Z - a.Z;
    const double r = std::hypot(ux, uy);
    if (r <= 1e-6 * std::hypot(r, uz)) return TPunto::Con(0, uz > 0 ? 1 : -1, 0);
    return TPunto::Con(-uy / r, ux / r, 0);
}
}  // namespace

void TRizivOZU::BarraDeformada(const TBarra& b)
{
    std::array<double, Tramos + 1> v{};
    if (TipoDeformacion == 0 || TipoDeformacion == 1) {
        const TValoresPuntosBarra t = b.ValoresEnPuntos(TipoDeformacion == 0 ? 6 : 7, Hipotesis, FactorDeformacion);
        for (int s = 0; s <= Tramos; ++s) v[static_cast<std::size_t>(s)] = t.Valores[static_cast<std::size_t>(s)].Y;
    }
    if (estructura && estructura->ESTRUCTURAESPACIAL) {
        // In space: each station moved along the bar's normal, then projected.
        const TPunto A = PosicionNudo(*b.NudoI), B = PosicionNudo(*b.NudoJ), n = NormalDeflexion(b);
        const auto punto = [&](int s) {
            const double f = s * 0.05, d = v[static_cast<std::size_t>(s)];
            return Proy(TPunto::Con(A.X + f * (B.X - A.X) + d * n.X, A.Y + f * (B.Y - A.Y) + d * n.Y,
                                    A.Z + f * (B.Z - A.Z) + d * n.Z));
        };
        for (int s = 1; s <= Tramos; ++s) Linea(punto(s - 1), punto(s), Color(10), 1);
        return;
    }
    const TPunto P1 = Proy(PosicionNudo(*b.NudoI));
    const TPunto P2 = Proy(PosicionNudo(*b.NudoJ));
    const double L = DistanciaEntrePuntos(P1, P2);
    const float alfa = AnguloVector(P1, P2);
    for (int s = 1; s <= Tramos; ++s) {
        const TPunto A = PuntoEnDireccion(P1, P2, (s - 1) * 0.05 * L), B = PuntoEnDireccion(P1, P2, s * 0.05 * L);
        Linea(PuntoPolar(A, v[static_cast<std::size_t>(s - 1)], alfa + 90),
              PuntoPolar(B, v[static_cast<std::size_t>(s)], alfa + 90), Color(10), 1);
    }
}

// A bar's check ratios at its stations (a timber bar of variable depth: the
// larger of its member and singular checks); 0 without results.
std::array<double, 21> TRizivOZU::IndicesTension(const TBarra& b)
{
    return b.IndicesAprovechamiento().value_or(std::array<double, Tramos + 1>{});
}

double TRizivOZU::MayorIndiceTension() const
{
    double mayor = 0;
    if (estructura)
        for (const auto& b : estructura->Barras)
            if (b->EsActiva())
                for (const double r : IndicesTension(*b)) mayor = std::max(mayor, r);
    return mayor;
}

void TRizivOZU::DTensiones(int, float factor)
{
    double mayor = 0;  // for the colour scale, found while drawing (a second pass over 5,000 bars costs 5 % of the paint)
    float ratioPrevio = std::numeric_limits<float>::quiet_NaN();
    TColor colorPrevio = 0;
    // A bar's slices go to the canvas in one call, written in place.
    std::vector<PuntoPixel> esquinas(4 * Tramos * 10);
    std::vector<TColor> colores(Tramos * 10);
    // Pixel with its mapping looked up once for all the slices, not per point.
    const TMapaPantalla pantalla = mapa ? *mapa : TMapaPantalla(DaLimitesZoom(), DaRectanguloCliente());
    const auto pixel = [&pantalla](const TPunto& p) { return Pixel(pantalla, p); };
    // The ratios of the next few dozen active bars are read ahead of their
    // slices: each bar's table lies elsewhere in memory, and read between one
    // bar's slices and the next its cache misses came one after another.
    // The stations of every table of the batch are first sent for (a
    // prefetch), then read. On the bench of 5,000 bars reading ahead saves
    // 0.5 to 0.7 ms of a 14 ms frame, sending for them first 0.6 to 1.2 ms
    // more.
    constexpr std::size_t kAdelantadas = 32;
    std::array<std::array<double, Tramos + 1>, kAdelantadas> adelantadas;
    const auto pide = [](const TBarra& b) {
        if (const TValoresPuntosBarra* t = b.TablaResultados(8).Busca(1))
            for (std::size_t o = 0; o < (Tramos + 1) * sizeof(TPunto); o += 64)
                __builtin_prefetch(reinterpret_cast<const char*>(t->Valores.data()) + o);
    };
    std::size_t leidas = 0, usadas = 0;
    const auto& barras = estructura->Barras;
    for (std::size_t i = 0, j = 0; i < barras.size(); ++i) {
        const TBarra* const b = barras[i].get();
        if (!b->EsActiva()) continue;
        if (usadas == leidas) {
            leidas = usadas = 0;
            j = std::max(j, i);
            for (std::size_t k = j, n = 0; k < barras.size() && n < kAdelantadas; ++k)
                if (barras[k]->EsActiva()) pide(*barras[k]), ++n;
            for (; j < barras.size() && leidas < kAdelantadas; ++j)
                if (barras[j]->EsActiva()) adelantadas[leidas++] = IndicesTension(*barras[j]);
        }
        const std::array<double, Tramos + 1>& ratios = adelantadas[usadas++];
        for (const double r : ratios) mayor = std::max(mayor, r);
        const TPunto P1 = Proy(*b->NudoI), P2 = Proy(*b->NudoJ);
        const float alfa = AnguloVector(P1, P2);
        const double paso = DistanciaEntrePuntos(P1, P2) / Tramos;
        // PuntoPolar along the chord (alfa) and across it (alfa + 90), its
        // sines and cosines taken once per bar.
        const double ca = CosenoGrados(alfa), sa = SenoGrados(alfa);
        const double cn = CosenoGrados(alfa + 90), sn = SenoGrados(alfa + 90);
        const auto C = [&](double t) { return TPunto::Con(P1.X + t * ca, P1.Y + t * sa, 0.0); };
        const auto N = [&](const TPunto& q, double d) { return TPunto::Con(q.X + d * cn, q.Y + d * sn, 0.0); };
        const auto valor = [&ratios](int s) { return ratios[static_cast<std::size_t>(s)]; };
        // Ten slices per part, each in the colour of its interpolated ratio.
        // A DXF output gets every slice. On a picture, slices shorter than a
        // pixel are joined until they reach one, in the colour of the last
        // (the one that would lie on top): the same band at a fraction of
        // the cost where a bar is drawn a few pixels long.
        int junta = 1;
        if (!ModoDXF) {
            const PuntoPixel a = Pixel(P1), z = Pixel(P2);
            const double pixeles = std::hypot(double(z.x - a.x), double(z.y - a.y)) / (Tramos * 10);
            junta = pixeles >= 1 ? 1 : std::min(Tramos * 10, static_cast<int>(std::ceil(1 / std::max(pixeles, 1e-9))));
        }
        TPunto Q = C(0), Q2 = N(Q, valor(0) * factor);
        // Each slice starts where the last one ended: its pixels are kept.
        PuntoPixel q = pixel(Q), q2 = pixel(Q2);
        PuntoPixel* esquina = esquinas.data();
        TColor* color = colores.data();
        for (int corte = junta; ; corte += junta) {
            if (corte > Tramos * 10) corte = Tramos * 10;
            const int s = (corte - 1) / 10 + 1, k = corte - (s - 1) * 10;
            const double a0 = valor(s - 1), a1 = valor(s);
            const TPunto R = C((s - 1) * paso + 0.1 * k * paso);
            const double e = a0 + 0.1 * k * (a1 - a0);
            const TPunto R2 = N(R, factor * e);
            // A bar of constant ratio (an axial member) repeats its colour.
            if (static_cast<float>(e) != ratioPrevio) {
                ratioPrevio = static_cast<float>(e);
                colorPrevio = ColorEscalaTensiones(ratioPrevio);
            }
            if (ModoDXF) {
                Trapecio(Q, Q2, R, R2, colorPrevio);
                Q = R;
                Q2 = R2;
            } else {
                const PuntoPixel r = pixel(R), r2 = pixel(R2);
                // Trapecio's order p1, p2, p4, p3.
                esquina[0] = q, esquina[1] = q2, esquina[2] = r2, esquina[3] = r;
                esquina += 4;
                *color++ = colorPrevio;
                q = r;
                q2 = r2;
            }
            if (corte == Tramos * 10) break;
        }
        if (const auto n = static_cast<std::size_t>(color - colores.data()); n > 0) {
            VaciaTanda();
            lienzo->Cuadrilateros(std::span<const PuntoPixel>(esquinas.data(), 4 * n),
                                  std::span<const TColor>(colores.data(), n));
        }
    }
    DibujoEscalaColoresTensiones(mayor);
}

// The colour scale as far as the bars go: a box per tenth up to the one
// that holds the largest ratio; when a bar fails, all eleven and one more in
// the failing colour with the largest ratio itself.
void TRizivOZU::DibujoEscalaColoresTensiones() { DibujoEscalaColoresTensiones(MayorIndiceTension()); }

void TRizivOZU::DibujoEscalaColoresTensiones(double mayor)
{
    if (ModoDXF) return;  // never in a DXF file
    const int ultima = mayor > 1 ? 11 : std::clamp(static_cast<int>(10 * mayor), 0, 10);
    TParColores& fondo = Ajustes.Colores[0];
    const TColor guardado = fondo.Color1;
    const int w = lienzo->TextWidth("XXXXXXX"), h = lienzo->TextHeight("XXXXXXX");
    const TRectanguloPantalla r = DaRectanguloCliente();
    const int izquierda = r.Right - w, derecha = r.Right;
    const auto porcentaje = [](double v) {
        char b[24];
        const auto e = std::to_chars(b, b + sizeof b, std::lround(100 * v));
        return std::string(b, e.ptr) + "%";
    };
    for (int i = 0; i <= ultima; ++i) {
        const int arriba = 10 + static_cast<int>(1.4 * i * h), abajo = arriba + h;
        const float v = 0.1f * i + 0.05f;
        const TColor c = ColorEscalaTensiones(v);
        lienzo->pluma.color = 0;
        lienzo->brocha.color = c;
        lienzo->brocha.estilo = plataforma::EstiloBrocha::Solido;
        lienzo->Rectangle(izquierda, arriba - 2, derecha, abajo + 2);
        // The failing bar's ratio as every summary prints it: 1.003 is 101 %, never 100 %.
        const std::string texto = i == 11 ? std::to_string(PorcentajeAprovechamiento(mayor)) + "%"
                                          : v > 1 ? ">100%" : porcentaje(v);
        fondo.Color1 = c;  // the text's background is the box
        if (MostrarValoresResultados) TextoPixels({(izquierda + derecha) / 2, abajo}, texto, i <= 4 ? 0x000000 : 0xFFFFFF, 0);
    }
    fondo.Color1 = guardado;
}

std::array<double, 21> TRizivOZU::ValoresCombinacion(const TBarra& b, int combinacion) const
{
    std::array<double, 21> V{};
    if (estructura->DaModoCalculo() != 0) {
        const TValoresPuntosBarra t = b.ValoresEnPuntos(AxilCortanteFlector, combinacion, 1);
        for (std::size_t s = 0; s < V.size(); ++s) V[s] = t.Valores[s].Y;
        return V;
    }
    if (combinacion < 0 || combinacion > MaximoCombinaciones) return V;
    // Every load case that may carry results, not only the first 20.
    for (int j = 1; j <= MaximoHipotesis; ++j) {
        const double g = estructura->Combinaciones.Tabla.Coeficiente(combinacion, j);
        if (g == 0) continue;
        const TValoresPuntosBarra t = b.ValoresEnPuntos(AxilCortanteFlector, j, 1);
        for (std::size_t s = 0; s < V.size(); ++s) V[s] += g * t.Valores[s].Y;
    }
    return V;
}

void TRizivOZU::Banda(const TBarra& b, const std::array<double, 21>& desde, const std::array<double, 21>& hasta,
                      float factor, TColor color)
{
    const TPunto P1 = Proy(*b.NudoI);
    const TPunto P2 = Proy(*b.NudoJ);
    const float alfa = AnguloVector(P1, P2);
    const double paso = DistanciaEntrePuntos(P1, P2) / Tramos;
    const auto N = [&](double t, double d) { return PuntoPolar(PuntoPolar(P1, t, alfa), d, alfa + 90); };
    for (std::size_t s = 1; s <= Tramos; ++s) {
        const double t0 = (s - 1) * paso, t1 = s * paso;
        Trapecio(N(t0, desde[s - 1] * factor), N(t0, hasta[s - 1] * factor), N(t1, desde[s] * factor),
                 N(t1, hasta[s] * factor), color);
    }
}

void TRizivOZU::DEsfuerzos(int combinacion, float factor)
{
    const std::array<double, 21> cero{};
    for (std::size_t i = 0; i < estructura->Barras.size(); ++i) {
        const TBarra& b = *estructura->Barras[i];
        if (!b.EsActiva()) continue;
        const std::array<double, 21> V = ValoresCombinacion(b, combinacion);
        Banda(b, cero, V, factor, ColorDiagrama(i));
        if (MostrarValoresResultados) ValoresDiagrama(b, V, factor, ColorDiagrama(i));
    }
}

// The values a diagram is read by: at both ends and at each inner extreme
// (a span's sagging moment), each at the tip of its ordinate, in the unit
// system of the view with its unit (t or kN; moments t·m or kN·m).
void TRizivOZU::ValoresDiagrama(const TBarra& b, const std::array<double, 21>& V, float factor, TColor color)
{
    double mayor = 0;
    for (const double v : V) mayor = std::max(mayor, std::fabs(v));
    // The file's rounding makes a constant law wave in its last digit: no extreme.
    const double ruido = 1e-3 * mayor;
    std::vector<std::size_t> estaciones{0, 20};
    for (std::size_t s = 1; s < 20; ++s)
        if ((V[s] > V[s - 1] + ruido && V[s] >= V[s + 1] + ruido) || (V[s] < V[s - 1] - ruido && V[s] <= V[s + 1] - ruido))
            estaciones.push_back(s);
    const TPunto P1 = Proy(*b.NudoI), P2 = Proy(*b.NudoJ);
    const float alfa = AnguloVector(P1, P2);
    const double paso = DistanciaEntrePuntos(P1, P2) / Tramos;
    // Result kinds 1, 4 and 5 are the torsor and the bending moments, the others forces.
    const int k = AxilCortanteFlector;
    const std::string unidad = Unidad(k == 1 || k == 4 || k == 5 ? Magnitud::Momento : Magnitud::Fuerza);
    for (const std::size_t s : estaciones) {
        const double v = DaValorCarga(static_cast<float>(V[s]));
        if (std::fabs(v) < 0.005) continue;  // a zero reads from the bar itself
        char texto[32];
        const auto r = std::to_chars(texto, texto + sizeof texto, std::round(v * 100) / 100, std::chars_format::fixed, 2);
        Texto(PuntoPolar(PuntoPolar(P1, s * paso, alfa), V[s] * factor, alfa + 90), std::string(texto, r.ptr) + " " + unidad,
              color, 2);
    }
}

namespace {
// The largest factor of the 1, 2, 5 series that keeps `valor` × factor within `hasta`.
float FactorRedondo(double valor, double hasta)
{
    if (!(valor > 0) || !(hasta > 0)) return 1;
    const double bruto = hasta / valor;
    const double decada = std::pow(10.0, std::floor(std::log10(bruto)));
    for (const double m : {5.0, 2.0, 1.0})
        if (m * decada <= bruto) return static_cast<float>(m * decada);
    return static_cast<float>(decada);
}
}  // namespace

// The largest ratio at `parte` of the view, so that a failing structure
// (ratios of tens) does not bury the view under its bands.
float TRizivOZU::FactorTensionAjustado(float parte) const
{
    return FactorRedondo(MayorIndiceTension(), parte * LadoVentana());
}

double TRizivOZU::LadoVentana() const
{
    return std::max(std::fabs(MaxX - MinX), std::fabs(MaxY - MinY));
}

// Over every combination, so that the scale stays when the user steps
// from one combination to the next and the largest still fits.
float TRizivOZU::FactorEsfuerzoAjustado(float parte) const
{
    double mayor = 0;
    if (estructura)
        for (int c = 1; c <= std::max(1, estructura->TotalCombinaciones()); ++c)
            for (const auto& b : estructura->Barras)
                if (b->EsActiva())
                    for (const double v : ValoresCombinacion(*b, c)) mayor = std::max(mayor, std::fabs(v));
    return FactorRedondo(mayor, parte * LadoVentana());
}

float TRizivOZU::FactorDeformacionAjustado(float parte) const
{
    double mayor = 0;
    if (estructura)
        for (int clave = 1; clave <= MaximoCombinaciones; ++clave) {
            for (const auto& n : estructura->Nudos)
                if (const TPunto* d = n->DaDesplazamiento(clave, TipoDeformacion))
                    mayor = std::max({mayor, std::fabs(d->X), std::fabs(d->Y), std::fabs(d->Z)});
            for (const auto& b : estructura->Barras)
                if (const TValoresPuntosBarra* v = b->TablaResultados(TipoDeformacion == 0 ? 6 : 7).Busca(clave))
                    for (std::size_t s = 0; s <= 20; ++s) mayor = std::max(mayor, std::fabs(v->Valores[s].Y));
        }
    return FactorRedondo(mayor, parte * LadoVentana());
}

void TRizivOZU::DEnvolventes(int, float factor)
{
    for (std::size_t i = 0; i < estructura->Barras.size(); ++i) {
        const TBarra& b = *estructura->Barras[i];
        if (!b.EsActiva()) continue;
        // Both envelopes start at 0, so the band always includes the bar.
        std::array<double, 21> maximo{}, minimo{};
        for (int l = 1; l <= estructura->TotalCombinaciones(); ++l) {
            const std::array<double, 21> V = ValoresCombinacion(b, l);
            for (std::size_t s = 0; s < V.size(); ++s) {
                maximo[s] = std::max(maximo[s], V[s]);
                minimo[s] = std::min(minimo[s], V[s]);
            }
        }
        Banda(b, minimo, maximo, factor, ColorDiagrama(i));
    }
}

bool TRizivOZU::TodoALaVista() const
{
    if (!estructura) return true;
    int reservado = 0;
    const TLIMITESZOOM w = VentanaBajoTitulo(reservado);
    const double mx = std::fabs(w.MAXX - w.MINX) / 20, my = std::fabs(w.MAXY - w.MINY) / 20;
    const double x0 = std::min(w.MINX, w.MAXX) + mx, x1 = std::max(w.MINX, w.MAXX) - mx;
    const double y0 = std::min(w.MINY, w.MAXY) + my, y1 = std::max(w.MINY, w.MAXY) - my;
    for (const auto& n : estructura->Nudos) {
        const TPunto p = Proy(*n);
        if (p.X < x0 || p.X > x1 || p.Y < y0 || p.Y > y1) return false;
    }
    return true;
}
