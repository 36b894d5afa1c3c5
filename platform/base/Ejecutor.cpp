#include "platform/base/Ejecutor.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace plataforma {

namespace {

// The files that take the program's standard error and output; empty: inherited.
struct Salidas {
    std::filesystem::path errores, estandar;
};

// Starts the program; the pid, or -1 with `error` set.
pid_t Inicia(const std::vector<std::string>& argumentos, const std::filesystem::path& carpeta, int& error,
             char* const* entorno = environ, const Salidas& salidas = {}) {
    if (argumentos.empty() || argumentos[0].empty()) {
        error = ENOENT;
        return -1;
    }
    std::vector<char*> argv;
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    if (!carpeta.empty()) posix_spawn_file_actions_addchdir_np(&acciones, carpeta.c_str());
    for (const auto& [fd, ruta] : {std::pair{STDERR_FILENO, &salidas.errores}, std::pair{STDOUT_FILENO, &salidas.estandar}})
        if (!ruta->empty())
            posix_spawn_file_actions_addopen(&acciones, fd, ruta->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    error = posix_spawnp(&pid, argv[0], &acciones, nullptr, argv.data(), entorno);
    posix_spawn_file_actions_destroy(&acciones);
    return error == 0 ? pid : -1;
}

// Starts the program tied to this process: it gets SIGTERM when this process
// dies. posix_spawn cannot ask for that, hence fork; between fork and exec
// only async-signal-safe calls. The pid, or -1 with `error` set.
// In the child, between fork and exec: `fd` into the file `ruta` made anew (nothing when empty); 0 or errno.
int Redirige(int fd, const char* ruta) {
    if (!*ruta) return 0;
    const int f = open(ruta, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (f < 0) return errno;
    if (f != fd && (dup2(f, fd) < 0 || close(f) != 0)) return errno;
    return 0;
}

pid_t IniciaLigado(const std::vector<std::string>& argumentos, const std::filesystem::path& carpeta, int& error,
                   char* const* entorno, const Salidas& salidas) {
    if (argumentos.empty() || argumentos[0].find('/') == std::string::npos) {
        error = ENOENT;
        return -1;
    }
    std::vector<char*> argv;
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The child writes errno here when chdir or exec fail; a successful exec closes it.
    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC) != 0) {
        error = errno;
        return -1;
    }
    const pid_t padre = getpid();
    const char* errores = salidas.errores.c_str();
    const char* estandar = salidas.estandar.c_str();
    const pid_t pid = fork();
    if (pid == 0) {
        close(tubo[0]);
        int e = 0;
        // A parent gone before prctl took effect would never send the signal.
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != padre) _exit(127);
        if (!carpeta.empty() && chdir(carpeta.c_str()) != 0) e = errno;
        else if ((e = Redirige(STDERR_FILENO, errores)) == 0 && (e = Redirige(STDOUT_FILENO, estandar)) == 0) {
            execve(argv[0], argv.data(), entorno);
            e = errno;
        }
        while (write(tubo[1], &e, sizeof e) < 0 && errno == EINTR) {}
        _exit(127);
    }
    close(tubo[1]);
    if (pid < 0) {
        error = errno;
        close(tubo[0]);
        return -1;
    }
    int e = 0;
    ssize_t n;
    while ((n = read(tubo[0], &e, sizeof e)) < 0 && errno == EINTR) {}
    close(tubo[0]);
    if (n == static_cast<ssize_t>(sizeof e)) {
        int estado = 0;
        while (waitpid(pid, &estado, 0) < 0 && errno == EINTR) {}
        error = e;
        return -1;
    }
    return pid;
}

// waitpid that survives signals; false when the child cannot be waited for.
bool Espera(pid_t pid, int& estado) {
    while (waitpid(pid, &estado, 0) < 0)
        if (errno != EINTR) return false;
    return true;
}

}  // namespace

ResultadoEjecucion Ejecuta(const std::vector<std::string>& argumentos, const std::filesystem::path& carpeta) {
    ResultadoEjecucion r;
    const pid_t pid = Inicia(argumentos, carpeta, r.error);
    if (pid < 0) return r;
    r.iniciado = true;
    int estado = 0;
    if (!Espera(pid, estado)) {
        r.error = errno;
        return r;
    }
    if (WIFEXITED(estado)) r.estado = WEXITSTATUS(estado);
    if (WIFSIGNALED(estado)) r.senal = WTERMSIG(estado);
    return r;
}

// This process's environment with `anadidas` put over it: a name given there
// replaces the inherited value.
std::vector<std::string> EntornoCon(const std::vector<std::string>& anadidas) {
    auto nombre = [](const std::string& v) { return v.substr(0, v.find('=')); };
    std::vector<std::string> e;
    for (char** v = environ; *v; ++v) {
        const std::string d(*v);
        bool sustituida = false;
        for (const std::string& a : anadidas) sustituida = sustituida || nombre(a) == nombre(d);
        if (!sustituida) e.push_back(d);
    }
    e.insert(e.end(), anadidas.begin(), anadidas.end());
    return e;
}

ResultadoEjecucion EjecutaConOpciones(const OpcionesEjecucion& o) {
    ResultadoEjecucion r;
    std::vector<std::string> entorno = EntornoCon(o.entorno);
    std::vector<char*> envp;
    for (std::string& v : entorno) envp.push_back(v.data());
    envp.push_back(nullptr);
    const Salidas salidas{o.salidaErrores, o.salidaEstandar};
    const pid_t pid = o.terminaConPadre ? IniciaLigado(o.argumentos, o.carpeta, r.error, envp.data(), salidas)
                                        : Inicia(o.argumentos, o.carpeta, r.error, envp.data(), salidas);
    if (pid < 0) return r;
    r.iniciado = true;
    int estado = 0;
    for (;;) {
        const pid_t w = o.mientrasEspera ? waitpid(pid, &estado, WNOHANG) : waitpid(pid, &estado, 0);
        if (w == pid) break;
        if (w < 0) {
            if (errno == EINTR) continue;
            r.error = errno;
            return r;
        }
        o.mientrasEspera();
        std::this_thread::sleep_for(std::chrono::milliseconds(o.intervaloMs > 0 ? o.intervaloMs : 1));
    }
    if (WIFEXITED(estado)) r.estado = WEXITSTATUS(estado);
    if (WIFSIGNALED(estado)) r.senal = WTERMSIG(estado);
    return r;
}

namespace {

// xdg-open started on the document; -1 when it cannot be.
pid_t IniciaXdgOpen(const std::filesystem::path& ruta) {
    // A name that begins with '-' would read as an option of xdg-open.
    std::string texto = ruta.string();
    if (!texto.empty() && texto[0] == '-') texto.insert(0, "./");
    int error = 0;
    return Inicia({"xdg-open", texto}, {}, error);
}

// Nobody waits for the document's program; a thread collects it so it leaves no zombie.
void RecogeAparte(pid_t pid) {
    std::thread([pid] {
        int estado = 0;
        Espera(pid, estado);
    }).detach();
}

}  // namespace

bool AbreDocumento(const std::filesystem::path& ruta) {
    const pid_t pid = IniciaXdgOpen(ruta);
    if (pid < 0) return false;
    RecogeAparte(pid);
    return true;
}

}  // namespace plataforma
