#include "engine/listings/BRISVANW_Configuracion.h"

#include "model/Configuracion.h"

#include <fstream>

namespace motor::BRISVANW {

ConfiguracionPlanos LeeBrisvanCFG(const ContextoTrabajo& c) {
    ConfiguracionPlanos r;
    std::ifstream i(c.carpetaTablas + "BRISVAN.CFG", std::ios::binary);
    if (!i) return r;
    std::string linea;
    std::getline(i, linea);
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    TConfiguraDXF d{TConfiguraDXF::SinFichero{}};
    d.AlturaTexto = r.alturaTexto;
    d.FactorCargas = d.FactorNudos = d.FactorCoacciones = d.FactorArticulaciones = d.FactorDeformaciones = 1;
    for (std::string* capa : {&d.CapaDibujo, &d.CapaRayado, &d.CapaTexto, &d.CapaTextoNudos, &d.CapaTextoBarras,
                              &d.CapaAcotacion, &d.CapaNudos})
        *capa = "0";
    d.LeeLinea(linea);
    r.alturaTexto = d.AlturaTexto;
    r.tamanos = {d.FactorCargas, d.FactorNudos, d.FactorCoacciones, d.FactorArticulaciones, d.FactorDeformaciones};
    r.capas = {d.CapaDibujo, d.CapaRayado, d.CapaTexto, d.CapaTextoNudos, d.CapaTextoBarras, d.CapaAcotacion, d.CapaNudos};
    return r;
}

}  // namespace motor::BRISVANW
