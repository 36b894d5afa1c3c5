// The online version check: one line "VERSION;" plus the local address to the
// update server over TCP, one line back whose leading number is the current
// revision and whose text after the first ";" is a note. The reply is only
// read as text: nothing the server sends is run. Every wait is bounded, so a
// silent or unreachable server ends in the failure message, never in a hang.
#include "library/FerriscaDLL8.h"
#include "library/BufferTexto.h"

#include "model/Registro.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// No server is built in: until the settings name one, nothing is asked of the network.
constexpr const char* kServidorPorDefecto = "";
constexpr int kPuertoPorDefecto = 5711;
constexpr int kEsperaPorDefecto = 10;          // seconds for connecting and for the reply
constexpr size_t kLargoMaximoRespuesta = 1024;  // a longer line is no reply of ours

const std::string kSinConexion = "No ha sido posible conectar con el servidor";
const std::string kSinServidor = "No hay ning\xFAn servidor de actualizaciones configurado (valor "
                                 "ServidorActualizaciones de la configuraci\xF3n): no se ha comprobado la versi\xF3n.";

struct Servidor {
    std::string direccion = kServidorPorDefecto;
    int puerto = kPuertoPorDefecto;
    int espera = kEsperaPorDefecto;
};

Servidor LeeServidor() {
    Servidor s;
    std::string texto;
    if (::LeeConfiguracion("ServidorActualizaciones", texto) == 0 && !texto.empty()) s.direccion = texto;
    std::int32_t v = 0;
    if (::LeeValorEnteroConfiguracion("PuertoActualizaciones", v) == 0 && v > 0 && v < 65536) s.puerto = v;
    if (::LeeValorEnteroConfiguracion("EsperaActualizaciones", v) == 0 && v > 0 && v <= 300) s.espera = v;
    return s;
}

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) close(fd_);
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
bool LeeLinea(int fd, std::string& linea, Reloj::time_point limite) {
    linea.clear();
    char c;
    for (;;) {
        const ssize_t n = recv(fd, &c, 1, 0);
        if (n == 1) {
            if (c == '\n') break;
            if (linea.size() >= kLargoMaximoRespuesta) return false;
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

// Sends the request followed directly by the local address and replaces it by the reply; 0 done, 1 failed.
int ConsultaServidor(std::string& texto) {
    const Servidor s = LeeServidor();
    if (s.direccion.empty()) {
        texto = kSinServidor;
        return 1;
    }
    addrinfo pista{};
    pista.ai_family = AF_UNSPEC;
    pista.ai_socktype = SOCK_STREAM;
    pista.ai_flags = AI_NUMERICSERV;
    addrinfo* direcciones = nullptr;
    if (getaddrinfo(s.direccion.c_str(), std::to_string(s.puerto).c_str(), &pista, &direcciones) != 0) {
        texto = kSinConexion;
        return 1;
    }
    const auto limite = Reloj::now() + std::chrono::seconds(s.espera);
    bool hecho = false;
    for (const addrinfo* a = direcciones; a && !hecho; a = a->ai_next) {
        Socket k(socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol));
        if (k.fd() < 0 || !Conecta(k.fd(), a, limite)) continue;
        std::string respuesta;
        if (EnviaTodo(k.fd(), texto + DireccionLocal(k.fd()) + "\r\n", limite) && LeeLinea(k.fd(), respuesta, limite)) {
            texto = respuesta;
            hecho = true;
        }
        break;  // connected: another address would only ask again
    }
    freeaddrinfo(direcciones);
    if (!hecho) texto = kSinConexion;
    return hecho ? 0 : 1;
}

int PideVersionServidor(std::string& texto) {
    texto = "VERSION;";
    return ConsultaServidor(texto);
}

// The leading integer of the reply as C's atol reads it: blanks, a sign, digits; 0 when none.
long NumeroInicial(const std::string& t) {
    size_t i = t.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    if (t[i] == '+') ++i;
    long v = 0;
    const auto r = std::from_chars(t.data() + i, t.data() + t.size(), v);
    return r.ec == std::errc() ? v : 0;
}

}  // namespace

extern "C" {

int CompruebaActualizaciones(char* texto, int largo, int* propia, int* actual) {
    std::string mensaje;
    int suya = 0, vigente = 0;
    try {
        std::string respuesta;
        if (PideVersionServidor(respuesta) != 0) {
            mensaje = respuesta;
        } else {
            vigente = static_cast<int>(NumeroInicial(respuesta));
            suya = DaVersionFerriscaDLL();
            const size_t pc = respuesta.find(';');
            const std::string nota = pc == std::string::npos ? std::string() : respuesta.substr(pc + 1);
            mensaje = suya < vigente ? "Su versi\xF3n es la " + std::to_string(suya) + ". La actual es " +
                                           std::to_string(vigente) + ". Es recomendable que la actualice."
                                     : "Su versi\xF3n del programa est\xE1 actualizada";
            if (!nota.empty()) mensaje += "\n" + nota;
        }
    } catch (...) {
        mensaje = kSinConexion;
        suya = vigente = 0;
    }
    if (propia) *propia = suya;
    if (actual) *actual = vigente;
    ferrisca::CopiaABuffer(mensaje, texto, largo);
    return 1;
}

}  // extern "C"
