#include "engine/listings/GRAFPORW.h"

#include "engine/shell/EXPORTA.h"
#include "engine/shell/ErrorMotor.h"
#include "engine/shell/DisposicionCarpetas.h"
#include "engine/shell/FERRISWIN.h"
#include "engine/shell/InformeErrores.h"
#include "engine/shell/VentanasMotor.h"

#include <cmath>
#include <filesystem>

namespace motor::GRAFPORW {

namespace fs = std::filesystem;

void GRAFPORM(ContextoTrabajo& c, std::string& siguiente) {
    try {
        FERRISWIN::LEEDISPBBB(c);
        const int16_t proyecto = FERRISWIN::Disposicion().NUMPRO, portico = FERRISWIN::Disposicion().NUMPOR;
        FERRISWIN::MuestraTituloProgreso(c, 0, "PROGRAMA DE ENTRADA GRAFICA");
        const fs::path datos = fs::path(c.carpetaTrabajo) / "ESTRU.DAT";
        std::error_code ec;
        if (!fs::is_regular_file(datos, ec)) {
            MENU1::MuestraAviso("No existe el fichero de datos gráficos generados por AutoCAD");
        } else {
            // The same readers and work-file writers as the import of a structure
            // file, for the sections a drawing gives: general data, nodes with
            // their restraints, bars, node loads and bar loads.
            EXPORTA::Selectores s{};
            for (int k : {0, 1, 2, 3, 4}) s[static_cast<size_t>(k)] = true;
            EXPORTA::ImportaKSE(c, proyecto, portico, datos.string(), s, false);
        }
    } catch (ErrorMotor& x) {
        if (x.modulo.empty()) x.modulo = "GRAFPORM";
        throw;
    }
    siguiente = "MODPORM2";
}

double DaAnguloRecta(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    double a = 90;
    if (std::fabs(dx) >= 1e-10) {
        a = std::atan(std::fabs(dy) / std::fabs(dx)) * 180 / 3.141592654;
        // A line running to −x on the level points at 180, not 0.
        if (dy >= 0 && dx < 0) a = 180 - a;
        else if (dy < 0 && dx < 0) a = a + 180;
        else if (dx > 0 && dy < 0) a = -a;
    }
    while (a >= 360) a -= 360;
    return a;
}

double NormalizaAngulo(double a) {
    while (a < 0) a += 360;
    return a;
}

}  // namespace motor::GRAFPORW
