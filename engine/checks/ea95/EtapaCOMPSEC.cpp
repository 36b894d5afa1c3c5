// Stage "COMPSEC": the EA-95 member check of every bar of a plane frame.
#include "engine/checks/ea95/COMPSECW.h"
#include "engine/comun/IMTE_Series.h"

#include "engine/checks/sections/COMPSEC2.h"
#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/shell/CALCULO.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "engine/impresion/PasadaPrevia.h"

#include <cmath>
#include <filesystem>
#include <numbers>

namespace motor {

namespace COMPSECW {

namespace {

using LISTADOSPORTICO::Etapa;

constexpr const char* kTitulo = "PROGRAMA 11. IMPRESION DE COMPROBACION DE SECCIONES.";

std::string Num(double x) { return Recorta(TextoImpresion(x, 7)); }
std::string Ent(double x) { return std::to_string(static_cast<long long>(std::trunc(x))); }
std::string Blancos(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }

// A steel bar in the first-order pass that a code-mode pass follows: that
// pass takes its span deflections (written here), and checks the same bars
// itself, writing each one's stresses, out-of-code code, listing and record
// anew; the EA-95 stresses would reach no output, so they are not worked out.
// The bench hall (10 × 25, second order): 910 M instructions -> 886 M.
void DeflexionesDePasadaPrevia(ContextoTrabajo& c, const DatosComprobacion& d, BarraComprobada& x) {
    BanderasBarra banderas{};
    FlechaVanoBarra(c, d, x, banderas);
    GrabaBarraComprobada(c, d, x);
}

}  // namespace

std::string COMPSEC(ContextoTrabajo& c) {
    return LISTADOSPORTICO::EjecutaEtapa("COMPSEC", [&]() -> std::string {
        Etapa etapa = LISTADOSPORTICO::IniciaEtapa(c, kTitulo, "a");
        LISTADOSPORTICO::CallaPasadaPrevia(c);
        const DatosGenerales& g = c.generales;
        const UnidadesListado u{etapa.FactorFuerza(), etapa.FactorTension(), etapa.UnidadFuerza(), etapa.UnidadTension()};
        const bool detallado = etapa.opciones.EsLetra(12, 'S');

        PaginaComprobacion pagina;
        ENVOLPAN::FicheroEsfuerzos esfuerzos(c);
        bool singular = false;
        const ResultadoSituaciones resultados = CompruebaEnCadaSituacion(c, [&](Situacion situacion, FicheroLineas& tensiones,
                                                                                std::vector<std::string>& fueraDeNorma) {
            // Every bar reads its series: the tables\' files are looked at once a situation.
            const IMTE::TablasFijas tablas(c);
            DatosComprobacion d;
            PreparaComprobacion(c, pagina, false, d, situacion);
            d.soloFlechasDeAcero = c.pasadaPrevia;
            const int T7 = d.T7;

            // A first-order pass that a second one follows leaves ESFUERZOS empty:
            // the second pass writes it whole, and only the results file reads it.
            // The cold check of a fire run leaves it to the fire check.
            const bool conEsfuerzos = !c.pasadaPrevia && situacion != Situacion::Frio;
            const bool traslacional = g.Y24 == 1 || g.Y29 == 1;

            const ListadoMadera listadoMadera{u, etapa.salida.SistemaUnidades, detallado, etapa.lineasPorPagina};
            // One table of stresses for every bar: each writes all its combinations'
            // columns, and the columns beyond them stay zero.
            const auto S = std::make_unique<TensionesBarra>();

            const auto prepara = [&](int j, ENVOLPAN::FicheroEsfuerzos* e, BarraComprobada& x, BanderasBarra& banderas) {
                return PreparaBarra(c, d, j, u, e, x, banderas);
            };
            const PasadaBarras pasada{esfuerzos, conEsfuerzos, pagina, listadoMadera, tensiones, fueraDeNorma};
            CompruebaBarras(c, d, pasada, prepara, [&](BarraComprobada& x, BanderasBarra& banderas) {
                const int j = x.barra;
                const auto barra = x.barra;
                RegistroBarra& b = x.b;
                if (c.pasadaPrevia) {
                    DeflexionesDePasadaPrevia(c, d, x);
                    return;
                }
                const bool viga = x.viga;
                // In fire the steel keeps ky,θ of its strength; shear and every stress limit follow.
                const float fy = static_cast<float>(x.fuego.ky) * x.fy;
                const double L = x.L;
                InfoBarra& info = x.info;
                const auto& lp = d.longitudes[j];
                const ZonaPandeo zona = DaZonaPandeo(traslacional, x.cz, x.cy, viga);
                const float omega = COMPSECW::OmegaConFuego(x.lambda, x, -1000);

                for (int i = 0; i < kEstaciones; ++i)
                    for (int k = 0; k < T7; ++k)
                        (*S)[i][k] = TensionesEstacion(x.F(i, k, kAxil), x.F(i, k, kMomentoPlano), x.F(i, k, kMomentoFuera),
                                                       x.pe.A[i], x.pe.Wz[i], x.pe.Wy[i], omega, !viga && zona.Contiene(i));
                AlmacenaTensionBarra(barra, fy, T7, *S, 5, tensiones);

                int primera = 0, ultima = 20;
                if (TieneRefuerzoExtremo(b) && L > 0) {
                    primera = static_cast<int>(std::nearbyint(0.02 * b.LPLATABI / L));
                    ultima = static_cast<int>(std::nearbyint(20 * (L - 0.001 * b.LPLATABD) / L));
                }
                const Maximos m = BuscaMaximos(*S, T7, primera, ultima);
                if (m.barra.valor > fy || m.origen.valor > fy || m.extremo.valor > fy) banderas[0] = 1;
                // Shear: τ ≤ fy/√3, of every section family (a double-T's web as PreparaBarra found it).
                const CortantesSeccion cortantes = CortantesDeSeccion(x);
                if (x.cortante.tension == 0) x.cortante.tension = static_cast<float>(cortantes.y * x.cortante.cortante);
                const bool cortanteExcedido = x.cortante.tension > fy / std::sqrt(3.0f);
                if (cortanteExcedido) banderas[0] = 1;

                DatosTextos dt;
                dt.omega = omega;
                dt.fy = fy;
                dt.S = S.get();
                dt.F = &x.F;
                dt.A = x.pe.A;
                dt.WZ = x.pe.Wz;
                dt.WY = x.pe.Wy;
                dt.sistemaUnidades = etapa.salida.SistemaUnidades;
                dt.u = u;
                const TextosComprobacion tc = ImpresionCompsec(dt, m);

                const float flechaTotal = FlechaVanoBarra(c, d, x, banderas);
                const int16_t nf = b.PFLECHATOTAL;

                // Information texts.
                const TitulosBarra titulos = TitulosDeBarra(x, g);
                info.LineaCabecera = titulos.cabecera;
                info.LineaPresillas = x.presillas.textos[1];
                info.LineaPresillas2 = x.presillas.textos[2];
                if (!TieneSeccionVariable(b)) info.LineaPlacas = titulos.placas;
                info.LineaComprobacionSecciones = Blancos(9) + tc.barra;
                info.LineaComprobacionOrigen = Blancos(9) + tc.origen + " en el nudo:" + std::to_string(b.MENOR);
                info.LineaComprobacionExtremo = Blancos(9) + tc.extremo + " en el nudo:" + std::to_string(b.MAYOR);
                info.LineaAprovechamiento = Blancos(9) + tc.aprovechamiento;

                const double bz = BetaPandeo(x.iz, x.lz, L), by = BetaPandeo(x.iy, x.ly, L);
                std::string pz = (b.ELIGEPANDEOZ && (lp.k1 != 0 || lp.k2 != 0))
                                     ? "          Pandeo :      k1 =" + Num(lp.k1 / 1000.0) + "    k2 =" + Num(lp.k2 / 1000.0) + "    lz ="
                                     : "          Pandeo :" + Blancos(28) + "lz =";
                pz += std::to_string(static_cast<long long>(std::nearbyint(x.lz))) + "; beta z=" + Num(bz);
                std::string py = b.ELIGEPANDEOY ? "         u1 =" + Num(lp.u1 / 1000.0) + "    u2 =" + Num(lp.u2 / 1000.0) + "   ly ="
                                                : std::string("         ly =");
                py += std::to_string(static_cast<long long>(std::nearbyint(x.ly))) + "; beta y=" + Num(by);
                info.LineaEsbelteces = pz + py;

                const std::string campoNudo = FlechasNudosDeBarra(d, j, info, banderas);
                if (nf != 0) {
                    info.LineaFlecha1 = std::string("Flecha vano ") + (b.PCONTRAFLECHA != 0 ? " (Inc. contraflecha)" : "") +
                                        " :" + Num(std::trunc(10000 * flechaTotal) / 100) + " cm." + "        admisible=" +
                                        "l/" + std::to_string(nf) + " = " + Num(std::trunc(10000 * L / nf) / 100) + " cm.";
                }
                info.LineaCortanteMaximo = LineaCortanteMaximo(x.cortante, u);

                // Listing of the bar.
                EmpiezaBarra(pagina, etapa.lineasPorPagina);
                if (detallado) {
                    LineaComprobacion(pagina, info.LineaCabecera);
                    if (TieneRefuerzoExtremo(b)) LineaComprobacion(pagina, info.LineaPlacas);
                    if (!viga) LineaComprobacion(pagina, info.LineaEsbelteces);
                    if (x.fuego.enFuego) LineaComprobacion(pagina, LineaFuegoAcero(x.fuego));
                    LineaComprobacion(pagina, info.LineaComprobacionSecciones, 2);
                    LineaComprobacion(pagina, info.LineaComprobacionOrigen, 2);
                    LineaComprobacion(pagina, info.LineaComprobacionExtremo, 2);
                    if (!x.presillas.textos[1].empty()) {
                        LineaComprobacion(pagina, info.LineaPresillas);
                        LineaComprobacion(pagina, info.LineaPresillas2);
                    }
                    for (int k = 1; k <= info.NumeroLineasFlechasNudos; ++k) LineaComprobacion(pagina, info.LineasFlechasNudos[k]);
                    if (nf != 0 && flechaTotal != 0 && (viga || (banderas[2] & 16))) LineaComprobacion(pagina, info.LineaFlecha1);
                } else {
                    LineaComprobacion(pagina, titulos.compacta + titulos.refuerzoCompacto);
                    if (x.fuego.enFuego) LineaComprobacion(pagina, LineaFuegoAcero(x.fuego));
                    const double lmax = std::max(x.ly, x.lz);
                    const std::string lm = lmax != 0 ? "       l(max) = " + Ent(lmax) : Blancos(20);
                    const std::string fv = nf != 0 ? std::string(" F.vano ") + (b.PCONTRAFLECHA != 0 ? " (Inc. contraflecha)" : "") +
                                                         "= " + Num(std::trunc(10000 * flechaTotal) / 100) + " cm"
                                                   : Blancos(21);
                    LineaComprobacion(pagina, "        \xE5 = " + Ent(u.kS * m.origen.valor) + " " + Ent(u.kS * m.barra.valor) + " " +
                                                  Ent(u.kS * m.extremo.valor) + lm + campoNudo + Blancos(4) + fv);
                    if (nf != 0 && (banderas[2] & 16))
                        LineaComprobacion(pagina, Blancos(9) + "Flecha de vano superior a la admisible l/" + std::to_string(nf));
                }
                if (!x.avisoPresillas.empty()) LineaComprobacion(pagina, Blancos(9) + x.avisoPresillas);
                if (b.VUELCO != 0) LineaComprobacion(pagina, Blancos(9) + "Pandeo lateral (vuelco): no comprobado con la EA-95");
                if (cortanteExcedido) LineaComprobacion(pagina, Blancos(9) + "Tensión cortante superior a fy/raíz(3)");
                LineaComprobacion(pagina, info.LineaCortanteMaximo);
                if (cortantes.y == 0 && x.cortante.cortante >= 0.005f)
                    LineaComprobacion(pagina, Blancos(9) + "Cortante de " + Recorta(CALCULO::RedondeaATexto(u.kF * x.cortante.cortante, 2)) +
                                                  " " + u.uF + " no comprobado: " + cortantes.sinY);
                LineaComprobacion(pagina, info.LineaAprovechamiento);
                ImprimeBarraFueraDeNorma(barra, b, banderas, fueraDeNorma, pagina.lineas);
                TerminaBarra(pagina, etapa.lineasPorPagina);

                GrabaBarraComprobada(c, d, x);
            });
            singular = singular || HayZonasSingulares(d.barras);
        });
        TerminaComprobacion(c, esfuerzos, resultados, pagina, etapa.lineasPorPagina);
        return singular ? "SINGUMAD" : "PLACPORM";
    });
}

}  // namespace COMPSECW

void RegistraEtapasComprobacion(TablaEtapas& tabla) { tabla.Registra("COMPSEC", COMPSECW::COMPSEC); }

}  // namespace motor
