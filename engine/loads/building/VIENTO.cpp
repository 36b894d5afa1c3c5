#include "engine/loads/building/VIENTO.h"

#include <cmath>

namespace motor::VIENTO {

namespace {

// Wall rows, zones W, X, Y, Z × situations N, E. Zone X exposed stored 92 and 95
// at 21 and 24 m, below its own 99 at 18 m: it takes the Y normal row there,
// which is at least as high as X exposed everywhere.
constexpr Fila kParedes[4][2] = {
    {{53, 60, 65, 71, 76, 81, 84, 86}, {59, 66, 72, 78, 83, 89, 92, 95}},
    {{60, 67, 73, 79, 84, 90, 93, 96}, {66, 74, 80, 87, 93, 99, 104, 107}},
    {{66, 74, 81, 88, 94, 100, 104, 107}, {73, 82, 89, 96, 103, 110, 114, 117}},
    {{73, 82, 89, 97, 103, 110, 114, 118}, {80, 90, 97, 106, 114, 121, 125, 129}},
};

// Roof groups 2 to 6, levels 1 to 8, pitches 0° to 70°.
constexpr Fila kFaldones[5][8] = {
    {{-21, -10, 0, 10, 21, 31, 41, 41}, {-26, -13, 0, 13, 26, 38, 51, 51}, {-31, -16, 0, 16, 31, 47, 63, 63},
     {-35, -18, 0, 18, 35, 53, 71, 71}, {-39, -20, 0, 20, 39, 59, 79, 79}, {-43, -22, 0, 22, 43, 65, 86, 86},
     {-46, -23, 0, 23, 46, 69, 92, 92}, {-49, -24, 0, 24, 49, 73, 98, 98}},
    {{-10, 0, 10, 21, 31, 41, 52, 52}, {-13, 0, 13, 26, 38, 51, 64, 64}, {-16, 0, 16, 31, 47, 63, 79, 79},
     {-18, 0, 18, 35, 53, 71, 89, 89}, {-20, 0, 20, 39, 59, 79, 99, 99}, {-22, 0, 22, 43, 65, 86, 108, 108},
     {-23, 0, 23, 46, 69, 92, 116, 116}, {-24, 0, 24, 49, 73, 98, 122, 122}},
    {{-41, -31, -21, -10, 0, 10, 21, 21}, {-51, -38, -26, -13, 0, 13, 26, 26}, {-63, -47, -31, -16, 0, 16, 31, 31},
     {-71, -53, -35, -18, 0, 18, 35, 35}, {-79, -59, -39, -20, 0, 20, 39, 39}, {-86, -65, -43, -22, 0, 22, 43, 43},
     {-92, -69, -46, -23, 0, 23, 46, 46}, {-98, -73, -49, -24, 0, 24, 49, 49}},
    {{0, 10, 21, 31, 41, 52, 62, 62}, {0, 13, 26, 38, 51, 64, 77, 77}, {0, 16, 31, 47, 63, 79, 94, 94},
     {0, 18, 35, 53, 71, 89, 106, 106}, {0, 20, 39, 59, 79, 99, 118, 118}, {0, 22, 43, 65, 86, 108, 130, 130},
     {0, 23, 46, 69, 92, 116, 139, 139}, {0, 24, 49, 73, 98, 122, 147, 147}},
    {{-62, -52, -41, -31, -21, -10, 0, 0}, {-77, -64, -51, -38, -26, -13, 0, 0},
     {-94, -79, -63, -47, -31, -16, 0, 0}, {-106, -89, -71, -53, -35, -18, 0, 0},
     {-118, -99, -79, -59, -39, -20, 0, 0}, {-130, -108, -86, -65, -43, -22, 0, 0},
     {-139, -116, -92, -69, -46, -23, 0, 0}, {-147, -122, -98, -73, -49, -24, 0, 0}},
};

// One height case: bounds for N and E (0: never for that situation), levels,
// and top and width for each situation (0 where the levels are equal).
struct Caso {
    float cotaN, cotaE;
    int inferior, superior;
    float topeN, anchoN, topeE, anchoE;
};
constexpr float No = 0;

constexpr Caso kCasosW[] = {
    {3, No, 1, 1, 0, 0, 0, 0},     {9, 6, 1, 2, 9, 6, 6, 6},       {23, 15, 2, 3, 23, 14, 15, 9},
    {57, 28, 3, 4, 57, 34, 28, 13}, {60, 60, 4, 5, 60, 3, 60, 32},
};
constexpr Caso kCasosX[] = {
    {6, 3, 2, 2, 0, 0, 0, 0},       {14, 9, 2, 3, 14, 8, 9, 6},     {24, 16, 3, 4, 24, 10, 16, 7},
    {55, 28, 4, 5, 55, 31, 28, 12}, {60, 53, 5, 6, 60, 5, 53, 25},  {No, 60, 6, 7, 0, 0, 60, 7},
};
constexpr Caso kCasosY[] = {
    {3, No, 2, 2, 0, 0, 0, 0},      {9, 6, 2, 3, 9, 6, 6, 100000}, {15, 9, 3, 4, 15, 6, 9, 3},
    {25, 15, 4, 5, 25, 10, 15, 6},  {50, 24, 5, 6, 50, 25, 24, 9}, {60, 40, 6, 7, 60, 10, 40, 16},
};
constexpr Caso kCasosZ[] = {
    {6, 3, 3, 3, 0, 0, 0, 0},      {9, 7, 3, 4, 9, 3, 7, 4},      {15, 11, 4, 5, 15, 6, 11, 4},
    {24, 15, 5, 6, 24, 9, 15, 4},  {40, 20, 6, 7, 40, 16, 20, 5},
};

struct ListaCasos {
    const Caso* casos;
    int cuantos;
};
std::optional<ListaCasos> CasosDeZona(char zona) {
    switch (zona) {
        case 'W': return ListaCasos{kCasosW, 5};
        case 'X': return ListaCasos{kCasosX, 6};
        case 'Y': return ListaCasos{kCasosY, 6};
        case 'Z': return ListaCasos{kCasosZ, 5};
        default: return std::nullopt;
    }
}

int IndiceZona(char zona) {
    switch (zona) {
        case 'W': return 0;
        case 'X': return 1;
        case 'Y': return 2;
        case 'Z': return 3;
        default: return -1;
    }
}

int IndiceSituacion(char s) { return s == 'N' ? 0 : s == 'E' ? 1 : -1; }

// Row value at pitch α (0..60°), linear between the 10° columns.
float EnPendiente(const Fila& f, float alfa) {
    const int k = static_cast<int>(alfa / 10);
    if (k >= 7) return f[7];
    const float r = alfa - 10.0f * static_cast<float>(k);
    return f[k] + (f[k + 1] - f[k]) * r / 10;
}

}  // namespace

std::optional<Fila> FilaPared(char zona, char situacion) {
    const int z = IndiceZona(zona), s = IndiceSituacion(situacion);
    if (z < 0 || s < 0) return std::nullopt;
    return kParedes[z][s];
}

const Fila& FilaFaldon(GrupoFaldon grupo, int nivel) {
    return kFaldones[static_cast<int>(grupo) - 2][nivel - 1];
}

float InterpolaPresionPared(const Fila& fila, float h) {
    auto T = [&](int j) { return j >= 1 && j <= 8 ? fila[static_cast<size_t>(j - 1)] : 0.0f; };
    const int k = static_cast<int>(h / 3);
    return T(k) + (T(k + 1) - T(k)) * (h - 3.0f * static_cast<float>(k)) / 3;
}

std::optional<CasoAltura> CasosAltura(char zona, char situacion, float H) {
    const auto lista = CasosDeZona(zona);
    const int s = IndiceSituacion(situacion);
    if (!lista || s < 0) return std::nullopt;
    for (int i = 0; i < lista->cuantos; ++i) {
        const Caso& c = lista->casos[i];
        const float cota = s == 0 ? c.cotaN : c.cotaE;
        if (cota == No || H > cota) continue;
        return CasoAltura{c.inferior, c.superior, s == 0 ? c.topeN : c.topeE, s == 0 ? c.anchoN : c.anchoE};
    }
    return std::nullopt;
}

float AlturaMaximaFaldon(char zona, char situacion) {
    const auto lista = CasosDeZona(zona);
    const int s = IndiceSituacion(situacion);
    if (!lista || s < 0) return 0;
    float h = 0;
    for (int i = 0; i < lista->cuantos; ++i) h = std::max(h, s == 0 ? lista->casos[i].cotaN : lista->casos[i].cotaE);
    return h;
}

std::optional<ValoresFaldon> InterpolaFaldon(GrupoFaldon grupo, char zona, char situacion, float H, float alfa) {
    const auto caso = CasosAltura(zona, situacion, H);
    if (!caso) return std::nullopt;
    const Fila& L = FilaFaldon(grupo, caso->inferior);
    const Fila& U = FilaFaldon(grupo, caso->superior);
    const float a = std::min(std::max(alfa, 0.0f), 60.0f);
    auto enAltura = [&](float l, float u) {
        if (caso->inferior == caso->superior) return u;
        return u - (u - l) * (caso->tope - H) / caso->ancho;
    };
    return ValoresFaldon{enAltura(EnPendiente(L, a), EnPendiente(U, a)), enAltura(L[0], U[0])};
}

std::optional<GruposHuecos> GruposDeHuecos(char huecos) {
    switch (huecos) {
        case 'S': return GruposHuecos{GrupoFaldon::SinHuecos, std::nullopt};
        case 'P': return GruposHuecos{GrupoFaldon::PocosA, GrupoFaldon::PocosB};
        case 'M': return GruposHuecos{GrupoFaldon::MuchosA, GrupoFaldon::MuchosB};
        default: return std::nullopt;
    }
}

}  // namespace motor::VIENTO
