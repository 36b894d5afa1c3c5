/*
 * Registers the spatial listing stages by name and gives their chapters a shared page heading,
 * progress line and table of node loads.
 */
#include "engine/listings/EtapasListadosEspaciales.h"

#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <filesystem>

namespace motor {

namespace LISTADOSESPACIALES {

using namespace LISTADOSPORTICO;

void CabeceraPagina(const std::string& numeral, int pagina, FormaPagina forma, int antes, int trasNumeral,
                    int trasProyecto, bool siempre) {
    if (IMPRESWI::Entorno().marcasTitulo && !siempre) return;
    Saltos(antes);
    IMPRESWI::Media();
    // Ninguna matches neither test and leaves the number empty. With the numeral "IX -" and page
    // 3, Plana gives "IX - 3" and Recortada "IX -3".
    std::string numero;
    if (forma == FormaPagina::Plana) numero = ServiciosShellListados::TextoNumero(pagina);
    if (forma == FormaPagina::Recortada) numero = TextoRecortado(pagina);
    TextoEn(70, numeral + numero);
    Saltos(trasNumeral);
    IMPRESWI::Pequena();
    TextoEn(11, IMPRESWI::Entorno().tituloProyecto);
    Saltos(trasProyecto);
}

std::string TextoRecortado(int n) { return Recorta(ServiciosShellListados::TextoNumero(n)); }

void Progreso(ContextoTrabajo& c, const std::string& texto) {
    if (c.muestraProgreso) c.muestraProgreso(texto);
}

std::vector<TablaComponentes> LeeCargasNudos(const ContextoTrabajo& c, int nudos) {
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    const size_t n = static_cast<size_t>(std::max(nudos, 0));
    std::vector<TablaComponentes> cargas = COMMESUP::LeeCargasNudoComponentes(c, n);
    // Cuts or fills the table to exactly n entries, so that it can be indexed by node whatever
    // length the read returned.
    cargas.resize(n, TablaComponentes{});
    return cargas;
}

}  // namespace LISTADOSESPACIALES

void RegistraEtapasListadosEspaciales(TablaEtapas& tabla) {
    tabla.Registra("LISMET1", LISMET1W::LISMET1);
    tabla.Registra("LISMET2", LISMET2W::Lismet2);
    tabla.Registra("IMPMET1", IMPMET1W::IMPMET1);
    tabla.Registra("IMPMET2", IMPMET2W::IMPMET2);
    tabla.Registra("IMPMET3", IMPMET3W::LISMET3);
    tabla.Registra("IMPMET4", IMPMET4W::IMPMET4);
}

}  // namespace motor
