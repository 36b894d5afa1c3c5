// The calculation and the data check of a frame as the engine's roads run
// them: the chain of stages through the dispatcher, with the library's
// progress window and boxes, and the check alone for "/valida".
#pragma once

#include "engine/shell/Arranque.h"
#include "engine/shell/Despachador.h"

namespace motor {

// The dispatcher's effects in the engine: the library's progress window and
// boxes; the listings are closed and the model exported through the services.
class PresentacionMotor : public PresentacionDespacho {
public:
    PresentacionMotor(ContextoTrabajo& c, EstadoCalculo& e, const ServiciosMotor& s, int16_t proyecto)
        : c_(c), e_(e), s_(s), proyecto_(proyecto) {}
    void AbreProgreso() override;
    void OcultaProgreso() override;
    void Progreso(int16_t porcentaje, const std::string& titulo) override;
    void Aviso(const std::string& texto, bool error) override;
    void EtapaNoDisponible(const std::string& nombre) override;
    void CierraListados() override;
    void ExportaModelo(ContextoTrabajo& c) override;
    // The two passes of a plane second-order run share one progress line:
    // the first-order pass takes its first half (a stage this build lacks
    // ends it quietly, the real mode's chain reports it), the real mode the
    // second, so that the overall percentage never goes back.
    enum class Pasada { Unica, Primera, Segunda };
    void FijaPasada(Pasada p) { pasada_ = p; }

private:
    ContextoTrabajo& c_;
    EstadoCalculo& e_;
    const ServiciosMotor& s_;
    int16_t proyecto_;
    Pasada pasada_ = Pasada::Unica;
};

namespace MENU1 {

// The check's environment in the engine: the data-error box and the progress line.
TRADPORW::EntornoComprobacion EntornoMotor(const ServiciosMotor& s, ContextoTrabajo& c, EstadoCalculo& e);

// The chain of the frame imported into `portico` of `proyecto` (a spatial frame
// in second order through its own dispatcher). Returns the exit status.
int CalculaPortico(RunMotor& r, int16_t proyecto, int16_t portico);

// True while the real mode's pass of a plane frame in second order runs: its
// listing goes on after the first-order pass's in the same files, so a
// listing stage that would start the files anew adds to them instead.
bool ListadoSigueAlDePrimerOrden();

// The graphic input chain ("GRAFPORM" to "MODPORM2") reads the drawing left
// as ESTRU.DAT in the work folder into `portico`; then the frame's calculation.
int EntradaGraficaPortico(RunMotor& r, int16_t proyecto, int16_t portico);

// The data check alone: its findings stay in the error file; a clean model
// says "No se encontraron errores". Returns the exit status.
int ValidaPortico(RunMotor& r, int16_t proyecto, int16_t portico);
// The same data check without the box of a clean result: the findings said, and the exit status.
// `paraCargasNorma`: the check the code loads run before writing: without the
// purlins' data and the combinations, which the code loads make themselves.
int CompruebaDatosPortico(RunMotor& r, int16_t proyecto, int16_t portico, bool paraCargasNorma = false);

}  // namespace MENU1
}  // namespace motor
