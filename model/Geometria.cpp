// Geometry of the model's nodes and bars: node normals and turns, projection
// for a view, the bars of a node and the outline of a plane frame.
#include "model/Geometria.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <unordered_set>

#include "model/Clases.h"
#include "platform/base/Notificacion.h"

namespace {

TPunto Posicion(const TNudo& n) { return TPunto::Con(n.X, n.Y, n.Z); }

}  // namespace

// The point's members that need the model's node and view.
TPunto& TPunto::AsignaNudo(const TNudo& n)
{
    X = n.X;
    Y = n.Y;
    Z = n.Z;
    return *this;
}

TPunto TCuadrilatero::ProyectaVertice(int i, const TPUNTODEVISTA& vista)
{
    if (i < 0 || i > 4) throw std::out_of_range("Indice fuera de rango");
    ProyectaPunto(Vertices[i], Auxiliar, vista);
    return Auxiliar;
}

// ---------------------------------------------------------------- nodes

void AsignaNormalTresPuntos(const TNudo& A, const TNudo& B, const TNudo& C, TNudo& N)
{
    TPunto n;
    NormalTresPuntos(Posicion(A), Posicion(B), Posicion(C), n);
    N.X = n.X;
    N.Y = n.Y;
    N.Z = n.Z;
}

void GiraNudoAEjesBarra(TNudo& P, const TNudo& A, const TNudo& B)
{
    TPunto p = Posicion(P);
    GiraPuntoAEjesBarra(p, Posicion(A), Posicion(B));
    P.X = p.X;
    P.Y = p.Y;
    P.Z = p.Z;
}

// ---------------------------------------------------------------- projection

// Drawing X, Y of a model point for a view: cavalier, or the turns about Z, Y
// and X of the view (z measured towards the viewer).
TProyeccion::TProyeccion(const TPUNTODEVISTA& V)
    : caballera(V.CABALLERA), cAlfa(CosenoGrados(V.ALFA)), sAlfa(SenoGrados(V.ALFA)), reduccion(V.REDUCCION),
      cz(CosenoGrados(V.ROTZ)), sz(SenoGrados(V.ROTZ)), cy(CosenoGrados(V.ROTY)), sy(SenoGrados(V.ROTY)),
      cx(CosenoGrados(V.ROTX)), sx(SenoGrados(V.ROTX))
{
}

namespace {

void Proyecta(double X, double Y, double Z, TPunto& salida, const TPUNTODEVISTA& V) { salida = TProyeccion(V)(X, Y, Z); }

}  // namespace

void ProyectaNudo(const TNudo* N, TPunto& salida, const TPUNTODEVISTA& V)
{
    if (N == nullptr) {
        plataforma::Pitido();
        salida = TPunto();
        return;
    }
    Proyecta(N->X, N->Y, N->Z, salida, V);
}

void ProyectaPunto(const TPunto& P, TPunto& salida, const TPUNTODEVISTA& V) { Proyecta(P.X, P.Y, P.Z, salida, V); }

// ---------------------------------------------------------------- bars

void DescomponeArticulacion(const TBarra& barra, int& inicio, int& fin)
{
    inicio = barra.ARTICULACION / 1000;
    fin = barra.ARTICULACION % 1000;
}

std::vector<int> BarrasDelNudo(const TNudo& N, const TTodaLaEstructura& E)
{
    std::vector<int> lista;
    for (int i = 0; i < E.TotalBarras(); ++i) {
        const TBarra* b = E.Barra(i);
        if (b->ANULA == 0 && (b->NudoI == &N || b->NudoJ == &N)) lista.push_back(i);
    }
    return lista;
}

float AnguloBarraDesdeNudo(const TBarra& barra, const TNudo& N)
{
    const TNudo* otro = barra.NudoI == &N ? barra.NudoJ : barra.NudoI;
    if (otro == nullptr) return 0.0f;
    return AnguloVector(Posicion(N), Posicion(*otro));
}

