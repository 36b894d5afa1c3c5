#include "model/norma/CargasPortico.h"

#include "model/norma/VigaContinua.h"
#include "platform/base/FormatoNumero.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norma {

namespace {

constexpr double kGrado = std::numbers::pi / 180;
constexpr int kPilar = 1, kViga = 2, kCordonSuperior = 4;

std::string N(double v) { return plataforma::FormateaNumero("0.###", v); }

// The pitch of a bar read from left to right, degrees in (−90, 90]: positive
// when it rises towards +X, whichever way it was drawn.
double Pendiente(const BarraPortico& b) {
    double dx = b.xj - b.xi, dy = b.yj - b.yi;
    if (dx < 0) dx = -dx, dy = -dy;
    if (dx == 0) return 90;
    return std::atan(dy / dx) / kGrado;
}

double Longitud(const BarraPortico& b) { return std::hypot(b.xj - b.xi, b.yj - b.yi); }

int Signo(double v) { return v > 1e-9 ? 1 : (v < -1e-9 ? -1 : 0); }

// The share of [a, b] inside [c, d].
double Parte(double a, double b, double c, double d) {
    if (!(b > a)) return 0;
    return std::max(0.0, std::min(b, d) - std::max(a, c)) / (b - a);
}

bool EsCubierta(const BarraPortico& b) { return b.clase == kViga || b.clase == kCordonSuperior; }

// A bar's stretch: its length, and where the bar starts and ends from the stretch's left end.
struct Tramo {
    double total = 0, desde = 0, hasta = 0;
};

std::vector<Tramo> Tramos(const std::vector<BarraPortico>& c) {
    std::vector<int> grupo(c.size(), -1);
    int g = -1, tipoAnterior = 0, signoAnterior = 2;
    for (size_t i = 0; i < c.size(); ++i) {
        const int tipo = c[i].clase == kViga ? 2 : (c[i].clase == kCordonSuperior ? 3 : 1);
        const int s = Signo(std::sin(Pendiente(c[i]) * kGrado));
        if (tipo != tipoAnterior || s != signoAnterior) ++g;
        tipoAnterior = tipo, signoAnterior = s;
        grupo[i] = g;
    }
    std::vector<Tramo> t(c.size());
    auto izquierda = [&](size_t i) { return std::min(c[i].xi, c[i].xj) + 1e-6 * std::min(c[i].yi, c[i].yj); };
    for (size_t i = 0; i < c.size(); ++i) {
        for (size_t k = 0; k < c.size(); ++k) {
            if (grupo[k] != grupo[i]) continue;
            t[i].total += Longitud(c[k]);
            if (izquierda(k) < izquierda(i)) t[i].desde += Longitud(c[k]);
        }
        t[i].hasta = t[i].desde + Longitud(c[i]);
    }
    return t;
}

}  // namespace

int DuracionCaso(CasoNave caso, double altitud) {
    switch (caso) {
        case CasoNave::Permanente: return 1;
        case CasoNave::Nieve: return altitud >= 1000 ? 3 : 4;
        default: return 4;
    }
}

double FactorCorreas(int vanos, bool continuas, bool extremo) {
    if (extremo) return 0.5;
    if (!continuas || vanos <= 1) return 1;
    return CoeficientesVigaContinua(vanos).R;
}

std::string TextoFactor(const ResultadoPortico& r, const DatosNavePortico& n) {
    if (n.extremo) return "pórtico extremo: media crujía, " + N(r.factor) + "·s";
    std::string t = "pórtico tipo (primer pórtico interior), ";
    if (!n.continuas || n.vanos <= 1) return t + "correas de un vano: la crujía, " + N(r.factor) + "·s";
    return t + "correas continuas de " + std::to_string(n.vanos) + " vanos: reacción " + N(r.factor) + "·s";
}

