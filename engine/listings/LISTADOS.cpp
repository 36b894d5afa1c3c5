/*
 * Ends a full listing page, prints the heading of the next one and opens the block that follows,
 * writing through IMPRESWI. Page number and line counter belong to the caller and are changed here
 * by reference, the page by one at each break. The counter is kept by hand: it is set or raised by
 * the lines fed, so a changed SaltaLineas needs the same change in the counter.
 */
#include "engine/listings/LISTADOS.h"

#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"

namespace LISTADOS {

namespace {

constexpr std::int16_t kColumnaPagina = 70;
constexpr std::int16_t kColumnaTitulo = 12;
constexpr std::int16_t kLimiteMedicion = 54;

void SaltaLineas(int n) {
    for (int i = 0; i < n; ++i) IMPRESWI::SaltaLinea();
}

// "XIV - 3": the numeral, " -" and the page number text (with its leading blank).
void ImprimeNumeroPagina(const std::string& numeral, std::int16_t pagina) {
    IMPRESWI::Media();
    IMPRESWI::Tabula(kColumnaPagina);
    IMPRESWI::ImprimeTexto(numeral + " -" + ServiciosShellListados::TextoNumero(pagina));
}

}  // namespace

void SaltoPaginaApartado(std::int16_t& contadorLineas, std::int16_t limitePagina, std::int16_t& pagina,
                         std::int16_t columnaProyecto, const std::string& tituloCapitulo,
                         const std::string& numeralCapitulo, const std::string& tituloApartado,
                         const std::string& cabeceraColumnas) {
    if (contadorLineas >= limitePagina) {
        IMPRESWI::Pagina(false);
        ++pagina;
        SaltaLineas(1);
        ImprimeNumeroPagina(numeralCapitulo, pagina);
        SaltaLineas(1);
        IMPRESWI::Pequena();
        IMPRESWI::Tabula(columnaProyecto);
        IMPRESWI::ImprimeTexto(IMPRESWI::Entorno().tituloProyecto);
        SaltaLineas(3);
        IMPRESWI::Grande();
        IMPRESWI::Tabula(kColumnaTitulo);
        IMPRESWI::ImprimeTexto(tituloCapitulo);
        SaltaLineas(2);
        // The feeds since the break add up to 1 + 1 + 3 + 2 = 7.
        contadorLineas = 7;
    }
    SaltaLineas(2);
    IMPRESWI::Media();
    IMPRESWI::ImprimeTexto(tituloApartado);
    SaltaLineas(2);
    IMPRESWI::Pequena();
    IMPRESWI::ImprimeTexto(cabeceraColumnas);
    SaltaLineas(2);
    // 2 + 2 + 2 lines fed: a call that broke the page leaves 13.
    contadorLineas = static_cast<std::int16_t>(contadorLineas + 6);
}

void SaltoPaginaMedicion(std::int16_t& pagina, std::int16_t& contadorLineas, std::int16_t columnaProyecto) {
    // At exactly 54 the block still goes on the current page; 55 breaks it.
    if (contadorLineas > kLimiteMedicion) {
        IMPRESWI::Pagina(false);
        ++pagina;
        ImprimeNumeroPagina("XX", pagina);
        SaltaLineas(2);
        IMPRESWI::Pequena();
        IMPRESWI::Tabula(static_cast<std::int16_t>(columnaProyecto + 6));
        IMPRESWI::ImprimeTexto(IMPRESWI::Entorno().tituloProyecto);
        SaltaLineas(1);
        contadorLineas = 3;
    }
    SaltaLineas(4);
    IMPRESWI::Media();
    // After a break the caller gets 3 + 4 = 7.
    contadorLineas = static_cast<std::int16_t>(contadorLineas + 4);
}

}  // namespace LISTADOS
