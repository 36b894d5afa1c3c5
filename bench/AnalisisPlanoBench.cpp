// Plane frame of 20 bays × 100 storeys (2,121 nodes, 4,100 bars, 41 load
// cases, 41 combinations), numbered row by row and shuffled: the time of the
// first-order analysis of all load cases and of the second-order iteration.
// A plain timed program; it prints its figures and is never run as a test.
#include "bench/PorticoBench.h"
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/shell/TextoTrabajo.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>

using namespace motor;
using namespace pruebas_plano;
using bench::Genera;

namespace {

double Segundos(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Mide(const char* nombre, bool barajado) {
    char plantilla[] = "/tmp/lignova_bench_XXXXXX";
    const char* carpeta = mkdtemp(plantilla);
    if (!carpeta) return;
    ContextoTrabajo c = ContextoEn(carpeta);
    analisis_plano::FijaAvisoDatoErroneo(
        [](const ContextoTrabajo&, const std::string& t) { std::printf("  aviso: %s\n", t.c_str()); });

    PorticoPrueba primero = Genera(barajado, 0);
    primero.Escribe(c);
    auto t0 = std::chrono::steady_clock::now();
    const std::string s1 = Tradpor2::GestionSegundoOrden(c);
    const double t1 = Segundos(t0);
    const float D1 = c.generales.D1;

    PorticoPrueba segundo = Genera(barajado, 2);
    segundo.Escribe(c);
    t0 = std::chrono::steady_clock::now();
    std::string s2 = Tradpor2::GestionSegundoOrden(c);
    if (s2 == "ESFPORM2") s2 = ESFPORW2::ESFPOR2(c);
    const double t2 = Segundos(t0);
    auto l = LectorCampos::Abre(c.Ruta(FicheroTrabajo::CICLOS), {"bench"});
    const int ciclos = l && l->HayDatos() ? l->Entero32() : 0;

    std::printf("%-10s primer orden (41 hipotesis): %.3f s -> %s, D1 = %g\n", nombre, t1, s1.c_str(), D1);
    std::printf("%-10s segundo orden (modo 2): %.3f s -> %s, %d soluciones (%d pasadas de 41 combinaciones)\n",
                nombre, t2, s2.c_str(), ciclos, ciclos / 41);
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
