#include "tools/FusionaEstructura.h"

#include "model/Estructura.h"
#include "model/geometria/Geometria.h"
#include "model/geometria/Geomferrisca.h"

namespace {

// Shorter bars, and crossings closer to an end, do not count.
constexpr float MinimoLongitud = 0.001f;
// An existing node this close to a crossing serves as the split node.
constexpr float CapturaNudo = 0.5f;

TPunto Pos(const TNudo* n) { return TPunto::Con(n->X, n->Y, n->Z); }
float Largo(const TBarra& b) { return DistanciaEntrePuntos(Pos(b.NudoI), Pos(b.NudoJ)); }

TNudo* NudoNuevo(TTodaLaEstructura& s, const TPunto& P)
{
    TNudo plantilla;
    plantilla.X = P.X;
    plantilla.Y = P.Y;
    plantilla.Z = P.Z;
    plantilla.TIPOCOACCION = 0;
    plantilla.NUMERO = s.TotalNudos();
    return s.AnadeNudo(&plantilla);
}

// Splits the bar at N (not one of its ends): the bar runs to N and a copy of it
// from its old second node to N follows, unless such a bar exists already.
bool Parte(TTodaLaEstructura& s, TBarra* b, TNudo* N)
{
    if (N == b->NudoI || N == b->NudoJ) return false;
    if (b->GRUPO == 0) b->GRUPO = s.MayorGrupo() + 1;
    TBarra copia;
    copia.Copia(*b);
    copia.NudoI = b->NudoJ;
    copia.NudoJ = N;
    if (s.ExisteBarraIgual(&copia)) return false;
    copia.NUMERO = s.TotalBarras();
    s.AnadeBarra(&copia);
    b->NudoJ = N;
    return true;
}

}  // namespace

void PartirBarrasQueSeCruzan(TTodaLaEstructura& s, float t, const ProgresoFusion& progreso)
{
    int mostrado = -1;
    std::size_t a = 0;
    // Both walks run to the current end of the list: parts added by splits are visited too.
    while (a < s.Barras.size()) {
        const int porcentaje = static_cast<int>(a * 100 / s.Barras.size());
        if (porcentaje > mostrado) {
            mostrado = porcentaje;
            if (progreso) progreso(porcentaje);
        }
        TBarra* A = s.Barras[a].get();
        bool partida = false;
        if (A->NudoI && A->NudoJ && Largo(*A) >= MinimoLongitud) {
            for (std::size_t b = a + 1; b < s.Barras.size(); ++b) {
                TBarra* B = s.Barras[b].get();
                if (B == A || !B->NudoI || !B->NudoJ || Largo(*B) < MinimoLongitud) continue;
                const TPunto A1 = Pos(A->NudoI), A2 = Pos(A->NudoJ), B1 = Pos(B->NudoI), B2 = Pos(B->NudoJ);
                if (CompruebaRectasParalelas(A1, A2, B1, B2)) continue;
                TPunto PA, PB;
                const float d = CalculaDistanciaEntreRectas(A1, A2, B1, B2, PB, PA);
                const bool enA = CompruebaPuntoEnSegmento(PA, A1, A2), enB = CompruebaPuntoEnSegmento(PB, B1, B2);
                if (!(d < t && (enA || enB))) continue;
                const bool candidatoA =
                    DistanciaEntrePuntos(PA, A1) > MinimoLongitud && DistanciaEntrePuntos(PA, A2) > MinimoLongitud;
                const bool candidatoB =
                    DistanciaEntrePuntos(PB, B1) > MinimoLongitud && DistanciaEntrePuntos(PB, B2) > MinimoLongitud;
                TPunto P;
                P.PuntoMedio(PA, PB);
                TNudo* cercano = nullptr;
                float dc = 0;
                for (const auto& n : s.Nudos) {
                    const float dn = DistanciaEntrePuntos(Pos(n.get()), P);
                    if (!cercano || dn < dc) {
                        cercano = n.get();
                        dc = dn;
                    }
                }
                const bool capturado = cercano && dc < CapturaNudo;
                TNudo* nuevoA = nullptr;
                bool partidaPar = false;
                if (candidatoA && DistanciaEntrePuntos(P, A1) < Largo(*A) && CompruebaPuntoEnSegmento(P, A1, A2)) {
                    TNudo* N = capturado ? cercano : (nuevoA = NudoNuevo(s, P));
                    partidaPar = Parte(s, A, N) || partidaPar;
                }
                if (candidatoB && CompruebaPuntoEnSegmento(P, B1, B2)) {
                    TNudo* N = capturado ? cercano : nuevoA ? nuevoA : NudoNuevo(s, P);
                    partidaPar = Parte(s, B, N) || partidaPar;
                }
                if (partidaPar) {
                    partida = true;
                    // A changed: its second bars start again from the first of the list.
                    b = static_cast<std::size_t>(-1);
                }
            }
        }
        a = partida ? 0 : a + 1;
    }
}

void FusionaNudosYBarras(TTodaLaEstructura& s, float tn, float tb, const ProgresoFusion& progreso)
{
    if (progreso) progreso(0);
    s.UneNudosCoincidentes(tn);
    PartirBarrasQueSeCruzan(s, tb, progreso);
    s.UneNudosCoincidentes(tn);
    s.RenumeraNudos();
    s.RenumeraBarras();
    if (progreso) progreso(0);
}
