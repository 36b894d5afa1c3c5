// End forces of the bars of a plane frame from the node displacements, and
// the displacement files of the project.
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/trabajo/ImpresionNumeros.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

namespace motor::ESFPORW {

namespace fs = std::filesystem;
using enum FicheroTrabajo;

RigidecesExtremos Rigideces(const RegistroBarra& b, const MATPORW::FactoresBarra& fb, float articulacion) {
    const double E = b.MATERIAL.MODULOELASTICIDAD;
    const double EA = 10 * E * b.AREA / 1e4, EI = 10 * E * b.INERCIA / 1e8, L = b.LONGITUD;
    const double kN = fb.g * EA / L, kM = EI / L, kV = -6 * EI / (L * L), kW = 12 * EI / (L * L * L);
    const auto& f = fb.f;
    RigidecesExtremos k;
    k.kN = kN;
    k.c = b.COSENO, k.s = b.SENO;
    k.a = {{{kW * f[1], kV * f[2], kW * f[3], kV * f[4]},
            {kV * f[2], 4 * kM * f[5], kV * f[6], 2 * kM * f[7]},
            {kW * f[3], kV * f[6], kW * f[8], kV * f[9]},
            {kV * f[4], 2 * kM * f[7], kV * f[9], 4 * kM * f[10]}}};
    k.articulacion = static_cast<int>(articulacion);
    return k;
}

namespace {
// A bar's end forces under one load case.
RegistroEsfuerzosBarra Extremos(const RigidecesExtremos& k, const std::array<double, 6>& u,
                                const RegistroEsfuerzosBarra& F) {
    const double c = k.c, s = k.s;
    const double ea = c * u[0] + s * u[1], eb = c * u[3] + s * u[4];
    const double wa = c * u[1] - s * u[0], wb = c * u[4] - s * u[3];
    const double ta = u[2], tb = u[5];
    const auto& a = k.a;
    RegistroEsfuerzosBarra r;
    r[0] = float(k.kN * (ea - eb) - F[0]);
    r[1] = float(a[0][0] * wa + a[0][1] * ta - a[0][2] * wb + a[0][3] * tb - F[1]);
    r[2] = float(a[1][0] * wa + a[1][1] * ta - a[1][2] * wb + a[1][3] * tb - F[2]);
    r[3] = float(k.kN * (ea - eb) - F[3]);
    r[4] = float(a[2][0] * wa + a[2][1] * ta - a[2][2] * wb + a[2][3] * tb - F[4]);
    r[5] = float(a[3][0] * wa + a[3][1] * ta - a[3][2] * wb + a[3][3] * tb - F[5]);
    if (k.articulacion == 1 || k.articulacion == 3) r[2] = F[2];
    if (k.articulacion == 2 || k.articulacion == 3) r[5] = F[5];
    return r;
}
}  // namespace

RegistroEsfuerzosBarra EsfuerzosExtremos(const RigidecesExtremos& k, const std::array<double, 6>& u,
                                         const RegistroEsfuerzosBarra& F) {
    return Extremos(k, u, F);
}

RegistroEsfuerzosBarra EsfuerzosExtremos(const RegistroBarra& b, const MATPORW::FactoresBarra& fb, float articulacion,
                                         const std::array<double, 6>& u, const RegistroEsfuerzosBarra& F) {
    return EsfuerzosExtremos(Rigideces(b, fb, articulacion), u, F);
}

// The bar's axis runs from MAYOR to MENOR: a compression is a negative axial force.
double Compresion(const RegistroEsfuerzosBarra& r) { return -(double(r[0]) + double(r[3])) / 2; }

EsfuerzosCompresion EsfuerzosSegundoOrden(const RegistroBarra& proyecto, const RegistroBarra& geometria,
                                          const std::array<double, 6>& u, const RegistroEsfuerzosBarra& F) {
    // The axial force does not depend on the bending factors.
    EsfuerzosCompresion e;
    e.r = EsfuerzosExtremos(geometria, MATPORW::DaFactores(proyecto), proyecto.ARTICULACION, u, F);
    e.compresion = Compresion(e.r);
    if (e.compresion > 0) {
        RegistroBarra b = proyecto;
        b.LONGITUD = geometria.LONGITUD;
        e.r = EsfuerzosExtremos(geometria, MATPORW::DaFactores(b, e.compresion), proyecto.ARTICULACION, u, F);
    }
    return e;
}

namespace {
void GrabaDespnudo(ContextoTrabajo& c, const std::vector<VectorHipotesis>& filas, int casos, int n1) {
    const size_t n = static_cast<size_t>(std::max(casos, 0));
    std::string despnudo = std::to_string(casos) + "\r\n";
    despnudo.reserve(despnudo.size() + 17 * 3 * static_cast<size_t>(std::max(n1, 0)) * n);
    for (int e = 0; e < 3 * n1; ++e) ImpresionNumeros::AnadeLineasSencillos(despnudo, filas[e].data(), n);
    GuardaTexto(c, DESPNUDO, EscritorTexto::DeLineas(std::move(despnudo)), {"ESFPOR"});
}
// The project's text CARNU1 and its first-order copy would hold the lines of
// DESPNUDO again: a project's folder may still have them from an earlier
// calculation, and they are removed.
void BorraCarnu1Texto(const ContextoTrabajo& c) {
    AlmacenTrabajo::Borra(c.Ruta(CARNU1Resultados));
    AlmacenTrabajo::Borra(c.Ruta(CARNU1Base));
}
}  // namespace

void GrabaDesplazamientosProyecto(ContextoTrabajo& c, const std::vector<VectorHipotesis>& filas, int casos, int n1) {
    // This stage's own displacements put off (ESFPOR): the file written now replaces them.
    c.memoria->De<DesplazamientosAplazados>() = {};
    GrabaDespnudo(c, filas, casos, n1);
    BorraCarnu1Texto(c);
}

void GrabaDesplazamientosAplazados(ContextoTrabajo& c) {
    DesplazamientosAplazados a = std::exchange(c.memoria->De<DesplazamientosAplazados>(), {});
    if (a.hay) GrabaDespnudo(c, a.filas, a.casos, a.nudos);
}

std::optional<LectorCampos> AbreDesplazamientosProyecto(const ContextoTrabajo& c, Etiqueta e) {
    auto l = AbreTexto(c, DESPNUDO, e);
    // Past the count of load cases that heads the file.
    if (l && l->HayDatos()) l->Texto();
    return l;
}

void GrabaDesplazamientosProyecto(ContextoTrabajo& c, const Tradpor2::TablaDesplazamientos& u, int casos, int n1) {
    std::vector<VectorHipotesis> filas(3 * static_cast<size_t>(std::max(n1, 0)));
    for (int e = 0; e < 3 * n1; ++e)
        for (int h = 0; h < casos; ++h) filas[e][h] = static_cast<size_t>(e) < u[h].size() ? u[h][e] : 0.0f;
    GrabaDesplazamientosProyecto(c, filas, casos, n1);
}

namespace {

// A bar as its end forces see it: annulled, its ends and its terms.
struct BarraExtremos {
    int16_t anula = 0, menor = 0, mayor = 0;
    RigidecesExtremos k;
};
}  // namespace

std::string ESFPOR(ContextoTrabajo& c, bool aplazaDesplazamientos, const std::vector<RegistroBarra>* barrasProyecto) {
    Tradpor2::LEEDATOS1Calculo(c);
    analisis_plano::MuestraProgreso(c, "PROGRAMA 4. CICLO DE CALCULO " + TextoImpresion(c.generales.DD[7], 7));
    // The load-vector stage marks the last cycle with 11.
    if (c.generales.DD[7] == 11) analisis_plano::MuestraProgreso(c, "PROGRAMA 4. CICLO DE CALCULO FINAL. ");
    const int n0 = c.generales.Barras(), n1 = c.generales.Nudos(), h6 = c.generales.HipotesisMaxima();

    // The displacements of each freedom, all load cases side by side.
    std::vector<VectorHipotesis> leidas = analisis_plano::LeeCarnu1Todos(c, 3 * n1);
    const std::vector<VectorHipotesis>* filasLeidas = &leidas;
    if (aplazaDesplazamientos) {
        // They wait from here on: whoever stops the pass writes them (GrabaDesplazamientosAplazados).
        DesplazamientosAplazados& a = c.memoria->De<DesplazamientosAplazados>();
        a = {true, std::move(leidas), h6, n1};
        filasLeidas = &a.filas;
        BorraCarnu1Texto(c);
    } else {
        GrabaDesplazamientosProyecto(c, leidas, h6, n1);
    }
    const std::vector<VectorHipotesis>& filas = *filasLeidas;

    // The bars handed over carry their corrections already.
    const bool entregadas = barrasProyecto && barrasProyecto->size() == static_cast<size_t>(std::max(n0, 0));
    std::vector<RegistroBarra> barrasLeidas;
    if (!entregadas) {
        barrasLeidas = analisis_plano::LeeBarras(c, BARRAS, n0, {"Leebarra"});
        for (RegistroBarra& b : barrasLeidas) VECPORW::CorrigeRefuerzos(b);
    }
    const std::vector<RegistroBarra>& barras = entregadas ? *barrasProyecto : barrasLeidas;
    const size_t registros = static_cast<size_t>(std::max(n0, 0)) * static_cast<size_t>(std::max(h6, 0));
    std::vector<RegistroEsfuerzosBarra> esf = analisis_plano::LeeEsfuerzosTodos(c, ESFUE1, registros, {"LeeEsfue1"});
    // The bars' terms once.
    std::vector<BarraExtremos> terminos(static_cast<size_t>(std::max(n0, 0)));
    for (int i = 0; i < n0; ++i) {
        const RegistroBarra& b = barras[i];
        if (c.muestraProgreso) analisis_plano::MuestraProgreso(c, "C\xA0lculo de esfuerzos de la barra " + std::to_string(i));
        terminos[i] = {b.ANULA, b.MENOR, b.MAYOR, {}};
        if (b.ANULA != 0) continue;
        CompruebaIndice(b.MENOR, n1, {"ESFPOR", i});
        CompruebaIndice(b.MAYOR, n1, {"ESFPOR", i});
        terminos[i].k = Rigideces(b, MATPORW::DaFactores(b), b.ARTICULACION);
    }
    for (int i = 0; i < n0; ++i) {
        const BarraExtremos& t = terminos[i];
        const size_t primero = static_cast<size_t>(i) * h6;
        if (t.anula != 0) continue;
        // Each load case's displacements of the bar's ends.
        const VectorHipotesis* a = &filas[3 * static_cast<size_t>(t.menor)];
        const VectorHipotesis* z = &filas[3 * static_cast<size_t>(t.mayor)];
        for (int h = 0; h < h6; ++h) {
            const std::array<double, 6> ud{a[0][h], a[1][h], a[2][h], z[0][h], z[1][h], z[2][h]};
            auto& r = esf[primero + h];
            r = Extremos(t.k, ud, r);
        }
    }
    analisis_plano::GrabaEsfuerzosTodos(c.Ruta(ESFUE1), esf, {"GrabaEsfue1"});

    const int error = AlmacenTrabajo::Copia(c.Ruta(ESFUE1), c.Ruta(ESFUE1Base));
    if (error) throw ErrorMotor("ESFPOR", CodigoDeSistema(error, true));
    return "ENVOPORM";
}

}  // namespace motor::ESFPORW
