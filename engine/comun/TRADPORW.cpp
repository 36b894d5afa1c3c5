/*
 * Checks a frame's data before the calculation and completes the bar records on the way. TRADPORM
 * reads the general data, materials, nodes and bars, works through the bars one by one, then looks
 * at nodes, buckling choices, loads and hinges, and ends with the shared checks. Each
 * contradiction becomes a line of the error file kept by FicheroErrores and turns the result from
 * 0 to -1, without stopping the run. The node and bar tables stay in memory throughout, so later
 * steps see what earlier ones changed, and altered records are written back as they are settled.
 */
#include "engine/comun/TRADPORW.h"

#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/Binario.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace motor::TRADPORW {

// ---------------------------------------------------------------- the error file

FicheroErrores::FicheroErrores(const ContextoTrabajo& c) : ruta_(c.Ruta(FicheroTrabajo::ERRORESTRADPOR)) {
    // The file is created empty at once, so a folder that cannot be written stops the check before
    // it starts.
    if (const int err = AlmacenTrabajo::Guarda(ruta_, std::string_view{}))
        throw ErrorMotor("AvisaTradpor", CodigoDeSistema(err, true));
    abierto_ = true;
}

// Runs also when an exception leaves TRADPORM. Nothing may escape from here, since a throw out of
// a destructor ends the program.
FicheroErrores::~FicheroErrores() {
    try {
        Cierra();
    } catch (const std::exception&) {
    }
}

void FicheroErrores::Avisa(const std::string& linea) {
    // Counted before the write, so that after a failed write Cierra does not delete the file as if
    // it had no findings.
    ++lineas_;
    const std::string t = linea + "\r\n";
    // Each line goes straight to the file at offset largo_, so the findings made so far survive a
    // later failure. A call after Cierra throws as well.
    if (!abierto_ || AlmacenTrabajo::EscribeBytes(ruta_, largo_, t) != 0)
        throw ErrorMotor("AvisaTradpor", CodigoError::DiscoLleno);
    largo_ += t.size();
}

// Can be called twice: the destructor calls it again after the explicit call and finds the flag
// down. A file without lines is deleted, so one that remains after closing holds findings.
void FicheroErrores::Cierra() {
    if (!abierto_) return;
    abierto_ = false;
    if (lineas_ == 0) AlmacenTrabajo::Borra(ruta_);
}

std::string S(double x) { return TextoImpresion(static_cast<float>(x), 7); }

// S without its leading blank, for messages that already put a space before the number.
std::string P(double x) {
    std::string t = S(x);
    if (!t.empty() && t[0] == ' ') t.erase(0, 1);
    return t;
}

std::string DaFicheroMensajeInternet(const ContextoTrabajo& c) {
    return c.Ruta(FicheroTrabajo::MENSAJEINTERNET).string();
}

namespace {

constexpr int kNudosMaximos = 32768;

// Three values per node: x, y and the support code. Node 4 has them at 12, 13 and 14.
double CodigoPlano(const TablasNudos& t, int n) { return t.coordenadas[3 * static_cast<size_t>(n) + 2]; }

// Any non-zero ANULA takes the bar out; TRADPORM itself sets -1 on bars of no length.
bool Activa(const RegistroBarra& b) { return b.ANULA == 0; }

// The size's values of a series table; a size outside the table reads as nothing.
struct ValoresTamano {
    float area = 0, inercia = 0, extension1 = 0, anchoAlas = 0;
};
ValoresTamano DelTamano(const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds, int tamano) {
    // The zeros returned here are what TRADPORM recognises as a size missing from the table.
    if (tamano < 0 || tamano >= kTamanosSerie) return {};
    const size_t i = static_cast<size_t>(tamano);
    // The flange width counts once per profile: two profiles of 100 mm give 200, the least total
    // separation the check accepts.
    return {cp.Area[i], cp.InerciaZ[i], ds.CantoTotal[i], ds.AnchoAla[i] * static_cast<float>(ds.NumeroPerfiles)};
}

void Progreso(const EntornoComprobacion& en, const std::string& t) {
    if (en.progreso) en.progreso(t);
}

}  // namespace

