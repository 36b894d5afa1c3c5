#include "engine/comun/MENU1.h"

#include "engine/trabajo/TextoTrabajo.h"

#include <array>
#include <cmath>
#include <utility>

namespace motor::MENU1 {

namespace {
// DOS letter → Windows letter.
constexpr std::array<std::pair<unsigned char, unsigned char>, 10> kAcentosDOS{{
    {130, 0xE9 /* é */}, {160, 0xE1 /* á */}, {161, 0xED /* í */}, {162, 0xF3 /* ó */}, {163, 0xFA /* ú */},
    {164, 0xF1 /* ñ */}, {165, 0xD1 /* Ñ */}, {167, 0xBA /* º */}, {0xFD /* ý */, 0xB2 /* ² */},
    {191, 0xAC /* ¬ */},
}};
}  // namespace

void ConvierteAcentosDOS(std::string& t) {
    // Every byte to its Windows letter in one look-up: listings pass millions of bytes through here.
    static constexpr std::array<unsigned char, 256> kTabla = [] {
        std::array<unsigned char, 256> r{};
        for (size_t i = 0; i < r.size(); ++i) r[i] = static_cast<unsigned char>(i);
        for (auto [dos, win] : kAcentosDOS) r[dos] = win;
        return r;
    }();
    for (char& c : t) c = static_cast<char>(kTabla[static_cast<unsigned char>(c)]);
}

int DaLineasPorPagina(const ContextoTrabajo& c) { return c.listadosSinCabecera ? 20000 : 60; }

std::string DaCarpetaProyecto(const ContextoTrabajo& c, int16_t proyecto) {
    return c.baseProyectos + std::to_string(proyecto) + "/";
}

float DaDistanciaDosPuntos(PuntoPlano a, PuntoPlano b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

}  // namespace motor::MENU1
