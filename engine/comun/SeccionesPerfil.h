// The properties of a section series as the stages use them: one record of
// per-size properties (CaracteristicasPerfil) and one of the series header and
// plate dimensions (DatosSeriePerfil), both for every size 0 to 30 at once.
// The member checks build them from the table files (IMTE.FORTAPOM); the shell's
// data checks receive that builder from the program's entry point, so that the
// shell does not depend on the member checks.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <array>
#include <cstdint>
#include <string>

namespace motor {

inline constexpr int kTamanosSerie = 31;
// The solid rectangle and the compound arrangements fill sizes 0 to 24 only.
inline constexpr int kTamanosCalculados = 25;

template <class T> using PorTamano = std::array<T, kTamanosSerie>;

struct CaracteristicasPerfil {
    PorTamano<std::string> Denominacion;
    PorTamano<float> Area{}, InerciaZ{}, ModuloZ{}, InerciaY{}, ModuloY{};  // cm², cm⁴, cm³
    PorTamano<float> Ancho{}, Canto{}, EspesorAlmaTabla{};                  // mm
    PorTamano<float> RadioGiroMinimo{};                                      // cm
    PorTamano<float> InerciaTorsion{};                                       // cm⁴
    int32_t NumeroTamanos = 0;
};

// Section kinds of the extra table's first line.
enum class TipoSeccionSerie : int16_t {
    SinTablaExtra = -1, DobleTLaminada = 1, DobleTSoldada = 2, HuecaLaminada = 3, HuecaConformada = 4,
    CajonSoldada = 5, SeccionU = 6, Angulo = 7, Circular = 8, RectangularMaciza = 9, SeccionT = 10,
    CajonDobleU = 11, Otras = 99,
};

struct DatosSeriePerfil {
    int16_t TipoSeccion = -1;
    int16_t Compuesta = 0;  // -1 a compound arrangement of SerieBase
    int16_t SerieBase = 0;
    int16_t Orientacion = 0;  // 0 or 90
    int16_t NumeroPerfiles = 1;
    std::string Disposicion = " ";  // "A", "E" or "S"
    float ValorCabecera4 = 0, ValorCabecera5 = 0;
    std::string Descripcion;
    std::string PosicionPresillas;  // "X", "Y" or "C"
    int16_t Grupo = 0;

    PorTamano<float> CantoTotal{}, AnchoAla{}, EspesorAla{}, AlturaLibreAlma{}, EspesorAlma{}, RadioAcuerdo{};  // mm
    PorTamano<float> ModuloPlasticoZ{}, ModuloPlasticoY{};  // cm³
    PorTamano<int16_t> ClaseCompresion{}, ClaseFlexionZ{}, ClaseFlexionY{};
    PorTamano<float> AnchoAlaInferior{}, EspesorAlaInferior{};  // mm
    PorTamano<float> ModuloAlabeo{};                            // cm⁶
    PorTamano<float> PosicionEjeY{};                            // cm
    PorTamano<float> InerciaTorsionSerie{};                     // cm⁴
    PorTamano<float> DatoSeccion15{}, DatoSeccion17{}, DatoSeccion18{};
};

// Double-T series (rolled or welded): the only ones with lateral buckling.
namespace IMTE {
// Path of a section table file: folder + "TABLAF"/"TABLAE" + number, "." before a number of more than two digits.
inline std::string NombreTabla(const std::string& carpetaTablas, bool extra, int serie) {
    std::string numero = std::to_string(serie);
    if (numero.size() > 2) numero = "." + numero;
    return carpetaTablas + (extra ? "TABLAE" : "TABLAF") + numero;
}
}  // namespace IMTE

inline bool EsSeccionDobleT(int16_t tipoSeccion) { return tipoSeccion == 1 || tipoSeccion == 2; }

// The fire data of the general data that the solid sections need.
struct DatosFuego {
    int16_t FUEGO = 0;          // non-zero: fire check on
    int16_t DURACIONFUEGO = 0;  // minutes
    int16_t BETA0FUEGO = 0;     // charring rate, tenths of a mm per minute
};

// IMTE.FORTAPOM: both records of the bar's series; the bar's residual width
// and depth are written back. Failures raise ErrorMotor ("FORTAPOM").
using ConstructorSeries = void (*)(const ContextoTrabajo& c, const DatosFuego& fuego, RegistroBarra& barra,
                                   CaracteristicasPerfil& cp, DatosSeriePerfil& ds);

}  // namespace motor
