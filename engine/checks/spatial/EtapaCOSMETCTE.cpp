// The code check (CTE DB SE-A) of the bars of a spatial frame: the stage the
// chain of the CTE modes runs as "COSMET". Each steel bar goes through the
// same check as in a plane frame, with its own buckling factors PEX and PEY;
// timber bars go to the timber check.
#include "engine/checks/spatial/COSMETW.h"

#include "engine/checks/eurocode/ComprobacionCTE.h"
#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/shell/InformeErrores.h"

#include <memory>
#include <optional>

namespace motor::COMPSECW2 {

std::string COMPSECSegundoOrdenEspacial(ContextoTrabajo& c) {
    return LISTADOSPORTICO::EjecutaEtapa("COMPSEC Segundo Orden Espacial.", [&]() -> std::string {
        LISTADOSPORTICO::Etapa etapa =
            LISTADOSPORTICO::IniciaEtapa(c, "PROGRAMA 11. IMPRESION DE COMPROBACION DE SECCIONES.", "a");
        const UnidadesListado u{etapa.FactorFuerza(), etapa.FactorTension(), etapa.UnidadFuerza(), etapa.UnidadTension()};
        const bool detallado = etapa.opciones.EsLetra(12, 'S');

        // In fire the bars are checked cold, then under the accidental combinations, which the listing shows.
        std::optional<COSMETW::CopiaIncendio> copia;
        if (const std::string rechazo = COSMETW::LeeCopiaIncendio(c, copia); !rechazo.empty()) {
            MENU1::MuestraDatoErroneo(c, rechazo);
            return std::string("MENU");
        }
        COMPSECW::PaginaComprobacion pagina;
        pagina.espacial = true;
        // The force laws go out a block at a time, as in plane frames.
        ENVOLPAN::FicheroEsfuerzos esfuerzos(c);
        COMPSECW::ListadoMadera listadoMadera{u, etapa.salida.SistemaUnidades, detallado, etapa.lineasPorPagina};
        listadoMadera.espacial = true;
        // A spatial frame has no sway option: a buckling factor above 1 marks a sway axis.
        ListadoCTE listado{u, UnidadesTexto::De(etapa.salida.SistemaUnidades, u), detallado, etapa.lineasPorPagina};
        const auto resultado = std::make_unique<ResultadoCTE>();

        const COMPSECW::ResultadoSituaciones resultados = COMPSECW::CompruebaEnCadaSituacion(c, [&](COMPSECW::Situacion situacion,
                                           COMPSECW::FicheroLineas& tensiones, std::vector<std::string>& fueraDeNorma) {
            // Every bar reads its series: the tables\' files are looked at once a situation.
            const IMTE::TablasFijas tablas(c);
            COMPSECW::DatosComprobacion d;
            COSMETW::PreparaComprobacionEspacial(c, d, situacion);
            // Warping of open sections: restrained at fixed supports and rigid joints, free elsewhere.
            listado.alabeoLibre = COSMETW::AlabeoLibreDeBarras(c, d.barras);
            if (situacion == COMPSECW::Situacion::Frio) COMPSECW::EmpiezaSituacionPersistente(pagina);
            if (situacion != COMPSECW::Situacion::Frio && copia) {
                COSMETW::CasosDeIncendio(*copia, d);
                TablaCombinaciones proyecto = copia->proyecto;
                COMPSECW::ImprimeCondicionesFuego(c, d.fuego, pagina, copia->hipotesis, proyecto, d.T7, d.H6);
            }
            // The laws of a bar are the same in either situation: the last pass writes them.
            const bool conEsfuerzos = situacion != COMPSECW::Situacion::Frio;
            const auto prepara = [&](int j, ENVOLPAN::FicheroEsfuerzos* e, COMPSECW::BarraComprobada& x, BanderasBarra& banderas) {
                return COSMETW::PreparaBarraEspacial(c, d, j, e, x, banderas);
            };
            const COMPSECW::PasadaBarras pasada{esfuerzos, conEsfuerzos, pagina, listadoMadera, tensiones, fueraDeNorma};
            COMPSECW::CompruebaBarras(c, d, pasada, prepara, [&](COMPSECW::BarraComprobada& x, BanderasBarra& banderas) {
                CompruebaBarraCTE(c, d, x, d.longitudes[x.barra], listado, pagina, tensiones, fueraDeNorma, banderas,
                                  resultado.get());
            });
        });
        COMPSECW::TerminaComprobacion(c, esfuerzos, resultados, pagina, etapa.lineasPorPagina);
        return std::string("PLACPORM");
    });
}

}  // namespace motor::COMPSECW2
