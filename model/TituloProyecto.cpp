/*
 * Picks which TITULO supplies a structure file's title, testing the disk on each call and caching
 * nothing.
 */
#include "model/TituloProyecto.h"

#include "model/Configuracion.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Utilidades.h"

std::string CarpetaProyectoCalculo() { return DISPBBB().BaseNombreProyecto() + "20/"; }

std::string TituloProyecto(const std::string& fichero)
{
    // The slash is kept: "a/b" gives "a/", while a bare "b" gives "", making TITULO relative to
    // the working directory.
    const size_t barra = fichero.find_last_of('/');
    const std::string carpeta = barra == std::string::npos ? std::string() : fichero.substr(0, barra + 1);
    if (ExisteFichero(carpeta + "TITULO")) return LeeTituloProyecto(fichero);
    return LeeTituloProyecto(CarpetaProyectoCalculo() + "TITULO");
}
