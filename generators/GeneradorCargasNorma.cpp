#include "generators/GeneradorCargasNorma.h"

#include "generators/CargasNormaCTE.h"
#include "model/Estructura.h"
#include "model/Geometria.h"
#include "model/norma/AccionesAE.h"
#include "platform/base/FormatoNumero.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr int kPilar = 1, kViga = 2, kCordonSuperior = 4;
constexpr int kProcedenciaNorma = 3;
constexpr double kGrado = std::numbers::pi / 180;

std::string N(double v) { return plataforma::FormateaNumero("0.##", v); }

// The pitch of a bar read from left to right, degrees in (−90, 90]: positive
// when it rises towards +X, whichever way it was drawn.
double Pendiente(const TBarra& b) {
    double dx = b.NudoJ->X - b.NudoI->X, dy = b.NudoJ->Y - b.NudoI->Y;
    if (dx < 0) dx = -dx, dy = -dy;
    if (dx == 0) return 90;
    return std::atan(dy / dx) / kGrado;
}

int Signo(double v) { return v > 1e-9 ? 1 : (v < -1e-9 ? -1 : 0); }

// The share of [a, b] inside [c, d].
double Parte(double a, double b, double c, double d) {
    if (!(b > a)) return 0;
    return std::max(0.0, std::min(b, d) - std::max(a, c)) / (b - a);
}

// What every load of the hall needs, worked out once and checked.
struct Nave {
    double xMin = 0, xMax = 0, H = 0;  // the frame's extent; H its height above its lowest node
    double w = 0;                      // frame spacing
    bool extremo = false;              // an end frame
    double ancho = 0;                  // width of hall the frame carries, R·w or w/2
    double R = 1;
    double qe = 0;                     // qb·ce(H), t/m²
    double e0 = 0, e90 = 0;            // e across the ridge (min(2H, b)) and along it (min(2H, d))
    double desde = 0, hasta = 0;       // the frame's strip along the hall from the gable
    norma::Paredes paredes;
    double sk = 0;                     // ground snow, t/m²
    bool unAgua = false, subeDerecha = true;
};

// Why the data cannot give loads; empty when they can.
std::string Comprueba(const TAccionesClimaticas& a) {
    if (a.VELOCIDADVIENTO < 0 || a.VELOCIDADVIENTO > 2)
        return "La zona eólica de la nave no es A, B ni C: no se han generado cargas.";
    if (a.GRADOASPEREZA < 1 || a.GRADOASPEREZA > 5)
        return "El grado de aspereza del entorno no es I, II, III, IV ni V: no se han generado cargas.";
    if (!norma::NieveTerreno(std::to_string(a.ZONANIEVE), a.ALTITUDNIEVE))
        return "La tabla de nieve del DB SE-AE no da valor para la zona " + std::to_string(a.ZONANIEVE) + " a " +
               std::to_string(a.ALTITUDNIEVE) + " m de altitud: no se han generado cargas. Compruebe la zona y la "
               "altitud.";
    if (!(a.LUZLONGITUDINAL > 0) || a.NUMEROVANOSCORREA < 1)
        return "La longitud de la nave y el número de vanos deben ser mayores que 0: no se han generado cargas.";
    return {};
}

// The frame's extent over its bars that are not annulled.
bool Extension(const TTodaLaEstructura& e, Nave& n) {
    double yMin = 1e30, yMax = -1e30, xMin = 1e30, xMax = -1e30;
    for (const auto& b : e.Barras) {
        if (b->ANULA != 0 || !b->NudoI || !b->NudoJ) continue;
        for (const TNudo* p : {b->NudoI, b->NudoJ}) {
            xMin = std::min(xMin, p->X), xMax = std::max(xMax, p->X);
            yMin = std::min(yMin, p->Y), yMax = std::max(yMax, p->Y);
        }
    }
    if (!(xMax > xMin)) return false;
    n.xMin = xMin, n.xMax = xMax, n.H = yMax - yMin;
    return true;
}

