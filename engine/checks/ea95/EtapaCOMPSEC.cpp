// Stage "COMPSEC": the EA-95 member check of every bar of a plane frame.
#include "engine/checks/ea95/COMPSECW.h"

#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/checks/sections/COMPSEC2.h"
#include "engine/checks/sections/COMPSECW.h"
#include "engine/checks/sections/ELSEPORW.h"
#include "engine/checks/sections/IMTE.h"
#include "engine/checks/sections/IMTE_Series.h"
#include "engine/checks/timber/ComseMAD.h"
#include "engine/listings/EtapasListados.h"
#include "engine/listings/IMPRESWI.h"
#include "engine/listings/LISPOR3W.h"
#include "engine/shell/LectoresKSE.h"
#include "engine/shell/MENU1_Diseno.h"
#include "engine/shell/AccesoTrabajo.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/shell/CALCULO.h"
#include "engine/shell/COMMESUP.h"
#include "engine/shell/COMUNPOM.h"
#include "engine/shell/EstadoCalculo.h"
#include "engine/shell/FERRISWIN.h"
#include "engine/shell/TextoTrabajo.h"

#include <cmath>
#include <filesystem>

namespace motor {

namespace COMPSECW {

namespace {

using LISTADOSPORTICO::Etapa;

constexpr int16_t kPilar = 1, kViga = 2;
constexpr const char* kTitulo = "PROGRAMA 11. IMPRESION DE COMPROBACION DE SECCIONES.";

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

// CARNU1 of the project folder: per degree of freedom the value of every load case.
Tradpor2::TablaDesplazamientos LeeDesplazamientos(const ContextoTrabajo& c, int n1, int H) {
    Tradpor2::TablaDesplazamientos D;
    for (auto& v : D) v.assign(3 * static_cast<size_t>(n1), 0.0f);
    auto l = AbreTexto(c, FicheroTrabajo::CARNU1Resultados, {"COMPSEC"});
    if (!l) return D;
    for (int e = 0; e < 3 * n1; ++e)
        for (int h = 0; h < H; ++h) {
            if (!l->HayDatos()) return D;
            D[h][e] = l->Sencillo();
        }
    return D;
}

bool TieneRefuerzoExtremo(const RegistroBarra& b) {
    const auto platabandaOCartela = [](int16_t t) { return t == 1 || t == 2; };
    return platabandaOCartela(b.TIREFI) || platabandaOCartela(b.TIREFD);
}

bool TieneSeccionVariable(const RegistroBarra& b) { return b.TIREFI == 3 || b.TIREFD == 3; }

std::string EtiquetaRefuerzo(int16_t tipo, bool extremoI) {
    switch (tipo) {
    case 1: return "   Platb.";
    case 2: return "   Cuch.";
    case 3: return extremoI ? "   Sec.var." : "   Sec. var.";
    default: return Blancos(11);
    }
}

struct Pagina {
    int16_t numero = 0, lineas = 0;
    bool empezada = false;
};

void Cabecera(Pagina& p) {
    const auto& e = IMPRESWI::Entorno();
    COMPSEC2::CabeceraComprobacionTensiones(0, p.numero, p.lineas, false, e.marcasTitulo, e.tituloProyecto);
}

void Linea(Pagina& p, const std::string& texto, int cuenta = 1) {
    IMPRESWI::ImprimeTexto(texto);
    IMPRESWI::SaltaLinea();
    p.lineas = static_cast<int16_t>(p.lineas + cuenta);
}

// The fire situation: its data, the fire combinations that every check of the stage uses, a note on deflections.
void CondicionesFuego(const DatosFuego& fuego, Pagina& p, const SIMPLIF::TablaHipotesis& hipotesis,
                      TablaCombinaciones& tabla, int T7, int H6) {
    using namespace IMPRESWI;
    p.numero = 1;
    p.empezada = true;
    Cabecera(p);
    Tabula(10);
    Linea(p, "*** CONDICIONES GENERALES A FUEGO ***");
    Tabula(10);
    Linea(p, "Tiempo de Estabilidad al fuego :" + std::to_string(fuego.DURACIONFUEGO) + " min.");
    Tabula(10);
    Linea(p, "Velocidad de carbonización :" + Num(fuego.BETA0FUEGO / 10.0) + " mm/min.");
    SaltaLinea();
    SaltaLinea();
    AplicaCoeficientesFuego(true, T7, H6, hipotesis, tabla);
    LISPOR3W::ImprimeCombinacionesHipotesis(T7, tabla, " COMBINACION DE HIPOTESIS (Fuego)");
    SaltaLinea();
    SaltaLinea();
    SaltaLinea();
    Grande();
    Linea(p, "INFORMACION FLECHAS");
    Linea(p, "Las flechas indicadas en los listados de barra se refieren a las secciones");
    Linea(p, "de las barras en situación de incendio.");
    Linea(p, "En consecuencia son meramente orientativas");
    IMPRESWI::Pagina(false);
    ++p.numero;
    Cabecera(p);
}

}  // namespace

std::string COMPSEC(ContextoTrabajo& c) {
    return LISTADOSPORTICO::EjecutaEtapa("COMPSEC", [&]() -> std::string {
        Etapa etapa = LISTADOSPORTICO::IniciaEtapa(c, kTitulo, "a");
        const DatosGenerales& g = c.generales;
        const int n0 = g.Barras(), n1 = g.Nudos(), H6 = g.HipotesisMaxima();
        const UnidadesListado u{etapa.FactorFuerza(), etapa.FactorTension(), etapa.UnidadFuerza(), etapa.UnidadTension()};
        const bool detallado = etapa.opciones.EsLetra(12, 'S');

        SIMPLIF::TablaHipotesis hipotesis{};
        SIMPLIF::LEEHIPOTE(c, hipotesis);
        TablaCombinaciones tabla{};
        const int T7 = std::clamp<int>(Tradpor2::LeecombiCalculo(c, tabla), 0, kRanurasHipotesis);
        const EXPORTA::VariablesModelo& variables = EXPORTA::VariablesDelModelo();
        const DatosFuego fuego{variables.FUEGO, variables.DURACIONFUEGO, variables.BETA0FUEGO};
        TablaMateriales materiales;
        const int16_t cuantosMateriales = MENU1::LeeMateriales(c, fuego.FUEGO != 0, materiales);
        // Creep factors 1 + ψ2·kdef of the service class, for the deflections of timber pieces.
        MENU1::FactoresMadera madera;
        MENU1::CalculaCoeficientesMadera(static_cast<int16_t>(T7), static_cast<int16_t>(H6), g.CLASEDESERVICIO,
                                         fuego.FUEGO != 0, hipotesis, tabla, madera);
        std::array<float, kRanurasHipotesis> fluencia{};
        fluencia.fill(1);
        for (size_t h = 0; h < madera.fluencia.size() && h < fluencia.size(); ++h) fluencia[h] = madera.fluencia[h];

        Pagina pagina;
        if (fuego.FUEGO != 0) CondicionesFuego(fuego, pagina, hipotesis, tabla, T7, H6);

        // Nodes, displacements, bar loads and bars.
        TablasNudos nudos = Tradpor2::TablasNudosVacias(n1);
        FERRISWIN::Leenudos1(c, nudos);
        CoordenadasNudos xyz(static_cast<size_t>(n1));
        for (int n = 0; n < n1; ++n) xyz[n] = {nudos.coordenadas[3 * n], nudos.coordenadas[3 * n + 1], 0};
        const auto D = LeeDesplazamientos(c, n1, H6);
        const DesplazamientosNudos desp = COSMET2W::ExpandeDesplazamientosNudos(n1, H6, D);
        std::vector<RegistroCargaBarra> cargas;
        const int32_t ultimaCarga = Tradpor2::Leecarba1(c, cargas);
        std::vector<RegistroBarra> barras(static_cast<size_t>(n0));
        for (int j = 0; j < n0; ++j) COMMESUP::Leebarra(c, static_cast<int16_t>(j), barras[j]);

        std::vector<FlechaNudoLibre> definiciones;
        const int cuantas = COMUNPOM::LeeFlechasNudosLibres(c, definiciones);
        definiciones.resize(static_cast<size_t>(std::clamp<int>(cuantas, 0, static_cast<int>(definiciones.size()))));
        const auto deformaciones =
            COMPSECW2::DeformacionesDeNudos(definiciones, desp, xyz, barras, T7, H6, tabla, fluencia);
        const CoeficienteFlecha coeficiente = [&](int k, int comb, int h) {
            return DaCoeficienteFlecha(k, tabla, comb, h, hipotesis, fluencia);
        };
        // Creep 1 + ψ2·kdef under a timber bar; a steel bar's node keeps 1.
        std::array<float, kRanurasHipotesis> sinFluencia{};
        sinFluencia.fill(1);
        const CoeficienteFlecha coeficienteAcero = [&](int k, int comb, int h) {
            return DaCoeficienteFlecha(k, tabla, comb, h, hipotesis, sinFluencia);
        };
        FlechasNudosLibres::GeneraResultadosFlechasNudosLibres(
            c, definiciones, desp, xyz, T7, H6, tabla, [&](const FlechaNudoLibre& d) {
                const bool madera = d.BARRA >= 0 && d.BARRA < n0 && barras[d.BARRA].MATERIAL.TIPOMATERIAL == 2;
                return madera ? coeficiente : coeficienteAcero;
            });
        FlechasNudosLibres::GeneraDesplazamientosCombinadosNudosLibres(c, desp, T7, H6, tabla, coeficiente);

        const std::vector<int> codigos = CodigosApoyo(nudos, n1);
        std::vector<COMPSECW::LongitudesPandeo> longitudes;
        EstadoCalculo estado;
        COMPSECW::LongitudesEficacesPandeosColumnas(c, estado, fuego, codigos, longitudes);
        longitudes.resize(static_cast<size_t>(n0));

        TablaEsfuerzosTransversales transversales;
        for (auto& v : transversales) v.assign(3 * static_cast<size_t>(std::max(n0, 1)), 0.0f);
        FERRISWIN::LEEESFTRNPG(c, transversales);

        std::string esfuerzos;
        FicheroLineas tensiones;
        std::vector<std::string> fueraDeNorma;
        const bool traslacional = g.Y24 == 1 || g.Y29 == 1;

        // The force laws of a bar per load case and per combination (ESFUERZOS collects them).
        const auto leyesBarra = [&](int16_t barra, const RegistroBarra& b, EsfuerzosExtremos& extremos,
                                    LeyesEsfuerzos& porHipotesis, LeyesEsfuerzos& F) {
            COMPSEC2::Leesfuescompsec(c, barra, b, H6, transversales, extremos);
            ENVOLPAN::Envolesfues(barra, b.LONGITUD, H6, ultimaCarga, cargas, porHipotesis, extremos, &esfuerzos);
            ENVOLPAN::Combenvol(tabla, H6, T7, porHipotesis, F);
        };

        // Timber bars: the timber check, with the span deflections of this stage and creep.
        const LeyesEsfuerzos* leyesMadera = nullptr;
        ComseMAD::DatosMadera madera95;
        madera95.T = T7;
        madera95.kmod = madera.kmod;
        madera95.duracion = ComseMAD::FactoresCombinaciones(c, fuego.FUEGO != 0).duracion;
        madera95.fuego = fuego;
        madera95.u = u;
        madera95.sistemaUnidades = etapa.salida.SistemaUnidades;
        madera95.modoCalculo = g.MODOCALCULO;
        madera95.detallado = detallado;
        madera95.lineasPorPagina = etapa.lineasPorPagina;
        madera95.cabecera = [](ComseMAD::PaginaListado& p) {
            const auto& e = IMPRESWI::Entorno();
            COMPSEC2::CabeceraComprobacionTensiones(0, p.numero, p.lineas, false, e.marcasTitulo, e.tituloProyecto);
        };
        madera95.flecha = [&](int16_t barra, const RegistroBarra& b, const ComseMAD::SeccionFlecha& s, InfoBarra& info,
                              int16_t& bandera) {
            DatosFlecha df;
            df.L = s.L;
            df.E = s.E;
            df.InerciaZ = s.Iz;
            df.Iz = s.IzEstaciones;
            df.acero = false;
            df.PCONTRAFLECHA = b.PCONTRAFLECHA;
            const ResultadoFlecha f = CalculaDeformadas(barra, df, tabla, H6, T7, *leyesMadera, hipotesis, fluencia);
            GrabaFlechasVigas(c, barra, {barra, f.fa, f.fv, f.ca, f.cv});
            GrabaFlechaVigasCombinadas(c, barra, f.C);
            BanderasBarra bf{};
            const bool hay = COMPSECW2::ImprimeFlechaBarra(c, barra, b, g.MODOCALCULO, info, bf);
            bandera = bf[2];
            return hay;
        };

        for (int j = 0; j < n0; ++j) {
            const auto barra = static_cast<int16_t>(j);
            RegistroBarra b = barras[j];
            if (c.muestraProgreso) c.muestraProgreso("Comprobando tensiones de la barra" + std::to_string(j));
            if (b.ANULA == -1) continue;
            const int16_t posicion =
                CALCULO::BuscaMaterial(b.MATERIAL.CODIGOMATERIAL, cuantosMateriales, materiales, g.NUMERODETABLADEMATERIALGENERAL);
            if (posicion < 0 || posicion >= static_cast<int>(materiales.size()))
                throw ErrorMotor("", CodigoError::FueraDeRango, 2, barra, "COMPSEC");
            const RegistroMaterial& material = materiales[posicion];
            if (material.TIPOMATERIAL == 2) {
                EsfuerzosExtremos extremos(ColumnasPorHipotesis(H6));
                LeyesEsfuerzos porHipotesis(ColumnasPorHipotesis(H6)), F(kColumnasCombinacion);
                leyesBarra(barra, b, extremos, porHipotesis, F);
                leyesMadera = &porHipotesis;
                ComseMAD::BarraMadera x;
                x.barra = barra;
                x.b = b;
                x.material = material;
                x.leyes = &F;
                try {
                    COMPSEC2::LeeInfoBarra(c, barra, x.info);
                } catch (const ErrorMotor&) {
                    x.info = InfoBarra{};
                }
                ComseMAD::PaginaListado p{pagina.numero, pagina.lineas, pagina.empezada};
                const ComseMAD::ResultadoMadera r = ComseMAD::Comsemad(c, madera95, x, p, fueraDeNorma);
                pagina.numero = p.numero;
                pagina.lineas = p.lineas;
                pagina.empezada = p.empezada;
                if (r.comprobada) AlmacenaTensionSingularBarra(barra, r.estaciones, tensiones);
                continue;
            }
            if (material.TIPOMATERIAL != 1) continue;
            // The yield strength falls with the plate thickness of the section (DB SE-A table 4.1).
            const float fy = MENU1::DaLimiteElasticoReducido(FerriscaDLL8::CalculaLF, material.CODIGOMATERIAL, b.TIPO, b.TAMANO,
                                                             material.LIMITEELASTICO);
            const double L = b.LONGITUD;
            const bool viga = b.CLASE == kViga;
            BanderasBarra banderas{};
            InfoBarra info;
            try {
                COMPSEC2::LeeInfoBarra(c, barra, info);
            } catch (const ErrorMotor&) {
                info = InfoBarra{};  // no record yet: the bar's first check
            }

            // Buckling-length factors: the computed lengths divided by L, or the bar's own factors.
            const auto& lp = longitudes[j];
            const double cz = (b.ELIGEPANDEOZ && lp.enPlano != 0 && L > 0) ? lp.enPlano / L : b.PEX;
            const double cy = (b.ELIGEPANDEOY && lp.fueraPlano != 0 && L > 0) ? lp.fueraPlano / L : b.PEY;
            const ZonaPandeo zona = DaZonaPandeo(traslacional, cz, cy, viga);

            if (b.PEY != 0)
                for (auto& v : transversales)
                    for (int k = 1; k < 3; ++k)
                        if (v[3 * j + k] == 0) v[3 * j + k] = 1e-10f;

            EsfuerzosExtremos extremos(ColumnasPorHipotesis(H6));
            LeyesEsfuerzos porHipotesis(ColumnasPorHipotesis(H6));
            LeyesEsfuerzos F(kColumnasCombinacion);
            leyesBarra(barra, b, extremos, porHipotesis, F);
            CaracteristicasPerfil cp;
            DatosSeriePerfil ds;
            IMTE::FORTAPOM(c, fuego, b, cp, ds);
            const int s = b.TAMANO;
            CompruebaIndice(s, kTamanosSerie, {"COMPSEC", barra});
            if (!(cp.Area[s] > 0)) throw ErrorMotor("", CodigoError::Desbordamiento, 9, barra, "COMPSEC");
            const auto cortante = ENVOLPAN::CalculoMayorCortanteyTension(ds, s, T7, F);
            const float menorAxil = ELSEPORW::MenorAxil(F, -1);

            // Slenderness λ = β·L/i of both axes (L in m, i in cm).
            const double iz = std::sqrt(cp.InerciaZ[s] / cp.Area[s]), iy = std::sqrt(cp.InerciaY[s] / cp.Area[s]);
            double lz = iz > 0 ? 100 * cz * L / iz : 0, ly = iy > 0 ? 100 * cy * L / iy : 0;

            ResultadoPresillas presillas;
            std::string avisoPresillas;
            if (ds.NumeroPerfiles >= 2 && !viga && b.SEPPERF != 0) {
                SeccionPresillas sp{cp.RadioGiroMinimo[s], cp.Area[s], ds.PosicionEjeY[s], cp.Ancho[s], ds.AnchoAla[s],
                                    cp.Canto[s], ds.PosicionPresillas.empty() ? ' ' : ds.PosicionPresillas[0]};
                std::vector<std::array<float, 2>> V(static_cast<size_t>(T7)), N(static_cast<size_t>(T7));
                for (int k = 0; k < T7; ++k) {
                    V[k] = {F(0, k, kCortantePlano), F(20, k, kCortantePlano)};
                    N[k] = {F(0, k, kAxil), F(20, k, kAxil)};
                }
                presillas = COMPSEC2::CalculoPresillas(barra, b, sp, menorAxil, V, N, fy, u);
                if (!presillas.calculada) avisoPresillas = presillas.aviso;
                if (presillas.calculada && cp.RadioGiroMinimo[s] > 0) {
                    const double l1 = presillas.s / cp.RadioGiroMinimo[s];
                    if (sp.PosicionPresillas == 'Y' && ly != 0) ly = std::hypot(ly, l1);
                    if (sp.PosicionPresillas == 'X' && lz != 0) lz = std::hypot(lz, l1);
                }
            }
            const double lambda = std::nearbyint(std::max(ly, lz));
            if (lambda > 200 && menorAxil < 0 && !viga) banderas[1] = 1;

            const IMTE::PropiedadesEstaciones pe = IMTE::CalculoCaracteristicasPerfil(b, cp, ds);
            const float omega = IMTE::Omega(static_cast<float>(lambda), fy, -1000);

            auto S = std::make_unique<TensionesBarra>();
            for (int i = 0; i < kEstaciones; ++i)
                for (int k = 0; k < T7; ++k)
                    (*S)[i][k] = TensionesEstacion(F(i, k, kAxil), F(i, k, kMomentoPlano), F(i, k, kMomentoFuera),
                                                   pe.A[i], pe.Wz[i], pe.Wy[i], omega, !viga && zona.Contiene(i));
            AlmacenaTensionBarra(barra, fy, T7, *S, 5, tensiones);

            int primera = 0, ultima = 20;
            if (TieneRefuerzoExtremo(b) && L > 0) {
                primera = static_cast<int>(std::nearbyint(0.02 * b.LPLATABI / L));
                ultima = static_cast<int>(std::nearbyint(20 * (L - 0.001 * b.LPLATABD) / L));
            }
            const Maximos m = BuscaMaximos(*S, T7, primera, ultima);
            if (m.barra.valor > fy || m.origen.valor > fy || m.extremo.valor > fy) banderas[0] = 1;
            // Shear: τ ≤ fy/√3.
            const bool cortanteExcedido = cortante.tension > fy / std::sqrt(3.0f);
            if (cortanteExcedido) banderas[0] = 1;

            DatosTextos dt;
            dt.omega = omega;
            dt.fy = fy;
            dt.S = S.get();
            dt.F = &F;
            dt.A = pe.A;
            dt.WZ = pe.Wz;
            dt.WY = pe.Wy;
            dt.sistemaUnidades = etapa.salida.SistemaUnidades;
            dt.u = u;
            const TextosComprobacion tc = ImpresionCompsec(dt, m);

            // Span deflection.
            DatosFlecha df;
            df.L = L;
            df.E = material.MODULOELASTICIDAD;
            df.InerciaZ = cp.InerciaZ[s];
            for (int i = 0; i < kEstaciones; ++i) df.Iz[i] = pe.Iz[i];
            df.PCONTRAFLECHA = b.PCONTRAFLECHA;
            df.PorcentajeLongitudRefuerzoI = PorcentajeLongitudRefuerzoI(b);
            df.PorcentajeInerciaRefuerzoI = PorcentajeInerciaRefuerzoI(b);
            df.PorcentajeLongitudRefuerzoD = PorcentajeLongitudRefuerzoD(b);
            df.PorcentajeInerciaRefuerzoD = PorcentajeInerciaRefuerzoD(b);
            const ResultadoFlecha flecha =
                CalculaDeformadas(barra, df, tabla, H6, T7, porHipotesis, hipotesis, fluencia);
            GrabaFlechasVigas(c, barra, {barra, flecha.fa, flecha.fv, flecha.ca, flecha.cv});
            GrabaFlechaVigasCombinadas(c, barra, flecha.C);
            const int16_t nf = b.PFLECHATOTAL;
            if (nf != 0 && std::fabs(flecha.fv) > L / nf) banderas[2] = static_cast<int16_t>(banderas[2] | 16);

            // Information texts.
            const std::string descripcion = ds.Descripcion, denominacion = cp.Denominacion[s];
            const std::string barraTxt = "       Barra=" + std::to_string(j);
            std::string compacta;
            if (TieneSeccionVariable(b)) {
                info.LineaCabecera = barraTxt + "      Secci\xA2n variable a partir de:   " + descripcion + " Tam:" +
                                     Recorta(denominacion) + "      de:  " + Ent(pe.h[0]) + " mm.  a " + Ent(pe.h[20]) +
                                     " mm.";
                compacta = info.LineaCabecera;
            } else if (b.SEPPERF != 0) {
                info.LineaCabecera = barraTxt + Blancos(6) + descripcion + " Tam:" + Recorta(denominacion) +
                                     "   separados:" + std::to_string(b.SEPPERF) + " mm. " + presillas.textos[0];
                compacta = barraTxt + Blancos(6) + descripcion + denominacion + "   separados:" +
                           std::to_string(b.SEPPERF) + " mm. " + presillas.textos[0];
            } else {
                if (b.TIPO == 27 || b.TIPO == 23) info.LineaCabecera = barraTxt + Blancos(5) + descripcion + denominacion + " mm.";
                else if (b.TIPO == 26) info.LineaCabecera = barraTxt + Blancos(5) + descripcion + " " + denominacion;
                else info.LineaCabecera = barraTxt + Blancos(5) + descripcion + " Tam:" + Recorta(denominacion);
                compacta = info.LineaCabecera;
                compacta.resize(150, ' ');
            }
            if (b.MATERIAL.CODIGOMATERIAL != 0 && b.MATERIAL.CODIGOMATERIAL != g.NUMERODETABLADEMATERIALGENERAL) {
                info.LineaCabecera = SinBlancosFinales(info.LineaCabecera) + "  Material:" + Recorta(material.DESCRIPCION);
                compacta += "  Material:" + Recorta(material.DESCRIPCION);
            }
            info.LineaPresillas = presillas.textos[1];
            info.LineaPresillas2 = presillas.textos[2];
            std::string refuerzoCompacto = Blancos(4);
            if (!TieneSeccionVariable(b)) {
                std::string ti, td;
                if (b.LPLATABI != 0)
                    ti = "    nudo =" + std::to_string(b.MENOR) + EtiquetaRefuerzo(b.TIREFI, true) + "  " +
                         std::to_string(b.LPLATABI) + " x" + std::to_string(b.APLATABI) + " x" + std::to_string(b.EPLATABI) + " mm.";
                if (b.LPLATABD != 0)
                    td = "    nudo =" + std::to_string(b.MAYOR) + EtiquetaRefuerzo(b.TIREFD, false) + "  " +
                         std::to_string(b.LPLATABD) + " x" + std::to_string(b.APLATABD) + " x" + std::to_string(b.EPLATABD) + " mm.";
                if (b.LPLATABI != 0 || b.LPLATABD != 0) {
                    info.LineaPlacas = "         Refuerzos:" + ti + td;
                    refuerzoCompacto = "          Refuerzos:" + ti + td;
                } else {
                    info.LineaPlacas = "  ";
                }
            }
            info.LineaComprobacionSecciones = Blancos(9) + tc.barra;
            info.LineaComprobacionOrigen = Blancos(9) + tc.origen + " en el nudo:" + std::to_string(b.MENOR);
            info.LineaComprobacionExtremo = Blancos(9) + tc.extremo + " en el nudo:" + std::to_string(b.MAYOR);
            info.LineaAprovechamiento = Blancos(9) + tc.aprovechamiento;

            const double bz = L > 0 ? std::trunc(iz * lz / L) / 100 : 0, by = L > 0 ? std::trunc(iy * ly / L) / 100 : 0;
            std::string pz = (b.ELIGEPANDEOZ && (lp.k1 != 0 || lp.k2 != 0))
                                 ? "          Pandeo :      k1 =" + Num(lp.k1 / 1000.0) + "    k2 =" + Num(lp.k2 / 1000.0) + "    lz ="
                                 : "          Pandeo :" + Blancos(28) + "lz =";
            pz += std::to_string(static_cast<long long>(std::nearbyint(lz))) + "; beta z=" + Num(bz);
            std::string py = b.ELIGEPANDEOY ? "         u1 =" + Num(lp.u1 / 1000.0) + "    u2 =" + Num(lp.u2 / 1000.0) + "   ly ="
                                            : std::string("         ly =");
            py += std::to_string(static_cast<long long>(std::nearbyint(ly))) + "; beta y=" + Num(by);
            info.LineaEsbelteces = pz + py;

            // Free nodes listed under this bar.
            info.NumeroLineasFlechasNudos = 0;
            std::string campoNudo = Blancos(23);
            for (const auto& x : deformaciones) {
                const FlechaNudoLibre& d = x.definicion;
                if (d.BARRA != j) continue;
                const double D0 = x.totalSinFluencia;  // cm
                double V = D0;
                if (d.CRITERIO == 2) V = x.totalConFluencia;
                if (d.CRITERIO == 3) V = x.totalConFluencia - d.CONTRAFLECHA / 10.0;  // camber in mm
                if (info.NumeroLineasFlechasNudos < 50) {
                    ++info.NumeroLineasFlechasNudos;
                    info.LineasFlechasNudos[info.NumeroLineasFlechasNudos] =
                        "         Flecha total del nudo:" + std::to_string(d.NUDO) + " = " +
                        std::to_string(std::llabs(static_cast<long long>(std::trunc(10 * D0)))) + " mm." + " Admis. =" +
                        Num(d.DESPLAZAMIENTO) + " mm.;  comb :" + std::to_string(x.combinacionVariableSin);
                }
                const bool excede = d.DESPLAZAMIENTO != 0 && std::fabs(V) > d.DESPLAZAMIENTO / 10.0;
                if (excede && d.CRITERIO >= 1 && d.CRITERIO <= 4)
                    banderas[2] = static_cast<int16_t>(banderas[2] | (1 << (d.CRITERIO - 1)));
                if (d.DESPLAZAMIENTO != 0 && campoNudo == Blancos(23))
                    campoNudo = "  F.nud(" + std::to_string(d.NUDO) + " ) = " + Ent(10 * V) + " mm." + " Admis. =" +
                                Num(d.DESPLAZAMIENTO) + " mm.";
            }
            if (nf != 0) {
                info.LineaFlecha1 = std::string("Flecha vano ") + (b.PCONTRAFLECHA != 0 ? " (Inc. contraflecha)" : "") +
                                    " :" + Num(std::trunc(10000 * flecha.fv) / 100) + " cm." + "        admisible=" +
                                    "l/" + std::to_string(nf) + " = " + Num(std::trunc(10000 * L / nf) / 100) + " cm.";
            }
            info.LineaCortanteMaximo = Blancos(9) + "Esfuerzo cortante maximo :" +
                                       Recorta(CALCULO::RedondeaATexto(u.kF * cortante.cortante, 3)) + " " + u.uF;
            if (cortante.tension > 0)
                info.LineaCortanteMaximo += "               Tensión cortante maxima :" +
                                            std::to_string(Redondea(u.kS * cortante.tension)) + " " + u.uS;
            const double mayor = std::max({m.barra.valor, m.origen.valor, m.extremo.valor});
            info.Aprovechamiento = static_cast<float>(Redondea(mayor));
            info.EsbeltezMaxima = static_cast<float>(Redondea(lambda));

            // Listing of the bar.
            if (!pagina.empezada) {
                pagina.empezada = true;
                pagina.numero = 1;
                Cabecera(pagina);
            }
            if (pagina.lineas > etapa.lineasPorPagina - 7) {
                IMPRESWI::Pagina(false);
                ++pagina.numero;
                Cabecera(pagina);
            }
            if (detallado) {
                Linea(pagina, info.LineaCabecera);
                if (TieneRefuerzoExtremo(b)) Linea(pagina, info.LineaPlacas);
                if (!viga) Linea(pagina, info.LineaEsbelteces);
                Linea(pagina, info.LineaComprobacionSecciones, 2);
                Linea(pagina, info.LineaComprobacionOrigen, 2);
                Linea(pagina, info.LineaComprobacionExtremo, 2);
                if (!presillas.textos[1].empty()) {
                    Linea(pagina, info.LineaPresillas);
                    Linea(pagina, info.LineaPresillas2);
                }
                for (int k = 1; k <= info.NumeroLineasFlechasNudos; ++k) Linea(pagina, info.LineasFlechasNudos[k]);
                if (nf != 0 && flecha.fv != 0 && (viga || (banderas[2] & 16))) Linea(pagina, info.LineaFlecha1);
            } else {
                Linea(pagina, compacta + refuerzoCompacto);
                const double lmax = std::max(ly, lz);
                const std::string lm = lmax != 0 ? "       l(max) = " + Ent(lmax) : Blancos(20);
                const std::string fv = nf != 0 ? std::string(" F.vano ") + (b.PCONTRAFLECHA != 0 ? " (Inc. contraflecha)" : "") +
                                                     "= " + Num(std::trunc(10000 * flecha.fv) / 100) + " cm"
                                               : Blancos(21);
                Linea(pagina, "        \xE5 = " + Ent(u.kS * m.origen.valor) + " " + Ent(u.kS * m.barra.valor) + " " +
                                  Ent(u.kS * m.extremo.valor) + lm + campoNudo + Blancos(4) + fv);
                if (nf != 0 && (banderas[2] & 16)) Linea(pagina, Blancos(9) + "Flecha de vano superior a la admisible l/" + std::to_string(nf));
            }
            if (!avisoPresillas.empty()) Linea(pagina, Blancos(9) + avisoPresillas);
            if (b.VUELCO != 0) Linea(pagina, Blancos(9) + "Pandeo lateral (vuelco): no comprobado con la EA-95");
            if (cortanteExcedido) Linea(pagina, Blancos(9) + "Tensión cortante superior a fy/raíz(3)");
            Linea(pagina, info.LineaCortanteMaximo);
            Linea(pagina, info.LineaAprovechamiento);
            ImprimeBarraFueraDeNorma(barra, b, banderas, fueraDeNorma, pagina.lineas);
            IMPRESWI::SaltaLinea();
            ++pagina.lineas;
            if (pagina.lineas > etapa.lineasPorPagina) {
                IMPRESWI::Pagina(false);
                ++pagina.numero;
                Cabecera(pagina);
            }

            COMPSEC2::Grabainfobarra(c, barra, info);
            if (presillas.calculada) {
                b.LARGOPRESILLA = presillas.dimensiones[0];
                b.ALTOPRESILLA = presillas.dimensiones[1];
                b.ESPESORPRESILLA = presillas.dimensiones[2];
            }
            COMMESUP::Grababarra(c, barra, b);
        }

        ENVOLPAN::GuardaEsfuerzos(c, esfuerzos);
        tensiones.Guarda(c.Ruta(FicheroTrabajo::TENSIONES), {"COMPSEC"});
        IMPRESWI::Pagina(false);
        const auto& entorno = IMPRESWI::Entorno();
        ImprimeRelacionBarrasFueraDeNorma(fueraDeNorma, pagina.lineas, pagina.numero, 0, etapa.lineasPorPagina,
                                          entorno.marcasTitulo, entorno.tituloProyecto);
        bool singular = false;
        for (const RegistroBarra& b : barras) singular = singular || b.TIPOCANTOMADERA > 0 || b.TIPOVERTICEMADERA > 0;
        IMPRESWI::CierraImpresora();
        return singular ? "SINGUMAD" : "PLACPORM";
    });
}

}  // namespace COMPSECW

void RegistraEtapasComprobacion(TablaEtapas& tabla) { tabla.Registra("COMPSEC", COMPSECW::COMPSEC); }

}  // namespace motor
