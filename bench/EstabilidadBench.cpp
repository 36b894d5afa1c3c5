// Global buckling and the fundamental natural mode on the bench frame (2,121
// nodes, 4,100 bars), numbered row by row and shuffled, after its first-order
// analysis: the time of factoring K once, the buckling factors of 1 and 5
// marked combinations as the stage finds them (K factored, one element a bar,
// then the mesh the compressed bars need), and per combination the first
// frequency;
// the peak memory of the run. A plain timed program, never run as a test.
#include "bench/PorticoBench.h"
#include "engine/analysis/stability/Estabilidad.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/comun/COMMESUP.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

using namespace motor;

namespace {

double Segundos(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Mide(const char* nombre, bool barajado) {
    char plantilla[] = "/tmp/lignova_bench_XXXXXX";
    const char* carpeta = mkdtemp(plantilla);
    if (!carpeta) return;
    ContextoTrabajo c = pruebas_plano::ContextoEn(carpeta);
    analisis_plano::FijaAvisoDatoErroneo(
        [](const ContextoTrabajo&, const std::string& t) { std::printf("  aviso: %s\n", t.c_str()); });
    pruebas_plano::PorticoPrueba p = bench::Genera(barajado, 0);
    p.Escribe(c);
    Tradpor2::GestionSegundoOrden(c);

    const int n0 = c.generales.Barras(), n1 = c.generales.Nudos(), h6 = c.generales.HipotesisMaxima();
    TablasNudos nudos = Tradpor2::TablasNudosVacias(n1);
    FERRISWIN::Leenudos1(c, nudos);
    const std::vector<RegistroBarra> barras = analisis_plano::LeeBarras(c.Ruta(FicheroTrabajo::BARRAS), n0, {"bench"});
    const auto esf = analisis_plano::LeeEsfuerzosTodos(c.Ruta(FicheroTrabajo::ESFUE1), size_t(n0) * h6, {"bench"});
    TablaCombinaciones t{};
    COMMESUP::Leecombi(c, t);
    std::vector<RegistroCargaBarra> cargas;
    cargas.resize(size_t(COMMESUP::Leecarba1(c, cargas) + 1));
    std::vector<RegistroCargasNudo> cargasNudo;
    COMMESUP::LeeNUDCA1(c, cargasNudo);

    auto t0 = std::chrono::steady_clock::now();
    const ModosBanda::Rigidez k = ModosBanda::FactorizaRigidez(c, nudos, barras, MATPORW::OrdenBanda(barras, n1));
    const double tK = Segundos(t0);
    std::printf("%-10s K: %d ecuaciones, banda %d, factorizada en %.3f s%s\n", nombre, k.K.neq, k.K.bw, tK,
                k.singular ? " (singular)" : "");
    for (int marcadas : {1, 5}) {
        // Buckling as the stage runs it: K factored, each bar one element, then the mesh its compressed bars need.
        std::vector<std::vector<double>> axiles(size_t(8 * marcadas));
        for (int q = 0; q < marcadas; ++q) axiles[size_t(8 * q)] = Pandeo::AxilesCombinacion(esf, n0, h6, t, 8 * q);
        t0 = std::chrono::steady_clock::now();
        const std::vector<Pandeo::ResultadoPandeo> rp = Pandeo::AnalizaCombinaciones(c, nudos, barras, axiles);
        const double tP = Segundos(t0);
        int convergidas = 0;
        for (const auto& r : rp) convergidas += r.convergido;
        double tD = 0, omega = 0;
        int pasosD = 0;
        for (int q = 0; q < marcadas; ++q) {
            const int comb = 8 * q;
            t0 = std::chrono::steady_clock::now();
            const auto rm = Dinamico::AnalizaCombinacion(
                k, Dinamico::MasasCombinacion(barras, cargas, cargasNudo, t, comb, h6, false), comb);
            tD += Segundos(t0);
            if (q == 0) omega = rm.omega;
            pasosD += rm.estado == Dinamico::Estado::Convergido;
        }
        std::printf("%-10s %d combinaciones: pandeo %.3f s (%.3f s cada una, %d convergidas, lambda = %.4f), "
                    "modo propio %.3f s (%.3f s cada una, %d convergidas, omega = %.4f rad/s)\n",
                    nombre, marcadas, tP, tP / marcadas, convergidas, rp.empty() ? 0.0 : rp[0].lambda, tD,
                    tD / marcadas, pasosD, omega);
    }
    std::error_code ec;
    std::filesystem::remove_all(carpeta, ec);
}

}  // namespace

int main() {
    Mide("por filas", false);
    Mide("barajado", true);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("memoria maxima: %.1f MB\n", u.ru_maxrss / 1024.0);
    return 0;
}
