/*
 * Finds the outer outline of a plane bar structure and returns it as an ordered list of bars.
 * DETERMINACUBIERTA copies the bars into a local table and walks it twice with the angle helpers:
 * first from the highest node down to one end of the outline, marking the bars it rejects as
 * excluded, then from that end along the bars still left, filling the list. The second walk
 * depends on the marks of the first, so their order matters. A last pass drops bars by class.
 */
#include "engine/contorno/cubierta.h"

#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/shell/InformeErrores.h"

#include <cmath>

namespace motor::cubierta {

namespace {

// One bar of the walk: its ends, class, excluded flag and contour flag.
struct BarraContorno {
    // excluida starts from the bar's ANULA and is also set by the walks; once it is nonzero,
    // BarrasDelNudo no longer offers the bar.
    int16_t n1 = 0, n2 = 0, clase = 0, excluida = 0, contorno = 0;
};

// xy holds three values per node: x, y and a mark that is nonzero at a support.
PuntoPlano Punto(const std::vector<double>& xy, int n) {
    return {static_cast<float>(xy[3 * n]), static_cast<float>(xy[3 * n + 1])};
}

bool Apoyado(const std::vector<double>& xy, int n) { return xy[3 * n + 2] != 0; }

// Angle of the bar leaving `nudo`, in [0, 360).
float DaAnguloBarra(const BarraContorno& b, int nudo, const std::vector<double>& xy) {
    const float a = nudo == b.n1 ? DaAnguloSegmento(Punto(xy, b.n1), Punto(xy, b.n2))
                                 : DaAnguloSegmento(Punto(xy, b.n2), Punto(xy, b.n1));
    return a < 0 ? a + 360 : a;
}

// nudo must be one of the bar's ends; any other number would yield n1.
int Otro(const BarraContorno& b, int nudo) { return nudo == b.n1 ? b.n2 : b.n1; }

// Bars ending at the node and not excluded, in bar order.
std::vector<int> BarrasDelNudo(int nudo, const std::vector<BarraContorno>& t) {
    std::vector<int> r;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].excluida == 0 && (t[i].n1 == nudo || t[i].n2 == nudo)) r.push_back(static_cast<int>(i));
    return r;
}

}  // namespace

float DaAnguloSegmento(PuntoPlano p1, PuntoPlano p2) {
    const float dx = p2.x - p1.x, dy = p2.y - p1.y;
    // Handled apart because dy / dx would divide by zero; coincident points come out as 90.
    // Otherwise atan covers only the right half-plane, so a leftward segment gets half a turn
    // more: (0,0) to (-1,1) gives -45 + 180 = 135.
    if (std::fabs(dx) < 0.000001f) return dy >= 0 ? 90.0f : -90.0f;
    float a = static_cast<float>(std::atan(dy / dx) * 180 / 3.141592654);
    if (dx < 0 && std::fabs(dx) > 0.00001f) a += 180;
    if (a > 360) a -= 360;
    return a;
}

