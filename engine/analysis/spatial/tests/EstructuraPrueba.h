// A spatial frame written into the work files as the spatial data check
// leaves them: general data, nodes with six-digit support codes and springs,
// bars with length, direction cosines, β and stiffness products, node and bar
// loads, combinations. Shared by the tests and the benchmark.
#pragma once

#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/tests/PorticoPrueba.h"
#include "engine/analysis/spatial/AnalisisEspacial.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNMET.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace pruebas_espacial {

using namespace motor;

// Nodes are referred to by their zero-based position in EstructuraPrueba::nudos. The code is a
// decimal number read digit by digit, so leading zeros drop out: 1110 is 001110, which holds Z, θX
// and θY. The default 0 leaves the node free.
struct NudoPrueba {
    double x = 0, y = 0, z = 0;
    int codigo = 0;  // six digits X Y Z θX θY θZ: 111111 fixed, 111000 pinned
    std::array<float, 6> muelles{};
};

// The two ends may be given in either order, since Registro sorts them. Fields that Barra does not
// take, such as articulacion or densidad, are set on barras.back() or by index before Escribe.
struct BarraPrueba {
    int menor = 0, mayor = 0;
    double EA = 1e5, EIz = 1e3, EIy = 500, GJ = 400;  // t, t·m²
    float articulacion = 0;
    double beta = 0;  // degrees
    int16_t anula = 0;
    float densidad = 0, dilatacion = 0, E = 2100000;
};

// A test builds the frame in memory and then calls Escribe. Nodes come before the bars and loads
// that use their indices. Load cases count from 1, while nodes and bars count from 0.
struct EstructuraPrueba {
    std::vector<NudoPrueba> nudos;
    std::vector<BarraPrueba> barras;
    std::vector<RegistroCargaBarra> cargas;
    std::vector<RegistroCargasNudo> cargasNudo;
    TablaCombinaciones combinaciones{};
    int16_t numeroCombinaciones = 0;
    RegistroTemperatura temperatura;
    int16_t modo = 0, pesoPropio = 0;
    int hipotesis = 1;
    std::string factoresPesoPropio;

    int Nudo(double x, double y, double z, int codigo = 0) {
        nudos.push_back({x, y, z, codigo});
        return static_cast<int>(nudos.size()) - 1;
    }
    int Barra(int a, int b, double EA = 1e5, double EIz = 1e3, double EIy = 500, double GJ = 400) {
        BarraPrueba p;
        p.menor = a, p.mayor = b, p.EA = EA, p.EIz = EIz, p.EIy = EIy, p.GJ = GJ;
        barras.push_back(p);
        return static_cast<int>(barras.size()) - 1;
    }
    // A bar load: components in global axes (eje 0) or along x′, y′, z′ (eje 1).
    void CargaBarra(int barra, int h, int16_t tipo, float cx, float cy, float cz, float a = 0, float c = 0,
                    int16_t eje = 0) {
        RegistroCargaBarra r;
        r.BARRA = static_cast<int16_t>(barra);
        r.HIPOTESIS = static_cast<int16_t>(h);
        r.TIPO = tipo;
        r.CX = cx, r.CY = cy, r.CZ = cz;
        // The sum of absolute components, not the vector length: (3, 0, −4) gives 7. A test that
        // edits CX, CY or CZ afterwards has to update this field too.
        r.INTENSIDAD = std::fabs(cx) + std::fabs(cy) + std::fabs(cz);
        r.DISTANCIA = a;
        r.LAP = c;
        r.EJE = eje;
        r.PROCEDENCIA = 1;
        cargas.push_back(r);
        // The case count only grows, from a minimum of 1. A frame whose cases carry no explicit
        // load, such as self weight alone, has to set hipotesis by hand.
        hipotesis = std::max(hipotesis, h);
    }
    // Repeated calls on the same node and case add up. The case h must be at least 1, because it
    // is stored in column h − 1.
    void CargaNudo(int nudo, int h, std::array<float, 6> f) {
        if (cargasNudo.size() < nudos.size()) cargasNudo.resize(nudos.size());
        for (size_t j = 0; j < 6; ++j) cargasNudo[static_cast<size_t>(nudo)].CARGAS[j][static_cast<size_t>(h - 1)] += f[j];
        hipotesis = std::max(hipotesis, h);
    }
    // Each call fills one column, with the coefficient of case s + 1 in row s. Calling it with {1,
    // 0} and then {0, 1} makes combination 1 take case 1 alone and combination 2 take case 2
    // alone. Cases left out keep the coefficient 0. The call does not raise hipotesis.
    void Combinacion(std::initializer_list<float> coeficientes) {
        int s = 0;
        for (float k : coeficientes) combinaciones.COEFICIENTES[static_cast<size_t>(s++)][static_cast<size_t>(numeroCombinaciones)] = k;
        ++numeroCombinaciones;
    }

