// The stage dispatcher: runs the data check of a frame and then its chain of
// stages by name, each stage leaving the name of the next, until "MENU" (or
// "RODPORM" in plane chains); and the second-order chain of spatial frames,
// which first iterates the analysis per combination until the node
// displacements settle.
#pragma once

#include "engine/shell/Etapas.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/comun/SeccionesPerfil.h"
#include "engine/comun/TRADPORW.h"
#include "engine/comun/TRAMETW.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace motor {

// With LIGNOVA_TIEMPOS set, the wall and processor time of each round of the
// chain, and of the steps of a run around it (the import, the writing out of
// the work files, the export and the delivery), go to standard error
// ("tiempo NAME wall cpu", seconds), for measuring a whole run step by step
// (a step that waits on the disk shows wall >> cpu).
class CronometroEtapa {
public:
    explicit CronometroEtapa(const std::string& nombre)
        : activo_(std::getenv("LIGNOVA_TIEMPOS") != nullptr), nombre_(nombre), inicio_(std::chrono::steady_clock::now()),
          cpu_(std::clock()) {}
    ~CronometroEtapa() {
        if (!activo_) return;
        const std::chrono::duration<double> t = std::chrono::steady_clock::now() - inicio_;
        const double cpu = static_cast<double>(std::clock() - cpu_) / CLOCKS_PER_SEC;
        std::fprintf(stderr, "tiempo %s %.3f %.3f\n", nombre_.c_str(), t.count(), cpu);
    }
    CronometroEtapa(const CronometroEtapa&) = delete;
    CronometroEtapa& operator=(const CronometroEtapa&) = delete;

private:
    bool activo_;
    std::string nombre_;
    std::chrono::steady_clock::time_point inicio_;
    std::clock_t cpu_;
};

// A data check: leaves the first stage's name and returns 0 (no error) or -1 (errors found).
using ComprobacionDatos = int16_t (*)(ContextoTrabajo& c, const TRADPORW::EntornoComprobacion& en,
                                      std::string& siguiente);
// A stage of the second-order loop that works on one combination (1 to 40).
using EtapaCombinacion = std::string (*)(ContextoTrabajo& c, int16_t combinacion);

// What the program's entry point hands to the engine's roads: every stage the
// built libraries registered, the data checks and the section-property builder.
struct ServiciosMotor {
    TablaEtapas etapas;
    // "VECTMETSEGUNDOORDEN" and "MATRMET" of the second-order loop, by name.
    std::map<std::string, EtapaCombinacion> etapasCombinacion;
    ComprobacionDatos TRADPORM = TRADPORW::TRADPORM;  // plane data check
    ComprobacionDatos TRAMET = TRAMETW::TRAMET;        // spatial data check
    ComprobacionDatos TRAMET2 = TRAMET2W::TRAMET2;     // second spatial check, after a clean TRAMET
    // The purlins' data (the purlins library), checked with the plane frame's
    // data on the roads that calculate or validate it; failures raise ErrorArranque.
    std::function<void(const ContextoTrabajo&)> datosCorreas;
    // The checks' section builder (IMTE.FORTAPOM), fire data and message boxes.
    TRADPORW::EntornoComprobacion comprobacion;
    // Closes the listing output and the RTF listing (the listings library).
    std::function<void()> cierraListados;
    // The roof and foundation plans of "/plantacubierta" and "/plantacimentacion"
    // (the listings library): context and output path; failures raise ErrorMotor.
    std::function<void(ContextoTrabajo&, const std::string&)> planoCubierta, planoCimentacion;
    // The code loads of "/carganorma" (the building loads library) on the frame imported from the user's
    // file: context, that file and the unit system; returns the exit status, failures raise.
    std::function<int(ContextoTrabajo&, const std::string&, int16_t)> cargaNorma;
};

// The dispatcher's outward effects: the progress window, its OK box, the
// listings it closes and the model export of spatial chains. The engine's own
// form speaks to the library; the tests record them.
class PresentacionDespacho {
public:
    virtual ~PresentacionDespacho() = default;
    virtual void AbreProgreso() = 0;
    virtual void OcultaProgreso() = 0;
    virtual void Progreso(int16_t porcentaje, const std::string& titulo) = 0;
    virtual void Aviso(const std::string& texto, bool error) = 0;
    // A known stage that this build lacks ended the chain.
    virtual void EtapaNoDisponible(const std::string& nombre);
    virtual void CierraListados() = 0;
    // EXPORTA.ExportaPorticoKSE of the frame's work files (spatial chains).
    virtual void ExportaModelo(ContextoTrabajo& c) = 0;
};

// How a chain ended.
struct FinCadena {
    SalidaMotor salida = kSalidaCorrecta;
    int16_t comprobacion = 0;  // -1: the data check found errors and no stage ran
    std::string ultima;        // the last stage name in hand
};

namespace CALCULO {

// Data check and stage chain of frame `portico` of the context's project.
// An unknown name ends the chain with "Rutina <name> no existe" (status 1);
// a known stage that this build lacks ends it with a notice (status 3).
// With `primera`, a plane chain starts at that stage without a data check
// ("GRAFPORM", which ends at "MODPORM2").
FinCadena Dispatch(ContextoTrabajo& c, EstadoCalculo& e, const ServiciosMotor& s, PresentacionDespacho& p,
                   std::string_view primera = {});

// The second-order calculation of a spatial frame (frame 19 holds the
// first-order copy, frame 20 the calculated one).
FinCadena DispatchSegundoOrdenEspacial(ContextoTrabajo& c, EstadoCalculo& e, const ServiciosMotor& s,
                                       PresentacionDespacho& p);

// Largest relative growth of a node's translation accepted between two cycles.
// A cycle leaves about 1/αcr of the last growth still to come, so the sway
// stops short of its limit by up to growth/(αcr − 1): 0.5 % keeps it within
// 0.4 % at αcr 2.4 (2 % left it 1.8 % short there).
inline constexpr float kCrecimientoAdmisible = 0.005f;

}  // namespace CALCULO
}  // namespace motor
