// Page overflow of listing chapters: end a full page, print the chapter's page
// heading and go on with a heading block. Output through IMPRESWI; the project
// lines come from IMPRESWI::Entorno().tituloProyecto.
#pragma once

#include <cstdint>
#include <string>

namespace LISTADOS {

// At the page limit: page break and the chapter's heading (counter 7); always
// the section title and the column heading (counter + 6).
void SaltoPaginaApartado(std::int16_t& contadorLineas, std::int16_t limitePagina, std::int16_t& pagina,
                         std::int16_t columnaProyecto, const std::string& tituloCapitulo,
                         const std::string& numeralCapitulo, const std::string& tituloApartado,
                         const std::string& cabeceraColumnas);

// Page overflow of the measurement chapter "XX" (limit 54 lines).
void SaltoPaginaMedicion(std::int16_t& pagina, std::int16_t& contadorLineas, std::int16_t columnaProyecto);

}  // namespace LISTADOS