    // The bar record as the data check completes it.
    RegistroBarra Registro(size_t i) const {
        const BarraPrueba& p = barras[i];
        RegistroBarra b;
        b.NUMERO = static_cast<int16_t>(i);
        b.MENOR = static_cast<int16_t>(std::min(p.menor, p.mayor));
        b.MAYOR = static_cast<int16_t>(std::max(p.menor, p.mayor));
        const NudoPrueba &m = nudos[static_cast<size_t>(b.MENOR)], &M = nudos[static_cast<size_t>(b.MAYOR)];
        // The direction runs from the higher-numbered node to the lower one. A column from node 0
        // at the origin to node 1 at y = 4 gets dy = −4, length 4 and a Y cosine of −1.
        const double dx = m.x - M.x, dy = m.y - M.y, dz = m.z - M.z;
        b.LONGITUD = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Coincident ends would divide by zero, so such a bar keeps length 0 and the record's
        // default cosines.
        if (b.LONGITUD > 0) {
            TRAMETW::CosenoX(b) = dx / b.LONGITUD;
            TRAMETW::CosenoY(b) = dy / b.LONGITUD;
            TRAMETW::CosenoZ(b) = dz / b.LONGITUD;
        }
        TRAMETW::AnguloGiro(b) = static_cast<float>(p.beta * 3.14159265358979 / 180);
        TRAMETW::RigidezAxil(b) = static_cast<float>(p.EA);
        TRAMETW::RigidezFlexionZ(b) = static_cast<float>(p.EIz);
        TRAMETW::RigidezFlexionY(b) = static_cast<float>(p.EIy);
        TRAMETW::RigidezTorsion(b) = static_cast<float>(p.GJ);
        b.ARTICULACION = p.articulacion;
        b.ANULA = p.anula;
        b.MATERIAL.TIPOMATERIAL = 1;
        b.MATERIAL.MODULOELASTICIDAD = p.E;
        b.MATERIAL.DENSIDAD = p.densidad;
        b.MATERIAL.COEFICIENTEDILATACION = p.dilatacion;
        return b;
    }

    // May be called again on the same context after a change to the frame: the general data start
    // afresh, and the bar and load files are deleted before they are rewritten.
    void Escribe(ContextoTrabajo& c) {
        DatosGenerales& d = c.generales;
        d = DatosGenerales{};
        d.N0 = static_cast<float>(barras.size());
        d.N1 = static_cast<float>(nudos.size());
        d.H6 = static_cast<float>(hipotesis);
        d.CC6 = 1;
        d.MODOCALCULO = modo;
        d.PESOPROPIO = pesoPropio;
        d.COEFICIENTESCOMBINACIONESPESOPROPIO = factoresPesoPropio;
        TablasNudos t;
        // Four numbers per node, x, y, z and support code, so node 2 takes positions 8 to 11.
        t.coordenadas.assign(4 * nudos.size(), 0.0);
        t.muelles.assign(nudos.size(), {});
        for (size_t n = 0; n < nudos.size(); ++n) {
            t.coordenadas[4 * n] = nudos[n].x;
            t.coordenadas[4 * n + 1] = nudos[n].y;
            t.coordenadas[4 * n + 2] = nudos[n].z;
            t.coordenadas[4 * n + 3] = nudos[n].codigo;
            t.muelles[n] = nudos[n].muelles;
        }
        COMUNMET::Grabanudos1Doravex(c, t, 0);
        // Second order reads node tables by combination number as well, and fails if that file is
        // absent, so copies 1 to hipotesis of the undeformed geometry are written beside table 0.
        if (modo > 0)
            for (int k = 1; k <= hipotesis; ++k) COMUNMET::Grabanudos1Doravex(c, t, k);
        std::vector<RegistroBarra> registros;
        for (size_t i = 0; i < barras.size(); ++i) registros.push_back(Registro(i));
        std::filesystem::remove(c.Ruta(FicheroTrabajo::BARRAS));
        analisis_plano::GrabaBarras(c.Ruta(FicheroTrabajo::BARRAS), registros, {"Grababarra"});
        // Gives every node a record, including those without loads and those added after the last
        // CargaNudo.
        cargasNudo.resize(nudos.size());
        for (size_t n = 0; n < nudos.size(); ++n) cargasNudo[n].NUDO = static_cast<int16_t>(n);
        std::filesystem::remove(c.Ruta(FicheroTrabajo::CARGASNUDOS));
        COMMESUP::GRABANUDCA1(c, cargasNudo);
        // The writer gets a copy, so cargas stays as the test built it for a later Escribe.
        std::vector<RegistroCargaBarra> q = cargas;
        std::filesystem::remove(c.Ruta(FicheroTrabajo::CARBA1));
        // The second argument is the last index, not the count: three loads pass 2. With no loads
        // the file stays absent.
        if (!q.empty()) COMMESUP::GrabaCarba1(c, static_cast<int32_t>(q.size()) - 1, q, &registros);
        COMMESUP::Grabacombi1(c, numeroCombinaciones, combinaciones);
        FERRISWIN::GrabaTEMPER(c, temperatura);
        // d refers to c.generales, so these values must be in place before GrabaDatos1 writes the
        // context's general data.
        d.T7 = numeroCombinaciones;
        d.H6 = static_cast<float>(hipotesis);
        COMMESUP::GrabaDatos1(c);
    }
};

