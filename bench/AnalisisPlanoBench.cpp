// Plane frame of 20 bays × 100 storeys (2,121 nodes, 4,100 bars, 41 load
// cases, 41 combinations), numbered row by row and shuffled: the time of the
// first-order analysis of all load cases from the work files to the envelopes,
// and of the second-order iteration of the 41 combinations to convergence.
// A plain timed program; it prints its figures and is never run as a test.
//
//   bench_analisis_plano [carpeta] [primero|segundo] [filas|barajado]
//
// With a folder, the work files of each run are kept there (primero_<orden>/,
// segundo_<orden>/) so that two builds can be compared byte for byte.
// The stages run on the engine's in-memory work-file store, as in a
// calculation: after the timing the calculation copies go, as a run removes
// them after its results file, and the rest of the store is written out;
// LIGNOVA_ESCRITURA_DIRECTA=1 writes every file through at once instead.
//
// Targets (optimised build, one core): first order to the envelopes ≤ 0.1 s,
// second order of the 41 combinations to convergence ≤ 1 s.
#include "bench/PorticoBench.h"
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/shell/MemoriaMotor.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <optional>
#include <random>
#include <string>

using namespace motor;
using namespace pruebas_plano;
using bench::Genera;

namespace {

namespace fs = std::filesystem;

// Processor time of this process, seconds, user and system apart: on a shared
// machine the wall time measures the neighbours as well, and the system time
// (the work files that go to disk past the store's bound) swings with the
// machine's memory pressure.
struct Tiempo {
    double usuario = 0, sistema = 0;
    double Total() const { return usuario + sistema; }
    Tiempo operator-(const Tiempo& o) const { return {usuario - o.usuario, sistema - o.sistema}; }
    Tiempo operator+(const Tiempo& o) const { return {usuario + o.usuario, sistema + o.sistema}; }
};
Tiempo Procesador() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return {s(u.ru_utime), s(u.ru_stime)};
}
// "0.123 (0.100 + 0.023)": total, user + system.
std::string Texto(const Tiempo& t) {
    char b[64];
    std::snprintf(b, sizeof b, "%.3f (%.3f + %.3f)", t.Total(), t.usuario, t.sistema);
    return b;
}

void Conserva(const char* carpeta, const char* destino, const std::string& nombre) {
    if (!destino) return;
    const fs::path d = fs::path(destino) / nombre;
    std::error_code ec;
    fs::remove_all(d, ec);
    fs::create_directories(d, ec);
    fs::copy(carpeta, d, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) std::printf("  no se pudo conservar %s: %s\n", d.c_str(), ec.message().c_str());
}

// One run in a fresh folder: the analysis stages from the written work files, each timed.
void Mide(const char* nombre, const char* sufijo, bool barajado, int16_t modo, const char* destino) {
    // The system's temporary folder (TMPDIR), so that a full /tmp can be avoided.
    std::string plantilla = (fs::temp_directory_path() / "lignova_bench_XXXXXX").string();
    const char* carpeta = mkdtemp(plantilla.data());
    if (!carpeta) return;
    ContextoTrabajo c = ContextoEn(carpeta);
    analisis_plano::FijaAvisoDatoErroneo(
        [](const ContextoTrabajo&, const std::string& t) { std::printf("  aviso: %s\n", t.c_str()); });
    Genera(barajado, modo).Escribe(c);

    // The work and project folders in memory, as the engine keeps them during a calculation.
    std::optional<AlmacenTrabajo::Sesion> almacen;
    almacen.emplace(std::vector<std::string>{c.carpetaTrabajo, c.carpetaProyecto});
    Tiempo t0 = Procesador();
    std::string s = Tradpor2::GestionSegundoOrden(c);
    const Tiempo tVectores = Procesador() - t0;
    Tiempo tEsfuerzos2;
    if (s == "ESFPORM2") {
        t0 = Procesador();
        s = ESFPORW2::ESFPOR2(c);
        tEsfuerzos2 = Procesador() - t0;
    }
    Tiempo tEnvolventes;
    if (s == "ENVOPORM") {
        t0 = Procesador();
        s = ENVOPORW::ENVOPORM(c);
        tEnvolventes = Procesador() - t0;
    }
    const Tiempo total = tVectores + tEsfuerzos2 + tEnvolventes;
    // What the run removes after its results file never reaches the disk, here as there.
    for (FicheroTrabajo f : kLeyesResultados) AlmacenTrabajo::Borra(c.Ruta(f));
    BorraCopiasDeCalculoPlanas(c);
    almacen->Termina();
    almacen.reset();
    if (modo == 0) {
        std::printf("%-10s primer orden (41 hipotesis) hasta envolventes: %s s de procesador, usuario + sistema"
                    " (VECPORM..ESFPORM %s, ENVOPORM %s) -> %s, D1 = %g\n",
                    nombre, Texto(total).c_str(), Texto(tVectores).c_str(), Texto(tEnvolventes).c_str(), s.c_str(),
                    c.generales.D1);
    } else {
        auto l = LectorCampos::Abre(c.Ruta(FicheroTrabajo::CICLOS), {"bench"});
        const int ciclos = l && l->HayDatos() ? l->Entero32() : 0;
        std::printf("%-10s segundo orden (modo %d, 41 combinaciones): %s s de procesador, usuario + sistema"
                    " (VECPORM %s, ESFPORM2 %s, ENVOPORM %s) -> %s, %d soluciones (%d pasadas)\n",
                    nombre, modo, Texto(total).c_str(), Texto(tVectores).c_str(), Texto(tEsfuerzos2).c_str(),
                    Texto(tEnvolventes).c_str(), s.c_str(), ciclos, ciclos / 41);
    }
    Conserva(carpeta, destino, std::string(modo == 0 ? "primero_" : "segundo_") + sufijo);
    std::error_code ec;
    fs::remove_all(carpeta, ec);
}

}  // namespace

int main(int argc, char** argv) {
    // The stages are measured with the engine's own memory settings.
    motor::MemoriaMotor::RetieneMemoriaLiberada();
    const char* destino = argc > 1 && *argv[1] ? argv[1] : nullptr;
    const std::string solo = argc > 2 ? argv[2] : "";  // "primero" or "segundo": only that analysis
    const std::string numeracion = argc > 3 ? argv[3] : "";  // "filas" or "barajado": only that numbering
    for (bool barajado : {false, true}) {
        if ((numeracion == "filas" && barajado) || (numeracion == "barajado" && !barajado)) continue;
        const char* nombre = barajado ? "barajado" : "por filas";
        const char* sufijo = barajado ? "barajado" : "filas";
        if (solo != "segundo") Mide(nombre, sufijo, barajado, 0, destino);
        if (solo != "primero") Mide(nombre, sufijo, barajado, 2, destino);
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("memoria maxima: %.1f MB\n", u.ru_maxrss / 1024.0);
    return 0;
}
