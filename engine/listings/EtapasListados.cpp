/*
 * Ties the listing functions to their stage names and holds the helpers their chapters share. A
 * registered function does its work and returns the name of the stage to run next, so the names
 * given here and those the stages return must match letter for letter. Esqpor is a branch point of
 * the chain: it reads the frame's options and chooses between measurements, buckling and the menu.
 * The grid helpers work on the single grid held by COMUNLIS, which must be prepared before it is
 * filled and printed.
 */
#include "engine/listings/EtapasListados.h"

#include "engine/listings/FUAPORW.h"
#include "engine/listings/GRAFPORW.h"
#include "engine/listings/IMPENVOW.h"
#include "engine/listings/IMPREPOW.h"
#include "engine/listings/COMUNLIS.h"
#include "engine/listings/LISPOR1W.h"
#include "engine/listings/LISPOR2W.h"
#include "engine/listings/LISPOR3W.h"
#include "engine/listings/LISPOR4W.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <algorithm>

namespace motor {

namespace LISTADOSPORTICO {

int CasosDelCalculo(ContextoTrabajo& c, TablaCombinaciones& combi, int& combinaciones, std::vector<bool>& activos) {
    combinaciones = COMMESUP::Leecombi(c, combi);
    const bool modo0 = c.generales.MODOCALCULO == 0;
    // With 55 combinations the function returns 40 cases, while `combinaciones` still reports 55;
    // loops over `activos` must use the returned count.
    const int casos = modo0 ? c.generales.HipotesisMaxima() : std::min<int>(combinaciones, kHipotesis);
    SIMPLIF::TablaHipotesis hipotesis;
    SIMPLIF::LEEHIPOTE(c, hipotesis);
    activos.assign(static_cast<size_t>(casos), true);
    // The hypothesis table counts from 1 and `activos` from 0. Outside mode 0 every case stays
    // switched on.
    if (modo0)
        for (int k = 0; k < casos; ++k) activos[k] = hipotesis[k + 1].VALOR != 0;
    return casos;
}

void PreparaRejilla(int filas) {
    COMUNLIS::DimensionaRejilla(0);
    COMUNLIS::DimensionaRejilla(static_cast<int16_t>(filas));
    COMUNLIS::BorraRejilla();
}

void ImprimeRejilla(int filas) {
    int blancas = 0;
    for (int f = 1; f <= filas && f <= COMUNLIS::FilasRejilla(); ++f) {
        const std::string& fila = COMUNLIS::FilaRejilla(static_cast<int16_t>(f));
        // A row with text sets the count back to 0: of five blank rows between two texts, the
        // first two are printed and the other three dropped.
        blancas = Recorta(fila).empty() ? blancas + 1 : 0;
        if (blancas >= 3) continue;
        IMPRESWI::ImprimeTexto(fila);
        IMPRESWI::SaltaLinea();
    }
}

std::string AjustaAncho(std::string texto, size_t ancho) {
    texto.resize(ancho, ' ');
    return texto;
}

}  // namespace LISTADOSPORTICO

namespace MENU1 {

std::string Esqpor(ContextoTrabajo& c) {
    return LISTADOSPORTICO::EjecutaEtapa("Esqpor", [&] {
        FERRISWIN::LEEDISPBBB(c);
        FERRISWIN::LeePornumBBB(c);
        c.FijaExtensionPortico(c.numeroPortico);
        COMMESUP::LEEDATOS1(c);
        // Letters 16 (measurements), 17 (buckling) and 18 (natural modes) must say "S" to run
        // their stages; the buckling stage passes on to the modes when 17 is "N". The code's
        // first-order mode always reaches it: the critical load factors are its to give.
        LISTADOSPORTICO::OpcionesListado o{c.generales.ES[3]};
        // A spatial frame has no measurements or stability chapters: only the factors.
        if (c.espacial) return std::string(LISTADOSPORTICO::CalculaCoeficienteCritico(c) ? "PANDEO" : "MENU");
        // Measurements are tested first, so an "S" in letter 16 wins over 17 and 18.
        if (o.EsLetra(16, 'S')) return std::string("MEDIPORM");
        if (o.EsLetra(17, 'S') || o.EsLetra(18, 'S') || LISTADOSPORTICO::CalculaCoeficienteCritico(c))
            return std::string("PANDEO");
        return std::string("MENU");
    });
}

}  // namespace MENU1

void RegistraEtapasListados(TablaEtapas& tabla) {
    tabla.Registra("LISPORM1", LISPOR1W::LISPORM1);
    tabla.Registra("LISPORM2", LISPOR2W::LISPORM2);
    tabla.Registra("LISPORM3", LISPOR3W::LISPORM3);
    tabla.Registra("LISPORM4", LISPOR4W::LISPORM4);
    tabla.Registra("ESQPORM", MENU1::Esqpor);
    tabla.Registra("IMPRPORM", IMPREPOW::IMPRPORM);
    tabla.Registra("FUAPORM", FUAPORW::FUAPORM);
    tabla.Registra("IMPENVOL", IMPENVOW::IMPENVOL);
    // GRAFPORM hands back its next stage through a parameter, so a small wrapper gives it the form
    // the table takes.
    tabla.Registra("GRAFPORM", [](ContextoTrabajo& c) {
        std::string siguiente;
        GRAFPORW::GRAFPORM(c, siguiente);
        return siguiente;
    });
}

}  // namespace motor
