#include "platform/base/Ejecutor.h"

#include <cerrno>
#include <chrono>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace plataforma {

namespace {

// Starts the program; the pid, or -1 with `error` set.
pid_t Inicia(const std::vector<std::string>& argumentos, const std::filesystem::path& carpeta, int& error,
             char* const* entorno = environ) {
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
    pid_t pid = -1;
    error = posix_spawnp(&pid, argv[0], &acciones, nullptr, argv.data(), entorno);
    posix_spawn_file_actions_destroy(&acciones);
    return error == 0 ? pid : -1;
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
    const pid_t pid = Inicia(o.argumentos, o.carpeta, r.error, envp.data());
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

bool AbreDocumento(const std::filesystem::path& ruta) {
    // A name that begins with '-' would read as an option of xdg-open.
    std::string texto = ruta.string();
    if (!texto.empty() && texto[0] == '-') texto.insert(0, "./");
    int error = 0;
    const pid_t pid = Inicia({"xdg-open", texto}, {}, error);
    if (pid < 0) return false;
    // Nobody waits for the document's program; this thread collects it so it leaves no zombie.
    std::thread([pid] {
        int estado = 0;
        Espera(pid, estado);
    }).detach();
    return true;
}

}  // namespace plataforma