// One generated load on a bar; a negative value is a load turned by 180°.
void Anade(TTodaLaEstructura& e, TBarra* b, int h, double valor, double angulo, int tipo = 0, double distancia = 0,
           double lap = 0) {
    if (valor == 0) return;
    TCargaBarra c;
    c.Barra = b;
    c.HIPOTESIS = h;
    c.PROCEDENCIA = kProcedenciaNorma;
    c.EJE = 0;
    c.TIPO = tipo;
    c.INTENSIDAD = static_cast<float>(std::fabs(valor));
    double grados = std::fmod(valor < 0 ? angulo + 180 : angulo, 360.0);
    if (grados < 0) grados += 360;
    c.AsignaAngulo(static_cast<float>(grados));
    c.DISTANCIA = static_cast<float>(distancia);
    c.LAP = static_cast<float>(lap);
    e.AnadeCargaBarra(&c);
}

}  // namespace

double FraccionZonaBorde(double pos, const TAccionesClimaticas& a, double e) {
    if (pos >= e / 10) return 0;
    const double w = a.LongitudVanoCorrea();
    const bool extremo = a.PORTICOINICIALTIPOFINAL == 0;
    const double desde = extremo ? 0 : w / 2, hasta = extremo ? w / 2 : 1.5 * w;
    return Parte(desde, hasta, 0, e / 4);
}

