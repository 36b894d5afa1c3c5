/*
 * Loads and saves the one-line DXF settings by way of TConfiguraDXF, whose LeeLinea and Linea do
 * the parsing and the formatting. The two functions pair the same five factors and seven layer
 * names with the arrays of ConfiguracionPlanos by position, so a change of order in one must be
 * made in the other.
 */
#include "engine/listings/BRISVANW_Configuracion.h"

#include "model/Configuracion.h"

#include "engine/trabajo/ErrorMotor.h"

#include <cerrno>
#include <fstream>

namespace motor::BRISVANW {

ConfiguracionPlanos LeeBrisvanCFG(const ContextoTrabajo& c) {
    ConfiguracionPlanos r;
    std::ifstream i(c.Ruta(FicheroTrabajo::BRISVANCFG), std::ios::binary);
    // A file that cannot be opened is no error: the caller gets the defaults.
    if (!i) return r;
    std::string linea;
    std::getline(i, linea);
    // The stream is binary, so the CR of the CR LF that GrabaBrisvanCFG writes is still on the
    // line.
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    TConfiguraDXF d{TConfiguraDXF::SinFichero{}};
    d.AlturaTexto = r.alturaTexto;
    d.FactorCargas = d.FactorNudos = d.FactorCoacciones = d.FactorArticulaciones = d.FactorDeformaciones = 1;
    for (std::string* capa : {&d.CapaDibujo, &d.CapaRayado, &d.CapaTexto, &d.CapaTextoNudos, &d.CapaTextoBarras,
                              &d.CapaAcotacion, &d.CapaNudos})
        *capa = '0';
    // Parses over the values seeded above, so the seeding has to come first.
    d.LeeLinea(linea);
    r.alturaTexto = d.AlturaTexto;
    r.tamanos = {d.FactorCargas, d.FactorNudos, d.FactorCoacciones, d.FactorArticulaciones, d.FactorDeformaciones};
    r.capas = {d.CapaDibujo, d.CapaRayado, d.CapaTexto, d.CapaTextoNudos, d.CapaTextoBarras, d.CapaAcotacion, d.CapaNudos};
    return r;
}

void GrabaBrisvanCFG(const ContextoTrabajo& c, const ConfiguracionPlanos& cfg) {
    // The model's writer of the line: one form of the file for both.
    TConfiguraDXF d{TConfiguraDXF::SinFichero{}};
    d.AlturaTexto = cfg.alturaTexto;
    float* tamanos[] = {&d.FactorCargas, &d.FactorNudos, &d.FactorCoacciones, &d.FactorArticulaciones,
                        &d.FactorDeformaciones};
    // Position i must mean the same factor as in the list LeeBrisvanCFG builds.
    for (size_t i = 0; i < cfg.tamanos.size(); ++i) *tamanos[i] = cfg.tamanos[i];
    std::string* capas[] = {&d.CapaDibujo,      &d.CapaRayado,    &d.CapaTexto, &d.CapaTextoNudos,
                            &d.CapaTextoBarras, &d.CapaAcotacion, &d.CapaNudos};
    for (size_t i = 0; i < cfg.capas.size(); ++i) *capas[i] = cfg.capas[i];
    std::ofstream o(c.Ruta(FicheroTrabajo::BRISVANCFG), std::ios::binary | std::ios::trunc);
    if (!o) throw ErrorMotor("GrabaBrisvanCFG", CodigoDeSistema(errno, true));
    o << d.Linea() << "\r\n";
    if (!o) throw ErrorMotor("GrabaBrisvanCFG", CodigoError::DiscoLleno);
}

}  // namespace motor::BRISVANW
