/*
 * Draws the roof plan and the foundation plan of a hall as DXF drawings. Both drawing routines
 * take the same road: the frames file becomes a Nave, the three model files are checked and
 * imported as work files, geometry is read model by model, lines and texts go out through
 * FicheroDXF, and the work files are deleted at the end. The context is shared state: reading a
 * model selects it and replaces c.generales, so what is read from there belongs to the model
 * selected last. Lengths are handled in metres, so profile and plate sizes in mm and the tie beam
 * width in cm are converted where they are used.
 */
#include "engine/listings/PLANDXF1.h"

#include "engine/comun/IMTE_Series.h"
#include "engine/listings/BRISVANW_Configuracion.h"
#include "engine/listings/PLANDXF2.h"
#include "engine/contorno/cubierta.h"
#include "engine/shell/Arranque.h"
#include "engine/shell/InformeErrores.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/Binario.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/kse/EXPORTA.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/comun/GEOMET.h"
#include "engine/comun/MENU1.h"
#include "engine/comun/TRADPORW.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/HuellaFichero.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace motor::PLANDXF1 {

namespace fs = std::filesystem;
using DXFWIN::FicheroDXF;

namespace {

// A roof segment of one frame: ends (plan x, plan y, height) and the rafter width (mm).
struct Tramo {
    // y1 and y2 both hold the frame's plan position, as a frame stands in one plane.
    // TramosCubierta leaves x1 <= x2, so the heights may rise or fall from start to end.
    float x1, y1, z1, x2, y2, z2, ancho;
};

// Both plans call LEEDISPBBB before anything that needs this number, RutaPlano included; keep that
// order.
int16_t Proyecto() { return FERRISWIN::Disposicion().NUMPRO; }

// The numbers of a free-format text: items between commas, blanks and line ends.
std::vector<double> Numeros(const std::string& texto) {
    std::vector<double> r;
    std::string item;
    auto cierra = [&] {
        // Empty items are dropped, so a run of separators counts as one: "1,,2" gives two numbers,
        // without a zero between them.
        if (!item.empty()) r.push_back(LeeNumero(item));
        item.clear();
    };
    for (char ch : texto) {
        if (ch == ',' || ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') cierra();
        else item += ch;
    }
    // The last item may have no separator behind it, so it is closed here.
    cierra();
    return r;
}

// The hall's frames reach the plans only through the main program's frames
// dialog: the user is told which files are missing or stale and where they come from.
constexpr char kOrigenNave[] =
    "Los escribe el di\xE1logo de p\xF3rticos de la ventana principal de Lignova2008 "
    "(Herramientas, Planta de Cubierta o Planta de Cimentaci\xF3n), tras calcular la nave.";

[[noreturn]] void FaltaFicheroNave(const std::string& ruta) {
    throw ErrorArranque("No existe el fichero " + ruta + ". " + kOrigenNave);
}

// The dialog's names of the three frames, by their place in PORTICOS.
constexpr const char* kPapeles[] = {"P\xF3rtico Inicial", "P\xF3rtico Tipo", "P\xF3rtico Final"};

// Imports the three models into the project's work files (checked before).
void ImportaModelos(ContextoTrabajo& c, const Nave& n, const std::string& programa) {
    // The three files are checked before the first is imported, so a refused set stops here with
    // none of them imported.
    CompruebaModelos(c, n);
    for (int16_t m : n.modelos) {
        const bool leido = EXPORTA::LeePorticoKSE(c, Proyecto(), m);
        // The import notice is shown before the result is tested, so the user gets it also when
        // the import fails.
        MENU1::MuestraAvisoImportacion(c);
        if (!leido) throw ErrorMotor("LeePorticoKSE", CodigoError::FicheroNoExiste, 0, m, programa);
    }
}

void BorraModelos(ContextoTrabajo& c, const Nave& n) {
    for (int16_t m : n.modelos) MENU1::BorraElPortico(c, Proyecto(), m, false);
}

// Frame model m selected: general data and nodes read.
TablasNudos LeeModelo(ContextoTrabajo& c, int16_t m) {
    // The order matters: the model is selected, then its general data are read, and their node
    // count sizes the tables that Leenudos1 fills.
    c.FijaExtensionPortico(m);
    COMMESUP::LEEDATOS1(c);
    TablasNudos t;
    // Three values per node: x, height and support code, at 3·i, 3·i+1 and 3·i+2. The other
    // routines index the table in this way.
    t.coordenadas.assign(3 * static_cast<size_t>(c.generales.Nudos()), 0);
    t.muelles.assign(static_cast<size_t>(c.generales.Nudos()), {});
    // N1 is kept across the node reading, so the caller finds it as LEEDATOS1 left it.
    const float n1 = c.generales.N1;
    FERRISWIN::Leenudos1(c, t);
    c.generales.N1 = n1;
    return t;
}

// Direction in elevation of a segment.
float Angulo(float x1, float z1, float x2, float z2) { return cubierta::DaAnguloSegmento({x1, z1}, {x2, z2}); }

// Collinear segments that meet end to start are merged into one.
void UneTramosAlineados(std::vector<Tramo>& t) {
    // After a merge the scan starts again: the erase shifts the list and ends the life of the
    // references, and the longer segment may now join the next one. The loop ends with a pass that
    // merges nothing.
    for (bool unido = true; unido;) {
        unido = false;
        for (size_t j = 0; j + 1 < t.size(); ++j) {
            const Tramo &a = t[j], &b = t[j + 1];
            // The comparison is exact, which holds for bars that share a node because both ends
            // come from the same table entry. Just neighbours in the list are compared, so its
            // order decides what can merge.
            if (a.x2 != b.x1 || a.y2 != b.y1 || a.z2 != b.z1) continue;
            // The first segment's direction is compared, in degrees, with that of the line from
            // its start to the second one's end. From (0, 6) by (5, 7) to (10, 8) both are 11.31
            // and the two merge; if the second falls back to (10, 6) the line is at 0 and the
            // ridge stays.
            if (std::fabs(Angulo(a.x1, a.z1, a.x2, a.z2) - Angulo(a.x1, a.z1, b.x2, b.z2)) >= 0.01f) continue;
            // The width is left alone, so a merged segment keeps that of its first part.
            t[j].x2 = b.x2, t[j].y2 = b.y2, t[j].z2 = b.z2;
            t.erase(t.begin() + static_cast<long>(j) + 1);
            unido = true;
            break;
        }
    }
}

// The roof segments of frame model m at plan position y.
std::vector<Tramo> TramosCubierta(ContextoTrabajo& c, int16_t m, float y) {
    const TablasNudos nudos = LeeModelo(c, m);
    int cuantas = 0;
    std::vector<int16_t> lista;
    cubierta::DETERMINACUBIERTA(c, cuantas, lista, c.generales.Barras(), c.generales.Nudos(), nudos.coordenadas, 1);
    std::vector<Tramo> t;
    // The list is read from index 1; entry 0 is not used.
    for (int j = 1; j <= cuantas; ++j) {
        RegistroBarra b;
        COMMESUP::Leebarra(c, lista[j], b);
        CaracteristicasPerfil cp;
        DatosSeriePerfil ds;
        // FORTAPOM works on a copy, so the size and end nodes used below are those read from the
        // bar.
        RegistroBarra copia = b;
        IMTE::FORTAPOM(c, DatosFuego{}, copia, cp, ds);
        // A size outside the series table gives width 0, and the index is tested before the table
        // is read.
        const float ancho = b.TAMANO >= 0 && b.TAMANO < kTamanosSerie ? cp.Ancho[b.TAMANO] : 0;
        const auto& xy = nudos.coordenadas;
        Tramo s{static_cast<float>(xy[3 * b.MENOR]), y, static_cast<float>(xy[3 * b.MENOR + 1]),
                static_cast<float>(xy[3 * b.MAYOR]), y, static_cast<float>(xy[3 * b.MAYOR + 1]), ancho};
        // A bar may run either way between its nodes. Turning it left to right, heights included,
        // lets UneTramosAlineados match end to start and lets Plancubierta take x1 and x2 as the
        // lower and upper limits.
        if (s.x1 > s.x2) std::swap(s.x1, s.x2), std::swap(s.z1, s.z2);
        t.push_back(s);
    }
    UneTramosAlineados(t);
    return t;
}

// Supports (fixed or pinned) of a frame model, by x.
std::vector<int> ApoyosOrdenados(const TablasNudos& t) {
    // Holds node indices counted from 0, the same count that Plancimen compares with the NUDO of
    // the footing records.
    std::vector<int> r;
    const size_t n = t.coordenadas.size() / 3;
    for (size_t i = 0; i < n; ++i) {
        const int codigo = static_cast<int>(t.coordenadas[3 * i + 2]);
        if (codigo == 111 || codigo == 110) r.push_back(static_cast<int>(i));
    }
    // Sorted by x so that the front and back entries are the outermost supports, between which
    // Plancimen lays the tie beams. Supports at the same x keep their node order.
    std::stable_sort(r.begin(), r.end(), [&](int a, int b) { return t.coordenadas[3 * a] < t.coordenadas[3 * b]; });
    return r;
}

std::string TituloProyecto(ContextoTrabajo& c) { return FERRISWIN::LeetituloProyec(c, Proyecto()); }

void Anade(std::vector<float>& ejes, float v) {
    // Frames repeat the same axes; keeping equal values once avoids dimensions of length zero in
    // the chains.
    if (std::find(ejes.begin(), ejes.end(), v) == ejes.end()) ejes.push_back(v);
}

// The chains of dimensions between the footing axes, below and left of the plan.
void DibujaEjesCotas(FicheroDXF& f, std::vector<float> xs, std::vector<float> ys, float xmax, float ymax, float xmin,
                     float ymin, std::string capa, float h) {
    // The axes arrive in the order they were met, and the chains measure between neighbours, so
    // they are sorted first.
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    // The chains lie a tenth of the plan's size outside its limits: with y from 0 to 20 the lower
    // one runs at -2. RotulaPlano repeats this formula to set the caption below it, so both must
    // change together.
    const float y0 = ymin - (ymax - ymin) / 10, x0 = xmin - (xmax - xmin) / 10;
    for (float x : xs) DXFWIN::GrabaPunto(f, x, y0, capa);
    for (float y : ys) DXFWIN::GrabaPunto(f, x0, y, capa);
    // A tick through p, reaching 1.5 text heights to each side; the two angles must be 180 degrees
    // apart to give one straight stroke.
    auto marca = [&](PuntoPlano p, float a1, float a2) {
        PuntoPlano u, v;
        GEOMET::PuntoPolar(u, p, a1, 1.5f * h);
        GEOMET::PuntoPolar(v, p, a2, 1.5f * h);
        GrabaLineaPlano(f, u, v, capa);
    };
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const PuntoPlano p{xs[i], y0}, q{xs[i + 1], y0};
        GrabaLineaPlano(f, p, q, capa);
        marca(p, 75, 255);
        // Each dimension ticks its own start, and the last one its end too, so inner axes get a
        // single tick.
        if (i + 2 == xs.size()) marca(q, 75, 255);
        const std::string t = FormateaCota(xs[i + 1] - xs[i]);
        PuntoPlano m;
        GEOMET::PuntoMedio(m, p, q);
        // The text starts half a height per character left of the middle: " 5.00" has five
        // characters and moves 2.5 heights.
        GrabaTextoPlano(f, {m.x - 0.5f * h * static_cast<float>(t.size()), m.y + 1.5f * h}, 0, t, h, capa, true);
    }
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const PuntoPlano p{x0, ys[i]}, q{x0, ys[i + 1]};
        GrabaLineaPlano(f, p, q, capa);
        marca(p, 15, 195);
        if (i + 2 == ys.size()) marca(q, 15, 195);
        const std::string t = FormateaCota(ys[i + 1] - ys[i]);
        PuntoPlano m;
        GEOMET::PuntoMedio(m, p, q);
        // The text stays horizontal, so it moves left by its length plus two, in text heights:
        // seven for " 5.00".
        GrabaTextoPlano(f, {m.x - h * static_cast<float>(t.size() + 2), m.y}, 0, t, h, capa, true);
    }
}