inline ContextoTrabajo ContextoEn(const std::filesystem::path& base) {
    // Deletes the whole folder, so base must be a scratch directory that holds nothing else.
    std::filesystem::remove_all(base);
    ContextoTrabajo c = pruebas_plano::ContextoEn(base);
    c.espacial = true;
    return c;
}

// The services of a spatial run with this library's stages; the data checks and
// the data listings, which belong to other parts of the engine, only hand on to
// the next name, as after a clean check.
inline void ServiciosEspacialesDePrueba(ServiciosMotor& s) {
    // Either data check below returns 0 and names LISMET1, which leads to LISMET2 and then to
    // VECTMET, with nothing checked or listed.
    RegistraEtapasAnalisisEspacial(s.etapas);
    RegistraEtapasCombinacionEspacial(s.etapasCombinacion);
    s.etapas.Registra("LISMET1", [](ContextoTrabajo&) -> std::string { return "LISMET2"; });
    s.etapas.Registra("LISMET2", [](ContextoTrabajo&) -> std::string { return "VECTMET"; });
    s.TRAMET = s.TRAMET2 = [](ContextoTrabajo&, const TRADPORW::EntornoComprobacion&, std::string& siguiente) -> int16_t {
        siguiente = "LISMET1";
        return 0;
    };
}

// The first-order chain from the load vectors to the envelopes; the last stage name.
inline std::string CalculaPrimerOrden(ContextoTrabajo& c) {
    // Each stage returns the name of the next, and a stage runs only if it was named. An
    // unexpected name matches none of the later conditions and comes back unchanged, which shows
    // the test where the chain stopped.
    std::string s = VECMETW::VECTMET(c);
    if (s == "MATRMET") s = MATRMETW::MATRMET(c, 0);
    if (s == "ECUAMET") s = ECUAMETW::ECUAMET(c);
    if (s == "ESFUMET") s = ESFUMEW::ESFUMET(c);
    if (s == "ENVOLMET") s = ENVOLMEW::ENVOLMET(c);
    return s;
}

// Results: displacement j of node n in slot h; end forces; node sums.
inline std::vector<TablaComponentes> Desplazamientos(const ContextoTrabajo& c) {
    // Indexed [node][component][slot], all from 0. Between the load vector stage and the solution
    // the same file still holds the load vectors, which some tests read through this function.
    return analisis_espacial::LeeCarnu11Todos(c, c.generales.Nudos());
}
inline std::vector<TablaComponentes> SumasNudo(const ContextoTrabajo& c) {
    std::vector<TablaComponentes> t(static_cast<size_t>(c.generales.Nudos()));
    for (size_t n = 0; n < t.size(); ++n) {
        std::array<float, kComponentes * kRanurasHipotesis> v{};
        // Records in the file count from 1, hence n + 1, while the returned table counts nodes
        // from 0.
        LeeReales(c.Ruta(FicheroTrabajo::FUAPO1), posicion::Componentes(static_cast<int64_t>(n) + 1, 0, 0), v, {"prueba"});
        Reparte(v, t[n]);
    }
    return t;
}
inline std::vector<RegistroEsfuerzosBarra> Esfuerzos(const ContextoTrabajo& c, FicheroTrabajo f) {
    // One flat list of bars times cases: 3 bars and 2 cases give 6 records. With a single bar, the
    // index is the case number minus 1.
    return analisis_plano::LeeEsfuerzosTodos(c.Ruta(f), static_cast<size_t>(c.generales.Barras() * c.generales.HipotesisMaxima()),
                                             {"prueba"});
}

}  // namespace pruebas_espacial
