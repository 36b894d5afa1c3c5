// A SalidaNudos that keeps every entity, for tests: its kind, layer, points,
// radius, angles and text, with the writer's layer rules (lines without a
// layer on the line layer, centred texts without one on the text layer).
#pragma once

#include "drawings/nodes/DetallesNudos.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace DetallesNudos::pruebas {

struct Entidad {
    std::string tipo, capa;
    TPunto a{}, b{};             // LINE: a = groups 10/20, b = 11/21; others: a is the point or centre
    float radio = 0, inicio = 0, fin = 0, angulo = 0;
    std::string texto{};
};

class SalidaRegistrada : public SalidaNudos {
public:
    std::string capaLineas = "DIBUJO", capaTextos = "TEXTOS", capaPuntos = "PUNTOS";
    std::vector<Entidad> e;

    void Linea(TPunto P1, TPunto P2) override { e.push_back({"LINE", capaLineas, P1, P2}); }
    void LineaCapa(TPunto P1, TPunto P2, const std::string& capa) override { e.push_back({"LINE", capa, P1, P2}); }
    void Circulo(TPunto c, float r) override { e.push_back({"CIRCLE", capaLineas, c, {}, r}); }
    void Arco(TPunto c, float r, float a0, float a1) override { e.push_back({"ARC", capaLineas, c, {}, r, a0, a1}); }
    void Punto(TPunto p) override { e.push_back({"POINT", capaPuntos, p}); }
    void Texto(TPunto p, float ang, const std::string& t, const std::string& capa) override {
        e.push_back({"TEXT", capa, p, {}, 0, 0, 0, ang, t});
    }
    void TextoCentrado(TPunto p, float ang, const std::string& t, const std::string& capa) override {
        e.push_back({"TEXT", capa.empty() ? capaTextos : capa, p, {}, 0, 0, 0, ang, t});
    }

    int Cuenta(const std::string& tipo, const std::string& capa = "") const {
        return static_cast<int>(std::count_if(e.begin(), e.end(), [&](const Entidad& x) {
            return x.tipo == tipo && (capa.empty() || x.capa == capa);
        }));
    }
    std::vector<Entidad> De(const std::string& tipo, const std::string& capa = "") const {
        std::vector<Entidad> r;
        for (const Entidad& x : e)
            if (x.tipo == tipo && (capa.empty() || x.capa == capa)) r.push_back(x);
        return r;
    }
    bool HayTexto(const std::string& t) const {
        return std::any_of(e.begin(), e.end(), [&](const Entidad& x) { return x.tipo == "TEXT" && x.texto == t; });
    }
};

inline TPunto Pt(double x, double y) { return TPunto::Con(x, y, 0); }
inline bool Cerca(TPunto p, TPunto q, double tol = 1e-6) { return std::fabs(p.X - q.X) <= tol && std::fabs(p.Y - q.Y) <= tol; }
// A line between the two points, in either direction.
inline bool HayLinea(const std::vector<Entidad>& e, TPunto p, TPunto q, double tol = 1e-6) {
    return std::any_of(e.begin(), e.end(), [&](const Entidad& x) {
        return x.tipo == "LINE" && ((Cerca(x.a, p, tol) && Cerca(x.b, q, tol)) || (Cerca(x.a, q, tol) && Cerca(x.b, p, tol)));
    });
}

// A bar record of a given class between two points, IPE-like by default.
inline RegistroBarraNudo Barra(int nudoI, int nudoJ, TPunto a, TPunto b, int clase, const std::string& seccion,
                               float canto = 0.3f, float ala = 0.0107f) {
    RegistroBarraNudo r;
    r.NudoI = nudoI;
    r.NudoJ = nudoJ;
    r.Extremo[1] = a;
    r.Extremo[2] = b;
    r.Seccion = seccion;
    r.CantoMm = static_cast<int>(std::lround(canto * 1000));
    r.CantoTotal = canto;
    r.EspesorAla = ala;
    r.Clase = clase;
    return r;
}

}  // namespace DetallesNudos::pruebas
