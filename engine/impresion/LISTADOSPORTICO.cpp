/*
 * Opens a stage's listing and holds the page and mode helpers used while writing it. IniciaEtapa
 * reloads the work data into the context, fixes the writer's environment and then opens the files;
 * CabeceraPagina later reads its title and marks from that environment. CallaPasadaPrevia comes
 * after IniciaEtapa, since it closes the open listing.
 */
#include "engine/impresion/LISTADOSPORTICO.h"

#include "engine/impresion/PasadaPrevia.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/shell/MENU1_Calculo.h"
#include "engine/shell/VentanasMotor.h"

namespace motor::LISTADOSPORTICO {

bool Etapa::MarcasTitulo() const { return IMPRESWI::Entorno().marcasTitulo; }

Etapa IniciaEtapa(ContextoTrabajo& c, const std::string& tituloProgreso, const char* modo, bool porticoActual) {
    FERRISWIN::LEEDISPBBB(c);
    if (!porticoActual) {
        FERRISWIN::LeePornumBBB(c);
        // The environment below takes this extension for the file names: \".20\" gives
        // RESULTAD.20.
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
    // When the listing follows the first-order one it is appended whatever `modo` says, so the
    // earlier text stays.
    IMPRESWI::AbreImpresora(FERRISWIN::Disposicion().DISP, MENU1::ListadoSigueAlDePrimerOrden() ? "a" : modo,
                            impresora);
    return e;
}

void CallaPasadaPrevia(const ContextoTrabajo& c) {
    if (!c.pasadaPrevia) return;
    // On NUL, later texts and numbers are dropped, and append mode keeps what the files already
    // hold.
    IMPRESWI::CierraImpresora();
    int16_t impresora = 0;
    IMPRESWI::AbreImpresora("NUL", "a", impresora);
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

void Saltos(int n) {
    for (int i = 0; i < n; ++i) IMPRESWI::SaltaLinea();
}

int16_t ModoUsuario(const ContextoTrabajo& c) { return c.pasadaPrevia ? c.modoSegundaPasada : c.generales.MODOCALCULO; }

bool CalculaCoeficienteCritico(const ContextoTrabajo& c) {
    // A spatial frame in that mode is calculated in one pass of its own mode.
    if (c.espacial) return c.generales.MODOCALCULO == 1;
    // Outside the earlier pass ModoUsuario returns MODOCALCULO itself, which cannot be below 1 and
    // equal to 1, so a plane frame needs pasadaPrevia set and a second pass in mode 1.
    return c.generales.MODOCALCULO < 1 && ModoUsuario(c) == 1;
}

}  // namespace motor::LISTADOSPORTICO
