// Lignova, the calculation engine: a program without a main window, started
// by the main program with command-line switches. Its entry point gathers the
// stages of every engine library into the table the dispatcher looks names up in.
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/stability/Estabilidad.h"
#include "engine/analysis/spatial/AnalisisEspacial.h"
#include "engine/checks/ea95/COMPSECW.h"
#include "engine/checks/eurocode/COMPSECW2.h"
#include "engine/checks/spatial/COSMETW.h"
#include "engine/checks/timber/Singumad1.h"
#include "engine/foundations/PLACMET1.h"
#include "engine/foundations/ZAPAMETW.h"
#include "engine/listings/EtapasListados.h"
#include "engine/listings/EtapasMediciones.h"
#include "engine/listings/EtapasListadosEspaciales.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/loads/building/CargasNorma.h"
#include "engine/loads/purlins/IMPRCOW.h"
#include "engine/loads/runways/VIGCAWIN.h"
#include "engine/shell/Arranque.h"
#include "engine/shell/Despachador.h"
#include "engine/shell/MemoriaMotor.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> argumentos(argv + (argc > 0 ? 1 : 0), argv + argc);
    // The help and the version need no stage: answered before any is registered.
    if (const auto estado = motor::Principal::OpcionInformativa(argumentos)) return *estado;
    motor::MemoriaMotor::RetieneMemoriaLiberada();
    motor::ServiciosMotor servicios;
    motor::RegistraEtapasListados(servicios.etapas);
    motor::RegistraEtapasMediciones(servicios.etapas);
    motor::RegistraPlanos(servicios);
    motor::CargasNorma::RegistraCargasNorma(servicios);
    motor::RegistraEtapasListadosEspaciales(servicios.etapas);
    motor::RegistraEtapasAnalisisPlano(servicios.etapas);
    motor::RegistraEtapasAnalisisEspacial(servicios.etapas);
    motor::RegistraEtapasCombinacionEspacial(servicios.etapasCombinacion);
    motor::RegistraEtapasComprobacion(servicios.etapas);
    motor::RegistraEtapasPlacas(servicios.etapas);
    motor::RegistraEtapasZapatas(servicios.etapas);
    motor::RegistraEtapasCorreas(servicios.etapas);
    motor::RegistraEtapasVigaCarril(servicios.etapas);
    motor::RegistraEtapasEstabilidad(servicios.etapas);
    motor::RegistraEtapasComprobacionCTE(servicios.etapas);
    motor::RegistraEtapasComprobacionEspacial(servicios.etapas);
    motor::RegistraEtapasMadera(servicios.etapas);
    motor::RegistraComprobacionDatos(servicios);
    servicios.cierraListados = [] {
        IMPRESWI::CierraRTF();
        IMPRESWI::CierraImpresora();
    };
    return motor::Principal::Main(argumentos, &servicios);
}
