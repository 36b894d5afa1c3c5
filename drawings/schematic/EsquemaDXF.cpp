// The DXF file of the schematic: header and tables, the block definitions
// that the inserts name, one load block per load, the structure (one panel
// per load case when asked), the title and the dimension chains.
#include "drawings/schematic/Esquema.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "model/Utilidades.h"
#include "platform/base/Texto1252.h"

using EscritorDXF::FormatoG;

namespace {

// Label code and unit of each load type.
constexpr const char* CodigoTipoCarga[6] = {"U", "P", "PU", "TI", "TD", "M"};
// Both tables are indexed directly by a load's Tipo, so it must lie in 0 to 5. Type 1, for
// example, gives the code P and the unit tm.
constexpr const char* UnidadTipoCarga[6] = {"tm/m", "tm", "tm/m", "tm", "tm", "mtm"};

// The pairs go out in the order listed, and that order matters: in DXF a group 0 starts a new
// entity and the groups after it belong to that entity until the next 0.
void Grupos(TFicheroDXF& f, std::initializer_list<std::pair<const char*, const char*>> grupos)
{
    for (const auto& [codigo, valor] : grupos) f.Grupo(codigo, valor);
}

// The line lies on y = 0 and on layer 0, because entities on layer 0 inside a block take the layer
// of the insert that places them.
void Linea(TFicheroDXF& f, const char* x1, const char* x2)
{
    Grupos(f, {{"  0", "LINE"}, {"  8", "0"}, {" 10", x1}, {" 20", "0.0"}, {" 11", x2}, {" 21", "0.0"}});
}

void Circulo(TFicheroDXF& f, const char* x, const char* r)
{
    Grupos(f, {{"  0", "CIRCLE"}, {"  8", "0"}, {" 10", x}, {" 20", "0.0"}, {" 40", r}});
}

// Leaves the block open with its base point at the origin, so a block end must follow before the
// next block starts. The blocks opened here that hold ATTDEF entries pass 66 as flags; the plain
// FLECHA passes 64.
void InicioBloque(TFicheroDXF& f, const std::string& nombre, const char* indicadores)
{
    f.Grupo("  0", "BLOCK");
    f.Grupo("  8", "0");
    f.Grupo("  2", nombre);
    f.Grupo(" 70", indicadores);
    f.Grupo(" 10", "0.0");
    f.Grupo(" 20", "0.0");
}

void FinBloque(TFicheroDXF& f) { Grupos(f, {{"  0", "ENDBLK"}, {"  8", "0"}}); }

// The numbered-node attribute of NUDO and ARTI.
void DefinicionNumero(TFicheroDXF& f, const char* etiqueta, const char* indicadores)
{
    // Alignment 4 in group 72 centres the text on the point in 11/21, the block's origin, which
    // puts the number in the middle of the circle. The start point in 20 agrees with it: minus
    // half the height, 0.228636 / 2 = 0.114318.
    Grupos(f, {{"  0", "ATTDEF"}, {"  8", "0"}, {" 10", "-0.419165"}, {" 20", "-0.114318"}, {" 40", "0.228636"},
               {"  1", "0"}, {"  3", etiqueta}, {"  2", etiqueta}, {" 70", indicadores}, {" 72", "     4"},
               {" 11", "0.0"}, {" 21", "0.0"}});
}

}  // namespace

