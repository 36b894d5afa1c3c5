// Section series and their mechanical properties: the engine's reader of the
// section table files (TABLAF/TABLAE of the tables folder, the same files the
// model's tables write) and the properties of a bar's series, compound and
// solid (timber) sections included.
#pragma once

#include "engine/comun/SeccionesPerfil.h"

#include <memory>
#include <string>

namespace motor::IMTE {

// Reads series `serie` into both records. A missing TABLAF leaves the reset
// values; a compound series naming itself or another compound raises ErrorMotor
// "LEE_TABLAF" with the series number; an empty file, a size row shorter than
// its columns or a value outside its column's rule ErrorArranque with the
// file, the line and, for a value, the size, the column and the value.
void LEE_TABLAF(const std::string& carpetaTablas, int serie, CaracteristicasPerfil& cp, DatosSeriePerfil& ds);
// The same from the run's tables folder: a series is read once in the run,
// and again when one of its files changes.
void LEE_TABLAF(const ContextoTrabajo& c, int serie, CaracteristicasPerfil& cp, DatosSeriePerfil& ds);

// While one lives, the files of a series the run has read are looked at once,
// not at every reading: a stage that reads the tables bar after bar (the member
// checks) holds one. Nothing in the engine writes the tables; a table that
// another program saves meanwhile reaches the next stage whole instead of part
// of this one's bars. Nested ones share the first one's look. The look is the
// run's (kept in its memory): another run looks at the files anew.
class TablasFijas {
public:
    explicit TablasFijas(const ContextoTrabajo& c);
    TablasFijas(const TablasFijas&) = delete;
    TablasFijas& operator=(const TablasFijas&) = delete;
    ~TablasFijas();

private:
    std::shared_ptr<MemoriaCalculo> memoria_;
};

// Turns size `i` by 90 degrees (z and y values exchanged).
void GiroPerfil(int i, CaracteristicasPerfil& cp, DatosSeriePerfil& ds);

// Charring loss of depth and width (mm) of a bar for the fire time; both 0 with fire off.
struct PerdidaFuego {
    float canto = 0, ancho = 0;
};
PerdidaFuego PerdidaSeccionFuego(const RegistroBarra& b, const DatosFuego& f);

// Both records of the bar's series; writes the residual width and depth of a
// solid section back into the bar. Failures: ErrorMotor "FORTAPOM" with the bar.
void FORTAPOM(const ContextoTrabajo& c, const DatosFuego& fuego, RegistroBarra& b, CaracteristicasPerfil& cp,
              DatosSeriePerfil& ds);

// The bar's residual width and depth after charring (mm), kept in the bar's work values.
inline float& AnchoResidual(RegistroBarra& b) { return b.TRABAJO166; }
inline float& CantoResidual(RegistroBarra& b) { return b.TRABAJO170; }

}  // namespace motor::IMTE
