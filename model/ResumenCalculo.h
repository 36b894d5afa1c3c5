// The end of a calculation in a few sentences, from the verdicts the member
// checks gave each bar and the results that came back with them: the main
// window's status line and note and the batch summary of `make calcula` are
// made here, so both say the same.
#pragma once

#include <string>
#include <vector>

class TTodaLaEstructura;
class TTodosLosMateriales;
class TTodasLasTablas;

// "Cálculo terminado. 2 barras no cumplen. Mayor aprovechamiento: 126 % en la
// barra 3 (NO CUMPLE)". The bars that do not comply are those the check put out
// of code (the verdict each bar carries back); a timber bar whose only finding
// is its slenderness the listing names apart ("con esbeltez superior a 170"),
// and so does this line. The largest ratio is that of the bars' stations, whose
// largest is each bar's listed figure, in whole per cent as the listing prints
// it; without stress results only "Cálculo terminado.". In the first-order code
// mode, a combination whose critical load factor is below 10 is named with its
// factor and what to do, right after "Cálculo terminado.". The checked bars without a lateral-torsional length,
// which the check took as braced (a timber bar, a steel one of an I or H
// section), are named: "Barras 0 y 1 sin comprobar a pandeo lateral …".
// `materiales` tells timber bars (none: a bar out of code by its slenderness
// alone is counted as not complying); `tablas` the section kinds of steel
// bars (none: only timber bars are named).
struct Resumen {
    long long mayor = -1;   // per cent; -1 without stress results
    bool mayorNoCumple = false;
    int barra = 0;
    int fallan = 0;         // bars out of code
    int esbeltas = 0;       // timber bars over the slenderness limit, and nothing else
    struct AlfaCritico {
        int combinacion = 0;  // 1-based
        double alfa = 0;
    };
    std::vector<AlfaCritico> primerOrdenInsuficiente;
    std::vector<int> sinVuelco;  // bar numbers
    // "Cálculo terminado." and the sentences that follow it.
    std::vector<std::string> Frases() const;
    std::string Texto() const;  // the sentences on one line
};
Resumen ResumenCalculo(const TTodaLaEstructura& s, TTodosLosMateriales* materiales = nullptr,
                       TTodasLasTablas* tablas = nullptr);
