// What the steel member-check stages of a plane frame share: reading the
// frame, the force laws, section, slenderness and battens of each bar, its
// span deflections, the title and reinforcement texts, the free-node lines
// and the page layout of the check listing; with the spatial stages, the
// loop over the bars of a pass.
#include "engine/checks/ea95/COMPSECW.h"

#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/CombinacionesFuego.h"
#include "engine/checks/sections/COMPSEC2.h"
#include "engine/checks/sections/ELSEPORW.h"
#include "engine/comun/IMTE_Series.h"
#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/LISPOR3W_Combinaciones.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/Binario.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/shell/CALCULO.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/kse/LectoresKSE.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <bit>
#include <cmath>
#include <numbers>

namespace motor::COMPSECW {

namespace {

std::string Num(double x) { return Recorta(TextoImpresion(x, 7)); }
std::string Ent(double x) { return std::to_string(static_cast<long long>(std::trunc(x))); }
long long Redondea(double x) { return static_cast<long long>(std::floor(x + 0.5)); }
std::string Blancos(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }
std::string SinBlancosFinales(std::string t) {
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

// Plane support code 100·x + 10·y + rotation: a digit is 1 when restrained or sprung.
std::vector<int> CodigosApoyo(const TablasNudos& t, int n1) {
    std::vector<int> r(static_cast<size_t>(n1));
    for (int n = 0; n < n1; ++n) {
        const int codigo = static_cast<int>(std::lround(t.coordenadas[3 * n + 2]));
        const auto& m = t.muelles[n];
        const int x = (codigo / 100 % 10 != 0 || m[0] != 0) ? 1 : 0;
        const int y = (codigo / 10 % 10 != 0 || m[1] != 0) ? 1 : 0;
        const int g = (codigo % 10 != 0 || m[5] != 0) ? 1 : 0;
        r[n] = 100 * x + 10 * y + g;
    }
    return r;
}

// DESPNUDO of the project folder: per degree of freedom the value of every load case.
Tradpor2::TablaDesplazamientos LeeDesplazamientos(const ContextoTrabajo& c, int n1, int H) {
    Tradpor2::TablaDesplazamientos D;
    for (auto& v : D) v.assign(3 * static_cast<size_t>(n1), 0.0f);
    auto l = ESFPORW::AbreDesplazamientosProyecto(c, {"COMPSEC"});
    if (!l || n1 <= 0 || H <= 0) return D;
    // The file's numbers at once, then set in their places (freedom by freedom, each case in a row).
    const size_t casos = static_cast<size_t>(H);
    std::vector<double> leidos(3 * static_cast<size_t>(n1) * casos);
    const size_t n = l->Numeros(leidos.data(), leidos.size());
    for (size_t e = 0, i = 0; i < n; ++e)
        for (size_t h = 0; h < casos && i < n; ++h) D[h][e] = ASencillo(leidos[i++], l->EtiquetaError());
    return D;
}

std::string EtiquetaRefuerzo(int16_t tipo, bool extremoI) {
    switch (tipo) {
    case 1: return "   Platb.";
    case 2: return "   Cuch.";
    case 3: return extremoI ? "   Sec.var." : "   Sec. var.";
    default: return Blancos(11);
    }
}

}  // namespace

// The fire situation: its data, the fire combinations that every check of the stage uses, a note on deflections.
void ImprimeCondicionesFuego(const ContextoTrabajo& c, const DatosFuego& fuego, PaginaComprobacion& p,
                             const SIMPLIF::TablaHipotesis& hipotesis, TablaCombinaciones& tabla, int T7, int H6) {
    using namespace IMPRESWI;
    // After the cold pass's bars the fire situation starts a page of its own.
    if (p.empezada) {
        IMPRESWI::Pagina(false);
        ++p.numero;
    } else {
        p.numero = 1;
        p.empezada = true;
    }
    CabeceraComprobacion(p);
    Tabula(10);
    LineaComprobacion(p, "*** CONDICIONES GENERALES A FUEGO ***");
    Tabula(10);
    LineaComprobacion(p, "Tiempo de Estabilidad al fuego :" + std::to_string(fuego.DURACIONFUEGO) + " min.");
    bool madera = false;
    for (int j = 0; j < c.generales.Barras() && !madera; ++j) {
        RegistroBarra b;
        COMMESUP::Leebarra(c, static_cast<int16_t>(j), b);
        madera = b.ANULA == 0 && b.MATERIAL.TIPOMATERIAL == 2;
    }
    if (madera) {
        Tabula(10);
        LineaComprobacion(p, "Velocidad de carbonización :" + Num(fuego.BETA0FUEGO / 10.0) + " mm/min.");
    }
    SaltaLinea();
    SaltaLinea();
    AplicaCoeficientesFuego(true, T7, H6, hipotesis, tabla);
    LISPOR3W::ImprimeCombinacionesHipotesis(T7, tabla, " COMBINACION DE HIPOTESIS (Fuego)");
    SaltaLinea();
    SaltaLinea();
    SaltaLinea();
    Grande();
    LineaComprobacion(p, "INFORMACION FLECHAS");
    LineaComprobacion(p, "Las flechas indicadas en los listados de barra se refieren a las secciones");
    LineaComprobacion(p, "de las barras en situación de incendio.");
    LineaComprobacion(p, "En consecuencia son meramente orientativas");
    IMPRESWI::Pagina(false);
    ++p.numero;
    CabeceraComprobacion(p);
}

bool TieneRefuerzoExtremo(const RegistroBarra& b) {
    const auto platabandaOCartela = [](int16_t t) { return t == 1 || t == 2; };
    return platabandaOCartela(b.TIREFI) || platabandaOCartela(b.TIREFD);
}

bool TieneSeccionVariable(const RegistroBarra& b) { return b.TIREFI == 3 || b.TIREFD == 3; }

void CabeceraComprobacion(PaginaComprobacion& p) {
    const auto& e = IMPRESWI::Entorno();
    COMPSEC2::CabeceraComprobacionTensiones(0, p.numero, p.lineas, p.espacial, e.marcasTitulo, e.tituloProyecto);
}

void LineaComprobacion(PaginaComprobacion& p, const std::string& texto, int cuenta) {
    IMPRESWI::ImprimeTexto(texto);
    IMPRESWI::SaltaLinea();
    p.lineas = static_cast<int16_t>(p.lineas + cuenta);
}

void EmpiezaBarra(PaginaComprobacion& p, int lineasPorPagina) {
    if (!p.empezada) {
        p.empezada = true;
        p.numero = 1;
        CabeceraComprobacion(p);
    }
    if (p.lineas > lineasPorPagina - 7) {
        IMPRESWI::Pagina(false);
        ++p.numero;
        CabeceraComprobacion(p);
    }
}

void TerminaBarra(PaginaComprobacion& p, int lineasPorPagina) {
    IMPRESWI::SaltaLinea();
    ++p.lineas;
    if (p.lineas > lineasPorPagina) {
        IMPRESWI::Pagina(false);
        ++p.numero;
        CabeceraComprobacion(p);
    }
}

void LeeMaterialesYFluencia(const ContextoTrabajo& c, DatosComprobacion& d) {
    d.cuantosMateriales = MENU1::LeeMateriales(c, d.fuego.FUEGO != 0, d.materiales);
    FluenciaMadera(c, d);
}

void FluenciaMadera(const ContextoTrabajo& c, DatosComprobacion& d) {
    // Creep factors 1 + ψ2·kdef of the service class, for the deflections of timber pieces.
    MENU1::FactoresMadera madera;
    MENU1::CalculaCoeficientesMadera(static_cast<int16_t>(d.T7), static_cast<int16_t>(d.H6), c.generales.CLASEDESERVICIO,
                                     d.fuego.FUEGO != 0, d.hipotesis, d.tabla, madera);
    d.fluencia.fill(1);
    for (size_t h = 0; h < madera.fluencia.size() && h < d.fluencia.size(); ++h) d.fluencia[h] = madera.fluencia[h];
}

void TerminaComprobacion(const ContextoTrabajo& c, ENVOLPAN::FicheroEsfuerzos& esfuerzos, const ResultadoSituaciones& r,
                         PaginaComprobacion& pagina, int lineasPorPagina) {
    esfuerzos.Guarda();
    r.Tensiones().Guarda(c.Ruta(FicheroTrabajo::TENSIONES), {"COMPSEC"});
    IMPRESWI::Pagina(false);
    const auto& entorno = IMPRESWI::Entorno();
    ImprimeRelacionBarrasFueraDeNorma(r.FueraDeNorma(), pagina.lineas, pagina.numero, 0, lineasPorPagina,
                                      entorno.marcasTitulo, entorno.tituloProyecto, pagina.espacial ? "XI -" : "XIII -");
    IMPRESWI::CierraImpresora();
}

void DeformacionesNudosLibres(const ContextoTrabajo& c, DatosComprobacion& d, const DesplazamientosNudos& desp,
                              const CoordenadasNudos& xyz) {
    const int n0 = static_cast<int>(d.barras.size());
    std::vector<FlechaNudoLibre> definiciones;
    const int cuantas = COMUNPOM::LeeFlechasNudosLibres(c, definiciones);
    definiciones.resize(static_cast<size_t>(std::clamp<int>(cuantas, 0, static_cast<int>(definiciones.size()))));
    d.deformaciones = COMPSECW2::DeformacionesDeNudos(definiciones, desp, xyz, d.barras, d.T7, d.H6, d.tabla, d.fluencia);
    // Creep 1 + ψ2·kdef under a timber bar; steel creeps not (factor 1).
    std::array<float, kRanurasHipotesis> sinFluencia{};
    sinFluencia.fill(1);
    const CoeficienteFlecha coeficienteMadera = [&](int k, int comb, int h) {
        return DaCoeficienteFlecha(k, d.tabla, comb, h, d.hipotesis, d.fluencia);
    };
    const CoeficienteFlecha coeficienteAcero = [&](int k, int comb, int h) {
        return DaCoeficienteFlecha(k, d.tabla, comb, h, d.hipotesis, sinFluencia);
    };
    const auto esMadera = [&](int barra) {
        return barra >= 0 && barra < n0 && d.barras[barra].ANULA == 0 && d.barras[barra].MATERIAL.TIPOMATERIAL == 2;
    };
    FlechasNudosLibres::GeneraResultadosFlechasNudosLibres(
        c, definiciones, desp, xyz, d.T7, d.H6, d.tabla,
        [&](const FlechaNudoLibre& f) { return esMadera(f.BARRA) ? coeficienteMadera : coeficienteAcero; });
    // The combined displacements of every node, that the deformed shape
    // draws with the bars' deflections between them: combined by the bars'
    // own rule (COMPSECW::CalculaDeformadas), so that a bar's curve and its
    // end nodes belong to the same combination. A frame with timber bars
    // creeps as timber; steel takes each load case at its sign, as its bars
    // do. (The ψ rule of the free-node check would, in the code modes, take
    // the first combination for the permanent load and leave it out of the
    // active pass.) In the code modes the bars' deflections are those of the
    // serviceability combinations that the first-order pass works out from the
    // user's load cases; the nodes' come from that pass too, and the code-mode
    // pass, whose load cases are factored combinations, leaves them as they are.
    if (FlechasDePrimerOrden(c)) return;
    bool conMadera = false;
    for (int j = 0; j < n0; ++j) conMadera = conMadera || esMadera(j);
    const CoeficienteFlecha unidad = [](int, int, int) { return 1.0f; };
    const CoeficienteFlecha servicio = [&](int k, int comb, int h) {
        return FactorFlechaServicio(k, d.tabla, comb, h, d.hipotesis, conMadera ? d.fluencia : sinFluencia);
    };
    FlechasNudosLibres::GeneraDesplazamientosCombinadosNudosLibres(
        c, desp, d.T7, d.H6, d.tabla, FlechasDeServicio(c) ? servicio : conMadera ? coeficienteMadera : unidad);
}

void CompruebaBarras(ContextoTrabajo& c, DatosComprobacion& d, const PasadaBarras& p, const PreparaBarraFn& prepara,
                     const CompruebaAceroFn& acero, const TrasMaderaFn& trasMadera) {
    const int n0 = c.generales.Barras();
    FicherosDeBarras registros(c);
    d.ficheros = &registros;
    for (int j = 0; j < n0; ++j) {
        BanderasBarra banderas{};
        BarraComprobada x;
        if (!prepara(j, p.conEsfuerzos ? &p.esfuerzos : nullptr, x, banderas)) continue;
        if (x.madera) {
            const ComseMAD::ResultadoMadera r = CompruebaBarraMadera(c, d, x, p.madera, p.pagina, p.fueraDeNorma, p.tensiones);
            if (trasMadera) trasMadera(x, r);
            continue;
        }
        acero(x, banderas);
    }
    d.ficheros = nullptr;
}

bool HayZonasSingulares(const std::vector<RegistroBarra>& barras) {
    return std::any_of(barras.begin(), barras.end(),
                       [](const RegistroBarra& b) { return b.TIPOCANTOMADERA > 0 || b.TIPOVERTICEMADERA > 0; });
}

void EmpiezaSituacionPersistente(PaginaComprobacion& p) {
    if (!p.empezada) {
        p.numero = 1;
        p.empezada = true;
        CabeceraComprobacion(p);
    }
    IMPRESWI::Tabula(10);
    LineaComprobacion(p, "*** COMPROBACION EN SITUACION PERSISTENTE (SIN FUEGO) ***");
    IMPRESWI::SaltaLinea();
    ++p.lineas;
}

void PreparaComprobacion(ContextoTrabajo& c, PaginaComprobacion& p, bool intraslacional, DatosComprobacion& d,
                         Situacion situacion) {
    DatosGenerales& g = c.generales;
    const int n0 = g.Barras(), n1 = g.Nudos();
    // The force laws are built from the calculation copy's load cases.
    d.H6 = Tradpor2::HipotesisCalculo(c);
    SIMPLIF::LEEHIPOTE(c, d.hipotesis);
    d.T7 = std::clamp<int>(Tradpor2::LeecombiCalculo(c, d.tabla), 0, kRanurasHipotesis);
    const DatosFuego fuegoDelCalculo = COMMESUP::LeeDatosFuego(c);
    d.fuego = fuegoDelCalculo;
    // The cold pass of a fire run checks as a run without fire: cold materials,
    // whole sections, the project's combinations.
    if (situacion == Situacion::Frio) d.fuego.FUEGO = 0;
    // In fire the code modes calculated each combination's twin after the
    // combinations, both in a file of their own that every pass reads.
    d.ficheroEsfuerzos = Tradpor2::CopiasDeFuego(g, fuegoDelCalculo) ? Tradpor2::FicheroEsfuerzosIncendio(c) : std::string();
    LeeMaterialesYFluencia(c, d);

    if (situacion == Situacion::Frio) {
        TablaCombinaciones gemelas{};
        if (Tradpor2::TablaGemelasFuego(c, fuegoDelCalculo, d.T7, gemelas)) {
            // Combination l takes copy l alone, the combination as calculated.
            d.tabla = TablaCombinaciones{};
            for (int l = 0; l < d.T7; ++l) d.tabla.COEFICIENTES[l][l] = 1;
            d.H6 = 2 * d.T7;
        }
        EmpiezaSituacionPersistente(p);
    } else if (d.fuego.FUEGO != 0) {
        TablaCombinaciones gemelas{};
        if (Tradpor2::TablaGemelasFuego(c, d.fuego, d.T7, gemelas)) {
            // The code modes calculated each combination's fire twin as a load case of
            // its own: the listing shows the project's combinations with the factors
            // they were calculated with, and the checks take the twins.
            TablaCombinaciones proyecto{};
            const int t7 = std::clamp<int>(COMMESUP::Leecombi(c, proyecto), 0, kRanurasHipotesis);
            SIMPLIF::TablaHipotesis usuario{};
            ContextoTrabajo lectura = c;
            lectura.generales.MODOCALCULO = 0;
            SIMPLIF::LEEHIPOTE(lectura, usuario);
            ImprimeCondicionesFuego(c, d.fuego, p, usuario, proyecto, t7, kRanurasHipotesis);
            d.tabla = gemelas;
            d.H6 = 2 * d.T7;
        } else {
            ImprimeCondicionesFuego(c, d.fuego, p, d.hipotesis, d.tabla, d.T7, d.H6);
        }
    }

    // Nodes, displacements, bar loads and bars.
    TablasNudos nudos = Tradpor2::TablasNudosVacias(n1);
    FERRISWIN::Leenudos1(c, nudos);
    CoordenadasNudos xyz(static_cast<size_t>(n1));
    for (int n = 0; n < n1; ++n) xyz[n] = {nudos.coordenadas[3 * n], nudos.coordenadas[3 * n + 1], 0};
    const auto D = LeeDesplazamientos(c, n1, d.H6);
    const DesplazamientosNudos desp = COSMET2W::ExpandeDesplazamientosNudos(n1, d.H6, D);
    d.ultimaCarga = Tradpor2::Leecarba1(c, d.cargas);
    d.cargasPorBarra = ENVOLPAN::CargasPorBarra(d.cargas, d.ultimaCarga);
    // The bars as the analysis last read them, while BARRAS is unchanged since.
    d.barras = analisis_plano::LeeBarras(c, FicheroTrabajo::BARRAS, n0, {"Leebarra"});

    DeformacionesNudosLibres(c, d, desp, xyz);

    const std::vector<int> codigos = CodigosApoyo(nudos, n1);
    EstadoCalculo estado;
    const int16_t Y24 = g.Y24, Y29 = g.Y29;
    if (intraslacional) g.Y24 = g.Y29 = kIntraslacional;
    try {
        LongitudesEficacesPandeosColumnas(c, estado, d.barras, codigos, d.longitudes);
    } catch (...) {
        g.Y24 = Y24;
        g.Y29 = Y29;
        throw;
    }
    g.Y24 = Y24;
    g.Y29 = Y29;
    d.longitudes.resize(static_cast<size_t>(n0));
    d.factoresMadera = ComseMAD::FactoresCombinaciones(c, d.fuego.FUEGO != 0);

    for (auto& v : d.transversales) v.assign(3 * static_cast<size_t>(std::max(n0, 1)), 0.0f);
    FERRISWIN::LEEESFTRNPG(c, d.transversales);

    if (!FlechasDePrimerOrden(c)) {
        // The steel bars' span deflections (FlechaVanoBarra): bounded, of steel, serviceability as the run's.
        DatosFlecha acero;
        acero.servicio = FlechasDeServicio(c);
        d.flechasAcero = std::make_unique<FactoresFlecha>();
        CalculaFactoresFlecha(acero, true, d.tabla, d.H6, d.T7, d.hipotesis, d.fluencia, *d.flechasAcero);
    }
}

const RegistroMaterial& MaterialDeBarra(const DatosComprobacion& d, int16_t barra, const RegistroBarra& b,
                                        int16_t materialGeneral, const char* etapa) {
    const int16_t posicion = CALCULO::BuscaMaterial(b.MATERIAL.CODIGOMATERIAL, d.cuantosMateriales, d.materiales, materialGeneral);
    if (posicion < 0 || posicion >= static_cast<int>(d.materiales.size()))
        throw ErrorMotor("", CodigoError::FueraDeRango, 2, barra, etapa);
    return d.materiales[posicion];
}

// Buckling-length factors about z and y: the computed lengths divided by L where
// the bar asks the program to choose, or the bar's own factors.
static std::array<double, 2> FactoresPandeo(const RegistroBarra& b, const LongitudesPandeo& lp, double L) {
    return {(b.ELIGEPANDEOZ && lp.enPlano != 0 && L > 0) ? lp.enPlano / L : b.PEX,
            (b.ELIGEPANDEOY && lp.fueraPlano != 0 && L > 0) ? lp.fueraPlano / L : b.PEY};
}

// The laws of the combinations from those of the load cases, with the stage's terms.
static void CombinaLeyes(DatosComprobacion& d, BarraComprobada& x) {
    if (!d.terminos.Para(d.H6, d.T7))
        d.terminos = ENVOLPAN::TerminosCombinacion(d.tabla, d.H6, d.T7, ColumnasPorHipotesis(d.H6));
    ENVOLPAN::Combenvol(d.terminos, x.porHipotesis, x.F);
}

// Second order (the pass that follows the first-order one): what each load
// case's moment law gains between the ends of a compressed bar; none else.
static std::vector<std::array<double, kEstaciones>> GananciaSegundoOrden(const ContextoTrabajo& c, const DatosComprobacion& d,
                                                                       int16_t barra, const RegistroBarra& b,
                                                                       const EsfuerzosExtremos& extremos, int H) {
    std::vector<std::array<double, kEstaciones>> g;
    if (c.generales.MODOCALCULO != 2 || c.pasadaPrevia) return g;
    g.resize(static_cast<size_t>(std::max(H, 0)));
    for (int k = 0; k < H; ++k) {
        const ComponentesEsfuerzo &i = extremos.i[k], &z = extremos.j[k];
        const RegistroEsfuerzosBarra F{i[kAxil], i[kCortantePlano], i[kMomentoPlano], z[kAxil], z[kCortantePlano], z[kMomentoPlano]};
        std::vector<RegistroCargaBarra> cargas;
        for (const uint32_t r : d.cargasPorBarra.De(barra))
            if (d.cargas[r].HIPOTESIS == k + 1) cargas.push_back(d.cargas[r]);
        const auto m = ENVOPORW::IncrementoSegundoOrden(b, F, cargas);
        std::copy(m.begin(), m.end(), g[static_cast<size_t>(k)].begin());
    }
    return g;
}

bool PreparaBarra(ContextoTrabajo& c, DatosComprobacion& d, int j, const UnidadesListado& u, ENVOLPAN::FicheroEsfuerzos* esfuerzos,
                  BarraComprobada& x, BanderasBarra& banderas) {
    const DatosGenerales& g = c.generales;
    const auto barra = static_cast<int16_t>(j);
    x.barra = barra;
    x.b = d.barras[j];
    RegistroBarra& b = x.b;
    if (c.muestraProgreso) c.muestraProgreso("Comprobando tensiones de la barra" + std::to_string(j));
    if (b.ANULA == -1) return false;
    x.material = &MaterialDeBarra(d, barra, b, g.NUMERODETABLADEMATERIALGENERAL, "COMPSEC");
    const int H6 = d.H6, T7 = d.T7;
    const std::string& esfue = d.ficheroEsfuerzos;
    if (x.material->TIPOMATERIAL == 2) {
        // Timber: its force laws for its own check.
        x.madera = true;
        x.L = b.LONGITUD;
        EsfuerzosExtremos extremos(ColumnasPorHipotesis(H6));
        COMPSEC2::Leesfuescompsec(c, barra, b, H6, d.transversales, extremos, esfue);
        const auto segundoOrden = GananciaSegundoOrden(c, d, barra, b, extremos, H6);
        // Both size their laws themselves.
        ENVOLPAN::Envolesfues(barra, x.L, H6, d.cargas, d.cargasPorBarra.De(barra), x.porHipotesis, extremos, esfuerzos,
                              ENVOLPAN::ComponentesLeyes::Todas, segundoOrden.empty() ? nullptr : &segundoOrden);
        CombinaLeyes(d, x);
        return true;
    }
    if (x.material->TIPOMATERIAL != 1) return false;
    x.L = b.LONGITUD;
    x.viga = b.CLASE == kClaseViga;
    // Every text of the information record that a check lists it sets for the
    // bar itself: no earlier record is read, and none is written (see COMPSECW.h).
    x.info = InfoBarra{};

    const auto [cz, cy] = FactoresPandeo(b, d.longitudes[j], x.L);
    x.cz = cz;
    x.cy = cy;

    if (b.PEY != 0)
        for (auto& v : d.transversales)
            for (int k = 1; k < 3; ++k)
                if (v[3 * j + k] == 0) v[3 * j + k] = 1e-10f;

    EsfuerzosExtremos extremos(ColumnasPorHipotesis(H6));
    COMPSEC2::Leesfuescompsec(c, barra, b, H6, d.transversales, extremos, esfue);
    const auto segundoOrden = GananciaSegundoOrden(c, d, barra, b, extremos, H6);
    IMTE::FORTAPOM(c, d.fuego, b, x.cp, x.ds);
    x.s = b.TAMANO;
    const int s = x.s;
    CompruebaIndice(s, kTamanosSerie, {"COMPSEC", barra});
    x.fuego = FuegoAcero::ReduccionBarra(d.fuego, b, x.cp, x.ds, s);
    if (!(x.cp.Area[s] > 0)) throw ErrorMotor("", CodigoError::Desbordamiento, 9, barra, "COMPSEC");
    const bool conPresillas = x.ds.NumeroPerfiles >= 2 && !x.viga && b.SEPPERF != 0;
    if (d.soloFlechasDeAcero && !conPresillas) {
        // The span deflection needs the in-plane moments of the load cases and
        // the stations' inertias, nothing else (the bench hall: 10 M
        // instructions less of 0.8 G).
        ENVOLPAN::Envolesfues(barra, x.L, H6, d.cargas, d.cargasPorBarra.De(barra), x.porHipotesis, extremos, esfuerzos,
                              ENVOLPAN::ComponentesLeyes::SoloMomentoPlano, segundoOrden.empty() ? nullptr : &segundoOrden);
        x.pe = IMTE::CalculoCaracteristicasPerfil(b, x.cp, x.ds);
        return true;
    }
    // The yield strength falls with the plate thickness of the section (DB SE-A table 4.1).
    const auto clave = std::make_tuple(x.material->CODIGOMATERIAL, b.TIPO, b.TAMANO,
                                       std::bit_cast<uint32_t>(x.material->LIMITEELASTICO));
    auto limite = d.limitesReducidos.find(clave);
    if (limite == d.limitesReducidos.end())
        limite = d.limitesReducidos
                     .emplace(clave, MENU1::DaLimiteElasticoReducido(FerriscaDLL8::CalculaLF, x.material->CODIGOMATERIAL,
                                                                     b.TIPO, b.TAMANO, x.material->LIMITEELASTICO))
                     .first;
    x.fy = limite->second;
    ENVOLPAN::Envolesfues(barra, x.L, H6, d.cargas, d.cargasPorBarra.De(barra), x.porHipotesis, extremos, esfuerzos,
                          ENVOLPAN::ComponentesLeyes::Todas, segundoOrden.empty() ? nullptr : &segundoOrden);
    CombinaLeyes(d, x);
    x.cortante = ENVOLPAN::CalculoMayorCortanteyTension(x.ds, s, T7, x.F);
    x.menorAxil = ELSEPORW::MenorAxil(x.F, -1);

    // Slenderness λ = β·L/i of both axes (L in m, i in cm).
    const auto& cp = x.cp;
    const auto& ds = x.ds;
    x.iz = std::sqrt(cp.InerciaZ[s] / cp.Area[s]);
    x.iy = std::sqrt(cp.InerciaY[s] / cp.Area[s]);
    x.lz = x.iz > 0 ? 100 * x.cz * x.L / x.iz : 0;
    x.ly = x.iy > 0 ? 100 * x.cy * x.L / x.iy : 0;

    if (conPresillas) {
        SeccionPresillas sp{cp.RadioGiroMinimo[s], cp.Area[s], ds.PosicionEjeY[s], cp.Ancho[s], ds.AnchoAla[s],
                            cp.Canto[s], ds.PosicionPresillas.empty() ? ' ' : ds.PosicionPresillas[0]};
        std::vector<std::array<float, 2>> V(static_cast<size_t>(T7)), N(static_cast<size_t>(T7));
        for (int k = 0; k < T7; ++k) {
            V[k] = {x.F(0, k, kCortantePlano), x.F(20, k, kCortantePlano)};
            N[k] = {x.F(0, k, kAxil), x.F(20, k, kAxil)};
        }
        x.presillas = COMPSEC2::CalculoPresillas(barra, b, sp, x.menorAxil, V, N, x.fy, u);
        if (!x.presillas.calculada) x.avisoPresillas = x.presillas.aviso;
        if (x.presillas.calculada && cp.RadioGiroMinimo[s] > 0) {
            const double l1 = x.presillas.s / cp.RadioGiroMinimo[s];
            if (sp.PosicionPresillas == 'Y' && x.ly != 0) x.ly = std::hypot(x.ly, l1);
            if (sp.PosicionPresillas == 'X' && x.lz != 0) x.lz = std::hypot(x.lz, l1);
        }
    }
    x.lambda = std::nearbyint(std::max(x.ly, x.lz));
    if (DemasiadoEsbelta(x.lambda, x.menorAxil, x.viga)) banderas[1] = 1;
    x.pe = IMTE::CalculoCaracteristicasPerfil(b, cp, ds);
    return true;
}

namespace {
// Deflections of a spatial bar are stored as a plane frame's, whose local axes
// they share: positive along the bar's local y. The unit-load sum of the spatial
// moment law gives them the other way round.
void SentidoPlano(const ContextoTrabajo& c, ResultadoFlecha& f) {
    if (!c.espacial) return;
    for (auto& pasada : f.C)
        for (auto& estacion : pasada)
            for (float& v : estacion) v = -v;
}

}  // namespace

ComseMAD::ResultadoMadera CompruebaBarraMadera(ContextoTrabajo& c, const DatosComprobacion& d, BarraComprobada& x,
                                               const ListadoMadera& l, PaginaComprobacion& pagina,
                                               std::vector<std::string>& fueraDeNorma, FicheroLineas& tensiones) {
    const DatosGenerales& g = c.generales;
    ComseMAD::DatosMadera dm;
    dm.T = d.T7;
    dm.kmod = d.factoresMadera.kmod;
    dm.duracion = d.factoresMadera.duracion;
    dm.fuego = d.fuego;
    dm.u = l.u;
    dm.sistemaUnidades = l.sistemaUnidades;
    dm.modoCalculo = g.MODOCALCULO;
    dm.detallado = l.detallado;
    dm.lineasPorPagina = l.lineasPorPagina;
    dm.cabecera = [espacial = l.espacial](ComseMAD::PaginaListado& p) {
        const auto& e = IMPRESWI::Entorno();
        COMPSEC2::CabeceraComprobacionTensiones(0, p.numero, p.lineas, espacial, e.marcasTitulo, e.tituloProyecto);
    };
    // The span deflections of the stage, with the timber's creep.
    dm.flecha = [&](int16_t barra, const RegistroBarra& b, const ComseMAD::SeccionFlecha& s, InfoBarra& info,
                    int16_t& bandera) {
        DatosFlecha df;
        df.L = s.L;
        df.E = s.E;
        df.InerciaZ = s.Iz;
        df.Iz = s.IzEstaciones;
        df.inerciaPorEstacion = b.TIPOCANTOMADERA != 0;
        df.acero = false;
        df.servicio = FlechasDeServicio(c);
        df.PCONTRAFLECHA = b.PCONTRAFLECHA;
        if (!FlechasDePrimerOrden(c)) {
            ResultadoFlecha f = CalculaDeformadas(barra, df, d.tabla, d.H6, d.T7, x.porHipotesis, d.hipotesis, d.fluencia);
            SentidoPlano(c, f);
            GrabaFlechasVigas(c, barra, {barra, f.fa, f.fv, f.ca, f.cv});
            GrabaFlechaVigasCombinadas(c, barra, f.C);
        }
        BanderasBarra bf{};
        const bool hay = COMPSECW2::ImprimeFlechaBarra(c, barra, b, g.MODOCALCULO, info, bf);
        bandera = bf[2];
        return hay;
    };
    ComseMAD::BarraMadera m;
    m.barra = x.barra;
    m.b = x.b;
    if (static_cast<size_t>(x.barra) < d.longitudes.size()) {
        const auto [cz, cy] = FactoresPandeo(x.b, d.longitudes[static_cast<size_t>(x.barra)], x.b.LONGITUD);
        m.PEX = static_cast<float>(cz);
        m.PEY = static_cast<float>(cy);
    }
    m.material = *x.material;
    m.leyes = &x.F;
    ComseMAD::PaginaListado p{pagina.numero, pagina.lineas, pagina.empezada};
    const ComseMAD::ResultadoMadera r = ComseMAD::Comsemad(c, dm, m, p, fueraDeNorma);
    pagina.numero = p.numero;
    pagina.lineas = p.lineas;
    pagina.empezada = p.empezada;
    if (r.comprobada) AlmacenaTensionSingularBarra(x.barra, r.estaciones, tensiones);
    return r;
}

float FlechaVanoBarra(const ContextoTrabajo& c, const DatosComprobacion& d, const BarraComprobada& x, BanderasBarra& banderas) {
    const RegistroBarra& b = x.b;
    float total = 0;
    if (FlechasDePrimerOrden(c)) {
        // The code-mode pass takes the deflections its first-order pass left
        // (the combined ones stay in FLVIGCOM for the results file).
        RegistroFlechaVano r;
        if (d.ficheros) LeeFlechasVigas(d.ficheros->flechas, x.barra, r);
        else LeeFlechasVigas(c, x.barra, r);
        total = r.TOTAL;
    } else {
        DatosFlecha df;
        df.L = x.L;
        df.E = x.material->MODULOELASTICIDAD;
        df.InerciaZ = x.cp.InerciaZ[x.s];
        for (int i = 0; i < kEstaciones; ++i) df.Iz[i] = x.pe.Iz[i];
        df.PCONTRAFLECHA = b.PCONTRAFLECHA;
        df.PorcentajeLongitudRefuerzoI = PorcentajeLongitudRefuerzoI(b);
        df.PorcentajeInerciaRefuerzoI = PorcentajeInerciaRefuerzoI(b);
        df.PorcentajeLongitudRefuerzoD = PorcentajeLongitudRefuerzoD(b);
        df.PorcentajeInerciaRefuerzoD = PorcentajeInerciaRefuerzoD(b);
        df.servicio = FlechasDeServicio(c);
        ResultadoFlecha flecha =
            CalculaDeformadas(x.barra, df, d.tabla, d.H6, d.T7, x.porHipotesis, d.hipotesis, d.fluencia, d.flechasAcero.get());
        SentidoPlano(c, flecha);
        const RegistroFlechaVano registro{x.barra, flecha.fa, flecha.fv, flecha.ca, flecha.cv};
        if (d.ficheros) {
            GrabaFlechasVigas(d.ficheros->flechas, x.barra, registro);
            GrabaFlechaVigasCombinadas(d.ficheros->combinadas, x.barra, flecha.C);
        } else {
            GrabaFlechasVigas(c, x.barra, registro);
            GrabaFlechaVigasCombinadas(c, x.barra, flecha.C);
        }
        total = flecha.fv;
    }
    const int16_t nf = b.PFLECHATOTAL;
    if (nf != 0 && std::fabs(total) > x.L / nf) banderas[2] = static_cast<int16_t>(banderas[2] | 16);
    return total;
}

void GrabaBarraComprobada(const ContextoTrabajo& c, const DatosComprobacion& d, BarraComprobada& x) {
    RegistroBarra& b = x.b;
    if (x.presillas.calculada) {
        b.LARGOPRESILLA = x.presillas.dimensiones[0];
        b.ALTOPRESILLA = x.presillas.dimensiones[1];
        b.ESPESORPRESILLA = x.presillas.dimensiones[2];
    }
    const size_t j = static_cast<size_t>(x.barra);
    if (j < d.barras.size() && binario::MismosBytes(b, d.barras[j])) return;
    COMMESUP::Grababarra(c, x.barra, b);
}

TitulosBarra TitulosDeBarra(const BarraComprobada& x, const DatosGenerales& g) {
    const RegistroBarra& b = x.b;
    TitulosBarra t;
    const std::string descripcion = x.ds.Descripcion, denominacion = x.cp.Denominacion[x.s];
    const std::string barraTxt = "       Barra=" + std::to_string(x.barra);
    if (TieneSeccionVariable(b)) {
        t.cabecera = barraTxt + "      Secci\xA2n variable a partir de:   " + descripcion + " Tam:" + Recorta(denominacion) +
                     "      de:  " + Ent(x.pe.h[0]) + " mm.  a " + Ent(x.pe.h[20]) + " mm.";
        t.compacta = t.cabecera;
    } else if (b.SEPPERF != 0) {
        t.cabecera = barraTxt + Blancos(6) + descripcion + " Tam:" + Recorta(denominacion) + "   separados:" +
                     std::to_string(b.SEPPERF) + " mm. " + x.presillas.textos[0];
        t.compacta = barraTxt + Blancos(6) + descripcion + denominacion + "   separados:" + std::to_string(b.SEPPERF) +
                     " mm. " + x.presillas.textos[0];
    } else {
        if (b.TIPO == 27 || b.TIPO == 23) t.cabecera = barraTxt + Blancos(5) + descripcion + denominacion + " mm.";
        else if (b.TIPO == 26) t.cabecera = barraTxt + Blancos(5) + descripcion + " " + denominacion;
        else t.cabecera = barraTxt + Blancos(5) + descripcion + " Tam:" + Recorta(denominacion);
        t.compacta = t.cabecera;
        t.compacta.resize(150, ' ');
    }
    if (b.MATERIAL.CODIGOMATERIAL != 0 && b.MATERIAL.CODIGOMATERIAL != g.NUMERODETABLADEMATERIALGENERAL) {
        t.cabecera = SinBlancosFinales(t.cabecera) + "  Material:" + Recorta(x.material->DESCRIPCION);
        t.compacta += "  Material:" + Recorta(x.material->DESCRIPCION);
    }
    if (!TieneSeccionVariable(b)) {
        std::string ti, td;
        if (b.LPLATABI != 0)
            ti = "    nudo =" + std::to_string(b.MENOR) + EtiquetaRefuerzo(b.TIREFI, true) + "  " +
                 std::to_string(b.LPLATABI) + " x" + std::to_string(b.APLATABI) + " x" + std::to_string(b.EPLATABI) + " mm.";
        if (b.LPLATABD != 0)
            td = "    nudo =" + std::to_string(b.MAYOR) + EtiquetaRefuerzo(b.TIREFD, false) + "  " +
                 std::to_string(b.LPLATABD) + " x" + std::to_string(b.APLATABD) + " x" + std::to_string(b.EPLATABD) + " mm.";
        if (b.LPLATABI != 0 || b.LPLATABD != 0) {
            t.placas = "         Refuerzos:" + ti + td;
            t.refuerzoCompacto = "          Refuerzos:" + ti + td;
        } else {
            t.placas = "  ";
        }
    }
    return t;
}

namespace {
// The combination of the deflection a line shows, counted from 1: a node that
// never moves has none of its own, and the first stands for all.
int CombinacionDeFlecha(int16_t combinacion) { return std::max<int>(combinacion, 1); }
}  // namespace

std::string FlechasNudosDeBarra(const DatosComprobacion& d, int j, InfoBarra& info, BanderasBarra& banderas) {
    info.NumeroLineasFlechasNudos = 0;
    std::string campoNudo = Blancos(23);
    for (const auto& x : d.deformaciones) {
        const FlechaNudoLibre& f = x.definicion;
        if (f.BARRA != j) continue;
        const double D0 = x.totalSinFluencia;  // cm
        double V = D0;
        if (f.CRITERIO == 2) V = x.totalConFluencia;
        if (f.CRITERIO == 3) V = x.totalConFluencia - f.CONTRAFLECHA / 10.0;  // camber in mm
        if (info.NumeroLineasFlechasNudos < 50) {
            ++info.NumeroLineasFlechasNudos;
            info.LineasFlechasNudos[info.NumeroLineasFlechasNudos] =
                "         Flecha total del nudo:" + std::to_string(f.NUDO) + " = " +
                std::to_string(std::llabs(static_cast<long long>(std::trunc(10 * D0)))) + " mm." + " Admis. =" +
                Num(f.DESPLAZAMIENTO) + " mm.;  comb :" + std::to_string(CombinacionDeFlecha(x.combinacionTotalSin));
        }
        const bool excede = f.DESPLAZAMIENTO != 0 && std::fabs(V) > f.DESPLAZAMIENTO / 10.0;
        if (excede && f.CRITERIO >= 1 && f.CRITERIO <= 4)
            banderas[2] = static_cast<int16_t>(banderas[2] | (1 << (f.CRITERIO - 1)));
        if (f.DESPLAZAMIENTO != 0 && campoNudo == Blancos(23))
            campoNudo = "  F.nud(" + std::to_string(f.NUDO) + " ) = " + Ent(10 * V) + " mm." + " Admis. =" +
                        Num(f.DESPLAZAMIENTO) + " mm.";
    }
    return campoNudo;
}

float OmegaConFuego(double lambda, const BarraComprobada& x, float axil) {
    lambda *= x.fuego.FactorEsbeltez();
    float omega = IMTE::Omega(static_cast<float>(lambda), x.fy, axil);
    const double E = x.material ? x.material->MODULOELASTICIDAD : 0;
    if (x.fuego.enFuego && E > 0 && x.fy > 0) {
        const double lambdaRelativa = lambda / (std::numbers::pi * std::sqrt(E / x.fy));
        omega = std::max(omega, static_cast<float>(1 / FuegoAcero::ChiFuego(lambdaRelativa, x.fy)));
    }
    return omega;
}

double BetaPandeo(double i, double lambda, double L) { return L > 0 ? std::trunc(i * lambda / L + 1e-4) / 100 : 0; }

std::string LineaFuegoAcero(const FuegoAcero::Reduccion& r) {
    std::string t = Blancos(9) + "Temperatura del acero a fuego : " + std::to_string(Redondea(r.temperatura)) +
                    " ºC  ky = " + Recorta(CALCULO::RedondeaATexto(static_cast<float>(r.ky), 3)) +
                    "  kE = " + Recorta(CALCULO::RedondeaATexto(static_cast<float>(r.kE), 3));
    if (r.proteccionNoContada > 0)
        t += "  (acero sin proteger durante todo el fuego: del recubrimiento solo se conocen sus " +
             std::to_string(r.proteccionNoContada) + " min, no su espesor ni su conductividad)";
    return t;
}

std::string LineaCortanteMaximo(const ENVOLPAN::MayorCortante& cortante, const UnidadesListado& u) {
    std::string t = Blancos(9) + "Esfuerzo cortante maximo :" + Recorta(CALCULO::RedondeaATexto(u.kF * cortante.cortante, 3)) +
                    " " + u.uF;
    if (cortante.tension > 0)
        t += "               Tensión cortante maxima :" + std::to_string(Redondea(u.kS * cortante.tension)) + " " + u.uS;
    return t;
}

}  // namespace motor::COMPSECW
