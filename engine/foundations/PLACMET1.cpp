// The base-plate stage: supports, groups and pins prepared, each support sized
// or checked, listed, and the records written back to DATPLAC1.
#include "engine/foundations/PLACMET1.h"

#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNMET.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/comun/MENU1.h"
#include "engine/comun/MENU1_Diseno.h"
#include "engine/comun/TRADPORW.h"
#include "engine/shell/VentanasMotor.h"
#include "engine/impresion/PasadaPrevia.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace motor {

namespace PLACMET1 {

namespace {

using LISTADOSPORTICO::Etapa;
using PLACMET2::RedondeaPar;

constexpr char kTitulo[] = "PROGRAMA 15. Placas";
// π/180, to turn the plate position of the record from degrees into the radians of the force
// analysis.
constexpr float kRadianesPorGrado = 0.0174532925f;

// A plate group: the extremes of its supports and, once designed, its plate.
struct GrupoPlaca {
    // Filled from the supports of the group in a first pass over the records, before the first
    // plate is sized.
    EnvolventeGrupo envolvente;
    // Empty until one support of the group has been sized; the supports after it take this plate
    // and skip the sizing.
    std::optional<PlacaTrabajo> placa;
};

}  // namespace

TablasNudos LeeNudosApoyos(ContextoTrabajo& c) {
    TablasNudos t;
    // The tables hold at least 20 nodes, even for a smaller frame: 5 nodes in a plane run still
    // give 60 coordinates.
    const size_t n = static_cast<size_t>(std::max(c.generales.Nudos(), 20));
    // A spatial node takes four values in the coordinate table and a plane one three, so each
    // reader needs its own size.
    if (c.espacial) {
        t.coordenadas.assign(4 * n, 0);
        t.muelles.assign(n, {});
        COMUNMET::Leenudos1Doravex(c, t);
    } else {
        t.coordenadas.assign(3 * n, 0);
        t.muelles.assign(n, {});
        FERRISWIN::Leenudos1(c, t);
    }
    return t;
}

namespace {

DatosProyecto LeeDatosProyecto(const ContextoTrabajo& c) {
    COMMESUP::TextosZapata zapata;
    COMMESUP::LeeZapata(c, zapata);
    const float fck = static_cast<float>(MENU1::ConvierteANumero(zapata[0]));
    TablaMateriales materiales;
    const int16_t cuantos = MENU1::LeeMateriales(c, false, materiales);
    const int16_t i = CALCULO::BuscaMaterial(0, cuantos, materiales, c.generales.NUMERODETABLADEMATERIALGENERAL);
    // A material that is not in the table gives 0, which DatosDeProyecto replaces by 2600 kp/cm².
    const float fy = i >= 0 ? materiales[static_cast<size_t>(i)].LIMITEELASTICO : 0;
    return DatosDeProyecto(fy, c.generales.MODOCALCULO > 0, fck, c.generales.API != 0);
}

// The 21 result values of a checked support as the listing shows them, and their texts.
PLACMET2::TextosResultado Resultados(const PlacaTrabajo& x, const Apoyo& a, const Comprobacion& k) {
    // Slots that are not assigned below stay 0 and are still turned into text. Lengths in cm are
    // multiplied by 10 to show mm.
    std::array<float, PLACMET2::kResultados> v{};
    v[0] = RedondeaPar(10 * x.B);
    v[1] = RedondeaPar(10 * x.L);
    v[2] = RedondeaPar(10 * x.t);
    if (a.articulada) {
        // Two sizes in one number: the stiffener height in mm times 100, plus the pin's r in mm. A
        // height of 12 cm and an r of 4 cm give 12040.
        v[3] = std::floor(1000 * x.hs + 10 * a.pasador.r);
        // Packed the same way from dp and s: 3 cm and 1.2 cm give 3012. The added 0.001 keeps
        // floor from losing a unit when the float sum falls just short of the whole number.
        v[4] = std::floor(1000 * a.pasador.dp + 10 * a.pasador.s + 0.001f);
        if (x.modelo == 2) {
            v[16] = RedondeaPar(10 * x.hs);
            v[17] = RedondeaPar(x.ts);
        }
    } else {
        v[3] = RedondeaPar(10 * x.hs);
        v[4] = RedondeaPar(10 * x.ts);
    }
    v[5] = RedondeaPar(100 * x.n + x.nt);
    // Anchors per row and transverse anchors share a number: 3 and 2 give 302.
    v[6] = RedondeaPar(100 * x.d);
    v[7] = RedondeaPar(10 * x.la);
    v[8] = RedondeaPar(10 * x.dt);
    v[9] = RedondeaPar(10 * x.lt);
    v[10] = PLACMET2::Redondea(k.sigma);
    v[11] = PLACMET2::Redondea(k.sigmaP);
    v[12] = 0.01f * PLACMET2::Redondea(100 * k.indice);
    v[13] = PLACMET2::Redondea(k.tau);
    PLACMET2::TextosResultado t;
    for (int i = 0; i < PLACMET2::kResultados; ++i) {
        // NaN and infinity stop here as an overflow, before they can become text; the support loop
        // adds the node to the error.
        if (!std::isfinite(v[static_cast<size_t>(i)])) throw ErrorMotor("PLACMET", CodigoError::Desbordamiento);
        std::string s = PLACMET2::S(v[static_cast<size_t>(i)]);
        // The texts fill fixed columns; a longer number stays whole.
        const size_t ancho = (i == 3 && a.articulada) ? 7 : 6;
        if (s.size() < ancho) s.resize(ancho, ' ');
        t[static_cast<size_t>(i)] = s;
    }
    return t;
}

// A record written to DATPLAC1 holds finite values only.
void CompruebaRegistroFinito(const RegistroPlacaZapata& r) {
    // Recorre hands every value to this visitor. Once one is not finite, ok stays false for the
    // rest of the record.
    struct Finito {
        bool ok = true;
        void operator()(std::string_view, float v) { ok = ok && std::isfinite(v); }
        void Linea() {}
    } f;
    Recorre(f, r);
    if (!f.ok) throw ErrorMotor("GrabaDatosPLACAZAPATA", CodigoError::Desbordamiento, 0, static_cast<int32_t>(r.NUDO));
}

// The chapter heading before the 1st, 3rd, 6th ... block.
void Cabecera(int& secciones) {
    LISTADOSPORTICO::CabeceraPagina("XII -", secciones + 1, 2, 3, 11, 70);
    IMPRESWI::Grande();
    IMPRESWI::Tabula(12);
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto("BASAS DE PILARES");
    IMPRESWI::SaltaLinea();
    ++secciones;
}

// Runs the stage in two passes over the plate records. The first gathers the force extremes of
// each group; the second sizes, checks and lists one support at a time. The records are written
// back only after the last support, so an error on the way leaves DATPLAC1 as it was.
std::string Ejecuta(ContextoTrabajo& c) {
    FERRISWIN::LEEDISPBBB(c);
    FERRISWIN::LeePornumBBB(c);
    c.FijaExtensionPortico(c.numeroPortico);
    COMMESUP::LEEDATOS1(c);
    // The letter N in option 13 leaves the stage out: nothing is computed or written, and the name
    // returned is EMPALMET instead of ZAPAMET.
    if (LISTADOSPORTICO::OpcionesListado{c.generales.ES[3]}.EsLetra(13, 'N')) {
        FERRISWIN::MuestraTituloProgreso(c, 0, kTitulo);
        return "EMPALMET";
    }
    Etapa etapa = LISTADOSPORTICO::IniciaEtapa(c, kTitulo, "a");
    LISTADOSPORTICO::CallaPasadaPrevia(c);
    const PLACMET2::UnidadesPlaca u{etapa.salida.SistemaUnidades, etapa.FactorTension(), etapa.UnidadTension()};

    Combinaciones k;
    // The count is held between 0 and the number of slots, so that loops over the combinations
    // stay inside the table.
    k.cuantas = std::clamp<int>(COMMESUP::Leecombi(c, k.tabla), 0, kRanurasHipotesis);
    k.hipotesis = c.generales.HipotesisMaxima();
    k.porCombinacion = c.generales.MODOCALCULO > 0;
    const TablasNudos nudos = LeeNudosApoyos(c);
    const std::vector<TablaComponentes> cargasNudos = CargasDeLasReacciones(c);
    std::vector<RegistroPlacaZapata> registros = COMMESUP::LeeDatosPlacaZapata(c);
    const int n = static_cast<int>(registros.size());
    for (RegistroPlacaZapata& r : registros) {
        // Option 2 asks for a plate to be sized, so the results of an earlier run are cleared
        // first. A given plate, option 1, keeps its sizes because they are what gets checked.
        if (r.OPCIONPLACAZAPATA == 2) {
            r.BPOPLACA = r.HPOPLACA = r.EPOPLACA = r.NRAOPLACA = r.DIAMOPLACA = r.ALTURACARTELA = r.LANCOPLACA = 0;
            r.ECPLACA = r.LANCOTPLACA = r.NRTOPLACA = r.DIAMOTPLACA = r.BULON = 0;
            r.ESPESORCARTELASPLACABASEARTICULADA = r.ESPESORCARTELASPILARARTICULADO = 0;
            r.DIAMETROCARTELASPLACABASEARTICULADA = r.DIAMETROCARTELASPILARARTICULADO = 0;
            r.PROLONGACIONCARTELASPLACABASEARTICULADA = r.PROLONGACIONCARTELASPILARARTICULADO = 0;
        }
        bool consistente = true;
        std::string mensaje;
        // Settled here for all records, because EsPlacaArticulada reads this field in the grouping
        // and again in the support loop.
        r.ARTICULACIONPLACA = TRADPORW::DaArticulacionPlacaZapata(c, r, nudos, consistente, mensaje) ? 1.0f : 0.0f;
    }
    const DatosProyecto p = LeeDatosProyecto(c);
    const bool espacial = c.espacial;

    // Groups: pinned bases stand alone; the extremes of every group before its plate is designed.
    std::map<int, GrupoPlaca> grupos;
    auto grupoDe = [](const RegistroPlacaZapata& r) {
        // Group 0 means that the support stands alone, which also covers given plates and pinned
        // bases whatever their record says.
        return (r.OPCIONPLACAZAPATA == 2 && !EsPlacaArticulada(r)) ? static_cast<int>(r.GRUPOPLACA) : 0;
    };
    // This pass has to end before any plate is sized. If two supports of a group bring moments of
    // 3 and 8 t·m, the first one must already be sized for 8.
    for (RegistroPlacaZapata& r : registros) {
        const bool dada = r.OPCIONPLACAZAPATA == 1;
        if (EsPlacaArticulada(r)) r.GRUPOPLACA = 0;
        // The model number survives only on a given pinned plate; all others start from model 0.
        if (!dada || !EsPlacaArticulada(r)) r.MODELOPLACA = 0;
        const int g = grupoDe(r);
        if (g == 0) continue;
        const PLACMET2::DimensionesPilar d = PLACMET2::DaDimensionesPilar(c, r);
        // A support without column data adds nothing to its group; the support loop lists it with
        // the reason.
        if (d.falta) continue;
        Apoyo a{&r, {d.b, d.h, d.tf}, false, {}, g, r.POSICIONPLACA * kRadianesPorGrado, LeeReacciones(c, static_cast<int>(r.NUDO), cargasNudos)};
        // Displacement, plate length and pin lever are 0: the plate has no length yet, and pinned
        // bases never get this far.
        ParametrosEsfuerzos pe{a.theta, 0, 0, d.h, 0};
        grupos[g].envolvente.Acumula(FormaEsfuerzos(a.reacciones, k.tabla, k.hipotesis, k.cuantas, k.porCombinacion, pe));
    }

    int secciones = 0;
    PLACMET2::ContadoresListado contadores;
    for (int i = 0; i < n; ++i) {
        RegistroPlacaZapata& r = registros[static_cast<size_t>(i)];
        const int nudo = static_cast<int>(r.NUDO);
        try {
            if (c.muestraProgreso) c.muestraProgreso("Calculando la placa del nudo :" + PLACMET2::S(static_cast<float>(nudo)));
            PLACMET2::BloqueListado b;
            b.nudo = nudo;
            b.resistenciaPortante = p.sigmaAdm;
            b.adherencia = p.tauB;
            // Starting limits for a support that fails before its check. Thickness 0 takes the
            // full strength: 2600 kp/cm², or about 2476 after dividing by 1.05 in the code modes.
            b.limiteAcero = b.limiteCartela = p.Fyd(0);
            // A given plate counts as found from the start, so it goes straight to the check.
            b.encontrada = r.OPCIONPLACAZAPATA == 1;
            const int g = grupoDe(r);
            Apoyo a{&r, {}, EsPlacaArticulada(r), {}, g, r.POSICIONPLACA * kRadianesPorGrado, {}};
            b.articulada = a.articulada;
            const PLACMET2::DimensionesPilar d = PLACMET2::DaDimensionesPilar(c, r);
            // NoCalculable ends only this support, which is still listed with its reason. An
            // ErrorMotor passes through to the outer handler and stops the stage.
            try {
                if (d.falta)
                    throw NoCalculable{"FALTAN DATOS DE LA BARRA" + PLACMET2::S(r.BARRAPATRON) + " PARA EL ESTUDIO DE LA BASA"};
                a.pilar = {d.b, d.h, d.tf};
                b.hc = d.h;
                a.reacciones = LeeReacciones(c, nudo, cargasNudos);
                if (a.articulada) {
                    const std::vector<Esfuerzos> e = EsfuerzosApoyo(a, k, 0, 0, 0);
                    // Clearing the flag keeps a given plate from being checked. A plate sized
                    // below sets it again, but the failure bit stays, since later failures are
                    // added with |=.
                    if (FueraDePlano(e)) {
                        b.fallos |= PLACMET2::kFalloFueraDePlano;
                        b.encontrada = false;
                    }
                    // FuerzaPasador returns twice the force of one side, so half of it goes to the
                    // pin search. Entry 0 of both tables is left out.
                    const PLACMET2::ResultadoArticulada pin = PLACMET2::CalculaPlacaArticulada(
                        FuerzaPasador(e, d.b) / 2, p.fy, std::vector<float>(p.tablas.diametros.begin() + 1, p.tablas.diametros.end()),
                        std::vector<float>(p.tablas.espesores.begin() + 1, p.tablas.espesores.end()), u.sistema);
                    if (!pin.encontrada) throw NoCalculable{"NO SE ENCUENTRAN PASADORES PARA LA ARTICULACION."};
                    a.pasador = {pin.d, pin.r, pin.s};
                    b.textosArticulada = pin.textos;
                }
                // The pointer stays good while other groups are added, because a std::map does not
                // move its elements.
                GrupoPlaca* grupo = g != 0 ? &grupos[g] : nullptr;
                const bool dada = r.OPCIONPLACAZAPATA == 1;
                // Sizing runs for a chosen plate only, and once per group as long as it finds a
                // plate; if it finds none, the next support of the group tries again.
                if (!dada && !(grupo && grupo->placa)) {
                    // With a group, its extremes take the place of this support's own forces, so
                    // that one plate serves all its supports.
                    const std::optional<PlacaTrabajo> x = DimensionaPlaca(a, k, p, grupo ? &grupo->envolvente : nullptr, c.muestraProgreso);
                    if (x) {
                        b.encontrada = true;
                        EscribePlaca(r, *x, a);
                        if (grupo) {
                            // Read back from the record and not copied from the sizing, so the
                            // group shares the plate as the record holds it.
                            PlacaTrabajo y = LeePlaca(r);
                            y.la = RedondeaPar(y.la);
                            y.hs = RedondeaPar(y.hs);
                            y.lt = RedondeaPar(y.lt);
                            grupo->placa = y;
                        }
                    }
                }
                // Reached by the later supports of a group, which had no sizing of their own to
                // set the flag.
                if (grupo && grupo->placa) b.encontrada = true;
                // No plate for the support: said as such, unless the pin's transverse forces say why.
                if (!b.encontrada && !(b.fallos & PLACMET2::kFalloFueraDePlano))
                    throw NoCalculable{"NO SE ENCUENTRA PLACA PARA LA BASA DE ESTE APOYO."};
                if (b.encontrada) {
                    // A working copy: corrections for this support do not change the group's
                    // plate, except a larger anchor diameter, which goes through the pointer
                    // passed below.
                    PlacaTrabajo x = (grupo && grupo->placa) ? *grupo->placa : LeePlaca(r);
                    const Comprobacion k2 = CompruebaPlaca(a, k, p, x, !dada, u.sistema, etapa.FactorFuerza(),
                                                           grupo && grupo->placa ? &*grupo->placa : nullptr);
                    // A bad position leaves a sized plate marked as not checked, while a given
                    // plate counts as checked all the same.
                    b.comprobada = !k2.posicionMala || dada;
                    b.encontrada = k2.encontrada;
                    b.posicionMala = k2.posicionMala;
                    b.fallos |= k2.fallos;
                    b.L = x.L;
                    b.tensionCartela = k2.tensionCartela;
                    b.cartelaCortante = k2.cartelaCortante;
                    b.limiteAcero = k2.limiteAcero;
                    b.limiteCartela = k2.limiteCartela;
                    b.longitudAnclaje = k2.longitudRequerida;
                    b.combinacionSigmaH = k2.combSigma;
                    b.combinacionSigmaP = k2.combSigmaP;
                    b.combinacionAnclaje = k2.combIndice;
                    // The formula texts share one width, so that the values line up.
                    const size_t w = std::max({k2.textoSigmaH.size(), k2.textoSigmaP.size(), k2.textoAnclaje.size()});
                    b.textoSigmaH = k2.textoSigmaH;
                    b.textoSigmaP = k2.textoSigmaP;
                    b.textoSigmaH.resize(w, ' ');
                    b.textoSigmaP.resize(w, ' ');
                    b.anchoTextos = static_cast<int>(w);
                    b.resultados = Resultados(x, a, k2);
                    if (!dada) {
                        // The transverse anchors never exceed the main ones: 20 mm beside main
                        // anchors of 16 mm becomes 16. The length follows the same rule, and a
                        // given plate is left as entered.
                        r.DIAMOTPLACA = std::min(r.DIAMOTPLACA, r.DIAMOPLACA);
                        r.LANCOTPLACA = std::min(r.LANCOTPLACA, r.LANCOPLACA);
                    }
                }
            } catch (const NoCalculable& x) {
                b.motivo = x.motivo;
                // Both flags are reset because a given plate had already been marked as found.
                b.encontrada = false;
                b.comprobada = false;
            }
            if (contadores.bloque == 1 || contadores.bloque % 3 == 0) Cabecera(secciones);
            // The counters go in by reference and last through the whole loop, since the heading
            // test above depends on the block number. The flag before them marks the last support.
            PLACMET2::ImpresionesPlacmet2(b, r, u, espacial, i == n - 1, contadores);
            CompruebaRegistroFinito(r);
        } catch (const ErrorMotor& x) {
            // An error that already carries a number goes on unchanged; any other is raised again
            // with this node in that place and the first error as its cause.
            if (x.barra >= 0) throw;
            throw ErrorMotor(x.modulo, x.numero, x.linea, nudo, x.programa).ConCausaDe(x);
        }
    }
    // All records go out together, including those of supports that could not be computed.
    COMMESUP::GrabaDatosPLACAZAPATA(c, n, registros);
    IMPRESWI::CierraImpresora();
    return "ZAPAMET";
}

}  // namespace

std::string PLACMET(ContextoTrabajo& c) {
    return LISTADOSPORTICO::EjecutaEtapa("PLACMET", [&] { return Ejecuta(c); });
}

}  // namespace PLACMET1

void RegistraEtapasPlacas(TablaEtapas& tabla) { tabla.Registra("PLACMET", PLACMET1::PLACMET); }

}  // namespace motor
