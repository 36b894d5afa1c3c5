/*
 * Checks a structure's stored data before the analysis and brings it into the form the later
 * stages read. TRAMET reads the general data, materials, nodes, bars and loads through the shared
 * context, writes each problem to an error file and carries on, so one run lists many problems.
 * Along the way it saves the bars with their lengths, direction cosines and stiffnesses, and the
 * node table with unused nodes fixed. Its result picks the module to run next: the menu after a
 * finding, otherwise TRAMET2, which clears the loads of annulled bars and passes on to LISMET1.
 */
#include "engine/comun/TRAMETW.h"

#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNMET.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <cmath>
#include <filesystem>
#include <vector>

namespace motor {

namespace TRAMETW {

namespace {

namespace fs = std::filesystem;

// One node's four consecutive values from the flat table; the defaults make a missing node look
// like one with no data.
struct Coordenadas {
    double x = 0, y = 0, z = 0, codigo = 0;
};
// Node n occupies positions 4n to 4n + 3, so node 3 is read from 12 to 15. A negative number or
// one past the table returns zeros instead of reading out of bounds.
Coordenadas Nudo(const TablasNudos& t, int n) {
    const size_t i = 4 * static_cast<size_t>(n);
    if (n < 0 || i + 3 >= t.coordenadas.size()) return {};
    return {t.coordenadas[i], t.coordenadas[i + 1], t.coordenadas[i + 2], t.coordenadas[i + 3]};
}

// Value of one bar end that counts as fully hinged. With both ends hinged the stored code is 1000
// × 111 + 111 = 111111.
constexpr int kArticulado = 111;

}  // namespace

// Returns 0, or -1 once a finding is written, and names the next module in siguiente. Findings are
// data problems and do not stop the run; read or write failures leave as ErrorMotor. FORTAPOM must
// be set, while progreso may be empty.
int16_t TRAMET(ContextoTrabajo& c, const TRADPORW::EntornoComprobacion& en, std::string& siguiente) {
    if (!en.FORTAPOM) throw ErrorArranque("La lectura de las tablas de perfiles todavía no está disponible.");
    int16_t resultado = 0;
    // Bar to name if an error escapes the bar loop; -1 means that no bar is being worked on.
    int barraEnCurso = -1;
    try {
        // 1
        COMMESUP::LEEDATOS1(c);
        // A reference, not a copy: the changes made to g further down are what GrabaDatos1 stores
        // at the end.
        DatosGenerales& g = c.generales;
        if (en.progreso) en.progreso("PROGRAMA 1");
        TablaMateriales materiales;
        const int16_t cuantos = MENU1::LeeMateriales(c, en.fuego.FUEGO != 0, materiales);
        TRADPORW::FicheroErrores f(c);
        // Writing the line and setting the result go together here, so a finding reported through
        // it cannot leave the result at 0.
        auto hallazgo = [&](const std::string& linea) {
            f.Avisa(linea);
            resultado = -1;
        };
        const int n0 = g.Barras();
        const int h6 = g.HipotesisMaxima();

        // 2. imperfect geometry: one node file per load case
        if (g.MODOCALCULO > 0) {
            TablasNudos t;
            ContextoTrabajo lectura = c;
            COMUNMET::Leenudos1Doravex(lectura, t, 0);
            std::vector<ImperfeccionNudo> imperfecciones;
            FERRISWIN::LeeImperfeccionesNudos(c, imperfecciones);
            // Stops at the shorter of the two lists. Each coordinate moves by a hundredth of its
            // imperfection and the fourth value, the code, stays as read.
            for (size_t n = 0; n < t.coordenadas.size() / 4 && n < imperfecciones.size(); ++n) {
                t.coordenadas[4 * n] += imperfecciones[n].DX / 100;
                t.coordenadas[4 * n + 1] += imperfecciones[n].DY / 100;
                t.coordenadas[4 * n + 2] += imperfecciones[n].DZ / 100;
            }
            // Every load case from 1 to h6 gets the same displaced table. Index 0 is not written
            // here, so step 3 still reads the geometry without imperfections.
            for (int k = 1; k <= h6; ++k) COMUNMET::Grabanudos1Doravex(lectura, t, k);
        }

        // 3
        TablasNudos nudos;
        {
            ContextoTrabajo lectura = c;
            COMUNMET::Leenudos1Doravex(lectura, nudos, 0);
        }
        const int n1 = g.Nudos();
        std::vector<int> enOrigen;
        for (int n = 0; n < n1; ++n) {
            const Coordenadas p = Nudo(nudos, n);
            if (p.x == 0 && p.y == 0 && p.z == 0 && p.codigo == 0) enOrigen.push_back(n);
        }
        // One node at the origin with code 0 is legitimate, so nothing is reported until there are
        // two; then each of them gets its own line, the first included.
        if (enOrigen.size() > 1)
            for (int n : enOrigen) hallazgo("Los Nudos :" + TRADPORW::S(n) + "tienen coordenadas nulas.Reviselos.");

        // 4. bars
        const bool todoArticulado = g.API != 0;
        std::vector<RegistroBarra> barras(static_cast<size_t>(n0));
        // Bar ends meeting at each node, and how many of those are fully hinged. Step 6 compares
        // the two counts.
        std::vector<int> barrasEn(static_cast<size_t>(std::max(n1, 0)), 0), articuladasEn(barrasEn);
        bool seccionesVariables = false;
        CaracteristicasPerfil cp;
        DatosSeriePerfil ds;
        for (int i = 0; i < n0; ++i) {
            barraEnCurso = i;
            RegistroBarra& b = barras[static_cast<size_t>(i)];
            COMMESUP::Leebarra(c, static_cast<int16_t>(i), b);
            const std::string Si = TRADPORW::S(i);
            // A bar that starts and ends at the same node is annulled. It is saved at once because
            // the continue below skips the save at the end of the loop.
            if (b.MENOR == b.MAYOR) {
                b.ANULA = -1;
                COMMESUP::Grababarra(c, static_cast<int16_t>(i), b);
            }
            if (b.ANULA != 0) continue;
            // 1. A solid section without width or depth has no table: finding 7 below.
            const bool macizaSinDimensiones = b.TIPO <= 0 && (b.ANCHO == 0 || b.CANTO == 0) && b.TIPOCANTOMADERA == 0;
            // Both are declared outside the loop, so without this reset a bar that loads no table
            // would take over the areas and inertias of the bar before it.
            cp = {};
            ds = {};
            // The analysis takes whole sections, with the fire check on too: the effects
            // of actions in fire are those of the start of the fire (EN 1995-1-2 2.4.2).
            if (!macizaSinDimensiones) en.FORTAPOM(c, DatosFuego{}, b, cp, ds);
            // 2
            if (b.ELIGEPANDEOY != 0 || b.ELIGEPANDEOZ != 0 || c.PidePandeoTransversal(i))
                hallazgo(" Para la barra:" + Si + " el programa no puede determinar la longitud de pandeo.");
            // 3
            const int16_t m = CALCULO::BuscaMaterial(static_cast<int16_t>(b.MATERIAL.CODIGOMATERIAL), cuantos,
                                                     materiales, g.NUMERODETABLADEMATERIALGENERAL);
            // Code 0 means the general material, so a failed search is charged to the bar only
            // when it names a code of its own. The general material number is checked once, in
            // step 10.
            const bool sinMaterial = b.MATERIAL.CODIGOMATERIAL != 0 && m == -1;
            if (sinMaterial) {
                hallazgo(" Para la barra:" + Si + " No esta definido el material.");
            } else if (m != -1) {
                // The copy overwrites the code too. Putting 0 back keeps the bar tied to the
                // general material.
                const bool general = b.MATERIAL.CODIGOMATERIAL == 0;
                b.MATERIAL = materiales[static_cast<size_t>(m)];
                if (general) b.MATERIAL.CODIGOMATERIAL = 0;
            }
            // 4. Hinge codes hold 1000 × start + end.
            if (todoArticulado) b.ARTICULACION = TRADPORW::CodigoArticulacionEspacial(kArticulado, kArticulado);
            // 5
            bool nudosValidos = true;
            // Valid nodes run from 0 to n1 - 1. The flag guards the indexing of the counters
            // below, so a bar with a bad end adds to neither node and gets no new length or
            // cosines.
            for (int16_t n : {b.MENOR, b.MAYOR})
                if (n > n1 - 1) {
                    hallazgo("EL NUDO=" + TRADPORW::S(n) + "DE LA BARRA:" + Si + " ES SUPERIOR AL TOPE ESPECIFICADO.CORRIJALO.");
                    nudosValidos = false;
                }
            if (b.MENOR < 0 || b.MAYOR < 0) nudosValidos = false;
            bool conLongitud = false;
            if (nudosValidos) {
                // 6
                const TRADPORW::ArticulacionEspacial a = TRADPORW::DaArticulacionBarraEspacial(b.ARTICULACION);
                ++barrasEn[static_cast<size_t>(b.MENOR)];
                ++barrasEn[static_cast<size_t>(b.MAYOR)];
                if (a.inicio == kArticulado) ++articuladasEn[static_cast<size_t>(b.MENOR)];
                if (a.fin == kArticulado) ++articuladasEn[static_cast<size_t>(b.MAYOR)];
                // 7
                const Coordenadas pi = Nudo(nudos, b.MENOR), pj = Nudo(nudos, b.MAYOR);
                // The vector runs from MAYOR to MENOR. With MENOR at (0, 0, 0) and MAYOR at (3, 0,
                // 4), the length is 5 and the cosines are -0.6, 0 and -0.8.
                const double dx = pi.x - pj.x, dy = pi.y - pj.y, dz = pi.z - pj.z;
                b.LONGITUD = std::sqrt(dx * dx + dy * dy + dz * dz);
                conLongitud = b.LONGITUD != 0;
                if (!conLongitud) hallazgo("LA BARRA:" + Si + " ES DE LONGITUD NULA.CORRIJALA");
                if (const std::string corta = TRADPORW::BarraDemasiadoCorta(i, b.LONGITUD, b.MENOR, b.MAYOR);
                    !corta.empty())
                    hallazgo(corta);
                // 8
                if (b.TIREFI != 0 || b.TIREFD != 0) {
                    // The end values are cleared in the saved bar, and the flag leads to a single
                    // notice after the loop however many bars had them.
                    b.TIREFI = b.TIREFD = 0;
                    seccionesVariables = true;
                }
                // 9
                if (sinMaterial) hallazgo(" Para la barra:" + Si + " No esta definido el acero.");
                // Guards the divisions by the length; a bar of zero length has already been
                // reported.
                if (conLongitud) {
                    // 10, 11
                    CosenoX(b) = dx / b.LONGITUD;
                    CosenoY(b) = dy / b.LONGITUD;
                    CosenoZ(b) = dz / b.LONGITUD;
                    AnguloGiro(b) = CALCULO::CalculaBetaBarra({static_cast<float>(pi.x), static_cast<float>(pi.y), static_cast<float>(pi.z)},
                                                              {static_cast<float>(pj.x), static_cast<float>(pj.y), static_cast<float>(pj.z)},
                                                              b.BETA);
                }
            }
            // 12. size
            if (g.CC6 == 3 || (g.CC6 == 2 && b.BARRATAMANOFIJO == 0)) b.TAMANO = 0;
            // Read again now that the size may have been reset to 0, so that cp and ds match the
            // bar as it will be saved.
            if (b.TIPO > 0) en.FORTAPOM(c, DatosFuego{}, b, cp, ds);
            // A type above 0 whose table holds at least one size. Only then is TAMANO checked
            // against the table: with 12 sizes, 0 to 11 pass if their area is not 0.
            const bool conTabla = b.TIPO > 0 && cp.NumeroTamanos > 0;
            if (const std::string vacia = b.TIPO > 0 && !conTabla ? TRADPORW::TablaSinTamanos(c, i, b) : std::string();
                !vacia.empty())
                hallazgo(vacia);
            else if (!conTabla && (b.ANCHO == 0 || b.CANTO == 0))
                // A table that is not there is named with its folder, as the plane road names it.
                hallazgo(b.TIPO > 0 ? TRADPORW::TamanoFueraDeTabla(c, i, b, cp, ds)
                                    : " NO EXISTE TABLA DE TIPOS DE SECCION PARA LA BARRA:" + Si);
            // A size outside its table would be looked up past the table by every later stage.
            if (conTabla && (b.TAMANO < 0 || b.TAMANO >= std::min<int32_t>(cp.NumeroTamanos, kTamanosSerie) ||
                             cp.Area[static_cast<size_t>(b.TAMANO)] == 0))
                hallazgo(TRADPORW::TamanoFueraDeTabla(c, i, b, cp, ds));
            if (ds.Compuesta == -1 && ds.Orientacion == 90)
                hallazgo(" NO ESTAN PERMITIDO EL USO DE TABLAS DERIVADAS GIRADAS. UTILICE EL ANGULO BETA PARA LA BARRA:" + Si);
            // 13. stiffness products of the size (t, m)
            if (b.TAMANO >= 0 && b.TAMANO < kTamanosSerie) {
                const RegistroMaterial& mat = b.MATERIAL.CODIGOMATERIAL != 0 || m == -1 ? b.MATERIAL : materiales[0];
                // A stored modulus of 21000 gives E = 210000, and G = 13125 for material type 2 or
                // about 80769 for the others.
                const float E = 10 * mat.MODULOELASTICIDAD;
                const float G = mat.TIPOMATERIAL == 2 ? E / 16 : E / 2.6f;
                const size_t s = static_cast<size_t>(b.TAMANO);
                // The area is scaled by 1e-4 and the inertias by 1e-8. With E = 210000, an area of
                // 10 gives 210 and an inertia of 1000 gives 2.1.
                RigidezAxil(b) = 1e-6f * 100 * E * cp.Area[s];
                RigidezFlexionY(b) = 1e-6f * E * cp.InerciaY[s] / 100;
                RigidezFlexionZ(b) = 1e-6f * E * cp.InerciaZ[s] / 100;
                RigidezTorsion(b) = 1e-6f * G * cp.InerciaTorsion[s] / 100;
            }
            COMMESUP::Grababarra(c, static_cast<int16_t>(i), b);
        }
        // From here on an error must not be blamed on the last bar of the loop.
        barraEnCurso = -1;

        // 5. The notice goes apart: the error file lists findings only.
        {
            const fs::path& avisos = c.Ruta(FicheroTrabajo::AVISOSTRAMET);
            // Removed on every run, so a notice from an earlier run does not outlive the bars that
            // caused it.
            AlmacenTrabajo::Borra(avisos);
            // A notice, not a finding: a file that cannot be written does not stop the check.
            if (seccionesVariables) try {
                    EscribeBloque(avisos, 0, std::string(kAvisoSeccionConstante) + "\r\n", {"TRAMET"});
                } catch (const ErrorMotor&) {
                }
        }

        // 6. a node where every bar is fully hinged keeps one rigid end
        if (!todoArticulado) {
            for (int n = 0; n < n1; ++n) {
                if (en.progreso) en.progreso("PROCESANDO ARTICULACIONES DEL NUDO:" + TRADPORW::S(n) + "    ");
                const size_t k = static_cast<size_t>(n);
                // The test for 0 is needed because a node without counted bars would otherwise
                // match, 0 being equal to 0.
                if (barrasEn[k] == 0 || articuladasEn[k] != barrasEn[k]) continue;
                for (int i = 0; i < n0; ++i) {
                    RegistroBarra& b = barras[static_cast<size_t>(i)];
                    if (b.ANULA != 0 || (b.MENOR != n && b.MAYOR != n)) continue;
                    // Decoded from the record in memory, since an earlier node may already have
                    // released the other end of this same bar.
                    const TRADPORW::ArticulacionEspacial a = TRADPORW::DaArticulacionBarraEspacial(b.ARTICULACION);
                    // Only the end at this node becomes rigid. From 111111, a bar with MENOR here
                    // becomes 111 and one with MAYOR here becomes 111000. The break leaves the
                    // other bars hinged, so the lowest-numbered active bar takes the change.
                    b.ARTICULACION = b.MENOR == n ? TRADPORW::CodigoArticulacionEspacial(0, a.fin)
                                                  : TRADPORW::CodigoArticulacionEspacial(a.inicio, 0);
                    COMMESUP::Grababarra(c, static_cast<int16_t>(i), b);
                    break;
                }
            }
        }

        // 7. nodes without active bars are fully fixed
        {
            // Not the same as barrasEn: here an active bar marks each valid end even when its
            // other end is out of range.
            std::vector<bool> usado(static_cast<size_t>(std::max(n1, 0)), false);
            for (const RegistroBarra& b : barras)
                if (b.ANULA == 0)
                    for (int n : {static_cast<int>(b.MENOR), static_cast<int>(b.MAYOR)})
                        if (n >= 0 && n < n1) usado[static_cast<size_t>(n)] = true;
            for (int n = 0; n < n1; ++n) {
                if (en.progreso) en.progreso("Procesando barras partidas del nudo :" + TRADPORW::S(n) + "    ");
                // Only the code changes, the coordinates stay. For node 5 it is position 23.
                if (!usado[static_cast<size_t>(n)] && 4 * static_cast<size_t>(n) + 3 < nudos.coordenadas.size())
                    nudos.coordenadas[4 * static_cast<size_t>(n) + 3] = 111111;
            }
            COMUNMET::Grabanudos1Doravex(c, nudos, 0);
        }

        // 8
        g.DD[7] = 0;
        // Must come after the bar loop, which reads CC6 to decide whether sizes go back to 0, and
        // before GrabaDatos1, which stores it.
        g.CC6 = 1;
        {
            TablaCombinaciones t;
            // Having no combinations is a finding unless the caller says they are still to be
            // made.
            if (COMMESUP::Leecombi(c, t) < 1 && !en.combinacionesPorHacer)
                hallazgo(TRADPORW::SinCombinaciones(g.MODOCALCULO));
            if (const std::string falta = TRADPORW::SinCombinacionesSegundaPasada(c, en); !falta.empty()) hallazgo(falta);
        }
        TRADPORW::CompruebaDuracionCargas(c, en, resultado);

        // 9
        std::vector<FlechaNudoLibre> flechas;
        const int16_t nf = COMUNPOM::LeeFlechasNudosLibres(c, flechas);
        for (int k = 0; k < nf; ++k)
            if (flechas[static_cast<size_t>(k)].NUDO > n1 - 1)
                hallazgo("Ha limitado la flecha del nudo" + TRADPORW::S(flechas[static_cast<size_t>(k)].NUDO) + " que no existe");

        // 10
        if (g.NUMERODETABLADEMATERIALGENERAL < 1 || g.NUMERODETABLADEMATERIALGENERAL > cuantos)
            hallazgo(TRADPORW::MaterialGeneralSinDefinir(c, g.NUMERODETABLADEMATERIALGENERAL));

        // Bar loads the analysis can take: a kind it knows, a load case within the 41 slots.
        {
            std::vector<RegistroCargaBarra> cargas;
            // Index of the last load, not a count, hence the <= in the loop; a negative value
            // means there is nothing to go through.
            const int32_t ultima = COMMESUP::Leecarba1(c, cargas);
            const TRADPORW::HipotesisExistentes existentes(c);
            for (int32_t l = 0; l <= ultima && l < static_cast<int32_t>(cargas.size()); ++l) {
                const RegistroCargaBarra& q = cargas[static_cast<size_t>(l)];
                const std::string cual = "La carga" + TRADPORW::S(l) + " de la barra" + TRADPORW::S(q.BARRA);
                // A bar the structure lacks would be looked up by every later stage.
                if (q.BARRA < 0 || q.BARRA >= n0) {
                    hallazgo(cual + " no es posible, ya que la estructura no tiene esa barra. Revísela.");
                    continue;
                }
                if (q.TIPO < 0 || q.TIPO > 6)
                    hallazgo(cual + " es de un tipo desconocido (" + std::to_string(q.TIPO) + "). Corríjala");
                // The slot limit is tested first, so a load past it gets that line alone and is
                // not reported again for a missing load case.
                if (q.HIPOTESIS > kRanurasHipotesis)
                    hallazgo(cual + " está en la hipótesis" + TRADPORW::S(q.HIPOTESIS) + " y la última posible es la " +
                             std::to_string(kRanurasHipotesis) + ". Corríjala");
                else if (TRADPORW::CargaActiva(q) && !existentes.Existe(q.HIPOTESIS))
                    hallazgo(TRADPORW::CargaBarraSinHipotesis(q));
            }
        }

        // 11
        TRADPORW::TradporSeccionesBarras(c, en, resultado, f);
        TRADPORW::ErrTradporTemperatura(c, resultado, f);
        TRADPORW::TradporLignova(c, resultado, f);
        TRADPORW::TradporEstructuraYCargas(c, resultado, f);
        TRADPORW::TradporZapatas2(c, resultado, f);

        // 12
        COMMESUP::GrabaDatos1(c);
        f.Cierra();
        // The general data are saved and the error file closed on both paths; only the module that
        // follows depends on the findings.
        siguiente = c.carpetaPrograma + (resultado == -1 ? "MENU" : "TRAMET2");
        return resultado;
    } catch (const ErrorMotor& x) {
        // An error that already carries this module's name or a bar number passes unchanged.
        // Others are wrapped with the bar in progress, keeping their number and the original as
        // cause.
        if (x.modulo == "TRAMET" || x.barra >= 0) throw;
        throw ErrorMotor("TRAMET", x.numero, 0, barraEnCurso, "TRAMET").ConCausaDe(x);
    }
}

}  // namespace TRAMETW

namespace TRAMET2W {

// Meant to run after TRAMET, which stores the annulled mark on bars with equal ends. It reads the
// marks back from the bar file, clears the loads of those bars and always returns 0 unless an
// error is thrown.
int16_t TRAMET2(ContextoTrabajo& c, const TRADPORW::EntornoComprobacion&, std::string& siguiente) {
    try {
        COMMESUP::LEEDATOS1(c);
        std::vector<RegistroCargaBarra> cargas;
        const int32_t ultima = COMMESUP::Leecarba1(c, cargas);
        std::vector<bool> anulada(static_cast<size_t>(c.generales.Barras()), false);
        for (size_t i = 0; i < anulada.size(); ++i) {
            RegistroBarra b;
            COMMESUP::Leebarra(c, static_cast<int16_t>(i), b);
            anulada[i] = b.ANULA != 0;
        }
        for (int32_t l = 0; l <= ultima && l < static_cast<int32_t>(cargas.size()); ++l) {
            RegistroCargaBarra& q = cargas[static_cast<size_t>(l)];
            // The range tests come before the lookup, so a load on a bar that does not exist is
            // left untouched. For an annulled bar the values become 0 but the entry stays, which
            // keeps the numbering of the other loads.
            if (q.BARRA >= 0 && static_cast<size_t>(q.BARRA) < anulada.size() && anulada[static_cast<size_t>(q.BARRA)])
                q.CX = q.CY = q.CZ = q.DISTANCIA = q.LAP = 0;
        }
        // With no loads there is nothing to write back.
        if (ultima >= 0) COMMESUP::GrabaCarba1(c, ultima, cargas);
        siguiente = "LISMET1";
        return 0;
    } catch (const ErrorMotor& x) {
        // Module, number, line and bar are kept as they came; only the last argument is set to
        // this stage.
        throw ErrorMotor(x.modulo, x.numero, x.linea, x.barra, "TRAMET2").ConCausaDe(x);
    }
}

}  // namespace TRAMET2W
}  // namespace motor
