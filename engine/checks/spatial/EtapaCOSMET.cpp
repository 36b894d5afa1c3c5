// Stage "COSMET": the EA-95 check of every bar of a spatial frame. Steel bars:
// ω·N/A + MZ/WZ + MY/WY at 21 stations in every combination, with the shear
// and torsion of box sections in the comparison stress √(σ² + 3τ²); timber
// bars go to the timber check. Each bar leaves its row of BREVE for the summary.
#include "engine/checks/spatial/COSMETW.h"

#include "engine/comun/PLACMET2.h"
#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/shell/CALCULO.h"
#include "engine/shell/InformeErrores.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "model/norma/Aprovechamiento.h"

#include "engine/checks/sections/FuegoAcero.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <filesystem>
#include <memory>

namespace motor::COSMETW {

namespace {

using LISTADOSPORTICO::Etapa;
using COMPSECW::BarraComprobada;
using COMPSECW::PaginaComprobacion;

constexpr const char* kTitulo = "PROGRAMA 14";

std::string Num(double x) { return Recorta(TextoImpresion(x, 7)); }
std::string Ent(double x) { return std::to_string(static_cast<long long>(std::trunc(x))); }
std::string Trunca(std::string t, size_t n) {
    if (t.size() > n) t.resize(n);
    return t;
}

// Walls (web, flange) of the welded boxes 80 to 95 by series, mm.
struct ParedesSerie {
    int16_t desde, hasta;
    float t1, t2;
};
constexpr ParedesSerie kParedesCajon[] = {
    {80, 81, 6, 8},   {82, 84, 7, 8}, {85, 85, 8, 8},   {86, 86, 8.5f, 10}, {87, 87, 9, 10},
    {88, 88, 9.5f, 10}, {89, 89, 10, 10}, {90, 91, 10, 12}, {92, 95, 10, 15},
};

bool EsCajonSoldado(int16_t tipo) { return tipo >= 80 && tipo <= 95; }

// The column of the bar's lines: the same for every bar and page.
constexpr int16_t kColumna = -2;
void En(int columna, const std::string& t) {
    IMPRESWI::Tabula(static_cast<int16_t>(std::max(columna, 1)));
    IMPRESWI::ImprimeTexto(t);
}

}  // namespace

ParedesCajon ParedesDeCajon(int16_t tipo, const DatosSeriePerfil& ds, int s) {
    if (s < 0 || s >= kTamanosSerie) return {};
    const auto tabla = static_cast<TipoSeccionSerie>(ds.TipoSeccion);
    const bool hueca = tabla == TipoSeccionSerie::HuecaLaminada || tabla == TipoSeccionSerie::HuecaConformada ||
                       tabla == TipoSeccionSerie::CajonSoldada;
    if (!hueca && !EsCajonSoldado(tipo)) return {};
    const ParedesCajon deSeccion{ds.EspesorAlma[s], ds.EspesorAla[s]};
    if (deSeccion.Cajon()) return deSeccion;
    if (EsCajonSoldado(tipo))
        for (const ParedesSerie& p : kParedesCajon)
            if (tipo >= p.desde && tipo <= p.hasta) return {p.t1, p.t2};
    return {};
}

// τ in kp/cm²: V·1000 kp over 2·h·t (mm² / 100 → cm²); T·100000 kp·cm over 2·A0·t (cm³).
TensionTangencial TensionCortanteTorsion(float Vy, float Vz, float T, float b, float h, const ParedesCajon& p, double Am) {
    if (!p.Cajon() || !(b > p.t1) || !(h > p.t2)) return {};
    const double A0 = Am > 0 ? Am : (b - p.t1) * (h - p.t2) / 100.0;  // cm²
    const double torsion = 100000.0 * std::fabs(T) / 2 / A0;
    TensionTangencial r;
    r.alma = static_cast<float>(1000.0 * std::fabs(Vy) / (2 * h * p.t1 / 100.0) + torsion / (p.t1 / 10.0));
    r.ala = static_cast<float>(1000.0 * std::fabs(Vz) / (2 * b * p.t2 / 100.0) + torsion / (p.t2 / 10.0));
    return r;
}

COMPSECW::OmegasBarra OmegasDeBarra(double ly, double lz, float fy) {
    // ω of a compressed bar (any N below zero reads as compression here).
    const auto omega = [fy](double l) { return IMTE::Omega(static_cast<float>(l), fy, -1); };
    return {omega(ly), omega(lz), omega(std::max(ly, lz))};
}

void CompruebaBarraEA95(const BarraComprobada& x, int T, TensionesBarra& S, ResultadoEspacial& r) {
    const RegistroBarra& b = x.b;
    const int s = x.s;
    const auto& cp = x.cp;
    const LeyesEsfuerzos& F = x.F;
    T = std::clamp(T, 0, kColumnasCombinacion);
    r = ResultadoEspacial{};
    const auto omega = [&](double l) { return COMPSECW::OmegaConFuego(l, x, -1); };
    r.omegas = {omega(x.ly), omega(x.lz), omega(std::max(x.ly, x.lz))};

    // Shear and torsion per combination, their largest values along the bar,
    // and the tangential stress they give at each point of the section.
    r.seccion = TangencialesDeSeccion(x);
    const SeccionTangencial& sec = r.seccion;
    for (int m = 0; m < T; ++m) {
        TangencialCombinacion& t = r.tangenciales[m];
        for (int k = 0; k < kEstaciones; ++k) {
            t.Vy = std::max(t.Vy, std::fabs(F(k, m, kCortantePlano)));
            t.Vz = std::max(t.Vz, std::fabs(F(k, m, kCortanteFuera)));
            t.T = std::max(t.T, std::fabs(F(k, m, kTorsor)));
        }
        r.Vy = std::max(r.Vy, t.Vy);
        r.Vz = std::max(r.Vz, t.Vz);
        r.T = std::max(r.T, t.T);
        t.tau[0] = sec.paredes.Cajon()
                       ? TensionCortanteTorsion(t.Vy, t.Vz, t.T, cp.Ancho[s], cp.Canto[s], sec.paredes, sec.Am).Mayor()
                       : static_cast<float>(t.T * sec.torsion[0]);
        t.tau[1] = static_cast<float>(t.Vy * sec.cortante[1] + t.T * sec.torsion[1]);
        t.tau[2] = static_cast<float>(t.Vz * sec.cortante[2] + t.T * sec.torsion[2]);
    }

    for (auto& estacion : S)
        for (auto& combinacion : estacion) combinacion.fill(0);
    for (int k = 0; k < kEstaciones; ++k)
        for (int m = 0; m < T; ++m) {
            const float N = F(k, m, kAxil), MZ = F(k, m, kMomentoPlano), MY = F(k, m, kMomentoFuera);
            const std::array<float, 6> sigma = COMPSECW::TensionesEstacionEspacial(
                N, MZ, MY, cp.Area[s], cp.ModuloZ[s], cp.ModuloY[s], r.omegas, b.PEX != 0, b.PEY != 0);
            if (N < COMPSECW::kAxilCompresion) r.comprimida = true;
            // The bending that leaves no normal stress at each axis.
            const double tZ = cp.ModuloZ[s] > 0 ? std::fabs(100000.0 * MZ) / cp.ModuloZ[s] : 0;
            const double tY = cp.ModuloY[s] > 0 ? std::fabs(100000.0 * MY) / cp.ModuloY[s] : 0;
            const auto& tau = r.tangenciales[m].tau;
            // The first largest in the order station, combination, slot, point.
            for (int ranura = 0; ranura < 6; ++ranura) {
                const double sg = sigma[ranura];
                if (ranura > 0 && sg == 0) continue;  // a buckling slot this loading does not take
                const double puntos[kPuntosTangenciales] = {sg, std::max(0.0, sg - tZ), std::max(0.0, sg - tY)};
                float mayor = 0;
                for (int p = 0; p < kPuntosTangenciales; ++p) {
                    const auto sc = static_cast<float>(std::sqrt(puntos[p] * puntos[p] + 3.0 * tau[p] * tau[p]));
                    if (p > 0 && !(sc > mayor)) continue;
                    mayor = sc;
                    if (sc > r.maximo.valor)
                        r.maximo = {sc, k, m, ranura, tau[p], N, MZ, MY, static_cast<PuntoTangencial>(p),
                                    static_cast<float>(puntos[p])};
                }
                S[k][m][ranura] = mayor;
            }
            if (N < r.menorAxil) {
                r.menorAxil = N;
                r.combinacionMenorAxil = m;
                r.estacionMenorAxil = k;
            }
        }
    if (r.maximo.valor < 0) r.maximo = GobernanteEspacial{0};
    if (!(r.menorAxil < 1e19f)) r.menorAxil = 0;
}

std::string TextoSeccion(const BarraComprobada& x) {
    const RegistroBarra& b = x.b;
    const std::string descripcion = Recorta(x.ds.Descripcion), denominacion = Recorta(x.cp.Denominacion[x.s]);
    const std::string& presillas = x.ds.PosicionPresillas;
    if (b.TIPO == 23 || (presillas != "C" && !Recorta(presillas).empty())) {
        std::string t = descripcion + " del " + denominacion;
        if (b.SEPPERF != 0) t += " Separadas " + std::to_string(b.SEPPERF) + " mm.";
        return t;
    }
    if (EsCajonSoldado(b.TIPO)) return descripcion + denominacion + " mm.";
    return descripcion + " " + denominacion;
}

std::string TextoFormula(const BarraComprobada& x, const ResultadoEspacial& r, const UnidadesListado& u) {
    const GobernanteEspacial& g = r.maximo;
    const auto& cp = x.cp;
    const int s = x.s;
    const bool comprimida = g.N < COMPSECW::kAxilCompresion;
    const std::string s1 = comprimida ? " - " : " + ", s2 = comprimida ? " - " : " ";
    const std::string N = Ent(1000.0 * std::fabs(u.kF * g.N));
    const auto momento = [&](float M) { return Num(std::trunc(1000.0 * std::fabs(u.kF * M)) / 1000); };
    const auto dos = [](float v) { return Recorta(CALCULO::RedondeaATexto(v, 2)); };
    const std::string A = dos(cp.Area[s]), WZ = dos(cp.ModuloZ[s]), WY = dos(cp.ModuloY[s]);
    const std::string sc = std::to_string(static_cast<long long>(PLACMET2::Redondea(static_cast<float>(u.kS * g.sigma))));
    // ω is used rounded to hundredths, and printed as used.
    const auto w = [](float omega) { return CALCULO::RedondeaATexto(omega, 2); };
    const COMPSECW::OmegasBarra& o = r.omegas;
    // At the axis of a shear the bending about it leaves no normal stress: its term drops.
    const bool conZ = g.punto != PuntoTangencial::EjeVy, conY = g.punto != PuntoTangencial::EjeVz;
    const std::string z = momento(g.MZ) + "/" + WZ, y = momento(g.MY) + "/" + WY;
    // Both moments' terms, each after the sign; or those of a buckling slot in brackets.
    const std::string ambos = (conZ ? s1 + "100000 x" + z : "") + (conY ? s1 + "100000 x" + y : "");
    const auto entre = [&](bool conZ_, bool conY_) {
        const std::string m = (conZ_ ? z : "") + (conZ_ && conY_ ? "+" : "") + (conY_ ? y : "");
        return m.empty() ? std::string() : s1 + "100000 x (" + m + ")";
    };
    std::string t = "\xE5=" + s2;
    switch (g.ranura) {
        case 0: t += N + "/" + A + ambos + " =" + s2 + sc; break;
        case 1: t += w(o.y) + "x" + N + "/" + A + entre(conZ, false) + " =" + sc; break;
        case 2: t += w(o.m) + "x" + N + "/" + A + entre(conZ, false) + " =" + sc; break;
        case 3: t += w(o.z) + "x" + N + "/" + A + entre(false, conY) + " =" + sc; break;
        case 4: t += w(o.m) + "x" + N + "/" + A + entre(conZ, conY) + " =" + s2 + sc; break;
        default: t += w(o.m) + "x" + N + "/" + A + ambos + " =" + s2 + sc; break;
    }
    if (TangencialVisible(g.tau, u)) {
        const double fy = x.fuego.ky * x.fy;  // fy,θ in fire
        const double resto = fy * fy - 3.0 * g.tau * g.tau;
        // A shear stress beyond fy/√3 leaves the section no normal strength at all.
        t += " -> " + Ent(u.kS * (resto > 0 ? std::sqrt(resto) : 0)) + " \xE5" "co";
    }
    return t;
}

std::string AvisoTangencialExcesiva(int barra, float tau, double fy) {
    if (tau == 0 || fy * fy - 3.0 * tau * tau >= 0) return {};
    return "Tensi\xF3n tangencial excesiva en la barra :" + TextoImpresion(barra, 7) + " de valor :" +
           TextoImpresion(tau, 7) + ". Se anular\xE1 dicha tensi\xF3n para poder continuar los c\xE1lculos";
}

namespace {

// The lines of one steel bar in the listing; returns their count.
int ListaBarra(const BarraComprobada& x, const ResultadoEspacial& r, const InfoBarra& info, bool conFlecha,
               const Etapa& etapa, const UnidadesListado& u, const std::string& seccion, const std::string& formula,
               int16_t materialGeneral) {
    using namespace IMPRESWI;
    const RegistroBarra& b = x.b;
    const auto& cp = x.cp;
    const int s = x.s;
    int lineas = 0;
    const auto salto = [&](int n = 1) {
        for (int k = 0; k < n; ++k) SaltaLinea();
        lineas += n;
    };
    Media();
    std::string cabecera = "BARRA :" + std::to_string(x.barra);
    if (b.MATERIAL.CODIGOMATERIAL != 0 && b.MATERIAL.CODIGOMATERIAL != materialGeneral)
        cabecera += "    " + Recorta(x.material->DESCRIPCION);
    En(18, cabecera);
    salto();
    Pequena();
    salto();

    const bool presillas = EsBarraConPresillas(b, x.ds);
    std::string linea = "SECCION " + seccion;
    En(kColumna + 4, linea);
    if (presillas) {
        En(kColumna + 50, "Presillas (mm.) :" + std::to_string(b.LARGOPRESILLA) + " x" + std::to_string(b.ALTOPRESILLA) +
                              " x" + std::to_string(b.ESPESORPRESILLA) + "    cada   " + std::to_string(b.SEPPRES) +
                              " mm.");
    }
    salto(2);

    const char* cabezas[] = {"Area(cm\xFD)", "Iz(cm4)", "Iy(cm4)", "Wz(cm3)", "Wy(cm3)", "i1(cm)", "It(cm4)"};
    const float valores[] = {cp.Area[s], cp.InerciaZ[s], cp.InerciaY[s], cp.ModuloZ[s],
                             cp.ModuloY[s], cp.RadioGiroMinimo[s], cp.InerciaTorsion[s]};
    for (int k = 0; k < 7; ++k) En(kColumna + 4 + 10 * k, cabezas[k]);
    salto();
    for (int k = 0; k < 7; ++k) {
        Tabula(static_cast<int16_t>(kColumna + 4 + 10 * k));
        ImprimeNumero("#####0.00", valores[k]);
    }
    salto();
    // In fire the limit is fy,θ = ky,θ·fy: the steel's temperature and factors, as plane frames list them.
    if (x.fuego.enFuego) {
        salto();
        En(kColumna + 4, Recorta(COMPSECW::LineaFuegoAcero(x.fuego)));
        salto();
    }

    if (r.comprimida) {
        salto();
        En(kColumna + 4, "DATOS DEL PANDEO :");
        salto();
        const char* pandeo[] = {"Beta-Y ", "Beta-Z", "lyp", "lzp", "C.max", "Comb."};
        for (int k = 0; k < 6; ++k) En(10 * (k + 1), pandeo[k]);
        salto();
        const float datos[] = {static_cast<float>(b.PEY), static_cast<float>(b.PEX), static_cast<float>(std::nearbyint(x.ly)),
                               static_cast<float>(std::nearbyint(x.lz)), u.kF * r.menorAxil};
        for (int k = 0; k < 5; ++k) {
            Tabula(static_cast<int16_t>(10 * (k + 1)));
            ImprimeNumero("##0.0", datos[k]);
        }
        Tabula(60);
        ImprimeNumero("##0", static_cast<float>(r.combinacionMenorAxil + 1));
        salto();
    }

    // The free nodes the bar carries, with their limits (two lines each).
    for (int k = 1; k <= info.NumeroLineasFlechasNudos; ++k) {
        En(kColumna + 4, info.LineasFlechasNudos[k]);
        salto(2);
    }
    if (conFlecha) {
        salto();
        En(kColumna + 4, info.LineaFlecha1);
        salto();
        En(kColumna + 4, info.LineaFlecha2);
        salto();
    }

    salto();
    En(1, "TENSION PONDERADA MAXIMA (" + etapa.UnidadTension() + ") :");
    salto(2);
    salto();
    En(kColumna + 4, formula);
    salto();
    En(kColumna + 4, "           Comb." + std::to_string(r.maximo.combinacion + 1) + " sec." +
                         std::to_string(r.maximo.estacion) + "/20");
    salto();
    salto();
    for (const std::string& linea : LineasTangenciales(r, x.fuego.ky * x.fy, u)) {
        En(kColumna + 4, linea);
        salto();
    }

    if (presillas) {
        salto();
        En(kColumna + 4, "CALCULO DE LAS PRESILLAS :");
        salto(2);
        const bool si = etapa.salida.SistemaUnidades != 0;
        const std::string ut = si ? u.uS : std::string("kp/cm\xFD");
        const std::string cab[] = {si ? "Q0(N)" : "Q0(kp)", si ? "T0(N)" : "T0(kp)", si ? "MP(N.cm)" : "MP(kp.cm)",
                                   "TAU (" + ut + ")", "SIG (" + ut + ")"};
        for (int k = 0; k < 5; ++k) En(kColumna + 15 * (k + 1), cab[k]);
        salto();
        // Forces in kp (kp·cm) become N (N·cm) with the stress factor of kp/cm² to N/mm² times 100.
        const double fF = si ? 100.0 * u.kS : 1, fS = si ? u.kS : 1;
        const auto& p = x.fuerzasPresillas;
        const double v[] = {fF * p[0], fF * p[1], fF * p[2], fS * p[3], fS * p[4]};
        for (int k = 0; k < 5; ++k) En(kColumna + 15 * (k + 1), Ent(v[k]));
        salto();
    }
    return lineas;
}

// Letter 6 of the options: the page "LIMITES DE DESPLAZAMIENTOS DE NUDOS"
// before the checks, page 1 of the chapter. Its rows would be the nodes with
// displacement limits of their own, but no such limits reach this stage (a
// free node's limit is listed with its bar), so the page holds its headings.
void LimitesDesplazamientosNudos(int pagina) {
    using namespace IMPRESWI;
    const EntornoListado& e = Entorno();
    COMPSEC2::EncabezadoPaginaComprobacion(0, static_cast<int16_t>(pagina), true, e.marcasTitulo, e.tituloProyecto);
    Grande();
    Tabula(12);
    MarcaTitulo();
    ImprimeTexto("LIMITES DE DESPLAZAMIENTOS DE NUDOS (mm.)");
    SaltaLinea();
    SaltaLinea();
    Media();
    SaltaLinea();
    Pequena();
    // Column stops 8k + 2: "Nudo" at the first, the six heads 3 past the next six ("\xEB" prints delta).
    const auto parada = [](int k) { return static_cast<int16_t>(8 * k + 2); };
    Tabula(parada(1));
    ImprimeTexto("Nudo");
    const char* const cabezas[] = {"\xEBX", "Lim.X", "\xEBY", "Lim.Y", "\xEBZ", "Lim.Z"};
    for (int k = 0; k < 6; ++k) {
        Tabula(static_cast<int16_t>(parada(k + 2) + 3));
        ImprimeTexto(cabezas[k]);
    }
    SaltaLinea();
    SaltaLinea();
    Pagina(false);
}

}  // namespace

std::string COSMET(ContextoTrabajo& c) {
    return LISTADOSPORTICO::EjecutaEtapa("COSMET", [&]() -> std::string {
        Etapa etapa = LISTADOSPORTICO::IniciaEtapa(c, kTitulo, "a");
        const DatosGenerales& g = c.generales;
        const int n0 = g.Barras();
        const UnidadesListado u{etapa.FactorFuerza(), etapa.FactorTension(), etapa.UnidadFuerza(), etapa.UnidadTension()};
        const bool soloDetallado = etapa.opciones.EsLetra(12, 'S');
        // "R": the detailed listing is not delivered, only the summary of the next stage.
        if (etapa.opciones.EsLetra(12, 'R')) {
            IMPRESWI::CierraImpresora();
            int16_t impresora = 0;
            IMPRESWI::AbreImpresora("NUL", "a", impresora);
        }

        PaginaComprobacion pagina;
        pagina.espacial = true;
        pagina.empezada = true;
        pagina.numero = 1;
        if (etapa.opciones.EsLetra(6, 'S')) LimitesDesplazamientosNudos(pagina.numero++);
        COMPSECW::CabeceraComprobacion(pagina);

        // Every bar writes its row anew: nothing of an earlier calculation stays behind.
        AlmacenTrabajo::Borra(c.Ruta(FicheroTrabajo::BREVE));
        // The force laws go out a block at a time, as in plane frames.
        ENVOLPAN::FicheroEsfuerzos esfuerzos(c);
        COMPSECW::ListadoMadera listadoMadera{u, etapa.salida.SistemaUnidades, true, etapa.lineasPorPagina};
        listadoMadera.espacial = true;
        // With the fire check on, a bar's row of the summary is that of the situation with its larger ratio.
        std::vector<double> usoBreve(static_cast<size_t>(std::max(n0, 0)), -1);
        const auto grabaBreve = [&](COSMET2W::RegistroBreve& breve, double uso, COMPSECW::Situacion situacion) {
            double& anterior = usoBreve[static_cast<size_t>(breve.BARRA)];
            if (anterior >= 0 && uso <= anterior) return;
            anterior = uso;
            if (situacion == COMPSECW::Situacion::Fuego) {
                const std::string aFuego = " (a fuego)";
                breve.SECCION = Trunca(breve.SECCION, 25 - aFuego.size()) + aFuego;
            }
            COSMET2W::GrabaBreve(c, breve.BARRA, breve);
        };

        const COMPSECW::ResultadoSituaciones resultados = COMPSECW::CompruebaEnCadaSituacion(c, [&](COMPSECW::Situacion situacion,
                                           COMPSECW::FicheroLineas& tensiones, std::vector<std::string>& fueraDeNorma) {
            // Every bar reads its series: the tables\' files are looked at once a situation.
            const IMTE::TablasFijas tablas(c);
            COMPSECW::DatosComprobacion d;
            PreparaComprobacionEspacial(c, d, situacion);
            const int T7 = d.T7;
            if (situacion == COMPSECW::Situacion::Frio) COMPSECW::EmpiezaSituacionPersistente(pagina);
            if (situacion == COMPSECW::Situacion::Fuego) {
                // The fire table as the combinations were given: the listing applies the fire factors to its copy.
                TablaCombinaciones proyecto{};
                COMMESUP::Leecombi(c, proyecto);
                COMPSECW::ImprimeCondicionesFuego(c, d.fuego, pagina, d.hipotesis, proyecto, T7, d.H6);
            }
            // The laws of a bar are the same in either situation: the last pass writes them.
            const bool conEsfuerzos = situacion != COMPSECW::Situacion::Frio;
            // A bar left unchecked keeps a row of the summary all the same.
            const auto prepara = [&](int j, ENVOLPAN::FicheroEsfuerzos* e, BarraComprobada& x, BanderasBarra& banderas) {
                if (PreparaBarraEspacial(c, d, j, e, x, banderas)) return true;
                COSMET2W::RegistroBreve breve;
                breve.BARRA = static_cast<int16_t>(j);
                if (x.material && x.b.ANULA == 0 && x.b.MENOR != x.b.MAYOR)
                    breve.FORMULA = "Material sin comprobaci\xA2n: " + Recorta(x.material->DESCRIPCION);
                grabaBreve(breve, 0, situacion);
                return false;
            };
            const auto madera = [&](const BarraComprobada& x, const ComseMAD::ResultadoMadera& m) {
                COSMET2W::RegistroBreve breve;
                breve.BARRA = x.barra;
                breve.SECCION = "Madera";
                breve.FORMULA = "Madera: aprovechamiento " + std::to_string(PorcentajeAprovechamiento(m.aprovechamiento)) +
                                " %" + (m.aprovechamiento > 1 ? std::string(" ") + kNoCumple : "");
                breve.ESBELTEZ = static_cast<int16_t>(std::clamp(m.esbeltez, -32768.0, 32767.0));
                grabaBreve(breve, m.aprovechamiento, situacion);
            };
            const COMPSECW::PasadaBarras pasada{esfuerzos, conEsfuerzos, pagina, listadoMadera, tensiones, fueraDeNorma};
            COMPSECW::CompruebaBarras(c, d, pasada, prepara, [&](BarraComprobada& x, BanderasBarra& banderas) {
                const int j = x.barra;
                COSMET2W::RegistroBreve breve;
                breve.BARRA = x.barra;
                RegistroBarra& b = x.b;
                auto S = std::make_unique<TensionesBarra>();
                ResultadoEspacial r;
                CompruebaBarraEA95(x, T7, *S, r);
                // The limit is fy, in fire fy,θ = ky,θ·fy.
                const float fyLimite = static_cast<float>(x.fuego.ky * x.fy);
                COMPSECW::AlmacenaTensionBarra(x.barra, fyLimite, T7, *S, 6, tensiones);
                if (r.maximo.valor > fyLimite) banderas[0] = 1;
                // The web shear of a double-T, as in plane frames: τ ≤ fy/√3.
                const bool cortanteExcedido = x.cortante.tension > fyLimite / std::sqrt(3.0f);
                if (cortanteExcedido) banderas[0] = 1;

                // Span deflections, then their texts against the limits.
                COMPSECW::FlechaVanoBarra(c, d, x, banderas);
                banderas[2] = static_cast<int16_t>(banderas[2] & ~16);
                InfoBarra info;
                // The free nodes of the bar against their DESPLAZAMIENTO limits, as in plane frames.
                COMPSECW::FlechasNudosDeBarra(d, x.barra, info, banderas);
                const bool conFlecha = COMPSECW2::ImprimeFlechaBarra(c, x.barra, b, g.MODOCALCULO, info, banderas);

                const std::string seccion = TextoSeccion(x), formula = TextoFormula(x, r, u);
                if (const std::string aviso = AvisoTangencialExcesiva(x.barra, r.maximo.tau, fyLimite); !aviso.empty())
                    MENU1::MuestraAviso(aviso);
                const int lineas = ListaBarra(x, r, info, conFlecha, etapa, u, seccion, formula,
                                              g.NUMERODETABLADEMATERIALGENERAL);
                pagina.lineas = static_cast<int16_t>(pagina.lineas + lineas);
                if (cortanteExcedido) {
                    En(kColumna + 4, "Tensi\xA2n cortante superior a fy/ra\xA1z(3)");
                    IMPRESWI::SaltaLinea();
                    ++pagina.lineas;
                }
                COMPSECW::ImprimeBarraFueraDeNorma(x.barra, b, banderas, fueraDeNorma, pagina.lineas);
                if (pagina.lineas + 20 >= etapa.lineasPorPagina && j != n0 - 1) {
                    IMPRESWI::Pagina(false);
                    ++pagina.numero;
                    COMPSECW::CabeceraComprobacion(pagina);
                } else {
                    for (int k = 0; k < 3; ++k) IMPRESWI::SaltaLinea();
                    pagina.lineas = static_cast<int16_t>(pagina.lineas + 3);
                }

                breve.SECCION = seccion;
                breve.FORMULA = formula;
                breve.ESBELTEZ = static_cast<int16_t>(std::clamp(x.lambda, -32768.0, 32767.0));
                grabaBreve(breve, fyLimite > 0 ? r.maximo.valor / fyLimite : 0, situacion);
                COMMESUP::Grababarra(c, x.barra, b);
            }, madera);
        });
        COMPSECW::TerminaComprobacion(c, esfuerzos, resultados, pagina, etapa.lineasPorPagina);
        return std::string(soloDetallado ? "PLACMET" : "COSMET2");
    });
}

}  // namespace motor::COSMETW
