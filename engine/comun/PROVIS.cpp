/*
 * Reads and writes the component tables of spatial node loads and support reactions, and supplies
 * the plate and anchor sizes for the design. A table is stored as a flat run of singles: Aplana
 * flattens it for writing and Reparte spreads it again after reading, at the place
 * posicion::Componentes gives for the record. CARNU11 is opened beforehand and passed in by the
 * caller, while FUAPO1 is reached by its path at each call.
 */
#include "engine/comun/PROVIS.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"

#include <filesystem>
#include <string_view>

namespace motor::PROVIS {

using enum FicheroTrabajo;

FicheroAbierto AbreCarnu11(const ContextoTrabajo& c) { return FicheroAbierto(c.Ruta(CARNU11), {"AbreCarnu11"}); }

namespace {
using Plano = std::array<float, kComponentes * kRanurasHipotesis>;
}  // namespace

void LeeCarnu1Doravex(const FicheroAbierto& f, int32_t r, TablaComponentes& t) {
    if (!f.Abierto()) throw ErrorMotor("LeeCarnu1Doravex", CodigoError::FicheroNoAbierto, 0);
    Etiqueta e{"LeeCarnu1", r};
    std::string b = f.Lee(posicion::Componentes(r, 0, 0, e), kLargoComponentes, e);
    binario::Decodifica d(b);
    Plano v;
    for (float& x : v) d("", x);
    Reparte(v, t);
}

void GrabaCarnu1Doravex(const FicheroAbierto& f, int32_t r, const TablaComponentes& t) {
    if (!f.Abierto()) throw ErrorMotor("GrabaCarnu1Doravex", CodigoError::FicheroNoAbierto, 0);
    Etiqueta e{"GrabaCarnu1Doravex", r};
    f.Escribe(posicion::Componentes(r, 0, 0, e), RealesABytes(Aplana(t)), e);
}

void GrabaFuapo1(const ContextoTrabajo& c, int32_t r, const TablaComponentes& t) {
    Etiqueta e{"GrabaFuapo1", r};
    const uint64_t pos = posicion::Componentes(r, 0, 0, e);
    GrabaReales(c.Ruta(FUAPO1), pos, Aplana(t), e);
}

void LeeFuapo1(const ContextoTrabajo& c, int32_t r, TablaComponentes& t, std::string_view prefijo) {
    Etiqueta e{"LeeFuapo1", r};
    // The saved copy is the one CopiaFuapo1 makes, so in a plane run that call must come before a
    // reading with Z.
    FicheroTrabajo f = (prefijo == "Z" && !c.espacial) ? ZFUAPO1 : FUAPO1;
    Plano v;
    LeeReales(c.Ruta(f), posicion::Componentes(r, 0, 0, e), v, e);
    Reparte(v, t);
}

void CopiaFuapo1(const ContextoTrabajo& c) {
    if (const int err = AlmacenTrabajo::Copia(c.Ruta(FUAPO1), c.Ruta(ZFUAPO1)); err != 0)
        throw ErrorMotor("CopiaFuapo1", CodigoDeSistema(err, false));
}

TablasPlacas DaTablasPlacasAnclajes() {
    // Index 0 repeats the smallest size, so the distinct sizes count from 1. Diameters and areas
    // go index by index and must change together.
    constexpr float kEspesoresMm[] = {7, 7, 8, 10, 12, 15, 18, 20, 22, 25, 30, 35, 40};
    constexpr float kDiametrosMm[] = {12, 12, 16, 20, 24, 27, 30, 36, 42, 48, 56, 64, 72, 80, 90, 100};
    TablasPlacas t;
    t.ultimaPlaca = 12;
    t.ultimoAnclaje = 15;
    for (float mm : kEspesoresMm) t.espesores.push_back(mm / 10);
    for (float mm : kDiametrosMm) t.diametros.push_back(mm / 10);
    t.areas = {0.843f, 0.843f, 1.57f, 2.75f, 3.53f, 4.56f, 5.61f, 8.17f, 11.2f, 14.7f, 20.3f, 26.8f, 34.6f, 43.4f,
               55.9f, 69.9f};
    return t;
}

float AsociaAreaResistenteaDiametro(float d, int ultimo, std::span<const float> diametros,
                                    std::span<const float> areas, bool* fuera) {
    // ultimo is the last index used, not a count, so it must exist in both lists.
    if (ultimo < 0 || static_cast<size_t>(ultimo) >= diametros.size() || static_cast<size_t>(ultimo) >= areas.size())
        throw ErrorMotor("AsociaAreaResistenteaDiametro", CodigoError::FueraDeRango, 0, ultimo);
    // Needs the diameters in rising order. For d = 2.2 cm the search stops at index 4, 2.4 cm,
    // with area 3.53; for d = 11 it ends at 16, past index 15, and fuera is set.
    int i = 0;
    while (i <= ultimo && d > diametros[i]) ++i;
    if (fuera) *fuera = i > ultimo;
    // Above the largest diameter there is no entry: the largest area stands, flagged.
    return areas[std::min(i, ultimo)];
}

}  // namespace motor::PROVIS