// The layers a plan draws on (its lines, its texts, its dimensions), each
// once, for the layer table: a reader finds every layer it meets there.
std::vector<std::string> CapasPlano(const BRISVANW::ConfiguracionPlanos& cfg) {
    std::vector<std::string> capas;
    for (const std::string& c : {cfg.capas[0], cfg.capas[2], cfg.capas[5]}) {
        // The line and text routines replace an empty layer name with "0" in the same way, so the
        // table names the layer they really write.
        const std::string nombre = c.empty() ? "0" : c;
        if (std::find(capas.begin(), capas.end(), nombre) == capas.end()) capas.push_back(nombre);
    }
    return capas;
}

// The plan's texts: the project title above it, the caption below its
// dimension chain along x, each frame's name to the right of its line.
void RotulaPlano(FicheroDXF& f, const Nave& n, const BRISVANW::ConfiguracionPlanos& cfg, float h, float xmin,
                 float xmax, float ymin, float ymax, const std::string& titulo, const char* rotulo) {
    const std::string& capa = cfg.capas[2];
    const float cadena = ymin - (ymax - ymin) / 10;
    GrabaTextoPlano(f, {xmin, ymax + (ymax - ymin) / 10}, 0, titulo, h, capa, true);
    GrabaTextoPlano(f, {xmin, cadena - 4 * h}, 0, rotulo, h, capa, true);
    // posicion counts from 0 and Rotulo from 1. Half a text height is taken off so that the name
    // stands centred on the frame's line.
    for (int k = 0; k < n.porticos; ++k)
        GrabaTextoPlano(f, {xmax + (xmax - xmin) / 10, n.posicion[k].y - h / 2}, 0, n.Rotulo(k + 1), h, capa, true);
}

}  // namespace