ResultadoPortico CargasPortico(const std::vector<BarraPortico>& contorno, const DatosNavePortico& nave) {
    ResultadoPortico r;
    if (!(nave.longitud > 0) || nave.vanos < 1) {
        r.error = "La longitud de la nave y el número de vanos deben ser mayores que 0: no se han generado cargas.";
        return r;
    }
    if (nave.grado < 1 || nave.grado > 5) {
        r.error = "El grado de aspereza del entorno no es I, II, III, IV ni V: no se han generado cargas.";
        return r;
    }
    double xMin = 1e30, xMax = -1e30, yMin = 1e30, yMax = -1e30;
    bool sube = false, baja = false, cubierta = false;
    double pendienteMayor = 0;
    for (const BarraPortico& b : contorno) {
        xMin = std::min({xMin, b.xi, b.xj}), xMax = std::max({xMax, b.xi, b.xj});
        yMin = std::min({yMin, b.yi, b.yj}), yMax = std::max({yMax, b.yi, b.yj});
        if (!EsCubierta(b)) continue;
        cubierta = true;
        const double p = Pendiente(b);
        pendienteMayor = std::max(pendienteMayor, std::fabs(p));
        sube = sube || p >= 1;
        baja = baja || p <= -1;
    }
    if (!cubierta || !(xMax > xMin)) {
        r.error = "Incapaz de determinar el contorno de la cubierta. Probablemente la clase de barra no esté bien "
                  "asignada";
        return r;
    }
    // The code gives wind on roofs up to 75°.
    if (pendienteMayor > 75) {
        r.error = "La cubierta tiene faldones de " + plataforma::FormateaNumero("0.##", pendienteMayor) +
                  " grados: el DB SE-AE no da coeficientes de viento por encima de 75 grados. No se han generado "
                  "cargas.";
        return r;
    }
    // A monopitch roof when not every slope rises the same way; a flat roof is a monopitch one.
    r.unAgua = !(sube && baja);
    r.subeDerecha = !baja;
    r.altura = yMax - yMin;
    r.luz = xMax - xMin;
    r.separacion = nave.Separacion();
    r.factor = FactorCorreas(nave.vanos, nave.continuas, nave.extremo);
    // One reference height for walls and roof, the frame's own (DB SE-AE D.3, D.6).
    r.qe = nave.zona.qb * CoeficienteExposicion(nave.grado, r.altura);
    r.e0 = std::min(2 * r.altura, nave.longitud);
    r.e90 = std::min(2 * r.altura, r.luz);

    const double w = r.separacion, ancho = r.factor * w, b = nave.longitud, d = r.luz;
    // The frame's strip along the hall from the gable: the half bay at the gable, or the bay around the
    // frame next to it.
    const double desde = nave.extremo ? 0 : w / 2, hasta = nave.extremo ? w / 2 : 1.5 * w;
    // t/m² per kN/m², the unit system's one factor.
    const double qe = r.qe * kKpPorKN / 1000;
    const double hd = d > 0 ? r.altura / d : 5.0;
    const Paredes paredes = CoeficientesParedes(hd);
    const double xMedio = (xMin + xMax) / 2;
    const std::vector<Tramo> tramos = Tramos(contorno);

    auto anade = [&](size_t i, CasoNave caso, double valor, double angulo, double distancia = 0, double lap = 0,
                     bool parcial = false) {
        if (valor == 0) return;
        r.cargas.push_back({i, caso, valor, angulo, parcial, distancia, lap});
    };

    std::vector<CasoNave> casos = {CasoNave::Permanente, CasoNave::Mantenimiento, CasoNave::Nieve,
                                   CasoNave::VientoA,    CasoNave::VientoB,       CasoNave::Viento90A,
                                   CasoNave::Viento90B};
    if (r.unAgua) casos.push_back(CasoNave::VientoOpuesto);
    for (const CasoNave h : casos) {
        const bool viento = h >= CasoNave::VientoA;
        const bool longitudinal = h == CasoNave::Viento90A || h == CasoNave::Viento90B;
        const bool desdeDerecha = h == CasoNave::VientoOpuesto;
        // A: largest cpe with internal suction; B and the opposite wind: smallest cpe with internal pressure.
        const bool maximos = h == CasoNave::VientoA || h == CasoNave::Viento90A;
        const double cpi = maximos ? nave.cpi.minimo : nave.cpi.maximo;
        for (size_t i = 0; i < contorno.size(); ++i) {
            const BarraPortico& bar = contorno[i];
            const Tramo& tramo = tramos[i];
            const double L = Longitud(bar), Atramo = tramo.total * w;
            const double xa = std::min(bar.xi, bar.xj), xb = std::max(bar.xi, bar.xj);
            const bool izquierda = (xa + xb) / 2 < xMedio;
            if (bar.clase == kPilar) {
                if (!viento) continue;
                // Net pressure on the wall, towards the inside of the hall.
                double cpe = 0;
                if (longitudinal) cpe = ParedParalelaMedia(desde, hasta, r.e90, Atramo, tramo.total);
                else if (izquierda != desdeDerecha) cpe = CoeficientesParedes(hd, Atramo).barlovento;
                else cpe = paredes.sotavento;
                const double haciaDentro = izquierda ? 0 : 180;
                anade(i, h, (cpe - cpi) * qe * ancho, haciaDentro);
                continue;
            }
            if (!EsCubierta(bar)) continue;
            const double alfa = Pendiente(bar), pendiente = std::fabs(alfa);
            // Pressure pushes into the roof: normal to the bar, downwards.
            const double normal = 90 - alfa;
            if (!viento) {
                double p = 0;
                if (h == CasoNave::Permanente) p = nave.peso;
                else if (h == CasoNave::Mantenimiento)
                    p = CoeficienteMantenimiento(pendiente) * nave.mantenimiento;
                else  // μ·sk per m² of plan, per metre of slope: μ·sk·cos α
                    p = CoeficienteForma(pendiente) * std::cos(pendiente * kGrado) * nave.sk * kKpPorKN / 1000;
                anade(i, h, p * ancho, 90);
                continue;
            }
            if (longitudinal) {
                // F and G at their own area, H at the strip e/10 to e/2 across the frame, I as it is.
                const double e = r.e90;
                const double aFG = std::min({0.025 * e * e, 0.1 * e * std::max(d / 2 - e / 4, 0.0), Atramo});
                const double aH = std::min(Atramo, d * e / 4);
                const Cubierta90 z = CubiertaLongitudinal(pendiente, r.unAgua, std::max(aFG, 1e-9), aH);
                const double esquina = e / 4;
                const double enIzquierda = Parte(xa, xb, xMin, xMin + esquina);
                const double enDerecha = Parte(xa, xb, xMax - esquina, xMax);
                // A monopitch roof's high eave is on its rising side.
                const bool altaDerecha = r.unAgua && r.subeDerecha;
                const double alta = altaDerecha ? enDerecha : enIzquierda, bajo = altaDerecha ? enIzquierda : enDerecha;
                const double cpe = CubiertaLongitudinalMedia(z, desde, hasta, e, alta, bajo, maximos);
                anade(i, h, (cpe - cpi) * qe * ancho, normal);
                continue;
            }
            // Each zone's cpe at its loaded area, the zone's own but no more than the stretch's
            // (its length times the frame spacing): F one corner e/4 by e/10, G the rest of the eave
            // strip, J the ridge strip, H and I the slope beyond.
            const double e = r.e0;
            const double aF = std::min(0.025 * e * e, Atramo), aG = std::min(0.1 * e * (b - e / 2), Atramo);
            const double aJ = std::min(0.1 * e * b, Atramo);
            const double aCampo = std::min(std::max(tramo.total - e / 10, 0.0) * b, Atramo);
            double campo = 0, borde = 0, esquinaF = 0;
            bool conEsquina = true;
            auto elige = [&](const ParCoeficientes& c) { return maximos ? c.maximo : c.minimo; };
            if (!r.unAgua) {
                if (alfa > 0) {  // rising towards +X: the windward slope, F and G along its eave
                    campo = elige(FaldonBarlovento(pendiente, aCampo));
                    borde = elige(BordeBarlovento(pendiente, aG));
                    esquinaF = elige(EsquinaBarlovento(pendiente, aF));
                } else {  // the leeward slope, J along the ridge
                    campo = elige(FaldonSotavento(pendiente, aCampo));
                    borde = elige(BordeSotavento(pendiente, aJ));
                    conEsquina = false;
                }
            } else if (desdeDerecha != r.subeDerecha) {  // the wind meets the low eave (θ = 0°)
                campo = elige(FaldonBarlovento(pendiente, aCampo));
                borde = elige(BordeBarlovento(pendiente, aG));
                esquinaF = elige(EsquinaBarlovento(pendiente, aF));
            } else {  // the wind meets the high eave (θ = 180°)
                campo = elige(FaldonOpuesto(pendiente, aCampo));
                borde = elige(BordeOpuesto(pendiente, aG));
                esquinaF = elige(EsquinaOpuesta(pendiente, aF));
            }
            // The edge strip lies at the stretch's windward end; on a duopitch roof at its left end
            // (the windward eave, or the ridge of the leeward slope).
            const bool bordeIzquierda = r.unAgua ? !desdeDerecha : true;
            const double pos = bordeIzquierda ? tramo.desde : tramo.total - tramo.hasta;
            const double escala = qe * ancho;
            anade(i, h, (campo - cpi) * escala, normal);
            if (pos < e / 10) {
                // The share of the frame's strip in the corner zone F, e/4 wide from the gable.
                const double f = conEsquina ? Parte(desde, hasta, 0, e / 4) : 1;
                const double s = (conEsquina ? borde + f * (esquinaF - borde) : borde) - campo;
                const double lap = std::min(e / 10 - pos, L);
                // From the bar's end at the edge, whichever way the bar was drawn.
                const bool primeroAlBorde = bordeIzquierda == (bar.xi <= bar.xj);
                anade(i, h, s * escala, normal, primeroAlBorde ? 0 : L - lap, lap, true);
            }
        }
    }
    return r;
}

}  // namespace norma
