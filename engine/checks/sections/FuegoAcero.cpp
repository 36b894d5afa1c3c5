// Steel in a standard fire (EN 1991-1-2, EN 1993-1-2).
#include "engine/checks/sections/FuegoAcero.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace motor::FuegoAcero {

namespace {

constexpr double kDensidad = 7850;              // kg/m³
constexpr double kConveccion = 25;              // αc, W/(m²·K)
constexpr double kEmisividad = 0.7;             // εm·εf
constexpr double kStefanBoltzmann = 5.67e-8;    // W/(m²·K⁴)
constexpr double kPasoMaximo = 5;               // s
constexpr double kMPaPorKpCm2 = 0.0980665;

// EN 1993-1-2 Table 3.1: θa, ky,θ, kE,θ.
struct Fila {
    double t, ky, kE;
};
constexpr std::array<Fila, 13> kTabla{{{20, 1, 1},
                                       {100, 1, 1},
                                       {200, 1, 0.9},
                                       {300, 1, 0.8},
                                       {400, 1, 0.7},
                                       {500, 0.78, 0.6},
                                       {600, 0.47, 0.31},
                                       {700, 0.23, 0.13},
                                       {800, 0.11, 0.09},
                                       {900, 0.06, 0.0675},
                                       {1000, 0.04, 0.045},
                                       {1100, 0.02, 0.0225},
                                       {1200, 0, 0}}};

template <class Campo> double Interpola(double temperatura, Campo campo) {
    if (temperatura <= kTabla.front().t) return campo(kTabla.front());
    for (size_t i = 1; i < kTabla.size(); ++i)
        if (temperatura <= kTabla[i].t) {
            const Fila &a = kTabla[i - 1], &b = kTabla[i];
            return campo(a) + (campo(b) - campo(a)) * (temperatura - a.t) / (b.t - a.t);
        }
    return campo(kTabla.back());
}

// Net heat flux into the steel ḣnet = αc(θg − θa) + Φ·ε·σ·[(θg+273)⁴ − (θa+273)⁴], W/m², Φ = 1.
double FlujoNeto(double gas, double acero) {
    const double g = gas + 273, a = acero + 273;
    return kConveccion * (gas - acero) + kEmisividad * kStefanBoltzmann * (g * g * g * g - a * a * a * a);
}

// Bars whose strength has gone entirely keep a trace, so that the checks divide by no zero.
constexpr double kFactorMinimo = 1e-3;

}  // namespace

double TemperaturaGas(double minutos) { return 20 + 345 * std::log10(8 * std::max(minutos, 0.0) + 1); }

double CalorEspecifico(double q) {
    if (q < 600) return 425 + 0.773 * q - 1.69e-3 * q * q + 2.22e-6 * q * q * q;
    if (q < 735) return 666 + 13002 / (738 - q);
    if (q < 900) return 545 + 17820 / (q - 731);
    return 650;
}

double TemperaturaAcero(double masividad, double minutos) {
    if (!(minutos > 0)) return 20;
    if (!(masividad > 0)) return TemperaturaGas(minutos);
    // Explicit steps stay stable while Δt·(Am/V)·h/(ρ·ca) < 1; h ≤ 350 W/(m²·K) below 1200 °C, ca ≥ 425.
    const double paso = std::min(kPasoMaximo, 0.5 * kDensidad * 425 / (350 * masividad));
    const double total = 60 * minutos;
    const int pasos = static_cast<int>(std::ceil(total / paso));
    const double dt = total / pasos;
    double acero = 20;
    for (int k = 0; k < pasos; ++k) {
        const double gas = TemperaturaGas(k * dt / 60);
        acero += masividad / (CalorEspecifico(acero) * kDensidad) * FlujoNeto(gas, acero) * dt;
    }
    return acero;
}

