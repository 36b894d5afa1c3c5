// The time a program takes to start and end, against /bin/true on the same
// machine at the same moment: N pairs, each program started in turn (output
// to /dev/null, waited for), wall time of each run; it prints both medians and
// the median of the pairs' ratios, which a loaded machine moves far less than
// either time. A plain timed program, never a test.
//
//   bench_arranque <veces> <programa> [argumentos...]
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

extern char** environ;

namespace {

double Ahora() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Seconds one run took, or a negative number when it did not end with 0.
double Ejecuta(char* const* argumentos) {
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    const double t0 = Ahora();
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, argumentos[0], &acciones, nullptr, argumentos, environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (error != 0) return -1;
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0) {
    }
    const double t = Ahora() - t0;
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? t : -1;
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int veces = 0;
    if (argc < 3 || std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), veces).ec != std::errc() || veces < 1) {
        std::fprintf(stderr, "Uso: bench_arranque <veces> <programa> [argumentos...]\n");
        return 2;
    }
    char verdadero[] = "/bin/true";
    char* const referencia[] = {verdadero, nullptr};
    std::vector<double> tiempos, referencias, razones;
    for (int k = 0; k < veces; ++k) {
        const double r = Ejecuta(referencia), t = Ejecuta(argv + 2);
        if (r <= 0 || t <= 0) {
            std::fprintf(stderr, "bench_arranque: %s no terminó con 0\n", r <= 0 ? "/bin/true" : argv[2]);
            return 1;
        }
        referencias.push_back(r);
        tiempos.push_back(t);
        razones.push_back(t / r);
    }
    // One line: program ms, /bin/true ms, median ratio.
    std::printf("%.3f %.3f %.2f\n", Mediana(tiempos) * 1e3, Mediana(referencias) * 1e3, Mediana(razones));
    return 0;
}