Nave Determina(const ContextoTrabajo& c) {
    const fs::path& p = c.Ruta(FicheroTrabajo::PORTICOSPlanos);
    std::string texto;
    // LeeEntero gives 0 on success and otherwise an error code. A missing file gets the message
    // that tells where it comes from; other failures go up as engine errors.
    if (const int err = AlmacenTrabajo::LeeEntero(p, texto)) {
        if (err == ENOENT) FaltaFicheroNave(p.string());
        throw ErrorMotor("Determina", CodigoError::FicheroNoExiste);
    }
    return DeterminaTexto(texto);
}

namespace {

// "MODELO,<model>,<size>,<mark>,<name>": the name is the rest of the line.
ModeloPedido LeeModeloPedido(std::string_view linea) {
    ModeloPedido m;
    // The caller has already seen "MODELO,", so the first comma exists.
    std::string_view resto = linea.substr(linea.find(',') + 1);
    // Reads one whole number and the comma behind it. Stray characters, leading blanks, a value
    // too large for its type or a missing comma are refused. The comma after the third number is
    // therefore required even when no name follows.
    auto campo = [&](auto& valor) {
        const size_t coma = resto.find(',');
        const std::string_view t = resto.substr(0, coma);
        const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), valor);
        if (ec != std::errc() || fin != t.data() + t.size() || coma == std::string_view::npos)
            throw ErrorMotor("Determina", CodigoError::FueraDeRango);
        resto.remove_prefix(coma + 1);
    };
    campo(m.modelo), campo(m.tamano), campo(m.huella);
    while (!resto.empty() && (resto.back() == '\r' || resto.back() == ' ')) resto.remove_suffix(1);
    // Commas inside the name survive, because nothing is split after the third number:
    // "MODELO,2,5120,77,Nave, tipo B" gives "Nave, tipo B". A trailing carriage return and blanks
    // are already gone.
    m.nombre = resto;
    return m;
}

}  // namespace