double FactorMasividad(const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds, int s, int caras) {
    if (s < 0 || s >= kTamanosSerie || !(cp.Area[s] > 0) || ds.Compuesta != 0 || ds.NumeroPerfiles > 1) return 0;
    const double h = ds.CantoTotal[s] > 0 ? ds.CantoTotal[s] : cp.Canto[s];  // mm
    const double b = ds.AnchoAla[s] > 0 ? ds.AnchoAla[s] : cp.Ancho[s];
    const double bi = ds.AnchoAlaInferior[s] > 0 ? ds.AnchoAlaInferior[s] : b;
    const double tw = ds.EspesorAlma[s];
    if (!(h > 0)) return 0;
    // Heated perimeter, mm: the whole outline of open sections (root radii left out,
    // which lengthens it: safe side), the outside of closed ones.
    double perimetro = 0;
    switch (static_cast<TipoSeccionSerie>(ds.TipoSeccion)) {
    case TipoSeccionSerie::DobleTLaminada:
    case TipoSeccionSerie::DobleTSoldada: perimetro = 2 * h + 2 * b + 2 * bi - 2 * tw; break;
    case TipoSeccionSerie::SeccionU: perimetro = 2 * h + 4 * b - 2 * tw; break;
    case TipoSeccionSerie::HuecaLaminada:
    case TipoSeccionSerie::HuecaConformada:
    case TipoSeccionSerie::CajonSoldada:
    case TipoSeccionSerie::RectangularMaciza:
    case TipoSeccionSerie::Angulo:
    case TipoSeccionSerie::SeccionT: perimetro = 2 * (h + b); break;
    case TipoSeccionSerie::Circular: perimetro = std::numbers::pi * h; break;
    default: return 0;  // no shape recorded: the caller takes the gas temperature
    }
    if (!(b > 0) && ds.TipoSeccion != static_cast<int16_t>(TipoSeccionSerie::Circular)) return 0;
    // Shielded faces (EN 1993-1-2 Table 4.2, three sides exposed): a face across the
    // depth is a flange's outer face, the narrower one when they differ; a side of a
    // box outline is its depth. The side of an open section leaves its web and
    // flanges exposed, and a tube or a T or angle no face: nothing is taken off them.
    if (caras != 0) {
        const int enCanto = ((caras & 1) == 0) + ((caras & 4) == 0), enLado = ((caras & 2) == 0) + ((caras & 8) == 0);
        switch (static_cast<TipoSeccionSerie>(ds.TipoSeccion)) {
        case TipoSeccionSerie::DobleTLaminada:
        case TipoSeccionSerie::DobleTSoldada:
        case TipoSeccionSerie::SeccionU: perimetro -= enCanto * std::min(b, bi); break;
        case TipoSeccionSerie::HuecaLaminada:
        case TipoSeccionSerie::HuecaConformada:
        case TipoSeccionSerie::CajonSoldada:
        case TipoSeccionSerie::RectangularMaciza: perimetro -= enCanto * b + enLado * h; break;
        default: break;
        }
        if (!(perimetro > 0)) return 0;
    }
    return (perimetro / 1000) / (cp.Area[s] * 1e-4);
}

double FactorLimiteElastico(double temperatura) {
    return Interpola(temperatura, [](const Fila& f) { return f.ky; });
}

double FactorModuloElastico(double temperatura) {
    return Interpola(temperatura, [](const Fila& f) { return f.kE; });
}

double Reduccion::FactorEsbeltez() const { return std::sqrt(ky / kE); }

Reduccion ReduccionBarra(const DatosFuego& fuego, const RegistroBarra& b, const CaracteristicasPerfil& cp,
                         const DatosSeriePerfil& ds, int s) {
    Reduccion r;
    if (fuego.FUEGO == 0) return r;
    r.enFuego = true;
    r.proteccionNoContada = std::max(0, static_cast<int>(b.DURACIONRECUBRIMIENTOFUEGO));
    r.temperatura = TemperaturaAcero(FactorMasividad(cp, ds, s, b.CARASAFECTADASFUEGO), fuego.DURACIONFUEGO);
    r.ky = std::max(FactorLimiteElastico(r.temperatura), kFactorMinimo);
    r.kE = std::max(FactorModuloElastico(r.temperatura), kFactorMinimo);
    return r;
}

double ChiFuego(double lambdaTheta, double fy) {
    const double l = std::max(lambdaTheta, 0.0);
    const double alfa = fy > 0 ? 0.65 * std::sqrt(235 / (fy * kMPaPorKpCm2)) : 0.65;
    const double phi = 0.5 * (1 + alfa * l + l * l);
    return std::min(1.0, 1 / (phi + std::sqrt(phi * phi - l * l)));
}

}  // namespace motor::FuegoAcero
