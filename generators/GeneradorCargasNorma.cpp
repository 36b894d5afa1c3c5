#include "generators/GeneradorCargasNorma.h"

#include "generators/CargasNormaCTE.h"
#include "model/Estructura.h"
#include "model/Geometria.h"
#include "model/norma/AccionesAE.h"
#include "model/norma/CargasPortico.h"
#include "model/norma/CorreaAcero.h"
#include "model/norma/CorreaMadera.h"
#include "model/norma/PesoCubierta.h"
#include "model/CaracteristicasMaterial.h"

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
struct Extension {
    double xMin = 1e30, xMax = -1e30, yMin = 1e30, yMax = -1e30;
};
bool DaExtension(const TTodaLaEstructura& e, Extension& n) {
    double yMin = 1e30, yMax = -1e30, xMin = 1e30, xMax = -1e30;
    for (const auto& b : e.Barras) {
        if (b->ANULA != 0 || !b->NudoI || !b->NudoJ) continue;
        for (const TNudo* p : {b->NudoI, b->NudoJ}) {
            xMin = std::min(xMin, p->X), xMax = std::max(xMax, p->X);
            yMin = std::min(yMin, p->Y), yMax = std::max(yMax, p->Y);
        }
    }
    if (!(xMax > xMin)) return false;
    n = {xMin, xMax, yMin, yMax};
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

// The main program's load case of a generated one.
int Hipotesis(norma::CasoNave caso) {
    switch (caso) {
        case norma::CasoNave::Permanente: return static_cast<int>(HipotesisNorma::Permanente);
        case norma::CasoNave::Mantenimiento: return static_cast<int>(HipotesisNorma::Mantenimiento);
        case norma::CasoNave::Nieve: return static_cast<int>(HipotesisNorma::Nieve);
        case norma::CasoNave::VientoA: return static_cast<int>(HipotesisNorma::VientoA);
        case norma::CasoNave::VientoB: return static_cast<int>(HipotesisNorma::VientoB);
        case norma::CasoNave::Viento90A: return static_cast<int>(HipotesisNorma::VientoLongitudinalA);
        case norma::CasoNave::Viento90B: return static_cast<int>(HipotesisNorma::VientoLongitudinalB);
        case norma::CasoNave::VientoOpuesto: return static_cast<int>(HipotesisNorma::VientoOpuesto);
    }
    return 0;
}

// The largest wind pressure and suction on the roof bars, t/m² of slope (positive), of the load
// cases the main program keeps: what the purlin check takes from MAYORPRESION and MAYORSUCCION.
void VientoCubierta(const norma::ResultadoPortico& g, const std::vector<norma::BarraPortico>& barras,
                    double& presion, double& succion) {
    presion = succion = 0;
    const double ancho = g.factor * g.separacion;
    if (!(ancho > 0)) return;
    for (const norma::CargaPortico& q : g.cargas) {
        if (q.caso < norma::CasoNave::VientoA || Hipotesis(q.caso) == 0 || q.parcial || barras[q.barra].clase != kViga)
            continue;
        double angulo = std::fmod(q.valor < 0 ? q.angulo + 180 : q.angulo, 360.0);
        if (angulo < 0) angulo += 360;
        const double v = std::fabs(q.valor) / ancho;
        if (angulo <= 180) presion = std::max(presion, v);
        else succion = std::max(succion, v);
    }
}

struct PesoCorreas {
    int tamano = -1;
    double permanente = 0;  // t/m² of slope
    std::string aviso;
    VientoCorreas viento;   // the purlin's wind, edges and corners included
    // What the purlin of `tamano` was checked with (kp/m², kp/m): the stored purlin data.
    float nieve = 0, pesoPropio = 0;
    std::array<float, 4> vientoComprobado{};
};

// The purlin size that passes under the generated loads, and the roof's permanent load with its
// weight. One size serves the whole roof: its wind is the worst of the frame's roof loads and of
// every roof zone at the purlin's own loaded area, edges and corners included (`cumbrera`: the
// ridge's height, m). Steel and timber are sized by the routines the engine's purlin design also
// calls (norma::correa), so that one hall gets one purlin on both roads.
PesoCorreas PesoDeCorreas(const TTodaLaEstructura& E, const TAccionesClimaticas& a, const CorreasNave& correas,
                          const norma::ResultadoPortico& g, const std::vector<norma::BarraPortico>& barras,
                          const norma::DatosNavePortico& nave, double cumbrera) {
    PesoCorreas p;
    constexpr char kSin[] = "La carga permanente es la del material de cubierta, sin el peso de las correas: ";
    double presion = 0, succion = 0;
    VientoCubierta(g, barras, presion, succion);
    const double alfa = std::atan(std::fabs(a.PENDIENTEFALDON) / 100.0) / kGrado;
    const norma::VientoCorreas bordes = norma::VientoCorreasCubierta(
        nave.zona, nave.grado, nave.cpi, cumbrera, alfa, g.unAgua, a.SEPARACIONCORREAS * a.LongitudVanoCorrea());
    const float nieve = static_cast<float>(norma::NieveFaldon(nave.sk, alfa));
    const std::array<float, 4> viento = {static_cast<float>(1000 * presion), static_cast<float>(-1000 * succion), 0, 0};
    const CorreaNave c = DisenaCorreaNave(E, a, correas.serie, correas.material, nieve, viento,
                                          {true, static_cast<float>(bordes.presion), static_cast<float>(bordes.succion),
                                           bordes.zonaPresion, bordes.zonaSuccion});
    if (!c.motivo.empty()) {
        p.aviso = kSin + c.motivo;
        return p;
    }
    p.viento = {std::max(presion, bordes.presion / 1000), std::max(succion, -bordes.succion / 1000)};
    p.nieve = nieve;
    p.vientoComprobado = viento;
    p.tamano = c.tamano;
    p.permanente = c.permanente / 1000;
    p.pesoPropio = c.pesoPropio;
    if (!c.vale)
        p.aviso = "Ningún perfil de la serie cumple la comprobación de la correa: la carga permanente lleva el peso del "
                  "último.";
    return p;
}

// The purlin data the generation designed with, where the engine keeps them (GENERACIONDATOSNAVES): its
// check of a stored permanent load lighter than the hall's, and the purlin chapter, read them. Without a
// purlin the record is emptied: the engine then designs the purlins from the hall data.
void GuardaCorreas(TTodaLaEstructura& E, const TAccionesClimaticas& a, const PesoCorreas& p) {
    TGeneracionDatosNaves& g = E.GeneracionDatosNaves;
    g.Inicializa();
    if (p.tamano < 0) return;
    g.PRESIONVIENTOABARLOVENTO = p.vientoComprobado[0];
    g.SUCCIONVIENTOABARLOVENTO = p.vientoComprobado[1];
    g.PRESIONVIENTOBBARLOVENTO = p.vientoComprobado[2];
    g.SUCCIONVIENTOBBARLOVENTO = p.vientoComprobado[3];
    g.CARGA1 = static_cast<float>(1000 * p.permanente);
    g.CARGA3 = g.CN = p.nieve;
    g.TAMANOCORREA = p.tamano;
    g.CPERMA = static_cast<float>(
        norma::PermanentePorCorrea(1000 * a.PESOMATERIALCUBIERTA, p.pesoPropio, a.SEPARACIONCORREAS));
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
                                          const MuestraDatosNave& datosNave, const CorreasNave& correas) {
    const double separacionAnterior = a.SEPARACIONCORREAS;
    ResultadoCargasNorma r;
    r.mensaje = Comprueba(a);
    if (!r.mensaje.empty()) return r;
    Extension n;
    std::vector<std::string> lista;
    if (!DaExtension(E, n) || RecorreContornoEstructura(E, lista, false) == 0 || lista.empty()) {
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

    // The hall as the frame generator takes it.
    norma::DatosNavePortico nave;
    nave.zona = *norma::ZonaEolica(static_cast<char>('A' + a.VELOCIDADVIENTO));
    nave.grado = a.GRADOASPEREZA;
    const double hd = (n.yMax - n.yMin) / (n.xMax - n.xMin);
    static constexpr char kHuecos[] = {'S', 'P', 'M'};
    nave.cpi = *norma::PresionInterior(kHuecos[std::clamp(a.TIPOHUECOS, 0, 2)], hd);
    nave.longitud = a.LUZLONGITUDINAL;
    nave.vanos = a.NUMEROVANOSCORREA;
    nave.continuas = true;
    nave.extremo = a.PORTICOINICIALTIPOFINAL == 0;
    nave.peso = a.PESOMATERIALCUBIERTA;
    nave.mantenimiento = a.CARGAMANTENIMIENTO;
    nave.sk = norma::NieveTerreno(std::to_string(a.ZONANIEVE), a.ALTITUDNIEVE)->sk;
    std::vector<norma::BarraPortico> barras;
    for (const TBarra* b : contorno)
        barras.push_back({b->NudoI->X, b->NudoI->Y, b->NudoJ->X, b->NudoJ->Y, b->CLASE});
    norma::ResultadoPortico g = norma::CargasPortico(barras, nave);
    if (!g.error.empty()) {
        r.mensaje = g.error;
        return r;
    }
    r.unAgua = g.unAgua;
    // The purlins' weight joins the cladding's: the permanent case again with both.
    const PesoCorreas peso = PesoDeCorreas(E, a, correas, g, barras, nave, n.yMax - n.yMin);
    r.tamanoCorrea = peso.tamano;
    r.aviso = peso.aviso;
    if (peso.tamano >= 0) {
        nave.peso = peso.permanente;
        g = norma::CargasPortico(barras, nave);
    }

    // From here on the structure changes.
    a.EXISTECORREA = true;
    a.CARGANIEVE = static_cast<float>(nave.sk * norma::kKpPorKN / 1000);
    E.BorraCargasBarras();
    if (g.unAgua) AnadeVientoOpuestoCTE(E, a.ALTITUDNIEVE);
    for (const norma::CargaPortico& q : g.cargas) {
        const int h = Hipotesis(q.caso);
        if (h == 0) continue;
        Anade(E, contorno[q.barra], h, q.valor, q.angulo, q.parcial ? 2 : 0, q.distancia, q.lap);
    }
    r.cargas = E.TotalCargasBarras();
    r.generadas = true;
    // The hall data show the purlin the road designed, under its wind.
    if (peso.tamano >= 0) a.TAMANOVALIDO = peso.tamano;
    GuardaCorreas(E, a, peso);
    AjustaCargasNormaCTE(E, a, datosNave, peso.viento);
    // The purlins that carry the roof hold its bars, at the spacing the user left in the hall data.
    // A column without a lateral-torsional length has nothing in the model that holds it between
    // base and knee (side rails or fly braces are the user's to give): its own length.
    for (TBarra* b : contorno)
        if (b->CLASE == kViga || b->CLASE == kCordonSuperior)
            ArriostraConCorreasRespetandoDatos(*b, a.SEPARACIONCORREAS, separacionAnterior);
        else if (b->CLASE == kPilar && b->VUELCO <= 0)
            b->VUELCO = static_cast<float>(b->Longitud());
    return r;
}

void AjustaCargasNormaCTE(TTodaLaEstructura& E, TAccionesClimaticas& a, const MuestraDatosNave& datosNave,
                          const VientoCorreas& correas) {
    // Purlin loads: the roof loads back to t/m² over the width the frame carries.
    const double ancho =
        norma::FactorCorreas(a.NUMEROVANOSCORREA, true, a.PORTICOINICIALTIPOFINAL == 0) * a.LongitudVanoCorrea();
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
    a.MAYORPRESION = static_cast<float>(std::max(presion, correas.presion));
    a.MAYORSUCCION = static_cast<float>(std::max(succion, correas.succion));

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
    // The stored purlin data follow the loads: the cladding's change added, the others scaled alike.
    TGeneracionDatosNaves& g = E.GeneracionDatosNaves;
    if (g.CARGA1 > 0) {
        const float cubierta = 1000 * (despues[0] - antes[0]);
        g.CARGA1 += cubierta;
        g.CPERMA += cubierta;
        g.CARGA3 *= static_cast<float>(razon[2]);
        g.CN *= static_cast<float>(razon[2]);
        for (float* v : {&g.PRESIONVIENTOABARLOVENTO, &g.PRESIONVIENTOBBARLOVENTO}) *v *= static_cast<float>(razon[3]);
        for (float* v : {&g.SUCCIONVIENTOABARLOVENTO, &g.SUCCIONVIENTOBBARLOVENTO}) *v *= static_cast<float>(razon[4]);
    }
    for (int i = 0; i < E.TotalCargasBarras(); ++i) {
        TCargaBarra* c = E.CargaBarra(i);
        if (c->PROCEDENCIA != kProcedenciaNorma || !c->Barra) continue;
        double f = 1;
        // The permanent load carries the purlins' weight too: only the cladding's share changes.
        if (c->HIPOTESIS == 1 && c->INTENSIDAD > 0) f = (c->INTENSIDAD + (despues[0] - antes[0]) * ancho) / c->INTENSIDAD;
        else if (c->HIPOTESIS >= 2 && c->HIPOTESIS <= 3) f = razon[static_cast<size_t>(c->HIPOTESIS - 1)];
        else if (!c->Barra->EsVertical()) f = c->ANGULO >= 180 ? razon[4] : razon[3];
        c->INTENSIDAD = static_cast<float>(c->INTENSIDAD * f);
        c->CX *= f;
        c->CY *= f;
        c->CZ *= f;
    }
}
