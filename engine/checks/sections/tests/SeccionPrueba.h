// A rolled double-T of the IPE 300 kind as the section tables give it, and the
// exact properties of a double-T by strip integration of its outline.
#pragma once

#include "engine/comun/SeccionesPerfil.h"

#include <cmath>

namespace pruebas {

inline constexpr int kTamano = 3;

struct Series {
    motor::CaracteristicasPerfil cp;
    motor::DatosSeriePerfil ds;
};

// IPE 300: h 300, b 150, tw 7.1, tf 10.7, r 15 (mm).
inline Series SerieIPE300() {
    Series s;
    auto& cp = s.cp;
    auto& ds = s.ds;
    const int t = kTamano;
    cp.Area[t] = 53.8f; cp.InerciaZ[t] = 8356; cp.ModuloZ[t] = 557; cp.InerciaY[t] = 604; cp.ModuloY[t] = 80.5f;
    cp.Ancho[t] = 150; cp.Canto[t] = 300; cp.EspesorAlmaTabla[t] = 7.1f; cp.InerciaTorsion[t] = 20.1f;
    cp.NumeroTamanos = 5;
    ds.TipoSeccion = 1;
    ds.CantoTotal[t] = 300; ds.AnchoAla[t] = 150; ds.EspesorAla[t] = 10.7f; ds.AlturaLibreAlma[t] = 278.6f;
    ds.EspesorAlma[t] = 7.1f; ds.RadioAcuerdo[t] = 15; ds.ModuloPlasticoZ[t] = 628; ds.ModuloPlasticoY[t] = 125;
    ds.ModuloAlabeo[t] = 126000; ds.InerciaTorsionSerie[t] = 20.1f;
    return s;
}

struct Exactas {
    double A, Iz, Wpz;  // cm², cm⁴, cm³
};

// Doubly symmetric I of depth h, flanges b × tf, web tw, fillets of radius r
// between web and flanges (mm): A, Iz and Wpz by summing thin horizontal strips.
inline Exactas IntegraDobleT(double h, double b, double tf, double tw, double r) {
    const int n = 200000;
    const double dy = (h / 2) / n;
    double A = 0, I = 0, S = 0;
    for (int k = 0; k < n; ++k) {
        const double y = (k + 0.5) * dy;              // from the axis
        const double bajoAla = (h / 2 - tf) - y;      // distance below the inner flange face
        double ancho;
        if (bajoAla < 0) ancho = b;
        else if (bajoAla < r) ancho = tw + 2 * (r - std::sqrt(r * r - (r - bajoAla) * (r - bajoAla)));
        else ancho = tw;
        A += ancho * dy;
        I += ancho * y * y * dy;
        S += ancho * y * dy;
    }
    return {2 * A / 100, 2 * I / 10000, 2 * S / 1000};
}

}  // namespace pruebas
