// End forces of the bars of a plane frame from the node displacements, and
// the displacement files of the project.
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/shell/ImpresionNumeros.h"

#include "engine/shell/AccesoTrabajo.h"
#include "engine/shell/AlmacenTrabajo.h"

#include <algorithm>
#include <filesystem>

namespace motor::ESFPORW {

namespace fs = std::filesystem;
using enum FicheroTrabajo;

RegistroEsfuerzosBarra EsfuerzosExtremos(const RegistroBarra& b, const MATPORW::FactoresBarra& fb, float articulacion,
                                         const std::array<double, 6>& u, const RegistroEsfuerzosBarra& F) {
    const double E = b.MATERIAL.MODULOELASTICIDAD;
    const double EA = 10 * E * b.AREA / 1e4, EI = 10 * E * b.INERCIA / 1e8, L = b.LONGITUD;
    const double kN = fb.g * EA / L, kM = EI / L, kV = -6 * EI / (L * L), kW = 12 * EI / (L * L * L);
    const double c = b.COSENO, s = b.SENO;
    const double ea = c * u[0] + s * u[1], eb = c * u[3] + s * u[4];
    const double wa = c * u[1] - s * u[0], wb = c * u[4] - s * u[3];
    const double ta = u[2], tb = u[5];
    const auto& f = fb.f;
    const int art = static_cast<int>(articulacion);
    RegistroEsfuerzosBarra r;
    r[0] = float(kN * (ea - eb) - F[0]);
    r[1] = float(kW * f[1] * wa + kV * f[2] * ta - kW * f[3] * wb + kV * f[4] * tb - F[1]);
    r[2] = float(kV * f[2] * wa + 4 * kM * f[5] * ta - kV * f[6] * wb + 2 * kM * f[7] * tb - F[2]);
    r[3] = float(kN * (ea - eb) - F[3]);
    r[4] = float(kW * f[3] * wa + kV * f[6] * ta - kW * f[8] * wb + kV * f[9] * tb - F[4]);
    r[5] = float(kV * f[4] * wa + 2 * kM * f[7] * ta - kV * f[9] * wb + 4 * kM * f[10] * tb - F[5]);
    if (art == 1 || art == 3) r[2] = F[2];
    if (art == 2 || art == 3) r[5] = F[5];
    return r;
}

void GrabaDesplazamientosProyecto(ContextoTrabajo& c, const Tradpor2::TablaDesplazamientos& u, int casos, int n1) {
    // Both files hold the same lines, a value a line: each value is printed once.
    std::vector<float> fila(static_cast<size_t>(std::max(casos, 0)));
    std::string carnu1;
    ImpresionNumeros::ReservaTexto(carnu1, 17 * 3 * static_cast<size_t>(std::max(n1, 0)) * fila.size());
    for (int e = 0; e < 3 * n1; ++e) {
        for (int h = 0; h < casos; ++h) fila[h] = static_cast<size_t>(e) < u[h].size() ? u[h][e] : 0.0f;
        ImpresionNumeros::AnadeLineasSencillos(carnu1, fila.data(), fila.size());
    }
    std::string despnudo = std::to_string(casos) + "\r\n";
    ImpresionNumeros::ReservaTexto(despnudo, despnudo.size() + carnu1.size());
    despnudo += carnu1;
    GuardaTexto(c, DESPNUDO, EscritorTexto::DeLineas(std::move(despnudo)), {"ESFPOR"});
    AlmacenTrabajo::Borra(c.Ruta(CARNU1Resultados));
    GuardaTexto(c, CARNU1Resultados, EscritorTexto::DeLineas(std::move(carnu1)), {"ESFPOR"});
}

std::string ESFPOR(ContextoTrabajo& c) {
    Tradpor2::LEEDATOS1Calculo(c);
    analisis_plano::MuestraProgreso(c, "PROGRAMA 4. CICLO DE CALCULO " + TextoImpresion(c.generales.DD[7], 7));
    const int n0 = c.generales.Barras(), n1 = c.generales.Nudos(), h6 = c.generales.HipotesisMaxima();

    Tradpor2::TablaDesplazamientos u;
    const std::vector<VectorHipotesis> filas = analisis_plano::LeeCarnu1Todos(c, 3 * n1);
    for (int h = 0; h < h6; ++h) {
        u[h].resize(3 * static_cast<size_t>(n1));
        for (int e = 0; e < 3 * n1; ++e) u[h][e] = filas[e][h];
    }
    GrabaDesplazamientosProyecto(c, u, h6, n1);

    std::vector<RegistroBarra> barras = analisis_plano::LeeBarrasRecordadas(c.Ruta(BARRAS), n0, {"Leebarra"});
    std::vector<RegistroEsfuerzosBarra> esf =
        analisis_plano::LeeEsfuerzosTodos(c.Ruta(ESFUE1), static_cast<size_t>(n0) * h6, {"LeeEsfue1"});
    for (int i = 0; i < n0; ++i) {
        RegistroBarra& b = barras[i];
        VECPORW::CorrigeRefuerzos(b);
        analisis_plano::MuestraProgreso(c, "C\xA0lculo de esfuerzos de la barra " + std::to_string(i));
        if (b.ANULA != 0) continue;
        CompruebaIndice(b.MENOR, n1, {"ESFPOR", i});
        CompruebaIndice(b.MAYOR, n1, {"ESFPOR", i});
        const MATPORW::FactoresBarra f = MATPORW::DaFactores(b);
        for (int h = 0; h < h6; ++h) {
            const std::array<double, 6> ud{u[h][3 * b.MENOR], u[h][3 * b.MENOR + 1], u[h][3 * b.MENOR + 2],
                                           u[h][3 * b.MAYOR], u[h][3 * b.MAYOR + 1], u[h][3 * b.MAYOR + 2]};
            auto& r = esf[static_cast<size_t>(i) * h6 + h];
            r = EsfuerzosExtremos(b, f, b.ARTICULACION, ud, r);
        }
    }
    analisis_plano::GrabaEsfuerzosTodos(c.Ruta(ESFUE1), esf, {"GrabaEsfue1"});

    int error = AlmacenTrabajo::Copia(c.Ruta(ESFUE1), c.Ruta(ESFUE1Base));
    if (!error) error = AlmacenTrabajo::Copia(c.Ruta(CARNU1Resultados), c.Ruta(CARNU1Base));
    if (error) throw ErrorMotor("ESFPOR", CodigoDeSistema(error, true));
    return "ENVOPORM";
}

}  // namespace motor::ESFPORW
