/*
 * Inspects a structure before it is calculated, and derives two things from it: the combination
 * table and the bars as DXF text. The functions share no state, but ReparaNudosSinBarras and
 * CompruebaNudosBarras may change the model they are given, so whatever runs after them sees the
 * nodes and hinges they leave. The checks of nodes and of fire gather one line per finding and
 * hand the list to the caller's callback. The result of a check tells the caller whether the
 * calculation may go on.
 */
#include "mainwindow/ComprobacionesModelo.h"

#include "generators/CargasNormaCTE.h"
#include "model/Estructura.h"
#include "model/Materiales.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Utilidades.h"
#include "model/norma/CarbonizacionMadera.h"
#include "platform/base/Notificacion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// The callers here need the number of bars alone, so the list that BarrasDelNudo fills is dropped.
int BarrasActivas(const TTodaLaEstructura& e, const TNudo* n) {
    std::vector<TBarra*> lista;
    return e.BarrasDelNudo(n, lista);
}

// Boxes of these checks carry no caption.
void Informa(const std::string& texto) {
    plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Informacion);
}
// Any answer other than Si counts as a refusal, so nothing is deleted or continued without an
// explicit yes.
bool Pregunta(const std::string& texto) {
    return plataforma::Notificacion().Pregunta("", texto, plataforma::Respuesta::No) == plataforma::Respuesta::Si;
}

// The constraint code of a support fixed in every direction of the structure's kind.
int EmpotramientoTotal(const TTodaLaEstructura& e) {
    return static_cast<int>(e.ESTRUCTURAESPACIAL ? TipoCoaccion::EmpotramientoEspacial
                                                  : TipoCoaccion::EmpotramientoPlano);
}

}  // namespace

void ReparaNudosSinBarras(TTodaLaEstructura& e) {
    int sinBarras = 0;
    for (const auto& n : e.Nudos) sinBarras += BarrasActivas(e, n.get()) == 0;
    if (sinBarras == 0) return;
    if (!Pregunta("Se han encontrado " + std::to_string(sinBarras) + " nudos sin barras. \xBFReparar?")) return;
    // Deleting a node changes the list being walked, which would leave the inner loop on an
    // invalid iterator. Each deletion therefore breaks out and the scan starts again from the
    // first node, until a pass deletes nothing: three bare nodes take four passes.
    for (bool borrado = true; borrado;) {
        borrado = false;
        for (const auto& n : e.Nudos)
            if (BarrasActivas(e, n.get()) == 0) {
                e.BorraNudo(n.get());
                borrado = true;
                break;
            }
    }
    // Done once, after the last deletion, so that the remaining numbers have no gaps.
    e.RenumeraNudos();
}

bool CompruebaBarrasRepetidas(const TTodaLaEstructura& e) {
    bool correcto = true;
    // Starting j after i visits each pair once and no bar against itself. Three equal bars still
    // give three messages: first with second, first with third, second with third. Nodes are
    // compared by pointer, so two bars between different nodes at the same coordinates are not
    // reported.
    for (size_t i = 0; i < e.Barras.size(); ++i)
        for (size_t j = i + 1; j < e.Barras.size(); ++j) {
            const TBarra& a = *e.Barras[i];
            const TBarra& b = *e.Barras[j];
            if (a.ANULA != 0 || b.ANULA != 0 || a.NudoI != b.NudoI || a.NudoJ != b.NudoJ) continue;
            Informa("Las barras " + std::to_string(a.NUMERO) + " y " + std::to_string(b.NUMERO) +
                    " tienen los mismos nudos iniciales y finales. Corr\xEDjalo");
            correcto = false;
        }
    return correcto;
}

