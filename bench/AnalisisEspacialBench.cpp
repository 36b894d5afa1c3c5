// Spatial building of 6 × 5 bays × 44 storeys (1,890 nodes, 4,972 bars) with
// 41 load cases and 41 combinations, numbered storey by storey and shuffled:
// the time and peak memory of the first-order chain (load vectors to
// envelopes) and of the second-order loop over the 41 combinations.
// A plain timed program; it prints its figures and is never run as a test.
#include "engine/analysis/spatial/tests/EstructuraPrueba.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <numeric>
#include <random>

using namespace motor;
using pruebas_espacial::EstructuraPrueba;

namespace {

constexpr int kVanosX = 6, kVanosZ = 5, kPlantas = 44;
constexpr double kLuzX = 6, kLuzZ = 5, kAltura = 3;

// First order: case 1 dead and 2 live load on every beam, 3..41 lateral forces at
// the floors (X or Z by case, a different height profile each); combination l
// takes 1.35 G, the live load on the odd ones and the lateral case 3 + l.
// Second order: each combination is a load case of its own with those loads.
EstructuraPrueba Genera(bool barajado, int16_t modo) {
    const int nx = kVanosX + 1, nz = kVanosZ + 1, nudos = nx * nz * (kPlantas + 1);
    std::vector<int> numero(static_cast<size_t>(nudos));
    std::iota(numero.begin(), numero.end(), 0);
    if (barajado) std::shuffle(numero.begin(), numero.end(), std::mt19937(12345));
    auto n = [&](int i, int k, int j) { return numero[static_cast<size_t>((j * nz + k) * nx + i)]; };
    EstructuraPrueba p;
    p.modo = modo;
    p.nudos.resize(static_cast<size_t>(nudos));
    for (int j = 0; j <= kPlantas; ++j)
        for (int k = 0; k < nz; ++k)
            for (int i = 0; i < nx; ++i)
                p.nudos[static_cast<size_t>(n(i, k, j))] = {i * kLuzX, j * kAltura, k * kLuzZ, j == 0 ? 111111 : 0};
    for (int j = 0; j < kPlantas; ++j)
        for (int k = 0; k < nz; ++k)
            for (int i = 0; i < nx; ++i) p.Barra(n(i, k, j), n(i, k, j + 1), 4e5, 8000, 3000, 60);
    std::vector<int> vigas;
    for (int j = 1; j <= kPlantas; ++j) {
        for (int k = 0; k < nz; ++k)
            for (int i = 0; i + 1 < nx; ++i) vigas.push_back(p.Barra(n(i, k, j), n(i + 1, k, j), 2e5, 6000, 400, 20));
        for (int k = 0; k + 1 < nz; ++k)
            for (int i = 0; i < nx; ++i) vigas.push_back(p.Barra(n(i, k, j), n(i, k + 1, j), 2e5, 5000, 350, 18));
    }
    auto lateral = [&](int caso, int h) {
        for (int j = 1; j <= kPlantas; ++j) {
            const float f = 0.05f * static_cast<float>(1 + (caso * j) % 7);
            if (caso % 2) p.CargaNudo(n(0, 0, j), h, {f, 0, 0, 0, 0, 0});
            else p.CargaNudo(n(0, 0, j), h, {0, 0, f, 0, 0, 0});
        }
    };
    if (modo == 0) {
        for (int b : vigas) {
            p.CargaBarra(b, 1, 0, 0, -1.2f, 0);
            p.CargaBarra(b, 2, 0, 0, -0.5f, 0);
        }
        for (int h = 3; h <= 41; ++h) lateral(h, h);
        for (int l = 0; l < 41; ++l) {
            for (int s = 0; s < 41; ++s) p.combinaciones.COEFICIENTES[static_cast<size_t>(s)][static_cast<size_t>(l)] = 0;
            p.combinaciones.COEFICIENTES[0][static_cast<size_t>(l)] = 1.35f;
            p.combinaciones.COEFICIENTES[1][static_cast<size_t>(l)] = l % 2 ? 1.5f : 0;
            p.combinaciones.COEFICIENTES[static_cast<size_t>(std::min(2 + l, 40))][static_cast<size_t>(l)] = 0.9f;
            ++p.numeroCombinaciones;
        }
    } else {
        for (int k = 1; k <= 41; ++k) {
            const float q = -1.35f * 1.2f - (k % 2 ? 1.5f * 0.5f : 0);
            for (int b : vigas) p.CargaBarra(b, k, 0, 0, q, 0);
            lateral(std::min(k + 2, 41), k);
            p.combinaciones.COEFICIENTES[static_cast<size_t>(k - 1)][static_cast<size_t>(k - 1)] = 1;
            ++p.numeroCombinaciones;
        }
    }
    return p;
}

double Segundos(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

class Silencio : public PresentacionDespacho {
public:
    void AbreProgreso() override {}
    void OcultaProgreso() override {}
    void Progreso(int16_t, const std::string&) override {}
    void Aviso(const std::string& t, bool) override { std::printf("  aviso: %s\n", t.c_str()); }
    void CierraListados() override {}
    void ExportaModelo(ContextoTrabajo&) override {}
};
// Processor time of this process (user and system), s: the machine may be shared.
double Cpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + 1e-6 * (u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

std::string LeeFichero(const std::filesystem::path& f) {
    std::string t;
    if (std::FILE* h = std::fopen(f.c_str(), "rb")) {
        char b[4096];
        for (size_t n; (n = std::fread(b, 1, sizeof b, h)) > 0;) t.append(b, n);
        std::fclose(h);
    }
    return t;
}

double MemoriaMaxima() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

void Mide(const char* nombre, bool barajado, int16_t modo) {
    char plantilla[] = "/tmp/lignova_bench_espacial_XXXXXX";
    const char* carpeta = mkdtemp(plantilla);
    if (!carpeta) return;
    ContextoTrabajo c = pruebas_espacial::ContextoEn(carpeta);
    analisis_plano::FijaAvisoDatoErroneo(
        [](const ContextoTrabajo&, const std::string& t) { std::printf("  aviso: %s\n", t.c_str()); });
    EstructuraPrueba p = Genera(barajado, modo);
    p.Escribe(c);
    const double antes = MemoriaMaxima();
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = Cpu();
    std::string fin;
    if (modo == 0) {
        // Stage by stage, each stage's time printed after its name.
        using Etapa = std::string (*)(ContextoTrabajo&);
        const std::pair<const char*, Etapa> etapas[] = {
            {"VECTMET", VECMETW::VECTMET},
            {"MATRMET", [](ContextoTrabajo& x) { return MATRMETW::MATRMET(x, 0); }},
            {"ECUAMET", ECUAMETW::ECUAMET},
            {"ESFUMET", ESFUMEW::ESFUMET},
            {"ENVOLMET", ENVOLMEW::ENVOLMET}};
        std::string etapasTexto;
        fin = "VECTMET";
        for (const auto& [nombreEtapa, etapa] : etapas) {
            if (fin != nombreEtapa) break;
            const auto te = std::chrono::steady_clock::now();
            const double cpu = Cpu();
            fin = etapa(c);
            char linea[64];
            std::snprintf(linea, sizeof linea, " %s %.3f (cpu %.3f)", nombreEtapa, Segundos(te), Cpu() - cpu);
            etapasTexto += linea;
        }
        std::printf("  etapas:%s\n", etapasTexto.c_str());
    } else if (std::getenv("LIGNOVA_BENCH_PASADA")) {
        // One pass of the loop for combination 1, stage by stage.
        std::string etapasTexto;
        auto mide = [&](const char* n, auto&& f) {
            const auto te = std::chrono::steady_clock::now();
            const double cpu = Cpu();
            fin = f();
            char linea[64];
            std::snprintf(linea, sizeof linea, " %s %.3f (cpu %.3f)", n, Segundos(te), Cpu() - cpu);
            etapasTexto += linea;
        };
        mide("VECTMETSEGUNDOORDEN", [&] { return VECMETWSEGUNDOORDEN::VECTMETSEGUNDOORDEN(c, 1); });
        mide("MATRMET", [&] { return MATRMETW::MATRMET(c, 1); });
        mide("ECUAMET", [&] { return ECUAMETW::ECUAMET(c); });
        std::printf("  una pasada:%s\n", etapasTexto.c_str());
    } else {
        ServiciosMotor s;
        pruebas_espacial::ServiciosEspacialesDePrueba(s);
        EstadoCalculo e;
        Silencio presentacion;
        fin = CALCULO::DispatchSegundoOrdenEspacial(c, e, s, presentacion).ultima;
    }
    const double t = Segundos(t0), cpu = Cpu() - cpu0;
    // One line per pass that did not settle yet (every combination's first among them).
    int pasadas = 0;
    if (modo != 0)
        for (char ch : LeeFichero(c.Ruta(FicheroTrabajo::CICLOSTXT))) pasadas += ch == '\n';
    std::printf("%-11s %s: %.3f s (cpu %.3f s) -> %s, D1 = %g, memoria maxima %.0f MB (%.0f MB antes del calculo)%s\n", nombre,
                modo == 0 ? "primer orden, 41 hipotesis" : "segundo orden (modo 2), 41 combinaciones", t, cpu, fin.c_str(),
                c.generales.D1, MemoriaMaxima(), antes,
                modo != 0 ? (", " + std::to_string(pasadas) + " pasadas sin asentar").c_str() : "");
    std::error_code ec;
    std::filesystem::remove_all(carpeta, ec);
}

// Each measure in a process of its own, so that its peak memory is its own.
void EnProceso(const char* nombre, bool barajado, int16_t modo) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        Mide(nombre, barajado, modo);
        std::fflush(stdout);
        _exit(0);
    }
    int st = 0;
    waitpid(pid, &st, 0);
}

}  // namespace

int main(int argc, char** argv) {
    // "1" the first order only, "2" the second-order loop only.
    const std::string que = argc > 1 ? argv[1] : "12";
    if (que.find('1') != std::string::npos) {
        EnProceso("por plantas", false, 0);
        EnProceso("barajado", true, 0);
    }
    if (que.find('2') != std::string::npos) EnProceso("por plantas", false, 2);
    return 0;
}
