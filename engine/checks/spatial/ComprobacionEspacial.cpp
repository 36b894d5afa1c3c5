// What both member-check stages of a spatial frame share: reading the frame,
// the force laws of a bar from the spatial analysis, its section, battens and
// slendernesses.
#include "engine/checks/spatial/COSMETW.h"

#include "engine/analysis/plane/CombinacionesFuego.h"
#include "engine/analysis/spatial/AnalisisEspacial.h"
#include "engine/checks/sections/COMPSEC2.h"
#include "engine/checks/sections/ELSEPORW.h"
#include "engine/checks/sections/FlechasNudosLibres.h"
#include "engine/comun/IMTE_Series.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/shell/Arranque.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/shell/CALCULO.h"
#include "engine/comun/COMMESUP.h"
#include "engine/checks/sections/FuegoAcero.h"
#include "engine/comun/COMUNMET.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/comun/MENU1_Diseno.h"
#include "engine/comun/PROVIS.h"
#include "engine/comun/TRADPORW.h"

#include <algorithm>
#include <cmath>

namespace motor::COSMETW {

void PreparaComprobacionEspacial(ContextoTrabajo& c, COMPSECW::DatosComprobacion& d, COMPSECW::Situacion situacion) {
    const DatosGenerales& g = c.generales;
    const int n0 = g.Barras();
    d.H6 = analisis_espacial::CasosDeCarga(c, "COSMET");
    SIMPLIF::LEEHIPOTE(c, d.hipotesis);
    d.T7 = std::clamp<int>(COMMESUP::Leecombi(c, d.tabla), 0, kRanurasHipotesis);
    d.fuego = COMMESUP::LeeDatosFuego(c);
    // The cold pass of a fire run checks as a run without fire: cold materials,
    // whole sections, the project's combinations.
    if (situacion == COMPSECW::Situacion::Frio) d.fuego.FUEGO = 0;
    COMPSECW::LeeMaterialesYFluencia(c, d);
    // The fire situation is a combination of its own, as in the plane checks.
    COMPSECW::AplicaCoeficientesFuego(d.fuego.FUEGO != 0, d.T7, d.H6, d.hipotesis, d.tabla);
    d.ultimaCarga = COMMESUP::Leecarba1(c, d.cargas);
    d.barras.assign(static_cast<size_t>(std::max(n0, 0)), RegistroBarra{});
    for (int j = 0; j < n0; ++j) COMMESUP::Leebarra(c, static_cast<int16_t>(j), d.barras[j]);
    // The free nodes' deflections under the spatial displacements, at the nodes' own coordinates.
    const int n1 = g.Nudos();
    TablasNudos nudos;
    ContextoTrabajo lectura = c;  // the node reader recounts N1; the run keeps its own count
    COMUNMET::Leenudos1Doravex(lectura, nudos, 0);
    CoordenadasNudos xyz(static_cast<size_t>(std::max(n1, 0)));
    for (size_t n = 0; n < xyz.size() && 4 * n + 2 < nudos.coordenadas.size(); ++n)
        xyz[n] = {nudos.coordenadas[4 * n], nudos.coordenadas[4 * n + 1], nudos.coordenadas[4 * n + 2]};
    const DesplazamientosNudos desp = FlechasNudosLibres::LeeYAsignaDesplazamientosDeNudos(c, n1, true);
    COMPSECW::DeformacionesNudosLibres(c, d, desp, xyz);
    // A spatial frame has no computed buckling lengths: each bar carries its own factors.
    d.longitudes.assign(static_cast<size_t>(std::max(n0, 0)), COMPSECW::LongitudesPandeo{});
    d.factoresMadera = ComseMAD::FactoresCombinaciones(c, d.fuego.FUEGO != 0);
}

std::string LeeCopiaIncendio(const ContextoTrabajo& c, std::optional<CopiaIncendio>& copia) {
    copia.reset();
    if (!Tradpor2::CopiasDeFuego(c.generales, COMMESUP::LeeDatosFuego(c))) return {};
    CopiaIncendio k{c};
    k.contexto.FijaExtensionPortico(kPorticoPrimerOrden);
    COMMESUP::LEEDATOS1(k.contexto);
    k.H = analisis_espacial::CasosDeCarga(k.contexto, "COSMET");
    SIMPLIF::LEEHIPOTE(k.contexto, k.hipotesis);
    k.T = std::clamp<int>(COMMESUP::Leecombi(k.contexto, k.proyecto), 0, kRanurasHipotesis);
    TablaCombinaciones propia{};
    const int T7 = std::clamp<int>(COMMESUP::Leecombi(c, propia), 0, kRanurasHipotesis);
    const std::filesystem::path esfuerzos = c.Ruta(FicheroTrabajo::ESFUE1Base);
    if (k.T != T7 || k.contexto.generales.Barras() != c.generales.Barras() || !AlmacenTrabajo::Existe(esfuerzos))
        return "La comprobaci\xA2n a fuego combina las hip\xA2tesis de la copia de primer orden, cuyos esfuerzos no "
               "se han calculado o no son de esta estructura. Guarde la estructura desde el programa principal y "
               "vuelva a calcularla.";
    k.esfuerzos = esfuerzos.string();
    copia = std::move(k);
    return {};
}

void CasosDeIncendio(CopiaIncendio& copia, COMPSECW::DatosComprobacion& d) {
    COMPSECW::DatosComprobacion::CasosPropios propios;
    propios.H6 = d.H6;
    propios.tabla = d.tabla;
    propios.cargas = std::move(d.cargas);
    propios.ultimaCarga = d.ultimaCarga;
    d.casosPropios = std::move(propios);
    d.H6 = copia.H;
    d.hipotesis = copia.hipotesis;
    d.tabla = copia.proyecto;
    MENU1::CombinacionesFuego(copia.T, copia.H, copia.hipotesis, d.tabla);
    d.ultimaCarga = COMMESUP::Leecarba1(copia.contexto, d.cargas);
    d.ficheroEsfuerzos = copia.esfuerzos;
    COMPSECW::FluenciaMadera(copia.contexto, d);
    d.factoresMadera = ComseMAD::FactoresCombinaciones(copia.contexto, true);
}

namespace {

// The laws of one bar combined from H load cases whose end forces are in `fichero` (none: ESFUE1).
void LeyesDeCasos(const ContextoTrabajo& c, int H, int T, const TablaCombinaciones& tabla,
                  const std::vector<RegistroCargaBarra>& todas, int32_t ultimaCarga, const std::string& fichero,
                  int16_t barra, const RegistroBarra& b, LeyesEsfuerzos& porHipotesis, LeyesEsfuerzos& F) {
    std::vector<RegistroEsfuerzosBarra> extremoI(static_cast<size_t>(H));
    if (fichero.empty())
        for (int h = 0; h < H; ++h) COMUNMET::LeeEsfue1Doravex(c, static_cast<int32_t>(barra) * H + h + 1, extremoI[h]);
    else
        COMUNPOM::LeeEsfue1Seguidos(c, static_cast<int32_t>(barra) * H + 1, extremoI, fichero);
    std::vector<RegistroCargaBarra> cargas;
    for (int32_t k = 0; k <= ultimaCarga && k < static_cast<int32_t>(todas.size()); ++k)
        if (todas[k].BARRA == barra) cargas.push_back(todas[k]);
    // ESFUE1 of a second-order run holds each combination's forces on its deformed frame: the moments
    // between the ends are the beam-column's (the fire copy's file holds the first-order load cases).
    const bool segundoOrden = c.generales.MODOCALCULO == 2 && fichero.empty();
    const ENVOLMEW::LeyesEsfuerzosBarra l = ENVOLMEW::CalculaLeyesEsfuerzosBarra(b, cargas, extremoI, tabla, T, segundoOrden);
    // The analysis' components are those of the checks, in the same order.
    const auto copia = [](const analisis_espacial::LeyesBarra& ley, int columna, LeyesEsfuerzos& destino) {
        for (int k = 0; k < kEstaciones; ++k)
            for (int j = 0; j < kComponentes; ++j) destino(k, columna, j) = static_cast<float>(ley[j][k]);
    };
    porHipotesis.Dimensiona(ColumnasPorHipotesis(H));
    for (int h = 0; h < H; ++h) copia(l.hipotesis[h], h, porHipotesis);
    F.Dimensiona(kColumnasCombinacion);
    for (int m = 0; m < T; ++m) copia(l.combinaciones[m], m, F);
}

}  // namespace

void DaLeyesCombinacionesBarra(const ContextoTrabajo& c, const COMPSECW::DatosComprobacion& d, int16_t barra,
                               const RegistroBarra& b, LeyesEsfuerzos& porHipotesis, LeyesEsfuerzos& F) {
    LeyesDeCasos(c, d.H6, d.T7, d.tabla, d.cargas, d.ultimaCarga, d.ficheroEsfuerzos, barra, b, porHipotesis, F);
}

std::vector<std::array<bool, 2>> AlabeoLibreDeBarras(ContextoTrabajo& c, const std::vector<RegistroBarra>& barras) {
    TablasNudos nudos;
    ContextoTrabajo lectura = c;  // the node reader recounts N1; the run keeps its own count
    COMUNMET::Leenudos1Doravex(lectura, nudos, 0);
    const int n1 = static_cast<int>(nudos.muelles.size());
    const auto valido = [&](int16_t n) { return n >= 0 && n < n1; };
    std::vector<int> barrasEn(static_cast<size_t>(std::max(n1, 0)), 0);
    for (const RegistroBarra& b : barras)
        if (b.ANULA == 0 && b.MENOR != b.MAYOR && valido(b.MENOR) && valido(b.MAYOR)) {
            ++barrasEn[static_cast<size_t>(b.MENOR)];
            ++barrasEn[static_cast<size_t>(b.MAYOR)];
        }
    std::vector<std::array<bool, 2>> libre(barras.size(), {false, false});
    for (size_t j = 0; j < barras.size(); ++j) {
        const RegistroBarra& b = barras[j];
        const TRADPORW::ArticulacionEspacial a = TRADPORW::DaArticulacionBarraEspacial(b.ARTICULACION);
        const auto extremo = [&](int16_t n, int articulacion) {
            if (articulacion != 0) return true;
            if (!valido(n)) return false;
            const bool empotrado = TRADPORW::DaCodigoApoyoNudoEspacial(n, nudos) % 1000 == 111;
            return !empotrado && barrasEn[static_cast<size_t>(n)] < 2;
        };
        libre[j] = {extremo(b.MENOR, a.inicio), extremo(b.MAYOR, a.fin)};
    }
    return libre;
}

bool EsBarraConPresillas(const RegistroBarra& b, const DatosSeriePerfil& ds) {
    return ds.PosicionPresillas == "X" || ds.PosicionPresillas == "Y" || PROVIS::EsTipoEntre50y56(b.TIPO);
}

bool PandeaPorRadioMinimo(const RegistroBarra& b, const DatosSeriePerfil& ds, double iz, double iy, double iMinimo) {
    return (b.TIPO > 27 || b.TIPO == 25) && ds.NumeroPerfiles == 1 && iMinimo > 0 && 0.99 * iz > iMinimo &&
           0.99 * iy > iMinimo;
}

bool PreparaBarraEspacial(ContextoTrabajo& c, COMPSECW::DatosComprobacion& d, int j, ENVOLPAN::FicheroEsfuerzos* esfuerzos,
                          COMPSECW::BarraComprobada& x, BanderasBarra& banderas) {
    const DatosGenerales& g = c.generales;
    const auto barra = static_cast<int16_t>(j);
    x.barra = barra;
    x.b = d.barras[j];
    RegistroBarra& b = x.b;
    if (c.muestraProgreso) c.muestraProgreso("Comprobando la barra :" + std::to_string(j));
    if (b.ANULA != 0 || b.MENOR == b.MAYOR) return false;
    x.material = &COMPSECW::MaterialDeBarra(d, barra, b, g.NUMERODETABLADEMATERIALGENERAL, "COSMET");
    if (x.material->TIPOMATERIAL != 1 && x.material->TIPOMATERIAL != 2) return false;
    x.L = b.LONGITUD;
    if (const auto& propios = d.casosPropios) {
        // The results file keeps the laws of the frame's own load cases; the checks take the fire situation's.
        LeyesDeCasos(c, propios->H6, d.T7, propios->tabla, propios->cargas, propios->ultimaCarga, {}, barra, b,
                     x.porHipotesis, x.F);
        if (esfuerzos) esfuerzos->Anade(barra, propios->H6, x.porHipotesis);
        DaLeyesCombinacionesBarra(c, d, barra, b, x.porHipotesis, x.F);
    } else {
        DaLeyesCombinacionesBarra(c, d, barra, b, x.porHipotesis, x.F);
        if (esfuerzos) esfuerzos->Anade(barra, d.H6, x.porHipotesis);
    }
    if (x.material->TIPOMATERIAL == 2) {
        x.madera = true;
        return true;
    }

    // The yield strength falls with the plate thickness of the section (DB SE-A table 4.1).
    x.fy = MENU1::DaLimiteElasticoReducido(FerriscaDLL8::CalculaLF, x.material->CODIGOMATERIAL, b.TIPO, b.TAMANO,
                                           x.material->LIMITEELASTICO);
    x.viga = b.CLASE == COMPSECW::kClaseViga;
    x.info = InfoBarra{};  // its texts are the check's own (see COMPSECW.h)
    x.cz = b.PEX;
    x.cy = b.PEY;
    IMTE::FORTAPOM(c, d.fuego, b, x.cp, x.ds);
    x.s = b.TAMANO;
    const int s = x.s;
    // Steel in fire: its temperature and the fall of its strength and stiffness.
    x.fuego = FuegoAcero::ReduccionBarra(d.fuego, b, x.cp, x.ds, s);
    CompruebaIndice(s, kTamanosSerie, {"COSMET", barra});
    const auto& cp = x.cp;
    if (!(cp.Area[s] > 0)) throw ErrorMotor("", CodigoError::Desbordamiento, 9, barra, "COSMET");
    x.cortante = ENVOLPAN::CalculoMayorCortanteyTension(x.ds, s, d.T7, x.F);
    x.menorAxil = ELSEPORW::MenorAxil(x.F, -1);
    if (!(x.menorAxil < 1e19f)) x.menorAxil = 0;  // no combination

    // Slenderness λ = β·L/i of both axes (L in m, i in cm).
    x.iz = std::sqrt(cp.InerciaZ[s] / cp.Area[s]);
    x.iy = std::sqrt(cp.InerciaY[s] / cp.Area[s]);
    x.lz = x.iz > 0 ? 100 * x.cz * x.L / x.iz : 0;
    x.ly = x.iy > 0 ? 100 * x.cy * x.L / x.iy : 0;

    if (EsBarraConPresillas(b, x.ds)) {
        if (b.TIPO >= 51 && b.TIPO <= 56) b.SEPPERF = static_cast<int16_t>(200 + 50 * (b.TIPO - 50));
        // Battens sized (or checked) first, so that the chord slenderness is that of their real spacing.
        float Vmax = 0;
        for (int m = 0; m < d.T7; ++m)
            for (int k = 0; k < kEstaciones; ++k)
                Vmax = std::max({Vmax, std::fabs(x.F(k, m, kCortantePlano)), std::fabs(x.F(k, m, kCortanteFuera))});
        const PROVIS::ResultadoPresillas p = PROVIS::CalculaPresillas(b, cp, x.ds, x.menorAxil, x.fy, Vmax, g);
        x.fuerzasPresillas = {p.V, p.T, p.M, p.tau, p.sigma};
        const double i1 = cp.RadioGiroMinimo[s];
        if (i1 > 0 && b.SEPPRES != 0) {
            const double l1 = (b.SEPPRES / 10.0) / i1;
            // The battens stand across the free axis: "Y" about the weak axis, "X" about the strong one.
            const char eje = x.ds.PosicionPresillas.empty() ? ' ' : x.ds.PosicionPresillas[0];
            if (eje == 'Y' && x.ly != 0) x.ly = std::hypot(x.ly, l1);
            if (eje == 'X' && x.lz != 0) x.lz = std::hypot(x.lz, l1);
        }
    } else if (PandeaPorRadioMinimo(b, x.ds, x.iz, x.iy, cp.RadioGiroMinimo[s])) {
        x.lz = 100 * x.cz * x.L / cp.RadioGiroMinimo[s];
        x.ly = 100 * x.cy * x.L / cp.RadioGiroMinimo[s];
    }
    x.lambda = std::nearbyint(std::max(x.ly, x.lz));
    if (COMPSECW::DemasiadoEsbelta(x.lambda, x.menorAxil, x.viga)) banderas[1] = 1;
    x.pe = IMTE::CalculoCaracteristicasPerfil(b, cp, x.ds);
    return true;
}

}  // namespace motor::COSMETW