Nave DeterminaTexto(const std::string& texto) {
    std::string numeros;
    Nave n;
    std::istringstream lineas(texto);
    for (std::string l; std::getline(lineas, l);) {
        // The model lines are set apart wherever they stand. The line end is put back so that the
        // last number of one line does not run into the first of the next.
        if (l.starts_with("MODELO,")) n.pedidos.push_back(LeeModeloPedido(l));
        else numeros += l + "\n";
    }
    std::vector<double> v = Numeros(numeros);
    // Values left out at the end count as 0, and the nine indices read below always exist.
    v.resize(std::max<size_t>(v.size(), 9), 0);
    n.modelos = {static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<int16_t>(v[2])};
    n.porticos = static_cast<int>(v[3]);
    n.separacion = static_cast<float>(v[4]);
    n.serieCorreas = static_cast<int16_t>(v[5]);
    n.tamanoCorreas = static_cast<int16_t>(v[6]);
    n.separacionCorreas = static_cast<float>(v[7]);
    n.anchoVigaAtado = static_cast<float>(v[8]);
    // An empty or short text also ends here, since its frame count is 0.
    if (n.porticos < 1 || n.porticos > 250) throw ErrorMotor("Determina", CodigoError::FueraDeRango, 0, n.porticos);
    for (int i = 1; i <= n.porticos; ++i) {
        // Five frames take the first model, three times the intermediate one, and the last. Two
        // frames take the first and the last; a single frame takes the first. The three models are
        // imported in any case.
        n.modelo.push_back(i == 1 ? n.modelos[0] : i == n.porticos ? n.modelos[2] : n.modelos[1]);
        n.posicion.push_back({0, n.separacion * static_cast<float>(i - 1)});
    }
    return n;
}

std::string Nave::Rotulo(int i) const {
    std::string r = "P\xF3rtico " + std::to_string(i);
    // The frame number counts from 1; at() throws when it lies outside 1..N.
    const int16_t m = modelo.at(static_cast<size_t>(i - 1));
    for (const ModeloPedido& p : pedidos)
        if (p.modelo == m && !p.nombre.empty()) return r + " - " + p.nombre;
    return r;
}

void CompruebaModelos(ContextoTrabajo& c, const Nave& n) {
    // Complaints are gathered over the three models and thrown together, so the user sees every
    // file concerned at once.
    std::string quejas;
    for (size_t k = 0; k < n.modelos.size(); ++k) {
        const int16_t m = n.modelos[k];
        const std::string ruta = EXPORTA::DaNombreFicheroKSE(c, Proyecto(), m);
        const fs::path real = BuscaSinCaso(ruta);
        std::error_code ec;
        if (!fs::is_regular_file(real, ec)) {
            quejas += "No existe el fichero " + ruta + ".\n";
            continue;
        }
        if (n.pedidos.empty()) continue;  // a hall written by hand: its files as they are
        const auto p = std::find_if(n.pedidos.begin(), n.pedidos.end(), [&](const ModeloPedido& x) { return x.modelo == m; });
        std::string bytes;
        const bool leido = AlmacenTrabajo::LeeEntero(real, bytes) == 0;
        // The order of the tests matters: p is dereferenced only once it is known to exist, and
        // the content mark is computed only when the sizes agree. A file that cannot be read is
        // reported like a changed one.
        if (p == n.pedidos.end() || !leido || bytes.size() != p->tamano || plataforma::HuellaContenido(bytes) != p->huella)
            quejas += "El fichero " + ruta + " (" + kPapeles[k] + (p != n.pedidos.end() && !p->nombre.empty() ? ", " + p->nombre : "") +
                      ") no es el que grab\xF3 el di\xE1logo de p\xF3rticos con PORTICOS: otra ejecuci\xF3n lo ha cambiado despu\xE9s.\n";
    }
    if (!quejas.empty())
        throw ErrorArranque("No se puede dibujar el plano con los p\xF3rticos de " + c.carpetaProyecto + ":\n" + quejas +
                            kOrigenNave + " P\xED" "dalo de nuevo desde all\xED.");
}

