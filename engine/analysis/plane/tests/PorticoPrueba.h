// A plane frame written into the work files as the import leaves them:
// general data, nodes, bars (with length and direction), combinations, node
// and bar loads. Shared by the tests and the benchmark.
#pragma once

#include "engine/comun/COMMESUP.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/trabajo/tests/ContextoPrueba.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace pruebas_plano {

using namespace motor;

// Builds a plane frame in memory and writes it out as the work files that the analysis chain
// starts from. A caller adds nodes first, then bars and loads that refer to them by the zero-based
// indices returned, then combinations, and finally calls Escribe on a context such as the one
// ContextoEn makes. Nothing reaches the disk before Escribe, which also derives each bar's length
// and direction from the node coordinates.
inline constexpr float kAcero = 2100000;  // kp/cm²

// The digits of codigo hold x, y and rotation in that order, so 100 holds x alone and 0 leaves the
// node free.
struct NudoPrueba {
    double x = 0, y = 0;
    int codigo = 0;  // 111 fixed, 110 pinned, 10 roller
    float kx = 0, ky = 0, kmz = 0;
};

// The two ends may be given in either order, since Escribe sorts them. The hinge code refers to
// the sorted ends: 1 at the lower node number, 2 at the higher, 3 at both.
struct BarraPrueba {
    int menor = 0, mayor = 0;
    float area = 100, inercia = 10000;  // cm², cm⁴
    float articulacion = 0;
    float densidad = 0, dilatacion = 0;
    std::array<int16_t, 6> refuerzos{};  // end-reinforcement percentages
    int16_t anula = 0;
};

struct PorticoPrueba {
    std::vector<NudoPrueba> nudos;
    std::vector<BarraPrueba> barras;
    std::vector<RegistroCargaBarra> cargas;
    std::vector<RegistroCargasNudo> cargasNudo;  // sized on Escribe
    TablaCombinaciones combinaciones{};
    int16_t numeroCombinaciones = 0;
    RegistroTemperatura temperatura;
    int16_t modo = 0;
    int16_t pesoPropio = 0;

    int Nudo(double x, double y, int codigo = 0) {
        nudos.push_back({x, y, codigo});
        return static_cast<int>(nudos.size()) - 1;
    }
    int Barra(int a, int b, float area = 100, float inercia = 10000, float articulacion = 0) {
        barras.push_back({a, b, area, inercia, articulacion});
        return static_cast<int>(barras.size()) - 1;
    }
    // A load across (angle 0) or along (90) the bar in its own axes (eje 1), or at an angle in global axes (eje 0).
    void CargaBarra(int barra, int hipotesis, int16_t tipo, float q, float a = 0, float c = 0, float angulo = 0,
                    int16_t eje = 1) {
        RegistroCargaBarra r;
        r.BARRA = static_cast<int16_t>(barra);
        r.HIPOTESIS = static_cast<int16_t>(hipotesis);
        r.TIPO = tipo;
        r.INTENSIDAD = q;
        r.DISTANCIA = a;
        r.LAP = c;
        r.ANGULO = angulo;
        r.EJE = eje;
        cargas.push_back(r);
    }
    void CargaNudo(int nudo, int hipotesis, float fx, float fy, float mz = 0) {
        // The node must already exist: the table grows only to the nodes added so far, and Escribe
        // extends it for later ones.
        if (cargasNudo.size() < nudos.size()) cargasNudo.resize(nudos.size());
        // Load cases count from 1, so case 1 lands in column 0. Repeated loads on a node add up.
        cargasNudo[nudo].CARGAS[0][hipotesis - 1] += fx;
        cargasNudo[nudo].CARGAS[1][hipotesis - 1] += fy;
        cargasNudo[nudo].CARGAS[5][hipotesis - 1] += mz;
    }
    void Combinacion(std::initializer_list<float> coeficientes) {
        int s = 0;
        // Rows are load cases and columns are combinations: a first call with {1.35, 1.5} fills
        // [0][0] and [1][0], and the next call fills column 1.
        for (float k : coeficientes) combinaciones.COEFICIENTES[s++][numeroCombinaciones] = k;
        ++numeroCombinaciones;
    }