namespace {

// The far end of a bar seen from one of its ends.
TNudo* OtroExtremo(const TBarra& b, const TNudo* n) { return b.NudoI == n ? b.NudoJ : b.NudoI; }

// At a support the walk may not turn back past the previous bar: when it
// would (sense 1 descending, 0 ascending), the new bar is cancelled.
bool CompruebaGiroEnApoyo(const TNudo& Pn, const TBarra& anterior, TBarra& nueva, int sentido)
{
    if (Pn.TIPOCOACCION == 0) return false;
    const float a1 = AnguloBarraDesdeNudo(anterior, Pn);
    const float a2 = AnguloBarraDesdeNudo(nueva, Pn);
    if ((a2 < a1 && sentido == 1) || (a2 > a1 && sentido == 0)) {
        nueva.ANULA = 1;
        return true;
    }
    return false;
}

}  // namespace

int RecorreContornoEstructura(const TTodaLaEstructura& original, std::vector<std::string>& lista, bool SoloCubierta)
{
    // The walk cancels bars as it goes: it works on a copy.
    TTodaLaEstructura E;
    E.Copia(original);

    std::unordered_set<const TNudo*> marcados;
    for (int i = 0; i < E.TotalBarras(); ++i) {
        const TBarra* b = E.Barra(i);
        if (b->ANULA != 0) continue;
        if (b->NudoI) marcados.insert(b->NudoI);
        if (b->NudoJ) marcados.insert(b->NudoJ);
    }

    // Start: the highest node, the rightmost among equals.
    TNudo* S = nullptr;
    float mejorY = -1e20f, mejorX = -1e20f;
    for (int i = 0; i < E.TotalNudos(); ++i) {
        TNudo* n = E.Nudo(i);
        if (!marcados.count(n)) continue;
        const float x = static_cast<float>(n->X), y = static_cast<float>(n->Y);
        if (y > mejorY || (y == mejorY && x > mejorX)) {
            S = n;
            mejorY = y;
            mejorX = x;
        }
    }
    if (S == nullptr) return 0;

    // First bar: the one leaving the start at the largest angle (0 counts as 360).
    TBarra* F = nullptr;
    float mayor = -1.0f;
    for (int i : BarrasDelNudo(*S, E)) {
        float a = AnguloBarraDesdeNudo(*E.Barra(i), *S);
        if (a == 0.0f) a = 360.0f;
        if (a > mayor) {
            mayor = a;
            F = E.Barra(i);
        }
    }
    TBarra* K = F;

    // Descent: always the smallest angle, cancelling the bars left aside,
    // until a node where no other bar goes on. Each bar is walked at most once,
    // so a closed ring of bars cannot keep the walk turning.
    std::unordered_set<const TBarra*> recorridas{F};
    for (;;) {
        TBarra* X = nullptr;
        float menor = 1e20f;
        const std::vector<int> barras = BarrasDelNudo(*S, E);
        for (int i : barras) {
            TBarra* b = E.Barra(i);
            if (b == K || b == F) continue;
            const float a = AnguloBarraDesdeNudo(*b, *S);
            if (a < menor) {
                menor = a;
                X = b;
            }
        }
        for (int i : barras) {
            TBarra* b = E.Barra(i);
            if (b != K && b != X) b->ANULA = 1;
        }
        if (X == nullptr || !recorridas.insert(X).second) break;
        TNudo* Pn = S;
        S = OtroExtremo(*X, S);
        TBarra* anterior = K;
        K = X;
        if (S == nullptr || CompruebaGiroEnApoyo(*Pn, *anterior, *K, 1)) break;
    }
    if (S == nullptr) return 0;

    const std::vector<int> alFinal = BarrasDelNudo(*S, E);
    if (alFinal.size() != 1) return 0;

    // Ascent: always the largest angle, from the lone end back round the outside.
    std::vector<int> contorno{alFinal[0]};
    K = E.Barra(alFinal[0]);
    S = OtroExtremo(*K, S);
    std::unordered_set<const TBarra*> enContorno{K};
    while (S != nullptr) {
        int siguiente = -1;
        float maximo = -1e20f;
        for (int i : BarrasDelNudo(*S, E)) {
            TBarra* b = E.Barra(i);
            if (b == K) continue;
            const float a = AnguloBarraDesdeNudo(*b, *S);
            if (a > maximo) {
                maximo = a;
                siguiente = i;
            }
        }
        // No bar goes on, or the outline has closed on itself.
        if (siguiente < 0 || enContorno.count(E.Barra(siguiente))) break;
        TNudo* Pn = S;
        TBarra* anterior = K;
        K = E.Barra(siguiente);
        S = OtroExtremo(*K, S);
        contorno.push_back(siguiente);
        enContorno.insert(K);
        if (CompruebaGiroEnApoyo(*Pn, *anterior, *K, 0)) {
            contorno.pop_back();
            break;
        }
    }

    lista.clear();
    for (int i : contorno) {
        const int clase = E.Barra(i)->CLASE;
        if (clase == 5) continue;
        if (SoloCubierta && (clase == 1 || clase == 3)) continue;
        lista.push_back(std::to_string(i));
    }
    return 1;
}

