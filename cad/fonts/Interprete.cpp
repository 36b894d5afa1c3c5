#include "cad/fonts/Interprete.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace fuentes {

namespace {

AvisoSonoro aviso_ = nullptr;

constexpr double PI = 3.141592653;

// Direction d of a vector byte: angle in degrees and length factor.
struct Direccion {
    float angulo;
    float factor;
};
constexpr std::array<Direccion, 16> DIRECCIONES{{
    {0, 1.0f}, {27, 1.12232f}, {45, 1.4142135f}, {63, 1.12232f},
    {90, 1.0f}, {117, 1.12232f}, {135, 1.4142135f}, {153, 1.12232f},
    {180, 1.0f}, {207, 1.12232f}, {225, 1.4142135f}, {243, 1.12232f},
    {270, 1.0f}, {297, 1.12232f}, {315, 1.4142135f}, {333, 1.12232f},
}};

// The rotation of a point about a centre by an angle in degrees.
PuntoPlano GiraPunto(const PuntoPlano& p, const PuntoPlano& centro, double grados) {
    const double a = grados * PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double dx = p.x - centro.x, dy = p.y - centro.y;
    return {centro.x + dx * c - dy * s, centro.y + dx * s + dy * c};
}

class Recorrido {
public:
    Recorrido(const TIPO_LETRA& tabla, const DatosTexto& texto, PuntoPlano& pluma, int codigo,
              std::vector<Trazo>& trazos, const DibujaTrazo& dibuja, bool dibujar)
        : ranura_(tabla.Ranura(codigo)), texto_(texto), pluma_(pluma), trazos_(trazos), dibuja_(dibuja),
          dibujar_(dibujar) {
        divisor_ = texto.indiceEstilo == 0 ? 6.0f : 21.0f;
        pila_[1] = pluma;
    }

    void Recorre() {
        while (Leido(posicion_) != 0) {
            Ejecuta();
            if (!std::isfinite(escala_)) return;  // nothing sensible can be drawn any more
            ++posicion_;
        }
    }

private:
    // Byte k of the slot; a slot without its end byte ends at byte 2499.
    std::uint8_t Leido(int k) const { return k >= 1 && k <= MAXIMO_BYTES_GLIFO ? ranura_[k] : 0; }
    int Siguiente() { return Leido(++posicion_); }
    int SiguienteConSigno() { return static_cast<std::int8_t>(Leido(++posicion_)); }

    PuntoPlano& Actual() { return pila_[nivel_]; }

    // Moves the current position by dx, dy shape units: the width factor applies along the base line only.
    void Desplaza(double dx, double dy) {
        const double unidad = static_cast<double>(texto_.altura) * escala_ / divisor_;
        Actual().x += dx * unidad * texto_.factorAncho;
        Actual().y += dy * unidad;
    }

    // After every vector and command: a move with the pen down becomes a stroke.
    void TerminaPaso() {
        const PuntoPlano& actual = Actual();
        const bool movida = std::hypot(actual.x - pluma_.x, actual.y - pluma_.y) > 0.0;
        if (movida && plumaAbajo_) {
            Trazo t{pluma_, actual};
            if (texto_.angulo != 0.0f) {
                t.inicio = GiraPunto(t.inicio, texto_.insercion, texto_.angulo);
                t.fin = GiraPunto(t.fin, texto_.insercion, texto_.angulo);
            }
            trazos_.push_back(t);
            if (dibujar_ && dibuja_) dibuja_(t);
        }
        pluma_ = actual;
    }

    void Ejecuta() {
        const int byte = Leido(posicion_);
        const int longitud = byte >> 4;
        if (longitud != 0) {
            const Direccion& d = DIRECCIONES[byte & 0x0F];
            const double distancia = longitud * static_cast<double>(d.factor);
            const double a = d.angulo * PI / 180.0;
            Desplaza(distancia * std::cos(a), distancia * std::sin(a));
            TerminaPaso();
            return;
        }
        switch (byte) {
        case 1: plumaAbajo_ = true; break;
        case 2: plumaAbajo_ = false; break;
        case 3: {
            const int v = SiguienteConSigno();
            if (v != 0) escala_ /= static_cast<float>(v);
            break;
        }
        case 4: escala_ *= static_cast<float>(SiguienteConSigno()); break;
        case 5:
            // Deeper than the stack holds: the push is ignored.
            if (nivel_ < NIVELES_PILA) {
                ++nivel_;
                pila_[nivel_] = pila_[nivel_ - 1];
            }
            break;
        case 6:
            if (nivel_ > 1) --nivel_;
            break;
        case 7:
            // Subshapes are not drawn; the byte after the code is read as a command.
            if (aviso_) aviso_();
            break;
        case 8: {
            const int dx = SiguienteConSigno();
            const int dy = SiguienteConSigno();
            Desplaza(dx, dy);
            break;
        }
        case 9:
            for (;;) {
                const int dx = SiguienteConSigno();
                const int dy = SiguienteConSigno();
                if (dx == 0 && dy == 0) break;
                Desplaza(dx, dy);
                TerminaPaso();
            }
            break;
        case 10:
            // Octant arcs are read and not drawn.
            posicion_ += 2;
            break;
        case 11:
            posicion_ += 5;
            break;
        case 12: {
            const int dx = SiguienteConSigno();
            const int dy = SiguienteConSigno();
            Siguiente();  // the bulge: the arc is drawn as its chord
            Desplaza(dx, dy);
            break;
        }
        case 13:
            for (;;) {
                const int dx = SiguienteConSigno();
                const int dy = SiguienteConSigno();
                Siguiente();
                if (dx == 0 && dy == 0) break;
                Desplaza(dx, dy);
                TerminaPaso();
            }
            break;
        case 14:
            // Vertical text only: skip the next command (three bytes for a displacement).
            if (Siguiente() == 8) posicion_ += 2;
            break;
        case 15: posicion_ += 1; break;
        default: break;
        }
        TerminaPaso();
    }

    const std::uint8_t* ranura_;
    const DatosTexto& texto_;
    PuntoPlano& pluma_;
    std::vector<Trazo>& trazos_;
    const DibujaTrazo& dibuja_;
    bool dibujar_;

    float divisor_ = 21.0f;
    float escala_ = 1.0f;
    bool plumaAbajo_ = false;
    std::array<PuntoPlano, NIVELES_PILA + 1> pila_{};
    int nivel_ = 1;
    int posicion_ = 1;
};

}  // namespace

void PonAvisoSonoro(AvisoSonoro aviso) { aviso_ = aviso; }

void DIBUJA_LETRA(const TIPO_LETRA& tabla, const DatosTexto& texto, PuntoPlano& pluma, int codigo,
                  std::vector<Trazo>& trazos, const DibujaTrazo& dibuja, int dibujar) {
    trazos.clear();
    if (codigo < PRIMER_CODIGO_DIBUJADO || codigo > ULTIMO_CODIGO_DIBUJADO) return;
    Recorrido(tabla, texto, pluma, codigo, trazos, dibuja, dibujar == 1).Recorre();
}

}  // namespace fuentes