void DETERMINACUBIERTA(const ContextoTrabajo& c, int& cuantas, std::vector<int16_t>& lista, int barras, int nudos,
                       const std::vector<double>& xy, int claseExcluida) {
    // Entries count from 1; slot 0 stays 0.
    lista.assign(kBarrasContorno + 1, 0);
    std::vector<BarraContorno> t(static_cast<size_t>(std::max(barras, 0)));
    std::vector<int16_t> usado(static_cast<size_t>(std::max(nudos, 0)), 0);
    for (int i = 0; i < barras; ++i) {
        RegistroBarra r;
        COMMESUP::Leebarra(c, static_cast<int16_t>(i), r);
        t[i] = {r.MENOR, r.MAYOR, r.CLASE, static_cast<int16_t>(r.ANULA != 0 ? -1 : 0), 0};
        // Must come before usado and xy are indexed with these numbers; it applies to excluded
        // bars too.
        if (r.MENOR < 0 || r.MAYOR < 0 || r.MENOR >= nudos || r.MAYOR >= nudos)
            throw ErrorMotor("DETERMINACUBIERTA", CodigoError::FueraDeRango, 0, i);
        if (t[i].excluida == 0) usado[r.MENOR] = usado[r.MAYOR] = 1;
    }
    // Start: the highest used node, the lowest-numbered of equal heights.
    int actual = -1;
    float mejor = -1e20f;
    for (int n = 0; n < nudos; ++n)
        if (usado[n] && static_cast<float>(xy[3 * n + 1]) > mejor) {
            mejor = static_cast<float>(xy[3 * n + 1]);
            actual = n;
        }
    // The function then returns normally, with lista still all zeros and cuantas as the caller
    // left it.
    auto fallo = [&] {
        MENU1::MuestraAviso(
            "Incapaz de determinar el contorno de la cubierta. Probablemente la clase de barra no esté bien asignada");
    };
    if (actual < 0) return fallo();
    // First bar: the largest angle leaving the start node, 0 counting as 360.
    int b0 = -1;
    float r = -1;
    for (int b : BarrasDelNudo(actual, t)) {
        float a = DaAnguloBarra(t[b], actual, xy);
        if (a == 0) a = 360;
        if (a > r) r = a, b0 = b;
    }
    if (b0 < 0) return fallo();
    // The walk pretends to have arrived along b0, so it leaves the top node on the opposite side.
    int entrante = b0;
    // First walk: down one side, keeping to the outside, clearing inner bars.
    for (int paso = 0; paso <= barras; ++paso) {
        const std::vector<int> aqui = BarrasDelNudo(actual, t);
        int saliente = -1;
        float menor = 1e20f;
        for (int b : aqui) {
            if (b == entrante || b == b0) continue;
            // Counterclockwise turn from the incoming bar; the smallest wins. With r = 340 at the
            // top, bars at 200 and 270 turn 220 and 290, so 200 is taken.
            float giro = DaAnguloBarra(t[b], actual, xy) - r;
            if (giro < 0) giro += 360;
            if (giro < menor) menor = giro, saliente = b;
        }
        for (int b : aqui)
            if (b != entrante && b != saliente) t[b].excluida = -1;
        if (saliente < 0) break;
        const int previo = actual;
        actual = Otro(t[saliente], previo);
        r = DaAnguloBarra(t[saliente], actual, xy);
        // At a support, a leaving bar with a smaller angle than the arriving one ends the walk:
        // arriving bar at 90, leaving bar at 0. The step is undone, so only the arriving bar
        // remains there.
        if (Apoyado(xy, previo) && DaAnguloBarra(t[entrante], previo, xy) > DaAnguloBarra(t[saliente], previo, xy)) {
            t[saliente].excluida = -1;
            actual = previo;
            break;
        }
        entrante = saliente;
    }
    const std::vector<int> final = BarrasDelNudo(actual, t);
    // The second walk needs a single bar to start from.
    if (final.size() != 1) return fallo();
    // Second walk: the whole outline from that support to the other one.
    int n = 1;
    lista[1] = static_cast<int16_t>(final[0]);
    t[final[0]].contorno = -1;
    entrante = final[0];
    actual = Otro(t[entrante], actual);
    r = DaAnguloBarra(t[entrante], actual, xy);
    for (int paso = 0; paso <= barras; ++paso) {
        int saliente = -1;
        float mayor = -1e20f;
        for (int b : BarrasDelNudo(actual, t)) {
            if (b == entrante) continue;
            // Here the largest turn wins, since the outline is followed the other way: with r =
            // 200, bars at 20, 270 and 340 turn 180, 70 and 140, so 20 is taken.
            float giro = DaAnguloBarra(t[b], actual, xy) - r;
            if (giro < 0) giro += 360;
            if (giro > mayor) mayor = giro, saliente = b;
        }
        if (saliente < 0) break;
        const int previo = actual;
        actual = Otro(t[saliente], previo);
        r = DaAnguloBarra(t[saliente], actual, xy);
        if (++n > kBarrasContorno) throw ErrorMotor("DETERMINACUBIERTA", CodigoError::FueraDeRango, 0, saliente);
        lista[n] = static_cast<int16_t>(saliente);
        t[saliente].contorno = -1;
        // Mirror of the first walk's stop: arriving bar at 90, leaving bar at 180. The bar just
        // listed is taken off again.
        if (Apoyado(xy, previo) && DaAnguloBarra(t[saliente], previo, xy) > DaAnguloBarra(t[entrante], previo, xy)) {
            t[saliente].excluida = -1;
            lista[n--] = 0;
            break;
        }
        entrante = saliente;
    }
    // Inner members and the class the caller leaves out.
    int k = 0;
    // Compacts in place: k never passes i, so no unread entry is overwritten, and the leftover
    // tail is zeroed afterwards.
    for (int i = 1; i <= n; ++i) {
        const int16_t clase = t[lista[i]].clase;
        if (clase == 3 || clase == 5 || clase == claseExcluida) continue;
        lista[++k] = lista[i];
    }
    for (int i = k + 1; i <= n; ++i) lista[i] = 0;
    cuantas = k;
}

}  // namespace motor::cubierta