float AlturaTextoPlano(float alturaAjustes, float ancho, float alto) {
    // With a setting of 0.1, a plan of 24 by 30 gives 30 / 6 = 5 and a height of 0.5, while one of
    // 4 by 5 stays at 0.1. A setting of 0 counts as 0.1.
    const float h = alturaAjustes == 0 ? 0.1f : alturaAjustes;
    return h * std::max(1.0f, std::max(ancho, alto) / kLadoReferenciaTexto);
}

std::string RutaPlano(const ContextoTrabajo& c, const std::string& ruta, FicheroTrabajo plano) {
    if (!ruta.empty()) return ruta;
    return c.carpetaPrograma + NombreDeForma(plano, std::to_string(Proyecto()));
}

void GrabaLineaPlano(FicheroDXF& f, PuntoPlano p1, PuntoPlano p2, std::string& capa) {
    // The name is taken by reference, so an empty one becomes "0" in the caller's variable too.
    if (capa.empty()) capa = "0";
    f.Linea("  0"), f.Linea("LINE"), f.Linea("  8"), f.Texto(capa);
    f.Linea(" 10"), f.Linea(DXFWIN::FormateaPlano(p1.x)), f.Linea(" 20"), f.Linea(DXFWIN::FormateaPlano(p1.y));
    f.Linea(" 11"), f.Linea(DXFWIN::FormateaPlano(p2.x)), f.Linea(" 21"), f.Linea(DXFWIN::FormateaPlano(p2.y));
    f.Alcanza(p1.x, p1.y), f.Alcanza(p2.x, p2.y);
}

void LineaSi(FicheroDXF& f, PuntoPlano p1, PuntoPlano p2, std::string& capa, bool si) {
    if (si) GrabaLineaPlano(f, p1, p2, capa);
}

void GrabaTextoPlano(FicheroDXF& f, PuntoPlano p, float angulo, const std::string& texto, float altura,
                     std::string capa, bool si) {
    if (!si || texto.empty()) return;
    // Here the layer is a copy, so the caller's name stays as it was.
    if (capa.empty()) capa = "0";
    if (altura == 0) altura = 0.1f;
    f.Linea("  0"), f.Linea("TEXT"), f.Linea("  8"), f.Texto(capa);
    f.Linea(" 10"), f.Linea(DXFWIN::FormateaPlano(p.x)), f.Linea(" 20"), f.Linea(DXFWIN::FormateaPlano(p.y));
    f.Linea(" 40"), f.Linea(DXFWIN::FormateaPlano(altura)), f.Linea(" 50"), f.Linea(DXFWIN::FormateaPlano(angulo));
    f.Linea("  1"), f.Texto(texto);
    f.Alcanza(p.x, p.y);
}

std::string FormateaCota(float d) {
    std::string t = EXPORTA::FormateaReal(d);
    if (t.starts_with("0.")) t.erase(0, 1);
    if (t.find('.') == std::string::npos) t += '.';
    // Two zeros are added and the text is cut two places after the point, so decimals are
    // truncated, not rounded: "2.567" becomes "2.56700" and then "2.56", and "5" becomes "5." and
    // then "5.00".
    t += "00";
    t.resize(t.find('.') + 3);
    return (d < 0 ? "" : " ") + t;
}

std::vector<float> PosicionesCorreas(float x1, float z1, float x2, float z2, float s) {
    // The lower end becomes the start; a level segment keeps the order given.
    if (z1 > z2) std::swap(x1, x2), std::swap(z1, z2);
    const float l = std::hypot(x2 - x1, z2 - z1);
    const float util = l - 0.25f - 0.1f / 2;
    // One more than the whole gaps that fit, so the real gap d stays below s. From (0, 6) to (10,
    // 8) the length is 10.198 and 9.898 is shared out; with s = 1.5 that is 6.6, so n = 7 and d =
    // 1.414. The caller must pass s above 0.
    const int n = 1 + static_cast<int>(std::max(0.0f, util / s));
    const float d = util / static_cast<float>(n);
    const float coseno = std::fabs(GEOMET::CosenoGrados(Angulo(x1, z1, x2, z2)));
    const float sentido = x2 >= x1 ? 1.0f : -1.0f;
    std::vector<float> r;
    // The gap is measured along the slope and the cosine brings it to plan: 1.414 · 0.981 = 1.387
    // in the same example. n gaps give n + 1 purlins, the first at the lower end; sentido is -1
    // when the roof rises towards smaller x.
    for (int k = 0; k <= n; ++k) r.push_back(x1 + sentido * static_cast<float>(k) * d * coseno);
    return r;
}