ResultadoCargasNorma GeneraCargasNormaCTE(TTodaLaEstructura& E, TAccionesClimaticas& a,
                                          const MuestraDatosNave& datosNave) {
    ResultadoCargasNorma r;
    r.mensaje = Comprueba(a);
    if (!r.mensaje.empty()) return r;
    Nave n;
    std::vector<std::string> lista;
    if (!Extension(E, n) || RecorreContornoEstructura(E, lista, false) == 0 || lista.empty()) {
        r.mensaje = "Incapaz de determinar el contorno de la cubierta. Probablemente la clase de barra no esté bien "
                    "asignada";
        return r;
    }
    std::vector<TBarra*> contorno;
    for (const std::string& t : lista) {
        const int i = std::stoi(t);
        if (i >= 0 && i < E.TotalBarras() && E.Barra(i)->NudoI && E.Barra(i)->NudoJ) contorno.push_back(E.Barra(i));
    }
    // The walls' columns stand at the frame's two sides; the walk may leave one
    // out where a truss meets it.
    for (const auto& b : E.Barras)
        if (b->CLASE == kPilar && b->ANULA == 0 && b->NudoI && b->NudoJ &&
            std::find(contorno.begin(), contorno.end(), b.get()) == contorno.end())
            for (double x : {n.xMin, n.xMax})
                if (std::fabs(b->NudoI->X - x) < 1e-3 && std::fabs(b->NudoJ->X - x) < 1e-3) contorno.push_back(b.get());

    // Stretches: consecutive outline bars of one kind whose pitch keeps its
    // sense. Upper chords are a kind of their own: a column must not lengthen
    // the roof stretch it stands under.
    int contador[4] = {0, 1, 100, 200}, ultimoSigno[4] = {2, 2, 2, 2}, anterior = 0;
    for (TBarra* b : contorno) {
        b->Etiqueta1 = 0;
        const int tipo = b->CLASE == kViga ? 2 : (b->CLASE == kCordonSuperior ? 3 : 1);
        const int s = Signo(std::sin(Pendiente(*b) * kGrado));
        if (b->CLASE == kViga) b->Etiqueta2 = s > 0 ? 0 : 1;
        if (tipo != anterior || s != ultimoSigno[tipo]) {
            ++contador[tipo];
            ultimoSigno[tipo] = s;
        }
        anterior = tipo;
        b->Etiqueta1 = contador[tipo];
    }

    // The roof's form by its slopes: monopitch when every sloping roof bar rises
    // the same way (a truss roof of two slopes is duopitch though it has no "Viga").
    // The code gives wind on roofs up to 75°.
    double pendienteMayor = 0;
    bool sube = false, baja = false;
    for (TBarra* b : contorno)
        if (b->CLASE == kViga || b->CLASE == kCordonSuperior) {
            const double p = Pendiente(*b);
            pendienteMayor = std::max(pendienteMayor, std::fabs(p));
            sube = sube || p >= 1;
            baja = baja || p <= -1;
        }
    n.unAgua = sube && baja ? false : (sube || baja ? true : contador[2] == 100);
    r.unAgua = n.unAgua;
    if (pendienteMayor > 75) {
        r.mensaje = "La cubierta tiene faldones de " + N(pendienteMayor) +
                    " grados: el DB SE-AE no da coeficientes de viento por encima de 75 grados. No se han generado "
                    "cargas.";
        return r;
    }
    n.subeDerecha = !baja;

    // The hall's values.
    double fuerte = 0, flecha = 0, debil = 0;
    DaCoeficientesVigaContinua(a.NUMEROVANOSCORREA, a.PORTICOINICIALTIPOFINAL, a.TIRANTILLASPORVANO, n.R, flecha,
                               debil, fuerte);
    n.w = a.LongitudVanoCorrea();
    n.extremo = a.PORTICOINICIALTIPOFINAL == 0;
    n.ancho = n.extremo ? 0.5 * n.w : n.R * n.w;
    n.desde = n.extremo ? 0 : n.w / 2;
    n.hasta = n.extremo ? n.w / 2 : 1.5 * n.w;
    const norma::Zona zona = *norma::ZonaEolica(static_cast<char>('A' + a.VELOCIDADVIENTO));
    // One reference height for walls and roof, the frame's own (DB SE-AE D.3, D.6).
    n.qe = norma::PresionEstatica(zona, a.GRADOASPEREZA, n.H) / 1000;
    n.e0 = std::min(2 * n.H, static_cast<double>(a.LUZLONGITUDINAL));
    n.e90 = std::min(2 * n.H, n.xMax - n.xMin);
    n.paredes = norma::CoeficientesParedes(a.RelacionAlturaLuz());
    n.sk = norma::NieveTerreno(std::to_string(a.ZONANIEVE), a.ALTITUDNIEVE)->sk * norma::kKpPorKN / 1000;

    // From here on the structure changes.
    a.EXISTECORREA = true;
    a.CARGANIEVE = static_cast<float>(n.sk);
    E.BorraCargasBarras();
    if (n.unAgua) AnadeVientoOpuestoCTE(E, a.ALTITUDNIEVE);

    const double xMedio = (n.xMin + n.xMax) / 2;
    const int casos = n.unAgua ? 7 : 6;
    for (int h = 1; h <= casos; ++h) {
        const bool viento = h >= static_cast<int>(HipotesisNorma::VientoA);
        const bool longitudinal = h == static_cast<int>(HipotesisNorma::VientoLongitudinal);
        const bool desdeDerecha = h == static_cast<int>(HipotesisNorma::VientoOpuesto);
        // Direction of the wind across: 0 blowing towards +X, 180 towards −X.
        const double haciaSotavento = desdeDerecha ? 180 : 0;
        const bool maximos = h == static_cast<int>(HipotesisNorma::VientoB);
        for (TBarra* b : contorno) {
            const double L = b->Longitud();
            const double xa = std::min(b->NudoI->X, b->NudoJ->X), xb = std::max(b->NudoI->X, b->NudoJ->X);
            const bool izquierda = (xa + xb) / 2 < xMedio;
            if (b->CLASE == kPilar) {
                if (!viento) continue;
                double p = 0, angulo = 0;
                if (longitudinal) {
                    // Both walls sucked outwards by the mean of zones A, B, C over the frame's strip.
                    p = norma::ParedParalelaMedia(n.desde, n.hasta, n.e90);
                    angulo = izquierda ? 0 : 180;
                } else if (izquierda != desdeDerecha) {
                    // Zone D by the column's loaded area (a short column is a small area).
                    TDatosTramo tramo;
                    E.LongitudTramo(b, tramo);
                    p = norma::CoeficientesParedes(a.RelacionAlturaLuz(), tramo.LongitudTotalTramo * n.w).barlovento;
                    angulo = haciaSotavento;
                } else {
                    p = n.paredes.sotavento;
                    angulo = haciaSotavento + 180;
                }
                Anade(E, b, h, p * n.qe * n.ancho, angulo);
                continue;
            }
            if (b->CLASE != kViga && b->CLASE != kCordonSuperior) continue;
            const double alfa = Pendiente(*b), pendiente = std::fabs(alfa);
            // Pressure pushes into the roof: normal to the bar, downwards.
            const double normal = 90 - alfa;
            if (!viento) {
                double p = 0;
                if (h == static_cast<int>(HipotesisNorma::Permanente)) p = a.PESOMATERIALCUBIERTA;
                else if (h == static_cast<int>(HipotesisNorma::Mantenimiento))
                    p = norma::CoeficienteMantenimiento(pendiente) * a.CARGAMANTENIMIENTO;
                else  // per metre of slope: μ·sk·cos α
                    p = norma::CoeficienteForma(pendiente) * std::cos(pendiente * kGrado) * a.CARGANIEVE;
                Anade(E, b, h, p * n.ancho, 90);
                continue;
            }
            if (longitudinal) {
                const norma::Cubierta90 z = norma::CubiertaLongitudinal(pendiente, n.unAgua);
                const double esquina = n.e90 / 4;
                const double enIzquierda = Parte(xa, xb, n.xMin, n.xMin + esquina);
                const double enDerecha = Parte(xa, xb, n.xMax - esquina, n.xMax);
                // A monopitch roof's high eave is on its rising side.
                const bool altaDerecha = n.unAgua && n.subeDerecha;
                const double alta = altaDerecha ? enDerecha : enIzquierda, baja = altaDerecha ? enIzquierda : enDerecha;
                const double p = norma::CubiertaLongitudinalMedia(z, n.desde, n.hasta, n.e90, alta, baja, false);
                Anade(E, b, h, p * n.qe * n.ancho, normal);
                continue;
            }
            // Wind across: which slope the bar is on, seen from the wind.
            TDatosTramo tramo;
            E.LongitudTramo(b, tramo);
            // Each zone's cpe at its loaded area, the zone's own but no more than the
            // stretch's (its length times the frame spacing): F one corner e/4 by e/10,
            // G the rest of the eave strip, J the ridge strip, H and I the slope beyond.
            const double e = n.e0, largo = a.LUZLONGITUDINAL, Atramo = tramo.LongitudTotalTramo * n.w;
            const double aF = std::min(0.025 * e * e, Atramo), aG = std::min(0.1 * e * (largo - e / 2), Atramo);
            const double aJ = std::min(0.1 * e * largo, Atramo);
            const double aCampo = std::min(std::max(tramo.LongitudTotalTramo - e / 10, 0.0) * largo, Atramo);
            double campo = 0, borde = 0, esquina = 0;
            bool conEsquina = true;
            auto elige = [&](const norma::ParCoeficientes& c) { return maximos ? c.maximo : c.minimo; };
            if (!n.unAgua) {
                if (alfa > 0) {  // rising towards +X: the windward slope, F and G along its eave
                    campo = elige(norma::FaldonBarlovento(pendiente, aCampo));
                    borde = elige(norma::BordeBarlovento(pendiente, aG));
                    esquina = elige(norma::EsquinaBarlovento(pendiente, aF));
                } else {  // the leeward slope, J along the ridge
                    campo = elige(norma::FaldonSotavento(pendiente, aCampo));
                    borde = elige(norma::BordeSotavento(pendiente, aJ));
                    conEsquina = false;
                }
            } else if (desdeDerecha != n.subeDerecha) {  // the wind meets the low eave (θ = 0°)
                campo = elige(norma::FaldonBarlovento(pendiente, aCampo));
                borde = elige(norma::BordeBarlovento(pendiente, aG));
                esquina = elige(norma::EsquinaBarlovento(pendiente, aF));
            } else {  // the wind meets the high eave (θ = 180°)
                campo = elige(norma::FaldonOpuesto(pendiente, aCampo));
                borde = elige(norma::BordeOpuesto(pendiente, aG));
                esquina = elige(norma::EsquinaOpuesta(pendiente, aF));
            }
            // The edge strip lies at the stretch's windward end; on a duopitch roof at its left end
            // (the windward eave, or the ridge of the leeward slope).
            const bool bordeIzquierda = n.unAgua ? !desdeDerecha : true;
            const double pos = bordeIzquierda ? tramo.LongitudAnterior : tramo.LongitudTotalTramo - tramo.LongitudHasta;
            const double escala = n.qe * n.ancho;
            Anade(E, b, h, campo * escala, normal);
            if (pos < n.e0 / 10) {
                const double f = conEsquina ? FraccionZonaBorde(pos, a, n.e0) : 1;
                const double s = (conEsquina ? borde + f * (esquina - borde) : borde) - campo;
                const double lap = std::min(n.e0 / 10 - pos, L);
                // From the bar's end at the edge, whichever way the bar was drawn.
                const TNudo* extremoBorde = bordeIzquierda == (b->NudoI->X <= b->NudoJ->X) ? b->NudoI : b->NudoJ;
                const double distancia = extremoBorde == b->NudoI ? 0 : L - lap;
                Anade(E, b, h, s * escala, normal, 2, distancia, lap);
            }
        }
    }
    r.cargas = E.TotalCargasBarras();
    r.generadas = true;
    AjustaCargasNormaCTE(E, a, datosNave);
    return r;
}

