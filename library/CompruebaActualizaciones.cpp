// The online version check: one line "VERSION;" plus the local address to the
// update server over TCP, one line back whose leading number is the current
// revision and whose text after the first ";" is a note. The reply is only
// read as text: nothing the server sends is run. Every wait is bounded, so a
// silent or unreachable server ends in the failure message, never in a hang.
#include "library/FerriscaDLL8.h"
#include "library/BufferTexto.h"

#include "model/Registro.h"
#include "platform/base/ConexionTcp.h"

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

// Sends the request followed directly by the local address and replaces it by the reply; 0 done, 1 failed.
int ConsultaServidor(std::string& texto) {
    const Servidor s = LeeServidor();
    if (s.direccion.empty()) {
        texto = kSinServidor;
        return 1;
    }
    const std::string pregunta = texto;
    const bool hecho = plataforma::PreguntaTcp(
        s.direccion, s.puerto, std::chrono::seconds(s.espera),
        [&](const std::string& local) { return pregunta + local + "\r\n"; }, kLargoMaximoRespuesta, texto);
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
