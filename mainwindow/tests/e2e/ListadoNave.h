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

// The timber check's indices ("… = 1.189/1") per bar, the largest of each.
inline std::map<int, double> IndicesMadera(const std::string& listado) {
    std::map<int, double> r;
    int barra = -1;
    const std::regex cabecera(R"(^Barra +(\d+) )"), indice(R"(= (\d*\.\d+)/1\s*$)");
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

// The largest figure of a timber or a steel listing in whole per cent (timber indices truncated, steel
// as listed) with its bar; -1 when the listing has no member check.
inline std::pair<int, long long> MayorDelListado(const std::string& listado, bool madera) {
    std::pair<int, long long> r{-1, -1};
    if (madera) {
        for (const auto& [barra, indice] : IndicesMadera(listado))
            if (const auto p = static_cast<long long>(std::floor(100 * indice + 1e-6)); p > r.second) r = {barra, p};
    } else {
        for (const auto& [barra, p] : AprovechamientosAcero(listado))
            if (p > r.second) r = {barra, p};
    }
    return r;
}

// The window's end-of-run line for that listing: its failing bars and its largest figure.
inline std::string NotaDelListado(const std::string& listado, bool madera) {
    const int fallan = FueraDeNorma(listado);
    const auto [barra, mayor] = MayorDelListado(listado, madera);
    const std::string cuantas = fallan == 0   ? ""
                                : fallan == 1 ? " 1 barra no cumple."
                                              : " " + std::to_string(fallan) + " barras no cumplen.";
    return "C\xE1lculo terminado." + cuantas + " Mayor aprovechamiento: " + std::to_string(mayor) + " % en la barra " +
           std::to_string(barra);
}

}  // namespace pruebas_ventana
