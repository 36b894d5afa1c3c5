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
#include "engine/listings/ServiciosShellListados.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/shell/MENU1_Calculo.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "engine/shell/VentanasMotor.h"
#include "engine/listings/PasadaPrevia.h"

#include <algorithm>

namespace motor {

namespace LISTADOSPORTICO {

bool Etapa::MarcasTitulo() const { return IMPRESWI::Entorno().marcasTitulo; }

Etapa IniciaEtapa(ContextoTrabajo& c, const std::string& tituloProgreso, const char* modo, bool porticoActual) {
    FERRISWIN::LEEDISPBBB(c);
    if (!porticoActual) {
        FERRISWIN::LeePornumBBB(c);
        c.FijaExtensionPortico(c.numeroPortico);
    }
    COMMESUP::LEEDATOS1(c);
    Etapa e{c, {}, {}, 60};
    MENU1::LeeTrazelCFG(c, e.salida);
    MENU1::AplicaSistemaUnidades(e.salida, c.sistemaUnidades);
    e.opciones.letras = c.generales.ES[3];
    e.lineasPorPagina = MENU1::DaLineasPorPagina(c);

    IMPRESWI::EntornoListado entorno;
    entorno.carpetaPrograma = c.carpetaPrograma;
    entorno.extensionPortico = c.extension;
    entorno.marcasTitulo = FERRISWIN::Disposicion().ListadosSinCabecera;
    entorno.tituloProyecto = MENU1::DaTituloProyecto(c);
    IMPRESWI::FijaEntorno(entorno);

    FERRISWIN::MuestraTituloProgreso(c, 0, tituloProgreso);
    int16_t impresora = 0;
    IMPRESWI::AbreImpresora(FERRISWIN::Disposicion().DISP, MENU1::ListadoSigueAlDePrimerOrden() ? "a" : modo,
                            impresora);
    return e;
}

void CallaPasadaPrevia(const ContextoTrabajo& c) {
    if (!c.pasadaPrevia) return;
    IMPRESWI::CierraImpresora();
    int16_t impresora = 0;
    IMPRESWI::AbreImpresora("NUL", "a", impresora);
}

int CasosDelCalculo(ContextoTrabajo& c, TablaCombinaciones& combi, int& combinaciones, std::vector<bool>& activos) {
    combinaciones = COMMESUP::Leecombi(c, combi);
    const bool modo0 = c.generales.MODOCALCULO == 0;
    const int casos = modo0 ? c.generales.HipotesisMaxima() : std::min<int>(combinaciones, kHipotesis);
    SIMPLIF::TablaHipotesis hipotesis;
    SIMPLIF::LEEHIPOTE(c, hipotesis);
    activos.assign(static_cast<size_t>(casos), true);
    if (modo0)
        for (int k = 0; k < casos; ++k) activos[k] = hipotesis[k + 1].VALOR != 0;
    return casos;
}

void CabeceraPagina(const std::string& numeral, int pagina, int saltos1, int saltos2, int tabProyecto, int tabPagina,
                    bool siempre) {
    if (IMPRESWI::Entorno().marcasTitulo && !siempre) return;
    IMPRESWI::Media();
    TextoEn(tabPagina, numeral + ServiciosShellListados::TextoNumero(pagina));
    Saltos(saltos1);
    IMPRESWI::Pequena();
    TextoEn(tabProyecto, IMPRESWI::Entorno().tituloProyecto);
    Saltos(saltos2);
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

void Saltos(int n) {
    for (int i = 0; i < n; ++i) IMPRESWI::SaltaLinea();
}

int16_t ModoUsuario(const ContextoTrabajo& c) { return c.pasadaPrevia ? c.modoSegundaPasada : c.generales.MODOCALCULO; }

bool CalculaCoeficienteCritico(const ContextoTrabajo& c) {
    // A spatial frame in that mode is calculated in one pass of its own mode.
    if (c.espacial) return c.generales.MODOCALCULO == 1;
    return c.generales.MODOCALCULO < 1 && ModoUsuario(c) == 1;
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
    tabla.Registra("GRAFPORM", [](ContextoTrabajo& c) {
        std::string siguiente;
        GRAFPORW::GRAFPORM(c, siguiente);
        return siguiente;
    });
}

}  // namespace motor
