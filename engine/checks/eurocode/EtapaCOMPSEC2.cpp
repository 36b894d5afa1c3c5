// Stage "COMPSEC2": the member check of every steel bar of a plane frame to
// the code in force: resistance of the section (with shear), flexural
// buckling about both axes with lateral-torsional buckling, and the listing.
#include "engine/checks/eurocode/COMPSECW2.h"
#include "engine/checks/eurocode/ComprobacionCTE.h"

#include "engine/checks/sections/COMPSEC2.h"
#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/shell/CALCULO.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/checks/sections/InformacionBarra.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "model/norma/Aprovechamiento.h"

#include <cmath>
#include <memory>

namespace motor {

namespace COMPSECW2 {

namespace {

using LISTADOSPORTICO::Etapa;
using COMPSECW::BarraComprobada;
using COMPSECW::DatosComprobacion;
using COMPSECW::PaginaComprobacion;

constexpr const char* kTitulo = "PROGRAMA 11. IMPRESION DE COMPROBACION DE SECCIONES.";

std::string Ent(double x) { return std::to_string(static_cast<long long>(std::trunc(x))); }
std::string Blancos(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }
std::string R(double x, int decimales) { return CALCULO::RedondeaATexto(static_cast<float>(x), static_cast<int16_t>(decimales)); }
// A strength with three significant digits at least: 2750 kp/cm², 28.2 kN/cm².
std::string Resistencia(double x) { return R(x, std::fabs(x) >= 100 ? 0 : std::fabs(x) >= 10 ? 1 : 2); }

// "      Pandeo :" line of both axes. The restraint coefficients are kept as k = 1 − η
// (1 a fixed end); the line gives the distribution coefficients η1, η2 of DB SE-A
// (0 a fixed end, 1 a pinned one) from which β comes, and β to three digits.
std::string LineaPandeo(const BarraComprobada& x, const COMPSECW::LongitudesPandeo& lp) {
    const RegistroBarra& b = x.b;
    // β = λ·i/L (i in cm, L in m), not cut to hundredths.
    auto beta = [&](double i, double lambda) { return x.L > 0 ? i * lambda / x.L / 100 : 0.0; };
    const double bz = beta(x.iz, x.lz), by = beta(x.iy, x.ly);
    const std::string lz = std::to_string(static_cast<long long>(std::nearbyint(x.lz)));
    const std::string ly = std::to_string(static_cast<long long>(std::nearbyint(x.ly)));
    auto eta = [](int16_t k) { return R(1 - k / 1000.0, 3); };
    std::string t = (b.ELIGEPANDEOZ && (lp.k1 != 0 || lp.k2 != 0))
                        ? "          Pandeo :      eta1 =" + eta(lp.k1) + "    eta2 =" + eta(lp.k2) +
                              "    lz =" + lz + " beta z=" + R(bz, 3)
                        : "          Pandeo :      lz =" + lz + " ;beta z =" + R(bz, 3);
    // A beam has no restraint coefficients: where the program chooses, its β is 1.
    t += b.ELIGEPANDEOY && !x.viga ? "    eta1 =" + eta(lp.u1) + "    eta2 =" + eta(lp.u2) +
                                         "   ly =" + ly + " ; beta y =" + R(by, 3)
                                   : "    ly =" + ly + "; beta y =" + R(by, 3);
    return t;
}

}  // namespace

Gobierno ComprobacionQueGobierna(const COMPSECW::Maximos& m, const ResultadoCTE& r, float fy) {
    static const char* const kChequeo[] = {"resistencia", "pandeo z", "pandeo y", "cortante", "pandeo lateral",
                                           "torsi\xF3n"};
    // The largest ratio of all the checks, and the check it comes from: the
    // shear's where the resistance value is the shear ratio (beyond Vpl,Rd), and
    // the torsion's where that alone reaches it (beyond τRd no shear resistance is left).
    float sigma = 0;
    int ranura = 0;
    bool conTorsion = false, conAlabeo = false;
    for (const COMPSECW::Maximo* v : {&m.barra, &m.origen, &m.extremo}) {
        if (v->combinacion < 1) continue;
        const auto& S = r.S[v->estacion][v->combinacion - 1];
        const float s = std::fabs(S[v->ranura]);
        if (s <= sigma) continue;
        sigma = s;
        ranura = v->ranura == 0 && std::fabs(S[kRanuraCortante]) >= s ? kRanuraCortante : v->ranura;
        if (ranura == kRanuraCortante && std::fabs(S[kRanuraTorsion]) >= s) ranura = kRanuraTorsion;
        conTorsion = S[kRanuraTorsion] >= kTorsionListada * fy;
        // The section's value that the elastic check with the warping stresses gives, where
        // these are of any note (a sway's twist only adds its few kp/cm² to the section's check).
        conAlabeo = ranura == 0 && r.resistenciaAlabeo[v->estacion][v->combinacion - 1] >= s &&
                    r.sigmaAlabeo[v->estacion][v->combinacion - 1] >= kTorsionListada * fy;
    }
    Gobierno g;
    g.uso = fy > 0 ? 100.0 * sigma / fy : 0;
    if (g.uso > 0 && ranura >= 0 && ranura < kRanurasCTE) g.comprobacion = kChequeo[ranura];
    if (g.uso > 0 && ranura == kRanuraCortante && conTorsion) g.comprobacion = "cortante con torsi\xF3n";
    if (g.uso > 0 && conAlabeo) g.comprobacion = "resistencia con alabeo";
    return g;
}

std::string LineaAprovechamiento(const COMPSECW::Maximos& m, const ResultadoCTE& r, float fy) {
    const Gobierno g = ComprobacionQueGobierna(m, r, fy);
    const double ratio = g.uso / 100;
    return "Aprovechamiento : " + std::to_string(PorcentajeAprovechamiento(ratio)) + "%" +
           (g.comprobacion.empty() ? "" : "  (" + g.comprobacion + ")") + (ratio > 1 ? std::string("  ") + kNoCumple : "");
}

void CompruebaBarraCTE(ContextoTrabajo& c, const DatosComprobacion& d, BarraComprobada& x,
                       const COMPSECW::LongitudesPandeo& lp, const ListadoCTE& l, PaginaComprobacion& pagina,
                       COMPSECW::FicheroLineas& tensiones, std::vector<std::string>& fueraDeNorma,
                       BanderasBarra& banderas, ResultadoCTE* espacio) {
    const DatosGenerales& g = c.generales;
    const UnidadesListado& u = l.u;
    const UnidadesTexto& ut = l.ut;
    const bool detallado = l.detallado;
    const int T7 = d.T7;
    RegistroBarra& b = x.b;
    InfoBarra& info = x.info;
    x.fy = static_cast<float>(x.fuego.ky * x.fy);  // in fire fy,θ: every resistance and limit below
    PandeoDeViga(x);

    EntradaCTE e;
    e.barra = x.barra;
    e.b = &b;
    e.cp = &x.cp;
    e.ds = &x.ds;
    e.F = &x.F;
    e.pe = &x.pe;
    e.T = T7;
    e.fy = x.fy;
    e.lz = x.lz;
    e.ly = x.ly;
    e.traslacionalPlano = g.Y24 == COMPSECW::kTraslacional;
    e.traslacionalFuera = g.Y29 == COMPSECW::kTraslacional;
    e.fuego = x.fuego;
    if (x.barra >= 0 && static_cast<size_t>(x.barra) < l.alabeoLibre.size()) e.alabeoLibre = l.alabeoLibre[x.barra];
    std::unique_ptr<ResultadoCTE> propio;
    if (!espacio) propio = std::make_unique<ResultadoCTE>();
    ResultadoCTE* const r = espacio ? espacio : propio.get();
    ComprobacionBarraCTE(e, *r);
    // A beam is checked for buckling, and lists its β, where it is compressed.
    const bool pandeo = !x.viga || r->g[1].hay || r->g[2].hay;
    if (r->excedeCortante) banderas[0] = 1;
    COMPSECW::AlmacenaTensionSingularBarra(x.barra, IndicesEstaciones(*r, T7, x.fy), tensiones);
    const COMPSECW::Maximos m = COMPSECW::BuscaMaximos(r->S, T7, 0, 20, kRanurasCTE);
    if (m.barra.valor > x.fy || m.origen.valor > x.fy || m.extremo.valor > x.fy) banderas[0] = 1;

    // Span deflections, then their texts against the limits.
    COMPSECW::FlechaVanoBarra(c, d, x, banderas);
    banderas[2] = static_cast<int16_t>(banderas[2] & ~16);
    const bool conFlecha = ImprimeFlechaBarra(c, x.barra, b, g.MODOCALCULO, info, banderas);

    // Information record.
    const COMPSECW::TitulosBarra titulos = COMPSECW::TitulosDeBarra(x, g);
    info.LineaCabecera = titulos.cabecera + "  fy=" + Resistencia(u.kS * x.fy) + " " + u.uS;
    info.LineaPlacas = COMPSECW::TieneRefuerzoExtremo(b) ? titulos.placas : "  ";
    info.LineaPresillas = x.presillas.textos[1];
    info.LineaPresillas2 = x.presillas.textos[2];
    TextosCTE tx = TextosComprobacionCTE(e, *r, ut);
    // A bottom flange left free between the top's restraints: what compresses it in the governing combination.
    if (tx.longitudVuelco.size() > 1) {
        TablaCombinaciones combinaciones;
        COMMESUP::Leecombi(c, combinaciones);
        SIMPLIF::TablaHipotesis hipotesis;
        SIMPLIF::LEEHIPOTE(c, hipotesis);
        tx.longitudVuelco = COMPSEC2::LineasLongitudVuelco(
            b.VUELCO, b.LONGITUD, false,
            COMPSEC2::CausaBordeInferior(combinaciones, hipotesis, static_cast<int>(c.generales.H6),
                                         r->vuelco.combinacion));
    }
    // The spatial chain's listing sets its place lines two blanks in.
    if (pagina.espacial)
        for (std::string& t : tx.situacion)
            if (!t.empty()) t = "  " + t;
    info.LineaComprobacionSecciones = "\xE5 = " + tx.resistencia;
    info.LineaComprobacionOrigen = tx.pandeoZ.empty() ? "" : "\xE5 = " + tx.pandeoZ;
    info.LineaComprobacionExtremo = tx.pandeoY.empty() ? "" : "\xE5 = " + tx.pandeoY;
    info.LineaSituacionSecciones = tx.situacion[0];
    info.LineaSituacionOrigen = tx.situacion[1];
    info.LineaSituacionExtremo = tx.situacion[2];
    info.LineaEsbelteces = LineaPandeo(x, lp);
    const std::string campoNudo = COMPSECW::FlechasNudosDeBarra(d, x.barra, info, banderas);
    (void)campoNudo;  // the short form keeps its free-node field blank
    info.LineaCortanteMaximo = COMPSECW::LineaCortanteMaximo(x.cortante, u);
    info.LineaAprovechamiento = Blancos(9) + LineaAprovechamiento(m, *r, x.fy);

    // Listing of the bar.
    COMPSECW::EmpiezaBarra(pagina, l.lineasPorPagina);
    const auto linea = [&](const std::string& t, int n = 1) { COMPSECW::LineaComprobacion(pagina, t, n); };
    if (detallado) {
        linea(info.LineaCabecera);
        if (b.TIREFI != 0 || b.TIREFD != 0) linea(info.LineaPlacas);
        if (pandeo) linea(info.LineaEsbelteces);
        if (x.fuego.enFuego) linea(COMPSECW::LineaFuegoAcero(x.fuego));
        linea(Blancos(9) + info.LineaComprobacionSecciones);
        linea(Blancos(9) + info.LineaSituacionSecciones);
        for (int k = 1; k <= 2; ++k) {
            const std::string& t = k == 1 ? info.LineaComprobacionOrigen : info.LineaComprobacionExtremo;
            if (t.empty()) continue;
            linea(Blancos(9) + t);
            IMPRESWI::Tabula(10);
            linea(tx.situacion[k]);
        }
        // Lateral-torsional buckling of every bar, beams included, or why it is not checked.
        if (!tx.vuelco.empty()) linea(Blancos(9) + tx.vuelco);
        if (!tx.comprobacionVuelco.empty()) {
            linea(Blancos(9) + "\xE5 = " + tx.comprobacionVuelco);
            IMPRESWI::Tabula(10);
            linea(pagina.espacial ? "  " + tx.situacionVuelco : tx.situacionVuelco);
        }
        for (const std::string& t : tx.longitudVuelco) linea(Blancos(9) + t);
        if (!x.presillas.textos[1].empty()) {
            linea(info.LineaPresillas);
            linea(info.LineaPresillas2);
        }
        for (int k = 1; k <= info.NumeroLineasFlechasNudos; ++k) linea(info.LineasFlechasNudos[k], 2);
        if (conFlecha) {
            IMPRESWI::SaltaLinea();
            ++pagina.lineas;
            linea(Blancos(9) + info.LineaFlecha1);
            linea(Blancos(9) + info.LineaFlecha2);
        }
    } else {
        linea(titulos.compacta.substr(0, titulos.compacta.find("  Material:")) + titulos.refuerzoCompacto);
        if (x.fuego.enFuego) linea(COMPSECW::LineaFuegoAcero(x.fuego));
        const double lmax = std::max(x.ly, x.lz);
        const std::string lm = lmax != 0 ? "       l(max) = " + Ent(lmax) : Blancos(20);
        linea("        \xE5 = " + Ent(u.kS * m.origen.valor) + " " + Ent(u.kS * m.barra.valor) + " " +
              Ent(u.kS * m.extremo.valor) + lm + Blancos(23) + Blancos(4));
    }
    if (!x.avisoPresillas.empty()) linea(Blancos(9) + x.avisoPresillas);
    linea(info.LineaCortanteMaximo);
    linea(Blancos(9) + tx.cortante);
    if (!tx.cortanteTorsion.empty()) linea(Blancos(9) + tx.cortanteTorsion);
    if (!tx.torsion.empty()) linea(Blancos(9) + tx.torsion);
    if (!tx.situacionTorsion.empty()) linea(Blancos(9) + (pagina.espacial ? "  " : "") + tx.situacionTorsion);
    for (const std::string* t : {&tx.alabeo, &tx.bimomento})
        if (!t->empty()) linea(Blancos(9) + *t);
    if (!tx.comprobacionAlabeo.empty()) {
        linea(Blancos(9) + "\xE5 = " + tx.comprobacionAlabeo);
        linea(Blancos(9) + (pagina.espacial ? "  " : "") + tx.situacionAlabeo);
    }
    linea(info.LineaAprovechamiento);
    // An over-stressed bar is out of code by the check that governs it, named.
    COMPSECW::ImprimeBarraFueraDeNorma(x.barra, b, banderas, fueraDeNorma, pagina.lineas,
                                       ComprobacionQueGobierna(m, *r, x.fy).comprobacion);
    // The spatial chain's listing leaves three blank lines after a bar, the plane one one.
    if (pagina.espacial)
        for (int k = 0; k < 2; ++k) {
            IMPRESWI::SaltaLinea();
            ++pagina.lineas;
        }
    COMPSECW::TerminaBarra(pagina, l.lineasPorPagina);

    COMPSECW::GrabaBarraComprobada(c, d, x);
}

std::string COMPSECEuroCodigo(ContextoTrabajo& c) {
    return LISTADOSPORTICO::EjecutaEtapa("COMPSEC. EuroCodigo", [&]() -> std::string {
        Etapa etapa = LISTADOSPORTICO::IniciaEtapa(c, kTitulo, "a");
        const DatosGenerales& g = c.generales;
        const UnidadesListado u{etapa.FactorFuerza(), etapa.FactorTension(), etapa.UnidadFuerza(), etapa.UnidadTension()};
        const UnidadesTexto ut = UnidadesTexto::De(etapa.salida.SistemaUnidades, u);
        const bool detallado = etapa.opciones.EsLetra(12, 'S');

        PaginaComprobacion pagina;
        ENVOLPAN::FicheroEsfuerzos esfuerzos(c);
        bool singular = false;
        const COMPSECW::ResultadoSituaciones resultados = COMPSECW::CompruebaEnCadaSituacion(c, [&](COMPSECW::Situacion situacion,
                                           COMPSECW::FicheroLineas& tensiones, std::vector<std::string>& fueraDeNorma) {
            // Every bar reads its series: the tables\' files are looked at once a situation.
            const IMTE::TablasFijas tablas(c);
            DatosComprobacion d;
            // In second order the sway of the frame is in the analysis: buckling lengths of a non-sway frame.
            COMPSECW::PreparaComprobacion(c, pagina, g.MODOCALCULO == 2, d, situacion);

            // The cold check of a fire run leaves ESFUERZOS to the fire check.
            const bool conEsfuerzos = situacion != COMPSECW::Situacion::Frio;
            const COMPSECW::ListadoMadera listadoMadera{u, etapa.salida.SistemaUnidades, detallado, etapa.lineasPorPagina};
            ListadoCTE listado{u, ut, detallado, etapa.lineasPorPagina};
            const auto resultado = std::make_unique<ResultadoCTE>();
            listado.traslacionalPlano = g.Y24 == COMPSECW::kTraslacional;
            listado.traslacionalFuera = g.Y29 == COMPSECW::kTraslacional;

            const auto prepara = [&](int j, ENVOLPAN::FicheroEsfuerzos* e, BarraComprobada& x, BanderasBarra& banderas) {
                return COMPSECW::PreparaBarra(c, d, j, u, e, x, banderas);
            };
            const COMPSECW::PasadaBarras pasada{esfuerzos, conEsfuerzos, pagina, listadoMadera, tensiones, fueraDeNorma};
            COMPSECW::CompruebaBarras(c, d, pasada, prepara, [&](BarraComprobada& x, BanderasBarra& banderas) {
                CompruebaBarraCTE(c, d, x, d.longitudes[x.barra], listado, pagina, tensiones, fueraDeNorma, banderas,
                                  resultado.get());
            });
            // Tapered, curved or apex zones of timber beams have their own stage.
            singular = singular || COMPSECW::HayZonasSingulares(d.barras);
        });
        COMPSECW::TerminaComprobacion(c, esfuerzos, resultados, pagina, etapa.lineasPorPagina);
        return singular ? "SINGUMAD" : "PLACPORM";
    });
}

}  // namespace COMPSECW2

void RegistraEtapasComprobacionCTE(TablaEtapas& tabla) { tabla.Registra("COMPSEC2", COMPSECW2::COMPSECEuroCodigo); }

}  // namespace motor