// ---------------------------------------------------------------- hall geometry

bool DaGeometriaNave(const TTodaLaEstructura& E, TGeometriaNave& geometria)
{
    // The roof's outline alone: the columns and web members are not in it.
    std::vector<std::string> contorno;
    if (RecorreContornoEstructura(E, contorno, true) == 0) {
        plataforma::Notificacion().Muestra(
            "", "Incapaz de determinar el contorno de la cubierta. Probablemente la clase de barra no esté bien asignada",
            plataforma::TipoMensaje::Aviso);
        return false;
    }
    double mayorY = -1e20, mayorX = -1e20, cabezaPilares = -1e20, menorY = 1e20, menorX = 1e20;
    float mayorAngulo = -1e20f;
    // Each bar's ends ordered by x and, apart, by y: the angle comes out between 0 and 90.
    auto extremos = [](const TBarra& b, double& x1, double& x2, double& y1, double& y2) {
        x1 = b.NudoI->X, x2 = b.NudoJ->X, y1 = b.NudoI->Y, y2 = b.NudoJ->Y;
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
    };
    for (const std::string& s : contorno) {
        const TBarra* b = E.Barra(std::stoi(s));
        if (b == nullptr || b->NudoI == nullptr || b->NudoJ == nullptr) continue;
        double x1, x2, y1, y2;
        extremos(*b, x1, x2, y1, y2);
        menorY = std::min(menorY, y1);
        mayorY = std::max(mayorY, y2);
        menorX = std::min(menorX, x1);
        mayorX = std::max(mayorX, x2);
        mayorAngulo = std::max(mayorAngulo, AnguloVector(TPunto::Con(x1, y1, 0), TPunto::Con(x2, y2, 0)));
    }
    // The walls are the columns (CLASE 1) wherever they stand, and their feet the floor.
    bool hayPilares = false;
    for (int i = 0; i < E.TotalBarras(); ++i) {
        const TBarra* b = E.Barra(i);
        if (b->CLASE != 1 || b->ANULA != 0 || b->NudoI == nullptr || b->NudoJ == nullptr) continue;
        double x1, x2, y1, y2;
        extremos(*b, x1, x2, y1, y2);
        cabezaPilares = std::max(cabezaPilares, y2);
        menorY = std::min(menorY, y1);
        hayPilares = true;
    }
    // No column at all: no walls and no height.
    if (!hayPilares) {
        double bajo = 1e20;
        for (int i = 0; i < E.TotalNudos(); ++i) bajo = std::min(bajo, E.Nudo(i)->Y);
        cabezaPilares = mayorY = menorY = bajo;
    }
    geometria.AlturaCumbrera = static_cast<float>(mayorY - menorY);
    geometria.Angulo = mayorAngulo < 0 ? 0.0f : mayorAngulo;
    geometria.AlturaParedes = static_cast<float>(cabezaPilares - menorY);
    geometria.Luz = static_cast<float>(mayorX - menorX);
    return true;
}