    void Escribe(ContextoTrabajo& c) {
        DatosGenerales& d = c.generales;
        d = DatosGenerales{};
        d.N0 = static_cast<float>(barras.size());
        d.N1 = static_cast<float>(nudos.size());
        d.H6 = 1;
        d.CC6 = 1;
        d.MODOCALCULO = modo;
        d.PESOPROPIO = pesoPropio;
        TablasNudos t;
        t.coordenadas.assign(3 * nudos.size(), 0.0);
        t.muelles.assign(nudos.size(), {});
        for (size_t n = 0; n < nudos.size(); ++n) {
            t.coordenadas[3 * n] = nudos[n].x;
            t.coordenadas[3 * n + 1] = nudos[n].y;
            t.coordenadas[3 * n + 2] = nudos[n].codigo;
            t.muelles[n] = {nudos[n].kx, nudos[n].ky, 0, 0, 0, nudos[n].kmz};
        }
        FERRISWIN::Grabanudos1(c, t);
        // Bars are written one by one, so removing the file first keeps records of an earlier,
        // larger frame from surviving.
        std::filesystem::remove(c.Ruta(FicheroTrabajo::BARRAS));
        for (size_t i = 0; i < barras.size(); ++i) {
            const BarraPrueba& p = barras[i];
            RegistroBarra b;
            b.NUMERO = static_cast<int16_t>(i);
            b.MENOR = static_cast<int16_t>(std::min(p.menor, p.mayor));
            b.MAYOR = static_cast<int16_t>(std::max(p.menor, p.mayor));
            // The direction runs from the higher node to the lower, and the ends must not coincide
            // because the length divides. A column from (0, 0) to (0, 7) gives dy = -7, cosine 0
            // and sine -1, so its local y (−sin, cos) points to +x.
            const double dx = nudos[b.MENOR].x - nudos[b.MAYOR].x, dy = nudos[b.MENOR].y - nudos[b.MAYOR].y;
            b.LONGITUD = std::sqrt(dx * dx + dy * dy);
            b.COSENO = dx / b.LONGITUD;
            b.SENO = dy / b.LONGITUD;
            b.AREA = p.area;
            b.INERCIA = p.inercia;
            b.ARTICULACION = p.articulacion;
            b.TRABAJO78 = p.refuerzos;
            b.ANULA = p.anula;
            b.MATERIAL.TIPOMATERIAL = 1;
            b.MATERIAL.MODULOELASTICIDAD = kAcero;
            b.MATERIAL.DENSIDAD = p.densidad;
            b.MATERIAL.COEFICIENTEDILATACION = p.dilatacion;
            COMMESUP::Grababarra(c, b.NUMERO, b);
        }
        // Gives unloaded nodes a record too, so there is one per node.
        cargasNudo.resize(nudos.size());
        for (size_t n = 0; n < nudos.size(); ++n) cargasNudo[n].NUDO = static_cast<int16_t>(n);
        std::filesystem::remove(c.Ruta(FicheroTrabajo::CARGASNUDOS));
        COMMESUP::GRABANUDCA1(c, cargasNudo);
        std::vector<RegistroCargaBarra> q = cargas;
        // Passes the last index, not the count: three loads give 2, none gives -1.
        COMMESUP::GrabaCarba1(c, static_cast<int32_t>(q.size()) - 1, q);
        COMMESUP::Grabacombi1(c, numeroCombinaciones, combinaciones);
        FERRISWIN::GrabaTEMPER(c, temperatura);
        // d refers to c.generales, so the count must be set before GrabaDatos1 receives c.
        d.T7 = numeroCombinaciones;
        COMMESUP::GrabaDatos1(c);
    }
};

inline ContextoTrabajo ContextoEn(const std::filesystem::path& base) {
    ContextoTrabajo c = pruebas_trabajo::ContextoEn(base, 1);
    c.carpetaPrograma = base.string() + "/";
    return c;
}

}  // namespace pruebas_plano
