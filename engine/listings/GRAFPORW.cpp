#include "engine/listings/GRAFPORW.h"

#include "engine/shell/Arranque.h"
#include "engine/comun/COMMESUP.h"
#include "engine/kse/EXPORTA.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/shell/InformeErrores.h"
#include "engine/shell/VentanasMotor.h"

#include <cmath>
#include <filesystem>

namespace motor::GRAFPORW {

namespace {

namespace fs = std::filesystem;

// The bar classes by the drawing's numbering, which differs from the bar
// record's in the two chords.
constexpr std::string_view kClasesDibujo[] = {"PILAR", "VIGA", "C.ALMA", "C.INF", "C.SUP"};
// The bar record's classes by name (1 to 5).
constexpr std::string_view kClasesBarra[] = {"PILAR", "VIGA", "C.ALMA", "C.SUP", "C.INF"};

}  // namespace

int ClaseDibujo(int16_t clase) {
    if (clase < 1 || clase > 5) return 0;
    const std::string_view nombre = kClasesBarra[clase - 1];
    for (int k = 0; k < 5; ++k)
        if (kClasesDibujo[k] == nombre) return k + 1;
    return 0;
}

void GrabaBARPG(const ContextoTrabajo& c) {
    EscritorTexto w;
    for (int16_t i = 0; i < c.generales.Barras(); ++i) {
        RegistroBarra b;
        COMMESUP::Leebarra(c, i, b);
        w.Entero(i).Entero(b.MENOR).Entero(b.MAYOR).Entero(b.ANULA != 0 ? 1 : 0).Entero(b.GRUPO).Entero(b.TIPO);
        w.FinLinea();
        w.Entero(ClaseDibujo(b.CLASE)).Numero(b.ARTICULACION).Entero(b.SEPPERF).Entero(b.PREFI).Entero(b.PREFD);
        w.FinLinea();
        for (int k = 0; k < 2; ++k) w.Entero(0).Entero(0).Entero(0).Entero(0).Entero(0).FinLinea();
        w.Entero(0).Entero(0).Entero(0).FinLinea();
    }
    std::move(w).Guarda(c.Ruta(FicheroTrabajo::BARPG), {"GrabaBARPG"});
}

void GRAFPORM(ContextoTrabajo& c, std::string& siguiente) {
    try {
        FERRISWIN::LEEDISPBBB(c);
        const int16_t proyecto = FERRISWIN::Disposicion().NUMPRO, portico = FERRISWIN::Disposicion().NUMPOR;
        FERRISWIN::MuestraTituloProgreso(c, 0, "PROGRAMA DE ENTRADA GRAFICA");
        const fs::path datos = fs::path(c.carpetaTrabajo) / FicheroEntradaGrafica();
        std::error_code ec;
        if (!fs::is_regular_file(datos, ec)) {
            MENU1::MuestraAviso("No existe el fichero de datos gráficos generados por AutoCAD");
        } else {
            // The same readers and work-file writers as the import of a structure
            // file, for the sections a drawing gives: general data, nodes with
            // their restraints, bars, node loads and bar loads; and its load
            // cases and combinations, without which no frame is calculated.
            EXPORTA::Selectores s{};
            for (int k : {0, 1, 2, 3, 4, 5}) s[static_cast<size_t>(k)] = true;
            {
                // The drawing is read without the progress window: the status window says to wait.
                MENU1::MuestraMensaje(c, MENU1::kTextoEspera);
                struct Oculta {
                    const ContextoTrabajo& c;
                    ~Oculta() { MENU1::OcultaMensaje(c); }
                } oculta{c};
                EXPORTA::ImportaKSE(c, proyecto, portico, datos.string(), s);
            }
            MENU1::MuestraAvisoImportacion(c);
            // The import leaves the run on the drawn frame with its general data.
            GrabaBARPG(c);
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