void Plancubierta(ContextoTrabajo& c, const std::string& rutaDada) {
    FERRISWIN::LEEDISPBBB(c);
    const std::string ruta = RutaPlano(c, rutaDada, FicheroTrabajo::PLANOCUBIERTA);
    const std::string programa = "Plancubierta " + ruta;
    try {
        const Nave n = Determina(c);
        const BRISVANW::ConfiguracionPlanos cfg = BRISVANW::LeeBrisvanCFG(c);
        ImportaModelos(c, n, programa);

        std::vector<std::vector<Tramo>> tramos;
        for (int i = 0; i < n.porticos; ++i) {
            if (c.muestraProgreso) c.muestraProgreso("Preparando p\xF3rtico :" + std::to_string(i + 1));
            tramos.push_back(TramosCubierta(c, n.modelo[i], n.posicion[i].y));
            if (tramos.back().empty())
                throw ErrorMotor("DETERMINACUBIERTA", CodigoError::FueraDeRango, 0, n.modelo[i], programa);
        }
        float xmin = 1e20f, xmax = -1e20f, ymin = 1e20f, ymax = -1e20f;
        for (const auto& t : tramos)
            for (const Tramo& s : t)
                xmin = std::min(xmin, s.x1), xmax = std::max(xmax, s.x2), ymin = std::min(ymin, s.y1), ymax = std::max(ymax, s.y2);
        // L is the distance from the first to the last frame, kept before the limits are widened
        // because the purlins are drawn with it. It is 0 for a single frame.
        const float L = ymax - ymin;
        // The margin is fixed before either limit moves, so both sides grow alike: 20 m becomes
        // 24.
        const float ax = (xmax - xmin) / 10;
        xmin -= ax, xmax += ax, ymin -= L / 10, ymax += L / 10;
        const float h = AlturaTextoPlano(cfg.alturaTexto, xmax - xmin, ymax - ymin);
        // The axes of the roof: the ends of the roof segments across, the frames along.
        std::vector<float> ejesX, ejesY;
        for (size_t i = 0; i < tramos.size(); ++i) {
            for (const Tramo& s : tramos[i]) Anade(ejesX, s.x1), Anade(ejesX, s.x2);
            Anade(ejesY, n.posicion[i].y);
        }

        // Purlins from the first frame's segments, each from its eave upwards.
        std::vector<PuntoPlano> correas;
        // Without a purlin spacing the list stays empty, and the frame loop below then draws
        // nothing either, as its lines run between purlins.
        if (n.separacionCorreas > 0)
            for (const Tramo& s : tramos[0])
                for (float x : PosicionesCorreas(s.x1, s.z1, s.x2, s.z2, n.separacionCorreas)) {
                    const PuntoPlano p{x, s.y1};
                    // Two segments that share their lower end, as in a valley, would both put a
                    // purlin there; points closer than 1 mm count as one.
                    if (std::none_of(correas.begin(), correas.end(),
                                     [&](PuntoPlano q) { return MENU1::DaDistanciaDosPuntos(p, q) < 0.001f; }))
                        correas.push_back(p);
                }
        // The frame loop takes the front and back entries as the ends of each frame's line, so the
        // order by x is needed.
        std::stable_sort(correas.begin(), correas.end(), [](PuntoPlano a, PuntoPlano b) { return a.x < b.x; });

        FicheroDXF f(ruta);
        const std::vector<std::string> capas = CapasPlano(cfg);
        PLANDXF2::GrabaCabeceraBloques(f, c.generales.HipotesisMaxima(), static_cast<int>(capas.size()), capas);
        std::string dibujo = cfg.capas[0];
        for (PuntoPlano p : correas) {
            // A purlin is a rectangle 0.1 wide that passes 0.2 beyond the first and last frames.
            // With five frames at 5 m it runs from -0.2 to 20.2.
            const PuntoPlano a{p.x - 0.05f, p.y - 0.2f}, b{p.x + 0.05f, p.y - 0.2f};
            const PuntoPlano d{p.x - 0.05f, p.y + L + 0.2f}, e{p.x + 0.05f, p.y + L + 0.2f};
            LineaSi(f, a, d, dibujo, true);
            LineaSi(f, b, e, dibujo, true);
            LineaSi(f, a, b, dibujo, true);
            LineaSi(f, d, e, dibujo, true);
        }
        // Each frame: the rafter between purlins, as a double line of its width.
        for (int i = 0; i < n.porticos && !correas.empty(); ++i) {
            if (c.muestraProgreso) c.muestraProgreso("Dibujando estructura :" + std::to_string(i + 1) + std::string(8, ' '));
            // The first roof segment gives the width and the slope direction for the whole line of
            // the frame.
            const Tramo& s = tramos[i].front();
            const float y = n.posicion[i].y;
            const PuntoPlano inicio{correas.front().x, y}, fin{correas.back().x, y};
            std::vector<PuntoPlano> puntos;
            for (PuntoPlano q : correas)
                for (float lado : {-0.05f, 0.05f}) {
                    PuntoPlano x;
                    const PuntoPlano a{q.x + lado, y - L - 100}, b{q.x + lado, y + L + 100};
                    if (GEOMET::InterseccionRectas(x, inicio, fin, a, b, true)) puntos.push_back(x);
                }
            const bool sube = s.z2 > s.z1;
            puntos.push_back(sube ? fin : inicio);
            std::stable_sort(puntos.begin(), puntos.end(),
                             [&](PuntoPlano a, PuntoPlano b) { return sube ? a.x < b.x : a.x > b.x; });
            // Half the width, from mm to m: a rafter 200 wide gets its edges 0.1 to each side of
            // the axis.
            const float medio = s.ancho / 1000 / 2;
            // Points are joined two by two, so the stretch between one pair and the next stays
            // blank. A last point without a partner draws nothing.
            for (size_t m = 0; m + 1 < puntos.size(); m += 2)
                for (float lado : {-medio, medio})
                    LineaSi(f, {puntos[m].x, puntos[m].y + lado}, {puntos[m + 1].x, puntos[m + 1].y + lado}, dibujo,
                            true);
        }
        DibujaEjesCotas(f, ejesX, ejesY, xmax, ymax, xmin, ymin, cfg.capas[5], h);
        RotulaPlano(f, n, cfg, h, xmin, xmax, ymin, ymax, TituloProyecto(c), "Planta de cubierta");
        // Closes the ENTITIES section that GrabaCabeceraBloques left open, then the drawing.
        for (const char* l : {" 0", "ENDSEC", " 0", "EOF"}) f.Linea(l);
        f.Cierra("Plancubierta");
        BorraModelos(c, n);
    } catch (ErrorMotor& x) {
        // A program name set where the error arose is kept; the bare throw passes on the same
        // error with the name filled in.
        if (x.programa.empty()) x.programa = programa;
        throw;
    }
}