// Needs the layer table already built in Resultado. It returns with the BLOCKS section still open,
// so that the bar, support and load blocks can be added after it; TextoDXF closes the section.
void TEsquema::EscribeCabeceraDXF(TFicheroDXF& f)
{
    Grupos(f, {{"  0", "SECTION"}, {"  2", "HEADER"}, {"  9", "$ACADVER"}, {"  1", "AC1009"}, {"  9", "$INSBASE"},
               {" 10", "0.0"}, {" 20", "0.0"}, {" 30", "0.0"}, {"  0", "ENDSEC"}});
    // The count of 2 covers CONTINUOUS and DOT, and the table stays open until the ENDTAB that
    // follows DOT. Another line type has to go before that ENDTAB and raise the count.
    Grupos(f, {{"  0", "SECTION"}, {"  2", "TABLES"}, {"  0", "TABLE"}, {"  2", "LTYPE"}, {" 70", "     2"}});
    Grupos(f, {{"  0", "LTYPE"}, {"  2", "CONTINUOUS"}, {" 70", "    64"}, {"  3", "solid line"}, {" 72", "    65"},
               {" 73", "     0"}, {" 40", "0.0"}});
    // The dotted line type under the name the lines use.
    const std::string puntos(47, '.');
    // Group 73 must equal the number of 49 groups, and 40 the sum of their lengths without sign: a
    // dot of 0.0 and a gap of 0.25 make 0.25.
    Grupos(f, {{"  0", "LTYPE"}, {"  2", "DOT"}, {" 70", "    64"}, {"  3", puntos.c_str()}, {" 72", "    65"},
               {" 73", "     2"}, {" 40", "0.25"}, {" 49", "0.0"}, {" 49", "-0.25"}, {"  0", "ENDTAB"}});

    // The layers that have a name, and their count as written.
    std::vector<std::string> capas;
    // The index runs up to and including NumeroCapas, since entry 0 takes no part. An option word
    // such as a bare "ct" can leave an empty layer name, so the names are filtered first and the
    // count in group 70 is taken from what remains.
    for (int i = 1; i <= Resultado.TablaCapas.NumeroCapas; ++i)
        if (!Resultado.TablaCapas.Capas[static_cast<std::size_t>(i)].empty())
            capas.push_back(Resultado.TablaCapas.Capas[static_cast<std::size_t>(i)]);
    f.Grupo("0", "TABLE");
    f.Grupo("  2", "LAYER");
    f.Grupo(" 70", FormatoG(static_cast<double>(capas.size())));
    for (std::size_t i = 0; i < capas.size(); ++i) {
        f.Grupo("  0", "LAYER");
        f.Grupo("  2", capas[i]);
        f.Grupo(" 70", "    64");
        // The colour follows from the position, not from the name: the first layer gets 2, the
        // second 3. Changing the order of the layer table therefore changes the colours in the
        // file.
        f.Grupo(" 62", FormatoG(static_cast<double>(i + 2)));
        f.Grupo("  6", "CONTINUOUS");
    }
    Grupos(f, {{"  0", "ENDTAB"}, {"  0", "ENDSEC"}});
    Grupos(f, {{"0", "SECTION"}, {"2", "BLOCKS"}});

    InicioBloque(f, "FLECHA", "    64");
    Linea(f, "-1.0", "0.0");
    FinBloque(f);

    InicioBloque(f, "CN", "    66");
    Grupos(f, {{"  0", "ATTDEF"}, {"  8", "0"}, {" 10", "0.0"}, {" 20", "0.0"}, {" 40", "0.002"}, {"  1", "0"},
               {"  3", "Intensidad"}, {"  2", "INTENSIDAD"}, {" 70", "     0"}});
    // The third and fourth corners coincide, which turns the SOLID into a triangle: its base is
    // 0.12 wide at x = -0.22 and its tip is at the origin, where the insert is placed.
    Grupos(f, {{"  0", "SOLID"}, {"  8", "0"}, {" 10", "-0.22"}, {" 20", "0.06"}, {" 11", "-0.22"}, {" 21", "-0.06"},
               {" 12", "0.0"}, {" 22", "0.0"}, {" 13", "0.0"}, {" 23", "0.0"}});
    Linea(f, "-1.0", "0.0");
    FinBloque(f);

    // The radius of 0.5 gives a circle of diameter 1, so the scale of an insert is directly the
    // diameter drawn.
    InicioBloque(f, "NUDO", "    66");
    Circulo(f, "0.0", "0.5");
    DefinicionNumero(f, "NUDO", "     1");
    Grupos(f, {{"  0", "POINT"}, {"  8", "0"}, {" 10", "0.0"}, {" 20", "0.0"}});
    FinBloque(f);
}

