#include "platform/base/Ejecutor.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace plataforma {

namespace {

// Starts the program; the pid, or -1 with `error` set.
pid_t Inicia(const std::vector<std::string>& argumentos, const std::filesystem::path& carpeta, int& error) {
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
    error = posix_spawnp(&pid, argv[0], &acciones, nullptr, argv.data(), environ);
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
