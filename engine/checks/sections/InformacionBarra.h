// Services that the member-check stages share: the batten check of built-up
// bars, the heading of the check listing and the per-bar information file
// INFOBAR with its fixed-width record.
#pragma once

#include "engine/shell/CatalogoTrabajo.h"

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace motor {

class FicheroEnBloques;

// The per-bar check information, 16520 bytes: fixed-width texts padded with
// blanks (cut when longer), in file order.
struct InfoBarra {
    std::string LineaCabecera;                        // 150
    std::string LineaComprobacionSecciones;           // 130
    std::string LineaComprobacionOrigen;              // 130
    std::string LineaComprobacionExtremo;             // 130
    std::string LineaSituacionSecciones;              // 100
    std::string LineaSituacionOrigen;                 // 100
    std::string LineaSituacionExtremo;                // 100
    std::string LineaEsbelteces;                      // 130
    std::string LineaPlacas;                          // 130
    std::string LineaPresillas;                       // 130
    std::string LineaPresillas2;                      // 130
    std::array<std::string, 51> LineasFlechasNudos;   // 190 each
    std::string LineaFlecha1, LineaFlecha2;           // 130 each
    float Aprovechamiento = 0;
    float EsbeltezMaxima = 0;
    int16_t NumeroLineasFlechasNudos = 0;
    std::string LineaAprovechamiento;                 // 130
    std::string LineaCortanteMaximo;                  // 130
    std::array<std::string, 3> LineasMadera;          // 130 each
    std::array<std::string, 30> LineasLibres;         // 130 each, not used
    std::array<std::string, 5> LineasFinales;         // 130 each; the last two: combined steel checks
};

inline constexpr size_t kLargoLinea = 130;
inline constexpr size_t kLargoLineaNudo = 190;

// Names of the numbered fields, made once: a record is read and written per
// bar, and a name built per field cost more than the field itself.
inline constexpr auto kNombresLineaMadera = Numerados<3>("LineaMadera", 1);
inline constexpr auto kNombresLineaLibre = Numerados<30>("LineaLibre", 1);
inline constexpr auto kNombresLineaFinal = Numerados<5>("LineaFinal", 1);
// Longer than a compile-time name holds: made at the first record.
inline const std::array<std::string, 51>& NombresLineasFlechasNudos() {
    static const std::array<std::string, 51> t = [] {
        std::array<std::string, 51> n;
        for (int i = 0; i < 51; ++i) n[i] = Nombre("LineasFlechasNudos", i);
        return n;
    }();
    return t;
}

template <class V, class R> requires EsRegistro<R, InfoBarra> constexpr void Recorre(V& v, R& r) {
    v.Texto("LineaCabecera", r.LineaCabecera, 150);
    v.Texto("LineaComprobacionSecciones", r.LineaComprobacionSecciones, kLargoLinea);
    v.Texto("LineaComprobacionOrigen", r.LineaComprobacionOrigen, kLargoLinea);
    v.Texto("LineaComprobacionExtremo", r.LineaComprobacionExtremo, kLargoLinea);
    v.Texto("LineaSituacionSecciones", r.LineaSituacionSecciones, 100);
    v.Texto("LineaSituacionOrigen", r.LineaSituacionOrigen, 100);
    v.Texto("LineaSituacionExtremo", r.LineaSituacionExtremo, 100);
    v.Texto("LineaEsbelteces", r.LineaEsbelteces, kLargoLinea);
    v.Texto("LineaPlacas", r.LineaPlacas, kLargoLinea);
    v.Texto("LineaPresillas", r.LineaPresillas, kLargoLinea);
    v.Texto("LineaPresillas2", r.LineaPresillas2, kLargoLinea);
    for (int i = 0; i < 51; ++i) {
        if (std::is_constant_evaluated()) v.Texto(Nombre("LineasFlechasNudos", i), r.LineasFlechasNudos[i], kLargoLineaNudo);
        else v.Texto(NombresLineasFlechasNudos()[i], r.LineasFlechasNudos[i], kLargoLineaNudo);
    }
    v.Texto("LineaFlecha1", r.LineaFlecha1, kLargoLinea);
    v.Texto("LineaFlecha2", r.LineaFlecha2, kLargoLinea);
    v("Aprovechamiento", r.Aprovechamiento);
    v("EsbeltezMaxima", r.EsbeltezMaxima);
    v("NumeroLineasFlechasNudos", r.NumeroLineasFlechasNudos);
    v.Texto("LineaAprovechamiento", r.LineaAprovechamiento, kLargoLinea);
    v.Texto("LineaCortanteMaximo", r.LineaCortanteMaximo, kLargoLinea);
    for (int i = 0; i < 3; ++i) v.Texto(kNombresLineaMadera[i], r.LineasMadera[i], kLargoLinea);
    for (int i = 0; i < 30; ++i) v.Texto(kNombresLineaLibre[i], r.LineasLibres[i], kLargoLinea);
    for (int i = 0; i < 5; ++i) v.Texto(kNombresLineaFinal[i], r.LineasFinales[i], kLargoLinea);
}
#if !defined(__clang__)  // see RegistrosTrabajo.h: the gcc build pins the size
static_assert(LargoBinario<InfoBarra>() == kLargoInfoBarra);
#endif

// What the batten check takes from the bar's section series (size TAMANO).
struct SeccionPresillas {
    float RadioGiroMinimo = 0;   // i1, cm
    float Area = 0;              // cm²
    float PosicionEjeY = 0;      // e, cm
    float Ancho = 0, AnchoAla = 0, Canto = 0;  // mm
    char PosicionPresillas = ' ';  // 'X', 'Y', 'E', 'A', 'S'
};

// What the batten check gives back.
struct ResultadoPresillas {
    bool calculada = false;  // false: the bar was skipped (see `aviso`)
    float h0 = 0;            // distance between chord centroids, cm
    float a0 = 0;            // largest batten spacing, cm
    int n = 0;               // number of intervals
    float s = 0;             // batten spacing, cm
    float lb = 0;            // batten length, cm
    std::array<int16_t, 3> dimensiones{};  // length, height, thickness, mm
    std::array<std::string, 3> textos;
    std::string aviso;       // why the check was skipped
};

// Unit factors and captions of the listing: force kF·value/1000, stress kS·value.
struct UnidadesListado {
    float kF = 1, kS = 1;
    std::string uF = "t", uS = "kp/cm2";
};

namespace COMPSEC2 {

// The batten check of a built-up bar. `menorAxil` is the least axial force of
// all stations and combinations (t); `cortantes` and `axiles` the end values
// (station 0 and 20) of each combination. Updates SEPPRES of the record.
ResultadoPresillas CalculoPresillas(int16_t barra, RegistroBarra& b, const SeccionPresillas& s, float menorAxil,
                                    const std::vector<std::array<float, 2>>& cortantes,
                                    const std::vector<std::array<float, 2>>& axiles, float fy,
                                    const UnidadesListado& u);

// The record of bar n in INFOBAR (work folder) at 16520·(n + 1), counted from 1.
void Grabainfobarra(const ContextoTrabajo& c, int16_t barra, const InfoBarra& r);
void LeeInfoBarra(const ContextoTrabajo& c, int16_t barra, InfoBarra& r);

// The same keeping the record's bytes as read in `leido`: a check rewrites a
// few lines of a record of 16520 bytes, and only the fields whose bytes
// differ are encoded again. An empty `leido` (no record was read) writes the
// whole record; either way `leido` ends as the bytes written.
void LeeInfoBarra(const ContextoTrabajo& c, int16_t barra, InfoBarra& r, std::string& leido);
void Grabainfobarra(const ContextoTrabajo& c, int16_t barra, const InfoBarra& r, std::string& leido);
// The same through the stage's INFOBAR held in blocks, reached without looking it up by name.
void LeeInfoBarra(FicheroEnBloques& f, int16_t barra, InfoBarra& r, std::string& leido);
void Grabainfobarra(FicheroEnBloques& f, int16_t barra, const InfoBarra& r, std::string& leido);
// The same for the steel checks of a plane frame: only the fields they read
// and write are decoded and written (see InformacionBarra.cpp); the free-node
// lines read are none, those written the first NumeroLineasFlechasNudos. The
// bytes of every other field stay as read.
void LeeInfoBarraAcero(FicheroEnBloques& f, int16_t barra, InfoBarra& r, std::string& leido);
void GrabainfobarraAcero(FicheroEnBloques& f, int16_t barra, const InfoBarra& r, std::string& leido);
// `leido` with the fields of `r` whose bytes differ written over them (the length of a record).
void ActualizaBytesInfoBarra(const InfoBarra& r, std::string& leido);

}  // namespace COMPSEC2
}  // namespace motor
