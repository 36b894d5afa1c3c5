// Plane frame of 20 bays × 100 storeys (2,121 nodes, 4,100 bars, 41 load
// cases, 41 combinations), numbered row by row and shuffled: the time of the
// first-order analysis of all load cases and of the second-order iteration.
// A plain timed program; it prints its figures and is never run as a test.
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/tests/PorticoPrueba.h"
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

namespace {

constexpr int kVanos = 20, kPlantas = 100;
constexpr double kLuz = 6, kAltura = 3;

// Loads: 1 dead load on the beams, 2 live load on the beams, 3..41 a lateral
// load at every floor (a different height profile per case). Combination l
// takes 1.35 G, live load on the odd ones and the lateral case 3 + l (capped at 41).
PorticoPrueba Genera(bool barajado, int16_t modo) {
    const int nudos = (kVanos + 1) * (kPlantas + 1);
    std::vector<int> numero(nudos);
    std::iota(numero.begin(), numero.end(), 0);
    if (barajado) std::shuffle(numero.begin(), numero.end(), std::mt19937(12345));
    std::vector<int> lugar(nudos);  // row-wise index → node number
    for (int i = 0; i < nudos; ++i) lugar[i] = numero[i];
    PorticoPrueba p;
    p.modo = modo;
    p.nudos.resize(nudos);
    for (int j = 0; j <= kPlantas; ++j)
        for (int i = 0; i <= kVanos; ++i)
            p.nudos[lugar[j * (kVanos + 1) + i]] = {i * kLuz, j * kAltura, j == 0 ? 111 : 0};
    auto n = [&](int i, int j) { return lugar[j * (kVanos + 1) + i]; };
    for (int j = 0; j < kPlantas; ++j)
        for (int i = 0; i <= kVanos; ++i) p.Barra(n(i, j), n(i, j + 1), 600, 400000);
    for (int j = 1; j <= kPlantas; ++j)
        for (int i = 0; i < kVanos; ++i) {
            const int b = p.Barra(n(i, j), n(i + 1, j), 120, 80000);
            p.CargaBarra(b, 1, 0, 0.2f, 0, 0, 90, 0);
            p.CargaBarra(b, 2, 0, 0.1f, 0, 0, 90, 0);
        }
    for (int h = 3; h <= 41; ++h)
        for (int j = 1; j <= kPlantas; ++j) p.CargaNudo(n(0, j), h, 0.05f * (1 + (h * j) % 7) / 4, 0);
    for (int l = 0; l < 41; ++l) {
        std::array<float, 41> k{};
        k[0] = 1.35f;
        k[1] = l % 2 ? 1.5f : 0;
        k[std::min(2 + l, 40)] = 0.9f;
        for (int s = 0; s < 41; ++s) p.combinaciones.COEFICIENTES[s][p.numeroCombinaciones] = k[s];
        ++p.numeroCombinaciones;
    }
    return p;
}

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
