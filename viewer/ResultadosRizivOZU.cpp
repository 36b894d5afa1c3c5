// Result drawing of the viewer: the deformed shape, stress bands with their
// colour scale, force diagrams of a combination and their envelopes.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/Geometria.h"
#include "viewer/RizivOZU.h"

namespace {

constexpr int Tramos = 20;  // a bar is drawn as 20 parts (stations 0 to 20)

TPunto Proyecta(const TPunto& p, const TPUNTODEVISTA& v)
{
    TPunto s;
    ProyectaPunto(p, s, v);
    return s;
}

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
    return TPunto::Con(n.X, n.Y, n.Z);
}

void TRizivOZU::BarraDeformada(const TBarra& b)
{
    std::array<double, Tramos + 1> v{};
    if (TipoDeformacion == 0 || TipoDeformacion == 1) {
        const TValoresPuntosBarra t = b.ValoresEnPuntos(TipoDeformacion == 0 ? 6 : 7, Hipotesis, FactorDeformacion);
        for (int s = 0; s <= Tramos; ++s) v[static_cast<std::size_t>(s)] = t.Valores[static_cast<std::size_t>(s)].Y;
    }
    const TPunto P1 = Proyecta(PosicionNudo(*b.NudoI), PuntoDeVista);
    const TPunto P2 = Proyecta(PosicionNudo(*b.NudoJ), PuntoDeVista);
    const double L = DistanciaEntrePuntos(P1, P2);
    const float alfa = AnguloVector(P1, P2);
    for (int s = 1; s <= Tramos; ++s) {
        const TPunto A = PuntoEnDireccion(P1, P2, (s - 1) * 0.05 * L), B = PuntoEnDireccion(P1, P2, s * 0.05 * L);
        Linea(PuntoPolar(A, v[static_cast<std::size_t>(s - 1)], alfa + 90),
              PuntoPolar(B, v[static_cast<std::size_t>(s)], alfa + 90), Color(10), 1);
    }
}

void TRizivOZU::DTensiones(int, float factor)
{
    for (const auto& b : estructura->Barras) {
        if (!b->EsActiva()) continue;
        const int tipo = b->TIPOCANTOMADERA != 0 ? 9 : 8;
        const TValoresPuntosBarra v = b->ValoresEnPuntos(tipo, 1, 1);
        const TPunto P1 = Proyecta(TPunto::Con(b->NudoI->X, b->NudoI->Y, b->NudoI->Z), PuntoDeVista);
        const TPunto P2 = Proyecta(TPunto::Con(b->NudoJ->X, b->NudoJ->Y, b->NudoJ->Z), PuntoDeVista);
        const float alfa = AnguloVector(P1, P2);
        const double paso = DistanciaEntrePuntos(P1, P2) / Tramos;
        const auto C = [&](double t) { return PuntoPolar(P1, t, alfa); };
        const auto N = [&](const TPunto& q, double d) { return PuntoPolar(q, d, alfa + 90); };
        for (int s = 1; s <= Tramos; ++s) {
            const double a0 = v.Valores[static_cast<std::size_t>(s - 1)].Y, a1 = v.Valores[static_cast<std::size_t>(s)].Y;
            TPunto Q = C((s - 1) * paso), Q2 = N(Q, a0 * factor);
            // Ten slices per part, each in the colour of its interpolated ratio.
            for (int k = 1; k <= 10; ++k) {
                const TPunto R = C((s - 1) * paso + 0.1 * k * paso);
                const double e = a0 + 0.1 * k * (a1 - a0);
                const TPunto R2 = N(R, factor * e);
                Trapecio(Q, Q2, R, R2, ColorEscalaTensiones(static_cast<float>(e)));
                Q = R;
                Q2 = R2;
            }
        }
    }
    DibujoEscalaColoresTensiones();
}

void TRizivOZU::DibujoEscalaColoresTensiones()
{
    if (ModoDXF) return;  // never in a DXF file
    TParColores& fondo = Ajustes.Colores[0];
    const TColor guardado = fondo.Color1;
    const int w = lienzo->TextWidth("XXXXXXX"), h = lienzo->TextHeight("XXXXXXX");
    const TRectanguloPantalla r = DaRectanguloCliente();
    const int izquierda = r.Right - w, derecha = r.Right;
    for (int i = 0; i <= 10; ++i) {
        const int arriba = 10 + static_cast<int>(1.4 * i * h), abajo = arriba + h;
        const float v = 0.1f * i + 0.05f;
        const TColor c = ColorEscalaTensiones(v);
        lienzo->pluma.color = 0;
        lienzo->brocha.color = c;
        lienzo->brocha.estilo = plataforma::EstiloBrocha::Solido;
        lienzo->Rectangle(izquierda, arriba - 2, derecha, abajo + 2);
        std::string texto = ">100%";
        if (v <= 1) {
            char b[16];
            const auto e = std::to_chars(b, b + sizeof b, static_cast<int>(std::lround(100 * v)));
            texto = std::string(b, e.ptr) + "%";
        }
        fondo.Color1 = c;  // the text's background is the box
        TextoPixels({(izquierda + derecha) / 2, abajo}, texto, i <= 4 ? 0x000000 : 0xFFFFFF, 0);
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
    const TPunto P1 = Proyecta(TPunto::Con(b.NudoI->X, b.NudoI->Y, b.NudoI->Z), PuntoDeVista);
    const TPunto P2 = Proyecta(TPunto::Con(b.NudoJ->X, b.NudoJ->Y, b.NudoJ->Z), PuntoDeVista);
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
        if (b.EsActiva()) Banda(b, cero, ValoresCombinacion(b, combinacion), factor, ColorDiagrama(i));
    }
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