// Writes one block for each hinge code from 0 to 3. The bar runs from x = 0 to x = 1, so the X
// scale of an insert is the drawn length and its rotation turns the bar about the start.
void TEsquema::EscribeBloquesBarrasDXF(TFicheroDXF& f)
{
    const struct {
        const char *defecto, *indicacion, *etiqueta;
    } atributos[] = {
        {"-9999", "Clase", "CLASE"}, {"-9999", "Barra", "BARRA"}, {"-9999", "Menor", "MENOR"},
        {"-9999", "Mayor", "MAYOR"}, {"1", "Tipo", "TIPO"},        {"0", "Sep. perf.", "SEPERF"},
        {"0", "Grupo", "GRUPO"},     {"0", "Tamano", "TAMANO"},   {"0", "% Refuerzo", "REFU"},
    };
    const bool circulos = !Opciones.PorHipotesis;
    for (int articulacion = 0; articulacion <= 3; ++articulacion) {
        InicioBloque(f, EscritorDXF::NombreBloqueBarra(articulacion), "    66");
        for (const auto& a : atributos)
            Grupos(f, {{"  0", "ATTDEF"}, {"  8", "0"}, {" 10", "0.0"}, {" 20", "0.0"}, {" 40", "0.002"},
                       {"  1", a.defecto}, {"  3", a.indicacion}, {"  2", a.etiqueta}, {" 70", "     0"}});
        // The code works as two bits: 1 puts a circle near the start, 2 one near the end, 3 both.
        // Code 2 draws only the circle at 0.85, which covers 0.80 to 0.90 of the length.
        if (circulos && (articulacion == 2 || articulacion == 3)) Circulo(f, "0.85", "0.05");
        if (circulos && (articulacion == 1 || articulacion == 3)) Circulo(f, "0.15", "0.05");
        Linea(f, "0.0", "1.0");
        FinBloque(f);
    }
    InicioBloque(f, "ARTI", "    66");
    Circulo(f, "0.0", "0.5");
    DefinicionNumero(f, "N1", "     0");
    DefinicionNumero(f, "N2", "     0");
    FinBloque(f);
}

void TEsquema::EscribeBloquesCoaccionDXF(TFicheroDXF& f)
{
    // These are the combinations of three digits 0 or 1 with at least one digit set. Code 0 has
    // none set and gets no block.
    for (int codigo : {1, 10, 11, 100, 101, 110, 111}) {
        f.Grupo("  0", "BLOCK");
        f.Grupo("  8", "0");
        f.Grupo("  2", EscritorDXF::NombreBloqueCoaccion(codigo));
        f.Grupo("  70", "0");
        f.Grupo(" 10", "0.0");
        f.Grupo(" 20", "0.0");
        DibujoEsquema::DibujaCoaccion(nullptr, &f, TPunto(), 0, codigo, ColoresEsquema, Opciones);
        f.Grupo("0", "ENDBLK");
    }
}