namespace {

// Tie lines and their crossings with the footing outlines.
struct LineaAtado {
    // DibujaZappla adds the crossings frame by frame; Plancimen puts them in order along the line
    // before drawing.
    PuntoPlano a, b;
    std::vector<PuntoPlano> cruces;
};

// Footing (with the tie lines' crossings), plate and node point.
void DibujaZappla(FicheroDXF& f, float y, float x, const RegistroPlacaZapata& r, std::string& capa,
                  std::vector<LineaAtado>& atados) {
    // The parameters come as y, x, while the point is written as x, y.
    DXFWIN::GrabaPunto(f, x, y, capa);
    auto rectangulo = [&](float cx, float ancho, float alto, bool cruza) {
        const PuntoPlano p1{cx - ancho / 2, y - alto / 2}, p2{cx + ancho / 2, y - alto / 2};
        const PuntoPlano p3{cx + ancho / 2, y + alto / 2}, p4{cx - ancho / 2, y + alto / 2};
        const std::pair<PuntoPlano, PuntoPlano> lados[] = {{p1, p2}, {p2, p3}, {p3, p4}, {p4, p1}};
        for (const auto& [a, b] : lados) GrabaLineaPlano(f, a, b, capa);
        if (!cruza) return;
        // Just the footing outline cuts the tie lines; the plate is drawn with cruza false and
        // adds no crossing.
        for (LineaAtado& t : atados)
            for (const auto& [a, b] : lados) {
                PuntoPlano q;
                if (!GEOMET::InterseccionRectas(q, t.a, t.b, a, b, true)) continue;
                if (t.cruces.size() >= 200) throw ErrorMotor("ErrAnopunto", CodigoError::FueraDeRango);
                t.cruces.push_back(q);
            }
    };
    // The footing may be shifted along x from its node while the plate stays centred on it. Plate
    // sizes are divided by 1000; footing sizes are used as they are.
    rectangulo(x + r.DESPLAZAMIENTOPLACAZAPATA, r.LZX, r.LZY, true);
    rectangulo(x, r.HPOPLACA / 1000, r.BPOPLACA / 1000, false);
}

}  // namespace

