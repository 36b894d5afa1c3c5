// A one-line TCP server on the loopback for the tests of the version check.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace pruebas {

// Accepts one connection, keeps the request line and answers it with `respuesta`
// (nothing when `calla`, holding the line open until the client gives up).
class ServidorPrueba {
public:
    ServidorPrueba(std::string respuesta, bool calla = false) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, 1);
        socklen_t largo = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &largo);
        puerto = ntohs(a.sin_port);
        hilo = std::thread([this, respuesta, calla] {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 10000) <= 0) return;
            const int c = accept(fd, nullptr, nullptr);
            if (c < 0) return;
            char ch;
            while (recv(c, &ch, 1, 0) == 1) {
                peticion += ch;
                if (ch == '\n') break;
            }
            if (calla) {
                while (recv(c, &ch, 1, 0) == 1) {
                }
            } else {
                send(c, respuesta.data(), respuesta.size(), MSG_NOSIGNAL);
            }
            close(c);
        });
    }
    ~ServidorPrueba() {
        if (hilo.joinable()) hilo.join();
        close(fd);
    }
    std::string Peticion() {
        if (hilo.joinable()) hilo.join();
        return peticion;
    }
    int puerto = 0;

private:
    int fd = -1;
    std::thread hilo;
    std::string peticion;
};

}  // namespace pruebas