bool CompruebaNudosBarras(TTodaLaEstructura& e, const MuestraListaErrores& muestra) {
    // 1. Nodes nearly on each other only draw attention.
    bool cercanos = false;
    // Both loop conditions test the flag, so the search ends at the first close pair and there is
    // a single beep.
    for (size_t i = 0; i < e.Nudos.size() && !cercanos; ++i)
        for (size_t j = i + 1; j < e.Nudos.size() && !cercanos; ++j)
            cercanos = e.Nudos[i]->Distancia(*e.Nudos[j]) < 0.1f;
    if (cercanos) plataforma::Pitido();

    // 2. A hinge at the free end of a bar would leave a mechanism: it goes.
    // A support fixed in every direction keeps its bar's hinge (a pinned
    // connection to a fixed support is meant).
    const int empotrado = EmpotramientoTotal(e);
    for (const auto& n : e.Nudos) {
        if (n->TIPOCOACCION == empotrado) continue;
        std::vector<TBarra*> lista;
        // A count of exactly one means a free end, and it also guarantees that lista[0] exists.
        if (e.BarrasDelNudo(n.get(), lista) != 1) continue;
        TBarra& b = *lista[0];
        // The code tells which ends are hinged: 1 the start, 2 the end, 3 both. Only the hinge at
        // this node is taken away, so 3 becomes 2 at the start node and 1 at the end node. A lone
        // bar with code 3 and two free ends goes from 3 to 2 at one node and from 2 to 0 at the
        // other.
        if (b.NudoI == n.get()) {
            if (b.ARTICULACION == 1) b.ARTICULACION = 0;
            else if (b.ARTICULACION == 3) b.ARTICULACION = 2;
        }
        if (b.NudoJ == n.get()) {
            if (b.ARTICULACION == 2) b.ARTICULACION = 0;
            else if (b.ARTICULACION == 3) b.ARTICULACION = 1;
        }
    }

    // Only steps 3 and 4 add lines. Close nodes and removed hinges alone therefore do not raise
    // the final question.
    std::vector<std::string> lineas;
    // 3. Nodes that no bar uses.
    for (const auto& n : e.Nudos)
        if (!e.NudoTieneBarras(n.get()) && n->TIPOCOACCION != empotrado)
            lineas.push_back("El nudo " + std::to_string(n->NUMERO) + " no tiene ninguna barra");

    // 4. Bars that run over a node without ending there (single precision, as drawn).
    for (const auto& b : e.Barras) {
        // The test for missing nodes must come first, because both ends are dereferenced just
        // below.
        if (b->ANULA != 0 || !b->NudoI || !b->NudoJ) continue;
        const TNudo& i = *b->NudoI;
        const float ux = static_cast<float>(b->NudoJ->X - i.X), uy = static_cast<float>(b->NudoJ->Y - i.Y),
                    uz = static_cast<float>(b->NudoJ->Z - i.Z);
        const float lu = std::sqrt(ux * ux + uy * uy + uz * uz);
        for (const auto& n : e.Nudos) {
            if (n.get() == b->NudoI || n.get() == b->NudoJ) continue;
            const float vx = static_cast<float>(n->X - i.X), vy = static_cast<float>(n->Y - i.Y),
                        vz = static_cast<float>(n->Z - i.Z);
            const float lv = std::sqrt(vx * vx + vy * vy + vz * vz);
            const float producto = lu * lv;
            // The product is zero when the bar has no length or the node lies on its start; the
            // cosine would then divide by zero.
            if (producto == 0) continue;
            const float coseno = (ux * vx + uy * vy + uz * vz) / producto;
            // A cosine of 1 puts the node in the bar's direction, and the length test puts it
            // before the far end. For a bar from 0 to 6 along X, a node at 2 gives 12 / (6 * 2) =
            // 1 and 6 > 2, so it is listed; a node at 8 fails the length test and one at -2 gives
            // -1.
            if (coseno == 1.0f && lu > lv)
                lineas.push_back("La barra " + std::to_string(b->NUMERO) + " pasa por encima del nudo :" +
                                 std::to_string(n->NUMERO));
        }
    }

    if (lineas.empty()) return true;
    // The callback may be empty; the question is asked even then.
    if (muestra) muestra("Nudos - Barras err\xF3neos", lineas);
    return Pregunta("La estructura puede ser un mecanismo, \xBF" "Desea continuar?)");
}

void CalculaReduccionFuego(const TBarra& b, int duracionFuego, int beta0, float& perdidaCanto, float& perdidaAncho) {
    // beta0 arrives in tenths, so 8 means 0.8 mm per minute. Thirty minutes without protection
    // give 24 mm of char plus 7, that is 31 mm per exposed face.
    const float def = static_cast<float>(norma::ProfundidadEficaz(duracionFuego, b.DURACIONRECUBRIMIENTOFUEGO, 0.1 * beta0));
    const int caras = b.CARASAFECTADASFUEGO;
    // The exposed faces are a bit mask. A value of 7 (1 + 2 + 4) counts two faces for the depth
    // and one for the width, so with 31 mm per face the section loses 62 mm of depth and 31 mm of
    // width.
    const int carasCanto = ((caras & 1) != 0) + ((caras & 4) != 0);
    const int carasAncho = ((caras & 2) != 0) + ((caras & 8) != 0);
    perdidaCanto = def * static_cast<float>(carasCanto);
    perdidaAncho = def * static_cast<float>(carasAncho);
}

