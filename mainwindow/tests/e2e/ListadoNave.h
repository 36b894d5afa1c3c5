// What a hall's listing (.rtd, plain text) says of its bars, read as an
// engineer reads it, and the end-of-run line the window must then show.
#pragma once

#include "mainwindow/tests/e2e/InstalacionPrueba.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <regex>
#include <string>

namespace pruebas_ventana {

// A listed number, leading blanks and a bare decimal point allowed (" .964").
inline double RealListado(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    if (!s.empty() && s.front() == '.') s.insert(0, "0");
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// The bars the listing's relation names: "Barra : N fuera de norma por: …".
inline int FueraDeNorma(const std::string& listado) {
    int n = 0;
    for (const std::string& l : Lineas(listado))
        n += l.find(" fuera de norma por:") != std::string::npos && l.find("Barra :") != std::string::npos;
    return n;
}

// The timber check's indices per bar, the largest of each: "… = 0.938/1", and a failing one
// with its verdict after it, "… = 1.045/1  NO CUMPLE".
inline std::map<int, double> IndicesMadera(const std::string& listado) {
    std::map<int, double> r;
    int barra = -1;
    const std::regex cabecera(R"(^Barra +(\d+) )"), indice(R"(= (\d*\.\d+)/1(?:\s+NO CUMPLE)?\s*$)");
    for (const std::string& l : Lineas(listado)) {
        std::smatch m;
        if (std::regex_search(l, m, cabecera)) barra = std::stoi(m[1]);
        else if (barra >= 0 && std::regex_search(l, m, indice)) r[barra] = std::max(r[barra], RealListado(m[1]));
    }
    return r;
}

// The steel check's "Aprovechamiento : N%" per bar.
inline std::map<int, long long> AprovechamientosAcero(const std::string& listado) {
    std::map<int, long long> r;
    int barra = -1;
    const std::regex cabecera(R"(Barra=(\d+) )"), uso(R"(Aprovechamiento : (\d+)%)");
    for (const std::string& l : Lineas(listado)) {
        std::smatch m;
        if (std::regex_search(l, m, cabecera)) barra = std::stoi(m[1]);
        else if (barra >= 0 && std::regex_search(l, m, uso)) r[barra] = std::stoll(m[1]);
    }
    return r;
}

// The largest figure of a timber or a steel listing in whole per cent with its bar, and
// whether it fails: steel as listed (a failing bar is listed above 100 %), the largest
// timber index cut to whole per cent, or rounded up above 1; -1 without a member check.
struct MayorListado {
    int barra = -1;
    long long porcentaje = -1;
    bool noCumple = false;
    bool operator==(const MayorListado&) const = default;
};
inline MayorListado MayorDelListado(const std::string& listado, bool madera) {
    MayorListado r;
    if (madera) {
        double mayor = -1;
        for (const auto& [barra, indice] : IndicesMadera(listado))
            if (indice > mayor) mayor = indice, r.barra = barra;
        if (r.barra < 0) return r;
        r.noCumple = mayor > 1;
        r.porcentaje = static_cast<long long>(r.noCumple ? std::ceil(100 * mayor - 1e-6) : std::floor(100 * mayor + 1e-6));
    } else {
        for (const auto& [barra, p] : AprovechamientosAcero(listado))
            if (p > r.porcentaje) r.barra = barra, r.porcentaje = p;
        r.noCumple = r.porcentaje > 100;
    }
    return r;
}

// The window's end-of-run line for that listing: its failing bars and its largest figure.
inline std::string NotaDelListado(const std::string& listado, bool madera) {
    const int fallan = FueraDeNorma(listado);
    const MayorListado m = MayorDelListado(listado, madera);
    const std::string cuantas = fallan == 0   ? ""
                                : fallan == 1 ? " 1 barra no cumple."
                                              : " " + std::to_string(fallan) + " barras no cumplen.";
    return "C\xE1lculo terminado." + cuantas + " Mayor aprovechamiento: " + std::to_string(m.porcentaje) +
           " % en la barra " + std::to_string(m.barra) + (m.noCumple ? " (NO CUMPLE)" : "");
}

}  // namespace pruebas_ventana