void TEsquema::DibujaCotasEsquema(TFicheroDXF& f)
{
    const float h = EscritorDXF::AlturaTexto;
    // The distinct coordinates of every node, in use or not, ascending.
    const auto distintas = [&](bool enX) {
        std::vector<float> v;
        for (const NudoEsquema& n : TablaNudos) {
            // Values are compared exactly as floats, with no tolerance. Nodes at 0, 4, 4 and 10
            // leave 0, 4 and 10, and so the distances 4 and 6.
            const float c = static_cast<float>(enX ? n.X : n.Y);
            if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
        }
        std::sort(v.begin(), v.end());
        return v;
    };
    // Draws the first point, then a text and a point for each further value: n values give n
    // points and n - 1 distances. A single value leaves one point without text, and the early
    // return protects v[0] when there are no nodes.
    const auto cadena = [&](const std::vector<float>& v, auto punto, auto desplazaTexto) {
        if (v.empty()) return;
        EscritorDXF::EscribePuntoDXF(f, punto(v[0]));
        for (std::size_t r = 1; r < v.size(); ++r) {
            const std::string t = FormatoG(v[r] - v[r - 1]);
            const TPunto M = desplazaTexto(PuntoMedioEsquema(punto(v[r]), punto(v[r - 1])), t);
            EscritorDXF::EscribeTextoCentradoDXF(f, M, 0, t, "");
            EscritorDXF::EscribePuntoDXF(f, punto(v[r]));
        }
    };
    const float y = EscritorDXF::YMinimo - 3 * h;
    cadena(distintas(true), [&](float x) { return TPunto::Con(x, y, 0); },
           [&](TPunto M, const std::string&) {
               M.Y += 0.5 * h;
               return M;
           });
    // The vertical chain stands a tenth of the width plus 2 to the left of the drawing: with
    // limits 0 and 20, x = 0 - 2 - 2 = -4.
    const float x = EscritorDXF::XMinimo - 0.1f * (EscritorDXF::XMaximo - EscritorDXF::XMinimo) - 2;
    cadena(distintas(false), [&](float yy) { return TPunto::Con(x, yy, 0); },
           [&](TPunto M, const std::string& t) {
               // Moves the centre of the text right by half its length plus one character, taking
               // each character as h wide, so that it clears the points. Three characters at h =
               // 0.1 move 0.2.
               M.X += h * (static_cast<float>(t.size()) + 1) * 0.5f;
               return M;
           });
}