bool CompruebaBarrasFuego(const TTodaLaEstructura& e, TTodasLasTablas& tablas, TTodosLosMateriales& materiales,
                          const MuestraListaErrores& muestra) {
    constexpr int kMadera = 2;
    std::vector<std::string> lineas;
    for (size_t i = 0; i < e.Barras.size(); ++i) {
        const TBarra& b = *e.Barras[i];
        const std::string barra = "La barra " + std::to_string(i);
        float perdidaCanto = 0, perdidaAncho = 0;
        CalculaReduccionFuego(b, e.DURACIONFUEGO, e.BETA0FUEGO, perdidaCanto, perdidaAncho);
        // The bar's own material wins; code 0 falls back to the general material of the structure.
        const int codigo = b.Material.CODIGO != 0 ? b.Material.CODIGO : e.NUMERODETABLADEMATERIALGENERAL;
        if (codigo == 0) {
            Informa("No ha seleccionado material para la estructura");
            continue;
        }
        const TCARACTERISTICASMATERIAL* m = materiales.MaterialPorCodigo(codigo);
        if (!m) {
            // Nothing says whether it is timber: it cannot be passed as safe in fire.
            lineas.push_back(barra + " tiene el material de c\xF3" "digo " + std::to_string(codigo) +
                             ", que no est\xE1 en la biblioteca de materiales. No se puede comprobar a fuego.");
            continue;
        }
        if (m->TIPOMATERIAL != kMadera) continue;
        bool falla = false;
        if (b.TIPOCANTOMADERA != 0) {
            // For a bar of variable depth both the larger and the smaller depth must survive. A
            // remainder of exactly 0 counts as consumed.
            falla = b.ANCHO - perdidaAncho <= 0 || b.CANTOMAYORMADERA - perdidaCanto <= 0 ||
                    b.CANTOMENORMADERA - perdidaCanto <= 0;
        } else {
            float ancho = static_cast<float>(b.ANCHO), canto = static_cast<float>(b.CANTO);
            if (!b.BARRATAMANOFIJO) {
                TTablaPerfil* t = tablas.TablaPorNumero(b.TIPO);
                // The size is checked against the table before Valor uses it as an index. A bar
                // without a usable profile gets its own line and skips the burn-through test,
                // since its dimensions are unknown.
                if (!t || b.TAMANO < 0 || b.TAMANO >= t->NumeroPerfiles) {
                    lineas.push_back(barra + " usa el perfil " + std::to_string(b.TAMANO) + " de la tabla " +
                                     std::to_string(b.TIPO) + ", que no existe. No se puede comprobar a fuego.");
                    continue;
                }
                ancho = t->Valor(vpAncho, b.TAMANO);
                canto = t->Valor(vpCanto, b.TAMANO);
                if (t->Datos.TipoSeccion != static_cast<int>(TipoSeccionPerfil::RectangularMaciza)) {
                    lineas.push_back(barra +
                                     " no es de secci\xF3n rectangular. El programa no contempla el c\xE1lculo de su "
                                     "estabilidad a fuego.");
                    falla = true;
                }
            }
            // With losses of 62 mm in depth and 31 mm in width, a section 100 wide and 200 deep
            // keeps 69 by 138 and passes, while one 60 deep fails.
            falla = falla || canto - perdidaCanto <= 0 || ancho - perdidaAncho <= 0;
        }
        if (falla)
            lineas.push_back(barra +
                             " se consume completamente antes del tiempo requerido de estabilidad al fuego. Rev\xEDsela");
    }
    if (lineas.empty()) return true;
    if (muestra) muestra("Barras consumidas por el fuego", lineas);
    return false;
}

bool GeneraCombinacionesELU(TTodaLaEstructura& e) {
    // The generator returns its error as text, and an empty text means success.
    if (const std::string error = EscribeCombinacionesCTE(e); !error.empty()) {
        Informa(error);
        return false;
    }
    return true;
}

std::string TextoBarrasDXF(const TTodaLaEstructura& e) {
    std::string t;
    // A DXF file is a sequence of pairs, the group code on one line and its value on the next.
    auto linea = [&](const char* codigo, const std::string& valor) { t += std::string(codigo) + "\r\n" + valor + "\r\n"; };
    // "%f": six decimals and a point, whatever the locale.
    auto real = [](double v) {
        char b[64];
        const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 6);
        return std::string(b, r.ptr);
    };
    linea("  0", "SECTION");
    linea("  2", "ENTITIES");
    for (const auto& b : e.Barras) {
        if (b->ANULA != 0 || !b->NudoI || !b->NudoJ) continue;
        double a[3] = {b->NudoI->X, b->NudoI->Y, b->NudoI->Z};
        double f[3] = {b->NudoJ->X, b->NudoJ->Y, b->NudoJ->Z};
        // DXF takes Z as the height while the model's spatial structures use Y, so the point (1,
        // 2, 3) is written as (1, 3, 2). Both ends must be exchanged alike.
        if (e.ESTRUCTURAESPACIAL) {
            std::swap(a[1], a[2]);
            std::swap(f[1], f[2]);
        }
        linea("  0", "LINE");
        linea("  8", "0");
        linea(" 10", real(a[0]));
        linea(" 20", real(a[1]));
        linea(" 30", real(a[2]));
        linea(" 11", real(f[0]));
        linea(" 21", real(f[1]));
        linea(" 31", real(f[2]));
    }
    // The closing records are written even when no bar was, so the text is a complete DXF section
    // in any case.
    linea("  0", "ENDSEC");
    linea("  0", "EOF");
    return t;
}

bool ExportaBarrasDXF(const TTodaLaEstructura& e, const std::string& fichero) {
    return GrabaFicheroSeguro(fichero, TextoBarrasDXF(e));
}
