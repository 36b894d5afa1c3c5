// The exports of the data forms of a bar and a support: the timber piece, the
// variable depth, the apex zone and the fire exposure of a bar, and the base
// plate and footing of a support. Each opens its form modally on the caller's
// record, which the form writes only when the user confirms it.
#include "library/FerriscaDLL8.h"
#include "library/PantallaFerrisca.h"

#include "model/Barra.h"
#include "model/RegistrosDiseno.h"
#include "tools/formularios/MaderaF.h"
#include "tools/formularios/Vertice.h"
#include "tools/formularios/Zapataf.h"

#include <cstdint>
#include <cstring>

namespace {

// The caller's piece record starts with the three piece codes; the words after
// them are not the form's.
struct RegistroPieza {
    std::int32_t pieza, conector, union_;
};
// The variable-depth record: kind, depth at j, depth at i, edge in tension.
struct RegistroCanto {
    std::int32_t tipo;
    float mayor, menor;
    std::int32_t borde;
};
static_assert(sizeof(RegistroCanto) == 16);

}  // namespace

extern "C" {

int MuestraZapataPantalla(void* zapata) {
    if (!zapata || !ferrisca::PuedeMostrarFormulario("Datos de la Placa de Anclaje y Zapata")) return 0;
    return MuestraDatosZapata(static_cast<TValorPlaca*>(zapata));
}

int MuestraPiezaMadera(void* pieza, float* separacion, float* distancia) {
    if (!pieza || !separacion || !distancia || !ferrisca::PuedeMostrarFormulario("Pieza")) return 0;
    RegistroPieza r;
    std::memcpy(&r, pieza, sizeof r);
    TDatosPieza d{r.pieza, r.conector, r.union_, *separacion, *distancia};
    TfrmPieza f(d);
    if (f.MuestraModal() == plataforma::mrOk) {
        r = {d.Pieza, d.Conector, d.Union};
        std::memcpy(pieza, &r, sizeof r);
        *separacion = d.Separacion;
        *distancia = d.Distancia;
    }
    return 1;
}

int MuestraCantoVariableMadera(void* canto) {
    if (!canto || !ferrisca::PuedeMostrarFormulario("Canto variable")) return 0;
    RegistroCanto r;
    std::memcpy(&r, canto, sizeof r);
    TDatosCanto d{r.tipo, r.mayor, r.menor, r.borde};
    TfrmCanto f(d);
    if (f.MuestraModal() == plataforma::mrOk) {
        r = {d.Tipo, d.CantoMayor, d.CantoMenor, d.Borde};
        std::memcpy(canto, &r, sizeof r);
    }
    return 1;
}

int MuestraVerticeMadera(void* vertice) {
    if (!vertice || !ferrisca::PuedeMostrarFormulario("Zona de v\xE9rtice")) return 0;
    TDatosVertice d;
    std::memcpy(&d, vertice, sizeof d);
    TfrmVertice f(d);
    if (f.MuestraModal() == plataforma::mrOk) std::memcpy(vertice, &d, sizeof d);
    return 1;
}

int MuestraFuegoMadera(int* fuego) {
    if (!fuego || !ferrisca::PuedeMostrarFormulario("Fuego")) return 0;
    TBarra b;
    b.NUMERO = -100;
    b.CARASAFECTADASFUEGO = fuego[0];
    b.DURACIONRECUBRIMIENTOFUEGO = fuego[1];
    TFuegoFormulario f(b);
    if (f.MuestraModal() == plataforma::mrOk) {
        fuego[0] = b.CARASAFECTADASFUEGO;
        fuego[1] = b.DURACIONRECUBRIMIENTOFUEGO;
    }
    return 1;
}

}  // extern "C"
