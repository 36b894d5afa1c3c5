// The viewer's display settings and their registry values.
#include "model/TrazelRizivOZU.h"

#include <charconv>
#include <cstdint>
#include <variant>

#include "model/Parametros.h"
#include "model/Registro.h"

namespace {

// Default colours of the table, for the colours that were never stored.
constexpr std::array<TParColores, NumeroColores> ColoresPorDefecto{{
    {0xFFFFFF, 0},           // 0 background
    {0x00CC00, 0},           // 1 load case 1
    {0x3399FF, 0},           // 2
    {0x800080, 0},           // 3
    {0xFF6633, 0},           // 4
    {0x99FF00, 0},           // 5
    {0xFF6699, 0},           // 6
    {0x33FFCC, 0},           // 7
    {0x6600FF, 0},           // 8
    {0xFF66FF, 0},           // 9 load case 9
    {0x990000, 0x3399FF},    // 10 bars and their texts
    {0x0033FF, 0x009900},    // 11 nodes and their texts
    {0xEDEDEDED, 0},         // 12
    {0x000000, 0},           // 13 hinges
    {0x800000, 0},           // 14 supports
    {0xEDEDEDED, 0},         // 15 beta-angle indicator
    {0xEDEDEDED, 0},         // 16
}};

using T = TTrazelRizivOZU;

// A stored member: integer, boolean as integer 0/1, text, or real as text.
using Miembro = std::variant<int T::*, bool T::*, std::string T::*, float T::*>;

struct ValorGuardado {
    const char* nombre;
    Miembro miembro;
    int porDefecto;  // integers and booleans: the value taken when it is missing
};

// In writing order; the colour pairs are written between HayDatos and these.
constexpr ValorGuardado Valores[] = {
    {"FuenteTexto", &T::FuenteTexto, 0},
    {"FuenteTamano", &T::FuenteTamano, 9},
    {"Escala", &T::Escala, 1},
    {"TamanoNudos", &T::TamanoNudos, 4},
    {"NumeracionNudos", &T::NumeracionNudos, 0},
    {"MostrarTextoSeccionesBarras", &T::MostrarTextoSeccionesBarras, 0},
    {"NumeracionBarras", &T::NumeracionBarras, 0},
    {"DibujoCargas", &T::DibujoCargas, 0},
    {"DibujaCargasNudos", &T::DibujaCargasNudos, 0},
    {"NumeracionCargas", &T::NumeracionCargas, 0},
    {"NumeracionCargasNudos", &T::NumeracionCargasNudos, 0},
    {"FactorCoacciones", &T::FactorCoacciones, 0},
    {"TamanoArticulacionesBarras", &T::TamanoArticulacionesBarras, 0},
    {"TamanoBetaBarras", &T::TamanoBetaBarras, 0},
    {"TipoVisualizacion", &T::TipoVisualizacion, 0},
    {"MostrarGruposBarras", &T::MostrarGruposBarras, 0},
    {"FactorCargas", &T::FactorCargas, 0},
    {"MostrarBetaBarras", &T::MostrarBetaBarras, 0},
};

constexpr char FuentePorDefecto[] = "Arial";

std::string NombreColor(int entrada, int cual)
{
    return "Colores_" + std::to_string(entrada) + "_" + std::to_string(cual);
}

// Reals as "0.00000e+00", always with a point.
std::string TextoFactor(float v)
{
    char texto[32];
    const auto r = std::to_chars(texto, texto + sizeof texto, static_cast<double>(v), std::chars_format::scientific, 5);
    return std::string(texto, r.ptr);
}

// The stored colour, or nothing when it is missing or unreadable.
bool LeeColor(const std::string& nombre, TColor& color)
{
    std::int32_t valor = 0;
    if (LeeEnteroRegistro(ClaveRizivOZU, nombre, valor) != 0) return false;
    color = static_cast<TColor>(valor);
    return true;
}

struct Lector {
    T& ajustes;
    const ValorGuardado& v;
    void operator()(int T::*m) const
    {
        std::int32_t leido = 0;
        ajustes.*m = LeeEnteroRegistro(ClaveRizivOZU, v.nombre, leido) == 0 ? leido : v.porDefecto;
    }
    void operator()(bool T::*m) const
    {
        std::int32_t leido = 0;
        ajustes.*m = LeeEnteroRegistro(ClaveRizivOZU, v.nombre, leido) == 0 ? leido != 0 : v.porDefecto != 0;
    }
    void operator()(std::string T::*m) const
    {
        std::string leido;
        ajustes.*m = LeeValorRegistro(ClaveRizivOZU, v.nombre, leido) == 0 ? leido : FuentePorDefecto;
    }
    void operator()(float T::*m) const
    {
        std::string leido;
        LeeValorRegistro(ClaveRizivOZU, v.nombre, leido);
        ajustes.*m = TextoAReal(leido);  // missing: empty text, 0, repaired below
    }
};

struct Escritor {
    const T& ajustes;
    const ValorGuardado& v;
    void operator()(int T::*m) const { GrabaEnteroRegistro(ClaveRizivOZU, v.nombre, ajustes.*m); }
    void operator()(bool T::*m) const { GrabaEnteroRegistro(ClaveRizivOZU, v.nombre, ajustes.*m ? 1 : 0); }
    void operator()(std::string T::*m) const { GrabaValorRegistro(ClaveRizivOZU, v.nombre, ajustes.*m); }
    void operator()(float T::*m) const { GrabaValorRegistro(ClaveRizivOZU, v.nombre, TextoFactor(ajustes.*m)); }
};

}  // namespace

TTrazelRizivOZU::TTrazelRizivOZU() { Lee(); }

bool TTrazelRizivOZU::Lee()
{
    for (int i = 0; i < NumeroColores; ++i) {
        TParColores& par = Colores[static_cast<size_t>(i)];
        const TParColores& defecto = ColoresPorDefecto[static_cast<size_t>(i)];
        if (!LeeColor(NombreColor(i, 1), par.Color1)) par.Color1 = defecto.Color1;
        if (!LeeColor(NombreColor(i, 2), par.Color2)) par.Color2 = defecto.Color2;
    }
    for (const ValorGuardado& v : Valores) std::visit(Lector{*this, v}, v.miembro);

    if (!(FactorCoacciones > 0)) FactorCoacciones = 1;
    if (!(FactorCargas > 0)) FactorCargas = 1;
    if (TamanoArticulacionesBarras == 0) TamanoArticulacionesBarras = 4;
    if (TamanoNudos == 0) TamanoNudos = 5;
    if (TamanoBetaBarras == 0) TamanoBetaBarras = 10;
    return true;
}

void TTrazelRizivOZU::Graba() const
{
    GrabaEnteroRegistro(ClaveRizivOZU, "HayDatos", 1);
    // Every colour is stored, black (0) included, so that it reads back as set.
    for (int i = 0; i < NumeroColores; ++i) {
        const TParColores& par = Colores[static_cast<size_t>(i)];
        GrabaEnteroRegistro(ClaveRizivOZU, NombreColor(i, 1), static_cast<std::int32_t>(par.Color1));
        GrabaEnteroRegistro(ClaveRizivOZU, NombreColor(i, 2), static_cast<std::int32_t>(par.Color2));
    }
    for (const ValorGuardado& v : Valores) std::visit(Escritor{*this, v}, v.miembro);
}
