// Sections of the tables as the steel check's tests build them: the IPE 300, a hot-finished
// RHS 250×150×8 and a CHS 168.3×8, with their tables' properties.
#pragma once

#include "engine/checks/sections/tests/SeccionPrueba.h"

namespace pruebas {

// IPE 300: h 300, b 150, tw 7.1, tf 10.7, r 15 mm; A 53.8 cm², Iz 8356, Iy 604 cm⁴,
// Wpl 628 and 125 cm³, It 20.1 cm⁴, Iw 126 000 cm⁶. Class 2 in compression, 1 in bending.
inline Series IPE300() {
    Series s = SerieIPE300();
    s.ds.NumeroPerfiles = 1;
    s.ds.ClaseCompresion[kTamano] = 2;
    return s;
}

// RHS 250×150×8 hot-finished: A 60.75 cm², Iz 5111, Iy 2298 cm⁴, Wpl 501 and 350 cm³,
// outer corners 12 mm; class 1.
inline Series RHS250x150x8() {
    Series s;
    auto& cp = s.cp;
    auto& ds = s.ds;
    const int t = kTamano;
    cp.Area[t] = 60.75f; cp.InerciaZ[t] = 5111; cp.ModuloZ[t] = 409; cp.InerciaY[t] = 2298; cp.ModuloY[t] = 306;
    cp.Canto[t] = 250; cp.Ancho[t] = 150; cp.InerciaTorsion[t] = 5166;
    cp.NumeroTamanos = 5;
    ds.TipoSeccion = static_cast<int16_t>(motor::TipoSeccionSerie::HuecaLaminada);
    ds.NumeroPerfiles = 1;
    ds.CantoTotal[t] = 250; ds.AnchoAla[t] = 150; ds.EspesorAla[t] = ds.EspesorAlma[t] = 8; ds.RadioAcuerdo[t] = 12;
    ds.ModuloPlasticoZ[t] = 501; ds.ModuloPlasticoY[t] = 350;
    ds.ClaseCompresion[t] = 1;
    ds.InerciaTorsionSerie[t] = 5166;
    return s;
}

// CHS 168.3×8: A 40.3 cm², I 1297 cm⁴, Wel 154, Wpl 208 cm³; class 1.
inline Series CHS168x8() {
    Series s;
    auto& cp = s.cp;
    auto& ds = s.ds;
    const int t = kTamano;
    cp.Area[t] = 40.3f; cp.InerciaZ[t] = cp.InerciaY[t] = 1297; cp.ModuloZ[t] = cp.ModuloY[t] = 154;
    cp.Canto[t] = cp.Ancho[t] = 168.3f; cp.InerciaTorsion[t] = 2594;
    cp.NumeroTamanos = 5;
    ds.TipoSeccion = static_cast<int16_t>(motor::TipoSeccionSerie::Circular);
    ds.NumeroPerfiles = 1;
    ds.CantoTotal[t] = ds.AnchoAla[t] = 168.3f; ds.EspesorAla[t] = ds.EspesorAlma[t] = 8;
    ds.ModuloPlasticoZ[t] = ds.ModuloPlasticoY[t] = 208;
    ds.ClaseCompresion[t] = 1;
    return s;
}

}  // namespace pruebas