std::string TEsquema::TextoDXF()
{
    // The export forces several switches, so the caller's options are kept here and put back
    // before returning. AplicaEstado runs after the switches are set and before the first writer.
    const ParametrosEstructura guardadas = Opciones;
    Opciones.CargasSinFlechas = 0;
    Opciones.Cargas = Opciones.Deformada ? 0 : 1;
    Opciones.SalidaDXF = 1;
    NumeroBloquesCarga = 0;
    // Entry 0 is a placeholder, so that block k sits at index k and matches the name CARGAk used
    // by its insert.
    BloquesCarga.assign(1, {});
    std::fill(UltimaCargaHipotesis.begin(), UltimaCargaHipotesis.end(), 29999);
    AplicaEstado();

    TFicheroDXF f;
    EscribeCabeceraDXF(f);
    EscribeBloquesBarrasDXF(f);
    EscribeBloquesCoaccionDXF(f);
    // Every load case with loads, however many the structure has.
    if (Opciones.Cargas)
        for (int h = 1; h <= UltimaHipotesis(); ++h)
            if (HipotesisConCargas[static_cast<std::size_t>(h)] == 1) DibujaCargas(nullptr, &f, h);
    // Closes the section that EscribeCabeceraDXF left open. Block definitions must be written
    // before this point, because the entities below refer to them by name.
    Grupos(f, {{"0", "ENDSEC"}, {"0", "SECTION"}, {"2", "ENTITIES"}});

    const float ancho = EscritorDXF::XMaximo - EscritorDXF::XMinimo;
    for (int k = 1; k <= NumeroBloquesCarga; ++k) {
        const BloqueCargaEsquema& b = BloquesCarga[static_cast<std::size_t>(k)];
        const int h = b.Hipotesis;
        const std::string capa = FormatoG(h);
        // Each panel is shifted by its load case number times the drawing width, rounded down:
        // with a width of 12.5, case 2 moves 25 and case 3 moves 37, not 37.5.
        const double D = Opciones.PorHipotesis ? std::floor(static_cast<double>(h) * ancho) : 0.0;
        f.Grupo(" 0", "INSERT");
        f.Grupo(" 8", capa);
        // Announces that attributes follow the insert, which is why the SEQEND after them is
        // required. The insertion point is only the panel shift, so the block's own geometry
        // carries the position of the load.
        f.Grupo(" 66", "  1");
        f.Grupo("2", "CARGA" + FormatoG(k));
        f.Grupo("10", FormatoG(D));
        f.Grupo("20", FormatoG(0));
        const TPunto P1 = ProyectaPuntoEsquema(TablaNudos[static_cast<std::size_t>(b.Nudo1)].X,
                                               TablaNudos[static_cast<std::size_t>(b.Nudo1)].Y, 0);
        const TPunto P2 = ProyectaPuntoEsquema(TablaNudos[static_cast<std::size_t>(b.Nudo2)].X,
                                               TablaNudos[static_cast<std::size_t>(b.Nudo2)].Y, 0);
        // The point lies on the bar at the load's distance from its first node. The nodes are
        // projected without the panel shift, so D is added afterwards: from (0, 0) towards (4, 0),
        // 1.5 along with D = 25 gives (26.5, 0).
        TPunto Q = PuntoPolarEsquema(P1, AnguloSegmento(P1, P2), b.Distancia);
        Q.X += D;
        const std::pair<const char*, float> atributos[] = {
            {"Barra", static_cast<float>(b.Barra)}, {"Tipo", static_cast<float>(b.Tipo)}, {"Intensidad", b.Intensidad},
            {"Angulo", b.Angulo}, {"Distancia", b.Distancia}, {"Lap", b.Longitud},
        };
        for (const auto& [etiqueta, valor] : atributos) EscritorDXF::EscribeAtributoDXF(f, etiqueta, FormatoG(valor), h, Q, 1);
        f.Grupo(" 0", "SEQEND");
        f.Grupo(" 8", capa);
        std::string etiqueta = (Resultado.PrefijoTipoCarga == 1 ? CodigoTipoCarga[b.Tipo] : "") + FormatoG(b.Intensidad) +
                               " " + UnidadTipoCarga[b.Tipo];
        EscritorDXF::EscribeTextoSinBlancosDXF(f, Q, 0, etiqueta, capa);
    }

    // Without panels the loop runs once, for h = 0, and entry 0 of HipotesisConCargas decides
    // whether the structure is drawn.
    const int ultimoPanel = Opciones.PorHipotesis ? UltimaHipotesis() : 0;
    for (int h = 0; h <= ultimoPanel; ++h)
        if (HipotesisConCargas[static_cast<std::size_t>(h)] == 1) DibujaEstructura(nullptr, &f, h);
    DibujoEsquema::EscribeTituloDXF(f, "");
    DibujaCotasEsquema(f);
    Grupos(f, {{" 0", "ENDSEC"}, {" 0", "EOF"}});

    Opciones = guardadas;
    return f.Texto();
}

void TEsquema::GrabaDXF(const std::string& ruta)
{
    // The whole text is built before the file is touched, so an exception while drawing leaves an
    // existing file as it was. A failed write is reported by exception.
    const std::string texto = TextoDXF();
    if (!GrabaFicheroSeguro(ruta, texto)) throw EErrorEsquema("No he podido grabar el fichero " + plataforma::DeUtf8(ruta));
}

// With the structure in /obras/nave.kse, the name "H" becomes /obras/H.dxf. A name that contains a
// slash is not moved to that folder.
std::string TEsquema::RutaDXF() const
{
    std::string nombre = Resultado.NombreDibujo;
    const std::size_t barra = nombre.find_last_of('/');
    // Only the part after the last slash is searched for a dot, so a dotted folder does not pass
    // for an extension: /a.b/plano still gets .dxf.
    const std::string ultimo = barra == std::string::npos ? nombre : nombre.substr(barra + 1);
    if (ultimo.find('.') == std::string::npos) nombre += ".dxf";
    // A bare name lies beside the structure, not in whatever folder is current.
    if (barra == std::string::npos && !NombreKSE.empty()) {
        const std::size_t carpeta = NombreKSE.find_last_of('/');
        if (carpeta != std::string::npos) nombre = NombreKSE.substr(0, carpeta + 1) + nombre;
    }
    return nombre;
}
