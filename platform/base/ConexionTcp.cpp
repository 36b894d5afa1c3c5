/*
 * Asks a TCP server one question and reads a one-line answer over a non-blocking socket. A single
 * deadline is worked out before the first connection attempt and handed down to connecting,
 * sending and reading; each of them tries its system call first and polls for the time left when
 * the call would block. Helpers report trouble as false or empty text, and the socket closes
 * itself when its loop pass ends.
 */
#include "platform/base/ConexionTcp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace plataforma {

namespace {

// Owns the descriptor, so both leaving the loop and going on to the next address close it. Copying
// is barred because two owners would close the same number twice. A failed socket() is held as -1
// and not closed.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

using Reloj = std::chrono::steady_clock;

// Milliseconds left until the deadline, at least 0.
int Quedan(Reloj::time_point limite) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Reloj::now()).count();
    return static_cast<int>(std::max<long long>(ms, 0));
}

// Waits until the socket is ready or the deadline passes. A signal restarts the poll with the time
// still left, so interruptions do not lengthen the wait. True can also mean an error or hang-up on
// the socket; the caller's next call on it finds that out.
bool Espera(int fd, short evento, Reloj::time_point limite) {
    for (;;) {
        pollfd p{fd, evento, 0};
        const int r = poll(&p, 1, Quedan(limite));
        if (r > 0) return true;
        if (r == 0 || errno != EINTR) return false;
    }
}

// A non-blocking connection to one address of the server, within the deadline.
bool Conecta(int fd, const addrinfo* a, Reloj::time_point limite) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) return true;
    if (errno != EINPROGRESS) return false;
    if (!Espera(fd, POLLOUT, limite)) return false;
    // Becoming writable means the attempt has ended, not that it succeeded: a refused connection
    // gets here too, and SO_ERROR tells the two apart.
    int error = 0;
    socklen_t largo = sizeof error;
    return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &largo) == 0 && error == 0;
}

// The local address of the connection in its textual form (dotted decimal for IPv4).
std::string DireccionLocal(int fd) {
    sockaddr_storage s{};
    socklen_t largo = sizeof s;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&s), &largo) != 0) return {};
    char texto[INET6_ADDRSTRLEN] = {};
    const void* a = s.ss_family == AF_INET ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(&s)->sin_addr)
                                           : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(&s)->sin6_addr);
    return inet_ntop(s.ss_family, a, texto, sizeof texto) ? std::string(texto) : std::string();
}

bool EnviaTodo(int fd, const std::string& linea, Reloj::time_point limite) {
    size_t hecho = 0;
    while (hecho < linea.size()) {
        // send may take just part of the line, so `hecho` marks where the next one starts.
        // MSG_NOSIGNAL turns a connection closed by the server into an error return instead of a
        // SIGPIPE that would end the process.
        const ssize_t n = send(fd, linea.data() + hecho, linea.size() - hecho, MSG_NOSIGNAL);
        if (n > 0) {
            hecho += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!Espera(fd, POLLOUT, limite)) return false;
        } else {
            return false;
        }
    }
    return true;
}

// One line up to its line feed, without its line end.
bool LeeLinea(int fd, std::string& linea, std::size_t largoMaximo, Reloj::time_point limite) {
    linea.clear();
    char c;
    for (;;) {
        const ssize_t n = recv(fd, &c, 1, 0);
        if (n == 1) {
            if (c == '\n') break;
            // Checked after the line feed, so a line of exactly `largoMaximo` bytes is accepted; a
            // carriage return before the line feed counts as one of them.
            if (linea.size() >= largoMaximo) return false;
            linea += c;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!Espera(fd, POLLIN, limite)) return false;
        } else {
            return false;  // closed before the line ended, or an error
        }
    }
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    return true;
}

}  // namespace

bool PreguntaTcp(const std::string& servidor, int puerto, std::chrono::seconds espera,
                 const std::function<std::string(const std::string& direccionLocal)>& pregunta,
                 std::size_t largoMaximo, std::string& respuesta) {
    addrinfo pista{};
    pista.ai_family = AF_UNSPEC;
    pista.ai_socktype = SOCK_STREAM;
    pista.ai_flags = AI_NUMERICSERV;
    addrinfo* direcciones = nullptr;
    if (getaddrinfo(servidor.c_str(), std::to_string(puerto).c_str(), &pista, &direcciones) != 0) return false;
    // Shared by all the addresses: time spent on one that does not answer is no longer there for
    // the next, nor for the question and answer.
    const auto limite = Reloj::now() + espera;
    bool hecho = false;
    for (const addrinfo* a = direcciones; a && !hecho; a = a->ai_next) {
        Socket k(socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol));
        if (k.fd() < 0 || !Conecta(k.fd(), a, limite)) continue;
        std::string linea;
        if (EnviaTodo(k.fd(), pregunta(DireccionLocal(k.fd())), limite) &&
            LeeLinea(k.fd(), linea, largoMaximo, limite)) {
            // Set on success alone; after a failure the caller's text is as it was.
            respuesta = linea;
            hecho = true;
        }
        break;  // connected: another address would only ask again
    }
    freeaddrinfo(direcciones);
    return hecho;
}

}  // namespace plataforma