// ---------------------------------------------------------------- TRADPORM

int16_t TRADPORM(ContextoTrabajo& c, const EntornoComprobacion& en, std::string& siguiente) {
    // Tested first, before any work file is touched.
    if (!en.FORTAPOM) throw ErrorArranque("La lectura de las tablas de perfiles todavía no está disponible.");
    int16_t resultado = 0;
    // Set whatever the findings turn out to be; the caller has to look at the result before going
    // on.
    siguiente = "LISPORM1";
    // 1 to 3
    COMMESUP::LEEDATOS1(c);
    {
        AlmacenTrabajo::Borra(EXPORTA::DaFicheroDinamico(c));
        AlmacenTrabajo::Borra(EXPORTA::DaFicheroPandeo(c));
        // Each check starts the messages anew; they are appended to the file as they come.
        AlmacenTrabajo::Guarda(DaFicheroMensajeInternet(c), std::string_view{});
    }
    FicheroErrores f(c);
    // Findings of this function go through here so that the line and the -1 cannot drift apart.
    // The shared checks of step 17 get resultado and f by reference instead.
    auto hallazgo = [&](const std::string& linea) {
        f.Avisa(linea);
        resultado = -1;
    };
    DatosGenerales& g = c.generales;
    // 4, 5
    TablaMateriales materiales;
    const int16_t cuantos = MENU1::LeeMateriales(c, en.fuego.FUEGO != 0, materiales);
    // Kept as read, because g.CC6 becomes 1 before the final save. With 1 the bar sizes are the
    // user's, with 2 only those of bars with BARRATAMANOFIJO set, with 3 none.
    const int16_t cc6 = g.CC6;
    if (g.Y30 < static_cast<float>(g.N7)) g.Y30 = static_cast<float>(g.N7);
    Progreso(en, "RASTREO DE DATOS NO DEFINIDOS O CONTRADICTORIOS.");
    // A node of the file past the general data's still counts (zeros between).
    TablasNudos nudos = FERRISWIN::LeeNudosPlanos(c, kNudosMaximos);
    COMMESUP::LEEDATOS1(c);  // the node reader recounts N1; the general data keep theirs
    const int n1 = g.Nudos(), n0 = g.Barras();

    // 6. support codes: digits 0 to 2 only
    for (int n = 0; n < n1; ++n)
        for (char d : Recorta(S(CodigoPlano(nudos, n))))
            if (d < '0' || d > '2') hallazgo("La coacción del nudo " + P(n) + " es errónea. Revísela");

    // 7. combinations, load durations, general material
    {
        TablaCombinaciones t;
        const int16_t modo = g.MODOCALCULO;
        // Mode 0 makes Leecombi read the first-order combinations whatever mode is set. The real
        // mode must be back before the second reading below and before the general data are saved.
        g.MODOCALCULO = 0;
        if (COMMESUP::Leecombi(c, t) < 1 && !en.combinacionesPorHacer) hallazgo(SinCombinaciones(0));
        CompruebaDuracionCargas(c, en, resultado);
        if (CALCULO::BuscaMaterial(g.NUMERODETABLADEMATERIALGENERAL, cuantos, materiales, g.NUMERODETABLADEMATERIALGENERAL) == -1)
            hallazgo(MaterialGeneralSinDefinir(c, g.NUMERODETABLADEMATERIALGENERAL));
        g.MODOCALCULO = modo;
        if (modo > 0 && COMMESUP::Leecombi(c, t) < 1 && !en.combinacionesPorHacer) hallazgo(SinCombinaciones(modo));
        if (const std::string falta = SinCombinacionesSegundaPasada(c, en); !falta.empty()) hallazgo(falta);
    }

    // 8. free-node deflections
    std::vector<FlechaNudoLibre> flechas;
    const int16_t nFlechas = COMUNPOM::LeeFlechasNudosLibres(c, flechas);
    for (int k = 0; k < nFlechas; ++k) {
        const FlechaNudoLibre& fl = flechas[static_cast<size_t>(k)];
        // Numbers start at 0, so with 10 nodes 0 to 9 are valid and 10 is not.
        auto fuera = [&](int v, int tope) { return v < 0 || v > tope - 1; };
        const std::string cola = P(fl.NUDO) + ". Revísela";
        if (fuera(fl.NUDO, n1))
            hallazgo("La numeración del nudo libre para el cálculo flechas no es correcta para el nudo " + cola);
        // Both reference nodes are tested, so one entry can give this line twice.
        for (int16_t ref : {fl.MENOR, fl.MAYOR})
            if (fuera(ref, n1))
                hallazgo("La numeración de los nudos de referencia para el cálculo flechas no es correcta para el nudo " + cola);
        if (fuera(fl.BARRA, n0))
            hallazgo("La numeración de la barra para el cálculo flechas no es correcta para el nudo " + cola);
    }

    // 9. a frame without bar loads
    if (!AlmacenTrabajo::Existe(c.Ruta(FicheroTrabajo::CARBA1))) {
        // N7 is the index of the last load, so -1 means none and the loop of step 15 does not run.
        // The empty file and the saved general data then agree with each other.
        g.N7 = -1;
        g.Y30 = -1;
        EscritorTexto vacio;
        vacio.Guarda(c.Ruta(FicheroTrabajo::CARBA1), {"TRADPORM"});
        COMMESUP::GrabaDatos1(c);
    }

    // 10. bars, kept in memory while the check runs, each written back as it is done
    std::vector<RegistroBarra> barras = BarrasDelFichero(c);
    // Must outlive the loop: t points at tables that De returns by reference.
    TablasDeBarras tablas(en.FORTAPOM);
    const TablasDeBarras::Tablas sinTabla;
    // Type of the first active bar met in each construction group; later bars of the group are
    // compared with that one.
    std::map<int16_t, int16_t> tipoDeGrupo;
    for (int i = 0; i < n0; ++i) {
        RegistroBarra& b = barras[static_cast<size_t>(i)];
        if (en.progreso) en.progreso("Procesando datos de la barra :" + S(i));
        const auto Si = [&] { return S(i); };  // the bar in a finding
        const TablasDeBarras::Tablas* t = &sinTabla;  // no bar uses the table of the bar before it
        if (!Activa(b)) {
            // Tiny but not zero, so a division by either value stays defined for a cancelled bar.
            b.AREA = b.INERCIA = 1e-20f;
        } else {
            // A 3 at either end marks a variable section. Other bars get ratio 1, which clears any
            // value typed earlier.
            if (b.TIREFI != 3 && b.TIREFD != 3) b.RELACIONHMAXHMIN = 1;
            // A node number outside the table reads as the origin instead of past the end of the
            // vector. The bar can then go on to the checks below, which name the wrong node.
            const auto punto = [&](int n) {
                const bool dentro = n >= 0 && static_cast<size_t>(n) < nudos.muelles.size();
                return std::array<double, 2>{dentro ? nudos.coordenadas[3 * static_cast<size_t>(n)] : 0,
                                             dentro ? nudos.coordenadas[3 * static_cast<size_t>(n) + 1] : 0};
            };
            const auto pi = punto(b.MENOR), pj = punto(b.MAYOR);
            const double L = std::sqrt((pi[0] - pj[0]) * (pi[0] - pj[0]) + (pi[1] - pj[1]) * (pi[1] - pj[1]));
            b.LONGITUD = L;
            if (L == 0) {
                // Cancelling avoids the division by L. The bar still passes the remaining checks
                // of this turn, where its null length is reported, but the later steps that test
                // Activa leave it out.
                b.ANULA = -1;
            } else {
                // Direction from MAYOR to MENOR: with MENOR at (0, 0) and MAYOR at (3, 4), L is 5,
                // SENO -0.8 and COSENO -0.6.
                b.SENO = (pi[1] - pj[1]) / L;
                b.COSENO = (pi[0] - pj[0]) / L;
            }
            if (Activa(b)) {
                // a. material
                const int16_t m = CALCULO::BuscaMaterial(static_cast<int16_t>(b.MATERIAL.CODIGOMATERIAL), cuantos,
                                                         materiales, g.NUMERODETABLADEMATERIALGENERAL);
                // Code 0 means the general material. If that one is missing, step 7 has already
                // said so once, and it is not repeated for each bar.
                if (b.MATERIAL.CODIGOMATERIAL != 0 && m == -1) {
                    hallazgo(" Para la barra:" + Si() + " No esta definido el material.");
                } else if (m != -1) {
                    const bool general = b.MATERIAL.CODIGOMATERIAL == 0;
                    b.MATERIAL = materiales[static_cast<size_t>(m)];
                    // The copied record brings its own code. Putting back 0 keeps the bar tied to
                    // the general material, so a later change of that material still reaches it.
                    if (general) b.MATERIAL.CODIGOMATERIAL = 0;
                }
                // b. construction groups
                if (b.GRUPO != 0) {
                    const auto visto = tipoDeGrupo.find(b.GRUPO);
                    // Only bars whose size the program chooses must share a type within their
                    // group; where the user fixed the size, a mixed group is accepted.
                    if (((b.BARRATAMANOFIJO == 0 && cc6 == 2) || cc6 == 3) && visto != tipoDeGrupo.end() &&
                        visto->second != b.TIPO)
                        hallazgo(" Para la barra:" + Si() +
                                 " El grupo constructivo asignado no se corresponde con el tipo de secci¢n.");
                    if (visto == tipoDeGrupo.end()) tipoDeGrupo[b.GRUPO] = b.TIPO;
                }
                // c, d, e, f
                if (b.TIREFI == 3 && b.TIREFD == 3)
                    hallazgo(" La barra:" + Si() +
                             " que es de sección variable está mal definida por poner el valor 3 para sus dos "
                             "extremos y sólo corresponde al extremo de mayor sección , para el otro es 0.    Corrijalo");
                b.PREFI = (b.TIREFI == 1 || b.TIREFI == 2) ? 125 : 100;
                b.PREFD = (b.TIREFD == 1 || b.TIREFD == 2) ? 125 : 100;
                if (b.TIREFI == 0) FijaRefuerzoInicio(b, {});
                if (b.TIREFD == 0) FijaRefuerzoFin(b, {});
                // Up to type 30, only 9, 11, 12 and 13 admit an end type. The 3 of a variable
                // section counts too, so a bar of type 5 with TIREFI = 3 is reported.
                if (b.TIPO <= 30 && (b.TIREFI != 0 || b.TIREFD != 0) && b.TIPO != 9 && b.TIPO != 11 &&
                    b.TIPO != 12 && b.TIPO != 13)
                    hallazgo("El refuerzo de la la barra:" + Si() + "no es compatible con el tipo de secci¢n.C\xA0mbielo");
                // The product is zero as soon as either width or depth is missing. Such a bar
                // keeps the empty table and gets this finding alone, not the one about the size as
                // well.
                const bool sinDimensiones = b.TIPO == 0 && b.ANCHO * b.CANTO == 0 && b.TIPOCANTOMADERA == 0;
                if (sinDimensiones) hallazgo("La barra :" + Si() + " no tiene definida sus dimensiones. Cámbielo");
                // g, h. The table is built for every bar (a solid bar without dimensions has none),
                // on the whole section: the analysis takes the effects of actions in fire at
                // the start of the fire (EN 1995-1-2 2.4.2); only the fire check chars it.
                if (!sinDimensiones) t = &tablas.De(c, DatosFuego{}, b);
                // The size is looked up as typed, before it may be reset to 0 further down;
                // otherwise a wrong number would go unnoticed.
                const ValoresTamano v = DelTamano(t->cp, t->ds, b.TAMANO);
                if (!sinDimensiones && (v.area == 0 || v.inercia == 0 || v.extension1 == 0))
                    hallazgo(TamanoFueraDeTabla(c, i, b, t->cp, t->ds));
            }
            const CaracteristicasPerfil& cp = t->cp;
            const DatosSeriePerfil& ds = t->ds;
            // 4 to 11: for every bar active when its turn came
            const int mayor = std::max(b.MENOR, b.MAYOR), menor = std::min(b.MENOR, b.MAYOR);
            // Valid nodes run from 0 to n1 - 1. Taking the larger and the smaller of the two ends
            // covers both, whichever way round the bar was entered.
            if (mayor > n1 - 1)
                hallazgo("EL NUDO=" + S(mayor) + "DE LA BARRA:" + Si() + " ES SUPERIOR AL TOPE ESPECIFICADO.CORRIJALO.");
            if (menor < 0) hallazgo("EL NUDO=" + S(menor) + "DE LA BARRA:" + Si() + " ES INFERIOR A 0.CORRIJALO.");
            // A bar on a node that does not exist has no length to speak of: the node is named above.
            if (b.LONGITUD == 0 && mayor <= n1 - 1 && menor >= 0)
                hallazgo("LA BARRA:" + Si() + " ES DE LONGITUD NULA.CORRIJALA");
            if (const std::string corta = BarraDemasiadoCorta(i, b.LONGITUD, b.MENOR, b.MAYOR); !corta.empty())
                hallazgo(corta);
            // Battens must be complete only where the user fixes the size of a bar with profiles
            // apart. Where the program chooses it, PROVIS::CalculaPresillas clears LARGOPRESILLA
            // and sizes them anew.
            if (b.MATERIAL.TIPOMATERIAL == 1 && ds.NumeroPerfiles > 1 &&
                (cc6 == 1 || (cc6 == 2 && b.BARRATAMANOFIJO != 0)) && b.SEPPERF != 0 &&
                (b.SEPPRES == 0 || b.LARGOPRESILLA == 0 || b.ALTOPRESILLA == 0 || b.ESPESORPRESILLA == 0))
                hallazgo(" NO HA DEFINIDO TODAS LAS DIMENSIONES DE LAS PRESILLAS DE LA BARRA:" + Si() + ".CORRIJALO.");
            if (b.CLASE > 5 || b.CLASE < 1)
                hallazgo(" NO HA DEFINIDO CORRECTAMENTE LA CLASE DE LA BARRA:" + Si() + ".CORRIJALO.");
            // A ratio of exactly 1 is refused too, since it would mean no variation at all.
            if ((b.TIREFI == 3 || b.TIREFD == 3) && b.RELACIONHMAXHMIN <= 1)
                hallazgo("Para la Barra " + P(i) + " no ha definido correctamente la relación HMax/HMin");
            // SEPPERF = 0 means profiles not apart and is exempt. With two flanges of 100 mm, 180
            // is reported and 200 passes.
            if ((b.TIPO == 1 || b.TIPO == 20) && b.SEPPERF != 0 && b.SEPPERF < DelTamano(cp, ds, b.TAMANO).anchoAlas)
                hallazgo(" Para la barra:" + Si() +
                         "  ha adoptado una separación total de perfiles inferior a la suma de las         "
                         "longitudes de las alas.Corrijalo.");
            // Where the program chooses the size, the bar starts from the first one in the table.
            // This must come before the values are read again, so that AREA and INERCIA belong to
            // the size that is stored.
            if (!(cc6 == 1 || (cc6 == 2 && b.BARRATAMANOFIJO != 0)) || b.TAMANO < 0) b.TAMANO = 0;
            const ValoresTamano v = DelTamano(cp, ds, b.TAMANO);
            b.INERCIA = v.inercia;
            b.AREA = v.area;
            // This call and the next receive the bar with the table values already in it; placed
            // earlier, anything they set in AREA or INERCIA would be overwritten.
            if (b.TIREFI == 3 || b.TIREFD == 3) FijaRelacionesSeccionVariable(b);
            if (b.TIPOCANTOMADERA == 1) PropiedadesMaderaCantoVariable(b);
        }
        // From here on cancelled bars are included too: their record is also written back, with
        // both flags cleared.
        b.ATADOI = b.ATADOD = 0;
        COMMESUP::Grababarra(c, static_cast<int16_t>(i), b);
    }

    // 11
    if (resultado == 0 && cc6 <= 2) CalculaRefuerzosBarras(c, en, barras);

    // 12. nodes at the origin, nodes without bars
    std::vector<int> enOrigen;
    // Collected before the next block changes codes to 111; afterwards a loose node at the origin
    // would no longer show code 0 and would be missed.
    for (int n = 0; n < n1; ++n)
        if (nudos.coordenadas[3 * static_cast<size_t>(n)] == 0 && nudos.coordenadas[3 * static_cast<size_t>(n) + 1] == 0 &&
            CodigoPlano(nudos, n) == 0)
            enOrigen.push_back(n);
    {
        std::vector<bool> usado(static_cast<size_t>(n1), false);
        for (const RegistroBarra& b : barras)
            if (Activa(b))
                for (int n : {static_cast<int>(b.MENOR), static_cast<int>(b.MAYOR)})
                    if (n >= 0 && n < n1) usado[static_cast<size_t>(n)] = true;
        bool cambio = false;
        for (int n = 0; n < n1; ++n)
            if (!usado[static_cast<size_t>(n)]) {
                // A loose node gets no stiffness from any bar, so its movements are restrained by
                // code. Step 16 passes over nodes with this code.
                nudos.coordenadas[3 * static_cast<size_t>(n) + 2] = 111;
                cambio = true;
            }
        if (cambio) FERRISWIN::Grabanudos1(c, nudos);
    }
    // One node at the origin is normal. Two or more coincide, and then each of them is named.
    if (enOrigen.size() > 1)
        for (int n : enOrigen) hallazgo("Los Nudos:  " + S(n) + " tienen coordenadas nulas. Revíselos.");

    // 13. buckling lengths chosen by the program. Across the plane it chooses none for
    // a column, whatever the mode: left to the factor typed before, a new column would
    // be checked without buckling across the plane. Any other bar takes β = 1 between
    // its nodes; a beam keeps the choice on, for the check's rule of beams.
    for (size_t i = 0; i < barras.size(); ++i) {
        RegistroBarra& b = barras[i];
        // The choice can come from the bar's own flag or from the context, which is asked only
        // when the flag is 0.
        if (!Activa(b) || (b.ELIGEPANDEOY == 0 && !c.PidePandeoTransversal(static_cast<int>(i)))) continue;
        if (b.CLASE == 1) {
            hallazgo("Para la barra : " + S(static_cast<double>(i)) +
                     " el programa no puede elegir el pandeo en sentido transversal.");
            // The column's record stays as it was; only the finding is left.
            continue;
        }
        b.PEY = 1;
        b.ELIGEPANDEOY = b.CLASE == 2 ? -1 : 0;
        COMMESUP::Grababarra(c, static_cast<int16_t>(i), b);
    }
    if (g.Y24 == 1) {
        // For each node, the number of beam ends joined rigidly to it.
        std::vector<int> extremosRigidos(static_cast<size_t>(n1), 0);
        for (const RegistroBarra& b : barras) {
            if (b.CLASE != 2 || !Activa(b) || b.ARTICULACION == 5) continue;
            // 1 is a hinge at MENOR, 2 at MAYOR and 3 at both. A beam with 1 therefore counts as
            // rigid at MAYOR only.
            const int a = static_cast<int>(b.ARTICULACION);
            if (b.MENOR >= 0 && b.MENOR < n1 && a != 1 && a != 3) ++extremosRigidos[static_cast<size_t>(b.MENOR)];
            if (b.MAYOR >= 0 && b.MAYOR < n1 && a != 2 && a != 3) ++extremosRigidos[static_cast<size_t>(b.MAYOR)];
        }
        // Neither a support nor a rigid beam holds the node in the plane, so a column ending there
        // with the automatic choice on is reported.
        auto libre = [&](int n) {
            return n >= 0 && n < n1 && CodigoPlano(nudos, n) == 0 && extremosRigidos[static_cast<size_t>(n)] == 0;
        };
        for (size_t i = 0; i < barras.size(); ++i)
            if (barras[i].CLASE == 1 && Activa(barras[i]) && barras[i].ELIGEPANDEOZ != 0 &&
                (libre(barras[i].MENOR) || libre(barras[i].MAYOR)))
                hallazgo("Para el pilar:" + S(static_cast<double>(i)) +
                         " no se han definido sus coeficientes de pandeo en el plano de la estructura.  ");
    }

    // 14
    g.DD[7] = cc6 == 1 ? 11.0f : 1.0f;

    // 15. bar loads
    {
        std::vector<RegistroCargaBarra> cargas;
        COMMESUP::Leecarba1(c, cargas);
        // Both limits are last indices, and the smaller wins: N7 = 9 with 8 records read gives 7,
        // and no records gives -1.
        const int32_t ultima = std::min<int32_t>(g.N7, static_cast<int32_t>(cargas.size()) - 1);
        const HipotesisExistentes existentes(c);
        bool procedencia = false;
        for (int32_t l = 0; l <= ultima; ++l) {
            RegistroCargaBarra& q = cargas[static_cast<size_t>(l)];
            // Zeroed before the tests below, so a load of this origin is not reported for a load
            // case out of range.
            if (q.PROCEDENCIA == 2) {
                q.INTENSIDAD = 0;
                procedencia = true;
            }
            // Cases 1 to 20 are accepted. The else keeps a load with an impossible case from also
            // being reported as belonging to a missing one.
            if (q.INTENSIDAD != 0 && (q.HIPOTESIS > 20 || q.HIPOTESIS < 1))
                hallazgo(" La carga cuya intensidad :" + S(q.INTENSIDAD) + " que afecta a la barra:" + S(q.BARRA) +
                         " corresponde a la hipotesis" + S(q.HIPOTESIS) + " lo cual no es posible. Revisela.");
            else if (CargaActiva(q) && !existentes.Existe(q.HIPOTESIS))
                hallazgo(CargaBarraSinHipotesis(q));
            // A load on a bar that does not exist must leave here, because the next step uses
            // q.BARRA as an index into barras.
            if (q.BARRA > n0 - 1 || q.BARRA < 0) {
                if (q.BARRA > n0 - 1)
                    hallazgo(" La carga de intensidad :" + S(q.INTENSIDAD) + " en la hipótesis " + S(q.HIPOTESIS) +
                             " que afecta a barra:" + S(q.BARRA) +
                             " no es posible, ya que supera al número total de barras. Revísela.");
                continue;
            }
            const float L = static_cast<float>(barras[static_cast<size_t>(q.BARRA)].LONGITUD);
            // Written only for a load that has a finding.
            const auto comun = [&] {
                return " La longitud de aplicación de la carga de intensidad :" + S(q.INTENSIDAD) + " en la hipótesis " +
                       S(q.HIPOTESIS) + " que afecta a la barra:" + S(q.BARRA);
            };
            // Reaching exactly the end is allowed: on a bar of 6, start 2 with length 4 passes and
            // with length 5 is reported.
            if (q.DISTANCIA + q.LAP > L)
                hallazgo(comun() + " es superior a la longitud de la barra, lo que no es posible. Revísela.");
            // -1000 stands for the whole bar in types 3 and 4. It is replaced after the test of
            // the end, which a full length with a start above zero would fail.
            if ((q.TIPO == 3 || q.TIPO == 4) && q.LAP == -1000) q.LAP = L;
            if ((q.TIPO >= 2 && q.TIPO <= 4) && q.LAP == 0)
                hallazgo(comun() + " es 0, lo que no es posible, según el tipo de cargas. Revísela.");
        }
        if (procedencia) COMMESUP::GrabaCarba1(c, ultima, cargas);
    }

    // 16. a node where every bar is hinged keeps one rigid end
    {
        std::vector<int> barrasEn(static_cast<size_t>(n1), 0), articuladasEn(static_cast<size_t>(n1), 0);
        // A hinge belongs to one end, so the same bar can be hinged at one node and rigid at the
        // other.
        auto articuladoEn = [](const RegistroBarra& b, int n) {
            const int a = static_cast<int>(b.ARTICULACION);
            return (b.MENOR == n && (a == 1 || a == 3)) || (b.MAYOR == n && (a == 2 || a == 3));
        };
        for (const RegistroBarra& b : barras) {
            if (!Activa(b)) continue;
            for (int n : {static_cast<int>(b.MENOR), static_cast<int>(b.MAYOR)}) {
                if (n < 0 || n >= n1) continue;
                ++barrasEn[static_cast<size_t>(n)];
                if (articuladoEn(b, n)) ++articuladasEn[static_cast<size_t>(n)];
            }
        }
        for (int n = 0; n < n1; ++n) {
            const size_t k = static_cast<size_t>(n);
            if (articuladasEn[k] == 0) continue;
            // The only bar at a supported node may keep its hinge: that is an ordinary pinned
            // support.
            if (barrasEn[k] == 1 && DaCodigoApoyoNudo(n, nudos) != 0) continue;
            if (CodigoPlano(nudos, n) == 111) continue;
            int cuenta = 0;
            for (size_t i = 0; i < barras.size(); ++i) {
                RegistroBarra& b = barras[i];
                if (!Activa(b) || !articuladoEn(b, n)) continue;
                // The count reaches the number of bars only if each of them is hinged here, and
                // then this is the last one. With three hinged bars the third loses its hinge;
                // with one rigid among them the count stops at 2 and nothing changes. Without a
                // rigid end the node could turn freely.
                if (++cuenta != barrasEn[k]) continue;
                const int a = static_cast<int>(b.ARTICULACION);
                // Only the end at this node becomes rigid: 1 turns into 0, while 3 turns into 2
                // and keeps the hinge at MAYOR. The counts made above for the other nodes
                // therefore stay true.
                if (b.MENOR == n) b.ARTICULACION = a == 1 ? 0.0f : 2.0f;
                else b.ARTICULACION = a == 2 ? 0.0f : 1.0f;
                COMMESUP::Grababarra(c, static_cast<int16_t>(i), b);
                break;
            }
        }
    }

    // 17. shared checks, then the deflection limits that apply
    TradporSeccionesBarras(c, en, resultado, f, barras);
    TradporLignova(c, resultado, f);
    TradporEstructuraYCargas(c, resultado, f, barras);
    TradporZapatas(c, resultado, f);
    TradporZapatas2(c, resultado, f, barras);
    ErrTradporTemperatura(c, resultado, f);
    {
        std::vector<FlechaNudoLibre> validas;
        // Entries without a displacement limit are dropped, and the file is rewritten with the
        // rest, which may be none.
        for (int k = 0; k < nFlechas; ++k)
            if (flechas[static_cast<size_t>(k)].DESPLAZAMIENTO != 0) validas.push_back(flechas[static_cast<size_t>(k)]);
        COMUNPOM::GrabaFlechasNudosLibres(c, static_cast<int>(validas.size()), validas);
    }

    // 18
    g.CC6 = 1;
    // Saved with CC6 = 1, so the stages that read the general data afterwards find the sizes as
    // given. The changes made to g since its last save go to disk here.
    COMMESUP::GrabaDatos1(c);

    // 19. crane runway
    {
        float peso = 0;
        SIMPLIF::TextosNave nave;
        SIMPLIF::LeeNAVTIP(c, peso, nave);
        // Indices 16 and 21 are hall texts 17 and 22. The runway is looked at only if its file
        // exists, the first says S and the second is a number other than zero; without hall data
        // the texts are empty and the block is passed over.
        if (AlmacenTrabajo::Existe(c.Ruta(FicheroTrabajo::GRUA)) && Recorta(nave[16]) == "S" &&
            LeeNumero(nave[21]) != 0) {
            DatosGruaCarril grua;
            SIMPLIF::LeeDatosGruaCarril(c, grua);
            // Type 0 designs all six girder types, 1 to 6 that type alone.
            if (grua.VALORES[6] < 0 || grua.VALORES[6] > 6)
                hallazgo(" No esta bien definido el tipo de viga carril. Revisela.");
        }
        AjustaVigaCarril(c);
    }

    // 20
    f.Cierra();
    // The error file is closed by now: with no lines written through f it has been deleted.
    return resultado;
}

}  // namespace motor::TRADPORW