void Plancimen(ContextoTrabajo& c, const std::string& rutaDada) {
    FERRISWIN::LEEDISPBBB(c);
    const std::string ruta = RutaPlano(c, rutaDada, FicheroTrabajo::PLANOCIMENTACION);
    try {
        const Nave n = Determina(c);
        const BRISVANW::ConfiguracionPlanos cfg = BRISVANW::LeeBrisvanCFG(c);
        ImportaModelos(c, n, "Plancimen");
        float y1 = 1e20f, y2 = -1e20f;
        for (PuntoPlano p : n.posicion) y1 = std::min(y1, p.y), y2 = std::max(y2, p.y);
        float ymin = y1 - 5, ymax = y2 + 5;
        const TablasNudos primero = LeeModelo(c, n.modelo[0]);
        float xmin = 1e20f, xmax = -1e20f;
        // The first model's nodes, not just its supports, set the starting width of the plan.
        for (size_t i = 0; 3 * i < primero.coordenadas.size(); ++i)
            xmin = std::min<float>(xmin, static_cast<float>(primero.coordenadas[3 * i])),
            xmax = std::max<float>(xmax, static_cast<float>(primero.coordenadas[3 * i]));
        xmin -= 5, xmax += 5;

        FicheroDXF f(ruta);
        const std::vector<std::string> capas = CapasPlano(cfg);
        PLANDXF2::GrabaCabeceraBloques(f, c.generales.HipotesisMaxima(), static_cast<int>(capas.size()), capas);
        std::string capa = cfg.capas[0];
        // The tie beam's width is typed in cm: its edges lie half of it each side of the axis.
        const float w = n.anchoVigaAtado / 100 / 2;
        // A beam typed as 40 gives w = 0.2.
        std::vector<LineaAtado> atados;
        std::vector<float> ejesX, ejesY;
        TablasNudos anterior = primero;
        for (int k = 0; k < n.porticos; ++k) {
            if (c.muestraProgreso) c.muestraProgreso("Preparando estructura " + std::to_string(k + 1) + std::string(12, ' '));
            const std::vector<int> apoyosPrevios = ApoyosOrdenados(anterior);
            // The tie lines are laid once, from the first frame's supports, before any footing is
            // drawn, since DibujaZappla needs them to collect crossings. A width of 0 leaves the
            // list empty and no tie beam is drawn.
            if (k == 0 && w != 0 && !apoyosPrevios.empty()) {
                const float xa = static_cast<float>(anterior.coordenadas[3 * apoyosPrevios.front()]);
                const float xb = static_cast<float>(anterior.coordenadas[3 * apoyosPrevios.back()]);
                // Two edges along each outer support axis, from the first frame to the last, and
                // below two along each end frame, between its outer supports.
                for (float x : {xa - w, xa + w, xb - w, xb + w}) atados.push_back({{x, y1}, {x, y2}, {}});
                for (float y : {y1 - w, y1 + w, y2 - w, y2 + w}) atados.push_back({{xa, y}, {xb, y}, {}});
            }
            // Selecting the model must come before the footing records are read, as
            // LeeDatosPlacaZapata is given no model number.
            const TablasNudos nudos = LeeModelo(c, n.modelo[k]);
            const std::vector<RegistroPlacaZapata> placas = COMMESUP::LeeDatosPlacaZapata(c);
            const float y = n.posicion[k].y;
            for (int a : ApoyosOrdenados(nudos)) {
                const auto r = std::find_if(placas.begin(), placas.end(), [&](const RegistroPlacaZapata& p) {
                    return static_cast<int>(p.NUDO) == a;
                });
                // A support without a footing record, or with a footing of no area, is left out of
                // the drawing and of the dimension axes.
                if (r == placas.end() || r->LZX * r->LZY == 0) continue;
                const float x = static_cast<float>(nudos.coordenadas[3 * a]);
                xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y), ymax = std::max(ymax, y);
                Anade(ejesX, x);
                Anade(ejesY, y);
                DibujaZappla(f, y, x, *r, capa, atados);
            }
            anterior = nudos;
        }
        // Computed after the loop, because a support outside the first model's range may have
        // widened the limits.
        const float h = AlturaTextoPlano(cfg.alturaTexto, xmax - xmin, ymax - ymin);
        DibujaEjesCotas(f, ejesX, ejesY, xmax, ymax, xmin, ymin, cfg.capas[5], h);
        RotulaPlano(f, n, cfg, h, xmin, xmax, ymin, ymax, TituloProyecto(c), "Planta de cimentacion");
        // Tie beams: from footing to footing along each tie line.
        for (LineaAtado& t : atados) {
            if (t.cruces.empty()) continue;
            const PuntoPlano o = t.cruces.front();
            // Ordered by distance from the first crossing found, which follows the line as long as
            // that crossing lies at one end of the row.
            std::stable_sort(t.cruces.begin(), t.cruces.end(), [&](PuntoPlano a, PuntoPlano b) {
                return MENU1::DaDistanciaDosPuntos(o, a) < MENU1::DaDistanciaDosPuntos(o, b);
            });
            for (size_t m = 0; m + 1 < t.cruces.size(); m += 2) GrabaLineaPlano(f, t.cruces[m], t.cruces[m + 1], capa);
        }
        for (const char* l : {" 0", "ENDSEC", " 0", "EOF"}) f.Linea(l);
        f.Cierra("Plancimen");
        BorraModelos(c, n);
    } catch (ErrorMotor& x) {
        if (x.programa.empty()) x.programa = "Plancimen";
        throw;
    }
}

}  // namespace motor::PLANDXF1