void AjustaCargasNormaCTE(TTodaLaEstructura& E, TAccionesClimaticas& a, const MuestraDatosNave& datosNave) {
    // Purlin loads: the roof loads back to t/m² over the width the frame carries.
    double fuerte = 0, flecha = 0, debil = 0, R = 1;
    DaCoeficientesVigaContinua(a.NUMEROVANOSCORREA, a.PORTICOINICIALTIPOFINAL, a.TIRANTILLASPORVANO, R, flecha, debil,
                               fuerte);
    const double w = a.LongitudVanoCorrea();
    const double ancho = a.PORTICOINICIALTIPOFINAL == 0 ? 0.5 * w : R * w;
    double presion = 0, succion = 0;
    for (int i = 0; i < E.TotalCargasBarras(); ++i) {
        const TCargaBarra* c = E.CargaBarra(i);
        if (c->PROCEDENCIA != kProcedenciaNorma || c->TIPO != 0 || !c->Barra || c->Barra->CLASE != kViga) continue;
        TCargasCorreas q;
        q.HIPOTESIS = c->HIPOTESIS;
        q.ANGULO = c->ANGULO;
        q.BARRA = c->Barra->NUMERO;
        q.INTENSIDAD = static_cast<float>(ancho > 0 ? c->INTENSIDAD / ancho : 0);
        E.CargasCorreas.Anade(q);
        if (c->HIPOTESIS >= static_cast<int>(HipotesisNorma::VientoA)) {
            if (c->ANGULO <= 180) presion = std::max<double>(presion, q.INTENSIDAD);
            else succion = std::max<double>(succion, q.INTENSIDAD);
        }
    }
    a.MAYORPRESION = static_cast<float>(presion);
    a.MAYORSUCCION = static_cast<float>(succion);

    // The user's hall values; each one changed scales the loads of its kind.
    const std::array<float, 5> antes = {a.PESOMATERIALCUBIERTA, a.CARGAMANTENIMIENTO, a.CARGANIEVE, a.MAYORPRESION,
                                        a.MAYORSUCCION};
    // The form works on a copy: only what the user accepted reaches the record.
    TAccionesClimaticas confirmada = a;
    if (!datosNave || datosNave(confirmada) != 1) return;
    a = confirmada;
    const std::array<float, 5> despues = {a.PESOMATERIALCUBIERTA, a.CARGAMANTENIMIENTO, a.CARGANIEVE,
                                          a.MAYORPRESION, a.MAYORSUCCION};
    std::array<double, 5> razon{};
    for (size_t k = 0; k < razon.size(); ++k) razon[k] = antes[k] != 0 ? despues[k] / antes[k] : 1;
    for (int i = 0; i < E.TotalCargasBarras(); ++i) {
        TCargaBarra* c = E.CargaBarra(i);
        if (c->PROCEDENCIA != kProcedenciaNorma || !c->Barra) continue;
        double f = 1;
        if (c->HIPOTESIS >= 1 && c->HIPOTESIS <= 3) f = razon[static_cast<size_t>(c->HIPOTESIS - 1)];
        else if (!c->Barra->EsVertical()) f = c->ANGULO >= 180 ? razon[4] : razon[3];
        c->INTENSIDAD = static_cast<float>(c->INTENSIDAD * f);
        c->CX *= f;
        c->CY *= f;
        c->CZ *= f;
    }
}
